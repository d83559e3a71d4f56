#include "dataset/key_index.h"

#include <algorithm>

namespace quillon {

TKeyIndex::TKeyIndex(const TRowStore& store, QList<int> columns, bool caseInsensitive)
    : m_store(&store), m_columns(std::move(columns)), m_caseInsensitive(caseInsensitive)
{
}

bool TKeyIndex::Serves(const QList<int>& columns, bool caseInsensitive) const
{
    return m_columns == columns && m_caseInsensitive == caseInsensitive;
}

std::optional<QString> TKeyIndex::TextOf(const TValue& value) const
{
    if (value.IsNull())
        return std::nullopt;
    // A text value is shared, not copied; only a case folded one or one of another kind makes a new string.
    return m_caseInsensitive ? value.ToString().toCaseFolded() : value.ToString();
}

TKeyIndex::TKey TKeyIndex::KeyOf(const TRow& values) const
{
    TKey key;
    for (const TValue& value : values)
        key.push_back(TextOf(value));
    return key;
}

TKeyIndex::TKey TKeyIndex::KeyOf(TRowId id) const
{
    TKey key;
    for (const int column : m_columns)
        key.push_back(TextOf(m_store->Value(id, column)));
    return key;
}

std::size_t TKeyIndex::HashOf(const TKey& key)
{
    std::size_t seed = 0;
    for (const std::optional<QString>& text : key)
        seed = qHashMulti(seed, text.has_value(), text ? qHash(*text) : 0);
    return seed;
}

TKeyIndex::TEntry* TKeyIndex::Find(TBucket& bucket, const TKey& key)
{
    const auto found =
        std::ranges::find_if(bucket, [&](const TEntry& entry) { return std::ranges::equal(entry.Key, key); });
    return found != bucket.end() ? &*found : nullptr;
}

void TKeyIndex::Add(TRowId id, bool isLast)
{
    TKey key = KeyOf(id);
    TBucket& bucket = m_entries[HashOf(key)];
    TEntry* entry = Find(bucket, key);
    if (!entry)
        entry = &bucket.emplace_back(
            TEntry{.Key{std::make_move_iterator(key.begin()), std::make_move_iterator(key.end())}});
    if (++entry->Count == 1)
        entry->First = id;
    else if (!isLast)
        entry->First.reset();
}

void TKeyIndex::Remove(TRowId id)
{
    const TKey key = KeyOf(id);
    const auto bucket = m_entries.find(HashOf(key));
    if (bucket == m_entries.end())
        return;
    TEntry* entry = Find(*bucket, key);
    if (!entry)
        return;
    if (--entry->Count == 0) {
        bucket->erase(bucket->begin() + (entry - bucket->data()));
        if (bucket->isEmpty())
            m_entries.erase(bucket);
    } else if (entry->First == id) {
        entry->First.reset();
    }
}

std::optional<TRowId> TKeyIndex::FindFirst(const TRow& values, const std::vector<TRowId>& rows)
{
    const TKey key = KeyOf(values);
    const auto bucket = m_entries.find(HashOf(key));
    if (bucket == m_entries.end())
        return std::nullopt;
    TEntry* entry = Find(*bucket, key);
    if (!entry)
        return std::nullopt;
    if (!entry->First) {
        const auto found = std::ranges::find_if(rows, [&](TRowId id) { return KeyOf(id) == key; });
        if (found != rows.end())
            entry->First = *found;
    }
    return entry->First;
}

} // namespace quillon
