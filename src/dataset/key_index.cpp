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

/// A kept key begins with its count and its length.
constexpr qsizetype HeadLength = 4;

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
    return {entry.Key + HeadLength, NumberAt(entry.Key + 2)};
}

qint32 TKeyIndex::CountOf(const TEntry& entry)
{
    return static_cast<qint32>(NumberAt(entry.Key));
}

void TKeyIndex::SetCount(TEntry& entry, qint32 count)
{
    PutNumber(entry.Key, static_cast<quint32>(count));
}

char16_t* TKeyIndex::Keep(std::u16string_view key, qint32 count)
{
    const qsizetype length = HeadLength + std::ssize(key);
    if (length > std::ssize(m_keyRoom)) {
        const qsizetype size = std::max(length, KeyBlockLength);
        m_keyRoom = {m_keyBlocks.emplace_back(std::make_unique_for_overwrite<char16_t[]>(size)).get(),
                     static_cast<std::size_t>(size)};
    }
    char16_t* kept = m_keyRoom.data();
    PutNumber(kept, static_cast<quint32>(count));
    PutNumber(kept + 2, static_cast<quint32>(key.size()));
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
            entry.Key = Keep(KeyAt(entry), CountOf(entry));
}

void TKeyIndex::AddKey(std::u16string_view key, TRowId id, bool isLast)
{
    // At most half of the slots are taken, so that a search meets a free slot soon.
    if (2 * (m_entries + 1) > std::ssize(m_slots))
        Grow();
    const quint32 hash = HashOf(key);
    TEntry& entry = m_slots[SlotOf(key, hash)];
    if (entry.Hash == 0) {
        entry = {.Hash = hash, .First = id, .Key = Keep(key, 1)};
        ++m_entries;
        return;
    }
    SetCount(entry, CountOf(entry) + 1);
    if (!isLast)
        entry.First = UnknownRow;
}

void TKeyIndex::RemoveKey(std::u16string_view key, TRowId id)
{
    if (m_slots.empty())
        return;
    const std::size_t slot = SlotOf(key, HashOf(key));
    TEntry& entry = m_slots[slot];
    if (entry.Hash == 0)
        return;
    if (const qint32 count = CountOf(entry); count > 1) {
        SetCount(entry, count - 1);
        if (entry.First == id)
            entry.First = UnknownRow;
        return;
    }
    m_deadKeys += HeadLength + std::ssize(KeyAt(entry));
    Free(slot);
    if (m_deadKeys >= LeastRoomToClean && m_deadKeys * MostDeadKeysShare > m_keptKeys)
        DropDeadKeys();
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
    if (entry.First == UnknownRow) {
        const auto found = std::ranges::find_if(rows, [&](TRowId id) {
            KeyOf(id, m_rowKey);
            return m_rowKey == m_key;
        });
        if (found != rows.end())
            entry.First = *found;
    }
    return entry.First == UnknownRow ? std::nullopt : std::optional(entry.First);
}

} // namespace quillon
