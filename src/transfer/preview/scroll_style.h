#pragma once

#include <QAbstractScrollArea>

namespace quillon {

/// The scroll bars that a control is made with.
enum TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };

/// The bars that the style names take the one policy, the others the other.
inline void ApplyScrollStyle(QAbstractScrollArea& area, TScrollStyle style, Qt::ScrollBarPolicy named,
                             Qt::ScrollBarPolicy other)
{
    area.setHorizontalScrollBarPolicy(style == ssHorizontal || style == ssBoth ? named : other);
    area.setVerticalScrollBarPolicy(style == ssVertical || style == ssBoth ? named : other);
}

} // namespace quillon
