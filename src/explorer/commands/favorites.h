#pragma once

#include "explorer/explorer_part.h"
#include "explorer/tree/nodes.h"

namespace quillon {

/// The commands of the two personal folders of a database. The nodes of the queries follow the events of their store;
/// those of the objects are changed here and then saved.
class TFavoriteCommands : public TExplorerPart {
public:
    explicit TFavoriteCommands(TfmBaseDBExplorer& explorer);

    COMMAND(aCreateFavorite, "New Favorite Query", "db-query+new");
    COMMAND(aEditFavorite, "Edit Favorite Query", "db-query+edit");
    COMMAND(aOpenFavInNewSqlEditor, "Open in SQL Editor", "document-edit");
    COMMAND(aNewSubFolder, "New Sub Folder...", "folder-new", "Ctrl+Shift+S");
    COMMAND(aNewRootFolder, "New Root Folder...", "folder-new");
    COMMAND(aRenameFolder, "Rename Folder...", "edit-rename");
    COMMAND(aAddObject, "Add Object...", "list-add", "Ins", "Add Object to Favorite Objects");
    COMMAND(aDeleteObject, "Remove Object", "list-remove", "Shift+Del");
    /// The explorer's refresh, as the menu of the Favorite Queries offers it; F5 reaches it through the refresh.
    COMMAND(bbRefreshFQ, "Refresh Favorite Queries", "view-refresh", "F5");

    /// Lets the user name and complete a new query in the folder of that path; nothing when that is cancelled.
    std::optional<TExplorerObject> AddFavoriteQuery(TOraDatabase& database, const QString& path, const QString& sql);
    /// After a question.
    void RemoveQueries(const QList<TExplorerObject>& queries);
    /// The text is appended to a query, or becomes a new one.
    void DropText(const TTreeNode& target, const QString& text);
    /// Moves favourites into the folder, or makes entries there for other objects.
    void FileInto(TTreeNode& folder, const TTreeNode::List& nodes);
    /// A folder or a query. A name that a sibling has is refused.
    void Rename(TTreeNode& node, const QString& name);

private:
    void UpdateActions();
    /// In the folder that the node is or lies in.
    void AddQueryAt(const TTreeNode& place, const QString& sql);
    void NewFavoriteFolder(TTreeNode& parent);
    void aEditFavoriteExecute();
    void aRenameFolderExecute();
    void aAddObjectExecute();
    void aDeleteObjectExecute();
    /// They set `clash` to an entry of the folder that stood in the way of one of them.
    void MoveQueryNodes(const TTreeNode& folder, const TTreeNode::List& nodes, TNodeRef& clash);
    void FileObjectNodes(TTreeNode& folder, const TTreeNode::List& nodes, TNodeRef& clash);
    void SaveObjects(const TOraDatabase* database);
};

} // namespace quillon
