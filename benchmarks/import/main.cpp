// Imports 200,000 rows of ten columns into memory, beside openpyxl and the sqlite3 program.

#include "dataset/memory_data_set.h"
#include "foundation/files.h"
#include "foundation/spreadsheet.h"
#include "importlib/office/xlsx_importer.h"
#include "importlib/text/text_importer.h"
#include "support/figures.h"

#include <QProcess>

using namespace quillon;

namespace {

constexpr int RowCount = 200'000;
constexpr int ColumnCount = 10;
const QString Python = "/usr/bin/python3";

// With -c, the arguments after the script start at sys.argv[1]: the CSV first, then the workbook.
// Columns with an even index become numbers, so that the workbook holds numeric cells there and
// not texts.
constexpr char WriteWorkbook[] = R"(
import csv, sys, xlsxwriter
with xlsxwriter.Workbook(sys.argv[2]) as book:
    sheet = book.add_worksheet()
    for number, row in enumerate(csv.reader(open(sys.argv[1]))):
        sheet.write_row(number, 0, [value if index % 2 else float(value) for index, value in enumerate(row)])
)";

// A read-only workbook yields its rows lazily; list() makes openpyxl read them all.
constexpr char ReadWorkbook[] = R"(
import sys, openpyxl
rows = list(openpyxl.load_workbook(sys.argv[1], read_only=True).active.iter_rows(values_only=True))
)";

// QProcess::execute gives a negative result when the program cannot start or crashes, so this one
// test covers those cases as well as a failing exit code.
void Run(const QString& program, const QStringList& arguments)
{
    if (QProcess::execute(program, arguments) != 0)
        throw EError(program + " has failed");
}

/// Numbers and texts by turns; the first column is a key.
QString WriteCsv(int rows)
{
    QByteArray text;
    // Row 600 becomes 600,name 600,600.25,"city, 100",4200,code18,600.5,some longer remark
    // 600,0,x. The comma inside the quoted city makes a reader honour the quotes.
    for (int row = 0; row < rows; ++row)
        text += Format("%d,name %d,%d.25,\"city, %d\",%d,code%d,%d.5,some longer remark %d,%d,x\n", row, row,
                       row % 9000, row % 500, row * 7, row % 97, row % 1000, row % 2000, row % 2)
                    .toUtf8();
    // The row count in the name keeps the half file and the whole file of UpdatingOrInserting
    // apart.
    const QString fileName = test::TempPath(Format("rows%d.csv", rows));
    WriteFileSafely(fileName, text);
    return fileName;
}

QList<TFieldDef> Fields()
{
    QList<TFieldDef> fields;
    for (int column = 0; column < ColumnCount; ++column) {
        // Indexes 0, 4 and 8 are integers, 2 and 6 fractions, matching the values of WriteCsv.
        const TFieldType number = column % 4 ? TFieldType::ftFloat : TFieldType::ftInteger;
        fields << TFieldDef{ColumnNumberToLetters(column + 1), column % 2 ? TFieldType::ftWideString : number};
    }
    return fields;
}

/// Without a table the rows are only read.
void Import(TFennick3& importer, const QString& fileName, TDataSet* table, int expectedRows)
{
    // The cast assigns only the TFormatSettings part of Formats and leaves its other members as
    // they are. The files write fractions with a point, whatever the system's locale.
    static_cast<TFormatSettings&>(importer.Formats) = TFormatSettings::Invariant();
    importer.SetFileName(fileName);
    importer.DataSet = table;
    importer.ImportDestination = table ? qidDataSet : qidUserDefined;
    importer.AddType = qatAppend;
    // One importer serves several runs, and without this its map would grow by ten entries with
    // each.
    importer.Map.clear();
    for (int column = 1; column <= ColumnCount; ++column) {
        const QString name = ColumnNumberToLetters(column);
        // A CSV column is mapped by number, as in "C=3", a workbook column by its letters, as in
        // "C=C".
        importer.Map << name + u'=' + (fileName.endsWith(".csv") ? QString::number(column) : name);
    }
    importer.Execute();
    // Without a table only LastError is checked, and expectedRows is ignored.
    if (!importer.LastError().isEmpty() || (table && table->RecordCount() != expectedRows))
        throw EError("The import has lost rows or values. " + importer.LastError());
}

// The importer is held by reference and must outlive the measure. Each run fills a new table, or
// the row count would exceed RowCount.
bench::TMeasure Importing(TFennick3& importer, const QString& fileName)
{
    return bench::Timed([&importer, fileName] {
        TMemoryDataSet table(Fields());
        Import(importer, fileName, &table, RowCount);
    });
}

/// Half of the rows are there already.
bench::TMeasure UpdatingOrInserting(int rows)
{
    // Both files are written here, before the timing starts.
    const QString half = WriteCsv(rows / 2);
    const QString all = WriteCsv(rows);
    return bench::Timed([=] {
        TMemoryDataSet table(Fields());
        TFennick3ASCII importer;
        importer.Comma = u',';
        importer.ImportMode = qimUpdateOrInsert;
        // Column A holds the row number. The second import meets the first half's keys again, and
        // its check of the count fails if those rows are appended instead of updated.
        importer.KeyColumns = {"A"};
        importer.AllowDuplicates = false;
        Import(importer, half, &table, rows / 2);
        Import(importer, all, &table, rows);
    });
}

} // namespace

int main()
{
    const test::TPrivateHome home;
    TFennick3ASCII text;
    text.Comma = u',';
    const QString csv = WriteCsv(RowCount);

    const double growth = bench::PeakMegabytes([&] { Import(text, csv, nullptr, 0); });
    bench::Report("CSV, memory beside the file's size", growth, double(GetFileSize64(csv)) / 1e6, "MB", 0.25);
    // The table is created before the import, so sqlite3 takes the first line as data and not as
    // column names.
    const QStringList sqlite{":memory:", "create table t(a int, b, c real, d, e int, f, g real, h, i int, j)",
                             ".import --csv " + csv + " t"};
    bench::Report("CSV, beside sqlite3", Importing(text, csv), bench::Timed([&] { Run("sqlite3", sqlite); }), "s", 1);
    // Ten times the rows may take at most eleven times as long, which a search through the whole
    // table for each key would far exceed.
    bench::Report("update or insert, 100,000 beside 10,000", UpdatingOrInserting(100'000), UpdatingOrInserting(10'000),
                  "s", 11);

    const QString xlsx = test::TempPath("rows.xlsx");
    Run(Python, {"-c", WriteWorkbook, csv, xlsx});
    TFennick3Xlsx workbook;
    bench::Report("XLSX, beside openpyxl", Importing(workbook, xlsx), bench::Timed([&] {
                      Run(Python, {"-c", ReadWorkbook, xlsx});
                  }),
                  "s", 0.25, 3);
    return bench::ExitCode();
}
