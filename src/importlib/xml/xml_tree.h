#pragma once

// XML as a tree, for this library's sources only. Names are matched as they are written, unless the tree is given the
// prefixes that it should have, and no entity is fetched.

#include <QByteArray>
#include <QString>

#include <pugixml.hpp>
#include <span>
#include <string_view>

namespace quillon::xml {

/// Blanks between the elements of mixed content are text, too.
inline constexpr unsigned KeepAllBlanks = pugi::parse_default | pugi::parse_ws_pcdata;
/// Only an element that holds nothing but blanks keeps them.
inline constexpr unsigned KeepLoneBlanks = pugi::parse_default | pugi::parse_ws_pcdata_single;

/// No document is deeper, so code that walks one may recurse.
inline constexpr int DeepestNesting = 256;

/// A document in UTF-8, whatever its byte-order mark or declaration says that it is in.
QByteArray ToUtf8(QByteArray content);

/// A namespace and the prefix that its names are matched with; an empty one for the names without a prefix.
struct TPrefix {
    std::string_view Namespace;
    std::string_view Prefix;
};

/// A parsed document. Throws EDamagedSource for one that is not well-formed or is nested too deeply.
class TTree {
public:
    explicit TTree(QByteArray content, unsigned options = KeepLoneBlanks);
    /// The names of elements and attributes in the given namespaces get the given prefixes, whatever prefix the
    /// document bound to them: "x:row" is "row" where x stands for the namespace given with none.
    TTree(QByteArray content, std::span<const TPrefix> prefixes, unsigned options = KeepLoneBlanks);

    const pugi::xml_document& Document() const { return m_document; }
    pugi::xml_node Root() const { return m_document.document_element(); }

private:
    void Parse(unsigned options);

    /// The nodes point into it.
    QByteArray m_content;
    pugi::xml_document m_document;
};

inline bool IsNamed(pugi::xml_node node, std::string_view name)
{
    return name == node.name();
}

inline bool IsText(pugi::xml_node node)
{
    return node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata;
}

/// The text of a node and of all below it.
QString TextOf(pugi::xml_node node);

} // namespace quillon::xml
