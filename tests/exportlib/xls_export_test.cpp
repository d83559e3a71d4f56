#include "exportlib/support/export_test.h"
#include "exportlib/xls/xls_export.h"
#include "foundation/errors.h"

namespace quillon {
namespace {

using XlsExport = test::TExportTest;

const QString OpenBook = "import xlrd\nb = xlrd.open_workbook('out', formatting_info=True)\ns = b.sheet_by_index(0)\n";

TEST_F(XlsExport, CellsAreTypedAndLongTextsSpanRecords)
{
    TMemoryDataSet data(
        {{"T"}, {"I", ftInteger}, {"D", ftDate}, {"B", ftBoolean}},
        {{"Ж\r\n😀", 7, QDate(2000, 1, 1), true}, {QString("😀").repeated(4096), TValue(), QDate(1850, 3, 4), false}});
    TZundel4XLS exporter;
    Run(exporter, data);
    EXPECT_EQ(
        Python(OpenBook
               + "print(s.name, b.font_list[b.xf_list[s.cell_xf_index(0, 0)].font_index].weight, *s.row_types(1))\n"
                 "print(s.row_values(1), s.cell_value(2, 0) == '😀' * 4096, s.row_values(2, 1))"),
        "Sheet 1 700 1 2 3 4\n['Ж\\n😀', 7.0, 36526.0, 1] True ['', '03/04/1850', 0]");
}

TEST_F(XlsExport, TextsAreSharedAndACellHoldsItsWholeLength)
{
    TMemoryDataSet data({{"T"}}, {{"same"}, {"same"}, {QString("x").repeated(32767)}, {"same"}});
    TZundel4XLS exporter;
    Run(exporter, data);
    // The table of strings counts four cells of text beside the caption, and holds three texts.
    EXPECT_EQ(
        Python(OpenBook
               + "import struct, xlrd.compdoc\n"
                 "d = xlrd.compdoc.CompDoc(open('out', 'rb').read()).get_named_stream('Workbook')\n"
                 "at = 0\n"
                 "while struct.unpack('<H', d[at:at + 2])[0] != 0xFC:\n"
                 "    at += 4 + struct.unpack('<H', d[at + 2:at + 4])[0]\n"
                 "print(struct.unpack('<II', d[at + 4:at + 12]), [len(s.cell_value(r, 0)) for r in range(1, 5)])"),
        "(5, 3) [4, 4, 32767, 4]");
    data.Last();
    data.Edit();
    data.Field(0).SetValue(QString("x").repeated(32768));
    data.Post();
    EXPECT_THROW(Run(exporter, data), EError);
}

TEST_F(XlsExport, AFullSheetIsContinuedOrFailsTheRun)
{
    TZundel4XLS exporter;
    exporter.HeaderRows = 65520;
    exporter.Footer = {"end"};
    Run(exporter, Numbers);
    EXPECT_EQ(
        Python(OpenBook + "for s in b.sheets(): print(s.name, s.nrows, s.cell_value(65521, 0), s.cell_value(-2, 0))"),
        "Sheet 1 65536 1.0 14.0\nSheet 2 65533 15.0 25.0");
    exporter.AutoAddSheet = false;
    EXPECT_THROW(Run(exporter, Numbers), EError);
}

TEST_F(XlsExport, EachGroupIsFollowedByAFormulaOverItsRows)
{
    TMemoryDataSet data({{"G"}, {"N", ftInteger}}, {{"A", 1}, {"A", 2}, {"B", 3}, {"B", 4}});
    TZundel4XLS exporter;
    exporter.SubAggControlColumn = "G";
    exporter.FieldFormats.emplace_back().FieldName = "n";
    exporter.FieldFormats[0].Aggregate = TxlsAggregate::aggSum;
    const QByteArray content = QByteArray::fromStdString(Run(exporter, data));
    EXPECT_EQ(Python(OpenBook + "print(s.col_values(0))"), "['G', 'A', 'A', '', 'B', 'B', '']");
    // The tokens of SUM(B2:B3) and SUM(B5:B6).
    EXPECT_TRUE(content.contains(QByteArray::fromHex("25 0100 0200 01C0 01C0 42 01 0400")));
    EXPECT_TRUE(content.contains(QByteArray::fromHex("25 0400 0500 01C0 01C0 42 01 0400")));
}

} // namespace
} // namespace quillon
