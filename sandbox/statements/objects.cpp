/*
 * Keeps the dictionary rows that objects of different types have in common, and handles the
 * statements that need little more than that: RENAME, COMMENT and the plain DROPs. Other statement
 * handlers build on the functions after the unnamed namespace to check a target, create, touch,
 * rename or drop an object and record its dependencies and errors. An object is identified by
 * owner, name and type together, and its rows in other views are reached through the columns that
 * each view declares for owner and name. Dropping or renaming an object also marks the objects
 * that depend on it as invalid.
 */
#include "sandbox/statements/objects.h"

#include "sandbox/values/moment.h"

namespace quillon::sandbox {
namespace {

// Types with an error of their own in ExistingTarget; the others get the general NoSuchObject.
constexpr std::pair<std::string_view, Ora> MissingObjectErrors[] = {
    {"TABLE", Ora::NoSuchTable},       {"VIEW", Ora::NoSuchTable},      {"INDEX", Ora::NoSuchIndex},
    {"SEQUENCE", Ora::NoSuchSequence}, {"TRIGGER", Ora::NoSuchTrigger}, {"SYNONYM", Ora::NoSuchSynonym},
};

TFields ObjectKey(const TObjectName& name, const std::string& type)
{
    return {{"OWNER", name.Owner}, {"OBJECT_NAME", name.Name}, {"OBJECT_TYPE", type}};
}

/// The condition that finds an object's rows in a view.
TFields KeyIn(const TTable& view, const TObjectName& name, const std::string& type)
{
    // Views name their owner and name columns differently, so both come from the view's
    // description.
    TFields key{{view.OwnerColumn, name.Owner}};
    key.Set(view.NameColumn, name.Name);
    // The type narrows the search only in a view that holds several types. In a view kept for this
    // type alone a TYPE column may mean something else, as in DBA_SNAPSHOTS, where it holds values
    // such as FAST.
    for (const char* column : {"TYPE", "OBJECT_TYPE"})
        if (view.FindColumn(column) && view.ObjectTypes != TNames{type})
            key.Set(column, type);
    return key;
}

// Marks only the direct users; the users of those are not followed. The dependency rows are
// deleted after they have served to find the users.
void InvalidateUsers(TStatement& statement, const TObjectName& name, const std::string& type)
{
    const TFields used{{"REFERENCED_OWNER", name.Owner}, {"REFERENCED_NAME", name.Name}, {"REFERENCED_TYPE", type}};
    for (const TFields& user : statement.Dictionary.Select("DBA_DEPENDENCIES", used))
        statement.Dictionary.Update("DBA_OBJECTS",
                                    ObjectKey({user.Text("OWNER"), user.Text("NAME")}, user.Text("TYPE")),
                                    {{"STATUS", "INVALID"}});
    statement.Dictionary.Delete("DBA_DEPENDENCIES", used);
}

// The types listed share one namespace, so a view cannot take the name of a table. Others, such as
// INDEX or TRIGGER, clash only within their own type: an index may be called like its table.
void RequireFreeName(TStatement& statement, const TObjectName& name, const std::string& type)
{
    const bool shared =
        IsOneOf(type, {"TABLE", "VIEW", "SEQUENCE", "SYNONYM", "PROCEDURE", "FUNCTION", "PACKAGE", "TYPE"});
    if (shared ? !statement.Catalog.TypeOf(name).empty()
               : statement.Dictionary.Has("DBA_OBJECTS", ObjectKey(name, type)))
        throw EServerError(Ora::NameInUse);
}

/// DECLARE OBJECT 'type' owner.name [INVALID]
void DeclareObject(TStatement& statement)
{
    // Accepted only while the session is in setup; otherwise it is answered as an unknown
    // statement.
    if (!statement.Session.Setup)
        statement.Tokens.Fail(Ora::InvalidStatement);
    const std::string type = ReadString(statement.Tokens);
    const TObjectName name = statement.ObjectName();
    CreateObject(statement, name, type, {{"STATUS", statement.Tokens.Accept("INVALID") ? "INVALID" : "VALID"}});
    statement.Tokens.ExpectEnd();
    statement.Catalog.Forget();
}

// Noun is the object's type here, both for the lookup and for the removal. The options are
// accepted for every type and change nothing.
void Drop(TStatement& statement)
{
    const TObjectName name = ExistingTarget(statement);
    statement.Tokens.AcceptAny({"CASCADE CONSTRAINTS", "FORCE", "VALIDATE"});
    statement.Tokens.ExpectEnd();
    DropObject(statement, name, statement.Noun);
}

void Rename(TStatement& statement)
{
    // RENAME takes no owner: the object is looked for under the session's user, not under its
    // current schema.
    const TObjectName name{statement.Session.User, statement.Tokens.Name()};
    statement.Tokens.Expect("TO");
    const std::string newName = statement.Tokens.Name(), type = statement.Catalog.TypeOf(name);
    statement.Tokens.ExpectEnd();
    // Also catches a name that does not exist, since its type is then empty.
    if (!IsOneOf(type, {"TABLE", "VIEW", "SEQUENCE", "SYNONYM"}))
        throw EServerError(Ora::NoSuchObject, {name.Name});
    RenameObject(statement, name, type, newName);
}

void Comment(TStatement& statement)
{
    TTokens& tokens = statement.Tokens;
    const bool onColumn = statement.Noun == "ON COLUMN";
    const std::size_t offset = tokens.Peek().Offset;
    TNames path = tokens.Path(Ora::InvalidTableName);
    const std::string column = path.back();
    // The bool counts as 1, so a column's name is cut off the path: HR.EMP.SALARY leaves HR.EMP. A
    // column given without a table leaves an empty path, which is reported below as a missing
    // table.
    path.resize(path.size() - onColumn);
    const TTablePointer table =
        path.empty() ? nullptr : statement.Catalog.Resolve(path, statement.Session.Schema).Table;
    if (!table)
        throw EServerError(Ora::NoSuchTable, {}, offset);
    if (table->Owner != statement.Session.User)
        statement.Session.Require("COMMENT ANY TABLE");
    tokens.Expect("IS");
    const TFields comment{{"COMMENTS", ReadString(tokens)}};
    tokens.ExpectEnd();
    if (onColumn) {
        // Called for its error only, which then points at the start of the name.
        table->ColumnIndex(column, offset);
        statement.Dictionary.Update("DBA_COL_COMMENTS", TableKey(*table).With({{"COLUMN_NAME", column}}), comment);
    } else if (statement.Noun == "ON TABLE") {
        statement.Dictionary.Update("DBA_TAB_COMMENTS", TableKey(*table), comment);
    } else {
        statement.Dictionary.Update("DBA_MVIEW_COMMENTS", {{"OWNER", table->Owner}, {"MVIEW_NAME", table->Name}},
                                    comment);
    }
}

const TStatementHandler handlers[] = {
    {"DECLARE OBJECT", DeclareObject},
    {"RENAME", Rename},
    {"COMMENT ON TABLE", Comment},
    {"COMMENT ON COLUMN", Comment},
    {"COMMENT ON MATERIALIZED VIEW", Comment},
    {"DROP VIEW", Drop},
    {"DROP SEQUENCE", Drop},
    {"DROP SYNONYM", Drop},
    {"DROP TRIGGER", Drop},
    {"DROP PROCEDURE", Drop},
    {"DROP FUNCTION", Drop},
    {"DROP PACKAGE", Drop},
    {"DROP PACKAGE BODY", Drop},
    {"DROP TYPE", Drop},
    {"DROP TYPE BODY", Drop},
};

} // namespace

std::int64_t CreateObject(TStatement& statement, const TObjectName& name, const std::string& type, const TFields& more)
{
    // PUBLIC owns synonyms but is not a user, so it is let through without a row in DBA_USERS.
    if (name.Owner != "PUBLIC" && !statement.Dictionary.Has("DBA_USERS", {{"USERNAME", name.Owner}}))
        throw EServerError(Ora::NoSuchUser, {name.Owner});
    RequireFreeName(statement, name, type);
    const std::int64_t id = statement.Dictionary.NextNumber();
    // The extra fields are laid over the key and the number, so a caller can set columns such as
    // STATUS or GENERATED.
    statement.Dictionary.Insert("DBA_OBJECTS", ObjectKey(name, type).With({{"OBJECT_ID", id}}).With(more));
    return id;
}

std::optional<TFields> FindObject(TStatement& statement, const TObjectName& name, const std::string& type)
{
    return statement.Dictionary.Find("DBA_OBJECTS", ObjectKey(name, type));
}

TObjectName ExistingTarget(TStatement& statement)
{
    // Taken before the name is read so that the error points at its beginning.
    const std::size_t offset = statement.Tokens.Peek().Offset;
    const TObjectName name = statement.TargetName();
    if (FindObject(statement, name, statement.Noun))
        return name;
    for (const auto& [type, error] : MissingObjectErrors)
        if (type == statement.Noun)
            throw EServerError(name.Owner == "PUBLIC" ? Ora::NoSuchPublicSynonym : error, {name.Name}, offset);
    throw EServerError(Ora::NoSuchObject, {name.Name}, offset);
}

// The date is added to the caller's changes, so one update serves both; without changes only the
// date moves.
void TouchObject(TStatement& statement, const TObjectName& name, const std::string& type, const TFields& changes)
{
    statement.Dictionary.Update("DBA_OBJECTS", ObjectKey(name, type), changes.With({{"LAST_DDL_TIME", CurrentDate()}}));
}

void DeleteRowsOf(TStatement& statement, const std::string& view, const TObjectName& name, const std::string& type)
{
    // The view must be one that the dictionary knows, since the pointer is used without a test.
    statement.Dictionary.Delete(view, KeyIn(*statement.Dictionary.FindView(view), name, type));
}

// Does not check that the object exists; handlers do that first with ExistingTarget. Indexes and
// triggers on a table go through this same function, so their own rows and dependencies are
// cleared too.
void DropObject(TStatement& statement, const TObjectName& name, const std::string& type)
{
    TDictionary& dictionary = statement.Dictionary;
    if (IsOneOf(type, {"TABLE", "VIEW", "CLUSTER"})) {
        for (const TFields& index : dictionary.Select("DBA_INDEXES", OnTable(name)))
            DropObject(statement, {index.Text("OWNER"), index.Text("INDEX_NAME")}, "INDEX");
        for (const TFields& trigger : dictionary.Select("DBA_TRIGGERS", OnTable(name)))
            DropObject(statement, {trigger.Text("OWNER"), trigger.Text("TRIGGER_NAME")}, "TRIGGER");
    } else if (IsOneOf(type, {"PACKAGE", "TYPE"})) {
        // Runs whether or not there is a body; without one the deletes match nothing.
        DropObject(statement, name, type + " BODY");
    }
    // Arguments are keyed by the object's number, which has to be read before the loop below
    // deletes the object's rows.
    if (const auto object = FindObject(statement, name, type))
        dictionary.Delete("DBA_ARGUMENTS", {{"OBJECT_ID", (*object)["OBJECT_ID"]}});
    for (const TTablePointer& view : dictionary.ViewsOf(type))
        dictionary.Delete(view->Name, KeyIn(*view, name, type));
    InvalidateUsers(statement, name, type);
}

void RenameObject(TStatement& statement, const TObjectName& name, const std::string& type, const std::string& newName)
{
    TDictionary& dictionary = statement.Dictionary;
    // The new name is checked under the same owner, as a rename does not move an object to another
    // schema.
    RequireFreeName(statement, {name.Owner, newName}, type);
    // This and InvalidateUsers search by the old name, so both must come before the rows are
    // renamed.
    TouchObject(statement, name, type);
    InvalidateUsers(statement, name, type);
    for (const TTablePointer& view : dictionary.ViewsOf(type))
        dictionary.Update(view->Name, KeyIn(*view, name, type), {{view->NameColumn, newName}});
    // Here the table is not the object listed but the one referred to, so the loop above does not
    // reach these columns.
    if (type == "TABLE" || type == "VIEW")
        for (const char* view :
             {"DBA_INDEXES", "DBA_IND_COLUMNS", "DBA_IND_EXPRESSIONS", "DBA_TRIGGERS", "DBA_TRIGGER_COLS"})
            dictionary.Update(view, OnTable(name), {{"TABLE_NAME", newName}});
    // Constraints refer to their index by name and would otherwise point to one that no longer
    // exists.
    if (type == "INDEX")
        dictionary.Update("DBA_CONSTRAINTS", {{"INDEX_OWNER", name.Owner}, {"INDEX_NAME", name.Name}},
                          {{"INDEX_NAME", newName}});
}

void AddDependency(TStatement& statement, const TObjectName& name, const std::string& type, const TObjectName& used)
{
    const TFields row{{"OWNER", name.Owner},
                      {"NAME", name.Name},
                      {"TYPE", type},
                      {"REFERENCED_OWNER", used.Owner},
                      {"REFERENCED_NAME", used.Name},
                      {"REFERENCED_TYPE", statement.Catalog.TypeOf(used)}};
    // An object that uses itself, such as a recursive procedure, gets no row. The type counts as
    // well, so a package body still depends on the package of the same name.
    const bool itself = used == name && row["REFERENCED_TYPE"].Text == type;
    // A name that the catalog cannot resolve has no type and is left out, and a use that is
    // already recorded is not added twice.
    if (!itself && !row["REFERENCED_TYPE"].IsNull() && !statement.Dictionary.Has("DBA_DEPENDENCIES", row))
        statement.Dictionary.Insert("DBA_DEPENDENCIES", row);
}

// Replaces the errors of the last compilation. An empty list therefore clears them and makes the
// object VALID; two errors are numbered 1 and 2 and make it INVALID.
void SetErrors(TStatement& statement, const TObjectName& name, const std::string& type,
               const std::vector<TCompileError>& errors)
{
    DeleteRowsOf(statement, "DBA_ERRORS", name, type);
    int sequence = 0;
    for (const TCompileError& error : errors)
        statement.Dictionary.Insert("DBA_ERRORS", {{"OWNER", name.Owner},
                                                   {"NAME", name.Name},
                                                   {"TYPE", type},
                                                   {"SEQUENCE", ++sequence},
                                                   {"LINE", error.Line},
                                                   {"POSITION", error.Position},
                                                   {"TEXT", error.Text}});
    TouchObject(statement, name, type, {{"STATUS", errors.empty() ? "VALID" : "INVALID"}});
    // Only ever raises the flag, so an object without errors does not hide one that failed earlier
    // in the same statement.
    statement.Result.CompiledWithErrors |= !errors.empty();
}

TValue DefaultTablespace(TStatement& statement, const std::string& user)
{
    return statement.Session.Database.Store.Value("SELECT DEFAULT_TABLESPACE FROM DBA_USERS WHERE USERNAME = ?",
                                                  {user});
}

TValue CurrentDate()
{
    // The conversion to DATE drops the time zone and the fraction of a second.
    return Convert(TMoment::Now().ToValue(), DataType::TimestampTz, DataType::Date, {});
}

// Takes plain and national string literals and fails on anything else, without consuming the
// token.
std::string ReadString(TTokens& tokens)
{
    if (tokens.Peek().Kind != TokenKind::String && tokens.Peek().Kind != TokenKind::NationalString)
        tokens.Fail(Ora::MissingExpression);
    return tokens.Take().Text;
}

std::int64_t ReadSize(TTokens& tokens)
{
    long long bytes = std::stoll(tokens.Take().Text);
    const std::string unit = tokens.AcceptAny({"K", "M", "G", "T"});
    // Multiplies once for each unit up to the one given: 10M passes K and M and gives 10 * 1024 *
    // 1024 = 10485760. Without a unit nothing is multiplied and the number counts as bytes.
    for (const char* each : {"K", "M", "G", "T"}) {
        if (!unit.empty())
            bytes *= 1024;
        if (unit == each)
            break;
    }
    return bytes;
}

} // namespace quillon::sandbox
