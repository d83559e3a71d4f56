/*
 * Declares a grid whose cell contents live in a store of its own, with the overrides that keep the
 * store in step with the base grid's edits, moves and counts.
 */
#pragma once

#include "foundation/cell_store.h"
#include "transfer/preview/custom_grid.h"

namespace quillon {

class TKeshWideStringGrid : public TKeshCustomGrid {
public:
    explicit TKeshWideStringGrid(QWidget* parent = nullptr);

    const TCellStore& Cells() const { return m_cells; }
    /// Shows what a reader has filled; the grid takes its counts.
    void SetCells(TCellStore cells);
    const QString& CellText(int col, int row) const { return m_cells.CellText(col, row); }
    void SetCellText(int col, int row, const QString& text);
    void* CellObject(int col, int row) const { return m_cells.CellObject(col, row); }
    void SetCellObject(int col, int row, void* object);

protected:
    void PaintCell(QPainter& painter, QPoint cell, QRect bounds, TGridDrawState state) override;
    QString GetEditorText(QPoint cell) override;
    void SetEditorText(QPoint cell, const QString& text) override;
    void AfterColumnMove(int from, int to) override;
    void AfterRowMove(int from, int to) override;
    void CountsChanged() override;

private:
    // Both setters end here, after the store has the new value, since the editor and the repaint
    // read it from there.
    void CellChanged(QPoint cell);

    TCellStore m_cells;
};

} // namespace quillon
