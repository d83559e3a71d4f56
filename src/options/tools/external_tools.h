#pragma once

namespace quillon {

/// The dialog "External Tools". On OK the list is stored and the main window rebuilds its menu.
bool EditExternalTools();

} // namespace quillon
