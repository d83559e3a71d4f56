#include "transfer/export/source_query.h"

#include "metadata/core/names.h"
#include "metadata/database/database.h"
#include "oracle/data_set.h"
#include "oracle/query.h"
#include "settings/app_settings.h"
#include "sqltext/select_parser.h"

namespace quillon {
namespace {

/// Whether the caller's variables go to the server with the text.
bool BindsVariables(const TOracleVariables& variables)
{
    return GetOraAppSettings().GetToolOptions().AllowParams && variables.Count() > 0;
}

} // namespace

QString BuildOraSourceQuery(const TObjectKey& table, const QString& queryText, bool structureOnly)
{
    const QString suffix = structureOnly ? " WHERE ROWNUM = 0" : "";
    if (!table.IsEmpty()) {
        // A query that names the table in quotes, or none at all, takes both parts quoted.
        const qsizetype from = queryText.toUpper().indexOf("FROM");
        const QString qualified = from < 0 || queryText.mid(from).contains(u'"')
                                      ? QuoteOwnerAndName(table.Name, table.Owner)
                                      : QuoteQualifiedName(table.Name, table.Owner);
        return QString("SELECT * FROM %1 %2 ").arg(qualified, suffix);
    }
    if (!structureOnly)
        return queryText;
    TOraSelectParser parser(queryText);
    return parser.HasSetOperator() ? queryText : parser.BuildStructureSQL();
}

bool HasCursorVariable(const TOracleVariables& variables)
{
    return std::ranges::any_of(variables,
                               [](const TOracleVariable& variable) { return variable.Type == OracleType::Cursor; });
}

std::unique_ptr<TDataSet> CreateOraSourceDataSet(TOraDatabase& database, const QString& sql,
                                                 const TOracleVariables& variables)
{
    auto dataSet = std::make_unique<TOracleDataSet>(&database.GetSession(), sql);
    if (BindsVariables(variables))
        dataSet->Variables = variables;
    for (const TOracleVariable& variable : variables)
        if (variable.Type == OracleType::Cursor) {
            dataSet->CursorVariable = variable.Name;
            break;
        }
    return dataSet;
}

QList<TFieldDef> DescribeOraSourceQuery(TOraDatabase& database, const QString& sql, const TOracleVariables& variables)
{
    TOracleQuery query(database.GetSession(), sql);
    if (BindsVariables(variables))
        query.Variables = variables;
    query.Describe();
    return query.Fields();
}

void OpenOraSourceDataSet(TDataSet& dataSet)
{
    if (auto* oracle = dynamic_cast<TOracleDataSet*>(&dataSet)) {
        oracle->Unidirectional = true;
        oracle->QueryAllRecords = false;
    }
    dataSet.Open();
}

} // namespace quillon
