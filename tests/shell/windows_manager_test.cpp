/*
 * Opens sample sequence, tool and stand-alone windows against a sandbox database and checks how
 * the window manager lists, limits, arranges, closes, saves and reopens them. A test sets the
 * shared options first, opens its windows, and then reads the manager's count, buttons and current
 * window. Questions about unsaved changes are answered by a script that has to be filled before
 * the call that raises them. Shortening a caption and working out the free screen area are checked
 * on plain strings and rectangles, the latter under a global zoom setting.
 */
#include "controls/forms/window_frame.h"
#include "server/server.h"
#include "shell/sample_windows.h"
#include "support/testing.h"

#include <QGuiApplication>
#include <QMdiArea>
#include <QScreen>

namespace quillon::test {
namespace {

using WindowManager = TSampleWindowsTest;

TEST_F(WindowManager, KeepsTheLimitFindsOpenWindowsAndReopensThemAfterADisconnect)
{
    UseMdiStyle();
    Settings.GetWindowsOptions().EditorsRestricted = true;
    Settings.GetWindowsOptions().EditorsCount = 2;
    Database.RefreshOnConnect = true;
    Open("SCOTT.EMP_SEQ");
    TfmSampleSequence* second = Open("SCOTT.DOCUMENTS_SEQ");
    Open("HR.EMPLOYEES_SEQ");
    const QStringList open{"SCOTT.DOCUMENTS_SEQ", "HR.EMPLOYEES_SEQ"};
    // With a limit of two, opening the third window closed the oldest, SCOTT.EMP_SEQ, without a
    // separate call to enforce the limit.
    EXPECT_EQ(Buttons(), open);

    // Opening an object whose window is already open gives that same window and makes it current,
    // so neither the count nor the limit is touched.
    EXPECT_EQ(Open("SCOTT.DOCUMENTS_SEQ"), second);
    EXPECT_EQ(Windows.CurrentWindow(), second);
    EXPECT_EQ(FindOpenDBChildWindow<TfmSampleSequence>(Key("SCOTT.DOCUMENTS_SEQ")), second);
    // The lookup compares names with their letter case, so the lower-case spelling finds nothing.
    EXPECT_EQ(FindOpenDBChildWindow(Key("scott.documents_seq")), nullptr);

    EXPECT_TRUE(Windows.CloseDatabaseWindows(&Database, true));
    EXPECT_EQ(Windows.GetCount(), 0);
    Reconnect();
    Windows.RestoreDesktop(Database);
    // The windows closed with true as the last argument are remembered and come back after the
    // reconnect. Their order on the bar is not part of the promise, so it is left out of the
    // comparison.
    EXPECT_THAT(Buttons(), testing::UnorderedElementsAreArray(open));

    // Closed with false, the windows are not remembered, and the restore that follows has nothing
    // to open.
    Windows.CloseAll(false);
    Windows.RestoreDesktop(Database);
    EXPECT_EQ(Windows.GetCount(), 0);
}

TEST_F(WindowManager, AWindowThatRefusesHoldsUpTheLimitAndTheDisconnect)
{
    Settings.GetWindowsOptions().EditorsRestricted = true;
    Settings.GetWindowsOptions().EditorsCount = 1;
    Open()->SetModified(true);
    TDialogScript dialogs;
    // The first answer is for the limit, which asks the modified window to close when the second
    // one opens. The other is for CloseDatabaseWindows.
    dialogs.ExpectMessage("Save changes?", ModalResult::Cancel).ExpectMessage("Save changes?", ModalResult::Cancel);
    Open("HR.EMPLOYEES_SEQ");
    EXPECT_EQ(Windows.GetCount(), 2);
    EXPECT_FALSE(Windows.CloseDatabaseWindows(&Database, true));
    // The refusal makes the call return false, but the window that had nothing to save was closed
    // all the same. A false result therefore does not mean that everything is still open.
    EXPECT_EQ(Buttons(), QStringList{"SCOTT.EMP_SEQ"});
}

TEST_F(WindowManager, EachWindowTooManyTakesAPassAndOneThatRefusesIsAskedInEach)
{
    TfmSampleSequence* oldest = Open();
    Open("SCOTT.DOCUMENTS_SEQ");
    Open("HR.EMPLOYEES_SEQ");
    oldest->SetModified(true);
    Settings.GetWindowsOptions().EditorsRestricted = true;
    Settings.GetWindowsOptions().EditorsCount = 1;
    {
        TDialogScript dialogs;
        // Three windows against a limit of one are two too many, so there are two passes. Each one
        // starts with the oldest window, is refused and closes no other in its place, which is why
        // two answers are used and three windows remain.
        dialogs.ExpectMessage("Save changes?", ModalResult::Cancel).ExpectMessage("Save changes?", ModalResult::Cancel);
        EnforceEditorsLimit();
    }
    EXPECT_EQ(Windows.GetCount(), 3);
    oldest->SetModified(false);
    EnforceEditorsLimit();
    // Once the oldest window no longer objects, the same call closes the two oldest and leaves the
    // one opened last.
    EXPECT_EQ(Buttons(), QStringList{"HR.EMPLOYEES_SEQ"});
}

TEST_F(WindowManager, ClosesAllButTheExceptedWindowAndAKindInEveryDatabase)
{
    TfmSampleSequence* kept = Open("SCOTT.DOCUMENTS_SEQ");
    Open("SCOTT.EMP_SEQ");
    Open("HR.EMPLOYEES_SEQ");
    // The result is false although both other windows closed, because the excepted one is still
    // open.
    EXPECT_FALSE(Windows.CloseAll(false, kept));
    EXPECT_EQ(Buttons(), QStringList{"SCOTT.DOCUMENTS_SEQ"});

    TfmBaseDBDepend* editor = OpenDBToolWindow(WindowId::SqlEditor);
    Open("HR.EMPLOYEES_SEQ");
    // A null database stands for every database here. Both sequence windows go, while the SQL
    // editor, being of another kind, stays.
    Windows.CloseWindowsOfKind(nullptr, CollectionKind::Sequences);
    ASSERT_EQ(Windows.GetCount(), 1);
    EXPECT_EQ(Windows.GetWindow(0), editor);
    Windows.CloseWindowsOfKind(&Database, CollectionKind::SqlEditor);
    EXPECT_EQ(Windows.GetCount(), 0);
}

TEST_F(WindowManager, AWhileAfterWindowsCloseWhatTheyFreedGoesBackEvenOfOnesNeverActive)
{
    // Windows closed by earlier tests may still have a return of memory pending. Without this wait
    // the check after the block could pass on their account.
    ASSERT_TRUE(WaitFor([&] { return !Windows.IsReturningMemory(); }));
    // Opened behind others, or where no window manager makes it active, a floating window is never listed.
    {
        const FormPtr<TfmSampleTool<CollectionKind::SqlEditor>> hidden =
            CreateForm<TfmSampleTool<CollectionKind::SqlEditor>>();
        // The window is freed at the end of this block without ever having been in the list. The
        // return of memory has to be started by its end, not by its removal from the list.
        EXPECT_FALSE(Windows.Contains(hidden.get()));
    }
    EXPECT_TRUE(Windows.IsReturningMemory());
    ASSERT_TRUE(WaitFor([&] { return !Windows.IsReturningMemory(); }));

    Open()->Close();
    EXPECT_TRUE(Windows.IsReturningMemory());
    EXPECT_TRUE(WaitFor([&] { return !Windows.IsReturningMemory(); }));
}

TEST_F(WindowManager, ToolsAreReusedDetachedAndRestored)
{
    TfmBaseDBDepend* editor = OpenDBToolWindow(WindowId::SqlEditor);
    EXPECT_EQ(OpenDBToolWindow(WindowId::SqlEditor), editor);
    // By default an open tool is used again, whereas ToolWindowReuse::None makes a second editor
    // beside the first.
    EXPECT_NE(OpenDBToolWindow(WindowId::SqlEditor, nullptr, ToolWindowReuse::None), editor);
    EXPECT_THROW(OpenDBToolWindow(WindowId::MetaSearch), EError);
    TfmBaseDBDepend* script = OpenDBToolWindow(WindowId::SqlScript);

    EXPECT_TRUE(Windows.CloseDatabaseWindows(&Database, true));
    EXPECT_EQ(Windows.GetCount(), 1);
    // The script window outlives the closing of its database and is only detached from it, which
    // leaves it bound to nullptr. Code that works with such a window has to expect no database.
    EXPECT_TRUE(script->IsBoundTo(nullptr));
    Database.RefreshOnConnect = true;
    Windows.RestoreDesktop(Database);
    // Two editors were closed, yet only one is reopened: the script window that stayed at index 0
    // and one editor at index 1.
    ASSERT_EQ(Windows.GetCount(), 2);
    EXPECT_EQ(ManagedWindowOf(*Windows.GetWindow(1)).GetObjectKind(), CollectionKind::SqlEditor);
}

TEST_F(WindowManager, AToolMayServeAnyDatabaseAndWithoutAnActiveOneTheFirstConnectedIsTaken)
{
    TOraDatabase& other = RegisterConnected("Other", Sandbox);
    TfmBaseDBDepend* editor = OpenDBToolWindow(WindowId::SqlEditor, &Database);
    // AnyDatabase takes the editor open for the first database and binds it to the other one, so
    // the count stays at one.
    EXPECT_EQ(OpenDBToolWindow(WindowId::SqlEditor, &other, ToolWindowReuse::AnyDatabase), editor);
    EXPECT_TRUE(editor->IsBoundTo(&other));
    EXPECT_EQ(Windows.GetCount(), 1);

    // Whichever stands first in the list, the one that is connected is taken.
    const auto openWithoutActive = [&] {
        dmGlobal().SetActiveDatabase(nullptr);
        TfmBaseDBDepend* opened = OpenDBToolWindow(WindowId::SqlEditor, nullptr, ToolWindowReuse::None);
        return opened && opened->IsBoundTo(&other) ? "Other" : opened && opened->IsBoundTo(&Database) ? "ORCL" : "";
    };
    // The two databases take turns at being the connected one. Taking simply the first in the list
    // would fail in one of the two rounds.
    Database.Disconnect();
    EXPECT_STREQ(openWithoutActive(), "Other");
    Database.ConnectOrThrow();
    other.Disconnect();
    EXPECT_STREQ(openWithoutActive(), "ORCL");
}

// Differs from the sample tool only in reporting itself as hosted. That is enough to make it a
// window of its own in the MDI style, without bars and left out when windows are arranged.
class TfmSampleStandAloneTool : public TfmSampleTool<CollectionKind::SqlEditor> {
public:
    bool IsHostedTool() const override { return true; }
};

TEST_F(WindowManager, AStandAloneToolComesUpCentredWithoutBarsAndKeepsNoPlacement)
{
    UseMdiStyle();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect moved(40, 50, 500, 300);
    // The first round ends with the window moved and closed. The second shows that this place was
    // not stored: it would otherwise come up with its centre at (289, 199) instead of at the
    // centre of the screen.
    for (int round = 0; round < 2; ++round) {
        auto* tool = OpenForm<TfmSampleStandAloneTool>();
        tool->SetManagerDatabase(&Database);
        tool->Show();
        Settle();
        EXPECT_TRUE(tool->isWindow());
        EXPECT_FALSE(tool->windowFlags() & Qt::WindowMinimizeButtonHint);
        EXPECT_FALSE(tool->ToolBar->isVisible());
        EXPECT_FALSE(tool->nbNavBar->isVisible());
        EXPECT_TRUE(tool->paClient->isVisible());
        // Within the few pixels by which showing may grow it.
        EXPECT_LE((tool->geometry().center() - screen.center()).manhattanLength(), 16) << round;
        tool->setGeometry(moved);
        tool->Close();
    }
}

TEST_F(WindowManager, ClosesOnlyTheOldestWindowsBeyondTheLimit)
{
    // Each row gives the switch, the limit, the number of windows opened and the names left. With
    // the switch off a limit of 1 leaves all three, a limit of 2 takes the oldest of three, and a
    // limit of 0 closes every window rather than meaning no limit.
    const struct {
        bool Restricted;
        int Limit;
        int Open;
        QStringList Left;
    } cases[] = {
        {false, 1, 3, {"SCOTT.EMP_SEQ", "SCOTT.DOCUMENTS_SEQ", "HR.EMPLOYEES_SEQ"}},
        {true, 3, 3, {"SCOTT.EMP_SEQ", "SCOTT.DOCUMENTS_SEQ", "HR.EMPLOYEES_SEQ"}},
        {true, 2, 2, {"SCOTT.EMP_SEQ", "SCOTT.DOCUMENTS_SEQ"}},
        {true, 2, 3, {"SCOTT.DOCUMENTS_SEQ", "HR.EMPLOYEES_SEQ"}},
        {true, 0, 2, {}},
    };
    for (const auto& [restricted, limit, open, left] : cases) {
        // The switch may still be on from the row before, and opening a window enforces the limit
        // by itself. It is turned off here so that the full number of windows exists before the
        // call under test.
        Settings.GetWindowsOptions().EditorsRestricted = false;
        for (const char* name : {"SCOTT.EMP_SEQ", "SCOTT.DOCUMENTS_SEQ", "HR.EMPLOYEES_SEQ"}) {
            // Counting the open windows works because every round ends by closing them all. The
            // first names of the list are opened until the row's number is reached.
            if (Windows.GetCount() < open)
                Open(name);
        }
        Settings.GetWindowsOptions().EditorsRestricted = restricted;
        Settings.GetWindowsOptions().EditorsCount = limit;
        EnforceEditorsLimit();
        EXPECT_EQ(Buttons(), left) << restricted << " " << limit << " of " << open;
        Windows.CloseAll(false);
    }
}

TEST_F(WindowManager, NextAndPreviousWithoutACurrentWindowStartAtEitherEnd)
{
    Open()->Close();
    EXPECT_EQ(Windows.CurrentWindow(), nullptr) << "the current window closed";
    TfmSampleSequence* first = Open();
    Windows.SetCurrentWindow(nullptr);
    Windows.ActivateNextWindow();
    EXPECT_EQ(Windows.CurrentWindow(), first) << "a single window";
    Windows.ActivateNextWindow();
    EXPECT_EQ(Windows.CurrentWindow(), first) << "a single window again";
    Open("SCOTT.DOCUMENTS_SEQ");
    TfmSampleSequence* last = Open("HR.EMPLOYEES_SEQ");
    for (const auto& [step, expected] : {std::pair{1, first}, {-1, last}}) {
        // Clearing the current window before each step makes the two directions independent:
        // forward starts at the first window and backward at the last.
        Windows.SetCurrentWindow(nullptr);
        step > 0 ? Windows.ActivateNextWindow() : Windows.ActivatePreviousWindow();
        EXPECT_EQ(Windows.CurrentWindow(), expected) << step;
    }
    Windows.ActivatePreviousWindow();
    // From the last of three windows, index 2, one step back leads to index 1.
    EXPECT_EQ(Windows.CurrentWindow(), Windows.GetWindow(1)) << "back from the last";
    Windows.SetCurrentWindow(first);
    Windows.ActivatePreviousWindow();
    EXPECT_EQ(Windows.CurrentWindow(), last) << "back from the first goes round";
}

TEST_F(WindowManager, ArrangingLeavesAMinimisedWindowAsItIs)
{
    const QRect room = UseMdiStyle().viewport()->rect();
    TfmSampleSequence* first = Open();
    TfmSampleSequence* second = Open("SCOTT.DOCUMENTS_SEQ");
    TfmSampleSequence* third = Open("HR.EMPLOYEES_SEQ");
    Windows.TileHorizontally();
    second->Shell()->showMinimized();
    ASSERT_TRUE(second->Shell()->isMinimized());
    Windows.TileHorizontally();
    EXPECT_TRUE(second->Shell()->isMinimized());
    // The two frames together cover the whole viewport, so no strip is set aside for the minimised
    // window between them.
    EXPECT_EQ(first->Shell()->geometry() | third->Shell()->geometry(), room);
    // QRect::bottom() is the last row inside the rectangle, so a neighbour without a gap starts
    // one pixel further down.
    EXPECT_EQ(first->Shell()->geometry().bottom() + 1, third->Shell()->y());
    Windows.Cascade();
    EXPECT_TRUE(second->Shell()->isMinimized());
    // Whatever the step of the cascade is, it has to be the same across and down. The vertical
    // distance is therefore multiplied by (1, 1) and compared with the whole offset.
    EXPECT_EQ(third->Shell()->pos() - first->Shell()->pos(),
              QPoint(1, 1) * (third->Shell()->y() - first->Shell()->y()));
    EXPECT_EQ(Windows.CurrentWindow(), third);
}

TEST_F(WindowManager, CyclesAndArrangesMdiChildren)
{
    const QRect room = UseMdiStyle().viewport()->rect();
    TfmSampleSequence* first = Open();
    // The first child takes the state that the setting keeps, maximised by default, and the next one follows it.
    EXPECT_TRUE(WaitFor([&] { return first->Shell()->isMaximized(); }));
    TfmSampleSequence* second = Open("HR.EMPLOYEES_SEQ");
    EXPECT_TRUE(second->Shell()->isMaximized());

    // The second window is the last in the list, so going on from it comes round to the first.
    Windows.ActivateNextWindow();
    EXPECT_EQ(Windows.CurrentWindow(), first);
    EXPECT_EQ(Windows.PreviousWindow(), second);
    // Pending events are run first, so that a late write of the stored state would be seen. Moving
    // between maximised children must leave that setting at maximised.
    Settle();
    EXPECT_EQ(Settings.GetWindowsOptions().MDIChildState, TWindowState::wsMaximized);
    Windows.GetButton(1)->trigger();
    EXPECT_FALSE(Windows.GetButton(0)->isChecked());
    EXPECT_EQ(Windows.CurrentWindow(), second);

    Windows.TileHorizontally();
    EXPECT_EQ(first->Shell()->geometry() | second->Shell()->geometry(), room);
    EXPECT_EQ(first->Shell()->geometry().bottom() + 1, second->Shell()->y());
    // Tiling takes the children out of the maximised state, and the setting follows some time
    // later, hence the wait instead of a direct check.
    EXPECT_TRUE(WaitFor([&] { return Settings.GetWindowsOptions().MDIChildState == TWindowState::wsNormal; }));
    Windows.Cascade();
    EXPECT_EQ(first->Shell()->geometry() | second->Shell()->geometry(), room);
    EXPECT_EQ(first->Shell()->size(), second->Shell()->size());
}

TEST_F(WindowManager, ASavedDesktopMarksAWindowToReopenOnlyWhenTheDesktopIsKept)
{
    TfmSampleSequence* window = Open();
    Windows.SetCurrentWindow(window);
    // The window has to be past its first activation before the desktop is saved. Waiting here
    // keeps the first round from depending on when that event arrives.
    ASSERT_TRUE(WaitFor([&] { return !window->IsBeforeFirstActivation(); }));
    // The last round turns the setting on again to show that a mark of 0 written in the round
    // before is replaced by 1.
    for (const bool keep : {true, false, true}) {
        Settings.GetEnvPreferences().SaveDesktop = keep;
        ASSERT_TRUE(Windows.SaveDesktop());
        QList<int> marks;
        // Held in a std::function because it calls itself for the subkeys, which a lambda stored
        // in auto could not do by its own name. It gathers the IsActive values at any depth, so
        // the test does not depend on how the keys are nested.
        const std::function<void(const TRegistryKey&)> collect = [&](const TRegistryKey& key) {
            if (key.ValueExists("IsActive"))
                marks += key.ReadInteger("IsActive", -1);
            for (const QString& name : key.SubKeyNames())
                collect(key.SubKey(name));
        };
        collect(TRegistryKey(Server().GetDBFormsRegistryKey()));
        // One window is open, so exactly one mark is expected, 1 when the desktop is kept and 0
        // when it is not. A stale second entry would make the list longer and fail.
        EXPECT_EQ(marks, QList<int>{int(keep)}) << keep;
    }
}

TEST_F(WindowManager, AShortenedCaptionKeepsItsDotsOnTheBar)
{
    // The object name alone has 30 characters and the schema with its dot adds 6. With 36 the
    // caption is past the 32 that are shown whole.
    Sandbox.Execute("CREATE SEQUENCE SCOTT.NUMBERS_OF_THE_QUARTER_REPORTS");
    Open("SCOTT.NUMBERS_OF_THE_QUARTER_REPORTS");
    const QAction& button = *Windows.GetButton(0);
    EXPECT_TRUE(button.text().endsWith("...")) << button.text().toStdString();
    // QAction derives its icon text from the text and drops the dots on the way, unless it is set
    // by itself. A tool bar shows the icon text, so both have to be equal.
    EXPECT_EQ(button.iconText(), button.text());
    EXPECT_EQ(button.toolTip(), Windows.GetWindow(0)->Caption()) << "the hint is whole";
    // Lists of windows have room for the whole caption.
    EXPECT_TRUE(TWindowsManager::GetButtonCaption(*Windows.GetWindow(0), false).endsWith("QUARTER_REPORTS"));
}

TEST(WindowCaptions, AreShortenedFrom33Characters)
{
    EXPECT_EQ(TWindowsManager::ShortenCaption(QString(32, 'x')), QString(32, 'x'));
    // The cut counts the dots: 29 characters and three dots make 32, the longest length that is
    // left alone.
    EXPECT_EQ(TWindowsManager::ShortenCaption(QString(33, 'x')), QString(29, 'x') + "...");
}

TEST(WorkArea, IsWhatTheMainWindowAndTheExplorerLeave)
{
    using enum TEnvZoomOptions;
    const QRect screen(0, 0, 1000, 800);
    const QRect main(50, 0, 900, 100);
    const QRect explorer(50, 100, 200, 600);
    // The main window ends at y 100 and the explorer at x 250. Leaving out the main window gives y
    // 100 to 800, leaving out the explorer as well gives x 250 to 1000. Justified also stops at
    // the right edge of the main window, 950, and at the foot of the explorer, 700, hence 700 by
    // 600. With an empty explorer it takes the main window's width down to the foot of the screen.
    const std::tuple<TEnvZoomOptions, QRect, QRect> cases[] = {
        {zooFullScreen, explorer, screen},
        {zooMainForm, explorer, {0, 100, 1000, 700}},
        {zooMainInspector, explorer, {250, 100, 750, 700}},
        {zooJustified, explorer, {250, 100, 700, 600}},
        {zooJustified, {}, {50, 100, 900, 700}},
    };
    for (const auto& [zoom, side, expected] : cases) {
        // The zoom option is not an argument of FreeWorkArea but is read from the global settings,
        // so it has to be set before each call.
        GetOraAppSettings().GetWindowsOptions().ZoomOptions = zoom;
        EXPECT_EQ(FreeWorkArea(screen, main, side), expected) << int(zoom);
    }
    // A main window at the foot of the screen and an explorer on its right leave the room above and to the left.
    const QRect bottomMain(50, 700, 900, 100);
    // The room now ends at x 750 and y 700. Justified starts at the main window's left edge, 50,
    // and at the explorer's top, 50, which gives 700 by 650.
    const QRect rightExplorer(750, 50, 200, 600);
    for (const auto& [zoom, expected] : {std::pair{zooMainForm, QRect(0, 0, 1000, 700)},
                                         {zooMainInspector, QRect(0, 0, 750, 700)},
                                         {zooJustified, QRect(50, 50, 700, 650)}}) {
        GetOraAppSettings().GetWindowsOptions().ZoomOptions = zoom;
        EXPECT_EQ(FreeWorkArea(screen, bottomMain, rightExplorer), expected) << int(zoom);
    }
    // With as much room on either side, a window goes below the main window and to the right of the explorer.
    const QRect middleMain(0, 350, 1000, 100);
    // The screen has 350 pixels above and below the main window and 450 on either side of the
    // explorer, so both choices are ties.
    const QRect middleExplorer(450, 0, 100, 800);
    for (const auto& [zoom, expected] :
         {std::pair{zooMainForm, QRect(0, 450, 1000, 350)}, {zooMainInspector, QRect(550, 450, 450, 350)}}) {
        GetOraAppSettings().GetWindowsOptions().ZoomOptions = zoom;
        EXPECT_EQ(FreeWorkArea(screen, middleMain, middleExplorer), expected) << int(zoom);
    }
}

TEST_F(WindowManager, ResettingTheToolbarsForgetsEveryStoredLayout)
{
    // Opening and closing one window is what stores the bars of its kind. The assertion below
    // makes sure that there is something to forget.
    Open()->Close();
    const TRegistryKey shared(Server().GetKindBarsRegistryKey(CollectionKind::Sequences));
    const TRegistryKey forms(Server().GetFormsRegistryKey());
    ASSERT_TRUE(shared.Exists());
    // Only "Bar" in this letter case followed by a digit names a stored bar.
    for (const char* name : {"Main\\Bar0", "Tools\\X\\bars", "Main\\Barcode", "Main\\bar1"})
        forms.SubKey(name).Create();
    forms.SubKey("Main").WriteInteger("BarCount", 1);

    ResetToolbars();
    EXPECT_FALSE(shared.Exists());
    EXPECT_FALSE(forms.SubKey("Tools\\X\\bars").Exists());
    // The names are sorted because the order in which the registry lists subkeys does not matter
    // here. Bar0 is gone, while Barcode and bar1, which only resemble a stored bar, are kept.
    QStringList kept = forms.SubKey("Main").SubKeyNames();
    kept.sort();
    EXPECT_EQ(kept, (QStringList{"Barcode", "bar1"}));
    EXPECT_FALSE(forms.SubKey("Main").ValueExists("BarCount"));
}

TEST_F(WindowManager, ArrangesSideBySideMinimisesAndRestoresAllButLeavesAStandAloneToolWhereItIs)
{
    const QRect room = UseMdiStyle().viewport()->rect();
    auto* tool = OpenForm<TfmSampleStandAloneTool>();
    tool->SetManagerDatabase(&Database);
    tool->Show();
    Settle();
    // The place is set after the window has been shown and has settled, since showing it centres
    // it and would overwrite this rectangle.
    const QRect toolPlace(30, 40, 420, 260);
    tool->setGeometry(toolPlace);
    TfmSampleSequence* first = Open();
    TfmSampleSequence* second = Open("HR.EMPLOYEES_SEQ");
    ASSERT_TRUE(Windows.Contains(tool));

    Windows.TileVertically();
    EXPECT_EQ(first->Shell()->geometry() | second->Shell()->geometry(), room);
    EXPECT_EQ(first->Shell()->geometry().right() + 1, second->Shell()->x());
    EXPECT_EQ(first->Shell()->height(), room.height());
    Windows.TileHorizontally();
    Windows.Cascade();
    // Checked after all three arrangements. The tool is in the manager's list, as asserted above,
    // and still none of them may move it.
    EXPECT_EQ(tool->geometry(), toolPlace);

    Windows.MinimizeAll();
    for (const TBaseForm* form : {first, second})
        EXPECT_TRUE(form->Shell()->isMinimized()) << form->Caption().toStdString();
    Windows.RestoreAll();
    // Restoring leads to the normal state, so a window may come back neither minimised nor
    // maximised.
    for (const TBaseForm* form : {first, second}) {
        EXPECT_FALSE(form->Shell()->isMinimized()) << form->Caption().toStdString();
        EXPECT_FALSE(form->Shell()->isMaximized()) << form->Caption().toStdString();
    }
}

TEST_F(WindowManager, TheDefaultLayoutPlacesTheMainWindowsAndGivesEveryWindowItsSizeButAMaximisedChild)
{
    int layouts = 0;
    const QObject owner;
    Windows.OnDefaultLayout.Subscribe(&owner, [&] { ++layouts; });
    TfmSampleSequence* window = Open();
    window->Shell()->showMaximized();
    Windows.SetDefaultLayout();
    EXPECT_EQ(layouts, 1);
    // The default layout brings a top-level window back from maximised but leaves a child in the
    // MDI area as it is, which the second half checks.
    EXPECT_FALSE(window->Shell()->isMaximized()) << "a top-level window";
    window->Close();

    const QMdiArea& area = UseMdiStyle();
    TfmSampleSequence* child = Open();
    child->Shell()->showMaximized();
    Windows.SetDefaultLayout();
    EXPECT_EQ(layouts, 2);
    EXPECT_TRUE(child->Shell()->isMaximized()) << "a child";
    // The screen area is the client area in global coordinates: the viewport's origin mapped to
    // the screen, with the size unchanged.
    EXPECT_EQ(Windows.GetScreenAreaRect(),
              QRect(area.viewport()->mapToGlobal(QPoint()), Windows.GetClientAreaRect().size()));
}

// Registers itself as the main window for as long as it lives. The destructor has to clear that
// again, or the tests that follow would find a pointer to a form already freed.
struct TSampleMain : TKeshBaseForm {
    TSampleMain() { SetMainForm(this); }
    ~TSampleMain() override { SetMainForm(nullptr); }
};

TEST_F(WindowManager, BesideAMainWindowThatLeavesTooLittleRoomAWindowTakesTheWholeScreen)
{
    const auto main = CreateForm<TSampleMain>();
    const QRect screen = main->screen()->availableGeometry();
    Settings.GetWindowsOptions().ZoomOptions = TEnvZoomOptions::zooMainForm;
    main->show();
    // The first height leaves about two thirds of the screen below the main window, the second at
    // most 100 pixels, which is under the 300 a window needs. In that case the main window is
    // disregarded and the whole screen is used.
    for (const int height : {screen.height() / 3, screen.height() - 100}) {
        SetFrameBounds(*main, QRect(screen.topLeft(), QSize(screen.width(), height)));
        // Measured from the frame actually obtained, not from the height asked for.
        // QRect::bottom() lies inside the frame, so the room starts one row below it: with a
        // screen from 0 to 999 and a frame ending at 299 it starts at 300 and is 700 high.
        const QRect below(screen.left(), FrameBoundsOf(*main).bottom() + 1, screen.width(),
                          screen.bottom() - FrameBoundsOf(*main).bottom());
        EXPECT_EQ(Windows.GetClientAreaRect(), below.height() >= 300 ? below : screen) << height;
    }
    // Hidden, it takes no room.
    SetFrameBounds(*main, QRect(screen.topLeft(), QSize(screen.width(), screen.height() / 3)));
    // A third of the height would leave enough room below, so only the hiding can be the reason
    // for getting the whole screen.
    main->hide();
    EXPECT_EQ(Windows.GetClientAreaRect(), screen);
}

TEST_F(WindowManager, CyclingChildrenBringsTheMainWindowForward)
{
    UseMdiStyle();
    const auto main = CreateForm<TSampleMain>();
    Open();
    Open("HR.EMPLOYEES_SEQ");
    ASSERT_FALSE(main->isVisible());
    Windows.ActivateNextWindow();
    EXPECT_TRUE(main->isVisible());
}

TEST_F(WindowManager, ACaptionHasRoomForWhatTheMainWindowsCaptionLeavesInTheMdiStyle)
{
    const auto main = CreateForm<TSampleMain>();
    main->SetCaption("Main Window");
    TfmSampleSequence* window = Open();
    EXPECT_EQ(window->CaptionRoom(), 160);
    window->Close();
    UseMdiStyle();
    // In the MDI style the caption shares its line with that of the main window, so the 11
    // characters of "Main Window" are taken off.
    EXPECT_EQ(Open()->CaptionRoom(), 154 - 11);
}

TEST_F(WindowManager, SavingTheDesktopStopsAtTheFirstWindowThatRefuses)
{
    Open()->SetModified(true);
    Open("SCOTT.DOCUMENTS_SEQ")->SetModified(true);
    TDialogScript dialogs;
    // Both windows are modified but only one answer is prepared, so a second question would find
    // none.
    dialogs.ExpectMessage("Save changes?", ModalResult::Cancel);
    EXPECT_FALSE(Windows.SaveDesktop());
    EXPECT_EQ(Windows.GetCount(), 2);
    // The mark that a save is under way has to be taken back after a refusal too, or the manager
    // would go on as if it were still saving.
    EXPECT_FALSE(Windows.IsSavingDesktop());
}

TEST_F(WindowManager, AWindowThatStaysOpenComesForward)
{
    QMdiArea& area = UseMdiStyle();
    TfmSampleSequence* stays = Open();
    stays->SetModified(true);
    TfmSampleSequence* kept = Open("SCOTT.DOCUMENTS_SEQ");
    ASSERT_EQ(area.activeSubWindow(), kept->Shell());
    TDialogScript dialogs;
    dialogs.ExpectMessage("Save changes?", ModalResult::Cancel);
    EXPECT_FALSE(Windows.CloseAll(false, kept));
    // The window that refused is brought to the front, even over the excepted one that was active,
    // so that the user sees what is still open.
    EXPECT_EQ(area.activeSubWindow(), stays->Shell());
}

TEST_F(WindowManager, TellsTheExplorerOfEveryWindowThatComesOrGoesAndSendsTheButtonsAgain)
{
    // The explorer reads the list of windows when it is told.
    struct TExplorer : IExplorer {
        QList<int> Seen;
        // Records the count at the moment of the call. This shows that the list is already up to
        // date when the explorer is told: 2 after the second window, 1 after one has closed.
        void WindowsChanged() override { Seen += WindowsManager().GetCount(); }
    } explorer;
    SetExplorer(&explorer);
    TfmSampleSequence* window = Open();
    Open("HR.EMPLOYEES_SEQ");
    ASSERT_FALSE(explorer.Seen.isEmpty());
    EXPECT_EQ(explorer.Seen.last(), 2);
    window->Close();
    EXPECT_EQ(explorer.Seen.last(), 1);
    // The explorer is a local object, so its registration is withdrawn before it goes out of
    // scope.
    SetExplorer(nullptr);

    const QObject owner;
    QList<QAction*> sent;
    Windows.OnButtonAdded.Subscribe(&owner, [&](QAction* button) { sent += button; });
    Windows.ResendWindowButtons();
    EXPECT_EQ(sent, QList<QAction*>{Windows.GetButton(0)});
}

TEST_F(WindowManager, TheButtonOfTheCurrentWindowIsTheOnePressed)
{
    TfmSampleSequence* first = Open();
    TfmSampleSequence* second = Open("HR.EMPLOYEES_SEQ");
    for (TfmSampleSequence* current : {first, second}) {
        Windows.SetCurrentWindow(current);
        for (int index = 0; index < Windows.GetCount(); ++index)
            EXPECT_EQ(Windows.GetButton(index)->isChecked(), Windows.GetWindow(index) == current) << index;
    }
}

TEST_F(WindowManager, AFoundWindowComesBackFromMinimisedAndStaysMaximised)
{
    TfmSampleSequence* window = Open();
    window->Shell()->showMinimized();
    EXPECT_EQ(FindOpenDBChildWindow(Key()), window);
    // Finding a window is more than a lookup: it brings a minimised one back, while one that is
    // maximised keeps its state.
    EXPECT_FALSE(window->Shell()->isMinimized());
    window->Shell()->showMaximized();
    EXPECT_EQ(FindOpenDBChildWindow(Key()), window);
    EXPECT_TRUE(window->Shell()->isMaximized());
}

TEST_F(WindowManager, TheMainWindowHearsOfEveryChildThatComesOrGoes)
{
    UseMdiStyle();
    const QObject owner;
    int changes = 0;
    Windows.OnMdiChildrenChanged.Subscribe(&owner, [&] { ++changes; });
    TfmSampleSequence* window = Open();
    ASSERT_TRUE(WaitFor([&] { return changes > 0; }));
    Settle();
    // Opening may send several notices, some of them late. The count is taken once things have
    // settled, so that only the closing can raise it further.
    const int opened = changes;
    window->Close();
    EXPECT_TRUE(WaitFor([&] { return changes > opened; }));
}

TEST_F(WindowManager, TheFirstChildOpensInTheStateThatTheLastOneHad)
{
    Settings.GetWindowsOptions().MDIChildState = TWindowState::wsNormal;
    UseMdiStyle();
    TfmSampleSequence* window = Open();
    Settle();
    EXPECT_FALSE(window->Shell()->isMaximized());
}

TEST_F(WindowManager, ClosesAKindOnlyInTheDatabaseNamedAndKeepsNoScriptWindowToReopen)
{
    TOraDatabase& second = RegisterConnected("second", Sandbox);
    TfmBaseDBDepend* other = OpenDBToolWindow(WindowId::SqlEditor, &second);
    OpenDBToolWindow(WindowId::SqlEditor, &Database, ToolWindowReuse::None);
    ASSERT_EQ(Windows.GetCount(), 2);
    Windows.CloseWindowsOfKind(&Database, CollectionKind::SqlEditor);
    ASSERT_EQ(Windows.GetCount(), 1);
    EXPECT_EQ(Windows.GetWindow(0), other);

    Settings.GetEnvPreferences().SaveDesktop = true;
    Database.RefreshOnConnect = true;
    OpenDBToolWindow(WindowId::SqlEditor, &Database, ToolWindowReuse::None);
    OpenDBToolWindow(WindowId::SqlScript, &Database);
    // True asks for the windows to be remembered. Of the editor and the script window of this
    // database only the editor comes back, and the editor of the second database is not reopened
    // by restoring the first.
    EXPECT_TRUE(Windows.CloseAll(true));
    Windows.RestoreDesktop(Database);
    ASSERT_EQ(Windows.GetCount(), 1);
    EXPECT_EQ(ManagedWindowOf(*Windows.GetWindow(0)).GetObjectKind(), CollectionKind::SqlEditor);
}

} // namespace
} // namespace quillon::test
