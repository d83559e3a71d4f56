/*
 * Shows the schemas of a database as a list of check boxes and returns the names that were
 * checked. The constructor fills the list with every box clear, and the user changes it by box,
 * double click, popup menu or Space. Those paths end in UpdateOk, which keeps OK disabled while
 * nothing is checked. Choose runs the dialog and reads the names before the form goes away.
 */
#include "designer/window/prepare_reversing.h"

#include "controls/bars/bar_links.h"
#include "foundation/localized_text.h"
#include "metadata/database/database.h"
#include "metadata/schemas/schema.h"

#include <QKeyEvent>

namespace quillon {

TfmPrepareReversing::TfmPrepareReversing(TOraDatabase& database)
{
    SetCaption(GetLocalizedText("sPreparingReversing", "Preparing Reverse Engineering... ").trimmed());
    SetDefaultSize(340, 420);
    Lay(this, Column{Grow{tlSchemaFilter}, frmOkCancel});
    frmOkCancel->buHelp->hide();
    tlSchemaFilter->SetColumns({{"tcName", "Schema"}});
    tlSchemaFilter->header()->hide();
    tlSchemaFilter->setRootIsDecorated(false);
    // The names are not edited; the boxes are, by a click as by a double click.
    tlSchemaFilter->Column(0).ReadOnly = true;
    tlSchemaFilter->SetCheckBoxes(CheckBoxes::Independent);
    tlSchemaFilter->SetPopupMenu(pmSchemas);
    tlSchemaFilter->installEventFilter(this);
    auto* selectAll = pmSchemas->addAction(GetLocalizedText("sSelectAll", "Select all"));
    auto* deselectAll = pmSchemas->addAction(GetLocalizedText("sDeselectAll", "Deselect all"));
    When(selectAll, &QAction::triggered, [this] { SetAllChecked(true); });
    When(deselectAll, &QAction::triggered, [this] { SetAllChecked(false); });
    {
        // The rows are added before NodeChecked is connected, so filling the list does not run
        // UpdateOk for each schema; the call at the end of the constructor sets the button's first
        // state.
        const TUpdateLock lock(*tlSchemaFilter);
        for (const TOraSchema& schema : database.Get<TOraSchemas>().EnsureNamesRefreshed())
            tlSchemaFilter->Add({schema.GetName()}, ObjectKind::Schema)->SetChecked(false);
    }
    When(tlSchemaFilter, &TTreeList::NodeChecked, [this] { UpdateOk(); });
    When(tlSchemaFilter, &TTreeList::NodeActivated, [this](TTreeNode* node) {
        node->SetChecked(!node->Checked());
        UpdateOk();
    });
    UpdateOk();
}

// No value means the user cancelled, which a caller can tell apart from a list of names.
std::optional<QStringList> TfmPrepareReversing::Choose(TOraDatabase& database)
{
    FormPtr<TfmPrepareReversing> dialog = CreateForm<TfmPrepareReversing>(database);
    if (dialog->ShowModal() != ModalResult::Ok)
        return std::nullopt;
    return dialog->CheckedSchemas();
}

QStringList TfmPrepareReversing::CheckedSchemas() const
{
    QStringList names;
    for (const TTreeNode* node : tlSchemaFilter->CheckedNodes())
        names << node->Text();
    return names;
}

void TfmPrepareReversing::SetAllChecked(bool checked)
{
    for (TTreeNode* node : tlSchemaFilter->Nodes())
        node->SetChecked(checked);
    UpdateOk();
}

// The first row decides for the whole list: checked, clear, checked becomes all clear, while
// clear, checked, checked becomes all checked. An empty list has no first row to ask and is left
// alone.
void TfmPrepareReversing::ToggleAll()
{
    if (tlSchemaFilter->Count() > 0)
        SetAllChecked(!tlSchemaFilter->Node(0)->Checked());
}

// Space is taken before the tree sees it, so it acts on the whole list and not on the current row.
// The event type is tested before the cast, which is valid only for key events.
bool TfmPrepareReversing::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == tlSchemaFilter && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space) {
        ToggleAll();
        return true;
    }
    return TfmDialog::eventFilter(watched, event);
}

void TfmPrepareReversing::UpdateOk()
{
    frmOkCancel->buOK->setEnabled(!tlSchemaFilter->CheckedNodes().empty());
}

} // namespace quillon
