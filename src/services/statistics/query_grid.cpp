#include "services/statistics/query_grid.h"

#include "controls/icons.h"
#include "controls/tree/tree_list.h"
#include "oracle/query.h"

#include <QHeaderView>

namespace quillon {
namespace {

/// Where a node stands: its index under each of its ancestors, from the top.
QList<int> PathOf(const TTreeNode* node)
{
    QList<int> path;
    for (; node; node = node->Parent())
        path.prepend(node->Index());
    return path;
}

TTreeNode* NodeAtPath(const TTreeList& grid, const QList<int>& path)
{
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

void ShowQueryRows(TTreeList& grid, const TQueryRows& rows, int groupField)
{
    const QList<int> focused = PathOf(grid.FocusedNode());
    QStringList captions = rows.Fields;
    QList<bool> numeric = rows.Numeric;
    if (groupField >= 0) {
        captions.removeAt(groupField);
        numeric.removeAt(groupField);
    }
    std::vector<TColumnSpec> columns;
    bool same = int(grid.Columns().size()) == captions.size();
    for (int index = 0; index < captions.size(); ++index) {
        columns.push_back(
            {"col" + QString::number(index), captions[index], 0, numeric.value(index) ? Cell::Integer : Cell::Label});
        same = same && grid.Column(index).Caption() == captions[index];
    }
    const TUpdateLock lock(grid);
    if (!same)
        grid.SetColumns(columns);
    grid.Clear();
    QHash<QString, TTreeNode*> groups;
    for (QStringList row : rows.Rows) {
        TTreeNode* parent = nullptr;
        if (groupField >= 0) {
            const QString group = row.takeAt(groupField);
            TTreeNode*& node = groups[group];
            if (!node) {
                node = grid.Add({group});
                node->SetImage(Icon("folder"));
            }
            parent = node;
        }
        const QVariantList values(row.begin(), row.end());
        parent ? parent->Add(values) : grid.Add(values);
    }
    if (groupField >= 0)
        grid.ExpandBranch();
    // As a data set stands on its first record once it is open.
    if (TTreeNode* node = focused.isEmpty() ? grid.Node(0) : NodeAtPath(grid, focused))
        grid.SetFocusedNode(node);
    FitColumnsToContent(grid);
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
            int indent = 0;
            if (column == 0)
                indent = (node->Level() + (grid.rootIsDecorated() ? 1 : 0)) * grid.indentation()
                         + (node->Image().isNull() ? 0 : grid.iconSize().width() + 4);
            width = std::max(width, indent + metrics.horizontalAdvance(node->Text(column)));
        }
        if (grid.Column(column).Type == Cell::Bar)
            width = std::max(width, BarWidth);
        grid.header()->resizeSection(column, width + Padding);
    }
}

} // namespace quillon
