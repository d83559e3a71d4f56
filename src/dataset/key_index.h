#pragma once

#include "dataset/row_store.h"

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace quillon {

/// Finds the first row with given values in some columns, and follows the rows as they come, change and go.
/// Values match by their text, case folded when the index ignores case; a NULL matches only a NULL.
class TKeyIndex {
public:
    TKeyIndex(const TRowStore& store, QList<int> columns, bool caseInsensitive);

    bool Serves(const QList<int>& columns, bool caseInsensitive) const;

    /// `isLast` when the row stands after every other; else, beside other rows of its key, their order is learnt at the
    /// next look-up of the key.
    void Add(TRowId id, bool isLast);
    /// While the store still has the row's old values.
    void Remove(TRowId id);
    /// A row's values change in place: BeforeChange() while the store has the old ones, AfterChange() once it has the
    /// new ones, and no other call between them. A row whose key stays keeps its place as it is.
    void BeforeChange(TRowId id);
    void AfterChange(TRowId id);
    /// The rows, in their order, are only searched when a row has come among others of its key at a place that the
    /// index was not told; the index then knows their order again.
    std::optional<TRowId> FindFirst(const TRow& values, const std::vector<TRowId>& rows);

private:
    /// The texts of a key, one after the other, each behind a mark that tells a NULL from a text and says its length.
    using TKey = std::u16string;

    /// One for each distinct key, in a table of open addressing. A search reads the slot's hash, and its key only when
    /// the hashes agree; the key lives in blocks that hold many keys, so that adding, removing and freeing entries
    /// touch few blocks of memory, whatever the number of keys. The hash and the first row lie in the slot itself, so
    /// that a look-up and the insertion that follows it read one line of memory.
    struct TEntry {
        /// Zero for a free slot.
        quint32 Hash = 0;
        /// The first of the key's rows when they are linked in their order, else any of them.
        TRowId First = 0;
        /// The key's length in two halves, whether its rows are linked in their order, then the key.
        char16_t* Key = nullptr;
    };

    void AppendText(TKey& key, const TValue& value) const;
    void KeyOf(const TRow& values, TKey& key) const;
    void KeyOf(TRowId id, TKey& key) const;
    static std::u16string_view KeyAt(const TEntry& entry);
    void AddKey(std::u16string_view key, TRowId id, bool isLast);
    void RemoveKey(std::u16string_view key, TRowId id);
    static bool InOrder(const TEntry& entry);
    static void SetInOrder(TEntry& entry, bool inOrder);
    /// A copy of the key, with its length and order, in the blocks of keys.
    char16_t* Keep(std::u16string_view key, bool inOrder);
    /// Links the key's rows in the order in which they stand among the rows, and answers whether any of them does.
    bool PutInOrder(TEntry& entry, const std::vector<TRowId>& rows);
    /// The slot of the key, or the free slot where it would go.
    std::size_t SlotOf(std::u16string_view key, quint32 hash) const;
    void Grow();
    /// Moves the entries that follow a freed slot back, so that every entry stays reachable from its hash.
    void Free(std::size_t slot);
    void DropDeadKeys();

    const TRowStore* m_store;
    QList<int> m_columns;
    bool m_caseInsensitive;
    std::vector<TEntry> m_slots;
    /// The rows of each key in a ring, by row: the next row of the same key, and the one before.
    std::vector<TRowId> m_next;
    std::vector<TRowId> m_previous;
    qsizetype m_entries = 0;
    std::vector<std::unique_ptr<char16_t[]>> m_keyBlocks;
    std::span<char16_t> m_keyRoom;
    /// The length of all kept keys, and of those of removed entries among them.
    qsizetype m_keptKeys = 0;
    qsizetype m_deadKeys = 0;
    /// Room for the key being looked at, and for the old key of a row that changes.
    TKey m_key;
    TKey m_oldKey;
};

} // namespace quillon
