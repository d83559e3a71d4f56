/*
 * Drives the materialized view editor through its window, on views, tables and clusters made
 * beforehand, and checks the controls, the DDL text and the statements that reach the database. A
 * typical test calls Prepare for the objects it needs, gets a TDriver from New or Open, sets
 * controls by object name, then compares DDL(ui), which builds the text without running it, with
 * Executed(), which lists what was run. Prepared objects have to exist before the window that
 * reads them is opened. Dialogs are scripted through TDialogScript before the action that raises
 * them. Reads of rows run in the background, so tests hold, release or wait for them through
 * Sandbox and WaitFor.
 */
#include "editors/framework/compile_dialog.h"
#include "editors/materialized_views/materialized_view_editor.h"
#include "editors/support/editor_test.h"
#include "metadata/support/grammar.h"
#include "querybuilder/windows/modal_builder.h"

#include <QCalendarWidget>
#include <QPushButton>
#include <QTimeEdit>

namespace quillon::test {
namespace {

// Several expectations rest on these three columns in this order: the Fields page count of 3, the
// partition key lists and the DDL text "AS SELECT EMPNO". Change the query and those have to
// change with it.
const QString EmpQuery = "SELECT EMPNO, ENAME, DEPTNO FROM SCOTT.EMP";

// Adds to the common editor fixture a typed way to the window, a standard view named EMP_MV, and
// set-ups for partitioning and for rows that arrive late.
class MaterializedViewEditor : public TEditorTest {
protected:
    // The cast is to a reference, so a driver that holds a window of another kind throws
    // std::bad_cast here instead of handing back a null pointer.
    static TfmMaterializedViewView& Editor(const TDriver& ui)
    {
        return dynamic_cast<TfmMaterializedViewView&>(ui.Window());
    }
    // Looks at one button of a group, because an editor may disable a single choice while the
    // group as a whole stays enabled. The index is the button's position, the same number that
    // ui.Set takes for the group.
    static bool ButtonEnabled(const TRadioGroup& group, int index) { return group.Button(index)->isEnabled(); }
    // COMPLETE ON DEMAND gives the refresh controls a known start: tests later expect rgRefresh at
    // 1 and the Complete method once this view is opened.
    void PrepareView() { Prepare({"CREATE MATERIALIZED VIEW SCOTT.EMP_MV REFRESH COMPLETE ON DEMAND AS " + EmpQuery}); }

    /// A new view of EMP that is to be partitioned, on its Partitions page.
    TDriver NewPartitionedView()
    {
        // The order matters. The Partitions page of a new view is hidden until chPartitioning is
        // ticked, and its key lists are filled by describing the query when the page is opened, so
        // the query has to be in place by then.
        TDriver ui = New(ObjectKind::MaterializedView);
        ui.Set("chPartitioning", true);
        Editor(ui).frmSQL->SetEditorText(EmpQuery);
        ui.OpenPage("tsParttions");
        return ui;
    }

    /// Starts reading EMP_MV's rows on the Data page and goes to the Fields page while the server holds them.
    void LeaveTheDataPageWhileRowsAreRead(TDriver& ui)
    {
        // The hold is set before the page is opened, so the statement that reads the rows cannot
        // slip past it. The text is a piece of that statement, with the names quoted as the editor
        // writes them.
        Sandbox.Hold("ROWID FROM \"SCOTT\".\"EMP_MV\"");
        ui.OpenPage("tsData");
        // A failed ASSERT leaves only this helper, not the test that called it. Callers therefore
        // wrap the call in ASSERT_NO_FATAL_FAILURE, and the helper has to return void.
        ASSERT_TRUE(Sandbox.WaitUntilHeld());
        ui.OpenPage("tsFields");
    }

    /// Rows of EMP_MV that came while the Fields page was shown.
    void ReadRowsWhileTheFieldsPageIsShown(TDriver& ui)
    {
        // The statement is released only once the Fields page is in front, so the rows are bound
        // to arrive while the Data page is hidden. The wait asks for both conditions, since a
        // frame that is no longer busy need not have rows.
        ASSERT_NO_FATAL_FAILURE(LeaveTheDataPageWhileRowsAreRead(ui));
        Sandbox.Release();
        ASSERT_TRUE(WaitFor([&] { return !Editor(ui).IsDataBusy() && Editor(ui).frmData->ReturnsRows(); }));
    }
};

TEST_F(MaterializedViewEditor, ANewViewIsProposedAndTheUntouchedQueryIsRefused)
{
    // The name ending in 1 is taken in advance, so the proposal has to move on to
    // MATERIALIZED_VIEW2.
    Prepare({"CREATE MATERIALIZED VIEW SCOTT.MATERIALIZED_VIEW1 AS SELECT * FROM SCOTT.DEPT"});
    TDriver ui = New(ObjectKind::MaterializedView);
    EXPECT_EQ(ui.Text("edName"), "MATERIALIZED_VIEW2");
    EXPECT_EQ(Editor(ui).frmSQL->GetEditorText(), "SELECT");
    for (TTabSheet* hidden : {Editor(ui).tsFields, Editor(ui).tsData, Editor(ui).tsParttions})
        EXPECT_FALSE(hidden->TabVisible()) << hidden->objectName().toStdString();
    EXPECT_TRUE(Editor(ui).tsRefresh->TabVisible());

    TDialogScript dialogs;
    // The second text is the same word with blanks and a line break around it, which shows that
    // surrounding white space does not make the query count as touched.
    for (const char* query : {"SELECT", "  SELECT \r\n"}) {
        Editor(ui).frmSQL->SetEditorText(query);
        // One message is expected per click, so the expectation is renewed in each pass before the
        // click that raises it.
        dialogs.ExpectMessage("There is an error in entry field 'Subquery'.");
        ui.Click("aCompile");
    }
    EXPECT_EQ(Executed(), QStringList());
    // Only the untouched word is refused: the comparison heeds the case.
    Editor(ui).frmSQL->SetEditorText("select * from scott.dept");
    EXPECT_TRUE(DDL(ui).startsWith("CREATE MATERIALIZED VIEW SCOTT.MATERIALIZED_VIEW2")) << DDL(ui);
}

TEST_F(MaterializedViewEditor, LookingAtTheRefreshPageChangesNothingButAChoiceThereDoes)
{
    PrepareView();
    TDriver ui = Open(ObjectKind::MaterializedView, "SCOTT.EMP_MV");
    // Goes to the page, away and back, so that both filling the controls and leaving them are
    // shown not to count as a change.
    ui.OpenPage("tsRefresh").OpenPage("tsObject").OpenPage("tsRefresh");
    EXPECT_FALSE(Editor(ui).IsModified());
    EXPECT_TRUE(Editor(ui).CloseQuery());
    // Button 3 is the one that writes COMPLETE when a view is created, and this view was opened as
    // COMPLETE, so button 2 is a real change of method.
    ui.Set("gbRefreshType", 2);
    EXPECT_TRUE(Editor(ui).IsModified());
}

TEST_F(MaterializedViewEditor, AViewOnAPrebuiltTableTakesTheTablesName)
{
    Prepare({"CREATE TABLE SCOTT.EMP_COPY AS SELECT EMPNO, ENAME, DEPTNO FROM SCOTT.EMP"});
    TDriver ui = New(ObjectKind::MaterializedView);
    EXPECT_FALSE(ui.IsShown("cbPrebuiltTableName"));
    ui.Set("chPrebuilt", true);
    EXPECT_FALSE(ui.IsShown("edName"));
    EXPECT_TRUE(ui.IsShown("cbPrebuiltTableName"));
    // The list is filled by the time the box is ticked. findText gives -1 when a text is missing,
    // hence the comparison with 0.
    EXPECT_TRUE(ui.Find<QComboBox>("cbPrebuiltTableName").findText("EMP_COPY") >= 0);
    EXPECT_FALSE(ui.IsEnabled("rgMatViewType"));
    EXPECT_FALSE(ui.IsEnabled("cbClusterOwner")) << "a prebuilt table is in no cluster";
    ui.Set("cbPrebuiltTableName", "EMP_COPY");
    Editor(ui).frmSQL->SetEditorText(EmpQuery);
    // The name in the DDL has to come from the list of tables and not from the hidden edName,
    // which still belongs to the window.
    const QString ddl = DDL(ui);
    EXPECT_TRUE(ddl.startsWith("CREATE MATERIALIZED VIEW SCOTT.EMP_COPY")) << ddl;
    EXPECT_TRUE(ddl.contains("ON PREBUILT TABLE")) << ddl;

    // Unticked, the name box and the choices of a view of its own come back.
    ui.Set("chPrebuilt", false);
    EXPECT_TRUE(ui.IsShown("edName"));
    EXPECT_FALSE(ui.IsShown("cbPrebuiltTableName"));
    EXPECT_TRUE(ui.IsEnabled("rgMatViewType"));
    EXPECT_TRUE(ui.IsEnabled("cbClusterOwner"));
    EXPECT_FALSE(DDL(ui).contains("PREBUILT"));
    EXPECT_EQ(Executed(), QStringList());
}

TEST_F(MaterializedViewEditor, ThePrebuiltTablesFollowTheSchemaAndAnExistingViewShowsItsTable)
{
    Prepare({"CREATE TABLE SCOTT.EMP_COPY AS SELECT EMPNO, ENAME, DEPTNO FROM SCOTT.EMP",
             "CREATE TABLE HR.UNITS_COPY (DEPTNO NUMBER)"});
    TDriver ui = New(ObjectKind::MaterializedView);
    ui.Set("chPrebuilt", true);
    // Held by reference, so the checks after the schema change look at the live list. The list has
    // to be replaced and not added to: with HR chosen, UNITS_COPY is found and EMP_COPY is gone.
    const auto& tables = ui.Find<QComboBox>("cbPrebuiltTableName");
    EXPECT_GE(tables.findText("EMP_COPY"), 0);
    ui.Set("cbSchema", "HR");
    EXPECT_GE(tables.findText("UNITS_COPY"), 0);
    EXPECT_LT(tables.findText("EMP_COPY"), 0);

    // Oracle wants the table to exist under the view's own name before ON PREBUILT TABLE is
    // accepted, which is why EMP_COPY was created first.
    Prepare(
        {"CREATE MATERIALIZED VIEW SCOTT.EMP_COPY ON PREBUILT TABLE AS SELECT EMPNO, ENAME, DEPTNO FROM SCOTT.EMP"});
    TDriver existing = Open(ObjectKind::MaterializedView, "SCOTT.EMP_COPY");
    EXPECT_TRUE(existing.IsChecked("chPrebuilt"));
    EXPECT_EQ(existing.Text("cbPrebuiltTableName"), "EMP_COPY");
}

TEST_F(MaterializedViewEditor, ANewViewKeptInItsIndexIsCreatedSo)
{
    TDriver ui = New(ObjectKind::MaterializedView);
    Editor(ui).frmSQL->SetEditorText("SELECT DEPTNO, DNAME FROM SCOTT.DEPT");
    EXPECT_FALSE(DDL(ui).contains("ORGANIZATION INDEX")) << DDL(ui);
    // Button 0, the state of a new view, writes no organization clause; button 1 adds ORGANIZATION
    // INDEX.
    ui.Set("rgMatViewType", 1);
    EXPECT_TRUE(DDL(ui).contains("ORGANIZATION INDEX")) << DDL(ui);
}

TEST_F(MaterializedViewEditor, CreatesTheViewWhichThenShowsItsColumnsAndRowsReadOnly)
{
    TDriver ui = New(ObjectKind::MaterializedView);
    ui.Type("edName", "EMP_MV");
    Editor(ui).frmSQL->SetEditorText(EmpQuery);
    // Button 1 of rgCache gives NOCACHE and button 1 of gbRewriteQuery gives ENABLE QUERY REWRITE.
    // NOLOGGING is expected below as well, though rgLogging is not touched: a new view writes it
    // by itself.
    ui.Set("rgCache", 1).Set("gbRewriteQuery", 1);
    ui.OpenPage("tsRefresh");
    // Set from the outside in, because each choice enables the next group: rgRefresh 1 opens
    // gbRefreshType, and a method there opens gbRefreshTimeType. The values 3 and 2 come out as
    // COMPLETE and ON DEMAND.
    ui.Set("rgRefresh", 1).Set("gbRefreshType", 3).Set("gbRefreshTimeType", 2);
    const QString ddl = DDL(ui);
    for (const char* part : {"CREATE MATERIALIZED VIEW SCOTT.EMP_MV", "NOLOGGING", "NOCACHE", "REFRESH", "COMPLETE",
                             "ON DEMAND", "ENABLE\r\nQUERY REWRITE", "AS SELECT EMPNO"})
        EXPECT_TRUE(ddl.contains(part)) << part << "\n" << ddl;
    // Building the DDL text must not run it; the single statement counted further down comes from
    // the click alone.
    EXPECT_EQ(Executed(), QStringList());

    ui.Click("aCompile");
    // Has to be an ASSERT, because the next check takes element 0 of the list, which must exist.
    ASSERT_EQ(Executed().size(), 1) << Executed().join("\n");
    EXPECT_TRUE(IsValidOracleScript(Executed()[0] + "\r\n")) << Executed()[0];
    EXPECT_EQ(Explored.Nodes, QStringList{"add SCOTT.EMP_MV"});
    EXPECT_TRUE(Editor(ui).Caption().startsWith("Materialized View - [SCOTT.EMP_MV]")) << Editor(ui).Caption();
    // The same window now edits an existing view, so what can be given only at creation is locked
    // without the window being opened again.
    for (const char* locked :
         {"edName", "chPrebuilt", "rgMatViewType", "cbClusterOwner", "rgRefresh", "chPartitioning"})
        EXPECT_FALSE(ui.IsEnabled(locked)) << locked;
    EXPECT_TRUE(Editor(ui).frmSQL->ReadOnly());
    EXPECT_TRUE(Editor(ui).tsFields->TabVisible());
    EXPECT_TRUE(Editor(ui).tsData->TabVisible());
    EXPECT_FALSE(ButtonEnabled(*Editor(ui).gbRewriteQuery, 0));
    EXPECT_FALSE(ui.IsEnabled("aCompile"));

    ui.OpenPage("tsFields");
    // One node for each column of EmpQuery: EMPNO, ENAME and DEPTNO.
    EXPECT_EQ(Editor(ui).frmFields->tlObjects->Count(), 3);
    ui.OpenPage("tsData");
    // The rows are read in the background, so the result has to be waited for and cannot be
    // checked right after the page is opened.
    ASSERT_TRUE(WaitFor([&] { return !Editor(ui).IsDataBusy() && Editor(ui).frmData->ReturnsRows(); }));
    QStringList links;
    for (const TNavItem* item : Editor(ui).ngData->Items())
        links << item->text();
    // Only the first five links are compared, so links added after them do not break the test.
    EXPECT_EQ(links.mid(0, 5), (QStringList{"Commit transaction", "Rollback transaction", "Export data",
                                            "Export as SQL script", "Import data"}));
    // Compares addresses: opening the view that was just created has to bring back this window and
    // not make a second one.
    EXPECT_EQ(&Open(ObjectKind::MaterializedView, "SCOTT.EMP_MV").Window(), &ui.Window());
}

TEST_F(MaterializedViewEditor, RowsThatCameWhileAnotherPageWasShownAreKeptForTheNextShowingOnly)
{
    PrepareView();
    TDriver ui = Open(ObjectKind::MaterializedView, "SCOTT.EMP_MV");
    ASSERT_NO_FATAL_FAILURE(ReadRowsWhileTheFieldsPageIsShown(ui));
    TOraDataFrame& frame = *Editor(ui).frmData;
    // The statement count tells kept rows from rows read again. It is 1 after the read in the
    // helper, still 1 at the first showing, which uses the kept rows, and 2 at the showing after
    // that.
    EXPECT_EQ(Sandbox.Count("ROWID FROM \"SCOTT\".\"EMP_MV\""), 1);

    ui.OpenPage("tsData");
    EXPECT_TRUE(frame.ReturnsRows());
    EXPECT_EQ(Sandbox.Count("ROWID FROM \"SCOTT\".\"EMP_MV\""), 1);
    // Rows read while the page was shown are read again at its next showing.
    ui.OpenPage("tsFields");
    ui.OpenPage("tsData");
    // The frame may still hold the earlier rows, so the wait also asks that the read has ended
    // before the statements are counted.
    ASSERT_TRUE(WaitFor([&] { return !Editor(ui).IsDataBusy() && frame.ReturnsRows(); }));
    EXPECT_EQ(Sandbox.Count("ROWID FROM \"SCOTT\".\"EMP_MV\""), 2);
}

TEST_F(MaterializedViewEditor, RowsKeptForTheNextShowingAreNotShownForAnotherView)
{
    Prepare({"CREATE MATERIALIZED VIEW SCOTT.EMP_MV REFRESH COMPLETE ON DEMAND AS " + EmpQuery,
             "CREATE MATERIALIZED VIEW SCOTT.DEPT_MV REFRESH COMPLETE ON DEMAND AS SELECT * FROM SCOTT.DEPT"});
    TDriver ui = Open(ObjectKind::MaterializedView, "SCOTT.EMP_MV");
    ASSERT_NO_FATAL_FAILURE(ReadRowsWhileTheFieldsPageIsShown(ui));
    TOraDataFrame& frame = *Editor(ui).frmData;

    // Puts another view into the same window while rows of EMP_MV are kept for the next showing.
    // Those rows must be dropped, or the Data page would show them under DEPT_MV.
    ASSERT_TRUE(Editor(ui).OpenObjectByName(Object(ObjectKind::MaterializedView, "SCOTT.DEPT_MV")));
    ui.OpenPage("tsFields");
    ui.OpenPage("tsData");
    // Waits for the statement on DEPT_MV itself. ReturnsRows alone could be satisfied by rows left
    // from EMP_MV, and a frame that is not busy may simply not have started reading yet.
    ASSERT_TRUE(
        WaitFor([&] { return Sandbox.Count("ROWID FROM \"SCOTT\".\"DEPT_MV\"") == 1 && !Editor(ui).IsDataBusy(); }));
    EXPECT_TRUE(frame.ReturnsRows());
}

TEST_F(MaterializedViewEditor, AWindowWhoseRowsAreBeingReadClosesOnlyWhenTheProgramClosesIt)
{
    PrepareView();
    TDriver ui = Open(ObjectKind::MaterializedView, "SCOTT.EMP_MV");
    ASSERT_NO_FATAL_FAILURE(LeaveTheDataPageWhileRowsAreRead(ui));
    // The user's close is refused without a question, and the rows go on coming.
    EXPECT_FALSE(Editor(ui).CloseQuery());
    // The Fields page was in front when the close was tried; the refusal brings the Data page
    // forward, where the running read belongs.
    EXPECT_EQ(Editor(ui).Pages->ActivePage(), Editor(ui).tsData);
    EXPECT_TRUE(Sandbox.IsHolding());
    // The program's close stops the statement.
    EXPECT_TRUE(Editor(ui).CloseAgreed());
    EXPECT_FALSE(Sandbox.IsHolding());
}

TEST_F(MaterializedViewEditor, AnExistingViewSendsNothingUntouchedAndAltersWhatChanged)
{
    PrepareView();
    TDriver ui = Open(ObjectKind::MaterializedView, "SCOTT.EMP_MV");
    EXPECT_EQ(ui.Text("edName"), "EMP_MV");
    EXPECT_TRUE(Editor(ui).frmSQL->GetEditorText().contains("FROM SCOTT.EMP"));
    // These values are read back from the clause in PrepareView: a refresh clause is present, so
    // rgRefresh is at 1, and its method is Complete.
    EXPECT_EQ(Editor(ui).rgRefresh->ItemIndex(), 1);
    EXPECT_EQ(Editor(ui).gbRefreshType->ItemIndex(), int(MViewRefreshMethod::Complete));
    EXPECT_FALSE(Editor(ui).IsModified());
    EXPECT_TRUE(Editor(ui).CloseQuery());
    // Compiling with nothing changed succeeds and sends no statement, so success does not mean
    // that something was executed.
    EXPECT_TRUE(Editor(ui).CompileObject());
    EXPECT_EQ(Executed(), QStringList());

    // Each table option goes in a statement of its own, and only what changed.
    Explored.Nodes.clear();
    // The cache is set first, yet the NOLOGGING statement comes first: the editor settles the
    // order of the statements, not the order of the clicks. Button 0 of rgCache stands for CACHE
    // here and button 1 of rgLogging for NOLOGGING.
    ui.Set("rgCache", 0).Set("rgLogging", 1).Click("aCompile");
    EXPECT_EQ(Executed(), (QStringList{"ALTER MATERIALIZED VIEW SCOTT.EMP_MV NOLOGGING",
                                       "ALTER MATERIALIZED VIEW SCOTT.EMP_MV CACHE"}));
    EXPECT_TRUE(IsValidOracleScript(Executed().join(";\r\n") + ";\r\n")) << Executed().join("\n");
    // A change to an existing view is reported as "update", where creation reported "add". The
    // list was cleared above so that only this report is in it.
    EXPECT_EQ(Explored.Nodes, QStringList{"update SCOTT.EMP_MV"});

    // The view's own drop statement is run as a script, then the names are read again, so the last
    // lookup shows that the statement really removed the view.
    auto* view = Database.Get<TOraMaterializedViews>().FindItem("EMP_MV", "SCOTT");
    ASSERT_TRUE(view);
    Database.ExecScript(view->GetDropDDL());
    Database.Get<TOraMaterializedViews>().RefreshNames();
    EXPECT_FALSE(Database.Get<TOraMaterializedViews>().FindItem("EMP_MV", "SCOTT"));
}

TEST_F(MaterializedViewEditor, EachTableOptionOfAnExistingViewMarksTheWindowChanged)
{
    PrepareView();
    TDriver ui = Open(ObjectKind::MaterializedView, "SCOTT.EMP_MV");
    // Spelling out std::pair in the first element fixes the type of the list, so the following
    // elements can be bare braces. Both values differ from the view's own settings, as setting an
    // equal one would change nothing.
    for (const auto& [box, choice] : {std::pair{"rgCache", 0}, {"rgLogging", 1}}) {
        SCOPED_TRACE(box);
        ASSERT_FALSE(Editor(ui).IsModified());
        ui.Set(box, choice);
        EXPECT_TRUE(Editor(ui).IsModified());
        // Clears the mark so that the next option is judged alone; the ASSERT at the top of the
        // loop checks that it is clear.
        Editor(ui).SetModified(false);
    }
}

TEST_F(MaterializedViewEditor, AnExistingViewTurnsItsQueryRewriteOnAndOff)
{
    PrepareView();
    TDriver ui = Open(ObjectKind::MaterializedView, "SCOTT.EMP_MV");
    for (const auto& [button, sent] : {std::pair{1, "ENABLE QUERY REWRITE"}, {2, "DISABLE QUERY REWRITE"}}) {
        ui.Set("gbRewriteQuery", button).Click("aCompile");
        // Guards last(), which must not be called on an empty list. The last statement is taken
        // because the list grows from one pass to the next.
        ASSERT_FALSE(Executed().isEmpty());
        // The clause is written over several lines, as in "ENABLE\r\nQUERY REWRITE"; simplified()
        // turns each run of white space into one blank so that the text can be compared whole.
        EXPECT_EQ(Executed().last().simplified(), QString("ALTER MATERIALIZED VIEW SCOTT.EMP_MV ") + sent);
    }
}

TEST_F(MaterializedViewEditor, AnExistingViewsStorageIsSentOnlyOnceItsOptionsAreDefined)
{
    // Set before the window is opened, since the test relies on the Storage page being on offer.
    Database.ShowStorageParameters = true;
    PrepareView();
    TDriver ui = Open(ObjectKind::MaterializedView, "SCOTT.EMP_MV");
    TfmMaterializedViewView& editor = Editor(ui);
    ASSERT_TRUE(editor.tsStorage->TabVisible());
    ui.OpenPage("tsStorage");
    // With button 0 the attributes are disabled and nothing counts as changed. Button 1 both
    // enables them and marks the window changed, even before a value is typed.
    EXPECT_EQ(editor.rgStorage->ItemIndex(), 0);
    EXPECT_TRUE(ui.IsEnabled("rgStorage"));
    EXPECT_FALSE(editor.frmPhysicalAttr->cbPCTFree->isEnabled());
    EXPECT_FALSE(editor.IsModified());

    ui.Set("rgStorage", 1);
    EXPECT_TRUE(editor.IsModified());
    ASSERT_TRUE(editor.frmPhysicalAttr->cbPCTFree->isEnabled());
    // Where the rows are and how they are buffered is set as the view is created.
    EXPECT_FALSE(editor.frmPhysicalAttr->cbTableSpace->isEnabled());
    EXPECT_FALSE(editor.frmPhysicalAttr->cbBuferPool->isEnabled());
    editor.frmPhysicalAttr->cbPCTFree->setCurrentText("20");
    ui.Click("aCompile");
    // The statements are joined because the test fixes only the start of the text and the PCTFREE
    // clause, not how many statements carry the options.
    const QString sent = Executed().join("\n");
    EXPECT_TRUE(sent.startsWith("ALTER MATERIALIZED VIEW SCOTT.EMP_MV")) << sent;
    EXPECT_TRUE(sent.contains("PCTFREE 20")) << sent;
}

TEST_F(MaterializedViewEditor, ChangesThatAreNotSavedOnClosingAreLetGoOnlyWhenConfirmed)
{
    PrepareView();
    TDriver ui = Open(ObjectKind::MaterializedView, "SCOTT.EMP_MV");
    ui.Set("rgCache", 0);
    ui.OpenPage("tsRefresh");
    TDialogScript dialogs;
    const QString question = "Materialized View [SCOTT.EMP_MV] - [ORCL] has been changed. Save changes?";
    // Two answers are needed to lose changes: No to saving leads to a second question, and No to
    // that one refuses the close. The change survives the refusal, so the next CloseQuery asks
    // both questions again and closes on No, then Yes.
    dialogs.ExpectMessage(question, ModalResult::No).ExpectMessage("Discard changes?", ModalResult::No);
    EXPECT_FALSE(Editor(ui).CloseQuery());
    dialogs.ExpectMessage(question, ModalResult::No).ExpectMessage("Discard changes?", ModalResult::Yes);
    EXPECT_TRUE(Editor(ui).CloseQuery());
    EXPECT_EQ(Executed(), QStringList());
}

TEST_F(MaterializedViewEditor, TheTableEditorsOptionToOpenOnTheFieldsForgetsThePageLeftOpen)
{
    PrepareView();
    // With this preference on, the page left open would not decide where the window opens, and the
    // two passes could not be told apart.
    Settings.GetEnvPreferences().AlwaysOpenOnFirstTab = false;
    for (const bool fieldsFirst : {false, true}) {
        Settings.GetToolOptions().TableEditor.OpenFieldsTab = fieldsFirst;
        TDriver before = Open(ObjectKind::MaterializedView, "SCOTT.EMP_MV");
        before.OpenPage("tsDDL");
        ASSERT_TRUE(Editor(before).Close());
        // A window that still exists would be handed back by Open, as the creation test shows.
        // Destroying the forms makes the second Open build a new window, which has to find its
        // page from what was remembered.
        DestroyAllForms();
        TDriver after = Open(ObjectKind::MaterializedView, "SCOTT.EMP_MV");
        // With the option off, the DDL page left open comes back. With it on, the window opens on
        // tsObject; despite the option's name, tsFields is not the page shown.
        EXPECT_EQ(Editor(after).Pages->ActivePage()->objectName(), fieldsFirst ? "tsObject" : "tsDDL");
        ASSERT_TRUE(Editor(after).Close());
        DestroyAllForms();
    }
}

TEST_F(MaterializedViewEditor, AnEightServerOffersNeitherCompressionNorUsingNoIndex)
{
    PrepareView();
    // Changed after the view is prepared and before either window is opened, so both windows are
    // built for the lower version.
    Database.ServerVersion = 81740;
    TDriver fresh = New(ObjectKind::MaterializedView);
    EXPECT_FALSE(fresh.IsEnabled("gbCompress"));
    // Button 2 is the one that writes USING NO INDEX. For a new view just this button is disabled,
    // while for an existing view the whole page is hidden.
    EXPECT_FALSE(ButtonEnabled(*Editor(fresh).rgUsingIndex, 2));
    TDriver ui = Open(ObjectKind::MaterializedView, "SCOTT.EMP_MV");
    EXPECT_FALSE(Editor(ui).tsUsingIndex->TabVisible());
    EXPECT_FALSE(ui.IsEnabled("gbCompress"));
}

TEST_F(MaterializedViewEditor, TheRefreshPageEnablesWhatTheChosenKindTakes)
{
    TDriver ui = New(ObjectKind::MaterializedView);
    TfmMaterializedViewView& editor = Editor(ui);
    ui.OpenPage("tsRefresh");
    // A new view starts without a refresh clause, so everything that would describe one is
    // disabled.
    for (const char* off : {"gbRefreshType", "gbRefreshTimeType", "gbRefreshMethod", "deStart", "deNext"})
        EXPECT_FALSE(ui.IsEnabled(off)) << off;
    ui.Set("rgRefresh", 1);
    EXPECT_TRUE(ui.IsEnabled("gbRefreshType"));
    EXPECT_FALSE(ui.IsEnabled("gbRefreshTimeType"));
    // A view that is never refreshed has no time of refresh, so the next group stays disabled
    // although a method is chosen.
    ui.Set("gbRefreshType", int(MViewRefreshMethod::Never));
    EXPECT_FALSE(ui.IsEnabled("gbRefreshTimeType"));
    // Fast enables the time group, and its button 3 in turn enables the dates. The row id method
    // is on offer here because the view is new; an existing view has it disabled.
    ui.Set("gbRefreshType", int(MViewRefreshMethod::Fast)).Set("gbRefreshTimeType", 3);
    EXPECT_TRUE(ui.IsEnabled("deStart"));
    EXPECT_TRUE(ButtonEnabled(*editor.gbRefreshMethod, int(MViewRefreshBy::RowId)));

    // The calendar writes the date expression and reads it back the next time.
    editor.deStart->Button()->trigger();
    auto* calendar = editor.deStart->findChild<QCalendarWidget*>("calendar");
    ASSERT_TRUE(calendar);
    calendar->setSelectedDate(QDate(2030, 12, 31));
    // The single digits in 23:05:09 show the padding: minute 5 and second 9 have to be written as
    // 05 and 09. In the format, MM is the month and MI the minute.
    editor.deStart->findChild<QTimeEdit*>("clock")->setTime(QTime(23, 5, 9));
    editor.deStart->findChild<QPushButton*>("buOk")->click();
    EXPECT_EQ(ui.Text("deStart"), "TO_DATE('12.31.2030 23:05:09', 'MM.DD.RRRR HH24:MI:SS')");
    editor.deStart->Button()->trigger();
    // Looked up again after the second trigger instead of reusing the first pointer, as the
    // earlier popup may be gone once it was accepted.
    calendar = editor.deStart->findChild<QCalendarWidget*>("calendar");
    ASSERT_TRUE(calendar);
    EXPECT_EQ(calendar->selectedDate(), QDate(2030, 12, 31));
    // Closed without buOk, so the expression stays as it was; the START WITH text further down
    // confirms it.
    calendar->parentWidget()->close();
    ui.Type("deNext", "SYSDATE + 1");

    editor.frmSQL->SetEditorText(EmpQuery);
    const QString ddl = DDL(ui);
    EXPECT_TRUE(ddl.contains("START WITH TO_DATE('12.31.2030 23:05:09', 'MM.DD.RRRR HH24:MI:SS')")) << ddl;
    EXPECT_TRUE(ddl.contains("NEXT SYSDATE + 1")) << ddl;

    // Leaving Automatic empties the dates, and "Do not define" writes no clause.
    ui.OpenPage("tsRefresh");
    ui.Set("gbRefreshTimeType", 2);
    EXPECT_EQ(ui.Text("deStart"), "");
    ui.Set("rgRefresh", 0);
    EXPECT_FALSE(DDL(ui).contains("REFRESH")) << DDL(ui);
}

TEST_F(MaterializedViewEditor, AClusterTakesTheStorageAndNeedsItsColumns)
{
    Prepare({"CREATE CLUSTER SCOTT.EMP_CLU (DEPTNO NUMBER(2))"});
    TDriver ui = New(ObjectKind::MaterializedView);
    TfmMaterializedViewView& editor = Editor(ui);
    editor.frmSQL->SetEditorText(EmpQuery);
    // Remembered instead of assumed, because whether the page is shown at first depends on the
    // storage preference. Leaving the cluster has to bring back this same state.
    const bool storage = editor.tsStorage->TabVisible();
    ui.Set("cbClusterOwner", "SCOTT").Set("cbClusterName", "EMP_CLU");
    EXPECT_FALSE(editor.tsStorage->TabVisible());
    EXPECT_FALSE(editor.tsUsingIndex->TabVisible());
    for (const char* off : {"gbCompress", "rgCache", "rgLogging"})
        EXPECT_FALSE(ui.IsEnabled(off)) << off;
    // A view in a cluster is not on a prebuilt table either.
    ui.Set("rgMatViewType", 1).Set("rgMatViewType", 0);
    EXPECT_FALSE(ui.IsEnabled("chPrebuilt"));

    TDialogScript dialogs;
    // The cluster has a key column but none is named yet for the view, so compiling stops at the
    // message and sends nothing.
    dialogs.ExpectMessage("There is an error in entry field 'Subquery cluster fields'.");
    ui.Click("aCompile");
    EXPECT_EQ(Executed(), QStringList());
    ui.Type("edClusterFields", "DEPTNO");
    const QString ddl = DDL(ui);
    EXPECT_TRUE(ddl.contains("CLUSTER SCOTT.EMP_CLU\r\n(\r\n  DEPTNO\r\n)")) << ddl;

    // Emptying the cluster's name takes the view out of the cluster, even though the owner stays
    // chosen.
    ui.Set("cbClusterName", "");
    EXPECT_EQ(editor.tsStorage->TabVisible(), storage);
    EXPECT_TRUE(ui.IsEnabled("rgCache"));
    ui.Set("rgMatViewType", 1).Set("rgMatViewType", 0);
    EXPECT_TRUE(ui.IsEnabled("chPrebuilt"));
}

TEST_F(MaterializedViewEditor, PartitionKeysComeFromDescribingTheQuery)
{
    TDriver ui = New(ObjectKind::MaterializedView);
    TfmMaterializedViewView& editor = Editor(ui);
    TIndexPartitionsPage& page = *editor.frmPartitions;
    ui.Set("chPartitioning", true);
    EXPECT_TRUE(editor.tsParttions->TabVisible());

    // Seven characters are not described.
    editor.frmSQL->SetEditorText("SELECT ");
    ui.OpenPage("tsParttions");
    EXPECT_TRUE(page.dlPartitionKeys->AvailableCaptions().isEmpty());

    ui.OpenPage("tsObject");
    // The semicolon at the end must not spoil the description: the three columns are still found.
    // The test goes to another page first because the query is described as the Partitions page is
    // opened.
    editor.frmSQL->SetEditorText(EmpQuery + ";");
    ui.OpenPage("tsParttions");
    EXPECT_EQ(page.dlPartitionKeys->AvailableCaptions(), (QStringList{"EMPNO", "ENAME", "DEPTNO"}));
    EXPECT_EQ(page.dlSubKeys->AvailableCaptions(), (QStringList{"EMPNO", "ENAME", "DEPTNO"}));
    page.dlPartitionKeys->SetSelectedCaptions({"DEPTNO"});

    // Chosen keys stay when the page is shown again.
    ui.OpenPage("tsObject");
    ui.OpenPage("tsParttions");
    EXPECT_EQ(page.dlPartitionKeys->SelectedCaptions(), QStringList{"DEPTNO"});

    ui.Click("frmPartitions.aAddPartition");
    ASSERT_EQ(page.tlPartitions->Count(), 1);
    EXPECT_EQ(page.tlPartitions->Node(0)->Text(0), "PARTITION1");
    // The whole clause is given as the value here, while the composite test gives just the bound.
    page.tlPartitions->Node(0)->SetValue(TIndexPartitionsPage::ColValues, "VALUES LESS THAN (50)");
    const QString ddl = DDL(ui);
    EXPECT_TRUE(ddl.contains("PARTITION BY RANGE (DEPTNO)")) << ddl;
    EXPECT_TRUE(ddl.contains("PARTITION PARTITION1")) << ddl;

    // A new query forgets the keys.
    editor.frmSQL->SetEditorText("SELECT DNAME FROM SCOTT.DEPT");
    // The keys are gone as soon as the text changes, without the page being opened again, so a key
    // cannot outlast the query it came from.
    EXPECT_TRUE(page.dlPartitionKeys->SelectedCaptions().isEmpty());
}

TEST_F(MaterializedViewEditor, AnExistingPartitionedViewShowsItsPartitioningFixed)
{
    Prepare({"CREATE MATERIALIZED VIEW SCOTT.EMP_PMV PARTITION BY RANGE (DEPTNO) (PARTITION P1 VALUES LESS THAN (20), "
             "PARTITION P2 VALUES LESS THAN (MAXVALUE)) REFRESH COMPLETE ON DEMAND AS "
             + EmpQuery});
    TDriver ui = Open(ObjectKind::MaterializedView, "SCOTT.EMP_PMV");
    TfmMaterializedViewView& editor = Editor(ui);
    TIndexPartitionsPage& page = *editor.frmPartitions;
    EXPECT_TRUE(ui.IsChecked("chPartitioning"));
    ASSERT_TRUE(editor.tsParttions->TabVisible());
    ui.OpenPage("tsParttions");
    EXPECT_EQ(page.cbPartitioningType->currentText(), "Range");
    EXPECT_EQ(page.dlPartitionKeys->SelectedCaptions(), QStringList{"DEPTNO"});
    // A chosen key leaves the list of available ones: of the three columns, DEPTNO is selected and
    // two remain.
    EXPECT_EQ(page.dlPartitionKeys->AvailableCaptions(), (QStringList{"EMPNO", "ENAME"}));
    EXPECT_EQ(page.tlPartitions->Texts(), (QStringList{"P1", "P2"}));
    EXPECT_FALSE(page.chComposite->isEnabled());
    EXPECT_FALSE(page.tlPartitions->isEnabled());
    EXPECT_TRUE(editor.CloseQuery());
    EXPECT_EQ(Sent(), QStringList());
}

TEST_F(MaterializedViewEditor, AQueryThatNoLongerDescribesLeavesTheKeyListsAsTheyWere)
{
    // A table of the test's own, so that it can be dropped later without touching the tables that
    // other queries read.
    Prepare({"CREATE TABLE SCOTT.BONUS_COPY (ENAME VARCHAR2(10), SAL NUMBER)"});
    TDriver ui = New(ObjectKind::MaterializedView);
    TfmMaterializedViewView& editor = Editor(ui);
    TIndexPartitionsPage& page = *editor.frmPartitions;
    ui.Set("chPartitioning", true);
    editor.frmSQL->SetEditorText("SELECT ENAME, SAL FROM SCOTT.BONUS_COPY");
    ui.OpenPage("tsParttions");
    const QStringList columns{"ENAME", "SAL"};
    ASSERT_EQ(page.dlPartitionKeys->AvailableCaptions(), columns);

    ui.OpenPage("tsObject");
    // Dropped while the Partitions page is hidden. Opening the page describes the same text again,
    // now without success, and the lists have to keep their earlier columns instead of being
    // emptied.
    Prepare({"DROP TABLE SCOTT.BONUS_COPY"});
    ui.OpenPage("tsParttions");
    EXPECT_EQ(page.dlPartitionKeys->AvailableCaptions(), columns);
    EXPECT_EQ(page.dlSubKeys->AvailableCaptions(), columns);
}

TEST_F(MaterializedViewEditor, ACompositePartitioningWritesItsSubpartitionsWithTheirKeysAndValues)
{
    TDriver ui = NewPartitionedView();
    TIndexPartitionsPage& page = *Editor(ui).frmPartitions;
    page.dlPartitionKeys->SetSelectedCaptions({"DEPTNO"});
    page.chComposite->setChecked(true);
    page.dlSubKeys->SetSelectedCaptions({"ENAME"});
    // Index 2 is the List type, as the SUBPARTITION BY LIST clause below shows.
    page.cbSubPartitioningType->setCurrentIndex(2);
    ui.Click("frmPartitions.aAddPartition");
    // Bare values are completed according to the type of partitioning: 50 under Range becomes
    // VALUES LESS THAN (50), and 'KING' under List becomes VALUES ('KING').
    page.tlPartitions->Node(0)->SetValue(TIndexPartitionsPage::ColValues, "50");
    ui.Click("frmPartitions.aNewSubpartition");
    page.tlPartitions->Node(0)->Child(0)->SetValue(TIndexPartitionsPage::ColValues, "'KING'");
    const QString ddl = DDL(ui).simplified();
    EXPECT_TRUE(ddl.contains("PARTITION BY RANGE (DEPTNO)")) << ddl;
    EXPECT_TRUE(ddl.contains("SUBPARTITION BY LIST (ENAME)")) << ddl;
    EXPECT_TRUE(ddl.contains("PARTITION PARTITION1 VALUES LESS THAN (50)")) << ddl;
    EXPECT_TRUE(ddl.contains("SUBPARTITION SUBPARTITION1 VALUES ('KING')")) << ddl;
}

TEST_F(MaterializedViewEditor, HashPartitionsShowValuesOnlyForTheirSubpartitions)
{
    TDriver ui = NewPartitionedView();
    TIndexPartitionsPage& page = *Editor(ui).frmPartitions;
    // A lambda, so that the column's visibility is asked anew after each change of type or of the
    // composite box.
    const auto valuesShown = [&] { return page.tlPartitions->Column(TIndexPartitionsPage::ColValues).Visible(); };
    EXPECT_TRUE(valuesShown());
    // Hash partitions take no values, so the column goes. Ticking composite brings it back for the
    // level beneath, unticking hides it again, and List shows it whatever the composite box says.
    page.cbPartitioningType->setCurrentText("Hash");
    EXPECT_FALSE(valuesShown());
    page.chComposite->setChecked(true);
    EXPECT_TRUE(valuesShown()) << "the subpartitions beneath a hash partition may take values";
    page.chComposite->setChecked(false);
    EXPECT_FALSE(valuesShown());
    page.cbPartitioningType->setCurrentText("List");
    EXPECT_TRUE(valuesShown());
}

TEST_F(MaterializedViewEditor, UntickingCompositeAsksBeforeItDropsTheSubpartitions)
{
    TDriver ui = NewPartitionedView();
    TIndexPartitionsPage& page = *Editor(ui).frmPartitions;
    QStringList menu;
    for (const QAction* action : page.pmPartition->actions())
        menu << action->text();
    EXPECT_EQ(menu, (QStringList{"Add partition", "Edit partition", "Delete partition", "Add subpartition"}));
    page.chComposite->setChecked(true);
    EXPECT_TRUE(page.paSubKeys->isVisible());
    // Subpartitions are offered once a partition can hold them; the commands of a row stay in sight, disabled.
    EXPECT_FALSE(ui.IsEnabled("frmPartitions.aEditPartition"));
    EXPECT_TRUE(ui.IsShown("frmPartitions.aEditPartition"));
    EXPECT_TRUE(ui.IsShown("frmPartitions.aDeletePartition"));
    EXPECT_FALSE(ui.IsShown("frmPartitions.aNewSubpartition"));
    ui.Click("frmPartitions.aAddPartition");
    EXPECT_TRUE(ui.IsEnabled("frmPartitions.aNewSubpartition"));
    ui.Click("frmPartitions.aNewSubpartition");
    // With a subpartition focused, the command has to add a sibling in the same partition and not
    // a level beneath the focused row; the count of 2 below shows this.
    page.tlPartitions->SetFocusedNode(page.tlPartitions->Node(0)->Child(0));
    ui.Click("frmPartitions.aNewSubpartition");
    ASSERT_EQ(page.tlPartitions->Node(0)->Count(), 2);
    EXPECT_EQ(page.tlPartitions->Node(0)->Child(1)->Text(0), "SUBPARTITION2");

    TDialogScript dialogs;
    dialogs.ExpectMessage("Existing subpartitions will be deleted. Continue?", ModalResult::No);
    // The box is unticked first and the question comes from that change, so No has to put the tick
    // back and leave both subpartitions. Yes removes them and hides the subpartition keys.
    page.chComposite->setChecked(false);
    EXPECT_TRUE(page.chComposite->isChecked());
    EXPECT_EQ(page.tlPartitions->Node(0)->Count(), 2);
    dialogs.ExpectMessage("Existing subpartitions will be deleted. Continue?", ModalResult::Yes);
    page.chComposite->setChecked(false);
    EXPECT_EQ(page.tlPartitions->Node(0)->Count(), 0);
    EXPECT_FALSE(page.paSubKeys->isVisible());
}

TEST_F(MaterializedViewEditor, AFailedDescriptionStaysUnsaved)
{
    PrepareView();
    TDriver ui = Open(ObjectKind::MaterializedView, "SCOTT.EMP_MV");
    ui.OpenPage("tsDescription");
    Editor(ui).mmDesc->SetText("Staff by number");
    // Makes the statement that saves the description fail; the % at the end lets the pattern match
    // whatever view and text follow.
    Sandbox.Fail("COMMENT ON MATERIALIZED VIEW%", 1031);
    TDialogScript dialogs;
    dialogs.ExpectMessage("Save description?", ModalResult::Yes);
    // The failure brings up the compile dialog, and the handler leaves it through buRollback. Both
    // expectations are set before the page change that raises them.
    dialogs.Expect<TfmCompile>([](TDriver& dialog) { dialog.Click("buRollback"); });
    // The page change is refused when saving fails, so the typed text stays in sight and can be
    // saved again.
    EXPECT_FALSE(Editor(ui).Pages->SetActivePage(Editor(ui).tsObject));
    EXPECT_FALSE(Editor(ui).IsDescriptionSaved());
    EXPECT_EQ(Editor(ui).mmDesc->GetText(), "Staff by number");
}

TEST_F(MaterializedViewEditor, AnExistingViewOffersNoneOfTheChoicesThatOnlyANewViewTakes)
{
    PrepareView();
    TDriver ui = Open(ObjectKind::MaterializedView, "SCOTT.EMP_MV");
    TfmMaterializedViewView& editor = Editor(ui);
    ui.OpenPage("tsRefresh");
    using Method = MViewRefreshMethod;
    using Mode = MViewRefreshMode;
    // Each row names a group, a button and whether that button is enabled. The whole set is for an
    // existing view: for example, None and Never are off for the method while Fast and Force are
    // on.
    const std::tuple<const TRadioGroup*, int, bool> buttons[] = {
        {editor.gbRefreshType, int(Method::None), false},
        {editor.gbRefreshType, int(Method::Never), false},
        {editor.gbRefreshType, int(Method::Fast), true},
        {editor.gbRefreshType, int(Method::Force), true},
        {editor.gbRefreshTimeType, int(Mode::None), false},
        {editor.gbRefreshTimeType, int(Mode::OnCommit), true},
        {editor.gbRefreshMethod, int(MViewRefreshBy::PrimaryKey), true},
        {editor.gbRefreshMethod, int(MViewRefreshBy::RowId), false},
        {editor.gbCompress, 0, false},
        {editor.gbCompress, 1, true},
        {editor.gbRewriteQuery, 0, false},
        {editor.gbRewriteQuery, 1, true},
    };
    for (const auto& [group, index, enabled] : buttons)
        EXPECT_EQ(ButtonEnabled(*group, index), enabled) << group->objectName().toStdString() << " " << index;
    // The group stays enabled although its button 0 is not, so checking the group alone would miss
    // the locked choice.
    EXPECT_TRUE(ui.IsEnabled("gbCompress"));
    EXPECT_FALSE(ui.IsEnabled("rgRefresh"));
}

TEST_F(MaterializedViewEditor, TheIndexOfANewViewIsWrittenAsChosen)
{
    TDriver ui = New(ObjectKind::MaterializedView);
    Editor(ui).frmSQL->SetEditorText(EmpQuery);
    ui.OpenPage("tsUsingIndex");
    // Each word stands on a line of its own. The NO between USING and INDEX keeps the first clause
    // from matching the text of the second, so the two choices cannot be mistaken for one another.
    const std::pair<int, const char*> choices[] = {{1, "\r\nUSING\r\nINDEX\r\n"}, {2, "\r\nUSING\r\nNO\r\nINDEX\r\n"}};
    for (const auto& [button, clause] : choices) {
        ui.Set("rgUsingIndex", button);
        EXPECT_TRUE(DDL(ui).contains(clause)) << button << "\n" << DDL(ui);
    }
    ui.Set("rgUsingIndex", 0);
    // Neither the query nor the proposed name contains the word INDEX, so finding it could only
    // come from a clause that should be absent.
    EXPECT_FALSE(DDL(ui).contains("INDEX")) << DDL(ui);
}

TEST_F(MaterializedViewEditor, TheIndexOfANewViewGoesToTheTablespaceChosenForIt)
{
    Database.ShowStorageParameters = true;
    TDriver ui = New(ObjectKind::MaterializedView);
    Editor(ui).frmSQL->SetEditorText(EmpQuery);
    ui.OpenPage("tsUsingIndex");
    ui.Set("rgUsingIndex", 1);
    Editor(ui).frmIndexPhysicalAttr->SetTablespace("USERS");
    // The text is matched up to AS SELECT, which fixes the place of the tablespace: directly after
    // INDEX and before the query, so it belongs to the index and not to the view.
    EXPECT_TRUE(DDL(ui).contains("\r\nUSING\r\nINDEX\r\nTABLESPACE USERS\r\nAS SELECT")) << DDL(ui);
}

TEST_F(MaterializedViewEditor, TheIndexStorageIsSetOnlyForANewView)
{
    Database.ShowStorageParameters = true;
    PrepareView();
    TDriver fresh = New(ObjectKind::MaterializedView);
    fresh.OpenPage("tsUsingIndex");
    EXPECT_FALSE(Editor(fresh).frmIndexPhysicalAttr->isEnabled());
    fresh.Set("rgUsingIndex", 1);
    EXPECT_TRUE(Editor(fresh).frmIndexPhysicalAttr->isEnabled());

    TDriver ui = Open(ObjectKind::MaterializedView, "SCOTT.EMP_MV");
    ASSERT_TRUE(Editor(ui).tsUsingIndex->TabVisible());
    ui.OpenPage("tsUsingIndex");
    // The existing view shows button 1, but the choice and its attributes are locked, even though
    // the same button enables the attributes for a new view.
    EXPECT_EQ(Editor(ui).rgUsingIndex->ItemIndex(), 1);
    EXPECT_FALSE(ui.IsEnabled("rgUsingIndex"));
    EXPECT_FALSE(Editor(ui).frmIndexPhysicalAttr->isEnabled());
}

TEST_F(MaterializedViewEditor, TheQueryBuilderStartsEmptyOnTheUntouchedQueryAndGivesBackWhatItBuilt)
{
    TDriver ui = New(ObjectKind::MaterializedView);
    // The common steps live in the base fixture; this test supplies the window, whose untouched
    // query is the bare word SELECT.
    ExpectQueryBuilderStartsEmptyAndGivesBack(ui, Editor(ui));
}

TEST_F(MaterializedViewEditor, AnExistingViewShowsItsScheduleAndItsOrganization)
{
    Prepare({"CREATE MATERIALIZED VIEW SCOTT.SCHED_MV REFRESH COMPLETE START WITH DATE '2030-01-02' NEXT SYSDATE + 1 "
             "AS SELECT DEPTNO, DNAME FROM SCOTT.DEPT",
             "CREATE MATERIALIZED VIEW SCOTT.IOT_MV AS SELECT DEPTNO, DNAME FROM SCOTT.DEPT"});
    // Its table is kept in its index.
    Sandbox.Execute("UPDATE DBA_TABLES SET IOT_TYPE = 'IOT' WHERE TABLE_NAME = 'IOT_MV'");
    TDriver ui = Open(ObjectKind::MaterializedView, "SCOTT.SCHED_MV");
    EXPECT_EQ(Editor(ui).rgMatViewType->ItemIndex(), 0);
    ui.OpenPage("tsRefresh");
    EXPECT_EQ(Editor(ui).gbRefreshTimeType->ItemIndex(), int(MViewRefreshMode::Periodic));
    // The date literal 2030-01-02 comes back as a month-first expression, so 01.02.2030 is the
    // second of January, with midnight as its time.
    EXPECT_EQ(ui.Text("deStart"), "TO_DATE('01.02.2030 00:00:00', 'MM.DD.RRRR HH24:MI:SS')");
    EXPECT_EQ(ui.Text("deNext"), "SYSDATE + 1");

    TDriver organized = Open(ObjectKind::MaterializedView, "SCOTT.IOT_MV");
    EXPECT_EQ(Editor(organized).rgMatViewType->ItemIndex(), 1);
}

TEST_F(MaterializedViewEditor, AViewInAClusterKeepsItsCacheAndLoggingOffWhenItsTypeIsChosenAgain)
{
    Prepare({"CREATE CLUSTER SCOTT.EMP_CLU (DEPTNO NUMBER(2))"});
    TDriver ui = New(ObjectKind::MaterializedView);
    ui.Set("cbClusterOwner", "SCOTT").Set("cbClusterName", "EMP_CLU");
    ui.Set("rgMatViewType", 1).Set("rgMatViewType", 0);
    for (const char* off : {"gbCompress", "rgCache", "rgLogging", "chPrebuilt"})
        EXPECT_FALSE(ui.IsEnabled(off)) << off;
    ui.Set("cbClusterName", "");
    // The same trip to the other type and back now has to enable all four controls, which shows
    // that the lock came from the cluster and not from the type.
    ui.Set("rgMatViewType", 1).Set("rgMatViewType", 0);
    for (const char* on : {"gbCompress", "rgCache", "rgLogging", "chPrebuilt"})
        EXPECT_TRUE(ui.IsEnabled(on)) << on;
}

using GalleryEditors = TEditorTest;

// This suite uses the common fixture under another name, so the helpers of the class above are not
// at hand and the view and the cast are written out. It saves the pages of an existing view and of
// a new one and compares nothing itself.
TEST_F(GalleryEditors, MaterializedView)
{
    Prepare({"CREATE MATERIALIZED VIEW SCOTT.EMP_MV REFRESH COMPLETE ON DEMAND AS " + EmpQuery});
    SavePages(Sized(Open(ObjectKind::MaterializedView, "SCOTT.EMP_MV").Window()), "editors-materialized-view");
    TDriver ui = New(ObjectKind::MaterializedView);
    // Ticked so that the Partitions page, hidden on a new view, is visible when the pages are
    // saved.
    ui.Set("chPartitioning", true);
    dynamic_cast<TfmMaterializedViewView&>(ui.Window()).frmSQL->SetEditorText(EmpQuery);
    SavePages(Sized(ui.Window()), "editors-materialized-view-new");
}

} // namespace
} // namespace quillon::test
