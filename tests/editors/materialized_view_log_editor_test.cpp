/*
 * Drives the materialized view log editor through its controls and checks the script it shows
 * against the statements it sends. A test usually seeds logs with Prepare, gets a window from New
 * or Open, changes controls by object name, and then reads DDL for the script or Executed for what
 * was sent on compiling. Statements run by Prepare do not appear in Executed, so an empty list
 * there means the editor itself sent nothing. Server versions are set before the editor opens, and
 * expected dialogs are scripted before the click that raises them.
 */
#include "editors/framework/compile_dialog.h"
#include "editors/materialized_views/materialized_view_log_editor.h"
#include "editors/support/editor_test.h"
#include "metadata/support/grammar.h"

namespace quillon::test {
namespace {

class MaterializedViewLogEditor : public TEditorTest {
protected:
    // The cast is to a reference, so a window of another type throws std::bad_cast instead of
    // yielding a null pointer that later lines would dereference.
    static TfmMaterializedViewLogView& Editor(const TDriver& ui)
    {
        return dynamic_cast<TfmMaterializedViewLogView&>(ui.Window());
    }
    // Reads the offered tables in list order by index, which leaves the current choice untouched.
    static QStringList Masters(const TDriver& ui)
    {
        QStringList names;
        for (int i = 0; i < Editor(ui).cbMasterTable->count(); ++i)
            names << Editor(ui).cbMasterTable->itemText(i);
        return names;
    }
};

TEST_F(MaterializedViewLogEditor, ANewLogOffersOnlyTablesWithoutOneAndNamesItsLogTable)
{
    // In Oracle a log created without a WITH clause records the primary key, so the table is given
    // one.
    Prepare({"CREATE TABLE SCOTT.LOGGED (ID NUMBER PRIMARY KEY)", "CREATE MATERIALIZED VIEW LOG ON SCOTT.LOGGED"});
    TDriver ui = New(ObjectKind::MaterializedViewLog);
    EXPECT_TRUE(Editor(ui).Caption().startsWith("New Materialized View Log")) << Editor(ui).Caption().toStdString();
    // The ampersand marks the Qt shortcut letter, and text() returns it unrendered, so this pins
    // the shortcut as well as the wording.
    EXPECT_EQ(LabelOf(Editor(ui).cbSchema)->text(), "S&chema ");
    const QStringList masters = Masters(ui);
    EXPECT_TRUE(masters.contains("EMP"));
    EXPECT_FALSE(masters.contains("LOGGED"));
    // The log's own table must be kept out of the list too, not just the table that already has a
    // log.
    EXPECT_FALSE(masters.contains("MLOG$_LOGGED"));

    ui.Set("cbMasterTable", "EMP");
    // Choosing the master table derives the log table's name, EMP giving MLOG$_EMP, while edName
    // takes the master's name, under which the log is later opened and looked up.
    EXPECT_EQ(ui.Text("edLogTable"), "MLOG$_EMP");
    EXPECT_EQ(ui.Text("edName"), "EMP");
    EXPECT_TRUE(Editor(ui).frmFilterColumns->AvailableCaptions().contains("ENAME"));
    // The columns are loaded as soon as a table is chosen, but the frame stays closed until the
    // filter column box is ticked.
    EXPECT_FALSE(Editor(ui).frmFilterColumns->isEnabled());
    EXPECT_EQ(Executed(), QStringList());
}

TEST_F(MaterializedViewLogEditor, CreatesTheLogAndThenOffersOnlyWhatCanBeAdded)
{
    TDriver ui = New(ObjectKind::MaterializedViewLog);
    ui.Set("cbMasterTable", "EMP").Set("chWithRowID", true).Set("chWithPrimaryKey", true);
    const QString ddl = DDL(ui);
    // NOLOGGING is what a new log starts with, since the test leaves that choice alone. The WITH
    // part is checked as one piece to fix the order and the separator of the two options.
    for (const char* part :
         {"CREATE MATERIALIZED VIEW LOG ON SCOTT.EMP", "NOLOGGING", "CACHE", "WITH ROWID, PRIMARY KEY"})
        EXPECT_TRUE(ddl.contains(part)) << part << "\n" << ddl.toStdString();
    EXPECT_EQ(Executed(), QStringList());

    ui.Click("aCompile");
    // This one must stop the test, because the next line indexes the first statement.
    ASSERT_EQ(Executed().size(), 1);
    EXPECT_TRUE(Executed()[0].startsWith("CREATE MATERIALIZED VIEW LOG ON SCOTT.EMP")) << Executed()[0].toStdString();
    // Creating a log reports an "add" to the explorer; changing an existing one reports an
    // "update".
    EXPECT_EQ(Explored.Nodes, QStringList{"add SCOTT.EMP"});
    EXPECT_TRUE(Editor(ui).Caption().startsWith("Materialized View Log - [SCOTT.EMP]"))
        << Editor(ui).Caption().toStdString();
    // After compiling, the same window edits an existing log: the master table is fixed, and what
    // the log already records cannot be unticked.
    EXPECT_FALSE(ui.IsEnabled("cbMasterTable"));
    EXPECT_FALSE(ui.IsEnabled("chWithRowID"));
    EXPECT_FALSE(ui.IsEnabled("chWithPrimaryKey"));
    EXPECT_TRUE(ui.IsEnabled("chWithFilterColumns"));
    // The sequence box closes although it was not ticked, unlike the filter column box, which can
    // still be used on the created log.
    EXPECT_FALSE(ui.IsEnabled("chWithSeq"));
    EXPECT_FALSE(ui.IsEnabled("aCompile"));
    // Comparing addresses shows that the window is now known by the log's name, so opening that
    // log returns it rather than a second editor.
    EXPECT_EQ(&Open(ObjectKind::MaterializedViewLog, "SCOTT.EMP").Window(), &ui.Window());
}

TEST_F(MaterializedViewLogEditor, AnExistingLogShowsWhatItRecordsAndSendsNothingUntouched)
{
    Prepare({"CREATE MATERIALIZED VIEW LOG ON SCOTT.DEPT WITH ROWID"});
    TDriver ui = Open(ObjectKind::MaterializedViewLog, "SCOTT.DEPT");
    EXPECT_EQ(ui.Text("cbMasterTable"), "DEPT");
    EXPECT_EQ(ui.Text("edLogTable"), "MLOG$_DEPT");
    EXPECT_TRUE(ui.Find<QCheckBox>("chWithRowID").isChecked());
    EXPECT_FALSE(ui.IsEnabled("chWithRowID"));
    EXPECT_FALSE(ui.Find<QCheckBox>("chWithPrimaryKey").isChecked());
    EXPECT_TRUE(ui.IsEnabled("chWithPrimaryKey"));
    // Loading a log must not count as a change. Closing then needs no question, and compiling
    // succeeds with nothing to send.
    EXPECT_FALSE(Editor(ui).IsModified());
    EXPECT_TRUE(Editor(ui).CloseQuery());
    EXPECT_TRUE(Editor(ui).CompileObject());
    EXPECT_EQ(Executed(), QStringList());

    // Cleared so that the exact comparison below sees just what the next compile reports.
    Explored.Nodes.clear();
    ui.Set("chWithPrimaryKey", true).Click("aCompile");
    ASSERT_FALSE(Executed().isEmpty());
    // The statements are joined because their number is not fixed here; it is enough that one of
    // them adds the primary key.
    EXPECT_TRUE(Executed().join("\n").contains("ADD PRIMARY KEY")) << Executed().join("\n").toStdString();
    EXPECT_EQ(Explored.Nodes, QStringList{"update SCOTT.DEPT"});
}

TEST_F(MaterializedViewLogEditor, EachBoxOfAnExistingLogShowsWhatThatLogRecords)
{
    Prepare({"CREATE MATERIALIZED VIEW LOG ON SCOTT.DEPT WITH ROWID, SEQUENCE",
             "CREATE MATERIALIZED VIEW LOG ON SCOTT.EMP WITH PRIMARY KEY"});
    // The two logs have opposite values in all three columns, so a box that ignored the log, or
    // showed the row ID flag as the primary key, would fail.
    const struct {
        const char* Table;
        bool RowId, PrimaryKey, Sequence;
    } cases[] = {{"SCOTT.DEPT", true, false, true}, {"SCOTT.EMP", false, true, false}};
    for (const auto& [table, rowId, primaryKey, sequence] : cases) {
        TDriver ui = Open(ObjectKind::MaterializedViewLog, table);
        EXPECT_EQ(ui.Find<QCheckBox>("chWithRowID").isChecked(), rowId) << table;
        EXPECT_EQ(ui.Find<QCheckBox>("chWithPrimaryKey").isChecked(), primaryKey) << table;
        EXPECT_EQ(ui.Find<QCheckBox>("chWithSeq").isChecked(), sequence) << table;
        EXPECT_FALSE(ui.Find<QCheckBox>("chWithObjectID").isChecked()) << table;
    }
}

TEST_F(MaterializedViewLogEditor, ShowsTheCacheAndLoggingOfAnExistingLog)
{
    // Index 0 is "Cache" and "Logging", 1 their opposites.
    const std::tuple<const char*, const char*, int, int> cases[] = {{"DEPT", "CACHE LOGGING", 0, 0},
                                                                    {"EMP", "NOCACHE NOLOGGING", 1, 1},
                                                                    {"BONUS", "CACHE NOLOGGING", 0, 1},
                                                                    {"SALGRADE", "NOCACHE LOGGING", 1, 0}};
    for (const auto& [table, options, cache, logging] : cases)
        Prepare({QString("CREATE MATERIALIZED VIEW LOG ON SCOTT.%1 %2 WITH ROWID").arg(table, options)});
    for (const auto& [table, options, cache, logging] : cases) {
        TDriver ui = Open(ObjectKind::MaterializedViewLog, QString("SCOTT.") + table);
        EXPECT_EQ(Editor(ui).rgCache->ItemIndex(), cache) << options;
        EXPECT_EQ(Editor(ui).rgLogging->ItemIndex(), logging) << options;
    }
}

TEST_F(MaterializedViewLogEditor, FilterColumnsGoOnlyWithTheirBoxTicked)
{
    TDriver ui = New(ObjectKind::MaterializedViewLog);
    ui.Set("cbMasterTable", "EMP").Set("chWithRowID", true).Set("chWithFilterColumns", true);
    Editor(ui).frmFilterColumns->SetSelectedCaptions({"ENAME"});
    // The filter columns follow the WITH options in parentheses, without a comma before them.
    EXPECT_TRUE(DDL(ui).contains("WITH ROWID (ENAME)")) << DDL(ui).toStdString();
    // The selection is not cleared by the test, so the box alone must keep the columns out of the
    // script.
    ui.Set("chWithFilterColumns", false);
    EXPECT_FALSE(DDL(ui).contains("ENAME")) << DDL(ui).toStdString();
}

TEST_F(MaterializedViewLogEditor, LeavingUnsavedChangesFromAnyPageAsksWhetherToDiscardThem)
{
    Prepare({"CREATE MATERIALIZED VIEW LOG ON SCOTT.DEPT WITH ROWID"});
    TDriver ui = Open(ObjectKind::MaterializedViewLog, "SCOTT.DEPT");
    // Moves to the script page first, so the refresh is asked for from a page other than the one
    // holding the changed box.
    ui.Set("chWithPrimaryKey", true).OpenPage("tsDDL");
    TDialogScript dialogs;
    const QString question = "Materialized View Log 'SCOTT.DEPT' has been changed. Do you wish to save it right now?";
    // Two questions come in this order: No to saving leads to the discard question, and No to that
    // cancels the refresh and keeps the edit.
    dialogs.ExpectMessage(question, ModalResult::No).ExpectMessage("Discard changes?", ModalResult::No);
    ui.Click("aRefreshObject");
    EXPECT_TRUE(Editor(ui).IsModified());
    EXPECT_TRUE(ui.Find<QCheckBox>("chWithPrimaryKey").isChecked());
    // The first answer is the same, but Yes to discarding lets the refresh reload the log, which
    // records just ROWID, so the box goes back to unticked.
    dialogs.ExpectMessage(question, ModalResult::No).ExpectMessage("Discard changes?", ModalResult::Yes);
    ui.Click("aRefreshObject");
    EXPECT_FALSE(ui.Find<QCheckBox>("chWithPrimaryKey").isChecked());
    EXPECT_EQ(Executed(), QStringList());
}

TEST_F(MaterializedViewLogEditor, ALogThatOthersDependOnIsLeftAsItIs)
{
    Prepare({"CREATE MATERIALIZED VIEW LOG ON SCOTT.DEPT WITH ROWID"});
    // The dependency is entered as a dictionary row, so no dependent view has to be built. It must
    // be in place before the compile.
    Sandbox.Execute("INSERT INTO DBA_DEPENDENCIES (OWNER, NAME, TYPE, REFERENCED_OWNER, REFERENCED_NAME, "
                    "REFERENCED_TYPE) VALUES ('SCOTT', 'DEPT_MV', 'MATERIALIZED VIEW', 'SCOTT', 'DEPT', "
                    "'MATERIALIZED VIEW LOG')");
    TDriver ui = Open(ObjectKind::MaterializedViewLog, "SCOTT.DEPT");
    TDialogScript dialogs;
    dialogs.ExpectMessage("Object has dependencies");
    ui.Set("chWithPrimaryKey", true).Click("aCompile");
    EXPECT_EQ(Executed(), QStringList());
    // The refused change stays in the editor as unsaved work instead of being dropped.
    EXPECT_TRUE(Editor(ui).IsModified());
}

TEST_F(MaterializedViewLogEditor, AnEightServerIsOfferedNeitherObjectIDNorSequenceNorNewValues)
{
    // The release is the version divided by 10000, so 81740 is release 8. It is set before New so
    // that the editor opens against that server.
    Database.ServerVersion = 81740;
    TDriver ui = New(ObjectKind::MaterializedViewLog);
    for (const char* control : {"chWithObjectID", "chWithSeq", "gbNewValues"})
        EXPECT_FALSE(ui.IsEnabled(control)) << control;
    // Ticked before the server was known, they still stay out of the script.
    Editor(ui).chWithObjectID->setChecked(true);
    // A disabled Qt check box still accepts setChecked, so these controls hold values that the
    // script has to leave out by server version.
    Editor(ui).chWithSeq->setChecked(true);
    Editor(ui).gbNewValues->SetItemIndex(1);
    ui.Set("cbMasterTable", "EMP").Set("chWithRowID", true);
    const QString ddl = DDL(ui);
    // Makes sure there is a WITH clause at all; otherwise an empty script would pass the checks
    // for absent words.
    EXPECT_TRUE(ddl.contains("WITH ROWID")) << ddl.toStdString();
    for (const char* absent : {"OBJECT ID", "SEQUENCE", "NEW VALUES"})
        EXPECT_FALSE(ddl.contains(absent)) << absent << "\n" << ddl.toStdString();
}

TEST_F(MaterializedViewLogEditor, ALogOnATableThatHasOneIsRefusedWithoutSending)
{
    TDriver ui = New(ObjectKind::MaterializedViewLog);
    ui.Set("cbMasterTable", "EMP");
    // The log appears after EMP was picked, when the list had still offered it, so the check at
    // compile time has to catch it.
    Prepare({"CREATE MATERIALIZED VIEW LOG ON SCOTT.EMP"});
    // Reloads the names so that the collection knows of the log created behind the open editor.
    Database.Get<TOraMaterializedViewLogs>().RefreshNames();
    TDialogScript dialogs;
    dialogs.ExpectMessage("Materialized view log on table EMP already exists.");
    ui.Click("aCompile");
    EXPECT_EQ(Executed(), QStringList());
}

TEST_F(MaterializedViewLogEditor, WhatItSendsPassesTheOutsideGrammar)
{
    {
        TDriver ui = New(ObjectKind::MaterializedViewLog);
        ui.Set("cbMasterTable", "EMP").Set("chWithRowID", true).Set("chWithSeq", true).Set("chWithFilterColumns", true);
        Editor(ui).frmFilterColumns->SetSelectedCaptions({"ENAME", "SAL"});
        // Index 1 is INCLUDING. This click creates the log, and the next one alters it, so both
        // kinds of statement reach the grammar check.
        ui.Set("gbNewValues", 1).Click("aCompile");
        ui.Set("chWithPrimaryKey", true).Click("aCompile");
    }
    auto* log = Database.Get<TOraMaterializedViewLogs>().FindItem("EMP", "SCOTT");
    ASSERT_TRUE(log);
    QString drop = log->GetDropDDL().trimmed();
    EXPECT_EQ(drop, "DROP MATERIALIZED VIEW LOG ON SCOTT.EMP;");
    // Sent statements carry no final semicolon and the join below adds one to each, so the drop
    // statement's own must go.
    drop.chop(1);
    const QStringList sent = Executed() << drop;
    // At least three are expected: the creation, one or more for the added primary key, and the
    // drop.
    ASSERT_GE(sent.size(), 3) << sent.join("\n").toStdString();
    EXPECT_TRUE(sent[0].contains("WITH ROWID, SEQUENCE (ENAME, SAL)")) << sent[0].toStdString();
    EXPECT_TRUE(sent[0].contains("INCLUDING NEW VALUES")) << sent[0].toStdString();
    EXPECT_TRUE(IsValidOracleScript(sent.join(";\r\n") + ";\r\n")) << sent.join("\n").toStdString();
    // Runs the generated drop statement as well as parsing it; after the names are reloaded the
    // log must no longer be found.
    Prepare({drop});
    Database.Get<TOraMaterializedViewLogs>().RefreshNames();
    EXPECT_FALSE(Database.Get<TOraMaterializedViewLogs>().FindItem("EMP", "SCOTT"));
}

TEST_F(MaterializedViewLogEditor, AnotherMasterTableStartsItsFilterColumnsAfresh)
{
    TDriver ui = New(ObjectKind::MaterializedViewLog);
    ui.Set("cbMasterTable", "EMP").Set("chWithRowID", true).Set("chWithFilterColumns", true);
    Editor(ui).frmFilterColumns->SetSelectedCaptions({"ENAME"});
    // ENAME belongs to EMP and not to DEPT, so a selection carried over would name a column the
    // new master lacks. The box is unticked along with it.
    ui.Set("cbMasterTable", "DEPT");
    EXPECT_EQ(ui.Text("edLogTable"), "MLOG$_DEPT");
    EXPECT_FALSE(ui.IsChecked("chWithFilterColumns"));
    EXPECT_FALSE(Editor(ui).frmFilterColumns->isEnabled());
    EXPECT_EQ(Editor(ui).frmFilterColumns->SelectedCaptions(), QStringList());
    EXPECT_TRUE(Editor(ui).frmFilterColumns->AvailableCaptions().contains("DNAME"));
    EXPECT_FALSE(Editor(ui).frmFilterColumns->AvailableCaptions().contains("ENAME"));
    EXPECT_FALSE(DDL(ui).contains("ENAME")) << DDL(ui).toStdString();
}

TEST_F(MaterializedViewLogEditor, FilterColumnsThatALogRecordsCannotBeTakenAway)
{
    Prepare({"CREATE MATERIALIZED VIEW LOG ON SCOTT.EMP WITH ROWID (ENAME)",
             "CREATE MATERIALIZED VIEW LOG ON SCOTT.DEPT WITH ROWID"});
    TDriver filtered = Open(ObjectKind::MaterializedViewLog, "SCOTT.EMP");
    EXPECT_TRUE(filtered.IsChecked("chWithFilterColumns"));
    // A recorded column list locks its box, while a log without one, such as DEPT below, keeps the
    // box open so that columns can be added.
    EXPECT_FALSE(filtered.IsEnabled("chWithFilterColumns"));
    EXPECT_EQ(Editor(filtered).frmFilterColumns->SelectedCaptions(), QStringList{"ENAME"});
    EXPECT_TRUE(Editor(filtered).frmFilterColumns->AvailableCaptions().contains("SAL"));
    // A selected column moves out of the available list, so no caption is offered twice.
    EXPECT_FALSE(Editor(filtered).frmFilterColumns->AvailableCaptions().contains("ENAME"));

    TDriver plain = Open(ObjectKind::MaterializedViewLog, "SCOTT.DEPT");
    EXPECT_FALSE(plain.IsChecked("chWithFilterColumns"));
    EXPECT_TRUE(plain.IsEnabled("chWithFilterColumns"));
}

TEST_F(MaterializedViewLogEditor, StorageGoesOnlyWhileItIsDefinedAndItsPlaceOnlyForANewLog)
{
    TDriver ui = New(ObjectKind::MaterializedViewLog);
    ui.Set("cbMasterTable", "EMP").OpenPage("tsStorage");
    TPhysicalAttrFrame& storage = *Editor(ui).frmPhysicalAttr;
    EXPECT_FALSE(storage.isEnabled());
    // A log has its own Cache choice, and no degree, row dependencies or compression.
    for (const QWidget* absent : std::initializer_list<const QWidget*>{storage.gbDegree, storage.chRowDepend,
                                                                       storage.gbCompession, storage.chCache})
        EXPECT_FALSE(absent->isVisibleTo(&ui.Window())) << absent->objectName().toStdString();
    // isVisibleTo asks whether the control would show if the window did, so the answer does not
    // depend on the window being on screen.
    EXPECT_TRUE(storage.cbTableSpace->isVisibleTo(&ui.Window()));
    EXPECT_TRUE(ui.IsShown("rgCache"));
    // Index 1 defines storage and opens the frame; index 0 leaves it out of the statement.
    ui.Set("rgStorage", 1);
    EXPECT_TRUE(storage.cbTableSpace->isEnabled());
    EXPECT_TRUE(storage.cbInitSizeExtent->isEnabled());
    // The box offers the tablespaces of the log's database.
    EXPECT_GE(storage.cbTableSpace->findText("USERS"), 0);
    EXPECT_GE(storage.cbTableSpace->findText("SYSTEM"), 0);
    storage.SetTablespace("USERS");
    EXPECT_TRUE(DDL(ui).contains("TABLESPACE USERS")) << DDL(ui).toStdString();
    // Taking the choice back takes the storage out of the statement.
    ui.Set("rgStorage", 0);
    EXPECT_FALSE(DDL(ui).contains("TABLESPACE")) << DDL(ui).toStdString();

    Prepare({"CREATE MATERIALIZED VIEW LOG ON SCOTT.DEPT TABLESPACE USERS WITH ROWID"});
    TDriver existing = Open(ObjectKind::MaterializedViewLog, "SCOTT.DEPT");
    existing.OpenPage("tsStorage");
    TPhysicalAttrFrame& kept = *Editor(existing).frmPhysicalAttr;
    // An existing log with a tablespace shows its storage as defined, but both the choice and the
    // fields are locked.
    EXPECT_EQ(Editor(existing).rgStorage->ItemIndex(), 1);
    EXPECT_FALSE(existing.IsEnabled("rgStorage"));
    EXPECT_FALSE(kept.cbTableSpace->isEnabled());
    EXPECT_FALSE(kept.cbInitSizeExtent->isEnabled());
}

TEST_F(MaterializedViewLogEditor, TheNewValuesOfAnExistingLogChangeFromReleaseTenAndNeverBackToTheDefault)
{
    Prepare({"CREATE MATERIALIZED VIEW LOG ON SCOTT.DEPT WITH ROWID",
             "CREATE MATERIALIZED VIEW LOG ON SCOTT.EMP WITH ROWID"});
    // The first element names the tuple type and the braced one converts to it. Each version has
    // its own table because Open hands back a window that is still showing the same log.
    for (const auto& [version, table, open] : {std::tuple(92010, "SCOTT.DEPT", false), {102000, "SCOTT.EMP", true}}) {
        Database.ServerVersion = version;
        TDriver ui = Open(ObjectKind::MaterializedViewLog, table);
        EXPECT_EQ(ui.IsEnabled("gbNewValues"), open) << version;
        // "Default" cannot be chosen for a log that has its new values stated already.
        EXPECT_FALSE(Editor(ui).gbNewValues->Button(0)->isEnabled()) << version;
    }
    // The version is still 102000 from the last round, so the open "Default" button here is due to
    // the log being new.
    TDriver fresh = New(ObjectKind::MaterializedViewLog);
    EXPECT_TRUE(Editor(fresh).gbNewValues->Button(0)->isEnabled());
}

TEST_F(MaterializedViewLogEditor, ShowsTheNewValuesOfAnExistingLog)
{
    Prepare({"CREATE MATERIALIZED VIEW LOG ON SCOTT.DEPT WITH ROWID INCLUDING NEW VALUES",
             "CREATE MATERIALIZED VIEW LOG ON SCOTT.EMP WITH ROWID EXCLUDING NEW VALUES"});
    // Index 1 is INCLUDING and 2 is EXCLUDING; 0 is "Default".
    for (const auto& [table, shown] : {std::pair("SCOTT.DEPT", 1), {"SCOTT.EMP", 2}}) {
        TDriver ui = Open(ObjectKind::MaterializedViewLog, table);
        EXPECT_EQ(Editor(ui).gbNewValues->ItemIndex(), shown) << table;
    }
}

TEST_F(MaterializedViewLogEditor, ANewLogWithoutAMasterTableCannotBeCompiled)
{
    TDriver ui = New(ObjectKind::MaterializedViewLog);
    ui.Set("cbMasterTable", "EMP");
    EXPECT_TRUE(ui.IsEnabled("aCompile"));
    // Index -1 clears a combo box's choice. Compile was enabled just before, so losing the master
    // table is what disables it.
    Editor(ui).cbMasterTable->setCurrentIndex(-1);
    EXPECT_FALSE(ui.IsEnabled("aCompile"));
}

using GalleryEditors = TEditorTest;

// Runs on the plain editor fixture through an alias, which gives the test its own suite name. It
// saves pictures of the pages and states no expectation itself.
TEST_F(GalleryEditors, MaterializedViewLog)
{
    Prepare({"CREATE MATERIALIZED VIEW LOG ON SCOTT.EMP WITH ROWID (ENAME)"});
    SavePages(Sized(Open(ObjectKind::MaterializedViewLog, "SCOTT.EMP").Window()), "editors-materialized-view-log");
}

TEST_F(MaterializedViewLogEditor, ObjectIDSequenceAndNewValuesComeWithRelease9AndStatedNewValuesChangeFrom10)
{
    // The values sit on both sides of the limit: 89999 is the last below release 9 and 90000 the
    // first within it.
    for (const auto& [version, offered] : {std::pair{89999, false}, {90000, true}}) {
        Database.ServerVersion = version;
        TDriver ui = New(ObjectKind::MaterializedViewLog);
        for (const char* control : {"chWithObjectID", "chWithSeq", "gbNewValues"})
            EXPECT_EQ(ui.IsEnabled(control), offered) << control << ' ' << version;
        EXPECT_EQ(Editor(ui).gbNewValues->Button(0)->isEnabled(), offered) << version;
        // Closed before the version changes, so the next round starts with an editor of its own.
        ui.Window().close();
    }
    Prepare({"CREATE MATERIALIZED VIEW LOG ON SCOTT.EMP WITH ROWID"});
    for (const auto& [version, open] : {std::pair{99999, false}, {100000, true}}) {
        Database.ServerVersion = version;
        TDriver ui = Open(ObjectKind::MaterializedViewLog, "SCOTT.EMP");
        EXPECT_EQ(ui.IsEnabled("gbNewValues"), open) << version;
        // Both rounds open the same log, so a window left open could come back with the state
        // worked out for 99999.
        ui.Window().close();
    }
}

} // namespace
} // namespace quillon::test
