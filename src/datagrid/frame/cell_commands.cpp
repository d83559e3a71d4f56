#include "datagrid/frame/parts.h"

#include "controls/editors/file_dialogs.h"
#include "foundation/files.h"

#include <QFile>
#include <QUuid>

namespace quillon {
namespace {

const QString AnyFile = QStringLiteral("Any file (*.*)|*.*");

void SetFocusedFieldValue(TBaseDataFrame& frame, const TValue& value)
{
    frame.dgData->PostEditor();
    TField& field = *frame.GetFocusedField();
    TDataSet& data = field.DataSet();
    const QList<TBookmark> records = SelectedRecords(frame, *frame.GetFocusedLevel());
    if (records.size() <= 1 && data.IsEditing())
        return field.SetValue(value);

    data.CheckBrowseMode();
    const TBookmark current = data.Bookmark();
    const TControlsLock lock(data);
    for (const TBookmark record : records) {
        if (!data.GotoBookmark(record))
            continue;
        RunReportingErrors([&] {
            data.Edit();
            field.SetValue(value);
            data.Post();
        });
        data.Cancel();
    }
    data.GotoBookmark(current);
}

void LoadBlob(TBaseDataFrame& frame)
{
    const auto fileName = PromptOpenFile(&frame, {.Title = Tr("Load BLOB field data"), .Filter = AnyFile});
    TField* field = frame.GetFocusedField();
    if (!fileName || !field)
        return;
    const auto file = OpenFileStream(*fileName);
    field->DataSet().Edit();
    field->LoadFromStream(*file);
    field->DataSet().Post();
}

void SaveBlob(TBaseDataFrame& frame)
{
    const auto fileName = PromptSaveFile(&frame, {.Title = Tr("Save BLOB field data"), .Filter = AnyFile});
    if (!fileName || !frame.GetFocusedField())
        return;
    TSafeFile file(*fileName);
    frame.GetFocusedField()->SaveToStream(file);
    file.Commit();
}

} // namespace

bool CanSetFocusedField(const TBaseDataFrame& frame)
{
    const TField* field = frame.GetFocusedField();
    return field && !field->ReadOnly && !field->DataSet().IsEmpty() && frame.GetFocusedLevel()->CanEdit();
}

void InstallCellCommands(TBaseDataFrame& frame)
{
    const auto add = [&frame](TAction* action, TValue (*value)(), bool (*fits)(const TField&)) {
        frame.WhenExecuted(action, [&frame, value] { SetFocusedFieldValue(frame, value()); });
        frame.EnableWhen(action,
                         [&frame, fits] { return CanSetFocusedField(frame) && fits(*frame.GetFocusedField()); });
    };
    add(
        frame.aSetToNull, [] { return TValue(); },
        [](const TField& field) { return !field.IsNull() && !field.Required; });
    add(
        frame.aSetToEmptyString, [] { return TValue(""); },
        [](const TField& field) { return field.Family() == FieldFamily::Text || field.IsMemo(); });
    add(
        frame.aSetToNow, [] { return TValue(QDateTime::currentDateTime()); },
        [](const TField& field) { return field.Family() == FieldFamily::DateTime; });
    add(
        frame.aSetToGUID, [] { return TValue(QUuid::createUuid().toString().toUpper()); },
        [](const TField& field) { return field.DataType == TFieldType::ftGuid; });
    frame.aSetToGUID->setVisible(false);

    const auto onBlob = [&frame] {
        const TField* field = frame.GetFocusedField();
        return field && IsBlobField(*field) && !field->DataSet().IsEmpty();
    };
    frame.EnableWhen({frame.aEditBlob, frame.aSaveBlob}, onBlob);
    frame.EnableWhen(frame.aLoadBlob, [&frame, onBlob] { return onBlob() && CanSetFocusedField(frame); });
    frame.WhenExecuted(frame.aLoadBlob, [&frame] { LoadBlob(frame); });
    frame.WhenExecuted(frame.aSaveBlob, [&frame] { SaveBlob(frame); });
    frame.WhenExecuted(frame.aEditBlob, [&frame] { frame.Pages->SetActivePage(frame.tsBlobView); });
    frame.dgData->Context().OnEditBlob =
        frame.dgData->Context().OnCellDoubleClick = [&frame](TGridLevel&, int) { frame.aEditBlob->Execute(); };
}

} // namespace quillon
