#pragma once

namespace quillon {

/// Puts the designer window into the class factory.
void RegisterDesignerWindows();

} // namespace quillon
