// Runs the tool wizards through their windows as a user does: the compare of a database with a changed copy, the
// extract of a schema with its rows, the duplicate of a table, Export as SQL Script of a table, the HTML report of a
// schema's tables and the gathering of a table's statistics. On the sample schema each is measured against a second; on
// a schema of 10,000 tables against one of 1,000. Whatever a run writes goes into a folder of its own that is removed
// at the end.

#include "compare/duplicate/duplicate_wizard.h"
#include "compare/extract/extract_wizard.h"
#include "compare/wizard/compare_wizard.h"
#include "controls/support/dialog_script.h"
#include "controls/support/driver.h"
#include "metadata/database/database.h"
#include "metadata/database/repository.h"
#include "reports/html/html_report_wizard.h"
#include "reports/windows.h"
#include "server/class_factory.h"
#include "server/explorer_object.h"
#include "server/explorer_routes.h"
#include "services/gather_stats/gathering_statistics.h"
#include "services/windows.h"
#include "shell/windows.h"
#include "shell/windows/windows_manager.h"
#include "support/figures.h"
#include "support/window_bench.h"
#include "transfer/sqlscript/export_sql_script_wizard.h"
#include "transfer/windows.h"

#include <QDir>
#include <QPointer>
#include <QTemporaryDir>
#include <QTextStream>

#include <unistd.h>

using namespace quillon;
using test::TDriver;

namespace {

/// Serves events until the condition holds; a run that never ends is a fault.
void Await(const std::function<bool()>& condition, const char* what)
{
    if (!test::WaitFor(condition))
        qFatal("%s does not end", what);
}

/// The seconds from the open of a wizard to the end of its run, with the window closed after. What the window's end
/// leaves to the event loop is served before the next run, which would otherwise count it.
template <class TWizard>
double RunSeconds(const std::function<TWizard*()>& open, const std::function<void(TWizard&, TDriver&)>& drive)
{
    QElapsedTimer timer;
    timer.start();
    TWizard* wizard = open();
    if (!wizard)
        qFatal("The wizard does not open");
    const QPointer<QWidget> alive(wizard);
    {
        TDriver ui(*wizard);
        drive(*wizard, ui);
    }
    const double seconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
    if (alive)
        wizard->close();
    test::Settle();
    delete alive.data();
    test::Settle();
    return seconds;
}

/// The wizards on one schema of a database and of its changed copy, each in a sandbox of its own.
class TWizards {
public:
    /// The sample schema, whose EMP is changed in the copy, which also lacks BONUS.
    TWizards() : Schema("SCOTT"), Table("EMP"), Sandbox("ORCL"), Copy("ORCL2")
    {
        Copy.Execute("ALTER TABLE SCOTT.EMP ADD (EXTRA NUMBER); DROP TABLE SCOTT.BONUS", "SYS");
        Register();
    }

    /// A schema of so many tables beside the sample schemas, under a service of its own; the copy lacks the first table
    /// and has a column more in the second.
    TWizards(int tables, const QString& service)
        : Schema("BLANK"), Table("T000002"), Sandbox(service), Copy(service + "2")
    {
        for (TSandboxDatabase* sandbox : {&Sandbox, &Copy}) {
            sandbox->StopJournal();
            sandbox->AddTables(Schema, tables);
        }
        Copy.Execute("DROP TABLE BLANK.T000001; ALTER TABLE BLANK.T000002 ADD (EXTRA NUMBER)", "SYS");
        // As many rows as the sample's EMP.
        Sandbox.Execute(
            "INSERT INTO BLANK.T000002 (ID, NAME, CREATED) SELECT LEVEL, 'NAME ' || LEVEL, SYSDATE FROM DUAL "
            "CONNECT BY LEVEL <= 14",
            "SYS");
        Register();
    }

    ~TWizards()
    {
        DestroyAllForms();
        dmGlobal().SetActiveDatabase(nullptr);
        TOraDatabases& databases = dmGlobal().GetDatabases();
        for (const TOraDatabase* database : {&Database, &Target})
            databases.DeleteItem(databases.IndexOfDatabase(database));
    }
    Q_DISABLE_COPY_MOVE(TWizards)

    /// The whole database against its copy, as the wizard proposes, into a file.
    bench::TMeasure Comparing()
    {
        return [this] {
            return RunSeconds<TfmOraGorvane>(
                [this] {
                    auto* wizard = OpenForm<TfmOraGorvane>();
                    wizard->SetWizardDatabase(&Database);
                    return wizard;
                },
                [this](TfmOraGorvane& wizard, TDriver& ui) {
                    Expect(wizard.rbCompareDb->isChecked(), "The compare does not propose the whole database");
                    ui.Click("aNext").Set("cbTargetDatabase", Copy.Service());
                    {
                        // The sandbox has SYS and SYSTEM, as a server has, and the user goes on.
                        test::TDialogScript dialogs;
                        dialogs.ExpectMessage("default Oracle schemas", ModalResult::Yes);
                        ui.Click("aNext");
                        Expect(dialogs.IsDone(), "The compare did not warn of the default schemas");
                    }
                    while (wizard.pcWizard->ActivePage() != wizard.tsFile)
                        ui.Click("aNext");
                    ui.Click("DestinationFrame.rbFile").Set("DestinationFrame.edFileName", File("compare.sql"));
                    ui.Click("aNext").Click("aReady");
                    Await([&] { return !wizard.IsWorking(); }, "The compare");
                    Expect(wizard.ProgressFrame->LogText().contains("Completed"), "The compare has failed");
                    Expect(ReadText(File("compare.sql")).contains(Table), "The compare missed the changed table");
                });
        };
    }

    /// The schema's structure and rows into a file.
    bench::TMeasure Extracting()
    {
        return [this] {
            return RunSeconds<TfmExtractMetadata>(
                [this] {
                    auto* wizard = OpenForm<TfmExtractMetadata>();
                    wizard->SetWizardDatabase(&Database);
                    return wizard;
                },
                [this](TfmExtractMetadata& wizard, TDriver& ui) {
                    ui.Click("aNext");
                    wizard.frmScriptDest->SetFileName(File("extract.sql"));
                    while (wizard.pcWizard->ActivePage() != wizard.tsMetaObjects)
                        ui.Click("aNext");
                    ui.Click("rbAllMetaOfSchema").Set("cbSchema", Schema);
                    while (wizard.pcWizard->ActivePage() != wizard.tsFinish)
                        ui.Click("aNext");
                    ui.Set("cbLoadToEditor", false).Click("aReady");
                    Await([&] { return !wizard.IsWorking(); }, "The extract");
                    Expect(wizard.ProgressFrame->LogText().contains("Process completed successfully!"),
                           "The extract has failed");
                    Expect(ReadText(File("extract.sql")).contains(Table), "The extract missed the table");
                });
        };
    }

    /// The table with its rows as a new table beside it, which the next run drops first.
    bench::TMeasure Duplicating()
    {
        return [this] {
            const QString copy = Table + "_NEW";
            if (Sandbox.Value(
                    Format("SELECT COUNT(*) FROM ALL_TABLES WHERE OWNER = '%s' AND TABLE_NAME = '%s'", Schema, copy))
                != "0")
                Sandbox.Execute(Format("DROP TABLE %s.%s", Schema, copy), "SYS");
            return RunSeconds<TfmOraDuplicateWizard>(
                [this] {
                    auto* wizard = OpenForm<TfmOraDuplicateWizard>();
                    wizard->Preselect(&Database, &Database, TObjectKey(&Database, ObjectKind::Table, Table, Schema));
                    return wizard;
                },
                [copy](TfmOraDuplicateWizard& wizard, TDriver& ui) {
                    ui.Set("edName", copy).Click("chCopyData").Click("aNext").Click("aNext").Click("aReady");
                    Expect(wizard.Succeeded, "The duplicate has failed");
                });
        };
    }

    /// The table's rows as INSERTs into a file, from the explorer's command.
    bench::TMeasure ExportingSQLScript()
    {
        return [this] {
            QFile::remove(File("export.sql"));
            return RunSeconds<TfmBaseExportSQLScriptWizard>(
                [this] {
                    routes::explorer::ExportAsInsert(Database,
                                                     {TExplorerObject(&Database, ObjectKind::Table, Table, Schema)});
                    return FindFormOfClass<TfmBaseExportSQLScriptWizard>();
                },
                [this](TfmBaseExportSQLScriptWizard& wizard, TDriver& ui) {
                    // Before the first page is left, so that nothing is written outside the run's folder.
                    wizard.frmScriptDest->SetFileName(File("export.sql"));
                    const QPointer<QWidget> alive(&wizard);
                    while (wizard.pcWizard->ActivePage() != wizard.tsFinish)
                        ui.Click("aNext");
                    ui.Set("chLoadScript", false).Click("aReady");
                    Await([&] { return !alive || (!wizard.IsWorking() && wizard.ProgressFrame->Finished()); },
                          "Export as SQL Script");
                    Expect(ReadText(File("export.sql")).contains("INSERT INTO"), "Export as SQL Script wrote no rows");
                });
        };
    }

    /// The pages of the schema's tables, which the run does not open. Each run writes into a folder of its own, and
    /// the folders stay until the end: for a while after many files were deleted, the file system is slow to make new
    /// ones. The pages of the run before are on the disk before the next begins, so that no run waits for the writing
    /// of another's: either would slow the run after a large one more than the run after a small one.
    bench::TMeasure Reporting()
    {
        return [this] {
            const QString site = File(Format("site%d", ++m_sites));
            sync();
            return RunSeconds<TfmOraHTMLReportWizard>(
                [this] {
                    // The command opens on the active database.
                    dmGlobal().SetActiveDatabase(&Database);
                    ClassFactory().Command("aHTMLReport")();
                    return FindFormOfClass<TfmOraHTMLReportWizard>();
                },
                [this, site](TfmOraHTMLReportWizard& wizard, TDriver& ui) {
                    ui.Set("edPath", site).Click("buNext");
                    wizard.dlObjects->SetSelectedCaptions({"Tables"});
                    ui.Click("buNext");
                    wizard.dlSchemas->SetSelectedCaptions({Schema});
                    while (wizard.pcWizard->ActivePage() != wizard.tsFinish)
                        ui.Click("buNext");
                    ui.Set("chShowReport", false).Click("buNext");
                    Await([&] { return !wizard.IsWorking() && wizard.ProgressFrame->Finished(); }, "The HTML report");
                    Expect(wizard.ProgressFrame->LogText().contains("Process completed successfully!"),
                           "The HTML report has failed");
                    Expect(ReadText(site + "/Tables/Index.html").contains(">" + Table + "<"),
                           "The HTML report missed the table");
                });
        };
    }

    /// The statistics of the table, from the explorer's command.
    bench::TMeasure GatheringStatistics()
    {
        return [this] {
            return RunSeconds<TfmGatheringStatistics>(
                [this] {
                    routes::explorer::GatherStatistics(Database,
                                                       {TExplorerObject(&Database, ObjectKind::Table, Table, Schema)});
                    return FindFormOfClass<TfmGatheringStatistics>();
                },
                [](TfmGatheringStatistics& wizard, TDriver& ui) {
                    while (wizard.pcWizard->ActivePage() != wizard.tsFinish)
                        ui.Click("buNext");
                    ui.Click("buNext");
                    Await([&] { return !wizard.IsWorking(); }, "The gathering of statistics");
                    Expect(wizard.RunSucceeded, "The gathering of statistics has failed");
                });
        };
    }

private:
    void Register()
    {
        test::RegisterSandbox(Database, Sandbox);
        Database.ConnectOrThrow();
        test::RegisterSandbox(Target, Copy);
        dmGlobal().SetActiveDatabase(&Database);
    }

    static void Expect(bool condition, const char* what)
    {
        if (!condition)
            qFatal("%s", what);
    }

    /// A script as the wizards write it, in UTF-8 or, after its byte order mark, in UTF-16.
    static QString ReadText(const QString& fileName)
    {
        QFile file(fileName);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QTextStream text(&file);
        return text.readAll();
    }

    QString File(const QString& name) const { return m_folder.filePath(name); }

    const QString Schema;
    const QString Table;
    TSandboxDatabase Sandbox;
    TSandboxDatabase Copy;
    TOraDatabase& Database = dmGlobal().GetDatabases().Add();
    TOraDatabase& Target = dmGlobal().GetDatabases().Add();
    QTemporaryDir m_folder;
    int m_sites = 0;
};

using TRun = bench::TMeasure (TWizards::*)();

/// A wizard, and how many of its runs in a row count as one in a growth's round: on 1,000 tables so many that they
/// last about as long as one run on 10,000, and on both sizes enough that a round of a run of some tens of
/// milliseconds is not at the mercy of one turn of the scheduler.
struct TWizardRun {
    const char* Name;
    TRun Run;
    int RunsOfFew;
    int RunsOfEach = 1;
};

const TWizardRun Runs[] = {
    {"compare", &TWizards::Comparing, 5},        {"extract", &TWizards::Extracting, 5},
    {"duplicate", &TWizards::Duplicating, 1, 5}, {"export as SQL script", &TWizards::ExportingSQLScript, 1, 5},
    {"HTML report", &TWizards::Reporting, 4},    {"gather statistics", &TWizards::GatheringStatistics, 1, 5},
};

/// Runs of a wizard on the sample in each round, of which the fastest counts: a run of a tenth of a second is otherwise
/// at the mercy of whatever else the machine does in it.
constexpr int RunsInTurn = 3;

/// A growth as the other benchmarks allow it, for ten times the tables.
constexpr double GrowthLimit = 12.0;

} // namespace

int main(int argc, char** argv)
{
    const bench::TWindowBench windows(argc, argv);
    test::TDialogScript::WatchModalWindows();
    RegisterShellWindows();
    RegisterTransferWindows();
    RegisterReportsWindows();
    RegisterServicesWindows();
    // A script that a wizard would load into an editor stays where it is.
    routes::explorer::OpenScript = [](const QString&, TOraDatabase*, TScriptFileLoad) {};
    {
        TWizards sample;
        for (const TWizardRun& run : Runs)
            bench::Report(Format("wizards: %s of the sample schema through its window, against a second", run.Name),
                          bench::FastestOf(RunsInTurn, (sample.*run.Run)()), 1.0, "s", 1.0);
    }
    {
        TWizards many(10'000, "MANY");
        TWizards few(1'000, "FEW");
        for (const TWizardRun& run : Runs) {
            // What the figure before wrote goes to the disk before this one begins.
            sync();
            bench::Report(Format("wizards: %s in a schema of 10,000 tables, against 1,000", run.Name),
                          bench::MeanOf(run.RunsOfEach, (many.*run.Run)()),
                          bench::MeanOf(run.RunsOfEach * run.RunsOfFew, (few.*run.Run)()), "s", GrowthLimit);
        }
    }
    return bench::ExitCode();
}
