#pragma once

namespace quillon {

/// Gives the "Compare Databases", "Extract Database" and "Duplicate" commands their wizards.
void RegisterCompareWindows();

} // namespace quillon
