// Views and synonyms.

#include "sandbox/engine/translator.h"
#include "sandbox/statements/tables.h"

#include <utility>

namespace quillon::sandbox {
namespace {

/// Enters the view's columns and what it depends on. Gives what is wrong with its query, if anything.
std::optional<EServerError> Compile(TStatement& statement, const TObjectName& name, const TQuery& query,
                                    const TNames& columns)
{
    // Clears the last result, so that a view can be compiled again over its old rows.
    for (const char* view : {"DBA_TAB_COLS", "DBA_COL_COMMENTS", "DBA_DEPENDENCIES"})
        DeleteRowsOf(statement, view, name, "VIEW");
    // Names without an owner belong to the view's owner, not to the session's schema. Only the
    // translator's constructor runs under the switch; the schema is back before Query can throw.
    const std::string schema = std::exchange(statement.Session.Schema, name.Owner);
    TTranslator translator(statement.Session, statement.Variables);
    statement.Session.Schema = schema;
    try {
        InsertColumnsOf(statement, name, translator.Query(query), columns);
    } catch (const EServerError& error) {
        DeleteRowsOf(statement, "DBA_TAB_COLS", name, "VIEW");
        DeleteRowsOf(statement, "DBA_COL_COMMENTS", name, "VIEW");
        // A view that fails keeps the columns it was given by name, as UNDEFINED with length 0.
        // Without a column list it has none.
        for (int position = 1; position <= std::ssize(columns); ++position)
            InsertColumn(statement, name, columns[position - 1], {{"DATA_TYPE", "UNDEFINED"}, {"DATA_LENGTH", 0}},
                         position, position);
        SetErrors(statement, name, "VIEW", {{0, 0, error.what()}});
        // Returned and not thrown, so the caller decides: CreateView throws it unless FORCE is
        // given, and AlterView leaves it as a recorded error.
        return error;
    }
    // Reached on success only; a view that fails is left without dependencies.
    for (const TObjectName& used : translator.Mentioned)
        AddDependency(statement, name, "VIEW", used);
    SetErrors(statement, name, "VIEW", {});
    return std::nullopt;
}

TNames ReadColumnsAndConstraints(TStatement& statement, TConstraintDefinitions& constraints)
{
    TTokens& tokens = statement.Tokens;
    TNames columns;
    // An empty list leaves the column names to the query.
    if (!tokens.Accept("("))
        return columns;
    do {
        // A table constraint has no column of its own, so it is read with an empty name and adds
        // nothing to the list.
        const std::string column = AtTableConstraint(tokens) ? "" : columns.emplace_back(tokens.Name());
        while (auto constraint = ReadConstraint(statement, column))
            constraints.push_back(std::move(*constraint));
    } while (tokens.Accept(","));
    tokens.Expect(")");
    return columns;
}

/// WITH READ ONLY and WITH CHECK OPTION are constraints of the view. Gives whether it is read-only.
bool ReadRestriction(TStatement& statement, const TObjectName& name)
{
    TTokens& tokens = statement.Tokens;
    const std::string kind = tokens.AcceptAny({"WITH READ ONLY", "WITH CHECK OPTION"});
    if (kind.empty())
        return false;
    const bool named = tokens.Accept("CONSTRAINT"), readOnly = kind == "WITH READ ONLY";
    // Number 42 gives the name SYS_C0000042; a number is drawn only if no name is written. A check
    // option is entered here as well, as type V, though the function then returns false.
    statement.Dictionary.Insert(
        "DBA_CONSTRAINTS",
        TableKey(name).With(
            {{"CONSTRAINT_NAME", named ? tokens.Name() : "SYS_C" + ZeroPadded(statement.Dictionary.NextNumber(), 7)},
             {"CONSTRAINT_TYPE", readOnly ? "O" : "V"},
             {"VALIDATED", "NOT VALIDATED"},
             {"GENERATED", named ? "USER NAME" : "GENERATED NAME"}}));
    return readOnly;
}

void CreateView(TStatement& statement)
{
    TTokens& tokens = statement.Tokens;
    const TObjectName name = statement.TargetName();
    // On replacement the object itself and its DBA_TAB_COMMENTS row stay, and Compile clears the
    // columns and dependencies.
    if (statement.Has("OR REPLACE") && FindObject(statement, name, "VIEW")) {
        for (const char* view : {"DBA_VIEWS", "DBA_CONSTRAINTS", "DBA_CONS_COLUMNS"})
            DeleteRowsOf(statement, view, name, "VIEW");
    } else {
        CreateObject(statement, name, "VIEW");
        statement.Dictionary.Insert("DBA_TAB_COMMENTS", TableKey(name).With({{"TABLE_TYPE", "VIEW"}}));
    }
    TConstraintDefinitions constraints;
    const TNames columns = ReadColumnsAndConstraints(statement, constraints);
    const std::string bequeath = tokens.Accept("BEQUEATH") ? tokens.Take().Text : "DEFINER";
    tokens.Expect("AS");
    const std::size_t start = tokens.Position();
    const TQuery query = ParseQuery(tokens);
    const bool readOnly = ReadRestriction(statement, name);
    tokens.ExpectEnd();
    // Taken after the restriction is read, so TEXT includes WITH READ ONLY or WITH CHECK OPTION.
    const std::string text = tokens.TextSince(start);
    statement.Dictionary.Insert("DBA_VIEWS", {{"OWNER", name.Owner},
                                              {"VIEW_NAME", name.Name},
                                              {"TEXT", text},
                                              {"TEXT_VC", text},
                                              {"TEXT_LENGTH", text.size()},
                                              {"READ_ONLY", readOnly ? "Y" : "N"},
                                              {"BEQUEATH", bequeath}});
    if (const auto error = Compile(statement, name, query, columns); error && !statement.Has("FORCE"))
        throw *error;
    // Comes after Compile, which enters the columns that the constraints name.
    AddConstraints(statement, name, std::move(constraints), false);
}

void AlterView(TStatement& statement)
{
    TTokens& tokens = statement.Tokens;
    const TObjectName name = ExistingTarget(statement);
    if (tokens.Accept("COMPILE")) {
        const TTablePointer view = statement.Catalog.FindTable(name);
        // Compile deletes the column rows and their comments, so both are read beforehand, and the
        // comments are put back afterwards, column by column.
        const std::vector<TFields> comments = statement.Dictionary.Select("DBA_COL_COMMENTS", TableKey(name));
        TNames columns;
        for (const TColumn& column : view->Columns)
            columns.push_back(column.Name);
        Compile(statement, name, *view->Query, columns);
        for (const TFields& comment : comments)
            statement.Dictionary.Update("DBA_COL_COMMENTS",
                                        TableKey(name).With({{"COLUMN_NAME", comment["COLUMN_NAME"]}}), comment);
    } else if (tokens.Accept("ADD") && AtTableConstraint(tokens)) {
        AddConstraints(statement, name, {*ReadConstraint(statement)}, false);
    } else if (!AlterConstraint(statement, name)) {
        tokens.Fail(Ora::InvalidOption);
    }
    tokens.ExpectEnd(Ora::InvalidOption);
}

void CreateSynonym(TStatement& statement)
{
    TTokens& tokens = statement.Tokens;
    const TObjectName name = statement.TargetName();
    tokens.Expect("FOR");
    const TNames path = tokens.Path();
    const std::string link = tokens.Accept("@") ? Join(tokens.Path(), ".") : "";
    tokens.ExpectEnd();
    // HR.EMP keeps HR as the owner, and EMP alone gets the session's schema. EMP over a link gets
    // an empty owner, since its schema is not known here.
    const TObjectName target{path.size() > 1 ? path.front()
                             : link.empty()  ? statement.Session.Schema
                                             : "",
                             path.back()};
    // A synonym is dropped and entered anew, unlike a view, whose object stays.
    if (statement.Has("OR REPLACE"))
        DropObject(statement, name, "SYNONYM");
    CreateObject(statement, name, "SYNONYM");
    statement.Dictionary.Insert(
        "DBA_SYNONYMS", OnTable(target).With({{"OWNER", name.Owner}, {"SYNONYM_NAME", name.Name}, {"DB_LINK", link}}));
    // A target behind a link belongs to another database, so no dependency is entered for it.
    if (link.empty())
        AddDependency(statement, name, "SYNONYM", target);
}

void AlterSynonym(TStatement& statement)
{
    const TObjectName name = ExistingTarget(statement);
    statement.Tokens.Expect("COMPILE");
    // Follows the synonym to its end and asks for the type there. A missing target is no error; it
    // only sets the status to INVALID.
    const bool resolves =
        !statement.Catalog.TypeOf(statement.Catalog.FollowSynonyms({name.Owner, name.Name}, {})).empty();
    TouchObject(statement, name, "SYNONYM", {{"STATUS", resolves ? "VALID" : "INVALID"}});
}

const TStatementHandler handlers[] = {{"CREATE VIEW", CreateView},
                                      {"ALTER VIEW", AlterView},
                                      {"CREATE SYNONYM", CreateSynonym},
                                      {"ALTER SYNONYM", AlterSynonym}};

} // namespace

} // namespace quillon::sandbox
