// The explorer's toolbar and menus. A node's menu is put together each time it opens.

#include "explorer/explorer.h"
#include "explorer/new_object_dialog.h"
#include "foundation/captions.h"
#include "foundation/localized_text.h"
#include "server/class_factory.h"
#include "server/database_lists.h"
#include "server/explorer_routes.h"
#include "server/server.h"
#include "shell/global_data.h"

namespace quillon {

// Menus with fixed contents are filled once here, while bsiDBs and pmCreate are filled again on
// each aboutToShow. The node menu and bsiTools are not touched: PrepareNodeMenu() rebuilds them.
void TfmDBExplorer::BuildMenus()
{
    ToolBar->Links().Add({bsiDBs, Registrations.aRegisterDB, Connections.aConnectToDb, Connections.aDisconnectFromDB,
                          NewGroup, pmCreate, aRefresh, NewGroup, Objects.bsiRecent, bsiViewMode});
    LinksOf(bsiTabs).Add({Tabs.aNewTab, Tabs.aRenameTab, Tabs.aDeleteTab});
    LinksOf(bbDataManipulations).Add({Command("aExportData"), Command("aExportAsInsert"), Command("aImportData")});
    LinksOf(bsiViewMode)
        .Add({aShowHosts, aSortByAlias, aHideDisconnected, aHideEmptySchemas, NewGroup, aShowTblSubObjs,
              aShowViewSubObjs, aShowPackageSubObjs, NewGroup, aToggleSQLA, aToggleToolbar});
    LinksOf(pmAssistant).Add({aAddObjects, aEditObjects, aDropObjects});
    // The assistant's detail menus are reachable from both bsiViewMode and pmAssistant. The second
    // argument begins a group, so only the first of them is set apart from the entries before it.
    for (QMenu* menu : paAssistant->DetailMenus) {
        LinksOf(bsiViewMode).Add(menu, menu == paAssistant->DetailMenus.first());
        LinksOf(pmAssistant).Add(menu, menu == paAssistant->DetailMenus.first());
    }
    When(bsiDBs, &QMenu::aboutToShow, [this] { FillDatabasesMenu(); });
    When(pmCreate, &QMenu::aboutToShow, [this] { FillCreateMenu(); });
    // Either condition gives FillCreateMenu() something to work with: the route alone yields the
    // Database entry, and a connected active database is its fallback for the kinds. The null test
    // must come before IsConnected(), as there may be no active database.
    EnableWhen(pmCreate->menuAction(), [] {
        return routes::explorer::CreateDatabase
               || (dmGlobal().GetActiveDatabase() && dmGlobal().GetActiveDatabase()->IsConnected());
    });
    // With one database or none there is nothing to choose between, so two is the smallest count
    // that enables the menu.
    EnableWhen(bsiDBs->menuAction(), [] { return Server().Databases().size() > 1; });
    // The clicked group becomes the active one before the menu opens, so bsiTabs never comes up
    // over a group other than the active one.
    When(NavBar, &TNavPane::GroupContextPopup, [this](QWidget* page, const QPoint& place) {
        NavBar->SetActiveGroup(page);
        bsiTabs->popup(place);
    });
}

// Clearing first is what allows this to run on every opening without doubling the entries.
void TfmDBExplorer::FillDatabasesMenu()
{
    LinksOf(bsiDBs).Clear();
    int index = 0;
    for (const Handle<TOraDatabase> database : FillDatabaseList()) {
        // The node is looked up when the entry is clicked, not when the menu is built. A database
        // without a node is taken to be hidden as disconnected, so that filter is switched off and
        // the lookup is made a second time.
        const auto show = [this, database] {
            if (!Tree.FindDatabaseNode(database))
                SetHideDisconnected(false);
            FocusNode(Tree.FindDatabaseNode(database));
        };
        // An ampersand in an alias would otherwise be taken as a mnemonic. Alias Sales with name
        // ORCL reads "Sales - [ORCL]", and the entries are named bbDB0, bbDB1 and so on in list
        // order.
        LinksOf(bsiDBs)
            .AddButton(EscapeHotkeys(Format("%s - [%s]", *database->Alias, *database->Name)), show,
                       KindIcon(Server().GetObjectKind(*database)))
            ->setObjectName("bbDB" + QString::number(index++));
    }
}

// The Database entry depends on the route alone and is added before any database is looked for.
// Without a connected database it is therefore the only entry.
void TfmDBExplorer::FillCreateMenu()
{
    TBarLinks& links = LinksOf(pmCreate);
    links.Clear();
    if (routes::explorer::CreateDatabase)
        links.AddButton(
            GetLocalizedText("sDatabase", "Database"), [this] { Registrations.CreateNewDatabase(); },
            KindIcon(ObjectKind::ConnectedDatabase, KindAction::New));
    // The explorer's own connected database wins over the program's active one. It is held in a
    // Handle because the entries' callbacks use it after this function has returned.
    const Handle<TOraDatabase> database =
        GetConnectedDatabase() ? GetConnectedDatabase() : dmGlobal().GetActiveDatabase();
    if (!database || !database->IsConnected())
        return;
    const auto add = [&](ObjectKind kind, std::function<void()> create) {
        links.AddButton(GetKindSingularCaption(kind), std::move(create), KindIcon(kind, KindAction::New),
                        kind == ObjectKind::FavoriteQuery || links.All().size() == 1);
    };
    // The callbacks run later, so they capture database and kind by value; add may capture by
    // reference because it is used only within this function.
    for (const ObjectKind kind : GetCreatableKinds(*database))
        add(kind, [this, database, kind] { Objects.CreateNewObject(*database, kind); });
    // These kinds belong to sections of the tree rather than to GetCreatableKinds(), and a kind is
    // offered only if its section is there now.
    for (const ObjectKind kind : {ObjectKind::FavoriteQuery, ObjectKind::LocalScript, ObjectKind::SharedScript}) {
        const ObjectKind section = ObjectKindTreeImageIndex(kind);
        if (!Tree.FindSection(database, section))
            continue;
        // The focus moves only when the focused node belongs to another kind of section, so a
        // folder focused in a matching section keeps it. The move comes before Execute(), so that
        // the command starts with the focus already in place.
        add(kind, [this, database, kind, section] {
            if (GetNodeSection(GetFocusedTreeNode()) != section)
                FocusNode(Tree.FindSection(database, section));
            (kind == ObjectKind::FavoriteQuery ? FavoriteItems.aCreateFavorite : Scripts.aCreateScript)->Execute();
        });
    }
}

// The title and the entries follow the focused node, so this has to run again for each opening;
// AddDatabaseItems() sees to that.
void TfmDBExplorer::FillToolsMenu()
{
    TBarLinks& links = LinksOf(bsiTools);
    links.Clear();
    const bool onDatabase = GetFocusedDescriptor().Database() != nullptr;
    bsiTools->setTitle(onDatabase ? GetLocalizedText("sDatabaseTools", "Database Tools")
                                  : GetLocalizedText("sServerTools", "Server Tools"));
    // These actions belong to the main window and are found by name. Without a main window, or
    // when it has no action of that name, the entry is left out and no null gets into the menu.
    const auto borrow = [&](std::initializer_list<const char*> names) {
        for (const char* name : names) {
            if (TAction* action = MainForm() ? MainForm()->Actions()->Find(name) : nullptr)
                links.Add(action);
        }
    };
    if (onDatabase)
        borrow({"aSQLEditor", "aQueryBuilder", "aPrintMetadata", "aExtractMetaData", "aHTMLReport", "aDepTree",
                "aVisualDD"});
    links.Add(Registrations.aRegisterDBManager, true);
    borrow({"aSQLScript", "aGrantManager"});
    if (onDatabase)
        links.Add({NewGroup, Command("aRunSQLPlus"), Command("aEditTNS"), Command("aEditSQLNET")});
    // A submenu with nothing visible in it is hidden through its menu action, which AddEnabled()
    // then leaves out of the node menu.
    bsiTools->menuAction()->setVisible(
        std::ranges::any_of(links.All(), [](const TBarLink& link) { return link.Item->isVisible(); }));
}

void TfmDBExplorer::AddEnabled(TBarLinks& links, const QList<QAction*>& actions)
{
    AddShown(links, actions, false);
}

// The group mark goes to the first action really added, as the exchange happens only then: of a
// hidden A, then B and C, B begins the group and C follows it. If no action passes, no group is
// begun. Invisible actions are left out even with alsoDisabled.
void TfmDBExplorer::AddShown(TBarLinks& links, const QList<QAction*>& actions, bool alsoDisabled, bool ownGroup)
{
    bool beginsGroup = ownGroup;
    for (QAction* action : actions) {
        if ((alsoDisabled || action->isEnabled()) && action->isVisible())
            links.Add(action, std::exchange(beginsGroup, false));
    }
}

// Fills pmNode for the focused node and returns it without showing it; popping it up is left to
// the caller.
QMenu* TfmDBExplorer::PrepareNodeMenu()
{
    // The states are brought up to date and the task menus built first, because the steps below
    // decide by isEnabled() and isVisible() what goes in.
    Actions()->Update();
    Tasks.BuildTasksMenu();
    TBarLinks& links = LinksOf(pmNode);
    links.Clear();
    const TTreeNode* node = GetFocusedTreeNode();
    const ObjectKind section = GetNodeSection(node);
    // Node levels grow from the host downwards, so this comparison takes in hosts as well as
    // databases.
    if (GetNodeLevel(node) <= NodeLevel::Database)
        AddDatabaseItems(links);
    else if (IsScriptFolderKind(section))
        AddScriptItems(links);
    else if (section != ObjectKind::FavoriteQueriesFolder)
        AddOperationItems(links);
    // This runs for every node, since AddEnabled() drops the commands that do not apply to it.
    AddFavoriteItems(links);
    // Refresh is there, enabled or not, on every node but a host and those of scripts and favourites.
    const bool onHost = GetNodeLevel(node) < NodeLevel::Database;
    if (section == ObjectKind::FavoriteQueriesFolder)
        AddEnabled(links, {FavoriteItems.bbRefreshFQ});
    else if (section != ObjectKind::FavoriteObjects)
        AddShown(links, {aRefresh}, node && !onHost && !IsScriptFolderKind(section));
    // Find and the view menu are added without a test, so the node menu is never empty.
    links.Add({NewGroup, aFind});
    AddEnabled(links, {Tabs.aNewTab, Tabs.aRenameTab, Tabs.aDeleteTab});
    links.Add({NewGroup, bsiViewMode});
    return pmNode;
}

void TfmDBExplorer::AddDatabaseItems(TBarLinks& links)
{
    // A database's own commands are there, enabled or not; a host's only when they apply.
    const bool onDatabase = GetFocusedDescriptor().Database() != nullptr;
    AddShown(links, {Connections.aConnectToDb, Connections.aDisconnectFromDB}, onDatabase);
    // Passing false for ownGroup keeps this action in the group begun above.
    AddShown(links, {Connections.aTestConnect}, false, false);
    AddEnabled(links, {Registrations.aRegisterDB, Registrations.aRegisterHost, Registrations.aCreateDB,
                       Registrations.aRenameDBGroup});
    AddShown(
        links,
        {onDatabase ? Registrations.aUnregisterDb : Registrations.aUnregisterHost, Registrations.aRegistrationInfo},
        onDatabase, false);
    AddShown(links, {Registrations.aVCRegOptions, Command("aShowDatabaseInfo")}, false, false);
    // This must come before the next step, which reads the visibility that FillToolsMenu() gives
    // to the menu action of bsiTools.
    FillToolsMenu();
    AddEnabled(links, {Tasks.bsiTasks->menuAction(), bsiTools->menuAction()});
    if (Registrations.aUnregisterDb->isEnabled())
        AddShown(links, {Tasks.bsiScriptToNewSQLEditor->menuAction(), Tasks.bsiScriptToCipboard->menuAction()}, false,
                 false);
    AddShown(links, {Command("aSearchMetadata")}, false, false);
}

// Reached for nodes below a database, except those of scripts and favourite queries; nodes in the
// favourite objects section come here too.
void TfmDBExplorer::AddOperationItems(TBarLinks& links)
{
    // An object's own commands are there, enabled or not; a folder's only when they apply.
    AddEnabled(links, {Objects.aNewObject});
    AddShown(links, {Objects.aEditObject, Objects.aRenameObject, Objects.aDropObject},
             !IsFolderNode(GetFocusedTreeNode()), false);
    AddShown(links, {Objects.bbDuplicate}, false, false);
    const auto isUsable = [](const TBarLink& link) { return link.Item->isVisible() && link.Item->isEnabled(); };
    // The submenu needs exactly one selected node and at least one usable command. Its visibility
    // is set before AddEnabled() below reads it; with two nodes selected it is left out.
    bbDataManipulations->menuAction()->setVisible(MainTree->SelectionCount() == 1
                                                  && std::ranges::any_of(LinksOf(bbDataManipulations).All(), isUsable));
    AddEnabled(links,
               {Tasks.bsiTasks->menuAction(), Tasks.bsiCreateFromTable->menuAction(), bbDataManipulations->menuAction(),
                Tasks.bsiScriptToNewSQLEditor->menuAction(), Tasks.bsiScriptToCipboard->menuAction()});
    AddEnabled(links, {Command("aGrants"), Command("aObjProps")});
}

// Two calls rather than one, so that the folder commands can form a group apart from those for
// single favourites.
void TfmDBExplorer::AddFavoriteItems(TBarLinks& links)
{
    const TFavoriteCommands& items = FavoriteItems;
    AddEnabled(links, {items.aOpenFavInNewSqlEditor, items.aCreateFavorite, items.aEditFavorite, items.aAddObject});
    AddEnabled(links, {items.aNewSubFolder, items.aNewRootFolder, items.aRenameFolder, items.aDeleteObject});
}

// One list serves scripts and their folders alike, as commands disabled for the focused node are
// dropped.
void TfmDBExplorer::AddScriptItems(TBarLinks& links)
{
    AddEnabled(links, {Scripts.aCreateScript, Scripts.aOpenScript, Scripts.aRenameScript, Scripts.aDropScript});
    AddEnabled(links, {Scripts.aNewScriptFolder, Scripts.aRenameScriptFolder, Scripts.aDropScriptFolder,
                       Scripts.aSelectScriptDir});
}

} // namespace quillon
