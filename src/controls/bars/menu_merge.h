#pragma once

#include "controls/bars/bar_manager.h"

namespace quillon {

/// Lends the main menu of a child window's bars to the main window's, while the child is the active one among the
/// windows inside the main window. Nothing happens unless both have a main menu.
/// From the child's last menu entry to its first: a sub-menu whose caption, without its hotkey marks and case, is that
/// of a sub-menu of the main menu is added at the end of that one, after a separator, captioned with `childCaption`, a
/// blank and its own caption; any other entry is put into the main menu at its own place plus one. The child's own
/// menu bar is hidden meanwhile.
void MergeMainMenu(TBarManager& main, TBarManager& child, const QString& childCaption);
/// Takes back all that the child's bars have lent to the main menu, and shows the child's menu bar again.
void UnmergeMainMenu(TBarManager& main, TBarManager& child);

} // namespace quillon
