#pragma once

#include "datagrid/grid/level.h"

#include <QHeaderView>

#include <optional>

class QStandardItemModel;

namespace quillon {

/// The column captions of a table view. A click sorts (with Shift by several columns, with Ctrl no longer), the arrow
/// opens the column's filter, and a caption that is dragged onto the box above groups by it.
class TGridHeader final : public QHeaderView {
    Q_OBJECT

public:
    TGridHeader(TGridLevel& level, QWidget* parent);

    /// Takes the level's columns; they are stretched or squeezed to `fitWidth` unless that is 0.
    void Update(int fitWidth);
    /// The room that a caption needs.
    int CaptionWidth(int column) const;

signals:
    /// Of one column, or with -1 of all.
    void BestFitRequested(int column);

private:
    void paintSection(QPainter* painter, const QRect& rect, int column) const override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

    bool CanSort(int column) const;
    bool CanFilter(int column) const;
    bool CanGroup(int column) const;
    int GlyphWidth() const { return fontMetrics().height(); }
    void ToggleSorting(int column, Qt::KeyboardModifiers modifiers);
    void ToggleGrouping(int column);

    TGridLevel& m_level;
    QStandardItemModel* m_model;
    bool m_updating = false;
    int m_draggedColumn = -1;
    /// The metrics of the captions, and the font that they are made from, kept since finding a font costs far more
    /// than measuring with it.
    struct TCaptionFont {
        QFont Font;
        QFontMetrics Metrics;
    };
    mutable std::optional<TCaptionFont> m_captionFont;
};

} // namespace quillon
