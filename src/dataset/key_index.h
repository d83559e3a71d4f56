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

    void Add(TRowId id, bool isLast);
    /// While the store still has the row's old values.
    void Remove(TRowId id);
    /// The rows, in their order, are only searched when several have the key and the first of them is not known.
    std::optional<TRowId> FindFirst(const TRow& values, const std::vector<TRowId>& rows);

private:
    /// The texts of a key, one after the other, each behind a mark that tells a NULL from a text and says its length.
    using TKey = std::u16string;

    static constexpr TRowId UnknownRow = -1;

    /// One for each distinct key, in a table of open addressing. Its key lives in the one string of all keys behind its
    /// length, so that adding, removing and freeing entries touch few blocks of memory, whatever the number of keys.
    struct TEntry {
        quint32 Hash = 0;
        quint32 KeyAt = 0;
        /// Zero for a free slot.
        qint32 Count = 0;
        TRowId First = UnknownRow;
    };

    void AppendText(TKey& key, const TValue& value) const;
    void KeyOf(const TRow& values, TKey& key) const;
    void KeyOf(TRowId id, TKey& key) const;
    std::u16string_view KeyAt(const TEntry& entry) const;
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
    qsizetype m_entries = 0;
    std::u16string m_keys;
    /// The length of the keys of removed entries, which are still in m_keys.
    qsizetype m_deadKeys = 0;
    /// Room for the key being looked at, and for one row's key while the rows are searched.
    TKey m_key;
    TKey m_rowKey;
};

} // namespace quillon
