#pragma once

namespace quillon {

/// Edits the keyboard templates of the options, and saves those on OK.
void ShowKeyTemplatesDialog();

} // namespace quillon
