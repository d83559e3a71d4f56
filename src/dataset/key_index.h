#pragma once

#include "dataset/row_store.h"

#include <QHash>

#include <optional>

namespace quillon {

/// Finds the first row with given values in some columns, and follows the rows as they come, change and go.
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
    struct TEntry {
        int Count = 0;
        std::optional<TRowId> First;
    };

    QString KeyOf(const TRow& values) const;
    QString KeyOf(TRowId id) const;

    const TRowStore* m_store;
    QList<int> m_columns;
    bool m_caseInsensitive;
    QHash<QString, TEntry> m_entries;
};

} // namespace quillon
