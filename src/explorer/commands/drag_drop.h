#pragma once

#include "explorer/explorer_part.h"
#include "explorer/tree/nodes.h"

namespace quillon {

class TFavoriteCommands;
class TScriptCommands;

/// What may be dragged where in the tree: databases into another order or group, objects into favourites or another
/// database, favourites and scripts into folders, and text into the favourite queries.
class TExplorerDragDrop : public TExplorerPart {
public:
    TExplorerDragDrop(TfmBaseDBExplorer& explorer, TFavoriteCommands& favorites, TScriptCommands& scripts);

    /// What dropping these siblings on the target does; empty when it is refused.
    std::function<void()> GetDropAction(const TTreeNode::List& nodes, TTreeNode* target);

private:
    std::function<void()> GetDropAction(const QDropEvent& event, TTreeNode* target);
    void MoveRegistration(const TTreeNode& node, const TTreeNode& target);

    TFavoriteCommands& m_favorites;
    TScriptCommands& m_scripts;
};

} // namespace quillon
