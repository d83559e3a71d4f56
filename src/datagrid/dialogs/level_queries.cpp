/*
 * Turns the links between a master and a detail level into SQL, and checks SQL that the user
 * supplies. MasterParamName names the bind variable for a master column, BuildLinkConditions pairs
 * these variables with detail columns, and BuildTableQueries wraps the result in complete queries.
 * CheckParamQuery reads the same prefix back to find the master field behind a variable.
 * FindForeignKeys supplies ready-made links from the constraints.
 */
#include "datagrid/dialogs/level_queries.h"

#include "foundation/localized_text.h"
#include "foundation/text.h"
#include "metadata/constraints/constraint.h"
#include "metadata/core/names.h"
#include "metadata/database/database.h"
#include "oracle/query.h"

namespace quillon {

QString MasterParamName(const QString& masterField)
{
    if (masterField.contains(u'"'))
        throw EError(Tr("The column %s cannot be used for a link. Give it an alias.", masterField));
    const QString name = MasterParamPrefix + masterField;
    // The prefix is upper-cased for the test only, so that its lower case does not force quotes.
    // DEPTNO stays plain, while Order Id becomes :"bind_Order Id".
    return u':' + (IdentifierNeedsQuotes(MasterParamPrefix.toUpper() + masterField) ? u'"' + name + u'"' : name);
}

QString BuildLinkConditions(const TLevelDefinition& level)
{
    QStringList conditions;
    // The two lists are parallel: DetailFields needs an entry for every master field.
    for (qsizetype i = 0; i < level.MasterFields.size(); ++i)
        conditions += QuoteQualifiedName(level.DetailFields[i]) + " = " + MasterParamName(level.MasterFields[i]);
    return conditions.join(" AND ");
}

void BuildTableQueries(TLevelDefinition& level)
{
    const QString table = QuoteQualifiedName(ExtractNamePart(level.TableName), ExtractQualifierPart(level.TableName));
    // The asterisk is qualified because Oracle does not accept a bare one beside another select
    // item.
    const QString select = Format("SELECT %s.ROWID, %s.* FROM %s", table, table, table);
    const QString order = " ORDER BY " + QuoteNameList(level.DetailFields);
    level.Sql = select + order;
    level.SqlPar = select + " WHERE " + BuildLinkConditions(level) + order;
}

void CheckParamQuery(TOraDatabase& database, const QString& sql, const TGridLevel& master)
{
    TOracleQuery query(database.GetSession(), sql);
    for (const QString& variable : FindVariables(sql)) {
        const QString name = UnquoteIdentifier(variable.mid(1));
        // The prefix is optional, so :bind_DEPTNO and :DEPTNO both look for the field DEPTNO. A
        // master without data makes any variable fail.
        const qsizetype prefix = name.startsWith(MasterParamPrefix, Qt::CaseInsensitive) ? MasterParamPrefix.size() : 0;
        const TField* field = master.Data() ? master.Data()->FindField(name.mid(prefix)) : nullptr;
        if (!field)
            throw EError(FormatLocalizedText("sNoMasterField", "No field in the master level: %s.", name));
        // Each variable takes the type of its master field, and all are declared before Describe
        // sends the query to the server.
        query.Variables.Declare(variable, OracleTypeOf(*field));
    }
    query.Describe();
}

QList<TForeignKeyLinks> FindForeignKeys(TOraDatabase& database, const QString& detailTable, const QString& masterTable)
{
    QList<TForeignKeyLinks> keys;
    auto* constraints =
        dynamic_cast<TOraConstraintsBase*>(database.GetTableOrViewItems(detailTable, CollectionKind::Keys));
    if (!constraints)
        return keys;
    // The referenced columns belong to the master and the constraint's own columns to the detail,
    // both in constraint order, so they pair up by position.
    for (TOraConstraintBase& constraint : *constraints) {
        const TOraConstraintProperties& key = constraint.GetProperties();
        if (constraint.GetConstraintType() == ConstraintKind::ForeignKey
            && MakeQualifiedName(key.ReferencedTableName, key.ReferencedOwner) == masterTable)
            keys.append(
                {constraint.GetName(), constraint.GetReferencedFields().GetNames(), constraint.GetFields().GetNames()});
    }
    return keys;
}

} // namespace quillon
