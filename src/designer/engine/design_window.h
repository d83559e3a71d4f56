#pragma once

// The control that shows the model's current page through its own view port, and turns mouse and keyboard input into
// selection, rubber bands, dragging, keyboard moves, zooming and scrolling. Overlays (rubber band, drag outlines, the
// resize rectangle) are painted on top of the page and repaint only their own frames. GUI thread.

#include "designer/engine/model.h"

#include <QAbstractScrollArea>
#include <QBasicTimer>
#include <QFontMetrics>

#include <optional>

namespace quillon {

class TvDBDesignWindow : public QAbstractScrollArea {
    Q_OBJECT
public:
    enum TMode : quint8 {
        dmIdle = 0,
        dmRubberBand = 1,
        dmDrag = 2,
        dmHandOpen = 3,
        dmHandGrab = 4,
        dmZoomRect = 5,
        dmCreateRelation = 6,
        dmCreateTable = 7,
        dmCreateVirtualRelation = 8,
        dmCreateComment = 9,
        dmDoubleClicked = 10,
    };

    explicit TvDBDesignWindow(QWidget* parent = nullptr);
    ~TvDBDesignWindow() override;

    TvDBDCustomModel* Model() const { return m_model; }
    void SetModel(TvDBDCustomModel* model);
    TvDBDCustomModelPage* Page() const { return m_page; }
    TvDBDPageViewPort* ViewPort() const { return m_viewPort; }
    /// The scaling of the view port; zoom 100 and origin 0 without one.
    TvDBDScalingSystem Scaling() const;

    static constexpr int DefaultZoomMin = 5, DefaultZoomMax = 1000;
    int DefZoom = 100;
    int ZoomMin() const { return m_zoomMin; }
    int ZoomMax() const { return m_zoomMax; }
    void SetZoomMin(int value);
    void SetZoomMax(int value);
    bool ReadOnly = false;

    int XOrg() const;
    int YOrg() const;
    int Zoom() const;
    void SetXOrg(int value);
    void SetYOrg(int value);
    int SetZoom(int zoom);

    TMode Mode() const { return m_mode; }
    void SetMode(TMode mode);
    void StartZoomRect();
    void CancelMode();
    int ZoomForRect(const TRectL& r) const;
    void ZoomToRect(const TRectL& r, bool limitTo100);
    TRectL ContentBounds() const;
    int FitZoom() const { return ZoomForRect(ContentBounds()); }
    void ZoomToFit() { ZoomToRect(ContentBounds(), true); }
    TRectL GetVisibleRectL() const;
    void StartDrag();
    void HideHint();
    void MoveSelectionBy(int sx, int sy);

    /// The overlay rectangle of a box being resized, in logical units; empty to hide it.
    void SetSizingRect(const TRectL& rectL);

    // Called by the model and the page.
    void SetPage(TvDBDCustomModelPage* page);
    void ObjectRemoved(TvDBDFloatObject* object);
    void FocusChanged() {}
    void InvalidateRegion(const QRegion& region) { viewport()->update(region); }
    void UpdateScrollBars();

    quint8 HitCode() const { return m_hitCode; }
    TvDBDFloatObject* CapturedObject() const { return m_captured; }
    const std::vector<TvDBDFloatObject*>& DragList() const { return m_dragList; }
    const std::vector<TRectL>& DragOutlines() const { return m_dragOutlines; }

    /// What the last paint did, for tests and benchmarks: the objects painted and the region repainted.
    int LastPaintedObjects = 0;
    QRegion LastPaintedRegion;

signals:
    void ZoomChanged();
    void OrgChanged();
    void ModeChanged();
    void Painted();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void leaveEvent(QEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    void MouseDown(Qt::MouseButton button, TShiftState shift, QPoint point);
    void MouseMove(TShiftState shift, QPoint point);
    void MouseUp(Qt::MouseButton button, TShiftState shift, QPoint point);
    void UpdateCursor();
    void ZoomedOrScrolled(bool zoom);
    QRegion OverlayRegion() const;
    void UpdateOverlays(const QRegion& before);
    void PaintOverlays(QPainter& painter);
    void ShowHint();

    TvDBDCustomModel* m_model = nullptr;
    TvDBDCustomModelPage* m_page = nullptr;
    TvDBDPageViewPort* m_viewPort = nullptr;
    int m_zoomMin = DefaultZoomMin;
    int m_zoomMax = DefaultZoomMax;
    TMode m_mode = dmIdle;
    TRectL m_rubberBandL;
    std::vector<TvDBDFloatObject*> m_dragList;
    std::vector<TRectL> m_dragOutlines;
    std::vector<bool> m_dragOutlineFlags;
    TRectL m_dragBoundsL;
    QPoint m_grabOffsetL;
    TRectL m_sizingRectL;
    std::optional<QPoint> m_lastPointL;
    QPoint m_downPointL, m_downPoint;
    quint8 m_hitCode = 0;
    TvDBDFloatObject* m_captured = nullptr;
    bool m_buttonDown = false;
    bool m_settingScrollBars = false;
    QBasicTimer m_hintTimer, m_hintHideTimer, m_scrollTimer;
};

/// A hint's text broken at blanks into lines no wider than the width, its own line breaks kept; a word wider than the
/// width stands alone on its line.
QString WrapHintText(const QString& text, const QFontMetrics& metrics, int width);

/// The cursors of the tools and modes, drawn by the program.
QCursor DesignCursor(TvDBDesignWindow::TMode mode);

} // namespace quillon
