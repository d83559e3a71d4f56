/*
 * Runs the view editor against a sandbox database and checks what its pages show and which
 * statements reach the server. The usual path is that Open() or New() hands back a TDriver, the
 * test changes fields by component name or directly through Editor(), clicks aCompile and compares
 * Executed() or Sent(). Statements given to Prepare() set the scene and do not count as sent by
 * the editor. Routes, the server version and the confirmations outlive a single window, so the
 * tests that replace a route put it back through a scope guard. Questions that a command will ask
 * have to be queued in a TDialogScript before the command runs.
 */
#include "datagrid/frame/transfer_routes.h"
#include "editors/framework/compile_dialog.h"
#include "editors/framework/routes.h"
#include "editors/support/editor_test.h"
#include "editors/tables/table_routes.h"
#include "editors/views/view_editor.h"
#include "oracle/query.h"
#include "querybuilder/windows/modal_builder.h"

namespace quillon::test {
namespace {

class ViewEditor : public TEditorTest {
protected:
    // The cast is to a reference, so a window of another class ends the test with std::bad_cast
    // instead of giving a null pointer that later lines would use.
    static TfmViewView& Editor(const TDriver& ui) { return dynamic_cast<TfmViewView&>(ui.Window()); }
};

// Unquoted names come back in lower case however they were typed, so HR.V2 gives hr and v2, while
// quoted names lose only their quotes. The query is whatever follows AS and keeps its own letter
// case. Text that is not a complete header must give empty parts rather than an error.
TEST(ViewHeader, TakesSchemaAndNameFromACreateStatement)
{
    struct Case {
        const char* Text;
        const char* Schema;
        const char* Name;
        const char* Query;
    };
    // The borderline cases differ in how much they give: a header that ends right after ABC yields
    // no name at all, whereas V3 with a column list yields its name although no AS follows. An
    // unclosed quote yields nothing, because the end of the name cannot be found.
    for (const Case& c : {
             Case{"create view hr.emp_v as select * from emp", "hr", "emp_v", "select * from emp"},
             Case{"  CREATE OR REPLACE VIEW V1 (A, B) AS SELECT 1, 2 FROM DUAL", "", "v1", "SELECT 1, 2 FROM DUAL"},
             Case{"CREATE VIEW \"Mixed\".\"My View\" AS SELECT 1 FROM DUAL", "Mixed", "My View", "SELECT 1 FROM DUAL"},
             Case{"CREATE VIEW HR.V2(A, B) AS SELECT 1, 2 FROM DUAL", "hr", "v2", "SELECT 1, 2 FROM DUAL"},
             Case{"CREATE VIEW \"My View\"(A) AS SELECT 1 FROM DUAL", "", "My View", "SELECT 1 FROM DUAL"},
             Case{"CREATE VIEW ABC", "", "", ""},
             // Without AS nothing of the text is taken for the query.
             Case{"CREATE VIEW V3 (A) SELECT 1 FROM DUAL", "", "v3", ""},
             Case{"CREATE VIEW \"unclosed AS SELECT 1 FROM DUAL", "", "", ""},
             Case{"SELECT * FROM EMP", "", "", ""},
         }) {
        const TViewHeader header = ParseViewNameFromQuery(c.Text);
        EXPECT_EQ(header.Schema, c.Schema) << c.Text;
        EXPECT_EQ(header.Name, c.Name) << c.Text;
        EXPECT_EQ(header.Query, c.Query) << c.Text;
    }
}

TEST_F(ViewEditor, OnlyAnInvalidViewOffersToRecompileWhatItDependsOn)
{
    QStringList asked;
    const auto before = routes::RecompileDependencies;
    routes::RecompileDependencies = [&](const TExplorerObject& object, bool withDebugInfo) {
        asked << object.GetCaption() + (withDebugInfo ? " with debug info" : "");
    };
    // The guard puts the route back even when an ASSERT leaves the test early. Without it the
    // route would keep a lambda that refers to the local list asked after that list is gone.
    const auto restore = qScopeGuard([&] { routes::RecompileDependencies = before; });
    // Dropping T9 invalidates both views. The table is then made again and V10 alone is compiled,
    // so V10 is valid while V9 still waits for its next compilation.
    Prepare({"CREATE TABLE SCOTT.T9 (N NUMBER)", "CREATE VIEW SCOTT.V9 AS SELECT N FROM SCOTT.T9",
             "CREATE VIEW SCOTT.V10 AS SELECT N FROM SCOTT.T9", "DROP TABLE SCOTT.T9",
             "CREATE TABLE SCOTT.T9 (N NUMBER)", "ALTER VIEW SCOTT.V10 COMPILE"});
    TDriver valid = Open(ObjectKind::View, "SCOTT.V10");
    EXPECT_FALSE(Editor(valid).aRecompileDep->isVisible());
    // T9 goes again before V9 is opened. Oracle revalidates an invalid view on first use when its
    // table exists, so with T9 in place the mere reading of V9 could make it valid and hide the
    // command.
    Prepare({"DROP TABLE SCOTT.T9"});
    TDriver invalid = Open(ObjectKind::View, "SCOTT.V9");
    ASSERT_TRUE(Editor(invalid).aRecompileDep->isVisible());
    Editor(invalid).aRecompileDep->trigger();
    EXPECT_EQ(asked, QStringList{"SCOTT.V9 with debug info"});
}

TEST_F(ViewEditor, ANewViewStartsWithSelectAndIsCreated)
{
    TDriver ui = New(ObjectKind::View);
    EXPECT_EQ(ui.Text("edName"), "VIEW1");
    EXPECT_EQ(Editor(ui).frmSQL->GetEditorText(), "SELECT");
    EXPECT_FALSE(Editor(ui).tsData->TabVisible());
    EXPECT_FALSE(Editor(ui).tsDependencies->TabVisible());

    // Message boxes are modal, so the expected message has to be queued before the click that
    // raises it. The blank query must stop at that message and leave Executed() empty.
    TDialogScript dialogs;
    Editor(ui).frmSQL->SetEditorText(" \r\n ");
    dialogs.ExpectMessage("There is an error in entry field.");
    ui.Click("aCompile");
    EXPECT_EQ(Executed(), QStringList());

    Editor(ui).frmSQL->SetEditorText("SELECT EMPNO, ENAME FROM SCOTT.EMP");
    ui.Type("edFields", "NO, \"Name\"");
    // DDL() gives the statement without running it, which is why Executed() still holds exactly
    // one entry after the click below. One column is typed plainly and one in quotes, to see that
    // the quotes of the second reach the statement.
    const QString ddl = DDL(ui);
    EXPECT_TRUE(ddl.startsWith("CREATE VIEW SCOTT.VIEW1")) << ddl;
    EXPECT_TRUE(ddl.contains("\"Name\"")) << ddl;
    ui.Click("aCompile");
    ASSERT_EQ(Executed().size(), 1);
    EXPECT_TRUE(Executed()[0].startsWith("CREATE VIEW SCOTT.VIEW1")) << Executed()[0];
    EXPECT_EQ(Explored.Nodes, QStringList{"add SCOTT.VIEW1"});
    // Once created, the view has a fixed name, and the pages that need an existing object appear.
    // The same window has thus moved from creating to editing.
    EXPECT_FALSE(ui.IsEnabled("edName"));
    EXPECT_TRUE(Editor(ui).tsData->TabVisible());
}

TEST_F(ViewEditor, TheQueryBuilderStartsEmptyOnTheUntouchedQueryAndGivesBackWhatItBuilt)
{
    TDriver ui = New(ObjectKind::View);
    ExpectQueryBuilderStartsEmptyAndGivesBack(ui, Editor(ui));
}

TEST_F(ViewEditor, ReadOnlyReplacesTheViewAndAnUntouchedOneSendsNothing)
{
    TDriver ui = Open(ObjectKind::View, "SCOTT.EMP_DEPT");
    EXPECT_TRUE(Editor(ui).frmSQL->GetEditorText().contains("FROM EMP E, DEPT D"));
    // CompileObject() returns true although nothing was changed: having nothing to send counts as
    // success, not as a failure.
    EXPECT_TRUE(Editor(ui).CompileObject());
    EXPECT_EQ(Executed(), QStringList());
    // Empties the record of tree notices, so that the exact comparison at the end sees the update
    // made by this compile and nothing from before it.
    Explored.Nodes.clear();

    ui.Set("chCheckOption", true);
    EXPECT_TRUE(ui.IsEnabled("edConsName"));
    ui.Set("chReadOnly", true);
    EXPECT_FALSE(ui.IsChecked("chCheckOption"));
    EXPECT_FALSE(ui.IsEnabled("edConsName"));
    ui.Click("aCompile");
    ASSERT_EQ(Executed().size(), 1);
    EXPECT_TRUE(Executed()[0].startsWith("CREATE OR REPLACE VIEW SCOTT.EMP_DEPT")) << Executed()[0];
    EXPECT_TRUE(Executed()[0].contains("WITH READ ONLY")) << Executed()[0];
    EXPECT_FALSE(Executed()[0].contains("CHECK OPTION")) << Executed()[0];
    EXPECT_EQ(Explored.Nodes, QStringList{"update SCOTT.EMP_DEPT"});
}

// The same query with other line ends, as pasted from a file, changes neither the query nor its columns.
TEST_F(ViewEditor, AQueryThatDiffersOnlyInItsLineEndsKeepsItsColumns)
{
    Prepare({"CREATE VIEW SCOTT.TWO_LINES (NO) AS SELECT EMPNO\r\nFROM SCOTT.EMP"});
    TDriver ui = Open(ObjectKind::View, "SCOTT.TWO_LINES");
    Editor(ui).frmSQL->SetEditorText("SELECT EMPNO\nFROM SCOTT.EMP");
    // The changed force option gives the compile something to send, since an untouched view sends
    // nothing. If LF instead of CRLF counted as a new query, the column list would be dropped as
    // it is for a really new query, and NO would be missing from the statement.
    ui.Set("chForce", true).Click("aCompile");
    ASSERT_EQ(Executed().size(), 1);
    EXPECT_THAT(Executed()[0].toStdString(), testing::ContainsRegex(R"(TWO_LINES *\( *"?NO"? *\))")) << Executed()[0];
}

TEST_F(ViewEditor, AViewWithACheckOptionOpensWithItsConstraintName)
{
    Prepare({"CREATE VIEW SCOTT.EMP_CHECKED AS SELECT EMPNO, SAL FROM SCOTT.EMP WITH CHECK OPTION CONSTRAINT "
             "EMP_CHECKED_CK"});
    TDriver ui = Open(ObjectKind::View, "SCOTT.EMP_CHECKED");
    EXPECT_TRUE(ui.IsChecked("chCheckOption"));
    EXPECT_FALSE(ui.IsChecked("chReadOnly"));
    EXPECT_EQ(ui.Text("edConsName"), "EMP_CHECKED_CK");
    // Filling the boxes from the stored check option must not count as an edit, otherwise merely
    // opening the view would send a statement.
    EXPECT_TRUE(Editor(ui).CompileObject());
    EXPECT_EQ(Executed(), QStringList());
}

TEST_F(ViewEditor, TheLastChosenOfReadOnlyAndCheckOptionIsTheOneSent)
{
    // Both passes work on the same view, and the second opens it as the first left it, read only.
    // Its check option therefore has to clear a box that was already set on the server, not just
    // one ticked a moment ago.
    for (const auto& [first, last, clause, dropped] :
         {std::tuple{"chCheckOption", "chReadOnly", "WITH READ ONLY", "CHECK OPTION"},
          {"chReadOnly", "chCheckOption", "WITH CHECK OPTION", "READ ONLY"}}) {
        SCOPED_TRACE(last);
        TDriver ui = Open(ObjectKind::View, "SCOTT.EMP_DEPT");
        ui.Set(first, true).Set(last, true);
        EXPECT_FALSE(ui.IsChecked(first));
        EXPECT_EQ(ui.IsEnabled("edConsName"), QString(last) == "chCheckOption");
        ui.Click("aCompile");
        const QStringList sent = Sent();
        ASSERT_EQ(sent.size(), 1);
        EXPECT_TRUE(sent[0].contains(clause)) << sent[0];
        EXPECT_FALSE(sent[0].contains(dropped)) << sent[0];
    }
}

TEST_F(ViewEditor, TheColumnListFollowsANewQueryUnlessOneWasTyped)
{
    // Each case changes the query from the one that the case before left on the server.
    for (const auto& [typed, query] :
         {std::pair{QString(), "SELECT E.EMPNO, E.ENAME, D.DNAME FROM EMP E, DEPT D"},
          {QString("NO, WHO, PLACE"), "SELECT E.EMPNO, E.ENAME, D.LOC FROM EMP E, DEPT D"}}) {
        TDriver ui = Open(ObjectKind::View, "SCOTT.EMP_DEPT");
        // This holds on the second pass too, when the stored view was made without a column list:
        // the box then shows the names that the query gives.
        EXPECT_FALSE(ui.Text("edFields").isEmpty());
        Editor(ui).frmSQL->SetEditorText(query);
        if (!typed.isEmpty())
            ui.Type("edFields", typed);
        // Executed() grows through the whole test, so the count before the click is kept and
        // exactly one more statement is expected.
        const qsizetype before = Executed().size();
        ui.Click("aCompile");
        ASSERT_EQ(Executed().size(), before + 1) << typed.toStdString();
        const QString sent = Executed().last();
        EXPECT_TRUE(sent.startsWith("CREATE OR REPLACE VIEW SCOTT.EMP_DEPT"
                                    + QString(typed.isEmpty() ? " AS" : " ( NO, WHO, PLACE ) AS")))
            << sent;
    }
}

TEST_F(ViewEditor, ListsTheFieldsWithoutTableCommandsAndHidesKeysBeforeRelease9)
{
    TDriver ui = Open(ObjectKind::View, "SCOTT.EMP_DEPT");
    ui.OpenPage("tsFields");
    TFieldsFrame& fields = *Editor(ui).frmFields;
    EXPECT_EQ(fields.tlObjects->Texts(), (QStringList{"EMPNO", "ENAME", "JOB", "DNAME", "LOC"}));
    for (const TTreeColumn* column : fields.tlObjects->Columns())
        EXPECT_FALSE(column->Visible() && column->Caption() == "Default Value");
    EXPECT_FALSE(fields.aNew->isVisible());
    EXPECT_FALSE(fields.aEdit->isVisible());
    EXPECT_TRUE(Editor(ui).tsKeys->TabVisible());
    EXPECT_TRUE(Editor(ui).tsTriggers->TabVisible());
    ui.Window().close();

    // The new version takes effect through Reconnect(), so the first window is closed before and
    // the view is opened afresh afterwards. Keys and foreign keys then disappear while the fields
    // page stays.
    Sandbox.SetVersion("8.1.7.4");
    Reconnect();
    TDriver old = Open(ObjectKind::View, "SCOTT.EMP_DEPT");
    EXPECT_FALSE(Editor(old).tsKeys->TabVisible());
    EXPECT_FALSE(Editor(old).tsForeignKeys->TabVisible());
    EXPECT_TRUE(Editor(old).tsFields->TabVisible());
}

TEST_F(ViewEditor, KeysAndForeignKeysAreListedFromTheFirstRelease9On)
{
    Sandbox.SetVersion("9.0.0.0");
    Reconnect();
    ASSERT_EQ(*Database.ServerVersion, 90000);
    TDriver ui = Open(ObjectKind::View, "SCOTT.EMP_DEPT");
    EXPECT_TRUE(Editor(ui).tsKeys->TabVisible());
    EXPECT_TRUE(Editor(ui).tsForeignKeys->TabVisible());
}

TEST_F(ViewEditor, TheQueryBuilderTakesASelectAloneInAnyLetterCaseForNoQuery)
{
    TDriver ui = New(ObjectKind::View);
    ExpectQueryBuilderStartsEmptyAndGivesBack(ui, Editor(ui), "  select\r\n");
}

TEST_F(ViewEditor, AQueryWithItsOwnHeaderChoosesTheSchema)
{
    TDriver ui = New(ObjectKind::View);
    // The header is parsed into hr and emp_v, but only its schema is used: cbSchema turns to HR
    // while the proposed name stays, which gives CREATE VIEW HR.VIEW1.
    Editor(ui).frmSQL->SetEditorText("create view hr.emp_v as select * from scott.emp");
    ui.Click("aCompile");
    EXPECT_EQ(ui.Text("cbSchema"), "HR");
    ASSERT_EQ(Executed().size(), 1);
    EXPECT_TRUE(Executed()[0].startsWith("CREATE VIEW HR.VIEW1")) << Executed()[0];
    // The header is not sent a second time inside the query.
    EXPECT_EQ(Executed()[0].count("create view", Qt::CaseInsensitive), 1) << Executed()[0];
}

TEST_F(ViewEditor, TheDataPageShowsTheRowsAndRunsAnExportThatWasAskedForMeanwhile)
{
    QList<TGridExportRequest> exports;
    routes::StartDataExport = [&](const TGridExportRequest& request) { exports << request; };
    auto restore = qScopeGuard([] { routes::StartDataExport = std::function<void(const TGridExportRequest&)>(); });

    TDriver ui = Open(ObjectKind::View, "SCOTT.EMP_DEPT");
    // The hold is set before the page opens, so the row query is caught on its way.
    // WaitUntilHeld() then proves that it has started, without which the busy checks would depend
    // on timing.
    Sandbox.Hold("SELECT%EMP_DEPT%");
    ui.OpenPage("tsData");
    TOraDataFrame& frame = *Editor(ui).frmData;
    ASSERT_TRUE(Sandbox.WaitUntilHeld());
    EXPECT_TRUE(Editor(ui).IsDataBusy());
    EXPECT_FALSE(ui.IsEnabled("aExportData"));
    EXPECT_FALSE(ui.IsEnabled("aRefreshObject"));
    // A command queued while the rows are still being read is kept, and runs when the reading
    // ends. The export list must stay empty until Release() lets the query go on.
    Editor(ui).QueueDataCommand(TableDataCommand::ExportData);
    EXPECT_TRUE(exports.isEmpty());
    Sandbox.Release();
    ASSERT_TRUE(WaitFor([&] { return !frame.IsBusy() && !exports.isEmpty(); }));
    EXPECT_TRUE(frame.ReturnsRows());
    EXPECT_EQ(exports.size(), 1);
    EXPECT_EQ(exports[0].Table.GetCaption(), "SCOTT.EMP_DEPT");
}

TEST_F(ViewEditor, OffersNoImportWhereTheGridCannotChangeTheRows)
{
    // With a handler in place, a missing route cannot be the reason why the import is hidden. What
    // is left is that the rows of this view cannot be changed.
    routes::StartDataImport = [](const TGridImportRequest&) {};
    auto restore = qScopeGuard([] { routes::StartDataImport = std::function<void(const TGridImportRequest&)>(); });
    TDriver ui = Open(ObjectKind::View, "SCOTT.EMP_DEPT");
    ui.OpenPage("tsData");
    TOraDataFrame& frame = *Editor(ui).frmData;
    ASSERT_TRUE(WaitFor([&] { return !Editor(ui).IsDataBusy() && frame.ReturnsRows(); }));
    ASSERT_TRUE(ui.IsShown("aExportData"));
    // A join view: the grid's own command is off, and the window's did nothing.
    EXPECT_FALSE(frame.aImportData->isEnabled());
    EXPECT_FALSE(ui.IsShown("aImport"));
}

TEST_F(ViewEditor, ACommitIsConfirmedAndTheBoxTurnsTheQuestionOff)
{
    TDriver ui = Open(ObjectKind::View, "SCOTT.EMP_DEPT");
    ui.OpenPage("tsData");
    TOraDataFrame& frame = *Editor(ui).frmData;
    ASSERT_TRUE(WaitFor([&] { return !Editor(ui).IsDataBusy() && frame.ReturnsRows(); }));
    EXPECT_FALSE(ui.IsShown("aCommit"));
    // A change in the grid's own transaction, as its editing parts make one.
    TOracleQuery(frame.GetSession(), "UPDATE SCOTT.DEPT SET LOC = 'LISBON' WHERE DEPTNO = 20").Execute();
    // The update ran past the grid on its own session, so the flag that the grid would set is set
    // by hand. It is what enables aCommit here.
    frame.ChangesPosted = true;
    ASSERT_TRUE(ui.IsEnabled("aCommit"));
    // Clears the journal so that the count of COMMIT below covers the click alone.
    Sandbox.ClearJournal();

    TDialogScript dialogs;
    dialogs.ExpectMessage("Commit transaction?", [](TDriver& message) { message.Set("chBox", true).Click("buOK"); });
    ui.Click("aCommit");
    EXPECT_EQ(Sandbox.Count("COMMIT"), 1);
    EXPECT_EQ(Sandbox.Value("SELECT COUNT(*) FROM SCOTT.DEPT WHERE LOC = 'LISBON'"), "2");
    EXPECT_FALSE(Settings.GetConfirmations().TranConfirmations->Contains(TEnvTranConfirm::etcTranCommit));
    EXPECT_TRUE(Settings.GetConfirmations().TranConfirmations->Contains(TEnvTranConfirm::etcTranRollback));
    // The rows are read again.
    ASSERT_TRUE(WaitFor([&] { return !Editor(ui).IsDataBusy() && frame.ReturnsRows(); }));
}

TEST_F(ViewEditor, TheSchemaRenewsAProposedNameButNotATypedOne)
{
    // SCOTT already has a VIEW1, so the proposal there is VIEW2. SYSTEM has none, and the
    // untouched proposal turns back to VIEW1. Once MINE is typed, a change of schema leaves the
    // name alone.
    Prepare({"CREATE VIEW SCOTT.VIEW1 AS SELECT * FROM SCOTT.DEPT"});
    TDriver ui = New(ObjectKind::View);
    EXPECT_EQ(ui.Text("edName"), "VIEW2");
    ui.Set("cbSchema", "SYSTEM");
    EXPECT_EQ(ui.Text("edName"), "VIEW1");
    ui.Type("edName", "MINE").Set("cbSchema", "SCOTT");
    EXPECT_EQ(ui.Text("edName"), "MINE");
}

TEST_F(ViewEditor, AnEditedDescriptionIsAskedForAndStaysUnsavedAfterAFailure)
{
    TDriver ui = Open(ObjectKind::View, "SCOTT.EMP_DEPT");
    ui.OpenPage("tsDescription");
    Editor(ui).mmDesc->SetText("Staff with their departments");
    TDialogScript dialogs;
    dialogs.ExpectMessage("Save description?", ModalResult::Cancel);
    // SetActivePage() returns false when the page is not left, which is how a cancelled question
    // keeps the user on the description.
    EXPECT_FALSE(Editor(ui).Pages->SetActivePage(Editor(ui).tsObject));
    EXPECT_EQ(Editor(ui).Pages->ActivePage(), Editor(ui).tsDescription);

    // The save is made to fail with Oracle error 1031. The compile dialog reports it, the rollback
    // is chosen, and the edited text must still be there and still count as unsaved.
    Sandbox.Fail("COMMENT ON TABLE%", 1031);
    dialogs.ExpectMessage("Save description?", ModalResult::Yes);
    dialogs.Expect<TfmCompile>([](TDriver& dialog) { dialog.Click("buRollback"); });
    EXPECT_FALSE(Editor(ui).Pages->SetActivePage(Editor(ui).tsObject));
    EXPECT_FALSE(Editor(ui).IsDescriptionSaved());
    EXPECT_EQ(Editor(ui).mmDesc->GetText(), "Staff with their departments");
}

using GalleryEditors = TEditorTest;

TEST_F(GalleryEditors, View)
{
    SavePages(Sized(Open(ObjectKind::View, "SCOTT.EMP_DEPT").Window()), "editors-view");
}

TEST_F(ViewEditor, TheRowsOfAViewTakeARestorePointAfterRelease817)
{
    routes::tables::AddRestorePoint = [](TOraDatabase&) {};
    const auto forget = qScopeGuard([] { routes::tables::AddRestorePoint = nullptr; });
    for (const auto& [version, offered] : {std::pair{81700, false}, {81710, true}}) {
        Database.ServerVersion = version;
        TDriver ui = Open(ObjectKind::View, "SCOTT.EMP_DEPT");
        ui.OpenPage("tsData");
        ASSERT_TRUE(WaitFor([&] { return !Editor(ui).IsDataBusy() && Editor(ui).frmData->ReturnsRows(); }));
        ASSERT_TRUE(ui.IsShown("aExportData")) << version;
        EXPECT_EQ(ui.IsShown("aAddRestorePoint"), offered) << version;
        // Closes the window before the next version is set, since the second Open() could
        // otherwise meet the window made for the first one.
        DestroyAllForms();
    }
}

} // namespace
} // namespace quillon::test
