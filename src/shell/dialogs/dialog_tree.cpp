/*
 * Runs a dialog whose pages are chosen in a category tree, and keeps the focused node, the active
 * page and the caption panel in step. BuildPageTree turns the visible pages into nodes that carry
 * the page index as data. A change may start at either side: a focused node activates its page,
 * and a page change moves the focus to its node. A found option comes in through
 * PrepareFoundOption, which turns to its page before the control is pointed at.
 */
#include "shell/dialogs/dialog_tree.h"

#include "controls/core/widget_tree.h"
#include "controls/icons.h"
#include "foundation/captions.h"
#include "shell/hooks.h"

#include <QSplitter>

#include <map>

namespace quillon {
namespace {

// The map in BuildPageTree sorts by tag, so the find page comes after the pages with lower tags.
// Its last digit 0 opens and closes no level: it joins whichever level the pages before it leave
// open.
constexpr int FindPageTag = 100000;
constexpr int TreeWidth = 190;

} // namespace

TfmDialogTree::TfmDialogTree(QWidget* parent) : TfmDialog(parent)
{
    SetDefaultSize(720, 480);
    auto* splitter = MakeControl<QSplitter>(this, "spCategories");
    Lay(this, Column{
                  Grow{Panes{splitter, {tlCategories, Grow{Column{paCaption, Grow{pcPages}}}}}},
                  Rule{},
                  Row{paButtons, Grow{frmOkCancel}},
              });
    splitter->setChildrenCollapsible(false);
    // The sizes work as weights, 190 to 570, so the tree starts with about a quarter of the width,
    // as far as minimum sizes allow.
    splitter->setSizes({TreeWidth, 3 * TreeWidth});
    pcPages->SetTabsHidden(true);
    paCaption->SetAlignment(Qt::AlignLeft);
    paCaption->SetShowIcon(true);

    Localizer.OnPropertyLocalizing = [](const QObject& object, const QString&) {
        return object.objectName() != "edPassword" && object.objectName() != "edSSHPassword";
    };
    When(tlCategories, &TTreeList::FocusedNodeChanged,
         [this](TTreeNode* node) { tlCategoriesFocusedNodeChanged(node); });
    pcPages->OnPageChanging.Subscribe([this](TTabSheet* page, bool&) { pcPagesPageChanging(page); });
    pcPages->OnPageChanged.Subscribe([this] { PageChanged(); });
}

TTabSheet* TfmDialogTree::AddCategory(TTabSheet* page, int tag, const TIconSource& icon)
{
    page->Tag = tag;
    if (!icon.Value.isNull())
        page->setIcon(icon.Value);
    return pcPages->AddPage(page);
}

void TfmDialogTree::FormCreate()
{
    TfmDialog::FormCreate();
    // Without a search to put on it, the page would stand empty.
    tsFindOption->SetTabVisible(SupportsOptionSearch() && ShellHooks().CreateOptionSearchFrame);
    AddCategory(tsFindOption, FindPageTag, "edit-find");
    BuildPageTree();
    FocusPage(-1);
}

void TfmDialogTree::FormShow()
{
    TfmDialog::FormShow();
    StartFoundControlFlash();
}

void TfmDialogTree::LocalizerLanguageChanged()
{
    TfmDialog::LocalizerLanguageChanged();
    BuildPageTree();
}

// Adds the pages in the order of their tags. With the tags 11, 20, 32 and 40, the pages 20 and 32
// become children of 11; after 32 one level closes, so 40 stands beside 11. Of pages with equal
// tags the first gets the node, and a negative tag keeps a page out of the tree.
void TfmDialogTree::BuildPageTree()
{
    std::map<int, TTabSheet*> pagesByTag;
    for (TTabSheet* page : pcPages->Pages()) {
        if (page->TabVisible() && page->Tag >= 0)
            pagesByTag.emplace(page->Tag, page);
    }

    // Read before the nodes go. FocusPage then finds the new node of the same page, or takes the
    // first node if the page has none.
    const int active = pcPages->ActivePageIndex();
    {
        const TUpdateLock lock(*tlCategories);
        tlCategories->Clear();
        TTreeNode* parent = nullptr;
        for (const auto& [tag, page] : pagesByTag) {
            TTreeNode* node = (parent ? *parent : tlCategories->Root())
                                  .Add({GetPageCaption(page->PageIndex())}, ObjectKind::None, page->PageIndex());
            node->SetImage(page->icon());
            if (tag % 10 == 1)
                parent = node;
            for (int level = 2; level <= tag % 10 && parent; ++level)
                parent = parent->Parent();
        }
    }
    tlCategories->ExpandBranch();
    FocusPage(active);
}

QString TfmDialogTree::GetPageCaption(int index) const
{
    const TTabSheet* page = pcPages->Page(index);
    return page ? StripHotkey(page->Caption()) : QString();
}

int TfmDialogTree::GetNodePageIndex(const TTreeNode& node) const
{
    const int* index = node.DataAs<int>();
    return index && pcPages->Page(*index) ? *index : 0;
}

TTreeNode* TfmDialogTree::NodeOfPage(int index) const
{
    return tlCategories->FindNode([&](const TTreeNode& node) { return GetNodePageIndex(node) == index; });
}

// The handler is called directly as well, so page and caption are brought up to date even if the
// node had the focus before. An index without a node, such as the -1 from FormCreate, leads to the
// first node.
void TfmDialogTree::FocusPage(int index)
{
    TTreeNode* node = NodeOfPage(index);
    tlCategories->SetFocusedNode(node ? node : tlCategories->Node(0));
    tlCategoriesFocusedNodeChanged(tlCategories->FocusedNode());
}

void TfmDialogTree::SelectPage(const TTabSheet* page)
{
    if (page)
        FocusPage(page->PageIndex());
}

TTabSheet* TfmDialogTree::FindOwnerPage(const QWidget* control)
{
    return control ? FindEnclosing<TTabSheet>(control->parentWidget()) : nullptr;
}

void TfmDialogTree::tlCategoriesFocusedNodeChanged(TTreeNode* node)
{
    if (!node)
        return;
    pcPages->SetActivePage(pcPages->Page(GetNodePageIndex(*node)));
    PageChanged(); // also takes the tree back when the change was refused
}

// Setting the focus can lead back here through tlCategoriesFocusedNodeChanged; the comparison with
// the focused node ends that round.
void TfmDialogTree::PageChanged()
{
    const TTabSheet* page = pcPages->ActivePage();
    paCaption->SetTitle(GetPageCaption(page->PageIndex()));
    paCaption->SetIcon(page->icon());
    SetHelpContext(this, HelpContextOf(page));
    if (TTreeNode* node = NodeOfPage(page->PageIndex()); node && node != tlCategories->FocusedNode())
        tlCategories->SetFocusedNode(node);
}

void TfmDialogTree::pcPagesPageChanging(TTabSheet* page)
{
    // On the find page, Enter belongs to the search.
    frmOkCancel->buOK->setDefault(page != tsFindOption);
    if (page != tsFindOption || !ShellHooks().CreateOptionSearchFrame)
        return;
    // Each turn to the find page gets a new search frame, so the last one is given up first.
    if (m_searchFrame)
        m_searchFrame->Release();
    m_searchFrame = ShellHooks().CreateOptionSearchFrame(*this, page);
    Lay(page, Flush{Grow{m_searchFrame.data()}});
}

bool TfmDialogTree::Execute()
{
    return ShowModal() == ModalResult::Ok;
}

bool TfmDialogTree::ExecuteAtPage(int index)
{
    FocusPage(index);
    return Execute();
}

bool TfmDialogTree::ExecuteFoundOption(const TFoundOption& option)
{
    PrepareFoundOption(option);
    return Execute();
}

// The dialog is open already, so the flash is started here; ExecuteFoundOption leaves that to
// FormShow.
void TfmDialogTree::GotoFoundOption(const TFoundOption& option)
{
    PrepareFoundOption(option);
    StartFoundControlFlash();
}

void TfmDialogTree::PrepareFoundOption(const TFoundOption& option)
{
    // A page beyond those of the dialog leaves the shown one.
    if (option.PageIndex <= pcPages->PageCount())
        FocusPage(option.PageIndex);
    // A frame name that is not found falls back to the dialog itself. FoundControl becomes null
    // when the control name leads to no widget.
    const QObject* frame = option.FrameName.isEmpty() ? nullptr : FindComponent(this, option.FrameName);
    const QObject* owner = frame ? frame : this;
    if (!option.SubPageControlName.isEmpty()) {
        if (auto* pages = qobject_cast<TPageControl*>(FindComponent(owner, option.SubPageControlName)))
            pages->SetActivePage(pages->Page(option.SubPageIndex));
    }
    FoundControl = qobject_cast<QWidget*>(FindComponent(owner, option.ControlName));
    FoundItemIndex = option.ItemIndex;
}

} // namespace quillon
