// Triggers are kept and can be switched, but never fire: their bodies are PL/SQL.

#include "sandbox/statements/units.h"

namespace quillon::sandbox {
namespace {

// For DBA_TRIGGERS, whose owner column is OWNER. The ordering and column views call it
// TRIGGER_OWNER, so Create builds a second key for them.
TFields TriggerKey(const TObjectName& name)
{
    return {{"OWNER", name.Owner}, {"TRIGGER_NAME", name.Name}};
}

/// Gives the events as the dictionary lists them, and the columns of UPDATE OF.
std::string ReadEvents(TTokens& tokens, TNames& columns)
{
    TNames words;
    // UPDATE OF A, B OR INSERT ON leaves UPDATE, OR and INSERT in `words`, and A and B in
    // `columns`.
    while (!tokens.AtEnd() && !tokens.At("ON")) {
        if (!tokens.Accept("OF")) {
            words.push_back(tokens.Take().Text);
            continue;
        }
        do
            columns.push_back(tokens.Name());
        while (tokens.Accept(","));
    }
    tokens.Expect("ON");
    TNames changes;
    // The order is fixed, whatever the statement's order: the example above gives INSERT OR
    // UPDATE.
    for (const char* change : {"INSERT", "UPDATE", "DELETE"})
        if (Contains(words, change))
            changes.push_back(change);
    // Without a table event the words are kept as written, with a space at the end: LOGON becomes
    // "LOGON ".
    return changes.empty() ? Join(words, " ") + " " : Join(changes, " OR ");
}

// Starts behind ON, which ReadEvents has consumed. For DATABASE and SCHEMA it sets no TABLE_NAME,
// and Create tells event triggers by that.
TFields ReadTarget(TStatement& statement)
{
    TTokens& tokens = statement.Tokens;
    if (tokens.Accept("DATABASE"))
        return {{"BASE_OBJECT_TYPE", "DATABASE        "}, {"TABLE_OWNER", "SYS"}};
    // ON NESTED TABLE C OF V puts C into COLUMN_NAME and goes on to read V as the target.
    const std::string nested = tokens.Accept("NESTED TABLE") ? tokens.Name() : "";
    tokens.Accept("OF");
    const TObjectName table = statement.ObjectName();
    // SCHEMA is read as an object name, so that an owner can stand before it: HR.SCHEMA gives
    // TABLE_OWNER HR.
    if (table.Name == "SCHEMA")
        return {{"BASE_OBJECT_TYPE", "SCHEMA"}, {"TABLE_OWNER", table.Owner}};
    const std::string type = statement.Catalog.TypeOf(table);
    if (!IsOneOf(type, {"TABLE", "VIEW"}))
        tokens.Fail(Ora::NoSuchTable);
    return OnTable(table).With({{"BASE_OBJECT_TYPE", type}, {"COLUMN_NAME", nested}});
}

std::string ReadReferencing(TTokens& tokens)
{
    // NEW and OLD are in the result even if the clause is missing; PARENT only if it was named.
    // REFERENCING OLD AS O gives REFERENCING NEW AS NEW OLD AS O.
    std::map<std::string, std::string> names{{"NEW", "NEW"}, {"OLD", "OLD"}};
    if (tokens.Accept("REFERENCING")) {
        while (tokens.AtAny({"NEW", "OLD", "PARENT"})) {
            std::string& name = names[tokens.Take().Text];
            tokens.Accept("AS");
            name = tokens.Name();
        }
    }
    return "REFERENCING NEW AS " + names["NEW"] + " OLD AS " + names["OLD"]
           + (names.contains("PARENT") ? " PARENT AS " + names["PARENT"] : "");
}

void Create(TStatement& statement)
{
    TTokens& tokens = statement.Tokens;
    const std::size_t start = tokens.Position();
    // A copy from before the name is read, so that taking the rest of the text for the stored
    // source does not move `tokens`.
    TTokens whole = tokens;
    const TObjectName name = statement.TargetName();
    StoreUnit(statement, name, "TRIGGER " + whole.Rest());
    const TFields key{{"TRIGGER_OWNER", name.Owner}, {"TRIGGER_NAME", name.Name}};

    const std::string timing = tokens.AcceptAny({"BEFORE", "AFTER", "INSTEAD OF", "FOR"});
    if (timing.empty())
        tokens.Fail(Ora::MissingKeyword);
    TNames columns;
    // This call, ReadTarget and ReadReferencing each go on where the one before stopped, so their
    // order is that of the statement.
    const std::string events = ReadEvents(tokens, columns);
    TFields row = ReadTarget(statement).With(TriggerKey(name));
    row = row.With({{"TRIGGERING_EVENT", events}, {"REFERENCING_NAMES", ReadReferencing(tokens)}});
    const bool eachRow = tokens.Accept("FOR EACH ROW");
    // BEFORE with FOR EACH ROW on a table gives BEFORE EACH ROW, without it BEFORE STATEMENT;
    // AFTER on DATABASE gives AFTER EVENT. FOR and INSTEAD OF take no suffix.
    row.Set("TRIGGER_TYPE", timing == "FOR"          ? "COMPOUND"
                            : timing == "INSTEAD OF" ? timing
                                                     : timing
                                                           + (row["TABLE_NAME"].IsNull() ? " EVENT"
                                                              : eachRow                  ? " EACH ROW"
                                                                                         : " STATEMENT"));
    // Each trigger in the list gets its own row, all with the same ordering word.
    if (const std::string order = tokens.AcceptAny({"FOLLOWS", "PRECEDES"}); !order.empty()) {
        do {
            const TObjectName other = statement.ObjectName();
            statement.Dictionary.Insert("DBA_TRIGGER_ORDERING", key.With({{"REFERENCED_TRIGGER_OWNER", other.Owner},
                                                                          {"REFERENCED_TRIGGER_NAME", other.Name},
                                                                          {"ORDERING_TYPE", order}}));
        } while (tokens.Accept(","));
    }
    // The description runs from the name to this point, so it must be taken before ENABLE, WHEN or
    // the body is read.
    row.Set("DESCRIPTION", tokens.TextSince(start) + "\n");
    // A trigger is enabled if neither word is given.
    row.Set("STATUS", tokens.AcceptAny({"ENABLE", "DISABLE"}) == "DISABLE" ? "DISABLED" : "ENABLED");
    if (tokens.Accept("WHEN"))
        row.Set("WHEN_CLAUSE", tokens.Parenthesized());
    if (tokens.Accept("CALL"))
        row.Set("ACTION_TYPE", "CALL");
    // The body is all that is left, so every clause before it, CALL included, must have been
    // consumed.
    statement.Dictionary.Insert("DBA_TRIGGERS", row.With({{"TRIGGER_BODY", tokens.Rest()}}));
    // Only UPDATE OF fills `columns`; for other triggers nothing is entered here.
    for (const std::string& column : columns)
        statement.Dictionary.Insert("DBA_TRIGGER_COLS", key.With({{"TABLE_OWNER", row["TABLE_OWNER"]},
                                                                  {"TABLE_NAME", row["TABLE_NAME"]},
                                                                  {"COLUMN_NAME", column}}));
    // Compiling comes last, when the rows of the trigger are in place.
    CompileUnit(statement, name, "TRIGGER");
}

void Alter(TStatement& statement)
{
    TTokens& tokens = statement.Tokens;
    const TObjectName name = ExistingTarget(statement);
    // Returns at once, so the check for the end of the statement below applies only to the other
    // clauses.
    if (tokens.Accept("COMPILE"))
        return Recompile(statement, name);
    // The new status is the keyword with a D added: ENABLE becomes ENABLED, DISABLE becomes
    // DISABLED.
    if (tokens.Accept("RENAME TO"))
        RenameObject(statement, name, "TRIGGER", tokens.Name());
    else if (tokens.AtAny({"ENABLE", "DISABLE"}))
        statement.Dictionary.Update("DBA_TRIGGERS", TriggerKey(name), {{"STATUS", tokens.Take().Text + "D"}});
    else
        tokens.Fail(Ora::InvalidOption);
    tokens.ExpectEnd();
}

const TStatementHandler handlers[] = {{"CREATE TRIGGER", Create}, {"ALTER TRIGGER", Alter}};

} // namespace

} // namespace quillon::sandbox
