/*
 * Keeps the state of one grid level, its columns, sorting, grouping, filter and details, in step
 * with a data set. Changes in the data arrive in Follow, which drops outdated caches, matches the
 * columns to the fields and tells the views by signal. Changes by the user arrive in the setters,
 * which first have open edits finished, then pass the request to the data set and emit what has
 * changed. Columns are addressed by their index in m_columns throughout, while m_order holds these
 * indexes from left to right.
 */
#include "datagrid/grid/level.h"

#include "datagrid/grid/column_filter.h"
#include "foundation/localized_text.h"
#include "foundation/text.h"
#include "platform/registry.h"

#include <QTimer>

#include <numeric>

namespace quillon {
namespace {

constexpr qsizetype RecentFilterCount = 5;
constexpr qint64 LongestShownMemo = 64 * 1024;
constexpr size_t MostKeptMemos = 2000;

// Makes a key usable for hashing. Values are compared by their text, so master and detail fields
// may differ in type as long as their texts agree.
QString KeyText(const TRow& key)
{
    QStringList texts;
    for (const TValue& value : key)
        texts += value.ToString();
    return ToCommaText(texts);
}

// An unknown field gives NULL, so the key has one value for each name and the positions still
// match.
TRow KeyOfRow(const TDataSet& data, int row, const QStringList& fieldNames)
{
    TRow key;
    for (const QString& name : fieldNames) {
        const TField* field = data.FindField(name);
        key.push_back(field ? data.ValueAt(row, field->Index()) : TValue());
    }
    return key;
}

} // namespace

TGridLevel::TGridLevel(TGridContext& context, TGridLevel* master) : m_context(context), m_master(master) {}

TGridLevel::~TGridLevel() = default;

// The level is held by a pointer of its own, so the returned reference stays valid when more
// details are added, until DeleteDetail.
TGridLevel& TGridLevel::AddDetail(TDataSet* dataSet, const QString& caption, GridViewKind kind)
{
    TGridLevel& detail = *m_details.emplace_back(std::make_unique<TGridLevel>(m_context, this));
    detail.m_caption = caption;
    detail.m_kind = kind;
    detail.SetDataSet(dataSet);
    emit DetailsChanged();
    return detail;
}

// `detail` must be one of this level's own details. It leaves the list before the signal, so
// receivers no longer find it there, but it is destroyed only on return.
void TGridLevel::DeleteDetail(TGridLevel& detail)
{
    const auto found =
        std::find_if(m_details.begin(), m_details.end(), [&](const auto& d) { return d.get() == &detail; });
    // Its views go first.
    const std::unique_ptr<TGridLevel> removed = std::move(*found);
    m_details.erase(found);
    emit DetailsChanged();
}

void TGridLevel::SetKind(GridViewKind kind)
{
    if (std::exchange(m_kind, kind) != kind)
        emit m_master->DetailsChanged();
}

void TGridLevel::SetDataSet(TDataSet* dataSet)
{
    // The former data set would otherwise go on reporting its changes to this level.
    if (m_dataSet) {
        m_dataSet->OnChange.Unsubscribe(this);
        m_dataSet->BeforePost.Unsubscribe(this);
    }
    m_dataSet = dataSet;
    if (dataSet) {
        dataSet->OnChange.Subscribe(this, [this](DataChange change) { Follow(change); });
        dataSet->BeforePost.Subscribe(this, [this](TDataSet&) { FillKeyOfNewRecord(); });
    }
    // Runs without a data set too, so that caches are emptied and the views learn that there is
    // nothing to show.
    Follow(DataChange::Fields);
}

// Null while the level is suspended or the data set is missing or closed. Most methods here take
// this as the sign that there are no rows to work on.
TDataSet* TGridLevel::Data() const
{
    return !m_suspended && m_dataSet && m_dataSet->Active() ? m_dataSet.Get() : nullptr;
}

void TGridLevel::SetSuspended(bool suspended)
{
    m_suspended = suspended;
    Follow(DataChange::Fields);
}

// The order matters: caches go first, columns are matched before DataChanged so that receivers
// find columns that fit the fields, and the sort is applied last. A mere change of position keeps
// the row numbers in m_rowsByKey valid.
void TGridLevel::Follow(DataChange change)
{
    if (change != DataChange::Position)
        m_rowsByKey.reset();
    if (change == DataChange::Fields) {
        // Memo texts and the saved bookmark belong to the rows of the former result.
        m_memoTexts.clear();
        m_wantedMemos.clear();
        m_savedBookmark = NoBookmark;
    }
    if (change == DataChange::Fields && Data())
        MatchColumns();
    emit DataChanged(change);
    if (change == DataChange::Fields && Data())
        ApplySorting();
}

// Opening the same query again keeps the user's layout, sorting and filter, as long as names and
// types agree in the same order. Otherwise all of it is reset, because sorting, grouping and order
// refer to columns by index and would point at other fields.
void TGridLevel::MatchColumns()
{
    const auto& fields = m_dataSet->Fields();
    const bool same =
        std::equal(fields.begin(), fields.end(), m_columns.begin(), m_columns.end(),
                   [](const TField& field, const TGridColumn& column) {
                       return field.FieldName == column.Field.FieldName && field.DataType == column.Field.DataType;
                   });
    if (same)
        return UpdateColumns();
    m_columns.clear();
    for (const TField& field : fields)
        m_columns.emplace_back(field, Options().ShowTextFields);
    m_order.resize(m_dataSet->FieldCount());
    // Three fields give the order 0, 1, 2.
    std::iota(m_order.begin(), m_order.end(), 0);
    m_sorting.clear();
    m_grouping.clear();
    m_recentFilters.clear();
    m_filter = {};
    FocusedColumn = 0;
    emit LookChanged();
}

// Takes over what follows from the field definitions and options, and leaves width and visibility,
// which the user may have changed.
void TGridLevel::UpdateColumns()
{
    for (int index = 0; Data() && index < std::min<int>(Data()->FieldCount(), std::ssize(m_columns)); ++index) {
        const TField& field = Data()->Field(index);
        const TGridColumn fresh(field, Options().ShowTextFields);
        m_columns[index].Caption = fresh.Caption;
        m_columns[index].Editor = fresh.Editor;
        m_columns[index].SetDisplayFormat(field.DisplayFormat);
    }
    emit LookChanged();
}

int TGridLevel::ColumnIndex(const QString& fieldName) const
{
    const auto found =
        std::find_if(m_columns.begin(), m_columns.end(), [&](const auto& c) { return c.Field.FieldName == fieldName; });
    return found == m_columns.end() ? -1 : static_cast<int>(found - m_columns.begin());
}

QList<int> TGridLevel::VisibleColumns() const
{
    QList<int> visible = m_order;
    visible.removeIf([this](int column) { return !m_columns[column].Visible; });
    return visible;
}

// Places count hidden columns as well, just as the visual indexes of the header do.
void TGridLevel::MoveColumn(int fromPlace, int toPlace)
{
    m_order.move(fromPlace, toPlace);
    emit LookChanged();
}

// Never reads a memo itself, so painting does not wait for it. An unknown memo is queued and shown
// by its general display text until ReadWantedMemos has run.
QString TGridLevel::CellText(const TValue& value, int column)
{
    if (value.IsNull())
        return Options().NullText;
    const auto* object = value.GetIf<TLargeObjectPtr>();
    if (object && m_columns[column].Editor == CellEditor::Memo) {
        if (const auto known = m_memoTexts.find(*object); known != m_memoTexts.end())
            return known->second;
        // Only the first memo in the queue starts the timer; the others of the same round are read
        // along with it.
        if (m_wantedMemos.empty())
            QTimer::singleShot(0, this, [this] { ReadWantedMemos(); });
        m_wantedMemos.push_back(*object);
    }
    return m_columns[column].DisplayText(value);
}

void TGridLevel::ReadWantedMemos()
{
    constexpr qsizetype ShownLength = 1000;
    if (m_memoTexts.size() > MostKeptMemos)
        m_memoTexts.clear();
    // Emptying the queue before reading lets a request made meanwhile start a timer of its own.
    for (const TLargeObjectPtr& memo : std::exchange(m_wantedMemos, {})) {
        // The placeholder is stored before reading. A memo that is too long or fails keeps it and
        // is not tried again until the cache is cleared, and one queued twice is skipped the
        // second time.
        if (!Data() || !m_memoTexts.emplace(memo, Tr("(Memo)")).second)
            continue;
        try {
            if (memo->Size() <= LongestShownMemo)
                m_memoTexts[memo] = QString::fromUtf8(memo->ReadAll()).left(ShownLength);
        } catch (const EError&) {
            // The placeholder stays; opening the value shows the error.
        }
    }
    // Emitted directly and not through Follow, as the rows are the same and m_rowsByKey can stay.
    emit DataChanged(DataChange::Record);
}

// Group keys come first, so that the rows of a group lie together and the sorting orders them
// within it. When the server sorts and nothing is grouped, the data set gets no keys. An empty
// list is passed on only if there is an earlier sort to remove.
void TGridLevel::ApplySorting()
{
    const QList<TSortKey> keys = ServerSorting && m_grouping.isEmpty() ? QList<TSortKey>() : m_grouping + m_sorting;
    if (Data() && (!keys.isEmpty() || !Data()->Sort().isEmpty()))
        Data()->SetSort(keys);
}

void TGridLevel::SetSorting(const QList<TSortKey>& sorting)
{
    // Open edits are finished before the rows change places. If that throws, the old sorting still
    // stands.
    emit PostEditorRequested();
    if (Data())
        Data()->CheckBrowseMode();
    // Sorting on the client orders only the rows that are loaded. The callback is asked while some
    // are missing, and false from it leaves everything as it was; removing the sorting needs no
    // question.
    if (!ServerSorting && !sorting.isEmpty() && Data() && !Data()->AllFetched() && m_context.OnSortNeedsAllRows
        && !m_context.OnSortNeedsAllRows(*this, sorting))
        return;
    m_sorting = sorting;
    emit LookChanged();
    ApplySorting();
    emit SortingChanged();
}

void TGridLevel::SetGrouping(const QList<TSortKey>& grouping)
{
    emit PostEditorRequested();
    if (Data())
        Data()->CheckBrowseMode();
    m_grouping = grouping;
    ApplySorting();
    emit LookChanged();
    emit GroupingChanged();
}

void TGridLevel::SetFilter(const TFilterCriteria& filter)
{
    emit PostEditorRequested();
    // An empty text removes the data set's filter, both when the filter is switched off and when
    // the server does the filtering. m_dataSet is used in place of Data(), so a closed data set is
    // given the filter too.
    if (m_dataSet && !m_suspended)
        m_dataSet->SetFilter(filter.Active && !ServerFiltering ? filter.Text() : QString());
    m_filter = filter;
    for (const TColumnFilter& column : filter.Columns) {
        // Moves a filter used again to the front instead of listing it twice.
        m_recentFilters.removeAll(column);
        m_recentFilters.prepend(column);
    }
    emit LookChanged();
    emit FilterChanged();
}

QList<TColumnFilter> TGridLevel::RecentFilters(const QString& fieldName) const
{
    QList<TColumnFilter> recent = Options().ColumnMRUItemsList ? m_recentFilters : QList<TColumnFilter>();
    // The list mixes all columns, so it is narrowed to this one before it is cut; otherwise
    // filters of other columns would use up the places.
    recent.removeIf([&](const TColumnFilter& filter) { return filter.FieldName != fieldName; });
    return recent.mid(0, RecentFilterCount);
}

bool TGridLevel::HasSummaries(SummaryPlace place) const
{
    return ShowSummaries && std::any_of(m_columns.begin(), m_columns.end(), [place](const TGridColumn& column) {
               return column.Summary(place).Kind != SummaryKind::None;
           });
}

TRow TGridLevel::MasterKey(int masterRow) const
{
    return m_master->Data() ? KeyOfRow(*m_master->Data(), masterRow, MasterKeyFieldNames) : TRow();
}

// Finds the detail rows that belong to a master's key. The first call walks through all rows once
// and later calls only look up, until Follow drops the index. The returned reference is valid no
// longer than that. A key with a NULL in it matches nothing.
const std::vector<int>& TGridLevel::RowsOfKey(const TRow& key)
{
    static const std::vector<int> none;
    if (!Data() || std::any_of(key.begin(), key.end(), std::mem_fn(&TValue::IsNull)))
        return none;
    if (!m_rowsByKey) {
        m_rowsByKey.emplace();
        for (int row = 0; row < Data()->RecordCount(); ++row) {
            // A row without a bookmark is a new record whose key fields may still be empty, so it
            // is shown under the focused master row.
            const bool isNew = Data()->BookmarkAt(row) == NoBookmark;
            (*m_rowsByKey)[KeyText(isNew ? FocusedKey : KeyOfRow(*Data(), row, DetailKeyFieldNames))].push_back(row);
        }
    }
    const auto found = m_rowsByKey->constFind(KeyText(key));
    return found == m_rowsByKey->cend() ? none : *found;
}

// Runs before a post, so that a new detail row belongs to the focused master: with a focused key
// of 10, an empty DEPTNO becomes 10. Values already entered and read-only fields are left alone.
void TGridLevel::FillKeyOfNewRecord()
{
    if (m_dataSet->State() != DataSetState::Insert)
        return;
    for (qsizetype i = 0; i < std::min<qsizetype>(DetailKeyFieldNames.size(), std::ssize(FocusedKey)); ++i) {
        TField* field = m_dataSet->FindField(DetailKeyFieldNames[i]);
        if (field && field->IsNull() && !field->ReadOnly)
            field->SetValue(FocusedKey[i]);
    }
}

// Writes one line for each column from left to right, such as SAL,80,1 for name, width and
// visibility, and sort keys such as -SAL for descending. Names are used since indexes may mean
// other fields next time.
void TGridLevel::SaveLayout(const TRegistryKey& key) const
{
    const auto keyTexts = [this](const QList<TSortKey>& keys) {
        QStringList texts;
        for (const TSortKey& sortKey : keys)
            texts += (sortKey.Descending ? u'-' : u'+') + m_columns[sortKey.Column].Field.FieldName;
        return texts;
    };
    QStringList columns;
    for (const int index : m_order) {
        const TGridColumn& column = m_columns[index];
        columns +=
            ToCommaText({column.Field.FieldName, QString::number(column.Width), QString::number(column.Visible)});
    }
    key.Write({{"Columns", columns}, {"Sorting", keyTexts(m_sorting)}, {"Grouping", keyTexts(m_grouping)}});
}

void TGridLevel::RestoreLayout(const TRegistryKey& key, bool withSorting)
{
    QList<int> order;
    for (const QString& line : key.ReadStrings("Columns")) {
        const QStringList values = FromCommaText(line);
        // Taking the index out of m_order skips unknown fields and also a column that is listed
        // twice.
        if (const int index = ColumnIndex(values.value(0)); index >= 0 && m_order.removeOne(index)) {
            m_columns[index].Width = std::max(values.value(1).toInt(), 0);
            m_columns[index].Visible = values.value(2) != u"0";
            order += index;
        }
    }
    // Columns that the saved layout does not know follow at the end. With A, B, C and saved lines
    // for C and A, `order` is 2, 0 and m_order still holds 1, which gives C, A, B.
    m_order = order + m_order;

    const auto readKeys = [&](const char* name) {
        QList<TSortKey> keys;
        for (const QString& text : key.ReadStrings(name)) {
            if (const int index = ColumnIndex(text.mid(1)); index >= 0)
                keys += {index, text.startsWith(u'-')};
        }
        return keys;
    };
    if (AllowGrouping)
        m_grouping = readKeys("Grouping");
    if (withSorting)
        m_sorting = readKeys("Sorting");
    ApplySorting();
    emit LookChanged();
}

bool TGridLevel::CanNavigate(NavigatorButton button) const
{
    using enum NavigatorButton;
    const TDataSet* data = Data();
    if (!data)
        return false;
    if (button == SaveBookmark || button == GotoBookmark)
        return (button == SaveBookmark ? data->Bookmark() : m_savedBookmark) != NoBookmark;
    if (button == NavigatorButton::Filter)
        return AllowFiltering && FocusedColumn < std::ssize(m_columns)
               && m_columns[FocusedColumn].Editor != CellEditor::Blob;
    // The comparisons rely on the order of the enumeration: up to Prior the buttons go back, and
    // from there up to Last they go forward.
    if (button <= Prior)
        return data->Row() > 0;
    // On the last loaded row it is still possible to go on while more rows can be fetched.
    if (button <= Last)
        return data->RecNo() < data->RecordCount() || !data->AllFetched();
    if (button == Post || button == Cancel)
        return data->IsEditing();
    if (button == Delete || button == Edit)
        return CanEdit() && !data->IsEmpty() && (button == Delete || !data->IsEditing());
    // What remains is Refresh, Insert and Append; only a top level offers Append.
    return button == Refresh || (CanEdit() && (button == Insert || IsTopLevel()));
}

void TGridLevel::Navigate(NavigatorButton button)
{
    // Cancel must not store the text that it is meant to discard. For the other buttons this comes
    // before CanNavigate, whose answer may depend on the edit it causes.
    if (button != NavigatorButton::Cancel)
        emit PostEditorRequested();
    // A callback that returns true has dealt with the button itself.
    if (!CanNavigate(button) || (m_context.OnNavigatorButton && m_context.OnNavigatorButton(*this, button)))
        return;
    if (button == NavigatorButton::SaveBookmark) {
        m_savedBookmark = Data()->Bookmark();
        return LayoutChanged();
    }
    if (button == NavigatorButton::GotoBookmark)
        return void(Data()->GotoBookmark(m_savedBookmark));
    if (button == NavigatorButton::Filter)
        return ShowCustomFilter(*this, FocusedColumn);
    if (button == NavigatorButton::PriorPage || button == NavigatorButton::NextPage)
        return Data()->MoveBy(button == NavigatorButton::NextPage ? RowsPerPage : -RowsPerPage);
    // Indexed by the button's value, so the order must be that of NavigatorButton. The null
    // entries are the two page buttons, which have returned above.
    static constexpr void (TDataSet::*commands[])() = {
        &TDataSet::First, nullptr,           &TDataSet::Prior,  &TDataSet::Next,   nullptr,
        &TDataSet::Last,  &TDataSet::Insert, &TDataSet::Append, &TDataSet::Delete, &TDataSet::Edit,
        &TDataSet::Post,  &TDataSet::Cancel, &TDataSet::Refresh};
    (Data()->*commands[static_cast<int>(button)])();
}

} // namespace quillon
