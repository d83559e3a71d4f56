// A user's second day, on the real main window: a query built in the query builder becomes a view, a schema becomes a
// printed diagram, two schemas are compared and the script run, a schema goes with its rows into another database and
// into HTML pages, a report is designed and previewed, the metadata searched, a dependency tree shown, statistics
// gathered, a backup script written, a job and a grant managed, a block profiled, statistics and alerts watched, and
// the editor of each kind of object opened.
// It runs in both window styles.

#include "app/support/walk.h"
#include "compare/extract/extract_wizard.h"
#include "compare/wizard/compare_wizard.h"
#include "controls/editors/property_grid.h"
#include "controls/support/picker_script.h"
#include "designer/window/designer_window.h"
#include "designer/window/prepare_reversing.h"
#include "editors/framework/compile_dialog.h"
#include "editors/tables/table_editor.h"
#include "editors/views/view_editor.h"
#include "querybuilder/windows/builder_window.h"
#include "reports/deptree/dependency_tree.h"
#include "reports/designer/report_designer.h"
#include "reports/html/html_report_wizard.h"
#include "reports/metasearch/metadata_search_window.h"
#include "reports/preview/report_preview.h"
#include "services/alerts/alert_checks.h"
#include "services/backup/backup_wizard.h"
#include "services/gather_stats/gathering_statistics.h"
#include "services/grants/grant_manager_window.h"
#include "services/jobs/job_dialog.h"
#include "services/jobs/job_manager_window.h"
#include "services/profiler/profiler_window.h"
#include "services/statistics/query_data_grid.h"
#include "services/statistics/statistics_window.h"
#include "sqleditor/dialogs/find_dialogs.h"
#include "sqleditor/frames/edit_frame.h"
#include "sqleditor/script/script_window.h"
#include "sqlwindow/window/ora_editor.h"

#include <QDir>
#include <QLineEdit>
#include <QPrintDialog>
#include <QTemporaryDir>
#include <QTest>

namespace quillon {
namespace {

using namespace test;

class SecondDay : public TWalkTest {
protected:
    // TargetSandbox is declared before Target, so it is already built when Register takes it here.
    // The two members must keep that order.
    SecondDay() : Target(Register("ORCL2", TargetSandbox)) {}

    // GoogleTest builds a fresh fixture for each test, so each walk starts from a new main window
    // with the focus on the root node of Database. Commands chosen from the menu act on the
    // focused database, so a test that wants the other one moves the focus first.
    void SetUp() override
    {
        window = CreateForm<TfmMain>();
        window->Show();
        Tree().FocusNode(Node(Database, ""));
        Settle();
    }

    // Only puts the path together and creates nothing. The folder goes with its contents when the
    // fixture is destroyed, so no file is left for the next test.
    QString Path(const QString& name) const { return Folder.filePath(name); }

    /// A second database, registered and not connected.
    TSandboxDatabase TargetSandbox{"ORCL2"};
    // Connecting is left to the tests that need it: one calls ConnectOrThrow, another goes through
    // the menu.
    TOraDatabase& Target;
    QTemporaryDir Folder;
};

// Each test runs twice, once with true and once with false.
INSTANTIATE_TEST_SUITE_P(Styles, SecondDay, testing::Values(true, false), TWalkTest::StyleName);

// The query is followed from the diagram through the view's editor into the data dictionary, so
// the final checks read what the database stored and not what the windows show.
TEST_P(SecondDay, BuildsAQueryAndMakesItAView)
{
    Choose("Tools/Show Query Builder");
    auto* builder = Current<TfmOraSQLBuilder>();
    ASSERT_TRUE(builder);
    // EMP and DEPT from the list of objects, by a double click each; their key joins them.
    for (const QString name : {"SCOTT.EMP", "SCOTT.DEPT"}) {
        // FindNode gives null when the list has no such object, so the result is checked before it
        // is focused.
        TTreeNode* node = builder->tlObjects->FindNode([&](const TTreeNode& item) { return item.Text() == name; });
        ASSERT_TRUE(node) << name.toStdString();
        builder->tlObjects->SetFocusedNode(node);
        // Emitting the signal stands for the double click. Settle then lets the work that follows
        // finish before the next object is looked for.
        emit builder->tlObjects->NodeActivated(node);
        Settle();
    }
    TQBDiagram& diagram = builder->Frame().Builder().CurrentPage()->Diagram();
    TQBTable* emp = diagram.FindTable("SCOTT.EMP");
    TQBTable* dept = diagram.FindTable("SCOTT.DEPT");
    ASSERT_TRUE(emp && dept);
    // The link may already have been drawn from the foreign key when the second table came in. It
    // is added by hand only when there is none, so the join is never there twice.
    if (diagram.LinkCount() == 0)
        ASSERT_NE(diagram.AddLink(*emp->FindItem("DEPTNO"), *dept->FindItem("DEPTNO")), nullptr);
    diagram.SetChecked(*emp->FindItem("ENAME"), true);
    diagram.SetChecked(*dept->FindItem("DNAME"), true);
    // Kept before the view's editor opens, to be compared at the end with the text the database
    // stored.
    const QString query = builder->Frame().Builder().GetSQL();
    ASSERT_TRUE(query.contains("DNAME")) << query.toStdString();

    TDriver(*builder).Click("aCreateView");
    auto* view = Current<TfmViewView>();
    ASSERT_TRUE(view);
    TDriver ui(*view);
    ui.Type("edName", "EMP_DEPARTMENTS");
    {
        TDialogScript dialogs;
        // The answer must be in place before the click that makes the compile window appear. The
        // wait afterwards covers a window that opens only later.
        dialogs.Expect<TfmCompile>([](TDriver& compile) { compile.Click("buRepeat"); });
        ui.Click("aCompile");
        ASSERT_TRUE(WaitFor([&] { return dialogs.IsDone(); }));
    }
    // The view lands in the schema of the connected user, so the queries below take the owner from
    // the connection and name no fixed schema.
    const QString owner = Database.GetCurrentUserName();
    EXPECT_EQ(Sandbox.Value(QString("SELECT COUNT(*) FROM ALL_VIEWS WHERE OWNER = '%1' AND VIEW_NAME = "
                                    "'EMP_DEPARTMENTS'")
                                .arg(owner)),
              "1");
    // One row for each employee. If the join were lost, each of the 14 would be paired with each
    // of the 4 departments, and the count would be 56.
    EXPECT_EQ(Sandbox.Value(QString("SELECT COUNT(*) FROM %1.EMP_DEPARTMENTS").arg(owner)), "14");
    const QString text = Sandbox.Value(
        QString("SELECT TEXT FROM ALL_VIEWS WHERE OWNER = '%1' AND VIEW_NAME = 'EMP_DEPARTMENTS'").arg(owner));
    // simplified() turns each run of blanks and line breaks into one space, so a different layout
    // or letter case does not matter. Looking for the query inside the text leaves room for
    // whatever the editor puts around it.
    EXPECT_TRUE(text.simplified().contains(query.simplified(), Qt::CaseInsensitive)) << text.toStdString() << "\n"
                                                                                     << query.toStdString();
}

TEST_P(SecondDay, ReverseEngineersASchemaIntoADiagramAndPrintsItToAPdfFile)
{
    Choose("Tools/Visual Database Designer");
    auto* designer = Current<TfmVDBD>();
    ASSERT_TRUE(designer);
    TDriver ui(*designer);
    {
        TDialogScript dialogs;
        dialogs.Expect<TfmPrepareReversing>([](TDriver& schemas) {
            auto& list = schemas.Find<TTreeList>("tlSchemaFilter");
            TTreeNode* scott = list.FindNode([](const TTreeNode& node) { return node.Text() == "SCOTT"; });
            ASSERT_TRUE(scott);
            // A double click checks it.
            list.SetFocusedNode(scott);
            emit list.NodeActivated(scott);
            schemas.Click("buOK");
        });
        ui.Click("aReverseEngineer");
        ASSERT_TRUE(WaitFor([&] { return dialogs.IsDone(); }));
    }
    // The reversed table is looked for on the current page of the diagram, under its name with the
    // schema.
    ASSERT_TRUE(designer->dm.FindTable(designer->dm.CurrentPage(), "SCOTT.EMP"));

    // The printer is chosen in the print setup: printing to a file, in the system's print dialog.
    const QString pdf = Path("scott.pdf");
    {
        TDialogScript dialogs;
        // One dialog opens from within another, so a second script is nested in the handler of the
        // first. The inner one must exist before buChoose is clicked, because that click returns
        // only after the system dialog has closed.
        dialogs.Expect("TfmBasePrintOptions", [&](TDriver& setup) {
            TDialogScript printers;
            printers.Expect("QPrintDialog", [&](TDriver& system) {
                system.Find<QLineEdit>("filename").setText(pdf);
                // The cast to a reference throws if the window is not a QDialog, so a wrong window
                // cannot pass unnoticed.
                dynamic_cast<QDialog&>(system.Window()).accept();
            });
            setup.Click("buChoose");
            EXPECT_TRUE(printers.IsDone());
            setup.Click("buOK");
        });
        ui.Click("aPrintSetup");
        ASSERT_TRUE(dialogs.IsDone());
    }
    // No dialog is expected here: the output goes to the file chosen in the setup above, which
    // therefore has to come first.
    ui.Click("aPrintAll");
    EXPECT_GE(PdfPageCount(pdf), 1);
    // With "-" pdftotext writes to its standard output. Finding EMP there shows that the names
    // were printed as text and not as a picture.
    EXPECT_THAT(RunProgram("pdftotext", {pdf, "-"}).toStdString(), testing::HasSubstr("EMP"));
}

TEST_P(SecondDay, ComparesTwoSchemasAndRunsTheScriptOnTheTarget)
{
    Target.ConnectOrThrow();
    // The table is made in the source only, so the comparison has a known difference to find. It
    // is created directly in the sandbox, past the application, and the reconnect follows it.
    Sandbox.Execute("CREATE TABLE SCOTT.PROMOTIONS (ID NUMBER(6) PRIMARY KEY, TITLE VARCHAR2(40) NOT NULL)");
    Reconnect();
    Tree().FocusNode(Node(Database, ""));

    Choose("Tools/Compare Databases");
    auto* wizard = Shown<TfmOraGorvane>();
    ASSERT_TRUE(wizard);
    TDriver ui(*wizard);
    ui.Click("rbCompareSchemas").Click("aNext");
    // The pages are checked between the clicks, so a wizard that refuses to go on fails here and
    // not at some later control.
    ASSERT_EQ(wizard->pcWizard->ActivePage(), wizard->tsSourceSchemas);
    const auto scott = wizard->tlSourceSchemas->findItems("SCOTT", Qt::MatchExactly);
    ASSERT_EQ(scott.size(), 1);
    scott.first()->setCheckState(Qt::Checked);
    ui.Click("aNext").Set("cbTargetDatabase", "ORCL2").Click("aNext");
    ASSERT_EQ(wizard->pcWizard->ActivePage(), wizard->tsTargetSchemas);
    ui.Click("aNext").Click("aNext");
    // The script editor is the destination without any choice by the test. The second half depends
    // on it, since it picks up the script from the window that opens.
    EXPECT_TRUE(wizard->DestinationFrame->IsLoadToScriptEditor());
    ui.Click("aNext").Click("aReady");
    // The comparison goes on after the click has returned, so the log is read only once the wizard
    // has stopped working.
    ASSERT_TRUE(WaitFor([&] { return !wizard->IsWorking(); }));
    ASSERT_TRUE(wizard->ProgressFrame->LogText().contains("Completed"))
        << wizard->ProgressFrame->LogText().toStdString();
    wizard->close();
    Settle();

    // The script opens in a script window of the target, and runs there.
    auto* script = Current<TfmOraSQLScript>();
    ASSERT_TRUE(script);
    // The script has to belong to the target. Run on the source, it would try to create a table
    // that is already there.
    EXPECT_EQ(script->GetManagerDatabase(), &Target);
    EXPECT_THAT(script->findChild<TEditFrame*>("frmEdit")->GetEditorText().toStdString(),
                testing::HasSubstr("CREATE TABLE SCOTT.PROMOTIONS"));
    {
        TDialogScript dialogs;
        // The box appears only after a run without errors, so waiting for it also checks that each
        // statement succeeded.
        dialogs.ExpectMessage("Done");
        TDriver(*script).Click("aExecute");
        ASSERT_TRUE(WaitFor([&] { return !script->IsRunning() && dialogs.IsDone(); }));
    }
    // Two columns, ID and TITLE. A table that was not created would give 0.
    EXPECT_EQ(TargetSandbox.Value("SELECT COUNT(*) FROM ALL_TAB_COLUMNS WHERE OWNER = 'SCOTT' "
                                  "AND TABLE_NAME = 'PROMOTIONS'"),
              "2");
}

TEST_P(SecondDay, ExtractsASchemaWithItsRowsAndLoadsItIntoAnotherDatabase)
{
    // The target has a SCOTT without objects.
    TargetSandbox.Execute("DROP USER SCOTT CASCADE");
    // Creating the user again leaves the schema empty, so whatever is found in it at the end came
    // from the extracted file.
    TargetSandbox.Execute("CREATE USER SCOTT IDENTIFIED BY tiger");

    Choose("Tools/Extract Database");
    auto* wizard = Shown<TfmExtractMetadata>();
    ASSERT_TRUE(wizard);
    TDriver ui(*wizard);
    ui.Click("aNext");
    ASSERT_EQ(wizard->pcWizard->ActivePage(), wizard->tsFile);
    const QString file = Path("scott.sql");
    // The dotted name reaches a control inside a frame of the wizard.
    ui.Type("frmScriptDest.edFileName", file);
    ASSERT_TRUE(wizard->raBoth->isChecked());
    // The remaining pages keep their defaults. The loop relies on each click moving one page
    // nearer to the last one.
    while (wizard->pcWizard->ActivePage() != wizard->tsFinish)
        ui.Click("aNext");
    // With loading into the editor switched off, the file is the only way the script can reach the
    // target.
    ui.Set("cbLoadToEditor", false).Click("aReady");
    ASSERT_TRUE(WaitFor([&] { return !wizard->IsWorking(); }));
    ASSERT_TRUE(wizard->ProgressFrame->LogText().contains("Process completed successfully!"))
        << wizard->ProgressFrame->LogText().toStdString();
    wizard->close();
    Settle();

    // A new script on the target runs the file.
    Tree().FocusNode(Node(Target, ""));
    // The command works on the focused node, so the target is connected here as a user would do
    // it. The wait is needed because the connection may be made after the menu command has
    // returned.
    Choose("Database/Connect to Database");
    ASSERT_TRUE(WaitFor([&] { return Target.IsConnected(); }));
    Choose("Tools/New SQL Script");
    auto* script = Current<TfmOraSQLScript>();
    ASSERT_TRUE(script);
    ASSERT_EQ(script->GetManagerDatabase(), &Target);
    {
        TPickerScript pickers;
        // The file picker is answered in advance, as it opens during the click on
        // aExecuteFromFile.
        pickers.AnswerFile(file);
        TDialogScript dialogs;
        // The sample's ARCHIVE_EMP is invalid on the source too; the user goes on, and a run that had an error ends
        // without the box that says it is done.
        dialogs.ExpectMessage("ORA-24344: success with compilation error", ModalResult::Yes);
        TDriver(*script).Click("aExecuteFromFile");
        ASSERT_TRUE(WaitFor([&] { return dialogs.IsDone(); }));
        // The rest of the file runs after the question.
        QCoreApplication::processEvents();
        // Answering the question does not end the run, so the end is waited for separately.
        // Without this the queries below could read a schema that is only half loaded.
        ASSERT_TRUE(WaitFor([&] { return !script->IsRunning(); }));
    }
    const QString everything =
        "SELECT EMPNO, ENAME, JOB, MGR, HIREDATE, SAL, COMM, DEPTNO FROM SCOTT.EMP ORDER BY EMPNO";
    // The columns are named and the rows sorted by EMPNO, because a database promises no order
    // without ORDER BY and the two lists are compared row by row.
    EXPECT_EQ(TargetSandbox.Rows(everything), Sandbox.Rows(everything));
    EXPECT_EQ(TargetSandbox.Value("SELECT COUNT(*) FROM SCOTT.DEPT"), "4");
    // The foreign key shows that the constraints came over with the tables and their rows.
    EXPECT_EQ(TargetSandbox.Value("SELECT COUNT(*) FROM ALL_CONSTRAINTS WHERE OWNER = 'SCOTT' "
                                  "AND CONSTRAINT_NAME = 'FK_DEPTNO'"),
              "1");
}

TEST_P(SecondDay, DocumentsASchemaAsHtml)
{
    Choose("Tools/HTML Report");
    auto* wizard = Shown<TfmOraHTMLReportWizard>();
    ASSERT_TRUE(wizard);
    TDriver ui(*wizard);
    // The slash at the end is needed by the paths below, which are joined to it directly.
    const QString site = Path("site") + u'/';
    ui.Set("edPath", site).Click("buNext");
    wizard->dlObjects->SetSelectedCaptions({"Tables", "Views"});
    ui.Click("buNext");
    wizard->dlSchemas->SetSelectedCaptions({"SCOTT"});
    // The loop stops on the last page without starting anything. The one click after it starts the
    // report.
    while (wizard->pcWizard->ActivePage() != wizard->tsFinish)
        ui.Click("buNext");
    ui.Click("buNext");
    // Both conditions are awaited, so the log and the pages are read only after the wizard is idle
    // and its progress frame reports the end.
    ASSERT_TRUE(WaitFor([&] { return !wizard->IsWorking() && wizard->ProgressFrame->Finished(); }));
    EXPECT_TRUE(wizard->ProgressFrame->LogText().contains("Process completed successfully!"))
        << wizard->ProgressFrame->LogText().toStdString();
    wizard->close();

    const QString tables = QString::fromUtf8(ReadBytes(site + "Tables/Index.html"));
    // The name must fill the whole text between two tags: ">EMP<" is not found in ">EMP_DEPT<",
    // where a plain search for EMP would succeed.
    for (const char* name : {"EMP", "DEPT", "SALGRADE"})
        EXPECT_THAT(tables.toStdString(), testing::HasSubstr(std::string(">") + name + "<")) << name;
    EXPECT_THAT(QString::fromUtf8(ReadBytes(site + "Tables/SCOTT_EMP.html")).toStdString(),
                testing::HasSubstr("ENAME"));
    EXPECT_TRUE(QFileInfo::exists(site + "Views/Index.html"));
}

TEST_P(SecondDay, DesignsAReportOfTheDepartmentsAndPreviewsIt)
{
    Choose("Tools/Report Designer");
    auto* designer = Shown<TfmReportDesigner>();
    ASSERT_TRUE(designer);
    TDriver ui(*designer);
    auto& properties = ui.Find<TPropertyGrid>("pgProperties");
    // Changes the object that is selected at the moment and reads the value back, which must come
    // out exactly as it was put in. The order of the calls matters: first the new query is
    // selected, then the new band, and last the text.
    const auto set = [&](const QString& name, const QString& value) {
        properties.SetValue(name, value);
        Settle();
        EXPECT_EQ(properties.Value(name), value) << name.toStdString();
    };
    ui.Click("aAddDatabase").Click("aAddQuery");
    set("UserName", "DEPT");
    set("SQL", "SELECT DEPTNO, DNAME, LOC FROM SCOTT.DEPT ORDER BY DEPTNO");

    // A master data band over the query, with a text placed by the mouse.
    ui.Set("cbBandKind", "Master data").Click("aAddBand");
    set("DataSet", "DEPT");
    TReportCanvas& canvas = *designer->Canvas;
    // A new band goes to the end of the list, so its index is one less than the count: with two
    // bands it is 1.
    const int band = int(canvas.Page()->Bands.size()) - 1;
    canvas.Select(band);
    ui.Click("aInsertText");
    // The click lands one unit inside the band's corner, because a point on the very edge might
    // not count as inside the band.
    QTest::mouseClick(&canvas, Qt::LeftButton, {}, (canvas.BandRect(band).topLeft() + QPointF(1, 1)).toPoint());
    Settle();
    ASSERT_TRUE(canvas.SelectedObject());
    set("Text", "[DEPT.\"DNAME\"] in [DEPT.\"LOC\"]");
    set("Width", "300");

    // A line for each department, in the query's order.
    const QStringList departments = Sandbox.Column("SELECT DNAME || ' in ' || LOC FROM SCOTT.DEPT ORDER BY DEPTNO");
    ASSERT_EQ(departments.size(), 4);
    TDialogScript dialogs;
    // The preview opens during the key press below and holds it until Esc closes the window. That
    // is why the script is set up first and checked right after the press without a wait.
    dialogs.Expect<TfmReportPreview>([&](TDriver& preview) {
        auto& window = dynamic_cast<TfmReportPreview&>(preview.Window());
        ASSERT_EQ(window.Report().PageCount(), 1);
        EXPECT_EQ(window.Report().Page(0).Texts(), departments);
        preview.Press("Esc");
    });
    ui.Focus("Canvas").Press("F9");
    EXPECT_TRUE(dialogs.IsDone());
}

TEST_P(SecondDay, SearchesTheMetadataAndOpensWhatItFound)
{
    {
        TDialogScript dialogs;
        // A column name is searched for, so the tables and views found below are those that have
        // such a column.
        dialogs.Expect<TfmFindText>([](TDriver& ui) { ui.Type("cbFind", "DNAME").Click("buNext"); });
        Choose("Tools/Search in Metadata...");
        ASSERT_TRUE(dialogs.IsDone());
    }
    auto* search = Shown<TfmOraMetaSearch>();
    ASSERT_TRUE(search);
    ASSERT_TRUE(WaitFor([&] { return !search->IsSearching(); }));
    // One node at the top, as one database was searched.
    ASSERT_EQ(search->tlResults->Count(), 1);
    TTreeNode* tables = search->tlResults->Node(0)->FindChild("Tables");
    ASSERT_TRUE(tables);
    TTreeNode* dept = tables->FindChild("SCOTT.DEPT");
    ASSERT_TRUE(dept);
    // EMP has DEPTNO but no DNAME, so finding it would mean that the search matched too much. The
    // view EMP_DEPT does have the column.
    EXPECT_EQ(tables->FindChild("SCOTT.EMP"), nullptr);
    TTreeNode* views = search->tlResults->Node(0)->FindChild("Views");
    ASSERT_TRUE(views);
    EXPECT_TRUE(views->FindChild("SCOTT.EMP_DEPT"));

    // A double click on a line that matched opens the table's editor.
    search->ShowResult(dept);
    // The lines that matched are expected under the table only after ShowResult, so they are
    // counted after that call and before the first one is used.
    ASSERT_GT(dept->Count(), 0);
    search->tlResults->SetFocusedNode(dept->Child(0));
    emit search->tlResults->NodeActivated(dept->Child(0));
    // The window is looked up by its full key of database, kind, name and schema, so an editor of
    // another DEPT would not do.
    ASSERT_TRUE(WaitFor([&] {
        return FindOpenDBChildWindow<TfmTableView>({&Database, ObjectKind::Table, "DEPT", "SCOTT"}) != nullptr;
    }));
}

TEST_P(SecondDay, ShowsTheDependencyTreeOfATable)
{
    ChooseOnNode(*Node(Database, "Schemas/SCOTT/Tables/EMP"), "Tasks/Dependency Tree");
    auto* tree = Shown<TfmOraDepTree>();
    ASSERT_TRUE(tree);
    // The tree is loaded after the window has opened, and its root is not read before that.
    ASSERT_TRUE(WaitFor([&] { return tree->IsLoaded(); }));
    ASSERT_TRUE(tree->dtvDep->RootItem());
    EXPECT_EQ(tree->dtvDep->RootItem()->Name, "SCOTT.EMP");
    QStringList boxes;
    // The names are taken from the laid out boxes, which shows that the dependents have a place in
    // the picture and are not merely loaded.
    for (const TDepBox& box : tree->dtvDep->Layout().Boxes)
        boxes << box.Item->Name;
    // Only these three are required, so further dependents in the sample do not break the test.
    for (const char* name : {"SCOTT.EMP_DEPT", "SCOTT.ANNUAL_PAY", "SCOTT.STAFF"})
        EXPECT_TRUE(boxes.contains(name)) << name << ": " << boxes.join(", ").toStdString();
}

TEST_P(SecondDay, GathersTheStatisticsOfATable)
{
    ChooseOnNode(*Node(Database, "Schemas/SCOTT/Tables/EMP"), "Tasks/Gather Statistics for Table");
    auto* wizard = Shown<TfmGatheringStatistics>();
    ASSERT_TRUE(wizard);
    TDriver ui(*wizard);
    // The pages are passed with their defaults. The click after the loop, on the last page, starts
    // the work.
    while (wizard->pcWizard->ActivePage() != wizard->tsFinish)
        ui.Click("buNext");
    ui.Click("buNext");
    ASSERT_TRUE(WaitFor([&] { return !wizard->IsWorking(); }));
    EXPECT_TRUE(wizard->RunSucceeded) << wizard->RunLog.toStdString();
    EXPECT_EQ(wizard->ProgressFrame->laStatus->text(), "Process completed successfully!");
    // The sandbox checks the call but keeps no statistics, so the call is what there is to see.
    const QStringList blocks = Sandbox.Journal("DBMS_STATS");
    ASSERT_EQ(blocks.size(), 1);
    EXPECT_THAT(blocks[0].toStdString(), testing::HasSubstr("GATHER_TABLE_STATS"));
    // The quotes belong to the pattern: they match the table name as a complete argument, where
    // EMP alone would also match a longer name.
    EXPECT_THAT(blocks[0].toStdString(), testing::HasSubstr("'EMP'"));
}

TEST_P(SecondDay, WritesABackupScript)
{
    Choose("Services/Backup Database");
    auto* wizard = Shown<TfmOraBackupDatabase>();
    ASSERT_TRUE(wizard);
    TDriver ui(*wizard);
    const QString scripts = Path("backup");
    // The directory for the scripts is made here on the local disk. The backup directory typed
    // below belongs to the server and is not created.
    ASSERT_TRUE(QDir().mkpath(scripts));
    ui.Type("scbScriptDirectory", scripts).Type("edBackupDirectory", "/bk");
    while (wizard->pcWizard->ActivePage() != wizard->tsFinish)
        ui.Click("buNext");
    ui.Click("buNext");
    ASSERT_TRUE(WaitFor([&] { return !wizard->IsWorking(); }));
    EXPECT_TRUE(wizard->RunSucceeded) << wizard->RunLog.toStdString();
    // On this release it is a script of the recovery manager, and a command file that runs it.
    const QString script = scripts + "/BackupDatabase.rcv";
    EXPECT_THAT(ReadBytes(script).toStdString(), testing::HasSubstr("BACKUP FULL DATABASE FORMAT '/bk/"));
    const QString command = scripts + "/BackupDatabase.cmd";
    EXPECT_TRUE(QFileInfo(command).isExecutable());
    // Both files are to run in the backup directory on the server, as the log tells the user.
    EXPECT_THAT(ReadBytes(command).toStdString(), testing::HasSubstr("cmdfile /bk/BackupDatabase.rcv"));
}

TEST_P(SecondDay, SubmitsRunsAndDeletesAJob)
{
    // The procedure has to exist before the job dialog offers the routines of SCOTT.
    Sandbox.Execute("CREATE PROCEDURE SCOTT.TIDY AS BEGIN NULL; END;");
    Choose("Services/Job Manager");
    auto* jobs = Shown<TfmJobsF>();
    ASSERT_TRUE(jobs);
    TDriver ui(*jobs);
    // Queues the answer to the window that shows a statement before it runs. Each command on a job
    // passes through that window.
    const auto compile = [](TDialogScript& dialogs) {
        dialogs.Expect<TfmCompile>([](TDriver& window) { window.Click("buRepeat"); });
    };
    {
        TDialogScript dialogs;
        dialogs.Expect<TfmJob>([](TDriver& dialog) {
            auto& job = dynamic_cast<TfmJob&>(dialog.Window());
            // The first run is set to the coming midnight, so the job does not fall due while the
            // test is working with it.
            job.deNextTime->SetValue(QDateTime(QDate::currentDate().addDays(1), QTime(0, 0)));
            job.rbEveryDay->click();
            job.seDays->SetValue(1);
            dialog.OpenPage("tsCode");
            job.cbSchema->setCurrentText("SCOTT");
            job.cbRoutine->setCurrentText("TIDY");
            // The call is put together from the two choices: SCOTT and TIDY give "SCOTT.TIDY;".
            // The same text finds the job in the dictionary below.
            EXPECT_EQ(job.mmWhat->toPlainText(), "SCOTT.TIDY;");
            dialog.Click("buOK");
        });
        // Queued second, because the statement is shown only after OK in the job dialog.
        compile(dialogs);
        ui.Click("aNewJob");
        ASSERT_TRUE(dialogs.IsDone());
    }
    // The database assigns the number, so it is read back by the text of the job and then
    // identifies the job in the queries and in the list.
    const QString job = Sandbox.Value("SELECT JOB FROM DBA_JOBS WHERE WHAT = 'SCOTT.TIDY;'");
    ASSERT_FALSE(job.isEmpty());
    // Every day with a step of 1 becomes the interval SYSDATE + 1.
    EXPECT_EQ(Sandbox.Value("SELECT INTERVAL FROM DBA_JOBS WHERE JOB = " + job), "SYSDATE + 1");
    // Looks the row up anew at each call, so no pointer to a node is kept while a command changes
    // the list. It gives null once the job is gone.
    const auto row = [&] { return jobs->tlList->FindNode([&](const TTreeNode& node) { return node.Text(0) == job; }); };
    // A command on the job's row, through the window of the statement.
    const auto onTheJob = [&](const QString& command) {
        ASSERT_TRUE(row());
        jobs->tlList->SetFocusedNode(row());
        TDialogScript dialogs;
        compile(dialogs);
        ui.Click(command);
        ASSERT_TRUE(dialogs.IsDone());
    };

    // Started at once, then deleted.
    onTheJob("aRunJob");
    EXPECT_FALSE(Sandbox.Journal("%dbms_job.run%").isEmpty());
    onTheJob("aDeleteJob");
    EXPECT_EQ(Sandbox.Value("SELECT COUNT(*) FROM DBA_JOBS WHERE JOB = " + job), "0");
    EXPECT_FALSE(row());
}

TEST_P(SecondDay, GrantsARightInTheGrantManager)
{
    ChooseOnNode(*Node(Database, "Schemas/SCOTT/Tables/DEPT"), "Grants for Object...");
    auto* grants = Shown<TfmGrantManager>();
    ASSERT_TRUE(grants);
    grants->SelectGrantee("HR");
    Settle();
    TTreeList& privileges = *grants->tlObjPrivs;
    TTreeNode* dept = privileges.FindNode([](const TTreeNode& node) { return node.Text() == "DEPT"; });
    ASSERT_TRUE(dept);
    // A double click on the cell of SELECT grants it.
    privileges.setFocus();
    // The first column holds the object's name, so the column of a privilege is its number plus
    // one.
    const QModelIndex cell = privileges.IndexOf(dept, int(Privilege::Select) + 1);
    // The cell must be scrolled into view first. The rectangle of a hidden cell lies outside the
    // viewport, and the double click would miss it.
    privileges.scrollTo(cell);
    QTest::mouseDClick(privileges.viewport(), Qt::LeftButton, {}, privileges.visualRect(cell).center());
    // The double click only marks the change in the window. The right reaches the database when
    // the statement is compiled below.
    ASSERT_TRUE(grants->IsModified());
    {
        TDialogScript dialogs;
        dialogs.Expect<TfmCompile>([](TDriver& window) {
            EXPECT_THAT(window.Text("frmSql.smmEdit").toStdString(),
                        testing::HasSubstr("GRANT SELECT ON SCOTT.DEPT TO HR"));
            window.Click("buRepeat");
        });
        TDriver(*grants).Click("aCompile");
        ASSERT_TRUE(dialogs.IsDone());
    }
    EXPECT_EQ(Sandbox.Value("SELECT COUNT(*) FROM DBA_TAB_PRIVS WHERE GRANTEE = 'HR' AND OWNER = 'SCOTT' "
                            "AND TABLE_NAME = 'DEPT' AND PRIVILEGE = 'SELECT'"),
              "1");
}

TEST_P(SecondDay, ProfilesABlockRunInTheSqlEditor)
{
    // The profiler watches the database's own session, which SQL editors share only when the registration says so
    // and runs no queries apart.
    Database.SharedConnection = true;
    Database.AsyncQueryExecution = false;
    {
        TDialogScript dialogs;
        // Three windows in the order they appear: the question, the statements that create the
        // structure, and the message that it is there.
        dialogs.ExpectMessage("The profiler metadata structure is missing.  Rebuild?", ModalResult::Yes);
        dialogs.Expect<TfmCompile>([](TDriver& window) { window.Click("buRepeat"); });
        dialogs.ExpectMessage("The profiler metadata structure has been successfully created");
        Choose("Services/PL/SQL Profiler");
        ASSERT_TRUE(dialogs.IsDone());
    }
    auto* profiler = Shown<TfmPLSQLProfiler>();
    ASSERT_TRUE(profiler);
    // The same command starts and stops the profiling: this click leads to Running, and the next
    // one, after the block has run, to Stopped.
    TDriver(*profiler).Click("aExecutionProfiling");
    ASSERT_EQ(profiler->GetState(), profiler::State::Running);

    // A block runs in an SQL editor meanwhile; the sandbox runs no stored procedures.
    Choose("Tools/Show SQL Editor");
    auto* sql = Current<TfmOraSQLEditor>();
    ASSERT_TRUE(sql);
    sql->frmEdit->smmEdit->SetText("BEGIN\n  NULL;\nEND;");
    TDriver(*sql).Click("aRunQuery");
    // The end of the statement is not enough: the result frame must be idle as well before the
    // messages are read.
    ASSERT_TRUE(WaitFor([&] { return !sql->IsRunning() && !sql->ResultFrame().IsBusy(); }));
    EXPECT_THAT(sql->mmMessage->toPlainText().toStdString(), testing::Not(testing::HasSubstr("ORA-")));

    TDriver(*profiler).Click("aExecutionProfiling");
    EXPECT_EQ(profiler->GetState(), profiler::State::Stopped);
    TDriver(*profiler).Click("aRefresh");
    ASSERT_EQ(profiler->dgdRunning->Count(), 1);
    profiler->dgdRunning->SetFocusedNode(profiler->dgdRunning->Node(0));
    // Carries out at once the load that is due for the focused run, so the units can be read
    // without waiting.
    profiler->RunPendingLoad();
    QStringList units;
    for (int row = 0; row < profiler->dgdUnits->Count(); ++row)
        units << profiler->dgdUnits->Node(row)->Text(1);
    EXPECT_TRUE(units.contains("ANONYMOUS BLOCK")) << units.join(", ").toStdString();

    // The run was written in the open transaction of the session, which the user commits.
    TDialogScript dialogs;
    dialogs.ExpectMessage("Commit transaction?", ModalResult::Ok);
    TDriver(*sql).Click("aCommit");
    EXPECT_TRUE(dialogs.IsDone());
}

TEST_P(SecondDay, WatchesTheDatabaseStatisticsAndAnAlert)
{
    // Of the alerts the user keeps the one of invalid objects; the sample has one, ARCHIVE_EMP.
    Settings.GetToolOptions().MonitoringAlerts = WithAlertCheckEnabled(QString(AlertCheckCount, u'0'), 2, true);
    Choose("Services/Database Statistics");
    auto* statistics = Shown<TfmDatabaseStatistic>();
    ASSERT_TRUE(statistics);
    TDriver ui(*statistics);
    EXPECT_GT(statistics->dgSystemStatistics->Data().RecordCount(), 1);
    for (const char* page : {"tsWaitEvents", "tsLatches"}) {
        ui.OpenPage(page);
        // The grid is searched for inside its own page, since the window has several of the same
        // type.
        auto* grid = ui.Find<QWidget>(page).findChild<TQueryDataGrid*>();
        ASSERT_TRUE(grid) << page;
        EXPECT_GT(grid->Data().RecordCount(), 1) << page;
    }
    ui.Click("aRefresh");

    // The checks run at once, one after another.
    statistics->AlertSchedule().CheckInterval = std::chrono::milliseconds(1);
    ui.Set("chEnableDatabaseAlerts", true);
    ASSERT_TRUE(WaitFor([&] { return statistics->tlDBAlerts->Count() == 1; }));
    // The number comes from the dictionary: with one invalid object the line reads "1 invalid
    // object(s)".
    EXPECT_EQ(statistics->tlDBAlerts->Node(0)->Text(0),
              Sandbox.Value("SELECT COUNT(*) FROM DBA_OBJECTS WHERE STATUS <> 'VALID'") + " invalid object(s)");
    EXPECT_EQ(statistics->tlDBAlerts->Node(0)->Text(3), "Critical");
    // The alerts are switched off and the running check is waited for, so no check is still at
    // work when the windows are destroyed.
    ui.Set("chEnableDatabaseAlerts", false);
    ASSERT_TRUE(WaitFor([&] { return !statistics->IsCheckRunning(); }));
}

TEST_P(SecondDay, OpensTheEditorOfAnObjectOfEachKind)
{
    // Return on the first object of each folder of SCOTT, and of each folder of the database, opens its editor.
    QStringList opened, without;
    // Tries the first object of the folder at path and notes the result in one of the two lists.
    // An empty folder goes into neither.
    const auto openFirst = [&](const QString& path) {
        TTreeNode* parent = Node(Database, path);
        ASSERT_TRUE(parent) << path.toStdString();
        Tree().MainTree->SetExpanded(parent);
        Settle();
        // A first child of kind None is no object that could be opened, so such a folder counts as
        // empty.
        if (parent->Children().empty() || parent->Children().front()->Kind() == ObjectKind::None)
            return;
        TTreeNode* object = parent->Children().front();
        Tree().FocusNode(object);
        Tree().MainTree->setFocus();
        QTest::keyClick(Tree().MainTree, Qt::Key_Return);
        Settle();
        auto* editor = Current<TfmBaseDBDependObject>();
        // The name is compared because the editor opened for an earlier folder may still be in
        // front. Without it, a key press that did nothing would count as a success.
        if (editor && editor->GetObjectKey().Name == object->Text())
            opened << path;
        else
            without << path + ": " + object->Text();
    };
    for (const QString& folder : Children(Database, "Schemas/SCOTT"))
        openFirst("Schemas/SCOTT/" + folder);
    for (const QString& folder : Children(Database, "")) {
        // Schemas holds whole schemas, and the folders of one of them have been walked above.
        if (folder != "Schemas")
            openFirst(folder);
    }
    // Empty folders are passed over, so an empty list of failures alone would prove little. The
    // least number shows that the walk really opened editors.
    EXPECT_GE(opened.size(), 20) << opened.join(", ").toStdString();
    EXPECT_EQ(without, QStringList()) << "opened: " << opened.join(", ").toStdString();
}

} // namespace
} // namespace quillon
