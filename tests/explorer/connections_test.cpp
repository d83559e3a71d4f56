/*
 * Drives the explorer window's commands for connecting, disconnecting, registering, grouping and
 * renaming databases, and checks the outcome in the tree, the server's database list and the state
 * of the actions. Expected dialogs are queued in Dialogs, with the answer to give, before the
 * click or call that raises them. Where a dialog's result matters more than its form, Reroute
 * swaps its route for a lambda that returns the result directly. A test that registers a database
 * or sets its host calls RebuildDatabaseNodes before it looks up nodes, so that the tree matches
 * the registrations.
 */
#include "explorer/support/explorer_test.h"
#include "foundation/escapes.h"
#include "metadata/database/hooks.h"
#include "metadata/database/repository.h"
#include "platform/registry.h"
#include "server/explorer_routes.h"
#include "server/server.h"
#include "shell/global_data.h"
#include "shell/windows/object_window.h"

namespace quillon::test {
namespace {

using ExplorerConnections = TExplorerTest;

TEST_F(ExplorerConnections, AnotherInstanceHoldingADatabaseStopsItsUnregisteringAndItsGroupsBeforeAnyQuestion)
{
    // The fixture's database is in the group 'Test' too, so unregistering that host would take
    // both registrations.
    Register("Second", Sandbox).Host = "Test";
    Window->Tree.RebuildDatabaseNodes();
    // Another instance of the program has the database open.
    const std::unique_ptr<TOraDatabase> elsewhere = Database.CreateWorkerCopy();
    // Holding the semaphore on a copy marks the database as in use elsewhere while Database itself
    // stays disconnected. The refusal below can therefore not come from a connection of this
    // window.
    elsewhere->AcquireSyncSemaphore();
    Focus("");
    Dialogs.ExpectMessage("To unregister the database you should disconnect from this database");
    Ui->Click("aUnregisterDb");
    Dialogs.ExpectMessage("To unregister the host 'Test' you should disconnect");
    Ui->Click("aUnregisterHost");
    EXPECT_EQ(Server().Databases().size(), 2);
    elsewhere->ReleaseSyncSemaphore();

    // A connection of this instance is told to the others in turn.
    Connect();
    // The copy has let go of its own hold by now, so a true result can only come from the hold
    // that Connect() took. The disconnect has to give that hold back, or other instances would
    // stay locked out.
    EXPECT_TRUE(elsewhere->IsUsedByOtherInstances());
    ASSERT_TRUE(Window->DisconnectDatabase(Database));
    EXPECT_FALSE(elsewhere->IsUsedByOtherInstances());
}

TEST_F(ExplorerConnections, DisconnectingTheActiveDatabaseMakesAnotherConnectedOneActive)
{
    TOraDatabase& second = Register("Second", Sandbox);
    Window->Tree.RebuildDatabaseNodes();
    Connect();
    ASSERT_TRUE(Window->ConnectDatabase(second));
    // The database connected last is the active one. Disconnecting it falls back to the one still
    // connected, and the last disconnect leaves a null pointer, not a stale database.
    ASSERT_EQ(Server().GetCurrentDatabase(), &second);
    ASSERT_TRUE(Window->DisconnectDatabase(second));
    EXPECT_EQ(Server().GetCurrentDatabase(), &Database);
    ASSERT_TRUE(Window->DisconnectDatabase(Database));
    EXPECT_EQ(Server().GetCurrentDatabase(), nullptr);
}

TEST_F(ExplorerConnections, AFailedConnectIsToldAndAGoodOneWarnsThatTheSqlMonitorWritesItsLog)
{
    // The log option is on during the failed connect as well, yet only the ORA error is queued for
    // it. The warning belongs to a connect that succeeded.
    Settings.GetToolOptions().SQLMonitor.LogSQLEvents = true;
    Database.ShowConnectErrors = true;
    Sandbox.RefuseLogons(12541);
    Dialogs.ExpectMessage("ORA-12541");
    EXPECT_FALSE(Window->ConnectDatabase(Database));
    EXPECT_EQ(Node("").Kind(), ObjectKind::DisconnectedDatabase);
    EXPECT_FALSE(Node("").HasChildren());
    // Zero lifts the refusal, so the same database can now be connected without being registered
    // again.
    Sandbox.RefuseLogons(0);
    Dialogs.ExpectMessage("\"Log SQL Monitor events to file\" option is enabled");
    EXPECT_TRUE(Window->ConnectDatabase(Database));
    EXPECT_TRUE(Node("").HasChildren());
}

TEST_F(ExplorerConnections, ADatabaseConnectedWithoutItsFoldersGetsThemOnADoubleClick)
{
    // Connecting on the database object bypasses the window, so a session exists but nothing has
    // filled the tree. The double click must add the folders even though there is no connect left
    // to do.
    Database.ConnectOrThrow();
    ASSERT_FALSE(Node("").HasChildren());
    DoubleClick(Node(""));
    EXPECT_TRUE(Node("").HasChildren());
}

TEST_F(ExplorerConnections, AnEditorThatRefusesToCloseKeepsItsDatabaseConnected)
{
    Connect();
    Window->ExecuteObjectAction({&Database, ObjectKind::Table, "EMP", "SCOTT"});
    ASSERT_EQ(Windows.GetCount(), 1);
    // A modified editor asks before it closes. The count checked above guards both the index and
    // the cast, which is unchecked and relies on the table's editor being the only window.
    static_cast<TfmBaseDBDependObject*>(Windows.GetWindow(0))->SetModified(true);
    // Esc cancels the closing, and that must abandon the whole disconnect: the session, the editor
    // and the tree's folders all stay.
    Dialogs.ExpectMessage("", [](TDriver& ui) { ui.Press("Esc"); });
    Focus("");
    Ui->Click("aDisconnectFromDB");
    EXPECT_TRUE(Database.IsConnected());
    EXPECT_EQ(Windows.GetCount(), 1);
    EXPECT_TRUE(Node("").HasChildren());
}

TEST_F(ExplorerConnections, ADisconnectThatFailsIsToldAndLeavesTheDatabaseConnected)
{
    Connect();
    // The handler stays subscribed after this body ends, so it shares ownership of the flag
    // instead of referring to a local. Clearing the flag after the check lets later disconnects
    // through.
    const auto refuses = std::make_shared<bool>(true);
    Database.OnBeforeDisconnect.Subscribe([refuses] {
        if (*refuses)
            throw EError("The session is busy");
    });
    Dialogs.ExpectMessage("The session is busy");
    EXPECT_FALSE(Window->DisconnectDatabase(Database));
    *refuses = false;
    EXPECT_TRUE(Database.IsConnected());
    EXPECT_TRUE(Node("").HasChildren());
}

TEST_F(ExplorerConnections, ADatabaseConnectedOutsideTheActiveTabBecomesTheActiveOne)
{
    TOraDatabase& second = Register("Second", Sandbox);
    second.Host = "Test";
    Window->Tree.RebuildDatabaseNodes();
    Connect();
    // The new tab is made from the first database's node, so the second one, though in the same
    // group, is outside it. Connecting it must still change the active database.
    Window->Tabs.NewTabFromNode(Node(""), "Mine");
    ASSERT_EQ(Server().GetCurrentDatabase(), &Database);
    ASSERT_TRUE(Window->ConnectDatabase(second));
    EXPECT_EQ(Server().GetCurrentDatabase(), &second);
}

TEST_F(ExplorerConnections, DisconnectingAHostLeavesTheDatabasesOfOtherHostsConnected)
{
    TOraDatabase& neighbour = Register("Neighbour", Sandbox);
    neighbour.Host = "Test";
    TOraDatabase& elsewhere = Register("Elsewhere", Sandbox);
    elsewhere.Host = "Other";
    Window->Tree.RebuildDatabaseNodes();
    Connect();
    ASSERT_TRUE(Window->ConnectDatabase(neighbour));
    ASSERT_TRUE(Window->ConnectDatabase(elsewhere));
    // With the group's row focused, the same disconnect action works on the whole group. ORCL and
    // Neighbour share the host 'Test' and go; Elsewhere is under 'Other' and stays.
    Window->FocusNode(Node("").Parent());
    Ui->Focus("MainTree");
    Settle();
    Dialogs.ExpectMessage("disconnect from all databases on this host", ModalResult::Yes);
    Ui->Click("aDisconnectFromDB");
    EXPECT_FALSE(Database.IsConnected());
    EXPECT_FALSE(neighbour.IsConnected());
    EXPECT_TRUE(elsewhere.IsConnected());
}

TEST_F(ExplorerConnections, TheDisconnectCommandSaysWhetherItTakesTheWholeGroup)
{
    Connect();
    const auto caption = [&](TTreeNode* node) {
        Window->FocusNode(node);
        Ui->Focus("MainTree");
        // The caption follows the focused row, so pending events have to run before it is read.
        Settle();
        return Window->Connections.aDisconnectFromDB->text();
    };
    EXPECT_EQ(caption(Node("").Parent()), "Disconnect from all databases on this host");
    EXPECT_EQ(caption(&Node("")), "Disconnect from Database");
    // A folder below a database counts as that database, not as its group.
    EXPECT_EQ(caption(&Node("Schemas")), "Disconnect from Database");
}

TEST_F(ExplorerConnections, ConnectIsOfferedOnADatabaseThatIsNeitherConnectedNorConnecting)
{
    const auto offered = [&] {
        Focus("");
        // The enabled state is refreshed by hand, since reading it straight after a change could
        // give the value from before.
        Window->Actions()->Update();
        return Window->Connections.aConnectToDb->isEnabled();
    };
    EXPECT_TRUE(offered());
    // Setting the flag directly stands for a connect in progress, without needing one that really
    // hangs.
    Database.Connecting = true;
    EXPECT_FALSE(offered());
    Database.Connecting = false;
    Connect();
    EXPECT_FALSE(offered());
}

TEST_F(ExplorerConnections, TheLoginsOwnSchemaOpensOnAConnectThatReadsAllFolders)
{
    Database.LoadAllFoldersOnConnect = true;
    Connect();
    // SCOTT is the schema of the login and HR is another user's, so the pair shows that only the
    // login's own schema is opened, not every schema that was read.
    EXPECT_TRUE(Window->MainTree->IsExpanded(&Node("Schemas/SCOTT")));
    EXPECT_FALSE(Window->MainTree->IsExpanded(&Node("Schemas/HR")));
}

TEST_F(ExplorerConnections, TheLastClashingAliasOffersNoAnswerForAllAndARenamedOneIsRegisteredUnderItsNewAlias)
{
    Reroute(routes::explorer::AskRegistrations, [](const TOraDatabase*, bool) {
        TNewRegistrations registrations;
        // Both aliases clash with the registered ORCL, because aliases are compared without regard
        // to case.
        for (const char* alias : {"orcl", "ORCL"})
            registrations.emplace_back(Server().CreateDatabase())->Alias = QString(alias);
        return registrations;
    });
    // Renamed to an alias that is taken too, then to a free one; the second is skipped without a question for all.
    // A blank alias is no answer: the clash is shown again.
    Dialogs.ExpectMessage("'orcl' is already registered", [](TDriver& ui) { ui.Click("buCustom2"); })
        .ExpectInput("Input new alias", "  ")
        .ExpectMessage("'orcl' is already registered", [](TDriver& ui) { ui.Click("buCustom2"); })
        .ExpectInput("Input new alias", "orcl")
        .ExpectMessage("'orcl' is already registered", [](TDriver& ui) { ui.Click("buCustom2"); })
        .ExpectInput("Input new alias", " Fresh ")
        .ExpectMessage("'ORCL' is already registered", [](TDriver& ui) { ui.Click("buCustom1"); });
    // Traced: the blank input and the taken 'orcl' each bring the first clash back, and the third
    // input settles it. The second alias is then skipped with buCustom1, and as no alias follows
    // it, no question about skipping all is queued.
    Ui->Click("aRegisterDB");
    QStringList aliases;
    for (const TOraDatabase* database : Server().Databases())
        aliases << *database->Alias;
    // The name was typed as ' Fresh ', so the spaces around it are trimmed before registering.
    EXPECT_EQ(aliases, (QStringList{"ORCL", "Fresh"}));
}

TEST_F(ExplorerConnections, AReplacementForARegistrationThatAnotherInstanceHoldsIsNotAdded)
{
    Reroute(routes::explorer::AskRegistrations, [](const TOraDatabase*, bool) {
        TNewRegistrations registrations;
        registrations.emplace_back(Server().CreateDatabase())->Alias = QString("ORCL");
        return registrations;
    });
    const std::unique_ptr<TOraDatabase> elsewhere = Database.CreateWorkerCopy();
    elsewhere->AcquireSyncSemaphore();
    // buCustom0 replaces the existing registration, which means unregistering it first. The held
    // semaphore forbids that, so the new registration has to be dropped as well, or two would
    // share an alias.
    Dialogs.ExpectMessage("'ORCL' is already registered", [](TDriver& ui) { ui.Click("buCustom0"); })
        .ExpectMessage("To unregister the database you should disconnect from this database");
    Ui->Click("aRegisterDB");
    elsewhere->ReleaseSyncSemaphore();
    // Comparing pointers shows that the original object survived, which an equal alias alone would
    // not.
    EXPECT_EQ(Server().Databases(), QList{&Database});
}

TEST_F(ExplorerConnections, TheRepositoryOptionsOpenTheRegistrationAtTheirPageAndTheManagerOnTheActiveDatabase)
{
    QList<int> pages;
    // Returning an empty optional reports that no edit was made, so the route only records which
    // page was asked for.
    Reroute(routes::explorer::EditRegistration, [&](TOraDatabase&, int page) {
        pages << page;
        return std::optional<TRegistrationEdit>();
    });
    QList<TOraDatabase*> managed;
    Reroute(routes::explorer::ShowRegistrationManager, [&](TOraDatabase* database) { managed << database; });
    Restart();
    Database.VCEnabled = true;
    Focus("");
    Choose("Database Registration Info...");
    Choose("Repository Options...");
    // The plain command passes -1, naming no page, while the repository command asks for page 1.
    EXPECT_EQ(pages, (QList<int>{-1, 1}));
    Connect();
    Ui->Click("aRegisterDBManager");
    EXPECT_EQ(managed, QList<TOraDatabase*>{&Database});
}

TEST_F(ExplorerConnections, AConnectThatReadsAllFoldersShowsTheSchemasFolderOpenAtTheLoginsSchema)
{
    Database.LoadAllFoldersOnConnect = true;
    Connect();
    // Looked up without opening anything on the way.
    TTreeNode* schemas = Window->Tree.FindDatabaseNode(&Database)->FindChild("Schemas");
    ASSERT_TRUE(schemas);
    EXPECT_TRUE(Window->MainTree->IsExpanded(schemas));
    EXPECT_TRUE(Window->MainTree->IsExpanded(schemas->FindChild("SCOTT")));
}

TEST_F(ExplorerConnections, TheRegistrationDialogsReloadReadsTheSchemasAgainOnlyWhenAskedTo)
{
    Connect();
    // Reading the schemas first matters: a list not yet loaded would pick up the new user without
    // any reload.
    ASSERT_FALSE(Children("Schemas").isEmpty());
    // First NEWCOMER is created and no reload is requested, so the list must lack it. Then
    // LATECOMER is created with a reload and must appear. A different user in each pass keeps the
    // second from passing on what the first left behind.
    for (const auto& [reload, user] : {std::pair{false, "NEWCOMER"}, {true, "LATECOMER"}}) {
        Sandbox.Execute(QString("CREATE USER %1 IDENTIFIED BY x").arg(user));
        Reroute(routes::explorer::EditRegistration,
                [reload](TOraDatabase&, int) { return TRegistrationEdit{.Reload = reload}; });
        Focus("");
        Choose("Database Registration Info...");
        EXPECT_EQ(Children("Schemas").contains(user), reload) << user;
    }
}

TEST_F(ExplorerConnections, AnAliasChangedOnlyInCaseKeepsWhatIsStoredUnderIt)
{
    const TRegistryKey forms(Server().GetDBFormsRegistryKey());
    // The value is stored under a key derived from the alias. Where key names ignore case, as in
    // the Windows registry, 'ORCL' and 'orcl' are one key, and moving the data by copying and then
    // deleting the old key would lose it.
    forms.SubKey(EncodeRegistryKeyName("ORCL")).WriteString("Kept", "yes");
    Reroute(routes::explorer::EditRegistration, [](TOraDatabase& database, int) {
        database.Alias = QString("orcl");
        return TRegistrationEdit{};
    });
    Focus("");
    Choose("Database Registration Info...");
    EXPECT_EQ(*Database.Alias, "orcl");
    EXPECT_EQ(forms.SubKey(EncodeRegistryKeyName("orcl")).ReadString("Kept"), "yes");
}

TEST_F(ExplorerConnections, RenamingAGroupRenamesTheAliasesThatContainItsName)
{
    TOraDatabase& second = Register("Test two", Sandbox);
    second.Host = QString("Test");
    TOraDatabase& loose = Register("Loose", Sandbox);
    loose.Host = QString();
    // Set before the rebuild, because the renaming below needs the group rows in the tree.
    ExplorerOptions().ShowHosts = true;
    Window->Tree.RebuildDatabaseNodes();
    // A change of case alone is a rename too, though the alias then names the same registration.
    const struct {
        // In the first case 'Test two' contains 'Test' and becomes 'test two', while ORCL, in the
        // same group, does not and keeps its alias. The second case renames the group of databases
        // without a host: there is no old name to find, so every alias stays and only the host
        // changes.
        QString group, typed;
        QStringList aliases;
    } renames[] = {
        {"Test", "test", {"ORCL", "test two", "Loose"}},
        {"", "Prod", {"ORCL", "test two", "Loose"}},
    };
    for (const auto& [group, typed, aliases] : renames) {
        Dialogs.ExpectInput("Enter new DB group name", typed);
        // The group's row is reached through the parent of a member, which works for the group
        // without a name too.
        Window->FocusNode(Window->Tree.FindDatabaseNode(group.isEmpty() ? &loose : &second)->Parent());
        Ui->Focus("MainTree");
        Settle();
        Ui->Click("aRenameDBGroup");
        QStringList now;
        for (const TOraDatabase* database : Server().Databases())
            now << *database->Alias;
        EXPECT_EQ(now, aliases) << typed.toStdString();
    }
    EXPECT_EQ(*loose.Host, "Prod");
}

TEST_F(ExplorerConnections, ADatabaseMovesOnlyOntoADatabaseAndAGroupOnlyOntoAGroup)
{
    TOraDatabase& other = Register("Other", Sandbox);
    other.Host = QString("Elsewhere");
    Window->Tree.RebuildDatabaseNodes();
    TTreeNode* database = Window->Tree.FindDatabaseNode(&Database);
    TTreeNode* target = Window->Tree.FindDatabaseNode(&other);
    // GetDropAction returns a callable that is empty when the drop is not allowed, so it can be
    // tested as a condition without moving anything.
    EXPECT_TRUE(Window->DragDrop.GetDropAction({database}, target));
    EXPECT_FALSE(Window->DragDrop.GetDropAction({database}, target->Parent()));
    EXPECT_TRUE(Window->DragDrop.GetDropAction({database->Parent()}, target->Parent()));
    EXPECT_FALSE(Window->DragDrop.GetDropAction({database->Parent()}, target));
    // A database moved into another group is stored there.
    Window->DragDrop.GetDropAction({database}, target)();
    // Reloading reads the registrations back from storage, so the check does not see a change made
    // only in memory. The database is looked up again by alias instead of through a reference
    // taken before the reload.
    dmGlobal().ReloadRepository();
    const TOraDatabase* moved = dmGlobal().GetDatabases().FindByAlias("ORCL");
    ASSERT_TRUE(moved);
    EXPECT_EQ(*moved->Host, "Elsewhere");
}

TEST_F(ExplorerConnections, TheRegistrationDialogsConnectRequestConnects)
{
    // The pass without a connect runs first, so the second one still starts from a disconnected
    // database.
    for (const bool connect : {false, true}) {
        Reroute(routes::explorer::EditRegistration,
                [connect](TOraDatabase&, int) { return TRegistrationEdit{.Connect = connect}; });
        Focus("");
        Choose("Database Registration Info...");
        EXPECT_EQ(Database.IsConnected(), connect);
        EXPECT_EQ(Node("").HasChildren(), connect);
    }
}

TEST_F(ExplorerConnections, AnUnregisteringAnsweredNoKeepsTheDatabaseAndItsGroup)
{
    Register("Other", Sandbox).Host = "Test";
    Window->Tree.RebuildDatabaseNodes();
    Focus("");
    Dialogs.ExpectMessage("Unregister database 'ORCL'?", ModalResult::No)
        .ExpectMessage("unregister database group 'Test'?", ModalResult::No);
    Ui->Click("aUnregisterDb");
    // No focus change is needed in between: the group command takes the group of the focused
    // database, and answering No must have left that row focused.
    Ui->Click("aUnregisterHost");
    EXPECT_EQ(Server().Databases().size(), 2);
    EXPECT_EQ(FocusedText(), "ORCL");
}

TEST_F(ExplorerConnections, ALostConnectionIsToldOnceAndNotAtAllWhenItCameBackMeanwhile)
{
    TOraDatabase& other = Register("Other", Sandbox);
    other.Host = "Test";
    Window->Tree.RebuildDatabaseNodes();
    Connect();
    // One message for three reports: Database is connected when its loss is handled, so it is not
    // told, and the two reports for the other database give a single message.
    Dialogs.ExpectMessage("Connection to the server has been lost");
    for (TOraDatabase* lost : {&Database, &other, &other})
        MetadataHooks().LostConnectionHandler(*lost);
    // The message comes after the handler has returned, so it is waited for. Settling afterwards
    // gives a surplus message the chance to show up.
    ASSERT_TRUE(WaitFor([&] { return Dialogs.IsDone(); }));
    Settle();
    EXPECT_TRUE(Database.IsConnected());
}

TEST_F(ExplorerConnections, ATestOfAConnectionWhoseLoginIsDeclinedConnectsNothing)
{
    int asked = 0;
    // The comma expression counts the question and then returns false, which declines the login.
    Reroute(routes::AskDatabaseLogin, [&](TOraDatabase&) { return ++asked, false; });
    Database.SetLoginPrompt(true);
    Focus("");
    Ui->Click("aTestConnect");
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(Sandbox.SessionCount(), 0);
}

TEST_F(ExplorerConnections, ATabOfAGroupShowsItsDatabasesOnlyAndAGroupDraggedOntoAnotherGoesBeforeIt)
{
    Register("Other", Sandbox).Host = "Prod";
    Window->Tree.RebuildDatabaseNodes();
    ASSERT_EQ(TopRows(), (QStringList{"Test", "Prod"}));
    // Making a tab without passing a name asks for one; Return accepts what the form proposes.
    Dialogs.Expect("TInputForm", [](TDriver& ui) { ui.Press("Return"); });
    Window->Tabs.NewTabFromNode(*Window->Tree.FindHostNode("Test"));
    EXPECT_EQ(TopRows(), QStringList{"ORCL"});
    // The group's tab lists its databases at the top level, without group rows. Going back to all
    // databases makes both groups visible again for the drag.
    Window->Tabs.ShowAllDatabases();
    Window->DragDrop.GetDropAction({Window->Tree.FindHostNode("Prod")}, Window->Tree.FindHostNode("Test"))();
    EXPECT_EQ(TopRows(), (QStringList{"Prod", "Test"}));
}

TEST_F(ExplorerConnections, ANoToSkippingAllAsksAgainAtTheNextClashingAlias)
{
    Reroute(routes::explorer::AskRegistrations, [](const TOraDatabase*, bool) {
        TNewRegistrations registrations;
        for (const char* alias : {"orcl", "New", "ORCL"})
            registrations.emplace_back(Server().CreateDatabase())->Alias = QString(alias);
        return registrations;
    });
    Dialogs.ExpectMessage("'orcl' is already registered", [](TDriver& ui) { ui.Click("buCustom1"); })
        .ExpectMessage("skip all", ModalResult::No)
        .ExpectMessage("'ORCL' is already registered", [](TDriver& ui) { ui.Click("buCustom2"); })
        .ExpectInput("Input new alias", "Fresh");
    // Skipping 'orcl' while others are still waiting raises the question about skipping all. After
    // the No, 'New' is registered without a question, as it clashes with nothing, and 'ORCL' is
    // asked about on its own and renamed.
    Ui->Click("aRegisterDB");
    // Confirms that every queued dialog was really shown, including the second clash.
    EXPECT_TRUE(Dialogs.IsDone());
    QStringList aliases;
    for (const TOraDatabase* database : Server().Databases())
        aliases << *database->Alias;
    EXPECT_EQ(aliases, (QStringList{"ORCL", "New", "Fresh"}));
}

TEST_F(ExplorerConnections, ConnectIsOfferedAgainWhenAConnectGivesUpAndAfterADisconnect)
{
    const auto offered = [&] {
        Focus("");
        Window->Actions()->Update();
        return Window->Connections.aConnectToDb->isEnabled();
    };
    Database.Connecting = true;
    EXPECT_FALSE(offered());
    // Clearing the flag with no session open is how a connect that gave up looks to the action, so
    // the command has to come back.
    Database.Connecting = false;
    EXPECT_TRUE(offered());
    Connect();
    EXPECT_FALSE(offered());
    ASSERT_TRUE(Window->DisconnectDatabase(Database));
    EXPECT_TRUE(offered());
}

} // namespace
} // namespace quillon::test
