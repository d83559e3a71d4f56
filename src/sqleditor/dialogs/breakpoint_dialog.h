#pragma once

namespace quillon {

class TBreakpoint;

/// True when the dialog was closed with OK; false for null.
bool ShowBreakpointPropertiesDialog(TBreakpoint* breakpoint);

} // namespace quillon
