#pragma once

#include <QString>
#include <memory>
#include <vector>

namespace quillon {

enum class BreakpointState : quint8 { None = 0, Available = 1, Set = 2, Disabled = 3 };

/// A line at which the debugger stops, or could stop.
class TBreakpoint {
public:
    /// Follows the edits; -1 once the line has been deleted.
    int Line = -1;
    /// The debugger's address of the line.
    QString Name;
    QString Condition;
    QString EvaluateExpression;
    bool Break = true;
    int PassCount = 0;
    /// For the debugger: its number for the breakpoint, and how often it was passed.
    int Id = 0;
    int Passes = 0;

    BreakpointState State() const { return m_state; }
    /// None and Available clear the properties.
    void SetState(BreakpointState state);

private:
    BreakpointState m_state = BreakpointState::None;
};

using TBreakpoints = std::vector<std::unique_ptr<TBreakpoint>>;

} // namespace quillon
