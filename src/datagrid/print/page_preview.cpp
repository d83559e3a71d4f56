/*
 * Lays out the pages of a borrowed report in a grid of equal slots and paints, scrolls and
 * hit-tests them. Places are worked out on demand from the viewport, the scroll bars, m_percent
 * and m_fit: the zoom gives the size of a slot, the slot gives the columns, and both give the
 * place of a page. A new report, zoom or window size goes through Arrange(), which sets the scroll
 * ranges and brings the active page back. Slot(), Columns() and PageRect() need a report, so
 * callers check for null first.
 */
#include "datagrid/print/page_preview.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

namespace quillon {
namespace {

constexpr int PageGap = 12;
constexpr int LeastPercent = 5;
constexpr int MostPercent = 500;

} // namespace

TPagePreview::TPagePreview(QWidget* parent) : QAbstractScrollArea(parent)
{
    viewport()->setBackgroundRole(QPalette::Mid);
    // A bar that comes and goes would change a zoom that fits, again and again.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    verticalScrollBar()->setSingleStep(2 * PageGap);
    horizontalScrollBar()->setSingleStep(2 * PageGap);
}

void TPagePreview::SetReport(const TReportPages* report)
{
    m_report = report;
    Arrange();
}

void TPagePreview::SetZoomPercent(int percent)
{
    m_percent = std::clamp(percent, LeastPercent, MostPercent);
    FitPages(0, 0);
}

void TPagePreview::FitPages(int columns, int rows)
{
    m_fit = {columns, rows};
    Arrange();
}

double TPagePreview::Zoom() const
{
    if (!m_report || m_fit.width() == 0)
        return m_percent / 100.0;
    // With 1000 pixels for two pages, each gets 500 - 12 - 1 = 487, and two slots of 499 take 998.
    // The spare pixel absorbs the rounding in Slot().
    const auto fitting = [](int room, int pages, double length) { return (room / pages - PageGap - 1) / length; };
    double zoom = fitting(viewport()->width(), m_fit.width(), m_report->PageSize().width());
    if (m_fit.height() > 0)
        zoom = std::min(zoom, fitting(viewport()->height(), m_fit.height(), m_report->PageSize().height()));
    return std::max(zoom, LeastPercent / 100.0);
}

QSize TPagePreview::Slot() const
{
    return (m_report->PageSize() * Zoom()).toSize() + QSize(PageGap, PageGap);
}

int TPagePreview::Columns() const
{
    // Fitting four columns to a report of three pages gives three columns, still at the zoom for
    // four. std::clamp needs a page count of at least 1.
    return std::clamp(m_fit.width() > 0 ? m_fit.width() : viewport()->width() / Slot().width(), 1,
                      m_report->PageCount());
}

QRect TPagePreview::PageRect(int page) const
{
    const QSize slot = Slot();
    const int left = std::max((viewport()->width() - Columns() * slot.width()) / 2, 0) - horizontalScrollBar()->value();
    return QRect(QPoint(left + page % Columns() * slot.width(),
                        page / Columns() * slot.height() - verticalScrollBar()->value()),
                 slot)
        .marginsRemoved(QMargins() + PageGap / 2);
}

std::pair<int, int> TPagePreview::PagesInSight() const
{
    if (!m_report)
        return {0, 0};
    const int top = verticalScrollBar()->value(), height = Slot().height();
    // A half-open range of whole rows. With slots 500 high, two columns, the bar at 600 and a
    // viewport of 800, it runs from 600 / 500 * 2 = 2 to (1400 / 500 + 1) * 2 = 6.
    return {top / height * Columns(),
            std::min(((top + viewport()->height()) / height + 1) * Columns(), m_report->PageCount())};
}

void TPagePreview::Arrange()
{
    // Setting a range can move a bar, upon which scrollContentsBy() may change m_activePage; hence
    // the copy.
    const int active = m_activePage;
    const QSize content =
        m_report ? QSize(Columns() * Slot().width(), ((m_report->PageCount() - 1) / Columns() + 1) * Slot().height())
                 : QSize();
    horizontalScrollBar()->setRange(0, std::max(content.width() - viewport()->width(), 0));
    verticalScrollBar()->setRange(0, std::max(content.height() - viewport()->height(), 0));
    horizontalScrollBar()->setPageStep(viewport()->width());
    verticalScrollBar()->setPageStep(viewport()->height());
    SetActivePage(active);
}

void TPagePreview::SetActivePage(int page)
{
    page = m_report ? std::clamp(page, 0, m_report->PageCount() - 1) : 0;
    if (m_report)
        verticalScrollBar()->setValue(page / Columns() * Slot().height());
    // Assigned after the scrolling, during which scrollContentsBy() may have put the first page in
    // sight here.
    m_activePage = page;
    viewport()->update();
}

void TPagePreview::scrollContentsBy(int, int)
{
    if (const auto [first, end] = PagesInSight(); m_activePage < first || m_activePage >= end)
        m_activePage = first;
    viewport()->update();
}

void TPagePreview::resizeEvent(QResizeEvent*)
{
    Arrange();
}

void TPagePreview::mousePressEvent(QMouseEvent* event)
{
    for (auto [page, end] = PagesInSight(); page < end; ++page) {
        if (!PageRect(page).contains(event->pos()))
            continue;
        m_activePage = page;
        viewport()->update();
        if (OnPageClicked)
            OnPageClicked(page);
    }
}

void TPagePreview::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    for (auto [page, end] = PagesInSight(); page < end; ++page) {
        const QRect rect = PageRect(page);
        painter.fillRect(rect + QMargins(2, 2, 2, 2), page == m_activePage ? palette().highlight() : palette().dark());
        painter.fillRect(rect, Qt::white);
        painter.save();
        // The clip is set while coordinates are still viewport pixels. After the next two steps
        // they are the report's own units, counted from the corner of the page.
        painter.setClipRect(rect);
        painter.translate(rect.topLeft());
        painter.scale(Zoom(), Zoom());
        painter.setRenderHint(QPainter::Antialiasing);
        m_report->PaintPage(painter, page, Shown);
        // A pen of width 0 stays one pixel wide at any zoom.
        painter.setPen(QPen(Qt::lightGray, 0, Qt::DotLine));
        if (ShowMargins)
            painter.drawRect(m_report->PrintArea());
        painter.restore();
    }
}

} // namespace quillon
