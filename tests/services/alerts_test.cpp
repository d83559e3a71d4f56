/*
 * Proves that the alert checks of the statistics window raise the right alerts, once each, and
 * that the window starts, shows, stores and drops them properly. A check number selects an entry
 * of AlertChecks(), its SQL yields rows, and a TAlertMonitor turns the rows into alerts by
 * comparing them with the value it kept for that check. The model tests feed that monitor handmade
 * rows, so the order of their readings matters: each expectation depends on what the earlier
 * readings left behind. The window tests run real queries against a sandbox database and wait for
 * the timers to bring the results. The last test runs the SQL of each check before and after its
 * condition is created.
 */
#include "foundation/support/scripted_messages.h"
#include "server/explorer_routes.h"
#include "services/statistics/statistics_window.h"
#include "shell/support/shell_test.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace quillon {
namespace {

using namespace test;

// Fixture for the tests that need a window and a sandbox database. Opening the window does not
// start the monitor: a test does that itself through the check box or the toolbar action, after it
// has prepared the data.
class DatabaseAlerts : public TShellTest {
protected:
    /// The window with only these checks on, each started as soon as the last one ended.
    TfmDatabaseStatistic& Open(const QList<int>& checks)
    {
        // The setting holds one character per check, at the place of its number, so {2} becomes
        // "0010" followed by zeros up to AlertCheckCount.
        QString enabled(AlertCheckCount, u'0');
        for (const int check : checks)
            enabled = WithAlertCheckEnabled(enabled, check, true);
        Settings.GetToolOptions().MonitoringAlerts = enabled;
        ShowDatabaseStatistics(Database);
        auto* window = FindFormOfClass<TfmDatabaseStatistic>();
        // This shortens only the wait after a check that was started. The wait after a disabled
        // check is SkipInterval and keeps its value.
        window->AlertSchedule().CheckInterval = std::chrono::milliseconds(1);
        return *window;
    }
};

using GalleryDatabaseAlerts = DatabaseAlerts;

// Builds a result row of a single column. Checks that name a user need a second column, so their
// tests write the row out.
TAlertResultRow Reading(const QString& column, const QString& value)
{
    // The inner braces make one cell of column and value, the outer ones the row that holds it.
    return {{column, value}};
}

// Gives each result the same time, so whether an alert comes depends on the rows and on what the
// monitor kept, not on the clock.
QList<TDatabaseAlert> Take(TAlertMonitor& monitor, int check, const QList<TAlertResultRow>& rows)
{
    return monitor.TakeResult(check, rows, "2024-03-01 10:00:00");
}

// Runs one monitor through the counts 3, 3, none and 4. Only the first 3 and the 4 may raise an
// alert, since a count is compared with the last one reported and not with a threshold.
TEST(DatabaseAlertsModel, ACountCheckAlertsOnANewCountOnly)
{
    TAlertMonitor monitor;
    // Names the objects SCOTT.V1 up to SCOTT.V<count>, so a larger count holds the same objects as
    // a smaller one and some more.
    const auto objects = [](int count) {
        QList<TAlertResultRow> rows;
        for (int index = 1; index <= count; ++index)
            rows << Reading("OBJ_NAME", Format("SCOTT.V%d", index));
        return rows;
    };
    const QList<TDatabaseAlert> first = Take(monitor, 2, objects(3));
    // An assertion that ends the test, because reading first[0] from an empty list would be out of
    // range. The size checks before other indexed reads serve the same purpose.
    ASSERT_EQ(first.size(), 1);
    EXPECT_EQ(first[0].Message, "3 invalid object(s)");
    EXPECT_EQ(first[0].Significance, AlertSignificance::Critical);
    EXPECT_EQ(first[0].Details, (QStringList{"SCOTT.V1", "SCOTT.V2", "SCOTT.V3"}));
    EXPECT_TRUE(Take(monitor, 2, objects(3)).isEmpty());
    // No rows raise nothing and leave the count that was last reported.
    EXPECT_TRUE(Take(monitor, 2, {}).isEmpty());
    EXPECT_EQ(monitor.LastValue(2), "3");
    // Four rows against the kept 3 make a new count. The alert then lists all four objects, not
    // only the one that was added.
    const QList<TDatabaseAlert> more = Take(monitor, 2, objects(4));
    ASSERT_EQ(more.size(), 1);
    EXPECT_EQ(more[0].Message, "4 invalid object(s)");
    EXPECT_EQ(more[0].Details.size(), 4);
}

// Follows ratio checks through readings where both conditions matter: the value must lie beyond
// the threshold, and it must be more than five points away from the value kept at the last alert.
TEST(DatabaseAlertsModel, ARatioCheckAlertsWhenItCrossesItsThresholdAndHasMovedSinceItsLastAlert)
{
    TAlertMonitor monitor;
    const auto ratio = [&](const QString& value) { return Take(monitor, 7, {Reading("BC_HIT_RATIO", value)}); };
    const QList<TDatabaseAlert> first = ratio("93");
    ASSERT_EQ(first.size(), 1);
    EXPECT_EQ(first[0].Message, "The Buffer Cache Hit Ratio value is too small - 93%");
    EXPECT_EQ(first[0].Significance, AlertSignificance::Notice);
    // The figure in this text is advice and not the threshold of the check: 93 is larger than 90
    // and has still raised the alert.
    EXPECT_EQ(first[0].Details, QStringList{"Must be larger than 90%"});
    // 92 is beyond the threshold too, but only one point away from the kept 93, so it stays
    // silent.
    EXPECT_TRUE(ratio("92").isEmpty());
    // 86 is seven points below the kept 93, which is more than five, so the check speaks again and
    // 86 becomes the kept value.
    ASSERT_EQ(ratio("86").size(), 1);
    EXPECT_EQ(monitor.LastValue(7), "86");
    // A worst reading raises an alert on the first run; a null one never does.
    TAlertMonitor fresh;
    // A reading of 3 is less than five points from zero. A monitor that took "nothing kept yet"
    // for a kept 0 would miss this alert.
    const QList<TDatabaseAlert> pool = Take(fresh, 5, {Reading("PERCENT_SHARED_POOL_FREE", "3")});
    ASSERT_EQ(pool.size(), 1);
    EXPECT_EQ(pool[0].Significance, AlertSignificance::Critical);
    EXPECT_EQ(pool[0].Details, QStringList{"Must be larger than 20%"});
    // An empty text stands for the null. Read as 0 it would lie far below the threshold and raise
    // an alert.
    EXPECT_TRUE(Take(fresh, 8, {Reading("DDC_HIT_RATIO", "")}).isEmpty());
    // A server that writes a decimal comma is read as well.
    const QList<TDatabaseAlert> comma = Take(fresh, 8, {Reading("DDC_HIT_RATIO", "70,5")});
    ASSERT_EQ(comma.size(), 1);
    EXPECT_EQ(comma[0].Significance, AlertSignificance::Critical);
    // The row of this check also carries the user, whom the message names after the value.
    const QList<TDatabaseAlert> hog = Take(fresh, 9, {{{"IOHOG", "80.5"}, {"USERNAME", "SCOTT"}}});
    ASSERT_EQ(hog.size(), 1);
    EXPECT_EQ(hog[0].Message, "The Top I/O Hog value is too large - 80.5% for user SCOTT");
    // A later session that passes when the first does not has an alert of its own, not a detail of another one.
    const QList<TDatabaseAlert> next =
        Take(fresh, 9, {{{"IOHOG", "80.5"}, {"USERNAME", "SCOTT"}}, {{"IOHOG", "45"}, {"USERNAME", "HR"}}});
    // SCOTT's 80.5 has not moved since the alert above and does not pass. HR's 45 is above 40 and
    // 35.5 points from the kept value, so it passes and supplies the message.
    ASSERT_EQ(next.size(), 1);
    EXPECT_EQ(next[0].Message, "The Top I/O Hog value is too large - 45% for user HR");
}

// Tests the exact edges of both conditions for the six ratio checks: the threshold itself, the
// first whole point beyond it, and moves of five and six points from there.
TEST(DatabaseAlertsModel, EachRatioCheckAlertsPastItsThresholdAndAgainOnlyAfterMovingMoreThanFive)
{
    // Past, the first reading beyond the threshold; each next reading goes further by whole points.
    const struct {
        int Check;
        QString Column;
        // A reading equal to the threshold raises nothing, so the comparison is strict.
        QString AtThreshold;
        int Past;
        // The direction that makes the reading worse: -1 for a ratio that can be too small, 1 for
        // one that can be too large.
        int Step;
    } cases[] = {{5, "PERCENT_SHARED_POOL_FREE", "15", 14, -1},
                 {6, "PE_RATIO", "90", 89, -1},
                 {7, "BC_HIT_RATIO", "95", 94, -1},
                 {8, "DDC_HIT_RATIO", "90", 89, -1},
                 {9, "IOHOG", "40", 41, 1},
                 {11, "CPUP_RATIO", "5", 6, 1}};
    for (const auto& test : cases) {
        // A new monitor for each case, so that the first reading past the threshold has no kept
        // value to be compared with.
        TAlertMonitor monitor;
        const auto reading = [&](const QString& value) {
            return Take(monitor, test.Check, {{{test.Column, value}, {"USERNAME", "SCOTT"}}}).size();
        };
        // Gives the reading that many points beyond the first alert. For check 9, at(0) is 41,
        // at(5) is 46 and at(6) is 47; for check 5 they are 14, 9 and 8.
        const auto at = [&](int moved) { return QString::number(test.Past + moved * test.Step); };
        EXPECT_EQ(reading(test.AtThreshold), 0) << test.Check;
        EXPECT_EQ(reading(at(0)), 1) << test.Check;
        // The value is compared in whole points: a move of five and a fraction is a move of five.
        EXPECT_EQ(reading(at(5)), 0) << test.Check;
        // The rising checks prove the point here: 46.9 is 5.9 away from 41, yet counts as 46 and
        // so as a move of five. For a falling check the fraction brings the reading closer to the
        // kept value, as 9.9 is to 14.
        EXPECT_EQ(reading(at(5) + ".9"), 0) << test.Check;
        // Silent readings must not replace the kept value. Otherwise a ratio could get worse in
        // small steps without ever raising another alert.
        EXPECT_EQ(monitor.LastValue(test.Check), at(0)) << test.Check;
        // This reading is one point from the previous one but six from the last alert, so it
        // passes only because the distance is measured from the alert.
        EXPECT_EQ(reading(at(6)), 1) << test.Check;
        EXPECT_EQ(monitor.LastValue(test.Check), at(6)) << test.Check;
    }
}

// Covers a check that returns one row per session while the monitor keeps a single value for the
// whole check. The message comes from the first row that passes, the kept value from the last row.
TEST(DatabaseAlertsModel, ASessionsCheckKeepsTheValueOfItsLastRowAndOnlyWhenThatRowPasses)
{
    TAlertMonitor monitor;
    const auto sessions = [&](const QList<std::pair<QString, QString>>& readings) {
        QList<TAlertResultRow> rows;
        for (const auto& [value, user] : readings)
            rows << TAlertResultRow{{"IOHOG", value}, {"USERNAME", user}};
        return Take(monitor, 9, rows);
    };
    // With nothing kept yet both rows are above 40 and pass. They make one alert with two details:
    // 80 goes into the message, and 60 is what is kept.
    const QList<TDatabaseAlert> both = sessions({{"80", "SCOTT"}, {"60", "HR"}});
    ASSERT_EQ(both.size(), 1);
    EXPECT_EQ(both[0].Message, "The Top I/O Hog value is too large - 80% for user SCOTT");
    EXPECT_EQ(both[0].Details.size(), 2);
    EXPECT_EQ(monitor.LastValue(9), "60");
    // The first row passes and the last does not: what was kept stays.
    ASSERT_EQ(sessions({{"90", "SCOTT"}, {"30", "HR"}}).size(), 1);
    // 90 is 30 points from the kept 60 and raises the alert, but 30 is not above the threshold of
    // 40, so the last row does not pass and 60 remains.
    EXPECT_EQ(monitor.LastValue(9), "60");
}

// Splits the checks into those with a fixed significance and the five whose significance depends
// on the value, and makes sure that no check is left out of both.
TEST(DatabaseAlertsModel, SignificanceFollowsTheCheckAndItsValue)
{
    using enum AlertSignificance;
    // The checks whose significance is fixed, each of them whatever its value.
    const std::pair<AlertSignificance, QList<int>> fixed[] = {{Critical, {0, 1, 2, 26, 31}},
                                                              {Warning, {3, 4, 6, 10, 13, 14, 15, 16, 18, 19, 27, 28}},
                                                              {Notice, {12, 17, 20, 21, 22, 23, 24, 25, 29, 30}}};
    // Counts the checks in the fixed lists, 5 + 12 + 10 = 27, for the comparison with
    // AlertCheckCount below.
    int listed = 0;
    for (const auto& [significance, checks] : fixed) {
        listed += int(checks.size());
        for (const int check : checks)
            for (const double value : {1.0, 99.0})
                EXPECT_EQ(SignificanceOf(check, value), significance) << check << " " << value;
    }
    // The five are checks 5, 7, 8, 9 and 11 of the next table. A new check breaks this sum until
    // it is entered in one of the two tables.
    EXPECT_EQ(listed + 5, AlertCheckCount);
    // Whole values from each of the three ranges. The step from Warning to Notice is pinned to a
    // single point: for check 9, 66 is a Warning and 65 a Notice.
    const struct {
        int Check;
        double Value;
        AlertSignificance Expected;
    } cases[] = {{5, 9, Critical}, {5, 14, Warning},  {5, 15, Notice},    {7, 74, Critical}, {7, 89, Warning},
                 {7, 90, Notice},  {8, 74, Critical}, {8, 84, Warning},   {8, 85, Notice},   {9, 76, Critical},
                 {9, 66, Warning}, {9, 65, Notice},   {11, 21, Critical}, {11, 16, Warning}, {11, 15, Notice}};
    for (const auto& test : cases)
        EXPECT_EQ(SignificanceOf(test.Check, test.Value), test.Expected) << test.Check << " " << test.Value;
}

TEST(DatabaseAlertsModel, DisabledChecksArePassedOverAtOnce)
{
    TAlertSchedule schedule;
    const QString none(AlertCheckCount, u'0');
    // One tick per check makes a full round, and each of them must ask for the short wait, since
    // no query was started.
    for (int tick = 0; tick < AlertCheckCount; ++tick) {
        const TAlertSchedule::TStep step = schedule.Tick(none);
        EXPECT_FALSE(step.Start);
        EXPECT_EQ(step.NextTick, schedule.SkipInterval);
    }
    // After the last check the round begins again at 0, so the number stays within the setting and
    // the list of checks.
    EXPECT_EQ(schedule.Current(), 0);
    const TAlertSchedule::TStep step = schedule.Tick(WithAlertCheckEnabled(none, 0, true));
    EXPECT_EQ(step.Start, 0);
    EXPECT_EQ(step.NextTick, schedule.CheckInterval);
    // A started check has to be reported as finished. After that the round stands at the next
    // check, here 1.
    schedule.Finished();
    EXPECT_EQ(schedule.Current(), 1);
}

// The setting is a text of 0 and 1 by check number, and may be shorter than the number of checks.
// Changing a place beyond its end fills the gap with zeros first: "1" with check 3 turned on
// becomes "1001". Turning one off fills it as well, so an empty text with check 2 off becomes
// "000".
TEST(DatabaseAlertsModel, ACheckTurnedOffOrOnChangesItsOwnPlaceOfTheStoredSettingOnly)
{
    // A setting stored before more checks existed is shorter; the checks it lacks are off.
    for (const auto& [stored, check, on, expected] : {std::tuple{"111", 1, false, "101"},
                                                      {"000", 2, true, "001"},
                                                      {"101", 0, true, "101"},
                                                      {"1", 3, true, "1001"},
                                                      {"11", 2, true, "111"},
                                                      {"", 2, false, "000"}}) {
        const QString changed = WithAlertCheckEnabled(stored, check, on);
        EXPECT_EQ(changed, expected) << stored << " " << check;
        EXPECT_EQ(IsAlertCheckEnabled(changed, check), on);
    }
    // Reading a place just beyond the end must answer off and not reach outside the text.
    EXPECT_FALSE(IsAlertCheckEnabled("11", 2));
    // A check turned off again is passed over by the schedule.
    TAlertSchedule schedule;
    const QString none(AlertCheckCount, u'0');
    EXPECT_FALSE(schedule.Tick(WithAlertCheckEnabled(WithAlertCheckEnabled(none, 0, true), 0, false)).Start);
}

// Writes alerts to the log text and reads them back. The message is the last field of its line, so
// a wrong cut at the line end would cost its last character.
TEST(DatabaseAlertsModel, TheLogKeepsEveryRowAndTheLastCharacterOfEachMessage)
{
    // The three alerts have three details, one and none, so the log is tested with and without
    // detail lines between two alerts.
    const QList<TDatabaseAlert> alerts{
        {"01/03/2024 10:00:00", AlertSignificance::Critical, 2, "3", "3 invalid object(s)", {"A.B", "C.D", "E.F"}},
        {"01/03/2024 10:00:03",
         AlertSignificance::Notice,
         7,
         "93",
         "The Buffer Cache Hit Ratio value is too small - 93%",
         {"Must be larger than 90%"}},
        {"01/03/2024 10:00:06", AlertSignificance::Warning, 15, "1", "1 tables with no primary or unique key", {}},
    };
    const QByteArray log = WriteAlertLog(alerts);
    // An alert is one line of fields separated by tabs, with the message last. Each detail follows
    // on a line of its own that starts with two tabs, which is how the reader tells the two kinds
    // apart.
    EXPECT_TRUE(log.startsWith("01/03/2024 10:00:00\tCritical\t2\t3\t2\t3 invalid object(s)\r\n\t\tA.B\r\n"));
    EXPECT_TRUE(log.endsWith("\t1 tables with no primary or unique key\r\n"));
    // Compares whole alerts, so time, significance, check, value, message and details must all
    // survive the round trip.
    EXPECT_EQ(ReadAlertLog(log), alerts);
    EXPECT_TRUE(WriteAlertLog({}).isEmpty());
    // A detail before any alert has nowhere to go; an alert line that lacks fields keeps what it has.
    const QList<TDatabaseAlert> odd = ReadAlertLog("\t\torphan\r\n01/03/2024\tWarning\t3\r\n");
    // The orphaned detail makes no alert of its own, so only the Warning line counts. Its missing
    // message reads as an empty text.
    ASSERT_EQ(odd.size(), 1);
    EXPECT_EQ(odd[0].Check, 3);
    EXPECT_EQ(odd[0].Message, "");
    // A log whose lines end in LF alone, or that holds blank lines, reads as the same alerts.
    QByteArray unixLog = QByteArray(log).replace("\r\n", "\n");
    EXPECT_EQ(ReadAlertLog(unixLog), alerts);
    // The blank line falls between the details of the first alert. It must not end their list, or
    // C.D and E.F would be lost.
    EXPECT_EQ(ReadAlertLog(QByteArray(log).replace("\r\n\t\tC.D", "\r\n\r\n\t\tC.D")), alerts);
}

// Follows one alert through its whole life in the window: raised by a query, not repeated in the
// next round, saved, cleared, loaded, and opened by activating its row.
TEST_F(DatabaseAlerts, InvalidObjectsRaiseOneCriticalAlertThatIsSavedAndLoadedAgain)
{
    // Two tables become invalid, yet the alert below counts three objects, because the sandbox
    // data already holds an invalid one.
    Sandbox.Execute("UPDATE DBA_OBJECTS SET STATUS = 'INVALID' WHERE OWNER = 'HR' AND OBJECT_TYPE = 'TABLE' "
                    "AND OBJECT_NAME IN ('JOBS', 'DEPARTMENTS');");
    TfmDatabaseStatistic& window = Open({2});
    TDriver driver(window);
    driver.Set("chEnableDatabaseAlerts", true);
    EXPECT_TRUE(window.aMonitorStart->isChecked());
    ASSERT_TRUE(WaitFor([&] { return window.tlDBAlerts->Count() == 1; }));
    const TTreeNode* alert = window.tlDBAlerts->Node(0);
    EXPECT_EQ(alert->Text(0), "3 invalid object(s)");
    EXPECT_EQ(alert->Text(3), "Critical");
    EXPECT_EQ(alert->Count(), 3);
    EXPECT_TRUE(window.tiAlertAnimation.isActive());
    // The next round finds the same and says nothing, nor does the label tell of a new alert.
    window.tiAlertAnimation.stop();
    // Remembers how often the query has run. A higher count with no check running then means that
    // a further run has started and also ended, so the silence after it has a meaning.
    const int runs = Sandbox.Count("WHERE STATUS <> 'VALID'");
    ASSERT_TRUE(WaitFor([&] { return Sandbox.Count("WHERE STATUS <> 'VALID'") > runs && !window.IsCheckRunning(); }));
    Settle();
    EXPECT_EQ(window.tlDBAlerts->Count(), 1);
    EXPECT_FALSE(window.tiAlertAnimation.isActive());
    driver.Set("chEnableDatabaseAlerts", false);
    // Turning the monitor off does not undo a check already on its way. Waiting for its end keeps
    // the list from changing while it is saved and compared.
    ASSERT_TRUE(WaitFor([&] { return !window.IsCheckRunning(); }));

    driver.OpenPage("tsDatabaseAlerts");
    EXPECT_FALSE(window.laNewAlert->isVisible());
    // A copy of the list, which keeps its alerts when the log is cleared below and can be compared
    // with what is loaded.
    const QList<TDatabaseAlert> alerts = window.Alerts();
    const QTemporaryDir folder;
    const QString file = folder.filePath("alerts.log");
    {
        TPickerScript picker;
        picker.AnswerFile(file);
        driver.Click("aSaveAlerts");
    }
    driver.Click("aClearLog");
    EXPECT_EQ(window.tlDBAlerts->Count(), 0);
    {
        TPickerScript picker;
        picker.AnswerFile(file);
        driver.Click("aLoadAlerts");
    }
    EXPECT_EQ(window.Alerts(), alerts);
    EXPECT_EQ(window.tlDBAlerts->Node(0)->Count(), 3);

    // The alert leads to the tool that deals with it; one of the design findings leads nowhere.
    bool asked = false;
    // The route is a replaceable function shared by the program. It is kept here and put back
    // right after the signal, so that later tests do not call a lambda whose captured variable is
    // gone.
    const auto route = routes::explorer::RecompileObjects;
    routes::explorer::RecompileObjects = [&](TOraDatabase&, const QList<TExplorerObject>&) { asked = true; };
    emit window.tlDBAlerts->NodeActivated(window.tlDBAlerts->Node(0));
    routes::explorer::RecompileObjects = route;
    EXPECT_TRUE(asked);
    // Each other check leads to its page; a design finding leads nowhere, nor does a detail row.
    TTreeNode& first = *window.tlDBAlerts->Node(0);
    // Check 2 is missing because it leads to the recompile route tested above. The pages listed
    // are those that must be active after the row is activated.
    const struct {
        TTabSheet* Page;
        std::initializer_list<int> Checks;
    } routes[] = {{window.tsSGA, {5}},
                  {window.tsStorage, {0, 1, 3}},
                  {window.tsSessions, {4, 6, 7, 8, 9, 10, 11}},
                  {window.tsDatabaseAlerts, {12, 20}}};
    for (const auto& route : routes)
        for (const int check : route.Checks) {
            // Going back to the alerts page each time makes "leads nowhere" visible, as the page
            // of the previous check would otherwise still be active.
            window.pcDatabaseStatistics->SetActivePage(window.tsDatabaseAlerts);
            // Value 1 of the row holds the check number that decides the target, so changing it
            // lets one row stand in for alerts of other checks.
            first.SetValue(1, check);
            emit window.tlDBAlerts->NodeActivated(&first);
            EXPECT_EQ(window.pcDatabaseStatistics->ActivePage(), route.Page) << check;
        }
    window.pcDatabaseStatistics->SetActivePage(window.tsDatabaseAlerts);
    // Check 5 would lead to the SGA page, so staying on the alerts page can only be due to the
    // activated row being a detail.
    first.SetValue(1, 5);
    emit window.tlDBAlerts->NodeActivated(first.Child(0));
    EXPECT_EQ(window.pcDatabaseStatistics->ActivePage(), window.tsDatabaseAlerts);
}

// Brings the alerts in through a log file, which gives one of each significance without needing a
// query for it.
TEST_F(DatabaseAlerts, EachAlertShowsThePictureOfItsSignificanceAndItsDetailsNone)
{
    TfmDatabaseStatistic& window = Open({});
    TDriver driver(window);
    const struct {
        AlertSignificance Significance;
        const char* Icon;
    } cases[] = {{AlertSignificance::Critical, "dialog-error"},
                 {AlertSignificance::Warning, "dialog-warning"},
                 {AlertSignificance::Notice, "dialog-information"}};
    QList<TDatabaseAlert> alerts;
    for (const auto& test : cases)
        alerts << TDatabaseAlert{"01/03/2024 10:00:00", test.Significance, 2, "1", "alert", {"detail"}};
    const QTemporaryDir folder;
    const QString file = folder.filePath("alerts.log");
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(WriteAlertLog(alerts));
    // Closing writes out what is still buffered, so the window loads the complete file.
    out.close();
    driver.OpenPage("tsDatabaseAlerts");
    {
        TPickerScript picker;
        picker.AnswerFile(file);
        driver.Click("aLoadAlerts");
    }
    ASSERT_EQ(window.tlDBAlerts->Count(), int(std::size(cases)));
    // QIcon has no comparison of its own, so the icons are drawn at 16 by 16 and their pixels
    // compared.
    const auto picture = [](const QIcon& icon) { return icon.pixmap(16, 16).toImage(); };
    for (int i = 0; i < int(std::size(cases)); ++i) {
        const TTreeNode* node = window.tlDBAlerts->Node(i);
        EXPECT_EQ(picture(node->OwnImage()), picture(Icon(cases[i].Icon))) << cases[i].Icon;
        ASSERT_EQ(node->Count(), 1);
        EXPECT_TRUE(node->Child(0)->OwnImage().isNull()) << cases[i].Icon;
    }
}

TEST_F(DatabaseAlerts, WithEveryCheckOffNoQueryRunsAndTheRoundGoesOn)
{
    TfmDatabaseStatistic& window = Open({});
    TDriver driver(window);
    // Empties the record of executed statements, so that the counts below cover only the time
    // since the monitor was started.
    Sandbox.ClearJournal();
    driver.Set("chEnableDatabaseAlerts", true);
    // The round starts at check 0, so a number above 5 shows that it passes over disabled checks
    // instead of stopping at one.
    ASSERT_TRUE(WaitFor([&] { return window.AlertSchedule().Current() > 5; }));
    for (const TAlertCheck& check : AlertChecks())
        EXPECT_EQ(Sandbox.Count(check.Sql.left(60)), 0);
}

TEST_F(DatabaseAlerts, ACheckThatFailsRaisesNothingAndClosingTheWindowBreaksACheckThatHangs)
{
    // The invalid objects check fails, as for a user who lacks the rights for its view, though there are some.
    const TScriptedMessages messages;
    // The first 60 characters of the SQL are enough for the sandbox to recognise the statement
    // when it is failed, held or counted.
    const QString invalid = AlertChecks().at(2).Sql.left(60);
    const QString keys = AlertChecks().at(15).Sql.left(60);
    Sandbox.Execute("UPDATE DBA_OBJECTS SET STATUS = 'INVALID' WHERE OWNER = 'HR' AND OBJECT_NAME = 'JOBS';");
    Sandbox.Fail(invalid, 942);
    // Taken before the window opens, so that the comparison at the end shows whether the window
    // left a session behind.
    const int sessions = Sandbox.SessionCount();
    TfmDatabaseStatistic& window = Open({2, 15});
    TDriver driver(window);
    driver.Set("chEnableDatabaseAlerts", true);
    // A second run of the failing query means that the round went on past the failure and through
    // check 15 in between.
    ASSERT_TRUE(WaitFor([&] { return Sandbox.Count(invalid) >= 2 && !window.IsCheckRunning(); }));
    // Only check 15 has raised an alert. The failed query leaves no alert and, as the next
    // expectations show, no message box either.
    ASSERT_EQ(window.Alerts().size(), 1);
    EXPECT_EQ(window.Alerts()[0].Check, 15);
    EXPECT_TRUE(messages.Shown.empty());

    // A check that the server holds is broken off when the window closes, and its end is dropped with the window.
    Sandbox.Hold(keys);
    // The monitor is still on, so the next round runs into the held query. Only then does closing
    // the window meet a check in progress.
    ASSERT_TRUE(WaitFor([&] { return Sandbox.IsHolding(); }));
    window.close();
    Settle();
    EXPECT_EQ(FindFormOfClass<TfmDatabaseStatistic>(), nullptr);
    EXPECT_FALSE(Sandbox.IsHolding());
    EXPECT_EQ(Sandbox.SessionCount(), sessions);
    EXPECT_TRUE(messages.Shown.empty());
}

TEST_F(DatabaseAlerts, TheNewAlertLabelBlinksNineTimesThenStaysAndGoesWithTheMonitor)
{
    TfmDatabaseStatistic& window = Open({});
    TDriver driver(window);
    window.laNewAlert->show();
    int ticks = 0;
    // Counts the ticks beside the window's own handler. The lambda writes to a local variable, so
    // it is disconnected before the test ends and the window can outlive that variable.
    const QMetaObject::Connection counting =
        QObject::connect(&window.tiAlertAnimation, &QTimer::timeout, [&] { ++ticks; });
    // One millisecond makes the blinking quick. The number of ticks until the timer stops is what
    // is tested, not their length.
    window.tiAlertAnimation.setInterval(1);
    window.tiAlertAnimation.start();
    ASSERT_TRUE(WaitFor([&] { return !window.tiAlertAnimation.isActive(); }));
    QObject::disconnect(counting);
    EXPECT_EQ(ticks, 9);
    EXPECT_TRUE(window.laNewAlert->isVisible());
    EXPECT_FALSE(window.laNewAlert->font().underline());
    // Switching the monitor off takes the label away.
    driver.Set("chEnableDatabaseAlerts", true);
    // The monitor has to be on for this to be a change. Clearing a box that is already clear would
    // not tell the window anything.
    driver.Set("chEnableDatabaseAlerts", false);
    EXPECT_FALSE(window.laNewAlert->isVisible());
    EXPECT_FALSE(window.aMonitorStart->isChecked());
}

// The toolbar action and the check box are two controls of one state, so a click on the action
// must also move the box and the timer of the checks.
TEST_F(DatabaseAlerts, TheToolbarButtonSwitchesTheMonitorAndTheLabelUnderlinesAndLeadsToTheAlerts)
{
    TfmDatabaseStatistic& window = Open({});
    TDriver driver(window);
    driver.Click("aMonitorStart");
    EXPECT_TRUE(window.chEnableDatabaseAlerts->isChecked());
    EXPECT_TRUE(window.tiAlerts.isActive());
    driver.Click("aMonitorStart");
    EXPECT_FALSE(window.chEnableDatabaseAlerts->isChecked());
    EXPECT_FALSE(window.tiAlerts.isActive());

    // Pointing at the label underlines it, and leaving it takes the underline away.
    TAlertLabel& label = *window.laNewAlert;
    label.show();
    // Set going by hand, since no check is enabled to raise an alert. Without it the last
    // expectation, that opening the page stops the blinking, would prove nothing.
    window.tiAlertAnimation.start();
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), label.mapToGlobal(QPointF(1, 1)));
    // sendEvent delivers the event before it returns, so the font can be looked at on the next
    // line without waiting.
    QApplication::sendEvent(&label, &enter);
    EXPECT_TRUE(label.font().underline());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&label, &leave);
    EXPECT_FALSE(label.font().underline());
    // A click opens the alerts, and the page takes the label and its blinking away.
    QTest::mouseClick(&label, Qt::LeftButton);
    EXPECT_EQ(window.pcDatabaseStatistics->ActivePage(), window.tsDatabaseAlerts);
    EXPECT_FALSE(label.isVisible());
    EXPECT_FALSE(window.tiAlertAnimation.isActive());
}

// The fixture alias gives this test a suite name of its own, so the pictures can be run or left
// out by a filter on the name.
TEST_F(GalleryDatabaseAlerts, TheDatabaseAlertsPageListsAlerts)
{
    Sandbox.Execute("UPDATE DBA_OBJECTS SET STATUS = 'INVALID' WHERE OWNER = 'HR' AND OBJECT_TYPE = 'TABLE' "
                    "AND OBJECT_NAME IN ('JOBS', 'DEPARTMENTS');"
                    "UPDATE X$SYSSTAT SET VALUE = 20000000, RATE = 0 WHERE NAME = 'physical reads';");
    // Each of the four checks raises one alert, which is why the wait below ends at four rows.
    TfmDatabaseStatistic& window = Open({2, 7, 15, 29});
    TDriver driver(window);
    driver.Set("chEnableDatabaseAlerts", true);
    ASSERT_TRUE(WaitFor([&] { return window.tlDBAlerts->Count() == 4; }));
    driver.Set("chEnableDatabaseAlerts", false);
    ASSERT_TRUE(WaitFor([&] { return !window.IsCheckRunning(); }));
    window.resize(1000, 600);
    // Stopped so that the picture does not depend on the moment of blinking. The first picture is
    // taken before the alerts page opens, because that page hides the label.
    window.tiAlertAnimation.stop();
    window.laNewAlert->show();
    SavePicture(window, "services-database-alerts-label");
    driver.OpenPage("tsDatabaseAlerts");
    SavePicture(window, "services-database-alerts");
}

/// The condition that each check looks for, given to the sandbox; what makes the baseline quiet, where the sample
/// is not; and a detail that the alert must list.
struct TAlertCase {
    int Check;
    // One or more SQL statements separated by semicolons. The last one has none, as the test adds
    // it.
    QString Condition;
    QString Detail;
    // Empty where the sample data already leaves the check silent, so most cases leave it out.
    QString Quiet{};
};

// The counterpart of case 18 below, where B is VARCHAR2(20) against VARCHAR2(10) and is reported.
// Here each pair agrees, and only a query that compared A with B would find a difference.
TEST_F(DatabaseAlerts, ACompositeForeignKeyOfMixedTypesIsMatchedColumnByColumn)
{
    Sandbox.Execute("CREATE TABLE SCOTT.P18 (A NUMBER(5), B VARCHAR2(10), CONSTRAINT P18_PK PRIMARY KEY (A, B));"
                    "CREATE TABLE SCOTT.C18 (A NUMBER(5), B VARCHAR2(10), CONSTRAINT C18_FK FOREIGN KEY (A, B) "
                    "REFERENCES SCOTT.P18);");
    EXPECT_TRUE(ReadQueryRows(Database.GetSession(), AlertChecks()[18].Sql).Rows.isEmpty());
}

TEST_F(DatabaseAlerts, AForeignKeyIsReportedUnlessAUsableIndexStartsWithItsColumn)
{
    // An index that holds the column second serves no look-up by the key.
    Sandbox.Execute("CREATE TABLE SCOTT.C19 (N NUMBER(2) CONSTRAINT C19_FK REFERENCES SCOTT.DEPT);"
                    "CREATE INDEX SCOTT.C19_I ON SCOTT.C19 (N);"
                    "CREATE TABLE SCOTT.D19 (M NUMBER, N NUMBER(2) CONSTRAINT D19_FK REFERENCES SCOTT.DEPT);"
                    "CREATE INDEX SCOTT.D19_I ON SCOTT.D19 (M, N);");
    // Runs the query again on each call and collects the second column, which holds the constraint
    // name.
    const auto reported = [&] {
        QStringList names;
        for (const QStringList& row : ReadQueryRows(Database.GetSession(), AlertChecks()[19].Sql).Rows)
            names << row.value(1);
        return names;
    };
    EXPECT_FALSE(reported().contains("C19_FK"));
    EXPECT_TRUE(reported().contains("D19_FK"));
    // The index still exists and still starts with the column. Only its status changes, so its key
    // must now be reported.
    Sandbox.Execute("UPDATE DBA_INDEXES SET STATUS = 'UNUSABLE' WHERE INDEX_NAME = 'C19_I';");
    EXPECT_TRUE(reported().contains("C19_FK"));
}

// Runs the SQL of each check twice on one monitor, before and after its condition is created, and
// expects the alert from the second run.
TEST_F(DatabaseAlerts, EachCheckRaisesItsAlertWhenTheServerHasItsCondition)
{
    const TAlertCase cases[] = {
        {0, "UPDATE DBA_FREE_SPACE SET BLOCKS = 10 WHERE TABLESPACE_NAME = 'USERS'", "USERS"},
        {1, "UPDATE DBA_FREE_SPACE SET BYTES = 32768 WHERE TABLESPACE_NAME = 'USERS'", "USERS"},
        {2,
         "UPDATE DBA_OBJECTS SET STATUS = 'INVALID' WHERE OWNER = 'HR' AND OBJECT_NAME IN ('JOBS', 'DEPARTMENTS') "
         "AND OBJECT_TYPE = 'TABLE'",
         "HR.JOBS"},
        {3, "CREATE TABLE SCOTT.T3 (N NUMBER); CREATE INDEX SCOTT.T3_I ON SCOTT.T3 (N)", "SCOTT.T3 -> SCOTT.T3_I"},
        {4, "INSERT INTO V$LOCKED_OBJECT (OBJECT_ID, SESSION_ID, LOCKED_MODE) VALUES (1, 12, 3)", "Must be equal to 0"},
        {5, "UPDATE X$SGASTAT SET BYTES = 4000000, RATE = 0 WHERE POOL = 'shared pool' AND NAME = 'free memory'",
         "Must be larger than 20%"},
        {6, "UPDATE X$SYSSTAT SET VALUE = 500, RATE = 0 WHERE NAME = 'parse count (total)'", "Must be larger than 90%",
         "UPDATE X$SYSSTAT SET VALUE = 1000, RATE = 0 WHERE NAME = 'execute count';"
         "UPDATE X$SYSSTAT SET VALUE = 50, RATE = 0 WHERE NAME = 'parse count (total)'"},
        {7, "UPDATE X$SYSSTAT SET VALUE = 20000000, RATE = 0 WHERE NAME = 'physical reads'", "Must be larger than 90%",
         "UPDATE X$SYSSTAT SET RATE = 0"},
        {8, "UPDATE X$ROWCACHE SET GETMISSES = GETS, RATE = 0", "Must be larger than 90%"},
        {9, "UPDATE X$SESSTAT SET VALUE = 90000 WHERE SID = 17 AND STATISTIC# = 42", "Must be less than 40%",
         "UPDATE X$SESSTAT SET VALUE = 1000, RATE = 0 WHERE STATISTIC# IN (42, 45)"},
        {10, "INSERT INTO V$SESSION_WAIT (SID, SEQ#, EVENT) VALUES (12, 222, 'db file sequential read')",
         "Must be equal to 0"},
        {11, "UPDATE X$SYSSTAT SET VALUE = 90000, RATE = 0 WHERE NAME = 'parse time cpu'", "Must be less than 5%",
         "UPDATE X$SYSSTAT SET RATE = 0"},
        {12, "UPDATE DBA_USERS SET DEFAULT_TABLESPACE = 'SYSTEM' WHERE USERNAME = 'BLANK'", "BLANK"},
        {13, "UPDATE DBA_USERS SET DEFAULT_TABLESPACE = 'GONE' WHERE USERNAME = 'BLANK'", "BLANK"},
        {14, "UPDATE DBA_USERS SET TEMPORARY_TABLESPACE = 'GONE' WHERE USERNAME = 'BLANK'", "BLANK"},
        // A namesake with a key in another schema hides nothing.
        {15, "CREATE TABLE SCOTT.DUP (N NUMBER PRIMARY KEY); CREATE TABLE HR.DUP (N NUMBER)", "HR.DUP"},
        {16,
         "CREATE TABLE SCOTT.P16 (N NUMBER) PARTITION BY RANGE (N) (PARTITION P1 VALUES LESS THAN (10));"
         "CREATE TABLE HR.P16 (N NUMBER) PARTITION BY RANGE (N) (PARTITION P1 VALUES LESS THAN (10));"
         "CREATE INDEX HR.P16_I ON HR.P16 (N) LOCAL",
         "SCOTT.P16"},
        {17, "CREATE TABLE SCOTT.WIDE (A VARCHAR2(4000), B VARCHAR2(4000), C VARCHAR2(4000))", "SCOTT.WIDE"},
        {18,
         "CREATE TABLE SCOTT.P18 (A NUMBER(5), B VARCHAR2(10), CONSTRAINT P18_PK PRIMARY KEY (A, B));"
         "CREATE TABLE SCOTT.C18 (A NUMBER(5), B VARCHAR2(20), CONSTRAINT C18_FK FOREIGN KEY (A, B) REFERENCES SCOTT.P18)",
         "SCOTT.P18.P18_PK"},
        {19, "CREATE TABLE SCOTT.C19 (N NUMBER(2) CONSTRAINT C19_FK REFERENCES SCOTT.DEPT)", "SCOTT.C19.C19_FK"},
        {20, "CREATE TABLE SCOTT.\"Mixed20\" (N NUMBER)", "Table: SCOTT.Mixed20"},
        {21, "CREATE TABLE SCOTT.T21 (N NUMBER)", "SCOTT.T21"},
        {22, "CREATE TABLE SCOTT.P22 (N NUMBER) PARTITION BY RANGE (N) (PARTITION P1 VALUES LESS THAN (10))",
         "SCOTT.P22"},
        {23, "CREATE TABLE SCOTT.T23 (N NUMBER); CREATE INDEX SCOTT.T23_I ON SCOTT.T23 (N)", "SCOTT.T23_I"},
        {24,
         "CREATE TABLE SCOTT.P24 (N NUMBER) PARTITION BY RANGE (N) (PARTITION P1 VALUES LESS THAN (10));"
         "CREATE INDEX SCOTT.P24_I ON SCOTT.P24 (N) LOCAL",
         "SCOTT.P24_I"},
        {25, "GRANT SELECT ON SCOTT.SALGRADE TO HR", "SCOTT.SALGRADE"},
        {26,
         "INSERT INTO DBA_OBJECTS (OWNER, OBJECT_NAME, OBJECT_TYPE, OBJECT_ID, STATUS, GENERATED) "
         "VALUES ('SCOTT', 'ORPHAN', 'PACKAGE BODY', 99026, 'VALID', 'N')",
         "SCOTT.ORPHAN"},
        {27, "CREATE PUBLIC SYNONYM GONE27 FOR SCOTT.NO_SUCH", "PUBLIC.GONE27 -> SCOTT.NO_SUCH"},
        {28, "CREATE SYNONYM SCOTT.GONE28 FOR SCOTT.NO_SUCH", "SCOTT.GONE28 -> SCOTT.NO_SUCH"},
        {29, "CREATE ROLE R29", "R29"},
        {30,
         "INSERT INTO DBA_PROFILES (PROFILE, RESOURCE_NAME, RESOURCE_TYPE, LIMIT) "
         "VALUES ('P30', 'SESSIONS_PER_USER', 'KERNEL', '2')",
         "P30"},
        {31, "CREATE USER OUTLN IDENTIFIED BY outln", "OUTLN"},
    };
    // Makes the table complete: a check added without a case here fails the test.
    ASSERT_EQ(std::size(cases), std::size_t(AlertCheckCount));
    for (const TAlertCase& test : cases) {
        // A new sandbox per case keeps the conditions apart. Several cases create or change
        // objects that other checks would count as well.
        TSandboxDatabase sandbox;
        TOraDatabase& database = Register(Format("CHECK%d", test.Check), sandbox);
        database.Connect();
        const auto run = [&] {
            const TQueryRows rows = ReadQueryRows(database.GetSession(), AlertChecks().at(test.Check).Sql);
            return NamedRows(rows.Fields, rows.Rows);
        };
        if (!test.Quiet.isEmpty())
            sandbox.Execute(test.Quiet + ";");
        TAlertMonitor monitor;
        // The first run also gives the monitor its baseline. For a count check it may raise an
        // alert and keep the count of the sample data.
        const QList<TDatabaseAlert> before = Take(monitor, test.Check, run());
        const bool counts = AlertChecks().at(test.Check).Kind == AlertCheckKind::Count;
        // The sample data may already hold findings for a count check, so silence is asked only of
        // the others.
        if (!counts)
            EXPECT_TRUE(before.isEmpty()) << test.Check << " is quiet at first";
        sandbox.Execute(test.Condition + ";");
        const QList<TAlertResultRow> rows = run();
        // With the same monitor a count check speaks only if the condition has changed the number
        // of rows. Check 2, for example, goes to three invalid objects from the one in the sample.
        const QList<TDatabaseAlert> alerts = Take(monitor, test.Check, rows);
        ASSERT_FALSE(alerts.isEmpty()) << test.Check;
        EXPECT_THAT(alerts[0].Details, testing::Contains(test.Detail))
            << test.Check << ": " << alerts[0].Details.join(", ");
        // The message of a count check is a template filled with the number of rows, so this ties
        // the text to what the query returned.
        if (counts)
            EXPECT_EQ(alerts[0].Message, Format(AlertChecks().at(test.Check).Message, int(rows.size()))) << test.Check;
    }
}

} // namespace
} // namespace quillon
