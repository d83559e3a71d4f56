/*
 * Converts points in time and intervals between their fields, the plain text in which values are
 * kept, and text shaped by an Oracle format model. A model is first split into pieces, which Parse
 * then uses to eat the input from the front and Format uses to write output. Parse and Of fill in
 * fields without checking all their ranges; ToValue makes that check before it writes the kept
 * form. Arithmetic goes through a count of seconds since 1970 and back, in the moment's own wall
 * clock time, with the zone carried along as a separate field.
 */
#include "sandbox/values/moment.h"

#include "sandbox/values/error.h"
#include "sandbox/values/text.h"

#include <chrono>
#include <ctime>
#include <utility>

namespace quillon::sandbox {
namespace {

namespace chrono = std::chrono;

constexpr std::string_view MonthNames[] = {"JANUARY", "FEBRUARY", "MARCH",     "APRIL",   "MAY",      "JUNE",
                                           "JULY",    "AUGUST",   "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER"};
constexpr std::string_view DayNames[] = {"SUNDAY", "MONDAY", "TUESDAY", "WEDNESDAY", "THURSDAY", "FRIDAY", "SATURDAY"};
// The length of the longest names, SEPTEMBER and WEDNESDAY, to which MONTH and DAY are padded with
// blanks.
constexpr std::size_t NameWidth = 9;
constexpr std::size_t FractionDigits = 9;

/// The elements of a format model, each before those that it starts with.
constexpr std::string_view Elements[] = {"SYYYY", "YYYY",  "RRRR", "YY",  "RR",   "MONTH", "MON",  "MM",
                                         "MI",    "DDD",   "DD",   "DAY", "DY",   "D",     "HH24", "HH12",
                                         "HH",    "SSSSS", "SS",   "FF",  "A.M.", "P.M.",  "AM",   "PM",
                                         "TZH",   "TZM",   "TZR",  "TZD", "FM",   "FX",    "Q",    "X"};

/// The elements that are a field of the moment as a number.
struct TNumericElement {
    std::string_view Name;
    // A pointer to the member lets one table serve both reading and writing; Parse also compares
    // it with Year to recognise the year elements.
    int TMoment::*Field;
    // The most digits read and the fewest written unless FM is on. A width of 2 also makes the
    // writer keep the last two digits, so YY turns 2024 into 24.
    std::size_t Width;
};

constexpr TNumericElement NumericElements[] = {
    {"SYYYY", &TMoment::Year, 4}, {"YYYY", &TMoment::Year, 4}, {"RRRR", &TMoment::Year, 4}, {"YY", &TMoment::Year, 2},
    {"RR", &TMoment::Year, 2},    {"MM", &TMoment::Month, 2},  {"DD", &TMoment::Day, 2},    {"HH24", &TMoment::Hour, 2},
    {"HH12", &TMoment::Hour, 2},  {"HH", &TMoment::Hour, 2},   {"MI", &TMoment::Minute, 2}, {"SS", &TMoment::Second, 2},
};

/// One element of a model, or, without a name, text to be copied.
struct TPiece {
    // A view of the constant table Elements, always in upper case, whatever the model's case.
    std::string_view Name;
    // A view of the model itself, so the model must outlive its pieces. It keeps the case, which
    // decides how names are spelled, and the digit of FF3.
    std::string_view Written;

    const TNumericElement* Numeric() const
    {
        const auto* found = std::find_if(std::begin(NumericElements), std::end(NumericElements),
                                         [this](const auto& element) { return element.Name == Name; });
        return found == std::end(NumericElements) ? nullptr : found;
    }
    bool IsTwelveHours() const { return Name == "HH" || Name == "HH12"; }
    bool IsMeridian() const { return IsOneOf(Name, {"AM", "PM", "A.M.", "P.M."}); }
};

bool IsLetter(char c)
{
    return (c | ' ') >= 'a' && (c | ' ') <= 'z';
}

// Letters outside quotes must start a known element, otherwise InvalidDateFormat is thrown; other
// characters become one copied piece each. The first match in Elements is taken, which is why the
// longer names must stand first there.
std::vector<TPiece> SplitModel(std::string_view model)
{
    const std::string upper = Upper(model);
    std::vector<TPiece> pieces;
    for (std::size_t at = 0; at < model.size() && at < upper.size();) {
        if (model[at] == '"') {
            // Without a closing quote the literal runs to the end of the model, and the position
            // after it ends the loop.
            const std::size_t end = std::min(model.find('"', at + 1), model.size());
            pieces.push_back({{}, model.substr(at + 1, end - at - 1)});
            at = end + 1;
        } else if (!IsLetter(model[at])) {
            pieces.push_back({{}, model.substr(at++, 1)});
        } else {
            const auto* element = std::find_if(std::begin(Elements), std::end(Elements), [&](std::string_view name) {
                return std::string_view(upper).substr(at).starts_with(name);
            });
            if (element == std::end(Elements))
                throw EServerError(Ora::InvalidDateFormat);
            // A digit directly behind FF belongs to the element, so "FF3" is one piece and not FF
            // followed by a literal 3.
            const bool sized = *element == "FF" && at + 2 < model.size() && IsDigit(model[at + 2]);
            pieces.push_back({*element, model.substr(at, element->size() + sized)});
            at += element->size() + sized;
        }
    }
    return pieces;
}

/// Takes up to so many digits from the front of the text.
int TakeNumber(std::string_view& text, std::size_t width, Ora error = Ora::DigitExpected)
{
    // At least one digit is required; fewer than the width are accepted. The widths passed in this
    // code are at most 9, so the number fits an int.
    if (text.empty() || !IsDigit(text.front()))
        throw EServerError(error);
    int number = 0;
    for (; width > 0 && !text.empty() && IsDigit(text.front()); --width, text.remove_prefix(1))
        number = number * 10 + (text.front() - '0');
    return number;
}

int TakeFraction(std::string_view& text)
{
    const std::size_t before = text.size();
    int fraction = TakeNumber(text, FractionDigits);
    // Scales to nanoseconds by the digits really read: "5" becomes 500000000 and "05" becomes
    // 50000000.
    for (std::size_t digits = before - text.size(); digits < FractionDigits; ++digits)
        fraction *= 10;
    return fraction;
}

// The text may be in either case but the prefix must be given in upper case. Nothing is taken
// unless all of it matches.
bool TakePrefix(std::string_view& text, std::string_view prefix)
{
    const bool found = Upper(text.substr(0, prefix.size())) == prefix;
    if (found)
        text.remove_prefix(prefix.size());
    return found;
}

template <std::size_t Count>
int TakeName(std::string_view& text, const std::string_view (&names)[Count])
{
    // The full name is tried before its first three letters, since taking "MAR" from "MARCH" would
    // leave "CH" behind as unread text.
    for (std::size_t index = 0; index < Count; ++index)
        if (TakePrefix(text, names[index]) || TakePrefix(text, names[index].substr(0, 3)))
            return static_cast<int>(index);
    throw EServerError(Ora::InvalidMonth);
}

void SkipPunctuation(std::string_view& text, bool beforeZone)
{
    // Before a zone a sign must survive, because it tells east from west.
    while (!text.empty() && !IsLetter(text.front()) && !IsDigit(text.front())
           && !(beforeZone && (text.front() == '-' || text.front() == '+')))
        text.remove_prefix(1);
}

// Unless another numeric element follows directly, up to four digits are read even for YY. With
// RRMMDD and "240229" the width has to hold, or the year would swallow the month.
int TakeYear(std::string_view& text, const TPiece& piece, bool moreDigitsFollow)
{
    constexpr int Century = 2000;
    const std::size_t before = text.size();
    const int year = TakeNumber(text, moreDigitsFollow ? piece.Numeric()->Width : 4);
    if (before - text.size() > 2 || piece.Name.ends_with("YYYY"))
        return year;
    // With two digits or fewer, YY gives 2000 to 2099, while RR and RRRR give 1950 to 2049: 49 is
    // read as 2049 and 50 as 1950.
    return Century + year - (piece.Name.starts_with('R') && year >= 50 ? 100 : 0);
}

std::string ZoneText(int minutes)
{
    // The sign is written apart and both parts use the absolute value, so -330 gives "-05:30".
    return (minutes < 0 ? "-" : "+") + ZeroPadded(std::abs(minutes) / 60, 2) + ":"
           + ZeroPadded(std::abs(minutes) % 60, 2);
}

/// A name in the case in which the model writes its element.
std::string Spelled(std::string_view name, const TPiece& piece, std::size_t width)
{
    // The first two characters of the element decide: "month" gives "february", "Month" gives
    // "February" and "MONTH" gives "FEBRUARY".
    std::string text = piece.Written[0] >= 'a'   ? Lower(name)
                       : piece.Written[1] >= 'a' ? name[0] + Lower(name.substr(1))
                                                 : std::string(name);
    text.resize(std::max(width, text.size()), ' ');
    return text;
}

std::string FormatPiece(const TMoment& moment, const TPiece& piece, bool padded, int fractionDigits)
{
    const std::string_view name = piece.Name;
    if (const TNumericElement* numeric = piece.Numeric()) {
        // Maps hour 0 to 12 and hour 13 to 1, since a twelve-hour clock has no zero.
        const int field = piece.IsTwelveHours() ? (moment.Hour + 11) % 12 + 1 : moment.*numeric->Field;
        return (name == "SYYYY" && padded ? " " : "")
               + ZeroPadded(numeric->Width == 2 ? field % 100 : field, padded ? numeric->Width : 0);
    }
    if (piece.IsMeridian())
        return Spelled(std::string(moment.Hour < 12 ? "A" : "P").append(name.substr(1)), piece, 0);
    if (name == "MONTH" || name == "DAY")
        return Spelled(name == "DAY" ? DayNames[moment.Weekday()] : MonthNames[moment.Month - 1], piece,
                       padded ? NameWidth : 0);
    if (name == "MON" || name == "DY")
        return Spelled((name == "DY" ? DayNames[moment.Weekday()] : MonthNames[moment.Month - 1]).substr(0, 3), piece,
                       0);
    if (name == "FF")
        return ZeroPadded(moment.Nanosecond, FractionDigits)
            .substr(0, piece.Written.size() > 2 ? piece.Written[2] - '0' : fractionDigits);
    if (name.starts_with("TZ")) {
        const std::string zone = ZoneText(moment.ZoneMinutes.value_or(0));
        return name == "TZH" ? zone.substr(0, 3) : name == "TZM" ? zone.substr(4) : name == "TZR" ? zone : "";
    }
    // Division drops the time of day, and the first day counts as 1, so 29 February is 060.
    if (name == "DDD")
        return ZeroPadded((moment.Seconds() - TMoment{.Year = moment.Year}.Seconds()) / SecondsPerDay + 1, 3);
    if (name == "SSSSS")
        return ZeroPadded((moment.Hour * 60 + moment.Minute) * 60 + moment.Second, 5);
    if (name == "D" || name == "Q")
        return std::to_string(name == "D" ? moment.Weekday() + 1 : (moment.Month + 2) / 3);
    return std::string(name == "X" ? "." : name.empty() ? piece.Written : "");
}

void Require(bool condition, Ora error)
{
    if (!condition)
        throw EServerError(error);
}

} // namespace

TMoment TMoment::Now()
{
    std::timespec now{};
    std::timespec_get(&now, TIME_UTC);
    std::tm local{};
    localtime_r(&now.tv_sec, &local);
    // Adding the zone's offset first makes the fields show local time.
    TMoment moment = OfSeconds(now.tv_sec + local.tm_gmtoff);
    // Cuts to whole microseconds.
    moment.Nanosecond = static_cast<int>(now.tv_nsec / 1000 * 1000);
    moment.ZoneMinutes = static_cast<int>(local.tm_gmtoff / 60);
    return moment;
}

// Reads the kept form, in which parts may be missing from the end: "2024-02-29" leaves the time at
// its defaults. A fraction and a zone may follow the seconds.
TMoment TMoment::Of(const TValue& value)
{
    std::string_view text = value.Text;
    TMoment moment;
    // Most are a DATE as it is kept, "2024-02-29 13:05:00", which is read in one go.
    constexpr std::string_view Shape = "0000-00-00 00:00:00";
    const auto matches = [&] {
        for (std::size_t place = 0; place < Shape.size(); ++place)
            if (Shape[place] == '0' ? !IsDigit(text[place]) : text[place] != Shape[place])
                return false;
        return true;
    };
    // The length is compared first, so matches() never reads past the text.
    if (text.size() == Shape.size() && matches()) {
        const auto at = [&](std::size_t place) { return (text[place] - '0') * 10 + text[place + 1] - '0'; };
        return {at(0) * 100 + at(2), at(5), at(8), at(11), at(14), at(17)};
    }
    moment.Year = TakeNumber(text, 4);
    for (int* field : {&moment.Month, &moment.Day, &moment.Hour, &moment.Minute, &moment.Second}) {
        if (text.empty())
            break;
        text.remove_prefix(1);
        *field = TakeNumber(text, 2);
    }
    if (text.starts_with('.')) {
        text.remove_prefix(1);
        moment.Nanosecond = TakeFraction(text);
    }
    if (!text.empty())
        moment.ZoneMinutes = ParseZone(text);
    return moment;
}

TMoment TMoment::OfSeconds(std::int64_t sinceEpoch)
{
    constexpr std::int64_t Limit = 10'000 * 366 * SecondsPerDay;
    // A coarse bound that keeps the calendar arithmetic in range; the exact limits of the year are
    // checked by ToValue and PlusMonths.
    Require(sinceEpoch > -Limit && sinceEpoch < Limit, Ora::InvalidYear);
    const chrono::sys_seconds instant{chrono::seconds(sinceEpoch)};
    // Floor rounds towards the past, so the time of day stays positive before 1970: -1 is 23:59:59
    // on 31 December 1969.
    const auto midnight = chrono::floor<chrono::days>(instant);
    const chrono::year_month_day date(midnight);
    const int time = static_cast<int>((instant - midnight).count());
    return {.Year = int(date.year()),
            .Month = int(unsigned(date.month())),
            .Day = int(unsigned(date.day())),
            .Hour = time / 3600,
            .Minute = time / 60 % 60,
            .Second = time % 60};
}

TMoment TMoment::Parse(std::string_view text, std::string_view model)
{
    // -1 marks a year or month that the text did not give; the current one is filled in at the
    // end.
    TMoment moment{.Year = -1, .Month = -1};
    bool twelveHours = false, afternoon = false;
    const std::vector<TPiece> pieces = SplitModel(model);
    for (const TPiece& piece : pieces) {
        if (piece.Name.empty()) {
            // Quoted words are skipped if present but not demanded.
            if (!piece.Written.empty() && IsLetter(piece.Written.front()))
                TakePrefix(text, Upper(piece.Written));
            continue;
        }
        SkipPunctuation(text, piece.Name.starts_with("TZ"));
        // Text may end before the model does, so a date alone can be read with a timestamp's
        // model.
        if (text.empty())
            break;
        const TNumericElement* numeric = piece.Numeric();
        if (piece.Name.starts_with("MON") || (piece.Name == "MM" && IsLetter(text.front()))) {
            moment.Month = TakeName(text, MonthNames) + 1;
        } else if (numeric && numeric->Field == &TMoment::Year) {
            moment.Year = TakeYear(text, piece, &piece != &pieces.back() && (&piece)[1].Numeric());
        } else if (numeric) {
            moment.*numeric->Field = TakeNumber(text, numeric->Width);
            twelveHours |= piece.IsTwelveHours();
        } else if (piece.IsMeridian()) {
            afternoon = TakePrefix(text, "PM") || TakePrefix(text, "P.M.");
            Require(afternoon || TakePrefix(text, "AM") || TakePrefix(text, "A.M."), Ora::DateFormatTooShort);
        } else if (piece.Name == "FF" && IsDigit(text.front())) {
            moment.Nanosecond = TakeFraction(text);
        } else if (piece.Name == "DAY" || piece.Name == "DY") {
            TakeName(text, DayNames);
        } else if (piece.Name.starts_with("TZ")) {
            // The zone takes all the remaining text, so TZH already reads "+05:30" whole and a
            // following TZM finds nothing left.
            moment.ZoneMinutes = ParseZone(std::exchange(text, {}));
        } else if (IsOneOf(piece.Name, {"D", "DDD", "SSSSS", "Q"})) {
            Unimplemented("reading the date element " + std::string(piece.Name));
        }
    }
    Require(Trimmed(text).empty(), Ora::DateFormatTooShort);
    if (twelveHours) {
        Require(moment.Hour >= 1 && moment.Hour <= 12, Ora::InvalidHour12);
        // Done after the loop because AM or PM may come after the hour: 12 AM becomes 0, 12 PM
        // stays 12 and 1 PM becomes 13.
        moment.Hour = moment.Hour % 12 + (afternoon ? 12 : 0);
    }
    moment.Year = moment.Year < 0 ? Now().Year : moment.Year;
    moment.Month = moment.Month < 0 ? Now().Month : moment.Month;
    return moment;
}

TValue TMoment::ToValue() const
{
    Require(Year >= 1 && Year <= 9999, Ora::InvalidYear);
    // Year and month must pass before the day, whose limit is computed from them.
    Require(Month >= 1 && Month <= 12, Ora::InvalidMonth);
    Require(Day >= 1 && Day <= DaysInMonth(), Ora::InvalidDay);
    Require(Hour >= 0 && Hour < 24, Ora::InvalidHour);
    Require(Minute >= 0 && Minute < 60, Ora::InvalidMinute);
    Require(Second >= 0 && Second < 60, Ora::InvalidSecond);
    std::string text = ZeroPadded(Year, 4);
    for (const auto& [separator, field] :
         {std::pair{'-', Month}, {'-', Day}, {' ', Hour}, {':', Minute}, {':', Second}})
        text.append({separator, static_cast<char>('0' + field / 10), static_cast<char>('0' + field % 10)});
    if (Nanosecond != 0) {
        text += '.' + ZeroPadded(Nanosecond, FractionDigits);
        // Trailing zeros are dropped, so half a second is kept as ".5".
        text.erase(text.find_last_not_of('0') + 1);
    }
    return ZoneMinutes ? text + ' ' + ZoneText(*ZoneMinutes) : text;
}

std::string TMoment::Format(std::string_view model, int fractionDigits) const
{
    std::string text;
    bool padded = true;
    for (const TPiece& piece : SplitModel(model)) {
        // Each FM switches padding off or on again for the pieces behind it.
        padded ^= piece.Name == "FM";
        text += FormatPiece(*this, piece, padded, fractionDigits);
    }
    return text;
}

// Counts the wall clock as written; the zone and the nanoseconds are not included.
std::int64_t TMoment::Seconds() const
{
    const chrono::sys_days date = chrono::year(Year) / Month / Day;
    return date.time_since_epoch().count() * SecondsPerDay + (Hour * 60 + Minute) * 60 + Second;
}

int TMoment::DaysInMonth() const
{
    return static_cast<int>(unsigned((chrono::year(Year) / Month / chrono::last).day()));
}

int TMoment::Weekday() const
{
    return static_cast<int>(chrono::weekday(chrono::year(Year) / Month / Day).c_encoding());
}

TMoment TMoment::Plus(std::int64_t seconds, std::int64_t nanoseconds) const
{
    // One second is added here and taken off below, so that a negative part borrows correctly:
    // from 0, adding -1 gives 999999999 in the second before. This holds while nanoseconds is no
    // less than minus one second.
    nanoseconds += Nanosecond + NanosecondsPerSecond;
    TMoment result = OfSeconds(Seconds() + seconds + nanoseconds / NanosecondsPerSecond - 1);
    result.Nanosecond = static_cast<int>(nanoseconds % NanosecondsPerSecond);
    result.ZoneMinutes = ZoneMinutes;
    return result;
}

TMoment TMoment::PlusMonths(std::int64_t months) const
{
    // Counts months from the start of year 0, so 12 is January of year 1.
    months += Year * 12 + Month - 1;
    Require(months >= 12 && months < 10'000 * 12, Ora::InvalidYear);
    TMoment result = *this;
    result.Year = static_cast<int>(months / 12);
    result.Month = static_cast<int>(months % 12 + 1);
    // The last day of a month stays a last day: 29 February 2024 plus one month is 31 March. Other
    // days are only cut, so 30 January becomes 29 February.
    result.Day = Day == DaysInMonth() ? result.DaysInMonth() : std::min(Day, result.DaysInMonth());
    return result;
}

TInterval TInterval::Parse(std::string_view text, DataType kind)
{
    text = Trimmed(text);
    // The sign is read first, because the skipping below drops it, and it applies to every field:
    // "-1-6" is -18 months.
    const int sign = text.starts_with('-') ? -1 : 1;
    const auto next = [&]() -> std::int64_t {
        SkipPunctuation(text, false);
        return sign * TakeNumber(text, 9, Ora::InvalidInterval);
    };
    TInterval interval;
    if (kind == DataType::IntervalYm) {
        for (const int months : {12, 1})
            interval.Months += next() * months;
    } else {
        for (const std::int64_t seconds : {SecondsPerDay, std::int64_t{3600}, std::int64_t{60}, std::int64_t{1}})
            interval.Seconds += next() * seconds;
        if (TakePrefix(text, "."))
            interval.Nanoseconds = sign * TakeFraction(text);
    }
    Require(text.empty(), Ora::InvalidInterval);
    return interval;
}

TValue TInterval::ToValue(DataType kind) const
{
    // One sign stands for the whole interval, so its parts are expected to agree in sign.
    const std::string sign = Months < 0 || Seconds < 0 || Nanoseconds < 0 ? "-" : "+";
    if (kind == DataType::IntervalYm)
        return sign + ZeroPadded(std::abs(Months) / 12, 2) + "-" + ZeroPadded(std::abs(Months) % 12, 2);
    return sign + ZeroPadded(std::abs(Seconds) / SecondsPerDay, 2)
           + TMoment::OfSeconds(std::abs(Seconds) % SecondsPerDay).Format(" HH24:MI:SS.")
           + ZeroPadded(std::abs(Nanoseconds), FractionDigits).substr(0, Nanoseconds % 1000 == 0 ? 6 : FractionDigits);
}

// Gives minutes east of Greenwich, so "-05:30" is -330 and "+5" is 300. Text without a leading
// number, such as a region's name, gives 0.
int ParseZone(std::string_view text)
{
    text = Trimmed(text);
    const int sign = text.starts_with('-') ? -1 : 1;
    SkipPunctuation(text, false);
    if (text.empty() || !IsDigit(text.front()))
        return 0;
    const int hours = TakeNumber(text, 2);
    SkipPunctuation(text, false);
    return sign * (hours * 60 + (text.empty() ? 0 : TakeNumber(text, 2)));
}

} // namespace quillon::sandbox
