/*
 * Keeps the ranges that feed a column and finds the cell behind a running number. AddRange looks
 * up the sheet of a range, opening the file at first need, and fills the open ends before it
 * stores the range. Total and GetValue then walk the ranges in list order, leaving out the rows
 * and columns that the owning list skips. ExcludeCell and JoinRanges are counterparts that split
 * ranges and merge them again.
 */
#include "importlib/xls/map_row.h"

#include "foundation/cell_store.h"
#include "foundation/format.h"
#include "foundation/text.h"
#include "importlib/xls/map_parser.h"
#include "importlib/xls/xls_file.h"

#include <algorithm>

namespace quillon {
namespace {

using Shape = TMapRange::Shape;
using SheetBy = TMapRange::SheetBy;
using Way = TMapRange::Way;

int StepOf(const TMapRange& range)
{
    return range.Direction == Way::Descending ? -1 : 1;
}

bool AreOnSameSheet(const TMapRange& a, const TMapRange& b)
{
    if (a.SheetKind != b.SheetKind)
        return false;
    return a.SheetKind == SheetBy::Number ? a.SheetNumber == b.SheetNumber
                                          : a.SheetKind == SheetBy::Default || SameText(a.SheetName, b.SheetName);
}

/// Whether the second range starts right behind the first, both running along one line in one direction.
bool IsContinuedBy(const TMapRange& first, const TMapRange& second)
{
    const int right = second.Col1 - first.Col2;
    const int down = second.Row1 - first.Row2;
    // An open end at the seam rules out a join, and so does a diagonal step, whose distances add
    // up to 2. A2-A5 and A6-A9 pass with down = 1; A9-A6 and A5-A2 pass with down = -1, which
    // matches their descending step.
    if (std::min({first.Col2, first.Row2, second.Col1, second.Row1}) == 0 || std::abs(right) + std::abs(down) != 1)
        return false;
    const auto runsSo = [&](const TMapRange& range) {
        return range.RangeType() == Shape::Cell
               || (range.RangeType() == (down != 0 ? Shape::Column : Shape::Row) && StepOf(range) == right + down);
    };
    return runsSo(first) && runsSo(second);
}

std::optional<TMapRange> Joined(TMapRange first, const TMapRange& second)
{
    if (!AreOnSameSheet(first, second) || !IsContinuedBy(first, second))
        return std::nullopt;
    // The far end of the second range may still be open, and NormalizeDirection then leaves the
    // direction alone. A5 followed by "A6-COLFINISH" thus becomes "A5-COLFINISH".
    if (first.RangeType() == Shape::Cell)
        first.Direction = second.Direction;
    first.Col2 = second.Col2;
    first.Row2 = second.Row2;
    first.NormalizeDirection();
    return first;
}

} // namespace

int TMapRow::SkipRows() const
{
    return m_list ? m_list->SkipRows : 0;
}

int TMapRow::SkipCols() const
{
    return m_list ? m_list->SkipCols : 0;
}

const TxlsWorkSheet* TMapRow::SheetOf(const TMapRange& range) const
{
    if (!m_list || !m_list->File)
        return nullptr;
    if (!m_list->File->Loaded())
        m_list->File->Open();
    const TxlsWorkSheetList& sheets = m_list->File->Workbook.WorkSheets;
    // Sheet numbers count from 1 and the list from 0. A range without a sheet reads the first one.
    const int index = range.SheetKind == SheetBy::Name     ? sheets.IndexOfName(range.SheetName)
                      : range.SheetKind == SheetBy::Number ? range.SheetNumber - 1
                                                           : 0;
    if (index < 0 && range.SheetKind == SheetBy::Name)
        throw EError(Format("Sheet with name %s is not found in the source file", range.SheetName));
    if (index < 0 || index >= std::ssize(sheets))
        ThrowListIndexError(index);
    return &sheets[index];
}

void TMapRow::AddRange(TMapRange range)
{
    if (const TxlsWorkSheet* sheet = SheetOf(range))
        range.UpdateBounds(*sheet);
    Items << range;
}

void TMapRow::SetText(const QString& text)
{
    Items.clear();
    ParseMap(text, *this);
}

QString TMapRow::AsText() const
{
    QString text;
    for (const TMapRange& range : Items)
        text += range.AsText();
    return text;
}

int TMapRow::IndexOfText(const QString& text) const
{
    // The stored text ends with ";", so the text looked for needs it too.
    const auto found = std::ranges::find_if(Items, [&](const TMapRange& r) { return SameText(r.AsText(), text); });
    return found != Items.end() ? int(found - Items.begin()) : -1;
}

int TMapRow::Total() const
{
    int total = 0;
    for (const TMapRange& range : Items)
        total += range.Count(SkipRows(), SkipCols());
    return total;
}

QString TMapRow::GetValue(int number) const
{
    // The offset counts down across the ranges: with 3 and 4 values, number 5 starts as offset 4
    // and becomes 1, the second value of the second range. A number below 1 stays negative and
    // finds nothing.
    int offset = number - 1;
    for (const TMapRange& range : Items) {
        if (const int count = range.Count(SkipRows(), SkipCols()); offset < 0 || offset >= count) {
            offset -= count;
            continue;
        }
        const bool isColumn = range.RangeType() == Shape::Column;
        // Starts behind the skipped part, as Count does, so that both agree on the first value. A
        // descending range counts its places downwards.
        const int place = std::max(range.From(), (isColumn ? SkipRows() : SkipCols()) + 1) + StepOf(range) * offset;
        const TxlsWorkSheet* sheet = SheetOf(range);
        const int row = isColumn ? place : range.Row1;
        const TbiffCell* cell = sheet ? sheet->GetCell(row - 1, (isColumn ? range.Col1 : place) - 1) : nullptr;
        return cell ? cell->AsString(m_list->Writer) : QString();
    }
    return {};
}

bool TMapRow::ContainsCell(const QString& sheetName, int sheetNumber, int col, int row) const
{
    return std::ranges::any_of(Items, [&](const TMapRange& r) { return r.Contains(sheetName, sheetNumber, col, row); });
}

void TMapRow::ExcludeCell(const QString& sheetName, int sheetNumber, int col, int row)
{
    for (const TMapRange& range : std::exchange(Items, {})) {
        if (!range.Contains(sheetName, sheetNumber, col, row)) {
            Items << range;
            continue;
        }
        const bool isColumn = range.RangeType() == Shape::Column;
        const int place = isColumn ? row : col;
        // Keeps the part before or behind the cell, as seen along the direction. Without row 5,
        // A2-A9 leaves A2-A4 and A6-A9, while A9-A2 leaves A9-A6 and A4-A2. A side is dropped when
        // the cell is the range's own end or the sheet has no further place, so a range of one
        // cell vanishes.
        const auto keep = [&](bool isBefore) {
            const int end = place + (isBefore ? -StepOf(range) : StepOf(range));
            if (place == (isBefore ? range.From() : range.To()) || end < 1
                || end > (isColumn ? XlsRowCount : XlsColumnCount))
                return;
            TMapRange part = range;
            (isBefore ? part.To() : part.From()) = end;
            part.NormalizeDirection();
            Items << part;
        };
        keep(true);
        keep(false);
    }
}

void TMapRow::JoinRanges()
{
    // Runs from the back, so a merged range is next compared with its predecessor, and a removal
    // does not shift the ranges still to come.
    for (qsizetype at = Items.size() - 1; at > 0; --at) {
        const TMapRange& a = Items.at(at - 1);
        const TMapRange& b = Items.at(at);
        auto joined = Joined(a, b);
        // A lone cell may also belong behind the range that follows it: A10 before A2-A9 becomes
        // A2-A10.
        if (!joined && a.RangeType() == Shape::Cell)
            joined = Joined(b, a);
        if (joined) {
            Items[at - 1] = *joined;
            Items.removeAt(at);
        }
    }
}

int TMapRowList::MinIndex() const
{
    return Items.empty() ? -1 : int(std::ranges::min_element(Items, {}, &TMapRow::Total) - Items.begin());
}

int TMapRowList::MaxIndex() const
{
    return Items.empty() ? -1 : int(std::ranges::max_element(Items, {}, &TMapRow::Total) - Items.begin());
}

} // namespace quillon
