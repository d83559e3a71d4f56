#include "importlib/xml/xml_tree.h"

#include "foundation/localized_text.h"
#include "foundation/text_converter.h"
#include "importlib/import_messages.h"

#include <QRegularExpression>

namespace quillon::xml {
namespace {

constexpr qsizetype LongestDeclaration = 200;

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

} // namespace

QByteArray ToUtf8(QByteArray content)
{
    if (content.startsWith(QByteArrayView("\xFF\xFE\0\0", 4)))
        return CharsetTextToWide(content, ctUtf32).toUtf8();
    if (content.startsWith("\xFF\xFE") || content.startsWith("\xFE\xFF") || content.startsWith({"<\0", 2}))
        return CharsetTextToWide(content, ctUtf16).toUtf8();

    static const QRegularExpression Declared(R"(^\s*<\?xml[^>]*encoding\s*=\s*["'](?!(?i)utf)([\w.:-]+))");
    const QString name = Declared.match(QString::fromLatin1(content.left(LongestDeclaration))).captured(1);
    auto converter = TTextConverter::ForName(name.toLatin1());
    return converter ? converter->Decode(content).toUtf8() : content;
}

TTree::TTree(QByteArray content, unsigned options) : m_content(ToUtf8(std::move(content)))
{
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
