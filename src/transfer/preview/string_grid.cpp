/*
 * Keeps the texts and objects of a grid's cells in a cell store and feeds them to the base grid
 * for painting and editing. Changes from code go through CellChanged to the editor and the screen,
 * while edits and moves from the base grid are written to the store before the base method runs.
 */
#include "transfer/preview/string_grid.h"

#include <QPainter>

namespace quillon {

TKeshWideStringGrid::TKeshWideStringGrid(QWidget* parent) : TKeshCustomGrid(parent)
{
    // The base constructor cannot reach this override, so the store gets its first counts here.
    TKeshWideStringGrid::CountsChanged();
}

void TKeshWideStringGrid::SetCells(TCellStore cells)
{
    m_cells = std::move(cells);
    ResizeGrid(m_cells.ColCount, m_cells.RowCount);
    ReloadEditor();
}

void TKeshWideStringGrid::SetCellText(int col, int row, const QString& text)
{
    m_cells.SetCellText(col, row, text);
    CellChanged({col, row});
}

void TKeshWideStringGrid::SetCellObject(int col, int row, void* object)
{
    m_cells.SetCellObject(col, row, object);
    CellChanged({col, row});
}

void TKeshWideStringGrid::CellChanged(QPoint cell)
{
    // An open editor holds its own copy of the text, so it is reloaded when its cell changes.
    if (cell == CurrentCell())
        ReloadEditor();
    viewport()->update(CellBounds(cell));
}

void TKeshWideStringGrid::PaintCell(QPainter& painter, QPoint cell, QRect bounds, TGridDrawState state)
{
    // No cell is wide enough for more, and laying out a long text is slow.
    constexpr int MostShown = 1000;
    if (DefaultDrawing)
        painter.drawText(bounds.adjusted(2, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                         CellText(cell.x(), cell.y()).left(MostShown));
    TKeshCustomGrid::PaintCell(painter, cell, bounds, state);
}

QString TKeshWideStringGrid::GetEditorText(QPoint cell)
{
    QString text = CellText(cell.x(), cell.y());
    // The text is a copy, so a handler cannot alter the stored cell through it.
    OnGetEditText(cell, text);
    return text;
}

void TKeshWideStringGrid::SetEditorText(QPoint cell, const QString& text)
{
    // Writes to the store directly, because SetCellText of this class would reload the editor for
    // the current cell.
    m_cells.SetCellText(cell.x(), cell.y(), text);
    TKeshCustomGrid::SetEditorText(cell, text);
}

void TKeshWideStringGrid::AfterColumnMove(int from, int to)
{
    m_cells.MoveColumn(from, to);
    TKeshCustomGrid::AfterColumnMove(from, to);
}

void TKeshWideStringGrid::AfterRowMove(int from, int to)
{
    m_cells.MoveRow(from, to);
    TKeshCustomGrid::AfterRowMove(from, to);
}

void TKeshWideStringGrid::CountsChanged()
{
    m_cells.ColCount = ColCount();
    m_cells.RowCount = RowCount();
}

} // namespace quillon
