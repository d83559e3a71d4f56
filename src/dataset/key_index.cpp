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

QString TKeyIndex::KeyOf(const TRow& values) const
{
    QString key;
    for (const TValue& value : values) {
        const QString text = m_caseInsensitive ? value.ToString().toCaseFolded() : value.ToString();
        key += value.IsNull() ? QStringLiteral("-") : QString::number(text.size()) + u':' + text;
    }
    return key;
}

QString TKeyIndex::KeyOf(TRowId id) const
{
    TRow values;
    for (const int column : m_columns)
        values.push_back(m_store->Value(id, column));
    return KeyOf(values);
}

void TKeyIndex::Add(TRowId id, bool isLast)
{
    TEntry& entry = m_entries[KeyOf(id)];
    if (++entry.Count == 1)
        entry.First = id;
    else if (!isLast)
        entry.First.reset();
}

void TKeyIndex::Remove(TRowId id)
{
    const auto entry = m_entries.find(KeyOf(id));
    if (entry == m_entries.end())
        return;
    if (--entry->Count == 0)
        m_entries.erase(entry);
    else if (entry->First == id)
        entry->First.reset();
}

std::optional<TRowId> TKeyIndex::FindFirst(const TRow& values, const std::vector<TRowId>& rows)
{
    const QString key = KeyOf(values);
    const auto entry = m_entries.find(key);
    if (entry == m_entries.end())
        return std::nullopt;
    if (!entry->First) {
        const auto found = std::ranges::find_if(rows, [&](TRowId id) { return KeyOf(id) == key; });
        if (found != rows.end())
            entry->First = *found;
    }
    return entry->First;
}

} // namespace quillon
