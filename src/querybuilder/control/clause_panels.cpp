/*
 * Edits three clauses of a query: the select list, the fields and values of an INSERT, and the
 * sort order. Each panel has a model object over the diagram (m_selection, m_values, m_sorting)
 * that holds the truth; an edit goes to the model, Refresh rebuilds the widgets from it, and
 * Changed tells the owner. The two grid panels show one row more than there are entries, for
 * adding, and raise m_filling while they rebuild, so that their own cell writes are not taken for
 * edits. Shared editors, buttons and drop handling come first.
 */
#include "querybuilder/control/clause_panels.h"

#include "controls/icons.h"
#include "foundation/localized_text.h"
#include "foundation/messages.h"
#include "foundation/text.h"
#include "querybuilder/control/case_editor.h"
#include "querybuilder/control/question.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace quillon {
namespace {

/// The editors of a grid: for a column that has choices a combo, which may also take free text; else a line.
class TComboDelegate : public QStyledItemDelegate {
public:
    // What a combo offers. With FreeText off, the user can pick from Items but not type.
    struct TChoices {
        QStringList Items;
        bool FreeText = true;
    };
    using TChoicesOf = std::function<std::optional<TChoices>(int column)>;

    TComboDelegate(QObject* parent, TChoicesOf choices) : QStyledItemDelegate(parent), m_choices(std::move(choices)) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // Asked each time an editor opens, so the lists follow the model without being refreshed;
        // no choices means the plain line editor.
        const std::optional<TChoices> choices = m_choices(index.column());
        if (!choices)
            return QStyledItemDelegate::createEditor(parent, option, index);
        auto* combo = new QComboBox(parent);
        combo->setEditable(choices->FreeText);
        combo->addItems(choices->Items);
        return combo;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        // A combo without free text changes here only if the cell's text is among its items;
        // otherwise it stays on the item it opened with.
        if (auto* combo = qobject_cast<QComboBox*>(editor))
            combo->setCurrentText(index.data().toString());
        else
            QStyledItemDelegate::setEditorData(editor, index);
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        if (auto* combo = qobject_cast<QComboBox*>(editor))
            model->setData(index, combo->currentText());
        else
            QStyledItemDelegate::setModelData(editor, model, index);
    }

private:
    TChoicesOf m_choices;
};

/// A flat grid of text cells with its captions, a row per entry and the empty row.
QTableWidget* NewGrid(const QString& name, const QStringList& captions)
{
    auto* grid = new QTableWidget(0, int(captions.size()));
    grid->setObjectName(name);
    grid->setHorizontalHeaderLabels(captions);
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 8);
    grid->verticalHeader()->hide();
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                          | QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    // The actions added to the grid make up its context menu, so a panel needs no menu code of its
    // own for it.
    grid->setContextMenuPolicy(Qt::ActionsContextMenu);
    return grid;
}

/// Hands each edit of a cell on, once the editor has let go of its item, since the grid is rebuilt after it; while
/// the grid is filled nothing is handed on.
void OnCellEdited(QTableWidget& grid, const bool& filling,
                  std::function<void(int row, int column, const QString&)> edited)
{
    // The flag is captured by reference, as its value at the time of the signal counts; it has to
    // live as long as the connection.
    QObject::connect(&grid, &QTableWidget::itemChanged, &grid, [&grid, &filling, edited](QTableWidgetItem* item) {
        if (filling)
            return;
        // Row, column and text are copied now, because a rebuild may delete the item before the
        // timer fires. With the grid as context, the call is dropped if the grid goes first.
        QTimer::singleShot(0, &grid, [edited, row = item->row(), column = item->column(), text = item->text()] {
            edited(row, column, text);
        });
    });
}

QToolButton* ArrowButton(Qt::ArrowType arrow, const QString& name, const QString& hint)
{
    auto* button = new QToolButton;
    button->setObjectName(name);
    button->setArrowType(arrow);
    button->setToolTip(hint);
    button->setAutoRaise(true);
    return button;
}

/// A button between two lists that moves rows from one to the other, as in the program's other pairs of lists.
QToolButton* MoveButton(const char* icon, const QString& name, const QString& hint)
{
    auto* button = new QToolButton;
    button->setObjectName(name);
    button->setIcon(Icon(icon));
    button->setToolTip(hint);
    // The button has no text, so the hint also serves as its name for screen readers.
    button->setAccessibleName(hint);
    button->setMinimumSize(30, 26);
    return button;
}

/// Lets a grid take fields dragged from a box: drop gets the field and the row under the mouse, -1 for none. True
/// when the event was a drag of a field.
bool FieldDragEvent(QTableWidget& grid, QEvent* event, const std::function<bool(const TQBDraggedField&, int)>& drop)
{
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop: {
        // Drag enter and drag move events derive from QDropEvent, so the one cast holds for all
        // three types.
        auto* drag = static_cast<QDropEvent*>(event);
        const std::optional<TQBDraggedField> field = TQBDraggedField::From(*drag->mimeData());
        // Anything but a field is left to the caller, which lets the select grid go on to handle a
        // drag of its own rows.
        if (!field)
            return false;
        // While the field is only moved over the grid it is welcome everywhere; at the drop itself
        // the action is accepted only if drop took the field. The event counts as handled either
        // way.
        if (event->type() != QEvent::Drop || drop(*field, grid.rowAt(drag->position().toPoint().y())))
            drag->acceptProposedAction();
        return true;
    }
    default:
        return false;
    }
}

void TakeFieldDrops(QTableWidget& grid, QObject& filter)
{
    grid.setAcceptDrops(true);
    grid.viewport()->setAcceptDrops(true);
    // The filter goes on the viewport, since that is the widget under the mouse in a scroll area
    // and gets the drag events, with positions that rowAt understands.
    grid.viewport()->installEventFilter(&filter);
}

} // namespace

TQBSelectPanel::TQBSelectPanel(TQBDiagram& diagram, QWidget* parent)
    : QWidget(parent),
      m_selection(diagram),
      m_distinct(new QCheckBox(Tr("Select only unique records"))),
      m_up(ArrowButton(Qt::UpArrow, "btUp", Tr("Move up"))),
      m_down(ArrowButton(Qt::DownArrow, "btDown", Tr("Move down"))),
      m_grid(NewGrid("grSelection",
                     {Tr("Source field name"), Tr("Name of output field"), Tr("Aggregate"), Tr("Grouping")}))
{
    m_distinct->setObjectName("chDistinct");
    Palette = TQBPalette::Defaults(palette());
    m_grid->horizontalHeader()->setSectionResizeMode(scSource, QHeaderView::Stretch);
    m_grid->horizontalHeader()->setSectionResizeMode(scOutputName, QHeaderView::Stretch);
    // The empty first entry of the aggregates lets the user take an aggregate away again. Grouping
    // has two fixed states, and the output name falls through to the plain line editor.
    m_grid->setItemDelegate(new TComboDelegate(this, [this](int column) -> std::optional<TComboDelegate::TChoices> {
        switch (column) {
        case scSource:
            return TComboDelegate::TChoices{m_selection.FieldNames()};
        case scAggregate:
            return TComboDelegate::TChoices{QStringList{QString()} + m_selection.AggregateNames()};
        case scGrouping:
            return TComboDelegate::TChoices{{QString(), Tr("Yes")}, false};
        default:
            return std::nullopt;
        }
    }));
    auto* remove = new QAction(Tr("Delete selected rows"), m_grid);
    remove->setObjectName("actDeleteRows");
    remove->setShortcut(QKeySequence::Delete);
    // The shortcut works while the grid itself has the focus, so Delete in an open cell editor
    // still deletes text and not the row.
    remove->setShortcutContext(Qt::WidgetShortcut);
    connect(remove, &QAction::triggered, this, [this] {
        // In a Grouping cell the key takes the column out of GROUP BY and leaves the row.
        const int row = m_grid->currentRow();
        if (m_grid->currentColumn() == scGrouping && row >= 0 && row < int(m_rows.size()))
            CellEdited(row, scGrouping, {});
        else
            DeleteSelectedRows();
    });
    m_grid->addAction(remove);
    auto* query = new QAction(Tr("Insert query"), m_grid);
    query->setObjectName("actInsertQuery");
    connect(query, &QAction::triggered, this, &TQBSelectPanel::InsertQuery);
    m_grid->addAction(query);
    auto* insertCase = new QAction(Tr("Insert CASE"), m_grid);
    insertCase->setObjectName("actInsertCase");
    connect(insertCase, &QAction::triggered, this, &TQBSelectPanel::InsertCase);
    m_grid->addAction(insertCase);
    // A hook that can be replaced; by default it opens the dialog. InsertCase and EditCase pass it
    // the function that writes to the model.
    OnEditCase = [this](TQBCaseColumn& column, const std::function<bool(const TQBCaseColumn&)>& apply) {
        return EditCaseColumn(column, m_selection.FieldNames(), apply, this);
    };

    auto* bar = new QHBoxLayout;
    bar->addWidget(m_distinct, 1);
    bar->addWidget(m_up);
    bar->addWidget(m_down);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(bar);
    layout->addWidget(m_grid, 1);

    // Refresh sets the check box too, and without the test that would be written back to the model
    // and reported as a change.
    connect(m_distinct, &QCheckBox::toggled, this, [this](bool checked) {
        if (m_filling)
            return;
        m_selection.SetDistinct(checked);
        emit Changed();
    });
    connect(m_up, &QToolButton::clicked, this, [this] { MoveFocused(-1); });
    connect(m_down, &QToolButton::clicked, this, [this] { MoveFocused(1); });
    connect(m_grid, &QTableWidget::currentCellChanged, this, &TQBSelectPanel::UpdateButtons);
    // A click on a caption sorts the output columns by it, the empty row staying last.
    QHeaderView& header = *m_grid->horizontalHeader();
    header.setSectionsClickable(true);
    header.setSortIndicatorShown(true);
    // Section -1 stands for no sorted column; the handler below ignores it.
    header.setSortIndicator(-1, Qt::AscendingOrder);
    connect(&header, &QHeaderView::sortIndicatorChanged, this, [this](int column, Qt::SortOrder order) {
        if (column >= 0)
            SortRows(TColumn(column), order);
    });
    // Over the source of a subquery the pointer tells that a double click opens its page.
    m_grid->viewport()->setMouseTracking(true);
    // Rows are dragged to another place in the list.
    m_grid->setDragEnabled(true);
    m_grid->setDragDropMode(QAbstractItemView::DragOnly);
    // Has to follow setDragDropMode, which under DragOnly switches off drops on the view. DragOnly
    // keeps the view from placing rows itself; eventFilter does that through the model.
    TakeFieldDrops(*m_grid, *this);
    OnCellEdited(*m_grid, m_filling,
                 [this](int row, int column, const QString& text) { CellEdited(row, column, text); });
    // The row is compared with m_rows because a double click in the empty last row reports a row
    // that has no entry.
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, [this](int row, int column) {
        if (column == scSource && row < int(m_rows.size()) && m_rows[size_t(row)].Case) {
            EditCase(row);
            return;
        }
        if (column == scSource && row < int(m_rows.size()) && m_rows[size_t(row)].Subquery) {
            if (const TQBSelectParser* page = m_rows[size_t(row)].Entry->SubqueryParser;
                page && m_selection.Rows().size() > size_t(row) && page->Builder)
                emit ShowQuery(page->Builder->PageCaption(*page));
        }
    });
    Refresh();
}

// Looks at the viewport's events in turn: mouse moves set the pointer, a dragged field goes to
// DropField, and what is left of the drag events is a row of this grid or is refused.
bool TQBSelectPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_grid->viewport())
        return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::MouseMove) {
        const QPoint point = static_cast<QMouseEvent*>(event)->position().toPoint();
        const int row = m_grid->rowAt(point.y());
        const bool subquery = m_grid->columnAt(point.x()) == scSource && row >= 0 && row < int(m_rows.size())
                              && m_rows[size_t(row)].Source.contains(u"SELECT"_qs, Qt::CaseSensitive);
        if (subquery)
            m_grid->viewport()->setCursor(Qt::PointingHandCursor);
        else
            m_grid->viewport()->unsetCursor();
        // The move is passed on, as the view needs it to start a drag of its own.
        return false;
    }
    if (FieldDragEvent(*m_grid, event, [this](const TQBDraggedField& field, int row) { return DropField(field, row); }))
        return true;
    if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove || event->type() == QEvent::Drop) {
        // A row of the grid itself, the empty one aside, moves before the row it is dropped on.
        auto* drag = static_cast<QDropEvent*>(event);
        // The dragged row is taken to be the current one, which the press that began the drag has
        // set.
        const int row = m_grid->currentRow();
        if (drag->source() != m_grid || row < 0 || row >= int(m_rows.size())) {
            drag->ignore();
            return true;
        }
        drag->setDropAction(Qt::MoveAction);
        drag->accept();
        if (event->type() == QEvent::Drop) {
            MoveRowBefore(row, m_grid->rowAt(drag->position().toPoint().y()));
            // With the move action left in place, the view that started the drag would remove the
            // row itself, although the model has already moved it.
            drag->setDropAction(Qt::IgnoreAction);
        }
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// The target is the place after the row has been taken out, so a move downwards ends one lower in
// number. Of five entries, row 1 dropped before row 4 goes to 3, row 4 dropped before row 1 goes
// to 1, and row 1 dropped on the empty row 5 goes to 4.
void TQBSelectPanel::MoveRowBefore(int row, int before)
{
    const int count = int(m_rows.size());
    if (row < 0 || row >= count)
        return;
    // Before the empty row, or past the last, is the end.
    const int target = before < 0 || before >= count ? count - 1 : before > row ? before - 1 : before;
    // A row dropped on its own place is focused but not reported as changed. MoveRow takes a
    // distance, not a target.
    if (target != row) {
        m_selection.MoveRow(row, target - row);
        Refresh();
        emit Changed();
    }
    m_grid->setCurrentCell(target, scSource);
}

bool TQBSelectPanel::DropField(const TQBDraggedField& field, int beforeRow)
{
    const QString source = field.Text();
    // A row counts as the same field only without an aggregate and with both source and output
    // name equal, ignoring case. So a field that is already shown inside an aggregate can still be
    // dropped as a plain column. The row count is returned along with the index.
    const auto find = [&] {
        const std::vector<TQBSelectionRow> rows = m_selection.Rows();
        for (size_t i = 0; i < rows.size(); ++i) {
            if (rows[i].Aggregate.isEmpty() && rows[i].Source.compare(source, Qt::CaseInsensitive) == 0
                && rows[i].OutputName.compare(field.Field, Qt::CaseInsensitive) == 0)
                return std::pair{int(i), int(rows.size())};
        }
        return std::pair{-1, int(rows.size())};
    };
    auto [index, count] = find();
    // The same field dropped again is the row that shows it already.
    if (index < 0) {
        if (!m_selection.AddRow(source, {}, field.Field))
            return false;
        // Searched again, so that nothing here depends on where AddRow puts the new row, and count
        // includes it.
        std::tie(index, count) = find();
        if (index < 0)
            return false;
    }
    // Comes before the move, because MoveRowBefore checks its arguments against m_rows, which this
    // call renews.
    Refresh();
    if (beforeRow >= 0 && beforeRow < count)
        MoveRowBefore(index, beforeRow);
    else
        m_grid->setCurrentCell(index, scSource);
    emit Changed();
    return true;
}

// Rebuilds the grid from the model and takes a new m_rows. Between two calls, row r of the grid is
// m_rows[r], and the row after the last entry is the empty one; the other methods use this to tell
// the two apart.
void TQBSelectPanel::Refresh()
{
    m_filling = true;
    m_rows = m_selection.Rows();
    // Read before the rows are dropped, which loses the current cell.
    const int current = m_grid->currentRow();
    const int currentColumn = m_grid->currentColumn();
    // Going through zero rows throws the old items away, so that no flag, font or colour of an
    // earlier entry stays on a cell.
    m_grid->setRowCount(0);
    m_grid->setRowCount(int(m_rows.size()) + 1);
    for (int r = 0; r < int(m_rows.size()); ++r) {
        const TQBSelectionRow& row = m_rows[size_t(r)];
        const QStringList cells{row.Source, row.OutputName, row.Aggregate, row.Grouped ? Tr("Yes") : QString()};
        for (int c = 0; c < 4; ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            // A CASE column and a subquery are edited in their own places, not in the cell.
            if ((row.Subquery || row.Case) && c != scOutputName)
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            if ((row.Subquery || row.Case) && c == scSource) {
                QFont font = item->font();
                font.setUnderline(true);
                item->setFont(font);
                item->setForeground(row.Subquery ? Palette.SubQuery : Palette.Field);
            }
            // A row with an aggregate cannot be grouped as well, so its cell is closed to editing.
            if (c == scGrouping && !row.Aggregate.isEmpty())
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            m_grid->setItem(r, c, item);
        }
    }
    for (int c = 0; c < 4; ++c)
        m_grid->setItem(int(m_rows.size()), c, new QTableWidgetItem);
    m_grid->setColumnWidth(scAggregate, m_grid->fontMetrics().horizontalAdvance(Tr("Aggregate")) + 24);
    m_grid->setColumnWidth(scGrouping, m_grid->fontMetrics().horizontalAdvance(Tr("Grouping")) + 24);
    m_distinct->setChecked(m_selection.Distinct());
    // Held within the new grid: if the last of three entries was current and has been deleted, the
    // focus falls on row 2, now the empty row.
    if (current >= 0)
        m_grid->setCurrentCell(std::min(current, m_grid->rowCount() - 1), std::max(0, currentColumn));
    // The grid emits itemChanged from within setItem, so by now every signal caused by the filling
    // has been seen and ignored.
    m_filling = false;
    UpdateButtons();
}

// Carries one finished edit to the model and redraws. It runs after the editor has closed, through
// OnCellEdited, so rebuilding the grid here does not pull the item from under the editor.
void TQBSelectPanel::CellEdited(int row, int column, const QString& text)
{
    const bool trailing = row >= int(m_rows.size());
    // Leaving the empty row without typing anything is no change; Refresh just clears any blanks.
    if (trailing && text.trimmed().isEmpty()) {
        Refresh();
        return;
    }
    switch (column) {
    case scSource:
        m_selection.SetSource(row, text);
        break;
    case scOutputName:
        // In the empty row only the source goes to the model. Text typed into another cell there
        // is dropped by the Refresh below.
        if (trailing)
            break;
        m_selection.SetOutputName(row, text);
        break;
    case scAggregate:
        if (trailing)
            break;
        m_selection.SetAggregate(row, text);
        break;
    // The Grouping column: any text means grouped, and an empty one takes the column out.
    default:
        if (!trailing)
            m_selection.SetGrouped(row, !text.isEmpty());
    }
    Refresh();
    // An aggregate chosen, the row's grouping is next.
    if (column == scAggregate && row < m_grid->rowCount())
        m_grid->setCurrentCell(row, scGrouping);
    emit Changed();
}

void TQBSelectPanel::InsertCase()
{
    // With neither fields to choose from nor rows in the list, the command does nothing.
    if (m_selection.FieldNames().isEmpty() && Selection().Rows().empty())
        return;
    TQBCaseColumn column;
    // AddCase answers with a null pointer when it does not take the column. That becomes the
    // answer to the dialog, which then stays open with what was typed.
    if (OnEditCase
        && OnEditCase(column, [this](const TQBCaseColumn& edited) { return m_selection.AddCase(edited) != nullptr; })) {
        Refresh();
        emit Changed();
    }
}

void TQBSelectPanel::EditCase(int row)
{
    // Read from the model again, so that Entry, which is dereferenced below, comes from its
    // present state and not from the last Refresh.
    const std::vector<TQBSelectionRow> rows = m_selection.Rows();
    if (row < 0 || row >= int(rows.size()) || !rows[size_t(row)].Case)
        return;
    TQBCaseColumn column = TQBCaseColumn::Of(*rows[size_t(row)].Entry);
    if (OnEditCase
        && OnEditCase(column, [this, row](const TQBCaseColumn& edited) { return m_selection.SetCase(row, edited); })) {
        Refresh();
        emit Changed();
    }
}

void TQBSelectPanel::DeleteSelectedRows()
{
    QList<int> rows;
    for (const QModelIndex& index : m_grid->selectionModel()->selectedRows())
        rows += index.row();
    // With nothing selected, the row that has the focus is meant.
    if (rows.isEmpty() && m_grid->currentRow() >= 0)
        rows += m_grid->currentRow();
    // Highest row first, so that a deletion does not shift those still to come: with rows 1 and 3
    // chosen, deleting 1 first would turn 3 into 2.
    std::sort(rows.begin(), rows.end(), std::greater<>());
    bool changed = false;
    QStringList pages;
    for (int row : rows) {
        // The empty row can be part of the selection but has no entry.
        if (row >= int(m_rows.size()))
            continue;
        // The page of a subquery column goes with its row.
        if (const TQBSelectionRow& shown = m_rows[size_t(row)]; shown.Subquery && shown.Entry->SubqueryParser) {
            const TQBSelectParser& page = *shown.Entry->SubqueryParser;
            if (page.Builder)
                pages << page.Builder->PageCaption(page);
        }
        // The page caption is taken above, while the entry still exists.
        m_selection.DeleteRow(row);
        changed = true;
    }
    Refresh();
    if (changed)
        emit Changed();
    // Sent last, when model and grid agree again, as a receiver may change the query in turn.
    for (const QString& page : pages)
        emit DeleteQuery(page);
}

void TQBSelectPanel::SortRows(TColumn column, Qt::SortOrder order)
{
    // Sorts a copy of what the grid shows; the empty row is not in m_rows and so keeps its place
    // at the end.
    std::vector<TQBSelectionRow> sorted = m_rows;
    const auto text = [column](const TQBSelectionRow& row) {
        switch (column) {
        case scSource:
            return row.Source;
        case scOutputName:
            return row.OutputName;
        case scAggregate:
            return row.Aggregate;
        default:
            return row.Grouped ? Tr("Yes") : QString();
        }
    };
    // Stable, so that rows with equal texts keep their order. Descending asks for greater and not
    // for "not less", since equal rows must not count as coming before each other.
    std::ranges::stable_sort(sorted, [&](const TQBSelectionRow& a, const TQBSelectionRow& b) {
        const int compared = QString::compare(text(a), text(b), Qt::CaseInsensitive);
        return order == Qt::AscendingOrder ? compared < 0 : compared > 0;
    });
    // Each column in turn takes its place in the select list, so that the model reads as the grid.
    bool moved = false;
    // For C, A, B in ascending order, A is found at 1 and moved by -1, giving A, C, B; then B is
    // found at 2 and moved by -1. Rows before target are final, and the list is read anew each
    // time because every move shifts the others.
    for (int target = 0; target < int(sorted.size()); ++target) {
        const std::vector<TQBSelectionRow> rows = m_selection.Rows();
        // Found by the entry's address, as two rows may show the same text.
        const auto found = std::ranges::find(rows, sorted[size_t(target)].Entry, &TQBSelectionRow::Entry);
        if (found == rows.end())
            break;
        if (const int row = int(found - rows.begin()); row != target) {
            m_selection.MoveRow(row, target - row);
            moved = true;
        }
    }
    Refresh();
    if (moved)
        emit Changed();
}

// A row moved by hand breaks the order the arrow stands for. The header's signals are blocked so
// that taking the arrow away is not heard as a request to sort.
void TQBSelectPanel::ClearSortIndicator()
{
    const QSignalBlocker blocker(m_grid->horizontalHeader());
    m_grid->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
}

void TQBSelectPanel::MoveFocused(int step)
{
    ClearSortIndicator();
    const int row = m_grid->currentRow();
    // Tested against the entries and not the grid's rows, so that nothing moves past the empty row
    // and the empty row itself does not move.
    if (row < 0 || row + step < 0 || row + step >= int(m_rows.size()))
        return;
    m_selection.MoveRow(row, step);
    Refresh();
    // Refresh puts the focus back on the old row number, where another entry now stands, so it has
    // to follow the moved one.
    m_grid->setCurrentCell(row + step, std::max(0, m_grid->currentColumn()));
    emit Changed();
}

void TQBSelectPanel::UpdateButtons()
{
    const int row = m_grid->currentRow();
    const int count = int(m_rows.size());
    // With three entries, Up works on rows 1 and 2 and Down on rows 0 and 1; row 3, the empty one,
    // has neither.
    m_up->setEnabled(row > 0 && row < count);
    m_down->setEnabled(row >= 0 && row < count - 1);
}

// ---------------------------------------------------------------------------------------------------------------------

TQBDataPanel::TQBDataPanel(TQBDiagram& diagram, QWidget* parent)
    : QWidget(parent),
      m_values(diagram),
      m_grid(NewGrid("grData", {Tr("Source field name"), Tr("Value of field")})),
      m_source(new QWidget),
      m_query(new QLabel)
{
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // The source must be one of the listed fields, so its combo takes no free text; the value
    // column uses the plain line editor.
    m_grid->setItemDelegate(new TComboDelegate(this, [this](int column) -> std::optional<TComboDelegate::TChoices> {
        if (column != dcSource)
            return std::nullopt;
        return TComboDelegate::TChoices{m_values.SourceFields(), false};
    }));
    auto* remove = new QAction(Tr("Delete current row"), m_grid);
    remove->setObjectName("actDeleteRow");
    connect(remove, &QAction::triggered, this, [this] {
        const int row = m_grid->currentRow();
        if (row >= 0 && row < int(m_rows.size())) {
            m_values.DeleteRow(row);
            Refresh();
            emit Changed();
        }
    });
    m_grid->addAction(remove);
    m_query->setObjectName("lbQuery");
    QFont font = m_query->font();
    font.setBold(true);
    font.setUnderline(true);
    font.setFamily(u"Arial"_qs);
    m_query->setFont(font);
    QPalette palette = m_query->palette();
    palette.setColor(QPalette::WindowText, QColor(0, 0, 128));
    m_query->setPalette(palette);
    m_query->setCursor(Qt::PointingHandCursor);
    // A label has no clicked signal, so eventFilter picks up the mouse presses.
    m_query->installEventFilter(this);
    auto* source = new QVBoxLayout(m_source);
    source->setContentsMargins(0, 2, 0, 2);
    source->addWidget(new QLabel(Tr("Data from query")));
    // The query stands indented below its caption.
    auto* query = new QHBoxLayout;
    query->addSpacing(10);
    query->addWidget(m_query, 1);
    source->addLayout(query);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(m_grid, 1);
    layout->addWidget(m_source);
    TakeFieldDrops(*m_grid, *this);
    OnCellEdited(*m_grid, m_filling,
                 [this](int row, int column, const QString& text) { CellEdited(row, column, text); });
    Refresh();
}

void TQBDataPanel::Refresh()
{
    m_filling = true;
    m_rows = m_values.Rows();
    m_grid->setRowCount(0);
    m_grid->setRowCount(int(m_rows.size()) + 1);
    for (int r = 0; r < int(m_rows.size()); ++r) {
        m_grid->setItem(r, dcSource, new QTableWidgetItem(m_rows[size_t(r)].Source));
        m_grid->setItem(r, dcValue, new QTableWidgetItem(m_rows[size_t(r)].Value));
    }
    m_grid->setItem(int(m_rows.size()), dcSource, new QTableWidgetItem);
    // A value needs a field to belong to, so in the empty row just the source can be edited.
    auto* empty = new QTableWidgetItem;
    empty->setFlags(empty->flags() & ~Qt::ItemIsEditable);
    m_grid->setItem(int(m_rows.size()), dcValue, empty);
    QString text;
    if (const TQBSelectParser* query = m_values.SourceQuery())
        text = NormalizeText(query->Builder ? query->Builder->PageSQL(*query) : QString());
    m_query->setToolTip(text);
    // Without a query the label is filled with blanks and remains a place to click, where
    // QueryClicked asks for a new one. A text of 61 characters is cut to 60 and three dots; the
    // tooltip has it whole.
    if (text.isEmpty())
        m_query->setText(QString(64, u' '));
    else
        m_query->setText(text.size() > 60 ? text.first(60) + u"..."_qs : text);
    m_filling = false;
}

void TQBDataPanel::CellEdited(int row, int column, const QString& text)
{
    const bool trailing = row >= int(m_rows.size());
    // For the empty row SetSource receives the number after the last entry. Refresh then shows
    // what the model made of the edit, whether it was taken or not.
    if (column == dcSource)
        m_values.SetSource(row, text);
    else if (!trailing)
        m_values.SetValue(row, text);
    Refresh();
    emit Changed();
}

void TQBDataPanel::SetSourceHidden(bool hidden)
{
    m_source->setVisible(!hidden);
}

void TQBDataPanel::QueryClicked()
{
    // With a source query, a click asks for its page to be shown; without one, it asks for a query
    // to be added.
    if (const TQBSelectParser* query = m_values.SourceQuery()) {
        if (query->Builder)
            emit ShowQuery(query->Builder->PageCaption(*query));
        return;
    }
    emit AddSourceQuery();
}

// The menu is empty when there is no source query, which the caller tests before showing it. It
// has the panel as parent, but the pointer deletes it earlier, and Qt then takes it off the
// parent's list.
std::unique_ptr<QMenu> TQBDataPanel::QueryMenu()
{
    auto menu = std::make_unique<QMenu>(this);
    if (m_values.SourceQuery())
        menu->addAction(Tr("Delete query"), this, &TQBDataPanel::DeleteSourceQuery)->setObjectName("actDeleteQuery");
    return menu;
}

void TQBDataPanel::DeleteSourceQuery()
{
    const TQBSelectParser* query = m_values.SourceQuery();
    if (!query || !query->Builder || !QBConfirmYesNo(Tr("Are you sure you want to delete query?")))
        return;
    // Taken before the query is detached, because afterwards SourceQuery no longer leads to it,
    // and the signal at the end needs the name.
    const QString page = query->Builder->PageCaption(*query);
    // The INSERT lets go of the query first, which then goes alone.
    m_values.DetachSourceQuery();
    Refresh();
    emit DeleteQuery(page);
}

bool TQBDataPanel::DropField(const TQBDraggedField& field, int row)
{
    const int count = int(m_values.Rows().size());
    // A drop on the empty row or below the last one adds an entry. A drop on an existing row
    // replaces its source.
    const int target = row >= 0 && row < count ? row : count;
    if (!m_values.SetSource(target, field.Text()))
        return false;
    // The old value belonged to the field that was replaced, so it is cleared. The rows are
    // counted again, as an added entry is in the list only now.
    if (target < int(m_values.Rows().size()))
        m_values.SetValue(target, QString());
    Refresh();
    m_grid->setCurrentCell(target, dcSource);
    emit Changed();
    return true;
}

bool TQBDataPanel::eventFilter(QObject* watched, QEvent* event)
{
    // Unlike the select grid, this one takes fields only; a drag of anything else goes on to the
    // default handling.
    if (watched == m_grid->viewport() && FieldDragEvent(*m_grid, event, [this](const TQBDraggedField& field, int row) {
            return DropField(field, row);
        }))
        return true;
    if (watched == m_query && event->type() == QEvent::MouseButtonPress) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton) {
            QueryClicked();
            return true;
        }
        if (mouse->button() == Qt::RightButton) {
            if (const std::unique_ptr<QMenu> menu = QueryMenu(); !menu->isEmpty())
                menu->exec(mouse->globalPosition().toPoint());
            // Consumed even if no menu was shown, so that a right click goes no further.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------------------------------------

TQBOrderPanel::TQBOrderPanel(TQBDiagram& diagram, QWidget* parent)
    : QWidget(parent),
      m_sorting(diagram),
      m_fields(new QListWidget),
      m_sorted(new QTreeWidget),
      m_add(MoveButton("arrow-right", "btAdd", Tr("Add"))),
      m_addAll(MoveButton("arrow-right-double", "btAddAll", Tr("Add all"))),
      m_remove(MoveButton("arrow-left", "btRemove", Tr("Remove"))),
      m_removeAll(MoveButton("arrow-left-double", "btRemoveAll", Tr("Remove all"))),
      m_order(new QPushButton(u"A..Z"_qs)),
      m_up(new QPushButton(Tr("Up"))),
      m_down(new QPushButton(Tr("Down")))
{
    m_fields->setObjectName("lvOutputFields");
    m_fields->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_sorted->setObjectName("tvSortedFields");
    m_sorted->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_sorted->installEventFilter(this);
    m_sorted->setRootIsDecorated(false);
    m_sorted->setHeaderLabels({Tr("Sorted fields"), Tr("Sort order")});
    m_sorted->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_sorted->header()->setStretchLastSection(false);
    m_order->setObjectName("btOrder");
    m_up->setObjectName("btUp");
    m_down->setObjectName("btDown");

    auto* left = new QVBoxLayout;
    auto* caption = new QLabel(Tr("Output fields"));
    // As tall as the buttons above the other list, so that both lists begin at about the same
    // height.
    caption->setMinimumHeight(m_up->sizeHint().height());
    left->addWidget(caption);
    left->addWidget(m_fields);
    // The move buttons stand one below the other from just below the top of the lists.
    auto* buttons = new QVBoxLayout;
    buttons->setSpacing(2);
    buttons->addSpacing(m_up->sizeHint().height() + style()->pixelMetric(QStyle::PM_LayoutVerticalSpacing) + 2);
    for (QToolButton* button : {m_add, m_addAll, m_remove, m_removeAll})
        buttons->addWidget(button);
    buttons->addStretch();
    auto* right = new QVBoxLayout;
    auto* top = new QHBoxLayout;
    top->addWidget(m_up);
    top->addWidget(m_down);
    top->addStretch();
    top->addWidget(m_order);
    right->addLayout(top);
    right->addWidget(m_sorted, 1);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(left, 1);
    layout->addLayout(buttons);
    layout->addLayout(right, 1);

    connect(m_add, &QToolButton::clicked, this, &TQBOrderPanel::AddFocused);
    connect(m_addAll, &QToolButton::clicked, this, &TQBOrderPanel::AddAll);
    connect(m_remove, &QToolButton::clicked, this, &TQBOrderPanel::RemoveFocused);
    connect(m_removeAll, &QToolButton::clicked, this, &TQBOrderPanel::RemoveAll);
    connect(m_order, &QPushButton::clicked, this, &TQBOrderPanel::ToggleOrder);
    connect(m_up, &QPushButton::clicked, this, [this] { MoveFocused(-1); });
    connect(m_down, &QPushButton::clicked, this, [this] { MoveFocused(1); });
    // A double click or Enter moves a row to the other list, and so does a drag onto it.
    connect(m_fields, &QListWidget::itemActivated, this, &TQBOrderPanel::AddFocused);
    connect(m_sorted, &QTreeWidget::itemActivated, this, &TQBOrderPanel::RemoveFocused);
    // The element type is written out because the two lists are of different classes. Drops are
    // enabled on the viewports after DragOnly is set, and eventFilter carries them out through the
    // model.
    for (QAbstractItemView* list : std::initializer_list<QAbstractItemView*>{m_fields, m_sorted}) {
        list->setDragEnabled(true);
        list->setDragDropMode(QAbstractItemView::DragOnly);
        list->viewport()->setAcceptDrops(true);
        list->viewport()->installEventFilter(this);
    }
    connect(m_fields, &QListWidget::currentRowChanged, this, &TQBOrderPanel::UpdateButtons);
    connect(m_sorted, &QTreeWidget::currentItemChanged, this, &TQBOrderPanel::UpdateButtons);
    Refresh();
}

// Handles two things: keys released in the sort list and drags between the two lists.
bool TQBOrderPanel::eventFilter(QObject* watched, QEvent* event)
{
    // Insert adds a row "..." to the sort list, Delete takes away the first selected one.
    if (watched == m_sorted && event->type() == QEvent::KeyRelease) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Insert) {
            m_sorting.AddPlaceholder();
            Done(m_sorting.Count() - 1);
        } else if (key == Qt::Key_Delete) {
            QList<int> rows;
            for (const QModelIndex& index : m_sorted->selectionModel()->selectedRows())
                rows += index.row();
            if (rows.isEmpty() && m_sorted->currentIndex().isValid())
                rows += m_sorted->currentIndex().row();
            // Of the selected rows 2 and 4 only row 2 goes, and the focus stays at 2, or moves to
            // the new last row if 2 was the last. An empty list gives -1, which Done takes as no
            // focus.
            if (!rows.isEmpty()) {
                const int row = *std::min_element(rows.begin(), rows.end());
                m_sorting.Remove(row);
                Done(std::min(row, m_sorting.Count() - 1));
            }
        }
        return false;
    }
    // Tells the direction: a drop on the sort list adds, a drop on the output fields removes.
    const bool toSorted = watched == m_sorted->viewport();
    if ((toSorted || watched == m_fields->viewport())
        && (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove || event->type() == QEvent::Drop)) {
        auto* drag = static_cast<QDropEvent*>(event);
        // A drag has to come from the opposite list, so rows dropped on their own list are refused
        // and not reordered.
        if (drag->source() != (toSorted ? static_cast<QObject*>(m_fields) : m_sorted)) {
            drag->ignore();
            return true;
        }
        drag->setDropAction(Qt::MoveAction);
        drag->accept();
        if (event->type() == QEvent::Drop) {
            // Taken here, so that the list the rows came from does not take them away itself.
            if (toSorted)
                AddFocused();
            else
                RemoveFocused();
            drag->setDropAction(Qt::IgnoreAction);
        }
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TQBOrderPanel::Refresh()
{
    // Both positions are read before the lists are cleared, and -1 means none. They are put back
    // by number and held within the new length, so after a removal the focus is on the row that
    // moved up.
    const int field = m_fields->currentRow();
    const int sorted = m_sorted->currentIndex().row();
    m_fields->clear();
    m_fields->addItems(m_sorting.OutputFields());
    m_sorted->clear();
    for (int i = 0; i < m_sorting.Count(); ++i)
        new QTreeWidgetItem(m_sorted,
                            {m_sorting.Field(i), m_sorting.Descending(i) ? Tr("Descending") : Tr("Ascending")});
    if (field >= 0 && m_fields->count() > 0)
        m_fields->setCurrentRow(std::min(field, m_fields->count() - 1));
    if (sorted >= 0 && m_sorted->topLevelItemCount() > 0)
        m_sorted->setCurrentItem(m_sorted->topLevelItem(std::min(sorted, m_sorted->topLevelItemCount() - 1)));
    UpdateButtons();
}

// The common end of every change to the sort list: rebuild, place the focus, then report. A focus
// out of range, such as -1, leaves what Refresh has restored.
void TQBOrderPanel::Done(int focus)
{
    Refresh();
    if (focus >= 0 && focus < m_sorted->topLevelItemCount())
        m_sorted->setCurrentItem(m_sorted->topLevelItem(focus));
    UpdateButtons();
    emit Changed();
}

void TQBOrderPanel::AddFocused()
{
    QList<int> rows;
    for (const QListWidgetItem* item : m_fields->selectedItems())
        rows += m_fields->row(item);
    // The selection gives its items in no promised order, so they are put back into the order of
    // the list.
    std::sort(rows.begin(), rows.end());
    if (rows.size() > 1) {
        // Several rows go before the sort rows there are, in their order.
        QStringList chosen;
        for (const int row : rows)
            chosen += m_fields->item(row)->text();
        // Several rows go to the front, while a single one, below, goes to the end.
        m_sorting.Insert(0, chosen);
        Done(0);
    } else if (const QListWidgetItem* focused = m_fields->currentItem()) {
        m_sorting.Add(focused->text());
        Done(m_sorting.Count() - 1);
    }
}

void TQBOrderPanel::AddAll()
{
    m_sorting.AddAll();
    Done(m_sorting.Count() - 1);
}

void TQBOrderPanel::RemoveFocused()
{
    QList<int> rows;
    for (const QModelIndex& index : m_sorted->selectionModel()->selectedRows())
        rows += index.row();
    // With one row selected or none, the current row is the one meant; it is -1 when there is no
    // current row, which the test below catches.
    if (rows.size() <= 1)
        rows = {m_sorted->currentIndex().row()};
    // Highest first, so that the rows still to be removed keep their numbers. The first element is
    // thus the largest and the last the smallest.
    std::sort(rows.begin(), rows.end(), std::greater<>());
    if (rows.front() < 0)
        return;
    for (const int row : rows)
        m_sorting.Remove(row);
    // The smallest removed number now belongs to the row that moved up. Removing 1 and 3 of five
    // focuses row 1; removing the last of three gives min(2, 1), the new last row.
    Done(std::min(rows.back(), m_sorting.Count() - 1));
}

void TQBOrderPanel::RemoveAll()
{
    m_sorting.RemoveAll();
    Done(-1);
}

void TQBOrderPanel::ToggleOrder()
{
    const int row = m_sorted->currentIndex().row();
    if (row < 0)
        return;
    m_sorting.SetDescending(row, !m_sorting.Descending(row));
    Done(row);
}

void TQBOrderPanel::MoveFocused(int step)
{
    const int row = m_sorted->currentIndex().row();
    // Refuses a step past either end, as well as the case where no row is current.
    if (row < 0 || row + step < 0 || row + step >= m_sorting.Count())
        return;
    m_sorting.Move(row, step);
    Done(row + step);
}

void TQBOrderPanel::UpdateButtons()
{
    const int row = m_sorted->currentIndex().row();
    // The model may already be shorter than the tree: clearing the output fields in Refresh can
    // call this method while the tree still shows the old rows. The row is therefore checked
    // against the model before Descending is asked about it.
    const bool focused = row >= 0 && row < m_sorting.Count();
    m_add->setEnabled(m_fields->count() > 0);
    m_addAll->setEnabled(m_fields->count() > 0);
    m_removeAll->setEnabled(m_sorting.Count() > 0);
    m_remove->setEnabled(focused);
    m_order->setEnabled(focused);
    // The button reads the order that a click gives.
    m_order->setText(focused && !m_sorting.Descending(row) ? u"Z..A"_qs : u"A..Z"_qs);
    m_up->setEnabled(focused && row > 0);
    m_down->setEnabled(focused && row < m_sorting.Count() - 1);
}

} // namespace quillon
