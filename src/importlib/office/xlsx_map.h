#pragma once

// The map lines of an XLSX import, such as "Amount=[Sheet1]A2-A100;[:2]B2-COLFINISH". Columns and rows count from 1.

#include <QString>

#include <deque>
#include <optional>

namespace quillon {

/// 28 and 12 for "AB12"; 0 for a text that is no such reference.
int ColumnOfCellRef(QStringView reference);
int RowOfCellRef(QStringView reference);

struct TXlsxRangeItem {
    enum class Way { SingleCell, Down, Up, Right, Left };

    QString SheetName;
    int SheetNumber = -1;
    int StartCol = 0;
    int StartRow = 0;
    int EndCol = 0;
    int EndRow = 0;

    /// A range whose columns and rows both differ runs along its first row.
    Way Direction() const;
    /// Empty for a range without a start.
    QString AsText() const;
};

struct TXlsxMapCell {
    int Col = 0;
    int Row = 0;
    QString SheetName;
    int SheetNumber = -1;
    bool IsAlongRow = false;
};

/// One map line, and a cursor that hands out its cells once.
class TXlsxMapParserItem {
public:
    /// The skips shorten the first range only. Throws EFennickError for a range that is not valid.
    TXlsxMapParserItem(const QString& mapLine, int skipRows, int skipCols);

    /// What is left of them.
    const std::deque<TXlsxRangeItem>& Ranges() const { return m_ranges; }
    std::optional<TXlsxMapCell> NextCell();

private:
    void Advance(int rows, int cols);

    std::deque<TXlsxRangeItem> m_ranges;
    /// The first range began as one along a row, even if one cell is left of it.
    bool m_isAlongRow = false;
};

} // namespace quillon
