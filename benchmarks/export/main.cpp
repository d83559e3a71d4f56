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
/// The CSV export takes a quarter of a second, sqlite3 half of one in a process of its own, which starts where the
/// machine has room: their rounds scatter more than the longer XLSX ones, and more rounds keep the median steady.
constexpr int CsvRounds = 9;

/// Integers, texts and fractions by turns.
TValue ValueAt(int row, int column)
{
    // Odd columns hold texts, 2 and 6 fractions, and 0, 4 and 8 integers: row 3 has "text 3" in
    // column 1, 3.25 in column 2 and 7 in column 4. The field types and the sqlite3 table in main
    // follow the same pattern and have to change with it.
    return column % 2   ? TValue(Format("text %d", row * column))
           : column % 4 ? TValue(row + 0.25)
                        : TValue(row + column);
}

bench::TMeasure Running(const QString& program, const QStringList& arguments)
{
    // Copies its arguments, as the measure runs after the caller's temporaries are gone. A program
    // that cannot start or crashes gives a negative code, so it throws as well.
    return bench::Timed([=] {
        if (QProcess::execute(program, arguments) != 0)
            throw EError(program + " has failed");
    });
}

/// The same rows through the C library, row by row as it keeps them in constant memory.
void WriteWithLibrary(const TDataSet& table, const QString& fileName)
{
    lxw_workbook_options options{};
    // In this mode the library writes a row out once a later one begins, so the loop must not go
    // back to an earlier row.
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
    // Writes the file and frees the workbook with its sheet; neither pointer may be used
    // afterwards.
    if (workbook_close(book) != LXW_NO_ERROR)
        throw EError("libxlsxwriter has failed");
}

bench::TMeasure PeakOf(TZundel4Text& exporter, int rows)
{
    return [&exporter, rows] {
        // The exporter only points at this local source, so each run sets a new one, and main
        // switches to esDataSet before exporting again.
        TzuCustomSource4 source;
        for (int column = 0; column < ColumnCount; ++column)
            source.AddColumn().Tag = column;
        source.OnGetNextRecord = [rows](int recNo, bool& eof) { eof = recNo == rows; };
        // Values are made on request, so no table of a million rows adds to the memory measured.
        source.OnGetColumnValue = [](int recNo, const TzuCustomColumn& column) { return ValueAt(recNo, column.Tag); };
        exporter.CustomSource = &source;
        exporter.ExportSource = TZundelSource::esCustom;
        const double before = bench::ResidentMegabytes();
        // The size before the export is part of both figures: with 100 MB before, rises of 20 and
        // 10 MB compare as 120 to 110, not as two to one.
        return before + bench::PeakMegabytes([&] { exporter.Execute(); });
    };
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
    // Measured before the table below is filled, whose 200,000 rows would otherwise raise both
    // sides.
    for (const auto& [name, exporter] : {std::pair<const char*, TZundel4Text*>{"CSV", &csv}, {"XLSX", &xlsx}}) {
        bench::Report(Format("%s, memory of a million rows beside 100,000", name), PeakOf(*exporter, 1'000'000),
                      PeakOf(*exporter, 100'000), "MB", 1.5, 3);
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

    // Replaces the file left by the memory runs, so that sqlite3 imports the same 200,000 rows.
    csv.Execute();
    const QString database = test::TempPath("rows.db");
    // Run at once and untimed by the closing parentheses; the import leaves out the file's first
    // line. The timed run below only reads this database.
    Running("sqlite3", {database, "create table t(a int, b, c real, d, e int, f, g real, h, i int, j)",
                        ".import --csv --skip 1 " + csv.FileName + " t"})();
    bench::Report("CSV, beside sqlite3", bench::Timed([&] { csv.Execute(); }),
                  Running("sqlite3", {"-csv", database, ".output " + test::TempPath("theirs.csv"), "select * from t"}),
                  "s", 0.7, CsvRounds);
    bench::Report("XLSX, beside libxlsxwriter", bench::Timed([&] { xlsx.Execute(); }),
                  bench::Timed([&] { WriteWithLibrary(table, test::TempPath("theirs.xlsx")); }), "s", 0.8);
    return bench::ExitCode();
}
