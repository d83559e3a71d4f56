#pragma once

#include <QIODevice>
#include <QString>

#include <memory>
#include <mutex>

class QFile;

namespace quillon {

/// A text log that drops its oldest lines to stay below a size. Any thread may write; a line has reached the system
/// when WriteLine returns.
class TLogFile {
public:
    /// Throws EFileError when the file cannot be opened or another log writes to it. An empty name opens nothing, and
    /// a size of 0 is no limit.
    explicit TLogFile(const QString& fileName = {}, qint64 maxSize = 0);
    ~TLogFile();

    void SetFileName(const QString& fileName);
    /// Rounds up to whole kilobytes, and trims the file at once.
    void SetMaxSize(qint64 bytes);

    /// Appends the text and CR LF. Errors are ignored.
    void WriteLine(const QString& text);

private:
    void MakeRoom(qint64 bytes);

    std::mutex m_mutex;
    std::unique_ptr<QFile> m_file;
    qint64 m_maxSize = 0;
};

struct TAppendLogOptions {
    bool Unicode = false; ///< start a new file in UTF-16; an existing one keeps its encoding
    bool Reraise = false; ///< throw EFileError in place of ignoring a failure
    int MaxSizeKB = 0;    ///< empty the file when it would reach this size
};

/// Opens a log for writing. Logs hold the user's statements, names and data, so they are the user's alone (0600), as
/// the settings are; so is a folder that is made for them. Throws EFileError.
std::unique_ptr<QFile> OpenLogFile(const QString& fileName, QIODevice::OpenMode mode);

/// Appends a text, without a line break, to a file that is created with its folder when it is missing.
void AppendToLogFile(const QString& fileName, const QString& text, const TAppendLogOptions& options = {});

} // namespace quillon
