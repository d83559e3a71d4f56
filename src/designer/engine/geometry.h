#pragma once

// The diagram's own rectangle, right- and bottom-exclusive unlike QRect, and the rounding that sends halves to the
// even neighbour. Every diagram position and size is an integer in logical units: one unit is one screen pixel at
// zoom 100 %.

#include <QPoint>
#include <QRect>

#include <algorithm>
#include <climits>
#include <cmath>

namespace quillon {

/// The nearest integer; a half goes to the even neighbour.
inline int Nearest(double value)
{
    return static_cast<int>(std::nearbyint(value));
}

struct TRectL {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;

    constexpr TRectL() = default;
    constexpr TRectL(int left, int top, int right, int bottom) : Left(left), Top(top), Right(right), Bottom(bottom) {}

    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
    QPoint TopLeft() const { return {Left, Top}; }
    QPoint BottomRight() const { return {Right, Bottom}; }
    bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
    /// Right and bottom are outside.
    bool Contains(QPoint p) const { return p.x() >= Left && p.x() < Right && p.y() >= Top && p.y() < Bottom; }
    bool Intersects(const TRectL& r) const
    {
        return !IsEmpty() && !r.IsEmpty() && Left < r.Right && r.Left < Right && Top < r.Bottom && r.Top < Bottom;
    }
    TRectL Offset(int dx, int dy) const { return {Left + dx, Top + dy, Right + dx, Bottom + dy}; }
    TRectL Offset(QPoint p) const { return Offset(p.x(), p.y()); }
    TRectL Inflate(int dx, int dy) const { return {Left - dx, Top - dy, Right + dx, Bottom + dy}; }
    /// The union of two rectangles, an empty one counting as none.
    TRectL United(const TRectL& r) const
    {
        if (r.IsEmpty())
            return *this;
        if (IsEmpty())
            return r;
        return {std::min(Left, r.Left), std::min(Top, r.Top), std::max(Right, r.Right), std::max(Bottom, r.Bottom)};
    }
    TRectL Normalized() const
    {
        return {std::min(Left, Right), std::min(Top, Bottom), std::max(Left, Right), std::max(Top, Bottom)};
    }
    /// The same pixels as a QRect.
    QRect ToQRect() const { return QRect(Left, Top, Width(), Height()); }
    static TRectL FromQRect(const QRect& r) { return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()}; }

    friend bool operator==(const TRectL&, const TRectL&) = default;
};

} // namespace quillon
