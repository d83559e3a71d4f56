/*
 * Runs the explorer window: a tree of databases and their objects, with tabs above it in control
 * of what is shown and an assistant pane for the focused node. Focus and tree changes restart one
 * timer that updates the assistant, while changes to objects are queued and sent by a second timer
 * to the tree and then to the open windows. Both timers wait while a refresh, a modal dialog or a
 * popup is active. Server reads started by a refresh go through WhileWaiting, which raises the
 * shared RefreshBusy flag. FormCreate restores settings before it builds nodes, and focuses a node
 * last.
 */
#include "explorer/base_explorer.h"

#include "controls/forms/window_frame.h"
#include "metadata/core/collection.h"
#include "metadata/database/repository.h"
#include "server/database_lists.h"
#include "server/server.h"
#include "settings/app_settings.h"
#include "shell/frames/waiting_frame.h"
#include "shell/global_data.h"
#include "shell/windows/database_window.h"
#include "shell/windows/object_window.h"
#include "sqleditor/dialogs/find_dialogs.h"

#include <QApplication>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QScreen>

namespace quillon {
namespace {

// Wait after the last focus or tree change. Walking through ten nodes with less than 300 ms
// between them updates the assistant once, 300 ms after the tenth.
constexpr int FocusDelayMs = 300;
constexpr int ChangesDelayMs = 100;
constexpr int AssistantHeight = 204;
constexpr int ExplorerHelp = 3000;
constexpr int AssistantHelp = 3090;
constexpr QSize DefaultSize{310, 640};
/// Of the frame of the explorer as a window.
constexpr int DefaultWidth = 275;
constexpr QSize MinimumSize{160, 240};
const QString StorageSection = QStringLiteral("DBExplorer");
const QString LastSelectedDB = QStringLiteral("LastSelectedDB");

// The error guard is inside the loop, one for each database, so that trouble with one connection
// is reported and the others still get their turn.
void ForConnectedDatabases(const std::function<void(TOraDatabase&)>& work)
{
    for (TOraDatabase* database : FillDatabaseList({.OnlyConnected = true}))
        RunReportingErrors([&] { work(*database); });
}

} // namespace

TfmBaseDBExplorer::TfmBaseDBExplorer(QWidget* parent)
    : TBaseForm(parent),
      m_barLayout(*bmDBExplorer, Server().GetFormsRegistryKey() + "\\DBExplorer\\Bars"),
      frmWaiting(CreateFrame<TWaitingFrame>(false, NavBar))
{
    SetDefaultSize(DefaultSize.width(), DefaultSize.height());
    Lay(this, Flush{bmDBExplorer});
    Lay(bmDBExplorer->Client(), Flush{Panes{spBottom, {Grow{NavBar}, paAssistant}}});
    spBottom->SetControl(paAssistant, AssistantHeight);
    MainTree->SetColumns({{.Name = "tlcName", .Type = Cell::Text}});
    MainTree->SetMultiSelect(true);
    // A double click is kept from opening a branch, and it does not start an edit either: renaming
    // in place begins with a click on a selected node or with the edit key.
    MainTree->setExpandsOnDoubleClick(false);
    MainTree->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
    MainTree->setRootIsDecorated(true);

    FormStorage.Key = Server().GetFormsRegistryKey();
    FormStorage.Section = StorageSection;
    // FormDestroy writes the alias of the focused database here, and FormCreate looks that alias
    // up again.
    FormStorage.DeclareValue(LastSelectedDB, QString());
    // The main window keeps the assistant's height, in the MDI style.
    FormStorage.AddStoredProperty(spBottom, "Opened");

    // Starting a running timer begins its wait anew, which folds a burst of events into one
    // update. If the explorer is busy when the time is up, the timer starts itself again, so the
    // update is put off and not lost.
    ChangeTimer.setSingleShot(true);
    ChangeTimer.setInterval(FocusDelayMs);
    When(&ChangeTimer, &QTimer::timeout, [this] { IsBusy() ? ChangeTimer.start() : UpdateAssistant(); });
    m_changesTimer.setSingleShot(true);
    m_changesTimer.setInterval(ChangesDelayMs);
    When(&m_changesTimer, &QTimer::timeout, [this] { IsBusy() ? m_changesTimer.start() : BroadcastPendingChanges(); });

    When(MainTree, &TTreeList::FocusedNodeChanged, [this] { FocusedNodeChanged(); });
    When(MainTree, &TTreeList::SelectionChanged, [this] { ApplySelectionRule(); });
    When(NavBar, &TNavPane::ActiveGroupChanged, [this] { ChangeTimer.start(); });
    When(spBottom, &TSplitter::OpenChanged, [this] { ChangeTimer.start(); });
    Tree.OnChanged.Subscribe([this] { ChangeTimer.start(); });
    Tree.OnLoading.Subscribe([this](const QString& caption) {
        // A load that runs without the waiting frame stays silent; the caption only replaces the
        // text of a frame that is already up.
        if (frmWaiting->Shown())
            frmWaiting->ShowWaiting(FormatLocalizedText("sLoadingFmt", "Loading %s...", caption));
    });
    paAssistant->OnDetailsChanged = [this] { UpdateAssistant(); };

    m_finder.Engine.OnFindDialog = [] { return ShowFindTextDialog(false); };
    // Folders are skipped, so a search for a word that also occurs in a folder caption stops at
    // objects only.
    m_finder.CanFind = [](const TTreeNode& node) { return !IsFolderNode(&node); };
    WhenExecuted(aFind, [this] { m_finder.Engine.Find(); });
    WhenExecuted(aFindNext, [this] { m_finder.Engine.FindNext(); });
    WhenExecuted(aRefresh, [this] { aRefreshExecute(); });
    WhenExecuted(aResize, [this] { aResizeExecute(); });
    WhenExecuted(aToggleSQLA, [this] { spBottom->SetOpen(!spBottom->IsOpen()); });
    WhenExecuted(aToggleToolbar, [this] { ToolBar->setVisible(!ToolBar->Visible()); });
    WindowsManager().OnDefaultLayout.Subscribe(this, [this] { SetDefaultBounds(); });
    ConnectViewOptions();
}

TfmBaseDBExplorer::~TfmBaseDBExplorer()
{
    // FormDestroy has normally emptied the list already, and then this does nothing. It matters
    // when the form is deleted without that call, as databases would keep a link to a dead
    // explorer.
    UnlinkDatabases();
}

void TfmBaseDBExplorer::FormCreate()
{
    TBaseForm::FormCreate();
    SetExplorer(this);
    // Only a separate window has a place of its own to restore. If none was stored, m_placed stays
    // false and the first showing picks the default place.
    if (isWindow())
        m_placed = FormStorage.RestoreFormPlacement();
    else
        FormStorage.RestoreValues();
    m_barLayout.Load();
    ApplyOptions();
    Tree.RebuildDatabaseNodes();
    Tabs.LoadTabs();
    // If no database has the stored alias any more, the first one is used. With no databases at
    // all there is no node, which FocusNode accepts.
    const TOraDatabase* last =
        dmGlobal().GetDatabases().FindByAlias(FormStorage.StoredValue(LastSelectedDB).toString());
    FocusNode(Tree.FindDatabaseNode(last ? last : Server().Databases().value(0)));
}

void TfmBaseDBExplorer::FormDestroy()
{
    // Withdrawn first, so that code asking for the explorer no longer gets a form that is being
    // torn down.
    SetExplorer(nullptr);
    UnlinkDatabases();
    // Asks the tree directly, because GetFocusedTreeNode gives null while the windows tab is
    // shown, and the last database would be forgotten.
    const TOraDatabase* database = ObjectOf(MainTree->FocusedNode()).Database();
    FormStorage.SetStoredValue(LastSelectedDB, database ? *database->Alias : QString());
    // A failure to save must not stop the closing: the base class still has to do its part below.
    IgnoringErrors([this] {
        isWindow() ? FormStorage.SaveFormPlacement() : FormStorage.SaveValues();
        m_barLayout.Save();
        Tabs.SaveTabs();
    });
    TBaseForm::FormDestroy();
}

// Records the link on both sides, so that the explorer can take it back when it closes. The list
// holds a database once, however often it is linked.
void TfmBaseDBExplorer::LinkDatabase(TOraDatabase& database)
{
    database.AddExplorerLink(this);
    if (!m_linkedDatabases.contains(&database))
        m_linkedDatabases << &database;
}

void TfmBaseDBExplorer::UnlinkDatabase(TOraDatabase& database)
{
    database.RemoveExplorerLink(this);
    m_linkedDatabases.removeAll(&database);
}

// The list is emptied before the loop starts, so a call back into the explorer cannot alter what
// is being walked, and a second call finds nothing to do.
void TfmBaseDBExplorer::UnlinkDatabases()
{
    // A database freed before the explorer took its list of links with it.
    for (const Handle<TOraDatabase>& database : std::exchange(m_linkedDatabases, {})) {
        if (database)
            database->RemoveExplorerLink(this);
    }
}

// Judges by the node and not by the connection. A database that is connected but whose node has
// not been rebuilt as connected yet still gives false.
bool TfmBaseDBExplorer::IsDatabaseConnectedInTree(const TManagerDatabase& database) const
{
    const TTreeNode* node = Tree.FindDatabaseNode(dynamic_cast<const TOraDatabase*>(&database));
    return node && (node->Kind() == ObjectKind::ConnectedDatabase || node->Kind() == ObjectKind::ConnectedSshDatabase);
}

void TfmBaseDBExplorer::SetupHelpContext()
{
    SetHelpContext(this, ExplorerHelp);
    SetHelpContext(paAssistant, AssistantHelp);
}

QSize TfmBaseDBExplorer::minimumSizeHint() const
{
    return MinimumSize;
}

void TfmBaseDBExplorer::UpdateCaption()
{
    const TOraDatabase* database = GetFocusedDescriptor().Database();
    SetCaption(database ? *database->Name : GetLocalizedText("sDBExplorer", "DB Explorer"));
}

void TfmBaseDBExplorer::LocalizerLanguageChanged()
{
    TBaseForm::LocalizerLanguageChanged();
    Tree.RecaptionFolders();
    Tabs.Recaption();
}

// The flag is tested last, so hiding the explorer or showing it docked does not use up the one
// default placement.
void TfmBaseDBExplorer::setVisible(bool visible)
{
    // Its default place is taken from the main window's frame, which the desktop has given it by now.
    if (visible && isWindow() && !std::exchange(m_placed, true))
        SetDefaultBounds();
    TBaseForm::setVisible(visible);
}

// Puts the window under the main window, from its left edge down to the end of the work area. It
// does nothing when the explorer is docked or there is no main window.
void TfmBaseDBExplorer::SetDefaultBounds()
{
    const QWidget* main = MainForm();
    if (!isWindow() || !main)
        return;
    constexpr int Space = 1;
    const QRect strip = FrameBoundsOf(*main);
    const QRect workArea = main->screen()->availableGeometry();
    // The default width yields only to a larger minimum. With frame margins of 8 on each side the
    // minimum is 160 + 16 = 176, so 275 stands.
    const int width = std::max(DefaultWidth, minimumSizeHint().width() + FrameMarginsOf(*this).left()
                                                 + FrameMarginsOf(*this).right());
    // A maximized or minimized window would not take the bounds as its visible place, so these
    // states are cleared first.
    setWindowState(windowState() & ~(Qt::WindowMaximized | Qt::WindowMinimized));
    // QRect's bottom is the last row inside it. If the main frame ends at row 119, row 120 stays
    // free and the explorer starts at 121; with left at 0 and width 275 it covers columns 0 to
    // 274.
    const QRect bounds(QPoint(strip.left(), strip.bottom() + 1 + Space),
                       QPoint(strip.left() + width - 1, workArea.bottom() - Space));
    SetFrameBounds(*this, bounds);
    // The desktop may give the main window its final frame only later, on a busy machine after the explorer shows.
    // Until then the desktop may also still be framing this window: that moves its client area, but not the frame's
    // corner, which is the window's position before the frame is known as after.
    m_defaultPlace = TDefaultPlace{pos(), size()};
    // The handler calls this method again, so the flag makes sure that it is connected only once.
    if (!std::exchange(m_followsMain, true))
        WhenMovedOrResized(*const_cast<QWidget*>(main), *this, [this] {
            // Follows the main window only while the explorer is visible and exactly where it was
            // put. Once it has been moved or resized, the remembered place is dropped and the
            // window is left alone until the default layout is asked for again.
            if (m_defaultPlace && isVisible() && pos() == m_defaultPlace->Corner && size() == m_defaultPlace->Size)
                SetDefaultBounds();
            else
                m_defaultPlace.reset();
        });
}

// Fills the space below the main window and left of the current window. If that window's frame
// begins at 400, the explorer ends at 398.
void TfmBaseDBExplorer::aResizeExecute()
{
    const TBaseForm* neighbour = WindowsManager().CurrentWindow();
    if (!isWindow() || !neighbour || !MainForm())
        return;
    constexpr int Space = 2;
    const QRect main = MainForm()->frameGeometry();
    const QPoint corner(neighbour->frameGeometry().left() - Space, MainForm()->screen()->availableGeometry().bottom());
    SetWindowBounds(*this, QRect(main.bottomLeft() + QPoint(0, Space), corner));
}

// View options. An action's tick is what the tree shows now; `ApplyOptions` brings it in line with the option.

void TfmBaseDBExplorer::ConnectViewOptions()
{
    const std::pair<TAction*, Option<bool>*> switches[] = {
        {aShowHosts, &ExplorerOptions().ShowHosts},
        {aSortByAlias, &ExplorerOptions().SortByAliases},
        {aShowTblSubObjs, &ExplorerOptions().ShowTableSubobjs},
        {aShowViewSubObjs, &ExplorerOptions().ShowViewSubobjs},
        {aShowPackageSubObjs, &ExplorerOptions().ShowPackageSubobjs}};
    for (const auto& [action, option] : switches) {
        action->setChecked(*option);
        WhenExecuted(action, [this, action = action, option = option] {
            // The click has already flipped the tick, so it is set back to what the tree still
            // shows. With the option off, the tick goes on, off again, and the option on;
            // ApplyOptions then sees a difference and rebuilds. Without this line it would see
            // none.
            action->setChecked(*option);
            *option = !*option;
            ApplyOptions();
        });
    }
    WhenExecuted(aHideDisconnected, [this] { SetHideDisconnected(aHideDisconnected->isChecked()); });
    WhenExecuted(aHideEmptySchemas, [this] {
        Tree.HideEmptySchemas = aHideEmptySchemas->isChecked();
        // Hiding empty schemas changes which nodes are listed, so the schemas are refreshed in
        // each connected database. The flag has to be set before that.
        ForConnectedDatabases(
            [this](TOraDatabase& database) { Tree.RefreshLoadedKind(CollectionKind::Schemas, database); });
    });
}

// Sets the tick as well, so that a call from elsewhere leaves the action in step with the tree.
void TfmBaseDBExplorer::SetHideDisconnected(bool hide)
{
    aHideDisconnected->setChecked(hide);
    Tree.HideDisconnected = hide;
    Tree.RebuildDatabaseNodes();
}

void TfmBaseDBExplorer::ApplyOptions()
{
    // Brings a tick in line with its value and tells whether it was different, which is the sign
    // that the tree is out of date.
    const auto takeUp = [](TAction* action, bool value) {
        const bool differs = action->isChecked() != value;
        action->setChecked(value);
        return differs;
    };
    const bool regroups = takeUp(aShowHosts, ExplorerOptions().ShowHosts);
    // The call stands before the `||` so that it runs even when the hosts have changed; the other
    // way round the alias tick could stay old. Two changes at once cost one rebuild.
    if (takeUp(aSortByAlias, ExplorerOptions().SortByAliases) || regroups)
        Tree.RebuildDatabaseNodes();
    for (const auto& [action, kind] : {std::pair{aShowTblSubObjs, ObjectKind::Table},
                                       {aShowViewSubObjs, ObjectKind::View},
                                       {aShowPackageSubObjs, ObjectKind::Package}}) {
        if (!takeUp(action, Server().IsKindShownInExplorer(kind, true)))
            continue;
        // Favourites are refreshed with the folder of the kind, so that objects listed there gain
        // or lose their branches at the same time.
        ForConnectedDatabases([this, kind = kind](TOraDatabase& database) {
            Tree.RefreshLoadedKind(ObjectKindToCollectionKind(kind), database, false);
            Tree.RefreshSection(database, ObjectKind::FavoriteObjects);
        });
    }
    for (TBar* bar : bmDBExplorer->Bars())
        bar->setFloatable(GetOraAppSettings().GetWindowsOptions().FloatingBars);
    ChangeTimer.start();
}

void TfmBaseDBExplorer::BaseActionsUpdate()
{
    TBaseForm::BaseActionsUpdate();
    aToggleSQLA->setChecked(spBottom->IsOpen());
    aToggleToolbar->setChecked(ToolBar->Visible());
    aResize->setVisible(isWindow());

    const TTreeNode* node = GetFocusedTreeNode();
    aRefresh->setEnabled(GetConnectedDatabase() && !RefreshBusy);
    // In a section of favourite queries the command is named after queries whatever node has the
    // focus; elsewhere the content of the node decides. A host has no kind to name and gets the
    // plain text.
    const bool byFolder = IsFavoriteQueryKind(ObjectKindFromTreeImageIndex(GetNodeSection(node)));
    const ObjectKind kind = byFolder ? ObjectKind::FavoriteQuery : GetContentKind(node);
    if (GetNodeLevel(node) == NodeLevel::Host)
        aRefresh->setText(GetLocalizedText("sRefresh", "Refresh"));
    else
        aRefresh->setText(FormatLocalizedText("sRefreshObj", "Refresh %s",
                                              kind == ObjectKind::Database ? GetLocalizedText("sDatabase", "Database")
                                                                           : GetKindCaption(kind)));
    aRefresh->setToolTip(aRefresh->text());
}

// Focus and selection

TTreeNode* TfmBaseDBExplorer::GetFocusedTreeNode() const
{
    // With the windows tab in front the tree's focus does not count, so commands that start from
    // this node find nothing to act on.
    return Tabs.ShowsWindows() ? nullptr : MainTree->FocusedNode();
}

TTreeNode::List TfmBaseDBExplorer::GetSelectedNodes() const
{
    if (!GetFocusedTreeNode())
        return {};
    // With fewer than two nodes selected the focused one is used, even if it is not selected
    // itself.
    return MainTree->SelectionCount() > 1 ? MainTree->SelectedNodes() : TTreeNode::List{GetFocusedTreeNode()};
}

QList<TExplorerObject> TfmBaseDBExplorer::GetSelectedObjects()
{
    TTreeNode::List nodes = GetSelectedNodes();
    std::erase_if(nodes, std::not_fn(IsDatabaseObject));
    return ObjectsOf(nodes);
}

TOraDatabase* TfmBaseDBExplorer::GetSelectedDatabase()
{
    const TTreeNode* node = GetFocusedTreeNode();
    // A host node is matched to a database by its text, so that text must stay the caption the
    // lookup expects.
    if (node && GetNodeLevel(node) == NodeLevel::Host)
        return FindDatabaseByHostCaption(node->Text());
    return ObjectOf(node).Database();
}

TOraDatabase* TfmBaseDBExplorer::GetConnectedDatabase() const
{
    TOraDatabase* database = GetFocusedDescriptor().Database();
    return database && database->IsConnected() ? database : nullptr;
}

// Accepts null, so the result of a search can be passed on unchecked. A node that the current tab
// hides cannot be focused, hence the switch to all databases first.
void TfmBaseDBExplorer::FocusNode(TTreeNode* node)
{
    if (!node)
        return;
    if (!Tabs.Shows(*node))
        Tabs.ShowAllDatabases();
    MainTree->SetFocusedNode(node);
}

void TfmBaseDBExplorer::FocusedNodeChanged()
{
    ChangeTimer.start();
    // Moving to a host or to a disconnected database leaves the former active database in place.
    if (TOraDatabase* database = GetConnectedDatabase())
        dmGlobal().SetActiveDatabase(database);
    UpdateCaption();
}

// Lets several nodes be selected only if they are siblings and are objects or favourite folders,
// so commands can treat them alike. A selection range lies under one parent, so a block of 500
// rows takes a single check.
void TfmBaseDBExplorer::ApplySelectionRule()
{
    if (MainTree->SelectionCount() < 2)
        return;
    const QItemSelection ranges = MainTree->selectionModel()->selection();
    const TTreeNode* first = TTreeList::NodeOf(ranges.first().topLeft());
    const auto isSibling = [&](const QItemSelectionRange& range) {
        return TTreeList::NodeOf(range.parent()) == first->Parent();
    };
    // Focusing the focused node again is meant to reduce the selection to it. The signal that
    // follows then ends at the count check above.
    if (!std::ranges::all_of(ranges, isSibling)
        || !(IsObjectNode(first) || first->Kind() == ObjectKind::FavoriteFolder))
        MainTree->SetFocusedNode(MainTree->FocusedNode());
}

// Focuses the node of an object, or that of its database when the object has no name or the
// database is not connected. If no kind and name match, the focus stays where it was.
void TfmBaseDBExplorer::LocateObject(const TExplorerObject& object)
{
    TOraDatabase* database = object.Database();
    if (!database || !database->IsConnected() || object.Name.isEmpty())
        return FocusNode(Tree.FindDatabaseNode(database));
    TExplorerObject wanted = object;
    for (const ObjectKind kind :
         object.Kind == ObjectKind::None ? Server().CollectChildKinds(*database) : QList{object.Kind}) {
        wanted.Kind = kind;
        // The exact name goes first, so a quoted "emp" is preferred over EMP. The second try finds
        // names that were typed in lower case but are stored in upper case.
        for (const QString& name : {object.Name, object.Name.toUpper()}) {
            wanted.Name = name;
            if (const TOraCollectionItemBase* item = wanted.FindMetaObject()) {
                // An object that was created after its folder was read has no node there yet.
                const TExplorerObject found = TExplorerObject::CreateFromItem(*item);
                TTreeNode* node = Tree.FindObjectNode(found, true);
                if (!node) {
                    Tree.AddObjectNode(found);
                    node = Tree.FindObjectNode(found);
                }
                return FocusNode(node);
            }
        }
    }
}

// Refreshing

bool TfmBaseDBExplorer::IsBusy() const
{
    return RefreshBusy || QApplication::activeModalWidget() || QApplication::activePopupWidget();
}

// Runs work with the busy flag up. The rollback restores the former value and not false, so an
// inner call does not end the busy state of an outer one.
void TfmBaseDBExplorer::WhileWaiting(const QString& text, const std::function<void()>& work)
{
    const QScopedValueRollback refreshing(RefreshBusy, true);
    const TBusyCursor busy(true);
    // Only the call that raised the waiting frame takes it down; a nested call leaves it to the
    // outer one.
    const bool covers = !text.isEmpty() && !frmWaiting->Shown();
    const QPointer<QWidget> focus = focusWidget();
    if (covers)
        frmWaiting->ShowWaiting(text);
    // Runs on an exception too. The focus is held in a QPointer because the work may delete the
    // widget that had it.
    const auto uncover = qScopeGuard([&] {
        if (!covers)
            return;
        frmWaiting->HideWaiting();
        if (focus && focus != focusWidget())
            focus->setFocus();
    });
    work();
}

void TfmBaseDBExplorer::aRefreshExecute()
{
    // Ends an edit in place before the focus is read, since the refresh may replace the node being
    // edited.
    MainTree->PostEditor();
    TTreeNode* node = GetFocusedTreeNode();
    TOraDatabase* database = GetConnectedDatabase();
    if (!database || RefreshBusy)
        return;
    const NodeLevel level = GetNodeLevel(node);
    if (level == NodeLevel::SubObject || level == NodeLevel::SubObjectFolder) {
        // From a column the way up is its folder and then the table, two steps; from the folder it
        // is one. The object is copied because refreshing its children can free the node.
        const TExplorerObject parent =
            ObjectOf(level == NodeLevel::SubObject ? node->Parent()->Parent() : node->Parent());
        return WhileWaiting({}, [&] { Tree.RefreshNodeChildren(parent); });
    }
    const ObjectKind section = GetNodeSection(node);
    if (level == NodeLevel::Database || GetContentKind(node) == ObjectKind::Schema)
        RefreshObjectKind(CollectionKind::Schemas, *database);
    else if (section == ObjectKind::SchemasFolder)
        RefreshObjectKind(ObjectKindToCollectionKind(GetContentKind(node)), *database);
    else if (section != ObjectKind::FavoriteObjects)
        RefreshObjectKind(ObjectKindToCollectionKind(ObjectKindFromTreeImageIndex(section)), *database);
    // What the assistant and the open branch show of the focused object is read again too.
    if (const TExplorerObject object = GetFocusedDescriptor(); IsDatabaseObject(GetFocusedTreeNode())) {
        // The focus was asked for anew, as the refresh above may have replaced the node held in
        // `node`. An item with unsaved modifications is not marked for reading again, so that they
        // are kept.
        if (TOraCollectionItemBase* item = object.FindMetaObject(); item && !item->HasModifications()) {
            item->SetRefreshed(false);
            item->InvalidateSubCollections();
        }
        Tree.RefreshNodeChildren(object);
    }
}

void TfmBaseDBExplorer::RefreshObjectKind(CollectionKind kind, TOraDatabase& database)
{
    if (!database.IsConnected())
        return;
    WhileWaiting(FormatLocalizedText("sRefreshingDB", "Refreshing %s", *database.Alias), [&] {
        // Schemas stand for the whole branch of the database, which is built again; any other kind
        // refreshes only its folder.
        if (kind == CollectionKind::Schemas)
            Tree.BuildDatabaseTree(database, true);
        else
            Tree.RefreshKindFolder(kind, database);
    });
}

void TfmBaseDBExplorer::AddObjectNode(TOraCollectionItemBase& item)
{
    const TExplorerObject object = TExplorerObject::CreateFromItem(item);
    TOraDatabase& database = item.GetDatabase();
    Tree.AddObjectNode(object);
    if (!object.ParentName.isEmpty())
        Tree.RefreshNodeChildren(object.GetParent());
    // A new user can also be a new schema, so the schema list has to follow. A new table is queued
    // as a change as well, which tells the open windows about it.
    if (object.Kind == ObjectKind::User)
        Tree.RefreshLoadedKind(CollectionKind::Schemas, database);
    if (object.Kind == ObjectKind::Table)
        ScheduleObjectRefresh({.Object = object.Key()});
}

void TfmBaseDBExplorer::UpdateObjectNode(TOraCollectionItemBase& item)
{
    // The item may be in the middle of an apply, so the server is not asked and nothing is freed.
    if (RefreshBusy)
        return;
    const TExplorerObject object = TExplorerObject::CreateFromItem(item);
    // Renews a node that is already shown; an item without a node is not added here.
    if (Tree.FindObjectNode(object))
        Tree.AddObjectNode(object);
}

void TfmBaseDBExplorer::RemoveObjectNode(const TExplorerObject& object)
{
    Tree.RemoveObjectNodes({object});
}

void TfmBaseDBExplorer::ScheduleObjectRefresh(const TObjectChange& change)
{
    // Three equal changes to one table leave only the last. An earlier rename is kept, because its
    // old name is needed to find the node that has to be renamed.
    m_pendingChanges.removeIf([&](const TObjectChange& earlier) {
        return earlier.Object == change.Object && earlier.SubKind == change.SubKind && earlier.OldName.isEmpty();
    });
    m_pendingChanges << change;
    m_changesTimer.start();
}

void TfmBaseDBExplorer::BroadcastPendingChanges()
{
    // The queue is emptied first, so changes scheduled by this work go into the next round.
    for (const TObjectChange& change : std::exchange(m_pendingChanges, {})) {
        if (change.Database() && change.Database()->IsConnected() && change.Object.Kind != ObjectKind::None) {
            RunReportingErrors([&] {
                // The rename comes before the refresh, which looks for the node under the new
                // name.
                if (!change.OldName.isEmpty())
                    Tree.RenameObjectNodes(change.OldObject(), change.Object.Name);
                Tree.RefreshNodeChildren(change.Object);
                Tree.RefreshLoadedKind(change.SubKind, *change.Database());
            });
        }
        // Outside the guard and the connection test, so windows hear of the change even if the
        // tree was not updated.
        WindowsManager().BroadcastObjectChange(change);
    }
}

// The assistant

void TfmBaseDBExplorer::UpdateAssistant()
{
    // This is also called directly, when the assistant's details change; stopping the timer saves
    // a second update for the same node.
    ChangeTimer.stop();
    TTreeNode* node = spBottom->IsOpen() ? GetFocusedTreeNode() : nullptr;
    const TExplorerObject object = ObjectOf(node);
    if (!paAssistant->ShowNode(node))
        VerifyObject(object);
}

void TfmBaseDBExplorer::VerifyObject(const TExplorerObject& object)
{
    TOraDatabase* database = object.Database();
    TOraCollectionBase* items = database->GetCollection(ObjectKindToCollectionKind(object.Kind));
    if (!items || !database->IsConnected())
        return;
    AskServer(*database, [&] { items->RefreshNames(); });
    // A missing item is reported only if its node is still there, as reading the names may have
    // removed it already.
    if (!object.FindMetaObject() && Tree.FindObjectNode(object))
        ReportUnavailable(object);
}

// Takes a copy, since deleting the node must not pull the object from under the message and the
// search for its editor.
void TfmBaseDBExplorer::ReportUnavailable(TExplorerObject object)
{
    if (TTreeNode* node = Tree.FindObjectNode(object))
        node->Delete();
    ShowInformationBox(FormatLocalizedText(
        "sObjectUnavailable",
        "%s '%s' is unavailable in the database.\r\nPossibly the object was dropped or it's broken or you don't have "
        "permissions for it.\r\nPush the Refresh button or F5 key to refresh the database tree.",
        GetKindSingularCaption(object.Kind), object.GetCaption()));
    if (TfmBaseChild* editor = FindOpenDBChildWindow(object.Key()))
        editor->Close();
    // Announces the deletion, which restarts the timer and lets the assistant move on to the node
    // now in focus.
    Tree.OnChanged();
}

} // namespace quillon
