#pragma once

#include "dataset/field.h"
#include "dataset/filter.h"
#include "dataset/key_index.h"
#include "dataset/row_store.h"
#include "foundation/event.h"

#include <QHash>

#include <deque>

namespace quillon {

enum class DataSetState { Inactive, Browse, Edit, Insert };

/// What a view of a data set has to follow.
enum class DataChange {
    Fields,       ///< opened or closed
    Rows,         ///< any rows may have come, gone or moved
    RowsAppended, ///< rows were fetched; the others are as they were
    Record,       ///< values of the current record, or the state
    Position,     ///< another record is the current one
};

struct TSortKey {
    int Column = 0;
    bool Descending = false;
    Qt::CaseSensitivity Sensitivity = Qt::CaseSensitive;
};

struct TLocateOptions {
    bool CaseInsensitive = false;
    /// A text only has to begin with the key.
    bool PartialKey = false;
};

/// Names a row until the data set is closed or refreshed.
using TBookmark = TRowId;
inline constexpr TBookmark NoBookmark = -1;

/// Typed rows with a current record, which can be edited. A subclass brings the rows and stores the changes.
///
/// It belongs to one thread at a time, on which its events are raised. To open or fetch on a worker, call
/// DisableControls() before and EnableControls() after, and keep views from reading it meanwhile.
class TDataSet : public TTrackable {
public:
    TDataSet();
    /// A subclass's destructor releases what it holds; no event is raised.
    virtual ~TDataSet();
    TDataSet(const TDataSet&) = delete;
    TDataSet& operator=(const TDataSet&) = delete;

    void Open();
    /// Drops an edit that was not posted.
    void Close();
    /// Posts, and reads the rows again. The fields, the filter, the order and the record's number stay.
    void Refresh();
    bool Active() const { return m_state != DataSetState::Inactive; }
    DataSetState State() const { return m_state; }

    int FieldCount() const { return static_cast<int>(m_fields.size()); }
    TField& Field(int index) const { return m_fields.at(index); }
    std::deque<TField>& Fields() const { return m_fields; }
    /// The field of exactly that name, else of that name in any case, else null.
    TField* FindField(const QString& name) const;
    /// Throws EError when there is none.
    TField& FieldByName(const QString& name) const;
    QList<TFieldDef> Definitions() const { return {m_fields.begin(), m_fields.end()}; }

    /// The rows that have been fetched and pass the filter, a new record included.
    int RecordCount() const;
    /// The rows that have been fetched, those that the filter hides included; a new record is none of them.
    int FetchedCount() const { return m_dropped + static_cast<int>(m_all.size()); }
    bool IsEmpty() const { return RecordCount() == 0; }
    bool AllFetched() const { return m_allFetched; }
    /// Fetches another batch, and answers false at the end.
    bool FetchMore();
    void FetchAll();

    /// Moving posts the record first, and fetches as far as is needed.
    void First() { MoveTo(0, true, false); }
    void Last();
    void Next() { MoveBy(1); }
    void Prior() { MoveBy(-1); }
    void MoveBy(int distance);
    /// The last move tried to go past the last row, or there are no rows.
    bool Eof() const { return m_eof || IsEmpty(); }

    /// The current record's place from 0, or -1; RecNo() counts from 1.
    int Row() const { return IsEmpty() ? -1 : m_dropped + m_row; }
    void SetRow(int row) { MoveTo(row - m_dropped, false, false); }
    int RecNo() const { return Row() + 1; }

    /// Any cell, without moving; the record that is being edited shows its new values.
    TValue ValueAt(int row, int column) const;
    /// Inline, as a reader of many rows asks it for each value.
    const TRow& CurrentRow() const { return IsEditing() ? m_editedRow : StoredRow(); }

    /// NoBookmark for a new record, or without any.
    TBookmark Bookmark() const { return BookmarkAt(Row()); }
    TBookmark BookmarkAt(int row) const;
    /// -1 when the row is gone or filtered out.
    int RowOf(TBookmark bookmark) const;
    bool GotoBookmark(TBookmark bookmark);
    /// Moves to the first row with these values. Whole keys are looked up in an index that is kept between calls.
    bool Locate(const QStringList& fieldNames, const TRow& values, TLocateOptions options = {});

    /// See TFilter; an empty text is no filter. A faulty one throws and changes nothing. It outlasts Close().
    void SetFilter(const QString& text, Qt::CaseSensitivity sensitivity = Qt::CaseSensitive);
    const QString& Filter() const { return m_filterText; }
    /// Fetches all rows and sorts them, stably; no keys give the natural order back. An edited row keeps its place.
    void SetSort(const QList<TSortKey>& keys);
    const QList<TSortKey>& Sort() const { return m_sort; }

    virtual bool CanModify() const { return Active() && !ReadOnly && !Unidirectional; }
    bool IsEditing() const { return m_state == DataSetState::Edit || m_state == DataSetState::Insert; }
    /// Whether a field was set since editing began.
    bool Modified() const { return m_modified; }
    /// A new record before the current one, or after the last.
    void Insert() { BeginInsert(false); }
    void Append() { BeginInsert(true); }
    /// Begins a new record when there is none.
    void Edit();
    /// When it throws, the record is still being edited and keeps its values.
    void Post();
    void Cancel();
    void Delete();
    /// Posts a modified record, and cancels one that is not.
    void CheckBrowseMode();

    /// Holds OnChange back; the last EnableControls() raises it once. The calls nest.
    void DisableControls() { ++m_disabled; }
    void EnableControls();
    bool ControlsDisabled() const { return m_disabled > 0; }

    bool ReadOnly = false;
    /// Set before opening: rows are forgotten once they are passed, so memory does not grow and only Next() moves.
    bool Unidirectional = false;

    Event<DataChange> OnChange;
    /// A handler of a Before... event refuses the operation by throwing.
    Event<TDataSet&> BeforeOpen, AfterOpen, BeforeClose, AfterClose, BeforeScroll, AfterScroll, BeforeInsert,
        AfterInsert, BeforeEdit, AfterEdit, BeforePost, AfterPost, BeforeCancel, AfterCancel, BeforeDelete, AfterDelete;
    /// Raised before the error is passed on; a handler may throw another in its place.
    Event<TDataSet&, const EError&> OnPostError, OnDeleteError;

protected:
    /// Prepares to fetch, and answers the columns.
    virtual QList<TFieldDef> InternalOpen() = 0;
    virtual void InternalClose() {}
    /// Runs once the fields exist, to adjust them and fetch the first rows.
    virtual void InternalOpened() {}
    /// Starts fetching anew, and answers false when there is nothing to read again.
    virtual bool InternalRefresh() { return false; }
    /// Hands further rows to AddRow(), and answers whether there may be more.
    virtual bool InternalFetch() { return false; }
    /// Stores a record; `stored` is null for a new one. It may change the values to those that the store has made.
    virtual void InternalPost(TRow& /*values*/, const TRow* /*stored*/) {}
    virtual void InternalDelete(const TRow& /*stored*/) {}

    /// A row may have more values than there are fields, such as a key that the user does not see. A source may hand
    /// texts on as UTF-8, as TRowStore::Add() takes them.
    void AddRow(std::span<const TValue> values, std::span<const std::optional<QByteArrayView>> texts = {});
    /// AddRow(), taking the values: the row may come back empty.
    void TakeRow(TRow& values, std::span<const std::optional<QByteArrayView>> texts);
    /// Called while opening, before the first row: the columns whose values the source hands on to AddRow() and
    /// TakeRow() as the bytes of its own form, and what reads them, as TRowStore::SetDecoders() takes them. They are
    /// decoded each time they are read, and stay until the data set is closed.
    void SetColumnDecoders(std::vector<TValueDecoder> decoders) { m_store.SetDecoders(std::move(decoders)); }
    void ClearRows();
    /// Gives the current record other values without storing them anywhere.
    void ReplaceCurrentRow(const TRow& values);
    void Notify(DataChange change);

    int m_hiddenColumns = 0;

private:
    friend class TField;

    const std::vector<TRowId>& Visible() const { return m_view ? *m_view : m_all; }
    int Width() const { return FieldCount() + m_hiddenColumns; }
    const TRow& StoredRow() const { return m_storedRow.Kept ? *m_storedRow.Kept : FindStoredRow(); }
    const TRow& FindStoredRow() const;
    void RequireActive() const;
    void Added(TRowId id);
    void RequireModifiable() const;
    void Reset();

    void MoveTo(int row, bool bof, bool eof);
    void FetchUntil(int row);
    bool Passes(TRowId id) const;
    void RebuildView(TBookmark current);
    TKeyIndex& IndexFor(const QList<int>& columns, bool caseInsensitive);
    void AddToIndexes(TRowId id, bool isLast);
    void RemoveFromIndexes(TRowId id);

    void BeginInsert(bool atEnd);
    void SetFieldValue(const TField& field, const TValue& value);
    void PlaceNewRow(TRowId id);
    void LeaveEditing(DataChange change);

    DataSetState m_state = DataSetState::Inactive;
    mutable std::deque<TField> m_fields;
    QHash<QString, int> m_fieldIndexes;

    TRowStore m_store;
    /// The rows in their natural order, and as they are shown when a filter or an order applies.
    std::vector<TRowId> m_all;
    std::optional<std::vector<TRowId>> m_view;
    bool m_allFetched = true;
    /// The rows that a unidirectional data set has forgotten.
    int m_dropped = 0;

    /// An index into Visible(); a new record stands before the row of that index.
    int m_row = 0;
    bool m_eof = true;
    /// The current record as stored: a copy taken from the store, or the row that the store keeps unpacked.
    struct TStoredRow {
        /// Keeps its room from record to record, so that a walk through the rows does not make a vector for each.
        TRow Copy;
        bool HasCopy = false;
        const TRow* Kept = nullptr;
        void reset()
        {
            Copy.clear();
            HasCopy = false;
            Kept = nullptr;
        }
    };
    mutable TStoredRow m_storedRow;
    TRow m_editedRow;
    bool m_modified = false;

    QString m_filterText;
    Qt::CaseSensitivity m_filterSensitivity = Qt::CaseSensitive;
    std::optional<TFilter> m_filter;
    QList<TSortKey> m_sort;
    std::vector<TKeyIndex> m_indexes;

    int m_disabled = 0;
    std::optional<DataChange> m_heldChange;
};

/// Disables a data set's controls while it lives.
class TControlsLock {
public:
    explicit TControlsLock(TDataSet& dataSet) : m_dataSet(dataSet) { dataSet.DisableControls(); }
    ~TControlsLock();
    TControlsLock(const TControlsLock&) = delete;
    TControlsLock& operator=(const TControlsLock&) = delete;

private:
    TDataSet& m_dataSet;
};

} // namespace quillon
