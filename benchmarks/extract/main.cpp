// Writes a million rows of ten columns as Oracle INSERT statements, beside the CSV export of the same rows, and the
// memory of a million rows beside that of 100,000.

#include "dataset/data_set.h"
#include "exportlib/custom_source.h"
#include "exportlib/text/ascii_export.h"
#include "foundation/format.h"
#include "metadata/extract/extract_meta_data.h"
#include "support/figures.h"

#include <QFile>

using namespace quillon;

namespace {

constexpr int ColumnCount = 10;
// A million rows take 977 fetches: 976 full batches make 999,424 rows, and the last one adds the
// remaining 576.
constexpr int FetchRows = 1024;

/// Integers, texts and fractions by turns.
TValue ValueAt(int row, int column)
{
    // Columns 0, 4 and 8 are integers, 2 and 6 fractions, and the odd ones texts. Row 3 gives 3.25
    // in column 2 and "text 15" in column 5. The field types in InternalOpen follow the same tests
    // and must change with these.
    return column % 2   ? TValue(Format("text %d", row * column))
           : column % 4 ? TValue(row + 0.25)
                        : TValue(row + column);
}

/// Rows made as they are fetched, and forgotten once passed, as a server's rows are.
class TGeneratedRows : public TDataSet {
public:
    explicit TGeneratedRows(int rows) : m_rows(rows) { Unidirectional = true; }

protected:
    QList<TFieldDef> InternalOpen() override
    {
        // A data set opened again starts from row 0.
        m_next = 0;
        QList<TFieldDef> fields;
        for (int column = 0; column < ColumnCount; ++column)
            fields << TFieldDef{Format("C%d", column), column % 2   ? TFieldType::ftWideString
                                                       : column % 4 ? TFieldType::ftFloat
                                                                    : TFieldType::ftInteger};
        return fields;
    }
    void InternalOpened() override { InternalFetch(); }
    // Adds the next batch and tells whether rows remain. The batch that reaches m_rows already
    // returns false, so a count that is a multiple of FetchRows needs no empty fetch at the end.
    bool InternalFetch() override
    {
        std::vector<TValue> values(ColumnCount);
        for (const int end = std::min(m_next + FetchRows, m_rows); m_next < end; ++m_next) {
            for (int column = 0; column < ColumnCount; ++column)
                values[column] = ValueAt(m_next, column);
            AddRow(values);
        }
        return m_next < m_rows;
    }

private:
    int m_rows;
    int m_next = 0;
};

void WriteInserts(int rows)
{
    TGeneratedRows data(rows);
    TAbstractMetaData writer;
    QFile file(test::TempPath("rows.sql"));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw EFileError(file.errorString());
    writer.WriteTableData(file, data, {}, {}, "SCOTT.ROWS");
}

void WriteCsv(int rows)
{
    TzuCustomSource4 source;
    // Tag carries the column's index to OnGetColumnValue, which passes it to ValueAt.
    for (int column = 0; column < ColumnCount; ++column)
        source.AddColumn().Tag = column;
    // Only a record number equal to the count ends the export; record rows - 1 is still written.
    source.OnGetNextRecord = [rows](int recNo, bool& eof) { eof = recNo == rows; };
    source.OnGetColumnValue = [](int recNo, const TzuCustomColumn& column) { return ValueAt(recNo, column.Tag); };
    TZundel4ASCII csv;
    csv.SetExportType(TZundelASCIIType::etCSV);
    csv.CSVComma = u',';
    csv.Formats.SetThousandSeparator({});
    csv.FileName = test::TempPath("rows.csv");
    csv.CustomSource = &source;
    csv.ExportSource = TZundelSource::esCustom;
    csv.Execute();
}

// The rise alone can be close to zero and would give a wild ratio, so the resident memory from
// before the run is added to it.
bench::TMeasure PeakOf(int rows)
{
    return [rows] {
        const double before = bench::ResidentMegabytes();
        return before + bench::PeakMegabytes([&] { WriteInserts(rows); });
    };
}

} // namespace

int main()
{
    const test::TPrivateHome home;
    constexpr int Rows = 1'000'000;
    bench::Report("INSERTs, memory of a million rows beside 100,000", PeakOf(Rows), PeakOf(100'000), "MB", 1.5, 3);
    // The INSERTs may take up to one and a half times as long as the CSV export.
    bench::Report("A million rows as INSERTs, beside their CSV export", bench::Timed([] { WriteInserts(Rows); }),
                  bench::Timed([] { WriteCsv(Rows); }), "s", 1.5);
    return bench::ExitCode();
}
