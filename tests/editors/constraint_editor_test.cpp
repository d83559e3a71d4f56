#include "editors/constraints/constraint_editor.h"
#include "editors/support/editor_test.h"
#include "editors/tables/table_editor.h"

namespace quillon::test {
namespace {

using testing::ElementsAre;

class ConstraintEditor : public TEditorTest {
protected:
    TExplorerObject Emp() const { return Object(ObjectKind::Table, "SCOTT.EMP"); }
    template <class Form>
    static Form& Editor(const TDriver& ui)
    {
        return dynamic_cast<Form&>(ui.Window());
    }
};

TEST_F(ConstraintEditor, ANewForeignKeyIsCheckedBeforeAnythingIsSentAndThenSwitchedFromTheList)
{
    TDriver ui = New(ObjectKind::ForeignKey, "SCOTT", Emp());
    auto& editor = Editor<TfmFKView>(ui);
    EXPECT_EQ(ui.Text("edName"), "EMP_FK1");
    EXPECT_EQ(ui.Text("cbTable"), "EMP");

    TDialogScript dialogs;
    dialogs.ExpectMessage("There is an error in entry field ' Key fields '.");
    ui.Click("aCompile");
    EXPECT_EQ(Executed(), QStringList());

    editor.dlKeyFields->SelectItemByCaption("DEPTNO");
    editor.cbRefSchema->SelectText("SCOTT");
    editor.cbRefTable->SelectText("DEPT");
    dialogs.ExpectMessage("There is an error in entry field ' Referenced fields '.");
    ui.Click("aCompile");
    EXPECT_EQ(Executed(), QStringList());

    editor.dlRefFields->SelectItemByCaption("DEPTNO");
    editor.rgDeleteRule->SetItemIndex(2);
    ui.Click("aCompile");
    ASSERT_EQ(Executed().size(), 1);
    EXPECT_TRUE(Executed()[0].contains("ADD CONSTRAINT EMP_FK1")) << Executed()[0].toStdString();
    EXPECT_TRUE(Executed()[0].contains("REFERENCES SCOTT.DEPT")) << Executed()[0].toStdString();
    EXPECT_TRUE(Executed()[0].contains("ON DELETE CASCADE")) << Executed()[0].toStdString();
    EXPECT_FALSE(ui.IsEnabled("gbKeyFields"));

    TDriver table = Open(ObjectKind::Table, "SCOTT.EMP");
    auto& frame = *dynamic_cast<TfmTableView&>(table.Window()).frmForeignKeys;
    table.OpenPage("tsForeignKeys");
    TTreeNode* row = frame.tlObjects->FindNode([](const TTreeNode& node) { return node.Text() == u"EMP_FK1"; });
    ASSERT_TRUE(row);
    EXPECT_EQ(row->Text(4), "CASCADE");
    frame.tlObjects->SetFocusedNode(row);
    frame.aDisable->Execute();
    EXPECT_TRUE(Executed().last().contains("MODIFY CONSTRAINT EMP_FK1")) << Executed().last().toStdString();
    EXPECT_TRUE(Executed().last().contains("DISABLE")) << Executed().last().toStdString();
    row = frame.tlObjects->FindNode([](const TTreeNode& node) { return node.Text() == u"EMP_FK1"; });
    ASSERT_TRUE(row);
    EXPECT_TRUE(row->Value(5).toBool());
}

TEST_F(ConstraintEditor, NewConstraintsStartInTheStateOfTheirKind)
{
    struct Case {
        ObjectKind Kind;
        int Status;
        int Validation;
    };
    for (const Case& test : {Case{ObjectKind::Key, 1, 1}, Case{ObjectKind::Check, 0, 0}}) {
        TDriver ui = New(test.Kind, "SCOTT", Emp());
        auto& editor = Editor<TfmConstraintView>(ui);
        EXPECT_EQ(editor.rgStatus->ItemIndex(), test.Status) << int(test.Kind);
        EXPECT_EQ(editor.rgValidation->ItemIndex(), test.Validation) << int(test.Kind);
    }
}

TEST_F(ConstraintEditor, AProposedNameSkipsTheNamesOfTheSchema)
{
    Prepare({"CREATE TABLE SCOTT.T (ID NUMBER, CODE VARCHAR2(5))",
             "ALTER TABLE SCOTT.T ADD CONSTRAINT T_PK1 UNIQUE (CODE)"});
    EXPECT_EQ(MakeUniqueConstraintName("T_PK", "SCOTT", Database), "T_PK2");
    TDriver ui = New(ObjectKind::Key, "SCOTT", Object(ObjectKind::Table, "SCOTT.T"));
    EXPECT_EQ(ui.Text("edName"), "T_PK2");
}

TEST_F(ConstraintEditor, ACheckIsStoredWithoutItsTrailingSemicolon)
{
    TDriver ui = New(ObjectKind::Check, "SCOTT", Emp());
    auto& editor = Editor<TfmCheckView>(ui);
    editor.frmSource->SetEditorText("SAL < 100000;\r\n");
    ui.Click("aCompile");
    ASSERT_EQ(Executed().size(), 1);
    EXPECT_TRUE(Executed()[0].contains("CHECK (SAL < 100000)")) << Executed()[0].toStdString();
    EXPECT_FALSE(Executed()[0].contains("100000;")) << Executed()[0].toStdString();
}

TEST_F(ConstraintEditor, AnExistingConstraintChangesOnlyItsState)
{
    Prepare({"CREATE TABLE SCOTT.T (ID NUMBER CONSTRAINT T_KEY PRIMARY KEY)"});
    TDriver ui = Open(ObjectKind::Key, "T_KEY on SCOTT.T");
    auto& editor = Editor<TfmPKView>(ui);
    EXPECT_FALSE(ui.IsEnabled("gbKeyFields"));
    EXPECT_FALSE(ui.IsEnabled("edName"));
    EXPECT_EQ(editor.dlKeyFields->SelectedCaptions(), QStringList{"ID"});
    EXPECT_TRUE(editor.CompileObject());
    EXPECT_EQ(Executed(), QStringList());
    editor.rgStatus->SetItemIndex(0);
    ui.Click("aCompile");
    ASSERT_EQ(Executed().size(), 1);
    EXPECT_TRUE(Executed()[0].contains("DISABLE")) << Executed()[0].toStdString();
}

} // namespace
} // namespace quillon::test
