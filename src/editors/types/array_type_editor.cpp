#include "editors/types/array_type_editor.h"

#include "controls/core/busy_cursor.h"
#include "metadata/core/data_types.h"
#include "metadata/core/names.h"
#include "metadata/types/object_type.h"
#include "server/class_factory.h"
#include "server/server.h"

#include <QRegularExpressionValidator>

namespace quillon {
namespace {

void Enable(QWidget* control, bool enabled)
{
    control->setEnabled(enabled);
    if (QLabel* label = LabelOf(control))
        label->setEnabled(enabled);
}

/// Gives a size box its first value when it becomes usable, and empties it when it is not.
void EnableSize(QLineEdit& box, bool enabled, const QString& first)
{
    if (enabled && !box.isEnabled())
        box.setText(first);
    if (!enabled)
        box.clear();
    Enable(&box, enabled);
}

} // namespace

TfmArrayTypesView::TfmArrayTypesView()
{
    tsObject->SetCaption("&Array Type");
    for (QLineEdit* box : {seLength, seScale})
        box->setValidator(new QRegularExpressionValidator(QRegularExpression("\\d{0,10}"), box));
    Lay(gbDataType, Form{{"Type", cbDataType},
                         {"Size", Row{seLength, "Scale", seScale, Stretch{}}},
                         {"Object schema", cbDataTypeSchema},
                         {"Object", cbObject}});
    Lay(paType, Column{Row{rbVArray, rbNestedTable, Stretch{}}, Form{{"Array size", Row{seArraySize, Stretch{}}}},
                       gbDataType, Stretch{}});
    Lay(paObject, Column{Grow{WithErrorPanel(paType)}});
    rbVArray->setChecked(true);
    seArraySize->SetValue(1);
    WatchEdits({rbVArray, rbNestedTable, seArraySize, seLength, seScale, cbObject});
    WhenChanged({rbVArray, rbNestedTable}, [this] { Enable(seArraySize, rbVArray->isChecked()); });
    WhenChanged(cbDataType, [this] {
        if (!IsLoading())
            DataTypeChanged();
    });
    WhenChanged(cbDataTypeSchema, [this] {
        if (!IsLoading())
            FillObjects();
        SetModified(true);
    });
}

void TfmArrayTypesView::DatabaseChanged()
{
    TObjectEditor::DatabaseChanged();
    WhileLoading([this] {
        cbDataTypeSchema->clear();
        if (GetManagerDatabase()) {
            for (const QString& name : Server().GetSchemaNames(GetManagerDatabase()))
                cbDataTypeSchema->Add(name, ObjectKind::Schema);
        }
        FillDataTypes();
    });
    DataTypeChanged();
}

void TfmArrayTypesView::FillDataTypes()
{
    QStringList names;
    for (OraDataType type : OraDataTypeList(GetManagerDatabase() ? *GetDatabase().ServerVersion : 0))
        names << FormatOraDataType(type);
    names.removeDuplicates();
    names.sort();
    cbDataType->clear();
    for (const QString& name : names)
        cbDataType->Add(name, ObjectKind::Field);
    cbDataType->Add(RefType, ObjectKind::ObjectType);
    cbDataType->Add(NestedObject, ObjectKind::ObjectType);
    cbDataType->setCurrentIndex(0);
}

bool TfmArrayTypesView::IsObjectElement() const
{
    return cbDataType->currentText() == RefType || cbDataType->currentText() == NestedObject;
}

void TfmArrayTypesView::FillObjects()
{
    const QString selected = cbObject->currentText();
    cbObject->clear();
    if (!GetManagerDatabase() || cbDataTypeSchema->currentText().isEmpty())
        return;
    TOraCollectionBase& types = GetDatabase().Get<TOraObjectTypes>().EnsureNamesRefreshed();
    for (const QString& name : types.GetNameList(cbDataTypeSchema->currentText()))
        cbObject->Add(name, ObjectKind::ObjectType);
    cbObject->SelectText(selected);
}

void TfmArrayTypesView::DataTypeChanged()
{
    if (cbDataType->currentText().isEmpty())
        return;
    const bool objects = IsObjectElement();
    const OraDataType type = OraDataTypeFromName(cbDataType->currentText());
    EnableSize(*seLength, !objects && (OraDataTypeHasLength(type) || OraDataTypeHasPrecision(type)), "1");
    EnableSize(*seScale, !objects && OraDataTypeHasScale(type), "0");
    Enable(cbDataTypeSchema, objects);
    Enable(cbObject, objects);
    if (objects) {
        if (cbDataTypeSchema->currentIndex() < 0)
            cbDataTypeSchema->setCurrentIndex(0);
        FillObjects();
    } else {
        cbObject->clear();
    }
    SetModified(true);
}

void TfmArrayTypesView::UpdateTabs()
{
    TObjectEditor::UpdateTabs();
    Enable(seArraySize, rbVArray->isChecked());
}

void TfmArrayTypesView::ValidateForm()
{
    TObjectEditor::ValidateForm();
    if (cbObject->isEnabled())
        RequireText(cbObject);
}

void TfmArrayTypesView::LoadItem(TOraArrayType& type)
{
    const TOraArrayTypeProperties& values = type.GetProperties();
    (type.CollectionKind == ArrayTypeKind::NestedTable ? rbNestedTable : rbVArray)->setChecked(true);
    if (!values.ElemTypeOwner->isEmpty()) {
        cbDataType->SelectText(values.IsRef ? RefType : NestedObject);
        if (!cbDataTypeSchema->SelectText(values.ElemTypeOwner)) {
            cbDataTypeSchema->Add(values.ElemTypeOwner, ObjectKind::Schema);
            cbDataTypeSchema->SelectText(values.ElemTypeOwner);
        }
        DataTypeChanged();
        if (!cbObject->SelectText(values.ElemTypeName)) {
            cbObject->Add(values.ElemTypeName, ObjectKind::ObjectType);
            cbObject->SelectText(values.ElemTypeName);
        }
    } else {
        if (!cbDataType->SelectText(values.ElemTypeName)) {
            cbDataType->Add(values.ElemTypeName, ObjectKind::Field);
            cbDataType->SelectText(values.ElemTypeName);
        }
        DataTypeChanged();
        const OraDataType element = OraDataTypeFromName(values.ElemTypeName);
        if (OraDataTypeHasLength(element) && !values.Length->isEmpty())
            seLength->setText(values.Length);
        else if (OraDataTypeHasPrecision(element) && !values.Precision->isEmpty())
            seLength->setText(values.Precision);
        if (OraDataTypeHasScale(element) && !values.Scale->isEmpty())
            seScale->setText(values.Scale);
    }
    bool isNumber = false;
    const qint64 limit = values.UpperBound->toLongLong(&isNumber);
    seArraySize->SetValue(isNumber ? limit : 1);
    Enable(seArraySize, rbVArray->isChecked());
    ShowCompileError(type, nullptr);
}

void TfmArrayTypesView::StoreItem(TOraArrayType& type)
{
    TOraArrayTypeProperties& values = type.GetProperties();
    type.CollectionKind = rbNestedTable->isChecked() ? ArrayTypeKind::NestedTable : ArrayTypeKind::VaryingArray;
    const bool objects = IsObjectElement();
    values.ElemTypeOwner = objects ? cbDataTypeSchema->currentText() : QString();
    values.ElemTypeName = objects ? cbObject->currentText() : cbDataType->currentText();
    values.UpperBound = rbVArray->isChecked() ? QString::number(seArraySize->Value()) : QString();
    const OraDataType element = OraDataTypeFromName(cbDataType->currentText());
    const QString size = seLength->isEnabled() ? seLength->text() : QString();
    values.Length = OraDataTypeHasLength(element) ? size : QString();
    values.Precision = OraDataTypeHasPrecision(element) ? size : QString();
    values.Scale = seScale->isEnabled() ? seScale->text() : QString();
    values.IsRef = cbDataType->currentText() == RefType;
}

void TfmArrayTypesView::ObjectNotReloaded(const QString& owner, const QString& name)
{
    // The server keeps a collection type that fails to compile as an object type, with its name in capitals unless it
    // was quoted.
    const QString stored = StoredIdentifier(name);
    const QString shown = "\"" + owner + "." + stored + "\"";
    ShowErrorBox(FormatLocalizedText(
        "sErrorCompileArray",
        "The error(s) ocurred when compiling array type %s.\r\n%s has been moved by server and is available for "
        "editing at the Object types.",
        shown, shown));
    TOraObjectTypes& types = GetDatabase().Get<TOraObjectTypes>();
    {
        const TBusyCursor busy;
        types.Refresh();
    }
    if (TOraCollectionItemBase* moved = types.FindItem(stored, owner))
        ClassFactory().OpenEditor(TExplorerObject::CreateFromItem(*moved));
    SetModified(false);
    QMetaObject::invokeMethod(
        this, [this] { Shell()->close(); }, Qt::QueuedConnection);
    throw EAbort();
}

} // namespace quillon
