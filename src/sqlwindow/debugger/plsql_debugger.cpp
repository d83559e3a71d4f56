/*
 * Steps an anonymous PL/SQL block by running one generated block per command on a second thread
 * and reading the outcome when that thread is done. Prepare must come first, since it obtains the
 * session id with which Start attaches. From then on a command passes through Step and Launch, and
 * DebugQueryFinished repeats it, takes another of the start's own steps or reports a pause.
 * Breakpoint and variable calls share the debug session with stepping, so they too require
 * IsPaused(), which m_state and m_stepping decide together. Once m_aborted is set, errors reach
 * the owner with code 0.
 */
#include "sqlwindow/debugger/plsql_debugger.h"

#include "foundation/captions.h"
#include "foundation/format.h"
#include "foundation/text.h"
#include "oracle/errors.h"
#include "shell/forms/base_form.h"
#include "sqlwindow/debugger/debug_blocks.h"

namespace quillon {
namespace {

// The constants of DBMS_DEBUG.
enum Reason {
    Starting = 2,
    AtBreakpoint = 3,
    Enter = 6,
    Finish = 8,
    NewLine = 9,
    Interrupt = 10,
    Exit = 15,
    Timeout = 17,
    Abort = 21,
    KernelExit = 25
};
constexpr int Success = 0;
constexpr int ErrorNullValue = 32;

constexpr int ApplicationError = 6543;
constexpr int BreakIntervalMs = 300;
/// Past the assignments with which a generated block begins.
constexpr int StepsIntoUnit = 3;
/// The most that PL/SQL takes; a deep backtrace needs it.
constexpr int BacktraceSize = 32000;

int ErrorCodeOf(const EError& error)
{
    const auto* refusal = dynamic_cast<const EOracleError*>(&error);
    return refusal ? refusal->ErrorCode : -1;
}

// For these reasons ReadRunInfo detaches and no pause is reported.
bool HasEnded(int reason)
{
    return QList<int>{Interrupt, Exit, Timeout, Abort, KernelExit}.contains(reason);
}

// The position in the list is the number: 2 gives dbms_debug.namespace_pkg_body, and anything
// outside 0 to 3 gives namespace_none.
QString NamespaceConstant(int value)
{
    static const QStringList names{"cursor", "pkgspec_or_toplevel", "pkg_body", "trigger"};
    return "dbms_debug.namespace_" + names.value(value, "none");
}

QString LibunitConstant(int value)
{
    static const QHash<int, QString> names{{0, "cursor"},  {7, "procedure"},     {8, "function"},
                                           {9, "package"}, {11, "package_body"}, {12, "trigger"}};
    return "dbms_debug.LibunitType_" + names.value(value, "Unknown");
}

/// For the inside of a literal.
QString Escaped(QString text)
{
    return text.replace(u'\'', "''");
}

QString VariableName(const QString& name)
{
    return Escaped(RemoveQuotes(name, u'\''));
}

TOracleVariables Declared(std::initializer_list<const char*> integers, std::initializer_list<const char*> strings)
{
    TOracleVariables variables;
    for (const char* name : integers)
        variables.Declare(name, OracleType::Integer);
    for (const char* name : strings)
        variables.Declare(name, OracleType::String);
    return variables;
}

// ReadRunInfo and UpdateFrames fetch these by name, so a renamed variable must change there and in
// the generated blocks as well.
TOracleVariables RunInfoVariables()
{
    TOracleVariables variables =
        Declared({"Line", "Ret", "Terminated", "Breakpoint", "StackDepth", "Reason", "Namespace", "LibunitType", "ID"},
                 {"RetAsStr", "Name", "Owner", "DBLink", "EntrypointName", "OTYPE"});
    variables.Declare("LINES", OracleType::String).BufferSize = BacktraceSize;
    return variables;
}

// Null reads as 0, which for Ret is the same number as Success.
int IntegerOf(const TOracleVariables& variables, const char* name)
{
    const TValue& value = variables.Get(name);
    return value.IsNull() ? 0 : int(value.ToInteger());
}

// No result, which is how Call reports an error, counts as failure. `alsoGood` admits one further
// code for callers to whom it is no error.
bool Succeeded(const std::optional<TOracleVariables>& result, int alsoGood = Success)
{
    return result && (IntegerOf(*result, "Ret") == Success || IntegerOf(*result, "Ret") == alsoGood);
}

} // namespace

TPLSQLDebugger::TPLSQLDebugger(const TOracleSession& session)
    : m_targetSession(session.Logon), m_debugSession(session.Logon)
{
    m_targetSession.RollbackOnDisconnect = session.RollbackOnDisconnect;
    m_targetSession.LogOn();
    m_debugSession.LogOn();
    m_targetQuery.OnThreadError = [this](const EError& error) {
        QString message = MessageOf(error);
        // Only this error is cut after its first line, keeping the line feed; others are passed on
        // whole.
        if (const qsizetype feed = message.indexOf(u'\n'); feed >= 0 && ErrorCodeOf(error) == ApplicationError)
            message.truncate(feed + 1);
        Fail(ErrorCodeOf(error), message);
    };
    m_targetQuery.OnThreadFinished = [this] {
        // The timer repeats until stopped here. A failure must survive the end of the thread, so
        // only other states become idle.
        m_breaker.stop();
        if (m_state != DebugState::dsFailed)
            m_state = DebugState::dsIdle;
        OnTargetFinished();
    };
    m_debugQuery.OnThreadError = [this](const EError& error) {
        // The session that drives the block is lost for this run, but the block itself has not failed.
        m_state = DebugState::dsIdle;
        // Must precede AbortExecution, which sets m_aborted and would turn the code of this first
        // error into 0.
        OnError(m_aborted ? 0 : ErrorCodeOf(error), MessageOf(error));
        // Nobody is left to let the block go on.
        AbortExecution();
    };
    m_debugQuery.OnThreadFinished = [this] { DebugQueryFinished(); };
    m_breaker.callOnTimeout([this] { IgnoringErrors([this] { m_targetQuery.BreakThread(); }); });
}

TPLSQLDebugger::~TPLSQLDebugger()
{
    AbortExecution();
}

// Runs in the target session, because the id handed out there is what the debug session later
// attaches to.
void TPLSQLDebugger::Prepare(const QString& block)
{
    TOracleQuery query(m_targetSession, WithCrLf(debug_blocks::Initialize));
    query.Variables.Declare("debug_session_id", OracleType::String);
    m_sessionID = query.Execute().Variables.Get("debug_session_id").ToString();
    m_targetSession.Execute("ALTER SESSION SET PLSQL_DEBUG = true");
    const QString text = TrimRight(block);
    // A closing slash is a terminator for command-line tools and no part of the block, so one is
    // dropped: "end;" followed by "/" on its own line is sent without the slash.
    m_targetQuery.SetSQL(text.endsWith(u'/') ? text.chopped(1) : text);
}

void TPLSQLDebugger::Start(bool intoUnit)
{
    m_state = DebugState::dsDebugging;
    m_startSteps = intoUnit ? StepsIntoUnit : 1;
    // -1 stands for a depth not known yet; the first stop after attaching fills it in.
    m_startDepth = -1;
    m_targetQuery.ExecuteThreaded();
    Launch(Format(debug_blocks::AttachHead, Escaped(m_sessionID)));
}

// Stepping

void TPLSQLDebugger::Continue()
{
    // No break flags, and any reason will do. The text is still not empty, which tells this
    // command from the attach in DebugQueryFinished.
    Step({"0"});
}

void TPLSQLDebugger::RunToException()
{
    Step({"dbms_debug.break_exception"});
}

void TPLSQLDebugger::StepOver()
{
    Step({"dbms_debug.break_next_line", {AtBreakpoint, Enter, Finish, NewLine}});
}

// Besides the listed reasons, a changed stack depth is enough to stop, so entering or leaving a
// routine is noticed whatever reason the server gives.
void TPLSQLDebugger::TraceInto()
{
    Step({"dbms_debug.break_any_call + dbms_debug.break_exception + dbms_debug.break_handler",
          {AtBreakpoint, Enter, Finish, NewLine},
          true});
}

void TPLSQLDebugger::TraceOut()
{
    Step({"dbms_debug.break_any_return", {Starting, AtBreakpoint, Finish, NewLine}});
}

// Remembers the command, so that DebugQueryFinished can judge the stop and repeat the command if
// need be.
void TPLSQLDebugger::Step(const TStep& step)
{
    if (!IsPaused())
        return;
    m_step = step;
    Launch(Format(debug_blocks::ContinueHead, step.BreakFlags));
}

void TPLSQLDebugger::Launch(const QString& head)
{
    m_debugQuery.SetSQL(WithCrLf(head + debug_blocks::RunInfoTail));
    m_debugQuery.Variables = RunInfoVariables();
    // Set before the thread starts: from here IsPaused() is false, and no other call can use the
    // debug session until DebugQueryFinished clears it.
    m_stepping = true;
    m_debugQuery.ExecuteThreaded();
}

void TPLSQLDebugger::DebugQueryFinished()
{
    m_stepping = false;
    // Taken before ReadRunInfo, which changes m_frames; afterwards the two depths could not be
    // compared.
    const qsizetype depthBefore = m_frames.size();
    if (m_state != DebugState::dsDebugging || !ReadRunInfo())
        return;
    const bool stops = m_step.Reasons.isEmpty() || m_step.Reasons.contains(IntegerOf(m_debugQuery.Variables, "Reason"))
                       || (m_step.StopsInOtherFrame && m_frames.size() != depthBefore);
    // Step assigns its argument to m_step, so it gets a copy and not m_step itself.
    if (!stops)
        return Step(TStep(m_step));

    if (const bool attached = m_step.BreakFlags.isEmpty(); !attached && m_startDepth < 0)
        m_startDepth = m_frames.size();
    // With `intoUnit` the count is 3: the attach uses one, and two further stops at the starting
    // depth use the others, so the fourth stop is reported. A stop at another depth is reported at
    // once, since the routine has then been reached. Without `intoUnit` the count is 1, and the
    // first stop after the attach is reported.
    if (m_startSteps > 0 && (m_startDepth < 0 || m_startDepth == m_frames.size())) {
        --m_startSteps;
        return TraceInto();
    }
    m_startSteps = 0;
    OnPaused();
}

/// False when the program cannot be stepped any further.
bool TPLSQLDebugger::ReadRunInfo()
{
    const TOracleVariables& info = m_debugQuery.Variables;
    if (IntegerOf(info, "Ret") != Success) {
        const QString message = info.Get("RetAsStr").ToString();
        IgnoringErrors([this] { m_debugSession.LogOff(); });
        Fail(IntegerOf(info, "Ret"), message);
        // A start that has not come to its first pause takes the block down with it. Fail has
        // already reported the error under its own code.
        if (m_startSteps > 0)
            AbortExecution();
        return false;
    }
    if (HasEnded(IntegerOf(info, "Reason"))) {
        Detach();
        return false;
    }
    UpdateFrames(IntegerOf(info, "StackDepth"));
    ApplyBacktrace(info.Get("LINES").ToString());
    return true;
}

// Grows by one frame at most, while a smaller depth cuts off the routines that have returned. With
// 2 frames, a depth of 5 gives 3, and ApplyBacktrace adds the other two. Only the last frame, the
// innermost, is refilled; the outer ones keep the line last seen in them.
void TPLSQLDebugger::UpdateFrames(int depth)
{
    // A frame that is skipped on the way in comes with the backtrace.
    m_frames.resize(std::clamp<qsizetype>(depth, 0, m_frames.size() + 1));
    if (m_frames.isEmpty())
        return;
    const TOracleVariables& info = m_debugQuery.Variables;
    m_frames.last() = {.ObjectID = info.Get("ID").IsNull() ? 0 : info.Get("ID").ToInteger(),
                       .ObjectType = info.Get("OTYPE").ToString(),
                       .Owner = info.Get("Owner").ToString(),
                       .Name = info.Get("Name").ToString(),
                       .Namespace = IntegerOf(info, "Namespace"),
                       .LibunitType = IntegerOf(info, "LibunitType"),
                       .Line = IntegerOf(info, "Line"),
                       .StackText = m_frames.last().StackText};
}

void TPLSQLDebugger::ApplyBacktrace(const QString& text)
{
    const QStringList lines = SplitLines(text);
    if (lines.isEmpty() || m_frames.isEmpty())
        return;
    while (m_frames.size() < lines.size())
        m_frames.insert(m_frames.size() - 1, TProgramInfo());
    for (qsizetype index = 0; index + 1 < lines.size(); ++index)
        m_frames[index].StackText = lines[index];
    // The innermost frame gets the last line even when there are more frames than lines.
    m_frames.last().StackText = lines.last();
}

// Ending

void TPLSQLDebugger::Detach()
{
    // Leaving dsDebugging first makes IsPaused() false during the call, whose errors Call drops.
    m_state = DebugState::dsDetaching;
    Call(debug_blocks::Detach);
    m_state = DebugState::dsIdle;
}

void TPLSQLDebugger::Fail(int errorCode, const QString& message)
{
    m_state = DebugState::dsFailed;
    // What goes wrong after an abort comes of the abort.
    OnError(m_aborted ? 0 : errorCode, message);
}

void TPLSQLDebugger::AbortExecution()
{
    // The order matters: without a running block m_aborted stays false, and with one only the
    // first call gets through.
    if (!m_targetQuery.ThreadIsRunning() || std::exchange(m_aborted, true))
        return;
    // A paused block waits for the debug session, which can therefore tell it to abort. While a
    // step runs, that session is busy, and its call has to be broken off instead.
    if (IsPaused()) {
        try {
            Execute(QString(debug_blocks::AbortHead) + debug_blocks::RunInfoTail, RunInfoVariables());
        } catch (const EError& error) {
            OnError(0, MessageOf(error));
        }
    } else
        IgnoringErrors([this] { m_debugQuery.BreakThread(); });
    if (m_state != DebugState::dsFailed)
        m_state = DebugState::dsIdle;
    m_breaker.start(BreakIntervalMs);
}

// Breakpoints and variables

TOracleVariables TPLSQLDebugger::Execute(const QString& block, const TOracleVariables& variables)
{
    TOracleQuery query(m_debugSession, WithCrLf(block));
    query.Variables = variables;
    query.Variables.Declare("Ret", OracleType::Integer);
    return query.Execute().Variables;
}

std::optional<TOracleVariables> TPLSQLDebugger::Call(const QString& block, const TOracleVariables& variables)
{
    try {
        return Execute(block, variables);
    } catch (const EError&) {
        return std::nullopt;
    }
}

bool TPLSQLDebugger::SetBreakpoint(qint64 unitID, int line, bool isPackageBody, const QString& name,
                                   const QString& owner)
{
    if (!IsPaused())
        return false;
    // Frames known only from the backtrace have the id 0 like the debugged block; asking for a
    // line keeps them from being taken for it.
    const auto frame = std::ranges::find_if(
        m_frames, [=](const TProgramInfo& info) { return info.ObjectID == unitID && info.Line > 0; });
    TProgramInfo unit;
    if (frame != m_frames.end()) {
        unit = *frame;
    } else {
        unit.Namespace = isPackageBody ? 2 : 1;
        unit.Owner = owner;
        unit.Name = name;
    }
    TOracleVariables variables =
        Declared({"SetResult", "EnableResult", "BreakID", "Namespace", "Line"}, {"Name", "Owner"});
    variables.Set("UnitID", unitID);
    const auto result = Call(Format(debug_blocks::SetBreakpoint, NamespaceConstant(unit.Namespace), Escaped(unit.Owner),
                                    Escaped(unit.Name), LibunitConstant(unit.LibunitType), line),
                             variables);
    const bool active =
        result && IntegerOf(*result, "SetResult") == Success && IntegerOf(*result, "EnableResult") == Success;
    // A failed attempt is recorded too, with number -1, and replaces an earlier record for the
    // same unit and line.
    m_breakpoints[{unitID, line}] = {active ? IntegerOf(*result, "BreakID") : -1, active};
    return active;
}

bool TPLSQLDebugger::EnableBreakpoint(qint64 unitID, int line, bool enable)
{
    const auto found = m_breakpoints.find({unitID, line});
    if (!IsPaused() || found == m_breakpoints.end())
        return false;
    TBreakpointRec& breakpoint = found->second;
    const char* block = enable ? debug_blocks::EnableBreakpoint : debug_blocks::DisableBreakpoint;
    // A failed disable leaves Active as it was, so the answer can still be true.
    const bool done = Succeeded(Call(Format(block, breakpoint.BreakpointID)));
    // One that failed to be enabled counts as not set.
    if (done || enable)
        breakpoint.Active = done && enable;
    return breakpoint.Active;
}

void TPLSQLDebugger::DeleteBreakpoint(qint64 unitID, int line)
{
    if (!IsPaused())
        return;
    // The record goes in any case; the server is called only for a breakpoint that it has
    // numbered.
    if (const auto removed = m_breakpoints.extract({unitID, line}); removed && removed.mapped().BreakpointID >= 0)
        Call(Format(debug_blocks::DeleteBreakpoint, removed.mapped().BreakpointID));
}

std::optional<QString> TPLSQLDebugger::GetVariableValue(const QString& name)
{
    bool isNumber = false;
    name.trimmed().toLongLong(&isNumber);
    // An empty string means that there was nothing to ask, as for "42"; nullopt means that the
    // server was asked and gave no value.
    if (name.trimmed().isEmpty() || isNumber || !IsPaused())
        return QString();
    const auto result = Call(Format(debug_blocks::GetValue, VariableName(name)), Declared({}, {"ResultBuf"}));
    // A null variable exists, so its code passes here and the empty buffer is shown as "Null".
    if (!Succeeded(result, ErrorNullValue))
        return std::nullopt;
    const QString value = result->Get("ResultBuf").ToString();
    return value.isEmpty() ? "Null" : value;
}

bool TPLSQLDebugger::SetVariableValue(const QString& name, const QString& value)
{
    return !name.trimmed().isEmpty() && IsPaused()
           && Succeeded(Call(Format(debug_blocks::SetValue, VariableName(name), Escaped(value))), ErrorNullValue);
}

} // namespace quillon
