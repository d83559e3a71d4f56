#pragma once

#include "sandbox/values/value.h"

namespace quillon::sandbox {

/// A NUMBER taken apart for exact arithmetic: Digits times ten to the power of Exponent, to 40 digits.
struct TNumber {
    /// Throws ORA-01722.
    static TNumber Parse(std::string_view text);
    static TNumber Of(const TValue& value);

    TValue ToValue() const;
    /// Without an exponent: "-0.25".
    std::string ToString() const;
    bool IsZero() const { return Digits.empty(); }
    /// The number of digits before the point; negative for the zeros after it.
    int Magnitude() const { return static_cast<int>(Digits.size()) + Exponent; }
    TNumber Rounded(int scale) const;
    TNumber Truncated(int scale) const;

    bool Negative = false;
    /// Neither starts nor ends with a zero.
    std::string Digits;
    int Exponent = 0;
};

// Arithmetic on values that are numbers and not NULL; binary floating-point if either of them is.
TValue Add(const TValue& left, const TValue& right);
TValue Subtract(const TValue& left, const TValue& right);
TValue Multiply(const TValue& left, const TValue& right);
TValue Divide(const TValue& left, const TValue& right);
int CompareNumbers(const TValue& left, const TValue& right);

/// TO_CHAR of a number. The model knows FM, 9, 0, the separators, S, $ and X.
std::string FormatNumber(const TValue& number, std::string_view model, std::string_view separators);

} // namespace quillon::sandbox
