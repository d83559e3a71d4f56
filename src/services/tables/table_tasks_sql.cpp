/*
 * Builds the SQL text of both wizards from plain request structs, without touching a widget or a
 * database. A truncate script is put together directly from the names. Constraints take two steps:
 * BuildConstraintsQuery writes a query whose rows are themselves ALTER TABLE statements, and
 * JoinStatementsScript makes a script of the rows fetched with it.
 */
#include "services/tables/table_tasks_sql.h"

#include "foundation/format.h"
#include "foundation/text.h"

namespace quillon {
namespace {

// %0:s is the operation, %1:s the schema as the body of a literal, %2:s the list of tables.
const QString NamedConstraint = QStringLiteral(
    "SELECT 'ALTER TABLE \"' || '%1:s' || '\".\"' || a.table_name || '\" %0:s CONSTRAINT \"' || a.constraint_name || "
    "'\";' statement FROM   all_constraints a WHERE  a.constraint_type = '%3:s' AND    a.owner = '%1:s' AND    "
    "a.table_name in (%2:s)");
// No constraint name is needed here, since a table has at most one primary key.
const QString PrimaryKey = QStringLiteral(
    "SELECT 'ALTER TABLE \"' || '%1:s' || '\".\"' || a.table_name || '\" %0:s PRIMARY KEY;' statement FROM   "
    "all_constraints a WHERE  a.constraint_type = 'P' AND    a.owner = '%1:s' AND    a.table_name in (%2:s)");
// The inner select collects the constraints of the chosen tables, and the outer one finds the
// foreign keys that point at them. Both are bound to the same schema, so referring keys owned by
// another schema are not listed.
const QString ReferencingKey = QStringLiteral(
    "SELECT 'ALTER TABLE \"' || '%1:s' || '\".\"' || a.table_name || '\" %0:s CONSTRAINT \"' || a.constraint_name || "
    "'\";' statement FROM   all_constraints a WHERE  a.owner      = '%1:s' AND    a.constraint_type = 'R' AND    "
    "a.r_constraint_name IN (SELECT a1.constraint_name        FROM   all_constraints a1        WHERE  a1.table_name "
    "in (%2:s)        AND    a1.owner      = '%1:s')");

QString TargetQuery(ConstraintTarget target)
{
    switch (target) {
    case ConstraintTarget::Check:
        // Only %3:s is filled here. The other placeholders are passed as their own text, so they
        // come out unchanged for BuildConstraintsQuery to fill. In Oracle's dictionary, type C
        // also covers NOT NULL constraints.
        return Format(NamedConstraint, "%0:s", "%1:s", "%2:s", "C");
    case ConstraintTarget::Primary:
        return PrimaryKey;
    case ConstraintTarget::Foreign:
        return Format(NamedConstraint, "%0:s", "%1:s", "%2:s", "R");
    case ConstraintTarget::Reference:
        return ReferencingKey;
    }
    return {};
}

} // namespace

QString BuildTruncateScript(const TTruncateRequest& request)
{
    const QString matViewLog =
        request.MatViewLog.isEmpty() ? QString() : Format("%s MATERIALIZED VIEW LOG", request.MatViewLog);
    const QString storage = Format("%s STORAGE", request.Storage);
    QString script;
    // HR.EMP with the default options gives "TRUNCATE TABLE HR.EMP " and then " DROP STORAGE;".
    // Names go in as they are, so they must arrive quoted.
    for (const QString& name : request.QualifiedNames)
        script += Format("TRUNCATE %s %s \r\n%s %s;", request.ObjectType, name, matViewLog, storage) + CrLf + CrLf;
    return script;
}

QString BuildTableList(const QStringList& tables)
{
    QStringList literals;
    // EMP and DEPT become 'EMP', 'DEPT'. Callers need at least one table, as Oracle does not
    // accept an empty IN list.
    for (const QString& table : tables)
        literals += QuoteStringLiteral(table);
    return literals.join(", ");
}

QString BuildConstraintsQuery(const TConstraintsRequest& request)
{
    QList<ConstraintTarget> order{ConstraintTarget::Check, ConstraintTarget::Primary, ConstraintTarget::Foreign,
                                  ConstraintTarget::Reference};
    // Enabling needs the primary keys first, because a foreign key can be enabled only when the
    // key it refers to is enabled.
    if (!request.Enable)
        order = {ConstraintTarget::Check, ConstraintTarget::Foreign, ConstraintTarget::Reference,
                 ConstraintTarget::Primary};
    QString schema = request.Schema;
    // The templates already put quotes around the schema, so only the quotes inside it are
    // doubled: O'X becomes O''X.
    schema.replace(u'\'', QStringLiteral("''"));
    const QString tables = BuildTableList(request.Tables);
    QStringList queries;
    // The loop walks the fixed order and not request.Targets, so neither the caller's order nor a
    // repeated target changes the query.
    for (const ConstraintTarget target : order)
        if (request.Targets.contains(target))
            queries += Format(TargetQuery(target), request.Enable ? "ENABLE" : "DISABLE", schema, tables);
    // UNION ALL keeps duplicates: a foreign key between two chosen tables comes back twice when
    // both Foreign and Reference are asked for.
    return queries.join("\r\nUNION ALL\r\n");
}

QString JoinStatementsScript(const QStringList& statements)
{
    QString script;
    for (const QString& statement : statements)
        script += statement + CrLf + CrLf;
    return script;
}

} // namespace quillon
