/*
 * Keeps a data set's rows in memory, filled one record at a time or copied whole from another data
 * set. Both ways end in AddRow(), and the set must be open before a row goes in, so the
 * constructor and CopyFrom() call Open() first. Required values are checked in InternalPost()
 * alone, not for appended or copied rows.
 */
#include "dataset/memory_data_set.h"

#include "foundation/localized_text.h"

namespace quillon {

TMemoryDataSet::TMemoryDataSet(QList<TFieldDef> fields, const std::vector<TRow>& rows) : FieldDefs(std::move(fields))
{
    Open();
    for (const TRow& row : rows)
        AppendRecord(row);
}

void TMemoryDataSet::AppendRecord(TRow values)
{
    CheckBrowseMode();
    // Pads a short row with NULLs and cuts a long one, so that each field's index is valid below.
    values.resize(FieldCount());
    for (const TField& field : Fields())
        values[field.Index()] = field.Convert(values[field.Index()]);
    AddRow(values);
    Notify(DataChange::RowsAppended);
}

void TMemoryDataSet::CopyFrom(TDataSet& source)
{
    const TControlsLock lock(*this);
    const TControlsLock sourceLock(source);
    Close();
    FieldDefs = source.Definitions();
    Open();
    for (TField& field : Fields()) {
        const TField& model = source.Field(field.Index());
        field.DisplayLabel = model.DisplayLabel;
        field.DisplayWidth = model.DisplayWidth;
        field.DisplayFormat = model.DisplayFormat;
        field.Visible = model.Visible;
    }
    // Taken before the loop moves the source.
    const TBookmark place = source.Bookmark();
    for (source.First(); !source.Eof(); source.Next()) {
        TRow row;
        for (const TField& field : source.Fields())
            row.push_back(field.Value().Loaded());
        AddRow(row);
    }
    if (!source.Unidirectional)
        source.GotoBookmark(place);
}

void TMemoryDataSet::InternalPost(TRow& values, const TRow*)
{
    for (const TField& field : Fields()) {
        if (field.Required && values[field.Index()].IsNull())
            throw EError(Tr("Field '%s' must have a value", field.DisplayLabel));
    }
}

} // namespace quillon
