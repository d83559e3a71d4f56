#pragma once

#include "foundation/checked_handle.h"
#include "platform/registry.h"
#include "server/explorer_object.h"
#include "sqlwindow/queries/editor_query.h"

#include <functional>
#include <optional>

namespace quillon {

/// The queries of an SQL editor in the order of its tabs, and their copy in the settings store, which all windows of
/// all running instances share. GUI thread only.
class TEditorQueries {
public:
    QList<TEditorQuery> Items;
    /// Whose queries and favourites these are.
    Handle<TOraDatabase> Database;
    /// They are stored once for all databases.
    bool SameForAllDatabases = false;
    /// Off for a copy that only edits the store: it neither reads nor writes favourites.
    bool FollowsFavorites = true;
    /// A merge keeps this order in place of the stored one.
    bool FullMerge = false;
    /// Whether a text that is too long for the store was saved somewhere else.
    std::function<bool(int index)> OnQueryTextTooLarge;

    int Count() const { return int(Items.size()); }
    /// An empty name or value name becomes the first free one.
    TEditorQuery& AddQuery(const QString& text = {}, const QString& name = {}, const QString& regName = {});
    void RemoveQuery(int index);
    bool HasChanges() const;

    // These answer -1 for none.
    int IndexOfName(const QString& name, bool ignoreAccelerators = true) const;
    int IndexOfRegName(const QString& regName) const;
    int IndexOfTab(int id) const;
    int IndexOfFavorite(const TExplorerObject& favorite) const;

    QString NewRegName(const TEditorQueries* other = nullptr) const;
    /// Makes a single digit an accelerator, unless that is taken.
    QString AccelName(const QString& name) const;

    // The store (query_store.cpp).
    void Load();
    /// Merges what others have stored meanwhile, and writes all or nothing. Cancelling a question throws EAbort.
    void Save(bool force = false, bool noMerge = false);
    /// Stores one modified query, unless the store is busy or somebody else has changed it there. It never asks.
    void SaveToRegistry(int index);
    TRegistryKey Location(int version = 3) const;

    // Favourites (query_favorites.cpp).
    std::optional<TExplorerObject> FindFavoriteOf(const TEditorQuery& query) const;
    /// Writes a changed text into the tab's favourite, and recreates one that is gone. Without `force` it asks first.
    void SaveFavoriteTab(int index, bool force);
    /// The same on the user's command: only recreating is asked about.
    void SaveFavorite(int index);

private:
    friend class TQueryMerge;

    int LoadGeneration();
    void RenumberRegNames();
    /// The queries that the store is to hold.
    QList<int> SettleQuestions();
    void RecreateFavorite(TEditorQuery& query, bool ask);

    /// Stored ones that were closed, until a save has taken them out of the store.
    QList<TEditorQuery> m_removed;
};

} // namespace quillon
