/*
 * Runs statements from the SQL editor window against a sandbox server and checks messages, error
 * marks, pages, logs, plans and transactions. A test sets options, sandbox rules and dialog
 * answers, opens a window with a text and runs it through an action; the journal then tells what
 * reached the server, and Sandbox.Value what was committed. Answers must be queued before the
 * action that asks. Unless ShowEachResult is off, a batch stops after a result and the next run
 * goes on from there. The journal gathers over runs, so some tests clear it before they count.
 */
#include "controls/dialogs/message_form.h"
#include "datagrid/params/input_params.h"
#include "foundation/charsets.h"
#include "foundation/files.h"
#include "oracle/data_set.h"
#include "platform/desktop.h"
#include "sqlwindow/restore_point.h"
#include "sqlwindow/sql_help.h"
#include "sqlwindow/support/sql_window_test.h"

#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

namespace quillon::test {
namespace {

// The editing helpers build on each other: run and edit, then post, then edit a second row. The
// data set that they answer belongs to the result frame of the window just opened, so it is of use
// only while that window lives.
class SqlRuns : public TSqlWindowTest {
protected:
    /// Runs the query of DEPT and sets the location of its first row to the text given, leaving the row in its edit;
    /// answers the results.
    TDataSet& RunAndEditFirstLocation(const QString& sql, const QString& location)
    {
        Open(sql);
        Execute();
        TDataSet& data = Editor->ResultFrame().GetDataSet();
        data.First();
        data.Edit();
        data.FieldByName("LOC").SetValue(location);
        return data;
    }

    /// As RunAndEditFirstLocation, and posts the row.
    TDataSet& RunAndPostFirstLocation(const QString& sql, const QString& location)
    {
        TDataSet& data = RunAndEditFirstLocation(sql, location);
        data.Post();
        return data;
    }

    /// DEPT's first location posted as X, and its second being edited to Y.
    TDataSet& PostTheFirstLocationAndEditTheSecond()
    {
        // The order by DEPTNO fixes which rows are the first and the second. The first is posted
        // but not committed, the second is still in its edit, so both kinds of pending change
        // exist at once.
        TDataSet& data = RunAndPostFirstLocation("SELECT * FROM DEPT ORDER BY DEPTNO", "X");
        data.Next();
        data.Edit();
        data.FieldByName("LOC").SetValue(QString("Y"));
        Settle();
        return data;
    }

    /// Adds a restore point in a window on a server of that version; the steps check and close the dialog.
    void AddRestorePointOn(const char* version, TDialogScript::Steps steps)
    {
        // The version is set before the connection is made anew, so that the window opens on a
        // session that has met that version.
        Sandbox.SetVersion(version);
        Reconnect();
        Open();
        // The answer is queued before the click, because the dialog opens and closes within it.
        TDialogScript dialogs;
        dialogs.Expect<TfmAddRestorePoint>(std::move(steps));
        Ui().Click("aAddRestorePoint");
    }
};
using GallerySqlWindow = TSqlWindowTest;

// The dot also matches line breaks, so one pattern can span several messages. ^ and $ still mean
// the ends of the whole text, which lets a pattern prove that nothing else was written.
bool Matches(const QString& text, const char* pattern)
{
    return text.contains(QRegularExpression(pattern, QRegularExpression::DotMatchesEverythingOption));
}

TEST_F(SqlRuns, TheCodeFeaturesCommandTurnsTheFeaturesOffAndOnAgain)
{
    Open();
    const auto& options = GetOraAppSettings().GetToolOptions().SQLScript;
    const bool start = options.DisableLexer;
    // Starts from whatever the option holds and flips it an even number of times, so the shared
    // option ends as it was found. The reference above reads the live value after each click.
    for (const bool disabled : {!start, start, !start, start}) {
        Ui().Click("bbDisableAllCodeFeatures");
        EXPECT_EQ(bool(options.DisableLexer), disabled);
        const auto& command = Ui().Find<QAction>("bbDisableAllCodeFeatures");
        EXPECT_EQ(command.isChecked(), disabled);
        EXPECT_EQ(command.text(), disabled ? "Enable all code features" : "Disable all code features");
    }
}

TEST_F(SqlRuns, ClosingAsksAboutTheTransactionAndTheLogTellsItsEnd)
{
    const QTemporaryDir folder;
    Database.SQLLog = true;
    Database.SQLLogFile = folder.filePath("sql.log");
    Sandbox.Execute("CREATE TABLE T (N NUMBER)");
    // The statement with the password goes first, so that the log has had the chance to take it by
    // the time it is checked. One run carries all three statements, as only the query at the end
    // shows rows.
    Open("CREATE USER U IDENTIFIED BY secret;\nINSERT INTO T VALUES (1); SELECT * FROM T;");
    EXPECT_FALSE(Ui().IsEnabled("aCommit"));
    Execute();
    EXPECT_PRED2(Matches, Messages(), R"(Query OK, 1 rows affected \(.+\)\n\n1 rows fetched \(.+\))");
    EXPECT_TRUE(Ui().IsEnabled("aCommit"));

    TDialogScript dialogs;
    for (const char* button : {"buCustom2", "buCustom1"})
        dialogs.ExpectMessage("SQL Editor - [ORCL]: Commit transaction?", [=](TDriver& ui) { ui.Click(button); });
    // The first answer, buCustom2, keeps the window and its transaction. The second, buCustom1,
    // rolls back and closes, which the log and the count of 0 confirm.
    EXPECT_FALSE(Editor->Close());
    EXPECT_TRUE(Editor->ResultFrame().IsInTransaction());
    EXPECT_TRUE(Editor->Close());
    Settle();
    EXPECT_EQ(Sandbox.Value("SELECT COUNT(*) FROM T"), "0");
    const QString log = ReadTextFile(Database.SQLLogFile);
    EXPECT_TRUE(log.endsWith("ROLLBACK;\r\n")) << log.toStdString();
    EXPECT_FALSE(log.contains("secret"));
}

TEST_F(SqlRuns, AFailedQueryGoesToTheLogOnlyWhenFailedQueriesAreLogged)
{
    const QTemporaryDir folder;
    Database.SQLLog = true;
    for (const bool logFailed : {true, false}) {
        // A file for each round, so that the second round cannot find the error that the first has
        // written.
        Database.SQLLogFile = folder.filePath(logFailed ? "failed.log" : "ok.log");
        Options.DontLogQueriesWithError = !logFailed;
        Open("SELECT * FROM MISSING;");
        Execute();
        EXPECT_PRED2(Matches, Messages(), "ORA-00942");
        // When failed queries are not logged the file may not exist at all, which counts as an
        // empty log.
        const QString log = QFile::exists(Database.SQLLogFile) ? ReadTextFile(Database.SQLLogFile) : QString();
        EXPECT_EQ(log.contains("ORA-00942"), logFailed) << log.toStdString();
        ASSERT_TRUE(Editor->Close());
        Settle();
    }
}

TEST_F(SqlRuns, ADatabaseThatKeepsNoLogWritesNoneThoughItNamesAFile)
{
    const QTemporaryDir folder;
    // The switch alone has to decide: the file name is set and failed queries are allowed, and
    // still neither the failure, the insert nor the rollback may create the file.
    Database.SQLLog = false;
    Database.SQLLogFile = folder.filePath("sql.log");
    Options.DontLogQueriesWithError = false;
    Sandbox.Execute("CREATE TABLE T (N NUMBER)");
    Open("SELECT * FROM MISSING;");
    Execute();
    EXPECT_PRED2(Matches, Messages(), "ORA-00942");
    Memo().SetText("INSERT INTO T VALUES (1);");
    Execute();
    TDialogScript dialogs;
    dialogs.ExpectMessage("SQL Editor - [ORCL]: Commit transaction?", [](TDriver& ui) { ui.Click("buCustom1"); });
    EXPECT_TRUE(Editor->Close());
    Settle();
    EXPECT_EQ(Sandbox.Value("SELECT COUNT(*) FROM T"), "0");
    EXPECT_FALSE(QFile::exists(Database.SQLLogFile));
}

// Oracle commits a definition by itself, so no transaction is left open for the two commands.
TEST_F(SqlRuns, DefinitionsLeaveNothingToCommit)
{
    Open("CREATE TABLE T (N NUMBER)");
    Execute();
    EXPECT_FALSE(Ui().IsEnabled("aCommit"));
    EXPECT_FALSE(Ui().IsEnabled("aRollback"));
}

TEST_F(SqlRuns, CommitAsksAndCommits)
{
    Open("UPDATE DEPT SET LOC = 'X'");
    Execute();
    // Two answers for the two commits below: the first is cancelled and leaves the change pending,
    // the second confirms by Enter.
    TDialogScript dialogs;
    // Enter commits, as the command says.
    dialogs.ExpectMessage("Commit transaction?", ModalResult::Cancel)
        .ExpectMessage("Commit transaction?", [](TDriver& message) { message.Press("Return"); });
    Execute("aCommit");
    // Sandbox.Value does not see the pending change of the window, so 0 rows with X means that
    // nothing has been committed yet.
    EXPECT_EQ(Sandbox.Value("SELECT COUNT(*) FROM DEPT WHERE LOC = 'X'"), "0");
    Execute("aCommit");
    EXPECT_EQ(Sandbox.Value("SELECT COUNT(*) FROM DEPT WHERE LOC <> 'X'"), "0");
    EXPECT_FALSE(Ui().IsEnabled("aRollback"));
}

TEST_F(SqlRuns, CancellingThePostOfARecordBeingEditedCommitsNothing)
{
    TDataSet& data = PostTheFirstLocationAndEditTheSecond();
    TDialogScript dialogs;
    // The question about the record comes before the one about the transaction. Cancelling it
    // stops the whole commit, so the first row, posted already, is not committed either.
    dialogs.ExpectMessage("Do you want to post changes in the record?", ModalResult::Cancel);
    Execute("aCommit");
    EXPECT_TRUE(dialogs.IsDone());
    EXPECT_TRUE(data.IsEditing());
    EXPECT_EQ(Sandbox.Value("SELECT COUNT(*) FROM DEPT WHERE LOC = 'X'"), "0") << "nothing committed";
    // Takes back the edit and the posted row, so that neither is left pending when the test ends.
    data.Cancel();
    Editor->ResultFrame().Rollback();
}

TEST_F(SqlRuns, RollbackDiscardsARecordBeingEditedWithoutAskingAboutIt)
{
    TDataSet& data = PostTheFirstLocationAndEditTheSecond();
    TDialogScript dialogs;
    // Only the question about the transaction is prepared: the edit to Y is dropped without one of
    // its own.
    dialogs.ExpectMessage("Rollback transaction?", [](TDriver& message) { message.Press("Return"); });
    Execute("aRollback");
    EXPECT_FALSE(data.IsEditing());
    EXPECT_EQ(Sandbox.Value("SELECT COUNT(*) FROM DEPT WHERE LOC IN ('X', 'Y')"), "0");
    EXPECT_FALSE(Ui().IsEnabled("aRollback"));
}

TEST_F(SqlRuns, TheMessageGivesTheRowsFetchedAlsoAfterTheRestIsFetched)
{
    Sandbox.Execute("CREATE TABLE T (ID NUMBER(10) PRIMARY KEY, NOTE VARCHAR2(30));");
    // 3000 rows are more than the 500 that the grid fetches at first, so the two counts can be
    // told apart.
    Sandbox.Execute("INSERT INTO T SELECT LEVEL, 'row ' || LEVEL FROM DUAL CONNECT BY LEVEL <= 3000;");
    for (const bool async : {true, false}) {
        Database.AsyncQueryExecution = async;
        Open("SELECT * FROM T");
        Execute();
        TOraDataFrame& frame = Editor->ResultFrame();
        // The whole count comes from a query of its own, which may end after the first rows are shown.
        ASSERT_TRUE(WaitFor([&] { return frame.stData->PanelText(0) == "Fetched: 500/3000"; }))
            << frame.stData->PanelText(0).toStdString();
        EXPECT_PRED2(Matches, Messages(), R"(^500 rows fetched \(.+\)$)");
        // Fetching the rest has to replace the message: the pattern below is anchored at both
        // ends, so the 500 rows of before may not stand beside the 3000.
        frame.SetGridMode(GridMode::LoadAllRows);
        ASSERT_TRUE(WaitFor([&] { return frame.stData->PanelText(0) == "Fetched: 3000/3000"; }));
        EXPECT_TRUE(WaitFor([&] { return Messages().contains("3000 rows fetched"); })) << Messages().toStdString();
        EXPECT_PRED2(Matches, Messages(), R"(^3000 rows fetched \(.+\)$)");
        // The next round expects the first 500 rows again, so the mode is put back.
        frame.SetGridMode(GridMode::Default);
    }
}

// The first entries of a menu as it opens over the editor, a separator as "-".
QStringList MenuHead(TSQLUniMemo& memo, QMenu& menu, int count)
{
    // The event is sent straight to the viewport, with a position inside the text and the same
    // point in screen coordinates for the menu.
    QContextMenuEvent event(QContextMenuEvent::Mouse, {20, 5}, memo.mapToGlobal(QPoint(20, 5)));
    QCoreApplication::sendEvent(memo.viewport(), &event);
    QStringList entries;
    for (const QAction* action : menu.actions()) {
        // Hidden entries are passed over without using up the count, while a separator takes a
        // place of its own.
        if (action->isVisible() && entries.size() < count)
            entries << (action->isSeparator() ? QString("-") : action->text());
    }
    // The menu was opened only to be read and must not stay open over the window.
    menu.hide();
    return entries;
}

TEST_F(SqlRuns, TheEditorsMenuStartsWithTheRunAndTheLogsWithClearLogs)
{
    Open("SELECT 1 FROM DUAL");
    TBaseEditFrame& log = *Editor->frmLog;
    const QStringList editor = MenuHead(Memo(), *Editor->frmEdit->EditorMenu, 3);
    // The separator in third place shows that the two run commands form a group of their own at
    // the top.
    EXPECT_EQ(editor.mid(0, 3), QStringList({"Execute", "Reset Execution Point", "-"}));
    EXPECT_EQ(MenuHead(*log.smmEdit, *log.EditorMenu, 2), QStringList({"Clear Logs", "-"}));
}

TEST_F(SqlRuns, PausesAfterEachResultAndGoesOnWithinTheLine)
{
    for (const bool async : {true, false}) {
        Database.AsyncQueryExecution = async;
        Sandbox.ClearJournal();
        // The first line shows no rows, so the first run goes through COMMIT to the query for A
        // and stops there. B and C stand on the same line as A, so the batch has to go on from a
        // place within the line.
        Open("COMMIT;\nSELECT 1 A FROM DUAL; SELECT 2 B FROM DUAL; SELECT 3 C FROM DUAL;");
        for (const QString column : {"A", "B", "C"}) {
            // The caret is moved to the first line before each run, to show that the batch goes on
            // from its stop and not from the caret.
            Memo().SetCaret(3, 0);
            Execute();
            EXPECT_EQ(Editor->ResultFrame().GetDataSet().FieldCount(), 1);
            EXPECT_EQ(Sandbox.Count(column + " FROM DUAL"), 1);
            EXPECT_EQ(Memo().ExecutionLine(), column == "C" ? -1 : 1);
            // A pause puts the caret at the start of its line; the end of the run leaves it.
            EXPECT_EQ(std::pair(Memo().CaretX(), Memo().CaretY()), column == "C" ? std::pair(3, 0) : std::pair(0, 1));
            EXPECT_EQ(Ui().Find<QAction>("aRunQuery").toolTip(),
                      column == "C" ? "Execute" : "Continue Batch Execution");
            EXPECT_EQ(Editor->ngGeneral->ItemOf(&Ui().Find<QAction>("aRunQuery"))->text(),
                      column == "C" ? "Execute" : "Continue batch execution");
            EXPECT_EQ(Ui().Find<QAction>("aExplainQuery").toolTip(),
                      column == "C" ? "Explain Query" : "Explain Next Query in Batch");
        }
        // Counted again after the last run: going on must not have started the batch over.
        EXPECT_EQ(Sandbox.Count("A FROM DUAL"), 1);
        Editor->Release();
    }
}

TEST_F(SqlRuns, UnderCursorRunsOneStatementAndMarksItsError)
{
    // The split runs a second after the last change, and a change makes it stale at once; the text goes in after the
    // window has settled, so that no event runs between the change and the look at the command.
    Open();
    // The é takes two bytes in UTF-8 and one column in the editor, so places counted in bytes
    // would be off in what follows.
    Memo().SetText("SELECT 'é' FROM DUAL;\n\nCOMMIT; SELECT * FROM MISSING;\nSELECT 3 FROM DUAL;");
    EXPECT_FALSE(Ui().IsEnabled("aRunUnderCursor"));
    ASSERT_TRUE(WaitFor([this] { return Ui().IsEnabled("aRunUnderCursor"); }));
    // Column 12 lies in the second statement of the line, which starts at column 8 after "COMMIT;
    // ".
    Memo().SetCaret(12, 2);
    Execute("aRunUnderCursor");
    EXPECT_EQ(Sandbox.Count("SELECT 3"), 0);
    EXPECT_PRED2(Matches, Messages(), "ORA-00942");
    EXPECT_TRUE(Ui().IsShown("imError"));
    EXPECT_EQ(Memo().ErrorLine(), 2);
    // The query starts at column 8 and MISSING stands 14 characters into it, so the caret goes to
    // 22, the place that the server names.
    EXPECT_EQ(Memo().CaretX(), 22);

    // The caret is on the empty line between two statements, where the next one is taken, here
    // COMMIT.
    Memo().SetCaret(0, 1);
    Execute("aRunUnderCursor");
    EXPECT_EQ(Memo().SelText(), "COMMIT;");
    // A run without an error takes the mark off the line of the last one, and a double click finds none to show.
    EXPECT_FALSE(Ui().IsShown("imError"));
    EXPECT_EQ(Memo().ErrorLine(), -1);
    EXPECT_FALSE(Memo().HasLineMarker(2, memo::ErrorLine));

    // Column 19 is the end of the last statement. The line break puts the caret after it, where no
    // further statement follows, and the last one is still found.
    Memo().SetCaret(19, 3);
    Memo().InsertText("\n");
    EXPECT_FALSE(Ui().IsEnabled("aRunUnderCursor"));
    ASSERT_TRUE(WaitFor([this] { return Ui().IsEnabled("aRunUnderCursor"); }));
    Execute("aRunUnderCursor");
    EXPECT_EQ(Memo().SelText(), "SELECT 3 FROM DUAL;");
    EXPECT_EQ(Sandbox.Count("SELECT 3"), 1);

    // Another tab's text is split anew.
    Ui().Press("Ctrl+N");
    EXPECT_FALSE(Ui().IsEnabled("aRunUnderCursor"));
}

TEST_F(SqlRuns, TheResultsThatABlockReturnsAreShownInTurnWithoutRunningItAgain)
{
    for (const bool async : {true, false}) {
        Database.AsyncQueryExecution = async;
        Sandbox.ClearJournal();
        // One block opens two cursors and hands both over. Its results come in a single run, with
        // no stop between them, so the grid ends with the second, whose only field is S.
        Open("DECLARE a SYS_REFCURSOR; b SYS_REFCURSOR;\nBEGIN\n"
             "  OPEN a FOR SELECT LEVEL n FROM dual CONNECT BY LEVEL <= 3; DBMS_SQL.RETURN_RESULT(a);\n"
             "  OPEN b FOR SELECT 'x' s FROM dual; DBMS_SQL.RETURN_RESULT(b);\nEND;\n/\n");
        Execute();
        ASSERT_TRUE(WaitFor([this] { return !Editor->ResultFrame().IsRunning(); }));
        EXPECT_PRED2(Matches, Messages(), "3 rows fetched[^\n]*\n(.*\n)*1 rows fetched");
        TOraDataFrame& frame = Editor->ResultFrame();
        ASSERT_TRUE(frame.ReturnsRows()) << async;
        EXPECT_EQ(frame.GetDataSet().Fields().front().FieldName, "S");
        // Both results have been taken; none is left waiting behind the one shown.
        EXPECT_FALSE(frame.qData().HasImplicitResults());
        EXPECT_EQ(Sandbox.Count("RETURN_RESULT"), 1);
        EXPECT_TRUE(Ui().IsShown("tsResults"));
    }
}

TEST_F(SqlRuns, AFailingBlockMarksWhereItsFaultIs)
{
    // Where it does not compile, and where it raised.
    Options.ShowEachResult = false;
    for (const auto& [fault, code, line, column] :
         {std::tuple("quillon_nothing := 1", "ORA-06550", 3, 2),
          std::tuple("RAISE_APPLICATION_ERROR(-20001, 'No')", "ORA-20001", 3, 0)}) {
        Open(QString("SELECT 1 FROM DUAL;\n  BEGIN\n  NULL;\n  %1;\nEND;\n/\n").arg(fault));
        Execute();
        EXPECT_PRED2(Matches, Messages(), code);
        EXPECT_EQ(Memo().ErrorLine(), line) << fault;
        EXPECT_EQ(Memo().CaretX(), column) << fault;
    }
}

TEST_F(SqlRuns, AFaultInARunSelectionIsMarkedWhereItIsInTheEditor)
{
    // The selection starts after the first statement; the block that fails starts on its first line or the next.
    Options.ShowEachResult = false;
    Options.ExecuteSelText = true;
    // The first statement and the blank take 20 characters, where the selection starts. In the
    // first text the block begins there, so its column 6 becomes 26. In the second it begins on
    // the next line, where the selection shifts the line but not the column.
    for (const auto& [text, line, column] :
         {std::tuple("SELECT 1 FROM DUAL; BEGIN quillon_nothing := 1; END;\n/\n", 0, 26),
          std::tuple("SELECT 1 FROM DUAL; SELECT 2 FROM DUAL;\nBEGIN quillon_nothing := 1; END;\n/\n", 1, 6)}) {
        Open(text);
        Memo().Select(20, int(QString(text).size()) - 20);
        Execute();
        EXPECT_PRED2(Matches, Messages(), "ORA-06550");
        EXPECT_EQ(Memo().ErrorLine(), line) << text;
        EXPECT_EQ(Memo().CaretX(), column) << text;
    }
}

TEST_F(SqlRuns, AnErrorWithoutAPlaceMarksTheFirstCodeLineOfItsStatement)
{
    Options.ShowEachResult = false;
    Sandbox.Fail("UPDATE EMP", 1031);
    Open("SELECT 1 FROM DUAL;\n-- a note\n/* a block\n   of notes */\n  UPDATE EMP SET SAL = 1;\nSELECT 3 FROM DUAL;");
    Execute();
    // One empty line between messages, and the view at the first.
    EXPECT_PRED2(Matches, Messages(), "^1 rows fetched \\([^\n]*\\)\n\nORA-01031");
    // The caret of the pane at 0 keeps the first message in view, although the error was written
    // after it.
    EXPECT_EQ(Editor->mmMessage->textCursor().position(), 0);
    EXPECT_EQ(Memo().ErrorLine(), 4);
    EXPECT_EQ(Sandbox.Count("SELECT 3"), 0);
}

TEST_F(SqlRuns, AnEditHidesTheErrorLineAndADoubleClickOnTheMessageShowsItWhereItWent)
{
    Options.ShowEachResult = false;
    Sandbox.Fail("UPDATE EMP", 1031);
    Open("SELECT 1 FROM DUAL;\nUPDATE EMP SET SAL = 1;");
    Execute();
    ASSERT_TRUE(Ui().IsShown("imError"));
    EXPECT_TRUE(Memo().HasLineMarker(1, memo::ErrorLine));

    Memo().SetCaret(0, 0);
    Memo().InsertText("\n");
    EXPECT_FALSE(Memo().HasLineMarker(2, memo::ErrorLine));
    QTest::mouseDClick(Editor->mmMessage->viewport(), Qt::LeftButton);
    EXPECT_TRUE(Memo().HasLineMarker(2, memo::ErrorLine));
    // Any edit hides the mark, even one that moves no line. The error label brings it back just as
    // the message pane does.
    Memo().InsertText(" ");
    EXPECT_FALSE(Memo().HasLineMarker(2, memo::ErrorLine));
    QTest::mouseDClick(&Ui().Find<QLabel>("imError"), Qt::LeftButton);
    EXPECT_TRUE(Memo().HasLineMarker(2, memo::ErrorLine));

    // A run without an error leaves nothing to show again.
    Memo().SetText("SELECT 1 FROM DUAL;");
    Execute();
    QTest::mouseDClick(Editor->mmMessage->viewport(), Qt::LeftButton);
    EXPECT_EQ(Memo().ErrorLine(), -1);
    EXPECT_FALSE(Memo().HasLineMarker(0, memo::ErrorLine));
}

TEST_F(SqlRuns, AMistypedLastStatementGetsTheServersAnswerAndANoteAloneRunsNothing)
{
    // Neither text starts its last statement with a known word, and neither ends it with a
    // semicolon. It is sent once all the same, so that the error comes from the server.
    for (const QString text : {"selct * from emp", "COMMIT;\n  selct *\n from emp -- a note"}) {
        Open(text);
        Execute();
        EXPECT_PRED2(Matches, Messages(), "ORA-00900") << text.toStdString();
        EXPECT_TRUE(Ui().IsShown("imError"));
        EXPECT_EQ(Sandbox.Journal("selct").size(), 1);
        Sandbox.ClearJournal();
    }
    // What follows the last semicolon consists of comments only, so nothing more is sent; a text
    // that holds the word note would show up in the journal.
    Open("SELECT 2 FROM DUAL; -- a note\n/* and another */");
    Execute();
    EXPECT_FALSE(Ui().IsShown("imError"));
    EXPECT_EQ(Sandbox.Journal("note").size(), 0);
}

TEST_F(SqlRuns, CancelBreaksTheCallAndTheRestDoesNotRun)
{
    Sandbox.Hold("UPDATE EMP");
    Open("UPDATE EMP SET SAL = 0; DELETE FROM EMP;");
    Ui().Press("F9");
    // Cancelling makes sense only while the server is at work, so the test waits until the held
    // call has arrived there.
    ASSERT_TRUE(Sandbox.WaitUntilHeld());
    Settle();
    for (const char* locked : {"aRunQuery", "aCommit", "icbDatabases"})
        EXPECT_FALSE(Ui().IsEnabled(locked)) << locked;
    Execute("aCancel");
    EXPECT_PRED2(Matches, Messages(), "Query execution was canceled by user request\\.");
    // The second statement was still to come, and the cancel has to drop it too.
    EXPECT_EQ(Sandbox.Count("DELETE FROM EMP"), 0);
}

TEST_F(SqlRuns, AStatementThatEndsBeforeTheBreakArrivesStillEndsTheScript)
{
    Sandbox.Hold("CREATE TABLE T1");
    Open("CREATE TABLE T1 (N NUMBER); DELETE FROM EMP;");
    Ui().Press("F9");
    ASSERT_TRUE(Sandbox.WaitUntilHeld());
    Settle();
    TAction& cancel = Ui().Find<TAction>("aCancel");
    ASSERT_TRUE(cancel.isEnabled());
    // The statement gets through while the window has yet to hear of it, and the user cancels then.
    Sandbox.Release();
    // These sleeps block the main thread on purpose: no event is handled, so the window cannot
    // learn that the statement has ended before the cancel comes.
    while (Sandbox.IsHolding())
        QThread::msleep(5);
    // The rule no longer holds the call, but the worker still needs a moment to take the answer.
    QThread::msleep(100);
    cancel.Execute();
    // The cancel came too late to break anything, yet it has to stop the batch, or the DELETE
    // would be sent.
    ASSERT_TRUE(WaitFor([this] { return !Editor->IsRunning() && !Editor->ResultFrame().IsBusy(); }));
    Settle();
    EXPECT_EQ(Sandbox.Count("DELETE FROM EMP"), 0);
}

TEST_F(SqlRuns, TheLogEndsEachStatementWithOneSemicolon)
{
    Options.ShowEachResult = false;
    // Covers three ways to end a statement: a semicolon on a line of its own, a slash after a
    // block, and a semicolon at the end. The log must show one semicolon for each, without
    // doubling the one that END has already.
    Open("SELECT 1 FROM DUAL\n;\nBEGIN\n  NULL;\nEND;\n/\nCOMMIT;");
    Execute();
    const QString log = Log();
    EXPECT_PRED2(Matches, log, "SELECT 1 FROM DUAL;\\s+/\\* Result");
    EXPECT_PRED2(Matches, log, "\\s+NULL;\\s+END;\\s+/\\* Result");
    EXPECT_PRED2(Matches, log, "COMMIT;\\s+/\\* Result");
    EXPECT_FALSE(log.contains(";;")) << log.toStdString();
}

TEST_F(SqlRuns, AFailureShowsHowLongItTookOnlyWhenThatWasNotable)
{
    Sandbox.Fail("UPDATE EMP", 1031);
    Open("UPDATE EMP SET SAL = 1;");
    Execute();
    EXPECT_PRED2(Matches, Messages(), "ORA-01031");
    EXPECT_FALSE(Matches(Messages(), "\\(\\d+ ms\\)")) << Messages().toStdString();

    // The rule that fails the statement at once has to go, or the held one would not be reached.
    Sandbox.ClearRules();
    Sandbox.Hold("UPDATE EMP");
    Ui().Press("F9");
    ASSERT_TRUE(Sandbox.WaitUntilHeld());
    // 400 ms are enough to count as notable, whereas the failure above came back at once. Where
    // between the two the border lies is not tested.
    QTest::qWait(400);
    Execute("aCancel");
    EXPECT_PRED2(Matches, Messages(), "canceled by user request\\.\\s+\\(\\d+ ms\\)$");
}

TEST_F(SqlRuns, ClosingARunAsksWhetherToCancelItUnlessTheProgramCloses)
{
    for (const bool programCloses : {false, true}) {
        SCOPED_TRACE(programCloses);
        Sandbox.Hold("UPDATE EMP");
        Open("UPDATE EMP SET SAL = 0");
        Ui().Press("F9");
        ASSERT_TRUE(Sandbox.WaitUntilHeld());
        Settle();
        TDialogScript dialogs;
        // An agreed close must not ask at all, so no answer is prepared for it. The other round
        // refuses first, to see that the run goes on, and agrees then.
        if (programCloses) {
            Editor->CloseAgreed();
        } else {
            dialogs.ExpectMessage("Cancel execution?", ModalResult::No);
            EXPECT_FALSE(Editor->Close());
            Settle();
            ASSERT_TRUE(Editor);
            EXPECT_TRUE(Editor->ResultFrame().IsRunning());
            dialogs.ExpectMessage("Cancel execution?", ModalResult::Yes);
            Editor->Close();
        }
        EXPECT_TRUE(dialogs.IsDone());
        // The run is broken off, and the window goes once it has ended.
        EXPECT_TRUE(WaitFor([this] { return Editor.isNull(); }));
        EXPECT_EQ(Sandbox.Value("SELECT COUNT(*) FROM EMP WHERE SAL = 0"), "0");
        // Drops the hold of this round before the next one sets its own.
        Sandbox.ClearRules();
    }
}

TEST_F(SqlRuns, ResultsMoveUnderTheEditorWithoutRunningAgain)
{
    Open("SELECT * FROM DEPT");
    Execute();
    EXPECT_TRUE(Editor->ResultFrame().isVisible());
    Sandbox.ClearJournal();
    // The text names where the next click would move the results, not where they are. It is
    // "Results on Edit tab" while they have a page of their own.
    const auto placement = [this] {
        Settle();
        return Editor->ngGeneral->ItemOf(&Ui().Find<QAction>("bbResultsOnSameTab"))->text();
    };
    EXPECT_EQ(placement(), "Results on Edit tab");
    Ui().Press("Ctrl+D");
    EXPECT_TRUE(Editor->ResultFrame().isVisible() && Memo().isVisible());
    EXPECT_FALSE(Ui().IsShown("tsResults"));
    EXPECT_EQ(placement(), "Results on separate tab");
    Ui().Press("Ctrl+D");
    EXPECT_TRUE(Ui().IsShown("tsResults"));
    EXPECT_EQ(placement(), "Results on Edit tab");
    EXPECT_EQ(Sandbox.Count("FROM DEPT"), 0);

    // Results that are not shown stay out of sight wherever they move.
    Open("SELECT * FROM DEPT");
    ASSERT_FALSE(Ui().IsShown("tsResults"));
    // Two moves, there and back, so that neither place brings up results that no run has filled.
    for (int move = 0; move < 2; ++move) {
        Ui().Press("Ctrl+D");
        EXPECT_FALSE(Ui().IsShown("tsResults")) << move;
        EXPECT_FALSE(Editor->ResultFrame().isVisible()) << move;
    }
}

TEST_F(SqlRuns, DefinitionsRefreshTheirFolder)
{
    // Stands in for the explorer and only notes which folders it is told to refresh.
    struct : IExplorer {
        void RefreshObjectKind(CollectionKind kind, TOraDatabase&) override { Kinds.append(kind); }
        QList<CollectionKind> Kinds;
    } explorer;
    SetExplorer(&explorer);
    Options.RefreshDBExplorer = true;
    Open("CREATE TABLE T (N NUMBER); CREATE SEQUENCE S; DROP TABLE T; CREATE VIEW V AS SELECT 1 X FROM DUAL; COMMIT");
    Execute();
    // T is created and dropped in the same run, yet Tables may be named once only; the matcher
    // leaves the order open but not the number.
    EXPECT_THAT(explorer.Kinds, testing::UnorderedElementsAre(CollectionKind::Tables, CollectionKind::Sequences,
                                                              CollectionKind::Views));

    // Each kind of definition refreshes the folder of what it makes or drops.
    for (const auto& [text, kind] : {
             std::pair{"CREATE INDEX EMP_JOB_IX ON EMP (JOB)", CollectionKind::Indexes},
             {"DROP INDEX EMP_JOB_IX", CollectionKind::Indexes},
             {"CREATE SYNONYM EMP_ALIAS FOR EMP", CollectionKind::Synonyms},
             {"CREATE PROCEDURE P1 IS\nBEGIN\n  NULL;\nEND;", CollectionKind::Procedures},
             {"CREATE FUNCTION F1 RETURN NUMBER IS\nBEGIN\n  RETURN 1;\nEND;", CollectionKind::Functions},
             {"CREATE PACKAGE PK1 IS\n  X NUMBER;\nEND;", CollectionKind::Packages},
             {"CREATE ROLE R1", CollectionKind::Roles},
             {"DROP SEQUENCE S", CollectionKind::Sequences},
         }) {
        explorer.Kinds.clear();
        // The order of the texts matters: the index is created before it is dropped, and the
        // sequence S comes from the run above.
        Memo().SetText(text);
        Execute();
        EXPECT_EQ(explorer.Kinds, QList{kind}) << text << Messages().toStdString();
    }

    // The definitions that the sandbox does not run still name their folders.
    struct TFolderOf : TfmThreadedSQLEditor {
        // GetStatementObjectKind is not open to the test. Naming it through a derived type makes
        // it accessible, and the pointer still belongs to the base, so it can be used on the real
        // window.
        static auto Get() { return &TFolderOf::GetStatementObjectKind; }
    };
    const TfmThreadedSQLEditor& editor = *Editor;
    for (const auto& [kind, folder] : std::initializer_list<std::pair<StatementKind, CollectionKind>>{
             {StatementKind::CreateCluster, CollectionKind::Clusters},
             {StatementKind::DropContext, CollectionKind::Contexts},
             {StatementKind::CreateDatabaseLink, CollectionKind::DatabaseLinks},
             {StatementKind::DropDimension, CollectionKind::Dimensions},
             {StatementKind::CreateDirectory, CollectionKind::Directories},
             {StatementKind::DropDirectory, CollectionKind::Directories},
             {StatementKind::CreateIndexType, CollectionKind::IndexTypes},
             {StatementKind::DropJavaSource, CollectionKind::JavaSources},
             {StatementKind::CreateLibrary, CollectionKind::Libraries},
             {StatementKind::CreateMaterializedView, CollectionKind::MaterializedViews},
             {StatementKind::DropMaterializedViewLog, CollectionKind::MaterializedViewLogs},
             {StatementKind::CreateOperator, CollectionKind::Operators},
             {StatementKind::DropPackageBody, CollectionKind::PackageBodies},
             {StatementKind::CreateProfile, CollectionKind::Profiles},
             {StatementKind::DropRollbackSegment, CollectionKind::RollbackSegments},
             {StatementKind::CreateTablespace, CollectionKind::Tablespaces},
             {StatementKind::DropTrigger, CollectionKind::Triggers},
             {StatementKind::CreateType, CollectionKind::ObjectTypes},
             {StatementKind::DropTypeBody, CollectionKind::ObjectTypeBodies},
             {StatementKind::CreateUser, CollectionKind::Users},
         })
        EXPECT_EQ((editor.*TFolderOf::Get())(kind), folder) << int(kind);

    // Without the option the explorer is left as it is.
    explorer.Kinds.clear();
    Options.RefreshDBExplorer = false;
    Memo().SetText("CREATE TABLE T2 (N NUMBER)");
    Execute();
    // The explorer is a local of this test, so it has to be taken out before it goes.
    SetExplorer(nullptr);
    EXPECT_TRUE(explorer.Kinds.isEmpty());
}

TEST_F(SqlRuns, ExplainsIntoAGridAndADiagramThatFollowEachOther)
{
    Open("SELECT * FROM EMP, DEPT ORDER BY 1");
    TDialogScript dialogs;
    // A single answer for two explains: the second finds the plan table in place and must not ask.
    dialogs.ExpectMessage("Create the table?", ModalResult::Yes);
    TDriver ui = Ui();
    ui.Click("aExplainQuery").Click("aExplainQuery");
    // The first group takes the letters and three digits of the first plan's name and demands the
    // same in the second, so both share a prefix while the number behind it goes from 0001 to
    // 0002.
    EXPECT_PRED2(Matches, Sandbox.Journal("EXPLAIN PLAN").join(' '), R"('(QU\d{3})0001'.*'\g{1}0002')");
    auto& grid = ui.Find<TTreeList>("tlPlan");
    auto& diagram = ui.Find<TPlanTree>("ptDiagram");
    for (const TTreeColumn* column : grid.Columns())
        EXPECT_EQ(column->Alignment.testFlag(Qt::AlignRight), column->Band() == "Cost")
            << column->Caption().toStdString();
    ASSERT_EQ(diagram.Count(), std::ssize(grid.AllNodes()));
    // With more than two nodes the second is not the last, so the node looked at below is not the
    // one selected afterwards.
    ASSERT_GT(diagram.Count(), 2);
    EXPECT_TRUE(grid.isVisible() && grid.IsExpanded(grid.AllNodes()[1]));
    // Selection is checked in both directions: the last node of the diagram moves the focus in the
    // grid, and then the first row of the grid moves the selection in the diagram.
    diagram.SetSelectedNode(diagram.Node(diagram.Count() - 1));
    EXPECT_EQ(grid.FocusedNode(), grid.AllNodes().back());
    EXPECT_EQ(ui.Find<TTreeList>("tlDiagram").Node(0)->Text(1), "TABLE ACCESS");
    grid.SetFocusedNode(grid.Node(0));
    EXPECT_EQ(diagram.SelectedNode(), diagram.Node(0));

    Memo().SetText("SELECT * FROM MISSING");
    ui.Click("aExplainQuery");
    EXPECT_PRED2(Matches, Messages(), "Error on getting execution plan:\nORA-00942");
    EXPECT_FALSE(ui.IsShown("tsDiagram"));
    // The failed statement leaves no plan to show, so its page goes and the editor takes its
    // place.
    EXPECT_EQ(ui.Find<TPageControl>("Pages").ActivePage()->objectName(), "tsEdit") << "the text in the plan's place";

    // A text without a statement has nothing explained.
    Memo().SetText("-- a note");
    Sandbox.ClearJournal();
    ui.Click("aExplainQuery");
    EXPECT_TRUE(Sandbox.Journal("EXPLAIN PLAN").isEmpty());
}

TEST_F(SqlRuns, ASelectionHasItsFirstStatementExplainedWhereverABatchStopped)
{
    Open("SELECT 1 FROM DUAL;\nSELECT * FROM DEPT;\nSELECT * FROM BONUS;");
    TDialogScript dialogs;
    dialogs.ExpectMessage("Create the table?", ModalResult::Yes);
    // Each result stops the batch, which then waits after the second statement.
    Execute();
    // The second run goes on from the stop after the first statement, which leaves only the query
    // of BONUS to come.
    Execute();
    // The whole text has the statement after the stop explained.
    Sandbox.ClearJournal();
    Ui().Click("aExplainQuery");
    QString explained = Sandbox.Journal("EXPLAIN PLAN").join(' ');
    EXPECT_TRUE(explained.contains("FROM BONUS")) << explained.toStdString();
    Options.ExecuteSelText = true;
    // The first statement and its line break take 20 characters. The 40 from there hold the second
    // and the third statement, and only the second is explained, although the batch waits behind
    // it.
    Memo().Select(20, 40);
    Sandbox.ClearJournal();
    Ui().Click("aExplainQuery");
    explained = Sandbox.Journal("EXPLAIN PLAN").join(' ');
    EXPECT_TRUE(explained.contains("FROM DEPT")) << explained.toStdString();
    EXPECT_FALSE(explained.contains("BONUS")) << explained.toStdString();
}

TEST_F(SqlRuns, ARunPutsAwayAnExplainedPlanUnlessRunsExplainThemselves)
{
    Open("SELECT * FROM EMP");
    TDialogScript dialogs;
    dialogs.ExpectMessage("Create the table?", ModalResult::Yes);
    TDriver ui = Ui();
    ui.Click("aExplainQuery");
    ASSERT_TRUE(ui.IsShown("tsDiagram"));
    // The plan was explained for the text before this run, so its page goes and the results take
    // the active page.
    Execute();
    EXPECT_FALSE(ui.IsShown("tsDiagram"));
    EXPECT_EQ(ui.Find<TPageControl>("Pages").ActivePage()->objectName(), "tsResults");

    // Now the run explains its query by itself, so a plan page after it belongs to this run and
    // stays.
    Options.ExplainQuery = true;
    Execute();
    EXPECT_TRUE(ui.IsShown("tsDiagram"));
}

TEST_F(SqlRuns, APlanLeavesTheSharedTransactionOpen)
{
    // With a shared connection the plan is made in the very session that holds the user's changes,
    // so a commit or an open transaction left by it would be the user's.
    Database.SharedConnection = true;
    Database.CreatePlanTable(false);
    Database.GetSession().AutoCommit = false;
    // First without any transaction: explaining must not leave one open behind it.
    ExplainPlan(Database, "SELECT * FROM EMP");
    EXPECT_FALSE(Database.GetSession().InTransaction());
    Database.GetSession().Execute("UPDATE DEPT SET LOC = 'X'");
    // Then with a pending update: a commit by the plan would make X visible to the sandbox, which
    // still has to count 0.
    EXPECT_FALSE(ExplainPlan(Database, "SELECT * FROM EMP").isEmpty());
    EXPECT_EQ(Sandbox.Value("SELECT COUNT(*) FROM DEPT WHERE LOC = 'X'"), "0");
}

TEST_F(SqlRuns, RestorePointsGetTheNextNameInEitherStore)
{
    // 10 is the larger number but 3 the larger text, so the proposal of 11 shows that the endings
    // are compared as numbers.
    Sandbox.Execute("CREATE RESTORE POINT RESTOREPOINT3; CREATE RESTORE POINT RESTOREPOINT10");
    Open();
    TDialogScript dialogs;
    dialogs.Expect<TfmAddRestorePoint>([](TDriver& ui) { ui.Click("buOK"); });
    // A name with blanks and small letters, and the next one starting with a digit, are no plain
    // identifiers, so the journal shows both in double quotes.
    dialogs.Expect<TfmAddRestorePoint>(
        [](TDriver& ui) { ui.Set("edName", "a guarantee flashback database").Click("buOK"); });
    dialogs.Expect<TfmAddRestorePoint>([](TDriver& ui) { ui.Set("edName", "1st").Click("buOK"); });
    dialogs.Expect<TfmAddRestorePoint>([](TDriver& ui) { ui.Click("rbKeshRestorePointTable").Click("buOK"); });
    // This question comes up inside the fourth dialog, when the own table is chosen and does not
    // exist yet.
    dialogs.ExpectMessage("Create the table?", ModalResult::Yes);
    Ui().Click("aAddRestorePoint").Click("aAddRestorePoint").Click("aAddRestorePoint").Click("aAddRestorePoint");
    EXPECT_EQ(Sandbox.Journal("create restore point"),
              (QStringList{"create restore point RESTOREPOINT11",
                           "create restore point \"a guarantee flashback database\"", "create restore point \"1st\""}));
    // The new table is empty, so its numbers start at 1, whatever the server's own restore points
    // have reached.
    EXPECT_EQ(Sandbox.Value("SELECT NAME FROM KESH_QUILLON_RESTORE_POINT"), "RESTOREPOINT1");
}

TEST_F(SqlRuns, ARestorePointWithoutANameIsRefusedAndNothingIsCreated)
{
    Open();
    TDialogScript dialogs;
    dialogs.Expect<TfmAddRestorePoint>([](TDriver& ui) {
        // The message opens over the dialog, so it needs a script of its own inside the steps.
        // Blanks count as no name, and the dialog stays open, which is why it is cancelled
        // afterwards.
        TDialogScript inner;
        inner.ExpectMessage("There is an error in entry field 'Name'.");
        ui.Set("edName", "  ").Click("buOK");
        EXPECT_TRUE(inner.IsDone());
        ui.Click("buCancel");
    });
    Ui().Click("aAddRestorePoint");
    EXPECT_TRUE(dialogs.IsDone());
    EXPECT_EQ(Sandbox.Journal("create restore point"), QStringList{});
}

TEST_F(SqlRuns, TheNextRestorePointNameFollowsTheLargestNumberAndDecliningTheOwnTableKeepsTheServers)
{
    // The larger number is created first, so taking the newest point would propose 4 instead of
    // 11.
    Sandbox.Execute("CREATE RESTORE POINT RESTOREPOINT10; CREATE RESTORE POINT RESTOREPOINT3");
    Open();
    TDialogScript dialogs;
    dialogs.Expect<TfmAddRestorePoint>([](TDriver& ui) {
        EXPECT_EQ(ui.Text("edName"), "RESTOREPOINT11");
        TDialogScript inner;
        inner.ExpectMessage("Create the table?", ModalResult::No);
        // Declining the table undoes the choice: the server's store is selected again and its
        // proposal of 11 stands.
        ui.Click("rbKeshRestorePointTable");
        EXPECT_TRUE(inner.IsDone());
        EXPECT_TRUE(ui.IsChecked("rbBuiltInTable"));
        EXPECT_EQ(ui.Text("edName"), "RESTOREPOINT11");
        ui.Click("buOK");
    });
    Ui().Click("aAddRestorePoint");
    EXPECT_EQ(Sandbox.Journal("create restore point"), QStringList{"create restore point RESTOREPOINT11"});
    EXPECT_EQ(Sandbox.Count("CREATE TABLE KESH_QUILLON_RESTORE_POINT"), 0);

    // The own table, in the same order.
    Sandbox.Execute("CREATE TABLE KESH_QUILLON_RESTORE_POINT (SCN NUMBER, \"TIME\" TIMESTAMP, \"NAME\" VARCHAR2(128)); "
                    "INSERT INTO KESH_QUILLON_RESTORE_POINT VALUES (1, SYSTIMESTAMP, 'RESTOREPOINT20'); "
                    "INSERT INTO KESH_QUILLON_RESTORE_POINT VALUES (2, SYSTIMESTAMP, 'RESTOREPOINT4')");
    // The table exists now, so choosing it asks nothing. It holds 20 and 4 in that order, and the
    // proposal is 21.
    dialogs.Expect<TfmAddRestorePoint>([](TDriver& ui) {
        ui.Click("rbKeshRestorePointTable");
        EXPECT_EQ(ui.Text("edName"), "RESTOREPOINT21");
        ui.Click("buCancel");
    });
    Ui().Click("aAddRestorePoint");
    EXPECT_TRUE(dialogs.IsDone());
}

TEST_F(SqlRuns, ServersWithoutRestorePointsStoreThemInTheOwnTable)
{
    Sandbox.Execute("CREATE TABLE KESH_QUILLON_RESTORE_POINT (SCN NUMBER, \"TIME\" TIMESTAMP, \"NAME\" VARCHAR2(128)); "
                    "INSERT INTO KESH_QUILLON_RESTORE_POINT VALUES (1, SYSTIMESTAMP, 'RESTOREPOINTX')");
    AddRestorePointOn("9.2.0.8", [](TDriver& ui) {
        EXPECT_FALSE(ui.IsEnabled("rbBuiltInTable"));
        EXPECT_TRUE(ui.IsChecked("rbKeshRestorePointTable"));
        // A name that ends in no number counts as the first.
        EXPECT_EQ(ui.Text("edName"), "RESTOREPOINT2");
        ui.Click("buOK");
    });
    // The old name stays and the new one is stored beside it, while the server is sent no
    // statement for a restore point.
    EXPECT_EQ(Sandbox.Column("SELECT NAME FROM KESH_QUILLON_RESTORE_POINT ORDER BY NAME"),
              (QStringList{"RESTOREPOINT2", "RESTOREPOINTX"}));
    EXPECT_EQ(Sandbox.Count("create restore point"), 0);
}

TEST_F(SqlRuns, TheServersOwnRestorePointsAreOfferedFromVersion10On)
{
    // The lower border: with version 10.0 the server's own store is not only enabled but also
    // chosen from the start.
    AddRestorePointOn("10.0", [](TDriver& ui) {
        EXPECT_TRUE(ui.IsEnabled("rbBuiltInTable"));
        EXPECT_TRUE(ui.IsChecked("rbBuiltInTable"));
        ui.Click("buOK");
    });
    EXPECT_EQ(Sandbox.Count("create restore point"), 1);
}

TEST_F(SqlRuns, RestorePointsAreOfferedAfter817OnServersWithTheirFlashbackPackage)
{
    EXPECT_FALSE(TfmAddRestorePoint::CanAddRestorePoint(nullptr));
    // The border lies inside 8.1.7: the .0 of it is refused and the .4 accepted. The connection is
    // made anew for each version before the question is put.
    for (const auto& [version, offered] : {std::pair{"8.1.7.0", false}, {"8.1.7.4", true}, {"19.0.0.0", true}}) {
        Sandbox.SetVersion(version);
        Reconnect();
        EXPECT_EQ(TfmAddRestorePoint::CanAddRestorePoint(&Database), offered) << version;
    }
    Open();
    EXPECT_TRUE(Ui().IsShown("aAddRestorePoint"));
    // The version still allows restore points here; the missing package alone turns them off, both
    // in the direct question and in a window opened afterwards.
    Sandbox.Execute("DELETE FROM DBA_OBJECTS WHERE OWNER = 'SYS' AND OBJECT_NAME = 'DBMS_FLASHBACK'");
    EXPECT_FALSE(TfmAddRestorePoint::CanAddRestorePoint(&Database));
    Open();
    EXPECT_FALSE(Ui().IsShown("aAddRestorePoint"));
}

TEST_F(SqlRuns, WithoutFlashbackRightsTheRestorePointDialogDoesNotOpen)
{
    // The rule has no count, so it fails the question for the change number in both rounds.
    Sandbox.Fail("dbms_flashback.get_system_change_number", 1031);
    TDialogScript dialogs;
    for (const auto& [mode, text] :
         {std::pair{TConnectAsOption::caNormal, "Flashback is not available on this database. Probably you don't have "
                                                "sufficient permissions. Please, contact your administrator."},
          {TConnectAsOption::caSYSDBA, "Flashback is not available on this database."}}) {
        Database.GetSession().Logon.ConnectAs = mode;
        // One text is the beginning of the other, so the whole text of the request is compared
        // inside the dialog.
        dialogs.ExpectMessage(text, [text](TDriver& ui) {
            EXPECT_EQ(dynamic_cast<TMessageForm&>(ui.Window()).Request.Text, text);
            ui.Click("buOK");
        });
        TfmAddRestorePoint::ShowDialog(Database);
        EXPECT_TRUE(dialogs.IsDone());
    }
    // The session outlives the loop, so its mode is put back to normal.
    Database.GetSession().Logon.ConnectAs = TConnectAsOption::caNormal;
}

TEST_F(SqlRuns, AnEditPostedInTheResultsLeavesSomethingToCommitOnlyWithoutAutoCommit)
{
    for (const bool autoCommit : {false, true}) {
        Database.AutoCommit = autoCommit;
        // The setting is made before the connection, so that the session of each round works with
        // it.
        Reconnect();
        RunAndPostFirstLocation("SELECT * FROM DEPT", "X");
        Settle();
        EXPECT_EQ(Ui().IsEnabled("aCommit"), !autoCommit) << autoCommit;
        EXPECT_EQ(Ui().IsEnabled("aRollback"), !autoCommit) << autoCommit;
        EXPECT_EQ(Sandbox.Value("SELECT COUNT(*) FROM DEPT WHERE LOC = 'X'"), autoCommit ? "1" : "0") << autoCommit;
        // Puts back what the round with auto-commit has stored. In the other round no committed
        // row holds X, and the change is rolled back at the close.
        Sandbox.Execute("UPDATE DEPT SET LOC = 'NEW YORK' WHERE LOC = 'X'");
        TDialogScript dialogs;
        // Only an open transaction brings up the question, so an answer is queued for that round
        // alone.
        if (!autoCommit)
            dialogs.ExpectMessage("Commit transaction?", [](TDriver& ui) { ui.Click("buCustom1"); });
        ASSERT_TRUE(Editor->Close());
        Settle();
    }
}

TEST_F(SqlRuns, ClearingTheLogsEmptiesTheLogPageAndItsFileOnlyWhenConfirmed)
{
    const QTemporaryDir folder;
    Database.SQLLog = true;
    Database.SQLLogFile = folder.filePath("sql.log");
    // The file is filled before the window opens, so its log page has something to show without
    // any run.
    WriteFileSafely(Database.SQLLogFile, QByteArray("SELECT * FROM EMP;\r\n").repeated(50));
    Open();
    EXPECT_TRUE(Log().contains("SELECT * FROM EMP;"));
    // No comes first and must leave both the page and the file alone; the same text is then there
    // for Yes to clear.
    for (const auto& [answer, cleared] : {std::pair{ModalResult::No, false}, std::pair{ModalResult::Yes, true}}) {
        TDialogScript dialogs;
        dialogs.ExpectMessage("Are you sure that you want to clear logs?", answer);
        Ui().Click("aClearLogs");
        EXPECT_EQ(Log().isEmpty(), cleared);
        EXPECT_EQ(ReadFileBytes(Database.SQLLogFile).isEmpty(), cleared);
    }
}

TEST_F(SqlRuns, TheLogPageShowsTheLogOfItsDatabaseAndNoneOfAnotherThatKeepsNone)
{
    const QTemporaryDir folder;
    Database.SQLLog = true;
    Database.SQLLogFile = folder.filePath("sql.log");
    WriteFileSafely(Database.SQLLogFile, QByteArray("SELECT * FROM EMP;\r\n"));
    const TSandboxDatabase second("ORCL2");
    TOraDatabase& other = RegisterConnected("ORCL2", second);
    Open();
    EXPECT_EQ(Log().count("SELECT * FROM EMP;"), 1);
    Editor->SetManagerDatabase(&other);
    // The second database keeps no log, so the page goes empty instead of showing the lines of the
    // first.
    EXPECT_EQ(Log(), "");
    Editor->SetManagerDatabase(&Database);
    // Still one line after the way back: the log is put in place of the page's text, not added to
    // it.
    EXPECT_EQ(Log().count("SELECT * FROM EMP;"), 1);
}

TEST_F(SqlRuns, ExecuteRunsTheSelectionOnlyWhereTheOptionSaysSoAndExecuteSelectedOnlyAlways)
{
    Options.ShowEachResult = false;
    // The third value says whether the whole text runs. With the selection over the first
    // statement, B is sent only in the first case, where neither the option nor the command asks
    // for the selection.
    for (const auto& [option, command, whole] :
         {std::tuple{false, "aRunQuery", true}, {true, "aRunQuery", false}, {false, "aRunSelected", false}}) {
        Options.ExecuteSelText = option;
        Sandbox.ClearJournal();
        Open("SELECT 1 A FROM DUAL;\nSELECT 2 B FROM DUAL;");
        Memo().Select(0, 21);
        Execute(command);
        EXPECT_EQ(Sandbox.Count("A FROM DUAL"), 1) << option << command;
        EXPECT_EQ(Sandbox.Count("B FROM DUAL"), whole ? 1 : 0) << option << command;
        Editor->Release();
    }
}

TEST(SqlHelp, KindsWithoutATopicShowTheSelectPage)
{
    // A kind with a page gets it, fields get that of SELECT, and kinds without a page name leave
    // the name empty before .html.
    EXPECT_EQ(SqlHelpPath(SqlHelpTopicOfKind(CollectionKind::Tables)), "orasql.chm::/HTML/CREATE_TABLE.html");
    EXPECT_EQ(SqlHelpPath(SqlHelpTopicOfKind(CollectionKind::Fields)), "orasql.chm::/HTML/SELECT.html");
    EXPECT_EQ(SqlHelpPath(SqlHelpTopicOfKind(CollectionKind::Procedures)), "orasql.chm::/HTML/.html");
    EXPECT_EQ(SqlHelpPath(SqlHelpTopicOfKind(CollectionKind::Reports)), "orasql.chm::/HTML/.html");
    EXPECT_EQ(SqlHelpPage(36), "Reference");
    EXPECT_EQ(SqlHelpPage(40), "");
}

TEST(SqlHelp, WithoutTheInstalledReferenceOpensTheOneOnLine)
{
    QStringList opened;
    // Takes the place of the desktop, so that nothing is really opened; the answer true reports
    // success.
    SetShellHandler([&](ShellVerb, const QString& file) {
        opened += file;
        return true;
    });
    // Declared after the list that the handler writes to, so it runs first and removes the handler
    // while the list still exists. It also does so when an ASSERT leaves the test early.
    const auto restore = qScopeGuard([] { SetShellHandler({}); });
    ShowSqlReferenceHelp(SelectHelpTopic);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(opened[0].startsWith("https://docs.oracle.com/")) << opened[0].toStdString();
    EXPECT_TRUE(opened[0].endsWith("/sqlrf/SELECT.html")) << opened[0].toStdString();
    // A topic without a page name leads to the index on line, where the name of a page would
    // otherwise stand.
    ShowSqlReferenceHelp(SqlHelpTopicOfKind(CollectionKind::Reports));
    ASSERT_EQ(opened.size(), 2);
    EXPECT_TRUE(opened[1].endsWith("/sqlrf/index.html")) << opened[1].toStdString();
}

TEST_F(SqlRuns, TheDatabaseBoxShowsAnAliasAndItsServiceWholeInALargerFont)
{
    // A font larger than the program's own, as a desktop may have.
    Settings.GetFonts().SysFontName = "DejaVu Sans";
    Settings.GetFonts().SysFontSize = 11;
    TSandboxDatabase sandbox("SANDBOX");
    TOraDatabase& sample = RegisterConnected("Sample", sandbox);
    auto* editor =
        dynamic_cast<TfmOraSQLEditor*>(OpenToolWindowOfKind(WindowId::SqlEditor, &sample, ToolWindowReuse::None));
    ASSERT_NE(editor, nullptr);
    // A height at which the navigation bar scrolls, as on a screen of 768 lines.
    editor->resize(1100, 700);
    editor->show();
    Settle();
    // The box cuts a text that does not fit, so the alias with its service in brackets comes back
    // whole only if the box has grown with the font.
    EXPECT_EQ(editor->icbDatabases->ShownText(), "Sample [SANDBOX]");
}

TEST_F(GallerySqlWindow, Editor)
{
    // With the plan table made beforehand the explained run asks nothing, so no dialog answer is
    // needed.
    Database.CreatePlanTable(false);
    Options.ExplainQuery = Options.QueryResultsOnSameTab = true;
    Open("SELECT * FROM DEPT")
        .AddQueryTab(
            "SELECT e.ename, e.sal, d.dname\n  FROM emp e, dept d\n WHERE d.deptno = e.deptno\n ORDER BY 2 DESC");
    Execute();
    Ui().Find<TPlanTree>("ptDiagram").SetSelectedNode(Ui().Find<TPlanTree>("ptDiagram").Node(1));
    Editor->resize(1100, 700);
    SavePages(*Editor, "sqlwindow-editor");
    SavePages(*CreateForm<TfmAddRestorePoint>(Database, 4711), "sqlwindow-restore-point");
}

TEST_F(SqlRuns, AWarningOfTheServerFollowsTheResultOnALineOfItsOwn)
{
    // The table does not exist, so the procedure is created with compile errors. The server
    // reports that as a warning, not as a failure of the statement.
    Open("CREATE PROCEDURE p AS BEGIN DELETE FROM nowhere; END;");
    Execute();
    // Exactly two lines: the result on the first and the warning on the second. The error label is
    // shown all the same.
    EXPECT_PRED2(Matches, Messages(), "^[^\n]+\nORA-24344[^\n]*$");
    EXPECT_TRUE(Ui().IsShown("imError"));
}

TEST_F(SqlRuns, AnExplainedPlanPutsTheMessagesOfTheRunBeforeAway)
{
    Open("SELECT * FROM DEPT");
    Execute();
    const auto& pane = Ui().Find<TSplitter>("spMessage");
    ASSERT_TRUE(pane.IsOpen());
    TDialogScript dialogs;
    dialogs.ExpectMessage("Create the table?", ModalResult::Yes);
    Ui().Click("aExplainQuery");
    // The messages belong to the run before, so the pane is emptied and closed; otherwise they
    // would seem to speak of the plan.
    EXPECT_EQ(Messages(), "");
    EXPECT_FALSE(pane.IsOpen());
}

TEST_F(SqlRuns, ExplainOnExecutionExplainsOnlyTheFirstQueryOfARun)
{
    Options.ExplainQuery = true;
    // Both queries have to run in one go, or the second would not have been reached and the single
    // plan would prove nothing.
    Options.ShowEachResult = false;
    Open("SELECT * FROM DEPT;\nSELECT * FROM EMP;");
    TDialogScript dialogs;
    dialogs.ExpectMessage("Create the table?", ModalResult::Yes);
    Sandbox.ClearJournal();
    Execute();
    EXPECT_EQ(Sandbox.Journal("EXPLAIN PLAN").size(), 1) << Sandbox.Journal("EXPLAIN PLAN").join('\n').toStdString();
}

// Where the caret stands between statements, and at their ends.
TEST_F(SqlRuns, UnderCursorTakesTheStatementThatTheCaretStandsInOrBefore)
{
    // It runs its statement alone, also where Execute leaves a selection aside.
    Options.ExecuteSelText = false;
    Open();
    // The first two statements touch without a blank between them, which makes column 19 both the
    // end of one and the start of the other.
    Memo().SetText("SELECT 1 FROM DUAL;SELECT 2 FROM DUAL;\n\nSELECT 3 FROM DUAL;\n");
    ASSERT_TRUE(WaitFor([this] { return Ui().IsEnabled("aRunUnderCursor"); }));
    Sandbox.ClearJournal();
    // Column 18 is before the semicolon and still in the first statement; 19 belongs to the
    // second, which starts there; 38 is the end of the second, so the third is taken, two lines
    // further down.
    for (const auto& [column, line, statement] :
         {std::tuple{18, 0, "SELECT 1 FROM DUAL;"}, std::tuple{19, 0, "SELECT 2 FROM DUAL;"},
          std::tuple{38, 0, "SELECT 3 FROM DUAL;"}, std::tuple{0, 3, "SELECT 3 FROM DUAL;"}}) {
        Memo().SetCaret(column, line);
        Execute("aRunUnderCursor");
        EXPECT_EQ(Memo().SelText(), statement) << column << ' ' << line;
    }
    // Each run must have sent its own statement and not the text from the start.
    EXPECT_EQ(Sandbox.Count("SELECT 1 FROM DUAL"), 1);
}

TEST_F(SqlRuns, AStatementWhoseParametersAreRefusedIsLeftOutAndTheRunGoesOn)
{
    Settings.GetToolOptions().AllowParams = true;
    Options.ShowEachResult = false;
    Open("UPDATE DEPT SET LOC = 'X' WHERE DEPTNO = :d;\nSELECT 2 FROM DUAL;");
    TDialogScript dialogs;
    dialogs.Expect<TfmOraInputParams>([](TDriver& ui) { ui.Click("buCancel"); });
    Execute();
    EXPECT_TRUE(dialogs.IsDone());
    // The refused dialog drops only the statement that needed :d. The query after it has no
    // parameters and is sent, in contrast to a cancelled run, where the rest is dropped.
    EXPECT_EQ(Sandbox.Count("UPDATE DEPT"), 0);
    EXPECT_EQ(Sandbox.Count("SELECT 2 FROM DUAL"), 1);
}

TEST_F(SqlRuns, WhatABlockPrintedStandsApartFromItsError)
{
    Open("BEGIN DBMS_OUTPUT.PUT_LINE('before'); RAISE_APPLICATION_ERROR(-20001, 'refused'); END;");
    Execute();
    // The output comes first, then one empty line, then the error, so printed text cannot be taken
    // for part of the error.
    EXPECT_PRED2(Matches, Messages(), "^before\n\nORA-20001");
}

TEST_F(SqlRuns, CancelSpeaksOfFetchingOnlyWhereTheRunFetchesAllRowsOnTheWorker)
{
    // Two conditions have to meet: all rows are loaded and the run is asynchronous. With one of
    // them missing, the hint speaks of the execution alone.
    for (const auto& [all, async, hint] :
         {std::tuple{true, true, "Stop Execution/Fetching"}, std::tuple{true, false, "Stop Query Execution"},
          std::tuple{false, true, "Stop Query Execution"}}) {
        Database.LoadAllRowsMode = all;
        Database.AsyncQueryExecution = async;
        Open("SELECT 1 FROM DUAL");
        Execute();
        EXPECT_EQ(Ui().Find<QAction>("aCancel").toolTip(), hint) << all << async;
        Editor->Release();
    }
}

TEST_F(SqlRuns, ResultsTakeTheirPageOnlyWhileTheSwitchIsOn)
{
    for (const bool switching : {false, true}) {
        Open("SELECT * FROM DEPT");
        // The switch is set outright in both rounds, so the test does not depend on the state it
        // opens with.
        Ui().Find<QAction>("bbSwitch").setChecked(switching);
        Execute();
        EXPECT_TRUE(Ui().IsShown("tsResults"));
        // The results page is there in both cases; the switch only decides whether it comes to the
        // front.
        EXPECT_EQ(Ui().Find<TPageControl>("Pages").ActivePage() == &Ui().Find<TTabSheet>("tsResults"), switching);
        Editor->Release();
    }
}

// The selection stays, so that the next Execute goes on within it.
TEST_F(SqlRuns, ABatchThatPausesInASelectionKeepsIt)
{
    Options.ExecuteSelText = true;
    Open("SELECT 1 A FROM DUAL;\nSELECT 2 B FROM DUAL;\nSELECT 3 C FROM DUAL;");
    // Two statements of 21 characters and the line break between them make 43, so the third is
    // outside the selection.
    Memo().Select(0, 43);
    Execute();
    EXPECT_EQ(Memo().SelText(), "SELECT 1 A FROM DUAL;\nSELECT 2 B FROM DUAL;");
    Execute();
    // The second run goes on inside the kept selection and ends with it; C would be sent if the
    // rest of the text counted.
    EXPECT_EQ(Sandbox.Count("B FROM DUAL"), 1);
    EXPECT_EQ(Sandbox.Count("C FROM DUAL"), 0);
}

TEST_F(SqlRuns, ARollbackShowsTheResultsAsTheServerHasThemAgain)
{
    RunAndPostFirstLocation("SELECT * FROM DEPT ORDER BY DEPTNO", "X");
    TDialogScript dialogs;
    dialogs.ExpectMessage("Rollback transaction?", [](TDriver& message) { message.Press("Return"); });
    Execute("aRollback");
    TDataSet& data = Editor->ResultFrame().GetDataSet();
    data.First();
    // Ordered by DEPTNO the first row is department 10, so its value can be compared with what the
    // server holds; the X that was posted must be gone from the grid without a new run.
    EXPECT_EQ(data.FieldByName("LOC").AsString(), Sandbox.Value("SELECT LOC FROM DEPT WHERE DEPTNO = 10"));
    EXPECT_NE(data.FieldByName("LOC").AsString(), "X");
}

TEST_F(SqlRuns, EndingTheTransactionEndsAPausedBatch)
{
    Open("UPDATE DEPT SET LOC = 'X';\nSELECT 1 A FROM DUAL;\nSELECT 2 B FROM DUAL;");
    Execute();
    // The batch has stopped at the result of the first query, with the last one still to come.
    ASSERT_EQ(Memo().ExecutionLine(), 1);
    TDialogScript dialogs;
    dialogs.ExpectMessage("Commit transaction?", [](TDriver& message) { message.Press("Return"); });
    Execute("aCommit");
    // The commit gives up the stop: no line is marked as the next, and the command offers a fresh
    // run instead of going on.
    EXPECT_EQ(Memo().ExecutionLine(), -1);
    EXPECT_EQ(Ui().Find<QAction>("aRunQuery").toolTip(), "Execute");
}

TEST_F(SqlRuns, TheKeysOfTheResultsWorkWhereTheResultsAreShown)
{
    Options.QueryResultsOnSameTab = true;
    Open("SELECT * FROM DEPT");
    Execute();
    const TAction& exporting = *Editor->ResultFrame().aExportData;
    ASSERT_EQ(Ui().Find<TPageControl>("Pages").ActivePage(), &Ui().Find<TTabSheet>("tsEdit"));
    EXPECT_NE(exporting.ShortCut(), TShortCut::None);
    // On a page of their own, they are not the editor's.
    Ui().Press("Ctrl+D");
    Ui().OpenPage("tsEdit");
    EXPECT_EQ(exporting.ShortCut(), TShortCut::None);
    Ui().OpenPage("tsResults");
    // Back on the page of the results the action has its key again, so the key was only put aside
    // while the editor's page was open.
    EXPECT_NE(exporting.ShortCut(), TShortCut::None);
}

TEST_F(SqlRuns, EachPageThatIsOpenedHasTheFocusInItsText)
{
    Open("SELECT * FROM DEPT");
    Execute();
    // The log page stands at both ends of the list, so it is opened once from the page of the run
    // and once from the results.
    const struct {
        const char* Page;
        QWidget* Focused;
    } pages[] = {{"tsLogs", Editor->frmLog->smmEdit},
                 {"tsEdit", &Memo()},
                 {"tsResults", Editor->ResultFrame().dgData},
                 {"tsLogs", Editor->frmLog->smmEdit}};
    for (const auto& [page, focused] : pages) {
        Ui().OpenPage(page);
        const QWidget* focus = Editor->focusWidget();
        // The focus may sit on a child of the widget named, as with a grid that holds its own
        // inner parts, so an ancestor counts as well.
        EXPECT_TRUE(focus == focused || focused->isAncestorOf(focus)) << page;
    }
}

TEST_F(SqlRuns, UnderCursorSaysSoWhereTheTextHasNoStatement)
{
    Open();
    // Only blanks and line breaks: the split ends without a statement and the command is enabled
    // even so, which makes the message necessary.
    Memo().SetText("\n   \n");
    ASSERT_TRUE(WaitFor([this] { return Ui().IsEnabled("aRunUnderCursor"); }));
    TDialogScript dialogs;
    dialogs.ExpectMessage("Can't find a statement under cursor.", ModalResult::Ok);
    Execute("aRunUnderCursor");
    EXPECT_TRUE(dialogs.IsDone());
}

TEST_F(SqlRuns, ATransactionEndedAtAChangeOfDatabasePutsTheResultsAway)
{
    const TSandboxDatabase second("ORCL2");
    TOraDatabase& other = RegisterConnected("ORCL2", second);
    RunAndPostFirstLocation("SELECT * FROM DEPT", "X");
    ASSERT_TRUE(Ui().IsShown("tsResults"));
    TDialogScript dialogs;
    dialogs.ExpectMessage("Commit transaction?", [](TDriver& ui) { ui.Click("buCustom1"); });
    Editor->SetManagerDatabase(&other);
    EXPECT_TRUE(dialogs.IsDone());
    EXPECT_FALSE(Ui().IsShown("tsResults"));
    EXPECT_EQ(Sandbox.Value("SELECT COUNT(*) FROM DEPT WHERE LOC = 'X'"), "0");
    // The window now works on the second database, whose sandbox is a local of this test, so the
    // window has to go first.
    DestroyAllForms();
}

TEST_F(SqlRuns, AnEditOfTheResultsIsAskedAboutBeforeAnotherDatabaseIsTaken)
{
    const TSandboxDatabase second("ORCL2");
    TOraDatabase& other = RegisterConnected("ORCL2", second);
    TDataSet& data = RunAndEditFirstLocation("SELECT * FROM DEPT ORDER BY DEPTNO", "X");
    Settle();
    TDialogScript dialogs;
    dialogs.ExpectMessage("The current record is changed.", ModalResult::Cancel);
    // The refusal travels as EAbort, which breaks off the change before it takes hold: the
    // database stays the old one and the row stays in its edit.
    EXPECT_THROW(Editor->SetManagerDatabase(&other), EAbort);
    EXPECT_TRUE(dialogs.IsDone());
    EXPECT_EQ(Editor->GetManagerDatabase(), &Database);
    EXPECT_TRUE(data.IsEditing());
    DestroyAllForms();
}

TEST_F(SqlRuns, ARunAsksAboutAnEditOfTheResultsFirstAndCancelLeavesIt)
{
    TDataSet& data = RunAndEditFirstLocation("SELECT * FROM DEPT ORDER BY DEPTNO", "X");
    Settle();
    TDialogScript dialogs;
    // Cancel means that the run does not start at all; a run would have replaced the results and
    // with them the X not yet posted.
    dialogs.ExpectMessage("The current record is changed.", ModalResult::Cancel);
    Execute();
    EXPECT_TRUE(dialogs.IsDone());
    EXPECT_TRUE(data.IsEditing());
    EXPECT_EQ(data.FieldByName("LOC").AsString(), "X");
}

TEST_F(SqlRuns, ResultsThatHadTheFocusTakeItToTheirOwnPage)
{
    Options.QueryResultsOnSameTab = true;
    Open("SELECT * FROM DEPT");
    Execute();
    // The focus is put into the grid by hand. It is what makes the page of the results come to the
    // front when they leave the editor's tab.
    Editor->ResultFrame().dgData->setFocus();
    Settle();
    Ui().Click("bbResultsOnSameTab");
    EXPECT_EQ(Ui().Find<TPageControl>("Pages").ActivePage(), &Ui().Find<TTabSheet>("tsResults"));
}

// The run goes on while another tab is shown; its end marks nothing there.
TEST_F(SqlRuns, AFailureIsMarkedOnlyInTheTabThatRanIt)
{
    Sandbox.Hold("UPDATE EMP");
    Open("UPDATE EMP SET SAL = 0;");
    Ui().Press("F9");
    ASSERT_TRUE(Sandbox.WaitUntilHeld());
    // The call is still held, so the new tab is opened in the middle of the run, and the cancel
    // below ends a run whose text is out of sight.
    Ui().Press("Ctrl+N");
    Memo().SetText("one\ntwo\nthree");
    Execute("aCancel");
    EXPECT_PRED2(Matches, Messages(), "canceled by user request");
    // A place in the hidden text means nothing in this one, so no line is marked here; the message
    // still appears, as the pane serves the whole window.
    EXPECT_LT(Memo().ErrorLine(), 0);
    EXPECT_EQ(Ui().Find<TPageControl>("Pages").ActivePage(), &Ui().Find<TTabSheet>("tsEdit"));
}

TEST_F(SqlRuns, EachRunShowsItsOwnMessagesAndAFailureAlsoInTheStatusBar)
{
    Open("SELECT * FROM DEPT");
    Execute();
    Memo().SetText("SELECT * FROM MISSING");
    Execute();
    // The first run has written its count of rows into the same pane, which the second must have
    // emptied.
    EXPECT_FALSE(Messages().contains("rows fetched")) << Messages().toStdString();
    // The edit frame knows which panel of the status bar takes its texts, so the number is asked
    // for and not written here.
    const QString status = Editor->findChild<TStatusBar*>("stEditor")->PanelText(Editor->frmEdit->StatusTextPanel);
    EXPECT_TRUE(status.startsWith("ORA-00942")) << status.toStdString();
}

} // namespace
} // namespace quillon::test
