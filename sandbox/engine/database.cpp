/*
 * Gives SQLite the functions that queries call, and guards the database with a recursive lock.
 * Those functions act for the current session, which TLock sets and later puts back, so a
 * statement that uses them must run under a session's TLock. Without lets go of the lock
 * completely and then restores the depth and the session.
 */
#include "sandbox/engine/database.h"

#include "sandbox/engine/cursor.h"
#include "sandbox/engine/function.h"
#include "sandbox/engine/session.h"
#include "sandbox/values/conversion.h"
#include "sandbox/values/number.h"

#include <chrono>
#include <utility>

namespace quillon::sandbox {
namespace {

/// Above the number of every transaction that an earlier process left in a file.
std::int64_t FirstTransaction()
{
    return std::chrono::system_clock::now().time_since_epoch() / std::chrono::microseconds(1);
}

} // namespace

TDatabase::TDatabase(const std::string& name, const std::string& file)
    : Name(name), Store(file), LastTransaction(FirstTransaction())
{
    const auto call = [this](std::span<TValue> values) { return TFunction::Call(*m_current, values); };
    Store.AddFunction("call", true, call);
    Store.AddFunction("call_anew", false, call);
    Store.AddTest("sees", [this](std::int64_t tx) { return m_current->Transaction.Sees(tx); });
    // A positive number passes at once; -5 passes when 5 is no longer among the open transactions.
    Store.AddTest("committed", [this](std::int64_t tx) { return tx > 0 || !OpenTransactions.contains(-tx); });
    // A row's key is twice its number.
    Store.AddFormat("rowid_text", [](std::int64_t storage, std::int64_t key, std::string& rowid) {
        WriteRowid(storage, key / 2, rowid);
    });
    Store.AddAggregate("number_sum", Add);
    Store.AddAggregate("number_min",
                       [](const TValue& l, const TValue& r) { return CompareNumbers(l, r) <= 0 ? l : r; });
    Store.AddAggregate("number_max",
                       [](const TValue& l, const TValue& r) { return CompareNumbers(l, r) >= 0 ? l : r; });
    // Having to combine two values means that there was a second row, which is the error.
    Store.AddAggregate("only", [](const TValue&, const TValue&) -> TValue { throw EServerError(Ora::SubqueryRows); });
    Store.IsInterrupted = [this] { return m_current && m_current->TakeBreak(); };
}

void TDatabase::BeforeChange(const std::string& storage)
{
    // SetRestAside erases the cursor from this set, so the iterator has to move on first.
    for (auto next = OpenCursors.begin(); next != OpenCursors.end();)
        if (TCursor* cursor = *next++; cursor->Reads(storage))
            cursor->SetRestAside();
}

void TDatabase::Flush()
{
    if (OpenTransactions.empty())
        Store.Flush();
}

std::string TDatabase::VersionText() const
{
    TNames parts;
    for (const int part : Version)
        parts.push_back(std::to_string(part));
    return Join(parts, ".");
}

TLock::TLock(TSession& session) : TLock(session.Database, &session) {}

TLock::TLock(TDatabase& database, TSession* session) : m_database(database)
{
    database.m_mutex.lock();
    ++database.m_lockDepth;
    // The previous session is kept so that nested locks can give it back.
    m_previous = std::exchange(database.m_current, session);
}

TLock::~TLock()
{
    // Restored while the mutex is still held, since the next holder changes the same fields.
    m_database.m_current = m_previous;
    --m_database.m_lockDepth;
    m_database.m_mutex.unlock();
}

void TLock::Without(const std::function<void()>& work) const
{
    TSession* const current = std::exchange(m_database.m_current, nullptr);
    const int depth = std::exchange(m_database.m_lockDepth, 0);
    // A recursive mutex is free for others only after as many unlocks as locks.
    for (int level = 0; level < depth; ++level)
        m_database.m_mutex.unlock();
    std::exception_ptr error;
    // The error waits until the lock is held again, because the TLocks further up will unlock it.
    try {
        work();
    } catch (...) {
        error = std::current_exception();
    }
    for (int level = 0; level < depth; ++level)
        m_database.m_mutex.lock();
    m_database.m_lockDepth = depth;
    m_database.m_current = current;
    if (error)
        std::rethrow_exception(error);
}

} // namespace quillon::sandbox
