/*
 * Tests the editors of dimensions, resource plans and consumer groups, partly through their
 * windows and partly on the hierarchy and level dialogs alone. A window test edits rows or answers
 * a dialog, compiles, and compares the SQL with what the lists show. Sent() yields the statements
 * since it was last called, so an empty result after CloseQuery means that closing sent nothing,
 * while Executed() still holds the whole run for the grammar check. An answer to a dialog must be
 * scripted before the click that opens it, because the click runs the dialog to its end.
 */
#include "controls/support/gallery.h"
#include "editors/dimensions/dimension_editor.h"
#include "editors/resources/consumer_group_editor.h"
#include "editors/resources/resource_plan_editor.h"
#include "editors/support/editor_test.h"
#include "metadata/core/versions.h"
#include "metadata/support/grammar.h"

namespace quillon::test {
namespace {

using ::testing::ElementsAre;

// The helpers answer the two dialogs of the dimension editor. The aliases further down reuse this
// class only to give the tests of each editor a suite name of their own.
class TCatalogEditorTest : public TEditorTest {
protected:
    /// The level dialog, answered with a level of key columns of a table of SCOTT.
    static void AddLevel(TDriver& ui, const QString& name, const QString& table, const QStringList& columns)
    {
        TDialogScript dialogs;
        dialogs.Expect<TfmAddDimLevelArgs>([=](TDriver& dialog) {
            auto& form = dynamic_cast<TfmAddDimLevelArgs&>(dialog.Window());
            // The dialog opens with a proposed name but no key column, so OK must still be off.
            // Each test that adds a level through this helper checks that as well.
            EXPECT_FALSE(dialog.IsEnabled("buOK"));
            // The table is set before the columns, since the column list shows those of the chosen
            // table.
            dialog.Type("edLevelName", name).Set("cbTable", table);
            for (const QString& column : columns)
                form.frmLevelColumns->SelectItemByCaption(column);
            dialog.Click("buOK");
        });
        ui.Click("aAddLevel");
    }

    /// The hierarchy dialog, answered by the steps and OK, and the one hierarchy row that it leaves.
    static const TTreeNode* AddHierarchy(TDriver& ui, const std::function<void(TDriver&, TfmAddDimHierarchy&)>& steps)
    {
        TDialogScript dialogs;
        // The answer captures by reference. That holds because it runs inside the click below,
        // while the steps are still alive.
        dialogs.Expect<TfmAddDimHierarchy>([&](TDriver& dialog) {
            steps(dialog, dynamic_cast<TfmAddDimHierarchy&>(dialog.Window()));
            dialog.Click("buOK");
        });
        ui.Click("aAddHierarchy");
        const TTreeList& rows = *dynamic_cast<TfmDimensionView&>(ui.Window()).tlHierarchies;
        // Null unless exactly one row exists, so a caller asserts on the pointer before using it,
        // and the helper does not suit a second hierarchy. The node belongs to the tree: read the
        // row anew after a compile instead of keeping the pointer.
        return rows.Count() == 1 ? rows.Node(0) : nullptr;
    }

    /// A join key of the hierarchy dialog: a column of a table of SCOTT that references the level.
    static bool JoinKey(TDriver& dialog, const QString& table, const QString& column, const QString& level)
    {
        auto& form = dynamic_cast<TfmAddDimHierarchy&>(dialog.Window());
        dialog.Set("cbTableName", table);
        form.frmJoinColumns->SelectItemByCaption(column);
        // All selected columns go into the join, so the list must hold just the one picked here.
        // Two calls in a row, for EMP.DEPTNO and DEPT.LOC, give two keys of one column each. The
        // result is that of AddJoin; OK is left to the caller.
        return form.AddJoin(form.frmJoinColumns->SelectedCaptions(), level);
    }
};

using DimensionEditor = TCatalogEditorTest;

TEST_F(DimensionEditor, ACancelledLevelOrHierarchyAddsNoRow)
{
    TDriver ui = New(ObjectKind::Dimension);
    auto& editor = dynamic_cast<TfmDimensionView&>(ui.Window());
    AddLevel(ui, "A", "EMP", {"EMPNO"});
    AddLevel(ui, "B", "DEPT", {"DEPTNO"});
    ASSERT_EQ(editor.tlLevels->Count(), 2);
    TDialogScript dialogs;
    dialogs.Expect<TfmAddDimLevelArgs>([](TDriver& dialog) {
        dialog.Type("edLevelName", "C");
        dialog.Click("buCancel");
    });
    ui.Click("aAddLevel");
    dialogs.Expect<TfmAddDimHierarchy>([](TDriver& dialog) { dialog.Click("buCancel"); });
    ui.Click("aAddHierarchy");
    // Unchanged row counts would also come about if no dialog had opened. IsDone shows that both
    // did and were cancelled.
    EXPECT_TRUE(dialogs.IsDone());
    EXPECT_EQ(editor.tlLevels->Count(), 2);
    EXPECT_EQ(editor.tlHierarchies->Count(), 0);
}

TEST_F(DimensionEditor, BuildsAChainOfLevelsWithTheirJoins)
{
    TDriver ui = New(ObjectKind::Dimension);
    auto& editor = dynamic_cast<TfmDimensionView&>(ui.Window());
    EXPECT_EQ(ui.Text("edName"), "DIMENSION1");
    AddLevel(ui, "A", "EMP", {"EMPNO"});
    {
        // The inner block ends this script before AddLevel sets up its own. With a single level
        // the click brings a message in place of the dialog.
        TDialogScript dialogs;
        dialogs.ExpectMessage("You need at least two levels to add a hierarchy");
        ui.Click("aAddHierarchy");
    }
    AddLevel(ui, "B", "DEPT", {"DEPTNO"});
    AddLevel(ui, "C", "DEPT", {"LOC"});
    const TTreeNode* row = AddHierarchy(ui, [](TDriver& dialog, TfmAddDimHierarchy& form) {
        // Each link has to start at the parent of the one before. After A to B the chain ends at
        // B, so C to A does not connect, B to B would make a level its own parent, and B to C
        // carries on.
        EXPECT_TRUE(form.AddLink("A", "B"));
        EXPECT_FALSE(form.AddLink("C", "A")) << "C is not B";
        EXPECT_FALSE(form.AddLink("B", "B"));
        EXPECT_TRUE(form.AddLink("B", "C"));
        EXPECT_TRUE(JoinKey(dialog, "EMP", "DEPTNO", "B"));
        EXPECT_TRUE(JoinKey(dialog, "DEPT", "LOC", "C"));
    });
    ASSERT_NE(row, nullptr);
    // Children and parents pair up by position: A,B over B,C reads as A under B and B under C.
    // Join columns are parted by semicolons, one entry for each key.
    EXPECT_EQ(row->Text(TfmDimensionView::ColChildLevels), "A,B");
    EXPECT_EQ(row->Text(TfmDimensionView::ColParentLevels), "B,C");
    EXPECT_EQ(row->Text(TfmDimensionView::ColJoins), "B,C");
    EXPECT_EQ(row->Text(TfmDimensionView::ColJoinColumns), "DEPTNO;LOC");
    ui.Click("aCompile");
    // The links A to B and B to C are folded into one chain, so B is written once. Level C is
    // quoted wherever the statement names it, though the rows and dialogs show it bare.
    EXPECT_THAT(Sent(), ElementsAre("CREATE DIMENSION SCOTT.DIMENSION1 LEVEL A IS (EMP.EMPNO) LEVEL B IS (DEPT.DEPTNO) "
                                    "LEVEL \"C\" IS (DEPT.LOC) HIERARCHY HIERARCHY1( A CHILD OF B CHILD OF \"C\" JOIN "
                                    "KEY (EMP.DEPTNO) REFERENCES B JOIN KEY (DEPT.LOC) REFERENCES \"C\" )"));
    EXPECT_EQ(Explored.Nodes, QStringList{"add SCOTT.DIMENSION1"});
    // The row is read from the tree again after the compile. The join columns sit in a column that
    // is not shown and must still be there.
    EXPECT_EQ(editor.tlHierarchies->Node(0)->Text(TfmDimensionView::ColJoinColumns), "DEPTNO;LOC");
    EXPECT_TRUE(editor.CloseQuery());
    EXPECT_EQ(Sent(), QStringList());

    // The hierarchy goes first because it uses level C, the third row, which is deleted next.
    editor.tlHierarchies->SetFocusedNode(editor.tlHierarchies->Node(0));
    ui.Click("aDeleteHierarchy");
    editor.tlLevels->SetFocusedNode(editor.tlLevels->Node(2));
    ui.Click("aDeleteLevel");
    AddLevel(ui, "D", "EMP", {"ENAME"});
    ui.Click("aCompile");
    // The order of the statements matters. Oracle refuses to drop a level that a hierarchy still
    // uses, so DROP HIERARCHY comes before DROP LEVEL, and the new level follows. Levels A and B
    // did not change and get no statement.
    EXPECT_THAT(Sent(), ElementsAre("ALTER DIMENSION SCOTT.DIMENSION1 DROP HIERARCHY HIERARCHY1",
                                    "ALTER DIMENSION SCOTT.DIMENSION1 DROP LEVEL \"C\"",
                                    "ALTER DIMENSION SCOTT.DIMENSION1 ADD LEVEL D IS (EMP.ENAME)"));
    EXPECT_EQ(editor.tlLevels->Texts(), (QStringList{"A", "B", "D"}));
    // The last argument names the one point where the statements and the grammar differ, the
    // schema before the name of a dimension, and how that text is rewritten for the check.
    EXPECT_TRUE(IsValidOracleScript(Executed().join(";\r\n") + ";\r\n",
                                    {{R"(DIMENSION SCOTT\.)", "a dimension has a schema", "DIMENSION "}}));
    // The drop statement is written for scripts, so its terminator is taken off before it is
    // executed by itself. The empty dictionary view then shows that the levels went with the
    // dimension.
    EXPECT_NO_THROW(Database.ExecSQL(WithoutTerminator(editor.GetEditedObject()->GetDropDDL())));
    EXPECT_EQ(Sandbox.Value("SELECT COUNT(*) FROM DBA_DIM_LEVELS WHERE DIMENSION_NAME = 'DIMENSION1'"), "0");
}

TEST_F(DimensionEditor, TheLastLevelMayGoButNoDimensionIsMadeWithoutOne)
{
    TDriver ui = New(ObjectKind::Dimension);
    auto& editor = dynamic_cast<TfmDimensionView&>(ui.Window());
    AddLevel(ui, "A", "EMP", {"EMPNO"});
    editor.tlLevels->SetFocusedNode(editor.tlLevels->Node(0));
    TDialogScript dialogs;
    // The first message belongs to the deletion, which only warns and still removes the row. The
    // second belongs to the compile, which stops there and sends nothing. The script expects them
    // in this order.
    dialogs.ExpectMessage("For successful compilation, dimension must contain at least one level");
    dialogs.ExpectMessage("There is an error in entry field 'Levels'.");
    ui.Click("aDeleteLevel");
    EXPECT_EQ(editor.tlLevels->Count(), 0);
    ui.Click("aCompile");
    EXPECT_EQ(Sent(), QStringList());
}

TEST_F(DimensionEditor, AJoinMustReferenceAParentLevel)
{
    // The dialog is built without its window. The lists are the levels to choose from and the
    // hierarchy names already taken, so with HIERARCHY1 in use the proposal is HIERARCHY2.
    TfmAddDimHierarchy dialog(Database, "SCOTT", {"A", "B", "C"}, {"HIERARCHY1"});
    EXPECT_EQ(dialog.edDimHierarchy->text(), "HIERARCHY2");
    EXPECT_FALSE(dialog.OkCancelFrame->buOK->isEnabled());
    ASSERT_TRUE(dialog.AddLink("A", "B"));
    EXPECT_TRUE(dialog.OkCancelFrame->buOK->isEnabled());
    dialog.cbTableName->setCurrentText("EMP");
    dialog.frmJoinColumns->SelectItemByCaption("DEPTNO");
    TDialogScript dialogs;
    dialogs.ExpectMessage("Join key referenced level must be amongst parents levels.");
    // The only link is A to B, which makes B the only parent. AddJoin still accepts a key on A and
    // returns true; the check that follows reports it and turns OK off. The wrong row stays in the
    // list until it is removed.
    ASSERT_TRUE(dialog.AddJoin(dialog.frmJoinColumns->SelectedCaptions(), "A"));
    EXPECT_FALSE(dialog.OkCancelFrame->buOK->isEnabled());
    // Taking the wrong join back offers OK again.
    dialog.tlJoins->SetFocusedNode(dialog.tlJoins->Node(0));
    dialog.buRemoveJoin->click();
    EXPECT_EQ(dialog.tlJoins->Count(), 0);
    EXPECT_TRUE(dialog.OkCancelFrame->buOK->isEnabled());
}

TEST_F(DimensionEditor, AChainOfLinksGoesOnFromItsLastParent)
{
    // A new link must take the last parent as its child and a level not yet on the chain as its
    // parent. After A, B, C the chain can only go on from C. Once D is on top, D to A would close
    // a ring.
    TfmAddDimHierarchy dialog(Database, "SCOTT", {"A", "B", "C", "D"}, {});
    EXPECT_TRUE(dialog.AddLink("A", "B"));
    EXPECT_TRUE(dialog.AddLink("B", "C"));
    EXPECT_FALSE(dialog.AddLink("B", "D")) << "B has its parent";
    EXPECT_TRUE(dialog.AddLink("C", "D"));
    EXPECT_FALSE(dialog.AddLink("D", "A")) << "A is at the bottom of the chain";
    EXPECT_EQ(dialog.tlChildParent->Texts(), (QStringList{"A CHILD OF B", "B CHILD OF C", "C CHILD OF D"}));
}

TEST_F(DimensionEditor, TheDialogsOfTheWindowProposeNamesItHasNotUsed)
{
    TDriver ui = New(ObjectKind::Dimension);
    // The name used in the first round must be known to the second dialog before anything is
    // compiled, so the proposals count the rows of the window and not only what is stored.
    for (const char* expected : {"LEVEL1", "LEVEL2"}) {
        TDialogScript dialogs;
        dialogs.Expect<TfmAddDimLevelArgs>([=](TDriver& dialog) {
            EXPECT_EQ(dialog.Text("edLevelName"), expected);
            dialog.Set("cbTable", "EMP");
            dynamic_cast<TfmAddDimLevelArgs&>(dialog.Window()).frmLevelColumns->SelectItemByCaption("EMPNO");
            dialog.Click("buOK");
        });
        ui.Click("aAddLevel");
    }
    for (const char* expected : {"HIERARCHY1", "HIERARCHY2"}) {
        TDialogScript dialogs;
        dialogs.Expect<TfmAddDimHierarchy>([=](TDriver& dialog) {
            EXPECT_EQ(dialog.Text("edDimHierarchy"), expected);
            // Both hierarchies use the same link. The rule that a level stands on a chain once
            // holds within one hierarchy, not between two.
            dynamic_cast<TfmAddDimHierarchy&>(dialog.Window()).AddLink("LEVEL1", "LEVEL2");
            dialog.Click("buOK");
        });
        ui.Click("aAddHierarchy");
    }
    EXPECT_EQ(dynamic_cast<TfmDimensionView&>(ui.Window()).tlHierarchies->Texts(),
              (QStringList{"HIERARCHY1", "HIERARCHY2"}));
}

TEST_F(DimensionEditor, TheLevelDialogProposesTheFirstFreeName)
{
    // The proposal is the lowest free number, not one above the highest or one above the count.
    // With level1 and LEVEL3 taken it is LEVEL2, which also shows that case is ignored. With A and
    // LEVEL2 taken it is LEVEL1, although two names exist.
    const std::pair<QStringList, const char*> cases[]{{{}, "LEVEL1"},
                                                      {{"LEVEL1", "LEVEL2"}, "LEVEL3"},
                                                      {{"level1", "LEVEL3"}, "LEVEL2"},
                                                      {{"A", "LEVEL2"}, "LEVEL1"}};
    for (const auto& [taken, proposed] : cases) {
        TfmAddDimLevelArgs dialog(Database, "SCOTT", taken);
        EXPECT_EQ(dialog.edLevelName->text(), proposed) << taken.join(u',').toStdString();
    }
}

TEST_F(DimensionEditor, TheDialogsOfferOkOnlyForANamedLevelWithAKeyOrANamedChain)
{
    // A level wants its name and at least one key column; the name proposed counts as typed.
    TfmAddDimLevelArgs level(Database, "SCOTT", {});
    const QPushButton& levelOk = *level.OkCancelFrame->buOK;
    level.cbTable->setCurrentText("EMP");
    EXPECT_FALSE(levelOk.isEnabled()) << "a name but no key";
    level.frmLevelColumns->SelectItemByCaption("EMPNO");
    EXPECT_TRUE(levelOk.isEnabled());
    // A name of blanks counts as none. Setting a real one brings OK back without the key being
    // chosen again.
    level.edLevelName->setText(" ");
    EXPECT_FALSE(levelOk.isEnabled()) << "a key but no name";
    level.edLevelName->setText("BY_EMP");
    EXPECT_TRUE(levelOk.isEnabled());

    // A hierarchy wants its name and one chain of links, each level on it once.
    TfmAddDimHierarchy hierarchy(Database, "SCOTT", {"A", "B", "C"}, {});
    const QPushButton& chainOk = *hierarchy.OkCancelFrame->buOK;
    ASSERT_TRUE(hierarchy.AddLink("A", "B"));
    // Refusing the link is not enough: the chain must stay as it was, which the text of the list
    // and the OK button confirm.
    EXPECT_FALSE(hierarchy.AddLink("B", "A")) << "A is below B already";
    EXPECT_EQ(hierarchy.tlChildParent->Texts(), QStringList{"A CHILD OF B"});
    EXPECT_TRUE(chainOk.isEnabled());
    hierarchy.edDimHierarchy->setText("");
    EXPECT_FALSE(chainOk.isEnabled()) << "a chain but no name";
    hierarchy.edDimHierarchy->setText("UP");
    EXPECT_TRUE(chainOk.isEnabled());
    hierarchy.tlChildParent->SetFocusedNode(hierarchy.tlChildParent->Node(0));
    // Only the name is left now, so OK has to go off on the removal itself, without another edit
    // of the name.
    hierarchy.buRemoveLink->click();
    EXPECT_EQ(hierarchy.tlChildParent->Count(), 0);
    EXPECT_FALSE(chainOk.isEnabled()) << "a name but no chain";
}

TEST_F(DimensionEditor, AHierarchyRowNamesALevelJoinedTwiceOnceAndKeepsBothKeys)
{
    TDriver ui = New(ObjectKind::Dimension);
    AddLevel(ui, "A", "EMP", {"EMPNO"});
    AddLevel(ui, "B", "DEPT", {"DEPTNO"});
    const TTreeNode* row = AddHierarchy(ui, [](TDriver& dialog, TfmAddDimHierarchy& form) {
        EXPECT_TRUE(form.AddLink("A", "B"));
        for (const char* table : {"EMP", "DEPT"})
            EXPECT_TRUE(JoinKey(dialog, table, "DEPTNO", "B")) << table;
    });
    ASSERT_NE(row, nullptr);
    // Two keys refer to level B, one from EMP and one from DEPT. The level is named once but the
    // columns appear for each key, so the two cells cannot be matched by position.
    EXPECT_EQ(std::pair(row->Text(TfmDimensionView::ColJoins), row->Text(TfmDimensionView::ColJoinColumns)),
              std::pair(QString("B"), QString("DEPTNO;DEPTNO")));
}

TEST_F(DimensionEditor, OpensTheStoredDimensionUnchanged)
{
    TDriver ui = Open(ObjectKind::Dimension, "SYSTEM.STAFF_DIM");
    auto& editor = dynamic_cast<TfmDimensionView&>(ui.Window());
    // The tables of the levels and the columns of the joins are kept in columns that are not shown.
    EXPECT_EQ(ShownColumns(*editor.tlLevels), (QStringList{"Level Name", "Level Columns", "Attributes"}));
    EXPECT_EQ(ShownColumns(*editor.tlHierarchies),
              (QStringList{"Hierarchy Name", "Child Level", "Parent Level", "Joins"}));
    EXPECT_EQ(editor.tlLevels->Texts(), (QStringList{"DEPARTMENT", "EMPLOYEE"}));
    // The first row is DEPARTMENT, as the list of names above shows. In the hierarchy it is the
    // parent and EMPLOYEE the child.
    EXPECT_EQ(editor.tlLevels->Node(0)->Text(TfmDimensionView::ColAttributes), "DNAME");
    EXPECT_EQ(editor.tlHierarchies->Node(0)->Text(TfmDimensionView::ColJoins), "DEPARTMENT");
    EXPECT_EQ(editor.tlHierarchies->Node(0)->Text(TfmDimensionView::ColChildLevels), "EMPLOYEE");
    EXPECT_EQ(editor.tlHierarchies->Node(0)->Text(TfmDimensionView::ColParentLevels), "DEPARTMENT");
    EXPECT_FALSE(ui.IsEnabled("edName"));
    EXPECT_TRUE(editor.CloseQuery());
    EXPECT_EQ(Sent(), QStringList());
}

TEST_F(DimensionEditor, ALevelOnATableOfAnotherSchemaSendsThatSchemaAndItsAttributes)
{
    TDriver ui = New(ObjectKind::Dimension);
    TDialogScript dialogs;
    dialogs.Expect<TfmAddDimLevelArgs>([](TDriver& dialog) {
        auto& form = dynamic_cast<TfmAddDimLevelArgs&>(dialog.Window());
        // The tables are read before and after the change of schema. EMP has to disappear as well
        // as EMPLOYEES appear, or a list that merely grew would pass.
        QStringList tables;
        for (int row = 0; row < form.cbTable->count(); ++row)
            tables << form.cbTable->itemText(row);
        EXPECT_TRUE(tables.contains("EMP"));
        dialog.Set("cbSchema", "HR");
        tables.clear();
        for (int row = 0; row < form.cbTable->count(); ++row)
            tables << form.cbTable->itemText(row);
        EXPECT_TRUE(tables.contains("EMPLOYEES"));
        EXPECT_FALSE(tables.contains("EMP"));
        // The schema was set first, then the table, then the columns, because each choice fills
        // the next list.
        dialog.Type("edLevelName", "PERSON").Set("cbTable", "EMPLOYEES");
        form.frmLevelColumns->SelectItemByCaption("EMPLOYEE_ID");
        form.frmAttributeColumns->SelectItemByCaption("LAST_NAME");
        form.frmAttributeColumns->SelectItemByCaption("EMAIL");
        dialog.Click("buOK");
    });
    ui.Click("aAddLevel");
    auto& editor = dynamic_cast<TfmDimensionView&>(ui.Window());
    ASSERT_EQ(editor.tlLevels->Count(), 1);
    EXPECT_EQ(editor.tlLevels->Node(0)->Text(TfmDimensionView::ColAttributes), "LAST_NAME,EMAIL");
    ui.Click("aCompile");
    const QStringList sent = Sent();
    ASSERT_EQ(sent.size(), 1);
    EXPECT_THAT(sent[0], Contains("CREATE DIMENSION SCOTT.DIMENSION1 LEVEL PERSON IS (HR.EMPLOYEES.EMPLOYEE_ID) "
                                  "ATTRIBUTE PERSON DETERMINES("));
    // The comma after LAST_NAME and the bracket after EMAIL fix the order of the attributes, which
    // is the order in which they were selected.
    EXPECT_THAT(sent[0], Contains("EMPLOYEES.LAST_NAME, "));
    EXPECT_THAT(sent[0], Contains("EMPLOYEES.EMAIL )"));
}

TEST_F(DimensionEditor, AJoinKeyWantsATableALevelAndColumns)
{
    TfmAddDimHierarchy dialog(Database, "SCOTT", {"A", "B"}, {});
    ASSERT_TRUE(dialog.AddLink("A", "B"));
    // Each refused call lacks one thing and has the other two where it can. A refusal leaves no
    // row behind, and the same column and level pass once the table is set.
    EXPECT_FALSE(dialog.AddJoin({"DEPTNO"}, "B")) << "no table";
    dialog.cbTableName->setCurrentText("EMP");
    EXPECT_FALSE(dialog.AddJoin({}, "B")) << "no columns";
    EXPECT_FALSE(dialog.AddJoin({"DEPTNO"}, "")) << "no level";
    EXPECT_EQ(dialog.tlJoins->Count(), 0);
    EXPECT_TRUE(dialog.AddJoin({"DEPTNO"}, "B"));
    EXPECT_EQ(dialog.tlJoins->Texts(), QStringList{"DEPTNO"});
}

TEST_F(DimensionEditor, TheHierarchyDialogTakesBackTheFocusedLinkOrJoinAndOffersTheTablesOfItsSchema)
{
    // REGIONS gives HR a table that the end of the test can look for after the change of schema.
    Prepare({"CREATE TABLE HR.REGIONS (REGION_ID NUMBER)"});
    TfmAddDimHierarchy dialog(Database, "SCOTT", {"A", "B", "C"}, {});
    TDriver ui(dialog);
    ASSERT_TRUE(dialog.AddLink("A", "B"));
    ASSERT_TRUE(dialog.AddLink("B", "C"));
    dialog.cbTableName->setCurrentText("EMP");
    ASSERT_TRUE(dialog.AddJoin({"DEPTNO"}, "B"));
    ASSERT_TRUE(dialog.AddJoin({"ENAME"}, "C"));
    EXPECT_TRUE(ui.IsEnabled("OkCancelFrame.buOK"));

    // The join on C outlives the link to C, which the check says each time.
    TDialogScript dialogs;
    dialogs.ExpectMessage("Join key referenced level must be amongst parents levels.");
    // Taking away B to C leaves B as the only parent, so the key ENAME on level C points at
    // nothing on the chain.
    dialog.tlChildParent->SetFocusedNode(dialog.tlChildParent->Node(1));
    ui.Click("buRemoveLink");
    EXPECT_EQ(dialog.tlChildParent->Texts(), QStringList{"A CHILD OF B"});
    // The message is expected a second time: removing the key DEPTNO runs the check again, and
    // ENAME on C is still wrong.
    dialogs.ExpectMessage("Join key referenced level must be amongst parents levels.");
    dialog.tlJoins->SetFocusedNode(dialog.tlJoins->Node(0));
    ui.Click("buRemoveJoin");
    EXPECT_TRUE(dialogs.IsDone());
    EXPECT_EQ(dialog.tlJoins->Texts(), QStringList{"ENAME"});
    EXPECT_FALSE(ui.IsEnabled("OkCancelFrame.buOK"));
    // With ENAME gone no key refers to C. The last removal brings no message, and the remaining
    // link A to B is enough for OK.
    dialog.tlJoins->SetFocusedNode(dialog.tlJoins->Node(0));
    ui.Click("buRemoveJoin");
    EXPECT_TRUE(ui.IsEnabled("OkCancelFrame.buOK"));

    // findText gives -1 for a text that is not in the box, hence the comparisons with zero.
    EXPECT_GE(dialog.cbTableName->findText("EMP"), 0);
    ui.Set("cbTableSchema", "HR");
    EXPECT_LT(dialog.cbTableName->findText("EMP"), 0);
    EXPECT_GE(dialog.cbTableName->findText("REGIONS"), 0);
}

TEST_F(DimensionEditor, AHierarchyDeletedAloneIsDropped)
{
    TDriver ui = Open(ObjectKind::Dimension, "SYSTEM.STAFF_DIM");
    auto& editor = dynamic_cast<TfmDimensionView&>(ui.Window());
    editor.tlHierarchies->SetFocusedNode(editor.tlHierarchies->Node(0));
    ui.Click("aDeleteHierarchy");
    // Deleting a hierarchy without touching a level must mark the form as changed by itself, or
    // the compile would have nothing to send.
    EXPECT_TRUE(editor.IsModified());
    ui.Click("aCompile");
    EXPECT_THAT(Sent(), ElementsAre("ALTER DIMENSION SYSTEM.STAFF_DIM DROP HIERARCHY STAFF"));
    EXPECT_EQ(editor.tlHierarchies->Count(), 0);
}

using ResourcePlanEditor = TCatalogEditorTest;

TEST_F(ResourcePlanEditor, ANewPlanGivesOtherGroupsItsDirective)
{
    TDriver ui = New(ObjectKind::ResourcePlan, "");
    auto& editor = dynamic_cast<TfmResourcePlanView&>(ui.Window());
    EXPECT_EQ(ui.Text("edName"), "RESOURCEPLAN1");
    EXPECT_EQ(ui.Text("edCPUMethod"), "EMPHASIS");
    // Oracle wants a directive for OTHER_GROUPS in a plan, so a new one starts with that group
    // selected. Consumer groups and other plans are offered in the same list: REPORTING is a
    // group, DAY_PLAN a plan.
    EXPECT_EQ(editor.frmGroups->SelectedCaptions(), QStringList{"OTHER_GROUPS"});
    EXPECT_TRUE(editor.frmGroups->AvailableCaptions().contains("REPORTING"));
    EXPECT_TRUE(editor.frmGroups->AvailableCaptions().contains("DAY_PLAN"));
    ASSERT_EQ(editor.tlOptions->Count(), 1);
    EXPECT_EQ(editor.tlComments->Node(0)->Text(), "OTHER_GROUPS");
    // Selecting an entry adds a row to both the options and the comments, at the same position.
    // That is why row 1 of each is DAY_PLAN below.
    ASSERT_TRUE(editor.frmGroups->SelectItemByCaption("DAY_PLAN"));
    TTreeNode& subplan = *editor.tlOptions->Node(1);
    // A subplan shares out CPU only. Its undo pool is closed to editing while its CPU levels stay
    // open.
    EXPECT_FALSE(editor.tlOptions->CanEdit(subplan, TfmResourcePlanView::ColUndoPool));
    EXPECT_TRUE(editor.tlOptions->CanEdit(subplan, TfmResourcePlanView::ColLevel1));
    editor.tlOptions->PostValue(*editor.tlOptions->Node(0), TfmResourcePlanView::ColLevel1, 70);
    editor.tlOptions->PostValue(subplan, TfmResourcePlanView::ColLevel1, 30);
    editor.tlComments->PostValue(*editor.tlComments->Node(1), 1, "day's part");
    ui.Click("aCompile");
    const QStringList sent = Sent();
    ASSERT_EQ(sent.size(), 1);
    EXPECT_THAT(sent[0], Contains("sys.dbms_resource_manager.create_plan ( plan => 'RESOURCEPLAN1', cpu_mth => "
                                  "'EMPHASIS'"));
    EXPECT_THAT(sent[0], Contains("group_or_subplan => 'OTHER_GROUPS', parallel_degree_limit_p1 => 0"));
    // The directive of the subplan goes straight from its CPU share to the comment, without the
    // limits that the one for OTHER_GROUPS carries. The apostrophe in the comment is doubled for
    // the SQL literal.
    EXPECT_THAT(sent[0], Contains("group_or_subplan => 'DAY_PLAN', cpu_p1 => 30, comment => 'day''s part');"));
    EXPECT_EQ(Explored.Nodes, QStringList{"add RESOURCEPLAN1"});
    EXPECT_TRUE(IsValidOracleScript(sent[0]));
    EXPECT_TRUE(editor.CloseQuery());
    EXPECT_EQ(Sent(), QStringList());
    EXPECT_NO_THROW(Database.ExecSQL(WithoutTerminator(editor.GetEditedObject()->GetDropDDL())));
    // Dropping the plan must take its directives along, not just the row of the plan.
    EXPECT_EQ(Sandbox.Value("SELECT COUNT(*) FROM DBA_RSRC_PLAN_DIRECTIVES WHERE PLAN = 'RESOURCEPLAN1'"), "0");
}

TEST_F(ResourcePlanEditor, APlanIsNeverOfferedAsASubplanOfItself)
{
    TDriver ui = Open(ObjectKind::ResourcePlan, "DAY_PLAN");
    auto& editor = dynamic_cast<TfmResourcePlanView&>(ui.Window());
    // Both sides of the list are joined, so the plan cannot pass unnoticed by standing among the
    // selected entries.
    const QStringList offered = editor.frmGroups->AvailableCaptions() + editor.frmGroups->SelectedCaptions();
    EXPECT_FALSE(offered.contains("DAY_PLAN")) << offered.join(", ").toStdString();
    EXPECT_TRUE(offered.contains("OTHER_GROUPS")) << offered.join(", ").toStdString();
}

TEST_F(ResourcePlanEditor, AStoredPlanShowsWhetherItIsMandatoryAndWhetherItIsTheActivePlan)
{
    // The two flags are independent, so all four pairs occur. The last case has another plan
    // active, which must not tick the box of DAY_PLAN.
    const struct {
        const char* Mandatory;
        const char* ActivePlan; // the instance's resource_manager_plan
        bool MandatoryShown;
        bool ActiveShown;
    } cases[]{{"NO", "", false, false},
              {"YES", "", true, false},
              {"NO", "DAY_PLAN", false, true},
              {"YES", "DAY_PLAN", true, true},
              {"NO", "NIGHT_PLAN", false, false}};
    for (const auto& test : cases) {
        SCOPED_TRACE(std::string(test.Mandatory) + " / " + test.ActivePlan);
        Sandbox.Execute(
            QString("UPDATE DBA_RSRC_PLANS SET MANDATORY = '%1' WHERE PLAN = 'DAY_PLAN'").arg(test.Mandatory));
        // An empty ActivePlan is written as NULL, any other as a quoted name.
        Sandbox.Execute(QString("UPDATE V$PARAMETER SET VALUE = %1 WHERE NAME = 'resource_manager_plan'")
                            .arg(*test.ActivePlan ? QString("'%1'").arg(test.ActivePlan) : QString("NULL")));
        TDriver ui = Open(ObjectKind::ResourcePlan, "DAY_PLAN");
        EXPECT_EQ(ui.IsChecked("chMandatory"), test.MandatoryShown);
        EXPECT_EQ(ui.IsChecked("chActive"), test.ActiveShown);
        ui.Window().close();
        // The plans already read are refreshed after the window has closed, so that the next round
        // shows the rows updated at its start.
        Database.Get<TOraResourcePlans>().Refresh();
    }
}

TEST_F(ResourcePlanEditor, ALevelTakesOnlyWhatTheOthersLeave)
{
    TDriver ui = Open(ObjectKind::ResourcePlan, "DAY_PLAN");
    auto& editor = dynamic_cast<TfmResourcePlanView&>(ui.Window());
    EXPECT_EQ(editor.tlOptions->Column(TfmResourcePlanView::ColLevel1).Caption(), "Level 1 - 100%");
    // REPORTING holds 20 and OTHER_GROUPS 80 at first. Lowering the latter to 60 brings the sum to
    // 80. Asking 80 for REPORTING then gives it 40, as 100 less 60 is all that is left, and the
    // heading is back at 100%.
    TTreeNode& reporting = *RowWithText(*editor.tlOptions, "REPORTING");
    editor.tlOptions->PostValue(*RowWithText(*editor.tlOptions, "OTHER_GROUPS"), TfmResourcePlanView::ColLevel1, 60);
    EXPECT_EQ(editor.tlOptions->Column(TfmResourcePlanView::ColLevel1).Caption(), "Level 1 - 80%");
    editor.tlOptions->PostValue(reporting, TfmResourcePlanView::ColLevel1, 80);
    EXPECT_EQ(reporting.Value(TfmResourcePlanView::ColLevel1).toInt(), 40);
    EXPECT_EQ(editor.tlOptions->Column(TfmResourcePlanView::ColLevel1).Caption(), "Level 1 - 100%");
    EXPECT_EQ(editor.LevelSum(1), 100);
}

TEST_F(ResourcePlanEditor, AnAmountFromTheCalculatorIsSentAsAnyEdit)
{
    TDriver ui = Open(ObjectKind::ResourcePlan, "DAY_PLAN");
    auto& editor = dynamic_cast<TfmResourcePlanView&>(ui.Window());
    TTreeNode& reporting = *RowWithText(*editor.tlOptions, "REPORTING");
    editor.tlOptions->Column(TfmResourcePlanView::ColUndoPool).OnButtonClick(reporting);
    QWidget* popup = QApplication::activePopupWidget();
    ASSERT_TRUE(popup);
    // The calculator adds to the amount in the cell: the stored 100 and 2 megabytes of 1024 * 1024
    // / 1024 = 1024 each make 2148. The value has to arrive as an edit, so that the compile sends
    // it, and sends only it.
    popup->findChild<TSpinEdit*>("seMegabytes")->SetValue(2);
    popup->findChild<QAbstractButton*>("buBOk")->click();
    EXPECT_EQ(reporting.Text(TfmResourcePlanView::ColUndoPool), "2148");
    ui.Click("aCompile");
    EXPECT_THAT(Sent(), ElementsAre(Contains("group_or_subplan => 'REPORTING', new_undo_pool => 2148);")));
}

TEST_F(ResourcePlanEditor, ShowsAndSendsNoLimitAsTheServerWritesIt)
{
    TDriver ui = Open(ObjectKind::ResourcePlan, "DAY_PLAN");
    auto& editor = dynamic_cast<TfmResourcePlanView&>(ui.Window());
    TTreeNode& other = *RowWithText(*editor.tlOptions, "OTHER_GROUPS");
    EXPECT_EQ(other.Text(TfmResourcePlanView::ColUndoPool), "UNLIMITED");
    EXPECT_EQ(RowWithText(*editor.tlOptions, "REPORTING")->Text(TfmResourcePlanView::ColUndoPool), "100");
    EXPECT_EQ(other.Text(TfmResourcePlanView::ColSwitchGroup), "REPORTING");
    editor.tlOptions->PostValue(*RowWithText(*editor.tlOptions, "REPORTING"), TfmResourcePlanView::ColUndoPool,
                                "unlimited");
    ui.Click("aCompile");
    // Typed in small letters, the word still lifts the limit. The update writes it as -1, and no
    // other value of the directive goes along.
    EXPECT_THAT(Sent(), ElementsAre(Contains("group_or_subplan => 'REPORTING', new_undo_pool => -1);")));

    // The number for no limit depends on the version: -1 before release 9, a million in release 9
    // and 0 from Oracle10g. A plain number is the same for each, and the blank before 42 is
    // dropped.
    struct Case {
        int Version;
        const char* Text;
        int Value;
    };
    for (const Case& one : {Case{Oracle10g, "UNLIMITED", 0}, Case{Oracle9iR2, "UNLIMITED", 1000000},
                            Case{81700, "UNLIMITED", -1}, Case{Oracle9i, " 42", 42}})
        EXPECT_EQ(DirectiveNumber(one.Text, one.Version), one.Value) << one.Version;
}

TEST_F(ResourcePlanEditor, AStoredLimitOfNoneOrOfAMillionIsShownAsUnlimited)
{
    // The four values lie on both sides of the borders. A million and 0 both stand for no limit,
    // while 999999 and 1 must remain numbers.
    Sandbox.Execute("UPDATE DBA_RSRC_PLAN_DIRECTIVES SET PARALLEL_DEGREE_LIMIT_P1 = 1000000, ACTIVE_SESS_POOL_P1 = 0, "
                    "QUEUEING_P1 = 999999, MAX_EST_EXEC_TIME = 1 WHERE GROUP_OR_SUBPLAN = 'REPORTING'");
    TDriver ui = Open(ObjectKind::ResourcePlan, "DAY_PLAN");
    auto& editor = dynamic_cast<TfmResourcePlanView&>(ui.Window());
    const TTreeNode& reporting = *RowWithText(*editor.tlOptions, "REPORTING");
    using View = TfmResourcePlanView;
    for (const auto& [column, shown] : {std::pair{View::ColParallelDegree, "UNLIMITED"},
                                        {View::ColActiveSessionPool, "UNLIMITED"},
                                        {View::ColTimeout, "999999"},
                                        {View::ColMaxExecutionTime, "1"}})
        EXPECT_EQ(reporting.Text(column), shown) << column;
    ui.Window().close();
    // From the first release 10 on; before it a million is a number like any other.
    for (const auto& [release, shown] : {std::pair{"10.0.0.0", "UNLIMITED"}, {"9.2.0.8", "1000000"}}) {
        // The version takes effect with a new connection, so Reconnect has to come before Open.
        // The earlier window was closed for the same reason.
        Sandbox.SetVersion(release);
        Reconnect();
        TDriver plan = Open(ObjectKind::ResourcePlan, "DAY_PLAN");
        const auto& view = dynamic_cast<TfmResourcePlanView&>(plan.Window());
        EXPECT_EQ(RowWithText(*view.tlOptions, "REPORTING")->Text(View::ColParallelDegree), shown) << release;
        plan.Window().close();
    }
}

TEST_F(ResourcePlanEditor, AGroupThatComesBackBringsOnlyItsStoredRow)
{
    TDriver ui = Open(ObjectKind::ResourcePlan, "DAY_PLAN");
    auto& editor = dynamic_cast<TfmResourcePlanView&>(ui.Window());
    // Taking the group out removes its row from both grids and its 20 percent from the sum, which
    // leaves the 80 of OTHER_GROUPS.
    ASSERT_TRUE(editor.frmGroups->DeselectItemByCaption("REPORTING"));
    EXPECT_EQ(editor.tlOptions->Count(), 1);
    EXPECT_EQ(editor.tlOptions->Column(TfmResourcePlanView::ColLevel1).Caption(), "Level 1 - 80%");
    EXPECT_EQ(editor.tlComments->Count(), 1);
    // The column after ColLevel1 is the second level. This unsaved 5 must survive the return of
    // the other group, which would be lost if the whole grid were loaded again.
    editor.tlOptions->PostValue(*editor.tlOptions->Node(0), TfmResourcePlanView::ColLevel1 + 1, 5);
    ASSERT_TRUE(editor.frmGroups->SelectItemByCaption("REPORTING"));
    EXPECT_EQ(editor.tlOptions->Texts(), (QStringList{"OTHER_GROUPS", "REPORTING"}));
    EXPECT_EQ(editor.tlOptions->Node(0)->Value(TfmResourcePlanView::ColLevel1 + 1).toInt(), 5);
    // The returned row carries its stored undo pool of 100 and does not start out empty.
    EXPECT_EQ(editor.tlOptions->Node(1)->Text(TfmResourcePlanView::ColUndoPool), "100");
    EXPECT_EQ(editor.tlComments->Texts(), (QStringList{"OTHER_GROUPS", "REPORTING"}));
}

TEST_F(ResourcePlanEditor, TheDirectivePagesShowThePlanAsItNowStandsUnlessTheFormWasChanged)
{
    TDriver ui = Open(ObjectKind::ResourcePlan, "DAY_PLAN");
    auto& editor = dynamic_cast<TfmResourcePlanView&>(ui.Window());
    TOraResourcePlan& plan = dynamic_cast<TOraResourcePlan&>(*editor.GetEditedObject());
    // This is a copy, thinned out and loaded back into the plan, so the object changes while the
    // form knows nothing of it.
    TOraResourcePlanDirectives directives = plan.GetProperties().Directives;
    directives.removeIf([](const auto& directive) { return directive.GroupOrSubplan == "REPORTING"; });
    plan.GetProperties().Directives.Load(directives);
    // An unchanged form fills its grid from the plan when the page is shown, so REPORTING is gone.
    // This filling must not count as an edit.
    editor.Pages->SetActivePage(editor.tsOptions);
    EXPECT_EQ(editor.tlOptions->Texts(), QStringList{"OTHER_GROUPS"});
    EXPECT_FALSE(editor.IsModified());

    editor.Pages->SetActivePage(editor.tsObject);
    ASSERT_TRUE(editor.frmGroups->SelectItemByCaption("REPORTING"));
    // The selection above has marked the form as changed. Emptying the plan now must not reach the
    // grid, or showing the page would throw away the user's work.
    plan.GetProperties().Directives.Load({});
    editor.Pages->SetActivePage(editor.tsComments);
    EXPECT_EQ(editor.tlComments->Texts(), (QStringList{"OTHER_GROUPS", "REPORTING"}));
}

TEST_F(ResourcePlanEditor, ALimitTakesANumberOfNoLessThanNothingAndTheSwitchGroupMayBeCleared)
{
    TDriver ui = Open(ObjectKind::ResourcePlan, "DAY_PLAN");
    auto& editor = dynamic_cast<TfmResourcePlanView&>(ui.Window());
    TTreeList& grid = *editor.tlOptions;
    TTreeNode& reporting = *RowWithText(grid, "REPORTING");
    using View = TfmResourcePlanView;
    struct Case {
        int Column;
        const char* Typed;
        const char* Shown;
        const char* Sent;
    };
    // An empty Shown means that the cell keeps its earlier text, as for "many", which is no
    // number. An empty Sent means that the case looks for nothing of its own in the statement.
    // Negative numbers become 0, and blanks around a number are dropped.
    const Case cases[]{{View::ColParallelDegree, "-4", "0", ""},
                       {View::ColActiveSessionPool, " 7 ", "7", "new_active_sess_pool_p1 => 7"},
                       {View::ColTimeout, "-1", "0", ""},
                       {View::ColMaxExecutionTime, "many", "", ""},
                       {View::ColSwitchTime, "-30", "0", ""}};
    for (const Case& one : cases) {
        // The old text has to be read before the value is posted, because a refused entry is
        // compared with it.
        const QString before = reporting.Text(one.Column);
        grid.PostValue(reporting, one.Column, one.Typed);
        EXPECT_EQ(reporting.Text(one.Column), *one.Shown ? QString(one.Shown) : before) << one.Typed;
    }
    TTreeNode& other = *RowWithText(grid, "OTHER_GROUPS");
    ASSERT_EQ(other.Text(View::ColSwitchGroup), "REPORTING");
    grid.PostValue(other, View::ColSwitchGroup, View::NoGroup);
    grid.PostValue(reporting, View::ColSwitchGroup, "OTHER_GROUPS");
    ui.Click("aCompile");
    const QStringList sent = Sent();
    ASSERT_EQ(sent.size(), 1);
    for (const Case& one : cases)
        if (*one.Sent)
            EXPECT_THAT(sent[0], Contains(one.Sent));
    // What was typed below nothing is nothing, as the stored limits are.
    EXPECT_THAT(sent[0], testing::Not(Contains("=> -")));
    // NoGroup is only the entry in the list that clears the cell. In the statement the cleared
    // group is an empty literal.
    EXPECT_THAT(sent[0], testing::Not(Contains(View::NoGroup)));
    EXPECT_THAT(sent[0], Contains("group_or_subplan => 'OTHER_GROUPS', new_switch_group => ''"));
    EXPECT_THAT(sent[0], Contains("new_switch_group => 'OTHER_GROUPS'"));
}

using ConsumerGroupEditor = TCatalogEditorTest;

TEST_F(ConsumerGroupEditor, GrantsTheSwitchAndClearsTheFlagsOfAUserWhoLeaves)
{
    TDriver ui = New(ObjectKind::ConsumerGroup, "");
    auto& editor = dynamic_cast<TfmConsumerGroupView&>(ui.Window());
    EXPECT_EQ(ui.Text("edName"), "CONSUMERGROUP1");
    ASSERT_TRUE(editor.frmUsers->SelectItemByCaption("HR"));
    TTreeList& selected = editor.frmUsers->Selected();
    selected.PostValue(*selected.Node(0), TfmConsumerGroupView::ColAdminOption, true);
    // Deselecting HR drops the row with its flag. When the user is selected again the admin option
    // must be off, so that an earlier tick does not lead to a grant nobody sees.
    editor.frmUsers->DeselectAll();
    editor.frmUsers->SelectItemByCaption("HR");
    EXPECT_FALSE(selected.Node(0)->Value(TfmConsumerGroupView::ColAdminOption).toBool());
    selected.PostValue(*selected.Node(0), TfmConsumerGroupView::ColInitialGroup, true);
    ASSERT_TRUE(editor.frmRoles->SelectItemByCaption("HR_READER"));
    ui.Click("aCompile");
    const QStringList sent = Sent();
    // Creating the group, granting the switch and setting the initial group travel together in a
    // single block.
    ASSERT_EQ(sent.size(), 1);
    EXPECT_THAT(sent[0], Contains("create_consumer_group ( consumer_group => 'CONSUMERGROUP1'"));
    EXPECT_THAT(sent[0], Contains("grant_switch_consumer_group ( grantee_name => 'HR_READER'"));
    EXPECT_THAT(sent[0], Contains("set_initial_consumer_group ( user => 'HR', consumer_group => 'CONSUMERGROUP1');"));
    EXPECT_EQ(Explored.Nodes, QStringList{"add CONSUMERGROUP1"});
    EXPECT_TRUE(IsValidOracleScript(sent[0]));
    EXPECT_TRUE(editor.CloseQuery());
    EXPECT_EQ(Sent(), QStringList());
}

TEST_F(ConsumerGroupEditor, ResourceManagerNamesAreAlwaysCapitals)
{
    for (const ObjectKind kind : {ObjectKind::ConsumerGroup, ObjectKind::ResourcePlan}) {
        TDriver ui = New(kind, "");
        // The proposed name is emptied first so that the typed keys alone make up the text. Typing
        // and setting the whole text at once are separate ways in, and both must end in capitals.
        ui.Set("edName", "").Type("edName", "night_batch");
        EXPECT_EQ(ui.Text("edName"), "NIGHT_BATCH");
        ui.Set("edName", "Pasted");
        EXPECT_EQ(ui.Text("edName"), "PASTED");
    }
}

TEST_F(ConsumerGroupEditor, ShowsWhoMaySwitchToAStoredGroup)
{
    TDriver ui = Open(ObjectKind::ConsumerGroup, "REPORTING");
    auto& editor = dynamic_cast<TfmConsumerGroupView&>(ui.Window());
    // Roles and users are granted the switch alike but are kept in separate lists: HR_READER
    // appears among the roles and HR among the users.
    EXPECT_EQ(editor.frmRoles->SelectedCaptions(), QStringList{"HR_READER"});
    EXPECT_EQ(editor.SelectedUsers(), (TOraConsumerGroupUsers{{"HR", false, true}}));
    EXPECT_GT(editor.tlStatistics->Count(), 5);
    EXPECT_TRUE(editor.CloseQuery());
    EXPECT_EQ(Sent(), QStringList());
}

using GalleryCatalog = TCatalogEditorTest;

TEST_F(GalleryCatalog, Windows)
{
    SavePages(Sized(Open(ObjectKind::Dimension, "SYSTEM.STAFF_DIM").Window()), "editors-dimension");
    SavePages(Sized(Open(ObjectKind::ResourcePlan, "DAY_PLAN").Window()), "editors-resource-plan");
    SavePages(Sized(Open(ObjectKind::ConsumerGroup, "REPORTING").Window()), "editors-consumer-group");
    // The two dialogs are created directly, without an editor window. The hierarchy dialog is
    // given levels A and B, the least that a link needs.
    SavePicture(*CreateForm<TfmAddDimLevelArgs>(Database, "SCOTT", QStringList()), "editors-dimension-level");
    SavePicture(*CreateForm<TfmAddDimHierarchy>(Database, "SCOTT", QStringList{"A", "B"}, QStringList()),
                "editors-dimension-hierarchy");
}

TEST_F(ResourcePlanEditor, NoLimitIsSentAsAMillionFromRelease9Itself)
{
    // These are the borders of release 9. The last number before it still gives -1, and both its
    // first version and 99999 give a million.
    for (const auto& [version, value] : {std::pair{89999, -1}, {Oracle9i, 1000000}, {99999, 1000000}})
        EXPECT_EQ(DirectiveNumber("UNLIMITED", version), value) << version;
}

} // namespace
} // namespace quillon::test
