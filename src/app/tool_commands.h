#pragma once

namespace quillon {

class TControlHost;

/// Gives the main window the actions that open the program's tools, wizards and options. One whose window has no row in
/// the class factory is hidden.
void AddToolCommands(TControlHost& window);

} // namespace quillon
