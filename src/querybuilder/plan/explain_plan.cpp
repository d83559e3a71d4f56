/*
 * Has the server plan a statement and reads back the rows that EXPLAIN PLAN leaves in the plan
 * table. One static table of columns governs the reading: ReadStep fills a step's values in its
 * order, so an index into PlanColumns() also finds the value within a step. A run's DELETE,
 * EXPLAIN PLAN and SELECT share one statement id. They go through the shared session or a session
 * of their own, and are committed at the end only when no transaction was open before.
 */
#include "querybuilder/plan/explain_plan.h"

#include "foundation/format.h"
#include "metadata/core/names.h"
#include "metadata/core/versions.h"
#include "metadata/database/database.h"
#include "oracle/query.h"
#include "shell/forms/base_form.h"

#include <QRandomGenerator>
#include <QScopeGuard>

namespace quillon {
namespace {

// The order counts, since steps store their values by position. Entries without a version at the
// end count as present on every server.
constexpr TPlanGridColumn Columns[] = {
    {"tlPlanOperation", "Operation", "Operation", "OPERATION", 240},
    {"tlPlanOptions", "Options", "Operation", "OPTIONS", 130},
    {"tlPlanCost", "Cost", "Cost", "COST", 60, true},
    {"tlPlanCPUCost", "CPU Cost", "Cost", "CPU_COST", 85, true, Oracle9i},
    {"tlPlanIOCost", "IO Cost", "Cost", "IO_COST", 70, true, Oracle9i},
    {"tlPlanRows", "Est. Rows", "Cost", "CARDINALITY", 80, true},
    {"tlPlanBytes", "Est. Bytes", "Cost", "BYTES", 80, true},
    {"tlPlanTempSpace", "Temp Space, bytes", "Cost", "TEMP_SPACE", 130, true, Oracle9i},
    {"tlPlanDatabaseLink", "Database Link", "Object", "OBJECT_NODE", 105},
    {"tlPlanSchema", "Schema", "Object", "OBJECT_OWNER", 90},
    {"tlPlanObjectName", "Object Name", "Object", "OBJECT_NAME", 140},
    {"tlPlanAlias", "Alias", "Object", "OBJECT_ALIAS", 90, false, Oracle10g},
    {"tlPlanObjectType", "Object Type", "Object", "OBJECT_TYPE", 100},
    {"tlPlanObjectPos", "Object Ord. Pos.", "Object", "OBJECT_INSTANCE", 115},
    {"tlPlanOptimizer", "Optimizer", "Other", "OPTIMIZER", 90},
    {"tlPlanDistribution", "Distribution", "Other", "DISTRIBUTION", 90},
    {"tlPlanStartPartition", "Start Partition", "Other", "PARTITION_START", 105},
    {"tlPlanStopPartition", "Stop Partition", "Other", "PARTITION_STOP", 105},
    {"tlPlanPartitionId", "Partition Id", "Other", "PARTITION_ID", 90},
    {"tlPlanSearchColumns", "Search Columns", "Other", "SEARCH_COLUMNS", 115},
    {"tlPlanAccessPredicates", "Access Predicates", "Other", "ACCESS_PREDICATES", 180, false, Oracle10g},
    {"tlPlanFilterPredicates", "Filter Predicates", "Other", "FILTER_PREDICATES", 180, false, Oracle10g},
    {"tlPlanProjection", "Projection", "Other", "PROJECTION", 180, false, Oracle10g},
    {"tlPlanTime", "Time", "Other", "TIME", 60, false, Oracle10g},
    {"tlPlanQBLockName", "QB Lock Name", "Other", "QBLOCK_NAME", 110, false, Oracle10g},
    {"tlPlanDataTag", "Data Tag", "Other", "OTHER_TAG", 90},
    {"tlPlanData", "Data", "Other", "OTHER", 120},
};

// Three random digits are drawn once per run, and a counter follows: if 42 is drawn, the first id
// is QU0420001. The padding doesn't cut, so call 10000 gives QU04210000.
QString NextStatementId()
{
    static const QString prefix =
        "QU" + QString::number(QRandomGenerator::global()->bounded(1000)).rightJustified(3, u'0');
    static int counter = 0;
    return prefix + QString::number(++counter).rightJustified(4, u'0');
}

TDiagramObject ReadStep(const TOracleQuery& query)
{
    TDiagramObject step;
    step.Id = query.Field("ID").ToInteger();
    // A step without a parent keeps the default of -1.
    if (const TValue parent = query.Field("PARENT_ID"); !parent.IsNull())
        step.ParentId = parent.ToInteger();
    for (const TPlanGridColumn& column : Columns) {
        // As text, since the estimates of a cartesian join outgrow any integer.
        const bool missing = column.Since > 0 && query.FieldIndex(column.Field) < 0;
        // A plan table may lack the later columns whatever the server's version, so the table
        // itself is asked. An empty text still goes in to keep the positions.
        step.Values.append(missing ? QString() : query.Field(column.Field).ToString());
    }
    return step;
}

} // namespace

std::span<const TPlanGridColumn> PlanColumns()
{
    return Columns;
}

bool IsPlanColumnAvailable(const TOraDatabase& database, int column)
{
    return database.ServerVersion >= Columns[column].Since;
}

QString TDiagramObject::Text(QStringView field) const
{
    const auto found = std::ranges::find_if(
        Columns, [&](const TPlanGridColumn& column) { return field == QLatin1String(column.Field); });
    // An unknown name finds the end, index 27 of 27 values, where value() answers an invalid
    // variant and so an empty text. COST finds index 2.
    return Values.value(found - std::begin(Columns)).toString();
}

QList<TDiagramObject> ExplainPlan(TOraDatabase& database, const QString& sql)
{
    TOracleSession own(database.GetSession().Logon);
    TOracleSession& session = database.SharedConnection ? database.GetSession() : own;
    session.LogOn();
    // The state is taken before the first statement, because the DELETE below opens a transaction
    // itself. The guard also runs when a statement throws, and before `own` is destroyed.
    const auto commit = qScopeGuard([&session, wasInTransaction = session.InTransaction()] {
        if (!wasInTransaction)
            IgnoringErrors([&] { session.Commit(); });
    });

    const QString table = QuoteQualifiedName(PlanTableName, database.GetCurrentUserName());
    const QString id = NextStatementId();
    TOracleQuery query(session);
    // Otherwise a statement here could commit the user's open work on a shared connection.
    query.AllowAutoCommit = false;
    // The rows stay in the table, so an earlier run of the program may have used the same id.
    query.SetSQL(Format("DELETE FROM %s WHERE STATEMENT_ID = '%s'", table, id));
    query.Execute();
    query.SetSQL(Format("EXPLAIN PLAN SET STATEMENT_ID = '%s' INTO %s\r\n  FOR %s", id, table, sql));
    query.Execute();
    // Oracle gives a parent a lower id than its children, so this order puts each step after its
    // parent, as the callers need.
    query.SetSQL(Format("SELECT * FROM %s WHERE STATEMENT_ID = '%s' ORDER BY ID", table, id));
    QList<TDiagramObject> steps;
    for (query.Execute(); !query.Eof(); query.Next())
        steps.append(ReadStep(query));
    return steps;
}

} // namespace quillon
