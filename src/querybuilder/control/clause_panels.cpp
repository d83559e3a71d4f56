#include "querybuilder/control/clause_panels.h"

#include "foundation/localized_text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace quillon {
namespace {

/// The grid's editors: a combo of fields or aggregates that also takes free text, and the list of "" and "Yes".
class TSelectionDelegate : public QStyledItemDelegate {
public:
    TSelectionDelegate(TQBSelectPanel& panel) : QStyledItemDelegate(&panel), m_panel(&panel) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        if (index.column() == TQBSelectPanel::scOutputName)
            return QStyledItemDelegate::createEditor(parent, option, index);
        auto* combo = new QComboBox(parent);
        combo->setEditable(index.column() != TQBSelectPanel::scGrouping);
        switch (index.column()) {
        case TQBSelectPanel::scSource:
            combo->addItems(m_panel->Selection().FieldNames());
            break;
        case TQBSelectPanel::scAggregate:
            combo->addItem(QString());
            combo->addItems(m_panel->Selection().AggregateNames());
            break;
        default:
            combo->addItems({QString(), Tr("Yes")});
        }
        return combo;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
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
    TQBSelectPanel* m_panel;
};

QToolButton* ArrowButton(Qt::ArrowType arrow, const QString& name, const QString& hint)
{
    auto* button = new QToolButton;
    button->setObjectName(name);
    button->setArrowType(arrow);
    button->setToolTip(hint);
    button->setAutoRaise(true);
    return button;
}

} // namespace

TQBSelectPanel::TQBSelectPanel(TQBDiagram& diagram, QWidget* parent)
    : QWidget(parent),
      m_selection(diagram),
      m_distinct(new QCheckBox(Tr("Select only unique records"))),
      m_up(ArrowButton(Qt::UpArrow, "btUp", Tr("Move up"))),
      m_down(ArrowButton(Qt::DownArrow, "btDown", Tr("Move down"))),
      m_grid(new QTableWidget(0, 4))
{
    m_distinct->setObjectName("chDistinct");
    m_grid->setObjectName("grSelection");
    m_grid->setHorizontalHeaderLabels(
        {Tr("Source field name"), Tr("Name of output field"), Tr("Aggregate"), Tr("Grouping")});
    m_grid->horizontalHeader()->setSectionResizeMode(scSource, QHeaderView::Stretch);
    m_grid->horizontalHeader()->setSectionResizeMode(scOutputName, QHeaderView::Stretch);
    m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().height() + 8);
    m_grid->verticalHeader()->hide();
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                            | QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    m_grid->setItemDelegate(new TSelectionDelegate(*this));
    m_grid->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* remove = new QAction(Tr("Delete selected rows"), m_grid);
    remove->setObjectName("actDeleteRows");
    remove->setShortcut(QKeySequence::Delete);
    remove->setShortcutContext(Qt::WidgetShortcut);
    connect(remove, &QAction::triggered, this, &TQBSelectPanel::DeleteSelectedRows);
    m_grid->addAction(remove);

    auto* bar = new QHBoxLayout;
    bar->addWidget(m_distinct, 1);
    bar->addWidget(m_up);
    bar->addWidget(m_down);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(bar);
    layout->addWidget(m_grid, 1);

    connect(m_distinct, &QCheckBox::toggled, this, [this](bool checked) {
        if (m_filling)
            return;
        m_selection.SetDistinct(checked);
        emit Changed();
    });
    connect(m_up, &QToolButton::clicked, this, [this] { MoveFocused(-1); });
    connect(m_down, &QToolButton::clicked, this, [this] { MoveFocused(1); });
    connect(m_grid, &QTableWidget::currentCellChanged, this, &TQBSelectPanel::UpdateButtons);
    connect(m_grid, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (m_filling)
            return;
        const int row = item->row();
        const int column = item->column();
        const QString text = item->text();
        // The grid is rebuilt after the edit, once the editor has let go of its item.
        QTimer::singleShot(0, this, [this, row, column, text] { CellEdited(row, column, text); });
    });
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, [this](int row, int column) {
        if (column == scSource && row < int(m_rows.size()) && m_rows[size_t(row)].Subquery) {
            if (const TQBSelectParser* page = m_rows[size_t(row)].Entry->SubqueryParser;
                page && m_selection.Rows().size() > size_t(row) && page->Builder)
                emit ShowQuery(page->Builder->PageCaption(*page));
        }
    });
    Refresh();
}

void TQBSelectPanel::Refresh()
{
    m_filling = true;
    m_rows = m_selection.Rows();
    const int current = m_grid->currentRow();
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
                item->setForeground(palette().color(QPalette::Link));
            }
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
    if (current >= 0)
        m_grid->setCurrentCell(std::min(current, m_grid->rowCount() - 1), std::max(0, m_grid->currentColumn()));
    m_filling = false;
    UpdateButtons();
}

void TQBSelectPanel::CellEdited(int row, int column, const QString& text)
{
    const bool trailing = row >= int(m_rows.size());
    if (trailing && text.trimmed().isEmpty()) {
        Refresh();
        return;
    }
    switch (column) {
    case scSource:
        m_selection.SetSource(row, text);
        break;
    case scOutputName:
        if (trailing)
            break;
        m_selection.SetOutputName(row, text);
        break;
    case scAggregate:
        if (trailing)
            break;
        m_selection.SetAggregate(row, text);
        break;
    default:
        if (!trailing)
            m_selection.SetGrouped(row, !text.isEmpty());
    }
    Refresh();
    emit Changed();
}

void TQBSelectPanel::DeleteSelectedRows()
{
    QList<int> rows;
    for (const QModelIndex& index : m_grid->selectionModel()->selectedRows())
        rows += index.row();
    if (rows.isEmpty() && m_grid->currentRow() >= 0)
        rows += m_grid->currentRow();
    std::sort(rows.begin(), rows.end(), std::greater<>());
    bool changed = false;
    for (int row : rows) {
        if (row < int(m_rows.size())) {
            m_selection.DeleteRow(row);
            changed = true;
        }
    }
    Refresh();
    if (changed)
        emit Changed();
}

void TQBSelectPanel::MoveFocused(int step)
{
    const int row = m_grid->currentRow();
    if (row < 0 || row + step < 0 || row + step >= int(m_rows.size()))
        return;
    m_selection.MoveRow(row, step);
    Refresh();
    m_grid->setCurrentCell(row + step, std::max(0, m_grid->currentColumn()));
    emit Changed();
}

void TQBSelectPanel::UpdateButtons()
{
    const int row = m_grid->currentRow();
    const int count = int(m_rows.size());
    m_up->setEnabled(row > 0 && row < count);
    m_down->setEnabled(row >= 0 && row < count - 1);
}

// ---------------------------------------------------------------------------------------------------------------------

TQBOrderPanel::TQBOrderPanel(TQBDiagram& diagram, QWidget* parent)
    : QWidget(parent),
      m_sorting(diagram),
      m_fields(new QListWidget),
      m_sorted(new QTreeWidget),
      m_add(ArrowButton(Qt::RightArrow, "btAdd", Tr("Add"))),
      m_addAll(new QToolButton),
      m_remove(ArrowButton(Qt::LeftArrow, "btRemove", Tr("Remove"))),
      m_removeAll(new QToolButton),
      m_order(new QPushButton(u"A..Z"_qs)),
      m_up(new QPushButton(Tr("Up"))),
      m_down(new QPushButton(Tr("Down")))
{
    m_fields->setObjectName("lvOutputFields");
    m_fields->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_sorted->setObjectName("tvSortedFields");
    m_sorted->setRootIsDecorated(false);
    m_sorted->setHeaderLabels({Tr("Sorted fields"), Tr("Sort order")});
    m_sorted->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_sorted->header()->setStretchLastSection(false);
    m_addAll->setObjectName("btAddAll");
    m_addAll->setText(u">>"_qs);
    m_addAll->setToolTip(Tr("Add all"));
    m_addAll->setAutoRaise(true);
    m_removeAll->setObjectName("btRemoveAll");
    m_removeAll->setText(u"<<"_qs);
    m_removeAll->setToolTip(Tr("Remove all"));
    m_removeAll->setAutoRaise(true);
    m_order->setObjectName("btOrder");
    m_up->setObjectName("btUp");
    m_down->setObjectName("btDown");

    auto* left = new QVBoxLayout;
    auto* caption = new QLabel(Tr("Output fields"));
    caption->setMinimumHeight(m_up->sizeHint().height());
    left->addWidget(caption);
    left->addWidget(m_fields);
    auto* buttons = new QVBoxLayout;
    buttons->addStretch();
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
    connect(m_fields, &QListWidget::itemDoubleClicked, this, &TQBOrderPanel::AddFocused);
    connect(m_sorted, &QTreeWidget::itemDoubleClicked, this, &TQBOrderPanel::RemoveFocused);
    connect(m_fields, &QListWidget::currentRowChanged, this, &TQBOrderPanel::UpdateButtons);
    connect(m_sorted, &QTreeWidget::currentItemChanged, this, &TQBOrderPanel::UpdateButtons);
    Refresh();
}

void TQBOrderPanel::Refresh()
{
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
    QStringList chosen;
    for (const QListWidgetItem* item : m_fields->selectedItems())
        chosen += item->text();
    if (chosen.isEmpty() && m_fields->currentItem())
        chosen += m_fields->currentItem()->text();
    for (const QString& field : chosen)
        m_sorting.Add(field);
    if (!chosen.isEmpty())
        Done(m_sorting.Count() - 1);
}

void TQBOrderPanel::AddAll()
{
    m_sorting.AddAll();
    Done(m_sorting.Count() - 1);
}

void TQBOrderPanel::RemoveFocused()
{
    const int row = m_sorted->currentIndex().row();
    if (row < 0)
        return;
    m_sorting.Remove(row);
    Done(std::min(row, m_sorting.Count() - 1));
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
    if (row < 0 || row + step < 0 || row + step >= m_sorting.Count())
        return;
    m_sorting.Move(row, step);
    Done(row + step);
}

void TQBOrderPanel::UpdateButtons()
{
    const int row = m_sorted->currentIndex().row();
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
