/*
 * Reads materialized view logs from the dictionary and writes their DDL. Two queries give the
 * details: one row with the log and its table's storage, then the filter columns, one row each.
 * The script class turns these properties into one CREATE statement, or into a series of ALTER
 * statements with a clause apiece. As a log can only gain contents, an ALTER compares with the
 * original values and writes additions alone.
 */
#include "metadata/materialized_views/materialized_view_log.h"

#include "metadata/kind.h"
#include "metadata/materialized_views/materialized_view.h"

namespace quillon {
namespace {

// Runs with the static initialization of the program and makes the collection known without an
// explicit call.
const TKindRegistration Registration = RegisterKind<TOraMaterializedViewLogs>();

// Gives the name of the dictionary view with its prefix already filled in, for use as an argument
// to the queries below.
QString LogsView(const TOraDictionaryAccess& access)
{
    return access.DictionarySQL(access.ServerVersion() >= Oracle9i ? "SYS.%s_MVIEW_LOGS" : "SYS.%s_SNAPSHOT_LOGS");
}

class TOraMaterializedViewLogScript : public TOraScript<TOraMaterializedViewLog> {
public:
    using TOraScript::TOraScript;

protected:
    void GenerateCreate() override
    {
        // The clauses follow the order of Oracle's grammar: storage and table options, then WITH,
        // then NEW VALUES.
        Line("CREATE MATERIALIZED VIEW LOG ON %s", GetScriptQualifiedName());
        const Indent indent(*this);
        WriteOptions();
        LineIfSet("WITH %s", WithList());
        WriteNewValues();
    }

    void GenerateAlter() override
    {
        const TOraMaterializedViewLogProperties& log = Properties();
        // The server takes one clause in each statement, and an unchanged option is not sent again.
        const QString head = "ALTER MATERIALIZED VIEW LOG ON " + GetQualifiedName();
        // Puts the common head before one clause, so each call makes a statement of its own.
        const auto writeAlone = [&](const std::function<void()>& clause) {
            WriteStatement(head, [&] {
                const Indent indent(*this);
                clause();
            });
        };
        if (ShowStorageParameters())
            writeAlone([&] { log.PhysicalAttributes.WriteClause(*this); });
        if (log.Logging.IsChanged())
            writeAlone([&] { Line(log.Logging ? "LOGGING" : "NOLOGGING"); });
        if (log.Cache.IsChanged())
            writeAlone([&] { Line(log.Cache ? "CACHE" : "NOCACHE"); });
        writeAlone([&] { log.ParallelParameters.WriteClause(*this); });
        if (log.NewValues.IsChanged())
            writeAlone([&] { WriteNewValues(); });
        // A flag must be both set and changed. ROWID turned from false to true is added; turned
        // from true to false it writes nothing.
        WriteAddition(log.ObjectID && log.ObjectID.IsChanged(), "OBJECT ID");
        WriteAddition(log.RowID && log.RowID.IsChanged(), "ROWID");
        WriteAddition(log.PrimaryKey && log.PrimaryKey.IsChanged(), "PRIMARY KEY");
        QStringList added = log.FilterColumns;
        // Leaves the columns that the log did not have when it was read. With A and B before and B
        // and C now, C alone is added, and the loss of A gives no statement.
        added.removeIf([&](const QString& column) { return log.FilterColumns.Original().contains(column); });
        WriteAddition(!added.isEmpty(), Format("(%s)", QuoteNameList(added)));
        // Comes after the columns, as it does in the WITH clause of a CREATE.
        WriteAddition(log.Sequence && log.Sequence.IsChanged(), "SEQUENCE");
    }

    void GenerateDrop() override { Line("DROP MATERIALIZED VIEW LOG ON %s", GetQualifiedName()); }

private:
    void WriteOptions()
    {
        const TOraMaterializedViewLogProperties& log = Properties();
        if (ShowStorageParameters()) {
            log.PhysicalAttributes.WriteClause(*this);
            // The tablespace is chosen when the log is created; an ALTER does not move it.
            if (IsWritingCreate())
                LineIfSet("TABLESPACE %s", QuoteQualifiedName(log.Tablespace));
        }
        // Both options are written out in a CREATE even when they match the default, so the script
        // does not depend on the tablespace's settings.
        Line(log.Logging ? "LOGGING" : "NOLOGGING");
        Line(log.Cache ? "CACHE" : "NOCACHE");
        log.ParallelParameters.WriteClause(*this);
    }

    QString WithList() const
    {
        const TOraMaterializedViewLogProperties& log = Properties();
        // OBJECT ID and SEQUENCE are left out for older servers, even if the properties are set.
        const bool since9i = ServerVersion() >= Oracle9i;
        QString list;
        // The order of the pairs is the order of the words. ROWID, primary key and sequence
        // together with columns A and B give ROWID, PRIMARY KEY, SEQUENCE and then the bracketed
        // column list.
        for (const auto& [wanted, word] : {std::pair(since9i && log.ObjectID, "OBJECT ID"),
                                           std::pair(*log.RowID, "ROWID"), std::pair(*log.PrimaryKey, "PRIMARY KEY")}) {
            if (wanted)
                AppendWideWithSeparator(list, word, ", ");
        }
        if (since9i && log.Sequence)
            AppendWideWithSeparator(list, "SEQUENCE", ", ");
        // The column list closes the clause: no comma follows it.
        if (!log.FilterColumns->isEmpty())
            AppendWideWithSeparator(list, Format("(%s)", QuoteNameList(log.FilterColumns)), " ");
        // Empty when nothing is chosen, and then the caller writes no WITH line.
        return list;
    }

    void WriteNewValues()
    {
        // NotStated writes nothing and leaves the choice to the server.
        const LogNewValues values = Properties().NewValues;
        if (ServerVersion() >= Oracle9i && values != LogNewValues::NotStated)
            Line("%s NEW VALUES", values == LogNewValues::Including ? "INCLUDING" : "EXCLUDING");
    }

    // Writes a complete statement with its own semicolon, so it must not be called inside
    // writeAlone. The text passed in is ignored when the addition is not wanted.
    void WriteAddition(bool wanted, const QString& what)
    {
        if (!wanted)
            return;
        // With FORCE, from 10g on, the server does not fail if the log already records the item.
        Line("ALTER MATERIALIZED VIEW LOG %sON %s", ServerVersion() >= Oracle10g ? "FORCE " : "", GetQualifiedName());
        Line("  ADD %s;", what);
    }
};

} // namespace

// The condition is pasted into both queries after an existing WHERE, so it must begin with AND,
// refer to the alias L and end with a space, as ORDER BY follows it directly in the second.
TPropertySets TOraMaterializedViewLogProperties::BuildSets(const QString& condition) const
{
    // DictionarySQL fills the prefixes after "SYS." itself; the two arguments go to the remaining
    // marks, the log view first and the condition second. The outer join keeps a log whose table
    // is not listed among the tables. The second query drops the columns of the primary key, which
    // PRIMARY KEY already covers, and sorts by owner, master and column. It is optional, since a
    // log need not have filter columns.
    return {{.SQL = DictionarySQL("SELECT L.*, T.* FROM %s L, SYS.%s_TABLES T "
                                  "WHERE L.LOG_OWNER = T.OWNER(+) AND L.LOG_TABLE = T.TABLE_NAME(+) %s",
                                  LogsView(*this), condition),
             .Owner = "LOG_OWNER",
             .Name = "MASTER"},
            {.SQL = DictionarySQL("SELECT DISTINCT L.LOG_OWNER, L.MASTER, F.COLUMN_NAME "
                                  "FROM %s L, SYS.%s_SNAPSHOT_LOG_FILTER_COLS F "
                                  "WHERE F.OWNER = L.LOG_OWNER AND F.NAME = L.MASTER AND F.COLUMN_NAME NOT IN "
                                  "(SELECT CC.COLUMN_NAME FROM SYS.%s_CONS_COLUMNS CC, SYS.%s_CONSTRAINTS C "
                                  "WHERE C.OWNER = F.OWNER AND C.TABLE_NAME = F.NAME AND C.CONSTRAINT_TYPE = 'P' "
                                  "AND CC.OWNER = C.OWNER AND CC.CONSTRAINT_NAME = C.CONSTRAINT_NAME) "
                                  "%sORDER BY 1, 2, 3",
                                  LogsView(*this), condition),
             .Read = &TOraMaterializedViewLogProperties::ReadFilterColumn,
             .Need = Rows::Optional,
             .Owner = "LOG_OWNER",
             .Name = "MASTER"}};
}

TPropertySets TOraMaterializedViewLogProperties::GetPropertySetSQL() const
{
    return BuildSets(FormatSQL("AND L.LOG_OWNER = '%s' AND L.MASTER = '%s' ", ItemOwner(), ItemName()));
}

// Handles the row of the first query, which names no reader of its own.
void TOraMaterializedViewLogProperties::ProcessRow(const TOraRow& row)
{
    ReadProperties(row);
    // Applies the same INITRANS rule as for the views, since the log table is created under it
    // too.
    ReadSnapshotAttributes(PhysicalAttributes, row);
    const QString newValues = row["INCLUDE_NEW_VALUES"].trimmed();
    // A null or any other word becomes NotStated, so the script does not invent a clause.
    NewValues = newValues == u"YES"  ? LogNewValues::Including
                : newValues == u"NO" ? LogNewValues::Excluding
                                     : LogNewValues::NotStated;
}

void TOraMaterializedViewLogProperties::ReadFilterColumn(const TOraRow& row)
{
    // Called once for each column: the list is rebuilt with the new name at its end, in the order
    // of the query.
    FilterColumns = *FilterColumns + QStringList{row["COLUMN_NAME"]};
}

std::unique_ptr<TOraScriptGeneratorBase> TOraMaterializedViewLog::CreateScriptGenerator()
{
    return std::make_unique<TOraMaterializedViewLogScript>(*this);
}

TOraListQuery TOraMaterializedViewLogs::BuildLoadSQL() const
{
    // DISTINCT makes one item of a master that the view lists in several rows. The item takes the
    // master's name and the log's owner.
    return {.SQL = Format("SELECT DISTINCT MASTER, LOG_OWNER FROM %s %sORDER BY LOG_OWNER, MASTER", LogsView(*this),
                          SchemaFilter("WHERE LOG_OWNER IN (%s) ")),
            .Name = "MASTER",
            .Owner = "LOG_OWNER"};
}

} // namespace quillon
