/*
 * Turns a map line into ranges of sheet cells and hands the cells out one at a time. The
 * constructor parses the whole line at once, so a wrong range throws before the first cell is
 * handed out. The deque of ranges is itself the cursor: Advance moves the start of the front range
 * or drops that range, both for the initial skips and for each step of NextCell. During parsing, a
 * column or row of 0 means that the text gave none.
 */
#include "importlib/office/xlsx_map.h"

#include "foundation/spreadsheet.h"
#include "foundation/text.h"
#include "importlib/import_messages.h"
#include "importlib/office/document_file.h"

#include <algorithm>

namespace quillon {
namespace {

using enum TXlsxRangeItem::Way;

qsizetype FirstDigit(QStringView text)
{
    return std::ranges::find_if(text, [](QChar c) { return c >= u'0' && c <= u'9'; }) - text.begin();
}

bool IsColumnKeyword(const QString& reference)
{
    return SameText(reference, u"COLSTART") || SameText(reference, u"COLFINISH");
}

// COLSTART and COLFINISH name only a row and give 0 here, which ParseRange fills from the other
// end.
int ColumnOf(const QString& reference)
{
    if (SameText(reference, u"ROWSTART"))
        return 1;
    if (SameText(reference, u"ROWFINISH"))
        return LastSheetColumn;
    const int column = ColumnOfCellRef(reference);
    return column != 0 ? column : std::max(reference.toInt(), 0);
}

int RowOf(const QString& reference)
{
    if (IsColumnKeyword(reference))
        return SameText(reference, u"COLSTART") ? 1 : LastSheetRow;
    return RowOfCellRef(reference);
}

TXlsxRangeItem ParseRange(QString item)
{
    TXlsxRangeItem range;
    // Without a closing bracket indexOf gives -1, so the size is 0 and no sheet is read.
    const qsizetype prefixSize = item.startsWith(u'[') ? item.indexOf(u']') + 1 : 0;
    if (prefixSize > 0 && item[1] == u':') {
        bool isNumber = false;
        const int number = item.sliced(2, prefixSize - 3).toInt(&isNumber);
        range.SheetNumber = isNumber ? number : -1;
    } else if (prefixSize > 0) {
        range.SheetName = item.sliced(1, prefixSize - 2);
    }

    // A bare column stands for all its rows: B has no row and becomes B1-COLFINISH.
    if (const QString body = item.sliced(prefixSize); !body.contains(u'-') && RowOf(body) == 0)
        item += "1-COLFINISH";
    const QString start = item.sliced(prefixSize).section(u'-', 0, 0);
    const QString end = item.sliced(prefixSize).section(u'-', 1);
    // An end that lacks a column or row borrows it from the other: COLSTART-B7 becomes B1 to B7,
    // and a lone A2 ends at itself.
    const auto either = [](int first, int second) { return first != 0 ? first : second; };
    range.StartCol = either(ColumnOf(start), ColumnOf(end));
    range.EndCol = either(ColumnOf(end), ColumnOf(start));
    range.StartRow = either(RowOf(start), RowOf(end));
    range.EndRow = either(RowOf(end), RowOf(start));
    if (range.AsText().isEmpty())
        throw EFennickError(FennickMessage(ImportMessage::WrongMapValue, item));
    return range;
}

} // namespace

int ColumnOfCellRef(QStringView reference)
{
    const qsizetype digit = FirstDigit(reference);
    return digit < reference.size() ? ColumnLettersToNumber(reference.first(digit)) : 0;
}

int RowOfCellRef(QStringView reference)
{
    // Nine digits are at most 999,999,999, so the sum below cannot overflow an int.
    constexpr qsizetype MostDigits = 9;
    const QStringView digits = reference.sliced(FirstDigit(reference));
    int row = 0;
    for (const QChar digit : digits) {
        if (digit < u'0' || digit > u'9' || digits.size() > MostDigits)
            return 0;
        row = row * 10 + (digit.unicode() - u'0');
    }
    return row;
}

TXlsxRangeItem::Way TXlsxRangeItem::Direction() const
{
    if (StartCol != EndCol)
        return StartCol < EndCol ? Right : Left;
    if (StartRow != EndRow)
        return StartRow < EndRow ? Down : Up;
    return SingleCell;
}

QString TXlsxRangeItem::AsText() const
{
    if (StartCol == 0 || StartRow == 0)
        return {};
    const QString prefix = !SheetName.isEmpty() ? Format("[%s]", SheetName)
                           : SheetNumber > 0    ? Format("[:%d]", SheetNumber)
                                                : QString();
    const QString start = ColumnNumberToLetters(StartCol) + QString::number(StartRow);
    const QString end = ColumnNumberToLetters(EndCol) + QString::number(EndRow);
    if (EndCol <= 0 || EndRow <= 0 || Direction() == SingleCell)
        return prefix + start;
    const bool isVertical = StartCol == EndCol;
    // The finish is tested before the start, so a whole column B is written B1-COLFINISH and not
    // with COLSTART.
    if (isVertical ? EndRow == LastSheetRow : EndCol == LastSheetColumn)
        return prefix + start + (isVertical ? "-COLFINISH" : "-ROWFINISH");
    if ((isVertical ? StartRow : StartCol) == 1)
        return prefix + (isVertical ? "COLSTART-" : "ROWSTART-") + end;
    return prefix + start + u'-' + end;
}

TXlsxMapParserItem::TXlsxMapParserItem(const QString& mapLine, int skipRows, int skipCols)
{
    for (const QString& item : mapLine.sliced(mapLine.indexOf(u'=') + 1).split(u';', Qt::SkipEmptyParts))
        m_ranges.push_back(ParseRange(item));
    // A single first cell is exempt from the skips. With 3 rows to skip, A2-A100 begins at A5.
    if (!m_ranges.empty() && m_ranges.front().Direction() != SingleCell)
        Advance(std::max(skipRows, 0), std::max(skipCols, 0));
}

/// Moves the start of the first range towards its end, and drops the range when it passes it.
void TXlsxMapParserItem::Advance(int rows, int cols)
{
    TXlsxRangeItem& range = m_ranges.front();
    const bool isVertical = range.StartCol == range.EndCol;
    int& start = isVertical ? range.StartRow : range.StartCol;
    const int end = isVertical ? range.EndRow : range.EndCol;
    const int steps = isVertical ? rows : cols;
    // Without this, B2-D5 would shrink to D2-D5 and then run on down column D.
    if (!isVertical)
        range.EndRow = range.StartRow;
    // Remembered, because the last cell left of a row has equal columns and looks vertical.
    m_isAlongRow = m_isAlongRow || !isVertical;
    // A2-A4 has 2 steps left, so a skip of 5 drops it, and the surplus is not taken from the next
    // range.
    if (steps <= std::abs(end - start)) {
        start += start < end ? steps : -steps;
    } else {
        m_ranges.pop_front();
        m_isAlongRow = false;
    }
}

std::optional<TXlsxMapCell> TXlsxMapParserItem::NextCell()
{
    if (m_ranges.empty())
        return std::nullopt;
    const TXlsxRangeItem& range = m_ranges.front();
    // The cell is copied first, because Advance may destroy the range behind the reference.
    TXlsxMapCell cell{range.StartCol, range.StartRow, range.SheetName, range.SheetNumber,
                      m_isAlongRow || range.StartCol != range.EndCol};
    Advance(1, 1);
    return cell;
}

} // namespace quillon
