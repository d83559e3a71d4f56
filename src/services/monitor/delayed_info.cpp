/*
 * Collects the starts and ends of statements under a mutex and later formats them as labelled SQL
 * comment lines. Add appends an item; FormatQueue takes the whole queue at once and writes a
 * heading whenever the statement changes. The last statement ID outlives a call, so an end that
 * arrives in a later batch than its start gets no second heading.
 */
#include "services/monitor/delayed_info.h"

#include "foundation/date_pattern.h"
#include "foundation/format_settings.h"
#include "foundation/localized_text.h"

namespace quillon {
namespace {

/// The labels from Started on are used only with the time.
enum Label { StatementID, Operation, Result, Started, Finished, DurationFetch };

QStringList BuildLabels(bool showTime)
{
    QStringList labels{GetLocalizedText("sStatamentID", "Statament ID"),
                       GetLocalizedText("sOperation", "Operation"),
                       GetLocalizedText("sResult", "Result"),
                       GetLocalizedText("sStarted", "Started"),
                       GetLocalizedText("sFinished", "Finished"),
                       GetLocalizedText("sDurationFetch", "Duration / Fetch")};
    // Only the labels in use set the column width. In English that is 12 characters without the
    // time, from the statement label, and 16 with it, from Duration / Fetch.
    qsizetype width = 0;
    for (const QString& label : showTime ? labels : labels.first(Started))
        width = std::max(width, label.size());
    for (QString& label : labels)
        label = "-- " + label.leftJustified(width) + " : ";
    return labels;
}

QString Seconds(int milliseconds)
{
    // 1234 milliseconds become 1.234 sec, or 1,234 sec where the system's decimal separator is a
    // comma.
    return FormatLocalizedText("sSecondsShort", "%.3f sec", milliseconds / 1000.0)
        .replace(u'.', TFormatSettings::System().DecimalSeparator);
}

/// The system's short date and long time, with the milliseconds after the seconds.
QString TimeFormat()
{
    const TFormatSettings& system = TFormatSettings::System();
    QString time = system.LongTimeFormat;
    // Minutes may be written nn or mm. Inserting right after the seconds keeps a following AM/PM
    // mark last: h:nn:ss ampm becomes h:nn:ss.zzz ampm. A format with neither pattern stays
    // without milliseconds.
    for (const QStringView minutes : {u":nn:ss", u":mm:ss"}) {
        if (const qsizetype at = time.indexOf(minutes, 0, Qt::CaseInsensitive); at >= 0) {
            time.insert(at + minutes.size(), system.DecimalSeparator + QString("zzz"));
            break;
        }
    }
    return system.ShortDateFormat + u' ' + time;
}

} // namespace

void TDelayedMonitorInfo::Add(TDelayedMonitorInfoItem item)
{
    const std::lock_guard lock(m_mutex);
    m_items += std::move(item);
}

QStringList TDelayedMonitorInfo::FormatQueue(bool showTime)
{
    const std::lock_guard lock(m_mutex);
    const QStringList labels = BuildLabels(showTime);
    const QString timeFormat = TimeFormat();
    QStringList lines;
    for (const TDelayedMonitorInfoItem& item : std::exchange(m_items, {})) {
        // The exchange stands first so that it runs for each item and m_lastStatementID stays
        // current. A start opens a new heading even when the same ID runs again.
        if (std::exchange(m_lastStatementID, item.StatementID) != item.StatementID || item.IsStart) {
            const QString id = item.StatementID.isEmpty() ? GetLocalizedText("sUnknown", "Unknown") : item.StatementID;
            lines += {"", "", labels[StatementID] + id};
        }
        // A start, or an end without a measured duration, shows its clock time. A measured end
        // shows the duration instead, with the fetch time only if that was measured too.
        if (showTime && (item.IsStart || item.Duration < 0))
            lines += labels[item.IsStart ? Started : Finished] + FormatDateTime(timeFormat, item.Time);
        else if (showTime)
            lines += labels[DurationFetch] + Seconds(item.Duration)
                     + (item.FetchDuration < 0 ? "" : " / " + Seconds(item.FetchDuration));
        // The statement's text goes on lines of its own without the comment prefix, so it remains
        // plain SQL below its label.
        lines += item.IsStart ? QStringList{labels[Operation], "", item.Text}
                              : QStringList{labels[Result] + item.ResultText};
    }
    return lines;
}

} // namespace quillon
