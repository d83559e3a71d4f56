#pragma once

#include "importlib/xml/xml_tag.h"

#include <QByteArray>
#include <QHash>

#include <optional>

namespace quillon::xml {

/// Hands out the tags of a data packet, which has no text between them, one by one. A syntax error throws
/// EDamagedSource; a file that does not begin with the declaration throws EError.
class TTagScanner {
public:
    struct TScanned {
        enum { Opening, Empty, Closing } Kind;
        /// The name of a closing tag has its "/".
        TXMLTag Tag;
    };

    explicit TTagScanner(QByteArray data);

    /// Holds the declaration's attributes once a tag has been asked for.
    const TXMLTag& Header() const { return m_header; }
    std::optional<TScanned> Next();

private:
    std::optional<std::string_view> NextTagText();
    void ReadDeclaration();
    void AddHeaderAttribute(const QString& name, const QString& value);
    void ParseTagAttributes(std::string_view text, TXMLTag& tag);
    QString SharedName(std::string_view name);

    QByteArray m_data;
    std::size_t m_position = 0;
    TXMLTag m_header;
    /// Every row repeats the same few names.
    QHash<QByteArrayView, QString> m_names;
};

} // namespace quillon::xml
