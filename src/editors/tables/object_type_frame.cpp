#include "editors/tables/object_type_frame.h"

#include "metadata/database/database.h"
#include "metadata/types/object_type.h"
#include "server/server.h"

namespace quillon {

TfrmObjectTypeTbl::TfrmObjectTypeTbl(QWidget* parent) : TBaseFrame(parent)
{
    cbObjectTypeOwner->setEditable(true);
    Lay(this, Form{{"Object type owner", cbObjectTypeOwner}, {"Object type name", cbObjectTypeName}});
    WhenChanged(cbObjectTypeOwner, [this] { FillTypes(); });
    When(cbObjectTypeName, &TImageComboBox::PopupClosed, [this] { OnTypeChosen(); });
}

void TfrmObjectTypeTbl::BindDatabase(TOraDatabase* database)
{
    m_database = database;
    const QSignalBlocker quiet(cbObjectTypeOwner);
    cbObjectTypeOwner->clear();
    for (const QString& name : Server().GetSchemaNames(database))
        cbObjectTypeOwner->Add(name, ObjectKind::Schema);
}

void TfrmObjectTypeTbl::FillTypes()
{
    const QString current = cbObjectTypeName->currentText();
    const QSignalBlocker quiet(cbObjectTypeName);
    cbObjectTypeName->clear();
    if (!m_database || cbObjectTypeOwner->currentText().isEmpty())
        return;
    for (const QString& name : m_database->Get<TOraObjectTypes>().GetNameList(cbObjectTypeOwner->currentText()))
        cbObjectTypeName->Add(name, ObjectKind::ObjectType);
    if (!current.isEmpty())
        cbObjectTypeName->SelectText(current);
}

void TfrmObjectTypeTbl::SelectType(const QString& owner, const QString& name)
{
    if (!cbObjectTypeOwner->SelectText(owner)) {
        cbObjectTypeOwner->Add(owner, ObjectKind::Schema);
        cbObjectTypeOwner->SelectText(owner);
    }
    FillTypes();
    if (!cbObjectTypeName->SelectText(name)) {
        cbObjectTypeName->Add(name, ObjectKind::ObjectType);
        cbObjectTypeName->SelectText(name);
    }
}

void TfrmObjectTypeTbl::DisableAll()
{
    for (QWidget* control : std::initializer_list<QWidget*>{cbObjectTypeOwner, cbObjectTypeName})
        control->setEnabled(false);
}

} // namespace quillon
