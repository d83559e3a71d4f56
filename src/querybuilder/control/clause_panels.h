#pragma once

// The clause tabs of a query page: "Selection", the select list as a grid of source, output name, aggregate and
// grouping, and "Sorting", the output fields beside the ORDER BY list. Both are views of TQBSelection and TQBSorting;
// they are rebuilt from the model whenever it changed, and every edit goes into the model at once.

#include "querybuilder/control/palette.h"
#include "querybuilder/control/selection.h"

#include <QWidget>

#include <memory>

class QCheckBox;
class QLabel;
class QListWidget;
class QMenu;
class QPushButton;
class QTableWidget;
class QToolButton;
class QTreeWidget;

namespace quillon {

class TQBSelectPanel : public QWidget {
    Q_OBJECT
public:
    enum TColumn { scSource, scOutputName, scAggregate, scGrouping };

    explicit TQBSelectPanel(TQBDiagram& diagram, QWidget* parent = nullptr);

    TQBSelection& Selection() { return m_selection; }
    /// SubQuery and Field colour the sources of subquery and CASE columns.
    TQBPalette Palette;
    QTableWidget* Grid() const { return m_grid; }
    /// Rebuilds the grid from the model: a row per output column and one empty row at the end.
    void Refresh();
    /// Puts a cell's new text into the model, as the grid's editor does when it closes.
    void CellEdited(int row, int column, const QString& text);
    /// Deletes the selected rows, the empty one aside.
    void DeleteSelectedRows();
    void MoveFocused(int step);
    /// "Insert CASE", and the source of a CASE row: the editor, which writes the column on OK.
    void InsertCase();
    void EditCase(int row);
    /// Takes a field dragged from a box: the row that shows it plainly, or a new one, goes before a row (at the end
    /// for -1) and is focused.
    bool DropField(const TQBDraggedField& field, int beforeRow);
    /// Moves a row before another (to the end for -1 or the empty row) and focuses it.
    void MoveRowBefore(int row, int before);
    /// Opens the CASE editor; a test may answer in its place. Answers whether the column was written.
    std::function<bool(TQBCaseColumn& column, const std::function<bool(const TQBCaseColumn&)>& apply)> OnEditCase;

signals:
    /// The model changed through the grid.
    void Changed();
    /// The source of a subquery row was asked to be edited: its page should show.
    void ShowQuery(const QString& name);
    /// "Insert query": a new output column that holds a subquery of its own page.
    void InsertQuery();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void UpdateButtons();

    TQBSelection m_selection;
    QCheckBox* m_distinct;
    QToolButton* m_up;
    QToolButton* m_down;
    QTableWidget* m_grid;
    std::vector<TQBSelectionRow> m_rows;
    bool m_filling = false;
};

class TQBDataPanel : public QWidget {
    Q_OBJECT
public:
    enum TColumn { dcSource, dcValue };

    explicit TQBDataPanel(TQBDiagram& diagram, QWidget* parent = nullptr);

    TQBDataValues& Values() { return m_values; }
    QTableWidget* Grid() const { return m_grid; }
    QLabel* QueryLabel() const { return m_query; }
    void Refresh();
    void CellEdited(int row, int column, const QString& text);
    /// Takes a field dragged from a box into a row (the empty one for -1), whose value starts again.
    bool DropField(const TQBDraggedField& field, int row);
    /// Hides "Data from query", as an UPDATE does.
    void SetSourceHidden(bool hidden);
    /// The query label's click: the page of the query the rows come from, or a new one.
    void QueryClicked();
    /// The query label's menu: "Delete query" while the rows come from a query, else empty.
    std::unique_ptr<QMenu> QueryMenu();
    /// Asks, then lets the rows come from no query and deletes the query's page.
    void DeleteSourceQuery();

signals:
    void Changed();
    void ShowQuery(const QString& name);
    /// The INSERT should take its rows from a new query page.
    void AddSourceQuery();
    void DeleteQuery(const QString& name);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TQBDataValues m_values;
    QTableWidget* m_grid;
    QWidget* m_source;
    QLabel* m_query;
    std::vector<TQBDataValues::TRow> m_rows;
    bool m_filling = false;
};

class TQBOrderPanel : public QWidget {
    Q_OBJECT
public:
    explicit TQBOrderPanel(TQBDiagram& diagram, QWidget* parent = nullptr);

    TQBSorting& Sorting() { return m_sorting; }
    QListWidget* FieldList() const { return m_fields; }
    QTreeWidget* SortList() const { return m_sorted; }
    void Refresh();
    /// The commands of the buttons, on the focused rows.
    void AddFocused();
    void AddAll();
    void RemoveFocused();
    void RemoveAll();
    void ToggleOrder();
    void MoveFocused(int step);

signals:
    void Changed();

protected:
    /// Each list takes the rows dragged from the other one.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void UpdateButtons();
    void Done(int focus);

    TQBSorting m_sorting;
    QListWidget* m_fields;
    QTreeWidget* m_sorted;
    QToolButton* m_add;
    QToolButton* m_addAll;
    QToolButton* m_remove;
    QToolButton* m_removeAll;
    QPushButton* m_order;
    QPushButton* m_up;
    QPushButton* m_down;
};

} // namespace quillon
