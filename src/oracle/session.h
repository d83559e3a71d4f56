#pragma once

#include "foundation/checked_handle.h"
#include "oracle/errors.h"
#include "oracle/logon.h"
#include "oracle/variables.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>

namespace quillon {

namespace oci {
class TConnection;
}

QUILLON_ENUM(TOptimizerGoalOption, ogUnchanged, ogChoose, ogFirstRows, ogAllRows, ogRule);
QUILLON_ENUM(TSQLTraceOption, stUnchanged, stTrue, stFalse);

/// A connection to a server. Any thread may use it: calls wait for each other, except BreakExecution(). The public
/// fields are set while no other thread does. Failures throw EOracleError.
class TOracleSession : public TTrackable {
public:
    explicit TOracleSession(TOracleLogon logon = {});
    /// Logs off as LogOff() does, and drops any error.
    ~TOracleSession();
    TOracleSession(const TOracleSession&) = delete;
    TOracleSession& operator=(const TOracleSession&) = delete;

    /// Takes the logon and all the options of another session, for the next LogOn().
    void AssignLogon(const TOracleSession& source);

    /// Nothing when it is connected already and has not been idle for PingAfterIdle, or answers the ping; one that
    /// does not logs on anew, unless it may have lost a transaction, which is the error of a lost connection. Throws
    /// EOracleClientError without a usable client. When the password has
    /// expired (ORA-28001), asks OnPasswordExpired for a new one, changes it and puts it into Logon.
    void LogOn();
    /// What the server warned of when the session logged on, such as a password that will soon expire (ORA-28002).
    std::optional<EOracleError> LogonWarning() const;
    /// Commits the open transaction, or with RollbackOnDisconnect rolls it back. The session is closed even if that
    /// fails.
    void LogOff();
    /// False also once a call has found the connection lost. Asks nobody.
    bool Connected() const;

    void Commit();
    void Rollback();
    void Savepoint(const QString& name);
    void RollbackToSavepoint(const QString& name);
    /// Asks the server, unless nothing has run since the last commit or rollback that could have begun one.
    bool InTransaction();

    /// Ends the call that another thread is making, with ORA-01013. Does nothing when there is none.
    void BreakExecution();

    /// Runs a statement and answers the number of rows that it changed.
    qint64 Execute(const QString& sql);
    /// The first column of the first row; NULL without a row.
    TValue SelectValue(const QString& sql);

    /// Tells this session from the others in the monitor.
    int Number() const { return m_number; }

    TOracleLogon Logon;
    /// Every statement of a query commits when it succeeds.
    bool AutoCommit = false;
    bool RollbackOnDisconnect = false;
    bool StatementCache = false;
    int StatementCacheSize = 20;
    /// A call to the server that takes longer fails with ORA-03156, so that a dropped network cannot hang it for good;
    /// 0 for no limit.
    int CallTimeoutMs = 0;
    /// A session that has been idle so long is pinged before it is used again, and logs on anew if it was lost.
    std::chrono::seconds PingAfterIdle{60};
    TOptimizerGoalOption OptimizerGoal = TOptimizerGoalOption::ogUnchanged;
    TSQLTraceOption SQLTrace = TSQLTraceOption::stUnchanged;
    /// Data sets give timestamps as texts in these Oracle formats; an empty one is the server's.
    bool TimestampAsString = false;
    QString TimestampFormat;
    QString TimestampTZFormat;

    /// Asked for a new password when the server refuses the logon because the password has expired; nothing, and the
    /// logon fails with that error. It runs on the thread that logs on.
    std::function<std::optional<QString>(const EOracleError&)> OnPasswordExpired;
    /// Runs once for each lost connection, on the thread that found out and inside its call, which then throws. It may
    /// post the news, but must not use or free the session.
    std::function<void(const EOracleError&)> OnConnectionLost;

private:
    friend class TOracleQuery;

    /// Throws when the session never logged on.
    std::shared_ptr<oci::TConnection> Connection() const;
    std::shared_ptr<oci::TConnection> ConnectionOrNull() const;
    /// Runs the work between the monitor's two notices. It answers the note on its outcome.
    void Monitored(const char* call, const std::function<QString()>& work, const QString& sql = {},
                   const TOracleVariables* variables = nullptr) const;
    void ApplyOptions();
    void EndTransaction(bool commit);

    const int m_number;
    mutable std::mutex m_mutex;
    std::shared_ptr<oci::TConnection> m_connection;
    std::atomic<bool> m_mayBeInTransaction = false;
};

} // namespace quillon
