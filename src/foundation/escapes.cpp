#include "foundation/escapes.h"

#include <optional>

namespace quillon {
namespace {

constexpr QStringView HexDigits = u"0123456789ABCDEF";

/// The character of the two upper-case hexadecimal digits at the start of a text.
std::optional<QChar> HexCharacter(QStringView text)
{
    if (text.size() < 2 || !HexDigits.contains(text[0]) || !HexDigits.contains(text[1]))
        return std::nullopt;
    return QChar(static_cast<char16_t>(HexDigits.indexOf(text[0]) * 16 + HexDigits.indexOf(text[1])));
}

const TEscapeStyle& StoredTextStyle()
{
    static const TEscapeStyle style{
        .Prefix = "<~", .Suffix = "~>", .EscapeSet = TCharSet::ControlsAnd(u"\""), .Quote = u'"', .ForceQuote = true};
    return style;
}

qsizetype EscapeLength(const TEscapeStyle& style)
{
    return style.Prefix.size() + 2 + style.Suffix.size();
}

} // namespace

TCharSet::TCharSet(QStringView characters)
{
    for (const QChar character : characters)
        m_bits.set(character.unicode());
}

TCharSet TCharSet::ControlsAnd(QStringView characters)
{
    TCharSet set(characters);
    for (std::size_t code = 0; code < u' '; ++code)
        set.m_bits.set(code);
    return set;
}

QString EscapeText(QStringView text, const TEscapeStyle& style)
{
    QString result;
    bool needsQuotes = style.ForceQuote;
    for (qsizetype at = 0; at < text.size(); ++at) {
        const QChar character = text[at];
        if (style.EscapeSet.Contains(character)) {
            const char16_t code = character.unicode();
            result += style.Prefix + HexDigits[code / 16] + HexDigits[code % 16] + style.Suffix;
        } else if (IsEscapeAt(text, at, style)) {
            result += text.sliced(at, EscapeLength(style));
            at += EscapeLength(style) - 1;
        } else {
            const bool isQuote = !style.Quote.isNull() && character == style.Quote;
            needsQuotes = needsQuotes || isQuote || style.QuoteSet.Contains(character);
            result += character;
            if (isQuote)
                result += character;
        }
    }
    return needsQuotes && !text.isEmpty() && !style.Quote.isNull() ? style.Quote + result + style.Quote : result;
}

bool IsEscapeAt(QStringView text, qsizetype position, const TEscapeStyle& style)
{
    if (position < 0 || position + EscapeLength(style) > text.size() || !text.sliced(position).startsWith(style.Prefix))
        return false;
    const QStringView rest = text.sliced(position + style.Prefix.size());
    const std::optional<QChar> character = HexCharacter(rest);
    return character && style.EscapeSet.Contains(*character) && !style.Prefix.startsWith(*character)
           && rest.sliced(2).startsWith(style.Suffix);
}

QString UnescapeText(QStringView text, const TEscapeStyle& style)
{
    QString result;
    for (qsizetype at = 0; at < text.size();) {
        const bool escaped = IsEscapeAt(text, at, style);
        result += escaped ? *HexCharacter(text.sliced(at + style.Prefix.size())) : text[at];
        at += escaped ? EscapeLength(style) : 1;
    }
    return result;
}

QString EscapeStoredText(QStringView text)
{
    return EscapeText(text, StoredTextStyle());
}

QString UnescapeStoredText(QStringView text)
{
    return UnescapeText(text, StoredTextStyle());
}

QString EncodeRegistryKeyName(const QString& name)
{
    // A lone "#" stays as it is, but a lone backslash would name no key at all.
    return name == u"#" ? name : QString(name).replace(u'#', "##").replace(u'\\', "#5C");
}

QString DecodeRegistryKeyName(const QString& name)
{
    if (name.size() <= 2)
        return name;
    QString result;
    for (qsizetype at = 0; at < name.size(); ++at) {
        QChar character = name[at];
        if (character == u'#') {
            const QString next = name.mid(at + 1, 2).toUpper();
            if (next.startsWith(u'#')) {
                ++at;
            } else if (const std::optional<QChar> coded = HexCharacter(next)) {
                character = *coded;
                at += 2;
            }
        }
        result += character;
    }
    return result;
}

QString BackslashEscape(QStringView text, bool quote)
{
    static constexpr QStringView Special(u"\0\b\t\n\r\x1A\"\\", 8);
    static constexpr QStringView Letters = u"0btnrZ\"\\";
    QString result;
    for (const QChar character : text) {
        const qsizetype special = Special.indexOf(character);
        if (special >= 0 || character == u'\'')
            result += special >= 0 ? u'\\' : u'\'';
        result += special >= 0 ? Letters[special] : character;
    }
    return quote ? u'\'' + result + u'\'' : result;
}

} // namespace quillon
