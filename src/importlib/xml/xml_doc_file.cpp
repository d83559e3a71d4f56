/*
 * Flattens the nodes that an XPath selects into a table of strings. ReadContent parses the file
 * into m_tree, and Rebuild runs the expression on that tree and fills m_cells, adding columns as
 * new names turn up. Cell reads only the finished table, so a changed expression or DataLocation
 * shows after the next Rebuild.
 */
#include "importlib/xml/xml_doc_file.h"

#include "foundation/files.h"
#include "foundation/text.h"
#include "importlib/expansion_budget.h"
#include "importlib/import_text.h"
#include "importlib/xml/xml_tree.h"

#include <QHash>

namespace quillon {
namespace {

enum FixedColumn { NameColumn, TextColumn };

// Nodes without a name of their own get the names that the DOM gives them, so they can serve as
// column headings too.
QString NameOf(pugi::xml_node node)
{
    switch (node.type()) {
    case pugi::node_document:
        return "#document";
    case pugi::node_pcdata:
        return "#text";
    case pugi::node_cdata:
        return "#cdata-section";
    case pugi::node_comment:
        return "#comment";
    default:
        return node.name();
    }
}

QString ValueOf(pugi::xml_node child)
{
    // A comment's own value is taken directly; other nodes go through TextOf.
    const QString text = child.type() == pugi::node_comment ? child.value() : xml::TextOf(child);
    const bool isEncoded = SameText(child.attribute("datatype").value(), "binary.base64");
    return isEncoded ? DecodeAnsiText(Base64ToText(text)) : text;
}

pugi::xpath_node_set Select(const pugi::xml_document& document, const QString& expression)
{
    try {
        pugi::xpath_node_set nodes = document.select_nodes(expression.toUtf8().constData());
        // Sorting puts the nodes in document order, which pugixml does not promise for a fresh
        // result. The table rows follow it.
        nodes.sort();
        return nodes;
    } catch (const pugi::xpath_exception& error) {
        throw EError(Tr("The XPath expression %s is not valid: %s", expression, error.what()));
    }
}

} // namespace

TXMLDocFile::TXMLDocFile() = default;
// Defined here, where TTree is a complete type, because the unique_ptr in the header needs that to
// delete it.
TXMLDocFile::~TXMLDocFile() = default;

void TXMLDocFile::ReadContent()
{
    m_tree = std::make_unique<xml::TTree>(ReadFileBytes(FileName()), xml::KeepLoneBlanks | pugi::parse_comments);
}

void TXMLDocFile::ClearContent()
{
    m_tree.reset();
    m_cells = {};
}

void TXMLDocFile::SetXPath(const QString& expression)
{
    // Before a file is loaded the expression is only stored.
    m_xpath = expression;
    if (Loaded())
        Rebuild();
}

void TXMLDocFile::Rebuild()
{
    m_cells = {};
    m_cells.Cover(TextColumn, 0);
    if (!Loaded() || m_xpath.isEmpty())
        return;
    m_cells.RowStrings(0).AssignFrom({"Node name", "Text"});

    // Every selected ancestor repeats the text below it.
    TExpansionBudget budget(GetFileSize64(FileName()), 32);
    const auto put = [&](int column, const QString& text) {
        // The text is charged to the budget before it is stored, so the cost is counted ahead of
        // the copy.
        budget.Spend(text.size());
        m_cells.SetCellText(column, m_cells.RowCount - 1, text);
    };
    // Maps a name, case included, to its column. The two fixed headings are not in it, so an
    // attribute called Text gets a column of its own.
    QHash<QString, int> columns;
    const auto columnOf = [&](const QString& name) {
        if (!columns.contains(name)) {
            columns.insert(name, m_cells.ColCount);
            // A name seen for the first time takes the next free column, and its heading goes into
            // row 0. Rows written earlier have no text there.
            m_cells.SetCellText(m_cells.ColCount++, 0, name);
        }
        return columns.value(name);
    };

    for (const pugi::xpath_node& selected : Select(m_tree->Document(), m_xpath)) {
        const pugi::xml_node node = selected.node();
        // Text nodes and comments that the expression selects get no row, but CDATA sections do.
        if (node.type() == pugi::node_pcdata || node.type() == pugi::node_comment)
            continue;
        ++m_cells.RowCount;
        // For a selected attribute node() is null, so name and text come from the attribute. The
        // loops below then find nothing, and the row has only its two fixed cells.
        put(NameColumn, node ? NameOf(node) : selected.attribute().name());
        put(TextColumn, TrimText(node ? xml::TextOf(node) : selected.attribute().value()));
        if (DataLocation == tlAttributes) {
            for (const pugi::xml_attribute attribute : node.attributes())
                put(columnOf(attribute.name()), attribute.value());
        } else {
            for (const pugi::xml_node child : node)
                put(columnOf(NameOf(child)), ValueOf(child));
        }
    }
}

QString TXMLDocFile::Cell(int column, int row) const
{
    // Negative indexes are answered here and never reach the cell store.
    return column < 0 || row < 0 ? QString() : m_cells.CellText(column, row);
}

} // namespace quillon
