/*
 * Writes numbers by a pattern such as "#,##0.00;(0)" and reads such texts back. The constructor
 * splits the pattern into sections of tokens; each formatting call then reduces its value to
 * decimal digits in a TDigits, and WriteDigits chooses the section, rounds and has Write walk its
 * tokens. All rounding is done on decimal digits, not on binary values. Parse goes the other way,
 * trying a plain number before it strips the literals of a section. The free functions at the end
 * format and read a float in one call.
 */
#include "foundation/number_pattern.h"

#include <QVarLengthArray>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <iterator>

namespace quillon {
namespace {

// The order is that of the sections in a pattern, as the values index m_sections; Zero, the last,
// also bounds how many the constructor takes.
enum SectionIndex { Positive, Negative, Zero };

constexpr int FloatPrecision = 15;
/// Exact numbers are written without an exponent up to this many digits.
constexpr int ExactPrecision = 64;
/// The general form of a float turns scientific below 0.0001.
constexpr int MostLeadingZeros = 3;
// Reading an exponent stops at the first value above this, which keeps both the exponent and the
// sum with Point far from overflow.
constexpr int LargestExponent = 9999;

char16_t Code(QChar character)
{
    return character.unicode();
}

char16_t Code(char character)
{
    return character;
}

bool IsDigit(char16_t code)
{
    return code >= u'0' && code <= u'9';
}

// Places is a least width: -5 in two places gives "-05", and 100 gives "100" with or without the
// plus.
void AppendExponent(int exponent, int places, bool withPlus, QString& text)
{
    if (exponent < 0 || withPlus)
        text += exponent < 0 ? u'-' : u'+';
    text += QString::number(std::abs(exponent)).rightJustified(places, u'0');
}

/// The text with "." for the separator; nothing when a "." would then be misread.
std::optional<QString> WithDecimalPoint(QStringView text, QChar separator)
{
    // With "," as the separator, "1.5" is refused, because after the replacement it could not be
    // told from "1,5".
    if (separator != u'.' && text.contains(u'.'))
        return std::nullopt;
    return text.trimmed().toString().replace(separator, u'.');
}

/// A number of the plain form "-12.5E+3", with the separator for the point, read straight from its characters.
/// Nothing for any other form and for a value that may be out of range: the general reader decides those.
std::optional<double> ReadPlainFloat(QStringView text, QChar separator)
{
    constexpr qsizetype MostCharacters = 64;
    const qsizetype count = text.size();
    // The length limit keeps the writes within the buffer. A separator that is itself a digit, a
    // sign or an "e" would make the form ambiguous, so it is left to the general reader.
    if (count > MostCharacters || IsDigit(Code(separator)) || QStringView(u"-+eE").contains(separator))
        return std::nullopt;
    char characters[MostCharacters];
    qsizetype at = 0;
    bool isNonZero = false;
    const auto take = [&](char character) { characters[at++] = character; };
    // Copies a run of digits and tells whether there was one. A nonzero digit of the mantissa is
    // remembered, but not one of the exponent, so that "0e5" passes as a true zero.
    const auto takeDigits = [&](bool ofMantissa) {
        const qsizetype start = at;
        for (; at < count && IsDigit(Code(text[at])); ++at) {
            characters[at] = char(Code(text[at]));
            isNonZero = isNonZero || (ofMantissa && characters[at] != '0');
        }
        return at > start;
    };
    if (at < count && text[at] == u'-')
        take('-');
    if (!takeDigits(true))
        return std::nullopt;
    if (at < count && text[at] == separator) {
        // The separator is copied as "." because std::from_chars knows no other decimal point.
        take('.');
        if (!takeDigits(true))
            return std::nullopt;
    }
    if (at < count && (text[at] == u'e' || text[at] == u'E')) {
        take('e');
        if (at < count && (text[at] == u'-' || text[at] == u'+'))
            take(char(Code(text[at])));
        if (!takeDigits(false))
            return std::nullopt;
    }
    double value = 0;
    // A zero read from nonzero digits, as from "1e-400", has underflowed and is left to the
    // general reader.
    if (at != count || std::from_chars(characters, characters + count, value).ec != std::errc() || !std::isfinite(value)
        || (value == 0 && isNonZero))
        return std::nullopt;
    return value;
}

} // namespace

/// The number 0.d1d2... times ten to the power of Point, without leading or trailing zeros.
struct TNumberPattern::TDigits {
    QVarLengthArray<char, ExactPrecision> Digits;
    // 12.5 has the digits 125 and the point 2; 0.05 has the digit 5 and the point -1.
    int Point = 0;
    bool IsNegative = false;

    int Count() const { return static_cast<int>(Digits.size()); }
    // A place outside the stored digits reads as 0, which lets the writers pad on both sides
    // without tests of their own.
    QChar At(int index) const { return QLatin1Char(index >= 0 && index < Count() ? Digits[index] : '0'); }

    // Expects a fresh object, because it appends to Digits and adds to Point. A false return can
    // leave it half filled, so the digits are then not to be used.
    template <typename Character>
    bool Read(const Character* at, const Character* end)
    {
        IsNegative = ReadSign(at, end);
        bool afterPoint = false;
        bool hasDigit = false;
        for (; at != end && (IsDigit(Code(*at)) || (Code(*at) == u'.' && !afterPoint)); ++at) {
            if (Code(*at) == u'.') {
                afterPoint = true;
                continue;
            }
            hasDigit = true;
            if (Code(*at) != u'0' || !Digits.isEmpty())
                Digits.append(static_cast<char>(Code(*at)));
            // Until the first nonzero digit, each zero after the point lowers Point; from then on,
            // each digit before the point raises it. "0.05" gives -1 and "12.5" gives 2.
            Point += Digits.isEmpty() ? -int(afterPoint) : int(!afterPoint);
        }
        const bool valid = hasDigit && (at == end || ReadExponent(at, end));
        Normalize();
        return valid;
    }

    /// The digits of a nonzero value whose exact decimal has at most fifteen significant digits, as a multiple of a
    /// small power of two has. They are its shortest digits too: no other decimal of so few digits reads as the same
    /// double. False for any other value, which needs the general search for its digits.
    bool TakeShortExact(double value)
    {
        constexpr quint64 Limit = 1'000'000'000'000'000;
        constexpr int MantissaBits = 53;
        if (!std::isfinite(value) || value == 0)
            return false;
        int exponent = 0;
        // A double has 53 significant bits, so the scaled mantissa is a whole number and the cast
        // loses nothing. For 12.5 the number becomes 25 and the power -1.
        auto number = static_cast<quint64>(std::ldexp(std::frexp(std::abs(value), &exponent), MantissaBits));
        const int zeros = std::countr_zero(number);
        number >>= zeros;
        // The value is the number times two to this power, and so the number times five to its opposite over as
        // great a power of ten.
        const int power = exponent - MantissaBits + zeros;
        // The test before each doubling keeps the number below twice the limit, and it also ends
        // the loop early for large powers.
        for (int step = 0; step < power; ++step) {
            if (number >= Limit)
                return false;
            number <<= 1;
        }
        // Each step trades a half for five tenths: 25 with the power -1 becomes 125. For 0.1 the
        // number is over the limit at the first step, so the general search takes over.
        for (int step = 0; step < -power; ++step) {
            if (number > Limit / 5)
                return false;
            number *= 5;
        }
        if (number >= Limit)
            return false;
        char text[24];
        const char* end = std::to_chars(text, std::end(text), number).ptr;
        Digits.append(text, end - text);
        // Each factor of five stands for one decimal place: 125 has three digits and one such
        // step, so the point is 2.
        Point = static_cast<int>(end - text) + std::min(power, 0);
        IsNegative = value < 0;
        Normalize();
        return true;
    }

    /// What Read() gives for the text of 0.digits times ten to the exponent.
    void Take(bool negative, std::string_view digits, int exponent)
    {
        // Text of zeros alone has no such position, and the size then stands in, which leaves no
        // digits. For "0050" and the exponent 4, two zeros are dropped and the point becomes 2,
        // which is 50.
        const std::size_t first = std::min(digits.find_first_not_of('0'), digits.size());
        Digits.append(digits.data() + first, static_cast<qsizetype>(digits.size() - first));
        Point = exponent - static_cast<int>(first);
        IsNegative = negative;
        Normalize();
    }

    // Keeps the first digits and rounds halves away from zero. A count of 0 still looks at the
    // first digit, so 0.6 without decimals becomes 1; a negative count means the value is too
    // small to reach the last place and becomes zero.
    void Round(int count)
    {
        if (count >= Count())
            return;
        const bool up = count >= 0 && Digits[count] >= '5';
        Digits.resize(std::max(count, 0));
        if (up) {
            // Nines that would carry are dropped, as trailing zeros are not stored. 9.96 cut to
            // two digits loses both nines, so a new leading 1 is made and the point moves from 1
            // to 2, giving 10.
            while (!Digits.isEmpty() && Digits.back() == '9')
                Digits.removeLast();
            if (Digits.isEmpty()) {
                Digits.append('0');
                ++Point;
            }
            ++Digits.back();
        }
        Normalize();
    }

    QString General(int precision, QChar decimalSeparator) const
    {
        QString text;
        WriteGeneral(precision, decimalSeparator, text);
        return text;
    }

    /// General(), written over `text`.
    void WriteGeneral(int precision, QChar decimalSeparator, QString& text) const
    {
        const int leadingZeros = precision == FloatPrecision ? MostLeadingZeros : precision;
        // With the precision 15, 0.0001 has the point -3 and stays plain, while 0.00001 has -4 and
        // becomes "1E-5".
        const bool scientific = Point > precision || -Point > leadingZeros;
        const int point = scientific ? 1 : Point;
        // The digits are written into a string of the right size, which is faster than appending them one by one.
        const int first = std::min(point - 1, 0);
        const int end = std::max(point, Count());
        const bool separated = point > first && point < end && !decimalSeparator.isNull();
        text.resize(IsNegative + (end - first) + separated);
        QChar* at = text.data();
        if (IsNegative)
            *at++ = u'-';
        for (int index = first; index < end; ++index) {
            if (index == point && separated)
                *at++ = decimalSeparator;
            *at++ = At(index);
        }
        if (scientific)
            AppendExponent(Point - 1, 1, false, text += u'E');
    }

private:
    template <typename Character>
    static bool ReadSign(const Character*& at, const Character* end)
    {
        // Moves past either sign but answers true for the minus alone; without a sign nothing is
        // consumed.
        return at != end && (Code(*at) == u'-' || Code(*at) == u'+') && Code(*at++) == u'-';
    }

    template <typename Character>
    bool ReadExponent(const Character* at, const Character* end)
    {
        if (Code(*at) != u'e' && Code(*at) != u'E')
            return false;
        const bool negative = ReadSign(++at, end);
        if (at == end)
            return false;
        int exponent = 0;
        for (; at != end && IsDigit(Code(*at)) && exponent <= LargestExponent; ++at)
            exponent = exponent * 10 + (Code(*at) - u'0');
        Point += negative ? -exponent : exponent;
        return at == end && exponent <= LargestExponent;
    }

    // Gives zero one form, without digits, point or sign. Count() == 0 is therefore the test for
    // zero elsewhere, and "-0.00" is formatted as zero.
    void Normalize()
    {
        while (!Digits.isEmpty() && Digits.back() == '0')
            Digits.removeLast();
        if (Digits.isEmpty()) {
            Point = 0;
            IsNegative = false;
        }
    }
};

TNumberPattern::TNumberPattern(QStringView pattern, const TFormatSettings& settings)
    : m_decimalSeparator(settings.DecimalSeparator), m_thousandSeparator(settings.ThousandSeparator)
{
    // A fourth section and what follows it are ignored. An empty pattern gives no sections, which
    // selects the general form.
    while (!pattern.isEmpty() && m_sections.size() <= Zero)
        m_sections.push_back(TakeSection(pattern));
}

// Takes the pattern up to the next ";" outside quotes and removes both from the view. "#,##0.00"
// gives four integer places with one required, two decimals, both required, and grouping.
TNumberPattern::TSection TNumberPattern::TakeSection(QStringView& pattern)
{
    TSection section;
    bool afterPoint = false;
    const auto addLiteral = [&](QStringView text) {
        if (section.Tokens.empty() || section.Tokens.back().Kind != TToken::Literal)
            section.Tokens.push_back({TToken::Literal});
        section.Tokens.back().Text += text;
    };
    while (!pattern.isEmpty() && pattern.front() != u';') {
        const QChar character = pattern.front();
        qsizetype length = 1;
        if (character == u'0' || character == u'#') {
            section.Tokens.push_back({TToken::Digit});
            ++(afterPoint ? section.Decimals : section.IntegerPlaces);
            // The last 0 counts, so a "#" before it is required too: "0.0#0" demands three
            // decimals.
            if (afterPoint && character == u'0')
                section.RequiredDecimals = section.Decimals;
            // From the first 0 on, each integer place is required, also a "#": "0##" writes 5 as
            // "005".
            if (!afterPoint && (character == u'0' || section.RequiredIntegerPlaces > 0))
                ++section.RequiredIntegerPlaces;
        } else if (character == u'.' && !afterPoint) {
            section.Tokens.push_back({TToken::Point});
            afterPoint = true;
        } else if (character == u',') {
            // A comma anywhere turns grouping on; it leaves no token, so its position does not
            // matter.
            section.Grouped = true;
        } else if (character == u'"' || character == u'\'') {
            const qsizetype closing = pattern.indexOf(character, 1);
            // Without a closing quote the rest of the pattern is literal. Empty quotes still add a
            // token, so a section of "" counts as present and writes nothing, as for hiding zeros.
            addLiteral(pattern.mid(1, closing < 0 ? -1 : closing - 1));
            length = closing < 0 ? pattern.size() : closing + 1;
        } else if (pattern.startsWith(u"e+", Qt::CaseInsensitive) || pattern.startsWith(u"e-", Qt::CaseInsensitive)) {
            // The zeros after the sign set the least width of the exponent: "E+00" gives two
            // places.
            for (length = 2; length < pattern.size() && pattern[length] == u'0';)
                ++length;
            section.Tokens.push_back({TToken::Exponent, character});
            section.Scientific = true;
            section.SignedExponent = pattern[1] == u'+';
            section.ExponentPlaces = static_cast<int>(length - 2);
        } else {
            addLiteral(pattern.first(1));
        }
        pattern = pattern.sliced(length);
    }
    pattern = pattern.mid(1);
    return section;
}

// A section left empty, as between the semicolons of "0;;-", counts as missing, and WriteDigits
// then falls back to the first.
const TNumberPattern::TSection* TNumberPattern::Section(std::size_t index) const
{
    return index < m_sections.size() && !m_sections[index].Tokens.empty() ? &m_sections[index] : nullptr;
}

QString TNumberPattern::Format(double value) const
{
    if (!std::isfinite(value))
        return std::isnan(value) ? "NAN" : (value < 0 ? "-INF" : "INF");
    return FormatShortest(value, FloatPrecision);
}

namespace {

/// The shortest digits that identify the value are those that the user typed: 2.675 rounds to 2.68.
template <typename TDigits>
void TakeShortest(double value, TDigits& digits)
{
    // A failed short way has not touched the digits, so Read() still starts from a fresh object.
    if (!digits.TakeShortExact(value)) {
        char text[32];
        const char* end = std::to_chars(text, std::end(text), value, std::chars_format::scientific).ptr;
        digits.template Read<char>(text, end);
    }
}

} // namespace

QString TNumberPattern::FormatShortest(double value, int generalPrecision) const
{
    TDigits digits;
    TakeShortest(value, digits);
    return FormatDigits(digits, generalPrecision);
}

QString TNumberPattern::FormatInteger(qint64 value) const
{
    char text[32];
    const char* end = std::to_chars(text, std::end(text), value).ptr;
    TDigits digits;
    // The integer goes through its text and not through a double, which would lose digits above 2
    // to the power of 53.
    digits.Read<char>(text, end);
    return FormatDigits(digits, ExactPrecision);
}

QString TNumberPattern::FormatDecimal(QStringView decimalText) const
{
    TDigits digits;
    // Text that is not a number is handed back unchanged.
    if (!digits.Read(decimalText.begin(), decimalText.end()))
        return decimalText.toString();
    return FormatDigits(digits, ExactPrecision);
}

QString TNumberPattern::FormatDecimal(bool negative, std::string_view digits, int exponent) const
{
    TDigits read;
    read.Take(negative, digits, exponent);
    return FormatDigits(read, ExactPrecision);
}

QString TNumberPattern::FormatDecimal(double value) const
{
    return FormatShortest(value, ExactPrecision);
}

void TNumberPattern::FormatDecimal(double value, QString& text) const
{
    TDigits digits;
    TakeShortest(value, digits);
    WriteDigits(digits, ExactPrecision, text);
}

void TNumberPattern::Format(double value, QString& text) const
{
    if (!std::isfinite(value)) {
        text = Format(value);
        return;
    }
    TDigits digits;
    TakeShortest(value, digits);
    WriteDigits(digits, FloatPrecision, text);
}

void TNumberPattern::Format(qint64 value, QString& text) const
{
    char characters[32];
    const char* end = std::to_chars(characters, std::end(characters), value).ptr;
    TDigits digits;
    digits.Read<char>(characters, end);
    WriteDigits(digits, ExactPrecision, text);
}

QString TNumberPattern::FormatDigits(TDigits& digits, int generalPrecision) const
{
    QString text;
    WriteDigits(digits, generalPrecision, text);
    return text;
}

void TNumberPattern::WriteDigits(TDigits& digits, int generalPrecision, QString& text) const
{
    const TSection* own = Section(digits.Count() == 0 ? Zero : (digits.IsNegative ? Negative : Positive));
    const TSection* section = own ? own : Section(Positive);
    if (!section) {
        digits.Round(generalPrecision);
        return digits.WriteGeneral(generalPrecision, m_decimalSeparator, text);
    }
    if (digits.Count() > 0 && section->IntegerPlaces + section->Decimals > 0) {
        // Point plus the decimals is the number of digits to keep: 2.675 under "0.00" keeps 3 and
        // becomes 2.68. In scientific form the size of the value plays no part.
        digits.Round((section->Scientific ? section->IntegerPlaces : digits.Point) + section->Decimals);
        // A value rounded to zero starts again as zero: -0.001 under "0.00" gives "0.00" without a
        // minus, or the text of the zero section. The second pass skips this block, so it goes no
        // deeper.
        if (digits.Count() == 0)
            return WriteDigits(digits, generalPrecision, text);
    }
    text.resize(0);
    text.reserve(static_cast<qsizetype>(section->Tokens.size()) + std::max(digits.Point, 0) * 4 / 3 + 4);
    // A section for negatives brings its own sign, as in "(0)"; the minus is added when the first
    // section stands in.
    if (digits.IsNegative && !own)
        text += u'-';
    Write(*section, digits, text);
}

void TNumberPattern::Write(const TSection& section, const TDigits& digits, QString& text) const
{
    const bool isZero = digits.Count() == 0;
    const int point = section.Scientific && !isZero ? section.IntegerPlaces : digits.Point;
    const int highest = std::max(point, section.RequiredIntegerPlaces);
    const int decimals = std::max(digits.Count() - point, section.RequiredDecimals);
    const bool grouped = section.Grouped && !section.Scientific && !m_thousandSeparator.isNull();

    // Places count down towards the point: 1 is the units, 0 the tenths.
    int place = section.IntegerPlaces;
    int unwritten = highest;
    // Writes the digits down to a place, but none beyond the decimals there are, so a spare "#"
    // after the point writes nothing. The first placeholder also writes the digits that the
    // pattern has no place for: "0" gives 1234 in full.
    const auto writeDownTo = [&](int lowest) {
        for (; unwritten >= std::max(lowest, 1 - decimals); --unwritten) {
            text += digits.At(point - unwritten);
            // A separator follows the places 4, 7 and so on: 1234.5 under "#,##0.00" becomes
            // "1,234.50".
            if (grouped && unwritten > 1 && unwritten % 3 == 1)
                text += m_thousandSeparator;
        }
    };
    for (const TToken& token : section.Tokens) {
        switch (token.Kind) {
        case TToken::Digit:
            writeDownTo(place--);
            break;
        case TToken::Point:
            // Integer digits still unwritten must come before the separator, as under ".00", which
            // has no placeholder for them.
            if (section.Decimals > 0)
                writeDownTo(1);
            if (section.Decimals > 0 && decimals > 0 && !m_decimalSeparator.isNull())
                text += m_decimalSeparator;
            break;
        case TToken::Exponent:
            // The exponent makes up for the shifted point: 1234.5 under "0.00E+00" has the points
            // 4 and 1, and gives "1.23E+03".
            AppendExponent(digits.Point - point, section.ExponentPlaces, section.SignedExponent, text += token.Text);
            break;
        case TToken::Literal:
            text += token.Text;
            break;
        }
    }
}

std::optional<QString> TNumberPattern::Parse(QStringView text) const
{
    const auto read = [this](QStringView number, bool negate) -> std::optional<QString> {
        QString bare = number.toString();
        if (m_thousandSeparator != m_decimalSeparator)
            bare.remove(m_thousandSeparator);
        const std::optional<QString> plain = WithDecimalPoint(bare, m_decimalSeparator);
        TDigits digits;
        if (!plain || !digits.Read(plain->cbegin(), plain->cend()))
            return std::nullopt;
        // The outer sign reverses the one that was read, and zero never gets a sign.
        digits.IsNegative = digits.Count() > 0 && digits.IsNegative != negate;
        return digits.General(ExactPrecision, u'.');
    };
    const auto literal = [](const TToken& token) {
        return token.Kind == TToken::Literal ? QStringView(token.Text) : QStringView();
    };

    // This comes first, as the text for zero, such as "-", need not look like a number.
    if (const TSection* zero = Section(Zero); zero && zero->Tokens.size() == 1 && text == zero->Tokens[0].Text)
        return "0";
    if (auto plain = read(text, false))
        return plain;
    for (const SectionIndex index : {Positive, Negative}) {
        const TSection* section = Section(index);
        if (!section)
            continue;
        const QStringView prefix = literal(section->Tokens.front());
        const QStringView suffix = literal(section->Tokens.back());
        // Mirrors WriteDigits, which puts the minus before the literals of the first section:
        // "-$5" under "$0" gives "-5".
        const bool minus = index == Positive && text.startsWith(u'-');
        const QStringView rest = text.sliced(minus ? 1 : 0);
        // The rest must be longer than both literals together, so that they cannot overlap and
        // something is left to read. Under "0;(0)", "(5)" fails the first section and gives "-5"
        // by the second.
        if (rest.size() > prefix.size() + suffix.size() && rest.startsWith(prefix) && rest.endsWith(suffix))
            if (auto number = read(rest.sliced(prefix.size()).chopped(suffix.size()), minus || index == Negative))
                return number;
    }
    return std::nullopt;
}

QString FormatFloat(QStringView pattern, double value, const TFormatSettings& settings)
{
    return TNumberPattern(pattern, settings).Format(value);
}

// The empty pattern selects the general form with fifteen digits, so the sum of 0.1 and 0.2 shows
// as 0.3.
QString FloatToText(double value, const TFormatSettings& settings)
{
    return FormatFloat({}, value, settings);
}

std::optional<double> TextToFloat(QStringView text, const TFormatSettings& settings)
{
    if (const std::optional<double> plain = ReadPlainFloat(text, settings.DecimalSeparator))
        return plain;
    // Reached by forms that the quick reader declines, such as surrounding spaces or a leading
    // "+".
    const std::optional<QString> plain = WithDecimalPoint(text, settings.DecimalSeparator);
    bool valid = false;
    const double value = plain ? plain->toDouble(&valid) : 0;
    return valid && std::isfinite(value) ? std::optional(value) : std::nullopt;
}

} // namespace quillon
