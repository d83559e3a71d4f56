/*
 * Shows the global shortcuts as a tree of categories and lets their keys be changed in a small
 * dialog. LoadOptions builds the tree and stores a shortcut's index in its node; ItemOf turns that
 * index back into the settings item, or null for a category. The button and the activation of a
 * node both end in Edit, which works on a copy of the key and updates the settings and the tree
 * only after OK. The frame keeps a reference to the settings, which must outlive it.
 */
#include "options/environment/shortcuts_frame.h"

#include "controls/core/widget_tree.h"
#include "controls/editors/hot_key_edit.h"
#include "shell/dialogs/button_frames.h"
#include "shell/dialogs/dialog.h"

namespace quillon {
namespace {

// Position of the "Shortcut" column in the list given to SetColumns.
constexpr int KeyColumn = 1;

class TfmShortCutEdit : public TfmDialog {
public:
    explicit TfmShortCutEdit(TShortCut& shortCut)
    {
        SetCaption("Edit Shortcut");
        SetHelpContext(this, 11119);
        Lay(this, Column{"Press the new keys, or Backspace for none", edShortCut, Stretch{}, frmOkCancel});
        Bind(edShortCut, shortCut);
        // Load has to follow Bind, so that the editor starts with the current key; the caller's
        // variable is written on OK.
        Bindings.Load();
        WhenClicked(frmOkCancel->buOK, [this] { Bindings.Store(); });
    }

private:
    CONTROL(THotKeyEdit, edShortCut);
    CONTROL(TOkCancelFrame, frmOkCancel);
};

} // namespace

bool EditShortCut(TShortCut& shortCut)
{
    return RunDialog<TfmShortCutEdit>(shortCut);
}

TShortcutsFrame::TShortcutsFrame(TGlobalShortcuts& shortcuts, QWidget* parent)
    : TLocalizedFrame(parent), m_shortcuts(shortcuts)
{
    tlShortcuts->SetColumns({{"tlcShortcutName", "Shortcut Name"}, {"tlcShortcut", "Shortcut", 160}});
    tlShortcuts->OnGetCellStyle = [](const TTreeNode& node, int, TCellStyle& style) { style.Bold = !node.Parent(); };
    Lay(this, Column{Grow{tlShortcuts}, Row{Stretch{}, buEditShortcut}});
    EnableWhen(buEditShortcut, [this] { return ItemOf(tlShortcuts->FocusedNode()) != nullptr; });
    WhenClicked(buEditShortcut, [this] { Edit(tlShortcuts->FocusedNode()); });
    When(tlShortcuts, &TTreeList::NodeActivated, [this](TTreeNode* node) { Edit(node); });
}

void TShortcutsFrame::LoadOptions()
{
    const TUpdateLock lock(*tlShortcuts);
    tlShortcuts->Clear();
    for (int index = 0; index < TGlobalShortcuts::Count; ++index) {
        const TGlobalShortCut* item = m_shortcuts.GetItem(index);
        if (!item)
            continue;
        const QString caption = GetShortcutCategoryCaption(TGlobalShortcuts::GetShortcutInfo(index).Category);
        // Categories are found by caption and created with their first shortcut, so an empty one
        // never appears.
        TTreeNode* category = tlShortcuts->Root().FindChild(caption);
        if (!category)
            category = tlShortcuts->Add({caption});
        // The index is the node data that ItemOf reads; category nodes are added without it.
        category->Add({GetShortcutCaption(index), ShortCutToText(item->ShortCut)}, ObjectKind::None, index);
    }
    tlShortcuts->ExpandBranch();
}

TGlobalShortCut* TShortcutsFrame::ItemOf(const TTreeNode* node) const
{
    const int* index = node ? node->DataAs<int>() : nullptr;
    return index ? m_shortcuts.GetItem(*index) : nullptr;
}

void TShortcutsFrame::Edit(TTreeNode* node)
{
    TGlobalShortCut* item = ItemOf(node);
    if (!item)
        return;
    if (TShortCut keys = item->ShortCut; EditShortCut(keys)) {
        item->ShortCut = keys;
        node->SetValue(KeyColumn, ShortCutToText(keys));
    }
}

} // namespace quillon
