#pragma once

#include <QString>

#include <functional>
#include <unordered_map>
#include <vector>

namespace quillon {

class TKeshWideStringGridStrings;

/// The cells of a string grid or a sheet, each a text and an object that is not owned. An empty cell takes no memory.
/// Columns and rows count from 0 and are not bounded by the counts; a negative one throws EError.
class TCellStore {
public:
    int ColCount = 0;
    int RowCount = 0;

    const QString& CellText(int col, int row) const;
    void SetCellText(int col, int row, QString text);
    void* CellObject(int col, int row) const;
    void SetCellObject(int col, int row, void* object);

    TKeshWideStringGridStrings RowStrings(int row);
    TKeshWideStringGridStrings ColStrings(int col);

    /// Raises the counts so that they include the cell.
    void Cover(int col, int row);
    /// Visits the cells that are not empty, row by row.
    void VisitAll(const std::function<void(int col, int row, const QString& text)>& visit) const;

    /// The columns or rows between the two places close up.
    void MoveColumn(int from, int to);
    void MoveRow(int from, int to);
    /// The rows below move up, and RowCount shrinks.
    void DeleteRow(int row);

private:
    struct TCell {
        int Col = 0;
        QString Text;
        void* Object = nullptr;
    };
    /// Sorted by column.
    using TRow = std::vector<TCell>;

    const TCell* Find(int col, int row) const;
    void Put(int row, TCell cell);
    void RenumberRows(const std::function<int(int)>& newPlace);

    std::unordered_map<int, TRow> m_rows;
    std::size_t m_lastRowSize = 0;
};

/// One row or column of a TCellStore as a list. It shows whatever lies at its place, and must not outlive the store.
class TKeshWideStringGridStrings {
public:
    TKeshWideStringGridStrings(TCellStore& cells, Qt::Orientation orientation, int index);

    int Count() const { return m_isRow ? m_cells.ColCount : m_cells.RowCount; }
    const QString& TextAt(int at) const { return m_cells.CellText(Col(at), Row(at)); }
    void SetTextAt(int at, const QString& text) { m_cells.SetCellText(Col(at), Row(at), text); }
    void* ObjectAt(int at) const { return m_cells.CellObject(Col(at), Row(at)); }
    void SetObjectAt(int at, void* object) { m_cells.SetCellObject(Col(at), Row(at), object); }

    /// Fills the first place without text, with a blank for an empty text, and answers it; -1 when there is none.
    int AppendText(const QString& text);
    /// Takes as many of the texts as fit.
    void AssignFrom(const QStringList& texts);
    void RemoveAll();

private:
    int Col(int at) const { return m_isRow ? at : m_index; }
    int Row(int at) const { return m_isRow ? m_index : at; }

    TCellStore& m_cells;
    bool m_isRow;
    int m_index;
};

/// Where a place in a list ends up when the item at `from` moves to `to` and those between close up.
int PlaceAfterMove(int place, int from, int to);

/// Throws the error for an index that a list does not have.
[[noreturn]] void ThrowListIndexError(qsizetype index);

} // namespace quillon
