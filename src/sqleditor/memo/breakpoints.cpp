/*
 * Changes a breakpoint's state; going to Available or None resets its properties but keeps Line,
 * Name and Id.
 */
#include "sqleditor/memo/breakpoints.h"

namespace quillon {

void TBreakpoint::SetState(BreakpointState state)
{
    m_state = state;
    if (state > BreakpointState::Available)
        return;
    Break = true;
    Condition.clear();
    EvaluateExpression.clear();
    PassCount = Passes = 0;
}

} // namespace quillon
