#include "dataset/key_index.h"

#include <QHash>

#include <algorithm>

namespace quillon {
namespace {

constexpr std::size_t FewestSlots = 16;
/// Removed keys may fill half of the keys' room before it is made anew.
constexpr qsizetype MostDeadKeysShare = 2;
constexpr qsizetype LeastRoomToClean = 4096;
constexpr qsizetype KeyBlockLength = 32 * 1024;

enum Mark : char16_t { NullMark, TextMark };

/// Mixed once more, since only the low bits choose the slot.
quint32 HashOf(std::u16string_view key)
{
    quint64 hash = qHash(QStringView(key.data(), std::ssize(key)), 0);
    hash = (hash ^ (hash >> 33)) * 0xFF51AFD7ED558CCDULL;
    const auto mixed = static_cast<quint32>(hash ^ (hash >> 33));
    return mixed != 0 ? mixed : 1;
}

/// A kept key begins with its length and its order.
constexpr qsizetype HeadLength = 3;
enum Order : char16_t { Unordered, Ordered };

void AppendSize(std::u16string& to, qsizetype size)
{
    to += static_cast<char16_t>(size >> 16);
    to += static_cast<char16_t>(size & 0xFFFF);
}

void PutNumber(char16_t* at, quint32 number)
{
    at[0] = static_cast<char16_t>(number >> 16);
    at[1] = static_cast<char16_t>(number & 0xFFFF);
}

quint32 NumberAt(const char16_t* at)
{
    return quint32(at[0]) << 16 | at[1];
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

std::u16string_view TKeyIndex::KeyAt(const TEntry& entry)
{
    return {entry.Key + HeadLength, NumberAt(entry.Key)};
}

bool TKeyIndex::InOrder(const TEntry& entry)
{
    return entry.Key[2] == Ordered;
}

void TKeyIndex::SetInOrder(TEntry& entry, bool inOrder)
{
    entry.Key[2] = inOrder ? Ordered : Unordered;
}

char16_t* TKeyIndex::Keep(std::u16string_view key, bool inOrder)
{
    const qsizetype length = HeadLength + std::ssize(key);
    if (length > std::ssize(m_keyRoom)) {
        const qsizetype size = std::max(length, KeyBlockLength);
        m_keyRoom = {m_keyBlocks.emplace_back(std::make_unique_for_overwrite<char16_t[]>(size)).get(),
                     static_cast<std::size_t>(size)};
    }
    char16_t* kept = m_keyRoom.data();
    PutNumber(kept, static_cast<quint32>(key.size()));
    kept[2] = inOrder ? Ordered : Unordered;
    std::ranges::copy(key, kept + HeadLength);
    m_keyRoom = m_keyRoom.subspan(length);
    m_keptKeys += length;
    return kept;
}

std::size_t TKeyIndex::SlotOf(std::u16string_view key, quint32 hash) const
{
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
        const TEntry& entry = m_slots[slot];
        if (entry.Hash == 0 || (entry.Hash == hash && KeyAt(entry) == key))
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
        std::size_t slot = entry.Hash & mask;
        while (m_slots[slot].Hash != 0)
            slot = (slot + 1) & mask;
        m_slots[slot] = entry;
    }
}

void TKeyIndex::Free(std::size_t slot)
{
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t next = (slot + 1) & mask; m_slots[next].Hash != 0; next = (next + 1) & mask) {
        // An entry may fill the gap unless its own slot lies after the gap, up to where it is.
        const std::size_t home = m_slots[next].Hash & mask;
        if (((next - home) & mask) >= ((next - slot) & mask)) {
            m_slots[slot] = m_slots[next];
            slot = next;
        }
    }
    m_slots[slot] = {};
    --m_entries;
}

void TKeyIndex::DropDeadKeys()
{
    // The old blocks stay until every live key has been copied out of them.
    const auto old = std::exchange(m_keyBlocks, {});
    m_keyRoom = {};
    m_keptKeys = 0;
    m_deadKeys = 0;
    for (TEntry& entry : m_slots)
        if (entry.Hash != 0)
            entry.Key = Keep(KeyAt(entry), InOrder(entry));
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
        entry = {.Hash = hash, .First = id, .Key = Keep(key, true)};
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
    if (m_slots.empty())
        return;
    const std::size_t slot = SlotOf(key, HashOf(key));
    TEntry& entry = m_slots[slot];
    if (entry.Hash == 0 || id >= std::ssize(m_next))
        return;
    const TRowId next = m_next[id];
    if (next != id) {
        const TRowId previous = m_previous[id];
        m_next[previous] = next;
        m_previous[next] = previous;
        if (entry.First == id)
            entry.First = next;
        // A row alone is in its order.
        if (m_next[next] == next)
            SetInOrder(entry, true);
        return;
    }
    m_deadKeys += HeadLength + std::ssize(KeyAt(entry));
    Free(slot);
    if (m_deadKeys >= LeastRoomToClean && m_deadKeys * MostDeadKeysShare > m_keptKeys)
        DropDeadKeys();
}

bool TKeyIndex::PutInOrder(TEntry& entry, const std::vector<TRowId>& rows)
{
    std::vector<TRowId> ring;
    for (TRowId id = entry.First; ring.empty() || id != entry.First; id = m_next[id])
        ring.push_back(id);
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
    KeyOf(id, m_oldKey);
}

void TKeyIndex::AfterChange(TRowId id)
{
    KeyOf(id, m_key);
    if (m_key == m_oldKey)
        return;
    RemoveKey(m_oldKey, id);
    AddKey(m_key, id, false);
}

std::optional<TRowId> TKeyIndex::FindFirst(const TRow& values, const std::vector<TRowId>& rows)
{
    if (m_slots.empty())
        return std::nullopt;
    KeyOf(values, m_key);
    TEntry& entry = m_slots[SlotOf(m_key, HashOf(m_key))];
    if (entry.Hash == 0)
        return std::nullopt;
    if (InOrder(entry))
        return entry.First;
    return PutInOrder(entry, rows) ? std::optional(entry.First) : std::nullopt;
}

} // namespace quillon
