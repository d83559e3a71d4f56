#pragma once

namespace quillon {

/// Fills in the rows of the options dialogs, the option search, the tips and the news feed.
void RegisterOptionsWindows();

} // namespace quillon
