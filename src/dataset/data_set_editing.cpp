// Inserting, changing and deleting the records of a data set.

#include "dataset/data_set.h"

#include "foundation/localized_text.h"

namespace quillon {

void TDataSet::RequireModifiable() const
{
    // Checked first, as CanModify() is false for a closed data set too, which has its own message.
    RequireActive();
    if (!CanModify())
        throw EError(Tr("Cannot modify a read-only dataset"));
}

// Insert() leaves m_row alone, so the new record stands before the current one. Append() sets it
// one past the last row, and fetches everything first, or rows fetched later would follow the new
// record.
void TDataSet::BeginInsert(bool atEnd)
{
    CheckBrowseMode();
    RequireModifiable();
    BeforeInsert(*this);
    BeforeScroll(*this);
    if (atEnd) {
        FetchAll();
        m_row = static_cast<int>(Visible().size());
    }
    m_editedRow = TRow(Width());
    m_storedRow.reset();
    m_state = DataSetState::Insert;
    m_eof = false;
    Notify(DataChange::Rows);
    AfterInsert(*this);
    AfterScroll(*this);
}

void TDataSet::Edit()
{
    if (IsEditing())
        return;
    if (IsEmpty())
        return Insert();
    RequireModifiable();
    BeforeEdit(*this);
    m_editedRow = StoredRow();
    m_state = DataSetState::Edit;
    Notify(DataChange::Record);
    AfterEdit(*this);
}

void TDataSet::SetFieldValue(const TField& field, const TValue& value)
{
    if (!IsEditing())
        throw EError(Tr("Dataset not in edit or insert mode"));
    if (field.ReadOnly)
        throw EError(Tr("Field '%s' cannot be modified", field.FieldName));
    m_editedRow[field.Index()] = field.Convert(value);
    m_modified = true;
    Notify(DataChange::Record);
}

void TDataSet::Post()
{
    if (!IsEditing())
        throw EError(Tr("Dataset not in edit or insert mode"));
    BeforePost(*this);
    const bool isNew = m_state == DataSetState::Insert;
    // InternalPost() works on a copy, so that when it throws m_editedRow still holds what was
    // entered.
    TRow values = m_editedRow;
    try {
        InternalPost(values, isNew ? nullptr : &StoredRow());
    } catch (const EError& error) {
        OnPostError(*this, error);
        throw;
    }
    if (isNew)
        PlaceNewRow(m_store.Add(values));
    else
        ReplaceCurrentRow(values);
    LeaveEditing(DataChange::Record);
    AfterPost(*this);
}

// With m_all 0, 1, 2, a view of 2, 0, 1 and m_row 1, id 3 goes before id 0 in both, giving 3, 0,
// 1, 2 and 2, 3, 0, 1. The row stays there, whatever the filter and the order say, until the view
// is rebuilt.
void TDataSet::PlaceNewRow(TRowId id)
{
    const bool atEnd = m_row == std::ssize(Visible());
    m_all.insert(atEnd    ? m_all.end()
                 : m_view ? std::find(m_all.begin(), m_all.end(), Visible()[m_row])
                          : m_all.begin() + m_row,
                 id);
    if (m_view)
        m_view->insert(m_view->begin() + m_row, id);
    AddToIndexes(id, atEnd);
}

void TDataSet::ReplaceCurrentRow(const TRow& values)
{
    const TRowId id = Bookmark();
    // Each index is told while the old values are still in the store, and again once the new ones
    // are.
    for (TKeyIndex& index : m_indexes)
        index.BeforeChange(id);
    m_store.Replace(id, values);
    m_storedRow.reset();
    for (TKeyIndex& index : m_indexes)
        index.AfterChange(id);
}

void TDataSet::LeaveEditing(DataChange change)
{
    m_state = DataSetState::Browse;
    m_modified = false;
    m_editedRow.clear();
    m_storedRow.reset();
    // A cancelled append to 5 rows leaves m_row at 5, which becomes 4; without rows it becomes 0.
    m_row = std::max(std::min(m_row, static_cast<int>(Visible().size()) - 1), 0);
    Notify(change);
}

void TDataSet::Cancel()
{
    if (!IsEditing())
        return;
    BeforeCancel(*this);
    const bool wasNew = m_state == DataSetState::Insert;
    LeaveEditing(wasNew ? DataChange::Rows : DataChange::Record);
    AfterCancel(*this);
    if (wasNew)
        AfterScroll(*this);
}

// A record that is being edited is deleted without posting its new values first.
void TDataSet::Delete()
{
    if (m_state == DataSetState::Insert)
        return Cancel();
    RequireModifiable();
    if (IsEmpty())
        throw EError(Tr("Cannot perform this operation on an empty dataset"));
    BeforeDelete(*this);
    try {
        InternalDelete(StoredRow());
    } catch (const EError& error) {
        OnDeleteError(*this, error);
        throw;
    }
    // The order matters: Bookmark() reads the view when there is one, so the view gives up the row
    // last.
    RemoveFromIndexes(Bookmark());
    m_all.erase(m_view ? std::find(m_all.begin(), m_all.end(), Bookmark()) : m_all.begin() + m_row);
    if (m_view)
        m_view->erase(m_view->begin() + m_row);
    // The row after the one deleted takes its place, even when it has yet to be fetched.
    FetchUntil(m_row);
    LeaveEditing(DataChange::Rows);
    AfterDelete(*this);
    AfterScroll(*this);
}

// An unmodified new record is cancelled and so vanishes, which can change m_row. When nothing is
// being edited, Cancel() returns at once.
void TDataSet::CheckBrowseMode()
{
    RequireActive();
    if (m_modified)
        Post();
    else
        Cancel();
}

} // namespace quillon
