/*
 * Follows Oracle calls into the SQL monitor. A notification, raised by a session or directly
 * through NotifyOracleMonitor, becomes an entry in the log file, while queued statement events are
 * formatted into labelled lines for the monitor window and the same file. The monitor is one
 * shared instance that reads the shared settings, so a test changes the options first and then
 * calls ApplyOptions to make them take effect. The tests that compare a whole log switch logging
 * off before they read it. Text in the window may arrive later than the call that caused it, so it
 * is waited for.
 */
#include "controls/panels/nav_bar.h"
#include "foundation/format_settings.h"
#include "oracle/query.h"
#include "services/monitor/delayed_info.h"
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
    // With the time off, entries hold nothing that changes from run to run, which lets the tests
    // compare log text character by character.
    SqlMonitor() { options.ShowTime = false; }

    // A reference into the settings, not a copy: what a test writes here is what ApplyOptions
    // picks up, and what the window's actions store, such as OnTop, can be read back here.
    TSQLMonitorOptions& options = Settings.Preferences.Environment.Tools.SQLMonitor;
    TOracleSession& session = Database.GetSession();
};

using GalleryServices = SqlMonitor;

TEST_F(SqlMonitor, LogsStatementsAndErrorsWithoutAWindowAndWithoutPasswords)
{
    options.LogSQLEvents = true;
    options.SQLLogFile = TempPath("monitor.log");
    TOraSQLMonitor::Instance().ApplyOptions();
    // The commit leaves no entry under the options in force here, which is why the log is expected
    // to begin with the ALTER USER statement that follows it.
    session.Commit();
    session.Execute("ALTER USER hr\nIDENTIFIED BY secret7");
    EXPECT_THROW(session.Execute("DELETE missing"), EOracleError);
    options.LogSQLEvents = false;
    TOraSQLMonitor::Instance().ApplyOptions();
    // No window is open, so logging was the one thing that kept the monitoring on, and switching
    // it off must end it.
    EXPECT_FALSE(IsOracleMonitored());

    const QString log = ReadBytes(options.SQLLogFile);
    EXPECT_TRUE(log.startsWith(
        Format("\r\n/* Description: Query.Execute (SessionMonID: %d) */\r\n ALTER USER hr\r\n", session.Number())))
        << log;
    EXPECT_THAT(log, Contains("\r\nORA-00942"));
    // The password stands on the second line of the statement, so hiding it has to work across the
    // line break.
    EXPECT_THAT(log, testing::Not(Contains("secret7")));
}

// The search for milliseconds ignores case: a format that ends in ".ZZZ" is kept as it stands and
// gets no second ".zzz". In a twelve-hour format the milliseconds land after the am/pm mark, not
// after the seconds.
TEST(SqlMonitorTime, MillisecondsAreAddedAtTheEndOnlyWhenTheLongTimeHasNone)
{
    for (const auto& [longTime, pattern] : {std::pair{"hh:nn:ss", "[dd.mm.yyyy hh:nn:ss.zzz]"},
                                            std::pair{"h:nn:ss am/pm", "[dd.mm.yyyy h:nn:ss am/pm.zzz]"},
                                            std::pair{"hh:nn:ss.zzz", "[dd.mm.yyyy hh:nn:ss.zzz]"},
                                            std::pair{"hh:nn:ss.ZZZ", "[dd.mm.yyyy hh:nn:ss.ZZZ]"}}) {
        TFormatSettings settings;
        settings.ShortDateFormat = "dd.mm.yyyy";
        settings.LongTimeFormat = longTime;
        EXPECT_EQ(SQLMonitorTimeFormat(settings), pattern) << longTime;
    }
}

TEST_F(SqlMonitor, CallsWithoutSqlAreLoggedOnlyWhenNonSqlMessagesAreShownAndEveryBreakEndsALine)
{
    options.LogSQLEvents = true;
    options.SQLLogFile = TempPath("calls.log");
    const auto notify = [&](MonitorPhase phase, const QString& description, const QString& error) {
        NotifyOracleMonitor({.Phase = phase, .SessionNumber = 3, .Description = description, .Error = error});
    };
    // The same four notifications go twice into one file, first with the non-SQL messages off,
    // then on. The first round leaves just the error; the second leaves the commit, a bare heading
    // for Query.Next and the error.
    for (const bool nonSql : {false, true}) {
        TSQLMonitorOperations operations = options.SQLMonitorOperations;
        operations.Set(TSQLMonitorOperation::sqlmFetchRecord, nonSql);
        options.SQLMonitorOperations = operations;
        TOraSQLMonitor::Instance().ApplyOptions();
        // An outcome with neither a description nor an error has nothing to tell and leaves no
        // entry in either round.
        notify(MonitorPhase::After, "", "");
        notify(MonitorPhase::Before, "Session.Commit", "");
        // Even when it is logged, Query.Next goes without its description: its entry holds the
        // session number alone.
        notify(MonitorPhase::Before, "Query.Next", "");
        notify(MonitorPhase::After, "", "ORA-00001: unique constraint violated");
    }
    // Form feed, vertical tab and the Unicode line separator each become a carriage return and
    // line feed. The separator at the end adds no empty line, since an entry closes with a single
    // break whether or not its statement ended in one.
    NotifyOracleMonitor(
        {.SessionNumber = 3, .SQL = QString("select 1\ffrom dual\vwhere 1 = 1") + QChar::LineSeparator});
    options.LogSQLEvents = false;
    TOraSQLMonitor::Instance().ApplyOptions();

    const QString failed = "\r\n/* (SessionMonID: 3)\r\nORA-00001: unique constraint violated */\r\n";
    EXPECT_EQ(QString(ReadBytes(options.SQLLogFile)),
              failed + "\r\n/* Description: Session.Commit (SessionMonID: 3) */\r\n" + "\r\n/* (SessionMonID: 3) */\r\n"
                  + failed + "\r\n/* (SessionMonID: 3) */\r\n select 1\r\nfrom dual\r\nwhere 1 = 1\r\n");
}

TEST_F(SqlMonitor, AQueuedEventReachesTheWindowAndTheLog)
{
    options.LogSQLEvents = true;
    options.SQLLogFile = TempPath("monitor.log");
    const auto window = CreateForm<TfmOraSQLMonitor>();
    // This event ends statement 5 without a start having been queued. The statement is still named
    // ahead of its result.
    TOraSQLMonitor::Instance().Queue.Add({.StatementID = "5", .ResultText = "OK"});

    const QString ending = "-- Statament ID : 5\r\n-- Result       : OK\r\n";
    // It is enough that the window exists; it need not be shown to receive the text.
    EXPECT_TRUE(WaitFor([&] { return window->findChild<TSQLUniMemo*>()->Text().endsWith(ending); }));
    EXPECT_TRUE(QString(ReadBytes(options.SQLLogFile)).endsWith(ending));
}

TEST(DelayedMonitorInfo, LabelsEachEventAndNamesAStatementOnceForItsEnds)
{
    TDelayedMonitorInfo queue;
    const QDateTime time(QDate(2024, 3, 1), QTime(10, 2, 3, 45));
    queue.Add({.StatementID = "7", .IsStart = true, .Text = "SELECT 1\nFROM dual", .Time = time});
    // An end without a time gets no "Finished" line. The durations are milliseconds shown as
    // seconds: 1234 becomes 1.234 and 56 becomes 0.056.
    queue.Add({.StatementID = "7", .ResultText = "1 row", .Duration = 1234, .FetchDuration = 56});
    // Another end of statement 7 adds its lines under the name already written, and without a
    // duration it has no duration line.
    queue.Add({.StatementID = "7", .ResultText = "done", .Time = time});
    // A duration of 0 is not the same as none: it is shown as 0.000 sec, and the missing fetch
    // time leaves out the part after the slash. Having no ID, the event is listed under "Unknown".
    queue.Add({.ResultText = "OK", .Duration = 0});
    // The second event without an ID does not repeat the "Unknown" heading. Its fetch time of 0
    // was given, so it is shown.
    queue.Add({.ResultText = "no rows", .Duration = 3, .FetchDuration = 0});
    EXPECT_EQ(
        queue.FormatQueue(true),
        (QStringList{"", "", "-- Statament ID     : 7", "-- Started          : 03/01/2024 10:02:03.045",
                     "-- Operation        : ", "", "SELECT 1\nFROM dual", "-- Duration / Fetch : 1.234 sec / 0.056 sec",
                     "-- Result           : 1 row", "-- Finished         : 03/01/2024 10:02:03.045",
                     "-- Result           : done", "", "", "-- Statament ID     : Unknown",
                     "-- Duration / Fetch : 0.000 sec", "-- Result           : OK",
                     "-- Duration / Fetch : 0.003 sec / 0.000 sec", "-- Result           : no rows"}));

    // Without the time the labels take the width of the three that are shown.
    queue.Add({.StatementID = "8", .IsStart = true, .Text = "COMMIT", .Time = time});
    // The duration is given but must not appear, because the argument false leaves out durations
    // as well as start and finish times.
    queue.Add({.StatementID = "8", .ResultText = "OK", .Duration = 5});
    EXPECT_EQ(queue.FormatQueue(false),
              (QStringList{"", "", "-- Statament ID : 8", "-- Operation    : ", "", "COMMIT", "-- Result       : OK"}));
    // Formatting empties the queue, so a second call finds nothing to list.
    EXPECT_EQ(queue.FormatQueue(false), QStringList());
    // The same statement run again is named again.
    queue.Add({.StatementID = "8", .IsStart = true, .Text = "COMMIT", .Time = time});
    EXPECT_EQ(queue.FormatQueue(false),
              (QStringList{"", "", "-- Statament ID : 8", "-- Operation    : ", "", "COMMIT"}));
}

TEST_F(SqlMonitor, SavesAsTextAndListsItsCommandsInOrder)
{
    const auto window = CreateForm<TfmOraSQLMonitor>();
    const auto* editor = window->findChild<TEditFrame*>("frmEdit");
    EXPECT_EQ(editor->dlgSave.Options.Filter, "Text Files (*.txt)|*.txt|SQL Files (*.sql)|*.sql|All files (*.*)|*.*");
    EXPECT_EQ(editor->dlgSave.Options.DefaultExtension, "txt");
    QStringList commands;
    for (const TNavItem* item : window->findChild<TNavGroup*>("ngGeneral")->Items())
        commands += item->Action()->objectName();
    EXPECT_EQ(commands,
              (QStringList{"aClear", "sqlSaveToFile", "sqlSearch", "sqlSearchNext", "aShowOptions", "aDefaultSize"}));
    // Always on Top stays on the toolbar.
    EXPECT_TRUE(window->ToolBar->Links().Contains(window->findChild<QAction*>("aAlwaysOnTop")));
    // The window is expected to carry its own help context, so a changed number here means that
    // its help opens elsewhere.
    EXPECT_EQ(HelpContextOf(window.get()), 9192);

    // Shown, it takes the database that the user works with.
    TDriver ui(*window);
    EXPECT_TRUE(WaitFor([&] { return editor->DatabaseItem() == &Database; }));
}

TEST_F(SqlMonitor, AlwaysOnTopKeepsAWindowOfItsOwnAboveOthersUntilItIsTurnedOffAndRemembersIt)
{
    const auto window = CreateForm<TfmOraSQLMonitor>();
    // The flag belongs to a top-level window, so the test makes sense only while the form is not a
    // child inside the main window.
    ASSERT_FALSE(window->IsMdiChild());
    auto* onTop = window->findChild<QAction*>("aAlwaysOnTop");
    // Read from the top-level widget that holds the form, and afresh at each call, so the checks
    // see the state after each trigger.
    const auto above = [&] { return window->window()->windowFlags().testFlag(Qt::WindowStaysOnTopHint); };
    EXPECT_FALSE(above());
    onTop->trigger();
    EXPECT_TRUE(above());
    EXPECT_TRUE(options.OnTop);
    onTop->trigger();
    EXPECT_FALSE(onTop->isChecked());
    EXPECT_FALSE(above());
    EXPECT_FALSE(options.OnTop);
}

TEST_F(SqlMonitor, TheEditorSetsNoBookmarksFromItsMenuAndFoldsNothingEvenAfterTheEditorOptionsAreApplied)
{
    const auto window = CreateForm<TfmOraSQLMonitor>();
    TSQLUniMemo& memo = *window->findChild<TSQLUniMemo*>();
    // The menu is brought up by a real context menu event, so the entries are examined as the user
    // would get them, and then hidden again so that it does not stay open over the rest of the
    // test.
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

// "Clear log" keeps the file within the limit by dropping its oldest entries; without it the limit is not one.
TEST_F(SqlMonitor, TheLogIsKeptWithinItsLimitOnlyWhenItIsToBeCleared)
{
    // An entry here takes 60 or 61 bytes, so 40 of them come to 2430: well over the limit of 1024,
    // and over the 2048 that the uncleared log must exceed. Each case has a file of its own, so
    // neither sees the other's entries.
    for (const bool cleared : {false, true}) {
        options.LogSQLEvents = true;
        options.SQLLogFile = TempPath(Format("limited%d.log", int(cleared)));
        options.ClearSQLLog = cleared;
        options.SQLLogLimit = 1;
        TOraSQLMonitor::Instance().ApplyOptions();
        for (int statement = 0; statement < 40; ++statement)
            NotifyOracleMonitor({.SessionNumber = 3, .SQL = Format("select %d from dual where 1 = 1", statement)});
        options.LogSQLEvents = false;
        TOraSQLMonitor::Instance().ApplyOptions();

        const QString log = ReadBytes(options.SQLLogFile);
        EXPECT_TRUE(log.endsWith(" select 39 from dual where 1 = 1\r\n")) << cleared;
        EXPECT_EQ(log.contains(" select 0 from dual"), !cleared) << cleared;
        if (cleared)
            EXPECT_LE(log.size(), 1024);
        else
            EXPECT_GT(log.size(), 2048);
    }
}

// The limit counts kilobytes of 1024 bytes: the log grows up to the whole limit and never past it.
TEST_F(SqlMonitor, TheLogLimitCountsKilobytesOf1024Bytes)
{
    options.LogSQLEvents = true;
    options.SQLLogFile = TempPath("fifty.log");
    options.ClearSQLLog = true;
    options.SQLLogLimit = 50;
    TOraSQLMonitor::Instance().ApplyOptions();
    qint64 largest = 0;
    // These 1500 entries come to more than 90000 bytes, enough to pass the limit of 51200. The
    // size is taken after each one because the file shrinks again when old entries are dropped.
    for (int statement = 0; statement < 1500; ++statement) {
        NotifyOracleMonitor({.SessionNumber = 3, .SQL = Format("select %d from dual where 1 = 1", statement)});
        largest = std::max(largest, QFileInfo(options.SQLLogFile).size());
    }
    options.LogSQLEvents = false;
    TOraSQLMonitor::Instance().ApplyOptions();
    EXPECT_LE(largest, 50 * 1024);
    // An entry has at most 63 bytes, so a log that is cut only when the next entry does not fit
    // must come within 100 bytes of the limit. Counting a kilobyte as 1000 bytes would stop at
    // 50000 and fail here.
    EXPECT_GT(largest, 50 * 1024 - 100);
}

// Without the non-SQL messages, the outcome of a call is logged only for a query that has bind variables.
TEST_F(SqlMonitor, AnOutcomeIsLoggedOnlyForAQueryWithBindVariables)
{
    options.LogSQLEvents = true;
    options.SQLLogFile = TempPath("outcomes.log");
    TSQLMonitorOperations operations = options.SQLMonitorOperations;
    operations.Set(TSQLMonitorOperation::sqlmFetchRecord, false);
    options.SQLMonitorOperations = operations;
    TOraSQLMonitor::Instance().ApplyOptions();
    TOracleVariables none, one;
    one.Declare("ID", OracleType::Integer);
    // No variables at all and an empty set of them are treated alike: neither outcome is logged.
    // The pair's type is spelled out so that nullptr and the addresses share one list.
    for (const auto& [variables, outcome] : {std::pair<const TOracleVariables*, const char*>{nullptr, "no variables"},
                                             {&none, "0 variables"},
                                             {&one, "1 variable"}})
        NotifyOracleMonitor(
            {.Phase = MonitorPhase::After, .SessionNumber = 3, .Description = outcome, .Variables = variables});
    options.LogSQLEvents = false;
    TOraSQLMonitor::Instance().ApplyOptions();
    EXPECT_EQ(QString(ReadBytes(options.SQLLogFile)), "\r\n/* Description: 1 variable (SessionMonID: 3) */\r\n");
}

// The alias gives this test a suite name of its own while it keeps the SqlMonitor fixture, so the
// tests that save pictures can be selected by name.
TEST_F(GalleryServices, TheMonitorShowsTheCallsOfWorkersWhileItIsOpen)
{
    auto window = CreateForm<TfmOraSQLMonitor>();
    window->Show();
    // The call runs on another thread and is finished before the window is examined; its text may
    // still be on the way to the window, hence the wait.
    std::thread([this] { session.SelectValue("SELECT COUNT(*)\n  FROM emp"); }).join();
    const auto* editor = window->findChild<TSQLUniMemo*>();
    EXPECT_TRUE(WaitFor([&] { return editor->Text().contains("FROM emp"); }));
    window->resize(900, 520); // it opens as large as the screen
    SavePicture(*window, "services-sql-monitor");
    // Logging to a file is off here, so destroying the window removes the last reason to monitor.
    // The editor pointer belongs to the window and must not be used after this.
    window.reset();
    EXPECT_FALSE(IsOracleMonitored());
}

} // namespace
} // namespace quillon
