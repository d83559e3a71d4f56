/*
 * Exports small in-memory data sets through TZundel4XLS and checks the binary workbook that
 * results, from links, notes and pictures to charts, merges and event handlers. A typical test
 * sets up an exporter, calls Run, passes a script to Python and compares the printed text with the
 * expected one. The scripts read the workbook through xlrd, walk its raw records, or open the XLSX
 * that soffice makes of it. ReadStore and ReadCharts go after ReadRecords, since they use its
 * `records` list and the struct module. Other tests work on the item types directly, for validity,
 * typed values and template round trips. Links, notes, merges and extra cells count their places
 * from 1, while images, aggregates and event columns count from 0, as xlrd does.
 */
#include "exportlib/export_template.h"
#include "exportlib/support/export_test.h"
#include "exportlib/xls/xls_export.h"
#include "foundation/errors.h"
#include "support/testing.h"

#include <QFile>
#include <QImage>
#include <QPainter>

namespace quillon {
namespace {

// The fixture adds to the common export fixture a small source and helpers that make picture
// files, read note shapes and convert workbooks. Expected texts depend on the order and values of
// the three rows: captions stand in row 0, and Ann, Bob and Cy in rows 1 to 3.
class XlsItems : public test::TExportTest {
protected:
    /// A sheet of three people and their amounts.
    TMemoryDataSet Amounts{{{"NAME", ftString, 10}, {"AMOUNT", ftInteger}}, {{"Ann", 3}, {"Bob", 5}, {"Cy", 2}}};

    // Writes a picture of one colour and returns its full path. Qt takes the file format from the
    // suffix of the name, so "dot.bmp" gives a bitmap and "dot.png" a PNG. The check is an EXPECT
    // because gtest's ASSERT macros return without a value and so do not compile in a function
    // that returns one.
    QString Picture(const QString& name, int width, int height, Qt::GlobalColor color = Qt::red) const
    {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(color);
        EXPECT_TRUE(image.save(Path(name)));
        return Path(name);
    }

    /// Of each note's shape in the workbook, the properties of its fill, which stand between its shadow's and its
    /// line's, as the Python expression `picked` takes them from the dictionary `fill`; printed as a list.
    std::string NoteFills(const QString& picked) const
    {
        // Each property is six bytes: a 16-bit id and a 32-bit value, both little-endian. The
        // search finds property 0x158 with the value 0, steps over it and gathers pairs until the
        // id 0x1BF, which ends the fill. Because `at` has moved on by then, the next search starts
        // at the following note. `picked` is pasted into the script as code, so it must be a
        // single Python expression; fill.get(id) yields None for a property the note does not
        // name.
        return Python(
            "import struct, sys, xlrd.compdoc\n"
            "d = xlrd.compdoc.CompDoc(open('out', 'rb').read(), logfile=sys.stderr).get_named_stream('Workbook')\n"
            "at, picked = 0, []\n"
            "while (at := d.find(b'\\x58\\x01\\x00\\x00\\x00\\x00', at)) >= 0:\n"
            "    at += 6\n"
            "    fill = {}\n"
            "    while struct.unpack_from('<H', d, at)[0] != 0x01BF:\n"
            "        fill.update([struct.unpack_from('<HI', d, at)])\n"
            "        at += 6\n"
            "    picked.append("
            + picked
            + ")\n"
              "print(picked)");
    }

    /// Converts the workbook with an outside spreadsheet program, which opens it as a user would.
    void ConvertToXlsx(const QString& name, const QString& format = "xlsx")
    {
        // The private profile directory keeps the run apart from the settings of the user and from
        // an instance that is already open. The result takes the base name of the input, so
        // book.xls becomes book.xlsx, or book.csv with the format "csv", in the test's own folder.
        test::RunProgram("soffice", {"-env:UserInstallation=file://" + Path("profile"), "--headless", "--convert-to",
                                     format, "--outdir", Folder.path(), Path(name)});
    }
};

// formatting_info makes xlrd keep fonts, cell formats, blank cells and merged ranges, which the
// tests look up through `b` and `s`. The text ends with a newline so that a test can append its
// own statements.
const QString OpenBook = "import xlrd\nb = xlrd.open_workbook('out', formatting_info=True)\ns = b.sheet_by_index(0)\n";
// Held as a QString so that it can be joined with + to other script pieces. It leaves `records`, a
// list of pairs of record id and bytes, in the order of the stream.
const QString ReadRecords = test::ReadXlsRecords;

// Puts valid and invalid items of four kinds into one workbook and lists what xlrd finds. The
// invalid ones must vanish without disturbing their neighbours, so the expected text has two
// links, three notes and three merges.
TEST_F(XlsItems, LinksNotesMergesAndExtraCellsReachTheReader)
{
    TZundel4XLS exporter;
    auto& url = exporter.Hyperlinks.Add();
    // Column 256 is the last one the format has. Counted from 0 it is column 255, which is how the
    // expected text shows it.
    url.Col = 256, url.Row = 1, url.Title = "Home", url.Target = "https://example.org/", url.ScreenTip = "Go";
    auto& file = exporter.Hyperlinks.Add();
    file.Col = 4, file.Row = 2, file.Title = "Notes", file.Target = Picture("local.png", 2, 2);
    file.Style = TxlsHyperlinkStyle::hlsLocalFile;
    // With neither title nor target the link is left out, and its screen tip alone does not save
    // it.
    exporter.Hyperlinks.Add().ScreenTip = "Neither title nor target";

    // The column and row keep their defaults here, which do not name a cell.
    exporter.Notes.Add().Lines = {"left out: no cell"};
    auto& skipped = exporter.Notes.Add();
    skipped.Col = 256, skipped.Row = 1, skipped.Lines = {"column 256 leaves no room"};
    auto& first = exporter.Notes.Add();
    // The lines are joined by a newline and the spaces at both ends are dropped: 10 characters,
    // the newline and 11 characters make the 22 of the expected text.
    first.Col = 1, first.Row = 2, first.Lines = {"  First line", "Second line  "};
    auto& blank = exporter.Notes.Add();
    // A note of blanks is still a note. It is written with an empty text of length 0.
    blank.Col = 2, blank.Row = 10, blank.Lines = {" "};
    auto& longer = exporter.Notes.Add();
    // The text is too long for one record, which holds at most 8224 bytes, and its last letter
    // does not fit into one byte. Length 9001 and an intact last letter show that the pieces join
    // up again.
    longer.Col = 3, longer.Row = 12, longer.Lines = {QString(9000, 'x') + "Ж"};

    // The ranges are first column, first row, last column, last row. The second has column 0 and
    // the fourth row 0, so both are left out. xlrd gives rows before columns, from 0 and with the
    // end excluded: {5, 4, 6, 6} comes back as (3, 6, 4, 6).
    for (const auto& [firstCol, firstRow, lastCol, lastRow] :
         {std::tuple{5, 1, 6, 2}, {0, 1, 2, 2}, {5, 4, 6, 6}, {1, 0, 1, 1}, {7, 7, 8, 8}}) {
        auto& range = exporter.MergedCells.Add();
        range.FirstCol = firstCol, range.FirstRow = firstRow, range.LastCol = lastCol, range.LastRow = lastRow;
    }

    auto& number = exporter.Cells.Add();
    // This cell lies on Ann's amount of 3 and replaces it. Text that is not a number becomes 0 in
    // a numeric cell, hence the 0.0 in the expected text.
    number.Col = 2, number.Row = 2;
    number.SetCellType(TxlsCellType::ctNumeric);
    number.SetValue("not a number");
    // A cell without a value is still written for its format: xlrd reports type 6, a blank cell,
    // in an italic font.
    auto& empty = exporter.Cells.Add();
    empty.Col = 3, empty.Row = 6;
    empty.Format.Font.Style = {TxlsFontStyle::xfsItalic};
    auto& flag = exporter.Cells.Add();
    flag.Col = 3, flag.Row = 7;
    flag.SetCellType(TxlsCellType::ctBoolean);
    flag.SetValue(true);
    auto& day = exporter.Cells.Add();
    day.Col = 4, day.Row = 7;
    day.SetCellType(TxlsCellType::ctDateTime);
    // The minutes are `nn` in the exporter's formats and `mm` in the workbook, so the format is
    // translated when written. The expected text shows "yyyy-mm-dd hh:mm".
    day.DateTimeFormat = "yyyy-mm-dd hh:nn";
    // Days are whole numbers and the time is a fraction of a day, so noon on 1 January 2000 is
    // 36526.5.
    day.SetValue(QDateTime(QDate(2000, 1, 1), QTime(12, 0)));

    Run(exporter, Amounts);
    // The lines come in the order of the print calls: links, notes, merges, then the extra cells.
    // The last line checks that the link's title is the text of its cell and is underlined.
    EXPECT_EQ(
        Python(
            OpenBook
            + "for l in s.hyperlink_list: print(l.frowx, l.fcolx, l.desc, l.type, l.url_or_path, l.quicktip)\n"
              "for (r, c), n in sorted(s.cell_note_map.items()): print(r, c, repr(n.text[-12:] if len(n.text) > 99 else n.text), len(n.text))\n"
              "print(sorted(s.merged_cells))\n"
              "print(s.cell_value(1, 1), s.cell_type(5, 2), b.font_list[b.xf_list[s.cell_xf_index(5, 2)].font_index].italic)\n"
              "print(s.cell_value(6, 2), s.cell_type(6, 2), s.cell_value(6, 3), b.format_map[b.xf_list[s.cell_xf_index(6, 3)].format_key].format_str)\n"
              "print(s.cell_value(0, 255), b.font_list[b.xf_list[s.cell_xf_index(0, 255)].font_index].underline_type)"),
        "0 255 Home url https://example.org/ Go\n"
        "1 3 Notes local file "
            + Path("local.png").toStdString()
            + " None\n"
              "1 0 'First line\\nSecond line' 22\n"
              "9 1 '' 0\n"
              "11 2 'xxxxxxxxxxxЖ' 9001\n"
              "[(0, 2, 4, 6), (3, 6, 4, 6), (6, 8, 6, 8)]\n"
              "0.0 6 1\n"
              "1 4 36526.5 yyyy-mm-dd hh:mm\n"
              "Home 1");
}

// Spreadsheets give the number 60 to a 29 February 1900 that did not exist. So 1 January is 1 and
// 28 February 59, but 1 March is 61. A plain count of days from one fixed start would be wrong on
// one side of the gap.
TEST_F(XlsItems, AnExtraCellsDayBeforeMarch1900IsCountedWithoutTheLeapDayThatTheSpreadsheetAdds)
{
    TZundel4XLS exporter;
    int row = 0;
    for (const QDate day : {QDate(1900, 1, 1), QDate(1900, 2, 28), QDate(1900, 3, 1)}) {
        auto& cell = exporter.Cells.Add();
        // Column 5 lies outside the two data columns. The row is raised before use, so the three
        // days take rows 1 to 3, which xlrd reads as rows 0 to 2 of column 4.
        cell.Col = 5, cell.Row = ++row;
        cell.SetCellType(TxlsCellType::ctDateTime);
        cell.SetValue(day.startOfDay());
    }
    Run(exporter, Amounts);
    EXPECT_EQ(Python(OpenBook + "print(s.col_values(4, 0, 3))"), "[1.0, 59.0, 61.0]");
}

TEST_F(XlsItems, ANotesTransparencyBecomesTheOpacityOfItsFill)
{
    TZundel4XLS exporter;
    for (const int transparency : {0, 30, 50, 100}) {
        auto& note = exporter.Notes.Add();
        // The count already includes the note just added, so the notes stand in rows 1, 2, 3 and
        // so on, one to a cell.
        note.Col = 1, note.Row = static_cast<quint16>(exporter.Notes.Count()), note.Lines = {"n"};
        note.Format.FillType = TxlsNoteFillType::nftSolid;
        note.Format.Transparency = transparency;
    }
    // For 30 percent the opacity is 65537 - 30 * 656 = 45857, and for 50 percent 32737. For 100
    // percent the sum would be -63, which is held at 0 and does not wrap round to a huge unsigned
    // number.
    Run(exporter, Amounts);
    // The fill's properties of each note's shape stand between its shadow's and its line's; the opacity falls from
    // 65537 by 656 for each percent of transparency, down to 0, and a note without transparency names none.
    EXPECT_EQ(NoteFills("fill.get(0x182)"), "[None, 45857, 32737, 0]");
}

TEST_F(XlsItems, ANotesGradientGivesItsFillItsKind)
{
    TZundel4XLS exporter;
    using enum TxlsNoteGradient;
    for (const TxlsNoteGradient gradient : {ngrHorizontal, ngrVertical, ngrFromCorner, ngrFromCenter}) {
        auto& note = exporter.Notes.Add();
        note.Col = 1, note.Row = static_cast<quint16>(exporter.Notes.Count()), note.Lines = {"n"};
        note.Format.FillType = TxlsNoteFillType::nftGradient;
        note.Format.Gradient = gradient;
    }
    // Angles are signed degrees in the upper 16 bits of the value: 0xffa6 is -90 and 0xffd3 is
    // -45. The focus 32768 is one half of 65536, the middle of the box. The `in` test prints False
    // where the angle property is absent.
    Run(exporter, Amounts);
    // A gradient from a corner is of kind 5, from the centre 6, and one across 7; from the centre it also focuses.
    // A horizontal one names no angle.
    EXPECT_EQ(NoteFills("(fill.get(0x180), fill.get(0x18D), 0x18B in fill and hex(fill[0x18B]))"),
              "[(7, None, False), (7, None, '0xffa60000'), (5, None, '0xffd30000'), (6, 32768, '0xffd30000')]");
}

// Counted from 0, a note in column c and row r has its box from column c + 1 and row r - 1, two
// columns and five rows further to its end. The note in the first row has no row above it, so its
// box starts at row 0.
TEST_F(XlsItems, ANotesBoxStandsRightOfItsCellFromARowHigher)
{
    TZundel4XLS exporter;
    for (const auto& [col, row] : {std::pair{1, 1}, {2, 2}, {3, 3}, {2, 10}}) {
        auto& note = exporter.Notes.Add();
        note.Col = static_cast<quint16>(col), note.Row = static_cast<quint16>(row), note.Lines = {"n"};
    }
    // The bytes searched for are a record header, of type 0xF010 and length 18, and the flag.
    // After these 10 bytes come eight 16-bit numbers, in which each cell index is followed by an
    // offset; [0::2] keeps the indices. In the drawing group the shape count is 5, four notes and
    // the patriarch, and 1029 is 1024 + 5.
    Run(exporter, Amounts);
    // The client anchor of a note's shape has the flag 3; its first and last column and row, offsets left out.
    EXPECT_EQ(
        Python("import struct, sys, xlrd.compdoc\n"
               "d = xlrd.compdoc.CompDoc(open('out', 'rb').read(), logfile=sys.stderr).get_named_stream('Workbook')\n"
               "at, found = 0, []\n"
               "while (at := d.find(b'\\x00\\x00\\x10\\xf0\\x12\\x00\\x00\\x00\\x03\\x00', at)) >= 0:\n"
               "    at += 10\n"
               "    found.append(struct.unpack_from('<8H', d, at)[0::2])\n"
               "print(found)\n"
               // The drawing group counts the four shapes of the one drawing, and its patriarch.
               "print(struct.unpack_from('<6I', d, d.find(b'\\x00\\x00\\x06\\xf0\\x18\\x00\\x00\\x00') + 8))"),
        "[(1, 0, 3, 5), (2, 0, 4, 5), (3, 1, 5, 6), (2, 8, 4, 13)]\n"
        "(1029, 2, 5, 1, 1, 5)");
}

// Complements the tests that read through xlrd: a full office program must accept the same bytes,
// and its XLSX copy tells what it understood of the link, note, merge, pictures and chart.
TEST_F(XlsItems, AnOutsideProgramShowsTheLinkNoteMergePictureAndChart)
{
    TZundel4XLS exporter;
    auto& link = exporter.Hyperlinks.Add();
    link.Col = 4, link.Row = 1, link.Title = "Site", link.Target = "https://example.org/";
    auto& note = exporter.Notes.Add();
    note.Col = 1, note.Row = 2, note.Lines = {"Checked"};
    auto& range = exporter.MergedCells.Add();
    range.FirstCol = 4, range.FirstRow = 3, range.LastCol = 5, range.LastRow = 4;
    TxlsPicture& picture = exporter.Pictures.Add();
    picture.SetFileName(Picture("dot.png", 40, 30));
    auto& image = exporter.Images.Add();
    // An image refers to its picture by name, not by file. The picture was given no name here, so
    // the one its list generated is asked for.
    image.PictureName = picture.Name(), image.Col = 6, image.Row = 1;
    // A bitmap is stored without its file header, and a GIF, which Qt only reads, as PNG.
    const QString gif = test::WriteBytes(
        Path("dot.gif"), QByteArray::fromBase64("R0lGODlhAQABAIAAAP///wAAACH5BAEAAAAALAAAAAABAAEAAAICRAEAOw=="));
    for (const QString& file : {Picture("dot.bmp", 10, 10, Qt::green), gif}) {
        TxlsPicture& other = exporter.Pictures.Add();
        other.SetFileName(file);
        auto& shown = exporter.Images.Add();
        // The count includes the new image, so these two go to rows 10 and 15, clear of the first
        // image at row 1.
        shown.PictureName = other.Name(), shown.Col = 6, shown.Row = static_cast<quint16>(5 * exporter.Images.Count());
    }
    auto& chart = exporter.Charts.Add();
    chart.Title = "Amounts", chart.CategoryLabelsColumn = "NAME";
    auto& series = chart.Series.Add();
    // The column is given in small letters although the field is AMOUNT. The reference to column B
    // in the expected text shows that letter case does not matter.
    series.Title = "Amount", series.DataColumn = "amount";

    Run(exporter, Amounts, "book.xls");
    ConvertToXlsx("book.xls");
    // An XLSX file is a zip archive of XML parts, so the script looks into the parts with regular
    // expressions. Formulas are unescaped first, as quotes may be written as entities in XML. The
    // chart has three references: its series title as a literal text, the names in A2 to A4 and
    // the amounts in B2 to B4.
    EXPECT_EQ(
        Python("import html, zipfile, re\n"
               "z = zipfile.ZipFile('book.xlsx')\n"
               "part = lambda name: z.read(name).decode()\n"
               "print(sorted(n for n in z.namelist() if re.match('xl/(media|charts/chart|comments)', n)))\n"
               "sheet = part('xl/worksheets/sheet1.xml')\n"
               "print(re.findall('<mergeCell ref=\"([^\"]+)', sheet), re.findall('<hyperlink ref=\"([^\"]+)', sheet))\n"
               "print(re.findall('Target=\"(https[^\"]+)', part('xl/worksheets/_rels/sheet1.xml.rels')))\n"
               "print(re.findall('<comment ref=\"(\\w+).*?<t(?: [^>]*)?>([^<]*)', part('xl/comments1.xml')))\n"
               "chart = html.unescape(part('xl/charts/chart1.xml'))\n"
               "print(re.findall('<c:f>([^<]*)', chart), re.findall('<a:t>([^<]*)', chart), '<c:barChart>' in chart)"),
        "['xl/charts/chart1.xml', 'xl/comments1.xml', 'xl/media/image1.png', 'xl/media/image2.png', "
        "'xl/media/image3.png']\n"
        "['D3:E4'] ['D1']\n"
        "['https://example.org/']\n"
        "[('A2', 'Checked')]\n"
        "['\"Amount\"', \"'Sheet 1'!$A$2:$A$4\", \"'Sheet 1'!$B$2:$B$4\"] ['Amounts'] True");
}

/// The drawing group as one block, and its picture store entries as (kind, references).
const QString ReadStore =
    "group = b''.join(r for i, r in records[[i for i, _ in records].index(0xEB):] if i in (0xEB, 0x3C))\n"
    "def walk(data):\n"
    "    at = 0\n"
    "    while at + 8 <= len(data):\n"
    "        v, t, n = struct.unpack_from('<HHI', data, at)\n"
    "        yield v, t, data[at + 8:at + 8 + n]\n"
    "        at += 8 + (0 if v & 15 == 15 else n)\n"
    "store = [(d[0], struct.unpack_from('<I', d, 24)[0]) for v, t, d in walk(group) if t == 0xF007]\n";

// Three images on each of two sheets use one stored picture. Red is named by two images, and both
// sheets repeat them, so its entry counts 4 references. Missing and Meta are named by no image and
// do not appear in the store.
TEST_F(XlsItems, SheetsShareTheStoredPicturesOfTheirImages)
{
    TZundel4XLS exporter;
    // Two rows to a sheet spread the three records over two sheets, and each sheet repeats the
    // images.
    exporter.SplitByRows = 2;
    for (const auto& [name, file] : {std::pair{"Missing", "missing.png"}, {"Red", "red.png"}, {"Meta", "logo.wmf"}}) {
        TxlsPicture& picture = exporter.Pictures.Add();
        exporter.Pictures.SetName(exporter.Pictures.Count() - 1, name);
        picture.SetFileName(Path(file));
    }
    // The file is made after its name was set, so pictures must be read during the run and not
    // when SetFileName is called.
    Picture("red.png", 20, 10);
    test::WriteBytes(Path("logo.wmf"), QByteArray::fromHex("D7CDC69A0000"));
    auto& titled = exporter.Images.Add();
    // Small letters find the picture "Red", so names are compared without regard to case.
    titled.PictureName = "red", titled.Title = "Logo Ж";
    auto& unknown = exporter.Images.Add();
    // An image whose picture is unknown still gets a frame, but with the picture number 0xffffffff
    // and an anchor of zeros in place of its own column and row.
    unknown.PictureName = "Nothing", unknown.Col = 3, unknown.Row = 4;
    auto& flat = exporter.Images.Add();
    // Zoom 0 leaves no size, so the frame starts and ends at the same point, column 5 and row 6.
    // Image places count from 0, unlike those of links and notes.
    flat.PictureName = "Red", flat.Col = 5, flat.Row = 6, flat.Zoom = 0;

    Run(exporter, Amounts);
    // The picture frames of the first sheet: their picture, name and description, and anchor. Without fonts a digit is
    // taken as 9 pixels wide, so the first column, of 10 characters, is 100 pixels wide; a row is 255 twips high, and a
    // pixel 15.
    EXPECT_EQ(Python(OpenBook + ReadRecords + ReadStore
                     + "print(b.nsheets, store, group[:2] == b'\\x0f\\x00')\n"
                       "print(*[d[32:36].hex() for v, t, d in walk(group) if t == 0xF007])\n"
                       "shapes = b''.join(r for i, r in records if i == 0xEC)\n"
                       "drawings = 0\n"
                       "for v, t, d in walk(shapes):\n"
                       "    drawings += t == 0xF002\n"
                       "    if t == 0xF00B: print(hex(struct.unpack_from('<I', d, 8)[0]), end=' ')\n"
                       "    if t == 0xF00B: print(repr(d[6 * (v >> 4):].decode('utf-16-le')), end=' ')\n"
                       "    if t == 0xF010 and d[0] == 2: print(struct.unpack_from('<8H', d, 2))\n"
                       "    if drawings > 1: break\n"),
              "2 [(6, 4)] True\n"
              "00003e02\n"
              "0x1 'Logo Ж\\x00Logo Ж\\x00' (0, 0, 0, 0, 0, 205, 0, 151)\n"
              "0xffffffff 'Image_0\\x00Image_0\\x00' (0, 0, 0, 0, 0, 0, 0, 0)\n"
              "0x1 'Image_1\\x00Image_1\\x00' (5, 0, 6, 0, 5, 0, 6, 0)");
}

TEST_F(XlsItems, APicturesObjectNamesABitmapAsSuch)
{
    TZundel4XLS exporter;
    for (const char* file : {"dots.bmp", "dots.png"}) {
        exporter.Pictures.Add().SetFileName(Picture(file, 4, 4));
        exporter.Images.Add().PictureName = exporter.Pictures[exporter.Pictures.Count() - 1].Name();
    }
    // Record 0x5D describes an object, and its byte 4 holds the object type, 8 for a picture. The
    // filter leaves out objects of other types, whose data has another layout.
    Run(exporter, Amounts);
    // The clipboard format of each picture object: a bitmap's, or none for a picture of another kind.
    EXPECT_EQ(Python(ReadRecords
                     + "print([struct.unpack_from('<H', r, 26)[0] for i, r in records if i == 0x5D and r[4] == 8])"),
              "[9, 65535]");
}

TEST_F(XlsItems, TheDrawingGroupGoesOnInPiecesOf8220Bytes)
{
    TZundel4XLS exporter;
    TxlsPicture& picture = exporter.Pictures.Add();
    // A bitmap is not compressed: 80 * 80 pixels of three bytes are 19200 bytes, which fill two
    // pieces of 8220 and part of a third. A PNG of one colour would shrink into the first piece.
    picture.SetFileName(Picture("large.bmp", 80, 80));
    exporter.Images.Add().PictureName = picture.Name();
    Run(exporter, Amounts);
    // The first piece is the record 0xEB and the others are records 0x3C straight after it. The
    // length of the last piece is only bounded, so the test does not depend on the size of the
    // headers.
    EXPECT_EQ(Python(ReadRecords
                     + "at = [i for i, _ in records].index(0xEB)\n"
                       "pieces = [len(records[at][1])]\n"
                       "while records[at + len(pieces)][0] == 0x3C: pieces.append(len(records[at + len(pieces)][1]))\n"
                       "print(pieces[:-1], 0 < pieces[-1] <= 8220)"),
              "[8220, 8220] True");
}

TEST_F(XlsItems, AnImageReachesOverRowsAsHighAsTheirFonts)
{
    TZundel4XLS exporter;
    // Only the captions' row grows, which gives the picture's lower end a row of another height to
    // cross.
    exporter.Options.CaptionsFormat.Font.Size = 20;
    TxlsPicture& picture = exporter.Pictures.Add();
    picture.SetFileName(Picture("tall.png", 20, 40));
    exporter.Images.Add().PictureName = picture.Name();
    // 90 of 255 twips are 90.4 of 256 parts, rounded to 90. The [4:] keeps the lower right corner:
    // column 0 at 205, row 1 at 90.
    Run(exporter, Amounts);
    // Without fonts a row takes 25.5 twips a point: the captions' row is 510 twips high, the others 255. The 600 twips
    // of the picture end 90 twips into the second row.
    EXPECT_EQ(Python(ReadRecords + ReadStore
                     + "shapes = b''.join(r for i, r in records if i == 0xEC)\n"
                       "print([struct.unpack_from('<8H', d, 2)[4:] for v, t, d in walk(shapes) if t == 0xF010])"),
              "[(0, 205, 1, 90)]");
}

// A background is stored as uncompressed pixels even when it comes from a JPEG. The data is 100
// rows of 100 bytes and a header of 20, 10020 bytes in total, split into 8220 and 1800.
TEST_F(XlsItems, ABackgroundPictureIsContinuedAfterItsFirstRecord)
{
    TZundel4XLS exporter;
    // Rows of 33 pixels take 100 bytes each.
    exporter.Background.SetFileName(Picture("back.jpg", 33, 100));
    Run(exporter, Amounts);
    // Record 0xE9 is the background and prints as 233; 0x3C, its continuation, prints as 60. The
    // first two are enough, as other long records may be continued as well.
    const QString sizes = "print([(i, len(r)) for i, r in records if i in (0xE9, 0x3C)][:2])";
    EXPECT_EQ(Python(ReadRecords + sizes), "[(233, 8220), (60, 1800)]");
    // A PNG is not taken as a background. The same exporter then writes a workbook without the
    // record, so nothing of the first run's picture is left over.
    exporter.Background.SetFileName(Picture("back.png", 33, 100));
    Run(exporter, Amounts);
    EXPECT_EQ(Python(ReadRecords + sizes), "[]");
}

TEST_F(XlsItems, ABackgroundPictureKeepsTheColoursAndPlacesOfItsPixels)
{
    // Red and green above blue and white: rows go from the bottom, blue before green and red, filled to four bytes.
    QImage image(2, 2, QImage::Format_RGB32);
    image.setPixel(0, 0, qRgb(255, 0, 0)), image.setPixel(1, 0, qRgb(0, 255, 0));
    image.setPixel(0, 1, qRgb(0, 0, 255)), image.setPixel(1, 1, qRgb(255, 255, 255));
    // Without the file the comparison below would mean nothing, so a failed save ends the test
    // here.
    ASSERT_TRUE(image.save(Path("back.bmp")));
    TZundel4XLS exporter;
    exporter.Background.SetFileName(Path("back.bmp"));
    Run(exporter, Amounts);
    // The first 20 bytes are the header. Then comes the lower row, ff0000 for blue and ffffff for
    // white, with two bytes of filling to reach 8; the upper row follows as 0000ff for red and
    // 00ff00 for green, filled likewise.
    EXPECT_EQ(Python(ReadRecords + "print([r[20:].hex() for i, r in records if i == 0xE9])"),
              "['ff0000ffffff00000000ff00ff000000']");
}

/// The chart substreams as lists of records.
const QString ReadCharts = "charts, chart = [], None\n"
                           "for i, r in records:\n"
                           "    if i == 0x809 and struct.unpack_from('<H', r, 2)[0] == 0x20: chart = []\n"
                           "    if chart is not None: chart.append((i, r))\n"
                           "    if i == 0x0A and chart is not None: charts.append(chart); chart = None\n"
                           "count = lambda chart, id: sum(i == id for i, r in chart)\n";

// Compares a chart that has no series with a pie that has two, one of which refers to a column
// that does not exist. Record counts show which parts each chart has: the pie has two series
// records, no legend and one 3-D record, the other chart a legend and neither of the others.
TEST_F(XlsItems, AChartHasItsFramesWithOrWithoutSeries)
{
    TZundel4XLS exporter;
    // A chart text carries its length in one byte, so the title of 300 characters is cut to 255.
    // The series title below has exactly 255 and passes whole.
    exporter.Charts.Add().Title = QString(300, 'T');
    auto& colored = exporter.Charts.Add();
    colored.AutoColor = false, colored.ShowLegend = false, colored.Style = TxlsChartStyle::xcsPie3d;
    auto& never = colored.Series.Add();
    // No field has this name. The series is still written, with a reference whose numbers are all
    // 0xffff, so that the numbering of the series after it stays the same.
    never.DataColumn = "MISSING", never.Title = QString(255, 'S'), never.Color = TxlsColor::clrRed;
    auto& fixed = colored.Series.Add();
    // A custom range counts from 1. In the file it becomes rows 1 to 3 and column 1, the 0100 0300
    // 0100 0100 at the end of the expected reference.
    fixed.DataRangeType = TxlsRangeType::rtCustom, fixed.DataRange = {.Col1 = 2, .Col2 = 2, .Row1 = 2, .Row2 = 4};
    Run(exporter, Amounts);

    EXPECT_EQ(
        Python(
            ReadRecords + ReadCharts
            + "for c in charts:\n"
              "    print([count(c, id) for id in (0x1003, 0x101D, 0x1035, 0x1014, 0x1015, 0x1007, 0x100A, 0x103A)])\n"
              "    print([r[2] for i, r in c if i == 0x100D], [r[6:].hex() for i, r in c if i == 0x1051 and r[0] == 1])\n"
              // The default texts, of all labels and of the values, each with its text group.
              "    print([struct.unpack_from('<H', r)[0] for i, r in c if i == 0x1024])\n"
              "print([r[-4] for i, r in charts[1] if i == 0x100A])\n"
              // Each series formats its own points, by its place in the chart.
              "print([struct.unpack_from('<4H', r) for i, r in charts[1] if i == 0x1006])\n"
              // A pie, flat or not, varies the colours of its slices.
              "print([[r[16] & 1 for i, r in c if i == 0x1014] for c in charts])"),
        "[0, 2, 1, 1, 1, 3, 2, 0]\n"
        "[255] []\n"
        "[2, 3]\n"
        "[2, 2, 1, 1, 0, 5, 4, 1]\n"
        "[255] ['0b003b0000ffffffffffffffff', '0b003b00000100030001000100']\n"
        "[2, 3]\n"
        "[78, 10, 49, 22]\n"
        "[(65535, 0, 0, 0), (65535, 1, 1, 0)]\n"
        "[[0], [1]]");
    // An outside program opens both charts, the one with a reference to no cells included.
    ASSERT_TRUE(QFile::copy(Path("out"), Path("book.xls")));
    ConvertToXlsx("book.xls");
    EXPECT_EQ(Python("import zipfile\n"
                     "print(sorted(n for n in zipfile.ZipFile('book.xlsx').namelist() if n.startswith('xl/charts/')))"),
              "['xl/charts/chart1.xml', 'xl/charts/chart2.xml']");
}

// Flat and solid variants of a style share one type record, and only the added record 0x103A tells
// them apart. In the bar record the last 16-bit number is 1 for bars that lie across and 0 for
// columns that stand up.
TEST_F(XlsItems, EachChartStyleHasItsTypeRecordAndOnlyTheSolidOnesTheirDepth)
{
    using enum TxlsChartStyle;
    TZundel4XLS exporter;
    for (const TxlsChartStyle style :
         {xcsColumn, xcsColumn3d, xcsBar, xcsBar3d, xcsLine, xcsLineMark, xcsLine3d, xcsPie, xcsPie3d, xcsArea,
          xcsArea3d, xcsSurface, xcsSurface3d, xcsRadar, xcsRadarArea})
        exporter.Charts.Add().Style = style;
    Run(exporter, Amounts);
    // The records of the kinds of chart: bar (with its bars across or up), line, pie, area, surface, radar and
    // radar area; then whether the chart has a 3-D record.
    EXPECT_EQ(Python(ReadRecords + ReadCharts
                     + "kinds = (0x1017, 0x1018, 0x1019, 0x101A, 0x103F, 0x103E, 0x1040)\n"
                       "for c in charts: print(*[f'{i:04X}:{r.hex()}' for i, r in c if i in kinds], count(c, 0x103A))"),
              "1017:000096000000 0\n1017:000096000000 1\n1017:000096000100 0\n1017:000096000100 1\n"
              "1018:0000 0\n1018:0000 0\n1018:0000 1\n1019:000000000100 0\n1019:000000000100 1\n"
              "101A:0000 0\n101A:0000 1\n103F:0000 0\n103F:0000 1\n103E:0000 0\n1040:0000 0");
}

// Below the cells, the box starts one column right of column 2 and one row past the first free row
// 4, at (3, 5). To the right, it starts one column past the first free column 4, at (5, 2).
// Without sizes of their own, boxes are 5 columns wide and 10 rows high.
TEST_F(XlsItems, AChartsBoxStandsBelowOrRightOfTheWrittenCellsOrWhereItIsPut)
{
    TZundel4XLS exporter;
    exporter.StartDataCol = 2; // the cells written take the columns 2 and 3 counted from 0, the rows 0 to 3
    auto& below = exporter.Charts.Add();
    below.Position.AutoPosition.Top = 1, below.Position.AutoPosition.Left = 1;
    auto& beside = exporter.Charts.Add();
    beside.Position.AutoPosition = {.Placement = TxlsChartPlacement::cpRight, .Height = 4, .Left = 1, .Top = 2};
    auto& put = exporter.Charts.Add();
    put.Position.PositionType = TxlsChartPositionType::cptCustom;
    // A custom position counts from 1 and ignores where the data lies: columns 2 to 4 and rows 3
    // to 9 become (1, 2, 3, 8).
    put.Position.CustomPosition = {.X1 = 2, .X2 = 4, .Y1 = 3, .Y2 = 9};
    Run(exporter, Amounts);
    // The client anchor of a chart's shape has the flag 0; its first and last column and row, offsets left out.
    EXPECT_EQ(
        Python("import struct, sys, xlrd.compdoc\n"
               "d = xlrd.compdoc.CompDoc(open('out', 'rb').read(), logfile=sys.stderr).get_named_stream('Workbook')\n"
               "at, found = 0, []\n"
               "while (at := d.find(b'\\x00\\x00\\x10\\xf0\\x12\\x00\\x00\\x00\\x00\\x00', at)) >= 0:\n"
               "    at += 10\n"
               "    found.append(struct.unpack_from('<8H', d, at)[0::2])\n"
               "print(found)"),
        "[(3, 5, 8, 15), (5, 2, 10, 6), (1, 2, 3, 8)]");
}

// Each sheet gets its own copy of the chart, and the references must follow both the sheet's name
// and its number of rows: two records on the first sheet, A2 to A3, and one on the second, A2 to
// A2.
TEST_F(XlsItems, AChartOnAFurtherSheetShowsThatSheet)
{
    TZundel4XLS exporter;
    exporter.SplitByRows = 2;
    auto& chart = exporter.Charts.Add();
    chart.CategoryLabelsColumn = "NAME";
    chart.Series.Add().DataColumn = "AMOUNT";
    Run(exporter, Amounts, "book.xls");
    ConvertToXlsx("book.xls");
    EXPECT_EQ(Python("import html, re, zipfile\n"
                     "z = zipfile.ZipFile('book.xlsx')\n"
                     "for n in ('xl/charts/chart1.xml', 'xl/charts/chart2.xml'):\n"
                     "    print(re.findall('<c:f>([^<]*)', html.unescape(z.read(n).decode())))"),
              "[\"'Sheet 1'!$A$2:$A$3\", \"'Sheet 1'!$B$2:$B$3\"]\n"
              "[\"'Sheet 2'!$A$2:$A$2\", \"'Sheet 2'!$B$2:$B$2\"]");
}

// Sheets with sources of their own replace the exporter's single source, and each brings its own
// images, charts, links and notes. The test then makes a run fail and checks that neither file nor
// settings changed.
TEST_F(XlsItems, EachExportedSheetWritesItsOwnSourceAndItems)
{
    TZundel4XLS exporter;
    TxlsPicture& picture = exporter.Pictures.Add();
    picture.SetFileName(Picture("dot.png", 4, 4));
    TxlsSheet& people = exporter.Sheets.Add();
    people.DataSet = &People;
    people.Title = "People";
    people.Images.Add().PictureName = picture.Name();
    // A sheet that is not exported leaves no trace in the workbook, but keeps its index 1 in the
    // list.
    exporter.Sheets.Add().Exported = false;
    TxlsSheet& amounts = exporter.Sheets.Add();
    amounts.DataSet = &Amounts;
    // Sheet names must differ by more than letter case, so "people" after "People" is written as
    // "people (2)". Its second part, made by the split, takes the general name "Sheet 3", after
    // its place in the workbook.
    amounts.Title = "people";
    amounts.SplitByRows = 2;
    amounts.Images.Add().PictureName = picture.Name();
    auto& chart = amounts.Charts.Add();
    chart.CategoryLabelsColumn = "NAME";
    chart.Series.Add().DataColumn = "AMOUNT";
    auto& link = amounts.Hyperlinks.Add();
    link.Col = 5, link.Row = 1, link.Title = "Here", link.Target = "https://example.org/";
    auto& note = amounts.Notes.Add();
    note.Col = 1, note.Row = 1, note.Lines = {"Amounts"};

    // The export's own source stays as it was. The one stored picture is shown on three sheets.
    Run(exporter, Numbers, "book.xls");
    EXPECT_EQ(exporter.DataSet.Get(), &Numbers);
    EXPECT_EQ(exporter.Sheets[2].DataSet.Get(), &Amounts);
    // The search finds the type bytes of the one picture entry, which stand 2 bytes into its
    // 8-byte header. The reference count is 24 bytes into the data, so it lies 6 + 24 = 30 bytes
    // on. It is 3: People once and both parts of the split sheet.
    EXPECT_EQ(
        Python(
            "import xlrd\nb = xlrd.open_workbook('book.xls')\n"
            "for s in b.sheets():\n"
            "    print(s.name, s.col_values(1), [l.desc for l in s.hyperlink_list], [n.text for n in s.cell_note_map.values()])\n"
            "import struct, sys, xlrd.compdoc\n"
            "d = xlrd.compdoc.CompDoc(open('book.xls', 'rb').read(), logfile=sys.stderr).get_named_stream('Workbook')\n"
            "print(d.count(b'\\x07\\xf0'), struct.unpack_from('<I', d, d.index(b'\\x07\\xf0') + 30)[0])"),
        "People ['NAME', 'Ann \"A\"', 'B;C'] [] []\n"
        "people (2) ['AMOUNT', 3.0, 5.0] ['Here'] ['Amounts']\n"
        "Sheet 3 ['AMOUNT', 2.0] ['Here'] ['Amounts']\n"
        "1 3");
    ConvertToXlsx("book.xls");
    EXPECT_EQ(Python("import html, re, zipfile\n"
                     "z = zipfile.ZipFile('book.xlsx')\n"
                     "for n in ('xl/charts/chart1.xml', 'xl/charts/chart2.xml'):\n"
                     "    print(re.findall('<c:f>([^<]*)', html.unescape(z.read(n).decode())))"),
              "[\"'people (2)'!$A$2:$A$3\", \"'people (2)'!$B$2:$B$3\"]\n"
              "[\"'Sheet 3'!$A$2:$A$2\", \"'Sheet 3'!$B$2:$B$2\"]");

    // A source that fails the run leaves the old file and the settings as they were.
    const QByteArray written = ReadFileBytes(Path("book.xls"));
    TMemoryDataSet closed({{"N", ftInteger}}, {{1}});
    // A closed source makes the export throw once the second sheet, left out until now, is
    // switched on.
    closed.Close();
    exporter.Sheets[1].Exported = true;
    exporter.Sheets[1].DataSet = &closed;
    EXPECT_THROW(Run(exporter, Numbers, "book.xls"), EError);
    EXPECT_EQ(ReadFileBytes(Path("book.xls")), written);
    EXPECT_EQ(exporter.DataSet.Get(), &Numbers);
    EXPECT_EQ(exporter.Sheets[1].DataSet.Get(), &closed);
    // The title is still "people": the name made unique for the workbook is not written back to
    // the sheet.
    EXPECT_EQ(exporter.Sheets[2].Title, "people");

    // After the runs, new hyperlinks still take the format of their own options.
    exporter.Options.HyperlinkFormat.Font.Size = 14;
    amounts.Options.HyperlinkFormat.Font.Size = 16;
    EXPECT_EQ(exporter.Hyperlinks.Add().Format.Font.Size, 14);
    EXPECT_EQ(amounts.Hyperlinks.Add().Format.Font.Size, 16);
}

// Places and blocks count from 0 here. The sum covers column 1 in rows 1 to 3, 3 + 5 + 2 = 10. The
// count covers both columns in rows 1 and 2 but gives 2, since the names are texts and only
// numbers count. The third entry has no function and writes no cell.
TEST_F(XlsItems, AFreeAggregateIsCalculatedOverItsBlock)
{
    TZundel4XLS exporter;
    exporter.Aggregates = {{.Col = 3,
                            .Row = 1,
                            .StartCol = 1,
                            .FinishCol = 1,
                            .StartRow = 1,
                            .FinishRow = 3,
                            .Aggregate = TxlsAggregate::aggSum},
                           {.Col = 4,
                            .Row = 1,
                            .StartCol = 0,
                            .FinishCol = 1,
                            .StartRow = 1,
                            .FinishRow = 2,
                            .Aggregate = TxlsAggregate::aggCount},
                           {.Col = 5, .Row = 1, .Aggregate = TxlsAggregate::aggNone}};
    Run(exporter, Amounts, "book.xls");
    // A CSV file holds the values a cell shows, so it gives the results of the aggregates as the
    // outside program has them.
    ConvertToXlsx("book.xls", "csv");
    EXPECT_EQ(Content("book.csv"), "NAME,AMOUNT,,,\nAnn,3,,10,2\nBob,5,,,\nCy,2,,,\n");
}

TEST_F(XlsItems, AStopEndsTheRowsOfOneSheetOnly)
{
    TZundel4XLS exporter;
    for (TMemoryDataSet* data : {&Amounts, &People})
        exporter.Sheets.Add().DataSet = data;
    // The handler stops the export after each sheet's first record. Each sheet then has its
    // captions and one record, two rows, so the stop on the first sheet must not keep the second
    // from starting.
    exporter.OnExportedRecord = [&](int) { exporter.Abort(); };
    Run(exporter, Numbers);
    EXPECT_EQ(Python(OpenBook + "for s in b.sheets(): print(s.name, s.nrows)"), "Sheet 1 2\nSheet 2 2");
}

// Handlers see each cell's format and text before it is written and may change both. A change to
// the header's format lasts: the italics set at column 2 of Sheet 1 also hold for the first header
// cell of Sheet 2.
TEST_F(XlsItems, EventsChangeTheFormatsAndTextsOfCells)
{
    TZundel4XLS exporter;
    // A tab in a header line parts it into cells, here "a" and "b".
    exporter.Header = {"a\tb"};
    exporter.FieldFormats.emplace_back().FieldName = "AMOUNT";
    exporter.FieldFormats[0].Aggregate = TxlsAggregate::aggSum;
    exporter.SplitByRows = 2;
    QList<int> sheets;
    exporter.OnBeforeExportSheet = [&](int sheet) { sheets += sheet; };
    // -sheet - 1 is negative even for sheet 0, which tells the end of a sheet from its start. The
    // list ends as {0, -1}: the two parts made by the split count as one sheet for these events.
    exporter.OnAfterExportSheet = [&](int sheet) { sheets += -sheet - 1; };
    // Column 2 lies beyond both the header's texts and the data, yet the handler is called for it
    // and can fill the cell.
    exporter.OnGetHeaderParams = [](int, int col, int, TxlsFormat& format, QString& text) {
        if (col == 2)
            text = "c", format.Font.Style = {TxlsFontStyle::xfsItalic};
    };
    exporter.OnGetCaptionParams = [](int, int col, TxlsFormat&, QString& caption) { caption += QString::number(col); };
    // Row 3 is Bob's, as header and captions take rows 0 and 1. Size 14 appears as 280, since xlrd
    // gives heights in twentieths of a point. Cy is in row 2 of the second sheet and keeps 200.
    exporter.OnGetDataParams = [](int, int col, int row, TxlsFormat& format, QString& numberFormat) {
        if (row == 3)
            format.Font.Size = 14;
        if (col == 1)
            numberFormat = "0.0";
    };
    // The handler's text replaces the empty aggregate cell under the names. The sum beside it
    // reads as 0.0, because xlrd returns the stored result of a formula and calculates nothing.
    exporter.OnGetAggregateParams = [](int, int col, TxlsFormat&, QString&, QString& value) {
        if (col == 0)
            value = "Total";
    };
    Run(exporter, Amounts);
    EXPECT_EQ(sheets, QList<int>({0, -1}));
    EXPECT_EQ(
        Python(OpenBook
               + "font = lambda s, r, c: b.font_list[b.xf_list[s.cell_xf_index(r, c)].font_index]\n"
                 "key = lambda s, r, c: b.format_map[b.xf_list[s.cell_xf_index(r, c)].format_key].format_str\n"
                 "for s in b.sheets():\n"
                 "    print(s.name, s.row_values(0), font(s, 0, 0).italic, font(s, 0, 2).italic, s.row_values(1))\n"
                 "    rows = range(2, s.nrows - 1)\n"
                 "    print([(font(s, r, 0).height, key(s, r, 1)) for r in rows], s.row_values(s.nrows - 1))"),
        "Sheet 1 ['a', 'b', 'c'] 0 1 ['NAME0', 'AMOUNT1', '']\n"
        "[(200, '0.0'), (280, '0.0')] ['Total', 0.0, '']\n"
        "Sheet 2 ['a', 'b', 'c'] 1 1 ['NAME0', 'AMOUNT1', '']\n"
        "[(200, '0.0')] ['Total', 0.0, '']");
}

// Column arguments differ by event: the leading cells count from the sheet's first column, while
// the value event counts data columns, so its column 1 is AMOUNT although that stands in sheet
// column 2.
TEST_F(XlsItems, EventsFillTheLeadingCellsAndChangeTheValues)
{
    TZundel4XLS exporter;
    exporter.StartDataCol = 1;
    QSet<int> leading;
    exporter.OnGetBeforeDataParams = [&](int, int col, int row, TxlsFormat&, QString& text) {
        leading += col;
        // Row 0 is the captions' row. The rows are counted as written, so after Bob is refused Cy
        // gets the number 2.
        text = row == 0 ? "No." : QString::number(row);
    };
    exporter.OnAdvancedGetExportText = [](int, int, QString& text) { text = text.toUpper(); };
    exporter.OnAdvancedGetExportData = [](int, int col, TValue& value) {
        if (col == 1)
            value = value.ToInteger() * 2;
    };
    exporter.OnAdvancedBeforeExportRow = [](int, const TZundelRow& row, bool& accept) {
        // The row is judged by the text of the source. Were it already in capitals, "BOB" would
        // differ from "Bob" and the record would be accepted.
        accept = row[0].Text != "Bob";
    };
    QList<std::pair<int, int>> exported;
    // A refused record is not reported and takes no number, so the expected pairs run 1, 2 without
    // a gap.
    exporter.OnAdvancedRecordExported = [&](int sheet, int recNo) { exported += {sheet, recNo}; };
    Run(exporter, Amounts);
    EXPECT_EQ(Python(OpenBook + "for r in range(s.nrows): print(s.row_values(r))"),
              "['No.', 'NAME', 'AMOUNT']\n['1', 'ANN', 6.0]\n['2', 'CY', 4.0]");
    EXPECT_EQ(exported, (QList<std::pair<int, int>>{{0, 1}, {0, 2}}));
    EXPECT_EQ(leading, QSet<int>{0}) << "only the columns before the data lead";
}

// Paints the preview of a cell format and of the border styles into images and checks single
// pixels, without a workbook. Column 8 is a multiple of 4 and so yellow, column 5 red. Column 4
// would be yellow too, but the second stroke of the double border covers it.
TEST(XlsSamples, ACellShowsItsFillPatternAndBorders)
{
    TxlsFormat format;
    format.Fill = {
        .Background = TxlsColor::clrYellow, .Pattern = TxlsPattern::ptThinVertical, .Foreground = TxlsColor::clrRed};
    format.Borders.Top = {TxlsBorderStyle::bstThick, TxlsColor::clrBlue};
    format.Borders.Left = {TxlsBorderStyle::bstDouble, TxlsColor::clrBlack};
    QImage cell(40, 20, QImage::Format_RGB32);
    cell.fill(Qt::white);
    QPainter painter(&cell);
    format.PaintSample(painter, cell.rect());
    // The painter must be ended before it can begin on an image again further down.
    painter.end();
    // As in the written file, the pattern's line in the first of every 4 columns takes the background colour and the
    // rest the foreground colour; the double line stands at 2 and 4.
    for (const auto& [x, y, color] : {std::tuple{5, 10, Qt::red},
                                      {8, 10, Qt::yellow},
                                      {20, 2, Qt::blue},
                                      {2, 10, Qt::black},
                                      {3, 10, Qt::red},
                                      {4, 10, Qt::black}})
        EXPECT_EQ(cell.pixelColor(x, y), QColor(color)) << x << ',' << y;

    // A pattern of rows, bold horizontal lines here, has two rows of every four in the foreground colour.
    format.Fill.Pattern = TxlsPattern::ptBoldHorizontal;
    // Without borders, the column of pixels read below shows nothing but the pattern.
    format.Borders = {};
    cell.fill(Qt::white);
    painter.begin(&cell);
    format.PaintSample(painter, cell.rect());
    painter.end();
    QString rows;
    // Eight rows cover two full periods of the pattern. F stands for foreground, B for background,
    // and ? for a colour that belongs to neither.
    for (int y = 4; y < 12; ++y)
        rows += cell.pixelColor(10, y) == QColor(Qt::red)      ? 'F'
                : cell.pixelColor(10, y) == QColor(Qt::yellow) ? 'B'
                                                               : '?';
    // Either phase will do: what counts is that rows of the two colours alternate in pairs.
    EXPECT_TRUE(rows == "BBFFBBFF" || rows == "FFBBFFBB") << rows.toStdString();

    // A line's dashes are as many pixels long whatever the width of the line.
    using enum TxlsBorderStyle;
    for (const auto& [style, inked] :
         {std::pair{bstDotted, 21}, {bstDashed, 21}, {bstMediumDashed, 21}, {bstMediumDashDot, 24}, {bstThick, 40}}) {
        QImage item(61, 11, QImage::Format_RGB32);
        item.fill(Qt::white);
        painter.begin(&item);
        DrawBorderStyleSample(painter, style, item.rect());
        painter.end();
        int dots = 0;
        // Row 5 is the middle of the 11 rows, where a line of any width passes. The unbroken thick
        // line inks 40 of the 61 columns, and the broken ones fewer by their gaps.
        for (int x = 0; x < item.width(); ++x)
            dots += item.pixelColor(x, 5) != QColor(Qt::white);
        EXPECT_EQ(dots, inked) << static_cast<int>(style);
    }
}

// Two records for one cell would leave it to the reader which one wins. The order of precedence is
// link, extra cell, data: at the first cell the link beats both the extra cell and the caption,
// and at (2, 2) the extra cell replaces the amount.
TEST_F(XlsItems, ACellHoldsOneRecordWhateverIsPlacedThere)
{
    TZundel4XLS exporter;
    for (const auto& [col, title] : {std::pair{1, "Link"}, {2, "Over a caption"}}) {
        auto& link = exporter.Hyperlinks.Add();
        link.Col = col, link.Row = 1, link.Title = title, link.Target = "https://example.org/";
    }
    for (const auto& [col, row] : {std::pair{1, 1}, {2, 2}}) {
        auto& cell = exporter.Cells.Add();
        cell.Col = col, cell.Row = row;
        cell.SetValue("extra");
    }
    Run(exporter, Amounts);
    // Each of the listed record kinds holds one cell and begins with its row and column as 16-bit
    // numbers. Counting these pairs finds a cell that was written twice.
    EXPECT_EQ(Python(OpenBook + ReadRecords
                     + "import collections\n"
                       "places = collections.Counter(struct.unpack_from('<HH', r) for i, r in records\n"
                       "                             if i in (0x06, 0xFD, 0x201, 0x203, 0x205))\n"
                       "print(max(places.values()), s.row_values(0), s.row_values(1))"),
              "1 ['Link', 'Over a caption'] ['Ann', 'extra']");
}

// A record holds a 16-bit count and 8 bytes for each range. 1027 ranges take 8218 bytes, and one
// more would pass the limit of 8224, so 1030 ranges are split into 1027 and 3, each record with
// its own count.
TEST_F(XlsItems, MergedRangesBeyondOneRecordContinueInAnother)
{
    TZundel4XLS exporter;
    for (int row = 1; row <= 1030; ++row) {
        auto& range = exporter.MergedCells.Add();
        range.FirstCol = 5, range.FirstRow = row, range.LastCol = 6, range.LastRow = row;
    }
    Run(exporter, Amounts);
    EXPECT_EQ(Python(OpenBook + ReadRecords
                     + "print([struct.unpack_from('<H', r)[0] for i, r in records if i == 0xE5])\n"
                       "print(len(s.merged_cells), s.merged_cells[-1])"),
              "[1027, 3]\n1030 (1029, 1030, 4, 6)");
}

// Column 256 is the last for a link, and its title must not be empty. A note needs at least one
// line, though that line may be empty, and a merged range must not have a 0 among its places.
TEST_F(XlsItems, AnItemAtAnInvalidPlaceIsLeftOut)
{
    TxlsHyperlink link{.Col = 257, .Row = 1, .Target = "x", .Title = "y"};
    EXPECT_FALSE(link.IsValid());
    link.Col = 256;
    EXPECT_TRUE(link.IsValid());
    link.Title.clear();
    EXPECT_FALSE(link.IsValid());
    TxlsNote note{.Row = 1, .Col = 255};
    EXPECT_FALSE(note.IsValid());
    note.Lines = {""};
    EXPECT_TRUE(note.IsValid());
    EXPECT_FALSE((TxlsMergedCells{.FirstCol = 1, .FirstRow = 1, .LastCol = 0, .LastRow = 1}.IsValid()));
}

// The cell keeps separate values for text, number, moment and truth, and its type picks the one
// that is used. Changing the type converts nothing: after the numeric steps the first text is
// still there.
TEST_F(XlsItems, AnExtraCellKeepsOneValueOfEachType)
{
    const QDate before = QDate::currentDate(); // the day may turn while the cell is made
    TxlsCell cell;
    EXPECT_EQ(cell.DisplayName(), "Col: 0 Row: 0 ");
    cell.SetValue("text");
    cell.SetCellType(TxlsCellType::ctNumeric);
    cell.SetValue("12.5");
    EXPECT_EQ(cell.Value(), TValue(12.5));
    // Text that cannot be read as a number sets 0 and does not keep the 12.5 from before.
    cell.SetValue("twelve");
    EXPECT_EQ(cell.Value(), TValue(0.0));
    cell.SetCellType(TxlsCellType::ctString);
    EXPECT_EQ(cell.Value(), TValue("text"));
    cell.SetCellType(TxlsCellType::ctDateTime);
    // A moment that was never set is the start of the day on which the cell was made. Both days
    // are allowed, because midnight may pass between the making and the check.
    EXPECT_THAT(cell.DateTimeValue(), testing::AnyOf(before.startOfDay(), QDate::currentDate().startOfDay()));
    // A moment that is no moment is the time of the change.
    cell.SetValue(QDateTime(QDate(2024, 2, 29), QTime(13, 5)));
    EXPECT_EQ(cell.Value(), TValue(QDateTime(QDate(2024, 2, 29), QTime(13, 5))));
    cell.SetValue(QDateTime());
    EXPECT_TRUE(cell.DateTimeValue().isValid());
    EXPECT_GE(cell.DateTimeValue().date(), before);
    cell.SetCellType(TxlsCellType::ctBoolean);
    cell.SetValue(true);
    EXPECT_EQ(cell.Value(), TValue(true));
    cell.SetValue(false);
    EXPECT_EQ(cell.Value(), TValue(false));
    cell.SetValue(true);
    // The value is set to true first, so that false can only come from the unreadable text and not
    // from an earlier step.
    cell.SetValue("maybe");
    EXPECT_EQ(cell.Value(), TValue(false));
    TxlsMergedCells merged{.FirstCol = 1, .FirstRow = 2, .LastCol = 3, .LastRow = 4};
    EXPECT_EQ(merged.DisplayName(), "Merged Cells (1, 2, 3, 4)");
}

// Exchange serves both directions, and the flag of the TExportTemplate decides whether it saves or
// loads. The four colours go through the same INI object in memory and are read into a fresh
// format.
TEST_F(XlsItems, TheColoursOfAFormatComeBackFromATemplate)
{
    // Black and white are the two ends of the named colours; each comes back as it was chosen.
    for (const TxlsColor color : {TxlsColor::clrBlack, TxlsColor::clrRed, TxlsColor::clrWhite}) {
        SCOPED_TRACE(static_cast<int>(color));
        TxlsFormat format;
        format.Font.Color = format.Fill.Background = format.Fill.Foreground = format.Borders.Top.Color = color;
        TIniFile ini;
        TExportTemplate saving(ini, false);
        format.Exchange(saving, "F");
        TExportTemplate loading(ini, true);
        TxlsFormat loaded;
        loaded.Exchange(loading, "F");
        EXPECT_EQ(loaded.Font.Color, color);
        EXPECT_EQ(loaded.Fill.Background, color);
        EXPECT_EQ(loaded.Fill.Foreground, color);
        EXPECT_EQ(loaded.Borders.Top.Color, color);
    }
}

TEST_F(XlsItems, ItemsAreLoadedFromATemplateAndSavedAgain)
{
    TIniFile ini;
    // The data holds cases that a loader may get wrong: note lines whose keys are not in
    // alphabetical order, a decimal comma named by Separator, a series section in small letters,
    // and a section without the underscore after SERIES, which must not be taken for a series.
    ini.SetText("[NOTE]\nCol=2\nRow=3\nFontName=Arial\nFillType=1\nGradient=5\n[NOTE_LINES]\nb=First\na=Second\n"
                "[CELL]\nCellType=2\nCol=1\nRow=4\nSeparator=,\nNumericValue=1234,5\nYear=1999\n"
                "[CHART]\nStyle=7\nTitle=Pie\nPositionType=1\nX1=3\n[CHART_SERIES_A]\nColumn=AMOUNT\nColor=16\n"
                "[chart_series_b]\nTitle=B\nDataRangeType=1\nRow2=9\n[CHART_SERIESX]\nTitle=not a series\n");
    TExportTemplate loading(ini, true);
    TxlsNote note;
    note.Exchange(loading, "NOTE");
    TxlsCell cell;
    cell.Exchange(loading, "CELL");
    TxlsChart chart;
    // This series is there before loading and must be replaced, not added to: two series are
    // expected afterwards, not three.
    chart.Series.Add();
    chart.Exchange(loading, "CHART");
    // The lines follow the order of the entries, b before a, and not that of their keys.
    EXPECT_EQ(note.Lines, QStringList({"First", "Second"}));
    EXPECT_EQ(note.Format.Font.Name, "Arial");
    EXPECT_EQ(note.Format.Gradient, TxlsNoteGradient::ngrFromCenter);
    EXPECT_EQ(cell.Value(), TValue(1234.5));
    EXPECT_EQ(cell.DateTimeValue().date().year(), 1999);
    ASSERT_EQ(chart.Series.Count(), 2);
    EXPECT_EQ(chart.Series[0].Color, TxlsColor::clrRed);
    EXPECT_EQ(chart.Series[1].DataRange.Row2, 9);
    // The second series names no colour and so keeps its default.
    EXPECT_EQ(chart.Series[1].Color, TxlsColor::clrBlack);
    EXPECT_EQ(chart.Position.CustomPosition.X1, 3);

    TIniFile saved;
    TExportTemplate saving(saved, false);
    // The chart is saved under another section name, so its series must be stored and found again
    // under "C" too.
    chart.Exchange(saving, "C");
    cell.Exchange(saving, "CELL");
    TExportTemplate reloading(saved, true);
    TxlsChart again;
    again.Exchange(reloading, "C");
    TxlsCell cellAgain;
    cellAgain.Exchange(reloading, "CELL");
    EXPECT_EQ(again.Series.Count(), 2);
    EXPECT_EQ(again.Series[1].Title, "B");
    EXPECT_EQ(again.Style, TxlsChartStyle::xcsPie);
    EXPECT_EQ(cellAgain.Value(), TValue(1234.5));

    // Saved over a template that held more series, in any letter case, a chart keeps only its own.
    TxlsChart single;
    single.Series.Add().Title = "only";
    // `ini` still holds the two series of the first chart, one of them in a section written in
    // small letters. Saving has to remove both, or the reload would find more than one series.
    TExportTemplate over(ini, false);
    single.Exchange(over, "CHART");
    TExportTemplate back(ini, true);
    TxlsChart read;
    read.Exchange(back, "CHART");
    ASSERT_EQ(read.Series.Count(), 1);
    EXPECT_EQ(read.Series[0].Title, "only");
}

// Wrapping alone must be enough to give a cell a format of its own. The first run wraps only the
// data, so the caption in row 0 gives 0 and the records in rows 1 and 3 give 1.
TEST_F(XlsItems, WrappedTextIsAFormatOfItsOwn)
{
    TZundel4XLS exporter;
    exporter.Options.DataFormat.Wrap = true;
    Run(exporter, Amounts);
    EXPECT_EQ(Python(OpenBook + "print([b.xf_list[s.cell_xf_index(r, 0)].alignment.text_wrapped for r in (0, 1, 3)])"),
              "[0, 1, 1]");
    // Captions in the plain format of a cell, but for their wrapping, are wrapped too.
    exporter.Options.CaptionsFormat = TxlsFormat{};
    exporter.Options.CaptionsFormat.Fill.Foreground = TxlsColor::clrWhite;
    exporter.Options.CaptionsFormat.Wrap = true;
    Run(exporter, Amounts);
    EXPECT_EQ(Python(OpenBook + "print(b.xf_list[s.cell_xf_index(0, 0)].alignment.text_wrapped)"), "1");
}

// A value outside 0 to 100 is moved to the nearer end and not refused, so 150 is read as 100 and
// -5 as 0. This keeps stored values inside the range for which the opacity of a note's fill is
// worked out.
TEST_F(XlsItems, ANotesTransparencyIsReadUpToAHundred)
{
    for (const auto& [stored, read] : {std::pair{"100", 100}, {"150", 100}, {"-5", 0}}) {
        TIniFile ini;
        ini.SetText(QString("[N]\nTransparency=%1\n").arg(stored));
        TExportTemplate loading(ini, true);
        TxlsNoteFormat format;
        format.Exchange(loading, "N");
        EXPECT_EQ(format.Transparency, read) << stored;
    }
}

// A new link or note starts with the format set in the exporter's options, and images and pictures
// get generated names that are unique in their list.
TEST_F(XlsItems, NewItemsTakeTheirDefaultsFromTheirList)
{
    TZundel4XLS exporter;
    exporter.Options.HyperlinkFormat.Font.Size = 14;
    exporter.Options.NoteFormat.Transparency = 30;
    EXPECT_EQ(exporter.Hyperlinks.Add().Format.Font.Size, 14);
    EXPECT_EQ(exporter.Notes.Add().Format.Transparency, 30);
    EXPECT_EQ(exporter.Images.Add().Title, "Image_0");
    exporter.Images[0].Title = "IMAGE_1";
    // One image is in the list, but Image_1 is taken, letter case aside, so the free number 0 is
    // used. The next image skips both and becomes Image_2.
    EXPECT_EQ(exporter.Images.Add().Title, "Image_0");
    EXPECT_EQ(exporter.Images.Add().Title, "Image_2");

    TxlsPictures& pictures = exporter.Pictures;
    pictures.Add();
    pictures.SetName(0, "Picture_1");
    EXPECT_EQ(pictures.Add().Name(), "Picture_0");
    // A name held by another picture is refused even when its letters differ in case, since images
    // find their pictures by name without regard to case. An empty name is refused as well.
    EXPECT_THROW(pictures.SetName(1, "picture_1"), EError);
    pictures.SetName(0, "PICTURE_1"); // its own name, in other letters
    EXPECT_EQ(pictures[0].Name(), "PICTURE_1");
    EXPECT_THROW(pictures.SetName(1, ""), EError);
    pictures.SetName(1, "Logo");
    EXPECT_EQ(pictures.IndexOfName("LOGO"), 1);
}

} // namespace
} // namespace quillon
