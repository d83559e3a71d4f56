/*
 * Opens and closes one pane of a splitter by code, by a drag or by a click on the arrow that the
 * handle beside it draws. TSplitter keeps the wanted size and the open state. ApplySize turns them
 * into pane sizes when either is set, when the splitter is resized or shown and when the control
 * appears, while TakeDraggedSize reads them back as the user drags. The handle tells a click from
 * a drag in its mouse events and calls SetOpen for a click.
 */
#include "controls/panels/splitter.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

namespace quillon {
namespace {

constexpr int HandleWidth = 7;
constexpr int HotZoneLength = 44;

/// A handle with a small button in its middle.
class THotZoneHandle : public QSplitterHandle {
public:
    explicit THotZoneHandle(TSplitter& splitter)
        : QSplitterHandle(splitter.orientation(), &splitter), m_splitter(splitter)
    {
        // Without tracking, moves arrive only while a button is held, and the hot zone could not
        // light up under the pointer.
        setMouseTracking(true);
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        // Handles that are not beside the control, or whose hot zone is switched off, look as the
        // style draws them.
        if (HotZone().isEmpty()) {
            QSplitterHandle::paintEvent(event);
            return;
        }
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        QColor ground = palette().color(m_hovered ? QPalette::Highlight : QPalette::WindowText);
        ground.setAlpha(m_hovered ? 255 : 28);
        painter.setBrush(ground);
        painter.drawRoundedRect(HotZone(), 3, 3);

        // The arrow points where the handle will go.
        const bool backwards = (m_splitter.indexOf(m_splitter.Control()) == 0) == m_splitter.IsOpen();
        painter.translate(QRectF(HotZone()).center());
        // The triangle below points right. With the control first and open, backwards is true and
        // half a turn points it left, to the control; once closed it points right again. A
        // vertical splitter adds a quarter turn.
        painter.rotate((orientation() == Qt::Horizontal ? 0 : 90) + (backwards ? 180 : 0));
        painter.setBrush(palette().color(m_hovered ? QPalette::HighlightedText : QPalette::PlaceholderText));
        painter.drawPolygon(QPolygonF({{-1.5, -4}, {2, 0}, {-1.5, 4}}));
    }

    void mousePressEvent(QMouseEvent* event) override
    {
        m_clicking = event->button() == Qt::LeftButton && HotZone().contains(event->pos());
        m_pressedAt = event->globalPosition().toPoint();
        m_holding = m_clicking && !m_splitter.HotZoneDrags();
        // The base class gets the press even on a hot zone that drags, as it needs the starting
        // point if the press turns into a drag.
        if (!m_holding)
            QSplitterHandle::mousePressEvent(event);
    }

    void mouseMoveEvent(QMouseEvent* event) override
    {
        SetHovered(HotZone().contains(event->pos()));
        // While holding, leaving the hot zone drops the click and coming back restores it.
        if (m_holding) {
            m_clicking = m_hovered;
            return;
        }
        // Past the drag distance the press is a drag for good. Until then the base class sees no
        // moves, so an unsteady click does not shift the handle.
        if ((event->globalPosition().toPoint() - m_pressedAt).manhattanLength() >= QApplication::startDragDistance())
            m_clicking = false;
        if (!m_clicking)
            QSplitterHandle::mouseMoveEvent(event);
    }

    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // Both flags are cleared as they are read, so nothing of this press is left for the next
        // one.
        const bool held = std::exchange(m_holding, false);
        if (!held)
            QSplitterHandle::mouseReleaseEvent(event);
        if (std::exchange(m_clicking, false))
            m_splitter.SetOpen(!m_splitter.IsOpen());
        else if (!held && event->button() == Qt::LeftButton)
            emit m_splitter.Moved();
    }

    void leaveEvent(QEvent*) override { SetHovered(false); }

private:
    QRect HotZone() const
    {
        // Handle i stands before pane i, and handle 0 is not shown. A control at 0 therefore uses
        // handle 1, and one at 2 uses handle 2.
        const int control = m_splitter.indexOf(m_splitter.Control());
        if (!m_splitter.HasHotZone() || m_splitter.handle(std::max(control, 1)) != this)
            return {};
        QRect zone = orientation() == Qt::Horizontal ? QRect(0, 0, width(), HotZoneLength)
                                                     : QRect(0, 0, HotZoneLength, height());
        zone.moveCenter(rect().center());
        return zone;
    }

    void SetHovered(bool hovered)
    {
        if (std::exchange(m_hovered, hovered) == hovered)
            return;
        setCursor(hovered                           ? Qt::PointingHandCursor
                  : orientation() == Qt::Horizontal ? Qt::SplitHCursor
                                                    : Qt::SplitVCursor);
        update();
    }

    TSplitter& m_splitter;
    QPoint m_pressedAt;
    bool m_clicking = false;
    /// Pressed on a hot zone that does not drag: the handle stays where it is.
    bool m_holding = false;
    bool m_hovered = false;
};

} // namespace

TSplitter::TSplitter(QWidget* parent) : TSplitter(Qt::Horizontal, parent) {}

TSplitter::TSplitter(Qt::Orientation orientation, QWidget* parent) : QSplitter(orientation, parent)
{
    setHandleWidth(HandleWidth);
    setChildrenCollapsible(false);
    connect(this, &QSplitter::splitterMoved, this, &TSplitter::TakeDraggedSize);
}

void TSplitter::SetControl(QWidget* control, int size)
{
    m_control = control;
    // Both settings belong to an index, so the panes must be in place by now. The control alone
    // may shrink to nothing, and with stretch 0 it leaves the change of a window's size to the
    // others.
    for (int index = 0; index < count(); ++index) {
        setCollapsible(index, widget(index) == control);
        setStretchFactor(index, widget(index) == control ? 0 : 1);
    }
    control->installEventFilter(this);
    SetControlSize(size);
}

void TSplitter::SetOpen(bool open)
{
    if (std::exchange(m_open, open) == open)
        return;
    // The sizes are set before the signal, so its handlers find the panes as they will be.
    ApplySize();
    emit OpenChanged(open);
}

void TSplitter::SetControlSize(int size)
{
    // A size of 0 or less does not close the control; it keeps the size known before.
    if (size > 0)
        m_size = size;
    ApplySize();
}

void TSplitter::SetHotZonesAllowed(bool allowed)
{
    m_hotZonesAllowed = allowed;
    SetHotZone(m_hotZone);
}

void TSplitter::SetHotZone(bool shown)
{
    m_hotZone = shown;
    update();
}

void TSplitter::ApplySize()
{
    const int index = indexOf(m_control);
    // A hidden control has no room to give or take; eventFilter calls again when it is shown.
    if (index < 0 || count() < 2 || m_control->isHidden())
        return;
    QList<int> wanted = sizes();
    const int neighbour = index == 0 ? 1 : index - 1;
    // Just the control and its neighbour trade room. With sizes 200 and 600 and m_size 250, room
    // is 800 and they get 250 and 550; closed, they get 0 and 800. The neighbour is asked to keep
    // at least 1.
    const int room = wanted[index] + wanted[neighbour];
    wanted[index] = m_open ? m_size : 0;
    wanted[neighbour] = std::max(room - wanted[index], 1);
    setSizes(wanted);
}

void TSplitter::TakeDraggedSize()
{
    if (!m_control || m_control->isHidden())
        return;
    // A control dragged shut has size 0. m_size then keeps the last real size, to which SetOpen
    // returns. setSizes does not emit splitterMoved, so ApplySize does not lead back here.
    const int size = sizes().value(indexOf(m_control));
    if (size > 0)
        m_size = size;
    if (std::exchange(m_open, size > 0) != (size > 0))
        emit OpenChanged(m_open);
}

QSplitterHandle* TSplitter::createHandle()
{
    return new THotZoneHandle(*this);
}

void TSplitter::resizeEvent(QResizeEvent* event)
{
    // The base class shares out the new room first; ApplySize then gives the control its own size
    // back.
    QSplitter::resizeEvent(event);
    ApplySize();
}

void TSplitter::showEvent(QShowEvent* event)
{
    QSplitter::showEvent(event);
    ApplySize();
}

bool TSplitter::eventFilter(QObject* watched, QEvent* event)
{
    // Until refresh() the splitter may still count the pane as hidden, and ApplySize would start
    // from outdated sizes.
    if (watched == m_control && event->type() == QEvent::ShowToParent) {
        refresh();
        ApplySize();
    }
    return QSplitter::eventFilter(watched, event);
}

} // namespace quillon
