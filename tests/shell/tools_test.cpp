/*
 * Tests the to-do window, windows that list a server's contents by host, the grip that sizes and
 * folds a navigation group, and the functions that find free names. Windows are driven through
 * TDriver, and the dialogs a step will raise are put into a TDialogScript before the step that
 * raises them. The host tests use a connection without a network, which fails for one host name.
 * What a window stores on closing is checked in the settings store or by opening the next window.
 */
#include "foundation/files.h"
#include "server/server.h"
#include "shell/frames/nav_group_splitter.h"
#include "shell/names.h"
#include "shell/sample_windows.h"
#include "shell/todo/todo_window.h"
#include "shell/windows/host_list_window.h"
#include "support/testing.h"

#include <QApplication>
#include <QComboBox>
#include <QTemporaryDir>
#include <QTest>

namespace quillon::test {
namespace {

class ToDo : public TShellTest {
protected:
    /// The database given these items, and its to-do window open, with the row at `focused` focused when it is given.
    TfmBaseDBDepend& OpenWithItems(const QStringList& items, int focused = -1)
    {
        // Added before the window opens, so that it lists them from the start.
        for (const QString& text : items)
            Database.ToDoItems.Add().Action = text;
        TfmBaseDBDepend* window = OpenDBToolWindow(WindowId::ToDo);
        // The default of -1 leaves the focus as the window itself sets it; 0 is already the first
        // row.
        if (focused >= 0) {
            auto& list = TDriver(*window).Find<TTreeList>("tlActions");
            list.SetFocusedNode(list.Node(focused));
        }
        return *window;
    }

    const QStringList Chores{"Gather statistics", "Purge the recycle bin", "Renew the certificate"};
};

TEST_F(ToDo, KeepsItemsWithoutAConnectionAndAcrossARestart)
{
    Database.Alias = "prod";
    Database.Disconnect();
    TDriver ui(*OpenDBToolWindow(WindowId::ToDo));
    EXPECT_EQ(ui.Window().windowTitle(), "To-Do Items - [prod]");
    EXPECT_EQ(HelpContextOf(&ui.Window()), 22) << "its own help";
    TDialogScript dialogs;
    // This dialog is cancelled, so its text must not turn up: the list has one row after two
    // insertions.
    dialogs.Expect<TfmToDoItem>([](TDriver& item) { item.Set("frmText", "never").Click("buCancel"); });
    dialogs.Expect<TfmToDoItem>([](TDriver& item) {
        EXPECT_EQ(item.Text("edUserName"), "SCOTT");
        // Tab leaves the text for the next field and types nothing.
        item.Set("frmText", "Rebuild\nthe index").Focus("frmText").Press("Tab");
        EXPECT_EQ(item.Text("frmText"), "Rebuild\nthe index");
        EXPECT_FALSE(item.Find("frmText").isAncestorOf(QApplication::focusWidget()));
        item.Set("edPriority", 3).Set("cbCategory", "Tuning");
        item.Click("buOK");
    });
    // The two presses use up the two expectations in the order given, the cancelled item first and
    // the kept one second.
    ui.Press("Ins").Press("Ins");
    auto& list = ui.Find<TTreeList>("tlActions");
    ASSERT_EQ(list.Count(), 1);
    // The row shows the line break as a blank. The item itself keeps it, as the dialog opened
    // after the restart shows.
    EXPECT_EQ(list.Node(0)->Values(), (QVariantList{"Rebuild the index", 3, "SCOTT", "Tuning"}));
    QStringList captions;
    for (const TTreeColumn* column : list.Columns())
        captions << column->Caption();
    EXPECT_EQ(captions, (QStringList{"Action", "Priority", "User", "Category"}));
    EXPECT_FALSE(Database.IsConnected());

    // The windows go before the data module whose databases they show. From here on the test no
    // longer uses Database, which came from the old module.
    DestroyAllForms();
    dmGlobal().DataModuleDestroy();
    dmGlobal().DataModuleCreate();
    TDriver next(*OpenDBToolWindow(WindowId::ToDo));
    dialogs.Expect<TfmToDoItem>([](TDriver& item) {
        EXPECT_EQ(item.Text("frmText"), "Rebuild\nthe index");
        // The category was typed into the first window's dialog, so the list of used categories
        // has to outlast the restart as well.
        EXPECT_EQ(item.Find<QComboBox>("cbCategory").itemText(0), "Tuning");
        item.Click("buCancel");
    });
    next.Focus("tlActions").Press("Return");
}

TEST_F(ToDo, OffersTheFourteenCategoriesUsedLastNewestFirst)
{
    TDriver ui(*OpenDBToolWindow(WindowId::ToDo));
    TDialogScript dialogs;
    // One more than the list holds, so that exactly the oldest, "category 1", has to drop out.
    constexpr int Used = 15;
    const auto& list = ui.Find<TTreeList>("tlActions");
    for (int number = 1; number <= Used; ++number) {
        // A category goes into the list of those used without the blanks around it.
        dialogs.Expect<TfmToDoItem>([number](TDriver& item) {
            item.Set("frmText", "item").Set("cbCategory", Format(" category %d  ", number)).Click("buOK");
        });
        ui.Press("Ins");
        // Rows count from 0 and the numbers from 1, so item 1 is in row 0.
        EXPECT_EQ(list.FocusedNode(), list.Node(number - 1)) << "the new item is focused";
    }
    dialogs.Expect<TfmToDoItem>([](TDriver& item) {
        const auto& categories = item.Find<QComboBox>("cbCategory");
        ASSERT_EQ(categories.count(), 14);
        EXPECT_EQ(categories.itemText(0), "category 15");
        // Newest first puts category 15 at index 0 and category 15 - 13 = 2 at index 13.
        EXPECT_EQ(categories.itemText(13), "category 2");
        item.Click("buCancel");
    });
    ui.Press("Ins");
    // The dialog that only looked at the categories was cancelled, so it added no sixteenth row.
    EXPECT_EQ(ui.Find<TTreeList>("tlActions").Count(), Used);
}

TEST_F(ToDo, AnEditedItemKeepsTheFocusAndAWindowWithoutADatabaseOffersNothing)
{
    TfmBaseDBDepend* window = &OpenWithItems(Chores, 1);
    TDriver ui(*window);
    auto& list = ui.Find<TTreeList>("tlActions");
    TDialogScript dialogs;
    dialogs.Expect<TfmToDoItem>([](TDriver& item) { item.Set("frmText", "Empty the recycle bin").Click("buOK"); });
    ui.Focus("tlActions").Press("Return");
    EXPECT_EQ(list.FocusedNode()->Text(), "Empty the recycle bin");
    // Both the text and the position are checked: the edited item must stay in row 1 and keep the
    // focus there.
    EXPECT_EQ(list.FocusedNode(), list.Node(1));

    dialogs.ExpectMessage("Are you sure you want to delete all items?", ModalResult::Yes);
    ui.Press("Ctrl+Del");
    // An empty list leaves nothing to delete, but adding needs only a database. Once the database
    // is taken away below, adding goes too.
    EXPECT_FALSE(ui.IsEnabled("aDeleteAll"));
    EXPECT_TRUE(ui.IsEnabled("aAddItem"));

    window->SetManagerDatabase(nullptr);
    EXPECT_EQ(window->windowTitle(), "To-Do Items");
    EXPECT_FALSE(ui.IsEnabled("aAddItem"));
}

TEST_F(ToDo, ARefreshOfTheDatabaseListShowsTheItemsItReadAgainAndKeepsTheFocusedRow)
{
    TfmBaseDBDepend& window = OpenWithItems({"one", "two", "three"}, 1);
    auto& list = TDriver(window).Find<TTreeList>("tlActions");
    // The registration read again brings other items.
    Database.ToDoItems[0].Action = "first";
    Database.ToDoItems.Add().Action = "four";
    // The items were changed behind the window's back, so it is this call that has to bring
    // "first" and "four" into the list.
    window.RefreshHostList();
    EXPECT_EQ(list.Texts(), (QStringList{"first", "two", "three", "four"}));
    EXPECT_EQ(list.FocusedNode(), list.Node(1));
}

TEST_F(ToDo, DeletionsAnsweredNoKeepEveryItem)
{
    TfmBaseDBDepend& window = OpenWithItems(Chores, 1);
    TDriver ui(window);
    TDialogScript dialogs;
    // The answers are used in order: Del asks about the focused item, then Ctrl+Del about all of
    // them.
    dialogs.ExpectMessage("Are you sure you want to delete this item?", ModalResult::No)
        .ExpectMessage("Are you sure you want to delete all items?", ModalResult::No);
    ui.Focus("tlActions").Press("Del").Press("Ctrl+Del");
    EXPECT_EQ(ui.Find<TTreeList>("tlActions").Texts(), Chores);
    // Checked beside the list, since the rows and the database's items are separate and either
    // could lose an entry alone.
    EXPECT_EQ(Database.ToDoItems.Count(), Chores.size());
}

using GalleryToDo = ToDo;

TEST_F(GalleryToDo, DeletingMovesTheFocusToTheLastRow)
{
    TDriver ui(OpenWithItems(Chores));
    ui.Window().resize(800, 400);
    SavePicture(ui.Window(), "shell-todo");
    SavePicture(*CreateForm<TfmToDoItem>(Database.ToDoItems[0], false), "shell-todo-item");
    auto& list = ui.Find<TTreeList>("tlActions");
    // Focuses the last of three rows. Deleting it leaves rows 0 and 1, and the focus moves to row
    // 1, "Purge the recycle bin".
    list.SetFocusedNode(list.Node(2));

    TDialogScript dialogs;
    dialogs.ExpectMessage("Are you sure you want to delete this item?", ModalResult::Yes);
    dialogs.ExpectMessage("Are you sure you want to delete all items?", ModalResult::Yes);
    ui.Press("Del");
    EXPECT_EQ(list.FocusedNode()->Text(), "Purge the recycle bin");
    ui.Press("Ctrl+Del");
    EXPECT_TRUE(Database.ToDoItems.IsEmpty());
    EXPECT_FALSE(ui.IsEnabled("aEditItem"));
}

// The host name is also the connection's state: it counts as connected while Host is not empty, so
// a registration with an empty host would look unconnected.
struct TSampleConnection : IHostConnection {
    void Connect(const TOraDatabase& registration) override
    {
        // Thrown before Host is assigned, so a failed attempt does not itself change the host held
        // from before.
        if (*registration.Host == "Down")
            throw EError("No route to the host");
        Host = registration.Host;
    }
    void Disconnect() override { Host.clear(); }
    bool IsConnected() const override { return !Host.isEmpty(); }

    QString Host;
};

class TfmSampleHost : public TfmBaseHostWithList {
public:
    TfmSampleHost()
    {
        // The last column is given no width, which is why the stored widths are later compared
        // only up to their third comma.
        tlList->SetColumns({{"tlcName", "Name", 150}, {"tlcA", "A", 90}, {"tlcB", "B", 80}, {"tlcC", "C"}});
    }

    CollectionKind GetObjectKind() const override { return CollectionKind::Databases; }
    // The cast holds because CreateHostConnection makes no other type. The connection must exist
    // already, as the pointer is not checked.
    QString Host() const { return static_cast<TSampleConnection*>(GetHostConnection())->Host; }

    // Answers CanChangeHost. Set to false, it makes the window refuse another host, as one with
    // unfinished work might.
    bool MayChange = true;

private:
    std::unique_ptr<IHostConnection> CreateHostConnection() override { return std::make_unique<TSampleConnection>(); }
    bool CanChangeHost() override { return MayChange; }
};

using HostWindow = TShellTest;

TEST_F(HostWindow, ConnectsTheChosenHostAndFollowsTheRegistrations)
{
    Database.Host = "Test";
    TOraDatabase& down = Register("down", Sandbox);
    down.Host = "Down";
    auto* window = OpenForm<TfmSampleHost>();
    TDriver ui(*window);
    EXPECT_EQ(ui.Text("bcbHosts"), "(Select the server)");
    EXPECT_TRUE(window->ToolBar->isAreaAllowed(Qt::BottomToolBarArea));
    EXPECT_FALSE(window->ToolBar->isAreaAllowed(Qt::LeftToolBarArea));
    EXPECT_FALSE(ui.IsEnabled("aAdd"));

    TDialogScript dialogs;
    dialogs.ExpectMessage("No route to the host");
    ui.Set("cbServers", "Down");
    // After the failed attempt the box is back at entry 0, which is no host.
    EXPECT_EQ(window->cbServers->currentIndex(), 0);
    // The host is now chosen in the toolbar's box instead of cbServers; both boxes lead to the
    // same choice and show the same host.
    ui.Set("bcbHosts", "Test");
    EXPECT_EQ(window->Host(), "Test");
    EXPECT_TRUE(ui.IsEnabled("aAdd"));

    window->MayChange = false;
    // The refused choice must not reach the connection. No message is scripted for it, and Test is
    // still the host afterwards.
    ui.Set("cbServers", "Down");
    down.Host = "Alpha";
    window->RefreshHostList();
    // Entry 0 plus two hosts. Alpha belongs to the second registration and yet stands before Test,
    // which agrees with an order by name.
    EXPECT_EQ(window->cbServers->count(), 3);
    EXPECT_EQ(window->cbServers->itemText(1), "Alpha");
    EXPECT_EQ(ui.Text("cbServers"), "Test");
    EXPECT_EQ(ui.Text("bcbHosts"), "Test");
    EXPECT_EQ(window->Host(), "Test");

    // The chosen host stays listed when no registration names it any more.
    Database.Host = "Zeta";
    window->RefreshHostList();
    EXPECT_EQ(ui.Text("cbServers"), "Test");
    // Zeta replaces Test in the registration, but Test stays listed as the chosen host, and Zeta
    // is placed after it.
    EXPECT_EQ(window->cbServers->itemText(window->cbServers->count() - 1), "Zeta");
}

TEST_F(HostWindow, ADatabaseGivenToTheWindowChoosesItsHostInAnyCase)
{
    Database.Host = "Test";
    TOraDatabase& other = Register("other", Sandbox);
    other.Host = "TEST";
    auto* window = OpenForm<TfmSampleHost>();
    // Entry 0 and a single host: "Test" and "TEST" differ only in case and share one entry.
    ASSERT_EQ(window->cbServers->count(), 2);
    window->SetManagerDatabase(&other);
    EXPECT_EQ(TDriver(*window).Text("cbServers"), "Test");
    EXPECT_EQ(TDriver(*window).Text("bcbHosts"), "Test") << "the toolbar's box shows the same host";
    // The connection is made from the registration that was given, so it has that one's spelling,
    // while the boxes show the entry's.
    EXPECT_EQ(window->Host(), "TEST");
    // Let go of its database, the window keeps the host it shows.
    window->SetManagerDatabase(nullptr);
    EXPECT_EQ(window->GetManagerDatabase(), nullptr);
    EXPECT_EQ(TDriver(*window).Text("cbServers"), "Test");
}

TEST_F(HostWindow, AHostThatCannotBeReachedLeavesNoRowsOfTheLastOne)
{
    Database.Host = "Test";
    Register("down", Sandbox).Host = "Down";
    auto* window = OpenForm<TfmSampleHost>();
    TDriver ui(*window);
    ui.Set("bcbHosts", "Test");
    // A row put in by hand, as if it came from the host Test, so that there is something to clear
    // when the next host fails.
    window->tlList->Add({"EMP"}, ObjectKind::None);
    TDialogScript dialogs;
    dialogs.ExpectMessage("No route to the host");
    ui.Set("cbServers", "Down");
    EXPECT_EQ(window->tlList->Count(), 0);
}

TEST_F(HostWindow, StoresWidthsAndHiddenColumns)
{
    const TRegistryKey key(Server().GetToolsRegistryKey() + "\\Databases\\ListView");
    // Written before the window is opened, because the window takes its widths from here. A minus
    // sign marks a hidden column, with its width kept behind it.
    key.WriteString("ColWidths", "-200,15,-120");
    auto* window = OpenForm<TfmSampleHost>();
    Settle();
    // The first column is shown at 200 despite its minus sign: it cannot be hidden.
    EXPECT_EQ(window->tlList->columnWidth(0), 200);
    // The stored 15 is too small to be used, so column A is shown at a usable width instead.
    EXPECT_GE(window->tlList->columnWidth(1), 80);
    EXPECT_FALSE(window->tlList->Column(2).Visible());

    // The menu is never opened here, so the signal that makes it bring its items up to date is
    // sent by hand.
    emit window->bsiColumns->aboutToShow();
    // Four columns but three items: the first column is not offered. Item 0 therefore stands for
    // column 1 and item 1 for column 2.
    ASSERT_EQ(window->bsiColumns->actions().size(), 3);
    // Each item is ticked while its column is shown.
    EXPECT_TRUE(window->bsiColumns->actions()[0]->isChecked());
    EXPECT_FALSE(window->bsiColumns->actions()[1]->isChecked());
    window->bsiColumns->actions()[0]->trigger();
    window->bsiColumns->actions()[1]->trigger();
    Settle();
    window->Close();
    // Read after closing, which stores the widths. Hiding A turned its 15 into -15, showing B
    // turned -120 into 120, and the first column lost its sign.
    EXPECT_THAT(key.ReadString("ColWidths").toStdString(), testing::StartsWith("200,-15,120,"));
}

TEST_F(HostWindow, TakesAStoredWidthAboveTwentyAndKeepsAColumnHiddenThatHadNoWidth)
{
    const TRegistryKey key(Server().GetToolsRegistryKey() + "\\Databases\\ListView");
    QList<int> widths;
    {
        auto* window = OpenForm<TfmSampleHost>();
        Settle();
        // Nothing is stored yet, so these are the widths that the window gives its columns by
        // itself.
        for (int column = 0; column < 3; ++column)
            widths += window->tlList->columnWidth(column);
        // Hidden before any width of it was stored.
        emit window->bsiColumns->aboutToShow();
        window->bsiColumns->actions()[0]->trigger();
        window->Close();
    }
    {
        auto* window = OpenForm<TfmSampleHost>();
        Settle();
        // Column A was hidden without ever having had a stored width, and the mark must survive
        // the closing and opening all the same.
        EXPECT_FALSE(window->tlList->Column(1).Visible()) << key.ReadString("ColWidths").toStdString();
        window->Close();
    }
    // Written once both windows are closed, since closing a window stores its own widths over
    // these.
    key.WriteString("ColWidths", "0,20,120");
    auto* window = OpenForm<TfmSampleHost>();
    Settle();
    // The stored number has no minus sign, so the column that was hidden before is shown again.
    EXPECT_TRUE(window->tlList->Column(1).Visible());
    // 20 itself is not yet above the limit, so the column gets the width it had with nothing
    // stored, while 120 is taken as it is.
    EXPECT_EQ(window->tlList->columnWidth(1), widths[1]);
    EXPECT_EQ(window->tlList->columnWidth(2), 120);
}

/// A group whose control ends in the grip that sizes it and folds it.
struct TGroupWithGrip {
    /// With a height of 0 the control takes the height its layout gives it.
    explicit TGroupWithGrip(int height = 0)
    {
        // The stretch takes the free height and pushes the grip to the lower end of the control.
        Lay(control, Flush{Column{Stretch{}, grip}});
        if (height > 0)
            control->setFixedHeight(height);
        group.AddControl(control);
        group.show();
    }

    TNavGroup group{"Objects"};
    QWidget* control = new QWidget;
    TKeshNavBarControlSplitter* grip = new TKeshNavBarControlSplitter;
};

TEST(NavGroupSplitter, DragsDownToALimitAndFoldsOnAClick)
{
    TGroupWithGrip fixture(100);
    auto& [group, control, grip] = fixture;
    // The first drag takes the height from 100 to 140. The second would leave 140 - 130 = 10,
    // which is refused, so both rounds expect 140.
    for (const int distance : {40, -130}) {
        QTest::mousePress(grip, Qt::LeftButton, {}, {10, 4});
        QTest::mouseMove(grip, {10, 4 + distance});
        QTest::mouseRelease(grip, Qt::LeftButton);
        Settle();
        EXPECT_EQ(control->height(), 140);
    }
    // The refused drag must not count as a click either; only the click that follows folds the
    // group.
    EXPECT_TRUE(group.Expanded());
    QTest::mouseClick(grip, Qt::LeftButton);
    EXPECT_FALSE(group.Expanded());
}

// A hand that shakes a little still clicks: up to four pixels, counted along both axes, are no drag.
TEST(NavGroupSplitter, AMoveOfUpToFourPixelsIsAClickThatFoldsAndOneFurtherADrag)
{
    // Moves of (0, 4) and (2, 2) add up to 4 and fold. A move of (3, 2) adds up to 5 and is a
    // drag, although its straight length is only about 3.6.
    for (const auto& [move, folds] :
         {std::pair{QPoint(0, 4), true}, {QPoint(2, 2), true}, {QPoint(0, 5), false}, {QPoint(3, 2), false}}) {
        // New for each case, because a group folded by one case would spoil the next.
        TGroupWithGrip fixture(100);
        auto& [group, control, grip] = fixture;
        QTest::mousePress(grip, Qt::LeftButton, {}, {10, 4});
        QTest::mouseMove(grip, QPoint(10, 4) + move);
        QTest::mouseRelease(grip, Qt::LeftButton, {}, QPoint(10, 4) + move);
        EXPECT_EQ(group.Expanded(), !folds) << move.x() << ',' << move.y();
    }
}

TEST(NavGroupSplitter, TakesAHeightOfExactlyTheLeastAndRefusesOneBelowIt)
{
    TGroupWithGrip fixture;
    auto& [group, control, grip] = fixture;
    // The new height is where the pointer is in the group's control, plus half the grip.
    const int least = grip->MinGroupHeight;
    for (const auto& [wanted, height] : {std::pair{least, least}, {least - 1, 100}, {least + 1, least + 1}}) {
        // Puts back the height that the case before changed. A refused drag shows by leaving
        // exactly this 100.
        control->setFixedHeight(100);
        Settle();
        const QPoint pressed(10, 4);
        QTest::mousePress(grip, Qt::LeftButton, {}, pressed);
        // Works the rule backwards into the grip's own coordinates. With a grip 8 high at y 92 and
        // 60 wanted, the pointer goes to 60 - 4 - 92 = -36, which is 56 in the control, and half
        // the grip makes it 60.
        QTest::mouseMove(grip, {10, wanted - grip->height() / 2 - grip->y()});
        QTest::mouseRelease(grip, Qt::LeftButton);
        Settle();
        EXPECT_EQ(control->height(), height) << "dragged to " << wanted;
    }
}

using FreeNames = TShellTest;

TEST_F(FreeNames, AreNumberedPastThoseInUse)
{
    // In lower case on purpose: names are compared without regard to case, so "ORCL(1)" counts as
    // taken and the next number is 2.
    Register("orcl(1)", Sandbox);
    EXPECT_EQ(MakeUniqueDatabaseAlias("ORCL"), "ORCL(2)");
    EXPECT_EQ(MakeUniqueDatabaseAlias("new"), "new");

    Sandbox.Execute("CREATE SEQUENCE EMP_SEQ1;");
    TOraSequences& sequences = Database.Get<TOraSequences>();
    EXPECT_EQ(MakeNewObjectName(sequences, "SCOTT.EMP_SEQ", PreferBaseName), "SCOTT.EMP_SEQ2");
    // Names are taken per owner. SCOTT's sequences do not matter to HR, and PreferBaseName returns
    // a free name without a number.
    EXPECT_EQ(MakeNewObjectName(sequences, "HR.EMP_SEQ", PreferBaseName), "HR.EMP_SEQ");

    const QTemporaryDir folder;
    Database.ReportDir = folder.path();
    WriteFileSafely(folder.filePath("report1.fr3"), "x");
    // A name of blanks counts as none and is made from "report" and a number. The file report1.fr3
    // takes the first, which leaves report2.
    for (const char* blank : {"", "  "})
        EXPECT_EQ(MakeUniqueReportName(blank, Database, ReportType::File, true), "report2") << '"' << blank << '"';
    // For OldFile the name may stay although its file exists, and no question is asked: no dialog
    // is scripted yet.
    EXPECT_EQ(MakeUniqueReportName("report1", Database, ReportType::OldFile, true), "report1");
    TDialogScript dialogs;
    dialogs.ExpectMessage("The report 'report1' already exists", ModalResult::No);
    // The answer No yields no name at all, so a caller has to be ready for an empty result.
    EXPECT_EQ(MakeUniqueReportName("report1", Database, ReportType::File, true), std::nullopt);
    // The number is added to the whole name given, so "report1" and 1 make "report11"; the digit
    // at its end is not counted up.
    EXPECT_EQ(MakeUniqueReportName("report1", Database, ReportType::File, false), "report11") << "without asking";
}

TEST_F(FreeNames, AComboOfObjectNamesTakesTheirPlaceWithNoneChosen)
{
    QComboBox combo;
    combo.addItem("OLD");
    // An entry is chosen first, so that the -1 expected at the end shows that filling the box
    // cleared the choice.
    combo.setCurrentIndex(0);
    FillComboWithObjectNames(&combo, Database.Get<TOraSequences>(), "SCOTT");
    EXPECT_GT(combo.count(), 0);
    EXPECT_EQ(combo.findText("OLD"), -1);
    EXPECT_EQ(combo.currentIndex(), -1);
}

TEST_F(FreeNames, BeginAtOneWhenOnlyTheNameItselfIsTaken)
{
    Register("solo", Sandbox);
    EXPECT_EQ(MakeUniqueDatabaseAlias("solo"), "solo(1)");
    // The comparison ignores case, but the result keeps the spelling that was passed in.
    EXPECT_EQ(MakeUniqueDatabaseAlias("SOLO"), "SOLO(1)");
    TOraSequences& sequences = Database.Get<TOraSequences>();
    // Numbers begin at 1 even when the start is 0, so both starts give the same name.
    for (const int start : {0, 1})
        EXPECT_EQ(MakeNewObjectName(sequences, "SCOTT.FRESH_SEQ", start), "SCOTT.FRESH_SEQ1") << start;
    const QTemporaryDir folder;
    Database.ReportDir = folder.path();
    // The folder is new and empty, so the first number is free.
    EXPECT_EQ(MakeUniqueReportName("", Database, ReportType::File, false), "report1");
}

} // namespace
} // namespace quillon::test
