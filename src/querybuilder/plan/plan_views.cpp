/*
 * Shows one plan in three views, a grid, a diagram and a list of the chosen step's values, and
 * keeps their selection together. ShowPlan builds a row and a node for each step and lets each
 * point to the other, so Select can start from either side. Which columns are visible follows from
 * two lists, what the database lacks and what the user has hidden, and ShowColumns has to run
 * after either changes.
 */
#include "querybuilder/plan/plan_views.h"

#include "controls/bars/bar_links.h"
#include "controls/icons.h"
#include "controls/tree/tree_list.h"
#include "foundation/text.h"
#include "platform/registry.h"
#include "querybuilder/plan/plan_tree.h"

#include <QScopedValueRollback>

namespace quillon {
namespace {

QIcon ImageOf(const TDiagramObject& step)
{
    static const QHash<QString, const char*> images{
        {"MERGE JOIN", "plan-merge-join"},     {"SORT", "plan-sort"},
        {"TABLE ACCESS", "db-table"},          {"INDEX", "db-index"},
        {"DOMAIN INDEX", "db-index"},          {"FIRST ROW", "plan-first-row"},
        {"CONCATENATION", "plan-union"},       {"UNION", "plan-union"},
        {"NESTED LOOPS", "plan-nested-loops"}, {"VIEW", "db-view"},
        {"HASH JOIN", "plan-hash-join"},       {"FILTER", "plan-filter"},
        {"FIXED TABLE", "plan-fixed-table"},
    };
    const QString operation = step.Text(u"OPERATION").toUpper();
    // Only this operation is told apart by its options; unlisted operations get the general step
    // icon.
    if (operation == "SORT" && SameText(step.Text(u"OPTIONS"), "AGGREGATE"))
        return Icon("plan-aggregate");
    return Icon(images.value(operation, "plan-step"));
}

} // namespace

TPlanViews::TPlanViews(TTreeList& grid, TPlanTree& diagram, TTreeList& values)
    : m_grid(grid), m_diagram(diagram), m_values(values)
{
    // Columns are added in the order of PlanColumns(), so a column's Index also finds its
    // description there and its value in a step.
    std::vector<TColumnSpec> columns;
    for (const TPlanGridColumn& column : PlanColumns())
        columns.push_back({.Name = column.Name, .Caption = column.Caption, .Width = column.Width, .Band = column.Band});
    grid.SetColumns(columns);
    for (TTreeColumn* column : grid.Columns()) {
        if (PlanColumns()[column->Index].IsNumber)
            column->Alignment = Qt::AlignRight | Qt::AlignVCenter;
    }
    values.SetColumns({{"cxtlcProperties", "Properties"}, {"cxtlcValues", "Values"}});
    diagram.SetMode(TPlanMode::pmCompact);
    // With these ranges a node's text may take up to 70 by 44 pixels.
    diagram.SetHorRange(68);
    diagram.SetVertRange(48);

    diagram.OnSelection.Subscribe(this, [this](TPlanNode& node, bool selected) { Select(selected ? &node : nullptr); });
    connect(&grid, &TTreeList::FocusedNodeChanged, this, [this](TTreeNode* row) {
        TPlanNode** node = row ? row->DataAs<TPlanNode*>() : nullptr;
        Select(node ? *node : nullptr);
    });
}

void TPlanViews::ShowPlan(const QList<TDiagramObject>& steps)
{
    // The selection goes first, while its node still exists, and the rows go before the nodes they
    // point to.
    Select(nullptr);
    m_grid.Clear();
    m_diagram.Clear();
    m_values.Clear();
    // One line per column in the same order, since Select uses a line's index as the column's.
    for (const TTreeColumn* column : m_grid.Columns())
        m_values.Add({column->Caption(), QString()});
    {
        // Without the lock on the diagram, each AddNode would lay everything out again.
        const TUpdateLock gridLock(m_grid);
        const TUpdateLock diagramLock(m_diagram);
        QHash<qint64, TPlanNode*> nodes;
        for (const TDiagramObject& step : steps) {
            // Steps have to come after their parents. An id not seen yet, such as the -1 of a top
            // step, gives null and makes a root.
            TPlanNode* parent = nodes.value(step.ParentId);
            const QString cost = step.Text(u"COST");
            TPlanNode* node = m_diagram.AddNode(parent, step.Text(u"OPERATION") + CrLf + (cost.isEmpty() ? "0" : cost),
                                                ImageOf(step));
            TTreeNode& parentRow = parent ? *std::any_cast<TTreeNode*>(parent->Data) : m_grid.Root();
            // The node comes first because the row stores it. Its Data must hold exactly a
            // TTreeNode*, or the any_cast here and in Select throws.
            node->Data = parentRow.Add(step.Values, ObjectKind::None, node);
            nodes[step.Id] = node;
        }
    }
    m_grid.ExpandBranch();
}

void TPlanViews::Select(TPlanNode* node)
{
    // Changing the diagram or the grid signals back into this method, and those inner calls are
    // dropped. A click on another node still comes here twice, first with null for the old node
    // and then with the new one.
    if (m_selecting)
        return;
    const QScopedValueRollback selecting(m_selecting, true);
    TTreeNode* row = node ? std::any_cast<TTreeNode*>(node->Data) : nullptr;
    m_diagram.SetSelectedNode(node);
    if (node)
        m_diagram.MakeVisible(*node);
    if (m_grid.FocusedNode() != row)
        m_grid.SetFocusedNode(row);
    for (TTreeNode* property : m_values.Nodes())
        property->SetValue(1, row ? row->Text(property->Index()) : QString());
}

void TPlanViews::SetDatabase(const TOraDatabase* database)
{
    // Without a database no column counts as unsupported.
    m_unsupported.clear();
    for (const TTreeColumn* column : m_grid.Columns()) {
        if (database && !IsPlanColumnAvailable(*database, column->Index))
            m_unsupported.append(column->Index);
    }
    ShowColumns();
}

void TPlanViews::ShowColumns()
{
    for (TTreeColumn* column : m_grid.Columns()) {
        const TPlanGridColumn& info = PlanColumns()[column->Index];
        // The hidden list mixes column and band names. They can't clash, as column names such as
        // "tlPlanCost" carry a prefix that bands such as "Cost" don't.
        column->SetVisible(!m_unsupported.contains(column->Index) && !m_hidden.contains(info.Name)
                           && !m_hidden.contains(info.Band));
    }
}

void TPlanViews::AddToggle(QWidget* menu, const QString& caption, const QString& key)
{
    QAction* button = LinksOf(menu).AddButton(caption, [this, key] {
        // If the key wasn't in the list, its columns were shown and are to be hidden now.
        if (!m_hidden.removeOne(key))
            m_hidden.append(key);
        ShowColumns();
    });
    button->setCheckable(true);
    button->setChecked(!m_hidden.contains(key));
}

void TPlanViews::BuildBandsMenu(QWidget* menu)
{
    LinksOf(menu).Clear();
    QString last;
    for (const TTreeColumn* column : m_grid.Columns()) {
        // A band gets its item where it differs from the column before, which relies on a band's
        // columns standing together.
        if (std::exchange(last, column->Band()) != column->Band())
            AddToggle(menu, column->Band(), PlanColumns()[column->Index].Band);
    }
}

void TPlanViews::BuildColumnsMenu(QWidget* menu)
{
    LinksOf(menu).Clear();
    for (const TTreeColumn* column : m_grid.Columns()) {
        if (!m_unsupported.contains(column->Index))
            AddToggle(menu, column->Caption(), column->objectName());
    }
}

void TPlanViews::RestoreLayout(const TRegistryKey& key)
{
    // Read before ShowColumns, which applies it together with the database's limits; those aren't
    // stored.
    m_hidden = key.ReadStrings("Hidden");
    m_grid.SetColumnWidths(key.ReadString("ColumnWidths"));
    ShowColumns();
}

void TPlanViews::StoreLayout(const TRegistryKey& key) const
{
    key.Write({{"Hidden", m_hidden}, {"ColumnWidths", m_grid.ColumnWidths()}});
}

} // namespace quillon
