/*
 * Converts between Oracle's byte form of a number and the program's own values. A pair of decimal
 * digits is stored as its value plus 1 in a positive number and as 101 minus its value in a
 * negative one, whose exponent byte is inverted too. Decoding yields an integer where the pairs
 * are whole and few enough, else a decimal; encoding reverses the layout, after rounding to what
 * twenty pairs can hold.
 */
#include "oracle/oci/number.h"

#include "foundation/errors.h"
#include "foundation/localized_text.h"

#include <cmath>

namespace quillon::oci {
namespace {

constexpr int MostPairs = 20;
constexpr quint8 Zero = 0x80;
constexpr int ExponentBias = 0xC0;
constexpr int SmallestExponent = -64;
constexpr int LargestExponent = 63;
constexpr quint8 NegativeTerminator = 102;
constexpr int PairsThatFitInteger = 9;

} // namespace

TValue DecodeNumber(const quint8* bytes)
{
    const bool negative = bytes[1] < Zero;
    const quint8* pairs = bytes + 2;
    int count = std::min(bytes[0] - 1, MostPairs);
    // Without pairs the sign byte decides: 0x80 is zero, a smaller one negative infinity.
    if (count <= 0)
        return negative ? TValue(-HUGE_VAL) : TValue(0);
    // The terminator is no digit; read as a pair it would give 101 - 102 = -1.
    if (negative && pairs[count - 1] == NegativeTerminator)
        --count;
    const auto pair = [&](int index) { return negative ? 101 - pairs[index] : pairs[index] - 1; };
    // Positive infinity holds a pair byte of 101, which gives 100, more than a pair can be.
    if (pair(0) > 99)
        return HUGE_VAL;

    // The number is 0.pairs times 100 to the exponent.
    const int exponent = (negative ? 0xFF - bytes[1] : bytes[1]) - ExponentBias;
    // No pair lies behind the point, and nine pairs stay below 10^18, which fits 64 bits. For 1200
    // the one pair is 12 and the exponent 2, so the loop appends the missing 00.
    if (exponent >= count && exponent <= PairsThatFitInteger) {
        qint64 whole = 0;
        for (int i = 0; i < exponent; ++i)
            whole = whole * 100 + (i < count ? pair(i) : 0);
        return negative ? -whole : whole;
    }
    std::array<char, MostPairs * 2> digits;
    for (int i = 0; i < count; ++i) {
        digits[i * 2] = static_cast<char>('0' + pair(i) / 10);
        digits[i * 2 + 1] = static_cast<char>('0' + pair(i) % 10);
    }
    return TDecimal::FromDigits(negative, {digits.data(), size_t(count) * 2}, exponent * 2);
}

void EncodeNumber(const TDecimal& number, quint8* bytes)
{
    // With an odd exponent the first pair holds one digit, which leaves room for 39.
    const TDecimal fitted = number.Exponent() % 2 ? number.Rounded(MostPairs * 2 - 1 - number.Exponent()) : number;
    // Asked of the rounded number, since a carry may have raised the exponent.
    const bool odd = fitted.Exponent() % 2 != 0;
    const int exponent = (fitted.Exponent() + odd) / 2;
    if (exponent > LargestExponent)
        throw EConvertError(Tr("'%s' is too large for an Oracle number", number.ToString()));
    if (fitted.IsZero() || exponent < SmallestExponent) {
        bytes[0] = 1;
        bytes[1] = Zero;
        return;
    }

    // The last zero completes an odd count of digits and is otherwise skipped by the loop. 123 has
    // exponent 3, so it becomes "01230": pairs 01 and 23, bytes 2 and 24, exponent byte 0xC2,
    // length 3.
    const std::string digits = std::string(odd, '0').append(fitted.Digits()) + '0';
    const bool negative = fitted.IsNegative();
    quint8* end = bytes + 2;
    for (size_t i = 0; i + 1 < digits.size(); i += 2) {
        const int pair = (digits[i] - '0') * 10 + digits[i + 1] - '0';
        *end++ = negative ? 101 - pair : pair + 1;
    }
    // Twenty pairs fill the buffer, and the terminator is then left out.
    if (negative && end < bytes + NumberSize)
        *end++ = NegativeTerminator;
    bytes[0] = end - bytes - 1;
    bytes[1] = negative ? 0xFF - (exponent + ExponentBias) : exponent + ExponentBias;
}

} // namespace quillon::oci
