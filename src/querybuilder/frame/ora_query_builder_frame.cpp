/*
 * Supplies the Oracle side of the query builder frame: the parser with its join style, the columns
 * of a table, quoted names and execution plans. The join setting is read when a page is made and
 * again when the options are applied, so existing pages can follow a change too. Column lookup and
 * plans go through the frame's database, while help contexts and page setup add to what the base
 * class does.
 */
#include "querybuilder/frame/query_builder_frame.h"

#include "controls/core/widget_tree.h"
#include "foundation/format.h"
#include "metadata/core/names.h"
#include "metadata/database/database.h"
#include "oracle/query.h"
#include "querybuilder/frame/query_text.h"
#include "querybuilder/oracle/oracle_dialect.h"
#include "server/prompts.h"
#include "settings/app_settings.h"

namespace quillon {

namespace {

bool UsesAnsiJoin()
{
    return GetOraAppSettings().GetQueryBuilderOptions().AnsiJoin;
}

} // namespace

std::unique_ptr<TFullQueryBuilder> TOraQueryBuilderFrame::CreateQueryBuilder()
{
    // Every page made later reads the option as it is then.
    return std::make_unique<TFullQueryBuilder>(
        [](IQBPageHost* host) { return OracleParserFactory(UsesAnsiJoin() ? qbooUseAnsiJoin : 0)(host); });
}

void TOraQueryBuilderFrame::ApplyDialectOptions()
{
    const bool ansi = UsesAnsiJoin();
    const TQBQueryTree& tree = Builder().Tree();
    // The factory covers only pages made later, so the setting is pushed into the parsers that
    // exist already.
    for (int index = 0; index < tree.PageCount(); ++index) {
        if (auto* parser = dynamic_cast<TQBOracleSelectParser*>(tree.Page(index).Parser.get()))
            SetUseAnsiJoin(*parser, ansi);
    }
    Builder().update();
}

bool TOraQueryBuilderFrame::GetObjectFields(const QString& fullName, const QString& name, const QString& schema,
                                            std::vector<TQBFieldInfo>& fields)
{
    TOraDatabase* database = Database();
    if (!database || !database->IsConnected() || IsStatementText(fullName))
        return false;
    // A table named without its owner may be the user's, or that of the schema the caller works in.
    QString owner = schema;
    // An empty candidate is refused before the lookup, so a missing schema never counts as an
    // owner.
    const auto hasTable = [&](const QString& candidate) {
        return !candidate.isEmpty() && database->FindObject(CollectionKind::Tables, name, candidate);
    };
    // The given schema wins, then the current user, then `AlternativeSchema`. When none of them
    // has the table, the query is still tried with the given schema.
    if (!hasTable(schema)) {
        if (hasTable(database->GetCurrentUserName()))
            owner = database->GetCurrentUserName();
        else if (hasTable(AlternativeSchema))
            owner = AlternativeSchema;
    }
    // The condition holds for no row and the query is only described, so the server gives the
    // columns without any data.
    TOracleQuery query(database->GetSession(), Format("SELECT * FROM %s WHERE 1=2", QuoteQualifiedName(name, owner)));
    query.Describe();
    for (const TFieldDef& field : query.Fields())
        fields.push_back({field.FieldName, field.DataType});
    // The fields are added to what the caller's list holds already.
    return !fields.empty();
}

QString TOraQueryBuilderFrame::QuoteObjectName(const QString& name) const
{
    return QuoteQualifiedName(ExtractNamePart(name), ExtractQualifierPart(name));
}

bool TOraQueryBuilderFrame::ExplainQuery(const QString& text)
{
    TOraDatabase& database = *Database();
    // Needs a database to be set. The old plan goes first, so a refusal below leaves an empty view
    // and not the plan of an earlier query.
    PlanViews.ShowPlan({});
    if (!EnsurePlanTable(database))
        return false;
    PlanViews.ShowPlan(ExplainPlan(database, text));
    return true;
}

void TOraQueryBuilderFrame::SetupHelpContext()
{
    // The base class must run first: it gives the result page 6290, which is replaced by 6280
    // below.
    TQueryBuilderFrame::SetupHelpContext();
    SetHelpContext(tsPlan, 6295);
    SetHelpContext(tsResult, 6280);
}

void TOraQueryBuilderFrame::SetUpPage(TCustomQueryBuilder& page)
{
    TQueryBuilderFrame::SetUpPage(page);
    const std::pair<QWidget*, int> tabs[] = {
        {page.WherePanel(), 6240},
        {page.SelectPanel(), 6250},
        {page.HavingPanel(), 6260},
        {page.OrderPanel(), 6270},
    };
    for (const auto& [panel, context] : tabs) {
        if (panel)
            SetHelpContext(panel, context);
    }
}

} // namespace quillon
