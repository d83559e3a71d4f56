#pragma once

#include "foundation/format_settings.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

#include <optional>
#include <vector>

namespace quillon {

inline constexpr qint64 MillisecondsPerDay = 86'400'000;

/// A date and a time of day in no time zone, as a database holds them: no hour is missing when the clocks change.
struct TDateAndTime {
    QDate Date;
    QTime Time;
    bool operator==(const TDateAndTime&) const = default;
};

// Day numbers count from 30 December 1899; the fraction is the time of day, also before that date (-1.25 is 6:00).

QDate ZeroDate();
double ToDayNumber(QDate date, QTime time = {});
double ToDayNumber(const QDateTime& value);
/// Invalid for a number far outside the calendar.
TDateAndTime FromDayNumber(double dayNumber);

/// A date and time pattern such as "dd/mm/yyyy hh:nn:ss", compiled once and then usable from any thread.
///
/// d dd day; ddd dddd its name; ddddd dddddd the short and the long date; m mm month (minutes right after an hour); mmm
/// mmmm its name; yy yyyy year; h hh, n nn, s ss, z zzz; t tt the short and the long time; c, or an empty pattern, the
/// short date and the long time; am/pm, a/p and ampm a 12-hour clock; "/" and ":" the separators. Letters ignore case.
/// Anything else, and quoted text, is copied.
class TDateTimePattern {
public:
    explicit TDateTimePattern(QStringView pattern = {}, const TFormatSettings& settings = TFormatSettings::System());

    /// An invalid date stands for the zero date and an invalid time for midnight.
    QString Format(QDate date, QTime time = {}) const;
    QString Format(const TDateAndTime& value) const { return Format(value.Date, value.Time); }
    QString Format(const QDateTime& value) const { return Format(value.date(), value.time()); }
    QString Format(double dayNumber) const { return Format(FromDayNumber(dayNumber)); }

    /// Reads a text of this pattern. Numbers may lack their leading zeros, and the time may be left off.
    std::optional<TDateAndTime> Parse(QStringView text) const;

private:
    enum Field { Year, Month, Day, Hour, Minute, Second, Millisecond, Weekday, HalfOfDay, FieldCount, Literal };

    struct TToken {
        Field Kind;
        int Width = 0;
        /// The literal's text, or the names of the field's values from 1 on.
        QStringList Texts{};
    };

    void Compile(QStringView pattern, const TFormatSettings& settings, bool nested);
    qsizetype CompileMarker(QStringView pattern, const TFormatSettings& settings);
    void CompileLetters(QChar letter, int count, const TFormatSettings& settings, bool nested);
    void AddLiteral(QStringView text);

    std::vector<TToken> m_tokens;
    bool m_twelveHours = false;
};

/// For a single value; compile a TDateTimePattern for many.
QString FormatDateTime(QStringView pattern, const QDateTime& value,
                       const TFormatSettings& settings = TFormatSettings::System());

/// Reads what a user types: a date in the order of the short date format or as yyyy-mm-dd, a time, or both. A time
/// alone lies on the zero date. A year of two digits lies within 50 years of today.
std::optional<TDateAndTime> ParseDateTime(QStringView text,
                                          const TFormatSettings& settings = TFormatSettings::System());

} // namespace quillon
