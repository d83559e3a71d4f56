/*
 * Drives windows that show a single database object, mostly sample sequences, through opening,
 * choosing another object or database, editing, closing and reopening. A test typically gets its
 * window from Open(), acts on its controls directly or through a TDriver, and reads back captions,
 * fields or the Windows list. Expected questions are queued in a TDialogScript before the action
 * that raises them. What a window stores on closing, such as its place or page, is checked on the
 * next one opened, so the order of closing and reopening matters. Sandbox.Fail makes chosen
 * statements fail to reach the error paths.
 */
#include "controls/icons.h"
#include "controls/tree/tree_list.h"
#include "server/server.h"
#include "shell/sample_windows.h"
#include "support/testing.h"

#include <QMdiArea>
#include <QStackedWidget>

namespace quillon::test {
namespace {

using ObjectWindow = TSampleWindowsTest;

// Asked when the window is to leave its object for another one, or to read it again with F5.
constexpr char LeaveQuestion[] = "Sequence 'SCOTT.EMP_SEQ' has been changed. Do you wish to save it right now?";
// Asked when the window closes; unlike the question above, it names the database too.
constexpr char CloseQuestion[] = "Sequence [SCOTT.EMP_SEQ] - [ORCL] has been changed. Save changes?";

// Opens the popup first, because that is when the selector brings its tree up to date. The schema
// has to be in the tree, since its node is used at once to look for the name.
void ChooseObject(TfmSampleSequence& window, const QString& schema, const QString& name)
{
    window.tlcBarObject->showPopup();
    window.tlcObject->Choose(window.tlcObject->Tree().Root().FindChild(schema)->FindChild(name));
}

TEST_F(ObjectWindow, IsNamedAfterItsObjectAndTheStyle)
{
    EXPECT_EQ(Open()->Caption(), "Sequence - [SCOTT.EMP_SEQ] - [ORCL]");
    // In the MDI style the caption leaves out the database. The window opened before keeps its
    // place in the list, so three buttons stand there after the new object's window.
    UseMdiStyle();
    EXPECT_EQ(Open("HR.EMPLOYEES_SEQ")->Caption(), "Sequence - [HR.EMPLOYEES_SEQ]");
    auto* fresh = OpenNewObjectWindow<TfmSampleSequence>(&Database);
    EXPECT_EQ(fresh->Caption(), "New Sequence");
    EXPECT_EQ(Buttons(), (QStringList{"SCOTT.EMP_SEQ", "HR.EMPLOYEES_SEQ", "New Sequence"}));

    TDriver ui(*fresh);
    EXPECT_FALSE(ui.IsShown("tlcObject"));
    // Without an object to choose, the group offers the database alone.
    EXPECT_EQ(fresh->ngDatabase->Caption(), "Database");
    EXPECT_EQ(dynamic_cast<TfmSampleSequence&>(*Windows.GetWindow(0)).ngDatabase->Caption(), "Object");
    EXPECT_FALSE(ui.IsEnabled("aPrint"));
    // An empty name opens no window, so the count stays at the three opened above.
    EXPECT_EQ(Open(""), nullptr);
    EXPECT_EQ(Windows.GetCount(), 3);
}

TEST_F(ObjectWindow, ShowsThePictureOfItsKindInItsTitleAndOnItsButton)
{
    TfmSampleSequence* window = Open();
    // Icons and pixmaps offer no comparison of their content, so both sides are turned into images
    // of the same size.
    const QImage picture = KindIcon(ObjectKind::Sequence).pixmap(16).toImage();
    EXPECT_EQ(window->windowIcon().pixmap(16).toImage(), picture);
    EXPECT_EQ(Windows.GetButton(0)->icon().pixmap(16).toImage(), picture);
}

TEST_F(ObjectWindow, TheSelectorLeavesAChangedObjectOnlyWhenNothingIsLostUnasked)
{
    TfmSampleSequence* window = Open();
    TDriver ui(*window);
    ui.Type("edIncrement", "7");
    Sandbox.Fail("ALTER SEQUENCE", 1031);
    // The two attempts stay for different reasons: the first is cancelled, the second agrees to
    // save but the ALTER fails with ORA-01031. Both times the selector must return to the old name
    // and the typed 7 must survive.
    TDialogScript dialogs;
    dialogs.ExpectMessage(LeaveQuestion, ModalResult::Cancel);
    dialogs.ExpectMessage(LeaveQuestion, ModalResult::Yes).ExpectMessage("ORA-01031");
    for (int attempt = 0; attempt < 2; ++attempt) {
        ChooseObject(*window, "HR", "EMPLOYEES_SEQ");
        EXPECT_EQ(window->tlcBarObject->currentText(), "SCOTT.EMP_SEQ");
        EXPECT_EQ(ui.Text("edIncrement"), "7");
    }

    // No gives up the 7, and the field then shows the 10 of the other sequence.
    dialogs.ExpectMessage(LeaveQuestion, ModalResult::No);
    ChooseObject(*window, "HR", "EMPLOYEES_SEQ");
    EXPECT_EQ(window->Caption(), "Sequence - [HR.EMPLOYEES_SEQ] - [ORCL]");
    EXPECT_EQ(window->tlcObject->currentText(), "HR.EMPLOYEES_SEQ");
    EXPECT_EQ(ui.Text("edIncrement"), "10");
    EXPECT_FALSE(window->IsModified());
}

TEST_F(ObjectWindow, AWindowThatMayNotLeaveItsObjectStaysOnIt)
{
    // The QPointer becomes null if the window is deleted, so the assertion below stops the test
    // before the window is used again.
    const QPointer<TfmSampleSequence> window = Open();
    window->Busy = true;
    ChooseObject(*window, "HR", "EMPLOYEES_SEQ");
    Settle();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->Caption(), "Sequence - [SCOTT.EMP_SEQ] - [ORCL]");
    EXPECT_EQ(Windows.GetCount(), 1);
}

TEST_F(ObjectWindow, TheSelectorGroupsObjectsUnderEverySchemaOfTheDatabase)
{
    TfmSampleSequence* window = Open();
    window->tlcBarObject->showPopup();
    QStringList schemas;
    // Each entry reads schema:count, so "SCOTT:2" means two sequences. Schemas without a sequence
    // are listed as well, with a count of 0.
    for (const TTreeNode* schema : window->tlcObject->Tree().Root().Children())
        schemas += schema->Text() + ':' + QString::number(schema->Count());
    EXPECT_EQ(schemas.join(" "), "BLANK:0 HR:1 SCOTT:2 SYS:0 SYSTEM:0");
}

TEST_F(ObjectWindow, TheSelectorListsTheObjectsAsTheDatabaseHoldsThemNow)
{
    TfmSampleSequence* window = Open();
    Sandbox.Execute("CREATE SEQUENCE NEW_SEQ;");
    // A list that is out of date is read again when the selector opens.
    Server().GetKindCollection(window->GetObjectKind(), &Database)->Invalidate();
    window->tlcBarObject->showPopup();
    const TTreeNode* scott = window->tlcObject->Tree().Root().FindChild("SCOTT");
    ASSERT_TRUE(scott);
    EXPECT_TRUE(scott->FindChild("NEW_SEQ"));
    // SCOTT starts with two sequences, and the new one makes three.
    EXPECT_EQ(scott->Count(), 3);
}

TEST_F(ObjectWindow, AnOwnerThatTheSchemaListLacksGoesWhereItSorts)
{
    // Opening the selector once loads the schema list while IVY does not exist yet. IVY can then
    // only come from the owner of the new sequence, and it has to land between HR and SCOTT
    // instead of at the end.
    TfmSampleSequence* window = Open();
    window->tlcBarObject->showPopup();
    window->tlcBarObject->hidePopup();
    // The schemas were read before; only the sequences are read again.
    Sandbox.Execute("CREATE USER IVY IDENTIFIED BY ivy;");
    Sandbox.Execute("CREATE SEQUENCE IVY.ONE_SEQ;");
    Server().GetKindCollection(window->GetObjectKind(), &Database)->Invalidate();
    window->tlcBarObject->showPopup();
    QStringList schemas;
    for (const TTreeNode* schema : window->tlcObject->Tree().Root().Children())
        schemas += schema->Text();
    EXPECT_EQ(schemas.join(" "), "BLANK HR IVY SCOTT SYS SYSTEM");
}

/// A child window without a navigation bar, whose bars are stored below its own section.
class TfmPlainChild : public TfmBaseChild {
public:
    CollectionKind GetObjectKind() const override { return CollectionKind::Sequences; }
    using TfmBaseChild::GetBarsStorageKey;
    using TfmBaseChild::GetFormStorageKey;
    using TfmBaseChild::GetFormStorageSection;
};

// The using declarations of TfmPlainChild make the inherited key functions public, which is what
// lets this test call them.
TEST_F(ObjectWindow, APlainChildKeepsItsBarsInTheBarsKeyOfItsSection)
{
    const auto window = CreateForm<TfmPlainChild>();
    // An empty section would leave two backslashes in a row in the expected key, so it is ruled
    // out first.
    ASSERT_FALSE(window->GetFormStorageSection().isEmpty());
    EXPECT_EQ(window->GetBarsStorageKey(),
              window->GetFormStorageKey() + "\\" + window->GetFormStorageSection() + "\\Bars");
}

TEST_F(ObjectWindow, AsksOnClosingAndStaysWhenTheCompileFails)
{
    TfmSampleSequence* window = Open();
    window->edIncrement->setText("7");
    // The failure is used up by the first compile, so the Yes further down goes through.
    Sandbox.Fail("ALTER SEQUENCE", 1031, {}, 1);
    TDialogScript dialogs;
    dialogs.ExpectMessage(CloseQuestion, ModalResult::Yes).ExpectMessage("ORA-01031");
    EXPECT_FALSE(window->Close());

    // With a drop pending, closing asks about the drop first. A No there keeps the window open,
    // and the question about saving does not come up.
    window->DropPending = true;
    dialogs.ExpectMessage("The object 'SCOTT.EMP_SEQ' is being modified! Drop the object nevertheless?",
                          ModalResult::No);
    EXPECT_FALSE(window->Close());

    // Ticking chBox before Yes saves the 7 and also turns the SaveObject confirmation off. The
    // last close in this test therefore meets no question, although 8 was entered.
    dialogs.ExpectMessage(CloseQuestion, [](TDriver& ui) { ui.Click("chBox").Click("buYes"); });
    EXPECT_TRUE(window->Close());
    EXPECT_FALSE(Settings.GetConfirmations().SaveObject);

    window = Open();
    EXPECT_EQ(window->edIncrement->text(), "7");
    window->edIncrement->setText("8");
    EXPECT_TRUE(window->Close());
}

TEST_F(ObjectWindow, ANoOnClosingLosesTheInputOnlyWhenTheWindowAgrees)
{
    TfmSampleSequence* window = Open();
    window->edIncrement->setText("7");
    // The same answer is given twice: at first the window refuses to lose its input and stays,
    // then it agrees and closes. The empty list of executed statements shows that neither attempt
    // saved anything.
    window->RefusesDiscard = true;
    TDialogScript dialogs;
    dialogs.ExpectMessage(CloseQuestion, ModalResult::No).ExpectMessage(CloseQuestion, ModalResult::No);
    EXPECT_FALSE(window->Close());
    window->RefusesDiscard = false;
    EXPECT_TRUE(window->Close());
    EXPECT_EQ(Executed(), QStringList());
}

TEST_F(ObjectWindow, ReloadsOnF5AndOnANoticeThatCostsNoInput)
{
    TfmSampleSequence* window = Open();
    TDriver ui(*window);
    // The sequence changes behind the window's back, so the field keeps the old value until
    // something reloads it.
    Sandbox.Execute("ALTER SEQUENCE EMP_SEQ INCREMENT BY 2;");
    // Only F5 alone reloads.
    const QString shown = ui.Text("edIncrement");
    for (const char* keys : {"Ctrl+F5", "Shift+F5", "Alt+F5"}) {
        ui.Press(keys);
        // Settling gives a reload set off by the wrong key time to show before the field is
        // compared.
        Settle();
        EXPECT_EQ(ui.Text("edIncrement"), shown) << keys;
    }
    ui.Press("F5");
    EXPECT_TRUE(WaitFor([&] { return ui.Text("edIncrement") == "2"; }));

    Sandbox.Execute("ALTER SEQUENCE EMP_SEQ INCREMENT BY 3;");
    // The same notice is sent three times. With the window itself as sender it is ignored and 2
    // stays; without a sender the field takes the 3; after 9 is typed it is ignored again, because
    // reloading would cost that input.
    TObjectChange change{.Object = Key(), .Sender = window};
    Windows.BroadcastObjectChange(change);
    EXPECT_EQ(ui.Text("edIncrement"), "2");
    change.Sender = nullptr;
    Windows.BroadcastObjectChange(change);
    EXPECT_EQ(ui.Text("edIncrement"), "3");
    ui.Type("edIncrement", "9");
    Windows.BroadcastObjectChange(change);
    EXPECT_EQ(ui.Text("edIncrement"), "9");

    // F5 on an edited object asks first: Cancel keeps the edit, No gives it up for what the server holds.
    TDialogScript dialogs;
    dialogs.ExpectMessage(LeaveQuestion, ModalResult::Cancel);
    ui.Press("F5");
    // The field shows 9 before and after the question, so it cannot tell when F5 has been dealt
    // with; the finished script can.
    EXPECT_TRUE(WaitFor([&] { return dialogs.IsDone(); }));
    EXPECT_EQ(ui.Text("edIncrement"), "9");
    dialogs.ExpectMessage(LeaveQuestion, ModalResult::No);
    ui.Press("F5");
    EXPECT_TRUE(WaitFor([&] { return ui.Text("edIncrement") == "3"; }));
    EXPECT_FALSE(window->IsModified());

    // Once all is settled, an idle window must send nothing more to the database.
    Sandbox.ClearJournal();
    Settle();
    EXPECT_EQ(Sandbox.Journal(), QStringList());
}

TEST_F(ObjectWindow, SwitchesToAnotherDatabaseOnlyWhenItIsConnectedAndHasTheObject)
{
    TSandboxDatabase other("ORCL2");
    // The second server holds 4 for EMP_SEQ, so the field tells which server the window reads, and
    // it lacks DOCUMENTS_SEQ for the failing switch below.
    other.Execute("DROP SEQUENCE DOCUMENTS_SEQ; ALTER SEQUENCE EMP_SEQ INCREMENT BY 4;");
    TOraDatabase& second = Register("second", other);
    TfmSampleSequence* window = Open();
    TDriver ui(*window);

    TDialogScript dialogs;
    const QString question = "The database 'ORCL2' is not active. Do you wish to connect to this database right now?";
    dialogs.ExpectMessage(question, ModalResult::No).ExpectMessage(question, ModalResult::Yes);
    // After a No the box must fall back to the old database. After the Yes the window connects,
    // reads the 4 and makes the new database the active one.
    ui.Set("icbDatabases", "second [ORCL2]");
    EXPECT_EQ(ui.Text("icbDatabases"), "ORCL [ORCL]");
    ui.Set("icbDatabases", "second [ORCL2]");
    EXPECT_EQ(ui.Text("edIncrement"), "4");
    EXPECT_EQ(dmGlobal().GetActiveDatabase(), &second);
    // The first window now belongs to the second database, so asking for the object in the first
    // one yields another window.
    EXPECT_NE(Open(), window);

    // The second database is connected by now, so no question about connecting comes up. Only the
    // missing object stops the switch, and the window stays bound to where it was.
    window = Open("SCOTT.DOCUMENTS_SEQ");
    dialogs.ExpectMessage("Unable to find object SCOTT.DOCUMENTS_SEQ");
    TDriver(*window).Set("icbDatabases", "second [ORCL2]");
    EXPECT_TRUE(window->IsBoundTo(&Database));
    // The sandbox named other ends with this test, so the connection to it is closed here first.
    second.Disconnect();
}

TEST_F(ObjectWindow, ListsDatabasesByGroupAndLeavesOutDisconnectedOnesOnRequest)
{
    // The two hosts differ only in case, and the menu must put them into a single group.
    Database.Host = "Test";
    Register("second", Sandbox).Host = "TEST";
    TfmSampleSequence* window = Open();
    // Emitting the signal by hand fills the menu without showing it. The later emits fill it again
    // after the settings or the name have changed.
    emit window->pmDBList->aboutToShow();
    ASSERT_EQ(window->pmDBList->actions().size(), 1);
    const QList<QAction*> entries = window->pmDBList->actions()[0]->menu()->actions();
    ASSERT_EQ(entries.size(), 2);
    // The picture tells the connected database from the other.
    const auto picture = [](const QIcon& icon) { return icon.pixmap(16, 16).toImage(); };
    for (const QAction* entry : entries) {
        const bool connected = entry->text().startsWith("ORCL");
        EXPECT_EQ(picture(entry->icon()),
                  picture(KindIcon(connected ? ObjectKind::ConnectedDatabase : ObjectKind::DisconnectedDatabase)))
            << entry->text();
    }

    // Now the database that is not connected drops out, and with hosts switched off the other
    // stands directly in the menu instead of in a submenu.
    Settings.GetToolOptions().ShowConnectedDBs = true;
    Settings.GetDBExplorerOptions().ShowHosts = false;
    emit window->pmDBList->aboutToShow();
    ASSERT_EQ(window->pmDBList->actions().size(), 1);
    EXPECT_EQ(window->pmDBList->actions()[0]->text(), "ORCL [ORCL]");

    // A caption too wide for the menu gives way to the alias alone.
    Database.Name = QString(200, 'W');
    emit window->pmDBList->aboutToShow();
    ASSERT_EQ(window->pmDBList->actions().size(), 1);
    EXPECT_EQ(window->pmDBList->actions()[0]->text(), "ORCL");
}

TEST_F(ObjectWindow, ChoosingItsOwnDatabaseAgainKeepsTheInputAndADisconnectedOneStaysInItsBox)
{
    // Without host groups the databases stand at the top level, so the first action is the
    // window's own database.
    Settings.GetDBExplorerOptions().ShowHosts = false;
    TfmSampleSequence* window = Open();
    TDriver ui(*window);
    ui.Type("edIncrement", "7");
    emit window->pmDBList->aboutToShow();
    ASSERT_EQ(window->pmDBList->actions().size(), 1);
    window->pmDBList->actions()[0]->trigger();
    EXPECT_EQ(ui.Text("edIncrement"), "7");
    EXPECT_TRUE(window->IsModified());

    // This option leaves disconnected databases out of the lists, but the box must still show the
    // one its window belongs to.
    Settings.GetToolOptions().ShowConnectedDBs = true;
    Database.Disconnect();
    window->RefreshHostList();
    EXPECT_EQ(window->icbDatabases->currentText(), "ORCL [ORCL]");
}

TEST_F(ObjectWindow, TheInputForANewObjectStaysUnsavedOnAnotherDatabase)
{
    // Connecting beforehand keeps the question about connecting out of the switch below.
    Register("second", Sandbox).ConnectOrThrow();
    auto* fresh = OpenNewObjectWindow<TfmSampleSequence>(&Database);
    TDriver ui(*fresh);
    ui.Type("edIncrement", "7");
    ASSERT_TRUE(fresh->IsModified());
    ui.Set("icbDatabases", "second [ORCL]");
    EXPECT_EQ(ui.Text("icbDatabases"), "second [ORCL]");
    // A new object has nothing to be read from the other database, so the typed 7 moves along and
    // still counts as unsaved.
    EXPECT_EQ(ui.Text("edIncrement"), "7");
    EXPECT_TRUE(fresh->IsModified());
}

TEST_F(ObjectWindow, KeepsItsPlaceForEachRegistrationOfTheSameDatabase)
{
    const QRect place(40, 50, 620, 410);
    TfmSampleSequence* window = Open();
    window->setGeometry(place);
    window->Close();
    // Both registrations lead to the same sandbox and differ in their alias, so a place stored for
    // ORCL must not turn up for "second".
    TOraDatabase& second = RegisterConnected("second", Sandbox);
    EXPECT_NE(Open("SCOTT.EMP_SEQ", &second)->geometry(), place);
}

TEST_F(ObjectWindow, OffersTheDatabasesInOrderAndThoseWithoutAHostOutsideTheHostMenus)
{
    Database.Host = "Test";
    Register("Baker", Sandbox);
    Register("Able", Sandbox);
    TfmSampleSequence* window = Open();
    QStringList listed;
    // Cutting at the first blank leaves the alias, so "ORCL [ORCL]" becomes "ORCL".
    for (int i = 0; i < window->icbDatabases->count(); ++i)
        listed += window->icbDatabases->itemText(i).section(' ', 0, 0);
    EXPECT_EQ(listed, (QStringList{"Able", "Baker", "ORCL"}));

    emit window->pmDBList->aboutToShow();
    QStringList shown;
    for (const QAction* item : window->pmDBList->actions())
        shown += (item->menu() ? "menu " : "") + item->text().section(' ', 0, 0);
    // The box sorts by alias, whereas the menu starts with the host group and then lists the
    // databases without a host, here in the order they were registered: Baker before Able.
    EXPECT_EQ(shown, (QStringList{"menu Test", "Baker", "Able"}));
}

TEST_F(ObjectWindow, FollowsANewAliasOfItsDatabase)
{
    TfmSampleSequence* window = Open();
    Database.Alias = "ORCL#2";
    // The refresh has to update the caption as well as the box. The part in brackets in the box is
    // the database's name, which did not change.
    window->RefreshHostList();
    EXPECT_EQ(window->Caption(), "Sequence - [SCOTT.EMP_SEQ] - [ORCL#2]");
    EXPECT_EQ(window->icbDatabases->currentText(), "ORCL#2 [ORCL]");
}

TEST_F(ObjectWindow, ComesBackWithItsPlacePageAndNavigationBarInTheSameStyle)
{
    const QRect place(40, 50, 620, 410);
    TfmSampleSequence* window = Open();
    window->setGeometry(place);
    window->pcMain->SetActivePage(window->tsDDL);
    window->spNavBarSplitter->SetControlSize(170);
    window->Close();

    window = Open();
    EXPECT_EQ(window->geometry(), place);
    EXPECT_EQ(window->pcMain->ActivePage(), window->tsDDL);
    // The page belongs to the object but the bar width to the kind: this other sequence opens on
    // its first page, yet with the width of 170.
    TfmSampleSequence* other = Open("HR.EMPLOYEES_SEQ");
    EXPECT_EQ(other->pcMain->ActivePage(), other->tsObject);
    EXPECT_EQ(other->spNavBarSplitter->ControlSize(), 170);
    Windows.CloseAll(false);

    Settings.GetWindowsOptions().MDIChildState = TWindowState::wsNormal;
    // In the other style the stored place does not apply and the window fills the area, while the
    // page is still remembered.
    const QMdiArea& area = UseMdiStyle();
    window = Open();
    EXPECT_EQ(window->Shell()->geometry(), area.viewport()->rect());
    EXPECT_EQ(window->pcMain->ActivePage(), window->tsDDL);
    Windows.CloseAll(false);

    // A stored page that the window no longer offers gives way to the first one it does.
    TfmSampleSequence::HidesDDL = true;
    // The flag is static and would reach later windows, so the guard resets it however the test
    // ends.
    const auto showDDL = qScopeGuard([] { TfmSampleSequence::HidesDDL = false; });
    window = Open();
    EXPECT_EQ(window->pcMain->ActivePage(), window->tsObject);
}

TEST_F(ObjectWindow, ANavigationBarDraggedToAWidthGivesItToTheNextWindowOfItsKind)
{
    TfmSampleSequence* window = Open();
    window->spNavBarSplitter->SetControlSize(170);
    // The signal stands for a drag by the user. The width must reach the next window while the
    // first is still open, so it cannot wait for closing.
    emit window->spNavBarSplitter->Moved();
    EXPECT_EQ(Open("HR.EMPLOYEES_SEQ")->spNavBarSplitter->ControlSize(), 170);
}

TEST_F(ObjectWindow, TakesItsDefaultSizeOnlyFromTheNormalState)
{
    const QRect place(40, 50, 320, 210);
    TfmSampleSequence* window = Open();
    window->showMaximized();
    // Whether the command is enabled is worked out by this update, so it has to run after each
    // change of the window's state. The trigger below must then leave the maximised window alone.
    UpdateAllActions();
    EXPECT_FALSE(window->aDefaultSize->isEnabled());
    window->aDefaultSize->trigger();
    EXPECT_TRUE(window->isMaximized());

    window->showNormal();
    window->setGeometry(place);
    UpdateAllActions();
    EXPECT_TRUE(window->aDefaultSize->Execute());
    EXPECT_NE(window->geometry(), place);
}

TEST_F(ObjectWindow, OpensAtTheSizeOfTheDesktopThatTheStartPageStillHides)
{
    Settings.GetWindowsOptions().MDIChildState = TWindowState::wsNormal;
    QStackedWidget desktop;
    // A stacked widget shows the page added first, so the MDI area is still hidden when the window
    // opens and must take its size from the area all the same.
    auto* startPage = new QWidget;
    auto* area = new QMdiArea;
    desktop.addWidget(startPage);
    desktop.addWidget(area);
    desktop.resize(1000, 640);
    desktop.show();
    Settle();
    Settings.GetWindowsOptions().MDIStyle = true;
    Windows.MdiArea = area;

    TfmSampleSequence* window = Open();
    desktop.setCurrentWidget(area);
    Settle();
    EXPECT_EQ(window->Shell()->geometry(), area->viewport()->rect());
    // The area goes with the local desktop at the end of the test, so the windows in it are closed
    // and the shared pointer is cleared before that.
    Windows.CloseAll(false);
    Windows.MdiArea = nullptr;
}

TEST_F(ObjectWindow, FollowsTheTypeOfBars)
{
    TfmSampleSequence* window = Open();
    // Each check rules out one type: qubtNav hides the toolbar, qubtTool the navigation bar, and
    // qubtBoth hides neither. The options are applied to a window that is already open.
    for (const TEnvBarType type : {TEnvBarType::qubtNav, TEnvBarType::qubtTool, TEnvBarType::qubtBoth}) {
        Settings.GetWindowsOptions().BarType = type;
        ApplyOptionsToAllForms();
        EXPECT_EQ(window->ToolBar->isVisible(), type != TEnvBarType::qubtNav);
        EXPECT_EQ(window->nbNavBar->isVisible(), type != TEnvBarType::qubtTool);
    }
}

TEST_F(ObjectWindow, ItsBarLayoutIsKeptOnlyWhileToolbarsAreShown)
{
    const TRegistryKey bars(Server().GetKindBarsRegistryKey(CollectionKind::Sequences));
    for (const TEnvBarType type : {TEnvBarType::qubtNav, TEnvBarType::qubtBoth}) {
        Settings.GetWindowsOptions().BarType = type;
        // The key is deleted in each round, so whatever exists afterwards was written by this one
        // window.
        bars.Delete();
        Open()->Close();
        EXPECT_EQ(bars.Exists(), type != TEnvBarType::qubtNav) << int(type);
    }
}

TEST_F(ObjectWindow, ItsToolbarsFloatOnlyWhileTheOptionAllowsIt)
{
    TfmSampleSequence* window = Open();
    // Ending with true shows that an open window regains floating bars as well as losing them.
    for (const bool floating : {false, true}) {
        Settings.GetWindowsOptions().FloatingBars = floating;
        ApplyOptionsToAllForms();
        EXPECT_EQ(window->ToolBar->isFloatable(), floating);
    }
}

TEST_F(ObjectWindow, AWindowClosedMinimisedComesBackInTheNormalState)
{
    TfmSampleSequence* window = Open();
    window->showMinimized();
    window->Close();
    window = Open();
    EXPECT_FALSE(window->isMaximized());
    EXPECT_FALSE(window->isMinimized());
}

TEST_F(ObjectWindow, AFoldedNavigationBarStaysFoldedInTheNextWindowOfItsKind)
{
    TfmSampleSequence* window = Open();
    EXPECT_TRUE(window->spNavBarSplitter->IsOpen()) << "nothing stored";
    EXPECT_GE(window->spNavBarSplitter->ControlSize(), 200) << "nothing stored";
    // Each round closes the window and looks at its successor. The width is checked while the bar
    // is folded too, since folding must not be stored as a small width.
    for (const bool open : {false, true}) {
        window->spNavBarSplitter->SetOpen(open);
        window->Close();
        window = Open();
        EXPECT_EQ(window->spNavBarSplitter->IsOpen(), open);
        EXPECT_GE(window->spNavBarSplitter->ControlSize(), 200) << open;
    }
}

TEST_F(ObjectWindow, ItsCommandsStandInAGroupOfTheirOwnOnTheToolbar)
{
    TfmSampleSequence* window = Open();
    const TBarLinks& links = window->ToolBar->Links();
    EXPECT_TRUE(links[links.IndexOf(window->aCompile)].BeginGroup);
    EXPECT_FALSE(links[links.IndexOf(window->aPrint)].BeginGroup);
    EXPECT_TRUE(links[links.IndexOf(window->aDefaultSize)].BeginGroup);
}

TEST_F(ObjectWindow, TheResizeCommandMaximisesAndRestoresInTurn)
{
    TfmSampleSequence* window = Open();
    // The third round shows that the command goes on switching after one full turn.
    for (const bool maximised : {true, false, true}) {
        window->aResize->trigger();
        EXPECT_EQ(window->Shell()->isMaximized(), maximised);
    }
}

TEST_F(ObjectWindow, ComesBackMaximisedButKeepsNothingOfAWindowThatNeverOpened)
{
    Open()->showMaximized();
    Windows.CloseAll(false);
    TfmSampleSequence* window = Open();
    EXPECT_TRUE(window->isMaximized());
    window->showNormal();
    const QRect place(40, 50, 620, 410);
    window->setGeometry(place);
    window->Close();
    // The window of an object that cannot be read goes without having been shown.
    Sandbox.Fail("SEQUENCE", 942, {}, 1);
    EXPECT_THROW(Open(), EError);
    EXPECT_EQ(Open()->geometry(), place);
}

// A sample window that can veto its own closing: while Held is set, the query answers no without
// reaching the base class, so no question is asked either.
class TfmHeldSequence : public TfmSampleSequence {
public:
    bool FormCloseQuery() override { return !Held && TfmSampleSequence::FormCloseQuery(); }
    bool Held = false;
};

TEST_F(ObjectWindow, AWindowThatStayedWhenItsCloseWasAgreedAsksAboutItsChangesNextTime)
{
    auto* window = OpenObjectWindow<TfmHeldSequence>(Key());
    window->edIncrement->setText("7");
    window->Held = true;
    // The agreement holds for this attempt alone. Because the window stayed, the next Close() must
    // ask about the 7 again instead of treating it as settled.
    EXPECT_FALSE(window->CloseAgreed());
    window->Held = false;
    TDialogScript dialogs;
    dialogs.ExpectMessage(CloseQuestion, ModalResult::Cancel);
    EXPECT_FALSE(window->Close());
}

TEST_F(ObjectWindow, AGroupThatTheWindowHidItselfStaysHidden)
{
    TfmSampleSequence* window = Open();
    window->ngGeneral->hide();
    // The update also passes over the groups and must not bring back one that was hidden by a
    // direct call. isHidden() tells such a call apart from a parent that is merely not shown.
    UpdateAllActions();
    EXPECT_TRUE(window->ngGeneral->isHidden());
}

TEST_F(ObjectWindow, FollowsARenameOnlyInItsOwnDatabase)
{
    TOraDatabase& second = RegisterConnected("second", Sandbox);
    TfmSampleSequence* window = Open("SCOTT.EMP_SEQ", &second);
    ASSERT_TRUE(window);
    // The notice carries the new name in Object and the former one in OldName. This one concerns
    // the same schema name in the other database, so the window keeps its object.
    Windows.BroadcastObjectChange({.Object = {&Database, ObjectKind::Schema, "STAFF"}, .OldName = "SCOTT"});
    EXPECT_EQ(window->GetObjectName(), "SCOTT.EMP_SEQ");
    for (TOraDatabase* database : {&Database, &second})
        Windows.BroadcastObjectChange({.Object = {database, ObjectKind::Schema, "STAFF"}, .OldName = "SCOTT"});
    // The notice for the window's own database replaces just the schema: SCOTT.EMP_SEQ becomes
    // STAFF.EMP_SEQ.
    EXPECT_EQ(window->GetObjectName(), "STAFF.EMP_SEQ");
}

using GalleryObjectWindow = TSampleWindowsTest;

TEST_F(GalleryObjectWindow, Sample)
{
    TfmSampleSequence* window = Open();
    // A fixed size keeps the picture's dimensions the same from run to run.
    window->resize(800, 450);
    SavePicture(*window, "shell-object-window");
}

TEST_F(ObjectWindow, NotAskingAgainHoldsAfterANoToTheCloseQuestionToo)
{
    TfmSampleSequence* window = Open();
    window->edIncrement->setText("7");
    TDialogScript dialogs;
    // The box is ticked together with No, so the 7 is dropped and the confirmation is turned off.
    dialogs.ExpectMessage(CloseQuestion, [](TDriver& ui) { ui.Click("chBox").Click("buNo"); });
    EXPECT_TRUE(window->Close());
    EXPECT_TRUE(dialogs.IsDone());
    EXPECT_FALSE(Settings.GetConfirmations().SaveObject);

    window = Open();
    window->edIncrement->setText("8");
    EXPECT_TRUE(window->Close()); // nothing is asked
    // Neither the 7 nor the 8 was sent to the database: after this No, later changes are dropped
    // without a question.
    EXPECT_EQ(Executed(), QStringList());
}

} // namespace
} // namespace quillon::test
