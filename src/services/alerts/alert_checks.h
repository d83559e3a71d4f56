#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <vector>

namespace quillon {

/// A count check reports the rows it finds; a ratio check a measured value that crossed its threshold; a condition
/// check a count that must be 0, on every run.
enum class AlertCheckKind { Count, Ratio, Condition };

/// Stored in the alerts log as its number; 4 marks a detail row.
enum class AlertSignificance { Notice = 0, Warning = 1, Critical = 2, Detail = 4 };

/// What a condition check reads from its row and says when the value is 1 or more.
struct TAlertCondition {
    QString Column;
    QString MessageId;
    QString Message;
};

/// One of the checks of the alerts monitor.
struct TAlertCheck {
    /// What the options page calls it.
    QString Caption;
    AlertCheckKind Kind;
    QString Sql;
    QString MessageId;
    /// Filled with the count ("%d") or the value ("%s").
    QString Message;
    /// Of a count check, the text of a result row: its columns named in braces, as "{OWNER}.{TABLE_NAME}". Of the
    /// other kinds, the expected value's text with which the detail message is filled.
    QString Detail;
    /// Of a ratio or condition check: the detail message.
    QString DetailId{};
    QString DetailMessage{};
    /// Of a ratio check: the column read, and whether its value crosses the threshold.
    QString ValueColumn{};
    std::function<bool(double)> Crosses{};
    /// Of a condition check.
    std::vector<TAlertCondition> Conditions{};
};

inline constexpr int AlertCheckCount = 32;

const std::array<TAlertCheck, AlertCheckCount>& AlertChecks();

/// The significance of an alert of the check, whose value is read as a number.
AlertSignificance SignificanceOf(int check, double value);
QString SignificanceText(AlertSignificance significance);

/// Whether the check is on in the option that holds a '1' or '0' for each.
bool IsAlertCheckEnabled(const QString& enabledChecks, int check);
QString WithAlertCheckEnabled(QString enabledChecks, int check, bool enabled);

} // namespace quillon
