#pragma once

#include "foundation/errors.h"

#include <vector>

namespace quillon {

class EInvalidGridOperation : public EError {
public:
    using EError::EError;
};

/// The columns or the rows of a grid: some fixed cells, then the others from First on. A cell of size 0 is hidden.
class TGridAxis {
public:
    struct TSpan {
        int Index;
        int Start;
        int Size;
    };

    explicit TGridAxis(int defaultSize) : m_defaultSize(defaultSize) {}

    int Count = 5;
    int Fixed = 1;
    int First = 1;
    int LineWidth = 1;
    /// The pixels there are to draw in.
    int Extent = 0;
    /// Scrolls a single column that is wider than the grid.
    int PixelOffset = 0;

    int Size(int index) const { return index < std::ssize(m_sizes) ? m_sizes[index] : m_defaultSize; }
    void SetSize(int index, int size);
    void SetDefaultSize(int size);
    void Resize(int count);
    void Move(int from, int to);
    /// Throws EInvalidGridOperation for an index that is no cell.
    void Check(int index) const;
    /// The nearest index that is not fixed.
    int Clamp(int index) const;

    int FixedEnd() const;
    /// The cells in view, also the last one that shows only in part.
    std::vector<TSpan> Visible() const;
    /// Of size 0 for a cell that is not in view.
    TSpan SpanOf(int index) const;
    /// -1 where there is none.
    int IndexAt(int position) const;
    /// The cell whose far edge can be grabbed at the position, or -1.
    int DividerAt(int position) const;
    int LastFullCell() const;
    /// The lowest First at which the cell shows in full.
    int FirstToShow(int index) const;
    int MaxFirst() const { return FirstToShow(Count - 1); }
    /// The first cell that is not hidden, so many cells on from First.
    int Step(int cells) const;

private:
    int m_defaultSize;
    /// The cells beyond its end have the default size.
    std::vector<int> m_sizes;
};

} // namespace quillon
