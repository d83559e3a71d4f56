#pragma once

#include <QString>

namespace quillon {

/// Below, at or above 0 as `left` is older, the same or newer, going by their first four groups of digits.
int CompareVersionTexts(const QString& left, const QString& right);

/// Two decimal digits for each of four groups ("3.6.0.1" gives 3060001), and three more when the text ends with a
/// longer group. Such numbers do not sort like their versions: compare with CompareVersionTexts.
quint64 VersionTextToNumber(const QString& text);

} // namespace quillon
