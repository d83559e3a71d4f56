/*
 * Drives the Job Manager window and its job dialog end to end against a sandbox database, and
 * checks the helpers that turn job fields into text and back. A shared fixture stores sample jobs
 * and replaces the compile hook, so a script built by the dialog or a list command is recorded and
 * then either run or cancelled. A typical test opens the window, focuses a row, scripts the dialog
 * that is about to appear, triggers an action, and then reads the result from DBA_JOBS or from the
 * list. The order matters: the answers for a dialog must be in place before the action that opens
 * it is triggered, since the dialog is worked through inside that call.
 */
#include "controls/actions/actions.h"
#include "controls/core/widget_tree.h"
#include "controls/panels/nav_bar.h"
#include "foundation/text.h"
#include "metadata/database/hooks.h"
#include "metadata/jobs/job.h"
#include "oracle/script.h"
#include "server/explorer_routes.h"
#include "services/jobs/job_dialog.h"
#include "services/jobs/job_manager_window.h"
#include "services/windows.h"
#include "shell/support/shell_test.h"

#include <QTest>

namespace quillon {
namespace {

using namespace test;

// Fixture for the window tests. The hook it installs is global and captures this object, so the
// destructor has to clear it; otherwise a later compile would call into a fixture that is gone.
class JobManager : public TShellTest {
protected:
    JobManager()
    {
        // P1 and TIDY give the dialog's routine picker real procedures to list. P1 is used by no
        // stored job, so a job with SCOTT.P1 in its text can only come from the test that submits
        // it.
        Sandbox.Execute("CREATE PROCEDURE SCOTT.P1 AS BEGIN NULL; END;");
        Sandbox.Execute("CREATE PROCEDURE SCOTT.TIDY AS BEGIN NULL; END;");
        // Job 7 is the one the tests mostly edit: it belongs to SCOTT, was due in 2001 and so is
        // overdue, and has the text null as its interval, which means it does not repeat.
        Sandbox.Execute("INSERT INTO DBA_JOBS (JOB, LOG_USER, PRIV_USER, SCHEMA_USER, NEXT_DATE, INTERVAL, WHAT) "
                        "VALUES (7, 'SCOTT', 'SCOTT', 'SCOTT', DATE '2001-01-01', 'null', 'TIDY;')");
        // Job 9 belongs to HR and is due in 2099. It serves as the job of another user and as one
        // whose date still lies ahead.
        Sandbox.Execute("INSERT INTO DBA_JOBS (JOB, LOG_USER, PRIV_USER, SCHEMA_USER, NEXT_DATE, INTERVAL, WHAT) "
                        "VALUES (9, 'HR', 'HR', 'HR', DATE '2099-01-01', 'null', 'HR_TIDY;')");
        // The "Changing Metadata" window, as the user answers it: Execute, or Cancel.
        MetadataHooks().Compile = [this](TOraDatabase&, TOracleScript& script, const QString& text) {
            // The text is recorded before the cancel check, so Shown also counts the scripts that
            // were cancelled.
            Shown << text;
            // A cancel is reported by throwing ETransactionRollback. Nothing has been executed at
            // that point, so the stored job stays as it was.
            if (CancelCompile)
                throw ETransactionRollback();
            script.Execute();
        };
    }
    ~JobManager() override { MetadataHooks().Compile = {}; }

    // Opens the window through the direct call, then looks it up by its class. The actions are
    // updated at the end so that their enabled state fits the freshly filled list before a test
    // triggers one.
    TfmJobsF& Open()
    {
        ShowJobManager(Database);
        auto* window = FindFormOfClass<TfmJobsF>();
        EXPECT_NE(window, nullptr);
        UpdateAllActions();
        return *window;
    }

    // Finds a row by the job number in column 0 and gives null when the job is not listed; tests
    // use that null to prove that a row has gone. Look the row up again after a refresh rather
    // than keeping the pointer.
    static TTreeNode* Row(TfmJobsF& window, const QString& job)
    {
        return window.tlList->FindNode([&](const TTreeNode& node) { return node.Text(0) == job; });
    }

    // The commands work on the focused row and are enabled according to it, so the actions have to
    // be updated after the focus moves. Triggering an action without this step would use the
    // enabled state of the earlier focus.
    static void Focus(TfmJobsF& window, const QString& job)
    {
        window.tlList->SetFocusedNode(Row(window, job));
        UpdateAllActions();
    }

    // Journal entries that mention dbms_job. An empty list proves that a command stopped before it
    // reached the job queue, which the unchanged table alone would not show.
    QStringList JobCalls() const { return Sandbox.Journal("%dbms_job%"); }

    // Script texts in the order they reached the compile hook, cancelled ones included.
    QStringList Shown;
    // Read at the moment the hook is called, so a test can switch it between two clicks on OK in
    // the same dialog.
    bool CancelCompile = false;
};

using GalleryJobManager = JobManager;

TEST(JobModel, IntervalPresetsAndWhatTextsRoundTrip)
{
    // Oracle adds numbers to a date as days, so a unit becomes a fraction of a day: 5 minutes are
    // 5/(24*60), or 5/1440 of a day, and 2 hours are 2/24. Whole days need no divisor.
    EXPECT_EQ(jobs::IntervalText(jobs::IntervalUnit::Minute, "5"), "SYSDATE + 5/(24*60)");
    EXPECT_EQ(jobs::IntervalText(jobs::IntervalUnit::Hour, "2"), "SYSDATE + 2/24");
    EXPECT_EQ(jobs::IntervalText(jobs::IntervalUnit::Day, "7"), "SYSDATE + 7");
    // An empty package is left out together with its dot, so the call has two parts instead of
    // three.
    EXPECT_EQ(jobs::BuildWhat("SCOTT", "", "P1"), "SCOTT.P1;");
    EXPECT_EQ(jobs::BuildWhat("SCOTT", "PKG", "RUN"), "SCOTT.PKG.RUN;");

    // Decides what the first of two names means. SCOTT.P1 starts with a schema, so P1 is a routine
    // without a package; PKG is no schema, so PKG.RUN is a package routine in the default schema
    // SCOTT.
    const auto isSchema = [](const QString& name) { return name == "SCOTT" || name == "HR"; };
    const struct {
        QString What;
        jobs::TWhatSelection Expected;
    } cases[] = {
        {"SCOTT.P1;", {"SCOTT", "", "P1"}},
        {"HR.PKG.RUN(1, 2);", {"HR", "PKG", "RUN"}},
        {"RAISE_SALARY(7369, 1, :X);", {"SCOTT", "", "RAISE_SALARY"}},
        {"PKG.RUN;", {"SCOTT", "PKG", "RUN"}},
    };
    // Only the names are read back. The argument lists, as in RUN(1, 2), must not end up in the
    // routine name.
    for (const auto& test : cases) {
        const jobs::TWhatSelection read = jobs::ReadWhat(test.What, "SCOTT", isSchema);
        EXPECT_EQ(read.Schema, test.Expected.Schema) << test.What;
        EXPECT_EQ(read.Package, test.Expected.Package) << test.What;
        EXPECT_EQ(read.Routine, test.Expected.Routine) << test.What;
    }
    // Owner names are compared without regard to case.
    EXPECT_TRUE(jobs::IsOwnedBy("scott", "SCOTT"));
    EXPECT_FALSE(jobs::IsOwnedBy("HR", "SCOTT"));
}

TEST_F(JobManager, ListsTheJobsWithTheirStatusesAndDates)
{
    // Job 8 is broken but has a date in 2099, so the test shows that Broken wins over the status
    // the date alone would give.
    Sandbox.Execute("INSERT INTO DBA_JOBS (JOB, LOG_USER, PRIV_USER, SCHEMA_USER, NEXT_DATE, INTERVAL, WHAT, BROKEN) "
                    "VALUES (8, 'SCOTT', 'SCOTT', 'SCOTT', DATE '2099-01-01', 'null', 'TIDY;', 'Y')");
    Sandbox.Execute("INSERT INTO DBA_JOBS (JOB, LOG_USER, PRIV_USER, SCHEMA_USER, NEXT_DATE, INTERVAL, WHAT) "
                    "VALUES (10, 'SCOTT', 'SCOTT', 'SCOTT', DATE '2001-01-01', 'null', 'TIDY;')");
    // Job 10 has the same overdue date as job 7. The row in DBA_JOBS_RUNNING is what makes it
    // Running instead of Pending, and its THIS_DATE is the start time the list shows.
    Sandbox.Execute("INSERT INTO DBA_JOBS_RUNNING (SID, JOB, THIS_DATE) "
                    "VALUES (31, 10, TO_DATE('2001-01-01 04:05:06', 'YYYY-MM-DD HH24:MI:SS'))");
    TfmJobsF& window = Open();
    EXPECT_EQ(window.Caption(), "Job Manager");
    // Five rows: jobs 7 and 9 from the fixture, 8 and 10 from this test, and job 42, which the
    // sandbox already holds.
    EXPECT_EQ(window.tlList->Count(), 5);
    // A job that runs shows since when.
    ASSERT_NE(Row(window, "10"), nullptr);
    EXPECT_EQ(Row(window, "10")->Text(2), "Running");
    EXPECT_EQ(Row(window, "10")->Text(3), "01/01/2001 04:05:06");
    // The date separates the last two kinds: job 7 was due in 2001 and is Pending, while 9 and 42
    // are due in 2099 and are Schedule.
    const struct {
        QString Job;
        QString Status;
    } cases[] = {{"7", "Pending"}, {"8", "Broken"}, {"9", "Schedule"}, {"42", "Schedule"}};
    for (const auto& test : cases) {
        const TTreeNode* row = Row(window, test.Job);
        ASSERT_NE(row, nullptr) << test.Job;
        EXPECT_EQ(row->Text(2), test.Status) << test.Job;
        // Columns 3 and 5 hold the start of the current run and the last run. These jobs have
        // neither, which must read N/A and not be an empty cell.
        EXPECT_EQ(row->Text(3), "N/A") << test.Job;
        EXPECT_EQ(row->Text(5), "N/A") << test.Job;
    }
    EXPECT_EQ(Row(window, "42")->Text(1), "SCOTT");
    // The next date is expected in the short format of the system locale, so the expected text is
    // built at run time; a literal would pass on some machines only.
    EXPECT_EQ(Row(window, "42")->Text(4), QLocale::system().toString(QDate(2099, 3, 5), QLocale::ShortFormat));
    EXPECT_EQ(Row(window, "42")->Text(6), "RAISE_SALARY(7369, 1, :X);");
    // The captions as the screen shows them, the dates first.
    QStringList captions;
    // Row texts are addressed by logical column, where 0 is the job number, but the header shows
    // the columns in another order. Each visual position is therefore mapped back to its logical
    // column before the caption is read.
    const QHeaderView& header = *window.tlList->header();
    for (int visual = 0; visual < header.count(); ++visual)
        captions << window.tlList->Columns()[header.logicalIndex(visual)]->Caption();
    EXPECT_EQ(captions, (QStringList{"This Date", "Next Date", "Last Date", "Job ID", "Owner", "Status", "What"}));
}

TEST_F(JobManager, TheExplorerOpensTheJobManagerOfItsDatabase)
{
    // This test goes through the explorer's route instead of the direct call in Open, so the
    // services windows are registered first.
    RegisterServicesWindows();
    routes::explorer::ShowJobManager(Database, {});
    auto* window = FindFormOfClass<TfmJobsF>();
    ASSERT_NE(window, nullptr);
    EXPECT_NE(Row(*window, "7"), nullptr);
}

TEST_F(JobManager, ANewJobIsSubmittedWithItsQuotedTextAndInterval)
{
    TfmJobsF& window = Open();
    // Tomorrow keeps the new job ahead of the clock on whatever day the test runs, which the
    // Schedule status expected at the end depends on.
    const QDate tomorrow = QDate::currentDate().addDays(1);
    TDialogScript dialogs;
    // The callback runs while the dialog is open, inside the trigger call below. The checks after
    // that call see the state once the dialog has closed.
    dialogs.Expect<TfmJob>([&](TDriver& dialog) {
        auto& job = dynamic_cast<TfmJob&>(dialog.Window());
        EXPECT_EQ(job.Caption(), "Add New Job to '" + *Database.Alias + "'");
        EXPECT_TRUE(job.chPeriodically->isChecked());
        EXPECT_TRUE(job.rbEveryMinute->isChecked());
        EXPECT_TRUE(job.seMinutes->isEnabled());
        // Only the date is given here. The time of day comes from the separate box, and the script
        // must join the two into one TO_DATE value.
        job.deNextTime->SetValue(QDateTime(tomorrow, QTime(0, 0), Qt::UTC));
        // The time has a box of its own beside the date.
        EXPECT_FALSE(job.deNextTime->text().contains(':')) << job.deNextTime->text().toStdString();
        job.teNextTime->setTime(QTime(13, 45, 10));
        // A click is used so that the choice takes the path of a user. It must close the minute
        // count and open the hour count, whose value then builds the interval text.
        job.rbEveryHour->click();
        EXPECT_FALSE(job.seMinutes->isEnabled());
        job.seHours->SetValue(2);
        EXPECT_EQ(job.teInterval->text(), "SYSDATE + 2/24");
        job.Pages->SetActivePage(job.tsCode);
        // The code page starts on the schema of the user who submits the job, with its procedures.
        EXPECT_EQ(job.cbSchema->currentText(), "SCOTT");
        EXPECT_GE(job.cbRoutine->findText("P1"), 0);
        job.cbSchema->setCurrentText("SCOTT");
        EXPECT_EQ(job.cbRoutine->findText("P1") >= 0, true);
        // Picking a routine replaces the whole text, including what was typed by hand, so the
        // sample text must be gone afterwards.
        job.mmWhat->setPlainText("typed by hand");
        job.cbRoutine->setCurrentText("P1");
        EXPECT_EQ(job.mmWhat->toPlainText(), "SCOTT.P1;");
        dialog.Click("buOK");
    });
    window.aNewJob->trigger();
    EXPECT_TRUE(dialogs.IsDone());
    // This has to stop the test when it fails, since the next check reads the first element.
    ASSERT_EQ(Shown.size(), 1);
    // Runs of white space are collapsed first, so the layout of the script is free to change while
    // its content is fixed. The date and the 13:45:10 from the two boxes appear as one value, and
    // no_parse is True because the parse box was left unchecked.
    EXPECT_THAT(Shown[0].simplified().toStdString(),
                testing::HasSubstr("dbms_job.submit( Job => jobno, what => 'SCOTT.P1;', "
                                   "next_date => TO_DATE('"
                                   + tomorrow.toString("dd/MM/yyyy").toStdString()
                                   + " 13:45:10', 'dd/mm/yyyy hh24:mi:ss'), interval "
                                     "=> 'SYSDATE + 2/24', no_parse => True);"));
    EXPECT_THAT(JobCalls().join("\n").toStdString(), testing::HasSubstr("dbms_job.submit"));
    // The job number is assigned on submit and cannot be known in advance, so the job is found by
    // its text, which no other job here has.
    const QString job = Sandbox.Value("SELECT JOB FROM DBA_JOBS WHERE WHAT = 'SCOTT.P1;'");
    ASSERT_FALSE(job.isEmpty());
    EXPECT_EQ(Sandbox.Value("SELECT INTERVAL FROM DBA_JOBS WHERE JOB = " + job), "SYSDATE + 2/24");
    // The window was not refreshed by the test, so finding the row proves that submitting a job
    // reads the list again.
    ASSERT_NE(Row(window, job), nullptr);
    EXPECT_EQ(Row(window, job)->Text(2), "Schedule");
    EXPECT_EQ(Row(window, job)->Text(3), "N/A");
}

TEST_F(JobManager, AnotherUsersJobIsReadOnlyAndNeitherDeletedNorRun)
{
    // Periodic, so that nothing but the owner check keeps its presets closed.
    Sandbox.Execute("UPDATE DBA_JOBS SET INTERVAL = 'SYSDATE + 1' WHERE JOB = 9");
    TfmJobsF& window = Open();
    Focus(window, "9");
    // Both commands are refused with a message naming the owner and the current user. The script
    // is made anew for each action so that each has to show its own message.
    for (TAction* action : {window.aDeleteJob, window.aRunJob}) {
        TDialogScript dialogs;
        dialogs.ExpectMessage("The following job isn't owned by current user\r\n\r\nJob owner - HR\r\nCurrent user - "
                              + Database.GetCurrentUserName());
        action->trigger();
    }
    EXPECT_TRUE(JobCalls().isEmpty());

    TDialogScript dialogs;
    dialogs.Expect<TfmJob>([&](TDriver& dialog) {
        auto& job = dynamic_cast<TfmJob&>(dialog.Window());
        // Editing is not refused like the other two commands: the dialog opens for viewing, with
        // its inputs closed.
        EXPECT_FALSE(job.IsOwnJob());
        EXPECT_TRUE(job.chPeriodically->isChecked());
        for (QWidget* input :
             std::initializer_list<QWidget*>{job.mmWhat, job.teInterval, job.chBroken, job.cbSchema, job.deNextTime,
                                             job.chPeriodically, job.rbEveryMinute, job.gbPeriodically})
            EXPECT_FALSE(input->isEnabled()) << input->objectName().toStdString();
        // OK stays open on a job of another user and simply closes the dialog. The empty call list
        // at the end proves that nothing was sent.
        EXPECT_TRUE(job.frmButtons->buOK->isEnabled());
        // An unqualified call is one in the log user's schema.
        EXPECT_EQ(job.cbSchema->currentText(), "HR");
        EXPECT_EQ(job.cbRoutine->currentText(), "HR_TIDY");
        EXPECT_EQ(job.cbObjectType->currentText(), "Procedure");
        dialog.Click("buOK");
    });
    window.aEditJob->trigger();
    EXPECT_TRUE(dialogs.IsDone());
    EXPECT_TRUE(JobCalls().isEmpty());
}

TEST_F(JobManager, EditingChangesAJobAndACancelInTheCompileWindowIsSilent)
{
    TfmJobsF& window = Open();
    Focus(window, "7");
    {
        TDialogScript dialogs;
        dialogs.Expect<TfmJob>([&](TDriver& dialog) {
            auto& job = dynamic_cast<TfmJob&>(dialog.Window());
            EXPECT_EQ(job.Caption(), "Edit Job '7' on '" + *Database.Alias + "'");
            EXPECT_FALSE(job.chPeriodically->isChecked());
            // Parsing is a choice made on submit, so the box is closed for an existing job; it is
            // open for a new one.
            EXPECT_FALSE(job.chParse->isEnabled());
            EXPECT_EQ(job.cbSchema->currentText(), "SCOTT");
            EXPECT_EQ(job.cbRoutine->currentText(), "TIDY");
            job.chPeriodically->setChecked(true);
            job.rbEveryMinute->click();
            job.seMinutes->SetValue(5);
            EXPECT_EQ(job.teInterval->text(), "SYSDATE + 5/(24*60)");
            // The doubled quote belongs to the stored text and must survive quoting. Inside a SQL
            // literal the quotes double once more, giving TIDY(''it''''s''); between the outer
            // ones, and the table must hold the text as typed.
            job.mmWhat->setPlainText("TIDY('it''s');");
            // Cancelled in the compile window, the dialog stays open without an error; OK again applies.
            CancelCompile = true;
            dialog.Click("buOK");
            EXPECT_TRUE(job.isVisible());
            CancelCompile = false;
            dialog.Click("buOK");
        });
        window.aEditJob->trigger();
    }
    // One script from the cancelled attempt and one from the attempt that was applied.
    EXPECT_EQ(Shown.size(), 2);
    EXPECT_EQ(Sandbox.Value("SELECT INTERVAL FROM DBA_JOBS WHERE JOB = 7"), "SYSDATE + 5/(24*60)");
    EXPECT_EQ(Sandbox.Value("SELECT WHAT FROM DBA_JOBS WHERE JOB = 7"), "TIDY('it''s');");
}

TEST_F(JobManager, AJobNoLongerRunPeriodicallyIsStoredWithoutAnInterval)
{
    // The job has to repeat at first, so that clearing the box is a real change.
    Sandbox.Execute("UPDATE DBA_JOBS SET INTERVAL = 'SYSDATE + 1' WHERE JOB = 7");
    TfmJobsF& window = Open();
    Focus(window, "7");
    {
        TDialogScript dialogs;
        dialogs.Expect<TfmJob>([&](TDriver& dialog) {
            auto& job = dynamic_cast<TfmJob&>(dialog.Window());
            EXPECT_TRUE(job.chPeriodically->isChecked());
            // A preset of one day would give this same text, yet a stored interval is shown as
            // typed text and selects no preset.
            EXPECT_EQ(job.teInterval->text(), "SYSDATE + 1");
            // No preset is chosen for a typed interval, so none of their counts is open.
            for (const TSpinEdit* spin : {job.seMinutes, job.seHours, job.seDays})
                EXPECT_FALSE(spin->isEnabled()) << spin->objectName().toStdString();
            EXPECT_TRUE(job.rbEveryMinute->isEnabled());
            job.chPeriodically->setChecked(false);
            dialog.Click("buOK");
        });
        window.aEditJob->trigger();
        EXPECT_TRUE(dialogs.IsDone());
    }
    // The stored value is the text null, the same form the fixture uses for a job that does not
    // repeat.
    EXPECT_EQ(Sandbox.Value("SELECT INTERVAL FROM DBA_JOBS WHERE JOB = 7"), "null");
}

TEST_F(JobManager, AJobWhoseIntervalIsNullInAnyCaseOpensAsNotPeriodic)
{
    const std::pair<const char*, bool> cases[] = {
        {"null", false}, {"NULL", false}, {"Null", false}, {"SYSDATE + 1", true}};
    TfmJobsF& window = Open();
    for (const auto& [interval, periodic] : cases) {
        // The row is changed behind the open window, so the list is refreshed before the job is
        // focused and opened.
        Sandbox.Execute(Format("UPDATE DBA_JOBS SET INTERVAL = '%s' WHERE JOB = 7", interval));
        window.aRefresh->trigger();
        Focus(window, "7");
        TDialogScript dialogs;
        dialogs.Expect<TfmJob>([&](TDriver& dialog) {
            auto& job = dynamic_cast<TfmJob&>(dialog.Window());
            EXPECT_EQ(job.chPeriodically->isChecked(), periodic) << interval;
            EXPECT_EQ(job.gbPeriodically->isEnabled(), periodic) << interval;
            // No save question is scripted here: filling the fields from the stored job must not
            // count as an edit.
            dialog.Click("buCancel");
        });
        window.aEditJob->trigger();
        EXPECT_TRUE(dialogs.IsDone()) << interval;
    }
}

TEST_F(JobManager, ADoubleClickOnAJobOpensItForEditing)
{
    TfmJobsF& window = Open();
    Focus(window, "7");
    TDialogScript dialogs;
    dialogs.Expect<TfmJob>([&](TDriver& dialog) {
        EXPECT_EQ(dynamic_cast<TfmJob&>(dialog.Window()).edName->text(), "7");
        dialog.Click("buCancel");
    });
    // Item views receive mouse events on their viewport, and visualRect gives viewport
    // coordinates, so the centre of the cell can be used as it is.
    const QModelIndex cell = window.tlList->IndexOf(Row(window, "7"));
    QTest::mouseDClick(window.tlList->viewport(), Qt::LeftButton, {}, window.tlList->visualRect(cell).center());
    EXPECT_TRUE(dialogs.IsDone());
}

TEST_F(JobManager, TheBrokenBoxBreaksAJobAndMendsABrokenOne)
{
    Sandbox.Execute("INSERT INTO DBA_JOBS (JOB, LOG_USER, PRIV_USER, SCHEMA_USER, NEXT_DATE, INTERVAL, WHAT, BROKEN) "
                    "VALUES (8, 'SCOTT', 'SCOTT', 'SCOTT', DATE '2099-01-01', 'null', 'TIDY;', 'Y')");
    TfmJobsF& window = Open();
    // Both directions are covered. Mended job 8 must return to Schedule, which also shows that its
    // date in 2099 was kept.
    const struct {
        QString Job;
        bool WasBroken;
        QString Stored;
        QString Status;
    } cases[] = {{"7", false, "Y", "Broken"}, {"8", true, "N", "Schedule"}};
    for (const auto& test : cases) {
        Focus(window, test.Job);
        TDialogScript dialogs;
        dialogs.Expect<TfmJob>([&](TDriver& dialog) {
            auto& job = dynamic_cast<TfmJob&>(dialog.Window());
            EXPECT_EQ(job.chBroken->isChecked(), test.WasBroken) << test.Job;
            job.chBroken->setChecked(!test.WasBroken);
            dialog.Click("buOK");
        });
        window.aEditJob->trigger();
        EXPECT_TRUE(dialogs.IsDone()) << test.Job;
        EXPECT_EQ(Sandbox.Value("SELECT BROKEN FROM DBA_JOBS WHERE JOB = " + test.Job), test.Stored) << test.Job;
        // The row is looked up again, since the list is read anew once the dialog has been
        // applied.
        ASSERT_NE(Row(window, test.Job), nullptr) << test.Job;
        EXPECT_EQ(Row(window, test.Job)->Text(2), test.Status) << test.Job;
    }
}

TEST_F(JobManager, AWhatOfSeveralLinesKeepsItsLineEndsAfterAnEdit)
{
    // The edit box hands its text back with plain line feeds, so a stored text with CR LF has to
    // get its line ends back on saving. An empty Typed means that the text is left alone.
    const struct {
        QString Stored;
        QString Typed;
        QString Expected;
    } cases[] = {
        // Only the interval changes.
        {"BEGIN\r\n  TIDY;\r\nEND;", {}, "BEGIN\r\n  TIDY;\r\nEND;"},
        {"BEGIN\n  TIDY;\nEND;", {}, "BEGIN\n  TIDY;\nEND;"},
        // A line typed in takes the line ends of the others.
        {"BEGIN\r\n  TIDY;\r\nEND;", "BEGIN\n  TIDY;\n  NULL;\nEND;", "BEGIN\r\n  TIDY;\r\n  NULL;\r\nEND;"},
        {"BEGIN\n  TIDY;\nEND;", "BEGIN\n  TIDY;\n  NULL;\nEND;", "BEGIN\n  TIDY;\n  NULL;\nEND;"},
    };
    TfmJobsF& window = Open();
    for (const auto& test : cases) {
        Sandbox.Execute("UPDATE DBA_JOBS SET WHAT = " + QuoteStringLiteral(test.Stored) + " WHERE JOB = 7");
        // The new text went straight into the table, so the window must read it before the job is
        // opened.
        window.aRefresh->trigger();
        Focus(window, "7");
        TDialogScript dialogs;
        dialogs.Expect<TfmJob>([&](TDriver& dialog) {
            auto& job = dynamic_cast<TfmJob&>(dialog.Window());
            job.chPeriodically->setChecked(true);
            job.teInterval->setText("SYSDATE + 1");
            if (!test.Typed.isEmpty())
                job.mmWhat->setPlainText(test.Typed);
            dialog.Click("buOK");
        });
        window.aEditJob->trigger();
        EXPECT_TRUE(dialogs.IsDone());
        EXPECT_EQ(Sandbox.Value("SELECT INTERVAL FROM DBA_JOBS WHERE JOB = 7"), "SYSDATE + 1");
        EXPECT_EQ(Sandbox.Value("SELECT WHAT FROM DBA_JOBS WHERE JOB = 7"), test.Expected) << test.Typed;
    }
}

TEST_F(JobManager, CancelAfterAnEditAsksWhetherToSaveIt)
{
    TfmJobsF& window = Open();
    Focus(window, "7");
    {
        TDialogScript dialogs;
        dialogs.Expect<TfmJob>([&](TDriver& dialog) {
            auto& job = dynamic_cast<TfmJob&>(dialog.Window());
            EXPECT_FALSE(job.IsModified());
            // The interval field alone marks the dialog as changed, even while the job is not
            // periodic.
            job.teInterval->setText("SYSDATE + 1");
            EXPECT_TRUE(job.IsModified());
            // The answers are used in order. Cancel on the first question returns to the dialog,
            // which must still be visible; No on the second one closes it and drops the edit.
            TDialogScript answers;
            answers.ExpectMessage("Save changes?", ModalResult::Cancel);
            answers.ExpectMessage("Save changes?", ModalResult::No);
            dialog.Click("buCancel");
            EXPECT_TRUE(job.isVisible());
            dialog.Click("buCancel");
        });
        window.aEditJob->trigger();
        EXPECT_TRUE(dialogs.IsDone());
    }
    // Neither answer may have produced a script, so the table still holds the old interval.
    EXPECT_TRUE(Shown.isEmpty());
    EXPECT_EQ(Sandbox.Value("SELECT INTERVAL FROM DBA_JOBS WHERE JOB = 7"), "null");

    TDialogScript dialogs;
    dialogs.Expect<TfmJob>([&](TDriver& dialog) {
        auto& job = dynamic_cast<TfmJob&>(dialog.Window());
        // The calendar's Now chooses today and sets the time beside it.
        job.deNextTime->Button()->trigger();
        QPushButton* now = nullptr;
        // The button belongs to the calendar that drops down, so it is looked for among the
        // widgets of the whole application. The visibility check skips one left over from a
        // calendar that is not open.
        for (QWidget* widget : QApplication::allWidgets())
            if (widget->objectName() == "buNow" && widget->isVisible())
                now = static_cast<QPushButton*>(widget);
        ASSERT_NE(now, nullptr);
        // One second is taken off and the milliseconds are cut below, because the time box may
        // hold whole seconds. If the clock reads 10:20:30.700, the bound is 10:20:29 and a box
        // showing 10:20:30 passes.
        const QTime before = QTime::currentTime().addSecs(-1);
        now->click();
        EXPECT_EQ(job.deNextTime->Value().date(), QDate::currentDate());
        EXPECT_GE(job.teNextTime->time(), QTime(before.hour(), before.minute(), before.second()));
        // The box must be checked as well, since a job that is not periodic is stored with null
        // whatever the interval field says.
        job.chPeriodically->setChecked(true);
        job.teInterval->setText("SYSDATE + 1");
        TDialogScript answers;
        // Yes saves by the same way as OK, through the compile hook, which is why one script is
        // expected.
        answers.ExpectMessage("Save changes?", ModalResult::Yes);
        dialog.Click("buCancel");
    });
    Focus(window, "7");
    window.aEditJob->trigger();
    EXPECT_TRUE(dialogs.IsDone());
    EXPECT_EQ(Shown.size(), 1);
    EXPECT_EQ(Sandbox.Value("SELECT INTERVAL FROM DBA_JOBS WHERE JOB = 7"), "SYSDATE + 1");
}

TEST_F(JobManager, EveryKindOfEditMakesCancelAsk)
{
    // The job must be periodic here: clearing the box has to be a change, and the presets are
    // closed to clicks otherwise.
    Sandbox.Execute("UPDATE DBA_JOBS SET INTERVAL = 'SYSDATE + 1' WHERE JOB = 7");
    // One edit for each input that can change the job, with values that differ from those stored
    // for job 7. A new input in the dialog needs an entry here, or a lost edit would go unnoticed.
    const std::pair<const char*, std::function<void(TfmJob&)>> edits[] = {
        {"date", [](TfmJob& job) { job.deNextTime->SetValue(QDateTime(QDate(2030, 1, 2), QTime(0, 0), Qt::UTC)); }},
        {"time", [](TfmJob& job) { job.teNextTime->setTime(QTime(1, 2, 3)); }},
        {"periodically", [](TfmJob& job) { job.chPeriodically->setChecked(false); }},
        {"broken", [](TfmJob& job) { job.chBroken->setChecked(true); }},
        {"preset", [](TfmJob& job) { job.rbEveryHour->click(); }},
        {"interval", [](TfmJob& job) { job.teInterval->setText("SYSDATE + 2"); }},
        {"what", [](TfmJob& job) { job.mmWhat->setPlainText("P1;"); }},
        {"routine", [](TfmJob& job) { job.cbRoutine->setCurrentText("P1"); }},
    };
    TfmJobsF& window = Open();
    for (const auto& [name, edit] : edits) {
        Focus(window, "7");
        TDialogScript dialogs;
        dialogs.Expect<TfmJob>([&](TDriver& dialog) {
            auto& job = dynamic_cast<TfmJob&>(dialog.Window());
            // Checked before the edit, so that a dialog which opens as already changed cannot make
            // the case pass.
            EXPECT_FALSE(job.IsModified()) << name;
            edit(job);
            EXPECT_TRUE(job.IsModified()) << name;
            TDialogScript answers;
            // Answering No leaves the table untouched, so the next case starts from the same
            // stored job.
            answers.ExpectMessage("Save changes?", ModalResult::No);
            dialog.Click("buCancel");
        });
        window.aEditJob->trigger();
        EXPECT_TRUE(dialogs.IsDone()) << name;
    }
    EXPECT_TRUE(Shown.isEmpty());
}

TEST_F(JobManager, OwnJobsAreRunAndDeletedAfterTheCompileWindow)
{
    TfmJobsF& window = Open();
    Focus(window, "7");
    // First a delete that is cancelled in the compile window: the job must stay in the table and
    // its row must stay chosen.
    CancelCompile = true;
    window.aDeleteJob->trigger();
    CancelCompile = false;
    EXPECT_FALSE(Sandbox.Value("SELECT JOB FROM DBA_JOBS WHERE JOB = 7").isEmpty());
    // The job that ran stays the chosen row, shown selected, so that the next command goes to it.
    const auto chosen = [&] {
        const TTreeNode* focused = window.tlList->FocusedNode();
        // Focus and selection are separate in the list, so both are compared: exactly the focused
        // row may be selected.
        EXPECT_EQ(window.tlList->SelectedNodes(), TTreeNode::List{window.tlList->FocusedNode()});
        return focused ? focused->Text(0) : QString();
    };
    EXPECT_EQ(chosen(), "7");
    window.aRunJob->trigger();
    EXPECT_THAT(JobCalls().join("\n").toStdString(), testing::HasSubstr("sys.dbms_job.run"));
    EXPECT_EQ(chosen(), "7");
    // The position has to be taken before the delete, as the row is gone afterwards.
    const int place = Row(window, "7")->Index();
    window.aDeleteJob->trigger();
    EXPECT_TRUE(Sandbox.Value("SELECT JOB FROM DBA_JOBS WHERE JOB = 7").isEmpty());
    EXPECT_EQ(Row(window, "7"), nullptr);
    // After the delete, the row that came in its place is the chosen one, and shown so.
    ASSERT_GT(window.tlList->Count(), 0);
    // The row that moves up has the same index, unless the deleted one was the last. With three
    // rows and place 2, two rows remain and min(2, 1) picks index 1.
    EXPECT_EQ(chosen(), window.tlList->Node(std::min(place, window.tlList->Count() - 1))->Text(0));
}

TEST_F(JobManager, AnErrorOfTheJobQueueIsShownAndTheDialogStaysOpen)
{
    TfmJobsF& window = Open();
    Focus(window, "7");
    // The last argument limits the failure to one call. The expected message gives only the error
    // code, not the full text.
    Sandbox.Fail("sys.dbms_job.run", 23421, "ORA-23421: job number 7 is not a job in the job queue", 1);
    {
        TDialogScript dialogs;
        dialogs.ExpectMessage("ORA-23421");
        window.aRunJob->trigger();
        EXPECT_TRUE(dialogs.IsDone());
    }
    // Again a single failure: the first OK meets the error and the second one, in the same open
    // dialog, goes through.
    Sandbox.Fail("sys.dbms_job.change", 1031, "ORA-01031: insufficient privileges", 1);
    TDialogScript dialogs;
    dialogs.Expect<TfmJob>([&](TDriver& dialog) {
        auto& job = dynamic_cast<TfmJob&>(dialog.Window());
        job.chPeriodically->setChecked(true);
        job.teInterval->setText("SYSDATE + 1");
        {
            // A script of its own, nested in the dialog's callback, because the error box appears
            // on top of the job dialog.
            TDialogScript errors;
            errors.ExpectMessage("ORA-01031");
            dialog.Click("buOK");
            EXPECT_TRUE(errors.IsDone());
        }
        EXPECT_TRUE(job.isVisible());
        dialog.Click("buOK");
    });
    window.aEditJob->trigger();
    EXPECT_TRUE(dialogs.IsDone());
    EXPECT_EQ(Sandbox.Value("SELECT INTERVAL FROM DBA_JOBS WHERE JOB = 7"), "SYSDATE + 1");
}

TEST_F(JobManager, AfterTheLastJobIsDeletedTheOneBeforeItIsChosen)
{
    TfmJobsF& window = Open();
    // Deleting is refused for jobs of other users, and the last row may be one of those. Giving
    // every job to SCOTT lets the test delete whichever comes last.
    Sandbox.Execute("UPDATE DBA_JOBS SET LOG_USER = 'SCOTT'");
    window.aRefresh->trigger();
    const int last = window.tlList->Count() - 1;
    ASSERT_GT(last, 0);
    // The job number is kept as text and not as a node, because the delete reads the list again.
    const QString before = window.tlList->Node(last - 1)->Text(0);
    Focus(window, window.tlList->Node(last)->Text(0));
    window.aDeleteJob->trigger();
    // The index of the last row was the count minus one, so after one delete the count equals that
    // index.
    ASSERT_EQ(window.tlList->Count(), last);
    ASSERT_NE(window.tlList->FocusedNode(), nullptr);
    EXPECT_EQ(window.tlList->FocusedNode()->Text(0), before);
}

TEST_F(JobManager, AJobRemovedMeanwhileIsReportedAndLeavesTheList)
{
    TfmJobsF& window = Open();
    Focus(window, "7");
    // The job goes away behind the window, so its row is still listed and focused when the edit is
    // triggered. The dialog must not open; a message appears and the list is read again, which
    // removes the stale row.
    Sandbox.Execute("DELETE FROM DBA_JOBS WHERE JOB = 7");
    TDialogScript dialogs;
    dialogs.ExpectMessage("Job '7' is not found on database '" + *Database.Alias + "'.");
    window.aEditJob->trigger();
    EXPECT_EQ(Row(window, "7"), nullptr);
}

TEST_F(JobManager, TheWindowOffersItsCommandsAndShowsNothingWithoutAConnection)
{
    TfmJobsF& window = Open();
    EXPECT_EQ(HelpContextOf(&window), 9281);
    EXPECT_TRUE(window.tlList->ReadOnly());
    EXPECT_TRUE(window.paClient->isAncestorOf(window.tlList));
    // The job in focus keeps it when the list is read again, also the first one.
    const QString first = window.tlList->Node(0)->Text(0);
    Focus(window, first);
    window.aRefresh->trigger();
    ASSERT_NE(window.tlList->FocusedNode(), nullptr);
    EXPECT_EQ(window.tlList->FocusedNode()->Text(0), first);
    // A job due earlier, made meanwhile, moves the row, and the focus goes with the job.
    const QString second = window.tlList->Node(1)->Text(0);
    Focus(window, second);
    Sandbox.Execute("INSERT INTO DBA_JOBS (JOB, LOG_USER, PRIV_USER, SCHEMA_USER, NEXT_DATE, INTERVAL, WHAT) "
                    "VALUES (1, 'SCOTT', 'SCOTT', 'SCOTT', DATE '1990-01-01', 'null', 'EARLY;')");
    // The job from 1990 sorts to the top and pushes the others down. Focus has to follow the job
    // number: keeping the index would leave it on another job, and the next command would go
    // there.
    window.aRefresh->trigger();
    ASSERT_EQ(window.tlList->Node(0)->Text(0), "1");
    ASSERT_NE(window.tlList->FocusedNode(), nullptr);
    EXPECT_EQ(window.tlList->FocusedNode()->Text(0), second);
    // Without a focused row there is no job to work on, so the edit command must be closed until a
    // row is focused again.
    window.tlList->SetFocusedNode(nullptr);
    UpdateAllActions();
    QList<QAction*> general;
    for (const TNavItem* item : window.ngGeneral->Items())
        general << item->Action();
    // Only the first five entries and their order are fixed; the group may hold more after them.
    EXPECT_EQ(general.mid(0, 5),
              (QList<QAction*>{window.aRefresh, window.aNewJob, window.aEditJob, window.aDeleteJob, window.aRunJob}));
    QList<QAction*> popup;
    // Separators are actions too in a Qt menu, so they are skipped before the order is compared.
    // The menu starts with running a job, while the navigation group starts with refresh.
    for (QAction* action : window.tlList->PopupMenu()->actions())
        if (!action->isSeparator())
            popup << action;
    EXPECT_EQ(popup,
              (QList<QAction*>{window.aRunJob, window.aNewJob, window.aEditJob, window.aDeleteJob, window.aRefresh}));
    EXPECT_FALSE(window.aEditJob->isEnabled());
    Focus(window, "7");
    EXPECT_TRUE(window.aEditJob->isEnabled());
    EXPECT_TRUE(window.aDeleteJob->isEnabled());

    Database.Disconnect();
    // The refresh is called directly, because its action is closed without a connection. It must
    // empty the list, not leave the old rows standing.
    window.RefreshJobList();
    UpdateAllActions();
    EXPECT_EQ(window.tlList->Count(), 0);
    for (TAction* action : {window.aRefresh, window.aNewJob, window.aEditJob, window.aDeleteJob, window.aRunJob})
        EXPECT_FALSE(action->isEnabled()) << action->objectName().toStdString();
}

TEST_F(JobManager, AnEditedJobShowsItsValuesAndThePresetsFollowPeriodically)
{
    // The three user columns get different values, so a label that reads the wrong column shows
    // up. LOG_USER stays SCOTT, which keeps the job owned and its fields open for editing.
    Sandbox.Execute("UPDATE DBA_JOBS SET NEXT_DATE = TO_DATE('2001-01-01 10:20:30', 'YYYY-MM-DD HH24:MI:SS'), "
                    "LAST_DATE = TO_DATE('2000-12-31 06:07:08', 'YYYY-MM-DD HH24:MI:SS'), PRIV_USER = 'SYSTEM', "
                    "SCHEMA_USER = 'HR', FAILURES = 3 WHERE JOB = 7");
    TfmJobsF& window = Open();
    EXPECT_EQ(Row(window, "7")->Text(5), "12/31/2000 06:07:08");
    Focus(window, "7");
    TDialogScript dialogs;
    dialogs.Expect<TfmJob>([&](TDriver& dialog) {
        auto& job = dynamic_cast<TfmJob&>(dialog.Window());
        EXPECT_EQ(HelpContextOf(&job), 9282);
        EXPECT_EQ(job.edName->text(), "7");
        EXPECT_EQ(job.edJobOwner->text(), "SCOTT");
        EXPECT_EQ(job.deNextTime->Value().date(), QDate(2001, 1, 1));
        // The stored date is split between the two boxes, and the time must not be lost on the
        // way.
        EXPECT_EQ(job.teNextTime->time(), QTime(10, 20, 30));
        const std::pair<QLabel*, QString> values[] = {
            {job.laStatusVal, "Pending"}, {job.laPrivUserVal, "SYSTEM"}, {job.laSchemaUserVal, "HR"},
            {job.laFailuresVal, "3"},     {job.laThisDateVal, "N/A"},    {job.laLastDateVal, "12/31/2000 06:07:08"}};
        for (const auto& [label, text] : values)
            EXPECT_EQ(label->text(), text) << label->objectName().toStdString();

        // Not periodic: no preset is chosen or open.
        const QRadioButton* radios[] = {job.rbEveryMinute, job.rbEveryHour, job.rbEveryDay};
        const TSpinEdit* spins[] = {job.seMinutes, job.seHours, job.seDays};
        EXPECT_FALSE(job.gbPeriodically->isEnabled());
        // The same index stands for minute, hour and day in both arrays, so index 2 below is the
        // day preset and its count.
        for (int index = 0; index < 3; ++index) {
            EXPECT_FALSE(radios[index]->isChecked()) << index;
            EXPECT_FALSE(spins[index]->isEnabled()) << index;
        }
        // Periodic: the presets may be chosen, and only the chosen one's count is open.
        job.chPeriodically->setChecked(true);
        EXPECT_TRUE(job.gbPeriodically->isEnabled());
        EXPECT_TRUE(job.teInterval->isEnabled());
        for (int index = 0; index < 3; ++index) {
            EXPECT_TRUE(radios[index]->isEnabled()) << index;
            EXPECT_FALSE(spins[index]->isEnabled()) << index;
        }
        job.rbEveryDay->click();
        for (int index = 0; index < 3; ++index) {
            EXPECT_EQ(radios[index]->isChecked(), index == 2) << index;
            EXPECT_EQ(spins[index]->isEnabled(), index == 2) << index;
        }
        // Changing the count rewrites the interval text at once, without another click on the
        // preset.
        job.seDays->SetValue(3);
        EXPECT_EQ(job.teInterval->text(), "SYSDATE + 3");
        // Clearing the box also drops the chosen preset, so the dialog returns to the state it
        // opened in.
        job.chPeriodically->setChecked(false);
        EXPECT_FALSE(job.seDays->isEnabled());
        EXPECT_FALSE(job.rbEveryDay->isChecked());
        dialog.Click("buOK");
    });
    window.aEditJob->trigger();
    EXPECT_TRUE(dialogs.IsDone());
    EXPECT_EQ(Sandbox.Value("SELECT INTERVAL FROM DBA_JOBS WHERE JOB = 7"), "null");
    // OK was clicked without touching the date, so date and time must come back from the two boxes
    // to the same second.
    EXPECT_EQ(Sandbox.Value("SELECT NEXT_DATE FROM DBA_JOBS WHERE JOB = 7"), "2001-01-01 10:20:30");
}

TEST_F(JobManager, ANewJobNeedsItsDateAndWhatAndMayBeCreatedBrokenAndParsed)
{
    TfmJobsF& window = Open();
    const QDate tomorrow = QDate::currentDate().addDays(1);
    TDialogScript dialogs;
    dialogs.Expect<TfmJob>([&](TDriver& dialog) {
        auto& job = dynamic_cast<TfmJob&>(dialog.Window());
        EXPECT_EQ(job.edJobOwner->text(), Database.GetCurrentUserName());
        EXPECT_EQ(job.cbObjectType->currentText(), "Procedure");
        EXPECT_FALSE(job.cbPackage->isEnabled());
        EXPECT_FALSE(job.laPackage->isEnabled());
        EXPECT_TRUE(job.chParse->isEnabled());
        // The pages hold their fields.
        for (QWidget* field : std::initializer_list<QWidget*>{job.mmWhat, job.cbObjectType, job.cbSchema, job.cbPackage,
                                                              job.cbRoutine, job.chParse})
            EXPECT_TRUE(job.tsCode->isAncestorOf(field)) << field->objectName().toStdString();
        for (QWidget* field : std::initializer_list<QWidget*>{job.deNextTime, job.teNextTime, job.chPeriodically,
                                                              job.teInterval, job.laStatusVal})
            EXPECT_TRUE(job.tsGeneral->isAncestorOf(field)) << field->objectName().toStdString();
        EXPECT_FALSE(job.chParse->isChecked());
        EXPECT_FALSE(job.seHours->isEnabled());
        EXPECT_FALSE(job.seDays->isEnabled());
        {
            TDialogScript errors;
            errors.ExpectMessage("Date is not specified");
            // The code page is shown on purpose, so that the jump to the page with the missing
            // date can be seen.
            job.Pages->SetActivePage(job.tsCode);
            dialog.Click("buOK");
            EXPECT_TRUE(errors.IsDone());
            EXPECT_EQ(job.Pages->ActivePage(), job.tsGeneral);
        }
        job.deNextTime->SetValue(QDateTime(tomorrow, QTime(0, 0), Qt::UTC));
        {
            TDialogScript errors;
            errors.ExpectMessage("\"What\" is not specified");
            // Blanks and line breaks alone count as no text. The general page is still active
            // here, so the error must bring up the code page.
            job.mmWhat->setPlainText("  \n ");
            dialog.Click("buOK");
            EXPECT_TRUE(errors.IsDone());
            EXPECT_EQ(job.Pages->ActivePage(), job.tsCode);
        }
        EXPECT_TRUE(job.isVisible());
        job.mmWhat->setPlainText("TIDY;");
        job.chBroken->setChecked(true);
        job.chParse->setChecked(true);
        dialog.Click("buOK");
    });
    window.aNewJob->trigger();
    EXPECT_TRUE(dialogs.IsDone());
    ASSERT_EQ(Shown.size(), 1);
    const QString shown = Shown[0].simplified();
    // The box and the argument are opposites: a checked parse box becomes no_parse => False.
    EXPECT_TRUE(shown.contains("no_parse => False")) << shown.toStdString();
    // The job number exists only after the submit, so the call that marks the job as broken has to
    // follow it. A missing call gives index -1 and fails the check too.
    EXPECT_GT(shown.indexOf("sys.dbms_job.broken"), shown.indexOf("dbms_job.submit")) << shown.toStdString();
    // Job 7 of the fixture has the same text, so it is excluded to find the new job.
    EXPECT_EQ(Sandbox.Value("SELECT BROKEN FROM DBA_JOBS WHERE WHAT = 'TIDY;' AND JOB <> 7"), "Y");
}

TEST_F(JobManager, ThePickersFollowTheObjectTypeSchemaAndPackageAndBuildTheCall)
{
    Sandbox.Execute("CREATE PACKAGE SCOTT.PKG AS PROCEDURE RUN; END;");
    Sandbox.Execute("CREATE PROCEDURE HR.HR_TIDY AS BEGIN NULL; END;", "SYS");
    // Set before the window opens, so that the dialog finds a package routine to take apart.
    Sandbox.Execute("UPDATE DBA_JOBS SET WHAT = 'SCOTT.PKG.RUN;' WHERE JOB = 7");
    // Collects the entries of a picker, since the tests below care about what is offered as well
    // as what is chosen.
    const auto items = [](const QComboBox* box) {
        QStringList names;
        for (int index = 0; index < box->count(); ++index)
            names << box->itemText(index);
        return names;
    };
    TfmJobsF& window = Open();
    Focus(window, "7");
    TDialogScript dialogs;
    dialogs.Expect<TfmJob>([&](TDriver& dialog) {
        auto& job = dynamic_cast<TfmJob&>(dialog.Window());
        // A package routine is read back into all three pickers.
        EXPECT_EQ(job.cbObjectType->currentText(), "Package");
        EXPECT_TRUE(job.cbPackage->isEnabled());
        EXPECT_TRUE(job.laPackage->isEnabled());
        EXPECT_EQ(job.cbSchema->currentText(), "SCOTT");
        EXPECT_EQ(job.cbPackage->currentText(), "PKG");
        EXPECT_EQ(job.cbRoutine->currentText(), "RUN");
        EXPECT_TRUE(items(job.cbSchema).contains("HR"));
        EXPECT_TRUE(items(job.cbPackage).contains("PKG"));
        EXPECT_TRUE(items(job.cbRoutine).contains("RUN"));
        EXPECT_EQ(job.mmWhat->toPlainText(), "SCOTT.PKG.RUN;");

        // Procedures: no package, and the routines are the schema's procedures.
        job.cbObjectType->setCurrentText("Procedure");
        EXPECT_FALSE(job.cbPackage->isEnabled());
        EXPECT_FALSE(job.laPackage->isEnabled());
        EXPECT_TRUE(items(job.cbRoutine).contains("TIDY"));
        EXPECT_FALSE(items(job.cbRoutine).contains("RUN"));
        job.cbSchema->setCurrentText("HR");
        // An exact match, not just a contained name: the procedures of SCOTT must be gone once the
        // schema changes.
        EXPECT_EQ(items(job.cbRoutine), QStringList{"HR_TIDY"});
        job.cbRoutine->setCurrentText("HR_TIDY");
        EXPECT_EQ(job.mmWhat->toPlainText(), "HR.HR_TIDY;");

        // Back to the package: its routines again, and the call names it.
        job.cbSchema->setCurrentText("SCOTT");
        // The schema goes back first, as the package PKG is one of SCOTT's.
        job.cbObjectType->setCurrentText("Package");
        EXPECT_TRUE(job.cbPackage->isEnabled());
        job.cbPackage->setCurrentText("PKG");
        EXPECT_TRUE(items(job.cbRoutine).contains("RUN"));
        EXPECT_FALSE(items(job.cbRoutine).contains("TIDY"));
        job.cbRoutine->setCurrentText("RUN");
        EXPECT_EQ(job.mmWhat->toPlainText(), "SCOTT.PKG.RUN;");
        TDialogScript answers;
        // The text is again the one the dialog opened with, yet Cancel still asks: picking values
        // counts as an edit even when it leads back to the start.
        answers.ExpectMessage("Save changes?", ModalResult::No);
        dialog.Click("buCancel");
    });
    window.aEditJob->trigger();
    EXPECT_TRUE(dialogs.IsDone());
}

// The alias shares the fixture but gives this test a suite name of its own, so picture tests can
// be picked or left out by name. It saves pictures and compares nothing.
TEST_F(GalleryJobManager, TheJobManagerAndItsDialog)
{
    TfmJobsF& window = Open();
    // A fixed size keeps the picture from depending on the window's default size.
    window.resize(820, 400);
    SavePicture(window, "services-job-manager");
    Focus(window, "7");
    TDialogScript dialogs;
    dialogs.Expect<TfmJob>([](TDriver& dialog) {
        SavePages(dialog.Window(), "services-job-dialog");
        // Nothing was edited, so Cancel closes the dialog without a question.
        dialog.Click("buCancel");
    });
    window.aEditJob->trigger();
}

} // namespace
} // namespace quillon
