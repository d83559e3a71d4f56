// A data frame on a query of a million rows of ten columns: its first rows, loading all, and scrolling at both ends.

#include "controls/core/application.h"
#include "datagrid/oracle/ora_data_frame.h"
#include "metadata/database/database.h"
#include "metadata/support/metadata_test.h"
#include "oracle/query.h"
#include "support/figures.h"

#include <QScrollBar>
#include <optional>

using namespace quillon;

namespace {

constexpr int AllRows = 1'000'000;
constexpr int Runs = 3;
constexpr int ScrolledPages = 100;
/// Rounds of the first rows, each of which shows both tables once.
constexpr int FirstRowsRounds = 7;
/// A stall is one spell of the event loop, which a busy machine may lengthen at any moment: its figure is the median
/// of so many rounds.
constexpr int StallRounds = 5;

void FillTables(TOracleSession& session)
{
    session.Execute("CREATE TABLE thousand AS SELECT LEVEL - 1 AS n FROM dual CONNECT BY LEVEL <= 1000");
    for (const QString table : {"million", "few"}) {
        session.Execute(
            "CREATE TABLE " + table
            + " (id NUMBER(9), customer NUMBER(9), quantity NUMBER(4), price NUMBER(9,2), total NUMBER, "
              "placed DATE, status VARCHAR2(10), city VARCHAR2(30), product VARCHAR2(40), remark VARCHAR2(200))");
    }
    session.Execute("INSERT INTO million SELECT a.n * 1000 + b.n, b.n * 7, a.n, b.n + 0.25, a.n * 100 + 0.5, "
                    "DATE '2020-01-01' + a.n, 'SHIPPED', 'Zürich ' || a.n, 'Article number ' || b.n, "
                    "DECODE(MOD(b.n, 3), 0, NULL, 'Leave it with the neighbour') FROM thousand a, thousand b");
    session.Execute("INSERT INTO few SELECT * FROM million WHERE id < 1000");
    session.Commit();
}

/// Takes every value, and keeps none.
void Fetch(TOracleSession& session, const QString& sql, const std::function<void(const TValue&)>& take)
{
    TOracleQuery query(session, sql);
    for (query.Execute(); !query.Eof(); query.Next()) {
        for (int i = 0; i < query.FieldCount(); ++i)
            take(query.Field(i));
    }
}

/// The longest time, in milliseconds, for which the event loop has not come round.
class TStallMeter {
public:
    TStallMeter()
    {
        m_timer.callOnTimeout([this] { Tick(); });
        m_timer.start(5);
        m_since.start();
    }

    double Tick()
    {
        m_longest = std::max(m_longest, m_since.nsecsElapsed() / 1e6);
        m_since.start();
        return m_longest;
    }

private:
    QTimer m_timer;
    QElapsedTimer m_since;
    double m_longest = 0;
};

void Show(TOraDataFrame& frame, const QString& table)
{
    SetDataFrameQuery(frame, "SELECT * FROM " + table);
    frame.RefreshData();
    while (frame.IsBusy())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QCoreApplication::processEvents();
    frame.repaint();
    if (!frame.ReturnsRows())
        qFatal("The query gave no rows");
}

/// The best of several, each without the count that the one before has left running.
/// Showing the first rows of a table, the data closed again after each run.
bench::TMeasure FirstRowsSeconds(TOraDataFrame& frame, const QString& table)
{
    return [&frame, table] {
        const double seconds = bench::Seconds([&] { Show(frame, table); });
        frame.CloseData();
        return seconds * 1000;
    };
}

/// The longest stall of the GUI thread while the rows of a table are loaded, the data closed again first.
bench::TMeasure StallMilliseconds(TOraDataFrame& frame, const QString& table)
{
    return [&frame, table] {
        frame.CloseData();
        TStallMeter stalls;
        Show(frame, table);
        return stalls.Tick();
    };
}

/// Milliseconds of a page scrolled, at the end of the rows or at their start.
bench::TMeasure PageMilliseconds(TGridView& view, bool atEnd)
{
    return [&view, atEnd] {
        QScrollBar& bar = *view.verticalScrollBar();
        const auto scroll = [&] {
            for (int page = 0; page < ScrolledPages; ++page) {
                bar.setValue(atEnd ? bar.maximum() - page * bar.pageStep() : page * bar.pageStep());
                view.viewport()->repaint();
            }
        };
        return bench::Seconds(scroll, Runs) * 1000 / ScrolledPages;
    };
}

} // namespace

int main(int argc, char** argv)
{
    const test::TPrivateHome home;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const TApplication application(argc, argv);
    TSandboxDatabase sandbox;
    sandbox.StopJournal();
    TOraDatabase database;
    test::RegisterSandbox(database, sandbox);
    database.ConnectOrThrow();
    FillTables(database.GetSession());

    QWidget window;
    TOraDataFrame& frame = *CreateFrame<TOraDataFrame>(&window);
    Lay(&window, Flush{&frame});
    window.resize(1280, 720);
    window.show();
    frame.SetDatabase(&database);
    bench::Report("grid: the first rows of a million, against those of a thousand", FirstRowsSeconds(frame, "million"),
                  FirstRowsSeconds(frame, "few"), "ms", 2, FirstRowsRounds);

    qint64 csvBytes = 0;
    const QString all = "SELECT * FROM million";
    Fetch(database.GetSession(), all, [&](const TValue& value) { csvBytes += value.ToBytes().size() + 1; });
    database.LoadAllRowsMode = true;
    bench::PeakMegabytes([&] { Show(frame, "few"); });
    frame.CloseData();
    double seconds = 0;
    const double megabytes = bench::PeakMegabytes([&] { seconds = bench::Seconds([&] { Show(frame, "million"); }); });
    std::printf("grid: the first load, into memory that the process had not used before, took %.3f s\n", seconds);
    if (frame.GetDataSet().RecordCount() != AllRows)
        qFatal("Only %d rows were loaded", frame.GetDataSet().RecordCount());
    bench::Report(
        "grid: loading a million rows, against the bare fetch",
        [&] {
            frame.CloseData();
            return bench::Seconds([&] { Show(frame, "million"); });
        },
        bench::Timed([&] { Fetch(database.GetSession(), all, [](const TValue&) {}); }), "s", 1.1, 3);
    if (frame.GetDataSet().RecordCount() != AllRows)
        qFatal("Only %d rows were loaded", frame.GetDataSet().RecordCount());
    bench::Report("grid: their memory, against their size as CSV", megabytes, csvBytes / 1048576.0, "MB", 3);

    TGridView& view = *frame.dgData->FocusedView();
    bench::Report("grid: a page scrolled at the end, against one at the start", PageMilliseconds(view, true),
                  PageMilliseconds(view, false), "ms", 2);
    // The stall of loading a thousand rows, whose cost is that of making and fitting the view, is the yardstick for
    // that of a million; each round counts for both figures.
    const bench::TRounds stalls =
        bench::Alternate(StallRounds, StallMilliseconds(frame, "million"), StallMilliseconds(frame, "few"));
    bench::Report("grid: the longest stall of the GUI thread while loading a million rows, against a thousand", stalls,
                  "ms", 1.5);
    bench::Report("grid: the longest stall of the GUI thread while loading a million rows, against a frame of 16 ms",
                  bench::TRounds{stalls.Ours, std::vector<double>(stalls.Ours.size(), 16)}, "ms", 1);
    frame.Release();
    return bench::ExitCode();
}
