/*
 * Takes the New Table window, its modal twin and the key and column dialogs from typed input to
 * the CREATE TABLE script. A test fills the column grid and then either builds the script from a
 * scratch table with BuiltDDL, which sends nothing, or clicks aCompile and reads Executed(). An
 * editable grid ends in an empty placeholder row that becomes a column when a value is posted to
 * it, so its count is one more than the number of columns. Answers to dialogs are queued in a
 * TDialogScript before the action that opens them. Several tests clear the table name before
 * closing, because a definition that cannot be built closes without a question.
 */
#include "controls/core/widget_tree.h"
#include "editors/columns/field_dialog.h"
#include "editors/create_table/add_key_dialogs.h"
#include "editors/create_table/new_table_window.h"
#include "editors/framework/compile_dialog.h"
#include "editors/framework/routes.h"
#include "editors/support/editor_test.h"
#include "editors/table_properties/table_properties_dialog.h"
#include "editors/tables/table_editor.h"
#include "metadata/support/grammar.h"
#include "shell/windows/database_window.h"

#include <QTest>

namespace quillon::test {
namespace {

using Frame = TfrmOraCreateTable;

class CreateTable : public TEditorTest {
protected:
    // The frame belongs to the window behind the driver. A window of another class throws
    // std::bad_cast here, so FrameOf cannot be used for the modal dialog, whose class is a
    // different one.
    static Frame& FrameOf(const TDriver& ui) { return *dynamic_cast<TfmOraNewTable&>(ui.Window()).frmCreateTable; }

    /// A new table of SCOTT of that name, on its Fields page.
    TDriver NewTableOnItsColumns(const QString& name)
    {
        TDriver ui = New(ObjectKind::Table, "SCOTT");
        ui.Type("edTable", name).OpenPage("tsFields");
        return ui;
    }

    /// Types into the placeholder row, which becomes a column.
    static TTreeNode& AddColumn(Frame& frame, const QString& name, const QString& type, int size = -1)
    {
        TTreeList& grid = *frame.tlField;
        // The placeholder is the last row. Posting to it adds a new placeholder below, but the
        // node itself stays and is now the column, so the reference remains good for the later
        // posts and for the caller.
        TTreeNode& row = *grid.Node(grid.Count() - 1);
        grid.PostValue(row, Frame::tlFieldName, name);
        grid.PostValue(row, Frame::tlFieldType, type);
        // The size is posted after the type, since a change of type decides which sizes the column
        // keeps. With the default of -1 nothing is posted and the column has what the type gave
        // it.
        if (size >= 0)
            grid.PostValue(row, Frame::tlFieldSize, size);
        return row;
    }
    // Emits the signal of a click on the Key cell instead of sending mouse events, so the Fields
    // page need not be showing. A click toggles the column, and the order of the clicks is the
    // order of the key.
    static void ClickKey(Frame& frame, TTreeNode& row)
    {
        emit frame.tlField->clicked(frame.tlField->IndexOf(&row, Frame::tlFieldPrimary));
    }
    // Builds a fresh scratch table from the current state of the form, held by TemporaryItem until
    // the script has been written. Calling it again after a change gives the new script, and the
    // journal stays empty.
    QString BuiltDDL(Frame& frame)
    {
        TemporaryItem table(frame.BuildTable(Database.Get<TOraTables>()));
        return table->BuildAlterDDL();
    }
    /// Fills the foreign key dialog with a key of one column that refers to SCOTT.DEPT's DEPTNO, and confirms it.
    static void ReferToDepartments(TDriver& dialog, const QString& keyColumn)
    {
        dialog.Find<TExtraDualList>("dlKeyFields").SelectItemByCaption(keyColumn);
        // The schema is chosen before the table and the table before its columns, because each
        // choice fills the list that the next one picks from.
        auto& schema = dialog.Find<QComboBox>("cbRefSchema");
        schema.setCurrentIndex(schema.findText("SCOTT"));
        auto& table = dialog.Find<QComboBox>("cbRefTable");
        table.setCurrentIndex(table.findText("DEPT"));
        dialog.Find<TExtraDualList>("dlRefFields").SelectItemByCaption("DEPTNO");
        dialog.Click("buOK");
    }
    /// A window that closes is freed a moment later, and an editor opened on its destruction shows up then.
    static void FinishClosing() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    // Looks for a table editor that is open already and opens none itself. The caption, such as
    // SCOTT.T1, is parsed into a table's name first; the result is null when no such editor is
    // found.
    TfmTableView* OpenTableEditor(const QString& caption)
    {
        return FindOpenDBChildWindow<TfmTableView>(ParseTypedObjectName(&Database, caption, ObjectKind::Table));
    }
};

// The longest path through the window: refused without columns, then two columns, a primary key
// from the grid, a foreign key added and renamed in its dialog, the preview and the creation. The
// scratch table behind the preview must not be seen in the lists of the database on the way.
TEST_F(CreateTable, ATableWithColumnsAndBothKeysIsCreatedAndTheScratchTableStaysPrivate)
{
    TDriver ui = New(ObjectKind::Table, "SCOTT");
    Frame& frame = FrameOf(ui);
    EXPECT_EQ(frame.GetSchemaName(), "SCOTT");
    EXPECT_EQ(frame.GetTableName(), "TABLE1");
    TDialogScript dialogs;
    // The window has proposed TABLE1 by itself, so the name is not what is missing and the message
    // must be about the columns.
    dialogs.ExpectMessage("Table fields are not specified.");
    ui.Click("aCompile");
    EXPECT_EQ(Executed(), QStringList());

    ui.Type("edTable", "T1");
    TTreeNode& id = AddColumn(frame, "ID", "NUMBER");
    AddColumn(frame, "NOTE", "VARCHAR2", 20);
    // Two columns and the placeholder that the second one left below itself.
    EXPECT_EQ(frame.tlField->Count(), 3);
    ClickKey(frame, id);
    EXPECT_EQ(frame.GetKeyColumns(), QStringList{"ID"});

    ui.OpenPage("tsForeignKeys");
    dialogs.Expect<TfmAddFKModal>([](TDriver& dialog) {
        EXPECT_EQ(dialog.Text("edName"), "FK_1");
        ReferToDepartments(dialog, "ID");
    });
    ui.Click("aNewFK");
    EXPECT_EQ(frame.frmForeignKeys->tlObjects->Texts(), QStringList{"FK_1"});
    // Edit shows the key as it was described, and takes the new name.
    dialogs.Expect<TfmAddFKModal>([](TDriver& dialog) {
        EXPECT_EQ(dialog.Find<TExtraDualList>("dlKeyFields").SelectedCaptions(), QStringList{"ID"});
        EXPECT_EQ(dialog.Text("cbRefTable"), "DEPT");
        EXPECT_EQ(dialog.Find<TExtraDualList>("dlRefFields").SelectedCaptions(), QStringList{"DEPTNO"});
        dialog.Find<QLineEdit>("edName").setText("T1_DEPT_FK");
        dialog.Click("buOK");
    });
    // Edit works on the focused key, so the node is focused before the command.
    frame.frmForeignKeys->tlObjects->SetFocusedNode(frame.frmForeignKeys->tlObjects->Node(0));
    ui.Click("aEditFK");
    EXPECT_TRUE(dialogs.IsDone());
    EXPECT_EQ(frame.frmForeignKeys->tlObjects->Texts(), QStringList{"T1_DEPT_FK"});

    ui.OpenPage("tsDDL");
    const QString ddl = frame.frmDDL->GetDDLText();
    EXPECT_THAT(ddl, Contains("CONSTRAINT T1_DEPT_FK"));
    EXPECT_THAT(ddl, Contains("CREATE TABLE SCOTT.T1"));
    EXPECT_THAT(ddl, Contains("NOTE VARCHAR2(20"));
    EXPECT_THAT(ddl, Contains("PRIMARY KEY"));
    EXPECT_THAT(ddl, Contains("REFERENCES SCOTT.DEPT"));
    // The preview has been built by now, and still no table with a scratch name may be found in
    // the database's list.
    EXPECT_FALSE(Database.Get<TOraTables>().FindItem("{729AEC63-4169-4FAB-B169-8E73AF915F70}"));

    ui.Click("aCompile");
    ASSERT_FALSE(Executed().isEmpty());
    EXPECT_THAT(Executed()[0], Contains("CREATE TABLE SCOTT.T1"));
    // A folder of tables that the tree shows already gains the node.
    EXPECT_EQ(Explored.Nodes, (QStringList{"add SCOTT.T1", "locate SCOTT.T1"}));
    EXPECT_FALSE(ui.IsOpen());
    TOraTable* created = Database.Get<TOraTables>().FindItem("T1", "SCOTT");
    ASSERT_TRUE(created);
    // One constraint is the primary key ticked in the grid, the other the foreign key from its
    // dialog.
    EXPECT_EQ(created->GetConstraints().Count(), 2);
    // Looks through the names of the schema after the creation as well, as the scratch table must
    // not remain once the real one is there.
    for (const QString& name : Database.Get<TOraTables>().GetNameList("SCOTT"))
        EXPECT_FALSE(name.startsWith(u'{'));
    FinishClosing();
    EXPECT_TRUE(OpenTableEditor("SCOTT.T1"));
}

// Follows the key positions through adding, removing and deleting. They always run from 1 without
// a gap, in the order in which the columns joined the key and not in that of the grid.
TEST_F(CreateTable, ProposesColumnNamesAndKeepsKeyPositionsWithoutGaps)
{
    TDriver ui = New(ObjectKind::Table, "SCOTT");
    Frame& frame = FrameOf(ui);
    TTreeList& grid = *frame.tlField;
    // Posting to a cell other than the name is enough to turn the placeholder into a column, and
    // the name is then proposed: FIELD1 for the first row, FIELD2 for the next.
    grid.PostValue(*grid.Node(0), Frame::tlFieldDefault, "");
    EXPECT_EQ(grid.Node(0)->Text(Frame::tlFieldName), "FIELD1");
    grid.PostValue(*grid.Node(1), Frame::tlFieldDefault, "");
    EXPECT_EQ(grid.Node(1)->Text(Frame::tlFieldName), "FIELD2");
    grid.PostValue(*grid.Node(0), Frame::tlFieldName, "A");
    grid.PostValue(*grid.Node(1), Frame::tlFieldName, "B");
    AddColumn(frame, "C", "DATE");
    // A DATE has no size, so its cell reads as 0.
    EXPECT_EQ(grid.Node(2)->Value(Frame::tlFieldSize).toInt(), 0);
    for (int row = 0; row < 3; ++row)
        ClickKey(frame, *grid.Node(row));
    EXPECT_EQ(frame.GetKeyColumns(), (QStringList{"A", "B", "C"}));
    // Taking B out of A, B, C moves C up from place 3 to place 2.
    ClickKey(frame, *grid.Node(1));
    EXPECT_EQ(frame.GetKeyColumns(), (QStringList{"A", "C"}));
    // The cell shows the place from 1.
    EXPECT_EQ(grid.Node(2)->Text(Frame::tlFieldPrimary), "2");
    ClickKey(frame, *grid.Node(1));
    // The clicked B has rejoined at the end, so the key is A, C, B. Deleting A leaves C, B, which
    // the grid shows as 2 in the row of B and 1 in the row of C, with the placeholder empty.
    grid.SetFocusedNode(grid.Node(0));
    ui.OpenPage("tsFields").Click("aDeleteField");
    EXPECT_EQ(frame.GetKeyColumns(), (QStringList{"C", "B"}));
    EXPECT_EQ(grid.Texts(Frame::tlFieldPrimary), (QStringList{"2", "1", ""}));

    // A type that is not built in is a user-defined one, owned by the schema before its dot.
    grid.PostValue(*grid.Node(1), Frame::tlFieldType, "SYSTEM.ADDRESS_T");
    EXPECT_EQ(grid.Node(1)->Value(Frame::tlFieldSize).toInt(), 0);
    EXPECT_THAT(BuiltDDL(frame), Contains("\"C\" SYSTEM.ADDRESS_T,"));

    // The type decides which of Size and Scale it keeps.
    grid.PostValue(*grid.Node(0), Frame::tlFieldType, "NUMBER");
    grid.PostValue(*grid.Node(0), Frame::tlFieldSize, 7);
    grid.PostValue(*grid.Node(0), Frame::tlFieldPrec, 2);
    grid.PostValue(*grid.Node(0), Frame::tlFieldType, "VARCHAR2");
    // The 7 lives on as the length of the VARCHAR2, while the scale of 2 has no meaning there and
    // falls to 0.
    EXPECT_EQ(grid.Node(0)->Value(Frame::tlFieldSize).toInt(), 7);
    EXPECT_EQ(grid.Node(0)->Value(Frame::tlFieldPrec).toInt(), 0);
}

// Works with real mouse events, since the outcome depends on how the grid handles presses and
// double clicks. The rule tested is that the key borrows the Not Null box: it clears and locks it,
// and gives back the earlier tick when the column leaves.
TEST_F(CreateTable, TheKeyTickedOnAndOffGivesBackTheNotNullAndTheEmptyLastRowHasNoBox)
{
    TDriver ui = New(ObjectKind::Table, "SCOTT");
    Frame& frame = FrameOf(ui);
    ui.OpenPage("tsFields");
    TTreeList& grid = *frame.tlField;
    TTreeNode& id = AddColumn(frame, "ID", "NUMBER");
    TTreeNode& note = AddColumn(frame, "NOTE", "VARCHAR2", 20);
    // Gives the middle of a cell in the coordinates of the viewport, which is the widget that
    // receives the mouse events of an item view.
    const auto cell = [&](const TTreeNode& row, int column) {
        return grid.visualRect(grid.IndexOf(&row, column)).center();
    };
    const auto notNull = [&](const TTreeNode& row) { return row.Value(Frame::tlFieldNotNull).toBool(); };
    // As a pointer sends it: the second press comes with the double click.
    const auto doubleClick = [&](QPoint where) {
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, where);
        QTest::mousePress(grid.viewport(), Qt::LeftButton, {}, where, 1);
        QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, where, 1);
        QTest::mouseRelease(grid.viewport(), Qt::LeftButton, {}, where, 1);
    };

    // The user ticks Not Null of both; a double click on the Key cell toggles the key on and off again.
    for (const TTreeNode* row : {&id, &note})
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell(*row, Frame::tlFieldNotNull));
    ASSERT_TRUE(notNull(id) && notNull(note));
    // The first press puts ID in the key and the second takes it out again, so the key ends up
    // empty and the tick has made the round trip.
    doubleClick(cell(id, Frame::tlFieldPrimary));
    EXPECT_EQ(frame.GetKeyColumns(), QStringList());
    EXPECT_TRUE(notNull(id));

    // While in the key the cell is cleared, as the key makes the column NOT NULL by itself.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell(note, Frame::tlFieldPrimary));
    EXPECT_EQ(frame.GetKeyColumns(), QStringList{"NOTE"});
    EXPECT_FALSE(notNull(note));
    // A click on the locked box must do nothing. If it set the tick, or changed what is
    // remembered, the next expectations would not find the state from before the key.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell(note, Frame::tlFieldNotNull));
    EXPECT_FALSE(notNull(note));
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell(note, Frame::tlFieldPrimary));
    EXPECT_TRUE(notNull(note));
    // One that was not ticked stays unticked.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell(id, Frame::tlFieldNotNull));
    doubleClick(cell(id, Frame::tlFieldPrimary));
    EXPECT_FALSE(notNull(id));
    // NOTE has left the key with its tick restored, so the script must state NOT NULL for it
    // explicitly.
    EXPECT_THAT(BuiltDDL(frame), Contains("NOTE VARCHAR2(20) NOT NULL"));

    // The placeholder shows no box until it is a column, and a click where one would be ticks nothing.
    TTreeNode& placeholder = *grid.Node(grid.Count() - 1);
    // An invalid check state is how a Qt model says that a cell has no box at all, which differs
    // from an unticked one.
    EXPECT_FALSE(grid.IndexOf(&placeholder, Frame::tlFieldNotNull).data(Qt::CheckStateRole).isValid());
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell(placeholder, Frame::tlFieldNotNull));
    // Still two columns and the placeholder: the click has not turned the last row into a column.
    EXPECT_EQ(grid.Count(), 3);
    EXPECT_FALSE(notNull(placeholder));
    // With a name the row is a column, and the box appears unticked. The same node is asked before
    // and after, so it is the row that has changed and not its position.
    grid.PostValue(placeholder, Frame::tlFieldName, "DONE");
    EXPECT_EQ(grid.IndexOf(&placeholder, Frame::tlFieldNotNull).data(Qt::CheckStateRole), int(Qt::Unchecked));
}

// Checks the step between the form and the script: the draft must hold what the controls say, and
// the script made from it must equal the one that the frame builds itself.
TEST_F(CreateTable, TheFormFillsTheDraftThatTheTableIsMadeFrom)
{
    TDriver ui = New(ObjectKind::Table, "SCOTT");
    Frame& frame = FrameOf(ui);
    // The blanks around the name are there to be trimmed; the draft has to say T2.
    ui.Type("edTable", " T2 ");
    TTreeNode& id = AddColumn(frame, "ID", "NUMBER", 6);
    TTreeNode& code = AddColumn(frame, "CODE", "VARCHAR2", 3);
    // The key runs against the order of the grid.
    ClickKey(frame, code);
    ClickKey(frame, id);
    frame.edPKConstraintName->setText("T2_PK");
    // The constants of Frame double as the indexes of the radio buttons, so their order has to
    // match that of the group.
    frame.rgTableOrganization->SetItemIndex(Frame::GlobalTemporary);
    // Index 1 keeps the rows at a commit, which the draft states as OnCommitPreserve.
    frame.rgOnCommit->SetItemIndex(1);
    frame.mmDesc->setPlainText("Codes");

    const TNewTableDraft draft = frame.Draft();
    EXPECT_EQ(draft.Name, "T2");
    EXPECT_EQ(draft.Schema, "SCOTT");
    EXPECT_EQ(draft.Organization, NewTableOrganization::GlobalTemporary);
    EXPECT_TRUE(draft.OnCommitPreserve);
    EXPECT_FALSE(draft.SessionDuration);
    ASSERT_EQ(draft.Columns.size(), 2);
    EXPECT_EQ(draft.Columns[0].Name, "ID");
    // The one size cell feeds two fields: it is the precision of a NUMBER, here 6, and the length
    // of a VARCHAR2, here 3.
    EXPECT_EQ(draft.Columns[0].Precision, 6);
    EXPECT_EQ(draft.Columns[1].DataType, OraDataType::Varchar2);
    EXPECT_EQ(draft.Columns[1].Length, 3);
    // CODE was clicked first, so it leads the key although ID stands above it in the grid.
    EXPECT_EQ(draft.KeyColumns, (QStringList{"CODE", "ID"}));
    EXPECT_EQ(draft.KeyName, "T2_PK");
    EXPECT_EQ(draft.Comment, "Codes");
    EXPECT_FALSE(draft.Partitioned);
    // The keys of the lists and the storage are on the scratch table, which no list of the database sees.
    ASSERT_TRUE(draft.Parts);
    EXPECT_FALSE(Database.Get<TOraTables>().FindItem(draft.Parts->GetName(), draft.Parts->NameSpace()));
    // The two ways to the script must agree. A control that is read for one of them but left out
    // of the other shows up as a difference here.
    EXPECT_EQ(NewTableScript(draft, Database), BuiltDDL(frame));
}

// An index-organized table is stored in its primary key, so it needs exactly one. The key can come
// from the grid or from the columns chosen on the organization's page, and the second replaces the
// first.
TEST_F(CreateTable, AnIndexOrganizedTableHasOnePrimaryKey)
{
    TDriver ui = New(ObjectKind::Table, "SCOTT");
    Frame& frame = FrameOf(ui);
    ui.Type("edTable", "IOT1");
    TTreeNode& id = AddColumn(frame, "ID", "NUMBER");
    AddColumn(frame, "NOTE", "VARCHAR2", 20);
    ClickKey(frame, id);
    frame.edPKConstraintName->setText("IOT1_PK");
    // Changing the organization swaps the pages: foreign keys go and the overflow storage comes.
    // The last lines of the test turn it back and expect the opposite.
    frame.rgTableOrganization->SetItemIndex(Frame::IndexOrganized);
    EXPECT_FALSE(frame.tsForeignKeys->TabVisible());
    EXPECT_TRUE(frame.tsOverflowAttr->TabVisible());
    const QString ddl = BuiltDDL(frame);
    // Counted and not merely searched for, because the key of the grid and that of the page could
    // otherwise both end up in the script.
    EXPECT_EQ(ddl.count("PRIMARY KEY"), 1) << ddl.toStdString();
    EXPECT_THAT(ddl, Contains("IOT1_PK"));
    EXPECT_THAT(ddl, Contains("ORGANIZATION INDEX"));
    // The page starts at a threshold of 1; its entry DEFAULT is the server's default.
    EXPECT_THAT(ddl, Contains("PCTTHRESHOLD 1\r\n"));
    frame.cbPCTThreshold->setCurrentText("DEFAULT");
    EXPECT_THAT(BuiltDDL(frame), Contains("PCTTHRESHOLD 50\r\n"));

    // Columns chosen on the page make a key of their own, which takes no name from the grid.
    frame.dlIOTFields->SelectItemByCaption("NOTE");
    EXPECT_THAT(BuiltDDL(frame), testing::Not(Contains("IOT1_PK")));
    // The key chosen on the page takes its name from the page too, from edIndexName and not from
    // edPKConstraintName.
    frame.edIndexName->setText("IOT1_NOTE_PK");
    const QString chosen = BuiltDDL(frame);
    EXPECT_EQ(chosen.count("PRIMARY KEY"), 1);
    EXPECT_THAT(chosen, Contains("IOT1_NOTE_PK"));
    EXPECT_THAT(chosen, Contains("PRIMARY KEY (\r\n    NOTE)"));
    // The overflow segment has the storage of its own page.
    frame.cbOverflowColumn->setCurrentText("NOTE");
    // The value is typed into the overflow frame and not into the storage frame of the table, so
    // finding 25 in the script shows that the segment reads its own page.
    frame.frmOverflowAttr->cbPCTFree->setCurrentText("25");
    EXPECT_THAT(BuiltDDL(frame), Contains("PCTFREE 25"));
    frame.rgTableOrganization->SetItemIndex(Frame::Regular);
    EXPECT_TRUE(frame.tsForeignKeys->TabVisible());
    EXPECT_FALSE(frame.tsOverflowAttr->TabVisible());
}

// The same refusal is expected at four points: a click in the grid, a type changed under an
// existing key, a unique key, and the key of an index-organized table. The message names the
// column and its type each time.
TEST_F(CreateTable, ALobColumnIsRefusedInAKeyWithTheReason)
{
    TDriver ui = New(ObjectKind::Table, "SCOTT");
    Frame& frame = FrameOf(ui);
    ui.Type("edTable", "T1");
    TTreeNode& id = AddColumn(frame, "ID", "NUMBER");
    TTreeNode& doc = AddColumn(frame, "DOC", "BLOB");
    const QString refused = "The column %1 is of type %2, which cannot be part of a primary or unique key.";
    TDialogScript dialogs;
    dialogs.ExpectMessage(refused.arg("DOC", "BLOB"));
    // In the grid the refusal comes at once, and the click leaves the column out of the key.
    ClickKey(frame, doc);
    EXPECT_EQ(frame.GetKeyColumns(), QStringList());

    // A key column whose type becomes a LOB afterwards stops the creation.
    ClickKey(frame, id);
    // The grid accepts the new type although ID is in the key, so the check has to be made again
    // when the table is compiled.
    frame.tlField->PostValue(id, Frame::tlFieldType, "CLOB");
    dialogs.ExpectMessage(refused.arg("ID", "CLOB"));
    ui.Click("aCompile");
    EXPECT_TRUE(dialogs.IsDone());
    EXPECT_EQ(Executed(), QStringList());
    EXPECT_TRUE(ui.IsOpen());
    // The refusal brings up the page where the column can be corrected.
    EXPECT_EQ(frame.pcTableInfo->ActivePage(), frame.tsFields);
    ui.OpenPage("tsDDL");
    EXPECT_THAT(frame.frmDDL->GetDDLText(), Contains("CREATE TABLE")) << "the script can still be read";

    // So do a unique key and the key of an index-organized table.
    frame.tlField->PostValue(id, Frame::tlFieldType, "NUMBER");
    ui.OpenPage("tsUniqueKeys");
    // The dialog itself takes the LOB column and closes with OK; the refusal follows when the
    // table is compiled.
    dialogs.Expect<TfmAddUniqueKey>([](TDriver& dialog) {
        dialog.Find<TExtraDualList>("dlKeyFields").SelectItemByCaption("DOC");
        dialog.Click("buOK");
    });
    ui.Click("aNewKey");
    dialogs.ExpectMessage(refused.arg("DOC", "BLOB"));
    ui.Click("aCompile");
    EXPECT_EQ(Executed(), QStringList());
    frame.rgTableOrganization->SetItemIndex(Frame::IndexOrganized);
    // DOC is now chosen as a key column on the organization's own page, a list that the click in
    // the grid does not pass through.
    frame.dlIOTFields->SelectItemByCaption("DOC");
    dialogs.ExpectMessage(refused.arg("DOC", "BLOB"));
    ui.Click("aCompile");
    EXPECT_EQ(Executed(), QStringList());
    EXPECT_TRUE(dialogs.IsDone());
}

// Partitions form the rows of a tree with their subpartitions as children. The test names them,
// gives them bounds, switches the method, and then removes subpartitions singly and by unticking
// the composite box.
TEST_F(CreateTable, RangePartitionsAreNamedInTurnAndSubpartitionsAreDeletedOnlyWhenConfirmed)
{
    // Set before the window opens, because the partitioning methods on offer depend on the
    // server's version.
    Database.ServerVersion = 112010;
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
    // Column 2 holds the upper bound of a range. The second partition takes MAXVALUE, so that it
    // has no upper limit.
    frame.tlPartitions->PostValue(*frame.tlPartitions->Node(0), 2, "10");
    frame.tlPartitions->PostValue(*frame.tlPartitions->Node(1), 2, "MAXVALUE");
    const QString ddl = ui.OpenPage("tsDDL").Find<TBaseDDLFrame>("frmDDL").GetDDLText();
    EXPECT_THAT(ddl, Contains("PARTITION BY RANGE"));
    EXPECT_THAT(ddl, Contains("PARTITION1"));
    EXPECT_THAT(ddl, Contains("PARTITION2"));

    // Hash partitions are filled by a hash of the key and have no bounds, so the column is hidden
    // and comes back with Range.
    frame.cbPartitioningType->setCurrentText("Hash");
    EXPECT_FALSE(frame.tlPartitions->Column(2).Visible());
    frame.cbPartitioningType->setCurrentText("Range");
    EXPECT_TRUE(frame.tlPartitions->Column(2).Visible());

    ui.OpenPage("tsPartitioning");
    frame.chComposite->setChecked(true);
    // The new subpartition goes under the focused partition, so the focus decides whose child it
    // becomes.
    frame.tlPartitions->SetFocusedNode(frame.tlPartitions->Node(0));
    ui.Click("aNewSubpartition");
    EXPECT_EQ(frame.tlPartitions->Node(0)->Count(), 1);
    // Reading the script moves the window to the DDL page, so tsPartitioning has to be opened
    // again before the next command of that page.
    const auto script = [&] { return ui.OpenPage("tsDDL").Find<TBaseDDLFrame>("frmDDL").GetDDLText(); };
    EXPECT_THAT(script(), Contains("SUBPARTITION1"));
    TDialogScript dialogs;
    // Answering No must undo the click on the box as well as keep the subpartitions; otherwise the
    // box and the tree would contradict each other.
    dialogs.ExpectMessage("Existing subpartitions will be deleted. Continue?", ModalResult::No);
    frame.chComposite->setChecked(false);
    EXPECT_TRUE(frame.chComposite->isChecked());
    EXPECT_EQ(frame.tlPartitions->Node(0)->Count(), 1);

    // A subpartition deleted goes alone; its partition stays.
    ui.OpenPage("tsPartitioning");
    // The focus is on the child, so the delete command must remove that child and not the
    // partition above it.
    frame.tlPartitions->SetFocusedNode(frame.tlPartitions->Node(0)->Child(0));
    ui.Click("aDeletePartition");
    EXPECT_EQ(frame.tlPartitions->Texts(), (QStringList{"PARTITION1", "PARTITION2"}));
    EXPECT_EQ(frame.tlPartitions->Node(0)->Count(), 0);
    EXPECT_FALSE(script().contains("SUBPARTITION1")) << script();

    // Confirmed, unticking composite takes the subpartitions away.
    ui.OpenPage("tsPartitioning");
    frame.tlPartitions->SetFocusedNode(frame.tlPartitions->Node(1));
    ui.Click("aNewSubpartition");
    ASSERT_EQ(frame.tlPartitions->Node(1)->Count(), 1);
    dialogs.ExpectMessage("Existing subpartitions will be deleted. Continue?", ModalResult::Yes);
    frame.chComposite->setChecked(false);
    EXPECT_FALSE(frame.chComposite->isChecked());
    EXPECT_EQ(frame.tlPartitions->Node(1)->Count(), 0);
    // Searched without a number, so this also covers the SUBPARTITION BY clause, which must go
    // along with the last subpartition.
    EXPECT_FALSE(script().contains("SUBPARTITION")) << script();
}

// Opens the two key dialogs directly on a draft table. When something is missing on OK, the
// message names the group and the focus goes there, so the user can go on typing.
TEST_F(CreateTable, TheKeyDialogsNameTheGroupThatIsMissing)
{
    TOraTable& table = Database.Get<TOraTables>().AddNewItem("DRAFT", "SCOTT");
    TemporaryItem draft(table);
    // A null key asks the dialog for a new one. The pointer is set although the dialog ends with
    // Cancel, as the assertion after the call shows, so the return value is what tells whether the
    // key is wanted.
    TOraTableConstraint* key = nullptr;
    TDialogScript dialogs;
    dialogs.Expect<TfmAddUniqueKey>([](TDriver& dialog) {
        dialog.Find<QLineEdit>("edName").clear();
        dialog.Click("buOK");
        EXPECT_EQ(dialog.FocusedName(), "tlSelected");
        dialog.Click("chSystemNamed");
        EXPECT_FALSE(dialog.IsEnabled("edName"));
        EXPECT_FALSE(LabelOf(&dialog.Find<QLineEdit>("edName"))->isEnabled());
        dialog.Click("buCancel");
    });
    // Queued after the dialog because it is used in that order: the dialog opens first, and the
    // message comes up while it is open.
    dialogs.ExpectMessage("There is an error in entry field 'Key fields'.");
    EXPECT_FALSE(ShowAddUniqueKeyDialog(Database, "UK_1", table, key, {"ID", "NOTE"}));
    ASSERT_TRUE(key);

    // A name of blanks is none; a foreign key needs the columns it refers to.
    TOraTableConstraint* foreign = nullptr;
    // The script object is captured so that the messages can be queued inside the open dialog,
    // each right before the click that causes it.
    dialogs.Expect<TfmAddFKModal>([&dialogs](TDriver& dialog) {
        dialog.Find<TExtraDualList>("dlKeyFields").SelectItemByCaption("ID");
        dialog.Find<QLineEdit>("edName").setText("  ");
        auto& schema = dialog.Find<QComboBox>("cbRefSchema");
        schema.setCurrentIndex(schema.findText("SCOTT"));
        auto& referenced = dialog.Find<QComboBox>("cbRefTable");
        referenced.setCurrentIndex(referenced.findText("DEPT"));
        // The name is blank at this point as well. The message speaks of the referenced fields, so
        // these are checked first, and the name comes up once they are filled.
        dialogs.ExpectMessage("There is an error in entry field 'Referenced fields'.");
        dialog.Click("buOK");
        EXPECT_EQ(dialog.FocusedName(), "tlSelected");
        dialog.Find<TExtraDualList>("dlRefFields").SelectItemByCaption("DEPTNO");
        dialogs.ExpectMessage("There is an error in entry field 'Name'.");
        dialog.Click("buOK");
        EXPECT_EQ(dialog.FocusedName(), "edName");
        dialog.Click("buCancel");
    });
    EXPECT_FALSE(ShowAddForeignKeyDialog(Database, "FK_1", table, foreign, {"ID", "NOTE"}));
    EXPECT_TRUE(dialogs.IsDone());
}

// Stores a key once with a name given by the system and once with its own, then opens it again.
// The choice has to survive the way through the key, whose proposed name must not come back into
// the script.
TEST_F(CreateTable, ASystemNamedKeyIsWrittenWithoutItsNameAndShownAsSuchAgain)
{
    TOraTable& table = Database.Get<TOraTables>().AddNewItem("DRAFT", "SCOTT");
    TemporaryItem draft(table);
    for (const auto& [name, systemNamed] : {std::pair{"UK_1", true}, {"UK_2", false}}) {
        TOraTableConstraint* key = nullptr;
        TDialogScript dialogs;
        dialogs.Expect<TfmAddUniqueKey>([&](TDriver& dialog) {
            dialog.Find<TExtraDualList>("dlKeyFields").SelectItemByCaption("ID");
            dialog.Set("chSystemNamed", systemNamed).Click("buOK");
        });
        ASSERT_TRUE(ShowAddUniqueKeyDialog(Database, name, table, key, {"ID", "NOTE"}));
        ASSERT_TRUE(key);
        // The CONSTRAINT clause with the name may be present only for UK_2; without it Oracle
        // makes up a name by itself.
        EXPECT_EQ(key->GetCreateDDL().contains(Format("CONSTRAINT %s", name)), !systemNamed)
            << key->GetCreateDDL().toStdString();
        dialogs.Expect<TfmAddUniqueKey>([&](TDriver& dialog) {
            EXPECT_EQ(dialog.Value("chSystemNamed").toBool(), systemNamed);
            EXPECT_EQ(dialog.IsEnabled("edName"), !systemNamed);
            dialog.Click("buCancel");
        });
        EXPECT_FALSE(ShowEditUniqueKeyDialog(Database, *key, {"ID", "NOTE"}));
    }
}

// Fills the dialog, stores the key, and opens it again from the stored key. The second part checks
// both directions: the controls show what was stored, and a cancelled change does not reach the
// key.
TEST_F(CreateTable, TheForeignKeyDialogShowsAStoredKeyAndFollowsItsChoices)
{
    TOraTable& table = Database.Get<TOraTables>().AddNewItem("DRAFT", "SCOTT");
    TemporaryItem draft(table);
    TOraTableConstraint* key = nullptr;
    TDialogScript dialogs;
    dialogs.Expect<TfmAddFKModal>([](TDriver& dialog) {
        dialog.Find<TExtraDualList>("dlKeyFields").SelectItemByCaption("DEPT_ID");
        auto& schema = dialog.Find<QComboBox>("cbRefSchema");
        schema.setCurrentIndex(schema.findText("SCOTT"));
        auto& tables = dialog.Find<QComboBox>("cbRefTable");
        EXPECT_GE(tables.findText("DEPT"), 0);
        // COUNTRIES must not be on offer while SCOTT is the schema; the list of tables holds to
        // the chosen schema.
        EXPECT_LT(tables.findText("COUNTRIES"), 0);
        tables.setCurrentIndex(tables.findText("DEPT"));
        auto& referenced = dialog.Find<TExtraDualList>("dlRefFields");
        EXPECT_TRUE(referenced.AvailableCaptions().contains("DEPTNO"));
        referenced.SelectItemByCaption("DEPTNO");
        dialog.Set("rgDeleteRule", 2).Click("buOK");
    });
    ASSERT_TRUE(ShowAddForeignKeyDialog(Database, "FK_1", table, key, {"ID", "DEPT_ID"}));
    ASSERT_TRUE(key);
    // Index 2 of the radio group is stored as Cascade, and the edit dialog has to turn it back
    // into 2.
    EXPECT_EQ(*key->GetProperties().DeleteRule, OnDelete::Cascade);

    dialogs.Expect<TfmAddFKModal>([](TDriver& dialog) {
        EXPECT_EQ(dialog.Text("cbRefSchema"), "SCOTT");
        EXPECT_EQ(dialog.Text("cbRefTable"), "DEPT");
        EXPECT_EQ(dialog.Find<TExtraDualList>("dlKeyFields").SelectedCaptions(), QStringList{"DEPT_ID"});
        EXPECT_EQ(dialog.Find<TExtraDualList>("dlRefFields").SelectedCaptions(), QStringList{"DEPTNO"});
        EXPECT_EQ(dialog.Value("rgDeleteRule").toInt(), 2);
        // Another schema offers its own tables and no columns until one is chosen.
        auto& schema = dialog.Find<QComboBox>("cbRefSchema");
        schema.setCurrentIndex(schema.findText("HR"));
        EXPECT_LT(dialog.Find<QComboBox>("cbRefTable").findText("DEPT"), 0);
        EXPECT_EQ(dialog.Find<TExtraDualList>("dlRefFields").AvailableCaptions(), QStringList());
        dialog.Click("buCancel");
    });
    EXPECT_FALSE(ShowEditForeignKeyDialog(Database, *key, {"ID", "DEPT_ID"}));
    // The schema was switched to HR in the dialog before Cancel, yet the key still refers to DEPT.
    // The choices are written on OK and not as they are made.
    EXPECT_EQ(*key->GetProperties().ReferencedTableName, "DEPT");
}

// The dialog has separate boxes for the schema and the type, while the grid has one cell. HR and
// ZONE_T are joined to HR.ZONE_T on the way in and taken apart again when the column is edited.
TEST_F(CreateTable, AColumnOfAUserTypeFromTheDialogIsNamedWithItsSchema)
{
    Prepare({"CREATE TYPE HR.ZONE_T AS OBJECT (N NUMBER)"});
    TDriver ui = NewTableOnItsColumns("PLACES");
    Frame& frame = FrameOf(ui);
    TTreeList& grid = *frame.tlField;
    TDialogScript dialogs;
    dialogs.Expect<TfmField>([](TDriver& dialog) {
        auto& field = dialog.Find<TFieldFrame>("frmField");
        dialog.Type("edColumn", "AREA");
        // Set from the general to the particular: the kind of type, then its schema, then the
        // type, which is looked up by text in the list for that schema.
        field.rbUDT->setChecked(true);
        field.cbUDTSchema->setCurrentIndex(field.cbUDTSchema->findText("HR"));
        field.cbType->setCurrentIndex(field.cbType->findText("ZONE_T"));
        dialog.Click("buOK");
    });
    ui.Click("aNewField");
    ASSERT_EQ(grid.Count(), 2);
    EXPECT_EQ(grid.Node(0)->Text(Frame::tlFieldType), "HR.ZONE_T");
    EXPECT_THAT(BuiltDDL(frame), Contains("AREA HR.ZONE_T"));
    // Opened again, the dialog shows the type where it was chosen.
    grid.SetFocusedNode(grid.Node(0));
    dialogs.Expect<TfmField>([](TDriver& dialog) {
        auto& field = dialog.Find<TFieldFrame>("frmField");
        EXPECT_TRUE(field.rbUDT->isChecked());
        EXPECT_EQ(field.cbUDTSchema->currentText(), "HR");
        EXPECT_EQ(field.cbType->currentText(), "ZONE_T");
        dialog.Click("buCancel");
    });
    ui.Click("aEditField");
    EXPECT_TRUE(dialogs.IsDone());
}

// Goes through the commands of the Fields page that work on whole columns: new, insert, edit and
// move. A new column must not leave a row in the grid when its dialog is cancelled.
TEST_F(CreateTable, ColumnsAreDescribedInTheColumnDialogAndACancelledNewOneLeavesNoRow)
{
    TDriver ui = NewTableOnItsColumns("T2");
    Frame& frame = FrameOf(ui);
    TTreeList& grid = *frame.tlField;
    TDialogScript dialogs;
    dialogs.Expect<TfmField>([](TDriver& dialog) {
        EXPECT_EQ(dialog.Text("edColumn"), "FIELD1");
        dialog.Click("buCancel");
    });
    ui.Click("aNewField");
    // Just the placeholder remains. The first dialog was cancelled unchanged, so no question had
    // to be answered.
    EXPECT_EQ(grid.Count(), 1);
    // A double click on the placeholder does the same, and typing there replaces the proposed name.
    dialogs.Expect<TfmField>([&dialogs](TDriver& dialog) {
        QTest::keyClicks(&dialog.Find<QLineEdit>("edColumn"), "ID");
        EXPECT_EQ(dialog.Text("edColumn"), "ID");
        // Now a name has been typed, so Cancel asks first. The answer is queued inside the dialog
        // because the question comes up during the click on the next line.
        dialogs.ExpectMessage("Save changes?", ModalResult::No);
        dialog.Click("buCancel");
    });
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {},
                       grid.visualRect(grid.IndexOf(grid.Node(0), Frame::tlFieldType)).center());
    EXPECT_EQ(grid.Count(), 1);

    dialogs.Expect<TfmField>([](TDriver& dialog) {
        // The type comes first because it decides whether size and scale apply; 8 and 2 then give
        // NUMBER(8,2) in the script.
        dialog.Type("edColumn", "AMOUNT").Set("cbType", "NUMBER").Set("edSize", 8).Set("edScale", 2);
        dialog.Find<TFieldFrame>("frmField").mmDesc->LoadText("What was paid");
        dialog.Click("buOK");
    });
    ui.Click("aNewField");
    ASSERT_EQ(grid.Count(), 2);
    const TTreeNode& amount = *grid.Node(0);
    // The new column is focused, and with it the place where the next insert would go.
    EXPECT_EQ(grid.FocusedNode(), &amount);
    EXPECT_EQ(amount.Text(Frame::tlFieldName), "AMOUNT");
    EXPECT_EQ(amount.Text(Frame::tlFieldType), "NUMBER");
    EXPECT_EQ(amount.Value(Frame::tlFieldSize).toInt(), 8);
    EXPECT_EQ(amount.Value(Frame::tlFieldPrec).toInt(), 2);

    // Insert goes before the focused row; Edit keeps what the grid does not show, such as the comment.
    grid.SetFocusedNode(grid.Node(0));
    dialogs.Expect<TfmField>(
        [](TDriver& dialog) { dialog.Type("edColumn", "ID").Set("cbType", "DATE").Click("buOK"); });
    ui.Click("aInsertField");
    EXPECT_EQ(grid.Texts(Frame::tlFieldName), (QStringList{"ID", "AMOUNT", ""}));
    grid.SetFocusedNode(grid.Node(1));
    dialogs.Expect<TfmField>([](TDriver& dialog) {
        EXPECT_EQ(dialog.Text("edColumn"), "AMOUNT");
        EXPECT_EQ(dialog.Value("edScale").toInt(), 2);
        // Changes one thing only. The scale and the comment are checked afterwards, to show that
        // the edit keeps what the user did not touch.
        dialog.Find<QCheckBox>("chNotNull").setChecked(true);
        dialog.Click("buOK");
    });
    ui.Click("aEditField");
    EXPECT_TRUE(grid.Node(1)->Value(Frame::tlFieldNotNull).toBool());
    const QString ddl = BuiltDDL(frame);
    EXPECT_THAT(ddl, Contains("AMOUNT NUMBER(8,2) NOT NULL"));
    EXPECT_THAT(ddl, Contains("COMMENT ON COLUMN SCOTT.T2.AMOUNT IS 'What was paid'"));
    EXPECT_LT(ddl.indexOf("ID DATE"), ddl.indexOf("AMOUNT NUMBER"));

    // Moving changes the order of the columns, and never passes the placeholder.
    grid.SetFocusedNode(grid.Node(0));
    ui.Click("aMoveDown");
    EXPECT_EQ(grid.Texts(Frame::tlFieldName), (QStringList{"AMOUNT", "ID", ""}));
    // ID is the last column now and just the placeholder lies below, so the command refuses and
    // the order stays as it was.
    EXPECT_FALSE(frame.aMoveDown->Execute());
    EXPECT_EQ(grid.Texts(Frame::tlFieldName), (QStringList{"AMOUNT", "ID", ""}));
    ui.Click("aMoveUp");
    EXPECT_EQ(grid.Texts(Frame::tlFieldName), (QStringList{"ID", "AMOUNT", ""}));
    const QString moved = BuiltDDL(frame);
    // The moved rows must change the script too, not just the display, as the order of the grid is
    // the order of the columns in the table.
    EXPECT_LT(moved.indexOf("ID DATE"), moved.indexOf("AMOUNT NUMBER"));
}

// The dialog offers a Not Null box of its own, which is a second way to the cell that the key has
// locked. The tick made there must not show in the grid while the column is in the key.
TEST_F(CreateTable, AKeyColumnEditedInTheColumnDialogStaysWithoutItsOwnNotNull)
{
    TDriver ui = NewTableOnItsColumns("T3");
    Frame& frame = FrameOf(ui);
    TTreeList& grid = *frame.tlField;
    TTreeNode& id = AddColumn(frame, "ID", "NUMBER");
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {},
                      grid.visualRect(grid.IndexOf(&id, Frame::tlFieldPrimary)).center());
    ASSERT_EQ(frame.GetKeyColumns(), QStringList{"ID"});
    grid.SetFocusedNode(&id);
    TDialogScript dialogs;
    dialogs.Expect<TfmField>([](TDriver& dialog) {
        dialog.Find<QCheckBox>("chNotNull").setChecked(true);
        dialog.Click("buOK");
    });
    ui.Click("aEditField");
    EXPECT_FALSE(id.Value(Frame::tlFieldNotNull).toBool());
    EXPECT_EQ(frame.GetKeyColumns(), QStringList{"ID"});
}

// Covers the use of the grid by keyboard: Enter moves on, an open cell editor commits what was
// typed, and Space toggles the key with the same rules as a click.
TEST_F(CreateTable, EnterGoesFromCellToCellAndSpaceTogglesTheKey)
{
    TDriver ui = New(ObjectKind::Table, "SCOTT");
    Frame& frame = FrameOf(ui);
    TTreeList& grid = *frame.tlField;
    ui.OpenPage("tsFields");
    AddColumn(frame, "ID", "NUMBER");
    AddColumn(frame, "NOTE", "VARCHAR2", 20);
    grid.setFocus();
    grid.SetFocusedNode(grid.Node(0), Frame::tlFieldName);
    QTest::keyClick(&grid, Qt::Key_Return);
    EXPECT_EQ(grid.FocusedColumn(), Frame::tlFieldType);
    // Default is the last cell that Enter visits in a row, so the next stop is the name in the row
    // below.
    grid.SetFocusedNode(grid.Node(0), Frame::tlFieldDefault);
    QTest::keyClick(&grid, Qt::Key_Return);
    EXPECT_EQ(grid.FocusedNode(), grid.Node(1));
    EXPECT_EQ(grid.FocusedColumn(), Frame::tlFieldName);

    // An open editor keeps what was typed.
    grid.EditCell(grid.Node(1), Frame::tlFieldName);
    QWidget* editor = QApplication::focusWidget();
    // The focus has to be in the cell's own editor. If the grid still had it, the typed keys would
    // go to the grid and test something else.
    ASSERT_TRUE(editor && editor != &grid);
    QTest::keyClick(editor, Qt::Key_End);
    QTest::keyClicks(editor, "X");
    QTest::keyClick(editor, Qt::Key_Return);
    // Lets work that was queued by the Enter key run, so the grid is read after the editor has
    // committed and closed.
    QCoreApplication::processEvents();
    EXPECT_EQ(grid.Node(1)->Text(Frame::tlFieldName), "NOTEX");
    EXPECT_EQ(grid.FocusedColumn(), Frame::tlFieldType);

    grid.SetFocusedNode(grid.Node(1), Frame::tlFieldPrimary);
    QTest::keyClick(&grid, Qt::Key_Space);
    EXPECT_EQ(frame.GetKeyColumns(), QStringList{"NOTEX"});
    QTest::keyClick(&grid, Qt::Key_Space);
    EXPECT_EQ(frame.GetKeyColumns(), QStringList());
    // The key makes its column NOT NULL by itself, so the box is cleared and locked while the column is in it, and
    // the column has what the user had ticked when it leaves the key.
    grid.PostValue(*grid.Node(1), Frame::tlFieldNotNull, true);
    QTest::keyClick(&grid, Qt::Key_Space);
    EXPECT_FALSE(grid.Node(1)->Value(Frame::tlFieldNotNull).toBool());
    // The tick was posted before the key was set, so it is the key that clears the box and locks
    // it; the tick is back after the next Space.
    EXPECT_FALSE(grid.CanEdit(*grid.Node(1), Frame::tlFieldNotNull));
    QTest::keyClick(&grid, Qt::Key_Space);
    EXPECT_TRUE(grid.CanEdit(*grid.Node(1), Frame::tlFieldNotNull));
    EXPECT_TRUE(grid.Node(1)->Value(Frame::tlFieldNotNull).toBool());
    // The placeholder is no column and takes no key.
    grid.SetFocusedNode(grid.Node(2), Frame::tlFieldPrimary);
    QTest::keyClick(&grid, Qt::Key_Space);
    EXPECT_EQ(frame.GetKeyColumns(), QStringList());
}

// The columns of an object table come from its type, so the grid changes its role: it shows the
// attributes, has no placeholder, and lets the user choose the key but not add or rename columns.
TEST_F(CreateTable, AnObjectTableTakesTheAttributesOfItsType)
{
    TDriver ui = New(ObjectKind::Table, "SYSTEM");
    Frame& frame = FrameOf(ui);
    TTreeList& grid = *frame.tlField;
    ui.Type("edTable", "ADDRESSES");
    AddColumn(frame, "ID", "NUMBER");
    TfrmObjectTypeTbl& type = *frame.frmObjectTypeTbl;
    EXPECT_FALSE(type.cbObjectTypeName->isEnabledTo(&frame));
    frame.chObjectTable->setChecked(true);
    // The typed ID column and the placeholder are both gone, as no type has been chosen yet to
    // supply attributes.
    EXPECT_EQ(grid.Count(), 0);
    EXPECT_TRUE(type.cbObjectTypeName->isEnabledTo(&frame));
    EXPECT_EQ(type.cbObjectTypeOwner->currentText(), "SYSTEM");
    // The type's attributes are the columns that the table needs.
    EXPECT_TRUE(frame.CanBuildTable());
    // Without a type the table can be built for the preview but is not valid for creation; it
    // becomes valid below, once ADDRESS_T is chosen.
    EXPECT_FALSE(frame.ValidateTable(false));
    ASSERT_TRUE(type.cbObjectTypeName->SelectText("ADDRESS_T"));
    // The selection was made by the program, so the handler for a user's choice is called by hand.
    // It is what fills the grid with STREET and CITY.
    type.OnTypeChosen();
    EXPECT_EQ(grid.Texts(Frame::tlFieldName), (QStringList{"STREET", "CITY"}));
    EXPECT_TRUE(frame.ValidateTable(false));
    ui.OpenPage("tsFields");
    EXPECT_FALSE(frame.aNewField->Execute());
    EXPECT_FALSE(grid.CanEdit(*grid.Node(0), Frame::tlFieldName));
    // The key can still be chosen from the attributes, though their names are locked.
    ClickKey(frame, *grid.Node(1));
    EXPECT_EQ(frame.GetKeyColumns(), QStringList{"CITY"});
    const QString ddl = BuiltDDL(frame);
    EXPECT_THAT(ddl, Contains("CREATE TABLE SYSTEM.ADDRESSES\r\n  OF SYSTEM.ADDRESS_T"));
    EXPECT_THAT(ddl, Contains("PRIMARY KEY"));

    // An index-organized object table takes its key from its own page.
    frame.rgTableOrganization->SetItemIndex(Frame::IndexOrganized);
    EXPECT_EQ(frame.GetKeyColumns(), QStringList());
    // The key has been emptied by the change of organization, and a click in the grid must not
    // fill it again.
    ClickKey(frame, *grid.Node(0));
    EXPECT_EQ(frame.GetKeyColumns(), QStringList());

    // A cluster holds no object table; leaving the mode brings the placeholder back.
    frame.rgTableOrganization->SetItemIndex(Frame::Clustered);
    EXPECT_FALSE(frame.chObjectTable->isChecked());
    EXPECT_FALSE(frame.chObjectTable->isEnabled());
    // Just the placeholder is back, and it can be edited; the attributes of the type are not kept
    // as ordinary columns.
    EXPECT_EQ(grid.Count(), 1);
    EXPECT_TRUE(grid.CanEdit(*grid.Node(0), Frame::tlFieldName));
}

TEST_F(CreateTable, AClusteredTableStartsWithTheClusterKeyAsColumns)
{
    // The names are out of alphabetical order on purpose of the check: Z_REGION before A_CODE
    // shows that the columns keep the order of the cluster key. The types differ so that size and
    // scale are covered as well.
    Prepare({"CREATE CLUSTER SCOTT.BY_REGION (Z_REGION NUMBER(4), A_CODE VARCHAR2(3), RATE NUMBER(6,2)) SIZE 512"});
    TDriver ui = New(ObjectKind::Table, "SCOTT");
    Frame& frame = FrameOf(ui);
    ui.Type("edTable", "SITES");
    frame.rgTableOrganization->SetItemIndex(Frame::Clustered);
    frame.cbClusterOwner->setCurrentText("SCOTT");
    // QComboBox does not emit textActivated when its text is set by the program, so the signal of
    // a user's choice is sent by hand. The owner comes first, because it fills the list of
    // clusters.
    emit frame.cbClusterOwner->textActivated("SCOTT");
    ASSERT_GE(frame.cbClusterName->findText("BY_REGION"), 0);
    frame.cbClusterName->setCurrentText("BY_REGION");
    emit frame.cbClusterName->textActivated("BY_REGION");
    TTreeList& grid = *frame.tlField;
    EXPECT_EQ(grid.Texts(Frame::tlFieldName), (QStringList{"Z_REGION", "A_CODE", "RATE", ""}));
    EXPECT_EQ(grid.Node(0)->Value(Frame::tlFieldSize).toInt(), 4);
    EXPECT_EQ(grid.Node(1)->Text(Frame::tlFieldType), "VARCHAR2");
    EXPECT_EQ(grid.Node(1)->Value(Frame::tlFieldSize).toInt(), 3);
    EXPECT_EQ(grid.Node(2)->Value(Frame::tlFieldSize).toInt(), 6);
    EXPECT_EQ(grid.Node(2)->Value(Frame::tlFieldPrec).toInt(), 2);
    // The mapping of table columns to the cluster key starts complete, so the table can be
    // compiled without a further choice.
    EXPECT_EQ(frame.tlClusterFields->Texts(0), (QStringList{"Z_REGION", "A_CODE", "RATE"}));

    ui.Click("aCompile");
    // One statement is enough: the CLUSTER clause is part of CREATE TABLE, with the mapped columns
    // in parentheses.
    ASSERT_EQ(Executed().size(), 1) << Executed().join("\n").toStdString();
    EXPECT_THAT(Executed()[0], Contains("CLUSTER SCOTT.BY_REGION"));
    EXPECT_THAT(Executed()[0], Contains("Z_REGION, A_CODE, RATE"));
    EXPECT_THAT(Executed()[0], Contains("RATE NUMBER(6,2)"));
    EXPECT_TRUE(Database.Get<TOraTables>().FindItem("SITES", "SCOTT"));
}

// Asks before an external table without its characteristics is created. No must leave things as
// they are: nothing sent, the window open with its input, and no table in the list.
TEST_F(CreateTable, AnIncompleteExternalTableIsAskedAboutAndNoKeepsTheForm)
{
    TDriver ui = New(ObjectKind::Table, "SCOTT");
    Frame& frame = FrameOf(ui);
    ui.Type("edTable", "EXT1");
    AddColumn(frame, "ID", "NUMBER");
    frame.rgTableOrganization->SetItemIndex(Frame::External);
    // The data of an external table lies outside the database, so there is no segment whose
    // storage could be set.
    EXPECT_FALSE(frame.tsPhysicalAttributes->TabVisible());
    TDialogScript dialogs;
    dialogs.ExpectMessage("The external type is selected for the table, but the external characteristics are not "
                          "specified. Continue?",
                          ModalResult::No);
    ui.Click("aCompile");
    EXPECT_EQ(Executed(), QStringList());
    EXPECT_TRUE(ui.IsOpen());
    EXPECT_EQ(frame.GetTableName(), "EXT1");
    // The typed column and the placeholder.
    EXPECT_EQ(frame.tlField->Count(), 2);
    EXPECT_FALSE(Database.Get<TOraTables>().FindItem("EXT1", "SCOTT"));
}

// The name EMP is taken on purpose, so Oracle answers ORA-00955. The failure must leave the window
// ready for another try and take back whatever was added to the list of tables for the attempt.
TEST_F(CreateTable, AFailedCompileKeepsTheWindowAndLeavesNoTableBehind)
{
    TDriver ui = New(ObjectKind::Table, "SCOTT");
    Frame& frame = FrameOf(ui);
    ui.Type("edTable", "EMP");
    AddColumn(frame, "ID", "NUMBER");
    Settings.GetConfirmations().ShowCompileWindow = true;
    TDialogScript dialogs;
    dialogs.Expect<TfmCompile>([](TDriver& dialog) {
        // Repeat sends the statement once more, and the same error must show; Rollback then gives
        // up the attempt and closes the dialog.
        dialog.Click("buRepeat");
        EXPECT_THAT(dialog.Text("mmError"), Contains("ORA-00955"));
        dialog.Click("buRollback");
    });
    ui.Click("aCompile");
    EXPECT_TRUE(ui.IsOpen());
    EXPECT_EQ(frame.GetTableName(), "EMP");
    EXPECT_EQ(frame.tlField->Count(), 2);
    // Counts the entries named EMP in SCOTT. A result of 2 would mean that the failed table has
    // stayed beside the existing one.
    int tables = 0;
    for (const TOraTable& table : Database.Get<TOraTables>())
        tables += table.GetName() == u"EMP" && table.NameSpace() == u"SCOTT" ? 1 : 0;
    EXPECT_EQ(tables, 1);
    // The remaining entry must be the existing table. A count of 1 alone would also be met if the
    // new table had taken its place.
    EXPECT_FALSE(Database.Get<TOraTables>().FindItem("EMP", "SCOTT")->IsNew());
}

// A definition counts as usable when it could be built, so without a name the window closes
// silently. With a name and a column it asks, and the three answers keep it open, create the
// table, or drop it.
TEST_F(CreateTable, ClosingAsksToSaveOnlyAUsableDefinition)
{
    {
        TDriver ui = New(ObjectKind::Table, "SCOTT");
        ui.Type("edTable", "");
        EXPECT_TRUE(ui.Window().close());
    }
    TDriver ui = New(ObjectKind::Table, "SCOTT");
    Frame& frame = FrameOf(ui);
    ui.Type("edTable", "T3");
    AddColumn(frame, "ID", "NUMBER");
    TDialogScript dialogs;
    dialogs.ExpectMessage("Save changes?", ModalResult::Cancel);
    EXPECT_FALSE(ui.Window().close());
    EXPECT_TRUE(ui.IsOpen());
    dialogs.ExpectMessage("Save changes?", ModalResult::Yes);
    EXPECT_TRUE(ui.Window().close());
    EXPECT_THAT(Executed().value(0), Contains("CREATE TABLE SCOTT.T3"));

    TDriver other = New(ObjectKind::Table, "SCOTT");
    other.Type("edTable", "T4");
    AddColumn(FrameOf(other), "ID", "NUMBER");
    dialogs.ExpectMessage("Save changes?", ModalResult::No);
    EXPECT_TRUE(other.Window().close());
    // Still the statement for T3 alone; the No for T4 has sent nothing.
    EXPECT_EQ(Executed().size(), 1);

    // A close that the program asks for itself asks nothing.
    TDriver quiet = New(ObjectKind::Table, "SCOTT");
    quiet.Type("edTable", "T5");
    AddColumn(FrameOf(quiet), "ID", "NUMBER");
    dynamic_cast<TfmOraNewTable&>(quiet.Window()).CloseDeferred();
    // The deferred close waits in the event loop, so the events are processed first and the closed
    // window is deleted after that. No answer is queued for it, as no question is expected.
    QCoreApplication::processEvents();
    FinishClosing();
    EXPECT_FALSE(quiet.IsOpen());
    EXPECT_EQ(Executed().size(), 1);
}

// The alias is set before the window opens and must appear in the caption and in the database box.
// The rest checks that the window, the frame and the pages lead to their own help topics.
TEST_F(CreateTable, TheWindowNamesItsDatabaseByTheAliasAsTheOtherNewObjectWindowsDo)
{
    Database.Alias = "Work";
    TDriver ui = New(ObjectKind::Table, "SCOTT");
    auto& window = dynamic_cast<TfmOraNewTable&>(ui.Window());
    EXPECT_EQ(window.Caption(), "New Table - [Work]");
    EXPECT_EQ(window.icbDatabases->currentText(), "Work");
    EXPECT_EQ(HelpContextOf(&window), 5420);
    const Frame& frame = FrameOf(ui);
    EXPECT_EQ(HelpContextOf(&frame), 5420);
    // The storage pages of the table and of the overflow segment share a topic, as both show the
    // same kind of settings.
    for (const auto& [page, topic] : {std::pair{frame.tsTable, 5481},
                                      {frame.tsFields, 5423},
                                      {frame.tsPhysicalAttributes, 5425},
                                      {frame.tsOverflowAttr, 5425},
                                      {frame.tsDesc, 11},
                                      {frame.tsDDL, 10}})
        EXPECT_EQ(HelpContextOf(page), topic) << page->objectName().toStdString();
}

// SCOTT already has TABLE and TABLE1, so the proposal there is TABLE2, while HR has neither and
// gets TABLE1. A typed name is no proposal and stays when the schema changes.
TEST_F(CreateTable, NamesAreProposedPerSchemaAndTypedOnesKept)
{
    Prepare({"CREATE TABLE SCOTT.\"TABLE\" (ID NUMBER)", "CREATE TABLE SCOTT.TABLE1 (ID NUMBER)"});
    TDriver ui = New(ObjectKind::Table, "SCOTT");
    Frame& frame = FrameOf(ui);
    EXPECT_EQ(frame.GetTableName(), "TABLE2");
    frame.cbSchema->setCurrentText("HR");
    // Setting the text by program does not count as a choice in Qt, so the signal that makes the
    // frame propose a new name is emitted here.
    emit frame.cbSchema->textActivated("HR");
    EXPECT_EQ(frame.GetTableName(), "TABLE1");
    ui.Type("edTable", "orders");
    // The typed lower-case name is read in the database's case, and that form must also come back
    // after the schema has changed.
    EXPECT_EQ(frame.GetTableName(), "ORDERS");
    frame.cbSchema->setCurrentText("SCOTT");
    emit frame.cbSchema->textActivated("SCOTT");
    EXPECT_EQ(frame.GetTableName(), "ORDERS");
}

// Collects the captions in the order of the bar and skips the groups that do not belong to the
// table's parts, so other groups may come and go without breaking the test.
TEST_F(CreateTable, TheWindowsNavigationBarHoldsTheGroupsOfTheTablesPartsInTheirOrder)
{
    TDriver ui = New(ObjectKind::Table, "SCOTT");
    auto& window = dynamic_cast<TfmOraNewTable&>(ui.Window());
    QStringList parts;
    for (const TNavGroup* group : window.nbNavBar->Groups())
        if (QList<const TNavGroup*>{window.ngFields, window.ngPartitions, window.ngForeignKeys, window.ngUniqueKeys}
                .contains(group))
            parts << group->Caption();
    EXPECT_EQ(parts, (QStringList{"Fields", window.ngPartitions->Caption(), "Foreign keys", "Unique keys"}));
}

// The lists of keys work on the scratch table, so a key can be added, renamed and deleted with no
// statement sent. The test ends with an empty journal and a script without UNIQUE.
TEST_F(CreateTable, TheKeyListsKeepTheirKeysInMemoryUntilTheTableIsCreated)
{
    TDriver ui = New(ObjectKind::Table, "SCOTT");
    Frame& frame = FrameOf(ui);
    ui.Type("edTable", "T6");
    AddColumn(frame, "ID", "NUMBER");
    AddColumn(frame, "CODE", "VARCHAR2", 5);
    ui.OpenPage("tsUniqueKeys");
    TDialogScript dialogs;
    dialogs.Expect<TfmAddUniqueKey>([](TDriver& dialog) { dialog.Click("buCancel"); });
    ui.Click("aNewKey");
    TTreeList& keys = *frame.frmUniqueKeys->tlObjects;
    EXPECT_EQ(keys.Count(), 0);
    // The list's own Edit and Drop, those of its menu, need a key.
    const auto listCommandsEnabled = [&frame] {
        // The enabled state of the actions is worked out by Update, so it is called before the
        // state is read.
        frame.frmUniqueKeys->Actions()->Update();
        return std::pair{frame.frmUniqueKeys->aEdit->isEnabled(), frame.frmUniqueKeys->aDrop->isEnabled()};
    };
    EXPECT_EQ(listCommandsEnabled(), std::pair(false, false));
    dialogs.Expect<TfmAddUniqueKey>([](TDriver& dialog) {
        EXPECT_EQ(dialog.Text("edName"), "UK_1");
        dialog.Find<TExtraDualList>("dlKeyFields").SelectItemByCaption("CODE");
        dialog.Click("buOK");
    });
    ui.Click("aNewKey");
    EXPECT_EQ(keys.Texts(), QStringList{"UK_1"});
    EXPECT_EQ(listCommandsEnabled(), std::pair(true, true));
    // Disabling works on a key that exists in the database, and this one does not yet.
    EXPECT_FALSE(frame.frmUniqueKeys->aDisable->isVisible());
    // A key of a table not yet created has no comment to show.
    for (TConstraintsFrame* list :
         std::initializer_list<TConstraintsFrame*>{frame.frmUniqueKeys, frame.frmForeignKeys}) {
        const TTreeColumn& last = *list->tlObjects->Columns().back();
        EXPECT_EQ(last.Caption(), "Description");
        EXPECT_FALSE(last.Visible()) << list->objectName().toStdString();
    }
    dialogs.Expect<TfmAddUniqueKey>([](TDriver& dialog) {
        EXPECT_EQ(dialog.Find<TExtraDualList>("dlKeyFields").SelectedCaptions(), QStringList{"CODE"});
        dialog.Find<QLineEdit>("edName").setText("T6_CODE_UK");
        dialog.Click("buOK");
    });
    ui.Click("aEditKey");
    EXPECT_EQ(keys.Texts(), QStringList{"T6_CODE_UK"});
    EXPECT_THAT(BuiltDDL(frame), Contains("CONSTRAINT T6_CODE_UK"));
    // The renamed key is still the focused one, so the command needs no new selection.
    ui.Click("aDeleteKey");
    EXPECT_EQ(keys.Count(), 0);
    // A new key never takes the name of one that is listed.
    for (const char* column : {"ID", "CODE"}) {
        dialogs.Expect<TfmAddUniqueKey>([column](TDriver& dialog) {
            dialog.Find<TExtraDualList>("dlKeyFields").SelectItemByCaption(column);
            dialog.Click("buOK");
        });
        ui.Click("aNewKey");
    }
    // The list holds UK_1 and UK_2, and the first is deleted. One key is left, so a name made from
    // the count would be UK_2 again; the next dialog has to propose UK_3.
    keys.SetFocusedNode(keys.Node(0));
    ui.Click("aDeleteKey");
    dialogs.Expect<TfmAddUniqueKey>([](TDriver& dialog) {
        EXPECT_EQ(dialog.Text("edName"), "UK_3");
        dialog.Click("buCancel");
    });
    ui.Click("aNewKey");
    EXPECT_EQ(keys.Texts(), QStringList{"UK_2"});
    keys.SetFocusedNode(keys.Node(0));
    ui.Click("aDeleteKey");
    EXPECT_THAT(BuiltDDL(frame), testing::Not(Contains("UNIQUE")));
    EXPECT_EQ(Executed(), QStringList());
}

// Needs two windows one after the other: the first saves its state with a changed width, and the
// second has to start with it.
TEST_F(CreateTable, TheWindowKeepsTheWidthsOfTheColumnsGrid)
{
    {
        TDriver ui = New(ObjectKind::Table, "SCOTT");
        FrameOf(ui).tlField->setColumnWidth(Frame::tlFieldType, 222);
        dynamic_cast<TfmOraNewTable&>(ui.Window()).SaveWindowState();
        // Without a name the window closes without a question, and FinishClosing makes sure that
        // it is gone before the second one opens.
        ui.Type("edTable", "");
        ui.Window().close();
        FinishClosing();
    }
    TDriver ui = New(ObjectKind::Table, "SCOTT");
    // Read through GetColumnWidths and not from the grid, so the getter is covered along with the
    // restored value.
    EXPECT_EQ(FrameOf(ui).GetColumnWidths().value(Frame::tlFieldType), 222);
}

// The modal form shares the frame with the window but ends in a name for the caller. Execute
// answers true only if the table was created, and the name then holds schema and table, such as
// SCOTT.D1.
TEST_F(CreateTable, TheDialogCreatesTheTableOnOkAndAnswersItsName)
{
    Database.Alias = "Work";
    TfmOraNewTableModal dialog;
    QString name;
    TDialogScript dialogs;
    dialogs.Expect<TfmOraNewTableModal>([](TDriver& ui) {
        EXPECT_EQ(dynamic_cast<TfmOraNewTableModal&>(ui.Window()).Caption(), "New Table - [Work]");
        auto& frame = *dynamic_cast<TfmOraNewTableModal&>(ui.Window()).frmCreateTable;
        EXPECT_EQ(frame.GetSchemaName(), "SCOTT");
        EXPECT_EQ(frame.GetTableName(), "TABLE1");
        EXPECT_EQ(HelpContextOf(&ui.Window()), 5420);
        EXPECT_EQ(HelpContextOf(dynamic_cast<TfmOraNewTableModal&>(ui.Window()).OkCancelFrame), 5422);
        // TABLE1 is proposed already, but there is no column yet, so OK stays locked until the
        // definition can be built.
        EXPECT_FALSE(ui.IsEnabled("buOK"));
        ui.Type("edTable", "D1");
        AddColumn(frame, "ID", "NUMBER");
        EXPECT_TRUE(ui.IsEnabled("buOK"));
        ui.Click("buOK");
    });
    EXPECT_TRUE(dialog.Execute(Database, name));
    EXPECT_EQ(name, "SCOTT.D1");
    EXPECT_THAT(Executed().value(0), Contains("CREATE TABLE SCOTT.D1"));
    EXPECT_TRUE(Explored.Nodes.contains("add SCOTT.D1")) << Explored.Nodes.join(", ").toStdString();

    // The name of new tables in the options is taken in the database's case.
    QString proposed;
    dialogs.Expect<TfmOraNewTableModal>([](TDriver& ui) {
        EXPECT_EQ(dynamic_cast<TfmOraNewTableModal&>(ui.Window()).frmCreateTable->GetTableName(), "TABLE");
        ui.Click("buCancel");
    });
    EXPECT_FALSE(ShowNewTableDialog(Database, proposed));

    // Cancel with a usable definition asks; No creates nothing.
    QString other = "SCOTT.D2";
    dialogs.Expect<TfmOraNewTableModal>([](TDriver& ui) {
        AddColumn(*dynamic_cast<TfmOraNewTableModal&>(ui.Window()).frmCreateTable, "ID", "NUMBER");
        ui.Click("buCancel");
    });
    dialogs.ExpectMessage("Save changes?", ModalResult::No);
    EXPECT_FALSE(ShowNewTableDialog(Database, other));
    // The count is still that of D1, as No has created nothing.
    EXPECT_EQ(Executed().size(), 1);
    // Yes creates the table, as OK does.
    dialogs.Expect<TfmOraNewTableModal>([](TDriver& ui) {
        AddColumn(*dynamic_cast<TfmOraNewTableModal&>(ui.Window()).frmCreateTable, "ID", "NUMBER");
        ui.Click("buCancel");
    });
    dialogs.ExpectMessage("Save changes?", ModalResult::Yes);
    EXPECT_TRUE(ShowNewTableDialog(Database, other));
    // The name passed in was the proposal, and it comes back unchanged because the user kept it.
    EXPECT_EQ(other, "SCOTT.D2");
    EXPECT_THAT(Executed().value(1), Contains("CREATE TABLE SCOTT.D2"));
}

// The versions 109999 and 110000 lie on either side of the change: from there Reference and System
// are on offer, and composite partitioning lets the user choose its method. The lists must also
// return to the simple ones when composite is unticked.
TEST_F(CreateTable, ThePartitioningMethodsFollowTheServerAndComposite)
{
    struct Case {
        int Version;
        QStringList Methods;
        QStringList CompositeMethods;
        QStringList CompositeSubMethods;
        // False on the older servers: the list still shows its entries, but the box is locked
        // while composite is ticked.
        bool MethodChoosableWhenComposite;
    };
    for (const auto& [version, methods, compositeMethods, compositeSubMethods, choosable] :
         {Case{102010, {"Range", "Hash", "List"}, {"Range", "Hash", "List"}, {"Hash", "List"}, false},
          Case{109999, {"Range", "Hash", "List"}, {"Range", "Hash", "List"}, {"Hash", "List"}, false},
          Case{110000,
               {"Range", "Hash", "List", "Reference", "System"},
               {"Range", "List"},
               {"Range", "Hash", "List"},
               true},
          Case{112010,
               {"Range", "Hash", "List", "Reference", "System"},
               {"Range", "List"},
               {"Range", "Hash", "List"},
               true}}) {
        Database.ServerVersion = version;
        TDriver ui = New(ObjectKind::Table, "SCOTT");
        Frame& frame = FrameOf(ui);
        // Reads the entries in order, so the comparison covers their sequence as well as which
        // ones are there.
        const auto items = [](const QComboBox& combo) {
            QStringList texts;
            for (int index = 0; index < combo.count(); ++index)
                texts << combo.itemText(index);
            return texts;
        };
        AddColumn(frame, "ID", "NUMBER");
        frame.chPartitioning->setChecked(true);
        EXPECT_EQ(items(*frame.cbPartitioningType), methods) << version;
        frame.chComposite->setChecked(true);
        EXPECT_EQ(items(*frame.cbPartitioningType), compositeMethods) << version;
        EXPECT_EQ(items(*frame.cbSubPartitioningType), compositeSubMethods) << version;
        EXPECT_EQ(frame.cbPartitioningType->isEnabled(), choosable) << version;
        // Where the method can be chosen, a composite table partitioned by list has to work
        // through to the script, with the column for the values visible.
        if (choosable) {
            frame.cbPartitioningType->setCurrentText("List");
            EXPECT_TRUE(frame.tlPartitions->Column(2).Visible());
            frame.dlPartitionKeys->SelectItemByCaption("ID");
            ui.OpenPage("tsPartitioning").Click("aNewPartition");
            EXPECT_THAT(BuiltDDL(frame), Contains("PARTITION BY LIST"));
        }
        frame.chComposite->setChecked(false);
        EXPECT_EQ(items(*frame.cbPartitioningType), methods) << version;
        // Clears the name so that the window closes without asking, before the next version is
        // set.
        ui.Type("edTable", "");
        ui.Window().close();
    }
}

// The organizations on offer depend on the server, read when the window opens, so the version is
// set first and a window is opened for each one.
TEST_F(CreateTable, TheOrganizationsOfferWhatTheServerAndTheirOptionsAllow)
{
    Database.ServerVersion = 81740;
    TDriver old = New(ObjectKind::Table, "SCOTT");
    EXPECT_TRUE(FrameOf(old).rgTableOrganization->Button(Frame::External)->isHidden());
    old.Type("edTable", "");
    old.Window().close();

    Database.ServerVersion = 112010;
    TDriver ui = New(ObjectKind::Table, "SCOTT");
    Frame& frame = FrameOf(ui);
    EXPECT_FALSE(frame.rgTableOrganization->Button(Frame::External)->isHidden());
    frame.rgTableOrganization->SetItemIndex(Frame::GlobalTemporary);
    // The second duration fixes the commit rule at 1 and locks the group. Going back to the first
    // unlocks it but does not restore the earlier choice, so 1 remains and the script says ON
    // COMMIT PRESERVE ROWS.
    frame.rgDuration->SetItemIndex(1);
    EXPECT_EQ(frame.rgOnCommit->ItemIndex(), 1);
    EXPECT_FALSE(ui.IsEnabled("rgOnCommit"));
    frame.rgDuration->SetItemIndex(0);
    EXPECT_EQ(frame.rgOnCommit->ItemIndex(), 1);
    EXPECT_TRUE(ui.IsEnabled("rgOnCommit"));
    ui.Type("edTable", "TMP1");
    AddColumn(frame, "ID", "NUMBER");
    const QString ddl = BuiltDDL(frame);
    EXPECT_THAT(ddl, Contains("CREATE GLOBAL TEMPORARY TABLE SCOTT.TMP1"));
    EXPECT_THAT(ddl, Contains("ON COMMIT PRESERVE ROWS"));
}

// Several lists offer the columns of the grid. When the grid changes they are filled again, and a
// choice survives as long as a column of that name is still there.
TEST_F(CreateTable, TheChoosersFollowTheColumnsAndKeepWhatWasChosen)
{
    TDriver ui = New(ObjectKind::Table, "SCOTT");
    Frame& frame = FrameOf(ui);
    TTreeList& grid = *frame.tlField;
    AddColumn(frame, "ID", "NUMBER");
    AddColumn(frame, "NOTE", "VARCHAR2", 20);
    AddColumn(frame, "SEEN", "DATE");
    // Columns added at the end join the lists in grid order.
    EXPECT_EQ(frame.dlSubKeys->AvailableCaptions(), (QStringList{"ID", "NOTE", "SEEN"}));
    frame.dlIOTFields->SelectItemByCaption("NOTE");
    frame.dlPartitionKeys->SelectItemByCaption("ID");
    frame.cbOverflowColumn->setCurrentText("SEEN");

    // The rename takes ID away as a name. The partition key, which had chosen ID, loses it, while
    // NOTE and SEEN stay chosen in the other lists.
    grid.PostValue(*grid.Node(0), Frame::tlFieldName, "KEY_ID");
    EXPECT_EQ(frame.dlIOTFields->SelectedCaptions(), QStringList{"NOTE"});
    EXPECT_EQ(frame.dlIOTFields->AvailableCaptions(), (QStringList{"KEY_ID", "SEEN"}));
    EXPECT_EQ(frame.dlPartitionKeys->SelectedCaptions(), QStringList());
    EXPECT_EQ(frame.cbOverflowColumn->currentText(), "SEEN");
    // Three columns and the empty first entry, which stands for no overflow column.
    EXPECT_EQ(frame.cbOverflowColumn->count(), 4);
    EXPECT_EQ(frame.cbOverflowColumn->itemText(0), "");

    // The key dialogs offer the columns as they are now.
    ui.OpenPage("tsForeignKeys");
    TDialogScript dialogs;
    dialogs.Expect<TfmAddFKModal>([](TDriver& dialog) {
        EXPECT_EQ(dialog.Find<TExtraDualList>("dlKeyFields").AvailableCaptions(),
                  (QStringList{"KEY_ID", "NOTE", "SEEN"}));
        dialog.Click("buCancel");
    });
    ui.Click("aNewFK");
    EXPECT_EQ(frame.frmForeignKeys->tlObjects->Count(), 0);

    grid.SetFocusedNode(grid.Node(1));
    ui.OpenPage("tsFields").Click("aDeleteField");
    // Deleting NOTE removes it from the chosen side too, and it must not slip back to the
    // available one.
    EXPECT_EQ(frame.dlIOTFields->SelectedCaptions(), QStringList());
    EXPECT_EQ(frame.dlIOTFields->AvailableCaptions(), (QStringList{"KEY_ID", "SEEN"}));
}

// Both preferences are set: one makes the offer, the other makes it a public synonym. The route is
// replaced by a function that notes the offer, so no synonym window opens.
TEST_F(CreateTable, ASynonymIsOfferedForTheNewTableWhenTheOptionsSaySo)
{
    Settings.GetEnvPreferences().AutocreateSynonym = true;
    Settings.GetEnvPreferences().CreatePublicSynonym = true;
    QStringList offered;
    routes::ShowNewSynonymFor = [&](const TExplorerObject& target, bool isPublic) {
        offered << target.GetCaption() + (isPublic ? " public" : "");
    };
    TDriver ui = New(ObjectKind::Table, "SCOTT");
    ui.Type("edTable", "T7");
    AddColumn(FrameOf(ui), "ID", "NUMBER");
    ui.Click("aCompile");
    // The function in the route refers to a local list of this test. It is taken out again before
    // the list goes out of scope, or a later creation would write to a dead object.
    routes::ShowNewSynonymFor = std::function<void(const TExplorerObject&, bool)>();
    EXPECT_EQ(offered, QStringList{"SCOTT.T7 public"});
}

// The scripts of every organization, judged by a grammar of our own choosing.
TEST_F(CreateTable, WhatTheFrameBuildsIsOracle)
{
    // The cluster has to exist before CLUSTER_T is built, because its name is picked from the list
    // of the schema.
    Prepare({"CREATE CLUSTER SCOTT.BY_REGION (Z_REGION NUMBER(4)) SIZE 512"});
    Database.ShowStorageParameters = true;
    QStringList scripts;
    // Makes one script from a common start: a key column ID and a NOTE with a default. The
    // callback then changes what is special to the organization, and clearing the name lets the
    // window close without a question.
    const auto build = [&](const QString& name, const std::function<void(Frame&)>& prepare) {
        TDriver ui = New(ObjectKind::Table, "SCOTT");
        Frame& frame = FrameOf(ui);
        ui.Type("edTable", name);
        TTreeNode& id = AddColumn(frame, "ID", "NUMBER", 6);
        frame.tlField->PostValue(id, Frame::tlFieldPrec, 0);
        AddColumn(frame, "NOTE", "VARCHAR2", 20);
        frame.tlField->PostValue(*frame.tlField->Node(1), Frame::tlFieldDefault, "'none'");
        ClickKey(frame, id);
        prepare(frame);
        scripts << BuiltDDL(frame);
        ui.Type("edTable", "");
        ui.Window().close();
    };
    build("HEAP_T", [](Frame& frame) {
        frame.edPKConstraintName->setText("HEAP_T_PK");
        frame.mmDesc->setPlainText("Kept for a year");
        frame.chMonitoring->setChecked(true);
    });
    build("TEMP_T", [](Frame& frame) {
        frame.rgTableOrganization->SetItemIndex(Frame::GlobalTemporary);
        frame.rgDuration->SetItemIndex(1);
    });
    build("IOT_T", [](Frame& frame) {
        frame.rgTableOrganization->SetItemIndex(Frame::IndexOrganized);
        frame.edIndexName->setText("IOT_T_PK");
        frame.cbOverflowColumn->setCurrentText("NOTE");
    });
    build("RANGE_T", [](Frame& frame) {
        frame.chPartitioning->setChecked(true);
        frame.dlPartitionKeys->SelectItemByCaption("ID");
        // The actions are triggered on the frame without opening the partitioning page, which
        // works for partitions as the page is available once the box is ticked.
        frame.aNewPartition->trigger();
        frame.aNewPartition->trigger();
        frame.tlPartitions->PostValue(*frame.tlPartitions->Node(0), 2, "10");
        frame.tlPartitions->PostValue(*frame.tlPartitions->Node(1), 2, "MAXVALUE");
    });
    build("LIST_T", [](Frame& frame) {
        frame.chPartitioning->setChecked(true);
        frame.cbPartitioningType->setCurrentText("List");
        frame.dlPartitionKeys->SelectItemByCaption("NOTE");
        frame.aNewPartition->trigger();
        frame.tlPartitions->PostValue(*frame.tlPartitions->Node(0), 2, "'A', 'B'");
    });
    build("HASH_T", [](Frame& frame) {
        frame.chPartitioning->setChecked(true);
        frame.cbPartitioningType->setCurrentText("Hash");
        frame.dlPartitionKeys->SelectItemByCaption("ID");
        frame.aNewPartition->trigger();
        frame.aNewPartition->trigger();
    });
    build("CLUSTER_T", [](Frame& frame) {
        frame.rgTableOrganization->SetItemIndex(Frame::Clustered);
        frame.cbClusterOwner->setCurrentText("SCOTT");
        emit frame.cbClusterOwner->textActivated("SCOTT");
        frame.cbClusterName->setCurrentText("BY_REGION");
        emit frame.cbClusterName->textActivated("BY_REGION");
        // Column 0 holds the column of the new table for each part of the cluster key, so this
        // maps Z_REGION to ID.
        frame.tlClusterFields->PostValue(*frame.tlClusterFields->Node(0), 0, "ID");
    });
    build("EXT_T", [](Frame& frame) {
        frame.rgTableOrganization->SetItemIndex(Frame::External);
        frame.ExternalPropsFrame->SetDefaultDirectory("DATA_DIR");
        frame.ExternalPropsFrame->SetLocations({"a.csv", "b.csv"}, {"DATA_DIR", "DATA_DIR"});
    });
    // Eight builds must have given eight scripts before they are addressed by position: 3 is
    // RANGE_T, 6 is CLUSTER_T and 7 is EXT_T. The three checks show that the clause in question is
    // there at all before the grammar judges the whole.
    ASSERT_EQ(scripts.size(), 8);
    EXPECT_THAT(scripts[3], Contains("PARTITION BY RANGE"));
    EXPECT_THAT(scripts[6], Contains("CLUSTER SCOTT.BY_REGION"));
    EXPECT_THAT(scripts[7], Contains("ORGANIZATION EXTERNAL"));
    for (const QString& script : scripts)
        EXPECT_TRUE(IsValidOracleScript(script)) << script.toStdString();
}

// First the page: there are two partitioning boxes, and each counts only for its own organization.
// Then the storage of single partitions, and last the method Reference, which partitions by a
// foreign key instead of columns.
TEST_F(CreateTable, PartitionsKeepTheirStorageAndReferencePartitioningOffersTheForeignKeys)
{
    Database.ServerVersion = 112010;
    TDriver ui = New(ObjectKind::Table, "SCOTT");
    Frame& frame = FrameOf(ui);
    ui.Type("edTable", "P2T");
    AddColumn(frame, "ID", "NUMBER");
    AddColumn(frame, "DEPTNO", "NUMBER");
    // This is the box of index-organized tables. Ticked under a regular one it has no effect,
    // shows the page after the change of organization, and loses its effect again on the way back.
    frame.chIOTPartitioning->setChecked(true);
    EXPECT_FALSE(frame.tsPartitioning->TabVisible());
    frame.rgTableOrganization->SetItemIndex(Frame::IndexOrganized);
    EXPECT_TRUE(frame.tsPartitioning->TabVisible());
    frame.rgTableOrganization->SetItemIndex(Frame::Regular);
    EXPECT_FALSE(frame.tsPartitioning->TabVisible());
    frame.chPartitioning->setChecked(true);

    frame.dlPartitionKeys->SelectItemByCaption("ID");
    ui.OpenPage("tsPartitioning").Click("aNewPartition").Click("aNewPartition");
    frame.tlPartitions->PostValue(*frame.tlPartitions->Node(0), 2, "10");
    frame.tlPartitions->SetFocusedNode(frame.tlPartitions->Node(0));
    TDialogScript dialogs;
    dialogs.Expect<TfmTableProp>([](TDriver& dialog) {
        // The path with a dot finds the box inside the frame of that name, as the dialog is made
        // of nested frames.
        EXPECT_TRUE(dialog.Find<TImageComboBox>("frmTableProp.cbTableSpace").SelectText("USERS"));
        dialog.Click("buOK");
    });
    ui.Click("aEditPartition");
    EXPECT_EQ(frame.tlPartitions->Node(0)->Text(1), "USERS");
    // The second partition was not edited and still shows the placeholder for no tablespace of its
    // own.
    EXPECT_EQ(frame.tlPartitions->Node(1)->Text(1), "< Default >");
    frame.tlPartitions->SetFocusedNode(frame.tlPartitions->Node(1));
    ui.Click("aDeletePartition");
    EXPECT_EQ(frame.tlPartitions->Texts(), QStringList{"PARTITION1"});
    const QString ddl = BuiltDDL(frame);
    // The text is compared up to the closing parenthesis, so nothing of the deleted PARTITION2 can
    // follow the first partition.
    EXPECT_THAT(ddl, Contains("PARTITION PARTITION1\r\n    VALUES LESS THAN (10)\r\n    TABLESPACE USERS\r\n);"));

    ui.OpenPage("tsForeignKeys");
    dialogs.Expect<TfmAddFKModal>([](TDriver& dialog) { ReferToDepartments(dialog, "DEPTNO"); });
    ui.Click("aNewFK");
    frame.edPKConstraintName->setText("P2T_PK");
    frame.cbPartitioningType->setCurrentText("Reference");
    // With this method the list of keys switches from columns to the names of constraints.
    EXPECT_EQ(frame.dlPartitionKeys->AvailableCaptions(), (QStringList{"FK_1", "P2T_PK"}));
    // A column added meanwhile does not join the foreign keys.
    AddColumn(frame, "NOTE", "VARCHAR2", 10);
    EXPECT_EQ(frame.dlPartitionKeys->AvailableCaptions(), (QStringList{"FK_1", "P2T_PK"}));
    frame.dlPartitionKeys->SelectItemByCaption("FK_1");
    // The chosen entry is a constraint, and its name stands in the clause where other methods have
    // their columns.
    EXPECT_THAT(BuiltDDL(frame), Contains("PARTITION BY REFERENCE (FK_1)"));
}

// Every case starts again from NUMBER(7,2), since the previous type may have dropped a size. DATE
// then loses both values, VARCHAR2 and TIMESTAMP keep the 7, and NUMBER keeps 7 and 2.
TEST_F(CreateTable, ATypeChangeKeepsTheSizesThatTheNewTypeTakes)
{
    struct Case {
        QString Type;
        int Size;
        int Scale;
        QString Written;
    };
    TDriver ui = New(ObjectKind::Table, "SCOTT");
    Frame& frame = FrameOf(ui);
    ui.Type("edTable", "T8");
    TTreeList& grid = *frame.tlField;
    TTreeNode& row = AddColumn(frame, "AMOUNT", "NUMBER", 7);
    for (const auto& [type, size, scale, written] :
         {Case{"DATE", 0, 0, "AMOUNT DATE"}, Case{"VARCHAR2", 7, 0, "AMOUNT VARCHAR2(7"},
          Case{"TIMESTAMP", 7, 0, "AMOUNT TIMESTAMP(7)"}, Case{"NUMBER", 7, 2, "AMOUNT NUMBER(7,2)"}}) {
        grid.PostValue(row, Frame::tlFieldType, "NUMBER");
        grid.PostValue(row, Frame::tlFieldSize, 7);
        grid.PostValue(row, Frame::tlFieldPrec, 2);
        grid.PostValue(row, Frame::tlFieldType, type);
        EXPECT_EQ(row.Value(Frame::tlFieldSize).toInt(), size) << type.toStdString();
        EXPECT_EQ(row.Value(Frame::tlFieldPrec).toInt(), scale) << type.toStdString();
        // The scale can be edited for NUMBER alone among these types, which matches where a value
        // for it survives.
        EXPECT_EQ(grid.CanEdit(row, Frame::tlFieldPrec), type == u"NUMBER") << type.toStdString();
        EXPECT_THAT(BuiltDDL(frame), Contains(written));
    }
    // An empty default is no default.
    EXPECT_THAT(BuiltDDL(frame), testing::Not(Contains("DEFAULT")));
}

// The navigation bar shows the group of the open page and hides the other three. The null entry
// for tsTable stands for a page with no group, so all four must be hidden there.
TEST_F(CreateTable, TheNavigationGroupsFollowThePage)
{
    TDriver ui = New(ObjectKind::Table, "SCOTT");
    auto& window = dynamic_cast<TfmOraNewTable&>(ui.Window());
    // The box is ticked first, as the partitioning page is not available without it.
    FrameOf(ui).chPartitioning->setChecked(true);
    struct Case {
        const char* Page;
        TNavGroup* Shown;
    };
    for (const auto& [page, shown] :
         {Case{"tsTable", nullptr}, Case{"tsFields", window.ngFields}, Case{"tsForeignKeys", window.ngForeignKeys},
          Case{"tsUniqueKeys", window.ngUniqueKeys}, Case{"tsPartitioning", window.ngPartitions}}) {
        ui.OpenPage(page);
        for (TNavGroup* group : {window.ngFields, window.ngForeignKeys, window.ngUniqueKeys, window.ngPartitions})
            EXPECT_EQ(group->isVisibleTo(&window), group == shown) << page << " " << group->objectName().toStdString();
    }
    // Edit and Delete of a key show only while there is a key to act on.
    ui.OpenPage("tsForeignKeys");
    window.Actions()->Update();
    EXPECT_FALSE(window.ngForeignKeys->ItemOf(FrameOf(ui).aEditFK)->isVisibleTo(&window));
    EXPECT_TRUE(window.ngForeignKeys->ItemOf(FrameOf(ui).aNewFK)->isVisibleTo(&window));
}

// The numbers count across the whole tree: the subpartitions of partitions 1 and 3 are numbered 1
// and 2, and a third one goes on with 3 and not with 2 of its own partition.
TEST_F(CreateTable, PartitionsAndSubpartitionsAreNumberedAcrossTheGrid)
{
    Database.ServerVersion = 112010;
    TDriver ui = New(ObjectKind::Table, "SCOTT");
    Frame& frame = FrameOf(ui);
    TTreeList& partitions = *frame.tlPartitions;
    AddColumn(frame, "ID", "NUMBER");
    frame.chPartitioning->setChecked(true);
    ui.OpenPage("tsPartitioning").Click("aNewPartition").Click("aNewPartition").Click("aNewPartition");
    EXPECT_EQ(partitions.Texts(), (QStringList{"PARTITION1", "PARTITION2", "PARTITION3"}));
    frame.chComposite->setChecked(true);
    // The key lists keep their height.
    for (const TSplitter* splitter : {frame.spPartitionKeys, frame.spSubPartitions})
        EXPECT_FALSE(splitter->childrenCollapsible());
    EXPECT_GE(frame.paPartitionKeys->minimumHeight(), 147);
    EXPECT_GE(frame.paSubPartitions->minimumHeight(), 147);
    for (const int row : {0, 2}) {
        partitions.SetFocusedNode(partitions.Node(row));
        ui.Click("aNewSubpartition");
    }
    // A subpartition row as the target stands for its partition.
    partitions.SetFocusedNode(partitions.Node(2)->Child(0));
    ui.Click("aNewSubpartition");
    EXPECT_EQ(partitions.Node(0)->Child(0)->Text(), "SUBPARTITION1");
    ASSERT_EQ(partitions.Node(2)->Count(), 2);
    // The focus was on a child, and the new row has become its sibling under PARTITION3 and not a
    // child of the child.
    EXPECT_EQ(partitions.Node(2)->Child(1)->Text(), "SUBPARTITION3");
    EXPECT_EQ(partitions.Node(1)->Count(), 0);

    // A command of the popup menu takes the row under the mouse, not the focused one.
    ui.Window().show();
    partitions.SetFocusedNode(partitions.Node(0));
    const QRect second = partitions.visualRect(partitions.IndexOf(partitions.Node(1)));
    // The mouse is put on the second row while the first has the focus, so the result shows which
    // of them the command follows: PARTITION2 goes.
    QCursor::setPos(partitions.viewport()->mapToGlobal(second.center()));
    ui.Click("aDeletePartition");
    EXPECT_EQ(partitions.Texts(), (QStringList{"PARTITION1", "PARTITION3"}));
    // Outside the grid there is no row under the mouse, so the command falls back to the focused
    // one and removes PARTITION1.
    QCursor::setPos(partitions.mapToGlobal(QPoint(-50, -50)));
    ui.Click("aDeletePartition");
    EXPECT_EQ(partitions.Texts(), QStringList{"PARTITION3"});
    // One partition is enough to edit, delete and subpartition.
    partitions.SetFocusedNode(partitions.Node(0));
    frame.FrameActions->Update();
    for (const QAction* action : {frame.aEditPartition, frame.aDeletePartition, frame.aNewSubpartition})
        EXPECT_TRUE(action->isVisible()) << action->objectName().toStdString();
    ui.Click("aDeletePartition");
    EXPECT_EQ(partitions.Count(), 0);
}

// The proposal is one more than the highest number in use after the prefix, not the count of the
// rows.
TEST_F(CreateTable, AProposedColumnNameIsNeverOneOfTheGrid)
{
    TDriver ui = New(ObjectKind::Table, "SCOTT");
    Frame& frame = FrameOf(ui);
    TTreeList& grid = *frame.tlField;
    const auto propose = [&] {
        // The node is taken before the post and read after it. By then it is the new column, and
        // the placeholder is another node below.
        TTreeNode& placeholder = *grid.Node(grid.Count() - 1);
        grid.PostValue(placeholder, Frame::tlFieldDefault, "");
        return placeholder.Text(Frame::tlFieldName);
    };
    EXPECT_EQ(propose(), "FIELD1");
    EXPECT_EQ(propose(), "FIELD2");
    // FIELD3 and FIELD2 in three rows: the count alone would give FIELD3 again.
    grid.PostValue(*grid.Node(0), Frame::tlFieldName, "FIELD3");
    // The names are FIELD3 and FIELD2, so the highest number is 3 and the next is 4.
    EXPECT_EQ(propose(), "FIELD4");
    // Without regard to case; a name that goes on with no number counts for nothing.
    grid.PostValue(*grid.Node(0), Frame::tlFieldName, "field9");
    grid.PostValue(*grid.Node(1), Frame::tlFieldName, "FIELDX");
    // Now the grid has field9, FIELDX and FIELD4. FIELDX has no number, field9 counts in spite of
    // its case, and so 10 follows.
    EXPECT_EQ(propose(), "FIELD10");
    // The proposed column starts with a complete type, CHAR of 10, so it can go into the script as
    // it is.
    EXPECT_EQ(grid.Node(3)->Text(Frame::tlFieldType), "CHAR");
    EXPECT_EQ(grid.Node(3)->Value(Frame::tlFieldSize).toInt(), 10);
    EXPECT_EQ(grid.Node(3)->Text(Frame::tlFieldPrec), "0");
}

// The focus stays in the same row position after a deletion, or goes one up when the last column
// was deleted, so the command can be repeated without a new selection.
TEST_F(CreateTable, ADeletedColumnLeavesTheFocusOnItsPlaceOrTheNewLastColumn)
{
    TDriver ui = New(ObjectKind::Table, "SCOTT");
    Frame& frame = FrameOf(ui);
    TTreeList& grid = *frame.tlField;
    ui.OpenPage("tsFields");
    for (const char* name : {"A", "B", "C", "D"})
        AddColumn(frame, name, "NUMBER");
    const auto focusedName = [&] { return grid.FocusedNode()->Text(Frame::tlFieldName); };
    grid.SetFocusedNode(grid.Node(0));
    // The first column has nowhere to go, so the command refuses.
    EXPECT_FALSE(frame.aMoveUp->Execute());
    grid.SetFocusedNode(grid.Node(3));
    ui.Click("aDeleteField");
    // D was the last column. The placeholder has moved into its position, but the focus goes to C,
    // the new last column.
    EXPECT_EQ(focusedName(), "C");
    grid.SetFocusedNode(grid.Node(1));
    ui.Click("aDeleteField");
    // B was in the middle, and C has moved up into its row.
    EXPECT_EQ(focusedName(), "C");
    EXPECT_EQ(grid.Texts(Frame::tlFieldName), (QStringList{"A", "C", ""}));
    // Deletes C and then A, which gets the focus when C is gone. With no column left the focus
    // ends on the placeholder.
    ui.Click("aDeleteField").Click("aDeleteField");
    EXPECT_EQ(grid.Count(), 1);
    EXPECT_EQ(grid.FocusedNode(), grid.Node(0));
    EXPECT_FALSE(frame.aDeleteField->Execute()) << "the placeholder is no column";
}

// A name of blanks counts as none. The compile is started from the Fields page, so the change to
// tsTable shows that the refusal leads to the place of the missing name.
TEST_F(CreateTable, ATableWithoutANameIsRefusedOnItsPage)
{
    TDriver ui = New(ObjectKind::Table, "SCOTT");
    Frame& frame = FrameOf(ui);
    AddColumn(frame, "ID", "NUMBER");
    ui.Type("edTable", "  ");
    ui.OpenPage("tsFields");
    EXPECT_FALSE(frame.CanBuildTable());
    TDialogScript dialogs;
    dialogs.ExpectMessage("Table name is not specified.");
    ui.Click("aCompile");
    EXPECT_TRUE(dialogs.IsDone());
    EXPECT_EQ(frame.pcTableInfo->ActivePage(), frame.tsTable);
    EXPECT_EQ(Executed(), QStringList());
    ui.OpenPage("tsDDL");
    // Without a name no table can be built, and the preview stays empty instead of raising the
    // message.
    EXPECT_EQ(frame.frmDDL->GetDDLText(), "");
}

// Goes through the organizations as a table of what each leaves enabled. The controls of the
// segment go together, while the cache, PCTUSED and row dependencies follow rules of their own.
TEST_F(CreateTable, EachOrganizationOffersTheStorageThatItHas)
{
    Database.ShowStorageParameters = true;
    TDriver ui = New(ObjectKind::Table, "SCOTT");
    Frame& frame = FrameOf(ui);
    TPhysicalAttrFrame& storage = *frame.frmTableProp;
    struct Case {
        Frame::Organization Organization;
        /// PCTUSED sits among the space usage, and an index-organized table has none.
        bool Segment, Cache, PctUsed, RowDependencies, StoragePage;
    };
    for (const auto& [organization, segment, cache, pctUsed, rowDependencies, storagePage] :
         {Case{Frame::Regular, true, true, true, true, true},
          Case{Frame::GlobalTemporary, false, true, false, true, true},
          Case{Frame::Clustered, false, false, false, false, true},
          Case{Frame::IndexOrganized, true, false, false, true, true},
          Case{Frame::External, false, false, false, true, false}}) {
        SCOPED_TRACE(int(organization));
        frame.rgTableOrganization->SetItemIndex(organization);
        // isEnabledTo looks at the control and its parents up to the storage frame only. The state
        // of the page or the window around it, such as a hidden page, does not affect the answer.
        for (const QWidget* control :
             std::initializer_list<QWidget*>{storage.gbStorageClause, storage.gbSpaceUsage, storage.gbFreeLists,
                                             storage.cbTableSpace, storage.cbBuferPool, storage.cbInitTrans})
            EXPECT_EQ(control->isEnabledTo(&storage), segment) << control->objectName().toStdString();
        EXPECT_EQ(storage.chCache->isEnabledTo(&storage), cache);
        EXPECT_EQ(storage.cbPCTUsed->isEnabledTo(&storage), pctUsed);
        EXPECT_EQ(storage.chRowDepend->isEnabledTo(&storage), rowDependencies);
        EXPECT_EQ(frame.tsPhysicalAttributes->TabVisible(), storagePage);
        // The pages with the further options are in the order of the constants, so the
        // organization serves directly as the page index.
        EXPECT_EQ(frame.pcTblAdditionalOpts->currentIndex(), int(organization));
    }
    // Each options page holds the controls of its organization.
    const std::pair<Frame::Organization, QWidget*> options[]{{Frame::Regular, frame.chLogging},
                                                             {Frame::GlobalTemporary, frame.rgOnCommit},
                                                             {Frame::Clustered, frame.cbClusterName},
                                                             {Frame::IndexOrganized, frame.dlIOTFields},
                                                             {Frame::External, frame.ExternalPropsFrame}};
    // Checks the content as well as the index: if two pages were swapped, the index alone would
    // still be right.
    for (const auto& [organization, control] : options)
        EXPECT_TRUE(frame.pcTblAdditionalOpts->widget(organization)->isAncestorOf(control))
            << control->objectName().toStdString();

    // The overflow segment has storage only once a column starts it.
    frame.rgTableOrganization->SetItemIndex(Frame::IndexOrganized);
    AddColumn(frame, "ID", "NUMBER");
    // The frame is shown but locked while no column is chosen. It opens with a column, apart from
    // PCTUSED, and locks again at entry 0, the empty one.
    EXPECT_FALSE(frame.frmOverflowAttr->isEnabledTo(&frame));
    EXPECT_FALSE(frame.frmOverflowAttr->isHidden());
    frame.cbOverflowColumn->setCurrentText("ID");
    EXPECT_TRUE(frame.frmOverflowAttr->isEnabledTo(&frame));
    EXPECT_FALSE(frame.frmOverflowAttr->cbPCTUsed->isEnabledTo(frame.frmOverflowAttr));
    frame.cbOverflowColumn->setCurrentIndex(0);
    EXPECT_FALSE(frame.frmOverflowAttr->isEnabledTo(&frame));
}

// Execute answers false when a command is not available. The key commands belong to pages, so the
// same command is refused on one page and works on another, and edit and delete need a listed key
// besides.
TEST_F(CreateTable, TheKeyCommandsWorkOnlyOnTheirOwnPage)
{
    TDriver ui = New(ObjectKind::Table, "SCOTT");
    Frame& frame = FrameOf(ui);
    AddColumn(frame, "ID", "NUMBER");
    ui.OpenPage("tsFields");
    EXPECT_FALSE(frame.aNewFK->Execute());
    EXPECT_FALSE(frame.aNewKey->Execute());
    ui.OpenPage("tsUniqueKeys");
    EXPECT_FALSE(frame.aNewFK->Execute());
    EXPECT_FALSE(frame.aEditKey->Execute()) << "no key is listed yet";
    TDialogScript dialogs;
    dialogs.Expect<TfmAddUniqueKey>([](TDriver& dialog) {
        EXPECT_EQ(dialog.Text("edName"), "UK_1");
        dialog.Find<TExtraDualList>("dlKeyFields").SelectItemByCaption("ID");
        dialog.Click("buOK");
    });
    EXPECT_TRUE(frame.aNewKey->Execute());
    EXPECT_EQ(frame.frmUniqueKeys->tlObjects->Texts(), QStringList{"UK_1"});
    // The new key got the focus when it was added, so it can be deleted at once.
    EXPECT_TRUE(frame.aDeleteKey->Execute());
    EXPECT_EQ(frame.frmUniqueKeys->tlObjects->Count(), 0);
    ui.OpenPage("tsForeignKeys");
    EXPECT_FALSE(frame.aNewKey->Execute());
    EXPECT_FALSE(frame.aDeleteFK->Execute());
}

// Sets the options that belong to one organization and changes to another, to show that settings
// which do not apply stay out of the script even though their boxes remain ticked.
TEST_F(CreateTable, TheOptionsOfEachOrganizationReachTheScript)
{
    Database.ShowStorageParameters = false;
    TDriver ui = New(ObjectKind::Table, "SCOTT");
    Frame& frame = FrameOf(ui);
    ui.Type("edTable", "T9");
    AddColumn(frame, "ID", "NUMBER");
    EXPECT_THAT(BuiltDDL(frame), testing::Not(Contains("NOLOGGING")));
    // The partitioning box of a regular table counts only for one.
    frame.chPartitioning->setChecked(true);
    frame.dlPartitionKeys->SelectItemByCaption("ID");
    frame.aNewPartition->trigger();
    EXPECT_THAT(BuiltDDL(frame), Contains("PARTITION BY RANGE"));
    frame.rgTableOrganization->SetItemIndex(Frame::GlobalTemporary);
    // The partitioning box is still ticked and the partition still listed; a temporary table must
    // ignore both.
    EXPECT_THAT(BuiltDDL(frame), testing::Not(Contains("PARTITION")));
    frame.rgTableOrganization->SetItemIndex(Frame::Regular);
    frame.chPartitioning->setChecked(false);
    EXPECT_THAT(BuiltDDL(frame), testing::Not(Contains("PARTITION")));
    frame.chLogging->setChecked(false);
    EXPECT_THAT(BuiltDDL(frame), Contains("NOLOGGING"));

    // An external table is never an object table.
    frame.chObjectTable->setChecked(true);
    frame.rgTableOrganization->SetItemIndex(Frame::External);
    // The mode is switched off by the change of organization and then locked, so the user cannot
    // turn it on again there.
    EXPECT_FALSE(frame.chObjectTable->isChecked());
    EXPECT_FALSE(frame.chObjectTable->isEnabled());
    // The column is typed again because switching to an object table had emptied the grid, and
    // leaving the mode brought back the placeholder alone.
    AddColumn(frame, "ID", "NUMBER");
    frame.ExternalPropsFrame->SetDefaultDirectory("DATA_DIR");
    frame.ExternalPropsFrame->SetLocations({"a.csv"}, {"DATA_DIR"});
    frame.ExternalPropsFrame->SetRejectLimit("5");
    EXPECT_THAT(BuiltDDL(frame), Contains("REJECT LIMIT 5"));

    // Hash and system partitions have no bounds; the storage is offered only where the database's settings say so.
    frame.rgTableOrganization->SetItemIndex(Frame::Regular);
    EXPECT_FALSE(frame.tsPhysicalAttributes->TabVisible());
    frame.chPartitioning->setChecked(true);
    // The methods with and without bounds alternate, so the column has to change its visibility at
    // each step and cannot pass by staying as it was.
    for (const auto& [method, values] :
         {std::pair{"System", false}, {"List", true}, {"Hash", false}, {"Range", true}}) {
        frame.cbPartitioningType->setCurrentText(method);
        EXPECT_EQ(frame.tlPartitions->Column(2).Visible(), values) << method;
    }
}

// Covers what the rows and commands of the grid accept in special states: the empty last row, a
// type without a size, no focused row, and a cell editor that is still open.
TEST_F(CreateTable, TheGridOffersWhatEachRowTakes)
{
    TDriver ui = NewTableOnItsColumns("T10");
    Frame& frame = FrameOf(ui);
    TTreeList& grid = *frame.tlField;
    // A size typed into the empty last row starts a column of the default type.
    EXPECT_TRUE(grid.CanEdit(*grid.Node(0), Frame::tlFieldSize));
    TTreeNode& row = AddColumn(frame, "D", "DATE");
    // A DATE takes no size, so the cell that could be edited in the placeholder is locked for this
    // row.
    EXPECT_FALSE(grid.CanEdit(row, Frame::tlFieldSize));
    grid.SetFocusedNode(nullptr);
    // Insert puts the new column before the focused row, and without one it has no place to go.
    EXPECT_FALSE(frame.aInsertField->Execute());

    // The dialog starts from what is typed in the open cell; the literal NULL is no default, and shows as none.
    grid.setFocus();
    grid.EditCell(&row, Frame::tlFieldName);
    QWidget* editor = QApplication::focusWidget();
    ASSERT_TRUE(editor && editor != &grid);
    QTest::keyClick(editor, Qt::Key_End);
    // The letters are appended to the D in the open cell and not committed by a key. The command
    // has to take them over itself, so that the dialog starts with DAY.
    QTest::keyClicks(editor, "AY");
    TDialogScript dialogs;
    dialogs.Expect<TfmField>([](TDriver& dialog) {
        EXPECT_EQ(dialog.Text("edColumn"), "DAY");
        dialog.Find<TFieldFrame>("frmField").frmDefault->LoadText("NULL");
        dialog.Click("buOK");
    });
    frame.aEditField->Execute();
    EXPECT_EQ(grid.Node(0)->Text(Frame::tlFieldName), "DAY");
    EXPECT_EQ(grid.Node(0)->Text(Frame::tlFieldDefault), "");
}

} // namespace
} // namespace quillon::test

namespace quillon::test {
namespace {

// Has a suite of its own for the pictures, so they can be run apart from the checks. It derives
// from the common base and reaches the frame without the helpers of CreateTable.
class GalleryCreateTable : public TEditorTest {};

TEST_F(GalleryCreateTable, Pages)
{
    Database.ShowStorageParameters = true;
    TDriver ui = New(ObjectKind::Table, "SCOTT");
    auto& frame = *dynamic_cast<TfmOraNewTable&>(ui.Window()).frmCreateTable;
    ui.Type("edTable", "ORDERS");
    // ORDERS gets three columns so that the pages have something to show; a size of 0 goes with
    // the DATE, which takes none.
    TypeColumnsWithFirstAsKey(frame, {{"ID", "NUMBER", 10}, {"CUSTOMER", "VARCHAR2", 40}, {"PLACED", "DATE", 0}});
    frame.chPartitioning->setChecked(true);
    for (const char* page : {"tsTable", "tsFields", "tsForeignKeys", "tsPhysicalAttributes", "tsPartitioning", "tsDDL"})
        SavePicture(Sized(ui.OpenPage(page).Window()), QString("editors-new-table-") + page);
    frame.chComposite->setChecked(true);
    SavePicture(Sized(ui.OpenPage("tsPartitioning").Window()), "editors-new-table-composite");
    // No partition has a subpartition here, so the box can be unticked without the question about
    // deleting them.
    frame.chComposite->setChecked(false);
    for (const int organization : {TfrmOraCreateTable::GlobalTemporary, TfrmOraCreateTable::Clustered,
                                   TfrmOraCreateTable::IndexOrganized, TfrmOraCreateTable::External}) {
        frame.rgTableOrganization->SetItemIndex(organization);
        SavePicture(Sized(ui.OpenPage("tsTable").Window()),
                    QString("editors-new-table-organization-%1").arg(organization));
    }

    TOraTable& table = Database.Get<TOraTables>().AddNewItem("DRAFT", "SCOTT");
    TemporaryItem draft(table);
    TOraTableConstraint& key = table.GetConstraints().AddNewItem("FK_1", "SCOTT");
    // The foreign key dialog works on a key of this kind. The same key is then handed to the
    // unique key dialog, which is enough for a picture as neither is confirmed.
    key.GetProperties().ConstraintType = ConstraintKind::ForeignKey;
    TfmAddFKModal foreign(Database, key, {"ID", "CUSTOMER", "PLACED"});
    SavePicture(foreign, "editors-new-table-add-foreign-key");
    TfmAddUniqueKey unique(Database, key, {"ID", "CUSTOMER", "PLACED"});
    SavePicture(unique, "editors-new-table-add-unique-key");
    TfmOraNewTableModal modal;
    SavePicture(modal, "editors-new-table-dialog");
}

// The versions 89999 and 90000 are neighbours on either side of the limit, so a comparison that is
// off by one would fail here.
TEST_F(CreateTable, Release9ItselfOffersExternalTables)
{
    for (const auto& [version, external] : {std::pair{89999, false}, {90000, true}}) {
        Database.ServerVersion = version;
        TDriver ui = New(ObjectKind::Table, "SCOTT");
        EXPECT_EQ(!FrameOf(ui).rgTableOrganization->Button(Frame::External)->isHidden(), external) << version;
        ui.Type("edTable", "");
        ui.Window().close();
    }
}

// Cancel in the question takes back the Cancel of the dialog. The button is clicked twice: the
// first answer keeps the dialog open, the second lets it go without creating a table.
TEST_F(CreateTable, TheDialogStaysOpenWhenItsSaveQuestionIsCancelled)
{
    QString name = "SCOTT.D3";
    TDialogScript dialogs;
    bool openAfterCancel = false;
    dialogs.Expect<TfmOraNewTableModal>([&openAfterCancel](TDriver& ui) {
        AddColumn(*dynamic_cast<TfmOraNewTableModal&>(ui.Window()).frmCreateTable, "ID", "NUMBER");
        ui.Click("buCancel");
        // Read while the dialog is still running and kept in a variable of the test, because it
        // will be closed by the time the expectations are checked.
        openAfterCancel = ui.Window().isVisible();
        ui.Click("buCancel");
    });
    // The two answers are used in the order in which they are queued, one for each click on
    // buCancel.
    dialogs.ExpectMessage("Save changes?", ModalResult::Cancel).ExpectMessage("Save changes?", ModalResult::No);
    EXPECT_FALSE(ShowNewTableDialog(Database, name));
    EXPECT_TRUE(openAfterCancel);
    EXPECT_TRUE(dialogs.IsDone());
    EXPECT_EQ(Executed(), QStringList());
}

} // namespace
} // namespace quillon::test
