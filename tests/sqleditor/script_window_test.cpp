/*
 * Drives the SQL script window against a sandboxed server: a test puts a script into the editor,
 * fires an action, waits for the run to end and then compares messages, selection, status bar and
 * table rows. The fixture opens the window on the test's database and creates the table that the
 * scripts fill. Some tests go below the window and use the batch thread, the parser thread, the
 * statement tree or the text of the stop question on their own. Answers to dialogs and holds on
 * statements have to be set up before the step that meets them, because the run and the parse go
 * on beside the test.
 */
#include "controls/dialogs/message_form.h"
#include "controls/support/picker_script.h"
#include "foundation/support/error_of.h"
#include "foundation/support/write_faults.h"
#include "platform/registry.h"
#include "server/explorer_interface.h"
#include "server/server.h"
#include "shell/frames/waiting_frame.h"
#include "shell/global_data.h"
#include "shell/support/shell_test.h"
#include "shell/windows/windows_manager.h"
#include "sqleditor/dialogs/code_page_dialog.h"
#include "sqleditor/dialogs/find_dialogs.h"
#include "sqleditor/script/error_dialog.h"
#include "sqleditor/script/script_parser.h"
#include "sqleditor/script/script_window.h"
#include "sqleditor/script/statement_tree.h"
#include "sqleditor/support/editor_testing.h"
#include "sqltext/installer_scripts.h"
#include "sqltext/script/ora_parser.h"

#include <QClipboard>
#include <QMimeData>

namespace quillon {
namespace {

using namespace test;

// Start and Finish split a run in two, so that a test can look at the window, cancel or close it
// while a statement is held in between. A test that needs a certain caret or selection sets the
// text itself and fires the action directly, as Start replaces the text.
class ScriptWindow : public TShellTest {
protected:
    ScriptWindow()
    {
        // With the option on, a finished run opens a box that somebody has to answer. The tests
        // about that box turn it on again themselves.
        options.MsgWhenDone = false;
        // Rows sees only what is committed, so the runs have to commit at their end for the tests
        // to find their rows.
        Database.AutoCommit = true;
        // The primary key gives the tests their usual failure: a second insert of the same number
        // ends in ORA-00001. The second column takes the bytes of the side file tests.
        Sandbox.Execute("CREATE TABLE t (a NUMBER PRIMARY KEY, b BLOB);");
        window = OpenSQLScriptWindow({}, true, &Database);
    }

    // Both lookups go by object name and dereference what they find, so the window must still
    // exist and the name must be that of a child of the given type. After a test that closes the
    // window neither may be called.
    TSQLUniMemo& Editor() const { return *window->findChild<TEditFrame*>("frmEdit")->smmEdit; }
    TTreeList& List(const char* name) const { return *window->findChild<TTreeList*>(name); }

    // Returns once the action has been fired, while the run goes on. The actions are refreshed
    // after the text is set, as their enabled state follows the window. A failed ASSERT here
    // leaves only this helper, and the test itself continues.
    void Start(const QString& text)
    {
        Editor().SetText(text);
        UpdateAllActions();
        ASSERT_TRUE(window->Actions()->Find("aExecute")->Execute());
    }

    /// The messages, each as "number: text".
    QStringList Finish()
    {
        // An EXPECT and not an ASSERT, so that a run that hangs still shows the messages it gave
        // so far. Called when no run is on, it returns the present list at once, and some tests
        // use it for that.
        EXPECT_TRUE(WaitFor([&] { return !window->IsRunning(); }));
        QStringList messages;
        // Nine characters are the length of an error code such as ORA-00001, so the rest of the
        // server's text does not matter. "1 statement was not run" becomes "1 stateme". The number
        // is "?" where a message belongs to no single statement, and empty for a statement of a
        // file run.
        for (const TTreeNode* node : List("tlMessages").Nodes())
            messages += node->Text(0) + ": " + node->Text(1).left(9);
        return messages;
    }

    // Reads beside the session of the run, so an insert that is not yet committed does not show.
    // Rows 1 and 3 give "1,3", and an empty table gives an empty string.
    QString Rows() const { return Sandbox.Column("SELECT a FROM t ORDER BY a").join(u','); }

    /// Starts a script whose DELETE is held by the server, and answers the cover over the editor once it names the
    /// statement by that text.
    TWaitingFrame& CoverWhileHeld(const QString& text, const QString& message)
    {
        // The hold has to be there before the run starts, or the DELETE could pass before it is
        // set.
        Sandbox.Hold("DELETE");
        Start(text);
        EXPECT_TRUE(WaitFor([&] { return Sandbox.IsHolding(); }));
        auto& cover = *window->findChild<TEditFrame*>("frmEdit")->frmWaiting;
        // The server holding the statement does not mean that the window has painted its progress
        // yet, so the text of the cover is waited for on its own.
        EXPECT_TRUE(WaitFor([&] { return cover.laMessage->text() == message; })) << cover.laMessage->text();
        return cover;
    }

    /// The cover's cancel button, confirmed, ends the run.
    void CancelFromCover(TWaitingFrame& cover)
    {
        // The answer is scripted before the click, because the click opens the question. The
        // script lives on until the run has ended and is then asked whether the question really
        // came.
        TDialogScript dialogs;
        dialogs.ExpectMessage("Cancel execution?", ModalResult::Ok);
        cover.buCancel->click();
        Finish();
        EXPECT_TRUE(dialogs.IsDone());
    }

    // A reference into the global settings: what a test sets here is what the window reads, and
    // what the window changes, such as the tick in the done box, can be read back here.
    TOraSQLScriptOptions& options = Settings.GetToolOptions().SQLScript;
    // Becomes null when the window is destroyed, which is how the tests of closing learn that it
    // is gone.
    QPointer<TfmOraSQLScript> window;
    // The second insert collides with the first, and the outcome tells what the run did. Stopped
    // and rolled back leaves no row, going on after the rollback leaves 3, and skipping the error
    // leaves 1 and 3.
    const QString secondFails =
        "INSERT INTO t (a) VALUES (1);\nINSERT INTO t (a) VALUES (1);\nINSERT INTO t (a) VALUES (3);";
};

using GalleryScript = ScriptWindow;

/// A node of the statement tree as it is drawn, with the count that follows groups and names.
QString Drawn(const TTreeList& tree, const TTreeNode& node)
{
    // The handler starts from the plain text of the cell and may add a suffix to it. A name with
    // three statements is thus "u (3)", while a statement without a suffix comes back as its text
    // alone.
    TCellStyle style{node.Text(0)};
    tree.OnGetCellStyle(node, 0, style);
    return style.Suffix.isEmpty() ? style.Text : style.Text + u' ' + style.Suffix;
}

// Commands count as statements: the prompt is 1, the set is 2, the block with its slash is 3 and
// the inserts are 4 to 6. The duplicate is therefore number 5, and number 6 is the one statement
// left unrun.
TEST_F(GalleryScript, AnErrorEndsTheRunRollsItBackAndIsSelected)
{
    TDialogScript dialogs;
    dialogs.ExpectMessage("Statement 5 failed:\nORA-00001", [](TDriver& message) {
        EXPECT_THAT(dynamic_cast<TMessageForm&>(message.Window()).Request.Text.toStdString(),
                    testing::HasSubstr("What statements 1 to 4 did was rolled back.\n\nGo on with the statements after "
                                       "it?"));
        message.Click("buNo");
    });
    Start("prompt Loading the rows\nset define off\n"
          "BEGIN DBMS_OUTPUT.PUT_LINE('one'); DBMS_OUTPUT.PUT_LINE('two'); END;\n/\n"
          + secondFails);
    // Each line of server output is a message of its own under the number of its block, so 3
    // appears twice. The last entry is about the statements left over and has no number.
    EXPECT_EQ(Finish(),
              (QStringList{"1: Loading t", "2: Not carri", "3: one", "3: two", "5: ORA-00001", "?: 1 stateme"}));
    // The table alone could not tell whether the third insert ran and was rolled back. The count
    // of calls shows that it never reached the server.
    EXPECT_EQ(Sandbox.Count("VALUES (3)"), 0);
    EXPECT_EQ(Rows(), "");
    EXPECT_EQ(Editor().SelText(), "INSERT INTO t (a) VALUES (1);");
    // The first two inserts read the same, so the selected text does not say which of them it is.
    // Lines count from zero: prompt, set, block and slash are 0 to 3, the first insert is 4 and
    // the failed one is 5.
    EXPECT_EQ(Editor().CaretY(), 5);
    // One group each for the table, the anonymous block and the commands. The tree is filled when
    // a parse of the text ends, which need not be before the run does.
    EXPECT_TRUE(WaitFor([&] { return List("tlExplorer").Count() == 3; }));
    window->resize(900, 600); // it opens as large as the screen
    SavePicture(*window, "sqleditor-script-window");
    SavePicture(
        *CreateForm<TfmScriptErrorSQL>(TScriptMessage{2, "ORA-00942", true, false, "DROP TABLE x", 41}, &Database),
        "sqleditor-script-error");
}

TEST_F(ScriptWindow, TheErrorDialogGivesThePositionInDecimalAndHexadecimal)
{
    // The dialog shows the place counted from one, so an offset of 41 becomes 42, which is 2A in
    // hexadecimal. Eight digits are shown as long as they suffice. The last case steps from
    // FFFFFFFF to one more, which needs 33 bits, and the width goes to sixteen digits.
    for (const auto& [start, shown] : {std::pair<qint64, QString>{41, "42 (0x0000002A)"},
                                       {0xFFFF'FFFE, "4294967295 (0xFFFFFFFF)"},
                                       {0xFFFF'FFFF, "4294967296 (0x0000000100000000)"}}) {
        const auto dialog = CreateForm<TfmScriptErrorSQL>(
            TScriptMessage{.Number = 2, .SQL = "DROP TABLE x", .Start = start}, &Database);
        EXPECT_EQ(dialog->findChild<QLineEdit*>("edSQLPos")->text(), shown);
    }
}

TEST_F(ScriptWindow, AMistypedLastStatementIsReportedAndNotPassedOver)
{
    TDialogScript dialogs;
    dialogs.ExpectMessage("Statement 2 failed:", ModalResult::No);
    // The last statement has no terminator and no known first word. It must still go to the
    // server, whose ORA-00900 is the proof that it was sent. As nothing follows it, there is no
    // message about statements left unrun.
    Start("INSERT INTO t (a) VALUES (1);\nselct * from t");
    EXPECT_EQ(Finish(), QStringList{"2: ORA-00900"});
}

TEST_F(ScriptWindow, AfterAFailureTheRunGoesOnWhenAskedAndTheNextRunTakesTheWholeScript)
{
    {
        TDialogScript dialogs;
        dialogs.ExpectMessage("Go on with the statements after it?", ModalResult::Yes);
        Start(secondFails);
        // The run stops to ask before it takes up the rest, so the wait is for both: the question
        // answered and the run over.
        EXPECT_TRUE(WaitFor([&] { return dialogs.IsDone() && !window->IsRunning(); }));
        // The first insert went with the rollback at the failure. Only the insert that ran after
        // the answer is left.
        EXPECT_EQ(Rows(), "3");
    }
    // The failed statement is selected, but the window selected it: the whole script runs again.
    Sandbox.Execute("DELETE FROM t;");
    TDialogScript dialogs;
    dialogs.ExpectMessage("Statement 2 failed:", ModalResult::No);
    Start(secondFails);
    EXPECT_EQ(Finish(), (QStringList{"2: ORA-00001", "?: 1 stateme"}));
    EXPECT_TRUE(dialogs.IsDone());
}

// Selected text means two things here. Made by the user it limits the run to itself, and made by
// the window to point at an error it does not. The steps go through the second case first, without
// touching the text, and then through the first.
TEST_F(ScriptWindow, ExecuteRunsASelectionThatTheUserMadeAndTheWholeScriptWhereTheWindowSelectedAnError)
{
    TDialogScript dialogs;
    dialogs.ExpectMessage("Statement 2 failed:", ModalResult::No);
    Start(secondFails);
    EXPECT_EQ(Finish(), (QStringList{"2: ORA-00001", "?: 1 stateme"}));
    ASSERT_TRUE(Editor().HaveSelection());
    // Without a change of the text, its failed statement is still selected, as the window selected it.
    Sandbox.Execute("DELETE FROM t;");
    dialogs.ExpectMessage("Statement 2 failed:", ModalResult::No);
    // Fired directly, as Start would set the text again and with it lose the selection that the
    // window has made.
    ASSERT_TRUE(window->Actions()->Find("aExecute")->Execute());
    EXPECT_EQ(Finish(), (QStringList{"2: ORA-00001", "?: 1 stateme"}));
    // The third statement, selected by the user, runs alone.
    Sandbox.Execute("DELETE FROM t;");
    // The last INSERT of the script begins the third statement, and the selection runs from there
    // to the end of the text.
    const int third = int(secondFails.lastIndexOf("INSERT"));
    Editor().Select(third, int(secondFails.size()) - third);
    UpdateAllActions();
    ASSERT_TRUE(window->Actions()->Find("aExecute")->Execute());
    Finish();
    EXPECT_EQ(Rows(), "3");
    EXPECT_TRUE(dialogs.IsDone());
}

// Runs a script that stops several times and is told to go on each time. Every question has to
// account for the part since the last stop and for the earlier parts, and the errors of all parts
// have to stay in one list.
TEST_F(ScriptWindow, ARunThatGoesOnAfterItsFailuresKeepsEveryErrorWhatItRolledBackAndHowItEnded)
{
    // The text that the user reads once the first sentences are past.
    const auto asks = [](const QString& beginning, const std::string& rest) {
        // Captures by copy, because the handler is called long after the strings passed to it are
        // gone. It pins the beginning and the end of the question and leaves open what else the
        // server's message holds in between.
        return [=](TDriver& message) {
            const QString text = dynamic_cast<TMessageForm&>(message.Window()).Request.Text;
            EXPECT_TRUE(text.startsWith(beginning)) << text.toStdString();
            EXPECT_THAT(text.toStdString(), testing::EndsWith(rest + "\n\nGo on with the statements after it?"));
            message.Click("buYes");
        };
    };
    options.MsgWhenDone = true;
    TDialogScript dialogs;
    dialogs.ExpectMessage("Statement 3 failed:",
                          asks("Statement 3 failed:\nORA-00942", "What statements 1 to 2 did was rolled back."));
    // Statement 4 fails right after the run goes on behind 3, so this part has nothing of its own
    // to roll back. Statements 1 and 2 are mentioned as taken back by the earlier stop.
    dialogs.ExpectMessage("Statement 4 failed:",
                          asks("Statement 4 failed:\nORA-00942",
                               "Nothing was rolled back: no statement ran since the run stopped "
                               "before. What statements 1 to 2 did had been rolled back when the run "
                               "stopped before."));
    // A run with errors that it did not skip ends without the box that says it is done.
    Start("INSERT INTO t (a) VALUES (1);\nINSERT INTO t (a) VALUES (2);\nINSERT INTO nowhere VALUES (3);\n"
          "INSERT INTO nowhere VALUES (4);\nINSERT INTO t (a) VALUES (5);\nINSERT INTO t (a) VALUES (6);");
    // The rows are waited for too, as 5 and 6 appear only once the last part has committed. No box
    // is scripted for the end, although the option for it is on.
    ASSERT_TRUE(WaitFor([&] { return dialogs.IsDone() && Rows() == "5,6"; })) << Rows().toStdString();
    EXPECT_EQ(Finish(), (QStringList{"3: ORA-00942", "4: ORA-00942"}));
    EXPECT_THAT(window->findChild<TStatusBar*>("stScript")->PanelText(6).toStdString(),
                testing::StartsWith("Done with errors! "));

    // What the part after a stop committed is said as committed, and what it rolled back joins the earlier stops.
    dialogs.ExpectMessage("Statement 2 failed:", asks("Statement 2 failed:", "What statement 1 did was rolled back."));
    // Statement 3 is a definition and commits by itself, so the failure of 5 can take back only 4.
    // The question tells the three fates apart: 4 rolled back now, 3 committed, 1 rolled back at
    // the stop before.
    dialogs.ExpectMessage("Statement 5 failed:",
                          asks("Statement 5 failed:", "What statement 4 did was rolled back. What statement 3 did had "
                                                      "been committed. What statement 1 did had been rolled back "
                                                      "when the run stopped before."));
    // The numbers 1 and 4 do not follow each other and are listed with a comma, where neighbours
    // such as 1 and 2 are told as a range.
    dialogs.ExpectMessage("Statement 6 failed:",
                          asks("Statement 6 failed:", "Nothing was rolled back: no statement ran since the run "
                                                      "stopped before. What statements 1, 4 did had been rolled "
                                                      "back when the run stopped before."));
    Sandbox.Execute("DELETE FROM t;");
    Start("INSERT INTO t (a) VALUES (11);\nINSERT INTO nowhere VALUES (2);\nCREATE TABLE u (a NUMBER);\n"
          "INSERT INTO t (a) VALUES (14);\nINSERT INTO nowhere VALUES (5);\nINSERT INTO nowhere VALUES (6);");
    ASSERT_TRUE(WaitFor([&] { return dialogs.IsDone() && !window->IsRunning(); }));
    EXPECT_EQ(Finish(), (QStringList{"2: ORA-00942", "5: ORA-00942", "6: ORA-00942"}));
    // 11 was taken back at the first stop and 14 at the second. The definition between them
    // committed no row, since the first rollback had come before it.
    EXPECT_EQ(Rows(), "");
}

TEST_F(ScriptWindow, AMessageSelectsItsStatementWithTheBlanksOfLinesThatItHasToItself)
{
    TDialogScript dialogs;
    dialogs.ExpectMessage("Statement 2 failed:", ModalResult::No);
    // The failing statement has its line to itself, with two blanks before and behind it, and
    // these belong to the selection. The two statements on the next line are those reported as not
    // run.
    Start("INSERT INTO t (a) VALUES (1);\n  INSERT INTO t (a) VALUES (1);  \n"
          "INSERT INTO t (a) VALUES (3); INSERT INTO t (a) VALUES (1);");
    EXPECT_EQ(Finish(), (QStringList{"2: ORA-00001", "?: 2 stateme"}));
    EXPECT_EQ(Editor().SelText(), "  INSERT INTO t (a) VALUES (1);  ");

    // Behind another statement on its line, it is selected alone.
    Sandbox.Execute("DELETE FROM t;");
    dialogs.ExpectMessage("Statement 3 failed:", ModalResult::No);
    // The failing statement now shares its line with the one before it. Taking the blank in front
    // of it would reach into the gap between the two, so the selection begins at its first letter.
    Start("INSERT INTO t (a) VALUES (1);\nINSERT INTO t (a) VALUES (3); INSERT INTO t (a) VALUES (1);");
    EXPECT_EQ(Finish(), QStringList{"3: ORA-00001"});
    EXPECT_EQ(Editor().SelText(), "INSERT INTO t (a) VALUES (1);");

    // Tabs count as blanks.
    Sandbox.Execute("DELETE FROM t;");
    dialogs.ExpectMessage("Statement 2 failed:", ModalResult::No);
    Start("INSERT INTO t (a) VALUES (1);\n\tINSERT INTO t (a) VALUES (1);\t\nCOMMIT;");
    EXPECT_EQ(Finish(), (QStringList{"2: ORA-00001", "?: 1 stateme"}));
    EXPECT_EQ(Editor().SelText(), "\tINSERT INTO t (a) VALUES (1);\t");
}

TEST_F(ScriptWindow, UnderTheCaretRunsTheStatementThatItStandsRightBehind)
{
    const QString text = "INSERT INTO t (a) VALUES (1);\nINSERT INTO t (a) VALUES (3);";
    // Behind the last statement, and behind the first one: only that one runs.
    for (const auto& [caret, rows] : {std::pair{text.size(), "3"}, {text.indexOf(u'\n'), "1"}}) {
        Sandbox.Execute("DELETE FROM t");
        Editor().SetText(text);
        // Given a position and no length, this only places the caret, so the run cannot take the
        // text for a selection.
        Editor().Select(static_cast<int>(caret));
        UpdateAllActions();
        ASSERT_TRUE(window->Actions()->Find("aExecuteUnderCursor")->Execute());
        EXPECT_EQ(Finish(), QStringList());
        EXPECT_EQ(Rows(), rows) << caret;
    }
}

TEST_F(ScriptWindow, FromTheCaretRunsTheRestAndARunOfAPartKeepsTheMessagesOnlyWhenTheOptionSaysSo)
{
    const QString text = "INSERT INTO t (a) VALUES (1);\nINSERT INTO t (a) VALUES (2);\nINSERT INTO t (a) VALUES (3);";
    Editor().SetText(text);
    // One past the line break is the start of the second statement. The run includes the statement
    // at the caret and those behind it.
    Editor().Select(static_cast<int>(text.indexOf(u'\n')) + 1);
    UpdateAllActions();
    ASSERT_TRUE(window->Actions()->Find("aExecuteFromCursor")->Execute());
    EXPECT_EQ(Finish(), QStringList());
    EXPECT_EQ(Rows(), "2,3");

    const QString failing = "INSERT INTO nowhere VALUES (1);\nINSERT INTO t (a) VALUES (2);";
    for (const bool keeps : {true, false}) {
        // Decides about runs of a part of the script only. A run of the whole script empties the
        // list in both rounds, as otherwise the second round would begin with the messages that
        // the first one kept.
        options.NotClearErrorsOnExecSelText = keeps;
        Sandbox.Execute("DELETE FROM t");
        TDialogScript dialogs;
        dialogs.ExpectMessage("Statement 1 failed:", ModalResult::No);
        Start(failing);
        EXPECT_EQ(Finish(), (QStringList{"1: ORA-00942", "?: 1 stateme"}));
        const int second = static_cast<int>(failing.indexOf(u'\n')) + 1;
        Editor().Select(second, static_cast<int>(failing.size()) - second);
        UpdateAllActions();
        ASSERT_TRUE(window->Actions()->Find("aExecuteSelected")->Execute());
        const QStringList kept{"1: ORA-00942", "?: 1 stateme"};
        // The selected insert succeeds and gives no message. What the list shows now is thus
        // either all from the run before or nothing.
        EXPECT_EQ(Finish(), keeps ? kept : QStringList()) << keeps;
        EXPECT_EQ(Rows(), "2");
    }
}

TEST_F(ScriptWindow, ASelectionThatStartsAtTheEndOfAStatementLeavesItOut)
{
    // A backslash before the terminator is passed over with it.
    for (const QString& end : {";", "\\;"}) {
        Sandbox.Execute("DELETE FROM t");
        const QString text = "INSERT INTO t (a) VALUES (1)" + end + "\nINSERT INTO t (a) VALUES (2);";
        Editor().SetText(text);
        // The selection begins at the terminator, or at the backslash before it, and so takes in
        // none of the first statement's own text. If that statement counted as touched, row 1
        // would appear beside row 2.
        const int start = static_cast<int>(text.indexOf(end));
        Editor().Select(start, static_cast<int>(text.size()) - start);
        UpdateAllActions();
        ASSERT_TRUE(window->Actions()->Find("aExecuteSelected")->Execute());
        EXPECT_EQ(Finish(), QStringList()) << end;
        EXPECT_EQ(Rows(), "2") << end;
    }
}

TEST_F(ScriptWindow, ASelectionInTheMiddleRunsOnlyTheStatementsThatItCovers)
{
    const QString text = "INSERT INTO t (a) VALUES (1);\nINSERT INTO t (a) VALUES (2);\nINSERT INTO t (a) VALUES (3);";
    // The search starts at 1 to pass over the INSERT at the very beginning, and finds the second
    // one at 30.
    const int second = static_cast<int>(text.indexOf("INSERT", 1));
    Editor().SetText(text);
    // From 30 up to and including the terminator at 58, which makes a length of 29. Neither the
    // line break nor the third statement is selected.
    Editor().Select(second, static_cast<int>(text.indexOf(u';', second)) + 1 - second);
    UpdateAllActions();
    ASSERT_TRUE(window->Actions()->Find("aExecuteSelected")->Execute());
    EXPECT_EQ(Finish(), QStringList());
    EXPECT_EQ(Rows(), "2");
}

TEST_F(ScriptWindow, ExecutingTheSelectionWithNothingSelectedRunsTheWholeScriptOnlyWhenTheUserAgrees)
{
    const QString text = "INSERT INTO t (a) VALUES (1);\nINSERT INTO t (a) VALUES (2);";
    for (const bool agrees : {false, true}) {
        Sandbox.Execute("DELETE FROM t");
        Editor().SetText(text);
        // Only a caret at the end of the text and no selection, which is what makes the action
        // ask. After a Cancel no run starts, and Finish then returns at once.
        Editor().Select(static_cast<int>(text.size()));
        UpdateAllActions();
        TDialogScript dialogs;
        dialogs.ExpectMessage("No text is selected. Execute the entire script?",
                              agrees ? ModalResult::Ok : ModalResult::Cancel);
        ASSERT_TRUE(window->Actions()->Find("aExecuteSelected")->Execute());
        EXPECT_TRUE(dialogs.IsDone());
        EXPECT_EQ(Finish(), QStringList());
        EXPECT_EQ(Rows(), agrees ? "1,2" : "") << agrees;
    }
}

TEST_F(ScriptWindow, TheStatementsThatAStopLeavesAreToldInWordsThatFitTheirNumber)
{
    // The run has to stop at the first error for statements to be left over, so skipping errors is
    // turned off here.
    options.BatchOptions->Exclude(TBaseScriptOption::bsoSkipErroneous);
    const QString failing = "INSERT INTO nowhere VALUES (1);\n";
    const QString next = "INSERT INTO t (a) VALUES (2);\n";
    for (const auto& [script, told] :
         {std::pair{failing + next, "1 statement was not run, as the run stopped on an error."},
          {failing + next + next + next, "3 statements were not run, as the run stopped on an error."}}) {
        TDialogScript dialogs;
        dialogs.ExpectMessage("Statement 1 failed:", ModalResult::No);
        Start(script);
        // Finish cuts the texts to nine characters, which hides the difference in the words. The
        // whole sentence is therefore read from the last node below.
        EXPECT_EQ(Finish(), (QStringList{"1: ORA-00942", "?: " + QString(told).left(9)}));
        EXPECT_EQ(List("tlMessages").Nodes().back()->Text(1), told);
    }
    EXPECT_EQ(Rows(), "");
}

TEST_F(ScriptWindow, TheDoneBoxShowsUntilTheUserTicksNotToShowItAgain)
{
    options.MsgWhenDone = true;
    // Three runs: the box is closed without the tick, then with it, and in the third run no box is
    // scripted at all. The option stays on after the first run and is off from the second run on.
    for (const int row : {1, 2, 3}) {
        const bool never = row == 2;
        TDialogScript dialogs;
        if (row < 3)
            dialogs.ExpectMessage("Done", [never](TDriver& ui) { ui.Set("chBox", never).Press("Return"); });
        Start(QString("INSERT INTO t (a) VALUES (%1);").arg(row));
        Finish();
        // The box opens when the run is over, so Finish can return before it has been answered.
        EXPECT_TRUE(WaitFor([&] { return dialogs.IsDone(); })) << row;
        EXPECT_EQ(*options.MsgWhenDone, row == 1) << row;
    }
    EXPECT_EQ(Rows(), "1,2,3");
}

// A run names what it leaves out in two ways: "Not carried out" for a command that it does not
// support, and "Not run" for a statement that was typed but not started.
TEST_F(ScriptWindow, CommandsThatItDoesNotCarryOutAreNamedAndTheRunGoesOn)
{
    Start(
        "whenever sqlerror exit failure\nprompt Loading the rows\nINSERT INTO t (a) VALUES (1);\nspool off\n"
        "INSERT INTO t (a)\n VALUES (3)\n.\nexec INSERT INTO t (a) -\n VALUES (4)\nINSERT INTO t (a) -\n VALUES (5);\n"
        "rem done\nexit\nINSERT INTO t (a) VALUES (6);");
    // Statement 5 ends at a line with a lone dot, which finishes the text without running it. The
    // exec line is 6, the split insert 7, the remark 8 and the exit 9, so the last insert is 10
    // and comes too late.
    EXPECT_EQ(Finish(), (QStringList{"1: Not carri", "2: Loading t", "4: Not carri", "5: Not run, ", "10: Not run, "}));
    EXPECT_THAT(List("tlMessages").Nodes().back()->Text(1),
                Contains("as EXIT ended the script before it: INSERT INTO t (a) VALUES (6)"));
    // 3 is missing because of the dot and 6 because of the exit. 4 and 5 are there, so the lines
    // that end in a hyphen were joined before they were sent, and the exit did not undo what had
    // run.
    EXPECT_EQ(Rows(), "1,4,5");
}

// Each of these commands turns its state off as well as on again.
TEST_F(ScriptWindow, TheExplorerTheCodeFeaturesAndTheResultLogAreToggledBothWays)
{
    auto* explorer = window->findChild<QWidget*>("ngExplorer");
    auto& frame = *window->findChild<TEditFrame*>("frmEdit");
    // Pairs the caption of each command with the state that it describes, so that a caption that
    // no longer fits its state shows as a difference.
    const auto state = [&] {
        UpdateAllActions();
        return QStringList{window->Actions()->Find("aViewExplorer")->text(),
                           QString::number(explorer->isVisibleTo(window)),
                           window->Actions()->Find("bbDisableAllCodeFeatures")->text(),
                           QString::number(frame.CodeFeaturesDisabled()),
                           window->Actions()->Find("aResults")->text(),
                           QString::number(window->Actions()->Find("aSaveResults")->isVisible())};
    };
    const QStringList before = state();
    EXPECT_EQ(before, QStringList({"Hide Explorer", "1", "Disable all code features", "0", "Enable Result Log", "0"}));
    TDriver ui(*window);
    ui.Click("aViewExplorer").Click("bbDisableAllCodeFeatures").Click("aResults");
    EXPECT_EQ(state(), QStringList({"Show Explorer", "0", "Enable all code features", "1", "Disable Result Log", "1"}));
    // Turning the code features off is kept in two options that point opposite ways: parsing goes
    // off, and the switch that disables the lexer goes on.
    EXPECT_FALSE(*options.ParseSQL);
    EXPECT_TRUE(*options.DisableLexer);
    ui.Click("aViewExplorer").Click("bbDisableAllCodeFeatures").Click("aResults");
    EXPECT_EQ(state(), before);
    EXPECT_TRUE(*options.ParseSQL);
    EXPECT_FALSE(*options.DisableLexer);
}

TEST_F(ScriptWindow, AnUnknownStatementIsPassedOverOnlyWhenTheOptionsSaySo)
{
    // Sent to the server, the unknown statement fails. With errors skipped the run still reaches
    // the insert, so both rounds leave row 1, and only the message tells them apart.
    options.BatchOptions->Include(TBaseScriptOption::bsoSkipErroneous);
    for (const bool skips : {true, false}) {
        options.BatchOptions->Exclude(TBaseScriptOption::bsoSkipUnknown);
        if (skips)
            options.BatchOptions->Include(TBaseScriptOption::bsoSkipUnknown);
        Sandbox.Execute("DELETE FROM t;");
        Start("frobnicate the rows;\nINSERT INTO t (a) VALUES (1);");
        const QStringList messages = Finish();
        ASSERT_EQ(messages.size(), 1) << skips;
        // Run, it fails on the server.
        EXPECT_TRUE(messages.front().startsWith(skips ? "1: Not carri" : "1: ORA-")) << messages.front().toStdString();
        EXPECT_EQ(Rows(), "1");
    }
}

TEST_F(ScriptWindow, AStatementThatIsNotRunIsNamedByItsFirstLineCutAfterEightyCharacters)
{
    // "SELECT " has 7 characters, so 73 more make exactly eighty, which stay whole, and 74 make
    // eighty-one, which are cut to eighty and get an ellipsis.
    const QString eighty = "SELECT " + QString(73, u'x'), longer = "SELECT " + QString(74, u'y');
    // The exit comes first, so that both statements are left unrun and named. The line break after
    // each long name keeps FROM dual out of the message.
    Start("exit\n" + eighty + "\nFROM dual;\n" + longer + "\nFROM dual;\n");
    Finish();
    QStringList named;
    // Drops the reason, which ends at the first colon and blank, and keeps the part of the message
    // that names the statement.
    for (const TTreeNode* node : List("tlMessages").Nodes())
        named += node->Text(1).section(": ", 1);
    EXPECT_EQ(named, (QStringList{eighty, longer.first(80) + u'…'}));
}

TEST_F(ScriptWindow, SkippedErrorsAndOutputLetItGoOn)
{
    // Errors skipped by this option are not asked about, and the box at the end then tells of
    // them. After a stop that the user was asked about, that box does not come.
    options.BatchOptions->Include(TBaseScriptOption::bsoSkipErroneous);
    options.MsgWhenDone = true;
    TDialogScript dialogs;
    dialogs.ExpectMessage("Done with errors");
    Start("BEGIN DBMS_OUTPUT.PUT_LINE('hello'); DBMS_OUTPUT.PUT_LINE('world'); END;\n/\n" + secondFails);
    EXPECT_EQ(Finish(), (QStringList{"1: hello", "1: world", "3: ORA-00001"}));
    // The error costs only its own statement: the insert before it is not rolled back and the one
    // behind it runs.
    EXPECT_EQ(Rows(), "1,3");
    // The lines of output come in blocks through this call. The text is compared as the server
    // received it, line breaks included.
    EXPECT_EQ(Sandbox.Journal("get_lines").value(0),
              "begin\n  sys.dbms_output.get_lines(lines => :lines, numlines => :numlines);\nend;");
}

TEST_F(ScriptWindow, ASchemaScriptRunsAndItsStatementsAreListedByObject)
{
    Start("CREATE TABLE u (a NUMBER CHECK (a > 0));\nINSERT INTO u VALUES (1);\nINSERT INTO u VALUES (2);\n"
          "CREATE PACKAGE p AS\n  PROCEDURE q;\nEND;\n/\n");
    EXPECT_EQ(Finish(), QStringList());
    // Joins the rows of u with the entry of the package, so a single number checks both. Two rows
    // and one package give 2, and without the package it would be 0.
    EXPECT_EQ(Sandbox.Value("SELECT COUNT(*) FROM u, user_objects WHERE object_name = 'P'"), "2");

    TTreeList& tree = List("tlExplorer");
    ASSERT_TRUE(WaitFor([&] { return tree.Count() == 2; }));
    QStringList captions;
    // Goes down along the first child of each level. The children of a node are made when it is
    // expanded, so the handler has to be called before they are read here and before the loop
    // steps to the first of them.
    for (TTreeNode* node = tree.Nodes()[0]; node->HasChildren(); node = node->Children()[0]) {
        tree.OnExpanding(*node);
        for (const TTreeNode* child : node->Children())
            captions += Drawn(tree, *child);
    }
    EXPECT_EQ(captions, (QStringList{"u (3)", "Creating table", "Insert", "Insert"}));
}

TEST_F(ScriptWindow, ARunThatDefinesObjectsRefreshesTheSchemasAndOneOfRowsDoesNot)
{
    // Stands in for the explorer and only writes down which kinds it was asked to refresh.
    struct : IExplorer {
        void RefreshObjectKind(CollectionKind kind, TOraDatabase&) override { Kinds.append(kind); }
        QList<CollectionKind> Kinds;
    } explorer;
    SetExplorer(&explorer);
    // The scripts build on each other: v is created before it is dropped, and t is renamed to u
    // and back, so that the rows can be read from t at the end. The mixed case of Drop and Alter
    // shows that the spelling does not matter.
    for (const auto& [script, refreshes] :
         {std::pair{"INSERT INTO t (a) VALUES (1);\nCOMMIT;", false}, std::pair{"create table v (a NUMBER);", true},
          std::pair{"INSERT INTO t (a) VALUES (2);\nDrop TABLE v;", true}, std::pair{"rename t TO u;", true},
          std::pair{"Alter TABLE u RENAME TO t;", true}}) {
        explorer.Kinds.clear();
        Start(script);
        EXPECT_EQ(Finish(), QStringList()) << script;
        // One entry for a run that defines something, and none for a run that only changes rows,
        // even where it ends in a COMMIT.
        EXPECT_EQ(explorer.Kinds, refreshes ? QList{CollectionKind::Schemas} : QList<CollectionKind>()) << script;
    }
    SetExplorer(nullptr);
    EXPECT_EQ(Rows(), "1,2");
}

TEST_F(ScriptWindow, AStatementFocusedInTheTreeIsSelectedUnlessTheTextIsBeingChanged)
{
    window->ReceiveText("INSERT INTO t (a) VALUES (1);\nINSERT INTO t (a) VALUES (2);");
    TTreeList& tree = List("tlExplorer");
    ASSERT_TRUE(WaitFor([&] { return tree.Count() == 1; }));
    // A group is no statement.
    TTreeNode& group = *tree.Nodes().front();
    tree.SetFocusedNode(&group);
    EXPECT_FALSE(Editor().HaveSelection());
    // Each level is filled only when it is expanded, so the group and then the name are expanded
    // before the statements can be focused.
    tree.OnExpanding(group);
    TTreeNode& name = *group.Children().front();
    tree.OnExpanding(name);
    ASSERT_EQ(name.Count(), 2);
    tree.SetFocusedNode(name.Children().back());
    EXPECT_EQ(Editor().SelText(), "INSERT INTO t (a) VALUES (2);");

    // Until the changed text is parsed again, the tree's places are those of the old text.
    Editor().SetCaretPos(0);
    // The new line is seven characters long and shifts both statements by as much, so the places
    // that the tree knows would select the wrong text. There is no wait before the focus changes,
    // as a finished parse would put the tree right.
    Editor().InsertText("-- new\n");
    tree.SetFocusedNode(name.Children().front());
    EXPECT_FALSE(Editor().HaveSelection());
}

TEST_F(ScriptWindow, TheStatementTreeNamesEveryGroupAndStatement)
{
    TTreeList tree;
    TOraStatementsTree::Show(std::make_shared<const TOraStatementsTree>(SplitOraScript(
                                 "commit;\nbegin null; end;\n/\nxyz;\nalter session set a = 1;\nrename a to b;\n"
                                 "create database link l using 'x';\ntruncate table t;\nspool off")),
                             tree);
    QStringList captions;
    // A std::function and not a plain lambda, since it has to call itself by name. A node is drawn
    // first and expanded next, because only then does it have children to walk.
    const std::function<void(TTreeNode&, int)> walk = [&](TTreeNode& node, int depth) {
        captions += QString(depth * 2, u' ') + Drawn(tree, node);
        tree.OnExpanding(node);
        for (TTreeNode* child : node.Children())
            walk(*child, depth + 1);
    };
    for (TTreeNode* node : tree.Nodes())
        walk(*node, 0);
    // The groups come in an order of their own and not in that of the script, which begins with
    // the commit. The count behind a group is of its names, and the count behind a name is of its
    // statements. Commit and Rename share one name, which makes 1 and 2.
    EXPECT_EQ(captions, (QStringList{"Databases (1)",
                                     "  link (1)",
                                     "    Creating Database",
                                     "Tables (1)",
                                     "  Truncate Table (1)",
                                     "    Truncate Table",
                                     "Anonymous blocks (1)",
                                     "  PLSQL (1)",
                                     "    PLSQL",
                                     "Other statements (1)",
                                     "  Commit, Rename (2)",
                                     "    Commit",
                                     "    Rename",
                                     "Unknown statements (1)",
                                     "  Unknown (2)",
                                     "    xyz",
                                     "    alter session set a = 1",
                                     "Commands (1)",
                                     "  Command (1)",
                                     "    spool off"}));
    // Only groups are bold, while the counts of groups and names are both blue. A statement has no
    // count, and its suffix colour stays the invalid default.
    const auto styleOf = [&](const TTreeNode& node) {
        TCellStyle style;
        tree.OnGetCellStyle(node, 0, style);
        return std::tuple(style.Bold, style.SuffixColor);
    };
    const TTreeNode& group = *tree.Nodes()[0];
    EXPECT_EQ(styleOf(group), std::tuple(true, QColor(Qt::blue)));
    EXPECT_EQ(styleOf(*group.Children()[0]), std::tuple(false, QColor(Qt::blue)));
    EXPECT_EQ(styleOf(*group.Children()[0]->Children()[0]), std::tuple(false, QColor()));
}

TEST_F(ScriptWindow, TheEndsOfTransactionsAreNoTables)
{
    TTreeList tree;
    TOraStatementsTree::Show(
        std::make_shared<const TOraStatementsTree>(
            SplitOraScript("COMMIT WORK;\nsavepoint s;\nROLLBACK WORK TO SAVEPOINT s;\nset transaction read only;\n"
                           "commit;\ninsert into t values (1);")),
        tree);
    QStringList captions;
    for (TTreeNode* group : tree.Nodes()) {
        tree.OnExpanding(*group);
        for (const TTreeNode* name : group->Children())
            captions += Drawn(tree, *group) + " / " + Drawn(tree, *name);
    }
    // Five statements but four kinds, as the two commits are named once. The words behind COMMIT,
    // ROLLBACK and SET must not pass for table names, so the only table is the one of the insert.
    EXPECT_EQ(captions, (QStringList{"Tables (1) / t (1)",
                                     "Other statements (1) / Commit, Rollback, Savepoint, Set Transaction (5)"}));
}

TEST_F(ScriptWindow, TheExplorerFollowsAReplaceAllThatRenamesATable)
{
    Editor().SetText("CREATE TABLE first_name (a NUMBER);\nINSERT INTO first_name VALUES (1);\n");
    // Starts a parse of the text just set, which later fills the tree.
    window->ApplyOptions();
    TTreeList& tree = List("tlExplorer");
    const auto names = [&] {
        QStringList shown;
        for (TTreeNode* group : tree.Nodes()) {
            tree.OnExpanding(*group);
            for (const TTreeNode* name : group->Children())
                shown += name->Text(0);
        }
        return shown;
    };
    ASSERT_TRUE(WaitFor([&] { return names() == QStringList{"first_name"}; })) << names().join(", ").toStdString();
    TDialogScript dialogs;
    dialogs.Expect<TfmReplaceText>([](TDriver& ui) {
        // The prompt is switched on, so the first place that is found raises a question. That
        // question is answered with All, and the second place is then replaced without another
        // one.
        ui.Type("cbFind", "first_name").Type("cbReplace", "second_name").Set("chPrompt", true).Set("rgOrigin", 1);
        ui.Click("buAll");
    });
    dialogs.ExpectMessage("Replace this occurrence of 'first_name'?", ModalResult::All);
    // The keys go through the editor, so it needs the focus before the shortcut is pressed.
    Editor().setFocus();
    PressKeys(Editor(), "Ctrl+R");
    ASSERT_TRUE(Editor().Text().contains("INSERT INTO second_name"));
    // Nothing here asks for a new parse. The change of the text has to bring it about, and the
    // tree follows once the parse is done.
    EXPECT_TRUE(WaitFor([&] { return names() == QStringList{"second_name"}; })) << names().join(", ").toStdString();
}

TEST_F(ScriptWindow, TheStatementsOfANameAreInTheOrderOfTheirKinds)
{
    TTreeList tree;
    TOraStatementsTree::Show(std::make_shared<const TOraStatementsTree>(SplitOraScript(
                                 "insert into u values (1);\ncreate table u (a number);\ninsert into u values (2);\n"
                                 "comment on table u is 'x';\ndrop table u;")),
                             tree);
    TTreeNode& group = *tree.Nodes()[0];
    tree.OnExpanding(group);
    TTreeNode& name = *group.Children()[0];
    tree.OnExpanding(name);
    QStringList statements;
    for (const TTreeNode* node : name.Children())
        statements += node->Text(0) + u' ' + QString::number(node->DataAs<TStatementPtr>()->get()->Index);
    EXPECT_EQ(Drawn(tree, name), "u (5)");
    // Kinds come first and the places in the script second. The numbers count from zero: the
    // create stands at 1 but leads the list, and the inserts at 0 and 2 are last, in the order in
    // which they were written.
    EXPECT_EQ(statements,
              (QStringList{"Creating table 1", "Drop Table u 4", "Comment On Table 3", "Insert 0", "Insert 2"}));
}

// An unknown statement or a command is shown by its text, cut after forty characters.
TEST(StatementTree, AnUnknownStatementOrCommandShowsUpToFortyCharacters)
{
    const QString forty(40, u'x');
    // Several blanks in a row become one. Forty characters stay whole and forty-one are cut. The
    // word prompt with its blank takes 7 of the forty, so 33 of the text remain before the
    // ellipsis.
    for (const auto& [script, caption] : {std::pair{QString("xyz  abc;"), QString("xyz abc")},
                                          {forty + ';', forty},
                                          {forty + "y;", forty + u'…'},
                                          {"prompt " + forty, "prompt " + forty.first(33) + u'…'}}) {
        const TStatementList statements = SplitOraScript(script);
        ASSERT_EQ(statements.size(), 1) << script.toStdString();
        EXPECT_EQ(StatementCaption(*statements.front()), caption) << script.toStdString();
    }
}

TEST(ScriptParser, ReportsItsPositionAboutOncePerDigitOfTheSize)
{
    // Twenty characters, repeated fifty thousand times, make exactly a million.
    const QString text = QString("select 1 from dual;\n").repeated(50'000);
    TThreadPtr<TOraParserThread> thread = std::make_unique<TOraParserThread>(text);
    QList<int> percents;
    qsizetype statements = 0;
    // The handlers are set before Resume, as a thread that is already at work could report before
    // they are there.
    thread->OnProgress = [&](int percent) { percents += percent; };
    thread->OnParsed = [&](std::shared_ptr<const TOraStatementsTree> tree) {
        // The tree holds groups, these hold names, and each name holds its list of statements. The
        // sum over all lists must give back every statement of the text.
        for (const auto& [group, names] : tree->Groups)
            for (const auto& [name, list] : names)
                statements += std::ssize(list);
    };
    thread->Resume();
    ASSERT_TRUE(thread->WaitFor());
    EXPECT_EQ(statements, 50'000);
    // One report at the start, and one after each sixth of the million characters that is not the last.
    ASSERT_EQ(percents.size(), 6);
    EXPECT_EQ(percents.front(), 0);
    EXPECT_TRUE(std::ranges::is_sorted(percents));
    EXPECT_LT(percents.back(), 100);
}

TEST_F(GalleryScript, AParseCoversTheStatementTree)
{
    // Long enough for the parse to be still at work when the picture is taken.
    Editor().SetText(QString("commit;\n").repeated(50'000));
    window->resize(900, 600);
    window->ApplyOptions();
    SavePicture(*window, "sqleditor-script-parsing", Shown::Passing);
}

TEST_F(ScriptWindow, AParseCoversTheTreeAndShowsItsProgressUntilTheTreeIsThere)
{
    auto& wait = *window->findChild<TWaitingFrame*>("frmParseWait");
    auto& bar = *window->findChild<QProgressBar*>("pbProgress");
    auto& status = *window->findChild<TStatusBar*>("stScript");
    Editor().SetText(QString("commit;\n").repeated(20'000));
    window->ApplyOptions();
    // Checked right after the call, with no wait in between: the cover, the bar and the status
    // have to appear in the call itself and not with the first report of the parser.
    EXPECT_TRUE(wait.Shown());
    EXPECT_TRUE(bar.isVisibleTo(window));
    EXPECT_EQ(bar.toolTip(), "Parsing Progress");
    EXPECT_EQ(status.PanelText(6), "Parsing script...");

    ASSERT_TRUE(WaitFor([&] { return !wait.Shown(); }));
    EXPECT_EQ(List("tlExplorer").Count(), 1);
    // The label keeps its last text when the cover is hidden, so the form of the progress message
    // can be checked at leisure after the parse.
    EXPECT_THAT(wait.laMessage->text().toStdString(), testing::MatchesRegex("Parsing script \\([0-9]+%\\)\\.\\.\\."));
    EXPECT_FALSE(bar.isVisibleTo(window));
    EXPECT_THAT(status.PanelText(6).toStdString(), testing::StartsWith("Parsed! "));
}

TEST_F(ScriptWindow, TheResultLogIsSavedAsTextInTheFileThatTheUserNames)
{
    TDriver(*window).Click("aResults");
    // The output holds a letter outside ASCII, so that comparing the saved bytes with the UTF-8 of
    // the log would show another encoding.
    Start("BEGIN DBMS_OUTPUT.PUT_LINE('Ж'); END;\n/\nCOMMIT;");
    Finish();
    const QString log = window->findChild<TEditFrame*>("frmRes")->GetEditorText();
    ASSERT_THAT(log, Contains("COMMIT"));

    TPickerScript picker;
    // The file has to be named before the click, as the click opens the dialog at once.
    picker.AnswerFile(TempPath("results.txt"));
    TDriver(*window).Click("aSaveResults");
    EXPECT_EQ(picker.LastKind, FileDialogKind::Save);
    EXPECT_EQ(picker.LastOptions.Filter, "Text files (*.txt)|*.txt|SQL scripts (*.sql)|*.sql|All files (*.*)|*.*");
    EXPECT_EQ(picker.LastOptions.DefaultExtension, "txt");
    EXPECT_EQ(ReadBytes(TempPath("results.txt")), log.toUtf8());
    EXPECT_FALSE(window->Actions()->Find("aSaveSharedScriptAs")->isVisible());
}

TEST_F(ScriptWindow, TheTimeoutBreaksAStatement)
{
    Database.QueryExecutionTimeout = 500;
    // The hold is never released, so only the timeout can end the run. Its message carries "?", as
    // it is not booked on a statement.
    Sandbox.Hold("DELETE");
    Start("DELETE FROM t;");
    EXPECT_EQ(Finish(), QStringList{"?: Query exe"});
    // It is a failure of the run, not a stop that the user asked for.
    EXPECT_THAT(window->findChild<TStatusBar*>("stScript")->PanelText(6).toStdString(),
                testing::StartsWith("Done with errors! "));
}

TEST_F(ScriptWindow, ATimeoutOfZeroSetsNoLimit)
{
    Database.QueryExecutionTimeout = 0;
    Sandbox.Hold("DELETE");
    Start("DELETE FROM t;");
    ASSERT_TRUE(Sandbox.WaitUntilHeld());
    // The progress of the run is shown, and the time looked at, while the statement is held.
    auto& status = *window->findChild<TStatusBar*>("stScript");
    ASSERT_TRUE(WaitFor([&] { return status.PanelText(6).startsWith("Executing..."); })) << status.PanelText(6);
    // The held statement goes on only from here. The progress seen before shows that the run kept
    // checking the time during the hold and did not take a limit of 0 as one that has already
    // passed.
    Sandbox.Release();
    EXPECT_EQ(Finish(), QStringList());
}

TEST_F(ScriptWindow, ARunCoversTheEditorWithItsProgressAndACancelButton)
{
    // While the second statement is held, the cover still names the last one that finished: the
    // insert, 1 of 2. The counter in the status bar stands at 1 for the same reason.
    auto& cover = CoverWhileHeld("INSERT INTO t (a) VALUES (1);\nDELETE FROM t WHERE a = 2;", "Insert (1/2)");
    EXPECT_TRUE(cover.Shown());
    // The text stays as the messages point into it until the run ends.
    EXPECT_TRUE(Editor().ReadOnly());
    auto& status = *window->findChild<TStatusBar*>("stScript");
    EXPECT_TRUE(WaitFor([&] { return status.PanelText(6) == "Executing... (1)"; })) << status.PanelText(6);

    CancelFromCover(cover);
    EXPECT_FALSE(cover.Shown());
    EXPECT_FALSE(Editor().ReadOnly());
    // Cancelling takes back the insert that had already succeeded, although the database commits
    // by itself.
    EXPECT_EQ(Rows(), "");
}

TEST_F(ScriptWindow, TheCoverNamesACommandByItsFirstLineUpToTheFirstBlankAfterFourteenCharacters)
{
    // The cover names the statement that ran last: a command that goes on over two lines, by its first.
    for (const auto& [script, shown] : {std::pair{"PROMPT a -\nbc\nDELETE FROM t;", "PROMPT a - (1/2)"},
                                        {"PROMPT abcdefg hij klm\nDELETE FROM t;", "PROMPT abcdefg (1/2)"}}) {
        CancelFromCover(CoverWhileHeld(script, shown));
        // The helper sets a hold on DELETE in each round, so the old one is cleared before the
        // next round sets its own.
        Sandbox.ClearRules();
    }
}

TEST(StoppedRun, TellsWhatWasRolledBackAndWhatHadBeenCommitted)
{
    using Range = std::pair<qsizetype, qsizetype>;
    struct Case {
        qsizetype Failed;
        TRunStop Stop;
        QString Told;
    };
    // The range is what was rolled back, and it is empty where its end lies before its start, as
    // in 3 to 2. The number behind it is the first statement of this part: with 1 and the range 2
    // to 2, statement 1 had been committed. It is 0 where no statement ran in this part. The flag
    // and the list tell of earlier stops, and no range at all means that nothing is rolled back on
    // an error.
    const Case cases[] = {
        {3, {std::nullopt, 1}, "What the statements before it did stays as it is."},
        {3, {Range{1, 2}, 1}, "What statements 1 to 2 did was rolled back."},
        {3, {Range{2, 2}, 1}, "What statement 2 did was rolled back. What statement 1 did had been committed."},
        {3, {Range{3, 2}, 2}, "Nothing was rolled back: what statement 2 did had been committed."},
        {3, {Range{3, 2}, 1}, "Nothing was rolled back: what statements 1 to 2 did had been committed."},
        {1, {Range{1, 0}, 1}, "Nothing was rolled back: no statement ran before it."},
        {3, {Range{3, 2}, 0, true}, "Nothing was rolled back: no statement ran since the run stopped before."},
        {5,
         {Range{5, 4}, 0, true, {Range{1, 2}, Range{4, 4}}},
         "Nothing was rolled back: no statement ran since the run stopped before. What statements 1 to 2, 4 did had "
         "been rolled back when the run stopped before."},
    };
    for (const Case& c : cases) {
        const QString text = StoppedRunText({.Number = c.Failed, .Text = "ORA-00001"}, c.Stop);
        EXPECT_EQ(text, QString("Statement %1 failed:\nORA-00001\n\n%2\n\nGo on with the statements after it?")
                            .arg(c.Failed)
                            .arg(c.Told));
    }
}

TEST_F(ScriptWindow, ACancelledRunSelectsTheStatementWhereItEnded)
{
    Sandbox.Hold("DELETE");
    Start("INSERT INTO t (a) VALUES (1);\nDELETE FROM t WHERE a = 2;\nINSERT INTO t (a) VALUES (3);");
    // Waits for the tree as well as for the hold, so that the parse of the script is over before
    // the run is cancelled.
    ASSERT_TRUE(WaitFor([&] { return Sandbox.IsHolding() && List("tlExplorer").Count() > 0; }));
    TDialogScript dialogs;
    dialogs.ExpectMessage("Cancel execution?", ModalResult::Ok);
    TDriver(*window).Click("aCancelExecution");
    Finish();
    // The held statement did not finish, and a third one waits behind it, so the selection shows
    // the user where to take up the script again.
    EXPECT_EQ(Editor().SelText(), "DELETE FROM t WHERE a = 2;");
    EXPECT_EQ(Rows(), "");

    // Where the last statement was cut short, nothing is left to point at.
    Sandbox.Hold("DELETE");
    Start("INSERT INTO t (a) VALUES (1);\nDELETE FROM t WHERE a = 2;");
    ASSERT_TRUE(WaitFor([&] { return Sandbox.IsHolding(); }));
    dialogs.ExpectMessage("Cancel execution?", ModalResult::Ok);
    TDriver(*window).Click("aCancelExecution");
    Finish();
    EXPECT_FALSE(Editor().HaveSelection());
    EXPECT_TRUE(dialogs.IsDone());
}

// Also when the server's errors are skipped: the run could not start.
TEST_F(ScriptWindow, ARunWhoseLoginFailsSaysSoInAnErrorBox)
{
    Database.Password = "wrong";
    for (const bool skips : {false, true}) {
        // Both rounds expect the same box. A login that fails leaves nothing to run, so the option
        // to skip errors must not silence it.
        options.BatchOptions->Set(TBaseScriptOption::bsoSkipErroneous, skips);
        TDialogScript dialogs;
        dialogs.ExpectMessage("ORA-01017");
        Editor().SetText("INSERT INTO t (a) VALUES (1);");
        // Puts the caret where a jump to the statement would be noticed. Start is not used,
        // because the caret has to be set between the text and the run.
        Editor().SetCaretPos(Editor().EndPos());
        UpdateAllActions();
        ASSERT_TRUE(window->Actions()->Find("aExecute")->Execute());
        EXPECT_EQ(Finish(), QStringList{"?: ORA-01017"});
        // No statement is to blame: the caret stays.
        EXPECT_EQ(Editor().CaretPos(), Editor().EndPos());
        EXPECT_TRUE(dialogs.IsDone()) << skips;
        EXPECT_EQ(Rows(), "");
    }
}

TEST_F(ScriptWindow, TheStatusSaysThatTheRunEndsWhileItsTransactionEnds)
{
    // The script has no COMMIT of its own. What is held is the one that the run sends at its end
    // for a database that commits automatically.
    Sandbox.Hold("COMMIT");
    Start("INSERT INTO t (a) VALUES (1);");
    ASSERT_TRUE(WaitFor([&] { return Sandbox.IsHolding(); }));
    auto& status = *window->findChild<TStatusBar*>("stScript");
    EXPECT_TRUE(WaitFor([&] { return status.PanelText(6) == "Please wait..."; })) << status.PanelText(6);
    Sandbox.Release();
    Finish();
    EXPECT_EQ(Rows(), "1");
}

TEST_F(ScriptWindow, ClosingDuringARunCancelsIt)
{
    Sandbox.Hold("DELETE");
    Start("INSERT INTO t (a) VALUES (1);\nDELETE FROM t WHERE a = 2;");
    ASSERT_TRUE(WaitFor([&] { return Sandbox.IsHolding(); }));
    TDialogScript dialogs;
    dialogs.ExpectMessage("Cancel execution?");
    // Closing goes through the same question as the cancel button. Once it is confirmed the window
    // closes, though the server still holds the statement, and the pointer turns null when the
    // window is destroyed.
    EXPECT_TRUE(window->Close());
    EXPECT_TRUE(WaitFor([&] { return !window; }));
    EXPECT_EQ(Rows(), "");
}

TEST_F(ScriptWindow, AFileRunTakesItsBlobsFromTheSideFile)
{
    WriteBytes(TempPath("side.blo"), "0123456789");
    // A reference gives the offset and the length in hexadecimal and then a type. The first takes
    // 4 bytes from 2, which is "2345". The second would take 4 from 8 and so reach 12, while the
    // side file has only 10 bytes, and is refused.
    const QString script = WriteBytes(TempPath("load.sql"), "SET BLOBFILE 'side.blo';\n"
                                                            "INSERT INTO t VALUES (1, :h00000002_00000004_15);\n"
                                                            "INSERT INTO t VALUES (2, :h00000008_00000004_15);\n"
                                                            "CONNECT hr/secret7\n;");
    TBatchThread batch(Database.CreateWorkerCopy(), {.FileName = script,
                                                     .Charset = ctUtf8,
                                                     .Folder = TempPath(""),
                                                     .Options = {TBaseScriptOption::bsoSkipErroneous},
                                                     .LogsResults = true});
    QList<TScriptMessage> messages;
    batch.OnMessage = [&](const TScriptMessage& message) { messages += message; };
    batch.Resume();
    batch.WaitFor();

    // "2345" in hexadecimal. There is just this one row, as the insert with the reference past the
    // end must not store a shortened value.
    EXPECT_EQ(Sandbox.Value("SELECT b FROM t"), "32333435");
    ASSERT_EQ(messages.size(), 2);
    EXPECT_TRUE(messages[0].Text.startsWith("BLOB file error.")) << messages[0].Text;
    // The password of a CONNECT command may show up neither in the message about the command nor
    // in the log of the results.
    EXPECT_THAT(messages[1].SQL + batch.TakeProgress().Results, testing::Not(Contains("secret7")));
}

TEST_F(ScriptWindow, AnInstallerRunsAndNamesEveryStatementThatItPassesOver)
{
    QString script = test::InstallerScripts[1] + u'\n' + test::InstallerScripts[2];
    script.remove(u'«').remove(u'»');
    QList<qsizetype> passedOver;
    // Works out from the split script alone which statements a run has to name, as a measure for
    // the messages below. Index counts from zero and the messages count from one, hence the added
    // 1.
    for (const TStatementPtr& statement : SplitOraScript(script)) {
        if (statement->EndedUnrun || statement->Command == ScriptCommand::Other)
            passedOver += statement->Index + 1;
    }
    // Guards the comparison at the end, which two empty lists would pass as well.
    ASSERT_EQ(passedOver.size(), 6);

    TBatchThread batch(Database.CreateWorkerCopy(),
                       {.Text = script, .Options = {TBaseScriptOption::bsoSkipErroneous}, .ServerOutput = true});
    QList<TScriptMessage> messages;
    batch.OnMessage = [&](const TScriptMessage& message) { messages += message; };
    batch.Resume();
    batch.WaitFor();
    QList<qsizetype> named;
    for (const TScriptMessage& message : messages) {
        EXPECT_THAT(message.Text.toStdString(), testing::Not(testing::HasSubstr("Unknown")));
        if (message.NotCarriedOut)
            named += message.Number;
    }
    // Compares the order too, so a statement named twice, out of turn or not at all is noticed.
    EXPECT_EQ(named, passedOver);
    EXPECT_EQ(messages.back().Text, "loaded");
}

/// The messages of a run of the text by the batch thread, each as "number: text".
QStringList BatchMessages(TOraDatabase& database, const QString& script, TBaseScriptOptions options)
{
    TBatchThread batch(database.CreateWorkerCopy(), {.Text = script, .Options = options});
    QStringList texts;
    batch.OnMessage = [&](const TScriptMessage& message) {
        texts += QString::number(message.Number) + ": " + message.Text.left(9);
    };
    // The handler writes into a local list, so the thread has to be waited for before the function
    // returns, and before the count of statements not run is read.
    batch.Resume();
    batch.WaitFor();
    // The window tells what a stop left unrun once the user does not go on.
    if (batch.NotRun != 0)
        texts += Format("not run: %d", batch.NotRun);
    return texts;
}

// Only a commit, a rollback or a definition ends the transaction: what ran since then is what a failure takes back.
TEST_F(ScriptWindow, AFailureRollsBackWhatRanSinceTheTransactionBegan)
{
    using Range = std::pair<qsizetype, qsizetype>;
    // The first four statements leave the transaction open, also the DELETE that finds no row and
    // the SELECT, so the failure at 3 takes back 1 to 2. The COMMIT and the CREATE TABLE end it,
    // so the range is the empty 3 to 2 and row 1 stays.
    for (const auto& [middle, rolledBack, rows] : {std::tuple{"UPDATE t SET a = 2", Range{1, 2}, ""},
                                                   {"DELETE FROM t WHERE a = 5", Range{1, 2}, ""},
                                                   {"SELECT a FROM t", Range{1, 2}, ""},
                                                   {"SAVEPOINT s", Range{1, 2}, ""},
                                                   {"COMMIT", Range{3, 2}, "1"},
                                                   {"CREATE TABLE u (a NUMBER)", Range{3, 2}, "1"}}) {
        Sandbox.Execute("DELETE FROM t;");
        TBatchThread batch(
            Database.CreateWorkerCopy(),
            {.Text = QString("INSERT INTO t (a) VALUES (1);\n%1;\nINSERT INTO nowhere VALUES (3);").arg(middle),
             .Options = {TBaseScriptOption::bsoRollbackOnError}});
        batch.OnMessage = [](const TScriptMessage&) {};
        batch.Resume();
        batch.WaitFor();
        EXPECT_EQ(batch.RolledBack, rolledBack) << middle;
        EXPECT_EQ(Rows(), rows) << middle;
    }
}

TEST_F(ScriptWindow, AFailedConnectIsReportedAndTheRunGoesOnWithErrorsSkippedOrSaysWhatItDidNotRun)
{
    // Statement 2 is the login that fails and 5 the one that succeeds. The DELETE at 4 stands
    // between them, so that a run that wrongly kept the old connection would lose row 1.
    const QString script = "INSERT INTO t (a) VALUES (1);\nCONNECT nobody/wrong\nINSERT INTO t (a) VALUES (2);\n"
                           "DELETE FROM t;\nCONNECT "
                           + Sandbox.ConnectString() + "\nINSERT INTO t (a) VALUES (6);";
    // As SQL*Plus does: each statement fails on its own until a CONNECT succeeds.
    EXPECT_EQ(BatchMessages(Database, script, {TBaseScriptOption::bsoSkipErroneous}),
              (QStringList{"2: ORA-01017", "3: ORA-03114", "4: ORA-03114"}));
    // Row 1 was committed before the connection was given up. 3 and 4 had no connection to run on,
    // and 6 ran on the new one.
    EXPECT_EQ(Rows(), "1,6");
    Sandbox.Execute("DELETE FROM t;");
    // With errors not skipped the run ends at 2, which leaves 3 to 6, four statements, unrun.
    EXPECT_EQ(BatchMessages(Database, script, {}), (QStringList{"2: ORA-01017", "not run: 4"}));
    EXPECT_EQ(Rows(), "1");
}

/// A catalogue in the form of a sample schema's installer, whose lines a hyphen splits, also within its literals.
TEST_F(ScriptWindow, LinesThatAHyphenContinuesReachTheServerJoinedAsTheyStand)
{
    Sandbox.Execute("CREATE TABLE d (id NUMBER, lang VARCHAR2(3), name NVARCHAR2(100));");
    // A hyphen at the end of a line goes away together with the line break, and nothing is put in
    // their place. "1726-" and the comma below it become "1726,", while the blank before the
    // hyphen in the second insert stays. The same holds in the middle of a literal.
    const QString script = "REM the lines are split with a hyphen, even inside a literal\n"
                           "INSERT INTO d VALUES(1726-\n"
                           ",'F'-\n"
                           ",UNISTR(-\n"
                           "'\\00c9cran \\00e0 cristaux liquides, \\00e9-\n"
                           "\\00e8 11 pouces'-\n"
                           "));\n"
                           "INSERT INTO d VALUES(1727 -\n"
                           ", 'E' -\n"
                           ", 'LCD -\n"
                           "monitor');\n";
    EXPECT_EQ(BatchMessages(Database, script, {}), QStringList());
    // Looks at the text that the server was sent, as the rows alone would not show whether blanks
    // outside the literals were kept.
    EXPECT_EQ(Sandbox.Journal("INSERT INTO d"),
              (QStringList{"INSERT INTO d VALUES(1726,'F',UNISTR('\\00c9cran \\00e0 cristaux liquides, \\00e9\\00e8 11 "
                           "pouces'))",
                           "INSERT INTO d VALUES(1727 , 'E' , 'LCD monitor')"}));
    EXPECT_EQ(
        Sandbox.Rows("SELECT id, lang, name FROM d ORDER BY id"),
        (QList<QStringList>{{"1726", "F", "Écran à cristaux liquides, éè 11 pouces"}, {"1727", "E", "LCD monitor"}}));
}

TEST_F(ScriptWindow, AFileRunGoesOnAfterAFailureWhenAsked)
{
    // The three inserts are followed by a COMMIT as statement 4 and by a second insert of 3 as
    // statement 5. The first failure takes back row 1. The second comes right after the COMMIT and
    // so finds nothing to roll back.
    const QString script =
        WriteBytes(TempPath("rows.sql"), secondFails.toUtf8() + "\nCOMMIT;\nINSERT INTO t (a) VALUES (3);");
    TDialogScript dialogs;
    dialogs.ExpectMessage("Statement 2 failed:", ModalResult::Yes);
    dialogs.ExpectMessage("Statement 5 failed:", [](TDriver& message) {
        EXPECT_THAT(dynamic_cast<TMessageForm&>(message.Window()).Request.Text.toStdString(),
                    testing::HasSubstr("Nothing was rolled back"));
        message.Click("buNo");
    });
    window->RunFile(script, ctUtf8);
    EXPECT_TRUE(WaitFor([&] { return dialogs.IsDone() && !window->IsRunning(); }));
    EXPECT_EQ(Rows(), "3");
}

TEST_F(ScriptWindow, AFileOpensInTheCharacterSetItWasWrittenInAndATemporaryOneAsNotSaved)
{
    const QString text = "SELECT 'Привет' FROM dual;\n";
    for (const bool temporary : {false, true}) {
        const QString script =
            WriteBytes(TempPath(Format("cyrillic%d.sql", int(temporary))), WideToCharsetText(text, ctCp1251));
        // With true the script gets a window of its own, where false in other tests loads it into
        // the window that is already open.
        TfmOraSQLScript* opened = OpenSQLScriptWindow(script, true, &Database, {ctCp1251, temporary});
        TEditFrame& frame = *opened->findChild<TEditFrame*>("frmEdit");
        ASSERT_TRUE(WaitFor([&] { return !frame.IsLoading() && opened->FileName() == script; }));
        EXPECT_EQ(frame.smmEdit->Text(), text);
        // A temporary file counts as modified from the start, so closing the window asks about
        // saving, although nobody has typed anything.
        EXPECT_EQ(opened->GetModifiedState(), temporary);
        // A file that a window holds is not opened in another.
        EXPECT_EQ(OpenSQLScriptWindow(script, true, &Database, {ctCp1251, temporary}), opened);
    }
}

TEST_F(ScriptWindow, ARunOnADatabaseWithoutAutoCommitLeavesItsChangesToTheUser)
{
    Database.AutoCommit = false;
    Start("INSERT INTO t (a) VALUES (7);");
    EXPECT_EQ(Finish(), QStringList());
    // The insert has run, but it is still open in the session and so cannot be seen from outside.
    // The rollback that follows ends the transaction, so that it does not outlive the test.
    EXPECT_EQ(Rows(), "") << "not committed";
    Database.GetSession().Rollback();
}

TEST_F(ScriptWindow, AFileRunDetectsTheCharacterSetUnlessTheUserChoosesIt)
{
    // The accented letter makes the bytes differ between character sets, so the detection has
    // something to decide. The insert runs in either case.
    const QString script = WriteBytes(TempPath("plain.sql"), "INSERT INTO t (a) VALUES (1);\n-- é\n");
    {
        TPickerScript picker;
        picker.AnswerFile(script);
        // A script without expectations: neither the detection nor the run may open a dialog.
        TDialogScript dialogs;
        TDriver(*window).Click("aExecuteFromFile");
        EXPECT_TRUE(WaitFor([&] { return !window->IsRunning(); }));
    }
    EXPECT_EQ(Rows(), "1");

    // A character set chosen in the dialog is the one the file is read in.
    Sandbox.Execute("CREATE TABLE w (s VARCHAR2(20))");
    const QString cyrillic = WriteBytes(TempPath("cyrillic.sql"),
                                        WideToCharsetText(QString("INSERT INTO w VALUES ('Привет');\n"), ctCp1251));
    // Takes the place of the user's choice in the file dialog. The file is in CP1251, and the
    // stored value shows that it was read as such and not as UTF-8.
    window->findChild<TEditFrame*>("frmEdit")->dlgOpen.CharsetName = GetCharsetDisplayName(ctCp1251);
    {
        TPickerScript picker;
        picker.AnswerFile(cyrillic);
        TDialogScript dialogs;
        TDriver(*window).Click("aExecuteFromFile");
        EXPECT_TRUE(WaitFor([&] { return !window->IsRunning(); }));
    }
    EXPECT_EQ(Sandbox.Value("SELECT s FROM w"), "Привет");

    window->findChild<TEditFrame*>("frmEdit")->dlgOpen.CharsetName = "- Select character set manually -";
    TPickerScript picker;
    picker.AnswerFile(script);
    TDialogScript dialogs;
    // This entry asks for the character set in a dialog of its own, and cancelling that dialog
    // gives up the run.
    dialogs.Expect<TfmSelectCodePage>([](TDriver& ui) { ui.Click("buCancel"); });
    TDriver(*window).Click("aExecuteFromFile");
    EXPECT_TRUE(dialogs.IsDone());

    // The folder of the file stays for the next window.
    EXPECT_TRUE(window->Close());
    // The folder is that of the file run last and is stored when the window closes.
    EXPECT_EQ(TRegistryKey(Server().GetToolsRegistryKey() + "\\SQLScript").ReadString("LastDir"),
              QFileInfo(script).path());
}

TEST_F(ScriptWindow, AWindowThatOpensNoFileKeepsTheFolderThatAnEarlierOneLeft)
{
    const TRegistryKey stored(Server().GetToolsRegistryKey() + "\\SQLScript");
    stored.WriteString("LastDir", TempPath("earlier"));
    // This window never gets a file and so has no folder to store. Writing an empty one when it
    // closes would wipe out what an earlier window left.
    TfmOraSQLScript* next = OpenSQLScriptWindow({}, true, &Database);
    ASSERT_NE(next, window);
    EXPECT_TRUE(next->Close());
    EXPECT_EQ(stored.ReadString("LastDir"), TempPath("earlier"));
}

TEST_F(ScriptWindow, AResultsFileThatCannotBeWrittenWholeIsAFailureAndTheOldOneStays)
{
    const QString script = WriteBytes(TempPath("results.sql"), "SELECT 'first' AS a FROM dual;\n"
                                                               "SELECT 'second' AS a FROM dual;\n");
    const QString results = TempPath("results.txt");
    TDriver(*window).Click("aResults");
    // One round of a file run. The picker answers two dialogs in turn, first the script to run and
    // then the file for the results, and the question about saving comes only because the result
    // log is switched on.
    const auto run = [&](TDialogScript& dialogs) {
        TPickerScript picker;
        picker.AnswerFile(script).AnswerFile(results);
        TDriver(*window).Click("aExecuteFromFile");
        EXPECT_TRUE(WaitFor([&] { return !window->IsRunning() && dialogs.IsDone(); }));
    };
    {
        TDialogScript dialogs;
        dialogs.ExpectMessage("Save results to text file?", ModalResult::Yes);
        run(dialogs);
    }
    const QByteArray written = ReadBytes(results);
    // The results of a file run are in UTF-16, two bytes a unit, while the log saved from the
    // window is in UTF-8. Finding the second result shows that the whole run was written.
    ASSERT_TRUE(QString::fromUtf16(reinterpret_cast<const char16_t*>(written.constData()), written.size() / 2)
                    .contains("second"));
    WriteBytes(results, "old results");
    // The disk is full before the first byte in one round, and with all but the last byte written
    // in the other. The size comes from the good file of the round before.
    for (const qint64 offset : {qint64{0}, written.size() - 1}) {
        const TWriteFault fullDisk(offset, ENOSPC, results);
        TDialogScript dialogs;
        dialogs.ExpectMessage("Save results to text file?", ModalResult::Yes);
        dialogs.ExpectMessage("No space left on device");
        run(dialogs);
        // The old file must survive both faults byte for byte, so a new one may not replace it
        // until it has been written in full.
        EXPECT_EQ(ReadBytes(results), "old results") << offset;
        EXPECT_THAT(List("tlMessages").Nodes().back()->Text(1).toStdString(),
                    testing::HasSubstr("No space left on device"))
            << offset;
    }
}

TEST_F(ScriptWindow, OpeningAFileAsksAboutUnsavedText)
{
    // The text begins with a byte order mark. The literal is split because a hexadecimal escape
    // takes in all hexadecimal digits that follow, and the C of COMMIT is one.
    const QString script = WriteBytes(TempPath("a.sql"), "\xEF\xBB\xBF"
                                                         "COMMIT;");
    Editor().InsertText("typed");
    TDialogScript dialogs;
    // One answer for each of the two attempts below. The first keeps the typed text and the second
    // gives it up for the file.
    dialogs.ExpectMessage("Save changes?", ModalResult::Cancel);
    dialogs.ExpectMessage("Save changes?", ModalResult::No);
    OpenSQLScriptWindow(script, false);
    EXPECT_EQ(Editor().Text(), "typed");
    OpenSQLScriptWindow(script, false);
    ASSERT_TRUE(WaitFor([&] { return RecentScripts() == QStringList{script}; }));
    // The byte order mark only tells the encoding and is not part of the text in the editor.
    EXPECT_EQ(Editor().Text(), "COMMIT;");
}

TEST_F(ScriptWindow, LoadingAFileAsksAboutUnsavedTextAndACancelKeepsIt)
{
    const QString script = WriteBytes(TempPath("b.sql"), "COMMIT;");
    const auto& frame = *window->findChild<TEditFrame*>("frmEdit");
    Editor().InsertText("typed");
    TDialogScript dialogs;
    dialogs.ExpectMessage("Save changes?", ModalResult::Cancel);
    window->LoadFile(script);
    // After the Cancel no load may be under way, and the typed text must be there unchanged and
    // still count as unsaved.
    ASSERT_TRUE(WaitFor([&] { return !frame.IsLoading(); }));
    EXPECT_EQ(Editor().Text(), "typed");
    EXPECT_TRUE(window->GetModifiedState());
    dialogs.ExpectMessage("Save changes?", ModalResult::No);
    window->LoadFile(script);
    EXPECT_TRUE(WaitFor([&] { return !frame.IsLoading() && Editor().Text() == "COMMIT;"; }));
    EXPECT_EQ(window->FileName(), script);
}

TEST_F(ScriptWindow, TheRecentFilesAreTheTenLastOpenedNewestFirst)
{
    QStringList scripts;
    // Eleven files, one more than the list holds, so that the oldest has to drop out.
    for (int number = 0; number < 11; ++number)
        scripts << WriteBytes(TempPath(Format("recent%d.sql", number)), "COMMIT;");
    for (const QString& script : scripts) {
        OpenSQLScriptWindow(script, false);
        // Each file is waited for before the next is opened, as the order of the list is the order
        // in which the loads finish.
        ASSERT_TRUE(WaitFor([&] { return window->FileName() == script && !RecentScripts().isEmpty(); }));
    }
    // Without the first file, which fell out, and then reversed, as the list has the newest on
    // top.
    QStringList newestFirst = scripts.mid(1);
    std::reverse(newestFirst.begin(), newestFirst.end());
    EXPECT_EQ(RecentScripts(), newestFirst);

    // Opening one of them again moves it to the top; it is listed once.
    OpenSQLScriptWindow(scripts[3], false);
    ASSERT_TRUE(WaitFor([&] { return window->FileName() == scripts[3]; }));
    newestFirst.removeAll(scripts[3]);
    newestFirst.prepend(scripts[3]);
    EXPECT_EQ(RecentScripts(), newestFirst);
    // The folder of an opened file is where the next dialog of any window starts.
    EXPECT_EQ(*Settings.ScriptDir, QFileInfo(scripts[3]).path());
}

TEST_F(ScriptWindow, TheOpenDialogStartsInTheFolderOfTheDatabaseElseOfTheProgram)
{
    Settings.ScriptDir = TempPath("program");
    // The folder of the database goes before that of the program, and an empty one counts as none.
    for (const auto& [databaseFolder, expected] :
         {std::pair{TempPath("database"), TempPath("database")}, std::pair{QString(), TempPath("program")}}) {
        Database.ScriptDir = databaseFolder;
        TPickerScript picker;
        // The dialog is cancelled, as only the folder that it was offered matters here.
        picker.Cancel();
        TDriver(*window).Click("aOpen");
        EXPECT_EQ(picker.LastOptions.InitialDir, expected) << databaseFolder;
    }
    // A window that shows a file starts in the file's folder.
    Database.ScriptDir = TempPath("database");
    const QString script = WriteBytes(TempPath("own/a.sql"), "COMMIT;");
    OpenSQLScriptWindow(script, false);
    ASSERT_TRUE(WaitFor([&] { return window->FileName() == script; }));
    TPickerScript picker;
    picker.Cancel();
    TDriver(*window).Click("aOpen");
    // The folder of the file wins, although the database has one as well.
    EXPECT_EQ(picker.LastOptions.InitialDir, QFileInfo(script).path());
}

TEST_F(ScriptWindow, WithoutADatabaseTheOpenDialogStartsInTheLastFolderElseInTheProgramsFolder)
{
    Settings.ScriptDir = TempPath("program");
    const TRegistryKey stored(Server().GetToolsRegistryKey() + "\\SQLScript");
    // An empty stored folder counts as none, and the folder of the program steps in.
    for (const auto& [last, expected] :
         {std::pair{TempPath("earlier"), TempPath("earlier")}, std::pair{QString(), TempPath("program")}}) {
        stored.WriteString("LastDir", last);
        // A window opened without a database takes the active one if there is one, so the database
        // is taken away again right after opening.
        TfmOraSQLScript* opened = OpenSQLScriptWindow({}, true, nullptr, {});
        ASSERT_NE(opened, nullptr);
        // As when its database is closed: a script window stays.
        opened->SetManagerDatabase(nullptr);
        ASSERT_EQ(opened->GetManagerDatabase(), nullptr);
        TPickerScript picker;
        picker.Cancel();
        TDriver(*opened).Click("aOpen");
        EXPECT_EQ(picker.LastOptions.InitialDir, expected) << last;
        opened->close();
    }
}

TEST_F(ScriptWindow, ANewWindowWithoutADatabaseTakesTheActiveOne)
{
    // The window is given no database below, so it has to find this one by itself.
    dmGlobal().SetActiveDatabase(&Database);
    TfmOraSQLScript* opened = OpenSQLScriptWindow({}, true, nullptr, {});
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->GetManagerDatabase(), &Database);
    opened->close();
}

TEST_F(ScriptWindow, AFileChangedElsewhereIsReloadedInItsCharacterSetAndTheWindowsOwnSaveAsksNothing)
{
    const QString script = WriteBytes(TempPath("changed.sql"), WideToCharsetText(QString("-- старый\n"), ctCp1251));
    TfmOraSQLScript* opened = OpenSQLScriptWindow(script, true, &Database, {ctCp1251, false});
    TEditFrame& frame = *opened->findChild<TEditFrame*>("frmEdit");
    ASSERT_TRUE(WaitFor([&] { return !frame.IsLoading() && opened->FileName() == script; }));
    // The window looks at its file when it is activated. It is made inactive first, as activating
    // the active window would be no change and would bring no event.
    const auto activate = [&] {
        QApplication::setActiveWindow(nullptr);
        QApplication::setActiveWindow(opened);
        QCoreApplication::processEvents();
    };
    // Moves the time of the file ahead, so that the change shows even where both writes fall
    // within one step of the file system's clock. The ASSERT leaves only this lambda.
    const auto touch = [&](const QDateTime& time) {
        QFile file(script);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite) && file.setFileTime(time, QFileDevice::FileModificationTime));
    };

    WriteBytes(script, WideToCharsetText(QString("-- новый\n"), ctCp1251));
    touch(QDateTime::currentDateTime().addSecs(10));
    {
        TDialogScript dialogs;
        dialogs.ExpectMessage(Format("'%s' has been modified. Would you like to reload it?", script), ModalResult::Yes);
        activate();
        EXPECT_TRUE(WaitFor([&] { return dialogs.IsDone() && !frame.IsLoading(); }));
    }
    EXPECT_EQ(frame.smmEdit->Text(), "-- новый\n");
    // A reload keeps the character set of the window and does not fall back to another, or the
    // Cyrillic text would be garbled.
    EXPECT_EQ(frame.Charset(), ctCp1251);

    // No question is expected after the window's own save.
    frame.smmEdit->InsertText("-- mine\n");
    // Saving changes the time of the file too. The window has to take note of it, or it would ask
    // about its own change at the next activation.
    ASSERT_TRUE(opened->Actions()->Find("aSave")->Execute());
    const TDialogScript none;
    activate();
    QCoreApplication::processEvents();
    EXPECT_EQ(WideToCharsetText(frame.smmEdit->Text(), ctCp1251), ReadBytes(script));
}

TEST_F(ScriptWindow, SaveSuggestsTheFileOrElseScriptAndAMissingRecentFileIsAnError)
{
    const QString script = WriteBytes(TempPath("suggested.sql"), "COMMIT;");
    for (const bool named : {false, true}) {
        if (named) {
            OpenSQLScriptWindow(script, false);
            ASSERT_TRUE(WaitFor([&] { return window->FileName() == script; }));
        }
        TPickerScript picker;
        picker.Cancel();
        TDriver(*window).Click("aSaveAs");
        // A window with a file suggests the full path of that file, and one without suggests the
        // plain word.
        EXPECT_EQ(picker.LastOptions.FileName, named ? script : "Script");
    }

    const QString missing = TempPath("gone.sql");
    // The load fails with an error that names the path, and the window goes on showing the file
    // that it had.
    EXPECT_THAT(ErrorOf([&] { window->LoadFile(missing); }),
                Contains(Format("The file '%s' does not exist.", missing)));
    EXPECT_EQ(window->FileName(), script);
}

TEST_F(ScriptWindow, TakesADropOfOneFileOnly)
{
    const QUrl file = QUrl::fromLocalFile(TempPath("dropped.sql"));
    using Case = std::pair<QList<QUrl>, bool>;
    // Two files are refused as a whole and not cut down to one, and so is an address that is not
    // on the local disk.
    for (const auto& [urls, accepted] :
         {Case{{file}, true}, Case{{file, file}, false}, Case{{QUrl("sftp://host/a.sql")}, false}}) {
        QMimeData data;
        data.setUrls(urls);
        QDragEnterEvent event(QPoint(1, 1), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        // Starts the event as refused, so that an acceptance can only come from the window.
        event.setAccepted(false);
        QCoreApplication::sendEvent(window, &event);
        EXPECT_EQ(event.isAccepted(), accepted) << urls.size();
    }
}

TEST_F(ScriptWindow, ADroppedFileIsOpenedAfterTheQuestionAboutUnsavedText)
{
    const QString file = WriteBytes(TempPath("dropped.sql"), "SELECT 1 FROM dual;\n");
    Editor().InsertText("mine");
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(file)});
    TDialogScript dialogs;
    dialogs.ExpectMessage("Save changes?", ModalResult::No);
    QDropEvent event(QPointF(1, 1), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // Outside a drag that the system runs, the application would not pass a drop on.
    static_cast<QObject*>(window.data())->event(&event);
    EXPECT_TRUE(WaitFor([&] { return window->FileName() == file; }));
    EXPECT_EQ(Editor().Text(), "SELECT 1 FROM dual;\n");
    EXPECT_TRUE(dialogs.IsDone());
}

TEST_F(ScriptWindow, TheExplorerClosesTheWindowsOfAFileUnlessOneKeepsItsUnsavedText)
{
    const QString file = WriteBytes(TempPath("closed.sql"), "SELECT 1 FROM dual;\n");
    QPointer<TfmOraSQLScript> opened = OpenSQLScriptWindow(file, true, &Database);
    ASSERT_TRUE(WaitFor([&] { return opened->FileName() == file; }));
    // Makes the window of the file unsaved, so that closing it has to ask. The window of the
    // fixture shows no file and is not concerned.
    opened->findChild<TEditFrame*>("frmEdit")->smmEdit->InsertText("-- mine\n");
    {
        TDialogScript dialogs;
        dialogs.ExpectMessage("Save changes?", ModalResult::Cancel);
        // False means that a window with the file is still open, and the caller must not treat the
        // file as released.
        EXPECT_FALSE(CloseSQLScriptWindowsOfFile(file));
    }
    EXPECT_TRUE(opened && window);
    {
        TDialogScript dialogs;
        dialogs.ExpectMessage("Save changes?", ModalResult::No);
        EXPECT_TRUE(CloseSQLScriptWindowsOfFile(file));
    }
    EXPECT_TRUE(WaitFor([&] { return !opened; }));
    EXPECT_TRUE(window);
}

TEST_F(ScriptWindow, CopiesTheFocusedMessageOrAllMessagesOnePerLineAndOpensOne)
{
    Start("prompt one\nprompt two\nspool off");
    Finish();
    TTreeList& messages = List("tlMessages");
    ASSERT_EQ(messages.Count(), 3);
    messages.SetFocusedNode(messages.Node(1));
    UpdateAllActions();
    ASSERT_TRUE(window->Actions()->Find("aCopyCurrent")->Execute());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "two");
    ASSERT_TRUE(window->Actions()->Find("aCopyAll")->Execute());
    // One message a line, without a line break behind the last.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "one\ntwo\n" + messages.Node(2)->Text(1));
    EXPECT_THAT(messages.Node(2)->Text(1).toStdString(), testing::StartsWith("Not carried out"));

    // Opening a message selects its statement and goes to the editor.
    messages.setFocus();
    emit messages.NodeActivated(messages.Node(0));
    // A command has no terminator and reaches to the end of its line, so the line break is
    // selected with it.
    EXPECT_EQ(Editor().SelText(), "prompt one\n");
    EXPECT_TRUE(Editor().hasFocus());
}

TEST_F(ScriptWindow, AGeneratedScriptClosesWithoutAQuestionUntilItIsEdited)
{
    // Text that is handed over counts as unmodified. It is the edit behind it that makes the
    // closing ask.
    window->ReceiveText("CREATE TABLE made (a NUMBER);");
    Editor().SetCaretPos(Editor().EndPos());
    Editor().InsertText("\n-- mine");
    {
        TDialogScript dialogs;
        dialogs.ExpectMessage("Save changes?", ModalResult::Cancel);
        EXPECT_FALSE(window->close());
    }
    {
        TDialogScript dialogs;
        dialogs.ExpectMessage("Save changes?", ModalResult::No);
        // Handing over another script would overwrite the edit and so asks the same question.
        // Answered with No, it replaces the text and clears the modified state.
        window->ReceiveText("CREATE TABLE made (a NUMBER);");
    }
    EXPECT_FALSE(window->GetModifiedState());
    // No question is expected any more.
    const TDialogScript dialogs;
    EXPECT_TRUE(window->close());
}

TEST_F(ScriptWindow, AScriptHandedOverStartsWithoutTheMessagesOfTheLastRun)
{
    Start("prompt Loading\nINSERT INTO t (a) VALUES (1);");
    ASSERT_EQ(Finish().size(), 1);
    window->ReceiveText("INSERT INTO t (a) VALUES (2);");
    // The old messages point into the old text, so they have to go together with it.
    EXPECT_EQ(List("tlMessages").Count(), 0);
    EXPECT_EQ(Editor().Text(), "INSERT INTO t (a) VALUES (2);");
    EXPECT_FALSE(window->GetModifiedState());
}

TEST_F(ScriptWindow, ALongPathGivesUpItsMiddleFoldersInTheCaption)
{
    // Eight folders of 25 characters make 200, far more than the caption has room for.
    const QString folder = QString("nested_folder_of_scripts/").repeated(8);
    const QString script = WriteBytes(TempPath(folder + "install.sql"), "COMMIT;");
    OpenSQLScriptWindow(script, false);
    ASSERT_TRUE(WaitFor([&] { return Editor().Text() == "COMMIT;"; }));
    EXPECT_LE(window->Caption().size(), window->CaptionRoom());
    EXPECT_THAT(window->Caption(), Contains("..."));
    // The shortening happens in the middle. The file name has to stay whole at the end, as it is
    // what the user looks for.
    EXPECT_TRUE(window->Caption().endsWith("/install.sql]")) << window->Caption().toStdString();
    EXPECT_EQ(window->ToolBar->Caption(), "SQL Script [install.sql]");
}

// Without a file, a floating toolbar names the script as the window does.
TEST_F(ScriptWindow, TheToolbarOfAScriptWithoutAFileTakesTheCaptionOfTheWindow)
{
    ASSERT_TRUE(window->FileName().isEmpty());
    window->UpdateCaption();
    EXPECT_THAT(window->Caption().toStdString(), testing::StartsWith("SQL Script ["));
    EXPECT_EQ(window->ToolBar->Caption(), window->Caption());
}

TEST_F(ScriptWindow, TheWindowsBarNamesTheOpenedFile)
{
    const QString script = WriteBytes(TempPath("named.sql"), "COMMIT;");
    OpenSQLScriptWindow(script, false);
    ASSERT_TRUE(WaitFor([&] { return Editor().Text() == "COMMIT;"; }));
    QStringList tips;
    // Gathers the tips of every button that belongs to this window, so the comparison also shows
    // that there is just one.
    for (int index = 0; index < WindowsManager().GetCount(); ++index)
        if (WindowsManager().GetWindow(index) == window)
            tips += WindowsManager().GetButton(index)->toolTip();
    EXPECT_EQ(tips, QStringList{Format("SQL Script [%s]", script)});
    EXPECT_EQ(HelpContextOf(window), 9130);
}

TEST_F(ScriptWindow, AnOpenResultLogGrowsWithTheRunsOfPartsAndStartsAgainWithTheRunOfTheRest)
{
    TDriver(*window).Click("aResults");
    const QString text = "INSERT INTO t (a) VALUES (1);\nINSERT INTO t (a) VALUES (2);";
    const int second = static_cast<int>(text.indexOf(u'\n')) + 1;
    const auto logged = [&] { return window->findChild<TEditFrame*>("frmRes")->GetEditorText().count("INSERT"); };
    Start(text);
    Finish();
    ASSERT_EQ(logged(), 2);
    // The statement under the caret and a selection add to what is there; from the caret and the whole script, a run
    // starts the log again.
    const struct {
        // The rounds have to run in this order, as each count builds on the one before. Two
        // inserts are there at first, and the two partial runs add one each, to 3 and 4. The run
        // from the caret starts again with 1, and the whole script with 2.
        const char* Action;
        int Logged;
    } cases[] = {{"aExecuteUnderCursor", 3}, {"aExecuteSelected", 4}, {"aExecuteFromCursor", 1}, {"aExecute", 2}};
    for (const auto& [action, count] : cases) {
        // Empties the table, so that the repeated inserts do not collide with the rows of the
        // earlier rounds.
        Sandbox.Execute("DELETE FROM t");
        Editor().SetText(text);
        if (QString(action) == "aExecuteSelected")
            Editor().Select(second, static_cast<int>(text.size()) - second);
        else
            Editor().Select(action == QString("aExecute") ? 0 : second);
        UpdateAllActions();
        ASSERT_TRUE(window->Actions()->Find(action)->Execute());
        EXPECT_EQ(Finish(), QStringList()) << action;
        EXPECT_EQ(logged(), count) << action;
    }
}

TEST_F(ScriptWindow, AnErrorOfAFileRunOpensWithItsStatementAndItsPlaceInTheFile)
{
    options.BatchOptions->Include(TBaseScriptOption::bsoSkipErroneous);
    // The first line has 30 characters with its line break, so the second statement starts at
    // offset 30. Counted from one this is 31, or 1F in hexadecimal, which the dialog shows below.
    const QString script =
        WriteBytes(TempPath("failing.sql"), "INSERT INTO t (a) VALUES (1);\nINSERT INTO nowhere VALUES (2);\n");
    window->RunFile(script, ctUtf8);
    // A file's statements have no number in the list, as the editor does not hold them.
    EXPECT_EQ(Finish(), QStringList{": ORA-00942"});
    TDialogScript dialogs;
    dialogs.Expect<TfmScriptErrorSQL>([](TDriver& ui) {
        EXPECT_EQ(ui.Text("frmSQL.smmEdit"), "INSERT INTO nowhere VALUES (2)");
        EXPECT_EQ(ui.Text("edSQLPos"), "31 (0x0000001F)");
        EXPECT_THAT(ui.Text("mmErrorMsg"), Contains("ORA-00942"));
        ui.Press("Esc");
    });
    emit List("tlMessages").NodeActivated(List("tlMessages").Nodes().front());
    EXPECT_TRUE(dialogs.IsDone());
    EXPECT_EQ(Rows(), "1");
}

TEST_F(ScriptWindow, ACancelledRunSaysSoUnlessItHadErrors)
{
    options.BatchOptions->Include(TBaseScriptOption::bsoSkipErroneous);
    auto& status = *window->findChild<TStatusBar*>("stScript");
    // In the second script an error has been skipped before the cancel, and in the status the
    // error goes before the interruption.
    for (const auto& [script, outcome] : {std::pair{"DELETE FROM t;", "Interrupted by user! "},
                                          {"INSERT INTO nowhere VALUES (1);\nDELETE FROM t;", "Done with errors! "}}) {
        Sandbox.Hold("DELETE");
        Start(script);
        ASSERT_TRUE(WaitFor([&] { return Sandbox.IsHolding(); }));
        TDialogScript dialogs;
        dialogs.ExpectMessage("Cancel execution?", ModalResult::Ok);
        TDriver(*window).Click("aCancelExecution");
        Finish();
        EXPECT_THAT(status.PanelText(6).toStdString(), testing::StartsWith(outcome)) << script;
    }
}

TEST_F(ScriptWindow, ASideFileGivesTextColumnsTheirTextByTheTypeInTheReference)
{
    Sandbox.Execute("CREATE TABLE c (a NUMBER, c CLOB);");
    // "ab" in a byte a character, then "é€" in UTF-16.
    const QString wide = "é€";
    // Two bytes of plain text, then two UTF-16 units as they lie in memory, which makes four bytes
    // from offset 2. The last reference below asks for just these.
    WriteBytes(TempPath("text.blo"), "ab" + QByteArray(reinterpret_cast<const char*>(wide.utf16()), wide.size() * 2));
    // The number at the end of a reference tells how to read the bytes: 16 and 31 give one
    // character a byte here, and 39 gives UTF-16. The H may be small or capital.
    const QString script = WriteBytes(TempPath("text.sql"), "SET BLOBFILE 'text.blo';\n"
                                                            "INSERT INTO c VALUES (16, :h00000000_00000002_16);\n"
                                                            "INSERT INTO c VALUES (31, :H00000000_00000002_31);\n"
                                                            "INSERT INTO c VALUES (39, :h00000002_00000004_39);\n");
    TBatchThread batch(Database.CreateWorkerCopy(),
                       {.FileName = script, .Charset = ctUtf8, .Folder = TempPath(""), .Options = {}});
    QStringList messages;
    batch.OnMessage = [&](const TScriptMessage& message) { messages += message.Text; };
    batch.Resume();
    batch.WaitFor();
    EXPECT_EQ(messages, QStringList());
    EXPECT_EQ(Sandbox.Column("SELECT c FROM c ORDER BY a"), (QStringList{"ab", "ab", "é€"}));
}

// The output of a long run of rows is asked for now and then; what is left at the end is not lost.
TEST_F(ScriptWindow, TheOutputOfARowIsToldAlsoWhenALongLoadDoesNotAskAfterEachRow)
{
    // Lets these two inserts print a line in the session of the run before they go ahead, as a
    // trigger on the table might.
    for (const int row : {5, 230})
        Sandbox.On(QString("VALUES (%1)").arg(row), [row](sandbox::TCall& call) {
            call.Execute(Format("BEGIN DBMS_OUTPUT.PUT_LINE('row %d'); END;", row).toStdString());
            call.Proceed();
        });
    QString script;
    for (int row = 1; row <= 250; ++row)
        script += QString("INSERT INTO t (a) VALUES (%1);\n").arg(row);
    TBatchThread batch(Database.CreateWorkerCopy(), {.Text = script, .ServerOutput = true});
    QStringList messages;
    batch.OnMessage = [&](const TScriptMessage& message) {
        messages += QString::number(message.Number) + ": " + message.Text;
    };
    batch.Resume();
    batch.WaitFor();
    ASSERT_EQ(messages.size(), 2) << messages.join(" | ").toStdString();
    EXPECT_EQ(messages[0], "5: row 5");
    // Only the text is compared and not the number. So far into the load the output is fetched at
    // intervals, and it can be told under a later statement than the one that printed it.
    EXPECT_THAT(messages[1].toStdString(), testing::EndsWith(": row 230"));
    EXPECT_EQ(Sandbox.Value("SELECT COUNT(*) FROM t"), "250");
}

TEST_F(ScriptWindow, TheTimeoutIsOfEachStatementNotOfTheRun)
{
    Database.QueryExecutionTimeout = 1000;
    // Twelve updates of 150 milliseconds each take 1.8 seconds together. That is past the limit if
    // it ran over the whole script, while each update alone stays far below it.
    Sandbox.On("UPDATE t", [](sandbox::TCall&) { std::this_thread::sleep_for(std::chrono::milliseconds(150)); });
    Start(QString("UPDATE t SET a = 1;\n").repeated(12));
    EXPECT_EQ(Finish(), QStringList());
    EXPECT_EQ(Sandbox.Count("UPDATE t"), 12);
}

TEST_F(ScriptWindow, WithoutADatabaseNoRunCanStart)
{
    Editor().SetText("COMMIT;");
    const auto enabled = [&] {
        UpdateAllActions();
        QStringList names;
        for (const char* name :
             {"aExecute", "aExecuteSelected", "aExecuteUnderCursor", "aExecuteFromCursor", "aExecuteFromFile"})
            if (window->Actions()->Find(name)->isEnabled())
                names += name;
        return names.size();
    };
    EXPECT_EQ(enabled(), 5);
    window->SetManagerDatabase(nullptr);
    EXPECT_EQ(enabled(), 0);
}

TEST_F(ScriptWindow, AWindowOpenedForAnotherReturnsToItByAButtonThatItsOwnerMayHold)
{
    auto& button = *window->findChild<QPushButton*>("buReturn");
    EXPECT_TRUE(button.isHidden());
    bool mayClose = false;
    bool closed = false;
    // The caption of the button, the question whether the window may close, and what to call once
    // it has. Both functions refer to local variables, so these have to outlive the window.
    window->SetDependentOptions({"Back to the table", [&] { return mayClose; }, [&] { closed = true; }});
    ASSERT_FALSE(button.isHidden());
    EXPECT_EQ(button.text(), "Back to the table");
    button.click();
    // Gives a close that was wrongly begun the time to happen before the window is checked.
    Settle();
    ASSERT_TRUE(window);
    EXPECT_FALSE(closed);
    mayClose = true;
    button.click();
    EXPECT_TRUE(WaitFor([&] { return !window; }));
    EXPECT_TRUE(closed);
}

TEST_F(ScriptWindow, AUnitThatCompilesWithErrorsIsAnErrorOfItsStatement)
{
    // The server creates the unit in spite of the errors and reports ORA-24344. The run has to
    // book that as an error of the statement and not as a success.
    EXPECT_EQ(BatchMessages(Database,
                            "CREATE PROCEDURE p AS BEGIN DELETE FROM nowhere; END;\n/\nINSERT INTO t (a) VALUES (1);",
                            {TBaseScriptOption::bsoSkipErroneous}),
              QStringList{"1: ORA-24344"});
    EXPECT_EQ(Rows(), "1");
}

TEST_F(ScriptWindow, AnInsertWithReferencesButNoSideFileRunsAsItIs)
{
    // Without a SET BLOBFILE the reference is not replaced. It reaches the server as an ordinary
    // variable without a value, which gives ORA-01008.
    EXPECT_EQ(BatchMessages(Database, "INSERT INTO t VALUES (1, :h00000002_00000004_15);", {}),
              QStringList{"1: ORA-01008"});
}

TEST_F(ScriptWindow, ALoadThatFailsKeepsTheMessagesOfTheRunBefore)
{
    TDialogScript dialogs;
    dialogs.ExpectMessage("Statement 1 failed:", ModalResult::No);
    Start("INSERT INTO nowhere VALUES (1);");
    ASSERT_EQ(Finish(), (QStringList{"1: ORA-00942"}));
    // Bytes that are no UTF-8.
    const QString script = WriteBytes(TempPath("broken.sql"), "SELECT '\xFF\xFE' FROM dual;");
    dialogs.ExpectMessage("is not written in");
    window->LoadFile(script, {ctUtf8, false});
    EXPECT_TRUE(WaitFor([&] { return dialogs.IsDone() && !window->findChild<TEditFrame*>("frmEdit")->IsLoading(); }));
    // No new run took place, and Finish only reads the list again. Messages and file name may
    // change only once a load has succeeded.
    EXPECT_EQ(Finish(), (QStringList{"1: ORA-00942"}));
    EXPECT_EQ(window->FileName(), "");
}

TEST_F(ScriptWindow, ClosingDuringARunAnsweredCancelKeepsTheWindowAndTheRun)
{
    Sandbox.Hold("DELETE");
    Start("INSERT INTO t (a) VALUES (1);\nDELETE FROM t WHERE a = 2;");
    ASSERT_TRUE(WaitFor([&] { return Sandbox.IsHolding(); }));
    {
        TDialogScript dialogs;
        dialogs.ExpectMessage("Cancel execution?", ModalResult::Cancel);
        EXPECT_FALSE(window->Close());
    }
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->IsRunning());
    // The run was really kept alive by the answer: once released it goes on to its end and
    // commits. The DELETE finds no row with 2, so row 1 stays.
    Sandbox.Release();
    Finish();
    EXPECT_EQ(Rows(), "1");
}

} // namespace
} // namespace quillon
