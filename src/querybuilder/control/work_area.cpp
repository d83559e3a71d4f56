#include "querybuilder/control/work_area.h"

#include "foundation/localized_text.h"
#include "foundation/messages.h"
#include "querybuilder/control/link_properties.h"
#include "querybuilder/control/question.h"
#include "querybuilder/print/print_preview.h"

#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QFontInfo>
#include <QGuiApplication>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollBar>
#include <QStyleOption>
#include <QStyleOptionButton>
#include <QToolTip>
#include <qdrawutil.h>

namespace quillon {

namespace {

/// The fill of the focused row of a box that is not selected, and of the selected box: the latter takes a dark fill
/// so that the selected text colour reads on it.
constexpr QColor kFocusedRow(192, 192, 192);
constexpr QColor kSelectedRow(0, 128, 128);
/// The row that a dragged field would link onto.
constexpr QColor kDropTargetRow(0, 128, 128);

// An empty answer takes the value away, so the parameter is bound by its name; "NULL" in any case gives NULL.
bool AskParameterValue(const TQBTable& procedure, const TQBListItem& parameter, QVariant& value, QWidget* parent)
{
    bool ok = false;
    const QString current = !value.isValid() ? QString() : value.isNull() ? u"NULL"_qs : value.toString();
    const QString text = QInputDialog::getText(parent, Tr("Parameter value"),
                                               procedure.TableName + u'.' + parameter.Name + QStringLiteral(" (")
                                                   + GetDataTypeName(parameter.DataType) + QStringLiteral("):"),
                                               QLineEdit::Normal, current, &ok);
    if (!ok)
        return false;
    if (text.isEmpty())
        value = QVariant();
    else if (text.trimmed().compare(u"NULL"_qs, Qt::CaseInsensitive) == 0)
        value = QVariant(QMetaType::fromType<QString>());
    else
        value = text;
    return true;
}

} // namespace

TQBWorkArea::TQBWorkArea(TQBDiagram& diagram, QWidget* parent) : QAbstractScrollArea(parent), m_diagram(&diagram)
{
    OnEditLink = EditLinkProperties;
    OnEnterProcParameter = AskParameterValue;
    Palette = TQBPalette::Defaults(palette());
    m_diagram->FontHeight = QFontInfo(font()).pixelSize();
    m_diagram->MeasureCaption = [this](const QString& caption) {
        QFont bold = font();
        bold.setBold(true);
        return QFontMetrics(bold).horizontalAdvance(caption);
    };
    // A box added by the user comes selected.
    m_diagram->OnTableAdded = [area = QPointer<TQBWorkArea>(this)](TQBTable& table) {
        if (area)
            area->SelectTable(&table);
    };
    viewport()->setMouseTracking(true);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    setFocusPolicy(Qt::StrongFocus);
    m_listScroll.setInterval(200);
    m_hintTimer.setInterval(500);
    m_hintTimer.setSingleShot(true);
    connect(&m_hintTimer, &QTimer::timeout, this, &TQBWorkArea::ShowHint);
    connect(&m_listScroll, &QTimer::timeout, this, &TQBWorkArea::ScrollListStep);
    UpdateScrollBars();
}

void TQBWorkArea::DiagramChanged()
{
    m_diagram->RouteLinks();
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
    // The view scrolls over the whole diagram, as far as a box may go.
    const QSize page = viewport()->size();
    horizontalScrollBar()->setPageStep(page.width());
    verticalScrollBar()->setPageStep(page.height());
    horizontalScrollBar()->setSingleStep(20);
    verticalScrollBar()->setSingleStep(20);
    horizontalScrollBar()->setRange(0, std::max(0, TQBDiagram::MaxExtent - page.width()));
    verticalScrollBar()->setRange(0, std::max(0, TQBDiagram::MaxExtent - page.height()));
}

void TQBWorkArea::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // A box that the diagram places starts a new row at this width.
    m_diagram->AreaWidth = width();
    UpdateScrollBars();
}

void TQBWorkArea::scrollContentsBy(int dx, int dy)
{
    viewport()->scroll(dx, dy);
}

void TQBWorkArea::PaintLink(QPainter& painter, const TQBLink& link, bool printing) const
{
    const std::vector<QPoint> points = m_diagram->LinkLine(link);
    const bool selected = !printing && &link == m_diagram->SelectedLink();
    painter.setPen(QPen(palette().color(selected ? QPalette::Highlight : QPalette::Text), selected ? 2 : 1));
    painter.drawPolyline(points.data(), int(points.size()));
    painter.setBrush(palette().color(QPalette::Text));
    // Each bend point is a dot of radius 3.
    for (size_t i = 2; i + 2 < points.size(); ++i)
        painter.drawEllipse(points[i], 3, 3);
    painter.setPen(QPen(palette().color(selected ? QPalette::Highlight : QPalette::Text), 1));
    // An end that keeps all its rows (an outer join) shows an arrow, an inner end a dot, both out along the stub.
    const auto end = [&](QPoint tip, QPoint from, bool keepsAll) {
        const int dir = from.x() < tip.x() ? -1 : 1;
        if (!keepsAll) {
            painter.drawEllipse(QRect(tip.x() + std::min(0, dir * 6), tip.y() - 3, 6, 6));
            return;
        }
        const QPoint arrow[] = {tip, tip + QPoint(dir * 8, -4), tip + QPoint(dir * 8, 4)};
        painter.drawPolygon(arrow, 3);
    };
    const bool sourceAll = link.JoinKind == qjkLeft || link.JoinKind == qjkFull;
    const bool targetAll = link.JoinKind == qjkRight || link.JoinKind == qjkFull;
    end(points.front(), points[1], sourceAll);
    end(points.back(), points[points.size() - 2], targetAll);
    painter.setBrush(Qt::NoBrush);
}

void TQBWorkArea::PaintFrame(QPainter& painter, const TQBTable& table, bool active) const
{
    const QRect box = table.Rect();
    const QPalette& colors = palette();
    const QRect caption = table.CaptionRect().adjusted(1, 1, -1, 0);
    if (Style.TableStyle == TQBTableStyle::qtsXPStyle) {
        // The desktop style's window frame and title bar, as it draws them for a window of its own.
        QStyleOptionFrame frame;
        frame.initFrom(this);
        frame.rect = box;
        frame.lineWidth = TQBTable::BorderWidth;
        style()->drawPrimitive(QStyle::PE_FrameWindow, &frame, &painter, this);
        QStyleOptionTitleBar title;
        title.initFrom(this);
        title.rect = caption;
        title.subControls = QStyle::SC_TitleBarLabel;
        title.titleBarFlags = Qt::Window;
        // The styles read the active state of a title bar from its state flags, as a sub-window gives them.
        title.titleBarState = active ? int(Qt::WindowActive) | int(QStyle::State_Active) : int(Qt::WindowNoState);
        title.state = active ? (title.state | QStyle::State_Active) : (title.state & ~QStyle::State_Active);
        title.palette.setColor(QPalette::Highlight, Palette.ActiveCaption);
        title.palette.setColor(QPalette::Window, Palette.InactiveCaption);
        style()->drawComplexControl(QStyle::CC_TitleBar, &title, &painter, this);
    } else {
        painter.fillRect(caption, active ? Palette.ActiveCaption : Palette.InactiveCaption);
        if (Style.ObjectStyle.Flat) {
            qDrawPlainRect(&painter, box, colors.color(QPalette::Mid), 1);
        } else {
            // Bump and etched are an edge of two lines, raised over sunken or the other way round.
            switch (Style.ObjectStyle.BorderKind) {
            case TQBBorderKind::qbkBump:
                qDrawShadeRect(&painter, box, colors, false, 1, 0);
                qDrawShadeRect(&painter, box.adjusted(1, 1, -1, -1), colors, true, 1, 0);
                break;
            case TQBBorderKind::qbkEtched:
                qDrawShadeRect(&painter, box, colors, true, 1, 0);
                qDrawShadeRect(&painter, box.adjusted(1, 1, -1, -1), colors, false, 1, 0);
                break;
            case TQBBorderKind::qbkRaised:
            case TQBBorderKind::qbkSunken:
                qDrawShadePanel(&painter, box, colors, Style.ObjectStyle.BorderKind == TQBBorderKind::qbkSunken,
                                TQBTable::BorderWidth);
                break;
            }
        }
    }
    if (table.Expanded) {
        // The list sits in an edge of its own below the caption.
        const QRect list =
            box.adjusted(TQBTable::BorderWidth, table.CaptionHeight, -TQBTable::BorderWidth, -TQBTable::BorderWidth);
        if (Style.ObjectStyle.Flat)
            qDrawPlainRect(&painter, list, colors.color(QPalette::Midlight), 1);
        else
            qDrawShadePanel(&painter, list, colors, Style.TableStyle != TQBTableStyle::qtsXPStyle, 1);
    }
}

void TQBWorkArea::PaintTable(QPainter& painter, const TQBTable& table, bool printing) const
{
    const QRect box = table.Rect();
    // A printed box shows nothing of the selection, the focus or the mouse.
    const bool active = !printing && &table == m_focusTable;
    painter.fillRect(box, table.IsProcedure ? Palette.ProcClient : Palette.TableClient);
    PaintFrame(painter, table, active);
    painter.setBrush(Qt::NoBrush);

    QStyleOptionButton check;
    check.initFrom(this);
    check.rect = table.SelectAllRect();
    const int state = table.CheckState();
    check.state |= state == 0 ? QStyle::State_Off : state == 1 ? QStyle::State_NoChange : QStyle::State_On;
    style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &check, &painter, this);
    painter.setPen(active ? Palette.ActiveCaptionText : Palette.InactiveCaptionText);
    const QRect text = table.CaptionTextRect();
    QFont bold = painter.font();
    bold.setBold(true);
    painter.setFont(bold);
    painter.drawText(text, Qt::AlignVCenter | Qt::AlignLeft,
                     QFontMetrics(bold).elidedText(table.CaptionText(), Qt::ElideRight, text.width()));
    bold.setBold(false);
    painter.setFont(bold);
    // The collapse and close buttons, each an edge of two lines: white over gray when hot, and at rest unless the
    // buttons are flat, which leaves them gray all round; black under white while the button is held on them.
    // While a button is held it shows pressed with the mouse over it and at rest elsewhere, and no other turns hot.
    const QRect collapse = table.CollapseButtonRect();
    const QRect close = table.CloseButtonRect();
    for (const int index : {1, 2}) {
        const QRect button = table.ButtonRect(index);
        const bool over = !printing && button == m_hotButton;
        const bool held = m_pressedButton >= 0;
        const bool pressed = over && held && m_pressedTable == &table && m_pressedButton == index;
        const bool hot = over && !held;
        const QColor gray(128, 128, 128);
        const QColor upper = pressed                                 ? QColor(Qt::black)
                             : hot || !Style.ObjectStyle.FlatButtons ? QColor(Qt::white)
                                                                     : gray;
        const QColor lower = pressed ? QColor(Qt::white) : gray;
        painter.setPen(upper);
        const QPoint upperLine[] = {button.bottomLeft(), button.topLeft(), button.topRight()};
        painter.drawPolyline(upperLine, 3);
        painter.setPen(lower);
        const QPoint lowerLine[] = {button.topRight(), button.bottomRight(), button.bottomLeft()};
        painter.drawPolyline(lowerLine, 3);
    }
    painter.setPen(palette().color(QPalette::ButtonText));
    painter.drawText(collapse, Qt::AlignCenter, table.Expanded ? QStringLiteral("\u25B4") : QStringLiteral("\u25BE"));
    painter.drawLine(close.topLeft() + QPoint(3, 3), close.bottomRight() - QPoint(3, 3));
    painter.drawLine(close.topRight() + QPoint(-3, 3), close.bottomLeft() + QPoint(3, -3));
    if (!table.Expanded)
        return;

    // The shown rows, and the one below them as far as the list shows it.
    painter.save();
    painter.setClipRect(table.ListRect(), Qt::IntersectClip);
    const int last = std::min(table.ItemCount(), table.TopIndex + table.VisibleRows + 1);
    for (int i = table.TopIndex; i < last; ++i) {
        const TQBListItem& item = *table.Items[size_t(i)];
        QRect row = table.RowRect(i);
        // The selected box's scroll bar is not printed, so its rows take the whole width.
        if (printing && !table.ScrollBarRect().isEmpty())
            row.setWidth(row.width() + TQBTable::ScrollBarWidth);
        // The focused row of every box is marked, unless only the selected box may show it.
        const bool focused =
            !printing && i == table.FocusedItem && (active || !Options.Contains(TQBOption::qboHideSelection));
        const bool dropTarget = !printing && (&item == m_dropTarget || &item == m_highlighted);
        // The text starts one pixel down, right of the square check cell.
        const QRect textRect = row.adjusted(table.ItemHeight, 1, 0, 0);
        if (dropTarget)
            painter.fillRect(textRect, kDropTargetRow);
        else if (focused)
            painter.fillRect(textRect, active ? kSelectedRow : kFocusedRow);
        if (focused && active) {
            QStyleOptionFocusRect focus;
            focus.initFrom(this);
            focus.rect = textRect;
            style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
        }
        if (item.Kind == 1) {
            // A parameter: an input sign, filled once it has a value.
            const QRect sign = table.CheckRect(i).adjusted(1, 2, -1, -2);
            painter.setPen(Palette.ItemText);
            painter.setBrush(item.Checked ? QBrush(Palette.ItemText) : QBrush(Qt::NoBrush));
            const QPoint arrow[] = {sign.topLeft(), QPoint(sign.right(), sign.center().y()), sign.bottomLeft()};
            painter.drawPolygon(arrow, 3);
            painter.setBrush(Qt::NoBrush);
        } else {
            QStyleOptionButton box;
            box.initFrom(this);
            box.rect = QRect(table.CheckRect(i).topLeft(), QSize(13, 13));
            box.state |= item.Checked ? QStyle::State_On : QStyle::State_Off;
            style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, &painter, this);
        }
        QFont font = painter.font();
        // The fields of the selected link stand out.
        font.setBold(!printing && item.Highlighted);
        painter.setFont(font);
        painter.setPen(dropTarget || (focused && active) ? Palette.SelectedItemText : Palette.ItemText);
        painter.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                         item.Text(Options.Contains(TQBOption::qboShowFieldTypes)));
        font.setBold(false);
        painter.setFont(font);
    }
    painter.restore();
    if (const QRect groove = table.ScrollBarRect(); !printing && !groove.isEmpty()) {
        // The list's own scroll bar: a groove with a thumb in proportion.
        painter.fillRect(groove, palette().color(QPalette::Button));
        painter.fillRect(table.ThumbRect(), palette().color(QPalette::Mid));
    }
}

void TQBWorkArea::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    painter.fillRect(event->rect(), Palette.WorkSpace);
    const QPoint origin(horizontalScrollBar()->value(), verticalScrollBar()->value());
    painter.translate(-origin);
    const QRect visible = event->rect().translated(origin);
    // Boxes may have scrolled their lists or changed since the links were last laid out.
    m_diagram->RouteLinks();
    for (int i = 0; i < m_diagram->LinkCount(); ++i) {
        const TQBLink& link = *m_diagram->Link(i);
        if (link.Bounds.intersects(visible))
            PaintLink(painter, link);
    }
    for (int i = 0; i < m_diagram->TableCount(); ++i) {
        const TQBTable& table = *m_diagram->Table(i);
        if (table.Rect().intersects(visible))
            PaintTable(painter, table);
    }
    if (m_focusTable && !m_typed.isEmpty() && m_diagram->IndexOfTable(m_focusTable) >= 0) {
        // The letters typed to find a field, under the box they search.
        const QRect box = m_focusTable->Rect();
        const QRect search(box.left(), box.top() + box.height() + 1, fontMetrics().horizontalAdvance(m_typed) + 20, 15);
        painter.fillRect(search, palette().color(QPalette::Base));
        painter.setPen(palette().color(QPalette::Text));
        painter.drawRect(search.adjusted(0, 0, -1, -1));
        painter.drawText(search.adjusted(4, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, m_typed);
    }
    if (m_drag == dkPoint && m_dragLink && m_band != QPoint(-1, -1)) {
        // The line holds the source and its stub before the bend points.
        const std::vector<QPoint> line = m_diagram->LinkLine(*m_dragLink);
        const size_t at = size_t(m_dragPoint) + 2;
        const QPoint band[] = {line[at - 1], m_band, line[at + 1]};
        painter.setPen(QPen(palette().color(QPalette::Text), 1, Qt::DotLine));
        painter.drawPolyline(band, 3);
    }
    if (m_drag == dkLink && m_dragItem) {
        painter.setPen(QPen(palette().color(QPalette::Text), 1, Qt::DashLine));
        const int index = m_dragItem->Table->IndexOfItem(m_dragItem);
        const QPoint from = m_dragItem->Table->ItemAnchor(index, m_mouse.x() > m_dragItem->Table->Left);
        painter.drawLine(from, m_mouse);
    }
}

bool TQBWorkArea::PaintDiagram(QPainter& painter, QPoint origin, const QRect& area) const
{
    const QRect shown = area.translated(origin);
    bool found = false;
    painter.save();
    painter.translate(-origin);
    for (int i = 0; i < m_diagram->LinkCount(); ++i) {
        const TQBLink& link = *m_diagram->Link(i);
        PaintLink(painter, link, true);
        const std::vector<QPoint> line = m_diagram->LinkLine(link);
        found = found || LineCrosses(line.data(), qsizetype(line.size()), shown);
    }
    for (int i = 0; i < m_diagram->TableCount(); ++i) {
        const TQBTable& table = *m_diagram->Table(i);
        PaintTable(painter, table, true);
        found = found || table.Rect().intersects(shown);
    }
    painter.restore();
    return found;
}

void TQBWorkArea::mousePressEvent(QMouseEvent* event)
{
    QToolTip::hideText();
    m_hintTimer.stop();
    const QPoint point = ToDiagram(event->position().toPoint());
    m_mouse = point;
    if (!m_typed.isEmpty()) {
        m_typed.clear();
        viewport()->update();
    }
    TQBTable* table = TableAt(point);
    if (event->button() != Qt::LeftButton)
        return;
    if (!table) {
        // One object is selected at a time: the link under the mouse, or nothing.
        TQBLink* link = m_diagram->LinkAt(point);
        SelectTable(nullptr);
        m_diagram->SelectLink(link);
        if (link && m_diagram->LinkHit(*link, point) == 12) {
            m_drag = dkPoint;
            m_dragLink = link;
            m_dragPoint = TQBDiagram::BendPointAt(*link, point);
        }
        viewport()->update();
        return;
    }
    SelectTable(table);
    if (const int edges = EdgesAt(*table, point)) {
        m_drag = dkResize;
        m_dragTable = table;
        m_dragEdges = edges;
        m_dragStart = QRect(table->Left, table->Top, table->Width, table->Height);
        m_dragOffset = point;
        return;
    }
    if (const QRect groove = table->ScrollBarRect(); groove.contains(point)) {
        // The thumb is dragged; a click beside it turns a page.
        const QRect thumb = table->ThumbRect();
        if (thumb.contains(point)) {
            m_drag = dkThumb;
            m_dragTable = table;
            m_dragOffset = QPoint(0, point.y() - thumb.top());
        } else {
            // A page is the shown rows less one, at least one row.
            const int page = std::max(1, table->VisibleRows - 1);
            table->SetTopIndex(table->TopIndex + (point.y() < thumb.top() ? -1 : 1) * page);
            viewport()->update();
        }
        return;
    }
    const int zone = table->HitTest(point);
    if (zone == 13) {
        // A caption button is held down here and acts when it is let go over it; the slot left of them does nothing.
        m_pressedTable = table;
        m_pressedButton = table->ButtonAt(point.x());
        m_hotButton = m_pressedButton > 0 ? table->ButtonRect(m_pressedButton) : QRect();
        viewport()->update();
        return;
    }
    if (zone == 14) {
        m_diagram->SetAllChecked(*table, table->CheckState() != 2);
        viewport()->update();
        emit ModelChanged();
        return;
    }
    if (zone == 9) {
        m_drag = dkMove;
        m_dragTable = table;
        m_dragOffset = point - QPoint(table->Left, table->Top);
        return;
    }
    if (zone != 10)
        return;
    // The row whose bottom lies below the mouse takes the focus, the one that the list's bottom cuts too; a click
    // below the rows takes the focus away.
    const int index = table->RowAtY(point.y());
    table->FocusedItem = index;
    viewport()->update();
    if (index < 0)
        return;
    TQBListItem& item = *table->Items[size_t(index)];
    const bool inCheck = InCheckCell(*table, index, point.x());
    if (item.Kind == 1) {
        if (inCheck)
            EnterParameter(item);
        return;
    }
    if (inCheck) {
        // The check box ticks when the mouse is let go on it.
        m_drag = dkCheck;
        m_checkItem = &item;
        return;
    }
    m_drag = dkLink;
    m_dragItem = &item;
}

void TQBWorkArea::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint point = ToDiagram(event->position().toPoint());
    // A move hides the hint; resting without a button held shows the hint of what lies there after a while.
    QToolTip::hideText();
    m_hintTimer.stop();
    if (!(event->buttons() & Qt::LeftButton) && !HintAt(point).isEmpty()) {
        m_hintAnchor = event->position().toPoint();
        m_hintTimer.start();
    }
    const QRect before = m_dragTable ? m_dragTable->Rect() : QRect();
    m_mouse = point;
    if (m_drag == dkMove && m_dragTable) {
        m_diagram->MoveTable(*m_dragTable, point - m_dragOffset);
        // Past an edge of the viewport the view follows the box by the overshoot.
        const QPoint at = event->position().toPoint();
        const QRect view = viewport()->rect();
        const QPoint overshoot(at.x() > view.right()  ? at.x() - view.right()
                               : at.x() < view.left() ? at.x() - view.left()
                                                      : 0,
                               at.y() > view.bottom() ? at.y() - view.bottom()
                               : at.y() < view.top()  ? at.y() - view.top()
                                                      : 0);
        if (!overshoot.isNull()) {
            UpdateScrollBars();
            horizontalScrollBar()->setValue(horizontalScrollBar()->value() + overshoot.x());
            verticalScrollBar()->setValue(verticalScrollBar()->value() + overshoot.y());
        }
        // Links of the box move with it, so the whole viewport is repainted; painting skips what is out of sight.
        (void)before;
        viewport()->update();
        return;
    }
    if (m_drag == dkThumb && m_dragTable) {
        m_dragTable->SetTopIndex(m_dragTable->TopIndexForThumb(point.y() - m_dragOffset.y()));
        viewport()->update();
        return;
    }
    if (m_drag == dkResize && m_dragTable) {
        // Each edge that was taken follows the mouse; the box keeps a least size.
        const QPoint delta = point - m_dragOffset;
        QRect box = m_dragStart;
        const int leastWidth = m_dragTable->MinWidth();
        const int leastHeight = m_dragTable->MinHeight();
        if (m_dragEdges & 1)
            box.setLeft(std::min(box.right() - leastWidth + 1, std::max(0, box.left() + delta.x())));
        if (m_dragEdges & 4)
            box.setRight(
                std::min(TQBDiagram::MaxExtent - 1, std::max(box.left() + leastWidth - 1, box.right() + delta.x())));
        if (m_dragEdges & 2)
            box.setTop(std::min(box.bottom() - leastHeight + 1, std::max(0, box.top() + delta.y())));
        if (m_dragEdges & 8)
            box.setBottom(
                std::min(TQBDiagram::MaxExtent - 1, std::max(box.top() + leastHeight - 1, box.bottom() + delta.y())));
        m_dragTable->Left = box.left();
        m_dragTable->Top = box.top();
        m_dragTable->Width = box.width();
        m_dragTable->SetHeight(box.height());
        viewport()->update();
        return;
    }
    if (m_drag == dkNone) {
        const TQBTable* table = TableAt(point);
        const int edges = table && table->Expanded ? EdgesAt(*table, point) : 0;
        static const Qt::CursorShape shapes[16] = {
            Qt::ArrowCursor,     Qt::SizeHorCursor,   Qt::SizeVerCursor,   Qt::SizeFDiagCursor,
            Qt::SizeHorCursor,   Qt::SizeHorCursor,   Qt::SizeBDiagCursor, Qt::ArrowCursor,
            Qt::SizeVerCursor,   Qt::SizeBDiagCursor, Qt::SizeVerCursor,   Qt::ArrowCursor,
            Qt::SizeFDiagCursor, Qt::ArrowCursor,     Qt::ArrowCursor,     Qt::ArrowCursor,
        };
        // Over a link the hand shows that it can be clicked, bent and opened.
        viewport()->setCursor(!table && m_diagram->LinkAt(point) ? Qt::PointingHandCursor : shapes[edges]);
        // A caption button of the selected box is drawn hot under the mouse.
        QRect hot;
        if (table && table->Selected && table->HitTest(point) == 13) {
            if (const int button = table->ButtonAt(point.x()); button > 0)
                hot = table->ButtonRect(button);
        }
        if (hot != m_hotButton) {
            viewport()->update(QRect(FromDiagram(m_hotButton.topLeft()), m_hotButton.size()).adjusted(-1, -1, 1, 1));
            viewport()->update(QRect(FromDiagram(hot.topLeft()), hot.size()).adjusted(-1, -1, 1, 1));
            m_hotButton = hot;
        }
        return;
    }
    if (m_drag == dkPoint && m_dragLink) {
        // A rubber band follows the mouse; the link takes the point when the button is let go.
        m_band = QPoint(std::max(0, point.x()), std::max(0, point.y()));
        viewport()->update();
        return;
    }
    if (m_drag == dkLink && m_dragItem && !viewport()->rect().contains(event->position().toPoint())) {
        // Out of the diagram the field goes on as a drag that the clause tabs take.
        StartFieldDrag();
        return;
    }
    if (m_drag == dkLink && m_dragItem) {
        AimLink(point);
        const TQBTable* table = TableAt(point);
        FollowListEdge(table != m_dragItem->Table ? table : nullptr, point);
    }
}

TQBListItem* TQBWorkArea::RowOverDrag(const TQBTable* dragged, QPoint point) const
{
    // A field links onto a row shown whole in the list of another box.
    TQBTable* table = TableAt(point);
    if (!table || table == dragged || table->HitTest(point) != 10)
        return nullptr;
    const int index = table->RowAtY(point.y(), false);
    return index >= 0 ? table->Items[size_t(index)].get() : nullptr;
}

bool TQBWorkArea::InCheckCell(const TQBTable& table, int index, int x)
{
    const int left = table.RowRect(index).left();
    return x >= left && x < left + table.ItemHeight;
}

void TQBWorkArea::AimLink(QPoint point)
{
    // The row under the mouse is highlighted also where the link is refused.
    m_highlighted = RowOverDrag(m_dragItem->Table, point);
    m_dropTarget = m_highlighted && m_diagram->CanLink(*m_dragItem, *m_highlighted) ? m_highlighted : nullptr;
    setCursor(m_dropTarget ? Qt::DragLinkCursor : Qt::ForbiddenCursor);
    viewport()->update();
}

void TQBWorkArea::FollowListEdge(const TQBTable* table, QPoint point)
{
    constexpr int nearTop = 25;
    constexpr int nearBottom = 5;
    const bool inList =
        table && table->Expanded && table->Rect().contains(point) && point.y() >= table->Top + table->CaptionHeight;
    const int step = !inList                                            ? 0
                     : point.y() - table->Top < nearTop                 ? -1
                     : table->Rect().bottom() - point.y() <= nearBottom ? 1
                                                                        : 0;
    if (step == 0) {
        m_listScroll.stop();
        return;
    }
    m_listScrollTable = table->GetAliasOrName();
    m_listScrollAnchor = point;
    m_listScrollStep = step;
    m_listScroll.start();
}

void TQBWorkArea::ScrollListStep()
{
    // The box is found by its key, since it may have gone while the timer ran.
    TQBTable* table = m_diagram->FindTable(m_listScrollTable);
    const bool dragging = (m_drag == dkLink && m_dragItem) || m_fieldDragOver;
    if (!table || !dragging || m_mouse != m_listScrollAnchor) {
        m_listScroll.stop();
        return;
    }
    const int top = table->TopIndex;
    table->SetTopIndex(top + m_listScrollStep);
    if (table->TopIndex == top) {
        m_listScroll.stop();
        return;
    }
    if (m_drag == dkLink)
        AimLink(m_mouse);
    else
        viewport()->update();
}

void TQBWorkArea::mouseReleaseEvent(QMouseEvent* event)
{
    const TDragKind drag = m_drag;
    m_drag = dkNone;
    m_listScroll.stop();
    unsetCursor();
    if (m_pressedButton >= 0) {
        TQBTable* table = m_pressedTable;
        const int button = m_pressedButton;
        m_pressedTable = nullptr;
        m_pressedButton = -1;
        const QPoint point = ToDiagram(event->position().toPoint());
        if (m_diagram->IndexOfTable(table) < 0)
            return;
        if (button == 0 || table->HitTest(point) != 13 || table->ButtonAt(point.x()) != button) {
            viewport()->update();
        } else if (button == 1) {
            table->Expanded = !table->Expanded;
            DiagramChanged();
        } else {
            SelectTable(nullptr);
            if (m_diagram->RemoveTable(table)) {
                DiagramChanged();
                emit ModelChanged();
            } else {
                SelectTable(table);
            }
        }
        return;
    }
    if (drag == dkPoint) {
        if (m_dragLink && m_band != QPoint(-1, -1))
            m_dragLink->Points[size_t(m_dragPoint)] = m_band;
        m_band = QPoint(-1, -1);
        m_dragLink = nullptr;
        m_dragPoint = -1;
        DiagramChanged();
        emit LayoutChanged();
        return;
    }
    if (drag == dkMove || drag == dkResize) {
        m_dragTable = nullptr;
        DiagramChanged();
        emit LayoutChanged();
        return;
    }
    if (drag == dkCheck) {
        TQBListItem* item = m_checkItem;
        m_checkItem = nullptr;
        const QPoint point = ToDiagram(event->position().toPoint());
        TQBTable* table = TableAt(point);
        const int index = table && table->HitTest(point) == 10 ? table->RowAtY(point.y()) : -1;
        if (index < 0 || table->Items[size_t(index)].get() != item || index != table->FocusedItem
            || !InCheckCell(*table, index, point.x())) {
            viewport()->update();
            return;
        }
        m_diagram->SetChecked(*item, !item->Checked);
        viewport()->update();
        emit ModelChanged();
        return;
    }
    if (drag == dkThumb) {
        // Links follow the rows that scrolled.
        m_dragTable = nullptr;
        viewport()->update();
        return;
    }
    if (drag == dkLink && m_dragItem) {
        TQBListItem* target = const_cast<TQBListItem*>(m_dropTarget);
        TQBListItem* source = m_dragItem;
        m_dragItem = nullptr;
        m_dropTarget = nullptr;
        m_highlighted = nullptr;
        if (target && m_diagram->AddLink(*source, *target))
            emit ModelChanged();
        viewport()->update();
    }
}

QPixmap TQBWorkArea::FieldDragPicture(const QString& text) const
{
    QFont bold = font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    // As wide as the text and 4 pixels, in steps of 16; as high as the text and 4 pixels.
    const int width = (metrics.horizontalAdvance(text) + 4 + 15) / 16 * 16;
    const QSize size(width, metrics.height() + 4);
    QPixmap picture(size * devicePixelRatioF());
    picture.setDevicePixelRatio(devicePixelRatioF());
    picture.fill(Qt::black);
    QPainter painter(&picture);
    painter.setPen(Qt::white);
    painter.setFont(bold);
    painter.drawRect(QRect(QPoint(0, 0), size).adjusted(0, 0, -1, -1));
    painter.drawText(QRect(QPoint(0, 0), size), Qt::AlignCenter, text);
    return picture;
}

void TQBWorkArea::StartFieldDrag()
{
    const TQBDraggedField field{m_dragItem->Table->GetAliasOrName(), m_dragItem->Name};
    m_drag = dkNone;
    m_dragItem = nullptr;
    m_dropTarget = nullptr;
    m_highlighted = nullptr;
    unsetCursor();
    viewport()->update();
    auto* drag = new QDrag(this);
    drag->setMimeData(field.ToMimeData().release());
    if (Options.Contains(TQBOption::qboDragFieldName)) {
        // The drag shows the table's key and the field's name, with the mouse at the middle of the picture.
        const QPixmap picture = FieldDragPicture(field.Text());
        drag->setPixmap(picture);
        drag->setHotSpot(QPoint(picture.width(), picture.height()) / (2 * picture.devicePixelRatio()));
    }
    drag->exec(Qt::CopyAction | Qt::LinkAction, Qt::CopyAction);
    m_dropTarget = nullptr;
    m_highlighted = nullptr;
    viewport()->update();
}

TQBListItem* TQBWorkArea::FieldDropTarget(const QDropEvent& event)
{
    const std::optional<TQBDraggedField> field = TQBDraggedField::From(*event.mimeData());
    TQBTable* source = field && event.source() == this ? m_diagram->FindTable(field->Table) : nullptr;
    TQBListItem* item = source ? source->FindItem(field->Field) : nullptr;
    const QPoint point = ToDiagram(event.position().toPoint());
    m_highlighted = item ? RowOverDrag(source, point) : nullptr;
    return m_highlighted && m_diagram->CanLink(*item, *m_highlighted) ? m_highlighted : nullptr;
}

void TQBWorkArea::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasText() || TQBDraggedField::From(*event->mimeData()))
        event->acceptProposedAction();
}

void TQBWorkArea::dragMoveEvent(QDragMoveEvent* event)
{
    if (const std::optional<TQBDraggedField> field = TQBDraggedField::From(*event->mimeData())) {
        // A field dragged out and back again links onto a field of another box.
        m_fieldDragOver = true;
        m_mouse = ToDiagram(event->position().toPoint());
        const TQBTable* table = TableAt(m_mouse);
        FollowListEdge(table && table != m_diagram->FindTable(field->Table) ? table : nullptr, m_mouse);
        const TQBListItem* highlighted = m_highlighted;
        const TQBListItem* target = FieldDropTarget(*event);
        if (target != m_dropTarget || highlighted != m_highlighted) {
            m_dropTarget = target;
            viewport()->update();
        }
        if (target)
            event->acceptProposedAction();
        else
            event->ignore();
        return;
    }
    if (event->mimeData()->hasText())
        event->acceptProposedAction();
}

void TQBWorkArea::dragLeaveEvent(QDragLeaveEvent* event)
{
    m_fieldDragOver = false;
    m_listScroll.stop();
    m_dropTarget = nullptr;
    m_highlighted = nullptr;
    viewport()->update();
    QAbstractScrollArea::dragLeaveEvent(event);
}

void TQBWorkArea::dropEvent(QDropEvent* event)
{
    m_fieldDragOver = false;
    m_listScroll.stop();
    if (const std::optional<TQBDraggedField> field = TQBDraggedField::From(*event->mimeData())) {
        m_dropTarget = nullptr;
        TQBListItem* target = FieldDropTarget(*event);
        m_highlighted = nullptr;
        TQBTable* source = target ? m_diagram->FindTable(field->Table) : nullptr;
        if (source && m_diagram->AddLink(*source->FindItem(field->Field), *target)) {
            event->acceptProposedAction();
            emit ModelChanged();
        }
        viewport()->update();
        return;
    }
    const QPoint place = ToDiagram(event->position().toPoint());
    if (OnDropObjects) {
        if (OnDropObjects(*event->mimeData(), place))
            event->acceptProposedAction();
        return;
    }
    if (DropTableNames(event->mimeData()->text().split(u'\n'), place) > 0)
        event->acceptProposedAction();
}

int TQBWorkArea::DropTableNames(const QStringList& names, QPoint place)
{
    int added = 0;
    for (const QString& line : names) {
        const QString name = line.trimmed();
        if (name.isEmpty())
            continue;
        // Several tables fall in a cascade from the drop point.
        if (m_diagram->AddTable(name, place + QPoint(20, 20) * added))
            ++added;
    }
    if (added > 0) {
        DiagramChanged();
        emit ModelChanged();
    }
    return added;
}

bool TQBWorkArea::viewportEvent(QEvent* event)
{
    // Hints come by the work area's own timer.
    if (event->type() == QEvent::ToolTip)
        return true;
    if (event->type() == QEvent::Leave) {
        m_hintTimer.stop();
        // A hot button is drawn at rest once the mouse has left.
        if (!m_hotButton.isNull()) {
            m_hotButton = QRect();
            viewport()->update();
        }
    }
    return QAbstractScrollArea::viewportEvent(event);
}

QString TQBWorkArea::HintAt(QPoint diagramPoint) const
{
    if (const TQBTable* table = TableAt(diagramPoint))
        return table->GetHint(diagramPoint);
    if (const TQBLink* link = m_diagram->LinkAt(diagramPoint))
        return LinkHint(*link);
    return QString();
}

void TQBWorkArea::ShowHint()
{
    m_hintTimer.stop();
    const QString hint = HintAt(ToDiagram(m_hintAnchor));
    if (hint.isEmpty())
        return;
    // A little below and right of the mouse, for two seconds.
    QToolTip::showText(viewport()->mapToGlobal(m_hintAnchor) + QPoint(10, 20), hint, viewport(), QRect(), 2000);
}

int TQBWorkArea::EdgesAt(const TQBTable& table, QPoint point)
{
    // The box's zones 1 to 8 as edges.
    static const int edges[9] = {0, 1, 2, 4, 8, 1 | 2, 1 | 8, 4 | 2, 4 | 8};
    const int zone = table.HitTest(point);
    return zone >= 1 && zone <= 8 ? edges[zone] : 0;
}

void TQBWorkArea::SelectTable(TQBTable* table)
{
    if (m_focusTable && m_diagram->IndexOfTable(m_focusTable) >= 0)
        m_focusTable->Selected = false;
    m_focusTable = table;
    if (table) {
        // A selected box takes the selection from a link.
        m_diagram->SelectLink(nullptr);
        table->Selected = true;
        m_diagram->BringToFront(*table);
    }
}

bool TQBWorkArea::focusNextPrevChild(bool next)
{
    // Tab walks through the boxes while there are any.
    return m_diagram->TableCount() == 0 && QAbstractScrollArea::focusNextPrevChild(next);
}

void TQBWorkArea::keyPressEvent(QKeyEvent* event)
{
    QToolTip::hideText();
    m_hintTimer.stop();
    if (const int count = m_diagram->TableCount();
        count > 0 && (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab)) {
        // The selected box lies on top, so Tab takes the one at the bottom and Shift+Tab the one just under the
        // selected box.
        const bool back = event->key() == Qt::Key_Backtab || (event->modifiers() & Qt::ShiftModifier);
        const int at = m_diagram->IndexOfTable(m_focusTable);
        SelectTable(m_diagram->Table(!back ? 0 : at < 0 ? count - 1 : std::max(0, at - 1)));
        m_typed.clear();
        viewport()->update();
        return;
    }
    if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier) {
        // The selected link after asking, or else the selected box.
        if (TQBLink* link = m_diagram->SelectedLink()) {
            DeleteLink(link);
        } else if (TQBTable* table = m_focusTable; table && m_diagram->IndexOfTable(table) >= 0) {
            SelectTable(nullptr);
            if (m_diagram->RemoveTable(table)) {
                DiagramChanged();
                emit ModelChanged();
            } else {
                SelectTable(table);
            }
        }
        return;
    }
    TQBTable* table = m_focusTable;
    if (!table || m_diagram->IndexOfTable(table) < 0 || table->Items.empty()) {
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    const QString text = event->text();
    if (!m_typed.isEmpty()) {
        // The search's own keys: some end it, Backspace takes its last character away, and a character adds to it.
        switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Escape:
        case Qt::Key_Down:
        case Qt::Key_Up:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            m_typed.clear();
            break;
        case Qt::Key_Backspace:
            m_typed.chop(1);
            IncrementalSearch(*table);
            break;
        default:
            if (!text.isEmpty() && text[0].isPrint()) {
                m_typed += text;
                IncrementalSearch(*table);
            }
            break;
        }
        viewport()->update();
        return;
    }
    // A digit or a letter starts a search for the first field whose name begins with what is typed; with Control, Alt
    // or Meta held it is a shortcut of the window instead.
    if (const int key = event->key();
        !text.isEmpty() && text[0].isPrint() && key >= Qt::Key_0 && key <= Qt::Key_Z
        && (key <= Qt::Key_9 || key >= Qt::Key_A)
        && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        m_typed = text;
        IncrementalSearch(*table);
        viewport()->update();
        return;
    }
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Left:
    case Qt::Key_Down:
    case Qt::Key_Right:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        if (const int target = table->NavigationTarget(event->key()); target >= 0)
            table->FocusItem(target);
        break;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (table->FocusedItem >= 0) {
            TQBListItem& item = *table->Items[size_t(table->FocusedItem)];
            if (item.Kind == 1) {
                EnterParameter(item);
                break;
            }
            m_diagram->SetChecked(item, !item.Checked);
            emit ModelChanged();
        }
        break;
    default:
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    viewport()->update();
}

void TQBWorkArea::IncrementalSearch(TQBTable& table)
{
    if (const int found = table.FindItemByPrefix(m_typed); found >= 0 && found != table.FocusedItem)
        table.FocusItem(found);
}

void TQBWorkArea::EditAlias(TQBTable& table)
{
    if (TQBTableDef* model = m_diagram->Parser().Tables->FindByAlias(table.GetAliasOrName());
        model && model->IsDerived) {
        emit ShowQuery(table.GetAliasOrName());
        return;
    }
    delete m_aliasEditor;
    m_aliasEditor = new QLineEdit(viewport());
    m_aliasEditor->setObjectName("edAlias");
    m_aliasEditor->setText(table.GetAliasOrName());
    m_aliasEditor->selectAll();
    // Over the caption's text, a pixel lower.
    const QRect caption = table.CaptionTextRect().translated(0, 1);
    m_aliasEditor->setGeometry(QRect(FromDiagram(caption.topLeft()), caption.size()));
    const QString old = table.GetAliasOrName();
    const auto finish = [this, old](bool apply) {
        if (!m_aliasEditor)
            return;
        QLineEdit* editor = m_aliasEditor;
        m_aliasEditor = nullptr;
        const QString alias = editor->text().trimmed();
        editor->hide();
        editor->deleteLater();
        setFocus();
        if (apply && !alias.isEmpty() && alias != old)
            emit AliasEdited(old, alias);
    };
    connect(m_aliasEditor, &QLineEdit::editingFinished, this, [finish] { finish(true); });
    auto* cancel = new QAction(m_aliasEditor);
    cancel->setShortcut(Qt::Key_Escape);
    connect(cancel, &QAction::triggered, this, [finish] { finish(false); });
    m_aliasEditor->addAction(cancel);
    m_aliasEditor->show();
    m_aliasEditor->setFocus();
}

void TQBWorkArea::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QPoint point = ToDiagram(event->position().toPoint());
    if (TQBTable* table = TableAt(point)) {
        const int zone = table->HitTest(point);
        const int index = table->FocusedItem;
        if (zone == 9) {
            EditAlias(*table);
        } else if (zone != 10 || index < 0 || index >= table->ItemCount() || InCheckCell(*table, index, point.x())) {
            // The click that went before on a check box ticked it, or asked the parameter, already.
        } else if (table->Items[size_t(index)]->Kind == 1) {
            EnterParameter(*table->Items[size_t(index)]);
        } else {
            // A double click on the focused field's name ticks or unticks it, as its check box does.
            TQBListItem& item = *table->Items[size_t(index)];
            m_diagram->SetChecked(item, !item.Checked);
            viewport()->update();
            emit ModelChanged();
        }
        return;
    }
    if (TQBLink* link = m_diagram->LinkAt(point); link && OnEditLink && OnEditLink(*m_diagram, *link, this)) {
        viewport()->update();
        emit ModelChanged();
    }
}

bool TQBWorkArea::EnterParameter(TQBListItem& parameter)
{
    QVariant value = parameter.Value;
    if (parameter.Kind != 1 || !OnEnterProcParameter || !OnEnterProcParameter(*parameter.Table, parameter, value, this))
        return false;
    m_diagram->SetParameter(parameter, value);
    viewport()->update();
    emit ModelChanged();
    return true;
}

bool TQBWorkArea::DeleteLink(TQBLink* link)
{
    const QString text = Tr("Do you really want to delete the link between ") + QStringLiteral("\r\n")
                         + link->SourceTable->TableName + u' ' + Tr("and") + u' ' + link->TargetTable->TableName;
    if (!QBConfirmYesNo(text) || !m_diagram->RemoveLink(link))
        return false;
    DiagramChanged();
    emit ModelChanged();
    return true;
}

std::unique_ptr<QMenu> TQBWorkArea::PopupMenuAt(QPoint diagramPoint)
{
    if (TQBTable* table = TableAt(diagramPoint)) {
        // The box under the mouse becomes the selected one; its caption has a menu.
        m_diagram->SelectLink(nullptr);
        SelectTable(table);
        viewport()->update();
        if (table->HitTest(diagramPoint) != 9)
            return nullptr;
        auto menu = std::make_unique<QMenu>(this);
        menu->addAction(Tr("Delete"), this,
                        [this, table] {
                            if (m_focusTable == table)
                                SelectTable(nullptr);
                            if (!m_diagram->RemoveTable(table))
                                return;
                            DiagramChanged();
                            emit ModelChanged();
                        })
            ->setObjectName("actDeleteTable");
        menu->addSeparator();
        const TQBTableDef* model = m_diagram->Parser().Tables->FindByAlias(table->GetAliasOrName());
        menu->addAction(model && model->IsDerived ? Tr("Edit subquery") : Tr("Rename"), this,
                        [this, table] { EditAlias(*table); })
            ->setObjectName("actRename");
        return menu;
    }
    TQBLink* link = m_diagram->LinkAt(diagramPoint);
    if (!link)
        return nullptr;
    SelectTable(nullptr);
    m_diagram->SelectLink(link);
    viewport()->update();
    auto menu = std::make_unique<QMenu>(this);
    const int hit = m_diagram->LinkHit(*link, diagramPoint);
    if (hit != 10 && hit != 12)
        return nullptr;
    if (hit == 12) {
        menu->addAction(Tr("Delete point"), this, [this, link, diagramPoint] {
            // The first bend point near where the menu opened.
            const auto near = std::ranges::find_if(link->Points, [&](const QPoint& point) {
                return std::abs(point.x() - diagramPoint.x()) <= 3 && std::abs(point.y() - diagramPoint.y()) <= 3;
            });
            if (near == link->Points.end())
                return;
            link->Points.erase(near);
            DiagramChanged();
            emit LayoutChanged();
        });
    } else {
        menu->addAction(Tr("Insert point"), this, [this, link, diagramPoint] {
            if (!m_diagram->InsertBendPoint(*link, diagramPoint))
                return;
            DiagramChanged();
            emit LayoutChanged();
        });
    }
    menu->addSeparator();
    menu->addAction(Tr("Delete link"), this, [this, link] { DeleteLink(link); });
    menu->addAction(Tr("Property"), this, [this, link] {
        if (OnEditLink && OnEditLink(*m_diagram, *link, this)) {
            viewport()->update();
            emit ModelChanged();
        }
    });
    return menu;
}

void TQBWorkArea::contextMenuEvent(QContextMenuEvent* event)
{
    if (std::unique_ptr<QMenu> menu = PopupMenuAt(ToDiagram(event->pos())))
        menu->exec(event->globalPos());
}

void TQBWorkArea::wheelEvent(QWheelEvent* event)
{
    const QPoint point = ToDiagram(event->position().toPoint());
    if (TQBTable* table = TableAt(point); table && table->ItemAt(point) >= 0 && event->modifiers() == Qt::NoModifier) {
        table->SetTopIndex(table->TopIndex - event->angleDelta().y() / 40);
        viewport()->update();
        return;
    }
    if (event->modifiers() == Qt::ShiftModifier) {
        // Shift turns the wheel sideways.
        const int delta = event->angleDelta().y() != 0 ? event->angleDelta().y() : event->angleDelta().x();
        horizontalScrollBar()->setValue(horizontalScrollBar()->value()
                                        - delta / 120 * QApplication::wheelScrollLines() * 20);
        return;
    }
    // With other keys held the wheel is left to others.
    if (event->modifiers() != Qt::NoModifier) {
        event->ignore();
        return;
    }
    QAbstractScrollArea::wheelEvent(event);
}

} // namespace quillon
