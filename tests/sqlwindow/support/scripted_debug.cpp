/*
 * Plays a debugged PL/SQL run from a list of stops by answering the DBMS_DEBUG calls that reach
 * the sandbox. Initializing marks the target statement as held, attaching reports the start, and
 * continuing moves to the next stop that a breakpoint or a break flag asks for. Aborting or
 * detaching lets the target go. The handlers share one TProgram through a shared pointer, which
 * keeps it alive after ScriptDebugger has returned.
 */
#include "sqlwindow/support/scripted_debug.h"

#include "sandbox/engine/call.h"

#include <atomic>
#include <regex>

namespace quillon::test {
namespace {

using sandbox::TCall;

constexpr int ReasonStarting = 2, ReasonBreakpoint = 3, ReasonLine = 9, ReasonKernelExit = 25, ErrorNoSuchObject = 7,
              ErrorNullValue = 32;

// Reads an argument out of the text of the call; without a match the result is empty, which
// std::stoi refuses with an exception.
std::string Capture(const TCall& call, const char* pattern, int group = 1)
{
    std::smatch match;
    return std::regex_search(call.Sql, match, std::regex(pattern)) ? match.str(group) : std::string();
}

struct TProgram {
    // Before the first stop and past the last one there is no line to tell, so the answer ends
    // after RET and REASON.
    void Report(TCall& call, int reason) const
    {
        call.Set("RET", 0);
        call.Set("REASON", reason);
        if (Position < 0 || Position >= std::ssize(Stops))
            return;
        const TDebugStop& stop = Stops[Position];
        const std::string line = "[Line " + std::to_string(stop.Line) + "]";
        call.Set("LINE", stop.Line);
        call.Set("STACKDEPTH", stop.Unit.empty() ? 1 : 2);
        call.Set("LINES", stop.Unit.empty() ? line : "<block>\n" + line);
        if (!stop.Unit.empty()) {
            call.Set("OWNER", "SCOTT");
            call.Set("NAME", stop.Unit);
            call.Set("NAMESPACE", 1);
            call.Set("OTYPE", "PROCEDURE");
            call.Set("ID", UnitIds.at(stop.Unit));
        }
    }

    void Continue(TCall& call)
    {
        const auto asks = [&](const char* flag) { return call.Sql.find(flag) != std::string::npos; };
        const bool inUnit = Position >= 0 && !Stops[Position].Unit.empty();
        while (++Position < std::ssize(Stops)) {
            const TDebugStop& stop = Stops[Position];
            // Breakpoints come before the flags, so a stop that meets both is reported as a
            // breakpoint.
            for (const auto& [id, breakpoint] : Breakpoints) {
                if (breakpoint.Enabled && breakpoint.Line == stop.Line && breakpoint.Unit == stop.Unit)
                    return Report(call, ReasonBreakpoint);
            }
            if (asks("break_any_call") || (asks("break_next_line") && (inUnit || stop.Unit.empty()))
                || (asks("break_any_return") && inUnit && stop.Unit.empty()))
                return Report(call, ReasonLine);
        }
        Report(call, ReasonKernelExit);
    }

    struct TBreakpoint {
        std::string Unit;
        int Line;
        bool Enabled;
    };

    std::vector<TDebugStop> Stops;
    std::map<std::string, std::int64_t> UnitIds;
    std::map<int, TBreakpoint> Breakpoints;
    // A new run clears the breakpoints but not this count, so numbers go on rising.
    int LastBreakpoint = 0;
    int Position = -1;
    std::atomic<bool> Held = false;
};

} // namespace

void ScriptDebugger(TSandboxDatabase& sandbox, const QString& target, std::vector<TDebugStop> stops)
{
    const auto program = std::make_shared<TProgram>();
    program->Stops = std::move(stops);
    for (const QStringList& row : sandbox.Rows("SELECT OBJECT_NAME, OBJECT_ID FROM USER_OBJECTS"))
        program->UnitIds[row[0].toStdString()] = row[1].toLongLong();

    // Held starts as false, so the target runs through unless a debug session was initialized.
    sandbox.On(target, [=](TCall& call) { call.WaitUntil([&] { return !program->Held; }); });
    sandbox.On("dbms_debug.initialize", [=](TCall& call) {
        program->Held = true;
        program->Position = -1;
        program->Breakpoints.clear();
        call.Set("DEBUG_SESSION_ID", "0A1B0001");
    });
    sandbox.On("attach_session('0A1B0001')", [=](TCall& call) { program->Report(call, ReasonStarting); });
    sandbox.On("dbms_debug.continue(", [=](TCall& call) { program->Continue(call); });
    for (const char* ending : {"dbms_debug.abort_execution", "dbms_debug.detach_session"})
        sandbox.On(ending, [=](TCall&) { program->Held = false; });

    sandbox.On(":Ret := DBMS_DEBUG.%_BREAKPOINT(", [=](TCall& call) {
        const char* pattern = R"(\.(\w+)_BREAKPOINT\((\d+))";
        program->Breakpoints.at(std::stoi(Capture(call, pattern, 2))).Enabled = Capture(call, pattern) == "ENABLE";
        call.Set("RET", 0);
    });
    sandbox.On("DBMS_DEBUG.Set_BreakPoint", [=](TCall& call) {
        const std::string unit = Capture(call, R"(\.Name := '(\w*)')");
        const int line = std::stoi(Capture(call, R"(Line := (\d+))"));
        const bool hasCode = std::ranges::any_of(
            program->Stops, [&](const TDebugStop& stop) { return stop.Line == line && stop.Unit == unit; });
        // A line that no stop passes still gets a number, but disabled and with an error in
        // SETRESULT.
        program->Breakpoints[++program->LastBreakpoint] = {unit, line, hasCode};
        call.Set("SETRESULT", hasCode ? 0 : ErrorNoSuchObject);
        call.Set("ENABLERESULT", 0);
        call.Set("BREAKID", program->LastBreakpoint);
    });
    sandbox.On("DBMS_DEBUG.GET_VALUE", [=](TCall& call) {
        // Fails with an exception unless the program stands at a stop, as at() checks the
        // position.
        const auto& variables = program->Stops.at(program->Position).Variables;
        const auto found = variables.find(Capture(call, R"(GET_VALUE\('(\w*)')"));
        // As the server does, a variable without a value answers that it is null.
        call.Set("RET", found == variables.end() ? ErrorNoSuchObject : found->second.empty() ? ErrorNullValue : 0);
        call.Set("RESULTBUF", found == variables.end() ? std::string() : found->second);
    });
    sandbox.On("DBMS_DEBUG.SET_VALUE", [=](TCall& call) {
        const char* pattern = R"re('(\w+) := "(.*)";')re";
        // The value is written into the stop itself, so a later run finds it there too.
        program->Stops.at(program->Position).Variables[Capture(call, pattern)] = Capture(call, pattern, 2);
        call.Set("RET", 0);
    });
}

} // namespace quillon::test
