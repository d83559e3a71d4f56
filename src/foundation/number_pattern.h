#pragma once

#include "foundation/format_settings.h"

#include <QString>

#include <concepts>
#include <optional>
#include <string_view>
#include <vector>

namespace quillon {

/// A number pattern such as "#,##0.00;(#,##0.00);-", compiled once and then usable from any thread.
///
/// Up to three sections, for positive numbers, negative numbers and zero. "0" is a digit that is always written and "#"
/// one that is written when significant; the first "." is the decimal point; a "," anywhere groups by thousands; "E+0"
/// or "E-0" gives scientific notation; anything else, and quoted text, is copied. An empty pattern gives the general
/// form. Numbers are rounded half away from zero, on their decimal digits.
class TNumberPattern {
public:
    explicit TNumberPattern(QStringView pattern = {}, const TFormatSettings& settings = TFormatSettings::System());

    QString Format(double value) const;
    QString Format(std::integral auto value) const { return FormatInteger(value); }
    /// Formats exact decimal text ("-12.5", "1E+30") without losing a digit, in the general form too. Any other text
    /// comes back as it is.
    QString FormatDecimal(QStringView decimalText) const;
    /// As FormatDecimal() of the text of 0.digits times ten to the exponent, without that text.
    QString FormatDecimal(bool negative, std::string_view digits, int exponent) const;
    /// A finite value by its shortest exact digits, as FormatDecimal() writes them.
    QString FormatDecimal(double value) const;
    /// These write what the functions of the same name answer over `text`: a column of numbers then needs no new
    /// string for each row.
    void FormatDecimal(double value, QString& text) const;
    void Format(double value, QString& text) const;
    void Format(qint64 value, QString& text) const;

    /// Reads what Format writes, or a plain number, as exact decimal text.
    std::optional<QString> Parse(QStringView text) const;

private:
    struct TDigits;

    struct TToken {
        enum { Digit, Point, Exponent, Literal } Kind;
        QString Text{};
    };

    struct TSection {
        std::vector<TToken> Tokens;
        int IntegerPlaces = 0;
        int RequiredIntegerPlaces = 0;
        int Decimals = 0;
        int RequiredDecimals = 0;
        bool Grouped = false;
        bool Scientific = false;
        bool SignedExponent = false;
        int ExponentPlaces = 0;
    };

    static TSection TakeSection(QStringView& pattern);
    QString FormatInteger(qint64 value) const;
    QString FormatShortest(double value, int generalPrecision) const;
    QString FormatDigits(TDigits& digits, int generalPrecision) const;
    void WriteDigits(TDigits& digits, int generalPrecision, QString& text) const;
    void Write(const TSection& section, const TDigits& digits, QString& text) const;
    const TSection* Section(std::size_t index) const;

    std::vector<TSection> m_sections;
    QChar m_decimalSeparator;
    QChar m_thousandSeparator;
};

/// For a single value; compile a TNumberPattern for many.
QString FormatFloat(QStringView pattern, double value, const TFormatSettings& settings = TFormatSettings::System());

/// The general form: the shortest text, with up to 15 significant digits.
QString FloatToText(double value, const TFormatSettings& settings = TFormatSettings::System());

/// Reads a number with the settings' decimal separator and no thousand separators.
std::optional<double> TextToFloat(QStringView text, const TFormatSettings& settings = TFormatSettings::System());

} // namespace quillon
