#pragma once

// A connector joins two float objects by a path of horizontal and vertical segments, kept in a child polyline. It lays
// the path out between two rectangles, follows when an end moves, lets the user drag one segment (also past a corner
// onto another side), tidies the path and refuses a path that is too short. GUI thread.

#include "designer/engine/shapes.h"

#include <optional>

namespace quillon {

enum TSide : int { sdLeft = 0, sdTop = 1, sdRight = 2, sdBottom = 3 };

class TvDBDConnector : public TvDBDComplexFloatObject {
    DIAGRAM_CLASS(TvDBDConnector)
public:
    using TvDBDComplexFloatObject::TvDBDComplexFloatObject;

    /// The sides, ratios and segment being dragged, worked on together.
    struct TRouteEnds {
        int BeginSide = sdRight, EndSide = sdLeft;
        double BeginRatio = 0.5, EndRatio = 0.5;
        int DragSegment = -1;
    };

    TvDBDFloatObject* BeginObject() const { return m_begin; }
    TvDBDFloatObject* EndObject() const { return m_end; }
    /// Asks the processor for the ends, ahead of a walk over many connectors that reads them.
    void PrefetchEnds() const { __builtin_prefetch(&m_begin); }
    void SetBeginObject(TvDBDFloatObject* object);
    void SetEndObject(TvDBDFloatObject* object);
    const TRectL& BeginRectL() const { return m_beginRect; }
    const TRectL& EndRectL() const { return m_endRect; }
    int BeginSide() const { return m_ends.BeginSide; }
    int EndSide() const { return m_ends.EndSide; }
    double BeginRatio() const { return m_ends.BeginRatio; }
    double EndRatio() const { return m_ends.EndRatio; }
    /// As read from a file; the path is kept.
    void SetEnds(int beginSide, double beginRatio, int endSide, double endRatio);
    int HitSegment() const { return m_hitSegment; }
    int DragSegment() const { return m_ends.DragSegment; }
    int MaxPoints() const { return m_maxPoints; }
    TvDBDPolyLineFloatObject* Line() const { return m_line; }

    void Reroute();
    /// Moves segment Index to the absolute coordinate: x of a vertical segment, y of a horizontal one.
    void MoveSegment(int index, int value);
    void NormalizeRoute(QPolygon& points, TRouteEnds& ends) const;
    bool IsRouteValid(const QPolygon& points) const;
    QPoint AttachPoint(int side, const TRectL& r, double ratio) const;
    void EndMoved(TvDBDFloatObject* object);
    /// While set, a moved end updates only the path, as the connector's update would: a reroute is to follow, whose
    /// update places everything else from the state that the path leaves. Reroute clears it.
    bool RerouteFollows() const { return m_rerouteFollows; }
    void SetRerouteFollows(bool value) { m_rerouteFollows = value; }
    /// An end of the connector moved: the connector follows it, in full or, while a reroute follows, by its path.
    void FollowEnd(TvDBDFloatObject* object);

    // The path, forwarded to the line.
    int PointCount() const { return m_line->PointCount(); }
    QPoint GetPoint(int i) const { return m_line->GetPoint(i); }
    QPoint GetPointAbs(int i) const { return m_line->GetPointAbs(i); }

    /// After every change of the path; relations place their symbols and label.
    virtual void PathChanged() {}

    void BeginCapture() override { m_ends.DragSegment = m_hitSegment; }
    TvDBDFloatObject* EndCapture() override
    {
        m_ends.DragSegment = -1;
        return this;
    }
    void DoUpdate(quint8 changes, bool& parentChanged) override;
    quint8 HitTest(TvDBDesignWindow* window, QPoint pointL, TvDBDFloatObject*& object) override;
    void MouseMove(TvDBDesignWindow* window, TShiftState shift, quint8 hitCode, QPoint point, QPoint pointL) override;

protected:
    void Construct() override;
    void Destroy() override;

private:
    TRectL ObjectRect(TvDBDFloatObject* object) const;
    bool MoveCore(QPolygon& points, TRouteEnds& ends, int& index, int value) const;
    /// Points, the path, reattached at the end's object where it stands now.
    void Reattach(bool begin, QPolygon& points);
    /// The path after the moved ends: reattached at them and normalised, set on the line or, until the reroute, kept
    /// aside.
    void FollowDirtyEnds(bool toLine);

    TvDBDFloatObject* m_begin = nullptr;
    TvDBDFloatObject* m_end = nullptr;
    TRectL m_beginRect, m_endRect;
    TRouteEnds m_ends;
    int m_hitSegment = -1;
    int m_maxPoints = 6;
    bool m_beginDirty = false;
    bool m_endDirty = false;
    bool m_rerouteFollows = false;
    /// The path followed while a reroute follows, not yet on the line.
    std::optional<QPolygon> m_followedPath;
    TvDBDPolyLineFloatObject* m_line = nullptr;
};

} // namespace quillon
