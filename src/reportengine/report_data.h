#pragma once

#include "dataset/value.h"
#include "reportengine/report.h"

#include <functional>
#include <map>
#include <optional>

namespace quillon {

class TDataSet;
class TOracleSession;

/// Rows that the host walks itself: the engine asks them to go to the first row and to the next, and whether they
/// have ended. They have no fields; what their rows print comes from the variables that the host answers.
struct TUserRows {
    std::function<void()> First;
    std::function<void()> Next;
    std::function<bool()> Eof;
};

/// Where the data sets of a report come from while it is prepared: the host hands over its own by the names that the
/// report uses (the grid's rows in memory), and the report's queries run on the sessions that a connection gives.
struct TReportData {
    /// The host's data set for a data set of the report, or for a name that no data set of the report has.
    void Bind(const QString& userName, TDataSet& dataSet) { Hosted[userName.toUpper()] = &dataSet; }
    TDataSet* FindHosted(const QString& userName) const;
    /// Rows of the host for a data set of the report that counts its rows, or for a name that none has.
    void BindRows(const QString& userName, TUserRows rows) { UserRows[userName.toUpper()] = std::move(rows); }
    const TUserRows* FindUserRows(const QString& userName) const;

    std::map<QString, TDataSet*> Hosted;
    std::map<QString, TUserRows> UserRows;
    /// The session of a query whose database component is this; null when none is given.
    std::function<TOracleSession*(const TReportDatabase&)> Connect;
    /// The session of a query that names no database component, or when Connect gives none.
    TOracleSession* Session = nullptr;
    /// Answers the variables that the report does not know itself; nothing for one it does not know either.
    std::function<std::optional<TValue>(const QString& name)> GetValue;
    /// Runs before each object prints, with the text it is about to print; it may put another text in its place, such
    /// as rich text made for the current row.
    std::function<void(const TReportObject& object, QString& text)> BeforePrint;
    /// Runs when preparing begins, once for each pass.
    std::function<void()> BeginDocument;
};

/// The process-wide way to the sessions of registered databases, which the program installs at its start. The report
/// never holds a password: this finds the registration and its session.
inline std::function<TOracleSession*(const TReportDatabase&)> ReportDatabaseConnectHook;

} // namespace quillon
