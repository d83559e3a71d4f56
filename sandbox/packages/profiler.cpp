// DBMS_PROFILER. A started profiler keeps its run in the tables of the session's schema, within the session's
// transaction; their absence is the package's error code 2. Each call and each line of a block adds a millisecond to
// the run's time. The sandbox runs no stored PL/SQL, so only anonymous blocks become units of a run.

#include "sandbox/packages/profiler.h"

#include "sandbox/engine/cursor.h"
#include "sandbox/engine/function.h"
#include "sandbox/engine/procedure.h"
#include "sandbox/engine/session.h"
#include "sandbox/values/text.h"

#include <algorithm>

namespace quillon::sandbox {
namespace {

using A = const TArguments&;

constexpr std::int64_t Success = 0;
constexpr std::int64_t ErrorIO = 2;
constexpr std::int64_t ElapsedPerCall = 1'000'000; ///< nanoseconds that each call adds to a run

TValue Start(A a)
{
    TSession& session = a.Session;
    try {
        TRow row;
        const TResult next = session.Run("SELECT plsql_profiler_runnumber.NEXTVAL FROM DUAL");
        if (!next.Cursor || !next.Cursor->Next(row))
            return ErrorIO;
        const std::int64_t run = row[0].ToInteger();
        session.Run("INSERT INTO plsql_profiler_runs (runid, run_owner, run_date, run_comment, run_total_time) VALUES ("
                    + std::to_string(run) + ", USER, SYSDATE, TO_CHAR(SYSDATE), 0)");
        session.ProfilerRun = run;
    } catch (const EServerError&) {
        return ErrorIO;
    }
    return Success;
}

/// Adds the time of a call to the run; false when the run cannot be written.
bool Record(TSession& session)
{
    if (!session.ProfilerRun)
        return true;
    try {
        session.Run("UPDATE plsql_profiler_runs SET run_total_time = run_total_time + " + std::to_string(ElapsedPerCall)
                    + " WHERE runid = " + std::to_string(*session.ProfilerRun));
    } catch (const EServerError&) {
        return false;
    }
    return true;
}

TValue Flush(A a)
{
    return Record(a.Session) ? Success : ErrorIO;
}

TValue Stop(A a)
{
    const bool recorded = Record(a.Session);
    a.Session.ProfilerRun.reset();
    return recorded ? Success : ErrorIO;
}

TValue PauseOrResume(A a)
{
    return Record(a.Session) ? Success : ErrorIO;
}

const TFunction functions[] = {
    {"DBMS_PROFILER.START_PROFILER", "N:tt", Start, TFunction::Volatile | TFunction::AcceptsNull},
    {"DBMS_PROFILER.STOP_PROFILER", "N:", Stop, TFunction::Volatile},
    {"DBMS_PROFILER.FLUSH_DATA", "N:", Flush, TFunction::Volatile},
    {"DBMS_PROFILER.PAUSE_PROFILER", "N:", PauseOrResume, TFunction::Volatile},
    {"DBMS_PROFILER.RESUME_PROFILER", "N:", PauseOrResume, TFunction::Volatile},
    {"DBMS_PROFILER.INTERNAL_VERSION_CHECK", "N:", [](A) -> TValue { return Success; }},
};

const TProcedure version{"DBMS_PROFILER.GET_VERSION", "MAJOR MINOR", [](TInvocation& call) {
                             call.Out("MAJOR", 2, DataType::Number);
                             call.Out("MINOR", 0, DataType::Number);
                         }};

} // namespace

void RecordProfiledBlock(TSession& session, std::string_view block)
{
    if (!session.ProfilerRun)
        return;
    const std::string run = std::to_string(*session.ProfilerRun);
    const bool profiler = Upper(std::string(block)).find("DBMS_PROFILER.") != std::string::npos;
    try {
        TRow row;
        const TResult units = session.Run("SELECT COUNT(*) + 1 FROM plsql_profiler_units WHERE runid = " + run);
        if (!units.Cursor || !units.Cursor->Next(row))
            return;
        const std::string unit = std::to_string(row[0].ToInteger());
        session.Run(
            "INSERT INTO plsql_profiler_units (runid, unit_number, unit_type, unit_owner, unit_name, total_time) "
            "VALUES ("
            + run + ", " + unit + ", "
            + (profiler ? "'PACKAGE BODY', 'SYS', 'DBMS_PROFILER'" : "'ANONYMOUS BLOCK', '<anonymous>', '<anonymous>'")
            + ", 0)");
        const auto lines = 1 + std::count(block.begin(), block.end(), '\n');
        for (std::int64_t line = 1; line <= lines; ++line)
            session.Run(
                "INSERT INTO plsql_profiler_data (runid, unit_number, line#, total_occur, total_time, min_time, "
                "max_time) VALUES ("
                + run + ", " + unit + ", " + std::to_string(line) + ", 1, " + std::to_string(ElapsedPerCall) + ", "
                + std::to_string(ElapsedPerCall) + ", " + std::to_string(ElapsedPerCall) + ")");
        session.Run("UPDATE plsql_profiler_runs SET run_total_time = run_total_time + "
                    + std::to_string(ElapsedPerCall * lines) + " WHERE runid = " + run);
    } catch (const EServerError&) {
        // Without the tables nothing is recorded, as the package's flush would fail.
    }
}

} // namespace quillon::sandbox
