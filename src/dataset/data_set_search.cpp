// Filtering, sorting and finding the rows of a data set.

#include "dataset/data_set.h"

#include <numeric>

namespace quillon {
namespace {

// Sorts positions instead of ids, over values read from the store once. Ids 7, 8, 9 with the
// values c, a, b give the order 1, 2, 0 and so the rows 8, 9, 7.
void SortRows(std::vector<TRowId>& rows, const TRowStore& store, const TSortKey& key)
{
    std::vector<TValue> values;
    values.reserve(rows.size());
    for (const TRowId id : rows)
        values.push_back(store.Value(id, key.Column));
    std::vector<TRowId> order(rows.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](TRowId a, TRowId b) {
        const auto ordering = CompareValues(values[a], values[b], key.Sensitivity);
        // Descending turns the comparison round, not the result, so equal rows keep their order,
        // on which sorting by several keys in turn relies.
        return key.Descending ? ordering > 0 : ordering < 0;
    });
    for (TRowId& place : order)
        place = rows[place];
    rows = std::move(order);
}

} // namespace

void TDataSet::SetFilter(const QString& text, Qt::CaseSensitivity sensitivity)
{
    const QString trimmed = text.trimmed();
    if (Active()) {
        CheckBrowseMode();
        // Built before any member changes, so a faulty text throws with the old filter still in
        // place. While the data set is closed the text is only stored, and Open() parses it.
        auto filter = trimmed.isEmpty() ? std::nullopt : std::optional(TFilter(trimmed, Definitions(), sensitivity));
        m_filter = std::move(filter);
    }
    m_filterText = trimmed;
    m_filterSensitivity = sensitivity;
    if (Active())
        RebuildView(Bookmark());
}

void TDataSet::SetSort(const QList<TSortKey>& keys)
{
    CheckBrowseMode();
    // A sorted view needs all rows beforehand, since Added() puts later ones at its end.
    if (!keys.isEmpty())
        FetchAll();
    m_sort = keys;
    RebuildView(Bookmark());
}

bool TDataSet::Passes(TRowId id) const
{
    return !m_filter || m_filter->Accepts([&](int column) { return m_store.Value(id, column); });
}

// The current record is followed by its bookmark, as row numbers change here. If it is now hidden,
// RowOf() answers -1 and the first row becomes the current one.
void TDataSet::RebuildView(TBookmark current)
{
    std::optional<std::vector<TRowId>> view;
    if (m_filter || !m_sort.isEmpty()) {
        std::copy_if(m_all.begin(), m_all.end(), std::back_inserter(view.emplace()),
                     [this](TRowId id) { return Passes(id); });
        // One column at a time from the last key, so that only one column is unpacked at once.
        for (auto key = m_sort.crbegin(); key != m_sort.crend(); ++key)
            SortRows(*view, m_store, *key);
    }
    m_view = std::move(view);
    // The indexes hold visible rows only, so they are dropped here and built again by IndexFor()
    // when needed.
    m_indexes.clear();
    m_storedRow.reset();
    m_row = std::max(RowOf(current) - m_dropped, 0);
    m_eof = false;
    Notify(DataChange::Rows);
    // The filter may hide all that was fetched so far; this goes on until one row passes or none
    // are left.
    FetchUntil(0);
    AfterScroll(*this);
}

TKeyIndex& TDataSet::IndexFor(const QList<int>& columns, bool caseInsensitive)
{
    // An import looks for the key and for a duplicate of each row by turns.
    constexpr std::size_t MostIndexes = 2;
    for (TKeyIndex& index : m_indexes)
        if (index.Serves(columns, caseInsensitive))
            return index;
    // Drops the index that was built first, even if it was the last one used. The reference
    // returned holds only until m_indexes changes.
    if (m_indexes.size() == MostIndexes)
        m_indexes.erase(m_indexes.begin());
    TKeyIndex& index = m_indexes.emplace_back(m_store, columns, caseInsensitive);
    for (const TRowId id : Visible())
        index.Add(id, true);
    return index;
}

void TDataSet::AddToIndexes(TRowId id, bool isLast)
{
    for (TKeyIndex& index : m_indexes)
        index.Add(id, isLast);
}

void TDataSet::RemoveFromIndexes(TRowId id)
{
    for (TKeyIndex& index : m_indexes)
        index.Remove(id);
}

bool TDataSet::Locate(const QStringList& fieldNames, const TRow& values, TLocateOptions options)
{
    CheckBrowseMode();
    FetchAll();
    QList<int> columns;
    TRow keys;
    for (const QString& name : fieldNames) {
        const TField& field = FieldByName(name);
        const TValue& value = values.at(columns.size());
        columns += field.Index();
        // Converting 2.5 for an integer field would round it and find a row that does not hold it,
        // so numbers stay as given.
        const bool wouldRound = field.Family() == FieldFamily::Integer && value.IsNumber();
        keys.push_back(wouldRound ? value : field.Convert(value));
    }

    if (options.PartialKey) {
        const auto sensitivity = options.CaseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
        // Walks the visible rows without an index; text keys match as a prefix, others have to be
        // equal. When no row matches, the current record stays.
        const auto found = std::find_if(Visible().begin(), Visible().end(), [&](TRowId id) {
            return std::equal(columns.begin(), columns.end(), keys.begin(), [&](int column, const TValue& key) {
                const TValue value = m_store.Value(id, column);
                return key.GetIf<QString>() ? value.ToString().startsWith(key.ToString(), sensitivity)
                                            : CompareValues(value, key) == 0;
            });
        });
        return found != Visible().end() && GotoBookmark(*found);
    }

    const auto found = IndexFor(columns, options.CaseInsensitive).FindFirst(keys, Visible());
    return found && GotoBookmark(*found);
}

} // namespace quillon
