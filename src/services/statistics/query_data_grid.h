#pragma once

#include "datagrid/grid/panes.h"
#include "oracle/data_set.h"

class QMenu;

namespace quillon {

class TOracleSession;

/// A page's grid of one query. The data set is opened once and read again in place afterwards, so the focused record
/// stays where it was while the query still has it. Its columns are made from the fields, each with the cell editor of
/// its type; nothing is written back, for the rows are the server's figures. GUI thread.
class TQueryDataGrid : public QWidget {
    Q_OBJECT

public:
    explicit TQueryDataGrid(QWidget* parent = nullptr);
    ~TQueryDataGrid() override;

    /// Runs the query, or the same query again. With a group field, the rows stand under a row for each of its
    /// values, all expanded, and the field is no column. Errors go to the caller, and the grid keeps its rows.
    void Show(TOracleSession& session, const QString& sql, int groupField = -1);
    /// Forgets the rows, as when the window turns to another database.
    void Close();
    /// What a right click on the rows offers.
    void SetPopupMenu(QMenu* menu);

    /// Each column is made as wide as its texts after every run.
    bool FitsColumns = false;

    TOracleDataSet& Data() { return m_data; }
    TGridLevel& Level() { return m_level; }
    TDataGrid& Grid() { return *m_grid; }

private:
    TOracleDataSet m_data;
    TDataGrid* m_grid;
    TGridLevel& m_level;
};

} // namespace quillon
