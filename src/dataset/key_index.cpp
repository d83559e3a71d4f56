/*
 * Finds the first row with given column values through an open-addressed hash table that has one
 * slot for each distinct key. Rows that share a key form a ring through m_next and m_previous,
 * which are indexed by row id, and the slot names the ring's first row. Keys are not stored but
 * rebuilt from the row store, so Remove() must run while the store still has the row's values, and
 * a change must stand between BeforeChange() and AfterChange(). A ring that is out of order is
 * sorted only when FindFirst() meets it.
 */
#include "dataset/key_index.h"

#include <QHash>

#include <algorithm>

namespace quillon {
namespace {

// A power of two, and Grow() only doubles it, so size - 1 works as a mask.
constexpr std::size_t FewestSlots = 16;
/// Set in a slot's hash when the key's rows are linked in their order.
constexpr quint32 OrderBit = 0x8000'0000;

enum Mark : char16_t { NullMark, TextMark };

/// Mixed once more, since only the low bits choose the slot. Never zero, and without the order bit.
quint32 HashOf(std::u16string_view key)
{
    quint64 hash = qHash(QStringView(key.data(), std::ssize(key)), 0);
    hash = (hash ^ (hash >> 33)) * 0xFF51AFD7ED558CCDULL;
    const auto mixed = static_cast<quint32>(hash ^ (hash >> 33)) & ~OrderBit;
    // A hash of zero marks a free slot, so a key must not have it.
    return mixed != 0 ? mixed : 1;
}

void AppendSize(std::u16string& to, qsizetype size)
{
    // The high half goes first: 70000 is written as 1 and 4464.
    to += static_cast<char16_t>(size >> 16);
    to += static_cast<char16_t>(size & 0xFFFF);
}

} // namespace

TKeyIndex::TKeyIndex(const TRowStore& store, QList<int> columns, bool caseInsensitive)
    : m_store(&store), m_columns(std::move(columns)), m_caseInsensitive(caseInsensitive)
{
}

bool TKeyIndex::Serves(const QList<int>& columns, bool caseInsensitive) const
{
    return m_columns == columns && m_caseInsensitive == caseInsensitive;
}

void TKeyIndex::AppendText(TKey& key, const TValue& value) const
{
    // The marks keep NULL apart from an empty text, and the length keeps ("ab", "c") apart from
    // ("a", "bc").
    if (value.IsNull()) {
        key += NullMark;
        return;
    }
    const QString text = m_caseInsensitive ? value.ToString().toCaseFolded() : value.ToString();
    key += TextMark;
    AppendSize(key, text.size());
    key.append(reinterpret_cast<const char16_t*>(text.constData()), text.size());
}

void TKeyIndex::KeyOf(const TRow& values, TKey& key) const
{
    key.clear();
    for (const TValue& value : values)
        AppendText(key, value);
}

void TKeyIndex::KeyOf(TRowId id, TKey& key) const
{
    key.clear();
    for (const int column : m_columns)
        AppendText(key, m_store->Value(id, column));
}

quint32 TKeyIndex::HashAt(const TEntry& entry)
{
    return entry.Hash & ~OrderBit;
}

bool TKeyIndex::InOrder(const TEntry& entry)
{
    return (entry.Hash & OrderBit) != 0;
}

void TKeyIndex::SetInOrder(TEntry& entry, bool inOrder)
{
    entry.Hash = inOrder ? entry.Hash | OrderBit : entry.Hash & ~OrderBit;
}

// Gives the slot of the key or the free one where it would go. The table must have a free slot, or
// the search would not end. `key` must not view m_storedKey, which is overwritten here.
std::size_t TKeyIndex::SlotOf(std::u16string_view key, quint32 hash, TRowId changed)
{
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
        const TEntry& entry = m_slots[slot];
        if (entry.Hash == 0)
            return slot;
        if (HashAt(entry) != hash)
            continue;
        // A row stands only under its own key, so the changed row needs no comparison.
        if (entry.First == changed)
            return slot;
        KeyOf(entry.First, m_storedKey);
        if (m_storedKey == key)
            return slot;
    }
}

void TKeyIndex::Grow()
{
    const std::size_t size = std::max(m_slots.size() * 2, FewestSlots);
    const std::vector<TEntry> old = std::exchange(m_slots, std::vector<TEntry>(size));
    const std::size_t mask = size - 1;
    for (const TEntry& entry : old) {
        if (entry.Hash == 0)
            continue;
        // The keys are distinct and their hashes kept, so no key has to be rebuilt or compared.
        std::size_t slot = HashAt(entry) & mask;
        while (m_slots[slot].Hash != 0)
            slot = (slot + 1) & mask;
        m_slots[slot] = entry;
    }
}

// Just emptying the slot would cut off entries that had been pushed past it. With homes 3, 3 and 5
// in slots 3, 4 and 5, freeing 3 moves the second entry back to 3, leaves the third and clears 4.
void TKeyIndex::Free(std::size_t slot)
{
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t next = (slot + 1) & mask; m_slots[next].Hash != 0; next = (next + 1) & mask) {
        // An entry may fill the gap unless its own slot lies after the gap, up to where it is.
        const std::size_t home = HashAt(m_slots[next]) & mask;
        if (((next - home) & mask) >= ((next - slot) & mask)) {
            m_slots[slot] = m_slots[next];
            slot = next;
        }
    }
    m_slots[slot] = {};
    --m_entries;
}

void TKeyIndex::AddKey(std::u16string_view key, TRowId id, bool isLast)
{
    // At most half of the slots are taken, so that a search meets a free slot soon.
    if (2 * (m_entries + 1) > std::ssize(m_slots))
        Grow();
    if (id >= std::ssize(m_next)) {
        m_next.resize(id + 1);
        m_previous.resize(id + 1);
    }
    const quint32 hash = HashOf(key);
    TEntry& entry = m_slots[SlotOf(key, hash)];
    if (entry.Hash == 0) {
        entry = {.Hash = hash | OrderBit, .First = id};
        m_next[id] = m_previous[id] = id;
        ++m_entries;
        return;
    }
    // The row goes last in the ring, which is its place when it is the last row.
    const TRowId last = m_previous[entry.First];
    m_next[last] = id;
    m_previous[id] = last;
    m_next[id] = entry.First;
    m_previous[entry.First] = id;
    if (!isLast)
        SetInOrder(entry, false);
}

void TKeyIndex::RemoveKey(std::u16string_view key, TRowId id)
{
    // SlotOf() cannot search an empty table, and a row beyond the links was never added.
    if (m_slots.empty() || id >= std::ssize(m_next))
        return;
    const std::size_t slot = SlotOf(key, HashOf(key), id);
    TEntry& entry = m_slots[slot];
    if (entry.Hash == 0)
        return;
    const TRowId next = m_next[id];
    if (next == id)
        return Free(slot);
    const TRowId previous = m_previous[id];
    m_next[previous] = next;
    m_previous[next] = previous;
    // Moving on to the next row keeps the rest of the ring in its order.
    if (entry.First == id)
        entry.First = next;
    // A row alone is in its order.
    if (m_next[next] == next)
        SetInOrder(entry, true);
}

// Links the key's rows in the order of `rows` and tells whether any of them stands there. Ring 7,
// 2, 5 with rows 5, 9, 2 becomes 5, 2, 7.
bool TKeyIndex::PutInOrder(TEntry& entry, const std::vector<TRowId>& rows)
{
    std::vector<TRowId> ring;
    for (TRowId id = entry.First; ring.empty() || id != entry.First; id = m_next[id])
        ring.push_back(id);
    // Sorted by id only so that each row can be looked up by binary search.
    std::ranges::sort(ring);
    // The rows of the key as they stand, then any that do not stand among the rows, as they come.
    std::vector<TRowId> order;
    order.reserve(ring.size());
    std::vector<bool> placed(ring.size());
    for (const TRowId id : rows) {
        const auto at = std::ranges::lower_bound(ring, id);
        if (at != ring.end() && *at == id && !placed[at - ring.begin()]) {
            placed[at - ring.begin()] = true;
            order.push_back(id);
            if (order.size() == ring.size())
                break;
        }
    }
    const bool complete = order.size() == ring.size();
    const bool anyStands = !order.empty();
    for (std::size_t at = 0; at < ring.size(); ++at)
        if (!placed[at])
            order.push_back(ring[at]);
    for (std::size_t at = 0; at < order.size(); ++at) {
        m_next[order[at]] = order[(at + 1) % order.size()];
        m_previous[order[(at + 1) % order.size()]] = order[at];
    }
    entry.First = order.front();
    // With a row missing from `rows` the ring stays unmarked, so the next search orders it again.
    SetInOrder(entry, complete);
    return anyStands;
}

void TKeyIndex::Add(TRowId id, bool isLast)
{
    KeyOf(id, m_key);
    AddKey(m_key, id, isLast);
}

void TKeyIndex::Remove(TRowId id)
{
    KeyOf(id, m_key);
    RemoveKey(m_key, id);
}

void TKeyIndex::BeforeChange(TRowId id)
{
    // There is one m_oldKey, so each change must be finished before the next begins.
    KeyOf(id, m_oldKey);
}

void TKeyIndex::AfterChange(TRowId id)
{
    KeyOf(id, m_key);
    if (m_key == m_oldKey)
        return;
    RemoveKey(m_oldKey, id);
    // The row's place among those of its new key is not known, so that ring loses its mark unless
    // the row is alone.
    AddKey(m_key, id, false);
}

std::optional<TRowId> TKeyIndex::FindFirst(const TRow& values, const std::vector<TRowId>& rows)
{
    if (m_slots.empty())
        return std::nullopt;
    // The values must come in the order of the index's columns.
    KeyOf(values, m_key);
    TEntry& entry = m_slots[SlotOf(m_key, HashOf(m_key))];
    if (entry.Hash == 0)
        return std::nullopt;
    // `rows` is not read for a ring in order, so only the first search after a disturbance pays
    // for the scan, if all the key's rows stand there.
    if (InOrder(entry))
        return entry.First;
    return PutInOrder(entry, rows) ? std::optional(entry.First) : std::nullopt;
}

} // namespace quillon
