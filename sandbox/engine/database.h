#pragma once

#include "sandbox/engine/call.h"
#include "sandbox/engine/catalog.h"
#include "sandbox/engine/store.h"

#include <array>
#include <atomic>
#include <mutex>
#include <unordered_set>

namespace quillon::sandbox {

/// One database with all that its sessions share. Everything in it is guarded by one lock; see TLock.
class TDatabase {
public:
    /// Empty and in memory, unless a file is given.
    explicit TDatabase(const std::string& name, const std::string& file = {});

    /// Sets aside the rest of every open query that reads a table of SQLite which is about to change; without a
    /// name, of every query that reads a table at all.
    void BeforeChange(const std::string& storage);
    /// Writes the file, unless it would then hold uncommitted rows.
    void Flush();

    /// "19.0.0.0.0"
    std::string VersionText() const;
    int CurrentRelease() const { return Release(Version[0], Version[1]); }

    const std::string Name;
    std::array<int, 5> Version{19, 0, 0, 0, 0};
    TStore Store;
    TDictionary Dictionary{Store};
    TCatalog Catalog{Store, Dictionary};

    struct TTableState {
        std::int64_t LastRow = 0;
        /// From a row's number to the transaction's.
        std::unordered_map<std::int64_t, std::int64_t> Locks;
    };
    std::map<std::int64_t, TTableState> TableStates;
    std::unordered_set<std::int64_t> OpenTransactions;
    std::int64_t LastTransaction;
    std::set<TCursor*> OpenCursors;
    /// Those of clients.
    std::set<TSession*> Sessions;
    int LastSessionId = 0;

    // What tests see and decide.

    struct TJournalEntry {
        std::string Sql;
        std::map<std::string, std::string> Binds;
    };
    std::vector<TJournalEntry> Journal;
    /// The texts of the statements that clients released with OCI_STRLS_CACHE_DELETE, which the cache no longer keeps.
    std::vector<std::string> DeletedFromCache;
    bool KeepsJournal = false;
    int RoundTrips = 0;
    std::vector<std::shared_ptr<TRule>> Rules;
    int LogonError = 0;
    /// How many sessions are inside TSession::WaitUntil.
    std::atomic<int> Waiting = 0;

private:
    friend class TLock;

    std::recursive_mutex m_mutex;
    int m_lockDepth = 0;
    /// For whom SQLite is working.
    TSession* m_current = nullptr;
};

/// Holds a database's lock, and makes a session the one for which SQLite calls our functions. May be nested.
class TLock {
public:
    explicit TLock(TSession& session);
    explicit TLock(TDatabase& database, TSession* session = nullptr);
    ~TLock();
    TLock(const TLock&) = delete;
    TLock& operator=(const TLock&) = delete;

    /// Does something with the lock let go, however often this thread holds it.
    void Without(const std::function<void()>& work) const;

private:
    TDatabase& m_database;
    TSession* m_previous;
};

} // namespace quillon::sandbox
