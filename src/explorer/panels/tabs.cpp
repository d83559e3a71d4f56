/*
 * Keeps the navigation pane's pages: all databases, the list of windows, and user tabs that each
 * show one branch of the tree. There is a single tree widget, which moves into the page being
 * activated; m_treePage remembers where it sits. A tab stores its branch as a path of captions and
 * kinds, not as a node, so it can be written to the registry and resolved again whenever the tree
 * changes. RefillTab does that resolving and hands the result to ShowOnly, which sets the tree's
 * root and hides rows. Methods that change the tabs write the whole list back with SaveTabs.
 */
#include "explorer/panels/tabs.h"

#include "explorer/base_explorer.h"
#include "foundation/text.h"
#include "metadata/database/repository.h"
#include "server/database_lists.h"
#include "server/server.h"
#include "shell/global_data.h"

#include <QVBoxLayout>

namespace quillon {
namespace {

using TStep = TTabItem::TStep;

const QString MaxVisibleGroups = QStringLiteral("NavigationPaneMaxVisibleGroups");
// Subkeys are named Tab0, Tab1 and so on. LoadTabs cuts off this prefix to sort by the number.
const QString TabPrefix = QStringLiteral("Tab");

TRegistryKey TabsKey()
{
    return TRegistryKey(Server().GetFormsRegistryKey() + "\\DBExplorer\\Tabs");
}

// Walks from the node up to the top and prepends each step, so the path starts at the outermost
// node and ends with the node itself. A null node gives an empty path.
QList<TStep> GetNodePath(const TTreeNode* node)
{
    QList<TStep> path;
    for (; node; node = node->Parent())
        path.prepend({node->Text(), node->Kind()});
    return path;
}

// Builds the name proposed for a new tab. A folder "Columns" of table EMP in database PROD becomes
// "Columns [EMP] [PROD]". Host and database nodes get no alias suffix, and the suffix is empty
// where the node has no database.
QString NameTabFromNode(const TTreeNode& node)
{
    const TExplorerObject& object = ObjectOf(&node);
    const QString suffix = object.Database() ? Format(" [%s]", *object.Database()->Alias) : QString();
    const QString kind = GetKindSingularCaption(node.Kind());
    switch (GetNodeLevel(&node)) {
    case NodeLevel::Host:
    case NodeLevel::Database:
        return node.Text() + u' ' + kind.toLower();
    case NodeLevel::Folder:
        return node.Text() + suffix;
    case NodeLevel::SchemaFolder:
        return FormatLocalizedText("sOf2", "%s of %s", node.Text(), object.Owner) + u' ' + suffix;
    case NodeLevel::SubObjectFolder:
        return Format("%s [%s]%s", node.Text(), object.ParentName, suffix);
    case NodeLevel::FavoriteFolder:
        if (GetNodeSection(&node) == ObjectKind::FavoriteObjects)
            return node.Text() + u' ' + GetKindSingularCaption(ObjectKind::FavoriteObjects);
        return FormatLocalizedText("sFolderOf", "%s folder of %s", node.Text(),
                                   GetKindCaption(GetNodeSection(&node)).toLower());
    default:
        return node.Text() + u' ' + kind + suffix;
    }
}

// The path is stored as two parallel lists, captions by line and kind numbers by comma. Lists of
// different length, or a code that is not a number fitting a short, make the whole tab unreadable
// rather than shorten its path. A tab returned here has at least one step, which AddTab and
// HostRenamed rely on when they take the last or first one.
std::optional<TTabItem> ReadTab(const TRegistryKey& key)
{
    const QStringList texts = SplitLines(key.ReadString("PathStr"));
    const QStringList codes = key.ReadString("PathImgIdx").split(u',');
    if (texts.isEmpty() || texts.size() != codes.size())
        return {};
    TTabItem tab{key.ReadString("Name"), {}};
    for (int i = 0; i < texts.size(); ++i) {
        bool isNumber = false;
        tab.Path.append({texts[i], ObjectKind(codes[i].toShort(&isNumber))});
        if (!isNumber)
            return {};
    }
    return tab;
}

/// The index of the path's database, which is one of the first three steps whatever its state; -1 for none.
qsizetype DatabaseStep(const TTabItem& tab)
{
    // The slice starts at step 0, so an index found in it is valid in the full path as well. Paths
    // shorter than three steps give a shorter slice.
    const auto top = tab.Path.mid(0, 3);
    const auto step = std::ranges::find_if(top, IsTopCollectionKind, &TStep::Kind);
    return step == top.end() ? -1 : step - top.begin();
}

} // namespace

// Empty for a tab that shows a host, since its path has no database step.
QString TTabItem::DBAlias() const
{
    return DatabaseStep(*this) < 0 ? QString() : Path[DatabaseStep(*this)].Text;
}

// The tree starts in the page of all databases, and m_treePage has to agree with that from the
// beginning. It copies nbgAllDB, so it must be declared after it in the class.
TExplorerTabs::TExplorerTabs(TfmBaseDBExplorer& explorer)
    : TExplorerPart(explorer),
      m_windows(explorer),
      nbgAllDB(AddPage("nbgAllDB", "Databases", Icon("db-database"))),
      nbgWindowsList(AddPage("nbgWindowsList", "Windows List", Icon("view-list-details"))),
      m_treePage(nbgAllDB)
{
    nbgAllDB->layout()->addWidget(explorer.MainTree);
    nbgWindowsList->layout()->addWidget(m_windows.tlWindows);
    explorer.When(explorer.NavBar, &TNavPane::ActiveGroupChanged, [this] { ActiveGroupChanged(); });
    explorer.Tree.OnChanged.Subscribe([this] { RefillTab(); });

    const auto isTabActive = [this] { return GetActiveTab() != nullptr; };
    // An object node without children would make an empty tab, so it is refused; folders are
    // accepted even while they have none.
    const auto isBranch = [this] {
        return FocusedNode() && (FocusedNode()->HasChildren() || !IsObjectNode(FocusedNode()));
    };
    // The actions dereference the focused node or the active tab without a test and count on the
    // condition bound with them.
    Bind(aNewTab, isBranch, [this] { NewTabFromNode(*FocusedNode()); });
    Bind(aDeleteTab, isTabActive, [this] { DeleteTab(*GetActiveTab()); });
    Bind(aRenameTab, isTabActive, [this] { RenameActiveTab(); });
    Bind(aWindowList, {}, [this] { m_explorer.NavBar->SetActiveGroup(nbgWindowsList); });
}

// Also runs from the constructor's initializer list, so it may use only the base class part and
// members already initialized. The page must have a layout, because ActiveGroupChanged later adds
// the tree to it.
QWidget* TExplorerTabs::AddPage(const QString& name, const QString& caption, const QIcon& image)
{
    auto* page = new QWidget;
    page->setObjectName(name);
    (new QVBoxLayout(page))->setContentsMargins({});
    m_explorer.NavBar->AddGroup(page, caption, image);
    return page;
}

// Only the two fixed pages have captions to translate; a tab's name is text that was stored or
// typed.
void TExplorerTabs::Recaption()
{
    m_explorer.NavBar->SetCaption(nbgAllDB, GetLocalizedText("sDatabases", "Databases"));
    m_explorer.NavBar->SetCaption(nbgWindowsList, Tr("Windows List"));
}

// The list of tabs

void TExplorerTabs::LoadTabs()
{
    // Tabs are appended to m_tabs without clearing it, so this is meant to run once, on an empty
    // list.
    const TRegistryKey key = TabsKey();
    if (!ExplorerOptions().AutoExpandNavigationPane)
        m_explorer.NavBar->SetButtonLimit(key.ReadInteger(MaxVisibleGroups, -1));
    QStringList names = key.SubKeyNames();
    // Sorted by number, since by text "Tab10" would come before "Tab2".
    std::ranges::sort(names, {}, [](const QString& name) { return name.mid(TabPrefix.size()).toInt(); });
    for (const QString& name : names) {
        if (std::optional<TTabItem> tab = ReadTab(key.SubKey(name)))
            AddTab(*tab);
    }
    RefillTab();
}

// Deletes the key and writes everything anew in one transaction, so removed tabs leave no subkeys
// and the numbers close up: after deleting the second of three tabs, Tab0 and Tab1 remain. The
// button limit lives under the same key and must be rewritten too. A stored tab that ReadTab
// rejected is not in m_tabs and disappears with the next save.
void TExplorerTabs::SaveTabs() const
{
    const TRegistryKey key = TabsKey();
    key.Registry().Transaction([&] {
        key.Delete();
        key.WriteInteger(MaxVisibleGroups, m_explorer.NavBar->ButtonLimit());
        int number = 0;
        for (const TTabItem& tab : m_tabs) {
            QStringList texts;
            QStringList codes;
            for (const TStep& step : tab.Path) {
                texts << step.Text;
                codes << QString::number(KindCode(step.Kind));
            }
            key.SubKey(TabPrefix + QString::number(number++))
                .Write({{"PathStr", JoinLines(texts)},
                        {"PathImgIdx", codes.join(u',')},
                        {"Name", tab.Name},
                        {"Hidden", qint32(!m_explorer.NavBar->IsGroupVisible(tab.Group))}});
        }
    });
}

// Needs a path with at least one step, because the last step's kind chooses the icon.
void TExplorerTabs::AddTab(TTabItem tab)
{
    tab.Group = AddPage({}, tab.Name, KindIcon(tab.Path.last().Kind));
    m_tabs.push_back(std::move(tab));
}

void TExplorerTabs::NewTabFromNode(const TTreeNode& node, QString name)
{
    // Path and proposed name are taken before the prompt, and the node is not touched after it, so
    // the node may vanish while the dialog is open. A name passed in skips the prompt; cancelling
    // changes nothing.
    const QList<TStep> path = GetNodePath(&node);
    if (name.isEmpty()) {
        name = NameTabFromNode(node);
        if (!InputQueryText(GetLocalizedText("sNewTab", "New Tab"),
                            GetLocalizedText("sEnterNewTabName", "Enter new tab name"), name))
            return;
    }
    AddTab({name, path});
    m_explorer.NavBar->SetActiveGroup(m_tabs.back().Group);
    SaveTabs();
    LoadActiveTab();
}

void TExplorerTabs::RenameActiveTab()
{
    QString name = GetActiveTab()->Name;
    const QString prompt = GetLocalizedText("sEnterNewNameOfTab", "Enter new name of the tab");
    // The active tab is looked up again after the dialog instead of keeping a pointer to it, as
    // the tabs can change while the dialog is open.
    if (!InputQueryText(GetLocalizedText("sRenameTab", "Rename Query"), prompt, name) || !GetActiveTab())
        return;
    GetActiveTab()->Name = name;
    m_explorer.NavBar->SetCaption(GetActiveTab()->Group, name);
    SaveTabs();
}

void TExplorerTabs::DeleteTab(const TTabItem& tab)
{
    // The argument usually refers to an element of m_tabs and dangles after the removal, so the
    // page is copied first.
    QWidget* page = tab.Group;
    // The tree must leave the page before the page is removed. The test is on m_treePage and not
    // on the active group, because the tree stays in its last tab while the list of windows is
    // shown.
    if (page == m_treePage)
        ShowAllDatabases();
    m_tabs.remove_if([page](const TTabItem& each) { return each.Group == page; });
    m_explorer.NavBar->RemoveGroup(page);
    SaveTabs();
}

void TExplorerTabs::DeleteTabsOfDatabase(const QString& alias)
{
    // The iterator moves on before DeleteTab removes the element it pointed to. This needs a
    // container such as std::list, whose other iterators survive a removal.
    for (auto next = m_tabs.begin(); next != m_tabs.end();) {
        if (const TTabItem& tab = *next++; SameText(tab.DBAlias(), alias))
            DeleteTab(tab);
    }
}

void TExplorerTabs::ObjectRenamed(const TExplorerObject& object, const QString& newName)
{
    for (TTabItem& tab : m_tabs) {
        for (qsizetype i = 1; i < tab.Path.size() && SameText(tab.DBAlias(), *object.Database()->Alias); ++i) {
            TStep& step = tab.Path[i];
            // An object's schema stands two steps above it, with the folder between. When EMP of
            // SCOTT is renamed, the path PROD, SCOTT, Tables, EMP changes at index 3, while the
            // same path under HR keeps its name because index 1 holds another owner.
            const bool inOtherSchema =
                i > 1 && tab.Path[i - 2].Kind == ObjectKind::Schema && tab.Path[i - 2].Text != object.Owner;
            if (step.Kind == object.Kind && step.Text == object.Name && !inOtherSchema)
                step.Text = newName;
        }
    }
    SaveTabs();
}

void TExplorerTabs::DatabaseRenamed(const QString& oldAlias, const TOraDatabase& database)
{
    for (TTabItem& tab : m_tabs) {
        if (!SameText(tab.DBAlias(), oldAlias))
            continue;
        // For a non-empty old alias, the match above means that the path has a database step, so
        // the index is not -1. A host step in front is captioned anew from the database as it is
        // now.
        const qsizetype step = DatabaseStep(tab);
        tab.Path[step].Text = *database.Alias;
        if (step > 0 && IsDBHostKind(tab.Path.first().Kind))
            tab.Path.first().Text = GetDatabaseHostCaption(database);
    }
    SaveTabs();
}

void TExplorerTabs::HostRenamed(const QString& oldCaption, const QString& newCaption)
{
    // Tabs of databases below the host begin with the same step, so they are updated along with
    // the host's own tab.
    for (TTabItem& tab : m_tabs) {
        if (IsDBHostKind(tab.Path.first().Kind) && SameText(tab.Path.first().Text, oldCaption))
            tab.Path.first().Text = newCaption;
    }
    SaveTabs();
}

// The active page

TTabItem* TExplorerTabs::GetActiveTab() const
{
    // Null on the two fixed pages, which have no entry in m_tabs.
    const auto tab = std::ranges::find(m_tabs, m_explorer.NavBar->ActiveGroup(), &TTabItem::Group);
    return tab == m_tabs.end() ? nullptr : const_cast<TTabItem*>(&*tab);
}

bool TExplorerTabs::ShowsWindows() const
{
    return m_explorer.NavBar->ActiveGroup() == nbgWindowsList;
}

TTreeNode* TExplorerTabs::GetRootNode() const
{
    // Null has two meanings here: the windows are listed, or the tree is shown from its own root.
    // Shows tells them apart by testing ShowsWindows first.
    return ShowsWindows() ? nullptr : TTreeList::NodeOf(m_explorer.MainTree->rootIndex());
}

bool TExplorerTabs::Shows(const TTreeNode& node) const
{
    return !ShowsWindows() && (!GetRootNode() || node.IsBelow(GetRootNode()))
           && m_explorer.MainTree->IsNodeVisible(&node);
}

void TExplorerTabs::ShowAllDatabases()
{
    m_explorer.NavBar->SetActiveGroup(nbgAllDB);
}

void TExplorerTabs::WindowsChanged()
{
    // Nothing is lost when another page is active, as ActiveGroupChanged fills the list when its
    // page is opened.
    if (ShowsWindows())
        m_windows.FillLater();
}

void TExplorerTabs::ActiveGroupChanged()
{
    TTreeList& tree = *m_explorer.MainTree;
    // An edit in progress is finished before the tree moves to another page or gives way to the
    // list of windows.
    tree.PostEditor();
    if (ShowsWindows())
        return m_windows.FillWindowsList();
    const auto focusOf = [this](const QWidget* page) -> TNodeRef& {
        const auto tab = std::ranges::find(m_tabs, page, &TTabItem::Group);
        return tab == m_tabs.end() ? m_mainFocus : tab->Focus;
    };
    // The old page's focus is saved before RefillTab, which may move the focus. Pages without a
    // tab share m_mainFocus. At the end the new page's own focus returns, if that node still
    // exists and is shown there.
    focusOf(m_treePage) = {tree, tree.FocusedNode()};
    m_treePage = m_explorer.NavBar->ActiveGroup();
    m_treePage->layout()->addWidget(&tree);
    // Qt hides a widget when its parent changes.
    tree.show();
    tree.setFocus();
    m_rootIsMissing = false;
    RefillTab();
    if (TTreeNode* focus = focusOf(m_treePage).Get(); focus && Shows(*focus))
        tree.SetFocusedNode(focus);
}

// Starts at the database's node and descends one step at a time; steps returns how many could not
// be followed. For host, PROD, Tables the database step is 1, so steps starts at 3 - 1 - 1 = 1 and
// Path[3 - 1] is looked for among PROD's children. If it is found, the result is that node with
// steps 0, otherwise PROD with steps 1. An absent database gives null. With load set, each node
// reached is loaded, the last one included; without it, the search covers just the children
// already there.
TTreeNode* TExplorerTabs::FindNodeByPath(const TTabItem& tab, bool load, qsizetype& steps)
{
    TTreeNode* node = m_explorer.Tree.FindDatabaseNode(dmGlobal().GetDatabases().FindByAlias(tab.DBAlias()));
    for (steps = tab.Path.size() - DatabaseStep(tab) - 1; node; --steps) {
        if (load)
            m_explorer.Tree.LoadNode(*node);
        if (steps == 0)
            break;
        const TStep& step = tab.Path[tab.Path.size() - steps];
        const TTreeNode::List children = node->Children();
        const auto child = std::ranges::find_if(children, [&](const TTreeNode* each) {
            // A folder's caption is that of the language it was stored in.
            return each->Kind() == step.Kind
                   && (step.Text.isEmpty() || IsKindFolder(each) || each->Text() == step.Text);
        });
        if (child == children.end())
            break;
        node = *child;
    }
    return node;
}

void TExplorerTabs::LoadActiveTab()
{
    // Called for the loading alone; the node and the count are dropped.
    if (qsizetype steps = 0; GetActiveTab())
        FindNodeByPath(*GetActiveTab(), true, steps);
}

// A null parent means the tree's own root, and an empty predicate shows all rows.
void TExplorerTabs::ShowOnly(TTreeNode* parent, const TTreeNode::Predicate& shown)
{
    TTreeList& tree = *m_explorer.MainTree;
    // Rows hidden by the previous call come back first, or they would stay hidden under the next
    // tab. The references yield null for nodes deleted in the meantime.
    for (const TNodeRef& row : std::exchange(m_hiddenRows, {})) {
        if (row.Get())
            tree.SetNodeVisible(row.Get(), true);
    }
    if (tree.rootIndex() != tree.IndexOf(parent))
        tree.setRootIndex(tree.IndexOf(parent));
    const TTreeNode& top = parent ? *parent : tree.Root();
    TTreeNode* first = shown ? nullptr : top.Child(0);
    for (TTreeNode* row : shown ? top.Children() : TTreeNode::List()) {
        if (shown(*row)) {
            first = first ? first : row;
        } else {
            tree.SetNodeVisible(row, false);
            m_hiddenRows.append({tree, row});
        }
    }
    // Has to follow the change of root and the hiding, since Shows depends on both. A focus that
    // is still shown is kept; otherwise it goes to the first shown row, or to none.
    if (!tree.FocusedNode() || !Shows(*tree.FocusedNode()))
        tree.SetFocusedNode(first);
}

void TExplorerTabs::HideTabsOfHiddenDatabases()
{
    for (const TTabItem& tab : m_tabs) {
        const TOraDatabase* database = dmGlobal().GetDatabases().FindByAlias(tab.DBAlias());
        // A tab whose database is not registered does not count as hidden and stays in the pane.
        const bool hidden = database && m_explorer.Tree.HideDisconnected && !m_explorer.Tree.FindDatabaseNode(database);
        // Visible and hidden being different means that the page already has the right state.
        if (m_explorer.NavBar->IsGroupVisible(tab.Group) != hidden)
            continue;
        // The active page is left before it is hidden. The switch leads back here through
        // ActiveGroupChanged and RefillTab, but by then this tab is no longer active.
        if (hidden && &tab == GetActiveTab())
            ShowAllDatabases();
        m_explorer.NavBar->SetGroupVisible(tab.Group, !hidden);
    }
}

void TExplorerTabs::RefillTab()
{
    // Comes first because it may switch the page, after which an active tab read earlier would be
    // out of date.
    HideTabsOfHiddenDatabases();
    if (ShowsWindows())
        return;
    const TTabItem* tab = GetActiveTab();
    m_explorer.MainTree->SetEmptyText(tab || !Server().Databases().isEmpty() ? QString()
                                                                             : Tr("No databases are registered."));
    if (!tab)
        return ShowOnly(nullptr, {});
    if (DatabaseStep(*tab) < 0) {
        const QString host = tab->Path.first().Text;
        // Without a host node the parent is null, and the filter picks this host's databases from
        // the top level.
        return ShowOnly(m_explorer.Tree.FindHostNode(host), [&](const TTreeNode& row) {
            const TOraDatabase* database = ObjectOf(&row).Database();
            return database && SameText(GetDatabaseHostCaption(*database), host);
        });
    }

    qsizetype steps = 0;
    TTreeNode* node = FindNodeByPath(*tab, false, steps);
    // While disconnected, the tab shows the found node as a single row among its hidden siblings,
    // not the branch below it.
    if (node && !ObjectOf(node).Database()->IsConnected())
        return ShowOnly(node->Parent(), [node](const TTreeNode& row) { return &row == node; });
    if (node && !IsLoaded(*node))
        m_explorer.MainTree->SetEmptyText(GetLocalizedText("sDblClickToLoad", "Double click here to load objects"));
    // A step not found below an unloaded node may just not be loaded yet, so the tab shows the
    // node reached so far and does not treat its root as missing.
    if (node && (steps == 0 || !IsLoaded(*node)))
        return ShowOnly(node, {});
    ShowOnly(nullptr, [](const TTreeNode&) { return false; });
    // The question is asked once until a page is activated again, however often the tree changes.
    // It waits for the event loop so that no dialog opens in the middle of a tree change, and it
    // is dropped if the page is destroyed first.
    if (!std::exchange(m_rootIsMissing, true))
        QTimer::singleShot(0, tab->Group, Guarded([this] { OfferToDeleteActiveTab(); }));
}

void TExplorerTabs::OfferToDeleteActiveTab()
{
    qsizetype steps = 0;
    const TTreeNode* node = GetActiveTab() ? FindNodeByPath(*GetActiveTab(), false, steps) : nullptr;
    // Things may have changed since the timer was set, so the conditions of RefillTab are tested
    // again: another page may be active, or the node may have turned up.
    if (!GetActiveTab() || (node && (steps == 0 || !IsLoaded(*node) || !ObjectOf(node).Database()->IsConnected())))
        return;
    const QString question = FormatLocalizedText(
        "sTabRootNodeNotFound", "Root node of the tab '%s' is not found. Delete the tab?", GetActiveTab()->Name);
    // The dialog lets further events run, so the tab is looked up once more before it is deleted.
    if (ConfirmYesNo(question) && GetActiveTab())
        DeleteTab(*GetActiveTab());
}

} // namespace quillon
