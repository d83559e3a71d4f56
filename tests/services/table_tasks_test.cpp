/*
 * Tests the wizards that truncate tables or clusters and enable or disable constraints, from the
 * SQL text they build to its effect in the sandbox database. A wizard is prepared with explorer
 * objects to preselect, its options are set through its controls, and StartRun hands the finished
 * script to the metadata compile hook. The fixture puts its own hook there, which records the text
 * in Shown and then executes the script or cancels it. The tests then compare Shown with the
 * expected SQL, ask the sandbox what changed, and call Settle before they check whether the wizard
 * still exists. Shown grows with each run, so a test that compares it whole after a second run
 * clears it in between.
 */
#include "controls/core/widget_tree.h"
#include "controls/tree/tree_list.h"
#include "foundation/errors.h"
#include "foundation/ini_file.h"
#include "metadata/database/hooks.h"
#include "metadata/tables/table.h"
#include "oracle/script.h"
#include "server/explorer_routes.h"
#include "services/monitor/monitor_window.h"
#include "services/tables/constraints_wizard.h"
#include "services/tables/truncate_wizard.h"
#include "services/windows.h"
#include "shell/support/shell_test.h"
#include "sqleditor/memo/sql_memo.h"

#include <QTemporaryDir>

namespace quillon {
namespace {

using namespace test;

// Checks the text alone, without a wizard or a database. Each object gives a statement of two
// lines closed by an empty line, and the names go into the script as the request holds them, so a
// name that needs quotes has to arrive with them.
TEST(TableTasksSql, TruncateStatementsHaveTheirTwoLinesAndAnEmptyOne)
{
    TTruncateRequest table{"TABLE", "PRESERVE", "REUSE", {"SCOTT.EMP", "\"Mixed Case\""}};
    EXPECT_EQ(BuildTruncateScript(table),
              "TRUNCATE TABLE SCOTT.EMP \r\nPRESERVE MATERIALIZED VIEW LOG REUSE STORAGE;\r\n"
              "\r\n"
              "TRUNCATE TABLE \"Mixed Case\" \r\nPRESERVE MATERIALIZED VIEW LOG REUSE "
              "STORAGE;\r\n\r\n");
    // An empty log clause leaves only the blank that parts it from the storage clause, which is
    // why the second line starts with a space: "" + " " + "DROP STORAGE;". The wizard tests below
    // expect the same blank.
    TTruncateRequest cluster{"CLUSTER", "", "DROP", {"SCOTT.EMP_DEPT"}};
    EXPECT_EQ(BuildTruncateScript(cluster), "TRUNCATE CLUSTER SCOTT.EMP_DEPT \r\n DROP STORAGE;\r\n\r\n");
    // Without objects there is no statement, and no stray line break either.
    EXPECT_EQ(BuildTruncateScript({}), "");
}

// The query does not change constraints itself: it selects ready ALTER TABLE statements as text,
// one row for each constraint found. Names therefore stand inside SQL literals, where a single
// quote has to be doubled.
TEST(TableTasksSql, ConstraintQueriesQuoteTheirLiteralsAndDisableForeignKeysFirst)
{
    // Both the owner and a table carry a quote, so O'Neil must come out as 'O''Neil' in the
    // selected text as well as in the WHERE clause, and It's as 'It''s' in the list of tables.
    TConstraintsRequest primary{true, "O'Neil", {"EMP", "It's"}, {ConstraintTarget::Primary}};
    EXPECT_EQ(BuildConstraintsQuery(primary),
              "SELECT 'ALTER TABLE \"' || 'O''Neil' || '\".\"' || a.table_name || '\" ENABLE PRIMARY KEY;' statement "
              "FROM   all_constraints a WHERE  a.constraint_type = 'P' AND    a.owner = 'O''Neil' AND    a.table_name "
              "in ('EMP', 'It''s')");

    // Reduces a query to the constraint type letters in the order of its parts. The text searched
    // for is 19 characters long, so the letter behind its opening quote is at + 19, and the next
    // search starts at at + 1 to get past the present match.
    const auto typesInOrder = [](const QString& query) {
        QString types;
        for (qsizetype at = query.indexOf("constraint_type = '"); at >= 0;
             at = query.indexOf("constraint_type = '", at + 1))
            types += query.at(at + 19);
        return types;
    };
    // No targets are given, and the request then covers all four kinds. Foreign and Reference both
    // look for type R, one for the keys that the tables own and one for the keys that refer to
    // them, hence two R in the result.
    TConstraintsRequest all{true, "SCOTT", {"EMP"}};
    EXPECT_EQ(typesInOrder(BuildConstraintsQuery(all)), "CPRR");
    // Four partial queries are joined by three UNION ALL.
    EXPECT_EQ(BuildConstraintsQuery(all).count("\r\nUNION ALL\r\n"), 3);
    // Disabling moves P from before the two R to the end. Oracle refuses to disable a primary key
    // while an enabled foreign key depends on it, just as a foreign key can be enabled only once
    // its primary key is.
    all.Enable = false;
    EXPECT_EQ(typesInOrder(BuildConstraintsQuery(all)), "CRRP");
    EXPECT_TRUE(BuildConstraintsQuery(all).contains("'\" DISABLE CONSTRAINT \"'"));
}

// Fixture that stands in for the user at the compile window, so that a run needs no dialog. The
// hook is shared state outside the fixture: it is set for each test and taken away after it.
class TableTasks : public TShellTest {
protected:
    // The hook refers to this fixture's Shown and CancelCompile, so a test can change the answer
    // between two runs of the same wizard.
    TableTasks()
    {
        RegisterServicesWindows();
        // The "Changing Metadata" window, as the user answers it: Execute, or Cancel.
        MetadataHooks().Compile = [this](TOraDatabase&, TOracleScript& script, const QString& text) {
            Shown << text;
            // The text is recorded before this check, so a cancelled run also leaves its script in
            // Shown. The exception is how the wizard learns of the cancel.
            if (CancelCompile)
                throw ETransactionRollback();
            // Errors from the server are not caught here, so they reach the wizard that started
            // the run.
            script.Execute();
        };
    }
    // The hook holds a pointer to this object, so it has to be emptied before the fixture is gone;
    // a later call would otherwise use a dead object.
    ~TableTasks() override { MetadataHooks().Compile = {}; }

    // Takes the owner first, as SQL writes it, while TExplorerObject expects the name before the
    // owner. The node points to the fixture's Database, connected or not.
    TExplorerObject Table(const QString& owner, const QString& name)
    {
        return TExplorerObject(&Database, ObjectKind::Table, name, owner);
    }

    // One entry for each call of the hook, with the whole script in it, also when the script has
    // several statements.
    QStringList Shown;
    bool CancelCompile = false;
    // Holds the templates that a test saves; the directory and its files are removed together with
    // the fixture.
    QTemporaryDir Folder;
};

using GalleryTableTasks = TableTasks;

// Follows both wizards one after the other, since the second depends on what the first has done:
// with FK_DOCUMENTS_AUTHOR still enabled the server would refuse to truncate EMP.
TEST_F(TableTasks, JourneyDisableTheReferencesThenTruncateFromTheExplorer)
{
    // DOCUMENTS refers to EMP, so the server truncates EMP only once that key is disabled.
    FormPtr<TfmOraEnableDisableConstraints> constraints =
        PrepareEnableDisableConstraintsWizard(&Database, true, {Table("SCOTT", "EMP")});
    // With a single table of a known schema nothing is left to choose, so the wizard opens on its
    // last page. Two tables open it on the settings page instead, as later tests show.
    ASSERT_EQ(constraints->pcWizard->ActivePage(), constraints->tsFinish);
    EXPECT_EQ(constraints->Caption(), "Enable/Disable Constraints  Wizard - [Database: ORCL]");
    // Index 1 is disable and index 0 enable.
    constraints->rgOperation->SetItemIndex(1);
    constraints->cbCloseWizard->setChecked(true);
    // With the other three kinds off, only the keys that refer to EMP remain. The script must then
    // name DOCUMENTS, which was never selected, and leave EMP's own constraints alone.
    constraints->chCheck->setChecked(false);
    constraints->chForeignKey->setChecked(false);
    constraints->chPrimary->setChecked(false);
    EXPECT_TRUE(constraints->chReference->isChecked());
    constraints->StartRun();
    EXPECT_EQ(Shown,
              QStringList{"ALTER TABLE \"SCOTT\".\"DOCUMENTS\" DISABLE CONSTRAINT \"FK_DOCUMENTS_AUTHOR\";\r\n\r\n"});
    EXPECT_EQ(Sandbox.Value("SELECT STATUS FROM ALL_CONSTRAINTS WHERE CONSTRAINT_NAME = 'FK_DOCUMENTS_AUTHOR'"),
              "DISABLED");
    // The wizard is not deleted within StartRun. Settle lets the pending close finish, after which
    // the FormPtr tests as empty.
    Settle();
    EXPECT_FALSE(constraints);

    Shown.clear();
    // The monitor has to be open before the run, because the check at the end looks for the
    // truncate statement in its log.
    const auto monitor = CreateForm<TfmOraSQLMonitor>();
    monitor->Show();
    FormPtr<TfmOraTruncateTables> truncate = PrepareTruncateWizard(&Database, {Table("SCOTT", "EMP")});
    ASSERT_EQ(truncate->pcWizard->ActivePage(), truncate->tsFinish);
    EXPECT_EQ(truncate->Caption(), "Truncate Table/Cluster Wizard - [Database: ORCL]");
    EXPECT_EQ(truncate->frmTableStatsObjects->SelectedCaptions(), QStringList{"EMP"});
    truncate->StartRun();
    EXPECT_EQ(Shown, QStringList{"TRUNCATE TABLE SCOTT.EMP \r\n DROP STORAGE;\r\n\r\n"});
    EXPECT_EQ(Sandbox.Value("SELECT COUNT(*) FROM SCOTT.EMP"), "0");
    Settle();
    EXPECT_FALSE(truncate);
    // The session number differs between runs and the line ends may or may not have a carriage
    // return, so the pattern leaves both open and fixes only the statement itself.
    const QRegularExpression logged(
        R"(Description: Query\.Execute \(SessionMonID: \d+\) \*/\r?\n TRUNCATE TABLE SCOTT\.EMP \r?\n DROP STORAGE)");
    // The log may be filled some time after the run has ended, so the text is read again until it
    // matches or the wait is over.
    EXPECT_TRUE(WaitFor([&] { return logged.match(monitor->findChild<TSQLUniMemo*>()->Text()).hasMatch(); }))
        << monitor->findChild<TSQLUniMemo*>()->Text().toStdString();
}

// Goes through a cancel, a refusal by the server and a success on the same wizard, which shows
// that neither of the first two leaves it in a state that blocks the next run.
TEST_F(TableTasks, ACancelledOrFailedRunKeepsTheWizardOpenWithoutAMessage)
{
    FormPtr<TfmOraTruncateTables> wizard = PrepareTruncateWizard(&Database, {Table("SCOTT", "BONUS")});
    // Index 1 stands for PRESERVE here and for REUSE in the storage group below, as the expected
    // script shows.
    wizard->rgMatViewLogOpt->SetItemIndex(1);
    wizard->rgStorage->SetItemIndex(1);
    CancelCompile = true;
    // Collects the messages shown from here on; it stays in place for the constraints wizard
    // below, so both wizards are held to silence.
    TDialogRecorder messages;
    wizard->StartRun();
    EXPECT_EQ(Shown,
              QStringList{"TRUNCATE TABLE SCOTT.BONUS \r\nPRESERVE MATERIALIZED VIEW LOG REUSE STORAGE;\r\n\r\n"});
    CancelCompile = false;
    // EMP is referred to by an enabled key.
    wizard->frmTableStatsObjects->SetSelectedCaptions({"EMP"});
    // This time the hook does execute the script, and the failure comes from the server:
    // FK_DOCUMENTS_AUTHOR is still enabled in this test.
    wizard->StartRun();
    Settle();
    EXPECT_TRUE(messages.Take().isEmpty());
    ASSERT_TRUE(wizard);
    EXPECT_EQ(wizard->pcWizard->ActivePage(), wizard->tsFinish);
    EXPECT_NE(Sandbox.Value("SELECT COUNT(*) FROM SCOTT.EMP"), "0");
    // Tried again with a table that can go, the run goes through and the wizard closes as asked.
    EXPECT_TRUE(wizard->aReady->isEnabled());
    wizard->frmTableStatsObjects->SetSelectedCaptions({"BONUS"});
    wizard->cbCloseWizard->setChecked(true);
    // The journal would otherwise still hold statements of the earlier runs, and the count of 1
    // below would not speak for the last run alone.
    Sandbox.ClearJournal();
    wizard->StartRun();
    Settle();
    EXPECT_EQ(Sandbox.Journal("TRUNCATE TABLE").size(), 1);
    // The wizard may be deleted already or merely hidden. The empty pointer is tested first, so
    // that isVisible is not called through it.
    EXPECT_TRUE(!wizard || !wizard->isVisible());

    // The same for the constraints: cancelled, they stay as they are, and so does the wizard, though asked to close.
    FormPtr<TfmOraEnableDisableConstraints> constraints =
        PrepareEnableDisableConstraintsWizard(&Database, true, {Table("SCOTT", "EMP")});
    ASSERT_EQ(constraints->pcWizard->ActivePage(), constraints->tsFinish);
    constraints->rgOperation->SetItemIndex(1);
    constraints->cbCloseWizard->setChecked(true);
    CancelCompile = true;
    constraints->StartRun();
    Settle();
    CancelCompile = false;
    EXPECT_TRUE(messages.Take().isEmpty());
    ASSERT_TRUE(constraints);
    EXPECT_EQ(constraints->pcWizard->ActivePage(), constraints->tsFinish);
    // The script would have disabled PK_EMP with the other constraints of the table, so its status
    // tells whether anything ran.
    EXPECT_EQ(Sandbox.Value("SELECT STATUS FROM ALL_CONSTRAINTS WHERE CONSTRAINT_NAME = 'PK_EMP'"), "ENABLED");
}

// The first node fixes the schema, and nodes of other schemas are dropped without a message, since
// a wizard works on one schema at a time.
TEST_F(TableTasks, PreselectionChoosesOnlyTheNodesOfTheFirstNodesSchema)
{
    // HR.DEPT shares its name with a table of SCOTT, and the quoted user scott differs from SCOTT
    // only in case. Both are created before the first wizard opens, so that its lists can contain
    // them.
    Sandbox.Execute("CREATE TABLE HR.DEPT (N NUMBER);\nCREATE USER \"scott\" IDENTIFIED BY s;\n"
                    "CREATE TABLE \"scott\".\"emp\" (N NUMBER)");
    // The node of HR stands between two of SCOTT, so the choice must skip it and go on: EMP, HR's
    // DEPT, BONUS gives EMP, BONUS.
    FormPtr<TfmOraTruncateTables> wizard =
        PrepareTruncateWizard(&Database, {Table("SCOTT", "EMP"), Table("HR", "DEPT"), Table("SCOTT", "BONUS")});
    EXPECT_EQ(wizard->pcWizard->ActivePage(), wizard->tsAdditionalSettings);
    EXPECT_EQ(wizard->cbSchema->currentText(), "SCOTT");
    EXPECT_EQ(wizard->frmTableStatsObjects->SelectedCaptions(), (QStringList{"EMP", "BONUS"}));

    // A schema that is not offered moves on and chooses nothing; another kind does not move at all.
    FormPtr<TfmOraTruncateTables> unknown = PrepareTruncateWizard(&Database, {Table("NOBODY", "T")});
    EXPECT_EQ(unknown->pcWizard->ActivePage(), unknown->tsAdditionalSettings);
    EXPECT_TRUE(unknown->frmTableStatsObjects->SelectedCaptions().isEmpty());
    // With nothing selected there is nothing to run on, so the settings page does not let the user
    // go on.
    EXPECT_FALSE(unknown->NextAllowed());
    FormPtr<TfmOraTruncateTables> view =
        PrepareTruncateWizard(&Database, {TExplorerObject(&Database, ObjectKind::View, "V", "SCOTT")});
    EXPECT_EQ(view->pcWizard->ActivePage(), view->tsBegin);
    // A schema whose name differs only in case from another is a schema of its own.
    FormPtr<TfmOraTruncateTables> lower = PrepareTruncateWizard(&Database, {Table("scott", "emp")});
    EXPECT_EQ(lower->cbSchema->currentText(), "scott");
    EXPECT_EQ(lower->frmTableStatsObjects->SelectedCaptions(), QStringList{"emp"});

    // The order is turned round, and HR wins as the schema of the first node. Both nodes are named
    // DEPT, so a choice by name alone would still look right here; the schema box shows whose
    // table it is.
    FormPtr<TfmOraEnableDisableConstraints> constraints =
        PrepareEnableDisableConstraintsWizard(&Database, true, {Table("HR", "DEPT"), Table("SCOTT", "DEPT")});
    EXPECT_EQ(constraints->cbSchema->currentText(), "HR");
    EXPECT_EQ(constraints->frmTableStatsObjects->SelectedCaptions(), QStringList{"DEPT"});
    // From the database node it opens on the tables of the user's schema.
    FormPtr<TfmOraEnableDisableConstraints> fromDatabase = PrepareEnableDisableConstraintsWizard(&Database, true, {});
    EXPECT_EQ(fromDatabase->pcWizard->ActivePage(), fromDatabase->tsAdditionalSettings);
    EXPECT_EQ(fromDatabase->cbSchema->currentText(), "SCOTT");
    EXPECT_TRUE(fromDatabase->frmTableStatsObjects->AvailableCaptions().contains("EMP"));
}

// Covers wizards opened for one object from its editor, a change of object type by hand, and names
// that must be quoted in the script.
TEST_F(TableTasks, TheTableEditorsTableAndTheObjectTypeFillTheLists)
{
    Sandbox.Execute("CREATE CLUSTER SCOTT.EMP_DEPT (DEPTNO NUMBER(2))");
    // Unlike the explorer's way in, which goes straight to the last page for a single table, this
    // one stops at the settings page. The runs below therefore call Next first.
    FormPtr<TfmOraTruncateTables> wizard = PrepareTruncateWizardFor(Table("SCOTT", "SALGRADE"));
    EXPECT_EQ(wizard->pcWizard->ActivePage(), wizard->tsAdditionalSettings);
    EXPECT_EQ(wizard->frmTableStatsObjects->SelectedCaptions(), QStringList{"SALGRADE"});
    // The cluster editor's cluster is chosen the same way.
    FormPtr<TfmOraTruncateTables> cluster =
        PrepareTruncateWizardFor(TExplorerObject(&Database, ObjectKind::Cluster, "EMP_DEPT", "SCOTT"));
    EXPECT_EQ(cluster->pcWizard->ActivePage(), cluster->tsAdditionalSettings);
    EXPECT_EQ(cluster->ObjectType(), "CLUSTER");
    EXPECT_EQ(cluster->frmTableStatsObjects->SelectedCaptions(), QStringList{"EMP_DEPT"});
    // Its template brings the cluster back, kind and all.
    cluster->SaveTemplate(Folder.filePath("cluster.tmt"));
    FormPtr<TfmOraTruncateTables> fromTemplate = PrepareTruncateWizard(&Database, {});
    fromTemplate->Next();
    fromTemplate->LoadTemplate(Folder.filePath("cluster.tmt"));
    EXPECT_EQ(fromTemplate->ObjectType(), "CLUSTER");
    EXPECT_EQ(fromTemplate->frmTableStatsObjects->SelectedCaptions(), QStringList{"EMP_DEPT"});
    // Index 1 is the cluster type. Changing the type empties the selection and fills the list with
    // objects of the new kind, so SALGRADE cannot end up in a TRUNCATE CLUSTER.
    wizard->cbObjectType->setCurrentIndex(1);
    EXPECT_TRUE(wizard->frmTableStatsObjects->SelectedCaptions().isEmpty());
    EXPECT_EQ(wizard->frmTableStatsObjects->AvailableCaptions(), QStringList{"EMP_DEPT"});
    wizard->frmTableStatsObjects->SelectAll();
    wizard->Next();
    wizard->StartRun();
    EXPECT_EQ(Shown, QStringList{"TRUNCATE CLUSTER SCOTT.EMP_DEPT \r\n DROP STORAGE;\r\n\r\n"});
    EXPECT_EQ(Sandbox.Journal("TRUNCATE CLUSTER%").size(), 1);

    // A name that needs quotes keeps its case and its blank.
    Shown.clear();
    // Makes sure that there are rows to lose; without it the final count of 0 could be true from
    // the start.
    ASSERT_NE(Sandbox.Value("SELECT COUNT(*) FROM SCOTT.\"Mixed Case\""), "0");
    FormPtr<TfmOraTruncateTables> mixed = PrepareTruncateWizardFor(Table("SCOTT", "Mixed Case"));
    mixed->Next();
    mixed->StartRun();
    EXPECT_EQ(Shown, QStringList{"TRUNCATE TABLE SCOTT.\"Mixed Case\" \r\n DROP STORAGE;\r\n\r\n"});
    EXPECT_EQ(Sandbox.Value("SELECT COUNT(*) FROM SCOTT.\"Mixed Case\""), "0");

    // So does a name in small letters only, which the server would take for another without its quotes.
    Sandbox.Execute("CREATE TABLE SCOTT.\"small\" (N NUMBER);\nINSERT INTO SCOTT.\"small\" VALUES (1);\nCOMMIT;\n");
    // Tables have been listed earlier in this test, before "small" was created behind the wizard's
    // back. The cached list has to be dropped, or the new table might not be found for the
    // preselection.
    Database.Get<TOraTables>().Invalidate();
    Shown.clear();
    FormPtr<TfmOraTruncateTables> small = PrepareTruncateWizardFor(Table("SCOTT", "small"));
    ASSERT_EQ(small->frmTableStatsObjects->SelectedCaptions(), QStringList{"small"});
    small->Next();
    small->StartRun();
    // Without the quotes Oracle would read the name as SMALL, which is another table.
    EXPECT_EQ(Shown, QStringList{"TRUNCATE TABLE SCOTT.\"small\" \r\n DROP STORAGE;\r\n\r\n"});
    EXPECT_EQ(Sandbox.Value("SELECT COUNT(*) FROM SCOTT.\"small\""), "0");
}

// The rule is one of ownership: a wizard disconnects only a connection that it opened itself,
// whether the user goes back to the first page or closes the window.
TEST_F(TableTasks, WithoutAConnectionItStartsAtTheFirstPageAndBackLetsGoOfTheOneItMade)
{
    Database.Disconnect();
    FormPtr<TfmOraTruncateTables> wizard = PrepareTruncateWizard(&Database, {});
    ASSERT_TRUE(wizard->NextAllowed());
    // Leaving the first page is what connects the database, and the schemas and tables are read
    // only then.
    wizard->Next();
    ASSERT_TRUE(Database.IsConnected());
    EXPECT_EQ(wizard->pcWizard->ActivePage(), wizard->tsAdditionalSettings);
    // The schema of the connected user is proposed.
    EXPECT_EQ(wizard->cbSchema->currentText(), "SCOTT");
    EXPECT_TRUE(wizard->frmTableStatsObjects->AvailableCaptions().contains("EMP"));
    wizard->Back();
    EXPECT_EQ(wizard->pcWizard->ActivePage(), wizard->tsBegin);
    EXPECT_FALSE(Database.IsConnected());

    // Opened for a table of a database that is not connected, it starts at the first page.
    FormPtr<TfmOraTruncateTables> forTable = PrepareTruncateWizardFor(Table("SCOTT", "EMP"));
    EXPECT_EQ(forTable->pcWizard->ActivePage(), forTable->tsBegin);
    // The table cannot be looked up without a connection, so the preselection is left empty.
    EXPECT_TRUE(forTable->frmTableStatsObjects->SelectedCaptions().isEmpty());

    // Closed, it lets go of the connection that it made.
    FormPtr<TfmOraTruncateTables> closed = PrepareTruncateWizard(&Database, {});
    closed->Next();
    ASSERT_TRUE(Database.IsConnected());
    closed->close();
    Settle();
    EXPECT_FALSE(Database.IsConnected());

    // A database that was connected before stays so.
    Reconnect();
    // The connection exists before the wizard does, so going back must leave it open.
    FormPtr<TfmOraTruncateTables> again = PrepareTruncateWizard(&Database, {});
    again->Next();
    again->Back();
    EXPECT_TRUE(Database.IsConnected());
}

TEST_F(TableTasks, EachPageHasItsHelpTopic)
{
    FormPtr<TfmOraTruncateTables> truncate = PrepareTruncateWizard(&Database, {});
    FormPtr<TfmOraEnableDisableConstraints> constraints = PrepareEnableDisableConstraintsWizard(&Database, false, {});
    // Holds the common base of both wizards, so that one loop can go through their pages. Topics
    // has the same order as the pages array below.
    struct Case {
        TfmTableTasksWizard* Wizard;
        std::array<int, 3> Topics;
    };
    for (const Case& wizard : {Case{truncate.get(), {9251, 9252, 9253}}, Case{constraints.get(), {9271, 9272, 9273}}}) {
        TTabSheet* pages[] = {wizard.Wizard->tsBegin, wizard.Wizard->tsAdditionalSettings, wizard.Wizard->tsFinish};
        for (int i = 0; i < 3; ++i) {
            // The page is set directly, since Next would ask for a selection first and these
            // wizards have none.
            wizard.Wizard->pcWizard->SetActivePage(pages[i]);
            EXPECT_EQ(HelpContextOf(wizard.Wizard), wizard.Topics[i]) << wizard.Wizard->Caption().toStdString() << i;
        }
    }
}

// Reads the saved file as text, damages it and loads it again, then takes the constraint boxes
// through each combination that leaves one out.
TEST_F(TableTasks, TemplatesKeepTheirKeysInOrderAndSkipWhatIsGone)
{
    FormPtr<TfmOraTruncateTables> wizard =
        PrepareTruncateWizard(&Database, {Table("SCOTT", "EMP"), Table("SCOTT", "BONUS")});
    wizard->rgStorage->SetItemIndex(1);
    const QString fileName = Folder.filePath("t.tmt");
    wizard->SaveTemplate(fileName);
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(text.contains("Database=ORCL")) << text.toStdString();
    QStringList keys;
    // Only lines with an equals sign hold a key; the section heading and empty lines fall out.
    // Reading the raw text rather than through TIniFile is what makes the order of the keys
    // visible.
    for (const QString& line : text.split(QRegularExpression("\r?\n")))
        if (line.contains('='))
            keys += line.section('=', 0, 0);
    EXPECT_EQ(keys, (QStringList{"Database", "ObjectType", "Schema", "MatViewClause", "StorageClause", "Object0",
                                 "Object1", "ObjectsCount"}));

    // Two kinds of gap are made: Object1 names a table that does not exist, and the count of 4
    // promises Object2 and Object3, which have no key. Loading must pass over all three and keep
    // EMP. UpdateFile has to come before the load, which reads the file from disk.
    TIniFile ini(fileName);
    ini.WriteString("General", "Object1", "GONE");
    ini.WriteInteger("General", "ObjectsCount", 4);
    ini.UpdateFile();
    FormPtr<TfmOraTruncateTables> loaded = PrepareTruncateWizard(&Database, {});
    loaded->Next();
    loaded->LoadTemplate(fileName);
    EXPECT_EQ(loaded->frmTableStatsObjects->SelectedCaptions(), QStringList{"EMP"});
    EXPECT_EQ(loaded->rgStorage->ItemIndex(), 1);
    // ADD_FAILURE is reached only if the load does not throw, so a silent return also fails the
    // test.
    try {
        loaded->LoadTemplate(Folder.filePath("missing.tmt"));
        ADD_FAILURE();
    } catch (const EError& error) {
        EXPECT_EQ(MessageOf(error), "Could not find the template file " + Folder.filePath("missing.tmt") + "!");
    }

    // Without a database the list is left alone, and the captions name none.
    FormPtr<TfmOraEnableDisableConstraints> constraints = PrepareEnableDisableConstraintsWizard(nullptr, false, {});
    EXPECT_EQ(constraints->Caption(), "Enable/Disable Constraints Wizard");
    EXPECT_EQ(PrepareTruncateWizard(nullptr, {})->Caption(), "Truncate Table/Cluster  Wizard");
    // Each kind of constraint under a key of its own, and a template's targets are taken whole, also over a wizard
    // whose only target is the one that the template leaves out.
    const std::pair<QCheckBox*, const char*> targets[] = {{constraints->chCheck, "Check"},
                                                          {constraints->chPrimary, "Primary"},
                                                          {constraints->chForeignKey, "Foreign"},
                                                          {constraints->chReference, "Reference"}};
    // Each round saves a template without the kind in off, turns the boxes to the exact opposite
    // and loads the template. Every box must then change, so none can pass by having kept its old
    // state.
    for (const auto& [off, offKey] : targets) {
        for (const auto& [box, key] : targets)
            box->setChecked(box != off);
        constraints->SaveTemplate(Folder.filePath("c.cmt"));
        const TIniFile saved(Folder.filePath("c.cmt"));
        for (const auto& [box, key] : targets) {
            EXPECT_EQ(saved.ReadString("General", key), box == off ? "0" : "1") << offKey << " " << key;
        }
        // The box that stays on is checked first, because the wizard does not let the last checked
        // box go. For Reference, the last in the list, clearing the others first would stop at
        // Foreign, and two boxes would end up checked.
        off->setChecked(true);
        for (const auto& [box, key] : targets)
            box->setChecked(box == off);
        ASSERT_TRUE(off->isChecked());
        constraints->LoadTemplate(Folder.filePath("c.cmt"));
        for (const auto& [box, key] : targets)
            EXPECT_EQ(box->isChecked(), box != off) << offKey << " " << key;
    }
    // A template without any target keeps the last one.
    TIniFile none(Folder.filePath("c.cmt"));
    // With every key false the template asks for no target at all, which the wizard does not
    // allow. Reference is what remains, although it was the one box left unchecked by the last
    // round, so the result does not come from the earlier state.
    for (const auto& [box, key] : targets)
        none.WriteBool("General", key, false);
    none.UpdateFile();
    constraints->LoadTemplate(Folder.filePath("c.cmt"));
    for (const auto& [box, key] : targets)
        EXPECT_EQ(box->isChecked(), box == constraints->chReference) << key;
}

// Each template is loaded into a wizard that starts with other settings, so a value that matches
// must have come from the file or from a default.
TEST_F(TableTasks, TemplatesBringBackEveryChoiceAndTakeTheDefaultsForWhatTheyLack)
{
    FormPtr<TfmOraTruncateTables> truncate =
        PrepareTruncateWizard(&Database, {Table("SCOTT", "EMP"), Table("SCOTT", "BONUS")});
    // Index 2 is PURGE, as the request shows after loading.
    truncate->rgMatViewLogOpt->SetItemIndex(2);
    truncate->rgStorage->SetItemIndex(1);
    truncate->SaveTemplate(Folder.filePath("t.tmt"));
    FormPtr<TfmOraTruncateTables> loaded = PrepareTruncateWizard(&Database, {});
    // The wizard shows clusters, and the template's tables take their place.
    loaded->cbObjectType->setCurrentIndex(loaded->cbObjectType->findData("CLUSTER"));
    ASSERT_EQ(loaded->ObjectType(), "CLUSTER");
    loaded->Next();
    loaded->LoadTemplate(Folder.filePath("t.tmt"));
    EXPECT_EQ(loaded->Request().MatViewLog, "PURGE");
    EXPECT_EQ(loaded->Request().Storage, "REUSE");
    EXPECT_EQ(loaded->ObjectType(), "TABLE");
    // Every object of the template is chosen again, the last one too.
    EXPECT_EQ(loaded->frmTableStatsObjects->SelectedCaptions(), (QStringList{"EMP", "BONUS"}));
    // and leaves the list of those to choose from.
    const auto* available = loaded->frmTableStatsObjects->findChild<TTreeList*>("tlAvailable");
    ASSERT_NE(available, nullptr);
    for (const QString table : {"EMP", "BONUS"})
        EXPECT_FALSE(available->Texts().contains(table)) << table.toStdString();
    // Other tables are still on offer, so the two are missing because they were chosen and not
    // because the list is empty.
    EXPECT_FALSE(available->Texts().isEmpty());

    FormPtr<TfmOraEnableDisableConstraints> constraints =
        PrepareEnableDisableConstraintsWizard(&Database, true, {Table("SCOTT", "EMP"), Table("SCOTT", "DEPT")});
    constraints->Next();
    constraints->rgOperation->SetItemIndex(1);
    constraints->chCheck->setChecked(false);
    constraints->chForeignKey->setChecked(false);
    constraints->SaveTemplate(Folder.filePath("c.cmt"));
    FormPtr<TfmOraEnableDisableConstraints> again = PrepareEnableDisableConstraintsWizard(&Database, true, {});
    again->LoadTemplate(Folder.filePath("c.cmt"));
    EXPECT_FALSE(again->Request().Enable);
    // The targets come in a fixed order, here with Check and Foreign left out.
    EXPECT_EQ(again->Request().Targets,
              (QList<ConstraintTarget>{ConstraintTarget::Primary, ConstraintTarget::Reference}));
    EXPECT_EQ(again->Request().Tables, (QStringList{"EMP", "DEPT"}));

    // A template that names no option leaves each at its default: no log clause, every kind of constraint.
    TIniFile bare(Folder.filePath("bare.cmt"));
    bare.WriteString("General", "Database", "ORCL");
    bare.UpdateFile();
    // This wizard still holds disable and two targets from the template before. The load must set
    // these back to enable and all four kinds instead of leaving them alone.
    again->LoadTemplate(Folder.filePath("bare.cmt"));
    EXPECT_TRUE(again->Request().Enable);
    EXPECT_EQ(again->Request().Targets.size(), 4);
    // The same file serves the truncate wizard, since it holds nothing that belongs to one kind of
    // wizard. PURGE and REUSE give way to no log clause and DROP.
    loaded->LoadTemplate(Folder.filePath("bare.cmt"));
    EXPECT_EQ(loaded->Request().MatViewLog, "");
    EXPECT_EQ(loaded->Request().Storage, "DROP");
}

TEST_F(TableTasks, AConstraintsWizardStartsOutToEnableEveryKindOfConstraint)
{
    FormPtr<TfmOraEnableDisableConstraints> wizard =
        PrepareEnableDisableConstraintsWizard(&Database, true, {Table("SCOTT", "DEPT")});
    wizard->Next();
    ASSERT_EQ(wizard->pcWizard->ActivePage(), wizard->tsFinish);
    EXPECT_EQ(wizard->rgOperation->ItemIndex(), 0);
    EXPECT_TRUE(wizard->Request().Enable);
    EXPECT_EQ(wizard->Request().Targets.size(), 4);
    for (const QCheckBox* box : {wizard->chCheck, wizard->chPrimary, wizard->chForeignKey, wizard->chReference})
        EXPECT_TRUE(box->isChecked()) << box->objectName().toStdString();
}

// Runs the order of the disabled keys against the server, then tries the case in which no
// constraint matches.
TEST_F(TableTasks, ConstraintsDisableInAnOrderTheServerAcceptsAndOneTargetStaysChecked)
{
    FormPtr<TfmOraEnableDisableConstraints> wizard =
        PrepareEnableDisableConstraintsWizard(&Database, true, {Table("SCOTT", "DEPT"), Table("SCOTT", "EMP")});
    EXPECT_EQ(wizard->pcWizard->ActivePage(), wizard->tsAdditionalSettings);
    wizard->Next();
    wizard->rgOperation->SetItemIndex(1);
    // The wizard is used again after this run, so it must not close.
    wizard->cbCloseWizard->setChecked(false);
    wizard->StartRun();
    ASSERT_EQ(Shown.size(), 1);
    const QString script = Shown[0];
    // FK_DEPTNO refers to DEPT's primary key, so its statement has to come first. indexOf gives -1
    // for a missing text, and the two checks below together prove that both statements exist and
    // stand in that order.
    const qsizetype foreignKey = script.indexOf("DISABLE CONSTRAINT \"FK_DEPTNO\"");
    const qsizetype primaryKey = script.indexOf("\"DEPT\" DISABLE PRIMARY KEY;");
    EXPECT_GE(foreignKey, 0) << script.toStdString();
    EXPECT_GT(primaryKey, foreignKey) << script.toStdString();
    EXPECT_EQ(Sandbox.Value("SELECT STATUS FROM ALL_CONSTRAINTS WHERE CONSTRAINT_NAME = 'PK_DEPT'"), "DISABLED");
    Settle();
    EXPECT_TRUE(wizard);

    // Primary is unchecked last, when it is the only one still on, and the wizard puts it back. A
    // run therefore has at least one kind to ask for.
    for (QCheckBox* box : {wizard->chCheck, wizard->chForeignKey, wizard->chReference, wizard->chPrimary})
        box->setChecked(false);
    EXPECT_TRUE(wizard->chPrimary->isChecked());
    // BONUS has no primary key, so the query finds no row. The wizard then shows its message and
    // does not call the hook, which is why Shown stays empty.
    wizard->frmTableStatsObjects->SetSelectedCaptions({"BONUS"});
    Shown.clear();
    TDialogScript script2;
    script2.ExpectMessage("Requested constraints not found");
    wizard->StartRun();
    EXPECT_TRUE(script2.IsDone());
    EXPECT_TRUE(Shown.isEmpty());
    Settle();
    ASSERT_TRUE(wizard);

    // Nothing to change is no failure: asked to, the wizard closes after the warning.
    wizard->cbCloseWizard->setChecked(true);
    TDialogScript script3;
    script3.ExpectMessage("Requested constraints not found");
    wizard->StartRun();
    EXPECT_TRUE(script3.IsDone());
    Settle();
    EXPECT_FALSE(wizard);
}

// HR.BONUS refers to itself, so its one foreign key counts both as a key that the table owns and
// as one that refers to it. With the primary key and the check, each of the four targets finds
// exactly one statement.
TEST_F(TableTasks, EachConstraintTargetTakesTheChosenSchemasTablesOnly)
{
    // Another schema's table of the same name, with a key named as one of SCOTT's.
    Sandbox.Execute("CREATE TABLE HR.BONUS (ID NUMBER CONSTRAINT PK_DEPT PRIMARY KEY, PARENT NUMBER CONSTRAINT "
                    "BONUS_PARENT REFERENCES HR.BONUS, CONSTRAINT BONUS_ID CHECK (ID > 0))");
    // SCOTT's BONUS has no constraints, so any row here would come from HR's table of the same
    // name. The shared constraint name PK_DEPT would also expose a query that matches keys by name
    // without their owner.
    for (const ConstraintTarget target :
         {ConstraintTarget::Check, ConstraintTarget::Primary, ConstraintTarget::Foreign, ConstraintTarget::Reference})
        EXPECT_EQ(Database.QueryTexts(BuildConstraintsQuery({false, "SCOTT", {"BONUS"}, {target}})), QStringList())
            << int(target);
    // The same tables of HR, on the other hand, have one of each.
    for (const ConstraintTarget target :
         {ConstraintTarget::Check, ConstraintTarget::Primary, ConstraintTarget::Foreign, ConstraintTarget::Reference})
        EXPECT_EQ(Database.QueryTexts(BuildConstraintsQuery({false, "HR", {"BONUS"}, {target}})).size(), 1)
            << int(target);
}

// Uses the same fixture under another suite name, so that the page pictures can be run or left out
// apart from the other tests.
TEST_F(GalleryTableTasks, Pages)
{
    // The temporary FormPtr lives until the end of the whole call, so the wizard exists for as
    // long as SavePages works on it.
    SavePages(*PrepareTruncateWizard(&Database, {Table("SCOTT", "EMP"), Table("SCOTT", "DEPT")}),
              "services-truncate-wizard");
    SavePages(*PrepareEnableDisableConstraintsWizard(&Database, true, {Table("SCOTT", "EMP"), Table("SCOTT", "DEPT")}),
              "services-constraints-wizard");
}

} // namespace
} // namespace quillon
