// Rules of the spreadsheet, document and table readers that only a file written for them shows.

#include "importlib/dbf/dbf_importer.h"
#include "importlib/support/import_test.h"
#include "importlib/support/open_document.h"
#include "importlib/support/zip_builder.h"
#include "importlib/xls/xls_file.h"
#include "importlib/xls/xls_importer.h"

namespace quillon::test {
namespace {

TEST(OdsRules, RowsInGroupsAndHeaderRowsAreRowsOfTheSheet)
{
    const QString file =
        OpenDocument("<table:table-header-rows><r><c><p>h</p></c></r></table:table-header-rows>"
                     "<table:table-row-group><r><c><p>a</p></c></r>"
                     "<table:table-row-group><r><c><p>b</p></c></r></table:table-row-group></table:table-row-group>"
                     "<r><c><p>c</p></c></r>");
    TFennick3ODS importer;
    importer.SheetName = "T";
    EXPECT_EQ(ImportTexts(importer, file, {"A"}), "h a b c");
}

TEST(OdsRules, ARepeatOfNoneOrBelowCountsTheCellOnce)
{
    for (const char* count : {"0", "-2"}) {
        const QString file = OpenDocument(QString("<r><c rep-cols='%1'><p>a</p></c><c><p>b</p></c></r>").arg(count));
        TFennick3ODS importer;
        importer.SheetName = "T";
        EXPECT_EQ(ImportTexts(importer, file, {"A", "B"}), "a|b") << count;
    }
}

TEST(OdtRules, TheHeaderRowIsSkippedBesidesTheRowsToSkipAndEmptyRowsAtTheEndAreRecords)
{
    QString rows;
    for (const char* text : {"head", "one", "two", "three"})
        rows += QString("<r><c><p>%1</p></c></r>").arg(text);
    const QString file = OpenDocument(rows + "<r><c/></r>", "rows.odt");
    TFennick3ODT importer;
    importer.SheetName = "T";
    EXPECT_EQ(ImportTexts(importer, file, {"1"}), "head one two three ");
    importer.UseHeader = true;
    importer.SkipFirstRows = 1;
    EXPECT_EQ(ImportTexts(importer, file, {"1"}), "two three ");
}

/// A dBASE III table of one text field NAME with the language driver given, holding one record of the bytes given.
QByteArray DbfOfOneText(char driver, const QByteArray& text)
{
    QByteArray table = (QByteArray("\x03", 1) + QByteArray(3, 0) + char(1) + QByteArray(3, 0) + char(65) + char(0)
                        + char(1 + text.size()))
                           .leftJustified(32, 0);
    table[29] = driver;
    table +=
        (QByteArray("NAME").leftJustified(11, 0) + 'C' + QByteArray(4, 0) + char(text.size())).leftJustified(32, 0);
    return table + '\r' + ' ' + text + '\x1A';
}

TEST(DbfRules, TheCharacterSetChosenHoldsOverTheOneTheTableNames)
{
    // The table names the Western code page, in which the byte is a letter other than that of the Cyrillic one.
    const QString file = TempFile("named.dbf", DbfOfOneText(0x03, "\xC4"));
    TFennick3DBF importer;
    EXPECT_EQ(ImportTexts(importer, file, {"NAME"}), u"\u00C4");
    importer.CharSet = dcsCp866;
    EXPECT_EQ(ImportTexts(importer, file, {"NAME"}), u"\u2500");
}

TEST(DbfRules, ATextKeepsItsLeadingBlanksAndLosesThoseThatFillItsField)
{
    TFennick3DBF importer;
    EXPECT_EQ(ImportTexts(importer, TempFile("blanks.dbf", DbfOfOneText(0x03, "  a b  ")), {"NAME"}), "  a b");
}

QByteArray Record(quint16 id, const QByteArray& hex)
{
    const QByteArray data = QByteArray::fromHex(hex);
    return QByteArray().append(char(id)).append(char(id >> 8)).append(char(data.size())).append('\0') + data;
}

QByteArray Substream(const QByteArray& type, const QByteArray& records)
{
    return Record(0x809, "0006" + type) + records + Record(0x0A, "");
}

/// A workbook of one sheet S, with the globals given after its one cell style of the General format.
QByteArray Workbook(const QByteArray& globals, const QByteArray& cells)
{
    return Substream("0500", Record(0x85, "000000000000 0100 53") + Record(0xE0, "0000 0000") + globals)
           + Substream("1000", cells) + QByteArray(9, 0);
}

TEST(XlsRules, AFormatIsOfDatesByItsLettersInEitherCase)
{
    // Styles 1 to 4 name custom formats: a day before a semicolon, days in capitals, a share, and plain digits.
    QByteArray globals;
    for (const auto& [index, text] :
         {std::pair{"a400", "d;@"}, {"a500", "DD/MM/YYYY"}, {"a600", "0.00%"}, {"a700", "0.00"}}) {
        const QByteArray hex = QByteArray(text).toHex();
        globals += Record(0x41E, QByteArray(index) + QByteArray::number(hex.size() / 2, 16).rightJustified(2, '0')
                                     + "00 00" + hex);
    }
    QByteArray cells;
    for (const char* style : {"a4", "a5", "a6", "a7"})
        globals += Record(0xE0, QByteArray("0000 ") + style + "00");
    for (const auto& [col, style] : {std::pair{"0000", "0100"}, {"0100", "0200"}, {"0200", "0300"}, {"0300", "0400"}})
        cells += Record(0x203, QByteArray("0000 ") + col + " " + style + " 000000000000f03f");
    TFennick3XLS importer;
    EXPECT_EQ(ImportTexts(importer, TempFile("formats.xls", Workbook(globals, cells)), {"[S]1-ROWFINISH"}),
              "01/01/1900 01/01/1900 1 1");
}

TEST(XlsRules, AMultipleBlankMakesOneCellForEachOfItsColumns)
{
    // A1 holds x, and B1 to C1 are blank: no cell stands in D1.
    const QByteArray cells = Record(0x204, "0000 0000 0000 0100 00 78") + Record(0xBE, "0000 0100 0000 0000 0200");
    const TxlsWorkbook workbook = LoadWorkbookStream(Workbook({}, cells));
    const TxlsWorkSheet& sheet = workbook.WorkSheets.front();
    EXPECT_NE(sheet.GetCell(0, 2), nullptr);
    EXPECT_EQ(sheet.GetCell(0, 3), nullptr);
    TFennick3XLS importer;
    EXPECT_EQ(ImportTexts(importer, TempFile("blanks.xls", Workbook({}, cells)), {"[S]1-ROWFINISH"}), "x  ");
}

TEST(XlsRules, AnArrayFormulaKeepsItsSavedResult)
{
    // A1 is part of an array formula over A1:A1 whose result was 1.
    const QByteArray cells = Record(0x06, "0000 0000 0000 000000000000f03f 0000 00000000 0500 01 0000 0000")
                             + Record(0x221, "0000 0000 00 00 0000 00000000 0300 1e 0100");
    TFennick3XLS importer;
    EXPECT_EQ(ImportTexts(importer, TempFile("array.xls", Workbook({}, cells)), {"[S]A1"}), "1");
}

} // namespace
} // namespace quillon::test
