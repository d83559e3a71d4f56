#pragma once

namespace quillon {

/// Enters this folder's windows and routes into the class factory.
void RegisterNetConfigWindows();

} // namespace quillon
