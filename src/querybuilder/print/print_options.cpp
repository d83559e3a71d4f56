/*
 * Turns print options and a printer's measures into a grid of sheets, holds the process's shared
 * printer, and runs the dialog that edits the options. LayOutSheets works in whole screen pixels;
 * its result then answers where a sheet's diagram part, header and footer lie. The shared printer
 * is created on first use and can be replaced, so a reference to it is good only until the next
 * renewal. The dialog loads its controls from the options in its constructor and writes them back
 * in Store, while a newly chosen printer takes effect without waiting for OK.
 */
#include "querybuilder/print/print_options.h"

#include "foundation/localized_text.h"

#include <QLocale>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <memory>

namespace quillon {

// Where flags conflict, Right wins over Center and Bottom over VCenter; with none set the text
// goes to the top left. The WordBreak bit is ignored here, since WrapsWords reads it. For example
// 25 (16 + 8 + 1) gives bottom and centre.
Qt::Alignment AlignmentOfFlags(quint32 flags)
{
    const Qt::Alignment horizontal = flags & print_align::Right    ? Qt::AlignRight
                                     : flags & print_align::Center ? Qt::AlignHCenter
                                                                   : Qt::AlignLeft;
    const Qt::Alignment vertical = flags & print_align::Bottom    ? Qt::AlignBottom
                                   : flags & print_align::VCenter ? Qt::AlignVCenter
                                                                  : Qt::AlignTop;
    return horizontal | vertical;
}

QString ExpandPrintMacros(QString text, int page, int pageCount, const QDateTime& now)
{
    const QLocale locale;
    // The text is a copy, so the chained replacements work in place without touching the caller's
    // options. A macro is also replaced inside a longer word: on page 3 "#PAGES" becomes "3S".
    return text.replace("#PAGE", QString::number(page), Qt::CaseInsensitive)
        .replace("#PCOUNT", QString::number(pageCount), Qt::CaseInsensitive)
        .replace("#DATE", locale.toString(now.date(), QLocale::ShortFormat), Qt::CaseInsensitive)
        .replace("#TIME", locale.toString(now.time(), QLocale::LongFormat), Qt::CaseInsensitive);
}

// The offset is the distance from the paper's corner to the printable area, in the same printer
// pixels as the page size. LayOutSheets uses it as the smallest margin.
TPrinterMetrics TPrinterMetrics::Of(QPrinter& printer)
{
    const QRect paper = printer.paperRect(QPrinter::DevicePixel).toRect();
    const QRect page = printer.pageRect(QPrinter::DevicePixel).toRect();
    return {.DpiX = printer.logicalDpiX(),
            .DpiY = printer.logicalDpiY(),
            .PageSize = page.size(),
            .PhysicalOffset = page.topLeft() - paper.topLeft()};
}

QPoint TSheetLayout::DiagramOrigin(int page) const
{
    // With 3 sheets across, page 5 gives column 4 % 3 = 1 and row 4 / 3 = 1. An empty diagram has
    // 0 sheets across, and the maximum keeps that from dividing by zero.
    const int column = (page - 1) % std::max(1, Across), row = (page - 1) / std::max(1, Across);
    return {column * Area.width(), row * Area.height()};
}

QRect TSheetLayout::HeaderRect() const
{
    // Both corners belong to a QRect, so the height is exactly LineHeight. Two pixel rows stay
    // free above the area, the lower of which takes the border; LayOutSheets adds the same
    // LineHeight + 2 to the margin.
    return QRect(QPoint(Area.left(), Area.top() - LineHeight - 2), QPoint(Area.right(), Area.top() - 3));
}

QRect TSheetLayout::FooterRect() const
{
    // Mirrors the header: rows bottom + 1 and bottom + 2 stay free, and the text takes the next
    // LineHeight rows.
    return QRect(QPoint(Area.left(), Area.bottom() + 3), QPoint(Area.right(), Area.bottom() + 2 + LineHeight));
}

TSheetLayout LayOutSheets(const TPrintOptions& options, const TPrinterMetrics& printer, QPoint screenDpi,
                          QSize diagramSize, int lineHeight)
{
    TSheetLayout layout;
    layout.LineHeight = lineHeight;
    // Both resolutions of the printer must be above zero. At 96 dpi a page of 4960 by 7016 pixels
    // at 600 dpi becomes 793 by 1122, with fractions dropped.
    layout.SheetSize = {screenDpi.x() * printer.PageSize.width() / printer.DpiX,
                        screenDpi.y() * printer.PageSize.height() / printer.DpiY};
    // Millimetres in printer pixels, at least the part of the paper that the printer cannot reach, then in screen
    // pixels.
    const auto margin = [&](int millimetres, int printerDpi, int screen, int offset) {
        // An inch is 254 tenths of a millimetre. For 10 mm at 600 dpi this is 60000 / 254 = 236
        // printer pixels, which at 96 dpi gives 37, and 38 with the added pixel. That pixel leaves
        // room for the border, which is drawn just outside the area, even when the margin is 0.
        const int pixels = std::max(printerDpi * 10 * millimetres / 254, offset);
        return screen * pixels / printerDpi + 1;
    };
    int left = margin(options.LeftMargin, printer.DpiX, screenDpi.x(), printer.PhysicalOffset.x());
    int right = margin(options.RightMargin, printer.DpiX, screenDpi.x(), printer.PhysicalOffset.x());
    int top = margin(options.TopMargin, printer.DpiY, screenDpi.y(), printer.PhysicalOffset.y());
    int bottom = margin(options.BottomMargin, printer.DpiY, screenDpi.y(), printer.PhysicalOffset.y());
    // Only a text that is present takes room from the diagram, so adding or clearing one can
    // change the number of sheets.
    if (!options.TopColText.isEmpty())
        top += lineHeight + 2;
    if (!options.BotColText.isEmpty())
        bottom += lineHeight + 2;
    // Margins that leave no room are narrowed in proportion, keeping a tenth of the sheet for the diagram.
    const auto fit = [](int& first, int& second, int length) {
        // The extra pixel taken off here leaves the area at least length / 10 + 1 pixels, so never
        // zero, and the divisions for Across and Down rely on that. With a length of 793 the room
        // is 713; margins of 400 and 400 become 356 and 357, which leaves 80.
        const int room = length - length / 10 - 1;
        if (first + second > room && first + second > 0) {
            first = first * room / (first + second);
            // Taken as the remainder rather than scaled, so that rounding loses no pixel and the
            // two margins add up to the room exactly.
            second = room - first;
        }
    };
    fit(left, right, layout.SheetSize.width());
    fit(top, bottom, layout.SheetSize.height());
    // Must come after both fits, as the margins may have shrunk.
    layout.Area = QRect(left, top, layout.SheetSize.width() - left - right, layout.SheetSize.height() - top - bottom);
    // Rounds up, so a partly filled sheet counts: a width of 1000 over an area of 717 gives 1716 /
    // 717 = 2, while 717 gives exactly 1. An empty diagram gives 0 sheets.
    layout.Across = (diagramSize.width() + layout.Area.width() - 1) / layout.Area.width();
    layout.Down = (diagramSize.height() + layout.Area.height() - 1) / layout.Area.height();
    return layout;
}

namespace {

// Hands out the pointer itself and not the printer, so that RenewSharedPrinter can put another
// printer in its place.
std::unique_ptr<QPrinter>& SharedPrinterInstance()
{
    static std::unique_ptr<QPrinter> printer;
    return printer;
}

} // namespace

QPrinter& SharedPrinter()
{
    auto& printer = SharedPrinterInstance();
    // Created on the first call rather than at program start.
    if (!printer)
        printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *printer;
}

// Needs an existing printer, since the paper is read from the old one. Only the full page setting
// and the page layout are carried over; a chosen printer name or output file is not. The
// assignment destroys the old printer, so painters on it must be gone by then, and references to
// it end here.
void RenewPrinter(std::unique_ptr<QPrinter>& printer)
{
    auto fresh = std::make_unique<QPrinter>(QPrinter::HighResolution);
    fresh->setFullPage(printer->fullPage());
    fresh->setPageLayout(printer->pageLayout());
    printer = std::move(fresh);
}

// SharedPrinter must have been called before, as this does not create the first printer.
void RenewSharedPrinter()
{
    RenewPrinter(SharedPrinterInstance());
}

// The dialog

TfmBasePrintOptions::TfmBasePrintOptions(TPrintOptions& options, bool forPrinting, bool withLayout, bool printerOnly,
                                         QPrinter& printer)
    : m_options(options), m_printer(printer)
{
    SetCaption("Print setup");
    Lay(gbPrinter, Row{Column{laPrinterName, laDriver, laPort}, Stretch{}, Column{buChoose, Stretch{}}});
    Lay(gbLayout, Column{Row{raZoom, edZoom, laPercent, Stretch{}},
                         Row{raArrange, edPagesHorz, laPagesHorz, edPagesVert, laPagesVert, Stretch{}}});
    Lay(gbOptions,
        Column{chSelOnly, raAll, Row{raPages, edPageFrom, laTo, edPageTo, Stretch{}}, chSkipEmptyPages, chShowBounds});
    Lay(Pages->AddPage(tsPrinter), Column{gbPrinter, gbLayout, gbOptions, Stretch{}});
    Lay(gbHeader, Column{Grow{mmPageHeader}, Row{raLeftAl_Header, raCenterAl_Header, raRightAl_Header, Stretch{}}});
    Lay(gbFooter, Column{Grow{mmPageFooter}, Row{raLeftAl_Footer, raCenterAl_Footer, raRightAl_Footer, Stretch{}}});
    Lay(Pages->AddPage(tsPageOptions),
        Column{Form{{"Top margin (mm)", edTopMargin, "Bottom margin (mm)", edBottomMargin},
                    {"Left margin (mm)", edLeftMargin, "Right margin (mm)", edRightMargin}},
               Grow{gbHeader}, Grow{gbFooter}});
    Lay(this, Column{Grow{Pages}, Row{Stretch{}, buOK, buCancel}});
    for (QPlainTextEdit* memo : {mmPageHeader, mmPageFooter})
        memo->setMaximumHeight(memo->fontMetrics().lineSpacing() * 4);

    // Without the layout the selection is not offered; its value is kept as loaded.
    gbLayout->setVisible(withLayout && !printerOnly);
    chSelOnly->setVisible(withLayout && !printerOnly);
    // With printerOnly just the printer group remains, so the tabs are hidden too. The hidden
    // controls are still loaded below, because Store writes them all back.
    gbOptions->setVisible(!printerOnly);
    tsPageOptions->SetTabVisible(!printerOnly);
    Pages->SetTabsHidden(printerOnly);

    chShowBounds->setChecked(options.ShowBounds);
    (options.PageArrange ? raArrange : raZoom)->setChecked(true);
    edZoom->SetValue(options.PrintZoom);
    edPagesHorz->SetValue(options.PagesHorz);
    edPagesVert->SetValue(options.PagesVert);
    chSelOnly->setChecked(options.PrintSelected);
    (options.PrintAllPages ? raAll : raPages)->setChecked(true);
    edPageFrom->SetValue(options.PageFrom);
    edPageTo->SetValue(options.PageTo);
    edTopMargin->SetValue(options.TopMargin);
    edBottomMargin->SetValue(options.BottomMargin);
    edLeftMargin->SetValue(options.LeftMargin);
    edRightMargin->SetValue(options.RightMargin);
    mmPageHeader->setPlainText(options.TopColText);
    mmPageFooter->setPlainText(options.BotColText);
    const auto loadAlignment = [](quint32 flags, QRadioButton* left, QRadioButton* center, QRadioButton* right) {
        // The last that fits wins, so both centre and right read as right.
        left->setChecked(true);
        if (flags & print_align::Center)
            center->setChecked(true);
        if (flags & print_align::Right)
            right->setChecked(true);
    };
    loadAlignment(options.TopColAlign, raLeftAl_Header, raCenterAl_Header, raRightAl_Header);
    loadAlignment(options.BotColAlign, raLeftAl_Footer, raCenterAl_Footer, raRightAl_Footer);
    chSkipEmptyPages->setChecked(options.SkipEmptyPages);
    buOK->setText(forPrinting ? GetLocalizedText("sPrint", "Print...") : GetLocalizedText("sOK", "OK"));
    // GetLocalizedText has already supplied this caption, so the button is left out of the
    // localizer's work.
    Localizer.Exclude(buOK);

    // Disabling a field does not clear it: Store saves the zoom as well as the page counts,
    // whichever of the two is chosen.
    EnableWhen({edZoom, laPercent}, raZoom);
    EnableWhen({edPagesHorz, edPagesVert, laPagesHorz, laPagesVert}, raArrange);
    EnableWhen({edPageFrom, edPageTo, laTo}, raPages);
    // The alignment belongs to the document's default option and so applies to the whole memo, not
    // to single paragraphs. Setting the text again keeps its words but clears the undo history.
    const auto alignMemo = [](QPlainTextEdit* memo, QRadioButton* center, QRadioButton* right) {
        const Qt::Alignment alignment = center->isChecked()  ? Qt::AlignHCenter
                                        : right->isChecked() ? Qt::AlignRight
                                                             : Qt::AlignLeft;
        const QString text = memo->toPlainText();
        QTextOption option = memo->document()->defaultTextOption();
        option.setAlignment(alignment);
        memo->document()->setDefaultTextOption(option);
        memo->setPlainText(text);
    };
    // These run long after the constructor has returned, so alignMemo is captured by copy; a
    // reference to it would dangle.
    const auto alignHeader = [=, this] { alignMemo(mmPageHeader, raCenterAl_Header, raRightAl_Header); };
    const auto alignFooter = [=, this] { alignMemo(mmPageFooter, raCenterAl_Footer, raRightAl_Footer); };
    WhenChanged({raLeftAl_Header, raCenterAl_Header, raRightAl_Header}, alignHeader);
    WhenChanged({raLeftAl_Footer, raCenterAl_Footer, raRightAl_Footer}, alignFooter);
    // The radio buttons were loaded before the handlers were attached, so the memos get their
    // first alignment by hand.
    alignHeader();
    alignFooter();
    ShowPrinter();
    // The print dialog works on the caller's printer itself, so cancelling the setup afterwards
    // does not undo an accepted choice.
    WhenClicked(buChoose, [this] {
        QPrintDialog dialog(&m_printer, this);
        if (dialog.exec() == QDialog::Accepted)
            ShowPrinter();
    });
    WhenClicked(buOK, [this] { Store(); });
}

// Runs once on construction and again after each accepted choice, so the labels follow the printer
// rather than the options.
void TfmBasePrintOptions::ShowPrinter()
{
    const QPrinterInfo printer(m_printer);
    laPrinterName->setText(Tr("Name:") + u' ' + m_printer.printerName());
    laDriver->setText(Tr("Driver:") + u' ' + printer.makeAndModel());
    // A printer that is a file has no device of its own; the file takes the place of its port.
    const QString file = m_printer.outputFileName();
    laPort->setText(Tr("Port:") + u' ' + (file.isEmpty() ? printer.location() : file));
}

// The counterpart of the loading in the constructor. It writes every field of TPrintOptions, so a
// new option must be loaded there as well, or OK would overwrite it with the control's initial
// value.
void TfmBasePrintOptions::Store()
{
    m_options.ShowBounds = chShowBounds->isChecked();
    m_options.PageArrange = raArrange->isChecked();
    m_options.PrintZoom = int(edZoom->Value());
    m_options.PagesHorz = int(edPagesHorz->Value());
    m_options.PagesVert = int(edPagesVert->Value());
    m_options.PrintSelected = chSelOnly->isChecked();
    m_options.PrintAllPages = raAll->isChecked();
    m_options.PageFrom = int(edPageFrom->Value());
    m_options.PageTo = int(edPageTo->Value());
    m_options.TopMargin = int(edTopMargin->Value());
    m_options.BottomMargin = int(edBottomMargin->Value());
    m_options.LeftMargin = int(edLeftMargin->Value());
    m_options.RightMargin = int(edRightMargin->Value());
    m_options.SetTopColText(mmPageHeader->toPlainText());
    m_options.SetBotColText(mmPageFooter->toPlainText());
    // Word wrap and bottom alignment are always set, whatever was loaded; only the horizontal
    // choice comes from the buttons. Left gives 24, centre 25 and right 26, so the default of 9
    // comes back as 25 after OK.
    const auto alignment = [](QRadioButton* left, QRadioButton* center) {
        return print_align::WordBreak | print_align::Bottom
               | (left->isChecked()     ? print_align::Left
                  : center->isChecked() ? print_align::Center
                                        : print_align::Right);
    };
    m_options.TopColAlign = alignment(raLeftAl_Header, raCenterAl_Header);
    m_options.BotColAlign = alignment(raLeftAl_Footer, raCenterAl_Footer);
    m_options.SkipEmptyPages = chSkipEmptyPages->isChecked();
}

bool ExecutePrintOptionsDialog(TPrintOptions& options, bool forPrinting, bool withLayout, bool printerOnly,
                               QPrinter& printer)
{
    return RunDialog<TfmBasePrintOptions>(options, forPrinting, withLayout, printerOnly, printer);
}

} // namespace quillon
