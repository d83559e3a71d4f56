/*
 * Turns XML text into a flat node list and back, and handles the encoding of its bytes. The parser
 * goes from one opening bracket to the next without checking well-formedness, which is the task of
 * ValidateXmlText. Closing tags leave no node: they lower the level, from which the writer works
 * out where to put them again. A node keeps the spelling of its value, and the writer uses it
 * again unless the value has changed. Attributes stay one string until they are split for editing.
 */
#include "datagrid/blob/xml_decoder.h"

#include "foundation/localized_text.h"
#include "foundation/text_converter.h"

#include <QRegularExpression>
#include <QStringConverter>
#include <QXmlStreamReader>

namespace quillon {
namespace {

// The ampersand has to come first: ValueText replaces in this order, and a later turn would escape
// the references just written, making &lt; into &amp;lt;.
constexpr std::pair<char16_t, QStringView> Entities[] = {
    {u'&', u"amp"}, {u'<', u"lt"}, {u'>', u"gt"}, {u'\'', u"apos"}, {u'"', u"quot"}};

/// Empty for a reference that is not known.
QString ResolveReference(QStringView name)
{
    for (const auto& [character, entity] : Entities) {
        if (name == entity)
            return QChar(character);
    }
    // Both #65 and #x41 give 65, the letter A. Digits that do not parse give 0, which counts as
    // unknown.
    const char32_t code = name.startsWith(u"#x")  ? name.mid(2).toUInt(nullptr, 16)
                          : name.startsWith(u'#') ? name.mid(1).toUInt()
                                                  : 0;
    return code > 0 && code <= QChar::LastValidCodePoint ? QString::fromUcs4(&code, 1) : QString();
}

QString Unescape(QStringView source)
{
    // Includes the ampersand and the semicolon. The limit keeps a stray ampersand from searching
    // the rest of a long text.
    constexpr qsizetype LongestReference = 12;
    QString text;
    for (qsizetype i = 0; i < source.size(); ++i) {
        // For &amp; the length is 4: the name is the three characters between, and adding 4 to i
        // puts it on the semicolon, which the loop then steps over. An unknown reference is copied
        // as it stands.
        const qsizetype length = source[i] == u'&' ? source.mid(i, LongestReference).indexOf(u';') : -1;
        const QString resolved = length > 0 ? ResolveReference(source.sliced(i + 1, length - 1)) : QString();
        if (resolved.isEmpty()) {
            text += source[i];
        } else {
            text += resolved;
            i += length;
        }
    }
    return text;
}

QString ValueText(const TXmlNode& node)
{
    // A value read as a&#62;b keeps that spelling while it still means the same; once edited, it
    // is written with the named entities.
    if (Unescape(node.ValueSource) == node.Value)
        return node.ValueSource;
    QString text = node.Value;
    for (const auto& [character, entity] : Entities)
        text.replace(character, u'&' + entity.toString() + u';');
    return text;
}

/// The place after the markup that begins at `start`; -1 when it is cut off.
qsizetype MarkupEnd(QStringView text, qsizetype start)
{
    const auto after = [&](QStringView end, qsizetype from) {
        const qsizetype found = text.indexOf(end, from);
        return found < 0 ? found : found + end.size();
    };
    // A DOCTYPE holds declarations of its own, and comments.
    int depth = 0;
    // Quoted text is skipped whole, so a closing bracket in an attribute value does not end the
    // tag. A comment, CDATA section or instruction at the start leaves the depth at 0 and returns
    // at once, with -1 if its end is missing.
    for (qsizetype i = start; i >= 0 && i < text.size();) {
        const QStringView rest = text.sliced(i);
        if (rest.startsWith(u"<!--"))
            i = after(u"-->", i + 4);
        else if (rest.startsWith(u"<![CDATA["))
            i = after(u"]]>", i);
        else if (rest.startsWith(u"<?"))
            i = after(u"?>", i + 2);
        else if (rest[0] == u'"' || rest[0] == u'\'')
            i = after(rest.first(1), i + 1);
        else
            depth += (text[i++] == u'<') - (rest[0] == u'>');
        if (depth == 0)
            return i;
    }
    return -1;
}

TXmlNode NodeOfTag(QStringView tag, int level)
{
    if (tag.startsWith(u"<!"))
        return {.Level = level, .Kind = XmlNodeKind::Verbatim, .Value = tag.toString()};
    const bool instruction = tag.startsWith(u"<?");
    // Cuts two characters at each end of an instruction, one in front and two behind for an
    // element that closes itself, and otherwise one at each end.
    const QStringView inner = tag.mid(instruction ? 2 : 1).chopped(instruction || tag.endsWith(u"/>") ? 2 : 1);
    const qsizetype nameLength =
        std::find_if(inner.begin(), inner.end(), [](QChar c) { return c.isSpace(); }) - inner.begin();
    return {level, instruction ? XmlNodeKind::Instruction : XmlNodeKind::Element, inner.first(nameLength).toString(),
            inner.sliced(nameLength).trimmed().toString()};
}

} // namespace

QList<TXmlNode> ParseXmlNodes(QStringView text)
{
    QList<TXmlNode> nodes;
    int level = 0;
    bool justOpened = false;
    for (qsizetype position = 0, start; (start = text.indexOf(u'<', position)) >= 0;) {
        const QStringView source = text.sliced(position, start - position);
        // White space between tags is dropped, but when it is all that stands between an opening
        // tag and its closing tag, it is the value and is kept.
        const bool wholeContent = justOpened && text.sliced(start).startsWith(u"</");
        if (wholeContent || !source.trimmed().isEmpty()) {
            // Text straight after an opening tag becomes the value of that element. Text after a
            // child or a comment becomes a nameless node of its own, at the level of the children.
            TXmlNode& node = justOpened ? nodes.back() : nodes.emplace_back(TXmlNode{level});
            node.Value = Unescape(source);
            node.ValueSource = source.toString();
        }
        position = MarkupEnd(text, start);
        if (position < 0)
            break;
        const QStringView tag = text.sliced(start, position - start);
        justOpened = false;
        if (tag.startsWith(u"</")) {
            level = std::max(level - 1, 0);
        } else {
            nodes += NodeOfTag(tag, level);
            justOpened = nodes.back().Kind == XmlNodeKind::Element && !tag.endsWith(u"/>");
            level += justOpened;
        }
    }
    return nodes;
}

QString XmlNodesToText(const QList<TXmlNode>& nodes)
{
    QString text;
    QList<const TXmlNode*> open;
    const auto closeDownTo = [&](int level) {
        while (!open.isEmpty() && open.back()->Level >= level)
            text += "</" + open.takeLast()->Name + u'>';
    };
    for (qsizetype i = 0; i < nodes.size(); ++i) {
        const TXmlNode& node = nodes[i];
        // Open elements at this level or deeper have ended. With levels 0, 1, 1 the second node,
        // if left open, is closed before the third is written, and the first only after the loop.
        closeDownTo(node.Level);
        const QString head = node.Attributes.isEmpty() ? node.Name : node.Name + u' ' + node.Attributes;
        const bool hasChildren = i + 1 < nodes.size() && nodes[i + 1].Level > node.Level;
        if (node.Name.isEmpty()) {
            text += node.Kind == XmlNodeKind::Verbatim ? node.Value : ValueText(node);
        } else if (node.Kind == XmlNodeKind::Instruction) {
            text += "<?" + head + "?>";
        } else if (!hasChildren && node.Value.isEmpty()) {
            text += u'<' + head + " />";
        } else {
            text += u'<' + head + u'>' + ValueText(node);
            open += &node;
        }
    }
    closeDownTo(0);
    return text;
}

QString ValidateXmlText(const QString& text)
{
    QXmlStreamReader reader(text);
    while (!reader.atEnd())
        reader.readNext();
    // The reader reports an error for an empty document too, so empty text is let through
    // separately.
    if (text.isEmpty() || !reader.hasError())
        return {};
    return Tr("%s\nLine %d, column %d", reader.errorString(), reader.lineNumber(), reader.columnNumber());
}

QByteArray DetectXmlEncoding(const QByteArray& bytes)
{
    static const QRegularExpression declaration(R"(^\s*<\?xml[^>]*\sencoding\s*=\s*["']([^"']+))");
    constexpr qsizetype Examined = 200;
    // Given the expected first character, Qt can recognise UTF-16 and UTF-32 even without a mark.
    if (const auto marked = QStringConverter::encodingForData(bytes, u'<'))
        return QStringConverter::nameForEncoding(*marked);
    const QByteArray name = declaration.match(QString::fromLatin1(bytes.left(Examined))).captured(1).toLatin1();
    // A declaration that could be read byte by byte is in no wide encoding, whatever it says.
    auto converter = name.isEmpty() ? std::nullopt : TTextConverter::ForName(name);
    return converter && converter->Encode(u"<") == "<" ? name : "UTF-8";
}

QByteArray EncodeXmlText(const QString& text, const QByteArray& encoding)
{
    // Throws std::bad_optional_access for a name that has no converter.
    TTextConverter converter = TTextConverter::ForName(encoding).value();
    if (const QByteArray bytes = converter.Encode(text); converter.Decode(bytes) == text)
        return bytes;
    QString referenced;
    // Goes by code points, so that a surrogate pair becomes one reference. In Latin-1 the euro
    // sign comes out as &#8364;.
    for (const char32_t code : text.toUcs4()) {
        const QString character = QString::fromUcs4(&code, 1);
        referenced +=
            converter.Decode(converter.Encode(character)) == character ? character : Format("&#%d;", int(code));
    }
    return converter.Encode(referenced);
}

TXmlAttributes SplitXmlAttributes(const QString& text)
{
    // The branch reset puts the value in group 2 whether it is in double quotes, in single quotes
    // or bare. A name without a value gets an empty one.
    static const QRegularExpression pair(R"re(([^\s=]+)(?:\s*=\s*(?|"([^"]*)"|'([^']*)'|(\S*)))?)re");
    TXmlAttributes attributes;
    for (const QRegularExpressionMatch& match : pair.globalMatch(text))
        attributes.emplace_back(match.captured(1), match.captured(2));
    return attributes;
}

QString JoinXmlAttributes(const TXmlAttributes& attributes)
{
    static const QRegularExpression bareAmpersand(R"(&(?!#?\w+;))");
    QStringList pairs;
    // The pair is a copy, so the replacements leave the list alone. An ampersand that already
    // begins a reference stays, while a & b becomes a &amp; b.
    for (auto [name, value] : attributes)
        pairs += Format("%s=\"%s\"", name,
                        value.replace(bareAmpersand, "&amp;").replace(u'"', "&quot;").replace(u'<', "&lt;"));
    return pairs.join(u' ');
}

} // namespace quillon
