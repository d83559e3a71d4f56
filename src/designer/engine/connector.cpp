/*
 * Computes and keeps up to date the right-angled path that joins two objects of a page. Reroute
 * builds a path from scratch out of the two end rectangles, while Reattach only drags one end of
 * the existing path after its object. Moved objects set dirty flags, which FollowDirtyEnds turns
 * into points, either at once into m_followedPath or during DoUpdate into the line. A drag goes
 * from MouseMove through MoveSegment to MoveCore. All these ways finish in NormalizeRoute, which
 * drops superfluous points and corrects sides, ratios and the dragged segment, so the points and
 * m_ends have to change together.
 */
#include "designer/engine/connector.h"

#include "designer/engine/design_window.h"
#include "designer/engine/model.h"

namespace quillon {

namespace {

// Both bounds count as inside, so rectangles that merely touch are treated as overlapping in that
// direction.
bool Between(int v, int lo, int hi)
{
    return lo <= v && v <= hi;
}

/// The ratio of a value along a side; a side of no length counts as its middle.
double Ratio(int v, int lo, int hi)
{
    // The inverse of the blend in AttachPoint: 30 on a side from 10 to 50 gives 0.5, and 0.5 leads
    // back to 30. The result is not clamped, so a value outside the side gives a ratio below 0 or
    // above 1.
    return hi == lo ? 0.5 : double(v - lo) / (hi - lo);
}

// Two equal points count as vertical, and whatever is not exactly vertical is handled as
// horizontal by the callers.
bool IsVertical(QPoint a, QPoint b)
{
    return a.x() == b.x();
}

// Keeps the index of the dragged segment in step with removed points. -1 stands for no dragged
// segment and stays so; taking 2 from 1 also ends at -1, not below.
void Decrement(int& dragSegment, int by = 1)
{
    if (dragSegment != -1)
        dragSegment = std::max(-1, dragSegment - by);
}

} // namespace

void TvDBDConnector::Construct()
{
    TvDBDComplexFloatObject::Construct();
    m_page->RegisterConnector(this);
    m_draggable = false;
    m_capturable = true;
    m_dragOutline = false;
    m_layer = -1;
    m_line = Create<TvDBDPolyLineFloatObject>(m_page, this);
    m_line->SetLayer(-1);
    m_line->SetDraggable(false);
    m_line->SetSelectable(false);
    m_line->SetCapturable(true);
    m_line->SetVisible(true);
    // Comes last because it writes the path into m_line, which has to exist by then.
    Reroute();
}

void TvDBDConnector::Destroy()
{
    // The ends are released before the base class is torn down, since the setters still detach
    // relations and run an update on this connector.
    SetBeginObject(nullptr);
    SetEndObject(nullptr);
    m_page->UnregisterConnector(this);
    TvDBDComplexFloatObject::Destroy();
}

// The result is relative to the connector's base point, like the points of the line that it is
// compared with.
TRectL TvDBDConnector::ObjectRect(TvDBDFloatObject* object) const
{
    return AbsToLocal(object->ConnectionRect());
}

// Ratio 0 is the top or left end of the side, 1 the bottom or right end. On a right side from 100
// to 200, ratio 0.25 gives 0.75 * 100 + 0.25 * 200 = 125 before snapping.
QPoint TvDBDConnector::AttachPoint(int side, const TRectL& r, double ratio) const
{
    QPoint p;
    switch (side) {
    case sdLeft:
        p = {r.Left, Nearest((1 - ratio) * r.Top + ratio * r.Bottom)};
        break;
    case sdTop:
        p = {Nearest((1 - ratio) * r.Left + ratio * r.Right), r.Top};
        break;
    case sdRight:
        p = {r.Right, Nearest((1 - ratio) * r.Top + ratio * r.Bottom)};
        break;
    default:
        p = {Nearest((1 - ratio) * r.Left + ratio * r.Right), r.Bottom};
        break;
    }
    // Only the coordinate along the side is snapped. Snapping the other one as well could lift the
    // point off the object's border.
    if (side == sdTop || side == sdBottom)
        p.setX(m_page->SnapX(p.x()));
    else
        p.setY(m_page->SnapY(p.y()));
    return p;
}

// Only stores the values; the points stay as they are. A later Reroute keeps the ratios but
// chooses the sides itself, whereas Reattach uses both.
void TvDBDConnector::SetEnds(int beginSide, double beginRatio, int endSide, double endRatio)
{
    m_ends.BeginSide = beginSide;
    m_ends.BeginRatio = beginRatio;
    m_ends.EndSide = endSide;
    m_ends.EndRatio = endRatio;
}

void TvDBDConnector::Reroute()
{
    // The path is made anew from the ends' rectangles and ratios; the one followed so far is done with.
    m_rerouteFollows = false;
    m_followedPath.reset();
    BeginUpdate();
    m_line->BeginUpdate();
    // The rectangles are converted while the old base point still holds. Once it is zero, local
    // and absolute coordinates agree, so the path below can be built in absolute ones.
    const TRectL b = LocalToAbs(m_beginRect), e = LocalToAbs(m_endRect);
    m_basePoint = {0, 0};
    m_beginRect = b;
    m_endRect = e;
    enum { HorizontalZ, VerticalZ, Loop } shape;
    auto sides = [this](int begin, int end) {
        m_ends.BeginSide = begin;
        m_ends.EndSide = end;
    };
    if (Between(b.Top, e.Top, e.Bottom) || Between(b.Bottom, e.Top, e.Bottom)) {
        // The gap must be real: rectangles that touch or overlap across as well leave no room for
        // a middle segment and get the loop.
        if (b.Right < e.Left) {
            sides(sdRight, sdLeft);
            shape = HorizontalZ;
        } else if (e.Right < b.Left) {
            sides(sdLeft, sdRight);
            shape = HorizontalZ;
        } else {
            sides(sdBottom, sdRight);
            shape = Loop;
        }
    } else if (Between(b.Left, e.Left, e.Right) || Between(b.Right, e.Left, e.Right)) {
        if (b.Bottom < e.Top) {
            sides(sdBottom, sdTop);
            shape = VerticalZ;
        } else if (e.Bottom < b.Top) {
            sides(sdTop, sdBottom);
            shape = VerticalZ;
        } else {
            sides(sdBottom, sdRight);
            shape = Loop;
        }
    } else {
        // The rectangles share no range found above, so the larger distance between centres
        // decides. Centres (100, 100) and (400, 300) are 300 apart across and 200 down, which
        // gives the horizontal shape.
        const double bx = (b.Left + b.Right) / 2.0, by = (b.Top + b.Bottom) / 2.0;
        const double ex = (e.Left + e.Right) / 2.0, ey = (e.Top + e.Bottom) / 2.0;
        if (std::abs(by - ey) >= std::abs(bx - ex)) {
            shape = VerticalZ;
            if (b.Bottom < e.Top)
                sides(sdBottom, sdTop);
            else
                sides(sdTop, sdBottom);
        } else {
            shape = HorizontalZ;
            if (b.Right < e.Left)
                sides(sdRight, sdLeft);
            else
                sides(sdLeft, sdRight);
        }
    }
    const QPoint B = AttachPoint(m_ends.BeginSide, b, m_ends.BeginRatio);
    const QPoint E = AttachPoint(m_ends.EndSide, e, m_ends.EndRatio);
    // Each path is made whole, in one allocation.
    QPolygon path;
    if (shape == HorizontalZ) {
        // Both corners take the same x, which keeps the middle segment upright. From (100, 40) to
        // (200, 80) it stands at the snapped 150, with corners (150, 40) and (150, 80).
        const int m = m_page->SnapX((B.x() + E.x()) / 2);
        path = {B, QPoint(m, B.y()), QPoint(m, E.y()), E};
    } else if (shape == VerticalZ) {
        const int m = m_page->SnapY((B.y() + E.y()) / 2);
        path = {B, QPoint(B.x(), m), QPoint(E.x(), m), E};
    } else {
        const auto& options = m_page->Options();
        // Without a positive grid step the loops below might never end, as the distance would not
        // grow.
        const bool snaps = options.SnapToGrid() && options.GridXSize() > 0 && options.GridYSize() > 0;
        // Snapping can pull a point 20 away back towards the object, so the distance grows by grid
        // steps until the snapped corner is at least 20 off. The same length is the least that
        // IsRouteValid accepts for an outer segment.
        int d = 20;
        while (snaps && m_page->SnapY(B.y() + d) - B.y() < 20)
            d += options.GridYSize();
        const int y1 = m_page->SnapY(B.y() + d);
        int c = 20;
        while (snaps && m_page->SnapX(E.x() + c) - E.x() < 20)
            c += options.GridXSize();
        const int x2 = m_page->SnapX(E.x() + c);
        path = {B, QPoint(B.x(), y1), QPoint(x2, y1), QPoint(x2, E.y()), E};
    }
    NormalizeRoute(path, m_ends);
    m_line->SetPoints(path);
    m_line->ChangedGeometry();
    m_line->EndUpdate();
    ChangedGeometry();
    PathChanged();
    EndUpdate();
}

void TvDBDConnector::EndMoved(TvDBDFloatObject* object)
{
    // Two separate tests, because one object may be at both ends and then both have to follow.
    if (object == m_begin)
        m_beginDirty = true;
    if (object == m_end)
        m_endDirty = true;
    ChangedGeometry();
}

void TvDBDConnector::FollowEnd(TvDBDFloatObject* object)
{
    // A connector that others follow, or that lies inside an object, keeps the full update: what hangs on it would
    // follow at other times.
    if (!m_rerouteFollows || !m_relations.empty() || m_parent) {
        BeginUpdate();
        EndMoved(object);
        EndUpdate();
        return;
    }
    // The path as the update would make it now; the change stays noted for the reroute's update, which applies the
    // rest. A connector inside an update of its own follows when that ends, as it would.
    EndMoved(object);
    // The dirty flags are cleared here and the points wait in m_followedPath until DoUpdate hands
    // them to the line.
    if (m_updateCount == 0 && !m_destroying && !Model()->IsDestroying())
        FollowDirtyEnds(false);
}

// Moves one end of the path to where its object is now, keeping the side and ratio. The
// neighbouring corner moves along so that segments stay straight; the rest of the path remains as
// the user left it.
void TvDBDConnector::Reattach(bool begin, QPolygon& points)
{
    TvDBDFloatObject* object = begin ? m_begin : m_end;
    if (!object)
        return;
    TRectL& rect = begin ? m_beginRect : m_endRect;
    // Refreshed even if the point turns out not to move, because NormalizeRoute tests the path
    // against this rectangle.
    rect = ObjectRect(object);
    const QPoint A = begin ? AttachPoint(m_ends.BeginSide, rect, m_ends.BeginRatio)
                           : AttachPoint(m_ends.EndSide, rect, m_ends.EndRatio);
    if (points.size() < 2) {
        points = QPolygon{begin ? A : points.value(0, A), begin ? points.value(1, A) : A};
        return;
    }
    const int n = points.size();
    const int at = begin ? 0 : n - 1, next = begin ? 1 : n - 2;
    if (A == points[at])
        return;
    if (n < 3) {
        const QPoint other = points[next];
        // A straight line has no corner to shift, so two are put in halfway. If the begin of (50,
        // 100)-(50, 300) moves to (80, 100), the path becomes (80, 100), (80, 200), (50, 200),
        // (50, 300). If it only moves along the line, both corners coincide and NormalizeRoute
        // removes them again.
        QPoint p1, p2;
        if (IsVertical(points[at], other)) {
            const int m = (A.y() + other.y()) / 2;
            p1 = {A.x(), m};
            p2 = {other.x(), m};
        } else {
            const int m = (A.x() + other.x()) / 2;
            p1 = {m, A.y()};
            p2 = {m, other.y()};
        }
        points = begin ? QPolygon{A, p1, p2, other} : QPolygon{other, p2, p1, A};
    } else {
        // The corner takes over only the shift across the outer segment. With (50, 100) moving to
        // (80, 120), the corner (50, 200) becomes (80, 200): the first segment stays vertical and
        // the next one merely changes length.
        const QPoint old = points[at];
        if (IsVertical(old, points[next]))
            points[next].rx() += A.x() - old.x();
        else
            points[next].ry() += A.y() - old.y();
        points[at] = A;
    }
}

void TvDBDConnector::DoUpdate(quint8 changes, bool& parentChanged)
{
    TvDBDComplexFloatObject::DoUpdate(changes, parentChanged);
    // The path prepared by FollowEnd is complete and only has to reach the line; FollowDirtyEnds
    // then finds nothing to do. If an end became dirty again since, the path is left for
    // FollowDirtyEnds to continue from.
    if (m_followedPath && !m_beginDirty && !m_endDirty) {
        m_line->BeginUpdate();
        m_line->SetPoints(*std::exchange(m_followedPath, std::nullopt));
        m_line->EndUpdate();
    } else if (!m_beginDirty && !m_endDirty)
        return;
    FollowDirtyEnds(true);
    PathChanged();
}

void TvDBDConnector::FollowDirtyEnds(bool toLine)
{
    if (!m_beginDirty && !m_endDirty)
        return;
    // A path still waiting is newer than the line's points, so several moves between two updates
    // add up instead of starting over.
    QPolygon points = m_followedPath ? *std::exchange(m_followedPath, std::nullopt) : m_line->Points();
    if (m_beginDirty) {
        Reattach(true, points);
        m_beginDirty = false;
    }
    if (m_endDirty) {
        Reattach(false, points);
        m_endDirty = false;
    }
    // Done after both ends are in place, as it reads both rectangles. It updates m_ends at once,
    // even when the line gets the points later.
    NormalizeRoute(points, m_ends);
    if (!toLine) {
        m_followedPath = std::move(points);
        return;
    }
    m_line->BeginUpdate();
    m_line->SetPoints(points);
    m_line->EndUpdate();
}

// Changes only the points and ends handed in, which lets MoveSegment try a change on copies and
// discard it.
void TvDBDConnector::NormalizeRoute(QPolygon& points, TRouteEnds& ends) const
{
    const TRectL& b = m_beginRect;
    const TRectL& e = m_endRect;
    // Points that repeat their predecessor go, and with them a corner that no longer turns.
    for (int i = 1; points.size() > 2 && i < points.size();) {
        if (points[i] != points[i - 1]) {
            ++i;
            continue;
        }
        const bool last = i == points.size() - 1;
        points.remove(i);
        Decrement(ends.DragSegment);
        // Directions alternate along the path, so the segments on either side of an empty one run
        // the same way and their shared point is no corner. (0, 0), (50, 0), (50, 0), (100, 0)
        // shrinks to (0, 0), (100, 0). The scan restarts because new neighbours may now be equal.
        if (i - 1 != 0 && !last && points.size() > 2) {
            points.remove(i - 1);
            Decrement(ends.DragSegment);
            i = 1;
        }
    }
    // A path that starts inside its begin object starts at the object's border.
    while (points.size() > 2 && b.Contains(points[1])) {
        // The second point becomes the first and is pushed to the border that the path leaves
        // through. For an object from 0 to 100 both ways, (50, 50), (50, 80), (200, 80) becomes
        // (100, 80), (200, 80), on the right side at ratio 0.8.
        points.remove(0);
        Decrement(ends.DragSegment);
        QPoint& p0 = points[0];
        const QPoint p1 = points[1];
        if (IsVertical(p0, p1)) {
            if (b.Top >= p1.y()) {
                p0.setY(b.Top);
                ends.BeginSide = sdTop;
            } else {
                p0.setY(b.Bottom);
                ends.BeginSide = sdBottom;
            }
            ends.BeginRatio = Ratio(p0.x(), b.Left, b.Right);
        } else {
            if (b.Left < p1.x()) {
                p0.setX(b.Right);
                ends.BeginSide = sdRight;
            } else {
                p0.setX(b.Left);
                ends.BeginSide = sdLeft;
            }
            ends.BeginRatio = Ratio(p0.y(), b.Top, b.Bottom);
        }
    }
    while (points.size() > 2 && e.Contains(points[points.size() - 2])) {
        points.remove(points.size() - 1);
        // Removing the last point leaves the numbers of earlier segments alone; only a drag of the
        // segment that vanished has to be given up.
        if (ends.DragSegment >= points.size() - 1)
            ends.DragSegment = -1;
        QPoint& pl = points[points.size() - 1];
        const QPoint pm = points[points.size() - 2];
        if (IsVertical(pl, pm)) {
            if (e.Top >= pm.y()) {
                pl.setY(e.Top);
                ends.EndSide = sdTop;
            } else {
                pl.setY(e.Bottom);
                ends.EndSide = sdBottom;
            }
            ends.EndRatio = Ratio(pl.x(), e.Left, e.Right);
        } else {
            if (e.Left < pm.x()) {
                pl.setX(e.Right);
                ends.EndSide = sdRight;
            } else {
                pl.setX(e.Left);
                ends.EndSide = sdLeft;
            }
            ends.EndRatio = Ratio(pl.y(), e.Top, e.Bottom);
        }
    }
    if (points.size() < 2)
        return;
    // Pulls an end lying inside its object back to the border that its segment crosses. With the
    // top at 100, an end at y 120 whose neighbour is at 40 moves to 100. Ends on the border or
    // outside stay.
    auto clip = [](QPoint& p0, QPoint p1, const TRectL& r, int& side) {
        if (IsVertical(p0, p1)) {
            if (p1.y() < r.Top && r.Top < p0.y()) {
                p0.setY(r.Top);
                side = sdTop;
            } else if (p0.y() < r.Bottom && r.Bottom < p1.y()) {
                p0.setY(r.Bottom);
                side = sdBottom;
            }
        } else {
            if (p1.x() < r.Left && r.Left < p0.x()) {
                p0.setX(r.Left);
                side = sdLeft;
            } else if (p0.x() < r.Right && r.Right < p1.x()) {
                p0.setX(r.Right);
                side = sdRight;
            }
        }
    };
    clip(points[0], points[1], b, ends.BeginSide);
    clip(points[points.size() - 1], points[points.size() - 2], e, ends.EndSide);
}

bool TvDBDConnector::IsRouteValid(const QPolygon& points) const
{
    if (points.size() < 2)
        return false;
    // A path from an object back to itself needs at least two corners to go around.
    if (points.size() < 4 && m_begin && m_begin == m_end)
        return false;
    if (points.size() > 2) {
        auto shortSegment = [](QPoint a, QPoint b) {
            const QPoint d = b - a;
            // Compares squares: an outer segment of length 20 gives 400 and passes, 19 gives 361
            // and fails. A path of two points is exempt, so close objects can still be joined
            // directly.
            return d.x() * d.x() + d.y() * d.y() < 400;
        };
        if (shortSegment(points[0], points[1]) || shortSegment(points[points.size() - 2], points[points.size() - 1]))
            return false;
    }
    return true;
}

// Moves the segment from point index to index + 1 sideways to an absolute value, adding or
// removing a point where it leaves or reaches an end object. Index is updated to the segment's new
// number. On false a point may already have been inserted, so callers must pass copies.
bool TvDBDConnector::MoveCore(QPolygon& points, TRouteEnds& ends, int& index, int value) const
{
    const QPoint base = GetBasePoint();
    const bool vertical = IsVertical(points[index], points[index + 1]);
    // The horizontal case is the vertical one with the axes exchanged.
    auto across = [vertical](QPoint p) { return vertical ? p.y() : p.x(); };
    // The first argument is the coordinate that the drag changes, the second the one along the
    // segment.
    auto make = [vertical](int a, int c) { return vertical ? QPoint(a, c) : QPoint(c, a); };
    auto lo = [vertical](const TRectL& r) { return vertical ? r.Left : r.Top; };
    auto hi = [vertical](const TRectL& r) { return vertical ? r.Right : r.Bottom; };
    auto crossLo = [vertical](const TRectL& r) { return vertical ? r.Top : r.Left; };
    auto crossHi = [vertical](const TRectL& r) { return vertical ? r.Bottom : r.Right; };
    auto snapCross = [&](int v) { return vertical ? m_page->SnapY(v) : m_page->SnapX(v); };
    const int sideLo = vertical ? sdLeft : sdTop, sideHi = vertical ? sdRight : sdBottom;
    const int capLo = vertical ? sdTop : sdLeft, capHi = vertical ? sdBottom : sdRight;

    const TRectL& b = m_beginRect;
    const TRectL& e = m_endRect;
    const int w = vertical ? value - base.x() : value - base.y();
    int c0 = across(points[index]), c1 = across(points[index + 1]);

    if (index == 0) {
        if (w < lo(b) || w > hi(b)) {
            if (points.size() >= m_maxPoints)
                return false;
            // The segment has left the object's range, so a new outer segment joins it to the
            // middle of the nearer side. Dragged to x 130 beside an object from 0 to 100 across
            // and 0 to 40 down, it gets the point (100, 20) in front, if 20 is on the grid.
            const int c = snapCross((crossLo(b) + crossHi(b)) / 2);
            points.insert(0, make(w < lo(b) ? lo(b) : hi(b), c));
            ends.BeginSide = w < lo(b) ? sideLo : sideHi;
            ends.BeginRatio = 0.5;
            c0 = c;
            if (ends.DragSegment != -1)
                ++ends.DragSegment;
            ++index;
        } else {
            ends.BeginRatio = Ratio(w, lo(b), hi(b));
        }
    } else if (index == 1 && Between(w, lo(b), hi(b))) {
        // The segment is back over the object, which makes the outer segment needless: it now
        // starts at the border facing its other end.
        points.remove(0);
        ends.BeginRatio = Ratio(w, lo(b), hi(b));
        if (c1 < crossLo(b)) {
            ends.BeginSide = capLo;
            c0 = crossLo(b);
        } else {
            ends.BeginSide = capHi;
            c0 = crossHi(b);
        }
        Decrement(ends.DragSegment);
        --index;
    }
    // Counted only now, since the begin may have gained or lost a point. In a path of two points
    // the same segment touches both objects and passes through both halves.
    const int last = points.size() - 2;
    if (index == last) {
        if (w < lo(e) || w > hi(e)) {
            if (points.size() >= m_maxPoints)
                return false;
            const int c = snapCross((crossLo(e) + crossHi(e)) / 2);
            points.append(make(w < lo(e) ? lo(e) : hi(e), c));
            ends.EndSide = w < lo(e) ? sideLo : sideHi;
            ends.EndRatio = 0.5;
            c1 = c;
        } else {
            ends.EndRatio = Ratio(w, lo(e), hi(e));
        }
    } else if (index == last - 1 && Between(w, lo(e), hi(e))) {
        points.remove(points.size() - 1);
        ends.EndRatio = Ratio(w, lo(e), hi(e));
        if (c0 < crossLo(e)) {
            ends.EndSide = capLo;
            c1 = crossLo(e);
        } else {
            ends.EndSide = capHi;
            c1 = crossHi(e);
        }
    }
    points[index] = make(w, c0);
    points[index + 1] = make(w, c1);
    return true;
}

void TvDBDConnector::MoveSegment(int index, int value)
{
    QPolygon points = m_line->Points();
    TRouteEnds ends = m_ends;
    if (index < 0 || index + 1 >= points.size())
        return;
    if (!MoveCore(points, ends, index, value))
        return;
    auto near = [&points](int i, int j) { return (points[i] - points[j]).manhattanLength() < 3; };
    // The segment has come within 3 of lining up with the one before the last corner, so both are
    // put on one line and the two points between go. With segments at x 0 and 40, dragging the
    // second to 2 also moves the first to 2, leaving one straight segment.
    if (index > 1 && near(index - 1, index)) {
        int before = index - 2;
        MoveCore(points, ends, before, value);
        points.remove(index);
        points.remove(index - 1);
        Decrement(ends.DragSegment, 2);
    }
    if (index < points.size() - 3 && near(index + 1, index + 2)) {
        int after = index + 2;
        MoveCore(points, ends, after, value);
        points.remove(index + 2);
        points.remove(index + 1);
    }
    NormalizeRoute(points, ends);
    // Rejected moves leave the line and m_ends untouched, as everything so far worked on copies.
    if (!IsRouteValid(points))
        return;
    m_line->BeginUpdate();
    m_line->SetPoints(points);
    m_ends = ends;
    m_line->ChangedGeometry();
    PathChanged();
    m_line->EndUpdate();
}

// Remembers the segment hit within a distance of 3. The answer names the directions in which it
// can be dragged: a vertical one left and right, a horizontal one up and down.
quint8 TvDBDConnector::HitTest(TvDBDesignWindow*, QPoint pointL, TvDBDFloatObject*& object)
{
    m_hitSegment = m_line->FindSegment(pointL, 3);
    if (m_hitSegment < 0) {
        object = nullptr;
        return hcNone;
    }
    object = this;
    const QPoint a = m_line->GetPoint(m_hitSegment), b = m_line->GetPoint(m_hitSegment + 1);
    if (a.x() == b.x())
        return hcLeftRight;
    if (a.y() == b.y())
        return hcUpDown;
    return hcBody;
}

void TvDBDConnector::MouseMove(TvDBDesignWindow* window, TShiftState shift, quint8, QPoint, QPoint pointL)
{
    // Read anew on each move, because MoveSegment may have renumbered the dragged segment by
    // adding or removing points.
    const int segment = m_ends.DragSegment;
    if (window->ReadOnly || !(shift.Buttons & Qt::LeftButton) || segment < 0 || segment + 1 >= PointCount())
        return;
    const TRectL& area = m_page->Options().AreaL();
    const QPoint a = GetPointAbs(segment), b = GetPointAbs(segment + 1);
    if (a.x() == b.x()) {
        // Snapped before the area test, so that the position actually used is the one checked. An
        // unchanged position is skipped.
        const int v = m_page->SnapX(pointL.x());
        if (v >= area.Left && v <= area.Right && v != a.x())
            MoveSegment(segment, v);
    } else if (a.y() == b.y()) {
        const int v = m_page->SnapY(pointL.y());
        if (v >= area.Top && v <= area.Bottom && v != a.y())
            MoveSegment(segment, v);
    }
}

// The old object is detached before the new one is attached. With null the connector keeps its
// last rectangle and path, as only a new object triggers a reroute.
void TvDBDConnector::SetBeginObject(TvDBDFloatObject* object)
{
    if (object == m_begin)
        return;
    BeginUpdate();
    if (m_begin)
        m_begin->DetachBeginRelation(this);
    m_begin = object;
    if (object) {
        object->AttachBeginRelation(this);
        m_beginRect = ObjectRect(object);
        Reroute();
    }
    ChangedGeometry();
    EndUpdate();
}

void TvDBDConnector::SetEndObject(TvDBDFloatObject* object)
{
    if (object == m_end)
        return;
    BeginUpdate();
    if (m_end)
        m_end->DetachEndRelation(this);
    m_end = object;
    if (object) {
        object->AttachEndRelation(this);
        // Has to be set before Reroute, which reads the stored rectangles and not the objects. If
        // both ends are the same object, the rectangles coincide and Reroute chooses the loop from
        // the bottom side to the right one.
        m_endRect = ObjectRect(object);
        Reroute();
    }
    ChangedGeometry();
    EndUpdate();
}

} // namespace quillon
