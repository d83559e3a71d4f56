/*
 * Turns the cell sizes of one grid axis into pixel spans and back, for drawing, hit tests and
 * scrolling. Visible walks the fixed cells and then the others from First on; SpanOf, IndexAt,
 * DividerAt and LastFullCell search its result. Clamp and the scrolling methods rely on Fixed
 * being below Count, which Resize restores.
 */
#include "transfer/preview/grid_axis.h"

#include <algorithm>

namespace quillon {

void TGridAxis::SetSize(int index, int size)
{
    Check(index);
    if (index >= std::ssize(m_sizes))
        m_sizes.resize(index + 1, m_defaultSize);
    m_sizes[index] = size;
}

void TGridAxis::SetDefaultSize(int size)
{
    m_defaultSize = size;
    m_sizes.clear();
}

void TGridAxis::Resize(int count)
{
    // The order matters: Fixed is cut to below the new Count first, so that one cell is left to
    // scroll and Clamp has a valid range for First.
    Count = std::max(count, 1);
    Fixed = std::min(Fixed, Count - 1);
    First = Clamp(First);
    if (Count < std::ssize(m_sizes))
        m_sizes.resize(Count);
}

void TGridAxis::Move(int from, int to)
{
    Check(from);
    Check(to);
    if (m_sizes.empty())
        return;
    const int size = Size(from);
    m_sizes.resize(Count, m_defaultSize);
    m_sizes.erase(m_sizes.begin() + from);
    m_sizes.insert(m_sizes.begin() + to, size);
}

void TGridAxis::Check(int index) const
{
    if (index < 0 || index >= Count)
        throw EInvalidGridOperation("Grid index out of range");
}

int TGridAxis::Clamp(int index) const
{
    return std::clamp(index, Fixed, Count - 1);
}

int TGridAxis::FixedEnd() const
{
    int end = 0;
    for (int index = 0; index < Fixed; ++index)
        end += Size(index) + LineWidth;
    return end;
}

std::vector<TGridAxis::TSpan> TGridAxis::Visible() const
{
    std::vector<TSpan> spans;
    // With Fixed 2 and First 6 the walk goes 0, 1, 6, 7 and on, until start reaches Extent.
    int start = -PixelOffset;
    for (int index = Fixed > 0 ? 0 : First; index < Count && start < Extent;
         index = index + 1 == Fixed ? First : index + 1) {
        if (Size(index) > 0) {
            spans.push_back({index, start, Size(index)});
            start += Size(index) + LineWidth;
        }
    }
    return spans;
}

TGridAxis::TSpan TGridAxis::SpanOf(int index) const
{
    for (const TSpan& span : Visible()) {
        if (span.Index == index)
            return span;
    }
    return {index, 0, 0};
}

int TGridAxis::IndexAt(int position) const
{
    for (const TSpan& span : Visible()) {
        if (position < span.Start + span.Size + LineWidth)
            return span.Index;
    }
    return -1;
}

int TGridAxis::DividerAt(int position) const
{
    // For a cell of 64 pixels at start 0, wholly in view with a line of 1, the zone runs from 61
    // to 68.
    const int zone = std::max(LineWidth, 7);
    for (const TSpan& span : Visible()) {
        const int from = std::min(span.Start + span.Size, Extent) - (zone - LineWidth) / 2;
        if (span.Index >= Fixed && position >= from && position <= from + zone)
            return span.Index;
    }
    return -1;
}

int TGridAxis::LastFullCell() const
{
    int last = First;
    for (const TSpan& span : Visible()) {
        if (span.Start + span.Size <= Extent)
            last = std::max(last, span.Index);
    }
    return last;
}

int TGridAxis::FirstToShow(int index) const
{
    // The line after the last cell may fall outside, hence the extra LineWidth. With Extent 100,
    // no fixed cells, lines of 1 and cells of 30, three fit: they take 93 of 101.
    int space = Extent + LineWidth - FixedEnd();
    int first = index;
    for (int at = index; at >= Fixed; --at) {
        if (Size(at) <= 0)
            continue;
        space -= Size(at) + LineWidth;
        if (space < 0)
            break;
        first = at;
    }
    return first;
}

int TGridAxis::Step(int cells) const
{
    int index = Clamp(First + cells);
    // Hidden cells are passed in the direction of the step, but the walk ends at the first or last
    // scrolling cell even if that is hidden.
    while (cells != 0 && index > Fixed && index < Count - 1 && Size(index) <= 0)
        index += cells > 0 ? 1 : -1;
    return index;
}

} // namespace quillon
