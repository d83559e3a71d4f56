/*
 * Shows a CASE column as a subject, an alias and a grid of When and Then cells, and gives back
 * what was typed. The constructor fills the grid, and KeepEmptyRow then adds a row whenever the
 * last one is in use. OK runs accept, which hands Column() to OnApply and closes the dialog only
 * if that agrees; EditCaseColumn wraps this in one modal call.
 */
#include "querybuilder/control/case_editor.h"

#include "foundation/localized_text.h"
#include "foundation/messages.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace quillon {

TQBCaseEditor::TQBCaseEditor(const TQBCaseColumn& column, const QStringList& fieldNames, QWidget* parent)
    : QDialog(parent), m_subject(new QComboBox), m_alias(new QLineEdit), m_grid(new QTableWidget(0, 2))
{
    setObjectName("fmCaseEditor");
    setWindowTitle(column.Subject.isEmpty() ? Tr("CASE") : QStringLiteral("CASE ") + column.Subject);
    setMinimumSize(300, 300);
    m_subject->setObjectName("cbSubject");
    m_subject->setEditable(true);
    m_subject->addItems(fieldNames);
    // Set after the items, because an empty combo makes the first item added its current one.
    // Being editable, it also shows a subject that is not among the field names.
    m_subject->setCurrentText(column.Subject);
    m_alias->setObjectName("edAlias");
    m_alias->setText(column.Alias);
    m_grid->setObjectName("grCase");
    m_grid->setHorizontalHeaderLabels({Tr("When"), Tr("Then")});
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_grid->verticalHeader()->hide();
    m_grid->setRowCount(int(column.Pairs.size()));
    for (int r = 0; r < int(column.Pairs.size()); ++r) {
        m_grid->setItem(r, 0, new QTableWidgetItem(column.Pairs[size_t(r)].first));
        m_grid->setItem(r, 1, new QTableWidgetItem(column.Pairs[size_t(r)].second));
    }
    KeepEmptyRow();
    // Connected after the grid is filled, so that the cells set above do not each trigger a check.
    connect(m_grid, &QTableWidget::itemChanged, this, &TQBCaseEditor::KeepEmptyRow);

    auto* top = new QHBoxLayout;
    auto* name = new QLabel(Tr("Name"));
    name->setBuddy(m_subject);
    auto* alias = new QLabel(Tr("Alias"));
    alias->setBuddy(m_alias);
    top->addWidget(name);
    top->addWidget(m_subject, 1);
    top->addSpacing(10);
    top->addWidget(alias);
    top->addWidget(m_alias, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &TQBCaseEditor::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TQBCaseEditor::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_grid, 1);
    layout->addWidget(buttons);
    resize(520, 360);
}

void TQBCaseEditor::KeepEmptyRow()
{
    // A cell without an item and a cell of blanks both count as empty.
    const auto text = [this](int row, int column) {
        const QTableWidgetItem* item = m_grid->item(row, column);
        return item ? item->text().trimmed() : QString();
    };
    const int rows = m_grid->rowCount();
    // The first row needs both sides before another one starts; a later one needs its Then.
    const bool lastUsed = rows > 0 && !text(rows - 1, 1).isEmpty() && (rows > 1 || !text(rows - 1, 0).isEmpty());
    if (rows == 0 || lastUsed) {
        // Setting the new items would emit itemChanged and enter this method again.
        QSignalBlocker blocker(m_grid);
        m_grid->insertRow(rows);
        m_grid->setItem(rows, 0, new QTableWidgetItem);
        m_grid->setItem(rows, 1, new QTableWidgetItem);
    }
}

TQBCaseColumn TQBCaseEditor::Column() const
{
    TQBCaseColumn column;
    column.Subject = m_subject->currentText().trimmed();
    column.Alias = m_alias->text().trimmed();
    // The rows before the trailing empty one; a single row stands for itself.
    const int rows = m_grid->rowCount() > 1 ? m_grid->rowCount() - 1 : m_grid->rowCount();
    // With three rows in the grid the first two become pairs. Cells are taken untrimmed, unlike
    // the subject and the alias.
    for (int r = 0; r < rows; ++r) {
        const QTableWidgetItem* when = m_grid->item(r, 0);
        const QTableWidgetItem* then = m_grid->item(r, 1);
        column.Pairs.emplace_back(when ? when->text() : QString(), then ? then->text() : QString());
    }
    return column;
}

// A false answer from OnApply leaves the dialog open without a message, while an EError is shown
// first. Without OnApply the dialog just closes.
void TQBCaseEditor::accept()
{
    try {
        if (OnApply && !OnApply(Column()))
            return;
    } catch (const EError& error) {
        // What was typed stays for the user to mend.
        ShowErrorBox(error.Message());
        return;
    }
    QDialog::accept();
}

bool EditCaseColumn(TQBCaseColumn& column, const QStringList& fieldNames,
                    const std::function<bool(const TQBCaseColumn&)>& apply, QWidget* parent)
{
    TQBCaseEditor editor(column, fieldNames, parent);
    editor.OnApply = apply;
    if (editor.exec() != QDialog::Accepted)
        return false;
    // By now apply has already run with the same content, from within accept; after Cancel the
    // caller's column is left as it was.
    column = editor.Column();
    return true;
}

} // namespace quillon
