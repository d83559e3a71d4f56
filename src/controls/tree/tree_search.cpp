/*
 * Presents a tree list to the search engine as a numbered list of nodes. The nodes are collected
 * anew on each call, so a number fits only while the tree stays unchanged.
 */
#include "controls/tree/tree_search.h"

#include "controls/tree/tree_list.h"

#include <algorithm>

namespace quillon {

TTreeSearch::TTreeSearch(TTreeList& tree) : Engine(static_cast<ISearchableTree&>(*this)), m_tree(&tree) {}

TTreeNode::List TTreeSearch::Nodes() const
{
    return m_tree ? m_tree->AllNodes() : TTreeNode::List();
}

QStringList TTreeSearch::NodeTexts() const
{
    QStringList texts;
    for (const TTreeNode* node : Nodes())
        texts.append(m_tree->IsNodeVisible(node) && (!CanFind || CanFind(*node)) ? node->Text() : QString());
    return texts;
}

int TTreeSearch::FocusedNodeIndex() const
{
    const TTreeNode::List nodes = Nodes();
    const auto focused = std::find(nodes.begin(), nodes.end(), m_tree ? m_tree->FocusedNode() : nullptr);
    return focused == nodes.end() ? -1 : int(focused - nodes.begin());
}

void TTreeSearch::FocusNodeAt(int index)
{
    m_tree->SetFocusedNode(Nodes().at(index));
}

} // namespace quillon
