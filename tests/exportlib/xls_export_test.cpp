#include "exportlib/support/export_test.h"
#include "exportlib/xls/xls_export.h"
#include "foundation/errors.h"
#include "foundation/ini_file.h"

namespace quillon {
namespace {

using XlsExport = test::TExportTest;

const QString OpenBook = "import xlrd\nb = xlrd.open_workbook('out', formatting_info=True)\ns = b.sheet_by_index(0)\n";
/// The records of the workbook as (id, data in hex), their ids, and the place of the first sheet's BOF.
const QString ReadRecords = test::ReadXlsRecords
                            + "records = [(i, h.hex()) for i, h in records]\n"
                              "ids = [r[0] for r in records]\n"
                              "sheet = [i for i, r in enumerate(records) if r == (0x809, records[0][1][:4] + '1000' + "
                              "records[0][1][8:])][0]\n";

TEST_F(XlsExport, TheSheetHeadHasItsFixedRecordsAndTheDefaultColumnWidth)
{
    TMemoryDataSet data({{"T"}}, {{"x"}});
    TZundel4XLS exporter;
    exporter.DefColWidth = 12;
    exporter.Options.PageHeader = "Café &P";
    exporter.Options.PageFooter = "Ж";
    Run(exporter, data);
    // From the sheet's BOF to its first COLINFO: CALCMODE, CALCCOUNT, REFMODE, ITERATION, DELTA, SAVERECALC,
    // PRINTHEADERS, PRINTGRIDLINES, GRIDSET, GUTS, DEFCOLWIDTH, DEFAULTROWHEIGHT, WSBOOL, HEADER in one byte a
    // character, FOOTER in UTF-16 since the file's code page lacks its letter, HCENTER and VCENTER.
    EXPECT_EQ(Python(ReadRecords + "print(*[f'{i:04X}:{h}' for i, h in records[sheet + 1:ids.index(0x7D, sheet)]])"),
              "000D:0100 000C:6400 000F:0100 0011:0000 0010:fca9f1d24d62503f 005F:0100 002A:0000 002B:0000 "
              "0082:0100 0080:0000000000000000 0055:0c00 0225:0100ff00 0081:c104 0014:070000436166e9202650 "
              "0015:0100011604 0083:0000 0084:0000");
    // An empty header has no data; a width from 256 characters on is the largest the record holds.
    exporter.Options.PageHeader.clear();
    for (const auto& [width, written] : {std::pair{"T=10", "000a"}, {"T=255", "00ff"}, {"T=256", "ffff"}}) {
        exporter.ColumnsWidth = QStringList{width};
        Run(exporter, data);
        EXPECT_EQ(Python(ReadRecords + "print(records[sheet + 14], records[ids.index(0x7D)])"),
                  Format("(20, '') (125, '00000000%s0f00000000')", written).toStdString());
    }
}

TEST_F(XlsExport, CellFormatsFollowTheBuiltInOnesAndUseTheDefaultFontWhereTheyMay)
{
    TMemoryDataSet data({{"T"}, {"N", ftFloat}}, {{"x", 1.5}});
    // The colours of the fonts, the number formats, the added cell formats, and those of the caption and the number.
    const QString added = "c = [int(h[8:10], 16) for i, h in records if i == 0x31]\n"
                          "f = [int(h[2:4] + h[:2], 16) for i, h in records if i == 0x41E]\n"
                          "x = [h for i, h in records if i == 0xE0][21:]\n"
                          "print(c, f, *x, s.cell_xf_index(0, 0), s.cell_xf_index(1, 1))";
    const auto defaultData = [](TZundel4XLS& exporter) {
        exporter.Options.DataFormat.Fill.Foreground = TxlsColor::clrWhite;
    };
    struct TCase {
        const char* Name;
        std::function<void(TZundel4XLS&)> Set;
        const char* Written;
    };
    const TCase cases[] = {
        // A new data format is not the default one, so each cell format has a font of its own; the number format
        // of the float column is the first one added, the caption's bold font the second font.
        {"defaults", [](TZundel4XLS&) {},
         "[8, 8, 8, 8, 8, 8] [50] 0500000001002000005800000000000000000904 0500320001002000005800000000000000000904 "
         "0600000001002000005800000000000000000904 23 22"},
        // Cells in the font of a default data format keep the default font; a default caption is the default cell.
        {"default data format",
         [&](TZundel4XLS& exporter) {
             defaultData(exporter);
             exporter.Options.CaptionsFormat.Font.Style = {};
             exporter.Options.CaptionsFormat.Fill.Foreground = TxlsColor::clrWhite;
         },
         "[8, 8, 8, 8] [50] 0100000001002000005000000000000000008904 0100320001002000005000000000000000008904 15 22"},
        // A field format's own font, fill and border; green is the palette's bright green.
        {"field format",
         [&](TZundel4XLS& exporter) {
             defaultData(exporter);
             TxlsFieldFormat& field = exporter.FieldFormats.emplace_back();
             field.FieldName = "n";
             field.Font.Color = TxlsColor::clrGreen;
             field.Fill = {TxlsColor::clrYellow, TxlsPattern::ptSolid, TxlsColor::clrWhite};
             field.Borders.Left = {TxlsBorderStyle::bstThin, TxlsColor::clrBlue};
             field.Alignment.Horizontal = TxlsHorizontalAlignment::halLeft;
             field.Indent = 3;
         },
         "[8, 8, 8, 8, 11, 8] [50] 0100000001002000005000000000000000008904 0500320001002100037801000c000000"
         "00048d04 0600000001002000005800000000000000000904 23 22"},
    };
    for (const TCase& each : cases) {
        SCOPED_TRACE(each.Name);
        TZundel4XLS exporter;
        each.Set(exporter);
        Run(exporter, data);
        EXPECT_EQ(Python(OpenBook + ReadRecords + added), each.Written);
    }
}

TEST_F(XlsExport, ACellFormatHasEachBorderOnItsOwnSide)
{
    TMemoryDataSet data({{"T"}, {"N", ftFloat}}, {{"x", 1.5}});
    TZundel4XLS exporter;
    TxlsFieldFormat& field = exporter.FieldFormats.emplace_back();
    field.FieldName = "n";
    field.Borders.Left = {TxlsBorderStyle::bstThin, TxlsColor::clrBlue};
    field.Borders.Right = {TxlsBorderStyle::bstMedium, TxlsColor::clrRed};
    field.Borders.Top = {TxlsBorderStyle::bstDashed, TxlsColor::clrGreen};
    field.Borders.Bottom = {TxlsBorderStyle::bstDotted, TxlsColor::clrYellow};
    Run(exporter, data);
    EXPECT_EQ(Python(OpenBook
                     + "x = b.xf_list[s.cell_xf_index(1, 1)].border\n"
                       "print([(getattr(x, side + '_line_style'), getattr(x, side + '_colour_index'))"
                       " for side in ('left', 'right', 'top', 'bottom')], x.diag_down, x.diag_up)"),
              "[(1, 12), (2, 10), (3, 11), (4, 13)] 0 0");
    // The one diagonal line of a cell has the style and colour of the falling one, when it has that.
    const QString diagonals = "x = b.xf_list[s.cell_xf_index(1, 1)].border\n"
                              "print(x.diag_down, x.diag_up, x.diag_line_style, x.diag_colour_index)";
    field.Borders.DiagUp = {TxlsBorderStyle::bstMedium, TxlsColor::clrRed};
    Run(exporter, data);
    EXPECT_EQ(Python(OpenBook + diagonals), "0 1 2 10");
    field.Borders.DiagDown = {TxlsBorderStyle::bstThin, TxlsColor::clrBlue};
    Run(exporter, data);
    EXPECT_EQ(Python(OpenBook + diagonals), "1 1 1 12");
}

TEST_F(XlsExport, EachSheetHasItsOwnHeaderAndFooterAndACaptionTakesTheFormatItsHandlerGives)
{
    TZundel4XLS exporter;
    for (const auto& [head, end] : {std::pair{"head of one", "end of one"}, {"", "end of two"}}) {
        auto& sheet = exporter.Sheets.Add();
        sheet.DataSet = &Numbers;
        if (*head)
            sheet.Header = {head};
        sheet.Footer = {end};
    }
    exporter.OnGetCaptionParams = [](int, int, TxlsFormat& format, QString& caption) {
        format.Font.Style = {TxlsFontStyle::xfsItalic};
        caption += " (units)";
    };
    Run(exporter, Numbers);
    EXPECT_EQ(Python(OpenBook
                     + "for s in b.sheets():\n"
                       "    c = [r for r in range(s.nrows) if s.cell_value(r, 0) == 'N (units)'][0]\n"
                       "    f = b.font_list[b.xf_list[s.cell_xf_index(c, 0)].font_index]\n"
                       "    print(s.cell_value(0, 0), c, f.italic, s.cell_value(-1, 0))"),
              "head of one 1 1 end of one\nN (units) 0 1 end of two");
}

TEST_F(XlsExport, TheGlobalsHaveTheirFixedRecordsStylesAndPalette)
{
    TMemoryDataSet data({{"T"}}, {{"x"}});
    TZundel4XLS exporter;
    Run(exporter, data);
    EXPECT_EQ(Python(ReadRecords
                     + "print(*[f'{i:04X}' for i in ids[1:ids.index(0x31)]])\n"
                       "print(records[1][1][:10], len(records[1][1]), records[1][1][-2:], records[2][1])\n"
                       "print(ids.count(0xE0), *[h for i, h in records if i == 0x293])\n"
                       "p = [h for i, h in records if i == 0x92][0]\n"
                       "print(len(p) // 2, p[:20], p[-8:])"),
              "005C 0042 0161 009C 0019 0012 0013 01AF 01BC 003D 0040 008D 0022 000E 01B7 00DA\n"
              "1400004b65 224 20 e404\n"
              "23 108003ff 118006ff 128004ff 138007ff 008000ff 148005ff\n"
              "226 380000000000ffffff00 33333300");
}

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

TEST_F(XlsExport, AMomentIsADayNumberOfTheSheetUnlessItsFormatShowsMilliseconds)
{
    // Days before 1 March 1900 are one less in the sheet, which counts a 29 February of that year.
    TMemoryDataSet data(
        {{"T", ftDateTime}},
        {{TTimestamp(QDate(2024, 2, 29), QTime(12, 0, 0, 250))}, {QDate(1900, 2, 1)}, {QDate(1900, 3, 1)}});
    TZundel4XLS exporter;
    const QString cells = "v = lambda r: s.cell_value(r, 0)\n"
                          "print(*[(s.cell_type(r, 0), v(r) if isinstance(v(r), str) else round(v(r) * 86400000))"
                          " for r in range(1, 4)])";
    Run(exporter, data);
    EXPECT_EQ(Python(OpenBook + cells), "(3, 3918369600250) (3, 2764800000) (3, 5270400000)");
    // A number would lose the milliseconds that the format asks for: such a moment is written as its text.
    Formats.SetDateTimeFormat("yyyy-mm-dd hh:nn:ss.zzz");
    Run(exporter, data);
    EXPECT_EQ(Python(OpenBook + cells), "(1, '2024-02-29 12:00:00.250') (1, '1900-02-01 00:00:00.000') "
                                        "(1, '1900-03-01 00:00:00.000')");
}

TEST_F(XlsExport, StripsByColumnTakeTurnsAndASheetWithoutATitleIsSheet1)
{
    TMemoryDataSet data({{"A"}, {"B"}, {"C"}}, {{"a", "b", "c"}, {"d", "e", "f"}});
    TZundel4XLS exporter;
    exporter.Options.SheetTitle.clear();
    exporter.StripType = TxlsStripType::ssCol;
    for (const TxlsColor color : {TxlsColor::clrRed, TxlsColor::clrBlue}) {
        TxlsFormat& strip = exporter.StripStyles.emplace_back();
        strip.Fill.Pattern = TxlsPattern::ptSolid;
        strip.Fill.Background = color;
    }
    Run(exporter, data);
    const QString colours =
        "print(s.name, *[[b.colour_map[b.xf_list[s.cell_xf_index(r, c)].background.pattern_colour_index]"
        " for c in range(3)] for r in (1, 2)])";
    EXPECT_EQ(Python(OpenBook + colours),
              "Sheet1 [(255, 0, 0), (0, 0, 255), (255, 0, 0)] [(255, 0, 0), (0, 0, 255), (255, 0, 0)]");
    // By row, each row of the sheet takes the next strip, counted from the caption's row.
    exporter.StripType = TxlsStripType::ssRow;
    Run(exporter, data);
    EXPECT_EQ(Python(OpenBook + colours),
              "Sheet1 [(0, 0, 255), (0, 0, 255), (0, 0, 255)] [(255, 0, 0), (255, 0, 0), (255, 0, 0)]");
}

TEST_F(XlsExport, ACountIsAWholeNumberWhateverTheFormatOfItsColumn)
{
    TMemoryDataSet data({{"F", ftFloat}, {"G", ftFloat}}, {{1.5, 2.5}, {TValue(), 3.5}});
    Formats.SetFloatFormat("0.000");
    TZundel4XLS exporter;
    for (const auto& [name, aggregate] : {std::pair{"F", TxlsAggregate::aggCount}, {"G", TxlsAggregate::aggSum}}) {
        TxlsFieldFormat& format = exporter.FieldFormats.emplace_back();
        format.FieldName = name;
        format.Aggregate = aggregate;
    }
    Run(exporter, data);
    EXPECT_EQ(Python(OpenBook
                     + "print(*[b.format_map[b.xf_list[s.cell_xf_index(3, c)].format_key].format_str"
                       " for c in range(2)])"),
              "General 0.000");
}

TEST_F(XlsExport, ALongTextIsCutToWhatACellHoldsWhenAskedAndNoSurrogateIsSplit)
{
    const QString pairs = "x" + QString("😀").repeated(4096);
    TMemoryDataSet data({{"T", ftString, 40000}}, {{QString(40000, 'y')}, {pairs}});
    TZundel4XLS exporter;
    exporter.AllowCaptions = false;
    exporter.AutoTruncateValue = true;
    Run(exporter, data);
    EXPECT_EQ(Python(OpenBook + "v = s.col_values(0)\nprint(len(v[0]), v[0] == 'y' * 32767, v[1] == 'x' + '😀' * 4096)"),
              "32767 True True");
    exporter.AutoTruncateValue = false;
    EXPECT_THROW(Run(exporter, data), EError);
}

TEST_F(XlsExport, TheDefaultRowHeightOfATemplateIsReadWithEitherDecimalSeparator)
{
    for (const auto& [stored, height] : {std::pair{"15,5", 15.5}, {"14.25", 14.25}, {"0", 12.75}, {"tall", 12.75}}) {
        TIniFile ini;
        ini.SetText(QString("[XLS]\nDefRowHeight=%1\n").arg(stored));
        TZundel4XLS exporter;
        exporter.LoadTemplateFromIni(ini);
        EXPECT_DOUBLE_EQ(exporter.DefRowHeight, height) << stored;
    }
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

TEST_F(XlsExport, TheTableOfTextsFillsARecordBeforeItContinues)
{
    // The lengths of the table's records, and the first byte of each CONTINUE: the flag of wide characters where a
    // text goes on, else the low byte of the count of the text that begins there.
    const QString lengths = ReadRecords
                            + "at = ids.index(0xFC)\n"
                              "print(*[len(h) // 2 for i, h in records[at:] if i in (0xFC, 0x3C)],"
                              " *[h[:2] for i, h in records[at + 1:] if i == 0x3C])";
    struct TCase {
        QList<int> Lengths;
        const char* Records;
    };
    const TCase cases[] = {
        // The first record holds the two counts, the count of characters and the flag beside the text.
        {{4106}, "8223"},
        {{4107}, "8223 3 01"},
        // A text at the start of a CONTINUE.
        {{4106, 4110}, "8223 8223 0e"},
        {{4106, 4111}, "8223 8223 3 0f 01"},
        // A text that does not fit after another begins a record of its own.
        {{1, 4200}, "13 8223 181 68 01"},
    };
    TZundel4XLS exporter;
    exporter.AllowCaptions = false;
    for (const TCase& each : cases) {
        std::vector<TRow> rows;
        for (const int length : each.Lengths)
            rows.push_back({QString("x").repeated(length)});
        TMemoryDataSet data({{"T"}}, rows);
        Run(exporter, data);
        EXPECT_EQ(Python(lengths), each.Records) << each.Records;
    }
    // Both forms of a line break become LF; a text of 8,193 characters, beyond the first record, stays whole.
    TMemoryDataSet texts({{"T"}}, {{"a\r\nb"}, {"a\rb"}, {QString("y").repeated(8193)}});
    Run(exporter, texts);
    EXPECT_EQ(Python(OpenBook + "print(s.col_values(0)[:2], len(s.cell_value(2, 0)))"), "['a\\nb', 'a\\nb'] 8193");
}

TEST_F(XlsExport, ARowRejectedBeforeItsSheetIsAskedStaysOut)
{
    // The sheet's own handler is asked only about rows still accepted, so accepting all it is asked brings none back.
    TZundel4XLS exporter;
    int asked = 0, offered = 0;
    exporter.OnBeforeExportRow = [&](TZundelRow&, bool& accept) { accept = ++asked != 1; };
    exporter.OnAdvancedBeforeExportRow = [&](int, const TZundelRow&, bool& accept) {
        ++offered;
        accept = true;
    };
    Run(exporter, People);
    EXPECT_EQ(offered, 1);
    EXPECT_EQ(Python(OpenBook + "print(s.nrows, s.cell_value(1, 0))"), "2 2.0");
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

TEST_F(XlsExport, ASheetHoldsColumnsUpToItsLastFromWhereTheDataStarts)
{
    // 255 columns fill a sheet of 256 from its second column, and have no room from its third.
    QList<TFieldDef> fields;
    TRow row;
    for (int column = 1; column <= 255; ++column) {
        fields += TFieldDef{Format("C%d", column), ftInteger};
        row.push_back(column);
    }
    TMemoryDataSet data(fields, {row});
    TZundel4XLS exporter;
    exporter.StartDataCol = 1;
    Run(exporter, data);
    EXPECT_EQ(Python(OpenBook + "print(s.ncols, s.cell_value(1, 255))"), "256 255.0");
    exporter.StartDataCol = 2;
    EXPECT_THROW(Run(exporter, data), EError);
}

TEST_F(XlsExport, TheDimensionsOfASheetAreThoseOfItsCells)
{
    TMemoryDataSet data({{"T"}}, {{"x"}, {"y"}});
    TZundel4XLS exporter;
    exporter.StartDataCol = 2;
    exporter.Header = {"\t\t\tright"};
    Run(exporter, data);
    // Rows 0 to 3 and columns 2 to 3.
    EXPECT_EQ(Python(ReadRecords + "print(records[ids.index(0x200, sheet)][1])"), "0000000004000000020004000000");
    // The window of the first sheet is selected; the selection is the top left cell, with one zero byte more.
    EXPECT_EQ(Python(ReadRecords + "print(records[ids.index(0x23E)][1][:4], records[ids.index(0x1D)][1])"),
              "b606 " + std::string("03") + "000000000000" + "0100" + "00000000" + "000000");
    exporter.AllowCaptions = false;
    exporter.Header.clear();
    TMemoryDataSet empty({{"T"}}, {});
    Run(exporter, empty);
    EXPECT_EQ(Python(ReadRecords + "print(records[ids.index(0x200, sheet)][1])"), "0000000000000000000000000000");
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

TEST_F(XlsExport, SheetsHaveNamesThatAWorkbookTakes)
{
    // At most 31 characters, none of those that a reference uses, and no two alike.
    struct Case {
        QStringList Titles;
        int SplitByRows;
        std::string Names;
    };
    const QString longest(40, 'x');
    for (const auto& [titles, splitByRows, names] : {
             Case{{"Data", "data"}, 0, "Data|data (2)"},
             Case{{longest, longest}, 0, std::string(31, 'x') + '|' + std::string(27, 'x') + " (2)"},
             Case{{"a/b[c]:d"}, 0, "a_b_c__d"},
             Case{{"Sheet 2"}, 10, "Sheet 2|Sheet 2_|Sheet 3"},
         }) {
        TZundel4XLS exporter;
        for (const QString& title : titles) {
            auto& sheet = exporter.Sheets.Add();
            sheet.DataSet = &Numbers;
            sheet.Title = title;
            sheet.SplitByRows = splitByRows;
        }
        // A second run with the same settings names its sheets alike.
        for (const int run : {1, 2}) {
            Run(exporter, Numbers);
            EXPECT_EQ(Python(OpenBook + "print(*b.sheet_names(), sep='|')"), names)
                << titles.join(' ').toStdString() << " run " << run;
        }
    }
}

TEST_F(XlsExport, AMeasuredColumnGetsACharacterMoreAndAFixedOneItsWidth)
{
    TMemoryDataSet data({{"T"}, {"U"}}, {{"x", "abcd"}});
    TZundel4XLS exporter;
    exporter.AutoCalcColWidth = true;
    exporter.ColumnsWidth = {"T=10"};
    const QString widths = ReadRecords + "print(*[h[8:12] for i, h in records[sheet:] if i == 0x7D])";
    Run(exporter, data);
    EXPECT_EQ(Python(widths), "000a 0005");
    // Unmeasured, a column has the width of its field.
    data.FieldByName("U").DisplayWidth = 7;
    exporter.AutoCalcColWidth = false;
    Run(exporter, data);
    EXPECT_EQ(Python(widths), "000a 0007");
}

TEST_F(XlsExport, EachSheetIsMeasuredOnlyWhenItsOwnSettingsAskForIt)
{
    TMemoryDataSet data({{"T"}, {"U"}}, {{"x", "abcd"}});
    for (const char* name : {"T", "U"})
        data.FieldByName(name).DisplayWidth = 2;
    TZundel4XLS exporter;
    for (const bool measured : {true, false, true}) {
        auto& sheet = exporter.Sheets.Add();
        sheet.DataSet = &data;
        sheet.AutoCalcColWidth = measured;
    }
    Run(exporter, data);
    EXPECT_EQ(Python(ReadRecords + "print(*[h[8:12] for i, h in records if i == 0x7D])"),
              "0002 0005 0002 0002 0002 0005");
}

TEST_F(XlsExport, AFieldsFontIsBoldItalicAndStruckOutAsItsStyleSays)
{
    TMemoryDataSet data({{"T"}, {"N", ftFloat}}, {{"x", 1.5}});
    TZundel4XLS exporter;
    TxlsFieldFormat& field = exporter.FieldFormats.emplace_back();
    field.FieldName = "n";
    field.Font.Style = {TxlsFontStyle::xfsBold, TxlsFontStyle::xfsItalic, TxlsFontStyle::xfsStrikeOut};
    Run(exporter, data);
    EXPECT_EQ(Python(OpenBook
                     + "for c in (0, 1):\n"
                       "    f = b.font_list[b.xf_list[s.cell_xf_index(1, c)].font_index]\n"
                       "    print(f.weight, f.italic, f.struck_out)"),
              "400 0 0\n700 1 1");
}

TEST_F(XlsExport, ASumInTheDefaultFormatKeepsTheNumberFormatOfItsColumn)
{
    TMemoryDataSet data({{"G", ftFloat}}, {{2.5}, {3.5}});
    Formats.SetFloatFormat("0.000");
    TZundel4XLS exporter;
    exporter.Options.AggregateFormat.Fill.Foreground = TxlsColor::clrWhite;
    TxlsFieldFormat& format = exporter.FieldFormats.emplace_back();
    format.FieldName = "G";
    format.Aggregate = TxlsAggregate::aggSum;
    Run(exporter, data);
    EXPECT_EQ(Python(OpenBook + "print(b.format_map[b.xf_list[s.cell_xf_index(3, 0)].format_key].format_str)"),
              "0.000");
}

TEST_F(XlsExport, AColumnOfNoWidthTakesTheDefaultWidthOfTheSheet)
{
    TZundel4XLS exporter;
    exporter.DefColWidth = 12;
    exporter.ColumnsWidth = {"N=0"};
    Run(exporter, Numbers);
    EXPECT_EQ(Python(OpenBook + "print(s.colinfo_map[0].width)"), "3072");
}

} // namespace
} // namespace quillon
