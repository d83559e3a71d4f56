#include "querybuilder/control/work_area.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QStyleOptionButton>

namespace quillon {

namespace {

constexpr int kLinkStub = 12;
constexpr int kMargin = 10;

} // namespace

TQBWorkArea::TQBWorkArea(TQBDiagram& diagram, QWidget* parent) : QAbstractScrollArea(parent), m_diagram(&diagram)
{
    viewport()->setMouseTracking(true);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    setFocusPolicy(Qt::StrongFocus);
    UpdateScrollBars();
}

void TQBWorkArea::DiagramChanged()
{
    UpdateScrollBars();
    viewport()->update();
}

QPoint TQBWorkArea::ToDiagram(QPoint viewportPoint) const
{
    return viewportPoint + QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

QPoint TQBWorkArea::FromDiagram(QPoint diagramPoint) const
{
    return diagramPoint - QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

TQBTable* TQBWorkArea::TableAt(QPoint diagramPoint) const
{
    // The last drawn box lies on top.
    for (int i = m_diagram->TableCount() - 1; i >= 0; --i) {
        if (m_diagram->Table(i)->Rect().contains(diagramPoint))
            return m_diagram->Table(i);
    }
    return nullptr;
}

void TQBWorkArea::UpdateScrollBars()
{
    const QRect extent = m_diagram->Extent();
    const QSize page = viewport()->size();
    horizontalScrollBar()->setPageStep(page.width());
    verticalScrollBar()->setPageStep(page.height());
    horizontalScrollBar()->setSingleStep(20);
    verticalScrollBar()->setSingleStep(20);
    horizontalScrollBar()->setRange(0, std::max(0, extent.right() + kMargin - page.width()));
    verticalScrollBar()->setRange(0, std::max(0, extent.bottom() + kMargin - page.height()));
}

void TQBWorkArea::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollBars();
}

void TQBWorkArea::scrollContentsBy(int dx, int dy)
{
    viewport()->scroll(dx, dy);
}

std::vector<QPoint> TQBWorkArea::LinkPoints(const TQBLink& link) const
{
    const TQBTable& source = *link.SourceTable;
    const TQBTable& target = *link.TargetTable;
    const int sourceIndex = source.IndexOfItem(source.FindItem(link.SourceField));
    const int targetIndex = target.IndexOfItem(target.FindItem(link.TargetField));
    // Each end leaves the side of its box that faces the other box.
    const bool sourceRight = source.Left + source.Width / 2 <= target.Left + target.Width / 2;
    const QPoint from = source.ItemAnchor(sourceIndex, sourceRight);
    const QPoint to = target.ItemAnchor(targetIndex, !sourceRight);
    std::vector<QPoint> points{from, from + QPoint(sourceRight ? kLinkStub : -kLinkStub, 0)};
    points.insert(points.end(), link.Points.begin(), link.Points.end());
    points.push_back(to + QPoint(sourceRight ? -kLinkStub : kLinkStub, 0));
    points.push_back(to);
    return points;
}

void TQBWorkArea::PaintLink(QPainter& painter, const TQBLink& link) const
{
    const std::vector<QPoint> points = LinkPoints(link);
    painter.setPen(QPen(palette().color(QPalette::Text), 1));
    painter.drawPolyline(points.data(), int(points.size()));
    // An end that keeps all its rows (an outer join) shows an arrow, an inner end a dot.
    const auto end = [&](QPoint tip, QPoint from, bool keepsAll) {
        painter.setBrush(palette().color(QPalette::Text));
        if (!keepsAll) {
            painter.drawEllipse(tip, 3, 3);
            return;
        }
        const int dir = from.x() < tip.x() ? -1 : 1;
        const QPoint arrow[] = {tip, tip + QPoint(dir * 8, -4), tip + QPoint(dir * 8, 4)};
        painter.drawPolygon(arrow, 3);
    };
    const bool sourceAll = link.JoinKind == qjkLeft || link.JoinKind == qjkFull;
    const bool targetAll = link.JoinKind == qjkRight || link.JoinKind == qjkFull;
    end(points.front(), points[1], sourceAll);
    end(points.back(), points[points.size() - 2], targetAll);
}

void TQBWorkArea::PaintTable(QPainter& painter, const TQBTable& table) const
{
    const QRect box = table.Rect();
    QStyleOptionFrame frame;
    frame.initFrom(this);
    frame.rect = box;
    frame.lineWidth = TQBTable::BorderWidth;
    painter.fillRect(box, palette().color(QPalette::Base));
    style()->drawPrimitive(QStyle::PE_Frame, &frame, &painter, this);
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(box.adjusted(0, 0, -1, -1));

    const QRect caption = table.CaptionRect().adjusted(1, 1, -1, 0);
    painter.fillRect(caption, palette().color(QPalette::Highlight));
    QStyleOptionButton check;
    check.initFrom(this);
    check.rect = table.SelectAllRect();
    const int state = table.CheckState();
    check.state |= state == 0 ? QStyle::State_Off : state == 1 ? QStyle::State_NoChange : QStyle::State_On;
    style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &check, &painter, this);
    painter.setPen(palette().color(QPalette::HighlightedText));
    const QRect text(check.rect.right() + 4, table.Top, table.Width - TQBTable::ButtonZoneWidth - 22,
                     table.CaptionHeight);
    painter.drawText(text, Qt::AlignVCenter | Qt::AlignLeft,
                     fontMetrics().elidedText(table.Caption(), Qt::ElideRight, text.width()));
    // The collapse and close buttons.
    const QRect collapse = table.CollapseButtonRect();
    const QRect close = table.CloseButtonRect();
    painter.drawText(collapse, Qt::AlignCenter, table.Expanded ? QStringLiteral("\u25B4") : QStringLiteral("\u25BE"));
    painter.drawLine(close.topLeft() + QPoint(4, 4), close.bottomRight() - QPoint(4, 4));
    painter.drawLine(close.topRight() + QPoint(-4, 4), close.bottomLeft() + QPoint(4, -4));
    if (!table.Expanded)
        return;

    const int last = std::min(table.ItemCount(), table.TopIndex + table.VisibleRows);
    for (int i = table.TopIndex; i < last; ++i) {
        const TQBListItem& item = *table.Items[size_t(i)];
        const QRect row = table.ItemRect(i);
        if (&item == m_dropTarget)
            painter.fillRect(row, palette().color(QPalette::AlternateBase));
        QStyleOptionButton box;
        box.initFrom(this);
        box.rect = table.CheckRect(i);
        box.state |= item.Checked ? QStyle::State_On : QStyle::State_Off;
        style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, &painter, this);
        QFont font = painter.font();
        font.setBold(item.Highlighted);
        painter.setFont(font);
        painter.setPen(palette().color(QPalette::Text));
        painter.drawText(row.adjusted(18, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, item.Name);
        font.setBold(false);
        painter.setFont(font);
    }
    if (table.ItemCount() > table.VisibleRows) {
        // The list's own scroll bar: a groove with a thumb in proportion.
        const QRect groove(table.Left + table.Width - TQBTable::BorderWidth - TQBTable::ScrollBarWidth,
                           table.Top + table.CaptionHeight, TQBTable::ScrollBarWidth,
                           table.Height - table.CaptionHeight - TQBTable::BorderWidth);
        painter.fillRect(groove, palette().color(QPalette::Button));
        const int thumbHeight = std::max(8, groove.height() * table.VisibleRows / table.ItemCount());
        const int range = std::max(1, table.ItemCount() - table.VisibleRows);
        const int thumbTop = groove.top() + (groove.height() - thumbHeight) * table.TopIndex / range;
        painter.fillRect(QRect(groove.left() + 2, thumbTop, groove.width() - 4, thumbHeight),
                         palette().color(QPalette::Mid));
    }
}

void TQBWorkArea::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    const QPoint origin(horizontalScrollBar()->value(), verticalScrollBar()->value());
    painter.translate(-origin);
    const QRect visible = event->rect().translated(origin);
    for (int i = 0; i < m_diagram->LinkCount(); ++i) {
        const TQBLink& link = *m_diagram->Link(i);
        if ((link.SourceTable->Rect() | link.TargetTable->Rect()).adjusted(-20, -20, 20, 20).intersects(visible)
            || !link.Points.empty())
            PaintLink(painter, link);
    }
    for (int i = 0; i < m_diagram->TableCount(); ++i) {
        const TQBTable& table = *m_diagram->Table(i);
        if (table.Rect().intersects(visible))
            PaintTable(painter, table);
    }
    if (m_drag == dkLink && m_dragItem) {
        painter.setPen(QPen(palette().color(QPalette::Text), 1, Qt::DashLine));
        const int index = m_dragItem->Table->IndexOfItem(m_dragItem);
        const QPoint from = m_dragItem->Table->ItemAnchor(index, m_mouse.x() > m_dragItem->Table->Left);
        painter.drawLine(from, m_mouse);
    }
}

void TQBWorkArea::mousePressEvent(QMouseEvent* event)
{
    const QPoint point = ToDiagram(event->position().toPoint());
    m_mouse = point;
    TQBTable* table = TableAt(point);
    if (event->button() != Qt::LeftButton || !table)
        return;
    if (table->CloseButtonRect().contains(point)) {
        m_diagram->RemoveTable(table);
        DiagramChanged();
        emit ModelChanged();
        return;
    }
    if (table->CollapseButtonRect().contains(point)) {
        table->Expanded = !table->Expanded;
        DiagramChanged();
        return;
    }
    if (table->SelectAllRect().contains(point)) {
        m_diagram->SetAllChecked(*table, table->CheckState() != 2);
        viewport()->update();
        emit ModelChanged();
        return;
    }
    if (table->CaptionRect().contains(point)) {
        m_drag = dkMove;
        m_dragTable = table;
        m_dragOffset = point - QPoint(table->Left, table->Top);
        return;
    }
    const int index = table->ItemAt(point);
    if (index < 0)
        return;
    TQBListItem& item = *table->Items[size_t(index)];
    if (table->CheckRect(index).contains(point)) {
        m_diagram->SetChecked(item, !item.Checked);
        viewport()->update();
        emit ModelChanged();
        return;
    }
    m_drag = dkLink;
    m_dragItem = &item;
}

void TQBWorkArea::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint point = ToDiagram(event->position().toPoint());
    const QRect before = m_dragTable ? m_dragTable->Rect() : QRect();
    m_mouse = point;
    if (m_drag == dkMove && m_dragTable) {
        m_diagram->MoveTable(*m_dragTable, point - m_dragOffset);
        // Links of the box move with it, so the whole viewport is repainted; painting skips what is out of sight.
        (void)before;
        viewport()->update();
        return;
    }
    if (m_drag == dkLink && m_dragItem) {
        m_dropTarget = nullptr;
        if (TQBTable* table = TableAt(point)) {
            const int index = table->ItemAt(point);
            if (index >= 0 && m_diagram->CanLink(*m_dragItem, *table->Items[size_t(index)]))
                m_dropTarget = table->Items[size_t(index)].get();
            // The list scrolls when the mouse stands at its top or bottom row.
            if (index == table->TopIndex && index > 0)
                table->SetTopIndex(table->TopIndex - 1);
            else if (index >= 0 && index == table->TopIndex + table->VisibleRows - 1)
                table->SetTopIndex(table->TopIndex + 1);
        }
        setCursor(m_dropTarget ? Qt::DragLinkCursor : Qt::ForbiddenCursor);
        viewport()->update();
    }
}

void TQBWorkArea::mouseReleaseEvent(QMouseEvent* event)
{
    Q_UNUSED(event);
    const TDragKind drag = m_drag;
    m_drag = dkNone;
    unsetCursor();
    if (drag == dkMove) {
        m_dragTable = nullptr;
        DiagramChanged();
        return;
    }
    if (drag == dkLink && m_dragItem) {
        TQBListItem* target = const_cast<TQBListItem*>(m_dropTarget);
        TQBListItem* source = m_dragItem;
        m_dragItem = nullptr;
        m_dropTarget = nullptr;
        if (target && m_diagram->AddLink(*source, *target))
            emit ModelChanged();
        viewport()->update();
    }
}

void TQBWorkArea::wheelEvent(QWheelEvent* event)
{
    const QPoint point = ToDiagram(event->position().toPoint());
    if (TQBTable* table = TableAt(point); table && table->ItemAt(point) >= 0) {
        table->SetTopIndex(table->TopIndex - event->angleDelta().y() / 40);
        viewport()->update();
        return;
    }
    QAbstractScrollArea::wheelEvent(event);
}

} // namespace quillon
