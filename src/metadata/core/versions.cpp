#include "metadata/core/versions.h"

#include "foundation/format.h"

#include <QStringList>

#include <algorithm>

namespace quillon {

int ParseServerVersion(const QString& release)
{
    // Each of the four lower parts gets one digit, so that 8.1.7 and 11.2.0.4.12 stay within their releases.
    const QStringList parts = release.trimmed().split(u'.');
    int version = std::clamp(parts.first().toInt(), 0, 9999);
    for (int part = 1; part <= 4; ++part)
        version = version * 10 + std::clamp(parts.value(part).toInt(), 0, 9);
    return version;
}

QString FormatServerVersion(int version)
{
    return Format("%d.%d.%d.%d.%d", version / 10000, version / 1000 % 10, version / 100 % 10, version / 10 % 10,
                  version % 10);
}

} // namespace quillon
