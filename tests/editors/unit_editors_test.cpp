/*
 * Drives the editor windows of stored PL/SQL units through their named controls and compares what
 * reaches a scripted database with what the window shows. A test prepares objects and server
 * replies, opens or creates an editor, clicks an action such as aCompile or aExecute, and then
 * reads the journal of statements and the controls. Replies and expected dialogs have to be
 * registered before the click that calls for them. A run may be asynchronous, so its results are
 * read after waiting for the editor to stop running. Database, Settings and Sandbox are changed in
 * place, and several tests clear the journal or the rules between passes so that counts belong to
 * one pass.
 */
#include "controls/core/widget_tree.h"
#include "datagrid/params/input_params.h"
#include "datagrid/params/params_history.h"
#include "editors/support/editor_test.h"
#include "editors/units/routine_call.h"
#include "editors/units/routine_editor.h"
#include "editors/units/unit_editors.h"
#include "metadata/units/routine.h"
#include "oracle/data_set.h"
#include "server/explorer_routes.h"

namespace quillon::test {
namespace {

using testing::ElementsAre;

// Googletest builds a new fixture object for each test, so the helpers here keep no state of their
// own and work on what the base class offers.
class UnitEditors : public TEditorTest {
protected:
    // The cast is to a reference, so a window of another class throws std::bad_cast instead of
    // yielding a null pointer. The editor is borrowed from the driver's window and must not be
    // used after that window is gone. Tests that need the run or parameter controls ask for
    // TfmExecView.
    template <class Editor = TfmSimpleEditor>
    static Editor& EditorOf(const TDriver& ui)
    {
        return dynamic_cast<Editor&>(ui.Window());
    }

    // Opens a procedure with one IN and three OUT arguments. The scripted call fills TOTAL and
    // NAMES and leaves NOTE alone, which gives the run tests one plain value, one null and one
    // cursor. The rule's text has no space before the parenthesis, so it fits the call with bound
    // arguments and not the CREATE statement above it.
    TDriver OpenStaffProcedure()
    {
        Prepare({"CREATE PROCEDURE SCOTT.HEADCOUNT (dept IN VARCHAR2, total OUT NUMBER, note OUT VARCHAR2, "
                 "names OUT SYS_REFCURSOR) IS BEGIN NULL; END;"});
        Sandbox.On("SCOTT.HEADCOUNT(:", [](sandbox::TCall& call) {
            call.Set("TOTAL", "3");
            call.SetCursor("NAMES", "SELECT DNAME FROM SCOTT.DEPT");
        });
        return Open(ObjectKind::Procedure, "SCOTT.HEADCOUNT");
    }

    // Returns at once when nothing is running, so it serves synchronous runs as well. A fatal
    // assertion needs a void function and leaves just this helper: after a timeout the failure is
    // recorded and the calling test goes on.
    static void Await(TfmExecView& editor)
    {
        ASSERT_TRUE(WaitFor([&] { return !editor.IsRunning(); }));
    }
};

// The name comes from the header in the source and not from the name proposed in edName. Unquoted
// names are folded to upper case (p becomes P), quoted ones keep their case ("p3" stays p3), and a
// schema in the header wins over the default, so hr.t lands in HR.
TEST_F(UnitEditors, EachKindStartsFromItsTemplateAndIsCreatedUnderTheNameInItsHeader)
{
    const std::tuple<ObjectKind, QString, QString> cases[]{
        {ObjectKind::Procedure, "PROCEDURE1", "procedure p is begin null; end;"},
        {ObjectKind::Function, "FUNCTION1",
         "CREATE OR REPLACE FUNCTION scott.p2 RETURN NUMBER IS BEGIN RETURN 1; END;"},
        {ObjectKind::Package, "PACKAGE1", "PACKAGE \"p3\" IS PROCEDURE a; END;"},
        {ObjectKind::PackageBody, "PACKAGEBODY1", "PACKAGE BODY \"p3\" IS PROCEDURE a IS BEGIN NULL; END; END;"},
        {ObjectKind::ObjectType, "OBJTYPE1", "TYPE hr.t AS OBJECT (n NUMBER, MEMBER PROCEDURE a);"},
        {ObjectKind::ObjectTypeBody, "OBJTYPEBODY1", "TYPE BODY hr.t IS MEMBER PROCEDURE a IS BEGIN NULL; END; END;"}};
    for (const auto& [kind, name, source] : cases) {
        TDriver ui = New(kind);
        EXPECT_EQ(ui.Text("edName"), name);
        EXPECT_TRUE(EditorOf(ui).GetSourceText().contains(" SCOTT." + name));
        EXPECT_FALSE(EditorOf(ui).IsModified());
        EditorOf(ui).SetSourceText(source);
        ui.Click("aCompile");
        EXPECT_EQ(ui.Text("meErrors"), "");
        // A second compile without a change in between has to report success and send nothing,
        // hence the same journal length before and after.
        const qsizetype sent = Executed().size();
        EXPECT_TRUE(EditorOf(ui).CompileObject());
        EXPECT_EQ(Executed().size(), sent) << source;
    }
    // A package and its body share the name SCOTT.p3, and the type and its body share HR.T, so six
    // compiles name four objects. The superset check leaves room for further entries.
    EXPECT_THAT(Explored.Nodes, testing::IsSupersetOf({"add SCOTT.P", "add SCOTT.P2", "add SCOTT.p3", "add HR.T"}));
}

TEST_F(UnitEditors, TheParametersPageShowsEachArgumentInItsColumns)
{
    // The declaration says plain NUMBER and carries no sizes, so the UPDATE writes them into the
    // catalogue view before the editor opens. 22, 10 and 2 all differ, so a mix-up of the length,
    // precision and scale columns would show.
    Prepare({"CREATE PROCEDURE SCOTT.PRICED (item IN VARCHAR2, price OUT NUMBER) IS BEGIN NULL; END;"});
    Sandbox.Execute("UPDATE DBA_ARGUMENTS SET DATA_LENGTH = 22, DATA_PRECISION = 10, DATA_SCALE = 2 "
                    "WHERE OBJECT_NAME = 'PRICED' AND ARGUMENT_NAME = 'PRICE'");
    TDriver ui = Open(ObjectKind::Procedure, "SCOTT.PRICED");
    ui.OpenPage("tsParams");
    const TTreeList& list = *EditorOf<TfmExecView>(ui).tlParams;
    // Columns are looked up by caption, so their order may change without touching the test. An
    // unknown caption records a failure that does not stop the test, and column 0 is returned so
    // that the remaining columns are still checked.
    const auto column = [&](const char* caption) {
        for (int index = 0; index < int(list.Columns().size()); ++index)
            if (list.Column(index).Caption() == caption)
                return index;
        ADD_FAILURE() << caption;
        return 0;
    };
    const TTreeNode* price = RowWithText(list, "PRICE");
    ASSERT_TRUE(price);
    const std::pair<const char*, const char*> shown[]{
        {"Data Type", "NUMBER"}, {"Length", "22"}, {"Scale", "2"}, {"Precision", "10"}, {"Output", "OUT"}};
    for (const auto& [caption, text] : shown)
        EXPECT_EQ(price->Text(column(caption)), text) << caption;
    const TTreeNode* item = RowWithText(list, "ITEM");
    ASSERT_TRUE(item);
    EXPECT_EQ(item->Text(column("Output")), "IN");
}

// A new unit has no arguments to read from the database yet, so the page stays hidden until the
// compile has stored the unit, and then appears in the same window.
TEST_F(UnitEditors, TheParametersPageIsOfferedOnceTheRoutineExists)
{
    // The element type of the list is deduced from the first entry, which therefore spells out
    // std::pair; the entries after it can be bare braces.
    for (const auto& [kind, source] :
         {std::pair{ObjectKind::Procedure, "procedure p_new (n IN NUMBER) is begin null; end;"},
          {ObjectKind::Function, "function f_new (n IN NUMBER) return number is begin return n; end;"}}) {
        TDriver ui = New(kind);
        auto& editor = EditorOf<TfmExecView>(ui);
        EXPECT_FALSE(editor.tsParams->TabVisible()) << source;
        editor.SetSourceText(source);
        ui.Click("aCompile");
        EXPECT_TRUE(editor.tsParams->TabVisible()) << source;
    }
}

// The space and the lower-case letters of Dev Team make quotes necessary in SQL. The template must
// read "Dev Team".PROCEDURE1, with the schema quoted and the proposed name left plain.
TEST_F(UnitEditors, ANewUnitOfASchemaThatNeedsQuotesNamesItQuoted)
{
    Prepare({"CREATE USER \"Dev Team\" IDENTIFIED BY x"});
    for (const ObjectKind kind : {ObjectKind::Procedure, ObjectKind::Package}) {
        TDriver ui = New(kind, "Dev Team");
        EXPECT_TRUE(EditorOf(ui).GetSourceText().contains("\"Dev Team\"." + ui.Text("edName")))
            << EditorOf(ui).GetSourceText().toStdString();
    }
}

TEST_F(UnitEditors, TheWindowAndItsObjectPageTakeTheHelpTopicsOfTheKind)
{
    // A package body's Object page shares the topic of a function's; the other pages keep fixed topics.
    const std::tuple<ObjectKind, int, int> cases[]{{ObjectKind::PackageBody, 5573, 5523},
                                                   {ObjectKind::Function, 5523, 5523},
                                                   {ObjectKind::ObjectTypeBody, 5653, 20428}};
    for (const auto& [kind, window, page] : cases) {
        TDriver ui = New(kind);
        EXPECT_EQ(HelpContextOf(&ui.Window()), window) << KindCode(kind);
        EXPECT_EQ(HelpContextOf(EditorOf(ui).tsObject), page) << KindCode(kind);
        EXPECT_EQ(HelpContextOf(EditorOf(ui).tsDDL), 10);
    }
}

TEST_F(UnitEditors, ACompileErrorOpensThePanelAtItsPlaceUntilItIsMended)
{
    TDriver ui = New(ObjectKind::Package);
    TfmSimpleEditor& editor = EditorOf(ui);
    // The warning comes first and the error second, so taking simply the first row would show the
    // wrong message. The PLS row must win over the PLW row.
    Sandbox.Answer("text from %_errors", {"LINE NUMBER", "POSITION NUMBER", "TEXT"},
                   {{"1", "1", "PLW-05018"}, {"3", "5", "PLS-00103"}});
    editor.SetSourceText("PACKAGE K IS\n  PROCEDURE a;\n    PROCEDURE b;\nEND;");
    ui.Click("aCompile");
    EXPECT_EQ(ui.Text("meErrors"), "PLS-00103 (Line:   3   Col:   5)");
    EXPECT_TRUE(editor.spBottom->IsOpen());
    EXPECT_EQ(QPoint(editor.frmEdit->smmEdit->CaretX(), editor.frmEdit->smmEdit->CaretY()), QPoint(4, 2));
    // The panel is as high as its message with a margin of 40.
    EXPECT_EQ(editor.spBottom->ControlSize(), editor.meErrors->fontMetrics().height() + 40);

    // Of warnings alone, the first is shown.
    Sandbox.ClearRules();
    // The earlier answer was cleared first, as its error row would otherwise still be on offer for
    // the same query.
    Sandbox.Answer("text from %_errors", {"LINE NUMBER", "POSITION NUMBER", "TEXT"},
                   {{"1", "1", "PLW-05018"}, {"2", "3", "PLW-07203"}});
    editor.SetSourceText("PACKAGE K IS\n  PROCEDURE a;\n  PROCEDURE b;\nEND;");
    ui.Click("aCompile");
    EXPECT_EQ(ui.Text("meErrors"), "PLW-05018 (Line:   1   Col:   1)");

    Sandbox.ClearRules();
    // With the rules cleared no error rows are scripted any more, so this compile counts as good
    // and has to close the panel that the two before it left open.
    editor.SetSourceText("PACKAGE K IS\n  PROCEDURE a;\nEND;");
    ui.Click("aCompile");
    EXPECT_FALSE(editor.spBottom->IsOpen());
    // The first compile already made K a stored object of this editor, so a later one under the
    // same name is sent with OR REPLACE and with the schema put before the name.
    EXPECT_TRUE(Executed().last().startsWith("CREATE OR REPLACE PACKAGE SCOTT.K"));
}

// A new unit is sent with a plain CREATE, whatever the pasted text began with. The leading CREATE
// and OR REPLACE are recognised in any case, with extra blanks and across a line break. The rest
// keeps its spelling: "create or replace package K1" turns into "CREATE package SCOTT.K1".
TEST_F(UnitEditors, APastedScriptLeavesItsOwnCreateWordsToTheUnit)
{
    for (const auto& [pasted, sent] :
         {std::pair{"create or replace package K1 is end;", "CREATE package SCOTT.K1 is end;"},
          {"  CREATE  OR\r\nREPLACE PACKAGE K2 IS END;", "CREATE PACKAGE SCOTT.K2 IS END;"},
          {"Create Package K3 Is End;", "CREATE Package SCOTT.K3 Is End;"},
          {"PACKAGE K4 IS END;", "CREATE PACKAGE SCOTT.K4 IS END;"}}) {
        TDriver ui = New(ObjectKind::Package);
        EditorOf(ui).SetSourceText(pasted);
        ui.Click("aCompile");
        EXPECT_EQ(Executed(), QStringList{sent}) << pasted;
        // The whole journal is compared with a single statement, so it has to be empty when the
        // next pass starts.
        Sandbox.ClearJournal();
    }
}

// HEADCOUNT is open, but the header now says OTHER. That makes a new object: one CREATE without OR
// REPLACE, one node added to the explorer, and the editor goes on as SCOTT.OTHER. No statement
// touches HEADCOUNT, since the list of sent statements has to match exactly.
TEST_F(UnitEditors, AnotherNameInTheHeaderReplacesNothing)
{
    TDriver ui = OpenStaffProcedure();
    EditorOf(ui).SetSourceText("PROCEDURE OTHER IS BEGIN NULL; END;");
    ui.Click("aCompile");
    EXPECT_THAT(Executed(), ElementsAre("CREATE PROCEDURE SCOTT.OTHER IS BEGIN NULL; END;"));
    EXPECT_THAT(Explored.Nodes, ElementsAre("add SCOTT.OTHER"));
    EXPECT_EQ(EditorOf(ui).GetObjectName(), "SCOTT.OTHER");
}

TEST_F(UnitEditors, UndoingBackToTheLoadedSourceLeavesNothingToSave)
{
    TDriver ui = OpenStaffProcedure();
    TfmSimpleEditor& editor = EditorOf(ui);
    TSQLUniMemo& memo = *editor.frmEdit->smmEdit;
    const QString source = memo.Text();
    ui.Focus("smmEdit");
    // The caret is put at the end so that the typed X is appended there. Undo must then restore
    // exactly the loaded text, which is compared before the modified state is.
    memo.SetCaretPos(memo.EndPos());
    ui.Press("X");
    EXPECT_TRUE(editor.IsModified());
    ui.Press("Ctrl+Z");
    EXPECT_EQ(memo.Text(), source);
    EXPECT_FALSE(editor.IsModified());
    // Redo brings the X back, and with it the modified state, so the state has to follow the undo
    // history in both directions.
    ui.Press("Ctrl+Shift+Z");
    EXPECT_TRUE(editor.IsModified());

    // A text that the program puts in is a change all the same.
    editor.SetSourceText(source + " ");
    EXPECT_TRUE(editor.IsModified());
}

TEST_F(UnitEditors, ProgramRolesAreOfferedForPackagesFromTwelveOnTheUsersOwnOrWithTheDbaViews)
{
    struct Case {
        ObjectKind Kind;
        int Version;
        bool DbaViews;
        const char* Schema;
        bool Offered;
    };
    // The page needs a package specification, a late enough version, and either the user's own
    // schema or the DBA views. Rows two to four vary one condition at a time: SCOTT without the
    // views is offered, HR without them is not, HR with them is. The last two rows meet the
    // version and privilege conditions and fail on the kind alone.
    for (const Case& one : {Case{ObjectKind::Package, 112040, true, "SCOTT", false},
                            {ObjectKind::Package, 121020, false, "SCOTT", true},
                            {ObjectKind::Package, 121020, false, "HR", false},
                            {ObjectKind::Package, 121020, true, "HR", true},
                            {ObjectKind::PackageBody, 190000, true, "SCOTT", false},
                            {ObjectKind::ObjectType, 190000, true, "SCOTT", false}}) {
        // Version and privileges are set before the window is made, so the editor is built with
        // the values of its own row.
        Database.ServerVersion = one.Version;
        Database.HasCatalogPrivileges = one.DbaViews;
        TDriver ui = New(one.Kind, one.Schema);
        EXPECT_EQ(EditorOf(ui).tsProgramRoles->TabVisible(), one.Offered)
            << KindCode(one.Kind) << ' ' << one.Version << ' ' << one.DbaViews << ' ' << one.Schema;
        ui.Window().close();
    }
}

// Ticking a role changes the unit's grants and not its source. Saving must therefore send the
// GRANT as the sole statement, without a CREATE OR REPLACE of the unchanged procedure.
TEST_F(UnitEditors, AProgramRoleIsGrantedWithoutRecompiling)
{
    Prepare({"CREATE ROLE CLERKS", "GRANT CLERKS TO SCOTT"});
    TDriver ui = OpenStaffProcedure();
    Sandbox.Accept("GRANT CLERKS TO PROCEDURE");
    TTreeList& roles = ui.OpenPage("tsProgramRoles").Find<TTreeList>("tlProgramRoles");
    // Column 1 holds the tick of a role's row; the other role tests read and toggle the same
    // column.
    roles.ToggleCheck(*roles.Root().FindChild("CLERKS"), 1);
    ui.Click("aCompile");
    EXPECT_THAT(Executed(), ElementsAre("GRANT CLERKS TO PROCEDURE SCOTT.HEADCOUNT"));
}

// Two toggles cancel each other out, so no change may be left pending for the role.
TEST_F(UnitEditors, ARoleTickedAndClearedAgainIsNotGranted)
{
    Prepare({"CREATE ROLE CLERKS", "GRANT CLERKS TO SCOTT"});
    TDriver ui = OpenStaffProcedure();
    Sandbox.Accept("GRANT CLERKS TO PROCEDURE");
    TTreeList& roles = ui.OpenPage("tsProgramRoles").Find<TTreeList>("tlProgramRoles");
    TTreeNode& clerks = *roles.Root().FindChild("CLERKS");
    roles.ToggleCheck(clerks, 1);
    roles.ToggleCheck(clerks, 1);
    ASSERT_FALSE(clerks.Value(1).toBool());
    ui.Click("aCompile");
    // The journal is searched for the bare role name, which rules out a REVOKE as well as a GRANT.
    EXPECT_FALSE(Executed().join('\n').contains("CLERKS")) << Executed().join('\n').toStdString();
}

// An editor can be modified through its text and through its roles. Undoing the text settles just
// the first, so the pending grant has to keep the modified state up.
TEST_F(UnitEditors, UndoingTheTextKeepsARoleGrantedMeanwhileToSave)
{
    Prepare({"CREATE ROLE CLERKS", "GRANT CLERKS TO SCOTT"});
    TDriver ui = OpenStaffProcedure();
    auto& editor = EditorOf(ui);
    TTreeList& roles = ui.OpenPage("tsProgramRoles").Find<TTreeList>("tlProgramRoles");
    roles.ToggleCheck(*roles.Root().FindChild("CLERKS"), 1);
    ASSERT_TRUE(editor.IsModified());
    // The memo sits on the Object page, so that page is brought back before the memo is given the
    // focus and typed into.
    ui.OpenPage("tsObject");
    TSQLUniMemo& memo = *editor.frmEdit->smmEdit;
    const QString source = memo.Text();
    ui.Focus("smmEdit");
    memo.SetCaretPos(memo.EndPos());
    ui.Press("X").Press("Ctrl+Z");
    ASSERT_EQ(memo.Text(), source);
    EXPECT_TRUE(editor.IsModified()) << "the grant is still to be sent";
}

TEST_F(UnitEditors, GrantTakesTheRoleUnderTheMouse)
{
    Prepare({"CREATE ROLE CLERKS", "CREATE ROLE AUDITORS", "GRANT CLERKS TO SCOTT", "GRANT AUDITORS TO SCOTT"});
    TDriver ui = OpenStaffProcedure();
    // The window is really shown because the test works with screen positions: the rectangle of a
    // row and its global point need a laid-out list.
    ui.Window().show();
    TTreeList& roles = ui.OpenPage("tsProgramRoles").Find<TTreeList>("tlProgramRoles");
    ASSERT_GE(roles.Count(), 2);
    // Both rows must start unticked, or the checks after the first grant would prove nothing.
    ASSERT_FALSE(roles.Node(0)->Value(1).toBool() || roles.Node(1)->Value(1).toBool());
    auto& editor = EditorOf<TfmSimpleEditor>(ui);
    // The focus is put on row 0 and the mouse on row 1, so the two possible targets differ and the
    // result tells which one was used.
    roles.SetFocusedNode(roles.Node(0));
    const QRect second = roles.visualRect(roles.IndexOf(roles.Node(1)));
    QCursor::setPos(roles.viewport()->mapToGlobal(second.center()));
    editor.Actions()->Update();
    ui.Click("aGrant");
    EXPECT_FALSE(roles.Node(0)->Value(1).toBool());
    EXPECT_TRUE(roles.Node(1)->Value(1).toBool());
    EXPECT_TRUE(editor.IsModified());

    // Away from the list, the focused row is meant.
    QCursor::setPos(roles.mapToGlobal(QPoint(-50, -50)));
    ui.Click("aGrant");
    EXPECT_TRUE(roles.Node(0)->Value(1).toBool());

    // Revoke, too, takes only the role under the mouse.
    QCursor::setPos(roles.viewport()->mapToGlobal(second.center()));
    editor.Actions()->Update();
    ui.Click("aRevoke");
    EXPECT_TRUE(roles.Node(0)->Value(1).toBool());
    EXPECT_FALSE(roles.Node(1)->Value(1).toBool());

    // A double click turns the grant of its row over, both ways.
    emit roles.NodeActivated(roles.Node(0));
    // Row 0 was ticked by the second grant and row 1 cleared by the revoke. The first double click
    // therefore clears its row, and the next two tick row 1 and clear it again.
    EXPECT_FALSE(roles.Node(0)->Value(1).toBool());
    emit roles.NodeActivated(roles.Node(1));
    EXPECT_TRUE(roles.Node(1)->Value(1).toBool());
    emit roles.NodeActivated(roles.Node(1));
    EXPECT_FALSE(roles.Node(1)->Value(1).toBool());
}

TEST_F(UnitEditors, ARunShowsItsResultsAndItsCursorWithoutRunningAgain)
{
    TDriver ui = OpenStaffProcedure();
    auto& editor = EditorOf<TfmExecView>(ui);
    TDialogScript dialogs;
    // Both ways of running are tried with the same values, and the order matters: the asynchronous
    // pass comes first and leaves the history that the second pass expects to find.
    for (const bool async : {true, false}) {
        Settings.GetToolOptions().AsyncExec = async;
        Sandbox.ClearJournal();
        dialogs.Expect<TfmOraInputParams>([async](TDriver& dialog) {
            // The list of remembered values is empty in the first pass and filled in the second,
            // because the first run has stored its set by then.
            EXPECT_EQ(dialog.Find<TTreeList>("tlParameters").Count() > 0, !async);
            // Only what goes in is asked for: the three OUT arguments are only read back.
            QStringList asked;
            for (const QLabel* name : dialog.Window().findChildren<QLabel*>("laName"))
                asked << name->text();
            EXPECT_THAT(asked, ElementsAre("DEPT"));
            dialog.Set("chNull", false).Type("edString", "SALES").Click("buOK");
        });
        ui.Click("aExecute");
        Await(editor);
        EXPECT_EQ(Sandbox.Count("SAVEPOINT %KESH_PROCFUNC_EXEC"), 1);
        // The argument is bound by its name in upper case, and what is bound is the text typed
        // into the dialog.
        EXPECT_EQ(Sandbox.BoundValue("SCOTT.HEADCOUNT(:DEPT, :TOTAL, :NOTE, :NAMES);", "DEPT"), "SALES");
        EXPECT_TRUE(ui.Text("meErrors").startsWith("Query OK (")) << ui.Text("meErrors");
        // One row for each OUT argument in the order of the declaration: TOTAL as scripted, NOTE
        // empty because the script never sets it, and a placeholder for the cursor NAMES.
        ASSERT_THAT(editor.tlResult->Texts(1), ElementsAre("3", "", "<CURSOR>"));
        // What is not a value to read is drawn faint: a null, and the cursor that the button opens.
        for (const auto& [row, text, faint] : {std::tuple{0, "3", false}, {1, "Null", true}, {2, "<CURSOR>", true}}) {
            // The callback may replace both the text and the colour of a cell. A valid colour
            // marks the faint drawing, so 3 keeps an invalid, that is default, colour, while the
            // empty cell becomes the word Null.
            TCellStyle style{editor.tlResult->Node(row)->Text(1)};
            editor.tlResult->OnGetCellStyle(*editor.tlResult->Node(row), 1, style);
            EXPECT_EQ(style.Text, text);
            EXPECT_EQ(style.Color.isValid(), faint) << text;
        }

        // A result is only shown: what is typed over it is not taken.
        EXPECT_FALSE(editor.tlResult->PostValue(*editor.tlResult->Node(0), 1, "4"));
        EXPECT_EQ(editor.tlResult->Node(0)->Text(1), "3");
        // The cursor opens by its button, or by a double click on its row.
        EXPECT_EQ(editor.CursorDataFrame->qData().RecordCount(), 0) << "a new run shows no rows of the last";
        if (async)
            editor.tlResult->Column(1).OnButtonClick(*editor.tlResult->Node(2));
        else
            emit editor.tlResult->NodeActivated(editor.tlResult->Node(2));
        // Opening the cursor also counts as running, so its rows are read only after waiting
        // again.
        Await(editor);
        EXPECT_EQ(editor.CursorDataFrame->qData().RecordCount(), 4);
        // The count stays at one after the cursor is opened: its rows come from the call already
        // made and not from a second call, which could repeat the procedure's effects.
        EXPECT_EQ(Sandbox.Count("SCOTT.HEADCOUNT(:"), 1);
    }
    // Both runs took the same values, which the history keeps once.
    TOraProcedure& unit = *Database.Get<TOraProcedures>().FindItem("HEADCOUNT", "SCOTT");
    // The history is looked up by database name, object name and kind caption together. Two runs
    // with DEPT = SALES leave one entry.
    EXPECT_EQ(LoadParamsHistory(Database.Name, editor.GetObjectName(), unit.GetKindCaption()).Count(), 1);
    // Ends the work that the runs left pending before the window goes away.
    ui.Click("aRollback");
}

TEST_F(UnitEditors, AFunctionWithoutArgumentsRunsUnaskedAndAChangeIsAppliedOnlyWhenAsked)
{
    Prepare({"CREATE FUNCTION SCOTT.ANSWER RETURN NUMBER IS BEGIN RETURN 42; END;"});
    // A function's result is bound like an OUT argument under the fixed name FUNC_RETURN_VALUE,
    // which is also the row name on the result page.
    Sandbox.On("SCOTT.ANSWER()", [](sandbox::TCall& call) { call.Set("FUNC_RETURN_VALUE", "42"); });
    TDriver ui = Open(ObjectKind::Function, "SCOTT.ANSWER");
    auto& editor = EditorOf<TfmExecView>(ui);
    // Any dialog that opens fails the test until one is expected.
    TDialogScript dialogs;
    ui.Click("aExecute");
    Await(editor);
    EXPECT_EQ(Sandbox.Count("begin\r\n:FUNC_RETURN_VALUE := SCOTT.ANSWER();\r\nend;"), 1);
    EXPECT_TRUE(editor.tsResult->TabVisible());
    EXPECT_THAT(editor.tlResult->Texts(0), ElementsAre("FUNC_RETURN_VALUE"));
    EXPECT_THAT(editor.tlResult->Texts(1), ElementsAre("42"));

    editor.SetSourceText(QString(editor.GetSourceText()).replace("42", "43"));
    const QString question = "The function has been changed. Apply changes before execution?";
    // Two answers are queued for the same question and used in order. Cancel stops the run, so the
    // count stays at 1. No runs the stored function as it is, so the count rises to 2 while
    // nothing is compiled and the edited text remains unsaved.
    dialogs.ExpectMessage(question, ModalResult::Cancel).ExpectMessage(question, ModalResult::No);
    ui.Click("aExecute");
    EXPECT_EQ(Sandbox.Count("SCOTT.ANSWER()"), 1);
    ui.Click("aExecute");
    Await(editor);
    EXPECT_EQ(Sandbox.Count("SCOTT.ANSWER()"), 2);
    EXPECT_EQ(Sandbox.Count("CREATE OR REPLACE FUNCTION"), 0);
    EXPECT_TRUE(editor.IsModified());

    // A failed run shows the server's message and keeps the results of the last one that worked.
    Sandbox.ClearRules();
    // The rule that returned 42 was cleared first, so this failure is what the call now meets. The
    // source is still modified, which is why the question has to be answered once more.
    Sandbox.Fail("SCOTT.ANSWER()", 20001, "ORA-20001: no answer");
    Settings.GetToolOptions().AsyncExec = true;
    dialogs.ExpectMessage(question, ModalResult::No);
    ui.Click("aExecute");
    Await(editor);
    EXPECT_THAT(ui.Text("meErrors"), Contains("no answer"));
    EXPECT_FALSE(ui.Text("meErrors").contains("Query OK"));
    EXPECT_THAT(editor.tlResult->Texts(1), ElementsAre("42"));
    ui.Click("aRollback");
}

// The result page appears for a routine that has arguments, even if none of them comes back. The
// page is then empty, unlike a routine without any arguments, for which it stays hidden.
TEST_F(UnitEditors, AProcedureWithOnlyInArgumentsShowsAnEmptyResultPage)
{
    Prepare({"CREATE PROCEDURE SCOTT.NOTE (text IN VARCHAR2) IS BEGIN NULL; END;"});
    Sandbox.Accept("SCOTT.NOTE(:TEXT)");
    TDriver ui = Open(ObjectKind::Procedure, "SCOTT.NOTE");
    auto& editor = EditorOf<TfmExecView>(ui);
    TDialogScript dialogs;
    // The journal is not cleared between the passes, so the number of calls has to equal the
    // number of the run.
    for (int run = 1; run <= 2; ++run) {
        dialogs.Expect<TfmOraInputParams>(
            [](TDriver& dialog) { dialog.Set("chNull", false).Type("edString", "hi").Click("buOK"); });
        ui.Click("aExecute");
        Await(editor);
        EXPECT_EQ(Sandbox.Count("SCOTT.NOTE(:TEXT);"), run);
        EXPECT_TRUE(editor.tsResult->TabVisible());
        EXPECT_EQ(editor.Pages->ActivePage(), editor.tsResult);
        EXPECT_EQ(editor.tlResult->Count(), 0);
    }
    ui.Click("aRollback");
}

TEST_F(UnitEditors, ASlowRunCanBeCancelledAndChangesOfferCommit)
{
    Prepare({"CREATE PROCEDURE SCOTT.SLOW IS BEGIN NULL; END;"});
    TDriver ui = Open(ObjectKind::Procedure, "SCOTT.SLOW");
    auto& editor = EditorOf<TfmExecView>(ui);
    EXPECT_FALSE(ui.IsEnabled("aCommit"));
    EXPECT_FALSE(ui.IsShown("aCancelExec"));
    // The call is held on the server side so that the running state lasts long enough to be looked
    // at. This needs an asynchronous run, as the click has to return while the call is still
    // waiting.
    Sandbox.Hold("SCOTT.SLOW();");
    ui.Click("aExecute");
    // Without this wait the buttons could be read, or the cancel sent, before the call has reached
    // the server.
    ASSERT_TRUE(Sandbox.WaitUntilHeld());
    EXPECT_FALSE(ui.IsEnabled("aExecute"));
    EXPECT_TRUE(ui.IsShown("aCancelExec"));
    ui.Click("aCancelExec");
    Await(editor);
    EXPECT_FALSE(ui.IsShown("aCancelExec"));
    EXPECT_FALSE(ui.Text("meErrors").startsWith("Query OK"));
    // The wording of the cancel message is left open: there must be some text, and it must not
    // claim success.
    EXPECT_NE(ui.Text("meErrors"), "");

    // The next run changes data, which gives Commit something to do. The UPDATE has no WHERE
    // clause, so every LOC becomes X and the maximum read after the commit is X.
    Sandbox.On("SCOTT.SLOW();", [](sandbox::TCall& call) { call.Execute("UPDATE SCOTT.DEPT SET LOC = 'X'"); });
    ui.Click("aExecute");
    Await(editor);
    // The procedure has no arguments and returns nothing, so there is no result page to show.
    EXPECT_FALSE(editor.tsResult->TabVisible());
    ui.Click("aCommit");
    EXPECT_EQ(Sandbox.Value("SELECT MAX(LOC) FROM DEPT"), "X");
    EXPECT_FALSE(ui.IsEnabled("aCommit"));
}

// A function's return type carries no length, but a PL/SQL variable of a character or raw type
// needs one. The script therefore declares the largest size, drops the PL/SQL prefix from BOOLEAN,
// and passes types such as DATE through unchanged.
TEST_F(UnitEditors, TheDebugScriptDeclaresEachTypeOfResultAsAVariableTakesIt)
{
    Prepare({"CREATE FUNCTION SCOTT.C RETURN SYS_REFCURSOR IS r SYS_REFCURSOR; BEGIN OPEN r FOR SELECT 1 FROM DUAL; "
             "RETURN r; END;"});
    EXPECT_TRUE(BuildDebugScript(*Database.Get<TOraFunctions>().FindItem("C", "SCOTT"))
                    .startsWith("DECLARE FUNC_RETURN_VALUE SYS_REFCURSOR;\r\n"));
    // PL/SQL variables hold up to 32767 bytes. At two bytes for a national character that leaves
    // room for 16383 of them, hence the smaller number for NVARCHAR2.
    for (const auto& [type, declared] : {std::pair{"NVARCHAR2", "NVARCHAR2(16383)"},
                                         {"RAW", "RAW(32767)"},
                                         {"PL/SQL BOOLEAN", "BOOLEAN"},
                                         {"DATE", "DATE"}}) {
        EXPECT_EQ(BuildDebugScript("S.F", {}, type),
                  QString("DECLARE FUNC_RETURN_VALUE %1;\r\nBEGIN\r\n  FUNC_RETURN_VALUE := S.F();\r\nEND;\r\n/")
                      .arg(declared));
    }
    // A procedure is called in a block of its own, without a result.
    EXPECT_EQ(BuildDebugScript("S.P", {"A", "B"}, ""), "BEGIN\r\n  S.P(A, B);\r\nEND;\r\n/");
}

// Starting from either part, both are compiled, with the specification first because the body
// depends on it. The lists are compared in order. A kind that cannot be compiled this way, such as
// a view, yields an empty list.
TEST_F(UnitEditors, CompilingWithDebugInfoTakesBothPartsOfAPackageOrAType)
{
    using enum ObjectKind;
    const struct {
        ObjectKind Kind;
        QStringList Statements;
    } cases[]{
        {Procedure, {"ALTER PROCEDURE SCOTT.P COMPILE DEBUG;"}},
        {Function, {"ALTER FUNCTION SCOTT.P COMPILE DEBUG;"}},
        {DatabaseTrigger, {"ALTER TRIGGER SCOTT.P COMPILE DEBUG;"}},
        {Package, {"ALTER PACKAGE SCOTT.P COMPILE DEBUG SPECIFICATION;", "ALTER PACKAGE SCOTT.P COMPILE DEBUG BODY;"}},
        {ObjectType, {"ALTER TYPE SCOTT.P COMPILE DEBUG SPECIFICATION;", "ALTER TYPE SCOTT.P COMPILE DEBUG BODY;"}},
        {ObjectTypeBody, {"ALTER TYPE SCOTT.P COMPILE DEBUG SPECIFICATION;", "ALTER TYPE SCOTT.P COMPILE DEBUG BODY;"}},
        {PackageBody,
         {"ALTER PACKAGE SCOTT.P COMPILE DEBUG SPECIFICATION;", "ALTER PACKAGE SCOTT.P COMPILE DEBUG BODY;"}},
        {View, {}},
    };
    for (const auto& test : cases)
        EXPECT_EQ(BuildCompileDebugStatements({nullptr, test.Kind, "P", "SCOTT"}), test.Statements) << int(test.Kind);
}

TEST_F(UnitEditors, TheDebugScriptDeclaresAResultThatCompilesAndIsOfferedForAStoredUnit)
{
    Prepare({"CREATE FUNCTION SCOTT.F (a NUMBER) RETURN VARCHAR2 IS BEGIN RETURN 'x'; END;"});
    const QString expected =
        "DECLARE FUNC_RETURN_VALUE VARCHAR2(32767);\r\nBEGIN\r\n  FUNC_RETURN_VALUE := SCOTT.F(:A);\r\nEND;\r\n/";
    // Built from a stored unit, the arguments are written as bind variables (:A). The overload
    // that takes plain strings inserts the arguments as they are given.
    EXPECT_EQ(BuildDebugScript(*Database.Get<TOraFunctions>().FindItem("F", "SCOTT")), expected);

    QString handed;
    routes::explorer::DebugScript = [&](const TExplorerObject&, const QString& script) { handed = script; };
    // The route is shared by the whole program, and the function put there refers to a local
    // variable. Locals are destroyed in reverse order, so the guard clears the route while that
    // variable still exists, even when an assertion leaves the test early.
    const auto forget = qScopeGuard([] { routes::explorer::DebugScript = nullptr; });
    // A unit that has not been stored yet cannot be called by a script, so the button is hidden
    // for it.
    EXPECT_FALSE(New(ObjectKind::Function).IsShown("aDebug"));
    TDriver ui = Open(ObjectKind::Function, "SCOTT.F");
    EXPECT_TRUE(ui.IsShown("aDebug"));
    ui.Click("aDebug");
    EXPECT_EQ(handed, expected);
}

TEST_F(UnitEditors, AnInOutArgumentIsAskedForRememberedAndShownAfterTheRun)
{
    Prepare({"CREATE PROCEDURE SCOTT.TAG (label IN OUT VARCHAR2) IS BEGIN label := label || '!'; END;"});
    // The value that comes back differs from the one typed, so hi in the bind check and hi! in the
    // result tell the two directions apart.
    Sandbox.On("SCOTT.TAG(:", [](sandbox::TCall& call) { call.Set("LABEL", "hi!"); });
    TDriver ui = Open(ObjectKind::Procedure, "SCOTT.TAG");
    auto& editor = EditorOf<TfmExecView>(ui);
    TDialogScript dialogs;
    dialogs.Expect<TfmOraInputParams>(
        [](TDriver& dialog) { dialog.Set("chNull", false).Type("edString", "hi").Click("buOK"); });
    ui.Click("aExecute");
    Await(editor);
    EXPECT_TRUE(dialogs.IsDone());
    EXPECT_EQ(Sandbox.BoundValue("SCOTT.TAG(:LABEL);", "LABEL"), "hi");
    EXPECT_THAT(editor.tlResult->Texts(0), ElementsAre("LABEL"));
    EXPECT_THAT(editor.tlResult->Texts(1), ElementsAre("hi!"));
    // One value is a set of values to offer next time.
    TOraProcedure& unit = *Database.Get<TOraProcedures>().FindItem("TAG", "SCOTT");
    EXPECT_EQ(LoadParamsHistory(Database.Name, editor.GetObjectName(), unit.GetKindCaption()).Count(), 1);
    ui.Click("aRollback");
}

// The argument is a NUMBER, but the dialog lets another type be chosen. With a string type the
// typed text is checked for being a number: "much" is refused with a message and no call is made,
// while "12,5" with a decimal comma is accepted.
TEST_F(UnitEditors, AValueThatIsNoNumberIsRefusedForANumberArgument)
{
    Prepare({"CREATE PROCEDURE SCOTT.PAY (amount IN NUMBER) IS BEGIN NULL; END;"});
    Sandbox.Accept("SCOTT.PAY(:AMOUNT)");
    TDriver ui = Open(ObjectKind::Procedure, "SCOTT.PAY");
    auto& editor = EditorOf<TfmExecView>(ui);
    Settings.GetToolOptions().AsyncExec = false;
    // The refused value comes first. The journal is not cleared in between, so the expected counts
    // are 0 and then 1.
    const std::pair<const char*, int> cases[]{{"much", 0}, {"12,5", 1}};
    for (const auto& [typed, runs] : cases) {
        TDialogScript dialogs;
        dialogs.Expect<TfmOraInputParams>([typed](TDriver& dialog) {
            dialog.Set("chNull", false).Set("cbType", "Ansi string").Type("edString", typed).Click("buOK");
        });
        if (runs == 0)
            dialogs.ExpectMessage("The type of variable  [:AMOUNT]  is incorrect");
        ui.Click("aExecute");
        Await(editor);
        EXPECT_TRUE(dialogs.IsDone()) << typed;
        EXPECT_EQ(Sandbox.Count("SCOTT.PAY(:AMOUNT);"), runs) << typed;
    }
    ui.Click("aRollback");
}

TEST_F(UnitEditors, OnlyAValidUnitCanBeRun)
{
    Prepare({"CREATE PROCEDURE SCOTT.GOOD IS BEGIN NULL; END;", "CREATE PROCEDURE SCOTT.BROKEN IS BEGIN NULL; END;"});
    // The answer is tied to the name BROKEN, so GOOD keeps the status that the database itself
    // gives. Both procedures have the same body, and the reported status alone decides whether
    // Execute is enabled.
    Sandbox.Answer("select status from %_objects where owner = 'SCOTT' and object_name = 'BROKEN'%", {"STATUS"},
                   {{"INVALID"}});
    for (const auto& [name, runnable] : {std::pair{"SCOTT.GOOD", true}, {"SCOTT.BROKEN", false}}) {
        TDriver ui = Open(ObjectKind::Procedure, name);
        EXPECT_EQ(ui.IsEnabled("aExecute"), runnable) << name;
    }
}

TEST_F(UnitEditors, OnlyAnInvalidUnitIsCompiledForItsErrorsAndNotAPackageOfSys)
{
    Prepare({"CREATE PACKAGE SCOTT.K IS PROCEDURE a; END;", "CREATE PACKAGE SYS.K IS PROCEDURE a; END;",
             "CREATE PACKAGE SCOTT.J IS PROCEDURE a; END;"});
    // The owner is a wildcard here, so SCOTT.K and SYS.K are both reported invalid and differ in
    // their schema alone. J does not fit the pattern and stays valid.
    Sandbox.Answer("select status from %_objects where owner = '%' and object_name = 'K'%", {"STATUS"}, {{"INVALID"}});
    for (const auto& [name, compiled] : {std::pair{"SCOTT.K", true}, {"SYS.K", false}, {"SCOTT.J", false}}) {
        // Clearing before the editor opens leaves in the journal just what opening itself sends.
        Sandbox.ClearJournal();
        TDriver ui = Open(ObjectKind::Package, name);
        const QString sent = Executed().join("\n");
        EXPECT_EQ(sent.contains("COMPILE", Qt::CaseInsensitive), compiled) << name << ": " << sent;
    }
}

// The refusal has to come before the parameter dialog: the message is the one dialog expected, and
// no call may be sent.
TEST_F(UnitEditors, ARoutineWithAnArgumentOfATypeThatCannotBeBoundIsNotRun)
{
    Prepare({"CREATE PROCEDURE SCOTT.FLAG (b IN BOOLEAN) IS BEGIN NULL; END;"});
    TDriver ui = Open(ObjectKind::Procedure, "SCOTT.FLAG");
    TDialogScript dialogs;
    dialogs.ExpectMessage("Some arguments types are not supported.");
    ui.Click("aExecute");
    EXPECT_TRUE(dialogs.IsDone());
    EXPECT_EQ(Sandbox.Count("SCOTT.FLAG("), 0);
}

TEST_F(UnitEditors, ALongUnitReadAgainKeepsTheCaretWhereItWas)
{
    QStringList lines{"PROCEDURE SCOTT.LENGTHY IS", "BEGIN"};
    for (int line = 0; line < 80; ++line)
        lines << "  NULL;";
    lines << "END;";
    Prepare({"CREATE " + lines.join("\n")});
    TDriver ui = Open(ObjectKind::Procedure, "SCOTT.LENGTHY");
    auto& editor = EditorOf(ui);
    TSQLUniMemo& memo = *editor.frmEdit->smmEdit;
    memo.SetCaret(4, 60);
    // The changed line lies above the caret and the number of lines stays the same, so position 60
    // still means the same line after the reload.
    lines[40] = "  NULL; NULL;";
    Prepare({"CREATE OR REPLACE " + lines.join("\n")});
    editor.RefreshWindow();
    EXPECT_TRUE(editor.GetSourceText().contains("NULL; NULL;"));
    EXPECT_EQ(memo.CaretY(), 60);
    EXPECT_EQ(memo.CaretX(), 4);
}

TEST_F(UnitEditors, AChangeAppliedBeforeARunThatLeavesTheUnitInvalidRunsNothing)
{
    Prepare({"CREATE PROCEDURE SCOTT.FRAIL IS BEGIN NULL; END;"});
    TDriver ui = Open(ObjectKind::Procedure, "SCOTT.FRAIL");
    auto& editor = EditorOf<TfmExecView>(ui);
    editor.SetSourceText(QString(editor.GetSourceText()).replace("NULL;", "NULL; NULL;"));
    // This rule is set after the editor has opened, so the procedure starts out valid and can be
    // run. It is found invalid when its status is asked for again after the change has been
    // applied.
    Sandbox.Answer("select status from %_objects%", {"STATUS"}, {{"INVALID"}});
    TDialogScript dialogs;
    dialogs.ExpectMessage("The procedure has been changed. Apply changes before execution?", ModalResult::Yes);
    ui.Click("aExecute");
    Await(editor);
    EXPECT_TRUE(dialogs.IsDone());
    EXPECT_THAT(Executed().join("\n"), Contains("CREATE OR REPLACE PROCEDURE SCOTT.FRAIL"));
    // The change is stored, as the check before shows, but an invalid unit must not be called.
    EXPECT_EQ(Sandbox.Count("SCOTT.FRAIL();"), 0);
}

TEST_F(UnitEditors, AnArgumentOfEachBindableTypeRunsAndOfAnyOtherIsRefused)
{
    const std::pair<const char*, bool> cases[]{{"CHAR", true},   {"DATE", true},         {"CLOB", true},
                                               {"BLOB", true},   {"TIMESTAMP", true},    {"RAW", false},
                                               {"NCLOB", false}, {"BINARY_FLOAT", false}};
    for (const auto& [type, runs] : cases) {
        SCOPED_TRACE(type);
        // Each type gets a procedure of its own, so calls can be counted by name without clearing
        // the journal.
        const QString name = QString("TAKES_%1").arg(type);
        Prepare({QString("CREATE PROCEDURE SCOTT.%1 (v IN %2) IS BEGIN NULL; END;").arg(name, type)});
        Sandbox.Accept("SCOTT." + name + "(:V)");
        TDriver ui = Open(ObjectKind::Procedure, "SCOTT." + name);
        auto& editor = EditorOf<TfmExecView>(ui);
        TDialogScript dialogs;
        // A supported type opens the parameter dialog, which is confirmed without typing a value.
        // An unsupported one brings the message in its place, so either way exactly one dialog is
        // expected.
        if (runs)
            dialogs.Expect<TfmOraInputParams>([](TDriver& dialog) { dialog.Click("buOK"); });
        else
            dialogs.ExpectMessage("Some arguments types are not supported.");
        ui.Click("aExecute");
        Await(editor);
        EXPECT_TRUE(dialogs.IsDone());
        EXPECT_EQ(Sandbox.Count("SCOTT." + name + "("), runs ? 1 : 0);
        if (runs)
            ui.Click("aRollback");
        DestroyAllForms();
    }
}

using GalleryUnitEditors = UnitEditors;

// The alias gives the picture tests a suite name of their own, by which a test filter can select
// them, while they still use the same fixture.
TEST_F(GalleryUnitEditors, Procedure)
{
    // The driver is a temporary that lives until the end of this statement, so the picture is
    // taken while its window still exists.
    SavePicture(Sized(New(ObjectKind::Package).Window()), "editors-package");
    TDriver ui = OpenStaffProcedure();
    auto& editor = EditorOf<TfmExecView>(ui);
    TDialogScript dialogs;
    dialogs.Expect<TfmOraInputParams>([](TDriver& dialog) { dialog.Click("buOK"); });
    ui.Click("aExecute");
    Await(editor);
    // Opens the cursor in row 2, NAMES, so that the picture of the result page shows rows as well.
    editor.tlResult->Column(1).OnButtonClick(*editor.tlResult->Node(2));
    Await(editor);
    for (const char* page : {"tsResult", "tsObject", "tsParams"})
        SavePicture(Sized(ui.OpenPage(page).Window()), QString("editors-procedure-") + page);
    ui.Click("aRollback");
}

// Covers four kinds that the procedure gallery leaves out, each as a new unit with its template
// text.
TEST_F(GalleryUnitEditors, NewUnits)
{
    for (const auto& [kind, name] : {std::pair{ObjectKind::Function, "function"},
                                     {ObjectKind::PackageBody, "package-body"},
                                     {ObjectKind::ObjectType, "object-type"},
                                     {ObjectKind::ObjectTypeBody, "object-type-body"}})
        SavePages(Sized(New(kind).Window()), QString("editors-new-") + name);
}

TEST_F(UnitEditors, ProgramRolesAreOfferedFromTheFirstVersionAfterTwelveItself)
{
    Database.HasCatalogPrivileges = true;
    // The schema is the user's own and the DBA views are there, so the version alone decides. The
    // limit lies between two neighbouring numbers: 120000 is still too old and 120001 is enough.
    for (const auto& [version, offered] : {std::pair{120000, false}, {120001, true}}) {
        Database.ServerVersion = version;
        TDriver ui = New(ObjectKind::Package, "SCOTT");
        EXPECT_EQ(EditorOf(ui).tsProgramRoles->TabVisible(), offered) << version;
        ui.Window().close();
    }
}

} // namespace
} // namespace quillon::test
