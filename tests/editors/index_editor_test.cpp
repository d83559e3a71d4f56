/*
 * Drives the index editor window through its named controls and checks the list contents, the
 * generated DDL, the statements that reach the server and what the explorer is told. A typical
 * test prepares objects with SQL, opens or creates an index, changes controls, then compares
 * DDL(ui), the preview, with Executed(), the statements sent. Statements run through Prepare do
 * not show up in Executed(), so an empty list there means that the editor sent nothing. Dialogs
 * are scripted through TDialogScript before the action that opens them. The last tests hand
 * windows to SavePages or vary the server version.
 */
#include "editors/framework/compile_dialog.h"
#include "editors/indexes/index_editor.h"
#include "editors/support/editor_test.h"
#include "editors/table_properties/table_properties_dialog.h"
#include "metadata/tables/table.h"

namespace quillon::test {
namespace {

// Fixture for the index editor tests. The static helpers take the driver rather than keep a
// window, so a test may have several editors open, one after another or side by side. The lists
// they return belong to the window and must not be used after it is destroyed.
class IndexEditor : public TEditorTest {
protected:
    // The cast is to a reference, so a window of another type throws std::bad_cast here instead of
    // giving a null pointer that fails later.
    static TfmIndexView& Editor(const TDriver& ui) { return dynamic_cast<TfmIndexView&>(ui.Window()); }
    static TTreeList& Dest(const TDriver& ui) { return *Editor(ui).tlDest; }
    static TTreeList& Source(const TDriver& ui) { return *Editor(ui).tlSource; }

    // Starts a new index in SCOTT as if it had been asked for on a table of SCOTT. A table of
    // another schema needs its own TExplorerObject, because the schema is fixed here.
    TDriver NewOn(const QString& table)
    {
        TExplorerObject parent(&Database, ObjectKind::Table, table, "SCOTT");
        return New(ObjectKind::Index, "SCOTT", parent);
    }

    // Moves one column from the left list to the right one. It returns void because ASSERT_TRUE
    // needs that, and a failed assertion leaves this helper but not the calling test, which goes
    // on without the column.
    static void MoveOver(TDriver& ui, const QString& column)
    {
        TTreeNode* row = RowWithText(Source(ui), column);
        ASSERT_TRUE(row) << column.toStdString();
        // The action works on the focused row, so the focus has to be set before the click.
        Source(ui).SetFocusedNode(row);
        ui.Click("aMoveToRight");
    }

    /// A new non-unique index of the column that is LOCAL to the partitions of its table, on the Partitions page.
    TDriver NewLocalIndexOn(const QString& table, const QString& column)
    {
        TDriver ui = NewOn(table);
        MoveOver(ui, column);
        // LOCAL has to be chosen before the page is opened, since the Partitions tab is hidden
        // while the index has no partitioning.
        ui.Click("rbNonUnique").Set("cbSpecifyPartitioning", "LOCAL").OpenPage("tsPartitions");
        return ui;
    }
};

// The index belongs to SCOTT and its table to HR. If the editor took the parent's schema from the
// index, the schema box would read SCOTT and UNIT_NAME would be missing from the columns.
TEST_F(IndexEditor, AnIndexAskedForOnATableOfAnotherSchemaShowsThatTableAndItsColumns)
{
    Prepare({"CREATE TABLE HR.UNITS (UNIT_NO NUMBER, UNIT_NAME VARCHAR2(20))"});
    TExplorerObject parent(&Database, ObjectKind::Table, "UNITS", "HR");
    TDriver ui = New(ObjectKind::Index, "SCOTT", parent);
    EXPECT_EQ(ui.Text("cbParentSchema"), "HR");
    EXPECT_EQ(ui.Text("cbParentObject"), "UNITS");
    EXPECT_TRUE(Source(ui).Texts().contains("UNIT_NAME")) << Source(ui).Texts().join(", ");
}

// Walks one window through a refused compile, the creation and a later change. The steps depend on
// each other: Executed() grows from 0 to 1 to 2 statements, and the second is an ALTER only
// because the first created the index.
TEST_F(IndexEditor, CreatesAnIndexOnATableAndThenLocksItsDefinition)
{
    TDriver ui = NewOn("EMP");
    EXPECT_EQ(ui.Text("edName"), "INDEX1");
    EXPECT_TRUE(ui.IsChecked("rbNonUnique"));
    EXPECT_TRUE(ui.IsChecked("rbNoCompress"));
    EXPECT_TRUE(ui.IsChecked("chLogging"));
    EXPECT_TRUE(Source(ui).Texts().contains("ENAME"));

    TDialogScript dialogs;
    // No column has been moved over yet, so compiling stops at this message.
    dialogs.ExpectMessage("There is an error in entry field 'Index Columns'.");
    ui.Click("aCompile");

    MoveOver(ui, "ENAME");
    // A column that is moved over gets ASC by itself, and it leaves the left list, so it cannot be
    // picked twice.
    EXPECT_EQ(Dest(ui).Node(0)->Text(TfmIndexView::DestOrder), "ASC");
    EXPECT_FALSE(Source(ui).Texts().contains("ENAME"));
    const QString ddl = DDL(ui);
    // The preview has two spaces after CREATE where the statement sent below has one, so the two
    // prefixes are not interchangeable.
    EXPECT_TRUE(ddl.startsWith("CREATE  INDEX SCOTT.INDEX1 ON")) << ddl;
    EXPECT_TRUE(ddl.contains("ENAME ASC")) << ddl;
    EXPECT_FALSE(ddl.contains("NOLOGGING")) << ddl;
    // Covers both the refused compile and the preview: neither may send a statement.
    EXPECT_EQ(Executed(), QStringList());

    ui.Click("aCompile");
    ASSERT_EQ(Executed().size(), 1);
    EXPECT_TRUE(Executed()[0].startsWith("CREATE INDEX SCOTT.INDEX1 ON")) << Executed()[0];
    // After a creation the explorer gets the new index first and is then sent to its table, not to
    // the index.
    EXPECT_EQ(Explored.Nodes, (QStringList{"add SCOTT.INDEX1", "locate SCOTT.EMP"}));
    // These choices are part of the definition, which ALTER INDEX cannot change, so they must be
    // disabled as soon as the index exists.
    for (const char* locked :
         {"rbTable", "rbCluster", "cbParentObject", "cbSpecifyPartitioning", "rbUnique", "rbCompress", "chReverse"})
        EXPECT_FALSE(ui.IsEnabled(locked)) << locked;
    EXPECT_FALSE(ui.IsShown("tlSource"));
    EXPECT_EQ(Dest(ui).Texts(), QStringList{"ENAME"});

    // What ALTER INDEX carries can still change.
    ui.Set("chLogging", false).Click("aCompile");
    ASSERT_EQ(Executed().size(), 2);
    EXPECT_TRUE(Executed()[1].startsWith("ALTER INDEX SCOTT.INDEX1")) << Executed()[1];
    EXPECT_TRUE(Executed()[1].contains("NOLOGGING")) << Executed()[1];
}

// The rename is run behind the editor's back, so the window can learn of it only through the
// broadcast. Object carries the new name and OldName the one that the window still shows.
TEST_F(IndexEditor, FollowsARenameOfItsTable)
{
    Prepare({"CREATE TABLE SCOTT.NAMED (N NUMBER)", "CREATE INDEX SCOTT.NAMED_N ON SCOTT.NAMED (N)"});
    TDriver ui = Open(ObjectKind::Index, "SCOTT.NAMED_N");
    EXPECT_EQ(ui.Text("cbParentObject"), "NAMED");
    Prepare({"ALTER TABLE SCOTT.NAMED RENAME TO RENAMED"});
    WindowsManager().BroadcastObjectChange(
        {.Object = TObjectKey(&Database, ObjectKind::Table, "RENAMED", "SCOTT"), .OldName = "NAMED"});
    EXPECT_EQ(ui.Text("cbParentObject"), "RENAMED");
}

// The names hold blanks, lower case and a dot, so code that splits at every dot or drops the
// quotes would build a wrong statement. The name box takes the quoted form, while the object key
// holds the bare name.
TEST_F(IndexEditor, ANewNameRenamesTheIndexAndTheWindowFollowsIt)
{
    Prepare({"CREATE INDEX SCOTT.\"ix on E.N\" ON SCOTT.EMP (EMPNO, ENAME)"});
    TDriver ui = Open(ObjectKind::Index, "SCOTT.\"ix on E.N\"");
    EXPECT_TRUE(ui.IsEnabled("edName"));
    ui.Set("edName", "\"Ix.2 on E\"").Set("chLogging", false);
    ASSERT_TRUE(Editor(ui).CompileObject());
    ASSERT_EQ(Executed().size(), 2);
    // The rename has to come first, because the second statement already addresses the index by
    // its new name.
    EXPECT_EQ(Executed()[0], "ALTER INDEX SCOTT.\"ix on E.N\" RENAME TO \"Ix.2 on E\"");
    EXPECT_TRUE(Executed()[1].startsWith("ALTER INDEX SCOTT.\"Ix.2 on E\"")) << Executed()[1];
    EXPECT_TRUE(Executed()[1].contains("NOLOGGING")) << Executed()[1];
    EXPECT_EQ(Editor(ui).GetObjectKey().Name, "Ix.2 on E");
    // Opening the new name must find the window that is already open. A window still registered
    // under the old name would lead to a second editor for the same index.
    EXPECT_EQ(&Open(ObjectKind::Index, "SCOTT.\"Ix.2 on E\"").Window(), &ui.Window());
}

// Loading an index must not count as a change. Compiling then succeeds without a statement, and
// opening the same index again gives the same window.
TEST_F(IndexEditor, AnUntouchedIndexSendsNothing)
{
    TDriver ui = Open(ObjectKind::Index, "SCOTT.EMP_ENAME_IX");
    EXPECT_EQ(ui.Text("cbParentObject"), "EMP");
    EXPECT_TRUE(ui.IsChecked("rbNonUnique"));
    EXPECT_EQ(Dest(ui).Texts(), QStringList{"ENAME"});
    EXPECT_EQ(Dest(ui).Node(0)->Text(TfmIndexView::DestOrder), "ASC");
    EXPECT_TRUE(Editor(ui).CompileObject());
    EXPECT_EQ(Executed(), QStringList());
    EXPECT_EQ(&Open(ObjectKind::Index, "SCOTT.EMP_ENAME_IX").Window(), &ui.Window());
}

TEST_F(IndexEditor, AnExistingIndexShowsTheOrderOfEachColumn)
{
    // The descending column stands between two ascending ones, so an order that is read once for
    // the whole index, or shifted by a row, gives a wrong list.
    Prepare({"CREATE INDEX SCOTT.EMP_DEPT_SAL ON SCOTT.EMP (DEPTNO, SAL DESC, ENAME)"});
    TDriver ui = Open(ObjectKind::Index, "SCOTT.EMP_DEPT_SAL");
    // Oracle keeps a descending column as a hidden column with a system-made name, yet the list
    // has to show SAL.
    EXPECT_EQ(Dest(ui).Texts(), (QStringList{"DEPTNO", "SAL", "ENAME"}));
    QStringList orders;
    for (int i = 0; i < Dest(ui).Count(); ++i)
        orders << Dest(ui).Node(i)->Text(TfmIndexView::DestOrder);
    EXPECT_EQ(orders, (QStringList{"ASC", "DESC", "ASC"}));
    EXPECT_TRUE(Editor(ui).CompileObject());
    EXPECT_EQ(Executed(), QStringList());
}

// Follows three rows, two columns and one expression, through the buttons of the right list. Only
// a column has a place on the left, so an expression can be deleted but not moved there, and for a
// column it is the other way round.
TEST_F(IndexEditor, ColumnsMoveAndExpressionsStayOnTheRight)
{
    TDriver ui = NewOn("EMP");
    MoveOver(ui, "ENAME");
    MoveOver(ui, "JOB");
    ui.Click("aAddColumn");
    TTreeNode& expression = *Dest(ui).FocusedNode();
    Dest(ui).PostEditor();
    // The row is an expression from the moment it is added, before any text is typed.
    EXPECT_EQ(expression.Text(TfmIndexView::DestType), "EXPRESSION");
    Dest(ui).PostValue(expression, TfmIndexView::DestName, "UPPER(ENAME)");
    Dest(ui).PostValue(*Dest(ui).Node(1), TfmIndexView::DestOrder, "ASC");

    // Move up on the first row changes nothing; the expression cannot go to the left.
    Dest(ui).SetFocusedNode(Dest(ui).Node(0));
    EXPECT_FALSE(ui.IsEnabled("aMoveUp"));
    Dest(ui).SetFocusedNode(&expression);
    EXPECT_FALSE(ui.IsEnabled("aMoveToLeft"));
    // The expression moves from row 2 to row 1, which puts it between ENAME and JOB.
    ui.Click("aMoveUp");
    EXPECT_EQ(Dest(ui).Texts(), (QStringList{"ENAME", "UPPER(ENAME)", "JOB"}));

    const QString ddl = DDL(ui);
    // The expression gets parentheses of its own with the order outside them, and the entries
    // follow the order of the rows.
    EXPECT_TRUE(ddl.contains("ENAME ASC,\r\n  (UPPER(ENAME)) ASC,\r\n  JOB ASC")) << ddl;

    Dest(ui).SetFocusedNode(Dest(ui).Node(0));
    ui.Click("aMoveToLeft");
    EXPECT_TRUE(Source(ui).Texts().contains("ENAME"));
    // With ENAME gone the rows are the expression at 0 and JOB at 1, so this looks at a plain
    // column, which cannot be deleted.
    Dest(ui).SetFocusedNode(Dest(ui).Node(1));
    EXPECT_FALSE(ui.IsEnabled("aDeleteExpr"));
    Dest(ui).SetFocusedNode(Dest(ui).Node(0));
    ui.Click("aDeleteExpr");
    EXPECT_EQ(Dest(ui).Texts(), QStringList{"JOB"});
    ui.Click("aMoveAllToLeft");
    EXPECT_EQ(Dest(ui).Count(), 0);
    EXPECT_TRUE(Source(ui).Texts().contains("JOB"));
}

// Emitting NodeActivated stands in for the double click, so the handlers run without any mouse
// events.
TEST_F(IndexEditor, ADoubleClickMovesAColumnEitherWayButNotAnExpression)
{
    TDriver ui = NewOn("DEPT");
    EXPECT_EQ(Source(ui).Texts(), (QStringList{"DEPTNO", "DNAME", "LOC"}));
    emit Source(ui).NodeActivated(RowWithText(Source(ui), "DNAME"));
    emit Source(ui).NodeActivated(RowWithText(Source(ui), "DEPTNO"));
    EXPECT_EQ(Source(ui).Texts(), QStringList{"LOC"});
    // Columns are appended in the order in which they are activated: DNAME comes first although
    // DEPTNO precedes it in the table.
    EXPECT_EQ(Dest(ui).Texts(), (QStringList{"DNAME", "DEPTNO"}));
    EXPECT_EQ(Dest(ui).Node(1)->Text(TfmIndexView::DestOrder), "ASC");
    EXPECT_TRUE(Editor(ui).IsModified());

    ui.Click("aAddColumn");
    Dest(ui).PostValue(*Dest(ui).Node(2), TfmIndexView::DestName, "UPPER(LOC)");
    // Activating the expression changes nothing, while DNAME goes back. It is put at the end of
    // the left list, after LOC, and not at its old place in the table.
    emit Dest(ui).NodeActivated(Dest(ui).Node(2));
    emit Dest(ui).NodeActivated(RowWithText(Dest(ui), "DNAME"));
    EXPECT_EQ(Dest(ui).Texts(), (QStringList{"DEPTNO", "UPPER(LOC)"}));
    EXPECT_EQ(Source(ui).Texts(), (QStringList{"LOC", "DNAME"}));
}

// Covers the proposed name, the exclusion of REVERSE and NOSORT, and the column count that belongs
// to compression.
TEST_F(IndexEditor, OptionsExcludeEachOtherAndTheSchemaRenewsTheName)
{
    Prepare({"CREATE INDEX SCOTT.INDEX1 ON SCOTT.DEPT (LOC)"});
    TDriver ui = NewOn("EMP");
    // INDEX1 is taken in SCOTT, so the proposal is INDEX2. SYSTEM has no such index and the
    // proposal goes back to INDEX1.
    EXPECT_EQ(ui.Text("edName"), "INDEX2");
    ui.Set("cbSchema", "SYSTEM");
    EXPECT_EQ(ui.Text("edName"), "INDEX1");
    // Once the user has typed a name, changing the schema must leave it alone.
    ui.Type("edName", "MINE").Set("cbSchema", "SCOTT");
    EXPECT_EQ(ui.Text("edName"), "MINE");

    // The box ticked last stays ticked and clears the other.
    ui.Set("chReverse", true).Set("chNotSorted", true);
    EXPECT_TRUE(ui.IsChecked("chNotSorted"));
    EXPECT_FALSE(ui.IsChecked("chReverse"));
    ui.Set("chReverse", true);
    EXPECT_TRUE(ui.IsChecked("chReverse"));
    EXPECT_FALSE(ui.IsChecked("chNotSorted"));
    EXPECT_FALSE(ui.IsEnabled("seCompressCol"));
    ui.Click("rbCompress");
    EXPECT_TRUE(ui.IsEnabled("seCompressCol"));
}

// Makes one choice per pass in a fresh window and looks for its clause in the preview. Nothing is
// compiled, so each window still has changes when it closes.
TEST_F(IndexEditor, EachDefinitionChoiceOfANewIndexReachesTheStatement)
{
    // Clicking a check box toggles it, so chLogging, which starts ticked, yields NOLOGGING. Oracle
    // allows no compression prefix longer than the key of a non-unique index, so COMPRESS 2 needs
    // the two columns moved over below.
    const struct {
        const char* Control;
        int Columns; // of the compression, where it applies
        const char* Clause;
    } cases[] = {
        {"rbCompress", 1, "COMPRESS 1"},     {"rbCompress", 2, "COMPRESS 2"}, {"rbUnique", 0, "CREATE UNIQUE INDEX"},
        {"chLogging", 0, "NOLOGGING"},       {"chReverse", 0, "REVERSE"},     {"chNotSorted", 0, "NOSORT"},
        {"chInvisibleIndex", 0, "INVISIBLE"}};
    for (const auto& test : cases) {
        SCOPED_TRACE(std::string(test.Control) + " " + std::to_string(test.Columns));
        TDriver ui = NewOn("EMP");
        MoveOver(ui, "ENAME");
        MoveOver(ui, "JOB");
        ui.Click(test.Control);
        if (test.Columns > 0)
            Editor(ui).seCompressCol->SetValue(test.Columns);
        // simplified() turns line breaks and runs of blanks into single blanks, so that a clause
        // such as CREATE UNIQUE INDEX can be found whatever the layout.
        const QString ddl = DDL(ui).simplified();
        EXPECT_TRUE(ddl.contains(test.Clause)) << ddl;
        TDialogScript dialogs;
        // The answer must be scripted before close(), which asks about the unsaved index. The
        // forms are then destroyed so that the next pass starts with a new window.
        dialogs.ExpectMessage("Save changes?", ModalResult::No);
        ui.Window().close();
        DestroyAllForms();
    }
}

TEST_F(IndexEditor, AnOptionSetAndClearedAgainLeavesTheStatement)
{
    // A check box is its own way back, but a radio button is cleared by choosing its neighbour, so
    // Off can differ from On. The blank before COMPRESS keeps the search from matching inside
    // NOCOMPRESS.
    const struct {
        const char* On;
        const char* Off;
        const char* Clause;
    } cases[] = {{"chReverse", "chReverse", "REVERSE"},
                 {"chNotSorted", "chNotSorted", "NOSORT"},
                 {"rbUnique", "rbNonUnique", "UNIQUE"},
                 {"rbCompress", "rbNoCompress", " COMPRESS 2"},
                 {"chInvisibleIndex", "chInvisibleIndex", "INVISIBLE"}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.On);
        TDriver ui = NewOn("EMP");
        MoveOver(ui, "ENAME");
        MoveOver(ui, "JOB");
        // The count goes straight to the control, which is still disabled at this point. The
        // statement has to pick up the 2 once rbCompress is chosen and drop it again afterwards.
        Editor(ui).seCompressCol->SetValue(2);
        ui.Click(test.On);
        EXPECT_TRUE(DDL(ui).simplified().contains(test.Clause)) << DDL(ui);
        ui.Click(test.Off);
        EXPECT_FALSE(DDL(ui).simplified().contains(test.Clause)) << DDL(ui);
        // The column count follows the choice both ways.
        EXPECT_FALSE(ui.IsEnabled("seCompressCol"));
        TDialogScript dialogs;
        dialogs.ExpectMessage("Save changes?", ModalResult::No);
        ui.Window().close();
        DestroyAllForms();
    }
}

TEST_F(IndexEditor, AnExistingIndexShowsWhetherItIsInvisible)
{
    Prepare(
        {"CREATE INDEX SCOTT.EMP_JOB ON SCOTT.EMP (JOB) INVISIBLE", "CREATE INDEX SCOTT.EMP_MGR ON SCOTT.EMP (MGR)"});
    // The first entry names std::pair and so fixes the element type; the braces after it are
    // converted to that type.
    for (const auto& [name, invisible] : {std::pair{"SCOTT.EMP_JOB", true}, {"SCOTT.EMP_MGR", false}}) {
        TDriver ui = Open(ObjectKind::Index, name);
        EXPECT_EQ(ui.IsChecked("chInvisibleIndex"), invisible) << name;
        // Compiling without a change shows that loading the box, ticked or not, does not turn into
        // an ALTER.
        EXPECT_TRUE(Editor(ui).CompileObject());
        EXPECT_EQ(Executed(), QStringList()) << name;
    }
}

// Sets uniqueness, compression and partitioning on a table index first, then switches to a
// cluster. Each of them must be reset and not merely disabled, or it would still end up in the
// statement.
TEST_F(IndexEditor, AClusterIndexCoversTheClusterKeyAndDropsTheTableIndexChoices)
{
    Prepare({"CREATE CLUSTER SCOTT.BY_DEPT (DEPTNO NUMBER(2)) INDEX"});
    TDriver ui = NewOn("EMP");
    // What only a table index takes is taken back.
    MoveOver(ui, "EMPNO");
    ui.Click("rbUnique").Click("rbCompress").Set("cbSpecifyPartitioning", "GLOBAL");
    ASSERT_TRUE(Editor(ui).tsPartitions->TabVisible());
    ui.Click("rbCluster");
    EXPECT_EQ(Editor(ui).cbSpecifyPartitioning->currentIndex(), 0);
    EXPECT_FALSE(Editor(ui).tsPartitions->TabVisible());
    EXPECT_TRUE(ui.IsChecked("rbNoCompress"));
    EXPECT_EQ(ui.Text("laParentObject"), "Cluster name");
    EXPECT_EQ(ui.Text("cbParentObject"), "BY_DEPT");
    // The cluster key replaces the EMPNO that was picked by hand. The list only shows it: the
    // statement names the cluster and no columns.
    EXPECT_EQ(Dest(ui).Texts(), QStringList{"DEPTNO"});
    EXPECT_TRUE(ui.IsChecked("rbNonUnique"));
    EXPECT_FALSE(ui.IsEnabled("rbUnique"));
    EXPECT_FALSE(ui.IsEnabled("cbSpecifyPartitioning"));
    const QString ddl = DDL(ui);
    EXPECT_TRUE(ddl.contains("INDEX SCOTT.INDEX1 ON\r\nCLUSTER SCOTT.BY_DEPT")) << ddl;
    EXPECT_FALSE(ddl.contains("DEPTNO")) << ddl;
    // The blank before COMPRESS lets a NOCOMPRESS in the statement pass.
    for (const char* word : {"UNIQUE", "PARTITION", " COMPRESS"})
        EXPECT_FALSE(ddl.contains(word)) << word << "\n" << ddl;
    ui.Click("aCompile");
    ASSERT_EQ(Executed().size(), 1);
    // Unlike an index on a table, a cluster index is added without a table being located
    // afterwards.
    EXPECT_EQ(Explored.Nodes, QStringList{"add SCOTT.INDEX1"});
}

TEST_F(IndexEditor, AnIndexAskedForOnAClusterIsAClusterIndexAndABitmapIndexOpensAsOne)
{
    Prepare({"CREATE CLUSTER SCOTT.BY_DEPT (DEPTNO NUMBER(2)) INDEX",
             "CREATE CLUSTER SCOTT.BY_JOB (JOB VARCHAR2(9)) INDEX"});
    // There are two clusters, so BY_JOB in the box shows that the parent was used and not simply
    // the first cluster, BY_DEPT.
    TExplorerObject parent(&Database, ObjectKind::Cluster, "BY_JOB", "SCOTT");
    TDriver ui = New(ObjectKind::Index, "SCOTT", parent);
    EXPECT_TRUE(ui.IsChecked("rbCluster"));
    EXPECT_EQ(ui.Text("cbParentObject"), "BY_JOB");
    EXPECT_TRUE(DDL(ui).contains("CLUSTER SCOTT.BY_JOB")) << DDL(ui);

    Prepare({"CREATE BITMAP INDEX SCOTT.EMP_JOB ON SCOTT.EMP (JOB)"});
    TDriver bitmap = Open(ObjectKind::Index, "SCOTT.EMP_JOB");
    EXPECT_TRUE(bitmap.IsChecked("rbBitmap"));
    // Bitmap is an alternative to the table and cluster choices, so an index that opens as bitmap
    // must leave rbTable clear even though it lies on a table.
    EXPECT_FALSE(bitmap.IsChecked("rbTable"));
}

// Builds a GLOBAL index by hand and checks that its keys and rows survive edits elsewhere in the
// window. The rows belong to the index alone and must not reach the partitioning of EMP.
TEST_F(IndexEditor, AGlobalIndexTakesItsKeysFromTheIndexColumnsAndKeepsTypedPartitions)
{
    TDriver ui = NewOn("EMP");
    MoveOver(ui, "EMPNO");
    MoveOver(ui, "ENAME");
    ui.Set("cbSpecifyPartitioning", "GLOBAL");
    EXPECT_TRUE(Editor(ui).tsPartitions->TabVisible());
    TIndexPartitionsPage& page = *Editor(ui).frmPartitions;
    EXPECT_EQ(page.cbPartitioningType->count(), 2);
    // The keys on offer are the columns of the index, not those of the table.
    EXPECT_EQ(page.dlPartitionKeys->AvailableCaptions(), (QStringList{"EMPNO", "ENAME"}));
    page.dlPartitionKeys->SetSelectedCaptions({"EMPNO"});

    ui.OpenPage("tsPartitions");
    TDialogScript dialogs;
    // A new row opens its properties at once.
    for (int i = 0; i < 3; ++i)
        dialogs.Expect<TfmTableProp>([](TDriver& dialog) { dialog.Click("OkCancelFrame.buOK"); });
    // The prefix before the dot addresses a control inside the embedded partitions frame.
    ui.Click("frmPartitions.aAddPartition").Click("frmPartitions.aAddPartition");
    EXPECT_EQ(page.tlPartitions->Texts(), (QStringList{"Partition1", "Partition2"}));
    page.tlPartitions->PostValue(*page.tlPartitions->Node(0), TIndexPartitionsPage::ColValues, "1000");
    // Oracle requires the highest range partition of a global index to be bounded by MAXVALUE, so
    // the last row gets it.
    page.tlPartitions->PostValue(*page.tlPartitions->Node(1), TIndexPartitionsPage::ColValues, "MAXVALUE");
    // Editing another control used to rebuild the page and lose what was typed.
    ui.OpenPage("tsObject").Set("chLogging", true);
    EXPECT_EQ(page.tlPartitions->Count(), 2);
    EXPECT_EQ(page.dlPartitionKeys->SelectedCaptions(), QStringList{"EMPNO"});

    const QString ddl = DDL(ui);
    EXPECT_TRUE(ddl.contains("GLOBAL PARTITION BY RANGE (EMPNO)")) << ddl;
    EXPECT_TRUE(ddl.contains("PARTITION Partition1") || ddl.contains("PARTITION PARTITION1")) << ddl;
    EXPECT_TRUE(ddl.contains("VALUES LESS THAN (MAXVALUE)")) << ddl;

    // The keys follow the index columns; the table keeps no partition of the index.
    Dest(ui).SetFocusedNode(Dest(ui).Node(1));
    ui.Click("aMoveToLeft");
    // The two lists are joined because EMPNO may stand in either of them. What matters is that
    // ENAME, no longer an index column, is in neither.
    EXPECT_EQ(page.dlPartitionKeys->AvailableCaptions() + page.dlPartitionKeys->SelectedCaptions(),
              QStringList{"EMPNO"});
    TOraTable& emp = *Database.Get<TOraTables>().FindItem("EMP", "SCOTT");
    EXPECT_EQ(emp.GetProperties().GetPartitioning().Partitions.Count(), 0);

    // Numbering follows the position.
    ui.OpenPage("tsPartitions");
    page.tlPartitions->SetFocusedNode(page.tlPartitions->Node(0));
    // Deleting row 0 leaves the old Partition2. The new row becomes the second one and takes its
    // number from that position, so it is called Partition2 as well.
    ui.Click("frmPartitions.aDeletePartition").Click("frmPartitions.aAddPartition");
    EXPECT_EQ(page.tlPartitions->Texts(), (QStringList{"Partition2", "Partition2"}));
}

// The dialog works on a copy that reaches the row on OK and is dropped on Cancel. The table object
// is shared through the database, so the end of the test checks that it was neither given
// partitions nor marked as modified.
TEST_F(IndexEditor, ThePropertiesDialogChangesOnlyTheRowsCopy)
{
    TDriver ui = NewOn("EMP");
    MoveOver(ui, "EMPNO");
    ui.Set("cbSpecifyPartitioning", "GLOBAL").OpenPage("tsPartitions");
    TIndexPartitionsPage& page = *Editor(ui).frmPartitions;
    TDialogScript dialogs;
    dialogs.Expect<TfmTableProp>([](TDriver& dialog) {
        EXPECT_FALSE(dialog.IsShown("edPartitionName"));
        dialog.Set("frmTableProp.cbTableSpace", "USERS").Click("OkCancelFrame.buCancel");
    });
    ui.Click("frmPartitions.aAddPartition");
    // Cancel discards the properties but not the new row, which stays with its defaults.
    EXPECT_EQ(page.tlPartitions->Node(0)->Text(TIndexPartitionsPage::ColAttributes), "< Default >");

    dialogs.Expect<TfmTableProp>(
        [](TDriver& dialog) { dialog.Set("frmTableProp.cbTableSpace", "USERS").Click("OkCancelFrame.buOK"); });
    ui.Click("frmPartitions.aEditPartition");
    EXPECT_EQ(page.tlPartitions->Node(0)->Text(TIndexPartitionsPage::ColAttributes), "USERS");
    // The button of a row's cell opens that row, whichever was focused.
    dialogs.Expect<TfmTableProp>([](TDriver& dialog) { dialog.Click("OkCancelFrame.buCancel"); });
    ui.Click("frmPartitions.aAddPartition");
    ASSERT_EQ(page.tlPartitions->Count(), 2);
    dialogs.Expect<TfmTableProp>(
        [](TDriver& dialog) { dialog.Set("frmTableProp.cbTableSpace", "SYSTEM").Click("OkCancelFrame.buOK"); });
    // The cell's handler is given its row explicitly. Had it used the focused row instead, the
    // SYSTEM meant for row 0 could have landed in row 1.
    page.tlPartitions->Column(TIndexPartitionsPage::ColAttributes).OnButtonClick(*page.tlPartitions->Node(0));
    EXPECT_TRUE(dialogs.IsDone());
    EXPECT_EQ(page.tlPartitions->Node(0)->Text(TIndexPartitionsPage::ColAttributes), "SYSTEM");
    EXPECT_EQ(page.tlPartitions->Node(1)->Text(TIndexPartitionsPage::ColAttributes), "< Default >");
    // One row is left, so a single MAXVALUE bound is enough to complete the statement.
    page.tlPartitions->Node(1)->Delete();
    dialogs.Expect<TfmTableProp>(
        [](TDriver& dialog) { dialog.Set("frmTableProp.cbTableSpace", "USERS").Click("OkCancelFrame.buOK"); });
    page.tlPartitions->Column(TIndexPartitionsPage::ColAttributes).OnButtonClick(*page.tlPartitions->Node(0));
    page.dlPartitionKeys->SetSelectedCaptions({"EMPNO"});
    page.tlPartitions->PostValue(*page.tlPartitions->Node(0), TIndexPartitionsPage::ColValues, "MAXVALUE");
    EXPECT_TRUE(DDL(ui).contains("TABLESPACE USERS")) << DDL(ui);
    TOraTable& emp = *Database.Get<TOraTables>().FindItem("EMP", "SCOTT");
    EXPECT_EQ(emp.GetProperties().GetPartitioning().Partitions.Count(), 0);
    EXPECT_FALSE(emp.HasModifications());
}

// Sends the extents through the dialog twice. The second visit confirms them unchanged, so a value
// lost on loading or on writing back would be missing from the DDL.
TEST_F(IndexEditor, ThePropertiesDialogKeepsTheExtentsOfAPartition)
{
    TDriver ui = NewOn("EMP");
    MoveOver(ui, "EMPNO");
    ui.Set("cbSpecifyPartitioning", "GLOBAL").OpenPage("tsPartitions");
    TIndexPartitionsPage& page = *Editor(ui).frmPartitions;
    page.dlPartitionKeys->SetSelectedCaptions({"EMPNO"});
    TDialogScript dialogs;
    dialogs.Expect<TfmTableProp>([](TDriver& dialog) {
        dialog.Set("frmTableProp.cbMinExtents", "2").Set("frmTableProp.cbMaxValueExtents", "40");
        dialog.Click("OkCancelFrame.buOK");
    });
    ui.Click("frmPartitions.aAddPartition");
    page.tlPartitions->PostValue(*page.tlPartitions->Node(0), TIndexPartitionsPage::ColValues, "MAXVALUE");
    // Opened again, the dialog shows what was given the first time.
    dialogs.Expect<TfmTableProp>([](TDriver& dialog) {
        EXPECT_EQ(dialog.Text("frmTableProp.cbMinExtents"), "2");
        EXPECT_EQ(dialog.Text("frmTableProp.cbMaxValueExtents"), "40");
        dialog.Click("OkCancelFrame.buOK");
    });
    ui.Click("frmPartitions.aEditPartition");
    const QString ddl = DDL(ui);
    EXPECT_TRUE(ddl.contains("MINEXTENTS 2")) << ddl;
    EXPECT_TRUE(ddl.contains("MAXEXTENTS 40")) << ddl;
}

// LOCAL may be chosen for any table; the check comes when the Partitions page is to be opened,
// which is refused with a message while the old page stays active.
TEST_F(IndexEditor, ALocalIndexNeedsAPartitionedTable)
{
    TDriver ui = NewOn("EMP");
    MoveOver(ui, "EMPNO");
    const QComboBox& methods = *Editor(ui).frmPartitions->cbPartitioningType;
    using Choice = std::pair<const char*, int>;
    // GLOBAL offers 2 methods and LOCAL 3. Going back and forth and choosing GLOBAL twice running
    // shows that the list is refilled and not appended to.
    for (const auto& [choice, count] :
         {Choice{"GLOBAL", 2}, {"LOCAL", 3}, {"GLOBAL", 2}, {"GLOBAL", 2}, {"LOCAL", 3}}) {
        ui.Set("cbSpecifyPartitioning", choice);
        EXPECT_EQ(methods.count(), count) << choice;
    }
    TDialogScript dialogs;
    dialogs.ExpectMessage("The specified table is not partitioned");
    EXPECT_FALSE(Editor(ui).Pages->SetActivePage(Editor(ui).tsPartitions));
    EXPECT_NE(Editor(ui).Pages->ActivePage(), Editor(ui).tsPartitions);
}

TEST_F(IndexEditor, ALocalIndexNeedsATableNamedInASchema)
{
    // A schema without tables leaves the table box empty while the schema box names the schema.
    Prepare({"CREATE USER NOBODY IDENTIFIED BY x"});
    TDriver ui = New(ObjectKind::Index, "NOBODY");
    // These two are the precondition of the test: with a table in the box another check would
    // answer.
    ASSERT_EQ(ui.Text("cbParentObject"), "");
    ASSERT_EQ(ui.Text("cbParentSchema"), "NOBODY");
    ui.Set("cbSpecifyPartitioning", "LOCAL");
    TDialogScript dialogs;
    dialogs.ExpectMessage("Table is not specified");
    EXPECT_FALSE(Editor(ui).Pages->SetActivePage(Editor(ui).tsPartitions));
    EXPECT_TRUE(dialogs.IsDone());
    EXPECT_NE(Editor(ui).Pages->ActivePage(), Editor(ui).tsPartitions);
}

// The partitions come from the table, so rows, keys and method are shown but cannot be edited.
// After the creation the page must still show the same rows.
TEST_F(IndexEditor, ALocalIndexTakesThePartitionsOfItsTable)
{
    Prepare({"CREATE TABLE SCOTT.SALES (ID NUMBER, AMOUNT NUMBER) PARTITION BY RANGE (ID) "
             "(PARTITION P1 VALUES LESS THAN (100), PARTITION P2 VALUES LESS THAN (MAXVALUE))"});
    TDriver ui = NewLocalIndexOn("SALES", "ID");
    TIndexPartitionsPage& page = *Editor(ui).frmPartitions;
    EXPECT_EQ(page.tlPartitions->Texts(), (QStringList{"P1", "P2"}));
    EXPECT_EQ(page.dlPartitionKeys->SelectedCaptions(), QStringList{"ID"});
    EXPECT_FALSE(page.tlPartitions->CanEdit(*page.tlPartitions->Node(0), TIndexPartitionsPage::ColPartition));
    EXPECT_FALSE(ui.IsEnabled("frmPartitions.aAddPartition"));
    EXPECT_FALSE(ui.IsEnabled("frmPartitions.cbPartitioningType"));

    ui.OpenPage("tsObject").Click("aCompile");
    ASSERT_EQ(Executed().size(), 1);
    EXPECT_TRUE(Executed()[0].contains("LOCAL ( PARTITION P1")) << Executed()[0];
    // The bounds belong to the table. A LOCAL clause only names the partitions, and Oracle takes
    // their limits from the table.
    EXPECT_FALSE(Executed()[0].contains("LESS THAN")) << Executed()[0];
    EXPECT_TRUE(Editor(ui).tsPartitions->TabVisible());
    EXPECT_EQ(ui.Text("cbSpecifyPartitioning"), "LOCAL");
    EXPECT_EQ(page.tlPartitions->Texts(), (QStringList{"P1", "P2"}));
}

// Checks the subpartitions in the statement and then in the data dictionary, where S1 and S2 make
// a count of 2 for the default name INDEX1.
TEST_F(IndexEditor, ALocalIndexOnACompositeTableTakesItsSubpartitionsToo)
{
    Prepare({"CREATE TABLE SCOTT.PARTS (N NUMBER, K CHAR(1)) PARTITION BY RANGE (N) SUBPARTITION BY LIST (K) "
             "(PARTITION P1 VALUES LESS THAN (10) (SUBPARTITION S1 VALUES ('a'), SUBPARTITION S2 VALUES (DEFAULT)))"});
    TDriver ui = NewLocalIndexOn("PARTS", "N");
    TIndexPartitionsPage& page = *Editor(ui).frmPartitions;
    EXPECT_TRUE(page.chComposite->isChecked());
    ui.OpenPage("tsObject").Click("aCompile");
    ASSERT_EQ(Executed().size(), 1);
    const QString sent = Executed()[0].simplified();
    EXPECT_TRUE(sent.contains("PARTITION P1")) << sent;
    EXPECT_TRUE(sent.contains("SUBPARTITION S1")) << sent;
    EXPECT_TRUE(sent.contains("SUBPARTITION S2")) << sent;
    EXPECT_EQ(Sandbox.Value("SELECT COUNT(*) FROM DBA_IND_SUBPARTITIONS WHERE INDEX_NAME = 'INDEX1'"), "2");
}

TEST_F(IndexEditor, AnExistingPartitionedIndexShowsWhetherItIsCompositeAndItsKeys)
{
    Prepare({"CREATE TABLE SCOTT.PARTS (N NUMBER, K CHAR(1)) PARTITION BY RANGE (N) SUBPARTITION BY LIST (K) "
             "(PARTITION P1 VALUES LESS THAN (10) (SUBPARTITION S1 VALUES ('a'), SUBPARTITION S2 VALUES (DEFAULT)))",
             "CREATE INDEX SCOTT.PARTS_L ON SCOTT.PARTS (N) LOCAL",
             "CREATE INDEX SCOTT.EMP_G ON SCOTT.EMP (EMPNO) GLOBAL PARTITION BY RANGE (EMPNO) "
             "(PARTITION P1 VALUES LESS THAN (MAXVALUE))"});
    // A local index is partitioned by the keys of its table, which need not be among its own columns.
    const struct {
        const char* Index;
        bool Composite;
        QStringList Keys, SubKeys;
    } cases[]{{"SCOTT.PARTS_L", true, {"N"}, {"K"}}, {"SCOTT.EMP_G", false, {"EMPNO"}, {}}};
    for (const auto& test : cases) {
        TDriver ui = Open(ObjectKind::Index, test.Index);
        ui.OpenPage("tsPartitions");
        const TIndexPartitionsPage& page = *Editor(ui).frmPartitions;
        EXPECT_EQ(page.chComposite->isChecked(), test.Composite) << test.Index;
        EXPECT_EQ(page.dlPartitionKeys->SelectedCaptions(), test.Keys) << test.Index;
        EXPECT_EQ(page.dlSubKeys->SelectedCaptions(), test.SubKeys) << test.Index;
    }
}

// Deleting a partition of an existing index runs its own DROP at once and does not wait for a
// compile, so the row may go only after the statement was carried out.
TEST_F(IndexEditor, DeletingAPartitionOfAnExistingIndexDropsItOnlyWhenTheServerDoes)
{
    Prepare({"CREATE INDEX SCOTT.EMP_G ON SCOTT.EMP (EMPNO) GLOBAL PARTITION BY RANGE (EMPNO) "
             "(PARTITION P1 VALUES LESS THAN (1005), PARTITION P2 VALUES LESS THAN (MAXVALUE))"});
    TDriver ui = Open(ObjectKind::Index, "SCOTT.EMP_G");
    EXPECT_EQ(ui.Text("cbSpecifyPartitioning"), "GLOBAL");
    ui.OpenPage("tsPartitions");
    TIndexPartitionsPage& page = *Editor(ui).frmPartitions;
    EXPECT_EQ(page.tlPartitions->Texts(), (QStringList{"P1", "P2"}));
    EXPECT_EQ(page.dlPartitionKeys->SelectedCaptions(), QStringList{"EMPNO"});
    EXPECT_FALSE(ui.IsEnabled("frmPartitions.aAddPartition"));

    // With this setting the statement is shown in a window first, which lets the test decide
    // whether it is run.
    Settings.GetConfirmations().ShowCompileWindow = true;
    TDialogScript dialogs;
    dialogs.Expect<TfmCompile>([](TDriver& dialog) { dialog.Click("buRollback"); });
    // The row has to be P1, since Oracle does not drop the highest partition of a global index.
    page.tlPartitions->SetFocusedNode(page.tlPartitions->Node(0));
    ui.Click("frmPartitions.aDeletePartition");
    EXPECT_EQ(page.tlPartitions->Texts(), (QStringList{"P1", "P2"}));
    EXPECT_EQ(Executed(), QStringList());

    dialogs.Expect<TfmCompile>([](TDriver& dialog) { dialog.Click("buRepeat"); });
    // The refused attempt left P1 in the list and focused, so the second click aims at the same
    // row.
    ui.Click("frmPartitions.aDeletePartition");
    EXPECT_EQ(Executed(), QStringList{"ALTER INDEX SCOTT.EMP_G DROP PARTITION P1"});
    EXPECT_EQ(page.tlPartitions->Texts(), QStringList{"P2"});
    // The drop is already done, so compiling must not send it again and the count stays at 1.
    EXPECT_TRUE(Editor(ui).CompileObject());
    EXPECT_EQ(Executed().size(), 1);
}

// Both cases run in the same window and their order matters: the first renames IX_A to IX_B, the
// second finds that name in place and changes only the logging. A rename replaces the node, any
// other change updates it, and the old name is reported only for the rename.
TEST_F(IndexEditor, ARenameReplacesTheExplorersNodeAndTellsTheOldNameWhereAnotherChangeUpdatesIt)
{
    Prepare({"CREATE INDEX SCOTT.IX_A ON SCOTT.EMP (EMPNO, ENAME)"});
    TDriver ui = Open(ObjectKind::Index, "SCOTT.IX_A");
    const struct {
        const char* Name;
        bool Logging;
        QStringList Nodes;
        const char* OldName;
    } cases[]{{"IX_B", true, {"remove SCOTT.IX_A", "add SCOTT.IX_B", "locate SCOTT.EMP"}, "IX_A"},
              {"IX_B", false, {"update SCOTT.IX_B", "locate SCOTT.EMP"}, ""}};
    for (const auto& test : cases) {
        // The records add up over the passes, so they are cleared to leave only what this compile
        // reports.
        Explored.Nodes.clear();
        Explored.Changes.clear();
        ui.Set("edName", test.Name).Set("chLogging", test.Logging);
        ASSERT_TRUE(Editor(ui).CompileObject());
        EXPECT_EQ(Explored.Nodes, test.Nodes);
        ASSERT_FALSE(Explored.Changes.isEmpty());
        EXPECT_EQ(Explored.Changes[0].Object.Name, "IX_B");
        EXPECT_EQ(Explored.Changes[0].OldName, test.OldName);
    }
}

// ENAME is a valid column, so the refusal can come only from the blank expression beside it.
TEST_F(IndexEditor, AnExpressionOfBlanksIsRefusedLikeAnEmptyOne)
{
    TDriver ui = NewOn("EMP");
    MoveOver(ui, "ENAME");
    ui.Click("aAddColumn");
    Dest(ui).PostEditor();
    Dest(ui).PostValue(*Dest(ui).FocusedNode(), TfmIndexView::DestName, "   ");
    TDialogScript dialogs;
    dialogs.ExpectMessage("There is an error in entry field 'Index Columns'.");
    ui.Click("aCompile");
    EXPECT_TRUE(dialogs.IsDone());
    EXPECT_EQ(Executed(), QStringList());
}

// Ticking one box clears the other, so an exclusion that simply inverted its neighbour would tick
// it again on clearing. Both directions are tried.
TEST_F(IndexEditor, ClearingReverseOrNoSortLeavesTheOtherCleared)
{
    TDriver ui = NewOn("EMP");
    MoveOver(ui, "ENAME");
    for (const auto& [box, other] : {std::pair{"chReverse", "chNotSorted"}, {"chNotSorted", "chReverse"}}) {
        ui.Set(box, true).Set(box, false);
        EXPECT_FALSE(ui.IsChecked(other)) << box;
        const QString ddl = DDL(ui);
        EXPECT_FALSE(ddl.contains("NOSORT") || ddl.contains("REVERSE")) << box << "\n" << ddl;
    }
}

using GalleryEditors = TEditorTest;

// Makes no check of its own and only hands the window's pages to SavePages. The suite name is an
// alias of the base fixture, so GoogleTest sees the same class wherever that alias is declared.
TEST_F(GalleryEditors, Index)
{
    TExplorerObject parent(&Database, ObjectKind::Table, "EMP", "SCOTT");
    TDriver ui = New(ObjectKind::Index, "SCOTT", parent);
    SavePages(Sized(ui.Window()), "editors-index");
}

// An existing index with two partitions fills the Partitions page, which is hidden for the new
// index above.
TEST_F(GalleryEditors, PartitionedIndex)
{
    Prepare({"CREATE INDEX SCOTT.EMP_G ON SCOTT.EMP (EMPNO) GLOBAL PARTITION BY RANGE (EMPNO) "
             "(PARTITION P1 VALUES LESS THAN (1005), PARTITION P2 VALUES LESS THAN (MAXVALUE))"});
    SavePages(Sized(Open(ObjectKind::Index, "SCOTT.EMP_G").Window()), "editors-index-partitioned");
}

// The boundary lies between two neighbouring values: 110000 hides the box and 110001 offers it.
TEST_F(IndexEditor, InvisibleIsOfferedOnlyAfterRelease11Itself)
{
    for (const auto& [version, offered] : {std::pair{110000, false}, {110001, true}}) {
        // The version is set before the window is created, so that the editor already sees it
        // while it is being built.
        Database.ServerVersion = version;
        TDriver ui = NewOn("EMP");
        // isHidden() tells whether the box itself was hidden. isVisible() would also be false when
        // merely a parent, such as an inactive page, is not shown.
        EXPECT_EQ(!Editor(ui).chInvisibleIndex->isHidden(), offered) << version;
        ui.Window().close();
    }
}

} // namespace
} // namespace quillon::test
