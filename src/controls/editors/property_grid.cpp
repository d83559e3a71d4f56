/*
 * A table of names and values in which a value can be typed or picked from choices. `m_properties`
 * runs parallel to the rows and holds the last accepted values; the delegate reads the choices
 * from it. An edit reaches `itemChanged`, which offers the new text to `OnChanged` and either
 * records it or puts the old one back. `SetProperties` fills the table with that handler switched
 * off.
 */
#include "controls/editors/property_grid.h"

#include "controls/core/guard.h"

#include <QComboBox>
#include <QHeaderView>
#include <QStyledItemDelegate>

namespace quillon {

namespace {

/// Offers a property's choices in a list while it is edited.
class TChoiceDelegate final : public QStyledItemDelegate {
public:
    // Keeps a reference to the grid's own vector, so choices set later are seen without a new
    // delegate. The grid must own both.
    explicit TChoiceDelegate(const std::vector<TPropertyGrid::TProperty>& properties, QObject* parent)
        : QStyledItemDelegate(parent), m_properties(properties)
    {
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const auto& choices = m_properties.at(index.row()).Choices;
        if (choices.isEmpty())
            return QStyledItemDelegate::createEditor(parent, option, index);
        auto* list = new QComboBox(parent);
        list->addItems(choices);
        return list;
    }

    // A value that is not among the choices selects nothing new, so the list then stays on its
    // first entry.
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        if (auto* list = qobject_cast<QComboBox*>(editor))
            list->setCurrentText(index.data().toString());
        else
            QStyledItemDelegate::setEditorData(editor, index);
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        if (auto* list = qobject_cast<QComboBox*>(editor))
            model->setData(index, list->currentText());
        else
            QStyledItemDelegate::setModelData(editor, model, index);
    }

private:
    const std::vector<TPropertyGrid::TProperty>& m_properties;
};

} // namespace

TPropertyGrid::TPropertyGrid(QWidget* parent) : QTableWidget(0, 2, parent)
{
    setHorizontalHeaderLabels({tr("Property"), tr("Value")});
    horizontalHeader()->setStretchLastSection(true);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Any way of reaching a cell opens its editor, a single click included.
    setEditTriggers(QAbstractItemView::AllEditTriggers);
    setItemDelegateForColumn(1, new TChoiceDelegate(m_properties, this));
    // Changes made by code arrive here as well as the user's. Only column 1 matters, since the
    // names are fixed.
    connect(this, &QTableWidget::itemChanged, this, Guarded([this](QTableWidgetItem* item) {
                if (m_filling || item->column() != 1)
                    return;
                const TProperty& property = m_properties.at(item->row());
                const QString value = item->text();
                try {
                    if (OnChanged)
                        OnChanged(property.Name, value);
                    // Reached only if `OnChanged` did not throw, so the vector never holds a
                    // refused value.
                    m_properties[item->row()].Value = value;
                } catch (...) {
                    // Without the blocker, restoring the text would call this handler again and
                    // offer the old value to `OnChanged`. The exception then goes on to `Guarded`.
                    const QSignalBlocker quiet(this);
                    item->setText(property.Value);
                    throw;
                }
            }));
}

void TPropertyGrid::SetProperties(const std::vector<TProperty>& properties)
{
    // Setting items sends `itemChanged` too, and would report every value as an edit.
    m_filling = true;
    m_properties = properties;
    setRowCount(static_cast<int>(properties.size()));
    for (int row = 0; row < rowCount(); ++row) {
        auto* name = new QTableWidgetItem(properties[row].Name);
        // Leaves out the editable flag, so a name can be selected but not changed.
        name->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        setItem(row, 0, name);
        setItem(row, 1, new QTableWidgetItem(properties[row].Value));
    }
    resizeColumnToContents(0);
    m_filling = false;
}

// Compares with regard to case; of two equal names the first is found.
int TPropertyGrid::RowOf(const QString& name) const
{
    for (size_t row = 0; row < m_properties.size(); ++row)
        if (m_properties[row].Name == name)
            return static_cast<int>(row);
    return -1;
}

// Reads the cell rather than the vector. An unknown name gives an empty string, just as an empty
// value does.
QString TPropertyGrid::Value(const QString& name) const
{
    const int row = RowOf(name);
    return row < 0 ? QString() : item(row, 1)->text();
}

// Goes through `itemChanged` like an edit, so `OnChanged` is called and may refuse the value,
// which restores the old text. The same text again triggers nothing, and an unknown name is
// ignored.
void TPropertyGrid::SetValue(const QString& name, const QString& value)
{
    if (const int row = RowOf(name); row >= 0)
        item(row, 1)->setText(value);
}

} // namespace quillon
