// Filtering, sorting and finding the rows of a data set.

#include "dataset/data_set.h"

#include <numeric>

namespace quillon {
namespace {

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
    if (!keys.isEmpty())
        FetchAll();
    m_sort = keys;
    RebuildView(Bookmark());
}

bool TDataSet::Passes(TRowId id) const
{
    return !m_filter || m_filter->Accepts([&](int column) { return m_store.Value(id, column); });
}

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
    m_index.reset();
    m_storedRow.reset();
    m_row = std::max(RowOf(current) - m_dropped, 0);
    m_bof = m_row == 0;
    m_eof = false;
    Notify(DataChange::Rows);
    FetchUntil(0);
    AfterScroll(*this);
}

QString TDataSet::KeyOf(const TRow& values) const
{
    QString key;
    for (const TValue& value : values) {
        const QString text = m_index->CaseInsensitive ? value.ToString().toCaseFolded() : value.ToString();
        key += value.IsNull() ? QStringLiteral("-") : QString::number(text.size()) + u':' + text;
    }
    return key;
}

QString TDataSet::KeyOf(TRowId id) const
{
    TRow values;
    for (const int column : m_index->Columns)
        values.push_back(m_store.Value(id, column));
    return KeyOf(values);
}

void TDataSet::AddToIndex(TRowId id)
{
    if (!m_index)
        return;
    if (const QString key = KeyOf(id); !m_index->Rows.contains(key))
        m_index->Rows.insert(key, id);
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
        const bool wouldRound = field.Family() == FieldFamily::Integer && value.IsNumber();
        keys.push_back(wouldRound ? value : field.Convert(value));
    }

    if (options.PartialKey) {
        const auto sensitivity = options.CaseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
        const auto found = std::find_if(Visible().begin(), Visible().end(), [&](TRowId id) {
            return std::equal(columns.begin(), columns.end(), keys.begin(), [&](int column, const TValue& key) {
                const TValue value = m_store.Value(id, column);
                return key.GetIf<QString>() ? value.ToString().startsWith(key.ToString(), sensitivity)
                                            : CompareValues(value, key) == 0;
            });
        });
        return found != Visible().end() && GotoBookmark(*found);
    }

    if (!m_index || m_index->Columns != columns || m_index->CaseInsensitive != options.CaseInsensitive) {
        m_index = {columns, options.CaseInsensitive};
        for (const TRowId id : Visible())
            AddToIndex(id);
    }
    const TBookmark found = m_index->Rows.value(KeyOf(keys), NoBookmark);
    return found != NoBookmark && GotoBookmark(found);
}

} // namespace quillon
