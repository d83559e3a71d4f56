/*
 * Works out what a range covers from its four numbers, in which 0 marks an open end. RangeType
 * derives the shape anew at each call, and From and To choose rows or columns by it, so changing a
 * number can change what they refer to. UpdateBounds replaces open ends by those of the sheet's
 * data, after which Count gives the number of values and AsText shows numbers in place of
 * keywords.
 */
#include "importlib/xls/map_range.h"

#include "foundation/format.h"
#include "foundation/spreadsheet.h"
#include "foundation/text.h"
#include "importlib/xls/xls_file.h"

namespace quillon {

TMapRange::Shape TMapRange::RangeType() const
{
    const bool isOneColumn = Col1 == Col2 && Col1 > 0;
    const bool isOneRow = Row1 == Row2 && Row1 > 0;
    if (isOneColumn)
        return isOneRow ? Shape::Cell : Shape::Column;
    return isOneRow ? Shape::Row : Shape::Unknown;
}

int TMapRange::Count(int skipRows, int skipCols) const
{
    if (RangeType() == Shape::Unknown || IsBeyondData)
        return 0;
    const bool isColumn = RangeType() == Shape::Column;
    const int skipped = isColumn ? skipRows : skipCols;
    if ((isColumn ? Col1 <= skipCols : Row1 <= skipRows) || std::max(From(), To()) <= skipped)
        return 0;
    // Both ends are moved out of the skipped part: A2-A9 with three skipped rows runs from 4 to 9
    // and counts 6. The absolute difference serves descending ranges too.
    return std::abs(std::max(To(), skipped + 1) - std::max(From(), skipped + 1)) + 1;
}

bool TMapRange::Contains(const QString& sheetName, int sheetNumber, int col, int row) const
{
    if ((SheetKind == SheetBy::Number && SheetNumber != sheetNumber)
        || (SheetKind == SheetBy::Name && !SameText(SheetName, sheetName)))
        return false;
    const bool isColumn = RangeType() == Shape::Column;
    if (RangeType() == Shape::Unknown || (isColumn ? col != Col1 : row != Row1))
        return false;
    const int place = isColumn ? row : col;
    if (From() > 0 && To() > 0)
        return place >= std::min(From(), To()) && place <= std::max(From(), To());
    const int known = std::max(From(), To());
    // With one open end, start and direction together tell on which side of the known place the
    // range lies. "A5-COLFINISH" holds rows from 5 on and "A5-COLSTART" rows up to 5, while
    // "COLFINISH-A9" holds rows from 9 on.
    const bool isLowerBound = (From() > 0) == (Direction != Way::Descending);
    return known == 0 || (isLowerBound ? place >= known : place <= known);
}

QString TMapRange::AsText() const
{
    const QString prefix = SheetKind == SheetBy::Number ? Format("[:%d]", SheetNumber)
                           : SheetKind == SheetBy::Name ? Format("[%s]", SheetName)
                                                        : QString();
    const auto cell = [](int col, int row) {
        return ColumnNumberToLetters(col) + (row > 0 ? QString::number(row) : QString());
    };
    const Shape type = RangeType();
    const bool isAscending = Direction == Way::Ascending;
    const QString line = type == Shape::Column ? "COL" : "ROW";
    QString body;
    if (type == Shape::Cell)
        body = cell(Col1, Row1);
    else if (type != Shape::Unknown && From() > 0 && To() > 0)
        body = cell(Col1, Row1) + u'-' + cell(Col2, Row2);
    else if (type != Shape::Unknown && Direction != Way::None && To() > 0)
        body = line + (isAscending ? "START-" : "FINISH-") + cell(Col2, Row2);
    else if (type != Shape::Unknown && Direction != Way::None)
        body = cell(Col1, Row1) + u'-' + line + (isAscending ? "FINISH" : "START");
    return prefix.isEmpty() && body.isEmpty() ? QString() : prefix + body + u';';
}

// A range with an open end keeps the direction that its keyword gave it, since its numbers cannot
// tell.
void TMapRange::NormalizeDirection()
{
    if (RangeType() == Shape::Cell)
        Direction = Way::None;
    else if (RangeType() != Shape::Unknown && From() > 0 && To() > 0)
        Direction = From() > To() ? Way::Descending : Way::Ascending;
}

void TMapRange::UpdateBounds(const TxlsWorkSheet& sheet)
{
    if (RangeType() == Shape::Unknown || Direction == Way::None || (From() > 0 && To() > 0))
        return;
    const bool isColumn = RangeType() == Shape::Column;
    const bool isAscending = Direction == Way::Ascending;
    const auto data = isColumn ? sheet.ColExtent(Col1 - 1) : sheet.RowExtent(Row1 - 1);
    // The references are taken before an end is filled. If "A5-COLFINISH" meets data that ends in
    // row 5, the range becomes a cell, and To() would from then on mean the column.
    int& from = From();
    int& to = To();
    if (data && from == 0)
        from = !isAscending ? data->Last + 1 : isColumn ? 1 : data->First + 1;
    if (data && to == 0)
        to = (isAscending ? data->Last : data->First) + 1;
    // "A20-COLFINISH" over data that ends in row 10 gets To = 10, which lies against its
    // direction; Count then gives 0 instead of 11.
    IsBeyondData = !data || (isAscending ? from > to : from < to);
}

} // namespace quillon
