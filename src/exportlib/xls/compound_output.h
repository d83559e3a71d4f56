#pragma once

#include <QByteArray>

#include <cstdio>
#include <memory>

class QIODevice;

namespace quillon::xlsout {

/// Throws EFileError, which says that the output file could not be written, unless the step succeeded.
void RequireWritten(bool succeeded);

/// A compound file of one stream, built in a private temporary file. Every failure throws EFileError.
class TCompoundOutput {
public:
    explicit TCompoundOutput(const char* streamName);
    void Write(const QByteArray& bytes);
    void SaveTo(QIODevice& target);

private:
    /// Closes and releases an output.
    struct TRelease {
        void operator()(void* output) const;
    };

    std::unique_ptr<std::FILE, int (*)(std::FILE*)> m_file{std::tmpfile(), std::fclose};
    std::unique_ptr<void, TRelease> m_sink, m_storage, m_stream;
};

} // namespace quillon::xlsout
