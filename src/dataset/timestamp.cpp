/*
 * Holds a moment as a date, the seconds and nanoseconds within its day, and an optional offset in
 * minutes. Parsing, printing and comparing all work on these parts, and the date and time are kept
 * as written, with the offset applied only when two moments are compared.
 */
#include "dataset/timestamp.h"

#include "foundation/date_pattern.h"
#include "foundation/format.h"

#include <QRegularExpression>

namespace quillon {
namespace {

constexpr int FractionDigits = 9;
constexpr qint64 SecondsPerDay = 86'400;

} // namespace

TTimestamp::TTimestamp(QDate date, QTime time)
    : Date(date.isValid() ? date : ZeroDate()),
      Seconds(time.msecsSinceStartOfDay() / 1000),
      Nanoseconds(time.msecsSinceStartOfDay() % 1000 * 1'000'000)
{
}

std::optional<TTimestamp> TTimestamp::Parse(QStringView text)
{
    static const QRegularExpression form(
        R"(^(-?\d{4})-(\d\d?)-(\d\d?)(?:[ T](\d\d?):(\d\d)(?::(\d\d)(?:[.,](\d{1,9}))?)?(?: ?([-+])(\d\d?):(\d\d))?)?$)");
    const QRegularExpressionMatch match = form.match(text.trimmed().toString());
    const auto part = [&](int index) { return match.capturedView(index).toInt(); };
    // A part that is absent reads as 0, so a date alone gives midnight; without a match the date
    // is invalid as well.
    const QDate date(part(1), part(2), part(3));
    const QTime time(part(4), part(5), part(6));
    if (!match.hasMatch() || !date.isValid() || !time.isValid())
        return std::nullopt;

    TTimestamp result(date, time);
    // Padding on the right makes the digits nanoseconds: "5" becomes 500000000, and no fraction
    // gives 0.
    result.Nanoseconds = match.captured(7).leftJustified(FractionDigits, u'0').toInt();
    if (match.hasCaptured(8))
        result.OffsetMinutes = (part(9) * 60 + part(10)) * (match.capturedView(8) == u"-" ? -1 : 1);
    return result;
}

QString TTimestamp::ToString() const
{
    QString text = Format("%.4d-%.2d-%.2d", Date.year(), Date.month(), Date.day());
    if (Seconds != 0 || Nanoseconds != 0 || OffsetMinutes)
        text += Format(" %.2d:%.2d:%.2d", Seconds / 3600, Seconds / 60 % 60, Seconds % 60);
    if (Nanoseconds != 0) {
        for (text += Format(".%.*d", FractionDigits, Nanoseconds); text.endsWith(u'0');)
            text.chop(1);
    }
    if (OffsetMinutes) {
        // The sign is written apart, as -30 / 60 is 0 and would lose it: -30 gives "-00:30".
        const int minutes = std::abs(*OffsetMinutes);
        text += Format(" %s%.2d:%.2d", *OffsetMinutes < 0 ? '-' : '+', minutes / 60, minutes % 60);
    }
    return text;
}

std::weak_ordering TTimestamp::operator<=>(const TTimestamp& other) const
{
    // Offsets count only when both sides have one: 12:00 +02:00 and 10:00 +00:00 both come to
    // 36000 seconds and are equivalent.
    const auto instant = [zoned = OffsetMinutes && other.OffsetMinutes](const TTimestamp& value) {
        const qint64 day = value.Date.isValid() ? value.Date.toJulianDay() : 0;
        return std::pair(day * SecondsPerDay + value.Seconds - (zoned ? *value.OffsetMinutes * 60 : 0),
                         value.Nanoseconds);
    };
    return instant(*this) <=> instant(other);
}

} // namespace quillon
