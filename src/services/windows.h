#pragma once

namespace quillon {

/// Enters this folder's windows into the class factory.
void RegisterServicesWindows();

} // namespace quillon
