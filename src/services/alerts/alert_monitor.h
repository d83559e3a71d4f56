#pragma once

#include "services/alerts/alert_checks.h"

#include <QHash>
#include <QList>

#include <chrono>
#include <optional>

namespace quillon {

/// One row of a check's result: its columns by their upper-case names, with NULL as the empty text.
using TAlertResultRow = QHash<QString, QString>;

/// The rows of a result, with the names of its fields.
QList<TAlertResultRow> NamedRows(const QStringList& fields, const QList<QStringList>& rows);

/// One alert with its detail rows, as the alerts page lists it and the alerts log stores it.
struct TDatabaseAlert {
    QString Timestamp;
    AlertSignificance Significance = AlertSignificance::Notice;
    int Check = 0;
    /// The row count of a count check, else the measured value's text.
    QString Value;
    QString Message;
    QStringList Details;

    bool operator==(const TDatabaseAlert&) const = default;
};

/// What the monitor remembers of each check between its runs, and the alerts that a new result raises. Has no widgets;
/// lives on the GUI thread.
class TAlertMonitor {
public:
    /// The alerts that the check's result raises, which also become what the check remembers.
    QList<TDatabaseAlert> TakeResult(int check, const QList<TAlertResultRow>& rows, const QString& timestamp);

    /// The row count or value of the last alert of the check; empty before its first.
    const std::optional<QString>& LastValue(int check) const { return m_lastValues.at(check); }

private:
    QList<TDatabaseAlert> TakeCount(int check, const QList<TAlertResultRow>& rows, const QString& timestamp);
    QList<TDatabaseAlert> TakeRatio(int check, const QList<TAlertResultRow>& rows, const QString& timestamp);
    static QList<TDatabaseAlert> TakeCondition(int check, const QList<TAlertResultRow>& rows, const QString& timestamp);

    std::array<std::optional<QString>, AlertCheckCount> m_lastValues;
};

/// Which check runs next: one at a time, enabled ones at least CheckInterval apart, disabled ones passed over at once.
class TAlertSchedule {
public:
    struct TStep {
        /// The check to start now; none when the current one is disabled.
        std::optional<int> Start;
        std::chrono::milliseconds NextTick;
    };

    /// For a tick of the timer while no check runs.
    TStep Tick(const QString& enabledChecks);
    /// The started check has finished.
    void Finished();
    int Current() const { return m_current; }

    std::chrono::milliseconds CheckInterval{3000};
    std::chrono::milliseconds SkipInterval{1};

private:
    void Advance() { m_current = (m_current + 1) % AlertCheckCount; }

    int m_current = 0;
};

/// A detail row's text: the check's pattern with the row's columns in place of their names.
QString AlertDetailText(const QString& pattern, const TAlertResultRow& row);

/// The alerts log: an alert a line (timestamp, significance text, check, value, significance number and message,
/// parted by tabs), each detail row two tabs and its text; lines end in CR LF; the text is in the locale's encoding.
QByteArray WriteAlertLog(const QList<TDatabaseAlert>& alerts);
/// A detail line before any alert is passed over; the fields an alert line lacks stay empty.
QList<TDatabaseAlert> ReadAlertLog(const QByteArray& data);

} // namespace quillon
