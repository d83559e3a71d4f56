#pragma once

#include "dataset/row_store.h"

#include <QHash>
#include <QVarLengthArray>

#include <optional>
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
    /// The text of each key value, or none for a NULL.
    using TKey = QVarLengthArray<std::optional<QString>, 4>;

    struct TEntry {
        /// There is one for each distinct key: a key of one column, the most common, lives in the entry itself, so
        /// that finding, adding, removing and freeing an entry touch no other block of memory.
        QVarLengthArray<std::optional<QString>, 1> Key;
        int Count = 0;
        std::optional<TRowId> First;
    };

    /// Entries whose keys share a hash; nearly always one.
    using TBucket = QVarLengthArray<TEntry, 1>;

    TKey KeyOf(const TRow& values) const;
    TKey KeyOf(TRowId id) const;
    std::optional<QString> TextOf(const TValue& value) const;
    static std::size_t HashOf(const TKey& key);
    static TEntry* Find(TBucket& bucket, const TKey& key);

    const TRowStore* m_store;
    QList<int> m_columns;
    bool m_caseInsensitive;
    QHash<std::size_t, TBucket> m_entries;
};

} // namespace quillon
