/*
 * Exercises the database statistics window together with the free functions behind its ratios,
 * filters and SQL texts. The plain tests call those functions or the chart kit directly. The
 * fixture tests open the window on a sandbox server, act through actions, editors and timers, and
 * then compare grids, trees and charts with the server's journal and tables. Details and segments
 * load behind a timer, so a test usually moves the focus, fires that timer and only then looks at
 * the result. Where statements are counted, the journal is cleared right before the step under
 * test.
 */
#include "controls/editors/spin_edit.h"
#include "datagrid/grid/view.h"
#include "metadata/support/metadata_test.h"
#include "services/statistics/statistics_sql.h"
#include "services/statistics/statistics_window.h"
#include "shell/support/shell_test.h"

#include <QChartView>
#include <QContextMenuEvent>
#include <QGraphicsTextItem>
#include <QLegend>
#include <QLineSeries>
#include <QPieSeries>
#include <QScrollBar>
#include <QValueAxis>

#include <functional>

namespace quillon {
namespace {

using namespace test;
using namespace statistics;

/// The Qt chart behind one of the window's charts, which the charts module makes.
template <class Chart>
QChart& ChartOf(Chart& chart)
{
    // The cast gives null for a widget of another class, and the throw then ends the test with a
    // clear message. The result refers to the chart held by the view, so it must not be used after
    // the view is gone.
    auto* view = qobject_cast<QChartView*>(chart.Widget());
    if (!view)
        throw std::logic_error("The chart is no chart view");
    return *view->chart();
}

/// Moves the mouse over a chart's view with the left button held, or with none.
void MoveOver(QWidget& view, int x, bool pressed)
{
    // The events go to the viewport and not to the view itself, because a Qt scroll area receives
    // its mouse input there. The cast is unchecked: the widget passed in has to be a chart view.
    QWidget& viewport = *qobject_cast<QChartView*>(&view)->viewport();
    // The height stays at the middle of the view, so two calls with different x describe a purely
    // horizontal move.
    const QPointF point(x, viewport.height() / 2);
    // A move event names no button of its own; the button being held belongs in the set of buttons
    // that follows it.
    QMouseEvent move(QEvent::MouseMove, point, viewport.mapToGlobal(point), Qt::NoButton,
                     pressed ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    // The event is delivered before the call returns, so it may live on the stack and the caller
    // can check the chart at once.
    QApplication::sendEvent(&viewport, &move);
}

// The helpers find rows by the text they show, not by fixed positions, so a test does not depend
// on the order in which the server returns sessions or tablespaces.
class DatabaseStatistics : public TShellTest {
protected:
    // The window is looked up by its class after the call that shows it. A test that opens a
    // second window therefore closes the first one and lets it settle before it calls this again.
    TfmDatabaseStatistic& Open(TOraDatabase& database)
    {
        ShowDatabaseStatistics(database);
        auto* window = FindFormOfClass<TfmDatabaseStatistic>();
        EXPECT_NE(window, nullptr);
        return *window;
    }

    // The text has to match the whole cell. The result is null when no node matches, which some
    // tests use to show that a row is absent.
    static TTreeNode* Row(TTreeList& grid, int column, const QString& text)
    {
        return grid.FindNode([&](const TTreeNode& node) { return node.Text(column) == text; });
    }
    /// The row of the process grid that shows a session, or -1.
    static int SessionRow(TfmDatabaseStatistic& window, const QString& sid)
    {
        // The rows are read by their number, so the search leaves the focused row where it was.
        // The SID is compared as text, as the callers write it.
        const TOracleDataSet& data = window.dgdProcess->Data();
        for (int row = 0; row < data.RecordCount(); ++row) {
            if (data.ValueAt(row, data.FieldByName("SID").Index()).ToString() == sid)
                return row;
        }
        return -1;
    }
    // Moves only the current row of the data set. The details of the session follow when
    // tiSwitcher ticks, so a test that needs them fires that timer next. A failed assertion leaves
    // this helper but not the test that called it, which is also why the helper returns nothing.
    static void FocusSession(TfmDatabaseStatistic& window, const QString& sid)
    {
        const int row = SessionRow(window, sid);
        ASSERT_GE(row, 0) << sid.toStdString();
        window.dgdProcess->Data().SetRow(row);
    }
    /// The value of a field in the first row whose key field holds the key; empty when there is none.
    static QString Value(TQueryDataGrid& grid, const QString& keyField, const QString& key, const QString& field)
    {
        // Both columns are resolved by name once, before the loop. An empty result can mean a
        // missing row as well as an empty field, so a test that compares two readings should first
        // make sure that one of them holds something.
        TOracleDataSet& data = grid.Data();
        const int key_ = data.FieldByName(keyField).Index();
        const int value = data.FieldByName(field).Index();
        for (int row = 0; row < data.RecordCount(); ++row) {
            if (data.ValueAt(row, key_).ToString() == key)
                return data.ValueAt(row, value).ToString();
        }
        return {};
    }
};

using GalleryDatabaseStatistics = DatabaseStatistics;

/// Lets a timer of the window tick once, now.
void Fire(QTimer& timer)
{
    // Both settings are overwritten below, as start(0) also replaces the interval, so they are
    // kept to be put back.
    const bool single = timer.isSingleShot();
    const int interval = timer.interval();
    int ticks = 0;
    // Slots run in the order in which they were connected. This one comes after those the window
    // connected earlier, so once it has counted, their direct work for the tick is done.
    const QMetaObject::Connection counting = QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    // Without this a timer with an interval of 0 would go on ticking for as long as events are
    // processed.
    timer.setSingleShot(true);
    timer.start(0);
    EXPECT_TRUE(WaitFor([&] { return ticks > 0; }));
    // The lambda holds a reference to the local counter and has no receiver whose end would
    // disconnect it, so it must be gone before this function returns.
    QObject::disconnect(counting);
    // Putting the settings back does not start the timer. After its tick it stays stopped unless a
    // handler started it again, so a timer that was running before the call does not resume by
    // itself.
    timer.setSingleShot(single);
    timer.setInterval(interval);
}

// Covers the two limits of a line chart, the most points a line keeps and the shortest span of its
// time axis, with one line that misses a value.
TEST(ChartKit, ALineKeepsItsNewestPointsAndTheTimeAxisSpansAtLeastTheShortestSpan)
{
    QWidget parent;
    charts::TLineChartSpec spec;
    spec.Lines = {"Reads", "Writes"};
    spec.MostPoints = 3;
    spec.LeastTimeSpan = 10;
    spec.FirstColor = Qt::darkGreen;
    charts::ILineChart& chart = *ChartKit().CreateLineChart(spec, &parent);
    // Writes has no value at the last time.
    for (int time = 1; time <= 5; ++time)
        chart.Append(time, {time * 10.0, time < 5 ? std::optional<qreal>(time) : std::nullopt});
    const QList<QAbstractSeries*> series = ChartOf(chart).series();
    ASSERT_EQ(series.size(), 2);
    // The limit of 3 counts the points of each line separately. Reads has five values and drops
    // times 1 and 2; Writes has four and drops only time 1, so it still starts at 2.
    EXPECT_EQ(qobject_cast<QLineSeries*>(series[0])->points(), (QList<QPointF>{{3, 30}, {4, 40}, {5, 50}}));
    EXPECT_EQ(qobject_cast<QLineSeries*>(series[1])->points(), (QList<QPointF>{{2, 2}, {3, 3}, {4, 4}}));
    EXPECT_EQ(qobject_cast<QLineSeries*>(series[0])->color(), QColor(Qt::darkGreen));
    const auto* time = qobject_cast<QValueAxis*>(ChartOf(chart).axes(Qt::Horizontal).value(0));
    ASSERT_NE(time, nullptr);
    // The axis starts at the oldest point that any line still has, here time 2 of Writes. The
    // newest point is at 5, but the shortest span of 10 carries the end to 2 + 10 = 12.
    EXPECT_EQ(time->min(), 2);
    EXPECT_EQ(time->max(), 12);
    for (int more = 6; more <= 20; ++more)
        chart.Append(more, {1.0, 1.0});
    // Both lines now hold times 18 to 20. That is a span of 2, so the shortest span decides again
    // and the axis ends at 18 + 10 = 28.
    EXPECT_EQ(time->min(), 18);
    EXPECT_EQ(time->max(), 28);
}

TEST(ChartKit, ASliceTooThinForItsLabelShowsItWhileTheMouseRestsOnIt)
{
    QWidget parent;
    charts::IPieChart& pie = *ChartKit().CreatePieChart({}, &parent);
    // The values add up to 100, so each one is also its percentage.
    pie.SetSlices({{"Buffer cache", 91}, {"Shared pool", 4}, {"Log buffer", 3}, {"Java pool", 2}});
    const auto* series = qobject_cast<QPieSeries*>(ChartOf(pie).series().value(0));
    ASSERT_NE(series, nullptr);
    const QList<QPieSlice*> slices = series->slices();
    ASSERT_EQ(slices.size(), 4);
    QList<bool> labelled;
    for (const QPieSlice* slice : slices)
        labelled << slice->isLabelVisible();
    // The slice of 4 percent still has room for its label and the one of 3 percent has not, so the
    // limit lies between the two.
    EXPECT_EQ(labelled, (QList<bool>{true, true, false, false}));
    // Emitting the signal stands for the mouse entering the slice, which spares the test from
    // working out where the slice lies.
    emit slices[2]->hovered(true);
    EXPECT_TRUE(slices[2]->isLabelVisible());
    emit slices[2]->hovered(false);
    EXPECT_FALSE(slices[2]->isLabelVisible());
    // Leaving a slice that is wide enough must not hide a label that was there all along.
    emit slices[0]->hovered(false);
    EXPECT_TRUE(slices[0]->isLabelVisible());
}

// Each ratio is worked out from the difference between two samples. When neither of its counters
// moved, the totals since the start take the place of the difference, and when those give nothing
// either there is no point.
TEST(DatabaseStatisticsModel, TheChartPlotsTheRatioOfTheIntervalAndTheCumulativeOneWhileNothingMoves)
{
    const THitRatioCounters none;
    THitRatioCounters first;
    // The totals are chosen for round results: 1 - 100 / (900 + 100) gives 90 for the buffer
    // cache, 1 - 20 / 200 gives 90 for the library cache, 90 / (90 + 10) gives 90 for the sorts,
    // and 300 / (300 + 100) gives 75 for executing without a parse.
    first.ConsistentGets = 900;
    first.DbBlockGets = 100;
    first.PhysicalReads = 100;
    first.DictionaryGets = 1000;
    first.DictionaryGetMisses = 0;
    first.Executions = 200;
    first.CacheMisses = 20;
    first.MemorySorts = 90;
    first.DiskSorts = 10;
    first.ExecuteCount = 300;
    first.ParseCount = 100;
    // A copy of the first sample, so only the counters set below differ: 100 more gets with 50
    // more reads, and 100 more executions with 50 more misses. Both intervals come to 50, far from
    // the totals, so a mix-up of the two would show.
    THitRatioCounters second = first;
    second.ConsistentGets = 1000;
    second.PhysicalReads = 150;
    second.Executions = 300;
    second.CacheMisses = 70;
    // The dictionary cache needs samples of its own, because with no misses at all it gives no
    // point.
    THitRatioCounters missing = first;
    missing.DictionaryGetMisses = 50;
    THitRatioCounters later = missing;
    later.DictionaryGets = 1200;
    later.DictionaryGetMisses = 90;
    // Only the second counter of a ratio moved: the interval is still the one to plot.
    THitRatioCounters moved = first;
    moved.DbBlockGets = 200;
    moved.PhysicalReads = 120;
    moved.DiskSorts = 30;
    moved.ParseCount = 150;
    // The samples are held by reference, so a case reads the variables above as they stand when
    // the loop runs. An expected value of nullopt means that the chart gets no point.
    const struct {
        HitRatio Ratio;
        const THitRatioCounters& Previous;
        const THitRatioCounters& Current;
        std::optional<double> Expected;
    } cases[] = {
        // The first sample after opening: the previous counters are 0, so the interval is all there was.
        {HitRatio::BufferCache, none, first, 90.0},
        {HitRatio::LibraryCache, none, first, 90.0},
        {HitRatio::Sorts, none, first, 90.0},
        {HitRatio::ExecuteNoParse, none, first, 75.0},
        // Nothing moved: the cumulative ratio again, not a division by zero.
        {HitRatio::BufferCache, first, first, 90.0},
        {HitRatio::ExecuteNoParse, first, first, 75.0},
        // 100 gets of which 50 were read from disk.
        {HitRatio::BufferCache, first, second, 50.0},
        {HitRatio::LibraryCache, first, second, 50.0},
        // A dictionary cache without misses adds no point.
        {HitRatio::DictionaryCache, none, first, std::nullopt},
        // 1,000 gets of which 50 missed, and then 200 more of which 40 missed.
        {HitRatio::DictionaryCache, none, missing, 95.0},
        {HitRatio::DictionaryCache, missing, missing, 95.0},
        {HitRatio::DictionaryCache, missing, later, 80.0},
        {HitRatio::Sorts, first, first, 90.0},
        {HitRatio::LibraryCache, first, first, 90.0},
        // 100 block gets of which 20 were read from disk; 20 sorts on disk only; 50 parses and no execution.
        {HitRatio::BufferCache, first, moved, 80.0},
        {HitRatio::Sorts, first, moved, 0.0},
        {HitRatio::ExecuteNoParse, first, moved, 0.0},
    };
    for (const auto& test : cases)
        EXPECT_EQ(DynamicHitRatio(test.Ratio, test.Previous, test.Current), test.Expected) << int(test.Ratio);

    // A single get, miss, execution, sort or execute is enough for a point.
    THitRatioCounters ones;
    // Each ratio rests on the smallest counters that can give a point. The dictionary cache takes
    // 2 gets and 1 miss, as it needs a miss to give a point at all, and so comes to 50 where the
    // others reach 100.
    ones.ConsistentGets = 1;
    ones.DictionaryGets = 2;
    ones.DictionaryGetMisses = 1;
    ones.Executions = 1;
    ones.MemorySorts = 1;
    ones.ExecuteCount = 1;
    for (const auto& [ratio, expected] :
         {std::pair(HitRatio::BufferCache, 100.0), std::pair(HitRatio::DictionaryCache, 50.0),
          std::pair(HitRatio::LibraryCache, 100.0), std::pair(HitRatio::Sorts, 100.0),
          std::pair(HitRatio::ExecuteNoParse, 100.0)}) {
        EXPECT_EQ(DynamicHitRatio(ratio, none, ones), expected) << int(ratio);
        // With every counter at 0 the interval and the totals are both empty, and there is nothing
        // to divide by. No point is the answer, not 0 or 100.
        EXPECT_EQ(DynamicHitRatio(ratio, none, none), std::nullopt) << int(ratio);
    }
}

TEST(DatabaseStatisticsModel, FragmentsAreRunsOfAdjacentExtentsAndSkippedSegmentsAreWalkedPast)
{
    // A, with 6 extents in two runs, comes after B, whose 2 extents the segment list does not show.
    const QList<TExtent> extents{{"S", "B", 10, 8},  {"S", "B", 18, 8},  {"S", "A", 100, 8}, {"S", "A", 108, 8},
                                 {"S", "A", 116, 8}, {"S", "A", 300, 8}, {"S", "A", 308, 8}, {"S", "A", 316, 8},
                                 {"S", "C", 500, 8}, {"S", "C", 600, 8}, {"S", "C", 700, 8}};
    // An extent continues a run when it starts where the one before ended. A runs from 100 to 124
    // and again from 300, which makes 2; the three extents of C touch nowhere, which makes 3. D
    // has no extents and counts as 1. The results stand in the order of the segments, and B takes
    // no place among them.
    EXPECT_EQ(FragmentCounts({{"S", "A"}, {"S", "C"}, {"S", "D"}}, extents), (QList<int>{2, 3, 1}));
}

TEST(DatabaseStatisticsModel, CellsArePaintedOutsideTheirLimits)
{
    // The limit itself is not low: 30 stays unpainted and 29.99 is painted. A comma is accepted as
    // the decimal sign, and a text that is empty or no number is never painted.
    for (const auto& [text, low] :
         {std::pair{"29.99", true}, {"29,99", true}, {"30", false}, {"55.1", false}, {"", false}, {"x", false}})
        EXPECT_EQ(IsFragmentationIndexLow(text), low) << text;
    // Both ends of the range from 10 to 200 still count as good, so the nearest whole numbers
    // outside it, 9 and 201, are the ones to test.
    for (const auto& [text, poor] : {std::pair{"9", true}, {"201", true}, {"10", false}, {"200", false}, {"", false}})
        EXPECT_EQ(IsExtentEfficacyPoor(text), poor) << text;
}

TEST(DatabaseStatisticsModel, SegmentsAreFilteredByTypeAndByTheTablespaceItself)
{
    // The entry for all types becomes the wildcard of LIKE, so the query keeps one shape whatever
    // is chosen.
    EXPECT_EQ(SegmentTypeFilter("(All)"), "%");
    // The caption is spelled differently from the server's type, so changing it to capitals would
    // not be enough to match. The other types only need the capitals.
    EXPECT_EQ(SegmentTypeFilter("Deffered Rollback"), "DEFERRED ROLLBACK");
    EXPECT_EQ(SegmentTypeFilter("Index Partition"), "INDEX PARTITION");
    // A negative number of extents is raised to 0. The quote in the name is doubled so that it
    // stays inside the literal, and the name is compared with an equals sign because its
    // underscore would be a wildcard for LIKE.
    const QString segments = SegmentsQuery(-3, "Table", "MY_TS'X");
    EXPECT_THAT(segments, Contains("WHERE extents > 0 and segment_type like 'TABLE' and tablespace_name = 'MY_TS''X'"));
    EXPECT_THAT(ExtentsQuery("MY_TS'X", "(All)"),
                Contains("WHERE Tablespace_Name = 'MY_TS''X' AND segment_type like '%'"));
}

TEST(DatabaseStatisticsModel, SessionCommandsTakeNumbersOnly)
{
    EXPECT_EQ(KillSessionStatement("12", "345"), "ALTER SYSTEM KILL SESSION '12,345'");
    // The whole text is compared, so the line break and the spaces before the last word are part
    // of what is expected.
    EXPECT_EQ(DisconnectSessionStatement("12", "345"),
              "ALTER SYSTEM DISCONNECT SESSION '12,345' \r\n  POST_TRANSACTION");
    // The two numbers are put into the text of the statement, as a literal and not as bound
    // values. An argument that is no number has to raise an error before any statement is built.
    EXPECT_THROW(KillSessionStatement("12', '1", "345"), EError);
    // The levels are a set and not a range: 2 and 3 lie between accepted values and are refused
    // all the same.
    for (const qint64 level : {0, 1, 4, 8, 12})
        EXPECT_TRUE(IsTraceLevel(level)) << level;
    for (const qint64 level : {-1, 2, 3, 13})
        EXPECT_FALSE(IsTraceLevel(level)) << level;
    // A number under 10 is raised to 10 and a larger one is kept. A text that is no number gives
    // nullopt, which lets the caller tell it from a real interval.
    EXPECT_EQ(ToolbarRefreshInterval("5"), 10);
    EXPECT_EQ(ToolbarRefreshInterval("25"), 25);
    EXPECT_EQ(ToolbarRefreshInterval("soon"), std::nullopt);
}

TEST(DatabaseStatisticsModel, AnOldServerHasNoPgaColumnsAndTheDetailsSayWhenALatchIsAwaited)
{
    // The first argument is the version of the server and decides which columns are asked for, as
    // a query naming a column the server does not have would fail as a whole. The second is the
    // SID of the session.
    EXPECT_THAT(ProcessDetailQuery(90000, 12), Contains("PGA alloc"));
    EXPECT_THAT(ProcessDetailQuery(81700, 12), testing::Not(Contains("PGA")));
    EXPECT_THAT(ProcessDetailQuery(90000, 12), Contains("decode(p.latchwait,NULL,'NO','YES') \"Latch wait\""));
    // The condition on the session comes last in the text, with the SID as a bare number.
    EXPECT_TRUE(ProcessDetailQuery(90000, 12).endsWith("s.sid = 12"));
    EXPECT_THAT(QString(AllLocksSQL), Contains("DECODE(l.block, 0, NULL, 1 ,'blocker'"));
}

TEST_F(DatabaseStatistics, EveryStatementOfTheWindowRunsOnTheServer)
{
    // The statements that are completed by Format get the SID as text; ProcessDetailQuery takes it
    // as a number.
    const QString sid = "12";
    // The statement for the last analysis appears twice because its text is completed with the
    // prefix of the catalog views: DBA, or ALL for a user who lacks the rights to the former.
    const QStringList statements{
        SystemStatisticsSQL,
        Format(LastAnalyzeStatsSQL, "DBA"),
        Format(LastAnalyzeStatsSQL, "ALL"),
        WaitEventsSQL,
        LatchesSQL,
        TablespacesSQL,
        SegmentsQuery(0, "(All)", "USERS"),
        ExtentsQuery("USERS", "(All)"),
        ControlFilesSQL,
        ControlFileSectionsSQL,
        DataFilesSQL,
        RbsActivitySQL,
        SgaMemorySQL,
        SharedPoolMemorySQL,
        SgaSummarySQL,
        LibraryCacheSQL,
        DictionaryCacheSQL,
        ProcessSQL,
        TopSessionsSQL,
        BufferCacheRatioSQL,
        DictionaryCacheRatioSQL,
        LibraryCacheRatioSQL,
        SortsRatioSQL,
        ExecuteParseRatioSQL,
        Format(SessionHitRatioSQL, sid),
        ProcessDetailQuery(90000, 12),
        Format(AllLocksSQL, sid),
        Format(LockedObjectsSQL, sid),
        Format(LibraryCacheLocksSQL, sid),
    };
    for (const QString& sql : statements) {
        // Catching the error inside the loop lets the remaining statements run, so one pass
        // reports all that fail, each with its text.
        try {
            const TQueryRows rows = ReadQueryRows(Database.GetSession(), sql);
            // Only the columns are asked for, since a correct statement may well find no rows, for
            // instance the locks of a session that holds none.
            EXPECT_FALSE(rows.Fields.isEmpty()) << sql;
        } catch (const std::exception& error) {
            ADD_FAILURE() << error.what() << "\n" << sql;
        }
    }
    for (int check = 0; check < AlertCheckCount; ++check) {
        try {
            // A check passes when it raises no error. What it returns is ignored, because an alert
            // without findings is a normal result.
            ReadQueryRows(Database.GetSession(), AlertChecks()[check].Sql);
        } catch (const std::exception& error) {
            ADD_FAILURE() << "check " << check << ": " << error.what();
        }
    }
}

TEST_F(DatabaseStatistics, TheCachesShowTheirColumnsUnderTheirCaptions)
{
    // The lists are compared whole, so the order of the columns counts as much as their captions.
    EXPECT_EQ(ReadQueryRows(Database.GetSession(), DictionaryCacheSQL).Fields,
              (QStringList{"Type", "Parameter", "Count", "Usage", "Fixed", "Gets", "Get Misses", "Scans", "Scan Misses",
                           "Scan Completes", "Modifications", "Flushes"}));
    EXPECT_EQ(ReadQueryRows(Database.GetSession(), LibraryCacheSQL).Fields,
              (QStringList{"Namesoace", "Gets", "Get Hits", "Get Hit Ratio", "Pins", "Pin Hits", "Pin Hit Ratio",
                           "Reloads", "Invalidations"}));
}

TEST_F(DatabaseStatistics, EveryPageShowsFiguresThatChangeOnRefresh)
{
    TfmDatabaseStatistic& window = Open(Database);
    TDriver driver(window);
    EXPECT_EQ(window.pcDatabaseStatistics->ActivePage(), window.tsSystemStatistics);
    // The statistics stand under their classes, which are no column.
    TQueryDataGrid& statistics = *window.dgSystemStatistics;
    // The value is looked up again on each call, because a refresh fills the grid anew and may
    // move the row.
    const auto calls = [&] { return Value(statistics, "Name", "user calls", "Value"); };
    const QString before = calls();
    // An empty text here would mean that the row was not found, and the comparison after the
    // refresh would then say little.
    ASSERT_FALSE(before.isEmpty());
    EXPECT_EQ(statistics.Level().Grouping().size(), 1);
    // The third column holds the class and serves as the grouping, so it is hidden and the first
    // two remain to be shown.
    EXPECT_EQ(statistics.Level().Grouping().value(0).Column, 2);
    EXPECT_FALSE(statistics.Level().Columns()[2].Visible);
    EXPECT_EQ(statistics.Level().VisibleColumns(), (QList<int>{0, 1}));
    window.aRefresh->Execute();
    // The figure differs because the sandbox lets its counters grow between two reads. Tests that
    // need a fixed figure set the RATE of the counter to 0.
    EXPECT_NE(calls(), before);
    for (TTabSheet* page : {window.tsWaitEvents, window.tsLatches, window.tsLastAnalyze}) {
        window.pcDatabaseStatistics->SetActivePage(page);
        // Each of these pages is searched for its grid by class, so the loop needs no list of
        // grids beside the list of pages.
        TQueryDataGrid* grid = page->findChild<TQueryDataGrid*>();
        EXPECT_GT(grid->Data().RecordCount(), 1) << page->Caption().toStdString();
    }
    // Names the grid's columns by their captions and the event in the capitals the grid shows, not
    // in the server's own spelling.
    const auto waits = [&] { return Value(*window.dgWaitEvents, "Events", "Db File Sequential Read", "Total Waits"); };
    window.pcDatabaseStatistics->SetActivePage(window.tsWaitEvents);
    const QString waited = waits();
    window.aRefresh->Execute();
    EXPECT_NE(waits(), waited);
}

TEST_F(DatabaseStatistics, TheGridsEditEachFieldAsItsTypeSaysAndWriteNothingBack)
{
    TfmDatabaseStatistic& window = Open(Database);
    const struct {
        TTabSheet* Page;
        TQueryDataGrid* Grid;
        QString Field;
        CellEditor Editor;
    } cases[] = {
        {window.tsSystemStatistics, window.dgSystemStatistics, "Name", CellEditor::Text},
        {window.tsSystemStatistics, window.dgSystemStatistics, "Value", CellEditor::Number},
        {window.tsWaitEvents, window.dgWaitEvents, "Time Wait(s)", CellEditor::Number},
        {window.tsLastAnalyze, window.dgLastAnalyze, "Last Analyzed", CellEditor::Date},
        {window.tsLatches, window.dgLatches, "Gets", CellEditor::Number},
    };
    for (const auto& [page, grid, field, editor] : cases) {
        window.pcDatabaseStatistics->SetActivePage(page);
        const int column = grid->Level().ColumnIndex(field);
        // A field that is not found would give a negative index, which must not reach the list of
        // columns below.
        ASSERT_GE(column, 0) << field.toStdString();
        EXPECT_EQ(grid->Level().Columns()[column].Editor, editor) << field.toStdString();
        // The kind of editor and the right to edit are separate: each of these columns has an
        // editor that fits its type, while the level as a whole refuses changes.
        EXPECT_FALSE(grid->Level().CanEdit()) << field.toStdString();
    }
}

TEST_F(DatabaseStatistics, AUserWithoutCatalogRightsSeesTheAnalysedObjectsAndTheAlerts)
{
    // A second database on the same sandbox, signed in as HR. It has to be connected before the
    // window opens, because the window chooses its pages by what this user may read.
    TOraDatabase& hr = Register("HR", Sandbox);
    RegisterSandbox(hr, Sandbox, "HR", "hr");
    hr.ConnectOrThrow();
    TfmDatabaseStatistic& window = Open(hr);
    QStringList visible;
    for (TTabSheet* page : window.pcDatabaseStatistics->Pages()) {
        if (page->TabVisible())
            visible << page->Caption();
    }
    EXPECT_EQ(visible, (QStringList{"Last Analyze Stats", "Database Alerts"}));
    window.pcDatabaseStatistics->SetActivePage(window.tsLastAnalyze);
    // The journal shows that the ALL views were read, which are open to a user without catalog
    // rights. The captions alone would not show which views the figures come from.
    EXPECT_THAT(Sandbox.Journal("FROM ALL_TABLES WHERE LAST_ANALYZED"), testing::Not(testing::IsEmpty()));
}

TEST_F(DatabaseStatistics, AnAutoRefreshKeepsTheFocusedRowAndTypedIntervalsHaveAFloor)
{
    TfmDatabaseStatistic& window = Open(Database);
    TDriver driver(window);
    window.pcDatabaseStatistics->SetActivePage(window.tsLatches);
    TOracleDataSet& latches = window.dgLatches->Data();
    latches.SetRow(3);
    const QString latch = latches.FieldByName("Name").AsString();
    // The rows stay where the user scrolled them, not only the focus.
    window.dgLatches->setFixedHeight(120);
    QApplication::processEvents();
    TGridView& view = *window.dgLatches->Grid().ViewOf(window.dgLatches->Level());
    view.verticalScrollBar()->setValue(view.verticalScrollBar()->maximum());
    const int scrolled = view.verticalScrollBar()->value();
    // Without this the later comparison would prove nothing, as a view that cannot scroll stays at
    // 0 in any case.
    ASSERT_GT(scrolled, 0);
    Fire(window.tiRefresh);
    EXPECT_EQ(latches.Row(), 3);
    EXPECT_EQ(latches.FieldByName("Name").AsString(), latch);
    EXPECT_EQ(view.verticalScrollBar()->value(), scrolled);

    // The typed 5 lies under the floor and becomes 10 in both editors. The editors count in
    // seconds and the timer in milliseconds, hence 10000.
    driver.Type("edAutorefresh", "5").Press("Return");
    EXPECT_EQ(window.seAutoRefresh->Value(), 10);
    EXPECT_EQ(window.edAutorefresh->text(), "10");
    EXPECT_EQ(window.tiRefresh.interval(), 10000);
    EXPECT_TRUE(window.tiRefresh.isActive());
    // The editor's buttons apply their step at once.
    window.edAutorefresh->stepBy(5);
    EXPECT_EQ(window.seAutoRefresh->Value(), 15);
    EXPECT_EQ(window.tiRefresh.interval(), 15000);
    // The navigation bar's editor takes 0, and the toolbar's shows it without raising it to the floor.
    window.seAutoRefresh->SetValue(0);
    // An interval of 0 switches the automatic refresh off. It is a valid value of its own and must
    // not be mistaken for one that is too small.
    EXPECT_FALSE(window.tiRefresh.isActive());
    EXPECT_EQ(window.edAutorefresh->text(), "0");
    // Its own buttons step no lower than the floor.
    window.seAutoRefresh->stepBy(1);
    // One step up from 0 would be 1, which lies under the floor, so the value goes straight to 10.
    EXPECT_EQ(window.seAutoRefresh->Value(), 10);
    window.seAutoRefresh->SetValue(12);
    // 12 - 5 would be 7, so the step stops at 10. A step down can therefore not reach 0, which has
    // to be entered as a value.
    window.seAutoRefresh->stepBy(-5);
    EXPECT_EQ(window.seAutoRefresh->Value(), 10);
    EXPECT_EQ(window.tiRefresh.interval(), 10000);
    EXPECT_FALSE(window.seAutoRefresh->stepEnabled().testFlag(QAbstractSpinBox::StepDownEnabled));
}

TEST_F(DatabaseStatistics, TheAlertsShareTheDatabasesSessionWhenItSaysSoAndClosingLeavesItConnected)
{
    // The counts below are relative to this one, since the fixture's own database may already hold
    // sessions.
    const int sessions = Sandbox.SessionCount();
    {
        TfmDatabaseStatistic& own = Open(Database);
        // The additional session belongs to the window, which opened it because the database is
        // not set to share its connection.
        EXPECT_EQ(Sandbox.SessionCount(), sessions + 1);
        own.close();
        Settle();
    }
    EXPECT_EQ(Sandbox.SessionCount(), sessions);
    // Set before the next window opens, as the choice between a session of its own and the shared
    // one is made for that window.
    Database.SharedConnection = true;
    TfmDatabaseStatistic& shared = Open(Database);
    EXPECT_EQ(Sandbox.SessionCount(), sessions);
    shared.close();
    Settle();
    // The shared session belongs to the database, so closing the window has to leave it alone,
    // unlike the session the window opened for itself.
    EXPECT_TRUE(Database.IsConnected());
    EXPECT_EQ(Sandbox.SessionCount(), sessions);
}

TEST_F(DatabaseStatistics, EachPageHoldsItsGridsAndCharts)
{
    TfmDatabaseStatistic& w = Open(Database);
    // The charts are not widgets themselves and are entered by the widget they draw on.
    const std::pair<QWidget*, QList<QWidget*>> pages[] = {
        {w.tsSystemStatistics, {w.dgSystemStatistics}},
        {w.tsLastAnalyze, {w.dgLastAnalyze}},
        {w.tsSessions,
         {w.dgdProcess, w.tlHitRatios, w.tlSessionHitRatio, w.chvHitRatios->Widget(), w.chvCpu->Widget(),
          w.tlProcessDetail, w.meTopSQL, w.tlAllLocks, w.tlLockedObjects, w.tlLibraryLocks}},
        {w.tsTablespace, {w.tlTablespaces, w.seExtentFilter, w.cbSegmentType, w.tlSegments}},
        {w.tsControlFiles, {w.tlControlFiles, w.tlControlFileSections}},
        {w.tsDataFiles, {w.tlDataFiles}},
        {w.tsRbsActivity, {w.tlRbsActivity}},
        {w.tsSummarySga,
         {w.chvSgaMemory->Widget(), w.dgSgaMemory, w.chvSharedPool->Widget(), w.dgSharedPool, w.dgSgaSummary}},
        {w.tsLibraryCache, {w.dgLibraryCache}},
        {w.tsDictionaryCache, {w.dgDictionaryCache}},
        {w.tsWaitEvents, {w.dgWaitEvents}},
        {w.tsLatches, {w.dgLatches}},
        {w.tsDatabaseAlerts, {w.tlDBAlerts}}};
    for (const auto& [page, widgets] : pages)
        for (QWidget* widget : widgets)
            EXPECT_TRUE(page->isAncestorOf(widget))
                << page->objectName().toStdString() << " " << widget->objectName().toStdString();
}

TEST_F(DatabaseStatistics, ARightClickOnAGridOpensTheWindowsMenu)
{
    TfmDatabaseStatistic& w = Open(Database);
    for (QWidget* grid : std::initializer_list<QWidget*>{w.dgSystemStatistics, w.dgdProcess, w.dgLatches}) {
        // The event carries the same point twice, in the coordinates of the grid and in those of
        // the screen, as a real click would.
        QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(5, 5), grid->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(grid, &click);
        // The handler has to return with the menu still open. A menu that ran its own event loop
        // would hold up the line above until it was closed.
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr) << grid->objectName().toStdString();
        EXPECT_TRUE(menu->actions().contains(w.aRefresh)) << grid->objectName().toStdString();
        // An open menu would remain the active popup, and the next grid could then pass with the
        // menu of this one.
        menu->close();
    }
}

TEST_F(DatabaseStatistics, TheWindowHasItsTitleAndEachPageAHelpTopicOfItsOwn)
{
    TfmDatabaseStatistic& window = Open(Database);
    EXPECT_EQ(window.Caption(), "Database Statistics");
    EXPECT_EQ(HelpContextOf(&window), 10300);
    // The inner pages of the storage and the SGA are not listed; the topics checked here are those
    // of the outer pages.
    const std::pair<TTabSheet*, int> pages[] = {
        {window.tsSystemStatistics, 10320}, {window.tsLastAnalyze, 10330},   {window.tsSessions, 10340},
        {window.tsStorage, 10350},          {window.tsSGA, 10360},           {window.tsWaitEvents, 10370},
        {window.tsLatches, 10380},          {window.tsDatabaseAlerts, 10390}};
    for (const auto& [page, topic] : pages)
        EXPECT_EQ(HelpContextOf(page), topic) << page->objectName().toStdString();
}

TEST_F(DatabaseStatistics, TheSessionsPageKillsAndDisconnectsTheFocusedSession)
{
    TfmDatabaseStatistic& window = Open(Database);
    TDriver driver(window);
    window.pcDatabaseStatistics->SetActivePage(window.tsSessions);
    // SCOTT's session works hardest, and is drawn in red.
    EXPECT_TRUE(window.TopSessions().contains("12"));
    EXPECT_FALSE(window.TopSessions().contains("17"));
    for (const auto& [sid, red] : {std::pair{"12", true}, {"17", false}}) {
        // Asks the handler for the color directly, which tests the rule without painting the grid.
        const QColor back =
            window.dgdProcess->Grid().Context().OnRowBackground(window.dgdProcess->Level(), SessionRow(window, sid));
        EXPECT_EQ(back == QColor(248, 150, 150), red) << sid;
    }
    // Once its work is light, a refresh draws it as the others.
    Sandbox.Execute("UPDATE X$SESSTAT SET VALUE = 50, RATE = 0 WHERE SID = 12");
    // Both the statistics and the block counts are lowered, since either could still mark the
    // session as a heavy one. The RATE of 0 keeps them from growing again before the refresh.
    Sandbox.Execute("UPDATE X$SESS_IO SET BLOCK_GETS = 10, PHYSICAL_READS = 10, RATE = 0 WHERE SID = 12");
    window.aRefresh->Execute();
    EXPECT_FALSE(window.TopSessions().contains("12"));
    // The row is looked up again, because the refresh may have changed the order of the sessions.
    EXPECT_NE(window.dgdProcess->Grid().Context().OnRowBackground(window.dgdProcess->Level(), SessionRow(window, "12")),
              QColor(248, 150, 150));
    FocusSession(window, "12");
    // The pair holds the SID and the serial number, and both go into the statements expected
    // below.
    EXPECT_EQ(window.FocusedSession(), (std::pair<QString, QString>("12", "345")));
    Sandbox.ClearJournal();
    driver.Click("aKillSession");
    // Comparing with a list of one entry also shows that the statement was sent exactly once.
    EXPECT_EQ(Sandbox.Journal("KILL SESSION"), QStringList{"ALTER SYSTEM KILL SESSION '12,345'"});
    EXPECT_EQ(Sandbox.Value("SELECT COUNT(*) FROM V$SESSION WHERE SID = 12"), "0");
    // The window stays as it was, and a server's refusal says nothing.
    EXPECT_GE(SessionRow(window, "12"), 0);
    driver.Click("aDisconnectSession");
    EXPECT_EQ(Sandbox.Journal("DISCONNECT SESSION"),
              QStringList{"ALTER SYSTEM DISCONNECT SESSION '12,345' \r\n  POST_TRANSACTION"});
    FocusSession(window, "17");
    driver.Click("aDisconnectSession");
    EXPECT_EQ(Sandbox.Value("SELECT COUNT(*) FROM V$SESSION WHERE SID = 17"), "0");
}

TEST_F(DatabaseStatistics, SqlTraceTakesTheKnownLevelsOnly)
{
    TfmDatabaseStatistic& window = Open(Database);
    TDriver driver(window);
    window.pcDatabaseStatistics->SetActivePage(window.tsSessions);
    FocusSession(window, "12");
    Sandbox.ClearJournal();
    {
        // The script lives only as long as its block, so each one answers the dialogs of a single
        // click and cannot reach into the next.
        TDialogScript script;
        // 3 lies between accepted levels but is none itself. The user is told the valid ones, and
        // the journal below shows that nothing was sent.
        script.ExpectInput("Trace level", "3")
            .ExpectMessage("Trace level may only take the following values: 0, 1, 4, 8, 12");
        driver.Click("aStartTrace");
    }
    EXPECT_TRUE(Sandbox.Journal("set_ev").isEmpty());
    {
        TDialogScript script;
        // When the dialog yields no level, the command ends quietly: no message is expected and
        // nothing may reach the server.
        script.ExpectInput("Trace level", {});
        driver.Click("aStartTrace");
    }
    EXPECT_TRUE(Sandbox.Journal("set_ev").isEmpty());
    {
        TDialogScript script;
        script.ExpectInput("Trace level", "12");
        driver.Click("aStartTrace");
    }
    // The level travels as a bound value and not in the text of the statement, so it has to be
    // read from the journal by the name of its variable.
    EXPECT_EQ(Sandbox.BoundValue("set_ev", "value"), "12");
    EXPECT_EQ(Sandbox.Value("SELECT SQL_TRACE FROM V$SESSION WHERE SID = 12"), "ENABLED");
    {
        TDialogScript script;
        // The same command switches the trace off again, since level 0 stands for no trace.
        script.ExpectInput("Trace level", "0");
        driver.Click("aStartTrace");
    }
    EXPECT_EQ(Sandbox.Value("SELECT SQL_TRACE FROM V$SESSION WHERE SID = 12"), "DISABLED");
}

TEST_F(DatabaseStatistics, TheDetailsOfASessionLoadOnceAfterTheFocusRests)
{
    TfmDatabaseStatistic& window = Open(Database);
    TDriver driver(window);
    window.pcDatabaseStatistics->SetActivePage(window.tsSessions);
    // Short enough not to hold up the test, yet long enough for the three changes of focus below
    // to fall within one wait.
    window.tiSwitcher.setInterval(std::chrono::milliseconds(50));
    Sandbox.ClearJournal();
    for (const char* sid : {"1", "17", "12"})
        FocusSession(window, sid);
    ASSERT_TRUE(WaitFor([&] { return !window.tiSwitcher.isActive(); }));
    Settle();
    // Three sessions had the focus, but only the last one was queried: each change starts the wait
    // again, and the details load when it runs out.
    EXPECT_EQ(Sandbox.Count("FROM V$SESSION, V$SESS_IO"), 1);
    EXPECT_EQ(window.tlSessionHitRatio->Node(0)->Text(1), "SCOTT");
    // The process of the session, its SQL formatted.
    window.pcDetails->SetActivePage(window.tsProcess);
    Fire(window.tiSwitcher);
    EXPECT_EQ(Row(*window.tlProcessDetail, 0, "Latch wait")->Text(1), "NO");
    EXPECT_EQ(Row(*window.tlProcessDetail, 0, "DB User")->Text(1), "SCOTT");
    EXPECT_THAT(window.meTopSQL->Text(), Contains("deptno"));
    auto* pie = qobject_cast<QPieSeries*>(ChartOf(*window.chvCpu).series().value(0));
    EXPECT_GE(pie->count(), 3);
    // A session's slice is named by its SID and user; a background process stands as the system.
    QStringList labels;
    for (const QPieSlice* slice : pie->slices())
        labels << slice->label();
    EXPECT_TRUE(labels.contains("SID:12(SCOTT)") && labels.contains("SYSTEM")) << labels.join(", ").toStdString();
    // A session that has used the least CPU has its slice; one that has used none has none.
    for (const auto& [sid, cpu] : {std::pair(12, 1), std::pair(17, 0)})
        Sandbox.Execute(Format("UPDATE X$SESSTAT SET VALUE = %d, RATE = 0 WHERE SID = %d AND STATISTIC# = "
                               "(SELECT STATISTIC# FROM V$STATNAME WHERE NAME = 'CPU used by this session')",
                               cpu, sid));
    window.aRefresh->Execute();
    // The series is fetched again, because a refresh may have put new slices or a new series into
    // the chart.
    pie = qobject_cast<QPieSeries*>(ChartOf(*window.chvCpu).series().value(0));
    ASSERT_NE(pie, nullptr);
    labels.clear();
    for (const QPieSlice* slice : pie->slices())
        labels << slice->label();
    EXPECT_TRUE(labels.contains("SID:12(SCOTT)")) << labels.join(", ").toStdString();
    // The pattern is anchored and ends with the bracket before the user, so it finds session 17
    // whatever its user and does not mistake 170 for it.
    EXPECT_FALSE(labels.filter(QRegularExpression("^SID:17\\(")).size()) << labels.join(", ").toStdString();
    // The statement is no row of the details: the memo shows it.
    ASSERT_GT(window.tlProcessDetail->Count(), 0);
    // The last row is the one before the statement in the query, which shows that the SQL was left
    // out of the tree.
    EXPECT_EQ(window.tlProcessDetail->Node(window.tlProcessDetail->Count() - 1)->Text(0), "PGA used");
    // A session without SQL.
    FocusSession(window, "17");
    Fire(window.tiSwitcher);
    // The memo has to replace the text of session 12 by this message, or it would show the
    // statement of another session.
    EXPECT_EQ(window.meTopSQL->Text(), "SQL-Text unavailable");
    // Its locks, and one that blocks nobody says nothing of blocking.
    Sandbox.Execute("INSERT INTO V$LOCK (SID, TYPE, ID1, ID2, LMODE, BLOCK) "
                    "SELECT 17, 'TM', OBJECT_ID, 0, 3, 0 FROM DBA_OBJECTS WHERE OWNER = 'HR' AND OBJECT_NAME = 'JOBS' "
                    "AND OBJECT_TYPE = 'TABLE';");
    // The rows are inserted before the page is opened, because opening it reads the locks at once,
    // without a tick of the timer.
    Sandbox.Execute("INSERT INTO V$ACCESS (SID, OWNER, OBJECT, TYPE) VALUES (17, 'HR', 'EMP_DETAILS_VIEW', 'VIEW');"
                    "INSERT INTO V$ACCESS (SID, OWNER, OBJECT, TYPE) VALUES (17, 'HR', 'EMP_V2', 'VIEW');");
    window.pcDetails->SetActivePage(window.tsLocks);
    ASSERT_EQ(window.tlAllLocks->Count(), 1);
    EXPECT_EQ(window.tlAllLocks->Node(0)->Text(0), "HR.JOBS");
    EXPECT_EQ(window.tlAllLocks->Node(0)->Text(3), "Row-X (SX)");
    // The lock was inserted with BLOCK at 0, which the query turns into NULL and the tree into an
    // empty cell.
    EXPECT_EQ(window.tlAllLocks->Node(0)->Text(8), "");
    // The objects of the library cache stand in a group of their type each.
    ASSERT_EQ(window.tlLibraryLocks->Count(), 2);
    EXPECT_EQ(window.tlLibraryLocks->Node(0)->Text(), "TABLE");
    const TTreeNode* views = window.tlLibraryLocks->Node(1);
    EXPECT_EQ(views->Text(), "VIEW");
    // The two views inserted above share one group, and their names carry the owner in front.
    ASSERT_EQ(views->Count(), 2);
    EXPECT_EQ(views->Child(0)->Text(), "HR.EMP_DETAILS_VIEW");
    EXPECT_EQ(views->Child(1)->Text(), "HR.EMP_V2");
}

TEST_F(DatabaseStatistics, TheHitRatioChartGetsAPointForEachRefresh)
{
    TfmDatabaseStatistic& window = Open(Database);
    TDriver driver(window);
    window.pcDatabaseStatistics->SetActivePage(window.tsSessions);
    const QList<QAbstractSeries*> series = ChartOf(*window.chvHitRatios).series();
    // One line for each of the five ratios, the buffer cache first.
    ASSERT_EQ(series.size(), 5);
    const auto points = [&](int index) { return qobject_cast<QLineSeries*>(series[index])->count(); };
    // Opening the page already reads the counters once, so the chart does not start out empty.
    EXPECT_EQ(points(0), 1);
    window.aRefresh->Execute();
    EXPECT_EQ(points(0), 2);
    EXPECT_EQ(window.tlHitRatios->Node(0)->FindChild("Hit Ratio") != nullptr, true);
    for (int index = 0; index < 5; ++index) {
        const QPointF last = qobject_cast<QLineSeries*>(series[index])->points().last();
        // The figures of the sandbox move, so only the range can be checked here. The exact values
        // are tested with fixed counters further down.
        EXPECT_GE(last.y(), 0) << index;
        EXPECT_LE(last.y(), 100) << index;
    }
}

TEST_F(DatabaseStatistics, EachPointOfTheBufferCacheRatioCountsTheReadsSinceThePointBefore)
{
    // The block gets are held at 0, so the consistent gets alone are the number of reads asked
    // for. The RATE of 0 keeps the three counters where they are put until the next call.
    const auto counters = [&](int consistentGets, int physicalReads) {
        Sandbox.Execute(Format("UPDATE X$SYSSTAT SET VALUE = %d, RATE = 0 WHERE NAME = 'consistent gets';\n"
                               "UPDATE X$SYSSTAT SET VALUE = 0, RATE = 0 WHERE NAME = 'db block gets';\n"
                               "UPDATE X$SYSSTAT SET VALUE = %d, RATE = 0 WHERE NAME = 'physical reads';",
                               consistentGets, physicalReads));
    };
    // Has to run before the page is opened, as that takes the first sample.
    counters(1000, 100);
    TfmDatabaseStatistic& window = Open(Database);
    TDriver driver(window);
    window.pcDatabaseStatistics->SetActivePage(window.tsSessions);
    auto& bufferCache = *qobject_cast<QLineSeries*>(ChartOf(*window.chvHitRatios).series().value(0));
    // The first point has nothing before it and counts everything; the next ones count what came in between.
    const std::tuple<int, int, qreal> refreshes[]{{2000, 100, 100}, {3000, 600, 50}, {3000, 600, 80}};
    // From (1000, 100) to (2000, 100) there are 1000 gets and no reads, which gives 100. The next
    // 1000 gets take 500 reads, which gives 50. The last refresh finds nothing changed and falls
    // back on the totals: 1 - 600 / 3000 gives 80.
    for (const auto& [gets, reads, ratio] : refreshes) {
        counters(gets, reads);
        window.aRefresh->Execute();
        EXPECT_DOUBLE_EQ(bufferCache.points().last().y(), ratio) << gets << " " << reads;
    }
    // The first point was drawn when the page was opened: 1 - 100 / 1000 gives 90. It is also
    // still the first, so the refreshes added points and replaced none.
    EXPECT_DOUBLE_EQ(bufferCache.points().first().y(), 90);
}

TEST_F(DatabaseStatistics, ASessionWithoutInputOrOutputShowsNoneOfTheLastSessionsRatio)
{
    TfmDatabaseStatistic& window = Open(Database);
    TDriver driver(window);
    window.pcDatabaseStatistics->SetActivePage(window.tsSessions);
    window.pcDetails->SetActivePage(window.tsHitRatios);
    FocusSession(window, "12");
    Fire(window.tiSwitcher);
    // The figures of SCOTT must really be there first, or the check at the end would pass without
    // anything having been replaced.
    ASSERT_EQ(window.tlSessionHitRatio->Node(0)->Text(1), "SCOTT");
    // Removed before the focus moves, so that the query for session 17 finds no row at all.
    Sandbox.Execute("DELETE FROM X$SESS_IO WHERE SID = 17;");
    FocusSession(window, "17");
    Fire(window.tiSwitcher);
    // A query without rows has no values to write into the tree. The old ones have to be cleared
    // explicitly, or session 17 would appear with the ratio of session 12.
    for (const TTreeNode* row : window.tlSessionHitRatio->Nodes())
        EXPECT_EQ(row->Text(1), "(none)") << row->Text().toStdString();
}

TEST_F(DatabaseStatistics, TheHitRatioLegendStandsBelowTheChartWithEveryNameWhole)
{
    TfmDatabaseStatistic& window = Open(Database);
    window.pcDatabaseStatistics->SetActivePage(window.tsSessions);
    window.pcDetails->SetActivePage(window.tsHitRatios);
    // The smallest size the layout asks for leaves the legend the least room, so this is where a
    // name would be cut first.
    window.resize(window.minimumSizeHint());
    window.show();
    QChart& chart = ChartOf(*window.chvHitRatios);
    // The legend gets its size only when the chart is laid out after being shown, so its width
    // tells when there is something to check.
    EXPECT_TRUE(WaitFor([&] { return chart.legend()->isVisible() && chart.legend()->geometry().width() > 0; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(chart.legend()->alignment(), Qt::AlignBottom);
    // The names as the legend draws them, after the layout has fitted them into its width.
    QStringList shown;
    // Held in a std::function because the lambda calls itself for the children. Items of a
    // graphics scene form their own tree, which has to be walked by hand.
    const std::function<void(QGraphicsItem&)> collect = [&](QGraphicsItem& item) {
        if (auto* text = dynamic_cast<QGraphicsTextItem*>(&item))
            shown << text->toPlainText();
        for (QGraphicsItem* child : item.childItems())
            collect(*child);
    };
    collect(*chart.legend());
    QStringList names;
    for (QAbstractSeries* series : chart.series())
        names << series->name();
    // A shortened name would differ from the name of its line, and a missing one would make the
    // lists unequal in length.
    EXPECT_EQ(shown, names);
}

TEST_F(DatabaseStatistics, AStorageCellIsPaintedByItsOwnFigureAlone)
{
    TfmDatabaseStatistic& window = Open(Database);
    TDriver driver(window);
    window.pcDatabaseStatistics->SetActivePage(window.tsStorage);
    ASSERT_GT(window.tlTablespaces->Count(), 0);
    ASSERT_GT(window.tlSegments->Count(), 0);
    // Calls the handler with a fresh style and takes a valid background as the sign that it
    // painted the cell. A default color in Qt is not valid.
    const auto painted = [](TTreeList& grid, TTreeNode& row, int column) {
        TCellStyle style;
        grid.OnGetCellStyle(row, column, style);
        return style.Background.isValid();
    };
    // The fragmentation index of a tablespace, its seventh column, is poor under 30; the extents' efficacy of a
    // segment, its tenth, outside 10 to 200. The figures beside them do not count.
    const struct {
        TTreeList* Grid;
        int Column;
        const char *Own, *Beside;
        bool Painted;
    } cases[]{{window.tlTablespaces, 6, "20", "50", true},
              {window.tlTablespaces, 6, "50", "20", false},
              {window.tlSegments, 9, "5", "50", true},
              {window.tlSegments, 9, "50", "5", false}};
    for (const auto& [grid, column, own, beside, expected] : cases) {
        TTreeNode& row = *grid->Node(0);
        row.SetValue(column, own);
        // The neighbors on both sides get the opposite kind of figure, so a handler that is off by
        // one column in either direction gives the wrong answer.
        row.SetValue(column - 1, beside);
        row.SetValue(column + 1, beside);
        EXPECT_EQ(painted(*grid, row, column), expected) << grid->objectName().toStdString() << " " << own;
    }
}

TEST_F(DatabaseStatistics, TheStorageShowsTablespacesSegmentsFilesAndCoalesces)
{
    TfmDatabaseStatistic& window = Open(Database);
    TDriver driver(window);
    window.pcDatabaseStatistics->SetActivePage(window.tsStorage);
    ASSERT_GT(window.tlTablespaces->Count(), 3);
    // The first tablespace has the focus without any action by the user, so its segments can be
    // shown right away.
    EXPECT_EQ(window.tlTablespaces->FocusedNode(), window.tlTablespaces->Node(0));
    EXPECT_EQ(window.gbSegments->title(), "Segments for " + window.tlTablespaces->Node(0)->Text());
    window.tlTablespaces->SetFocusedNode(Row(*window.tlTablespaces, 0, "USERS"));
    // The segments wait for the same timer as the details of a session, so moving quickly through
    // the tablespaces does not query each one.
    Fire(window.tiSwitcher);
    EXPECT_EQ(window.gbSegments->title(), "Segments for USERS");
    // Sizes in whole megabytes: the file of USERS is 100 MB with 62.5 MB free.
    const TTreeNode* users = Row(*window.tlTablespaces, 0, "USERS");
    // The fractions are dropped and not rounded: 62.5 MB free shows as 62, and the 37.5 MB in use
    // show as 37.
    EXPECT_EQ((QStringList{users->Text(0), users->Text(1), users->Text(2), users->Text(3)}),
              (QStringList{"USERS", "100", "62", "37"}));
    EXPECT_NE(Row(*window.tlSegments, 1, "EMP"), nullptr);
    window.cbSegmentType->setCurrentText("Index");
    EXPECT_TRUE(window.tiSwitcher.isActive());
    Fire(window.tiSwitcher);
    // EMP is a table and disappears under the new filter, while its index PK_EMP remains.
    EXPECT_EQ(Row(*window.tlSegments, 1, "EMP"), nullptr);
    EXPECT_NE(Row(*window.tlSegments, 1, "PK_EMP"), nullptr);
    // So does a change of the least number of extents.
    window.tiSwitcher.stop();
    window.seExtentFilter->SetValue(3);
    EXPECT_TRUE(window.tiSwitcher.isActive());
    Sandbox.ClearJournal();
    Fire(window.tiSwitcher);
    const QStringList segments = Sandbox.Journal("FROM dba_segments");
    ASSERT_EQ(segments.size(), 1);
    EXPECT_THAT(segments[0], Contains("WHERE extents > 3 and segment_type like 'INDEX' and tablespace_name = 'USERS'"));
    // Back to 0, as a least number of extents above that would hide small segments from the steps
    // that follow.
    window.seExtentFilter->SetValue(0);
    Fire(window.tiSwitcher);
    // With the segments closed, a new tablespace loads nothing.
    window.spSegments->SetOpen(false);
    Sandbox.ClearJournal();
    window.tlTablespaces->SetFocusedNode(Row(*window.tlTablespaces, 0, "SYSTEM"));
    Fire(window.tiSwitcher);
    // The query is saved and not merely hidden: with the panel closed, the statement does not
    // reach the server.
    EXPECT_EQ(Sandbox.Count("FROM dba_segments"), 0);
    window.spSegments->SetOpen(true);
    window.tlTablespaces->SetFocusedNode(Row(*window.tlTablespaces, 0, "USERS"));
    Fire(window.tiSwitcher);
    // An auto refresh leaves the tablespaces and their focus alone.
    Sandbox.ClearJournal();
    Fire(window.tiRefresh);
    EXPECT_EQ(window.tlTablespaces->FocusedNode()->Text(), "USERS");
    EXPECT_EQ(Sandbox.Count("FROM dba_data_files f group by"), 0);
    Sandbox.ClearJournal();
    driver.Click("aCoalesce");
    // The command takes the tablespace that has the focus, so this also shows that the automatic
    // refresh left it on USERS.
    EXPECT_EQ(Sandbox.Journal("COALESCE"), QStringList{"ALTER TABLESPACE USERS COALESCE"});
    // The user's own refresh, after a tick, reads them again.
    driver.Click("aRefresh");
    EXPECT_EQ(Sandbox.Count("FROM dba_data_files f group by"), 1);
    window.pcStorage->SetActivePage(window.tsDataFiles);
    const TTreeNode* temp = Row(*window.tlDataFiles, 1, "Tempfile");
    ASSERT_NE(temp, nullptr);
    EXPECT_EQ(temp->Text(7), "0");
    // The file of USERS is 100 MB with 62.5 MB free in three extents.
    EXPECT_EQ(Row(*window.tlDataFiles, 6, "USERS")->Text(4), "37.5");
    window.pcStorage->SetActivePage(window.tsControlFiles);
    EXPECT_EQ(window.tlControlFiles->Count(), 2);
    EXPECT_GT(window.tlControlFileSections->Count(), 5);
    window.pcStorage->SetActivePage(window.tsRbsActivity);
    EXPECT_EQ(window.tlRbsActivity->Count(), 2);
}

TEST_F(DatabaseStatistics, AnAutoRefreshKeepsTheFocusAndScrollOfTheTreesThatItFillsAgain)
{
    TfmDatabaseStatistic& window = Open(Database);
    window.pcDatabaseStatistics->SetActivePage(window.tsStorage);
    window.pcStorage->SetActivePage(window.tsControlFiles);
    TTreeList& sections = *window.tlControlFileSections;
    ASSERT_GT(sections.Count(), 5);
    // Forces a scroll range, and the events processed next bring the new height into effect before
    // the maximum is read.
    sections.setFixedHeight(100);
    QApplication::processEvents();
    sections.SetFocusedNode(sections.Node(4));
    // The scroll comes after the focus, so the position recorded below is the final one even if
    // setting the focus moves the view.
    sections.verticalScrollBar()->setValue(sections.verticalScrollBar()->maximum());
    const int scrolled = sections.verticalScrollBar()->value();
    ASSERT_GT(scrolled, 0);
    // The refresh fills the tree again, so the old node may be gone afterwards. Its text and index
    // are compared instead of its address.
    const QString focused = sections.Node(4)->Text();
    Fire(window.tiRefresh);
    ASSERT_NE(sections.FocusedNode(), nullptr);
    EXPECT_EQ(sections.FocusedNode()->Index(), 4);
    EXPECT_EQ(sections.FocusedNode()->Text(), focused);
    EXPECT_EQ(sections.verticalScrollBar()->value(), scrolled);

    // A row under a group of the hit ratios, which are read again on every refresh of the Sessions page.
    window.pcDatabaseStatistics->SetActivePage(window.tsSessions);
    window.pcDetails->SetActivePage(window.tsHitRatios);
    TTreeNode* misses = window.tlHitRatios->Node(2)->FindChild("Cache Misses");
    ASSERT_NE(misses, nullptr);
    window.tlHitRatios->SetFocusedNode(misses);
    Fire(window.tiRefresh);
    ASSERT_NE(window.tlHitRatios->FocusedNode(), nullptr);
    EXPECT_EQ(window.tlHitRatios->FocusedNode()->Text(), "Cache Misses");
    // The text alone is not enough: the focus has to be under the same group as before, looked up
    // again because the groups were refilled as well.
    EXPECT_EQ(window.tlHitRatios->FocusedNode()->Parent(), window.tlHitRatios->Node(2));
}

TEST_F(DatabaseStatistics, TheSgaPiesHaveASliceForEachArea)
{
    TfmDatabaseStatistic& window = Open(Database);
    TDriver driver(window);
    window.pcDatabaseStatistics->SetActivePage(window.tsSGA);
    auto* memory = qobject_cast<QPieSeries*>(ChartOf(*window.chvSgaMemory).series().value(0));
    // The chart and the grid beside it show the same rows, so no area may be dropped for being
    // small.
    EXPECT_EQ(memory->count(), window.dgSgaMemory->Data().RecordCount());
    EXPECT_EQ(memory->slices().first()->label(), "Buffer_Cache");
    // Each area of the SGA once, in the order of the query, with the sizes that do not move.
    const TOracleDataSet& areas = window.dgSgaMemory->Data();
    QStringList names;
    for (int row = 0; row < areas.RecordCount(); ++row)
        names << areas.ValueAt(row, 0).ToString();
    EXPECT_EQ(names,
              (QStringList{"Buffer_Cache", "Shared Pool", "Large Pool", "Java Pool", "Log_Buffer", "Fixed_Sga"}));
    for (const auto& [row, bytes] : {std::pair(0, "301989888"), {2, "16777216"}, {4, "5517312"}, {5, "2217872"}})
        EXPECT_EQ(areas.ValueAt(row, 1).ToString(), bytes) << row;
    auto* pool = qobject_cast<QPieSeries*>(ChartOf(*window.chvSharedPool).series().value(0));
    EXPECT_EQ(pool->count(), 5);
    // Dragging with the left button turns a pie by the distance moved; a move without it does not.
    const qreal start = memory->pieStartAngle();
    // The first move holds no button and only sets the starting point at 10. The second one, held,
    // is 30 pixels further and turns the pie by 30 degrees.
    MoveOver(*window.chvSgaMemory->Widget(), 10, false);
    MoveOver(*window.chvSgaMemory->Widget(), 40, true);
    EXPECT_EQ(memory->pieStartAngle(), start + 30);
    // Start and end have to move together, or the pie would open a gap or overlap itself.
    EXPECT_EQ(memory->pieEndAngle(), memory->pieStartAngle() + 360);
    // Moving on without the button turns nothing, although the distance from the last point is
    // again 30.
    MoveOver(*window.chvSgaMemory->Widget(), 70, false);
    EXPECT_EQ(memory->pieStartAngle(), start + 30);
    // Both pies begin at the same angle, and turning one must not turn the other.
    EXPECT_EQ(pool->pieStartAngle(), start);
    const auto free = [&] {
        const TOracleDataSet& pool = window.dgSharedPool->Data();
        for (int row = 0; row < pool.RecordCount(); ++row) {
            if (pool.ValueAt(row, 0).ToString() == "Free Memory")
                return pool.ValueAt(row, 1).ToString();
        }
        return QString();
    };
    const QString before = free();
    window.aRefresh->Execute();
    // The free memory of the pool moves in the sandbox, so an unchanged figure would mean that the
    // refresh did not read it again.
    EXPECT_NE(free(), before);
    EXPECT_EQ(window.dgSgaSummary->Data().RecordCount(), 4);
    window.pcSga->SetActivePage(window.tsLibraryCache);
    EXPECT_GT(window.dgLibraryCache->Data().RecordCount(), 3);
    window.pcSga->SetActivePage(window.tsDictionaryCache);
    EXPECT_GT(window.dgDictionaryCache->Data().RecordCount(), 3);
}

// The alias gives this test a suite name of its own with the same fixture, so it can be selected
// or left out by name. It checks no values and saves pictures of the pages instead.
TEST_F(GalleryDatabaseStatistics, TheDatabaseStatisticsWindowShowsItsPages)
{
    TfmDatabaseStatistic& window = Open(Database);
    // A fixed size, so that the pictures do not depend on the size the window would open with.
    window.resize(1100, 700);
    SavePicture(window, "services-database-statistics");
    window.pcDatabaseStatistics->SetActivePage(window.tsWaitEvents);
    SavePicture(window, "services-database-statistics-waits");
    window.pcDatabaseStatistics->SetActivePage(window.tsSessions);
    // Adds a second sample, as one point alone draws no line in the chart of the hit ratios.
    window.aRefresh->Execute();
    SavePicture(window, "services-database-statistics-sessions");
    window.pcDetails->SetActivePage(window.tsProcess);
    FocusSession(window, "12");
    // Loads the details of the focused session now, so the picture does not show the page before
    // they arrive.
    Fire(window.tiSwitcher);
    SavePicture(window, "services-database-statistics-process");
    window.pcDatabaseStatistics->SetActivePage(window.tsStorage);
    Settle();
    SavePicture(window, "services-database-statistics-storage");
    window.pcStorage->SetActivePage(window.tsDataFiles);
    SavePicture(window, "services-database-statistics-data-files");
    window.pcDatabaseStatistics->SetActivePage(window.tsSGA);
    SavePicture(window, "services-database-statistics-sga");
}

} // namespace
} // namespace quillon
