/*
 * Does exact decimal arithmetic on strings of digits and writes numbers by a TO_CHAR model. The
 * operators on TValue choose among three ways: 64-bit integers while nothing overflows, doubles if
 * either side is Real, and otherwise a TNumber from TNumber::Of. Sum, Product and Quotient work as
 * on paper and end in Normalized, which sets range and precision; ToValue then gives an Integer if
 * the result fits and Text if not. Digits must stay free of zeros at both ends, because Magnitude
 * and IsZero count on it.
 */
#include "sandbox/values/number.h"

#include "sandbox/values/error.h"
#include "sandbox/values/text.h"

#include <charconv>

namespace quillon::sandbox {
namespace {

constexpr int SignificantDigits = 40;
constexpr int GreatestMagnitude = 126;
constexpr int LeastMagnitude = -129;

using Form = TValue::Form;

// Restores that form after a step that may leave zeros: "0120" with Exponent -2 becomes "12" with
// -1. All zeros are erased together, and the result is then a fresh zero, so no zero carries a
// minus.
TNumber Stripped(TNumber number)
{
    number.Digits.erase(0, number.Digits.find_first_not_of('0'));
    for (; !number.Digits.empty() && number.Digits.back() == '0'; ++number.Exponent)
        number.Digits.pop_back();
    return number.IsZero() ? TNumber{} : number;
}

// Strips first, since leading zeros would make the magnitude too large. Too great a magnitude
// throws and too small a one becomes zero. One third, of magnitude 0, keeps 40 digits; ten thirds,
// of magnitude 1, keeps 39.
TNumber Normalized(TNumber number)
{
    number = Stripped(std::move(number));
    if (number.Magnitude() > GreatestMagnitude)
        throw EServerError(Ora::NumericOverflow);
    if (number.Magnitude() < LeastMagnitude)
        return {};
    // Digits are kept in pairs counted from the point, so an odd magnitude leaves room for one less.
    return number.Rounded(SignificantDigits - (number.Magnitude() & 1) - number.Magnitude());
}

/// Adds the digits of `right`, times `sign`, to those of `left`, which are at least as many.
void AddDigits(std::string& left, std::string_view right, int sign)
{
    // The carry out of the first place is dropped, so a sum needs a zero in front of `left`, and
    // in a difference `left` must not be the smaller.
    int carry = 0;
    for (std::size_t place = 1; place <= left.size(); ++place) {
        char& digit = left[left.size() - place];
        const int sum = digit - '0' + carry + (place <= right.size() ? sign * (right[right.size() - place] - '0') : 0);
        // A negative sum borrows: in 10 - 01 the last place gives -1, so it becomes 9 and -1 is
        // carried.
        carry = sum < 0 ? -1 : sum / 10;
        digit = static_cast<char>('0' + sum - carry * 10);
    }
}

// Pads with zeros so that numbers line up by place: 1.5 with magnitude 3 and exponent -2 gives
// "00150". The magnitude must not be below the number's own, nor the exponent above it, or a count
// of zeros would be negative.
std::string Aligned(const TNumber& number, int magnitude, int exponent)
{
    return std::string(magnitude - number.Magnitude(), '0') + number.Digits
           + std::string(number.Exponent - exponent, '0');
}

TNumber Sum(const TNumber& left, const TNumber& right)
{
    // One place more than either number has, for the last carry.
    const int magnitude = std::max(left.Magnitude(), right.Magnitude()) + 1;
    const int exponent = std::min(left.Exponent, right.Exponent);
    TNumber greater{left.Negative, Aligned(left, magnitude, exponent), exponent};
    TNumber lesser{right.Negative, Aligned(right, magnitude, exponent), exponent};
    // Both strings have the same length, so comparing them as text orders them by size. The
    // greater one gives the result its sign: 5 + -7 takes 5 from 7 and yields -2.
    if (greater.Digits < lesser.Digits)
        std::swap(greater, lesser);
    AddDigits(greater.Digits, lesser.Digits, left.Negative == right.Negative ? 1 : -1);
    return Normalized(std::move(greater));
}

TNumber Product(const TNumber& left, const TNumber& right)
{
    std::string digits(left.Digits.size() + right.Digits.size(), '0');
    for (std::size_t l = left.Digits.size(); l-- > 0;) {
        int carry = 0;
        for (std::size_t r = right.Digits.size(); r-- > 0; carry /= 10) {
            carry += digits[l + r + 1] - '0' + (left.Digits[l] - '0') * (right.Digits[r] - '0');
            digits[l + r + 1] = static_cast<char>('0' + carry % 10);
        }
        // No earlier row has reached this place, so the carry is set and not added.
        digits[l] = static_cast<char>('0' + carry);
    }
    return Normalized({left.Negative != right.Negative, digits, left.Exponent + right.Exponent});
}

// Long division; `right` must not be zero, or the subtracting loop would not end. For 1 / 4 the
// digits come out as 0, 2, 5 while Exponent falls from 1 to -2, which makes 0.25.
TNumber Quotient(const TNumber& left, const TNumber& right)
{
    // The zero in front gives the divisor the width of `rest`, which needs one place more once it
    // takes in the next digit. Equal widths let the two be compared as text.
    const std::string divisor = '0' + right.Digits;
    const std::string dividend = left.Digits + std::string(SignificantDigits + divisor.size(), '0');
    TNumber result{left.Negative != right.Negative, "",
                   left.Exponent - right.Exponent + static_cast<int>(left.Digits.size())};
    std::string rest(divisor.size(), '0');
    for (std::size_t place = 0; place < dividend.size(); ++place) {
        rest.erase(0, 1).push_back(dividend[place]);
        char digit = '0';
        for (; rest >= divisor; ++digit)
            AddDigits(rest, divisor, -1);
        result.Digits += digit;
        --result.Exponent;
        // A remainder of zero ends the work only after the digits of `left` are used up; 402 / 4
        // has none after its first digit.
        if (place >= left.Digits.size() && rest.find_first_not_of('0') == std::string::npos)
            break;
    }
    return Normalized(std::move(result));
}

bool AreIntegers(const TValue& left, const TValue& right)
{
    return left.Kind == Form::Integer && right.Kind == Form::Integer;
}

bool IsEitherReal(const TValue& left, const TValue& right)
{
    return left.Kind == Form::Real || right.Kind == Form::Real;
}

bool IsDigitPlace(char c)
{
    return c == '9' || c == '0';
}

/// The digits before the point in the places of the model; nothing if they do not fit.
std::optional<std::string> FillWholePart(std::string digits, std::string_view model, char groupSeparator)
{
    // Goes from the last place to the first and stops when the digits run out, unless a 0 further
    // left still calls for zeros. With a comma, "5" in "0G000" gives "0,005", but "12" in "9G999"
    // gives just "12".
    const std::size_t firstZero = model.find('0');
    std::string result;
    for (std::size_t place = model.size(); place-- > 0 && (!digits.empty() || firstZero <= place);) {
        if (!IsDigitPlace(model[place])) {
            result += model[place] == 'G' ? groupSeparator : model[place];
        } else {
            result += digits.empty() ? '0' : digits.back();
            digits.resize(digits.size() - !digits.empty());
        }
    }
    return digits.empty() ? std::optional(std::string(result.rbegin(), result.rend())) : std::nullopt;
}

bool Take(std::string& model, std::string_view element)
{
    const std::size_t at = model.find(element);
    if (at != std::string::npos)
        model.erase(at, element.size());
    return at != std::string::npos;
}

} // namespace

TNumber TNumber::Parse(std::string_view text)
{
    text = Trimmed(text);
    TNumber number;
    number.Negative = text.starts_with('-');
    std::size_t at = number.Negative || text.starts_with('+');
    for (bool fraction = false; at < text.size() && (IsDigit(text[at]) || (text[at] == '.' && !fraction)); ++at) {
        if (text[at] == '.') {
            fraction = true;
        } else {
            number.Digits += text[at];
            number.Exponent -= fraction;
        }
    }
    if (at + 1 < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        // The narrow type keeps the sum with Exponent far from overflow. An exponent that does not
        // fit leaves `at` on the "e", so the text is refused below; "1e200" is read and fails in
        // Normalized.
        short exponent = 0;
        const char* start = text.data() + at + 1 + (text[at + 1] == '+');
        const auto [end, error] = std::from_chars(start, text.data() + text.size(), exponent);
        at = error == std::errc() ? end - text.data() : at;
        number.Exponent += exponent;
    }
    if (number.Digits.empty() || at != text.size())
        throw EServerError(Ora::InvalidNumber);
    return Normalized(std::move(number));
}

TNumber TNumber::Of(const TValue& value)
{
    return value.Kind == Form::Text ? Parse(value.Text) : Parse(value.ToString());
}

TValue TNumber::ToValue() const
{
    std::string text = ToString();
    std::int64_t integer = 0;
    // A fraction, or a whole number beyond 64 bits, stays as text so that no digit is lost.
    if (Exponent >= 0 && std::from_chars(text.data(), text.data() + text.size(), integer).ec == std::errc())
        return integer;
    return text;
}

std::string TNumber::ToString() const
{
    // Asks for at least one digit before the point: 0.25 is aligned to "025", and zero, which has
    // no digits, to "0".
    std::string text = Aligned(*this, std::max(Magnitude(), 1), std::min(Exponent, 0));
    if (Exponent < 0)
        text.insert(text.size() + Exponent, 1, '.');
    return Negative ? '-' + text : text;
}

TNumber TNumber::Rounded(int scale) const
{
    // The digit after the kept ones decides, and a half goes away from zero. 2.995 at scale 2
    // keeps three digits; "0299" plus 1 is "0300", which is stripped to 3. With none kept, 0.6 at
    // scale 0 still becomes 1.
    const int kept = Magnitude() + scale;
    if (kept < 0 || kept >= static_cast<int>(Digits.size()) || Digits[kept] < '5')
        return Truncated(scale);
    TNumber result{Negative, '0' + Digits.substr(0, kept), -scale};
    AddDigits(result.Digits, "1", 1);
    return Stripped(std::move(result));
}

TNumber TNumber::Truncated(int scale) const
{
    if (Exponent >= -scale)
        return *this;
    // The cut can bare a zero, as in 1.204 at scale 2, so the digits are stripped again.
    return Stripped({Negative, Digits.substr(0, std::max(Magnitude() + scale, 0)), -scale});
}

TValue Add(const TValue& left, const TValue& right)
{
    if (std::int64_t sum = 0; AreIntegers(left, right) && !__builtin_add_overflow(left.Integer, right.Integer, &sum))
        return sum;
    if (IsEitherReal(left, right))
        return TValue::OfReal(left.ToReal() + right.ToReal());
    return Sum(TNumber::Of(left), TNumber::Of(right)).ToValue();
}

TValue Subtract(const TValue& left, const TValue& right)
{
    // Negating the lowest 64-bit integer overflows; Multiply then turns to decimal digits, so this
    // stays exact.
    return Add(left, Multiply(right, -1));
}

TValue Multiply(const TValue& left, const TValue& right)
{
    if (std::int64_t n = 0; AreIntegers(left, right) && !__builtin_mul_overflow(left.Integer, right.Integer, &n))
        return n;
    if (IsEitherReal(left, right))
        return TValue::OfReal(left.ToReal() * right.ToReal());
    return Product(TNumber::Of(left), TNumber::Of(right)).ToValue();
}

TValue Divide(const TValue& left, const TValue& right)
{
    // Comes before the test for zero, so division with a Real follows floating-point rules and
    // does not throw.
    if (IsEitherReal(left, right))
        return TValue::OfReal(left.ToReal() / right.ToReal());
    if (right == TValue(0))
        throw EServerError(Ora::DivisorIsZero);
    // A positive divisor rules out the lowest integer divided by -1, which would overflow. 6 / -2
    // takes the long way and still ends as an Integer.
    if (AreIntegers(left, right) && right.Integer > 0 && left.Integer % right.Integer == 0)
        return left.Integer / right.Integer;
    return Quotient(TNumber::Of(left), TNumber::Of(right)).ToValue();
}

int CompareNumbers(const TValue& left, const TValue& right)
{
    const auto order = [](auto l, auto r) { return (l > r) - (l < r); };
    if (AreIntegers(left, right))
        return order(left.Integer, right.Integer);
    // Rounding to double never reverses an order, so a difference here is final. Equal doubles can
    // hide one, as with 0.1 and 0.1000000000000000000001; then the exact difference decides.
    const int rough = order(left.ToReal(), right.ToReal());
    if (rough != 0 || IsEitherReal(left, right) || left == right)
        return rough;
    return TNumber::Of(Subtract(left, right)).Negative ? -1 : 1;
}

std::string FormatNumber(const TValue& value, std::string_view givenModel, std::string_view separators)
{
    std::string model = Upper(givenModel);
    if (model.empty() || model.starts_with("TM")) {
        std::string text = value.ToString();
        if (text.starts_with("0.") || text.starts_with("-0."))
            text.erase(text.find('0'), 1);
        std::replace(text.begin(), text.end(), '.', separators[0]);
        return text;
    }
    const bool compact = Take(model, "FM");
    // Measured without FM but with S and $, which take up places. Unless S leads, one more place
    // is left for the sign, so 12 in "999" gets two spaces in front.
    const std::size_t width = model.size() + !model.starts_with('S');
    const auto padded = [&](const std::string& text) {
        return compact || text.size() > width ? text : std::string(width - text.size(), ' ') + text;
    };
    if (model.ends_with('X')) {
        char digits[20];
        std::string hex(digits, std::to_chars(std::begin(digits), std::end(digits), value.ToInteger(), 16).ptr);
        if (model.starts_with('0') && hex.size() < model.size())
            hex.insert(0, model.size() - hex.size(), '0');
        // `model` is in upper case by now, so the case of the digits is read from the model as
        // given.
        return padded(givenModel.ends_with('X') ? Upper(hex) : hex);
    }
    const std::string plus = Take(model, "S") ? "+" : "";
    const std::string currency = Take(model, "$") ? "$" : "";
    if (model.find_first_not_of("90,.GD") != std::string::npos)
        throw EServerError(Ora::InvalidNumberFormat);

    const std::size_t point = std::min(model.find_first_of(".D"), model.size());
    const std::string places = model.substr(std::min(point + 1, model.size()));
    const int scale = static_cast<int>(places.size());
    // Rounds before the places are filled, since that can add a digit: 999.6 in "999" becomes 1000
    // and yields "####".
    const TNumber number = TNumber::Of(value).Rounded(scale);
    // Without decimal places a zero still shows as "0"; with them, 0.5 in "9.9" is ".5".
    const int wholeCount = std::max(number.Magnitude(), places.empty() ? 1 : 0);
    const std::string digits = Aligned(number, wholeCount, -scale);
    const auto whole = FillWholePart(digits.substr(0, wholeCount), model.substr(0, point), separators[1]);
    if (!whole)
        return std::string(width, '#');
    std::string fraction = digits.substr(wholeCount);
    // FM drops a trailing zero at a 9 but not at a 0: 1.5 is "1.5" in "FM9.99" and "1.50" in
    // "FM9.90".
    while (compact && fraction.ends_with('0') && places[fraction.size() - 1] == '9')
        fraction.pop_back();
    if (point < model.size())
        fraction.insert(0, 1, model[point] == 'D' ? separators[0] : '.');
    return padded((number.Negative ? "-" : plus) + currency + *whole + fraction);
}

} // namespace quillon::sandbox
