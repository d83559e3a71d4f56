#pragma once

#include "datagrid/grid/view.h"

namespace quillon {

/// Each record as a card with a row for each column. The cards fill the view band by band, across or down.
class TGridCardView final : public TGridView {
public:
    TGridCardView(TGridLevel& level, std::optional<TRow> masterKey, QWidget* parent = nullptr);

    QRect CellRect(int line, int column) const override;

private:
    TCell CellAt(QPoint point) const override;
    void EnsureVisible(int line, int column) override;
    void UpdateGeometry() override;
    TCell ArrowStep(int key) const override;
    void paintEvent(QPaintEvent* event) override;

    /// The bands are columns of cards, side by side.
    bool BandsAreColumns() const;
    QRect CardRect(int line) const;
    std::pair<int, int> VisibleCards() const;

    QList<int> m_columns;
    /// A card with the gap before it.
    QSize m_pitch{1, 1};
    int m_cardsPerBand = 1;
    int m_captionWidth = 0;
};

} // namespace quillon
