#include "editors/extensions/operator_binding.h"

#include "editors/framework/select_object_dialog.h"
#include "metadata/core/data_types.h"
#include "metadata/core/names.h"
#include "metadata/database/database.h"
#include "metadata/types/object_type.h"
#include "server/prompts.h"
#include "server/server.h"

#include <QKeyEvent>

namespace quillon {
namespace {

constexpr int BindingHelpContext = 5724;

void FillSchemas(TImageComboBox& box, const QStringList& schemas, bool withDefault)
{
    box.clear();
    if (withDefault)
        box.Add(GetLocalizedText("sDefaultBr", "< Default >"), ObjectKind::Schema);
    for (const QString& schema : schemas)
        box.Add(schema, ObjectKind::Schema);
}

/// The names of the chosen schema's types, or those of the built-in and ANSI types.
QStringList TypeNames(TOraDatabase& database, const QString& schema)
{
    QStringList names;
    if (schema.isEmpty()) {
        for (const OraDataType type : OraBuiltInTypeList(database.ServerVersion) + OraAnsiTypeList())
            names << FormatOraDataType(type);
    } else {
        for (TOraCollectionBase* types :
             std::initializer_list<TOraCollectionBase*>{&database.Get<TOraTypes>(), &database.Get<TOraObjectTypes>()})
            for (const QString& name : types->EnsureNamesRefreshed().GetNameList(schema))
                names << MakeQualifiedName(name, schema);
    }
    names.removeDuplicates();
    names.sort();
    return names;
}

} // namespace

// The row

TOperatorBindingRow TOperatorBindingRow::Of(TOraOperatorBinding& binding)
{
    return {.Name = binding.GetName(),
            .ArgumentTypes = binding.GetProperties().ArgumentTypes,
            .ReturnType = MakeQualifiedName(binding.ReturnType, binding.ReturnSchema),
            .FunctionName = binding.FunctionName,
            .Kind = binding.ImplementationKind,
            .PrimaryOperator = binding.PrimaryOperator,
            .ScanContextSchema = binding.ImplementationTypeSchema,
            .ScanContextType = binding.ImplementationType};
}

void TOperatorBindingRow::StoreInto(TOraOperatorBinding& binding) const
{
    binding.GetProperties().ArgumentTypes = ArgumentTypes;
    const bool qualified = ReturnType.contains(u'.');
    binding.ReturnSchema = qualified ? ExtractQualifierPart(ReturnType) : QString();
    binding.ReturnType = qualified ? ExtractNamePart(ReturnType) : ReturnType;
    binding.FunctionName = FunctionName;
    binding.ImplementationKind = Kind;
    const bool ancillary = Kind == BindingImplementation::Ancillary;
    const bool context = Kind == BindingImplementation::IndexContext;
    binding.PrimaryOperator = ancillary ? PrimaryOperator : QString();
    binding.ImplementationTypeSchema = context ? ScanContextSchema : QString();
    binding.ImplementationType = context ? ScanContextType : QString();
}

QString TOperatorBindingRow::ImplementationText() const
{
    switch (Kind) {
    case BindingImplementation::Ancillary:
        return PrimaryOperator;
    case BindingImplementation::IndexContext:
        return MakeQualifiedName(ScanContextType, ScanContextSchema);
    case BindingImplementation::Function:
        break;
    }
    return {};
}

// The dialog

TfmOperatorBind::TfmOperatorBind(TOraDatabase& database, const QString& operatorName)
    : m_database(database), m_operatorName(operatorName)
{
    SetCaption("Add Operator Binding");
    SetHelpContext(this, BindingHelpContext);
    frmArguments->SetLeftCaption(Tr("Available types"));
    frmArguments->SetRightCaption(Tr("Argument types"));
    Lay(gbArguments, Column{Form{{"Object types schema name", cbTypeSchema}}, Grow{Flush{frmArguments}},
                            Form{{"Return type", cbReturnType}}});
    Lay(gbImplementation, Form{{"Implementation object schema", cbImpSchema},
                               {"Implementation object name", Row{Grow{edFuncName}, btSelectObject}}});
    Lay(gbImplementationType,
        Column{Row{rbDefault, rbAncillary, rbContext, Stretch{}}, Form{{" Ancillary operator schema", cbAncSchema},
                                                                       {" A&ncillary operator ", cbAncName},
                                                                       {" Scan context schema ", cbScanSchema},
                                                                       {" &Scan context ", cbScanContext}}});
    Lay(this, Column{Grow{gbArguments}, gbImplementation, gbImplementationType, OkCancelFrame});

    const QStringList schemas = Server().GetSchemaNames(&database);
    FillSchemas(*cbTypeSchema, schemas, true);
    for (TImageComboBox* box : {cbImpSchema, cbAncSchema, cbScanSchema})
        FillSchemas(*box, schemas, false);
    cbImpSchema->SelectText(database.GetCurrentUserName());
    cbAncSchema->setCurrentIndex(-1);
    cbScanSchema->setCurrentIndex(-1);
    cbTypeSchema->setCurrentIndex(0);
    FillTypes();
    rbDefault->setChecked(true);
    UpdateKind();

    WhenChanged(cbTypeSchema, [this] { FillTypes(); });
    When(frmArguments, &TExtraDualList::Changed, [this] { FillTypes(); });
    WhenChanged({rbDefault, rbAncillary, rbContext}, [this] { UpdateKind(); });
    When(cbAncName, &TImageComboBox::PopupOpening, [this] { FillAncillaryOperators(); });
    WhenChanged(cbAncSchema, [this] { FillAncillaryOperators(); });
    WhenChanged(cbScanSchema, [this] { FillScanContexts(); });
    WhenClicked(btSelectObject, [this] { SelectFunction(); });
}

void TfmOperatorBind::FillTypes()
{
    const QString schema = cbTypeSchema->currentIndex() > 0 ? cbTypeSchema->currentText() : QString();
    const QStringList names = TypeNames(m_database, schema);
    const QStringList chosen = frmArguments->SelectedCaptions();
    const TUpdateLock lock(*frmArguments);
    frmArguments->Clear();
    for (const QString& name : names)
        if (!chosen.contains(name))
            frmArguments->AddAvailableItem(name, ObjectKind::ObjectType);
    for (const QString& name : chosen)
        frmArguments->AddSelectedItem(name, ObjectKind::ObjectType);
    if (!std::exchange(m_returnTypesFilled, true)) {
        for (const QString& name : names)
            cbReturnType->Add(name, ObjectKind::ObjectType);
        cbReturnType->setCurrentIndex(-1);
    }
}

void TfmOperatorBind::UpdateKind()
{
    const auto enable = [](std::initializer_list<QWidget*> controls, bool enabled) {
        for (QWidget* control : controls) {
            control->setEnabled(enabled);
            if (QLabel* label = LabelOf(control))
                label->setEnabled(enabled);
        }
    };
    enable({cbAncSchema, cbAncName}, rbAncillary->isChecked());
    enable({cbScanSchema, cbScanContext}, rbContext->isChecked());
}

void TfmOperatorBind::FillAncillaryOperators()
{
    cbAncName->clear();
    const QString schema = cbAncSchema->currentText();
    for (const QString& name : m_database.Get<TOraOperators>().EnsureNamesRefreshed().GetNameList(schema))
        if (name.compare(m_operatorName, Qt::CaseInsensitive) != 0)
            cbAncName->Add(name, ObjectKind::Operator);
    cbAncName->setCurrentIndex(-1);
}

void TfmOperatorBind::FillScanContexts()
{
    cbScanContext->clear();
    for (const QString& name :
         m_database.Get<TOraObjectTypes>().EnsureNamesRefreshed().GetNameList(cbScanSchema->currentText()))
        cbScanContext->Add(name, ObjectKind::ObjectType);
}

void TfmOperatorBind::SelectFunction()
{
    const std::optional<TExplorerObject> chosen =
        SelectDBObject(&m_database, {.Kind = ObjectKind::Function,
                                     .Schema = cbImpSchema->currentText(),
                                     .Kinds = {ObjectKind::Function, ObjectKind::PackageBody, ObjectKind::ObjectType}});
    if (!chosen)
        return;
    edFuncName->setText(chosen->Name);
    cbImpSchema->SelectText(chosen->Owner);
}

bool TfmOperatorBind::FormCloseQuery()
{
    if (GetModalResult() != ModalResult::Ok)
        return true;
    const auto require = [](bool valid, QWidget* control, const QString& caption) {
        if (valid)
            return;
        control->setFocus();
        RaiseInvalidInputError(caption);
    };
    const auto label = [](QWidget* control) { return LabelOf(control)->text().trimmed(); };
    require(cbTypeSchema->currentIndex() >= 0, cbTypeSchema, label(cbTypeSchema));
    require(!frmArguments->SelectedCaptions().isEmpty(), &frmArguments->Selected(), gbArguments->title());
    require(!cbReturnType->currentText().trimmed().isEmpty(), cbReturnType, label(cbReturnType));
    require(!cbImpSchema->currentText().isEmpty(), cbImpSchema, label(cbImpSchema));
    require(!edFuncName->text().trimmed().isEmpty(), edFuncName, label(edFuncName));
    if (rbAncillary->isChecked()) {
        require(!cbAncSchema->currentText().isEmpty(), cbAncSchema, label(cbAncSchema));
        require(!cbAncName->currentText().isEmpty(), cbAncName, label(cbAncName));
    }
    if (rbContext->isChecked()) {
        require(!cbScanSchema->currentText().isEmpty(), cbScanSchema, label(cbScanSchema));
        require(!cbScanContext->currentText().isEmpty(), cbScanContext, label(cbScanContext));
    }
    // Enter in the name of the function does not close the dialog.
    return !edFuncName->hasFocus();
}

TOperatorBindingRow TfmOperatorBind::GetRow() const
{
    const BindingImplementation kind = rbAncillary->isChecked() ? BindingImplementation::Ancillary
                                       : rbContext->isChecked() ? BindingImplementation::IndexContext
                                                                : BindingImplementation::Function;
    return {.ArgumentTypes = frmArguments->SelectedCaptions(),
            .ReturnType = cbReturnType->currentText().trimmed(),
            .FunctionName = QuoteTypedName(edFuncName->text().trimmed(), cbImpSchema->currentText()),
            .Kind = kind,
            .PrimaryOperator = kind == BindingImplementation::Ancillary
                                   ? MakeQualifiedName(cbAncName->currentText(), cbAncSchema->currentText())
                                   : QString(),
            .ScanContextSchema = kind == BindingImplementation::IndexContext ? cbScanSchema->currentText() : QString(),
            .ScanContextType = kind == BindingImplementation::IndexContext ? cbScanContext->currentText() : QString()};
}

bool ShowOperatorBindDialog(TOperatorBindingRow& row, TOraDatabase& database, const QString& operatorName)
{
    FormPtr<TfmOperatorBind> dialog = CreateForm<TfmOperatorBind>(database, operatorName);
    if (dialog->ShowModal() != ModalResult::Ok)
        return false;
    const QString name = row.Name;
    row = dialog->GetRow();
    row.Name = name;
    return true;
}

} // namespace quillon
