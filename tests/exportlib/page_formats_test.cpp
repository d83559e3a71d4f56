/*
 * Exports small data sets to PDF and RTF and checks the results in two ways. Run returns the
 * written document as a string, which the tests search or compare byte by byte; it also leaves a
 * file that the scripts given to Python open, so Run has to come before Python in a test. PDF
 * pages are judged by what qpdf and the pdftotext, pdffonts and pdftoppm tools report, while RTF
 * is compared as text. The tests of page options, font subsets and loaded styles call those types
 * directly, without an export. The tools and several fonts, DejaVu Sans among them, have to be
 * installed.
 */
#include "exportlib/export_template.h"
#include "exportlib/pdf/pdf_export.h"
#include "exportlib/pdf/true_type.h"
#include "exportlib/rtf/rtf_export.h"
#include "exportlib/support/export_test.h"

#include <QStandardPaths>

namespace quillon {
namespace {

using PageFormats = test::TExportTest;

// Prelude of the scripts that read pages. It prints the exit code of qpdf first, which is why the
// expected outputs begin with "0\n", and leaves s and pages for the code appended to it. pdftotext
// ends each page with a form feed, so the split gives one empty piece too many, which [:-1] drops.
const QString ReadPages =
    "import subprocess as s\nprint(s.run(['qpdf', '--check', 'out'], capture_output=True).returncode)\n"
    "pages = s.check_output(['pdftotext', '-layout', 'out', '-'], text=True).split('\\f')[:-1]\n";

TEST_F(PageFormats, PdfBreaksPagesAndHasItsCaptionsOnTheFirst)
{
    // The caption takes the place of one row: the first page holds N and 35 rows, the second 36
    // rows (36 to 71) and the third the remaining 29.
    TMemoryDataSet data({{"N", ftInteger}}, Numbered(100));
    TZundel4PDF exporter;
    // The boxes end one point short of the A4 size of 595 by 842. The print area leaves 85 points
    // at the left, 57 at the bottom, 594 - 552 = 42 at the right and 841 - 784 = 57 at the top.
    EXPECT_NE(Run(exporter, data).find("/MediaBox [0 0 594 841]\r/TrimBox [85 57 552 784]"), std::string::npos);
    EXPECT_EQ(Python(ReadPages + "for p in pages: print(p.split()[0], p.split()[-1])"), "0\nN 35\n36 71\n72 100");
}

TEST_F(PageFormats, PdfOfOneLineHasItsObjectsInTheirOrder)
{
    TMemoryDataSet data({{"N", ftInteger}}, Numbered(1));
    TZundel4PDF exporter;
    const std::string pdf = Run(exporter, data);
    // The content and its length, the outlines, four fonts, the resources, the page tree, the page and the catalogue.
    EXPECT_TRUE(pdf.starts_with("%PDF-1.3\r1 0 obj\r<< /Length 2 0 R >>\rstream\r\n"));
    // The parts are searched one by one, so their order follows from the object numbers and
    // references in them. The first xref offset is 9 because "%PDF-1.3\r" is nine bytes long, and
    // the size of 12 counts the eleven objects and the free entry 0.
    for (const char* part :
         {"endstream\rendobj\r2 0 obj\r", "3 0 obj\r<< /Type /Outlines\r/Count 0\r>>\rendobj\r",
          "4 0 obj\r<< /Type /Font\r", "7 0 obj\r<< /Type /Font\r",
          "8 0 obj\r<< /Font <</DataFont 4 0 R /CaptionFont 5 0 R /HeaderFont 6 0 R /FooterFont 7 0 R  >> "
          "/ProcSet [ /PDF /Text ] >>",
          "9 0 obj\r<< /Type /Pages\r/Count 1\r/Kids [10 0 R ]\r>>\rendobj\r",
          "10 0 obj\r<< /Type /Page\r/Parent 9 0 R\r/Resources 8 0 R\r",
          "/Contents 1 0 R\r>>\rendobj\r11 0 obj\r<< /Type /Catalog \r/Pages 9 0 R \r/Outlines 3 0 R \r>>",
          "xref\r0 12\r0000000000 65535 f \r0000000009 00000 n \r", "trailer\r<< /Size 12\r/Root 11 0 R\r>>"})
        EXPECT_NE(pdf.find(part), std::string::npos) << part;
    EXPECT_TRUE(pdf.ends_with("%%EOF"));
    EXPECT_EQ(Python(ReadPages + "print(pages[0].split())"), "0\n['N', '1']");
}

TEST_F(PageFormats, PdfLosesNothingOfARowTallerThanAPage)
{
    // Parentheses and backslashes delimit and escape strings in PDF, so an unescaped one would
    // lose text or break the file. The value has 1500 characters, far beyond the field's width of
    // 10.
    TMemoryDataSet data({{"T", ftString, 10}}, {{QString("(é\\").repeated(500)}});
    TZundel4PDF exporter;
    exporter.Options.PageOptions.SetOrientation(TZundelPageOrientation::poLandscape);
    EXPECT_NE(Run(exporter, data).find("/TrimBox [57 42 784 509]"), std::string::npos);
    // All white space is removed before comparing, since the breaks between lines and pages are
    // not part of the value. The four backslashes become two in the script and one in the Python
    // string.
    EXPECT_EQ(Python(ReadPages + "print(''.join(''.join(pages).split()) == 'T' + '(é\\\\' * 500)"), "0\nTrue");
}

TEST_F(PageFormats, PdfStartsARowTallerThanAPageOnTheFirstPage)
{
    // Without captions and a header the row starts at the top of the first page, which it has to itself.
    TMemoryDataSet data({{"T", ftString, 10}}, {{QString("(é\\").repeated(500)}});
    TZundel4PDF exporter;
    exporter.AllowCaptions = false;
    exporter.Options.PageOptions.SetOrientation(TZundelPageOrientation::poLandscape);
    const std::string pdf = Run(exporter, data);
    // More than one page shows that the row really is too tall, and text on each of them shows
    // that no blank page was put before it.
    EXPECT_EQ(Python(ReadPages + "print(len(pages) > 1, all(p.split() for p in pages))"), "0\nTrue True");
    // Its first line stands a line of 15 points below the top of the print area at 509, as no header is above it.
    EXPECT_NE(pdf.find("\r66 494 Td "), std::string::npos) << pdf.substr(0, 100);
}

TEST_F(PageFormats, PdfTurnsItsPageOnlyWhenItsOrientationChanges)
{
    TZundel4PDF exporter;
    // The second call asks for the orientation the page already has. If it swapped the sides
    // again, the boxes would be those of a portrait page.
    for (int times = 0; times < 2; ++times)
        exporter.Options.PageOptions.SetOrientation(TZundelPageOrientation::poLandscape);
    EXPECT_NE(Run(exporter, Numbers).find("/MediaBox [0 0 841 594]\r/TrimBox [57 42 784 509]"), std::string::npos);
}

TEST(PdfPageOptions, EachFormatHasItsSizeInPointsWhicheverWayThePageIsTurned)
{
    using enum TZundelPageFormat;
    TZundelPDFPageOptions page;
    // A page that nobody has set up is an A4 page.
    EXPECT_EQ(page.Size(), QSize(595, 842));
    for (const auto& [format, size] : {std::pair{pfLetter, QSize(612, 792)},
                                       {pfLegal, QSize(612, 1008)},
                                       {pfA3, QSize(842, 1191)},
                                       {pfA4, QSize(595, 842)},
                                       {pfA5, QSize(420, 595)},
                                       {pfB5_JIS, QSize(516, 729)},
                                       {pfUS_Std_Fanfold, QSize(1071, 792)},
                                       {pfFanfold, QSize(612, 864)}}) {
        // In portrait the size is the table's own, and the format reads back as it was set,
        // although PageFormat gives pfUser once a size is set by hand.
        page.SetPageFormat(format);
        EXPECT_EQ(page.Size(), size) << int(format);
        EXPECT_EQ(page.PageFormat(), format);
    }
    // A landscape page takes a format across; turned back, it has its size and margins as before.
    page.Margins = {10, 20, 30, 40};
    // The margins turn with the paper: the left 10 becomes the top, the top 20 the right, the
    // right 30 the bottom and the bottom 40 the left. Turning back has to undo exactly this.
    page.SetOrientation(TZundelPageOrientation::poLandscape);
    // The format is set while the page lies across, so its 420 by 595 has to be swapped on the way
    // in; otherwise the later turn to portrait would give 595 by 420.
    page.SetPageFormat(pfA5);
    EXPECT_EQ(page.Size(), QSize(595, 420));
    EXPECT_EQ(page.Margins, QMargins(40, 10, 20, 30));
    page.SetOrientation(TZundelPageOrientation::poPortrait);
    EXPECT_EQ(page.Size(), QSize(420, 595));
    EXPECT_EQ(page.Margins, QMargins(10, 20, 30, 40));
    // A size of its own makes the format the user's, which keeps the size.
    page.SetSize({300, 400});
    EXPECT_EQ(page.PageFormat(), pfUser);
    page.SetPageFormat(pfUser);
    EXPECT_EQ(page.Size(), QSize(300, 400));
}

TEST(PdfPageOptions, LengthsAreShownInTheUnitsOfThePage)
{
    using enum TZundelUnits;
    // An inch has 72 points, so 1.5 inches are 108. Results are rounded, not cut off: 10 mm are
    // 28.35 points and give 28, while 0.3 inches are 21.6 and give 22.
    EXPECT_EQ(UnitsToPoints(unInch, 1.5), 108);
    EXPECT_EQ(UnitsToPoints(unMillimeter, 25.4), 72);
    EXPECT_EQ(UnitsToPoints(unMillimeter, 10), 28);
    EXPECT_EQ(UnitsToPoints(unInch, 0.3), 22);
    EXPECT_EQ(UnitsToPoints(unDot, 10.4), 10);
    // Inches to a hundredth, millimetres and dots whole.
    EXPECT_DOUBLE_EQ(PointsToUnits(unInch, 100), 1.39);
    // 100 points are 35.28 mm, shown as 35, and 1.3889 inches, shown as 1.39. A length shown and
    // read back may therefore differ from the one it started as.
    EXPECT_DOUBLE_EQ(PointsToUnits(unMillimeter, 100), 35);
    EXPECT_DOUBLE_EQ(PointsToUnits(unDot, 7), 7);
}

TEST(PdfPageOptions, ALengthHalfwayBetweenTwoPointsGoesToTheEvenOne)
{
    // As a user may type them: dots with a half, inches with four places.
    using enum TZundelUnits;
    // 1.3125 inches are exactly 94.5 points and go down to the even 94, as 10.5 goes to 10, while
    // 11.5 goes up to 12. 1.3194 inches are 94.9968 points, which is no half and simply goes to
    // the nearest, 95.
    const std::tuple<TZundelUnits, double, int> cases[] = {
        {unDot, 10.5, 10}, {unDot, 11.5, 12}, {unInch, 1.3125, 94}, {unInch, 1.3194, 95}};
    for (const auto& [units, length, points] : cases)
        EXPECT_EQ(UnitsToPoints(units, length), points) << length;
}

TEST_F(PageFormats, PdfNarrowsAndWrapsColumnsThatPassThePageEdge)
{
    QList<TFieldDef> fields;
    TRow row;
    // Twelve columns of 30 characters are far wider than a portrait page, so they have to be
    // narrowed. The break inside each value checks that wrapping copes with line ends already
    // there.
    for (int column = 1; column <= 12; ++column) {
        fields += TFieldDef{Format("COLUMN_%d", column), ftString, 30};
        row.push_back(Format("value %d of column %d\nafter a line break", column * 1000, column));
    }
    TMemoryDataSet data(fields, {row});
    TZundel4PDF exporter;
    // Wrapped cells are read line by line across the columns, which mixes their text. The script
    // therefore compares the sorted letters, which finds lost or doubled ones but not their order.
    // The limit of 553 is the right edge of the print area, 552, with a point to spare.
    Run(exporter, data);
    // Every letter of the captions and the values is on the one page, and inside it.
    EXPECT_EQ(Python(ReadPages
                     + "import re\n"
                       "wanted = ''.join(f'COLUMN_{c}value {c * 1000} of column {c}after a line break' "
                       "for c in range(1, 13))\n"
                       "print(len(pages), sorted(''.join(''.join(pages).split())) == sorted(''.join(wanted.split())))\n"
                       "boxes = s.check_output(['pdftotext', '-bbox', 'out', '-'], text=True)\n"
                       "print(max(float(x) for x in re.findall(r'xMax=\"([0-9.]+)\"', boxes)) <= 553)"),
              "0\n1 True\nTrue");
}

TEST_F(PageFormats, PdfShowsEveryLetterOfItsUnicodeFont)
{
    // The field name is Cyrillic so that the caption, too, needs letters beyond the Latin ones,
    // and with them a bold face that has them.
    TMemoryDataSet data({{"ИМЯ", ftWideString, 40}},
                        {{"Жук (ёж) and Ελληνικά"}, {"café – “quoted” ½"}, {"漢字かな한글 😀🦀 (ok)"}});
    TZundel4PDF exporter;
    exporter.Options.CaptionFont.BaseFont = TPDFFontName::poHelveticaBold;
    // An embedded subset has a tag and a plus sign before its font name. The blank and slash after
    // "+DejaVuSans" keep that part from being found in "+DejaVuSansBold".
    const std::string pdf = Run(exporter, data);
    // A bold font takes the bold face.
    // East Asian letters and emoji come from fonts of their own.
    for (const char* part : {"/Subtype /CIDFontType2", "+DejaVuSans /", "+DejaVuSansBold /", "+DroidSansFallbackFull /",
                             "+NanumGothic /", "+Symbolahint /"})
        EXPECT_NE(pdf.find(part), std::string::npos) << part;
    // Runs of blanks are folded and empty lines dropped, because the -layout option pads the text
    // to imitate the page.
    EXPECT_EQ(
        Python(ReadPages
               + "print(*[' '.join(line.split()) for line in pages[0].splitlines() if line.strip()], "
                 "sep='\\n')"),
        "0\nИМЯ\nЖук (ёж) and Ελληνικά\ncafé – “quoted” ½\n漢字かな한글 😀🦀 (ok)");
}

TEST_F(PageFormats, PdfNamesTheFaceOfAFontOfTheSystemByItsStyle)
{
    TMemoryDataSet data({{"T", ftString, 4}}, {{"x"}});
    using enum TFontStyle;
    // A style is appended to the family name after a comma, and bold with italic make the one word
    // BoldItalic. The script looks for the whole name in a list, so "DejaVuSans" does not match
    // "DejaVuSans,Bold".
    const std::pair<TFontStyles, const char*> cases[] = {{{}, "DejaVuSans"},
                                                         {{fsBold}, "DejaVuSans,Bold"},
                                                         {{fsItalic}, "DejaVuSans,Italic"},
                                                         {{fsBold, fsItalic}, "DejaVuSans,BoldItalic"}};
    for (const auto& [style, name] : cases) {
        TZundel4PDF exporter;
        exporter.AllowCaptions = false;
        // UserFont is given together with this switch, and the captions are off, so that the data
        // font is the one whose name is looked for.
        exporter.Options.DataFont.UseUserFont = true;
        exporter.Options.DataFont.UserFont = {"DejaVu Sans", 10, clBlack, style};
        Run(exporter, data);
        // The reader lists the fonts with their names in the first column, after two heading lines.
        EXPECT_EQ(Python(QString("import subprocess as s\n"
                                 "print('%1' in [l.split()[0] for l in s.check_output(['pdffonts', 'out'], text=True)"
                                 ".splitlines()[2:]])")
                             .arg(name)),
                  "True")
            << name;
    }
}

TEST_F(PageFormats, PdfTextsOfTheWesternAndMacintoshEncodingsReadAsWritten)
{
    // The accented letters have different bytes in the two encodings: é is E9 in WinAnsi and 8E in
    // MacRoman. They read back correctly only if the text is written in the same encoding that the
    // font object names.
    TMemoryDataSet data({{"T", ftString, 20}}, {{"café déjà"}});
    for (const TPDFFontEncoding encoding :
         {TPDFFontEncoding::poWinAnsiEncoding, TPDFFontEncoding::poMacRomanEncoding}) {
        TZundel4PDF exporter;
        exporter.Options.DataFont.FontEncoding = exporter.Options.CaptionFont.FontEncoding = encoding;
        const std::string pdf = Run(exporter, data);
        EXPECT_NE(pdf.find(encoding == TPDFFontEncoding::poMacRomanEncoding ? "/MacRomanEncoding" : "/WinAnsiEncoding"),
                  std::string::npos);
        EXPECT_EQ(Python(ReadPages + "print(pages[0].split())"), "0\n['T', 'café', 'déjà']") << int(encoding);
    }
}

TEST_F(PageFormats, PdfDrawsTheLettersOfItsFontSubset)
{
    // The same page with and without its letters: the subset's outlines put ink where the letters stand.
    TZundel4PDF exporter;
    exporter.AllowCaptions = false;
    // The third argument names the output, so that both files exist side by side when the script
    // compares them.
    for (const auto& [name, text] : {std::pair{"letters", "Жук ёж"}, {"blank", ""}}) {
        TMemoryDataSet data({{"T", ftWideString, 40}}, {{QString(text)}});
        Run(exporter, data, name);
    }
    // pdftoppm writes a grey PGM image. Splitting at the first three line ends sets its header
    // apart from the pixels, of which those darker than 128 count as ink. The margin of 10 pixels
    // keeps a few stray ones from passing as letters.
    EXPECT_EQ(Python("import subprocess as s\n"
                     "def ink(name):\n"
                     "    s.run(['pdftoppm', '-r', '40', '-gray', '-singlefile', name, name], check=True)\n"
                     "    return sum(1 for b in open(name + '.pgm', 'rb').read().split(b'\\n', 3)[3] if b < 128)\n"
                     "print(ink('letters') > ink('blank') + 10)"),
              "True");
}

TEST(PdfFontSubset, EveryTableCarriesItsChecksum)
{
    // The font is read from the system's data folders, and the test stops at the assertion if it
    // cannot be loaded.
    const auto font = TTrueTypeFont::Load(
        QStandardPaths::locate(QStandardPaths::GenericDataLocation, "fonts/truetype/dejavu/DejaVuSans.ttf"));
    ASSERT_TRUE(font);
    // One Latin and one Cyrillic letter are kept, given as glyph numbers and not as characters.
    const QByteArray subset = font->Subset({font->GlyphOf('A'), font->GlyphOf(U'Ж')});
    // The cast to quint8 comes first because char may be signed: a byte of 0x80 or more would
    // otherwise fill the upper bits of the result with ones.
    const auto byte = [&](qsizetype at) { return quint32(quint8(subset[at])); };
    // Reads a big-endian number of the given count of bytes, as TrueType stores them; bytes 01 02
    // give 258.
    const auto number = [&](qsizetype at, int size) {
        quint32 value = 0;
        for (int place = 0; place < size; ++place)
            value = value << 8 | byte(at + place);
        return value;
    };
    const int count = int(number(4, 2));
    ASSERT_GT(count, 0);
    for (int index = 0; index < count; ++index) {
        // The table records follow a header of 12 bytes and take 16 bytes each, so record 2 starts
        // at 44. In a record, the tag is at 0, the checksum at 4, the offset at 8 and the length
        // at 12.
        const qsizetype record = 12 + 16 * index;
        const qsizetype offset = number(record + 8, 4), length = number(record + 12, 4);
        // Stops before the loops below would read past the end of the subset.
        ASSERT_LE(offset + length, subset.size());
        // The font format's sum: the table's big-endian 32-bit words, the last one filled up with zero bytes.
        quint32 sum = 0;
        // A table of 10 bytes gives three words, the last of two bytes and two zeros. The padding
        // comes from the length and not from the file, so bytes that follow the table never count.
        // The sum wraps at 32 bits, as the format has it.
        for (qsizetype at = 0; at < length; at += 4) {
            quint32 word = 0;
            for (qsizetype place = at; place < at + 4; ++place)
                word = word << 8 | (place < length ? byte(offset + place) : 0);
            sum += word;
        }
        EXPECT_EQ(number(record + 4, 4), sum) << subset.mid(record, 4).toStdString() << " of " << length << " bytes";
    }
}

TEST_F(PageFormats, RtfDocumentHasItsBlocksInTheirOrder)
{
    TMemoryDataSet data({{"T", ftString, 4}}, {{"a\\b"}});
    TZundel4RTF exporter;
    exporter.Options.PageOrientation = TZundelPageOrientation::poLandscape;
    exporter.Options.HeaderStyle.Alignment = TrtfTextAlignment::talFill;
    exporter.Options.HeaderStyle.Font.Color = clRed;
    // This drops only \cbpat from the footer. Its \highlight2 stays, as that has a switch of its
    // own, AllowHighlight.
    exporter.Options.FooterStyle.AllowBackground = false;
    exporter.Header = {"Top"};
    exporter.Footer = {"End"};
    // The header's font colour is listed before its background; a block without a background has no blank after its
    // alignment.
    const std::string footer =
        "\\pard\r\n\\par\r\n{\\ql\r\n{\\highlight2\\f0\\fs20\\cf0 \\u69?\\u110?\\u100?}\r\n\\par\r\n}\r\n}";
    // The whole document is compared, so a changed blank or line end anywhere fails here. Paper
    // sizes are in twips, twentieths of a point, and font sizes in half points, so \fs20 is 10
    // points. The final brace of the footer string closes the document.
    EXPECT_EQ(
        Run(exporter, data),
        "{\\rtf1\\ansi\\deff0\\deftab720\r\n{\\fonttbl{\\f0\\fnil Arial;}{\\f1\\fnil Arial;}}\r\n"
        "{\\colortbl\\red0\\green0\\blue0;\\red255\\green0\\blue0;\\red255\\green255\\blue255;}\r\n"
        "\\f0\\fs20\r\n\\landscape\r\n\\paperw16838\r\n\\paperh11906\r\n"
        "{\\qj\\cbpat2 \r\n{\\highlight2\\f0\\fs20\\cf1 \\u84?\\u111?\\u112?}\r\n\\par\r\n}\r\n"
        "\\par\r\n\\trowd\\trql\\trgaph0\\trleft36\r\n"
        "\\clbrdrl\\brdrs\\brdrw10 \\clbrdrr\\brdrs\\brdrw10 \\clbrdrt\\brdrs\\brdrw10 \\clbrdrb\\brdrs\\brdrw10 "
        "\r\n\\cellx586\r\n"
        "\\f0\\fs20\r\n\\pard\\intbl\\li30\\ri30\\cbpat2\\qc{\\highlight2\\f0\\fs20\\cf0\\b \\u84?}\\cell\\row\r\n"
        "\\f0\\fs20\r\n\\pard\\intbl\\li30\\ri30\\cbpat2\\highlight2\\ql{\\f0\\fs20\\cf0 \\u97?\\\\\\u98?}\\cell\\row\r\n"
            + footer);
    // A stopped run lists the footer's lines plainly before its block.
    exporter.OnExportedRecord = [&](int) { exporter.Abort(); };
    // The record is complete before the handler stops the run, so its row is still closed by \row
    // ahead of the footer.
    EXPECT_TRUE(
        Run(exporter, data).ends_with("\\cell\\row\r\n\\pard\r\n\\par\r\n\\par\r\n\\u69?\\u110?\\u100?\r\n" + footer));
}

TEST_F(PageFormats, RtfBreaksACellOnceAtEachLineEndOfEitherKind)
{
    // A carriage return with a line feed is one line end. Were it taken for two, its cell would
    // hold two \par words, the pattern below would not match it, and the count would be 2.
    TMemoryDataSet data({{"T", ftString, 4}}, {{"a\r\nb"}, {"a\rb"}, {"a\nb"}});
    TZundel4RTF exporter;
    const QString page = QString::fromStdString(Run(exporter, data));
    EXPECT_EQ(page.count("\\u97?\\par \\u98?"), 3) << page.toStdString();
}

TEST(RtfStyles, ALoadedStyleTakesTheDefaultsForWhatItsSectionLeavesOut)
{
    TIniFile ini;
    ini.SetText("[Caption]\nFontSize=12\n");
    TExportTemplate loading(ini, true);
    // The style starts from the caption defaults, which are bold and centred, as the captions in
    // the RTF documents here show. After loading both are gone: a key that is left out does not
    // keep the value the style had before.
    TrtfStyle style = TRTFOptions().CaptionStyle;
    style.Exchange(loading, "Caption");
    EXPECT_EQ(style.Font.Size, 12);
    EXPECT_TRUE(style.Font.Style.IsEmpty());
    EXPECT_EQ(style.Alignment, TrtfTextAlignment::talLeft);
}

TEST_F(PageFormats, RtfListsLateFontsAndColoursAtTheTop)
{
    // The first value gathers what needs escaping: a brace, a letter beyond Latin, a backslash and
    // a line end. The second gets its own font from the handler.
    TMemoryDataSet data({{"T"}}, {{"{Ж\\\n"}, {"b"}});
    TZundel4RTF exporter;
    // Rows count from zero, so this styles the second record, after the first has been laid out.
    // Courier and red must still appear in the tables at the top, and take index 2 there because
    // Arial fills 0 and 1 and black and white are listed already.
    exporter.OnGetDataStyle = [](int row, int, TrtfStyle& style) {
        if (row == 1)
            style.Font = {"Courier", 8, clRed};
    };
    const std::string text = Run(exporter, data);
    EXPECT_TRUE(text.starts_with(
        "{\\rtf1\\ansi\\deff0\\deftab720\r\n{\\fonttbl{\\f0\\fnil Arial;}{\\f1\\fnil Arial;}{\\f2\\fnil Courier;}}\r\n"
        "{\\colortbl\\red0\\green0\\blue0;\\red255\\green255\\blue255;\\red255\\green0\\blue0;}"));
    EXPECT_NE(text.find(R"( \u123?\u1046?\\\par }\cell\row)"), std::string::npos);
    EXPECT_TRUE(text.ends_with("\\f2\\fs16\\cf2 \\u98?}\\cell\\row\r\n\\pard\r\n}"));
    // A caption has its highlight in its group, and a data cell before it.
    EXPECT_NE(text.find(R"(\pard\intbl\li30\ri30\cbpat1\qc{\highlight1\f0\fs20\cf0\b \u84?}\cell\row)"),
              std::string::npos);
    EXPECT_NE(text.find(R"(\pard\intbl\li30\ri30\cbpat1\highlight1\ql{\f2\fs16\cf2 \u98?}\cell\row)"),
              std::string::npos);
}

TEST_F(PageFormats, RtfCountsTheRowsOfItsStyleHandlerFromTheFirstRecordOfTheSource)
{
    TZundel4RTF exporter;
    exporter.SkipRecCount = 3;
    exporter.ExportRecCount = 2;
    QList<int> rows;
    exporter.OnGetDataStyle = [&](int row, int, TrtfStyle&) { rows += row; };
    Run(exporter, Numbers);
    // The two exported records are reported as 3 and 4, their places in the source counted from
    // zero, and not as 0 and 1.
    EXPECT_EQ(rows, (QList<int>{3, 4}));
}

TEST_F(PageFormats, RtfStripsFollowRowsOrColumnsAsChosen)
{
    // Each cell's background tells its strip: cells of one strip share a colour, and the two strips differ.
    TMemoryDataSet data({{"A", ftString, 2}, {"B", ftString, 2}}, {{"a1", "b1"}, {"a2", "b2"}});
    TrtfStyle first, second;
    // Both styles need a background, because the search below goes back to the nearest \cbpat; a
    // cell without one would be given the colour of the cell before it.
    first.AllowBackground = second.AllowBackground = true;
    first.BackgroundColor = clRed;
    second.BackgroundColor = clBlue;
    const struct {
        TrtfStripType Strips;
        std::string Pattern; // of the cells a1 b1 a2 b2
    } cases[] = {{TrtfStripType::stRow, "AABB"}, {TrtfStripType::stCol, "ABAB"}};
    for (const auto& each : cases) {
        TZundel4RTF exporter;
        exporter.Options.StripType = each.Strips;
        exporter.Options.StripStyles = {first, second};
        const std::string text = Run(exporter, data);
        std::vector<std::string> backgrounds;
        std::string pattern;
        for (const char* cell : {"a1", "b1", "a2", "b2"}) {
            const std::size_t end = text.find(Format("\\u%d?\\u%d?}\\cell", int(cell[0]), int(cell[1])).toStdString());
            ASSERT_NE(end, std::string::npos) << cell;
            const std::size_t tag = text.rfind("\\cbpat", end);
            // The six characters of "\cbpat" are skipped and the digits after them end the tag.
            const std::string background = text.substr(tag, text.find_first_not_of("0123456789", tag + 6) - tag);
            const auto seen = std::ranges::find(backgrounds, background);
            // Colours are lettered in the order they first appear, so the pattern does not depend
            // on their places in the colour table. With strips by column, a1 is A, b1 is new and
            // becomes B, and a2 and b2 repeat them.
            pattern += char('A' + (seen - backgrounds.begin()));
            if (seen == backgrounds.end())
                backgrounds.push_back(background);
        }
        EXPECT_EQ(pattern, each.Pattern) << int(each.Strips);
    }
}

TEST_F(PageFormats, RtfCellsCarryEachFontStyleOfTheirStyle)
{
    TMemoryDataSet data({{"T", ftString, 1}}, {{"a"}});
    using enum TFontStyle;
    // The style word stands right after the colour and is ended by a blank, which RTF takes as
    // part of the word and not as text.
    for (const auto& [flag, word] :
         {std::pair{fsBold, "\\b"}, {fsItalic, "\\i"}, {fsUnderline, "\\ul"}, {fsStrikeOut, "\\strike"}}) {
        TZundel4RTF exporter;
        exporter.Options.DataStyle.Font.Style = {flag};
        EXPECT_NE(Run(exporter, data).find("\\cf0" + std::string(word) + " \\u97?}\\cell"), std::string::npos) << word;
    }
}

TEST_F(PageFormats, PdfAlignsEachColumnAsItIsSet)
{
    TMemoryDataSet data({{"LEFT", ftString, 4}, {"MID", ftString, 4}, {"RIGHT", ftInteger}},
                        {{"a", "b", 1}, {"aaaa", "bbbb", 999}});
    TZundel4PDF exporter;
    // Only MID is set. The other two columns show what a type gives by itself: text stands at the
    // left and integers at the right.
    exporter.ColumnsAlign = {"MID=C"};
    // The script maps each word to its left and right edge, then prints which edges of the short
    // and the long value lie within a point of each other. As the values differ in width, a column
    // has just one such edge, and so one name a line.
    Run(exporter, data);
    // The short and the long value of a column share their left edge, their middle or their right edge.
    EXPECT_EQ(
        Python(
            "import re, subprocess as s\n"
            "b = s.check_output(['pdftotext', '-bbox', 'out', '-'], text=True)\n"
            "w = {m[2]: (float(m[0]), float(m[1])) for m in "
            "re.findall(r'<word xMin=\"([0-9.]+)\" yMin=\"[0-9.]+\" xMax=\"([0-9.]+)\" yMax=\"[0-9.]+\">([^<]*)<', b)}\n"
            "edges = {'left': lambda x: x[0], 'middle': lambda x: (x[0] + x[1]) / 2, 'right': lambda x: x[1]}\n"
            "for short, long in (('a', 'aaaa'), ('b', 'bbbb'), ('1', '999')):\n"
            "    print(*[name for name, at in edges.items() if abs(at(w[short]) - at(w[long])) < 1])"),
        "left\nmiddle\nright");
}

TEST_F(PageFormats, RtfAlignsEachCellAsItsColumnIsSet)
{
    TMemoryDataSet data({{"LEFT", ftString, 4}, {"MID", ftString, 4}, {"RIGHT", ftInteger}}, {{"a", "b", 1}});
    TZundel4RTF exporter;
    exporter.ColumnsAlign = {"MID=C"};
    // The small c checks that the letter may be in either case. RIGHT is not listed and so takes
    // the centre from the captions' style.
    exporter.Options.CaptionAligns = {"LEFT=R", "MID=c"};
    exporter.Options.CaptionStyle.Alignment = TrtfTextAlignment::talCenter;
    // Exports anew with the options as they are at the call, and returns the alignment words of
    // the three captions and the three values. They are the last \q word before the end of each
    // cell, three characters long.
    const auto alignments = [&] {
        const std::string text = Run(exporter, data);
        std::string found;
        for (const QString cell : {"LEFT", "MID", "RIGHT", "a", "b", "1"}) {
            QString escaped;
            for (const QChar letter : cell)
                escaped += Format("\\u%d?", int(letter.unicode()));
            const std::size_t end = text.find((escaped + "}\\cell").toStdString());
            // Naming the cell that was not found makes the failed comparison say what is missing.
            if (end == std::string::npos)
                return "no " + cell.toStdString();
            found += text.substr(text.rfind("\\q", end), 3) + ' ';
        }
        return found;
    };
    EXPECT_EQ(alignments(), "\\qr \\qc \\qc \\ql \\qc \\qr ");
    // A caption that is not listed takes the alignment of the captions' style; a listed one of no known letter is left.
    exporter.Options.CaptionAligns = {"MID=x"};
    exporter.Options.CaptionStyle.Alignment = TrtfTextAlignment::talRight;
    EXPECT_EQ(alignments(), "\\qr \\ql \\qr \\ql \\qc \\qr ");
    exporter.Options.CaptionStyle.Alignment = TrtfTextAlignment::talLeft;
    EXPECT_EQ(alignments(), "\\ql \\ql \\ql \\ql \\qc \\qr ");
    // The list names a column, not its caption: here the captions of LEFT and MID are each other's names.
    exporter.Captions = {"LEFT=MID", "MID=LEFT"};
    exporter.Options.CaptionAligns = {"MID=R"};
    // The results are listed by caption text. LEFT is now the text over column MID, so the first
    // entry is \qr, and the text MID over column LEFT keeps the style's \ql.
    EXPECT_EQ(alignments(), "\\qr \\ql \\ql \\ql \\qc \\qr ");
}

TEST_F(PageFormats, PdfTextsTakeTheColoursOfTheirFonts)
{
    TMemoryDataSet data({{"N", ftInteger}}, Numbered(2));
    TZundel4PDF exporter;
    exporter.Options.CaptionFont.FontColor = clRed;
    exporter.Options.DataFont.FontColor = clBlue;
    exporter.Footer = {"end"};
    const std::string pdf = Run(exporter, data);
    // Each change of colour is written once, before the first text in the new colour.
    std::string colours;
    // Each setting of a colour ends with "rg", and what stands between the previous carriage
    // return and it are the three parts from 0 to 1. Two rows give only one blue entry, since the
    // colour is already set for the second.
    for (std::size_t at = 0; (at = pdf.find(" rg\r", at)) != std::string::npos; ++at)
        colours += pdf.substr(pdf.rfind('\r', at) + 1, at - pdf.rfind('\r', at) - 1) + '|';
    EXPECT_EQ(colours, "1.000000 0.000000 0.000000|0.000000 0.000000 1.000000|0.000000 0.000000 0.000000|");

    // Each page starts in black, so that the colour is written again on each of the three.
    TMemoryDataSet pages({{"N", ftInteger}}, Numbered(100));
    // Black captions need no change from the colour a page starts in, so blue is the only one to
    // be written for the rows.
    exporter.Options.CaptionFont.FontColor = clBlack;
    exporter.Footer = {};
    const std::string three = Run(exporter, pages);
    std::vector<std::size_t> streams, blues;
    // Only the openings match: "endstream" is followed by a carriage return without a line feed.
    for (std::size_t at = 0; (at = three.find("stream\r\n", at)) != std::string::npos; ++at)
        streams.push_back(at);
    for (std::size_t at = 0; (at = three.find("0.000000 0.000000 1.000000 rg\r", at)) != std::string::npos; ++at)
        blues.push_back(at);
    ASSERT_EQ(streams.size(), 3u);
    ASSERT_EQ(blues.size(), 3u);
    for (std::size_t page = 0; page < 3; ++page)
        EXPECT_GT(blues[page], streams[page]) << page;
}

TEST_F(PageFormats, PdfHeaderLinesGoOnToTheNextPageAndCellsTakeTheirBackground)
{
    TMemoryDataSet data({{"N", ftInteger}}, Numbered(2));
    TZundel4PDF exporter;
    // 48 lines of 15 points fit into the 727 of the print area. The other 32 go to the second
    // page, which has room left for the caption and both rows.
    for (int line = 1; line <= 80; ++line)
        exporter.Header += Format("Head %d", line);
    Run(exporter, data);
    EXPECT_EQ(Python(ReadPages + "print(len(pages), sum(p.count('Head ') for p in pages), pages[-1].split()[-3:])"),
              "0\n2 80 ['N', '1', '2']");
    // A line goes on to the next page when it would stand below the print area (727 points of 15 a line).
    EXPECT_EQ(Python(ReadPages + "print(pages[0].count('Head '), pages[0].split()[-1])"), "0\n48 48");

    // A cell of its own colour is filled in it before its text; white ones are not filled.
    exporter.Header.clear();
    exporter.OnGetCellParams = [](int row, int, const QString&, TZundelColAlign&, TExportFont&, TColor& background) {
        if (row == 1)
            background = TColor(0x00FF00);
    };
    const std::string pdf = Run(exporter, data);
    // The first fill is also the last, so only the cell the handler coloured was filled.
    EXPECT_EQ(pdf.find(" re f\r"), pdf.rfind(" re f\r")) << pdf;
    const std::size_t filled = pdf.find("0.000000 1.000000 0.000000 rg\r");
    ASSERT_NE(filled, std::string::npos) << pdf;
    EXPECT_LT(filled, pdf.find(" re f\r"));
    // The text of row 1, which is the value 2, has to come after the rectangle, as later drawing
    // in PDF covers what is below it.
    EXPECT_LT(pdf.find(" re f\r"), pdf.find("(2) Tj"));
}

TEST_F(PageFormats, PdfDrawsLettersBeyondItsCodePageInTheWeightOfTheirFont)
{
    // The script lists the DejaVu fonts in the file once each, sorted, without the six letters and
    // plus sign that mark a subset.
    const QString embedded = "import re, subprocess as s\n"
                             "print(*sorted({re.sub('^[A-Z]{6}[+]', '', l.split()[0]) for l in"
                             " s.check_output(['pdffonts', 'out'], text=True).splitlines()[2:] if 'DejaVu' in l}))";
    TMemoryDataSet data({{"Ж", ftString, 4}}, {{"Жук"}});
    TZundel4PDF exporter;
    exporter.Options.DataFont.BaseFont = TPDFFontName::poCourier;
    using enum TPDFFontName;
    // The data font is plain Courier, so DejaVuSans is in each list, and DejaVuSansBold joins it
    // when the caption font is bold. A slant alone brings in no further face: poHelveticaOblique
    // gives only DejaVuSans.
    for (const auto& [caption, fonts] : {std::pair{poHelveticaBold, "DejaVuSans DejaVuSansBold"},
                                         {poHelveticaBoldOblique, "DejaVuSans DejaVuSansBold"},
                                         {poCourierBoldOblique, "DejaVuSans DejaVuSansBold"},
                                         {poTimesBoldItalic, "DejaVuSans DejaVuSansBold"},
                                         {poTimesBold, "DejaVuSans DejaVuSansBold"},
                                         {poHelveticaOblique, "DejaVuSans"},
                                         {poTimesRoman, "DejaVuSans"}}) {
        exporter.Options.CaptionFont.BaseFont = caption;
        Run(exporter, data);
        EXPECT_EQ(Python(embedded), fonts) << static_cast<int>(caption);
    }
}

TEST_F(PageFormats, EveryCourierLaysOutItsColumnsAsAFontOfOneWidth)
{
    using enum TPDFFontName;
    // The place of x depends on how wide the first column is laid out. Its wide and narrow letters
    // take equal room in Courier, but not in a font with letters of different widths.
    TMemoryDataSet data({{"A", ftString, 8}, {"B", ftString, 2}}, {{"WWWWiiii", "x"}});
    TZundel4PDF exporter;
    exporter.AllowCaptions = false;
    const auto secondColumn = [&](TPDFFontName font) {
        exporter.Options.DataFont.BaseFont = font;
        Run(exporter, data);
        return Python("import re, subprocess as s\n"
                      "t = s.check_output(['pdftotext', '-bbox', 'out', '-'], text=True)\n"
                      "print(re.search(r'xMin=\"([0-9.]+)\"[^>]*>x<', t)[1])");
    };
    const std::string courier = secondColumn(poCourier);
    for (const TPDFFontName font : {poCourierBold, poCourierOblique, poCourierBoldOblique})
        EXPECT_EQ(secondColumn(font), courier) << static_cast<int>(font);
    // Times has to give another place; otherwise the equal results above could come from a layout
    // that does not look at the font at all.
    EXPECT_NE(secondColumn(poTimesRoman), courier);
}

TEST_F(PageFormats, RtfStylesWithoutTheirHighlightWriteNone)
{
    TMemoryDataSet data({{"T", ftString, 4}}, {{"a"}});
    TZundel4RTF exporter;
    exporter.Header = {"Top"};
    exporter.Footer = {"End"};
    // A reference is needed here, as the changes have to reach the exporter's own options.
    TRTFOptions& options = exporter.Options;
    for (TrtfStyle* style : {&options.HeaderStyle, &options.FooterStyle, &options.CaptionStyle, &options.DataStyle})
        style->AllowHighlight = false;
    const std::string text = Run(exporter, data);
    EXPECT_EQ(text.find("\\highlight"), std::string::npos) << text;
    // Makes sure that the cell was written, since an empty document would pass the check above as
    // well.
    EXPECT_NE(text.find("\\u97?"), std::string::npos) << text;
}

} // namespace
} // namespace quillon
