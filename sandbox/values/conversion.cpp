/*
 * Converts SQL values from one type to another, fits them to the size of a column, and writes and
 * reads row ids. Convert gives back nulls and values of the same form untouched, has
 * RequireConvertible refuse pairs that do not go together, and then works by family. Text is the
 * form that numbers, moments and intervals can all be turned into and read from, with the
 * session's formats and decimal character. FitToSize expects a value that already has the column's
 * type, so it belongs after Convert.
 */
#include "sandbox/values/conversion.h"

#include "sandbox/values/error.h"
#include "sandbox/values/moment.h"
#include "sandbox/values/number.h"
#include "sandbox/values/text.h"

namespace quillon::sandbox {
namespace {

constexpr std::string_view RowidDigits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::size_t RowidLength = 18;
// A row id is 6 digits of storage, 3 of file and 9 of row, 18 in all.
constexpr std::size_t RowidStorageLength = 6;
/// As many digits as hold the number of any row; those before them name the file, which is always the same.
constexpr std::size_t RowidRowLength = 9;

bool IsInterval(const TType& type)
{
    return type.Kind == DataType::IntervalYm || type.Kind == DataType::IntervalDs;
}

constexpr int SecondsPerMinute = 60;

TValue ToMomentType(TMoment moment, const TType& from, DataType type, const TNlsSettings& nls)
{
    // A local value carries no offset and is kept at zero. With a session at +120 minutes, 10:00
    // becomes 12:00 with offset 120. The branch below goes the other way, by the value's own
    // offset if it has one.
    if (from.Kind == DataType::TimestampLtz && type != DataType::TimestampLtz) {
        moment = moment.Plus(std::int64_t{nls.SessionZoneMinutes()} * SecondsPerMinute);
        moment.ZoneMinutes = nls.SessionZoneMinutes();
    } else if (type == DataType::TimestampLtz && from.Kind != DataType::TimestampLtz) {
        moment = moment.Plus(-std::int64_t{moment.ZoneMinutes.value_or(nls.SessionZoneMinutes())} * SecondsPerMinute);
    }
    // A date drops the fraction and does not round it.
    if (type == DataType::Date)
        moment.Nanosecond = 0;
    if (type != DataType::TimestampTz)
        moment.ZoneMinutes.reset();
    else if (!moment.ZoneMinutes)
        moment.ZoneMinutes = TMoment::Now().ZoneMinutes;
    return moment.ToValue();
}

TValue ToNumberType(const TValue& number, DataType type)
{
    if (type == DataType::Number)
        return TNumber::Of(number).ToValue();
    return TValue::OfReal(type == DataType::BinaryFloat ? static_cast<float>(number.ToReal()) : number.ToReal());
}

TValue ToText(TValue value, const TType& from, const TNlsSettings& nls)
{
    switch (from.GetFamily()) {
    case Family::Number:
        return FormatNumber(value, {}, nls.NumericCharacters);
    case Family::Date:
        if (from.Kind == DataType::TimestampLtz)
            value = ShownInSessionZone(value, nls);
        return TMoment::Of(value).Format(nls.ModelFor(from.Kind), from.Scale.value_or(6));
    default:
        return value.Kind == TValue::Form::Text ? std::move(value.Text) : value.ToString();
    }
}

TValue FromText(std::string text, const TType& to, const TNlsSettings& nls)
{
    switch (to.GetFamily()) {
    case Family::Number:
        // With a comma as the decimal character, 3,5 becomes 3.5 before it is parsed.
        std::replace(text.begin(), text.end(), nls.NumericCharacters[0], '.');
        return ToNumberType(TNumber::Parse(text).ToValue(), to.Kind);
    case Family::Date:
        // Timestamp stands as the source type, so a target with local time zone is shifted by the
        // offset in the text, or by the session's if there is none.
        return ToMomentType(TMoment::Parse(text, nls.ModelFor(to.Kind)), DataType::Timestamp, to.Kind, nls);
    case Family::Bytes:
        return TValue::OfBytes(FromHex(text));
    default:
        return IsInterval(to) ? TInterval::Parse(text, to.Kind).ToValue(to.Kind) : TValue(std::move(text));
    }
}

void FitNumber(TValue& value, const TType& type)
{
    if (!type.Scale || (!type.Precision && value.Kind == TValue::Form::Integer))
        return;
    // Rounding comes before the check because it can add a digit: in NUMBER(5,2), which leaves
    // three digits before the point, 999.995 becomes 1000.00 and is refused.
    const TNumber rounded = TNumber::Of(value).Rounded(*type.Scale);
    if (type.Precision && !rounded.IsZero() && rounded.Magnitude() > *type.Precision - *type.Scale)
        throw EServerError(Ora::PrecisionExceeded);
    value = rounded.ToValue();
}

// Rounds by adding half a unit and cutting the rest. With 3 digits the unit is 1000000, so
// 123600000 nanoseconds become 124100000 and then 124000000. With 9 digits the unit is 1 and
// nothing changes.
void FitFraction(TValue& value, int digits)
{
    int unit = 1;
    for (; digits < 9; ++digits)
        unit *= 10;
    TMoment moment = TMoment::Of(value).Plus(0, unit / 2);
    moment.Nanosecond -= moment.Nanosecond % unit;
    value = moment.ToValue();
}

/// Writes the number in base 64 into so many digits, which end at `end`.
void WriteRowidPart(std::int64_t number, char* end, std::size_t length)
{
    // Fills from the right and pads with A: 65 in six digits is AAAABB. Higher digits that do not
    // fit are dropped.
    for (std::size_t at = 0; at < length; ++at, number /= 64)
        *--end = RowidDigits[number > 0 ? number % 64 : 0];
}

std::string RowidPart(std::int64_t number, std::size_t length)
{
    std::string digits(length, RowidDigits[0]);
    WriteRowidPart(number, digits.data() + length, length);
    return digits;
}

} // namespace

int TNlsSettings::SessionZoneMinutes() const
{
    return TimeZoneMinutes ? *TimeZoneMinutes : TMoment::Now().ZoneMinutes.value_or(0);
}

// The zone of the database is offset zero: 12:00 at +120 minutes is kept as 10:00, with no offset.
TValue KeptInDatabaseZone(const TValue& value, const TNlsSettings& nls)
{
    if (value.IsNull())
        return value;
    TMoment moment = TMoment::Of(value);
    moment = moment.Plus(-std::int64_t{moment.ZoneMinutes.value_or(nls.SessionZoneMinutes())} * SecondsPerMinute);
    moment.ZoneMinutes.reset();
    return moment.ToValue();
}

TValue ShownInSessionZone(const TValue& value, const TNlsSettings& nls)
{
    if (value.IsNull())
        return value;
    TMoment moment = TMoment::Of(value).Plus(std::int64_t{nls.SessionZoneMinutes()} * SecondsPerMinute);
    moment.ZoneMinutes.reset();
    return moment.ToValue();
}

const std::string& TNlsSettings::ModelFor(DataType type) const
{
    return type == DataType::Date ? DateFormat : type == DataType::TimestampTz ? TimestampTzFormat : TimestampFormat;
}

namespace {

/// A document of XMLTYPE is its text, into which it converts and from which it is made.
bool IsXml(const TType& type)
{
    return type.Kind == DataType::Object && type.ObjectName == "XMLTYPE";
}

bool IsXmlAndText(const TType& from, const TType& to)
{
    return (IsXml(from) && to.GetFamily() == Family::Text && !to.IsLob())
           || (IsXml(to) && from.GetFamily() == Family::Text && !from.IsLob());
}

} // namespace

void RequireConvertible(const TType& from, const TType& to, std::size_t offset)
{
    if (IsXmlAndText(from, to))
        return;
    const auto isPlain = [](const TType& type) { return type.GetFamily() != Family::Other || IsInterval(type); };
    // The family Other holds unrelated types, so sharing it does not make two types convertible.
    const bool sameFamily = from.GetFamily() == to.GetFamily() && from.GetFamily() != Family::Other;
    const bool throughText =
        (from.GetFamily() == Family::Text && isPlain(to)) || (to.GetFamily() == Family::Text && isPlain(from));
    if (!IsSameForm(from, to) && !sameFamily && !throughText)
        throw EServerError(Ora::InconsistentTypes, {to.Name(), from.Name()}, offset);
}

bool IsSameForm(const TType& from, const TType& to)
{
    if (from.Kind == to.Kind || from.Kind == DataType::Unknown || to.Kind == DataType::Unknown)
        return true;
    if (from.GetFamily() == Family::Text || from.GetFamily() == Family::Bytes)
        return from.GetFamily() == to.GetFamily() && !from.IsLob();
    // Holds in this direction only, as a timestamp turned into a date has to lose its fraction.
    return from.Kind == DataType::Date && to.Kind == DataType::Timestamp;
}

TValue Convert(TValue value, const TType& from, const TType& to, const TNlsSettings& nls)
{
    if (value.IsNull() || IsSameForm(from, to) || IsXmlAndText(from, to))
        return value;
    RequireConvertible(from, to);
    if (to.GetFamily() == Family::Text)
        return ToText(std::move(value), from, nls);
    switch (from.GetFamily()) {
    case Family::Number:
        return ToNumberType(value, to.Kind);
    case Family::Date:
        return ToMomentType(TMoment::Of(value), from, to.Kind, nls);
    // Only bytes from a LOB get here; other bytes have left above, as the same form or as text.
    case Family::Bytes:
        return TValue::OfBytes(std::move(value.Text));
    default:
        return FromText(std::move(value.Text), to, nls);
    }
}

void FitToSize(TValue& value, const TType& type, std::string_view owner, std::string_view table,
               std::string_view column)
{
    if (value.IsNull())
        return;
    if (type.Kind == DataType::Number)
        return FitNumber(value, type);
    if (type.GetFamily() == Family::Date && type.Scale)
        return FitFraction(value, *type.Scale);
    // A length of 0 means that the type sets no limit.
    if (type.Length == 0)
        return;
    const std::size_t limit = type.Length;
    const std::size_t length = type.LengthInCharacters ? CharacterCount(value.Text) : value.Text.size();
    if (length > limit)
        throw EServerError(Ora::ValueTooLarge, {Quoted(owner) + "." + Quoted(table) + "." + Quoted(column),
                                                std::to_string(length), std::to_string(limit)});
    // The check above ensures that length is at most limit, so the unsigned difference cannot
    // wrap.
    if (type.Kind == DataType::Char)
        value.Text.append(limit - length, ' ');
}

TValue FromPlainText(const std::string& text, const TType& type)
{
    if (text.empty())
        return {};
    // The type stands as its own source, so no zone shift takes place, and default settings are
    // used in place of the session's.
    return type.GetFamily() == Family::Date ? ToMomentType(TMoment::Of(text), type, type.Kind, {})
                                            : FromText(text, type, {});
}

std::string FormatRowid(std::int64_t storage, std::int64_t row)
{
    std::string rowid;
    WriteRowid(storage, row, rowid);
    return rowid;
}

void WriteRowid(std::int64_t storage, std::int64_t row, std::string& rowid)
{
    constexpr std::string_view File = "AAE";
    rowid.resize(RowidLength);
    // Each pointer is the end of a part, since the digits are written backwards.
    WriteRowidPart(storage, rowid.data() + RowidStorageLength, RowidStorageLength);
    File.copy(rowid.data() + RowidStorageLength, File.size());
    WriteRowidPart(row, rowid.data() + RowidLength, RowidRowLength);
}

std::int64_t ParseRowid(std::int64_t storage, std::string_view rowid)
{
    if (rowid.size() != RowidLength || rowid.find_first_not_of(RowidDigits) != std::string_view::npos)
        throw EServerError(Ora::InvalidRowid);
    std::int64_t row = 0;
    for (const char digit : rowid.substr(RowidLength - RowidRowLength))
        row = row * 64 + static_cast<std::int64_t>(RowidDigits.find(digit));
    // A well-formed row id of another storage gives 0 and no error. Otherwise a row part ending in
    // BB, with A before it, gives 1 * 64 + 1 = 65.
    return rowid.starts_with(RowidPart(storage, RowidStorageLength)) ? row : 0;
}

} // namespace quillon::sandbox
