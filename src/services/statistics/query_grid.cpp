/*
 * Reads query results into plain texts and helps trees that are filled with them again and again.
 * A kept position records the focused row as a path of indexes, because the nodes themselves do
 * not outlive a refill, and walks that path in the new tree when it is destroyed.
 */
#include "services/statistics/query_grid.h"

#include "controls/tree/tree_list.h"
#include "oracle/query.h"

#include <QHeaderView>
#include <QScrollBar>

namespace quillon {
namespace {

/// Where a node stands: its index under each of its ancestors, from the top.
QList<int> PathOf(const TTreeNode* node)
{
    // The third child of the second top node gives {1, 2}; a null node gives an empty path.
    QList<int> path;
    for (; node; node = node->Parent())
        path.prepend(node->Index());
    return path;
}

TTreeNode* NodeAtPath(const TTreeList& grid, const QList<int>& path)
{
    // Stops at the deepest node that still exists: for {1, 5}, where node 1 now has two children,
    // the result is node 1 itself. Null comes back only if the first step already fails.
    TTreeNode* node = nullptr;
    for (const int index : path) {
        TTreeNode* child = node ? node->Child(index) : grid.Node(index);
        if (!child)
            return node;
        node = child;
    }
    return node;
}

} // namespace

int TQueryRows::FieldIndex(const QString& name) const
{
    for (int index = 0; index < Fields.size(); ++index) {
        if (Fields[index].compare(name, Qt::CaseInsensitive) == 0)
            return index;
    }
    return -1;
}

QString TQueryRows::Value(int row, const QString& field) const
{
    // An unknown field gives index -1, and QList::value answers any index out of range with an
    // empty text, so neither a missing row nor a missing field needs a check by the caller.
    return Rows.value(row).value(FieldIndex(field));
}

TQueryRows ReadQueryRows(TOracleSession& session, const QString& sql)
{
    TQueryRows result;
    TOracleQuery query(session, sql);
    query.ReadBuffer = 4000;
    query.Execute();
    for (const TFieldDef& field : query.Fields()) {
        result.Fields << field.FieldName;
        result.Numeric << field.IsNumeric();
    }
    for (; !query.Eof(); query.Next()) {
        QStringList row;
        row.reserve(query.FieldCount());
        for (int field = 0; field < query.FieldCount(); ++field)
            row << query.Field(field).ToString();
        result.Rows << row;
    }
    return result;
}

TKeptTreePosition::TKeptTreePosition(TTreeList& tree)
    : m_tree(tree),
      m_focused(PathOf(tree.FocusedNode())),
      m_left(tree.horizontalScrollBar()->value()),
      m_top(tree.verticalScrollBar()->value())
{
}

TKeptTreePosition::~TKeptTreePosition()
{
    if (TTreeNode* node = m_focused.isEmpty() ? nullptr : NodeAtPath(m_tree, m_focused))
        m_tree.SetFocusedNode(node);
    // The scroll bars take their new range only with the layout of the new rows.
    m_tree.doItemsLayout();
    m_tree.horizontalScrollBar()->setValue(m_left);
    m_tree.verticalScrollBar()->setValue(m_top);
}

void FitColumnsToContent(TTreeList& grid)
{
    const QFontMetrics metrics(grid.font());
    // The first rows tell the widths well enough; measuring all of a dictionary's would take long.
    constexpr int MeasuredRows = 1000;
    TTreeNode::List nodes = grid.AllNodes();
    if (nodes.size() > MeasuredRows)
        nodes.resize(MeasuredRows);
    constexpr int Padding = 16;
    constexpr int BarWidth = 80;
    for (int column = 0; column < int(grid.Columns().size()); ++column) {
        int width = metrics.horizontalAdvance(grid.Column(column).Caption());
        for (const TTreeNode* node : nodes) {
            // Only the first column holds the tree's indentation and picture. A node at level 1
            // under decorated roots is indented by two steps, plus the icon and a gap of 4 if it
            // has one.
            int indent = 0;
            if (column == 0)
                indent = (node->Level() + (grid.rootIsDecorated() ? 1 : 0)) * grid.indentation()
                         + (node->Image().isNull() ? 0 : grid.iconSize().width() + 4);
            width = std::max(width, indent + metrics.horizontalAdvance(node->Text(column)));
        }
        // A bar needs room whatever its text: at least 80, so 96 with the padding.
        if (grid.Column(column).Type == Cell::Bar)
            width = std::max(width, BarWidth);
        grid.header()->resizeSection(column, width + Padding);
    }
}

} // namespace quillon
