#include "explorer/panels/search_panel.h"

#include "controls/editors/button_edit.h"
#include "explorer/base_explorer.h"

#include <QKeyEvent>
#include <QScopedValueRollback>

namespace quillon {
namespace {

constexpr int SearchEditWidth = 111;

Qt::CaseSensitivity CaseRule()
{
    return ExplorerOptions().UseCaseSensitiveSearch ? Qt::CaseSensitive : Qt::CaseInsensitive;
}

} // namespace

TSearchPanel::TSearchPanel(TfmBaseDBExplorer& explorer)
    : TExplorerPart(explorer),
      Bar(explorer.bmDBExplorer->AddBar("SearchPanel", "Search Panel", Qt::TopToolBarArea, true)),
      beSearch(MakeControl<QLineEdit>(&explorer, "beSearch", with::Hint("Search in DBExplorer")))
{
    beSearch->setPlaceholderText(Tr("Search"));
    AddClearButton(*beSearch);
    beSearch->setFixedWidth(SearchEditWidth);
    Bar->Links().Add({MakeControl<QLabel>(&explorer, "bsSearch", "Search:"), beSearch, bbSearchPrev, bbSearchNext,
                      bbSearchByCategory});
    explorer.When(beSearch, &QLineEdit::textChanged, [this] { SetSearchText(beSearch->text()); });
    explorer.When(beSearch, &QLineEdit::returnPressed, [this] { SearchTree(Direction::FromFocus); });
    explorer.When(explorer.MainTree, &TTreeList::FocusedNodeChanged, [this] {
        if (!m_movesFocus)
            m_shown = false;
    });
    Bind(bbSearchPrev, {}, [this] { SearchTree(Direction::Backward); });
    Bind(bbSearchNext, {}, [this] { SearchTree(Direction::Forward); });
    Bind(bbSearchByCategory, {}, [] { ExplorerOptions().SearchByCategory = !ExplorerOptions().SearchByCategory; });
    WhenIdle([this] { bbSearchByCategory->setChecked(ExplorerOptions().SearchByCategory); });

    auto& handler = explorer.MainTree->OnGetCellStyle;
    handler = [this, inherited = handler](const TTreeNode& node, int column, TCellStyle& style) {
        inherited(node, column, style);
        DrawSearchHighlight(node, style);
    };
}

void TSearchPanel::SetSearchText(const QString& text)
{
    if (text == SearchText && (m_shown || text.isEmpty()))
        return;
    SearchText = text;
    m_shown = true;
    if (beSearch->text() != text)
        beSearch->setText(text);
    SearchTree(Direction::FromFocus);
}

bool TSearchPanel::TypeAhead(const QKeyEvent& event)
{
    if (ExplorerOptions().RenameInPlace || event.modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    const QString typed = event.text();
    const QString current = m_shown ? SearchText : QString();
    // The signs that open and close a branch, and the blank, begin no text.
    const bool isCommand = current.isEmpty() && QStringLiteral("+-* ").contains(typed);
    if ((event.key() == Qt::Key_Backspace || event.key() == Qt::Key_Delete) && !current.isEmpty())
        SetSearchText(current.chopped(1));
    else if (!typed.isEmpty() && typed[0].isPrint() && !isCommand)
        SetSearchText(current + typed);
    else
        return false;
    return true;
}

bool TSearchPanel::Matches(const TTreeNode& node, Qt::CaseSensitivity rule) const
{
    // The text first: it rules out nearly every row, and it is read without leaving the node.
    if (!node.TextContains(SearchText, rule) || !m_explorer.Tabs.Shows(node))
        return false;
    const TTreeNode* root = m_explorer.Tabs.GetRootNode();
    for (const TTreeNode* above = node.Parent(); above != root; above = above->Parent()) {
        if (!ExplorerOptions().SearchInCollapsedNodes && !m_explorer.MainTree->IsExpanded(above))
            return false;
    }
    return true;
}

TTreeNode* TSearchPanel::SearchTree(Direction direction)
{
    TTreeList& tree = *m_explorer.MainTree;
    tree.viewport()->update();
    if (SearchText.isEmpty())
        return FocusedNode();
    // The focus stays with a node whose caption the user is editing.
    if (tree.indexWidget(tree.currentIndex()))
        return nullptr;

    const bool backward = direction == Direction::Backward;
    const bool inCollapsed = ExplorerOptions().SearchInCollapsedNodes;
    const TTreeNode* root = m_explorer.Tabs.GetRootNode();
    // Nothing below a closed node can match, so the walk passes over its branch, however many nodes are loaded there.
    // A tab shows the branch of its node whether that is open or not.
    const auto opens = [&](const TTreeNode* node) {
        return node->Count() > 0
               && (inCollapsed || tree.IsExpanded(node) || (root && (node == root || root->IsBelow(node))));
    };
    const auto lastOpen = [&](TTreeNode* node) {
        while (node && opens(node))
            node = node->Child(node->Count() - 1);
        return node;
    };
    const auto following = [&](const TTreeNode* node) -> TTreeNode* {
        if (opens(node))
            return node->Child(0);
        for (; node; node = node->Parent()) {
            if (TTreeNode* sibling = (node->Parent() ? *node->Parent() : tree.Root()).Child(node->Index() + 1))
                return sibling;
        }
        return nullptr;
    };
    const auto preceding = [&](const TTreeNode* node) {
        TTreeNode* sibling = (node->Parent() ? *node->Parent() : tree.Root()).Child(node->Index() - 1);
        return sibling ? lastOpen(sibling) : node->Parent();
    };
    // The ends of the tree in display order, where a search without a focused node starts and a walk wraps.
    const auto firstNode = [&] { return tree.Node(0); };
    const auto lastNode = [&] { return tree.Count() > 0 ? lastOpen(tree.Node(tree.Count() - 1)) : nullptr; };
    TTreeNode* const start = FocusedNode() ? FocusedNode() : backward ? lastNode() : firstNode();
    if (!start)
        return nullptr;
    const TTreeNode& siblings = start->Parent() ? *start->Parent() : tree.Root();
    // A start inside a closed branch is passed over too, so a second wrap ends a search without a match.
    int wraps = 0;
    const auto step = [&, bySiblings = *ExplorerOptions().SearchByCategory](const TTreeNode* node) {
        if (bySiblings) {
            const int index = node->Index() + (backward ? -1 : 1);
            wraps += index < 0 || index >= siblings.Count();
            return siblings.Child((index + siblings.Count()) % siblings.Count());
        }
        if (TTreeNode* next = backward ? preceding(node) : following(node))
            return next;
        ++wraps;
        return backward ? lastNode() : firstNode();
    };
    const Qt::CaseSensitivity rule = CaseRule();
    // Siblings that neither match nor have children are passed over in one go, up to the last of them or to `stop`.
    // Going backward, the nodes below a sibling come before it, so the walk stops short of it.
    const auto passOver = [&](TTreeNode* node, const TTreeNode* stop) {
        const TTreeNode& parent = node->Parent() ? *node->Parent() : tree.Root();
        int end = backward ? 0 : parent.Count() - 1;
        if (stop && stop->Parent() == node->Parent()
            && (backward ? stop->Index() <= node->Index() : stop->Index() >= node->Index()))
            end = stop->Index();
        int found = parent.FindChildForSearch(node->Index(), end, SearchText, rule);
        if (found < 0)
            found = end;
        else if (backward && found != node->Index() && parent.Child(found)->Count() > 0)
            ++found;
        return parent.Child(found);
    };
    TTreeNode* const first = direction == Direction::FromFocus ? start : step(start);
    TTreeNode* node = passOver(first, nullptr);
    while (!Matches(*node, rule)) {
        node = step(node);
        if (node == first || wraps > 1)
            return nullptr;
        node = passOver(node, first);
        if (node == first)
            return nullptr;
    }
    const QScopedValueRollback moving(m_movesFocus, true);
    tree.SetFocusedNode(node);
    m_shown = true;
    return node;
}

void TSearchPanel::DrawSearchHighlight(const TTreeNode& node, TCellStyle& style) const
{
    if (!m_shown || SearchText.isEmpty() || &node != m_explorer.MainTree->FocusedNode())
        return;
    style.MarkStart = int(style.Text.indexOf(SearchText, 0, CaseRule()));
    if (style.MarkStart < 0)
        return;
    // The marked part shows the text as the user typed it, not in the caption's own letters.
    style.Text.replace(style.MarkStart, SearchText.size(), SearchText);
    style.MarkLength = int(SearchText.size());
}

} // namespace quillon
