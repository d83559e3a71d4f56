/*
 * Fills schema, owner or table names into dictionary queries and returns the rows as lists.
 * Nothing is kept between calls, so a repeated call asks the server again, and a server error
 * reaches the caller as an exception. Queries whose view name starts with a placeholder go through
 * DictionarySQL, the others name their view outright.
 */
#include "metadata/database/dictionary_lists.h"

#include "metadata/database/database.h"

namespace quillon {

QStringList GetGrantedRoles(TOraDatabase& database, const QString& schema)
{
    if (database.HasCatalogPrivileges) {
        return database.QueryTexts(FormatSQL(
            "SELECT GRANTED_ROLE FROM DBA_ROLE_PRIVS WHERE GRANTEE = '%s' ORDER BY GRANTEE, GRANTED_ROLE", schema));
    }
    // USER_ROLE_PRIVS lists the login's own roles, so this query can answer for the current user
    // alone. The comparison is case-sensitive.
    if (schema == database.GetCurrentUserName())
        return database.QueryTexts("SELECT GRANTED_ROLE FROM USER_ROLE_PRIVS ORDER BY GRANTED_ROLE");
    return {};
}

QStringList GetSchemaConstraintNames(TOraDatabase& database, const QString& schema)
{
    // The caller passes the schema only; the placeholder in the view name is left to
    // DictionarySQL. The names come grouped by table, not in one alphabetical run.
    return database.QueryTexts(database.DictionarySQL(
        "SELECT CONSTRAINT_NAME FROM SYS.%s_CONSTRAINTS WHERE OWNER IN ('%s') ORDER BY OWNER, TABLE_NAME, CONSTRAINT_NAME",
        schema));
}

QStringList GetUserTypeNames(TOraDatabase& database, const QString& schema)
{
    if (!database.IsConnected())
        return {};
    return database.QueryTexts(database.DictionarySQL(
        "SELECT TYPE_NAME FROM %s_TYPES WHERE OWNER = '%s' AND TYPECODE IN ('OBJECT', 'COLLECTION', 'XMLTYPE', "
        "'ANYDATA', 'ANYDATASET', 'ANYTYPE') ORDER BY TYPE_NAME",
        schema));
}

QStringList GetQueueAgentNames(TOraDatabase& database)
{
    return database.QueryTexts("select agent_name from dba_aq_agents order by 1");
}

QStringList GetQueueNames(TOraDatabase& database, const QString& owner)
{
    if (!owner.isEmpty())
        return database.QueryTexts(FormatSQL("select name from DBA_QUEUES where owner = '%s' order by 1", owner));
    QStringList names;
    // Owner SCOTT and queue ORDERS give SCOTT.ORDERS.
    database.ForEachRow("select owner, name from DBA_QUEUES order by 1, 2",
                        [&](const TOraRow& row) { names += row[0] + u'.' + row[1]; });
    return names;
}

QStringList GetRuleSetNames(TOraDatabase& database, const QString& owner)
{
    return database.QueryTexts(
        FormatSQL("select rule_set_name from DBA_RULE_SETS where rule_set_owner = '%s' order by 1", owner));
}

QStringList GetSchedulerProgramNames(TOraDatabase& database, const QString& owner)
{
    return database.QueryTexts(
        FormatSQL("select program_name from DBA_SCHEDULER_PROGRAMS where owner = '%s' order by 1", owner));
}

QList<TOwnedName> GetReferencingTables(TOraDatabase& database, const TOwnedName& table, const QString& schema)
{
    // C is the foreign key and R the key it refers to. DISTINCT keeps a table with two such
    // foreign keys from appearing twice, and a table that refers to itself is listed too. The last
    // placeholder takes nothing or a whole condition with its closing space, so schema HR ends the
    // text with AND C.OWNER = 'HR' ORDER BY 1, 2.
    const QString sql = database.DictionarySQL(
        "SELECT DISTINCT C.OWNER, C.TABLE_NAME FROM SYS.%s_CONSTRAINTS C, SYS.%s_CONSTRAINTS R "
        "WHERE C.CONSTRAINT_TYPE = 'R' AND C.R_OWNER = R.OWNER AND C.R_CONSTRAINT_NAME = R.CONSTRAINT_NAME "
        "AND R.OWNER = '%s' AND R.TABLE_NAME = '%s' %sORDER BY 1, 2",
        table.Owner, table.Name, schema.isEmpty() ? QString() : FormatSQL("AND C.OWNER = '%s' ", schema));
    QList<TOwnedName> tables;
    database.ForEachRow(sql, [&](const TOraRow& row) { tables.append({row[0], row[1]}); });
    return tables;
}

} // namespace quillon
