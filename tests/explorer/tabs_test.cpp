/*
 * Checks how the pages that show one branch of the database tree are stored, loaded, renamed,
 * hidden and deleted. The tests compare two states: the registry keys Tab0, Tab1 and so on below
 * Stored, and the captions in the navigation bar. Some write the keys first and then load them
 * with LoadTabs; others make a tab from a node and read what was written. Dialog answers are
 * queued before the step that opens the dialog. The last two tests cover the number of group
 * buttons and the list of windows.
 */
#include "explorer/support/explorer_test.h"
#include "platform/registry.h"
#include "server/server.h"

namespace quillon::test {
namespace {

// Store writes to the registry behind the explorer's back, so a test that uses it has to call
// LoadTabs before the navigation bar can show the result.
class ExplorerTabs : public TExplorerTest {
protected:
    // Initialised after the TExplorerTest part has been constructed, so Server() is asked when the
    // fixture is already set up.
    const TRegistryKey Stored{Server().GetFormsRegistryKey() + "\\DBExplorer\\Tabs"};

    /// The captions of the pages after the database tree and the windows list.
    QStringList TabNames() const
    {
        // Hidden pages are listed too: AStoredTabOfAHiddenDatabaseComesBackHidden finds its tab
        // here although the bar does not show it.
        QStringList names;
        for (const QWidget* group : Window->NavBar->Groups().mid(2))
            names << Window->NavBar->Caption(group);
        return names;
    }

    // The path holds one text per line, each ended by CR LF, and kinds holds one number per text,
    // separated by commas. "Test\r\nORCL\r\n" with "185,1" has two of each, so the two agree.
    void Store(int number, const QString& name, const QString& path, const QString& kinds) const
    {
        const TRegistryKey tab = Stored.SubKey(QString("Tab%1").arg(number));
        tab.WriteString("PathStr", path);
        tab.WriteString("PathImgIdx", kinds);
        tab.WriteString("Name", name);
    }
};

TEST_F(ExplorerTabs, StoredTabsComeBackInTheirOrderAndThoseWhosePathAndKindsDisagreeStayOut)
{
    QStringList names;
    // Twelve tabs take the numbers past 9. Sorted as text, Tab10 and Tab11 would come before Tab2,
    // and the comparison of the names would fail.
    for (int number = 0; number < 12; ++number) {
        names << QString("T%1").arg(number);
        Store(number, names.last(), "Test\r\nORCL\r\n", "185,1");
    }
    // One number too few, one too many, one that is no number, and a path without any part.
    const struct {
        QString path, kinds;
    } unreadable[] = {
        {"Test\r\nORCL\r\n", "185"},
        {"Test\r\nORCL\r\n", "185,1,77"},
        {"Test\r\nORCL\r\n", "185,x"},
        {"", ""},
    };
    int number = 12;
    for (const auto& [path, kinds] : unreadable)
        Store(number++, "Unreadable", path, kinds);
    Window->Tabs.LoadTabs();
    // The list holds T0 to T11 and nothing else, so equality also shows that no "Unreadable" tab
    // got a page.
    EXPECT_EQ(TabNames(), names);
}

TEST_F(ExplorerTabs, ARenamedTabAndATabOnARenamedObjectAreStoredAtOnce)
{
    Sandbox.Execute("CREATE TABLE a (n NUMBER);");
    Connect();
    Window->Tabs.NewTabFromNode(Node("Schemas/SCOTT/Tables/A"), "Of A");
    // The answers are queued in the order in which the dialogs will open: first the tab's name,
    // then the table's.
    Dialogs.ExpectInput("Enter new name of the tab", "Renamed").ExpectInput("Enter new name for the Table 'A'", "zz");
    Ui->Click("aRenameTab");
    // Stored at once, not only when the explorer closes.
    const TRegistryKey tab = Stored.SubKey("Tab0");
    EXPECT_EQ(tab.ReadString("Name"), "Renamed");
    Window->Tabs.ShowAllDatabases();
    Focus("Schemas/SCOTT/Tables/A");
    Ui->Press("Ctrl+R");
    // Of the six parts only the last changes, and it takes the name as the server keeps it: "zz"
    // typed without quotes becomes ZZ.
    EXPECT_EQ(tab.ReadString("PathStr"), "Test\r\nORCL\r\nSchemas\r\nSCOTT\r\nTables\r\nZZ\r\n");
    Restart();
    EXPECT_EQ(TabNames(), QStringList{"Renamed"});
}

TEST_F(ExplorerTabs, ARenameLeavesTheTabOfAnObjectOfTheSameNameInAnotherSchema)
{
    Sandbox.Execute("CREATE TABLE a (n NUMBER); CREATE TABLE hr.a (n NUMBER);");
    Connect();
    Window->Tabs.NewTabFromNode(Node("Schemas/HR/Tables/A"), "Of HR.A");
    Window->Tabs.ShowAllDatabases();
    Dialogs.ExpectInput("Enter new name for the Table 'A'", "zz");
    Focus("Schemas/SCOTT/Tables/A");
    Ui->Press("Ctrl+R");
    // Makes sure that the rename took place; otherwise the unchanged path below would prove
    // nothing.
    ASSERT_EQ(Children("Schemas/SCOTT/Tables").last(), "ZZ");
    EXPECT_EQ(Stored.SubKey("Tab0").ReadString("PathStr"), "Test\r\nORCL\r\nSchemas\r\nHR\r\nTables\r\nA\r\n");
}

TEST_F(ExplorerTabs, ATabOnADatabaseShowsItsFoldersAlsoWithoutGroups)
{
    Ui->Click("aShowHosts");
    Connect();
    Window->Tabs.NewTabFromNode(Node(""), "Of ORCL");
    // Without groups the database itself is a top row, so the path begins with ORCL and not with
    // Test.
    EXPECT_EQ(Stored.SubKey("Tab0").ReadString("PathStr"), "ORCL\r\n");
    EXPECT_EQ(TopRows().value(0), "Schemas");
}

TEST_F(ExplorerTabs, ATabTakesTheFocusToItsFirstRowFromANodeThatItDoesNotShow)
{
    Connect();
    Window->Tabs.NewTabFromNode(Node("Schemas"), "Schemas");
    Window->Tabs.ShowAllDatabases();
    // This folder lies beside Schemas, not below it, so the tab has no row for it and the focus
    // has to move.
    Focus("Favorite Objects");
    Window->NavBar->SetActiveGroup(Window->NavBar->Groups().last());
    const TTreeNode* focused = Window->MainTree->FocusedNode();
    ASSERT_TRUE(focused);
    EXPECT_EQ(focused->Text(), TopRows().value(0));
    EXPECT_TRUE(focused->IsBelow(&Node("Schemas")));
}

TEST_F(ExplorerTabs, AnEmptyTreeSaysThatNoDatabaseIsRegisteredOnlyWhenNoneIs)
{
    // Whether anything is drawn on the tree, which has no rows.
    const auto inked = [&] {
        Settle();
        // A tree without rows and without a message has one colour throughout, so a single pixel
        // unlike the top left one means that something was drawn.
        const QImage shown = Window->MainTree->viewport()->grab().toImage();
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                if (shown.pixelColor(x, y) != shown.pixelColor(0, 0))
                    return true;
        return false;
    };
    // The one registered database is not connected, so this empties the tree while the
    // registration stays.
    Ui->Click("aHideDisconnected");
    EXPECT_FALSE(inked()) << "the database is only hidden";
    Ui->Click("aHideDisconnected");
    Focus("");
    Dialogs.ExpectMessage("Unregister database", ModalResult::Yes);
    Ui->Click("aUnregisterDb");
    EXPECT_TRUE(inked());
}

TEST_F(ExplorerTabs, AStoredTabOfAHiddenDatabaseComesBackHidden)
{
    // The option is set before the tab is loaded, so loading itself has to hide the page.
    Ui->Click("aHideDisconnected");
    Store(0, "Of ORCL", "Test\r\nORCL\r\n", "185,1");
    Window->Tabs.LoadTabs();
    ASSERT_EQ(TabNames(), QStringList{"Of ORCL"});
    EXPECT_FALSE(Window->NavBar->IsGroupVisible(Window->NavBar->Groups().last()));
}

TEST_F(ExplorerTabs, ATabOnAFavoriteFolderFollowsItsRename)
{
    Connect();
    Dialogs.ExpectInput("New folder name", "Work").ExpectInput("new name", "Weekly");
    Focus("Favorite Objects");
    Choose("New Sub Folder...");
    Window->Tabs.NewTabFromNode(Node("Favorite Objects/Work"), "Work");
    Window->Tabs.ShowAllDatabases();
    Focus("Favorite Objects/Work");
    Choose("Rename Folder...");
    EXPECT_TRUE(Stored.SubKey("Tab0").ReadString("PathStr").endsWith("Favorite Objects\r\nWeekly\r\n"))
        << Stored.SubKey("Tab0").ReadString("PathStr").toStdString();
}

TEST_F(ExplorerTabs, ANewTabIsNamedAfterWhatItShows)
{
    Connect();
    Dialogs.ExpectInput("New folder name", "Work").ExpectInput("New folder name", "Later");
    Focus("Favorite Objects");
    Choose("New Sub Folder...");
    Focus("Favorite Queries");
    Choose("New Sub Folder...");
    QStringList names;
    for (const char* path : {"", "Schemas", "Schemas/HR/Tables", "Favorite Objects/Work", "Favorite Queries/Later"}) {
        Window->Tabs.ShowAllDatabases();
        // Accepts the proposed name as it is, so the caption of the new page is the proposal under
        // test.
        Dialogs.Expect("TInputForm", [](TDriver& ui) { ui.Press("Return"); });
        Window->Tabs.NewTabFromNode(Node(path));
        names << TabNames().last();
    }
    EXPECT_EQ(names, (QStringList{"ORCL database", "Schemas [ORCL]", "Tables of HR  [ORCL]", "Work Favorite Object",
                                  "Later folder of favorite queries"}));
}

TEST_F(ExplorerTabs, ATabOfAHiddenDisconnectedDatabaseIsStoredHidden)
{
    Window->Tabs.NewTabFromNode(Node(""), "Of ORCL");
    ASSERT_TRUE(Window->NavBar->IsGroupVisible(Window->NavBar->Groups().last()));
    // The tab was visible a line before, so the change comes from the option and not from the way
    // the tab was made.
    Ui->Click("aHideDisconnected");
    EXPECT_FALSE(Window->NavBar->IsGroupVisible(Window->NavBar->Groups().last()));
    Window->Tabs.SaveTabs();
    EXPECT_TRUE(Stored.SubKey("Tab0").ReadBool("Hidden"));
    Ui->Click("aHideDisconnected");
    EXPECT_TRUE(Window->NavBar->IsGroupVisible(Window->NavBar->Groups().last()));
    Window->Tabs.SaveTabs();
    EXPECT_FALSE(Stored.SubKey("Tab0").ReadBool("Hidden", true));
}

TEST_F(ExplorerTabs, ATabWhoseBranchIsGoneIsDeletedOnlyWhenTheUserAgrees)
{
    // The path has four parts and four numbers, so it is readable and gets a page; just its last
    // part, NOBODY, matches no schema.
    Store(0, "Gone", "Test\r\nORCL\r\nSchemas\r\nNOBODY\r\n", "185,0,77,63");
    Window->Tabs.LoadTabs();
    Connect();
    // No has to come first, because it keeps the tab for the second round; after Yes there is none
    // left to ask about.
    for (const auto& [answer, kept] :
         {std::pair{ModalResult::No, QStringList{"Gone"}}, {ModalResult::Yes, QStringList()}}) {
        Dialogs.ExpectMessage("Root node of the tab 'Gone' is not found. Delete the tab?", answer);
        Window->NavBar->SetActiveGroup(Window->NavBar->Groups().last());
        Window->Tabs.LoadActiveTab();
        ASSERT_TRUE(WaitFor([&] { return Dialogs.IsDone(); }));
        Settle();
        EXPECT_EQ(TabNames(), kept);
        // One key is stored per tab, so there is 1 left after No and 0 after Yes.
        EXPECT_EQ(Stored.SubKeyNames().size(), kept.size());
        // Asked once while the tab stays open, however often the tree changes.
        Window->Tree.RebuildDatabaseNodes();
        Settle();
        // Leaving the page ends the round, so that opening the tab again brings the question
        // again.
        Window->Tabs.ShowAllDatabases();
    }
}

TEST_F(ExplorerTabs, ATabWhoseBranchIsGoneAsksNothingOnceItsDatabaseIsDisconnectedBeforeTheQuestion)
{
    Store(0, "Gone", "Test\r\nORCL\r\nSchemas\r\nNOBODY\r\n", "185,0,77,63");
    Window->Tabs.LoadTabs();
    Connect();
    Window->NavBar->SetActiveGroup(Window->NavBar->Groups().last());
    Window->Tabs.LoadActiveTab();
    // The question comes a moment later; by then no branch of the database can be found, so none is missing.
    ASSERT_TRUE(Window->DisconnectDatabase(Database));
    Settle();
    EXPECT_EQ(TabNames(), QStringList{"Gone"});
}

TEST_F(ExplorerTabs, DeletingTheActiveTabShowsTheDatabasesNotAnotherTab)
{
    Window->Tabs.NewTabFromNode(Node(""), "First");
    Window->Tabs.NewTabFromNode(Node(""), "Second");
    // Second is active and First is its neighbour, the page that must not take over when Second is
    // deleted.
    ASSERT_EQ(Window->NavBar->ActiveGroup(), Window->NavBar->Groups().last());
    Ui->Click("aDeleteTab");
    Settle();
    EXPECT_EQ(TabNames(), QStringList{"First"});
    EXPECT_EQ(Window->NavBar->ActiveGroup(), Window->NavBar->Groups().first());
}

TEST_F(ExplorerTabs, TheStoredNumberOfGroupButtonsIsKeptOnlyWhileThePaneDoesNotExpandByItself)
{
    Stored.WriteInteger("NavigationPaneMaxVisibleGroups", 1);
    for (const auto& [expands, limit] : {std::pair{true, -1}, {false, 1}}) {
        ExplorerOptions().AutoExpandNavigationPane = expands;
        // Starts each round from -1, so a limit of 1 afterwards can come only from the stored
        // value.
        Window->NavBar->SetButtonLimit(-1);
        Window->Tabs.LoadTabs();
        EXPECT_EQ(Window->NavBar->ButtonLimit(), limit) << expands;
    }
    ExplorerOptions().AutoExpandNavigationPane = true;
}

TEST_F(ExplorerTabs, TheWindowsListClosesTheWindowsOfTheDatabaseThatItsFocusIsIn)
{
    TOraDatabase& second = Register("Second", Sandbox);
    Window->Tree.RebuildDatabaseNodes();
    Connect();
    ASSERT_TRUE(Window->ConnectDatabase(second));
    Ui->Click("aWindowList");
    auto& list = Ui->Find<TTreeList>("tlWindows");
    Settle();
    EXPECT_FALSE(Ui->IsEnabled("bbCloseDBWindows"));
    // No window is open in the first round, so EMP is opened; after that it is DEPT, once in each
    // database. That makes two windows for ORCL and one for Second.
    for (TOraDatabase* database : {&Database, &Database, &second})
        Window->ExecuteObjectAction({database, ObjectKind::Table, Windows.GetCount() ? "DEPT" : "EMP", "SCOTT"});
    ASSERT_TRUE(WaitFor([&] {
        return list.Texts() == QStringList{"Background Processes", "ORCL", "Second"};
    })) << list.Texts().join(", ").toStdString();
    EXPECT_TRUE(list.IsExpanded(list.Node(1)));
    list.SetFocusedNode(list.Node(1));
    Settle();
    // The focus is on the row of a database, which is no single window to close.
    EXPECT_FALSE(Ui->IsEnabled("aCloseCurrent"));
    // The active database is the last one connected, whose windows stay.
    list.SetFocusedNode(list.Node(1)->Child(0));
    Settle();
    Ui->Click("bbCloseDBWindows");
    ASSERT_EQ(Windows.GetCount(), 1);
    EXPECT_EQ(ManagedWindowOf(*Windows.GetWindowsSnapshot().first()).GetManagerDatabase(), &second);
}

} // namespace
} // namespace quillon::test
