/*
 * Carries out inserts, updates, deletes, locks and savepoints as edits of the rows themselves, so
 * that many transactions can be open over one SQLite store. Touch opens the transaction and notes
 * the table; Insert and Replace then write row versions and push an entry on m_undo. UndoTo pops
 * those entries newest first, for a savepoint, a failed statement or a whole rollback. Commit
 * keeps the new versions and drops the old ones, and both ways out pass through End, which frees
 * the locks and resets the number.
 */
#include "sandbox/engine/transaction.h"

#include "sandbox/engine/session.h"

namespace quillon::sandbox {
namespace {

std::string ColumnsAndTx(const TTable& table)
{
    std::string list;
    for (const TColumn& column : table.Columns)
        list.append(column.Storage).append(",");
    return list + "tx";
}

} // namespace

TTransaction::TTransaction(TSession& session) : m_session(session), m_database(session.Database) {}

// Say transaction 7 has updated row 3: key 6 holds the new values with tx -7, key 7 the old ones
// with tx 7. Its own session sees key 6 alone, any other session key 7 alone. Once 7 has left
// OpenTransactions, everyone sees key 6.
bool TTransaction::Sees(std::int64_t tx) const
{
    return tx > 0 ? tx != m_number : -tx == m_number || !m_database.OpenTransactions.contains(-tx);
}

void TTransaction::Begin()
{
    if (IsOpen())
        return;
    m_number = ++m_database.LastTransaction;
    m_database.OpenTransactions.insert(m_number);
}

void TTransaction::Commit()
{
    for (const auto& [id, table] : m_tables)
        m_database.BeforeChange(table->Storage);
    // The old versions must go before End closes the number: a positive tx is visible to every
    // other transaction, which would then see both the old row and the new one. An inserted row
    // has no old version to erase.
    for (const TUndo& change : m_undo)
        if (!change.Before.empty())
            Erase(*change.Table, 2 * change.Row + 1);
    End();
}

void TTransaction::Rollback()
{
    UndoTo(0);
    End();
}

void TTransaction::End()
{
    // Locks and OpenTransactions are both searched by m_number, so it is set to 0 only after them.
    for (const auto& [id, table] : m_tables)
        std::erase_if(m_database.TableStates[id].Locks, [this](const auto& lock) { return lock.second == m_number; });
    m_database.OpenTransactions.erase(m_number);
    m_number = 0;
    m_undo = {};
    m_tables.clear();
    m_savepoints.clear();
    m_taken.clear();
    m_takenAtSavepoint.clear();
    m_database.Flush();
}

void TTransaction::SetSavepoint(const std::string& name)
{
    Begin();
    m_savepoints[name] = m_undo.size();
    m_takenAtSavepoint[name] = m_taken.size();
}

void TTransaction::RollbackTo(const std::string& savepoint)
{
    const auto found = m_savepoints.find(savepoint);
    if (found == m_savepoints.end())
        throw EServerError(Ora::NoSuchSavepoint, {savepoint});
    // UndoTo drops the savepoints set after later changes but keeps this one, whose count equals
    // its own, so a statement can go back to it again.
    const std::size_t taken = m_takenAtSavepoint[savepoint];
    UndoTo(found->second);
    for (; m_taken.size() > taken; m_taken.pop_back()) {
        const auto& [table, row] = m_taken.back();
        auto& locks = m_database.TableStates[table].Locks;
        if (const auto lock = locks.find(row); lock != locks.end() && lock->second == m_number)
            locks.erase(lock);
    }
    std::erase_if(m_takenAtSavepoint, [this](const auto& mark) { return !m_savepoints.contains(mark.first); });
}

void TTransaction::RollbackTo(TMark mark)
{
    // A different number means that the transaction began after the mark was made, so all of it
    // belongs to the failed statement. Rows locked since the mark stay locked if the number is the
    // same.
    if (mark.Number == m_number)
        UndoTo(mark.Changes);
    else
        Rollback();
}

void TTransaction::UndoTo(std::size_t count)
{
    for (; m_undo.size() > count; m_undo.pop_back()) {
        TUndo& change = m_undo.back();
        m_database.BeforeChange(change.Table->Storage);
        if (change.Before.empty()) {
            Erase(*change.Table, 2 * change.Row);
            continue;
        }
        // Only the first change of a row by this transaction made the copy at 2n + 1. If
        // transaction 9 updates row 4 twice, undoing the second update restores key 8 with tx -9
        // and must leave key 9 for other sessions; undoing the first erases key 9 and restores the
        // older tx.
        if (change.Before.back().Integer != -m_number)
            Erase(*change.Table, 2 * change.Row + 1);
        Write(*change.Table, 2 * change.Row, std::move(change.Before));
    }
    std::erase_if(m_savepoints, [count](const auto& savepoint) { return savepoint.second > count; });
}

void TTransaction::Touch(const TTablePointer& table)
{
    Begin();
    m_tables.try_emplace(table->Id, table);
    m_database.Catalog.PrepareStorage(*table);
}

bool TTransaction::Lock(const TTablePointer& table, std::int64_t row, bool noWait)
{
    Touch(table);
    auto& locks = m_database.TableStates[table->Id].Locks;
    // Succeeds also if this transaction already holds the row, but notes it in m_taken just the
    // first time, so going back to a later savepoint does not free a row locked before it.
    const auto take = [&] {
        const auto [lock, taken] = locks.try_emplace(row, m_number);
        if (taken)
            m_taken.emplace_back(table->Id, row);
        return lock->second == m_number;
    };
    if (take())
        return false;
    if (noWait)
        throw EServerError(Ora::ResourceBusy);
    m_session.WaitUntil(take);
    return true;
}

bool TTransaction::HasLocked(const TTable& table, std::int64_t row)
{
    const auto& locks = m_database.TableStates[table.Id].Locks;
    if (const auto lock = locks.find(row); lock != locks.end())
        return lock->second == m_number;
    // A row that this transaction inserted has no entry among the locks, but its tx shows who
    // wrote it.
    return IsOpen()
           && m_database.Store.Value("SELECT tx FROM " + table.Storage + " WHERE k = ?", {2 * row})
                  == TValue(-m_number);
}

TRow TTransaction::ReadVersion(const TTable& table, std::int64_t row)
{
    const std::string sql =
        "SELECT " + ColumnsAndTx(table) + " FROM " + table.Storage + " WHERE k BETWEEN ?1 AND ?1 + 1 AND sees(tx)";
    TRow version;
    TPrepared(m_database.Store, sql, {2 * row}).Next(version);
    return version;
}

std::optional<TRow> TTransaction::Read(const TTable& table, std::int64_t row)
{
    TRow version = ReadVersion(table, row);
    if (version.empty())
        return std::nullopt;
    version.pop_back();
    return version;
}

std::int64_t TTransaction::Insert(const TTablePointer& table, const TRow& values)
{
    Touch(table);
    m_database.BeforeChange(table->Storage);
    std::int64_t& last = m_database.TableStates[table->Id].LastRow;
    // Halving drops the odd bit, so the copy of a deleted row still counts: a highest key of 11
    // gives row 5, and the next row is 6, at key 12.
    if (last == 0)
        last = m_database.Store.Value("SELECT max(k) / 2 FROM " + table->Storage).Integer;
    TRow version;
    // Room for the tx added here and the key that Write appends.
    version.reserve(values.size() + 2);
    version = values;
    version.emplace_back(-m_number);
    Write(*table, 2 * ++last, std::move(version));
    m_undo.push_back({table, last, {}});
    return last;
}

void TTransaction::Replace(const TTablePointer& table, std::int64_t row, const TRow* values)
{
    m_database.BeforeChange(table->Storage);
    TRow before = ReadVersion(*table, row);
    if (before.empty())
        return;
    m_undo.push_back({table, row, before});
    // If this transaction wrote the row before, the copy that others see is already in place and
    // must not be overwritten with uncommitted values.
    if (before.back().Integer != -m_number) {
        before.back() = m_number;
        Write(*table, 2 * row + 1, std::move(before));
    }
    if (!values)
        return Erase(*table, 2 * row);
    TRow version = *values;
    version.emplace_back(-m_number);
    Write(*table, 2 * row, std::move(version));
}

void TTransaction::Amend(const TTablePointer& table, std::int64_t row, TRow values)
{
    // A savepoint set right after the last change needs an undo entry of its own for this write,
    // or going back to it would keep the new values.
    const auto isAtEnd = [this](const auto& savepoint) { return savepoint.second == m_undo.size(); };
    if (m_undo.empty() || m_undo.back().Table->Id != table->Id || m_undo.back().Row != row
        || std::any_of(m_savepoints.begin(), m_savepoints.end(), isAtEnd))
        return Replace(table, row, &values);
    m_database.BeforeChange(table->Storage);
    values.emplace_back(-m_number);
    Write(*table, 2 * row, std::move(values));
}

void TTransaction::Write(const TTable& table, std::int64_t key, TRow valuesAndTx)
{
    std::string sql = "REPLACE INTO " + table.Storage + " (" + ColumnsAndTx(table) + ",k) VALUES (";
    for (std::size_t count = 0; count < valuesAndTx.size(); ++count)
        sql += "?,";
    valuesAndTx.emplace_back(key);
    m_database.Store.Run(sql += "?)", std::move(valuesAndTx));
}

void TTransaction::Erase(const TTable& table, std::int64_t key)
{
    m_database.Store.Run("DELETE FROM " + table.Storage + " WHERE k = ?", {key});
}

} // namespace quillon::sandbox
