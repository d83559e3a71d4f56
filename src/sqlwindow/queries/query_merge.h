#pragma once

#include "sqlwindow/queries/editor_queries.h"

namespace quillon {

/// Reconciles a window's queries with what other windows have stored since it loaded them. Queries are matched by the
/// names of their values, and what the window last loaded or stored tells who has changed what.
class TQueryMerge {
public:
    /// The caller holds the store's write lock.
    explicit TQueryMerge(TEditorQueries& queries);

    /// A cancelled question throws EAbort and leaves the queries as they were.
    void Merge();

private:
    void FixNewRegNames();
    /// The stored order wins.
    QList<TEditorQuery> MergeIntoStored();
    /// The window's order wins.
    QList<TEditorQuery> MergeFromStored();
    /// What becomes of a query that both sides have: one query, or the stored one and then the window's.
    QList<TEditorQuery> MergePair(TEditorQuery own, TEditorQuery stored) const;
    void MergeNewFavorite(TEditorQuery& query) const;
    void SaveAsCopy(TEditorQuery& query, const QString& name) const;
    /// Null unless the window has closed it.
    const TEditorQuery* FindRemoved(const TEditorQuery& stored) const;

    TEditorQueries& m_target;
    TEditorQueries m_own;
    TEditorQueries m_stored;
};

} // namespace quillon
