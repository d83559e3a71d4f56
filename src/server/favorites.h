#pragma once

#include "foundation/event.h"
#include "server/explorer_object.h"

#include <optional>

namespace quillon {

/// Stands between the names of the folders in a path. The top folder has the empty path.
inline const QString FavoritePathSeparator = QStringLiteral(")#(");

QString GetFavoritePath(const QString& parentPath, const QString& folderName);
/// The descriptor of a query, whose `Owner` is the path of its folder.
TExplorerObject MakeFavoriteQuery(TOraDatabase& database, const QString& path, const QString& name, const QString& sql,
                                  bool inDatabase);

struct TFavoriteTree {
    QStringList Folders; ///< paths, sorted, so that a folder follows its parent
    QList<TExplorerObject> Queries;
};

/// The favourite queries of the databases. Those of the kind FavoriteQuery, and the folders, are in the settings
/// store; a DatabaseFavoriteQuery is a row of the table ORAFAVORITES, written in a session of its own so that the
/// user's transaction stays open. The explorer and the SQL editors follow the events. GUI thread only.
class TOraFavorites {
public:
    /// Without a connection, only the local ones.
    TFavoriteTree LoadFavorites(TOraDatabase& database) const;
    /// With the kind None, of either kind.
    std::optional<TExplorerObject> FindFavorite(TOraDatabase& database, const QString& path, const QString& name,
                                                ObjectKind kind = ObjectKind::None) const;

    // These two answer the query as it was stored: a name that is taken in its folder gets "_1", "_2"...
    TExplorerObject AddFavorite(TExplorerObject query);
    /// Stores another name, text, folder or kind.
    TExplorerObject UpdateFavorite(const TExplorerObject& stored, TExplorerObject changed);
    void RemoveFavorite(const TExplorerObject& query);

    void AddFolder(TOraDatabase& database, const QString& path);
    /// Renames or moves a folder with all that is in it.
    void MoveFolder(TOraDatabase& database, const QString& path, const QString& newPath);
    void RemoveFolder(TOraDatabase& database, const QString& path);

    Event<const TExplorerObject&> OnAdded;
    Event<const TExplorerObject& /*before*/, const TExplorerObject& /*now*/> OnChanged;
    Event<const TExplorerObject&> OnRemoved;
    Event<TOraDatabase&> OnFoldersChanged;

private:
    QString MakeUniqueFavoriteName(const TExplorerObject& query, const TExplorerObject* former) const;
};

TOraFavorites& Favorites();

} // namespace quillon
