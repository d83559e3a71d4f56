#pragma once

// The shapes that boxes, rows, sizing frames, relation lines and notation symbols are made of: a rectangle with text,
// icon, border and curved corners; one that remembers its normal colours; the eight-handle sizing frame; an ellipse;
// a polyline (the path of a connector) and a polygon. GUI thread.

#include "designer/engine/float_object.h"

#include <QPolygon>

namespace quillon {

/// DrawText flags of diagram objects, as stored in files.
enum TTextFlag : quint32 {
    tfAlignLeft = 1,
    tfAlignRight = 2,
    tfAlignHCenter = 4,
    tfAlignTop = 8,
    tfAlignBottom = 16,
    tfAlignVCenter = 32,
    tfSingleLine = 64,
    tfWordBreak = 1024,
};
/// The Qt alignment and wrapping of stored text flags.
int TextFlagsToQt(quint32 flags);

class TvDBDRectObject : public TvDBDFloatObject {
    DIAGRAM_CLASS(TvDBDRectObject)
public:
    using TvDBDFloatObject::TvDBDFloatObject;

    const TRectL& RectL() const { return m_rect; }
    TRectL GetRect() const { return LocalToAbs(m_rect); }
    void SetRect(const TRectL& r);
    bool AutoSize() const { return m_autoSize; }
    void SetAutoSize(bool value);
    int BorderWidth() const { return m_borderWidth; }
    void SetBorderWidth(int width);
    int CornerWidth() const { return m_cornerWidth; }
    int CornerHeight() const { return m_cornerHeight; }
    void SetCornerWidth(int width);
    void SetCornerHeight(int height);
    void SetWordWrap(bool value);
    bool CenterIcon() const { return m_centerIcon; }
    void SetCenterIcon(bool value) { m_centerIcon = value; }
    int TopMargin() const { return m_topMargin; }
    void SetTopMargin(int margin);

    virtual void DrawFrame(QPainter& painter, bool onScreen, const TvDBDScalingSystem& scaling);
    /// Whether the colours show the selection, so that prints and pictures take the normal colours instead.
    virtual bool ShowsSelectionLook() const { return false; }
    virtual QSize MeasureContent();
    virtual QRegion GetFillRegion(const TvDBDScalingSystem& scaling);
    virtual void DoAutoSize();
    /// The rectangles that DoAutoSize gives the object, from its text, font and icon as they are now.
    struct TAutoLayout {
        TRectL Rect, Icon, Text;
        bool operator==(const TAutoLayout&) const = default;
    };
    TAutoLayout AutoLayout();

    void CalcBounds() override { m_objRect = m_rect; }
    void SetWidth(int w) override;
    void SetHeight(int h) override;
    void DoUpdate(quint8 changes, bool& parentChanged) override;
    void Paint(QPainter& painter, const QRegion& region, bool onScreen, const TvDBDScalingSystem& scaling) override;
    bool IntersectsRegion(const QRegion& region, const TvDBDScalingSystem& scaling) override;
    QRegion GetRegion(const TvDBDScalingSystem& scaling) override;
    quint8 HitTest(TvDBDesignWindow* window, QPoint pointL, TvDBDFloatObject*& object) override;
    const TvDBDObjectAttr& GetStyle() const override;

    /// Draws a text into a logical rectangle with the painter's font and colour; on screen, a text too small to read
    /// is drawn as a grey pattern.
    static void DrawObjectText(QPainter& painter, const QString& text, const TRectL& rectL, quint32 flags,
                               bool onScreen, const TvDBDScalingSystem& scaling);

protected:
    void Construct() override;

    bool m_autoSize = false;
    int m_borderWidth = 1;
    int m_cornerWidth = 0;
    int m_cornerHeight = 0;
    TRectL m_rect{0, 0, 100, 100};
    bool m_centerIcon = true;
    int m_topMargin = 0;
};

class TvDBDSelectableObject : public TvDBDRectObject {
    DIAGRAM_CLASS(TvDBDSelectableObject)
public:
    using TvDBDRectObject::TvDBDRectObject;
    TColor NormalBrushColor() const override { return m_normalBrush; }
    TColor NormalFontColor() const override { return m_normalFont; }
    void SetNormalBrushColor(TColor c) override { m_normalBrush = c; }
    void SetNormalFontColor(TColor c) override { m_normalFont = c; }
    /// A selected object, or a part of a selected box.
    bool ShowsSelectionLook() const override { return m_selected || (m_parent && m_parent->Selected()); }

protected:
    TColor m_normalBrush = clWhite;
    TColor m_normalFont = clBlack;
};

/// The sizing frame: BorderWidth is the size of its eight handles, numbered clockwise from the top-left corner.
class TvDBDResizeRectObject : public TvDBDRectObject {
    DIAGRAM_CLASS(TvDBDResizeRectObject)
public:
    using TvDBDRectObject::TvDBDRectObject;
    static TRectL HandleRect(int index, const TRectL& r, int size);
    quint8 HitHandle(QPoint pointL, int& index) const;

    void Paint(QPainter& painter, const QRegion& region, bool onScreen, const TvDBDScalingSystem& scaling) override;
    bool IntersectsRegion(const QRegion&, const TvDBDScalingSystem&) override { return false; }
    quint8 HitTest(TvDBDesignWindow* window, QPoint pointL, TvDBDFloatObject*& object) override;
};

class TvDBDEllipseObject : public TvDBDFloatObject {
    DIAGRAM_CLASS(TvDBDEllipseObject)
public:
    using TvDBDFloatObject::TvDBDFloatObject;
    QPoint CenterL() const { return m_center; }
    void SetCenter(QPoint p);
    void SetCenterAbs(QPoint p) { SetCenter(AbsToLocal(p)); }
    QPoint GetCenterAbs() const { return m_center + GetBasePoint(); }
    void SetRadiusX(int r);
    void SetRadiusY(int r);
    int RadiusX() const { return m_radiusX; }
    int RadiusY() const { return m_radiusY; }

    void CalcBounds() override;
    void Paint(QPainter& painter, const QRegion& region, bool onScreen, const TvDBDScalingSystem& scaling) override;
    bool IntersectsRegion(const QRegion& region, const TvDBDScalingSystem& scaling) override;
    QRegion GetRegion(const TvDBDScalingSystem& scaling) override;
    quint8 HitTest(TvDBDesignWindow* window, QPoint pointL, TvDBDFloatObject*& object) override;

private:
    QPoint m_center;
    int m_radiusX = 0;
    int m_radiusY = 0;
};

class TvDBDPolyLineFloatObject : public TvDBDFloatObject {
    DIAGRAM_CLASS(TvDBDPolyLineFloatObject)
public:
    using TvDBDFloatObject::TvDBDFloatObject;
    const QPolygon& Points() const { return m_points; }
    /// Replaces all points in one bracket.
    void SetPoints(const QPolygon& points);
    int AddPoint(QPoint p);
    int AddPointAbs(QPoint p) { return AddPoint(AbsToLocal(p)); }
    void InsertPoint(int index, QPoint p);
    void SetPoint(int index, QPoint p);
    QPoint GetPoint(int index) const { return m_points[index]; }
    QPoint GetPointAbs(int index) const { return m_points[index] + GetBasePoint(); }
    int PointCount() const { return static_cast<int>(m_points.size()); }
    void ClearPoints();
    /// The first segment within the tolerance of the point, -1 when none.
    int FindSegment(QPoint pointL, int tolerance) const;

    void CalcBounds() override;
    void Paint(QPainter& painter, const QRegion& region, bool onScreen, const TvDBDScalingSystem& scaling) override;
    bool IntersectsRegion(const QRegion& region, const TvDBDScalingSystem& scaling) override;
    QRegion GetRegion(const TvDBDScalingSystem& scaling) override;
    quint8 HitTest(TvDBDesignWindow* window, QPoint pointL, TvDBDFloatObject*& object) override;

protected:
    QPolygon DevicePoints(const TvDBDScalingSystem& scaling) const;
    QPolygon m_points;
};

class TvDBDPolygonObject : public TvDBDPolyLineFloatObject {
    DIAGRAM_CLASS(TvDBDPolygonObject)
public:
    using TvDBDPolyLineFloatObject::TvDBDPolyLineFloatObject;
    void Paint(QPainter& painter, const QRegion& region, bool onScreen, const TvDBDScalingSystem& scaling) override;
    bool IntersectsRegion(const QRegion& region, const TvDBDScalingSystem& scaling) override;
    QRegion GetRegion(const TvDBDScalingSystem& scaling) override;
    quint8 HitTest(TvDBDesignWindow* window, QPoint pointL, TvDBDFloatObject*& object) override;
};

/// The dash pattern of a pen style, in pixels.
QVector<qreal> DashPattern(TPenStyle style);

} // namespace quillon
