/*
 * Turns the bytes of an XML document into a pugixml tree with names that callers can match
 * literally. ToUtf8 settles the encoding first, then Parse builds the tree over that text and
 * refuses one that is nested too deeply, and Rename runs last, if NeedsRenaming has found a prefix
 * that differs. The recursive helpers rely on the depth check, so they must not run on a tree that
 * has not passed it.
 */
#include "importlib/xml/xml_tree.h"

#include "foundation/localized_text.h"
#include "foundation/text_converter.h"
#include "importlib/import_messages.h"

#include <QRegularExpression>

namespace quillon::xml {
namespace {

constexpr qsizetype LongestDeclaration = 200;

// The walk stops with false at the first node that is too deep. The document element has depth 0,
// so 255 is the last depth let through.
struct TDepthCheck : pugi::xml_tree_walker {
    bool for_each(pugi::xml_node&) override { return depth() < DeepestNesting; }
};

void AppendText(pugi::xml_node node, QString& text)
{
    if (IsText(node))
        text += QString::fromUtf8(node.value());
    for (const pugi::xml_node child : node)
        AppendText(child, text);
}

using TBindings = std::vector<std::pair<std::string_view, std::string_view>>;

std::string_view PrefixOf(std::string_view name)
{
    const auto colon = name.find(':');
    return colon == std::string_view::npos ? std::string_view() : name.substr(0, colon);
}

std::string_view LocalOf(std::string_view name)
{
    const auto colon = name.find(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

/// The prefix that the bindings in scope give the name, or nothing when its namespace is none of the given ones.
std::optional<std::string> Renamed(std::string_view name, const TBindings& scope, std::span<const TPrefix> prefixes,
                                   bool isAttribute)
{
    const std::string_view prefix = PrefixOf(name);
    // An attribute without a prefix is in no namespace.
    if (isAttribute && prefix.empty())
        return std::nullopt;
    // Searched from the back, because a declaration further in hides an outer one for the same
    // prefix.
    const auto bound =
        std::find_if(scope.rbegin(), scope.rend(), [&](const auto& each) { return each.first == prefix; });
    if (bound == scope.rend())
        return std::nullopt;
    const auto wanted = std::ranges::find(prefixes, bound->second, &TPrefix::Namespace);
    if (wanted == prefixes.end() || wanted->Prefix == prefix)
        return std::nullopt;
    // With urn:a wanted under no prefix, x:row becomes row; with s wanted, it becomes s:row.
    return wanted->Prefix.empty() ? std::string(LocalOf(name))
                                  : std::string(wanted->Prefix) + ':' + std::string(LocalOf(name));
}

// An element's own declarations are collected before its name is looked up, because they already
// hold for it. The views in the scope point into the attributes of the open elements, which is one
// reason why xmlns attributes keep their names.
void Rename(pugi::xml_node element, TBindings& scope, std::span<const TPrefix> prefixes)
{
    const std::size_t outer = scope.size();
    for (const pugi::xml_attribute attribute : element.attributes()) {
        const std::string_view name = attribute.name();
        if (name == "xmlns")
            scope.emplace_back(std::string_view(), attribute.value());
        else if (name.starts_with("xmlns:"))
            scope.emplace_back(name.substr(6), attribute.value());
    }
    if (const auto name = Renamed(element.name(), scope, prefixes, false))
        element.set_name(name->c_str());
    for (pugi::xml_attribute attribute : element.attributes())
        if (const auto name = Renamed(attribute.name(), scope, prefixes, true);
            name && !PrefixOf(attribute.name()).starts_with("xmlns"))
            attribute.set_name(name->c_str());
    for (const pugi::xml_node child : element.children())
        if (child.type() == pugi::node_element)
            Rename(child, scope, prefixes);
    // Drops the declarations of this element, which do not hold for its siblings.
    scope.resize(outer);
}

/// Whether the document binds one of the namespaces to a prefix other than the wanted one.
bool NeedsRenaming(const QByteArray& content, std::span<const TPrefix> prefixes)
{
    // A hit in the raw text may be no real declaration. That costs a pass over the tree, in which
    // Renamed decides by the actual bindings.
    for (const TPrefix& wanted : prefixes) {
        const QByteArray quoted = QByteArray(wanted.Namespace.data(), qsizetype(wanted.Namespace.size()));
        for (qsizetype at = content.indexOf(quoted); at >= 0; at = content.indexOf(quoted, at + 1)) {
            const qsizetype equals = content.lastIndexOf('=', at);
            const qsizetype start = content.lastIndexOf("xmlns", equals);
            if (equals < 0 || start < 0 || at - equals > 2)
                continue;
            // In xmlns:x="urn:a" the namespace starts two characters after the equals sign,
            // declared is xmlns:x, and dropping six characters leaves x.
            const QByteArray declared = content.sliced(start, equals - start).trimmed();
            const QByteArray prefix = declared == "xmlns" ? QByteArray() : declared.mid(6);
            if (prefix != QByteArrayView(wanted.Prefix.data(), qsizetype(wanted.Prefix.size())))
                return true;
        }
    }
    return false;
}

} // namespace

QByteArray ToUtf8(QByteArray content)
{
    // The little-endian UTF-32 mark begins with the two bytes of a UTF-16 mark, so it has to be
    // tested first.
    if (content.startsWith(QByteArrayView("\xFF\xFE\0\0", 4)))
        return CharsetTextToWide(content, ctUtf32).toUtf8();
    if (content.startsWith("\xFF\xFE") || content.startsWith("\xFE\xFF") || content.startsWith({"<\0", 2}))
        return CharsetTextToWide(content, ctUtf16).toUtf8();

    // The declaration is matched byte by byte as Latin-1. A name that begins with utf in either
    // case is not captured, and where no converter is found the bytes are returned unchanged.
    static const QRegularExpression Declared(R"(^\s*<\?xml[^>]*encoding\s*=\s*["'](?!(?i)utf)([\w.:-]+))");
    const QString name = Declared.match(QString::fromLatin1(content.left(LongestDeclaration))).captured(1);
    auto converter = TTextConverter::ForName(name.toLatin1());
    return converter ? converter->Decode(content).toUtf8() : content;
}

TTree::TTree(QByteArray content, unsigned options) : m_content(ToUtf8(std::move(content)))
{
    Parse(options);
}

TTree::TTree(QByteArray content, std::span<const TPrefix> prefixes, unsigned options)
    : m_content(ToUtf8(std::move(content)))
{
    // The parse writes into the text.
    const bool renames = NeedsRenaming(m_content, prefixes);
    Parse(options);
    if (!renames)
        return;
    TBindings scope;
    Rename(Root(), scope, prefixes);
}

void TTree::Parse(unsigned options)
{
    // The call of data() gives m_content a buffer of its own, so parsing in place does not write
    // into a copy that the caller has kept. m_content must not change afterwards.
    const auto result =
        m_document.load_buffer_inplace(m_content.data(), m_content.size(), options, pugi::encoding_utf8);
    if (!result)
        throw EDamagedSource(Tr("The XML is not well-formed: %s at position %d", result.description(), result.offset));
    if (TDepthCheck check; !m_document.traverse(check))
        throw EDamagedSource(Tr("The XML is nested too deeply"));
}

QString TextOf(pugi::xml_node node)
{
    QString text;
    AppendText(node, text);
    return text;
}

} // namespace quillon::xml
