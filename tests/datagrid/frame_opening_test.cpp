/*
 * Runs a data grid frame against a sandboxed Oracle server and checks what the user, the host
 * window and the server each see. A test creates rows, opens a table, a query or an empty host,
 * starts a run, lets it finish with WaitIdle and then compares the status text, the records and
 * the journal of statements sent. Options on Database and Settings mostly have to be written
 * before the open or run they are to affect, and an expected dialog has to be queued in a
 * TDialogScript before the step that raises it. The sandbox reads the tables from outside the
 * frame's session, so its values show what has been committed, not what has merely been posted.
 */
#include "controls/panels/page_control.h"
#include "datagrid/frame/record_counts.h"
#include "datagrid/frame/transfer_routes.h"
#include "datagrid/grid/table_view.h"
#include "datagrid/oracle/grid_sql.h"
#include "datagrid/params/input_params.h"
#include "datagrid/support/data_frame_test.h"
#include "foundation/gui_queue.h"
#include "oracle/data_set.h"
#include "oracle/query.h"
#include "platform/registry.h"
#include "server/server.h"
#include "settings/app_settings.h"
#include "settings/tool_options.h"
#include "shell/frames/waiting_frame.h"

#include <QKeyEvent>
#include <QScrollArea>
#include <QTest>

#include <map>
#include <set>

namespace quillon::test {
namespace {

// Collects what the callbacks of a run report, so that a test can check how a run ended and also
// that its end was reported once. The members live in the fixture because the callbacks are still
// called after Start has returned.
class DataFrameRuns : public TDataFrameTest {
protected:
    // With query set, the text is opened for its rows; without it, the text is executed as a
    // statement. A background run is still going on when this returns, so a test calls WaitIdle
    // before it reads the list of ends.
    void Start(const QString& sql, bool query = true)
    {
        SetDataFrameQuery(Frame(), sql);
        const auto tick = [this] { ++ticks; };
        // The text for a success is empty, and it is added all the same: the size of the list is
        // the number of runs that ended.
        const auto done = [this](bool cancelled, const QString& error) { ends += cancelled ? "cancelled" : error; };
        query ? Frame().OpenQueryWithCallbacks(tick, done) : Frame().ExecuteQueryWithCallback(tick, done);
    }

    /// An editor's frame over 300 rows that are queried in the background, and a count of the event loop's turns.
    void OpenCountingTurns()
    {
        CreateRows(300);
        Database.AsyncQueryExecution = true;
        OpenHost(CollectionKind::SqlEditor);
        everyTurn.callOnTimeout([this] { ++turns; });
        // A timer of zero interval fires whenever the event loop comes round, so the counter works
        // as a clock that tells two turns apart.
        everyTurn.start(0);
    }

    /// An editor's frame that loads all the rows of DEPT, whose count is held by the server until its time runs out.
    void OpenWithAHeldCount()
    {
        // The run happens inside the call that starts it, so the question about the held count
        // comes up there and a refusal can be caught there as an exception.
        Database.AsyncQueryExecution = false;
        // The count may take half of it, which leaves a count that is let through time enough on a busy machine.
        Database.QueryExecutionTimeout = 4000;
        // The host has to exist before the grid mode is written, as the storage belongs to it, and
        // the mode has to stand there before the run that is to load with it.
        OpenHost(CollectionKind::SqlEditor);
        Host->FormStorage.WriteString("GridMode", "Load All Rows");
        SetDataFrameQuery(Frame(), "SELECT * FROM DEPT");
        // The text is the head of the statement with which the frame counts a query's rows, so the
        // count is held while the query for the rows themselves goes through.
        Sandbox.Hold("select count(*) from (");
    }

    // Progress callbacks so far. A value above zero while the server holds the statement shows
    // that the window is still being served.
    int ticks = 0;
    // One entry for each run that ended, in order: "cancelled" for a stop, the error text for a
    // failure, an empty text for a success.
    QStringList ends;
    // Turns of the event loop, counted only after OpenCountingTurns has started the timer.
    int turns = 0;
    QTimer everyTurn;
};

// 95 rows in pages of 20 start at offsets 0, 20, 40, 60 and 80, and the last page holds 15 rows.
// Background and direct execution have to send the same statements.
TEST_F(DataFrameRuns, PagesThroughATable)
{
    CreateRows(95);
    Database.LimitRecords = 20;
    for (const bool async : {true, false}) {
        Database.AsyncQueryExecution = async;
        // The counts of statements below are for one round, so the statements of the round before
        // must go.
        Sandbox.ClearJournal();
        OpenTable("SCOTT.T");
        EXPECT_EQ(
            Sandbox.Journal("OFFSET"),
            QStringList{R"(SELECT "SCOTT"."T".*, ROWID FROM "SCOTT"."T" OFFSET 0 ROWS FETCH FIRST 20 ROWS ONLY)"});
        EXPECT_EQ(Status(), "Fetched: 20/95");
        Ui().Click("aLimitLast");
        WaitIdle();
        EXPECT_EQ(Sandbox.Count("OFFSET 80 ROWS"), 1);
        EXPECT_EQ(Status(), "Fetched: 15/95");
        EXPECT_FALSE(Ui().IsEnabled("aLimitNext") || Ui().IsEnabled("aLimitLast"));
        // The total counted at opening is used again to find the last page; a count of two would
        // mean that paging counts the table anew.
        EXPECT_EQ(Sandbox.Count("select count(*) from ("), 1);
        // One session is left when a host is closed, as another test checks, so two here means
        // that the open host keeps one and that the count has left none behind.
        EXPECT_EQ(Sandbox.SessionCount(), 2);
    }
}

TEST_F(DataFrameRuns, EachPagingCommandShowsTheRowsOfItsPage)
{
    CreateRows(95);
    Database.LimitRecords = 20;
    OpenTable("SCOTT.T");
    // The click only starts the fetch, hence the wait before reading. The result joins the first
    // column of the first and last record, such as "21..40" for the second page, and needs at
    // least one record to be there.
    const auto shown = [this] {
        WaitIdle();
        return QString("%1..%2").arg(Data().ValueAt(0, 0).ToString(),
                                     Data().ValueAt(Data().RecordCount() - 1, 0).ToString());
    };
    // The steps build on one another. The telling one is the step back from the short last page:
    // it goes back by the limit of 20 and not by the 15 rows shown, from 81 to 61.
    for (const auto& [command, rows] : {std::pair{"aLimitNext", "21..40"},
                                        {"aLimitNext", "41..60"},
                                        {"aLimitPrev", "21..40"},
                                        {"aLimitLast", "81..95"},
                                        {"aLimitPrev", "61..80"},
                                        {"aLimitFirst", "1..20"}}) {
        Ui().Click(command);
        EXPECT_EQ(shown(), rows) << command;
    }
}

TEST_F(DataFrameRuns, ThePagingCommandsFollowThePageAndALargerLimitKeepsThePageInsideTheTable)
{
    CreateRows(95);
    Database.LimitRecords = 20;
    OpenTable("SCOTT.T");
    // Lists the enabled commands in a fixed order, so that one comparison also shows which of the
    // four are disabled.
    const auto offered = [this] {
        QStringList names;
        for (const char* name : {"aLimitFirst", "aLimitPrev", "aLimitNext", "aLimitLast"}) {
            if (Ui().IsEnabled(name))
                names += name;
        }
        return names.join(',');
    };
    EXPECT_EQ(offered(), "aLimitNext,aLimitLast");
    Ui().Click("aLimitNext");
    WaitIdle();
    EXPECT_EQ(offered(), "aLimitFirst,aLimitPrev,aLimitNext,aLimitLast");
    Ui().Click("aLimitLast");
    WaitIdle();
    EXPECT_EQ(offered(), "aLimitFirst,aLimitPrev");

    // On the last page, at row 81, a limit of 50 would start past the table's end: the last page of 50 is shown.
    Frame().RecordLimitEdit->SetValue(50);
    // The value is set by code, so the signal that an edit box sends when the user has finished
    // typing is sent by hand; it is what makes the frame load with the new limit.
    emit Frame().RecordLimitEdit->editingFinished();
    WaitIdle();
    // From offset 80 a page of 50 would reach to row 130 of 95. The start moves back to 50, the
    // last multiple of 50 inside the table, which leaves 45 rows to show.
    EXPECT_EQ(Sandbox.Count("OFFSET 50 ROWS FETCH FIRST 50 ROWS ONLY"), 1);
    EXPECT_EQ(Status(), "Fetched: 45/95");
    EXPECT_EQ(Data().ValueAt(0, 0).ToString(), "51");

    // A smaller limit on that page still lies inside the table: the page starts where it did.
    Frame().RecordLimitEdit->SetValue(20);
    emit Frame().RecordLimitEdit->editingFinished();
    WaitIdle();
    // 50 is no multiple of 20, so this also shows that the start is not rounded to the page size
    // of the new limit.
    EXPECT_EQ(Sandbox.Count("OFFSET 50 ROWS FETCH FIRST 20 ROWS ONLY"), 1);
    EXPECT_EQ(Status(), "Fetched: 20/95");
    EXPECT_EQ(Data().ValueAt(0, 0).ToString(), "51");

    // Nor does one that ends right at the table's end.
    Frame().RecordLimitEdit->SetValue(45);
    emit Frame().RecordLimitEdit->editingFinished();
    WaitIdle();
    // 50 + 45 is exactly 95, the largest limit with which the page can keep its start.
    EXPECT_EQ(Sandbox.Count("OFFSET 50 ROWS FETCH FIRST 45 ROWS ONLY"), 1);
    EXPECT_EQ(Status(), "Fetched: 45/95");
}

// 10 is the least width that is accepted. The stored 9 is not raised to 10 but gives way to the
// default of 50, which also applies when no value is stored.
TEST_F(DataFrameRuns, TheFindBoxTakesItsStoredWidthFromTen)
{
    const TRegistryKey bars = TRegistryKey(Server().GetBarsRegistryKey()).SubKey("Data");
    for (const auto& [stored, width] : QList<std::pair<int, int>>{{9, 50}, {10, 10}, {180, 180}}) {
        bars.WriteInteger("FindPanelWidth", stored);
        // The host is opened again for each value, after the value has been written, so that a new
        // frame takes up the width.
        OpenHost(CollectionKind::SqlEditor);
        EXPECT_EQ(Frame().FindEdit->width(), width) << stored;
    }
    bars.DeleteValue("FindPanelWidth");
    OpenHost(CollectionKind::SqlEditor);
    EXPECT_EQ(Frame().FindEdit->width(), 50);
}

TEST_F(DataFrameRuns, StopBreaksASlowQueryOnceAndTheNextOneRuns)
{
    OpenHost(CollectionKind::SqlEditor);
    Sandbox.Hold("'slow'");
    Start("SELECT 'slow' FROM EMP");
    EXPECT_EQ(Frame().frmWaiting->laMessage->text(),
              "A query is being executed now. Press the Cancel button to stop the query execution");
    // Both conditions are needed: the tick shows that progress is reported during the run, and the
    // hold makes sure that the click below meets a statement that is really under way.
    ASSERT_TRUE(WaitFor([&] { return ticks > 0 && Sandbox.IsHolding(); }));
    // A frame that is running refuses another run with an exception, and the run under way must
    // not be disturbed by the attempt.
    EXPECT_THROW(Frame().RerunQuery(), EError);
    Ui().Click("frmWaiting.buCancel");
    WaitIdle();
    // A single entry: neither the refused rerun nor the stop itself adds a second end.
    EXPECT_EQ(ends, QStringList{"cancelled"});

    Start("SELECT * FROM DEPT");
    WaitIdle();
    // The empty second entry is a success, so a break leaves the frame able to run the next query.
    EXPECT_EQ(ends, (QStringList{"cancelled", ""}));
    EXPECT_TRUE(Frame().GetResultMessage().startsWith("4 rows fetched ("));
    EXPECT_FALSE(Frame().frmWaiting->Shown());
}

TEST_F(DataFrameRuns, TheStopButtonSaysWhetherItAlsoStopsTheFetch)
{
    OpenHost(CollectionKind::SqlEditor);
    Sandbox.Hold("'slow'");
    for (const bool loadAll : {false, true}) {
        // The mode changes while the host stays open, so the tip has to be worked out for each run
        // and not once for the frame.
        Database.LoadAllRowsMode = loadAll;
        Start("SELECT 'slow' FROM EMP");
        ASSERT_TRUE(Sandbox.WaitUntilHeld());
        // In the mode that loads all rows, the button also has a fetch to stop after the
        // execution, and its tip has to say so.
        EXPECT_EQ(Frame().frmWaiting->buCancel->toolTip(),
                  loadAll ? "Stop Execution/Fetching" : "Stop Query Execution");
        Ui().Click("frmWaiting.buCancel");
        WaitIdle();
    }
    EXPECT_EQ(ends, (QStringList{"cancelled", "cancelled"}));
}

TEST_F(DataFrameRuns, AFailedRunBringsItsPageForwardAndAStoppedOneLeavesThePagesAlone)
{
    OpenHost(CollectionKind::SqlEditor);
    TPageControl pages;
    TTabSheet* own = pages.AddPage("tsData", "Data");
    TTabSheet* other = pages.AddPage("tsOther", "Other");
    Frame().setParent(own);
    // The guard is declared after the page control and so runs before the pages are destroyed.
    // Otherwise the page, as the Qt parent, would delete the frame together with its other
    // children.
    const auto giveBack = qScopeGuard([this] { Frame().setParent(Host.get()); });
    // The other page is put in front first, so that a later change to the frame's own page is the
    // work of the run.
    pages.SetActivePageSilently(other);

    Sandbox.Hold("'slow'");
    Start("SELECT 'slow' FROM EMP");
    ASSERT_TRUE(Sandbox.WaitUntilHeld());
    Frame().frmWaiting->buCancel->click();
    WaitIdle();
    EXPECT_EQ(ends, QStringList{"cancelled"});
    // The user has chosen to stop and may be at work elsewhere, so the page in front stays.
    EXPECT_EQ(pages.ActivePage(), other);

    Start("SELECT * FROM NO_SUCH_TABLE");
    WaitIdle();
    ASSERT_EQ(ends.size(), 2);
    EXPECT_TRUE(ends.last().startsWith("ORA-00942")) << ends.last();
    EXPECT_EQ(pages.ActivePage(), own);
}

TEST_F(DataFrameRuns, AStoppedRunOfItsOwnShowsNoErrorAndAFailedOneShowsItsError)
{
    OpenHost(CollectionKind::SqlEditor);
    Sandbox.Hold("'slow'");
    SetDataFrameQuery(Frame(), "SELECT 'slow' FROM EMP");
    {
        // An empty script: a stop that the user asked for must raise no message, although the
        // server answers a break with an error.
        TDialogScript nothingAsked;
        Frame().RefreshData();
        ASSERT_TRUE(Sandbox.WaitUntilHeld());
        Ui().Click("frmWaiting.buCancel");
        WaitIdle();
    }
    EXPECT_FALSE(Frame().IsBusy() || Frame().frmWaiting->Shown());

    SetDataFrameQuery(Frame(), "SELECT * FROM NO_SUCH_TABLE");
    TDialogScript dialogs;
    // RefreshData is given no callback that could take the error, so the frame has to show it in a
    // dialog of its own.
    dialogs.ExpectMessage("ORA-00942");
    Frame().RefreshData();
    WaitIdle();
    EXPECT_TRUE(dialogs.IsDone());
}

TEST_F(DataFrameRuns, StopKeepsBreakingAQueryThatMissedTheFirstBreak)
{
    OpenHost(CollectionKind::SqlEditor);
    // The server lets the first break pass, and ends at a later one or when the test gives up.
    const auto givenUp = std::make_shared<std::atomic<bool>>(false);
    // The first wait has a condition that is never true, so it ends by the break, whose error is
    // swallowed. The second wait is not guarded: a further break ends the call with an error, and
    // without one the flag does. The handler holds its own reference to the flag, which thus stays
    // valid as long as the handler does.
    Sandbox.On("'deaf'", [givenUp](sandbox::TCall& call) {
        try {
            call.WaitUntil([] { return false; });
        } catch (const sandbox::EServerError&) {
        }
        call.WaitUntil([givenUp] { return givenUp->load(); });
    });
    Start("SELECT 'deaf' FROM EMP");
    ASSERT_TRUE(Sandbox.WaitUntilHeld());
    Ui().Click("frmWaiting.buCancel");
    // The wait is bounded by hand, so that a query nobody breaks again leads to a failed check
    // after five seconds and can still be let go afterwards.
    const QDeadlineTimer deadline(5000);
    while (Frame().IsBusy() && !deadline.hasExpired())
        QTest::qWait(10);
    // This must not be an ASSERT: leaving the test here would skip the line that frees the held
    // call.
    EXPECT_FALSE(Frame().IsBusy());
    *givenUp = true;
    WaitIdle();
    EXPECT_EQ(ends, QStringList{"cancelled"});
}

TEST_F(DataFrameRuns, EndsARunAtItsTimeLimitAndWhenTheWindowGoes)
{
    OpenHost(CollectionKind::SqlEditor);
    Sandbox.Hold("'slow'");
    Database.QueryExecutionTimeout = 50;
    Start("SELECT 'slow' FROM EMP");
    WaitIdle();
    // A run that reaches the limit ends with the server's error for a cancelled operation and not
    // with "cancelled", which is kept for a stop by the user. Reading with value(0) gives an empty
    // text, not a crash, if no end was reported.
    EXPECT_TRUE(ends.value(0).startsWith("ORA-01013"));

    // Zero means no limit here. With the limit of 50 still set, the run could end by itself before
    // the host closes.
    Database.QueryExecutionTimeout = 0;
    Start("SELECT 'slow' FROM EMP");
    ASSERT_TRUE(Sandbox.WaitUntilHeld());
    CloseHost();
    // The one entry is that of the first run: a run cut off by the closing window does not call
    // back into it.
    EXPECT_EQ(ends.size(), 1);
    EXPECT_EQ(Sandbox.SessionCount(), 1);
}

TEST_F(DataFrameRuns, ACountThatRanOutOfTimeAsksOnceAndTheNextRunIsCountedAfresh)
{
    OpenWithAHeldCount();
    {
        TDialogScript dialogs;
        // The question comes when the count has used up its time. With Yes the rows are fetched
        // although no total is known.
        dialogs.ExpectMessage("The query may take a long time to execute. Proceed anyway?", ModalResult::Yes);
        Frame().RefreshData();
        WaitIdle();
    }
    EXPECT_EQ(Data().RecordCount(), 4);
    // Counts go through now, in time: the question is not asked again.
    Sandbox.Release();
    Frame().RefreshData();
    WaitIdle();
    EXPECT_EQ(Data().RecordCount(), 4);
    // One count for each run: the first ran out of time, the second went through. The answer given
    // earlier must not make the frame skip counting.
    EXPECT_EQ(Sandbox.Count("select count(*) from ("), 2);
}

TEST_F(DataFrameRuns, ALargeResultPausesAndScrollingFetchesMore)
{
    CreateRows(5000);
    OpenHost(CollectionKind::SqlEditor);
    Host->FormStorage.WriteString("GridMode", "Load All Rows");
    Start("SELECT * FROM T");
    WaitIdle();
    // Even in the mode that loads all rows, the fetch pauses at 1000 of the 5000, and the stored
    // mode changes to visible rows, so that the next run does not try to load everything either.
    EXPECT_EQ(Status(), "Fetched: 1000/5000");
    EXPECT_EQ(Host->FormStorage.ReadString("GridMode"), "Load Visible Rows");
    // Row 999, counted from zero, is the last of the 1000 fetched. Moving there asks for the next
    // portion, which brings 500 more.
    FocusCell(999, "ID");
    EXPECT_TRUE(WaitFor([&] { return Status() == "Fetched: 1500/5000"; }));

    // Set on the open result, this mode fetches the remaining 3500 rows with no further pause.
    Frame().SetGridMode(GridMode::LoadAllRows);
    WaitIdle();
    EXPECT_EQ(Status(), "Fetched: 5000/5000");
    // Rows fetched after the run belong to the same query, so they report no second end.
    EXPECT_EQ(ends.size(), 1);
}

TEST_F(DataFrameRuns, TheHostHearsOfTheRowsFetchedAfterTheRunOnceForEachChange)
{
    CreateRows(5000);
    OpenHost(CollectionKind::SqlEditor);
    Host->FormStorage.WriteString("GridMode", "Load All Rows");
    int changes = 0;
    Frame().OnFetchedCountChanged.Subscribe([&] { ++changes; });
    Start("SELECT * FROM T");
    WaitIdle();
    // How many notices the run itself gives is left open; the checks below compare only with this
    // number.
    const int afterRun = changes;
    // The status shown again, with the rows as they were, is no change.
    Frame().UpdateAllStatusPanels();
    Frame().UpdateAllStatusPanels();
    EXPECT_EQ(changes, afterRun);
    FocusCell(999, "ID");
    ASSERT_TRUE(WaitFor([&] { return Status() == "Fetched: 1500/5000"; }));
    Frame().UpdateAllStatusPanels();
    // One more for the step from 1000 to 1500 rows, and none for the status update that followed
    // it.
    EXPECT_EQ(changes, afterRun + 1);
}

TEST_F(DataFrameRuns, InVisibleRowsModeOnlyTheRowsInSightAreFetched)
{
    CreateRows(3000);
    OpenHost(CollectionKind::SqlEditor);
    Host->FormStorage.WriteString("GridMode", "Load Visible Rows");
    Start("SELECT * FROM T");
    WaitIdle();
    // The number of rows that come depends on what is in sight, so the test asks only that some of
    // the 3000 are left on the server.
    EXPECT_LT(Data().RecordCount(), 3000);
    EXPECT_FALSE(Data().AllFetched());
}

TEST_F(DataFrameRuns, TheTotalIsCountedWhereverTheQueryHasAComment)
{
    // More rows than the first fetch brings, so that they are counted in a session of their own.
    CreateRows(600);
    // The count puts the query between brackets. A line comment at the end of the text would
    // swallow a closing bracket placed on the same line, so the counting statement has to allow
    // for it.
    for (const char* sql : {"SELECT * FROM T", "SELECT * FROM T -- all of them", "-- all of them\nSELECT * FROM T",
                            "SELECT * /* each */\nFROM T -- all of them"}) {
        OpenQuery(sql);
        // Makes sure of the premise: with all 600 rows fetched, the total would be known without
        // counting and the check would prove nothing.
        ASSERT_LT(Data().RecordCount(), 600) << sql;
        EXPECT_TRUE(Status().endsWith("/600")) << sql << ": " << Status().toStdString();
    }
}

TEST_F(DataFrameRuns, TheTotalIsNeverLessThanTheRowsFetched)
{
    // The count runs in a session of its own, which does not see the rows that this one inserted.
    Database.AutoCommit = false;
    CreateRows(400);
    OpenHost(CollectionKind::SqlEditor);
    // The insert stays uncommitted. The frame's own session then sees 400 + 200 = 600 rows, while
    // the session that counts sees 400.
    Start("INSERT INTO T SELECT LEVEL + 400, 'new' FROM DUAL CONNECT BY LEVEL <= 200", false);
    WaitIdle();
    Start("SELECT * FROM T");
    WaitIdle();
    ASSERT_LT(Data().RecordCount(), 600);
    // The counted 400 gives way to the number fetched. If 500 rows had come, for instance, the
    // status would read 500/500 and not 500/400.
    EXPECT_EQ(Status(), Format("Fetched: %d/%d", Data().RecordCount(), Data().RecordCount()));
}

/// The turn of the event loop in which a view of rows first paints.
class TFirstPaint : public QObject {
public:
    // The counter is kept by reference, so that its value is read at the moment of the paint; it
    // has to outlive this object.
    TFirstPaint(const int& turns, std::function<bool()> busy) : m_turns(turns), m_busy(std::move(busy))
    {
        // Installed on the application, the filter sees the events of all widgets. It can
        // therefore be set up before the view it waits for exists.
        qApp->installEventFilter(this);
    }

    // Empty until the first paint is seen, and left alone after that, which also ends the search
    // in the filter.
    std::optional<int> Turn;
    bool WhileBusy = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A scrolling view paints in its viewport, which is a child of it, so the view is looked
        // for as the parent of the object that gets the event.
        if (!Turn && event->type() == QEvent::Paint && dynamic_cast<TGridTableView*>(watched->parent())) {
            Turn = m_turns;
            WhileBusy = m_busy();
        }
        // The filter only looks on; returning true would keep the events from their targets.
        return false;
    }

private:
    const int& m_turns;
    std::function<bool()> m_busy;
};

TEST_F(DataFrameRuns, TheEndOfALoadGivesTheEventLoopTurnsBetweenBuildingPaintingAndReporting)
{
    OpenCountingTurns();
    std::optional<int> built;
    const QObject watching;
    // The local object is the context of the connection. When the test ends, the connection goes
    // with it, so the lambda cannot write to locals that no longer exist.
    QObject::connect(&Frame().dgData->Root(), &TGridLevel::DetailsChanged, &watching, [&] {
        // The signal can also come without a root level, which does not count as built. Once a
        // turn is noted, value_or keeps it against later signals.
        if (Frame().GetRootLevel())
            built = built.value_or(turns);
    });
    const TFirstPaint painted(turns, [this] { return Frame().IsBusy(); });
    bool paintedBeforeTheEnd = false;
    SetDataFrameQuery(Frame(), "SELECT * FROM T");
    Frame().OpenQueryWithCallbacks({}, [&](bool cancelled, const QString& error) {
        ends += cancelled ? "cancelled" : error;
        // Taken inside the callback, so it tells whether the rows had been painted by the time the
        // host hears of the end.
        paintedBeforeTheEnd = painted.Turn.has_value() && Frame().dgData->FocusedView();
    });
    WaitIdle();
    ASSERT_EQ(ends, QStringList{""});
    ASSERT_TRUE(built && painted.Turn);
    // Strictly less: building and painting in the same turn would hold up the event loop for the
    // two together.
    EXPECT_LT(*built, *painted.Turn);
    // The rows appear while the frame still counts as busy, so code that waits for the end must
    // look at the callback or at IsBusy and not at the screen.
    EXPECT_TRUE(painted.WhileBusy);
    EXPECT_TRUE(paintedBeforeTheEnd);
    EXPECT_EQ(Data().RecordCount(), 300);

    // Closing the rows while the end is pending ends the run first, once.
    ends.clear();
    Frame().OpenQueryWithCallbacks(
        {}, [&](bool cancelled, const QString& error) { ends += cancelled ? "cancelled" : error; });
    // The worker's end is served, and no turn of the event loop after it.
    ASSERT_TRUE(WaitServingGuiQueue([&] { return !Frame().IsRunning(); }));
    // The state between the two questions: the worker is through, so IsRunning is false, but the
    // end has not been reported, so IsBusy is still true.
    ASSERT_TRUE(Frame().IsBusy());
    EXPECT_TRUE(ends.isEmpty());
    Frame().CloseData();
    // Closing has to report the pending end itself and at once. The rows had come, so it is a
    // success, and the step that was pending must not report it a second time.
    EXPECT_EQ(ends, QStringList{""});
    EXPECT_FALSE(Frame().IsBusy());
    // A load that is cut short must not leave the grid with updates disabled, for it would then
    // stop repainting.
    EXPECT_TRUE(Frame().dgData->updatesEnabled());
}

TEST_F(DataFrameRuns, TheRowsOfALoadPaintTheirUpperLinesATurnBeforeTheLowerAndAPaintDrawsOnlyTheCellsInItsPart)
{
    OpenCountingTurns();
    // The row of each cell that paints, by the turn in which it does so while the run is not over.
    std::map<int, std::multiset<int>> painted;
    std::multiset<int> afterwards;
    // The hook for the row background is asked for each cell that is drawn, which makes it a probe
    // for painting. It files the row under the current turn during the run and in the other set
    // afterwards, and returns an invalid colour so as to set none.
    Frame().dgData->Root().Context().OnRowBackground = [&](const TGridLevel&, int row) {
        (Frame().IsBusy() ? painted[turns] : afterwards).insert(row);
        return QColor();
    };
    Start("SELECT * FROM T");
    WaitIdle();
    ASSERT_EQ(ends, QStringList{""});
    TGridView& view = *Frame().dgData->FocusedView();
    afterwards.clear();
    // A full repaint after the run gives the measure for the checks: the rows that are in sight at
    // all.
    view.viewport()->repaint();
    const std::set<int> shown(afterwards.begin(), afterwards.end());
    // The split needs enough rows to have two parts, and the last check repaints a cell of row 3.
    ASSERT_GT(shown.size(), 4);
    // In a set of rows that starts at 0, the largest plus one equals the size only if no row
    // between them is missing.
    ASSERT_EQ(*shown.rbegin() + 1, int(shown.size()));

    ASSERT_GE(painted.size(), 2);
    // The map is sorted by turn, so its first entry is the earliest paint. Copying it into a set
    // leaves each row once, however many of its cells were drawn.
    const std::set<int> upper(painted.begin()->second.begin(), painted.begin()->second.end());
    std::set<int> all = upper;
    for (const auto& [turn, rows] : painted)
        all.insert(rows.begin(), rows.end());
    EXPECT_EQ(all, shown);
    EXPECT_EQ(*upper.begin(), 0);
    EXPECT_EQ(*upper.rbegin() + 1, int(upper.size()));
    // The first turn must paint less than two thirds of the rows: with 30 in sight, at most 19.
    EXPECT_LT(upper.size(), shown.size() * 2 / 3);

    // One cell painted again draws that cell alone.
    afterwards.clear();
    view.viewport()->repaint(view.CellRect(3, 1));
    // The multiset matters here: if the neighbouring cell of row 3 were drawn too, it would hold
    // two entries, which a plain set would hide.
    EXPECT_EQ(afterwards, std::multiset<int>{3});
    // The hook refers to locals of this test, so it has to be taken out before they go and the
    // grid paints again.
    Frame().dgData->Root().Context().OnRowBackground = nullptr;
}

TEST_F(DataFrameRuns, AStatementThatGetsThroughAStopHasRunAndIsNotReportedAsStopped)
{
    OpenHost(CollectionKind::SqlEditor);
    // The server takes the break too late: the statement has already done its work.
    Sandbox.On(
        "'late'",
        [](sandbox::TCall& call) {
            // The condition is never true, so the call waits for the break, drops its error and
            // then reports one changed row, as a statement does that was already finished.
            try {
                call.WaitUntil([] { return false; });
            } catch (const sandbox::EServerError&) {
            }
            call.SetRowCount(1);
        },
        1);
    Start("UPDATE EMP SET ENAME = 'late' WHERE EMPNO = 7369", false);
    ASSERT_TRUE(Sandbox.WaitUntilHeld());
    Ui().Click("frmWaiting.buCancel");
    WaitIdle();
    // The end is a success although the button was clicked. Reporting a stop would hide from the
    // user that the row has been changed.
    EXPECT_EQ(ends, QStringList{""});
    EXPECT_TRUE(Frame().GetResultMessage().startsWith("Query OK, 1 rows affected (")) << Frame().GetResultMessage();
}

TEST_F(DataFrameRuns, ReportsChangedRowsOutputAndErrors)
{
    OpenHost(CollectionKind::SqlEditor);
    Start("UPDATE EMP SET COMM = 1 WHERE DEPTNO = 10", false);
    WaitIdle();
    // Three employees belong to department 10, here and in the later tests that select by it.
    EXPECT_TRUE(Frame().GetResultMessage().startsWith("Query OK, 3 rows affected ("));
    EXPECT_TRUE(Frame().IsInTransaction());
    Start("BEGIN DBMS_OUTPUT.PUT_LINE('one'); DBMS_OUTPUT.PUT_LINE('two'); END;", false);
    WaitIdle();
    // The lines of output stand before the summary, each closed by CR LF.
    EXPECT_TRUE(Frame().GetResultMessage().startsWith("one\r\ntwo\r\nQuery OK"));
    Start("SELECT * FROM DEPT WHERE DEPTNO < 0");
    WaitIdle();
    EXPECT_TRUE(Frame().GetResultMessage().startsWith("Empty set (")) << Frame().GetResultMessage();
    Start("SELECT * FROM NOWHERE");
    WaitIdle();
    EXPECT_TRUE(ends.back().startsWith("ORA-00942"));
    // A query that failed has no rows to show, whatever the runs before it returned.
    EXPECT_FALSE(Frame().ReturnsRows());
}

TEST_F(DataFrameRuns, AStatementIsCommittedAsTheDatabaseSaysAndItsOutputComesAlsoWhenItFails)
{
    CreateRows(1);
    for (const bool autoCommit : {false, true}) {
        Database.AutoCommit = autoCommit;
        OpenHost(CollectionKind::SqlEditor);
        Start(Format("UPDATE T SET NOTE = '%d' WHERE ID = 1", autoCommit), false);
        WaitIdle();
        EXPECT_EQ(Frame().IsInTransaction(), !autoCommit);
        // Read from outside the frame's session, so the new text shows only once it is committed:
        // "1" with automatic commit, still "row 1" without.
        EXPECT_EQ(Sandbox.Value("SELECT NOTE FROM T"), autoCommit ? "1" : "row 1") << autoCommit;
        // Gives up the update left open in the first round, so that the second starts from "row 1"
        // and closing the host finds no open transaction.
        Frame().Rollback();
    }
    Start("BEGIN DBMS_OUTPUT.PUT_LINE('before'); RAISE_APPLICATION_ERROR(-20001, 'refused'); END;", false);
    WaitIdle();
    EXPECT_TRUE(ends.back().contains("ORA-20001")) << ends.back().toStdString();
    // The line was written before the error was raised, so the path for a failed statement has to
    // read the server's output as well.
    EXPECT_EQ(Frame().GetServerOutputText(), "before");
}

TEST_F(DataFrameRuns, AClusteredTableIsReadWithoutRowIds)
{
    Sandbox.Execute("CREATE CLUSTER C (ID NUMBER(5));"
                    "CREATE TABLE TC (ID NUMBER(5)) CLUSTER C (ID);"
                    "INSERT INTO TC VALUES (1)");
    Sandbox.ClearJournal();
    OpenTable("SCOTT.TC");
    // An ordinary table is read with ROWID added to its columns, as the first paging test shows;
    // for a table in a cluster it has to be left out.
    const QString sent = Sandbox.Journal(R"(FROM "SCOTT"."TC")").join('\n');
    // With no statement found, the check for a missing ROWID would pass without having tested
    // anything.
    ASSERT_FALSE(sent.isEmpty());
    EXPECT_FALSE(sent.contains("ROWID")) << sent.toStdString();
    EXPECT_EQ(Data().RecordCount(), 1);
}

TEST_F(DataFrameRuns, TheQueryBuildersOwnOptionSaysWhetherItsOutputIsRead)
{
    TOraToolOptions& tools = Settings.GetToolOptions();
    for (const bool reads : {true, false}) {
        // The two options are set to opposite values, so a frame that followed the editor's option
        // would give the wrong output in both rounds.
        tools.QueryBuilder.DBMSOutput = reads;
        tools.SQLEditor.DBMSOutput = !reads;
        OpenHost(CollectionKind::QueryBuilder);
        Start("BEGIN DBMS_OUTPUT.PUT_LINE('said'); END;", false);
        WaitIdle();
        EXPECT_EQ(Frame().GetServerOutputText(), reads ? "said" : "") << reads;
    }
}

TEST(DataFrameErrors, PlacesAreThoseOfTheUsersText)
{
    // The numbers describe what was added to the user's "SELECT * FROM EMP WHERE": at column 8 the
    // 4 characters "EMP.", and at column 13 the 7 characters ", ROWID".
    const TRowIdSelect sent{"SELECT EMP.*, ROWID FROM EMP WHERE\r\nX =", 8, 4, 13, 7};
    for (const auto& [server, user] : QList<std::pair<TErrorPlace, TErrorPlace>>{
             {{1, 3}, {1, 3}}, {{1, 15}, {1, 1}}, {{1, 26}, {1, 15}}, {{2, 1}, {2, 1}}, {{3, 1}, {2, 4}}, {{}, {}}})
        EXPECT_EQ(PlaceInUsersText(server, sent), user) << server.Line << ':' << server.Column;
}

TEST_F(DataFrameRuns, WithoutParametersAllowedNoneIsAskedFor)
{
    // With the option off, :D is mere text to the frame: the question is answered with true at
    // once and no variable is declared for it.
    Settings.GetToolOptions().AllowParams = false;
    OpenHost(CollectionKind::SqlEditor);
    SetDataFrameQuery(Frame(), "SELECT * FROM EMP WHERE DEPTNO = :D");
    const TDialogScript nothingAsked;
    EXPECT_TRUE(Frame().AskQueryParameters());
    EXPECT_FALSE(Frame().GetQueryParams().Find(":D"));
}

TEST_F(DataFrameRuns, AsksForParametersAndOffersThemAgain)
{
    OpenHost(CollectionKind::SqlEditor);
    TDialogScript dialogs;
    // The rows of the dialog are numbered in the order in which the variables appear, so :d is row
    // 0 and :note row 1. NOTE is left NULL, which makes ":note IS NULL" true, so only the
    // department limits the result.
    dialogs.Expect<TfmOraInputParams>([](TDriver& ui) {
        EXPECT_EQ(ui.Text("InputParamsFrame1.laName"), "NOTE");
        ui.Type("InputParamsFrame0.edNumber", "10").Click("buOK");
    });
    // The second query writes the name in the other case. Its dialog is confirmed as it stands, so
    // the three rows of department 10 come only if the 10 entered before is offered again.
    dialogs.Expect<TfmOraInputParams>([](TDriver& ui) { ui.Click("buOK"); });
    for (const char* sql :
         {"SELECT * FROM EMP WHERE DEPTNO = :d AND :note IS NULL", "SELECT 1 FROM EMP WHERE DEPTNO = :D"}) {
        SetDataFrameQuery(Frame(), sql);
        ASSERT_TRUE(Frame().AskQueryParameters());
        Frame().RefreshData();
        WaitIdle();
        EXPECT_EQ(Status(), "Fetched: 3/3");
        EXPECT_EQ(Frame().QueryTableName, "EMP");
    }
}

TEST_F(DataFrameRuns, ARerunOffersTheTypeAndValueLastChosenAndOnlyTheVariablesOfItsQuery)
{
    OpenHost(CollectionKind::SqlEditor);
    TDialogScript dialogs;
    dialogs
        .Expect<TfmOraInputParams>([](TDriver& ui) {
            // The type is chosen before the value, because the type decides which editor the row
            // shows: edString for texts, edNumber for numbers.
            ui.Set("InputParamsFrame0.cbType", "Unicode string").Type("InputParamsFrame0.edString", "KING");
            ui.Click("buOK");
        })
        .Expect<TfmOraInputParams>([](TDriver& ui) {
            EXPECT_EQ(ui.Text("InputParamsFrame0.cbType"), "Unicode string");
            EXPECT_EQ(ui.Text("InputParamsFrame0.edString"), "KING");
            ui.Click("buOK");
        })
        .Expect<TfmOraInputParams>([](TDriver& ui) {
            EXPECT_EQ(ui.Text("InputParamsFrame0.laName"), "D");
            // The third query has one variable. A second row would be the :n of the earlier runs,
            // which must not be carried along.
            EXPECT_EQ(ui.Window().findChild<QWidget*>("InputParamsFrame1"), nullptr);
            ui.Type("InputParamsFrame0.edNumber", "10").Click("buOK");
        });
    for (const char* sql : {"SELECT * FROM EMP WHERE ENAME = :n", "SELECT * FROM EMP WHERE ENAME = :n",
                            "SELECT * FROM EMP WHERE DEPTNO = :d"}) {
        SetDataFrameQuery(Frame(), sql);
        ASSERT_TRUE(Frame().AskQueryParameters());
        Frame().RefreshData();
        WaitIdle();
    }
    EXPECT_EQ(Status(), "Fetched: 3/3");
    EXPECT_TRUE(Frame().GetQueryParams().Find(":D"));
    EXPECT_FALSE(Frame().GetQueryParams().Find(":N"));
}

TEST_F(DataFrameRuns, AnExportAsksForTheParametersAgain)
{
    QList<TGridExportRequest> exports;
    // The route is shared beyond this test, and the function put into it refers to the local list,
    // so the guard has to clear it when the test ends.
    routes::StartDataExport = [&](const TGridExportRequest& given) { exports += given; };
    const auto restore = qScopeGuard([] { routes::StartDataExport = nullptr; });
    OpenHost(CollectionKind::SqlEditor);
    TDialogScript dialogs;
    dialogs.Expect<TfmOraInputParams>([](TDriver& ui) { ui.Type("InputParamsFrame0.edNumber", "10").Click("buOK"); });
    SetDataFrameQuery(Frame(), "SELECT * FROM EMP WHERE DEPTNO = :d");
    ASSERT_TRUE(Frame().AskQueryParameters());
    Frame().RefreshData();
    WaitIdle();
    dialogs
        .Expect<TfmOraInputParams>([](TDriver& ui) {
            // The value of the last run is offered, and the export may use another: the grid still
            // shows department 10 while the request carries 20.
            EXPECT_EQ(ui.Text("InputParamsFrame0.edNumber"), "10");
            ui.Type("InputParamsFrame0.edNumber", "20").Click("buOK");
        })
        .Expect<TfmOraInputParams>([](TDriver& ui) { ui.Click("buCancel"); });
    // The two calls meet the two dialogs in order: the first is confirmed with 20, the second is
    // cancelled and must send no request.
    Frame().ExportData();
    Frame().ExportData();
    ASSERT_EQ(exports.size(), 1);
    EXPECT_EQ(exports[0].QueryParams.Get(":D").ToString(), "20");

    // Variables that the host set itself are not asked for.
    SetDataFrameQuery(Frame(), "SELECT * FROM EMP WHERE DEPTNO = :d");
    // The value is set straight on the data set, without AskQueryParameters. The frame then passes
    // it on to the export as it is, and no dialog is queued for it.
    Frame().qData().Variables.Set(":D", 30);
    Frame().RefreshData();
    WaitIdle();
    Frame().ExportData();
    ASSERT_EQ(exports.size(), 2);
    EXPECT_EQ(exports[1].QueryParams.Get(":D").ToString(), "30");
}

TEST_F(DataFrameRuns, RemembersTwentyRunsAndKeepsATextAText)
{
    TOracleVariables variables;
    // 22 runs with 21 different sets of values. The second 7 finds its entry and adds none, and 21
    // is one more than the limit of twenty, so run 1, the oldest, is dropped and 2 to 21 remain.
    for (const int run : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 7, 21}) {
        // The text has leading zeros so that a change of type would show: stored as a number,
        // "007" would come back as 7.
        variables.Declare("CODE", OracleType::String).Value = QString::asprintf("%03d", run);
        variables.Declare("N", OracleType::Integer).Value = run;
        // The history is loaded and saved in each round, so the limit and the types of the values
        // have to survive storage and not just memory.
        TParamsHistory history = LoadParamsHistory("ORCL", "SCOTT.P", "PROCEDURE");
        history.Touch(ParamValuesOf(variables), QDateTime(QDate(2024, 1, run), {}));
        SaveParamsHistory("ORCL", "SCOTT.P", "PROCEDURE", history);
    }
    // The database and the kind of the object are both part of the key: changing either of them
    // finds an empty history.
    EXPECT_EQ(LoadParamsHistory("ORCL", "SCOTT.P", "FUNCTION").Count(), 0);
    EXPECT_EQ(LoadParamsHistory("ORCL2", "SCOTT.P", "PROCEDURE").Count(), 0) << "another database's runs";
    TDialogScript dialogs;
    dialogs.Expect<TfmOraInputParams>([](TDriver& ui) {
        auto& list = ui.Find<TTreeList>("tlParameters");
        EXPECT_EQ(list.Count(), 20);
        // The oldest run stands first. With 2 to 21 in the list, node 5 counted from zero is run
        // 7, in its old place. Activating it copies its values into the rows.
        emit list.NodeActivated(list.Node(5));
        ui.Click("buOK");
    });
    ASSERT_TRUE(AskVariablesWithHistory(variables, LoadParamsHistory("ORCL", "SCOTT.P", "PROCEDURE")));
    EXPECT_EQ(variables.Get("CODE"), TValue("007"));
    EXPECT_EQ(variables.Get("N"), TValue(7));
}

TEST_F(DataFrameRuns, AValueTakenFromTheHistoryKeepsItsDateOrText)
{
    TOracleVariables variables;
    variables.Declare("AT", OracleType::Date).Value = *TTimestamp::Parse(u"2024-01-05 10:30:00");
    variables.Declare("CODE", OracleType::String).Value = QString("KING");
    TParamsHistory history;
    history.Touch(ParamValuesOf(variables), QDateTime(QDate(2024, 1, 2), {}));
    // The variables now hold other values than the remembered run, so the old ones can come back
    // only from the list.
    variables.Declare("AT", OracleType::Date).Value = *TTimestamp::Parse(u"2020-02-02");
    // A text where the row now holds a number makes the row a text again.
    variables.Declare("CODE", OracleType::Integer).Value = 5;
    TDialogScript dialogs;
    dialogs.Expect<TfmOraInputParams>([](TDriver& ui) {
        auto& list = ui.Find<TTreeList>("tlParameters");
        emit list.NodeActivated(list.Node(0));
        ui.Click("buOK");
    });
    ASSERT_TRUE(AskVariablesWithHistory(variables, history));
    // The time of day has to survive as well, not just the date.
    EXPECT_EQ(variables.Get("AT"), TValue(*TTimestamp::Parse(u"2024-01-05 10:30:00")));
    EXPECT_EQ(variables.Get("CODE"), TValue("KING"));
}

TEST_F(DataFrameRuns, TheHistoryListsEachVariableUnderItsNameWithoutTheColon)
{
    TOracleVariables variables;
    variables.Declare(":CODE", OracleType::String).Value = QString("x");
    variables.Declare(":N", OracleType::Integer).Value = 3;
    // What a function returned is no argument of its run.
    variables.Declare(FunctionResultVariable, OracleType::Integer).Value = 9;
    TParamsHistory history;
    history.Touch(ParamValuesOf(variables), QDateTime(QDate(2024, 1, 2), {}));
    TDialogScript dialogs;
    dialogs.Expect<TfmOraInputParams>([](TDriver& ui) {
        EXPECT_TRUE(ui.Find<QWidget>("paHistory").isVisible());
        const auto& list = ui.Find<TTreeList>("tlParameters");
        QStringList captions;
        for (const TTreeColumn* column : list.Columns())
            captions += column->Caption();
        // The colon is dropped from the names, and the result of the function gets no column
        // although it was among the variables when the run was remembered.
        EXPECT_EQ(captions, (QStringList{"Date", "CODE", "N"}));
        EXPECT_EQ(list.Texts(1), QStringList{"x"});
        EXPECT_EQ(list.Texts(2), QStringList{"3"});
        ui.Click("buOK");
    });
    ASSERT_TRUE(AskVariablesWithHistory(variables, history));
}

TEST_F(DataFrameRuns, ANumberWithTheSeparatorIsBoundAsAFloatingOneAndAnEmptyValueAsNull)
{
    struct Case {
        const char* Typed;
        OracleType Type;
        TValue Value;
    };
    // The dialog reads the separator of the system's locale, so the dots in the cases are replaced
    // by it before typing.
    const QString point = QLocale().decimalPoint();
    // The separator decides the type and not the value: "12.0" is a whole number and still becomes
    // a floating one, while "12" stays an integer.
    for (const auto& [typed, type, value] :
         QList<Case>{{"12.0", OracleType::Float, TValue(12)},
                     {"12", OracleType::Integer, TValue(12)},
                     {"0.10", OracleType::Float, TValue(*TDecimal::Parse(u"0.1"))}}) {
        TOracleVariables variables;
        variables.Declare(":N", OracleType::Integer);
        TDialogScript dialogs;
        dialogs.Expect<TfmOraInputParams>([&](TDriver& ui) {
            ui.Type("InputParamsFrame0.edNumber", QString(typed).replace(".", point)).Click("buOK");
        });
        ASSERT_TRUE(AskVariablesWithHistory(variables, {}));
        EXPECT_EQ(variables.Find(":N")->Type, type) << typed;
        EXPECT_EQ(variables.Get(":N"), value) << typed;
    }

    // An empty text comes in as NULL, and stays NULL when nothing is typed.
    TOracleVariables variables;
    // Oracle makes no difference between an empty text and NULL, so the row starts with its box
    // checked, and confirming it as it stands binds NULL.
    variables.Declare(":S", OracleType::String).Value = QString("");
    TDialogScript dialogs;
    dialogs.Expect<TfmOraInputParams>([](TDriver& ui) {
        EXPECT_TRUE(ui.Find<QCheckBox>("InputParamsFrame0.chNull").isChecked());
        EXPECT_EQ(ui.Text("InputParamsFrame0.cbType"), "Ansi string");
        ui.Click("buOK");
    });
    ASSERT_TRUE(AskVariablesWithHistory(variables, {}));
    EXPECT_TRUE(variables.Get(":S").IsNull());
    // The NULL keeps the type that was declared, since a variable is bound with a type even when
    // it has no value.
    EXPECT_EQ(variables.Find(":S")->Type, OracleType::String);
}

TEST_F(DataFrameRuns, MoreThanTwelveParametersScrollAndTwelveStandInSight)
{
    // Twelve is the largest number of rows without a scroll area, thirteen the smallest with one.
    for (const auto& [count, scrolled] : {std::pair{12, false}, {13, true}}) {
        TOracleVariables variables;
        for (int index = 0; index < count; ++index)
            variables.Declare(Format(":V%d", index), OracleType::Integer);
        TDialogScript dialogs;
        dialogs.Expect<TfmOraInputParams>([&, scrolled](TDriver& ui) {
            EXPECT_EQ(ui.Find<QWidget>("paParameters").findChild<QScrollArea*>() != nullptr, scrolled) << count;
            ui.Click("buCancel");
        });
        // Cancel gives false, by which the caller knows that it must not run.
        EXPECT_FALSE(AskVariablesWithHistory(variables, {}));
    }
}

TEST_F(DataFrameRuns, EachParameterRowShowsItsVariablesTypeAndBindsWhatItsEditorHolds)
{
    // Declared and National describe the variable as it comes in, Shown and Editor its row in the
    // dialog, and Bound and Value what goes out after Typed has been entered.
    struct Case {
        OracleType Declared;
        bool National;
        const char* Shown;
        const char* Editor;
        const char* Typed;
        OracleType Bound;
        TValue Value;
    };
    const TTimestamp moment(QDate(2024, 2, 29), QTime(13, 5, 7));
    // The type can change on the way through the dialog: large texts are bound as strings and a
    // Date as a Timestamp. An NClob is shown as Unicode even though National is false for it.
    for (const auto& [declared, national, shown, editor, typed, bound, value] : QList<Case>{
             {OracleType::String, false, "Ansi string", "edString", "abc", OracleType::String, "abc"},
             {OracleType::String, true, "Unicode string", "edString", "Привет", OracleType::String, "Привет"},
             {OracleType::Clob, false, "Ansi string", "edString", "c", OracleType::String, "c"},
             {OracleType::NClob, false, "Unicode string", "edString", "n", OracleType::String, "n"},
             {OracleType::Timestamp, false, "Date/time", "edDateTime", "2024-02-29 13:05:07", OracleType::Timestamp,
              moment},
             {OracleType::Date, false, "Date/time", "edDateTime", "2024-02-29 13:05:07", OracleType::Timestamp, moment},
             {OracleType::Integer, false, "Number", "edNumber", "5", OracleType::Integer, 5}}) {
        SCOPED_TRACE(typed);
        // The variable comes in NULL; typing into the shown editor clears the "Null" box.
        TOracleVariables variables;
        TOracleVariable& variable = variables.Declare(":V", declared);
        variable.National = national;
        TDialogScript dialogs;
        dialogs.Expect<TfmOraInputParams>([&](TDriver& ui) {
            EXPECT_EQ(ui.Text("InputParamsFrame0.cbType"), shown);
            EXPECT_TRUE(ui.Find<QCheckBox>("InputParamsFrame0.chNull").isChecked());
            ui.Type(QString("InputParamsFrame0.") + editor, typed);
            EXPECT_FALSE(ui.Find<QCheckBox>("InputParamsFrame0.chNull").isChecked());
            ui.Click("buOK");
        });
        ASSERT_TRUE(AskVariablesWithHistory(variables, {}));
        EXPECT_EQ(variables.Find(":V")->Type, bound);
        // The flag follows the type shown in the row and not the one that came in: for the NClob
        // it goes from false to true.
        EXPECT_EQ(variables.Find(":V")->National, QString(shown) == "Unicode string");
        EXPECT_EQ(variables.Get(":V"), value);

        // Checked again, the box binds NULL whatever the editor holds, in the type of the row.
        dialogs.Expect<TfmOraInputParams>([&](TDriver& ui) {
            // The second dialog starts from what the first one bound, so the editor still shows
            // the typed text. Checking the box overrides that text without clearing it.
            EXPECT_EQ(ui.Text(QString("InputParamsFrame0.") + editor), typed);
            ui.Click("InputParamsFrame0.chNull").Click("buOK");
        });
        ASSERT_TRUE(AskVariablesWithHistory(variables, {}));
        EXPECT_EQ(variables.Find(":V")->Type, bound);
        EXPECT_TRUE(variables.Get(":V").IsNull());
    }
}

TEST_F(DataFrameRuns, TheResultOfAFunctionIsNoParameterToAskFor)
{
    TOracleVariables variables;
    variables.Declare(FunctionResultVariable, OracleType::Integer);
    // Nothing is left to ask when the function's result is the only variable: the call returns
    // true with no dialog queued.
    EXPECT_TRUE(AskVariablesWithHistory(variables, {}));
    variables.Declare(":A", OracleType::String).Value = QString("  two  ");
    TDialogScript dialogs;
    dialogs.Expect<TfmOraInputParams>([](TDriver& ui) {
        EXPECT_FALSE(ui.Find<QWidget>("paHistory").isVisible()) << "there is no history to show";
        // Rows are numbered by the place of the variable among all of them. The result holds
        // number 0 and gets no row, so A, the first one shown, is row 1.
        EXPECT_EQ(ui.Window().findChild<QWidget*>("InputParamsFrame0"), nullptr);
        EXPECT_EQ(ui.Text("InputParamsFrame1.laName"), "A");
        // A text comes in and goes out as it was, blanks and all.
        EXPECT_EQ(ui.Text("InputParamsFrame1.edString"), "  two  ");
        ui.Click("buOK");
    });
    ASSERT_TRUE(AskVariablesWithHistory(variables, {}));
    EXPECT_EQ(variables.Get(":A"), TValue("  two  "));
}

TEST_F(DataFrameRuns, ARunIsRememberedAgainOnlyWithTheSameNamesValuesAndNulls)
{
    // Declares the variables in the order given, since the order is part of what is compared
    // below.
    const auto values = [](const QList<std::pair<const char*, TValue>>& named) {
        TOracleVariables variables;
        for (const auto& [name, value] : named)
            variables.Declare(name, OracleType::String).Value = value;
        return ParamValuesOf(variables);
    };
    const TParamValues first = values({{":A", "1"}, {":B", TValue()}});
    // Only the first case matches the earlier run. An empty text is not the same as NULL here, and
    // another value, another name, another order or a missing variable each make a run of their
    // own, which raises the count to 2.
    for (const auto& [other, same] :
         QList<std::pair<TParamValues, bool>>{{values({{":A", "1"}, {":B", TValue()}}), true},
                                              {values({{":A", "1"}, {":B", ""}}), false},
                                              {values({{":A", "2"}, {":B", TValue()}}), false},
                                              {values({{":A", "1"}, {":C", TValue()}}), false},
                                              {values({{":B", TValue()}, {":A", "1"}}), false},
                                              {values({{":A", "1"}}), false}}) {
        TParamsHistory history;
        history.Touch(first, QDateTime(QDate(2024, 1, 1), {}));
        history.Touch(other, QDateTime(QDate(2024, 1, 2), {}));
        EXPECT_EQ(history.Count(), same ? 1 : 2) << other.Count();
    }
}

using DataFrameEditing = TDataFrameTest;

TEST_F(DataFrameEditing, AnInsertIsCountedAndClosingAsksAboutIt)
{
    // Enter alone would go on to the next cell; Ctrl+Enter only posts.
    Settings.GetGridOptions().GoToNextCellOnEnter = true;
    CreateRows(10);
    OpenTable("SCOTT.T");
    EXPECT_EQ(Status(), "Fetched: 10/10");
    FocusCell(0, "ID");
    Ui().Click("aNavigatorInsert");
    TypeIntoCell("11");
    Ui().Press("Ctrl+Return");
    EXPECT_EQ(Status(), "Fetched: 11/11");
    EXPECT_EQ(Root().FocusedColumn, Root().ColumnIndex("ID")) << "the post keeps the focused cell";
    // The insert has been posted in the frame's session but not committed, so the status shows 11
    // while the table read from outside still has 10.
    EXPECT_EQ(Sandbox.Value("SELECT COUNT(*) FROM T"), "10");

    TDialogScript dialogs;
    // This button commits, as the eleventh row found after closing shows; buCustom1 rolls back and
    // buCustom2 does neither.
    dialogs.ExpectMessage("There is uncommited transaction. Do you want to commit or rollback it?",
                          [](TDriver& ui) { ui.Click("buCustom0"); });
    CloseHost();
    EXPECT_EQ(Sandbox.Value("SELECT COUNT(*) FROM T"), "11");
}

TEST_F(DataFrameEditing, TheSummaryWarnsOfTheTimeWhereTheRowsAreManyOrNotCounted)
{
    struct Case {
        bool Counted;
        int SwitchAt;
        bool Warns;
    };
    Database.AutoCommit = true;
    CreateRows(1000);
    // The warning starts where the number of rows reaches the limit: 1000 rows warn at 1000 and at
    // 900 but not at 1001. A total that is not known warns at any limit, even at 5000.
    for (const auto& [counted, switchAt, warns] :
         {Case{true, 5000, false}, Case{true, 1001, false}, Case{true, 1000, true}, Case{true, 900, true},
          Case{false, 5000, true}}) {
        SCOPED_TRACE(Format("%d rows to switch, counted %d", switchAt, counted).toStdString());
        Database.SwitchToGridModeRecs = switchAt;
        // The last case, since the rule stays.
        if (!counted)
            Sandbox.Fail("SELECT COUNT(*)", 1013);
        OpenTable("SCOTT.T");
        ASSERT_EQ(Frame().Counts.TotalCount, counted ? 1000 : TRecordCounts::Unknown);
        if (!counted) {
            // A record added while the total is unknown leaves it unknown.
            FocusCell(0, "ID");
            Ui().Click("aNavigatorInsert");
            TypeIntoCell("1001");
            Ui().Press("Ctrl+Return");
            ASSERT_EQ(Sandbox.Value("SELECT COUNT(*) FROM T"), "1001");
        }
        TDialogScript dialogs;
        dialogs.ExpectMessage("Do you want to change grid mode?", [warns](TDriver& ui) {
            // The texts of all labels are joined, so the check does not depend on which of them
            // carries the note.
            QString text;
            for (const QLabel* label : ui.Window().findChildren<QLabel*>())
                text += label->text();
            EXPECT_EQ(text.contains("Note that it may take much time."), warns) << text;
            // Cancelling leaves the grid mode as it is, so the question does not carry over into
            // the next case.
            ui.Click("buCancel");
        });
        Ui().Click("aSummary");
    }
}

TEST_F(DataFrameEditing, ACommitThatFailsOnClosingIsRolledBack)
{
    CreateRows(3);
    OpenTable("SCOTT.T");
    FocusCell(0, "ID");
    Ui().Click("aNavigatorInsert");
    TypeIntoCell("4");
    Ui().Press("Ctrl+Return");
    // The failure is set up after the post and right before closing, so that it meets the commit
    // which the answer asks for.
    Sandbox.Fail("COMMIT", 2091);
    TDialogScript dialogs;
    dialogs.ExpectMessage("There is uncommited transaction.", [](TDriver& ui) { ui.Click("buCustom0"); })
        .ExpectMessage("Errors occured during transaction commit. Transaction will be rolled back");
    CloseHost();
    EXPECT_EQ(Sandbox.Count("ROLLBACK"), 1);
    // The posted row went with the rollback: a failed commit must not leave the transaction open
    // in a session whose window has gone.
    EXPECT_EQ(Sandbox.Value("SELECT COUNT(*) FROM T"), "3");
}

TEST_F(DataFrameEditing, DelAndCtrlDelDeleteAndShiftDelDoesNot)
{
    Database.AutoCommit = true;
    Settings.GetConfirmations().DeletingRecords = false;
    CreateRows(5);
    OpenTable("SCOTT.T");
    // The number is what is left after each key. The rows go down from one step to the next, so
    // the order of the keys counts, and Shift+Del has to come first to show all five.
    for (const auto& [key, left] : {std::pair{"Shift+Del", "5"}, {"Del", "4"}, {"Ctrl+Del", "3"}}) {
        FocusCell(0, "ID");
        Ui().Press(key);
        EXPECT_EQ(Sandbox.Value("SELECT COUNT(*) FROM T"), left) << key;
    }
}

TEST_F(DataFrameEditing, DeletingARecordBeingInsertedGivesItUp)
{
    CreateRows(3);
    OpenTable("SCOTT.T");
    FocusCell(1, "ID");
    Ui().Click("aNavigatorInsert");
    TypeIntoCell("9");
    TDialogScript dialogs;
    dialogs.ExpectMessage("Delete record?", ModalResult::Yes);
    // The question is the usual one, but the record is not on the server yet, so Yes only gives up
    // the insert on the client.
    Ui().Click("aNavigatorDelete");
    EXPECT_FALSE(Data().IsEditing());
    EXPECT_EQ(Data().RecordCount(), 3);
    EXPECT_EQ(Sandbox.Count("INSERT"), 0);
}

TEST_F(DataFrameEditing, TheNavigatorsRefreshReadsTheRowsAndTheirCountAgain)
{
    CreateRows(3);
    OpenTable("SCOTT.T");
    ASSERT_EQ(Status(), "Fetched: 3/3");
    // The row is added outside the frame, so the frame can learn of it only by reading the table
    // again.
    Sandbox.Execute("INSERT INTO T VALUES (4, 'row 4')");
    FocusCell(0, "ID");
    Ui().Click("aNavigatorRefresh");
    WaitIdle();
    EXPECT_EQ(Data().RecordCount(), 4);
    // Both numbers have to rise: rows read again beside the old total would give 4/3.
    EXPECT_EQ(Status(), "Fetched: 4/4");
}

TEST_F(DataFrameEditing, AWindowThatRunsCodeAsksAboutAnOpenTransactionThoughNothingWasPosted)
{
    CreateRows(3);
    struct Case {
        CollectionKind Host;
        bool Asks;
    };
    for (const auto& [host, asks] : {Case{CollectionKind::Functions, true}, Case{CollectionKind::Procedures, true},
                                     Case{CollectionKind::SqlEditor, true}, Case{CollectionKind::Tables, false}}) {
        SCOPED_TRACE(int(host));
        OpenHost(host);
        SetDataFrameQuery(Frame(), "SELECT * FROM T");
        Frame().RefreshData();
        WaitIdle();
        // The update runs on the frame's session but goes round its editing, so a transaction is
        // open while ChangesPosted stays false. Windows that run code have to ask the session
        // itself; the table window goes by the flag and does not ask.
        TOracleQuery update(Frame().GetSession());
        update.SetSQL("UPDATE T SET NOTE = 'open' WHERE ID = 1");
        update.Execute();
        ASSERT_TRUE(Frame().IsInTransaction());
        ASSERT_FALSE(Frame().ChangesPosted);
        TDialogScript dialogs;
        // For the table window the script stays empty, since no question may come up there.
        if (asks)
            dialogs.ExpectMessage("There is uncommited transaction.", [](TDriver& ui) { ui.Click("buCustom1"); });
        CloseHost();
        // The change is gone in all four cases: by the button that rolls back, or without a
        // question in the table window.
        EXPECT_EQ(Sandbox.Value("SELECT NOTE FROM T WHERE ID = 1"), "row 1");
    }
}

TEST_F(DataFrameEditing, TheEndOfATransactionIsConfirmedAsTheOptionsSay)
{
    TOraToolOptions& tools = Settings.GetToolOptions();
    // A closing window takes the default action without asking, or asks.
    for (const auto& [action, commit] :
         {std::pair{TEncTransactConfirm::tcCommit, true}, {TEncTransactConfirm::tcRollback, false}}) {
        tools.DisableTransactConfirm = true;
        tools.TransactDefaultAction = action;
        EXPECT_EQ(AskTransactionEnd("Editor"), std::optional(commit));
    }
    tools.DisableTransactConfirm = false;
    // The third button returns an empty optional, which means neither commit nor rollback. The
    // caller must tell it apart from false, which does roll back.
    for (const auto& [button, answer] : {std::pair{"buCustom0", std::optional(true)},
                                         {"buCustom1", std::optional(false)},
                                         {"buCustom2", std::optional<bool>()}}) {
        TDialogScript dialogs;
        dialogs.ExpectMessage("Editor: Commit transaction?", [button](TDriver& ui) { ui.Click(button); });
        EXPECT_EQ(AskTransactionEnd("Editor"), answer) << button;
    }

    // The Commit and Rollback commands ask until the box says otherwise, each for itself.
    const auto& confirmations = Settings.GetConfirmations().TranConfirmations;
    struct Case {
        bool Commit;
        const char* Question;
        bool NeverAgain;
        ModalResult Answer;
    };
    // The order counts. Commit is cancelled first with the box left alone, so it is asked again;
    // then it is confirmed with the box ticked. Rollback comes last to show that it still asks
    // after that.
    for (const auto& [commit, question, neverAgain, answer] :
         {Case{true, "Commit transaction?", false, ModalResult::Cancel},
          Case{true, "Commit transaction?", true, ModalResult::Ok},
          Case{false, "Rollback transaction?", false, ModalResult::Ok}}) {
        TDialogScript dialogs;
        dialogs.ExpectMessage(question, [neverAgain, answer](TDriver& ui) {
            if (neverAgain)
                ui.Click("chBox");
            ui.Click(answer == ModalResult::Ok ? "buOK" : "buCancel");
        });
        EXPECT_EQ(ConfirmTransactionEnd(commit), answer == ModalResult::Ok) << question;
    }
    EXPECT_FALSE(confirmations->Contains(TEnvTranConfirm::etcTranCommit));
    EXPECT_TRUE(confirmations->Contains(TEnvTranConfirm::etcTranRollback));
    // With the question switched off the answer is yes straight away, and no script stands ready
    // for a dialog.
    EXPECT_TRUE(ConfirmTransactionEnd(true)) << "asks no more";
}

TEST_F(DataFrameEditing, AChangedRecordIsKeptGivenUpOrPostedAsTheAnswerSays)
{
    CreateRows(1);
    OpenTable("SCOTT.T");
    struct Case {
        ModalResult Answer;
        bool Goes, Editing;
        QString Note;
    };
    // The cases follow one another on the same record. Cancel leaves "typed" in a record still
    // being edited, No brings "row 1" back, and Yes posts "typed".
    for (const auto& [answer, goes, editing, note] :
         {Case{ModalResult::Cancel, false, true, "typed"}, Case{ModalResult::No, true, false, "row 1"},
          Case{ModalResult::Yes, true, false, "typed"}}) {
        SCOPED_TRACE(int(answer));
        FocusCell(0, "NOTE");
        TypeIntoCell("typed");
        // Hands the text from the cell's editor to the record, as the question is about a changed
        // record and not about an open editor.
        Frame().dgData->PostEditor();
        TDialogScript dialogs;
        dialogs.ExpectMessage("The current record is changed.", answer);
        EXPECT_EQ(Frame().ConfirmPostChanges(true), goes);
        EXPECT_EQ(Data().IsEditing(), editing);
        EXPECT_EQ(Data().FieldByName("NOTE").AsString(), note);
    }
    EXPECT_EQ(Frame().ChangesPosted, true);
}

/// Counts the presses of Return that come to a widget from its children.
class TReturnsPassedOn : public QObject {
public:
    int Count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // The modifiers are not looked at, so Ctrl+Return counts too. The comparison adds 0 or 1.
        Count += event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return;
        return false;
    }
};

TEST_F(DataFrameEditing, CtrlEnterPostsAnEditAndOtherwiseGoesOnToTheWindow)
{
    CreateRows(2);
    OpenTable("SCOTT.T");
    TReturnsPassedOn passed;
    // Qt passes a key press that a widget ignores on to its parent, so the frame sees a Return
    // only if the grid has made no use of it.
    Frame().installEventFilter(&passed);
    FocusCell(0, "NOTE");
    Ui().Press("Ctrl+Return");
    EXPECT_EQ(passed.Count, 1);
    TypeIntoCell("typed");
    Ui().Press("Ctrl+Return");
    // Still 1 from the press without an edit: the second press was used up by the post.
    EXPECT_EQ(passed.Count, 1);
    EXPECT_FALSE(Data().IsEditing());
    EXPECT_EQ(Data().FieldByName("NOTE").AsString(), "typed");
}

TEST_F(DataFrameEditing, TheStatusFollowsEachPostAndCancel)
{
    struct Case {
        bool NewRecord;
        QString Field, Typed;
        bool Posts;
        QString Records, Rows;
    };
    CreateRows(0);
    for (const auto& [newRecord, field, typed, posts, records, rows] :
         {Case{false, "NOTE", "Mixed Case", true, "Fetched: 3/3", "1 Mixed Case,2 row 2,3 row 3"},
          Case{false, "ID", "7", false, "Fetched: 3/3", "1 row 1,2 row 2,3 row 3"},
          Case{true, "ID", "9", true, "Fetched: 4/4", "1 row 1,2 row 2,3 row 3,9 "},
          Case{true, "ID", "9", false, "Fetched: 3/3", "1 row 1,2 row 2,3 row 3"}}) {
        SCOPED_TRACE(typed);
        // Each case commits at its end, so the table is set back to the same three rows before the
        // next one opens it.
        Sandbox.Execute("DELETE FROM T; INSERT INTO T SELECT LEVEL, 'row ' || LEVEL FROM DUAL CONNECT BY LEVEL <= 3;");
        OpenTable("SCOTT.T");
        FocusCell(0, field);
        if (newRecord)
            Ui().Click("aNavigatorInsert");
        TypeIntoCell(typed);
        // Return takes the text into the record without posting it, so the panel still shows
        // "Modified" and either button has something to act on.
        Ui().Press("Return");
        EXPECT_EQ(Status(TOraDataFrame::ModifiedPanel), "Modified");
        Ui().Click(posts ? "aNavigatorPost" : "aNavigatorCancel");
        // A new record counts as a change even when it is cancelled.
        EXPECT_EQ(Frame().ChangesPosted, newRecord || posts);
        EXPECT_EQ(Status(), records);
        EXPECT_EQ(Status(TOraDataFrame::ModifiedPanel), "");
        // The last character of the expected status is the total, 4 for "Fetched: 4/4". This works
        // only while the totals have one digit.
        EXPECT_EQ(Data().RecordCount(), records.back().digitValue());
        // The sandbox reads from outside the session, so a posted change has to be committed
        // before it can be compared.
        Frame().Commit();
        // The inserted record has an ID and no NOTE, so it reads "9 " with a blank at its end.
        EXPECT_EQ(Sandbox.Column("SELECT ID || ' ' || COALESCE(NOTE, '') FROM T ORDER BY ID").join(u','), rows);
    }
}

TEST_F(DataFrameEditing, TheFirstRowInsertedIntoAnEmptyTableIsCounted)
{
    CreateRows(0);
    OpenTable("SCOTT.T");
    EXPECT_EQ(Status(), "Fetched: 0/0");
    // An empty table has no cell to move to, so the view itself is given the focus before the
    // command.
    Frame().dgData->FocusedView()->setFocus();
    Ui().Click("aNavigatorInsert");
    TypeIntoCell("1");
    Ui().Press("Ctrl+Return");
    EXPECT_EQ(Status(), "Fetched: 1/1");
}

TEST_F(DataFrameEditing, ANumberWithGroupSeparatorsFitsItsColumn)
{
    // The column is measured before the rows come, which may be longer than the first ones.
    Sandbox.Execute("CREATE TABLE M (ID NUMBER(12,2), N NUMBER(5));");
    OpenTable("SCOTT.M");
    auto& view = static_cast<TGridTableView&>(*Frame().dgData->ViewOf(Root()));
    const TGridColumn& column = Root().Columns()[0];
    const QString widest = column.DisplayText(*TDecimal::Parse(u"-9999999999.99"));
    EXPECT_EQ(widest, "-9,999,999,999.99");
    // NUMBER(12,2) leaves 10 digits before the point. The widest value has a sign, 10 digits, 3
    // separators, the point and 2 decimals, which makes 17 characters.
    EXPECT_EQ(Data().Field(0).DisplayWidth, widest.size());
    // DisplayWidth counts characters and the column's width pixels. The column has to be wider
    // than the text alone, to leave room around it.
    EXPECT_GT(column.Width, view.fontMetrics().horizontalAdvance(widest));

    // A format without separators leaves no room for them.
    Settings.GetGridOptions().SetFloatFormat("0.00");
    OpenTable("SCOTT.M");
    EXPECT_EQ(Root().Columns()[0].DisplayText(*TDecimal::Parse(u"-9999999999.99")), "-9999999999.99");
    // Without the three separators the same number takes 14 characters.
    EXPECT_EQ(Data().Field(0).DisplayWidth, QString("-9999999999.99").size());
}

TEST_F(DataFrameEditing, NumbersShowTheirScaleAndLargeObjectsTheirKind)
{
    Sandbox.Execute("CREATE TABLE M (A NUMBER(8,2), B NUMBER(8), C NUMBER, D NUMBER(6,3), L CLOB, P BLOB);"
                    "INSERT INTO M VALUES (1234.5, 12345, 1.25, -2.5, 'memo text', HEXTORAW('0102'));"
                    "INSERT INTO M VALUES (NULL, NULL, NULL, NULL, NULL, NULL)");
    const auto shown = [this](int row, const char* field) {
        const int column = Root().ColumnIndex(field);
        return Root().CellText(Data().ValueAt(row, column), column);
    };
    for (const bool memoText : {true, false}) {
        Settings.GetGridOptions().ShowTextFields = memoText;
        OpenTable("SCOTT.M");
        // The first request for the large text sets off its reading, and its result is not used.
        // Settle then gives the text time to arrive before the comparisons.
        shown(0, "L");
        Settle();
        struct Case {
            const char* Field;
            QString Text;
        };
        // A declared scale is filled up with zeros, so 1234.5 shows as 1,234.50 in NUMBER(8,2),
        // while a NUMBER without one shows the decimals it has. NULL is shown as such even in the
        // memo and blob columns.
        for (const auto& [field, text] :
             {Case{"A", "1,234.50"}, Case{"B", "12,345"}, Case{"C", "1.25"}, Case{"D", "-2.500"},
              Case{"L", memoText ? "memo text" : "(Memo)"}, Case{"P", "(Blob)"}}) {
            EXPECT_EQ(shown(0, field), text) << field << ' ' << memoText;
            EXPECT_EQ(shown(1, field), "Null") << field << ' ' << memoText;
        }
    }
}

TEST_F(DataFrameEditing, TheOptionOfShowingMemoTextsTakesEffectOnAnOpenGrid)
{
    Sandbox.Execute("CREATE TABLE M (L CLOB); INSERT INTO M VALUES ('memo text')");
    Settings.GetGridOptions().ShowTextFields = true;
    OpenTable("SCOTT.M");
    for (const bool memoText : {false, true}) {
        Settings.GetGridOptions().ShowTextFields = memoText;
        // The option has been changed while the grid was open, and this call has to carry it over
        // without opening the table again.
        Frame().ApplyOptions();
        Root().CellText(Data().ValueAt(0, 0), 0);
        Settle();
        EXPECT_EQ(Root().CellText(Data().ValueAt(0, 0), 0), memoText ? "memo text" : "(Memo)") << memoText;
    }
}

TEST_F(DataFrameEditing, ATextColumnIsAsWideAsItsSizeWithinTheLimitAndAtLeastFive)
{
    Sandbox.Execute("CREATE TABLE S (A VARCHAR2(2), B VARCHAR2(300), C VARCHAR2(50), D CLOB)");
    // Without a limit the size of the column counts, but at least 5 and at most 100: 2 becomes 5
    // and 300 becomes 100. A limit of 30 cuts the wider ones to 30, the large text included, and
    // leaves the 5.
    for (const auto& [limit, widths] : {std::pair{0, "5,100,50,50"}, {30, "5,30,30,30"}}) {
        Database.StrFldsWidth = limit;
        OpenTable("SCOTT.S");
        QStringList shown;
        for (const char* field : {"A", "B", "C", "D"})
            shown += QString::number(Data().FieldByName(field).DisplayWidth);
        EXPECT_EQ(shown.join(','), widths) << limit;
    }
}

TEST_F(DataFrameEditing, NumbersAndDatesAreAsWideAsTheirKindWantsOrTheirFormat)
{
    Sandbox.Execute("CREATE TABLE W (N NUMBER(3), D DATE, S TIMESTAMP)");
    TBaseGridOptions& options = Settings.GetGridOptions();
    // Without a format, dates and times get a fixed width of 25. The long format has 27 characters
    // itself, and both date columns take that width; the number keeps its 10.
    for (const auto& [format, widths] : {std::pair{"", "10,25,25"}, {"dddd, dd mmmm yyyy hh:nn:ss", "10,27,27"}}) {
        options.SetDateTimeFormat(format);
        OpenTable("SCOTT.W");
        QStringList shown;
        for (const char* field : {"N", "D", "S"})
            shown += QString::number(Data().FieldByName(field).DisplayWidth);
        EXPECT_EQ(shown.join(','), widths) << format;
    }
}

TEST_F(DataFrameEditing, AnEmptyResultCountsNoneOfNoneAndAnUnknownTotalIsLeftOut)
{
    CreateRows(0);
    OpenTable("SCOTT.T");
    EXPECT_EQ(Status(), "Fetched: 0/0");
    struct Case {
        int Fetched, Total;
        QString Text;
    };
    // A total of 0 beside 4 fetched rows cannot be right and is left out like an unknown one,
    // whereas 0 of 0 is a real count and is shown.
    for (const auto& [fetched, total, text] :
         {Case{0, 0, "Fetched: 0/0"}, Case{3, 10, "Fetched: 3/10"}, Case{5, TRecordCounts::Unknown, "Fetched: 5"},
          Case{0, TRecordCounts::Unknown, "Fetched: 0"}, Case{4, 0, "Fetched: 4"}}) {
        TRecordCounts counts;
        counts.FetchedCount = fetched;
        counts.TotalCount = total;
        EXPECT_EQ(counts.Text(), text);
    }
}

TEST_F(DataFrameEditing, RefreshingKeepsTheFocusedRecordAndShowsWhatChanged)
{
    CreateRows(5);
    for (const bool table : {true, false}) {
        // Takes away the "changed" that the first round left behind, so that the second cannot
        // pass on old text.
        Sandbox.Execute("UPDATE T SET NOTE = 'row 4'");
        table ? OpenTable("SCOTT.T") : OpenQuery("SELECT * FROM T ORDER BY ID");
        FocusCell(3, "NOTE");
        Sandbox.Execute("UPDATE T SET NOTE = 'changed' WHERE ID = 4");
        Ui().Click("aNavigatorRefresh");
        WaitIdle();
        EXPECT_EQ(Data().Row(), 3) << table;
        EXPECT_EQ(Data().FieldByName("NOTE").AsString(), "changed") << table;
    }
}

TEST_F(DataFrameEditing, TheDeleteQuestionTellsHowManyRecordsGo)
{
    CreateRows(3);
    OpenTable("SCOTT.T");
    // The number is the last row of a selection that starts at row 0, so 2 stands for three
    // records. All answers are No, which keeps the three rows for the next question.
    for (const auto& [last, question] : {std::pair{0, "Delete record?"},
                                         {1, "Do you really want to delete all selected records (2)?"},
                                         {2, "Do you really want to delete all selected records (3)?"}}) {
        FocusCell(0, "ID");
        FocusCell(last, "ID", true);
        TDialogScript dialogs;
        dialogs.ExpectMessage(question, ModalResult::No);
        Ui().Press("Del");
    }
    // Delete with Ctrl and a further shift key is no command of the grid: nothing is asked or deleted.
    {
        const TDialogScript nothingAsked;
        Ui().Press("Ctrl+Shift+Del");
    }
    EXPECT_EQ(Data().RecordCount(), 3);
}

TEST_F(DataFrameEditing, ARefusedPostOrCommitIsNoSuccess)
{
    CreateRows(3);
    OpenTable("SCOTT.T");
    FocusCell(0, "ID");
    // Another record already has the ID 2, so the server refuses the post with its error for a
    // duplicate key.
    TypeIntoCell("2");
    TDialogScript dialogs;
    dialogs.ExpectMessage("The current record is changed.", ModalResult::Yes).ExpectMessage("ORA-00001");
    EXPECT_FALSE(Frame().ConfirmPostChanges(true));
    // The refused record keeps the typed value and stays modified, so that it can be corrected
    // instead of typed again.
    EXPECT_EQ(Data().Field(0).AsInteger(), 2);
    EXPECT_EQ(Status(TOraDataFrame::ModifiedPanel), "Modified");

    TypeIntoCell("9");
    // With false the change is posted without a question; 9 is a free ID, so this post goes
    // through.
    EXPECT_TRUE(Frame().ConfirmPostChanges(false));
    Sandbox.LoseConnections();
    EXPECT_THROW(Frame().Commit(), EError);
    // The second attempt has to fail as well: a commit that did not reach the server must not
    // count as the end of the transaction.
    EXPECT_THROW(Frame().Commit(), EError);
}

TEST_F(DataFrameEditing, DeletesTheSelectionAfterAsking)
{
    CreateRows(5);
    Database.AutoCommit = true;
    OpenTable("SCOTT.T");
    FocusCell(1, "ID");
    FocusCell(3, "ID", true);
    TDialogScript dialogs;
    // Two presses, two answers. No must leave the selection as it is, since the press of Ctrl+Del
    // that follows asks about the same three records.
    dialogs.ExpectMessage("delete all selected records (3)?", ModalResult::No);
    dialogs.ExpectMessage("(3)?", [](TDriver& ui) { ui.Click("chBox").Click("buYes"); });
    Ui().Press("Del");
    Ui().Press("Ctrl+Del");
    // Rows 1 to 3 counted from zero hold the IDs 2, 3 and 4, so 1 and 5 remain.
    EXPECT_EQ(Sandbox.Column("SELECT ID FROM T ORDER BY 1"), (QStringList{"1", "5"}));
    EXPECT_EQ(Status(), "Fetched: 2/2");
    EXPECT_FALSE(Settings.GetConfirmations().DeletingRecords);

    // A row of a DISTINCT result can stand for several records of the table, so there is none to
    // delete: the grid is read-only and Del has no effect.
    OpenQuery("SELECT DISTINCT NOTE FROM T");
    EXPECT_EQ(Status(TOraDataFrame::ReadOnlyPanel), "Read Only");
    FocusCell(0, "NOTE");
    Ui().Press("Del");
    EXPECT_EQ(Data().RecordCount(), 2);
}

TEST_F(DataFrameEditing, WithoutTheQuestionDelDeletesAtOnceAndThePageCountsFollow)
{
    CreateRows(95);
    Database.LimitRecords = 20;
    Database.AutoCommit = true;
    Settings.GetConfirmations().DeletingRecords = false;
    OpenTable("SCOTT.T");
    ASSERT_EQ(Status(), "Fetched: 20/95");
    FocusCell(0, "ID");
    FocusCell(1, "ID", true);
    {
        const TDialogScript noQuestion;
        Ui().Press("Del");
    }
    EXPECT_EQ(Sandbox.Column("SELECT COUNT(*) FROM T"), QStringList{"93"});
    // Both numbers fall by the two deleted rows, 20 to 18 and 95 to 93. The page is not filled up
    // again from the next one.
    EXPECT_EQ(Status(), "Fetched: 18/93");
}

TEST_F(DataFrameRuns, TheLastPageOfATableNotCountedLoadsAllItsRows)
{
    CreateRows(95);
    Database.LimitRecords = 20;
    // With counting switched off the status names no total, and the start of the last page cannot
    // be worked out. The command therefore loads all rows, past the limit of 20.
    Settings.GetToolOptions().TableEditor.DoNotRecCount = true;
    OpenTable("SCOTT.T");
    ASSERT_EQ(Status(), "Fetched: 20");
    Ui().Click("aLimitLast");
    WaitIdle();
    EXPECT_EQ(Data().RecordCount(), 95);
    EXPECT_EQ(Data().ValueAt(94, 0).ToString(), "95");
}

TEST_F(DataFrameRuns, APageNotCountedThatComesBackEmptyOffersNoNextPage)
{
    CreateRows(40);
    Database.LimitRecords = 20;
    Settings.GetToolOptions().TableEditor.DoNotRecCount = true;
    OpenTable("SCOTT.T");
    // The second page is full, so a third may follow; it has no rows.
    for (int page = 1; page <= 2; ++page) {
        ASSERT_TRUE(Ui().IsEnabled("aLimitNext")) << page;
        Ui().Click("aLimitNext");
        WaitIdle();
    }
    // The third page would begin at row 41 of 40. Being empty, it shows that the table has ended,
    // which is why the commands that go forward are disabled now.
    ASSERT_EQ(Data().RecordCount(), 0);
    EXPECT_FALSE(Ui().IsEnabled("aLimitNext") || Ui().IsEnabled("aLimitLast"));
    EXPECT_TRUE(Ui().IsEnabled("aLimitPrev"));
}

TEST_F(DataFrameRuns, TheLastPageOfRowsThatFillWholePagesIsFull)
{
    // 100 rows in pages of 20: the last page starts at the 81st row, not past the end.
    CreateRows(100);
    Database.LimitRecords = 20;
    OpenTable("SCOTT.T");
    Ui().Click("aLimitLast");
    WaitIdle();
    // Dividing the total itself, 100 / 20 * 20, would give offset 100 and an empty page. The start
    // has to come from the last row: 99 / 20 * 20 in whole numbers is 80.
    EXPECT_EQ(Sandbox.Count("OFFSET 80 ROWS"), 1);
    EXPECT_EQ(Status(), "Fetched: 20/100");
    EXPECT_TRUE(Ui().IsEnabled("aLimitPrev"));
    EXPECT_FALSE(Ui().IsEnabled("aLimitNext"));
}

TEST_F(DataFrameEditing, AYesWithoutTheBoxTickedAsksAgainAtTheNextDelete)
{
    CreateRows(3);
    Database.AutoCommit = true;
    OpenTable("SCOTT.T");
    FocusCell(0, "ID");
    {
        TDialogScript dialogs;
        dialogs.ExpectMessage("Delete record?", ModalResult::Yes);
        Ui().Press("Del");
    }
    // The tick in the box is what switches the question off; a plain Yes answers it for this one
    // delete.
    EXPECT_TRUE(Settings.GetConfirmations().DeletingRecords);
    FocusCell(0, "ID");
    {
        TDialogScript dialogs;
        dialogs.ExpectMessage("Delete record?", ModalResult::No);
        Ui().Press("Del");
    }
    EXPECT_EQ(Sandbox.Column("SELECT ID FROM T ORDER BY 1"), (QStringList{"2", "3"}));
}

TEST_F(DataFrameRuns, StoppingARunAsksAndNoLetsItGoOn)
{
    OpenHost(CollectionKind::SqlEditor);
    Sandbox.Hold("'slow'");
    Start("SELECT 'slow' FROM EMP");
    ASSERT_TRUE(Sandbox.WaitUntilHeld());
    {
        TDialogScript dialogs;
        dialogs.ExpectMessage("Cancel execution?", ModalResult::No);
        // The argument makes the frame ask first. False tells the caller that the run goes on, so
        // a window that wants to close has to stay.
        EXPECT_FALSE(Frame().CancelRun(true));
    }
    EXPECT_TRUE(Frame().IsRunning());
    EXPECT_TRUE(ends.isEmpty());
    {
        TDialogScript dialogs;
        dialogs.ExpectMessage("Cancel execution?", ModalResult::Yes);
        EXPECT_TRUE(Frame().CancelRun(true));
    }
    // True means that the stop has been asked for; the end itself is reported once the run is
    // over, hence the wait before the list is read.
    WaitIdle();
    EXPECT_EQ(ends, QStringList{"cancelled"});
}

TEST_F(DataFrameRuns, ACountThatRanOutOfTimeAnsweredNoFetchesNothing)
{
    OpenWithAHeldCount();
    {
        TDialogScript dialogs;
        dialogs.ExpectMessage("The query may take a long time to execute. Proceed anyway?", ModalResult::No);
        // No ends the run before the rows are asked for, and it reaches the caller as an exception
        // instead of an empty result.
        EXPECT_THROW(Frame().RefreshData(), EError);
    }
    // A query sent in spite of the refusal could now run through, and the wait gives it time to
    // show up in the journal.
    Sandbox.Release();
    WaitIdle();
    const QStringList sent = Sandbox.Journal();
    // The match has to be at the start of the statement, because the count carries the same query
    // text between its brackets and is allowed to be there.
    EXPECT_TRUE(std::ranges::none_of(sent, [](const QString& sql) { return sql.startsWith("SELECT * FROM DEPT"); }))
        << sent.join(" | ").toStdString();
}

} // namespace
} // namespace quillon::test
