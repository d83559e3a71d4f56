#pragma once

// A small XML element tree for the diagram file: elements with attributes in the order they were set and children in
// document order; no text content. Read with QXmlStreamReader, written with QXmlStreamWriter.

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <memory>
#include <vector>

namespace quillon {

class TXmlElement {
public:
    explicit TXmlElement(QString name) : m_name(std::move(name)) {}
    ~TXmlElement();
    TXmlElement(const TXmlElement&) = delete;
    TXmlElement& operator=(const TXmlElement&) = delete;

    const QString& Name() const { return m_name; }

    /// The value of the attribute, or null when it is absent.
    const QString* Attribute(const QString& name) const;
    /// Sets the value where the attribute stands, or appends it.
    void SetAttribute(const QString& name, const QString& value);
    const QList<QPair<QString, QString>>& Attributes() const { return m_attributes; }

    TXmlElement* Append(const QString& name);
    /// The first child of that name, or null.
    TXmlElement* Child(const QString& name) const;
    std::vector<TXmlElement*> Children(const QString& name) const;
    const std::vector<std::unique_ptr<TXmlElement>>& AllChildren() const { return m_children; }

private:
    QString m_name;
    QList<QPair<QString, QString>> m_attributes;
    std::vector<std::unique_ptr<TXmlElement>> m_children;
};

/// Deeper documents are refused, so that nothing on their way recurses without bound.
inline constexpr int MaxXmlDepth = 64;

/// Parses a whole document into its root element. Throws EConvertError with the parser's reason, the line and the
/// first 40 characters of the source text there.
std::unique_ptr<TXmlElement> ParseXmlDocument(const QByteArray& data);

/// The document: the declaration `<?xml version="1.0"?>` without an encoding, then the root, indented, in UTF-8.
QByteArray WriteXmlDocument(const TXmlElement& root);

} // namespace quillon
