/*
 * Receives Oracle calls through a hook, turns them into commented text and passes that to the log
 * file and to a pending buffer for the window. Publish runs on the calling thread, while
 * TakePending empties the buffer and adds the events of Queue. One mutex guards the options,
 * buffer and log; UpdateHook, EntryText and WriteToLog take no lock themselves and rely on their
 * callers holding it.
 */
#include "services/monitor/sql_monitor.h"

#include "foundation/errors.h"
#include "foundation/format.h"
#include "foundation/format_settings.h"
#include "foundation/passwords.h"
#include "foundation/text.h"
#include "settings/app_settings.h"

namespace quillon {
namespace {

/// The lines of an entry: besides CR LF, a lone CR or LF, vertical tab, form feed and the Unicode line and paragraph
/// separators each end a line.
QStringList EntryLines(QStringView text)
{
    const auto breaks = [](QChar c) {
        return c == u'\r' || c == u'\n' || c == u'\v' || c == u'\f' || c == QChar::LineSeparator
               || c == QChar::ParagraphSeparator;
    };
    QStringList lines;
    // A break at the very end adds no empty line, but one between two breaks is kept: a, CR LF,
    // LF, b gives a, an empty line and b.
    while (!text.isEmpty()) {
        const auto* end = std::find_if(text.begin(), text.end(), breaks);
        lines += QStringView(text.begin(), end).toString();
        text = {end, text.end()};
        text = text.mid(text.startsWith(u"\r\n") ? 2 : 1);
    }
    return lines;
}

void Join(QString& text, const QString& separator, const QString& part)
{
    // Empty parts are skipped with their separator, and the first part gets none before it.
    if (!part.isEmpty())
        text += text.isEmpty() ? part : separator + part;
}

} // namespace

QString SQLMonitorTimeFormat(const TFormatSettings& settings)
{
    QString time = settings.LongTimeFormat;
    if (!time.contains(u'z', Qt::CaseInsensitive))
        time += ".zzz";
    return u'[' + settings.ShortDateFormat + u' ' + time + u']';
}

TOraSQLMonitor& TOraSQLMonitor::Instance()
{
    // Never destroyed: sessions may still be closing while the process ends.
    static auto& monitor = *new TOraSQLMonitor;
    return monitor;
}

void TOraSQLMonitor::ApplyOptions()
{
    constexpr qint64 Kilobyte = 1024;
    const TSQLMonitorOptions& options = GetOraAppSettings().Preferences.Environment.Tools.SQLMonitor;
    const std::lock_guard lock(m_mutex);
    m_showsAllCalls = options.SQLMonitorOperations->Contains(TSQLMonitorOperation::sqlmFetchRecord);
    m_timePattern = options.ShowTime ? std::optional(TDateTimePattern(SQLMonitorTimeFormat(TFormatSettings::System())))
                                     : std::nullopt;
    m_logFileName = options.LogSQLEvents ? *options.SQLLogFile : QString();
    // A limit of 0 is passed on when clearing the log is switched off.
    m_logLimit = options.ClearSQLLog ? options.SQLLogLimit * Kilobyte : 0;
    // Closing the log here makes the next entry open it with the new name and limit. UpdateHook
    // comes last because it reads the new file name.
    m_log.reset();
    UpdateHook();
}

void TOraSQLMonitor::SetWatched(bool watched)
{
    const std::lock_guard lock(m_mutex);
    m_watched = watched;
    // Cleared on both starting and stopping, so a new watcher never sees text left from an earlier
    // one.
    m_pending.clear();
    UpdateHook();
}

QString TOraSQLMonitor::TakePending()
{
    const std::lock_guard lock(m_mutex);
    // Passwords are masked here for the events only, as EntryText has already masked the SQL of
    // the pending entries. Queue has its own mutex, taken while m_mutex is held, so code holding
    // the queue's lock must not ask for m_mutex.
    const QString events = MaskPasswords(JoinLines(Queue.FormatQueue(m_timePattern.has_value())));
    if (!events.isEmpty())
        WriteToLog(events);
    return std::exchange(m_pending, {}) + events;
}

void TOraSQLMonitor::UpdateHook()
{
    // The hook is removed when neither a window nor a log wants entries, which spares the calls
    // the cost of formatting.
    if (m_watched || !m_logFileName.isEmpty())
        SetOracleMonitor([this](const TMonitorCall& call) { Publish(call); });
    else
        SetOracleMonitor({});
}

void TOraSQLMonitor::Publish(const TMonitorCall& call)
{
    const bool aboutStatement = !call.SQL.isEmpty() || !call.Error.isEmpty();
    if (!aboutStatement && call.Description.isEmpty())
        return;
    const std::lock_guard lock(m_mutex);
    // A call with only a description passes if all calls are wanted or it has variables. This test
    // waits for the lock because ApplyOptions may change the flag on another thread.
    if (!aboutStatement && !m_showsAllCalls && !(call.Variables && call.Variables->Count() > 0))
        return;
    const QString entry = EntryText(call);
    if (m_watched)
        m_pending += entry;
    WriteToLog(entry);
}

QString TOraSQLMonitor::EntryText(const TMonitorCall& call) const
{
    QString header = m_timePattern ? m_timePattern->Format(QDateTime::currentDateTime()) : QString();
    if (!call.Description.isEmpty() && !call.Description.contains("Query.Next"))
        Join(header, CrLf, "Description: " + call.Description);
    Join(header, " ", Format("(SessionMonID: %d)", call.SessionNumber));
    Join(header, CrLf, call.Error);
    QString entry = "/* " + TrimText(header) + " */" + CrLf;
    Join(entry, " ", TrimText(MaskPasswords(call.SQL)));
    // The leading line end puts a blank line before each entry, and splitting and rejoining gives
    // mixed line ends one form.
    return JoinLines(EntryLines(QString(CrLf + entry)));
}

void TOraSQLMonitor::WriteToLog(const QString& entry)
{
    if (m_logFileName.isEmpty())
        return;
    try {
        // The file is opened by the first entry to be written, not when the options are applied.
        if (!m_log)
            m_log.emplace(m_logFileName, m_logLimit);
        m_log->WriteLine(entry.chopped(CrLf.size()));
    } catch (const EFileError&) {
        // Opening is tried again at the next entry.
    }
}

} // namespace quillon
