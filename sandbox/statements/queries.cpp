/*
 * Parses a SELECT, translates it into a relation and wraps that in a cursor whose columns are
 * described before a row is read. Without locking the cursor runs the translated SQL itself; for
 * FOR UPDATE the rows are read and locked first and handed to it ready-made. The cursor then
 * becomes the statement's result, or SELECT INTO takes its single row. Rows carry the row numbers
 * of the keyed tables behind the visible fields, and both locking and LOB places rely on that
 * layout.
 */
#include "sandbox/engine/cursor.h"
#include "sandbox/engine/statement.h"
#include "sandbox/engine/translator.h"

namespace quillon::sandbox {
namespace {

std::vector<TResultColumn> Describe(const TRelation& relation)
{
    std::vector<TResultColumn> columns;
    for (const auto& [name, sql, hidden] : relation.Fields) {
        TResultColumn& column = columns.emplace_back(TResultColumn{name, sql.Type, sql.Nullable});
        if (sql.Nested)
            column.Nested = std::make_shared<const std::vector<TResultColumn>>(Describe(*sql.Nested));
        // With 3 fields, the row number of the second keyed table (index 1) stands at 3 + 1 = 4.
        for (std::size_t index = 0; index < relation.Keyed.size() && sql.Type.IsLob(); ++index) {
            if (sql.Table && relation.Keyed[index].Key == sql.Key) {
                column.Place = TLobPlace{*sql.Table, sql.Column};
                column.RowNumberAt = relation.Fields.size() + index;
            }
        }
    }
    for (const auto& [position, table] : relation.RowidKeys)
        columns[position].RowidOf = table;
    return columns;
}

/// Reads the rows again whenever it had to wait for one, as the other transaction may have changed them.
std::vector<TRow> LockedRows(TSession& session, const TRelation& relation, const TRow& parameters, bool noWait)
{
    session.Transaction.Begin();
    for (;;) {
        std::vector<TRow> rows = session.Database.Store.Rows(relation.Sql, parameters);
        bool waited = false;
        // A null number means that this row has nothing to lock in that table.
        for (const TRow& row : rows)
            for (std::size_t index = 0; index < relation.Keyed.size(); ++index)
                if (const TValue& number = row[relation.Fields.size() + index]; !number.IsNull())
                    waited |= session.Transaction.Lock(relation.Keyed[index].Table, number.Integer, noWait);
        // Only a pass in which no lock had to wait returns its rows.
        if (!waited)
            return rows;
    }
}

void SelectInto(TStatement& statement, const std::vector<TExpression>& targets, TCursor& cursor)
{
    if (targets.size() != cursor.Columns.size())
        throw EServerError(targets.size() < cursor.Columns.size() ? Ora::NotEnoughValues : Ora::TooManyValues);
    TRow row, another;
    // A second read is what tells one row from several; nothing is assigned until both checks have
    // passed.
    if (!cursor.Next(row))
        throw EServerError(Ora::NoDataFound);
    if (cursor.Next(another))
        throw EServerError(Ora::TooManyRows);
    for (std::size_t index = 0; index < targets.size(); ++index)
        statement.Assign(targets[index], {row[index], cursor.Columns[index].Type});
    statement.Result.RowCount = 1;
}

void Select(TStatement& statement)
{
    const TQuery query = ParseQuery(statement.Tokens);
    statement.Tokens.ExpectEnd();
    TTranslator translator(statement.Session, statement.Variables);
    translator.CursorsIn = &query;
    translator.RowidsAsKeys = true;
    const TRelation relation = translator.Query(query, nullptr, true);
    // A statement that is only described takes no locks and opens no cursor.
    const bool locks = query.ForUpdate && !statement.DescribeOnly;
    auto cursor = std::make_shared<TCursor>(
        statement.Session.shared_from_this(), Describe(relation),
        locks ? LockedRows(statement.Session, relation, translator.Parameters, query.NoWait) : std::vector<TRow>());
    // The parameters are moved out here, so the translator cannot serve another query afterwards.
    if (!locks && !statement.DescribeOnly)
        cursor->Open(relation.Sql, std::move(translator.Parameters), std::move(translator.Storages));
    if (query.Into.empty() || statement.DescribeOnly)
        statement.Result.Cursor = std::move(cursor);
    else
        SelectInto(statement, query.Into, *cursor);
}

const TStatementHandler select{"SELECT", Select};

} // namespace

} // namespace quillon::sandbox
