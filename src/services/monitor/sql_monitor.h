#pragma once

#include "foundation/date_pattern.h"
#include "foundation/log_file.h"
#include "oracle/monitor.h"
#include "services/monitor/delayed_info.h"

#include <mutex>

namespace quillon {

struct TFormatSettings;

/// The pattern of the time that opens each entry: the short date and the long time, with milliseconds added at the end
/// when the long time has none, in brackets.
QString SQLMonitorTimeFormat(const TFormatSettings& settings);

/// Turns every call to a server into an entry, which goes to the log file and waits for the window. Entries are made on
/// the calling thread; everything else is for the GUI thread.
class TOraSQLMonitor {
public:
    static TOraSQLMonitor& Instance();

    /// Takes up the options of the settings.
    void ApplyOptions();
    /// Entries are kept only while somebody watches.
    void SetWatched(bool watched);
    /// The text of the entries and of the queued events since the last call. The events are logged now.
    QString TakePending();

    TDelayedMonitorInfo Queue;

private:
    void UpdateHook();
    void Publish(const TMonitorCall& call);
    QString EntryText(const TMonitorCall& call) const;
    void WriteToLog(const QString& entry);

    std::mutex m_mutex;
    bool m_watched = false;
    QString m_pending;
    bool m_showsAllCalls = false;
    std::optional<TDateTimePattern> m_timePattern;
    /// Empty while logging is off.
    QString m_logFileName;
    qint64 m_logLimit = 0;
    std::optional<TLogFile> m_log;
};

} // namespace quillon
