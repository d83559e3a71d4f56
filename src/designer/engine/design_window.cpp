/*
 * Shows one page of a model in a scrollable, zoomable view and turns mouse, keyboard and wheel
 * input into selection, dragging and calls on the objects. The scroll bars and the view port's
 * Scaling hold the same origin: code sets the bars, and scrollContentsBy copies their values into
 * Scaling. A press records the hit object and may capture it, moves go through a switch on m_mode,
 * and the release applies the result. Rubber band, drag outlines and sizing frame are overlays
 * painted over the page, so a change to them needs OverlayRegion taken before it and
 * UpdateOverlays after it.
 */
#include "designer/engine/design_window.h"

#include "designer/engine/connector.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimerEvent>
#include <QToolTip>
#include <QWheelEvent>

namespace quillon {

namespace {

TShiftState ShiftOf(const QMouseEvent* event, bool isDouble = false)
{
    // On a release, Qt's buttons() no longer contains the button that was let go, which is why the
    // handlers pass event->button() separately.
    return {event->modifiers(), event->buttons(), isDouble};
}

/// The one-pixel frame of a device rectangle, with a pixel to spare on each side.
QRegion FrameRegion(const QRect& r)
{
    const QRect outer = r.adjusted(-2, -2, 2, 2);
    // A small rectangle is repainted whole, as hardly anything would remain inside the ring. A 100
    // by 50 frame instead gives a 104 by 54 region with a 96 by 46 hole, so the objects inside it
    // are not repainted on every mouse move.
    if (r.width() <= 6 || r.height() <= 6)
        return outer;
    return QRegion(outer) - QRegion(r.adjusted(2, 2, -2, -2));
}

} // namespace

TvDBDesignWindow::TvDBDesignWindow(QWidget* parent) : QAbstractScrollArea(parent)
{
    setFrameShape(QFrame::StyledPanel);
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, Qt sends moves only while a button is down, and hover, cursor shape and
    // hints would stop working.
    viewport()->setMouseTracking(true);
    // Qt no longer clears the background before a paint, so paintEvent has to cover the whole
    // exposed region itself, also when there is no page.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    horizontalScrollBar()->setSingleStep(40);
    verticalScrollBar()->setSingleStep(40);
    UpdateScrollBars();
}

TvDBDesignWindow::~TvDBDesignWindow()
{
    // Takes the window off the model's list, so that the model does not keep a pointer to a
    // destroyed window.
    SetModel(nullptr);
}

void TvDBDesignWindow::SetModel(TvDBDCustomModel* model)
{
    if (model == m_model)
        return;
    // The page, view port and captured object belong to the old model's world, so the pointers are
    // dropped before the new model is attached. m_page is then null, and SetPage below does not
    // take its early return for a real page.
    if (m_model) {
        m_model->RemoveWindow(this);
        m_page = nullptr;
        m_viewPort = nullptr;
        m_captured = nullptr;
        m_dragList.clear();
    }
    m_model = model;
    if (m_model) {
        m_model->AddWindow(this);
        SetPage(m_model->CurrentPage());
    }
    viewport()->update();
    UpdateScrollBars();
}

TvDBDScalingSystem TvDBDesignWindow::Scaling() const
{
    return m_viewPort ? m_viewPort->Scaling : TvDBDScalingSystem{};
}

int TvDBDesignWindow::XOrg() const
{
    return m_viewPort ? m_viewPort->Scaling.XOrg : 0;
}

int TvDBDesignWindow::YOrg() const
{
    return m_viewPort ? m_viewPort->Scaling.YOrg : 0;
}

int TvDBDesignWindow::Zoom() const
{
    return m_viewPort ? m_viewPort->Scaling.Zoom : DefZoom;
}

void TvDBDesignWindow::SetXOrg(int value)
{
    // The origin is changed through the bar, which clamps it to its range; the bar's change then
    // reaches Scaling by way of scrollContentsBy. Writing Scaling directly would leave the bar and
    // the picture apart.
    if (value != horizontalScrollBar()->value())
        horizontalScrollBar()->setValue(value);
}

void TvDBDesignWindow::SetYOrg(int value)
{
    if (value != verticalScrollBar()->value())
        verticalScrollBar()->setValue(value);
}

void TvDBDesignWindow::SetZoomMin(int value)
{
    // Zero or less becomes 1, since a zoom of 0 would collapse the scale. A current zoom below the
    // new limit is raised at once.
    m_zoomMin = value <= 0 ? 1 : value;
    if (Zoom() < m_zoomMin)
        SetZoom(m_zoomMin);
}

void TvDBDesignWindow::SetZoomMax(int value)
{
    m_zoomMax = std::min(value, 10000);
    if (Zoom() > m_zoomMax)
        SetZoom(m_zoomMax);
}

// Returns the zoom in force afterwards, which may differ from the one asked for: the request is
// clamped first, and without a view port nothing is changed.
int TvDBDesignWindow::SetZoom(int zoom)
{
    zoom = std::clamp(zoom, m_zoomMin, m_zoomMax);
    if (!m_viewPort || zoom == m_viewPort->Scaling.Zoom)
        return Zoom();
    m_viewPort->Scaling.Zoom = zoom;
    // The bars come before the notification, because the new zoom changes their ranges and may
    // clamp the origin that listeners and objects will read.
    UpdateScrollBars();
    ZoomedOrScrolled(true);
    viewport()->update();
    return zoom;
}

void TvDBDesignWindow::ZoomedOrScrolled(bool zoom)
{
    if (zoom)
        emit ZoomChanged();
    else
        emit OrgChanged();
    // A change of view needs no layout: the objects only learn of it.
    if (m_page)
        for (TvDBDFloatObject* object : m_page->TopObjects())
            object->ViewChanged();
}

void TvDBDesignWindow::SetMode(TMode mode)
{
    // The signal goes out even when the mode stays the same. The mouse handlers often write m_mode
    // directly instead, and such changes emit no ModeChanged.
    m_mode = mode;
    UpdateCursor();
    emit ModeChanged();
}

void TvDBDesignWindow::StartZoomRect()
{
    CancelMode();
    SetMode(dmZoomRect);
}

void TvDBDesignWindow::CancelMode()
{
    // Taken first, since the region depends on the mode and the rectangles that are cleared below;
    // later the old frames could not be found for erasing. Cancelling a drag leaves the objects in
    // place, because they are moved in MouseUp and not while the outlines follow the pointer.
    const QRegion before = OverlayRegion();
    if (m_model && m_model->Adder())
        m_model->SetAdder(nullptr);
    SetMode(dmIdle);
    m_rubberBandL = {};
    m_dragOutlines.clear();
    m_dragList.clear();
    UpdateOverlays(before);
}

void TvDBDesignWindow::UpdateScrollBars()
{
    // setRange, setValue and the policies can call scrollContentsBy midway. The flag keeps it from
    // copying a half-adjusted bar value over the stored origin, which is still needed for setValue
    // below.
    m_settingScrollBars = true;
    QScrollBar* h = horizontalScrollBar();
    QScrollBar* v = verticalScrollBar();
    if (!m_page || !m_viewPort) {
        h->setRange(0, 1);
        v->setRange(0, 1);
        h->setPageStep(10);
        v->setPageStep(10);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    } else {
        setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        const TvDBDScalingSystem& s = m_viewPort->Scaling;
        const TRectL& area = m_page->Options().AreaL();
        const QSize client = viewport()->size();
        // An area scaled to 0..2000 pixels in a viewport 800 wide gives the range 0..1200. If the
        // area is smaller than the viewport, the maximum falls back to the minimum and the bar has
        // no travel.
        h->setRange(s.Scale(area.Left), std::max(s.Scale(area.Left), s.Scale(area.Right) - client.width()));
        v->setRange(s.Scale(area.Top), std::max(s.Scale(area.Top), s.Scale(area.Bottom) - client.height()));
        h->setPageStep(client.width());
        v->setPageStep(client.height());
        h->setValue(s.XOrg);
        v->setValue(s.YOrg);
        // The bar may have clamped the origin.
        m_viewPort->Scaling.XOrg = h->value();
        m_viewPort->Scaling.YOrg = v->value();
    }
    m_settingScrollBars = false;
}

void TvDBDesignWindow::scrollContentsBy(int dx, int dy)
{
    if (m_settingScrollBars || !m_viewPort) {
        viewport()->update();
        return;
    }
    const int x = horizontalScrollBar()->value(), y = verticalScrollBar()->value();
    // The distance is worked out from the stored origin rather than taken from the arguments, so
    // picture and Scaling stay in step. With the origin at 100 and the bar at 140, dx is -40 and
    // the picture moves 40 pixels left.
    dx = m_viewPort->Scaling.XOrg - x;
    dy = m_viewPort->Scaling.YOrg - y;
    if (dx == 0 && dy == 0)
        return;
    m_viewPort->Scaling.XOrg = x;
    m_viewPort->Scaling.YOrg = y;
    // The image moves and only the uncovered strip is painted; the overlays are painted again where they are now.
    const QRegion overlays = OverlayRegion();
    viewport()->scroll(dx, dy);
    viewport()->update(overlays);
    viewport()->update(overlays.translated(dx, dy));
    ZoomedOrScrolled(false);
}

void TvDBDesignWindow::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollBars();
}

void TvDBDesignWindow::SetPage(TvDBDCustomModelPage* page)
{
    if (page == m_page)
        return;
    // With no earlier view port the old zoom counts as -1, which no clamped zoom equals, so
    // ZoomChanged is emitted for the first page shown.
    const int oldZoom = m_viewPort ? m_viewPort->Scaling.Zoom : -1;
    m_page = page;
    // Capture and drag refer to objects of the page being left and must not survive the switch.
    m_captured = nullptr;
    m_dragList.clear();
    m_dragOutlines.clear();
    if (page) {
        m_viewPort = page->GetViewPort(this);
        page->ActiveWindow = this;
        // A zoom read from a file is kept within the window's range.
        m_viewPort->Scaling.Zoom = std::clamp(m_viewPort->Scaling.Zoom, m_zoomMin, m_zoomMax);
    } else {
        m_viewPort = nullptr;
    }
    UpdateScrollBars();
    viewport()->update();
    if (m_viewPort && m_viewPort->Scaling.Zoom != oldZoom)
        emit ZoomChanged();
}

void TvDBDesignWindow::ObjectRemoved(TvDBDFloatObject* object)
{
    // Clears the plain pointers this window holds to the object. MouseUp relies on this to notice
    // that a captured object went away during its own handler.
    if (m_captured == object)
        m_captured = nullptr;
    const auto found = std::find(m_dragList.begin(), m_dragList.end(), object);
    if (found != m_dragList.end()) {
        const auto index = found - m_dragList.begin();
        m_dragList.erase(found);
        // m_dragList, m_dragOutlines and m_dragOutlineFlags are matched by index, so an entry
        // leaves all three together; otherwise the objects after it would be dropped at their
        // neighbours' places. The outlines may already be empty, hence the test.
        if (index < std::ssize(m_dragOutlines)) {
            m_dragOutlines.erase(m_dragOutlines.begin() + index);
            m_dragOutlineFlags.erase(m_dragOutlineFlags.begin() + index);
        }
    }
}

TRectL TvDBDesignWindow::GetVisibleRectL() const
{
    const TvDBDScalingSystem s = Scaling();
    // The origin is in device pixels and the result in logical units, so the viewport's size is
    // unscaled before it is added.
    return {s.XOrgL(), s.YOrgL(), s.XOrgL() + s.Unscale(viewport()->width()),
            s.YOrgL() + s.Unscale(viewport()->height())};
}

// Painting.

void TvDBDesignWindow::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    const QRegion region = event->region();
    LastPaintedRegion = region;
    LastPaintedObjects = 0;
    // While the model or the page is in an update, its objects may be half changed, so a plain
    // fill stands in for the page.
    if (m_model && m_page && m_viewPort && !m_model->IsUpdating() && !m_page->IsUpdating()) {
        // Where the printed pages break is drawn on the whole window once it is known or has changed.
        if (m_page->Options().RefreshPrinterPageSize(false, true))
            viewport()->update();
        LastPaintedObjects = m_page->PaintPage(painter, region, m_viewPort->Scaling, nullptr, 1);
    } else {
        painter.fillRect(viewport()->rect(), palette().button());
    }
    PaintOverlays(painter);
    emit Painted();
}

// Has to use the same conditions and rectangles as PaintOverlays. A frame painted but not counted
// here would leave traces behind when it moves.
QRegion TvDBDesignWindow::OverlayRegion() const
{
    const TvDBDScalingSystem s = Scaling();
    QRegion region;
    if ((m_mode == dmRubberBand || m_mode == dmZoomRect) && m_buttonDown && !m_rubberBandL.IsEmpty())
        region += FrameRegion(s.ToDeviceRect(m_rubberBandL).ToQRect());
    if (m_mode == dmDrag) {
        for (size_t i = 0; i < m_dragOutlines.size(); ++i)
            if (m_dragOutlineFlags[i])
                region += FrameRegion(s.ToDeviceRect(m_dragOutlines[i]).ToQRect());
        // The dotted bounds are painted one device pixel outside the outlines, so the region is
        // widened by the same pixel.
        if (!m_dragBoundsL.IsEmpty())
            region += FrameRegion(s.ToDeviceRect(m_dragBoundsL).ToQRect().adjusted(-1, -1, 1, 1));
    }
    if (!m_sizingRectL.IsEmpty())
        region += FrameRegion(s.ToDeviceRect(m_sizingRectL).ToQRect());
    return region;
}

void TvDBDesignWindow::UpdateOverlays(const QRegion& before)
{
    // The old region restores the page where the frames were, and the new one paints them where
    // they are now. Both are needed even if the overlay has just appeared or vanished, when one of
    // them is empty.
    viewport()->update(before + OverlayRegion());
}

void TvDBDesignWindow::PaintOverlays(QPainter& painter)
{
    const TvDBDScalingSystem s = Scaling();
    painter.setBrush(Qt::NoBrush);
    auto frame = [&](const TRectL& r, Qt::PenStyle style) {
        const QRect d = s.ToDeviceRect(r).ToQRect();
        painter.setPen(QPen(palette().highlight().color().darker(130), 1, style));
        // With a one-pixel pen, drawRect covers one pixel more than the given width and height;
        // the cut keeps the frame inside the rectangle.
        painter.drawRect(d.adjusted(0, 0, -1, -1));
    };
    if ((m_mode == dmRubberBand || m_mode == dmZoomRect) && m_buttonDown && !m_rubberBandL.IsEmpty())
        frame(m_rubberBandL, Qt::SolidLine);
    if (m_mode == dmDrag) {
        for (size_t i = 0; i < m_dragOutlines.size(); ++i)
            if (m_dragOutlineFlags[i])
                frame(m_dragOutlines[i], Qt::SolidLine);
        if (!m_dragBoundsL.IsEmpty())
            frame(m_dragBoundsL.Inflate(s.Unscale(1), s.Unscale(1)), Qt::DotLine);
    }
    if (!m_sizingRectL.IsEmpty())
        frame(m_sizingRectL, Qt::DotLine);
}

void TvDBDesignWindow::SetSizingRect(const TRectL& rectL)
{
    const QRegion before = OverlayRegion();
    m_sizingRectL = rectL;
    UpdateOverlays(before);
}

// The mouse.

void TvDBDesignWindow::mousePressEvent(QMouseEvent* event)
{
    MouseDown(event->button(), ShiftOf(event), event->position().toPoint());
}

void TvDBDesignWindow::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Qt sends the double click in place of the second press, so it has to run the whole press
    // handling, marked by the flag.
    MouseDown(event->button(), ShiftOf(event, true), event->position().toPoint());
}

void TvDBDesignWindow::mouseMoveEvent(QMouseEvent* event)
{
    MouseMove(ShiftOf(event), event->position().toPoint());
}

void TvDBDesignWindow::mouseReleaseEvent(QMouseEvent* event)
{
    MouseUp(event->button(), ShiftOf(event), event->position().toPoint());
}

bool TvDBDesignWindow::viewportEvent(QEvent* event)
{
    // The viewport's own mouse events come here; they are handled by the handlers above.
    return QAbstractScrollArea::viewportEvent(event);
}

void TvDBDesignWindow::MouseDown(Qt::MouseButton button, TShiftState shift, QPoint point)
{
    m_buttonDown = true;
    if (!m_model || !m_page || !m_viewPort)
        return;
    // Drops a mode left over from an earlier gesture, such as dmDoubleClicked. Drag, zoom
    // rectangle and an active adder outlast the press.
    if (m_mode != dmDrag && m_mode != dmZoomRect && !m_model->Adder())
        m_mode = dmIdle;
    HideHint();
    m_downPoint = point;
    m_downPointL = m_viewPort->Scaling.ToLogical(point);
    TvDBDFloatObject* hot = nullptr;
    m_hitCode = m_page->HitTest(this, m_downPointL, hot);
    m_page->HotObject = hot;
    if (TvDBDFloatObjectAdder* adder = m_model->Adder()) {
        // An active adder takes the click for itself, so focus, selection and capture stay
        // untouched.
        adder->Click(this, button, m_hitCode, point, m_downPointL, shift);
        return;
    }
    m_page->SetFocused(hot);
    // In the zoom mode the press just fixes the start corner in m_downPointL; MouseMove draws the
    // band from there.
    if (m_mode != dmIdle && m_mode != dmDrag)
        return;
    if (!hot) {
        if (!(shift.Keys & Qt::ShiftModifier))
            m_page->ClearSelection();
        m_page->MouseDown(this, button, m_hitCode, point, m_downPointL, shift);
    } else if (shift.Keys & Qt::ControlModifier) {
        hot->SetSelected(!hot->Selected());
    } else if (shift.Keys & Qt::ShiftModifier) {
        TvDBDFloatObject* last =
            m_page->SelectionCount() > 0 ? m_page->SelectionItem(m_page->SelectionCount() - 1) : nullptr;
        // Selects the run of siblings from the last selected one to the clicked one, in either
        // direction. With the last at index 2 and the hit at 5, the loop takes 2, 3 and 4, and the
        // line after the block adds 5. Objects with different parents have no common order, so
        // then just the hit one is added.
        if (last && last->Parent() && last->Parent() == hot->Parent()) {
            const auto& children = last->Parent()->Children();
            const int from = last->Parent()->IndexOfChild(last), to = last->Parent()->IndexOfChild(hot);
            if (from < to)
                for (int i = from; i < to; ++i)
                    children[i]->SetSelected(true);
            else
                for (int i = from; i > to; --i)
                    children[i]->SetSelected(true);
        }
        hot->SetSelected(true);
    } else {
        // Pressing on an already selected object keeps the others selected, so that a selection of
        // several can be dragged together.
        if (!hot->Selected() && !(hot->Parent() && hot->Parent()->Selected()))
            m_page->ClearSelection();
        if (TvDBDComplexFloatObject* parent = hot->Parent()) {
            // A part is selected instead of its siblings and its parent, not along with them. The
            // loop walks a copy of the child list, so changes to the list during the calls do not
            // disturb it.
            for (TvDBDFloatObject* sibling : std::vector(parent->Children()))
                sibling->SetSelected(false);
            parent->SetSelected(false);
        }
        hot->SetSelected(true);
    }
    // The capture sends later moves and the release to this object even when the pointer leaves
    // it. A connector uses BeginCapture to fix the hit segment as the one being dragged.
    if (!m_captured && hot && hot->Capturable() && button != Qt::RightButton) {
        m_captured = hot;
        hot->BeginCapture();
    }
    if (TvDBDFloatObject* target = m_captured ? m_captured : hot) {
        target->MouseDown(this, button, m_hitCode, point, m_downPointL, shift);
        if (shift.Double) {
            // The object may be gone after its own double click.
            Handle<TvDBDFloatObject> guard(target);
            target->DblClick(this, button, m_hitCode, point, m_downPointL, shift);
            // Until the release sets the mode back to idle, this keeps small movements after a
            // double click from reaching the object or starting a rubber band.
            m_mode = dmDoubleClicked;
        }
    }
}

void TvDBDesignWindow::MouseMove(TShiftState shift, QPoint point)
{
    if (!m_model || !m_page || !m_viewPort)
        return;
    const QPoint pointL = m_viewPort->Scaling.ToLogical(point);
    m_model->LastPointL = pointL;
    // Several pixels can fall on one logical point when zoomed in, and such moves are skipped. A
    // drag is let through regardless; the scroll timer resets the stored point to get past this
    // test.
    if (m_lastPointL && *m_lastPointL == pointL && m_mode != dmDrag)
        return;
    HideHint();
    m_hintTimer.start(500, this);
    const QRegion before = OverlayRegion();
    const bool left = shift.Buttons & Qt::LeftButton;
    // The pointer must travel more than 4 pixels on one axis, so 4 is still a click and 5 starts
    // the band. A captured object keeps the movement for itself.
    if (left && m_mode == dmIdle && !m_captured && m_buttonDown
        && (std::abs(point.x() - m_downPoint.x()) > 4 || std::abs(point.y() - m_downPoint.y()) > 4)) {
        m_mode = dmRubberBand;
        m_rubberBandL = TRectL(m_downPointL.x(), m_downPointL.y(), pointL.x(), pointL.y()).Normalized();
    }
    switch (m_mode) {
    case dmIdle: {
        if (TvDBDFloatObject* target = m_captured ? m_captured : m_page->HotObject)
            target->MouseMove(this, shift, m_hitCode, point, pointL);
        // The object's own handler may have started a drag or changed the page, and then the hit
        // test below no longer applies.
        if (m_mode != dmIdle || !m_page)
            break;
        TvDBDFloatObject* hot = nullptr;
        const quint8 code = m_page->HitTest(this, pointL, hot);
        TvDBDFloatObject* previous = m_page->HotObject;
        if (hot) {
            if (hot != previous || code != m_hitCode) {
                if (previous)
                    previous->MouseLeave(this, pointL, m_hitCode);
                m_page->HotObject = hot;
                m_hitCode = code;
                UpdateCursor();
                // A captured object has already had this move above, so the object now under the
                // pointer is not sent it as well.
                if (!m_captured)
                    hot->MouseMove(this, shift, m_hitCode, point, pointL);
            }
        } else {
            m_page->HotObject = nullptr;
            if (previous)
                previous->MouseLeave(this, pointL, m_hitCode);
            m_hitCode = 0;
            UpdateCursor();
        }
        break;
    }
    case dmDrag: {
        const TRectL& area = m_model->CurrentPage()->Options().AreaL();
        // The shift is relative to where the outlines stand now. With bounds at 100 and a grab
        // offset of 30, a pointer at 150 gives 150 - 100 - 30 = 20, so the left edge goes to 120
        // and the same point stays under the pointer.
        int dx = pointL.x() - m_dragBoundsL.Left - m_grabOffsetL.x();
        int dy = pointL.y() - m_dragBoundsL.Top - m_grabOffsetL.y();
        dx = std::clamp(dx, area.Left - m_dragBoundsL.Left, area.Right - m_dragBoundsL.Right);
        dy = std::clamp(dy, area.Top - m_dragBoundsL.Top, area.Bottom - m_dragBoundsL.Bottom);
        // The left and top edges of the common bounds are snapped, not each object, so the
        // distances between dragged objects are kept.
        if (m_page->Options().SnapToGrid()) {
            dx = m_page->SnapX(m_dragBoundsL.Left + dx) - m_dragBoundsL.Left;
            dy = m_page->SnapY(m_dragBoundsL.Top + dy) - m_dragBoundsL.Top;
        }
        if ((dx || dy) && m_buttonDown) {
            for (TRectL& outline : m_dragOutlines)
                outline = outline.Offset(dx, dy);
            // The bounds must move with the outlines, as the next shift is measured from them.
            m_dragBoundsL = m_dragBoundsL.Offset(dx, dy);
        }
        break;
    }
    case dmRubberBand:
    case dmZoomRect:
        if (m_buttonDown || m_mode == dmRubberBand)
            m_rubberBandL = TRectL(m_downPointL.x(), m_downPointL.y(), pointL.x(), pointL.y()).Normalized();
        break;
    case dmHandOpen:
    case dmHandGrab:
        UpdateCursor();
        break;
    default:
        break;
    }
    UpdateOverlays(before);
    // Within 10 pixels of the viewport's edge, or beyond it, the timer takes over and keeps
    // scrolling even if the pointer rests.
    if (left && m_buttonDown) {
        const QRect inner = viewport()->rect().adjusted(10, 10, -10, -10);
        if (!inner.contains(point))
            m_scrollTimer.start(20, this);
    }
    m_lastPointL = pointL;
}

void TvDBDesignWindow::StartDrag()
{
    if (!m_page)
        return;
    const QRegion before = OverlayRegion();
    m_mode = dmDrag;
    m_dragList = m_page->GetMovableSelection();
    m_dragOutlines.clear();
    m_dragOutlineFlags.clear();
    for (TvDBDFloatObject* object : m_dragList) {
        // Position i in the outlines and flags belongs to object i of m_dragList. Objects without
        // a visible outline get an entry too, since MouseUp reads every new position from here.
        m_dragOutlines.push_back(object->GetObjRect());
        m_dragOutlineFlags.push_back(object->DragOutline());
    }
    if (!m_model->UndoSuspended) {
        // The hooks run before anything moves and inside one group, so the whole drag is one step
        // of undo. The local struct closes the group on every way out, also by an exception.
        m_model->SetUndoGroup(true);
        struct TEnd {
            TvDBDCustomModel* Model;
            ~TEnd() { Model->SetUndoGroup(false); }
        } end{m_model};
        for (TvDBDFloatObject* object : m_dragList)
            if (object->ChangeHook)
                object->ChangeHook(object);
    }
    m_dragBoundsL = {};
    for (const TRectL& outline : m_dragOutlines)
        m_dragBoundsL = m_dragBoundsL.United(outline);
    const auto& options = m_model->Options();
    if (options.SnapToGrid() && options.GridXSize() > 0 && options.GridYSize() > 0) {
        // Gives the distance to the nearest grid line. With a grid of 10, 13 gives -3 and 15 gives
        // +5, as a half goes up. The second modulo is for negative values: -3 leaves remainder 7
        // and so gives +3, which leads to 0.
        auto shift = [](int v, int g) {
            const int r = ((v % g) + g) % g;
            return r == 0 ? 0 : r < g / 2 ? -r : g - r;
        };
        const int dx = shift(m_dragBoundsL.Left, options.GridXSize());
        const int dy = shift(m_dragBoundsL.Top, options.GridYSize());
        for (TRectL& outline : m_dragOutlines)
            outline = outline.Offset(dx, dy);
        m_dragBoundsL = m_dragBoundsL.Offset(dx, dy);
    }
    // Must follow the snapping, because MouseMove measures from the snapped bounds; an offset from
    // the unsnapped ones would shift the grab point.
    m_grabOffsetL = m_downPointL - m_dragBoundsL.TopLeft();
    UpdateCursor();
    UpdateOverlays(before);
}

void TvDBDesignWindow::MouseUp(Qt::MouseButton button, TShiftState shift, QPoint point)
{
    // Ignores a release whose press this window did not see or has already dealt with.
    if (!m_buttonDown)
        return;
    m_buttonDown = false;
    if (!m_model || !m_page || !m_viewPort)
        return;
    const QPoint pointL = m_viewPort->Scaling.ToLogical(point);
    QRegion before = OverlayRegion();
    m_scrollTimer.stop();
    if (m_mode == dmRubberBand) {
        m_page->SelectInRect(m_rubberBandL);
    } else if (m_mode == dmDrag) {
        // Ending an update can lead to objects being removed, so the closing loop goes through
        // handles and skips those that are gone.
        std::vector<Handle<TvDBDFloatObject>> moved(m_dragList.begin(), m_dragList.end());
        // All objects enter an update before the first one moves, so that their updates wait until
        // everything has its new place.
        for (TvDBDFloatObject* object : m_dragList)
            object->BeginUpdate();
        for (size_t i = 0; i < m_dragList.size(); ++i) {
            TvDBDFloatObject* object = m_dragList[i];
            const TRectL r = object->GetObjRect();
            // The base point need not be the rectangle's corner, so it is moved by the difference
            // between outline and present rectangle instead of being set to the outline.
            object->SetBasePoint(object->GetBasePoint()
                                 + QPoint(m_dragOutlines[i].Left - r.Left, m_dragOutlines[i].Top - r.Top));
            object->ChangedPosition();
        }
        for (auto& object : moved)
            if (object)
                object->EndUpdate();
        m_dragOutlines.clear();
        m_dragList.clear();
        m_dragBoundsL = {};
        m_page->RecalcBounds();
    } else if (m_mode == dmZoomRect) {
        // The band is copied and cleared first, so the repaints caused by zooming no longer
        // contain its frame. A band of 10 units or less on its deciding side leaves the zoom
        // alone.
        const TRectL band = m_rubberBandL;
        m_rubberBandL = {};
        ZoomToRect(band, false);
        if (m_model->Adder())
            m_model->SetAdder(nullptr);
    }
    m_rubberBandL = {};
    if (!m_captured) {
        if (m_page->HotObject)
            m_page->HotObject->MouseUp(this, button, m_hitCode, point, pointL, shift);
        else
            m_page->MouseUp(this, button, m_hitCode, point, pointL, shift);
    } else {
        TvDBDFloatObject* captured = m_captured;
        captured->MouseUp(this, button, m_hitCode, point, pointL, shift);
        // If the object was removed in its own MouseUp, ObjectRemoved has cleared m_captured, and
        // EndCapture must not be called through the old pointer.
        if (m_captured == captured)
            captured->EndCapture();
        m_captured = nullptr;
    }
    // The mode of an active adder and the zoom mode stay on for the next press; other modes end
    // with the button.
    if (!(m_model && m_model->Adder()) && m_mode != dmZoomRect)
        m_mode = dmIdle;
    UpdateCursor();
    UpdateOverlays(before);
}

void TvDBDesignWindow::UpdateCursor()
{
    if (m_mode != dmIdle && m_mode != dmRubberBand && m_mode != dmDoubleClicked) {
        viewport()->setCursor(DesignCursor(m_mode));
        return;
    }
    Qt::CursorShape shape = Qt::ArrowCursor;
    // When read-only, the sizing shapes are not shown and the arrow stays.
    if (!ReadOnly) {
        switch (m_hitCode) {
        case hcUpArrow:
            shape = Qt::UpArrowCursor;
            break;
        case hcLeftRight:
            shape = Qt::SplitHCursor;
            break;
        case hcUpDown:
            shape = Qt::SplitVCursor;
            break;
        case hcNESW:
            shape = Qt::SizeBDiagCursor;
            break;
        case hcNWSE:
            shape = Qt::SizeFDiagCursor;
            break;
        default:
            break;
        }
    }
    viewport()->setCursor(shape);
}

// The keyboard.

void TvDBDesignWindow::keyPressEvent(QKeyEvent* event)
{
    HideHint();
    if (!m_model || !m_page) {
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    // Other flags, such as the keypad one that some platforms set for arrow keys, are masked out
    // so that the comparisons for equality below hold.
    const Qt::KeyboardModifiers modifiers =
        event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    QScrollBar* h = horizontalScrollBar();
    QScrollBar* v = verticalScrollBar();
    const bool none = modifiers == Qt::NoModifier, shift = modifiers == Qt::ShiftModifier,
               ctrl = modifiers == Qt::ControlModifier;
    // Arrow keys move the selection if there is one and scroll by 40 pixels otherwise.
    auto move = [&](int sx, int sy, QScrollBar* bar, int step) {
        if (m_page->SelectionCount() > 0)
            MoveSelectionBy(sx, sy);
        else
            bar->setValue(bar->value() + step);
    };
    switch (event->key()) {
    case Qt::Key_Escape:
        CancelMode();
        break;
    case Qt::Key_PageUp:
        if (none)
            v->setValue(v->value() - v->pageStep());
        else if (shift)
            h->setValue(h->value() - h->pageStep());
        else if (ctrl) {
            h->setValue(0);
            v->setValue(0);
        }
        break;
    case Qt::Key_PageDown:
        if (none)
            v->setValue(v->value() + v->pageStep());
        else if (shift)
            h->setValue(h->value() + h->pageStep());
        else if (ctrl) {
            h->setValue(h->maximum());
            v->setValue(v->maximum());
        }
        break;
    case Qt::Key_End:
        if (none)
            v->setValue(v->maximum());
        else if (shift)
            h->setValue(h->maximum());
        break;
    case Qt::Key_Home:
        if (none)
            v->setValue(0);
        else if (shift)
            h->setValue(0);
        break;
    case Qt::Key_Left:
        move(-1, 0, h, -40);
        break;
    case Qt::Key_Right:
        move(1, 0, h, 40);
        break;
    case Qt::Key_Up:
        move(0, -1, v, -40);
        break;
    case Qt::Key_Down:
        move(0, 1, v, 40);
        break;
    case Qt::Key_A:
        if (ctrl)
            m_page->SelectAll();
        break;
    case Qt::Key_F5:
        if (none)
            viewport()->update();
        break;
    default:
        // Unknown keys go to the base class and return before accept, so that it decides whether
        // the event passes on to the parent.
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    event->accept();
}

void TvDBDesignWindow::MoveSelectionBy(int sx, int sy)
{
    const auto& options = m_page->Options();
    const bool snaps = options.SnapToGrid();
    const QPoint step = snaps ? QPoint(options.GridXSize() * sx, options.GridYSize() * sy) : QPoint(10 * sx, 10 * sy);
    const std::vector<TvDBDFloatObject*> list = m_page->GetMovableSelection();
    const TRectL& area = options.AreaL();
    // All or nothing: one object that would leave the area stops the move for the whole selection,
    // which keeps its arrangement.
    for (TvDBDFloatObject* object : list) {
        const TRectL r = object->GetObjRect().Offset(step);
        // The far corner is tested one unit further in, so an object may end exactly on the area's
        // edge: with both at 1000, the point tested is 999.
        if (!area.Contains(r.TopLeft()) || !area.Contains(r.BottomRight() - QPoint(1, 1)))
            return;
    }
    // One step of undo for the whole move, as for a drag.
    if (!m_model->UndoSuspended) {
        m_model->SetUndoGroup(true);
        for (TvDBDFloatObject* object : list)
            if (object->ChangeHook)
                object->ChangeHook(object);
        m_model->SetUndoGroup(false);
    }
    std::vector<Handle<TvDBDFloatObject>> guards(list.begin(), list.end());
    for (TvDBDFloatObject* object : list)
        object->BeginUpdate();
    for (TvDBDFloatObject* object : list) {
        QPoint p = object->GetBasePoint() + step;
        // Each base point is snapped by itself after the step, so objects that were off the grid
        // come onto it and their distances may change, unlike in a drag.
        if (snaps)
            p = m_page->SnapPoint(p);
        object->SetBasePoint(p);
        object->ChangedPosition();
    }
    for (auto& object : guards)
        if (object)
            object->EndUpdate();
}

// The wheel.

void TvDBDesignWindow::wheelEvent(QWheelEvent* event)
{
    if (!m_model || !m_page || !m_viewPort) {
        QAbstractScrollArea::wheelEvent(event);
        return;
    }
    event->accept();
    // Some platforms report the wheel on the horizontal axis while a modifier is held, so that
    // axis serves when the vertical one is zero.
    const int delta = event->angleDelta().y() != 0 ? event->angleDelta().y() : event->angleDelta().x();
    if (delta == 0)
        return;
    const Qt::KeyboardModifiers modifiers =
        event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    const bool down = delta < 0;
    if (modifiers == Qt::NoModifier) {
        verticalScrollBar()->setValue(verticalScrollBar()->value() + (down ? 1 : -1) * (height() / 6));
    } else if (modifiers == Qt::ShiftModifier) {
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() + (down ? 1 : -1) * (width() / 6));
    } else if (modifiers == Qt::ControlModifier) {
        const int z = Zoom();
        // Steps grow with the zoom: upwards 100 goes to 110, 120 and then 160, and 440 goes to
        // 520; downwards 520 goes to 440 and 150 to 140. SetZoom clamps the result to the window's
        // range.
        const int next = down ? (z > 480   ? z - 80
                                 : z > 150 ? z - 40
                                           : z - 10)
                              : (z > 400   ? z + 80
                                 : z > 110 ? z + 40
                                           : z + 10);
        if (next == z)
            return;
        const QPoint pointer = event->position().toPoint();
        // The logical point under the pointer is noted before zooming and brought back under it
        // afterwards. If it lands at 260 with the pointer at 200, the origin grows by 60. At the
        // edge of the scroll range the bar clamps this and the point drifts.
        const QPoint p = m_viewPort->Scaling.ToLogical(pointer);
        SetZoom(next);
        const QPoint d = m_viewPort->Scaling.ToDevice(p);
        SetXOrg(XOrg() + d.x() - pointer.x());
        SetYOrg(YOrg() + d.y() - pointer.y());
    }
}

// Timers and hints.

void TvDBDesignWindow::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == m_scrollTimer.timerId()) {
        // A resting pointer sends no move events, so its position is asked for at each tick.
        const QPoint cursor = viewport()->mapFromGlobal(QCursor::pos());
        const QRect inner = viewport()->rect().adjusted(10, 10, -10, -10);
        if (inner.contains(cursor) || !m_buttonDown) {
            m_scrollTimer.stop();
            return;
        }
        // Scrolls by the distance beyond the inner rectangle, but by at least 40 pixels. With the
        // lower edge at 10, a pointer at 5 gives -40 and one at -80 gives -90.
        auto overshoot = [](int v, int lo, int hi) {
            const int d = v < lo ? v - lo : v > hi ? v - hi : 0;
            return d == 0 ? 0 : d < 0 ? std::min(d, -40) : std::max(d, 40);
        };
        const int dx = overshoot(cursor.x(), inner.left(), inner.right());
        const int dy = overshoot(cursor.y(), inner.top(), inner.bottom());
        if (dx || dy) {
            horizontalScrollBar()->setValue(horizontalScrollBar()->value() + dx);
            verticalScrollBar()->setValue(verticalScrollBar()->value() + dy);
            // The pointer may be at the same logical point as before, for instance when the bars
            // are at their end, and MouseMove would then skip the call that carries band or
            // outlines along.
            m_lastPointL.reset();
            MouseMove({QGuiApplication::keyboardModifiers(), Qt::LeftButton}, cursor);
        }
    } else if (event->timerId() == m_hintTimer.timerId()) {
        // QBasicTimer repeats, so it is stopped here to show the hint once per rest of the
        // pointer.
        m_hintTimer.stop();
        ShowHint();
    } else if (event->timerId() == m_hintHideTimer.timerId()) {
        HideHint();
    } else {
        QAbstractScrollArea::timerEvent(event);
    }
}

void TvDBDesignWindow::ShowHint()
{
    if (!hasFocus() || m_hitCode == 0 || !m_page || !m_page->HotObject)
        return;
    const QPoint cursor = viewport()->mapFromGlobal(QCursor::pos());
    // The pointer may have moved away during the delay, while HotObject still names the last
    // object hit.
    if (!viewport()->rect().contains(cursor))
        return;
    QString hint = m_page->HotObject->GetHint();
    if (hint.isEmpty())
        return;
    hint = WrapHintText(hint.replace('\r', '\n'), QFontMetrics(QToolTip::font()), 200);
    QToolTip::showText(QCursor::pos() + QPoint(10, 20), hint, this);
    m_hintHideTimer.start(2000, this);
}

QString WrapHintText(const QString& text, const QFontMetrics& metrics, int width)
{
    QStringList lines;
    for (const QString& paragraph : text.split('\n')) {
        QString line;
        for (const QString& word : paragraph.split(' ')) {
            const QString longer = line.isEmpty() ? word : line + ' ' + word;
            // Fills lines greedily: if two of three words fit, the third starts a new line. A word
            // wider than the limit stays whole on its own line, and an empty paragraph remains an
            // empty line.
            if (!line.isEmpty() && metrics.horizontalAdvance(longer) > width) {
                lines << line;
                line = word;
            } else
                line = longer;
        }
        lines << line;
    }
    return lines.join('\n');
}

void TvDBDesignWindow::HideHint()
{
    // Stopping both timers matters even with no hint visible, as a pending one would otherwise
    // still appear after a key press or after the pointer has left.
    m_hintTimer.stop();
    m_hintHideTimer.stop();
    if (QToolTip::isVisible())
        QToolTip::hideText();
}

void TvDBDesignWindow::leaveEvent(QEvent* event)
{
    HideHint();
    QAbstractScrollArea::leaveEvent(event);
}

// Zooming to rectangles.

int TvDBDesignWindow::ZoomForRect(const TRectL& r) const
{
    const int W = viewport()->width(), H = viewport()->height();
    if (W == 0 || H == 0)
        return -1;
    const int w = r.Width(), h = r.Height();
    // The side that fills more of the viewport decides, so the whole rectangle fits. For 400 by
    // 200 in 800 by 600 the shares are 0.5 and 0.33, and the width gives 800 * 100 / 400 = 200. A
    // deciding side of 10 or less yields -1, which ZoomToRect takes as no zoom.
    if (double(w) / W >= double(h) / H)
        return w > 10 ? Nearest(W * 100.0 / w) : -1;
    return h > 10 ? Nearest(H * 100.0 / h) : -1;
}

void TvDBDesignWindow::ZoomToRect(const TRectL& r, bool limitTo100)
{
    const int z = ZoomForRect(r);
    if (z <= 0)
        return;
    SetZoom(z);
    if (limitTo100 && Zoom() > 100)
        SetZoom(100);
    // The corner is scaled after the zoom is final, since its device position depends on it. The
    // bars may clamp it, and then the rectangle does not start exactly at the viewport's corner.
    SetXOrg(Scaling().Scale(r.Left));
    SetYOrg(Scaling().Scale(r.Top));
}

TRectL TvDBDesignWindow::ContentBounds() const
{
    if (!m_page)
        return {};
    TRectL bounds;
    // Connectors are complex objects too and have to be excluded by name, so their paths do not
    // widen the bounds.
    for (TvDBDFloatObject* object : m_page->TopObjects())
        if (object->IsVisible() && dynamic_cast<TvDBDComplexFloatObject*>(object)
            && !dynamic_cast<TvDBDConnector*>(object))
            bounds = bounds.United(object->GetObjRect());
    if (bounds.IsEmpty())
        return {};
    // The margin is 20 device pixels at the present zoom, so its logical size varies with the
    // zoom. It is added at the right and bottom, which leaves the top-left corner exact.
    const int margin = Scaling().Unscale(20);
    return {bounds.Left, bounds.Top, bounds.Right + margin, bounds.Bottom + margin};
}

} // namespace quillon
