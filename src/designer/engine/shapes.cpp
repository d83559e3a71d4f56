/*
 * Draws, measures and hit-tests the basic diagram shapes: a box with text and icon, the frame of
 * eight sizing handles, the ellipse, the polyline and the polygon. Geometry is kept in logical
 * units and turned into device pixels only when an object is painted or asked for its region. The
 * setters that call ChangedGeometry first return early if nothing changes, then wrap the change in
 * BeginUpdate and EndUpdate. A box with auto size is laid out again in DoUpdate, which measures
 * the text and icon and rewrites the rectangle. Hit tests take absolute logical points and answer
 * a hit code together with the object hit.
 */
#include "designer/engine/shapes.h"

#include "designer/engine/model.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

namespace quillon {

namespace {

QRect DeviceRect(const TvDBDScalingSystem& scaling, const TRectL& r)
{
    return scaling.ToDeviceRect(r).ToQRect();
}

/// Shrunk into a sheet or a preview, an icon's lines of one pixel blend into the few pixels left rather than drop out:
/// an icon shrunk to less than half is first averaged down to the pixels that it takes on the device.
void DrawShrinkingIcon(QPainter& painter, const QRect& target, const QPixmap& icon)
{
    // The target is in the painter's own coordinates; its transform and the pixel ratio of the
    // device tell how many real pixels it will cover.
    const QSizeF shown = painter.transform().mapRect(QRectF(target)).size() * painter.device()->devicePixelRatioF();
    // At least one pixel each way, because an icon scaled to an empty size would be a null pixmap.
    const QSize pixels(std::max(1, qRound(shown.width())), std::max(1, qRound(shown.height())));
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // A 16-pixel icon shown on 4 pixels is averaged first, since 2 * 4 < 16. Shown on 8 pixels it
    // is not, and the smooth transform of the painter does the work alone.
    if (2 * pixels.width() < icon.width() || 2 * pixels.height() < icon.height())
        painter.drawPixmap(target, icon.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    else
        painter.drawPixmap(target, icon);
    painter.restore();
}

} // namespace

// The numbers alternate between dash and gap, and QPen counts them in pen widths. Each pattern has
// an even number of entries, as QPen requires, and repeats after 16 units, the dots after 4. Every
// other style gives an empty list.
QVector<qreal> DashPattern(TPenStyle style)
{
    switch (style) {
    case psDash:
        return {8, 8};
    case psDot:
        return {2, 2};
    case psDashDot:
        return {6, 4, 2, 4};
    case psDashDotDot:
        return {6, 2, 2, 2, 2, 2};
    default:
        return {};
    }
}

// Right wins over centre and bottom over middle when both bits are set; with neither, the text
// goes to the left and to the top. Line breaks in the text still count without tfWordBreak, as
// Qt's single-line flag is not set.
int TextFlagsToQt(quint32 flags)
{
    int result = 0;
    result |= flags & tfAlignRight ? Qt::AlignRight : flags & tfAlignHCenter ? Qt::AlignHCenter : Qt::AlignLeft;
    result |= flags & tfAlignBottom ? Qt::AlignBottom : flags & tfAlignVCenter ? Qt::AlignVCenter : Qt::AlignTop;
    if (flags & tfWordBreak)
        result |= Qt::TextWordWrap;
    return result;
}

// The rectangle.

void TvDBDRectObject::Construct()
{
    TvDBDFloatObject::Construct();
    m_rect = {0, 0, 100, 100};
    m_text.clear();
    m_textMeasured = false;
    ChangedGeometry();
}

void TvDBDRectObject::SetRect(const TRectL& r)
{
    // An equal rectangle must not start an update. Otherwise the bounds are recomputed before
    // ChangedGeometry, so they already fit the new rectangle when the change is announced.
    if (r == m_rect)
        return;
    BeginUpdate();
    m_rect = r;
    CalcBounds();
    ChangedGeometry();
    EndUpdate();
}

void TvDBDRectObject::SetAutoSize(bool value)
{
    // Nothing is resized here: DoUpdate does the layout once the flag is on. Switching it off
    // leaves the rectangle at its last size.
    if (value == m_autoSize)
        return;
    BeginUpdate();
    m_autoSize = value;
    ChangedGeometry();
    EndUpdate();
}

void TvDBDRectObject::SetBorderWidth(int width)
{
    // Clamped before the comparison, so that a negative width on an object without a border counts
    // as no change.
    width = std::max(width, 0);
    if (width == m_borderWidth)
        return;
    BeginUpdate();
    m_borderWidth = width;
    ChangedGeometry();
    EndUpdate();
}

void TvDBDRectObject::SetCornerWidth(int width)
{
    // The inner maximum keeps the upper limit from falling below 0 for a rectangle turned inside
    // out; std::clamp is undefined when its limits are reversed.
    width = std::clamp(width, 0, std::max(0, m_rect.Height()));
    if (width == m_cornerWidth)
        return;
    BeginUpdate();
    m_cornerWidth = width;
    ChangedGeometry();
    EndUpdate();
}

void TvDBDRectObject::SetCornerHeight(int height)
{
    height = std::clamp(height, 0, std::max(0, m_rect.Width()));
    if (height == m_cornerHeight)
        return;
    BeginUpdate();
    m_cornerHeight = height;
    ChangedGeometry();
    EndUpdate();
}

void TvDBDRectObject::SetWordWrap(bool value)
{
    if (value)
        m_textFlags |= tfWordBreak;
    else
        m_textFlags &= ~quint32(tfWordBreak);
}

void TvDBDRectObject::SetTopMargin(int margin)
{
    if (margin == m_topMargin)
        return;
    BeginUpdate();
    m_topMargin = margin;
    ChangedGeometry();
    EndUpdate();
}

void TvDBDRectObject::SetWidth(int w)
{
    if (w == m_rect.Width())
        return;
    SetRect({m_rect.Left, m_rect.Top, m_rect.Left + w, m_rect.Bottom});
    m_textRect.Right = m_rect.Left + w;
    CalcBounds();
}

void TvDBDRectObject::SetHeight(int h)
{
    if (h == m_rect.Height())
        return;
    SetRect({m_rect.Left, m_rect.Top, m_rect.Right, m_rect.Top + h});
    m_textRect.Bottom = m_rect.Top + h;
    CalcBounds();
}

void TvDBDRectObject::DoUpdate(quint8 changes, bool& parentChanged)
{
    // The base class goes first, and the layout then has the last word on the rectangle.
    TvDBDFloatObject::DoUpdate(changes, parentChanged);
    if (m_autoSize)
        DoAutoSize();
}

// The size of the content without the border, which AutoLayout adds itself. Beside an icon, 2
// units separate it from the text; without one, 3 units make room for the indent of Paint. Text of
// 40 x 12 with a top margin of 1 gives 43 x 13 alone and 58 x 16 next to a 16 x 16 icon.
QSize TvDBDRectObject::MeasureContent()
{
    QSize size = MeasureText();
    size.rheight() += m_topMargin;
    const QSize icon = GetIconSize();
    if (icon.width() != 0)
        return {size.width() + icon.width() + 2, std::max(size.height(), icon.height())};
    return {size.width() + 3, size.height()};
}

TvDBDRectObject::TAutoLayout TvDBDRectObject::AutoLayout()
{
    // Only computes, leaving the object as it is; DoAutoSize stores the result. Rect keeps the
    // left top corner of m_rect, while Icon and Text are counted from 0. With m_rect at (10, 20),
    // text of 40 x 12, an icon of 16 x 16, a border of 1 and a top margin of 2, Rect ends at (70,
    // 40), Icon is {0, 2, 16, 18} and Text is {18, 2, 58, 18}.
    const QSize t = MeasureText();
    const QSize i = GetIconSize();
    const int b = m_borderWidth, m = m_topMargin;
    const int th = t.height() + m, ih = i.height() + m;
    TAutoLayout layout{m_rect, {}, {}};
    if (i.width() != 0) {
        layout.Rect.Right = m_rect.Left + i.width() + t.width() + 2 * b + 2;
        layout.Rect.Bottom = m_rect.Top + std::max(ih, th) + 2 * b;
        // Centring only matters when the text is the taller one. With no top margin, an icon of 10
        // beside text of 30 lies at 10..20.
        if (ih < th && m_centerIcon)
            layout.Icon = {0, (th - ih) / 2, i.width(), (th - ih) / 2 + ih};
        else
            layout.Icon = {0, m, i.width(), ih};
        layout.Text = {i.width() + 2, m, i.width() + 2 + t.width(), std::max(ih, th)};
    } else {
        layout.Rect.Right = m_rect.Left + t.width() + 2 * b;
        layout.Rect.Bottom = m_rect.Top + th + 2 * b;
        // The text starts at the border; painting indents it by 3 and the measure leaves room for that.
        layout.Text = {b, b + m, b + t.width(), b + th};
    }
    return layout;
}

void TvDBDRectObject::DoAutoSize()
{
    // The fields are written directly and not through SetRect, so no further ChangedGeometry is
    // raised from inside DoUpdate, which calls this.
    BeginUpdate();
    const TAutoLayout layout = AutoLayout();
    m_rect = layout.Rect;
    m_iconRect = layout.Icon;
    m_textRect = layout.Text;
    CalcBounds();
    EndUpdate();
}

QRegion TvDBDRectObject::GetFillRegion(const TvDBDScalingSystem& scaling)
{
    // The area inside the border, empty when the border takes up the whole object.
    QRect r = DeviceRect(scaling, GetObjRect());
    if (m_borderWidth != 0) {
        // A border of 1 at zoom 30 scales to 0 but still takes a pixel from the fill, so the
        // region never covers the frame.
        const int inset = std::max(1, scaling.Scale(m_borderWidth));
        r.adjust(inset, inset, -inset, -inset);
        if (r.isEmpty())
            return {};
    }
    // Corners are rounded only when both sizes are set. They are full diameters, while Qt takes
    // radii, hence the halves.
    if (m_cornerWidth != 0 && m_cornerHeight != 0) {
        QPainterPath path;
        path.addRoundedRect(r, std::max(1, scaling.Scale(m_cornerWidth)) / 2.0,
                            std::max(1, scaling.Scale(m_cornerHeight)) / 2.0);
        return QRegion(path.toFillPolygon().toPolygon());
    }
    return QRegion(r);
}

void TvDBDRectObject::DrawFrame(QPainter& painter, bool, const TvDBDScalingSystem& scaling)
{
    // The frame is drawn with whatever pen and brush the painter holds, so the caller sets them
    // first.
    if (painter.brush().style() == Qt::NoBrush && painter.pen().style() == Qt::NoPen)
        return;
    // A rectangle of device pixels Left..Right inclusive, with the pen inside as GDI draws it.
    const TRectL d = scaling.ToDeviceRect(GetRect());
    // With a pen of one pixel, drawRect covers one pixel more than the width of its rectangle:
    // Left 3 and Right 7 give a width of 4 and the pixels 3..7.
    const QRect r(d.Left, d.Top, d.Width(), d.Height());
    if (m_cornerWidth != 0 && m_cornerHeight != 0)
        painter.drawRoundedRect(r, std::max(1, scaling.Scale(m_cornerWidth)) / 2.0,
                                std::max(1, scaling.Scale(m_cornerHeight)) / 2.0);
    else
        painter.drawRect(r);
}

void TvDBDRectObject::Paint(QPainter& painter, const QRegion&, bool onScreen, const TvDBDScalingSystem& scaling)
{
    // An object without a parent is left out once it is 4 pixels high or less; one with a parent
    // is painted at any height.
    if (!m_parent && scaling.Scale(m_rect.Height()) <= 4)
        return;
    // Prints and pictures show every object unselected.
    const bool plain = !onScreen && ShowsSelectionLook();
    painter.setPen(ScaledPen());
    if (!plain)
        painter.setBrush(MakeBrush());
    else if (m_brushStyle == bsClear || NormalBrushColor() == clNone)
        painter.setBrush(Qt::NoBrush);
    else
        painter.setBrush(NormalBrushColor().ToQColor());
    DrawFrame(painter, onScreen, scaling);
    TRectL text = GetTextRect();
    // This indent holds for text without an icon, and also where the icon is too small to be
    // drawn.
    text.Left += 3;
    if (!m_icon.isNull()) {
        const QRect icon = DeviceRect(scaling, GetIconRect());
        // An icon of at most 5 pixels both ways is skipped. Once an icon is drawn, the text goes
        // back to its own rectangle, because the layout has already left a gap of 2 after the
        // icon.
        if (icon.width() > 5 || icon.height() > 5) {
            DrawShrinkingIcon(painter, icon, m_icon);
            text = GetTextRect();
        }
    }
    if (m_text.isEmpty())
        return;
    // Font and pen must be set before DrawObjectText, which reads the pixel size and the colour
    // back from the painter.
    painter.setFont(ScaledFont(scaling.Zoom));
    painter.setPen((plain ? NormalFontColor() : m_font.Color).ToQColor());
    DrawObjectText(painter, m_text, text, m_textFlags, onScreen, scaling);
}

void TvDBDRectObject::DrawObjectText(QPainter& painter, const QString& text, const TRectL& rectL, quint32 flags,
                                     bool onScreen, const TvDBDScalingSystem& scaling)
{
    const QRect r = DeviceRect(scaling, rectL);
    if (r.isEmpty())
        return;
    // Prints and pictures get real text at any size. The font has to be sized in pixels: for one
    // sized in points, pixelSize() is -1 and would count as too small.
    if (onScreen && painter.font().pixelSize() < 4) {
        // Too small to read: where the text would be, every other pixel in the font colour, a checkerboard that
        // starts with a pixel of the colour at the left of the even rows.
        QImage cells(2, 2, QImage::Format_ARGB32_Premultiplied);
        cells.fill(Qt::transparent);
        cells.setPixelColor(0, 0, painter.pen().color());
        cells.setPixelColor(1, 1, painter.pen().color());
        painter.save();
        painter.setBrushOrigin(r.left(), 0);
        painter.fillRect(r, QBrush(cells));
        painter.restore();
        return;
    }
    QString shown = text;
    // The pair goes first; replacing single carriage returns before it would turn each "\r\n" into
    // two line breaks.
    shown.replace("\r\n", "\n").replace('\r', '\n');
    painter.drawText(r, TextFlagsToQt(flags), shown);
}

bool TvDBDRectObject::IntersectsRegion(const QRegion& region, const TvDBDScalingSystem& scaling)
{
    QRect r = DeviceRect(scaling, GetObjRect());
    // The pen may reach outside the rectangle, so the test is widened by its scaled width.
    if (m_penWidth != 0) {
        const int outset = scaling.Scale(m_penWidth);
        r.adjust(-outset, -outset, outset, outset);
    }
    return region.intersects(r);
}

QRegion TvDBDRectObject::GetRegion(const TvDBDScalingSystem& scaling)
{
    QRect r = DeviceRect(scaling, GetObjRect());
    if (m_borderWidth != 0) {
        // At least one pixel, so that a border scaled down to nothing is still covered.
        const int outset = std::max(1, scaling.Scale(m_borderWidth) / 2);
        r.adjust(-outset, -outset, outset, outset);
    }
    // The frame also covers the pixels at Right and Bottom, hence one more on those two sides.
    return QRegion(r.adjusted(0, 0, 1, 1));
}

quint8 TvDBDRectObject::HitTest(TvDBDesignWindow* window, QPoint pointL, TvDBDFloatObject*& object)
{
    if (GetObjRect().Contains(pointL)) {
        object = this;
        return hcBody;
    }
    return TvDBDFloatObject::HitTest(window, pointL, object);
}

const TvDBDObjectAttr& TvDBDRectObject::GetStyle() const
{
    return m_page->Options().Style(vdbdField);
}

// The sizing frame.

TRectL TvDBDResizeRectObject::HandleRect(int index, const TRectL& r, int a)
{
    // Handles are numbered clockwise from the left top corner, 7 being the middle of the left
    // side, and all lie inside the rectangle. The rectangle and the size only need to share a
    // unit: HitHandle passes logical ones, Paint device pixels. For a width of 100 from 0 and a
    // size of 6, the upper middle handle spans 47..53.
    const int mx = r.Left + r.Width() / 2 - a / 2;
    const int my = r.Top + r.Height() / 2 - a / 2;
    switch (index) {
    case 0:
        return {r.Left, r.Top, r.Left + a, r.Top + a};
    case 1:
        return {mx, r.Top, mx + a, r.Top + a};
    case 2:
        return {r.Right - a, r.Top, r.Right, r.Top + a};
    case 3:
        return {r.Right - a, my, r.Right, my + a};
    case 4:
        return {r.Right - a, r.Bottom - a, r.Right, r.Bottom};
    case 5:
        return {mx, r.Bottom - a, mx + a, r.Bottom};
    case 6:
        return {r.Left, r.Bottom - a, r.Left + a, r.Bottom};
    default:
        return {r.Left, my, r.Left + a, my + a};
    }
}

quint8 TvDBDResizeRectObject::HitHandle(QPoint pointL, int& index) const
{
    // Indexed like HandleRect, so both must keep the same order. Opposite handles share a code,
    // for instance 0 and 4.
    static constexpr quint8 codes[] = {hcNWSE, hcUpDown, hcNESW, hcLeftRight, hcNWSE, hcUpDown, hcNESW, hcLeftRight};
    const TRectL r = GetRect();
    // On a small frame handles overlap, and the one with the lowest number wins.
    for (int i = 0; i < 8; ++i) {
        if (HandleRect(i, r, m_borderWidth).Contains(pointL)) {
            index = i;
            return codes[i];
        }
    }
    index = -1;
    return hcNone;
}

quint8 TvDBDResizeRectObject::HitTest(TvDBDesignWindow*, QPoint pointL, TvDBDFloatObject*& object)
{
    // HitHandle sets the index on a miss too, so it is never read unset.
    int index;
    const quint8 code = HitHandle(pointL, index);
    // The hit is reported for the parent rather than for the frame. Between the handles nothing is
    // hit and the object becomes null.
    object = code ? m_parent : nullptr;
    return code;
}

void TvDBDResizeRectObject::Paint(QPainter& painter, const QRegion&, bool onScreen, const TvDBDScalingSystem& scaling)
{
    // The handles belong to the screen alone.
    if (!onScreen || (!m_parent && scaling.Scale(m_rect.Height()) <= 4))
        return;
    const QPen pen = ScaledPen();
    const QBrush brush = MakeBrush();
    if (pen.style() == Qt::NoPen && brush.style() == Qt::NoBrush)
        return;
    painter.setPen(pen);
    painter.setBrush(brush);
    const TRectL d = scaling.ToDeviceRect(GetRect());
    // One more on the right and below, so that the outer handles end on the last pixels covered by
    // a frame drawn over Left..Right inclusive.
    const TRectL device{d.Left, d.Top, d.Right + 1, d.Bottom + 1};
    const int size = scaling.Scale(m_borderWidth);
    for (int i = 0; i < 8; ++i) {
        const TRectL h = HandleRect(i, device, size);
        // The outline adds a pixel each way, so the rectangle is one smaller: a handle of size 6
        // at 10 is given a width of 5 and covers 10..15.
        painter.drawRect(QRect(h.Left, h.Top, h.Width() - 1, h.Height() - 1));
    }
}

// The ellipse.

void TvDBDEllipseObject::SetCenter(QPoint p)
{
    if (p == m_center)
        return;
    BeginUpdate();
    m_center = p;
    ChangedGeometry();
    EndUpdate();
}

void TvDBDEllipseObject::SetRadiusX(int r)
{
    if (r == m_radiusX)
        return;
    BeginUpdate();
    m_radiusX = r;
    ChangedGeometry();
    EndUpdate();
}

void TvDBDEllipseObject::SetRadiusY(int r)
{
    if (r == m_radiusY)
        return;
    BeginUpdate();
    m_radiusY = r;
    ChangedGeometry();
    EndUpdate();
}

void TvDBDEllipseObject::CalcBounds()
{
    m_objRect = {m_center.x() - m_radiusX, m_center.y() - m_radiusY, m_center.x() + m_radiusX,
                 m_center.y() + m_radiusY};
}

quint8 TvDBDEllipseObject::HitTest(TvDBDesignWindow*, QPoint pointL, TvDBDFloatObject*& object)
{
    object = nullptr;
    // An ellipse without extent cannot be hit, and the division below would be by zero.
    if (m_radiusX <= 0 || m_radiusY <= 0)
        return hcNone;
    const QPoint c = GetCenterAbs();
    const double dx = pointL.x() - c.x(), dy = pointL.y() - c.y();
    // The ellipse equation, in double so that large radii do not overflow when squared. With radii
    // 10 and 5, the point (6, 3) from the centre gives 0.72 and hits, while (8, 4) gives 1.28 and
    // misses although it lies inside the bounding rectangle.
    if (dx * dx / (double(m_radiusX) * m_radiusX) + dy * dy / (double(m_radiusY) * m_radiusY) > 1)
        return hcNone;
    object = this;
    return hcBody;
}

void TvDBDEllipseObject::Paint(QPainter& painter, const QRegion&, bool, const TvDBDScalingSystem& scaling)
{
    painter.setPen(ScaledPen());
    painter.setBrush(MakeBrush());
    const TRectL d = scaling.ToDeviceRect(GetObjRect());
    painter.drawEllipse(QRect(d.Left, d.Top, d.Width(), d.Height()));
}

QRegion TvDBDEllipseObject::GetRegion(const TvDBDScalingSystem& scaling)
{
    const int outset = std::max(1, scaling.Scale(1) / 2);
    // The whole bounding rectangle and not the curve, so the empty corners belong to the region as
    // well.
    return QRegion(DeviceRect(scaling, GetObjRect()).adjusted(-outset, -outset, outset + 1, outset + 1));
}

bool TvDBDEllipseObject::IntersectsRegion(const QRegion& region, const TvDBDScalingSystem& scaling)
{
    return region.intersects(GetRegion(scaling).boundingRect());
}

// The polyline.

void TvDBDPolyLineFloatObject::SetPoints(const QPolygon& points)
{
    if (points == m_points)
        return;
    BeginUpdate();
    m_points = points;
    ChangedGeometry();
    EndUpdate();
}

int TvDBDPolyLineFloatObject::AddPoint(QPoint p)
{
    BeginUpdate();
    m_points.append(p);
    ChangedGeometry();
    EndUpdate();
    // The index of the new point, which is always the last.
    return PointCount() - 1;
}

void TvDBDPolyLineFloatObject::InsertPoint(int index, QPoint p)
{
    // The index runs from 0 to the number of points; the latter appends.
    BeginUpdate();
    m_points.insert(index, p);
    ChangedGeometry();
    EndUpdate();
}

void TvDBDPolyLineFloatObject::SetPoint(int index, QPoint p)
{
    // The index must be that of an existing point, as QPolygon does not grow on access.
    if (m_points[index] == p)
        return;
    BeginUpdate();
    m_points[index] = p;
    ChangedGeometry();
    EndUpdate();
}

void TvDBDPolyLineFloatObject::ClearPoints()
{
    if (m_points.isEmpty())
        return;
    BeginUpdate();
    m_points.clear();
    ChangedGeometry();
    EndUpdate();
}

void TvDBDPolyLineFloatObject::CalcBounds()
{
    if (m_points.isEmpty()) {
        // Turned inside out, so that joining it to another rectangle by minimum and maximum leaves
        // that one unchanged. Such extremes are no use in device pixels, so the region methods
        // test for missing points before they scale the bounds.
        m_objRect = {INT_MAX, INT_MAX, -INT_MAX, -INT_MAX};
        return;
    }
    // Read through a constant view: the points are often shared with the path they were set from, and a writable
    // access would copy them.
    const QPolygon& points = m_points;
    TRectL r{points[0].x(), points[0].y(), points[0].x(), points[0].y()};
    for (const QPoint& p : points) {
        r.Left = std::min(r.Left, p.x());
        r.Top = std::min(r.Top, p.y());
        r.Right = std::max(r.Right, p.x());
        r.Bottom = std::max(r.Bottom, p.y());
    }
    m_objRect = r;
}

// Answers the index of the first point of the first segment near enough, or -1. The point is
// absolute and is brought into the coordinates of m_points first. A segment along an axis must
// have the point between its ends, with the tolerance applied across it only; one of no length
// falls under the vertical case.
int TvDBDPolyLineFloatObject::FindSegment(QPoint pointL, int tolerance) const
{
    const QPoint p = AbsToLocal(pointL);
    for (int i = 0; i + 1 < PointCount(); ++i) {
        const QPoint a = m_points[i], b = m_points[i + 1];
        if (a.x() == b.x()) {
            if (p.y() >= std::min(a.y(), b.y()) && p.y() <= std::max(a.y(), b.y())
                && std::abs(p.x() - a.x()) <= tolerance)
                return i;
        } else if (a.y() == b.y()) {
            if (p.x() >= std::min(a.x(), b.x()) && p.x() <= std::max(a.x(), b.x())
                && std::abs(p.y() - a.y()) <= tolerance)
                return i;
        } else {
            // An oblique segment: the nearest sample along its longer axis.
            const bool alongX = std::abs(b.x() - a.x()) >= std::abs(b.y() - a.y());
            const int from = alongX ? a.x() : a.y(), to = alongX ? b.x() : b.y();
            const int v = alongX ? p.x() : p.y();
            if (v < std::min(from, to) - tolerance || v > std::max(from, to) + tolerance)
                continue;
            const int t = std::clamp(v, std::min(from, to), std::max(from, to));
            // The ends differ on the longer axis, or the segment would have been taken as vertical
            // or horizontal, so the divisor is not 0. From (0, 0) to (10, 4), the point (5, 4)
            // gives f = 0.5 and the sample (5, 2), at a distance of 2.
            const double f = double(t - from) / (to - from);
            const QPoint sample = alongX ? QPoint(t, Nearest(a.y() + f * (b.y() - a.y())))
                                         : QPoint(Nearest(a.x() + f * (b.x() - a.x())), t);
            if ((sample - p).manhattanLength() <= tolerance)
                return i;
        }
    }
    return -1;
}

quint8 TvDBDPolyLineFloatObject::HitTest(TvDBDesignWindow*, QPoint pointL, TvDBDFloatObject*& object)
{
    // The tolerance is in logical units, so on screen it shrinks with the zoom: 3 units are about
    // 1.5 pixels at 50 percent.
    if (FindSegment(pointL, 3) >= 0) {
        object = this;
        return hcBody;
    }
    object = nullptr;
    return hcNone;
}

QPolygon TvDBDPolyLineFloatObject::DevicePoints(const TvDBDScalingSystem& scaling) const
{
    // The base point is added before scaling, so each point is rounded once, from its absolute
    // position, and points of different objects at the same place meet on the same pixel.
    QPolygon result(m_points.size());
    const QPoint base = GetBasePoint();
    for (int i = 0; i < m_points.size(); ++i)
        result[i] = scaling.ToDevice(m_points[i] + base);
    return result;
}

QRegion TvDBDPolyLineFloatObject::GetRegion(const TvDBDScalingSystem& scaling)
{
    const QPolygon points = DevicePoints(scaling);
    // Half a unit line on either side, rounded up and never 0: at zoom 400 the unit is 4 pixels
    // and w is 2.
    const int w = std::max(1, (scaling.Scale(1) + 1) / 2);
    if (points.isEmpty())
        return {};
    if (points.size() == 1)
        return QRegion(points[0].x() - w, points[0].y() - w, 2 * w + 1, 2 * w + 1);
    // One box per segment instead of one around the whole line, so the space enclosed by a bent
    // line stays out. An oblique segment still takes its full bounding box.
    QRegion region;
    for (int i = 0; i + 1 < points.size(); ++i) {
        const QPoint a = points[i], b = points[i + 1];
        region += QRect(QPoint(std::min(a.x(), b.x()) - w, std::min(a.y(), b.y()) - w),
                        QPoint(std::max(a.x(), b.x()) + w, std::max(a.y(), b.y()) + w));
    }
    return region;
}

bool TvDBDPolyLineFloatObject::IntersectsRegion(const QRegion& region, const TvDBDScalingSystem& scaling)
{
    if (m_points.isEmpty())
        return false;
    QRect r = DeviceRect(scaling, GetObjRect()).adjusted(0, 0, 1, 1);
    if (m_penWidth != 0) {
        const int outset = scaling.Scale(m_penWidth);
        r.adjust(-outset, -outset, outset, outset);
    }
    // The cheap test of the bounds comes first and spares building the region for lines far away.
    return region.intersects(r) && !GetRegion(scaling).intersected(region).isEmpty();
}

void TvDBDPolyLineFloatObject::Paint(QPainter& painter, const QRegion&, bool onScreen,
                                     const TvDBDScalingSystem& scaling)
{
    if (PointCount() < 2)
        return;
    QPen pen = ScaledPen();
    if (pen.style() == Qt::NoPen)
        return;
    QPolygon points = DevicePoints(scaling);
    // The pen leaves out the last pixel of a path, so the path goes one pixel further in its last direction.
    QPoint& last = points.last();
    const QPoint before = points[points.size() - 2];
    // Each bracket is the sign of the last step: from x 4 to x 10 it is 1 - 0 = 1, and back it is
    // -1. If the last two points coincide, nothing is added.
    last +=
        QPoint((last.x() > before.x()) - (last.x() < before.x()), (last.y() > before.y()) - (last.y() < before.y()));
    if (onScreen || m_penStyle != psDash) {
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawPolyline(points);
        return;
    }
    // Printed dashes are drawn by hand, 8 units on and 8 off, the period carried across the corners.
    pen.setStyle(Qt::SolidLine);
    painter.setPen(pen);
    // The position in the period of 16: below 8 the pen is down, from 8 on it is up.
    int phase = 0;
    for (int i = 0; i + 1 < points.size(); ++i) {
        const QPoint a = points[i], b = points[i + 1];
        // An oblique segment is drawn solid and leaves the phase as it was.
        if (a.x() != b.x() && a.y() != b.y()) {
            painter.drawLine(a, b);
            continue;
        }
        const bool horizontal = a.y() == b.y();
        const int from = horizontal ? std::min(a.x(), b.x()) : std::min(a.y(), b.y());
        const int to = horizontal ? std::max(a.x(), b.x()) : std::max(a.y(), b.y());
        for (int v = from; v < to;) {
            // Up to the next change of the pen or the end of the segment, and always at least 1,
            // so the loop ends. Over 0..20 the dashes are 0..8 and 16..20; the phase is then 4,
            // and the next segment begins with the other 4 units of that dash.
            const int run = std::min(8 - phase % 8, to - v);
            // A line leaves out its last pixel: each dash runs to the pixel after it.
            if (phase < 8) {
                if (horizontal)
                    painter.drawLine(v, a.y(), v + run, a.y());
                else
                    painter.drawLine(a.x(), v, a.x(), v + run);
            }
            v += run;
            phase = (phase + run) % 16;
        }
    }
}

// The polygon.

void TvDBDPolygonObject::Paint(QPainter& painter, const QRegion&, bool, const TvDBDScalingSystem& scaling)
{
    painter.setPen(ScaledPen());
    painter.setBrush(MakeBrush());
    // drawPolygon joins the last point to the first and fills the inside, so the points need not
    // repeat the first one.
    painter.drawPolygon(DevicePoints(scaling));
}

QRegion TvDBDPolygonObject::GetRegion(const TvDBDScalingSystem& scaling)
{
    if (m_points.isEmpty())
        return {};
    const int outset = std::max(1, scaling.Scale(1) / 2);
    // The bounding rectangle stands for the shape, hollows included, with at least one pixel
    // around it for the outline.
    return QRegion(DeviceRect(scaling, GetObjRect()).adjusted(-outset, -outset, outset + 1, outset + 1));
}

bool TvDBDPolygonObject::IntersectsRegion(const QRegion& region, const TvDBDScalingSystem& scaling)
{
    return !m_points.isEmpty() && region.intersects(DeviceRect(scaling, GetObjRect()).adjusted(0, 0, 1, 1));
}

quint8 TvDBDPolygonObject::HitTest(TvDBDesignWindow*, QPoint pointL, TvDBDFloatObject*& object)
{
    const TRectL r = GetObjRect();
    // Any point in the bounding rectangle hits, even one outside the outline, unlike the polyline,
    // which has to be met near a segment.
    if (!m_points.isEmpty() && r.Contains(pointL)) {
        object = this;
        return hcBody;
    }
    object = nullptr;
    return hcNone;
}

} // namespace quillon
