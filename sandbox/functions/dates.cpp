/*
 * Implements the date, timestamp and interval functions of SQL, along with the + and - operators
 * on them. The implementations mostly read their arguments into a TMoment or TInterval, calculate
 * there and turn the result back into a TValue, with As choosing the date type. Differences
 * between two moments go through SecondsBetween, and intervals counted in seconds through
 * IntervalOfSeconds. The table at the end ties each name and signature to its implementation.
 */
#include "sandbox/engine/function.h"
#include "sandbox/engine/session.h"
#include "sandbox/values/moment.h"
#include "sandbox/values/number.h"

namespace quillon::sandbox {
namespace {

using A = const TArguments&;

TValue As(DataType type, const TMoment& moment)
{
    return Convert(moment.ToValue(), DataType::Timestamp, type, {});
}

template <DataType Type>
TValue Now(A)
{
    return As(Type, TMoment::Now());
}

template <DataType Type>
TValue Parse(A a)
{
    // Without a format model in the call, the session's NLS model for the target type applies.
    return As(Type, TMoment::Parse(a.Text(0), a.Text(1, a.Session.Nls.ModelFor(Type))));
}

TValue PlusDays(const TValue& date, const TValue& days)
{
    // Rounding to whole seconds absorbs the error of fractions of a day: 1/24 is stored as
    // 0.041666..., which times 86400 falls just short of 3600 and is rounded to it.
    const TValue seconds = TNumber::Of(Multiply(days, SecondsPerDay)).Rounded(0).ToValue();
    return As(DataType::Date, TMoment::Of(date).Plus(seconds.ToInteger()));
}

template <int Sign>
TValue PlusInterval(A a)
{
    // A colon occurs in the time part of a day-to-second interval, as in "3 04:05:06", and not in
    // a year-to-month one such as "1-6", which counts as 18 months.
    if (a.Text(1).find(':') == std::string::npos)
        return TMoment::Of(a[0]).PlusMonths(Sign * TInterval::Parse(a.Text(1), DataType::IntervalYm).Months).ToValue();
    const TInterval interval = TInterval::Parse(a.Text(1), DataType::IntervalDs);
    return TMoment::Of(a[0]).Plus(Sign * interval.Seconds, Sign * interval.Nanoseconds).ToValue();
}

TValue IntervalOfSeconds(const TValue& seconds)
{
    // Splits the number into whole seconds and the rest as nanoseconds: 2.25 becomes 2 and
    // 250,000,000.
    const TValue whole = TNumber::Of(seconds).Truncated(0).ToValue();
    return TInterval{0, whole.ToInteger(), Multiply(Subtract(seconds, whole), NanosecondsPerSecond).ToInteger()}
        .ToValue(DataType::IntervalDs);
}

TValue SecondsBetween(A a)
{
    const TMoment later = TMoment::Of(a[0]), earlier = TMoment::Of(a[1]);
    // Seconds() is taken as local time, so the zones' difference is subtracted if both moments
    // have one. For 12:00 at +02:00 and 10:00 at +00:00 the clocks differ by 7200 seconds and the
    // zones by 120 minutes, which leaves 0. If either has no zone, the clock times are compared as
    // they stand.
    const int zones = later.ZoneMinutes && earlier.ZoneMinutes ? *later.ZoneMinutes - *earlier.ZoneMinutes : 0;
    return Add(later.Seconds() - earlier.Seconds() - zones * 60,
               Divide(later.Nanosecond - earlier.Nanosecond, NanosecondsPerSecond));
}

TValue NumberToInterval(A a)
{
    // Years and months are counted in months, the other units in seconds, so 1.5 with YEAR gives
    // 18 months and 1.5 with HOUR gives 5400 seconds. The unit decides which kind of interval
    // comes out.
    static const std::map<std::string, std::int64_t> sizes = {{"YEAR", 12},   {"MONTH", 1},   {"DAY", SecondsPerDay},
                                                              {"HOUR", 3600}, {"MINUTE", 60}, {"SECOND", 1}};
    const auto unit = sizes.find(Upper(a.Text(1)));
    if (unit == sizes.end())
        throw EServerError(Ora::InvalidInterval);
    const TValue amount = Multiply(a[0], unit->second);
    return IsOneOf(unit->first, {"YEAR", "MONTH"})
               ? TInterval{.Months = amount.ToInteger()}.ToValue(DataType::IntervalYm)
               : IntervalOfSeconds(amount);
}

TValue Truncate(A a)
{
    const TMoment moment = TMoment::Of(a[0]);
    const std::string unit = Upper(a.Text(1, "DD"));
    // How many leading fields survive, from the year (1) to the minute (5); later ones fall back
    // to their lowest value. With "MM", 2024-05-17 13:45 keeps 2 fields and becomes 2024-05-01
    // 00:00. 0 marks a unit that is not handled.
    const int kept = IsOneOf(unit, {"YYYY", "YEAR", "YY", "Y"}) ? 1
                     : IsOneOf(unit, {"MM", "MON", "MONTH"})    ? 2
                     : unit.starts_with("DD")                   ? 3
                     : unit.starts_with("HH")                   ? 4
                     : unit == "MI"                             ? 5
                                                                : 0;
    if (kept == 0)
        Unimplemented("truncating a date to " + unit);
    return TMoment{moment.Year, kept > 1 ? moment.Month : 1, kept > 2 ? moment.Day : 1, kept > 3 ? moment.Hour : 0,
                   kept > 4 ? moment.Minute : 0}
        .ToValue();
}

TValue Extract(A a)
{
    static const std::map<std::string_view, int TMoment::*> fields = {
        {"YEAR", &TMoment::Year}, {"MONTH", &TMoment::Month},   {"DAY", &TMoment::Day},
        {"HOUR", &TMoment::Hour}, {"MINUTE", &TMoment::Minute}, {"SECOND", &TMoment::Second}};
    // The field's name is looked up as given, without Upper, so it has to arrive in capitals.
    const auto field = fields.find(a.Text(1));
    if (field == fields.end())
        Unimplemented("extracting " + a[1].Text);
    return TMoment::Of(a[0]).*field->second;
}

TValue MonthsBetween(A a)
{
    const TMoment later = TMoment::Of(a[0]), earlier = TMoment::Of(a[1]);
    const int months = (later.Year - earlier.Year) * 12 + later.Month - earlier.Month;
    // Two month ends are a whole number of months apart whatever their days: from 31 January to 29
    // February 2024 is exactly 1. Otherwise a month counts as 31 days, so from 20 January to 10
    // March is 2 - 10/31.
    const bool lastDays = later.Day == later.DaysInMonth() && earlier.Day == earlier.DaysInMonth();
    return lastDays ? months : Add(months, Divide(later.Day - earlier.Day, 31));
}

TValue LastDay(A a)
{
    TMoment moment = TMoment::Of(a[0]);
    // Changes the day alone, so the time of day is kept.
    moment.Day = moment.DaysInMonth();
    return As(DataType::Date, moment);
}

// A name may stand here several times with different signatures, as "+" and "-" do, so a new
// overload needs a signature of its own. Subtracting days is adding their negative; subtracting
// two dates gives days, while $ELAPSED gives the same difference as an interval.
const TFunction functions[] = {
    {"SYSDATE", "D:", Now<DataType::Date>},
    {"CURRENT_DATE", "D:", Now<DataType::Date>},
    {"LOCALTIMESTAMP", "M:", Now<DataType::Timestamp>},
    {"SYSTIMESTAMP", "Z:", Now<DataType::TimestampTz>},
    {"CURRENT_TIMESTAMP", "Z:", Now<DataType::TimestampTz>},
    {"TO_DATE", "D:Ttt", Parse<DataType::Date>},
    {"TO_TIMESTAMP", "M:Ttt", Parse<DataType::Timestamp>},
    {"TO_TIMESTAMP_TZ", "Z:Ttt", Parse<DataType::TimestampTz>},
    {"TO_CHAR", "T:DTt", [](A a) -> TValue { return TMoment::Of(a[0]).Format(a.Text(1)); }},
    {"TO_NCHAR", "U:DTt", [](A a) -> TValue { return TMoment::Of(a[0]).Format(a.Text(1)); }},
    {"TO_YMINTERVAL", "Y:Y", [](A a) { return a[0]; }},
    {"TO_DSINTERVAL", "S:S", [](A a) { return a[0]; }},
    {"NUMTOYMINTERVAL", "Y:NT", NumberToInterval},
    {"NUMTODSINTERVAL", "S:NT", NumberToInterval},
    {"+", "1:DY", PlusInterval<1>},
    {"+", "1:DS", PlusInterval<1>},
    {"-", "1:DY", PlusInterval<-1>},
    {"-", "1:DS", PlusInterval<-1>},
    {"+", "D:DN", [](A a) { return PlusDays(a[0], a[1]); }},
    {"+", "D:ND", [](A a) { return PlusDays(a[1], a[0]); }},
    {"-", "D:DN", [](A a) { return PlusDays(a[0], Multiply(a[1], -1)); }},
    {"-", "N:DD", [](A a) { return Divide(SecondsBetween(a), SecondsPerDay); }},
    {"$ELAPSED", "S:DD", [](A a) { return IntervalOfSeconds(SecondsBetween(a)); }},
    {"TRUNC", "D:Dt", Truncate},
    {"EXTRACT", "N:DT", Extract},
    {"ADD_MONTHS", "D:DN", [](A a) { return As(DataType::Date, TMoment::Of(a[0]).PlusMonths(a.Integer(1))); }},
    {"MONTHS_BETWEEN", "N:DD", MonthsBetween},
    {"LAST_DAY", "D:D", LastDay},
};

} // namespace

} // namespace quillon::sandbox
