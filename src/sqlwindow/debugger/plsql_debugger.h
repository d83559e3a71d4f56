#pragma once

#include "oracle/session.h"
#include "oracle/threaded_query.h"

#include <QTimer>

#include <map>
#include <optional>

namespace quillon {

/// A frame of the call stack. The debugged block has the id 0.
struct TProgramInfo {
    qint64 ObjectID = 0;
    QString ObjectType;
    QString Owner;
    QString Name;
    int Namespace = 0;
    int LibunitType = 0;
    /// From 1; 0 for a frame of which only the backtrace tells.
    int Line = 0;
    QString StackText;
};

struct TBreakpointRec {
    /// The server's number; -1 when it could not be set.
    int BreakpointID = -1;
    bool Active = false;
};

enum class DebugState { dsDebugging, dsDetaching, dsIdle, dsFailed };

/// Debugs one run of an anonymous block through DBMS_DEBUG: the block runs in one session, and a second one drives it.
/// The object lives on the GUI thread. Stepping returns at once, and is ignored unless `IsPaused()`.
class TPLSQLDebugger {
public:
    /// Opens both sessions.
    explicit TPLSQLDebugger(const TOracleSession& session);
    ~TPLSQLDebugger();

    /// The program stands, after the start or a step.
    std::function<void()> OnPaused;
    /// `errorCode` is the server's number, -1 for an error of the client; 0 for an error while aborting, which the
    /// owner may pass over.
    std::function<void(int errorCode, const QString& message)> OnError;
    /// The block has ended, in whatever way. The handler must not free the debugger.
    std::function<void()> OnTargetFinished;

    /// Afterwards, fill in `TargetVariables()` and start.
    void Prepare(const QString& block);
    TOracleVariables& TargetVariables() { return m_targetQuery.Variables; }
    /// Runs to the first line or, with `intoUnit`, on into the routine that the block calls.
    void Start(bool intoUnit = false);

    DebugState State() const { return m_state; }
    bool IsPaused() const { return m_state == DebugState::dsDebugging && !m_stepping; }
    bool WasAborted() const { return m_aborted; }
    /// The outermost first.
    const QList<TProgramInfo>& Frames() const { return m_frames; }

    void Continue();
    void StepOver();
    void TraceInto();
    void TraceOut();
    void RunToException();
    /// Also while the program runs.
    void AbortExecution();

    // Breakpoints are known by their unit and line, from 1. These answer whether the breakpoint is active afterwards.
    bool SetBreakpoint(qint64 unitID, int line, bool isPackageBody, const QString& name, const QString& owner);
    bool EnableBreakpoint(qint64 unitID, int line, bool enable);
    void DeleteBreakpoint(qint64 unitID, int line);

    /// Of the current frame; nothing for a variable that the server does not know.
    std::optional<QString> GetVariableValue(const QString& name);
    bool SetVariableValue(const QString& name, const QString& value);

private:
    /// A command continues the program again and again, until it stops for one of the reasons.
    struct TStep {
        QString BreakFlags;
        /// Empty for any.
        QList<int> Reasons{};
        bool StopsInOtherFrame = false;
    };

    void Step(const TStep& step);
    void Launch(const QString& head);
    void DebugQueryFinished();
    bool ReadRunInfo();
    void UpdateFrames(int depth);
    void ApplyBacktrace(const QString& text);
    void Detach();
    void Fail(int errorCode, const QString& message);
    /// Runs a block with the variable :Ret in the debug session.
    TOracleVariables Execute(const QString& block, const TOracleVariables& variables);
    /// The same, with nothing after an error.
    std::optional<TOracleVariables> Call(const QString& block, const TOracleVariables& variables = {});

    TOracleSession m_targetSession;
    TOracleSession m_debugSession;
    TOracleThreadedQuery m_targetQuery{m_targetSession};
    TOracleThreadedQuery m_debugQuery{m_debugSession};
    /// Repeats the break of an abort, which is lost when it comes between two calls.
    QTimer m_breaker;
    QString m_sessionID;
    DebugState m_state = DebugState::dsIdle;
    TStep m_step;
    bool m_stepping = false;
    bool m_aborted = false;
    /// The steps that the start may still take by itself, and the depth at which it began them.
    int m_startSteps = 0;
    qsizetype m_startDepth = 0;
    QList<TProgramInfo> m_frames;
    std::map<std::pair<qint64, int>, TBreakpointRec> m_breakpoints;
};

} // namespace quillon
