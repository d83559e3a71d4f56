#pragma once

class QPoint;
class QWidget;

namespace quillon {

inline constexpr int FindGlyphSize = 34;

/// Lets a magnifier pulse for about a second over that point of the control, and returns at once.
void PlayFindAnimation(QWidget& control, const QPoint& centre);

} // namespace quillon
