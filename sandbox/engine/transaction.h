#pragma once

#include "sandbox/engine/table.h"

#include <map>

namespace quillon::sandbox {

class TDatabase;
class TSession;

/// The work of one session between two commits, and the only writer of users' tables.
///
/// SQLite admits one writer at a time and Oracle many, so transactions are kept in the rows. Row number n is stored
/// under the key k = 2n, with minus the number of the transaction that wrote it in the column tx. While that
/// transaction is open, the row as it was before stands at k = 2n + 1, with plus that number. A query sees the rows for
/// which Sees(tx) holds.
class TTransaction {
public:
    explicit TTransaction(TSession& session);

    bool IsOpen() const { return m_number != 0; }
    std::int64_t Number() const { return m_number; }
    bool Sees(std::int64_t tx) const;
    bool HasTouched(const TTable& table) const { return m_tables.contains(table.Id); }

    void Begin();
    void Commit();
    void Rollback();
    void SetSavepoint(const std::string& name);
    void RollbackTo(const std::string& savepoint);

    /// A point to which a failed statement goes back.
    struct TMark {
        std::int64_t Number;
        std::size_t Changes;
    };
    TMark Mark() const { return {m_number, m_undo.size()}; }
    void RollbackTo(TMark mark);

    /// True if it had to wait for another transaction, after which the row may be different. With `noWait`, throws
    /// ORA-00054 instead.
    bool Lock(const TTablePointer& table, std::int64_t row, bool noWait = false);
    bool HasLocked(const TTable& table, std::int64_t row);

    std::optional<TRow> Read(const TTable& table, std::int64_t row);
    /// Gives the new row's number.
    std::int64_t Insert(const TTablePointer& table, const TRow& values);
    /// Replaces a locked row; without values, deletes it.
    void Replace(const TTablePointer& table, std::int64_t row, const TRow* values);
    /// The same for one of many writes to a LOB, of which only the first keeps a copy to go back to.
    void Amend(const TTablePointer& table, std::int64_t row, TRow values);

private:
    struct TUndo {
        TTablePointer Table;
        std::int64_t Row;
        /// The row's values and then its tx; empty if there was no row.
        TRow Before;
    };

    TRow ReadVersion(const TTable& table, std::int64_t row);
    void Write(const TTable& table, std::int64_t key, TRow valuesAndTx);
    void Erase(const TTable& table, std::int64_t key);
    void Touch(const TTablePointer& table);
    void UndoTo(std::size_t count);
    void End();

    TSession& m_session;
    TDatabase& m_database;
    std::int64_t m_number = 0;
    std::vector<TUndo> m_undo;
    std::map<std::int64_t, TTablePointer> m_tables;
    std::map<std::string, std::size_t> m_savepoints;
    /// The rows that Lock took, in turn, and how many of them each savepoint had: going back to a savepoint frees the
    /// rows taken since, as Oracle does.
    std::vector<std::pair<std::int64_t, std::int64_t>> m_taken;
    std::map<std::string, std::size_t> m_takenAtSavepoint;
};

} // namespace quillon::sandbox
