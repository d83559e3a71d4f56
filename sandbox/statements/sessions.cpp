// The statements that control a transaction or a session.

#include "sandbox/engine/statement.h"
#include "sandbox/engine/table_writer.h"
#include "sandbox/engine/translator.h"
#include "sandbox/statements/objects.h"
#include "sandbox/values/moment.h"
#include "sandbox/values/text.h"

#include <charconv>

namespace quillon::sandbox {
namespace {

void Commit(TStatement& statement)
{
    statement.Tokens.Accept("WORK");
    // What follows WRITE or COMMENT is left unread and has no effect on the commit.
    if (!statement.Tokens.AtAny({"WRITE", "COMMENT"}))
        statement.Tokens.ExpectEnd();
    statement.Session.Transaction.Commit();
}

void Rollback(TStatement& statement)
{
    TTokens& tokens = statement.Tokens;
    tokens.Accept("WORK");
    // An empty name stands for a rollback of the whole transaction.
    const std::string savepoint = tokens.AcceptAny({"TO SAVEPOINT", "TO"}).empty() ? "" : tokens.Name();
    // The end is checked first, so a malformed statement undoes nothing.
    tokens.ExpectEnd();
    savepoint.empty() ? statement.Session.Transaction.Rollback() : statement.Session.Transaction.RollbackTo(savepoint);
}

void Savepoint(TStatement& statement)
{
    statement.Session.Transaction.SetSavepoint(statement.Tokens.Name());
    statement.Tokens.ExpectEnd();
}

void SetTransaction(TStatement& statement)
{
    if (statement.Tokens.AtAny({"READ ONLY", "ISOLATION LEVEL SERIALIZABLE"}))
        Unimplemented("this kind of transaction");
    // The statement has to come before the transaction has begun, so an open one is an error, not
    // something to join.
    if (statement.Session.Transaction.IsOpen())
        throw EServerError(Ora::NotFirstInTransaction);
    statement.Session.Transaction.Begin();
}

/// Locks the rows that the table has now.
void LockTable(TStatement& statement)
{
    const TFromItem item = ParseTableReference(statement.Tokens);
    const TTablePointer table =
        TTranslator(statement.Session, statement.Variables).Resolve(item.Path, item.Offset).Table;
    // An Id of 0 marks something without stored rows of its own, so there would be nothing to
    // lock.
    if (table->Id == 0)
        Unimplemented("locking a view", item.Offset);
    // Skips the lock mode, which makes no difference here. If the skipping stops at NOWAIT, the
    // tokens are not at their end, and that is what the loop below passes on as the wish not to
    // wait.
    statement.Tokens.TextUntil({"NOWAIT"});
    for (const std::int64_t row : AllRows(statement.Session, *table))
        statement.Session.Transaction.Lock(table, row, !statement.Tokens.AtEnd());
}

// A name that matches no branch is accepted and ignored, so unknown parameters raise no error.
void SetParameter(TStatement& statement, const std::string& name, const std::string& value)
{
    TNlsSettings& nls = statement.Session.Nls;
    const std::map<std::string_view, std::string*> formats = {{"NLS_DATE_FORMAT", &nls.DateFormat},
                                                              {"NLS_TIMESTAMP_FORMAT", &nls.TimestampFormat},
                                                              {"NLS_TIMESTAMP_TZ_FORMAT", &nls.TimestampTzFormat}};
    if (const auto format = formats.find(name); format != formats.end()) {
        // Tries the format on a moment before storing it; the resulting text is thrown away.
        TMoment().Format(value);
        *format->second = value;
    } else if (name == "NLS_NUMERIC_CHARACTERS") {
        // The setting needs two characters, the decimal mark and the group separator, as in ",.".
        if (value.size() < 2)
            statement.Tokens.Fail(Ora::InvalidOption);
        nls.NumericCharacters = value;
    } else if (name == "TIME_ZONE") {
        // An offset, LOCAL for the machine's zone, or DBTIMEZONE for the database's, which is UTC.
        const std::string zone = Upper(value);
        // An unset offset stands for the local zone, which differs from an offset of 0. For other
        // values the fixed date merely carries the zone through the parser: "+05:30" gives 330
        // minutes.
        if (zone == "LOCAL")
            nls.TimeZoneMinutes.reset();
        else if (zone == "DBTIMEZONE")
            nls.TimeZoneMinutes = 0;
        else
            nls.TimeZoneMinutes = TMoment::Of(TValue("2000-01-01 00:00:00 " + zone)).ZoneMinutes.value_or(0);
    } else if (name == "CURRENT_SCHEMA") {
        // Checked before the assignment, so a failing statement leaves the session in its present
        // schema.
        if (!statement.Dictionary.Has("DBA_USERS", {{"USERNAME", value}}))
            throw EServerError(Ora::NoSuchSchema);
        statement.Session.Schema = value;
    }
}

/// The other parameters tune a server in ways that no result shows.
void AlterSession(TStatement& statement)
{
    TTokens& tokens = statement.Tokens;
    tokens.Expect("SET");
    // One statement may hold several settings. They are applied one by one as they are read, with
    // the equals sign optional.
    while (!tokens.AtEnd()) {
        const std::string name = tokens.Take().Text;
        tokens.Accept("=");
        SetParameter(statement, name, tokens.Take().Text);
    }
}

/// Sets an initialization parameter, which V$PARAMETER then shows; a server parameter file there is none, so a value
/// for it alone changes nothing that can be read.
void AlterSystemSet(TStatement& statement)
{
    TTokens& tokens = statement.Tokens;
    statement.Session.Require("ALTER SYSTEM");
    // Parameters are looked up by their lower-case names, whatever the case in the statement.
    const std::string name = Lower(tokens.Name());
    tokens.Expect("=");
    const std::string value = tokens.Take().Text;
    // Without a SCOPE clause the change counts as one to the running system, so it must pass the
    // check for modifiable parameters.
    std::string scope = "MEMORY";
    if (tokens.Accept("SCOPE")) {
        tokens.Expect("=");
        scope = tokens.AcceptAny({"MEMORY", "SPFILE", "BOTH"});
        if (scope.empty())
            tokens.Fail(Ora::IllegalSystemOption);
    }
    tokens.ExpectEnd();
    const std::optional<TFields> parameter = statement.Dictionary.Find("V$PARAMETER", {{"NAME", name}});
    if (!parameter)
        throw EServerError(Ora::IllegalSystemOption);
    // A parameter that cannot change while the server runs may still be named with SCOPE = SPFILE;
    // the statement then succeeds without touching V$PARAMETER. With MEMORY or BOTH it fails.
    if (parameter->Text("ISSYS_MODIFIABLE") == "FALSE" && scope != "SPFILE")
        throw EServerError(Ora::ParameterNotModifiable);
    if (scope != "SPFILE")
        statement.Dictionary.Update("V$PARAMETER", {{"NAME", name}}, {{"VALUE", value}, {"ISDEFAULT", "FALSE"}});
}

/// The session that a text 'sid,serial#' names; ORA-00030 when there is none.
TFields NamedSession(TStatement& statement)
{
    // Splits at the first comma and trims both parts, so '12, 345' gives SID 12 and SERIAL# 345.
    // Both have to match one row, as the number alone may have passed to another session.
    const std::string text = ReadString(statement.Tokens);
    const std::size_t comma = text.find(',');
    if (comma == std::string::npos)
        throw EServerError(Ora::InvalidOption);
    const auto number = [&](std::string_view part) {
        std::int64_t value = 0;
        const std::string_view digits = Trimmed(part);
        // Parsing has to reach the end of the part, so "12x" is refused instead of being read as
        // 12.
        if (std::from_chars(digits.data(), digits.data() + digits.size(), value).ptr != digits.data() + digits.size())
            throw EServerError(Ora::InvalidOption);
        return value;
    };
    const TFields key{{"SID", number(std::string_view(text).substr(0, comma))},
                      {"SERIAL#", number(std::string_view(text).substr(comma + 1))}};
    if (!statement.Dictionary.Has("V$SESSION", key))
        throw EServerError(Ora::NoSuchSession);
    return key;
}

/// The session leaves V$SESSION at once; a session of a client goes on as it was, for the sandbox has no way to end it.
void KillSession(TStatement& statement)
{
    // The privilege is checked before the session is looked up, so without it a user cannot learn
    // whether a session exists.
    statement.Session.Require("ALTER SYSTEM");
    const TFields key = NamedSession(statement);
    statement.Tokens.Accept("IMMEDIATE");
    statement.Tokens.ExpectEnd();
    statement.Dictionary.Delete("V$SESSION", key);
}

void DisconnectSession(TStatement& statement)
{
    statement.Session.Require("ALTER SYSTEM");
    const TFields key = NamedSession(statement);
    // Unlike KILL SESSION, where IMMEDIATE is optional, this form demands one of the two words.
    // Both lead to the same deletion, with no waiting for a transaction.
    if (statement.Tokens.AcceptAny({"POST_TRANSACTION", "IMMEDIATE"}).empty())
        statement.Tokens.Fail(Ora::MissingKeyword);
    statement.Tokens.ExpectEnd();
    statement.Dictionary.Delete("V$SESSION", key);
}

const TStatementHandler handlers[] = {
    {"COMMIT", Commit},
    {"ROLLBACK", Rollback},
    {"SAVEPOINT", Savepoint},
    {"SET TRANSACTION", SetTransaction},
    {"LOCK TABLE", LockTable},
    {"ALTER SESSION", AlterSession},
    {"ALTER SYSTEM SET", AlterSystemSet},
    {"ALTER SYSTEM KILL SESSION", KillSession},
    {"ALTER SYSTEM DISCONNECT SESSION", DisconnectSession},
};

} // namespace

} // namespace quillon::sandbox
