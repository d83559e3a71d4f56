// EXPLAIN PLAN checks a statement and tells the plainest plan that it could have: every table read in full.

#include "sandbox/engine/statement.h"
#include "sandbox/engine/table_writer.h"
#include "sandbox/engine/translator.h"

namespace quillon::sandbox {
namespace {

constexpr int CostOfScan = 3;
constexpr int BytesPerColumn = 8;

struct TOperation {
    TFields Fields;
    std::vector<TOperation> Inputs;
};

TOperation Over(const char* operation, const char* options, std::vector<TOperation> inputs)
{
    std::int64_t cost = 1, rows = 1, bytes = 0;
    for (const TOperation& input : inputs) {
        cost += input.Fields["COST"].Integer;
        rows = std::max(rows, input.Fields["CARDINALITY"].Integer);
        bytes += input.Fields["BYTES"].Integer;
    }
    return {{{"OPERATION", operation}, {"OPTIONS", options}, {"COST", cost}, {"CARDINALITY", rows}, {"BYTES", bytes}},
            std::move(inputs)};
}

TOperation Scan(TSession& session, const TTable& table)
{
    const std::size_t rows = table.Query ? 1 : AllRows(session, table).size();
    return {{{"OPERATION", table.Query ? "VIEW" : "TABLE ACCESS"},
             {"OPTIONS", table.Query ? "" : "FULL"},
             {"OBJECT_OWNER", table.Owner},
             {"OBJECT_NAME", table.Name},
             {"OBJECT_TYPE", table.Query ? "VIEW" : "TABLE"},
             {"COST", CostOfScan},
             {"CARDINALITY", rows},
             {"BYTES", rows * table.Columns.size() * BytesPerColumn}},
            {}};
}

/// Reads the statement that follows FOR.
TOperation Plan(TStatement& statement)
{
    TTokens& tokens = statement.Tokens;
    TVariables unbound;
    for (TTokens ahead = tokens; !ahead.AtEnd();)
        if (const TToken& token = ahead.Take(); token.Kind == TokenKind::Bind)
            unbound.Binds.push_back({token.Text});
    TTranslator translator(statement.Session, unbound);
    TQuery query;
    const std::string change = tokens.AcceptAny({"INSERT INTO", "UPDATE", "DELETE FROM", "DELETE"});
    if (change.empty()) {
        query = ParseQuery(tokens);
        tokens.ExpectEnd();
        translator.Query(query);
    } else {
        translator.Source(ParseTableReference(tokens));
    }

    std::optional<TOperation> plan;
    for (const TObjectName& name : translator.Mentioned) {
        TOperation scan = Scan(statement.Session, *statement.Catalog.FindTable(name));
        plan = plan ? Over("HASH JOIN", "", {*plan, scan}) : scan;
    }
    plan = plan.value_or(Over("FAST DUAL", "", {}));
    if (!query.GroupBy.empty())
        plan = Over("HASH", "GROUP BY", {*plan});
    if (!query.OrderBy.empty())
        plan = Over("SORT", "ORDER BY", {*plan});
    TOperation root = Over("", "", {*plan});
    root.Fields =
        root.Fields.With({{"OPERATION", (change.empty() ? "SELECT" : Split(change, ' ').front()) + " STATEMENT"},
                          {"OPTIMIZER", "ALL_ROWS"}});
    return root;
}

void Write(TTableWriter& writer, const TOperation& operation, const TFields& place)
{
    const std::size_t id = writer.Changes.size();
    TTableWriter::TAssignments values;
    for (const auto& [column, value] : operation.Fields.With(place).With({{"ID", id}}))
        if (const auto index = writer.Table->FindColumn(column))
            values.emplace_back(
                *index, TTypedValue{value, value.Kind == TValue::Form::Integer ? DataType::Number : DataType::Varchar});
    writer.Insert(std::move(values));
    int position = 0;
    for (const TOperation& input : operation.Inputs)
        Write(writer, input,
              place.With({{"PARENT_ID", id}, {"POSITION", ++position}, {"DEPTH", place["DEPTH"].Integer + 1}}));
}

void Explain(TStatement& statement)
{
    constexpr int NoPlanTable = 2402;
    TTokens& tokens = statement.Tokens;
    const std::string id = tokens.Accept("SET STATEMENT_ID =") ? tokens.Take().Text : "";
    const TTablePointer table =
        statement.Catalog
            .Resolve(tokens.Accept("INTO") ? tokens.Path() : TNames{"PLAN_TABLE"}, statement.Session.Schema)
            .Table;
    if (!table || table->Id == 0)
        throw EServerError(NoPlanTable, "PLAN_TABLE not found");
    tokens.Expect("FOR");
    TTableWriter writer(statement.Session, table);
    Write(writer, Plan(statement), {{"STATEMENT_ID", id}, {"DEPTH", 0}});
    writer.Finish();
}

const TStatementHandler explain{"EXPLAIN PLAN", Explain};

} // namespace

} // namespace quillon::sandbox
