#pragma once

namespace quillon {

/// Registers the SQL editor and its routes, and makes its tabs and stored queries follow the favourites.
void RegisterSqlWindowWindows();

} // namespace quillon
