#pragma once

#include "importlib/xls/biff_cell.h"
#include "importlib/xls/biff_record.h"

#include <QHash>

#include <span>
#include <vector>

namespace quillon {

inline constexpr int XlsColumnCount = 256;
inline constexpr int XlsRowCount = 65'536;

/// The first and the last place, from 0, that hold a cell in a row or column.
struct TxlsExtent {
    int First;
    int Last;
};

class TxlsWorkSheet {
public:
    TxlsWorkSheet(QString name, std::vector<TbiffCell> cells);

    const QString& Name() const { return m_name; }
    int RowCount() const { return m_cells.empty() ? 0 : m_cells.back().Row + 1; }
    int ColCount() const { return m_colCount; }

    /// The cells of those rows, by row and then by column.
    std::span<const TbiffCell> Rows(int first, int last) const;
    /// From 0; null when there is none. Throws ExlsFileError for a place that no sheet has.
    const TbiffCell* GetCell(int row, int col) const;
    std::optional<TxlsExtent> RowExtent(int row) const;
    std::optional<TxlsExtent> ColExtent(int col) const;

private:
    QString m_name;
    std::vector<TbiffCell> m_cells;
    QHash<int, TxlsExtent> m_columns;
    int m_colCount = 0;
};

class TxlsWorkSheetList : public std::vector<TxlsWorkSheet> {
public:
    /// Ignores case; -1 when there is none.
    int IndexOfName(const QString& name) const;
};

struct TxlsWorkbook {
    /// Without the chart sheets.
    TxlsWorkSheetList WorkSheets;
    /// The defined names, which formulas refer to by number.
    QStringList Names;
};

/// Reads a workbook from its stream of BIFF8 records, or of BIFF5, or a worksheet of BIFF2 to BIFF4, whose sheet has no
/// name of its own. Throws ExlsFileError.
TxlsWorkbook LoadWorkbookStream(QByteArrayView stream, const QString& soleSheetName = {});

/// A binary workbook: a compound document with a "Workbook" stream, or that stream alone. It is only read.
class TxlsFile {
public:
    QString FileName;
    TxlsWorkbook Workbook;

    /// Throws ExlsFileError, and then the file is not loaded.
    void Open();
    bool Loaded() const { return m_loaded; }
    void Clear();

private:
    bool m_loaded = false;
};

} // namespace quillon
