/*
 * Offers the explorer's commands for creating, opening, renaming, duplicating and dropping
 * database objects, and keeps the list of recent ones. While the application is idle, the focused
 * node decides which actions are enabled and what they are called. Opening runs through
 * ExecuteObjectAction, which looks the object up in the metadata before it shows an editor.
 * Renames and drops leave the server work and the closing of windows to the functions of
 * object_changes.h, then bring the tree, the dependent lists and other windows up to date. That
 * order matters: windows are asked first, the server follows, and nodes change last.
 */
#include "explorer/commands/objects.h"

#include "editors/framework/action_captions.h"
#include "explorer/base_explorer.h"
#include "explorer/commands/object_changes.h"
#include "foundation/captions.h"
#include "metadata/core/collection.h"
#include "metadata/database/database.h"
#include "metadata/reports/report.h"
#include "server/class_factory.h"
#include "server/explorer_routes.h"
#include "server/server.h"
#include "settings/app_settings.h"
#include "shell/names.h"
#include "shell/windows/database_window.h"
#include "shell/windows/object_window.h"

namespace quillon {
namespace {

using enum ObjectKind;

// Times the menu's length, this is how many recent objects are kept: with 10 shown, up to 1000.
// The surplus moves up when entries of disconnected databases are taken out.
constexpr int RecentReserve = 100;

/// A schema opens as its user.
ObjectKind EditorKind(ObjectKind kind)
{
    return kind == Schema ? User : kind;
}

/// Users, other than one's own, and consumer groups are read from the DBA views.
bool CheckPrivileges(const TOraDatabase& database, ObjectKind kind, const QString& name)
{
    // The name matters for a user only. An empty one, as passed for a new object, does not match
    // the current user, so creating users needs the catalog privileges. The message is shown here,
    // and callers just stop.
    const bool allowed = database.HasCatalogPrivileges || (kind != User && kind != ConsumerGroup)
                         || (kind == User && name == database.GetCurrentUserName());
    if (!allowed)
        ShowErrorBox(GetLocalizedText("sErrorInsufficientPrivs", "Insufficient privileges to perform this action"));
    return allowed;
}

bool IsPartOfObjectTable(const TTreeNode* node)
{
    // Accepts both the folder of the columns and a column inside it, and then looks at the flags
    // of the table above that folder.
    const TTreeNode* folder = GetNodeLevel(node) == NodeLevel::SubObject ? node->Parent() : node;
    return folder && folder->Kind() == FieldsFolder
           && ObjectOf(folder->Parent()).TableFlags & TExplorerObject::ObjectTable;
}

} // namespace

// Binds the actions to their handlers. The handlers rely on UpdateActions having disabled what
// does not fit the focused node, and several of them use the object's database without a test.
TObjectCommands::TObjectCommands(TfmBaseDBExplorer& explorer)
    : TExplorerPart(explorer),
      bsiRecent(MakeControl<QMenu>(&explorer, "bsiRecent", "Recent", with::Image("document-open-recent")))
{
    Bind(aNewObject, {}, [this] { aNewObjectExecute(); });
    Bind(aEditObject, {}, [this] {
        // Where a kind allows editing several at once, the whole selection opens; otherwise just
        // the focused object does, whatever else is selected.
        const bool opensAll = Server().IsMultiEditKind(FocusedObject().Kind);
        OpenObjects(opensAll ? m_explorer.GetSelectedObjects() : QList{FocusedObject()});
    });
    Bind(aRenameObject, {}, [this] { aRenameObjectExecute(); });
    Bind(aDropObject, {}, [this] { DropSelectedObjects(m_explorer.GetSelectedObjects()); });
    Bind(bbDuplicate, {}, [this] { routes::ShowDuplicateWizard(FocusedObject()); });
    WhenIdle([this] { UpdateActions(); });
    explorer.When(bsiRecent, &QMenu::aboutToShow, [this] { FillRecentMenu(); });
}

bool TObjectCommands::CanEditObject(const TExplorerObject& object)
{
    // Also serves as the gate in OpenObjects, so entries of the recent menu pass the same test as
    // the focused node.
    return ClassFactory().CanOpenEditor(object.Kind) && Server().CanEditNode(object) && !IsInternalObject(object);
}

bool TObjectCommands::CanDropObject(const TExplorerObject& object)
{
    // Being internal rules out the kinds of set A alone. An internal object of a set B kind can
    // still be dropped; ConfirmDropObjects has its own warning for the reports table.
    const bool isPart = IsKindOfSetA(object.Kind);
    return (isPart || IsKindOfSetAOrB(object.Kind)) && Server().CanDropNode(object) && Server().CanCreateInNode(object)
           && !(isPart && IsInternalObject(object));
}

void TObjectCommands::UpdateActions()
{
    const TTreeNode* node = FocusedNode();
    const TExplorerObject& object = ObjectOf(node);
    const bool isUsable = m_explorer.GetConnectedDatabase() && !IsPartOfObjectTable(node);
    const bool isObject = isUsable && IsDatabaseObject(node);
    const bool isFavorite = GetNodeSection(node) == FavoriteObjects && GetNodeLevel(node) == NodeLevel::Object;
    // On a database node or above it, the action creates a database. aNewObjectExecute splits at
    // the same level, so the two tests must change together.
    if (node && GetNodeLevel(node) <= NodeLevel::Database)
        aNewObject->setEnabled(CreateDatabase && routes::explorer::CreateDatabase);
    else
        aNewObject->setEnabled(isUsable && ClassFactory().CanCreateObject(GetContentKind(node))
                               && Server().CanCreateInNode(object) && !IsInternalObject(object));
    aEditObject->setEnabled(isObject && CanEditObject(object));
    aRenameObject->setEnabled(isObject && CanRenameObject(object));
    // While the user works in the assistant, Shift+Del must not mean the object in the tree.
    aDropObject->setEnabled(isObject && CanDropObject(object)
                            && !m_explorer.paAssistant->isAncestorOf(m_explorer.focusWidget()));
    // On a favourite, that key takes the entry away and leaves the object.
    aDropObject->SetShortCut(isFavorite ? TShortCut() : TextToShortCut("Shift+Del"));
    // The route may be unset, and the handler calls it directly, so it is tested here.
    bbDuplicate->setEnabled(isObject && routes::ShowDuplicateWizard && Server().CanDuplicateKind(object.Kind)
                            && object.Kind != SchedulerJob && object.Kind != SchedulerWindow
                            && !IsInternalObject(object));
    // Entries of databases that are not connected are left out, so that the menu never opens empty.
    bsiRecent->menuAction()->setEnabled(std::ranges::any_of(RecentObjects, [](const TExplorerObject& object) {
        return object.Database() && object.Database()->IsConnected();
    }));
    UpdateActionCaptions();
}

void TObjectCommands::UpdateActionCaptions()
{
    const TTreeNode* node = FocusedNode();
    // At database level and above there is no object kind, and None leads to the general captions.
    const ObjectKind kind = GetNodeLevel(node) > NodeLevel::Database ? GetContentKind(node) : None;
    // An ampersand in a name would otherwise be taken as the mark of a shortcut letter.
    const QString name = EscapeHotkeys(ObjectOf(node).Name);
    const int count = m_explorer.MainTree->SelectionCount();
    const auto show = [&](TAction* action, const QString& caption, KindAction picture = KindAction::Show) {
        // This runs at each idle update, so an unchanged caption ends it early. The icon is
        // therefore renewed only together with the text.
        if (action->text() == caption)
            return;
        action->setText(caption);
        // With an empty tooltip Qt shows the action's text, so the tooltip follows the new
        // caption.
        action->setToolTip({});
        if (picture != KindAction::Show)
            action->setIcon(KindIcon(kind == None ? Unknown : kind, picture));
    };
    const auto caption = [&](ObjectAction action) {
        return GetObjectActionCaption(action, IsDatabaseObject(node) ? kind : None, name);
    };
    QString drop = count > 1 ? FormatLocalizedText("sDropSelObjects", "Drop %d Selected Objects", count)
                             : caption(ObjectAction::Drop);
    // The dots announce the question that the settings ask for. A caption that already ends in
    // them gets no second set.
    if (GetOraAppSettings().GetConfirmations().DropObject && !drop.endsWith("..."))
        drop += "...";
    show(aNewObject, GetObjectActionCaption(ObjectAction::New, kind, {}), KindAction::New);
    show(aEditObject,
         count > 1 && Server().IsMultiEditKind(kind)
             ? FormatLocalizedText("sEditSelObjects", "Edit %d Selected Objects", count)
             : caption(ObjectAction::Edit),
         KindAction::Edit);
    show(aDropObject, drop, KindAction::Drop);
    show(aRenameObject, caption(ObjectAction::Rename));
    show(bbDuplicate, caption(ObjectAction::Duplicate));
}

// Opening and creating

bool TObjectCommands::ExecuteObjectAction(const TExplorerObject& object, bool readNames)
{
    // The answer tells whether the request has been dealt with, not whether an editor opened:
    // false means not connected or not found.
    TOraDatabase* database = object.Database();
    if (!database || !database->IsConnected())
        return false;
    TExplorerObject wanted = object;
    wanted.Kind = EditorKind(object.Kind);
    // The user has already seen the privileges message, so this answers true and OpenObjects does
    // not report the object as unavailable on top.
    if (!CheckPrivileges(*database, wanted.Kind, wanted.Name))
        return true;
    const TOraCollectionItemBase* item = nullptr;
    AskServer(*database, [&] {
        // When asked to, the names are read again before the lookup, so an object created
        // elsewhere since the last reading can be found.
        if (TOraCollectionBase* items = database->GetCollection(ObjectKindToCollectionKind(wanted.Kind));
            items && readNames)
            items->RefreshNames();
        item = wanted.FindMetaObject();
    });
    if (item && ClassFactory().CanOpenEditor(wanted.Kind)) {
        // The editor gets an object built from the item found, not the caller's. The position to
        // mark is not part of the item and is carried over by hand.
        TExplorerObject found = TExplorerObject::CreateFromItem(*item);
        found.EditExtras().MarkLine = object.Extras().MarkLine;
        found.EditExtras().MarkColumn = object.Extras().MarkColumn;
        ClassFactory().OpenEditor(found);
    }
    return item != nullptr;
}

bool TObjectCommands::OpenObjectByName(const QString& name, TOraDatabase& database)
{
    // The name is a word that the user typed or pointed at, which the server knows in capitals unless it is quoted.
    const QString word = name.contains(u'"') ? name : name.toUpper();
    // The first kind with an object of that name wins, so the order of the kinds decides between,
    // say, two objects that share a name. The search ends there even if that kind has no editor.
    for (const ObjectKind kind : Server().CollectChildKinds(database)) {
        const TExplorerObject object = ParseTypedObjectName(&database, word, kind);
        if (object.FindMetaObject())
            return ExecuteObjectAction(object, false);
    }
    return false;
}

void TObjectCommands::OpenObjects(const QList<TExplorerObject>& objects)
{
    m_explorer.Search.SetSearchText({});
    QList<ObjectKind> readKinds;
    for (const TExplorerObject& object : objects) {
        // The list of a kind is read again only for the first object of that kind: for three
        // tables the server is asked for table names once.
        const bool readNames = !readKinds.contains(object.Kind);
        readKinds << object.Kind;
        // The report is for objects that are missing from a live database. If the connection is
        // gone, nothing is reported.
        if (CanEditObject(object) && !ExecuteObjectAction(object, readNames) && object.Database()
            && object.Database()->IsConnected())
            m_explorer.ReportUnavailable(object);
    }
}

QString TObjectCommands::GetTargetSchema(const TOraDatabase& database) const
{
    // With the focus on a table of SCOTT, or on the schema SCOTT itself, a new object goes to
    // SCOTT. A focus in another database or among the favorite queries tells nothing, and the
    // current user's schema is taken.
    const TExplorerObject object = FocusedObject();
    const QString schema = object.Kind == Schema ? object.Name : object.Owner;
    const bool tells = object.Database() == &database && GetNodeSection(FocusedNode()) != FavoriteQueriesFolder;
    return tells && !schema.isEmpty() ? schema : database.GetCurrentUserName();
}

void TObjectCommands::CreateNewObject(TOraDatabase& database, ObjectKind kind, const TExplorerObject& parent)
{
    // The kind is mapped first, so that creating from a schema node is checked as creating a user.
    if (CheckPrivileges(database, EditorKind(kind), {}))
        ClassFactory().CreateObject(EditorKind(kind), {database, GetTargetSchema(database), parent});
}

void TObjectCommands::aNewObjectExecute()
{
    if (GetNodeLevel(FocusedNode()) <= NodeLevel::Database)
        return CreateDatabase();
    const TExplorerObject object = FocusedObject();
    // A parent is passed on only when the focused object is itself a part, such as a column; the
    // new object then belongs to the same parent.
    CreateNewObject(*object.Database(), GetContentKind(FocusedNode()),
                    object.ParentKind == None ? TExplorerObject() : object.GetParent());
}

// Renaming and dropping

void TObjectCommands::aRenameObjectExecute()
{
    // A copy taken before the prompt, so the name typed there applies to the object that the
    // prompt named.
    const TExplorerObject object = FocusedObject();
    QString name = object.Name;
    const QString prompt = FormatLocalizedText("sRenameObjectPrompt",
                                               "Enter new name for the %s '%s':", GetKindSingularCaption(object.Kind),
                                               FocusedNode()->Text());
    if (InputQueryText(GetLocalizedText("sRenameObject", "Rename Object..."), prompt, name))
        RenameObject(object, name);
}

void TObjectCommands::RenameObject(const TExplorerObject& object, const QString& typedName)
{
    if (typedName.trimmed().isEmpty())
        return ShowInformationBox(GetLocalizedText("sObjectNameNotDefined", "Object name is not specified."));
    TOraDatabase& database = *object.Database();
    TExplorerObject renamed = object;
    renamed.Name = ParseNewName(object, typedName.trimmed());
    // Both forms are compared. A mixed-case name left as it was in the prompt could be normalized
    // into a different one, and the first test keeps that from becoming a rename.
    if (typedName == object.Name || renamed.Name == object.Name)
        return;
    // If no unique name results, the name becomes empty and the test below gives up without a
    // change.
    if (IsReportKind(object.Kind))
        renamed.Name = MakeUniqueReportName(renamed.Name, database, ReportType(ReportTypeOfKind(object.Kind)), true)
                           .value_or(QString());
    const CollectionKind kind = ObjectKindToCollectionKind(object.Kind);
    // Has to be found out under the old key and before the windows close, since it decides whether
    // the editor is opened again at the end.
    const bool wasOpen = FindOpenDBChildWindow(object.Key()) != nullptr;
    TObjectWindowsClosing windows;
    if (renamed.Name.isEmpty() || !windows.Ask(object, false))
        return;

    // An error leaves the method here. The tree is then untouched, and the destructor of `windows`
    // lets the editors stay open.
    AskServer(database, [&] { RenameMetaObject(object, renamed.Name); });
    windows.Close();
    m_explorer.Tabs.ObjectRenamed(object, renamed.Name);
    m_explorer.Tree.RenameObjectNodes(object, renamed.Name);
    // For kinds of set A, renaming the nodes is not enough: their loaded list is read again as
    // well.
    if (IsKindOfSetA(object.Kind))
        m_explorer.Tree.RefreshLoadedKind(kind, database);
    AfterObjectsChanged({renamed});
    WindowsManager().BroadcastObjectChange({.Object = renamed.Key(), .OldName = object.Name});
    // The old editor was closed with the rename, so a new one opens under the new name.
    if (wasOpen)
        ExecuteObjectAction(renamed, false);
}

TTreeNode* TObjectCommands::ChooseNodeAfterDrop() const
{
    const TTreeNode::List selected = m_explorer.GetSelectedNodes();
    const QSet<const TTreeNode*> going(selected.begin(), selected.end());
    const TTreeNode* focused = FocusedNode();
    // Siblings after the focused node are tried first, then those before it, then the parent. With
    // A, B, C and D, where C and D are selected and D has the focus, the way forward ends at once
    // and the way back passes D and C to reach B.
    for (const int step : {1, -1}) {
        // The loop ends when Child answers null for an index outside the list, which includes -1
        // on the way back.
        for (int i = focused->Index(); TTreeNode* sibling = focused->Parent()->Child(i); i += step) {
            if (!going.contains(sibling))
                return sibling;
        }
    }
    return focused->Parent();
}

void TObjectCommands::DropSelectedObjects(const QList<TExplorerObject>& objects)
{
    const QList<TExplorerObject> confirmed = ConfirmDropObjects(objects);
    if (confirmed.isEmpty())
        return;
    // The first object's database stands for the whole selection, here and in AfterObjectsChanged.
    TOraDatabase& database = *confirmed.first().Database();
    const TExplorerObject focused = FocusedObject();
    // Chosen while the nodes still exist. For a focus that is not on an object, no node is chosen.
    const TNodeRef next(*m_explorer.MainTree, IsDatabaseObject(FocusedNode()) ? ChooseNodeAfterDrop() : nullptr);
    QList<TExplorerObject> dropped;
    try {
        m_explorer.WhileWaiting({}, [&] { AskServer(database, [&] { dropped = DropObjects(confirmed); }); });
    } catch (const EError&) {
        // The statements before the failing one have done their work.
        IgnoringErrors([&] {
            // `dropped` was not assigned when the call threw, so the refresh goes by what had been
            // confirmed. Errors of the refresh are ignored in favor of the one passed on.
            m_explorer.Tree.RefreshLoadedKind(ObjectKindToCollectionKind(confirmed.first().Kind), database, false);
            AfterObjectsChanged(confirmed);
        });
        throw;
    }
    if (dropped.isEmpty())
        return;
    // The focus moves before the nodes are removed, and only if the focused object is among those
    // dropped. If its editor refused to close, the focus stays.
    if (std::ranges::any_of(dropped, [&](const TExplorerObject& object) { return IsSameObject(object, focused); }))
        m_explorer.FocusNode(next.Get());
    m_explorer.Tree.RemoveObjectNodes(dropped);
    AfterObjectsChanged(dropped);
    WindowsManager().BroadcastObjectChange({.Object = dropped.first().Key()});
}

void TObjectCommands::AfterObjectsChanged(const QList<TExplorerObject>& objects)
{
    // The list must not be empty, and its objects have to come from one database.
    TOraDatabase& database = *objects.first().Database();
    // Collected first, so that a list shared by several objects is read once: dropping five tables
    // refreshes the indexes a single time.
    QSet<CollectionKind> kinds;
    QSet<TObjectKey> parents;
    for (const TExplorerObject& object : objects) {
        for (const CollectionKind kind : GetDependentKinds(object))
            kinds << kind;
        // Objects without a parent need no refresh of this sort, and a parent with several changed
        // parts is scheduled once.
        if (object.ParentName.isEmpty() || parents.contains(object.GetParent()))
            continue;
        parents << object.GetParent();
        // It reads the parent's nodes again, and tells the parent's editor.
        m_explorer.ScheduleObjectRefresh(
            {.Object = object.GetParent(), .SubKind = ObjectKindToCollectionKind(object.Kind)});
    }
    for (const CollectionKind kind : kinds)
        m_explorer.Tree.RefreshLoadedKind(kind, database);
}

// Recent objects

void TObjectCommands::AddRecent(const TExplorerObject& object)
{
    // An object opened again moves to the top instead of appearing twice.
    RecentObjects.removeIf([&](const TExplorerObject& recent) { return IsSameObject(recent, object); });
    RecentObjects.prepend(object);
    // A call adds at most one entry, so removing the oldest is enough to keep a full list at its
    // limit.
    if (RecentObjects.size() > ExplorerOptions().RecentCount * RecentReserve)
        RecentObjects.removeLast();
}

void TObjectCommands::FillRecentMenu()
{
    // The entries are removed for good, so connecting again does not bring them back. It also
    // makes the use of the alias below valid.
    RecentObjects.removeIf(
        [](const TExplorerObject& object) { return !object.Database() || !object.Database()->IsConnected(); });
    TBarLinks& links = LinksOf(bsiRecent);
    links.Clear();
    int index = 0;
    for (const TExplorerObject& object : RecentObjects.mid(0, ExplorerOptions().RecentCount)) {
        // The object is captured by value, because the button is clicked long after this loop and
        // the list may have changed by then.
        links
            .AddButton(
                EscapeHotkeys(Format("%s [%s]", object.GetCaption(), *object.Database()->Alias)),
                [this, object] { OpenObjects({object}); }, KindIcon(object.Kind))
            ->setObjectName("bbRecent" + QString::number(index++));
    }
}

} // namespace quillon
