/*
 * Keeps favourite queries in two places, chosen by their kind: text values in the settings store,
 * or rows of a database table. Loading merges both into one tree of folder paths and queries.
 * Adding and updating settle a free name first, then write, and raise the event last, so handlers
 * see the stored state and hear nothing when a write throws. Moving or removing a folder goes
 * through its queries one by one, because the table knows folders only as text in its rows.
 */
#include "server/favorites.h"

#include "foundation/escapes.h"
#include "foundation/localized_text.h"
#include "foundation/text.h"
#include "metadata/database/database.h"
#include "oracle/query.h"
#include "platform/registry.h"
#include "server/server.h"

namespace quillon {
namespace {

bool IsInDatabase(const TExplorerObject& query)
{
    return query.Kind == ObjectKind::DatabaseFavoriteQuery;
}

bool IsSamePlace(const TExplorerObject& left, const TExplorerObject& right)
{
    // The kind counts, so a local and a database query may share a folder and name; letter case
    // does not. The database is not compared.
    return left.Kind == right.Kind && SameText(left.Owner, right.Owner) && SameText(left.Name, right.Name);
}

bool IsWithin(const QString& path, const QString& folder)
{
    // The separator is added so that a mere common beginning does not match: ")#(" makes "A)#(B"
    // lie within "A", while "AB" does not.
    return SameText(path, folder) || path.startsWith(folder + FavoritePathSeparator, Qt::CaseInsensitive);
}

TOraDatabase& DatabaseOf(const TExplorerObject& query)
{
    return *Handle<TOraDatabase>(query.Database());
}

// In the settings store a folder is a key, and a query a text value of it.

TRegistryKey FolderKey(const TOraDatabase& database, const QString& path)
{
    TRegistryKey key = TRegistryKey(Server().GetFavoriteFoldersKey()).SubKey(EncodeRegistryKeyName(database.Alias));
    // The empty path has no parts, so the top folder is the key of the alias itself.
    for (const QString& folder : path.split(FavoritePathSeparator, Qt::SkipEmptyParts))
        key = key.SubKey(EncodeRegistryKeyName(folder));
    return key;
}

void ReadFolder(TOraDatabase& database, const QString& path, TFavoriteTree& tree)
{
    const TRegistryKey key = FolderKey(database, path);
    for (const TRegistryValue& value : key.Values()) {
        if (const auto* sql = std::get_if<QString>(&value.Data))
            tree.Queries << MakeFavoriteQuery(database, path, value.Name, *sql, false);
    }
    for (const QString& name : key.SubKeyNames()) {
        // Subkey names are decoded here because FolderKey encodes them again on the way down.
        const QString folder = GetFavoritePath(path, DecodeRegistryKeyName(name));
        tree.Folders << folder;
        ReadFolder(database, folder, tree);
    }
}

/// The table ORAFAVORITES, in a session that commits each statement.
class TFavoritesTable {
public:
    explicit TFavoritesTable(TOraDatabase& database)
    {
        if (!database.IsConnected())
            throw EError(Tr("The database \"%s\" is not connected.", database.Alias.Get()));
        m_session.AssignLogon(database.GetSession());
        m_session.RollbackOnDisconnect = true;
        m_session.LogOn();
    }

    int InsertIntoTable(const TExplorerObject& query)
    {
        constexpr int Attempts = 5;
        for (int attempt = 1;; ++attempt) {
            try {
                // The number is read anew at each attempt. If two sessions both see 7 as the
                // highest, both try 8; the one that fails then reads 8 and takes 9. The fifth
                // failure goes to the caller.
                const int id = NextID();
                Write("INSERT INTO ORAFAVORITES (ID, NAME, FOLDER, SQL_TEXT) VALUES (:ID, :NAME, :FOLDER, :SQL_TEXT)",
                      id, query);
                return id;
            } catch (const EOracleError& error) {
                // Somebody else took that number meanwhile.
                if (error.ErrorCode != ora::UniqueViolated || attempt == Attempts)
                    throw;
            }
        }
    }

    /// Answers the row's number, which is a new one when somebody has deleted the row.
    int Rewrite(int id, const TExplorerObject& query)
    {
        const bool found = Write(
            "UPDATE ORAFAVORITES SET NAME = :NAME, FOLDER = :FOLDER, SQL_TEXT = :SQL_TEXT WHERE ID = :ID", id, query);
        return found ? id : InsertIntoTable(query);
    }

    void DeleteFromTable(int id)
    {
        TOracleQuery(m_session, "DELETE FROM ORAFAVORITES WHERE ID = :ID").Bind("ID", id).Execute();
        m_session.Commit();
    }

private:
    int NextID()
    {
        try {
            return m_session.SelectValue("SELECT NVL(MAX(ID), 0) + 1 FROM ORAFAVORITES").ToString().toInt();
        } catch (const EOracleError& error) {
            if (error.ErrorCode != ora::TableMissing)
                throw;
        }
        // Reached only when the table is missing. Oracle commits around DDL, which here touches
        // this session and not the user's.
        m_session.Execute("CREATE TABLE ORAFAVORITES (ID NUMBER(9) PRIMARY KEY, NAME VARCHAR2(1000) NOT NULL, "
                          "FOLDER VARCHAR2(4000), SQL_TEXT CLOB)");
        return 1;
    }

    bool Write(const QString& sql, int id, const TExplorerObject& query)
    {
        TOracleQuery statement(m_session, sql);
        statement.Bind("ID", id).Bind("NAME", query.Name).Bind("FOLDER", query.Owner);
        // Bound as a CLOB, since query text can be longer than a VARCHAR2 column holds.
        statement.Bind("SQL_TEXT", OracleType::Clob, query.Extras().SQL).Execute();
        m_session.Commit();
        return statement.RowsProcessed() > 0;
    }

    TOracleSession m_session;
};

void ReadTable(TOraDatabase& database, TFavoriteTree& tree)
{
    try {
        database.ForEachRow("SELECT ID, FOLDER, NAME, SQL_TEXT FROM ORAFAVORITES ORDER BY ID", [&](const TOraRow& row) {
            tree.Queries << MakeFavoriteQuery(database, row[1], row[2], row[3], true);
            tree.Queries.last().EditExtras().StorageID = static_cast<int>(row.Integer(0));
            // Another user's folders exist here only through their queries.
            QString path;
            // Adds each level of the path: "A)#(B" gives "A" and "A)#(B". Repeats from other rows
            // are dropped in LoadFavorites.
            for (const QString& folder : row[1].split(FavoritePathSeparator, Qt::SkipEmptyParts)) {
                path = GetFavoritePath(path, folder);
                tree.Folders << path;
            }
        });
    } catch (const EOracleError& error) {
        // A database without the table just has no such queries; the table is made at the first
        // insert.
        if (error.ErrorCode != ora::TableMissing)
            throw;
    }
}

void Store(TExplorerObject& query)
{
    if (IsInDatabase(query)) {
        query.EditExtras().StorageID = TFavoritesTable(DatabaseOf(query)).InsertIntoTable(query);
    } else {
        query.EditExtras().StorageID = TExplorerObject::LocalStorage;
        FolderKey(DatabaseOf(query), query.Owner).WriteString(query.Name, query.Extras().SQL);
    }
}

void Erase(const TExplorerObject& query)
{
    // A row is found by its number, a local query by folder and name, so the descriptor must be
    // the one as stored, not an edited copy.
    if (IsInDatabase(query))
        TFavoritesTable(DatabaseOf(query)).DeleteFromTable(query.Extras().StorageID);
    else
        FolderKey(DatabaseOf(query), query.Owner).DeleteValue(query.Name);
}

} // namespace

QString GetFavoritePath(const QString& parentPath, const QString& folderName)
{
    return parentPath.isEmpty() ? folderName : parentPath + FavoritePathSeparator + folderName;
}

TExplorerObject MakeFavoriteQuery(TOraDatabase& database, const QString& path, const QString& name, const QString& sql,
                                  bool inDatabase)
{
    TExplorerObject query(&database, inDatabase ? ObjectKind::DatabaseFavoriteQuery : ObjectKind::FavoriteQuery, name,
                          path);
    query.EditExtras().SQL = sql;
    query.EditExtras().StorageID = inDatabase ? 0 : TExplorerObject::LocalStorage;
    return query;
}

TFavoriteTree TOraFavorites::LoadFavorites(TOraDatabase& database) const
{
    TFavoriteTree tree;
    ReadFolder(database, {}, tree);
    if (database.IsConnected())
        ReadTable(database, tree);
    tree.Folders.sort(Qt::CaseInsensitive);
    // unique drops only equal neighbours, so it needs the sort before it, and both must ignore
    // case alike.
    tree.Folders.erase(std::unique(tree.Folders.begin(), tree.Folders.end(), SameText), tree.Folders.end());
    return tree;
}

std::optional<TExplorerObject> TOraFavorites::FindFavorite(TOraDatabase& database, const QString& path,
                                                           const QString& name, ObjectKind kind) const
{
    for (const TExplorerObject& query : LoadFavorites(database).Queries) {
        // With None the sought place borrows the kind of the query at hand, so the kind does not
        // decide. A local query then wins over a database one, as LoadFavorites reads the local
        // ones first.
        if (IsSamePlace(query, {&database, kind == ObjectKind::None ? query.Kind : kind, name, path}))
            return query;
    }
    return {};
}

QString TOraFavorites::MakeUniqueFavoriteName(const TExplorerObject& query, const TExplorerObject* former) const
{
    if (query.Name.trimmed().isEmpty())
        throw EError(GetLocalizedText("sObjectNameNotDefined", "Object name is not specified."));
    // A query that stays in its place would otherwise clash with its own stored self and be
    // renamed.
    if (former && IsSamePlace(query, *former))
        return query.Name;
    const QList<TExplorerObject> others = LoadFavorites(DatabaseOf(query)).Queries;
    TExplorerObject candidate = query;
    const auto clashes = [&](const TExplorerObject& other) { return IsSamePlace(other, candidate); };
    // The number follows the name asked for, not the last candidate: with "Q" and "Q_1" taken the
    // result is "Q_2", not "Q_1_2".
    for (int number = 1; std::ranges::any_of(others, clashes); ++number)
        candidate.Name = Format("%s_%d", query.Name, number);
    return candidate.Name;
}

TExplorerObject TOraFavorites::AddFavorite(TExplorerObject query)
{
    query.Name = MakeUniqueFavoriteName(query, nullptr);
    Store(query);
    OnAdded(query);
    return query;
}

TExplorerObject TOraFavorites::UpdateFavorite(const TExplorerObject& stored, TExplorerObject changed)
{
    const TExplorerObject before = stored; // a handler may own the caller's
    changed.Name = MakeUniqueFavoriteName(changed, &before);
    if (before.Kind != changed.Kind) {
        // In this order a failure leaves the query twice, not lost.
        Store(changed);
        Erase(before);
    } else if (IsInDatabase(changed)) {
        changed.EditExtras().StorageID =
            TFavoritesTable(DatabaseOf(changed)).Rewrite(before.Extras().StorageID, changed);
    } else {
        TRegistry::CurrentUser().Transaction([&] {
            // Erased before it is stored: when only the text changes, both mean the same value,
            // and the other order would delete the new text.
            Erase(before);
            Store(changed);
        });
    }
    OnChanged(before, changed);
    return changed;
}

void TOraFavorites::RemoveFavorite(const TExplorerObject& query)
{
    const TExplorerObject removed = query;
    Erase(removed);
    OnRemoved(removed);
}

void TOraFavorites::AddFolder(TOraDatabase& database, const QString& path)
{
    FolderKey(database, path).Create();
    OnFoldersChanged(database);
}

void TOraFavorites::MoveFolder(TOraDatabase& database, const QString& path, const QString& newPath)
{
    if (path == newPath)
        return;
    const bool onlyCaseDiffers = SameText(path, newPath);
    // IsWithin ignores case, so renaming "a" to "A" would look like a move into itself; that
    // rename is let through.
    if (path.isEmpty() || (IsWithin(newPath, path) && !onlyCaseDiffers))
        throw EError(Tr("A folder cannot be moved into itself."));

    const TFavoriteTree tree = LoadFavorites(database);
    // Swaps the front of a path: in a move from "A" to "X)#(A", the inner "A)#(B" keeps its ")#(B"
    // and becomes "X)#(A)#(B".
    const auto moved = [&](const QString& inner) { return newPath + inner.mid(path.size()); };
    // Registry key names ignore case, so the old and new path are one key here, which is renamed
    // in place.
    if (onlyCaseDiffers)
        FolderKey(database, path).MoveTo(FolderKey(database, newPath).Path());
    // Folders are made on their own, so that those without queries move too.
    for (const QString& folder : tree.Folders) {
        if (IsWithin(folder, path))
            FolderKey(database, moved(folder)).Create();
    }
    for (const TExplorerObject& query : tree.Queries) {
        if (!IsWithin(query.Owner, path))
            continue;
        TExplorerObject changed = query;
        changed.Owner = moved(query.Owner);
        UpdateFavorite(query, changed);
    }
    // Last, when the local queries have left the folder. After a change of case alone, this path
    // leads to the renamed key, which must stay.
    if (!onlyCaseDiffers)
        FolderKey(database, path).Delete();
    OnFoldersChanged(database);
}

void TOraFavorites::RemoveFolder(TOraDatabase& database, const QString& path)
{
    if (path.isEmpty())
        return;
    // The queries go through RemoveFavorite, since deleting the key alone would leave the table's
    // rows and raise no OnRemoved.
    for (const TExplorerObject& query : LoadFavorites(database).Queries) {
        if (IsWithin(query.Owner, path))
            RemoveFavorite(query);
    }
    FolderKey(database, path).Delete();
    OnFoldersChanged(database);
}

TOraFavorites& Favorites()
{
    static TOraFavorites favorites;
    return favorites;
}

} // namespace quillon
