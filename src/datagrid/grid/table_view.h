#pragma once

#include "datagrid/grid/view.h"

#include <QPointer>

namespace quillon {

class TGridHeader;
class TLevelTabs;

/// Records as rows, with groups, summaries, a row for a new record, and the detail levels of expanded rows. It scrolls
/// by lines, so a page costs the same wherever it is.
class TGridTableView final : public TGridView {
public:
    TGridTableView(TGridLevel& level, std::optional<TRow> masterKey, QWidget* parent = nullptr);
    ~TGridTableView() override;

    QRect CellRect(int line, int column) const override;
    void SetAllExpanded(bool expanded) override;
    void ApplyBestFit() override;
    bool Expand(int line, std::optional<bool> expanded) override;

private:
    struct TPlacedLine {
        int Line;
        int Top;
        /// With its details.
        int Height;
    };

    TCell CellAt(QPoint point) const override;
    void EnsureVisible(int line, int column) override;
    void UpdateGeometry() override;
    TCell ArrowStep(int key) const override;
    void FollowData(DataChange change) override;
    bool PaintsInTwoTurns() const override { return true; }
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

    bool ShowsNewItemRow() const;
    bool ShowsDetails(int line) const;
    int IndicatorWidth() const;
    /// Where the first column begins.
    int LeftMargin() const;
    QRect LinesArea() const;
    int HeightOf(int line) const;
    /// The first line of a page that ends with this one.
    int TopLineFor(int lastLine) const;
    QRect ExpanderRect(const TPlacedLine& placed) const;
    int BestWidth(int column);
    void MeasureNewColumns();
    void PlaceDetails();
    void DropDetails();

    void PaintRecord(QPainter& painter, const TPlacedLine& placed, const QList<int>& columns);
    void PaintSummaries(QPainter& painter, const QRect& band, int group, const QList<int>& columns);
    void PaintMargin(QPainter& painter, const TPlacedLine& placed);
    QRect ColumnRect(int column, int top) const;

    TGridHeader* m_header;
    std::vector<TPlacedLine> m_placed;
    bool m_allDetailsShown = false;
    QSet<TBookmark> m_toggledDetails;
    /// Only of the rows that are in sight.
    QHash<TBookmark, QPointer<TLevelTabs>> m_details;
    bool m_updating = false;
    /// By column, until events come round or the data changes.
    QHash<int, int> m_bestWidths;
};

} // namespace quillon
