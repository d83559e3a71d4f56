#include "editors/clusters/cluster_editor.h"
#include "editors/framework/compile_dialog.h"
#include "editors/support/editor_test.h"
#include "editors/tables/table_routes.h"

#include <QScopeGuard>

namespace quillon::test {
namespace {

class ClusterEditor : public TEditorTest {
protected:
    static TfmClusterView& Editor(const TDriver& ui) { return dynamic_cast<TfmClusterView&>(ui.Window()); }
    static TTreeList& Columns(const TDriver& ui) { return *Editor(ui).tlColumns; }

    /// A row as the user fills it: the name typed, the type chosen from the list.
    static void AddColumn(TDriver& ui, const QString& name, const QString& type, const QVariant& size = {})
    {
        ui.Click("aAddColumn");
        TTreeList& list = Columns(ui);
        TTreeNode& row = *list.FocusedNode();
        list.PostEditor();
        list.PostValue(row, TfmClusterView::ColName, name);
        if (!type.isEmpty())
            list.PostValue(row, TfmClusterView::ColType, type);
        if (size.isValid())
            list.PostValue(row, TfmClusterView::ColSize, size);
    }
};

TEST_F(ClusterEditor, CreatesAHashClusterAndThenLocksItsDefinition)
{
    TDriver ui = New(ObjectKind::Cluster);
    EXPECT_EQ(ui.Text("edName"), "CLUSTER1");
    ui.Click("rbHashCluster").Set("seNumbHashKeys", 100);
    AddColumn(ui, "ID", "NUMBER");
    EXPECT_EQ(Columns(ui).Node(0)->Text(TfmClusterView::ColScale), "0");

    const QString ddl = DDL(ui);
    EXPECT_TRUE(ddl.contains("CREATE CLUSTER SCOTT.CLUSTER1")) << ddl;
    EXPECT_TRUE(ddl.contains("HASHKEYS 100")) << ddl;
    EXPECT_FALSE(ddl.contains("SIZE")) << ddl;
    EXPECT_EQ(Executed(), QStringList());
    EXPECT_TRUE(ui.IsEnabled("peClusterSize"));

    ui.Click("aCompile");
    ASSERT_EQ(Executed().size(), 1);
    EXPECT_TRUE(Executed()[0].contains("ID NUMBER")) << Executed()[0];
    EXPECT_EQ(Explored.Nodes, QStringList{"add SCOTT.CLUSTER1"});
    // The size of a hash cluster is fixed once it exists, and its calculator with it.
    for (const char* locked : {"rbIndexCluster", "rbHashCluster", "rbHashSingleTable", "edName", "seNumbHashKeys",
                               "cbClusterSize", "peClusterSize"})
        EXPECT_FALSE(ui.IsEnabled(locked)) << locked;
    EXPECT_TRUE(Columns(ui).ReadOnly());
    EXPECT_EQ(Columns(ui).Texts(), QStringList{"ID"});
    EXPECT_EQ(ui.Text("seNumbHashKeys"), "100");
}

TEST_F(ClusterEditor, TheHashExpressionIsABareBoxOfTextThatLooksDisabledWhenItIs)
{
    TDriver ui = New(ObjectKind::Cluster);
    TSQLUniMemo& memo = *Editor(ui).frmExpression->smmEdit;
    const auto paper = [&] { return memo.Send(TSQLUniMemo::SCI_STYLEGETBACK, TSQLUniMemo::STYLE_DEFAULT); };
    const long disabled = paper();
    ui.Click("rbHashCluster").Click("rbExpressionHashFunc");
    ASSERT_TRUE(memo.isEnabled());
    EXPECT_NE(paper(), disabled);
    for (const auto band : {memo::BreakpointBand, memo::LineNumberBand, memo::BookmarkBand, memo::FoldingBand})
        EXPECT_EQ(memo.BandWidth(band), 0) << band;
    EXPECT_FALSE(memo.Send(TSQLUniMemo::SCI_GETVSCROLLBAR));
    EXPECT_FALSE(memo.Send(TSQLUniMemo::SCI_GETHSCROLLBAR));
    ui.Click("rbDefaultHashFunc");
    EXPECT_EQ(paper(), disabled);
}

TEST_F(ClusterEditor, RefusesRowsWithoutATypeOrName)
{
    TDriver ui = New(ObjectKind::Cluster);
    TDialogScript dialogs;
    dialogs.ExpectMessage("There is an error in entry field 'Cluster columns'.");
    ui.Click("aCompile");

    // A single named row without a type used to be left out of the key without a word.
    AddColumn(ui, "ID", "NUMBER");
    AddColumn(ui, "REGION", "");
    dialogs.ExpectMessage("There is an error in entry field 'Cluster columns'.");
    ui.Click("aCompile");
    EXPECT_EQ(Executed(), QStringList());
    EXPECT_EQ(Columns(ui).Count(), 2);

    // While two rows are incomplete no third one is offered.
    ui.Click("aAddColumn");
    EXPECT_FALSE(ui.IsEnabled("aAddColumn"));
    EXPECT_FALSE(ui.IsEnabled("aInsertColumn"));
    EXPECT_EQ(Columns(ui).Count(), 3);
}

TEST_F(ClusterEditor, ABlankRowGoesWhenTheListIsLeft)
{
    TDriver ui = New(ObjectKind::Cluster);
    AddColumn(ui, "ID", "NUMBER");
    ui.Click("aAddColumn");
    ui.Focus("tlColumns");
    ASSERT_EQ(Columns(ui).Count(), 2);
    ui.Focus("edName");
    EXPECT_EQ(Columns(ui).Texts(), QStringList{"ID"});
}

TEST_F(ClusterEditor, InsertPutsTheNewColumnBeforeTheFocusedOneDeleteTakesItAndTheKeyKeepsTheRowOrder)
{
    TDriver ui = New(ObjectKind::Cluster);
    AddColumn(ui, "ID", "NUMBER");
    AddColumn(ui, "CODE", "CHAR", 2);
    TTreeList& list = Columns(ui);
    for (const auto& [focused, name, order] : {std::tuple{0, "FIRST", QStringList{"FIRST", "ID", "CODE"}},
                                               {2, "MIDDLE", {"FIRST", "ID", "MIDDLE", "CODE"}}}) {
        SCOPED_TRACE(name);
        list.SetFocusedNode(list.Node(focused));
        ui.Click("aInsertColumn");
        TTreeNode& row = *list.FocusedNode();
        list.PostEditor();
        list.PostValue(row, TfmClusterView::ColName, name);
        list.PostValue(row, TfmClusterView::ColType, "NUMBER");
        EXPECT_EQ(list.Texts(), order);
    }
    const QString ddl = DDL(ui);
    const qsizetype first = ddl.indexOf("FIRST"), id = ddl.indexOf("ID "), middle = ddl.indexOf("MIDDLE"),
                    code = ddl.indexOf("CODE");
    EXPECT_TRUE(first >= 0 && first < id && id < middle && middle < code) << ddl;

    // Delete takes the focused row out of the key.
    list.SetFocusedNode(list.Node(2));
    ui.Click("aDeleteColumn");
    EXPECT_EQ(list.Texts(), (QStringList{"FIRST", "ID", "CODE"}));
    EXPECT_FALSE(DDL(ui).contains("MIDDLE")) << DDL(ui);
}

TEST_F(ClusterEditor, TypesDecideSizeAndScale)
{
    TDriver ui = New(ObjectKind::Cluster);
    AddColumn(ui, "CODE", "VARCHAR2", 10);
    TTreeNode& row = *Columns(ui).Node(0);
    EXPECT_EQ(row.Text(TfmClusterView::ColScale), "");
    EXPECT_FALSE(Columns(ui).CanEdit(row, TfmClusterView::ColScale));
    EXPECT_TRUE(Columns(ui).CanEdit(row, TfmClusterView::ColSize));
    Columns(ui).PostValue(row, TfmClusterView::ColType, "DATE");
    EXPECT_FALSE(Columns(ui).CanEdit(row, TfmClusterView::ColSize));
    EXPECT_EQ(row.Text(TfmClusterView::ColSize), "");
    EXPECT_TRUE(DDL(ui).contains("CODE DATE")) << DDL(ui);
}

TEST_F(ClusterEditor, IndexClusterTakesASizeAndDefaultTakesNone)
{
    TDriver ui = New(ObjectKind::Cluster);
    AddColumn(ui, "DEPTNO", "NUMBER", 2);
    EXPECT_FALSE(ui.IsEnabled("seNumbHashKeys"));
    QString ddl = DDL(ui);
    EXPECT_TRUE(ddl.contains("DEPTNO NUMBER(2,0)")) << ddl;
    EXPECT_TRUE(ddl.contains("INDEX")) << ddl;
    EXPECT_FALSE(ddl.contains("SIZE")) << ddl;
    ui.Set("cbClusterSize", "1024");
    EXPECT_TRUE(DDL(ui).contains("SIZE 1024"));

    // Choosing the default function drops the expression typed for the other one.
    ui.Click("rbHashCluster").Click("rbExpressionHashFunc");
    Editor(ui).frmExpression->SetEditorText("MOD(DEPTNO, 10)");
    EXPECT_TRUE(DDL(ui).contains("HASH IS MOD(DEPTNO, 10)"));
    ui.Click("rbDefaultHashFunc");
    EXPECT_EQ(Editor(ui).frmExpression->GetEditorText(), "");
    EXPECT_FALSE(DDL(ui).contains("HASH IS"));
}

TEST_F(ClusterEditor, AnExistingClusterChangesOnlyItsStorage)
{
    Prepare({"CREATE CLUSTER SCOTT.BY_DEPT (DEPTNO NUMBER(2)) SIZE 512 INDEX"});
    TDriver ui = Open(ObjectKind::Cluster, "SCOTT.BY_DEPT");
    EXPECT_EQ(ui.Text("cbClusterSize"), "512");
    EXPECT_EQ(Columns(ui).Texts(), QStringList{"DEPTNO"});
    // A number without decimals shows its precision and no scale.
    EXPECT_EQ(Columns(ui).Node(0)->Text(TfmClusterView::ColSize), "2");
    EXPECT_EQ(Columns(ui).Node(0)->Text(TfmClusterView::ColScale), "");
    EXPECT_TRUE(Editor(ui).CompileObject());
    EXPECT_EQ(Executed(), QStringList());

    ui.Set("cbClusterSize", "1024").Click("aCompile");
    ASSERT_EQ(Executed().size(), 1);
    EXPECT_TRUE(Executed()[0].startsWith("ALTER CLUSTER SCOTT.BY_DEPT")) << Executed()[0];
    EXPECT_TRUE(Executed()[0].contains("SIZE 1024")) << Executed()[0];
    EXPECT_EQ(&Open(ObjectKind::Cluster, "SCOTT.BY_DEPT").Window(), &ui.Window());
}

TEST_F(ClusterEditor, AnExistingClusterOpensAsTheKindItWasMadeAndSendsNothingUnchanged)
{
    for (const auto& [create, name, kind, keys, expression] :
         {std::tuple{"CREATE CLUSTER SCOTT.C_INDEX (DEPTNO NUMBER(2)) INDEX", "SCOTT.C_INDEX", "rbIndexCluster", "",
                     ""},
          {"CREATE CLUSTER SCOTT.C_HASH (ID NUMBER) HASHKEYS 100", "SCOTT.C_HASH", "rbHashCluster", "100", ""},
          {"CREATE CLUSTER SCOTT.C_ONE (ID NUMBER) SINGLE TABLE HASHKEYS 50", "SCOTT.C_ONE", "rbHashSingleTable", "50",
           ""},
          {"CREATE CLUSTER SCOTT.C_MOD (ID NUMBER) HASHKEYS 10 HASH IS MOD(ID, 10)", "SCOTT.C_MOD", "rbHashCluster",
           "10", "MOD(ID, 10)"}}) {
        SCOPED_TRACE(name);
        Prepare({create});
        TDriver ui = Open(ObjectKind::Cluster, name);
        EXPECT_TRUE(ui.IsChecked(kind));
        if (*keys)
            EXPECT_EQ(ui.Text("seNumbHashKeys"), keys);
        EXPECT_EQ(ui.IsChecked("rbExpressionHashFunc"), *expression != 0);
        EXPECT_EQ(Editor(ui).frmExpression->GetEditorText().trimmed(), expression);
        EXPECT_TRUE(Editor(ui).CompileObject());
        EXPECT_EQ(Executed(), QStringList());
    }
}

TEST_F(ClusterEditor, ANegativeSizeBecomesZero)
{
    TDriver ui = New(ObjectKind::Cluster);
    AddColumn(ui, "CODE", "VARCHAR2", -5);
    EXPECT_EQ(Columns(ui).Node(0)->Text(TfmClusterView::ColSize), "0");
    AddColumn(ui, "NAME", "VARCHAR2", -1);
    EXPECT_EQ(Columns(ui).Node(1)->Text(TfmClusterView::ColSize), "0");
}

TEST_F(ClusterEditor, GoingBackToAnIndexClusterLocksTheHashGroupAndEmptiesTheExpression)
{
    TDriver ui = New(ObjectKind::Cluster);
    AddColumn(ui, "ID", "NUMBER");
    ui.Click("rbHashCluster").Click("rbExpressionHashFunc");
    Editor(ui).frmExpression->SetEditorText("MOD(ID, 10)");
    ASSERT_TRUE(DDL(ui).contains("HASH IS MOD(ID, 10)")) << DDL(ui);
    ui.Click("rbIndexCluster");
    EXPECT_FALSE(ui.IsEnabled("gbHash"));
    EXPECT_EQ(Editor(ui).frmExpression->GetEditorText(), "");
    // Choosing a hash cluster again starts from an empty expression.
    ui.Click("rbHashCluster");
    EXPECT_EQ(Editor(ui).frmExpression->GetEditorText(), "");
    ui.Click("rbIndexCluster");
    const QString ddl = DDL(ui);
    EXPECT_TRUE(ddl.contains("INDEX")) << ddl;
    EXPECT_FALSE(ddl.contains("HASH")) << ddl;
}

TEST_F(ClusterEditor, AnExistingKeyShowsEachColumnsOwnPrecisionAndScale)
{
    Prepare({"CREATE CLUSTER SCOTT.BY_PRICE (PRICE NUMBER(10,2), CODE VARCHAR2(8)) SIZE 512 INDEX"});
    TDriver ui = Open(ObjectKind::Cluster, "SCOTT.BY_PRICE");
    const TTreeList& list = Columns(ui);
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Node(0)->Text(TfmClusterView::ColSize), "10");
    EXPECT_EQ(list.Node(0)->Text(TfmClusterView::ColScale), "2");
    EXPECT_EQ(list.Node(1)->Text(TfmClusterView::ColSize), "8");
    EXPECT_EQ(list.Node(1)->Text(TfmClusterView::ColScale), "");
}

TEST_F(ClusterEditor, TruncateOpensTheWizardPresetToTheCluster)
{
    std::optional<TExplorerObject> truncated;
    routes::tables::TruncateTable = [&](const TExplorerObject& object) { truncated = object; };
    const auto reset = qScopeGuard([] { routes::tables::TruncateTable = nullptr; });
    Prepare({"CREATE CLUSTER SCOTT.BY_DEPT (DEPTNO NUMBER(2)) SIZE 512 INDEX"});
    TDriver ui = Open(ObjectKind::Cluster, "SCOTT.BY_DEPT");
    ui.Click("aTruncate");
    ASSERT_TRUE(truncated.has_value());
    EXPECT_EQ(truncated->Kind, ObjectKind::Cluster);
    EXPECT_EQ(truncated->Owner, "SCOTT");
    EXPECT_EQ(truncated->Name, "BY_DEPT");
}

using GalleryEditors = TEditorTest;

TEST_F(GalleryEditors, Cluster)
{
    Prepare({"CREATE CLUSTER SCOTT.BY_KEY (ID NUMBER, CODE VARCHAR2(10)) HASHKEYS 100"});
    SavePages(Sized(Open(ObjectKind::Cluster, "SCOTT.BY_KEY").Window()), "editors-cluster");
}

TEST_F(ClusterEditor, RowDependenciesAreOfferedFromRelease9On)
{
    for (const auto& [version, offered] : {std::pair{89999, false}, {90000, true}}) {
        Database.ServerVersion = version;
        TDriver ui = New(ObjectKind::Cluster);
        EXPECT_EQ(!Editor(ui).frmPhysicalAttr->chRowDepend->isHidden(), offered) << version;
        ui.Window().close();
    }
}

} // namespace
} // namespace quillon::test
