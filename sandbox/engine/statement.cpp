/*
 * Finds the handler of a statement by its opening words and runs it so that a failure leaves no
 * half-done work. TStatementHandler objects fill the table that FindHandler searches; it consumes
 * verb, modifiers and noun, and the handler reads on from there. Execute then runs DDL between two
 * commits, and other statements from a mark to which it can roll back.
 */
#include "sandbox/engine/statement.h"

#include "sandbox/engine/translator.h"

namespace quillon::sandbox {
namespace {

using THandler = std::function<void(TStatement&)>;

/// By verb, then by noun; a longer noun stands before one that it starts with.
auto& Handlers()
{
    // Made on first use, so a TStatementHandler constructed during static initialization finds it
    // ready. In descending order the empty noun comes last, as the fallback of its verb.
    static std::map<std::string, std::map<std::string, THandler, std::greater<>>> handlers;
    return handlers;
}

bool IsDdl(const TStatement& statement)
{
    // ALTER SESSION changes no object, so it must not commit the user's work.
    return IsOneOf(statement.Verb, {"CREATE", "ALTER", "DROP", "RENAME", "TRUNCATE", "COMMENT", "GRANT", "REVOKE"})
           && statement.Noun != "SESSION";
}

void ReadModifiers(TStatement& statement)
{
    while (IsOneOf(statement.Verb, {"CREATE", "ALTER", "DROP"})) {
        std::string modifier =
            statement.Tokens.AcceptAny({"OR REPLACE", "PUBLIC", "UNIQUE", "BITMAP", "GLOBAL TEMPORARY", "TEMPORARY",
                                        "FORCE", "NO FORCE", "NOFORCE", "EDITIONABLE", "NONEDITIONABLE", "EDITIONING",
                                        "SHARED", "BIGFILE", "SMALLFILE", "UNDO", "AND RESOLVE", "AND COMPILE"});
        if (modifier.empty())
            return;
        statement.Modifiers.push_back(std::move(modifier));
    }
}

const THandler& FindHandler(TStatement& statement)
{
    TTokens& tokens = statement.Tokens;
    if (!AtQuery(tokens) && tokens.Peek().Kind != TokenKind::Word)
        tokens.Fail(Ora::InvalidStatement);
    // A query may open with another token than SELECT, so nothing is consumed and its handler
    // reads it from the start.
    statement.Verb = AtQuery(tokens) ? "SELECT" : tokens.Take().Text;
    ReadModifiers(statement);
    if (const auto verb = Handlers().find(statement.Verb); verb != Handlers().end()) {
        for (const auto& [noun, handler] : verb->second) {
            // Accept consumes the noun that it matches. A known verb with no fitting noun falls
            // through to Unimplemented, while an unknown verb is an invalid statement.
            if (noun.empty() || tokens.Accept(noun)) {
                statement.Noun = noun;
                return handler;
            }
        }
    } else if (!IsOneOf(statement.Verb, {"MERGE", "ANALYZE", "AUDIT", "NOAUDIT", "FLASHBACK", "PURGE", "EXPLAIN",
                                         "ASSOCIATE", "DISASSOCIATE"})) {
        throw EServerError(Ora::InvalidStatement);
    }
    Unimplemented(statement.Verb + " " + tokens.Peek().Text, tokens.Peek().Offset);
}

void RunDdl(TStatement& statement, const THandler& handler)
{
    TDatabase& database = statement.Session.Database;
    TTransaction& transaction = statement.Session.Transaction;
    // Earlier work is committed before the handler runs, so it stays even if the DDL fails.
    transaction.Commit();
    database.BeforeChange({});
    // Holds the file back until the savepoint is gone.
    transaction.Begin();
    database.Store.Run("SAVEPOINT ddl");
    const auto finish = [&] {
        database.Store.Run("RELEASE ddl");
        database.Catalog.Forget();
        transaction.Commit();
    };
    try {
        handler(statement);
    } catch (...) {
        // Mark 0 is the start of the transaction just begun. In SQLite, ROLLBACK TO leaves the
        // savepoint open, so finish must still release it; it also makes the catalog forget what
        // it read during the failed change.
        transaction.RollbackTo(TTransaction::TMark{transaction.Number(), 0});
        database.Store.Run("ROLLBACK TO ddl");
        finish();
        throw;
    }
    finish();
}

} // namespace

TStatementHandler::TStatementHandler(std::string_view opening, std::function<void(TStatement&)> handler)
{
    // "CREATE TABLE" gives the verb CREATE and the noun TABLE. Without a blank, as in "COMMIT",
    // the noun is empty; min keeps substr in range.
    const std::size_t blank = std::min(opening.find(' '), opening.size());
    Handlers()[std::string(opening.substr(0, blank))][std::string(Trimmed(opening.substr(blank)))] = std::move(handler);
}

void TStatement::Execute()
{
    const TNesting depth;
    const THandler& handler = FindHandler(*this);
    // Follows FindHandler, so an unknown statement fails even when it is just described.
    if (DescribeOnly && Verb != "SELECT")
        return;
    if (IsDdl(*this))
        return RunDdl(*this, handler);
    // A failed statement is undone alone; the transaction's earlier work stays.
    const TTransaction::TMark start = Session.Transaction.Mark();
    try {
        handler(*this);
    } catch (...) {
        Session.Transaction.RollbackTo(start);
        throw;
    }
}

TObjectName TStatement::ObjectName(Ora error)
{
    const TNames path = Tokens.Accept("PUBLIC .") ? TNames{"PUBLIC", Tokens.Name(error)} : Tokens.Path(error);
    if (path.size() > 2)
        Tokens.Fail(error);
    return {path.size() > 1 ? path.front() : Has("PUBLIC") ? "PUBLIC" : Session.Schema, path.back()};
}

TObjectName TStatement::TargetName()
{
    TObjectName name = ObjectName();
    // Compares with the user, not the current schema, so creating a table in another schema needs
    // CREATE ANY TABLE even if its name has no owner.
    if (name.Owner != Session.User)
        Session.Require(Verb + (name.Owner == "PUBLIC" ? " PUBLIC " : " ANY ") + Noun);
    return name;
}

TTypedValue TStatement::Evaluate(const TExpression& expression)
{
    return TTranslator::Evaluate(Session, Variables, expression);
}

void TStatement::Assign(const TExpression& target, TTypedValue value)
{
    TVariable* variable = Variables.Find(target);
    if (!variable)
        Unimplemented("assignment to " + Join(target.Path, "."), target.Offset);
    if (variable->Type.Kind == DataType::Unknown)
        variable->Type = value.Type.Kind;
    try {
        // Works on a copy, so a value that does not convert or fit leaves the variable's old one
        // in place.
        TValue converted = Convert(std::move(value.Value), value.Type, variable->Type, Session.Nls);
        FitToSize(converted, variable->Type, {}, {}, {});
        variable->Value = std::move(converted);
    } catch (const EServerError& error) {
        if (!error.Is(Ora::ValueTooLarge) && !error.Is(Ora::InvalidNumber) && !error.Is(Ora::PrecisionExceeded))
            throw;
        throw EServerError(Ora::ValueError,
                           {error.Is(Ora::ValueTooLarge) ? ": character string buffer too small" : ""});
    }
    variable->Assigned = true;
}

} // namespace quillon::sandbox
