/*
 * Hands out a query's rows, first from a queue in memory and then from the running SQLite
 * statement. Open puts the first row into the queue, and SetRestAside moves all the remaining ones
 * there. Close ends the statement and takes the cursor off the database's list, while queued rows
 * can still be fetched.
 */
#include "sandbox/engine/cursor.h"

#include "sandbox/engine/session.h"
#include "sandbox/values/conversion.h"

#include <utility>

namespace quillon::sandbox {

std::vector<TRow> RowsOfLiterals(const std::string& rows, const std::vector<TResultColumn>& columns)
{
    const TSqlText text(rows);
    TTokens tokens = text.Read();
    std::vector<TRow> read;
    while (!tokens.AtEnd()) {
        tokens.Expect("(");
        TRow& row = read.emplace_back();
        for (const TExpression& literal : ParseExpressions(tokens)) {
            // The row's size so far is the index of the value being added; a value too many makes
            // at() throw.
            const TType& type = columns.at(row.size()).Type;
            const TValue& value = literal.Constant.Value;
            row.push_back(value.IsNull()                      ? TValue()
                          : type.GetFamily() == Family::Bytes ? TValue::OfBytes(FromHex(value.Text))
                          : type.IsBinaryNumber()             ? TValue::OfReal(value.ToReal())
                                                              : value);
        }
        tokens.Expect(")");
        tokens.Accept(",");
    }
    return read;
}

TCursor::TCursor(std::shared_ptr<TSession> session, std::vector<TResultColumn> columns, std::vector<TRow> rows)
    : Columns(std::move(columns)),
      m_session(std::move(session)),
      m_rows(std::make_move_iterator(rows.begin()), std::make_move_iterator(rows.end()))
{
    // Noted once, so that WriteRowids need not look at every column of every row.
    for (std::size_t column = 0; column < Columns.size(); ++column)
        if (Columns[column].RowidOf != 0)
            m_rowids.push_back(column);
}

TCursor::~TCursor()
{
    // Close changes the list of open cursors, which all sessions share.
    const TLock lock(*m_session);
    Close();
}

void TCursor::Open(const std::string& sql, TRow parameters, std::set<std::string> storages)
{
    m_storages = std::move(storages);
    m_query.emplace(m_session->Database.Store, sql, std::move(parameters));
    // Listed before the first fetch, so that BeforeChange can reach it; Next takes it off if that
    // fetch fails.
    m_session->Database.OpenCursors.insert(this);
    if (TRow first; Next(first))
        m_rows.push_back(std::move(first));
}

bool TCursor::Next(TRow& row)
{
    if (!m_rows.empty()) {
        row = std::move(m_rows.front());
        m_rows.pop_front();
        WriteRowids(row);
        return true;
    }
    // The error comes after the rows read before it, and only once.
    if (m_error)
        std::rethrow_exception(std::exchange(m_error, nullptr));
    try {
        if (m_query && m_query->Next(row)) {
            WriteRowids(row);
            return true;
        }
    } catch (...) {
        Close();
        throw;
    }
    Close();
    return false;
}

void TCursor::SetRestAside()
{
    // The owner becomes the current session, since the query's functions must run for it even when
    // another session makes the change.
    const TLock asOwner(*m_session);
    try {
        for (TRow row; m_query && m_query->Next(row);)
            m_rows.push_back(std::exchange(row, {}));
    } catch (const EServerError&) {
        m_error = std::current_exception();
    }
    Close();
}

void TCursor::WriteRowids(TRow& row) const
{
    // The text keeps its room from row to row. A NULL stays NULL, as that of an outer join's missing row.
    for (const std::size_t column : m_rowids) {
        // The first row passes here twice, but by then its value is text and is left alone.
        if (TValue& value = row[column]; value.Kind == TValue::Form::Integer) {
            WriteRowid(Columns[column].RowidOf, value.Integer / 2, value.Text);
            value.Kind = TValue::Form::Text;
            value.Integer = 0;
        }
    }
}

void TCursor::Close()
{
    m_query.reset();
    m_session->Database.OpenCursors.erase(this);
}

} // namespace quillon::sandbox
