/*
 * Describes the database's types and converts values between their forms. Names, families and
 * sizes come from one table, which FactsOf indexes by type code; TType adds precision, scale and
 * length to them. A TValue keeps its content in Integer, Real or Text as Kind says, with raw bytes
 * held in Text too, and the conversions read the member that Kind points to.
 */
#include "sandbox/values/value.h"

#include "sandbox/values/text.h"

#include <array>
#include <charconv>

namespace quillon::sandbox {
namespace {

struct TTypeFacts {
    DataType Kind;
    const char* Name;
    Family Group;
    // The greatest length in bytes, which ByteLength gives when a type has no length of its own; 0
    // where the table sets no limit.
    int Bytes;
};

// The first row must stay first: FactsOf falls back to it for a code that has no row.
constexpr TTypeFacts Types[] = {
    {DataType::Unknown, "VARCHAR2", Family::Other, 0},
    {DataType::Varchar, "VARCHAR2", Family::Text, 4000},
    {DataType::Number, "NUMBER", Family::Number, 22},
    {DataType::Date, "DATE", Family::Date, 7},
    {DataType::Char, "CHAR", Family::Text, 2000},
    {DataType::Long, "LONG", Family::Text, 0},
    {DataType::Raw, "RAW", Family::Bytes, 2000},
    {DataType::LongRaw, "LONG RAW", Family::Bytes, 0},
    {DataType::BinaryFloat, "BINARY_FLOAT", Family::Number, 4},
    {DataType::BinaryDouble, "BINARY_DOUBLE", Family::Number, 8},
    {DataType::Rowid, "ROWID", Family::Text, 10},
    {DataType::URowid, "UROWID", Family::Text, 4000},
    {DataType::Object, "OBJECT", Family::Other, 1},
    {DataType::Ref, "REF", Family::Other, 36},
    {DataType::Clob, "CLOB", Family::Text, 4000},
    {DataType::Blob, "BLOB", Family::Bytes, 4000},
    {DataType::Bfile, "BFILE", Family::Other, 530},
    {DataType::Cursor, "REF CURSOR", Family::Other, 0},
    {DataType::Timestamp, "TIMESTAMP", Family::Date, 11},
    {DataType::TimestampTz, "TIMESTAMP", Family::Date, 13},
    {DataType::TimestampLtz, "TIMESTAMP", Family::Date, 11},
    {DataType::IntervalYm, "INTERVAL", Family::Other, 5},
    {DataType::IntervalDs, "INTERVAL", Family::Other, 11},
    {DataType::Boolean, "PL/SQL BOOLEAN", Family::Other, 4},
};

/// Asked for every value that is converted or written, so looked up by the type's code.
const TTypeFacts& FactsOf(DataType kind)
{
    constexpr std::size_t Codes = 256;
    // Built on the first call. Each Kind in the table must be below Codes, as it is used as an
    // index here without a check; if two rows shared a code, the earlier would win.
    static const std::array<const TTypeFacts*, Codes> byCode = [] {
        std::array<const TTypeFacts*, Codes> codes{};
        for (const TTypeFacts& facts : Types)
            if (!codes[static_cast<std::size_t>(facts.Kind)])
                codes[static_cast<std::size_t>(facts.Kind)] = &facts;
        return codes;
    }();
    const auto code = static_cast<std::size_t>(kind);
    return *(code < Codes && byCode[code] ? byCode[code] : &Types[0]);
}

} // namespace

Family TType::GetFamily() const
{
    return FactsOf(Kind).Group;
}

std::string TType::Name() const
{
    // Both have defaults, so a plain day interval is named "INTERVAL DAY(2) TO SECOND(6)".
    const std::string fraction = "(" + std::to_string(Scale.value_or(6)) + ")";
    const std::string leading = "(" + std::to_string(Precision.value_or(2)) + ")";
    switch (Kind) {
    case DataType::Object:
        return ObjectName;
    case DataType::Number:
        // A precision without a scale marks a FLOAT.
        return Precision && !Scale ? "FLOAT" : "NUMBER";
    case DataType::Timestamp:
        return "TIMESTAMP" + fraction;
    case DataType::TimestampTz:
        return "TIMESTAMP" + fraction + " WITH TIME ZONE";
    case DataType::TimestampLtz:
        return "TIMESTAMP" + fraction + " WITH LOCAL TIME ZONE";
    case DataType::IntervalYm:
        return "INTERVAL YEAR" + leading + " TO MONTH";
    case DataType::IntervalDs:
        return "INTERVAL DAY" + leading + " TO SECOND" + fraction;
    default:
        return std::string(National ? "N" : "") + FactsOf(Kind).Name;
    }
}

int TType::ByteLength() const
{
    const int greatest = FactsOf(Kind).Bytes;
    if (Length == 0)
        return greatest;
    // Allows two bytes for a national character and four for others counted in characters, up to
    // the type's limit, but never less than Length itself. For VARCHAR2, 100 characters give 400
    // and 2000 give 4000, while a Length of 32767 stays as it is.
    return std::max(Length, std::min(Length * (National ? 2 : LengthInCharacters ? 4 : 1), greatest));
}

TValue TValue::OfReal(double real)
{
    TValue value;
    value.Kind = Form::Real;
    value.Real = real;
    return value;
}

TValue TValue::OfBytes(std::string bytes)
{
    // Empty bytes become a default TValue, whereas OfLob keeps the form of a Blob even when it is
    // empty.
    return bytes.empty() ? TValue() : OfLob(DataType::Blob, std::move(bytes));
}

TValue TValue::OfLob(DataType type, std::string content)
{
    TValue value(std::move(content));
    // Set after construction, so the form follows the type and not the content.
    value.Kind = type == DataType::Blob ? Form::Bytes : Form::Text;
    return value;
}

std::string TValue::ToString() const
{
    char digits[32];
    switch (Kind) {
    case Form::Integer:
        return std::to_string(Integer);
    case Form::Real:
        // to_chars gives the shortest digits that read back as the same double, which fit the
        // buffer with room to spare.
        return {digits, std::to_chars(std::begin(digits), std::end(digits), Real).ptr};
    case Form::Bytes:
        return ToHex(Text);
    default:
        return Text;
    }
}

std::int64_t TValue::ToInteger() const
{
    constexpr double Limit = 9e18;
    // The limit lies just inside the 64-bit range, because casting a double beyond it is
    // undefined. A fraction is cut towards zero. The order of the arguments to min matters: NaN
    // compares false and so gives Limit.
    return Kind == Form::Integer ? Integer : static_cast<std::int64_t>(std::max(-Limit, std::min(Limit, ToReal())));
}

double TValue::ToReal() const
{
    double real = Kind == Form::Integer ? static_cast<double>(Integer) : Real;
    // Reads the number at the start of the text; if there is none, from_chars leaves `real` as it
    // was set from Real.
    if (Kind == Form::Text)
        std::from_chars(Text.data(), Text.data() + Text.size(), real);
    return real;
}

} // namespace quillon::sandbox
