/*
 * Turns XML bytes into a tree of elements with text attributes, and such a tree back into indented
 * bytes. Parsing builds the tree from the reader's tokens and either returns a complete tree or
 * throws EConvertError. Text between tags is dropped, so data has to sit in element names,
 * attributes and child order. Each element owns its children, and the element pointers handed out
 * are borrowed from the tree. Parsing, writing and destruction use explicit stacks, so nesting
 * does not use up the call stack.
 */
#include "designer/file/xml_tree.h"

#include "foundation/errors.h"

#include <QBuffer>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace quillon {

TXmlElement::~TXmlElement()
{
    // Children are freed from the leaves up without recursion.
    std::vector<std::unique_ptr<TXmlElement>> pending = std::move(m_children);
    while (!pending.empty()) {
        std::unique_ptr<TXmlElement> element = std::move(pending.back());
        pending.pop_back();
        for (auto& child : element->m_children)
            pending.push_back(std::move(child));
        // The moved-out pointers left here are null. They must go before the element dies, or its
        // own destructor would queue and dereference them.
        element->m_children.clear();
    }
}

// Null means the attribute is absent, as distinct from present but empty. The pointer refers into
// the attribute list, so a later SetAttribute can invalidate it.
const QString* TXmlElement::Attribute(const QString& name) const
{
    for (const auto& [key, value] : m_attributes)
        if (key == name)
            return &value;
    return nullptr;
}

void TXmlElement::SetAttribute(const QString& name, const QString& value)
{
    for (auto& [key, old] : m_attributes)
        if (key == name) {
            // Overwriting in place keeps the attribute's position, and so the order in which it is
            // written.
            old = value;
            return;
        }
    m_attributes.append({name, value});
}

TXmlElement* TXmlElement::Append(const QString& name)
{
    // The vector may move its owning pointers as it grows, but the elements stay put, so pointers
    // returned earlier remain valid.
    m_children.push_back(std::make_unique<TXmlElement>(name));
    return m_children.back().get();
}

TXmlElement* TXmlElement::Child(const QString& name) const
{
    for (const auto& child : m_children)
        if (child->m_name == name)
            return child.get();
    return nullptr;
}

std::vector<TXmlElement*> TXmlElement::Children(const QString& name) const
{
    std::vector<TXmlElement*> list;
    for (const auto& child : m_children)
        if (child->m_name == name)
            list.push_back(child.get());
    return list;
}

namespace {

QString SourceAt(const QByteArray& data, qint64 line)
{
    const QList<QByteArray> lines = data.split('\n');
    if (line < 1 || line > lines.size())
        return {};
    return QString::fromUtf8(lines[line - 1]).left(40);
}

} // namespace

std::unique_ptr<TXmlElement> ParseXmlDocument(const QByteArray& data)
{
    QXmlStreamReader reader(data);
    std::unique_ptr<TXmlElement> root;
    // The path from the root to the innermost open element; its size is the current depth.
    std::vector<TXmlElement*> open;
    QString failure;
    while (!reader.atEnd() && failure.isEmpty()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement: {
            if (open.size() >= MaxXmlDepth) {
                failure = "Elements nested too deeply";
                // Leaves only the switch; the loop then stops because failure is set.
                break;
            }
            TXmlElement* element;
            if (open.empty()) {
                root = std::make_unique<TXmlElement>(reader.name().toString());
                element = root.get();
            } else
                element = open.back()->Append(reader.name().toString());
            for (const QXmlStreamAttribute& attribute : reader.attributes())
                element->SetAttribute(attribute.qualifiedName().toString(), attribute.value().toString());
            open.push_back(element);
            break;
        }
        case QXmlStreamReader::EndElement:
            open.pop_back();
            break;
        case QXmlStreamReader::DTD:
            // No document type belongs in a diagram; refusing it keeps entity declarations out.
            failure = "A document type is not allowed";
            break;
        default:
            break;
        }
    }
    if (failure.isEmpty() && reader.hasError())
        failure = reader.errorString();
    if (failure.isEmpty() && !root)
        failure = "The document has no element";
    if (!failure.isEmpty())
        throw EConvertError(QString("%1.\nLine: %2\n%3")
                                .arg(failure)
                                .arg(reader.lineNumber())
                                .arg(SourceAt(data, reader.lineNumber())));
    return root;
}

namespace {

void WriteElement(QXmlStreamWriter& writer, const TXmlElement& element)
{
    // Iterative, with a stack of the children still to write.
    struct TFrame {
        const TXmlElement* Element;
        size_t Next;
    };
    std::vector<TFrame> stack{{&element, 0}};
    writer.writeStartElement(element.Name());
    for (const auto& [name, value] : element.Attributes())
        writer.writeAttribute(name, value);
    while (!stack.empty()) {
        // This reference must not be used after the push below, which may reallocate the stack.
        // Next is therefore advanced first.
        TFrame& frame = stack.back();
        if (frame.Next == frame.Element->AllChildren().size()) {
            writer.writeEndElement();
            stack.pop_back();
            continue;
        }
        const TXmlElement& child = *frame.Element->AllChildren()[frame.Next++];
        writer.writeStartElement(child.Name());
        for (const auto& [name, value] : child.Attributes())
            writer.writeAttribute(name, value);
        stack.push_back({&child, 0});
    }
}

} // namespace

QByteArray WriteXmlDocument(const TXmlElement& root)
{
    QByteArray data = "<?xml version=\"1.0\"?>";
    QBuffer buffer(&data);
    // Append starts writing behind the declaration already in data.
    buffer.open(QIODevice::WriteOnly | QIODevice::Append);
    QXmlStreamWriter writer(&buffer);
    writer.setAutoFormatting(true);
    writer.setAutoFormattingIndent(2);
    WriteElement(writer, root);
    buffer.write("\n");
    return data;
}

} // namespace quillon
