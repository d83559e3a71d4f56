#pragma once

namespace quillon {

/// The query builder window for the class factory, and the modal builder for the grid's level dialog.
void RegisterQueryBuilderWindows();

} // namespace quillon
