// What each style setting of the office, page and table formats writes, read back as the file's readers see it.

#include "exportlib/access/access_export.h"
#include "exportlib/dbf/dbf_export.h"
#include "exportlib/export_template.h"
#include "exportlib/office/docx_export.h"
#include "exportlib/office/odf_export.h"
#include "exportlib/office/xlsx_export.h"
#include "exportlib/pdf/pdf_export.h"
#include "exportlib/rtf/rtf_export.h"
#include "exportlib/support/export_test.h"

#include <regex>

namespace quillon {
namespace {

using StyleRules = test::TExportTest;

// Captions are off, so the data is row 1 of the sheet and the script can read A1 to D1. Strips go
// by column here, which makes the strip at index 1 that of column B and the one at index 2 that of
// column C.
TEST_F(StyleRules, AWorkbooksCellsTakeTheAlignmentsAndFontOfTheirStrip)
{
    // One strip for each column, so that each cell shows one pair of alignments.
    TMemoryDataSet row({{"A"}, {"B"}, {"C"}, {"D"}}, {{QString("a"), QString("b"), QString("c"), QString("d")}});
    using enum TMSCellAlignment;
    using enum TMSCellVerticalAligment;
    const std::pair<TMSCellAlignment, TMSCellVerticalAligment> strips[] = {
        {caLeft, cvaBottom}, {caRight, cvaTop}, {caCenter, cvaMiddle}, {caJustify, cvaBottom}};
    TZundel4Xlsx exporter;
    exporter.AllowCaptions = false;
    exporter.XlsxOptions.StripStyleType = TMSStripStyleType::ssColumn;
    for (const auto& [horizontal, vertical] : strips) {
        // The reference is used within this turn of the loop alone, because a later emplace_back
        // may move the styles already in the list.
        TXlsxCellStyle& strip = exporter.XlsxOptions.StripStylesList.emplace_back();
        strip.Alignment = horizontal;
        strip.VerticalAligment = vertical;
    }
    // A TColor holds red in its lowest byte, so 0x336699 is red 99, green 66 and blue 33, and the
    // workbook names it as FF996633 with the opaque alpha in front.
    exporter.XlsxOptions.StripStylesList[1].Font.Color = TColor(0x336699);
    exporter.XlsxOptions.StripStylesList[2].Font.Size = 8;
    Run(exporter, row, "out.xlsx");
    // The reader gives None where the file states no alignment, which is the case for left and
    // bottom. Columns A and D keep the font untouched and so its theme colour. Changing no more
    // than the size, as in C, already gives the cell a font with a plain black of its own.
    EXPECT_EQ(Python("import openpyxl\ns = openpyxl.load_workbook('out.xlsx').active\n"
                     "for c in 'ABCD':\n    f = s[c + '1'].font\n"
                     "    print(c, s[c + '1'].alignment.horizontal, s[c + '1'].alignment.vertical, f.sz,"
                     " f.color.rgb if f.color.type == 'rgb' else f.color.type)"),
              "A None None 11.0 theme\nB right top 11.0 FF996633\nC center center 8.0 FF000000\n"
              "D justify None 11.0 theme");
}

// The header line, the caption, the value and the footer line are four rows of the same table, so
// the script can walk them in one loop. It prints "none" for a cell that has no border element at
// all. The size is in eighths of a point, so 4 is a line of half a point.
TEST_F(StyleRules, ADocumentsBordersAreThoseChosenOnCaptionsAndDataAlone)
{
    TZundel4Docx exporter;
    exporter.Header = {"Top"};
    exporter.Footer = {"End"};
    exporter.DocxOptions.UseBorder = true;
    exporter.DocxOptions.Border = {TDocxBorderStyle::dbsDouble, clRed};
    EXPECT_EQ(WriteOneCell(exporter, "out.docx",
                           "import docx\nq = docx.oxml.ns.qn\n"
                           "for r in docx.Document('out.docx').tables[0].rows:\n"
                           "    b = r.cells[0]._tc.tcPr.find(q('w:tcBorders'))\n"
                           "    print(r.cells[0].text, 'none' if b is None else ' '.join(e.tag.split('}')[1] + '=' +"
                           " e.get(q('w:val')) + '/' + e.get(q('w:sz')) + '/' + e.get(q('w:color')) for e in b))"),
              "Top none\n"
              "A top=double/4/FF0000 left=double/4/FF0000 bottom=double/4/FF0000 right=double/4/FF0000\n"
              "x top=double/4/FF0000 left=double/4/FF0000 bottom=double/4/FF0000 right=double/4/FF0000\n"
              "End none");
}

TEST_F(StyleRules, ADocumentsPageIsTheOneOfItsOrientation)
{
    // The pattern wants the page size and the margins next to each other, in that order. The
    // second line asks a reader that interprets the orientation, because swapped sizes alone would
    // not tell it that the page lies on its side.
    const QString read = "import re, zipfile, docx\n"
                         "x = zipfile.ZipFile('out.docx').read('word/document.xml').decode()\n"
                         "print(re.search('<w:pgSz[^>]*/><w:pgMar[^>]*/>', x)[0])\n"
                         "print(docx.Document('out.docx').sections[0].orientation)";
    // Lengths are in twentieths of a point: 11906 by 16838 is an A4 sheet. In landscape the two
    // sizes change places and the margins turn with the sheet: the left margin of 1701 becomes the
    // top one, and the top one of 1134 the right one.
    for (const auto& [orientation, seen] :
         {std::pair{TZundelPageOrientation::poPortrait,
                    R"(<w:pgSz w:w="11906" w:h="16838"/><w:pgMar w:top="1134" w:right="850" w:bottom="1134" )"
                    R"(w:left="1701" w:header="708" w:footer="708" w:gutter="0"/>)"
                    "\nPORTRAIT (0)"},
          {TZundelPageOrientation::poLandscape,
           R"(<w:pgSz w:w="16838" w:h="11906" w:orient="landscape"/><w:pgMar w:top="1701" w:right="1134" )"
           R"(w:bottom="850 " w:left="1134" w:header="708" w:footer="708" w:gutter="0"/>)"
           "\nLANDSCAPE (1)"}}) {
        TZundel4Docx exporter;
        exporter.DocxOptions.PageOrientation = orientation;
        EXPECT_EQ(WriteOneCell(exporter, "out.docx", read), seen) << static_cast<int>(orientation);
    }
}

TEST_F(StyleRules, ADocumentsRunCarriesEachFontStyleOfItsStyle)
{
    using enum TFontStyle;
    // The first pair fixes the type of the list, and the braces after it are converted to that
    // type. The cases cover a style alone as well as two together, so a style that replaced
    // another instead of joining it would show.
    for (const auto& [style, seen] : {std::pair{TFontStyles{fsStrikeOut}, "False False True"},
                                      {TFontStyles{fsItalic}, "False True False"},
                                      {TFontStyles{fsBold, fsStrikeOut}, "True False True"}}) {
        TZundel4Docx exporter;
        exporter.AllowCaptions = false;
        exporter.DocxOptions.DataStyle.Font.Style = style;
        // The reader answers None for a style that the run does not mention, and bool turns that
        // into False. An absent mark and one that is switched off therefore count as the same.
        EXPECT_EQ(WriteOneCell(exporter, "out.docx",
                               "import docx\nf = docx.Document('out.docx').tables[0].rows[0].cells[0].paragraphs[0]"
                               ".runs[0].font\nprint(bool(f.bold), bool(f.italic), bool(f.strike))"),
                  seen);
    }
}

TEST_F(StyleRules, ADocumentsHighlightOfNoColourIsNoHighlight)
{
    TZundel4Docx exporter;
    exporter.AllowCaptions = false;
    // Highlighting is switched on, so its absence from the file can come from nothing but the
    // colour hcNone. The script searches the raw XML for the element's name.
    exporter.DocxOptions.DataStyle.UseHighlight = true;
    exporter.DocxOptions.DataStyle.HighlightColor = TMSHighlightColor::hcNone;
    EXPECT_EQ(
        WriteOneCell(exporter, "out.docx",
                     "import zipfile\nprint('w:highlight' in zipfile.ZipFile('out.docx').read('word/document.xml')"
                     ".decode())"),
        "False");
}

/// Prints, for each style of content.xml named in the list, what the script's expression gives of it.
QString OpenDocumentStyles(const QString& names, const QString& expression)
{
    // The names come as the text of a Python list, and the expression may use s for the style and
    // the helpers cell and para. A name that is missing, or a style without the properties asked
    // for, ends the script with an error; its text is part of what Python() answers, so the
    // comparison fails and shows it.
    return "from odf import opendocument, style\n"
           "styles = {s.getAttribute('name'): s for s in "
           "opendocument.load('out').automaticstyles.getElementsByType(style.Style)}\n"
           "cell = lambda s, a: s.getElementsByType(style.TableCellProperties)[0].getAttribute(a)\n"
           "para = lambda s, a: s.getElementsByType(style.ParagraphProperties)[0].getAttribute(a)\n"
           "for n in "
           + names + ":\n    s = styles[n]\n    print(n, " + expression + ")";
}

// The data style and three strips show where a border comes from: the first strip borrows that of
// the data style, the second has its own, and the third has neither. People has two rows, yet the
// third strip's style is defined as well.
TEST_F(StyleRules, ASheetsStylesTakeTheirAlignmentsAndTheirStripsTheBorderChosen)
{
    TZundel4ODS exporter;
    using enum TODFTextAlignment;
    using enum TODFTextVerticalAligment;
    TZundelODSOptions& options = exporter.ODSOptions;
    options.StripStyle = TODFStripStyleType::sstRow;
    options.DataStyle.Border = {TODFBorderStyle::bsODFSolid, 2, clRed};
    const struct {
        TODFTextAlignment Horizontal;
        TODFTextVerticalAligment Vertical;
        bool DataBorder;
    } strips[] = {{taODFRight, taODFTop, true}, {taODFCenter, taODFMiddle, false}, {taODFJustify, taODFBottom, false}};
    for (const auto& [horizontal, vertical, dataBorder] : strips) {
        TODSCellParagraphStyle& strip = options.StripStylesList.emplace_back();
        strip.Alignment = horizontal;
        strip.VerticalAligment = vertical;
        strip.UseDataStyleBorder = dataBorder;
    }
    // The first strip has a border of its own that it does not use; the second uses its own.
    options.StripStylesList[0].Border = {TODFBorderStyle::bsODFSolid, 1, clBlue};
    options.StripStylesList[1].Border = {TODFBorderStyle::bsODFSolid, 1, clBlue};
    Run(exporter, People);
    // Right is written as "end" and the default alignment as "start", the names the format uses.
    // One unit of border width comes out as 0.035cm, so the width of 2 gives 0.070cm.
    EXPECT_EQ(Python(OpenDocumentStyles("['DataStyle', 'StripStyle1', 'StripStyle2', 'StripStyle3']",
                                        "para(s, 'textalign'), cell(s, 'verticalalign'), cell(s, 'border')")),
              "DataStyle start bottom 0.070cm solid #ff0000\n"
              "StripStyle1 end top 0.070cm solid #ff0000\n"
              "StripStyle2 center middle 0.035cm solid #0000ff\n"
              "StripStyle3 justify bottom none");
}

TEST_F(StyleRules, ASheetsHeaderAndFooterCellsAndFontNamesAreTheirOwn)
{
    TZundel4ODS exporter;
    exporter.Header = {"Top"};
    exporter.Footer = {"End"};
    // The name holds characters that XML reserves. They have to be escaped in both parts, or the
    // parser in the script would fail or read another name.
    exporter.ODSOptions.DataStyle.Font.Name = "A&B \"C\" <D>";
    Run(exporter, People);
    // The helper n completes a namespace with the attribute asked for, since ElementTree keeps
    // full namespaces in its names. Rows 0, 1 and -1 are the header, the captions and the footer,
    // and the first cell stands for its row.
    EXPECT_EQ(Python("import zipfile, xml.etree.ElementTree as x\nz = zipfile.ZipFile('out')\n"
                     "n = lambda e, a: e.get('{urn:oasis:names:tc:opendocument:xmlns:' + a)\n"
                     "for part in ('content.xml', 'styles.xml'):\n"
                     "    r = x.fromstring(z.read(part))\n"
                     "    print(*sorted(n(f, 'svg-compatible:1.0}font-family') for f in r.iter() if f.tag.endswith("
                     "'}font-face')), sep='|')\n"
                     "c = x.fromstring(z.read('content.xml'))\n"
                     "rows = [r for r in c.iter() if r.tag.endswith('}table-row')]\n"
                     "print(*[n(rows[i][0], 'table:1.0}style-name') for i in (0, 1, -1)])"),
              "A&B \"C\" <D>|Arial\nA&B \"C\" <D>|Arial\nHeader CaptionRow Footer");
}

TEST_F(StyleRules, EachColumnOfASheetOrATextTableIsDeclared)
{
    TMemoryDataSet data({{"A"}, {"B"}, {"C"}}, {{QString("a"), QString("b"), QString("c")}});
    TZundel4ODS sheet;
    TZundel4ODT text;
    // Both exporters go through pointers to their common base, so one loop covers them. The
    // expected text has the style's name three times: a single declaration with a repeat count
    // would print it once and fail.
    for (TZundel4Text* exporter : std::initializer_list<TZundel4Text*>{&sheet, &text}) {
        Run(*exporter, data);
        EXPECT_EQ(Python("from odf import opendocument, table\n"
                         "print(*[c.getAttribute('stylename') for c in opendocument.load('out').getElementsByType("
                         "table.TableColumn)])"),
                  "DefaultColumnStyle DefaultColumnStyle DefaultColumnStyle")
            << (exporter == &sheet ? "ODS" : "ODT");
    }
}

// The limit is applied on loading, where a template can bring any number: 40 comes down to 10, -3
// goes up to 0, and 7 stays as it is.
TEST(StyleRulesOfTemplates, AStoredBorderWidthIsKeptBetweenNoneAndTen)
{
    for (const auto& [stored, width] : {std::pair{"40", 10}, {"-3", 0}, {"7", 7}}) {
        TIniFile ini;
        ini.SetText(QString("[Cell]\nBorderWidth=%1\n").arg(stored));
        TExportTemplate loading(ini, true);
        TODSCellParagraphStyle style;
        style.Exchange(loading, "Cell");
        EXPECT_EQ(style.Border.BorderWidth, width) << stored;
    }
}

// Three columns and two rows give each kind of cell: inner, last column (Ender), last row (Layer)
// and the corner that is both. The edges are in the cell styles, while the paragraph styles stay
// the same across a row, wherever the cell stands.
TEST_F(StyleRules, ATextTablesEdgesAndParagraphStylesFollowTheirRowsAndColumns)
{
    TMemoryDataSet data({{"A", ftInteger}, {"B", ftInteger}, {"C", ftInteger}}, {{1, 2, 3}, {4, 5, 6}});
    TZundel4ODT exporter;
    exporter.ODTOptions.Border.BorderStyle = TODFBorderStyle::bsODFSolid;
    Run(exporter, data);
    // Only a cell of the last row has a bottom edge, and only one of the last column a right edge.
    EXPECT_EQ(Python(OpenDocumentStyles("['DataCellStyle', 'EnderDataCellStyle', 'LayerDataCellStyle', "
                                        "'LayerEnderDataCellStyle']",
                                        "cell(s, 'borderbottom'), cell(s, 'borderright')")),
              "DataCellStyle none none\nEnderDataCellStyle none 0.017cm solid #000000\n"
              "LayerDataCellStyle 0.017cm solid #000000 none\n"
              "LayerEnderDataCellStyle 0.017cm solid #000000 0.017cm solid #000000");
    EXPECT_EQ(Python("from odf import opendocument, table, text\n"
                     "for r in opendocument.load('out').text.getElementsByType(table.TableRow):\n"
                     "    print(*[p.getAttribute('stylename') for p in r.getElementsByType(text.P)])"),
              "CaptionRow CaptionRow CaptionRow\nDataStyle DataStyle DataStyle\nDataStyle DataStyle DataStyle");
}

TEST_F(StyleRules, APdfsGridLinesRunAlongTheTableInTheirColourOnEveryPage)
{
    TMemoryDataSet data({{"N", ftInteger}, {"T", ftString, 4}}, Numbered(100));
    TZundel4PDF exporter;
    exporter.Options.GridLineColor = clRed;
    const std::string pdf = Run(exporter, data);
    // This matches a move and the line drawn from it, written as plain text, and captures x and y
    // of both ends. The coordinates are compared as text: equal y means a line across, equal x a
    // line down. A slanted line, or one without length, is reported as a failure.
    const std::regex line(R"(([0-9.]+) ([0-9.]+) m \r([0-9.]+) ([0-9.]+) l \r)");
    int across = 0, down = 0;
    for (auto each = std::sregex_iterator(pdf.begin(), pdf.end(), line); each != std::sregex_iterator(); ++each) {
        const std::smatch& ends = *each;
        if (ends[2] == ends[4] && ends[1] != ends[3])
            ++across;
        else if (ends[1] == ends[3] && ends[2] != ends[4])
            ++down;
        else
            ADD_FAILURE() << ends[0];
    }
    EXPECT_GT(across, 0);
    // Three lines down each of the three pages: both edges and the one between the columns.
    EXPECT_EQ(down, 9);
    // Each page starts in black, so that each draws its first line after naming the colour again.
    std::size_t pages = 0;
    // RG sets the colour of lines as red, green and blue, so this is pure red. If a page does not
    // name it, find answers npos, the largest value, and both comparisons fail. The second one
    // also keeps a colour on a later page from counting for this one.
    for (std::size_t at = 0; (at = pdf.find("stream\r\n", at)) != std::string::npos; ++pages, ++at) {
        const std::size_t end = pdf.find("endstream", at);
        const std::size_t colour = pdf.find("1.000000 0.000000 0.000000 RG\r", at);
        EXPECT_LT(colour, pdf.find(" m \r", at)) << pages;
        EXPECT_LT(colour, end) << pages;
    }
    EXPECT_EQ(pages, 3u);
}

TEST_F(StyleRules, AnRtfTablesColumnsAreAsWideAsTheCaptionsLettersAndFollowEachOther)
{
    TMemoryDataSet data({{"A", ftString, 4}, {"B", ftString, 2}}, {{"a", "b"}});
    // Answers the right edges of the cells in the order they are written. The check for two edges
    // below also shows that they are written once for the table and not again for each row.
    const auto edges = [&](TZundel4RTF& exporter) {
        const std::string text = Run(exporter, data);
        std::vector<int> found;
        const std::regex edge(R"(\\cellx([0-9]+))");
        for (auto each = std::sregex_iterator(text.begin(), text.end(), edge); each != std::sregex_iterator(); ++each)
            found.push_back(std::stoi((*each)[1]));
        return found;
    };
    TZundel4RTF usual;
    const std::vector<int> plain = edges(usual);
    ASSERT_EQ(plain.size(), 2u);
    // From a left edge of 36 twips, each column takes its characters of an "X" and a gap of 10.
    const int letter = (plain[0] - 36 - 10) / 4;
    EXPECT_GT(letter, 0);
    // The division above drops a remainder, so this equation proves that the width is a whole
    // number of letters. With a letter of 120 twips the edges would be 36 + 480 + 10 = 526 and 526
    // + 240 + 10 = 776.
    EXPECT_EQ(plain[0], 36 + 4 * letter + 10);
    EXPECT_EQ(plain[1], plain[0] + 2 * letter + 10);
    // The captions' font measures the columns, the data's does not.
    TZundel4RTF largeData;
    largeData.Options.DataStyle.Font.Size = 20;
    EXPECT_EQ(edges(largeData), plain);
    TZundel4RTF largeCaptions;
    largeCaptions.Options.CaptionStyle.Font.Size = 20;
    // Four larger letters must exceed four usual ones by more than three, so a letter at size 20
    // has to be over 1.75 times as wide as the usual one.
    EXPECT_GT(edges(largeCaptions).at(0), plain[0] + 3 * letter);
}

// The searched text runs from the default font to the brace that opens the next group, so nothing
// may stand between the page settings and the content. Landscape needs its own control word as
// well as the exchanged sizes.
TEST_F(StyleRules, AnRtfPageIsTheOneOfItsOrientation)
{
    for (const auto& [orientation, page] :
         {std::pair{TZundelPageOrientation::poPortrait, "\\f0\\fs20\r\n\\paperw11906\r\n\\paperh16838\r\n{"},
          {TZundelPageOrientation::poLandscape, "\\f0\\fs20\r\n\\landscape\r\n\\paperw16838\r\n\\paperh11906\r\n{"}}) {
        TZundel4RTF exporter;
        exporter.Header = {"Top"};
        exporter.Options.PageOrientation = orientation;
        EXPECT_NE(Run(exporter, People).find(page), std::string::npos) << page;
    }
}

// In a font table a semicolon ends the name, braces open and close groups, and a backslash starts
// a control word. Left in the name they would break the table, so "A;B{C}\D" becomes ABCD.
TEST_F(StyleRules, AnRtfFontTableLeavesOutTheMarksOfItsSyntaxFromAFontsName)
{
    TZundel4RTF exporter;
    exporter.Options.DataStyle.Font.Name = "A;B{C}\\D";
    EXPECT_TRUE(
        Run(exporter, People)
            .starts_with("{\\rtf1\\ansi\\deff0\\deftab720\r\n{\\fonttbl{\\f0\\fnil Arial;}{\\f1\\fnil ABCD;}}\r\n"));
}

// Block 0 of the memo file is its header, so the first memo is in block 1 and the second, as the
// first is short, in block 2. Both numbers in a record are padded on the left: the flag and ten
// characters of memo, then eleven of number, make 22.
TEST_F(StyleRules, ADBaseMemoFieldNamesItsBlockRightAligned)
{
    TMemoryDataSet data({{"NOTE", ftOraClob}, {"N", ftInteger}}, {{QString("first"), 1}, {QString("second"), 2}});
    TZundel4DBF exporter;
    const std::string content = Run(exporter, data, "out.dbf");
    // The header of two fields ends at byte 97; each record is its flag, ten bytes of memo and eleven of number.
    const std::size_t records = 32 + 2 * 32 + 1;
    ASSERT_GE(content.size(), records + 2 * 22);
    EXPECT_EQ(content.substr(records, 22), "          1          1");
    EXPECT_EQ(content.substr(records + 22, 22), "          2          2");
}

// The precision of 38 and the scale of 30 are both dropped for 28 and 10, rather than cutting the
// precision and keeping a scale that is larger than it. The value 1.5 then reads back with ten
// decimals.
TEST_F(StyleRules, AnAccessDecimalWhoseScaleItCannotHoldTakesTheUsualPrecisionAndScale)
{
    // A decimal holds 28 digits: a scale above that cannot be kept, whatever the column's precision.
    TMemoryDataSet data({{.FieldName = "P", .DataType = ftFMTBcd, .Precision = 38, .Scale = 30}}, {{1.5}});
    TZundel4Access exporter;
    exporter.DataSet = &data;
    exporter.TableName = "T";
    exporter.DatabaseName = Path("out.mdb");
    exporter.Execute();
    EXPECT_EQ(Python("import os\nos.system('mdb-schema --no-relations out.mdb | grep -v \"^--\"')\n"
                     "os.system('mdb-export -H out.mdb T')"),
              "CREATE TABLE [T]\n (\n\t[P]\t\t\tNumeric (28, 10)\n);\n\n\n1.5000000000");
}

} // namespace
} // namespace quillon
