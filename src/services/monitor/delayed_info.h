#pragma once

#include <QDateTime>
#include <QStringList>

#include <mutex>

namespace quillon {

/// The start or the end of a statement, for a producer that reports its work itself.
struct TDelayedMonitorInfoItem {
    QString StatementID{};
    bool IsStart = false;
    QString Text{};
    QString ResultText{};
    QDateTime Time{};
    /// In milliseconds; negative when it was not measured.
    int Duration = -1;
    int FetchDuration = -1;
};

/// Such events, which any thread may add, until the monitor's window draws them.
class TDelayedMonitorInfo {
public:
    void Add(TDelayedMonitorInfoItem item);
    /// Empties the queue into labelled comment lines.
    QStringList FormatQueue(bool showTime);

private:
    std::mutex m_mutex;
    QList<TDelayedMonitorInfoItem> m_items;
    QString m_lastStatementID;
};

} // namespace quillon
