/*
 * Shows a report page as a stack of bands and turns mouse input into edits made directly in that
 * page. Order and BandRect give the layout that painting, hit testing and dragging share, so a
 * change there moves all three together. A press selects or places something and notes which drag
 * begins, a move applies the drag, and a release clears that state and calls Changed, which
 * resizes, repaints and tells OnSelected.
 */
#include "reports/designer/report_canvas.h"

#include "foundation/localized_text.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTextDocumentFragment>

namespace quillon {

TReportCanvas::TReportCanvas(QWidget* parent) : QWidget(parent)
{
    setMouseTracking(false);
    setFocusPolicy(Qt::ClickFocus);
    setAutoFillBackground(true);
}

// The indices belong to the page they were taken from, so a new page starts with nothing selected.
// The pointer leads into the report's list of pages and has to be set again when that list is
// changed or replaced.
void TReportCanvas::SetPage(TReportPage* page)
{
    m_page = page;
    m_band = m_object = -1;
    Changed();
}

// Gives indices into Bands sorted by Top; Bands itself is not reordered, so indices held elsewhere
// stay right. Tops of 60, 20 and 60 give 1, 0, 2, as the stable sort leaves bands of equal Top in
// their stored order.
std::vector<int> TReportCanvas::Order() const
{
    std::vector<int> order;
    if (!m_page)
        return order;
    for (int band = 0; band < std::ssize(m_page->Bands); ++band)
        order.push_back(band);
    std::stable_sort(order.begin(), order.end(),
                     [this](int a, int b) { return m_page->Bands[a].Top < m_page->Bands[b].Top; });
    return order;
}

double TReportCanvas::Left() const
{
    return m_page ? m_page->LeftMargin * TReport::PixelsPerMillimetre : 0;
}

// Top decides the order alone; the place comes from adding up the bands above, each with a 16
// pixel caption and a gap of 8. With heights 20 and 2 the first area begins at 8 + 16 = 24, the
// second at 52 + 16 = 68, and the second is drawn 4 high.
QRectF TReportCanvas::BandRect(int band) const
{
    double top = 8;
    for (const int index : Order()) {
        const double height = std::max(m_page->Bands[index].Height, 4.0);
        if (index == band)
            return QRectF(Left(), top + CaptionHeight, m_page->PrintArea().width(), height);
        top += CaptionHeight + height + 8;
    }
    // Reached without a page, or for an index that is not on it, such as -1 when nothing is
    // selected.
    return {};
}

QSize TReportCanvas::sizeHint() const
{
    if (!m_page)
        return {600, 400};
    const auto order = Order();
    const double bottom = order.empty() ? 100 : BandRect(order.back()).bottom() + 40;
    return QSizeF(m_page->PaperPixels().width() + 16, std::max(bottom, 200.0)).toSize();
}

void TReportCanvas::Changed()
{
    setMinimumSize(sizeHint());
    update();
    if (OnSelected)
        OnSelected();
}

// An index past the end gives null. The pointer leads into the vector and holds until bands are
// added or removed.
TReportBand* TReportCanvas::SelectedBand() const
{
    return m_page && m_band >= 0 && m_band < std::ssize(m_page->Bands) ? &m_page->Bands[m_band] : nullptr;
}

TReportObject* TReportCanvas::SelectedObject() const
{
    TReportBand* band = SelectedBand();
    return band && m_object >= 0 && m_object < std::ssize(band->Objects) ? &band->Objects[m_object] : nullptr;
}

void TReportCanvas::Select(int band, int object)
{
    m_band = band;
    m_object = object;
    Changed();
}

std::pair<int, int> TReportCanvas::HitTest(const QPointF& point) const
{
    for (const int band : Order()) {
        const QRectF area = BandRect(band);
        // The caption counts as part of its band, and the gap between bands belongs to none.
        if (!area.adjusted(0, -CaptionHeight, 0, 0).contains(point))
            continue;
        const auto& objects = m_page->Bands[band].Objects;
        // Objects are painted from first to last, so the search runs backwards to find the one on
        // top. The margin of 2 pixels lets a line of height 0 be hit.
        for (int object = int(objects.size()) - 1; object >= 0; --object)
            if (objects[object].Rect.translated(area.topLeft()).adjusted(-2, -2, 2, 2).contains(point))
                return {band, object};
        return {band, -1};
    }
    return {-1, -1};
}

void TReportCanvas::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    if (!m_page)
        return;
    const QRectF paper(0, 0, m_page->PaperPixels().width(), height());
    painter.fillRect(paper.adjusted(4, 0, -4, 0), Qt::white);
    for (const int index : Order()) {
        const TReportBand& band = m_page->Bands[index];
        const QRectF area = BandRect(index);
        const QRectF caption(area.left(), area.top() - CaptionHeight, area.width(), CaptionHeight);
        painter.fillRect(caption, index == m_band ? palette().highlight() : QBrush(QColor(220, 224, 232)));
        painter.setPen(index == m_band ? palette().highlightedText().color() : palette().text().color());
        QString title = BandKindCaption(band.Kind) + ": " + band.Name;
        if (band.IsData() && !band.DataSet.isEmpty())
            title += " (" + band.DataSet + ")";
        if (band.Kind == TBandKind::GroupHeader && !band.Condition.isEmpty())
            title += " (" + band.Condition + ")";
        if (band.IsData() && band.Columns > 1)
            title += " " + Tr("in %d columns", band.Columns);
        painter.drawText(caption.adjusted(4, 0, -4, 0), Qt::AlignVCenter | Qt::AlignLeft, title);
        painter.setPen(QPen(Qt::lightGray, 1, Qt::DashLine));
        painter.drawRect(area);
        // The right edge of the first column: the band's objects should stand left of it.
        if (band.IsData() && band.Columns > 1) {
            const double width = band.ColumnWidthPixels(area.width());
            painter.setPen(QPen(Qt::darkCyan, 1, Qt::DashLine));
            painter.drawLine(QPointF(area.left() + width, area.top()), QPointF(area.left() + width, area.bottom()));
        }
        for (int object = 0; object < std::ssize(band.Objects); ++object) {
            const TReportObject& item = band.Objects[object];
            const QRectF rect = item.Rect.translated(area.topLeft());
            painter.setPen(Qt::black);
            if (item.Kind == TObjectKind::Line) {
                painter.drawLine(rect.topLeft(), rect.bottomRight());
            } else if (item.Kind == TObjectKind::Picture) {
                if (!item.Picture.isNull())
                    painter.drawImage(rect, item.Picture);
                painter.setPen(QPen(Qt::gray, 1, Qt::DotLine));
                painter.drawRect(rect);
            } else {
                if (item.Fill.isValid())
                    painter.fillRect(rect, item.Fill);
                painter.setFont(item.Font.ToQFont());
                painter.setPen(item.Font.Color);
                // Rich text shows its words; the preview shows how they look.
                const QString text = item.Kind == TObjectKind::RichText
                                         ? QTextDocumentFragment::fromHtml(item.Text).toPlainText()
                                         : item.Text;
                painter.drawText(rect.adjusted(2, 1, -2, -1), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
                painter.setPen(QPen(Qt::gray, 1, Qt::DotLine));
                painter.drawRect(rect);
            }
            if (index == m_band && object == m_object) {
                painter.setPen(QPen(palette().highlight().color(), 2));
                painter.drawRect(rect.adjusted(-1, -1, 1, 1));
            }
        }
    }
}

void TReportCanvas::mousePressEvent(QMouseEvent* event)
{
    const auto [band, object] = HitTest(event->position());
    // A press beside the bands keeps the selection and the tool. Without a page HitTest finds
    // nothing either, so m_page can be used below.
    if (band < 0)
        return;
    const QRectF area = BandRect(band);
    // A press on the caption falls through to selecting and leaves the tool set for a later press.
    if (m_tool != Tool::None && event->position().y() >= area.top()) {
        TReportBand& target = m_page->Bands[band];
        const QPointF offset = event->position() - area.topLeft();
        const QPointF at(std::round(offset.x()), std::round(offset.y()));
        const auto name = [this](const QString& prefix) { return NewName ? NewName(prefix) : prefix; };
        TReportObject added;
        switch (m_tool) {
        case Tool::Text:
            added = {.Kind = TObjectKind::Text, .Name = name("Memo"), .Rect = QRectF(at.x(), at.y(), 120, 18)};
            break;
        case Tool::Line:
            // The line runs to the band's right edge but is at least 10 wide: in an area of 700, x
            // = 650 gives 50 and x = 695 gives 10.
            added = {.Kind = TObjectKind::Line,
                     .Name = name("Line"),
                     .Rect = QRectF(at.x(), at.y(), std::max(10.0, area.width() - at.x()), 0)};
            break;
        case Tool::Picture: {
            QSizeF size = Picture.isNull() ? QSizeF(64, 64) : QSizeF(Picture.size());
            // Limiting each side first keeps a small picture from being enlarged: 400 x 300
            // becomes 200 x 150, while 100 x 50 stays as it is.
            size.scale(QSizeF(std::min(size.width(), 200.0), std::min(size.height(), 200.0)), Qt::KeepAspectRatio);
            added = {
                .Kind = TObjectKind::Picture, .Name = name("Picture"), .Rect = QRectF(at, size), .Picture = Picture};
            break;
        }
        case Tool::RichText:
            added = {.Kind = TObjectKind::RichText,
                     .Name = name("Rich"),
                     .Rect = QRectF(at.x(), at.y(), 200, 40),
                     .Text = "<b>Rich</b> text",
                     .AllowExpressions = false};
            break;
        case Tool::None:
            break;
        }
        target.Objects.push_back(std::move(added));
        m_tool = Tool::None;
        Select(band, int(target.Objects.size()) - 1);
        return;
    }
    Select(band, object);
    const QPointF at = event->position();
    if (TReportObject* selected = SelectedObject()) {
        const QPointF corner = selected->Rect.translated(area.topLeft()).bottomRight();
        m_sizingObject = std::abs(at.x() - corner.x()) <= 5 && std::abs(at.y() - corner.y()) <= 5;
        // The pointer's distance from the object's upper left corner, so that the object does not
        // jump when the drag begins: an object at x = 10 grabbed at 15 keeps 5, and a pointer at
        // 40 puts it at 35.
        m_grab = at - selected->Rect.topLeft() - area.topLeft();
    } else {
        m_sizingBand = at.y() >= area.bottom() - 4;
        m_movingBand = at.y() < area.top();
    }
}

// Both bands must be on the page and differ, since the erased one could not be found again as the
// target. Bands keeps its order and just the Tops are rewritten, so the selected index holds:
// moving 0 after 2 in 0, 1, 2 gives 1, 2, 0 with Tops 20, 60 and 100.
void TReportCanvas::MoveBand(int band, int onto, bool after)
{
    std::vector<int> order = Order();
    order.erase(std::find(order.begin(), order.end(), band));
    order.insert(std::find(order.begin(), order.end(), onto) + (after ? 1 : 0), band);
    for (size_t place = 0; place < order.size(); ++place)
        m_page->Bands[order[place]].Top = 20 + 40 * double(place);
}

void TReportCanvas::mouseMoveEvent(QMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton))
        return;
    // Relative to the selected band even when the pointer has left it, so a dragged object stays
    // in its band.
    const QPointF at = event->position() - BandRect(m_band).topLeft();
    if (TReportBand* band = SelectedBand(); band && m_sizingBand) {
        band->Height = std::max(0.0, std::round(at.y()));
        // The bands below shift with the height, so the minimum size follows at once; OnSelected
        // waits for the release.
        setMinimumSize(sizeHint());
        update();
        return;
    }
    if (TReportObject* object = SelectedObject(); object && m_sizingObject) {
        object->Rect.setWidth(std::max(4.0, std::round(at.x() - object->Rect.left())));
        if (object->Kind != TObjectKind::Line)
            object->Rect.setHeight(std::max(4.0, std::round(at.y() - object->Rect.top())));
        update();
        return;
    }
    TReportObject* selected = SelectedObject();
    if (!selected || !m_grab)
        return;
    const QPointF place = at - *m_grab;
    selected->Rect.moveTopLeft(QPointF(std::max(0.0, std::round(place.x())), std::max(0.0, std::round(place.y()))));
    update();
}

void TReportCanvas::mouseReleaseEvent(QMouseEvent* event)
{
    // Taken out before the test, because two exchanges joined by || would skip the second when the
    // first flag is set.
    const bool sized = std::exchange(m_sizingBand, false);
    if (std::exchange(m_sizingObject, false) || sized) {
        m_grab.reset();
        Changed();
        return;
    }
    if (std::exchange(m_movingBand, false)) {
        const auto [onto, object] = HitTest(event->position());
        if (onto >= 0 && onto != m_band && SelectedBand()) {
            const QRectF target = BandRect(onto);
            // A drop in the lower half of the area puts the band after the other one, a drop
            // higher up or on the caption before it.
            MoveBand(m_band, onto, event->position().y() > target.center().y());
            Changed();
        }
        return;
    }
    // A plain click on an object ends here too, so Changed runs even if nothing moved.
    if (m_grab) {
        m_grab.reset();
        Changed();
    }
}

} // namespace quillon
