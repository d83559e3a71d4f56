#pragma once

// Writing awkward characters of a text in a form that can be stored, and reading them back.

#include <QString>

#include <bitset>

namespace quillon {

/// A set of the characters below 256.
class TCharSet {
public:
    TCharSet() = default;
    explicit TCharSet(QStringView characters);
    /// The characters 0 to 31 and the given ones.
    static TCharSet ControlsAnd(QStringView characters);

    bool Contains(QChar character) const { return character.unicode() < m_bits.size() && m_bits[character.unicode()]; }

private:
    std::bitset<256> m_bits;
};

/// A character of EscapeSet is written as Prefix, two upper-case hexadecimal digits and Suffix.
struct TEscapeStyle {
    QString Prefix{};
    QString Suffix{};
    TCharSet EscapeSet{};
    TCharSet QuoteSet{}; ///< characters that make the text need quotes
    QChar Quote{};
    bool ForceQuote = false;
};

QString EscapeText(QStringView text, const TEscapeStyle& style);
bool IsEscapeAt(QStringView text, qsizetype position, const TEscapeStyle& style);
/// Enclosing quotes stay.
QString UnescapeText(QStringView text, const TEscapeStyle& style);

/// The text in double quotes, with control characters and double quotes written like "<~0D~>"; empty stays empty.
QString EscapeStoredText(QStringView text);
QString UnescapeStoredText(QStringView text);

/// An object's name as the name of one registry key.
QString EncodeRegistryKeyName(const QString& name);
QString DecodeRegistryKeyName(const QString& name);

/// The text of a string literal for servers that escape with backslashes.
QString BackslashEscape(QStringView text, bool quote);

} // namespace quillon
