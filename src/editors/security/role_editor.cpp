#include "editors/security/role_editor.h"

#include "metadata/schemas/schema.h"
#include "metadata/units/package.h"

namespace quillon {

TfmRoleView::TfmRoleView()
{
    tsObject->SetCaption("&Role");
    frmAuth->SetRoleMode(true);
    Lay(paObject, Column{Row{frmAuth, Stretch{}}, Stretch{}});
    frmAuth->OnChanged.Subscribe(this, [this](QObject* sender) { FramePartChanged(sender); });
}

void TfmRoleView::DatabaseChanged()
{
    TObjectEditor::DatabaseChanged();
    TOraDatabase* database = GetManagerDatabase();
    if (!database)
        return;
    WhileLoading([&] {
        frmAuth->cbPcgSchema->clear();
        for (const QString& schema : database->Get<TOraSchemas>().EnsureNamesRefreshed().GetNameList())
            frmAuth->cbPcgSchema->Add(schema, ObjectKind::Schema);
        frmAuth->cbPcgSchema->setCurrentIndex(frmAuth->cbPcgSchema->count() > 0 ? 0 : -1);
        FillPackages();
    });
}

void TfmRoleView::FillPackages()
{
    const QString schema = frmAuth->GetPackageSchema();
    QComboBox& packages = *frmAuth->cbPackage;
    packages.clear();
    if (!GetManagerDatabase())
        return;
    TOraPackages& all = GetDatabase().Get<TOraPackages>();
    all.EnsureNamesRefreshed();
    for (const TOraPackage& package : all)
        if (package.NameSpace() == schema)
            frmAuth->cbPackage->Add(package.GetName(), ObjectKind::Package);
    packages.setCurrentIndex(packages.count() > 0 ? 0 : -1);
}

void TfmRoleView::FramePartChanged(QObject* sender)
{
    if (IsLoading())
        return;
    if (sender == frmAuth->cbPcgSchema) {
        WhileLoading([this] { FillPackages(); });
        return;
    }
    if (sender == frmAuth->cbPackage && frmAuth->GetPackage().isEmpty())
        return;
    SetModified(true);
}

void TfmRoleView::InitNewObject(const TNewObjectRequest& /*request*/)
{
    frmAuth->SetMethod(TAuthenticationFrame::Password);
}

void TfmRoleView::LoadItem(TOraRole& role)
{
    frmAuth->SetMethod(int(*role.IdentificationKind));
    frmAuth->SetPassword(role.Password);
    if (!role.UsingSchema->isEmpty()) {
        frmAuth->cbPcgSchema->setCurrentText(role.UsingSchema);
        FillPackages();
        frmAuth->cbPackage->setCurrentText(role.UsingPackage);
    }
}

void TfmRoleView::ValidateForm()
{
    TObjectEditor::ValidateForm();
    // The verification is named whether the password is missing or differs.
    if (frmAuth->InvalidField()) {
        Require(false, frmAuth->edPassword, Tr("&Verify password"));
    }
    if (frmAuth->GetMethod() == TAuthenticationFrame::Application)
        RequireText(frmAuth->cbPackage, Tr("Package"));
}

void TfmRoleView::StoreItem(TOraRole& role)
{
    role.IdentificationKind = RoleIdentification(frmAuth->GetMethod());
    role.Password = frmAuth->GetPassword();
    role.UsingSchema = frmAuth->GetPackageSchema();
    role.UsingPackage = frmAuth->GetPackage();
}

} // namespace quillon
