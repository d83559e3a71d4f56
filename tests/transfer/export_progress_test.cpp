/*
 * Checks how an export's stream of events is thinned out and shown to the user. The balancer tests
 * drive a made-up millisecond clock and clear the pending count after each reported record, as the
 * balancer counts on from there. The frame tests call the handler directly, with no worker
 * running: Begin, the amounts, perhaps Stopped, then Ended and Finishing, after which status and
 * summary are compared. A failure goes from Failed straight to Finishing.
 */
#include "controls/support/window_testing.h"
#include "support/testing.h"
#include "transfer/export/export_progress_frame.h"
#include "transfer/export/export_thread.h"

#include <QTextBlock>
#include <QTextDocument>

namespace quillon {
namespace {

using enum ExportProgress;

/// The lines of the log that are shown in red.
QStringList RedLines(const TExportProgressFrame& frame)
{
    QStringList lines;
    // The colour is read from a line's first fragment only, so a line that turns red further on is
    // not counted. Empty blocks are passed over first because they have no fragment to read.
    for (QTextBlock block = frame.reLog->document()->begin(); block.isValid(); block = block.next())
        if (!block.text().isEmpty() && block.begin().fragment().charFormat().foreground().color() == QColor(Qt::red))
            lines << block.text();
    return lines;
}

TEST(ProgressBalancer, ReportsEveryRecordOfASlowExport)
{
    quint64 now = 1;
    // The clock captures `now` by reference, so changing the variable moves the balancer's time
    // without any waiting.
    TProgressBalancer balancer([&] { return now; });
    balancer.Reset();
    for (int record = 1; record <= 5; ++record) {
        // Two seconds pass for each record, so no report may be held back and the pending count is
        // 1 each time.
        now += 2000;
        EXPECT_TRUE(balancer.Tick(record)) << record;
        EXPECT_EQ(balancer.GetPending(), 1);
        balancer.ClearPending();
    }
}

TEST(ProgressBalancer, ReportsTenTimesLessOftenWhileReportsComeFast)
{
    quint64 now = 1;
    TProgressBalancer balancer([&] { return now; });
    balancer.Reset();
    int reports = 0, total = 0;
    std::map<int, int> stepAfter;
    for (int record = 1; record <= 20'000; ++record) {
        ++now; // a millisecond a record
        if (balancer.Tick(record)) {
            ++reports;
            total += balancer.GetPending();
            balancer.ClearPending();
        }
        if (record == 20 || record == 200 || record == 2000)
            stepAfter[record] = balancer.Step();
    }
    // Records ticked since the last report are still pending; without them the sum could fall
    // short of 20,000.
    total += balancer.GetPending();
    // A new step takes effect at the next record that is due under the old one.
    EXPECT_EQ(stepAfter[20], 10);
    EXPECT_EQ(stepAfter[200], 100);
    EXPECT_EQ(stepAfter[2000], 1000);
    EXPECT_EQ(total, 20'000);
    // A fixed step of 10 would give 2,000 reports for these records, so the bound holds only if
    // the step keeps growing.
    EXPECT_LT(reports, 60);
}

TEST(ProgressBalancer, SettlesNearOneReportASecond)
{
    quint64 now = 1;
    TProgressBalancer balancer([&] { return now; });
    balancer.Reset();
    for (int record = 1; record <= 200'000; ++record) {
        // 200,000 records thus take 20,000 ms. At this rate the bounds below, 1,000 and 20,000
        // records, equal 0.1 and 2 seconds between reports.
        now += record % 10 == 0 ? 1 : 0; // ten records a millisecond
        if (balancer.Tick(record))
            balancer.ClearPending();
    }
    // 10,000 records a second: steps grow tenfold until a report takes a second or more.
    EXPECT_GE(balancer.Step(), 1'000);
    EXPECT_LE(balancer.Step(), 20'000);
}

TEST(ExportProgressFrame, CountsLogsAndSumsUpARun)
{
    TExportProgressFrame frame;
    frame.HandleProgress(Begin);
    frame.HandleProgress(Skipped, 1);
    frame.HandleProgress(Exported, 4);
    frame.HandleProgress(Exported, 1);
    // The amounts are increments, and the label adds skipped records to exported ones: 1 + 4 + 1 =
    // 6. The summary keeps them apart, as 1 and 5.
    EXPECT_EQ(frame.laExportedValue->text(), "6");
    frame.HandleProgress(Ended);
    frame.HandleProgress(Finishing);
    EXPECT_EQ(frame.paInfo->text(), "Export finished successfully!");
    EXPECT_EQ(frame.LogText().trimmed(), "Preparing to export the data\nExporting data...\nExport finished "
                                         "successfully!\nSkipped records: 1\nExported records: 5");
    EXPECT_EQ(RedLines(frame), QStringList());
    // A record that its column cannot take is told in red.
    frame.HandleProgress(Rejected, 3, "too long");
    // For Rejected the number names the record, while for Skipped and Exported it is an amount to
    // add.
    EXPECT_EQ(RedLines(frame), QStringList{"Record 3 is left out: too long"});
}

TEST(ExportProgressFrame, AFailureOrAStopIsNeverShownAsSuccess)
{
    TExportProgressFrame frame;
    // The failure arrives without a Begin, so the summary must also work with both counts still at
    // zero.
    frame.HandleProgress(Failed, 0, "Failed: no table");
    frame.HandleProgress(Finishing);
    EXPECT_EQ(frame.paInfo->text(), "Export finished with errors");
    EXPECT_EQ(frame.LogText().trimmed(),
              "Error: Failed: no table\nExport finished with errors\nSkipped records: 0\nExported records: 0");
    EXPECT_EQ(RedLines(frame), (QStringList{"Error: Failed: no table", "Export finished with errors"}));

    frame.HandleProgress(Begin);
    frame.HandleProgress(Exported, 3);
    frame.HandleProgress(Stopped);
    // Ended follows a stop as well, and must not turn the interrupted run into a success.
    frame.HandleProgress(Ended);
    frame.HandleProgress(Finishing);
    EXPECT_EQ(frame.paInfo->text(), "Interrupted by user!");
    EXPECT_FALSE(frame.LogText().contains("successfully"));
    EXPECT_TRUE(frame.LogText().trimmed().endsWith("Interrupted by user!\nSkipped records: 0\nExported records: 3"));
    // The two red lines of the failed run are gone, so a new run on the same frame starts with a
    // fresh log.
    EXPECT_EQ(RedLines(frame), QStringList{"Interrupted by user!"});

    // The next run that goes well owes nothing to the failure or the stop before it.
    frame.HandleProgress(Begin);
    frame.HandleProgress(Exported, 2);
    frame.HandleProgress(Ended);
    frame.HandleProgress(Finishing);
    EXPECT_EQ(frame.paInfo->text(), "Export finished successfully!");
    EXPECT_TRUE(
        frame.LogText().trimmed().endsWith("Export finished successfully!\nSkipped records: 0\nExported records: 2"))
        << frame.LogText().toStdString();
    EXPECT_EQ(RedLines(frame), QStringList());
}

TEST(ExportProgressFrame, ShowsTheTimeAndTheSpeed)
{
    TExportProgressFrame frame;
    frame.HandleProgress(Begin);
    frame.HandleProgress(Exported, 300);
    // Each tick counts as one second, so two ticks give 300 / 2 = 150 rows a second.
    frame.TimerTick();
    frame.TimerTick();
    EXPECT_EQ(frame.laTimeValue->text(), "0:00:02");
    EXPECT_EQ(frame.laSpeedValue->text(), "150 rows/sec");
}

TEST(ExportProgressFrame, SkippedRowsCountTowardsTheSpeedAndTheTimeRunsPastAMinute)
{
    TExportProgressFrame frame;
    frame.HandleProgress(Begin);
    // With zero seconds elapsed there is nothing to divide by, and the speed must read 0.
    EXPECT_EQ(frame.laSpeedValue->text(), "0 rows/sec") << "no time has passed yet";
    frame.HandleProgress(Skipped, 50);
    frame.HandleProgress(Exported, 100);
    for (int second = 0; second < 75; ++second)
        frame.TimerTick();
    EXPECT_EQ(frame.laTimeValue->text(), "0:01:15");
    // Both kinds of row count: (50 + 100) / 75 seconds = 2.
    EXPECT_EQ(frame.laSpeedValue->text(), "2 rows/sec");
    EXPECT_EQ(frame.laExportedValue->text(), "150");
}

} // namespace
} // namespace quillon
