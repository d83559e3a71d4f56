#pragma once

#include "datagrid/print/grid_report.h"

#include <QAbstractScrollArea>

namespace quillon {

/// The pages of a report side by side and below each other. It paints only those that are in sight.
class TPagePreview final : public QAbstractScrollArea {
public:
    explicit TPagePreview(QWidget* parent = nullptr);

    /// Not owned; may be null.
    void SetReport(const TReportPages* report);
    int ZoomPercent() const { return qRound(Zoom() * 100); }
    void SetZoomPercent(int percent);
    /// Follows the size of the window. With no rows, only the width has to fit.
    void FitPages(int columns, int rows);
    int ActivePage() const { return m_activePage; }
    void SetActivePage(int page);

    TReportPages::TShown Shown;
    bool ShowMargins = true;
    std::function<void(int page)> OnPageClicked;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    double Zoom() const;
    /// A page with the gap around it.
    QSize Slot() const;
    int Columns() const;
    QRect PageRect(int page) const;
    std::pair<int, int> PagesInSight() const;
    void Arrange();

    const TReportPages* m_report = nullptr;
    int m_percent = 100;
    /// The pages that have to fit; empty while the zoom is a percentage.
    QSize m_fit{0, 0};
    int m_activePage = 0;
};

} // namespace quillon
