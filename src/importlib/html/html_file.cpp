#include "importlib/html/html_file.h"

#include "foundation/files.h"
#include "foundation/text.h"
#include "importlib/expansion_budget.h"
#include "importlib/html/gumbo_library.h"
#include "importlib/import_text.h"
#include "importlib/isolated_parser.h"

#include <QRegularExpression>

#include <span>

namespace quillon {
namespace {

constexpr qsizetype LongestHead = 4096;
constexpr int ParserSeconds = 10;
constexpr qsizetype BytesPerFurtherSecond = 200'000;

QByteArray ToUtf8(const QByteArray& content)
{
    const bool hasMark =
        content.startsWith("\xEF\xBB\xBF") || content.startsWith("\xFF\xFE") || content.startsWith("\xFE\xFF");
    static const QRegularExpression Declared(R"((?i)<meta[^>]*charset\s*=\s*["']?(?!utf)([\w.:-]+))");
    const QString name =
        hasMark ? QString() : Declared.match(QString::fromLatin1(content.left(LongestHead))).captured(1);
    // Browsers read pages that call themselves Latin-1 in the Windows page that extends it.
    if (auto converter = TTextConverter::ForName(SameText(name, u"iso-8859-1") ? "windows-1252" : name.toLatin1()))
        return converter->Decode(content).toUtf8();
    return CharsetTextToWide(content, DetectCharset(content).value_or(ctUtf8)).toUtf8();
}

/// Gumbo. Its users load it before they start a parser.
const TGumboLibrary& Gumbo()
{
    return Loaded<TGumboLibrary>();
}

bool IsOneOf(const GumboNode* node, std::initializer_list<GumboTag> tags)
{
    return node->type == GUMBO_NODE_ELEMENT && std::ranges::find(tags, node->v.element.tag) != tags.end();
}

std::span<GumboNode*> ChildrenOf(const GumboNode* node)
{
    if (node->type != GUMBO_NODE_ELEMENT)
        return {};
    return {reinterpret_cast<GumboNode**>(node->v.element.children.data), node->v.element.children.length};
}

/// An element whose style keeps its white space, as "white-space: pre-wrap" does.
bool KeepsWhiteSpace(const GumboNode* element)
{
    static const QRegularExpression kept(R"((?i)white-space\s*:\s*(pre|break-spaces))");
    const GumboAttribute* style = element->type == GUMBO_NODE_ELEMENT
                                      ? Gumbo().gumbo_get_attribute(&element->v.element.attributes, "style")
                                      : nullptr;
    return style && QString::fromUtf8(style->value).contains(kept);
}

/// The text of an element with its white space collapsed, unless it keeps it, and line breaks where a browser starts
/// a line.
class TInnerText {
public:
    explicit TInnerText(const GumboNode* element) { AddChildren(element, KeepsWhiteSpace(element)); }

    QString Text;

private:
    void AddChildren(const GumboNode* parent, bool keepsBlanks)
    {
        for (const GumboNode* node : ChildrenOf(parent)) {
            if (node->type == GUMBO_NODE_TEXT || node->type == GUMBO_NODE_WHITESPACE
                || node->type == GUMBO_NODE_CDATA) {
                AddText(QString::fromUtf8(node->v.text.text), keepsBlanks);
            } else if (IsOneOf(node, {GUMBO_TAG_BR})) {
                Text += CrLf;
                m_gap.clear();
            } else if (!IsOneOf(node, {GUMBO_TAG_SCRIPT, GUMBO_TAG_STYLE})) {
                Separate(node);
                AddChildren(node, keepsBlanks || IsOneOf(node, {GUMBO_TAG_PRE}) || KeepsWhiteSpace(node));
                Separate(node);
            }
        }
    }

    void Separate(const GumboNode* node)
    {
        if (IsOneOf(node, {GUMBO_TAG_P, GUMBO_TAG_DIV, GUMBO_TAG_TR, GUMBO_TAG_LI, GUMBO_TAG_PRE, GUMBO_TAG_H1,
                           GUMBO_TAG_H2, GUMBO_TAG_H3, GUMBO_TAG_H4, GUMBO_TAG_H5, GUMBO_TAG_H6, GUMBO_TAG_HR}))
            m_gap = CrLf;
        else if (m_gap.isEmpty() && IsOneOf(node, {GUMBO_TAG_TD, GUMBO_TAG_TH}))
            m_gap = u' ';
    }

    void AddText(const QString& text, bool keepsBlanks)
    {
        for (const QChar character : text) {
            if (!keepsBlanks && character <= u' ') {
                m_gap = m_gap.isEmpty() ? QStringLiteral(" ") : m_gap;
                continue;
            }
            if (!Text.isEmpty() && !Text.endsWith(u'\n'))
                Text += m_gap;
            m_gap.clear();
            Text += character;
        }
    }

    /// What goes before the next character, should one come.
    QString m_gap;
};

void SendRows(const GumboNode* table, const TIsolatedParser::TSend& send)
{
    for (const GumboTag section : {GUMBO_TAG_THEAD, GUMBO_TAG_TBODY, GUMBO_TAG_TFOOT}) {
        for (const GumboNode* group : ChildrenOf(table)) {
            for (const GumboNode* row : IsOneOf(group, {section}) ? ChildrenOf(group) : std::span<GumboNode*>()) {
                QStringList cells;
                for (const GumboNode* cell : ChildrenOf(row))
                    if (IsOneOf(cell, {GUMBO_TAG_TD, GUMBO_TAG_TH}))
                        cells << TInnerText(cell).Text;
                if (IsOneOf(row, {GUMBO_TAG_TR}))
                    send({cells});
            }
        }
    }
}

/// An empty record starts a table, and each other holds the cells of a row.
void SendTables(const GumboNode* node, const TIsolatedParser::TSend& send)
{
    if (IsOneOf(node, {GUMBO_TAG_TABLE})) {
        send({});
        SendRows(node, send);
    }
    for (const GumboNode* child : ChildrenOf(node))
        SendTables(child, send);
}

} // namespace

void THTMLFile::ReadContent()
{
    const QByteArray page = ToUtf8(ReadFileBytes(FileName()));
    // The parser stops the process on some malformed pages, and takes quadratic time on others. The copy of the
    // process that runs it must not load a library, so it finds it loaded.
    const TGumboLibrary& gumbo = Gumbo();
    TIsolatedParser parser(
        [&page, &gumbo](const TIsolatedParser::TSend& send) {
            GumboOptions options = *gumbo.kGumboDefaultOptions;
            options.max_errors = 0;
            SendTables(gumbo.gumbo_parse_with_options(&options, page.constData(), page.size())->root, send);
        },
        int(std::min<qsizetype>(ParserSeconds + page.size() / BytesPerFurtherSecond, LongestParseSeconds)));

    // Every table repeats the text of those inside it.
    TExpansionBudget budget(page.size(), 16);
    while (const auto record = parser.Next()) {
        if (record->isEmpty() || Tables.isEmpty()) {
            Tables.emplace_back();
            continue;
        }
        const QStringList cells = record->first().toStringList();
        for (const QString& cell : cells)
            budget.Spend(cell.size());
        Tables.last().Rows << THTMLRow{cells};
    }
}

} // namespace quillon
