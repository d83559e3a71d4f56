/*
 * Checks how a diagram page is laid out on printed sheets, drawn into pictures and images, and
 * turned over in the print preview. A printing case puts boxes on a host page, points the printer
 * at a PDF in a temporary folder, lets a print job's Prepare work out the grid of sheets, then
 * prints and reads the PDF back as text. Cases about layout stop after Prepare and look at the
 * job's fields. The printer is reached through static calls and so is shared by the cases, which
 * is why its file and paper are set anew for each PDF. Picture cases compare sizes and pixels
 * instead.
 */
#include "controls/support/window_testing.h"
#include "designer/engine/printing.h"
#include "designer/window/print_preview.h"
#include "diagram_host.h"
#include "foundation/errors.h"
#include "foundation/support/error_of.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>

namespace quillon {
namespace {

using test::TDiagramHost;

/// Prints into a PDF file of its own, read back with poppler's tools.
struct TPdfPrinter {
    // Must stay above Path: members are built in the order they are declared, and Path takes its
    // value from the folder. The folder is deleted with this struct, so the PDF has to be read
    // before then.
    QTemporaryDir Folder;
    QString Path = Folder.filePath("diagram.pdf");

    TPdfPrinter()
    {
        TDiagramPrinter::SetOutputFile(Path);
        // Paper and direction are set here because the sheet counts expected by the tests hold for
        // upright A4, whatever the shared printer was set to before.
        TDiagramPrinter::Printer().setPageSize(QPageSize(QPageSize::A4));
        TDiagramPrinter::Printer().setPageOrientation(QPageLayout::Portrait);
        TDiagramPrinter::SetOutputFile(Path);
    }

    QString Info() const { return test::RunProgram("pdfinfo", {Path}); }
    int Pages() const { return test::PdfPageCount(Path); }
    // The page counts from 1 within the PDF and is not the sheet number of the diagram: when
    // sheets 2 to 3 are printed, sheet 2 is page 1 here. Giving the same number as first and last
    // page limits the text to that page, and the closing dash sends it to standard output.
    QString Text(int page) const
    {
        return test::RunProgram("pdftotext", {"-f", QString::number(page), "-l", QString::number(page), Path, "-"});
    }
};

/// Two boxes far apart, so that the diagram takes two sheets across and two down at 100 %.
void AddWideDiagram(TDiagramHost& host)
{
    host.Tables["NORTH_WEST"] = {{"ID", "NUMBER", true, true}};
    host.Tables["SOUTH_EAST"] = {{"ID", "NUMBER", true, true}};
    // The boxes land on the first and the last sheet and leave sheets 2 and 3 empty. Counted row
    // by row with two across, the second box is in row 1, column 1, so its sheet is 1 * 2 + 1 + 1
    // = 4. Moving either box changes the numbers many tests expect.
    host.Model.AddTable(host.Page, "NORTH_WEST", {20, 20});
    host.Model.AddTable(host.Page, "SOUTH_EAST", {900, 1300});
}

/// The wide diagram printed into a PDF file, with the print options its page holds.
struct TWidePrint {
    TDiagramHost Host;
    TPdfPrinter Pdf;
    // A copy of the page's options: changing it leaves the page as it was, so a test has to hand
    // it to PrintPage or Prepare for it to count.
    TvDBDPrintOptions Options;

    TWidePrint()
    {
        AddWideDiagram(Host);
        Options = Host.Page->PrintOptions();
    }
};

TEST(Printing, SplitsADiagramIntoTitledSheetsWithTheirNumbersInTheFooter)
{
    TDiagramHost host;
    AddWideDiagram(host);
    TPdfPrinter pdf;
    TvDBDPrintJob job(host.Page, true, true);
    // An assertion that ends the test, since the sheet counts read next mean something only after
    // a Prepare that succeeded.
    ASSERT_TRUE(job.Prepare(host.Page->PrintOptions(), false));
    EXPECT_EQ(job.SheetsAcross, 2);
    EXPECT_EQ(job.SheetsDown, 2);
    PrintPage(host.Page);
    EXPECT_THAT(pdf.Info(), test::Contains("Visual Database Diagram"));
    EXPECT_EQ(pdf.Pages(), 4);
    EXPECT_THAT(pdf.Text(2), test::Contains("Page 2 of 4"));
    // For looking at the result by eye. QFile::copy does not overwrite, so an earlier copy has to
    // be removed to get a new one.
    if (qEnvironmentVariableIsSet("KEEP_PDF"))
        QFile::copy(pdf.Path, "/tmp/designer.pdf");
    EXPECT_THAT(pdf.Text(1), test::Contains("NORTH_WEST"));
    EXPECT_THAT(pdf.Text(4), test::Contains("SOUTH_EAST"));
}

TEST(Printing, PrintsEverySheetOfARangeAndASingleSheetAlone)
{
    TDiagramHost host;
    AddWideDiagram(host);
    // The first element names the type, and the plain braces after it are converted to it. Both
    // ends of a range are included, so 2 to 3 gives 3 - 2 + 1 = 2 pages.
    for (const auto& [from, to] : {std::pair{2, 3}, {4, 4}, {1, 1}}) {
        // A new file for each range, so that the page count is that of this range alone.
        TPdfPrinter pdf;
        TvDBDPrintJob job(host.Page, true, true);
        ASSERT_TRUE(job.Prepare(host.Page->PrintOptions(), false));
        job.Print(from, to);
        ASSERT_EQ(pdf.Pages(), to - from + 1) << from << "-" << to;
        // Place in the file and number in the footer differ: for the range 2 to 3, sheet 3 is page
        // 3 - 2 + 1 = 2 of the PDF and still says "Page 3 of 4".
        for (int sheet = from; sheet <= to; ++sheet)
            EXPECT_THAT(pdf.Text(sheet - from + 1), test::Contains(QString("Page %1 of 4").arg(sheet)));
    }
}

TEST(Printing, FitsTheDiagramOnTheSheetsAsked)
{
    TWidePrint print;
    // Fits the diagram to the number of sheets asked for instead of using the zoom as given. The
    // same diagram takes four sheets without it, so a single page shows that the fitting took
    // place.
    print.Options.PageArrange = true;
    PrintPage(print.Host.Page, &print.Options);
    EXPECT_EQ(print.Pdf.Pages(), 1);
    TvDBDPrintJob job(print.Host.Page, true, true);
    ASSERT_TRUE(job.Prepare(print.Options, false));
    EXPECT_LT(job.EffectiveZoom, 100);
}

TEST(Printing, SkipsEmptySheetsButCountsThem)
{
    TWidePrint print;
    print.Options.SkipEmptyPages = true;
    // The page number and count are put into the header to tell which sheets came out: the second
    // page of the PDF reads "4/4", so the skipped sheets 2 and 3 still used up their numbers.
    print.Options.TopColText = "#PAGE/#PCOUNT";
    PrintPage(print.Host.Page, &print.Options);
    ASSERT_EQ(print.Pdf.Pages(), 2);
    EXPECT_THAT(print.Pdf.Text(2), test::Contains("4/4"));
}

TEST(Printing, PrintsTheBoxesOfTheSelectionAndTheRelationsBetweenThem)
{
    TDiagramHost host;
    host.AddShowcase();
    host.Model.AddTable(host.Page, "DEPT", {20, 20});
    host.Model.AddTable(host.Page, "EMP", {300, 20});
    host.Model.AddTable(host.Page, "PROJECT", {20, 300});
    TPdfPrinter pdf;
    TvDBDPrintOptions options;
    options.PrintSelected = true;
    // Selects a row and not its box, which must be enough to bring the box into the print list.
    // PROJECT stays unselected throughout and must not add to the counts.
    host.Page->Select(host.Table("EMP")->Row(0));
    TvDBDPrintJob job(host.Page, true, true);
    ASSERT_TRUE(job.Prepare(options, false));
    EXPECT_EQ(job.PrintList.size(), 2u) << "the row prints its box, EMP, and its relation to itself";
    host.Page->Select(host.Table("DEPT"));
    // Preparing the same job again builds its list afresh. Select adds to the selection, so the
    // four entries are EMP, its relation to itself, DEPT and the relation between the two;
    // appending to the old list would give six.
    ASSERT_TRUE(job.Prepare(options, false));
    EXPECT_EQ(job.PrintList.size(), 4u) << "and DEPT with the relation between them";
}

TEST(Printing, ARangeOfTheOptionsPrintsItsSheetsAndOneWithoutAnEndGoesToTheLast)
{
    struct TCase {
        int From, To;
        std::vector<int> Sheets;
    };
    // An end of 0 stands for the last sheet: 3 to 0 prints sheets 3 and 4 of the four.
    for (const TCase& each : {TCase{3, 0, {3, 4}}, {2, 3, {2, 3}}, {4, 4, {4}}, {1, 1, {1}}}) {
        TWidePrint print;
        print.Options.PrintAllPages = false;
        print.Options.PageFrom = each.From;
        print.Options.PageTo = each.To;
        PrintPage(print.Host.Page, &print.Options);
        ASSERT_EQ(print.Pdf.Pages(), int(each.Sheets.size())) << each.From << "-" << each.To;
        // The i-th page of the PDF must carry the number of the i-th expected sheet, which proves
        // that the right sheets were printed and not merely the right number of them.
        for (size_t i = 0; i < each.Sheets.size(); ++i)
            EXPECT_THAT(print.Pdf.Text(int(i) + 1), test::Contains(QString("Page %1 of 4").arg(each.Sheets[i])));
    }
}

TEST(Printing, TheSelectionIsPrintedFromItsOwnCorner)
{
    TWidePrint print;
    print.Options.PrintSelected = true;
    // This box lies on sheet 4 when the whole diagram is printed. Measured from the selection's
    // own corner it needs one sheet, without the blank ones to its left and above it.
    print.Host.Page->Select(print.Host.Table("SOUTH_EAST"));
    TvDBDPrintJob job(print.Host.Page, true, true);
    ASSERT_TRUE(job.Prepare(print.Options, false));
    EXPECT_EQ(job.SheetsAcross, 1);
    EXPECT_EQ(job.SheetsDown, 1);
    PrintPage(print.Host.Page, &print.Options);
    ASSERT_EQ(print.Pdf.Pages(), 1);
    EXPECT_THAT(print.Pdf.Text(1), test::Contains("SOUTH_EAST"));
}

TEST(Printing, TheWholeDiagramIsPrintedFromItsOriginAndWithoutWhatIsHidden)
{
    TDiagramHost host;
    AddWideDiagram(host);
    // Hides the box next to the origin, so that a layout starting at the first visible box would
    // begin elsewhere and show in MinXL and MinYL.
    host.Table("NORTH_WEST")->SetVisible(false);
    TPdfPrinter pdf;
    TvDBDPrintJob job(host.Page, true, true);
    ASSERT_TRUE(job.Prepare(host.Page->PrintOptions(), false));
    EXPECT_EQ(job.MinXL, 0);
    EXPECT_EQ(job.MinYL, 0);
    EXPECT_EQ(job.SheetsAcross, 2);
    EXPECT_EQ(job.SheetsDown, 2);
    // All four sheets are asked for, and the empty ones count as pages too, since these options do
    // not skip them.
    job.Print(1, 4);
    ASSERT_EQ(pdf.Pages(), 4);
    EXPECT_THAT(pdf.Text(1), testing::Not(test::Contains("NORTH_WEST")));
    EXPECT_THAT(pdf.Text(4), test::Contains("SOUTH_EAST"));

    // A hidden box far away takes no sheets.
    host.Table("NORTH_WEST")->SetVisible(true);
    host.Table("SOUTH_EAST")->SetVisible(false);
    // The layout follows what is visible at the time of Prepare, so the job has to be prepared
    // again after a change of visibility. What remains is the box near the origin, on one sheet.
    ASSERT_TRUE(job.Prepare(host.Page->PrintOptions(), false));
    EXPECT_EQ(job.SheetsAcross, 1);
    EXPECT_EQ(job.SheetsDown, 1);
}

TEST(Printing, FittingKeepsToTheSheetsAskedAcrossAndDown)
{
    TDiagramHost wide, tall;
    AddWideDiagram(wide);
    // The second diagram is narrow and 3000 units high, so that its height limits the zoom in
    // cases where the width has room to spare.
    tall.Tables["TOP"] = tall.Tables["BOTTOM"] = {{"ID", "NUMBER", true, true}};
    tall.Model.AddTable(tall.Page, "TOP", {20, 20});
    tall.Model.AddTable(tall.Page, "BOTTOM", {60, 3000});
    for (TDiagramHost* diagram : {&wide, &tall}) {
        TDiagramHost& host = *diagram;
        TvDBDPrintOptions options = host.Page->PrintOptions();
        options.PageArrange = true;
        for (const auto& [across, down] : {std::pair{1, 1}, {2, 1}, {1, 2}, {1, 3}, {3, 1}, {2, 3}}) {
            options.PagesHorz = across;
            options.PagesVert = down;
            TvDBDPrintJob job(host.Page, true, true);
            ASSERT_TRUE(job.Prepare(options, false));
            // At most, not exactly: when 3 by 1 sheets are asked for, the tall diagram is held
            // back by its height and may leave sheets across unused.
            EXPECT_LE(job.SheetsAcross, across) << across << "x" << down;
            EXPECT_LE(job.SheetsDown, down) << across << "x" << down;
            // The zoom is the largest that fits.
            options.PrintZoom = job.EffectiveZoom + 1;
            // With fitting off the job takes PrintZoom as it is; left on, it would work out the
            // old zoom again and the comparison would show nothing.
            options.PageArrange = false;
            TvDBDPrintJob larger(host.Page, true, true);
            ASSERT_TRUE(larger.Prepare(options, false));
            // One percent more must spill over in at least one direction. Which one depends on the
            // diagram and on the sheets asked for.
            EXPECT_TRUE(larger.SheetsAcross > across || larger.SheetsDown > down) << across << "x" << down;
            // The options are shared by all the pairs of the loop, so fitting is turned on again
            // for the next one.
            options.PageArrange = true;
        }
    }
}

TEST(Printing, EachMarginNarrowsTheBodyFromItsOwnSide)
{
    TDiagramHost host;
    AddWideDiagram(host);
    TvDBDPrintOptions options = host.Page->PrintOptions();
    // Equal margins serve as the yardstick. Each later job differs from this one in a single
    // margin, so the edge opposite to it must not move.
    options.LeftMargin = options.RightMargin = options.TopMargin = options.BottomMargin = 10;
    TvDBDPrintJob even(host.Page, true, true);
    ASSERT_TRUE(even.Prepare(options, false));
    options.RightMargin = 40;
    TvDBDPrintJob right(host.Page, true, true);
    ASSERT_TRUE(right.Prepare(options, false));
    EXPECT_EQ(right.BodyRect.left(), even.BodyRect.left());
    EXPECT_LT(right.BodyRect.right(), even.BodyRect.right());
    // Put back before the left margin is changed; otherwise the right edge would differ from the
    // even layout as well.
    options.RightMargin = 10;
    options.LeftMargin = 40;
    TvDBDPrintJob left(host.Page, true, true);
    ASSERT_TRUE(left.Prepare(options, false));
    EXPECT_GT(left.BodyRect.left(), even.BodyRect.left());
    EXPECT_EQ(left.BodyRect.right(), even.BodyRect.right());
}

TEST(Printing, RefusesAZoomOrASheetWithoutSize)
{
    TDiagramHost host;
    AddWideDiagram(host);
    TPdfPrinter pdf;
    TvDBDPrintOptions options;
    options.PrintZoom = 0;
    TvDBDPrintJob job(host.Page, true, true);
    EXPECT_FALSE(job.Prepare(options, false));
    // The zoom is made valid again, so that the margins alone can be the cause of the second
    // refusal.
    options.PrintZoom = 100;
    // Together the two side margins are wider than a sheet of upright A4, which leaves no body to
    // print into.
    options.LeftMargin = options.RightMargin = 150;
    EXPECT_FALSE(job.Prepare(options, false));
    TDiagramHost empty;
    EXPECT_FALSE(TvDBDPrintJob(empty.Page, true, true).Prepare({}, false)) << "nothing to print";
}

TEST(Printing, PrintsToAFileAfterAPrinterThatCouldNotBeOpened)
{
    TDiagramHost host;
    AddWideDiagram(host);
    // Made first for its path; the printer is then turned away from that file and comes back to it
    // further down.
    TPdfPrinter pdf;
    // A printer of the system that is not there: Qt keeps such a printer active once its opening failed.
    TDiagramPrinter::SetOutputFile({});
    TDiagramPrinter::Printer().setPrinterName("No such printer");
    // Qt forgets the name of a printer it does not know; the message then names none and ends as a sentence.
    const QString name = TDiagramPrinter::Printer().printerName();
    // ErrorOf hands back the message of the error that PrintAllPages throws. The expected text is
    // chosen by the name read just before, because it may be empty.
    EXPECT_EQ(test::ErrorOf([&] { PrintAllPages(&host.Model); }),
              name.isEmpty() ? "The printer cannot be opened." : "The printer cannot be opened: " + name);

    TDiagramPrinter::SetOutputFile(pdf.Path);
    EXPECT_EQ(TDiagramPrinter::Printer().outputFileName(), pdf.Path) << "the printer takes the next choice";
    PrintAllPages(&host.Model);
    // Four whole pages show that the failed attempt left nothing behind that disturbs the next
    // document.
    EXPECT_EQ(pdf.Pages(), 4);
}

TEST(Printing, PrintsAllPagesIntoOneDocumentEachFromANewSheet)
{
    // The empty page is tried in first place, where the document would otherwise begin, to show
    // that its start does not hang on the first page having something to print.
    for (const bool firstEmpty : {false, true}) {
        TDiagramHost host;
        host.Tables["T"] = {{"ID", "NUMBER", true, true}};
        TvDBDCustomModelPage* second = host.Model.CreatePage();
        TvDBDCustomModelPage* third = host.Model.CreatePage();
        for (TvDBDCustomModelPage* page : {host.Page, second, third})
            if (page != host.Page || !firstEmpty)
                host.Model.AddTable(page, "T", {40, 40});
        // PrintOptions gives access to the page's own options, so this header belongs to the third
        // page and must not turn up on the sheet before it.
        third->PrintOptions().TopColText = "Third";
        TPdfPrinter pdf;
        host.Model.PrintAll();
        const int sheets = firstEmpty ? 2 : 3;
        ASSERT_EQ(pdf.Pages(), sheets) << "an empty page prints nothing and stops no other";
        EXPECT_THAT(pdf.Text(sheets), test::Contains("Third"));
        EXPECT_THAT(pdf.Text(sheets), test::Contains("Page 1 of 1")) << "each page counts its own sheets";
        EXPECT_THAT(pdf.Text(sheets - 1), testing::Not(test::Contains("Third")));
    }
}

TEST(Printing, ExpandsTheMacrosOfHeadersAndFooters)
{
    TDiagramHost host;
    AddWideDiagram(host);
    TPdfPrinter pdf;
    TvDBDPrintJob job(host.Page, true, true);
    ASSERT_TRUE(job.Prepare({}, false));
    // Set by hand, since no sheet is drawn here that would set it. The count of 4 comes from
    // Prepare: two sheets across times two down.
    job.CurrentPage = 3;
    EXPECT_EQ(job.ExpandMacros("#PAGE of #PCOUNT, #PAGE"), "3 of 4, 3");
    // Date and time change from run to run, so the test asks just that no macro is left
    // unexpanded.
    EXPECT_FALSE(job.ExpandMacros("#DATE #TIME").contains('#'));
}

TEST(PagePicture, HoldsTheWholeRectangleWithAMarginOnEverySide)
{
    TDiagramHost host;
    host.Tables["T"] = {{"ID", "NUMBER", true, true}};
    TvDBDTable* table = host.Model.AddTable(host.Page, "T", {100, 100});
    const TRectL content = host.Page->ContentBoundsL();
    QPicture picture;
    EXPECT_GT(RenderToPicture(host.Page, picture, 100, nullptr, {}), 0);
    // The 41 is the margin of 20 on both sides and one more. Content 100 wide gives a picture of
    // 141 and an image of 142, with the last column of the content at 20 + 100 - 1 = 119.
    EXPECT_EQ(picture.boundingRect().size(), QSize(content.Width() + 41, content.Height() + 41));
    QImage image;
    RenderToImage(host.Page, image, 100, nullptr, {});
    ASSERT_EQ(image.size(), QSize(content.Width() + 42, content.Height() + 42)) << "an image has one pixel more";
    // The shadow reaches the right and bottom of the content and is drawn there, 20 pixels from the top and left.
    const QPoint corner(20 + content.Width() - 1, 20 + content.Height() - 1);
    EXPECT_NE(image.pixelColor(corner), QColor(Qt::white));
    // Five pixels from a corner is well inside the margin of 20, so nothing of the box or its
    // shadow may reach there.
    for (const QPoint& margin : {QPoint(5, 5), QPoint(image.width() - 5, image.height() - 5)})
        EXPECT_EQ(image.pixelColor(margin), QColor(Qt::white));
    // A zoom of 0 is refused with the result 0, where a drawing that succeeds returns more.
    EXPECT_EQ(RenderToImage(host.Page, image, 0, nullptr, {}), 0);
    (void)table;
}

TEST(PagePicture, AnIconShrunkForASheetKeepsEveryLineOfIt)
{
    // A sheet stretches the diagram into its body, and the preview shrinks the sheet for its zoom: an icon then takes
    // a few pixels. Lines one pixel thin, as in every icon's drawing, must blend into those pixels, not drop out.
    QPixmap stripes(32, 32);
    // With a ratio of 2, the 32 pixels of the icon stand for 16 units of the drawing.
    stripes.setDevicePixelRatio(2);
    {
        // The painter has a block of its own, so that it has finished with the pixmap before the
        // pixmap is handed on as an icon.
        QPainter painter(&stripes);
        for (int y = 0; y < 32; ++y)
            painter.fillRect(0, y, 32, 1, y % 2 ? Qt::blue : Qt::red);
    }
    TDiagramHost host;
    TvDBDModel::OptionsOf(host.Page).SetIcon(icTable, stripes);
    host.Tables["T"] = {{"ID", "NUMBER", true, true}};
    host.Model.AddTable(host.Page, "T", {100, 100});
    const TRectL bounds = host.Page->ContentBoundsL();
    QImage image(bounds.Width() + 41, bounds.Height() + 41, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(0.5, 0.5);
    TvDBDScalingSystem scaling;
    scaling.XOrg = bounds.Left - 20;
    scaling.YOrg = bounds.Top - 20;
    // The region is given in units before the painter's scaling. At a scale of 0.5 it takes twice
    // the image's width and height to cover the image.
    host.Page->PaintPage(painter, QRegion(0, 0, 2 * image.width(), 2 * image.height()), scaling, nullptr, 0);
    painter.end();
    int blended = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor colour = image.pixelColor(x, y);
            // Counts a pixel when it holds both red and blue and hardly any green. White fails on
            // green, and pure red or pure blue fails on the other colour, so lines that were
            // dropped instead of blended add nothing.
            blended += colour.red() > 60 && colour.blue() > 60 && colour.green() < 40;
        }
    EXPECT_GE(blended, 16) << "the red and blue lines blend into purple";
}

TEST(PagePicture, ShowsSelectedBoxesAndRowsUnselectedWithoutHandles)
{
    TDiagramHost host;
    host.Tables["T"] = {{"ID", "NUMBER", true, true}, {"NAME", "VARCHAR2(30)", false, false}};
    host.Tables["U"] = {{"ID", "NUMBER", true, true}};
    TvDBDTable* t = host.Model.AddTable(host.Page, "T", {100, 100});
    TvDBDTable* u = host.Model.AddTable(host.Page, "U", {400, 100});
    // The selection writes in a colour of its own, which the picture does not take.
    TvDBDObjectAttr& look = static_cast<TvDBDModelOptions&>(host.Page->Options()).Style(vdbdSelected);
    // The font is a copy and has to be set back into the style. This happens before the first
    // picture, so both pictures are drawn with the same style and differ in the selection alone.
    TFontAttr font = look.Font();
    font.Color = clRed;
    look.SetFont(font);
    const TRectL bounds = host.Page->ContentBoundsL();
    QImage plain;
    RenderToImage(host.Page, plain, 100, nullptr, bounds);
    host.Page->Select(t);
    u->Rows().back()->SetSelected(true);
    // Without a selection that took hold, two equal pictures would prove nothing.
    ASSERT_TRUE(t->Selected() && u->Rows().back()->Selected());
    QImage selected;
    RenderToImage(host.Page, selected, 100, nullptr, bounds);
    EXPECT_EQ(selected, plain);
    // The screen still shows the selection.
    QImage screen(plain.size(), QImage::Format_RGB32);
    screen.fill(Qt::white);
    QPainter painter(&screen);
    TvDBDScalingSystem scaling;
    scaling.XOrg = bounds.Left - 20;
    scaling.YOrg = bounds.Top - 20;
    host.Page->PaintPage(painter, QRegion(screen.rect()), scaling, nullptr, 1);
    painter.end();
    // Images of different formats compare as unequal, so the formats are matched first; the
    // difference must come from the selection that the screen shows.
    EXPECT_NE(screen.convertToFormat(plain.format()), plain);
}

} // namespace
} // namespace quillon

namespace quillon {
namespace {

using test::TDiagramHost;

TEST(PrinterPageSize, IsAskedForAgainAtOnceUntilItIsKnownThenAtMostOnceASecond)
{
    TDiagramHost host;
    TPdfPrinter pdf;
    TvDBDCustomModelOptions& options = host.Page->Options();
    // Nothing is asked of the printer for an empty page, and the width stays at 0 as the mark of
    // an unknown size.
    EXPECT_FALSE(options.RefreshPrinterPageSize(false, true)) << "a page without objects has no sheets";
    EXPECT_EQ(options.PrinterPageWidthL(), 0);
    host.Tables["T"] = {{"ID", "NUMBER", true, true}};
    host.Model.AddTable(host.Page, "T", {100, 100});
    EXPECT_TRUE(options.RefreshPrinterPageSize(false, true)) << "the first box gives the size at the next paint";
    EXPECT_GT(options.PrinterPageWidthL(), 100);
    EXPECT_GT(options.PrinterPageHeightL(), options.PrinterPageWidthL()) << "A4 upright";
    const int width = options.PrinterPageWidthL();
    host.Page->PrintOptions().PrintZoom = 50;
    // The first argument forces the question, as a size that is already known may otherwise be
    // kept and the new zoom go unnoticed.
    EXPECT_TRUE(options.RefreshPrinterPageSize(true, true)) << "forced";
    // At 50 % a sheet holds twice as many units across. The tolerance of 1 allows for rounding.
    EXPECT_NEAR(options.PrinterPageWidthL(), 2 * width, 1) << "a sheet holds twice as much at half the size";
}

TEST(PageBounds, AreDrawnOnALineWhereTheRepaintedAreaBegins)
{
    TDiagramHost host;
    TPdfPrinter pdf;
    host.Tables["T"] = {{"ID", "NUMBER", true, true}};
    host.Model.AddTable(host.Page, "T", {100, 100});
    TvDBDCustomModelOptions& options = host.Page->Options();
    // Turned off so that marks of the grid cannot be counted as pixels of the page lines.
    options.SetDrawGrid(false);
    ASSERT_TRUE(options.RefreshPrinterPageSize(true, true));
    const int pw = options.PrinterPageWidthL(), ph = options.PrinterPageHeightL();
    QImage image(pw + 40, ph + 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    const auto black = [&image](QPoint from, QPoint step, int count) {
        int found = 0;
        for (QPoint p = from; count-- > 0; p += step)
            found += image.pixelColor(p) == QColor(Qt::black);
        return found;
    };
    // Each area starts exactly on the line between two sheets, so the line is the first row or
    // column to be repainted. That is where a clipping test that is off by one would lose it.
    for (const QRect& area : {QRect(0, ph, pw + 40, 20), QRect(pw, 0, 20, ph + 40)}) {
        QPainter painter(&image);
        host.Page->PaintPage(painter, QRegion(area), TvDBDScalingSystem{}, nullptr, 1);
    }
    // Two pixels of eight are drawn along a line.
    EXPECT_GE(black({5, ph}, {1, 0}, 30), 4) << "the line at the top of the lower strip";
    EXPECT_GE(black({pw, 5}, {0, 1}, 30), 4) << "the line at the left of the right strip";
}

TEST(Printing, ASelectedRelationPrintsOnlyWithBothItsBoxes)
{
    TDiagramHost host;
    host.AddDeptEmp();
    host.Model.AddTable(host.Page, "DEPT", {20, 20});
    host.Model.AddTable(host.Page, "EMP", {300, 20});
    TvDBDRelation* relation = host.Table("EMP")->ChildRelations().front();
    TPdfPrinter pdf;
    TvDBDPrintOptions options;
    options.PrintSelected = true;
    for (const QString& box : {"DEPT", "EMP"}) {
        // Select adds to what is selected, so the box of the round before has to be dropped first.
        host.Page->ClearSelection();
        host.Page->Select(host.Table(box));
        host.Page->Select(relation);
        TvDBDPrintJob job(host.Page, true, true);
        ASSERT_TRUE(job.Prepare(options, false));
        EXPECT_EQ(job.PrintList, std::vector<TvDBDFloatObject*>{host.Table(box)})
            << "the relation of " << box.toStdString() << " leads to a box that is not printed";
    }
}

TEST(Printing, TheSelectionIsPrintedFromItsOwnCornerWhereverItLies)
{
    // Below, to the right, and both: a wrong origin on one axis alone would show in one of the
    // first two places.
    for (const QPoint& place : {QPoint(20, 1300), QPoint(1300, 20), QPoint(1300, 2600)}) {
        TDiagramHost host;
        host.Tables["NEAR"] = {{"ID", "NUMBER", true, true}};
        host.Tables["FAR"] = {{"ID", "NUMBER", true, true}};
        host.Model.AddTable(host.Page, "NEAR", {20, 20});
        host.Model.AddTable(host.Page, "FAR", place);
        TPdfPrinter pdf;
        TvDBDPrintOptions options = host.Page->PrintOptions();
        options.PrintSelected = true;
        host.Page->Select(host.Table("FAR"));
        PrintPage(host.Page, &options);
        ASSERT_EQ(pdf.Pages(), 1) << place.x() << "," << place.y();
        EXPECT_THAT(pdf.Text(1), test::Contains("FAR"));
        EXPECT_THAT(pdf.Text(1), test::Contains("Page 1 of 1"));
    }
}

TEST(PrintPreview, NumbersTheSheetsRowByRow)
{
    TDiagramHost host;
    host.Tables["NORTH_WEST"] = {{"ID", "NUMBER", true, true}};
    host.Tables["SOUTH_EAST"] = {{"ID", "NUMBER", true, true}};
    host.Model.AddTable(host.Page, "NORTH_WEST", {20, 20});
    // Far enough to the right to need more columns than rows. With equal numbers, some mix-ups of
    // columns and rows would go unnoticed.
    host.Model.AddTable(host.Page, "SOUTH_EAST", {2000, 1300});
    TPdfPrinter pdf;
    TvDBDPrintJob job(host.Page, true, true);
    TvDBDPrintOptions options = host.Page->PrintOptions();
    options.TopColText = "Sheet #PAGE";
    ASSERT_TRUE(job.Prepare(options, true));
    ASSERT_GE(job.SheetsAcross, 3);
    ASSERT_GE(job.SheetsDown, 2);
    ASSERT_NE(job.SheetsAcross, job.SheetsDown);
    for (int row = 0; row < job.SheetsDown; ++row)
        for (int col = 0; col < job.SheetsAcross; ++col) {
            QPicture picture;
            // Drawing a sheet also makes it the current one, which the macro below relies on. With
            // 3 across, column 0 of row 1 is sheet 1 * 3 + 0 + 1 = 4; counted down the columns of
            // a 3 by 2 grid it would be 2.
            const bool filled = job.RenderSheet(col, row, picture);
            const int number = row * job.SheetsAcross + col + 1;
            EXPECT_EQ(job.ExpandMacros("#PAGE"), QString::number(number)) << col << "," << row;
            EXPECT_EQ(filled, number == 1 || number == job.PageCount) << "the boxes lie on the first and last";
            // Empty sheets are measured as well: their picture has to span the whole paper even
            // though no box is on it.
            const QSize sheet = picture.boundingRect().size();
            EXPECT_NEAR(double(sheet.height()) / sheet.width(), 297.0 / 210.0, 0.01) << "a sheet of upright A4";
        }
}

TEST(PrintPreview, TurnsToTheNeighbourSheetOrPassesOverEmptyOnesWhenTheOptionsSkipThem)
{
    // The wide diagram's boxes lie on the first and the last of its four sheets.
    for (const bool skip : {false, true}) {
        TWidePrint print;
        // Set on the page itself and not on the copy in print.Options, since the preview's Prepare
        // takes no options and goes by those of its page.
        print.Host.Page->PrintOptions().SkipEmptyPages = skip;
        TvDBDPrintJob job(print.Host.Page, true, true);
        TDesignerPreviewSheets sheets(print.Host.Page, job);
        ASSERT_TRUE(sheets.Prepare());
        ASSERT_EQ(sheets.PageCount(), 4);
        // Sheets 2 and 3 are empty, so skipping leads from 1 straight to 4, and back from 4 to 1.
        EXPECT_EQ(sheets.NextPage(1), skip ? 4 : 2) << skip;
        EXPECT_EQ(sheets.PrevPage(4), skip ? 1 : 3) << skip;
        EXPECT_EQ(sheets.NextPage(4), 4) << "the last sheet has no next";
        EXPECT_EQ(sheets.PrevPage(1), 1) << "the first has none before it";
    }
}

TEST(PrintPreview, PrintsTheRangeOfThePageOptionsAndOneWithoutAnEndToTheLastSheet)
{
    struct TCase {
        bool All;
        int From, To;
        std::vector<int> Sheets;
    };
    for (const TCase& each : {TCase{true, 0, 0, {1, 2, 3, 4}}, {false, 3, 0, {3, 4}}, {false, 2, 3, {2, 3}}}) {
        TWidePrint print;
        TvDBDPrintOptions& options = print.Host.Page->PrintOptions();
        options.PrintAllPages = each.All;
        options.PageFrom = each.From;
        options.PageTo = each.To;
        TvDBDPrintJob job(print.Host.Page, true, true);
        TDesignerPreviewSheets sheets(print.Host.Page, job);
        ASSERT_TRUE(sheets.Prepare());
        // The argument 0 names no single sheet and prints what the page's options ask for: all of
        // them, or the range from PageFrom to PageTo.
        sheets.PrintPage(0);
        ASSERT_EQ(print.Pdf.Pages(), int(each.Sheets.size())) << each.From << "-" << each.To;
        for (size_t i = 0; i < each.Sheets.size(); ++i)
            EXPECT_THAT(print.Pdf.Text(int(i) + 1), test::Contains(QString("Page %1 of 4").arg(each.Sheets[i])));
    }
}

} // namespace
} // namespace quillon
