#pragma once

#include "controls/tree/tree_node.h"
#include "foundation/searching_engine.h"

#include <QPointer>

namespace quillon {

class TTreeList;

/// A search engine over the loaded nodes of a tree list, open or closed: `search.Engine.Find()`.
class TTreeSearch : private ISearchableTree {
public:
    explicit TTreeSearch(TTreeList& tree);
    Q_DISABLE_COPY_MOVE(TTreeSearch)

    TSearchingEngine Engine;
    /// Keeps nodes such as folders from being found.
    TTreeNode::Predicate CanFind;

private:
    TTreeNode::List Nodes() const;
    QStringList NodeTexts() const override;
    int FocusedNodeIndex() const override;
    void FocusNodeAt(int index) override;

    QPointer<TTreeList> m_tree;
};

} // namespace quillon
