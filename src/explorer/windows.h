#pragma once

namespace quillon {

/// Enters this folder's windows and routes into the class factory. Call it after those of the other folders.
void RegisterExplorerWindows();

} // namespace quillon
