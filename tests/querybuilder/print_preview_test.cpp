/*
 * Checks how a diagram gets onto paper: TPrintOptions holds margins, header, footer and page
 * range, LayOutSheets turns them with the printer's metrics into sheets, and the preview pages
 * through, draws and prints those sheets. The preview works on the caller's options object, so a
 * test can change it after the form is made, and the object must outlive the form.
 * UpdatePageControls brings the page state up to date with such a change. Dialog tests queue a
 * script with Expect before the call that opens the window. SharedPrinter() outlasts a single
 * test, so settings made on it carry over unless they are put back.
 */
#include "foundation/errors.h"
#include "querybuilder/print/print_preview.h"
#include "shell/support/shell_test.h"

#include <QPainter>
#include <QPrinter>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QWheelEvent>

namespace quillon {
namespace {

using namespace test;

/// Boxes at fixed places of a diagram.
class TBoxDiagram : public IPrintableDiagram {
public:
    explicit TBoxDiagram(QList<QRect> boxes, QSize size) : m_boxes(std::move(boxes)), m_size(size) {}

    QSize DiagramSize() const override { return m_size; }
    QFont DiagramFont() const override { return QFont(); }
    // Shifts each box by the origin, so that a sheet's part of the diagram starts at 0, 0: with
    // the origin at 692, a box at 697 is painted at 5. The result tells whether a box touches the
    // area, which lets a caller recognise an empty sheet.
    bool PaintDiagram(QPainter& painter, QPoint origin, const QRect& area) const override
    {
        bool any = false;
        for (const QRect& box : m_boxes) {
            const QRect placed = box.translated(-origin);
            painter.fillRect(placed, Qt::black);
            any = any || placed.intersects(area);
        }
        return any;
    }

private:
    QList<QRect> m_boxes;
    QSize m_size;
};

/// A printer of 8 by 11 inches at 600 dots, of which 100 dots at each edge cannot be printed.
const TPrinterMetrics Letter{.DpiX = 600, .DpiY = 600, .PageSize = {4800, 6600}, .PhysicalOffset = {100, 100}};

TEST(PrintOptions, MacrosAlignmentsAndSheets)
{
    EXPECT_EQ(ExpandPrintMacros("#page/#PCOUNT", 2, 5), "2/5");
    EXPECT_EQ(ExpandPrintMacros(TPrintOptions().BotColText, 1, 3), "Page 1 of 3");
    EXPECT_EQ(TPrintOptions().TopColAlign, 9u);
    // Right wins when the center flag is set as well, and a text without a vertical flag goes to
    // the top. The default of 9 reads as center and bottom together.
    EXPECT_EQ(AlignmentOfFlags(print_align::Center | print_align::Right | print_align::Bottom),
              Qt::AlignRight | Qt::AlignBottom);
    EXPECT_EQ(AlignmentOfFlags(9), Qt::AlignHCenter | Qt::AlignBottom);
    EXPECT_EQ(AlignmentOfFlags(print_align::Left), Qt::AlignLeft | Qt::AlignTop);
    EXPECT_EQ(AlignmentOfFlags(print_align::VCenter), Qt::AlignLeft | Qt::AlignVCenter);

    TPrintOptions options;
    // 10 mm are 236 dots, more than the printer's edge: 37 screen pixels and one more. The footer adds a line.
    TSheetLayout sheets = LayOutSheets(options, Letter, 96, {700, 100}, 14);
    // 4800 dots at 600 to the inch are 8 inches, or 768 pixels at 96; 6600 dots give 1056.
    // QRect::bottom() is the last row inside the area, so measuring the bottom margin takes off
    // one more.
    EXPECT_EQ(sheets.SheetSize, QSize(768, 1056));
    EXPECT_EQ(sheets.Area.left(), 38);
    EXPECT_EQ(sheets.Area.top(), 38);
    EXPECT_EQ(sheets.SheetSize.height() - sheets.Area.bottom() - 1, 38 + 16);
    EXPECT_EQ(sheets.Area.width(), 768 - 2 * 38);
    // The area is 768 - 76 = 692 pixels wide, so a diagram of 700 needs a second sheet, which
    // starts at 692. Sheets are numbered from 1.
    EXPECT_EQ(sheets.PageCount(), 2);
    EXPECT_EQ(sheets.DiagramOrigin(2), QPoint(sheets.Area.width(), 0));
    options.TopColText = "#PAGE";
    // A margin of 1 mm is 23 dots, less than the 100 the printer cannot reach, so the edge counts:
    // 100 * 96 / 600 = 16, and one more. That leaves 768 - 17 - 38 = 713 pixels, enough for 700 on
    // one sheet. The header takes a line of 14 and 2 more from the top.
    options.LeftMargin = 1;
    sheets = LayOutSheets(options, Letter, 96, {700, 100}, 14);
    EXPECT_EQ(sheets.Area.top(), 38 + 16);
    EXPECT_EQ(sheets.Area.left(), 16 + 1); // the printer's edge, 100 dots
    EXPECT_EQ(sheets.Across, 1);

    // A screen with another resolution across than down measures each way by its own.
    options = TPrintOptions();
    sheets = LayOutSheets(options, Letter, QPoint(96, 120), {700, 100}, 14);
    EXPECT_EQ(sheets.SheetSize, QSize(768, 1320));
    EXPECT_EQ(sheets.Area.left(), 38);
    // Down the sheet, 236 dots at 120 to the inch are 47 whole pixels, and one more makes 48.
    EXPECT_EQ(sheets.Area.top(), 120 * 236 / 600 + 1);

    // Margins wider than the sheet still leave room, so that the sheets can be counted.
    options.LeftMargin = options.RightMargin = 1000;
    sheets = LayOutSheets(options, Letter, 96, {700, 100}, 14);
    EXPECT_GT(sheets.Area.width(), 0);
}

TEST(PrintOptions, ASheetShowsALineThatOnlyCrossesIt)
{
    // The rectangle covers 100 to 149 both ways, so 99 is outside and 149 inside. On the slanted
    // lines x + y is constant: with 90 + 130 = 220 the line passes through 110, 110 on the sheet,
    // while with 80 + 110 = 190 it stays short of the corner at 100, 100.
    const QRect sheet(100, 100, 50, 50);
    const struct {
        std::vector<QPoint> Line;
        bool Crosses;
    } cases[] = {
        {{{120, 120}}, true},
        {{{20, 20}}, false},
        {{{20, 125}, {300, 125}}, true},                       // straight across, no point on the sheet
        {{{125, 20}, {125, 99}, {400, 99}}, false},            // along its edge, outside
        {{{90, 130}, {130, 90}}, true},                        // across a corner
        {{{80, 110}, {110, 80}}, false},                       // past a corner
        {{{20, 20}, {20, 300}, {125, 300}, {125, 149}}, true}, // the last piece reaches in
        {{}, false},
    };
    for (const auto& [line, crosses] : cases)
        EXPECT_EQ(LineCrosses(line.data(), qsizetype(line.size()), sheet), crosses) << line.size();
}

TEST(PrintOptions, ADiagramThatFillsItsSheetsExactlyTakesNoMoreSheets)
{
    const TPrintOptions options;
    // The area follows from the options, the printer and the resolution, not from the diagram, so
    // a diagram of one pixel is enough to learn it.
    const QRect area = LayOutSheets(options, Letter, 96, {1, 1}, 14).Area;
    const struct {
        QSize Diagram;
        int Across, Down;
    } cases[] = {
        {{1, 1}, 1, 1},
        {area.size(), 1, 1},
        {{2 * area.width(), 3 * area.height()}, 2, 3},
        {{2 * area.width() + 1, 3 * area.height() + 1}, 3, 4},
    };
    // Counts are rounded up: twice the width fills two sheets exactly, and one pixel more takes a
    // third. The same holds downwards.
    for (const auto& [diagram, across, down] : cases) {
        const TSheetLayout sheets = LayOutSheets(options, Letter, 96, diagram, 14);
        EXPECT_EQ(std::pair(sheets.Across, sheets.Down), std::pair(across, down))
            << diagram.width() << "x" << diagram.height();
    }
}

// The alias below gives the same fixture a second suite name, so the test that saves pictures can
// be picked or left out by a filter.
class PrintDialogs : public TShellTest {};
using GalleryPrintDialogs = PrintDialogs;

TEST_F(PrintDialogs, TheDialogStoresOnlyOnOkAndSetsTheWordBreak)
{
    TPrintOptions options;
    options.PrintSelected = true;
    options.BotColAlign = print_align::Center | print_align::Right;
    TDialogScript dialogs;
    // The script has to be queued first, because ExecutePrintOptionsDialog returns its answer once
    // the dialog is closed. Its second argument, true here and false below, decides between
    // Print... and OK on the button.
    dialogs.Expect<TfmBasePrintOptions>([](TDriver& ui) {
        EXPECT_EQ(ui.Text("buOK"), "Print...");
        EXPECT_FALSE(ui.IsShown("chSelOnly"));
        EXPECT_TRUE(ui.IsChecked("raRightAl_Footer"));
        ui.Set("edTopMargin", 25).Click("buCancel");
    });
    EXPECT_FALSE(ExecutePrintOptionsDialog(options, true, false, false));
    EXPECT_EQ(options.TopMargin, 10);

    dialogs.Expect<TfmBasePrintOptions>([](TDriver& ui) {
        EXPECT_EQ(ui.Text("buOK"), "OK");
        EXPECT_FALSE(ui.IsEnabled("edPageFrom"));
        ui.Click("raPages");
        EXPECT_TRUE(ui.IsEnabled("edPageFrom"));
        ui.Set("edPageFrom", 2).Set("edPageTo", 9).Set("edTopMargin", 25).Click("raCenterAl_Footer").Click("buOK");
    });
    EXPECT_TRUE(ExecutePrintOptionsDialog(options, false, false, false));
    EXPECT_EQ(options.TopMargin, 25);
    EXPECT_FALSE(options.PrintAllPages);
    EXPECT_EQ(options.PageFrom, 2);
    EXPECT_EQ(options.BotColAlign, 25u);
    // OK adds the word-break flag to both texts, which turns 9 into 25 for the header as well,
    // although the script did not touch its alignment.
    EXPECT_EQ(options.TopColAlign, 25u);
    // The check box for this option was not offered, so OK must leave the stored value alone
    // rather than clear it.
    EXPECT_TRUE(options.PrintSelected);
}

TEST_F(PrintDialogs, TheHeaderAndTheFooterKeepTheirOwnTextsAndAlignments)
{
    TPrintOptions options;
    // Header and footer differ in text and in side, so a mix-up would show. The script changes
    // just the last page; the other values must come back through the dialog, apart from the added
    // word-break flag.
    options.TopColText = "Monthly";
    options.TopColAlign = print_align::Bottom | print_align::Left;
    options.BotColText = "Page #PAGE";
    options.BotColAlign = print_align::Bottom | print_align::Right;
    options.PrintAllPages = false;
    options.PageFrom = 3;
    options.PageTo = 5;
    TDialogScript dialogs;
    dialogs.Expect<TfmBasePrintOptions>([](TDriver& ui) {
        EXPECT_TRUE(ui.IsChecked("raLeftAl_Header"));
        EXPECT_TRUE(ui.IsChecked("raRightAl_Footer"));
        EXPECT_EQ(ui.Text("mmPageHeader"), "Monthly");
        EXPECT_EQ(ui.Text("mmPageFooter"), "Page #PAGE");
        ui.Set("edPageTo", 7).Click("buOK");
    });
    EXPECT_TRUE(ExecutePrintOptionsDialog(options, false, false, false));
    EXPECT_EQ(options.TopColText, "Monthly");
    EXPECT_EQ(options.BotColText, "Page #PAGE");
    EXPECT_EQ(options.TopColAlign, print_align::WordBreak | print_align::Bottom | print_align::Left);
    EXPECT_EQ(options.BotColAlign, print_align::WordBreak | print_align::Bottom | print_align::Right);
    EXPECT_EQ(std::pair(options.PageFrom, options.PageTo), std::pair(3, 7));
}

TEST_F(PrintDialogs, EachAlignmentIsStoredFromItsOwnGroupWhateverTheOtherShows)
{
    using namespace print_align;
    // The header's radio and the footer's radio chosen, and the flags each text gets.
    const std::tuple<const char*, const char*, quint32, quint32> cases[] = {
        {"raCenterAl_Header", "raRightAl_Footer", Center, Right},
        {"raRightAl_Header", "raCenterAl_Footer", Right, Center},
        {"raLeftAl_Header", "raCenterAl_Footer", Left, Center},
        {"raCenterAl_Header", "raLeftAl_Footer", Center, Left},
    };
    for (const auto& [header, footer, top, bottom] : cases) {
        TPrintOptions options;
        TDialogScript dialogs;
        // The lambda captures the loop variables by reference, which works because it runs inside
        // the Execute call of the same pass. New options in each pass keep an earlier result from
        // being mistaken for this one.
        dialogs.Expect<TfmBasePrintOptions>([&](TDriver& ui) { ui.Click(header).Click(footer).Click("buOK"); });
        ASSERT_TRUE(ExecutePrintOptionsDialog(options, false, false, false));
        EXPECT_EQ(options.TopColAlign, WordBreak | Bottom | top) << header << " " << footer;
        EXPECT_EQ(options.BotColAlign, WordBreak | Bottom | bottom) << header << " " << footer;
    }
}

TEST_F(PrintDialogs, ThePreviewSkipsEmptySheetsAndPrintsTheRangeAsOneDocument)
{
    QTemporaryDir folder;
    // Each print job writes this file anew, so PdfPageCount gives the pages of the latest job and
    // not a running sum.
    const QString pdf = folder.filePath("sheets.pdf");
    QPrinter& printer = SharedPrinter();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);

    // Four sheets across; only the third and the fourth hold a box.
    TPrintOptions options;
    const TBoxDiagram empty({}, {10, 10});
    auto probe = CreateForm<TfmDiagramPrintPreview>(empty, options);
    // The form is made but not shown, so the test makes this call itself before it reads the
    // sheets.
    probe->UpdatePageControls();
    const int width = probe->Sheets().Area.width(), height = probe->Sheets().Area.height();
    // Sheets 3 and 4 start at twice and three times the width. The total stays 10 pixels short of
    // four full sheets, so the count is exactly four across and one down.
    const TBoxDiagram diagram({QRect(2 * width + 5, 5, 20, 20), QRect(3 * width + 5, 5, 20, 20)},
                              {4 * width - 10, height - 10});
    auto preview = CreateForm<TfmDiagramPrintPreview>(diagram, options);
    preview->UpdatePageControls();
    EXPECT_EQ(preview->GetPageCount(), 4);
    EXPECT_EQ(preview->CurrentPage(), 1);
    EXPECT_EQ(preview->GetNextPage(1), 2) << "without skipping, the next sheet though it is empty";

    options.SkipEmptyPages = true;
    // Sheet 1 shows nothing, so the preview moves on to 3. With no filled sheet beyond them, next
    // from 4 and previous from 3 stay where they are.
    preview->UpdatePageControls();
    EXPECT_EQ(preview->CurrentPage(), 3);
    EXPECT_EQ(preview->GetNextPage(4), 4);
    EXPECT_EQ(preview->GetPrevPage(3), 3);
    EXPECT_TRUE(preview->LastPageHasContent());

    options.SkipEmptyPages = false;
    options.PrintAllPages = false;
    options.PageFrom = 2;
    options.PageTo = 9;
    // Page 0 stands for the choice made in the options, cut to the sheets there are: 2 to 9 prints
    // 2, 3 and 4.
    preview->PrintPage(0);
    EXPECT_EQ(PdfPageCount(pdf), 3);
    // A range from before the first sheet starts at the first; skipped sheets are not printed either.
    options.PageFrom = 0;
    options.PageTo = 2;
    preview->PrintPage(0);
    EXPECT_EQ(PdfPageCount(pdf), 2);
    options.PrintAllPages = true;
    options.SkipEmptyPages = true;
    preview->PrintPage(0);
    EXPECT_EQ(PdfPageCount(pdf), 2);
    // Of a range of two empty sheets and one that shows a box, that one is printed.
    options.PrintAllPages = false;
    options.PageFrom = 1;
    options.PageTo = 3;
    preview->PrintPage(0);
    EXPECT_EQ(PdfPageCount(pdf), 1);
    options.PrintAllPages = true;
    options.SkipEmptyPages = false;
    // The window's Print prints every sheet, its Print page the one shown.
    preview->bPrintAll->click();
    EXPECT_EQ(PdfPageCount(pdf), 4);
    // Sheet 2 is empty, but skipping is off, so it is still printed as the single page of its own
    // job.
    preview->sPage->SetValue(2);
    preview->aPrintPage->trigger();
    EXPECT_EQ(PdfPageCount(pdf), 1);

    // The frame runs just outside the printable area, which the diagram alone fills.
    options.ShowBounds = true;
    QImage sheet(preview->Sheets().SheetSize, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    {
        // The inner scope ends the painter before the pixels are read. Sheet 2 holds no box, so
        // black right beside the area comes from the frame and not from the diagram.
        QPainter painter(&sheet);
        preview->DrawSheet(painter, 2);
    }
    const QRect area = preview->Sheets().Area;
    EXPECT_EQ(sheet.pixelColor(area.left() - 1, area.center().y()), QColor(Qt::black));
    EXPECT_EQ(sheet.pixelColor(area.left(), area.center().y()), QColor(Qt::white));
    EXPECT_EQ(sheet.pixelColor(area.center().x(), area.top() - 1), QColor(Qt::black));
    EXPECT_EQ(sheet.pixelColor(area.center().x(), area.top()), QColor(Qt::white));
    EXPECT_EQ(sheet.pixelColor(area.right() + 1, area.center().y()), QColor(Qt::black));
    EXPECT_EQ(sheet.pixelColor(area.right(), area.center().y()), QColor(Qt::white));
    EXPECT_EQ(sheet.pixelColor(area.center().x(), area.bottom() + 1), QColor(Qt::black));
    EXPECT_EQ(sheet.pixelColor(area.center().x(), area.bottom()), QColor(Qt::white));
    options.ShowBounds = false;

    // One sheet: nothing to page through.
    const TBoxDiagram small({QRect(5, 5, 10, 10)}, {100, 100});
    auto single = CreateForm<TfmDiagramPrintPreview>(small, options);
    single->UpdatePageControls();
    EXPECT_FALSE(single->sPage->isEnabled());
    EXPECT_FALSE(single->bNext->isEnabled());
}

/// The room of one sheet, where the preview places the diagram's boxes.
std::pair<int, int> SheetArea(TPrintOptions& options)
{
    const TBoxDiagram empty({}, {10, 10});
    auto probe = CreateForm<TfmDiagramPrintPreview>(empty, options);
    probe->UpdatePageControls();
    return {probe->Sheets().Area.width(), probe->Sheets().Area.height()};
}

TEST_F(PrintDialogs, ThePreviewOpensOnTheSheetsOfTheDiagram)
{
    TPrintOptions options;
    const auto [width, height] = SheetArea(options);
    // Three sheets across, each with a box.
    const TBoxDiagram diagram({QRect(5, 5, 20, 20), QRect(width + 5, 5, 20, 20), QRect(2 * width + 5, 5, 20, 20)},
                              {3 * width - 10, height - 10});
    TDialogScript dialogs;
    dialogs.Expect<TfmDiagramPrintPreview>([](TDriver& ui) {
        // A cast to a reference throws if another kind of window has opened, so the checks below
        // cannot run against the wrong form.
        auto& preview = dynamic_cast<TfmDiagramPrintPreview&>(ui.Window());
        EXPECT_EQ(preview.GetPageCount(), 3);
        EXPECT_EQ(preview.sPage->Maximum(), 3);
        EXPECT_EQ(preview.CurrentPage(), 1);
        EXPECT_TRUE(preview.bNext->isEnabled());
        preview.close();
    });
    ShowDiagramPrintPreview(diagram, options);
    // The expectations sit in the script, so without this check the test would also pass if the
    // preview had not opened.
    EXPECT_TRUE(dialogs.IsDone());
}

TEST_F(PrintDialogs, TheWheelScrollsThePreviewDownAndBackUp)
{
    TPrintOptions options;
    const auto [width, height] = SheetArea(options);
    const TBoxDiagram diagram({QRect(5, 5, 20, 20)}, {width - 10, height - 10});
    TDialogScript dialogs;
    dialogs.Expect<TfmDiagramPrintPreview>([](TDriver& ui) {
        auto& preview = dynamic_cast<TfmDiagramPrintPreview&>(ui.Window());
        preview.resize(400, 300);
        QScrollBar& bar = *preview.ScrollBox->verticalScrollBar();
        // The delta is in eighths of a degree, 120 for one notch of a usual wheel; a negative one
        // scrolls down.
        const auto wheel = [&](int delta) {
            QWheelEvent event(QPointF(10, 10), QPointF(10, 10), {}, QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            QApplication::sendEvent(preview.ScrollBox->viewport(), &event);
        };
        // The range has to exceed one step, or the end of the bar would hide how far a notch goes.
        // At 3 lines a notch the step is 60 pixels.
        EXPECT_GT(bar.maximum(), 20 * QApplication::wheelScrollLines());
        EXPECT_EQ(bar.value(), 0);
        wheel(-120);
        EXPECT_EQ(bar.value(), 20 * QApplication::wheelScrollLines());
        wheel(120);
        EXPECT_EQ(bar.value(), 0);
        preview.close();
    });
    ShowDiagramPrintPreview(diagram, options);
    EXPECT_TRUE(dialogs.IsDone());
}

TEST_F(PrintDialogs, PagingPassesOverEmptySheetsToTheFirstAndTheLast)
{
    TPrintOptions options;
    const TBoxDiagram empty({}, {10, 10});
    auto probe = CreateForm<TfmDiagramPrintPreview>(empty, options);
    probe->UpdatePageControls();
    const int width = probe->Sheets().Area.width(), height = probe->Sheets().Area.height();
    // Three sheets across; the middle one is empty.
    const TBoxDiagram diagram({QRect(5, 5, 20, 20), QRect(2 * width + 5, 5, 20, 20)}, {3 * width - 10, height - 10});
    options.SkipEmptyPages = true;
    auto preview = CreateForm<TfmDiagramPrintPreview>(diagram, options);
    preview->UpdatePageControls();
    ASSERT_EQ(preview->GetPageCount(), 3);
    // With the empty sheet 2 passed over, sheets 1 and 3 are neighbours in both directions.
    EXPECT_EQ(preview->GetNextPage(1), 3);
    EXPECT_EQ(preview->GetPrevPage(3), 1);
    // The arrows of the window go the same way, and stop at the last and the first sheet.
    preview->bNext->click();
    EXPECT_EQ(preview->CurrentPage(), 3);
    preview->bNext->click();
    EXPECT_EQ(preview->CurrentPage(), 3);
    preview->bPrev->click();
    EXPECT_EQ(preview->CurrentPage(), 1);
    preview->bPrev->click();
    EXPECT_EQ(preview->CurrentPage(), 1);
    // The zoom sizes the sheet: half of it at the start, all of it at 100.
    const QSize sheet = preview->Sheets().SheetSize;
    // Adding 50 before the division rounds to the nearest pixel: a side of 793 at 50 percent gives
    // 39700 / 100 = 397.
    EXPECT_EQ(preview->pb->size(), QSize((sheet.width() * 50 + 50) / 100, (sheet.height() * 50 + 50) / 100));
    preview->sZoom->SetValue(100);
    EXPECT_EQ(preview->pb->size(), sheet);
}

TEST_F(PrintDialogs, ThePreviewsPrintSetupLaysTheSheetsOutAgainOnOkOnly)
{
    TPrintOptions options;
    const auto [width, height] = SheetArea(options);
    const TBoxDiagram diagram({QRect(5, 5, 20, 20), QRect(width + 5, 5, 20, 20)}, {2 * width - 10, height - 10});
    auto preview = CreateForm<TfmDiagramPrintPreview>(diagram, options);
    preview->UpdatePageControls();
    ASSERT_EQ(preview->GetPageCount(), 2);
    // Cancel comes first, on the same preview, so the refused 80 must leave both options and
    // sheets as they were. Once accepted, 80 instead of 10 on the left narrows each sheet, and a
    // diagram that nearly filled two sheets needs more.
    for (const bool accepted : {false, true}) {
        TDialogScript dialogs;
        dialogs.Expect<TfmBasePrintOptions>(
            [accepted](TDriver& ui) { ui.Set("edLeftMargin", 80).Click(accepted ? "buOK" : "buCancel"); });
        preview->bPrintSetup->click();
        EXPECT_TRUE(dialogs.IsDone());
        EXPECT_EQ(options.LeftMargin, accepted ? 80 : 10);
        EXPECT_EQ(preview->Sheets().Area.width() < width, accepted);
        EXPECT_EQ(preview->GetPageCount() > 2, accepted);
        EXPECT_EQ(preview->sPage->Maximum(), preview->GetPageCount());
    }
}

TEST_F(PrintDialogs, TheDialogNamesTheFileThatThePrinterWrites)
{
    SharedPrinter().setOutputFileName("/reports/diagram.pdf");
    TPrintOptions options;
    TDialogScript dialogs;
    dialogs.Expect<TfmBasePrintOptions>([](TDriver& ui) {
        EXPECT_EQ(ui.Text("laPort"), "Port: /reports/diagram.pdf");
        ui.Click("buCancel");
    });
    ExecutePrintOptionsDialog(options, false, false, false);
    // The printer is shared, so the file name is taken off again; otherwise later output could go
    // to that path.
    SharedPrinter().setOutputFileName({});
}

TEST_F(PrintDialogs, ThePreviewPrintsToAFileAfterAPrinterThatCouldNotBeOpened)
{
    TPrintOptions options;
    const TBoxDiagram diagram({QRect(5, 5, 20, 20)}, {100, 100});
    auto preview = CreateForm<TfmDiagramPrintPreview>(diagram, options);
    preview->UpdatePageControls();
    // A printer of the system that is not there: Qt keeps such a printer active once its opening failed.
    SharedPrinter().setOutputFileName({});
    SharedPrinter().setPrinterName("No such printer");
    // The layout is kept so that it can be put back further down. The chosen one has four
    // different margins, so a swapped pair would show.
    const QPageLayout usual = SharedPrinter().pageLayout();
    const QPageLayout chosen(QPageSize(QPageSize::A5), QPageLayout::Landscape, QMarginsF(11, 12, 13, 14));
    SharedPrinter().setPageLayout(chosen);
    // The failed print throws EError and leaves another printer in place of this one, so the lines
    // below ask SharedPrinter() again instead of relying on a reference taken before.
    EXPECT_THROW(preview->PrintPage(0), EError);
    // The printer that takes the failed one's place keeps the page that the user chose.
    EXPECT_EQ(SharedPrinter().pageLayout().pageSize().id(), QPageSize::A5);
    EXPECT_EQ(SharedPrinter().pageLayout().orientation(), QPageLayout::Landscape);
    EXPECT_EQ(SharedPrinter().pageLayout().margins(), chosen.margins());
    SharedPrinter().setPageLayout(usual);

    QTemporaryDir folder;
    const QString pdf = folder.filePath("sheet.pdf");
    SharedPrinter().setOutputFileName(pdf);
    // Qt refuses a new file name while a printer is active, so reading it back shows that the
    // failed job no longer holds the printer.
    EXPECT_EQ(SharedPrinter().outputFileName(), pdf) << "the printer takes the next choice";
    preview->PrintPage(0);
    // The newline in the pattern ends the number, so a count such as 10 does not match.
    EXPECT_THAT(RunProgram("pdfinfo", {pdf}), Contains(QRegularExpression("Pages: +1\n")));
}

TEST_F(GalleryPrintDialogs, OptionsAndPreview)
{
    TPrintOptions options;
    SavePages(*CreateForm<TfmBasePrintOptions>(options, false, true, false), "querybuilder-print-options");
    const TBoxDiagram diagram({QRect(20, 20, 200, 80), QRect(300, 150, 120, 60)}, {450, 230});
    auto preview = CreateForm<TfmDiagramPrintPreview>(diagram, options);
    preview->UpdatePageControls();
    // The preview starts at half size, so the zoom goes to 100 before the picture is taken. This
    // test compares nothing itself; what it yields is the saved pictures.
    preview->sZoom->SetValue(100);
    SavePicture(*preview, "querybuilder-print-preview");
}

TEST_F(PrintDialogs, EachMarginOfTheDialogGoesToItsOwnEdge)
{
    TPrintOptions options;
    TDialogScript dialogs;
    dialogs.Expect<TfmBasePrintOptions>([](TDriver& ui) {
        // Four different values tell the edges apart; with equal ones, a left margin stored as the
        // right one would go unnoticed.
        ui.Set("edTopMargin", 11).Set("edBottomMargin", 12).Set("edLeftMargin", 13).Set("edRightMargin", 14);
        ui.Click("buOK");
    });
    ASSERT_TRUE(ExecutePrintOptionsDialog(options, false, false, false));
    EXPECT_EQ(QList<int>({options.TopMargin, options.BottomMargin, options.LeftMargin, options.RightMargin}),
              QList<int>({11, 12, 13, 14}));
    // The dialog shows them again as they were kept.
    dialogs.Expect<TfmBasePrintOptions>([](TDriver& ui) {
        EXPECT_EQ(ui.Text("edRightMargin"), "14");
        EXPECT_EQ(ui.Text("edLeftMargin"), "13");
        ui.Click("buCancel");
    });
    EXPECT_FALSE(ExecutePrintOptionsDialog(options, false, false, false));
}

TEST_F(PrintDialogs, EachCheckBoxOfTheDialogIsKeptTickedAndUntickedByOk)
{
    for (const bool on : {true, false}) {
        TPrintOptions options;
        // The options start as the opposite of what the script sets, so a check box that OK failed
        // to store would be left at the wrong value and be seen.
        options.SkipEmptyPages = options.ShowBounds = options.PrintSelected = !on;
        TDialogScript dialogs;
        dialogs.Expect<TfmBasePrintOptions>([on](TDriver& ui) {
            EXPECT_EQ(ui.IsChecked("chSkipEmptyPages"), !on);
            ui.Set("chSkipEmptyPages", on).Set("chShowBounds", on).Set("chSelOnly", on).Click("buOK");
        });
        // The third argument is true here, unlike in the first dialog test, where chSelOnly was
        // hidden and could not have been set.
        ASSERT_TRUE(ExecutePrintOptionsDialog(options, false, true, false));
        EXPECT_EQ(std::tuple(options.SkipEmptyPages, options.ShowBounds, options.PrintSelected),
                  std::tuple(on, on, on));
    }
}

} // namespace
} // namespace quillon
