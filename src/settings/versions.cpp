/*
 * Splits version texts into up to four numbers, then compares them group by group or packs them
 * into one decimal number.
 */
#include "settings/versions.h"

#include <QRegularExpression>

#include <array>

namespace quillon {
namespace {

struct TVersionGroups {
    std::array<quint64, 4> Numbers{};
    /// The group of more than two digits that ends the text, if there is one.
    int LongLastGroup = -1;
};

TVersionGroups SplitVersion(const QString& text)
{
    static const QRegularExpression digits("[0-9]+");
    TVersionGroups groups;
    auto matches = digits.globalMatch(text);
    for (int index = 0; index < std::ssize(groups.Numbers) && matches.hasNext(); ++index) {
        const QRegularExpressionMatch match = matches.next();
        groups.Numbers[index] = match.captured().toULongLong();
        if (match.capturedEnd() == text.size() && match.capturedLength() > 2)
            groups.LongLastGroup = index;
    }
    return groups;
}

} // namespace

int CompareVersionTexts(const QString& left, const QString& right)
{
    // Arrays compare from the first element on, so "3.10" is newer than "3.9".
    const auto first = SplitVersion(left).Numbers;
    const auto second = SplitVersion(right).Numbers;
    return first < second ? -1 : first > second ? 1 : 0;
}

quint64 VersionTextToNumber(const QString& text)
{
    const TVersionGroups groups = SplitVersion(text);
    // "8.0.1.1234" grows through 8, 800 and 80001; the long last group then shifts by 100000
    // instead of 100, giving 8000101234.
    quint64 number = 0;
    for (int index = 0; index < std::ssize(groups.Numbers); ++index)
        number = number * 100 * (index == groups.LongLastGroup ? 1000 : 1) + groups.Numbers[index];
    return number;
}

} // namespace quillon
