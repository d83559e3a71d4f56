/*
 * Does exact decimal arithmetic on digit text, each number being held as 0.digits times ten to an
 * exponent. Nonzero values are built in FromDigits(), which strips zeros at both ends and rounds
 * what is longer than 40 digits, so parsing, sum and quotient can hand it raw digits. The other
 * methods rely on that form: the first and last digits are never zero, and zero has no digits,
 * exponent 0 and no minus sign.
 */
#include "dataset/decimal.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace quillon {
namespace {

constexpr int LargestExponent = 9999;
constexpr int LongestPlainText = 64;

// With no leading zeros the larger exponent means the larger number, and equal exponents leave it
// to the digits as text. Zero is set apart because its exponent 0 would place it above 0.05, whose
// exponent is -1.
std::strong_ordering CompareMagnitudes(const TDecimal& a, const TDecimal& b)
{
    if (a.IsZero() || b.IsZero())
        return !a.IsZero() <=> !b.IsZero();
    return std::pair(a.Exponent(), a.Digits()) <=> std::pair(b.Exponent(), b.Digits());
}

/// The first `count` digits, rounded by the one after them.
TDecimal RoundedToDigits(bool negative, std::string_view digits, int exponent, size_t count)
{
    // The zero in front takes a carry out of the first digit and so also ends the loop. 9.96 to
    // two digits: "099" becomes "100" with exponent 2, which is 10. There must be a digit at
    // `count`.
    std::string kept = '0' + std::string(digits.substr(0, count));
    bool carry = digits[count] >= '5';
    for (auto digit = kept.rbegin(); carry; ++digit) {
        carry = *digit == '9';
        *digit = carry ? '0' : static_cast<char>(*digit + 1);
    }
    return TDecimal::FromDigits(negative, kept, exponent + 1);
}

} // namespace

TDecimal::TDecimal(qint64 number)
{
    std::array<char, 20> text{};
    // Negated as unsigned, since the smallest qint64 has no positive counterpart.
    const quint64 magnitude = number < 0 ? -static_cast<quint64>(number) : number;
    const std::string_view digits(text.data(), std::to_chars(text.begin(), text.end(), magnitude).ptr);
    *this = FromDigits(number < 0, digits, static_cast<int>(digits.size()));
}

TDecimal TDecimal::FromDigits(bool negative, std::string_view digits, int exponent)
{
    const size_t first = digits.find_first_not_of('0');
    if (first == std::string_view::npos)
        return {};
    digits = digits.substr(first, digits.find_last_not_of('0') + 1 - first);
    // "00012" with exponent 1 ends as "12" with exponent -2, still 0.0012.
    exponent -= static_cast<int>(first);
    if (digits.size() > MaxDigits)
        return RoundedToDigits(negative, digits, exponent, MaxDigits);

    TDecimal result;
    std::copy(digits.begin(), digits.end(), result.m_digits.begin());
    result.m_count = static_cast<quint8>(digits.size());
    result.m_exponent = static_cast<qint16>(exponent);
    result.m_negative = negative;
    return result;
}

TDecimal TDecimal::FromDouble(double number)
{
    // The shortest text that reads back as the number, taken apart as Parse() would take it, without making a string.
    if (!std::isfinite(number))
        return {};
    std::array<char, 32> text{};
    const char* const end = std::to_chars(text.begin(), text.end(), number).ptr;
    const char* at = text.data();
    const bool negative = *at == '-';
    at += negative ? 1 : 0;
    std::array<char, 32> digits{};
    int count = 0;
    int point = -1;
    for (; at != end && *at != 'e'; ++at) {
        if (*at == '.')
            point = count;
        else
            digits[count++] = *at;
    }
    // from_chars takes no plus sign, so it is stepped over. "1.5e+30" gives digits "15", point 1
    // and shift 30, hence exponent 31.
    int shift = 0;
    if (at != end)
        std::from_chars(at + (at[1] == '+' ? 2 : 1), end, shift);
    return FromDigits(negative, {digits.data(), size_t(count)}, (point < 0 ? count : point) + shift);
}

std::optional<TDecimal> TDecimal::Parse(QStringView text)
{
    text = text.trimmed();
    const bool negative = text.startsWith(u'-');
    if (negative || text.startsWith(u'+'))
        text = text.sliced(1);

    std::string digits;
    qsizetype point = -1;
    qsizetype at = 0;
    for (; at < text.size() && text[at].toUpper() != u'E'; ++at) {
        if (text[at] >= u'0' && text[at] <= u'9')
            digits += text[at].toLatin1();
        else if (text[at] == u'.' && point < 0)
            point = std::ssize(digits);
        else
            return std::nullopt;
    }
    bool valid = true;
    const qint64 shift = at < text.size() ? text.sliced(at + 1).toInt(&valid) : 0;
    // "12.5e3" has point 2 and shift 3, so exponent 5. The limits on the exponent and on the digit
    // count keep the result within qint16 even after FromDigits() takes off leading zeros.
    const qint64 exponent = (point < 0 ? std::ssize(digits) : point) + shift;
    if (!valid || digits.empty() || std::abs(exponent) > LargestExponent || digits.size() > LargestExponent)
        return std::nullopt;
    return FromDigits(negative, digits, static_cast<int>(exponent));
}

QString TDecimal::ToString() const
{
    QString text;
    WriteText(text);
    return text;
}

void TDecimal::WriteText(QString& text) const
{
    // The sign, the digits, and at most one more digit than can be plain in zeros, with a point and an exponent.
    std::array<char, 1 + MaxDigits + LongestPlainText + 16> characters;
    char* out = characters.data();
    const auto put = [&out](std::string_view part) { out = std::copy(part.begin(), part.end(), out); };
    const auto zeros = [&out](int count) { out = std::fill_n(out, std::max(count, 0), '0'); };
    const std::string_view digits = Digits();
    if (m_negative)
        put("-");
    if (IsZero()) {
        put("0");
    } else if (m_exponent > LongestPlainText || m_count - m_exponent > LongestPlainText) {
        // One digit stands before the point here and none in the stored form, so the exponent
        // written is one less.
        put(digits.substr(0, 1));
        put(m_count > 1 ? "." : "");
        put(digits.substr(1));
        put(m_exponent > 0 ? "E+" : "E");
        out = std::to_chars(out, characters.data() + characters.size(), m_exponent - 1).ptr;
    } else if (m_exponent <= 0) {
        put("0.");
        zeros(-m_exponent);
        put(digits);
    } else if (m_exponent >= m_count) {
        put(digits);
        zeros(m_exponent - m_count);
    } else {
        put(digits.substr(0, m_exponent));
        put(".");
        put(digits.substr(m_exponent));
    }
    text.resize(out - characters.data());
    QChar* written = text.data();
    for (const char* at = characters.data(); at != out; ++at)
        *written++ = QLatin1Char(*at);
}

double TDecimal::ToDouble() const
{
    const std::string text = "0." + std::string(Digits()) + "0e" + std::to_string(m_exponent);
    // from_chars leaves the number alone when it is out of range, so this preset stands: infinity
    // for a huge exponent, zero for a tiny one.
    double number = m_exponent > 0 ? HUGE_VAL : 0;
    std::from_chars(text.data(), text.data() + text.size(), number);
    return m_negative ? -number : number;
}

std::optional<qint64> TDecimal::ToInteger() const
{
    // Nineteen digits always fit quint64, so the limit of qint64 can be tested afterwards.
    constexpr int MostDigits = 19;
    if (m_exponent < m_count || m_exponent > MostDigits)
        return std::nullopt;
    quint64 magnitude = 0;
    for (int i = 0; i < m_exponent; ++i)
        magnitude = magnitude * 10 + (i < m_count ? m_digits[i] - '0' : 0);
    // Adding the sign lets -2^63 through, one further than the positive limit.
    if (magnitude > quint64(std::numeric_limits<qint64>::max()) + m_negative)
        return std::nullopt;
    return static_cast<qint64>(m_negative ? -magnitude : magnitude);
}

TDecimal TDecimal::Rounded(int scale) const
{
    // Digits kept in all: 2.345 to 2 places keeps 3 and gives 2.35; 1250 to -2 places keeps 2 and
    // gives 1300. With none kept the first digit still rounds, so 0.6 becomes 1.
    const int kept = m_exponent + scale;
    if (kept >= m_count)
        return *this;
    return kept < 0 ? TDecimal() : RoundedToDigits(m_negative, Digits(), m_exponent, kept);
}

TDecimal TDecimal::operator-() const
{
    return FromDigits(!m_negative, Digits(), m_exponent);
}

TDecimal operator+(const TDecimal& a, const TDecimal& b)
{
    // The larger magnitude goes first, so the result takes its sign and a difference never runs
    // below zero.
    if (CompareMagnitudes(a, b) < 0)
        return b + a;
    if (b.IsZero())
        return a;

    // One place is left in front for the carry.
    const size_t offset = a.m_exponent - b.m_exponent + 1;
    // 12.5 + 0.75 lines up as 01250 and 00075 and gives 01325, which with exponent 3 is 13.25. The
    // sum is exact until FromDigits() rounds it.
    std::string sum = '0' + std::string(a.Digits());
    sum.resize(std::max(sum.size(), offset + b.m_count), '0');
    const int sign = a.m_negative == b.m_negative ? 1 : -1;
    int carry = 0;
    for (size_t i = sum.size(); i-- > 0;) {
        const int other = i >= offset && i - offset < b.m_count ? b.m_digits[i - offset] - '0' : 0;
        const int digit = sum[i] - '0' + sign * other + carry;
        carry = digit < 0 ? -1 : digit / 10;
        sum[i] = static_cast<char>('0' + digit - carry * 10);
    }
    return TDecimal::FromDigits(a.m_negative, sum, a.m_exponent + 1);
}

TDecimal operator/(const TDecimal& dividend, qint64 divisor)
{
    // Room for the quotient's leading zeros and for the digit that rounds it.
    constexpr size_t Places = TDecimal::MaxDigits + 21;
    std::string digits(dividend.Digits());
    digits.resize(Places, '0');
    // The rest stays below a divisor of up to 2^63, and ten times that needs more than 64 bits.
    const __int128 magnitude = divisor < 0 ? -__int128(divisor) : divisor;
    __int128 rest = 0;
    // Long division: 1 / 8 gives 0, 1, 2, 5 with exponent 1, so 0.125. The rest left at the end is
    // dropped, which cannot change a rounding that looks at one digit only.
    for (char& digit : digits) {
        rest = rest * 10 + (digit - '0');
        digit = static_cast<char>('0' + rest / magnitude);
        rest %= magnitude;
    }
    return TDecimal::FromDigits(dividend.m_negative != (divisor < 0), digits, dividend.m_exponent);
}

std::strong_ordering operator<=>(const TDecimal& a, const TDecimal& b)
{
    if (a.m_negative != b.m_negative)
        return b.m_negative <=> a.m_negative;
    return a.m_negative ? CompareMagnitudes(b, a) : CompareMagnitudes(a, b);
}

} // namespace quillon
