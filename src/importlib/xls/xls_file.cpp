/*
 * Loads a workbook from disk and answers cell queries on its sheets. TxlsFile::Open takes the
 * record stream out of a compound document, or the bare file as it is, and hands it to
 * LoadWorkbookStream. TxlsWorkSheet sorts its cells by row and then column when it is built, and
 * its binary searches depend on that order from then on.
 */
#include "importlib/xls/xls_file.h"

#include "foundation/files.h"
#include "foundation/format.h"
#include "foundation/text.h"
#include "importlib/xls/compound_file.h"

#include <QFileInfo>

#include <algorithm>

namespace quillon {
namespace {

// Row 2, column 3 becomes 2 * 256 + 3 = 515. Keys follow sheet order only while columns stay below
// 256.
int PlaceOf(const TbiffCell& cell)
{
    return cell.Row * XlsColumnCount + cell.Col;
}

} // namespace

TxlsWorkSheet::TxlsWorkSheet(QString name, std::vector<TbiffCell> cells)
    : m_name(std::move(name)), m_cells(std::move(cells))
{
    if (!std::ranges::is_sorted(m_cells, {}, PlaceOf))
        std::ranges::stable_sort(m_cells, {}, PlaceOf);
    for (const TbiffCell& cell : m_cells) {
        m_colCount = std::max(m_colCount, cell.Col + 1);
        // Cells arrive in row order, so the current row is the last so far, while First keeps the
        // value stored first: rows 2 and 7 give {2, 2}, then {2, 7}.
        m_columns.insert(cell.Col, {m_columns.value(cell.Col, {cell.Row, cell.Row}).First, cell.Row});
    }
}

std::span<const TbiffCell> TxlsWorkSheet::Rows(int first, int last) const
{
    const auto begin = std::ranges::lower_bound(m_cells, first, {}, &TbiffCell::Row);
    return {begin, std::ranges::upper_bound(begin, m_cells.end(), last, {}, &TbiffCell::Row)};
}

const TbiffCell* TxlsWorkSheet::GetCell(int row, int col) const
{
    if (row < 0 || row >= XlsRowCount)
        throw ExlsFileError(Format("Invalid Row (%d)", row));
    if (col < 0 || col >= XlsColumnCount)
        throw ExlsFileError(Format("Invalid Column (%d)", col));
    // For an empty place the search stops at the next cell or at the end, hence the check of both
    // coordinates.
    const auto found = std::ranges::lower_bound(m_cells, row * XlsColumnCount + col, {}, PlaceOf);
    return found != m_cells.end() && found->Row == row && found->Col == col ? &*found : nullptr;
}

std::optional<TxlsExtent> TxlsWorkSheet::RowExtent(int row) const
{
    const auto cells = Rows(row, row);
    return cells.empty() ? std::nullopt : std::optional(TxlsExtent{cells.front().Col, cells.back().Col});
}

std::optional<TxlsExtent> TxlsWorkSheet::ColExtent(int col) const
{
    return m_columns.contains(col) ? std::optional(m_columns.value(col)) : std::nullopt;
}

int TxlsWorkSheetList::IndexOfName(const QString& name) const
{
    const auto found = std::ranges::find_if(*this, [&](const auto& sheet) { return SameText(sheet.Name(), name); });
    return found != end() ? int(found - begin()) : -1;
}

void TxlsFile::Open()
{
    Clear();
    if (FileName.isEmpty())
        throw ExlsFileError("File name is not defined");
    if (!QFileInfo(FileName).isFile())
        throw ExlsFileError(Format("File %s does not exist", FileName));
    std::optional<QByteArray> stream = ReadFileBytes(FileName);
    // BIFF5 names its stream "Book".
    if (biff::IsCompoundFile(*stream)) {
        // The first lookup overwrites stream, so the whole file is kept here for the second one.
        const QByteArray content = *stream;
        stream = biff::ReadCompoundStream(content, "Workbook");
        if (!stream)
            stream = biff::ReadCompoundStream(content, "Book");
    }
    if (!stream)
        throw ExlsFileError(Format("File %s is not an Excel Workbook", FileName));
    // A worksheet of BIFF2 to BIFF4 is called by its file, as a spreadsheet program shows it.
    Workbook = LoadWorkbookStream(*stream, QFileInfo(FileName).completeBaseName());
    // Set last, so an exception from any step above leaves the file not loaded.
    m_loaded = true;
}

void TxlsFile::Clear()
{
    Workbook = {};
    m_loaded = false;
}

} // namespace quillon
