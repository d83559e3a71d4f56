#include "editors/extensions/index_type_editor.h"

#include "metadata/core/names.h"
#include "metadata/core/versions.h"
#include "server/server.h"

namespace quillon {
namespace {

QString OperatorOf(const TOraSupportedBinding& binding)
{
    return MakeQualifiedName(binding.Operator, binding.Owner);
}

} // namespace

TfmIndexTypeView::TfmIndexTypeView()
{
    tsObject->SetCaption("&Index Type");
    frmUsing->smmEdit->SetPlain(true);
    frmUsing->smmEdit->Send(TSQLUniMemo::SCI_SETVSCROLLBAR, false);
    frmUsing->smmEdit->Send(TSQLUniMemo::SCI_SETHSCROLLBAR, false);
    frmUsing->setFixedHeight(frmUsing->fontMetrics().height() * 2);
    frmOperators->SetLeftCaption(Tr("Available operators"));
    frmOperators->SetRightCaption(Tr("Chosen operators"));
    Lay(gbOperators, Column{Form{{"&Operator schema ", cbOperatorSchema}}, Grow{Flush{frmOperators}}});
    Lay(paObject, Column{Form{{"Implementation schema ", cbUsingSchema}, {"Implementation object", frmUsing}},
                         Grow{gbOperators}});
    WatchEdits({frmUsing->smmEdit});
    When(frmOperators, &TExtraDualList::Changed, [this] { SetModified(true); });
    WhenChanged(cbSchema, [this] { cbUsingSchema->SelectText(GetSchemaName()); });
    WhenChanged(cbOperatorSchema, [this] { FillOperators(); });
}

void TfmIndexTypeView::DatabaseChanged()
{
    TObjectEditor::DatabaseChanged();
    WhileLoading([this] {
        const QStringList schemas =
            GetManagerDatabase() ? Server().GetSchemaNames(GetManagerDatabase()) : QStringList();
        cbUsingSchema->clear();
        cbOperatorSchema->clear();
        cbOperatorSchema->Add(GetLocalizedText("sDefaultBr", "< Default >"), ObjectKind::Schema);
        for (const QString& schema : schemas) {
            cbUsingSchema->Add(schema, ObjectKind::Schema);
            cbOperatorSchema->Add(schema, ObjectKind::Schema);
        }
        cbUsingSchema->SelectText(GetSchemaName());
        cbOperatorSchema->setCurrentIndex(0);
    });
}

void TfmIndexTypeView::FillOperators()
{
    const QStringList chosen = frmOperators->SelectedCaptions();
    const TUpdateLock lock(*frmOperators);
    frmOperators->Clear();
    if (cbOperatorSchema->currentIndex() > 0 && GetManagerDatabase()) {
        const QString schema = cbOperatorSchema->currentText();
        for (const QString& name : GetDatabase().Get<TOraOperators>().EnsureNamesRefreshed().GetNameList(schema))
            if (!chosen.contains(MakeQualifiedName(name, schema)))
                frmOperators->AddAvailableItem(MakeQualifiedName(name, schema), ObjectKind::Operator);
    }
    for (const QString& name : chosen)
        frmOperators->AddSelectedItem(name, ObjectKind::Operator);
}

void TfmIndexTypeView::UpdateTabs()
{
    TObjectEditor::UpdateTabs();
    const bool lists = GetManagerDatabase() && GetDatabase().ServerVersion >= 92000;
    for (QWidget* control : std::initializer_list<QWidget*>{cbOperatorSchema, frmOperators, gbOperators})
        control->setEnabled(lists);
    if (QLabel* label = LabelOf(cbOperatorSchema))
        label->setEnabled(lists);
    frmUsing->setEnabled(lists && !IsExistingObject());
    if (QLabel* label = LabelOf(frmUsing))
        label->setEnabled(lists && !IsExistingObject());
}

void TfmIndexTypeView::ValidateForm()
{
    TObjectEditor::ValidateForm();
    RequireText(frmUsing->smmEdit, Tr("Implementation object"));
    Require(!frmOperators->SelectedCaptions().isEmpty(), &frmOperators->Selected(), gbOperators->title());
    // Servers before release 9 cannot change an index type that is in use.
    if (GetDatabase().ServerVersion < Oracle9i)
        RefuseIfInUse();
}

void TfmIndexTypeView::LoadItem(TOraIndexType& type)
{
    const TOraIndexTypeProperties& values = type.GetProperties();
    cbOperatorSchema->SelectText(type.NameSpace());
    QStringList operators;
    for (const TOraSupportedBinding& binding : *values.Operators)
        operators << OperatorOf(binding);
    operators.removeDuplicates();
    FillOperators();
    const TUpdateLock lock(*frmOperators);
    for (const QString& name : operators)
        if (!frmOperators->SelectItemByCaption(name))
            frmOperators->AddSelectedItem(name, ObjectKind::Operator);
    frmUsing->SetEditorText(values.ImplementationName);
    if (!cbUsingSchema->SelectText(values.ImplementationSchema))
        cbUsingSchema->SelectText(type.NameSpace());
}

TOraIndexTypeProperties::TBindings
TfmIndexTypeView::ChosenBindings(const TOraIndexTypeProperties::TBindings& current) const
{
    const QStringList chosen = frmOperators->SelectedCaptions();
    TOraIndexTypeProperties::TBindings bindings;
    QStringList listed;
    for (const TOraSupportedBinding& binding : current) {
        if (chosen.contains(OperatorOf(binding))) {
            bindings << binding;
            listed << OperatorOf(binding);
        }
    }
    // An operator that is new to the type brings all its bindings.
    for (const QString& name : chosen) {
        TOraOperator* op =
            listed.contains(name) ? nullptr : GetDatabase().Get<TOraOperators>().FindByQualifiedName(name);
        if (!op)
            continue;
        for (TOraOperatorBinding& binding : op->GetBindings())
            bindings << TOraSupportedBinding{op->NameSpace(), op->GetName(), binding.GetName().toInt()};
    }
    return bindings;
}

void TfmIndexTypeView::StoreItem(TOraIndexType& type)
{
    TOraIndexTypeProperties& values = type.GetProperties();
    values.Operators = ChosenBindings(values.Operators);
    values.ImplementationSchema = cbUsingSchema->currentText();
    values.ImplementationName = frmUsing->GetEditorText().trimmed();
}

} // namespace quillon
