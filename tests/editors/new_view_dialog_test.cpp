/*
 * Drives the modal dialog that creates an Oracle view, mostly through its entry point
 * ShowNewViewDialog. The call blocks while the dialog is open, so a test first queues in a
 * TDialogScript what is to be done with the windows and messages it expects, and only then makes
 * the call. The queued handlers fill the frame "frmView" and press the buttons of "frmOkCancel".
 * Afterwards the tests compare the returned bool, the name written to the out parameter and the
 * statements listed in Executed(). The gallery test skips the entry point and only saves pictures
 * of the pages.
 */
#include "editors/framework/compile_dialog.h"
#include "editors/support/editor_test.h"
#include "editors/views/new_view_dialog.h"
#include "metadata/views/view.h"

namespace quillon::test {
namespace {

using NewViewDialog = TEditorTest;

TEST_F(NewViewDialog, CreatesTheViewAndAnswersItsName)
{
    // VIEW1 is taken beforehand, so the dialog must propose VIEW2. This statement is not among
    // those of Executed(), which later holds one entry, the new view's own.
    Prepare({"CREATE VIEW SCOTT.VIEW1 AS SELECT * FROM SCOTT.DEPT"});
    TDialogScript dialogs;
    dialogs.Expect<TfmOraNewViewModal>([](TDriver& ui) {
        EXPECT_TRUE(ui.Window().windowTitle().startsWith("New View - ["));
        EXPECT_EQ(ui.Text("frmView.cbSchema"), "SCOTT");
        EXPECT_EQ(ui.Text("frmView.edView"), "VIEW2");
        ui.Find<TfrmOraCreateView>("frmView").frmDef->SetEditorText("SELECT ENAME FROM SCOTT.EMP");
        ui.Set("frmView.chReadOnly", true);
        // The preview is read before OK is pressed, so it has to come from the fields as they
        // stand in the dialog.
        ui.OpenPage("frmView.tsDDL");
        EXPECT_TRUE(ui.Find<TDDLFrame>("frmView.frmDDL").GetDDLText().startsWith("CREATE VIEW SCOTT.VIEW2"));
        ui.Click("frmOkCancel.buOK");
    });
    QString name;
    EXPECT_TRUE(ShowNewViewDialog(Database, name));
    EXPECT_EQ(name, "SCOTT.VIEW2");
    // ASSERT stops the test here when nothing was run, because the next line reads the first
    // entry.
    ASSERT_EQ(Executed().size(), 1);
    EXPECT_TRUE(Executed()[0].contains("WITH READ ONLY")) << Executed()[0];
    // Success also shows outside the dialog: the explorer is told of one added node, and the
    // loaded list of views finds the new one.
    EXPECT_EQ(Explored.Nodes, QStringList{"add SCOTT.VIEW2"});
    EXPECT_TRUE(Database.Get<TOraViews>().FindItem("VIEW2", "SCOTT"));
}

// The name field wins over the name in the pasted text: OLD_NAME and OR REPLACE both fall away,
// and the proposed VIEW1 is created.
TEST_F(NewViewDialog, AQueryPastedWithItsOwnHeaderGivesWhatFollowsItsAs)
{
    TDialogScript dialogs;
    dialogs.Expect<TfmOraNewViewModal>([](TDriver& ui) {
        ui.Find<TfrmOraCreateView>("frmView").frmDef->SetEditorText(
            "CREATE OR REPLACE VIEW SCOTT.OLD_NAME AS SELECT ENAME FROM SCOTT.EMP");
        ui.Click("frmOkCancel.buOK");
    });
    QString name;
    EXPECT_TRUE(ShowNewViewDialog(Database, name));
    ASSERT_EQ(Executed().size(), 1);
    // simplified() turns each run of white space into one blank, so the line breaks of the
    // generated statement do not matter.
    EXPECT_TRUE(Executed()[0].simplified().startsWith("CREATE VIEW SCOTT.VIEW1 AS SELECT ENAME FROM SCOTT.EMP"))
        << Executed()[0];
    EXPECT_FALSE(Executed()[0].contains("OLD_NAME")) << Executed()[0];
}

TEST_F(NewViewDialog, AViewTheServerRefusesIsToldAndTheDialogStays)
{
    // Makes statements that match the pattern fail with error 942, whatever their query is.
    Sandbox.Fail("CREATE VIEW%", 942);
    TDialogScript dialogs;
    dialogs.Expect<TfmOraNewViewModal>([](TDriver& ui) {
        ui.Find<TfrmOraCreateView>("frmView").frmDef->SetEditorText("SELECT ENAME FROM SCOTT.NOWHERE");
        // The compile dialog opens inside the click on OK, so its answer has to be queued in a
        // second script before that click.
        TDialogScript inner;
        inner.Expect<TfmCompile>([](TDriver& compile) { compile.Click("buRollback"); });
        ui.Click("frmOkCancel.buOK");
        EXPECT_TRUE(inner.IsDone());
        EXPECT_TRUE(ui.Window().isVisible());
        // The refused view still has its name, so Cancel asks. No closes the dialog, and the call
        // answers false.
        inner.ExpectMessage("Save changes?", ModalResult::No);
        ui.Click("frmOkCancel.buCancel");
    });
    QString name;
    EXPECT_FALSE(ShowNewViewDialog(Database, name));
}

TEST_F(NewViewDialog, EachOptionAndTheColumnListReachTheStatement)
{
    // One row for each option: the check box to set (null for none), the column list to type
    // (empty for none) and the text that the DDL must then contain.
    const struct {
        const char* Box;
        const char* Fields;
        const char* Clause;
    } cases[] = {
        {"frmView.chForce", "", "CREATE FORCE VIEW SCOTT.VIEW1"},
        {"frmView.chCheckOption", "", "WITH CHECK OPTION"},
        {"frmView.chReadOnly", "", "WITH READ ONLY"},
        {nullptr, "NO, WHO", "SCOTT.VIEW1 ( NO, WHO ) AS"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.Clause);
        QString ddl;
        TDialogScript dialogs;
        dialogs.Expect<TfmOraNewViewModal>([&](TDriver& ui) {
            ui.Find<TfrmOraCreateView>("frmView").frmDef->SetEditorText("SELECT ENAME FROM SCOTT.EMP");
            if (test.Box)
                ui.Set(test.Box, true);
            if (*test.Fields)
                ui.Type("frmView.edFields", test.Fields);
            ui.OpenPage("frmView.tsDDL");
            // Copied out while the dialog is open, since its frames cannot be relied on after the
            // call returns.
            ddl = ui.Find<TDDLFrame>("frmView.frmDDL").GetDDLText().simplified();
            ui.Click("frmOkCancel.buCancel");
        });
        dialogs.ExpectMessage("Save changes?", ModalResult::No);
        QString name;
        EXPECT_FALSE(ShowNewViewDialog(Database, name));
        EXPECT_TRUE(ddl.contains(test.Clause)) << ddl;
        // An option must not bring in another. For "WITH READ ONLY" the words FORCE and CHECK
        // OPTION must be absent; for the row with the column list all three must be.
        for (const char* other : {"FORCE", "CHECK OPTION", "READ ONLY"}) {
            if (!QString(test.Clause).contains(other))
                EXPECT_FALSE(ddl.contains(other)) << other << "\n" << ddl;
        }
        EXPECT_EQ(Executed(), QStringList());
    }
}

TEST_F(NewViewDialog, ABlankNameDisablesOkAndCancelAsksOnlyWithAName)
{
    TDialogScript dialogs;
    dialogs.Expect<TfmOraNewViewModal>([](TDriver& ui) {
        // Clears the proposed name, which is the only thing that changes between this part and the
        // second one below.
        ui.Set("frmView.edView", "");
        EXPECT_FALSE(ui.IsEnabled("frmOkCancel.buOK"));
        // The DDL of a view without a name cannot be shown.
        TDialogScript inner;
        inner.ExpectMessage("View name is not specified.");
        auto& frame = ui.Find<TfrmOraCreateView>("frmView");
        // The page is set on the control itself, because the switch is refused: the message comes
        // up and the view page is the active one again.
        frame.pcViewInfo->SetActivePage(frame.tsDDL);
        EXPECT_EQ(frame.pcViewInfo->ActivePage(), frame.tsView);
        // No question is queued for this click, since a view without a name is closed without
        // asking.
        ui.Click("frmOkCancel.buCancel");
    });
    QString name;
    EXPECT_FALSE(ShowNewViewDialog(Database, name));

    // Here nothing is edited at all. The proposed name alone is enough for Cancel to ask.
    dialogs.Expect<TfmOraNewViewModal>([](TDriver& ui) { ui.Click("frmOkCancel.buCancel"); });
    dialogs.ExpectMessage("Save changes?", ModalResult::No);
    EXPECT_FALSE(ShowNewViewDialog(Database, name));
    EXPECT_EQ(Executed(), QStringList());
}

TEST_F(NewViewDialog, AnotherSchemaRenewsTheProposedNameOnly)
{
    Prepare({"CREATE VIEW SCOTT.VIEW1 AS SELECT * FROM SCOTT.DEPT"});
    TDialogScript dialogs;
    dialogs.Expect<TfmOraNewViewModal>([](TDriver& ui) {
        EXPECT_EQ(ui.Text("frmView.edView"), "VIEW2");
        auto& frame = ui.Find<TfrmOraCreateView>("frmView");
        // Stands for the user opening the list of schemas before choosing from it.
        emit frame.cbSchema->PopupOpening();
        // HR has no VIEW1, so the proposal goes from VIEW2 back to VIEW1.
        ui.Set("frmView.cbSchema", "HR");
        EXPECT_EQ(ui.Text("frmView.edView"), "VIEW1");
        // A typed name is no proposal any more. Going back to SCOTT would otherwise give VIEW2
        // again.
        ui.Set("frmView.edView", "MINE").Set("frmView.cbSchema", "SCOTT");
        EXPECT_EQ(ui.Text("frmView.edView"), "MINE");
        ui.Click("frmOkCancel.buCancel");
    });
    dialogs.ExpectMessage("Save changes?", ModalResult::No);
    QString name;
    EXPECT_FALSE(ShowNewViewDialog(Database, name));
}

TEST_F(NewViewDialog, AFailedCreateKeepsTheDialogOpen)
{
    TDialogScript dialogs;
    dialogs.Expect<TfmOraNewViewModal>([](TDriver& ui) {
        ui.Find<TfrmOraCreateView>("frmView").frmDef->SetEditorText("SELECT FROM NOWHERE_AT_ALL");
        ui.Click("frmOkCancel.buOK");
        EXPECT_TRUE(ui.IsOpen());
        // The second attempt is made in the same dialog, which shows that a failure leaves it
        // usable.
        ui.Find<TfrmOraCreateView>("frmView").frmDef->SetEditorText("SELECT * FROM SCOTT.DEPT");
        ui.Click("frmOkCancel.buOK");
    });
    // Used while the handler above is still running, by its first OK. One entry is enough, as the
    // second OK succeeds without a compile window.
    dialogs.Expect<TfmCompile>([](TDriver& dialog) { dialog.Click("buRollback"); });
    QString name;
    EXPECT_TRUE(ShowNewViewDialog(Database, name));
    EXPECT_EQ(name, "SCOTT.VIEW1");
}

TEST_F(NewViewDialog, TheQueryBuilderStartsEmptyAndGivesItsQueryBack)
{
    TDialogScript dialogs;
    dialogs.Expect<TfmOraNewViewModal>([](TDriver& ui) {
        auto& frame = ui.Find<TfrmOraCreateView>("frmView");
        TDialogScript builder;
        builder.Expect<TfmOraModalSQLBuilder>([](TDriver& window) {
            auto& dialog = dynamic_cast<TfmOraModalSQLBuilder&>(window.Window());
            EXPECT_EQ(dialog.Frame().GetQueryText().trimmed(), "");
            // Puts one table into the builder, so that the query handed back can be told from the
            // empty one it started with.
            dialog.Frame().AddTables({TExplorerObject(dialog.Frame().Database(), ObjectKind::Table, "DEPT", "SCOTT")});
            window.Click("buOK");
        });
        ui.Click("bQBuilder");
        EXPECT_TRUE(builder.IsDone());
        EXPECT_TRUE(frame.frmDef->GetEditorText().contains("DEPT")) << frame.frmDef->GetEditorText();
        ui.Click("frmOkCancel.buCancel");
    });
    // Leaving with a name asks, and Yes creates the view.
    dialogs.ExpectMessage("Save changes?", ModalResult::Yes);
    QString name;
    // The dialog was left by Cancel, yet Yes to the question creates the view, so the call answers
    // true.
    EXPECT_TRUE(ShowNewViewDialog(Database, name));
    // Proves that the question really was asked, and not that the view came about in another way.
    EXPECT_TRUE(dialogs.IsDone());
    ASSERT_EQ(Executed().size(), 1);
    EXPECT_TRUE(Executed()[0].startsWith("CREATE VIEW SCOTT.VIEW1")) << Executed()[0];
    EXPECT_TRUE(Executed()[0].contains("DEPT")) << Executed()[0];
}

using GalleryEditors = TEditorTest;

TEST_F(GalleryEditors, NewViewDialog)
{
    // The form is made without the entry point, so the test itself has to give the frame its
    // database and its name.
    const auto dialog = CreateForm<TfmOraNewViewModal>();
    dialog->frmView->SetDatabase(&Database);
    dialog->frmView->SetInitialName("SCOTT.VIEW");
    SavePages(*dialog, "editors-new-view");
}

TEST_F(NewViewDialog, CancelToTheSaveQuestionKeepsTheDialogOpen)
{
    TDialogScript dialogs;
    bool openAfterCancel = false;
    dialogs.Expect<TfmOraNewViewModal>([&](TDriver& ui) {
        ui.Find<TfrmOraCreateView>("frmView").frmDef->SetEditorText("SELECT ENAME FROM SCOTT.EMP");
        // Each answer is queued just before the click that needs it, into the script whose handler
        // is running. The first click must leave the window open for the second.
        dialogs.ExpectMessage("Save changes?", ModalResult::Cancel);
        ui.Click("frmOkCancel.buCancel");
        // Noted here and checked after the call, when the window itself is gone.
        openAfterCancel = ui.Window().isVisible();
        dialogs.ExpectMessage("Save changes?", ModalResult::No);
        ui.Click("frmOkCancel.buCancel");
    });
    QString name;
    EXPECT_FALSE(ShowNewViewDialog(Database, name));
    EXPECT_TRUE(openAfterCancel);
    EXPECT_TRUE(dialogs.IsDone());
    EXPECT_EQ(Executed(), QStringList());
}

} // namespace
} // namespace quillon::test
