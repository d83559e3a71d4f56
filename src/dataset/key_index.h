#pragma once

#include "dataset/row_store.h"

#include <optional>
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

    /// One for each distinct key, in a table of open addressing that holds nothing else, so that it stays small. The
    /// key is not copied: when the hashes agree, it is compared with that of the key's first row, as the store has it.
    struct TEntry {
        /// The key's hash, and its order bit; zero for a free slot.
        quint32 Hash = 0;
        /// The first of the key's rows when they are linked in their order, else any of them.
        TRowId First = 0;
    };

    void AppendText(TKey& key, const TValue& value) const;
    void KeyOf(const TRow& values, TKey& key) const;
    void KeyOf(TRowId id, TKey& key) const;
    void AddKey(std::u16string_view key, TRowId id, bool isLast);
    void RemoveKey(std::u16string_view key, TRowId id);
    static quint32 HashAt(const TEntry& entry);
    /// Whether the key's rows are linked in their order.
    static bool InOrder(const TEntry& entry);
    static void SetInOrder(TEntry& entry, bool inOrder);
    /// Links the key's rows in the order in which they stand among the rows, and answers whether any of them does.
    bool PutInOrder(TEntry& entry, const std::vector<TRowId>& rows);
    /// The slot of the key, or the free slot where it would go. The store may already hold other values for the
    /// `changed` row, which still stands under the key.
    std::size_t SlotOf(std::u16string_view key, quint32 hash, TRowId changed = -1);
    void Grow();
    /// Moves the entries that follow a freed slot back, so that every entry stays reachable from its hash.
    void Free(std::size_t slot);

    const TRowStore* m_store;
    QList<int> m_columns;
    bool m_caseInsensitive;
    std::vector<TEntry> m_slots;
    qsizetype m_entries = 0;
    /// The rows of each key in a ring, by row: the next row of the same key, and the one before.
    std::vector<TRowId> m_next;
    std::vector<TRowId> m_previous;
    /// Room for the key being looked at, for the old key of a row that changes, and for a stored row's key.
    TKey m_key;
    TKey m_oldKey;
    TKey m_storedKey;
};

} // namespace quillon
