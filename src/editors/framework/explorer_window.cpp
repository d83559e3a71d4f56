#include "editors/framework/explorer_window.h"

#include <QScopedValueRollback>

namespace quillon {
namespace {

constexpr int LeastTreeHeight = 100;
constexpr int AnnotationValue = 1;

} // namespace

TfmBaseDBDependObjWExpl::TfmBaseDBDependObjWExpl(QWidget* parent) : TfmDBObject(parent)
{
    nbNavBar->AddGroup(ngExplorer);
    ngExplorer->AddControl(tlExplorerTree, true);
    ngExplorer->show();
    tlExplorerTree->setMinimumHeight(LeastTreeHeight);
    tlExplorerTree->SetMultiSelect(true);
    tlExplorerTree->SetPopupMenu(pmExplorer);
    tlExplorerTree->OnGetCellStyle = [](const TTreeNode& node, int, TCellStyle& style) {
        style.Bold = node.Level() == 0 && node.Count() > 0;
        if (style.Bold)
            style.Suffix = Format("(%d)", node.Count());
        else if (!node.Text(AnnotationValue).trimmed().isEmpty())
            style.Suffix = '[' + node.Text(AnnotationValue) + ']';
    };
    When(tlExplorerTree, &TTreeList::FocusedNodeChanged, [this](TTreeNode* node) {
        if (node && !m_refilling)
            SelectExplorerItem(*node);
    });
}

void TfmBaseDBDependObjWExpl::SetExplorerVisible(bool visible)
{
    if (visible == IsExplorerVisible())
        return;
    ngExplorer->setVisible(visible);
    RefreshExplorer();
}

void TfmBaseDBDependObjWExpl::SelectExplorerItemSafely(TTreeNode* node)
{
    const QScopedValueRollback refilling(m_refilling, true);
    tlExplorerTree->SetFocusedNode(node);
}

void TfmBaseDBDependObjWExpl::RefreshExplorer()
{
    if (!IsExplorerVisible() || !IsExistingObject() || !GetManagerDatabase() || m_refilling)
        return;
    const QScopedValueRollback refilling(m_refilling, true);
    TTreeList& tree = *tlExplorerTree;
    const TTreeNode* focused = tree.FocusedNode();
    const int group = !focused ? 0 : focused->Parent() ? focused->Parent()->Index() : focused->Index();
    const int item = focused && focused->Parent() ? focused->Index() : -1;
    QSet<int> opened;
    for (const TTreeNode* node : tree.Nodes()) {
        if (tree.IsExpanded(node))
            opened << node->Index();
    }
    {
        const TUpdateLock lock(tree);
        tree.Clear();
        FillExplorerTree();
    }
    for (TTreeNode* node : tree.Nodes()) {
        if (opened.contains(node->Index()))
            tree.SetExpanded(node);
    }
    TTreeNode* node = tree.Node(std::min(group, tree.Count() - 1));
    TTreeNode* child = node ? node->Child(std::min(item, node->Count() - 1)) : nullptr;
    tree.SetFocusedNode(child ? child : node);
}

void TfmBaseDBDependObjWExpl::RefreshContents()
{
    TfmDBObject::RefreshContents();
    RefreshExplorer();
}

void TfmBaseDBDependObjWExpl::LocalizerLanguageChanged()
{
    TfmDBObject::LocalizerLanguageChanged();
    RefreshExplorer();
}

} // namespace quillon
