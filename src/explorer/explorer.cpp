/*
 * Turns clicks, keys, in-place edits and the assistant's buttons into calls of the command objects
 * that the explorer owns. The constructor connects the events; NodeActivated and TreeKeyDown then
 * choose a command for the tree, and the handlers for adding, editing and dropping do so for the
 * rows of the assistant. BaseActionsUpdate enables the assistant's actions by the same rules that
 * these handlers follow, and they rely on it, so a change to one side usually needs the same
 * change on the other.
 */
#include "explorer/explorer.h"

#include "explorer/commands/object_changes.h"
#include "server/explorer_routes.h"

#include <QKeyEvent>

namespace quillon {

TfmDBExplorer::TfmDBExplorer(QWidget* parent) : TfmBaseDBExplorer(parent)
{
    // F5, Ctrl+A and the like mean something else in the other windows.
    const QList<TAction*> everywhere{Registrations.aRegisterDB, Registrations.aUnregisterDb, Connections.aConnectToDb,
                                     Connections.aDisconnectFromDB};
    // The command members are constructed before this body, so their actions are already in the
    // list. An action added after this loop would not get the flag.
    for (TAction* action : Actions()->Actions())
        action->FocusOnly = !everywhere.contains(action);
    Objects.CreateDatabase = [this] { Registrations.CreateNewDatabase(); };
    BuildMenus();
    ConnectAssistant();

    // Qt delivers key presses to the tree itself but mouse events to its viewport, so the filter
    // has to watch both.
    MainTree->installEventFilter(this);
    MainTree->viewport()->installEventFilter(this);
    MainTree->SetPopupMenu(pmNode);
    When(MainTree, &TTreeList::ContextPopup, [this] { PrepareNodeMenu(); });
    When(MainTree, &TTreeList::NodeActivated, [this](TTreeNode* node) { NodeActivated(*node); });
    MainTree->OnEditing = [this](const TTreeNode& node, int) {
        return ExplorerOptions().RenameInPlace && CanRenameNode(node);
    };
    // A node may show its object with its owner or decorated; the editor has the plain name.
    MainTree->OnGetEditValue = [](const TTreeNode& node, int) {
        return IsDatabaseObject(&node) ? QVariant(ObjectOf(&node).Name) : QVariant();
    };
    // The delayed call takes the text as a copy and the node as a TNodeRef, because the node may
    // be gone when the timer fires; Get() is tested for that reason.
    MainTree->OnValidate = [this](TTreeNode& node, int, QVariant& value) {
        // The rename asks questions and moves nodes, so it waits until the editor is gone.
        QTimer::singleShot(0, this, Guarded([this, edited = TNodeRef(*MainTree, &node), text = value.toString()] {
                               if (edited.Get())
                                   ApplyInPlaceRename(*edited.Get(), text);
                           }));
        return false;
    };
    SetActiveControl(MainTree);
}

TOraDatabase* TfmDBExplorer::RegisterDatabase(const TOraDatabase& registration, bool showSettings)
{
    return Registrations.RegisterDatabaseFrom(registration, showSettings);
}

bool TfmDBExplorer::OpenObjectByName(const QString& name, TOraDatabase& database)
{
    return Objects.OpenObjectByName(name, database);
}

std::optional<TExplorerObject> TfmDBExplorer::AddFavoriteQuery(TOraDatabase& database, const QString& sql)
{
    return FavoriteItems.AddFavoriteQuery(database, {}, sql);
}

void TfmDBExplorer::BaseActionsUpdate()
{
    TfmBaseDBExplorer::BaseActionsUpdate();
    const TTreeList& list = *paAssistant->tlAssistant;
    // Without a selected row, or while the assistant shows no list, ObjectOf is given null, and
    // the tests below run on the descriptor it returns for that.
    const TExplorerObject& row =
        ObjectOf(list.SelectionCount() > 0 && paAssistant->ShowsList() ? list.FocusedNode() : nullptr);
    const bool isFile = IsScriptKind(row.Kind) || IsFavoriteQueryKind(row.Kind);
    const bool isObject = row.Database() && !(GetFocusedDescriptor().TableFlags & TExplorerObject::ObjectTable);
    // The entries of a favourite folder are not to be taken for their objects.
    const bool isFavorite = GetFocusedDescriptor().Kind == ObjectKind::FavoriteFolder;
    // A database row counts as editable because aEditObjectsExecute connects it. It gets no such
    // exception for dropping.
    aEditObjects->setEnabled(isFile || row.Kind == ObjectKind::Database
                             || (isObject && TObjectCommands::CanEditObject(row)));
    aDropObjects->setEnabled(isFile || (isObject && !isFavorite && TObjectCommands::CanDropObject(row)));
    // Mirrors aAddObjectsExecute: creating a favourite comes first, otherwise a connected database
    // and a kind that can be created are required. The handler dereferences the connected database
    // without a test of its own.
    aAddObjects->setEnabled(
        FavoriteItems.aCreateFavorite->isEnabled()
        || (GetConnectedDatabase() && ClassFactory().CanCreateObject(GetAssistantAddition().first)));
}

// The tree

void TfmDBExplorer::NodeActivated(TTreeNode& node)
{
    const TExplorerObject object = ObjectOf(&node);
    // A database that is connected but has no child nodes is treated like an unconnected one, so
    // activating it connects again instead of expanding nothing.
    if (object.Kind == ObjectKind::Database && (!object.Database()->IsConnected() || node.Count() == 0)) {
        ConnectDatabase(*object.Database());
        return;
    }
    // The first command that runs ends the search. Expanding and collapsing are left for nodes
    // that none of the four accepts.
    for (TAction* open : {Objects.aEditObject, Scripts.aOpenScript, FavoriteItems.aOpenFavInNewSqlEditor,
                          FavoriteItems.aEditFavorite}) {
        if (open->Execute())
            return;
    }
    if (node.HasChildren())
        MainTree->SetExpanded(&node, !MainTree->IsExpanded(&node));
    // Reached by a connected database with child nodes, which has just been expanded or collapsed.
    // The action is hidden where the program has no such tool.
    if (object.Kind == ObjectKind::Database && Command("aShowDatabaseInfo")->isVisible())
        Command("aShowDatabaseInfo")->Execute();
}

bool TfmDBExplorer::eventFilter(QObject* watched, QEvent* event)
{
    bool handled = false;
    if (watched == MainTree && event->type() == QEvent::KeyPress) {
        RunReportingErrors([&] { handled = TreeKeyDown(*static_cast<QKeyEvent*>(event)); });
    } else if (event->type() == QEvent::MouseButtonDblClick && watched == MainTree->viewport()) {
        TTreeNode* node = MainTree->NodeAt(static_cast<QMouseEvent*>(event)->pos());
        // The list leaves a double click on an editable cell to its editor, which here only a slow one starts.
        handled = !node || MainTree->CanEdit(*node, 0);
        // A handled event is reported as such and goes no further, so the tree does not act on the
        // same double click again. A click beside the nodes loads the active tab.
        if (handled)
            RunReportingErrors([&] { node ? NodeActivated(*node) : Tabs.LoadActiveTab(); });
    }
    return handled || TfmBaseDBExplorer::eventFilter(watched, event);
}

bool TfmDBExplorer::TreeKeyDown(const QKeyEvent& event)
{
    // The modifiers must match exactly; any other combination, plain letters included, goes to the
    // search by typing.
    if (event.modifiers() != (Qt::ControlModifier | Qt::ShiftModifier))
        return Search.TypeAhead(event);
    if (event.key() == Qt::Key_N || event.key() == Qt::Key_P) {
        QWidgetList pages = NavBar->Groups();
        pages.removeIf([this](const QWidget* page) { return !NavBar->IsGroupVisible(page); });
        // Going back adds the size less one, because the remainder of a negative number would be
        // negative in C++. With four visible pages, P on page 0 gives (0 + 3) % 4 = 3, and N on
        // page 3 gives (3 + 1) % 4 = 0.
        const qsizetype step = event.key() == Qt::Key_N ? 1 : pages.size() - 1;
        NavBar->SetActiveGroup(pages[(pages.indexOf(NavBar->ActiveGroup()) + step) % pages.size()]);
        return true;
    }
    TTreeNode* parent = MainTree->FocusedNode() ? MainTree->FocusedNode()->Parent() : nullptr;
    if (event.key() != Qt::Key_C || !parent || !Tabs.Shows(*parent))
        return false;
    // The focus moves to the parent before it is collapsed, so it is never left on a hidden node.
    FocusNode(parent);
    MainTree->SetExpanded(parent, false);
    return true;
}

bool TfmDBExplorer::CanRenameNode(const TTreeNode& node) const
{
    // Of the favourite objects only their folders: an entry stands for an object of the database.
    return node.Kind() == ObjectKind::FavoriteFolder || IsFavoriteQueryKind(node.Kind())
           || (IsDatabaseObject(&node) && GetNodeSection(&node) != ObjectKind::FavoriteObjects
               && CanRenameObject(ObjectOf(&node)));
}

void TfmDBExplorer::ApplyInPlaceRename(TTreeNode& node, const QString& text)
{
    // The object is copied, since renaming may move the node that holds the descriptor. Only names
    // of favourites are trimmed here.
    if (IsDatabaseObject(&node))
        Objects.RenameObject(TExplorerObject(ObjectOf(&node)), text);
    else
        FavoriteItems.Rename(node, text.trimmed());
}

// The assistant

void TfmDBExplorer::ConnectAssistant()
{
    WhenExecuted(aAddObjects, [this] { aAddObjectsExecute(); });
    WhenExecuted(aEditObjects, [this] { aEditObjectsExecute(); });
    WhenExecuted(aDropObjects, [this] { aDropObjectsExecute(); });
    // The update comes first because the selection may have just changed, and Execute should go by
    // the state for the new row.
    When(paAssistant->tlAssistant, &TTreeList::NodeActivated, [this] {
        Actions()->Update();
        aEditObjects->Execute();
    });
    // The menu serves the assistant's text as well as its list; the three commands need rows, so
    // they are hidden while text is shown.
    When(pmAssistant, &QMenu::aboutToShow, [this] {
        Actions()->Update();
        for (TAction* action : {aAddObjects, aEditObjects, aDropObjects})
            LinksOf(pmAssistant).SetLinkVisible(action, paAssistant->ShowsList());
    });
    paAssistant->tlAssistant->SetPopupMenu(pmAssistant);
    paAssistant->SetTextMenu(pmAssistant);
}

// The first row's kind decides for the whole selection. An empty selection yields a default
// descriptor through value(0), where first() would need a row.
void TfmDBExplorer::aEditObjectsExecute()
{
    const QList<TExplorerObject> rows = paAssistant->SelectedObjects();
    const ObjectKind kind = rows.value(0).Kind;
    if (kind == ObjectKind::Database) {
        for (const TExplorerObject& row : rows)
            ConnectDatabase(*row.Database());
    } else if (IsFavoriteQueryKind(kind)) {
        // The favourite is edited through its tree node, so the focus moves to the child with the
        // row's name before the command runs.
        FocusNode(GetFocusedTreeNode()->FindChild(rows.first().Name));
        FavoriteItems.aEditFavorite->Execute();
    } else if (IsScriptKind(kind)) {
        Scripts.OpenScripts(rows);
    } else {
        Objects.OpenObjects(kind == ObjectKind::Field ? rows.mid(0, 1) : rows);
    }
}

void TfmDBExplorer::aDropObjectsExecute()
{
    const QList<TExplorerObject> rows = paAssistant->SelectedObjects();
    if (rows.isEmpty())
        return;
    if (IsFavoriteQueryKind(rows.first().Kind))
        FavoriteItems.RemoveQueries(rows);
    else if (IsScriptKind(rows.first().Kind))
        Scripts.DropScripts(rows);
    else
        Objects.DropSelectedObjects(rows);
}

// A first row that has a parent is the model: a field of table T gives the kind Field and T as the
// parent. With no such row, the focused node's content kind and parent are used. The comparison of
// addresses tells the cases apart, and works only while both branches of the conditional are
// references, not copies.
std::pair<ObjectKind, TExplorerObject> TfmDBExplorer::GetAssistantAddition() const
{
    const TExplorerObject& row = ObjectOf(paAssistant->tlAssistant->Node(0));
    const TExplorerObject& object = row.ParentKind == ObjectKind::None ? GetFocusedDescriptor() : row;
    return {&object == &row ? row.Kind : GetContentKind(GetFocusedTreeNode()),
            object.ParentKind == ObjectKind::None ? TExplorerObject() : object.GetParent()};
}

void TfmDBExplorer::aAddObjectsExecute()
{
    if (FavoriteItems.aCreateFavorite->Execute())
        return;
    const auto [kind, parent] = GetAssistantAddition();
    Objects.CreateNewObject(*GetConnectedDatabase(), kind, parent);
}

} // namespace quillon
