#pragma once

namespace quillon {

/// Enters this folder's windows into the class factory, and assigns the routes to them.
void RegisterTransferWindows();

} // namespace quillon
