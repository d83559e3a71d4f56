/*
 * Keeps one connection to an Oracle server and does its logon, logoff, session options and
 * transactions. Methods take the connection as a shared pointer under m_mutex, so one thread's
 * call keeps it alive while another logs off. m_mayBeInTransaction tells whether work may be
 * uncommitted: LogOn then refuses to replace a lost connection, and LogOff ends the transaction
 * before closing. Logon, logoff, commit and rollback run inside Monitored, which notifies the
 * monitor before and after.
 */
#include "oracle/session.h"

#include "foundation/localized_text.h"
#include "foundation/text.h"
#include "oracle/monitor.h"
#include "oracle/oci/connection.h"
#include "oracle/query.h"

#include <QScopeGuard>

namespace quillon {
namespace {

// Shared by all sessions, and atomic because they may be created on several threads. The first
// session gets number 1.
std::atomic<int> lastNumber = 0;

/// "SAVEPOINT" or "ROLLBACK TO SAVEPOINT" with the name. The commit of AutoCommit does not follow, as it would end the
/// transaction to which the savepoint belongs.
void RunSavepointStatement(TOracleSession& session, const char* statement, const QString& name)
{
    // Upper case within quotes gives the name that SQL gives to an unquoted one: before_load
    // becomes "BEFORE_LOAD", so a savepoint set in a script by its plain name is found too.
    TOracleQuery query(session, Format("%s %s", statement, QuoteStringLiteral(name.toUpper(), u'"')));
    query.AllowAutoCommit = false;
    query.Execute();
}

} // namespace

TOracleSession::TOracleSession(TOracleLogon logon) : Logon(std::move(logon)), m_number(++lastNumber) {}

TOracleSession::~TOracleSession()
{
    try {
        // Logging off may discover that the connection is lost. With the handler gone, nobody is
        // called back from a session that is being destroyed.
        OnConnectionLost = nullptr;
        LogOff();
    } catch (const EError&) {
        // Whoever needs to hear of a failed commit logs off first.
    }
}

void TOracleSession::AssignLogon(const TOracleSession& source)
{
    // Handlers, the connection and the transaction flag are not taken over. A new option of the
    // class has to be added to this list as well.
    Logon = source.Logon;
    AutoCommit = source.AutoCommit;
    RollbackOnDisconnect = source.RollbackOnDisconnect;
    StatementCache = source.StatementCache;
    StatementCacheSize = source.StatementCacheSize;
    CallTimeoutMs = source.CallTimeoutMs;
    PingAfterIdle = source.PingAfterIdle;
    OptimizerGoal = source.OptimizerGoal;
    SQLTrace = source.SQLTrace;
    TimestampAsString = source.TimestampAsString;
    TimestampFormat = source.TimestampFormat;
    TimestampTZFormat = source.TimestampTZFormat;
}

void TOracleSession::LogOn()
{
    // A connection that a firewall or the server dropped while it was idle is found out now, not in the next call.
    if (const auto connection = ConnectionOrNull(); connection && connection->IsOpen()) {
        if (!connection->IdleFor(PingAfterIdle))
            return;
        const std::optional<EOracleError> lost = connection->Ping();
        if (!lost)
            return;
        // Logging on anew would let the caller go on as if its uncommitted changes were still
        // there.
        if (m_mayBeInTransaction) {
            if (OnConnectionLost)
                OnConnectionLost(*lost);
            throw *lost;
        }
    }
    // Clears away a connection that is closed or did not answer; without one this returns at once.
    LogOff();
    Monitored("Session.LogOn", [this] {
        const int cacheSize = StatementCache ? std::max(StatementCacheSize, 0) : 0;
        std::shared_ptr<oci::TConnection> connection;
        try {
            connection = std::make_shared<oci::TConnection>(Logon, cacheSize);
        } catch (const EOracleError& error) {
            const std::optional<QString> password =
                error.ErrorCode == ora::PasswordExpired && OnPasswordExpired ? OnPasswordExpired(error) : std::nullopt;
            if (!password)
                throw;
            connection = std::make_shared<oci::TConnection>(Logon, cacheSize, *password);
            // Stored only after the logon with the new password has succeeded, so a refused one
            // leaves Logon as it was.
            Logon.LogonPassword = *password;
        }
        connection->OnLost = [this](const EOracleError& error) {
            if (OnConnectionLost)
                OnConnectionLost(error);
        };
        if (CallTimeoutMs > 0)
            connection->SetCallTimeout(CallTimeoutMs);
        // The mutex is held for the assignment alone and not during the slow logon, so Connected()
        // and BreakExecution() on other threads need not wait for the server.
        const std::lock_guard lock(m_mutex);
        m_connection = std::move(connection);
        return QString();
    });
    // If an option cannot be set, the connection is closed again, so that no session goes on with
    // only some of its options.
    auto undo = qScopeGuard([this] { Connection()->Close(); });
    ApplyOptions();
    undo.dismiss();
    m_mayBeInTransaction = false;
}

void TOracleSession::ApplyOptions()
{
    // In the order of TOptimizerGoalOption, whose value is the index: ogFirstRows picks
    // "FIRST_ROWS". The empty entry holds the place of ogUnchanged, which is not sent.
    static constexpr const char* goals[] = {"", "CHOOSE", "FIRST_ROWS", "ALL_ROWS", "RULE"};
    if (OptimizerGoal != TOptimizerGoalOption::ogUnchanged)
        Execute(Format("ALTER SESSION SET OPTIMIZER_MODE = %s", goals[static_cast<int>(OptimizerGoal)]));
    if (SQLTrace != TSQLTraceOption::stUnchanged)
        Execute(Format("ALTER SESSION SET SQL_TRACE = %s", SQLTrace == TSQLTraceOption::stTrue ? "TRUE" : "FALSE"));
    if (TimestampAsString && !TimestampFormat.isEmpty())
        Execute("ALTER SESSION SET NLS_TIMESTAMP_FORMAT = " + QuoteStringLiteral(TimestampFormat));
    if (TimestampAsString && !TimestampTZFormat.isEmpty())
        Execute("ALTER SESSION SET NLS_TIMESTAMP_TZ_FORMAT = " + QuoteStringLiteral(TimestampTZFormat));
}

void TOracleSession::LogOff()
{
    const auto connection = ConnectionOrNull();
    if (!connection)
        return;
    // Runs on every way out, also when the commit throws. The local pointer keeps the connection
    // alive after m_connection is reset.
    const auto close = qScopeGuard([&] {
        connection->Close();
        const std::lock_guard lock(m_mutex);
        m_connection.reset();
    });
    Monitored("Session.LogOff", [&] {
        // Said in so many words, because ending the session would commit and hide a commit that fails.
        if (connection->IsOpen() && m_mayBeInTransaction)
            EndTransaction(!RollbackOnDisconnect);
        return QString();
    });
}

std::optional<EOracleError> TOracleSession::LogonWarning() const
{
    const auto connection = ConnectionOrNull();
    return connection ? connection->LogonWarning : std::nullopt;
}

bool TOracleSession::Connected() const
{
    const auto connection = ConnectionOrNull();
    return connection && connection->IsOpen();
}

void TOracleSession::Commit()
{
    EndTransaction(true);
}

void TOracleSession::Rollback()
{
    EndTransaction(false);
}

void TOracleSession::EndTransaction(bool commit)
{
    Monitored(commit ? "Session.Commit" : "Session.Rollback", [&] {
        const auto c = Connection();
        // Held until the flag is cleared, so that no other thread's call comes between the end of
        // the transaction and the flag that records it.
        const auto lock = c->Lock();
        c->Call([&] { return (commit ? c->Library.TransCommit : c->Library.TransRollback)(c->Service, c->Error, 0); });
        // Not reached when the call fails: the transaction then still counts as open.
        m_mayBeInTransaction = false;
        return QString();
    });
}

void TOracleSession::Savepoint(const QString& name)
{
    RunSavepointStatement(*this, "SAVEPOINT", name);
}

void TOracleSession::RollbackToSavepoint(const QString& name)
{
    RunSavepointStatement(*this, "ROLLBACK TO SAVEPOINT", name);
}

bool TOracleSession::InTransaction()
{
    if (!Connected() || !m_mayBeInTransaction)
        return false;
    const auto connection = Connection();
    // Covers both the question and the assignment below. Otherwise a statement of another thread
    // could begin a transaction in between, and the older answer would deny it.
    const auto lock = connection->Lock();
    TOracleQuery query(*this, "BEGIN :ID := SYS.DBMS_TRANSACTION.LOCAL_TRANSACTION_ID; END;");
    // An automatic commit would end the very transaction that is being asked about.
    query.AllowAutoCommit = false;
    query.Variables.Declare("ID", OracleType::String).BufferSize = 200;
    query.Execute();
    // The id is NULL when there is no transaction. Storing that saves the next call its trip to
    // the server, and LogOff a needless commit.
    return m_mayBeInTransaction = !query.Variables.Get("ID").IsNull();
}

void TOracleSession::BreakExecution()
{
    // The connection's lock is not taken here, since the call that is to be ended may be holding
    // it.
    if (const auto connection = ConnectionOrNull())
        connection->Break();
}

qint64 TOracleSession::Execute(const QString& sql)
{
    return TOracleQuery(*this, sql).Execute().RowsProcessed();
}

TValue TOracleSession::SelectValue(const QString& sql)
{
    TOracleQuery query(*this, sql);
    query.ReadBuffer = 1;
    return query.Execute().Eof() ? TValue() : query.Field(0).Loaded();
}

std::shared_ptr<oci::TConnection> TOracleSession::ConnectionOrNull() const
{
    const std::lock_guard lock(m_mutex);
    return m_connection;
}

std::shared_ptr<oci::TConnection> TOracleSession::Connection() const
{
    if (auto connection = ConnectionOrNull())
        return connection;
    throw EOracleError::NotConnected();
}

void TOracleSession::Monitored(const char* call, const std::function<QString()>& work, const QString& sql,
                               const TOracleVariables* variables) const
{
    // Without a monitor the work runs directly, and its note is dropped.
    if (!IsOracleMonitored()) {
        work();
        return;
    }
    const QString logon = Logon.LogonUsername + u'@' + Logon.LogonDatabase;
    NotifyOracleMonitor({MonitorPhase::Before, m_number, logon, call, sql, {}, variables});
    try {
        // The work runs while the notice is being put together, so its note becomes part of it. If
        // it throws, this notice is not sent, and the one below carries the message instead.
        NotifyOracleMonitor({MonitorPhase::After, m_number, logon, work(), {}, {}, variables});
    } catch (const EError& error) {
        NotifyOracleMonitor({MonitorPhase::After, m_number, logon, {}, {}, error.Message(), variables});
        throw;
    }
}

} // namespace quillon
