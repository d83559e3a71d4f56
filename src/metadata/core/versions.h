#pragma once

#include <QString>

namespace quillon {

// A server version is the digits of the release run together: 9.2.0.1.0 is 92010, 12.1.0.2.0 is 121020, unknown is 0.
inline constexpr int Oracle8 = 80000;
inline constexpr int Oracle8i = 81000;
inline constexpr int Oracle9i = 90000;
inline constexpr int Oracle9iR2 = 92000;
inline constexpr int Oracle10g = 100000;
inline constexpr int Oracle10gR2 = 102000;
inline constexpr int Oracle11g = 110000;
inline constexpr int Oracle11gR2 = 112000;
inline constexpr int Oracle12c = 120000;

int ParseServerVersion(const QString& release);
QString FormatServerVersion(int version);

} // namespace quillon
