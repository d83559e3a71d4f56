#pragma once

#include "sandbox/engine/store.h"
#include "sandbox/engine/variable.h"

#include <deque>
#include <set>

namespace quillon::sandbox {

class TSession;

struct TResultColumn {
    std::string Name;
    TType Type;
    bool Nullable = true;
    /// For a LOB that is a table's column: its place, and where in each row (after the columns) the row's number is.
    std::optional<TLobPlace> Place;
    std::size_t RowNumberAt = 0;
    /// Of a nested cursor: the columns of its rows, which each value lists as SQL's literals (see RowsOfLiterals).
    std::shared_ptr<const std::vector<TResultColumn>> Nested;
    /// Of a ROWID that the query gives as its row's key: the number of the table, with which the cursor hands out the
    /// ROWID's text instead.
    std::int64_t RowidOf = 0;
};

/// The rows that a nested cursor's value lists: "(1, 'a'), (2, NULL)", bytes in hexadecimal.
std::vector<TRow> RowsOfLiterals(const std::string& rows, const std::vector<TResultColumn>& columns);

/// The rows of a query. They are read from SQLite as they are fetched; but before a table that the query reads is
/// changed, the rest is set aside in memory, so that a cursor neither sees later changes nor blocks them.
class TCursor {
public:
    /// Rows that are already known.
    TCursor(std::shared_ptr<TSession> session, std::vector<TResultColumn> columns, std::vector<TRow> rows = {});
    ~TCursor();

    /// Runs a query of SQLite up to its first row, where most errors show.
    void Open(const std::string& sql, TRow parameters, std::set<std::string> storages);
    /// Under the session's lock.
    bool Next(TRow& row);
    bool Reads(const std::string& storage) const
    {
        return storage.empty() ? !m_storages.empty() : m_storages.contains(storage);
    }
    void SetRestAside();

    const std::vector<TResultColumn> Columns;

private:
    void Close();
    /// Turns the keys of the rows that make ROWIDs into the ROWIDs' texts.
    void WriteRowids(TRow& row) const;

    std::shared_ptr<TSession> m_session;
    std::deque<TRow> m_rows;
    std::optional<TPrepared> m_query;
    std::set<std::string> m_storages;
    std::exception_ptr m_error;
    /// The columns whose RowidOf is set.
    std::vector<std::size_t> m_rowids;
};

} // namespace quillon::sandbox
