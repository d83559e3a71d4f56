#pragma once

#include <QString>

namespace quillon {

class TxlsWorkSheet;

/// A run of cells in one column or row of a binary workbook. Columns and rows count from 1; 0 is an open end.
struct TMapRange {
    enum class Way { Ascending, Descending, None };
    enum class SheetBy { Default, Name, Number };
    enum class Shape { Column, Row, Cell, Unknown };

    Way Direction = Way::None;
    SheetBy SheetKind = SheetBy::Default;
    int SheetNumber = 0;
    QString SheetName;
    int Col1 = 0;
    int Row1 = 0;
    int Col2 = 0;
    int Row2 = 0;
    /// The sheet has no data between the range's start and its open end.
    bool IsBeyondData = false;

    Shape RangeType() const;
    bool HasSheet() const { return !SheetName.isEmpty() || SheetNumber > 0; }
    /// The values that it yields when the first rows and columns of the sheet are left out.
    int Count(int skipRows, int skipCols) const;
    bool Contains(const QString& sheetName, int sheetNumber, int col, int row) const;
    /// Such as "[Orders]A2-COLFINISH;".
    QString AsText() const;

    /// Sets the direction by the ends, where both are known.
    void NormalizeDirection();
    /// Fills the open ends with those of the sheet's data.
    void UpdateBounds(const TxlsWorkSheet& sheet);

    /// The first and the last place along the range: rows of a column range, else columns.
    int& From() { return RangeType() == Shape::Column ? Row1 : Col1; }
    int& To() { return RangeType() == Shape::Column ? Row2 : Col2; }
    int From() const { return RangeType() == Shape::Column ? Row1 : Col1; }
    int To() const { return RangeType() == Shape::Column ? Row2 : Col2; }
};

} // namespace quillon
