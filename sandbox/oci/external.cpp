#include "sandbox/oci/external.h"

#include "sandbox/values/number.h"

#include <array>
#include <charconv>

namespace quillon::sandbox {
namespace {

constexpr int ZeroExponent = 0x80;
constexpr int ExponentBias = 0xC0;
constexpr int NegativeEnd = 102;
constexpr std::size_t MostPairs = 20;
constexpr std::size_t DateSize = 7;

struct TDateStructure {
    sb2 Year;
    ub1 Month, Day, Hour, Minute, Second;
};

template <typename T>
T Load(const void* data)
{
    T value;
    std::memcpy(&value, data, sizeof value);
    return value;
}

template <typename T>
std::size_t Store(void* data, T value)
{
    std::memcpy(data, &value, sizeof value);
    return sizeof value;
}

TValue ReadInteger(const TSlot& slot)
{
    ub8 bits = 0;
    const std::size_t size = std::clamp<std::size_t>(slot.Size, 1, sizeof bits);
    std::memcpy(&bits, slot.Data, size);
    if (slot.Form == External::Unsigned)
        return TNumber::Parse(std::to_string(bits)).ToValue();
    const std::size_t unused = 8 * (sizeof bits - size);
    return static_cast<sb8>(bits << unused) >> unused;
}

std::size_t WriteInteger(const TSlot& slot, const TValue& number)
{
    constexpr int IntegerOverflow = 1455;
    const TValue whole = number.Kind == TValue::Form::Integer ? number : TNumber::Of(number).Truncated(0).ToValue();
    std::memcpy(slot.Data, &whole.Integer, std::min(slot.Size, sizeof whole.Integer));
    if (ReadInteger(slot) != whole)
        throw EServerError(IntegerOverflow, "converting column overflows integer datatype");
    return slot.Size;
}

TValue ReadReal(const TSlot& slot)
{
    return TValue::OfReal(slot.Size == sizeof(float) ? Load<float>(slot.Data) : Load<double>(slot.Data));
}

std::size_t WriteBytes(void* data, std::size_t size, std::string_view bytes)
{
    bytes.copy(static_cast<char*>(data), size);
    return bytes.size();
}

DataType IntervalType(External form)
{
    return form == External::IntervalYm ? DataType::IntervalYm : DataType::IntervalDs;
}

constexpr int MostDigits = 40;

/// Significant digits, which neither begin nor end with a zero, from Digits[1]; Digits[0] and the place after the last
/// are room for the zeros that make up pairs.
struct TDigits {
    bool Negative = false;
    std::array<char, MostDigits + 2> Digits;
    std::size_t Count = 0;
    /// How many of them stand before the point.
    int Magnitude = 0;
};

/// The digits in pairs counted from the point. What is read is held in locals, as a store to a char may change any.
std::size_t WritePairs(TDigits& number, char* bytes)
{
    const std::size_t count = number.Count;
    if (count == 0) {
        bytes[0] = static_cast<char>(ZeroExponent);
        return 1;
    }
    const bool negative = number.Negative;
    const int magnitude = number.Magnitude;
    char* const digits = number.Digits.data();
    // An odd magnitude puts a zero before the first digit, and an odd count one after the last.
    digits[0] = '0';
    digits[count + 1] = '0';
    char* end = bytes;
    const int exponent = ExponentBias + ((magnitude + 1) >> 1);
    *end++ = static_cast<char>(negative ? ~exponent : exponent);
    for (const char* at = digits + 1 - (magnitude & 1); at <= digits + count; at += 2) {
        const int pair = (at[0] - '0') * 10 + at[1] - '0';
        *end++ = static_cast<char>(negative ? 101 - pair : pair + 1);
    }
    if (negative && std::size_t(end - bytes) <= MostPairs)
        *end++ = static_cast<char>(NegativeEnd);
    return end - bytes;
}

/// The pairs of a whole number, taken from the lowest, without the zeros after its last digit.
std::size_t EncodeInteger(std::int64_t integer, char* bytes)
{
    if (integer == 0) {
        bytes[0] = static_cast<char>(ZeroExponent);
        return 1;
    }
    const bool negative = integer < 0;
    std::uint64_t rest = negative ? 0 - static_cast<std::uint64_t>(integer) : integer;
    std::array<int, 10> pairs;
    int count = 0;
    for (; rest > 0; rest /= 100)
        pairs[count++] = static_cast<int>(rest % 100);
    int lowest = 0;
    while (pairs[lowest] == 0)
        ++lowest;
    char* end = bytes;
    const int exponent = ExponentBias + count;
    *end++ = static_cast<char>(negative ? ~exponent : exponent);
    for (int at = count; at-- > lowest;)
        *end++ = static_cast<char>(negative ? 101 - pairs[at] : pairs[at] + 1);
    // Ten pairs at most leave room for the end of a negative number.
    if (negative)
        *end++ = static_cast<char>(NegativeEnd);
    return end - bytes;
}

/// Only a plain decimal, such as "-0.25" or "12", of so few digits that TNumber would not round it.
bool DigitsOf(std::string_view text, TDigits& number)
{
    constexpr std::size_t MostExactDigits = MostDigits - 2;
    constexpr int GreatestMagnitude = 126;
    constexpr int LeastMagnitude = -129;
    const bool negative = text.starts_with('-');
    char* const digits = number.Digits.data();
    std::size_t count = 0;
    int magnitude = 0, leadingZeros = 0;
    bool fraction = false, anyDigit = false;
    for (const char c : text.substr(negative)) {
        if (c == '.' && !fraction) {
            fraction = true;
            continue;
        }
        if (!IsDigit(c))
            return false;
        anyDigit = true;
        if (count == 0 && c == '0') {
            leadingZeros += fraction;
            continue;
        }
        if (count == MostExactDigits)
            return false;
        digits[++count] = c;
        magnitude += !fraction;
    }
    while (count > 0 && digits[count] == '0')
        --count;
    if (count > 0 && magnitude == 0)
        magnitude = -leadingZeros;
    number.Negative = negative;
    number.Count = count;
    number.Magnitude = magnitude;
    return anyDigit && (count == 0 || (magnitude <= GreatestMagnitude && magnitude >= LeastMagnitude));
}

} // namespace

std::size_t EncodeNumber(const TValue& value, char* bytes)
{
    if (value.Kind == TValue::Form::Integer)
        return EncodeInteger(value.Integer, bytes);
    TDigits digits;
    if (value.Kind != TValue::Form::Text || !DigitsOf(value.Text, digits)) {
        const TNumber number = TNumber::Of(value);
        digits.Negative = number.Negative;
        digits.Count = number.Digits.copy(digits.Digits.data() + 1, MostDigits);
        digits.Magnitude = number.Magnitude();
    }
    return WritePairs(digits, bytes);
}

TValue DecodeNumber(std::string_view bytes)
{
    if (bytes.size() < 2)
        return 0;
    const bool negative = static_cast<ub1>(bytes[0]) < ZeroExponent;
    const int exponent = static_cast<ub1>(negative ? ~bytes[0] : bytes[0]) - ExponentBias;
    std::string text = negative ? "-0." : "0.";
    for (const char pair : bytes.substr(1))
        if (pair != NegativeEnd)
            text += ZeroPadded(negative ? 101 - pair : pair - 1, 2);
    return TNumber::Parse(text + "e" + std::to_string(2 * exponent)).ToValue();
}

bool IsDescriptor(External form)
{
    return form >= External::Rowid && form != External::DateStructure && form != External::Boolean;
}

TType TypeOfForm(External form)
{
    switch (form) {
    case External::Text:
    case External::TerminatedText:
    case External::CountedLong:
        return DataType::Varchar;
    case External::TerminatedChar:
        return DataType::Char;
    case External::Integer:
    case External::Unsigned:
    case External::Float:
    case External::CountedNumber:
        return DataType::Number;
    case External::NativeFloat:
        return DataType::BinaryFloat;
    case External::NativeDouble:
        return DataType::BinaryDouble;
    case External::CountedLongRaw:
        return DataType::LongRaw;
    case External::DateStructure:
    case External::AnsiDate:
        return DataType::Date;
    case External::Object:
        return DataType::Object;
    case External::Ref:
        return DataType::Ref;
    case External::Number:
    case External::Long:
    case External::Date:
    case External::Raw:
    case External::LongRaw:
    case External::Char:
    case External::BinaryFloat:
    case External::BinaryDouble:
    case External::Rowid:
    case External::Clob:
    case External::Blob:
    case External::Bfile:
    case External::Cursor:
    case External::Timestamp:
    case External::TimestampTz:
    case External::TimestampLtz:
    case External::IntervalYm:
    case External::IntervalDs:
    case External::Boolean:
        return static_cast<DataType>(form);
    }
    throw EServerError(Ora::UnsupportedDatatype);
}

TValue ReadSlot(const TSlot& slot)
{
    if (!slot.Data)
        return {};
    const auto* bytes = static_cast<const ub1*>(slot.Data);
    const auto* text = static_cast<const char*>(slot.Data);
    switch (slot.Form) {
    case External::TerminatedText:
    case External::TerminatedChar:
        return TextOf(text, strnlen(text, slot.Size));
    case External::CountedLong:
        return TextOf(text + sizeof(ub4), Load<ub4>(text));
    case External::CountedLongRaw:
        return TValue::OfBytes(TextOf(text + sizeof(ub4), Load<ub4>(text)));
    case External::Raw:
    case External::LongRaw:
        return TValue::OfBytes(TextOf(text, slot.Size));
    case External::Number:
        return DecodeNumber({text, slot.Size});
    case External::CountedNumber:
        return DecodeNumber({text + 1, bytes[0]});
    case External::Integer:
    case External::Unsigned:
        return ReadInteger(slot);
    case External::Boolean:
        return Load<int>(text) != 0;
    case External::Float:
        return TNumber::Of(ReadReal(slot)).ToValue();
    case External::NativeFloat:
    case External::NativeDouble:
    case External::BinaryFloat:
    case External::BinaryDouble:
        return ReadReal(slot);
    case External::Date:
        return TMoment{
            (bytes[0] - 100) * 100 + bytes[1] - 100, bytes[2], bytes[3], bytes[4] - 1, bytes[5] - 1, bytes[6] - 1}
            .ToValue();
    case External::DateStructure: {
        const auto date = Load<TDateStructure>(text);
        return TMoment{date.Year, date.Month, date.Day, date.Hour, date.Minute, date.Second}.ToValue();
    }
    case External::AnsiDate:
    case External::Timestamp:
    case External::TimestampTz:
    case External::TimestampLtz:
        return Convert(static_cast<TMomentDescriptor*>(slot.Data)->Moment.ToValue(),
                       slot.Form == External::TimestampTz ? DataType::Timestamp : DataType::TimestampTz,
                       TypeOfForm(slot.Form), {});
    case External::IntervalYm:
    case External::IntervalDs:
        return static_cast<TIntervalDescriptor*>(slot.Data)->Interval.ToValue(IntervalType(slot.Form));
    case External::Rowid:
        return static_cast<TRowidDescriptor*>(slot.Data)->Text;
    case External::Clob:
    case External::Blob:
    case External::Bfile: {
        const auto& lob = *static_cast<TLobDescriptor*>(slot.Data);
        return lob.Kind == DataType::Unknown ? TValue() : TValue::OfLob(static_cast<DataType>(slot.Form), lob.Content);
    }
    case External::Cursor:
        return {};
    default:
        return TextOf(text, slot.Size);
    }
}

std::size_t WriteSlot(const TSlot& slot, TValue& value, const TLobPlace* place)
{
    auto* text = static_cast<char*>(slot.Data);
    switch (slot.Form) {
    case External::TerminatedText:
    case External::TerminatedChar:
        CopyTerminated(value.Text, text, slot.Size);
        return value.Text.size() + (value.Text.size() == slot.Size);
    case External::CountedLong:
    case External::CountedLongRaw:
        Store<ub4>(text, static_cast<ub4>(std::min(value.Text.size(), slot.Size - sizeof(ub4))));
        return sizeof(ub4) + WriteBytes(text + sizeof(ub4), slot.Size - sizeof(ub4), value.Text);
    case External::Number:
    case External::CountedNumber: {
        std::array<char, NumberSize - 1> bytes;
        const std::string_view number(bytes.data(), EncodeNumber(value, bytes.data()));
        if (slot.Form == External::Number)
            return WriteBytes(text, slot.Size, number);
        text[0] = static_cast<char>(WriteBytes(text + 1, slot.Size - 1, number));
        return text[0] + 1;
    }
    case External::Integer:
    case External::Unsigned:
    case External::Boolean:
        return WriteInteger(slot, value);
    case External::Float:
    case External::NativeFloat:
    case External::NativeDouble:
    case External::BinaryFloat:
    case External::BinaryDouble:
        return slot.Size == sizeof(float) ? Store(text, static_cast<float>(value.ToReal()))
                                          : Store(text, value.ToReal());
    case External::Date: {
        const TMoment moment = TMoment::Of(value);
        for (const int part : {moment.Year / 100 + 100, moment.Year % 100 + 100, moment.Month, moment.Day,
                               moment.Hour + 1, moment.Minute + 1, moment.Second + 1})
            *text++ = static_cast<char>(part);
        return DateSize;
    }
    case External::DateStructure: {
        const TMoment at = TMoment::Of(value);
        return Store(text, TDateStructure{sb2(at.Year), ub1(at.Month), ub1(at.Day), ub1(at.Hour), ub1(at.Minute),
                                          ub1(at.Second)});
    }
    case External::AnsiDate:
    case External::Timestamp:
    case External::TimestampTz:
    case External::TimestampLtz:
        static_cast<TMomentDescriptor*>(slot.Data)->Moment = TMoment::Of(value);
        return slot.Size;
    case External::IntervalYm:
    case External::IntervalDs:
        static_cast<TIntervalDescriptor*>(slot.Data)->Interval = TInterval::Parse(value.Text, IntervalType(slot.Form));
        return slot.Size;
    case External::Rowid:
        static_cast<TRowidDescriptor*>(slot.Data)->Text = value.Text;
        return slot.Size;
    case External::Clob:
    case External::Blob:
    case External::Bfile:
        static_cast<TLobDescriptor*>(slot.Data)->Reset(static_cast<DataType>(slot.Form), std::move(value.Text),
                                                       place ? std::optional(*place) : std::nullopt);
        return slot.Size;
    default:
        return WriteBytes(text, slot.Size, value.Text);
    }
}

TSlot TBuffers::Slot(std::size_t index) const
{
    const bool indirect = IsDescriptor(Form);
    const std::size_t size = indirect ? sizeof(void*) : Size;
    char* data = Values ? static_cast<char*>(Values) + index * (Strides ? (*Strides)[0] : size) : nullptr;
    return {Form, indirect && data ? Load<void*>(data) : data, size};
}

sb2* TBuffers::Indicator(std::size_t index) const
{
    return Indicators ? reinterpret_cast<sb2*>(static_cast<char*>(Indicators)
                                               + index * (Strides ? (*Strides)[1] : sizeof(sb2)))
                      : nullptr;
}

std::size_t TBuffers::Length(std::size_t index) const
{
    const Family family = TypeOfForm(Form).GetFamily();
    if (!Lengths || (family != Family::Text && family != Family::Bytes && Form != External::Number))
        return Size;
    const char* length = static_cast<char*>(Lengths) + index * (Strides ? (*Strides)[2] : LengthSize);
    return LengthSize == sizeof(ub2) ? Load<ub2>(length) : Load<ub4>(length);
}

void TBuffers::SetLength(std::size_t index, std::size_t length) const
{
    if (!Lengths)
        return;
    char* target = static_cast<char*>(Lengths) + index * (Strides ? (*Strides)[2] : LengthSize);
    LengthSize == sizeof(ub2) ? Store(target, static_cast<ub2>(length)) : Store(target, static_cast<ub4>(length));
}

void TBuffers::SetCode(std::size_t index, ub2 code) const
{
    if (Codes)
        Store(reinterpret_cast<char*>(Codes) + index * (Strides ? (*Strides)[3] : sizeof code), code);
}

} // namespace quillon::sandbox
