#pragma once

namespace quillon {

/// Registers the export and import wizards and assigns the routes that open them.
void RegisterTransferWindows();

} // namespace quillon
