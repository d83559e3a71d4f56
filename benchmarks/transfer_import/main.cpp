// Imports 200,000 rows of a CSV file into a table through the import wizard's worker and the Oracle import engine in
// native mode, with a progress frame that shows the run, against a bare loop that runs the same INSERT statements, made
// beforehand, on the same sandbox.

#include "controls/core/application.h"
#include "foundation/files.h"
#include "foundation/format.h"
#include "metadata/support/metadata_test.h"
#include "oracle/data_set.h"
#include "oracle/query.h"
#include "support/figures.h"
#include "transfer/import/import_progress_frame.h"
#include "transfer/import/import_thread.h"
#include "transfer/import/ora_import_engine.h"
#include "transfer/support/import_host.h"

using namespace quillon;

namespace {

constexpr int RowCount = 200'000;
/// The two take turns, so that a change in the machine's load meets both.
constexpr int Runs = 3;
// Both sides commit after this many rows, so 200,000 rows make 200 blocks on either and commits do
// not tilt the comparison.
constexpr int BlockRows = 1000;

QString Name(int row)
{
    return Format("Name %d", row);
}

// An apostrophe has to be doubled in a SQL literal, so no row is free of that work. The names
// repeat every 500 rows: row 1234 gives O'City 234.
QString City(int row)
{
    return Format("O'City %d", row % 500);
}

QString WriteCsv()
{
    QByteArray text = "ID;NAME;AMOUNT;CITY\r\n";
    // Row 9001 becomes 9001;Name 9001;1.25;O'City 1. No value holds a semicolon, double quote or
    // line break, so the fields need no quoting.
    for (int row = 0; row < RowCount; ++row)
        text += Format("%d;%s;%d.25;%s\r\n", row, Name(row), row % 9000, City(row)).toUtf8();
    const QString fileName = test::TempPath("import.csv");
    WriteFileSafely(fileName, text);
    return fileName;
}

struct TImportTarget {
    TImportTarget()
    {
        Sandbox.StopJournal();
        Sandbox.Execute(
            "CREATE TABLE IMPORTED (ID NUMBER(9), NAME VARCHAR2(40), AMOUNT NUMBER(9,2), CITY VARCHAR2(40))");
        test::RegisterSandbox(Database, Sandbox);
        Database.ConnectOrThrow();
    }

    // Runs before the clock starts on either side, so that removing the rows of the run before is
    // not measured and Check counts one run alone.
    void Empty()
    {
        Database.ExecSQL("DELETE FROM IMPORTED");
        Database.GetSession().Commit();
    }

    void Check()
    {
        if (Sandbox.Value("SELECT COUNT(*) FROM IMPORTED") != QString::number(RowCount))
            qFatal("The import has lost rows");
    }

    // Declared before Database, so it is made first and destroyed last: the connection goes while
    // its sandbox still exists.
    TSandboxDatabase Sandbox;
    TOraDatabase Database;
};

double WorkerSeconds(TImportTarget& target, const QString& csv)
{
    target.Empty();
    TOraImportEngine engine;
    engine.DestinationObjectName = "SCOTT.IMPORTED";
    engine.ImportType = TImportType::itCSV;
    engine.Delimiter = u';';
    engine.FileName = csv;
    // Skips the header that WriteCsv puts first; the map below ties each column to a field's
    // position, counted from one.
    engine.CSVSkipLines = 1;
    engine.Map = QStringList{"ID=1", "NAME=2", "AMOUNT=3", "CITY=4"};
    engine.ImportModeType = TImportModeType::imtSingleCommands;
    engine.Options.CommitType = TCommitType::ctCommitEachBlock;
    engine.Options.CommitRecCount = BlockRows;
    engine.Formats.DecimalSeparator = u'.';

    const FormPtr<test::TfmImportHost> wizard = CreateForm<test::TfmImportHost>();
    TImportProgressFrame frame;
    const double seconds = bench::Seconds([&] {
        // The worker is given pointers to the engine, the frame and the database, so it must end
        // before this function returns. The destination query matches no row and can yield only
        // the columns.
        TThreadPtr<TOraImportDataThread> worker(
            new TOraImportDataThread(*wizard, &frame,
                                     {.CreateEngine = [] { return std::make_unique<TOraImportEngine>(); },
                                      .Engine = &engine,
                                      .Database = &target.Database,
                                      .DestinationSQL = "SELECT T.*, ROWID FROM IMPORTED T WHERE 0 = 1"}));
        worker->Resume();
        worker->WaitFor();
    });
    if (frame.ErrorCount() > 0 || frame.Inserted() != RowCount || frame.Processed() != RowCount)
        qFatal("The import has failed rows, or its counts are wrong");
    target.Check();
    return seconds;
}

// Row 1 ends in VALUES (1,'Name 1',1.25,'O''City 1'). The values must stay those of WriteCsv, or
// the two sides would load different data.
QStringList BareStatements()
{
    QStringList statements;
    statements.reserve(RowCount);
    for (int row = 0; row < RowCount; ++row)
        statements << Format(
            "INSERT INTO SCOTT.IMPORTED (\"ID\",\"NAME\",\"AMOUNT\",\"CITY\") VALUES (%d,'%s',%d.25,'%s')", row,
            Name(row), row % 9000, QString(City(row)).replace("'", "''"));
    return statements;
}

double BareLoopSeconds(TImportTarget& target, const QStringList& statements)
{
    target.Empty();
    const double seconds = bench::Seconds([&] {
        const std::unique_ptr<TOracleQuery> query = target.Database.CreateQuery();
        for (int row = 0; row < RowCount; ++row) {
            query->SetSQL(statements[row]);
            query->Execute();
            if ((row + 1) % BlockRows == 0)
                target.Database.GetSession().Commit();
        }
        // Commits a last block shorter than BlockRows. With 200,000 rows the loop has already
        // committed at row 199,999, so nothing is left here.
        target.Database.GetSession().Commit();
    });
    target.Check();
    return seconds;
}

} // namespace

int main(int argc, char** argv)
{
    const test::TPrivateHome home;
    // Qt reads this when the application object is constructed, so it must be set before that; the
    // offscreen platform needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const TApplication application(argc, argv);
    const QString csv = WriteCsv();
    TImportTarget target;
    const QStringList statements = BareStatements();
    bench::Report(
        "import: 200,000 CSV rows as statements through the worker, against the same statements in a bare loop",
        [&] { return WorkerSeconds(target, csv); }, [&] { return BareLoopSeconds(target, statements); }, "s", 1.5,
        Runs);
    return bench::ExitCode();
}
