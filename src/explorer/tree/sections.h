#pragma once

// The contents of the folders that no collection of the database fills: sub-objects, favourites and scripts.

#include "explorer/tree/nodes.h"

namespace quillon {

/// The fields, keys, indexes or other parts of an object, with their details; none when the object is gone.
QList<TOraCollectionItemBase*> ReadSubObjects(const TExplorerObject& parent, ObjectKind kind, bool force);

// The nodes are the model of the favourite objects: whoever changes them saves the section.
void LoadFavoriteObjects(TTreeNode& section);
void SaveFavoriteObjects(const TTreeNode& section);
TNodeSpec MakeFavoriteFolder(TOraDatabase* database, const QString& name, const QString& parentPath = {});
/// Inserts the node in its place, folders first and then by caption; null when the folder has such an entry.
TTreeNode* InsertFavorite(TTreeNode& folder, TNodeSpec spec);

void LoadFavoriteQueries(TTreeNode& section);
/// The path of the folder of favourite queries that the node is or lies in.
QString GetFavoriteFolderPath(const TTreeNode* node);

/// The directory of a database's local or shared scripts, with its closing separator; empty for another folder.
QString GetScriptRoot(const TOraDatabase& database, ObjectKind folder);
/// Makes the folder mirror its directory, at all depths.
void ScanScriptFolder(TTreeNode& folder);

} // namespace quillon
