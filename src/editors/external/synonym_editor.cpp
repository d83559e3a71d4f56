#include "editors/external/synonym_editor.h"

#include "editors/framework/select_object_dialog.h"
#include "metadata/core/names.h"
#include "metadata/core/versions.h"
#include "metadata/external/database_link.h"
#include "server/server.h"

namespace quillon {
namespace {

QString DefaultRow()
{
    return GetLocalizedText("sDefaultBr", "< Default >");
}

/// A synonym's target as the user may type or paste it: no blanks around it, and no quotes.
QString CleanObjectName(const QString& typed)
{
    return typed.trimmed().remove('"');
}

} // namespace

TfmSynonymView::TfmSynonymView()
{
    tsObject->SetCaption("&Synonym");
    Lay(paObject, Column{cbPublicSynonym,
                         Form{{"Object sc&hema", cbObjSchema},
                              {"&Object name", Row{Grow{edObject}, btSelect}},
                              {"DB Link name", cbDBLink}},
                         Stretch{}});
    WatchEdits({cbObjSchema, edObject});
    WhenClicked(cbPublicSynonym, [this] { PublicClicked(); });
    WhenChanged(cbSchema, [this] { SchemaChanged(); });
    WhenChanged(cbDBLink, [this] { LinkChanged(); });
    WhenClicked(btSelect, [this] { SelectTarget(); });
}

void TfmSynonymView::DatabaseChanged()
{
    TObjectEditor::DatabaseChanged();
    WhileLoading([this] {
        const QString schema = cbObjSchema->currentText();
        cbObjSchema->clear();
        cbObjSchema->Add(DefaultRow(), ObjectKind::Schema);
        cbDBLink->clear();
        cbDBLink->Add(DefaultRow(), ObjectKind::DatabaseLink);
        if (!GetManagerDatabase())
            return;
        for (const QString& name : Server().GetSchemaNames(GetManagerDatabase()))
            cbObjSchema->Add(name, ObjectKind::Schema);
        for (const QString& name : GetDatabase().Get<TOraDatabaseLinks>().EnsureNamesRefreshed().GetNameList({}))
            cbDBLink->Add(name, ObjectKind::DatabaseLink);
        cbObjSchema->SelectText(schema);
        if (cbObjSchema->currentIndex() < 0)
            cbObjSchema->setCurrentIndex(0);
    });
}

void TfmSynonymView::SetTarget(const TObjectKey& target, bool isPublic)
{
    if (!cbObjSchema->SelectText(target.Owner)) {
        cbObjSchema->Add(target.Owner, ObjectKind::Schema);
        cbObjSchema->SelectText(target.Owner);
    }
    edObject->setText(target.Name);
    cbPublicSynonym->setChecked(isPublic);
    PublicClicked();
}

void TfmSynonymView::UpdateTabs()
{
    TObjectEditor::UpdateTabs();
    const bool isNew = !IsExistingObject();
    cbSchema->setEnabled(isNew && !cbPublicSynonym->isChecked());
    cbPublicSynonym->setEnabled(isNew);
    // Before 9i an existing synonym can only be dropped and made again, which its dependants would not survive.
    const bool readOnly = !isNew && GetManagerDatabase() && GetDatabase().ServerVersion < Oracle9i;
    for (QWidget* control : std::initializer_list<QWidget*>{cbObjSchema, edObject, btSelect, cbDBLink})
        control->setEnabled(!readOnly);
}

void TfmSynonymView::PublicClicked()
{
    if (cbPublicSynonym->isChecked())
        SelectSchema(PublicOwner);
    else
        cbSchema->setCurrentIndex(0);
    cbSchema->setEnabled(!IsExistingObject() && !cbPublicSynonym->isChecked());
    SetModified(true);
}

void TfmSynonymView::SchemaChanged()
{
    if (GetManagerDatabase())
        cbSchema->setItemText(0, GetDatabase().GetCurrentUserName());
    {
        const QSignalBlocker quiet(cbPublicSynonym);
        cbPublicSynonym->setChecked(cbSchema->currentText() == PublicOwner);
    }
    SetModified(true);
}

void TfmSynonymView::LinkChanged()
{
    // Behind a link the object's schema is one of the remote database, which only the user knows.
    const QString text = cbObjSchema->currentText();
    cbObjSchema->setEditable(cbDBLink->currentIndex() > 0);
    if (cbObjSchema->isEditable())
        cbObjSchema->setEditText(text);
    SetModified(true);
}

void TfmSynonymView::SelectTarget()
{
    const QString schema = cbObjSchema->currentIndex() > 0 ? cbObjSchema->currentText() : GetSchemaName();
    const std::optional<TExplorerObject> chosen = SelectDBObject(GetManagerDatabase(), {.Schema = schema});
    if (!chosen)
        return;
    edObject->setText(chosen->Name);
    if (!cbObjSchema->SelectText(chosen->Owner)) {
        cbObjSchema->Add(chosen->Owner, ObjectKind::Schema);
        cbObjSchema->SelectText(chosen->Owner);
    }
}

QString TfmSynonymView::TargetOwner() const
{
    const QString text = cbObjSchema->currentText().trimmed();
    return text.isEmpty() || text == DefaultRow() ? GetSchemaName() : text;
}

void TfmSynonymView::ValidateForm()
{
    TObjectEditor::ValidateForm();
    RequireText(edObject);
    const QString schema = cbObjSchema->currentText().trimmed();
    Require(!cbPublicSynonym->isChecked() || !(schema.isEmpty() || schema == DefaultRow()), cbObjSchema);
    // Before release 9.2 a synonym in use cannot be replaced.
    if (GetDatabase().ServerVersion < Oracle9iR2)
        RefuseIfInUse();
}

void TfmSynonymView::InitNewObject(const TNewObjectRequest&)
{
    m_openedSchema = GetSchemaName();
}

void TfmSynonymView::AfterObjectApplied(TOraCollectionItemBase& item)
{
    const QString opened = std::exchange(m_openedSchema, {});
    if (opened.isEmpty() || opened == PublicOwner || item.NameSpace() != PublicOwner || !cbPublicSynonym->isChecked())
        return;
    ShowInformationBox(FormatLocalizedText("sSynonymMove", "The \"%s\" synonym was moved to the \"%s\" schema",
                                           item.GetName(), PublicOwner));
}

void TfmSynonymView::LoadItem(TOraSynonym& synonym)
{
    const TOraSynonymProperties& values = synonym.GetProperties();
    cbPublicSynonym->setChecked(values.IsPublic);
    cbDBLink->setCurrentIndex(0);
    if (!values.DBLink->isEmpty() && !cbDBLink->SelectText(values.DBLink)) {
        cbDBLink->Add(values.DBLink, ObjectKind::DatabaseLink);
        cbDBLink->SelectText(values.DBLink);
    }
    cbObjSchema->setEditable(cbDBLink->currentIndex() > 0);
    if (!cbObjSchema->SelectText(values.TargetOwner)) {
        cbObjSchema->Add(values.TargetOwner, ObjectKind::Schema);
        cbObjSchema->SelectText(values.TargetOwner);
    }
    edObject->setText(values.TargetName);
}

void TfmSynonymView::StoreItem(TOraSynonym& synonym)
{
    TOraSynonymProperties& values = synonym.GetProperties();
    values.TargetOwner = TargetOwner();
    values.TargetName = CleanObjectName(edObject->text());
    values.IsPublic = cbPublicSynonym->isChecked();
    values.DBLink = cbDBLink->currentIndex() > 0 ? cbDBLink->currentText() : QString();
    values.OrReplace = IsExistingObject();
}

} // namespace quillon
