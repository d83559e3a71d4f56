/*
 * Draws preview cells in colours that the owner can override, and passes mouse, key and focus
 * events on to it. Input goes to the base grid before the current cell is compared with the
 * earlier one, so OnUserSelectionChanged comes once the move is done. A marked column takes the
 * place of the grid's own selection when a cell is painted.
 */
#include "transfer/import/wizard/preview_grid.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace quillon {

TImportPreviewGrid::TImportPreviewGrid(QWidget* parent) : TKeshWideStringGrid(parent)
{
    // PaintCell fills the background itself, so the base class must not draw its highlight or
    // focus frame.
    DefaultDrawing = false;
    SetFixedCols(0);
    SetFixedRows(0);
    SetOptions({goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRangeSelect, goColSizing, goThumbTracking});
    SetDefaultRowHeight(fontMetrics().height() + 4);
}

void TImportPreviewGrid::SelectColumn(int column)
{
    // A column outside the grid counts as none, so the cells have to be in place before one is
    // marked.
    m_selectedColumn = column >= 0 && column < ColCount() ? column : -1;
    viewport()->update();
}

bool TImportPreviewGrid::IsCellSelected(QPoint cell) const
{
    if (m_selectedColumn >= 0)
        return cell.x() == m_selectedColumn;
    return hasFocus() && Selection().contains(cell);
}

void TImportPreviewGrid::PaintCell(QPainter& painter, QPoint cell, QRect bounds, TGridDrawState)
{
    TCellColors colors{palette().color(QPalette::Base), palette().color(QPalette::Text)};
    const bool selected = IsCellSelected(cell);
    if (selected) {
        colors.Background = palette().color(QPalette::Highlight);
        colors.Text = palette().color(QPalette::HighlightedText);
    }
    // Comes after the highlight, so the owner has the last word on both colours.
    if (OnGetCellColors)
        OnGetCellColors(cell, selected, colors);
    painter.fillRect(bounds, colors.Background);
    painter.setPen(colors.Text);
    constexpr int MostShown = 1000;
    painter.drawText(bounds.adjusted(2, 0, -2, 0), Qt::AlignVCenter | Qt::TextSingleLine,
                     CellText(cell.x(), cell.y()).left(MostShown));
}

void TImportPreviewGrid::mousePressEvent(QMouseEvent* event)
{
    const QPoint before = CurrentCell();
    TKeshWideStringGrid::mousePressEvent(event);
    const QPoint cell = CellAt(event->position().toPoint());
    if (cell.x() < 0 || cell.y() < 0)
        return;
    OnCellMouseDown(cell, event->modifiers());
    // A left press reports even if the current cell is the same; other buttons report only a real
    // change.
    if (CurrentCell() != before || event->button() == Qt::LeftButton)
        OnUserSelectionChanged();
}

void TImportPreviewGrid::keyPressEvent(QKeyEvent* event)
{
    OnKeyDown(*event);
    // Qt delivers key events already accepted, so a handler has to ignore these three keys for
    // them to reach the grid.
    if (event->isAccepted()
        && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Escape))
        return;
    const QPoint before = CurrentCell();
    TKeshWideStringGrid::keyPressEvent(event);
    if (CurrentCell() != before)
        OnUserSelectionChanged();
}

void TImportPreviewGrid::focusOutEvent(QFocusEvent* event)
{
    TKeshWideStringGrid::focusOutEvent(event);
    OnExit();
}

} // namespace quillon
