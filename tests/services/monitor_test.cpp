#include "oracle/query.h"
#include "services/monitor/monitor_window.h"
#include "services/monitor/sql_monitor.h"
#include "shell/support/shell_test.h"
#include "sqleditor/editor_globals.h"

#include <thread>

namespace quillon {
namespace {

using namespace test;

class SqlMonitor : public TShellTest {
protected:
    SqlMonitor() { options.ShowTime = false; }

    TSQLMonitorOptions& options = Settings.Preferences.Environment.Tools.SQLMonitor;
    TOracleSession& session = Database.GetSession();
};

using GalleryServices = SqlMonitor;

TEST_F(SqlMonitor, LogsStatementsAndErrorsWithoutAWindowAndWithoutPasswords)
{
    options.LogSQLEvents = true;
    options.SQLLogFile = TempPath("monitor.log");
    TOraSQLMonitor::Instance().ApplyOptions();
    session.Commit();
    session.Execute("ALTER USER hr\nIDENTIFIED BY secret7");
    EXPECT_THROW(session.Execute("DELETE missing"), EOracleError);
    options.LogSQLEvents = false;
    TOraSQLMonitor::Instance().ApplyOptions();
    EXPECT_FALSE(IsOracleMonitored());

    const QString log = ReadBytes(options.SQLLogFile);
    EXPECT_TRUE(log.startsWith(
        Format("\r\n/* Description: Query.Execute (SessionMonID: %d) */\r\n ALTER USER hr\r\n", session.Number())))
        << log;
    EXPECT_THAT(log, Contains("\r\nORA-00942"));
    EXPECT_THAT(log, testing::Not(Contains("secret7")));
}

TEST_F(SqlMonitor, AQueuedEventReachesTheWindowAndTheLog)
{
    options.LogSQLEvents = true;
    options.SQLLogFile = TempPath("monitor.log");
    const auto window = CreateForm<TfmOraSQLMonitor>();
    TOraSQLMonitor::Instance().Queue.Add({.StatementID = "5", .ResultText = "OK"});

    const QString ending = "-- Statament ID : 5\r\n-- Result       : OK\r\n";
    EXPECT_TRUE(WaitFor([&] { return window->findChild<TSQLUniMemo*>()->Text().endsWith(ending); }));
    EXPECT_TRUE(QString(ReadBytes(options.SQLLogFile)).endsWith(ending));
}

TEST_F(SqlMonitor, TheEditorSetsNoBookmarksFromItsMenuAndFoldsNothingEvenAfterTheEditorOptionsAreApplied)
{
    const auto window = CreateForm<TfmOraSQLMonitor>();
    TSQLUniMemo& memo = *window->findChild<TSQLUniMemo*>();
    QContextMenuEvent click(QContextMenuEvent::Mouse, {20, 5}, memo.mapToGlobal(QPoint(20, 5)));
    QCoreApplication::sendEvent(memo.viewport(), &click);
    memo.PopupMenu->hide();
    const QList<QAction*> entries = memo.PopupMenu->actions();
    const auto toggles = std::ranges::find(entries, QString("Toggle Bookmarks"), &QAction::text);
    ASSERT_NE(toggles, entries.end());
    EXPECT_FALSE((*toggles)->isVisible());
    EXPECT_FALSE(memo.CodeFolding());
    EXPECT_EQ(memo.BandWidth(memo::FoldingBand), 0);

    // The options, which fold by default, switch it on again until the window is next activated.
    ASSERT_TRUE(GlobalEditorProperties().General.CodeFolding);
    ApplyEditorOptionsToAllFrames();
    EXPECT_GT(memo.BandWidth(memo::FoldingBand), 0);
    window->Show();
    window->activateWindow();
    EXPECT_TRUE(WaitFor([&] { return !memo.CodeFolding(); }));
    EXPECT_EQ(memo.BandWidth(memo::FoldingBand), 0);
}

TEST_F(GalleryServices, TheMonitorShowsTheCallsOfWorkersWhileItIsOpen)
{
    auto window = CreateForm<TfmOraSQLMonitor>();
    window->Show();
    std::thread([this] { session.SelectValue("SELECT COUNT(*)\n  FROM emp"); }).join();
    const auto* editor = window->findChild<TSQLUniMemo*>();
    EXPECT_TRUE(WaitFor([&] { return editor->Text().contains("FROM emp"); }));
    window->resize(900, 520); // it opens as large as the screen
    SavePicture(*window, "services-sql-monitor");
    window.reset();
    EXPECT_FALSE(IsOracleMonitored());
}

} // namespace
} // namespace quillon
