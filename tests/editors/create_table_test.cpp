#include "editors/create_table/add_key_dialogs.h"
#include "editors/create_table/new_table_window.h"
#include "editors/support/editor_test.h"

namespace quillon::test {
namespace {

using Frame = TfrmOraCreateTable;

class CreateTable : public TEditorTest {
protected:
    static Frame& FrameOf(const TDriver& ui) { return *dynamic_cast<TfmOraNewTable&>(ui.Window()).frmCreateTable; }

    /// Types into the placeholder row, which becomes a column.
    static TTreeNode& AddColumn(Frame& frame, const QString& name, const QString& type, int size = -1)
    {
        TTreeList& grid = *frame.tlField;
        TTreeNode& row = *grid.Node(grid.Count() - 1);
        grid.PostValue(row, Frame::tlFieldName, name);
        grid.PostValue(row, Frame::tlFieldType, type);
        if (size >= 0)
            grid.PostValue(row, Frame::tlFieldSize, size);
        return row;
    }
    static void ClickKey(Frame& frame, TTreeNode& row)
    {
        emit frame.tlField->clicked(frame.tlField->IndexOf(&row, Frame::tlFieldPrimary));
    }
    QString BuiltDDL(Frame& frame)
    {
        TemporaryItem table(frame.BuildTable(Database.Get<TOraTables>()));
        return table->BuildAlterDDL();
    }
};

TEST_F(CreateTable, ATableWithColumnsAndBothKeysIsCreatedAndTheScratchTableStaysPrivate)
{
    TDriver ui = New(ObjectKind::Table, "SCOTT");
    Frame& frame = FrameOf(ui);
    EXPECT_EQ(frame.GetSchemaName(), "SCOTT");
    EXPECT_EQ(frame.GetTableName(), "TABLE");
    TDialogScript dialogs;
    dialogs.ExpectMessage("Table fields are not specified.");
    ui.Click("aCompile");
    EXPECT_EQ(Executed(), QStringList());

    ui.Type("edTable", "T1");
    TTreeNode& id = AddColumn(frame, "ID", "NUMBER");
    AddColumn(frame, "NOTE", "VARCHAR2", 20);
    EXPECT_EQ(frame.tlField->Count(), 3);
    ClickKey(frame, id);
    EXPECT_EQ(frame.GetKeyColumns(), QStringList{"ID"});

    ui.OpenPage("tsForeignKeys");
    dialogs.Expect<TfmAddFKModal>([](TDriver& dialog) {
        EXPECT_EQ(dialog.Text("edName"), "FK_1");
        dialog.Find<TExtraDualList>("dlKeyFields").SelectItemByCaption("ID");
        auto& schema = dialog.Find<QComboBox>("cbRefSchema");
        schema.setCurrentIndex(schema.findText("SCOTT"));
        auto& table = dialog.Find<QComboBox>("cbRefTable");
        table.setCurrentIndex(table.findText("DEPT"));
        dialog.Find<TExtraDualList>("dlRefFields").SelectItemByCaption("DEPTNO");
        dialog.Click("buOK");
    });
    ui.Click("aNewFK");
    EXPECT_EQ(frame.tlForeignKeys->Texts(), QStringList{"FK_1"});

    ui.OpenPage("tsDDL");
    const QString ddl = frame.frmDDL->GetDDLText();
    EXPECT_THAT(ddl, Contains("CREATE TABLE SCOTT.T1"));
    EXPECT_THAT(ddl, Contains("NOTE VARCHAR2(20"));
    EXPECT_THAT(ddl, Contains("PRIMARY KEY"));
    EXPECT_THAT(ddl, Contains("REFERENCES SCOTT.DEPT"));
    EXPECT_FALSE(Database.Get<TOraTables>().FindItem("{729AEC63-4169-4FAB-B169-8E73AF915F70}"));

    ui.Click("aCompile");
    ASSERT_FALSE(Executed().isEmpty());
    EXPECT_THAT(Executed()[0], Contains("CREATE TABLE SCOTT.T1"));
    EXPECT_TRUE(Explored.Nodes.contains("locate SCOTT.T1")) << Explored.Nodes.join(", ").toStdString();
    EXPECT_FALSE(ui.IsOpen());
    TOraTable* created = Database.Get<TOraTables>().FindItem("T1", "SCOTT");
    ASSERT_TRUE(created);
    EXPECT_EQ(created->GetConstraints().Count(), 2);
    for (const QString& name : Database.Get<TOraTables>().GetNameList("SCOTT"))
        EXPECT_FALSE(name.startsWith(u'{'));
}

TEST_F(CreateTable, ProposesColumnNamesAndKeepsKeyPositionsWithoutGaps)
{
    TDriver ui = New(ObjectKind::Table, "SCOTT");
    Frame& frame = FrameOf(ui);
    TTreeList& grid = *frame.tlField;
    grid.PostValue(*grid.Node(0), Frame::tlFieldDefault, "");
    EXPECT_EQ(grid.Node(0)->Text(Frame::tlFieldName), "FIELD1");
    grid.PostValue(*grid.Node(1), Frame::tlFieldDefault, "");
    EXPECT_EQ(grid.Node(1)->Text(Frame::tlFieldName), "FIELD2");
    grid.PostValue(*grid.Node(0), Frame::tlFieldName, "A");
    grid.PostValue(*grid.Node(1), Frame::tlFieldName, "B");
    AddColumn(frame, "C", "DATE");
    EXPECT_EQ(grid.Node(2)->Value(Frame::tlFieldSize).toInt(), 0);
    for (int row = 0; row < 3; ++row)
        ClickKey(frame, *grid.Node(row));
    EXPECT_EQ(frame.GetKeyColumns(), (QStringList{"A", "B", "C"}));
    ClickKey(frame, *grid.Node(1));
    EXPECT_EQ(frame.GetKeyColumns(), (QStringList{"A", "C"}));
    EXPECT_EQ(grid.Node(2)->Text(Frame::tlFieldPrimary), "1");
    ClickKey(frame, *grid.Node(1));
    grid.SetFocusedNode(grid.Node(0));
    ui.OpenPage("tsFields").Click("aDeleteField");
    EXPECT_EQ(frame.GetKeyColumns(), (QStringList{"C", "B"}));

    // The type decides which of Size and Scale it keeps.
    grid.PostValue(*grid.Node(0), Frame::tlFieldType, "NUMBER");
    grid.PostValue(*grid.Node(0), Frame::tlFieldSize, 7);
    grid.PostValue(*grid.Node(0), Frame::tlFieldPrec, 2);
    grid.PostValue(*grid.Node(0), Frame::tlFieldType, "VARCHAR2");
    EXPECT_EQ(grid.Node(0)->Value(Frame::tlFieldSize).toInt(), 7);
    EXPECT_EQ(grid.Node(0)->Value(Frame::tlFieldPrec).toInt(), 0);
}

TEST_F(CreateTable, AnIndexOrganizedTableHasOnePrimaryKey)
{
    TDriver ui = New(ObjectKind::Table, "SCOTT");
    Frame& frame = FrameOf(ui);
    ui.Type("edTable", "IOT1");
    TTreeNode& id = AddColumn(frame, "ID", "NUMBER");
    AddColumn(frame, "NOTE", "VARCHAR2", 20);
    ClickKey(frame, id);
    frame.edPKConstraintName->setText("IOT1_PK");
    frame.rgTableOrganization->SetItemIndex(Frame::IndexOrganized);
    EXPECT_FALSE(frame.tsForeignKeys->TabVisible());
    EXPECT_TRUE(frame.tsOverflowAttr->TabVisible());
    const QString ddl = BuiltDDL(frame);
    EXPECT_EQ(ddl.count("PRIMARY KEY"), 1) << ddl.toStdString();
    EXPECT_THAT(ddl, Contains("IOT1_PK"));
    EXPECT_THAT(ddl, Contains("ORGANIZATION INDEX"));

    frame.dlIOTFields->SelectItemByCaption("NOTE");
    frame.edIndexName->setText("IOT1_NOTE_PK");
    const QString chosen = BuiltDDL(frame);
    EXPECT_EQ(chosen.count("PRIMARY KEY"), 1);
    EXPECT_THAT(chosen, Contains("IOT1_NOTE_PK"));
    EXPECT_THAT(chosen, Contains("PRIMARY KEY (\r\n    NOTE)"));
    frame.rgTableOrganization->SetItemIndex(Frame::Regular);
    EXPECT_TRUE(frame.tsForeignKeys->TabVisible());
    EXPECT_FALSE(frame.tsOverflowAttr->TabVisible());
}

TEST_F(CreateTable, RangePartitionsAreNamedInTurnAndSubpartitionsAreDeletedOnlyWhenConfirmed)
{
    TDriver ui = New(ObjectKind::Table, "SCOTT");
    Frame& frame = FrameOf(ui);
    ui.Type("edTable", "P1T");
    AddColumn(frame, "ID", "NUMBER");
    frame.chPartitioning->setChecked(true);
    EXPECT_TRUE(frame.tsPartitioning->TabVisible());
    frame.dlPartitionKeys->SelectItemByCaption("ID");
    ui.OpenPage("tsPartitioning");
    ui.Click("aNewPartition").Click("aNewPartition");
    EXPECT_EQ(frame.tlPartitions->Texts(), (QStringList{"PARTITION1", "PARTITION2"}));
    frame.tlPartitions->PostValue(*frame.tlPartitions->Node(0), 2, "10");
    frame.tlPartitions->PostValue(*frame.tlPartitions->Node(1), 2, "MAXVALUE");
    const QString ddl = BuiltDDL(frame);
    EXPECT_THAT(ddl, Contains("PARTITION BY RANGE"));
    EXPECT_THAT(ddl, Contains("PARTITION1"));
    EXPECT_THAT(ddl, Contains("PARTITION2"));

    frame.cbPartitioningType->setCurrentText("Hash");
    EXPECT_FALSE(frame.tlPartitions->Column(2).Visible());
    frame.cbPartitioningType->setCurrentText("Range");
    EXPECT_TRUE(frame.tlPartitions->Column(2).Visible());

    frame.chComposite->setChecked(true);
    frame.tlPartitions->SetFocusedNode(frame.tlPartitions->Node(0));
    ui.Click("aNewSubpartition");
    EXPECT_EQ(frame.tlPartitions->Node(0)->Count(), 1);
    TDialogScript dialogs;
    dialogs.ExpectMessage("Existing subpartitions will be deleted. Continue?", ModalResult::No);
    frame.chComposite->setChecked(false);
    EXPECT_TRUE(frame.chComposite->isChecked());
    EXPECT_EQ(frame.tlPartitions->Node(0)->Count(), 1);
}

TEST_F(CreateTable, TheKeyDialogsNameTheGroupThatIsMissing)
{
    TOraTable& table = Database.Get<TOraTables>().AddNewItem("DRAFT", "SCOTT");
    TemporaryItem draft(table);
    TOraTableConstraint* key = nullptr;
    TDialogScript dialogs;
    dialogs.Expect<TfmAddUniqueKey>([](TDriver& dialog) {
        dialog.Find<QLineEdit>("edName").clear();
        dialog.Click("buOK");
        EXPECT_EQ(dialog.FocusedName(), "tlSelected");
        dialog.Click("chSystemNamed");
        EXPECT_FALSE(dialog.IsEnabled("edName"));
        dialog.Click("buCancel");
    });
    dialogs.ExpectMessage("There is an error in entry field 'Key fields'.");
    EXPECT_FALSE(ShowAddUniqueKeyDialog(Database, "UK_1", table, key, {"ID", "NOTE"}));
    ASSERT_TRUE(key);
}

} // namespace
} // namespace quillon::test
