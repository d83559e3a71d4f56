// The table into which statements are explained.

#include "foundation/text.h"
#include "metadata/core/names.h"
#include "metadata/database/database.h"

namespace quillon {
namespace {

struct TPlanColumn {
    const char* Definition;
    // Zero passes the version test in CreatePlanTable on every server, so a column that names no
    // release is created everywhere.
    int SinceVersion = 0;
};

// Names may have 128 bytes from release 12.2 on; the wider columns do no harm before.
constexpr TPlanColumn PlanColumns[] = {
    {"STATEMENT_ID VARCHAR2(30)"},
    {"PLAN_ID NUMBER", Oracle10g},
    {"TIMESTAMP DATE"},
    {"REMARKS VARCHAR2(4000)"},
    {"OPERATION VARCHAR2(30)"},
    {"OPTIONS VARCHAR2(255)"},
    {"OBJECT_NODE VARCHAR2(128)"},
    {"OBJECT_OWNER VARCHAR2(128)"},
    {"OBJECT_NAME VARCHAR2(128)"},
    {"OBJECT_ALIAS VARCHAR2(261)", Oracle10g},
    {"OBJECT_INSTANCE NUMBER"},
    {"OBJECT_TYPE VARCHAR2(30)"},
    {"OPTIMIZER VARCHAR2(255)"},
    {"SEARCH_COLUMNS NUMBER"},
    {"ID NUMBER"},
    {"PARENT_ID NUMBER"},
    {"DEPTH NUMBER", Oracle10g},
    {"POSITION NUMBER"},
    {"COST NUMBER"},
    {"CARDINALITY NUMBER"},
    {"BYTES NUMBER"},
    {"OTHER_TAG VARCHAR2(255)"},
    {"PARTITION_START VARCHAR2(255)"},
    {"PARTITION_STOP VARCHAR2(255)"},
    {"PARTITION_ID NUMBER"},
    {"OTHER LONG"},
    {"DISTRIBUTION VARCHAR2(30)"},
    {"CPU_COST NUMBER", Oracle9i},
    {"IO_COST NUMBER", Oracle9i},
    {"TEMP_SPACE NUMBER", Oracle9i},
    {"ACCESS_PREDICATES VARCHAR2(4000)", Oracle9iR2},
    {"FILTER_PREDICATES VARCHAR2(4000)", Oracle9iR2},
    {"PROJECTION VARCHAR2(4000)", Oracle10g},
    {"TIME NUMBER", Oracle10g},
    {"QBLOCK_NAME VARCHAR2(128)", Oracle10g},
    {"OTHER_XML CLOB", Oracle10gR2},
};

} // namespace

bool TOraDatabase::PlanTableExists()
{
    // An empty cache differs from a cached false: once the dictionary has answered, even with no,
    // it is not asked again until the cache is emptied.
    if (!m_planTableExists) {
        // Only a table or private synonym owned by the current user counts.
        const QString sql = FormatSQL("SELECT COUNT(*) FROM SYS.ALL_OBJECTS WHERE OWNER = '%s' AND OBJECT_NAME = '%s' "
                                      "AND OBJECT_TYPE IN ('TABLE', 'SYNONYM')",
                                      GetCurrentUserName(), PlanTableName);
        m_planTableExists = QueryText(sql).toInt() > 0;
    }
    return *m_planTableExists;
}

void TOraDatabase::CreatePlanTable(bool withPublicSynonym)
{
    const QString table = QuoteQualifiedName(PlanTableName, GetCurrentUserName());
    QStringList columns;
    for (const TPlanColumn& column : PlanColumns) {
        // A column enters from its release on: a server at Oracle9i gets CPU_COST, but not
        // ACCESS_PREDICATES, which waits for Oracle9iR2.
        if (ServerVersion >= column.SinceVersion)
            columns += column.Definition;
    }
    // Called ahead of the CREATE, so that it has happened even if the statement throws.
    ResetPlanTableCheck();
    ExecSQL(Format("CREATE TABLE %s (\r\n  %s)", table, columns.join(",\r\n  ")));
    // Below Oracle9i the synonym is created without OR REPLACE, so an existing public synonym of
    // that name makes the statement fail. Oracle commits DDL on its own, so the table stays when
    // this second step fails.
    if (withPublicSynonym)
        ExecSQL(Format("CREATE %sPUBLIC SYNONYM %s FOR %s", ServerVersion >= Oracle9i ? "OR REPLACE " : "",
                       PlanTableName, table));
}

} // namespace quillon
