/*
 * Edits the name of a virtual relation and the columns chosen in the two boxes it joins. The
 * dialog works on its own copy, m_spec: the name field and the check boxes write to it, and
 * UpdateOk tests it after each change, showing the problem and disabling OK while there is one.
 * Edit hands the copy back to the caller only when the dialog is closed with OK.
 */
#include "designer/window/virtual_relation.h"

#include "foundation/localized_text.h"

namespace quillon {

// Returns the first problem found, the name before the columns, or an empty string when there is
// none. Two columns chosen on one side and one on the other are reported with both counts.
QString VirtualRelationProblem(const TVirtualRelationSpec& spec)
{
    if (spec.Name.trimmed().isEmpty())
        return GetLocalizedText("sVRNameMissing", "The virtual relation needs a name.");
    if (spec.StartChosen.size() != spec.EndChosen.size())
        return FormatLocalizedText("sVRColumnsUnpaired", "%d columns of %s are joined with %d of %s.",
                                   int(spec.StartChosen.size()), spec.StartBox, int(spec.EndChosen.size()),
                                   spec.EndBox);
    return {};
}

TfmVirtualRelation::TfmVirtualRelation(const TVirtualRelationSpec& spec) : m_spec(spec)
{
    SetCaption(GetLocalizedText("sEditVirtualRelation", "Edit Virtual Relation"));
    SetDefaultSize(520, 400);
    Lay(this, Column{Row{"Relation Name", Grow{edName}},
                     Grow{Row{Grow{Column{laStart, Grow{tlStart}}}, Grow{Column{laEnd, Grow{tlEnd}}}}}, laProblem,
                     frmOkCancel});
    frmOkCancel->buHelp->hide();
    edName->setText(spec.Name);
    laStart->setText(spec.StartBox);
    laEnd->setText(spec.EndBox);
    laProblem->setWordWrap(true);
    // The name and both lists are filled before the handlers are connected, so filling them does
    // not run Follow or UpdateOk.
    FillColumns(tlStart, spec.StartColumns, spec.StartChosen);
    FillColumns(tlEnd, spec.EndColumns, spec.EndChosen);
    When(edName, &QLineEdit::textChanged, [this](const QString& name) {
        m_spec.Name = name;
        UpdateOk();
    });
    When(tlStart, &TTreeList::NodeChecked, [this](TTreeNode* node) { Follow(m_spec.StartChosen, node); });
    When(tlEnd, &TTreeList::NodeChecked, [this](TTreeNode* node) { Follow(m_spec.EndChosen, node); });
    UpdateOk();
}

bool TfmVirtualRelation::Edit(TVirtualRelationSpec& spec)
{
    FormPtr<TfmVirtualRelation> dialog = CreateForm<TfmVirtualRelation>(spec);
    if (dialog->ShowModal() != ModalResult::Ok)
        return false;
    spec = dialog->Spec();
    return true;
}

// The name is trimmed in the returned copy; m_spec keeps it as typed.
TVirtualRelationSpec TfmVirtualRelation::Spec() const
{
    TVirtualRelationSpec spec = m_spec;
    spec.Name = spec.Name.trimmed();
    return spec;
}

// Follow is called directly, so the choice is updated even if setting the box from code raises no
// signal. A second call for the same node changes nothing, since a column is added only when
// absent.
void TfmVirtualRelation::SetChecked(bool start, const QString& column, bool checked)
{
    for (TTreeNode* node : (start ? tlStart : tlEnd)->Nodes())
        if (node->Text() == column) {
            node->SetChecked(checked);
            Follow(start ? m_spec.StartChosen : m_spec.EndChosen, node);
        }
}

void TfmVirtualRelation::FillColumns(TTreeList* list, const QStringList& columns, const QStringList& chosen)
{
    list->SetColumns({{"tcColumn", "Column"}});
    list->header()->hide();
    list->setRootIsDecorated(false);
    list->SetReadOnly(true);
    list->SetCheckBoxes(CheckBoxes::Independent);
    const TUpdateLock lock(*list);
    // A chosen column that the box no longer shows is offered too, so that it can be taken out.
    QStringList offered = columns;
    // With columns A and B and the choice B and C, the rows are A, B and C, the last two checked.
    for (const QString& column : chosen)
        if (!offered.contains(column))
            offered << column;
    for (const QString& column : offered)
        list->Add({column})->SetChecked(chosen.contains(column));
}

// The choice keeps the order in which boxes were checked, not the order of the rows: with B
// chosen, checking A gives B, A; clearing B and checking it again gives A, B. The list passed must
// be one of m_spec's, because UpdateOk judges m_spec.
void TfmVirtualRelation::Follow(QStringList& order, TTreeNode* node)
{
    const QString column = node->Text();
    if (node->Checked() && !order.contains(column))
        order << column;
    else if (!node->Checked())
        order.removeAll(column);
    UpdateOk();
}

void TfmVirtualRelation::UpdateOk()
{
    const QString problem = VirtualRelationProblem(m_spec);
    laProblem->setText(problem);
    frmOkCancel->buOK->setEnabled(problem.isEmpty());
}

} // namespace quillon
