#pragma once

#include "sandbox/values/value.h"

namespace quillon::sandbox {

constexpr std::int64_t NanosecondsPerSecond = 1'000'000'000;
constexpr std::int64_t SecondsPerDay = 86'400;

/// A DATE or TIMESTAMP taken apart. The calendar is the Gregorian one for all years from 1 to 9999.
struct TMoment {
    static TMoment Now();
    static TMoment Of(const TValue& value);
    static TMoment OfSeconds(std::int64_t sinceEpoch);
    /// TO_DATE and its kin.
    static TMoment Parse(std::string_view text, std::string_view model);

    /// Throws if a part is out of its range.
    TValue ToValue() const;
    /// TO_CHAR; "FF" without a number gives `fractionDigits`.
    std::string Format(std::string_view model, int fractionDigits = 6) const;
    std::int64_t Seconds() const;
    int DaysInMonth() const;
    /// 0 is Sunday.
    int Weekday() const;
    TMoment Plus(std::int64_t seconds, std::int64_t nanoseconds = 0) const;
    TMoment PlusMonths(std::int64_t months) const;

    int Year = 1, Month = 1, Day = 1, Hour = 0, Minute = 0, Second = 0, Nanosecond = 0;
    std::optional<int> ZoneMinutes;
};

/// An INTERVAL of either kind, kept as its text: "+01-06" or "+02 03:04:05.000000".
struct TInterval {
    /// Throws ORA-01867.
    static TInterval Parse(std::string_view text, DataType kind);
    TValue ToValue(DataType kind) const;

    /// All three have the same sign.
    std::int64_t Months = 0, Seconds = 0, Nanoseconds = 0;
};

/// The minutes of "+02:00"; 0 for the name of a zone.
int ParseZone(std::string_view text);

} // namespace quillon::sandbox
