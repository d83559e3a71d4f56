// Exports 200,000 rows of ten columns from memory, beside the C library libxlsxwriter and the sqlite3 program.

#include "dataset/memory_data_set.h"
#include "exportlib/office/xlsx_export.h"
#include "exportlib/text/ascii_export.h"
#include "foundation/errors.h"
#include "foundation/spreadsheet.h"
#include "support/figures.h"

#include <QProcess>

#include <xlsxwriter.h>

using namespace quillon;

namespace {

constexpr int RowCount = 200'000;
constexpr int ColumnCount = 10;

/// Integers, texts and fractions by turns.
TValue ValueAt(int row, int column)
{
    return column % 2   ? TValue(Format("text %d", row * column))
           : column % 4 ? TValue(row + 0.25)
                        : TValue(row + column);
}

double SecondsOf(const QString& program, const QStringList& arguments, int runs = 1)
{
    return bench::Seconds(
        [&] {
            if (QProcess::execute(program, arguments) != 0)
                throw EError(program + " has failed");
        },
        runs);
}

/// The same rows through the C library, row by row as it keeps them in constant memory.
void WriteWithLibrary(const TDataSet& table, const QString& fileName)
{
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    lxw_workbook* book = workbook_new_opt(fileName.toUtf8().constData(), &options);
    lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);
    for (int row = 0; row < table.RecordCount(); ++row) {
        for (int column = 0; column < ColumnCount; ++column) {
            const TValue value = table.ValueAt(row, column);
            if (const auto* text = value.GetIf<QString>())
                worksheet_write_string(sheet, row, column, text->toUtf8().constData(), nullptr);
            else
                worksheet_write_number(sheet, row, column, value.ToDouble(), nullptr);
        }
    }
    if (workbook_close(book) != LXW_NO_ERROR)
        throw EError("libxlsxwriter has failed");
}

double PeakOf(TZundel4Text& exporter, int rows)
{
    TzuCustomSource4 source;
    for (int column = 0; column < ColumnCount; ++column)
        source.AddColumn().Tag = column;
    source.OnGetNextRecord = [rows](int recNo, bool& eof) { eof = recNo == rows; };
    source.OnGetColumnValue = [](int recNo, const TzuCustomColumn& column) { return ValueAt(recNo, column.Tag); };
    exporter.CustomSource = &source;
    exporter.ExportSource = TZundelSource::esCustom;
    const double before = bench::ResidentMegabytes();
    return before + bench::PeakMegabytes([&] { exporter.Execute(); });
}

} // namespace

int main()
{
    const test::TPrivateHome home;
    TZundel4ASCII csv;
    csv.SetExportType(TZundelASCIIType::etCSV);
    csv.CSVComma = u',';
    csv.Formats.SetThousandSeparator({});
    csv.FileName = test::TempPath("rows.csv");
    TZundel4Xlsx xlsx;
    xlsx.FileName = test::TempPath("rows.xlsx");
    for (const auto& [name, exporter] : {std::pair<const char*, TZundel4Text*>{"CSV", &csv}, {"XLSX", &xlsx}}) {
        const double small = PeakOf(*exporter, 100'000);
        bench::Report(Format("%s, memory of a million rows beside 100,000", name), PeakOf(*exporter, 1'000'000), small,
                      "MB", 1.5);
    }

    QList<TFieldDef> fields;
    for (int column = 0; column < ColumnCount; ++column)
        fields << TFieldDef{ColumnNumberToLetters(column + 1), column % 2   ? TFieldType::ftWideString
                                                               : column % 4 ? TFieldType::ftFloat
                                                                            : TFieldType::ftInteger};
    TMemoryDataSet table(fields);
    for (int row = 0; row < RowCount; ++row) {
        TRow values;
        for (int column = 0; column < ColumnCount; ++column)
            values.push_back(ValueAt(row, column));
        table.AppendRecord(values);
    }
    csv.DataSet = xlsx.DataSet = &table;
    csv.ExportSource = xlsx.ExportSource = TZundelSource::esDataSet;

    const double csvSeconds = bench::Seconds([&] { csv.Execute(); }, 3);
    const QString database = test::TempPath("rows.db");
    SecondsOf("sqlite3", {database, "create table t(a int, b, c real, d, e int, f, g real, h, i int, j)",
                          ".import --csv --skip 1 " + csv.FileName + " t"});
    bench::Report(
        "CSV, beside sqlite3", csvSeconds,
        SecondsOf("sqlite3", {"-csv", database, ".output " + test::TempPath("theirs.csv"), "select * from t"}, 3), "s",
        1.0);
    bench::Report("XLSX, beside libxlsxwriter", bench::Seconds([&] { xlsx.Execute(); }, 3),
                  bench::Seconds([&] { WriteWithLibrary(table, test::TempPath("theirs.xlsx")); }, 3), "s", 1.5);
    return bench::ExitCode();
}
