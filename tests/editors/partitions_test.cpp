/*
 * Tests the partitions tab of the table editor and the dialog that splits a partition: which
 * commands a selection and a server version offer, which statement a command builds, and what a
 * cancel or a run leaves behind. A typical test opens the tab through the fixture, selects rows,
 * lets FrameActions update and triggers an action. The action ends in the compile dialog, where
 * CancelCompile copies the script into Shown and cancels, so that Executed() stays empty. The
 * property dialogs are reached through function variables in routes::tables, which tests replace
 * by stubs and set back to null through a scope guard.
 */
#include "controls/core/widget_tree.h"
#include "editors/framework/compile_dialog.h"
#include "editors/support/editor_test.h"
#include "editors/tables/split_partition_dialog.h"
#include "editors/tables/table_editor.h"
#include "editors/tables/table_routes.h"
#include "sqleditor/frames/edit_frame.h"

namespace quillon::test {
namespace {

// Fixture with a range-partitioned and a hash-partitioned table, which opens the partitions tab of
// a table and keeps the driver of its window for the test.
class TablePartitions : public TEditorTest {
protected:
    TablePartitions()
    {
        // SALES has the bounds 10, 20 and MAXVALUE, while the partitions of HASHED have no bounds.
        // The tests rely on these names and on the counts of three and two.
        Prepare({"CREATE TABLE SCOTT.SALES (N NUMBER, K NUMBER) PARTITION BY RANGE (N) (PARTITION P1 VALUES LESS THAN "
                 "(10), PARTITION P2 VALUES LESS THAN (20), PARTITION P3 VALUES LESS THAN (MAXVALUE))",
                 "CREATE TABLE SCOTT.HASHED (N NUMBER) PARTITION BY HASH (N) (PARTITION H1, PARTITION H2)"});
        // At this version split, merge and truncate are all offered. Tests for older servers lower
        // it themselves.
        Database.ServerVersion = 121020;
        // CancelCompile waits for the compile window, so the setting that shows it has to be on.
        Settings.GetConfirmations().ShowCompileWindow = true;
    }

    // Opens the table's window at its partitions tab and returns the frame. A second call replaces
    // the driver, so TableWindow() then means the window opened last.
    TTablePartitionsFrame& OpenPartitions(const QString& table)
    {
        m_ui.emplace(Open(ObjectKind::Table, table));
        m_ui->OpenPage("tsPartitions");
        // The cast to a reference throws std::bad_cast if another kind of window was opened, so a
        // wrong window cannot go unnoticed.
        return *dynamic_cast<TfmTableView&>(m_ui->Window()).frmPartitions;
    }
    // Finds partitions and subpartitions alike by the text of their row, and gives null when there
    // is none. Tests use that null to show that a row has gone.
    static TTreeNode* Row(const TTablePartitionsFrame& frame, const QString& name)
    {
        return RowWithText(*frame.tlPartitions, name);
    }

    /// Which commands on partitions or subpartitions a release offers: split from 12.1, merge and truncate of several
    /// from 10.1.
    struct TRelease {
        int Version;
        // Filled by position in the list below, so the order counts: {120000, false, true, true}
        // offers merge and truncate but no split.
        bool Split, Merge, Truncate;
    };
    /// A command, the rows selected when it is looked at, and which of a release's answers says whether it is offered.
    struct TCommand {
        TAction* Action;
        QStringList Rows;
        // A pointer to one of the three flags. With &TRelease::Merge the check reads true for
        // 100001 and false for 100000.
        bool TRelease::*Offered;
    };
    /// Each command of `commands` is offered exactly by the releases that say so.
    void ExpectOfferedByRelease(TTablePartitionsFrame& frame, std::initializer_list<TCommand> commands)
    {
        // The versions lie on both sides of each limit: 121020 and 120000 for split, 100001 and
        // 100000 for merge and truncate.
        for (const TRelease& release : {TRelease{121020, true, true, true}, TRelease{120000, false, true, true},
                                        TRelease{100001, false, true, true}, TRelease{100000, false, false, false}}) {
            SCOPED_TRACE(release.Version);
            // The last round leaves the database at 100000. A test that goes on after this helper
            // has to set the version it needs.
            Database.ServerVersion = release.Version;
            for (const TCommand& command : commands) {
                TTreeNode::List rows;
                // The rows are looked up by name in each round, so no node pointer is kept from
                // one release to the next.
                for (const QString& name : command.Rows)
                    rows.push_back(Row(frame, name));
                frame.tlPartitions->SetSelectedNodes(rows);
                // The visibility has to be worked out again for the new version and selection
                // before it is read.
                frame.FrameActions->Update();
                EXPECT_EQ(command.Action->isVisible(), release.*command.Offered)
                    << command.Action->objectName().toStdString();
            }
        }
    }
    /// Answers the compile dialog with Cancel, and notes the script that it showed.
    void CancelCompile(TDialogScript& dialogs)
    {
        // This only queues the answer, so it must come before the command is triggered. Shown is
        // filled when the dialog opens.
        dialogs.Expect<TfmCompile>([this](TDriver& dialog) {
            // Brings mixed line ends to one form in two steps. Replacing "\n" at once would turn
            // an existing "\r\n" into "\r\r\n".
            Shown = dialog.Find<TEditFrame>("frmSql").GetEditorText().replace("\r\n", "\n").replace('\n', "\r\n");
            dialog.Click("buRollback");
        });
    }

    // Needs an earlier OpenPartitions, since before that there is no driver to ask.
    QWidget* TableWindow() const { return &m_ui->Window(); }

    // Holds the script shown last and is not cleared between commands, so a test that runs several
    // should also check that each dialog came up.
    QString Shown;

private:
    // Empty until the first table is opened, because the driver is made from an open window.
    std::optional<TDriver> m_ui;
};

TEST_F(TablePartitions, MergeAndDropBuildTheirStatementsAndACancelLeavesTheRows)
{
    TTablePartitionsFrame& frame = OpenPartitions("SCOTT.SALES");
    EXPECT_EQ(frame.tlPartitions->Texts(), (QStringList{"P1", "P2", "P3"}));
    // Column 2 holds the bound of the partition, here the 10 of VALUES LESS THAN (10).
    EXPECT_EQ(frame.tlPartitions->Node(0)->Text(2), "10");
    frame.tlPartitions->SetSelectedNodes({Row(frame, "P1"), Row(frame, "P2")});
    EXPECT_EQ(frame.SelectedPartitionNames(), "P1, P2");

    frame.FrameActions->Update();
    TDialogScript dialogs;
    // No value stands for a cancelled input. The command then stops before the compile dialog,
    // which is why none is queued here.
    dialogs.ExpectInput("Specify the name for the result partition", std::nullopt);
    frame.aMergePartitions->trigger();
    EXPECT_EQ(Executed(), QStringList());

    EXPECT_EQ(frame.tlPartitions->Count(), 3) << "the tab is read again";
    // The tab has been read again, so the rows are looked up and selected afresh.
    frame.tlPartitions->SetSelectedNodes({Row(frame, "P1"), Row(frame, "P2")});
    frame.FrameActions->Update();
    // The order of the two entries is the order of the windows: first the name of the result, then
    // the script built with it.
    dialogs.ExpectInput("Specify the name for the result partition", "MERGE_RES");
    CancelCompile(dialogs);
    frame.aMergePartitions->trigger();
    EXPECT_EQ(Shown, "ALTER TABLE SCOTT.SALES\r\n  MERGE PARTITIONS P1, P2\r\n  INTO PARTITION MERGE_RES;");

    frame.tlPartitions->SetFocusedNode(Row(frame, "P3"));
    frame.FrameActions->Update();
    CancelCompile(dialogs);
    frame.aDeletePartition->trigger();
    EXPECT_EQ(Shown, "ALTER TABLE SCOTT.SALES\r\n  DROP PARTITION P3 UPDATE INDEXES;");
    // The drop was cancelled in the compile dialog, so P3 must still be there.
    EXPECT_TRUE(Row(frame, "P3"));
    EXPECT_EQ(Executed(), QStringList());

    // Run, the drop takes the row away.
    frame.tlPartitions->SetFocusedNode(Row(frame, "P3"));
    frame.FrameActions->Update();
    // This time the script is run from the compile dialog, not cancelled.
    dialogs.Expect<TfmCompile>([](TDriver& dialog) { dialog.Click("buRepeat"); });
    frame.aDeletePartition->trigger();
    // The statement arrives on one line and without the semicolon that the compile dialog shows.
    EXPECT_EQ(Executed(), QStringList{"ALTER TABLE SCOTT.SALES DROP PARTITION P3 UPDATE INDEXES"});
    EXPECT_FALSE(Row(frame, "P3"));
    EXPECT_EQ(frame.tlPartitions->Texts(), (QStringList{"P1", "P2"}));
}

TEST_F(TablePartitions, CommandsFollowTheSelectionAndTheServer)
{
    TTablePartitionsFrame& frame = OpenPartitions("SCOTT.SALES");
    frame.tlPartitions->SetFocusedNode(Row(frame, "P1"));
    frame.FrameActions->Update();
    EXPECT_TRUE(frame.aSplitPartition->isVisible());
    EXPECT_TRUE(frame.aDeletePartition->isVisible());
    // A merge needs more than one partition, so a single row does not offer it.
    EXPECT_FALSE(frame.aMergePartitions->isVisible());
    EXPECT_FALSE(frame.aAddSubpartition->isVisible()) << "the table is not composite";
    frame.tlPartitions->SetSelectedNodes({Row(frame, "P1"), Row(frame, "P2")});
    frame.FrameActions->Update();
    EXPECT_TRUE(frame.aMergePartitions->isVisible());
    EXPECT_TRUE(frame.aDeletePartitions->isVisible());
    // With two rows the single commands give way to those for several: split goes, merge and the
    // plural delete come.
    EXPECT_FALSE(frame.aSplitPartition->isVisible());
    // The caption follows the number of rows. One chosen partition gives "Truncate partition", as
    // a later test checks.
    EXPECT_EQ(frame.aTruncatePartitions->text(), "Truncate partitions");

    // The navigation links are a fixed list. Those for subpartitions are among them even though
    // SALES has none.
    QStringList links;
    for (const TNavItem* item : dynamic_cast<TfmTableView&>(*TableWindow()).ngObject->Items())
        links << item->text();
    EXPECT_EQ(links, (QStringList{"New partition", "Edit partition", "Delete partition", "New subpartition",
                                  "Edit subpartition", "Delete subpartition"}));

    TTablePartitionsFrame& hashed = OpenPartitions("SCOTT.HASHED");
    // Hash partitions have no bounds, so the column for the values is hidden.
    EXPECT_FALSE(hashed.tlPartitions->Column(2).Visible());
}

TEST_F(TablePartitions, EveryCommandHasAnIcon)
{
    TTablePartitionsFrame& frame = OpenPartitions("SCOTT.SALES");
    for (const QAction* action : frame.pmPartitions->actions()) {
        // A separator has no command behind it and so needs no icon.
        if (!action->isSeparator())
            EXPECT_FALSE(action->icon().isNull()) << action->text().toStdString();
    }
}

TEST_F(TablePartitions, TruncatingSeveralPartitionsIsOneStatementOfTheTable)
{
    TTablePartitionsFrame& frame = OpenPartitions("SCOTT.SALES");
    // P1 and P3 are not neighbours. Unlike a range merge, a truncate may take any rows.
    frame.tlPartitions->SetSelectedNodes({Row(frame, "P1"), Row(frame, "P3")});
    TDialogScript dialogs;
    CancelCompile(dialogs);
    frame.aTruncatePartitions->Execute();
    EXPECT_TRUE(Shown.contains("TRUNCATE PARTITIONS P1, P3 UPDATE INDEXES")) << Shown.toStdString();
    EXPECT_EQ(Executed(), QStringList());
    // The table object itself holds the names of the partitions to truncate, so the check looks
    // there and not only at the rows.
    auto* table = dynamic_cast<TOraTable*>(Database.FindTableByName("SCOTT.SALES"));
    EXPECT_TRUE(table->GetProperties().TruncatePartitions->isEmpty()) << "a cancel leaves nothing pending";
}

TEST_F(TablePartitions, ACancelledNewPartitionLeavesNoRowAndNoPartition)
{
    // Takes the place of the properties dialog. It checks what the command passes and answers
    // Cancel, as a user would who gives up.
    routes::tables::ShowPartitionProperties = [](TOraDatabase&, TOraPartition*& partition, StorageRestriction mode,
                                                 TOraCollectionItemBase*, bool isNew) {
        EXPECT_TRUE(isNew);
        EXPECT_EQ(mode, StorageRestriction::Extents);
        // SALES has three partitions, so the next proposed name carries the number 4.
        EXPECT_EQ(partition->GetName(), "PARTITION4");
        return ModalResult::Cancel;
    };
    // The route is a global variable. The guard clears it however the test ends, so the stub
    // cannot reach a later test.
    const auto forget = qScopeGuard([] { routes::tables::ShowPartitionProperties = nullptr; });
    TTablePartitionsFrame& frame = OpenPartitions("SCOTT.SALES");
    frame.aAddPartition->Execute();
    EXPECT_EQ(frame.tlPartitions->Texts(), (QStringList{"P1", "P2", "P3"}));
    auto* table = dynamic_cast<TOraTable*>(Database.FindTableByName("SCOTT.SALES"));
    // The new partition exists while the dialog is open. After the cancel it must be gone from the
    // table object as well as from the rows.
    EXPECT_EQ(table->GetProperties().GetPartitioning().Partitions.Count(), 3);
    EXPECT_EQ(Executed(), QStringList());
}

TEST_F(TablePartitions, ASplitGivesTheOldBoundToTheFirstPartAndTheRestToTheLast)
{
    // The dialog is built directly and never shown. The last argument says whether a subpartition
    // is split.
    TfmSplitPartition dialog(Database, "SCOTT.SALES", "P1", PartitionMethod::Range, "10", false);
    EXPECT_EQ(dialog.Caption(), "Specify names and values for new partitions of the splitted partition P1");
    EXPECT_EQ(HelpContextOf(&dialog), 5439);
    // Two parts are proposed from the old name, followed by an empty row in which a further part
    // can be named.
    EXPECT_EQ(dialog.tlParts->Texts(), (QStringList{"P1_1", "P1_2", ""}));
    // The last named part takes what the others leave, so it has no bound to edit, while the first
    // one has.
    EXPECT_FALSE(dialog.tlParts->CanEdit(*dialog.tlParts->Node(1), 1));
    EXPECT_TRUE(dialog.tlParts->CanEdit(*dialog.tlParts->Node(0), 1));
    // The old bound 10 goes to P1_1, and P1_2 is written without a VALUES clause.
    EXPECT_EQ(dialog.BuildStatement(),
              "ALTER TABLE SCOTT.SALES \r\n  SPLIT PARTITION P1 INTO(\r\n  PARTITION P1_1 VALUES LESS THAN (10), \r\n"
              "  PARTITION P1_2);");
    TfmSplitPartition list(Database, "SCOTT.REGIONS", "EAST", PartitionMethod::List, "'NY', 'NJ'", true);
    // Naming the third row first makes EAST_3 the last part, so EAST_2 is no longer the one
    // without values and can take 'CT' on the next line.
    list.tlParts->PostValue(*list.tlParts->Node(2), 0, "EAST_3");
    list.tlParts->PostValue(*list.tlParts->Node(1), 1, "'CT'");
    EXPECT_EQ(
        list.BuildStatement(),
        "ALTER TABLE SCOTT.REGIONS \r\n  SPLIT SUBPARTITION EAST INTO(\r\n  SUBPARTITION EAST_1 VALUES ('NY', 'NJ'), "
        "\r\n  SUBPARTITION EAST_2 VALUES ('CT'), \r\n  SUBPARTITION EAST_3);");
    // Naming the empty row adds a new empty one below it, which takes the count from 3 to 4.
    dialog.tlParts->PostValue(*dialog.tlParts->Node(2), 0, "P1_3");
    EXPECT_EQ(dialog.tlParts->Count(), 4) << "the last row stays empty";
    // Delete leaves the empty last row, and takes a named one while two stay.
    dialog.tlParts->SetFocusedNode(dialog.tlParts->Node(3));
    dialog.aDeleteNode->trigger();
    EXPECT_EQ(dialog.tlParts->Texts(), (QStringList{"P1_1", "P1_2", "P1_3", ""}));
    // Three parts are named, so P1_2 may go and two remain.
    dialog.tlParts->SetFocusedNode(dialog.tlParts->Node(1));
    dialog.aDeleteNode->trigger();
    EXPECT_EQ(dialog.tlParts->Texts(), (QStringList{"P1_1", "P1_3", ""}));

    // A fresh dialog has exactly two named parts, the fewest a split can have, so deleting one is
    // refused.
    TfmSplitPartition two(Database, "SCOTT.SALES", "P1", PartitionMethod::Range, "10", false);
    two.tlParts->SetFocusedNode(two.tlParts->Node(0));
    TDialogScript dialogs;
    dialogs.ExpectMessage("At least two partitions must be specified");
    two.aDeleteNode->trigger();
    // The two named rows and the empty one are all still there.
    EXPECT_EQ(two.tlParts->Count(), 3);
}

/// A table partitioned by range and subpartitioned by list, with two subpartitions in its first partition.
constexpr char CompositeTable[] =
    "CREATE TABLE SCOTT.PARTS (N NUMBER, K CHAR(1)) PARTITION BY RANGE (N) SUBPARTITION BY LIST (K) (PARTITION P1 "
    "VALUES LESS THAN (10) (SUBPARTITION S1 VALUES ('a'), SUBPARTITION S2 VALUES (DEFAULT)), PARTITION P2 VALUES LESS "
    "THAN (MAXVALUE) (SUBPARTITION S3 VALUES (DEFAULT)))";

TEST_F(TablePartitions, TheTabShowsTheMethodsKeysAndSubpartitionsOfTheTable)
{
    // Adds a table whose two levels differ: hash partitions without bounds over list subpartitions
    // with values.
    Prepare({CompositeTable,
             "CREATE TABLE SCOTT.HASHLIST (N NUMBER, K CHAR(1)) PARTITION BY HASH (N) SUBPARTITION BY LIST (K) "
             "(PARTITION H1 (SUBPARTITION HS1 VALUES (DEFAULT)))"});
    TTablePartitionsFrame& parts = OpenPartitions("SCOTT.PARTS");
    EXPECT_TRUE(parts.chComposite->isChecked());
    // isHidden() tells whether the panel itself was hidden. isVisible() would also be false when
    // only a parent is not shown.
    EXPECT_FALSE(parts.paSubKeys->isHidden());
    EXPECT_EQ(parts.cbPartitioningType->currentText(), "Range");
    EXPECT_EQ(parts.cbSubPartitioningType->currentText(), "List");
    // The key column N is on the selected side, and K, which is no key of this level, stays on the
    // available side.
    EXPECT_EQ(parts.dlPartitionKeys->SelectedCaptions(), QStringList{"N"});
    EXPECT_EQ(parts.dlPartitionKeys->AvailableCaptions(), QStringList{"K"});
    EXPECT_EQ(parts.dlSubKeys->SelectedCaptions(), QStringList{"K"});
    // The tab only shows how the table is partitioned.
    for (const QWidget* control : std::initializer_list<const QWidget*>{parts.dlPartitionKeys, parts.dlSubKeys,
                                                                        parts.cbPartitioningType, parts.chComposite})
        EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
    EXPECT_TRUE(parts.tlPartitions->Column(2).Visible());
    const TTreeNode* p1 = Row(parts, "P1");
    // The row is read below, so the test stops here if it was not found.
    ASSERT_TRUE(p1);
    EXPECT_EQ(p1->Count(), 2);
    EXPECT_EQ(p1->Child(0)->Text(), "S1");
    // The list value is shown with its quotes, as it stands in the DDL.
    EXPECT_EQ(p1->Child(0)->Text(2), "'a'");
    EXPECT_TRUE(parts.tlPartitions->IsExpanded(p1));

    TTablePartitionsFrame& sales = OpenPartitions("SCOTT.SALES");
    EXPECT_FALSE(sales.chComposite->isChecked());
    // Without subpartitions there are no subpartition keys, and the whole panel is hidden.
    EXPECT_TRUE(sales.paSubKeys->isHidden());
    EXPECT_TRUE(sales.tlPartitions->Column(2).Visible());
    EXPECT_EQ(sales.dlPartitionKeys->SelectedCaptions(), QStringList{"N"});
    EXPECT_EQ(sales.dlSubKeys->SelectedCaptions(), QStringList());

    // A hash-partitioned table shows the values only of its subpartitions.
    TTablePartitionsFrame& hashList = OpenPartitions("SCOTT.HASHLIST");
    EXPECT_EQ(hashList.cbPartitioningType->currentText(), "Hash");
    EXPECT_TRUE(hashList.tlPartitions->Column(2).Visible());
}

TEST_F(TablePartitions, SubpartitionCommandsFollowTheirSelectionAndBuildTheirStatements)
{
    Prepare({CompositeTable});
    TTablePartitionsFrame& frame = OpenPartitions("SCOTT.PARTS");
    TTreeNode* p1 = Row(frame, "P1");
    // One subpartition alone offers the single commands only, and none of those for partitions.
    frame.tlPartitions->SetSelectedNodes({Row(frame, "S1")});
    frame.FrameActions->Update();
    EXPECT_EQ(frame.SelectedSubpartitionCount(), 1);
    EXPECT_TRUE(frame.aDeleteSubpartition->isVisible());
    EXPECT_FALSE(frame.aDeleteSubpartitions->isVisible());
    EXPECT_TRUE(frame.aSplitSubpartition->isVisible());
    EXPECT_FALSE(frame.aMergeSubpartitions->isVisible());
    EXPECT_FALSE(frame.aDeletePartition->isVisible());
    EXPECT_FALSE(frame.aTruncateSubpartitions->isVisible()) << "no partition row is chosen";

    // Partition and subpartition rows are selected together. The names below count only the
    // subpartitions, so P1 is left out of them.
    frame.tlPartitions->SetSelectedNodes({p1, Row(frame, "S1"), Row(frame, "S2")});
    frame.FrameActions->Update();
    EXPECT_EQ(frame.SelectedSubpartitionNames(), "S1, S2");
    EXPECT_TRUE(frame.aMergeSubpartitions->isVisible());
    EXPECT_TRUE(frame.aDeleteSubpartitions->isVisible());
    EXPECT_FALSE(frame.aSplitSubpartition->isVisible());
    EXPECT_TRUE(frame.aTruncateSubpartitions->isVisible());
    // Each caption counts its own level: one partition gives the singular, two subpartitions give
    // the plural.
    EXPECT_EQ(frame.aTruncatePartitions->text(), "Truncate partition");
    EXPECT_EQ(frame.aTruncateSubpartitions->text(), "Truncate subpartitions");

    TDialogScript dialogs;
    // The input for the name comes first and the compile dialog after it, as with partitions.
    dialogs.ExpectInput("Specify the name for the result subpartition", "S12");
    CancelCompile(dialogs);
    frame.aMergeSubpartitions->trigger();
    EXPECT_EQ(Shown, "ALTER TABLE SCOTT.PARTS\r\n  MERGE SUBPARTITIONS S1, S2\r\n  INTO SUBPARTITION S12;");

    // This time without P1: deleting subpartitions does not need their partition in the selection,
    // whereas truncating them does.
    frame.tlPartitions->SetSelectedNodes({Row(frame, "S1"), Row(frame, "S2")});
    frame.FrameActions->Update();
    CancelCompile(dialogs);
    frame.aDeleteSubpartitions->trigger();
    EXPECT_THAT(Shown, Contains("DROP SUBPARTITIONS S1, S2 UPDATE INDEXES"));
    EXPECT_EQ(Executed(), QStringList());
    EXPECT_EQ(Row(frame, "P1")->Count(), 2);

    // Subpartitions of two partitions are no choice of subpartitions.
    frame.tlPartitions->SetSelectedNodes({Row(frame, "S1"), Row(frame, "S3")});
    frame.FrameActions->Update();
    // S1 belongs to P1 and S3 to P2, so the count is 0 and not 2, and both delete commands
    // disappear.
    EXPECT_EQ(frame.SelectedSubpartitionCount(), 0);
    EXPECT_FALSE(frame.aDeleteSubpartition->isVisible());
    EXPECT_FALSE(frame.aDeleteSubpartitions->isVisible());
}

TEST_F(TablePartitions, EachRemovalSendsTheChosenRowsOfItsLevel)
{
    Prepare({CompositeTable});
    TTablePartitionsFrame& frame = OpenPartitions("SCOTT.PARTS");
    // Each row gives the selection, the command and the second line of the script. A single
    // subpartition is dropped with the plural keyword but truncated with the singular one.
    const struct {
        QStringList Chosen;
        TAction* Command;
        const char* Clause;
    } cases[]{
        {{"P1", "P2"}, frame.aDeletePartitions, "DROP PARTITIONS P1, P2 UPDATE INDEXES"},
        {{"S2"}, frame.aDeleteSubpartition, "DROP SUBPARTITIONS S2 UPDATE INDEXES"},
        {{"P1", "S1", "S2"}, frame.aTruncateSubpartitions, "TRUNCATE SUBPARTITIONS S1, S2 UPDATE INDEXES"},
        {{"P2", "S3"}, frame.aTruncateSubpartitions, "TRUNCATE SUBPARTITION S3 UPDATE INDEXES"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.Clause);
        TTreeNode::List rows;
        for (const QString& name : test.Chosen)
            rows.push_back(Row(frame, name));
        frame.tlPartitions->SetSelectedNodes(rows);
        frame.FrameActions->Update();
        // A command that is not offered would open no dialog, so the test stops before it triggers
        // one.
        ASSERT_TRUE(test.Command->isVisible());
        TDialogScript dialogs;
        CancelCompile(dialogs);
        test.Command->trigger();
        // Shown still holds the script of the previous row. Only a finished script proves that
        // this command showed its own.
        EXPECT_TRUE(dialogs.IsDone());
        EXPECT_EQ(Shown, Format("ALTER TABLE SCOTT.PARTS\r\n%s;", test.Clause));
    }
    // All the commands were cancelled, so nothing was run and both partitions are still listed.
    EXPECT_EQ(Executed(), QStringList());
    EXPECT_EQ(frame.tlPartitions->Texts(), (QStringList{"P1", "P2"}));
}

TEST_F(TablePartitions, SplittingTheChosenPartOpensTheDialogOnItsBoundAndSendsTheSplit)
{
    Prepare({CompositeTable});
    // One case for each level. Bound is the value the dialog must start with, and Statement is the
    // script after that value has been changed to 15.
    const struct {
        const char* Table;
        const char* Part;
        bool Subpartition;
        const char* Bound;
        const char* Statement;
    } cases[]{
        {"SCOTT.SALES", "P2", false, "20",
         "ALTER TABLE SCOTT.SALES \r\n  SPLIT PARTITION P2 INTO(\r\n  PARTITION P2_1 VALUES LESS THAN (15), \r\n"
         "  PARTITION P2_2);"},
        {"SCOTT.PARTS", "S1", true, "'a'",
         "ALTER TABLE SCOTT.PARTS \r\n  SPLIT SUBPARTITION S1 INTO(\r\n  SUBPARTITION S1_1 VALUES (15), \r\n"
         "  SUBPARTITION S1_2);"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.Part);
        TTablePartitionsFrame& frame = OpenPartitions(test.Table);
        frame.tlPartitions->SetSelectedNodes({Row(frame, test.Part)});
        frame.FrameActions->Update();
        TDialogScript dialogs;
        // The handler also captures the script it is queued in, because it adds the answer for the
        // compile dialog while it runs.
        dialogs.Expect<TfmSplitPartition>([&](TDriver& dialog) {
            auto& split = dynamic_cast<TfmSplitPartition&>(dialog.Window());
            EXPECT_EQ(dialog.Window().windowTitle(),
                      Format(test.Subpartition
                                 ? "Specify names and values for new subpartitions of the splitted subpartition %s"
                                 : "Specify names and values for new partitions of the splitted partition %s",
                             test.Part));
            // The first part starts with the bound of the row chosen in the tab: 20 for P2, 'a'
            // for S1.
            EXPECT_EQ(split.tlParts->Node(0)->Text(1), test.Bound);
            // The typed text replaces the old bound and is written as the method asks: VALUES LESS
            // THAN (15) for range, VALUES (15) for list.
            split.tlParts->PostValue(*split.tlParts->Node(0), 1, "15");
            // A cancelled compile keeps the dialog open.
            CancelCompile(dialogs);
            dialog.Click("buOK");
            EXPECT_TRUE(dialog.IsOpen());
            // The dialog is still open after the cancelled compile, so it has to be closed for the
            // command to return.
            dialog.Click("buCancel");
        });
        (test.Subpartition ? frame.aSplitSubpartition : frame.aSplitPartition)->trigger();
        // Both the split dialog and the compile dialog must have come up, otherwise Shown could be
        // left from the case before.
        EXPECT_TRUE(dialogs.IsDone());
        EXPECT_EQ(Shown, test.Statement);
    }
    EXPECT_EQ(Executed(), QStringList());
}

TEST_F(TablePartitions, ActivatingARowOpensThePropertiesOfThatRow)
{
    QStringList opened;
    routes::tables::ShowPartitionProperties = [&](TOraDatabase&, TOraPartition*& partition, StorageRestriction,
                                                  TOraCollectionItemBase*, bool isNew) {
        opened << partition->GetName() + (isNew ? " new" : "");
        return ModalResult::Cancel;
    };
    const auto forget = qScopeGuard([] { routes::tables::ShowPartitionProperties = nullptr; });
    TTablePartitionsFrame& frame = OpenPartitions("SCOTT.SALES");
    // The cursor is put on P1 but P3 is activated, so the test can tell the row of the signal from
    // the focused one.
    frame.tlPartitions->SetFocusedNode(Row(frame, "P1"));
    emit frame.tlPartitions->NodeActivated(Row(frame, "P3"));
    EXPECT_EQ(opened, QStringList{"P3"});
    EXPECT_EQ(frame.tlPartitions->Texts(), (QStringList{"P1", "P2", "P3"}));
}

TEST_F(TablePartitions, ATableThatItsListHasLostSinceOpensNoPartition)
{
    QStringList opened;
    routes::tables::ShowPartitionProperties = [&](TOraDatabase&, TOraPartition*& partition, StorageRestriction,
                                                  TOraCollectionItemBase*, bool) {
        opened << partition->GetName();
        return ModalResult::Cancel;
    };
    const auto forget = qScopeGuard([] { routes::tables::ShowPartitionProperties = nullptr; });
    TTablePartitionsFrame& frame = OpenPartitions("SCOTT.SALES");
    // Drops the table behind the open tab, which goes on showing its old rows.
    Prepare({"DROP TABLE SCOTT.SALES"});
    // The refreshed list no longer has the table, so the activated row has nothing to be looked up
    // in.
    Database.Get<TOraTables>().Refresh();
    emit frame.tlPartitions->NodeActivated(Row(frame, "P1"));
    // The route was not called at all, so no properties were opened for a partition whose table is
    // gone.
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(TablePartitions, OlderServersOfferFewerCommands)
{
    TTablePartitionsFrame& frame = OpenPartitions("SCOTT.SALES");
    // Only release 12 drops or merges several partitions at once.
    EXPECT_EQ(frame.tlPartitions->selectionMode(), QAbstractItemView::ExtendedSelection);
    // Each command gets the smallest selection that offers it: one row for split and truncate, two
    // for merge.
    ExpectOfferedByRelease(frame, {{frame.aSplitPartition, {"P1"}, &TRelease::Split},
                                   {frame.aTruncatePartitions, {"P1"}, &TRelease::Truncate},
                                   {frame.aMergePartitions, {"P1", "P2"}, &TRelease::Merge}});
    // The helper has left the version at 100000, so it is set again before a tab is opened for
    // this release.
    Database.ServerVersion = 120000;
    EXPECT_EQ(OpenPartitions("SCOTT.HASHED").tlPartitions->selectionMode(), QAbstractItemView::SingleSelection);
}

TEST_F(TablePartitions, NewAndEditedPartitionsOpenTheirPropertiesInTheModeOfTheirMethod)
{
    Prepare({CompositeTable});
    QStringList opened;
    QStringList scripts;
    // The dialog applies the table on OK, whose script tells the new part from the parts the table had.
    const auto note = [&](const QString& name, StorageRestriction mode, TOraCollectionItemBase* table, bool isNew) {
        // Gives entries such as "S1 2" or "PARTITION3 3 new": the name, the mode as a number and a
        // mark for a new part.
        opened << Format("%s %d%s", name, int(mode), isNew ? " new" : "");
        if (isNew)
            scripts << table->BuildAlterDDL().trimmed();
        // Cancel keeps the table as it was, so each step starts from the same partitions.
        return ModalResult::Cancel;
    };
    // Both routes differ only in the type of the part they receive, so they pass on to the same
    // note.
    routes::tables::ShowPartitionProperties = [&](TOraDatabase&, TOraPartition*& partition, StorageRestriction mode,
                                                  TOraCollectionItemBase* table, bool isNew) {
        return note(partition->GetName(), mode, table, isNew);
    };
    routes::tables::ShowSubpartitionProperties =
        [&](TOraDatabase&, TOraSubPartition*& subpartition, StorageRestriction mode, TOraCollectionItemBase* table,
            bool isNew) { return note(subpartition->GetName(), mode, table, isNew); };
    const auto forget = qScopeGuard([] {
        routes::tables::ShowPartitionProperties = nullptr;
        routes::tables::ShowSubpartitionProperties = nullptr;
    });

    TTablePartitionsFrame& parts = OpenPartitions("SCOTT.PARTS");
    parts.tlPartitions->SetSelectedNodes({Row(parts, "S1")});
    parts.aEditSubpartition->Execute();
    // The subpartition at the cursor gives its partition the new one; the rows of both levels count for its name.
    parts.tlPartitions->SetSelectedNodes({Row(parts, "S1"), Row(parts, "P1")});
    // The table has two partitions and three subpartitions, five rows in all, so the new one is
    // named SUBPARTITION6.
    parts.aAddSubpartition->Execute();
    EXPECT_EQ(Row(parts, "P1")->Count(), 2) << "a cancelled new subpartition leaves no row";
    parts.tlPartitions->SetFocusedNode(Row(parts, "P1"));
    parts.aEditPartition->Execute();
    // The same partition is edited again on an older server, which opens it in another mode: "P1
    // 1" becomes "P1 3".
    Database.ServerVersion = 100000;
    parts.tlPartitions->SetFocusedNode(Row(parts, "P1"));
    parts.aEditPartition->Execute();
    TTablePartitionsFrame& sales = OpenPartitions("SCOTT.SALES");
    sales.tlPartitions->SetFocusedNode(Row(sales, "P1"));
    sales.aEditPartition->Execute();
    TTablePartitionsFrame& hashed = OpenPartitions("SCOTT.HASHED");
    hashed.tlPartitions->SetFocusedNode(Row(hashed, "H1"));
    hashed.aEditPartition->Execute();
    hashed.aAddPartition->Execute();
    // In order: S1 edited, a new subpartition, P1 of PARTS at both versions, P1 of SALES, then H1
    // and a new partition of HASHED. The last four were opened at version 100000. HASHED has two
    // partitions, hence PARTITION3.
    EXPECT_EQ(opened, (QStringList{"S1 2", "SUBPARTITION6 2 new", "P1 1", "P1 3", "P1 2", "H1 2", "PARTITION3 3 new"}));
    // Only the two new parts add a script, and the lines below index both.
    ASSERT_EQ(scripts.size(), 2);
    EXPECT_THAT(scripts[0], Contains("ADD SUBPARTITION SUBPARTITION6"));
    // The script may add the new part only. A part that the table already had must not be named in
    // it.
    EXPECT_THAT(scripts[0], testing::Not(Contains("S1")));
    EXPECT_THAT(scripts[1], Contains("ADD PARTITION PARTITION3"));
    EXPECT_THAT(scripts[1], testing::Not(Contains("H1")));
    EXPECT_EQ(Executed(), QStringList());
}

using GalleryTablePartitions = TablePartitions;

TEST_F(GalleryTablePartitions, Pages)
{
    // A variant of the composite table in which P2 is given no subpartitions of its own, while P1
    // has two.
    Prepare({"CREATE TABLE SCOTT.PARTS (N NUMBER, K CHAR(1)) PARTITION BY RANGE (N) SUBPARTITION BY LIST (K) "
             "(PARTITION P1 VALUES LESS THAN (10) (SUBPARTITION S1 VALUES ('a'), SUBPARTITION S2 VALUES (DEFAULT)), "
             "PARTITION P2 VALUES LESS THAN (MAXVALUE))"});
    OpenPartitions("SCOTT.PARTS");
    // Takes the whole editor window, which TableWindow() can give because the tab was opened just
    // before.
    SavePicture(Sized(*TableWindow()), "editors-table-partitions");
    // The split dialog needs no open tab, so it is built directly for its picture.
    TfmSplitPartition split(Database, "SCOTT.PARTS", "P1", PartitionMethod::Range, "10", false);
    SavePicture(split, "editors-table-split");
}

TEST_F(TablePartitions, OlderServersOfferFewerSubpartitionCommands)
{
    Prepare({CompositeTable});
    TTablePartitionsFrame& frame = OpenPartitions("SCOTT.PARTS");
    // Split takes S1 alone. Merge and truncate are looked at with P1 selected too, since
    // truncating subpartitions is offered only together with a partition row.
    ExpectOfferedByRelease(frame, {{frame.aSplitSubpartition, {"S1"}, &TRelease::Split},
                                   {frame.aMergeSubpartitions, {"P1", "S1", "S2"}, &TRelease::Merge},
                                   {frame.aTruncateSubpartitions, {"P1", "S1", "S2"}, &TRelease::Truncate}});
}

} // namespace
} // namespace quillon::test
