/*
 * Builds in-memory definitions of tables, columns, constraints and rights out of the dictionary's
 * rows, and caches them. Resolve takes a name as a statement writes it and tries a catalogued
 * table or view, then a view of the dictionary, then synonyms; FindTable loads a definition on the
 * first request. Loading creates nothing in SQLite: PrepareStorage does that, and has to run
 * before a statement uses the table's storage. Definitions, rights and the list of prepared tables
 * stay as they are until Forget clears them, so a change to the dictionary shows only after that
 * call.
 */
#include "sandbox/engine/catalog.h"

#include "sandbox/engine/store.h"

namespace quillon::sandbox {
namespace {

// Ends the walk through synonyms that point at each other. The lookup that finds no further
// synonym must be among these 20, so 19 links can be followed.
constexpr int LongestSynonymChain = 20;

// Keeps NULL apart from 0, so that a type without a declared scale does not turn into one with
// scale 0.
std::optional<int> Optional(const TValue& value)
{
    return value.IsNull() ? std::nullopt : std::optional(static_cast<int>(value.Integer));
}

TColumn ReadColumn(TDictionary& dictionary, const TFields& row)
{
    // The storage name comes from INTERNAL_COLUMN_ID and not from the column's name: an id of 3
    // gives "c3".
    TColumn column{row.Text("COLUMN_NAME"), TypeOfColumn(row), "c" + row.Text("INTERNAL_COLUMN_ID"),
                   row.Text("NULLABLE") == "Y"};
    if (!row["DATA_DEFAULT"].IsNull())
        column.Default = ParseExpression(row.Text("DATA_DEFAULT"));
    column.DefaultOnNull = row.Text("DEFAULT_ON_NULL") == "YES";
    column.Virtual = row.Text("VIRTUAL_COLUMN") == "YES";
    // The identity view is asked only for identity columns. An identity of another generation type
    // leaves the flag false.
    column.AlwaysIdentity =
        row.Text("IDENTITY_COLUMN") == "YES"
        && dictionary.Has("DBA_TAB_IDENTITY_COLS",
                          {{"OWNER", row["OWNER"]}, {"TABLE_NAME", row["TABLE_NAME"]}, {"GENERATION_TYPE", "ALWAYS"}});
    return column;
}

TNames ColumnNames(const std::vector<TFields>& rows)
{
    TNames names;
    for (const TFields& row : rows)
        names.push_back(row.Text("COLUMN_NAME"));
    return names;
}

} // namespace

TFields DescribeType(const TType& type)
{
    // These values hold for types that are not text; the character fields stay 0 or NULL unless
    // the code below replaces them.
    TFields fields{{"DATA_TYPE", type.Name()},
                   {"DATA_TYPE_OWNER", type.ObjectOwner},
                   {"DATA_LENGTH", type.ByteLength()},
                   {"DATA_PRECISION", type.Precision},
                   {"DATA_SCALE", type.Scale},
                   {"CHAR_LENGTH", 0},
                   {"CHAR_USED", {}},
                   {"CHAR_COL_DECL_LENGTH", {}},
                   {"CHARACTER_SET_NAME", {}}};
    if (type.Kind != DataType::Varchar && type.Kind != DataType::Char)
        return fields;
    // A text type without a length of its own is described by its length in bytes.
    const int characters = type.Length > 0 ? type.Length : type.ByteLength();
    return fields.With({{"CHAR_LENGTH", characters},
                        {"CHAR_USED", type.LengthInCharacters ? "C" : "B"},
                        {"CHAR_COL_DECL_LENGTH", type.National ? characters : type.ByteLength()},
                        {"CHARACTER_SET_NAME", type.National ? "NCHAR_CS" : "CHAR_CS"}});
}

TType TypeOfColumn(const TFields& column)
{
    // A type with an owner is quoted so that the parser reads its name as one identifier. A
    // built-in name stays bare because it can consist of several words.
    const TSqlText name(column["DATA_TYPE_OWNER"].IsNull() ? column.Text("DATA_TYPE")
                                                           : Quoted(column.Text("DATA_TYPE")));
    TTokens tokens = name.Read();
    TType type = ParseType(tokens);
    type.ObjectOwner = column.Text("DATA_TYPE_OWNER");
    // The dictionary's numbers replace whatever the parser took from the type's name, so a NULL
    // precision or scale ends up empty.
    type.Precision = Optional(column["DATA_PRECISION"]);
    type.Scale = Optional(column["DATA_SCALE"]);
    // DescribeType writes a CHAR_LENGTH of 0 for a RAW, so its length has to come from
    // DATA_LENGTH.
    type.Length = static_cast<int>(column[type.Kind == DataType::Raw ? "DATA_LENGTH" : "CHAR_LENGTH"].Integer);
    type.LengthInCharacters = column.Text("CHAR_USED") == "C";
    return type;
}

TNames ConstraintColumns(TDictionary& dictionary, const TObjectName& constraint)
{
    const TFields key{{"OWNER", constraint.Owner}, {"CONSTRAINT_NAME", constraint.Name}};
    // The order matters: a foreign key's columns are paired with its parent's by position.
    return ColumnNames(dictionary.Select("DBA_CONS_COLUMNS", key, "POSITION"));
}

TNames IndexColumns(TDictionary& dictionary, const TObjectName& index)
{
    const TFields key{{"INDEX_OWNER", index.Owner}, {"INDEX_NAME", index.Name}};
    return ColumnNames(dictionary.Select("DBA_IND_COLUMNS", key, "COLUMN_POSITION"));
}

TExpression ParseExpression(const std::string& text)
{
    const TSqlText source(text);
    TTokens tokens = source.Read();
    TExpression expression = ParseExpression(tokens);
    // Without this, text left over after a complete expression would be dropped silently.
    tokens.ExpectEnd();
    return expression;
}

TQuery ParseQuery(const std::string& text)
{
    const TSqlText source(text);
    TTokens tokens = source.Read();
    return ParseQuery(tokens);
}

// A null result is remembered too, so a name that was missing stays missing until Forget. The
// right side of the assignment runs first, so a Load that throws leaves no entry behind.
TTablePointer TCatalog::FindTable(const TObjectName& name)
{
    const auto known = m_tables.find(name);
    return known != m_tables.end() ? known->second : m_tables[name] = Load(name);
}

TTablePointer TCatalog::Load(const TObjectName& name)
{
    const std::string type = TypeOf(name);
    // Sequences, synonyms and program units have a type as well, but no rows to describe.
    if (!IsOneOf(type, {"TABLE", "VIEW"}))
        return nullptr;
    auto table = std::make_shared<TTable>();
    static_cast<TObjectName&>(*table) = name;
    // Columns without a COLUMN_ID are left out. The others are sorted by it, and constraints later
    // refer to them by their index in this list.
    for (const TFields& row :
         m_dictionary.Select("DBA_TAB_COLS", {{"OWNER", name.Owner}, {"TABLE_NAME", name.Name}}, "COLUMN_ID"))
        if (!row["COLUMN_ID"].IsNull())
            table->Columns.push_back(ReadColumn(m_dictionary, row));
    // A view is complete with its columns and its parsed query; it gets no storage and no
    // constraints here.
    if (type == "VIEW") {
        const auto view = m_dictionary.Find("DBA_VIEWS", {{"OWNER", name.Owner}, {"VIEW_NAME", name.Name}});
        table->Query = ParseQuery(view.value_or(TFields()).Text("TEXT"));
        return table;
    }
    const auto object =
        m_dictionary.Find("DBA_OBJECTS", {{"OWNER", name.Owner}, {"OBJECT_NAME", name.Name}, {"OBJECT_TYPE", type}});
    // TypeOf has just read this type from DBA_OBJECTS for the same owner and name, so the row is
    // there. An OBJECT_ID of 70012 gives the storage "t70012".
    table->Id = (*object)["OBJECT_ID"].Integer;
    table->Storage = "t" + std::to_string(table->Id);
    if (const auto objects = m_dictionary.Find("DBA_OBJECT_TABLES", {{"OWNER", name.Owner}, {"TABLE_NAME", name.Name}}))
        table->RowType = TObjectName{objects->Text("TABLE_TYPE_OWNER"), objects->Text("TABLE_TYPE")};
    // Comes after the columns are read, because constraint columns are turned into indexes into
    // them.
    LoadConstraints(*table);
    return table;
}

// Gathers the enabled constraints and the tables that refer to this one, then adds unique indexes
// that no constraint covers yet. Types other than C and R keep the default Kind, which the indexes
// share.
void TCatalog::LoadConstraints(TTable& table)
{
    for (const TFields& row : m_dictionary.Select(
             "DBA_CONSTRAINTS", {{"OWNER", table.Owner}, {"TABLE_NAME", table.Name}, {"STATUS", "ENABLED"}})) {
        TConstraint constraint{.Name = {table.Owner, row.Text("CONSTRAINT_NAME")}};
        constraint.Columns = table.ColumnIndexes(ConstraintColumns(m_dictionary, constraint.Name));
        const std::string type = row.Text("CONSTRAINT_TYPE");
        if (type == "C") {
            constraint.Kind = TConstraint::Form::Check;
            constraint.Condition = ParseExpression(row.Text("SEARCH_CONDITION"));
            // The column's Nullable flag already states this rule, so a second check would be
            // redundant. If the flag says otherwise, the constraint is kept as a check.
            if (constraint.Condition->Text == "IS NOT NULL" && constraint.Columns.size() == 1
                && !table.Columns[constraint.Columns[0]].Nullable)
                continue;
        } else if (type == "R") {
            const auto parent = m_dictionary.Find(
                "DBA_CONSTRAINTS", {{"OWNER", row["R_OWNER"]}, {"CONSTRAINT_NAME", row["R_CONSTRAINT_NAME"]}});
            constraint.Kind = TConstraint::Form::Foreign;
            constraint.ParentTable = {row.Text("R_OWNER"), parent.value_or(TFields()).Text("TABLE_NAME")};
            // Kept as names, since indexes would need the parent's definition; for a table that
            // refers to itself, that is the one still being loaded.
            constraint.ParentColumns =
                ConstraintColumns(m_dictionary, {row.Text("R_OWNER"), row.Text("R_CONSTRAINT_NAME")});
            constraint.DeleteRule = row.Text("DELETE_RULE");
        } else {
            // Any other constraint is a key that foreign keys may refer to. A child with two
            // enabled foreign keys to it is listed twice.
            for (const TFields& child : m_dictionary.Select(
                     "DBA_CONSTRAINTS",
                     {{"R_OWNER", table.Owner}, {"R_CONSTRAINT_NAME", constraint.Name.Name}, {"STATUS", "ENABLED"}}))
                table.Children.push_back({child.Text("OWNER"), child.Text("TABLE_NAME")});
        }
        table.Constraints.push_back(std::move(constraint));
    }
    // The empty FUNCIDX_STATUS is compared with IS, so it selects the rows where it is NULL and
    // leaves out function-based indexes.
    for (const TFields& row : m_dictionary.Select("DBA_INDEXES", {{"TABLE_OWNER", table.Owner},
                                                                  {"TABLE_NAME", table.Name},
                                                                  {"UNIQUENESS", "UNIQUE"},
                                                                  {"FUNCIDX_STATUS", {}}})) {
        TConstraint index{.Name = {row.Text("OWNER"), row.Text("INDEX_NAME")}};
        index.Columns = table.ColumnIndexes(IndexColumns(m_dictionary, index.Name));
        // The order of columns counts: a key on (A, B) covers an index on (A, B), but not one on
        // (B, A).
        const auto same = [&](const TConstraint& other) {
            return other.Kind == index.Kind && other.Columns == index.Columns;
        };
        if (std::none_of(table.Constraints.begin(), table.Constraints.end(), same))
            table.Constraints.push_back(std::move(index));
    }
}

TResolvedTable TCatalog::FindInDictionary(const std::string& name)
{
    // "V_$SESSION" is looked up as "V$SESSION".
    if (TTablePointer view = m_dictionary.FindView(name.starts_with("V_$") ? "V" + name.substr(2) : name))
        return {view};
    // ALL_TABLES and USER_TABLES both become DBA_TABLES, with a Sight that tells which rows may be
    // seen. This works only for views declared with all forms, and a view declared under the exact
    // name has been preferred above.
    if (name.starts_with("ALL_") || name.starts_with("USER_"))
        if (TTablePointer view = m_dictionary.FindView("DBA" + name.substr(name.find('_'))); view && view->HasAllForms)
            return {view, name.starts_with("ALL_") ? Sight::Accessible : Sight::Own};
    return {};
}

TResolvedTable TCatalog::Resolve(const TNames& path, const std::string& schema)
{
    if (path.size() > 2)
        return {};
    if (TTablePointer table = FindTable({path.size() > 1 ? path.front() : schema, path.back()}))
        return {table};
    // Reached only when the schema has no such table, so a user's own table hides a dictionary
    // view of the same name.
    if (path.size() == 1 || IsOneOf(path.front(), {"SYS", "PUBLIC"}))
        if (TResolvedTable view = FindInDictionary(path.back()); view.Table)
            return view;
    const TObjectName target = FollowSynonyms(path, schema);
    if (TTablePointer table = FindTable(target))
        return {table};
    // A synonym may lead to a dictionary view, which FindTable does not know; such views belong to
    // SYS.
    return target.Owner == "SYS" ? FindInDictionary(target.Name) : TResolvedTable{};
}

TObjectName TCatalog::FollowSynonyms(const TNames& path, const std::string& schema)
{
    TObjectName name{path.size() > 1 ? path.front() : schema, path.back()};
    // A public synonym counts only for a name without an owner, and only if the schema has no
    // object of that name.
    if (path.size() == 1 && TypeOf(name).empty() && !TypeOf({"PUBLIC", name.Name}).empty())
        name.Owner = "PUBLIC";
    for (int step = 0; step < LongestSynonymChain; ++step) {
        const auto synonym = m_dictionary.Find("DBA_SYNONYMS", {{"OWNER", name.Owner}, {"SYNONYM_NAME", name.Name}});
        if (!synonym)
            return name;
        if (!(*synonym)["DB_LINK"].IsNull())
            throw EServerError(Ora::NoSuchLink);
        name = {synonym->Text("TABLE_OWNER"), synonym->Text("TABLE_NAME")};
    }
    throw EServerError(Ora::SynonymLoop);
}

std::string TCatalog::TypeOf(const TObjectName& name)
{
    // Other objects, such as an index, may bear the same name; their rows are passed over.
    for (const TRow& row : m_store.Rows("SELECT OBJECT_TYPE FROM DBA_OBJECTS WHERE OWNER = ? AND OBJECT_NAME = ?",
                                        {name.Owner, name.Name}))
        if (IsOneOf(row.front().Text,
                    {"TABLE", "VIEW", "SEQUENCE", "SYNONYM", "PROCEDURE", "FUNCTION", "PACKAGE", "TYPE"}))
            return row.front().Text;
    return {};
}

// Later calls for other users leave the returned reference valid, but Forget does not.
const TRights& TCatalog::RightsOf(const std::string& user)
{
    const auto [entry, isNew] = m_rights.try_emplace(user);
    TRights& rights = entry->second;
    // Starts from the user and PUBLIC and adds each granted role. For a user already in the cache
    // the list is empty and the loop does not run.
    for (TNames open = isNew ? TNames{user, "PUBLIC"} : TNames{}; !open.empty();) {
        const std::string grantee = open.back();
        open.pop_back();
        // A role that is reached by two paths is read once, and roles granted in a circle come to
        // an end.
        if (!rights.Grantees.insert(grantee).second)
            continue;
        rights.All |= IsOneOf(grantee, {"SYS", "DBA"});
        for (const TFields& row : m_dictionary.Select("DBA_ROLE_PRIVS", {{"GRANTEE", grantee}}))
            open.push_back(row.Text("GRANTED_ROLE"));
        for (const TFields& row : m_dictionary.Select("DBA_SYS_PRIVS", {{"GRANTEE", grantee}}))
            rights.Privileges.insert(row.Text("PRIVILEGE"));
    }
    return rights;
}

void TCatalog::PrepareStorage(const TTable& table)
{
    if (table.Id == 0 || m_prepared.contains(table.Id))
        return;
    TNames present, wanted;
    // SQLite gives no rows for a table that does not exist, so an empty list means that it must be
    // created.
    for (const TRow& row : m_store.Rows("SELECT name FROM pragma_table_info(?)", {table.Storage}))
        present.push_back(row.front().Text);
    for (const TColumn& column : table.Columns)
        if (!Contains(present, column.Storage))
            wanted.push_back(column.Storage);
    // With columns c1 and c2 this makes "t70012 (k INTEGER PRIMARY KEY, tx, c1, c2)". An existing
    // table only gains the columns it lacks and keeps its rows.
    if (present.empty())
        m_store.Run("CREATE TABLE " + table.Storage + " (k INTEGER PRIMARY KEY, tx" + (wanted.empty() ? "" : ", ")
                    + Join(wanted, ", ") + ")");
    else
        for (const std::string& column : wanted)
            m_store.Run("ALTER TABLE " + table.Storage + " ADD " + column);

    // Comes after the columns exist. The index is named after its columns, as "t70012c1c2", so two
    // constraints on the same columns share one. It is not unique: SQLite itself refuses no
    // duplicates.
    for (const TConstraint& key : table.Constraints) {
        TNames columns;
        for (const std::size_t column : key.Columns)
            columns.push_back(table.Columns[column].Storage);
        if (key.Kind != TConstraint::Form::Check && !columns.empty())
            m_store.Run("CREATE INDEX IF NOT EXISTS " + table.Storage + Join(columns, "") + " ON " + table.Storage
                        + " (" + Join(columns, ", ") + ")");
    }
    // Noted only when everything has run, so a failed attempt is repeated at the next use.
    m_prepared.insert(table.Id);
}

// A table that was never used has no storage, and deleting from it would fail; hence the test.
void TCatalog::DropStorage(const TTable& table)
{
    // SQLite drops no table while any query is open, so the empty table stays; its number is never used again.
    if (!m_store.Value("SELECT 1 FROM pragma_table_info(?)", {table.Storage}).IsNull())
        m_store.Run("DELETE FROM " + table.Storage);
}

// Prepared tables are forgotten too, so that PrepareStorage compares the columns again and adds
// new ones. Definitions that someone still holds by pointer live on.
void TCatalog::Forget()
{
    m_tables.clear();
    m_rights.clear();
    m_prepared.clear();
}

} // namespace quillon::sandbox
