/*
 * Computes the numeric functions of SQL on TValue, and a table at the end binds each name and
 * signature to its code. Plain arithmetic goes through Add, Subtract, Multiply and Divide, while
 * rounding and parsing pass through TNumber. Roots, exponentials and logarithms are worked out as
 * doubles and come back through Approximately, which turns a result that is not finite into a
 * server error.
 */
#include "sandbox/engine/function.h"
#include "sandbox/engine/session.h"
#include "sandbox/values/number.h"

#include <cmath>

namespace quillon::sandbox {
namespace {

using A = const TArguments&;

int Scale(A a)
{
    // The clamp comes before the cast, so that a large 64-bit count of places cannot wrap in an
    // int: 5000000000 becomes 200.
    constexpr std::int64_t Limit = 200;
    return static_cast<int>(std::clamp(a.Integer(1), -Limit, Limit));
}

TValue Whole(const TValue& number)
{
    return TNumber::Of(number).Truncated(0).ToValue();
}

/// FLOOR with -1, CEIL with 1.
TValue WholeTowards(const TValue& number, int direction)
{
    // Truncation goes towards zero, so just one side needs a further step. FLOOR of -2.5 truncates
    // to -2, finds -2.5 below it and adds -1 to give -3; 2.5 is above its whole part 2, which
    // stays.
    const TValue whole = Whole(number);
    return CompareNumbers(number, whole) == direction ? Add(whole, direction) : whole;
}

TValue Mod(A a)
{
    // A zero divisor returns the dividend and does not reach Divide. The quotient is truncated
    // towards zero, so the result takes the dividend's sign: for -7 and 3 it is -7 - 3 * -2 = -1.
    return CompareNumbers(a[1], 0) == 0 ? a[0] : Subtract(a[0], Multiply(a[1], Whole(Divide(a[0], a[1]))));
}

TValue Approximately(double real)
{
    // Catches both infinities and NaN, such as the logarithm of 0 or the square root of -1.
    if (!std::isfinite(real))
        throw EServerError(Ora::NumericOverflow);
    return TNumber::Of(TValue::OfReal(real)).ToValue();
}

TValue Power(A a)
{
    constexpr std::int64_t ExactUpTo = 500;
    // Whole exponents from -500 to 500 are multiplied out in the engine's own arithmetic, and the
    // rest go through double. Kind is tested first, as Integer is read only for that form.
    if (a[1].Kind != TValue::Form::Integer || a[1].Integer < -ExactUpTo || a[1].Integer > ExactUpTo)
        return Approximately(std::pow(a[0].ToReal(), a[1].ToReal()));
    TValue power = 1;
    for (std::int64_t count = std::abs(a[1].Integer); count > 0; --count)
        power = Multiply(power, a[0]);
    // A negative exponent takes the reciprocal at the end: 2 to the power -3 is 1 / 8. An exponent
    // of 0 skips the loop and gives 1.
    return a[1].Integer < 0 ? Divide(1, power) : power;
}

template <int Direction>
TValue Extreme(A a)
{
    // The comparison says whether l ranks before r. With 1 that means r is larger, so the maximum
    // is found; with -1 the order is reversed and the same search finds the minimum.
    return *std::max_element(a.Values.begin(), a.Values.end(),
                             [](const TValue& l, const TValue& r) { return CompareNumbers(r, l) == Direction; });
}

TValue ToNumber(A a)
{
    std::string text(a.Text(0));
    const std::string& separators = a.Session.Nls.NumericCharacters;
    const std::string model = Upper(a.Text(1));
    // A hexadecimal model folds the bytes in base 256: "01FF" gives 1 * 256 + 255 = 511.
    if (model.ends_with('X')) {
        TValue number = 0;
        for (const unsigned char byte : FromHex(Trimmed(text)))
            number = Add(Multiply(number, 256), byte);
        return number;
    }
    // Group separators must go before the decimal character becomes a period. With the separators
    // ",." and a G in the model, "1.234,5" becomes "1234,5" and then "1234.5"; the other way
    // round, the decimal point would be erased too.
    if (!model.empty())
        std::erase_if(text, [&](char c) {
            return c == '$' || c == (model.find('G') != std::string::npos ? separators[1] : ',');
        });
    std::replace(text.begin(), text.end(), separators[0], '.');
    return TNumber::Parse(text).ToValue();
}

// ABS multiplies a number by its own sign. TO_BINARY_FLOAT narrows to float and widens again, so
// that the value has the precision of a float.
const TFunction functions[] = {
    {"+", "N:NN", [](A a) { return Add(a[0], a[1]); }},
    {"-", "N:NN", [](A a) { return Subtract(a[0], a[1]); }},
    {"*", "N:NN", [](A a) { return Multiply(a[0], a[1]); }},
    {"/", "N:NN", [](A a) { return Divide(a[0], a[1]); }},
    {"MOD", "N:NN", Mod},
    {"ABS", "N:N", [](A a) { return Multiply(a[0], CompareNumbers(a[0], 0)); }},
    {"SIGN", "N:N", [](A a) -> TValue { return CompareNumbers(a[0], 0); }},
    {"ROUND", "N:Nn", [](A a) { return TNumber::Of(a[0]).Rounded(Scale(a)).ToValue(); }},
    {"TRUNC", "N:Nn", [](A a) { return TNumber::Of(a[0]).Truncated(Scale(a)).ToValue(); }},
    {"FLOOR", "N:N", [](A a) { return WholeTowards(a[0], -1); }},
    {"CEIL", "N:N", [](A a) { return WholeTowards(a[0], 1); }},
    {"POWER", "N:NN", Power},
    {"SQRT", "N:N", [](A a) { return Approximately(std::sqrt(a[0].ToReal())); }},
    {"EXP", "N:N", [](A a) { return Approximately(std::exp(a[0].ToReal())); }},
    {"LN", "N:N", [](A a) { return Approximately(std::log(a[0].ToReal())); }},
    {"BITAND", "N:NN", [](A a) -> TValue { return a.Integer(0) & a.Integer(1); }},
    {"GREATEST", "N:N*", Extreme<1>},
    {"LEAST", "N:N*", Extreme<-1>},
    {"TO_NUMBER", "N:Ttt", ToNumber},
    {"TO_BINARY_DOUBLE", "F:N", [](A a) { return TValue::OfReal(a[0].ToReal()); }},
    {"TO_BINARY_FLOAT", "F:N", [](A a) { return TValue::OfReal(static_cast<float>(a[0].ToReal())); }},
    {"TO_CHAR", "T:NTt", [](A a) -> TValue { return FormatNumber(a[0], a.Text(1), a.Session.Nls.NumericCharacters); }},
};

} // namespace

} // namespace quillon::sandbox
