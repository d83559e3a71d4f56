// A materialized view is filled when it is made and never refreshed; a log stays empty.

#include "sandbox/engine/translator.h"
#include "sandbox/statements/tables.h"

namespace quillon::sandbox {
namespace {

// The type under which the view stands in DBA_OBJECTS. Its container table has a row of its own
// there, with the same name and the type TABLE.
const std::string ObjectType = "MATERIALIZED VIEW";

/// Words, and what they set in DBA_MVIEWS and in DBA_SNAPSHOTS.
struct TOption {
    std::string_view Words;
    TFields View;
    TFields Snapshot;
};

// Tried in order, and the first entry whose words match is consumed, so an entry must not stand
// before a longer one that starts with the same words. The two views use different columns for the
// same fact: FAST goes to REFRESH_METHOD in DBA_MVIEWS but to TYPE in DBA_SNAPSHOTS, where
// REFRESH_METHOD holds PRIMARY KEY or ROWID. Entries with empty fields are accepted without
// effect.
const TOption Options[] = {
    {"REFRESH", {}, {}},
    {"FAST", {{"REFRESH_METHOD", "FAST"}}, {{"TYPE", "FAST"}}},
    {"COMPLETE", {{"REFRESH_METHOD", "COMPLETE"}}, {{"TYPE", "COMPLETE"}}},
    {"FORCE", {{"REFRESH_METHOD", "FORCE"}}, {{"TYPE", "FORCE"}}},
    {"NEVER REFRESH",
     {{"REFRESH_METHOD", "NEVER"}, {"REFRESH_MODE", "NEVER"}},
     {{"TYPE", "NEVER"}, {"REFRESH_MODE", "NEVER"}}},
    {"ON COMMIT", {{"REFRESH_MODE", "COMMIT"}}, {{"REFRESH_MODE", "COMMIT"}}},
    {"ON DEMAND", {{"REFRESH_MODE", "DEMAND"}}, {{"REFRESH_MODE", "DEMAND"}}},
    {"WITH PRIMARY KEY", {}, {{"REFRESH_METHOD", "PRIMARY KEY"}}},
    {"WITH ROWID", {}, {{"REFRESH_METHOD", "ROWID"}}},
    {"BUILD IMMEDIATE", {{"BUILD_MODE", "IMMEDIATE"}}, {}},
    {"BUILD DEFERRED", {{"BUILD_MODE", "DEFERRED"}}, {}},
    {"ON PREBUILT TABLE", {{"BUILD_MODE", "PREBUILT"}}, {{"PREBUILT", "YES"}}},
    {"WITH REDUCED PRECISION", {}, {}},
    {"WITHOUT REDUCED PRECISION", {}, {}},
    {"FOR UPDATE", {{"UPDATABLE", "Y"}}, {{"UPDATABLE", "YES"}}},
    {"ENABLE QUERY REWRITE", {{"REWRITE_ENABLED", "Y"}}, {}},
    {"DISABLE QUERY REWRITE", {{"REWRITE_ENABLED", "N"}}, {}},
    {"USING NO INDEX", {{"USE_NO_INDEX", "Y"}}, {}},
    {"USING DEFAULT LOCAL ROLLBACK SEGMENT", {}, {}},
    {"USING DEFAULT MASTER ROLLBACK SEGMENT", {}, {}},
    {"USING ENFORCED CONSTRAINTS", {}, {}},
    {"USING TRUSTED CONSTRAINTS", {}, {}},
    {"ORGANIZATION HEAP", {}, {}},
    {"CONSIDER FRESH", {{"STALENESS", "UNKNOWN"}}, {}},
    {"COMPILE", {{"COMPILE_STATE", "VALID"}}, {}},
};

/// The changes that the clauses of a statement make to the three views.
struct TClauses {
    // Reads clauses in whatever order they come, up to AS or the end; a later clause overwrites
    // what an earlier one set. Apart from partitioning, the changes are only collected here and
    // reach the dictionary through Apply.
    void Read(TStatement& statement, const TObjectName& name)
    {
        TTokens& tokens = statement.Tokens;
        while (!tokens.AtEnd() && !tokens.At("AS")) {
            // The search itself consumes the words: Accept moves on only for the entry that
            // matches, and that ends the search.
            const auto* option = std::find_if(std::begin(Options), std::end(Options),
                                              [&](const TOption& known) { return tokens.Accept(known.Words); });
            if (option != std::end(Options)) {
                View = View.With(option->View);
                Snapshot = Snapshot.With(option->Snapshot);
            } else if (tokens.Accept("START WITH")) {
                // START WITH is evaluated now and stored as a date, while NEXT below is parsed
                // only to find its end and stored as text: NEXT SYSDATE + 1 keeps "SYSDATE + 1".
                const TTypedValue start = statement.Evaluate(ParseValue(tokens));
                Snapshot.Set("START_WITH", Convert(start.Value, start.Type, DataType::Date, statement.Session.Nls));
            } else if (tokens.Accept("NEXT")) {
                const std::size_t start = tokens.Position();
                ParseValue(tokens);
                Snapshot = Snapshot.With({{"NEXT", tokens.TextSince(start)}, {"REFRESH_MODE", "PERIODIC"}});
            } else if (tokens.Accept("USING MASTER ROLLBACK SEGMENT")) {
                View.Set("MASTER_ROLLBACK_SEG", tokens.Name());
                Snapshot.Set("MASTER_ROLLBACK_SEG", View["MASTER_ROLLBACK_SEG"]);
            } else if (tokens.Accept("USING INDEX")) {
                // Attributes of the index are read past and not kept.
                ReadPhysicalAttributes(tokens);
            } else if (tokens.Accept("PARTITION BY")) {
                ReadPartitioning(statement, name, "TABLE");
                Table.Set("PARTITIONED", "YES");
            } else if (!ReadPhysicalAttribute(tokens, Table)) {
                tokens.Fail(Ora::InvalidOption);
            }
        }
    }

    // These are updates, so the rows must be there already: Create inserts them before it calls
    // this.
    void Apply(TDictionary& dictionary, const TObjectName& name) const
    {
        dictionary.Update("DBA_MVIEWS", {{"OWNER", name.Owner}, {"MVIEW_NAME", name.Name}}, View);
        dictionary.Update("DBA_SNAPSHOTS", {{"OWNER", name.Owner}, {"NAME", name.Name}}, Snapshot);
        dictionary.Update("DBA_TABLES", TableKey(name), Table);
    }

    // One set of changes for each of DBA_MVIEWS, DBA_SNAPSHOTS and DBA_TABLES; a set stays empty
    // if no clause touches that view.
    TFields View, Snapshot, Table;
};

void Create(TStatement& statement)
{
    TTokens& tokens = statement.Tokens;
    TDictionary& dictionary = statement.Dictionary;
    const TObjectName name = statement.TargetName();
    const TNames columns = tokens.At("(") ? tokens.NameList() : TNames();
    TClauses clauses;
    clauses.Read(statement, name);
    tokens.Expect("AS");
    const std::size_t start = tokens.Position();
    // Translates the query before anything is created, which brings up its errors early and
    // collects in Mentioned the objects it uses.
    TTranslator translator(statement.Session, statement.Variables);
    translator.Query(ParseQuery(tokens));
    tokens.ExpectEnd();
    // The mode is empty without a BUILD clause, and the tests below then treat the view like BUILD
    // IMMEDIATE.
    const std::string query = tokens.TextSince(start), mode = clauses.View.Text("BUILD_MODE");
    if (mode != "PREBUILT") {
        CreateEmptyTable(statement, name);
        // The query has already been read to its end, so the tokens go back to its start for
        // FillFromQuery to read it again.
        tokens.Seek(start);
        FillFromQuery(statement, name, columns, mode != "DEFERRED");
    } else if (!FindObject(statement, name, "TABLE")) {
        throw EServerError(Ora::NoSuchTable);
    }

    // The name is already taken by the container table. This works because a materialized view is
    // not among the types that share one namespace in RequireFreeName, so it clashes only with
    // another materialized view.
    CreateObject(statement, name, ObjectType);
    const TFields key{{"OWNER", name.Owner}, {"MVIEW_NAME", name.Name}};
    // DBA_SNAPSHOTS has room for one master, so the first object mentioned stands for them all; a
    // query that mentions none leaves it empty. The dependencies below record every one.
    const TObjectName master = translator.Mentioned.empty() ? TObjectName() : *translator.Mentioned.begin();
    dictionary.Insert("DBA_MVIEWS",
                      key.With({{"CONTAINER_NAME", name.Name}, {"QUERY", query}, {"QUERY_LEN", query.size()}}));
    dictionary.Insert("DBA_MVIEW_COMMENTS", key);
    dictionary.Insert(
        "DBA_SNAPSHOTS",
        TableKey(name).With(
            {{"NAME", name.Name}, {"QUERY", query}, {"MASTER_OWNER", master.Owner}, {"MASTER", master.Name}}));
    clauses.Apply(dictionary, name);
    for (const TObjectName& used : translator.Mentioned)
        AddDependency(statement, name, ObjectType, used);
}

void Alter(TStatement& statement)
{
    const TObjectName name = ExistingTarget(statement);
    TClauses clauses;
    clauses.Read(statement, name);
    statement.Tokens.ExpectEnd();
    clauses.Apply(statement.Dictionary, name);
    // An ALTER sets the view back to VALID, also after InvalidateUsers marked it INVALID because
    // an object it uses was changed.
    TouchObject(statement, name, ObjectType, {{"STATUS", "VALID"}});
}

void Drop(TStatement& statement)
{
    const TObjectName name = ExistingTarget(statement);
    const TFields key{{"OWNER", name.Owner}, {"NAME", name.Name}};
    // Has to be decided before DropObject, which removes the rows kept for the view. A table that
    // existed before the view, marked PREBUILT, stays even without PRESERVE TABLE.
    const bool keepsTable = statement.Tokens.Accept("PRESERVE TABLE")
                            || statement.Dictionary.Has("DBA_SNAPSHOTS", key.With({{"PREBUILT", "YES"}}));
    statement.Tokens.ExpectEnd();
    DropObject(statement, name, ObjectType);
    if (!keepsTable)
        DropTable(statement, name, true);
}

TFields LogKey(const TObjectName& master)
{
    return {{"LOG_OWNER", master.Owner}, {"MASTER", master.Name}};
}

// Fields about the log go to the row of the master in DBA_MVIEW_LOGS, physical attributes to the
// log's own table in DBA_TABLES. Filter columns are inserted at once, one row for each.
void ReadLogClauses(TStatement& statement, const TObjectName& master, const TObjectName& table)
{
    TTokens& tokens = statement.Tokens;
    TFields log, physical;
    while (!tokens.AtEnd()) {
        if (const std::string what = tokens.AcceptAny({"ROWID", "PRIMARY KEY", "OBJECT ID", "SEQUENCE"});
            !what.empty()) {
            // The words become the column's name: PRIMARY KEY gives PRIMARY_KEY and OBJECT ID
            // gives OBJECT_ID. ROWID is the exception, with a column called ROWIDS.
            log.Set(what == "ROWID" ? "ROWIDS" : Join(Split(what, ' '), "_"), "YES");
        } else if (tokens.At("(")) {
            for (const std::string& column : tokens.NameList())
                statement.Dictionary.Insert("DBA_SNAPSHOT_LOG_FILTER_COLS",
                                            {{"OWNER", master.Owner}, {"NAME", master.Name}, {"COLUMN_NAME", column}});
            log.Set("FILTER_COLUMNS", "YES");
        } else if (const std::string values = tokens.AcceptAny({"INCLUDING NEW VALUES", "EXCLUDING NEW VALUES"});
                   !values.empty()) {
            log.Set("INCLUDE_NEW_VALUES", values.starts_with('I') ? "YES" : "NO");
        } else if (tokens.AcceptAny({"WITH", "ADD", ","}).empty() && !ReadPhysicalAttribute(tokens, physical)) {
            tokens.Fail(Ora::InvalidOption);
        }
    }
    // A new log records the primary key unless ROWID or OBJECT ID was asked for; SEQUENCE or a
    // column list alone does not change that.
    if (statement.Verb == "CREATE" && log["ROWIDS"].IsNull() && log["OBJECT_ID"].IsNull())
        log.Set("PRIMARY_KEY", "YES");
    statement.Dictionary.Update("DBA_MVIEW_LOGS", LogKey(master), log);
    statement.Dictionary.Update("DBA_TABLES", TableKey(table), physical);
}

void ChangeLog(TStatement& statement)
{
    constexpr int LogExists = 12000, NoLog = 12002;
    statement.Tokens.Accept("FORCE");
    statement.Tokens.Expect("ON");
    // ExistingTarget looks for an object of the type in Noun, and the statement names the master
    // table, not the log.
    statement.Noun = "TABLE";
    // The log lies in the master's schema: for ORDERS it is MLOG$_ORDERS.
    const TObjectName master = ExistingTarget(statement), table{master.Owner, "MLOG$_" + master.Name};
    const bool creates = statement.Verb == "CREATE";
    // One comparison covers both errors: CREATE fails if there is a log, ALTER and DROP fail if
    // there is none.
    if (statement.Dictionary.Has("DBA_MVIEW_LOGS", LogKey(master)) == creates)
        throw EServerError(creates ? LogExists : NoLog, (creates ? "a materialized view log already exists on table "
                                                                 : "there is no materialized view log on table ")
                                                            + Quoted(master.Name));
    if (statement.Verb == "DROP") {
        statement.Dictionary.Delete("DBA_MVIEW_LOGS", LogKey(master));
        DeleteRowsOf(statement, "DBA_SNAPSHOT_LOG_FILTER_COLS", master, "TABLE");
        return DropObject(statement, table, "TABLE");
    }
    if (creates) {
        CreateEmptyTable(statement, table);
        InsertColumn(statement, table, "SNAPTIME$$", DescribeType(DataType::Date), 1, 1);
        // The row must exist before ReadLogClauses, which only updates it. ALTER comes straight to
        // that call.
        statement.Dictionary.Insert("DBA_MVIEW_LOGS", LogKey(master).With({{"LOG_TABLE", table.Name}}));
    }
    ReadLogClauses(statement, master, table);
}

/// SNAPSHOT is the older word for the same.
std::function<void(TStatement&)> AsView(void (*handler)(TStatement&))
{
    // Without the new Noun, ExistingTarget would look for an object of type SNAPSHOT, while Create
    // stores the type MATERIALIZED VIEW. The log statements need no such wrapper because ChangeLog
    // sets Noun itself.
    return [handler](TStatement& statement) {
        statement.Noun = ObjectType;
        handler(statement);
    };
}

const TStatementHandler handlers[] = {
    {"CREATE MATERIALIZED VIEW", Create},
    {"ALTER MATERIALIZED VIEW", Alter},
    {"DROP MATERIALIZED VIEW", Drop},
    {"CREATE SNAPSHOT", AsView(Create)},
    {"ALTER SNAPSHOT", AsView(Alter)},
    {"DROP SNAPSHOT", AsView(Drop)},
    {"CREATE MATERIALIZED VIEW LOG", ChangeLog},
    {"ALTER MATERIALIZED VIEW LOG", ChangeLog},
    {"DROP MATERIALIZED VIEW LOG", ChangeLog},
    {"CREATE SNAPSHOT LOG", ChangeLog},
    {"ALTER SNAPSHOT LOG", ChangeLog},
    {"DROP SNAPSHOT LOG", ChangeLog},
};

} // namespace

} // namespace quillon::sandbox
