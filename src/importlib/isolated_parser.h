#pragma once

#include <QVariantList>

#include <functional>
#include <optional>

namespace quillon {

/// Runs a parser that is not safe on hostile files in a child process, so that a crash, an endless loop or runaway
/// memory there ends as an error here. The child sends records, and waits while nobody takes them.
class TIsolatedParser {
public:
    using TSend = std::function<void(const QVariantList& record)>;

    /// The parser runs in a copy of this process without the other threads and open files. It must take no lock that
    /// one of them could hold, so no translated texts. It may use that many seconds of processor time for each record.
    TIsolatedParser(const std::function<void(const TSend&)>& parse, int secondsPerRecord);
    ~TIsolatedParser();
    TIsolatedParser(const TIsolatedParser&) = delete;

    /// Nothing once the parser has returned. Throws EDamagedSource when it threw or died.
    std::optional<QVariantList> Next();

private:
    QByteArray Receive(qsizetype size);

    int m_child = -1;
    int m_pipe = -1;
    bool m_hasEnded = false;
    QByteArray m_received;
};

} // namespace quillon
