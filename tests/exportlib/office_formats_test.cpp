/*
 * Exports small data sets as workbooks, documents and OpenDocument files, then has Python open the
 * results, either as plain zip archives or through openpyxl and python-docx. A test sets options
 * on an exporter, calls Run and compares what the script prints. The two share nothing but the
 * file: a script reads what the latest Run left under that name, which is 'out' where Run gets
 * none, so each check has to come before the next Run to the same name. The zip package and the
 * functions that name enum members are also tested directly, without the fixture.
 */
#include "exportlib/office/docx_export.h"
#include "exportlib/office/odf_export.h"
#include "exportlib/office/xlsx_export.h"
#include "exportlib/office/zip_package.h"
#include "exportlib/support/export_test.h"
#include "foundation/errors.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>

namespace quillon {
namespace {

using OfficeFormats = test::TExportTest;

/// An archive without the times of its entries, which are those of the second that it was written in.
QByteArray WithoutTimes(QByteArray zip)
{
    // The time and date take four bytes, at offset 10 of an entry's local header and at offset 12
    // of its record in the central directory. They are replaced by as many zeros, so the positions
    // of all other bytes stay as they were.
    for (const auto& [signature, offset] : {std::pair{"PK\x03\x04", 10}, std::pair{"PK\x01\x02", 12}})
        for (qsizetype at = 0; (at = zip.indexOf(signature, at)) >= 0; at += 4)
            zip.replace(at + offset, 4, QByteArray(4, '\0'));
    return zip;
}

TEST(ZipPackage, PartsCompressedSideBySideAreTheBytesOfOneAfterTheOther)
{
    // Builds the same package in one of two ways and returns its bytes. The parts and their order
    // are equal in both, since another order alone would change the archive.
    const auto write = [](bool sideBySide) {
        QBuffer buffer;
        buffer.open(QIODevice::ReadWrite);
        TZipPackage package(buffer);
        // Large enough that compressing takes real work: 30,000 pieces of XML in each text.
        TSpooledText rows, strings;
        for (int row = 0; row < 30'000; ++row) {
            // %0:d goes back to the first argument and the %d after it takes the second. Row 5
            // becomes r="5", A5 and the value 595, from 5 * 7919 = 39595.
            rows.Write(Format(R"(<row r="%d"><c r="A%0:d"><v>%d</v></c></row>)", row, row * 7919 % 1000));
            strings.Write(Format("<si><t>text %d</t></si>", row * row));
        }
        package.AddXml("small.xml", "<a/>");
        // One part is already in the package at this point, so the parts compressed side by side
        // have to be placed after an earlier entry.
        if (sideBySide) {
            package.AddXmlSideBySide(
                {{"rows.xml", "<sheet>", rows, "</sheet>"}, {"strings.xml", "<sst>", strings, "</sst>"}});
        } else {
            package.AddXml("rows.xml", "<sheet>", rows, "</sheet>");
            package.AddXml("strings.xml", "<sst>", strings, "</sst>");
        }
        package.Finish();
        // Taken after Finish, when the archive is complete.
        return buffer.data();
    };
    const QByteArray oneAfterTheOther = write(false);
    // Two empty archives would be equal as well, so the size is checked first.
    ASSERT_GT(oneAfterTheOther.size(), 10'000);
    // Compared as hex, so that a difference is printed as readable text.
    EXPECT_EQ(WithoutTimes(write(true)).toHex(), WithoutTimes(oneAfterTheOther).toHex());
}

TEST_F(OfficeFormats, EveryEntryOfAPackageIsDatedTheDayItWasWritten)
{
    // Taken on both sides of the run, so that the day of writing is one of the two.
    const QDate before = QDate::currentDate();
    TZundel4ODS ods;
    Run(ods, People);
    const QDate after = QDate::currentDate();
    // A run over midnight may date its entries on either day. The document's own dates of creation are that day too.
    const QString days = QString::fromStdString(
        Python("import zipfile, re\nz = zipfile.ZipFile('out')\n"
               "meta = re.findall('<(?:meta:creation-date|dc:date)>([^<]{10})', z.read('meta.xml').decode())\n"
               "print(len(meta), *sorted({'%04d-%02d-%02d' % i.date_time[:3] for i in z.infolist()} | set(meta)))"));
    // The script prints how many dates it found in meta.xml and then the distinct days of the
    // entries and those dates together. The 2 stands for the creation date and the date, and an
    // entry with another day would add a word to the line.
    EXPECT_TRUE(days.startsWith("2 ")) << days.toStdString();
    for (const QString& day : days.split(' ').mid(1))
        EXPECT_TRUE(day == before.toString(Qt::ISODate) || day == after.toString(Qt::ISODate)) << day.toStdString();
}

TEST(OfficeValueNames, TextsAreEscapedAndMembersNamed)
{
    // The second argument decides about characters that XML cannot hold: true drops them, false
    // lets them through. The five special characters are escaped here with it switched off.
    EXPECT_EQ(EscapeXmlText(R"(a<b & 'c' "d">)", false), "a&lt;b &amp; &#39;c&#39; &quot;d&quot;&gt;");
    // Of the characters below the space, XML 1.0 allows tab, carriage return and line feed. The
    // other two in this text, U+0001 and U+001F, have to go, and so does U+FFFE further down.
    const QString controls = QString::fromUtf16(u"\u0001x\ty\r\n\u001Fz");
    EXPECT_EQ(EscapeXmlText(controls, true), "x\ty\r\nz");
    EXPECT_EQ(EscapeXmlText(controls, false), controls);
    EXPECT_EQ(EscapeXmlText(QString::fromUtf16(u"a\uFFFEb"), true), "ab");

    using enum TMSHighlightColor;
    EXPECT_EQ(HighlightColorName(hcNone), "");
    EXPECT_EQ(HighlightColorName(hcYellow), "yellow");
    EXPECT_EQ(HighlightColorName(hcDarkBlue), "darkBlue");
    EXPECT_EQ(HighlightColorName(hcBlack), "black");
    // A number that belongs to no colour gives an empty name, as hcNone does, so a caller can test
    // for the empty text in both cases.
    EXPECT_EQ(HighlightColorName(static_cast<TMSHighlightColor>(16)), "");
    EXPECT_EQ(CellAlignmentName(TMSCellAlignment::caCenter), "center");
    // Justify has no name here, although a workbook's style does write horizontal="justify".
    // Callers have to expect an empty result for it.
    EXPECT_EQ(CellAlignmentName(TMSCellAlignment::caJustify), "");
    // The middle is called "center" in the file, so this name cannot be made from that of the
    // member.
    EXPECT_EQ(CellVerticalAlignmentName(TMSCellVerticalAligment::cvaMiddle), "center");
    EXPECT_EQ(CellVerticalAlignmentName(TMSCellVerticalAligment::cvaBottom), "bottom");
    EXPECT_EQ(XlsxBorderStyleName(TXlsxBorderStyle::xbsThin), "thin");
    EXPECT_EQ(XlsxBorderStyleName(TXlsxBorderStyle::xbsMediumDashDotDot), "mediumDashDotDot");
    // For borders the name is the member's without its prefix and with a small first letter, and
    // digits and inner capitals stay: dbsEngrave3D gives engrave3D.
    EXPECT_EQ(DocxBorderStyleName(TDocxBorderStyle::dbsThinThickThinLargeGap), "thinThickThinLargeGap");
    EXPECT_EQ(DocxBorderStyleName(TDocxBorderStyle::dbsEngrave3D), "engrave3D");
}

TEST_F(OfficeFormats, AWorkbookHasTypedCells)
{
    TZundel4Xlsx exporter;
    // A slash is not allowed in a sheet's name and comes back as an underscore. The ampersand is
    // allowed, but has to be escaped in the XML to be read back as it was.
    exporter.SheetName = "../R&D";
    // This text must not reach the sheet: the second record's missing values are read back as
    // None, so their cells stay empty.
    Formats.SetNULLString("N/A");
    Run(exporter, Awkward, "out.xlsx");
    // 9007199254740993 is 2 to the power of 53 plus 1, which a double cannot hold, so the ID must
    // not pass through one on its way to the file. The moment in 1850 lies before the workbook's
    // calendar and is a text. The character \x01 is stored as a code of the form _x0001_, which
    // the script turns back.
    EXPECT_EQ(
        Python(
            "import openpyxl, zipfile, re\ns = openpyxl.load_workbook('out.xlsx').active\n"
            "print(s.title, len(zipfile.ZipFile('out.xlsx').namelist()), s['D3'].number_format, s['C2'].data_type)\n"
            "code = lambda v: re.sub('_x([0-9A-F]{4})_', lambda m: chr(int(m[1], 16)), v) if isinstance(v, str) else v\n"
            "for r in s.values: print(*map(code, r), sep='|')\n"
            "print(s.column_dimensions['D'].width >= len('01/01/2008 00:00:00'))"),
        ".._R&D 9 mm/dd/yyyy hh:mm:ss n\nID|A <b>|SUM|DAY|DATA\n"
        "9007199254740993|'\",<&>\\ Жук 😀\x01|1234.5|03/04/1850 00:00:00|AP8n\n2|a\nb|None|2008-01-01 00:00:00|None\nTrue");
    // A binary value is a text marked as Base64.
    EXPECT_EQ(Python("import zipfile, re\nt = zipfile.ZipFile('out.xlsx').read('xl/sharedStrings.xml').decode()\n"
                     "print(re.search('<sst[^>]*>', t)[0])\nprint(re.search('<si><t dt[^<]*AP8n</t>', t)[0])"),
              "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
              "xmlns:dt=\"uuid:C2F41010-65B3-11d1-A29F-00AA00C14882\" count=\"9\" uniqueCount=\"9\">\n"
              "<si><t dt:dt=\"bin.base64\" xml:space=\"preserve\">AP8n</t>");

    // A text that comes again is stored once and named by each of its cells.
    TMemoryDataSet repeated({{"T"}}, {{"same"}, {"other"}, {"same"}, {"same"}});
    // The same exporter runs again, and its strings have to start from nothing: the caption and
    // four values make a count of 5, and T, same and other are the 3 distinct ones.
    Run(exporter, repeated, "out.xlsx");
    EXPECT_EQ(
        Python(
            "import zipfile, re, openpyxl\nt = zipfile.ZipFile('out.xlsx').read('xl/sharedStrings.xml').decode()\n"
            "print(re.search('count[^>]*', t)[0], [c.value for c in openpyxl.load_workbook('out.xlsx').active['A']])"),
        "count=\"5\" uniqueCount=\"3\" ['T', 'same', 'other', 'same', 'same']");
}

TEST_F(OfficeFormats, AWorkbookCountsDaysFromTheFirstOf1900WithItsLeapDay)
{
    // The first day counted is 1 January 1900; a day before it can only be a text. The count has a 29 February 1900,
    // so that the days from March on are one higher.
    TMemoryDataSet days({{"DAY", ftDateTime}},
                        {{QDate(1899, 12, 31)}, {QDate(1900, 1, 1)}, {QDate(1900, 2, 28)}, {QDate(1900, 3, 1)}});
    TZundel4Xlsx exporter;
    Run(exporter, days, "out.xlsx");
    // 28 February 1900 is day 59 and 1 March is day 61, as day 60 is the leap day that never was.
    // The reader allows for that, so a count without the gap would show here as a wrong date. Type
    // s is a text and d a date.
    EXPECT_EQ(Python("import openpyxl\ns = openpyxl.load_workbook('out.xlsx').active\n"
                     "for c in s['A'][1:]: print(c.data_type, c.value)"),
              "s 12/31/1899 00:00:00\nd 1900-01-01 00:00:00\nd 1900-02-28 00:00:00\nd 1900-03-01 00:00:00");
}

TEST_F(OfficeFormats, AMomentsFormatBecomesTheSpreadsheetsCodeAndKeepsItsQuotedText)
{
    // Minutes are n in the exporter's formats and m in the workbook's, where zzz becomes 000 and
    // ampm becomes AM/PM. Quoted text is copied as it stands, N and z included. The last case has
    // two quoted pieces, so the translation has to resume after the first closing quote and pause
    // again at the second piece.
    const std::pair<QString, std::string> cases[] = {
        {"yyyy-mm-dd hh:nn:ss.zzz", "yyyy-mm-dd hh:mm:ss.000"},
        {R"(DD/MM/YY "at Nz" h:nn ampm)", R"(dd/mm/yy "at Nz" h:mm AM/PM)"},
        {R"("Nz"d "Z" n)", R"("Nz"d "Z" m)"},
    };
    for (const auto& [format, code] : cases) {
        TZundel4Xlsx exporter;
        // A format is given as the column's name, an equals sign and the format itself.
        exporter.UserFormats = {"DAY=" + format};
        Run(exporter, Awkward, "out.xlsx");
        EXPECT_EQ(Python("import openpyxl\nprint(openpyxl.load_workbook('out.xlsx').active['D2'].number_format)"), code)
            << format.toStdString();
    }
}

TEST_F(OfficeFormats, AWorkbookHasTheFixedCellFormatsFirst)
{
    TZundel4Xlsx exporter;
    Run(exporter, Numbers, "out.xlsx");
    // The format of a cell with the plain font, fill and border, which the list below has four
    // times in a row.
    const QString applied =
        R"(<xf numFmtId="0" fontId="0" fillId="0" borderId="0" xfId="0" applyFont="1" applyFill="1" )"
        R"(applyBorder="1"/>)";
    // Compares the whole part byte for byte, so a change in the order of elements or attributes
    // fails as well. Cells name their format by its position in cellXfs, so the fixed five must
    // keep their places: one plain, then four alike. The number format that the data needs follows
    // as the sixth. Its id is 164 because lower ones are kept for the built-in formats.
    EXPECT_EQ(Python("import zipfile\nprint(zipfile.ZipFile('out.xlsx').read('xl/styles.xml').decode())"),
              R"(<?xml version="1.0" encoding="UTF-8" standalone="yes" ?>)"
              "\r\n"
              R"(<styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)"
              R"(<numFmts count="1"><numFmt numFmtId="164" formatCode="#,###,##0"/></numFmts>)"
              R"(<fonts count="1"><font><sz val="11"/><color theme="1"/><name val="Calibri"/><family val="2"/>)"
              R"(<charset val="1"/><scheme val="minor"/></font></fonts><fills count="2"><fill>)"
              R"(<patternFill patternType="none"/></fill><fill><patternFill patternType="gray125"/></fill></fills>)"
              R"(<borders count="1"><border><left/><right/><top/><bottom/><diagonal/></border></borders>)"
              R"(<cellStyleXfs count="1"><xf numFmtId="0" fontId="0" fillId="0" borderId="0"/></cellStyleXfs>)"
              R"(<cellXfs count="6"><xf numFmtId="0" fontId="0" fillId="0" borderId="0" xfId="0"/>)"
                  + applied.repeated(4).toStdString()
                  + R"(<xf numFmtId="164" fontId="0" fillId="0" borderId="0" xfId="0" applyNumberFormat="1" )"
                    R"(applyFont="1" applyFill="1" applyBorder="1"/></cellXfs><cellStyles count="1">)"
                    R"(<cellStyle name="Normal" xfId="0" builtinId="0"/></cellStyles><dxfs count="0"/>)"
                    R"(<tableStyles count="0" defaultTableStyle="TableStyleMedium9" )"
                    R"(defaultPivotStyle="PivotStyleLight16"/><colors/></styleSheet>)");
    // Ties the cells to that list. The caption in A1 uses entry 3, one of the fixed ones, and the
    // number in A2 uses entry 5, the one with numFmtId 164.
    EXPECT_EQ(
        Python("import zipfile, re\nsheet = zipfile.ZipFile('out.xlsx').read('xl/worksheets/sheet1.xml').decode()\n"
               "print(*re.findall('<c r=\"A[12]\" s=\"([0-9]+)\"', sheet))"),
        "3 5");
}

TEST_F(OfficeFormats, AStyleOfItsOwnGetsItsFontBorderAndAlignment)
{
    TZundel4Xlsx exporter;
    // A reference, so the lines below change the exporter's own options.
    TXlsxCellStyle& data = exporter.XlsxOptions.DataStyle;
    data.UseBorder = true;
    data.Alignment = TMSCellAlignment::caJustify;
    data.Font.Style = {TFontStyle::fsBold};
    // A colour alone does nothing: UseBackground is left as it was, so the style keeps fillId 0
    // and the list of fills stays at its two fixed entries.
    data.BackgroundColor = clRed;
    Run(exporter, People, "out.xlsx");
    const std::string styles =
        Python("import zipfile\nprint(zipfile.ZipFile('out.xlsx').read('xl/styles.xml').decode())");
    // Each piece is looked for on its own. Font and border have one entry before them, so the
    // style names both with 1, and each apply attribute goes with a setting of the cell format.
    for (const char* part :
         {R"(<fonts count="2">)",
          R"(<font><b/><sz val="11"/><color rgb="FF000000"/><name val="Calibri"/><charset val="1"/><family val="2"/>)"
          "</font></fonts>",
          R"(<fills count="2">)",
          R"(<border><left style="thin"><color indexed="64"/></left><right style="thin"><color indexed="64"/></right>)"
          R"(<top style="thin"><color indexed="64"/></top><bottom style="thin"><color indexed="64"/></bottom>)"
          "<diagonal/></border></borders>",
          R"(<xf numFmtId="0" fontId="1" fillId="0" borderId="1" xfId="0" applyFont="1" applyFill="1" )"
          R"(applyBorder="1" applyAlignment="1"><alignment horizontal="justify"/></xf>)"})
        EXPECT_NE(styles.find(part), std::string::npos) << part << '\n' << styles;
}

TEST_F(OfficeFormats, EachFontStyleOfAWorkbooksStyleReachesItsCells)
{
    using enum TFontStyle;
    // Number and text cells are checked apart, because a style has to reach both kinds. A font
    // without underline is read as None and not as False.
    const struct {
        TFontStyles Style;
        const char* Seen; // bold, italic and underline of a number and of a text cell
    } cases[] = {{{fsBold}, "True False None True False None"},
                 {{fsItalic}, "False True None False True None"},
                 {{fsUnderline}, "False False single False False single"},
                 {{fsBold, fsItalic, fsUnderline}, "True True single True True single"}};
    // Each case has a new exporter, so that no font style is left over from the one before.
    for (const auto& [style, seen] : cases) {
        TZundel4Xlsx exporter;
        exporter.XlsxOptions.DataStyle.Font.Style = style;
        Run(exporter, People, "out.xlsx");
        EXPECT_EQ(Python("import openpyxl\ns = openpyxl.load_workbook('out.xlsx').active\n"
                         "print(*[x for c in ('A2', 'B2') for x in (s[c].font.b, s[c].font.i, s[c].font.u)])"),
                  seen);
    }
}

TEST_F(OfficeFormats, StripsWidthsAndOwnStylesReachTheWorkbook)
{
    TZundel4Xlsx exporter;
    // Takes the first row of the sheet. The captions move to row 2 and the two records to rows 3
    // and 4, which is what the cell names and the row number below count on.
    exporter.Header = {"Report"};
    exporter.AutoCalcColWidth = true;
    // A width given by name wins over the calculated one: column A is 30, while B has the
    // calculated 8.
    exporter.ColumnsWidth = {"ID=30"};
    exporter.XlsxOptions.HeaderStyle.Font.Name = "Heading";
    exporter.XlsxOptions.CaptionRowStyle.Font.Name = "Captions";
    exporter.XlsxOptions.StripStyleType = TMSStripStyleType::ssRow;
    // The rows take the strip styles in turn. The first style is left as it is made, so row 3 has
    // no fill, and the second one colours row 4 and gives it borders.
    exporter.XlsxOptions.StripStylesList.resize(2);
    TXlsxCellStyle& strip = exporter.XlsxOptions.StripStylesList[1];
    strip.UseBackground = strip.UseBorder = true;
    strip.BackgroundColor = clRed;
    strip.Border.Style = TXlsxBorderStyle::xbsDashDot;
    // Called for the cells of the data, with column and row counted from one and the row being
    // that of the sheet. The font is changed on every call but counts only where useStyle is set,
    // so B3 has it and B4 stays with Calibri. The quote in the name has to be escaped inside an
    // attribute.
    exporter.OnGetDataParams = [](int col, int row, TXlsxCellStyle& style, bool& useStyle) {
        style.Font.Name = "A\"B";
        useStyle = col == 2 && row == 3;
    };
    Run(exporter, People, "out.xlsx");
    EXPECT_EQ(Python("import openpyxl\ns = openpyxl.load_workbook('out.xlsx').active\n"
                     "print(*[s.column_dimensions[c].width for c in 'AB'], s['A3'].fill.patternType,\n"
                     "  s['A4'].fill.fgColor.rgb, s['B4'].border.top.style, s['B3'].font.name, s['B4'].font.name)"),
              "30.0 8.0 None FFFF0000 dashDot A\"B Calibri");
    // The header line and the captions each take their own style.
    EXPECT_EQ(Python("import openpyxl\ns = openpyxl.load_workbook('out.xlsx').active\n"
                     "print(s['A1'].value, s['A1'].font.name, s['A2'].font.name)"),
              "Report Heading Captions");
}

TEST_F(OfficeFormats, AWorkbookHoldsTimesFooterLinesAndTheBorderColourAndWrappingOfAStyle)
{
    // 30 December 1899 is day zero of the moments used here, so the value is a time with no day:
    // noon is half a day and is read back as 12:00:00.
    TMemoryDataSet times({{"AT", ftTime}, {"NOTE", ftString, 10}},
                         {{TTimestamp(QDate(1899, 12, 30), QTime(12, 0)), QString("a b")}});
    TZundel4Xlsx exporter;
    // Without captions the record is in row 1, and the two footer lines follow it in rows 2 and 3.
    exporter.AllowCaptions = false;
    exporter.Footer = {"Total", "End"};
    exporter.XlsxOptions.FooterStyle.Font.Name = "Closing";
    TXlsxCellStyle& data = exporter.XlsxOptions.DataStyle;
    data.UseBorder = data.WrapText = true;
    // The lowest byte of a TColor is red and the third is blue, while the file wants red first:
    // 0x336699 is written as 996633, after FF for full opacity.
    data.Border.Color = TColor(0x336699);
    Run(exporter, times, "out.xlsx");
    EXPECT_EQ(Python("import openpyxl\ns = openpyxl.load_workbook('out.xlsx').active\n"
                     "print(s['A1'].internal_value, s['B1'].alignment.wrap_text, s['B1'].border.left.color.rgb,\n"
                     "  s['A2'].value, s['A2'].font.name, s['A3'].value, s['A3'].font.name, s.max_row)"),
              "12:00:00 True FF996633 Total Closing End Closing 3");
}

TEST_F(OfficeFormats, ATextTooLongForACellFailsOrIsCut)
{
    TZundel4Xlsx exporter;
    // The longest text a cell holds goes whole.
    TMemoryDataSet longest({{"T"}}, {{QString(32767, 'x')}});
    // 32767 characters are the limit of a cell, and 32768 below is the first length beyond it.
    Run(exporter, longest, "out.xlsx");
    EXPECT_EQ(Python("import openpyxl\nprint(len(openpyxl.load_workbook('out.xlsx').active['A2'].value))"), "32767");
    TMemoryDataSet data({{"T"}}, {{QString(32768, 'x')}});
    // The run above left a file of this name. Without removing it, the check that a failed run
    // leaves none would see the old one.
    QFile::remove(Path("out.xlsx"));
    EXPECT_THROW(Run(exporter, data, "out.xlsx"), EError);
    EXPECT_FALSE(QFile::exists(Path("out.xlsx")));
    exporter.AutoTruncateValue = true;
    // The exporter that has just failed is used again, so a failed run must not leave it in a
    // state that spoils the next one.
    Run(exporter, data, "out.xlsx");
    EXPECT_EQ(Python("import openpyxl\nprint(len(openpyxl.load_workbook('out.xlsx').active['A2'].value))"), "32767");
}

TEST_F(OfficeFormats, ADocumentHoldsTextsAndPictures)
{
    QImage picture(100, 50, QImage::Format_RGB32);
    // A new QImage has undefined pixels until it is filled.
    picture.fill(0);
    QBuffer jpeg;
    ASSERT_TRUE(picture.save(&jpeg, "jpeg"));
    // A third record, with an empty text, no date and the picture as its binary value. The bytes
    // AP8n of the first record are no picture, and the document shows them as a text in Base64.
    Awkward.AppendRecord({3, "", 0, TValue(), jpeg.data()});
    TZundel4Docx exporter;
    exporter.Header = {"Report"};
    exporter.DocxOptions.PageOrientation = TZundelPageOrientation::poLandscape;
    exporter.DocxOptions.CaptionRowStyle.Font.Style = {TFontStyle::fsBold};
    Run(exporter, Awkward, "out.docx");
    // The header line is a row of the table, so there are 5 rows: header, captions and three
    // records. The size is in units of 9525 to a pixel: 100 by 50 pixels give 952500 by 476250. A
    // page width of 16838 twips is the long side of A4, as landscape asks.
    EXPECT_EQ(
        Python("import docx\nd = docx.Document('out.docx')\nr = [x.tc_lst for x in d.tables[0]._tbl.tr_lst]\n"
               "t = lambda c: c.p_lst[0].r_lst[0].text\np = d.inline_shapes[0]\n"
               "print(len(r), t(r[0][0]), r[1][1].p_lst[0].r_lst[0].rPr.b.val, t(r[2][1]), t(r[2][4]), t(r[3][1]))\n"
               "i = d.part.rels['rId6'].target_part\n"
               "print(p.width, p.height, i.image.px_width, i.content_type, d.sections[0].page_width.twips)"),
        "5 Report True '\",<&>\\ Жук 😀 AP8n a\nb\n952500 476250 100 image/jpeg 16838");
}

TEST_F(OfficeFormats, PackagesHaveTheirFixedPartsAsEveryFileOfTheirKind)
{
    // Shared start of the scripts below. read returns a part without its first line, the XML
    // declaration, and tags lists the children of a part's root element without their namespaces.
    const QString parts = "import zipfile, xml.etree.ElementTree as x\nz = zipfile.ZipFile('out')\n"
                          "read = lambda n: z.read(n).decode().split('\\n', 1)[1]\n"
                          "tags = lambda n: [e.tag.split('}')[1] for e in x.fromstring(z.read(n))]\n";
    TZundel4Xlsx xlsx;
    Run(xlsx, People);
    // The dates in this part are constants, as they are in the document below, unlike those of an
    // OpenDocument file, which are the day of writing. The content types are compared in order, by
    // the names of their elements alone.
    EXPECT_EQ(Python(parts
                     + "print(read('docProps/core.xml'))\nprint(tags('[Content_Types].xml'))\n"
                       "print(tags('xl/workbook.xml'))"),
              "<cp:coreProperties xmlns:cp=\"http://schemas.openxmlformats.org/package/2006/metadata/core-properties\" "
              "xmlns:dc=\"http://purl.org/dc/elements/1.1/\" xmlns:dcterms=\"http://purl.org/dc/terms/\" "
              "xmlns:dcmitype=\"http://purl.org/dc/dcmitype/\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">"
              "<dc:creator>User</dc:creator><cp:lastModifiedBy>User</cp:lastModifiedBy>"
              "<dcterms:created xsi:type=\"dcterms:W3CDTF\">2006-10-02T04:59:59Z</dcterms:created>"
              "<dcterms:modified xsi:type=\"dcterms:W3CDTF\">2006-10-02T05:00:35Z</dcterms:modified>"
              "</cp:coreProperties>\n"
              "['Override', 'Override', 'Default', 'Default', 'Override', 'Override', 'Override', 'Override', "
              "'Override']\n"
              "['fileVersion', 'workbookPr', 'bookViews', 'sheets', 'calcPr', 'webPublishing']");

    TZundel4Docx docx;
    Run(docx, People);
    // The count of 3 is for the rows of the table: the captions and the two records. Each font in
    // the font table has five elements of its own. There is no picture here, so the relations are
    // just the three fixed ones.
    EXPECT_EQ(
        Python(parts
               + "print(read('word/webSettings.xml'))\nprint(tags('word/settings.xml'))\n"
                 "print(*[(f.get(f'{{{f.tag[1:].split(\"}\")[0]}}}name'), len(f)) for f in x.fromstring(z.read("
                 "'word/fontTable.xml'))])\n"
                 "print(read('docProps/core.xml').split('dcmitype/\" xmlns:xsi=\"http://www.w3.org/2001/"
                 "XMLSchema-instance\">')[1])\n"
                 "print(read('word/document.xml').count('<w:tr w:rsidR=\"003E55F7\" w:rsidTr=\"003E55F7\">'))\n"
                 "print(*sorted(e.get('Id') + '=' + e.get('Target') for e in x.fromstring(z.read("
                 "'word/_rels/document.xml.rels'))))"),
        "<w:webSettings xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\" "
        "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:optimizeForBrowser/><w:allowPNG/>"
        "</w:webSettings>\n"
        "['defaultTabStop', 'characterSpacingControl', 'compat', 'rsids', 'themeFontLang', 'clrSchemeMapping', "
        "'shapeDefaults']\n"
        "('Calibri', 5) ('Times New Roman', 5) ('Cambria', 5)\n"
        "<dc:title/><dc:subject/><dc:creator>User</dc:creator><cp:keywords/><dc:description/>"
        "<cp:lastModifiedBy>User</cp:lastModifiedBy><cp:revision>1</cp:revision>"
        "<dcterms:created xsi:type=\"dcterms:W3CDTF\">2006-10-09T09:46:00Z</dcterms:created>"
        "<dcterms:modified xsi:type=\"dcterms:W3CDTF\">2006-10-09T09:47:00Z</dcterms:modified></cp:coreProperties>\n"
        "3\nrId2=settings.xml rId3=webSettings.xml rId4=fontTable.xml");

    // For this package the layout of the archive counts too. An OpenDocument file begins with an
    // entry named mimetype that is stored without compression, so that its kind can be told from
    // the first bytes: the name stands right after the 30 bytes of the local header. Flag 0x800
    // marks the names of the entries as UTF-8.
    TZundel4ODS ods;
    Run(ods, People);
    EXPECT_EQ(
        Python(parts
               + "print(tags('meta.xml')[0], *[e.tag.split('}')[1] for e in x.fromstring(z.read('meta.xml'))[0]])\n"
                 "print(read('content.xml').split('>')[0].count(' xmlns:'), "
                 "read('meta.xml').split('>')[0].endswith(' office:version=\"1.0\" '))"),
        "meta generator creation-date date language editing-cycles editing-duration user-defined user-defined "
        "user-defined user-defined document-statistic\n23 True");
    // Every member but the type exists, and the manifest names each with the folders above the empty ones.
    EXPECT_EQ(Python(parts
                     + "print(*[(i.filename, i.file_size > 0) for i in z.infolist()])\n"
                       "print(z.infolist()[0].compress_type, open('out', 'rb').read(38)[30:],"
                       " all(i.flag_bits & 0x800 for i in z.infolist()))\n"
                       "print(*[e.get('{urn:oasis:names:tc:opendocument:xmlns:manifest:1.0}full-path') "
                       "for e in x.fromstring(z.read('META-INF/manifest.xml'))])\n"
                       "print(read('content.xml').split('>')[1])"),
              "('mimetype', True) ('META-INF/manifest.xml', True) ('meta.xml', True) "
              "('Configurations2/accelerator/current.xml', False) ('Thumbnails/thumbnail.png', False) "
              "('styles.xml', True) ('content.xml', True)\n"
              "0 b'mimetype' True\n"
              "/ Configurations2/statusbar/ Configurations2/accelerator/current.xml Configurations2/accelerator/ "
              "Configurations2/floater/ Configurations2/popupmenu/ Configurations2/progressbar/ "
              "Configurations2/menubar/ Configurations2/toolbar/ Configurations2/images/Bitmaps/ "
              "Configurations2/images/ Configurations2/ content.xml styles.xml meta.xml Thumbnails/thumbnail.png "
              "Thumbnails/\n<office:scripts/");
    // Loads content.xml of whatever package was written last, so the same text serves the ODT
    // below once its Run has replaced the file.
    const QString content = "import zipfile, re\nc = zipfile.ZipFile('out').read('content.xml').decode()\n";
    EXPECT_EQ(Python(content + "print(re.search('<style:style style:name=\"Header\"[^>]*>', c)[0])"),
              R"(<style:style style:name="Header" style:family="table-cell" style:parent-style-name="Default">)");
    // A cell names its value before its style; the styles part has the cell styles alone.
    const QString styles = "s = zipfile.ZipFile('out').read('styles.xml').decode()\n";
    // styles uses the zipfile module that content imports, so content has to come first.
    // DefaultRowStyle is searched for in both parts: it belongs to content.xml and must be missing
    // from styles.xml.
    EXPECT_EQ(Python(content + styles
                     + "print(re.search('<table:table-cell [^>]*\"1\"[^>]*>', c)[0])\n"
                       "print(re.search('<style:style style:name=\"DefaultRowStyle\".*?</style:style>', c)[0])\n"
                       "print('DefaultCell' in s, 'DefaultRowStyle' in s, s.endswith('</office:styles>"
                       "<office:automatic-styles/></office:document-styles>'))"),
              "<table:table-cell office:value-type=\"float\" office:value=\"1\" table:style-name=\"DataStyle\">\n"
              "<style:style style:name=\"DefaultRowStyle\" style:family=\"table-row\"><style:table-row-properties/>"
              "</style:style>\n"
              "True False True");

    TZundel4ODT odt;
    Run(odt, People);
    // The order of attributes differs from the spreadsheet's: the Header style here ends with its
    // name, where the ODS style begins with it. The patterns depend on that order.
    EXPECT_EQ(
        Python(content
               + "print(re.search('<style:style[^>]*\"Header\">', c)[0])\n"
                 "print(re.search('<table:table [^>]*>', c)[0])\n"
                 "print(re.search('\"LayerEnderDataCellStyle\".*?/>', c)[0])"),
        "<style:style style:family=\"paragraph\" style:parent-style-name=\"Standard\" style:name=\"Header\">\n"
        "<table:table table:name=\"Table1\">\n"
        "\"LayerEnderDataCellStyle\" style:family=\"table-cell\"><style:table-cell-properties fo:padding=\"0.035cm\" "
        "fo:border-top=\"0.017cm solid #000000\" fo:border-left=\"0.017cm solid #000000\" "
        "style:vertical-align=\"bottom\" fo:border-bottom=\"0.017cm solid #000000\" "
        "fo:border-right=\"0.017cm solid #000000\" fo:background-color=\"#ffffff\"/>");
}

TEST_F(OfficeFormats, AnOpenDocumentsStyleHasItsBackgroundOnlyWhereItIsAllowed)
{
    // A colour that is switched off is no colour at all: not even white, which would hide the sheet's grid.
    const QString read = "import zipfile, re\nc = zipfile.ZipFile('out').read('content.xml').decode()\n"
                         "s = re.search('<style:style [^>]*style:name=\"DataStyle\"[^>]*>.*?</style:style>', c)[0]\n"
                         "print(*re.findall('fo:background-color=\"([^\"]*)\"', s) or ['none'])";
    // The colour is set in both rounds and only the switch changes, so the difference in the
    // result comes from the switch.
    for (const bool allowed : {true, false}) {
        TZundel4ODS ods;
        ods.ODSOptions.DataStyle.BackgroundColor = clRed;
        ods.ODSOptions.DataStyle.AllowBackground = allowed;
        TZundel4ODT odt;
        odt.ODTOptions.DataStyle.BackgroundColor = clRed;
        odt.ODTOptions.DataStyle.AllowBackground = allowed;
        // The two exporters have different types, so the list names their common base. Both write
        // to the same file, which is why the script runs inside this loop and not after it.
        for (TZundel4Text* exporter : std::initializer_list<TZundel4Text*>{&ods, &odt}) {
            Run(*exporter, People);
            EXPECT_EQ(Python(read), allowed ? "#ff0000" : "none") << (exporter == &ods ? "ODS " : "ODT ") << allowed;
        }
    }
}

TEST_F(OfficeFormats, AnOpenDocumentWithoutItsTableNameFailsAndLeavesNoFile)
{
    TZundel4ODS ods;
    // An empty name is an error here, whereas a workbook falls back to a name of its own, sheet1.
    ods.SheetName.clear();
    TZundel4ODT odt;
    odt.TableName.clear();
    const std::pair<TZundel4Text*, const char*> cases[] = {{&ods, "Sheet name is not defined"},
                                                           {&odt, "Table name is not defined"}};
    // The message is part of what is tested, so the exception is caught and compared instead of
    // only being expected.
    for (const auto& [exporter, message] : cases) {
        try {
            // No other run in this test uses this name, unless the case before it left a file,
            // which its own check reports.
            Run(*exporter, People, "nameless");
            ADD_FAILURE() << message;
        } catch (const EError& error) {
            EXPECT_STREQ(error.what(), message);
        }
        // Stands after the catch, so it is checked whether or not the exception came.
        EXPECT_FALSE(QFileInfo::exists(Path("nameless"))) << message;
    }
}

TEST_F(OfficeFormats, ATextThatLooksLikeACharacterCodeStaysAsTyped)
{
    // "_x0041_" is the workbook's code for "A": a text that holds it has its underscore coded in turn.
    TMemoryDataSet data({{"T", ftString, 20}}, {{"_x0041_ and _x"}});
    TZundel4Xlsx exporter;
    Run(exporter, data, "out.xlsx");
    // Reads the part itself and not through openpyxl, to see the text as it is stored. 5F is the
    // code of the underscore. The _x at the end has no four digits and underscore after it, so it
    // cannot be taken for a code and stays as it is.
    EXPECT_EQ(Python("import zipfile, re\nt = zipfile.ZipFile('out.xlsx').read('xl/sharedStrings.xml').decode()\n"
                     "print(re.findall('<t[^>]*>([^<]*)</t>', t))"),
              "['T', '_x005F_x0041_ and _x']");
}

TEST_F(OfficeFormats, AWorkbooksSheetTakesItsNameDirectionWidthsAndExtent)
{
    // The three settings of a run and the line that the script prints for them.
    struct Case {
        QString Name;
        bool RightToLeft;
        QString Width;
        std::string Seen;
    };
    const QString read = "import openpyxl, re, zipfile\nb = openpyxl.load_workbook('out.xlsx')\ns = b.active\n"
                         "z = zipfile.ZipFile('out.xlsx')\n"
                         "x = z.read([n for n in z.namelist() if n.startswith('xl/worksheets/')][0]).decode()\n"
                         "print(s.title, s.sheet_view.rightToLeft, s.column_dimensions['A'].width,"
                         " re.search('<dimension ref=\"([^\"]*)\"', x)[1])";
    // A name of 40 characters is cut to 31, characters that a sheet's name cannot have become
    // underscores, and an empty name gives sheet1. A width of 400 is lowered to 255. The extent
    // A1:B3 has two columns, with the captions and two records as its rows.
    for (const auto& [name, rightToLeft, width, seen] :
         {Case{QString(40, 'S'), false, "ID=30", std::string(31, 'S') + " False 30.0 A1:B3"},
          Case{"a/b:c", true, "ID=400", "a_b_c True 255.0 A1:B3"},
          Case{"", false, "ID=30", "sheet1 False 30.0 A1:B3"}}) {
        TZundel4Xlsx exporter;
        exporter.SheetName = name;
        exporter.RightToLeft = rightToLeft;
        exporter.ColumnsWidth = {width};
        Run(exporter, People, "out.xlsx");
        EXPECT_EQ(Python(read), seen);
    }
}

TEST_F(OfficeFormats, ADocumentBreaksALineAtEachLineEndOfAText)
{
    // A carriage return with a line feed is one line end and must give one break. The pattern
    // below allows exactly one between the two letters, so a second break would leave that pair
    // out of the output.
    TMemoryDataSet notes{{{"NOTE", ftString, 10}}, {{QString("a\r\nb")}, {QString("c\rd")}, {QString("e\nf")}}};
    TZundel4Docx exporter;
    exporter.AllowCaptions = false;
    Run(exporter, notes, "out.docx");
    EXPECT_EQ(Python("import re, zipfile\nx = zipfile.ZipFile('out.docx').read('word/document.xml').decode()\n"
                     "print(*re.findall(r'>(.)</w:t><w:br/><w:t xml:space=\"preserve\">(.)<', x))"),
              "('a', 'b') ('c', 'd') ('e', 'f')");
}

TEST_F(OfficeFormats, ADocumentsTextTakesTheFontAndHighlightOfItsStyleWhereTheyDifferFromTheUsualOnes)
{
    const QString read = "import docx\nq = docx.oxml.ns.qn\n"
                         "r = docx.Document('out.docx').tables[0].rows[0].cells[0].paragraphs[0].runs[0]\nf = r.font\n"
                         "print(f.name, r._r.rPr.rFonts is not None and r._r.rPr.rFonts.get(q('w:cs')), "
                         "f.size and f.size.pt, f.color.rgb, f.highlight_color, f.underline, f.bold)";
    // Each field set on this style shows up in the line that the script prints. The style as it is
    // made is the first case below and must write none of them, so such a text follows the
    // document's own defaults.
    TDocxCellStyle changed;
    changed.Font.Name = "Courier New";
    changed.Font.Size = 14;
    changed.Font.Color = TColor(0x336699);
    changed.Font.Style = {TFontStyle::fsUnderline, TFontStyle::fsBold};
    changed.UseHighlight = true;
    changed.HighlightColor = TMSHighlightColor::hcYellow;
    TDocxCellStyle unlit = changed;
    // Keeps the yellow and switches it off, so the colour alone must not be written.
    unlit.UseHighlight = false;
    // The font's name is expected twice: once as the usual one and once as that for complex
    // scripts, which is an attribute of its own. 0x336699 turns into 996633, as the lowest byte of
    // a TColor is its red.
    for (const auto& [style, seen] : {std::pair{TDocxCellStyle(), "None False None None None None None"},
                                      {changed, "Courier New Courier New 14.0 996633 YELLOW (7) True True"},
                                      {unlit, "Courier New Courier New 14.0 996633 None True True"}}) {
        TZundel4Docx exporter;
        exporter.AllowCaptions = false;
        exporter.DocxOptions.DataStyle = style;
        EXPECT_EQ(WriteOneCell(exporter, "out.docx", read), seen) << style.Font.Name.toStdString();
    }
}

TEST_F(OfficeFormats, EachHighlightColourOfADocumentIsTheOneOfItsName)
{
    // One row for each colour, each row in a strip style of its own.
    using enum TMSHighlightColor;
    const TMSHighlightColor colours[] = {hcYellow,  hcGreen,      hcCyan,     hcMagenta,   hcBlue,
                                         hcRed,     hcDarkBlue,   hcDarkCyan, hcDarkGreen, hcDarkMagenta,
                                         hcDarkRed, hcDarkYellow, hcDarkGray, hcLightGray, hcBlack};
    TZundel4Docx exporter;
    // Without a row of captions the table has just the rows of the colours, so the script prints
    // one name for each, in the order of the array.
    exporter.AllowCaptions = false;
    exporter.DocxOptions.StripStyleType = TMSStripStyleType::ssRow;
    std::vector<TRow> rows;
    for (const TMSHighlightColor colour : colours) {
        // The reference is used up before the next round adds a style, since growing the list may
        // move those already in it.
        TDocxCellStyle& strip = exporter.DocxOptions.StripStylesList.emplace_back();
        strip.UseHighlight = true;
        strip.HighlightColor = colour;
        rows.push_back({QString("x")});
    }
    TMemoryDataSet data({{"A"}}, rows);
    Run(exporter, data, "out.docx");
    // The reader's own names: darkCyan is its TEAL, darkGreen its GREEN and green its BRIGHT_GREEN.
    EXPECT_EQ(
        Python(
            "import docx\nd = docx.Document('out.docx')\n"
            "print(*[str(r.cells[0].paragraphs[0].runs[0].font.highlight_color).split()[0] for r in d.tables[0].rows])"),
        "YELLOW BRIGHT_GREEN TURQUOISE PINK BLUE RED DARK_BLUE TEAL GREEN VIOLET DARK_RED DARK_YELLOW GRAY_50 "
        "GRAY_25 BLACK");
}

TEST_F(OfficeFormats, ADocumentsCellsTakeTheAlignmentAndShadingOfTheirStyle)
{
    // Strips by column give each column a style of its own.
    TMemoryDataSet row{{{"A"}, {"B"}, {"C"}, {"D"}}, {{QString("l"), QString("r"), QString("c"), QString("j")}}};
    TZundel4Docx exporter;
    exporter.AllowCaptions = false;
    exporter.DocxOptions.StripStyleType = TMSStripStyleType::ssColumn;
    // One style for each column, in the order of the fields, so that the second is for B and the
    // third for C.
    for (const auto alignment : {TMSCellAlignment::caLeft, TMSCellAlignment::caRight, TMSCellAlignment::caCenter,
                                 TMSCellAlignment::caJustify}) {
        TDocxCellStyle style;
        style.Alignment = alignment;
        exporter.DocxOptions.StripStylesList << style;
    }
    // The second style has a colour and the switch that turns it on, the third has a colour alone.
    // Only B may therefore come out shaded, with the bytes of 0x123456 turned round to 563412.
    exporter.DocxOptions.StripStylesList[1].UseBackground = true;
    exporter.DocxOptions.StripStylesList[1].BackgroundColor = TColor(0x123456);
    exporter.DocxOptions.StripStylesList[2].BackgroundColor = TColor(0x654321);
    Run(exporter, row, "out.docx");
    // Left is the usual alignment, and the reader finds none set for it, hence the None after l.
    EXPECT_EQ(
        Python("import docx\nt = docx.Document('out.docx').tables[0]\n"
               "for c in t.rows[0].cells:\n"
               "    s = c._tc.tcPr.find(docx.oxml.ns.qn('w:shd'))\n"
               "    print(c.text, c.paragraphs[0].alignment, None if s is None else s.get(docx.oxml.ns.qn('w:fill')))"),
        "l None None\nr RIGHT (2) 563412\nc CENTER (1) None\nj JUSTIFY (3) None");
}

TEST_F(OfficeFormats, ADocumentsCellsHaveBordersOnlyWhenAskedCaptionsAsWellAndNoShadingOnWhite)
{
    // The caption's cell and the data cell, both with borders or both without.
    const QString read = "import docx\nq = docx.oxml.ns.qn\nt = docx.Document('out.docx').tables[0]\n"
                         "edged = [any(e.tag == q('w:tcBorders') for e in r.cells[0]._tc.iter()) for r in t.rows]\n"
                         "p = t.rows[1].cells[0]._tc.tcPr\n"
                         "s = p.find(q('w:shd'))\nprint(*edged, None if s is None else s.get(q('w:fill')))";
    // UseBackground is on in both cases, so it is the colour that decides: white writes no shading
    // at all, while 0x00FFFF, with red in its lowest byte, is written as FFFF00.
    for (const auto& [border, background, seen] :
         {std::tuple{false, clWhite, "False False None"}, {true, TColor(0x00FFFF), "True True FFFF00"}}) {
        TZundel4Docx exporter;
        // The switch belongs to the document and not to a cell style, so it covers captions and
        // data together. The script looks at a cell of each.
        exporter.DocxOptions.UseBorder = border;
        exporter.DocxOptions.DataStyle.UseBackground = true;
        exporter.DocxOptions.DataStyle.BackgroundColor = background;
        EXPECT_EQ(WriteOneCell(exporter, "out.docx", read), seen) << border;
    }
}

} // namespace
} // namespace quillon
