/*
 * Drives the PL/SQL profiler window against a sandbox database whose profiler tables the tests
 * fill by hand, and checks the scripts and small lookups behind it. Opening the window first
 * checks for the package and the tables, with a question or a message when something is wrong, and
 * then lists the runs. The details follow in deferred steps: one RunPendingLoad brings the units
 * of the focused run, the next the lines of the focused unit. Tests therefore put their rows and
 * the expected dialogs in place before they open the window, and run the pending steps before they
 * read the lists.
 */
#include "controls/actions/actions.h"
#include "services/profiler/profiler_window.h"
#include "shell/support/shell_test.h"

namespace quillon {
namespace {

using namespace test;

class Profiler : public TShellTest {
protected:
    // Opens the window the way the application does and finds it by its class. The actions are
    // updated at once, so that a test can check what is enabled right after opening. Dialogs may
    // appear during the call, so a TDialogScript has to exist before it.
    TfmPLSQLProfiler& Open()
    {
        ShowPLSQLProfiler(Database);
        auto* window = FindFormOfClass<TfmPLSQLProfiler>();
        EXPECT_NE(window, nullptr);
        UpdateAllActions();
        return *window;
    }

    /// The tables, and a run of a package body whose lines 2 and 3 took a quarter and three quarters of its time.
    void Record()
    {
        // The script parts its statements with blank lines, and the sandbox gets a slash line
        // between them instead. The double breaks must be replaced first: once each break is a
        // plain line feed, the first pattern would no longer match.
        Sandbox.Execute(profiler::CreateScript().replace("\r\n\r\n", "\n/\n").replace("\r\n", "\n"));
        Sandbox.Execute("CREATE PACKAGE SCOTT.PK AS PROCEDURE RUN; END;");
        Sandbox.Execute("CREATE PACKAGE BODY SCOTT.PK AS\nPROCEDURE RUN IS\nBEGIN\n  NULL;\nEND;\nEND;");
        // In the newly created schema the sequence yields 1, the run number that the rows below
        // write out.
        Sandbox.Execute(
            "INSERT INTO SCOTT.PLSQL_PROFILER_RUNS (RUNID, RUN_OWNER, RUN_DATE, RUN_TOTAL_TIME) "
            "VALUES (SCOTT.PLSQL_PROFILER_RUNNUMBER.NEXTVAL, 'SCOTT', TIMESTAMP '2026-01-02 21:45:10', 4000000000)");
        // The second unit is the profiler's own package. The window leaves it out, so its five
        // seconds must not show up in a list or a percentage. The units' own TOTAL_TIME is 0,
        // since the window adds up the times of the lines.
        Sandbox.Execute("INSERT INTO SCOTT.PLSQL_PROFILER_UNITS (RUNID, UNIT_NUMBER, UNIT_TYPE, UNIT_OWNER, UNIT_NAME, "
                        "TOTAL_TIME) VALUES (1, 1, 'PACKAGE BODY', 'SCOTT', 'PK', 0), "
                        "(1, 2, 'PACKAGE BODY', 'SYS', 'DBMS_PROFILER', 0)");
        Sandbox.Execute("INSERT INTO SCOTT.PLSQL_PROFILER_DATA (RUNID, UNIT_NUMBER, LINE#, TOTAL_OCCUR, TOTAL_TIME) "
                        "VALUES (1, 1, 2, 1, 1000000000), (1, 1, 3, 3, 3000000000), (1, 2, 1, 1, 5000000000)");
    }
};

using GalleryProfiler = Profiler;

TEST(ProfilerModel, ScriptsAndCallsAreWrittenLineByLine)
{
    EXPECT_EQ(profiler::CallBlock(profiler::Call::Flush), "begin\r\n  :ret := dbms_profiler.flush_data;\r\nend;");
    EXPECT_TRUE(profiler::CreateScript().startsWith("CREATE TABLE plsql_profiler_runs\r\n(\r\n  runid number PRIMARY "
                                                    "KEY,\r\n  related_run NUMBER,\r\n"));
    EXPECT_THAT(profiler::CreateScript(),
                Contains(");\r\n\r\nCOMMENT ON TABLE plsql_profiler_runs IS\r\n  'Run-specific "
                         "information for the PL/SQL profiler';\r\n\r\nCREATE TABLE"));
    EXPECT_TRUE(
        profiler::CreateScript().endsWith("\r\n\r\nCREATE SEQUENCE plsql_profiler_runnumber START WITH 1 NOCACHE;"));
    // A rebuild drops the old tables and the sequence and then goes on with the creation, so runs
    // recorded earlier are lost.
    EXPECT_TRUE(profiler::RebuildScript().startsWith("DROP TABLE plsql_profiler_data CASCADE CONSTRAINTS;\r\n\r\n"));
    EXPECT_THAT(profiler::RebuildScript(), Contains("DROP SEQUENCE plsql_profiler_runnumber;\r\n\r\nCREATE TABLE"));
    // The lines and units of the run are deleted before the run itself, so no step leaves rows
    // that point to a run already gone.
    EXPECT_EQ(profiler::DeleteRunScript(7), "DELETE FROM plsql_profiler_data WHERE RUNID = 7;\r\nDELETE FROM "
                                            "plsql_profiler_units WHERE RUNID = 7;\r\nDELETE FROM plsql_profiler_runs "
                                            "WHERE RUNID = 7;\r\nCOMMIT;");
    EXPECT_EQ(profiler::LineTint(0), QColor(255, 255, 255));
    EXPECT_EQ(profiler::LineTint(100), QColor(255, 0, 0));
    // The tint goes from white to red by lowering green and blue together: at 50 percent they are
    // 127.5, cut to 127.
    EXPECT_EQ(profiler::LineTint(50), QColor(255, 127, 127));
    // Zero means success and has no message, which the caller can tell apart from an empty text.
    EXPECT_EQ(profiler::ReturnCodeMessage(0), std::nullopt);
    EXPECT_EQ(profiler::ReturnCodeMessage(1), "A subprogram was called with an incorrect parameter");
    EXPECT_EQ(profiler::ShowOf("unit_id"), profiler::FieldShow::Hidden);
    // The prefix "Pro_" marks a percentage column that is drawn as a bar, and it is stripped from
    // the caption.
    EXPECT_EQ(profiler::ShowOf("Pro_Total time"), profiler::FieldShow::Bar);
    EXPECT_EQ(profiler::CaptionOf("Pro_Total time"), "Total time");
    EXPECT_TRUE(profiler::ReturnCodeMessage(2).value_or("").startsWith("Data flush operation failed."));
    EXPECT_EQ(profiler::ReturnCodeMessage(-1), "Incorrect version of the DBMS_PROFILER package is installed");
    // The units whose source the Source page can show: a package's body or specification and a type's body.
    for (const auto& [unitType, source] : {std::pair<const char*, std::optional<QString>>{"PROCEDURE", std::nullopt},
                                           {"ANONYMOUS BLOCK", std::nullopt},
                                           {"PACKAGE SPEC", "PACKAGE"},
                                           {"PACKAGE BODY", "PACKAGE BODY"},
                                           {"TYPE BODY", "TYPE BODY"}})
        EXPECT_EQ(profiler::SourceTypeOf(unitType), source) << unitType;
}

// Record is not called, so the schema has no profiler tables when the window opens. The count at
// the end is "0" rather than an error only because the table now exists.
TEST_F(Profiler, MissingTablesAreOfferedAndCreated)
{
    TDialogScript dialogs;
    dialogs.ExpectMessage("The profiler metadata structure is missing.  Rebuild?", ModalResult::Yes);
    dialogs.ExpectMessage("The profiler metadata structure has been successfully created");
    TfmPLSQLProfiler& window = Open();
    EXPECT_TRUE(dialogs.IsDone());
    EXPECT_EQ(window.Caption(), "PL/SQL Profiler 2.0");
    EXPECT_EQ(Sandbox.Value("SELECT COUNT(*) FROM SCOTT.PLSQL_PROFILER_RUNS"), "0");
}

TEST_F(Profiler, AMissingColumnAsksForARebuild)
{
    Record();
    Sandbox.Execute("ALTER TABLE SCOTT.PLSQL_PROFILER_RUNS DROP COLUMN RUN_COMMENT1");
    {
        TDialogScript dialogs;
        // Answering No leaves the tables as they are, so the next opening asks the same question
        // again. The inner block ends this script before the next one begins.
        dialogs.ExpectMessage("The profiler metadata structure is incorrect. Rebuild?", ModalResult::No);
        Open().Close();
    }
    TDialogScript dialogs;
    dialogs.ExpectMessage("The profiler metadata structure is incorrect. Rebuild?", ModalResult::Yes);
    dialogs.ExpectMessage("The profiler metadata structure has been successfully created");
    Open();
    // The rebuild replaces the tables instead of adding the missing column, so the recorded run is
    // gone.
    EXPECT_EQ(Sandbox.Value("SELECT COUNT(*) FROM SCOTT.PLSQL_PROFILER_RUNS"), "0");
    EXPECT_EQ(Sandbox.Value("SELECT COUNT(*) FROM ALL_TAB_COLUMNS WHERE OWNER = 'SCOTT' AND TABLE_NAME = "
                            "'PLSQL_PROFILER_RUNS' AND COLUMN_NAME = 'RUN_COMMENT1'"),
              "1");
}

TEST_F(Profiler, TheLastColumnOfEachTableIsChecked)
{
    Record();
    // Dropping the last column shows that the check reads a table's columns to the end. Each
    // rebuild restores all of them, so the next pass again lacks just one, and closing the window
    // makes the next Open check anew.
    for (const auto& [table, column] :
         {std::pair{"PLSQL_PROFILER_RUNS", "SPARE1"}, std::pair{"PLSQL_PROFILER_UNITS", "SPARE2"},
          std::pair{"PLSQL_PROFILER_DATA", "SPARE4"}}) {
        Sandbox.Execute(QString("ALTER TABLE SCOTT.%1 DROP COLUMN %2").arg(table, column));
        TDialogScript dialogs;
        dialogs.ExpectMessage("The profiler metadata structure is incorrect. Rebuild?", ModalResult::Yes);
        dialogs.ExpectMessage("The profiler metadata structure has been successfully created");
        Open().Close();
        EXPECT_TRUE(dialogs.IsDone()) << table;
    }
}

TEST_F(Profiler, WithoutThePackageNothingIsLoadedAndProfilingIsDisabled)
{
    Record();
    // Taking the package out of the dictionary view makes it look uninstalled while the tables
    // stay complete. Just one message is expected, and the recorded run is not listed although it
    // is there.
    Sandbox.Execute("DELETE FROM DBA_OBJECTS WHERE OWNER = 'SYS' AND OBJECT_NAME = 'DBMS_PROFILER'");
    TDialogScript dialogs;
    dialogs.ExpectMessage("The package DBMS_PROFILER is not found. To install this package run "
                          "%ORACLE_HOME%/rdbms/admin/profload.sql script");
    TfmPLSQLProfiler& window = Open();
    EXPECT_EQ(window.dgdRunning->Count(), 0);
    EXPECT_FALSE(window.aExecutionProfiling->isEnabled());
    EXPECT_FALSE(window.aClearLog->isEnabled());
    EXPECT_FALSE(window.pcProfilerData->isEnabled());
}

TEST_F(Profiler, ARunOfTheProfilerAloneCountsItsTotalAsOne)
{
    Record();
    // What remains is the line of the profiler's own package, which is not counted, so the run's
    // total is a sum over no rows.
    Sandbox.Execute("DELETE FROM SCOTT.PLSQL_PROFILER_DATA WHERE UNIT_NUMBER = 1");
    TfmPLSQLProfiler& window = Open();
    // A sum of none would divide by zero.
    EXPECT_NO_THROW(window.RunPendingLoad());
    EXPECT_EQ(window.dgdUnits->Count(), 0);
}

TEST_F(Profiler, StartingAndStoppingFlushesBeforeTheStop)
{
    Record();
    TfmPLSQLProfiler& window = Open();
    // Opening the window makes profiler calls of its own; they are dropped from the journal so
    // that only those made from here on are compared.
    Sandbox.ClearJournal();
    window.aExecutionProfiling->trigger();
    EXPECT_EQ(window.GetState(), profiler::State::Running);
    EXPECT_EQ(window.aExecutionProfiling->text(), "Stop profiler");
    // Enabled and visible states change only when the actions are updated, so this comes before
    // each check of them. The log cannot be cleared while the profiler runs, but it can while it
    // is paused.
    UpdateAllActions();
    EXPECT_FALSE(window.aClearLog->isEnabled());
    EXPECT_TRUE(window.aPause->isVisible());
    Database.ExecSQL("begin\n  null;\nend;");
    window.aPause->trigger();
    EXPECT_EQ(window.GetState(), profiler::State::Paused);
    EXPECT_EQ(window.aPause->text(), "Resume profiler");
    UpdateAllActions();
    EXPECT_TRUE(window.aClearLog->isEnabled());
    // The profiler is stopped from the paused state, and the journal below shows that it is not
    // resumed first.
    window.aExecutionProfiling->trigger();
    EXPECT_EQ(window.GetState(), profiler::State::Stopped);
    EXPECT_EQ(window.aExecutionProfiling->text(), "Start profiler");
    QStringList calls;
    // Keeps what stands between the package name and the next semicolon: "begin :ret :=
    // dbms_profiler.flush_data; end;" gives "flush_data". A call with arguments keeps them.
    for (const QString& statement : Sandbox.Journal("%dbms_profiler%"))
        calls << statement.section("dbms_profiler.", 1).section(';', 0, 0);
    // Stopping reloads the window first, which flushes and checks the package again.
    EXPECT_EQ(calls, (QStringList{"start_profiler", "pause_profiler", "flush_data", "internal_version_check",
                                  "get_version(:maj, :min)", "stop_profiler"}));
    // The started run is recorded, with the block that ran meanwhile.
    window.aRefresh->trigger();
    // One run comes from Record and one from the profiler just started.
    ASSERT_EQ(window.dgdRunning->Count(), 2);
    window.dgdRunning->SetFocusedNode(window.dgdRunning->Node(1));
    window.RunPendingLoad();
    ASSERT_EQ(window.dgdUnits->Count(), 1);
    EXPECT_EQ(window.dgdUnits->Node(0)->Text(1), "ANONYMOUS BLOCK");
    window.RunPendingLoad();
    // The block has three lines, "begin", "null;" and "end;", and each has its row.
    EXPECT_EQ(window.dgdData->Count(), 3);
    // An anonymous block is not stored in the database, so the page shows a notice in place of the
    // source.
    window.pcProfilerData->SetActivePage(window.tsSource);
    EXPECT_EQ(window.GetUnitSource(), "Source not available");
}

TEST_F(Profiler, ARunListsItsUnitsAndAPackageBodyShowsItsTintedSource)
{
    Record();
    TfmPLSQLProfiler& window = Open();
    ASSERT_EQ(window.dgdRunning->Count(), 1);
    // The run's date and time are shown whole.
    EXPECT_THAT(window.dgdRunning->Node(0)->Text(1).toStdString(), testing::HasSubstr("21:45:10"));
    for (int column = 0; column < int(window.dgdRunning->Columns().size()); ++column) {
        if (!window.dgdRunning->isColumnHidden(column))
            EXPECT_GE(window.dgdRunning->columnWidth(column),
                      static_cast<const QAbstractItemView&>(*window.dgdRunning).sizeHintForColumn(column))
                << column;
    }
    window.RunPendingLoad();
    ASSERT_EQ(window.dgdUnits->Count(), 1);
    const QStringList units = [&] {
        QStringList captions;
        for (const TTreeColumn* column : window.dgdUnits->Columns())
            captions << column->Caption();
        return captions;
    }();
    EXPECT_EQ(units, (QStringList{"UNIT_ID", "Unit type", "Unit owner", "Unit name", "Total time(sec)", "Total time"}));
    EXPECT_TRUE(window.dgdUnits->isColumnHidden(0));
    EXPECT_EQ(window.dgdUnits->Node(0)->Text(3), "PK");
    // Column 4 holds seconds, the sum of the two lines, and column 5 the share of the run. The
    // unit has the whole run to itself, so that is 100 although the profiler's package took five
    // seconds more.
    EXPECT_EQ(window.dgdUnits->Node(0)->Text(4), "4");
    EXPECT_EQ(window.dgdUnits->Node(0)->Value(5).toInt(), 100);
    window.RunPendingLoad();
    ASSERT_EQ(window.dgdData->Count(), 2);
    EXPECT_EQ(window.dgdData->Node(1)->Value(8).toInt(), 75);
    // What the profiler recorded is shown, and no cell of it can be changed.
    for (const TTreeList* grid : {window.dgdRunning, window.dgdUnits, window.dgdData})
        for (int column = 0; column < int(grid->Columns().size()); ++column)
            EXPECT_FALSE(grid->CanEdit(*grid->Node(0), column)) << grid->objectName().toStdString() << " " << column;

    window.dgdData->SetFocusedNode(window.dgdData->Node(1));
    emit window.dgdData->NodeActivated(window.dgdData->Node(1));
    EXPECT_EQ(window.pcProfilerData->ActivePage(), window.tsSource);
    EXPECT_THAT(window.smSource->Text(), Contains("PROCEDURE RUN IS"));
    EXPECT_EQ(window.smSource->CaretY(), 2);
    EXPECT_EQ(window.smSource->LineTint(2), profiler::LineTint(75));
    EXPECT_EQ(window.smSource->LineTint(1), profiler::LineTint(25));
    // A line without a recorded time has no tint at all, which differs from the white that 0
    // percent would give.
    EXPECT_FALSE(window.smSource->LineTint(0).isValid());
}

TEST_F(Profiler, ThePackagesSpecificationAndATypesBodyShowTheirSourceAndAProcedureNone)
{
    Record();
    Sandbox.Execute("CREATE TYPE SCOTT.SHAPE AS OBJECT (N NUMBER, MEMBER FUNCTION F RETURN NUMBER);\n/\n"
                    "CREATE TYPE BODY SCOTT.SHAPE AS MEMBER FUNCTION F RETURN NUMBER IS BEGIN RETURN N; END; END;\n/\n"
                    "CREATE PROCEDURE SCOTT.PR AS BEGIN NULL; END;\n/\n");
    Sandbox.Execute("INSERT INTO SCOTT.PLSQL_PROFILER_UNITS (RUNID, UNIT_NUMBER, UNIT_TYPE, UNIT_OWNER, UNIT_NAME, "
                    "TOTAL_TIME) VALUES (1, 3, 'PACKAGE SPEC', 'SCOTT', 'PK', 0), (1, 4, 'TYPE BODY', 'SCOTT', "
                    "'SHAPE', 0), (1, 5, 'PROCEDURE', 'SCOTT', 'PR', 0)");
    // A time of 1000 nanoseconds is enough to give each new unit a line of its own to load.
    Sandbox.Execute("INSERT INTO SCOTT.PLSQL_PROFILER_DATA (RUNID, UNIT_NUMBER, LINE#, TOTAL_OCCUR, TOTAL_TIME) "
                    "VALUES (1, 3, 1, 1, 1000), (1, 4, 1, 1, 1000), (1, 5, 1, 1, 1000)");
    TfmPLSQLProfiler& window = Open();
    window.RunPendingLoad();
    ASSERT_EQ(window.dgdUnits->Count(), 4);
    // The Source page is already in front, so a change of the focused unit has to replace the text
    // that is on show.
    window.pcProfilerData->SetActivePage(window.tsSource);
    for (const auto& [row, source] :
         {std::pair(1, "PROCEDURE RUN;"), std::pair(2, "MEMBER FUNCTION F RETURN NUMBER IS"),
          std::pair(3, "Source not available")}) {
        window.dgdUnits->SetFocusedNode(window.dgdUnits->Node(row));
        window.RunPendingLoad();
        EXPECT_THAT(window.smSource->Text(), Contains(source)) << row;
        // This text with its line break occurs in the package body alone, so it would reveal
        // source left over from the unit shown before.
        EXPECT_THAT(window.smSource->Text(), testing::Not(Contains("BEGIN\n  NULL;"))) << row;
    }
}

TEST_F(Profiler, RefreshKeepsTheFocusedRunOrTheLastOneThatIsLeft)
{
    Record();
    Sandbox.Execute("INSERT INTO SCOTT.PLSQL_PROFILER_RUNS (RUNID, RUN_OWNER) VALUES (2, 'SCOTT')");
    TfmPLSQLProfiler& window = Open();
    ASSERT_EQ(window.dgdRunning->Count(), 2);
    window.dgdRunning->SetFocusedNode(window.dgdRunning->Node(1));
    // The first column is the run number. It is read from the row, so the test can delete the
    // focused run without assuming which one it is.
    const QString focused = window.dgdRunning->Node(1)->Text(0);
    window.aRefresh->trigger();
    ASSERT_NE(window.dgdRunning->FocusedNode(), nullptr);
    EXPECT_EQ(window.dgdRunning->FocusedNode()->Index(), 1);
    EXPECT_EQ(window.dgdRunning->FocusedNode()->Text(0), focused);
    Sandbox.Execute("DELETE FROM SCOTT.PLSQL_PROFILER_RUNS WHERE RUNID = " + focused);
    window.aRefresh->trigger();
    ASSERT_EQ(window.dgdRunning->Count(), 1);
    // The focused run no longer exists after the refresh, so the focus falls to the last row left,
    // here the only one.
    EXPECT_EQ(window.dgdRunning->FocusedNode(), window.dgdRunning->Node(0));
}

TEST_F(Profiler, DeletingARunAsksNothingAndClearingAsksFirst)
{
    Record();
    TfmPLSQLProfiler& window = Open();
    // The first step loads the units and the second the lines, so that there is a source to be
    // cleared later.
    window.RunPendingLoad();
    window.RunPendingLoad();
    window.pcProfilerData->SetActivePage(window.tsSource);
    ASSERT_THAT(window.smSource->Text(), Contains("PROCEDURE RUN IS"));
    UpdateAllActions();
    window.aDeleteRuns->trigger();
    // Deleting the run schedules the loading again, and both steps have to run before the details
    // of the deleted run are gone from the window.
    window.RunPendingLoad();
    window.RunPendingLoad();
    EXPECT_EQ(Sandbox.Value("SELECT COUNT(*) FROM SCOTT.PLSQL_PROFILER_DATA WHERE RUNID = 1"), "0");
    EXPECT_EQ(window.dgdRunning->Count(), 0);
    // The source of the deleted run's unit goes with its lines.
    EXPECT_THAT(window.smSource->Text(), testing::Not(Contains("PROCEDURE RUN IS")));
    // This run is added behind the window's back and is not in its list. Clearing must remove it
    // too, so it has to work on the tables and not on the rows shown.
    Sandbox.Execute("INSERT INTO SCOTT.PLSQL_PROFILER_RUNS (RUNID, RUN_OWNER) VALUES (2, 'SCOTT')");
    TDialogScript dialogs;
    dialogs.ExpectMessage("Are you sure you want to delete all profiler data?", ModalResult::Yes);
    window.aClearLog->trigger();
    EXPECT_EQ(Sandbox.Value("SELECT COUNT(*) FROM SCOTT.PLSQL_PROFILER_RUNS"), "0");
}

// A run's total is counted in whole milliseconds; one that rounds to none still shares its time out among its units.
// Each run numbers its units from 1, so the same unit number of another run must not add to its figures.
TEST_F(Profiler, EachRunShowsTheTimesOfItsOwnUnitsAndLines)
{
    Record();
    Sandbox.Execute(
        "INSERT INTO SCOTT.PLSQL_PROFILER_RUNS (RUNID, RUN_OWNER, RUN_DATE, RUN_TOTAL_TIME) "
        "VALUES (SCOTT.PLSQL_PROFILER_RUNNUMBER.NEXTVAL, 'SCOTT', TIMESTAMP '2026-01-03 08:00:00', 2000000000)");
    Sandbox.Execute("INSERT INTO SCOTT.PLSQL_PROFILER_UNITS (RUNID, UNIT_NUMBER, UNIT_TYPE, UNIT_OWNER, UNIT_NAME, "
                    "TOTAL_TIME) VALUES (2, 1, 'PACKAGE BODY', 'SCOTT', 'PK', 0)");
    Sandbox.Execute("INSERT INTO SCOTT.PLSQL_PROFILER_DATA (RUNID, UNIT_NUMBER, LINE#, TOTAL_OCCUR, TOTAL_TIME) "
                    "VALUES (2, 1, 4, 7, 2000000000)");
    TfmPLSQLProfiler& window = Open();
    ASSERT_EQ(window.dgdRunning->Count(), 2);
    // Run is the row in the list, counted from 0. If units were matched by number alone, both runs
    // would show 6 seconds and three lines instead of 4 and 2 seconds with two lines and one.
    const struct {
        int Run;
        const char* Seconds;
        int Lines;
    } cases[] = {{0, "4", 2}, {1, "2", 1}};
    for (const auto& [run, seconds, lines] : cases) {
        window.dgdRunning->SetFocusedNode(window.dgdRunning->Node(run));
        window.RunPendingLoad();
        ASSERT_EQ(window.dgdUnits->Count(), 1) << run;
        EXPECT_EQ(window.dgdUnits->Node(0)->Text(4), seconds) << run;
        EXPECT_EQ(window.dgdUnits->Node(0)->Value(5).toInt(), 100) << run;
        window.RunPendingLoad();
        EXPECT_EQ(window.dgdData->Count(), lines) << run;
    }
}

TEST_F(Profiler, ARunOfLessThanAMillisecondSharesItsTimeOut)
{
    Record();
    // With the next statement the unit takes 100000 + 300000 nanoseconds, or 0.4 milliseconds, and
    // the run's total rounds to 0.
    Sandbox.Execute("UPDATE SCOTT.PLSQL_PROFILER_DATA SET TOTAL_TIME = 100000 WHERE UNIT_NUMBER = 1 AND LINE# = 2");
    Sandbox.Execute("UPDATE SCOTT.PLSQL_PROFILER_DATA SET TOTAL_TIME = 300000 WHERE UNIT_NUMBER = 1 AND LINE# = 3");
    TfmPLSQLProfiler& window = Open();
    EXPECT_NO_THROW(window.RunPendingLoad());
    ASSERT_EQ(window.dgdUnits->Count(), 1);
    EXPECT_EQ(window.dgdUnits->Node(0)->Text(3), "PK");
    // The total of 0 counts as 1 millisecond, and 0.4 of it is 40 percent. The run's recorded
    // total of four seconds plays no part; it would give a share near 0.
    EXPECT_EQ(window.dgdUnits->Node(0)->Value(5).toInt(), 40);
}

// Both loading steps run before the first picture, so it shows the runs, the units and the lines
// together; the second picture needs just a change of page.
TEST_F(GalleryProfiler, TheProfilerWithARun)
{
    Record();
    TfmPLSQLProfiler& window = Open();
    window.RunPendingLoad();
    window.RunPendingLoad();
    window.resize(900, 640);
    SavePicture(window, "services-profiler");
    window.pcProfilerData->SetActivePage(window.tsSource);
    SavePicture(window, "services-profiler-source");
}

TEST_F(Profiler, ClearingAnsweredNoKeepsEveryRun)
{
    Record();
    TfmPLSQLProfiler& window = Open();
    window.RunPendingLoad();
    window.RunPendingLoad();
    UpdateAllActions();
    ASSERT_EQ(window.dgdRunning->Count(), 1);
    {
        TDialogScript dialogs;
        dialogs.ExpectMessage("Are you sure you want to delete all profiler data?", ModalResult::No);
        window.aClearLog->trigger();
    }
    EXPECT_EQ(Sandbox.Value("SELECT COUNT(*) FROM SCOTT.PLSQL_PROFILER_RUNS"), "1");
    // All three rows are still there, including the one of the profiler's own package, which the
    // window does not list.
    EXPECT_EQ(Sandbox.Value("SELECT COUNT(*) FROM SCOTT.PLSQL_PROFILER_DATA"), "3");
    EXPECT_EQ(window.dgdRunning->Count(), 1);
}

} // namespace
} // namespace quillon
