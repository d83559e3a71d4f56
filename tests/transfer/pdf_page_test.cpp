/*
 * Drives a hosted TExportPDFPage through its named controls and reads the result back from the
 * TPDFOptions it was built on. The page works directly on those options, so each test fills them
 * in before hosting the page and declares them first, which lets them outlive it. Text boxes are
 * left with Tab before the options are read. One test goes further: it runs the writer with the
 * options the page has set and inspects the PDF with pdfinfo and pdffonts. The gallery test only
 * saves pictures of the page.
 */
#include "controls/support/driver.h"
#include "controls/support/gallery.h"
#include "controls/support/picker_script.h"
#include "exportlib/pdf/pdf_export.h"
#include "exportlib/support/export_test.h"
#include "support/testing.h"
#include "transfer/export/pages/pdf_page.h"
#include "transfer/support/hosted_page.h"

namespace quillon {
namespace {

using namespace test;

// Left empty so that the tests share the export fixture and are still reported under a name of
// their own.
class PDFPage : public TExportTest {};

TEST_F(PDFPage, LetterInLandscapeWithACourierDataFontReachesTheFile)
{
    TZundel4PDF writer;
    THostedPage<TExportPDFPage> page(writer.Options);
    page.Ui.Set("cbPDFPageFormat", "Letter").Set("cbPDFPageOrientation", "Landscape");
    // Lengths are shown with two decimals in the style of the locale, so the expected text is
    // built with QLocale rather than written out with a point.
    EXPECT_EQ(page.Ui.Text("edPDFPageWidth"), QLocale().toString(11.0, 'f', 2));
    EXPECT_EQ(page.Ui.Text("edPDFPageHeight"), QLocale().toString(8.5, 'f', 2));
    TTreeList& fonts = page.Ui.Find<TTreeList>("tlPDFFonts");
    // The list holds header, caption, data and footer font in that order, so node 2 is the data
    // font. The controls below act on the focused node, which is why the focus is set first.
    fonts.SetFocusedNode(fonts.Node(2));
    page.Ui.Set("cbPDFFontName", "Courier");
    EXPECT_EQ(writer.Options.DataFont.BaseFont, TPDFFontName::poCourier);
    EXPECT_EQ(writer.Options.HeaderFont.BaseFont, TPDFFontName::poHelvetica);
    // The encoding and the colour go to the focused font alone too.
    page.Ui.Set("cbPDFFontEncoding", int(TPDFFontEncoding::poMacRomanEncoding));
    TPickerScript pickers;
    // The answer is prepared before the click, because the result is read right after it.
    pickers.AnswerColor(QColor(0x0000FF));
    page.Ui.Click("buPDFFontColor");
    EXPECT_EQ(writer.Options.DataFont.FontEncoding, TPDFFontEncoding::poMacRomanEncoding);
    EXPECT_EQ(writer.Options.DataFont.FontColor, TColor::FromQColor(QColor(0x0000FF)));
    EXPECT_EQ(writer.Options.HeaderFont.FontEncoding, TPDFFont{}.FontEncoding);
    EXPECT_EQ(writer.Options.HeaderFont.FontColor, TPDFFont{}.FontColor);

    // The page box ends one point short of the page, as the writer's boxes are given (791 x 611 for Letter).
    Run(writer, People, "out.pdf");
    // Letter on its side is 11 x 72 = 792 by 8.5 x 72 = 612 points, and one less each way gives
    // 791 x 611. The script keeps the first three words after the colon of pdfinfo's page size
    // line, which drops the unit.
    EXPECT_EQ(Python("import subprocess as s\n"
                     "info = s.check_output(['pdfinfo', 'out.pdf'], text=True)\n"
                     "print([l.split(':', 1)[1].split()[:3] for l in info.splitlines() if l.startswith('Page size')])\n"
                     "print('Courier' in s.check_output(['pdffonts', 'out.pdf'], text=True))"),
              "[['791', 'x', '611']]\nTrue");
}

TEST_F(PDFPage, LengthsFollowTheUnitsAndKeepTheirValueOnBadText)
{
    TPDFOptions options;
    THostedPage<TExportPDFPage> page(options);
    // Two inches are 144 points. The width no longer fits a named format, so the format box
    // changes to User by itself.
    page.Ui.Type("edPDFPageWidth", "2").Press("Tab");
    EXPECT_EQ(page.Ui.Text("cbPDFPageFormat"), "User");
    EXPECT_EQ(options.PageOptions.Size().width(), 144);

    const int top = options.PageOptions.Margins.top();
    page.Ui.Type("edPDFMarginTop", "abc").Press("Tab");
    EXPECT_EQ(options.PageOptions.Margins.top(), top);
    // The box goes back to the length still held in the options, so the bad text does not stay on
    // show.
    EXPECT_EQ(page.Ui.Text("edPDFMarginTop"), QLocale().toString(PointsToUnits(TZundelUnits::unInch, top), 'f', 2));

    // A change of units rewrites the texts only: 144 points are 50.8 mm, shown as 51, while the
    // options keep 144.
    page.Ui.Set("cbPDFPageUnits", "Millimeters");
    EXPECT_EQ(page.Ui.Text("edPDFPageWidth"), "51");
    EXPECT_EQ(options.PageOptions.Size().width(), 144);
    // Back to the first of the units.
    page.Ui.Set("cbPDFPageUnits", 0);
    EXPECT_EQ(options.PageOptions.Units, TZundelUnits::unInch);
    // The text is worked out from the points again. Taken from the rounded 51 mm it would read
    // 2.01.
    EXPECT_EQ(page.Ui.Text("edPDFPageWidth"), QLocale().toString(2.0, 'f', 2));
}

TEST_F(PDFPage, EachMarginTakesItsOwnTextAndOneLeftAsShownKeepsItsPoints)
{
    TPDFOptions options;
    // 38 points are shown as 13 mm, which would be 37 points.
    options.PageOptions.Margins = QMargins(38, 38, 38, 38);
    THostedPage<TExportPDFPage> page(options);
    page.Ui.Set("cbPDFPageUnits", "Millimeters");
    const QStringList boxes{"edPDFMarginLeft", "edPDFMarginTop", "edPDFMarginRight", "edPDFMarginBottom"};
    for (const QString& box : boxes) {
        ASSERT_EQ(page.Ui.Text(box), "13");
        // Typing the text that is already shown must not convert it back, or 38 points would
        // shrink to 37 just by passing through the box. All four margins are compared after each
        // box.
        page.Ui.Type(box, "13").Press("Tab");
        EXPECT_EQ(options.PageOptions.Margins, QMargins(38, 38, 38, 38)) << box.toStdString();
    }
    const auto mm = [](double length) { return UnitsToPoints(TZundelUnits::unMillimeter, length); };
    // Four different lengths, so that a box writing to the wrong side is noticed. QMargins takes
    // left, top, right, bottom, the order in which the boxes are filled.
    page.Ui.Type("edPDFMarginLeft", "10").Press("Tab").Type("edPDFMarginTop", "20").Press("Tab");
    page.Ui.Type("edPDFMarginRight", "30").Press("Tab").Type("edPDFMarginBottom", "40").Press("Tab");
    EXPECT_EQ(options.PageOptions.Margins, QMargins(mm(10), mm(20), mm(30), mm(40)));
}

TEST_F(PDFPage, EachFontOfTheListShowsItsOwnNameEncodingAndSizeAndShowingChangesNone)
{
    TPDFOptions options;
    // The order of the pointers is that of the nodes in the list, so one index serves for both.
    TPDFFont* const fonts[] = {&options.HeaderFont, &options.CaptionFont, &options.DataFont, &options.FooterFont};
    for (int i = 0; i < 4; ++i) {
        // Names run from 1 to 4, encodings from 3 down to 0 and sizes from 7 to 10, so no two
        // fonts share a value and one shown for the wrong node stands out.
        fonts[i]->BaseFont = TPDFFontName(i + 1);
        fonts[i]->FontEncoding = TPDFFontEncoding(3 - i);
        fonts[i]->FontSize = 7 + i;
    }
    THostedPage<TExportPDFPage> page(options);
    TTreeList& list = page.Ui.Find<TTreeList>("tlPDFFonts");
    for (const int i : {2, 0, 3, 1}) {
        list.SetFocusedNode(list.Node(i));
        EXPECT_EQ(page.Ui.Find<QComboBox>("cbPDFFontName").currentIndex(), i + 1) << i;
        EXPECT_EQ(page.Ui.Find<QComboBox>("cbPDFFontEncoding").currentIndex(), 3 - i) << i;
        EXPECT_EQ(page.Ui.Text("edPDFFontSize"), QString::number(7 + i)) << i;
    }
    // Moving the focus fills the controls with another font's values. If that counted as an edit,
    // a value would be written into a font, so all of them are compared with what they were given
    // at the start.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(std::tuple(int(fonts[i]->BaseFont), int(fonts[i]->FontEncoding), fonts[i]->FontSize),
                  std::tuple(i + 1, 3 - i, 7 + i))
            << i;
}

TEST_F(PDFPage, TheSampleTakesItsFaceAndStyleFromTheBaseFontName)
{
    TPDFOptions options;
    THostedPage<TExportPDFPage> page(options);
    // The first entry spells out the tuple type, and the bare braces after it are converted to
    // that type.
    for (const auto& [name, face, bold, italic] : {std::tuple{"Courier Bold Oblique", "Courier New", true, true},
                                                   {"Times Italic,", "Times New Roman", false, true},
                                                   {"Zapf Dingbats", "Arial", false, false},
                                                   {"Helvetica Bold", "Arial", true, false}}) {
        page.Ui.Set("cbPDFFontName", name);
        // The label of the font colour is also the sample. Oblique counts as italic, and both
        // Helvetica and Zapf Dingbats are shown in Arial.
        const QFont font = page.Ui.Find<QLabel>("paPDFFontColor").font();
        EXPECT_EQ(font.family(), face) << name;
        EXPECT_EQ(font.bold(), bold) << name;
        EXPECT_EQ(font.italic(), italic) << name;
    }
}

TEST_F(PDFPage, TheGridOptionsAreShownAndEachGoesToItsOwnSetting)
{
    TPDFOptions options;
    options.ColSpacing = 2.5;
    options.RowSpacing = 1.5;
    options.GridLineWidth = 3;
    THostedPage<TExportPDFPage> page(options);
    EXPECT_EQ(page.Ui.Text("edPDFColSpacing"), QLocale().toString(2.5));
    EXPECT_EQ(page.Ui.Text("edPDFRowSpacing"), QLocale().toString(1.5));
    EXPECT_EQ(page.Ui.Find<TSpinEdit>("edPDFGridLineWidth").Value(), 3);
    // Each spacing is changed in turn and the other one checked beside it, so two boxes bound to
    // the same setting would fail here.
    page.Ui.Type("edPDFRowSpacing", "4").Press("Tab");
    EXPECT_EQ(options.RowSpacing, 4.0);
    EXPECT_EQ(options.ColSpacing, 2.5);
    page.Ui.Type("edPDFColSpacing", "6").Press("Tab");
    EXPECT_EQ(options.ColSpacing, 6.0);
    EXPECT_EQ(options.RowSpacing, 4.0);
    page.Ui.Set("edPDFGridLineWidth", 2);
    EXPECT_EQ(options.GridLineWidth, 2);
}

TEST(GalleryExportPages, PDFPage)
{
    TPDFOptions options;
    THostedPage<TExportPDFPage> page(options);
    SavePages(page.Window, "transfer-export-pdf");
}

TEST_F(PDFPage, ACancelledColourKeepsTheFontsColour)
{
    TZundel4PDF writer;
    // The colour is set before the page is hosted and differs from a default font's, so keeping it
    // can be told from resetting it.
    writer.Options.DataFont.FontColor = clRed;
    THostedPage<TExportPDFPage> page(writer.Options);
    TTreeList& fonts = page.Ui.Find<TTreeList>("tlPDFFonts");
    fonts.SetFocusedNode(fonts.Node(2));
    TPickerScript pickers;
    pickers.Cancel();
    page.Ui.Click("buPDFFontColor");
    EXPECT_EQ(writer.Options.DataFont.FontColor, TColor(clRed));
}

} // namespace
} // namespace quillon
