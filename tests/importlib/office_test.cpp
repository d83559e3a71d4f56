/*
 * Checks how rows are taken out of spreadsheets and text documents in the Office Open XML and
 * OpenDocument formats. Most files are made on the spot: a list of part names and contents goes
 * through MakeZip or OpenDocument into a temporary file, so the markup under test stands beside
 * the expected result. ImportTexts then gives one string with bars between columns and blanks
 * between records, where a value may itself hold blanks or line breaks. A map entry picks the
 * cells of a column, and a range along a row gives one record for each of its cells. Settings stay
 * on an importer that is used again, so the order of the checks within a test matters.
 */
#include "importlib/office/docx_importer.h"
#include "importlib/office/xlsx_cells.h"
#include "importlib/office/xlsx_importer.h"
#include "importlib/office/xlsx_map.h"
#include "importlib/office/zip_archive.h"
#include "importlib/support/import_test.h"
#include "importlib/support/open_document.h"
#include "importlib/support/zip_builder.h"

#include <QDir>

namespace quillon::test {
namespace {

TEST(XlsxCellReference, GivesItsColumnAndRowAndNoRowPastNineDigits)
{
    // Letters count in base 26 with A as 1: AB is 1*26+2 = 28 and XFD is 24*676+6*26+4 = 16384,
    // the last column of a sheet. With ten digits or more the row is 0 while the column is still
    // read; without digits both are 0.
    for (const auto& [reference, column, row] : {std::tuple("A1", 1, 1),
                                                 {"AB12", 28, 12},
                                                 {"XFD1048576", 16384, 1048576},
                                                 {"C123456789", 3, 123456789},
                                                 {"C1234567890", 3, 0},
                                                 {"C99999999999", 3, 0},
                                                 {"D", 0, 0}}) {
        EXPECT_EQ(ColumnOfCellRef(QString(reference)), column) << reference;
        EXPECT_EQ(RowOfCellRef(QString(reference)), row) << reference;
    }
}

// The tests reach into this list by position: the workbook has to stay first and the sheet last.
// The sheet is bound by rId7, so a map may name it as [:7]. There is no styles part, so a test
// that needs styles appends one.
TZipParts WorkbookParts(const QByteArray& rows, const QByteArray& target = "/xl/worksheets/s.xml")
{
    // The second shared string joins its two runs to "x " with the blank kept, and the phonetic
    // hint in rPh is no part of it. In the first, _x000A_ becomes a line feed while _x005F_ stays
    // as written.
    return {
        {"xl/workbook.xml", R"(<workbook><sheets><sheet name="S" r:id="rId7"/></sheets></workbook>)"},
        {"xl/_rels/workbook.xml.rels",
         R"(<Relationships><Relationship Id="rId7" Target=")" + target + R"("/></Relationships>)"},
        {"xl/sharedStrings.xml",
         "<sst><si><t>a_x000A_b_x005F_</t></si><si><r><t>x</t></r><r><t> </t></r><rPh><t>hint</t></rPh></si></sst>"},
        {"xl/worksheets/s.xml", "<worksheet><sheetData>" + rows + "</sheetData></worksheet>"}};
}

TEST(XlsxImport, ReadsWhatOtherProgramsWrote)
{
    TFennick3Xlsx importer;
    importer.SkipFirstRows = 1;
    importer.ImportEmptyRows = false;
    for (const QString name : {"openpyxl.xlsx", "office.xlsx"}) {
        TMemoryDataSet table(
            {{"ID", TFieldType::ftInteger}, {"NAME"}, {"BORN", TFieldType::ftDate}, {"PAY", TFieldType::ftFloat}});
        // Column letters and the sheet's name in brackets are matched in any letter case.
        Prepare(importer, DataFile(name), table, {"A", "b", "[data]C", "D"});
        // These separators are the reverse of those in the file's numbers. The values still arrive
        // as 1234.5 and -0.25, since a stored number goes to a number field without being read
        // back through the formats.
        importer.Formats.DecimalSeparator = u',';
        importer.Formats.ThousandSeparator = u'.';
        importer.Formats.ShortDateFormat = "dd/mm/yyyy";
        importer.Execute();
        EXPECT_EQ(RowsOf(table), "1|Ada|1915-12-10|1234.5 2|Борис  & <co>|2010-01-01|-0.25 3|Zoë|2024-02-29|0") << name;
        // The same importer reads both files, so the count has to start anew with each run and not
        // grow to 6.
        EXPECT_EQ(importer.ImportedRecs(), 3);
    }

    importer.SkipFirstRows = 0;
    importer.NeedFillMerge = true;
    // The first range runs along row 1 to its last cell and makes six records, the second only
    // four. The records go on to the end of the longer range, and the shorter one gives empty
    // values from there.
    EXPECT_EQ(ImportTexts(importer, DataFile("xlsxwriter.xlsx"), {"A1-ROWFINISH", "B2-E2"}),
              "Bold text|merged 01/01/2010 12:30:00|merged 06:07:08| 12.34%| True| x|");
}

TEST(XlsxImport, ReadsTheConventionsOfOtherWriters)
{
    const QByteArray main = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
    const QByteArray links = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
    const QByteArray package = "http://schemas.openxmlformats.org/package/2006/relationships";
    // Style 1 is the date format that the cells with s="1" point to, since s is a place in cellXfs
    // and not a format number.
    const QByteArray styles = R"(<styleSheet xmlns=")" + main
                              + R"("><cellXfs count="2"><xf numFmtId="0"/><xf numFmtId="14"/></cellXfs></styleSheet>)";
    // Inline strings, a shared formula's results, and the days around the 29 February that 1900 did not have.
    const QByteArray rows = R"(<row r="1"><c r="A1" t="inlineStr"><is><t>in</t><r><t>line</t></r></is></c>)"
                            R"(<c r="B1"><f t="shared" ref="B1:B2" si="0">A2*2</f><v>2</v></c>)"
                            R"(<c r="C1" s="1"><v>1</v></c><c r="D1" s="1"><v>59</v></c><c r="E1" s="1"><v>61</v></c>)"
                            R"(</row><row r="2"><c r="B2"><f t="shared" si="0"/><v>4</v></c></row>)";
    // The first replacement turns </row> into <x:/row>, and the second then moves the slash back
    // to give </x:row>. They have to run in this order.
    const auto prefixed = [&](const QByteArray& prefix, const QByteArray& xml) {
        return QByteArray(xml).replace("<", "<" + prefix).replace("<" + prefix + "/", "</" + prefix);
    };
    // The first package names its styles part only by its relationship, and the targets there are
    // relative to the folder of the workbook. The second workbook has no relationships of its own,
    // so the sheet with the id 3 has to be found as worksheets/sheet3.xml and the styles as
    // styles.xml, both beside the workbook.
    const TZipParts conventions[] = {
        // Prefixes on every element, and another one for the relationships.
        {{"xl/workbook.xml",
          "<x:workbook xmlns:x=\"" + main + "\" xmlns:rel=\"" + links
              + R"("><x:sheets><x:sheet name="S" sheetId="1" rel:id="R1f2"/></x:sheets></x:workbook>)"},
         {"xl/_rels/workbook.xml.rels",
          "<pr:Relationships xmlns:pr=\"" + package + R"("><pr:Relationship Id="R1f2" Type=")" + links
              + R"(/worksheet" Target="worksheets/a.xml"/>)" + R"(<pr:Relationship Id="R9" Type=")" + links
              + R"(/styles" Target="st.xml"/></pr:Relationships>)"},
         {"xl/st.xml", prefixed("s:", styles).replace("xmlns=", "xmlns:s=")},
         {"xl/worksheets/a.xml", "<x:worksheet xmlns:x=\"" + main + "\">"
                                     + prefixed("x:", "<sheetData>" + rows + "</sheetData>") + "</x:worksheet>"}},
        // The workbook where the package's relationships put it, and a sheet without a relationship.
        {{"_rels/.rels", R"(<Relationships xmlns=")" + package + R"("><Relationship Id="a" Type=")" + links
                             + R"(/officeDocument" Target="/book/wb.xml"/></Relationships>)"},
         {"book/wb.xml",
          R"(<workbook xmlns=")" + main + R"("><sheets><sheet name="S" sheetId="3"/></sheets></workbook>)"},
         {"book/styles.xml", styles},
         {"book/worksheets/sheet3.xml",
          R"(<worksheet xmlns=")" + main + R"("><sheetData>)" + rows + "</sheetData></worksheet>"}},
    };
    for (const TZipParts& parts : conventions) {
        TFennick3Xlsx importer;
        // Day 1 is 1 January 1900, day 59 is 28 February and day 61 is 1 March; the number 60
        // between them belongs to the day that never was. The cell with only a reference to the
        // shared formula gives its stored result, 4.
        EXPECT_EQ(ImportTexts(importer, TempFile("a.xlsx", MakeZip(parts)), {"A", "B", "C", "D", "E"}),
                  "inline|2|01/01/1900|02/28/1900|03/01/1900 |4|||")
            << parts.front().first.toStdString();
    }
}

TEST(XlsxImport, LoadsHiddenSheetsOnlyWhenAsked)
{
    TXlsxFile file;
    file.SetFileName(DataFile("openpyxl.xlsx"));
    file.Load();
    // Only the visible sheet is there. The check has to stop the test when it fails, as the next
    // line reads the first sheet.
    ASSERT_EQ(file.Workbook.Sheets.size(), 1u);
    EXPECT_EQ(file.Workbook.Sheets.FirstSheet().Name, "Data");

    TFennick3Xlsx importer;
    // A sheet that was not loaded gives no rows.
    importer.SheetName = "Aux";
    EXPECT_EQ(ImportTexts(importer, file.FileName(), {"A"}), "");
    EXPECT_EQ(importer.ImportedRecs(), 0);
    importer.LoadHiddenSheet = true;
    // A map without a sheet reads Aux, which is loaded now. The last map joins two cells by a
    // semicolon, and they are read in turn, B2 first, so they make two records and the other
    // columns are empty in the second.
    EXPECT_EQ(ImportTexts(importer, file.FileName(), {"A", "[Sys]A1", "[:1]B2;[:1]A1"}), "hidden||Ada ||ID");

    // A very hidden sheet is never loaded.
    importer.SheetName = "S";
    // Hidden sheets are still being asked for here, so the empty result for veryHidden comes from
    // the state alone.
    for (const auto& [state, rows] : {std::pair{"hidden", "x"}, std::pair{"veryHidden", ""}}) {
        TZipParts parts = WorkbookParts(R"(<row r="1"><c r="A1" t="inlineStr"><is><t>x</t></is></c></row>)");
        parts.front().second = QByteArray(R"(<workbook><sheets><sheet name="S" state=")") + state
                               + R"(" r:id="rId7"/></sheets></workbook>)";
        EXPECT_EQ(ImportTexts(importer, TempFile("a.xlsx", MakeZip(parts)), {"A"}), rows) << state;
    }
}

TEST(XlsxImport, ASheetNumberIsThatOfItsRelationshipNotItsIdOrPlace)
{
    // The first sheet is rId12 with the id 1, the second rId1 with the id 2; a number of no relationship reads the
    // first sheet.
    const auto sheetPart = [](const char* text) {
        return "<worksheet><sheetData><row><c t=\"inlineStr\"><is><t>" + QByteArray(text)
               + "</t></is></c></row></sheetData></worksheet>";
    };
    const TZipParts parts{{"xl/workbook.xml", R"(<workbook><sheets><sheet name="A" sheetId="1" r:id="rId12"/>)"
                                              R"(<sheet name="B" sheetId="2" r:id="rId1"/></sheets></workbook>)"},
                          {"xl/_rels/workbook.xml.rels",
                           R"(<Relationships><Relationship Id="rId12" Target="worksheets/a.xml"/>)"
                           R"(<Relationship Id="rId1" Target="worksheets/b.xml"/></Relationships>)"},
                          {"xl/worksheets/a.xml", sheetPart("in A")},
                          {"xl/worksheets/b.xml", sheetPart("in B")}};
    TFennick3Xlsx importer;
    // By sheet id or by place, [:1] would read the first sheet; as the number of a relationship it
    // is rId1 and reads B.
    EXPECT_EQ(ImportTexts(importer, TempFile("ids.xlsx", MakeZip(parts)), {"[:12]A1", "[:1]A1", "[:2]A1"}),
              "in A|in B|in A");
}

TEST(XlsxImport, ReadsCellsOfEveryKindAcrossBatches)
{
    // The shared strings have only the places 0 and 1, so the index 9 gives an empty text, and the
    // style 99, which does not exist, leaves its cell a plain number. That number is shown with 15
    // significant digits.
    QByteArray rows = R"(<row><c t="s"><v>0</v></c><c t="s"><v>1</v></c><c t="s"><v>9</v></c><c t="e"><v>#N/A</v></c>)"
                      R"(<c s="99"><v>3.14159265358979323</v></c></row>)";
    // After each seventh row comes a comment that holds </row>. A batch must not be cut at that
    // text, or the rows after it would be lost or the piece would not parse.
    for (int row = 2; row <= 20'000; ++row)
        rows +=
            "<row><c><v>" + QByteArray::number(row) + (row % 7 ? "</v></c></row>" : "</v></c></row><!-- </row> -->");
    TFennick3Xlsx importer;
    const QString file = TempFile("a.xlsx", MakeZip(WorkbookParts(rows)));
    // The text "x " ends in a blank and the next value is empty, which is why three blanks stand
    // before #N/A. The second range starts near the end, so its two rows come from the last
    // batches.
    EXPECT_EQ(ImportTexts(importer, file, {"A1-E1;[:7]A19999-COLFINISH"}),
              "a\nb_x005F_ x   #N/A 3.14159265358979 19999 20000");
    // The total counts the rows of the sheet and not the seven values that the map picks out.
    EXPECT_EQ(importer.TotalRecCount, 20'000);
}

/// A long sheet is never in memory whole: its rows come a batch at a time, with prefixed names as well. (What the
/// batches hold is checked by the import of a long sheet above.)
TEST(XlsxImport, ALongSheetIsReadAFewRowsAtATime)
{
    QByteArray rows;
    for (int row = 1; row <= 20'000; ++row)
        rows += "<x:row><x:c><x:v>" + QByteArray::number(row) + "</x:v></x:c></x:row>";
    const QByteArray sheet =
        "<?xml version=\"1.0\"?><x:worksheet xmlns:x=\"a\"><x:sheetData>" + rows + "</x:sheetData></x:worksheet>";
    TZipArchive package(TempFile("batches.zip", MakeZip({{"s.xml", sheet}})));
    int batches = 0;
    // The path and the row's name are given without a prefix and still have to match x:worksheet,
    // x:sheetData and x:row. The function is called once for each batch, so more than two calls
    // show that the sheet was read in pieces.
    xlsx::ReadInBatches(package, "s.xml", {"worksheet", "sheetData"}, "row", [&](pugi::xml_node) { ++batches; });
    EXPECT_GT(batches, 2);
}

TEST(XlsxImport, OfTwoCellsWithOneReferenceTheEarlierStaysEvenWhenEmpty)
{
    TFennick3Xlsx importer;
    const QByteArray row = R"(<row r="1"><c r="A1"><v>1</v></c><c r="A1"><v>2</v></c>)"
                           R"(<c r="B1"/><c r="B1"><v>7</v></c><c r="C1"><v>3</v></c></row>)";
    // The second A1 and the second B1 are both passed over: the empty first B1 has claimed its
    // place, so the 7 does not appear.
    EXPECT_EQ(ImportTexts(importer, TempFile("twice.xlsx", MakeZip(WorkbookParts(row))), {"A", "B", "C"}), "1||3");
}

TEST(XlsxImport, AMergeFillsItsOwnCellsOnEveryRowAndNoOthers)
{
    // B1:C3 holds 5; A2, D2 and A3 stand beside it; C3 is no element of the file.
    const QByteArray rows = R"(<row r="1"><c r="B1"><v>5</v></c><c r="C1"/></row>)"
                            R"(<row r="2"><c r="A2"><v>1</v></c><c r="B2"/><c r="C2"/><c r="D2"><v>9</v></c></row>)"
                            R"(<row r="3"><c r="A3"><v>2</v></c><c r="B3"/></row>)";
    TZipParts parts = WorkbookParts(rows);
    // The merge is put after sheetData, so the cells have gone by before the reader learns which
    // of them belong together.
    parts.back().second.replace("</worksheet>", R"(<mergeCells><mergeCell ref="B1:C3"/></mergeCells></worksheet>)");
    const QString file = TempFile("merged.xlsx", MakeZip(parts));
    TFennick3Xlsx importer;
    importer.NeedFillMerge = true;
    // Cells are filled only where the file has an element for them: B2, C2, C1 and B3 take the 5,
    // but C3 stays empty because it is not written. A2, A3 and D2 keep what they hold.
    EXPECT_EQ(ImportTexts(importer, file, {"A1-A3", "B1-B3", "C1-C3", "D1-D3"}), "|5|5| 1|5|5|9 2|5||");
    importer.NeedFillMerge = false;
    EXPECT_EQ(ImportTexts(importer, file, {"A1-A3", "B1-B3", "C1-C3", "D1-D3"}), "|5|| 1|||9 2|||");
}

TEST(XlsxImport, FormatsNumbersByTheClassOfTheirStyle)
{
    struct Case {
        int NumFmtId;
        QByteArray FormatCode;
        QByteArray Cell;
        QString Text;
    };
    // A day with a fraction shows its time only if the format has one: 40179.5 in format 22 has
    // 12:00:00, while a whole 40179 shows the date alone. Under a pure date format the fraction
    // .75 is dropped. The code 190 is a number despite its date pattern, and a text or an error is
    // shown as it stands whatever its style.
    const Case cases[] = {
        {14, {}, "<v>40179</v>", "01/01/2010"},
        {22, {}, "<v>40179.5</v>", "01/01/2010 12:00:00"},
        {22, {}, "<v>40179</v>", "01/01/2010"},
        {18, {}, "<v>0.25</v>", "06:00:00"},
        {165, "dd/mm/yyyy", "<v>40179.75</v>", "01/01/2010"},
        {166, "h:mm", "<v>0.5</v>", "12:00:00"},
        {167, "yyyy-mm-dd hh:mm", "<v>40179.5</v>", "01/01/2010 12:00:00"},
        {168, "0.000", "<v>1.25</v>", "1.25"},
        {190, "dd/mm/yyyy", "<v>40179</v>", "40179"},
        {9, {}, "<v>0.1234</v>", "12.34%"},
        {10, {}, "<v>1.5E-3</v>", "0.15%"},
        {9, {}, R"(<v>#DIV/0!</v>)", "#DIV/0!"},
        {14, {}, R"(<v>abc</v>)", "abc"},
    };
    QByteArray formats, styles, cells;
    for (const auto& [id, code, cell, text] : cases) {
        // The formats without a code are built in and known by their number, so they get no numFmt
        // element.
        if (!code.isEmpty())
            formats += R"(<numFmt numFmtId=")" + QByteArray::number(id) + R"(" formatCode=")" + code + R"("/>)";
        // The style's index is the number of xf elements written so far, so it has to be taken
        // before this case adds its own: the first cell gets 0, the second 1. The two cases with
        // format 22 thus have a style each.
        const QByteArray style = QByteArray::number(styles.count("<xf"));
        styles += R"(<xf numFmtId=")" + QByteArray::number(id) + R"("/>)";
        // Only error values hold a # here, and they need the type e to be read as errors.
        cells += "<c s=\"" + style + "\"" + (cell.contains('#') ? " t=\"e\"" : "") + '>' + cell + "</c>";
    }
    TZipParts parts = WorkbookParts("<row>" + cells + "</row>");
    parts << std::pair<QByteArray, QByteArray>("xl/styles.xml", "<styleSheet><numFmts>" + formats
                                                                    + "</numFmts><cellXfs>" + styles
                                                                    + "</cellXfs></styleSheet>");
    TFennick3Xlsx importer;
    // All cells stand in one row, so the range along that row gives one record for each case, in
    // the order of the table.
    const QString found = ImportTexts(importer, TempFile("styles.xlsx", MakeZip(parts)), {"A1-ROWFINISH"});
    QStringList expected;
    for (const Case& c : cases)
        expected << c.Text;
    EXPECT_EQ(found, expected.join(' '));
}

TEST(XlsxImport, DateStylesAndEscapesKeepToTheirRanges)
{
    // The formats of the codes 164 to 187 are classed by their codes, later ones are numbers whatever they show; the
    // escapes are those of the control characters, the blank's is text.
    QByteArray formats, styles, cells;
    // 164 and 187 are the two ends of the range, and 188 is the first code past it. All three have
    // the same pattern, so only the code can make the difference.
    for (const int id : {164, 187, 188}) {
        formats += R"(<numFmt numFmtId=")" + QByteArray::number(id) + R"(" formatCode="dd/mm/yyyy"/>)";
        // As the index is counted from the styles already written, this has to come before the xf
        // is added.
        cells += "<c s=\"" + QByteArray::number(styles.count("<xf")) + "\"><v>40179</v></c>";
        styles += R"(<xf numFmtId=")" + QByteArray::number(id) + R"("/>)";
    }
    cells += R"(<c t="s"><v>0</v></c>)";
    TZipParts parts = WorkbookParts("<row>" + cells + "</row>");
    // The helper's shared strings are replaced, and the part is found by name so that its place in
    // the list does not matter.
    for (auto& [name, content] : parts)
        if (name == "xl/sharedStrings.xml")
            content = "<sst><si><t>a_x001F_b_x0020_c</t></si></sst>";
    parts << std::pair<QByteArray, QByteArray>("xl/styles.xml", "<styleSheet><numFmts>" + formats
                                                                    + "</numFmts><cellXfs>" + styles
                                                                    + "</cellXfs></styleSheet>");
    TFennick3Xlsx importer;
    EXPECT_EQ(ImportTexts(importer, TempFile("bounds.xlsx", MakeZip(parts)), {"A1-ROWFINISH"}),
              "01/01/2010 01/01/2010 40179 a\x1F"
              "b_x0020_c");
}

TEST(XlsxImport, ReadsBothTruthValuesAndANumberPastTheCalendarAsANumber)
{
    // The cell with 1E9 has a date style, but no such day exists in the calendar, so it falls back
    // to the number written out in full.
    TZipParts parts = WorkbookParts(R"(<row><c t="b"><v>0</v></c><c t="b"><v>1</v></c><c s="0"><v>1E9</v></c></row>)");
    parts << std::pair<QByteArray, QByteArray>("xl/styles.xml",
                                               R"(<styleSheet><cellXfs><xf numFmtId="14"/></cellXfs></styleSheet>)");
    TFennick3Xlsx importer;
    EXPECT_EQ(ImportTexts(importer, TempFile("kinds.xlsx", MakeZip(parts)), {"A1-ROWFINISH"}), "False True 1000000000");
}

TEST(XlsxImport, AnyNumberButNoughtIsTrueAndAStringsIndexIsRounded)
{
    // The shared strings are "a\nb_x005F_" and "x ".
    const TZipParts parts = WorkbookParts(R"(<row><c t="b"><v>2</v></c><c t="b"><v>-1</v></c><c t="b"><v>x</v></c>)"
                                          R"(<c t="s"><v>0.6</v></c><c t="s"><v>0.4</v></c></row>)");
    TFennick3Xlsx importer;
    // The text x counts as nought and gives False. The index 0.6 rounds to 1 and 0.4 to 0, so the
    // strings come in the reverse order; the first of them ends in a blank, which with the one
    // between records makes two.
    EXPECT_EQ(ImportTexts(importer, TempFile("rounded.xlsx", MakeZip(parts)), {"A1-ROWFINISH"}),
              "True True False x  a\nb_x005F_");
}

TEST(XlsxImport, ASheetNumberThatIsNoNumberReadsTheImportsOwnSheet)
{
    const auto cell = [](const char* text) {
        return QByteArray("<worksheet><sheetData><row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>") + text
               + "</t></is></c></row></sheetData></worksheet>";
    };
    const TZipParts parts{
        {"xl/workbook.xml",
         R"(<workbook><sheets><sheet name="One" r:id="r1"/><sheet name="Two" r:id="r2"/></sheets></workbook>)"},
        {"xl/_rels/workbook.xml.rels", R"(<Relationships><Relationship Id="r1" Target="/xl/worksheets/1.xml"/>)"
                                       R"(<Relationship Id="r2" Target="/xl/worksheets/2.xml"/></Relationships>)"},
        {"xl/worksheets/1.xml", cell("first")},
        {"xl/worksheets/2.xml", cell("second")}};
    TFennick3Xlsx importer;
    importer.SheetName = "Two";
    const QString file = TempFile("two.xlsx", MakeZip(parts));
    // A relationship called r1 is number 1 just as rId1 is. [:x] holds no number, so it is read
    // like the map without a sheet, from Two; falling back to the first sheet would give "first"
    // in both columns.
    EXPECT_EQ(ImportTexts(importer, file, {"[:1]A1", "[:x]A1", "A1"}), "first|second|second");
}

TEST(XlsxMap, HandsOutTheCellsOfItsRanges)
{
    struct Case {
        QString Line;
        int Skip;
        QString Cells;
    };
    // Cells are shown as column, row. A range may run backwards, and an empty entry is passed
    // over. B2-D5 differs in both directions and is taken along row 2, to D2. The skip applies to
    // the first range only and is not carried on: ten skipped cells use up A1-A5, yet C1 and C2
    // are both given. ROWSTART stands for column A and COLSTART for row 1.
    for (const auto& [line, skip, cells] :
         {Case{"ID=A3-A1;;c2", 0, "1,3 1,2 1,1 3,2"}, Case{"ID=B2-D5", 1, "3,2 4,2"},
          Case{"ID=A1-A5;C1-C2", 10, "3,1 3,2"}, Case{"ID=[a:b-c]ROWSTART-B3", 0, "a:b-c1,3 a:b-c2,3"},
          Case{"ID=B", 1'048'575, "2,1048576"}, Case{"ID=2", 5, "2,2"}, Case{"ID=B3-COLSTART", 0, "2,3 2,2 2,1"}}) {
        QStringList found;
        // The same number is passed as skipped rows and skipped columns, so it works whichever way
        // the range runs. NextCell gives something false after the last cell, which ends the loop.
        for (TXlsxMapParserItem item(line, skip, skip); const auto cell = item.NextCell();)
            found << Format("%s%d,%d", cell->SheetName, cell->Col, cell->Row);
        EXPECT_EQ(found.join(' '), cells) << line;
    }
    // A cell of a range along a row is marked so, down to the last one, and the mark ends with its range.
    for (const auto& [line, cells] : {std::pair<QString, QString>{"ID=B2-D2;F1-F2", "2,2> 3,2> 4,2> 6,1 6,2"},
                                      {"ID=A1-A2;C3-B3;E1", "1,1 1,2 3,3> 2,3> 5,1"}}) {
        QStringList found;
        for (TXlsxMapParserItem item(line, 0, 0); const auto cell = item.NextCell();)
            found << Format("%d,%d%s", cell->Col, cell->Row, cell->IsAlongRow ? ">" : "");
        EXPECT_EQ(found.join(' '), cells) << line;
    }
    // The constructor itself throws, so a map is refused before any cell is asked for.
    EXPECT_EQ(ErrorOf([] { TXlsxMapParserItem("ID=ROWSTART", 0, 0); }), "Map value ROWSTART1-COLFINISH is not valid");
    EXPECT_EQ(ErrorOf([] { TXlsxMapParserItem("ID=COLFINISH", 0, 0); }), "Map value COLFINISH is not valid");
}

TEST(ZippedDocument, DamageIsAnErrorThatNamesTheFile)
{
    const QByteArray row = "<row><c><v>12345</v></c></row>";
    // The target climbs two folders from xl and so leaves the package, where the part has been
    // renamed to match.
    TZipParts escaping = WorkbookParts(row, "../../s.xml");
    escaping.last().first = "../s.xml";
    const QByteArray sound = MakeZip(WorkbookParts(row));
    // The sheet claims a byte more than it holds, in its own header and in the directory.
    QByteArray claimingMore = sound;
    // The sheet is the last part, so the last local header and the last directory entry are its
    // own. In a local header the unpacked size is at offset 22 and the name at 30; in a directory
    // entry the size is at 24.
    const qsizetype local = claimingMore.lastIndexOf("PK\3\4"), central = claimingMore.lastIndexOf("PK\1\2");
    // This makes sure that the bytes changed next belong to the sheet, whose name is 19 characters
    // long.
    ASSERT_EQ(claimingMore.mid(local + 30, 19), "xl/worksheets/s.xml");
    // The sizes are stored with their low byte first, and the sheet is 76 bytes long, so raising
    // that byte to 77 needs no carry into the next one. Both records are raised alike, so they
    // still agree with each other.
    ++claimingMore[local + 22];
    ++claimingMore[central + 24];
    // Cutting 30 bytes takes off the end record, which is at least 22 bytes long. Changing 12345
    // to 12346 keeps the size but no longer matches the checksum. Further on come a part outside
    // the package, an unclosed row, a row number past the last one, 100,000 nested elements and a
    // sound archive that holds no workbook.
    for (const QByteArray& content :
         {QByteArray("plain text"), sound.chopped(30), QByteArray(sound).replace("12345", "12346"), claimingMore,
          MakeZip(escaping), MakeZip(WorkbookParts("<row>")), MakeZip(WorkbookParts(R"(<row><c r="A9999999"/></row>)")),
          MakeZip(WorkbookParts(QByteArray("<a>").repeated(100'000) + QByteArray("</a>").repeated(100'000))),
          ReadBytes(DataFile("office.ods"))}) {
        TXlsxFile file;
        file.SetFileName(TempFile("bad.xlsx", content));
        file.Load();
        // Load reports the damage through Loaded and does not throw, while the importer turns the
        // same damage into an error with the file's name.
        EXPECT_FALSE(file.Loaded());
        TFennick3Xlsx importer;
        EXPECT_THAT(ErrorOf([&] { ImportTexts(importer, file.FileName(), {"A"}); }), Contains("bad.xlsx"));
    }
}

TEST(ZippedDocument, LoadsOnceUntilTheNameIsSetAgain)
{
    const auto write = [](const QByteArray& name) {
        // Each call writes to the same path, so the second one replaces the content under the name
        // that the document already has.
        return TempFile("again.ods", MakeZip({{"content.xml", "<d><table:table table:name='" + name + "'/></d>"}}));
    };
    TODSFile file;
    file.SetFileName(write("T"));
    file.Load();
    write("U");
    file.Load();
    // The file already says U, but a loaded document does not read it again.
    EXPECT_EQ(file.Workbook.Sheets.at(0).Name, "T");
    // Setting a name drops what was loaded, even when it is the name already set.
    file.SetFileName(file.FileName());
    EXPECT_FALSE(file.Loaded());
    file.Load();
    EXPECT_EQ(file.Workbook.Sheets.at(0).Name, "U");

    file.SetFileName({});
    EXPECT_EQ(ErrorOf([&] { file.Load(); }), "File name is not defined");
    file.SetFileName(TempPath("missing.ods"));
    EXPECT_EQ(ErrorOf([&] { file.Load(); }), Format("File %s not found", TempPath("missing.ods")));
}

TEST(ZippedDocument, AnEntryThatLeadsOutsideIsIgnored)
{
    TZipParts parts = WorkbookParts("<row><c><v>1</v></c></row>");
    // The stray entry goes first, so it is met before any part of the workbook, and the import
    // still has to find the rest.
    parts.prepend({"../escape.txt", "x"});
    TFennick3Xlsx importer;
    EXPECT_EQ(ImportTexts(importer, TempFile("a.xlsx", MakeZip(parts)), {"A"}), "1");
    EXPECT_FALSE(QDir::temp().exists("escape.txt"));
}

TEST(ZippedDocument, NamesWrittenWithBackslashesAreFound)
{
    // Some archivers of one system write the folders of a name with backslashes.
    TZipParts parts = WorkbookParts("<row><c><v>1</v></c></row>");
    for (auto& part : parts)
        part.first.replace('/', '\\');
    // The relationships inside the package are still written with slashes, so the names of the
    // entries have to be brought to that form before they are looked up.
    TFennick3Xlsx importer;
    EXPECT_EQ(ImportTexts(importer, TempFile("a.xlsx", MakeZip(parts)), {"A"}), "1");
}

TEST(DocxImport, ReadsTextsMergesPicturesAndNestedTables)
{
    TFennick3Docx importer;
    importer.TableNumber = 1;
    importer.SkipFirstRows = 1;
    // The paragraphs of a cell are joined by a carriage return alone. Column 9 does not exist and
    // gives empty values, not an error.
    EXPECT_EQ(ImportTexts(importer, DataFile("python.docx"), {"1", "2", "9"}), "1|one bold link\rsecond| || 4||");

    TMemoryDataSet table({{"ID"}, {"NAME", TFieldType::ftOraClob}, {"PHOTO", TFieldType::ftOraBlob}});
    Prepare(importer, DataFile("python.docx"), table, {"1", "2", "3"});
    importer.NeedFillMerge = true;
    importer.Execute();
    // Without filling, both cells were empty in the import above. Now the ID of the second record
    // has the 1 from the record above it, and the NAME of the third has the 4 that its own ID
    // column shows.
    EXPECT_EQ(table.ValueAt(1, 0).ToString() + table.ValueAt(2, 1).ToString(), "14");
    // The picture arrives as the bytes of its file, known by the PNG signature.
    EXPECT_TRUE(table.ValueAt(0, 2).ToBytes().startsWith("\x89PNG"));

    importer.SkipFirstRows = 0;
    // A nested table has a number of its own in the same count. Number 3 is past the last table
    // and is an error, while 0, used in the next test, gives no rows and no error.
    importer.TableNumber = 2;
    EXPECT_EQ(ImportTexts(importer, DataFile("python.docx"), {"1"}), "nested");
    importer.TableNumber = 3;
    EXPECT_THAT(ErrorOf([&] { ImportTexts(importer, DataFile("python.docx"), {"1"}); }), Contains("python.docx"));
}

TEST(DocxImport, SpansTakeAGridColumnEachAndMergesFillOnlyWhenAsked)
{
    const auto cell = [](const QByteArray& properties, const QByteArray& paragraphs) {
        return "<w:tc><w:tcPr>" + properties + "</w:tcPr>" + paragraphs + "</w:tc>";
    };
    const auto text = [](const QByteArray& runs) { return "<w:p>" + runs + "</w:p>"; };
    const auto run = [](const QByteArray& text) { return "<w:r><w:t>" + text + "</w:t></w:r>"; };
    // The first cell spans three grid columns, so the one after it is column 4 and not 2. Runs
    // within a paragraph are joined directly, c and d to cd, while paragraphs are parted by a
    // carriage return.
    const QByteArray rows = "<w:tr>" + cell(R"(<w:gridSpan w:val="3"/>)", text(run("a")))
                            + cell({}, text(run("ab")) + text(run("c") + run("d"))) + "</w:tr><w:tr>"
                            + cell(R"(<w:vMerge w:val="restart"/>)", text(run("x"))) + "</w:tr><w:tr>"
                            + cell("<w:vMerge/>", text({})) + cell({}, text(run("y"))) + "</w:tr>";
    const QString file = TempFile(
        "spans.docx",
        MakeZip({{"word/document.xml", "<w:document><w:body><w:tbl>" + rows + "</w:tbl></w:body></w:document>"}}));
    TFennick3Docx importer;
    importer.TableNumber = 1;
    EXPECT_EQ(ImportTexts(importer, file, {"1", "2", "4"}), "a||ab\rcd x|| |y|");
    importer.NeedFillMerge = true;
    // The span fills column 2 with a, and the vertical merge hands x down to the row below. In the
    // middle row column 2 stays empty, since it has no cell there.
    EXPECT_EQ(ImportTexts(importer, file, {"1", "2", "4"}), "a|a|ab\rcd x|| x|y|");
    importer.TableNumber = 0;
    EXPECT_EQ(ImportTexts(importer, file, {"1"}), "");

    // Content controls and custom markup may wrap rows, cells and paragraphs.
    const auto control = [](const QByteArray& content) {
        return "<w:sdt><w:sdtContent>" + content + "</w:sdtContent></w:sdt>";
    };
    // The second cell is wrapped in a control and its paragraph in another one, so the wrappers
    // have to be looked through at each level. The second row has a single cell and leaves column
    // 2 empty.
    const QByteArray wrapped =
        control("<w:tr>" + cell({}, text(run("a"))) + control(cell({}, control(text(run("b"))))) + "</w:tr>")
        + "<w:customXml><w:tr>" + cell({}, text(run("c"))) + "</w:tr></w:customXml>";
    importer.TableNumber = 1;
    EXPECT_EQ(
        ImportTexts(importer,
                    TempFile("wrapped.docx", MakeZip({{"word/document.xml", "<w:document><w:body><w:tbl>" + wrapped
                                                                                + "</w:tbl></w:body></w:document>"}})),
                    {"1", "2"}),
        "a|b c|");
}

TEST(DocxImport, ACellReadsAsItNowStandsWithItsLineBreaksButNoPageBreaks)
{
    const auto run = [](const QByteArray& content) { return "<w:r>" + content + "</w:r>"; };
    // Moved and deleted runs are read as if the changes were accepted: what moveFrom and del hold
    // is left out, what moveTo and ins hold is kept. The page break and the empty drawing add
    // nothing, and the plain break becomes a carriage return.
    const QByteArray paragraph = "<w:p>" + run("<w:t>a</w:t><w:tab/>") + run(R"(<w:br w:type="page"/><w:t>b</w:t>)")
                                 + "<w:moveFrom>" + run("<w:t>gone</w:t>") + "</w:moveFrom><w:moveTo>"
                                 + run("<w:t>c</w:t>") + "</w:moveTo><w:ins>" + run("<w:t>d</w:t>") + "</w:ins><w:del>"
                                 + run("<w:t>gone</w:t>") + "</w:del>" + run("<w:br/><w:t>e</w:t>")
                                 + run("<w:drawing/>") + "</w:p>";
    const QString file =
        TempFile("changes.docx", MakeZip({{"word/document.xml", "<w:document><w:body><w:tbl><w:tr><w:tc>" + paragraph
                                                                    + "</w:tc></w:tr></w:tbl>"
                                                                      "</w:body></w:document>"}}));
    TFennick3Docx importer;
    importer.TableNumber = 1;
    EXPECT_EQ(ImportTexts(importer, file, {"1"}), "a\tbcd\re");
}

TEST(OdsImport, ReadsWhatAnOfficeSuiteWrote)
{
    TFennick3ODS importer;
    importer.SheetName = "DATA";
    importer.SkipFirstRows = 1;
    EXPECT_EQ(ImportTexts(importer, DataFile("office.ods"), {"A", "b"}), "1|Ada 2|Борис  & <co> 3|Zoë");
    // The columns of a sheet are named by letters, so the number 1, which a table in a text
    // document would accept, is refused here.
    EXPECT_EQ(ErrorOf([&] { ImportTexts(importer, DataFile("office.ods"), {"1"}); }), "Map value 1 is not valid");
    importer.SheetName = "Other";
    EXPECT_THAT(ErrorOf([&] { ImportTexts(importer, DataFile("office.ods"), {"A"}); }), Contains("Other"));
}

TEST(OdsImport, ExpandsRepeatsButNotTheEmptyEnd)
{
    // The short tags are expanded by OpenDocument; x stands for a cell covered by a merge. The
    // annotation is no part of the cell's text, and the blanks written as a count of 2 become two
    // blanks. The last row is repeated 1,048,000 times but holds nothing, so it must not add any
    // records.
    const QString file = OpenDocument(
        "<r rep-rows='2'><c rep-cols='2'><p>a</p></c><c><p><text:s text:c='2'/>b</p></c></r>"
        "<r><c span-cols='2' span-rows='2'><office:annotation><p>note</p></office:annotation><p>m</p></c><x/></r>"
        "<r><x/><x/><c><p>1<text:span>2</text:span> <text:span>3</text:span></p><p>4</p></c></r>"
        "<r rep-rows='1048000'><c/><c rep-cols='1023'/></r>");
    TFennick3ODS importer;
    importer.SheetName = "T";
    EXPECT_EQ(ImportTexts(importer, file, {"A", "B", "C"}), "a|a|  b a|a|  b m|| ||12 3\r\n4");
    // The merge covers two columns and two rows, so column B has m in the third and the fourth
    // record.
    importer.NotExpandMergedValue = false;
    EXPECT_EQ(ImportTexts(importer, file, {"B"}), "a a m m");

    // A few bytes of markup ask for 1,000,000 rows of 16,000 filled cells, 16 billion in all. This
    // has to be refused before the repeats are expanded.
    const QString bomb = OpenDocument("<r rep-rows='1000000'><c rep-cols='16000'><p>a</p></c></r>");
    EXPECT_THAT(ErrorOf([&] { ImportTexts(importer, bomb, {"A"}); }), Contains("too large"));
}

TEST(OdsImport, AMergeFillsAsManyColumnsAndRowsAsItSpans)
{
    // One merge three columns wide, one two rows high.
    const QString file = OpenDocument("<r><c span-cols='3'><p>w</p></c><x/><x/></r>"
                                      "<r><c span-rows='2'><p>t</p></c><c><p>z</p></c><c/></r>"
                                      "<r><x/><c><p>y</p></c><c/></r>");
    TFennick3ODS importer;
    importer.SheetName = "T";
    importer.NotExpandMergedValue = false;
    // The wide merge fills only its own row and the high one only its own column, so z and y keep
    // their places beside t.
    EXPECT_EQ(ImportTexts(importer, file, {"A", "B", "C"}), "w|w|w t|z| t|y|");
    importer.NotExpandMergedValue = true;
    EXPECT_EQ(ImportTexts(importer, file, {"A", "B", "C"}), "w|| t|z| |y|");
}

TEST(OdsImport, BlanksThatOnlyIndentTheFileAreNoPartOfACell)
{
    // The blanks with a line break between a and b are dropped, while the single blank on one line
    // between b and c is text. The result is "ab c".
    const QString file = OpenDocument(
        "<r><c><p><text:span>a</text:span>\n      <text:span>b</text:span> <text:span>c</text:span></p></c></r>");
    TFennick3ODS importer;
    importer.SheetName = "T";
    EXPECT_EQ(ImportTexts(importer, file, {"A"}), "ab c");
}

TEST(OdsImport, TheParagraphsOfAListInACellAreLinesOfThatCell)
{
    // The second item holds a list of its own, and c still becomes a line like the others, without
    // a mark for its depth.
    const QString file = OpenDocument("<r><c><p>a</p><text:list><text:list-item><p>b</p></text:list-item>"
                                      "<text:list-item><text:list><text:list-item><p>c</p></text:list-item></text:list>"
                                      "</text:list-item></text:list></c></r>");
    TFennick3ODS importer;
    importer.SheetName = "T";
    EXPECT_EQ(ImportTexts(importer, file, {"A"}), "a\r\nb\r\nc");
}

TEST(OdtImport, JoinsRunsAndFlattensSubTables)
{
    TFennick3ODT importer;
    importer.SheetName = "table2";
    importer.UseHeader = true;
    EXPECT_EQ(ImportTexts(importer, DataFile("office.odt"), {"1", "2"}), "1|one bold link\r\nsecond |\r\n 4|");

    // The sub-table has two columns and two rows, so its outer row becomes two records: d stands
    // beside the first of them and the second has only c. The covered cell takes up column 2, so d
    // is in column 3. A note's number and body are both left out of the text.
    const QString file = OpenDocument(
        "<r><c><table:table table:is-sub-table='true'><r><c><p>a</p></c><c><p>b</p></c></r><r><c><p>c</p></c></r>"
        "</table:table></c><x/><c><p>d<text:tab/>e<text:line-break/>f</p></c></r><r><c rep-cols='2'/><c><p>g"
        "<text:note><text:note-citation>1</text:note-citation><text:note-body><p>note</p></text:note-body></text:note>"
        "</p></c></r>");
    importer.SheetName = "T";
    importer.UseHeader = false;
    EXPECT_EQ(ImportTexts(importer, file, {"1", "2", "3"}), "a|b|d\te\r\nf c|| ||g");
    importer.UseComplexTables = false;
    // With this setting off a nested table is not flattened but refused.
    EXPECT_EQ(ErrorOf([&] { ImportTexts(importer, file, {"1"}); }), "Trying to convert complex tables");

    // A table within a cell is part of that cell and no table to choose of its own.
    TODTFile document;
    document.SetFileName(file);
    document.Load();
    ASSERT_EQ(document.Workbook.Sheets.size(), 1u);
    EXPECT_EQ(document.Workbook.Sheets.at(0).Name, "T");
}

TEST(XlsxImport, SkipsTheFirstCellsOfARangeAndCountsTheSkippedRows)
{
    QByteArray rows;
    for (const char* row : {"1", "2", "3", "4"})
        rows += Format("<row><c><v>%s1</v></c><c><v>%s2</v></c><c><v>%s3</v></c></row>", row, row, row).toUtf8();
    const QString file = TempFile("skips.xlsx", MakeZip(WorkbookParts(rows)));
    struct Case {
        QString Map;
        int Rows;
        int Cols;
        QString Values;
        int Total;
        int LastLine;
    };
    // Skipped columns shorten a range along a row and leave one down a column as it is, and
    // skipped rows do the reverse. The total is the 4 rows of the sheet less the skipped rows,
    // whatever the map picks. The last line is the skipped rows plus the records plus one: 2 + 2 +
    // 1 = 5 in the last case.
    for (const auto& [map, skipRows, skipCols, values, total, lastLine] :
         {Case{"A1-A4", 1, 0, "21 31 41", 3, 5}, Case{"A1-A4", 0, 2, "11 21 31 41", 4, 5},
          Case{"A1-C1", 0, 1, "12 13", 4, 3}, Case{"A1-C1", 2, 1, "12 13", 2, 5}}) {
        TFennick3Xlsx importer;
        importer.SheetName = "S";
        importer.SkipFirstRows = skipRows;
        importer.SkipFirstCols = skipCols;
        EXPECT_EQ(ImportTexts(importer, file, {map}), values) << map.toStdString() << skipRows << skipCols;
        EXPECT_EQ(importer.TotalRecCount, total) << map.toStdString() << skipRows << skipCols;
        EXPECT_EQ(importer.CurrentLine(), lastLine) << map.toStdString() << skipRows << skipCols;
    }
}

TEST(OdsImport, AHeadingInACellIsALineOfThatCell)
{
    // The heading is a different element from a paragraph, yet it has to be read as a line in the
    // same way and in its written place.
    const QString file = OpenDocument("<r><c><text:h>Top</text:h><p>a</p></c></r>");
    TFennick3ODS importer;
    importer.SheetName = "T";
    EXPECT_EQ(ImportTexts(importer, file, {"A"}), "Top\r\na");
}

} // namespace
} // namespace quillon::test
