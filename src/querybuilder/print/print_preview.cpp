/*
 * Previews the sheets of a diagram and prints them. The base window handles the page box, the zoom
 * and the painting, and leaves counting, rendering and printing to virtual methods; the derived
 * window lays out the sheets and records one at a time into m_picture. That picture is both shown
 * on the screen and replayed on the printer, so the two match. Rendering also sets m_hasContent,
 * by which empty sheets are skipped. UpdatePageControls has to run before the window is shown and
 * again whenever the options change.
 */
#include "querybuilder/print/print_preview.h"

#include <QApplication>
#include <QPainter>
#include <QPrinter>
#include <QScrollBar>
#include <QWheelEvent>

namespace quillon {
namespace {

// Scroll bar units for one line of wheel movement; with 3 lines per notch, a notch moves the view
// by 60.
constexpr int WheelStep = 20;

} // namespace

// Tells whether a line through the points touches the area. A single point counts when it lies
// inside, and no points give false.
bool LineCrosses(const QPoint* points, qsizetype count, const QRect& area)
{
    if (count == 1)
        return area.contains(points[0]);
    // The last pixel of a QRect is left + width - 1, so the sides are drawn through the outermost
    // pixels that contains() still accepts. An area of 100 pixels from 0 has its sides at 0 and
    // 99.
    const QRectF edges(area.left(), area.top(), area.width() - 1, area.height() - 1);
    const QLineF sides[] = {{edges.topLeft(), edges.topRight()},
                            {edges.topRight(), edges.bottomRight()},
                            {edges.bottomRight(), edges.bottomLeft()},
                            {edges.bottomLeft(), edges.topLeft()}};
    for (qsizetype i = 1; i < count; ++i) {
        if (area.contains(points[i - 1]) || area.contains(points[i]))
            return true;
        const QLineF segment(points[i - 1], points[i]);
        // Both ends lie outside here, but the segment may still pass through the area, and then it
        // must cut a side.
        for (const QLineF& side : sides) {
            if (segment.intersects(side) == QLineF::BoundedIntersection)
                return true;
        }
    }
    return false;
}

// The window

TfmBasePrintPreview::TfmBasePrintPreview()
{
    SetCaption("Print Preview");
    setMinimumSize(540, 380);
    sZoom->Increment = 10;
    // Set before the handler is attached, so no zoom is applied while there are no sheets yet.
    sZoom->SetValue(50);
    bPrintAll->setMenu(PrintMenu);
    bPrintAll->setPopupMode(QToolButton::MenuButtonPopup);
    bPrintAll->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    PrintMenu->addAction(aPrintPage);
    Lay(paTools, Row{bPrintSetup, "Preview zoom", sZoom, bPrev, sPage, bNext, bPrintAll, Stretch{}});
    Lay(this, Column{paTools, Grow{ScrollBox}});
    ScrollBox->setBackgroundRole(QPalette::Dark);
    ScrollBox->setAlignment(Qt::AlignCenter);
    ScrollBox->setWidget(pb);
    // The viewport is watched for the wheel and pb for painting; eventFilter handles both.
    ScrollBox->viewport()->installEventFilter(this);
    pb->installEventFilter(this);

    WhenChanged(sZoom, [this] { ApplyZoom(); });
    WhenChanged(sPage, [this] { ShowPage(CurrentPage()); });
    // Goes through the page box, whose change then shows the page. If there is no further page,
    // the value stays and nothing changes.
    WhenExecuted(aPrevPage, [this] { sPage->SetValue(GetPrevPage(CurrentPage())); });
    WhenExecuted(aNextPage, [this] { sPage->SetValue(GetNextPage(CurrentPage())); });
    WhenExecuted(aPrintSetup, [this] {
        if (ExecutePrintOptionsDialog(GetPrintOptions(), false, false, false)) {
            // New margins or another printer can change the number of sheets, so they are counted
            // anew before one is shown.
            UpdatePageControls();
            ShowPage(CurrentPage());
        }
    });
    WhenExecuted(aPrintPage, [this] { PrintPage(CurrentPage()); });
    // Page 0 stands for the range chosen in the options.
    WhenExecuted(aPrint, [this] { PrintPage(0); });
}

void TfmBasePrintPreview::FormShow()
{
    TfmDialog::FormShow();
    setWindowState(windowState() | Qt::WindowMaximized);
}

void TfmBasePrintPreview::UpdatePageControls()
{
    // Even an empty diagram keeps one page, so that the box has a valid range.
    const int count = std::max(1, GetPageCount());
    {
        // Without this, each change of the box would render a page while the range is still being
        // set.
        const QSignalBlocker quiet(sPage);
        sPage->SetRange(1, count);
        // One step forward and one back finds the first sheet to show. If sheet 1 is empty and
        // skipped, the step goes to 2 and the way back finds nothing, so 2 stays; otherwise it
        // returns to 1.
        sPage->SetValue(GetPrevPage(GetNextPage(1)));
    }
    for (QWidget* control : std::initializer_list<QWidget*>{sPage, bPrev, bNext})
        control->setEnabled(count > 1);
    aPrevPage->setEnabled(count > 1);
    aNextPage->setEnabled(count > 1);
    RenderPage(CurrentPage());
    ApplyZoom();
}

void TfmBasePrintPreview::ApplyZoom()
{
    const QSize sheet = GetPageSize();
    const qint64 zoom = sZoom->Value();
    // Adding 50 rounds to the nearest pixel: 793 at 50 % gives 39700 / 100 = 397. The 64-bit zoom
    // keeps the product from overflowing.
    pb->resize(int((sheet.width() * zoom + 50) / 100), int((sheet.height() * zoom + 50) / 100));
    pb->update();
}

void TfmBasePrintPreview::ShowPage(int page)
{
    RenderPage(page);
    pb->update();
}

bool TfmBasePrintPreview::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == pb && event->type() == QEvent::Paint) {
        QPainter painter(pb);
        painter.fillRect(pb->rect(), Qt::white);
        const QSize sheet = GetPageSize();
        if (!sheet.isEmpty()) {
            // The picture is recorded in sheet pixels, so the scale follows from the widget's
            // present size. The check above also prevents a division by zero.
            painter.scale(double(pb->width()) / sheet.width(), double(pb->height()) / sheet.height());
            painter.drawPicture(0, 0, m_picture);
        }
        // Ends the event here, or the widget's own painting would follow.
        return true;
    }
    if (watched == ScrollBox->viewport() && event->type() == QEvent::Wheel) {
        const auto* wheel = static_cast<QWheelEvent*>(event);
        // A notch is 120 units, positive when turned away from the user, hence the subtraction
        // below.
        const int notches = wheel->angleDelta().y() / 120;
        QScrollBar* bar = ScrollBox->verticalScrollBar();
        bar->setValue(bar->value() - notches * WheelStep * QApplication::wheelScrollLines());
        return true;
    }
    return TfmDialog::eventFilter(watched, event);
}

// A diagram cut into sheets

TfmDiagramPrintPreview::TfmDiagramPrintPreview(const IPrintableDiagram& diagram, TPrintOptions& options)
    : m_diagram(diagram), m_options(options)
{
}

void TfmDiagramPrintPreview::UpdatePageControls()
{
    const QFontMetrics metrics(m_diagram.DiagramFont());
    // The layout must come before the base method, which renders sheets that are drawn from
    // m_sheets.
    m_sheets = LayOutSheets(m_options, TPrinterMetrics::Of(SharedPrinter()), QPoint(logicalDpiX(), logicalDpiY()),
                            m_diagram.DiagramSize(), metrics.boundingRect("X").height());
    TfmBasePrintPreview::UpdatePageControls();
}

bool TfmDiagramPrintPreview::DrawSheet(QPainter& painter, int page) const
{
    const QRect area = m_sheets.Area;
    // A pen of width 0 stays one device pixel wide, however much the picture is scaled.
    painter.setPen(QPen(Qt::black, 0));
    painter.setBrush(Qt::NoBrush);
    if (m_options.ShowBounds)
        // One pixel outside the printable area on every side: a rectangle is drawn one pixel wider than it is.
        painter.drawRect(area.adjusted(-1, -1, 0, 0));
    painter.setFont(m_diagram.DiagramFont());
    const auto drawText = [&](const QString& text, quint32 flags, const QRect& rect) {
        if (!text.isEmpty())
            painter.drawText(rect, int(AlignmentOfFlags(flags)) | (WrapsWords(flags) ? Qt::TextWordWrap : 0),
                             ExpandPrintMacros(text, page, m_sheets.PageCount()));
    };
    drawText(m_options.TopColText, m_options.TopColAlign, m_sheets.HeaderRect());
    drawText(m_options.BotColText, m_options.BotColAlign, m_sheets.FooterRect());
    painter.save();
    painter.setClipRect(area);
    // The offset turns a sheet point into a diagram point. With the area at (38, 38) and an origin
    // of (717, 0) it is (679, -38), so the area's corner shows (717, 0). The clip keeps
    // neighbouring parts out of the margins. Only the diagram counts as content, not the border or
    // the texts.
    const bool content = m_diagram.PaintDiagram(painter, m_sheets.DiagramOrigin(page) - area.topLeft(), area);
    painter.restore();
    return content;
}

void TfmDiagramPrintPreview::RenderPage(int page)
{
    m_picture = QPicture();
    QPainter painter(&m_picture);
    m_hasContent = DrawSheet(painter, page);
}

// Returns the next sheet to show in the direction of step, or the same page if there is none. If
// only sheets 1 and 4 of 5 have content and empty ones are skipped, 1 leads to 4, and from 4 it
// stays at 4.
int TfmDiagramPrintPreview::Step(int page, int step)
{
    const int last = GetPageCount();
    if ((step > 0 && page >= last) || (step < 0 && page <= 1))
        return page;
    int drawn = page + step;
    RenderPage(drawn);
    while ((step > 0 ? drawn < last : drawn > 1) && m_options.SkipEmptyPages && !m_hasContent)
        RenderPage(drawn += step);
    const int result = !m_options.SkipEmptyPages || m_hasContent ? drawn : page;
    // The picture always shows the sheet that the page box names.
    if (result == page)
        RenderPage(page);
    return result;
}

int TfmDiagramPrintPreview::GetNextPage(int page)
{
    return Step(page, 1);
}

int TfmDiagramPrintPreview::GetPrevPage(int page)
{
    return Step(page, -1);
}

void TfmDiagramPrintPreview::PrintPage(int page)
{
    QList<int> pages;
    if (page != 0) {
        pages << page;
    } else {
        const int from = m_options.PrintAllPages ? 1 : std::max(1, m_options.PageFrom);
        // Cut to the existing sheets: 3 to 10 of 6 prints 3 to 6. A range that ends before it
        // starts prints nothing.
        const int to = m_options.PrintAllPages ? GetPageCount() : std::min(GetPageCount(), m_options.PageTo);
        for (int sheet = from; sheet <= to; ++sheet)
            pages << sheet;
    }
    // One job for all sheets, so that a printer that is a file keeps every page.
    QPrinter& printer = SharedPrinter();
    std::unique_ptr<QPainter> painter;
    for (const int sheet : pages) {
        RenderPage(sheet);
        if (m_options.SkipEmptyPages && !m_hasContent)
            continue;
        // The job starts with the first sheet that is really printed, so a range of empty sheets
        // starts none. Later sheets ask for a new page beforehand, which leaves no blank page at
        // the end.
        if (!painter) {
            painter = std::make_unique<QPainter>();
            if (!painter->begin(&printer)) {
                // The painter must go before the printer it refers to is replaced, and `printer`
                // must not be used after that.
                painter.reset();
                RenewSharedPrinter();
                throw EError(Tr("The printer could not be started."));
            }
        } else {
            printer.newPage();
        }
        // Saved and restored for each sheet, or the scales would multiply from page to page.
        painter->save();
        const QRect target = printer.pageRect(QPrinter::DevicePixel).toRect();
        painter->scale(double(target.width()) / m_sheets.SheetSize.width(),
                       double(target.height()) / m_sheets.SheetSize.height());
        painter->drawPicture(0, 0, m_picture);
        painter->restore();
    }
    if (painter)
        painter->end();
    // The loop has overwritten the picture, so the sheet named in the page box is rendered again.
    RenderPage(CurrentPage());
    pb->update();
}

void ShowDiagramPrintPreview(const IPrintableDiagram& diagram, TPrintOptions& options)
{
    auto preview = CreateForm<TfmDiagramPrintPreview>(diagram, options);
    // Called on the finished object, since a base constructor would not reach the derived method
    // that lays out the sheets.
    preview->UpdatePageControls();
    preview->ShowModal();
}

} // namespace quillon
