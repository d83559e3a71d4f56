/*
 * Drives the database trigger editor through its window and checks the events it offers, the input
 * it refuses and the SQL it sends. A test gets its window from New or Open, clicks controls by
 * name, sets the body through the editor object and compiles with aCompile. Message boxes are
 * announced to a dialog script before the click that raises them. Executed() keeps its statements
 * through a test, so later checks compare its size with an earlier one.
 */
#include "editors/support/editor_test.h"
#include "editors/triggers/database_trigger_editor.h"
#include "metadata/support/grammar.h"

namespace quillon::test {
namespace {

using ::testing::ElementsAre;

class DatabaseTriggerEditor : public TEditorTest {
protected:
    // The cast is to a reference, so a window of another class throws std::bad_cast and fails the
    // test instead of passing on a null.
    static TfmDatabaseTriggerView& Editor(const TDriver& ui)
    {
        return dynamic_cast<TfmDatabaseTriggerView&>(ui.Window());
    }

    /// The texts of the events that can be ticked.
    static QStringList Offered(const TfmDatabaseTriggerView& editor)
    {
        QStringList offered;
        // Box i belongs to Events()[i] and the result keeps that order, so the expected lists in
        // the tests follow the order of the table.
        for (size_t i = 0; i < TfmDatabaseTriggerView::Events().size(); ++i) {
            if (editor.EventBox(int(i))->isEnabled())
                offered << TfmDatabaseTriggerView::Events()[i].Text;
        }
        return offered;
    }
};

TEST_F(DatabaseTriggerEditor, OffersTheEventsOfTheFamilyTimingAndServer)
{
    TDriver ui = New(ObjectKind::DatabaseTrigger);
    TfmDatabaseTriggerView& editor = Editor(ui);
    EXPECT_EQ(ui.Text("edName"), "DBTRIGGER1");
    EXPECT_EQ(Offered(editor).size(), 14);
    ui.Click("rbDatabase").Click("rbAfter");
    EXPECT_EQ(Offered(editor), (QStringList{"Server error", "Logon", "Startup", "Suspend", "DB role change"}));
    ui.Click("chEventLogon");
    // Logon is offered for AFTER only. Moving to BEFORE takes its box away, and the tick made
    // above has to go with it.
    ui.Click("rbBefore");
    EXPECT_EQ(Offered(editor), (QStringList{"Logoff", "Shutdown"}));
    EXPECT_FALSE(ui.IsChecked("chEventLogon"));

    // The version changes behind the window's back, so a click that changes the family has to
    // follow before the offer is read.
    Database.ServerVersion = 92000;
    ui.Click("rbDDL");
    EXPECT_EQ(Offered(editor), (QStringList{"Alter", "Create", "Drop"}));
    // The first release 10 brings the others.
    Database.ServerVersion = 100000;
    // The DDL family is chosen already, so the test goes to the other family and back to have the
    // events worked out again.
    ui.Click("rbDatabase").Click("rbDDL");
    EXPECT_TRUE(Offered(editor).contains("Truncate")) << Offered(editor).join(", ").toStdString();
}

TEST_F(DatabaseTriggerEditor, RefusesATriggerWithoutAnEventOrABody)
{
    TDriver ui = New(ObjectKind::DatabaseTrigger);
    TDialogScript dialogs;
    dialogs.ExpectMessage("There is an error in entry field ' On Event '.");
    ui.Click("aCompile");
    Editor(ui).frmDef->SetEditorText("/* */ ;\r\n");
    ui.Click("chEventCreate");
    Editor(ui).frmDef->SetEditorText("\"::/\\?*[]<>|\r\n");
    // With an event ticked the check gets past 'On Event' and reaches the body, where punctuation
    // without a word counts as no body. Neither attempt may send a statement.
    dialogs.ExpectMessage("There is an error in entry field 'Body'.");
    ui.Click("aCompile");
    EXPECT_EQ(Executed(), QStringList());
}

TEST_F(DatabaseTriggerEditor, CreatesASchemaTriggerAndReopensIt)
{
    TDriver ui = New(ObjectKind::DatabaseTrigger);
    ui.Click("chEventCreate").Click("chEventDrop").Set("gbTriggerOn", "Schema").Set("cbTriggerOn", "SCOTT");
    Editor(ui).frmDef->SetEditorText("BEGIN\r\n  NULL;\r\nEND;");
    const char* fixedOnceCreated[]{"edName", "gbTriggerOn", "cbTriggerOn"};
    for (const char* box : fixedOnceCreated)
        EXPECT_TRUE(ui.IsEnabled(box)) << box;
    ui.Click("aCompile");
    for (const char* box : fixedOnceCreated)
        EXPECT_FALSE(ui.IsEnabled(box)) << box;
    ASSERT_EQ(Executed().size(), 1);
    EXPECT_TRUE(Executed()[0].startsWith("CREATE TRIGGER SCOTT.DBTRIGGER1 BEFORE CREATE OR DROP ON SCOTT.SCHEMA"))
        << Executed()[0];
    EXPECT_EQ(Explored.Nodes, QStringList{"add SCOTT.DBTRIGGER1"});

    TDriver reopened = Open(ObjectKind::DatabaseTrigger, "SCOTT.DBTRIGGER1");
    // Opening a trigger that is already on screen hands back its window. The count of one at the
    // end shows that neither F5 nor CloseQuery sent anything.
    EXPECT_EQ(&reopened.Window(), &ui.Window());
    ui.Press("F5");
    EXPECT_EQ(Editor(ui).gbTriggerOn->ItemIndex(), TfmDatabaseTriggerView::OnSchema);
    EXPECT_EQ(ui.Text("cbTriggerOn"), "SCOTT");
    EXPECT_TRUE(ui.IsChecked("chEventCreate"));
    EXPECT_TRUE(ui.IsChecked("chEventDrop"));
    EXPECT_TRUE(Editor(ui).CloseQuery());
    EXPECT_EQ(Executed().size(), 1);
}

TEST_F(DatabaseTriggerEditor, AConditionShowsOnItsPageAndAChangedOneIsSent)
{
    Prepare({"CREATE TRIGGER SCOTT.ON_DDL BEFORE CREATE ON SCOTT.SCHEMA WHEN (ORA_DICT_OBJ_TYPE = 'TABLE') "
             "BEGIN NULL; END;"});
    TDriver ui = Open(ObjectKind::DatabaseTrigger, "SCOTT.ON_DDL");
    EXPECT_TRUE(Editor(ui).tsWhen->TabVisible());
    // The page shows the condition without the brackets of WHEN. They are put back in the
    // statement, so the text set below has none.
    EXPECT_EQ(Editor(ui).frmWhen->GetEditorText().trimmed(), "ORA_DICT_OBJ_TYPE = 'TABLE'");
    Editor(ui).frmWhen->SetEditorText("ORA_DICT_OBJ_TYPE = 'VIEW'");
    ui.Click("aCompile");
    ASSERT_EQ(Executed().size(), 1);
    EXPECT_TRUE(Executed()[0].contains("WHEN (ORA_DICT_OBJ_TYPE = 'VIEW')")) << Executed()[0];
}

TEST_F(DatabaseTriggerEditor, StoresTheEventsAsBitsAndACallWithoutItsSemicolon)
{
    struct Case {
        const char* Typed;
        const char* Body;
    };
    // Both spellings must come down to the bare SCOTT.LOG_IT; the second loses a blank, a
    // semicolon and a line break. The line end in the expected text catches any character left
    // after the name.
    for (const Case& one : {Case{"SCOTT.LOG_IT;", "SCOTT.LOG_IT"}, Case{"SCOTT.LOG_IT ; \r\n", "SCOTT.LOG_IT"}}) {
        TDriver ui = New(ObjectKind::DatabaseTrigger);
        TDialogScript dialogs;
        dialogs.ExpectMessage("Discard current body text?", ModalResult::Yes);
        ui.Click("rbUseProc").Click("chEventCreate").Click("chEventDrop");
        Editor(ui).frmDef->SetEditorText(one.Typed);
        const QString ddl = DDL(ui);
        EXPECT_TRUE(ddl.contains(QString("CALL ") + one.Body + "\r\n")) << ddl.toStdString();
        // Without the modified mark, closing has no unsaved work to ask about, and the next round
        // starts with a new window.
        Editor(ui).SetModified(false);
        ui.Window().close();
    }
}

TEST_F(DatabaseTriggerEditor, AReopenedCallAsksBeforeItBecomesABlockAndItsOwnKindAsksNothing)
{
    Prepare({"CREATE TRIGGER SCOTT.LOG_DDL BEFORE CREATE ON SCOTT.SCHEMA CALL SCOTT.LOG_IT"});
    TDriver ui = Open(ObjectKind::DatabaseTrigger, "SCOTT.LOG_DDL");
    ExpectAReopenedCallKeepsItsKind(ui, Editor(ui));
}

TEST_F(DatabaseTriggerEditor, SendsWhatTheOutsideGrammarAccepts)
{
    TDriver ui = New(ObjectKind::DatabaseTrigger);
    ui.Click("rbDatabase").Click("rbAfter").Click("chEventLogon").Click("chDisabled");
    Editor(ui).frmDef->SetEditorText("BEGIN\r\n  NULL;\r\nEND;");
    ui.Click("aCompile");
    const QStringList sent = Executed();
    ASSERT_EQ(sent.size(), 2);
    EXPECT_TRUE(sent[0].contains("AFTER LOGON ON DATABASE")) << sent[0];
    EXPECT_THAT(sent, ElementsAre(::testing::_, "ALTER TRIGGER SCOTT.DBTRIGGER1 DISABLE"));
    // A slash on its own line ends the PL/SQL of the trigger in a script, while the ALTER takes a
    // semicolon.
    EXPECT_TRUE(IsValidOracleScript(sent[0] + "\r\n/\r\n" + sent[1] + ";\r\n"));
}

TEST_F(DatabaseTriggerEditor, UntickingDisabledEnablesTheTriggerAgain)
{
    TDriver ui = New(ObjectKind::DatabaseTrigger);
    ui.Click("rbDatabase").Click("rbAfter").Click("chEventLogon").Click("chDisabled");
    Editor(ui).frmDef->SetEditorText("BEGIN\r\n  NULL;\r\nEND;");
    ui.Click("aCompile");
    ASSERT_EQ(Sandbox.Column("SELECT STATUS FROM DBA_TRIGGERS WHERE TRIGGER_NAME = 'DBTRIGGER1'", "SYS"),
              QStringList{"DISABLED"});
    const qsizetype before = Executed().size();
    ui.Click("chDisabled").Click("aCompile");
    // How many statements the second compile takes is left open; the status read from the
    // dictionary decides.
    EXPECT_GT(Executed().size(), before);
    EXPECT_EQ(Sandbox.Column("SELECT STATUS FROM DBA_TRIGGERS WHERE TRIGGER_NAME = 'DBTRIGGER1'", "SYS"),
              QStringList{"ENABLED"})
        << Executed().join("\n").toStdString();
}

using GalleryDatabaseTrigger = TEditorTest;

TEST_F(GalleryDatabaseTrigger, NewTrigger)
{
    SavePages(Sized(New(ObjectKind::DatabaseTrigger).Window()), "editors-database-trigger");
}

} // namespace
} // namespace quillon::test
