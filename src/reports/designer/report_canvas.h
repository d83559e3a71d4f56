#pragma once

#include "reportengine/report.h"

#include <QImage>
#include <QWidget>

#include <functional>

namespace quillon {

/// The first report page of a report as the designer draws it: its bands one below the other, each with its caption,
/// and their objects, which the mouse places, selects, moves and sizes by their lower right corner. A band's caption
/// dragged onto another band moves the band there, and its lower edge sets its height. GUI thread.
class TReportCanvas final : public QWidget {
public:
    /// What a click on a band places; None selects and moves.
    enum class Tool { None, Text, Line, Picture, RichText };
    static constexpr int CaptionHeight = 16;

    explicit TReportCanvas(QWidget* parent = nullptr);

    /// Not owned; may be null.
    void SetPage(TReportPage* page);
    TReportPage* Page() const { return m_page; }
    void SetTool(Tool tool) { m_tool = tool; }

    TReportBand* SelectedBand() const;
    TReportObject* SelectedObject() const;
    void Select(int band, int object = -1);
    /// Where a band's area begins, in the canvas.
    QRectF BandRect(int band) const;
    /// The bands in the order in which they are drawn.
    std::vector<int> Order() const;
    void Changed();

    /// Told when the selection, or what is selected, changes.
    std::function<void()> OnSelected;
    /// A name that no object of the report has yet.
    std::function<QString(const QString& prefix)> NewName;
    /// What the picture tool places.
    QImage Picture;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    double Left() const;
    std::pair<int, int> HitTest(const QPointF& point) const;
    /// Puts the band before or after the other, and numbers the tops of all bands in their order again.
    void MoveBand(int band, int onto, bool after);

    TReportPage* m_page = nullptr;
    Tool m_tool = Tool::None;
    int m_band = -1;
    int m_object = -1;
    std::optional<QPointF> m_grab;
    /// A band's caption is being dragged.
    bool m_movingBand = false;
    /// The lower right corner of the object, or the lower edge of the band, is being dragged.
    bool m_sizingObject = false;
    bool m_sizingBand = false;
};

} // namespace quillon
