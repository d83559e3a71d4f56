#pragma once

namespace quillon {

/// Puts the object editors into the class factory, and installs the compile dialog.
void RegisterEditorsWindows();

} // namespace quillon
