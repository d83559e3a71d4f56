#pragma once

#include "controls/tree/tree_list.h"
#include "editors/framework/object_editor.h"

namespace quillon {

/// An object editor whose navigation bar has a small tree of the object's parts: groups with items below them. An
/// item's second value is its annotation, such as a column's type.
class TfmBaseDBDependObjWExpl : public TfmDBObject {
public:
    explicit TfmBaseDBDependObjWExpl(QWidget* parent = nullptr);

    bool IsExplorerVisible() const { return !ngExplorer->isHidden(); }
    void SetExplorerVisible(bool visible);
    /// Fills the tree again; the focus stays at its position.
    void RefreshExplorer();
    void LocalizerLanguageChanged() override;

    CONTROL(TNavGroup, ngExplorer, "Explorer");
    CONTROL(TTreeList, tlExplorerTree);
    CONTROL(QMenu, pmExplorer);

protected:
    /// Adds the groups and items to the emptied tree.
    virtual void FillExplorerTree() = 0;
    /// The user has moved to the node, and the window follows.
    virtual void SelectExplorerItem(TTreeNode& /*node*/) {}
    /// Moves the focus without `SelectExplorerItem`.
    void SelectExplorerItemSafely(TTreeNode* node);

    void RefreshContents() override;

private:
    bool m_refilling = false;
};

} // namespace quillon
