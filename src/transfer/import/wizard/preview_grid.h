#pragma once

#include "transfer/preview/string_grid.h"

#include <QColor>

#include <functional>

namespace quillon {

/// A read-only preview of a source's cells on a page of the import wizard. Its page decides the colours of each cell;
/// a whole column can be marked as the one that the focused field takes. GUI thread only.
class TImportPreviewGrid : public TKeshWideStringGrid {
public:
    struct TCellColors {
        QColor Background;
        QColor Text;
    };

    explicit TImportPreviewGrid(QWidget* parent = nullptr);

    /// Asked for every painted cell; it comes with the colours of a plain cell. `selected` tells whether the cell is in
    /// the marked column or, without one, in the grid's own selection.
    std::function<void(QPoint cell, bool selected, TCellColors& colors)> OnGetCellColors;
    /// A press of a mouse button on a cell, after the grid has moved its current cell there.
    Event<QPoint, Qt::KeyboardModifiers> OnCellMouseDown;
    /// The user has made another cell current, by the mouse or the keys.
    Event<> OnUserSelectionChanged;
    Event<QKeyEvent&> OnKeyDown;
    Event<> OnExit;

    /// -1 marks none.
    void SelectColumn(int column);
    int SelectedColumn() const { return m_selectedColumn; }
    bool IsCellSelected(QPoint cell) const;

protected:
    void PaintCell(QPainter& painter, QPoint cell, QRect bounds, TGridDrawState state) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    int m_selectedColumn = -1;
};

} // namespace quillon
