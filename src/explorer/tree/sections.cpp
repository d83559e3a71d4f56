/*
 * Fills the favourite and script folders of a database and reads the sub-objects of an object.
 * Favourite objects are kept in the registry, with a key for each folder and an integer value for
 * each object; favourite queries come as one flat list, and scripts follow the directories on
 * disk. Each of the three fills works alike: it collects the specs of one folder, hands them to
 * SetChildren, and only then goes down into the child folders, whose nodes exist by that time.
 * Saving writes the favourite objects from the nodes, so their section must have been loaded
 * before.
 */
#include "explorer/tree/sections.h"

#include "explorer/tree/database_tree.h"
#include "foundation/escapes.h"
#include "foundation/file_names.h"
#include "metadata/core/collection.h"
#include "metadata/database/database.h"
#include "platform/registry.h"
#include "server/favorites.h"
#include "server/server.h"
#include "server/stored_objects.h"

#include <QDir>

namespace quillon {
namespace {

/// A file that nobody may write, whoever the user is, or that this user may not write.
bool IsReadOnly(const QFileInfo& file)
{
    // A file with mode 0444 has none of the three bits and counts as read-only even for a
    // superuser, for whom isWritable may still answer true.
    constexpr QFile::Permissions Writes = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
    return !(file.permissions() & Writes) || !file.isWritable();
}

using enum ObjectKind;

// Folders come first, and within each group the text decides without regard to case. Equal texts
// precede neither way, as a sort requires.
bool FavoritePrecedes(ObjectKind kind, const QString& text, ObjectKind otherKind, const QString& otherText)
{
    if ((kind == FavoriteFolder) != (otherKind == FavoriteFolder))
        return kind == FavoriteFolder;
    return text.compare(otherText, Qt::CaseInsensitive) < 0;
}

void SetFavorites(TTreeNode& folder, std::vector<TNodeSpec> specs)
{
    // Stable, so that entries with one caption, such as a package and its body, keep the order
    // they were read in.
    std::ranges::stable_sort(specs, [](const TNodeSpec& a, const TNodeSpec& b) {
        return FavoritePrecedes(a.Object.Kind, a.Text, b.Object.Kind, b.Text);
    });
    SetChildren(folder, std::move(specs));
}

// The key goes by the alias, so a database with another alias has other favourites.
TRegistryKey FavoriteObjectsKey(const TOraDatabase& database)
{
    return TRegistryKey(Server().GetFavoriteObjectsKey()).SubKey(EncodeRegistryKeyName(*database.Alias));
}

void ReadFavoriteFolder(TTreeNode& folder, const TRegistryKey& key, TStoredObjects& stored)
{
    TOraDatabase* database = ObjectOf(&folder).Database();
    std::vector<TNodeSpec> specs;
    for (const QString& name : key.SubKeyNames())
        specs.push_back(MakeFavoriteFolder(database, DecodeRegistryKeyName(name)));
    // Objects are read only inside favourite folders. The section itself has another kind, and
    // values directly in its key are passed over.
    for (const TRegistryValue& value : folder.Kind() == FavoriteFolder ? key.Values() : QList<TRegistryValue>()) {
        const auto* code = std::get_if<qint32>(&value.Data);
        if (!code)
            continue;
        // One that the database no longer lists keeps its stored caption as its name, and opens nothing.
        const auto kind = ObjectKind(*code);
        // Removes the spaces that WriteFavoriteFolder appends to tell equal captions apart.
        const QString caption = value.Name.trimmed();
        const std::optional<TObjectKey> found = stored.Find(kind, caption);
        specs.push_back(MakeObjectNode(found ? *found : TObjectKey(database, kind, caption), true));
    }
    SetFavorites(folder, std::move(specs));
    for (TTreeNode* child : folder.Children()) {
        // The key is found again by encoding the caption, so encoding must give back the name that
        // was decoded above.
        if (child->Kind() == FavoriteFolder)
            ReadFavoriteFolder(*child, key.SubKey(EncodeRegistryKeyName(child->Text())), stored);
    }
}

void WriteFavoriteFolder(const TTreeNode& folder, const TRegistryKey& key)
{
    // Creating the key first lets a folder without entries be found again at the next load.
    key.Create();
    for (const TTreeNode* child : folder.Children()) {
        if (child->Kind() == FavoriteFolder) {
            WriteFavoriteFolder(*child, key.SubKey(EncodeRegistryKeyName(child->Text())));
            continue;
        }
        // A package and its body have one caption, and each needs a value of its own.
        QString name = child->Text();
        // With a package PKG written first, its body finds that name taken and is stored with one
        // space after it. The kind in the value tells the two apart when they are read.
        while (key.ValueExists(name))
            name += u' ';
        key.WriteInteger(name, KindCode(child->Kind()));
    }
}

void FillQueryFolder(TTreeNode& folder, const TFavoriteTree& favorites)
{
    const QString path = GetFavoriteFolderPath(&folder);
    std::vector<TNodeSpec> specs;
    for (const QString& subPath : favorites.Folders) {
        const QString name = subPath.section(FavoritePathSeparator, -1);
        // Lets only direct sub-folders through. For a folder B in A the name is B, which joined to
        // the path of A gives the same path again, but joined to that of the section does not.
        if (subPath == GetFavoritePath(path, name))
            specs.push_back(MakeFavoriteFolder(ObjectOf(&folder).Database(), name, path));
    }
    for (const TExplorerObject& query : favorites.Queries) {
        // A query carries the path of its folder as its owner.
        if (query.Owner == path)
            specs.push_back({query, query.Name, NodeLevel::Object});
    }
    SetFavorites(folder, std::move(specs));
    for (TTreeNode* child : folder.Children()) {
        if (child->Kind() == FavoriteFolder)
            FillQueryFolder(*child, favorites);
    }
}

/// `above` holds the real paths of the folders around this one, to which a link must not lead back.
void ScanDirectory(TTreeNode& folder, QStringList above)
{
    // The name must end with a delimiter, since the names of the entries are appended to it
    // directly.
    const TExplorerObject directory = ObjectOf(&folder);
    // The list is passed by value, so each branch knows only the folders above it. A link to a
    // sibling directory is therefore followed, while one to a folder above is skipped, which would
    // otherwise recurse without end.
    above << QFileInfo(directory.Name).canonicalFilePath();
    std::vector<TNodeSpec> specs;
    const QDir::Filters filters = QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot;
    for (const QFileInfo& entry : QDir(directory.Name).entryInfoList(filters, QDir::DirsFirst | QDir::IgnoreCase)) {
        if (entry.isDir() && above.contains(entry.canonicalFilePath()))
            continue;
        TExplorerObject object(directory.Database(), directory.Kind, directory.Name + entry.fileName());
        // Also tells a directory from a folder named after a kind, see IsKindFolder.
        object.DisplayName = entry.fileName();
        // Gives the sub-directory the delimiter that its own scan relies on. It keeps the kind of
        // the folder, so the kind of script is settled the same way at every depth.
        if (entry.isDir())
            object.Name += u'/';
        else if (directory.Kind == LocalScriptsFolder)
            object.Kind = LocalScript;
        else
            object.Kind = IsReadOnly(entry) ? UnavailableSharedScript : SharedScript;
        specs.push_back({object, entry.fileName(), entry.isDir() ? NodeLevel::Folder : NodeLevel::Object});
    }
    SetChildren(folder, std::move(specs));
    for (TTreeNode* child : folder.Children()) {
        if (IsFolderNode(child))
            ScanDirectory(*child, above);
    }
}

} // namespace

// The answer points to the items of the collection itself, not to copies. It is empty when the
// parent has no metadata object or no collection of that kind.
QList<TOraCollectionItemBase*> ReadSubObjects(const TExplorerObject& parent, ObjectKind kind, bool force)
{
    TOraCollectionItemBase* item = parent.FindMetaObject();
    TOraCollectionBase* items =
        item ? Server().GetSubObjectCollection(*item, ObjectKindToCollectionKind(kind)) : nullptr;
    if (!items)
        return {};
    // Reading again would discard what an editor has changed.
    if (force && !item->HasModifications())
        items->Invalidate();
    // The kinds of constraints share one collection.
    const bool isConstraint = kind == Key || kind == ForeignKey || kind == Check;
    QList<TOraCollectionItemBase*> found;
    for (TOraCollectionItemBase& part : items->EnsureRefreshed()) {
        // Without the check of the kind, a folder of foreign keys would also show the primary keys
        // and checks.
        if (!part.IsNew() && (!isConstraint || Server().GetObjectKind(part) == kind))
            found << &part;
    }
    return found;
}

void LoadFavoriteObjects(TTreeNode& section)
{
    TOraDatabase& database = *ObjectOf(&section).Database();
    // One lookup serves the whole section, as it is handed down through all its folders.
    TStoredObjects stored(database);
    ReadFavoriteFolder(section, FavoriteObjectsKey(database), stored);
}

void SaveFavoriteObjects(const TTreeNode& section)
{
    const TRegistryKey key = FavoriteObjectsKey(*ObjectOf(&section).Database());
    // The old key goes first, so that what was removed from the tree does not stay stored. It also
    // matters for the names: a PKG left from the last save would push the new one to a name with a
    // space. The transaction holds both steps together.
    key.Registry().Transaction([&] {
        key.Delete();
        WriteFavoriteFolder(section, key);
    });
}

// The parent path becomes the owner, from which GetFavoriteFolderPath builds the full path.
TNodeSpec MakeFavoriteFolder(TOraDatabase* database, const QString& name, const QString& parentPath)
{
    return {{database, FavoriteFolder, name, parentPath}, name, NodeLevel::FavoriteFolder};
}

TTreeNode* InsertFavorite(TTreeNode& folder, TNodeSpec spec)
{
    // The names of keys, which hold the folders, know no case.
    const Qt::CaseSensitivity rule = spec.Object.Kind == FavoriteFolder ? Qt::CaseInsensitive : Qt::CaseSensitive;
    // Counts the children that precede the new one, which is its index as long as they are sorted.
    // With folders A and C and an object X, a new folder B gets place 1.
    int place = 0;
    for (const TTreeNode* child : folder.Children()) {
        // Null tells the caller that the folder already has an entry of this kind and name, and
        // nothing is inserted.
        if (child->Kind() == spec.Object.Kind && child->Text().compare(spec.Text, rule) == 0)
            return nullptr;
        place += FavoritePrecedes(child->Kind(), child->Text(), spec.Object.Kind, spec.Text);
    }
    return InsertNode(folder, place, std::move(spec));
}

void LoadFavoriteQueries(TTreeNode& section)
{
    FillQueryFolder(section, Favorites().LoadFavorites(*ObjectOf(&section).Database()));
}

QString GetFavoriteFolderPath(const TTreeNode* node)
{
    const TExplorerObject& object = ObjectOf(node);
    // For a folder this is its own path, and for a query that of the folder it lies in.
    return object.Kind == FavoriteFolder ? GetFavoritePath(object.Owner, object.Name) : object.Owner;
}

QString GetScriptRoot(const TOraDatabase& database, ObjectKind folder)
{
    if (!IsScriptFolderKind(folder))
        return {};
    return IncludeTrailingPathDelimiter(
        (folder == LocalScriptsFolder ? database.ScriptDir : database.VCWorkingFolder).Get().trimmed());
}

void ScanScriptFolder(TTreeNode& folder)
{
    const QString directory = GetScriptRoot(*ObjectOf(&folder).Database(), folder.Kind());
    // ScanDirectory takes the directory from the name of the node, so it must be set before the
    // scan.
    EditObjectOf(folder)->Name = directory;
    // Without a directory the folder is emptied and still counts as read.
    if (directory.isEmpty())
        return SetChildren(folder, {});
    // A missing directory is created on disk, with those above it, so filling the folder can
    // change the file system.
    QDir().mkpath(directory);
    ScanDirectory(folder, {});
}

} // namespace quillon
