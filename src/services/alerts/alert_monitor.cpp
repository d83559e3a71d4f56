/*
 * Turns the rows returned by a check's query into alerts, steps through the checks to run, and
 * converts alerts to and from a tab-separated log. NamedRows keys each row by upper-case column
 * name, the form in which the TakeResult handlers look values up. Count and ratio checks share
 * m_lastValues, one remembered text per check, to hold back repeats; condition checks neither read
 * nor write it. TAlertSchedule expects Finished after a check that Tick handed out, or Tick hands
 * out the same one again.
 */
#include "services/alerts/alert_monitor.h"

#include "foundation/format.h"
#include "foundation/localized_text.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringEncoder>

#include <cmath>

namespace quillon {
namespace {

constexpr int MoveThreshold = 5;

// Accepts a decimal comma as well as a point, so "97,5" gives 97.5. Text with both, such as
// "1,234.5", becomes "1.234.5" and gives no value, as does empty text.
std::optional<double> NumberOf(const QString& text)
{
    bool ok = false;
    const double value = QString(text).replace(u',', u'.').toDouble(&ok);
    return ok ? std::optional(value) : std::nullopt;
}

// Takes the reading twice: the number selects the significance, while the text is kept as the
// alert's value exactly as it was read.
TDatabaseAlert NewAlert(int check, const QString& value, double number, const QString& message,
                        const QString& timestamp)
{
    return {timestamp, SignificanceOf(check, number), check, value, message, {}};
}

} // namespace

QList<TAlertResultRow> NamedRows(const QStringList& fields, const QList<QStringList>& rows)
{
    QList<TAlertResultRow> named;
    named.reserve(rows.size());
    for (const QStringList& row : rows) {
        TAlertResultRow values;
        for (int field = 0; field < fields.size(); ++field)
            values.insert(fields[field].toUpper(), row.value(field));
        named << values;
    }
    return named;
}

// Copies the text between placeholders and puts row values in their place. With OWNER "HR" and
// TABLE_NAME "JOBS", "{OWNER}.{TABLE_NAME}" becomes "HR.JOBS". Names must be upper case without
// digits; other braces stay as literal text.
QString AlertDetailText(const QString& pattern, const TAlertResultRow& row)
{
    static const QRegularExpression column(R"(\{([A-Z_#$]+)\})");
    QString text;
    qsizetype from = 0;
    for (const QRegularExpressionMatch& match : column.globalMatch(pattern)) {
        text += pattern.mid(from, match.capturedStart() - from) + row.value(match.captured(1));
        from = match.capturedEnd();
    }
    return text + pattern.mid(from);
}

QList<TDatabaseAlert> TAlertMonitor::TakeResult(int check, const QList<TAlertResultRow>& rows, const QString& timestamp)
{
    switch (AlertChecks().at(check).Kind) {
    case AlertCheckKind::Count:
        return TakeCount(check, rows, timestamp);
    case AlertCheckKind::Ratio:
        return TakeRatio(check, rows, timestamp);
    case AlertCheckKind::Condition:
        return TakeCondition(check, rows, timestamp);
    }
    return {};
}

QList<TDatabaseAlert> TAlertMonitor::TakeCount(int check, const QList<TAlertResultRow>& rows, const QString& timestamp)
{
    const TAlertCheck& definition = AlertChecks().at(check);
    const QString count = QString::number(rows.size());
    // An empty result leaves the remembered count alone, so successive counts of 3, 0 and 3 alert
    // once.
    if (rows.isEmpty() || m_lastValues.at(check) == count)
        return {};
    TDatabaseAlert alert =
        NewAlert(check, count, double(rows.size()),
                 FormatLocalizedText(definition.MessageId, definition.Message, int(rows.size())), timestamp);
    for (const TAlertResultRow& row : rows)
        alert.Details << AlertDetailText(definition.Detail, row);
    m_lastValues.at(check) = count;
    return {alert};
}

// A value passes when it crossed the threshold and, once the check has alerted before, moved by more than 5 since.
// A reading that is no number passes nothing.
QList<TDatabaseAlert> TAlertMonitor::TakeRatio(int check, const QList<TAlertResultRow>& rows, const QString& timestamp)
{
    const TAlertCheck& definition = AlertChecks().at(check);
    const QString detail = FormatLocalizedText(definition.DetailId, definition.DetailMessage, definition.Detail);
    QList<TDatabaseAlert> alerts;
    for (qsizetype index = 0; index < rows.size(); ++index) {
        const QString text = rows[index].value(definition.ValueColumn);
        const std::optional<double> value = NumberOf(text);
        if (!value)
            continue;
        const std::optional<QString>& last = m_lastValues.at(check);
        // Fractions are cut before comparing: after 90.7, a reading of 95.9 differs by 5 and is
        // held back, while 96.0 differs by 6 and passes.
        const bool moved =
            !last || std::abs(std::trunc(*value) - std::trunc(NumberOf(*last).value_or(0))) > MoveThreshold;
        if (!moved || !definition.Crosses(*value))
            continue;
        // The first passing row supplies the alert's value and message; further passing rows only
        // add a detail line to it.
        if (alerts.isEmpty()) {
            const QString message = check == 9 ? FormatLocalizedText(definition.MessageId, definition.Message, text,
                                                                     rows[index].value("USERNAME"))
                                               : FormatLocalizedText(definition.MessageId, definition.Message, text);
            alerts << NewAlert(check, text, *value, message, timestamp);
        }
        alerts.back().Details << detail;
        // Storing at the last row keeps every row of this run compared with the value from before
        // it. If the last row does not pass, the old value stays.
        if (index == rows.size() - 1)
            m_lastValues.at(check) = text;
    }
    return alerts;
}

QList<TDatabaseAlert> TAlertMonitor::TakeCondition(int check, const QList<TAlertResultRow>& rows,
                                                   const QString& timestamp)
{
    const TAlertCheck& definition = AlertChecks().at(check);
    const QString detail = FormatLocalizedText(definition.DetailId, definition.DetailMessage, definition.Detail);
    QList<TDatabaseAlert> alerts;
    for (const TAlertResultRow& row : rows) {
        for (const TAlertCondition& condition : definition.Conditions) {
            const QString text = row.value(condition.Column);
            // A value that is no number counts as 0 here, so it raises nothing. Each condition is
            // tested separately, and one row can give several alerts.
            if (NumberOf(text).value_or(0) < 1)
                continue;
            TDatabaseAlert alert =
                NewAlert(check, text, NumberOf(text).value_or(0),
                         FormatLocalizedText(condition.MessageId, condition.Message, text), timestamp);
            alert.Details << detail;
            alerts << alert;
        }
    }
    return alerts;
}

// Passes over at most one disabled check per call, returning no check and the skip interval. An
// enabled check stays current until Finished advances.
TAlertSchedule::TStep TAlertSchedule::Tick(const QString& enabledChecks)
{
    if (!IsAlertCheckEnabled(enabledChecks, m_current)) {
        Advance();
        return {std::nullopt, SkipInterval};
    }
    return {m_current, CheckInterval};
}

void TAlertSchedule::Finished()
{
    Advance();
}

QByteArray WriteAlertLog(const QList<TDatabaseAlert>& alerts)
{
    QString text;
    for (const TDatabaseAlert& alert : alerts) {
        // ReadAlertLog relies on this field order. The message comes last because it may itself
        // contain tabs, and details are marked by two leading tabs.
        text += QStringList{alert.Timestamp, SignificanceText(alert.Significance),     QString::number(alert.Check),
                            alert.Value,     QString::number(int(alert.Significance)), alert.Message}
                    .join(u'\t')
                + "\r\n";
        for (const QString& detail : alert.Details)
            text += "\t\t" + detail + "\r\n";
    }
    // Reading uses the same system encoding, so a log carried to a system with a different one may
    // decode to other characters.
    QStringEncoder encoder(QStringConverter::System);
    return encoder.encode(text);
}

QList<TDatabaseAlert> ReadAlertLog(const QByteArray& data)
{
    QStringDecoder decoder(QStringConverter::System);
    const QString text = decoder.decode(data);
    QList<TDatabaseAlert> alerts;
    for (QStringView line : QStringView(text).split(u'\n', Qt::SkipEmptyParts)) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (line.isEmpty())
            continue;
        // A leading tab alone marks a detail, so an alert line needs a non-empty timestamp to be
        // recognised. Details that precede any alert are dropped.
        if (line.startsWith(u'\t')) {
            if (!alerts.isEmpty())
                alerts.back().Details << line.mid(2).toString();
            continue;
        }
        const QList<QStringView> fields = line.split(u'\t');
        const auto field = [&](int index) { return fields.value(index).toString(); };
        TDatabaseAlert alert;
        alert.Timestamp = field(0);
        alert.Check = field(2).toInt();
        alert.Value = field(3);
        // Clamping keeps the cast within Notice to Critical: a stored 4 becomes 2, and a missing
        // or unreadable number becomes 0.
        alert.Significance = static_cast<AlertSignificance>(std::clamp(field(4).toInt(), 0, 2));
        // Takes everything from the start of the sixth field to the line's end, which restores a
        // message that was split at its own tabs.
        alert.Message = fields.size() > 5 ? line.mid(fields[5].data() - line.data()).toString() : QString();
        alerts << alert;
    }
    return alerts;
}

} // namespace quillon
