// The keys that templates store, against files that were saved before: they must load and save the same.

#include "exportlib/access/access_export.h"
#include "exportlib/dbf/dbf_export.h"
#include "exportlib/export_formats.h"
#include "exportlib/export_template.h"
#include "exportlib/markup/html_export.h"
#include "exportlib/markup/xml_export.h"
#include "exportlib/office/docx_export.h"
#include "exportlib/office/odf_export.h"
#include "exportlib/office/odf_styles.h"
#include "exportlib/office/office_styles.h"
#include "exportlib/office/xlsx_export.h"
#include "exportlib/pdf/pdf_export.h"
#include "exportlib/rtf/rtf_export.h"
#include "exportlib/sql/sql_export.h"
#include "exportlib/text/ascii_export.h"
#include "exportlib/text/clipboard_export.h"
#include "exportlib/text/latex_export.h"
#include "exportlib/xls/xls_export.h"
#include "foundation/files.h"
#include "foundation/format.h"
#include "foundation/ini_file.h"
#include "support/environment.h"

#include <QDate>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace quillon {
namespace {

QString Fixture(const QString& name)
{
    // The bytes are decoded as UTF-8, and the result is compared with output character for
    // character, so an edit to a data file must keep its line ends and key order.
    return QString::fromUtf8(ReadFileBytes(test::SourcePath("tests/exportlib/data/" + name)));
}

/// Loads the changed template into a new exporter of each kind and saves it into an empty file, under a line that
/// names the kind.
QString SavedTemplates(const QString& input)
{
    TIniFile changed;
    changed.SetText(input);
    // The exporter comes as a reference to the base class, which binds each temporary without
    // slicing it. The input is shared by the calls, but every call saves into its own TIniFile, so
    // a key that one kind writes cannot hide that another kind fails to write it.
    const auto save = [&](const char* name, TZundel4&& exporter) {
        exporter.LoadTemplateFromIni(changed);
        TIniFile saved;
        exporter.SaveTemplateToIni(saved);
        return QString("; ") + name + "\n" + saved.Text();
    };
    // C++ may run these calls in any order, yet the joined text keeps the order written here. The
    // expected file has to list the kinds in the same order.
    return save("SQL", TZundel4SQL()) + save("ASCII", TZundel4ASCII()) + save("LaTeX", TZundel4LaTeX())
           + save("DBF", TZundel4DBF()) + save("Access", TZundel4Access()) + save("XML", TZundel4XML())
           + save("HTML", TZundel4HTML()) + save("RTF", TZundel4RTF()) + save("Xlsx", TZundel4Xlsx())
           + save("ODS", TZundel4ODS()) + save("ODT", TZundel4ODT()) + save("Docx", TZundel4Docx())
           + save("XLS", TZundel4XLS()) + save("PDF", TZundel4PDF()) + save("Clipboard", TZundel4Clipboard());
}

/// The same for the styles and items that a template keeps in sections of their own.
QString SavedStyles(const QString& input)
{
    TIniFile changed;
    changed.SetText(input);
    TIniFile saved;
    // One Exchange method serves both directions, and the flag given to TExportTemplate picks
    // which: true reads the keys into the item, false writes them out. The same item goes through
    // both steps, so a key that it fails to load comes out with the item's default.
    const auto exchange = [&](auto&& item, const char* section) {
        TExportTemplate load(changed, true);
        item.Exchange(load, section);
        TExportTemplate save(saved, false);
        item.Exchange(save, section);
    };
    // All items save into one file, so each needs a section name of its own. Two items under one
    // name would overwrite each other's common keys.
    exchange(TExportFont(), "Font");
    exchange(TrtfStyle(), "RtfStyle");
    exchange(TODSCellParagraphStyle(), "OdsCell");
    exchange(TODTCellParagraphStyle(), "OdtCell");
    exchange(TXlsxCellStyle(), "XlsxCell");
    exchange(TDocxCellStyle(), "DocxCell");
    exchange(TxlsFormat(), "XlsFormat");
    exchange(TxlsFieldFormat(), "XlsFieldFormat");
    exchange(TxlsNoteFormat(), "XlsNoteFormat");
    exchange(TxlsHyperlink(), "XlsHyperlink");
    exchange(TxlsNote(), "XlsNote");
    exchange(TxlsCell(), "XlsCell");
    exchange(TxlsMergedCells(), "XlsMerged");
    exchange(TxlsChartSeries(), "XlsSeries");
    exchange(TxlsChart(), "XlsChart");

    TZundelFormats formats;
    formats.LoadFromIni(changed, true);
    formats.SaveToIni(saved, true);
    // A style of web pages is a file of its own.
    const QTemporaryDir folder;
    // Two paths keep the input apart from the result: a SaveStyle that wrote nothing could not
    // pass by leaving the input in place. The result is read before the folder is removed at the
    // end of the function.
    const QString in = folder.filePath("in.ini"), out = folder.filePath("out.ini");
    WriteFileSafely(in, input.toUtf8());
    THTMLStyle html;
    html.LoadStyle(in);
    html.SaveStyle(out);
    return saved.Text() + "; HTML style\n" + QString::fromUtf8(ReadFileBytes(out));
}

TEST(StoredKeys, ATruthAndAColourOfTheirOwnKeysAreSavedInTheirStoredFormsAndLoadedBack)
{
    // Value takes variables, since the same call also loads. The colour is stored as a decimal
    // number: 0x112233 is 17 * 65536 + 34 * 256 + 51 = 1122867, and clMaroon is 128.
    TIniFile ini;
    bool yes = true, no = false;
    TColor coded(0x112233), named = clMaroon;
    TExportTemplate saving(ini, false);
    saving.Value("PDF_FONT_0", "UseUserFont", yes);
    saving.Value("PDF_FONT_0", "Bold", no);
    saving.Value("PDF_FONT_0", "FontColor", coded);
    saving.Value("PDF_FONT_0", "Back", named);
    EXPECT_EQ(ini.Text().toStdString(),
              "[PDF_FONT_0]\r\nUseUserFont=1\r\nBold=0\r\nFontColor=1122867\r\nBack=128\r\n\r\n");

    ini.WriteString("PDF_FONT_0", "Bold", "1");
    TExportTemplate loading(ini, true);
    // Each variable starts with a value other than the stored one, so that a load that does
    // nothing is noticed. The two read under the absent key "Missing" must keep what they start
    // with.
    bool first = false, second = false, missing = true;
    TColor third = clBlack, fourth = clBlack, kept = clRed;
    loading.Value("PDF_FONT_0", "UseUserFont", first);
    loading.Value("PDF_FONT_0", "Bold", second);
    loading.Value("PDF_FONT_0", "Missing", missing);
    loading.Value("PDF_FONT_0", "FontColor", third);
    loading.Value("PDF_FONT_0", "Back", fourth);
    loading.Value("PDF_FONT_0", "Missing", kept);
    EXPECT_TRUE(first && second && missing);
    EXPECT_EQ(third, TColor(0x112233));
    EXPECT_EQ(fourth, clMaroon);
    EXPECT_EQ(kept, clRed);
}

TEST(StoredKeys, TemplatesOfEveryExportLoadAndSaveAsBefore)
{
    EXPECT_EQ(SavedTemplates(Fixture("templates_in.ini")).toStdString(), Fixture("templates_out.ini").toStdString());
    // A cell whose stored moment is no date keeps its own, today's, which the expected file leaves open.
    const QString saved = SavedStyles(Fixture("styles_in.ini"));
    const QDate today = QDate::currentDate();
    // The words YEAR, MONTH and DAY stand in the expected file for numbers without leading zeros:
    // on 29 February 2024 they become 2024, 2 and 29.
    const QString expected = Fixture("styles_out.ini")
                                 .replace("Year=YEAR", Format("Year=%d", today.year()))
                                 .replace("Month=MONTH", Format("Month=%d", today.month()))
                                 .replace("Day=DAY", Format("Day=%d", today.day()));
    EXPECT_EQ(saved.toStdString(), expected.toStdString());
}

} // namespace
} // namespace quillon
