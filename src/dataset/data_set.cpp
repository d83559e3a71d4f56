// Opening a data set, fetching its rows and moving through them.

#include "dataset/data_set.h"

#include "foundation/localized_text.h"
#include "foundation/messages.h"

#include <QScopeGuard>

namespace quillon {

TDataSet::TDataSet() = default;

TDataSet::~TDataSet() = default;

void TDataSet::Open()
{
    if (Active())
        return;
    BeforeOpen(*this);
    {
        const TControlsLock lock(*this);
        // Declared after the lock, so on an exception Reset() runs first and views hear of the
        // change only when the data set is closed again.
        auto undo = qScopeGuard([this] { Reset(); });
        // Rows that are read once, a batch at a time, are not worth packing.
        m_store = TRowStore(Unidirectional);
        for (const TFieldDef& definition : InternalOpen())
            m_fields.emplace_back(*this, FieldCount(), definition);
        // Counts down so that the first of several names differing only in case wins: with Id at 0
        // and ID at 3, the key ID ends up at 0, where FindField() starts its search for the exact
        // name.
        for (int i = FieldCount() - 1; i >= 0; --i)
            m_fieldIndexes.insert(Field(i).FieldName.toUpper(), i);
        // The empty view has to exist before any row arrives, as Added() fills it only when it is
        // there.
        if (!m_filterText.isEmpty()) {
            m_filter.emplace(m_filterText, Definitions(), m_filterSensitivity);
            m_view.emplace();
        }
        m_state = DataSetState::Browse;
        m_allFetched = m_eof = false;
        Notify(DataChange::Fields);
        InternalOpened();
        FetchUntil(0);
        undo.dismiss();
    }
    AfterOpen(*this);
    AfterScroll(*this);
}

void TDataSet::Close()
{
    if (!Active())
        return;
    BeforeClose(*this);
    Reset();
    Notify(DataChange::Fields);
    AfterClose(*this);
}

// Also undoes a failed Open(), so InternalClose() may run when InternalOpen() did not finish. The
// filter's text stays for the next Open(). ClearRows() sets m_eof to false, so the flags are set
// after it.
void TDataSet::Reset()
{
    m_state = DataSetState::Inactive;
    ClearRows();
    m_store = TRowStore();
    m_fields.clear();
    m_fieldIndexes.clear();
    m_editedRow.clear();
    m_filter.reset();
    m_sort.clear();
    m_view.reset();
    m_allFetched = m_eof = true;
    m_modified = false;
    InternalClose();
}

// Empties the view instead of removing it, so that rows arriving later still go through the
// filter. m_allFetched is left to the caller.
void TDataSet::ClearRows()
{
    m_store.Clear();
    m_all = {};
    if (m_view)
        m_view.emplace();
    m_indexes.clear();
    m_storedRow.reset();
    m_row = m_dropped = 0;
    m_eof = false;
}

void TDataSet::Refresh()
{
    CheckBrowseMode();
    const int row = m_row;
    const TControlsLock lock(*this);
    if (!InternalRefresh())
        return;
    ClearRows();
    m_allFetched = false;
    Notify(DataChange::Rows);
    if (!m_sort.isEmpty())
        SetSort(m_sort);
    // Goes back by number, not by bookmark. With 10 rows before and 4 now, index 8 ends as 3, and
    // the m_eof that this sets is cleared afterwards.
    MoveTo(Unidirectional ? 0 : row, row == 0, false);
    m_eof = false;
}

TField* TDataSet::FindField(const QString& name) const
{
    const int first = m_fieldIndexes.value(name.toUpper(), -1);
    if (first < 0)
        return nullptr;
    const auto exact = std::find_if(m_fields.begin() + first, m_fields.end(),
                                    [&](const TField& field) { return field.FieldName == name; });
    return exact != m_fields.end() ? &*exact : &Field(first);
}

TField& TDataSet::FieldByName(const QString& name) const
{
    if (TField* field = FindField(name))
        return *field;
    throw EError(Tr("Field '%s' not found", name));
}

void TDataSet::RequireActive() const
{
    if (!Active())
        throw EError(Tr("Cannot perform this operation on a closed dataset"));
}

int TDataSet::RecordCount() const
{
    return m_dropped + static_cast<int>(Visible().size()) + (m_state == DataSetState::Insert);
}

void TDataSet::AddRow(std::span<const TValue> values, std::span<const std::optional<QByteArrayView>> texts)
{
    Added(m_store.Add(values, texts));
}

void TDataSet::TakeRow(TRow& values, std::span<const std::optional<QByteArrayView>> texts)
{
    Added(m_store.Take(values, texts));
}

void TDataSet::Added(TRowId id)
{
    m_all.push_back(id);
    if (m_view && !Passes(id))
        return;
    if (m_view)
        m_view->push_back(id);
    // Without rows FindStoredRow() may have cached a row of empty values, which the first row
    // makes stale.
    if (Visible().size() == 1)
        m_storedRow.reset();
    AddToIndexes(id, true);
}

bool TDataSet::FetchMore()
{
    if (m_allFetched)
        return false;
    // After an error there is nothing more to be had, but the rows that did come are shown.
    m_allFetched = true;
    std::exception_ptr failure;
    try {
        m_allFetched = !InternalFetch();
    } catch (...) {
        failure = std::current_exception();
    }
    Notify(DataChange::RowsAppended);
    if (failure)
        std::rethrow_exception(failure);
    return !m_allFetched;
}

void TDataSet::FetchAll()
{
    FetchUntil(std::numeric_limits<int>::max());
}

// Fetches until the row of that index is visible or no more come. The filter may hide a whole
// batch, hence the loop; a negative row fetches nothing.
void TDataSet::FetchUntil(int row)
{
    while (row >= std::ssize(Visible()) && FetchMore()) {
    }
}

void TDataSet::Last()
{
    CheckBrowseMode();
    FetchAll();
    MoveTo(static_cast<int>(Visible().size()) - 1, false, true);
}

void TDataSet::MoveBy(int distance)
{
    // The record after one that is cancelled takes its place.
    const bool vanishes = m_state == DataSetState::Insert && !m_modified && distance > 0;
    // Taken before CheckBrowseMode(), which clamps m_row. A new record after 5 rows has m_row 5;
    // Next() cancels it and goes to 5 - 1 + 1 = 5, past the last index 4, and so sets m_eof.
    // Counted from the clamped 4 it would not.
    const int from = m_row;
    CheckBrowseMode();
    MoveTo((vanishes ? from - 1 : m_row) + distance, false, false);
}

void TDataSet::MoveTo(int row, bool bof, bool eof)
{
    CheckBrowseMode();
    if (Unidirectional && (row < m_row || (bof && m_dropped > 0)))
        throw EError(Tr("Operation not allowed on a unidirectional dataset"));
    BeforeScroll(*this);
    // With 100 rows held, m_row 99 and row 100, passed is 99: the last row is copied and added
    // again as index 0, and row becomes 1. m_dropped grows by 99, so places counted from the start
    // still hold. It is set after ClearRows(), which zeroes it.
    if (Unidirectional && row >= std::ssize(Visible()) && m_row > 0 && !m_allFetched) {
        // Only the last row is kept, on which the data set stays if no other comes.
        const int passed = static_cast<int>(Visible().size()) - 1;
        const int dropped = m_dropped + passed;
        const TRow last = m_store.Row(Visible().back(), Width());
        ClearRows();
        AddRow(last);
        m_dropped = dropped;
        row -= passed;
    }
    FetchUntil(row);

    const int last = static_cast<int>(Visible().size()) - 1;
    m_eof = eof || row > last;
    m_row = std::max(std::min(row, last), 0);
    m_storedRow.reset();
    Notify(DataChange::Position);
    AfterScroll(*this);
}

TBookmark TDataSet::BookmarkAt(int row) const
{
    row -= m_dropped;
    // A new record at m_row 2 has no bookmark, and row 3 is stepped back to the stored index 2.
    // Rows before it are left as they are.
    if (m_state == DataSetState::Insert && row >= m_row && row-- == m_row)
        return NoBookmark;
    return row >= 0 && row < std::ssize(Visible()) ? Visible()[row] : NoBookmark;
}

int TDataSet::RowOf(TBookmark bookmark) const
{
    // The ids ascend unless rows were sorted or inserted, so halving is worth a try.
    const auto& rows = Visible();
    size_t low = 0;
    for (size_t high = rows.size(); low < high;) {
        const size_t middle = (low + high) / 2;
        (rows[middle] < bookmark ? low : high) = middle + (rows[middle] < bookmark);
    }
    // In rows out of order the halving can miss a row that is there, so only the full search
    // proves it gone.
    if (low == rows.size() || rows[low] != bookmark)
        low = std::find(rows.begin(), rows.end(), bookmark) - rows.begin();
    if (low == rows.size())
        return -1;
    const int row = static_cast<int>(low);
    return m_dropped + row + (m_state == DataSetState::Insert && row >= m_row);
}

bool TDataSet::GotoBookmark(TBookmark bookmark)
{
    CheckBrowseMode();
    const int row = RowOf(bookmark);
    if (row >= 0)
        SetRow(row);
    return row >= 0;
}

TValue TDataSet::ValueAt(int row, int column) const
{
    if (column < 0 || column >= FieldCount())
        return {};
    if (IsEditing() && row == Row())
        return m_editedRow[column];
    const TBookmark id = BookmarkAt(row);
    return id == NoBookmark ? TValue() : m_store.Value(id, column);
}

// Fills the cache behind StoredRow(): a pointer to a row that the store keeps unpacked, else a
// copy. A new record or an empty data set reads as Width() empty values. Whatever moves m_row or
// changes the current row in the store has to reset m_storedRow, or the old values are read on.
const TRow& TDataSet::FindStoredRow() const
{
    if (m_storedRow.HasCopy)
        return m_storedRow.Copy;
    const TBookmark id = Bookmark();
    if ((m_storedRow.Kept = id == NoBookmark ? nullptr : m_store.Unpacked(id)))
        return *m_storedRow.Kept;
    if (id == NoBookmark)
        m_storedRow.Copy.assign(Width(), TValue());
    else
        m_store.ReadRow(id, Width(), m_storedRow.Copy);
    m_storedRow.HasCopy = true;
    return m_storedRow.Copy;
}

// While controls are disabled, changes merge into one: RowsAppended twice stays RowsAppended,
// RowsAppended and Position become Rows, Record becomes Rows even alone, and Fields outweighs the
// rest.
void TDataSet::Notify(DataChange change)
{
    if (m_disabled == 0)
        return OnChange(change);
    // Changes of single records cannot be told apart afterwards.
    const bool staysAsItIs =
        change == DataChange::Fields || (change != DataChange::Record && m_heldChange.value_or(change) == change);
    if (m_heldChange != DataChange::Fields)
        m_heldChange = staysAsItIs ? change : DataChange::Rows;
}

void TDataSet::EnableControls()
{
    if (m_disabled > 0 && --m_disabled == 0 && m_heldChange)
        OnChange(*std::exchange(m_heldChange, std::nullopt));
}

// A handler of OnChange may throw, and an exception leaving this destructor would end the program,
// so it is reported instead.
TControlsLock::~TControlsLock()
{
    try {
        m_dataSet.EnableControls();
    } catch (const std::exception& error) {
        ReportException(error);
    }
}

} // namespace quillon
