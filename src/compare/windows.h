#pragma once

namespace quillon {

/// Gives the main window's "Compare Databases" and "Extract Database" commands their wizards.
void RegisterCompareWindows();

} // namespace quillon
