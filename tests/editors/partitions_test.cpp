#include "editors/framework/compile_dialog.h"
#include "editors/support/editor_test.h"
#include "editors/tables/split_partition_dialog.h"
#include "editors/tables/table_editor.h"
#include "editors/tables/table_routes.h"
#include "sqleditor/frames/edit_frame.h"

namespace quillon::test {
namespace {

class TablePartitions : public TEditorTest {
protected:
    TablePartitions()
    {
        Prepare({"CREATE TABLE SCOTT.SALES (N NUMBER, K NUMBER) PARTITION BY RANGE (N) (PARTITION P1 VALUES LESS THAN "
                 "(10), PARTITION P2 VALUES LESS THAN (20), PARTITION P3 VALUES LESS THAN (MAXVALUE))",
                 "CREATE TABLE SCOTT.HASHED (N NUMBER) PARTITION BY HASH (N) (PARTITION H1, PARTITION H2)"});
        Database.ServerVersion = 121020;
        Settings.GetConfirmations().ShowCompileWindow = true;
    }

    TTablePartitionsFrame& OpenPartitions(const QString& table)
    {
        m_ui.emplace(Open(ObjectKind::Table, table));
        m_ui->OpenPage("tsPartitions");
        return *dynamic_cast<TfmTableView&>(m_ui->Window()).frmPartitions;
    }
    static TTreeNode* Row(const TTablePartitionsFrame& frame, const QString& name)
    {
        return RowWithText(*frame.tlPartitions, name);
    }
    /// Answers the compile dialog with Cancel, and notes the script that it showed.
    void CancelCompile(TDialogScript& dialogs)
    {
        dialogs.Expect<TfmCompile>([this](TDriver& dialog) {
            Shown = dialog.Find<TEditFrame>("frmSql").GetEditorText().replace("\r\n", "\n").replace('\n', "\r\n");
            dialog.Click("buRollback");
        });
    }

    QWidget* TableWindow() const { return &m_ui->Window(); }

    QString Shown;

private:
    std::optional<TDriver> m_ui;
};

TEST_F(TablePartitions, MergeAndDropBuildTheirStatementsAndACancelLeavesTheRows)
{
    TTablePartitionsFrame& frame = OpenPartitions("SCOTT.SALES");
    EXPECT_EQ(frame.tlPartitions->Texts(), (QStringList{"P1", "P2", "P3"}));
    EXPECT_EQ(frame.tlPartitions->Node(0)->Text(2), "10");
    frame.tlPartitions->SetSelectedNodes({Row(frame, "P1"), Row(frame, "P2")});
    EXPECT_EQ(frame.SelectedPartitionNames(), "P1, P2");

    frame.FrameActions->Update();
    TDialogScript dialogs;
    dialogs.ExpectInput("Specify the name for the result partition", std::nullopt);
    frame.aMergePartitions->trigger();
    EXPECT_EQ(Executed(), QStringList());

    EXPECT_EQ(frame.tlPartitions->Count(), 3) << "the tab is read again";
    frame.tlPartitions->SetSelectedNodes({Row(frame, "P1"), Row(frame, "P2")});
    frame.FrameActions->Update();
    dialogs.ExpectInput("Specify the name for the result partition", "MERGE_RES");
    CancelCompile(dialogs);
    frame.aMergePartitions->trigger();
    EXPECT_EQ(Shown, "ALTER TABLE SCOTT.SALES\r\n  MERGE PARTITIONS P1, P2\r\n  INTO PARTITION MERGE_RES;");

    frame.tlPartitions->SetFocusedNode(Row(frame, "P3"));
    frame.FrameActions->Update();
    CancelCompile(dialogs);
    frame.aDeletePartition->trigger();
    EXPECT_EQ(Shown, "ALTER TABLE SCOTT.SALES\r\n  DROP PARTITION P3 UPDATE INDEXES;");
    EXPECT_TRUE(Row(frame, "P3"));
    EXPECT_EQ(Executed(), QStringList());
}

TEST_F(TablePartitions, CommandsFollowTheSelectionAndTheServer)
{
    TTablePartitionsFrame& frame = OpenPartitions("SCOTT.SALES");
    frame.tlPartitions->SetFocusedNode(Row(frame, "P1"));
    frame.FrameActions->Update();
    EXPECT_TRUE(frame.aSplitPartition->isVisible());
    EXPECT_TRUE(frame.aDeletePartition->isVisible());
    EXPECT_FALSE(frame.aMergePartitions->isVisible());
    EXPECT_FALSE(frame.aAddSubpartition->isVisible()) << "the table is not composite";
    frame.tlPartitions->SetSelectedNodes({Row(frame, "P1"), Row(frame, "P2")});
    frame.FrameActions->Update();
    EXPECT_TRUE(frame.aMergePartitions->isVisible());
    EXPECT_TRUE(frame.aDeletePartitions->isVisible());
    EXPECT_FALSE(frame.aSplitPartition->isVisible());
    EXPECT_EQ(frame.aTruncatePartitions->text(), "Truncate partitions");

    QStringList links;
    for (const TNavItem* item : dynamic_cast<TfmTableView&>(*TableWindow()).ngObject->Items())
        links << item->text();
    EXPECT_EQ(links, (QStringList{"New partition", "Edit partition", "Delete partition", "New subpartition",
                                  "Edit subpartition", "Delete subpartition"}));

    TTablePartitionsFrame& hashed = OpenPartitions("SCOTT.HASHED");
    EXPECT_FALSE(hashed.tlPartitions->Column(2).Visible());
}

TEST_F(TablePartitions, EveryCommandHasAnIcon)
{
    TTablePartitionsFrame& frame = OpenPartitions("SCOTT.SALES");
    for (const QAction* action : frame.pmPartitions->actions()) {
        if (!action->isSeparator())
            EXPECT_FALSE(action->icon().isNull()) << action->text().toStdString();
    }
}

TEST_F(TablePartitions, TruncatingSeveralPartitionsIsOneStatementOfTheTable)
{
    TTablePartitionsFrame& frame = OpenPartitions("SCOTT.SALES");
    frame.tlPartitions->SetSelectedNodes({Row(frame, "P1"), Row(frame, "P3")});
    TDialogScript dialogs;
    CancelCompile(dialogs);
    frame.aTruncatePartitions->Execute();
    EXPECT_TRUE(Shown.contains("TRUNCATE PARTITIONS P1, P3 UPDATE INDEXES")) << Shown.toStdString();
    EXPECT_EQ(Executed(), QStringList());
    auto* table = dynamic_cast<TOraTable*>(Database.FindTableByName("SCOTT.SALES"));
    EXPECT_TRUE(table->GetProperties().TruncatePartitions->isEmpty()) << "a cancel leaves nothing pending";
}

TEST_F(TablePartitions, ACancelledNewPartitionLeavesNoRowAndNoPartition)
{
    routes::tables::ShowPartitionProperties = [](TOraDatabase&, TOraPartition*& partition, StorageRestriction mode,
                                                 TOraCollectionItemBase*, bool isNew) {
        EXPECT_TRUE(isNew);
        EXPECT_EQ(mode, StorageRestriction::Extents);
        EXPECT_EQ(partition->GetName(), "PARTITION4");
        return ModalResult::Cancel;
    };
    const auto forget = qScopeGuard([] { routes::tables::ShowPartitionProperties = nullptr; });
    TTablePartitionsFrame& frame = OpenPartitions("SCOTT.SALES");
    frame.aAddPartition->Execute();
    EXPECT_EQ(frame.tlPartitions->Texts(), (QStringList{"P1", "P2", "P3"}));
    auto* table = dynamic_cast<TOraTable*>(Database.FindTableByName("SCOTT.SALES"));
    EXPECT_EQ(table->GetProperties().GetPartitioning().Partitions.Count(), 3);
    EXPECT_EQ(Executed(), QStringList());
}

TEST_F(TablePartitions, ASplitGivesTheOldBoundToTheFirstPartAndTheRestToTheLast)
{
    TfmSplitPartition dialog(Database, "SCOTT.SALES", "P1", PartitionMethod::Range, "10", false);
    EXPECT_EQ(dialog.Caption(), "Specify names and values for new partitions of the splitted partition P1");
    EXPECT_EQ(dialog.tlParts->Texts(), (QStringList{"P1_1", "P1_2", ""}));
    EXPECT_FALSE(dialog.tlParts->CanEdit(*dialog.tlParts->Node(1), 1));
    EXPECT_TRUE(dialog.tlParts->CanEdit(*dialog.tlParts->Node(0), 1));
    EXPECT_EQ(dialog.BuildStatement(),
              "ALTER TABLE SCOTT.SALES \r\n  SPLIT PARTITION P1 INTO(\r\n  PARTITION P1_1 VALUES LESS THAN (10), \r\n"
              "  PARTITION P1_2);");
    TfmSplitPartition list(Database, "SCOTT.REGIONS", "EAST", PartitionMethod::List, "'NY', 'NJ'", true);
    list.tlParts->PostValue(*list.tlParts->Node(2), 0, "EAST_3");
    list.tlParts->PostValue(*list.tlParts->Node(1), 1, "'CT'");
    EXPECT_EQ(
        list.BuildStatement(),
        "ALTER TABLE SCOTT.REGIONS \r\n  SPLIT SUBPARTITION EAST INTO(\r\n  SUBPARTITION EAST_1 VALUES ('NY', 'NJ'), "
        "\r\n  SUBPARTITION EAST_2 VALUES ('CT'), \r\n  SUBPARTITION EAST_3);");
    dialog.tlParts->PostValue(*dialog.tlParts->Node(2), 0, "P1_3");
    EXPECT_EQ(dialog.tlParts->Count(), 4) << "the last row stays empty";
    // Delete leaves the empty last row, and takes a named one while two stay.
    dialog.tlParts->SetFocusedNode(dialog.tlParts->Node(3));
    dialog.aDeleteNode->trigger();
    EXPECT_EQ(dialog.tlParts->Texts(), (QStringList{"P1_1", "P1_2", "P1_3", ""}));
    dialog.tlParts->SetFocusedNode(dialog.tlParts->Node(1));
    dialog.aDeleteNode->trigger();
    EXPECT_EQ(dialog.tlParts->Texts(), (QStringList{"P1_1", "P1_3", ""}));

    TfmSplitPartition two(Database, "SCOTT.SALES", "P1", PartitionMethod::Range, "10", false);
    two.tlParts->SetFocusedNode(two.tlParts->Node(0));
    TDialogScript dialogs;
    dialogs.ExpectMessage("At least two partitions must be specified");
    two.aDeleteNode->trigger();
    EXPECT_EQ(two.tlParts->Count(), 3);
}

using GalleryTablePartitions = TablePartitions;

TEST_F(GalleryTablePartitions, Pages)
{
    Prepare({"CREATE TABLE SCOTT.PARTS (N NUMBER, K CHAR(1)) PARTITION BY RANGE (N) SUBPARTITION BY LIST (K) "
             "(PARTITION P1 VALUES LESS THAN (10) (SUBPARTITION S1 VALUES ('a'), SUBPARTITION S2 VALUES (DEFAULT)), "
             "PARTITION P2 VALUES LESS THAN (MAXVALUE))"});
    OpenPartitions("SCOTT.PARTS");
    SavePicture(Sized(*TableWindow()), "editors-table-partitions");
    TfmSplitPartition split(Database, "SCOTT.PARTS", "P1", PartitionMethod::Range, "10", false);
    SavePicture(split, "editors-table-split");
}

} // namespace
} // namespace quillon::test
