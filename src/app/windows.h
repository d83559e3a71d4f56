#pragma once

namespace quillon {

/// Fills the class factory with the windows of every folder.
void RegisterAllWindows();

} // namespace quillon
