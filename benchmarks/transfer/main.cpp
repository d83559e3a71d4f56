// Exports a million rows of ten columns through the export wizard's worker, against the bare fetch of the same rows
// plus the export library's own time on them, and compares the memory of a million rows with that of a tenth.

#include "controls/core/application.h"
#include "controls/forms/base_form.h"
#include "datagrid/frame/transfer_routes.h"
#include "dataset/memory_data_set.h"
#include "exportlib/text/ascii_export.h"
#include "foundation/gui_queue.h"
#include "metadata/database/database.h"
#include "metadata/support/metadata_test.h"
#include "oracle/data_set.h"
#include "settings/app_settings.h"
#include "shell/global_data.h"
#include "support/figures.h"
#include "transfer/export/data_export_form.h"
#include "transfer/windows.h"

#include <QCoreApplication>
#include <QFile>

#include <limits>

using namespace quillon;

namespace {

constexpr int AllRows = 1'000'000;
constexpr int FewRows = 100'000;
/// Each of the three figures is the best of this many runs.
constexpr int Runs = 3;

void FillTables(TSandboxDatabase& sandbox)
{
    sandbox.Execute(
        "CREATE TABLE thousand AS SELECT LEVEL - 1 AS n FROM dual CONNECT BY LEVEL <= 1000;"
        "CREATE TABLE orders (id NUMBER(9), customer NUMBER(9), quantity NUMBER(4), price NUMBER(9,2), "
        "total NUMBER, placed DATE, status VARCHAR2(10), city VARCHAR2(30), product VARCHAR2(40), remark VARCHAR2(200));"
        "INSERT INTO orders SELECT a.n * 1000 + b.n, b.n * 7, a.n, b.n + 0.25, a.n * 100 + 0.5, DATE '2020-01-01' + a.n, "
        "'SHIPPED', 'Zurich ' || a.n, 'Article number ' || b.n, DECODE(MOD(b.n, 3), 0, NULL, 'Leave it with the "
        "neighbour') FROM thousand a, thousand b;"
        "CREATE TABLE few_orders AS SELECT * FROM orders WHERE id < 100000;");
}

/// The bare fetch: every value of every row, through a one-way data set.
double FetchSeconds(TOraDatabase& database)
{
    return bench::Seconds([&] {
        TOracleDataSet orders(&database.GetSession(), "SELECT * FROM SCOTT.ORDERS");
        orders.Unidirectional = true;
        qint64 values = 0;
        for (orders.Open(); !orders.Eof(); orders.Next())
            for (int i = 0; i < orders.FieldCount(); ++i)
                values += !orders.Field(i).Value().IsNull();
        if (values < AllRows * 9LL)
            qFatal("Fetched %lld values", values);
    });
}

/// The library's own time: the same rows written from memory, where nothing is fetched. The rows are copied once.
class TLibraryRun {
public:
    explicit TLibraryRun(TOraDatabase& database)
    {
        TOracleDataSet orders(&database.GetSession(), "SELECT * FROM SCOTT.ORDERS");
        orders.QueryAllRecords = true;
        orders.Open();
        m_rows.CopyFrom(orders);
        orders.Close();
        m_csv.SetExportType(TZundelASCIIType::etCSV);
        m_csv.CSVComma = u',';
        m_csv.AutoCalcColWidth = false;
        m_csv.FileName = test::TempPath("library.csv");
        m_csv.DataSet = &m_rows;
    }

    double Seconds()
    {
        return bench::Seconds([&] { m_csv.Execute(); });
    }

private:
    TMemoryDataSet m_rows;
    TZundel4ASCII m_csv;
};

/// The wizard on a table, run to its end on its worker; answers the seconds of the run.
double WizardSeconds(TOraDatabase& database, const QString& table, int expected)
{
    TGridExportRequest request;
    request.Database = &database;
    request.Table = {&database, ObjectKind::Table, table, "SCOTT"};
    request.ExportName = request.Table.GetQualifiedName();
    TfmDataExport* wizard = ShowDataExportWizard(request);
    wizard->rgDestFormat->SetItemIndex(TfmCustomExport::IndexOfExportType(TAllowedExport::aeCSV));
    wizard->Engine().ASCII.CSVComma = u',';
    wizard->edFileName->setText(test::TempPath("wizard.csv"));
    QFile::remove(test::TempPath("wizard.csv"));
    const double seconds = bench::Seconds([&] {
        wizard->aReady->trigger();
        // The GUI thread sleeps in its event loop while the worker runs, as it does in the program.
        while (wizard->IsWorking() || !wizard->ExportProgressFrame->LogText().contains("Exported records")) {
            CheckSynchronize();
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
    });
    if (wizard->ExportProgressFrame->Exported() != expected || wizard->ExportProgressFrame->HasErrors())
        qFatal("The wizard exported %d rows: %s", wizard->ExportProgressFrame->Exported(),
               qPrintable(wizard->ExportProgressFrame->LogText()));
    wizard->Close();
    QCoreApplication::processEvents();
    return seconds;
}

} // namespace

int main(int argc, char** argv)
{
    const test::TPrivateHome home;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const TApplication application(argc, argv);
    dmGlobal().DataModuleCreate();
    RegisterTransferWindows();
    GetOraAppSettings().GetDataExportOptions().AutoSaveFormat = false;

    TSandboxDatabase sandbox;
    sandbox.StopJournal();
    FillTables(sandbox);
    TOraDatabase& database = dmGlobal().GetDatabases().Add();
    test::RegisterSandbox(database, sandbox);
    database.ConnectOrThrow();

    // The wizard and its yardstick take turns, so that a change in the machine's load meets them all.
    bench::TRounds rounds;
    {
        TLibraryRun libraryRun(database);
        rounds = bench::Alternate(
            Runs, [&] { return WizardSeconds(database, "ORDERS", AllRows); },
            [&] { return FetchSeconds(database) + libraryRun.Seconds(); });
    }

    // The memory of the worker's run, beside that of a tenth of the rows; a base keeps a rise of zero comparable.
    constexpr double BaseMegabytes = 10;
    const double few = BaseMegabytes + bench::PeakMegabytes([&] { WizardSeconds(database, "FEW_ORDERS", FewRows); });
    const double all = BaseMegabytes + bench::PeakMegabytes([&] { WizardSeconds(database, "ORDERS", AllRows); });
    database.Disconnect();
    dmGlobal().DataModuleDestroy();

    bench::Report("transfer: exporting a million rows as CSV through the wizard's worker, against the bare fetch plus "
                  "the library's own time",
                  rounds, "s", 1.1);
    bench::Report("transfer: 10 MB plus the rise in memory of that export, against a tenth of the rows", all, few, "MB",
                  1.2);
    return bench::ExitCode();
}
