/*
 * Exercises the table editor window with its lists, object tree, data and description pages, and
 * the column dialog with the TFieldFrame inside it. A test shapes the schema with Prepare, opens a
 * window through Open, which returns a TDriver around it, or fills a bare frame, and then works
 * through actions, pages and boxes. Answers to dialogs and messages are queued before the command
 * that raises them. Outcomes are read from the widgets, from the statements the sandbox recorded,
 * or from queries on its dictionary. The functions in routes are global, so a test that sets one
 * resets it with a scope guard. Settings such as ServerVersion are put in place before the frame
 * or window that depends on them is filled.
 */
#include "controls/core/widget_tree.h"
#include "datagrid/frame/transfer_routes.h"
#include "datagrid/oracle/ora_data_frame.h"
#include "editors/columns/field_dialog.h"
#include "editors/framework/compile_dialog.h"
#include "editors/support/editor_test.h"
#include "editors/tables/object_type_frame.h"
#include "editors/tables/table_editor.h"
#include "editors/tables/table_routes.h"
#include "foundation/support/scripted_messages.h"
#include "metadata/views/view.h"
#include "oracle/query.h"
#include "platform/registry.h"
#include "server/server.h"
#include "shell/windows/host_list_window.h"

#include "sqleditor/frames/edit_frame.h"
#include "sqleditor/support/editor_testing.h"
#include <QClipboard>
#include <QGuiApplication>
#include <QRegularExpression>

namespace quillon::test {
namespace {

/// The least window of a view that holds the lists the way a view editor does.
class TfmSampleView : public TObjectEditor<TOraView> {
public:
    // Ties each tab sheet to the list frame that fills it, which is all this window needs to show
    // the parts of a view.
    TfmSampleView()
    {
        AddSubObjectPage(tsFields, frmFields);
        AddSubObjectPage(tsChecks, frmChecks);
        AddSubObjectPage(tsTriggers, frmTriggers);
    }
    // Loading and storing do nothing because the tests look at the lists alone, and those are
    // filled through the pages registered in the constructor.
    void LoadItem(TOraView&) override {}
    void StoreItem(TOraView&) override {}

    // The tests reach these pages by name, as in OpenPage("tsFields"), so a renamed member has to
    // be renamed in those strings too.
    CONTROL(TTabSheet, tsFields, "Fields");
    CONTROL(TFieldsFrame, frmFields);
    CONTROL(TTabSheet, tsChecks, "Checks");
    CONTROL(TChecksFrame, frmChecks);
    CONTROL(TTabSheet, tsTriggers, "Triggers");
    CONTROL(TTriggersFrame, frmTriggers);
};

// Gives the popup menu of the object tree. The tests call its aboutToShow() to bring the tree's
// commands up to date with the focused node, without a menu appearing on the screen.
QMenu& pmExplorerOf(TfmTableView& editor)
{
    return *editor.pmExplorer;
}

using testing::ElementsAre;

// Fixture for the window and for bare column frames. Its helpers leave state behind that a test
// has to reckon with: OpenWhileDeptRowsLoad returns with a query still held, and
// RegisterRestricted leaves a second database registered.
class TableEditor : public TEditorTest {
protected:
    /// Shows in `frame` a new column named `name` of a new table, or `field` of a table there is.
    void OpenColumn(TFieldFrame& frame, const QString& name, TOraFieldBase* field = nullptr)
    {
        // The database is bound before the column is loaded, because the lists of schemas, types
        // and sequences are drawn from it.
        frame.BindDatabase(&Database);
        frame.InitFrameForTable(nullptr, name, field);
    }
    // The cast is to a reference, so a window of another class throws std::bad_cast here instead
    // of handing a null pointer to the test.
    static TfmTableView& Editor(const TDriver& ui) { return dynamic_cast<TfmTableView&>(ui.Window()); }
    /// DEPT's editor back on its Fields page while the rows that its Data page asked for are still held by the server.
    TDriver OpenWhileDeptRowsLoad()
    {
        // Queries have to run in the background here: run in the calling thread, the held one
        // would block OpenPage and the test with it.
        Database.AsyncQueryExecution = true;
        // The hold is set before the Data page is opened and matches the text of the grid's own
        // query, which reads ROWID from the quoted table name. The rows stay held until a test
        // calls Sandbox.Release() or has the load cancelled.
        Sandbox.Hold("ROWID FROM \"SCOTT\".\"DEPT\"");
        TDriver ui = Open(ObjectKind::Table, "SCOTT.DEPT");
        ui.OpenPage("tsData");
        // Waiting until the query has reached the server keeps the busy check below from racing
        // with the thread that sends it.
        EXPECT_TRUE(Sandbox.WaitUntilHeld()) << Sandbox.Journal().join("\n").toStdString();
        EXPECT_TRUE(Editor(ui).IsDataBusy());
        ui.OpenPage("tsFields");
        return ui;
    }
    /// The folder of the editor's object tree that holds the parts of a kind.
    static TTreeNode* TreeFolder(TTreeList& tree, ObjectKind kind)
    {
        // The level is tested as well as the kind, so that a part deeper in the tree that carries
        // the same kind is not taken for the folder. The result is null when the table has no
        // folder of that kind, which is why callers assert it or rely on a sample table that has
        // one.
        return tree.FindNode([kind](const TTreeNode& node) { return node.Level() == 0 && node.Kind() == kind; });
    }
    /// EMP's editor with its object tree shown.
    TDriver OpenEmpWithItsTree()
    {
        // Set before the window is opened, so that the tree is there from the start.
        Settings.GetToolOptions().TableEditor.ShowObjExplorer = true;
        return Open(ObjectKind::Table, "SCOTT.EMP");
    }
    /// A second database, connected, that shows only the given schemas.
    TOraDatabase& RegisterRestricted(const QString& alias, const TSandboxDatabase& sandbox, const QStringList& schemas)
    {
        TOraDatabase& database = Register(alias, sandbox);
        // The restriction is in place before the connection is made, so names read on connecting
        // are already limited to the given schemas.
        database.SchemasRestricted = true;
        database.SchemasRestrictionList = schemas;
        database.ConnectOrThrow();
        return database;
    }
};

TEST_F(TableEditor, ShowsTheTabsThatTheKindOfTableHas)
{
    Prepare({"CREATE GLOBAL TEMPORARY TABLE SCOTT.SCRATCH (ID NUMBER) ON COMMIT PRESERVE ROWS",
             "CREATE CLUSTER SCOTT.BY_REGION (REGION NUMBER(4)) SIZE 512",
             "CREATE TABLE SCOTT.CLUSTERED (CODE VARCHAR2(3), REGION NUMBER(4)) CLUSTER SCOTT.BY_REGION (REGION)",
             "CREATE TABLE SCOTT.RANGED (N NUMBER) PARTITION BY RANGE (N) (PARTITION P1 VALUES LESS THAN (MAXVALUE))",
             "CREATE TABLE SCOTT.ITEMS_STORE (N NUMBER)"});
    // ITEMS_STORE is created as an ordinary table; changing its dictionary row makes it pass for
    // the storage table of a nested table column.
    Sandbox.Execute("UPDATE DBA_TABLES SET NESTED = 'YES' WHERE TABLE_NAME = 'ITEMS_STORE'");
    const QStringList common{"tsDependencies", "tsData", "tsDescription", "tsDDL", "tsPermissions"};
    const QStringList lists{"tsFields", "tsPrimaryUnique", "tsForeignKeys", "tsChecks", "tsIndices", "tsTriggers"};
    // The expected names are in tab order, and the comparison checks that order too.
    // SCOTT.SCRATCH, a temporary table, lacks foreign keys and indices; the clustered table keeps
    // Fields as its one list; the partitioned one has Partitions between the lists and the common
    // pages.
    const std::pair<const char*, QStringList> cases[]{
        {"SCOTT.EMP", lists + common},
        {"SCOTT.SCRATCH", QStringList{"tsFields", "tsPrimaryUnique", "tsChecks", "tsTriggers"} + common},
        {"SCOTT.CLUSTERED", QStringList{"tsFields"} + common},
        {"SCOTT.RANGED", lists + QStringList{"tsPartitions"} + common},
    };
    for (const auto& [table, tabs] : cases) {
        TDriver ui = Open(ObjectKind::Table, table);
        EXPECT_EQ(VisibleTabs(Editor(ui)), tabs) << table;
        EXPECT_EQ(Editor(ui).Pages->ActivePage(), Editor(ui).tsFields) << table;
    }
    // The storage table of a nested table column has neither its own fields and data nor triggers.
    TDriver ui = Open(ObjectKind::Table, "SCOTT.ITEMS_STORE");
    EXPECT_EQ(VisibleTabs(Editor(ui)), QStringList({"tsPrimaryUnique", "tsForeignKeys", "tsChecks", "tsIndices",
                                                    "tsDependencies", "tsDescription", "tsDDL", "tsPermissions"}));
}

TEST_F(TableEditor, AListIsExportedUnderItsTableAndKindAndOnlyWhenItHasRows)
{
    QStringList exported;
    // The recording function takes the place of the real export and notes the title, the proposed
    // name and the number of rows it was called with.
    routes::ExportList = [&](const TTreeList& list, TOraDatabase*, const QString& title, const QString& name) {
        exported = {title, name, QString::number(list.Count())};
    };
    // The function set above captures a local variable, so it must be gone from the global route
    // before this test returns; a later export would otherwise write into a dead list.
    const auto forget = qScopeGuard([] { routes::ExportList = nullptr; });
    TDriver ui = Open(ObjectKind::Table, "SCOTT.DEPT");
    TfmTableView& editor = Editor(ui);
    ui.OpenPage("tsForeignKeys");
    Settle();
    ASSERT_EQ(editor.frmForeignKeys->tlObjects->Count(), 0);
    EXPECT_FALSE(editor.frmForeignKeys->aExportMetadata->isEnabled()) << "an empty list has nothing to export";
    ui.OpenPage("tsFields");
    Settle();
    ASSERT_TRUE(editor.frmFields->aExportMetadata->isEnabled());
    editor.frmFields->aExportMetadata->trigger();
    // The name is the table's, an underscore and the kind of list: SCOTT.DEPT and Fields give
    // SCOTT.DEPT_Fields. The 3 rows are DEPTNO, DNAME and LOC.
    EXPECT_EQ(exported, QStringList({"Export fields from \"SCOTT.DEPT\"", "SCOTT.DEPT_Fields", "3"}));
}

TEST_F(TableEditor, EachListTakesTheColumnWidthsStoredUnderTheNameOfItsKind)
{
    // This first window is opened just to learn under which registry key and section the editor
    // stores its layout. It is closed before the widths are written, so that anything it saves on
    // closing cannot replace them.
    TDriver first = Open(ObjectKind::Table, "SCOTT.EMP");
    const TRegistryKey section = TRegistryKey(Editor(first).FormStorage.Key).SubKey(Editor(first).FormStorage.Section);
    ASSERT_TRUE(Editor(first).Close());
    const std::pair<const char*, int> stored[]{
        {"FieldsColWidth", 141}, {"IndicesColWidth", 142}, {"FKsColWidth", 143}, {"TriggersColWidth", 144}};
    // A stored value lists widths separated by commas, so 141 becomes "141,90" and the first
    // number belongs to column 0. The number differs for each list, which shows up a list that
    // reads another one's value.
    for (const auto& [value, width] : stored)
        section.WriteString(value, QString::number(width) + ",90");
    TDriver ui = Open(ObjectKind::Table, "SCOTT.EMP");
    TfmTableView& editor = Editor(ui);
    const std::pair<const char*, TSubObjFrame*> lists[]{{"tsFields", editor.frmFields},
                                                        {"tsIndices", editor.frmIndices},
                                                        {"tsForeignKeys", editor.frmForeignKeys},
                                                        {"tsTriggers", editor.frmTriggers}};
    // One index runs over both arrays, so the frames must stand in the same order as the stored
    // values above.
    for (int i = 0; i < 4; ++i) {
        ui.OpenPage(lists[i].first);
        Settle();
        EXPECT_EQ(lists[i].second->tlObjects->columnWidth(0), stored[i].second) << stored[i].first;
    }
}

TEST_F(TableEditor, EachTabHasItsHelpAndTheFieldsTabItsCaption)
{
    // The table is partitioned so that the Partitions tab applies to it and can be checked along
    // with the others.
    Prepare({"CREATE TABLE SCOTT.RANGED (N NUMBER) PARTITION BY RANGE (N) (PARTITION P1 VALUES LESS THAN (MAXVALUE))"});
    TDriver ui = Open(ObjectKind::Table, "SCOTT.RANGED");
    TfmTableView& editor = Editor(ui);
    EXPECT_EQ(HelpContextOf(&editor), 5430);
    for (const auto& [page, topic] : {std::pair{editor.tsFields, 5432},
                                      {editor.tsPrimaryUnique, 5433},
                                      {editor.tsForeignKeys, 5434},
                                      {editor.tsChecks, 5435},
                                      {editor.tsIndices, 5436},
                                      {editor.tsTriggers, 5437},
                                      {editor.tsData, 5438},
                                      {editor.tsPartitions, 5439}})
        EXPECT_EQ(HelpContextOf(page), topic) << page->objectName().toStdString();
    EXPECT_EQ(editor.tsFields->Caption(), "&Fields");
}

TEST_F(TableEditor, OpensOnTheFieldsTabUnlessTheOptionSaysOtherwise)
{
    // Both runs leave the first window on Checks. With the option off the next window comes back
    // to Checks; with it on, the remembered page is passed over for Fields.
    for (const bool fieldsFirst : {false, true}) {
        Settings.GetToolOptions().TableEditor.OpenFieldsTab = fieldsFirst;
        TDriver before = Open(ObjectKind::Table, "SCOTT.DEPT");
        before.OpenPage("tsChecks");
        ASSERT_TRUE(Editor(before).Close());
        // The closed form is destroyed as well, so that the second Open builds a new window and
        // has to read the stored page.
        DestroyAllForms();
        TDriver after = Open(ObjectKind::Table, "SCOTT.DEPT");
        EXPECT_EQ(Editor(after).Pages->ActivePage()->objectName(), fieldsFirst ? "tsFields" : "tsChecks");
        ASSERT_TRUE(Editor(after).Close());
        DestroyAllForms();
    }
}

TEST_F(TableEditor, AListTabsLinksAreNewEditAndDropInSentenceCaseButForTheName)
{
    TDriver ui = Open(ObjectKind::Table, "SCOTT.DEPT");
    TfmTableView& editor = Editor(ui);
    // The Edit and Drop links carry the name of the focused row, here DEPTNO as the first column,
    // so a row is focused and the actions are updated before the texts are read.
    editor.frmFields->tlObjects->SetFocusedNode(editor.frmFields->tlObjects->Node(0));
    editor.ObjectActions->Update();
    QStringList links;
    for (const TNavItem* item : editor.ngObject->Items())
        links << item->text();
    EXPECT_EQ(editor.ngObject->Caption(), "Fields");
    EXPECT_EQ(links, (QStringList{"New field", "Edit field \"DEPTNO\"", "Drop field \"DEPTNO\""}));
}

TEST_F(TableEditor, VisitingEveryTabOfTheSampleTablesSendsNoDDL)
{
    // The names come from the schema itself, so a table added to the sample data is covered
    // without a change here. BuildQualifiedName turns each into the form that Open expects.
    for (const QString& name : Database.Get<TOraTables>().EnsureNamesRefreshed().GetNameList("SCOTT")) {
        TDriver ui = Open(ObjectKind::Table, Server().BuildQualifiedName(ObjectKind::Table, "SCOTT", name));
        TfmTableView& editor = Editor(ui);
        for (const QString& tab : VisibleTabs(editor)) {
            ui.OpenPage(tab);
            // Rows may still be loading when a page is shown, and the next page is not opened
            // before they are in.
            ASSERT_TRUE(WaitFor([&] { return !editor.IsDataBusy(); })) << name.toStdString();
        }
        // The Data tab has queried rows by now and the list is still empty, so Executed() leaves
        // such queries out and reports statements that change something.
        EXPECT_EQ(Executed(), QStringList()) << name.toStdString();
        ASSERT_TRUE(editor.Close());
    }
}

TEST_F(TableEditor, AColumnEditedThroughTheDialogIsListedAsItNowIs)
{
    Prepare({"CREATE TABLE SCOTT.BONUSES (COMM NUMBER)"});
    TDriver ui = Open(ObjectKind::Table, "SCOTT.BONUSES");
    TFieldsFrame& frame = *Editor(ui).frmFields;
    // The edit command works on the focused row, so COMM is focused before the command runs.
    frame.tlObjects->SetFocusedNode(RowWithText(*frame.tlObjects, "COMM"));
    TDialogScript dialogs;
    dialogs.Expect<TfmField>([](TDriver& dialog) {
        EXPECT_EQ(dialog.Text("edColumn"), "COMM");
        dialog.Type("edColumn", "BONUS").Click("buOK");
    });
    frame.aEdit->trigger();
    EXPECT_TRUE(dialogs.IsDone());
    ASSERT_EQ(Executed().size(), 1);
    EXPECT_TRUE(Executed()[0].contains("BONUS")) << Executed()[0].toStdString();
    // The new name must show in the same window without a refresh by hand, and the row under the
    // old name must be gone.
    EXPECT_TRUE(RowWithText(*frame.tlObjects, "BONUS"));
    EXPECT_FALSE(RowWithText(*frame.tlObjects, "COMM"));
}

TEST_F(TableEditor, AddsAColumnThroughTheDialogAndListsItAtOnce)
{
    // The object tree is switched on because the new column has to appear there as well as in the
    // list.
    Settings.GetToolOptions().TableEditor.ShowObjExplorer = true;
    TDriver ui = Open(ObjectKind::Table, "SCOTT.EMP");
    auto& fields = *Editor(ui).frmFields->tlObjects;
    const TTreeNode* comm = RowWithText(fields, "COMM");
    ASSERT_TRUE(comm);
    // Text(3) is the column of default values; a column without a default reads Null.
    EXPECT_EQ(comm->Text(3), "Null");

    TDialogScript dialogs;
    dialogs.Expect<TfmField>([](TDriver& dialog) {
        EXPECT_EQ(dialog.Window().windowTitle(), "Add new field");
        EXPECT_EQ(dialog.Text("edColumn"), "FIELD1");
        // What is typed replaces the proposal.
        EXPECT_EQ(dialog.Find<QLineEdit>("edColumn").selectedText(), "FIELD1");
        dialog.Set("cbType", "VARCHAR2").Set("edSize", 30).Click("buOK");
    });
    Editor(ui).frmFields->tlObjects->setFocus();
    // The key is sent to the list itself, which has to hold the focus for its Insert shortcut to
    // start the new column.
    PressKeys(*Editor(ui).frmFields->tlObjects, "Insert");
    ASSERT_EQ(Executed().size(), 1);
    EXPECT_TRUE(Executed()[0].contains("FIELD1 VARCHAR2(30)")) << Executed()[0].toStdString();
    // The row is looked up by name, and the pointer taken before the dialog is not used again,
    // since the list may have been rebuilt after the column was added.
    EXPECT_TRUE(RowWithText(fields, "FIELD1"));
    // The folder of columns is the first in the tree, so Node(0) is where FIELD1 has to turn up.
    const TTreeNode* folder = Editor(ui).tlExplorerTree->Node(0);
    ASSERT_TRUE(folder);
    EXPECT_TRUE(folder->FindChild("FIELD1"));
}

TEST_F(TableEditor, DuplicateFieldCopiesTheFocusedColumn)
{
    TDriver ui = Open(ObjectKind::Table, "SCOTT.DEPT");
    TFieldsFrame& frame = *Editor(ui).frmFields;
    frame.tlObjects->SetFocusedNode(RowWithText(*frame.tlObjects, "LOC"));
    Settle();
    EXPECT_TRUE(frame.aDuplicate->isVisible());
    ASSERT_TRUE(frame.aDuplicate->isEnabled());
    // The command asks for a name and then puts a question. The name is typed in small letters and
    // the column is created as CITY. The question is answered No, and the column must be there all
    // the same.
    TScriptedMessages messages;
    messages.TextAnswers = {"city"};
    messages.Answers = {ModalResult::No};
    frame.aDuplicate->trigger();
    EXPECT_TRUE(RowWithText(*frame.tlObjects, "CITY"));
    EXPECT_EQ(Sandbox.Value("SELECT COUNT(*) FROM USER_TAB_COLUMNS WHERE TABLE_NAME = 'DEPT' AND COLUMN_NAME = 'CITY'"),
              "1");
}

TEST_F(TableEditor, TheTreesDuplicateCopiesTheFocusedColumnAndTheTreeShowsItOnceTold)
{
    TDriver ui = OpenEmpWithItsTree();
    TTreeList& tree = *Editor(ui).tlExplorerTree;
    tree.SetFocusedNode(TreeFolder(tree, ObjectKind::Field)->FindChild("ENAME"));
    // The tree's menu settles which commands are visible when it is about to show, so the signal
    // is raised before the duplicate command is looked at.
    pmExplorerOf(Editor(ui)).aboutToShow();
    ASSERT_TRUE(Editor(ui).aDuplicateSubObject->isVisible());
    TScriptedMessages messages;
    messages.TextAnswers = {"ename2"};
    messages.Answers = {ModalResult::No};
    Editor(ui).aDuplicateSubObject->trigger();
    EXPECT_EQ(
        Sandbox.Value("SELECT COUNT(*) FROM USER_TAB_COLUMNS WHERE TABLE_NAME = 'EMP' AND COLUMN_NAME = 'ENAME2'"),
        "1");
    // The notices recorded while the column was copied are handed to the editor by hand.
    // std::exchange empties the record first, so the loop runs over its own list even if the
    // editor's reaction records further changes.
    for (const TObjectChange& change : std::exchange(Explored.Changes, {}))
        Editor(ui).ObjectChanged(change);
    Settle();
    EXPECT_TRUE(TreeFolder(tree, ObjectKind::Field)->FindChild("ENAME2"));
}

TEST_F(TableEditor, AColumnSendsOnlyWhatChanged)
{
    TDialogScript dialogs;
    // Pressing OK with nothing changed counts as accepted, so the call returns true, yet no
    // statement may be sent.
    dialogs.Expect<TfmField>([](TDriver& dialog) { dialog.Click("buOK"); });
    QString name = "ENAME";
    EXPECT_TRUE(ShowEditFieldDialog(Object(ObjectKind::Table, "SCOTT.EMP"), name));
    EXPECT_EQ(Executed(), QStringList());

    // A date, a number and a text column each go through the dialog with just a new description.
    // If reading a type, size or default back from the boxes altered it, an ALTER TABLE would
    // stand beside the comment.
    for (const char* column : {"HIREDATE", "SAL", "JOB"}) {
        dialogs.Expect<TfmField>([](TDriver& dialog) {
            dialog.Find<TMemoEditFrame>("mmDesc").SetText("Noted");
            dialog.Click("buOK");
        });
        name = column;
        EXPECT_TRUE(ShowEditFieldDialog(Object(ObjectKind::Table, "SCOTT.EMP"), name));
        EXPECT_THAT(Executed(), ElementsAre(QString("COMMENT ON COLUMN SCOTT.EMP.%1 IS 'Noted'").arg(column)));
        // Cleared so that ElementsAre sees one statement per column and not those of the columns
        // before it.
        Sandbox.ClearJournal();
    }
}

TEST_F(TableEditor, AUniqueLobColumnIsRefusedWithTheReasonAndTheDialogStays)
{
    TDialogScript dialogs;
    // The script is captured so that the handler can queue the refusal just before the click that
    // causes it. The refusal must leave the dialog open and usable: with the box cleared, the
    // second OK goes through and is the one that sends the statement.
    dialogs.Expect<TfmField>([&dialogs](TDriver& dialog) {
        dialog.Set("cbType", "BLOB").Set("chUnique", true);
        dialogs.ExpectMessage("The column FIELD1 is of type BLOB, which cannot be part of a primary or unique key.");
        dialog.Click("buOK");
        EXPECT_TRUE(dialog.IsOpen());
        dialog.Set("chUnique", false).Click("buOK");
    });
    ASSERT_TRUE(ShowAddFieldDialog(Object(ObjectKind::Table, "SCOTT.EMP")));
    ASSERT_EQ(Executed().size(), 1);
    EXPECT_TRUE(Executed()[0].contains("FIELD1 BLOB")) << Executed()[0].toStdString();
    EXPECT_FALSE(Executed()[0].contains("UNIQUE")) << Executed()[0].toStdString();
}

TEST_F(TableEditor, LeavingAnEditedColumnAsksAndCancelStays)
{
    TDialogScript dialogs;
    // Each answer is tried on the same edit. Cancel returns to the open dialog, and No closes it,
    // makes the call return false and sends nothing.
    dialogs.Expect<TfmField>([&dialogs](TDriver& dialog) {
        dialog.Set("chNotNull", true);
        dialogs.ExpectMessage("Save changes?", ModalResult::Cancel);
        dialog.Click("buCancel");
        EXPECT_TRUE(dialog.IsOpen());
        dialogs.ExpectMessage("Save changes?", ModalResult::No);
        dialog.Click("buCancel");
    });
    QString name = "ENAME";
    EXPECT_FALSE(ShowEditFieldDialog(Object(ObjectKind::Table, "SCOTT.EMP"), name));
    EXPECT_EQ(Executed(), QStringList());

    // Yes saves through the Cancel button, so the call returns true as it would after OK and the
    // constraint is sent.
    dialogs.Expect<TfmField>([&dialogs](TDriver& dialog) {
        dialog.Set("chNotNull", true);
        dialogs.ExpectMessage("Save changes?", ModalResult::Yes);
        dialog.Click("buCancel");
    });
    EXPECT_TRUE(ShowEditFieldDialog(Object(ObjectKind::Table, "SCOTT.EMP"), name));
    ASSERT_EQ(Executed().size(), 1);
    EXPECT_TRUE(Executed()[0].contains("NOT NULL")) << Executed()[0].toStdString();
}

TEST_F(TableEditor, AnAutoincrementTakesItsSequenceAndAnIdentityStaysOne)
{
    Prepare({"CREATE SEQUENCE SCOTT.PAY_SEQ",
             "CREATE TABLE SCOTT.COUNTED (ID NUMBER GENERATED ALWAYS AS IDENTITY (START WITH 5), N NUMBER)"});
    // 120001 is the lowest version number at which an autoincrement is an identity; the Identity
    // page then stands in for the Default page.
    Database.ServerVersion = 120001;
    TFieldFrame frame;
    OpenColumn(frame, "C");
    frame.cbType->setCurrentText("NUMBER");
    frame.chAutoincrement->setChecked(true);
    EXPECT_TRUE(frame.tsIdentity->TabVisible());
    EXPECT_FALSE(frame.tsDefault->TabVisible());
    // The schema is chosen before the sequence, because the list of sequences belongs to the
    // chosen schema.
    frame.cbSchemaSeq->setCurrentText("SCOTT");
    frame.cbSequence->setCurrentText("PAY_SEQ");
    const TOraFieldInfo info = frame.ReadToInfo();
    EXPECT_TRUE(info.Identity);
    EXPECT_FALSE(info.ManualIdentity);
    // The sequence travels in the default value: schema SCOTT and sequence PAY_SEQ are joined to
    // SCOTT.PAY_SEQ.NEXTVAL, while Identity tells it from a default that somebody typed.
    EXPECT_EQ(info.DefaultValue, "SCOTT.PAY_SEQ.NEXTVAL");

    auto* table = dynamic_cast<TOraTable*>(Database.FindTableByName("SCOTT.COUNTED"));
    ASSERT_TRUE(table);
    TFieldFrame existing;
    OpenColumn(existing, {}, table->GetFields().FindItem("ID"));
    EXPECT_TRUE(existing.chAutoincrement->isChecked());
    // chManual is ticked for a column with an identity clause of its own and clear when the values
    // come from a sequence that the user names. On an existing column both boxes are locked, as
    // neither is a choice any more.
    EXPECT_TRUE(existing.chManual->isChecked());
    EXPECT_FALSE(existing.chAutoincrement->isEnabled());
    EXPECT_FALSE(existing.chManual->isEnabled());
    EXPECT_TRUE(existing.chGenerateAlways->isChecked());
    // Another type and back again does not make the identity a choice.
    existing.cbType->setCurrentText("FLOAT");
    existing.cbType->setCurrentText("NUMBER");
    EXPECT_FALSE(existing.chAutoincrement->isEnabled());
}

TEST_F(TableEditor, TheIdentityBoxesGiveBackWhatTheyTookAndAColumnShowsItsUniqueness)
{
    Database.ServerVersion = 120001;
    TFieldFrame frame;
    OpenColumn(frame, "C");
    frame.cbType->setCurrentText("NUMBER");
    // Ticked before the autoincrement, to show that a plain sequence leaves default-on-null alone:
    // the value is still read back as true below.
    frame.chDefaultOnNull->setChecked(true);
    frame.chAutoincrement->setChecked(true);
    EXPECT_FALSE(frame.chGenerateAlways->isEnabled());
    EXPECT_TRUE(frame.ReadToInfo().DefaultOnNull);
    frame.chManual->setChecked(true);
    EXPECT_TRUE(frame.chGenerateAlways->isEnabled());
    // Generated-always and default-on-null exclude each other, so ticking the first disables the
    // second and makes it read false.
    frame.chGenerateAlways->setChecked(true);
    EXPECT_FALSE(frame.chDefaultOnNull->isEnabled());
    EXPECT_FALSE(frame.ReadToInfo().DefaultOnNull);
    frame.chGenerateAlways->setChecked(false);
    // Releasing the first box makes this one available again, and it can be ticked and read back
    // as before.
    frame.chDefaultOnNull->setChecked(true);
    EXPECT_TRUE(frame.ReadToInfo().DefaultOnNull);
    // Without chManual the column takes its values from a named sequence, for which
    // generated-always is not offered.
    frame.chManual->setChecked(false);
    EXPECT_FALSE(frame.chGenerateAlways->isEnabled());

    Prepare({"CREATE TABLE SCOTT.CODED (CODE VARCHAR2(5) UNIQUE, N NUMBER NOT NULL)"});
    auto* table = dynamic_cast<TOraTable*>(Database.FindTableByName("SCOTT.CODED"));
    ASSERT_TRUE(table);
    // Whether a column is unique by itself is loaded by this separate call, made before the frames
    // read the fields.
    table->GetFields().LoadSingleColumnKeyFlags();
    // The two columns are opposites: CODE is unique and nullable, N is neither. A frame that
    // confused the two boxes would fail on both. The third value is nullability, so the Not Null
    // box is compared with its negation.
    for (const auto& [column, unique, nullable] : {std::tuple{"CODE", true, true}, {"N", false, false}}) {
        TFieldFrame existing;
        OpenColumn(existing, {}, table->GetFields().FindItem(column));
        EXPECT_EQ(existing.chUnique->isChecked(), unique) << column;
        EXPECT_EQ(existing.chNotNull->isChecked(), !nullable) << column;
        EXPECT_EQ(existing.ReadToInfo().Unique, unique) << column;
    }
}

TEST_F(TableEditor, AnExistingVirtualColumnShowsItsExpressionAndAPlainOneItsDefault)
{
    // Virtual columns and their box depend on the server's version, so a version that has them is
    // set before the frames are filled.
    Database.ServerVersion = 120001;
    Prepare({"CREATE TABLE SCOTT.PRICED (N NUMBER DEFAULT 1, TWICE NUMBER GENERATED ALWAYS AS (N * 2) VIRTUAL)"});
    auto* table = dynamic_cast<TOraTable*>(Database.FindTableByName("SCOTT.PRICED"));
    ASSERT_TRUE(table);
    // One page serves both kinds of column: for TWICE it is headed Column Expression and holds N *
    // 2, for N it is headed Default and holds 1. The text is trimmed because blanks around it do
    // not matter here.
    for (const auto& [column, isVirtual, page, text] :
         {std::tuple{"TWICE", true, "Column Expression", "N * 2"}, {"N", false, "Default", "1"}}) {
        TFieldFrame existing;
        OpenColumn(existing, {}, table->GetFields().FindItem(column));
        EXPECT_EQ(existing.chVirtual->isChecked(), isVirtual) << column;
        EXPECT_EQ(existing.tsDefault->Caption(), page) << column;
        EXPECT_EQ(existing.frmDefault->GetText().trimmed(), text) << column;
        EXPECT_EQ(existing.ReadToInfo().Virtual, isVirtual) << column;
    }
}

TEST_F(TableEditor, AnExistingColumnTakesANewNameFromRelease10On)
{
    TOraTableField* column =
        dynamic_cast<TOraTable*>(Database.FindTableByName("SCOTT.EMP"))->GetFields().FindItem("ENAME");
    ASSERT_TRUE(column);
    // The pair sits on either side of the limit: 99999 still refuses the new name and 100000
    // allows it. A column that is being added can be named freely at both versions.
    for (const auto& [version, renames] : {std::pair{99999, false}, {100000, true}}) {
        Database.ServerVersion = version;
        TFieldFrame existing;
        OpenColumn(existing, {}, column);
        EXPECT_EQ(existing.edColumn->isEnabled(), renames) << version;
        TFieldFrame added;
        OpenColumn(added, "C");
        EXPECT_TRUE(added.edColumn->isEnabled()) << version;
    }
}

TEST_F(TableEditor, AColumnNeedsANameOfMoreThanBlanksAndItsDefaultLosesTheBlankLinesAroundIt)
{
    // The dialog is built directly and shown without waiting for an answer, so the test can change
    // a box and look at the OK button in turn. The null field and the name FIELD1 make it a new
    // column.
    TfmField dialog(Database, *dynamic_cast<TOraTable*>(Database.FindTableByName("SCOTT.EMP")), nullptr, "FIELD1");
    dialog.Show();
    TFieldFrame& frame = *dialog.frmField;
    frame.cbType->setCurrentText("VARCHAR2");
    // The OK button follows the contents of the frame with a delay, so pending updates are let
    // through before it is read.
    Settle();
    EXPECT_TRUE(dialog.frmButtons->buOK->isEnabled());
    frame.edColumn->setText("   ");
    Settle();
    EXPECT_FALSE(dialog.frmButtons->buOK->isEnabled()) << "a name of blanks";
    frame.edColumn->setText(" NOTE ");
    // The text starts with an empty line and an indent and ends in blanks and two line ends. All
    // of that goes, while the break inside stays and becomes \r\n, which leaves 'none'\r\n||
    // 'yet'. The name loses its blanks in the same way.
    frame.frmDefault->SetText("\n  'none'\n|| 'yet'  \n\n");
    Settle();
    EXPECT_TRUE(dialog.frmButtons->buOK->isEnabled());
    const TOraFieldInfo info = frame.ReadToInfo();
    EXPECT_EQ(info.Name, "NOTE");
    EXPECT_EQ(info.DefaultValue, "'none'\r\n|| 'yet'");
}

TEST_F(TableEditor, TheColumnDialogsMemosLetCtrlTabLeaveAndEnterStartALine)
{
    TfmField dialog(Database, *dynamic_cast<TOraTable*>(Database.FindTableByName("SCOTT.EMP")), nullptr, "FIELD1");
    dialog.Show();
    TDriver ui(dialog);
    TSQLUniMemo& memo = *dialog.frmField->mmDesc->Memo;
    // The memo lies on the description page, and a widget on a hidden page cannot take the focus.
    dialog.frmField->pcProps->SetActivePage(dialog.frmField->tsDescription);
    memo.setFocus();
    Settle();
    // While the memo has the focus OK must not be the default button, or Return would close the
    // dialog instead of starting a line.
    EXPECT_FALSE(dialog.frmButtons->buOK->isDefault());
    TypeText(memo, "a");
    PressKeys(memo, "Return");
    TypeText(memo, "b");
    EXPECT_TRUE(memo.hasFocus());
    EXPECT_TRUE(dialog.isVisible());
    // Splitting on \R accepts either form of line end, so the check is about the two lines and not
    // about how the memo joins them.
    EXPECT_EQ(dialog.frmField->mmDesc->GetText().split(QRegularExpression("\\R")), (QStringList{"a", "b"}));
    // Ctrl+Tab moves the focus out of the memo, and OK becomes the default button again once the
    // focus has gone.
    PressKeys(memo, "Ctrl+Tab");
    Settle();
    EXPECT_FALSE(memo.hasFocus());
    EXPECT_TRUE(dialog.frmButtons->buOK->isDefault());
}

// Checks the text shown for a condition without a database or a window. In the first case the run
// of line ends becomes one blank and the indent of two is kept, which makes three blanks before
// COMM. That text is 23 characters long and stays whole, while the second is cut after 'OPEN', and
// ends in three dots.
TEST(CheckConditions, ShowOnOneLineAndLongOnesAreCut)
{
    for (const auto& [condition, shown] :
         {std::pair{"SAL > 0 AND\r\n\r\n  COMM >= 0", "SAL > 0 AND   COMM >= 0"},
          {"STATUS IN ('NEW', 'OPEN',\r\n 'CLOSED', 'ARCHIVED')", "STATUS IN ('NEW', 'OPEN', ..."}})
        EXPECT_EQ(ShortConditionText(condition), shown) << condition;
}

TEST_F(TableEditor, AColumnOfAUserTypeListsTheTypesOfItsSchema)
{
    Prepare({"CREATE TYPE SCOTT.POINT AS OBJECT (X NUMBER, Y NUMBER)"});
    TFieldFrame frame;
    OpenColumn(frame, "PLACE");
    // The user type button opens the schema box and turns cbType into a list of that schema's
    // types. The choice is then read back as an owner and a name, with IsUserType set to tell it
    // from a built-in type.
    frame.rbUDT->setChecked(true);
    EXPECT_TRUE(frame.cbUDTSchema->isEnabled());
    frame.cbUDTSchema->setCurrentText("SCOTT");
    EXPECT_GE(frame.cbType->findText("POINT"), 0);
    frame.cbType->setCurrentText("POINT");
    const TOraFieldInfo info = frame.ReadToInfo();
    EXPECT_TRUE(info.IsUserType);
    EXPECT_EQ(info.TypeOwner, "SCOTT");
    EXPECT_EQ(info.TypeName, "POINT");
    frame.rbStandard->setChecked(true);
    EXPECT_FALSE(frame.cbUDTSchema->isEnabled());
}

TEST_F(TableEditor, AColumnReopensUnderTheKindOfItsType)
{
    Prepare({"CREATE TYPE SCOTT.POINT AS OBJECT (X NUMBER, Y NUMBER)", "CREATE TABLE SCOTT.PLACES (P SCOTT.POINT)"});
    auto* table = dynamic_cast<TOraTable*>(Database.FindTableByName("SCOTT.PLACES"));
    ASSERT_TRUE(table);
    TFieldFrame placed;
    // The frame has to work out from the stored column alone that the type is a user's, and then
    // select the button, the schema and the name to match.
    OpenColumn(placed, {}, table->GetFields().FindItem("P"));
    EXPECT_TRUE(placed.rbUDT->isChecked());
    EXPECT_EQ(placed.cbUDTSchema->currentText(), "SCOTT");
    EXPECT_EQ(placed.cbType->currentText(), "POINT");
    EXPECT_TRUE(placed.ReadToInfo().IsUserType);

    // A column of a new table keeps the ANSI name it was given, and the list it comes from.
    TFieldFrame ansi;
    ansi.BindDatabase(&Database);
    // No table is passed, just the description of a column, as for a table that is still being
    // designed.
    ansi.InitFrame(nullptr, {.Name = "N", .DataType = OraDataType::Integer});
    EXPECT_TRUE(ansi.rbAnsiTypes->isChecked());
    EXPECT_EQ(ansi.cbType->currentText(), "INTEGER");
    EXPECT_EQ(ansi.ReadToInfo().DataType, OraDataType::Integer);
    EXPECT_GE(ansi.cbType->findText("CHARACTER VARYING"), 0);
    EXPECT_LT(ansi.cbType->findText("VARCHAR2"), 0);
    // The buttons exchange the contents of the type list: ANSI names such as CHARACTER VARYING and
    // standard ones such as VARCHAR2 are not offered together.
    ansi.rbStandard->setChecked(true);
    EXPECT_GE(ansi.cbType->findText("VARCHAR2"), 0);
    EXPECT_LT(ansi.cbType->findText("CHARACTER VARYING"), 0);

    // One filled by a sequence shows that sequence with its schema.
    Prepare({"CREATE SEQUENCE HR.ZONE_SEQ"});
    Database.ServerVersion = 120001;
    TFieldFrame counted;
    counted.BindDatabase(&Database);
    // HR.ZONE_SEQ.NEXTVAL is taken apart into the schema HR and the sequence ZONE_SEQ for the two
    // boxes, and ReadToInfo must put together the same text again.
    counted.InitFrame(
        nullptr,
        {.Name = "ID", .DataType = OraDataType::Number, .DefaultValue = "HR.ZONE_SEQ.NEXTVAL", .Identity = true});
    EXPECT_EQ(counted.cbSchemaSeq->currentText(), "HR");
    EXPECT_EQ(counted.cbSequence->currentText(), "ZONE_SEQ");
    EXPECT_EQ(counted.ReadToInfo().DefaultValue, "HR.ZONE_SEQ.NEXTVAL");
}

TEST_F(TableEditor, AColumnIsRenamedOnlyFromRelease10)
{
    Prepare({"CREATE TABLE SCOTT.NAMED (N NUMBER)"});
    auto* table = dynamic_cast<TOraTable*>(Database.FindTableByName("SCOTT.NAMED"));
    ASSERT_TRUE(table);
    // Full version numbers on either side of the limit, 92010 and 101020, are tried here, where
    // AnExistingColumnTakesANewNameFromRelease10On tries the limit itself.
    for (const auto& [version, renamed] : {std::pair{92010, false}, {101020, true}}) {
        Database.ServerVersion = version;
        TFieldFrame existing;
        OpenColumn(existing, {}, table->GetFields().FindItem("N"));
        EXPECT_EQ(existing.edColumn->isEnabled(), renamed) << version;
        TFieldFrame added;
        OpenColumn(added, "C");
        EXPECT_TRUE(added.edColumn->isEnabled()) << version;
    }
}

TEST_F(TableEditor, AnotherSchemaOfAColumnListsItsOwnTypesAndSequences)
{
    Prepare({"CREATE TYPE HR.ZONE_T AS OBJECT (N NUMBER)", "CREATE SEQUENCE HR.ZONE_SEQ"});
    Database.ServerVersion = 120001;
    TFieldFrame frame;
    OpenColumn(frame, "PLACE");
    frame.rbUDT->setChecked(true);
    // The type belongs to HR and the frame starts on another schema, so it must be absent until HR
    // is chosen.
    EXPECT_LT(frame.cbType->findText("ZONE_T"), 0);
    // findText gives -1 for a missing schema, which would select nothing; the assertion that
    // follows stops the test in that case.
    frame.cbUDTSchema->setCurrentIndex(frame.cbUDTSchema->findText("HR"));
    ASSERT_GE(frame.cbType->findText("ZONE_T"), 0);
    frame.cbType->setCurrentIndex(frame.cbType->findText("ZONE_T"));
    TOraFieldInfo info = frame.ReadToInfo();
    EXPECT_EQ(info.TypeOwner + "." + info.TypeName, "HR.ZONE_T");

    frame.rbStandard->setChecked(true);
    // An autoincrement is offered for NUMBER, so the type is set first to make the box available.
    frame.cbType->setCurrentText("NUMBER");
    frame.chAutoincrement->setChecked(true);
    // The sequences follow their own schema box: choosing HR for the user types did not change
    // this list.
    EXPECT_LT(frame.cbSequence->findText("ZONE_SEQ"), 0);
    frame.cbSchemaSeq->setCurrentIndex(frame.cbSchemaSeq->findText("HR"));
    ASSERT_GE(frame.cbSequence->findText("ZONE_SEQ"), 0);
    frame.cbSequence->setCurrentIndex(frame.cbSequence->findText("ZONE_SEQ"));
    info = frame.ReadToInfo();
    EXPECT_EQ(info.DefaultValue, "HR.ZONE_SEQ.NEXTVAL");
}

// The frame is filled without a database, so these limits come from the type alone. The limits
// that depend on the server are covered by LongerTextsNeedARelease12Server.
TEST(FieldFrame, SizesFollowTheTypeAndTheServer)
{
    // What the boxes must allow for a type. A MaxSize of 0 goes with a type that takes no size,
    // such as DATE.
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
    // Oracle allows a NUMBER a scale from -84 to 127, which is more on both sides than its 38
    // digits suggest.
    EXPECT_EQ(frame.edScale->Minimum(), -84);
    EXPECT_EQ(frame.edScale->Maximum(), 127);
    frame.chAutoincrement->setChecked(true);
    // DATE cannot be numbered, so the tick has to go as well as the box being disabled; otherwise
    // the column would still be read back as an autoincrement.
    frame.cbType->setCurrentText("DATE");
    EXPECT_FALSE(frame.chAutoincrement->isChecked());
}

TEST_F(TableEditor, LongerTextsNeedARelease12Server)
{
    // The step lies between 120000 and 120001. At the first, a VARCHAR2 stops at 4000 and
    // default-on-null is hidden; at the second, 32767 is allowed and the box is there.
    for (const auto& [version, longest] : {std::pair{120000, 4000}, {120001, 32767}}) {
        Database.ServerVersion = version;
        TFieldFrame frame;
        OpenColumn(frame, "C");
        frame.cbType->setCurrentText("VARCHAR2");
        EXPECT_EQ(frame.edSize->Maximum(), longest) << version;
        EXPECT_EQ(frame.chDefaultOnNull->isHidden(), version <= 120000) << version;
    }
}

TEST_F(TableEditor, VirtualIsOfferedForANewColumnFromRelease11_1AndNotBesideAnAutoincrement)
{
    // A column of a table there is cannot become virtual, nor can one whose values come from a sequence.
    for (const auto& [version, existing, shown, enabled] :
         {std::tuple{110001, false, true, true}, {110001, true, true, false}, {110000, false, false, true}}) {
        Database.ServerVersion = version;
        TFieldFrame frame;
        auto* emp = dynamic_cast<TOraTable*>(Database.FindTableByName("SCOTT.EMP"));
        // An existing column is passed as a field with an empty name, a new one as a name with a
        // null field; OpenColumn tells them apart that way.
        OpenColumn(frame, existing ? QString() : "C", existing ? emp->GetFields().FindItem("SAL") : nullptr);
        const QString label = QString("%1 %2").arg(version).arg(existing ? "existing" : "new");
        EXPECT_EQ(!frame.chVirtual->isHidden(), shown) << label.toStdString();
        // Whether a hidden box is enabled means nothing, so the last value of the 110000 case is
        // not looked at.
        if (shown)
            EXPECT_EQ(frame.chVirtual->isEnabled(), enabled) << label.toStdString();
    }
    Database.ServerVersion = 110001;
    TFieldFrame frame;
    OpenColumn(frame, "C");
    frame.cbType->setCurrentText("NUMBER");
    frame.chAutoincrement->setChecked(true);
    EXPECT_FALSE(frame.chVirtual->isEnabled());
    // The two boxes lock each other while one is ticked, and clearing it must free the other. The
    // lines below try the same from the virtual side.
    frame.chAutoincrement->setChecked(false);
    EXPECT_TRUE(frame.chVirtual->isEnabled());
    frame.chVirtual->setChecked(true);
    EXPECT_TRUE(frame.ReadToInfo().Virtual);
    // Nor does a virtual column offer an autoincrement, until it is a stored one again.
    EXPECT_FALSE(frame.chAutoincrement->isEnabled());
    frame.chVirtual->setChecked(false);
    EXPECT_TRUE(frame.chAutoincrement->isEnabled());
}

TEST_F(TableEditor, DisableAllSwitchesEveryConstraintInOneScriptAndACancelLeavesThemAsTheServerHasThem)
{
    Prepare({"ALTER TABLE SCOTT.EMP ADD CONSTRAINT EMP_SAL_CK CHECK (SAL > 0)",
             "ALTER TABLE SCOTT.EMP ADD CONSTRAINT EMP_COMM_CK CHECK (COMM >= 0)"});
    TDriver ui = Open(ObjectKind::Table, "SCOTT.EMP");
    ui.OpenPage("tsChecks");
    // With this option on, the script is shown before it is sent, which gives the test a window to
    // cancel in.
    Settings.GetConfirmations().ShowCompileWindow = true;
    TDialogScript dialogs;
    dialogs.Expect<TfmCompile>([](TDriver& dialog) { dialog.Click("buRollback"); });
    Editor(ui).frmChecks->aDisableAll->Execute();
    // A cancelled script must leave no trace in three places: nothing sent, the row not shown as
    // disabled, and no pending change on the table. A pending change would go out with the next
    // thing that is compiled.
    EXPECT_EQ(Executed(), QStringList());
    EXPECT_FALSE(Editor(ui).frmChecks->tlObjects->Node(0)->Value(2).toBool());
    EXPECT_FALSE(Database.FindTableByName("SCOTT.EMP")->HasModifications());

    // Every constraint of the table, of whatever kind, in one compile.
    dialogs.Expect<TfmCompile>([](TDriver& dialog) {
        const QString script = dialog.Find<TEditFrame>("frmSql").GetEditorText();
        // The primary key is addressed as MODIFY PRIMARY KEY and the others by name. The foreign
        // key and the primary key belong to the sample table, so the command reaches beyond the
        // checks of the page it is given on.
        for (const char* statement : {"MODIFY CONSTRAINT EMP_SAL_CK DISABLE;", "MODIFY CONSTRAINT EMP_COMM_CK",
                                      "MODIFY CONSTRAINT FK_DEPTNO", "MODIFY PRIMARY KEY DISABLE;"})
            EXPECT_TRUE(script.contains(statement)) << statement << "\n" << script.toStdString();
        dialog.Click("buRollback");
    });
    Editor(ui).frmChecks->aDisableAll->Execute();
    EXPECT_FALSE(Database.FindTableByName("SCOTT.EMP")->HasModifications());
}

TEST_F(TableEditor, EnableAllSwitchesDisabledConstraintsBackOn)
{
    // One check starts disabled and the other enabled, so the command meets both states.
    Prepare({"ALTER TABLE SCOTT.EMP ADD CONSTRAINT EMP_SAL_CK CHECK (SAL > 0) DISABLE",
             "ALTER TABLE SCOTT.EMP ADD CONSTRAINT EMP_COMM_CK CHECK (COMM >= 0)"});
    TDriver ui = Open(ObjectKind::Table, "SCOTT.EMP");
    ui.OpenPage("tsChecks");
    TTreeNode* check = RowWithText(*Editor(ui).frmChecks->tlObjects, "EMP_SAL_CK");
    ASSERT_TRUE(check);
    ASSERT_TRUE(check->Value(2).toBool()) << "listed as disabled";
    Editor(ui).frmChecks->aEnableAll->Execute();
    EXPECT_TRUE(Executed().join("\n").contains("MODIFY CONSTRAINT EMP_SAL_CK ENABLE"))
        << Executed().join("\n").toStdString();
    // No statement may switch anything off on the way to switching the rest on.
    EXPECT_FALSE(Executed().join("\n").contains("DISABLE")) << Executed().join("\n").toStdString();
    EXPECT_EQ(Sandbox.Value("SELECT STATUS FROM ALL_CONSTRAINTS WHERE CONSTRAINT_NAME = 'EMP_SAL_CK'"), "ENABLED");
    // The row is looked up again because the list has been read anew since the compile, and the
    // earlier node may no longer exist.
    check = RowWithText(*Editor(ui).frmChecks->tlObjects, "EMP_SAL_CK");
    ASSERT_TRUE(check);
    EXPECT_FALSE(check->Value(2).toBool());
}

TEST_F(TableEditor, AnEditedDescriptionIsAskedForOnLeavingItsTabAndCancelStays)
{
    TDriver ui = Open(ObjectKind::Table, "SCOTT.DEPT");
    ui.OpenPage("tsDescription");
    Editor(ui).mmDesc->SetText("Where people work");
    TDialogScript dialogs;
    dialogs.ExpectMessage("Save description?", ModalResult::Cancel);
    // The page is changed on the control itself, so that the question can refuse the change; after
    // Cancel the description must still be the active page.
    Editor(ui).Pages->SetActivePage(Editor(ui).tsFields);
    EXPECT_EQ(Editor(ui).Pages->ActivePage(), Editor(ui).tsDescription);

    dialogs.ExpectMessage("Save description?", ModalResult::Yes);
    Editor(ui).Pages->SetActivePage(Editor(ui).tsFields);
    EXPECT_EQ(Editor(ui).Pages->ActivePage(), Editor(ui).tsFields);
    // The one statement comes from the Yes; the Cancel before it sent nothing.
    EXPECT_THAT(Executed(), ElementsAre("COMMENT ON TABLE SCOTT.DEPT IS 'Where people work'"));
}

TEST_F(TableEditor, NoToTheDescriptionQuestionDropsTheEditedText)
{
    TDriver ui = Open(ObjectKind::Table, "SCOTT.DEPT");
    ui.OpenPage("tsDescription");
    // Kept before the text is replaced, to be compared with what the page shows after the edit is
    // dropped.
    const QString stored = Editor(ui).mmDesc->GetText();
    Editor(ui).mmDesc->SetText("Where people work");
    TDialogScript dialogs;
    dialogs.ExpectMessage("Save description?", ModalResult::No);
    Editor(ui).Pages->SetActivePage(Editor(ui).tsFields);
    EXPECT_TRUE(dialogs.IsDone());
    EXPECT_EQ(Editor(ui).Pages->ActivePage(), Editor(ui).tsFields);
    EXPECT_FALSE(Editor(ui).HasUnsavedDescription());
    // The text typed is gone: the page shows the stored comment again and leaving it asks nothing more.
    ui.OpenPage("tsDescription");
    EXPECT_EQ(Editor(ui).mmDesc->GetText(), stored);
    Editor(ui).Pages->SetActivePage(Editor(ui).tsFields);
    EXPECT_EQ(Editor(ui).Pages->ActivePage(), Editor(ui).tsFields);
    EXPECT_EQ(Executed(), QStringList());
}

TEST_F(TableEditor, AChangeMadeInAnotherWindowMarksItsListStale)
{
    TDriver ui = Open(ObjectKind::Table, "SCOTT.EMP");
    TfmTableView& editor = Editor(ui);
    ui.OpenPage("tsIndices");
    const int before = editor.frmIndices->tlObjects->Count();
    ui.OpenPage("tsFields");
    Prepare({"CREATE INDEX SCOTT.EMP_JOB_IX ON SCOTT.EMP (JOB)"});
    // The page is visited once more after the index was made and before the editor is told, so the
    // list has been loaded by the time the notice arrives.
    ui.OpenPage("tsIndices");
    ui.OpenPage("tsFields");
    // The notice comes while Fields is shown and names the table together with its indexes. The
    // list is marked and not yet read; opening its page below brings in the new row.
    editor.ObjectChanged({.Object = Object(ObjectKind::Table, "SCOTT.EMP"), .SubKind = CollectionKind::Indexes});
    ui.OpenPage("tsIndices");
    EXPECT_EQ(editor.frmIndices->tlObjects->Count(), before + 1);
}

// The editor of an index tells of the index itself, which is a part of this table: the list shown is read again.
TEST_F(TableEditor, AChangeOfOneOfItsPartsReadsItsListAgain)
{
    Prepare({"CREATE INDEX SCOTT.EMP_JOB_IX ON SCOTT.EMP (JOB)"});
    TDriver ui = Open(ObjectKind::Table, "SCOTT.EMP");
    TfmTableView& editor = Editor(ui);
    ui.OpenPage("tsIndices");
    const int before = editor.frmIndices->tlObjects->Count();
    // Without a reconnect, which would forget what the program has read.
    Database.ExecSQL("DROP INDEX SCOTT.EMP_JOB_IX");
    editor.ObjectChanged({.Object = Object(ObjectKind::Index, "SCOTT.EMP_JOB_IX")});
    // The page has not been changed since the notice, so the list on show was read again at once.
    EXPECT_EQ(editor.frmIndices->tlObjects->Count(), before - 1);
}

TEST_F(TableEditor, CommitAndRollbackAreConfirmedAndTheBoxTurnsTheQuestionOff)
{
    // One row for each command. Command is a pointer to a member, so the loop can reach the commit
    // or the rollback action of whichever window it has just opened.
    struct Case {
        const char* Question;
        const char* Sent;
        TEnvTranConfirm Member;
        TAction* const TfmTableView::*Command;
    };
    for (const Case& test :
         {Case{"Commit transaction?", "COMMIT", TEnvTranConfirm::etcTranCommit, &TfmTableView::aCommitTransaction},
          Case{"Rollback transaction?", "ROLLBACK", TEnvTranConfirm::etcTranRollback,
               &TfmTableView::aRollbackTransaction}}) {
        TDriver ui = Open(ObjectKind::Table, "SCOTT.DEPT");
        TfmTableView& editor = Editor(ui);
        ui.OpenPage("tsData");
        ASSERT_TRUE(WaitFor([&] { return !editor.IsDataBusy(); }));
        ASSERT_TRUE(editor.DataFrame());
        // A change in the grid's own transaction, as its editing parts make one.
        TOracleQuery(editor.DataFrame()->GetSession(), "UPDATE DEPT SET LOC = 'LISBON' WHERE DEPTNO = 10").Execute();
        // The grid did not make the change itself, so it has to be told; the update of the actions
        // that follows then enables the command.
        editor.DataFrame()->ChangesPosted = true;
        TAction& command = *(editor.*test.Command);
        editor.BaseActions->Update();
        ASSERT_TRUE(command.isEnabled()) << test.Sent;
        // Clears the first load of the rows from the record, so the counts below start from zero:
        // none after Cancel, one after the command, and one new reading of the rows.
        Sandbox.ClearJournal();

        TDialogScript dialogs;
        // The buttons are those of every other window's question, and Enter does what the command says.
        dialogs.ExpectMessage(test.Question, [](TDriver& message) {
            EXPECT_FALSE(message.Window().findChild<QWidget*>("buYes"));
            message.Click("buCancel");
        });
        command.Execute();
        EXPECT_EQ(Sandbox.Count(test.Sent), 0) << test.Sent;
        // Ticking the box and confirming does two things: the command is sent, and its entry
        // leaves the set of confirmations, so that it is not asked about again.
        dialogs.ExpectMessage(test.Question, [](TDriver& message) { message.Set("chBox", true).Press("Return"); });
        command.Execute();
        EXPECT_EQ(Sandbox.Count(test.Sent), 1) << test.Sent;
        ASSERT_TRUE(WaitFor([&] { return !editor.IsDataBusy(); }));
        EXPECT_EQ(Sandbox.Count("ROWID FROM \"SCOTT\".\"DEPT\""), 1) << "the rows shown are read again";
        EXPECT_TRUE(editor.DataFrame());
        EXPECT_FALSE(Settings.GetConfirmations().TranConfirmations->Contains(test.Member)) << test.Sent;
        DestroyAllForms();
    }
}

TEST_F(TableEditor, TheToolsOfTheRowsShowOnTheDataTabAndWhatTheServerHas)
{
    // The three commands are given empty functions to call, as their states matter here and not
    // what they do. The guard below takes them back out for the tests that follow.
    routes::tables::TruncateTable = [](const TExplorerObject&) {};
    routes::tables::AddRestorePoint = [](TOraDatabase&) {};
    routes::tables::ShowTableProperties = [](const TExplorerObject&) {};
    const auto forget = qScopeGuard([] {
        routes::tables::TruncateTable = nullptr;
        routes::tables::AddRestorePoint = nullptr;
        routes::tables::ShowTableProperties = nullptr;
    });
    struct Case {
        int Version;
        bool StorageParameters;
        bool RestorePoints;
    };
    // The pair covers opposite servers: 112010 has restore points and shows no storage parameters,
    // 81700 the other way round.
    for (const auto& [version, storage, restorePoints] : {Case{112010, false, true}, Case{81700, true, false}}) {
        SCOPED_TRACE(version);
        Database.ServerVersion = version;
        Database.ShowStorageParameters = storage;
        TDriver ui = Open(ObjectKind::Table, "SCOTT.DEPT");
        TfmTableView& editor = Editor(ui);
        editor.BaseActions->Update();
        EXPECT_EQ(editor.aTableProperties->isVisible(), storage);
        EXPECT_TRUE(editor.ngTools->isHidden());
        ui.OpenPage("tsData");
        ASSERT_TRUE(WaitFor([&] { return !editor.IsDataBusy(); }));
        // Updated again after the page has changed, because the visibility of the tools and the
        // state of the commands depend on the active page.
        editor.BaseActions->Update();
        EXPECT_FALSE(editor.ngTools->isHidden());
        EXPECT_EQ(editor.ngObject->Caption(), "Data Management");
        EXPECT_TRUE(editor.aTruncate->isEnabled());
        EXPECT_EQ(editor.aAddRestorePoint->isEnabled(), restorePoints);
        ui.OpenPage("tsFields");
        editor.BaseActions->Update();
        EXPECT_TRUE(editor.ngTools->isHidden());
        // Destroys the window, so that the next version meets a new one instead of a window set up
        // for the last.
        DestroyAllForms();
    }
}

TEST_F(TableEditor, ALostSessionLeavesNothingToCommit)
{
    TDriver ui = Open(ObjectKind::Table, "SCOTT.DEPT");
    TfmTableView& editor = Editor(ui);
    ui.OpenPage("tsData");
    ASSERT_TRUE(WaitFor([&] { return !editor.IsDataBusy(); }));
    TOracleQuery(editor.DataFrame()->GetSession(), "UPDATE DEPT SET LOC = 'LISBON' WHERE DEPTNO = 10").Execute();
    editor.DataFrame()->ChangesPosted = true;
    editor.BaseActions->Update();
    ASSERT_TRUE(editor.aCommitTransaction->isEnabled());

    Sandbox.LoseConnections();
    TDialogScript dialogs;
    dialogs.ExpectMessage("The connection was lost, and the changes with it.");
    // The loss is noticed when the session is next used, so the refresh is what brings up the
    // message. The uncommitted change went with the session, and both transaction commands have to
    // be off afterwards.
    editor.DataFrame()->RefreshData();
    ASSERT_TRUE(WaitFor([&] { return !editor.IsDataBusy(); }));
    editor.BaseActions->Update();
    EXPECT_FALSE(editor.aCommitTransaction->isEnabled());
    EXPECT_FALSE(editor.aRollbackTransaction->isEnabled());
    EXPECT_TRUE(dialogs.IsDone());
}

TEST_F(TableEditor, ADatabaseWithoutTablesIsRefusedAndThePreviousOneStays)
{
    TSandboxDatabase other;
    // Restricted to a schema that has no tables, so the database is connected and yet has none to
    // offer.
    TOraDatabase& empty = RegisterRestricted("EMPTY", other, {"NOBODY"});
    TDriver ui = Open(ObjectKind::Table, "SCOTT.EMP");
    TDialogScript dialogs;
    dialogs.ExpectMessage("The database has no tables. Previous database will be applied!");
    // The refusal is a message followed by EAbort, which leaves the call before the new database
    // is taken over.
    EXPECT_THROW(Editor(ui).SetManagerDatabase(&empty), EAbort);
    EXPECT_EQ(Editor(ui).GetManagerDatabase(), &Database);
}

TEST_F(TableEditor, APartDroppedFromTheTreeClosesItsEditorAndAFailedDropLeavesNothingToSend)
{
    Prepare({"CREATE INDEX SCOTT.EMP_A ON SCOTT.EMP (ENAME)", "CREATE INDEX SCOTT.EMP_B ON SCOTT.EMP (JOB)"});
    // A QPointer turns null when its widget is destroyed, so the check below can accept an editor
    // that is hidden as well as one that has been deleted.
    QPointer<QWidget> indexEditor = &Open(ObjectKind::Index, "SCOTT.EMP_A").Window();
    TDriver ui = OpenEmpWithItsTree();
    TTreeList& tree = *Editor(ui).tlExplorerTree;
    // Focuses and selects the index of that name, as a click on it would. The assertion inside
    // ends just this lambda, so a missing index is reported and the test goes on.
    const auto choose = [&](const char* name) {
        TTreeNode* index = TreeFolder(tree, ObjectKind::Index)->FindChild(name);
        ASSERT_TRUE(index) << name;
        tree.SetFocusedNode(index);
        tree.SetSelectedNodes({index});
        Settle();
    };
    choose("EMP_A");
    TDialogScript dialogs;
    dialogs.ExpectMessage("Are you sure to drop", ModalResult::Yes);
    Editor(ui).aDropSubObject->Execute();
    EXPECT_TRUE(dialogs.IsDone());
    Settle();
    EXPECT_TRUE(!indexEditor || !indexEditor->isVisible()) << "the dropped index's editor stays open";

    choose("EMP_B");
    // The sandbox refuses the second drop with error 1418. The question about dropping comes
    // first, then the compile window with the failure, which the script rolls back.
    Sandbox.Fail("DROP INDEX SCOTT.EMP_B%", 1418);
    dialogs.ExpectMessage("Are you sure to drop", ModalResult::Yes);
    dialogs.Expect<TfmCompile>([](TDriver& dialog) { dialog.Click("buRollback"); });
    Editor(ui).aDropSubObject->Execute();
    EXPECT_TRUE(dialogs.IsDone());
    // The rule and the record are cleared, so the next statement can succeed and is the only one
    // counted.
    Sandbox.ClearRules();
    Sandbox.ClearJournal();
    auto* emp = dynamic_cast<TOraTable*>(Database.FindTableByName("SCOTT.EMP"));
    ASSERT_TRUE(emp);
    EXPECT_TRUE(TreeFolder(tree, ObjectKind::Index)->FindChild("EMP_B"));
    // The next change of the table sends only itself.
    ui.OpenPage("tsDescription");
    Editor(ui).mmDesc->SetText("Staff");
    // A drop still pending on the table would be sent along with this comment and make two
    // statements, so one statement without DROP shows that the failed change was discarded.
    EXPECT_TRUE(Editor(ui).SaveDescription());
    EXPECT_EQ(Executed().size(), 1);
    EXPECT_FALSE(Executed().join("\n").contains("DROP")) << Executed().join("\n");
}

TEST_F(TableEditor, DroppingSeveralIndexesFromTheTreeIsOneCompile)
{
    Prepare({"CREATE INDEX SCOTT.EMP_A ON SCOTT.EMP (ENAME)", "CREATE INDEX SCOTT.EMP_B ON SCOTT.EMP (JOB)",
             "CREATE INDEX SCOTT.EMP_C ON SCOTT.EMP (HIREDATE)"});
    TDriver ui = OpenEmpWithItsTree();
    TTreeList& tree = *Editor(ui).tlExplorerTree;
    TTreeNode* indexes = TreeFolder(tree, ObjectKind::Index);
    ASSERT_TRUE(indexes);
    TTreeNode::List chosen;
    for (const char* name : {"EMP_A", "EMP_B", "EMP_C"})
        chosen.push_back(indexes->FindChild(name));
    // FindChild gives null for a missing index; this stops the test before such a pointer is used
    // as focus or selection.
    ASSERT_EQ(std::ranges::count(chosen, nullptr), 0);
    EXPECT_EQ(indexes->FindChild("EMP_A")->Text(1), "(ENAME)");
    tree.SetFocusedNode(chosen.front());
    // A folder, or a part of another kind, does not join a choice of parts.
    TTreeNode* fields = TreeFolder(tree, ObjectKind::Field);
    // The focused node is an index, so the selection is cut back to the three indexes: the folder
    // and the column drop out.
    tree.SetSelectedNodes({chosen[0], chosen[1], chosen[2], indexes, fields->Child(0)});
    Settle();
    EXPECT_EQ(tree.SelectedNodes(), chosen);
    // With a folder focused, the first part in the tree decides the kind.
    tree.SetSelectedNodes({indexes, chosen[0], chosen[1], fields->Child(0)});
    Settle();
    EXPECT_EQ(tree.SelectedNodes(), TTreeNode::List{fields->Child(0)});
    tree.SetSelectedNodes(chosen);
    Settle();
    pmExplorerOf(Editor(ui)).aboutToShow();
    EXPECT_EQ(Editor(ui).aDropSubObject->text(), "&Drop 3 Selected Objects");

    Settings.GetConfirmations().ShowCompileWindow = true;
    TDialogScript dialogs;
    dialogs.ExpectMessage("Are you sure to drop", ModalResult::Yes);
    // One compile window is expected for all three drops; a window for each index would find no
    // script waiting for it.
    dialogs.Expect<TfmCompile>([](TDriver& dialog) {
        const QString script = dialog.Find<TEditFrame>("frmSql").GetEditorText();
        for (const char* index : {"DROP INDEX SCOTT.EMP_A", "DROP INDEX SCOTT.EMP_B", "DROP INDEX SCOTT.EMP_C"})
            EXPECT_TRUE(script.contains(index)) << index << "\n" << script.toStdString();
        // This button runs the script that was shown, after which three statements have been
        // executed and none of the indexes is left in the dictionary.
        dialog.Click("buRepeat");
    });
    Editor(ui).aDropSubObject->Execute();
    EXPECT_EQ(Executed().size(), 3);
    EXPECT_EQ(Sandbox.Value("SELECT COUNT(*) FROM ALL_INDEXES WHERE INDEX_NAME IN ('EMP_A', 'EMP_B', 'EMP_C')"), "0");
}

TEST_F(TableEditor, RefreshingKeepsTheTreesOpenFoldersAndItsFocusedPart)
{
    Prepare({"CREATE INDEX SCOTT.EMP_A ON SCOTT.EMP (ENAME)", "CREATE INDEX SCOTT.EMP_B ON SCOTT.EMP (JOB)"});
    TDriver ui = OpenEmpWithItsTree();
    TTreeList& tree = *Editor(ui).tlExplorerTree;
    ASSERT_GE(tree.Count(), 2);
    // Opens the folder of indexes and closes the others, a state that a freshly filled tree is
    // unlikely to have by itself.
    for (TTreeNode* folder : tree.Nodes())
        tree.SetExpanded(folder, folder->Kind() == ObjectKind::Index);
    tree.SetFocusedNode(TreeFolder(tree, ObjectKind::Index)->FindChild("EMP_B"));
    // Writes the state of the tree as text, each folder's caption with + when open and - when
    // closed, so a failure shows which folder changed.
    const auto open = [&] {
        QStringList folders;
        for (const TTreeNode* folder : tree.Nodes())
            folders << folder->Text() + (tree.IsExpanded(folder) ? "+" : "-");
        return folders;
    };
    const QStringList before = open();
    ui.Focus("tlExplorerTree").Press("F5");
    Settle();
    EXPECT_EQ(open(), before);
    ASSERT_TRUE(tree.FocusedNode());
    // The focused node is compared by its text, since the refresh may have replaced the nodes
    // themselves.
    EXPECT_EQ(tree.FocusedNode()->Text(), "EMP_B");
}

TEST_F(TableEditor, EditingSeveralIndexesFromTheTreeOpensEachOne)
{
    Prepare({"CREATE INDEX SCOTT.EMP_A ON SCOTT.EMP (ENAME)", "CREATE INDEX SCOTT.EMP_B ON SCOTT.EMP (JOB)"});
    TDriver ui = OpenEmpWithItsTree();
    TTreeList& tree = *Editor(ui).tlExplorerTree;
    TTreeNode* indexes = TreeFolder(tree, ObjectKind::Index);
    ASSERT_TRUE(indexes);
    const TTreeNode::List chosen{indexes->FindChild("EMP_A"), indexes->FindChild("EMP_B")};
    ASSERT_EQ(std::ranges::count(chosen, nullptr), 0);
    tree.SetFocusedNode(chosen.front());
    tree.SetSelectedNodes(chosen);
    Settle();
    pmExplorerOf(Editor(ui)).aboutToShow();
    ASSERT_EQ(Editor(ui).aEditSubObject->text(), "&Edit 2 Selected Objects");
    // New windows are added behind those already open, so the ones from this index on are what the
    // command opened.
    const int before = Windows.GetCount();
    Editor(ui).aEditSubObject->Execute();
    QStringList opened;
    for (int index = before; index < Windows.GetCount(); ++index)
        opened << Windows.GetWindow(index)->Caption();
    EXPECT_EQ(opened.size(), 2) << opened.join(u'|').toStdString();
    // Looking for each name separately makes sure that the two windows are not both for the same
    // index.
    EXPECT_EQ(opened.filter("EMP_A").size(), 1) << opened.join(u'|').toStdString();
    EXPECT_EQ(opened.filter("EMP_B").size(), 1) << opened.join(u'|').toStdString();
}

TEST_F(TableEditor, TheTreesNewMakesAPartOfTheFocusedFoldersKindForTheTableAndActivatingAPartOpensIt)
{
    Prepare({"CREATE INDEX SCOTT.EMP_A ON SCOTT.EMP (ENAME)"});
    TDriver ui = OpenEmpWithItsTree();
    TTreeList& tree = *Editor(ui).tlExplorerTree;
    // Runs a command and gives the captions of the windows it opened. They are closed again on the
    // way, so that the next command is judged by its own windows.
    const auto captionsOpenedBy = [&](const std::function<void()>& command) {
        QStringList captions;
        for (TBaseForm* window : WindowsOpenedBy(command)) {
            captions << window->Caption();
            window->Shell()->close();
        }
        return captions;
    };
    // Each new part's window stands on the table.
    const std::tuple<ObjectKind, const char*, const char*> kinds[]{
        {ObjectKind::Index, "New Index", "cbParentObject"},
        {ObjectKind::Trigger, "New Trigger", "cbTable"},
        {ObjectKind::Check, "New Check", "cbTable"},
    };
    for (const auto& [kind, caption, table] : kinds) {
        SCOPED_TRACE(caption);
        TTreeNode* folder = TreeFolder(tree, kind);
        ASSERT_TRUE(folder);
        tree.SetFocusedNode(folder);
        pmExplorerOf(Editor(ui)).aboutToShow();
        ASSERT_TRUE(Editor(ui).aNewSubObject->isEnabled());
        // The lambda above would close the window straight away, so the windows are taken directly
        // here; the table box has to be read while the window is open.
        const QList<TBaseForm*> opened = WindowsOpenedBy([&] { Editor(ui).aNewSubObject->Execute(); });
        ASSERT_EQ(opened.size(), 1);
        EXPECT_TRUE(opened[0]->Caption().startsWith(caption)) << opened[0]->Caption().toStdString();
        EXPECT_EQ(TDriver(*opened[0]).Text(table), "EMP");
        opened[0]->Shell()->close();
    }
    // A new column is asked for in the column dialog.
    tree.SetFocusedNode(TreeFolder(tree, ObjectKind::Field));
    pmExplorerOf(Editor(ui)).aboutToShow();
    TDialogScript dialogs;
    dialogs.Expect<TfmField>([](TDriver& dialog) {
        EXPECT_EQ(dialog.Text("edColumn"), "FIELD1");
        dialog.Click("buCancel");
    });
    Editor(ui).aNewSubObject->Execute();
    EXPECT_TRUE(dialogs.IsDone());

    // A double click focuses the row that it activates.
    const auto activate = [&](TTreeNode* node) {
        tree.SetFocusedNode(node);
        tree.SetSelectedNodes({node});
        emit tree.NodeActivated(node);
    };
    TTreeNode* indexes = TreeFolder(tree, ObjectKind::Index);
    EXPECT_EQ(captionsOpenedBy([&] { activate(indexes); }), QStringList()) << "a folder opens nothing";
    const QStringList opened = captionsOpenedBy([&] { activate(indexes->FindChild("EMP_A")); });
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(opened[0].contains("SCOTT.EMP_A")) << opened[0].toStdString();
    EXPECT_EQ(Executed(), QStringList());
}

TEST_F(TableEditor, ADoubleClickedRowOfAListOpensItsPart)
{
    TDriver ui = Open(ObjectKind::Table, "SCOTT.DEPT");
    ui.OpenPage("tsFields");
    TTreeList& fields = *Editor(ui).frmFields->tlObjects;
    TTreeNode* dname = RowWithText(fields, "DNAME");
    ASSERT_TRUE(dname);
    fields.SetFocusedNode(dname);
    TDialogScript dialogs;
    dialogs.Expect<TfmField>([](TDriver& dialog) {
        EXPECT_EQ(dialog.Text("edColumn"), "DNAME");
        dialog.Click("buCancel");
    });
    // The signal stands for the double click. The row was focused beforehand, as the editor works
    // on the focused row. The dialog is cancelled unchanged, so no question about saving is
    // expected.
    emit fields.NodeActivated(dname);
    EXPECT_TRUE(dialogs.IsDone());
    EXPECT_EQ(Executed(), QStringList());
}

TEST_F(TableEditor, AChangeOfTheTableMadeElsewhereIsReadAgain)
{
    TDriver ui = Open(ObjectKind::Table, "SCOTT.DEPT");
    ui.OpenPage("tsDescription");
    Prepare({"COMMENT ON TABLE SCOTT.DEPT IS 'Where people work'"});
    // The notice names the table with no kind of part, so the description on show has to be read
    // again.
    Editor(ui).ObjectChanged({.Object = Object(ObjectKind::Table, "SCOTT.DEPT")});
    Settle();
    EXPECT_EQ(Editor(ui).mmDesc->GetText(), "Where people work");
}

TEST_F(TableEditor, ARefusedCommentStaysUnsaved)
{
    Sandbox.Fail("COMMENT ON TABLE", 1031);
    TDriver ui = Open(ObjectKind::Table, "SCOTT.DEPT");
    ui.OpenPage("tsDescription");
    Editor(ui).mmDesc->SetText("Where people work");
    TDialogScript dialogs;
    // The refusal brings up the compile window, which is rolled back. The typed text must survive
    // that and still count as unsaved, so that the user can try again.
    dialogs.Expect<TfmCompile>([](TDriver& dialog) { dialog.Click("buRollback"); });
    Editor(ui).aSaveDesc->Execute();
    EXPECT_FALSE(Editor(ui).IsDescriptionSaved());
    EXPECT_EQ(Editor(ui).mmDesc->GetText(), "Where people work");
}

TEST_F(TableEditor, ADesignedTablesForeignKeyIsKeptOnlyWhenItsDialogAgrees)
{
    // The table exists just in the program's collection and was never created on the server. It
    // has to be removed at the end of the test, or it would stay listed among the real tables.
    TOraTable& designed = Database.Get<TOraTables>().AddNewItem("DESIGNED", "SCOTT");
    TForeignKeysFrame frame;
    frame.SetNewTableMode(true);
    frame.SetNewTable(&designed, &Database);
    // The names of the columns are passed in, and the frame hands them on to the dialog, where
    // they are recorded in offered.
    frame.SetColumnNames({"ID", "DEPTNO"});
    bool agree = false;
    QStringList offered;
    // Takes the part of the dialog: it adds the constraint to the table first and then returns the
    // chosen answer. With agree false the frame has to remove that constraint again, which the
    // counts of 0 below show.
    routes::tables::ShowAddForeignKeyDialog = [&](QWidget*, TOraDatabase&, const QString& name, TOraTable& table,
                                                  TOraConstraintBase*& constraint, const QStringList& columns) {
        offered = columns;
        constraint = &table.GetConstraints().AddNewItem(name, "SCOTT");
        constraint->GetProperties().ConstraintType = ConstraintKind::ForeignKey;
        constraint->GetProperties().ReferencedOwner = "SCOTT";
        constraint->GetProperties().ReferencedTableName = "DEPT";
        return agree;
    };
    const auto forget = qScopeGuard([] { routes::tables::ShowAddForeignKeyDialog = nullptr; });
    frame.FrameActions->Update();
    frame.aNew->Execute();
    EXPECT_EQ(frame.tlObjects->Count(), 0);
    EXPECT_EQ(designed.GetConstraints().Count(), 0);
    EXPECT_EQ(offered, (QStringList{"ID", "DEPTNO"}));

    agree = true;
    frame.aNew->Execute();
    ASSERT_EQ(frame.tlObjects->Count(), 1);
    // The name is still FK_1, so the attempt that was turned down did not use up a number.
    EXPECT_EQ(frame.tlObjects->Node(0)->Text(), "FK_1");
    EXPECT_EQ(frame.tlObjects->Node(0)->Text(2), "SCOTT.DEPT");
    EXPECT_EQ(designed.GetConstraints().Count(), 1);

    // Editing takes the row under the mouse, not the focused one.
    frame.aNew->Execute();
    ASSERT_EQ(frame.tlObjects->Count(), 2);
    QString edited;
    routes::tables::ShowEditForeignKeyDialog = [&](QWidget*, TOraDatabase&, TOraConstraintBase& constraint,
                                                   const QStringList&) {
        edited = constraint.GetName();
        return false;
    };
    const auto forgetEdit = qScopeGuard([] { routes::tables::ShowEditForeignKeyDialog = nullptr; });
    // The frame is given a size and shown, because the rows need a place on the screen before the
    // mouse can be put over one.
    frame.resize(600, 300);
    frame.show();
    // The focus stays on the first row while the mouse is moved over the second, so FK_2 as the
    // result can come from the mouse alone.
    frame.tlObjects->SetFocusedNode(frame.tlObjects->Node(0));
    const QRect second = frame.tlObjects->visualRect(frame.tlObjects->IndexOf(frame.tlObjects->Node(1)));
    QCursor::setPos(frame.tlObjects->viewport()->mapToGlobal(second.center()));
    frame.FrameActions->Update();
    frame.aEdit->Execute();
    EXPECT_EQ(edited, "FK_2");
    EXPECT_EQ(Executed(), QStringList());
    designed.GetOwnerCollection().DeleteItem(designed.Index());
}

TEST_F(TableEditor, TheKeyColumnsArePicturedAndTriggersSwitchedFromTheirLists)
{
    Prepare({"CREATE TRIGGER SCOTT.EMP_STAMP BEFORE INSERT OR UPDATE ON SCOTT.EMP FOR EACH ROW BEGIN NULL; END;"});
    TDriver ui = Open(ObjectKind::Table, "SCOTT.EMP");
    TfmTableView& editor = Editor(ui);
    const auto row = [](const TSubObjFrame& frame, const QString& name) { return RowWithText(*frame.tlObjects, name); };
    ASSERT_TRUE(row(*editor.frmFields, "EMPNO"));
    EXPECT_FALSE(row(*editor.frmFields, "EMPNO")->OwnImage().isNull()) << "the primary key's picture";
    EXPECT_TRUE(row(*editor.frmFields, "ENAME")->OwnImage().isNull());

    ui.OpenPage("tsTriggers");
    TTriggersFrame& triggers = *editor.frmTriggers;
    TTreeNode* stamp = row(triggers, "SCOTT.EMP_STAMP");
    ASSERT_TRUE(stamp);
    // The values after the name are: fires for each row, timing, insert, update, delete, disabled.
    // BEFORE INSERT OR UPDATE FOR EACH ROW gives true, Before, true, true, false, false.
    EXPECT_EQ(stamp->Values().mid(1, 6), (QVariantList{true, "Before", true, true, false, false}));
    triggers.tlObjects->SetFocusedNode(stamp);
    triggers.FrameActions->Update();
    EXPECT_TRUE(triggers.aDisable->isEnabled());
    EXPECT_FALSE(triggers.aEnable->isEnabled());
    triggers.aDisable->Execute();
    ASSERT_FALSE(Executed().isEmpty());
    EXPECT_TRUE(Executed().last().contains("ALTER TRIGGER SCOTT.EMP_STAMP DISABLE"))
        << Executed().join("\n").toStdString();
    // Looked up again after the command, as the list is read anew and the earlier node may be
    // gone. Value(6) is the disabled mark, and the two commands have to change places with it.
    stamp = row(triggers, "SCOTT.EMP_STAMP");
    ASSERT_TRUE(stamp);
    EXPECT_TRUE(stamp->Value(6).toBool());
    triggers.FrameActions->Update();
    EXPECT_TRUE(triggers.aEnable->isEnabled());
    EXPECT_FALSE(triggers.aDisable->isEnabled());
    // And back: the trigger fires again.
    triggers.aEnable->Execute();
    EXPECT_EQ(Sandbox.Value("SELECT STATUS FROM ALL_TRIGGERS WHERE TRIGGER_NAME = 'EMP_STAMP'"), "ENABLED");
    stamp = row(triggers, "SCOTT.EMP_STAMP");
    ASSERT_TRUE(stamp);
    EXPECT_FALSE(stamp->Value(6).toBool());
}

/// A table with a key of each kind, two foreign keys of other delete rules, a check, an index and a statement trigger.
const QStringList OrdersTable{
    "CREATE TABLE SCOTT.ORDERS (ID NUMBER, CODE VARCHAR2(5) CONSTRAINT ORDERS_CODE_UK UNIQUE, DEPTNO NUMBER "
    "CONSTRAINT ORDERS_DEPT_FK REFERENCES SCOTT.DEPT (DEPTNO) ON DELETE CASCADE, MGR NUMBER, QTY NUMBER "
    "DEFAULT 1 +\n0 CONSTRAINT ORDERS_QTY_CK CHECK (QTY > 0))",
    "ALTER TABLE SCOTT.ORDERS ADD CONSTRAINT ORDERS_PK PRIMARY KEY (ID)",
    "ALTER TABLE SCOTT.ORDERS ADD CONSTRAINT ORDERS_MGR_FK FOREIGN KEY (MGR) REFERENCES SCOTT.EMP (EMPNO) ON "
    "DELETE SET NULL",
    "CREATE INDEX SCOTT.ORDERS_QD_IX ON SCOTT.ORDERS (QTY, DEPTNO)",
    "CREATE TRIGGER SCOTT.ORDERS_AUDIT AFTER DELETE ON SCOTT.ORDERS BEGIN NULL; END;"};

TEST_F(TableEditor, EachListShowsWhatItsPartsAre)
{
    Prepare(OrdersTable);
    TDriver ui = Open(ObjectKind::Table, "SCOTT.ORDERS");
    TfmTableView& editor = Editor(ui);
    // Gives the values of a row after its name. A missing row yields a list with a message in it,
    // so the comparison fails with a readable text instead of a null pointer being used.
    const auto values = [](const TSubObjFrame& frame, const QString& name, int count) {
        const TTreeNode* row = RowWithText(*frame.tlObjects, name);
        return row ? row->Values().mid(1, count) : QVariantList{"no row " + name};
    };

    // A default of several lines shows on one; none shows as Null.
    EXPECT_EQ(values(*editor.frmFields, "QTY", 3), (QVariantList{"NUMBER", false, "1 + 0"}));
    EXPECT_EQ(values(*editor.frmFields, "MGR", 3), (QVariantList{"NUMBER", false, "Null"}));

    ui.OpenPage("tsPrimaryUnique");
    TUniqueKeysFrame& keys = *editor.frmKeys;
    // The unique key was created with the table and the primary key after it, so this order comes
    // from the list and not from the server.
    EXPECT_EQ(keys.tlObjects->Texts(), (QStringList{"ORDERS_PK", "ORDERS_CODE_UK"})) << "the primary key comes first";
    // The three values are whether the key is primary, its columns and whether it is disabled.
    EXPECT_EQ(values(keys, "ORDERS_PK", 3), (QVariantList{true, "ID", false}));
    EXPECT_EQ(values(keys, "ORDERS_CODE_UK", 3), (QVariantList{false, "CODE", false}));
    keys.tlObjects->SetFocusedNode(keys.tlObjects->Node(1));
    keys.FrameActions->Update();
    EXPECT_EQ(keys.aDisable->text(), "Disable Key \"ORDERS_CODE_UK\"");
    EXPECT_TRUE(keys.aDisableAll->isEnabled());
    EXPECT_TRUE(keys.aEnableAll->isEnabled());

    ui.OpenPage("tsForeignKeys");
    // The values are the columns, the referenced table, its columns, the delete rule and the
    // disabled mark.
    EXPECT_EQ(values(*editor.frmForeignKeys, "ORDERS_DEPT_FK", 5),
              (QVariantList{"DEPTNO", "SCOTT.DEPT", "DEPTNO", "CASCADE", false}));
    EXPECT_EQ(values(*editor.frmForeignKeys, "ORDERS_MGR_FK", 5),
              (QVariantList{"MGR", "SCOTT.EMP", "EMPNO", "SET NULL", false}));
    EXPECT_TRUE(editor.frmForeignKeys->tlObjects->Column(4).Visible());

    ui.OpenPage("tsChecks");
    TChecksFrame& checks = *editor.frmChecks;
    EXPECT_EQ(values(checks, "ORDERS_QTY_CK", 2), (QVariantList{"QTY > 0", false}));
    checks.tlObjects->SetFocusedNode(RowWithText(*checks.tlObjects, "ORDERS_QTY_CK"));
    checks.FrameActions->Update();
    EXPECT_EQ(checks.aDisable->text(), "Disable Check \"ORDERS_QTY_CK\"");
    EXPECT_TRUE(checks.aDisable->isEnabled());
    EXPECT_FALSE(checks.aEnable->isEnabled());
    // The table has two keys, which enabled these commands on the page of keys, but one check, for
    // which switching that one row does the same.
    EXPECT_FALSE(checks.aDisableAll->isEnabled()) << "one check is no list to switch";

    ui.OpenPage("tsIndices");
    EXPECT_EQ(values(*editor.frmIndices, "SCOTT.ORDERS_QD_IX", 2), (QVariantList{"QTY, DEPTNO", "NORMAL"}));

    ui.OpenPage("tsTriggers");
    // The values have the order of the row trigger in the test before; a statement trigger has
    // false in the first place.
    EXPECT_EQ(values(*editor.frmTriggers, "SCOTT.ORDERS_AUDIT", 6),
              (QVariantList{false, "After", false, false, true, false}));
    EXPECT_TRUE(editor.frmTriggers->tlObjects->Column(1).Visible());
}

TEST_F(TableEditor, TheTreeHoldsThePartsByKindWithWhatTellsThemApart)
{
    Prepare(OrdersTable);
    Settings.GetToolOptions().TableEditor.ShowObjExplorer = true;
    TDriver ui = Open(ObjectKind::Table, "SCOTT.ORDERS");
    TfmTableView& editor = Editor(ui);
    TTreeList& tree = *editor.tlExplorerTree;
    QList<ObjectKind> folders;
    for (const TTreeNode* folder : tree.Nodes())
        folders << folder->Kind();
    // The folders follow a fixed order of kinds, from columns to triggers, and OrdersTable has a
    // part of each kind so that all six appear.
    EXPECT_EQ(folders, (QList<ObjectKind>{ObjectKind::Field, ObjectKind::Key, ObjectKind::ForeignKey, ObjectKind::Check,
                                          ObjectKind::Index, ObjectKind::Trigger}));
    // Joins the name of each part with the text in the tree's second column. A part that has
    // nothing to add there leaves a blank at the end, as the two keys do below.
    const auto details = [&](ObjectKind kind) {
        QStringList texts;
        for (const TTreeNode* item : TreeFolder(tree, kind)->Children())
            texts << item->Text() + " " + item->Text(1);
        return texts;
    };
    EXPECT_EQ(details(ObjectKind::Field).mid(0, 2), (QStringList{"ID NUMBER", "CODE VARCHAR2(5)"}));
    // The tree puts ORDERS_CODE_UK before ORDERS_PK, unlike the list on the page of keys, which
    // starts with the primary key.
    EXPECT_EQ(details(ObjectKind::Key), (QStringList{"ORDERS_CODE_UK ", "ORDERS_PK "}));
    EXPECT_EQ(details(ObjectKind::ForeignKey), (QStringList{"ORDERS_DEPT_FK DEPT", "ORDERS_MGR_FK EMP"}));
    EXPECT_EQ(details(ObjectKind::Check), QStringList{"ORDERS_QTY_CK QTY > 0"});
    // Looks for the one index and not for the exact list, as the indexes behind the two keys may
    // stand in the folder too.
    EXPECT_THAT(details(ObjectKind::Index), testing::Contains(QString("ORDERS_QD_IX (QTY, DEPTNO)")));
    EXPECT_EQ(details(ObjectKind::Trigger), QStringList{"ORDERS_AUDIT after delete"});

    // The commands of the tree's menu follow the focused part.
    TTreeNode* index = TreeFolder(tree, ObjectKind::Index)->FindChild("ORDERS_QD_IX");
    ASSERT_TRUE(index);
    tree.SetFocusedNode(index);
    pmExplorerOf(editor).aboutToShow();
    EXPECT_TRUE(editor.aEditSubObject->isEnabled());
    EXPECT_TRUE(editor.aDropSubObject->text().contains("ORDERS_QD_IX"));
    EXPECT_FALSE(editor.aDuplicateSubObject->isVisible());
    // Duplicating is offered for a column and was hidden for the index before it, so the menu has
    // to be brought up to date after each change of focus.
    tree.SetFocusedNode(TreeFolder(tree, ObjectKind::Field)->Child(0));
    pmExplorerOf(editor).aboutToShow();
    EXPECT_TRUE(editor.aDuplicateSubObject->isVisible());
    EXPECT_TRUE(editor.aDuplicateSubObject->text().contains("ID"));
    // With a folder focused there is no part to work on: New remains, Edit is disabled and Drop
    // disappears.
    tree.SetFocusedNode(TreeFolder(tree, ObjectKind::Check));
    pmExplorerOf(editor).aboutToShow();
    EXPECT_TRUE(editor.aNewSubObject->isEnabled());
    EXPECT_FALSE(editor.aEditSubObject->isEnabled());
    EXPECT_FALSE(editor.aDropSubObject->isVisible());
}

TEST_F(TableEditor, TheObjectTypeFrameListsTheTypesOfTheChosenOwner)
{
    Prepare({"CREATE TYPE SCOTT.POINT AS OBJECT (X NUMBER, Y NUMBER)"});
    TfrmObjectTypeTbl frame;
    frame.BindDatabase(&Database);
    // The owner is chosen first, since the list of names holds the types of that owner.
    frame.cbObjectTypeOwner->SelectText("SCOTT");
    EXPECT_GE(frame.cbObjectTypeName->findText("POINT"), 0);
    frame.SelectType("SCOTT", "POINT");
    EXPECT_EQ(frame.cbObjectTypeName->currentText(), "POINT");
    frame.DisableAll();
    EXPECT_FALSE(frame.cbObjectTypeOwner->isEnabled());
    EXPECT_FALSE(frame.cbObjectTypeName->isEnabled());
}

TEST_F(TableEditor, AnObjectTableShowsTheTypeItIsBuiltOnInsteadOfItsColumns)
{
    Prepare({"CREATE TYPE SCOTT.POINT AS OBJECT (X NUMBER, Y NUMBER)", "CREATE TABLE SCOTT.PLACES OF SCOTT.POINT"});
    TDriver ui = Open(ObjectKind::Table, "SCOTT.PLACES");
    ui.OpenPage("tsFields");
    TFieldsFrame& fields = *Editor(ui).frmFields;
    fields.FrameActions->Update();
    ASSERT_FALSE(fields.frmObjectType->isHidden());
    EXPECT_EQ(fields.frmObjectType->cbObjectTypeOwner->currentText(), "SCOTT");
    EXPECT_EQ(fields.frmObjectType->cbObjectTypeName->currentText(), "POINT");
    EXPECT_FALSE(fields.frmObjectType->cbObjectTypeName->isEnabled());
    // isVisibleTo asks whether the list would show if the frame did, so the answer does not depend
    // on the window being on the screen.
    EXPECT_FALSE(fields.tlObjects->isVisibleTo(&fields));
    // The columns of an object table come from its type, so the commands that would change them
    // are disabled along with the list being replaced.
    for (const TAction* action : {fields.aNew, fields.aEdit, fields.aDrop, fields.aDuplicate})
        EXPECT_FALSE(action->isEnabled()) << action->objectName().toStdString();
}

TEST_F(TableEditor, AViewsListsOfferNoChangesButTheSwitchOfTriggers)
{
    Prepare({"CREATE VIEW SCOTT.EMP_V AS SELECT EMPNO, ENAME FROM SCOTT.EMP",
             "CREATE TRIGGER SCOTT.EMP_V_DEL INSTEAD OF DELETE ON SCOTT.EMP_V BEGIN NULL; END;"});
    // The small window declared at the top of the file is opened on a real view, so the shared
    // list frames run with an owner that is not a table.
    TDriver ui(*ShowEditor<TfmSampleView>(Object(ObjectKind::View, "SCOTT.EMP_V")));
    auto& view = dynamic_cast<TfmSampleView&>(ui.Window());
    ui.OpenPage("tsFields");
    view.frmFields->FrameActions->Update();
    // The column of default values, which a table's list shows, is hidden for a view.
    EXPECT_FALSE(view.frmFields->tlObjects->Column(3).Visible()) << "no default values";
    for (const TAction* action :
         {view.frmFields->aNew, view.frmFields->aEdit, view.frmFields->aDrop, view.frmFields->aDuplicate})
        EXPECT_FALSE(action->isVisible()) << action->objectName().toStdString();
    ui.OpenPage("tsChecks");
    view.frmChecks->FrameActions->Update();
    EXPECT_FALSE(view.frmChecks->aDisableAll->isVisible());
    ui.OpenPage("tsTriggers");
    TTriggersFrame& triggers = *view.frmTriggers;
    ASSERT_EQ(triggers.tlObjects->Count(), 1);
    EXPECT_EQ(triggers.tlObjects->Node(0)->Text(2), "Instead Of");
    triggers.tlObjects->SetFocusedNode(triggers.tlObjects->Node(0));
    triggers.FrameActions->Update();
    // A trigger of a view can still be switched on and off, so this command stays visible where
    // the others are hidden.
    EXPECT_TRUE(triggers.aDisable->isVisible());
    EXPECT_TRUE(triggers.aDisable->isEnabled());
}

TEST_F(TableEditor, CopiesTheColumnNamesOneALine)
{
    Prepare({"CREATE TABLE SCOTT.THREE (A NUMBER, B NUMBER, C NUMBER)"});
    TDriver ui = Open(ObjectKind::Table, "SCOTT.THREE");
    Editor(ui).frmFields->aCopyToClipboard->Execute();
    // The last name is followed by a line end too, so three columns give three complete lines.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "A\r\nB\r\nC\r\n");
}

TEST_F(TableEditor, TheMenusOfTheListsOfferTheirOwnCommands)
{
    TDriver ui = Open(ObjectKind::Table, "SCOTT.EMP");
    const TfmTableView& editor = Editor(ui);
    // The commands are looked for one by one, so a menu may gain others without breaking this
    // test.
    const QList<QAction*> fields = editor.frmFields->MenuCommands();
    EXPECT_TRUE(fields.contains(editor.frmFields->aCopyToClipboard));
    EXPECT_TRUE(fields.contains(editor.frmFields->aRename));
    const QList<QAction*> checks = editor.frmChecks->MenuCommands();
    for (QAction* action : {editor.frmChecks->aEnable, editor.frmChecks->aDisable, editor.frmChecks->aEnableAll,
                            editor.frmChecks->aDisableAll, editor.frmChecks->aDrop})
        EXPECT_TRUE(checks.contains(action)) << action->text().toStdString();
}

TEST_F(TableEditor, RowsLoadedWhileAnotherTabIsShownAreKeptAndAQueuedExportWaitsForThem)
{
    int exports = 0;
    // Counts the exports and checks that each is for the right table; nothing is written.
    routes::StartDataExport = [&](const TGridExportRequest& request) {
        EXPECT_EQ(request.Table.GetCaption(), "SCOTT.DEPT");
        ++exports;
    };
    const auto forget = qScopeGuard([] { routes::StartDataExport = nullptr; });
    TDriver ui = OpenWhileDeptRowsLoad();
    TfmTableView& editor = Editor(ui);
    // The command finds the editor that is already open and turns it to the Data page. The rows
    // are still held, so the export has to wait instead of running on an empty grid.
    RunTableDataCommand(Object(ObjectKind::Table, "SCOTT.DEPT"), TableDataCommand::ExportData);
    EXPECT_EQ(editor.Pages->ActivePage(), editor.tsData);
    EXPECT_EQ(exports, 0) << "the rows are not there yet";
    // Leaves the Data page once more before the rows arrive, so the queued export must run
    // although its page is not shown.
    ui.OpenPage("tsFields");
    const TOraDataFrame* loading = editor.DataFrame();
    Sandbox.Release();
    ASSERT_TRUE(WaitFor([&] { return !editor.IsDataBusy(); }));
    EXPECT_EQ(exports, 1);
    ui.OpenPage("tsData");
    // The same frame and a single query show that coming back to the page did not start the load
    // over.
    EXPECT_EQ(editor.DataFrame(), loading) << "the loaded rows are kept";
    EXPECT_EQ(Sandbox.Count("ROWID FROM \"SCOTT\".\"DEPT\""), 1);
}

TEST_F(TableEditor, ARefreshReadsAgainTheRowsLoadedWhileAnotherTabWasShown)
{
    TDriver ui = OpenWhileDeptRowsLoad();
    TfmTableView& editor = Editor(ui);
    Sandbox.Release();
    ASSERT_TRUE(WaitFor([&] { return !editor.IsDataBusy(); }));
    // The refresh is given while Fields is shown, so the rows have to be read again when the Data
    // page opens. Two queries in all: the first load and this one.
    editor.RefreshWindow();
    ui.OpenPage("tsData");
    ASSERT_TRUE(WaitFor([&] { return !editor.IsDataBusy(); }));
    EXPECT_EQ(Sandbox.Count("ROWID FROM \"SCOTT\".\"DEPT\""), 2);
}

TEST_F(TableEditor, ClosingWhileTheRowsLoadAsksToStopThem)
{
    TDriver ui = OpenWhileDeptRowsLoad();
    TfmTableView& editor = Editor(ui);
    TDialogScript dialogs;
    // No keeps the window open and turns it to the Data page, where the load is going on. Yes
    // stops the query, so the window is no longer busy although the hold was never released.
    dialogs.ExpectMessage("Cancel execution?", ModalResult::No);
    EXPECT_FALSE(editor.CloseQuery());
    EXPECT_EQ(editor.Pages->ActivePage(), editor.tsData);
    dialogs.ExpectMessage("Cancel execution?", ModalResult::Yes);
    EXPECT_TRUE(editor.CloseQuery());
    EXPECT_FALSE(editor.IsDataBusy());
}

TEST_F(TableEditor, RowsReadAgainByTheGridKeepTheWindowBusyAsTheFirstLoadDoes)
{
    Database.AsyncQueryExecution = true;
    TDriver ui = Open(ObjectKind::Table, "SCOTT.DEPT");
    TfmTableView& editor = Editor(ui);
    ui.OpenPage("tsData");
    ASSERT_TRUE(WaitFor([&] { return !editor.IsDataBusy(); }));
    // Held after the first load is complete, so that it is the grid's own refresh that waits on
    // the server.
    Sandbox.Hold("ROWID FROM \"SCOTT\".\"DEPT\"");
    editor.DataFrame()->RefreshData();
    ASSERT_TRUE(Sandbox.WaitUntilHeld());
    EXPECT_TRUE(editor.IsDataBusy());
    // The actions are updated by hand before the export is looked at: it must be off while rows
    // are on their way and on again once they are in.
    editor.Actions()->Update();
    EXPECT_FALSE(editor.aExportData->isEnabled());
    TDialogScript dialogs;
    dialogs.ExpectMessage("Cancel execution?", ModalResult::No);
    EXPECT_FALSE(editor.CloseQuery());
    Sandbox.Release();
    ASSERT_TRUE(WaitFor([&] { return !editor.IsDataBusy(); }));
    editor.Actions()->Update();
    EXPECT_TRUE(editor.aExportData->isEnabled());
}

TEST_F(TableEditor, ADatabaseWithoutTheTableShowsItsFirstOne)
{
    TSandboxDatabase other;
    TOraDatabase& hr = RegisterRestricted("HR ONLY", other, {"HR"});
    TDriver ui = Open(ObjectKind::Table, "SCOTT.EMP");
    Editor(ui).SetManagerDatabase(&hr);
    EXPECT_EQ(Editor(ui).GetManagerDatabase(), &hr);
    // The expected table is asked of the second sandbox, not written down here: the first name in
    // alphabetical order that HR owns.
    const QString first = other.Value("SELECT MIN(TABLE_NAME) FROM ALL_TABLES WHERE OWNER = 'HR'");
    EXPECT_EQ(Editor(ui).GetObjectName(), "HR." + first);
    const QString column = other.Value(
        QString("SELECT MIN(COLUMN_NAME) FROM ALL_TAB_COLUMNS WHERE OWNER = 'HR' AND TABLE_NAME = '%1'").arg(first));
    // A column of that table in the list shows that the contents of the window have followed, and
    // not just its name.
    EXPECT_TRUE(RowWithText(*Editor(ui).frmFields->tlObjects, column));
}

TEST_F(TableEditor, ARefusedNewColumnLeavesTheTableAsItWas)
{
    Sandbox.Fail("ALTER TABLE SCOTT.DEPT%", 1430);
    TDialogScript dialogs;
    dialogs.Expect<TfmField>([&dialogs](TDriver& dialog) {
        dialog.Type("edColumn", "NOTE").Set("cbType", "VARCHAR2").Set("edSize", 30);
        // The compile window opens on top of the column dialog, so its script is queued from
        // inside the first handler, right before the click that leads to it.
        dialogs.Expect<TfmCompile>([](TDriver& compile) { compile.Click("buRollback"); });
        dialog.Click("buOK");
        EXPECT_TRUE(dialog.Window().isVisible());
        // After the refusal the dialog is open with its entries unsaved, so Cancel asks before it
        // closes.
        dialogs.ExpectMessage("Save changes?", ModalResult::No);
        dialog.Click("buCancel");
    });
    EXPECT_FALSE(ShowAddFieldDialog(Object(ObjectKind::Table, "SCOTT.DEPT")));
    EXPECT_TRUE(dialogs.IsDone());
    // Looks at the table that the program keeps, where the column may have been added before the
    // statement was sent. Left there, it would be shown although the server does not have it.
    TOraTable& dept = *Database.Get<TOraTables>().FindItem("DEPT", "SCOTT");
    EXPECT_EQ(dept.GetFields().GetNameList(), (QStringList{"DEPTNO", "DNAME", "LOC"}));
}

TEST_F(TableEditor, AColumnNumberedByASequenceShowsItThereAndNotAsItsDefault)
{
    Prepare({"CREATE SEQUENCE SCOTT.PAY_SEQ"});
    Database.ServerVersion = 120001;
    TOraFieldInfo info;
    info.Name = "ID";
    info.DataType = OraDataTypeFromName("NUMBER");
    info.Identity = true;
    info.DefaultValue = "SCOTT.PAY_SEQ.NEXTVAL";
    TFieldFrame frame;
    frame.BindDatabase(&Database);
    frame.InitFrame(nullptr, info);
    EXPECT_EQ(frame.cbSequence->currentText(), "PAY_SEQ");
    // The sequence is shown in its own box, and repeating it as a default would give the same
    // value in two places.
    EXPECT_EQ(frame.frmDefault->GetText(), "");
    frame.chAutoincrement->setChecked(false);
    EXPECT_TRUE(frame.tsDefault->TabVisible());
    EXPECT_EQ(frame.ReadToInfo().DefaultValue, "") << "without the sequence, no default is left of it";
}

TEST_F(TableEditor, TheColumnDialogOffersTheUsersOwnSchemaWhereTheListLeavesItOut)
{
    // The connected user's own schema, SCOTT, is missing from the list of allowed schemas. Both
    // boxes must offer and choose it nevertheless.
    Database.SchemasRestricted = true;
    Database.SchemasRestrictionList = QStringList{"HR"};
    TFieldFrame frame;
    OpenColumn(frame, "C");
    EXPECT_EQ(frame.cbUDTSchema->currentText(), "SCOTT");
    EXPECT_EQ(frame.cbSchemaSeq->currentText(), "SCOTT");
}

TEST_F(TableEditor, TheColumnDialogTakesNoColumnWithoutANameOrAType)
{
    TDialogScript dialogs;
    dialogs.Expect<TfmField>([&dialogs](TDriver& dialog) {
        EXPECT_FALSE(dialog.IsEnabled("buOK")) << "no type yet";
        EXPECT_TRUE(dialog.Set("cbType", "VARCHAR2").IsEnabled("buOK"));
        // Another kind of type exchanges the list, and the text is then emptied by hand, so that
        // the button is tested without a type while the name is still there.
        dialog.Set("rbUDT", true);
        dialog.Find<QComboBox>("cbType").setEditText("");
        EXPECT_FALSE(dialog.IsEnabled("buOK")) << "no type";
        // Now the name is taken away instead. Since the dialog has been changed by this point,
        // leaving it brings up the question below.
        dialog.Set("rbStandard", true).Type("edColumn", "");
        EXPECT_FALSE(dialog.IsEnabled("buOK")) << "no name";
        dialogs.ExpectMessage("Save changes?", ModalResult::No);
        dialog.Click("buCancel");
    });
    EXPECT_FALSE(ShowAddFieldDialog(Object(ObjectKind::Table, "SCOTT.DEPT")));
    EXPECT_TRUE(dialogs.IsDone());
}

using GalleryTableEditor = TableEditor;

// The alias gives this test a suite name of its own on the same fixture, so a filter such as
// GalleryTableEditor.* picks out the pictures. It saves images and makes no checks on them.
TEST_F(GalleryTableEditor, Pages)
{
    Settings.GetToolOptions().TableEditor.ShowObjExplorer = true;
    TDriver ui = Open(ObjectKind::Table, "SCOTT.EMP");
    for (const char* page : {"tsFields", "tsPrimaryUnique", "tsForeignKeys", "tsIndices"})
        SavePicture(Sized(ui.OpenPage(page).Window()), QString("editors-table-") + page);
    TfmField dialog(Database, *dynamic_cast<TOraTable*>(Database.FindTableByName("SCOTT.EMP")), nullptr, "FIELD1");
    SavePicture(dialog, "editors-table-add-field");
}

TEST_F(TableEditor, TheColumnsOfATableAreRenamedFromRelease10ItselfOn)
{
    // The same limit as for the name box in the column dialog, tried here on the rename command of
    // the list. A column is focused first, so that the version is what decides.
    for (const auto& [version, renames] : {std::pair{99999, false}, {100000, true}}) {
        Database.ServerVersion = version;
        TDriver ui = Open(ObjectKind::Table, "SCOTT.EMP");
        TFieldsFrame& fields = *Editor(ui).frmFields;
        fields.tlObjects->SetFocusedNode(RowWithText(*fields.tlObjects, "ENAME"));
        fields.FrameActions->Update();
        EXPECT_EQ(fields.aRename->isVisible(), renames) << version;
        DestroyAllForms();
    }
}

TEST_F(TableEditor, AnAutoincrementBecomesAnIdentityOnlyAfterRelease12Itself)
{
    Prepare({"CREATE SEQUENCE SCOTT.PAY_SEQ"});
    // At 120000 the Default page stays and the sequence does not end up as the column's default
    // value. At 120001 the Identity page replaces it and ReadToInfo returns SCOTT.PAY_SEQ.NEXTVAL.
    for (const auto& [version, identity] : {std::pair{120000, false}, {120001, true}}) {
        Database.ServerVersion = version;
        TFieldFrame frame;
        OpenColumn(frame, "C");
        frame.cbType->setCurrentText("NUMBER");
        frame.chAutoincrement->setChecked(true);
        EXPECT_EQ(frame.tsIdentity->TabVisible(), identity) << version;
        EXPECT_EQ(frame.tsDefault->TabVisible(), !identity) << version;
        frame.cbSchemaSeq->setCurrentText("SCOTT");
        frame.cbSequence->setCurrentText("PAY_SEQ");
        EXPECT_EQ(frame.ReadToInfo().DefaultValue == "SCOTT.PAY_SEQ.NEXTVAL", identity) << version;
    }
}

} // namespace
} // namespace quillon::test
