#pragma once

#include "sandbox/values/value.h"

#include <exception>
#include <functional>
#include <span>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;
struct sqlite3_value;
struct sqlite3_context;

namespace quillon::sandbox {

class TStore;

/// A statement of SQLite that is being run; it goes back to its store's pool afterwards.
class TPrepared {
public:
    TPrepared(TStore& store, const std::string& sql, TRow parameters);
    ~TPrepared();
    TPrepared(const TPrepared&) = delete;
    TPrepared& operator=(const TPrepared&) = delete;

    /// False after the last row.
    bool Next(TRow& row);

private:
    TStore& m_store;
    std::string m_sql;
    TRow m_parameters;
    sqlite3_stmt* m_statement = nullptr;
};

/// The one connection to SQLite that all sessions of a database share, under the database's lock. It is always inside
/// a transaction of SQLite's; those of the sessions are kept in the rows themselves (see transaction.h).
class TStore {
public:
    /// An empty name opens a store in memory. Throws ORA-01102 if another process has the file.
    explicit TStore(const std::string& file);
    ~TStore();
    TStore(const TStore&) = delete;
    TStore& operator=(const TStore&) = delete;

    void LoadFrom(const std::string& file);
    void SaveTo(const std::string& file);
    /// Makes what was written last beyond the process.
    void Flush();

    void Run(const std::string& sql, TRow parameters = {});
    std::vector<TRow> Rows(const std::string& sql, TRow parameters = {});
    /// The first column of the first row, or NULL.
    TValue Value(const std::string& sql, TRow parameters = {});

    using TScalar = std::function<TValue(std::span<TValue>)>;
    /// An exception of the function comes out of the statement that called it.
    void AddFunction(const char* name, bool deterministic, TScalar function);
    using TTest = std::function<bool(std::int64_t)>;
    /// A test of one integer, such as whether a row's transaction is seen, which is asked for every row read.
    void AddTest(const char* name, TTest test);
    /// Writes the text into one whose room is kept from call to call.
    using TFormat = void (*)(std::int64_t, std::int64_t, std::string&);
    /// A text made of two integers, such as a row's ROWID, which is asked for every row read; NULL of a NULL.
    void AddFormat(const char* name, TFormat format);
    /// The result is the values that are not NULL, folded from the left.
    void AddAggregate(const char* name, TValue (*fold)(const TValue&, const TValue&));

    /// Asked now and then during a long query; true ends it with ORA-01013.
    std::function<bool()> IsInterrupted;

private:
    friend class TPrepared;
    struct TCallback;

    void Close();
    [[noreturn]] void ThrowLastError();

    sqlite3* m_connection = nullptr;
    bool m_inFile;
    bool m_reading = false;
    std::exception_ptr m_functionError;
    std::unordered_multimap<std::string, sqlite3_stmt*> m_pool;
};

} // namespace quillon::sandbox
