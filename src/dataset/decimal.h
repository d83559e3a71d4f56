#pragma once

#include <QString>

#include <array>
#include <compare>
#include <optional>
#include <string_view>

namespace quillon {

/// An exact decimal number of up to 40 significant digits, as an Oracle NUMBER is. It needs no allocation.
class TDecimal {
public:
    static constexpr int MaxDigits = 40;

    TDecimal() = default;
    TDecimal(qint64 number);

    /// The number 0.digits times ten to the exponent, rounded to 40 digits. Zeros at either end are allowed.
    static TDecimal FromDigits(bool negative, std::string_view digits, int exponent);
    /// The shortest decimal that reads back as this double; zero when it is not finite.
    static TDecimal FromDouble(double number);
    /// Reads "-12.5", ".5" or "1E+30", with blanks around it.
    static std::optional<TDecimal> Parse(QStringView text);

    /// Plain notation with a point; scientific only where that would take more than 64 places.
    QString ToString() const;
    /// ToString(), written over `text`.
    void WriteText(QString& text) const;
    double ToDouble() const;
    /// Nothing for a number with a fraction or beyond 64 bits.
    std::optional<qint64> ToInteger() const;

    bool IsZero() const { return m_count == 0; }
    bool IsNegative() const { return m_negative; }
    /// The significant digits, and the exponent that goes with them as in FromDigits().
    std::string_view Digits() const { return {m_digits.data(), m_count}; }
    int Exponent() const { return m_exponent; }

    /// Rounds half away from zero to so many places after the point.
    TDecimal Rounded(int scale) const;

    TDecimal operator-() const;
    friend TDecimal operator+(const TDecimal& a, const TDecimal& b);
    friend TDecimal operator-(const TDecimal& a, const TDecimal& b) { return a + -b; }
    /// The divisor must not be zero.
    friend TDecimal operator/(const TDecimal& dividend, qint64 divisor);
    friend std::strong_ordering operator<=>(const TDecimal& a, const TDecimal& b);
    friend bool operator==(const TDecimal& a, const TDecimal& b) { return (a <=> b) == 0; }

private:
    std::array<char, MaxDigits> m_digits{};
    qint16 m_exponent = 0;
    quint8 m_count = 0;
    bool m_negative = false;
};

} // namespace quillon
