/*
 * Creates, alters and drops indexes by keeping their rows in the dictionary. ReadIndex parses the
 * text of a new index into keys and a set of DBA_INDEXES fields and hands both to CreateIndex,
 * which writes the object, the rows of the keys and the index row. CREATE and ALTER share
 * ReadIndexClause, which they call in a loop until it finds no further clause; most clauses only
 * collect fields, but partition clauses write to the dictionary as they are read. A unique index
 * is checked against the rows of its table after it has been created.
 */
#include "sandbox/engine/table_writer.h"
#include "sandbox/engine/translator.h"
#include "sandbox/statements/tables.h"

namespace quillon::sandbox {
namespace {

TFields IndexKey(const TObjectName& index)
{
    return {{"OWNER", index.Owner}, {"INDEX_NAME", index.Name}};
}

/// The text without parentheses around the whole of it, which a server does not keep.
std::string ExpressionSince(const TTokens& tokens, std::size_t start)
{
    // Works on a copy, so the caller's position does not move. The inner text is used only if the
    // first parenthesis closes where the expression ends: (A + B) becomes A + B, while (A) + (B)
    // is kept whole.
    TTokens inside = tokens;
    inside.Seek(start);
    const std::string text = inside.At("(") ? inside.Parenthesized() : "";
    return inside.Position() == tokens.Position() ? text : tokens.TextSince(start);
}

std::vector<TIndexKey> ReadKeys(TStatement& statement, const TTable& table)
{
    TTokens& tokens = statement.Tokens;
    std::vector<TIndexKey> keys;
    tokens.Expect("(");
    do {
        const std::size_t start = tokens.Position();
        const TExpression key = ParseValue(tokens);
        // The result is dropped; the key is evaluated against a row of default values, one for
        // each column, only so that an error in it comes up here.
        TTranslator::Evaluate(statement.Session, key, table, TRow(table.Columns.size()));
        const bool isColumn = key.Kind == TExpression::Form::Name;
        // A column keeps just the last part of its path, so T.A is stored as A. The braces
        // evaluate from left to right, so the text is taken before ASC or DESC is consumed and
        // does not include it.
        keys.push_back({isColumn ? key.Path.back() : ExpressionSince(tokens, start), isColumn,
                        tokens.AcceptAny({"ASC", "DESC"}) == "DESC"});
    } while (tokens.Accept(","));
    tokens.Expect(")");
    return keys;
}

/// Reads one clause into the fields of DBA_INDEXES; false if there is none.
bool ReadIndexClause(TStatement& statement, const TObjectName& name, const TObjectName& table, TFields& fields)
{
    TTokens& tokens = statement.Tokens;
    if (const std::string order = tokens.AcceptAny({"REVERSE", "NOREVERSE"}); !order.empty()) {
        fields.Set("INDEX_TYPE", order == "REVERSE" ? "NORMAL/REV" : "NORMAL");
    } else if (tokens.Accept("UNUSABLE")) {
        fields.Set("STATUS", "UNUSABLE");
    } else if (tokens.Accept("INDEXTYPE IS")) {
        const TObjectName type = statement.ObjectName();
        fields = fields.With({{"INDEX_TYPE", "DOMAIN"},
                              {"ITYP_OWNER", type.Owner},
                              {"ITYP_NAME", type.Name},
                              {"DOMIDX_STATUS", "VALID"},
                              {"DOMIDX_OPSTATUS", "VALID"}});
    } else if (tokens.Accept("PARAMETERS (")) {
        fields.Set("PARAMETERS", ReadString(tokens));
        tokens.Expect(")");
    } else if (const std::string kind = tokens.AcceptAny({"LOCAL", "GLOBAL PARTITION BY"}); !kind.empty()) {
        // The partition clause is handled before the update below, which adds the table and the
        // locality to the index's row in DBA_PART_INDEXES.
        kind == "LOCAL" ? ReadLocalPartitions(statement, name, table) : ReadPartitioning(statement, name, "INDEX");
        statement.Dictionary.Update("DBA_PART_INDEXES", IndexKey(name),
                                    {{"TABLE_NAME", table.Name}, {"LOCALITY", kind == "LOCAL" ? kind : "GLOBAL"}});
        // Status and tablespace belong to the partitions now, so the index itself shows N/A and a
        // null tablespace.
        fields = fields.With({{"PARTITIONED", "YES"}, {"STATUS", "N/A"}, {"TABLESPACE_NAME", {}}});
    } else {
        // GLOBAL alone changes no field but counts as a clause. GLOBAL PARTITION BY has been tried
        // above, so it does not end up here.
        return tokens.Accept("GLOBAL") || ReadPhysicalAttribute(tokens, fields);
    }
    return true;
}

void RequireDistinctKeys(TStatement& statement, const TObjectName& index, const TObjectName& table)
{
    // The table is loaded again because the index was created after the caller looked it up; the
    // new index is then found among the constraints by its own name. Each row is tested against
    // that key alone.
    TTableWriter writer(statement.Session, Reloaded(statement, table));
    for (const TConstraint& key : writer.Table->Constraints)
        if (key.Name == index)
            for (const std::int64_t row : AllRows(statement.Session, *writer.Table))
                if (!writer.Satisfies(key, row, *statement.Session.Transaction.Read(*writer.Table, row)))
                    throw EServerError(Ora::DuplicateKeysInIndex);
}

void Create(TStatement& statement)
{
    ReadIndex(statement, statement.Has("UNIQUE"), statement.Has("BITMAP"));
    statement.Tokens.ExpectEnd(Ora::InvalidOption);
}

void Alter(TStatement& statement)
{
    TTokens& tokens = statement.Tokens;
    const TObjectName name = ExistingTarget(statement);
    TouchObject(statement, name, "INDEX");
    if (tokens.Accept("RENAME TO"))
        return RenameObject(statement, name, "INDEX", tokens.Name());
    if (AlterPartitions(statement, name, "INDEX"))
        return tokens.ExpectEnd(Ora::InvalidOption);
    // Collects the changes of all clauses for one update at the end. REBUILD is read first, so a
    // later UNUSABLE overrides the VALID it sets.
    TFields fields;
    if (tokens.Accept("REBUILD"))
        fields.Set("STATUS", "VALID");
    if (const std::string state = tokens.AcceptAny({"ENABLE", "DISABLE"}); !state.empty())
        fields.Set("FUNCIDX_STATUS", state + "D");
    // The words listed here are accepted and leave no trace. The loop ends at the first token that
    // neither they nor ReadIndexClause take, and ExpectEnd then rejects it.
    while (
        !tokens.AcceptAny({"COALESCE", "SHRINK SPACE", "DEALLOCATE UNUSED", "MONITORING USAGE", "NOMONITORING USAGE"})
             .empty()
        || ReadIndexClause(statement, name, {}, fields)) {
    }
    tokens.ExpectEnd(Ora::InvalidOption);
    statement.Dictionary.Update("DBA_INDEXES", IndexKey(name), fields);
}

void Drop(TStatement& statement)
{
    const TObjectName name = ExistingTarget(statement);
    statement.Tokens.AcceptAny({"FORCE", "ONLINE"});
    statement.Tokens.ExpectEnd();
    // Only a direct DROP INDEX is refused. Dropping the table goes through DropObject, which
    // removes such an index without this test.
    if (statement.Dictionary.Has("DBA_CONSTRAINTS", {{"INDEX_OWNER", name.Owner}, {"INDEX_NAME", name.Name}}))
        throw EServerError(Ora::IndexEnforcesKey);
    DropObject(statement, name, "INDEX");
}

const TStatementHandler handlers[] = {{"CREATE INDEX", Create}, {"ALTER INDEX", Alter}, {"DROP INDEX", Drop}};

} // namespace

TObjectName ReadIndex(TStatement& statement, bool unique, bool bitmap)
{
    TTokens& tokens = statement.Tokens;
    const TObjectName name = statement.TargetName();
    tokens.Expect("ON");
    const bool onCluster = tokens.Accept("CLUSTER");
    const TObjectName table = statement.ObjectName();
    if (!FindObject(statement, table, onCluster ? "CLUSTER" : "TABLE"))
        tokens.Fail(Ora::NoSuchTable);
    TFields fields{{"UNIQUENESS", unique || onCluster ? "UNIQUE" : "NONUNIQUE"}};
    std::vector<TIndexKey> keys;
    if (onCluster) {
        fields = fields.With({{"INDEX_TYPE", "CLUSTER"}, {"TABLE_TYPE", "CLUSTER"}});
        // A cluster index has no key list in the statement; its keys are the cluster's columns in
        // the order of COLUMN_ID.
        for (const TFields& column : statement.Dictionary.Select("DBA_TAB_COLS", TableKey(table), "COLUMN_ID"))
            keys.push_back({column.Text("COLUMN_NAME")});
    } else {
        // Skips an alias of the table.
        if (tokens.AtName())
            tokens.Take();
        keys = ReadKeys(statement, *statement.Catalog.FindTable(table));
        fields.Set("INDEX_TYPE", bitmap ? "BITMAP" : "NORMAL");
    }
    while (ReadIndexClause(statement, name, table, fields)) {
    }
    // Comes before RequireDistinctKeys, which needs the index to be in the dictionary.
    CreateIndex(statement, name, table, keys, fields);
    if (unique)
        RequireDistinctKeys(statement, name, table);
    return name;
}

void CreateIndex(TStatement& statement, const TObjectName& name, const TObjectName& table,
                 const std::vector<TIndexKey>& keys, const TFields& fields)
{
    TDictionary& dictionary = statement.Dictionary;
    CreateObject(statement, name, "INDEX", {{"GENERATED", fields.Text("GENERATED") == "Y" ? "Y" : "N"}});
    // The default tablespace goes in first so that one named in the statement, or the null of a
    // partitioned index, replaces it.
    TFields row = TFields{{"TABLESPACE_NAME", DefaultTablespace(statement, name.Owner)}}.With(
        dictionary.KnownTo("DBA_INDEXES", fields));
    int position = 0;
    for (const TIndexKey& key : keys) {
        const TFields place = OnTable(table).With(
            {{"INDEX_OWNER", name.Owner}, {"INDEX_NAME", name.Name}, {"COLUMN_POSITION", ++position}});
        // An expression matches no column, which leaves the lengths below null. A descending
        // column still finds its own.
        const TFields column =
            dictionary.Find("DBA_TAB_COLS", TableKey(table).With({{"COLUMN_NAME", key.Text}})).value_or(TFields());
        // A descending key counts as an expression, which the server keeps in a hidden column.
        const bool plain = key.IsColumn && !key.Descending;
        // The number comes from the dictionary's counter and is padded to five digits: 42 gives
        // SYS_NC00042$.
        dictionary.Insert(
            "DBA_IND_COLUMNS",
            place.With({{"COLUMN_NAME", plain ? key.Text : "SYS_NC" + ZeroPadded(dictionary.NextNumber(), 5) + "$"},
                        {"COLUMN_LENGTH", column["DATA_LENGTH"]},
                        {"CHAR_LENGTH", column["CHAR_LENGTH"]},
                        {"DESCEND", key.Descending ? "DESC" : "ASC"}}));
        if (plain)
            continue;
        dictionary.Insert("DBA_IND_EXPRESSIONS",
                          place.With({{"COLUMN_EXPRESSION", key.IsColumn ? Quoted(key.Text) : key.Text}}));
        // Built from fields and not from row, so a second expression key does not repeat the
        // prefix: two of them still give FUNCTION-BASED NORMAL.
        row = row.With({{"INDEX_TYPE", "FUNCTION-BASED " + fields.Text("INDEX_TYPE")}, {"FUNCIDX_STATUS", "ENABLED"}});
    }
    dictionary.Insert("DBA_INDEXES", row.With(IndexKey(name)).With(OnTable(table)));
}

} // namespace quillon::sandbox
