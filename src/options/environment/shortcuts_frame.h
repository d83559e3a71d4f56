#pragma once

#include "controls/kit.h"
#include "controls/tree/tree_list.h"
#include "settings/global_shortcuts.h"

namespace quillon {

/// Asks for a key; true when the dialog was left with OK, and `shortCut` then holds it.
bool EditShortCut(TShortCut& shortCut);

/// Lists the global shortcuts by category, and changes them in place.
class TShortcutsFrame : public TLocalizedFrame {
public:
    TShortcutsFrame(TGlobalShortcuts& shortcuts, QWidget* parent);

    void LoadOptions();

private:
    TGlobalShortCut* ItemOf(const TTreeNode* node) const;
    void Edit(TTreeNode* node);

    TGlobalShortcuts& m_shortcuts;

    CONTROL(TTreeList, tlShortcuts);
    CONTROL(QPushButton, buEditShortcut, "&Edit...");
};

} // namespace quillon
