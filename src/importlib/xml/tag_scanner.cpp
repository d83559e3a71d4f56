/*
 * Splits XML bytes into tags without building a tree. The first call of Next reads the declaration
 * into the header; each call then cuts out one tag, classifies it and decodes its name and
 * attributes. NextTagText alone moves through the data, using m_position, and it returns views
 * into m_data. Whether the tags nest properly is left to the caller.
 */
#include "importlib/xml/tag_scanner.h"

#include "importlib/import_messages.h"
#include "importlib/import_text.h"

#include <algorithm>

namespace quillon::xml {
namespace {

constexpr std::string_view Blanks = " \t\r\n";
constexpr auto Nowhere = std::string_view::npos;

[[noreturn]] void ThrowUnexpected(std::string_view text, std::size_t at)
{
    // The position counts from 1 within the text passed in, which may be a single tag. At the end
    // of the text a blank stands in for the missing symbol.
    throw EDamagedSource(Format("Unexpected symbol %s at position %d", at < text.size() ? text[at] : ' ', at + 1));
}

/// Bytes above 127 are parts of letters in UTF-8.
bool StartsName(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == ':' || c == '_' || (c & 0x80);
}

bool ContinuesName(char c)
{
    return StartsName(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

std::size_t EndOfName(std::string_view text, std::size_t at)
{
    return std::find_if_not(text.begin() + at, text.end(), ContinuesName) - text.begin();
}

// When only blanks remain, find_first_not_of gives npos, which min turns into text.size(). Callers
// can therefore test for the end by comparing with the size.
std::size_t SkipBlanks(std::string_view text, std::size_t at)
{
    return std::min(text.find_first_not_of(Blanks, at), text.size());
}

QString Decoded(std::string_view text)
{
    return DecodeAnsiText({text.data(), qsizetype(text.size())});
}

} // namespace

TTagScanner::TTagScanner(QByteArray data) : m_data(std::move(data)) {}

// Returns the text between "<" and ">", or nothing when only blanks are left. Anything else before
// the next "<" is an error, and so is a tag that is never closed.
std::optional<std::string_view> TTagScanner::NextTagText()
{
    const std::string_view data(m_data.constData(), m_data.size());
    const std::size_t start = SkipBlanks(data, m_position);
    if (start == data.size())
        return std::nullopt;
    if (data[start] != '<')
        ThrowUnexpected(data, start);
    bool isInValue = false;
    std::size_t end = start;
    // A ">" inside a value does not end the tag: B="x>y" is read whole. A value opens only at a
    // double quote directly behind "=" and closes at the next double quote. The look back at end -
    // 1 stays in range because the first symbol is "<".
    for (; end < data.size() && (isInValue || data[end] != '>'); ++end)
        isInValue = isInValue ? data[end] != '"' : data[end] == '"' && data[end - 1] == '=';
    if (end == data.size())
        ThrowUnexpected(data, start);
    m_position = end + 1;
    return data.substr(start + 1, end - start - 1);
}

void TTagScanner::ReadDeclaration()
{
    // Bytes before the first "<?", such as a byte order mark, are skipped. Without any "<?"
    // reading starts at 0, and the first tag then fails the check for "?xml".
    m_position = std::max<qsizetype>(m_data.indexOf("<?"), 0);
    const auto declaration = NextTagText();
    if (!declaration)
        return;
    constexpr std::string_view Start = "?xml";
    if (!declaration->starts_with(Start) || !declaration->ends_with('?'))
        throw EError("XML header failed");

    // Cuts off "?xml" in front and the "?" at the end, leaving just the attributes.
    const std::string_view text = declaration->substr(Start.size(), declaration->size() - Start.size() - 1);
    for (std::size_t at = SkipBlanks(text, 0); at < text.size();) {
        if (!StartsName(text[at]))
            ThrowUnexpected(text, at);
        const std::size_t nameEnd = EndOfName(text, at);
        const std::size_t sign = SkipBlanks(text, nameEnd);
        if (sign == text.size() || text[sign] != '=')
            ThrowUnexpected(text, sign);
        const std::size_t quote = SkipBlanks(text, sign + 1);
        const bool isQuote = quote < text.size() && (text[quote] == '"' || text[quote] == '\'');
        // The closing quote must be of the same kind as the opening one, so a value in single
        // quotes may contain double quotes.
        const std::size_t end = isQuote ? text.find(text[quote], quote + 1) : Nowhere;
        if (end == Nowhere)
            ThrowUnexpected(text, quote);
        AddHeaderAttribute(Decoded(text.substr(at, nameEnd - at)), Decoded(text.substr(quote + 1, end - quote - 1)));
        at = SkipBlanks(text, end + 1);
    }
}

// Keeps the order of the declaration: version comes first, then encoding and standalone in either
// order, each at most once.
void TTagScanner::AddHeaderAttribute(const QString& name, const QString& value)
{
    auto& attributes = m_header.Attributes;
    if (attributes.isEmpty() && name != "version")
        throw EDamagedSource("Version attribute expected but $s found");
    if (!attributes.isEmpty() && name != "standalone" && name != "encoding")
        throw EDamagedSource(Format("Unexpected attriute name %s", name));
    if (std::ranges::any_of(attributes, [&](const auto& attribute) { return attribute.first == name; }))
        throw EDamagedSource(Format("Attribute %s duplicates", name));
    attributes.emplace_back(name, value);
}

std::optional<TTagScanner::TScanned> TTagScanner::Next()
{
    // The position is 0 only until a tag has been read, so the declaration is handled once, ahead
    // of the first tag.
    if (m_position == 0)
        ReadDeclaration();
    const auto text = NextTagText();
    if (!text)
        return std::nullopt;
    if (text->empty() || !(text->front() == '/' || StartsName(text->front())))
        ThrowUnexpected(*text, 0);
    // The search starts at 1 because the first symbol, a "/" or the start of a name, has just been
    // checked. The name must then reach a blank or the end of the tag.
    const std::size_t nameEnd = EndOfName(*text, 1);
    if (nameEnd < text->size() && Blanks.find((*text)[nameEnd]) == Nowhere)
        ThrowUnexpected(*text, nameEnd);

    TScanned scanned{text->front() == '/'  ? TScanned::Closing
                     : text->back() == '/' ? TScanned::Empty
                                           : TScanned::Opening};
    scanned.Tag.Name = SharedName(text->substr(0, nameEnd));
    ParseTagAttributes(text->substr(nameEnd), scanned.Tag);
    return scanned;
}

/// Only values in double quotes directly behind their "=" are read.
void TTagScanner::ParseTagAttributes(std::string_view text, TXMLTag& tag)
{
    // Each round consumes one attribute. In ` A="1" B="2"` the sign is at 2 and the closing quote
    // at 5, which gives A and 1; the text then continues with ` B="2"`.
    for (std::size_t sign = 0; (sign = text.find("=\"")) != Nowhere;) {
        const std::size_t end = text.find('"', sign + 2);
        if (end == Nowhere)
            return;
        const std::size_t start = SkipBlanks(text, 0);
        tag.Attributes.emplace_back(SharedName(text.substr(start, sign - start)),
                                    Decoded(text.substr(sign + 2, end - sign - 2)));
        text.remove_prefix(end + 1);
    }
}

// Decodes a name once and afterwards returns the shared string. The keys of m_names are views, so
// the name must point into m_data, and those bytes must stay unchanged as long as the hash is
// used. Trimming removes the blank that `A ="1"` leaves behind the name.
QString TTagScanner::SharedName(std::string_view name)
{
    QString& shared = m_names[QByteArrayView(name.data(), qsizetype(name.size()))];
    if (shared.isEmpty())
        shared = Decoded(name).trimmed();
    return shared;
}

} // namespace quillon::xml
