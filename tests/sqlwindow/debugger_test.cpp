/*
 * Drives the debugger of the SQL window against a scripted sandbox server, first through keys,
 * actions, lists and panels, then through TPLSQLDebugger alone on the same connection. The fixture
 * scripts the stops of one block before it opens the window, so that a run meets a known sequence.
 * A test starts or resumes a run, waits for the next stop or the end, and compares what the window
 * shows with the journal of what the server received. Failures and unusual answers are sandbox
 * rules, which must stand before the call they are meant for.
 */
#include "datagrid/params/input_params.h"
#include "metadata/support/grammar.h"
#include "sandbox/engine/call.h"
#include "sqleditor/editor_globals.h"
#include "sqlwindow/support/scripted_debug.h"
#include "sqlwindow/support/sql_window_test.h"

#include <QTest>
#include <QToolTip>

namespace quillon::test {
namespace {

const QString Block = "DECLARE N NUMBER;\nBEGIN\n  RAISE_SALARY(7369, 10, N);\n  N := 0;\n  N := 1;\nEND;";

// The helpers reach the window through Editor, so a test that points Editor at another window
// moves them there too.
class Debugger : public TSqlWindowTest {
protected:
    Debugger()
    {
        ScriptDebugger(Sandbox, "RAISE_SALARY(7369", {{3}, {3, "RAISE_SALARY", {{"P_PERCENT", "10"}}}, {4}, {5}});
        // The block goes into the second tab, which is then the current one, so F5 debugs it; the
        // end of a run has to bring both tabs back.
        Open("other").AddQueryTab(Block);
    }

    /// Waits for the next stop, or for the end.
    void Press(const QString& key)
    {
        Ui().Press(key);
        WaitForStop();
    }

    // The end of a run is recognised by the start command being enabled again. The condition holds
    // at once for a key that does not resume, such as Ctrl+D at a stop, so Press serves for those
    // too. A failed wait leaves only this helper, not the test that called it.
    void WaitForStop()
    {
        ASSERT_TRUE(WaitFor([this] { return Editor->IsPaused() || Ui().IsEnabled("aStartDebug"); }));
        Settle();
    }

    TTreeList& List(const QString& name) const { return Ui().Find<TTreeList>(name); }

    /// Through the menu that the panel's list and title open.
    void Dock(const QString& panel, const QString& place) const
    {
        // The menu is not popped up here, so its signal is sent by hand for whatever prepares the
        // entries on opening.
        QMenu& menu = Ui().Find<QMenu>("pmDock" + panel);
        emit menu.aboutToShow();
        // Entries are matched by their whole text; a place that the menu does not offer falls
        // through to the failure below.
        for (QAction* item : menu.actions()) {
            if (item->text() == place)
                return item->trigger();
        }
        FAIL() << place.toStdString();
    }

    // A docked panel is a child of the main window that holds it, so the parent tells its place.
    // The cast gives null when the parent is something else.
    QMainWindow* PlaceOf(const QString& panel) const
    {
        return qobject_cast<QMainWindow*>(Ui().Find<QDockWidget>(panel).parentWidget());
    }
};

using GalleryDebugger = Debugger;

TEST_F(Debugger, AWidthStoredForAnEmptySideOutlastsTheNextRun)
{
    // F5 starts the run, which stops at the call; the second F5 goes on to the end, as no
    // breakpoint stands in the way.
    Press("F5");
    Press("F5");
    ASSERT_TRUE(Ui().IsEnabled("aStartDebug"));
    // Nothing stands on the right: the width kept there waits for the next panel.
    Editor->FormStorage.WriteInteger("dsRightWidth", 333);
    // A whole further run must leave 333 in place: the empty right side has no width of its own to
    // store.
    Press("F5");
    Press("F5");
    ASSERT_TRUE(Ui().IsEnabled("aStartDebug"));
    EXPECT_EQ(Editor->FormStorage.ReadInteger("dsRightWidth"), 333);
}

// Follows the panels through two runs and into a new window: moved in the first run, put back on
// the debug page at its end, and placed again from the stored kinds and sizes at the next start.
TEST_F(Debugger, PanelsComeBackWhereTheyWereMovedToInTheNextRun)
{
    Press("F5");
    auto& editorSide = Ui().Find<QMainWindow>("mwEditorDocks");
    auto& page = Ui().Find<QMainWindow>("dsDebug");
    EXPECT_EQ(PlaceOf("dpWatches"), &page);
    EXPECT_TRUE(Ui().Find<QDockWidget>("dpCallStack").isVisible());
    // The lists' own menus lead there too, for the keyboard.
    EXPECT_TRUE(Ui().Find<QMenu>("pmWatches").actions().contains(Ui().Find<QMenu>("pmDockWatches").menuAction()));
    EXPECT_TRUE(Ui().Find<QMenu>("pmCallStack").actions().contains(Ui().Find<QMenu>("pmDockCallStack").menuAction()));
    Dock("Watches", "Left of the Editor");
    Dock("Breakpoint", "Above the Editor");
    Settle();
    EXPECT_EQ(PlaceOf("dpWatches"), &editorSide);
    EXPECT_TRUE(Ui().Find<QDockWidget>("dpWatches").isVisible());
    // The panels are docked around the edit frame, which has to stay the central widget of its
    // main window.
    EXPECT_EQ(editorSide.centralWidget(), Editor->frmEdit);
    // Taken while the panel still stands beside the editor: the end of the run moves it back to
    // the page, and the stored dsLeftWidth has to equal this number.
    const int width = Ui().Find<QDockWidget>("dpWatches").width();

    Press("F5");
    ASSERT_TRUE(Ui().IsEnabled("aStartDebug"));
    // Between runs the editor stands alone.
    EXPECT_EQ(PlaceOf("dpWatches"), &page);
    EXPECT_EQ(PlaceOf("dpBreakpoint"), &page);
    // The stored kinds are 1 for the left, 3 for above and 4 for the debug page, where the call
    // stack stayed because nothing moved it.
    EXPECT_EQ(Editor->FormStorage.ReadInteger("WatchesDockKind"), 1);
    EXPECT_EQ(Editor->FormStorage.ReadInteger("BreakpointDockKind"), 3);
    EXPECT_EQ(Editor->FormStorage.ReadInteger("CallStackDockKind"), 4);
    EXPECT_EQ(Editor->FormStorage.ReadInteger("dsLeftWidth"), width);
    EXPECT_GT(Editor->FormStorage.ReadInteger("dsDebugHeight"), 0);

    Press("F5");
    Settle();
    EXPECT_EQ(PlaceOf("dpWatches"), &editorSide);
    EXPECT_EQ(PlaceOf("dpBreakpoint"), &editorSide);
    EXPECT_EQ(editorSide.dockWidgetArea(&Ui().Find<QDockWidget>("dpBreakpoint")), Qt::TopDockWidgetArea);
    EXPECT_TRUE(Ui().Find<QDockWidget>("dpWatches").isVisible());
    // The layout may give the restored panel a few pixels more or less, so 10 are allowed.
    EXPECT_NEAR(Ui().Find<QDockWidget>("dpWatches").width(), width, 10);
    EXPECT_TRUE(Ui().Find<QDockWidget>("dpCallStack").isVisible());

    // Closing the window in a run keeps what was changed in it, for the next window.
    Dock("CallStack", "Right of the Editor");
    {
        // The run is paused here, so closing asks first. The script lives only in this block,
        // around the close that it answers.
        TDialogScript dialogs;
        dialogs.ExpectMessage("Terminate?", ModalResult::Yes);
        ASSERT_TRUE(Editor->Close());
    }
    Settle();
    Open(Block);
    Press("F5");
    Settle();
    EXPECT_EQ(PlaceOf("dpCallStack"), &Ui().Find<QMainWindow>("mwEditorDocks"));
    EXPECT_EQ(Ui().Find<QMainWindow>("mwEditorDocks").dockWidgetArea(&Ui().Find<QDockWidget>("dpCallStack")),
              Qt::RightDockWidgetArea);
    EXPECT_EQ(PlaceOf("dpWatches"), &Ui().Find<QMainWindow>("mwEditorDocks"));
}

TEST_F(Debugger, StepsIntoAUnitShowsItsStateAndBringsTheTabsBack)
{
    Press("F5");
    // While the run lasts a single debug tab stands in for both query tabs, and its text is
    // read-only.
    EXPECT_EQ(Tabs(), QStringList{"Debug Tab"});
    EXPECT_TRUE(Memo().ReadOnly());
    // The queries cannot change meanwhile, but they can be saved.
    EXPECT_FALSE(Ui().IsShown("aLoadFile"));
    EXPECT_FALSE(Ui().IsShown("aVisualBuilder"));
    EXPECT_TRUE(Ui().IsEnabled("aSaveAllToFile"));
    EXPECT_EQ(Memo().ExecutionLine(), 2);
    Press("Ctrl+D");
    EXPECT_EQ(List("tlBreakpoint").Node(0)->Values(), (QVariantList{3, "Active", "", "( Batch )"}));

    TTreeList& watches = List("tlWatches");
    // A name entered in the empty last row adds a new empty row below, which is why the next line
    // finds a Node(1).
    watches.PostValue(*watches.Node(0), 0, "P_PERCENT");
    // A quote in the name must not end the text literal of the call; the GET_VALUE sent for it
    // goes into the grammar check at the end.
    watches.PostValue(*watches.Node(1), 0, "x', 0); DROP");
    // A watch is read in the frame of the stop: the block has no P_PERCENT, the unit entered next
    // has.
    EXPECT_EQ(watches.Node(0)->Text(1), "( Unknown )");
    Press("F11");
    EXPECT_EQ(Tabs(), (QStringList{"Debug Tab", "SCOTT.RAISE_SALARY"}));
    EXPECT_TRUE(Memo().Line(Memo().ExecutionLine()).contains("UPDATE EMP"));
    EXPECT_EQ(List("tlCallStack").Count(), 2);
    EXPECT_EQ(watches.Node(0)->Text(1), "10");
    // Writing in the value column sets the variable on the server, which puts a SET_VALUE into the
    // journal for the check below.
    watches.PostValue(*watches.Node(0), 1, "20");
    EXPECT_EQ(watches.Node(0)->Text(1), "20");

    // Open makes Editor point to the new window, so the first is kept aside and put back once the
    // refusal has been seen. The refused start leads to no stop, hence the key is pressed without
    // a wait.
    const QPointer<TfmOraSQLEditor> first = Editor;
    Open(Block);
    TDialogScript dialogs;
    dialogs.ExpectMessage("The debugger is already running");
    Ui().Press("F5");
    Editor = first;

    // Shift+F11 runs until the unit returns, so the stack drops from 2 frames to 1 and the block
    // stands after the call.
    Press("Shift+F11");
    EXPECT_EQ(Memo().Line(Memo().ExecutionLine()), "  N := 0;");
    EXPECT_EQ(List("tlCallStack").Count(), 1);
    Press("F10");
    EXPECT_EQ(Memo().ExecutionLine(), 4);
    // The one breakpoint is at the call, which has been passed, so F5 runs to the end and the
    // query tabs return writable.
    Press("F5");
    EXPECT_EQ(Tabs(), (QStringList{"&1", "&2"}));
    EXPECT_EQ(Memo().Text(), Block);
    EXPECT_FALSE(Memo().ReadOnly());
    EXPECT_TRUE(Ui().IsShown("aLoadFile"));
    EXPECT_EQ(Log().simplified(), "Starting debug... Ending debug...");

    QString script;
    // The first text sent for each kind of call is joined into a script, each closed by a slash
    // line. A call that was never sent leaves the words "not sent", which are no statement.
    for (const char* call : {".initialize", "attach_session", ".continue(", "Set_BreakPoint", "GET_VALUE('x",
                             "SET_VALUE", "detach_session"})
        script += Sandbox.Journal(call).value(0, "not sent") + "\r\n/\r\n";
    EXPECT_TRUE(
        IsValidOracleScript(script, {{R"(\.Terminated)", "the grammar takes the field for a keyword", ".Ended"}}));
}

TEST_F(Debugger, BreakpointsStopAndAreSetAgainInTheNextRun)
{
    Press("F5");
    for (const int line : {0, 3, 4}) {
        Memo().SetCaret(0, line);
        Press("Ctrl+D");
    }
    List("tlBreakpoint").SetFocusedNode(List("tlBreakpoint").Node(1));
    // The text of the action is brought up to date when the menu opens, so the signal is sent
    // before the text is read.
    const auto offered = [this] {
        emit Ui().Find<QMenu>("pmBreakpoints").aboutToShow();
        return Ui().Find<QAction>("aEnableBreakpoint").text();
    };
    EXPECT_EQ(offered(), "Disable breakpoint");
    Ui().Click("aEnableBreakpoint");
    EXPECT_EQ(offered(), "Enable breakpoint");
    // Shift+F5 breaks the run off, while the breakpoints stay in the list for the next one.
    Press("Shift+F5");
    EXPECT_EQ(Sandbox.Count("abort_execution"), 1);

    Press("F5");
    EXPECT_EQ(List("tlBreakpoint").Texts(1), (QStringList{"Inactive", "Inactive", "Active"}));
    // The gutter tells the same, line by line.
    for (const auto& [line, state] :
         {std::pair{0, BreakpointState::Disabled}, {3, BreakpointState::Disabled}, {4, BreakpointState::Set}}) {
        ASSERT_TRUE(Memo().GetBreakpoint(line)) << line;
        EXPECT_EQ(Memo().GetBreakpoint(line)->State(), state) << line;
    }
    Press("F5");
    EXPECT_EQ(Memo().ExecutionLine(), 4);
    EXPECT_EQ(Memo().GetBreakpoint(4)->State(), BreakpointState::Set);

    TDialogScript dialogs;
    // Closing at a stop asks each time: No keeps the window and Close answers false, Yes lets it
    // go.
    dialogs.ExpectMessage("Terminate?", ModalResult::No).ExpectMessage("Terminate?", ModalResult::Yes);
    EXPECT_FALSE(Editor->Close());
    EXPECT_TRUE(Editor->Close());
}

TEST_F(Debugger, StepOverStopsAtABreakpointInTheUnitThatItStepsOver)
{
    Press("F5");
    Press("F11");
    ASSERT_EQ(Tabs().last(), "SCOTT.RAISE_SALARY");
    // The breakpoint is put on the stop inside the unit and that run is broken off, so the next
    // run has it before it steps.
    Memo().SetCaret(0, Memo().ExecutionLine());
    Press("Ctrl+D");
    Press("Shift+F5");

    Press("F5");
    // Without the breakpoint F10 would pass over the call to the next line of the block; with it
    // the step ends inside, with the unit as the second frame.
    Press("F10");
    EXPECT_TRUE(Memo().Line(Memo().ExecutionLine()).contains("UPDATE EMP")) << Memo().ExecutionLine();
    EXPECT_EQ(List("tlCallStack").Count(), 2);
    Press("Shift+F5");
}

TEST_F(Debugger, AWatchWhoseNameIsClearedGoesAndClearingTheWatchesKeepsTheRowForANewOne)
{
    TTreeList& watches = List("tlWatches");
    watches.PostValue(*watches.Node(0), 0, "N");
    watches.PostValue(*watches.Node(1), 0, "X");
    watches.PostValue(*watches.Node(2), 0, "P_PERCENT");
    ASSERT_EQ(watches.Texts(), (QStringList{"N", "X", "P_PERCENT", ""}));
    // A name of blanks counts as cleared and its row goes. The empty last row is the place for a
    // new watch, so clearing that one changes nothing.
    watches.PostValue(*watches.Node(1), 0, "  ");
    EXPECT_EQ(watches.Texts(), (QStringList{"N", "P_PERCENT", ""}));
    watches.PostValue(*watches.Node(2), 0, "");
    EXPECT_EQ(watches.Texts(), (QStringList{"N", "P_PERCENT", ""}));

    Press("F5");
    watches.SetFocusedNode(watches.Node(0));
    Ui().Click("aClearWatches");
    EXPECT_EQ(watches.Texts(), QStringList{""});
    watches.PostValue(*watches.Node(0), 0, "N");
    EXPECT_EQ(watches.Texts(), (QStringList{"N", ""}));
    Press("Shift+F5");
}

TEST_F(Debugger, AClickInTheBreakpointGutterTogglesTheBreakpointOfItsLine)
{
    Press("F5");
    // x starts one pixel in and adds the widths of the bands before the breakpoint band, so it
    // ends one pixel inside that band, which therefore has to be wider than 1.
    int x = 1;
    for (int band = 0; band < memo::BreakpointBand; ++band)
        x += Memo().BandWidth(memo::Band(band));
    ASSERT_GT(Memo().BandWidth(memo::BreakpointBand), 1);
    const auto click = [&](int line) {
        const QPoint at(x, Memo().PointOf(Memo().LineStart(line)).y() + Memo().LineHeight() / 2);
        QTest::mouseClick(Memo().viewport(), Qt::LeftButton, {}, at);
        Settle();
    };
    // The last line of the text as well, where the server takes no breakpoint.
    for (const auto& [line, state] : {std::pair{3, BreakpointState::Set}, {5, BreakpointState::Disabled}}) {
        click(line);
        EXPECT_EQ(List("tlBreakpoint").Texts(0), QStringList{QString::number(line + 1)});
        ASSERT_TRUE(Memo().GetBreakpoint(line)) << line;
        EXPECT_EQ(Memo().GetBreakpoint(line)->State(), state);
        // The second click removes the breakpoint whether it was active or not, so the next round
        // starts from an empty list.
        click(line);
        EXPECT_EQ(List("tlBreakpoint").Count(), 0);
    }
    Press("Shift+F5");
    // Once the run has ended a click sets nothing.
    const int sent = Sandbox.Count("set_breakpoint");
    click(3);
    EXPECT_EQ(List("tlBreakpoint").Count(), 0);
    EXPECT_EQ(Memo().GetBreakpoint(3), nullptr);
    EXPECT_EQ(Sandbox.Count("set_breakpoint"), sent);
}

// The server counts the lines of what it was sent; the lines above the block keep its lines those of the editor.
TEST_F(Debugger, ABlockBelowOtherLinesIsSentAtItsOwnLine)
{
    Memo().SetText("\n\n" + Block);
    Press("F5");
    const QStringList sent = Sandbox.Journal("RAISE_SALARY(7369");
    ASSERT_FALSE(sent.isEmpty());
    const QString above = sent.last().left(sent.last().indexOf("DECLARE"));
    EXPECT_EQ(above.count(u'\n'), 2) << sent.last().toStdString();
    EXPECT_EQ(above.trimmed(), "");
    Press("Shift+F5");
}

TEST_F(Debugger, OnlyARunThatEndedByItselfIsRepeatedForItsOutput)
{
    // The block names dbms_output only in a trailing comment, yet the second run below is
    // repeated.
    const QString printing = Block + " -- dbms_output";
    Editor->StartProgramUnitDebug(printing);
    WaitForStop();
    EXPECT_EQ(Tabs().last(), "SCOTT.RAISE_SALARY");
    Press("Shift+F5");
    EXPECT_EQ(Sandbox.Count("RAISE_SALARY(7369"), 1);

    // The first tab is made current to check that the end of the run returns to it and not to the
    // tab of the block.
    Editor->tcHistory->setCurrentIndex(0);
    Editor->StartProgramUnitDebug(printing);
    WaitForStop();
    Press("F5");
    // One text sent by the run that was broken off, one by the second run and one by its repeat
    // make 3.
    EXPECT_EQ(Sandbox.Count("RAISE_SALARY(7369"), 3);
    EXPECT_EQ(Memo().Text(), "other");
}

TEST_F(Debugger, ARunWhoseProgramFailsIsNotRepeatedForItsOutput)
{
    // The rule fails the block once; a repeat would go through and raise the count below to 2.
    Sandbox.Fail("RAISE_SALARY(7369", 20001, "the raise is refused", 1);
    Editor->StartProgramUnitDebug(Block + " -- dbms_output");
    // The run has ended and the debugger that a repeat would wait for is gone.
    ASSERT_TRUE(WaitFor([this] {
        return Editor->frmLog->smmEdit->Text().contains("Ending debug...")
               && !Ui().Find<QTimer>("tiStopDebugging").isActive();
    }));
    Settle();
    EXPECT_TRUE(Editor->frmLog->smmEdit->Text().contains("the raise is refused"));
    // The failed program is not run again, which would do what failed once more.
    EXPECT_EQ(Sandbox.Count("RAISE_SALARY(7369"), 1);
    EXPECT_TRUE(Ui().IsEnabled("aStartDebug"));
}

TEST_F(Debugger, ARefusedParameterDialogRunsNothingAndGivesTheTabsBack)
{
    TDialogScript dialogs;
    dialogs.Expect<TfmOraInputParams>([](TDriver& ui) { ui.Click("buCancel"); });
    Editor->StartProgramUnitDebug("BEGIN\n  RAISE_SALARY(7369, :P_PERCENT, :N);\nEND;");
    Settle();
    // The refusal comes before anything is sent: neither the block nor the call that attaches to
    // its session reaches the server.
    EXPECT_EQ(Sandbox.Count("RAISE_SALARY(7369"), 0);
    EXPECT_EQ(Sandbox.Count("attach_session"), 0);
    EXPECT_EQ(Tabs(), (QStringList{"&1", "&2"}));
    EXPECT_EQ(Memo().Text(), Block);
    EXPECT_FALSE(Memo().ReadOnly());
    EXPECT_TRUE(Ui().IsEnabled("aStartDebug"));
}

TEST_F(Debugger, ADroppedPackageOpensItsBodyAndAUnitThatIsNotThereSaysSo)
{
    Press("F5");
    // Builds the dragged objects and sends enter and drop straight to the viewport of the memo.
    // sendEvent returns after the handlers have run, so the mime data can live on the stack.
    const auto drop = [this](ObjectKind kind, const QString& name, const QString& also = {}) {
        QList<TExplorerObject> objects{{Editor->GetManagerDatabase(), kind, name, "SCOTT"}};
        if (!also.isEmpty())
            objects.append({Editor->GetManagerDatabase(), ObjectKind::Procedure, also, "SCOTT"});
        const TObjectMimeData dragged(objects);
        const QPoint point = Memo().PointOf(0) + QPoint(1, 3);
        QDragEnterEvent enter(point, Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
        QDropEvent event(point, Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(Memo().viewport(), &enter);
        QCoreApplication::sendEvent(Memo().viewport(), &event);
    };
    // Of several objects dragged together the first is opened.
    drop(ObjectKind::Package, "EMP_ADMIN", "QUILLON_NOTHING");
    EXPECT_EQ(Tabs(), (QStringList{"Debug Tab", "SCOTT.EMP_ADMIN"}));
    EXPECT_TRUE(Memo().Text().contains("V_EMPNO NUMBER := EMP_SEQ.NEXTVAL;"));
    // The same unit again selects its page.
    Editor->tcHistory->setCurrentIndex(0);
    // The first page was selected beforehand, so the index 1 below can come only from this drop.
    drop(ObjectKind::PackageBody, "EMP_ADMIN");
    EXPECT_EQ(Tabs().size(), 2);
    EXPECT_EQ(Editor->tcHistory->currentIndex(), 1);

    TDialogScript dialogs;
    dialogs.ExpectMessage("Procedure 'QUILLON_NOTHING' is not found in the database.");
    drop(ObjectKind::Procedure, "QUILLON_NOTHING");
    EXPECT_EQ(Tabs().size(), 2);

    // An ampersand of the name is shown as it is (doubled in the tab's text), not as a shortcut key.
    Sandbox.Execute("CREATE PROCEDURE \"R&D\" IS\nBEGIN\n  NULL;\nEND;\n/\n");
    drop(ObjectKind::Procedure, "R&D");
    EXPECT_EQ(Tabs().value(2), "SCOTT.R&&D");
}

TEST_F(Debugger, AFailureOfEitherSessionEndsTheRun)
{
    Sandbox.Fail("dbms_debug.initialize", 1031, {}, 1);
    // These 200 lines push the error far down, so that it is in sight only if the log scrolls to
    // it.
    Editor->frmLog->smmEdit->AppendText(QString("earlier\r\n").repeated(200));
    Press("F5");
    EXPECT_TRUE(Log().contains("ORA-01031"));
    // In sight: in the message pane, and at the end of the log, which scrolls to it.
    EXPECT_TRUE(Editor->mmMessage->toPlainText().contains("ORA-01031"));
    EXPECT_TRUE(Editor->mmMessage->isVisible());
    const auto& log = *Editor->frmLog->smmEdit;
    EXPECT_GT(log.CaretPos(), log.Text().lastIndexOf("ORA-01031"));

    // The failure was for one call, so this run starts; the next rule meets the step out of
    // Shift+F11.
    Press("F5");
    Sandbox.Fail("break_any_return", 600, "internal");
    Press("Shift+F11");
    EXPECT_TRUE(Log().contains("ORA-00600"));
    EXPECT_EQ(Tabs().size(), 2);
}

TEST_F(Debugger, AnApplicationErrorOfTheBlockIsLoggedUpToItsFirstLine)
{
    // The message has two lines; the log takes the first and ends at the line break.
    Sandbox.Fail("RAISE_SALARY(7369", 6543, "ORA-06543: PL/SQL: error in the library\nthe rest");
    Press("F5");
    EXPECT_TRUE(Log().contains("ORA-06543: PL/SQL: error in the library"));
    EXPECT_FALSE(Log().contains("the rest"));
    EXPECT_EQ(Tabs().size(), 2);
}

TEST_F(Debugger, WatchCommandsSpeakOfTheRowUnderTheMouse)
{
    TTreeList& watches = List("tlWatches");
    watches.PostValue(*watches.Node(0), 0, "N");
    // Disabled although a watch stands, because no run is on. At the end of the test it is
    // disabled at a stop, because only the empty row is left.
    EXPECT_FALSE(Ui().IsEnabled("aClearWatches"));
    Press("F5");
    watches.PostValue(*watches.Node(1), 0, "P_PERCENT");
    watches.PostValue(*watches.Node(2), 0, "X");
    // It shares its place with the call stack.
    Ui().Find<QDockWidget>("dpWatches").raise();
    Settle();
    watches.SetFocusedNode(watches.Node(0));
    // The mouse stands on P_PERCENT while the focus is on N, so the row that goes tells which of
    // the two counted.
    QCursor::setPos(watches.viewport()->mapToGlobal(watches.visualRect(watches.IndexOf(watches.Node(1))).center()));
    ASSERT_TRUE(Ui().IsEnabled("aDeleteWatch"));
    Ui().Click("aDeleteWatch");
    EXPECT_EQ(watches.Texts(), (QStringList{"N", "X", ""}));
    // Away from the list, the focused row.
    QCursor::setPos(watches.mapToGlobal(QPoint(-50, -50)));
    Ui().Click("aDeleteWatch");
    EXPECT_EQ(watches.Texts(), (QStringList{"X", ""}));
    // Nor does the key pass the row by.
    watches.SetFocusedNode(watches.Node(0));
    QTest::keyClick(&watches, Qt::Key_Delete);
    EXPECT_EQ(watches.Texts(), QStringList{""});
    EXPECT_FALSE(Ui().IsEnabled("aClearWatches"));
}

TEST_F(Debugger, AQuickWatchAsksOnceForAWordUntilTheNextStep)
{
    Press("F5");
    Press("F11");
    const qsizetype offset = Memo().Text().indexOf("P_PERCENT");
    ASSERT_GE(offset, 0);
    const auto hover = [this](qsizetype at) {
        QTest::mouseMove(Memo().viewport(), Memo().PointOf(int(at)) + QPoint(2, 2));
        EXPECT_TRUE(WaitFor([this] { return !Ui().Find<QTimer>("tiQuickWatch").isActive(); }));
    };
    hover(offset);
    EXPECT_EQ(QToolTip::text(), "<nobr>P_PERCENT = 10");
    // Still inside P_PERCENT, so the answer already known serves and the count stays at 1.
    hover(offset + 3);
    EXPECT_EQ(Sandbox.Count("GET_VALUE('P_PERCENT'"), 1);
    // Another word in between.
    hover(Memo().Text().indexOf("UPDATE"));
    EXPECT_TRUE(WaitFor([] { return !QToolTip::isVisible(); }));
    // The answer is not kept past another word: UPDATE has been hovered since, and P_PERCENT is
    // asked for anew.
    hover(offset);
    EXPECT_EQ(Sandbox.Count("GET_VALUE('P_PERCENT'"), 2);
}

/// The engine alone, on the window's connection.
class DebugEngine : public Debugger {
protected:
    // The handlers stand before Start, so the first stop is not missed. A test begins at the call
    // in the block with Pauses at 1, which is why later waits ask for more than 1. ASSERT returns
    // from its function, which a constructor does not allow, hence the EXPECT.
    DebugEngine()
    {
        Engine.OnError = [this](int code, const QString& message) { Errors.append({code, message}); };
        Engine.OnPaused = [this] { ++Pauses; };
        Engine.OnTargetFinished = [this] { Finished = true; };
        Engine.Prepare(Block);
        Engine.Start();
        EXPECT_TRUE(WaitFor([this] { return Pauses > 0; }));
    }

    /// The server's answer to the next continue, in place of its own: these values of its variables.
    void AnswerTheNextContinue(std::initializer_list<std::pair<std::string, sandbox::TValue>> values)
    {
        // The values are copied into a vector because the array behind an initializer_list does
        // not outlive the call, while the rule answers later. The rule serves a single continue.
        Sandbox.On(
            "dbms_debug.continue(",
            [answers = std::vector(values)](sandbox::TCall& call) {
                for (const auto& [name, value] : answers)
                    call.Set(name, value);
            },
            1);
    }

    // Made from the session of the window that the base constructor opens, so it depends on the
    // base being complete.
    TPLSQLDebugger Engine{Editor->GetManagerDatabase()->GetSession()};
    QList<std::pair<int, QString>> Errors;
    int Pauses = 0;
    bool Finished = false;
};

TEST_F(DebugEngine, AFailedStepLeavesTheRunIdleAndReportsTheServerError)
{
    Sandbox.Fail("break_next_line", 600, "internal", 1);
    Engine.StepOver();
    ASSERT_TRUE(WaitFor([this] { return !Errors.isEmpty(); }));
    EXPECT_EQ(Engine.State(), DebugState::dsIdle);
    EXPECT_FALSE(Engine.IsPaused());
    EXPECT_EQ(Errors.first().first, 600);
    EXPECT_TRUE(Errors.first().second.contains("ORA-00600"));
    // The block, which nobody drives any more, is broken off; what that raises is the abort's.
    ASSERT_TRUE(WaitFor([this] { return Finished; }));
    // The code tells the two errors apart: the server's 600 for the step, 0 for what the abort
    // raised.
    EXPECT_EQ(Errors.size(), 2);
    EXPECT_EQ(Errors.last().first, 0);
}

TEST_F(DebugEngine, TheRunEndsWhenTheServerSaysThatTheProgramExits)
{
    AnswerTheNextContinue({{"RET", 0}, {"REASON", 15}});
    Engine.Continue();
    ASSERT_TRUE(WaitFor([this] { return Finished; }));
    // Still the one stop of the constructor: the exit is not reported as a further pause.
    EXPECT_EQ(Pauses, 1);
    EXPECT_FALSE(Engine.IsPaused());
    EXPECT_EQ(Engine.State(), DebugState::dsIdle);
    EXPECT_TRUE(Errors.isEmpty());
}

TEST_F(DebugEngine, AStepStopsForTheReasonsThatEndItAndGoesOnForAnyOther)
{
    using Step = void (TPLSQLDebugger::*)();
    // The server's reasons: 2 starting, 3 a breakpoint, 6 a unit entered, 8 a unit finished, 9 a new line.
    const std::tuple<const char*, Step, int, bool> cases[] = {
        {"step over, a new line", &TPLSQLDebugger::StepOver, 9, true},
        {"step over, a unit finished", &TPLSQLDebugger::StepOver, 8, true},
        {"step over, a unit entered", &TPLSQLDebugger::StepOver, 6, true},
        {"step over, a breakpoint", &TPLSQLDebugger::StepOver, 3, true},
        {"trace into, a unit finished", &TPLSQLDebugger::TraceInto, 8, true},
        {"trace out, a unit finished", &TPLSQLDebugger::TraceOut, 8, true},
        {"trace out, starting", &TPLSQLDebugger::TraceOut, 2, true},
        {"trace out, a breakpoint", &TPLSQLDebugger::TraceOut, 3, true},
        {"step over, starting", &TPLSQLDebugger::StepOver, 2, false},
    };
    for (const auto& [name, step, reason, stops] : cases) {
        SCOPED_TRACE(name);
        AnswerTheNextContinue(
            {{"RET", 0}, {"REASON", reason}, {"LINE", 40}, {"STACKDEPTH", 1}, {"LINES", "[Line 40]"}});
        const int continues = Sandbox.Count("dbms_debug.continue(");
        const int pauses = Pauses;
        (Engine.*step)();
        ASSERT_TRUE(WaitFor([&] { return Pauses > pauses || Finished; }));
        // A step that ends at the answer has sent exactly one continue; one that goes on has sent
        // more.
        EXPECT_EQ(Sandbox.Count("dbms_debug.continue(") - continues == 1, stops);
        EXPECT_EQ(!Engine.Frames().isEmpty() && Engine.Frames().last().Line == 40, stops);
    }
}

TEST_F(DebugEngine, TraceIntoStopsWhereTheStackChangesWhateverTheReasonGiven)
{
    // The server names another reason than the step asks for, but the program has entered a unit.
    AnswerTheNextContinue({{"RET", 0},
                           {"REASON", 4},
                           {"LINE", 7},
                           {"STACKDEPTH", 2},
                           {"LINES", "<block>\n[Line 7]"},
                           {"NAME", "RAISE_SALARY"}});
    Engine.TraceInto();
    ASSERT_TRUE(WaitFor([this] { return Pauses > 1; }));
    ASSERT_EQ(Engine.Frames().size(), 2);
    EXPECT_EQ(Engine.Frames().last().Line, 7);
    EXPECT_EQ(Engine.Frames().last().Name, "RAISE_SALARY");
}

// GetVariableValue tells three cases apart: an empty text for what is no name, no value at all for
// a name the server does not know, and otherwise the value, with "Null" for an empty one.
TEST_F(DebugEngine, VariablesAreAskedForByTheirNameAndAnEmptyValueReadsNull)
{
    // A number or blanks name no variable, and nothing is sent for them.
    EXPECT_EQ(Engine.GetVariableValue("123"), QString());
    EXPECT_EQ(Engine.GetVariableValue("  "), QString());
    EXPECT_FALSE(Engine.SetVariableValue(" ", "1"));
    EXPECT_EQ(Sandbox.Count("GET_VALUE") + Sandbox.Count("SET_VALUE"), 0);

    Engine.TraceInto();
    ASSERT_TRUE(WaitFor([this] { return Pauses > 1; }));
    // The quotes around the name are taken off before it is sent.
    EXPECT_EQ(Engine.GetVariableValue("'P_PERCENT'"), "10");
    EXPECT_EQ(Sandbox.Count("GET_VALUE('P_PERCENT'"), 1);
    EXPECT_EQ(Engine.GetVariableValue("P_NOTHING"), std::nullopt);
    EXPECT_TRUE(Engine.SetVariableValue("P_PERCENT", ""));
    EXPECT_EQ(Engine.GetVariableValue("P_PERCENT"), "Null");
    // A quote of the value stays within the text that carries it.
    EXPECT_TRUE(Engine.SetVariableValue("P_PERCENT", "it's"));
    const QString sent = Sandbox.Journal("SET_VALUE").last();
    EXPECT_TRUE(sent.contains("P_PERCENT := \"it''s\";")) << sent.toStdString();
}

// Uses an engine of its own on the plain fixture, because DebugEngine would already have started
// the block without the slash.
TEST_F(Debugger, ABlockThatEndsInASlashLineIsDebuggedWithoutIt)
{
    TPLSQLDebugger engine{Editor->GetManagerDatabase()->GetSession()};
    QStringList errors;
    int pauses = 0;
    engine.OnError = [&](int, const QString& message) { errors << message; };
    engine.OnPaused = [&] { ++pauses; };
    engine.Prepare(Block + "\n/\n");
    engine.Start();
    // Waiting for an error as well ends the wait at once if the block is refused, and the
    // comparison below then prints the message.
    ASSERT_TRUE(WaitFor([&] { return pauses > 0 || !errors.isEmpty(); }));
    EXPECT_EQ(errors, QStringList());
    EXPECT_EQ(pauses, 1);
    const QStringList sent = Sandbox.Journal("RAISE_SALARY(7369");
    ASSERT_FALSE(sent.isEmpty());
    EXPECT_TRUE(sent.last().trimmed().endsWith("END;")) << sent.last().toStdString();
}

TEST_F(DebugEngine, ABreakpointOfAUnitOffTheStackIsSetInTheNamespaceOfItsKind)
{
    const qint64 unit =
        Sandbox.Value("SELECT OBJECT_ID FROM USER_OBJECTS WHERE OBJECT_NAME = 'RAISE_SALARY'").toLongLong();
    // No line of the script has code there: the server refuses it, and the breakpoint is not active.
    EXPECT_FALSE(Engine.SetBreakpoint(unit, 7, true, "RAISE_SALARY", "SCOTT"));
    EXPECT_TRUE(Engine.SetBreakpoint(unit, 3, false, "RAISE_SALARY", "SCOTT"));
    const QStringList sent = Sandbox.Journal("Set_BreakPoint");
    ASSERT_EQ(sent.size(), 2);
    EXPECT_TRUE(sent[0].contains("ProgramInfo.Namespace := dbms_debug.namespace_pkg_body;"));
    EXPECT_TRUE(sent[1].contains("ProgramInfo.Namespace := dbms_debug.namespace_pkgspec_or_toplevel;"));
    for (const QString& block : sent) {
        EXPECT_TRUE(block.contains("ProgramInfo.Owner := 'SCOTT';"));
        EXPECT_TRUE(block.contains("ProgramInfo.LibunitType := dbms_debug.LibunitType_cursor;"));
    }
}

// The answer is whether the breakpoint is active afterwards, not whether the call succeeded: a
// failed disabling gives true, the next one false, a failed enabling false, the next one true.
TEST_F(DebugEngine, ABreakpointThatTheServerFailsToEnableIsNotActiveAndOneThatFailsToBeDisabledStaysActive)
{
    const qint64 unit =
        Sandbox.Value("SELECT OBJECT_ID FROM USER_OBJECTS WHERE OBJECT_NAME = 'RAISE_SALARY'").toLongLong();
    ASSERT_TRUE(Engine.SetBreakpoint(unit, 3, false, "RAISE_SALARY", "SCOTT"));
    Sandbox.Fail("DBMS_DEBUG.DISABLE_BREAKPOINT", 600, "internal", 1);
    EXPECT_TRUE(Engine.EnableBreakpoint(unit, 3, false));
    EXPECT_FALSE(Engine.EnableBreakpoint(unit, 3, false));
    Sandbox.Fail("DBMS_DEBUG.ENABLE_BREAKPOINT", 600, "internal", 1);
    EXPECT_FALSE(Engine.EnableBreakpoint(unit, 3, true));
    EXPECT_TRUE(Engine.EnableBreakpoint(unit, 3, true));
}

// The error reaches the handler before AbortExecution returns, so nothing is waited for. The
// engine is idle at first and dsFailed once the block has finished.
TEST_F(DebugEngine, AnErrorOfTheAbortReachesTheHandlerAsTheAborts)
{
    Sandbox.Fail("dbms_debug.abort_execution", 3113, {}, 1);
    Engine.AbortExecution();
    ASSERT_EQ(Errors.size(), 1);
    EXPECT_EQ(Errors.first().first, 0);
    EXPECT_TRUE(Errors.first().second.contains("ORA-03113"));
    EXPECT_EQ(Engine.State(), DebugState::dsIdle);
    EXPECT_TRUE(Engine.WasAborted());
    ASSERT_TRUE(WaitFor([this] { return Finished; }));
    EXPECT_EQ(Engine.State(), DebugState::dsFailed);
    EXPECT_TRUE(std::ranges::all_of(Errors, [](const auto& error) { return error.first == 0; }));
}

// Stands inside the unit with a breakpoint and a watch set, so that the lists have rows to show.
TEST_F(GalleryDebugger, Paused)
{
    Press("F5");
    Press("F11");
    Press("Ctrl+D");
    List("tlWatches").PostValue(*List("tlWatches").Node(0), 0, "P_PERCENT");
    Editor->resize(1100, 700);
    SavePages(*Editor, "sqlwindow-debugger");
}

TEST_F(GalleryDebugger, PanelsAroundTheEditor)
{
    Press("F5");
    Press("F11");
    Press("Ctrl+D");
    List("tlWatches").PostValue(*List("tlWatches").Node(0), 0, "P_PERCENT");
    Editor->resize(1100, 700);
    Settle();
    Dock("Watches", "Left of the Editor");
    Dock("Breakpoint", "Right of the Editor");
    SavePages(*Editor, "sqlwindow-debugger-docked");
}

// An empty schema stands for that of the connected user, whose name the tab must carry.
TEST_F(Debugger, ALinkToAUnitNamedWithoutItsSchemaOpensTheUnitOfTheUser)
{
    Press("F5");
    Editor->frmEdit->OnObjectLink("RAISE_SALARY", {});
    Settle();
    EXPECT_EQ(Tabs(), (QStringList{"Debug Tab", Database.GetCurrentUserName() + ".RAISE_SALARY"}));
    Press("Shift+F5");
}

} // namespace
} // namespace quillon::test
