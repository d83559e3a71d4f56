/*
 * Checks logons against the dictionary and runs a session's calls on the shared database. A
 * client's call passes through RoundTrip, which takes the lock, checks the connection and starts
 * the clock; Execute then writes the journal, offers the statement to the rules and otherwise
 * hands it to Run. RunScript calls Run directly and so meets neither journal nor rules. ApplyRules
 * and WaitUntil let go of the lock for a while and must check the connection again afterwards.
 * LogOff, Lose and the destructor all finish in End, which rolls back and leaves the database's
 * list of sessions.
 */
#include "sandbox/engine/session.h"

#include "sandbox/engine/statement.h"
#include "sandbox/values/moment.h"

#include <thread>
#include <utility>

namespace quillon::sandbox {
namespace {

constexpr std::chrono::milliseconds PollingInterval{2};

constexpr std::int64_t SecondsADay = 24 * 60 * 60;

/// Answers the warning of a password in its grace period. With a new password, changes it first, as the expired one
/// allows.
std::optional<EServerError> Authenticate(TDatabase& database, const std::string& user, const std::string& password,
                                         TSession::Role role, const std::string* newPassword)
{
    if (database.LogonError != 0)
        throw EServerError(database.LogonError, {});
    // Name and verifier are looked up together, so an unknown user and a wrong password give the
    // same error.
    const TFields key{{"USERNAME", user}, {"PASSWORD", PasswordVerifier(user, password)}};
    const auto account = database.Dictionary.Find("DBA_USERS", key);
    if (!account)
        throw EServerError(Ora::LogonDenied);
    const std::string status = account->Text("ACCOUNT_STATUS");
    if (status.ends_with("LOCKED"))
        throw EServerError(Ora::AccountLocked);
    if (role == TSession::Role::Normal && user == "SYS")
        throw EServerError(Ora::SysNeedsSysdba);
    if (role != TSession::Role::Normal
        && !database.Catalog.RightsOf(user).Has(role == TSession::Role::Sysdba ? "SYSDBA" : "SYSOPER"))
        throw EServerError(Ora::InsufficientPrivileges);
    // Stands before the check for expiry, so an expired password can still be changed, but after
    // the one for locked accounts, which cannot do so.
    if (newPassword) {
        if (newPassword->empty())
            throw EServerError(Ora::LogonDenied);
        database.Dictionary.Update(
            "DBA_USERS", key,
            {{"PASSWORD", PasswordVerifier(user, *newPassword)}, {"ACCOUNT_STATUS", "OPEN"}, {"EXPIRY_DATE", {}}});
        return std::nullopt;
    }
    // The grace period ends at the expiry date, and then the password is expired.
    const TValue expiry = (*account)["EXPIRY_DATE"];
    // A grace period without an expiry date counts as over.
    const std::int64_t left = expiry.IsNull() ? 0 : TMoment::Of(expiry).Seconds() - TMoment::Now().Seconds();
    if (status == "EXPIRED" || (status == "EXPIRED(GRACE)" && left <= 0))
        throw EServerError(Ora::PasswordExpired);
    // Rounds up to whole days: 90000 seconds left are (90000 + 86399) / 86400 = 2 days, and a
    // single second is still 1.
    if (status == "EXPIRED(GRACE)")
        return EServerError(Ora::PasswordWillExpire, {std::to_string((left + SecondsADay - 1) / SecondsADay)});
    return std::nullopt;
}

} // namespace

std::string PasswordVerifier(const std::string& user, const std::string& password)
{
    // FNV-1a: it has the look of a verifier, and the sandbox guards nothing.
    std::uint64_t hash = 0xCBF29CE484222325;
    // The user's name goes in too, so the same password gives different users different input.
    for (const unsigned char byte : user + '/' + password)
        hash = (hash ^ byte) * 0x100000001B3;
    // Takes the bytes in the machine's order, so stored verifiers match just on machines with the
    // same order.
    return ToHex({reinterpret_cast<const char*>(&hash), sizeof hash});
}

void TOutput::Put(const std::string& text, bool endsLine)
{
    constexpr std::size_t LongestLine = 32'767;
    if (!Enabled)
        return;
    // The limit covers the whole line, however many calls build it: after 32760 bytes, 7 more fit
    // and 8 throw, leaving the line as it was.
    if (Unfinished.size() + text.size() > LongestLine)
        throw EServerError(20000, "ORU-10028: line length overflow, limit of 32767 bytes per line");
    Unfinished += text;
    if (endsLine)
        Lines.push_back(std::exchange(Unfinished, {}));
}

std::shared_ptr<TSession> TSession::LogOn(std::shared_ptr<TDatabase> database, const std::string& givenUser,
                                          const std::string& password, Role role, const std::string* newPassword)
{
    const auto unquoted = [](const std::string& text) {
        return text.size() > 1 && text.starts_with('"') ? text.substr(1, text.size() - 2) : text;
    };
    // An unquoted name is put in upper case, a quoted one keeps its case: scott becomes SCOTT,
    // "scott" stays scott.
    const std::string user = givenUser.starts_with('"') ? unquoted(givenUser) : Upper(givenUser);
    const TLock lock(*database);
    ++database->RoundTrips;
    std::optional<EServerError> warning = Authenticate(*database, user, unquoted(password), role, newPassword);
    // The password was checked for the given user, but with a role the session runs as SYS or
    // PUBLIC.
    auto session = std::make_shared<TSession>(database,
                                              role == Role::Sysdba    ? "SYS"
                                              : role == Role::Sysoper ? "PUBLIC"
                                                                      : user,
                                              false);
    session->LogonWarning = std::move(warning);
    session->Id = ++database->LastSessionId;
    // Sessions holds a bare pointer, which End must remove before the session is gone.
    database->Sessions.insert(session.get());
    return session;
}

std::shared_ptr<TSession> TSession::ForSetup(std::shared_ptr<TDatabase> database, const std::string& schema)
{
    return std::make_shared<TSession>(std::move(database), schema, true);
}

// Database is bound to the member, as the parameter is empty once moved from.
TSession::TSession(std::shared_ptr<TDatabase> database, const std::string& user, bool setup)
    : m_database(std::move(database)), Database(*m_database), User(user), Setup(setup), Schema(user)
{
}

TSession::~TSession()
{
    End(State::Closed);
}

// The destructor calls this again after LogOff or Lose, so a second run must do no harm.
void TSession::End(State state)
{
    const TLock lock(*this);
    m_broken = false;
    Transaction.Rollback();
    Database.Sessions.erase(this);
    m_state = state;
}

void TSession::Lose()
{
    End(State::Lost);
}

void TSession::LogOff()
{
    RoundTrip([this] {
        // The commit must come first, as End rolls back whatever is open.
        Transaction.Commit();
        End(State::Closed);
    });
}

void TSession::RequireConnection()
{
    // The exchange reports a loss once: the first call after it gets ConnectionLost, later ones
    // NotConnected.
    if (!IsConnected())
        throw EServerError(m_state.exchange(State::Closed) == State::Lost ? Ora::ConnectionLost : Ora::NotConnected);
}

void TSession::RoundTrip(const std::function<void()>& work)
{
    // A break that came while the session was idle has nothing to end.
    m_broken = false;
    const TLock lock(*this);
    RequireConnection();
    ++Database.RoundTrips;
    // Taken once the lock is held, so waiting for other sessions to release it does not count
    // towards CallTimeout.
    m_callStarted = std::chrono::steady_clock::now();
    work();
}

TResult TSession::Execute(const TSqlText& statement, TVariables& variables, bool describeOnly)
{
    TResult result;
    RoundTrip([&] {
        // Written before the statement runs, so failed ones are journaled too, with the values
        // that their binds had going in.
        if (Database.KeepsJournal) {
            auto& entry = Database.Journal.emplace_back(TDatabase::TJournalEntry{statement.Sql, {}});
            for (const TVariable& variable : variables.Binds)
                entry.Binds[variable.Name] = variable.Value.ToString();
        }
        if (!ApplyRules(statement.Sql, variables, result))
            result = Run(statement, variables, describeOnly);
    });
    return result;
}

bool TSession::ApplyRules(const std::string& sql, TVariables& variables, TResult& result)
{
    const TLock lock(*this);
    // A copy, because an answer runs without the lock and the list may change meanwhile. The loop
    // goes backwards, so the newest rule is asked first.
    const auto rules = Database.Rules;
    for (auto next = rules.rbegin(); next != rules.rend(); ++next) {
        TRule& rule = **next;
        if (rule.TimesLeft == 0 || !MatchesPattern(sql, rule.Pattern))
            continue;
        // A positive count goes down before the answer runs; a negative one stays and so never
        // runs out.
        rule.TimesLeft -= rule.TimesLeft > 0;
        TCall call(*this, sql, variables, result);
        lock.Without([&] { rule.Answer(call); });
        RequireConnection();
        // An answer that lets the statement proceed passes it on to the next older rule that
        // matches.
        if (!call.Proceeds)
            return true;
    }
    return false;
}

TResult TSession::Run(const TSqlText& text, TVariables& variables, bool describeOnly)
{
    const TLock lock(*this);
    TStatement statement(*this, text.Read(), variables);
    statement.DescribeOnly = describeOnly;
    statement.Execute();
    return std::move(statement.Result);
}

TResult TSession::Run(const std::string& statement)
{
    TVariables none;
    return Run(TSqlText(statement), none);
}

void TSession::RunScript(std::string_view script)
{
    constexpr std::size_t ShownLength = 200;
    // The new error puts its own code in front, so the old message is taken from behind its prefix
    // of 11 characters.
    constexpr std::size_t NumberLength = std::string_view("ORA-00000: ").size();
    for (const std::string& statement : SplitScript(script)) {
        try {
            Run(statement);
        } catch (const EServerError& error) {
            const std::string place =
                error.Offset > 0
                    ? "\nat: " + statement.substr(std::min(error.Offset, statement.size()), ShownLength / 4)
                    : "";
            throw EServerError(error.Code,
                               (error.what() + NumberLength) + place + "\nin: " + statement.substr(0, ShownLength));
        }
    }
    // Reached just when every statement succeeded.
    Run("COMMIT");
}

void TSession::WaitUntil(const std::function<bool()>& condition)
{
    const TLock lock(*this);
    ++Database.Waiting;
    bool broken = false;
    bool late = false;
    const auto overdue = [&] {
        // Counts from the start of the call, so several waits within one call share the same
        // allowance.
        return late = CallTimeout.count() > 0 && std::chrono::steady_clock::now() - m_callStarted >= CallTimeout;
    };
    // The condition is tested last and under the lock, so a break or timeout seen in the same turn
    // wins even if the condition would hold.
    while (IsConnected() && !(broken = TakeBreak()) && !overdue() && !condition())
        lock.Without([] { std::this_thread::sleep_for(PollingInterval); });
    --Database.Waiting;
    RequireConnection();
    if (broken)
        throw EServerError(Ora::Cancelled);
    if (late)
        throw EServerError(Ora::CallTimedOut);
}

const TRights& TSession::Rights()
{
    return Database.Catalog.RightsOf(Setup ? "SYS" : User);
}

void TSession::Require(std::string_view systemPrivilege)
{
    if (!Rights().Has(systemPrivilege))
        throw EServerError(Ora::InsufficientPrivileges);
}

bool TSession::May(const std::string& privilege, const TObjectName& object)
{
    if (object.Owner == User || Rights().Has(privilege + " ANY TABLE"))
        return true;
    // A grant on a single column is enough here, as the question is about the object as a whole.
    const auto& grantees = Rights().Grantees;
    return std::any_of(grantees.begin(), grantees.end(), [&](const std::string& grantee) {
        const TFields grant{
            {"OWNER", object.Owner}, {"TABLE_NAME", object.Name}, {"GRANTEE", grantee}, {"PRIVILEGE", privilege}};
        return Database.Dictionary.Has("DBA_TAB_PRIVS", grant) || Database.Dictionary.Has("DBA_COL_PRIVS", grant);
    });
}

} // namespace quillon::sandbox
