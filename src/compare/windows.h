#pragma once

namespace quillon {

/// Gives the main window's "Compare Databases" command its wizard.
void RegisterCompareWindows();

} // namespace quillon
