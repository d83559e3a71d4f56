/*
 * Shows the rows of one query in a grid, whose level reads them from the data set held here. Show
 * refreshes the open data set when session and SQL are the ones it already has, and otherwise
 * closes it, turns it to the new query and opens it. Either way ends by opening the groups and
 * fitting the columns.
 */
#include "services/statistics/query_data_grid.h"

#include "controls/forms/layout.h"
#include "settings/app_settings.h"

#include <QMenu>
#include <QScrollBar>

namespace quillon {

TQueryDataGrid::TQueryDataGrid(QWidget* parent)
    : QWidget(parent), m_grid(new TDataGrid(this)), m_level(m_grid->Root().AddDetail(&m_data, {}))
{
    m_grid->setObjectName("dgData");
    m_grid->ApplyOptions(GetOraAppSettings().GetGridOptions());
    m_data.ReadOnly = true;
    Lay(this, Flush{m_grid});
}

// The data set is a member and dies before the QWidget base deletes the child grid, so the level
// must let go of it first.
TQueryDataGrid::~TQueryDataGrid()
{
    // The level follows the data set until it goes.
    m_level.SetDataSet(nullptr);
}

void TQueryDataGrid::Show(TOracleSession& session, const QString& sql, int groupField)
{
    if (m_data.Active() && m_data.Session() == &session && m_data.SQL() == sql) {
        // A refresh leaves the rows where the user scrolled them, as far as they are still there.
        TGridView* shown = m_grid->ViewOf(m_level);
        const QPoint scrolled =
            shown ? QPoint(shown->horizontalScrollBar()->value(), shown->verticalScrollBar()->value()) : QPoint();
        m_data.Refresh();
        if ((shown = m_grid->ViewOf(m_level))) {
            shown->horizontalScrollBar()->setValue(scrolled.x());
            shown->verticalScrollBar()->setValue(scrolled.y());
        }
    } else {
        m_data.Close();
        m_data.SetSession(&session);
        m_data.SetSQL(sql);
        m_data.Open();
        // Grouping is set up only for a new query; a refresh keeps it. An index outside the
        // columns, such as 5 among five, leaves the rows ungrouped.
        if (groupField >= 0 && groupField < int(m_level.Columns().size())) {
            m_level.Columns()[groupField].Visible = false;
            m_level.SetGrouping({{groupField}});
            m_level.LayoutChanged();
        }
    }
    TGridView* view = m_grid->ViewOf(m_level);
    if (view && groupField >= 0)
        view->SetAllExpanded(true);
    if (view && FitsColumns)
        view->ApplyBestFit();
}

void TQueryDataGrid::Close()
{
    m_data.Close();
}

void TQueryDataGrid::SetPopupMenu(QMenu* menu)
{
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, menu,
            [this, menu](const QPoint& position) { menu->popup(mapToGlobal(position)); });
}

} // namespace quillon
