/*
 * Keeps the cells of a grid sparsely, as a hash map from the row number to a vector of cells
 * sorted by column. Reads go through Find and writes through Put, which drops a cell once it has
 * neither text nor object. Moves and deletions renumber what is stored, and the list view of one
 * row or column uses the same cell accessors. Storing a cell leaves the counts alone; Cover raises
 * them and DeleteRow lowers one.
 */
#include "foundation/cell_store.h"

#include "foundation/errors.h"
#include "foundation/localized_text.h"

#include <QStringList>

#include <algorithm>

namespace quillon {
namespace {

/// A new row gets room for as many cells as the one before it, up to this number.
constexpr std::size_t MostReservedCells = 32;

void CheckPlace(int col, int row)
{
    if (col < 0 || row < 0)
        ThrowListIndexError(row < 0 ? row : col);
}

} // namespace

// Moving 1 to 3 sends 1 to 3, 2 to 1 and 3 to 2, while 0 and 4 stay. No two places end up the
// same, which RenumberRows relies on.
int PlaceAfterMove(int place, int from, int to)
{
    if (place == from)
        return to;
    if (place > from && place <= to)
        return place - 1;
    return place < from && place >= to ? place + 1 : place;
}

void ThrowListIndexError(qsizetype index)
{
    throw EError(Tr("List index out of bounds (%d)", index));
}

const TCellStore::TCell* TCellStore::Find(int col, int row) const
{
    // A column is only checked in a row that holds cells.
    CheckPlace(0, row);
    const auto found = m_rows.find(row);
    if (found == m_rows.end())
        return nullptr;
    // A negative column would pass the size test below and index before the first cell.
    CheckPlace(col, row);
    const TRow& cells = found->second;
    // In a row filled from column 0 without gaps each cell lies at the index of its column; other
    // rows need the search.
    if (col < std::ssize(cells) && cells[col].Col == col)
        return &cells[col];
    const auto cell = std::ranges::lower_bound(cells, col, {}, &TCell::Col);
    return cell != cells.end() && cell->Col == col ? &*cell : nullptr;
}

void TCellStore::Put(int row, TCell cell)
{
    CheckPlace(cell.Col, row);
    const bool isEmpty = cell.Text.isEmpty() && !cell.Object;
    if (isEmpty && !m_rows.contains(row))
        return;
    TRow& cells = m_rows[row];
    if (cells.empty())
        cells.reserve(std::min(m_lastRowSize, MostReservedCells));
    const bool isLast = cells.empty() || cells.back().Col < cell.Col;
    const auto place = isLast ? cells.end() : std::ranges::lower_bound(cells, cell.Col, {}, &TCell::Col);
    const bool exists = place != cells.end() && place->Col == cell.Col;
    if (exists && isEmpty)
        cells.erase(place);
    else if (exists)
        *place = std::move(cell);
    else if (!isEmpty)
        cells.insert(place, std::move(cell));
    m_lastRowSize = cells.size();
}

const QString& TCellStore::CellText(int col, int row) const
{
    static const QString Empty;
    const TCell* cell = Find(col, row);
    return cell ? cell->Text : Empty;
}

void TCellStore::SetCellText(int col, int row, QString text)
{
    // The object is read back and stored again, because Put replaces the whole cell.
    Put(row, {col, std::move(text), CellObject(col, row)});
}

void* TCellStore::CellObject(int col, int row) const
{
    const TCell* cell = Find(col, row);
    return cell ? cell->Object : nullptr;
}

void TCellStore::SetCellObject(int col, int row, void* object)
{
    Put(row, {col, CellText(col, row), object});
}

TKeshWideStringGridStrings TCellStore::RowStrings(int row)
{
    return {*this, Qt::Horizontal, row};
}

TKeshWideStringGridStrings TCellStore::ColStrings(int col)
{
    return {*this, Qt::Vertical, col};
}

void TCellStore::Cover(int col, int row)
{
    ColCount = std::max(ColCount, col + 1);
    RowCount = std::max(RowCount, row + 1);
}

void TCellStore::VisitAll(const std::function<void(int, int, const QString&)>& visit) const
{
    std::vector<int> rows;
    for (const auto& [row, cells] : m_rows)
        rows.push_back(row);
    // The map has no order of its own. The visitor must not add or remove cells while these loops
    // run.
    std::ranges::sort(rows);
    for (const int row : rows)
        for (const TCell& cell : m_rows.at(row))
            visit(cell.Col, row, cell.Text);
}

void TCellStore::MoveColumn(int from, int to)
{
    CheckPlace(from, to);
    for (auto& [row, cells] : m_rows) {
        for (TCell& cell : cells)
            cell.Col = PlaceAfterMove(cell.Col, from, to);
        // Find and Put search by column, so the order has to be restored after the renumbering.
        std::ranges::sort(cells, {}, &TCell::Col);
    }
}

void TCellStore::MoveRow(int from, int to)
{
    CheckPlace(from, to);
    RenumberRows([from, to](int row) { return PlaceAfterMove(row, from, to); });
}

void TCellStore::DeleteRow(int row)
{
    if (row < 0 || row >= RowCount)
        return;
    // The row has to go before the others move up, or it would still hold the place that the next
    // one takes.
    m_rows.erase(row);
    RenumberRows([row](int other) { return other > row ? other - 1 : other; });
    --RowCount;
}

void TCellStore::RenumberRows(const std::function<int(int)>& newPlace)
{
    // A fresh map keeps moved rows from meeting those not yet moved. As emplace does not replace a
    // row, newPlace must give each row a different number.
    std::unordered_map<int, TRow> rows(m_rows.size());
    for (auto& [row, cells] : m_rows)
        rows.emplace(newPlace(row), std::move(cells));
    m_rows = std::move(rows);
}

TKeshWideStringGridStrings::TKeshWideStringGridStrings(TCellStore& cells, Qt::Orientation orientation, int index)
    : m_cells(cells), m_isRow(orientation == Qt::Horizontal), m_index(index)
{
}

int TKeshWideStringGridStrings::AppendText(const QString& text)
{
    for (int at = 0; at < Count(); ++at) {
        if (TextAt(at).isEmpty()) {
            // The blank marks the place as taken, so that the next call goes on past it.
            SetTextAt(at, text.isEmpty() ? " " : text);
            return at;
        }
    }
    return -1;
}

void TKeshWideStringGridStrings::AssignFrom(const QStringList& texts)
{
    for (int at = 0; at < Count() && at < texts.size(); ++at)
        SetTextAt(at, texts[at]);
}

void TKeshWideStringGridStrings::RemoveAll()
{
    // A cell is only dropped when both its object and its text are gone. Going backwards spares
    // shifting the cells of a row that are removed next.
    for (int at = Count() - 1; at >= 0; --at) {
        SetObjectAt(at, nullptr);
        SetTextAt(at, {});
    }
}

} // namespace quillon
