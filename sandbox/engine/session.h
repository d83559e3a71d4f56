#pragma once

#include "sandbox/engine/database.h"
#include "sandbox/engine/transaction.h"
#include "sandbox/engine/variable.h"
#include "sandbox/values/conversion.h"

#include <deque>

namespace quillon::sandbox {

/// The buffer of DBMS_OUTPUT.
struct TOutput {
    void Put(const std::string& text, bool endsLine);

    bool Enabled = false;
    std::deque<std::string> Lines;
    std::string Unfinished;
};

/// One user's connection to a database. One thread at a time may use it; Break and Lose may be called from any.
class TSession : public std::enable_shared_from_this<TSession> {
    /// Declared first, as it must outlive the rest.
    std::shared_ptr<TDatabase> m_database;

public:
    enum class Role { Normal, Sysdba, Sysoper };

    /// A client's session. Throws ORA-01017 and the like. With a new password, changes the password first, even an
    /// expired one.
    static std::shared_ptr<TSession> LogOn(std::shared_ptr<TDatabase> database, const std::string& user,
                                           const std::string& password, Role role,
                                           const std::string* newPassword = nullptr);
    /// A session with which the sandbox and the tests set a database up: it has all rights and may write the
    /// dictionary.
    static std::shared_ptr<TSession> ForSetup(std::shared_ptr<TDatabase> database, const std::string& schema);

    TSession(std::shared_ptr<TDatabase> database, const std::string& user, bool setup);
    ~TSession();

    // The calls of a client. Each is a round trip, and is subject to the rules and the journal.

    TResult Execute(const TSqlText& statement, TVariables& variables, bool describeOnly = false);
    /// Does the work of any other call under the lock.
    void RoundTrip(const std::function<void()>& work);
    /// Commits, as a server does when it is left in good order.
    void LogOff();
    void Break() { m_broken = true; }

    // For the engine and the tests.

    TResult Run(const TSqlText& statement, TVariables& variables, bool describeOnly = false);
    TResult Run(const std::string& statement);
    /// Errors name the statement that failed.
    void RunScript(std::string_view script);

    /// Lets go of the lock until the condition holds. A break or a lost connection ends it with their errors.
    void WaitUntil(const std::function<bool()>& condition);
    bool TakeBreak() { return m_broken.exchange(false); }
    /// Ends the session as a broken network would.
    void Lose();
    bool IsConnected() const { return m_state == State::Connected; }
    /// A lost connection is not known to be so until the next call.
    bool KnowsItIsClosed() const { return m_state == State::Closed; }
    void RequireConnection();

    const TRights& Rights();
    /// Throws ORA-01031.
    void Require(std::string_view systemPrivilege);
    /// Whether the user may apply SELECT, INSERT, UPDATE or DELETE to an object.
    bool May(const std::string& privilege, const TObjectName& object);

    TDatabase& Database;
    const std::string User;
    const bool Setup;
    int Id = 0;
    /// The temporary LOBs that the session holds in its temporary tablespace, until they are freed or it ends.
    std::atomic<int> TemporaryLobs = 0;
    /// A call that waits longer ends with ORA-03156; zero for no limit.
    std::chrono::milliseconds CallTimeout{0};
    /// What the logon warned of, such as a password that will soon expire.
    std::optional<EServerError> LogonWarning;
    /// Where names without an owner are looked up.
    std::string Schema;
    TNlsSettings Nls;
    TOutput Output;
    /// The cursors that DBMS_SQL.RETURN_RESULT gave the client during the call that runs.
    std::vector<std::shared_ptr<TCursor>> ReturnedResults;
    TTransaction Transaction{*this};
    /// What CURRVAL gives.
    std::map<TObjectName, TValue> SequenceValues;
    /// The run that DBMS_PROFILER records, while it is started.
    std::optional<std::int64_t> ProfilerRun;

private:
    enum class State { Connected, Lost, Closed };

    bool ApplyRules(const std::string& sql, TVariables& variables, TResult& result);
    void End(State state);

    std::atomic<State> m_state = State::Connected;
    std::atomic<bool> m_broken = false;
    std::chrono::steady_clock::time_point m_callStarted;
};

/// What is kept of a password.
std::string PasswordVerifier(const std::string& user, const std::string& password);

} // namespace quillon::sandbox
