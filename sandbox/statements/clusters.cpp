// A cluster exists only in the dictionary: its tables keep their rows as any other does.

#include "sandbox/statements/tables.h"

namespace quillon::sandbox {
namespace {

TFields ClusterKey(const TObjectName& name)
{
    return {{"OWNER", name.Owner}, {"CLUSTER_NAME", name.Name}};
}

// CREATE and ALTER CLUSTER share this, so the DBA_CLUSTERS row must exist before the call.
// Attributes are gathered in fields and written by one update once the last token has been read.
void ReadClauses(TStatement& statement, const TObjectName& name)
{
    TTokens& tokens = statement.Tokens;
    TFields fields;
    while (!tokens.AtEnd()) {
        if (tokens.Accept("SIZE")) {
            fields.Set("KEY_SIZE", tokens.Integer());
        } else if (tokens.Accept("SINGLE TABLE")) {
            fields.Set("SINGLE_TABLE", "    Y");
        } else if (tokens.Accept("HASHKEYS")) {
            // A HASH IS that follows replaces the default function: HASHKEYS 100 HASH IS id ends
            // with HASHKEYS 100, CLUSTER_TYPE HASH and FUNCTION HASH EXPRESSION.
            fields = fields.With({{"HASHKEYS", tokens.Integer()}, {"CLUSTER_TYPE", "HASH"}, {"FUNCTION", "DEFAULT2"}});
        } else if (tokens.Accept("HASH IS")) {
            const std::size_t start = tokens.Position();
            // Parsed only to move past the expression, since the dictionary keeps its source text.
            ParseValue(tokens);
            statement.Dictionary.Insert("DBA_CLUSTER_HASH_EXPRESSIONS",
                                        ClusterKey(name).With({{"HASH_EXPRESSION", tokens.TextSince(start)}}));
            fields.Set("FUNCTION", "HASH EXPRESSION");
        } else if (!tokens.Accept("INDEX") && !ReadPhysicalAttribute(tokens, fields)) {
            // INDEX is accepted without storing anything, so only a word that is neither a known
            // clause nor a physical attribute gets here.
            tokens.Fail(Ora::InvalidOption);
        }
    }
    statement.Dictionary.Update("DBA_CLUSTERS", ClusterKey(name), fields);
    TouchObject(statement, name, "CLUSTER");
}

void Create(TStatement& statement)
{
    const TObjectName name = statement.TargetName();
    CreateObject(statement, name, "CLUSTER");
    statement.Dictionary.Insert("DBA_CLUSTERS",
                                ClusterKey(name).With({{"TABLESPACE_NAME", DefaultTablespace(statement, name.Owner)}}));
    TConstraintDefinitions none;
    statement.Tokens.Expect("(");
    // The first pass needs no comma, so at least one column is required. The position serves as
    // both COLUMN_ID and INTERNAL_COLUMN_ID, from 1 up.
    for (int position = 1; position == 1 || statement.Tokens.Accept(","); ++position)
        AddColumn(statement, name, position, position, none);
    statement.Tokens.Expect(")");
    ReadClauses(statement, name);
}

void Drop(TStatement& statement)
{
    constexpr int ClusterNotEmpty = 951;
    const TObjectName name = ExistingTarget(statement);
    const bool withTables = statement.Tokens.Accept("INCLUDING TABLES");
    const bool cascade = statement.Tokens.Accept("CASCADE CONSTRAINTS");
    // The statement is read to its end before the first table is dropped, so a stray word leaves
    // the cluster as it was.
    statement.Tokens.ExpectEnd();
    for (const TFields& table :
         statement.Dictionary.Select("DBA_TABLES", {{"CLUSTER_OWNER", name.Owner}, {"CLUSTER_NAME", name.Name}})) {
        if (!withTables)
            throw EServerError(ClusterNotEmpty, "cluster not empty");
        // A table can belong to another schema than its cluster, so its own OWNER is used here.
        DropTable(statement, {table.Text("OWNER"), table.Text("TABLE_NAME")}, cascade);
    }
    DropObject(statement, name, "CLUSTER");
}

/// Empties every table of the cluster, which the server does not allow while an enabled key of another table refers
/// to one of them. A cluster has no materialized view log.
void Truncate(TStatement& statement)
{
    const TObjectName name = ExistingTarget(statement);
    statement.Tokens.AcceptAny({"DROP STORAGE", "DROP ALL STORAGE", "REUSE STORAGE"});
    statement.Tokens.ExpectEnd();
    std::vector<TTablePointer> tables;
    for (const TFields& row :
         statement.Dictionary.Select("DBA_TABLES", {{"CLUSTER_OWNER", name.Owner}, {"CLUSTER_NAME", name.Name}})) {
        const TObjectName table{row.Text("OWNER"), row.Text("TABLE_NAME")};
        // ForeignKeysTo leaves out a table's references to itself, but a key from another table of
        // the same cluster still blocks the statement.
        for (const TFields& key : ForeignKeysTo(statement, table))
            if (key.Text("STATUS") == "ENABLED")
                throw EServerError(Ora::TruncateReferenced);
        tables.push_back(statement.Catalog.FindTable(table));
        RequireIdle(statement, *tables.back());
    }
    // A separate loop, so that no table is emptied unless all of them have passed the checks
    // above.
    for (const TTablePointer& table : tables)
        statement.Catalog.DropStorage(*table);
}

const TStatementHandler handlers[] = {
    {"CREATE CLUSTER", Create},
    {"TRUNCATE CLUSTER", Truncate},
    {"ALTER CLUSTER", [](TStatement& statement) { ReadClauses(statement, ExistingTarget(statement)); }},
    {"DROP CLUSTER", Drop},
};

} // namespace

} // namespace quillon::sandbox
