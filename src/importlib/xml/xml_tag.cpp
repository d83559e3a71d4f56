/*
 * Looks up attributes of a parsed tag and resolves the entity and character references in their
 * values. Values stay as written until a caller passes them to DecodeXmlReferences, which replaces
 * what ResolveReference knows and copies the rest as it stands.
 */
#include "importlib/xml/xml_tag.h"

#include "foundation/text.h"

namespace quillon {
namespace {

// Counts the semicolon, so a name has at most nine characters; #x10FFFF, the highest code point,
// takes eight.
constexpr qsizetype LongestReference = 10;

/// Takes what stands between "&" and ";". Empty when it is no reference.
QString ResolveReference(QStringView name)
{
    static constexpr std::pair<QStringView, char16_t> Entities[] = {{u"quot", u'"'}, {u"amp", u'&'},   {u"lt", u'<'},
                                                                    {u"gt", u'>'},   {u"apos", u'\''}, {u"#160", u' '}};
    for (const auto& [entity, character] : Entities)
        if (SameText(name, entity))
            return QChar(character);
    if (!name.startsWith(u'#'))
        return {};
    // toUInt gives 0 for what is no number or does not fit, and 0 is refused below, so a reference
    // such as #abc stays as text.
    const char32_t code = name.startsWith(u"#x") ? name.sliced(2).toUInt(nullptr, 16) : name.sliced(1).toUInt();
    return code > 0 && code <= QChar::LastValidCodePoint ? QString::fromUcs4(&code, 1) : QString();
}

} // namespace

QString TXMLTag::Value(const QString& name) const
{
    for (const Qt::CaseSensitivity sensitivity : {Qt::CaseSensitive, Qt::CaseInsensitive})
        for (const auto& [attribute, value] : Attributes)
            if (attribute.size() == name.size() && attribute.compare(name, sensitivity) == 0)
                return value;
    return {};
}

QString DecodeXmlReferences(const QString& text)
{
    if (!text.contains(u'&'))
        return text;
    QString decoded;
    for (qsizetype at = 0; at < text.size(); ++at) {
        const qsizetype size = text[at] == u'&' ? QStringView(text).mid(at + 1, LongestReference).indexOf(u';') : -1;
        const QString resolved = size > 0 ? ResolveReference(QStringView(text).sliced(at + 1, size)) : QString();
        if (resolved.isEmpty()) {
            decoded += text[at];
        } else {
            decoded += resolved;
            // For a reference to lt at position 0 the size is 2, so this moves to the semicolon at
            // 3 and the loop steps past it.
            at += size + 1;
        }
    }
    return decoded;
}

} // namespace quillon
