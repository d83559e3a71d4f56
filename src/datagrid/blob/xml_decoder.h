#pragma once

// An XML document as a flat list of nodes, each before its children, and back. Whatever was not edited is written as it
// was read, except for the white space between tags.

#include <QList>
#include <QString>

namespace quillon {

enum class XmlNodeKind {
    Instruction,
    /// Without a name, a text.
    Element,
    /// A comment, a CDATA section or a DOCTYPE, whose whole source is the value.
    Verbatim,
};

struct TXmlNode {
    /// From 0.
    int Level = 0;
    XmlNodeKind Kind = XmlNodeKind::Element;
    QString Name{};
    /// As they stand in the tag.
    QString Attributes{};
    /// The text before the first child.
    QString Value{};
    /// How the value was spelt; used for as long as it still stands for the value.
    QString ValueSource{};
};

QList<TXmlNode> ParseXmlNodes(QStringView text);
QString XmlNodesToText(const QList<TXmlNode>& nodes);
/// The first error of well-formedness; empty for none, and for an empty text.
QString ValidateXmlText(const QString& text);

/// By the byte-order mark or the declaration; else UTF-8.
QByteArray DetectXmlEncoding(const QByteArray& bytes);
/// A character that the encoding lacks becomes a reference.
QByteArray EncodeXmlText(const QString& text, const QByteArray& encoding);

/// Names, and values as they are spelt between their quotes.
using TXmlAttributes = QList<std::pair<QString, QString>>;
TXmlAttributes SplitXmlAttributes(const QString& text);
QString JoinXmlAttributes(const TXmlAttributes& attributes);

} // namespace quillon
