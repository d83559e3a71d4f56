/*
 * Fills the marks of a pattern in one walk from left to right: the text between marks is copied,
 * and each mark is read, converted and padded. Two cursors drive it, one in the pattern and one in
 * the arguments, and every argument taken moves the second one on. A mark that does not fit
 * throws, so no half-filled text gets out.
 */
#include "foundation/format.h"

#include "foundation/errors.h"

#include <QLocale>

#include <optional>

namespace quillon {
namespace {

class TFormatter {
public:
    TFormatter(QStringView pattern, std::span<const TFormatArgument> arguments)
        : m_pattern(pattern), m_arguments(arguments)
    {
    }

    QString Run()
    {
        QString result;
        result.reserve(m_pattern.size());
        for (qsizetype mark; (mark = m_pattern.indexOf(u'%', m_position)) >= 0;) {
            result += m_pattern.sliced(m_position, mark - m_position);
            m_position = mark + 1;
            result += Skip(u'%') ? QStringLiteral("%") : ReadMark();
        }
        return result += m_pattern.sliced(m_position);
    }

private:
    [[noreturn]] void Fail() const
    {
        throw EConvertError("Format '" + m_pattern.toString() + "' invalid or incompatible with argument");
    }

    QChar Peek() const { return m_position < m_pattern.size() ? m_pattern[m_position] : QChar(); }

    bool Skip(QChar expected)
    {
        const bool found = Peek() == expected;
        m_position += found;
        return found;
    }

    const auto& NextArgument()
    {
        if (m_next >= m_arguments.size())
            Fail();
        return m_arguments[m_next++].Value;
    }

    qint64 NextInteger()
    {
        const auto* number = std::get_if<qint64>(&NextArgument());
        if (!number)
            Fail();
        return *number;
    }

    double NextFloat()
    {
        const auto& value = NextArgument();
        if (std::holds_alternative<QString>(value))
            Fail();
        const auto* whole = std::get_if<qint64>(&value);
        return whole ? static_cast<double>(*whole) : std::get<double>(value);
    }

    QString NextText()
    {
        const auto& value = NextArgument();
        if (const auto* text = std::get_if<QString>(&value))
            return *text;
        if (const auto* whole = std::get_if<qint64>(&value))
            return QString::number(*whole);
        // Fifteen digits keep the binary rounding out of the text: 0.1 gives "0.1".
        return QString::number(std::get<double>(value), 'g', FloatDigits);
    }

    std::optional<int> ReadNumber()
    {
        constexpr int Largest = 100'000;
        if (Skip(u'*'))
            return static_cast<int>(std::clamp<qint64>(NextInteger(), 0, Largest));
        // The cap at every digit keeps the product in range: at most 100'000 * 10 + 9 is computed.
        // No digit at all gives no number, which differs from 0.
        std::optional<int> number;
        for (; Peek() >= u'0' && Peek() <= u'9'; ++m_position)
            number = std::min(number.value_or(0) * 10 + Peek().digitValue(), Largest);
        return number;
    }

    QString ReadMark()
    {
        // The first number is a width until a colon follows it. In "%1:-8s" the 1 becomes the
        // index of the next argument, and the minus and the 8 are read after it; in "%8s" the 8
        // stays the width.
        std::optional<int> width = ReadNumber();
        if (Skip(u':')) {
            m_next = width.value_or(0);
            width.reset();
        }
        const bool leftAligned = !width && Skip(u'-');
        if (!width)
            width = ReadNumber();
        const auto precision = Skip(u'.') ? std::optional(ReadNumber().value_or(0)) : std::nullopt;
        // At the end of the pattern the type is the null character, which Convert rejects, so Run
        // never slices from beyond the end.
        const QChar type = Peek().toLower();
        ++m_position;

        const QString text = Convert(type, precision);
        return leftAligned ? text.leftJustified(width.value_or(0)) : text.rightJustified(width.value_or(0));
    }

    QString Convert(QChar type, std::optional<int> precision)
    {
        const auto padded = [&](quint64 number, int base) {
            return QString::number(number, base).toUpper().rightJustified(precision.value_or(0), u'0');
        };
        switch (type.unicode()) {
        case 's':
            return precision ? NextText().left(*precision) : NextText();
        case 'd': {
            const qint64 number = NextInteger();
            // Negating as unsigned also works for the smallest qint64. The sign goes before the
            // zeros: "%.3d" with -5 gives "-005".
            return number < 0 ? u'-' + padded(-static_cast<quint64>(number), 10) : padded(number, 10);
        }
        case 'u':
            return padded(NextInteger(), 10);
        case 'x':
            return padded(NextInteger(), 16);
        case 'f':
            return QString::number(NextFloat(), 'f', precision.value_or(2));
        case 'n':
            return QLocale().toString(NextFloat(), 'f', precision.value_or(2));
        case 'e':
            // The precision counts all digits, the one before the point included: "%.3e" turns
            // 1234.5 into "1.23E+03".
            return QString::number(NextFloat(), 'E', std::max(precision.value_or(FloatDigits) - 1, 0));
        case 'g':
            return QString::number(NextFloat(), 'G', precision.value_or(FloatDigits));
        default:
            Fail();
        }
    }

    static constexpr int FloatDigits = 15;

    QStringView m_pattern;
    std::span<const TFormatArgument> m_arguments;
    qsizetype m_position = 0;
    // Index of the next argument. After "%2:s" it is 3, and marks without an index go on from
    // there.
    size_t m_next = 0;
};

} // namespace

QString FormatList(QStringView pattern, std::span<const TFormatArgument> arguments)
{
    return TFormatter(pattern, arguments).Run();
}

} // namespace quillon
