/*
 * Drives the trigger editor's form through its named controls against a sandbox database, then
 * checks the controls, the DDL text and the statements that were executed. A test either starts a
 * new trigger on a given object or opens a stored one, sets controls, and then compiles or asks
 * for the DDL. Executed() keeps growing until the sandbox's journal is cleared, so counts and
 * indexes into it depend on what the test has already compiled. Dialogs are scripted, and an
 * expected message has to be queued before the click or close that raises it.
 */
#include "editors/framework/compile_dialog.h"
#include "editors/support/editor_test.h"
#include "editors/triggers/trigger_editor.h"

namespace quillon::test {
namespace {

class TriggerEditor : public TEditorTest {
protected:
    // The cast is to a reference, so a window of another type throws std::bad_cast here and no
    // null pointer reaches the test.
    static TfmTableTriggerView& Editor(const TDriver& ui) { return dynamic_cast<TfmTableTriggerView&>(ui.Window()); }

    // Opens the editor on a new trigger whose own schema and whose object's schema are both SCOTT.
    // The kind matters because the object passed in becomes the proposed target.
    TDriver NewOn(ObjectKind kind, const QString& name)
    {
        return New(ObjectKind::Trigger, "SCOTT", TExplorerObject(&Database, kind, name, "SCOTT"));
    }
};

TEST_F(TriggerEditor, ATriggerAskedForWithoutASchemaIsOnTheTableOfItsOwnSchema)
{
    Prepare({"CREATE TABLE HR.UNITS (N NUMBER)"});
    // The trigger's schema is empty while the table carries HR, so the HR expected below can come
    // only from the table.
    TDriver ui = New(ObjectKind::Trigger, "", TExplorerObject(&Database, ObjectKind::Table, "UNITS", "HR"));
    EXPECT_EQ(ui.Text("cbTableSchema"), "HR");
    EXPECT_EQ(ui.Text("cbTable"), "UNITS");
    Editor(ui).frmDef->SetEditorText("BEGIN\r\n  NULL;\r\nEND;");
    ui.Set("chInsert", true).Click("aCompile");
    // An assertion that stops the test, because the next line indexes the first statement and
    // would be out of range on an empty list.
    ASSERT_FALSE(Executed().isEmpty());
    EXPECT_TRUE(Executed()[0].contains("BEFORE INSERT ON HR.UNITS")) << Executed()[0];
}

TEST_F(TriggerEditor, CreatesADisabledTriggerOnATable)
{
    TDriver ui = NewOn(ObjectKind::Table, "EMP");
    EXPECT_EQ(ui.Text("edName"), "TRIGGER1");
    // Counts line feeds in the proposed body, which gives the same number whether the lines end in
    // LF or CRLF.
    EXPECT_EQ(Editor(ui).frmDef->GetEditorText().count('\n'), 7);
    EXPECT_EQ(ui.Text("cbTable"), "EMP");

    TDialogScript dialogs;
    // No event is ticked yet, so this first compile has to be refused with a message.
    dialogs.ExpectMessage("There is an error in entry field ' On Event '.");
    ui.Click("aCompile");

    Editor(ui).frmDef->SetEditorText("BEGIN\r\n  NULL;\r\nEND;");
    ui.Set("chInsert", true).Set("chDisabled", true).Click("aCompile");
    // The journal is not cleared after the refused compile, so a count of exactly two also shows
    // that the refusal sent nothing. The two are the CREATE and the ALTER that disables the
    // trigger.
    ASSERT_EQ(Executed().size(), 2) << Executed().join("\n").toStdString();
    EXPECT_TRUE(Executed()[0].startsWith("CREATE TRIGGER SCOTT.TRIGGER1")) << Executed()[0];
    EXPECT_TRUE(Executed()[0].contains("BEFORE INSERT ON SCOTT.EMP")) << Executed()[0];
    EXPECT_EQ(Executed()[1], "ALTER TRIGGER SCOTT.TRIGGER1 DISABLE");
    // After a successful creation the explorer first gets the new trigger's node and is then moved
    // to the table the trigger is on.
    EXPECT_EQ(Explored.Nodes, (QStringList{"add SCOTT.TRIGGER1", "locate SCOTT.EMP"}));
    // What names the trigger and its object is fixed once it exists; on a new one it is open.
    for (const char* control : {"edName", "cbSchema", "cbTableSchema", "cbTable", "rgTriggerOn"})
        EXPECT_FALSE(ui.IsEnabled(control)) << control;
    // The first editor is still open here, so this also shows that its locked controls do not
    // carry over to a second editor.
    TDriver other = NewOn(ObjectKind::Table, "DEPT");
    for (const char* control : {"edName", "cbSchema", "cbTableSchema", "cbTable", "rgTriggerOn"})
        EXPECT_TRUE(other.IsEnabled(control)) << control;
}

TEST_F(TriggerEditor, TheBoxesLabelledNewAsAndOldAsNameTheRowsInTheReferencingClause)
{
    TDriver ui = NewOn(ObjectKind::Table, "EMP");
    const TfmTableTriggerView& editor = Editor(ui);
    // The box under each label.
    QHash<QString, QLineEdit*> boxes;
    // Looks the boxes up by the text of their labels, not by member name. If the captions of two
    // boxes were swapped, the names would land in the wrong part of the REFERENCING clause and the
    // test would fail.
    for (QLineEdit* box : {editor.edRefNew, editor.edRefOld, editor.edRefParent}) {
        ASSERT_TRUE(LabelOf(box));
        boxes[LabelOf(box)->text()] = box;
    }
    ASSERT_TRUE(boxes.contains("New as"));
    ASSERT_TRUE(boxes.contains("Old as"));
    boxes["New as"]->setText("NN");
    // The spaces around the name are deliberate: the clause has to contain OO without them, and so
    // does the box when the trigger is opened again.
    boxes["Old as"]->setText(" OO ");
    Editor(ui).frmDef->SetEditorText("BEGIN\r\n  NULL;\r\nEND;");
    ui.Set("chUpdate", true).Click("aCompile");
    ASSERT_EQ(Executed().size(), 1);
    // simplified() turns each run of white space into one space, so the check does not depend on
    // where the clause breaks its lines.
    EXPECT_TRUE(Executed()[0].simplified().contains("REFERENCING NEW AS NN OLD AS OO")) << Executed()[0];

    // TRIGGER1 is the name the editor proposed above, so this reads back the trigger that was just
    // compiled.
    TDriver again = Open(ObjectKind::Trigger, "SCOTT.TRIGGER1");
    EXPECT_EQ(again.Text("edRefNew"), "NN");
    EXPECT_EQ(again.Text("edRefOld"), "OO");

    Prepare({"CREATE TRIGGER SCOTT.EMP_PARENT BEFORE UPDATE ON SCOTT.EMP REFERENCING NEW AS N OLD AS O PARENT AS P "
             "FOR EACH ROW BEGIN NULL; END;"});
    TDriver parent = Open(ObjectKind::Trigger, "SCOTT.EMP_PARENT");
    // The first element spells out std::pair because the type of the list is deduced from it; the
    // bare braces that follow are converted to that type.
    for (const auto& [box, name] : {std::pair{"edRefNew", "N"}, {"edRefOld", "O"}, {"edRefParent", "P"}})
        EXPECT_EQ(parent.Text(box), name) << box;
}

TEST_F(TriggerEditor, AnUntouchedTriggerSendsNothing)
{
    TDriver ui = Open(ObjectKind::Trigger, "SCOTT.EMP_SAL_AUDIT");
    EXPECT_TRUE(ui.IsChecked("chDisabled"));
    EXPECT_TRUE(ui.IsChecked("rbAfter"));
    EXPECT_TRUE(ui.IsChecked("chUpdate"));
    EXPECT_EQ(Editor(ui).dlFields->SelectedCaptions(), QStringList{"SAL"});
    EXPECT_EQ(Editor(ui).rgForEach->ItemIndex(), TfmTableTriggerView::EachRow);
    // CompileObject() is called directly so that its result can be checked: having nothing to
    // change counts as success, not as failure.
    EXPECT_TRUE(Editor(ui).CompileObject());
    EXPECT_EQ(Executed(), QStringList());

    TDriver other = Open(ObjectKind::Trigger, "SCOTT.EMP_BI");
    EXPECT_TRUE(Editor(other).tsWhen->TabVisible());
    EXPECT_EQ(Editor(other).frmWhen->GetEditorText(), "NEW.EMPNO IS NULL");
    EXPECT_TRUE(Editor(other).CompileObject());
    // The journal has not been cleared since the first editor compiled, so an empty list here
    // covers both triggers.
    EXPECT_EQ(Executed(), QStringList());

    // A change of the body replaces the trigger and keeps the rest.
    Editor(other).frmDef->SetEditorText("BEGIN\r\n  :NEW.EMPNO := 0;\r\nEND;");
    other.Click("aCompile");
    ASSERT_EQ(Executed().size(), 1);
    EXPECT_TRUE(Executed()[0].startsWith("CREATE OR REPLACE TRIGGER SCOTT.EMP_BI")) << Executed()[0];
    // Only the body was edited, yet the statement replaces the whole trigger, so a WHEN condition
    // left out here would be lost from the database.
    EXPECT_TRUE(Executed()[0].contains("WHEN (NEW.EMPNO IS NULL)")) << Executed()[0];
}

TEST_F(TriggerEditor, TheDisabledBoxEnablesAsWellAsDisables)
{
    // The trigger is made again, enabled as any new one, and disabled after when the box asks for it.
    TDriver ui = Open(ObjectKind::Trigger, "SCOTT.EMP_SAL_AUDIT");
    ASSERT_TRUE(ui.IsChecked("chDisabled"));
    // Both passes use the same open editor. Clearing the box gives one statement, the replacement;
    // ticking it again gives two, the replacement and then the ALTER. The second pass also shows
    // that the editor took the first compile as its new starting point.
    for (const auto& [disabled, statements] : {std::pair{false, 1}, {true, 2}}) {
        ui.Set("chDisabled", disabled).Click("aCompile");
        ASSERT_EQ(Executed().size(), statements) << Executed().join("\n");
        EXPECT_TRUE(Executed()[0].startsWith("CREATE OR REPLACE TRIGGER SCOTT.EMP_SAL_AUDIT")) << Executed()[0];
        // Compares two truth values, so one line covers both passes: the last statement must be
        // the ALTER when the box is ticked and must be something else when it is not.
        EXPECT_EQ(Executed().last() == "ALTER TRIGGER SCOTT.EMP_SAL_AUDIT DISABLE", disabled) << Executed().last();
        // Without this the second pass would count the first pass's statement as well and find
        // three instead of two.
        Sandbox.ClearJournal();
    }
}

TEST_F(TriggerEditor, ABodyStoredWithEitherLineEndIsNoChange)
{
    for (const char* end : {"\n", "\r\n"}) {
        // Spells the line end as letters, so that a failure message shows LF or CRLF instead of an
        // invisible character.
        SCOPED_TRACE(QString(end).replace("\r", "CR").replace("\n", "LF").toStdString());
        // OR REPLACE is needed because the second pass meets the trigger made by the first. arg()
        // fills all the %1 places with the same line end.
        Prepare({QString("CREATE OR REPLACE TRIGGER SCOTT.EMP_LINES BEFORE INSERT ON SCOTT.EMP FOR EACH ROW%1BEGIN%1  "
                         ":NEW.SAL := 0;%1END;")
                     .arg(end)});
        Sandbox.ClearJournal();
        TDriver ui = Open(ObjectKind::Trigger, "SCOTT.EMP_LINES");
        // Makes sure the body was really loaded; otherwise an editor that came up empty could pass
        // the checks below without comparing anything.
        ASSERT_TRUE(Editor(ui).frmDef->GetEditorText().contains(":NEW.SAL := 0;"));
        EXPECT_TRUE(Editor(ui).CompileObject());
        EXPECT_EQ(Executed(), QStringList());
        DestroyAllForms();
    }
}

TEST_F(TriggerEditor, ALineBreakTypedAgainInTheEditorsOwnLineEndIsNoChange)
{
    // The editor writes the line end of the first line, which this body mixes with another.
    Prepare({"CREATE OR REPLACE TRIGGER SCOTT.EMP_MIXED BEFORE INSERT ON SCOTT.EMP FOR EACH ROW\r\nBEGIN\r\n"
             ":NEW.SAL := 0;\nEND;"});
    Sandbox.ClearJournal();
    TDriver ui = Open(ObjectKind::Trigger, "SCOTT.EMP_MIXED");
    TSQLUniMemo& memo = *Editor(ui).frmDef->smmEdit;
    const QString stored = memo.Text();
    // The last line feed is the bare one before END. The assertion below confirms that no carriage
    // return precedes it, since the case depends on mixed line ends.
    const qsizetype feed = stored.lastIndexOf(u'\n');
    ASSERT_TRUE(feed > 0 && stored[feed - 1] != u'\r') << stored;
    memo.setFocus();
    memo.SetCaretPos(int(feed));
    // Delete removes the bare LF and Return puts in the editor's own line end, so "0;\nEND;"
    // becomes "0;\r\nEND;".
    ui.Press("Delete").Press("Return");
    // These two assertions prove the setup: the text did change, and it changed in nothing but its
    // line ends. Without the first, an edit that did nothing would pass the test.
    ASSERT_NE(memo.Text(), stored);
    ASSERT_EQ(memo.Text().replace("\r\n", "\n"), QString(stored).replace("\r\n", "\n"));
    EXPECT_TRUE(Editor(ui).CompileObject());
    EXPECT_EQ(Executed(), QStringList());
}

TEST_F(TriggerEditor, EachEventAloneMakesATriggerAndUntickedUpdateTakesNoColumns)
{
    for (const auto& [event, clause] : {std::pair{"chInsert", "BEFORE INSERT ON SCOTT.EMP"},
                                        {"chUpdate", "BEFORE UPDATE ON SCOTT.EMP"},
                                        {"chDelete", "BEFORE DELETE ON SCOTT.EMP"}}) {
        SCOPED_TRACE(event);
        TDriver ui = NewOn(ObjectKind::Table, "EMP");
        // The body is left as proposed, so this also shows that the template can be compiled as
        // soon as one event is ticked.
        ui.Set(event, true).Click("aCompile");
        ASSERT_EQ(Executed().size(), 1);
        EXPECT_TRUE(Executed()[0].contains(clause)) << Executed()[0];
        Sandbox.ClearJournal();
        DestroyAllForms();
    }

    TDriver ui = NewOn(ObjectKind::Table, "EMP");
    ui.Set("chUpdate", true);
    Editor(ui).dlFields->SelectItemByCaption("SAL");
    // Shows that the picked column reaches the statement while Update is ticked. Without this, its
    // absence further down would prove nothing.
    ASSERT_TRUE(DDL(ui).contains(" OF\r\n  SAL\r\n")) << DDL(ui);
    ui.Set("chUpdate", false).Set("chInsert", true);
    const QString ddl = DDL(ui);
    // The DDL text breaks the line before ON, while the executed statements above are matched with
    // the clause on one line, so the two need different search strings.
    EXPECT_TRUE(ddl.contains("BEFORE INSERT\r\n ON SCOTT.EMP")) << ddl;
    EXPECT_FALSE(ddl.contains("SAL")) << ddl;
}

TEST_F(TriggerEditor, TheTargetAndTheTimingDecideTheOtherChoices)
{
    TDriver ui = NewOn(ObjectKind::Table, "EMP");
    ui.Set("chUpdate", true);
    EXPECT_TRUE(ui.IsEnabled("dlFields"));
    ui.Set("chUpdate", false);
    EXPECT_FALSE(ui.IsShown("dlFields"));

    // A view leaves INSTEAD OF as the only timing. The row or statement choice, the parent name
    // and the WHEN page go with it.
    ui.Set("rgTriggerOn", "View");
    EXPECT_TRUE(ui.IsChecked("rbInsteadOf"));
    for (const char* disabled : {"rbBefore", "rbAfter", "rbCompound", "edRefParent", "rgForEach"})
        EXPECT_FALSE(ui.IsEnabled(disabled)) << disabled;
    EXPECT_FALSE(Editor(ui).tsWhen->TabVisible());
    // The object list has to be filled again with views when the target changes; EMP_DEPT is
    // looked for as one of them.
    EXPECT_TRUE(Editor(ui).cbTable->findText("EMP_DEPT") >= 0);
    // On a table this tick would bring up the column list. On a view the list stays hidden even
    // with Update ticked.
    ui.Set("chUpdate", true);
    EXPECT_FALSE(ui.IsShown("dlFields"));

    ui.Set("rgTriggerOn", "Table");
    // INSTEAD OF cannot stay selected for a table, so the timing falls back to BEFORE.
    EXPECT_TRUE(ui.IsChecked("rbBefore"));
    EXPECT_TRUE(Editor(ui).tsWhen->TabVisible());
}

TEST_F(TriggerEditor, AnAfterTriggerStaysAfterInAnotherSchemaAndTheObjectIsAskedForBeforeItsSchema)
{
    Prepare({"CREATE TABLE HR.UNITS (N NUMBER)"});
    TDriver ui = NewOn(ObjectKind::Table, "EMP");
    // AFTER is chosen because a new trigger starts as BEFORE; a timing reset by the change of
    // schema would go unnoticed with the default.
    ui.Click("rbAfter");
    ui.Set("cbTableSchema", "HR");
    EXPECT_TRUE(ui.IsChecked("rbAfter"));
    EXPECT_GE(Editor(ui).cbTable->findText("UNITS"), 0);

    // Clearing the schema empties the object as well, so both fields are now wrong and the message
    // shows which one is checked first.
    Editor(ui).cbTableSchema->setCurrentIndex(-1);
    ASSERT_EQ(ui.Text("cbTable"), "");
    // An event is ticked so that the compile is not refused for a missing event instead.
    ui.Set("chInsert", true);
    TDialogScript dialogs;
    dialogs.ExpectMessage("There is an error in entry field 'Object name'.");
    ui.Click("aCompile");
    EXPECT_TRUE(dialogs.IsDone());
    EXPECT_TRUE(Executed().isEmpty());
}

TEST_F(TriggerEditor, CompoundNeedsALaterServerThan11AndForcesStatementLevel)
{
    // The version is set before Reconnect(), and the editor is opened after it; the tests that
    // change the version all keep this order.
    Sandbox.SetVersion("10.2.0.5");
    Reconnect();
    TDriver old = NewOn(ObjectKind::Table, "EMP");
    for (const char* disabled : {"rbCompound", "cbFollowSchema", "cbFollowTrigger"})
        EXPECT_FALSE(old.IsEnabled(disabled)) << disabled;
    // Nothing was edited, so the window closes without a question and no dialog has to be
    // scripted.
    old.Window().close();

    Sandbox.SetVersion("11.2.0.4");
    Reconnect();
    TDriver ui = NewOn(ObjectKind::Table, "EMP");
    ui.Click("rbCompound");
    // A compound trigger as a whole has no row level, so the choice is moved to statement level
    // and locked, and the WHEN page goes away.
    EXPECT_EQ(Editor(ui).rgForEach->ItemIndex(), TfmTableTriggerView::EachStatement);
    EXPECT_FALSE(ui.IsEnabled("rgForEach"));
    EXPECT_FALSE(Editor(ui).tsWhen->TabVisible());
    ui.Set("chInsert", true);
    EXPECT_TRUE(DDL(ui).contains("COMPOUND TRIGGER")) << DDL(ui);

    Prepare({"CREATE TRIGGER SCOTT.EMP_CT FOR INSERT ON SCOTT.EMP COMPOUND TRIGGER BEFORE STATEMENT IS BEGIN NULL; "
             "END BEFORE STATEMENT; END EMP_CT;",
             "CREATE TRIGGER SCOTT.EMP_AI AFTER INSERT ON SCOTT.EMP FOLLOWS SCOTT.EMP_CT BEGIN NULL; END;"});
    TDriver existing = Open(ObjectKind::Trigger, "SCOTT.EMP_CT");
    EXPECT_TRUE(existing.IsChecked("rbCompound"));
    TDriver following = Open(ObjectKind::Trigger, "SCOTT.EMP_AI");
    // FOLLOWS SCOTT.EMP_CT has to be split into its schema and its trigger name, each in its own
    // box.
    EXPECT_EQ(following.Text("cbFollowSchema"), "SCOTT");
    EXPECT_EQ(following.Text("cbFollowTrigger"), "EMP_CT");
}

TEST_F(TriggerEditor, TheTriggerToFollowIsChosenByTheUserAndTheDeleteKeyTakesItBack)
{
    Sandbox.SetVersion("11.2.0.4");
    Reconnect();
    TDriver ui = NewOn(ObjectKind::Table, "EMP");
    // Choosing the schema lists its triggers and follows none of them yet.
    ui.Set("chInsert", true).Set("cbFollowSchema", "SCOTT");
    EXPECT_EQ(ui.Text("cbFollowTrigger"), "");
    // A schema alone must not produce a clause, since FOLLOWS needs the name of a trigger.
    EXPECT_FALSE(DDL(ui).contains("FOLLOWS")) << DDL(ui);
    ui.Set("cbFollowTrigger", "EMP_BI");
    EXPECT_EQ(ui.Text("cbFollowTrigger"), "EMP_BI");
    EXPECT_TRUE(DDL(ui).contains("FOLLOWS SCOTT.EMP_BI")) << DDL(ui);
    ui.Focus("cbFollowTrigger").Press("Delete");
    EXPECT_EQ(ui.Text("cbFollowTrigger"), "");
    // The other keys keep their meaning.
    ui.Set("cbFollowTrigger", "EMP_BI").Focus("cbFollowTrigger").Press("Shift+Delete");
    EXPECT_EQ(ui.Text("cbFollowTrigger"), "EMP_BI");
}

TEST_F(TriggerEditor, AnAfterStatementTriggerOpensAsWrittenAndAStatementLevelLosesTheWhenClause)
{
    Prepare({"CREATE TRIGGER SCOTT.EMP_AS AFTER UPDATE ON SCOTT.EMP BEGIN NULL; END;"});
    TDriver existing = Open(ObjectKind::Trigger, "SCOTT.EMP_AS");
    EXPECT_TRUE(existing.IsChecked("rbAfter"));
    EXPECT_EQ(Editor(existing).rgForEach->ItemIndex(), TfmTableTriggerView::EachStatement);
    // AFTER and statement level both differ from what a new trigger starts with, so a compile that
    // sends nothing shows they were read from the stored trigger.
    EXPECT_TRUE(Editor(existing).CompileObject());
    EXPECT_EQ(Executed(), QStringList());

    TDriver ui = NewOn(ObjectKind::Table, "EMP");
    ui.Set("chInsert", true);
    Editor(ui).frmWhen->SetEditorText("NEW.SAL > 0");
    EXPECT_TRUE(DDL(ui).contains("WHEN (NEW.SAL > 0)")) << DDL(ui);
    ui.Set("rgForEach", 1);
    EXPECT_EQ(Editor(ui).rgForEach->ItemIndex(), TfmTableTriggerView::EachStatement);
    EXPECT_FALSE(Editor(ui).tsWhen->TabVisible());
    EXPECT_FALSE(DDL(ui).contains("WHEN (")) << DDL(ui);
    // Going to statement level discards the condition rather than just hiding its page.
    EXPECT_EQ(Editor(ui).frmWhen->GetEditorText(), "");
}

TEST_F(TriggerEditor, AnExistingRowTriggerOffersItsWhenPageWithOrWithoutAClause)
{
    // The WHEN page depends on the row level, not on whether a clause exists: the first case has
    // no clause but shows the page, while the last is at statement level and does not.
    const struct {
        const char* Name;
        const char* Statement;
        bool WhenPage;
        const char* When;
    } cases[] = {
        {"SCOTT.EMP_BR", "CREATE TRIGGER SCOTT.EMP_BR BEFORE INSERT ON SCOTT.EMP FOR EACH ROW BEGIN NULL; END;", true,
         ""},
        {"SCOTT.EMP_BW",
         "CREATE TRIGGER SCOTT.EMP_BW BEFORE INSERT ON SCOTT.EMP FOR EACH ROW WHEN (NEW.SAL > 0) BEGIN NULL; END;",
         true, "NEW.SAL > 0"},
        {"SCOTT.EMP_BS", "CREATE TRIGGER SCOTT.EMP_BS BEFORE INSERT ON SCOTT.EMP BEGIN NULL; END;", false, ""},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.Name);
        Prepare({test.Statement});
        TDriver ui = Open(ObjectKind::Trigger, test.Name);
        EXPECT_EQ(Editor(ui).tsWhen->TabVisible(), test.WhenPage);
        EXPECT_EQ(Editor(ui).frmWhen->GetEditorText().trimmed(), test.When);
        ui.Window().close();
        DestroyAllForms();
    }
}

TEST_F(TriggerEditor, TheTimingAndTheLevelChosenReachTheStatement)
{
    const struct {
        const char* Timing;
        int Level;
        const char* Clause;
        // Whether the DDL must contain FOR EACH ROW; the statement-level cases check that it is
        // absent.
        bool EachRow;
    } cases[] = {
        {"rbBefore", TfmTableTriggerView::EachRow, "BEFORE INSERT\r\n ON SCOTT.EMP", true},
        {"rbBefore", TfmTableTriggerView::EachStatement, "BEFORE INSERT\r\n ON SCOTT.EMP", false},
        {"rbAfter", TfmTableTriggerView::EachRow, "AFTER INSERT\r\n ON SCOTT.EMP", true},
        {"rbAfter", TfmTableTriggerView::EachStatement, "AFTER INSERT\r\n ON SCOTT.EMP", false},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(std::string(test.Timing) + " " + std::to_string(test.Level));
        TDriver ui = NewOn(ObjectKind::Table, "EMP");
        ui.Set("chInsert", true).Click(test.Timing);
        Editor(ui).rgForEach->SetItemIndex(test.Level);
        const QString ddl = DDL(ui);
        EXPECT_TRUE(ddl.contains(test.Clause)) << ddl;
        EXPECT_EQ(ddl.contains("FOR EACH ROW"), test.EachRow) << ddl;
        TDialogScript dialogs;
        // The new trigger was edited and never compiled, so closing asks about saving. The answer
        // No lets the window close without sending the trigger.
        dialogs.ExpectMessage("Save changes?", ModalResult::No);
        ui.Window().close();
        DestroyAllForms();
    }
}

TEST_F(TriggerEditor, ACallLosesItsFinalSemicolonAndSwitchingTheBodyAsksFirst)
{
    TDriver ui = NewOn(ObjectKind::Table, "EMP");
    ui.Set("chDelete", true);
    TDialogScript dialogs;
    // Answering No must also put the radio button back, or the form would say CALL over the text
    // of a block.
    dialogs.ExpectMessage("Discard current body text?", ModalResult::No);
    ui.Click("rbUseProc");
    EXPECT_TRUE(ui.IsChecked("rbUsePLSQL"));

    dialogs.ExpectMessage("Discard current body text?", ModalResult::Yes);
    ui.Click("rbUseProc");
    EXPECT_TRUE(Editor(ui).frmDef->GetEditorText().startsWith("PROCEDURE_NAME"));
    // Both the semicolon and the spaces after it have to go: the DDL must have the line break
    // directly after ARCHIVE_EMP.
    Editor(ui).frmDef->SetEditorText("SCOTT.ARCHIVE_EMP;  ");
    const QString ddl = DDL(ui);
    EXPECT_TRUE(ddl.contains("CALL SCOTT.ARCHIVE_EMP\r\n")) << ddl;

    // A block keeps its text as typed.
    dialogs.ExpectMessage("Discard current body text?", ModalResult::Yes);
    ui.Click("rbUsePLSQL");
    Editor(ui).frmDef->SetEditorText("BEGIN NULL; END;");
    EXPECT_TRUE(DDL(ui).contains("BEGIN NULL; END;\r\n/")) << DDL(ui);
}

TEST_F(TriggerEditor, AnExistingCallAsksBeforeItBecomesABlockAndItsOwnKindAsksNothing)
{
    Prepare({"CREATE TRIGGER SCOTT.EMP_AC AFTER DELETE ON SCOTT.EMP FOR EACH ROW CALL SCOTT.ARCHIVE_EMP"});
    TDriver ui = Open(ObjectKind::Trigger, "SCOTT.EMP_AC");
    const QString call = Editor(ui).frmDef->GetEditorText();
    EXPECT_TRUE(call.contains("ARCHIVE_EMP")) << call;
    ExpectAReopenedCallKeepsItsKind(ui, Editor(ui));

    TDialogScript dialogs;
    dialogs.ExpectMessage("Discard current body text?", ModalResult::Yes);
    ui.Click("rbUsePLSQL");
    EXPECT_TRUE(ui.IsChecked("rbUsePLSQL"));
    // The call's text would not be valid as a block, so the switch has to replace it.
    EXPECT_NE(Editor(ui).frmDef->GetEditorText(), call);
    Editor(ui).frmDef->SetEditorText("BEGIN NULL; END;");
    ui.Click("aCompile");
    ASSERT_FALSE(Executed().isEmpty());
    EXPECT_TRUE(Executed().last().contains("BEGIN NULL; END;")) << Executed().last();
    EXPECT_FALSE(Executed().last().contains("CALL ")) << Executed().last();
}

TEST_F(TriggerEditor, TheSchemaRenewsAProposedNameButNotATypedOne)
{
    // Takes the name TRIGGER1 in SCOTT on another table, DEPT, which shows that the proposed name
    // is made unique within the schema and not per table.
    Prepare({"CREATE TRIGGER SCOTT.TRIGGER1 BEFORE INSERT ON SCOTT.DEPT BEGIN NULL; END;"});
    TDriver ui = NewOn(ObjectKind::Table, "EMP");
    EXPECT_EQ(ui.Text("edName"), "TRIGGER2");
    // TRIGGER1 is free in SYSTEM, so the untouched proposal goes from TRIGGER2 back to TRIGGER1.
    ui.Set("cbSchema", "SYSTEM");
    EXPECT_EQ(ui.Text("edName"), "TRIGGER1");
    // Returning to SCOTT would propose a name again, but a typed one has to survive the change.
    ui.Type("edName", "MINE").Set("cbSchema", "SCOTT");
    EXPECT_EQ(ui.Text("edName"), "MINE");
}

using GalleryEditors = TEditorTest;

// Checks nothing itself; it passes the window of a stored trigger's editor to SavePages. The alias
// above gives it a suite name of its own, so it can be filtered apart from the other tests.
TEST_F(GalleryEditors, Trigger)
{
    SavePages(Sized(Open(ObjectKind::Trigger, "SCOTT.EMP_SAL_AUDIT").Window()), "editors-trigger");
}

TEST_F(TriggerEditor, CompoundAndFollowsComeOnlyAfterRelease11Itself)
{
    for (const auto& [version, offered] : {std::pair{"11.0.0.0", false}, {"11.0.0.0.1", true}}) {
        Sandbox.SetVersion(version);
        Reconnect();
        TDriver ui = NewOn(ObjectKind::Table, "EMP");
        for (const char* control : {"rbCompound", "cbFollowSchema", "cbFollowTrigger"})
            EXPECT_EQ(ui.IsEnabled(control), offered) << control << ' ' << version;
        ui.Window().close();
    }
}

} // namespace
} // namespace quillon::test
