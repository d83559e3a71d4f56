/*
 * Drives the key, foreign key and check editors the way a user would and compares the ALTER TABLE
 * statements they produce with what their controls show. A test usually prepares schema objects,
 * opens an editor on a new or an existing constraint, changes some controls, and then compiles or
 * reads the DDL page. Executed() lists what the editor sent; the statements of Prepare do not
 * count, so an empty list after a compile means that the server was left alone. Prepare has to run
 * before the editor opens, because the lists and the existing constraint are taken from the
 * database.
 */
#include "editors/constraints/constraint_editor.h"
#include "editors/support/editor_test.h"
#include "editors/tables/table_editor.h"
#include "shell/windows/host_list_window.h"

namespace quillon::test {
namespace {

using testing::ElementsAre;

class ConstraintEditor : public TEditorTest {
protected:
    // Proposed names begin with the table's name, so the literals EMP_FK1, EMP_PK and EMP_CK in
    // the tests depend on this choice.
    TExplorerObject Emp() const { return Object(ObjectKind::Table, "SCOTT.EMP"); }
    // The cast is to a reference, so a window of another class throws std::bad_cast here instead
    // of handing a null pointer to the test. The result belongs to the window and must not be used
    // after it is destroyed.
    template <class Form>
    static Form& Editor(const TDriver& ui)
    {
        return dynamic_cast<Form&>(ui.Window());
    }
};

// Follows one key through its whole life: refused twice, previewed, compiled, found in the list of
// the table editor and disabled from there. The first refusal comes with no column chosen, the
// second when the key column and the referenced table are set but the referenced column is still
// missing.
TEST_F(ConstraintEditor, ANewForeignKeyIsCheckedBeforeAnythingIsSentAndThenSwitchedFromTheList)
{
    TDriver ui = New(ObjectKind::ForeignKey, "SCOTT", Emp());
    auto& editor = Editor<TfmFKView>(ui);
    EXPECT_EQ(ui.Text("edName"), "EMP_FK1");
    EXPECT_EQ(ui.Text("cbTable"), "EMP");

    ExpectCompileRefused(ui, " Key fields ");
    editor.dlKeyFields->SelectItemByCaption("DEPTNO");
    // Schema and table are two separate choices; they come together as SCOTT.DEPT in the
    // REFERENCES clause checked below.
    editor.cbRefSchema->SelectText("SCOTT");
    editor.cbRefTable->SelectText("DEPT");
    ExpectCompileRefused(ui, " Referenced fields ");

    editor.dlRefFields->SelectItemByCaption("DEPTNO");
    // Index 2 is the cascading rule. It has to reach both the statement, as ON DELETE CASCADE, and
    // the list of the table editor, as CASCADE in column 4.
    editor.rgDeleteRule->SetItemIndex(2);
    const QString ddl = ui.OpenPage("tsDDL").Find<TDDLFrame>("DDLFrame").GetDDLText();
    EXPECT_TRUE(ddl.contains("ADD CONSTRAINT EMP_FK1")) << ddl.toStdString();
    // Building the script for the DDL page must not send it, so the journal is still empty at this
    // point.
    EXPECT_EQ(Executed(), QStringList());
    ui.OpenPage("tsObject");
    ui.Click("aCompile");
    ASSERT_EQ(Executed().size(), 1);
    EXPECT_TRUE(Executed()[0].contains("ADD CONSTRAINT EMP_FK1")) << Executed()[0].toStdString();
    EXPECT_TRUE(Executed()[0].contains("REFERENCES SCOTT.DEPT")) << Executed()[0].toStdString();
    EXPECT_TRUE(Executed()[0].contains("ON DELETE CASCADE")) << Executed()[0].toStdString();
    // After a successful compile the key exists, and its columns can no longer be chosen; the
    // editor has gone over from a new constraint to an existing one.
    EXPECT_FALSE(ui.IsEnabled("gbKeyFields"));

    TDriver table = Open(ObjectKind::Table, "SCOTT.EMP");
    auto& frame = *dynamic_cast<TfmTableView&>(table.Window()).frmForeignKeys;
    table.OpenPage("tsForeignKeys");
    TTreeNode* row = RowWithText(*frame.tlObjects, "EMP_FK1");
    ASSERT_TRUE(row);
    EXPECT_EQ(row->Text(4), "CASCADE");
    frame.tlObjects->SetFocusedNode(row);
    frame.aDisable->Execute();
    EXPECT_TRUE(Executed().last().contains("MODIFY CONSTRAINT EMP_FK1")) << Executed().last().toStdString();
    EXPECT_TRUE(Executed().last().contains("DISABLE")) << Executed().last().toStdString();
    // The node is looked up again instead of reused, so the test does not rely on the list keeping
    // its nodes when the command refreshes it.
    row = RowWithText(*frame.tlObjects, "EMP_FK1");
    ASSERT_TRUE(row);
    EXPECT_TRUE(row->Value(5).toBool());
}

// Runs without and then with the explorer tree, since the new key has to reach the list in both
// cases and the tree as well when it is shown. The rounds use different columns, DNAME and then
// LOC, because the unique key of the first round still exists in the second and Oracle refuses a
// second one on the same column.
TEST_F(ConstraintEditor, AnOpenTableEditorFollowsAKeyMadeElsewhere)
{
    for (const bool withTree : {false, true}) {
        Settings.GetToolOptions().TableEditor.ShowObjExplorer = withTree;
        TDriver table = Open(ObjectKind::Table, "SCOTT.DEPT");
        auto& editor = dynamic_cast<TfmTableView&>(table.Window());
        table.OpenPage("tsPrimaryUnique");
        // Counted anew in each round: the second one starts with the key that the first one made,
        // so a fixed number would be wrong there.
        const int keys = editor.frmKeys->tlObjects->Count();
        TDriver ui = New(ObjectKind::Key, "SCOTT", Object(ObjectKind::Table, "SCOTT.DEPT"));
        auto& key = Editor<TfmPKView>(ui);
        key.chUnique->setChecked(true);
        key.dlKeyFields->SelectItemByCaption(withTree ? "LOC" : "DNAME");
        ui.Click("aCompile");
        // The changes are moved out and the recorded list is left empty, so the loop walks a list
        // that no broadcast can alter, and the second round does not send those of the first
        // again. The broadcast by hand stands in for the shell, which would pass the changes on.
        for (const TObjectChange& change : std::exchange(Explored.Changes, {}))
            WindowsManager().BroadcastObjectChange(change);
        EXPECT_EQ(editor.frmKeys->tlObjects->Count(), keys + 1) << withTree;
        // The folder is picked by level and kind together, because the nodes of single keys below
        // it may have the same kind.
        const TTreeNode* folder = editor.tlExplorerTree->FindNode(
            [](const TTreeNode& node) { return node.Level() == 0 && node.Kind() == ObjectKind::Key; });
        if (withTree) {
            ASSERT_TRUE(folder);
            EXPECT_TRUE(folder->FindChild(key.edName->text()));
        }
        DestroyAllForms();
    }
}

// The command does not hand back the window it opens, so the test compares the windows before and
// after it and takes the one that is new.
TEST_F(ConstraintEditor, TheNewCommandOfEachConstraintPageOfATableOpensItsEditorForTheTable)
{
    TDriver table = Open(ObjectKind::Table, "SCOTT.EMP");
    auto& editor = dynamic_cast<TfmTableView&>(table.Window());
    struct Case {
        const char* Page;
        TSubObjFrame* Frame;
        const char* Name;
        std::function<bool(TBaseForm*)> IsItsEditor;
    };
    // Makes a predicate that tells whether a window is of the given form. The form is passed as a
    // std::type_identity value so that it can be deduced; otherwise the call would have to spell
    // out the template argument of the lambda's call operator.
    const auto is = []<class Form>(std::type_identity<Form>) {
        return [](TBaseForm* window) { return dynamic_cast<Form*>(window) != nullptr; };
    };
    // The names are prefixes, compared with startsWith, as the number at the end depends on which
    // names the schema has already.
    for (const Case& test : {Case{"tsPrimaryUnique", editor.frmKeys, "EMP_PK", is(std::type_identity<TfmPKView>())},
                             {"tsForeignKeys", editor.frmForeignKeys, "EMP_FK", is(std::type_identity<TfmFKView>())},
                             {"tsChecks", editor.frmChecks, "EMP_CK", is(std::type_identity<TfmCheckView>())}}) {
        table.OpenPage(test.Page);
        const auto before = Windows.GetWindowsSnapshot();
        ASSERT_TRUE(test.Frame->aNew->Execute()) << test.Page;
        TBaseForm* opened = nullptr;
        for (const auto& window : Windows.GetWindowsSnapshot())
            if (std::ranges::find(before, window) == before.end())
                opened = window.data();
        ASSERT_TRUE(opened && test.IsItsEditor(opened)) << test.Page;
        auto& constraint = dynamic_cast<TfmConstraintView&>(*opened);
        EXPECT_TRUE(constraint.edName->text().startsWith(test.Name)) << constraint.edName->text().toStdString();
        EXPECT_EQ(constraint.cbTable->currentText(), "EMP") << test.Page;
    }
}

// Three ways to name the same pair of sides: both qualified in one schema, the referenced table in
// HR, and both unqualified. In the last case EMP and DEPT are completed with SCOTT, so the
// statement is the same as in the first.
TEST_F(ConstraintEditor, AForeignKeyCanStartWithItsColumnsChosen)
{
    // HR.UNITS gets the department numbers of DEPT, so the rows of EMP find the same parents in
    // either table and the key can be validated. SCOTT needs the REFERENCES grant to point a key
    // at a table of HR.
    Prepare({"CREATE TABLE HR.UNITS (DEPTNO NUMBER PRIMARY KEY)", "INSERT INTO HR.UNITS SELECT DEPTNO FROM SCOTT.DEPT",
             "GRANT REFERENCES ON HR.UNITS TO SCOTT"});
    // The referenced table may be in a schema of its own.
    // Names without a schema are of the user's own.
    for (const auto& [child, referenced, schema, table, sent] :
         {std::tuple{"SCOTT.EMP", "SCOTT.DEPT", "SCOTT", "DEPT", "SCOTT.DEPT"},
          std::tuple{"SCOTT.EMP", "HR.UNITS", "HR", "UNITS", "HR.UNITS"},
          std::tuple{"EMP", "DEPT", "SCOTT", "DEPT", "SCOTT.DEPT"}}) {
        SCOPED_TRACE(referenced);
        // Without this the journal would still hold the statement of the previous case, and the
        // count of one below would fail from the second case on.
        Sandbox.ClearJournal();
        const auto before = Windows.GetWindowsSnapshot();
        ShowNewForeignKeyEditorWithColumns(child, referenced, Database, {"DEPTNO"}, {"DEPTNO"});
        TfmFKView* editor = nullptr;
        for (const auto& window : Windows.GetWindowsSnapshot())
            if (std::ranges::find(before, window) == before.end())
                editor = dynamic_cast<TfmFKView*>(window.data());
        ASSERT_TRUE(editor) << referenced;
        EXPECT_EQ(editor->cbRefSchema->currentText(), schema);
        EXPECT_EQ(editor->cbRefTable->currentText(), table);
        EXPECT_EQ(editor->dlKeyFields->SelectedCaptions(), QStringList{"DEPTNO"});
        EXPECT_EQ(editor->dlRefFields->SelectedCaptions(), QStringList{"DEPTNO"});
        EXPECT_TRUE(editor->CompileObject());
        ASSERT_EQ(Executed().size(), 1);
        EXPECT_TRUE(Executed()[0].contains(QString("REFERENCES ") + sent)) << Executed()[0].toStdString();
        EXPECT_TRUE(Executed()[0].startsWith("ALTER TABLE SCOTT.EMP")) << Executed()[0].toStdString();
        editor->Close();
    }
}

// Opening a constraint fills the controls from the database, and compiling compares them with it.
// If a control were loaded wrongly, the comparison would find a difference and a statement would
// turn up in the journal.
TEST_F(ConstraintEditor, EveryConstraintOfTheSampleOpensAndAnUnchangedOneSendsNothing)
{
    int opened = 0;
    for (TOraTable& table : Database.Get<TOraTables>().EnsureRefreshed()) {
        if (table.NameSpace() != u"SCOTT")
            continue;
        for (TOraConstraintBase& constraint : table.GetConstraints()) {
            const TExplorerObject object = TExplorerObject::CreateFromItem(constraint);
            ClassFactory().OpenEditor(object);
            auto* editor = dynamic_cast<TfmConstraintView*>(FindOpenDBChildWindow(object));
            ASSERT_TRUE(editor) << object.GetCaption().toStdString();
            EXPECT_EQ(editor->edName->text(), constraint.GetName());
            EXPECT_TRUE(editor->CompileObject()) << object.GetCaption().toStdString();
            ++opened;
        }
        // The editors are destroyed table by table, which keeps the number of windows open at once
        // small.
        DestroyAllForms();
    }
    // Guards against a loop that found nothing to open: with no constraints in SCOTT the other
    // expectations would hold without having tested a thing.
    EXPECT_GT(opened, 3);
    EXPECT_EQ(Executed(), QStringList());
}

TEST_F(ConstraintEditor, AnExistingKeyDisabledIsOnlyDisabled)
{
    Prepare({"CREATE TABLE HR.KEYED (A NUMBER, B NUMBER, CONSTRAINT KEYED_PK PRIMARY KEY (A, B))"});
    auto* table = dynamic_cast<TOraTable*>(Database.FindTableByName("HR.KEYED"));
    ASSERT_TRUE(table);
    TOraConstraintBase* key = nullptr;
    // The loop goes on after a match and carries it along; the pointer stays null when no
    // constraint has the name.
    for (TOraConstraintBase& constraint : table->GetConstraints())
        key = constraint.GetName() == "KEYED_PK" ? &constraint : key;
    ASSERT_TRUE(key);
    const TExplorerObject object = TExplorerObject::CreateFromItem(*key);
    ClassFactory().OpenEditor(object);
    auto* editor = dynamic_cast<TfmConstraintView*>(FindOpenDBChildWindow(object));
    ASSERT_TRUE(editor);
    editor->rgStatus->SetItemIndex(0);
    EXPECT_TRUE(editor->CompileObject());
    ASSERT_EQ(Executed().size(), 1);
    // The statement is compared as a whole, after line breaks and runs of blanks are folded, so an
    // extra VALIDATE or RELY clause would fail the test. The primary key is addressed by its kind
    // and not by its name.
    EXPECT_EQ(Executed()[0].simplified(), "ALTER TABLE HR.KEYED MODIFY PRIMARY KEY DISABLE");
}

// Index 1 means enabled in rgStatus and validated in rgValidation; index 0 stands for DISABLE and
// NOVALIDATE. A new key and a new check both start at 1 and 1.
TEST_F(ConstraintEditor, NewConstraintsStartInTheStateOfTheirKind)
{
    struct Case {
        ObjectKind Kind;
        int Status;
        int Validation;
    };
    for (const Case& test : {Case{ObjectKind::Key, 1, 1}, Case{ObjectKind::Check, 1, 1}}) {
        TDriver ui = New(test.Kind, "SCOTT", Emp());
        auto& editor = Editor<TfmConstraintView>(ui);
        EXPECT_EQ(editor.rgStatus->ItemIndex(), test.Status) << int(test.Kind);
        EXPECT_EQ(editor.rgValidation->ItemIndex(), test.Validation) << int(test.Kind);
    }
}

// Oracle takes constraints on views only as declarations that are neither enabled nor validated.
// So both groups stand at 0 and are locked, and what makes sense for enforced keys alone is locked
// or hidden.
TEST_F(ConstraintEditor, AViewsForeignKeyIsADeclarationWithoutStateOrRule)
{
    Prepare({"CREATE VIEW SCOTT.EMP_V AS SELECT EMPNO, DEPTNO FROM SCOTT.EMP"});
    TDriver ui = New(ObjectKind::ForeignKey, "SCOTT", Object(ObjectKind::View, "SCOTT.EMP_V"));
    auto& editor = Editor<TfmFKView>(ui);
    EXPECT_FALSE(editor.IsTableConstraint());
    EXPECT_EQ(editor.rgStatus->ItemIndex(), 0);
    EXPECT_EQ(editor.rgValidation->ItemIndex(), 0);
    EXPECT_FALSE(editor.rgStatus->isEnabled());
    EXPECT_FALSE(editor.rgValidation->isEnabled());
    EXPECT_FALSE(editor.chDeferrable->isEnabled());
    // isHidden asks for the widget's own flag. Unlike isVisible it does not depend on whether the
    // page that holds the widget is the one being shown.
    EXPECT_TRUE(editor.gbExceptions->isHidden());
    EXPECT_TRUE(editor.rgDeleteRule->isHidden());
}

TEST_F(ConstraintEditor, EachStateChosenForANewCheckReachesTheStatement)
{
    // The leading blanks matter: " RELY" is not found in NORELY, so the clause has to stand as a
    // word of its own.
    const struct {
        bool Deferrable;
        const char* Group;
        int Index;
        const char* Clause;
    } cases[] = {{true, "rgDeferrable", 1, "DEFERRABLE INITIALLY DEFERRED"},
                 {true, "rgDeferrable", 0, "DEFERRABLE INITIALLY IMMEDIATE"},
                 {false, "rgStatus", 0, " DISABLE"},
                 {false, "rgValidation", 0, " NOVALIDATE"},
                 {false, "rgRely", 1, " RELY"}};
    for (const auto& test : cases) {
        SCOPED_TRACE(std::string(test.Group) + " " + std::to_string(test.Index));
        TDriver ui = New(ObjectKind::Check, "SCOTT", Emp());
        auto& editor = Editor<TfmCheckView>(ui);
        editor.frmSource->SetEditorText("SAL > 0");
        // The box comes before the index, because the choice between IMMEDIATE and DEFERRED is
        // locked while the constraint is not deferrable.
        editor.chDeferrable->setChecked(test.Deferrable);
        ui.Find<TRadioGroup>(test.Group).SetItemIndex(test.Index);
        const QString ddl = DDL(ui);
        EXPECT_TRUE(ddl.contains(test.Clause)) << ddl;
        TDialogScript dialogs;
        // The changed editor asks before it closes. Answering No drops the check, so the next case
        // starts again with an unused form.
        dialogs.ExpectMessage("Save changes?", ModalResult::No);
        ui.Window().close();
        DestroyAllForms();
    }
}

// The schema comes from the table, not from the user: HR.UNITS gives HR in the schema box, and the
// statement starts with ALTER TABLE HR.UNITS.
TEST_F(ConstraintEditor, AConstraintAskedForWithoutASchemaGoesOnItsTableInTheTablesSchema)
{
    Prepare({"CREATE TABLE HR.UNITS (DEPTNO NUMBER)"});
    TDriver ui = New(ObjectKind::Check, "", Object(ObjectKind::Table, "HR.UNITS"));
    auto& editor = Editor<TfmCheckView>(ui);
    EXPECT_EQ(ui.Text("cbSchema"), "HR");
    EXPECT_EQ(editor.cbTable->currentText(), "UNITS");
    editor.frmSource->SetEditorText("DEPTNO > 0");
    EXPECT_TRUE(editor.CompileObject());
    ASSERT_EQ(Executed().size(), 1);
    EXPECT_TRUE(Executed()[0].startsWith("ALTER TABLE HR.UNITS")) << Executed()[0].toStdString();
}

// Two locks with different causes: the rely group follows the text of the condition, while the
// deferrable group follows its check box. The text is judged again at each change, without regard
// to letter case.
TEST_F(ConstraintEditor, ANotNullCheckNeverRelies)
{
    TDriver ui = New(ObjectKind::Check, "SCOTT", Emp());
    auto& editor = Editor<TfmCheckView>(ui);
    editor.chDeferrable->setChecked(true);
    editor.frmSource->SetEditorText("SAL > 0");
    EXPECT_TRUE(editor.rgRely->isEnabled());
    EXPECT_TRUE(editor.rgDeferrable->isEnabled());
    editor.frmSource->SetEditorText("SAL IS NOT NULL");
    EXPECT_FALSE(editor.rgRely->isEnabled());
    editor.frmSource->SetEditorText("comm is not null");
    EXPECT_FALSE(editor.rgRely->isEnabled()) << "in any letter case";
    editor.chDeferrable->setChecked(false);
    EXPECT_FALSE(editor.rgDeferrable->isEnabled());
}

TEST_F(ConstraintEditor, ClearingDeferrableOrValidationTakesItsChoicesBack)
{
    Prepare({"CREATE TABLE HR.BAD_ROWS (ROW_ID VARCHAR2(18), OWNER VARCHAR2(128))"});
    TDriver ui = New(ObjectKind::Check, "SCOTT", Emp());
    auto& editor = Editor<TfmCheckView>(ui);
    editor.frmSource->SetEditorText("SAL > 0");
    editor.chDeferrable->setChecked(true);
    editor.rgDeferrable->SetItemIndex(1);
    editor.chDeferrable->setChecked(false);
    // Unticking puts the choice back to 0, so ticking the box again gives INITIALLY IMMEDIATE and
    // not the DEFERRED chosen before.
    EXPECT_EQ(editor.rgDeferrable->ItemIndex(), 0);
    editor.chDeferrable->setChecked(true);
    EXPECT_TRUE(DDL(ui).contains("DEFERRABLE INITIALLY IMMEDIATE")) << DDL(ui);

    // Rows that break the constraint are only found while it validates.
    editor.rgStatus->SetItemIndex(1);
    editor.rgValidation->SetItemIndex(1);
    editor.cbExcSchema->SelectText("SCOTT");
    // DEPT is just a name here. The script is read and not sent, so the table need not have the
    // columns of an exceptions table.
    editor.cbExcTable->SelectText("DEPT");
    EXPECT_TRUE(DDL(ui).contains("EXCEPTIONS INTO SCOTT.DEPT")) << DDL(ui);
    // The clause goes away but the chosen table is remembered: setting the index back to 1 brings
    // EXCEPTIONS INTO SCOTT.DEPT back without a new choice.
    editor.rgValidation->SetItemIndex(0);
    EXPECT_FALSE(DDL(ui).contains("EXCEPTIONS INTO")) << DDL(ui);
    editor.rgValidation->SetItemIndex(1);
    EXPECT_TRUE(DDL(ui).contains("EXCEPTIONS INTO SCOTT.DEPT")) << DDL(ui);
    // Another schema offers its own tables, after an empty row for none.
    ui.Set("cbExcSchema", "HR");
    EXPECT_EQ(editor.cbExcTable->itemText(0), "");
    EXPECT_LT(editor.cbExcTable->findText("DEPT"), 0);
    ASSERT_GE(editor.cbExcTable->findText("BAD_ROWS"), 0);
    ui.Set("cbExcTable", "BAD_ROWS");
    EXPECT_TRUE(DDL(ui).contains("EXCEPTIONS INTO HR.BAD_ROWS")) << DDL(ui);
}

// T_PK1 belongs to a unique constraint here, yet it counts as taken, since constraints of a schema
// share their names whatever their kind. The next number gives T_PK2, both from the function and
// in the editor.
TEST_F(ConstraintEditor, AProposedNameSkipsTheNamesOfTheSchema)
{
    Prepare({"CREATE TABLE SCOTT.T (ID NUMBER, CODE VARCHAR2(5))",
             "ALTER TABLE SCOTT.T ADD CONSTRAINT T_PK1 UNIQUE (CODE)"});
    EXPECT_EQ(MakeUniqueConstraintName("T_PK", "SCOTT", Database), "T_PK2");
    TDriver ui = New(ObjectKind::Key, "SCOTT", Object(ObjectKind::Table, "SCOTT.T"));
    EXPECT_EQ(ui.Text("edName"), "T_PK2");
}

// For a key the name goes from EMP_PK1 to DEPT_PK1 with the table. Once MY_RULE is typed, changing
// the table back to EMP must leave it alone.
TEST_F(ConstraintEditor, TheProposedNameFollowsTheChosenTableUntilTheUserNamesTheConstraint)
{
    for (const auto& [kind, suffix] :
         {std::pair{ObjectKind::Key, "_PK1"}, {ObjectKind::ForeignKey, "_FK1"}, {ObjectKind::Check, "_CK1"}}) {
        TDriver ui = New(kind, "SCOTT", Emp());
        EXPECT_EQ(ui.Text("edName"), QString("EMP") + suffix);
        ui.Set("cbTable", "DEPT");
        EXPECT_EQ(ui.Text("edName"), QString("DEPT") + suffix);
        ui.Type("edName", "MY_RULE");
        ui.Set("cbTable", "EMP");
        EXPECT_EQ(ui.Text("edName"), "MY_RULE");
    }
}

TEST_F(ConstraintEditor, AKeyRefusesALobColumnAndSaysWhy)
{
    TDriver ui = New(ObjectKind::Key, "SCOTT", Object(ObjectKind::Table, "SCOTT.DOCUMENTS"));
    auto& key = Editor<TfmPKView>(ui);
    key.chUnique->setChecked(true);
    TDialogScript dialogs;
    for (const auto& [column, type] : {std::pair{"PICTURE", "BLOB"}, {"BODY", "CLOB"}}) {
        // The LOB column is chosen together with a permitted one, so the check has to look past
        // the first column of the key.
        key.dlKeyFields->SetSelectedCaptions({"TITLE", column});
        // The message is announced before the click, because the dialog opens and has to be
        // answered while the click is still being handled.
        dialogs.ExpectMessage(
            QString("The column %1 is of type %2, which cannot be part of a primary or unique key.").arg(column, type));
        ui.Click("aCompile");
        EXPECT_EQ(Executed(), QStringList()) << column;
        EXPECT_TRUE(dialogs.IsDone()) << column;
    }
    key.dlKeyFields->SetSelectedCaptions({"TITLE", "LANGUAGE"});
    ui.Click("aCompile");
    ASSERT_EQ(Executed().size(), 1);
    EXPECT_TRUE(Executed()[0].contains("UNIQUE")) << Executed()[0].toStdString();
}

// The key is the counterpart: its storage page shows under the same setting, so the missing page
// of the check comes from its kind and not from the option.
TEST_F(ConstraintEditor, ACheckShowsItsConditionAndUnlikeAKeyNoStoragePage)
{
    Database.ShowStorageParameters = true;
    TDriver key = New(ObjectKind::Key, "SCOTT", Emp());
    EXPECT_TRUE(Editor<TfmPKView>(key).tsStorage->TabVisible());
    TDriver ui = New(ObjectKind::Check, "SCOTT", Emp());
    auto& editor = Editor<TfmCheckView>(ui);
    EXPECT_FALSE(editor.tsStorage->TabVisible());
    for (QWidget* shown : std::initializer_list<QWidget*>{editor.cbTable, editor.chSystemNamed, editor.frmSource})
        EXPECT_TRUE(editor.tsObject->isAncestorOf(shown) && ui.IsShown(shown->objectName())) << shown->objectName();
}

// The text ends in a semicolon and a line break, and both must go: "SAL < 100000;" has to arrive
// as CHECK (SAL < 100000), as a semicolon inside the parentheses is not valid SQL.
TEST_F(ConstraintEditor, ACheckIsStoredWithoutItsTrailingSemicolon)
{
    TDriver ui = New(ObjectKind::Check, "SCOTT", Emp());
    auto& editor = Editor<TfmCheckView>(ui);
    editor.frmSource->SetEditorText("SAL < 100000;\r\n");
    ui.Click("aCompile");
    ASSERT_EQ(Executed().size(), 1);
    EXPECT_TRUE(Executed()[0].contains("CHECK (SAL < 100000)")) << Executed()[0].toStdString();
    EXPECT_FALSE(Executed()[0].contains("100000;")) << Executed()[0].toStdString();
    // A new check starts enabled and validated.
    EXPECT_FALSE(Executed()[0].contains("DISABLE")) << Executed()[0].toStdString();
    EXPECT_FALSE(Executed()[0].contains("NOVALIDATE")) << Executed()[0].toStdString();
}

TEST_F(ConstraintEditor, AnExistingConstraintChangesOnlyItsState)
{
    Prepare({"CREATE TABLE SCOTT.T (ID NUMBER CONSTRAINT T_KEY PRIMARY KEY)"});
    TDriver ui = Open(ObjectKind::Key, "T_KEY on SCOTT.T");
    auto& editor = Editor<TfmPKView>(ui);
    EXPECT_FALSE(ui.IsEnabled("gbKeyFields"));
    EXPECT_FALSE(ui.IsEnabled("edName"));
    EXPECT_EQ(editor.dlKeyFields->SelectedCaptions(), QStringList{"ID"});
    // The unchanged compile comes first and sends nothing, so the one statement counted later must
    // come from the new status.
    EXPECT_TRUE(editor.CompileObject());
    EXPECT_EQ(Executed(), QStringList());
    editor.rgStatus->SetItemIndex(0);
    ui.Click("aCompile");
    ASSERT_EQ(Executed().size(), 1);
    EXPECT_TRUE(Executed()[0].contains("DISABLE")) << Executed()[0].toStdString();
}

TEST_F(ConstraintEditor, TheStateBoxesTakeAConstraintBackAsWellAsAway)
{
    Prepare({"CREATE TABLE SCOTT.T (ID NUMBER, CONSTRAINT T_KEY PRIMARY KEY (ID) RELY DISABLE NOVALIDATE)"});
    // Reads the state from the dictionary and not from the form. RELY is null there for a
    // constraint without it, so NVL turns that into a word that can be compared.
    const auto state = [this] {
        return Sandbox.Value("SELECT STATUS || ' ' || VALIDATED || ' ' || NVL(RELY, 'NORELY') FROM ALL_CONSTRAINTS "
                             "WHERE CONSTRAINT_NAME = 'T_KEY'");
    };
    ASSERT_EQ(state(), "DISABLED NOT VALIDATED RELY");
    TDriver ui = Open(ObjectKind::Key, "T_KEY on SCOTT.T");
    auto& editor = Editor<TfmPKView>(ui);
    EXPECT_EQ(editor.rgStatus->ItemIndex(), 0);
    EXPECT_EQ(editor.rgValidation->ItemIndex(), 0);
    EXPECT_EQ(editor.rgRely->ItemIndex(), 1);
    editor.rgStatus->SetItemIndex(1);
    editor.rgValidation->SetItemIndex(1);
    editor.rgRely->SetItemIndex(0);
    ui.Click("aCompile");
    ASSERT_EQ(Executed().size(), 1);
    // The leading blank keeps " VALIDATE" from being found inside NOVALIDATE.
    for (const char* word : {" NORELY", " ENABLE", " VALIDATE"})
        EXPECT_TRUE(Executed()[0].contains(word)) << word << "\n" << Executed()[0].toStdString();
    EXPECT_EQ(state(), "ENABLED VALIDATED NORELY");
}

// Oracle cannot change whether an existing constraint is deferrable, so the statement that
// disables it must not say NOT DEFERRABLE. IMMEDIATE would change its initial mode, which the user
// did not touch.
TEST_F(ConstraintEditor, SwitchingADeferredKeyKeepsItDeferred)
{
    Prepare({"CREATE TABLE SCOTT.T (ID NUMBER, CONSTRAINT T_LATER UNIQUE (ID) DEFERRABLE INITIALLY DEFERRED)"});
    TDriver ui = Open(ObjectKind::UniqueKey, "T_LATER on SCOTT.T");
    auto& editor = Editor<TfmPKView>(ui);
    EXPECT_TRUE(editor.chDeferrable->isChecked());
    EXPECT_EQ(editor.rgDeferrable->ItemIndex(), 1);
    editor.rgStatus->SetItemIndex(0);
    ui.Click("aCompile");
    ASSERT_EQ(Executed().size(), 1);
    EXPECT_FALSE(Executed()[0].contains("IMMEDIATE")) << Executed()[0].toStdString();
    EXPECT_FALSE(Executed()[0].contains("NOT DEFERRABLE")) << Executed()[0].toStdString();
    EXPECT_EQ(editor.rgDeferrable->ItemIndex(), 1);
}

using GalleryConstraintEditor = ConstraintEditor;

// Saves pictures of the pages instead of checking them. The alias of the fixture puts the test in
// a suite of its own, which a filter can pick or leave out.
TEST_F(GalleryConstraintEditor, Pages)
{
    for (const auto& [kind, name] :
         {std::pair{ObjectKind::ForeignKey, "foreign-key"}, {ObjectKind::Key, "key"}, {ObjectKind::Check, "check"}}) {
        TDriver ui = New(kind, "SCOTT", Emp());
        SavePicture(Sized(ui.Window()), QString("editors-constraint-") + name);
        if (kind == ObjectKind::Key)
            SavePicture(Sized(ui.OpenPage("tsOptions").Window()), "editors-constraint-options");
    }
}

} // namespace
} // namespace quillon::test
