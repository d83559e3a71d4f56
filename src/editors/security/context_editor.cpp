#include "editors/security/context_editor.h"

#include "metadata/core/versions.h"
#include "metadata/schemas/schema.h"
#include "metadata/units/package.h"

namespace quillon {
namespace {

/// The access types in the order of the radio items.
const QStringList& AccessTypes()
{
    static const QStringList value{"ACCESSED LOCALLY", "ACCESSED GLOBALLY", "INITIALIZED EXTERNALLY",
                                   "INITIALIZED GLOBALLY"};
    return value;
}

constexpr int VisibleRows = 14;

} // namespace

TfmContextView::TfmContextView()
{
    tsObject->SetCaption("&Context");
    rgContextType->SetColumns(2);
    rgContextType->SetItemIndex(0);
    for (QComboBox* combo : {static_cast<QComboBox*>(cbPackageSchema), static_cast<QComboBox*>(cbPackageName)}) {
        combo->setMaxVisibleItems(VisibleRows);
        Localizer.Exclude(combo);
    }
    Lay(paObject, Column{Row{Form{{"&Package schema", cbPackageSchema}, {"Package name", cbPackageName}}, Stretch{}},
                         Row{rgContextType, Stretch{}}, chReplaceIfExists, Stretch{}});
    aDepTree->setVisible(false);
    WatchEdits({cbPackageName, rgContextType});
    WhenChanged(cbPackageSchema, [this] {
        if (IsLoading())
            return;
        WhileLoading([this] { FillPackages(); });
        SetModified(true);
    });
}

void TfmContextView::DatabaseChanged()
{
    TObjectEditor::DatabaseChanged();
    TOraDatabase* database = GetManagerDatabase();
    if (!database)
        return;
    WhileLoading([this] {
        const QString schema = cbPackageSchema->currentText();
        FillSchemas();
        if (!schema.isEmpty())
            cbPackageSchema->setEditText(schema);
    });
    rgContextType->setEnabled(database->HasCatalogPrivileges && database->ServerVersion > Oracle9i);
}

void TfmContextView::UpdateTabs()
{
    TObjectEditor::UpdateTabs();
    aDepTree->setEnabled(false);
}

void TfmContextView::FillSchemas()
{
    const QStringList schemas = GetDatabase().Get<TOraSchemas>().EnsureNamesRefreshed().GetNameList();
    cbPackageSchema->clear();
    for (const QString& schema : schemas)
        cbPackageSchema->Add(schema, ObjectKind::Schema);
    cbPackageSchema->setCurrentIndex(-1);
}

void TfmContextView::FillPackages()
{
    const QString schema = cbPackageSchema->currentText().trimmed();
    cbPackageName->clear();
    TOraPackages& packages = GetDatabase().Get<TOraPackages>();
    packages.EnsureNamesRefreshed();
    for (const TOraPackage& package : packages)
        if (package.NameSpace().compare(schema, Qt::CaseInsensitive) == 0)
            cbPackageName->Add(package.GetName(), ObjectKind::Package);
    if (cbPackageName->count() > 0)
        cbPackageName->setCurrentIndex(0);
    else
        cbPackageName->setEditText({});
}

void TfmContextView::LoadItem(TOraContext& context)
{
    const TOraContextProperties& values = context.GetProperties();
    FillSchemas();
    cbPackageSchema->setEditText(values.Schema);
    FillPackages();
    cbPackageName->setEditText(values.Package);
    if (const int index = int(AccessTypes().indexOf(values.AccessType->toUpper())); index >= 0)
        rgContextType->SetItemIndex(index);
    chReplaceIfExists->setChecked(true);
    chReplaceIfExists->setEnabled(false);
}

void TfmContextView::ValidateForm()
{
    TObjectEditor::ValidateForm();
    RequireText(cbPackageName, Tr("Package name"));
    RequireText(cbPackageSchema, Tr("&Package schema"));
}

void TfmContextView::StoreItem(TOraContext& context)
{
    TOraContextProperties& values = context.GetProperties();
    values.Schema = cbPackageSchema->currentText().trimmed();
    values.Package = cbPackageName->currentText().trimmed();
    values.AccessType = AccessTypes().value(rgContextType->ItemIndex(), AccessTypes().first());
    context.ReplaceExisting = chReplaceIfExists->isChecked();
}

void TfmContextView::AfterObjectApplied(TOraCollectionItemBase& /*item*/)
{
    chReplaceIfExists->setChecked(true);
    chReplaceIfExists->setEnabled(false);
}

} // namespace quillon
