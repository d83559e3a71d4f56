#pragma once

#include "sandbox/values/error.h"
#include "sandbox/values/text.h"
#include "sandbox/values/value.h"

#include <functional>
#include <memory>

namespace quillon::sandbox {

class TCursor;
class TSession;
struct TResult;
struct TVariable;
struct TVariables;

/// A statement that a test's rule answers in the server's place. The rule runs on the caller's thread with the database
/// unlocked. It fails the statement by throwing EServerError; if it does nothing, the statement succeeds.
///
/// Variables are named without the colon. Texts are as values are kept: "2024-02-29 13:05:00", "1.5", "" for NULL.
class TCall {
public:
    TCall(TSession& session, const std::string& sql, TVariables& variables, TResult& result)
        : Session(session), Sql(sql), m_variables(variables), m_result(result)
    {
    }

    std::string Get(const std::string& variable) const;
    void Set(const std::string& variable, const TValue& value);
    /// A column is a name with an optional type: "ENAME", "SAL NUMBER(7,2)".
    void SetRows(const TNames& columns, const std::vector<TNames>& rows);
    /// The number of rows that the statement is said to have changed.
    void SetRowCount(std::int64_t count);
    /// Opens a cursor variable on a query.
    void SetCursor(const std::string& variable, const std::string& query);
    /// Runs another statement in the caller's session and transaction, with the caller's variables.
    void Execute(const std::string& sql);

    /// Blocks; a break ends it with ORA-01013. The condition is asked under the database's lock.
    void WaitUntil(const std::function<bool()>& condition);
    [[noreturn]] void LoseConnection();
    /// Lets the statement go on, once the rule returns, to the older rules and the server.
    void Proceed() { Proceeds = true; }

    TSession& Session;
    const std::string& Sql;
    bool Proceeds = false;

private:
    TVariable& Variable(const std::string& name) const;

    TVariables& m_variables;
    TResult& m_result;
};

struct TRule {
    std::string Pattern;
    std::function<void(TCall&)> Answer;
    /// Negative for no limit.
    int TimesLeft = -1;
};

/// Whether a statement contains the pattern, whatever the case and white space; "%" in it stands for any text.
bool MatchesPattern(std::string_view sql, std::string_view pattern);

} // namespace quillon::sandbox
