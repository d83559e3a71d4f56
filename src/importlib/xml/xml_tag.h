#pragma once

#include <QList>
#include <QString>

#include <vector>

namespace quillon {

struct TXMLTag;
using TXMLTagList = std::vector<TXMLTag>;

/// An element of a data packet.
struct TXMLTag {
    QString Name;
    /// Names and values in document order; entity references are not yet decoded.
    QList<std::pair<QString, QString>> Attributes;
    TXMLTagList Children;

    /// Empty when there is no such attribute. A name in another case serves when none matches exactly.
    QString Value(const QString& name) const;
};

/// Replaces each entity and character reference once; a no-break space written as "&#160;" becomes a blank.
QString DecodeXmlReferences(const QString& text);

} // namespace quillon
