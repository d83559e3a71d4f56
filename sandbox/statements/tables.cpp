/*
 * Creates, alters, truncates and drops tables by editing their rows in the dictionary, the state
 * that these statements share. CREATE TABLE enters an empty table first, then adds columns, reads
 * the clauses after them and puts the constraints on last. Clauses gather their settings in a set
 * of fields that is written to DBA_TABLES in one update. As the catalog keeps tables it has read,
 * code that has just added columns goes through Reloaded to see them. Altering, truncating or
 * dropping a table first requires that no other session's transaction has touched it.
 */
#include "sandbox/statements/tables.h"

#include "sandbox/engine/table_writer.h"
#include "sandbox/engine/translator.h"

namespace quillon::sandbox {

// Fails at once instead of waiting for the other transaction. Changes made by the session's own
// transaction do not count.
void RequireIdle(TStatement& statement, const TTable& table)
{
    for (const TSession* other : statement.Session.Database.Sessions)
        if (other != &statement.Session && other->Transaction.HasTouched(table))
            throw EServerError(Ora::ResourceBusy);
}

namespace {

/// The columns of DBA_TABLES that a table without a segment of its own leaves empty.
const TFields NoSegment{{"TABLESPACE_NAME", {}}, {"INITIAL_EXTENT", {}}, {"NEXT_EXTENT", {}},
                        {"MIN_EXTENTS", {}},     {"MAX_EXTENTS", {}},    {"BUFFER_POOL", {}}};

/// What follows "LOCATION (".
void ReadLocations(TStatement& statement, const TObjectName& name, const TValue& defaultDirectory)
{
    TTokens& tokens = statement.Tokens;
    // The old locations go first, so ALTER TABLE ... LOCATION replaces the list and does not add
    // to it.
    statement.Dictionary.Delete("DBA_EXTERNAL_LOCATIONS", TableKey(name));
    do {
        // The default applies anew to each file: in d1:'a.txt', 'b.txt' the second file is in the
        // default directory, not in d1.
        TValue directory = defaultDirectory;
        if (tokens.AtName()) {
            directory = tokens.Name();
            tokens.Expect(":");
        }
        statement.Dictionary.Insert("DBA_EXTERNAL_LOCATIONS", TableKey(name).With({{"LOCATION", ReadString(tokens)},
                                                                                   {"DIRECTORY_NAME", directory}}));
    } while (tokens.Accept(","));
    tokens.Expect(")");
}

/// As AlterConstraint, for the settings of an external table.
bool AlterExternal(TStatement& statement, const TObjectName& name)
{
    TTokens& tokens = statement.Tokens;
    // For a table that is not external there is no row, and the tests below then consume no word,
    // which leaves the clause to the other readers in AlterTable.
    const auto row = statement.Dictionary.Find("DBA_EXTERNAL_TABLES", TableKey(name));
    const auto set = [&](const char* column, const std::string& value) {
        statement.Dictionary.Update("DBA_EXTERNAL_TABLES", TableKey(name), {{column, value}});
    };
    if (row && tokens.Accept("DEFAULT DIRECTORY"))
        set("DEFAULT_DIRECTORY_NAME", tokens.Name());
    else if (row && tokens.Accept("ACCESS PARAMETERS"))
        set("ACCESS_PARAMETERS", tokens.Parenthesized());
    else if (row && tokens.Accept("REJECT LIMIT"))
        set("REJECT_LIMIT", tokens.Take().Text);
    else if (row && tokens.Accept("LOCATION ("))
        ReadLocations(statement, name, (*row)["DEFAULT_DIRECTORY_NAME"]);
    else
        return false;
    return true;
}

/// What follows ORGANIZATION EXTERNAL.
void ReadExternal(TStatement& statement, const TObjectName& name)
{
    // The clauses have a fixed order. The default directory is mandatory and has to be known
    // before the locations, which fall back on it.
    TTokens& tokens = statement.Tokens;
    TFields row = TableKey(name);
    tokens.Expect("(");
    if (tokens.Accept("TYPE"))
        row.Set("TYPE_NAME", tokens.Name());
    tokens.Expect("DEFAULT DIRECTORY");
    row.Set("DEFAULT_DIRECTORY_NAME", tokens.Name());
    if (tokens.Accept("ACCESS PARAMETERS"))
        row.Set("ACCESS_PARAMETERS", tokens.Parenthesized());
    tokens.Expect("LOCATION (");
    ReadLocations(statement, name, row["DEFAULT_DIRECTORY_NAME"]);
    tokens.Expect(")");
    statement.Dictionary.Insert("DBA_EXTERNAL_TABLES", row);
}

// Joins the table to a cluster by pairing columns by position: with cluster keys K1, K2 and the
// clause CLUSTER c (a, b), column a maps to K1 and b to K2.
void JoinCluster(TStatement& statement, const TObjectName& name, TFields& fields)
{
    const TObjectName cluster = statement.ObjectName();
    const TNames columns = statement.Tokens.NameList();
    const std::vector<TFields> keys = statement.Dictionary.Select("DBA_TAB_COLS", TableKey(cluster), "COLUMN_ID");
    // A list of the wrong length is reported in the same way as a cluster that does not exist.
    if (!FindObject(statement, cluster, "CLUSTER") || keys.size() != columns.size())
        throw EServerError(Ora::NoSuchObject, {cluster.Name});
    for (std::size_t index = 0; index < keys.size(); ++index)
        statement.Dictionary.Insert("DBA_CLU_COLUMNS",
                                    TableKey(name).With({{"CLUSTER_NAME", cluster.Name},
                                                         {"CLU_COLUMN_NAME", keys[index]["COLUMN_NAME"]},
                                                         {"TAB_COLUMN_NAME", columns[index]}}));
    fields = fields.With({{"CLUSTER_OWNER", cluster.Owner}, {"CLUSTER_NAME", cluster.Name}});
}

// The overflow is a table of its own, named after the object number of the main one: number 120
// gives SYS_IOT_OVER_120. DropTable builds the same name to find it, so the two must change
// together.
void CreateOverflow(TStatement& statement, const TObjectName& name)
{
    const TObjectName overflow{name.Owner, "SYS_IOT_OVER_" + FindObject(statement, name, "TABLE")->Text("OBJECT_ID")};
    CreateEmptyTable(statement, overflow);
    statement.Dictionary.Update(
        "DBA_TABLES", TableKey(overflow),
        ReadPhysicalAttributes(statement.Tokens).With({{"IOT_TYPE", "IOT_OVERFLOW"}, {"IOT_NAME", name.Name}}));
}

/// Reads one clause of those after the columns into the fields of DBA_TABLES; false if there is none.
bool ReadTableClause(TStatement& statement, const TObjectName& name, TFields& fields)
{
    TTokens& tokens = statement.Tokens;
    if (tokens.Accept("ORGANIZATION INDEX")) {
        fields.Set("IOT_TYPE", "IOT");
    } else if (tokens.Accept("INCLUDING")) {
        // The columns were inserted moments ago, so the table has to be reloaded to find them. The
        // index counts from 0 and the dictionary from 1: the third column is stored as 3.
        fields.Set("INCLUDE_COLUMN", Reloaded(statement, name)->ColumnIndex(tokens.Name()) + 1);
    } else if (tokens.Accept("OVERFLOW")) {
        CreateOverflow(statement, name);
    } else if (tokens.Accept("ORGANIZATION EXTERNAL")) {
        // The external table gets its own row; the fields then lose the storage settings,
        // including those read from earlier clauses.
        ReadExternal(statement, name);
        fields = fields.With(NoSegment).With({{"EXTERNAL", "YES"}});
    } else if (tokens.Accept("REJECT LIMIT")) {
        statement.Dictionary.Update("DBA_EXTERNAL_TABLES", TableKey(name), {{"REJECT_LIMIT", tokens.Take().Text}});
    } else if (tokens.Accept("CLUSTER")) {
        JoinCluster(statement, name, fields);
    } else if (tokens.Accept("PARTITION BY")) {
        ReadPartitioning(statement, name, "TABLE");
        fields = fields.With(NoSegment).With({{"PARTITIONED", "YES"}});
    } else if (tokens.Accept("LOB") && !tokens.Parenthesized().empty()) {
        // The storage of a LOB is read past and leaves no trace in the fields.
        tokens.Expect("STORE AS");
        tokens.TextUntil({"("});
        tokens.Skip();
    } else {
        return tokens.Accept("ORGANIZATION HEAP") || ReadPhysicalAttribute(tokens, fields);
    }
    return true;
}

/// The rows of an index-organized table are in the index of its primary key, which takes over the attributes.
void MoveIntoIndex(TFields& fields, TConstraintDefinitions& constraints)
{
    // The primary key's index must receive the attributes before they are cleared from the table
    // below. This works only while the constraints are still waiting to be added, for afterwards
    // the index would already exist.
    for (TConstraintDefinition& key : constraints)
        if (key.Type == "P")
            key.Index = key.Index.With(fields).With({{"INDEX_TYPE", "IOT - TOP"}});
    fields = fields.With(NoSegment);
}

/// After "CREATE TABLE name OF": a row is an object of the type, whose attributes are the columns. The table's row
/// of DBA_OBJECT_TABLES names the type.
void CreateObjectTable(TStatement& statement, const TObjectName& name)
{
    TTokens& tokens = statement.Tokens;
    const std::size_t offset = tokens.Peek().Offset;
    if (!tokens.AtName())
        throw EServerError(Ora::InvalidDatatype, {}, offset);
    const TObjectName type = statement.Catalog.FollowSynonyms(tokens.Path(), statement.Session.Schema);
    const TFields key{{"OWNER", type.Owner}, {"TYPE_NAME", type.Name}};
    // Asking for the type code OBJECT turns away collection types as well as unknown names.
    if (!statement.Dictionary.Has("DBA_TYPES", key.With({{"TYPECODE", "OBJECT"}})))
        throw EServerError(Ora::InvalidDatatype, {}, offset);
    if (tokens.At("("))
        Unimplemented("constraints of object tables", tokens.Peek().Offset);
    int position = 0;
    // Attributes are taken in their declared order, which becomes the order of the columns.
    for (const TFields& attribute : statement.Dictionary.Select("DBA_TYPE_ATTRS", key, "ATTR_NO")) {
        // The attribute's row names its columns differently from a table column's, so it is first
        // put into that form. The one length serves as both bytes and characters, and CHAR_USED
        // tells which is meant.
        const TType column = TypeOfColumn({{"DATA_TYPE", attribute["ATTR_TYPE_NAME"]},
                                           {"DATA_TYPE_OWNER", attribute["ATTR_TYPE_OWNER"]},
                                           {"DATA_PRECISION", attribute["PRECISION"]},
                                           {"DATA_SCALE", attribute["SCALE"]},
                                           {"DATA_LENGTH", attribute["LENGTH"]},
                                           {"CHAR_LENGTH", attribute["LENGTH"]},
                                           {"CHAR_USED", attribute["CHAR_USED"]}});
        ++position;
        InsertColumn(statement, name, attribute.Text("ATTR_NAME"), DescribeType(column), position, position);
    }
    TFields fields;
    while (!tokens.AtEnd() && ReadPhysicalAttribute(tokens, fields)) {
    }
    tokens.ExpectEnd(Ora::InvalidOption);
    statement.Dictionary.Update("DBA_TABLES", TableKey(name), fields);
    statement.Dictionary.Insert("DBA_OBJECT_TABLES",
                                TableKey(name).With({{"TABLESPACE_NAME", DefaultTablespace(statement, name.Owner)},
                                                     {"OBJECT_ID_TYPE", "SYSTEM GENERATED"},
                                                     {"TABLE_TYPE_OWNER", type.Owner},
                                                     {"TABLE_TYPE", type.Name}}));
}

void CreateTable(TStatement& statement)
{
    TTokens& tokens = statement.Tokens;
    const TObjectName name = statement.TargetName();
    // The table has to exist before its columns and clauses are read, because they are stored
    // under its name as they are read.
    CreateEmptyTable(statement, name);
    if (tokens.Accept("OF"))
        return CreateObjectTable(statement, name);
    TConstraintDefinitions constraints;
    // Looks two tokens ahead to tell a bare list of names from definitions: in (a, b) the token
    // after the first name is a comma, in (a NUMBER) it is a type. A bare list names the columns
    // of the query that follows.
    const TNames names = tokens.At("(") && (tokens.At(",", 2) || tokens.At(")", 2)) ? tokens.NameList() : TNames();
    int count = 0;
    if (names.empty() && tokens.Accept("(")) {
        do {
            // Constraints written within a column land in the same list as those written apart,
            // and just columns advance the count.
            if (AtTableConstraint(tokens))
                constraints.push_back(*ReadConstraint(statement));
            else
                ++count, AddColumn(statement, name, count, count, constraints);
        } while (tokens.Accept(","));
        tokens.Expect(")");
    }

    TFields fields;
    if (statement.Has("GLOBAL TEMPORARY"))
        fields = NoSegment.With(
            {{"TEMPORARY", "Y"}, {"DURATION", "SYS$TRANSACTION"}, {"BUFFER_POOL", "DEFAULT"}, {"LOGGING", "NO"}});
    while (!tokens.AtEnd() && ReadTableClause(statement, name, fields)) {
    }
    // An index-organized table is recognised only after the clauses are read, since attributes may
    // follow ORGANIZATION INDEX.
    if (!fields["IOT_TYPE"].IsNull())
        MoveIntoIndex(fields, constraints);
    statement.Dictionary.Update("DBA_TABLES", TableKey(name), fields);
    // Without column definitions the columns must come from a query, so AS is mandatory here. With
    // definitions, a query after them is refused by the check for the end.
    if (count == 0) {
        tokens.Expect("AS");
        FillFromQuery(statement, name, names);
    }
    tokens.ExpectEnd(Ora::InvalidOption);
    // Constraints come last: their columns now exist, and an index-organized primary key has its
    // attributes.
    AddConstraints(statement, name, std::move(constraints), false);
}

/// The clauses that only give room back or take it.
bool SkipMaintenance(TTokens& tokens)
{
    // These clauses swallow the rest of the statement. MOVE takes just its own word, so that a
    // following attribute such as TABLESPACE is still read by the loop in AlterTable.
    if (tokens.AcceptAny({"SHRINK SPACE", "DEALLOCATE UNUSED", "ALLOCATE EXTENT", "COALESCE"}).empty())
        return tokens.Accept("MOVE");
    tokens.Rest();
    return true;
}

void AlterTable(TStatement& statement)
{
    TTokens& tokens = statement.Tokens;
    const TObjectName name = ExistingTarget(statement);
    RequireIdle(statement, *statement.Catalog.FindTable(name));
    TouchObject(statement, name, "TABLE");
    // A rename ends the statement, since the clauses below would still use the old name.
    if (tokens.Accept("RENAME TO")) {
        RenameObject(statement, name, "TABLE", tokens.Name());
        return tokens.ExpectEnd();
    }
    TFields fields;
    do {
        // In a do loop, continue goes to the test at the bottom, so the loop also ends properly
        // after a clause handled here.
        if (AlterPartitions(statement, name, "TABLE") || AlterExternal(statement, name))
            continue;
        // The first letter tells the two apart: ENABLE sets the status to ENABLED, DISABLE to
        // DISABLED.
        if (const std::string all = tokens.AcceptAny({"ENABLE ALL TRIGGERS", "DISABLE ALL TRIGGERS"}); !all.empty())
            statement.Dictionary.Update("DBA_TRIGGERS", OnTable(name),
                                        {{"STATUS", all.starts_with('E') ? "ENABLED" : "DISABLED"}});
        else if (!ReadPhysicalAttribute(tokens, fields) && !SkipMaintenance(tokens) && !AlterConstraint(statement, name)
                 && !AlterColumns(statement, name))
            tokens.Fail(Ora::InvalidAlterOption);
    } while (!tokens.AtEnd());
    // Attributes from several clauses have been merged, with later ones winning, and are written
    // once. An error in an earlier clause keeps them from being written.
    statement.Dictionary.Update("DBA_TABLES", TableKey(name), fields);
}

void Drop(TStatement& statement)
{
    const TObjectName name = ExistingTarget(statement);
    const bool cascade = statement.Tokens.Accept("CASCADE CONSTRAINTS");
    statement.Tokens.Accept("PURGE");
    // Checked before the drop, so a misspelt option leaves the table in place.
    statement.Tokens.ExpectEnd();
    DropTable(statement, name, cascade);
}

void Truncate(TStatement& statement)
{
    const TTablePointer table = statement.Catalog.FindTable(ExistingTarget(statement));
    // The options are accepted in whatever order and number, and make no difference to the result.
    while (!statement.Tokens
                .AcceptAny({"PRESERVE MATERIALIZED VIEW LOG", "PURGE MATERIALIZED VIEW LOG", "DROP STORAGE",
                            "DROP ALL STORAGE", "REUSE STORAGE"})
                .empty()) {
    }
    statement.Tokens.ExpectEnd();
    RequireIdle(statement, *table);
    // One enabled foreign key that points here is enough to refuse, whether or not its table has
    // rows; disabled keys do not count.
    for (const TFields& key : ForeignKeysTo(statement, *table))
        if (key.Text("STATUS") == "ENABLED")
            throw EServerError(Ora::TruncateReferenced);
    statement.Catalog.DropStorage(*table);
}

const TStatementHandler handlers[] = {
    {"CREATE TABLE", CreateTable}, {"ALTER TABLE", AlterTable}, {"DROP TABLE", Drop}, {"TRUNCATE TABLE", Truncate}};

} // namespace

// Makes the catalog forget what it has read, so that the table comes back as the dictionary now
// describes it. Pointers obtained earlier still show the old columns.
TTablePointer Reloaded(TStatement& statement, const TObjectName& table)
{
    statement.Catalog.Forget();
    return statement.Catalog.FindTable(table);
}

// Enters the object, its table row and its comment row, with no columns yet. Callers add those and
// then reload the table.
void CreateEmptyTable(TStatement& statement, const TObjectName& name)
{
    CreateObject(statement, name, "TABLE");
    statement.Dictionary.Insert("DBA_TABLES",
                                TableKey(name).With({{"TABLESPACE_NAME", DefaultTablespace(statement, name.Owner)}}));
    statement.Dictionary.Insert("DBA_TAB_COMMENTS", TableKey(name).With({{"TABLE_TYPE", "TABLE"}}));
}

void FillFromQuery(TStatement& statement, const TObjectName& name, const TNames& columns, bool withRows)
{
    TTranslator translator(statement.Session, statement.Variables);
    // The query is translated before the new columns are inserted, as they are derived from its
    // fields.
    const TRelation relation = translator.Query(ParseQuery(statement.Tokens));
    InsertColumnsOf(statement, name, relation, columns);
    TTableWriter writer(statement.Session, Reloaded(statement, name));
    TConstraintDefinitions constraints;
    // The new table takes over NOT NULL from the query's columns, and it does so as check
    // constraints like those of a written definition.
    for (const TColumn& column : writer.Table->Columns)
        if (!column.Nullable)
            constraints.push_back({.Type = "C", .Columns = {column.Name}, .Condition = NotNullCondition(column.Name)});
    AddConstraints(statement, name, constraints, false);
    // Without rows the table still gets its columns and constraints, and the row count of the
    // result stays untouched.
    if (withRows)
        statement.Result.RowCount =
            writer.InsertAll(relation, std::move(translator.Parameters), writer.Table->AllColumns());
}

void DropTable(TStatement& statement, const TObjectName& name, bool cascadeConstraints)
{
    // Fetched at the start because the object number and the storage are needed further down,
    // after dependent objects have gone.
    const TTablePointer table = statement.Catalog.FindTable(name);
    RequireIdle(statement, *table);
    // Without CASCADE CONSTRAINTS the first foreign key found stops the drop before anything has
    // been removed.
    for (const TFields& key : ForeignKeysTo(statement, name)) {
        if (!cascadeConstraints)
            throw EServerError(Ora::TableReferenced);
        DropConstraint(statement, key, false);
    }
    // The dependents go before the table: the sequences of identity columns and the logs of
    // materialized views are found through rows that bear its name.
    for (const TFields& identity : statement.Dictionary.Select("DBA_TAB_IDENTITY_COLS", TableKey(name)))
        DropObject(statement, {name.Owner, identity.Text("SEQUENCE_NAME")}, "SEQUENCE");
    for (const TFields& log :
         statement.Dictionary.Select("DBA_MVIEW_LOGS", {{"LOG_OWNER", name.Owner}, {"MASTER", name.Name}}))
        DropObject(statement, {name.Owner, log.Text("LOG_TABLE")}, "TABLE");
    // The call is made for ordinary tables too, which have no such overflow.
    DropObject(statement, {name.Owner, "SYS_IOT_OVER_" + std::to_string(table->Id)}, "TABLE");
    statement.Catalog.DropStorage(*table);
    DropObject(statement, name, "TABLE");
}

} // namespace quillon::sandbox
