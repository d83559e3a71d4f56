#include "importlib/support/import_test.h"
#include "importlib/xls/formula_calculator.h"
#include "importlib/xls/map_parser.h"
#include "importlib/xls/xls_importer.h"

namespace quillon::test {
namespace {

QByteArray Record(quint16 id, const QByteArray& hex)
{
    const QByteArray data = QByteArray::fromHex(hex);
    return QByteArray().append(char(id)).append(char(id >> 8)).append(char(data.size())).append('\0') + data;
}

QByteArray Substream(const QByteArray& type, const QByteArray& records)
{
    return Record(0x809, "0006" + type) + records + Record(0x0A, "");
}

/// A chart sheet C and a sheet S, a plain and a date format, and a shared string that widens in its second part.
QByteArray Workbook(const QByteArray& cells)
{
    return Substream("0500", Record(0x85, "000000000002 0100 43") + Record(0x85, "000000000000 0100 53")
                                 + Record(0xE0, "0000 0000") + Record(0xE0, "0000 1600")
                                 + Record(0xFC, "01000000 01000000 0400 00 61e9") + Record(0x3C, "01 1604")
                                 + Record(0x3C, "00 7a"))
           + Substream("2000", Record(0x1002, "00")) + Substream("1000", cells) + QByteArray(9, 0);
}

QString Evaluated(const TxlsWorkbook& workbook, int row, int col)
{
    const TxlsWorkSheet& sheet = workbook.WorkSheets.front();
    QVariant result;
    const QString error = ErrorOf([&] { result = Evaluate(workbook, sheet, *sheet.GetCell(row, col)); });
    return error + FormulaResultText(result, TSourceValueWriter({}));
}

TEST(XlsImport, ReadsThousandsOfSharedStringsAndDates)
{
    TMemoryDataSet table({{"ID", TFieldType::ftInteger}, {"NAME"}, {"BORN", TFieldType::ftDate}});
    TFennick3XLS importer;
    Prepare(importer, DataFile("xlwt.xls"), table,
            {"[Orders]A2-COLFINISH;", "[orders]b2-colfinish", "[:2]C2-COLFINISH;"});
    importer.Execute();
    ASSERT_EQ(table.RecordCount(), 3000);
    for (table.First(); !table.Eof(); table.Next())
        ASSERT_EQ(table.CurrentRow(),
                  TRow({table.RecNo(), Format("Заказ %d", table.RecNo()), QDate(2000, 1, 1).addDays(table.RecNo())}));

    importer.Map.last() = "BORN=[Orders]C2-C5;";
    importer.ImportRange = qirMin;
    importer.Execute();
    EXPECT_EQ(importer.ImportedRecs(), 4);
}

TEST(XlsImport, RangesRunInEveryDirectionAndHonourTheSkips)
{
    TFennick3XLS importer;
    importer.SkipFirstRows = 1;
    using Case = std::pair<QString, QString>;
    for (const auto& [map, values] :
         {Case{"A-COLFINISH", "1 2 3"}, Case{"A4-A1;B1;B2", "3 2 1 Ada"}, Case{"COLFINISH-A3", "3 2"},
          Case{"COLFINISH-A4", "3"}, Case{"2-ROWSTART", "1234.5 12/10/1915 Ada 1"}, Case{"ROWSTART-B4", "3 Zoë"},
          Case{"A9-COLFINISH;Z2-COLFINISH", ""}, Case{"A4-COLFINISH", "3"}})
        EXPECT_EQ(ImportTexts(importer, DataFile("office.xls"), {map}), values) << map;
    // The skipped row is a line of the sheet's, too.
    ImportTexts(importer, DataFile("office.xls"), {"A-COLFINISH"});
    EXPECT_EQ(importer.CurrentLine(), 5);
    EXPECT_EQ(ErrorOf([&] { ImportTexts(importer, DataFile("office.xls"), {"[no]A1"}); }),
              "Sheet with name NO is not found in the source file");
    // The skipped columns give no values either.
    importer.SkipFirstRows = 0;
    importer.SkipFirstCols = 1;
    for (const auto& [map, values] :
         {Case{"A-COLFINISH", ""}, Case{"A4", ""}, Case{"B4", "Zoë"}, Case{"4-ROWFINISH", "Zoë 02/29/2024 0"}})
        EXPECT_EQ(ImportTexts(importer, DataFile("office.xls"), {map}), values) << map;
}

TEST(XlsImport, AColumnFromItsStartBeginsAtTheFirstRowButARowAtItsFirstValue)
{
    // A3 and A4 hold 1 and 2; B1 and C1 hold 5 and 6.
    const QByteArray cells =
        Record(0x203, "0200 0000 0000 000000000000f03f") + Record(0x203, "0300 0000 0000 0000000000000040")
        + Record(0x203, "0000 0100 0000 0000000000001440") + Record(0x203, "0000 0200 0000 0000000000001840");
    const QString file = TempFile("starts.xls", Workbook(cells));
    TFennick3XLS importer;
    EXPECT_EQ(ImportTexts(importer, file, {"[S]COLSTART-A4"}), "  1 2");
    EXPECT_EQ(ImportTexts(importer, file, {"[S]ROWSTART-C1"}), "5 6");
}

TEST(XlsImport, DatesOfAWorkbookThatCountsFrom1904AreRight)
{
    TFennick3XLS importer;
    EXPECT_EQ(ImportTexts(importer, DataFile("1904.xls"), {"B1-C1"}), "01/01/2010 12:30:00 06:07:08");
}

TEST(XlsImport, FormulasImportTheirSavedResultsAndEvaluateForPreviews)
{
    TFennick3XLS importer;
    EXPECT_EQ(ImportTexts(importer, DataFile("formulas.xls"), {"A3-A8;[Behind]A1"}), "5 3 aé -5 3  behind the chart");

    TxlsFile file;
    file.FileName = DataFile("formulas.xls");
    file.Open();
    QStringList results;
    for (int row = 2; row < 8; ++row)
        results << Evaluated(file.Workbook, row, 0);
    EXPECT_EQ(results, QStringList({"5", "[Unknown func VLOOKUP]", "aé", "-5", "3", "Division by zero"}));
    EXPECT_EQ(Evaluated(file.Workbook, 1, 1), "30");

    // A count of records to import stops the rows there.
    importer.ImportRecCount = 2;
    EXPECT_EQ(ImportTexts(importer, DataFile("formulas.xls"), {"A3-A8"}), "5 3");
    // It counts the rows of the sheet, so an empty one that is not written is still one of them.
    const QByteArray gap = Record(0x203, "0000 0000 0000 000000000000f03f")
                           + Record(0x203, "0200 0000 0000 0000000000000840")
                           + Record(0x203, "0300 0000 0000 0000000000001040");
    importer.ImportEmptyRows = false;
    EXPECT_EQ(ImportTexts(importer, TempFile("gap.xls", Workbook(gap)), {"[S]A1-A4"}), "1");
    importer.ImportRecCount = 0;
    EXPECT_EQ(ImportTexts(importer, TempFile("gap.xls", Workbook(gap)), {"[S]A1-A4"}), "1 3 4");

    // A file that cannot be opened leaves nothing of the one before.
    EXPECT_TRUE(file.Loaded());
    file.FileName = TempPath("missing.xls");
    EXPECT_THROW(file.Open(), ExlsFileError);
    EXPECT_FALSE(file.Loaded());
    EXPECT_TRUE(file.Workbook.WorkSheets.empty());
}

TEST(XlsFile, ReadsEveryKindOfCellFromABareStream)
{
    const QByteArray cells = Record(0xFD, "0000 0000 0000 00000000")
                             + Record(0xBD, "0000 0100 0000 0b000000 0100 0100f03f 0100 06000000 0300")
                             + Record(0x205, "0000 0400 0000 0701") + Record(0x205, "0000 0500 0000 0100")
                             + Record(0x204, "0000 0600 0000 0100 00 78")
                             + Record(0x06, "0100 0100 0000 0000000000000040 0000 00000000 0500 01 0100 0100")
                             + Record(0x4BC, "0100 0100 01 01 0000 0500 4c ffff 00c0");
    TFennick3XLS importer;
    EXPECT_EQ(ImportTexts(importer, TempFile("a.xls", Workbook(cells)), {"[S]1-ROWFINISH"}),
              "aéЖz 0.02 00:14:24 01/01/1900 #DIV/0! true x");
    const TxlsWorkbook workbook = LoadWorkbookStream(Workbook(cells));
    EXPECT_EQ(Evaluated(workbook, 1, 1), "0.02");
    // Columns A to G hold cells.
    EXPECT_EQ(workbook.WorkSheets[0].ColCount(), 7);
    EXPECT_EQ(ErrorOf([&] { workbook.WorkSheets[0].GetCell(0, 0)->AsFloat(); }),
              "Cannot access cell 'A1' as type Float");
}

TEST(XlsImport, NumbersPackedIntoFourBytesKeepTheirSignAndHundredths)
{
    // RK cells: -5 and 7 as whole numbers, -12.34 as hundredths, 1.5 as the upper half of a double.
    QByteArray cells;
    for (const auto& [col, value] :
         {std::pair{"0000", "eeffffff"}, {"0100", "bbecffff"}, {"0200", "1e000000"}, {"0300", "0000f83f"}})
        cells += Record(0x27E, QByteArray("0000 ") + col + " 0000 " + value);
    TFennick3XLS importer;
    EXPECT_EQ(ImportTexts(importer, TempFile("rk.xls", Workbook(cells)), {"[S]1-ROWFINISH"}), "-5 -12.34 7 1.5");
}

TEST(XlsImport, OnlyTheBuiltInFormatsOfDatesAndTimesShowANumberAsADate)
{
    // Styles 2 to 4 name the built-in formats 13, 14 and 23; style 1 names 22. The cells hold 1 in that order.
    const QByteArray styles = Record(0xE0, "0000 0d00") + Record(0xE0, "0000 0e00") + Record(0xE0, "0000 1700");
    QByteArray cells;
    for (const auto& [col, style] : {std::pair{"0000", "0200"}, {"0100", "0300"}, {"0200", "0100"}, {"0300", "0400"}})
        cells += Record(0x203, QByteArray("0000 ") + col + " " + style + " 000000000000f03f");
    QByteArray book = Workbook(cells);
    const QByteArray lastStyle = Record(0xE0, "0000 1600");
    book.insert(book.indexOf(lastStyle) + lastStyle.size(), styles);
    TFennick3XLS importer;
    EXPECT_EQ(ImportTexts(importer, TempFile("dates.xls", book), {"[S]1-ROWFINISH"}), "1 01/01/1900 01/01/1900 1");
}

TEST(XlsFile, AggregatesOfAnAreaCountEveryCellButTakeOnlyItsNumbers)
{
    // A1:A4 hold 1, 2, 3 and a text; B1 to B5 are COUNT, AVERAGE, SUM, MIN and MAX of that area: the text is no 0.
    const QByteArray area = "25 0000 0300 0000 0000";
    QByteArray cells = Record(0x203, "0000 0000 0000 000000000000f03f")
                       + Record(0x203, "0100 0000 0000 0000000000000040")
                       + Record(0x203, "0200 0000 0000 0000000000000840");
    cells += Record(0x204, "0300 0000 0000 0100 00 78");
    for (const auto& [row, function] :
         {std::pair{"0000", "0000"}, {"0100", "0500"}, {"0200", "0400"}, {"0300", "0600"}, {"0400", "0700"}})
        cells += Record(0x06, QByteArray(row) + " 0100 0000 0000000000000000 0000 00000000 0d00 " + area + " 22 01 "
                                  + function);
    // B6 is COUNT(1, "a"): a text that stands by itself is no number.
    cells += Record(0x06, "0500 0100 0000 0000000000000000 0000 00000000 0b00 1e 0100 17 01 00 61 22 02 0000");
    // B7 is AVERAGE(2, "a"): such a text is neither counted nor added.
    cells += Record(0x06, "0600 0100 0000 0000000000000000 0000 00000000 0b00 1e 0200 17 01 00 61 22 02 0500");
    // B8 is SUM(A1:A3 A2:A4), of the cells that the two areas share.
    cells += Record(0x06, "0700 0100 0000 0000000000000000 0000 00000000 1700 25 0000 0200 0000 0000 "
                          "25 0100 0300 0000 0000 0f 22 01 0400");
    const TxlsWorkbook workbook = LoadWorkbookStream(Workbook(cells));
    QStringList results;
    for (int row = 0; row < 8; ++row)
        results += Evaluated(workbook, row, 1);
    EXPECT_EQ(results, (QStringList{"4", "1.5", "6", "1", "3", "1", "2", "5"}));
}

TEST(XlsFile, AnIfWithoutItsElseGivesFalse)
{
    // A1 is IF(TRUE, 1), A2 IF(FALSE, 1) and A3 IF(FALSE, 1, 2).
    QByteArray cells;
    for (const auto& [row, tokens] : {std::pair{"0000", "0900 1d 01 1e 0100 22 02 0100"},
                                      {"0100", "0900 1d 00 1e 0100 22 02 0100"},
                                      {"0200", "0c00 1d 00 1e 0100 1e 0200 22 03 0100"}})
        cells += Record(0x06, QByteArray(row) + " 0000 0000 0000000000000000 0000 00000000 " + tokens);
    const TxlsWorkbook workbook = LoadWorkbookStream(Workbook(cells));
    EXPECT_EQ(QStringList({Evaluated(workbook, 0, 0), Evaluated(workbook, 1, 0), Evaluated(workbook, 2, 0)}),
              (QStringList{"1", "False", "2"}));
}

TEST(XlsFile, ASharedFormulaTakesItsAreaFromTheCellThatHoldsIt)
{
    // A1:A3 hold 1, 2 and 3; C1 and C2 share SUM of the cell in column A on their row and the one below.
    QByteArray cells = Record(0x203, "0000 0000 0000 000000000000f03f")
                       + Record(0x203, "0100 0000 0000 0000000000000040")
                       + Record(0x203, "0200 0000 0000 0000000000000840");
    const QByteArray shared = " 0000000000000000 0800 00000000 0500 01 0000 0200";
    cells += Record(0x06, "0000 0200 0000" + shared)
             + Record(0x4BC, "0000 0100 02 02 00 02 0d00 2d 0000 0100 fec0 fec0 22 01 0400")
             + Record(0x06, "0100 0200 0000" + shared);
    const TxlsWorkbook workbook = LoadWorkbookStream(Workbook(cells));
    EXPECT_EQ(Evaluated(workbook, 0, 2) + ' ' + Evaluated(workbook, 1, 2), "3 5");
}

TEST(XlsFile, TheTrigonometricFunctionsGoByTheirNumbers)
{
    // A1 is SIN(0), A2 COS(0) and A3 TAN(0).
    QByteArray cells;
    for (const auto& [row, function] : {std::pair{"0000", "0f00"}, {"0100", "1000"}, {"0200", "1100"}})
        cells +=
            Record(0x06, QByteArray(row) + " 0000 0000 0000000000000000 0000 00000000 0600 1e 0000 21 " + function);
    const TxlsWorkbook workbook = LoadWorkbookStream(Workbook(cells));
    EXPECT_EQ(QStringList({Evaluated(workbook, 0, 0), Evaluated(workbook, 1, 0), Evaluated(workbook, 2, 0)}),
              (QStringList{"0", "1", "0"}));
}

TEST(XlsFile, APercentAndAMinusSignApplyToTheirNumber)
{
    // A1 is 50%, A2 -3 and A3 -(50%).
    QByteArray cells;
    for (const auto& [row, tokens] :
         {std::pair{"0000", "0400 1e 3200 14"}, {"0100", "0400 1e 0300 13"}, {"0200", "0500 1e 3200 14 13"}})
        cells += Record(0x06, QByteArray(row) + " 0000 0000 0000000000000000 0000 00000000 " + tokens);
    const TxlsWorkbook workbook = LoadWorkbookStream(Workbook(cells));
    EXPECT_EQ(QStringList({Evaluated(workbook, 0, 0), Evaluated(workbook, 1, 0), Evaluated(workbook, 2, 0)}),
              (QStringList{"0.5", "-3", "-0.5"}));
}

TEST(XlsFile, AFormulaOfADefinedNameGivesThatName)
{
    // The workbook defines RATE and then TAX; A1 names the first of them, A2 the second, and A3 a third it lacks.
    const QByteArray globals = Record(0x85, "000000000000 0100 53") + Record(0xE0, "0000 0000")
                               + Record(0x18, "0000 00 04 0000 0000 0000 00000000 00 52415445")
                               + Record(0x18, "0000 00 03 0000 0000 0000 00000000 00 544158");
    QByteArray cells;
    for (const auto& [row, name] : {std::pair{"0000", "0100"}, {"0100", "0200"}, {"0200", "0300"}})
        cells += Record(0x06, QByteArray(row) + " 0000 0000 0000000000000000 0000 00000000 0500 23 " + name + " 0000");
    const TxlsWorkbook workbook =
        LoadWorkbookStream(Substream("0500", globals) + Substream("1000", cells) + QByteArray(9, 0));
    EXPECT_EQ(Evaluated(workbook, 0, 0), "RATE");
    EXPECT_EQ(Evaluated(workbook, 1, 0), "TAX");
    EXPECT_NE(Evaluated(workbook, 2, 0), "");
}

TEST(XlsFile, TheOperatorsOfAFormulaReckonAndCompareAsTheirNamesSay)
{
    // Each cell of column A holds one formula of constants; a text compares with a text by its letters.
    struct Case {
        QByteArray Tokens;
        QString Result;
    };
    const std::vector<Case> cases{
        {"1e0700 1e0200 04", "5"},               // 7 - 2
        {"1e0200 1e0300 07", "8"},               // 2 ^ 3
        {"1e0200 1e0200 09", "False"},           // 2 < 2
        {"1e0100 1e0200 09", "True"},            // 1 < 2
        {"1e0200 1e0200 0a", "True"},            // 2 <= 2
        {"1e0300 1e0300 0c", "True"},            // 3 >= 3
        {"1e0300 1e0200 0d", "True"},            // 3 > 2
        {"1e0100 1e0200 0e", "True"},            // 1 <> 2
        {"1e0200 1e0200 0e", "False"},           // 2 <> 2
        {"17 01 00 61 17 01 00 62 09", "True"},  // "a" < "b"
        {"17 01 00 62 17 01 00 61 0b", "False"}, // "b" = "a"
        {"1f 0000000000000440", "2.5"},          // a number that is no whole one
        {"1c 2a", "#N/A"},                       // an error
        {"1c 2a 41 0200", "True"},               // ISNA(#N/A)
        {"1e0100 41 0200", "False"},             // ISNA(1)
        {"1c 07 41 0300", "True"},               // ISERROR(#DIV/0!)
        {"1e0100 41 0300", "False"},             // ISERROR(1)
        {"2a 00000000", "#REF!"},                // a reference to a deleted cell
        {"2b 0000000000000000", "#REF!"},        // and to a deleted area
    };
    QByteArray cells;
    for (std::size_t row = 0; row < cases.size(); ++row) {
        const QByteArray tokens = QByteArray::fromHex(cases[row].Tokens);
        cells += Record(0x06, QByteArray::number(quint16(row), 16).rightJustified(2, '0') + "00 0000 0000 "
                                  + "0000000000000000 0000 00000000 "
                                  + QByteArray::number(quint16(tokens.size()), 16).rightJustified(2, '0') + "00 "
                                  + tokens.toHex());
    }
    const TxlsWorkbook workbook = LoadWorkbookStream(Workbook(cells));
    for (std::size_t row = 0; row < cases.size(); ++row)
        EXPECT_EQ(Evaluated(workbook, int(row), 0), cases[row].Result) << cases[row].Tokens.data();
}

TEST(XlsFile, AFunctionOfAnUnknownNumberIsShownAsSuch)
{
    const TxlsWorkbook workbook =
        LoadWorkbookStream(Workbook(Record(0x06, "0000 0000 0000 0000000000000000 0000 00000000 0300 21 0010")));
    EXPECT_EQ(Evaluated(workbook, 0, 0), "?<4096>?");
}

TEST(XlsImport, ReadsBiff5WithItsCodePageAndAStreamOfAnyCase)
{
    // BIFF5: strings of bytes in the workbook's code page, a sheet named "Лист", a date and a formula's saved result.
    const QByteArray biff5 =
        Record(0x809, "0005 0500") + Record(0x42, "e304") + Record(0x85, "00000000 0000 04 cbe8f1f2")
        + Record(0xE0, "0000 0000") + Record(0xE0, "0000 0e00") + Record(0x0A, "") + Record(0x809, "0005 1000")
        + Record(0x204, "0000 0000 0000 0300 c6f3ea") + Record(0x203, "0000 0100 0100 0000000000004040")
        + Record(0x06, "0000 0200 0000 0000000000001c40 0000 00000000 0300 1e0700") + Record(0x0A, "");
    TFennick3XLS importer;
    EXPECT_EQ(ImportTexts(importer, TempFile("a.xls", biff5), {"[Лист]A1", "[Лист]B1", "[Лист]C1"}),
              "Жук|02/01/1900|7");

    // The stream of a compound file is found whatever the case of its name.
    QByteArray book = ReadBytes(DataFile("xlwt.xls"));
    const QByteArray name = QByteArray("Workbook").toUpper(), wide = QString("Workbook").toUtf8();
    QByteArray utf16, upper;
    for (const char letter : wide)
        utf16.append(letter).append('\0');
    for (const char letter : name)
        upper.append(letter).append('\0');
    ASSERT_TRUE(book.contains(utf16));
    book.replace(utf16, upper);
    EXPECT_EQ(ImportTexts(importer, TempFile("b.xls", book), {"[Orders]B2"}), "Заказ 1");
}

TEST(XlsImport, ReadsTheWorksheetsOfBiff2ToBiff4)
{
    // Each is a bare stream of one worksheet, named by its file, with its formats and styles inside it. The number 32
    // has a date format; a formula gives its saved result, whose text follows in a STRING record. The BIFF4 sheet
    // counts from 1904, which moves its dates but not its plain numbers.
    const QByteArray general = "07 47656e6572616c", date = "0a 64642f6d6d2f79797979";
    const QByteArray biff2 =
        Record(0x09, "0200 1000") + Record(0x42, "e304") + Record(0x1E, general) + Record(0x1E, date)
        + Record(0x04, "0000 0000 000000 03 c6f3ea") + Record(0x02, "0000 0100 000000 0700")
        + Record(0x03, "0000 0200 000100 0000000000004040") + Record(0x05, "0000 0300 000000 01 00")
        + Record(0x06, "0000 0400 000000 0000000000001e40 00 03 1e0700")
        + Record(0x06, "0000 0500 000000 000000000000ffff 00 00") + Record(0x07, "02 6869") + Record(0x0A, "");
    const QByteArray biff3 =
        Record(0x209, "0000 1000 0000") + Record(0x42, "e304") + Record(0x1E, general) + Record(0x1E, date)
        + Record(0x243, "0000 0000 0000 0000 0000 0000") + Record(0x243, "0001 0000 0000 0000 0000 0000")
        + Record(0x204, "0000 0000 0000 0300 c6f3ea") + Record(0x203, "0000 0100 0100 0000000000004040")
        + Record(0x27E, "0000 0200 0000 16000000") + Record(0x206, "0000 0300 0000 010001000000ffff 0000 0000")
        + Record(0x205, "0000 0400 0000 07 01") + Record(0x0A, "");
    const QByteArray biff4 =
        Record(0x409, "0000 1000 0000") + Record(0x22, "0100") + Record(0x41E, "0000" + general)
        + Record(0x41E, "0000" + date) + Record(0x443, "0000 0000 0000 0000 0000 0000")
        + Record(0x443, "0001 0000 0000 0000 0000 0000") + Record(0x204, "0000 0000 0000 0300 5a6feb")
        + Record(0x203, "0000 0100 0100 0000000000004040") + Record(0x406, "0000 0200 0000 0000000000001e40 0000 0000")
        + Record(0x406, "0000 0300 0000 000000000000ffff 0000 0000") + Record(0x207, "0200 6869")
        + Record(0x203, "0000 0400 0000 0000000000001440") + Record(0x0A, "");

    TFennick3XLS importer;
    EXPECT_EQ(ImportTexts(importer, TempFile("old2.xls", biff2), {"[old2]A1-ROWFINISH"}),
              "Жук 7 02/01/1900 true 7.5 hi");
    EXPECT_EQ(ImportTexts(importer, TempFile("old3.xls", biff3), {"[old3]A1-ROWFINISH"}),
              "Жук 02/01/1900 5 True #DIV/0!");
    EXPECT_EQ(ImportTexts(importer, TempFile("old4.xls", biff4), {"A1-ROWFINISH"}), "Zoë 02/02/1904 7.5 hi 5");

    TxlsFile file;
    file.FileName = TempFile("old2.xls", biff2);
    file.Open();
    EXPECT_FALSE(file.Workbook.WorkSheets.front().GetCell(0, 4)->IsFormula);
    // A worksheet of BIFF4 in a workbook of its time, whose globals begin with a BOF of their own, is not read.
    EXPECT_THAT(ErrorOf([&] { ImportTexts(importer, TempFile("w4.xls", Record(0x409, "0000 0001 0000")), {"A1"}); }),
                Contains("File invalid"));
}

TEST(XlsImport, TheOldNumbersOfTheWindowsAndMacintoshCodePagesReadTheirLetters)
{
    // BIFF2 named these code pages 0x8001 and 0x8000; the byte of the label is an e with an acute in each.
    TFennick3XLS importer;
    for (const auto& [page, letter] : {std::pair{"0180", "e9"}, std::pair{"0080", "8e"}}) {
        const QByteArray biff2 = Record(0x09, "0200 1000") + Record(0x42, page)
                                 + Record(0x04, QByteArray("0000 0000 000000 01 ") + letter) + Record(0x0A, "");
        EXPECT_EQ(ImportTexts(importer, TempFile("old.xls", biff2), {"[old]A1"}), "é") << page;
    }
}

TEST(XlsFile, DamageIsAnErrorThatNamesTheFile)
{
    const QString invalid = "Error reading Excel records. File invalid";
    using Case = std::pair<QByteArray, QString>;
    for (const auto& [content, reason] : {
             Case{"", invalid},
             Case{"id;name\n1;a\n", invalid},
             Case{ReadBytes(DataFile("xlwt.xls")).left(9000), invalid},
             Case{Record(0x809, "00040500"), "File is saved with an invalid Excel version"},
             Case{Substream("0500", Record(0x2F, "0000")) + Substream("1000", ""), "The workbook is encrypted"},
             // The globals may hold neither a sheet's STRING nor a BOF of their own.
             Case{Substream("0500", Record(0x207, "0200 6869")) + Substream("1000", ""), invalid},
             Case{Substream("0500", Record(0x809, "0006 1000")) + Substream("1000", ""), invalid},
             Case{Workbook(Record(0x203, "0000")), "Record with ID 0x203 is invalid"},
             Case{Workbook(Record(0x203, "0000 0000 0000 00")), invalid},
             Case{Workbook(Record(0x27E, "0000 0000 0900 02000000")), invalid},
             Case{Workbook(Record(0xFD, "0000 0000 0000 01000000")), invalid},
             // A stream that ends behind its globals, and a row of numbers that runs past column IV.
             Case{Substream("0500", Record(0x85, "000000000000 0100 53")), invalid},
             Case{Workbook(Record(0xBD, "0000 ff00 0000 00000000 0000 00000000 0001")), invalid},
             Case{Workbook(Record(0x204, "0000 0000 0000 0900 00 78")), "Error reading record"},
             Case{Workbook(Record(0x06, "0000 0000 0000 0000000000000040 0000 00000000 0500 01 0100 0100")),
                  "Shared Formula not found"},
         }) {
        TFennick3XLS importer;
        const QString file = TempFile("bad.xls", content);
        EXPECT_EQ(ErrorOf([&] { ImportTexts(importer, file, {"A1"}); }), "File " + file + " cannot be read: " + reason);
    }
    EXPECT_NO_THROW(LoadWorkbookStream(Workbook(Record(0x99, "") + Record(0x3C, "").repeated(500'000))));
}

TEST(XlsMap, RendersWhatItParsed)
{
    const QString text =
        "B3;[MY; SHEET]A100-A2;[:2]H5-B5;A2-COLFINISH;A50-COLSTART;C5-ROWFINISH;COLSTART-A10;COLFINISH-A10;"
        "ROWSTART-F5;ROWFINISH-F5;A-COLFINISH;IV-COLSTART;5-ROWFINISH;5-ROWSTART;";
    TMapRow row;
    row.SetText(text.toLower());
    EXPECT_EQ(row.AsText(), text);
    EXPECT_EQ(row.IndexOfText("[:2]h5-b5;"), 2);
}

TEST(XlsMap, SaysWhatIsWrongAndWhere)
{
    using Case = std::pair<QString, QString>;
    for (const auto& [text, message] : {
             Case{"A1-B5;", "Range A1-B5 is fail. It must be COL or ROW"},
             Case{";", "Unexpected end of range"},
             Case{"A1-;", "Letter expected but end of range found (position 4)"},
             Case{"A1-B;", "Expect COLSTART, COLFINISH, ROWSTART or ROWFINISH but B found"},
             Case{"A-ROWSTART", "Expect COLSTART or COLFINISH but ROWSTART found"},
             Case{"IW1;", "Column 257 is out of range [A..IV]"},
             Case{"A0;", "Row 0 is out of range [1..65536]"},
             Case{"A65537;", "Row 65537 is out of range [1..65536]"},
             Case{"[a/b]A1;", "Illegal char / in sheet name at position 3"},
             Case{"A1+", "The + symbol at position 3 is unknown"},
             Case{"5;", "The symbol ; at position 2 is unexpected"},
             Case{"[:]A1;", "The symbol ] at position 3 is unexpected"},
         })
        EXPECT_EQ(ErrorOf([text = text] { TMapRow().SetText(text); }), message);

    EXPECT_EQ(ParseCell(" ab12 "), QPoint(28, 12));
    EXPECT_EQ(ParseSheetName("My Sheet"), "My Sheet");
    EXPECT_EQ(ErrorOf([] { ParseCell("A"); }), "Number expected but end of range found (position 2)");
    EXPECT_EQ(ErrorOf([] { ParseCol("A;B"); }), "So long col definition");
    EXPECT_EQ(ErrorOf([] { ParseRow(""); }), "Row is empty");
}

TEST(XlsMap, ExcludesCellsAndJoinsNeighbours)
{
    TMapRow row;
    row.SetText("A1-A5;A3;C3-A3;A-COLFINISH;[Other]A3");
    row.ExcludeCell("Data", 1, 1, 3);
    EXPECT_EQ(row.AsText(), "A1-A2;A4-A5;C3-B3;COLSTART-A2;A4-COLFINISH;[OTHER]A3;");
    EXPECT_FALSE(row.ContainsCell("Data", 1, 1, 3));
    EXPECT_TRUE(row.ContainsCell("Data", 1, 1, 900));
    // A sheet is known by its name in any letter case.
    EXPECT_TRUE(row.ContainsCell("other", 2, 1, 3));
    // A sheet given by its number is that sheet and no other.
    row.SetText("[:2]A1-A3");
    EXPECT_TRUE(row.ContainsCell("Data", 2, 1, 2));
    EXPECT_FALSE(row.ContainsCell("Data", 1, 1, 2));

    using Case = std::pair<QString, QString>;
    for (const auto& [text, joined] :
         {Case{"A1;A2;A3-A5;A6", "A1-A6;"}, Case{"C1;B1;A1", "C1-A1;"}, Case{"A4;A1-A3", "A1-A4;"},
          Case{"A1-A2;A5-A3", "A1-A2;A5-A3;"}, Case{"[X]A1;[Y]A2;[y]A3", "[X]A1;[Y]A2-A3;"}}) {
        row.SetText(text);
        row.JoinRanges();
        EXPECT_EQ(row.AsText(), joined);
    }
}

TEST(XlsFile, ABlankCellAndARichTextLabelAreCellsOfTheSheet)
{
    // A label in A1, a label of formatted runs in C1, a formatted blank cell in E1 that widens the sheet.
    const QByteArray cells = Record(0x204, "0000 0000 0000 0100 00 78") + Record(0xD6, "0000 0200 0000 0100 00 79 0000")
                             + Record(0x201, "0000 0400 0000");
    const TxlsWorkbook workbook = LoadWorkbookStream(Workbook(cells));
    EXPECT_EQ(workbook.WorkSheets[0].ColCount(), 5);
    TFennick3XLS importer;
    EXPECT_EQ(ImportTexts(importer, TempFile("a.xls", Workbook(cells)), {"[S]A1", "[S]C1", "[S]E1"}), "x|y|");
}

TEST(XlsFile, AnErrorCellIsTrueAsATruthValueExceptTheNullError)
{
    // BOOLERR cells: #NULL! in A1, #DIV/0! in B1.
    const TxlsWorkbook workbook =
        LoadWorkbookStream(Workbook(Record(0x205, "0000 0000 0000 0001") + Record(0x205, "0000 0100 0000 0701")));
    const TxlsWorkSheet& sheet = workbook.WorkSheets.front();
    EXPECT_FALSE(sheet.GetCell(0, 0)->AsBoolean());
    EXPECT_TRUE(sheet.GetCell(0, 1)->AsBoolean());
}

TEST(XlsFile, AWorkbookCountingFrom1904ShiftsItsFirstDaysToo)
{
    // Cells of the date format, with the 1904 switch among the globals: day 1 is 2 January 1904; a value below 1 is
    // a time of no day and stays as it is.
    const QByteArray book = Substream("0500", Record(0x22, "0100") + Record(0x85, "000000000000 0100 53")
                                                  + Record(0xE0, "0000 0000") + Record(0xE0, "0000 1600"))
                            + Substream("1000", Record(0x203, "0000 0000 0100 000000000000f03f")
                                                    + Record(0x203, "0000 0100 0100 0000000000000000"))
                            + QByteArray(9, 0);
    const TxlsWorkbook workbook = LoadWorkbookStream(book);
    const TxlsWorkSheet& sheet = workbook.WorkSheets.front();
    EXPECT_EQ(FromDayNumber(sheet.GetCell(0, 0)->AsDateTime()).Date, QDate(1904, 1, 2));
    EXPECT_EQ(sheet.GetCell(0, 1)->AsDateTime(), 0.0);
}

} // namespace
} // namespace quillon::test
