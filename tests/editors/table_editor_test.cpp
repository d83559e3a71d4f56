#include "editors/columns/field_dialog.h"
#include "editors/framework/compile_dialog.h"
#include "editors/support/editor_test.h"
#include "editors/tables/table_editor.h"
#include "sqleditor/frames/edit_frame.h"

namespace quillon::test {
namespace {

using testing::ElementsAre;

class TableEditor : public TEditorTest {
protected:
    static TfmTableView& Editor(const TDriver& ui) { return dynamic_cast<TfmTableView&>(ui.Window()); }
    static QStringList VisibleTabs(const TfmTableView& editor)
    {
        QStringList tabs;
        for (int index = 0; index < editor.Pages->PageCount(); ++index)
            if (editor.Pages->Page(index)->TabVisible())
                tabs << editor.Pages->Page(index)->objectName();
        return tabs;
    }
};

TEST_F(TableEditor, ShowsTheTabsThatTheKindOfTableHas)
{
    Prepare({"CREATE GLOBAL TEMPORARY TABLE SCOTT.SCRATCH (ID NUMBER) ON COMMIT PRESERVE ROWS"});
    TDriver emp = Open(ObjectKind::Table, "SCOTT.EMP");
    EXPECT_EQ(VisibleTabs(Editor(emp)),
              (QStringList{"tsFields", "tsPrimaryUnique", "tsForeignKeys", "tsChecks", "tsIndices", "tsTriggers",
                           "tsDependencies", "tsData", "tsDescription", "tsDDL", "tsPermissions"}));
    EXPECT_EQ(Editor(emp).Pages->ActivePage(), Editor(emp).tsFields);

    TDriver scratch = Open(ObjectKind::Table, "SCOTT.SCRATCH");
    const QStringList tabs = VisibleTabs(Editor(scratch));
    EXPECT_FALSE(tabs.contains("tsIndices"));
    EXPECT_FALSE(tabs.contains("tsForeignKeys"));
    EXPECT_TRUE(tabs.contains("tsChecks"));
    EXPECT_TRUE(tabs.contains("tsTriggers"));
}

TEST_F(TableEditor, AddsAColumnThroughTheDialogAndListsItAtOnce)
{
    Settings.GetToolOptions().TableEditor.ShowObjExplorer = true;
    TDriver ui = Open(ObjectKind::Table, "SCOTT.EMP");
    auto& fields = *Editor(ui).frmFields->tlObjects;
    const TTreeNode* comm = fields.FindNode([](const TTreeNode& row) { return row.Text() == u"COMM"; });
    ASSERT_TRUE(comm);
    EXPECT_EQ(comm->Text(3), "Null");

    TDialogScript dialogs;
    dialogs.Expect<TfmField>([](TDriver& dialog) {
        EXPECT_EQ(dialog.Window().windowTitle(), "Add new field");
        EXPECT_EQ(dialog.Text("edColumn"), "FIELD1");
        dialog.Set("cbType", "VARCHAR2").Set("edSize", 30).Click("buOK");
    });
    Editor(ui).frmFields->aNew->Execute();
    ASSERT_EQ(Executed().size(), 1);
    EXPECT_TRUE(Executed()[0].contains("FIELD1 VARCHAR2(30)")) << Executed()[0].toStdString();
    EXPECT_TRUE(fields.FindNode([](const TTreeNode& row) { return row.Text() == u"FIELD1"; }));
    const TTreeNode* folder = Editor(ui).tlExplorerTree->Node(0);
    ASSERT_TRUE(folder);
    EXPECT_TRUE(folder->FindChild("FIELD1"));
}

TEST_F(TableEditor, AnUnchangedColumnSendsNothing)
{
    TDialogScript dialogs;
    dialogs.Expect<TfmField>([](TDriver& dialog) { dialog.Click("buOK"); });
    QString name = "ENAME";
    EXPECT_TRUE(ShowEditFieldDialog("SCOTT.EMP", name, Database));
    EXPECT_EQ(Executed(), QStringList());
}

TEST(FieldFrame, SizesFollowTheTypeAndTheServer)
{
    struct Case {
        QString Type;
        bool SizeEnabled;
        qint64 MaxSize;
        bool ScaleEnabled;
        bool Autoincrement;
    };
    TFieldFrame frame;
    frame.InitFrame(nullptr, {.Name = "C"});
    for (const Case& test : {Case{"VARCHAR2", true, 32767, false, false}, Case{"NUMBER", true, 38, true, true},
                             Case{"DATE", false, 0, false, false}, Case{"TIMESTAMP", true, 9, false, false}}) {
        frame.cbType->setCurrentText(test.Type);
        EXPECT_EQ(frame.edSize->isEnabled(), test.SizeEnabled) << test.Type;
        EXPECT_EQ(frame.edSize->Maximum(), test.MaxSize) << test.Type;
        EXPECT_EQ(frame.edScale->isEnabled(), test.ScaleEnabled) << test.Type;
        EXPECT_EQ(frame.chAutoincrement->isEnabled(), test.Autoincrement) << test.Type;
    }
    frame.cbType->setCurrentText("NUMBER");
    EXPECT_EQ(frame.edScale->Minimum(), -84);
    EXPECT_EQ(frame.edScale->Maximum(), 127);
    frame.chAutoincrement->setChecked(true);
    frame.cbType->setCurrentText("DATE");
    EXPECT_FALSE(frame.chAutoincrement->isChecked());
}

TEST_F(TableEditor, LongerTextsNeedARelease12Server)
{
    for (const auto& [version, longest] : {std::pair{120000, 4000}, {120001, 32767}}) {
        Database.ServerVersion = version;
        TFieldFrame frame;
        frame.BindDatabase(&Database);
        frame.InitFrameForTable(nullptr, "C", nullptr);
        frame.cbType->setCurrentText("VARCHAR2");
        EXPECT_EQ(frame.edSize->Maximum(), longest) << version;
        EXPECT_EQ(frame.chDefaultOnNull->isHidden(), version <= 120000) << version;
    }
}

TEST_F(TableEditor, DisableAllSwitchesEveryConstraintInOneScriptAndACancelLeavesThemAsTheServerHasThem)
{
    Prepare({"ALTER TABLE SCOTT.EMP ADD CONSTRAINT EMP_SAL_CK CHECK (SAL > 0)",
             "ALTER TABLE SCOTT.EMP ADD CONSTRAINT EMP_COMM_CK CHECK (COMM >= 0)"});
    TDriver ui = Open(ObjectKind::Table, "SCOTT.EMP");
    ui.OpenPage("tsChecks");
    Settings.GetConfirmations().ShowCompileWindow = true;
    TDialogScript dialogs;
    dialogs.Expect<TfmCompile>([](TDriver& dialog) { dialog.Click("buRollback"); });
    Editor(ui).frmChecks->aDisableAll->Execute();
    EXPECT_EQ(Executed(), QStringList());
    EXPECT_FALSE(Editor(ui).frmChecks->tlObjects->Node(0)->Value(2).toBool());
    EXPECT_FALSE(Database.FindTableByName("SCOTT.EMP")->HasModifications());

    // Every constraint of the table, of whatever kind, in one compile.
    dialogs.Expect<TfmCompile>([](TDriver& dialog) {
        const QString script = dialog.Find<TEditFrame>("frmSql").GetEditorText();
        for (const char* statement : {"MODIFY CONSTRAINT EMP_SAL_CK NORELY DISABLE", "MODIFY CONSTRAINT EMP_COMM_CK",
                                      "MODIFY CONSTRAINT FK_DEPTNO", "MODIFY PRIMARY KEY NORELY DISABLE"})
            EXPECT_TRUE(script.contains(statement)) << statement << "\n" << script.toStdString();
        dialog.Click("buRollback");
    });
    Editor(ui).frmChecks->aDisableAll->Execute();
    EXPECT_FALSE(Database.FindTableByName("SCOTT.EMP")->HasModifications());
}

TEST_F(TableEditor, AnEditedDescriptionIsAskedForOnLeavingItsTabAndCancelStays)
{
    TDriver ui = Open(ObjectKind::Table, "SCOTT.DEPT");
    ui.OpenPage("tsDescription");
    Editor(ui).mmDesc->SetText("Where people work");
    TDialogScript dialogs;
    dialogs.ExpectMessage("Save description?", ModalResult::Cancel);
    Editor(ui).Pages->SetActivePage(Editor(ui).tsFields);
    EXPECT_EQ(Editor(ui).Pages->ActivePage(), Editor(ui).tsDescription);

    dialogs.ExpectMessage("Save description?", ModalResult::Yes);
    Editor(ui).Pages->SetActivePage(Editor(ui).tsFields);
    EXPECT_EQ(Editor(ui).Pages->ActivePage(), Editor(ui).tsFields);
    EXPECT_THAT(Executed(), ElementsAre("COMMENT ON TABLE SCOTT.DEPT IS 'Where people work'"));
}

TEST_F(TableEditor, AChangeMadeInAnotherWindowMarksItsListStale)
{
    TDriver ui = Open(ObjectKind::Table, "SCOTT.EMP");
    TfmTableView& editor = Editor(ui);
    ui.OpenPage("tsIndices");
    const int before = editor.frmIndices->tlObjects->Count();
    ui.OpenPage("tsFields");
    Prepare({"CREATE INDEX SCOTT.EMP_JOB_IX ON SCOTT.EMP (JOB)"});
    ui.OpenPage("tsIndices");
    ui.OpenPage("tsFields");
    editor.ObjectChanged({.Name = "SCOTT.EMP",
                          .Kind = CollectionKind::Tables,
                          .SubKind = CollectionKind::Indexes,
                          .Database = &Database});
    ui.OpenPage("tsIndices");
    EXPECT_EQ(editor.frmIndices->tlObjects->Count(), before + 1);
}

using GalleryTableEditor = TableEditor;

TEST_F(GalleryTableEditor, Pages)
{
    Settings.GetToolOptions().TableEditor.ShowObjExplorer = true;
    TDriver ui = Open(ObjectKind::Table, "SCOTT.EMP");
    for (const char* page : {"tsFields", "tsPrimaryUnique", "tsForeignKeys", "tsIndices"})
        SavePicture(Sized(ui.OpenPage(page).Window()), QString("editors-table-") + page);
    TfmField dialog(Database, *dynamic_cast<TOraTable*>(Database.FindTableByName("SCOTT.EMP")), nullptr, "FIELD1");
    SavePicture(dialog, "editors-table-add-field");
}

} // namespace
} // namespace quillon::test
