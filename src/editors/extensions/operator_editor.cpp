#include "editors/extensions/operator_editor.h"

#include "editors/framework/list_menu.h"
#include "editors/framework/part_rows.h"
#include "metadata/core/versions.h"

namespace quillon {
namespace {

const char* KindWord(BindingImplementation kind)
{
    return kind == BindingImplementation::Ancillary      ? "ANCILLARY"
           : kind == BindingImplementation::IndexContext ? "CONTEXT"
                                                         : "";
}

} // namespace

TfmOperatorView::TfmOperatorView()
{
    tsObject->SetCaption("&Operator");
    buAddBind->setDefaultAction(aAddBinding);
    buDeleteBind->setDefaultAction(aDeleteBinding);
    tlBindings->SetColumns({{"tlcParameters", "Parameter List", 180},
                            {"tlcReturnType", "Return Type", 110},
                            {"tlcAncillary", "Ancillary/Context", 150},
                            {"tlcUsing", "Using", 0},
                            {"tlcKind", "", 0, Cell::Label, {}, {}, true, false},
                            {"tlcIdentity", "", 0, Cell::Label, {}, {}, true, false}});
    tlBindings->SetGridLines(true);
    tlBindings->SetReadOnly(true);
    Lay(paObject, Column{Row{laBindings, Stretch{}, buAddBind, buDeleteBind}, Grow{tlBindings}});
    SetListMenu(this, *tlBindings, "pmBindings", {aAddBinding, aDeleteBinding});
    nbNavBar->AddGroup(ngBindings);
    AddCommands(ngBindings, {aAddBinding, aDeleteBinding});
    WhenExecuted(aAddBinding, [this] { AddBinding(); });
    WhenExecuted(aDeleteBinding, [this] { DeleteBinding(); });
}

QList<TOperatorBindingRow> TfmOperatorView::Rows() const
{
    QList<TOperatorBindingRow> rows;
    for (const TTreeNode* node : tlBindings->Nodes())
        rows << *node->DataAs<TOperatorBindingRow>();
    return rows;
}

void TfmOperatorView::ShowRow(const TOperatorBindingRow& row)
{
    tlBindings->Add({row.ArgumentTypes.join(", "), row.ReturnType, row.ImplementationText(), row.FunctionName,
                     KindWord(row.Kind), row.Name},
                    ObjectKind::Operator, row);
}

void TfmOperatorView::AddRow(TOperatorBindingRow row)
{
    QStringList taken = m_known;
    for (const TOperatorBindingRow& other : Rows())
        taken << other.Name;
    int number = 1;
    while (taken.contains(QString::number(number)))
        ++number;
    row.Name = QString::number(number);
    ShowRow(row);
    SetModified(true);
}

void TfmOperatorView::AddBinding()
{
    TOperatorBindingRow row;
    if (ShowOperatorBindDialog(row, GetDatabase(), GetEnteredName()))
        AddRow(row);
}

void TfmOperatorView::DeleteBinding()
{
    TTreeNode* row = tlBindings->FocusedNode();
    if (!row)
        return;
    if (tlBindings->Count() == 1) {
        ShowPlainMessage(GetLocalizedText("sMustOneBinding", "Operator must contain at least one binding"));
        return;
    }
    row->Delete();
    SetModified(true);
}

void TfmOperatorView::UpdateTabs()
{
    TObjectEditor::UpdateTabs();
    const bool bindings = GetManagerDatabase() && GetDatabase().ServerVersion > 91999;
    for (QWidget* control : std::initializer_list<QWidget*>{laBindings, buAddBind, buDeleteBind, tlBindings})
        control->setEnabled(bindings);
    aAddBinding->setEnabled(bindings);
    aDeleteBinding->setEnabled(bindings);
}

void TfmOperatorView::ValidateForm()
{
    TObjectEditor::ValidateForm();
    Require(tlBindings->Count() > 0, tlBindings, laBindings->text());
    for (const TOperatorBindingRow& row : Rows()) {
        if (row.Kind == BindingImplementation::Ancillary
            && !GetDatabase().Get<TOraOperators>().FindByQualifiedName(row.PrimaryOperator)) {
            ShowPlainMessage(GetLocalizedText("sPrimaryOperatorNotFound", "Primary operator not found"));
            throw EAbort();
        }
    }
}

void TfmOperatorView::LoadItem(TOraOperator& op)
{
    TOraOperatorBindings& bindings = op.GetBindings();
    if (!IsModified()) {
        m_known = PartNames(bindings);
    }
    const TUpdateLock lock(*tlBindings);
    tlBindings->Clear();
    for (TOraOperatorBinding& binding : bindings)
        if (!binding.ToDrop)
            ShowRow(TOperatorBindingRow::Of(binding));
}

void TfmOperatorView::StoreItem(TOraOperator& op)
{
    op.ReplaceExisting = IsExistingObject();
    StoreParts<TOraOperatorBindings, TOperatorBindingRow>(
        op.GetBindings(), m_known, Rows(),
        [](TOraOperatorBinding& binding, const TOperatorBindingRow& row) { row.StoreInto(binding); });
}

} // namespace quillon
