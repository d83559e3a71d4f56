/*
 * Runs SQL over one SQLite connection and lets SQLite call C++ functions while it does. Run, Rows
 * and Value each build a TPrepared, which takes an idle statement from the pool or prepares a new
 * one, binds the parameters, steps through the rows and puts the statement back. The Add methods
 * hand SQLite a TCallback, which SQLite then owns. An exception from such a function waits in the
 * store until the failed step reaches ThrowLastError. Methods that have to end the standing
 * transaction begin the next one themselves.
 */
#include "sandbox/engine/store.h"

#include "sandbox/values/error.h"

#include <sqlite3.h>

#include <array>
#include <utility>

namespace quillon::sandbox {
namespace {

using Form = TValue::Form;

// The pool is emptied as a whole: when 500 statements are idle, the next one to come back
// finalizes them all and is then alone in it.
constexpr std::size_t PoolSize = 500;
// Counted in instructions of SQLite's virtual machine, not in rows. A smaller number notices a
// cancellation sooner but asks more often.
constexpr int StepsBetweenInterrupts = 10'000;
/// Most calls have no more arguments than this, and need no memory of their own for them.
constexpr int InlineArguments = 8;

/// Reuses the text buffer of `value`, as most values are read in loops.
void Read(sqlite3_value* source, TValue& value)
{
    // The number fields that do not apply are set to 0, so a value reused for the next row keeps
    // nothing of the last one.
    const int type = sqlite3_value_type(source);
    value.Integer = type == SQLITE_INTEGER ? sqlite3_value_int64(source) : 0;
    value.Real = type == SQLITE_FLOAT ? sqlite3_value_double(source) : 0;
    value.Text.clear();
    if (type == SQLITE_TEXT || type == SQLITE_BLOB) {
        value.Kind = type == SQLITE_TEXT ? Form::Text : Form::Bytes;
        // SQLite gives a null pointer for a blob of no bytes; the text, already cleared, then
        // stays empty and the kind is still Bytes.
        if (const void* bytes = sqlite3_value_blob(source))
            value.Text.assign(static_cast<const char*>(bytes), sqlite3_value_bytes(source));
    } else {
        value.Kind = type == SQLITE_INTEGER ? Form::Integer : type == SQLITE_FLOAT ? Form::Real : Form::Null;
    }
}

// SQLITE_STATIC means that SQLite does not copy the text, so `value` must live unchanged until the
// bindings are cleared. A NULL binds nothing, since SQLite reads an unbound parameter as NULL.
void Bind(sqlite3_stmt* statement, int index, const TValue& value)
{
    if (value.Kind == Form::Integer)
        sqlite3_bind_int64(statement, index, value.Integer);
    else if (value.Kind == Form::Real)
        sqlite3_bind_double(statement, index, value.Real);
    else if (value.Kind == Form::Text)
        sqlite3_bind_text64(statement, index, value.Text.data(), value.Text.size(), SQLITE_STATIC, SQLITE_UTF8);
    else if (value.Kind == Form::Bytes)
        sqlite3_bind_blob64(statement, index, value.Text.data(), value.Text.size(), SQLITE_STATIC);
}

// SQLITE_TRANSIENT makes SQLite copy the text, as `value` is often a temporary that is gone when
// the callback returns. A NULL sets no result, which SQLite takes as NULL.
void Return(sqlite3_context* context, const TValue& value)
{
    if (value.Kind == Form::Integer)
        sqlite3_result_int64(context, value.Integer);
    else if (value.Kind == Form::Real)
        sqlite3_result_double(context, value.Real);
    else if (value.Kind == Form::Text)
        sqlite3_result_text64(context, value.Text.data(), value.Text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    else if (value.Kind == Form::Bytes)
        sqlite3_result_blob64(context, value.Text.data(), value.Text.size(), SQLITE_TRANSIENT);
}

} // namespace

/// A function of ours as SQLite calls it.
struct TStore::TCallback {
    // C++ exceptions must not unwind through SQLite's C frames. The exception is kept in the store
    // and SQLite is told only that the call failed; the empty message is not seen, because
    // ThrowLastError looks at the kept exception first.
    template <typename TBody>
    static void Guarded(sqlite3_context* context, TBody body)
    {
        auto& self = *static_cast<TCallback*>(sqlite3_user_data(context));
        try {
            body(self);
        } catch (...) {
            self.Store.m_functionError = std::current_exception();
            sqlite3_result_error(context, "", 0);
        }
    }

    static void Call(sqlite3_context* context, int count, sqlite3_value** values)
    {
        Guarded(context, [&](TCallback& self) {
            std::array<TValue, InlineArguments> inlined;
            // Stays empty for up to 8 arguments, which then use the array; with 9, all 9 go here
            // and the array is unused.
            TRow more(count > InlineArguments ? count : 0);
            const std::span<TValue> arguments =
                count > InlineArguments ? std::span<TValue>(more) : std::span<TValue>(inlined.data(), count);
            for (int index = 0; index < count; ++index)
                Read(values[index], arguments[index]);
            Return(context, self.Scalar(arguments));
        });
    }

    // A NULL argument reaches the test as 0, which is what SQLite reads from it as an integer.
    static void Ask(sqlite3_context* context, int, sqlite3_value** values)
    {
        Guarded(context, [&](TCallback& self) {
            sqlite3_result_int(context, self.Test(sqlite3_value_int64(values[0])) ? 1 : 0);
        });
    }

    static void Format(sqlite3_context* context, int, sqlite3_value** values)
    {
        Guarded(context, [&](TCallback& self) {
            if (sqlite3_value_type(values[0]) == SQLITE_NULL || sqlite3_value_type(values[1]) == SQLITE_NULL)
                return sqlite3_result_null(context);
            self.Formatter(sqlite3_value_int64(values[0]), sqlite3_value_int64(values[1]), self.Formatted);
            // The text has to be copied, as the next call writes over `Formatted`.
            sqlite3_result_text64(context, self.Formatted.data(), self.Formatted.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
        });
    }

    // SQLite keeps this pointer for each group and zeroes it at first use, so null means that no
    // value other than NULL has come yet.
    static TValue*& Total(sqlite3_context* context)
    {
        return *static_cast<TValue**>(sqlite3_aggregate_context(context, sizeof(TValue*)));
    }

    // The first value that is not NULL becomes the total without a call of `Fold`: NULL, 3, NULL,
    // 4 calls it once, with 3 and 4.
    static void Step(sqlite3_context* context, int, sqlite3_value** values)
    {
        Guarded(context, [&](TCallback& self) {
            TValue value;
            Read(values[0], value);
            if (TValue*& total = Total(context); !value.IsNull() && total)
                *total = self.Fold(*total, value);
            else if (!value.IsNull())
                total = new TValue(std::move(value));
        });
    }

    // Also gives the running result of a window, so it must leave the total in place for later
    // steps. Without a total the result is NULL.
    static void Current(sqlite3_context* context)
    {
        if (const TValue* total = Total(context))
            Return(context, *total);
    }

    static void Finish(sqlite3_context* context)
    {
        Current(context);
        // The total is on the heap, and SQLite frees only the pointer to it, so it has to be
        // deleted here.
        delete std::exchange(Total(context), nullptr);
    }

    static void Destroy(void* self) { delete static_cast<TCallback*>(self); }

    // The Add methods fill these fields by position, and each sets just the one that its callback
    // uses. Reordering them means changing those initializers too.
    TStore& Store;
    TScalar Scalar;
    TValue (*Fold)(const TValue&, const TValue&) = nullptr;
    TTest Test;
    TFormat Formatter = nullptr;
    std::string Formatted;
};

// A statement in use is taken out of the pool, so the same SQL can run again while it is still
// being read; the second run prepares its own copy, and both may later be idle under one key.
TPrepared::TPrepared(TStore& store, const std::string& sql, TRow parameters)
    : m_store(store), m_parameters(std::move(parameters))
{
    if (const auto idle = store.m_pool.find(sql); idle != store.m_pool.end()) {
        auto node = store.m_pool.extract(idle);
        m_sql = std::move(node.key());
        m_statement = node.mapped();
    } else if (m_sql = sql;
               sqlite3_prepare_v2(store.m_connection, sql.c_str(), -1, &m_statement, nullptr) != SQLITE_OK) {
        store.ThrowLastError();
    }
    // Parameters beyond those in the SQL are ignored, and missing ones stay NULL. SQLite counts
    // them from 1.
    const int count = std::min(sqlite3_bind_parameter_count(m_statement), static_cast<int>(m_parameters.size()));
    for (int index = 0; index < count; ++index)
        Bind(m_statement, index + 1, m_parameters[index]);
}

TPrepared::~TPrepared()
{
    // The statement is reset before its bindings are cleared, and both happen before
    // `m_parameters`, whose text SQLite still points to, is destroyed.
    sqlite3_reset(m_statement);
    sqlite3_clear_bindings(m_statement);
    if (m_store.m_pool.size() >= PoolSize) {
        for (const auto& idle : std::exchange(m_store.m_pool, {}))
            sqlite3_finalize(idle.second);
    }
    m_store.m_pool.emplace(std::move(m_sql), m_statement);
}

bool TPrepared::Next(TRow& row)
{
    // An interrupted write would roll back SQLite's transaction, and with it the work of all sessions.
    const bool wasReading = std::exchange(m_store.m_reading, sqlite3_stmt_readonly(m_statement) != 0);
    const int status = sqlite3_step(m_statement);
    // A function called by this step may run a statement of its own, so the earlier value is put
    // back rather than false. This comes before any throw.
    m_store.m_reading = wasReading;
    if (status == SQLITE_DONE)
        return false;
    if (status != SQLITE_ROW)
        m_store.ThrowLastError();
    row.resize(sqlite3_data_count(m_statement));
    for (std::size_t column = 0; column < row.size(); ++column)
        Read(sqlite3_column_value(m_statement, static_cast<int>(column)), row[column]);
    return true;
}

// SQLite's result of opening is not looked at here; the first statements fail if the file cannot
// be used, and any such failure is reported as DatabaseInUse.
TStore::TStore(const std::string& file) : m_inFile(!file.empty())
{
    sqlite3_open_v2(m_inFile ? file.c_str() : ":memory:", &m_connection,
                    SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    // A double-quoted name that matches no column is now an error in queries, where SQLite would
    // otherwise take it as a string.
    sqlite3_db_config(m_connection, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    const char* start = "PRAGMA locking_mode = EXCLUSIVE; PRAGMA synchronous = OFF; PRAGMA temp_store = MEMORY;"
                        "PRAGMA secure_delete = OFF; BEGIN EXCLUSIVE";
    if (sqlite3_exec(m_connection, start, nullptr, nullptr, nullptr) != SQLITE_OK) {
        // The destructor does not run when a constructor throws, so the connection is closed by
        // hand.
        Close();
        throw EServerError(Ora::DatabaseInUse);
    }
    const auto progress = [](void* data) -> int {
        const auto& self = *static_cast<TStore*>(data);
        return self.m_reading && self.IsInterrupted && self.IsInterrupted();
    };
    sqlite3_progress_handler(m_connection, StepsBetweenInterrupts, progress, this);
}

TStore::~TStore()
{
    Close();
}

void TStore::Close()
{
    // SQLite keeps a connection alive behind sqlite3_close_v2 until its last statement is
    // finalized, so the idle ones go first. Closing rolls back whatever has not been committed
    // since the last Flush.
    for (const auto& idle : m_pool)
        sqlite3_finalize(idle.second);
    sqlite3_close_v2(m_connection);
}

void TStore::LoadFrom(const std::string& file)
{
    sqlite3* source = nullptr;
    sqlite3_open_v2(file.c_str(), &source, SQLITE_OPEN_READONLY, nullptr);
    // SQLite cannot copy into a connection that has a transaction open.
    Run("COMMIT");
    sqlite3_backup* copy = sqlite3_backup_init(m_connection, "main", source, "main");
    const bool copied = copy && sqlite3_backup_step(copy, -1) == SQLITE_DONE;
    sqlite3_backup_finish(copy);
    sqlite3_close(source);
    // Begun before the result is checked, so that a failed load also leaves the store inside a
    // transaction. A file without any tables copies well, hence the count.
    Run("BEGIN");
    if (!copied || Value("SELECT count(*) FROM sqlite_master").Integer == 0)
        throw EServerError(Ora::Internal, {"cannot read " + file});
}

void TStore::SaveTo(const std::string& file)
{
    // SQLite refuses VACUUM inside a transaction. It also refuses a target file that exists and is
    // not empty.
    Run("COMMIT");
    Run("VACUUM INTO ?", {file});
    Run("BEGIN");
}

void TStore::Flush()
{
    if (!m_inFile)
        return;
    // With synchronous off, the commit hands the data to the operating system without waiting for
    // the disk. The exclusive locking mode keeps the file locked between the two statements.
    Run("COMMIT");
    Run("BEGIN");
}

// Takes one step only, which is enough for a write that returns no rows.
void TStore::Run(const std::string& sql, TRow parameters)
{
    Value(sql, std::move(parameters));
}

std::vector<TRow> TStore::Rows(const std::string& sql, TRow parameters)
{
    TPrepared statement(*this, sql, std::move(parameters));
    std::vector<TRow> rows;
    for (TRow row; statement.Next(row);)
        rows.push_back(std::exchange(row, {}));
    return rows;
}

TValue TStore::Value(const std::string& sql, TRow parameters)
{
    TRow row;
    return TPrepared(*this, sql, std::move(parameters)).Next(row) ? std::move(row.front()) : TValue();
}

void TStore::AddFunction(const char* name, bool deterministic, TScalar function)
{
    // Takes any number of arguments. A function marked deterministic must give the same result for
    // the same arguments throughout a statement, as SQLite may then call it once and reuse the
    // result.
    sqlite3_create_function_v2(m_connection, name, -1, SQLITE_UTF8 | (deterministic ? SQLITE_DETERMINISTIC : 0),
                               new TCallback{*this, std::move(function)}, TCallback::Call, nullptr, nullptr,
                               TCallback::Destroy);
}

void TStore::AddTest(const char* name, TTest test)
{
    sqlite3_create_function_v2(m_connection, name, 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC,
                               new TCallback{*this, {}, nullptr, std::move(test)}, TCallback::Ask, nullptr, nullptr,
                               TCallback::Destroy);
}

void TStore::AddFormat(const char* name, TFormat format)
{
    sqlite3_create_function_v2(m_connection, name, 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC,
                               new TCallback{*this, {}, nullptr, {}, format}, TCallback::Format, nullptr, nullptr,
                               TCallback::Destroy);
}

void TStore::AddAggregate(const char* name, TValue (*fold)(const TValue&, const TValue&))
{
    // No value ever leaves a window, as the parser takes no frames.
    const auto inverse = [](sqlite3_context*, int, sqlite3_value**) {};
    sqlite3_create_window_function(m_connection, name, 1, SQLITE_UTF8, new TCallback{*this, {}, fold}, TCallback::Step,
                                   TCallback::Finish, TCallback::Current, inverse, TCallback::Destroy);
}

void TStore::ThrowLastError()
{
    // The exception is taken out of the store as it is thrown, or a later, unrelated failure would
    // throw it again.
    if (m_functionError)
        std::rethrow_exception(std::exchange(m_functionError, nullptr));
    if (sqlite3_errcode(m_connection) == SQLITE_INTERRUPT)
        throw EServerError(Ora::Cancelled);
    throw EServerError(Ora::Internal, {sqlite3_errmsg(m_connection)});
}

} // namespace quillon::sandbox
