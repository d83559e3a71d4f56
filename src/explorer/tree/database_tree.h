#pragma once

#include "explorer/tree/nodes.h"
#include "foundation/event.h"

namespace quillon {

class TOraCollectionBase;

/// Keeps a tree list in step with the registered databases and their collections. Folders are read when they first
/// open, and a refresh changes only the nodes that differ, so the user's view stays. It serves no events while it
/// works. GUI thread only.
class TDatabaseTree {
public:
    explicit TDatabaseTree(TTreeList& view);
    Q_DISABLE_COPY_MOVE(TDatabaseTree)

    /// Both count from the next rebuild or refresh on.
    bool HideDisconnected = false;
    bool HideEmptySchemas = false;

    /// Nodes may have come or gone.
    Event<> OnChanged;
    /// Before the server is asked for the objects of that caption.
    Event<const QString&> OnLoading;

    // Hosts and databases.

    /// Arranges the top of the tree as the repository and the options say. The folders of the databases stay.
    void RebuildDatabaseNodes();
    /// Shows the database's alias and state, and takes the folders from a disconnected one.
    void UpdateDatabaseNode(TOraDatabase& database);
    /// Gives a connected database its folders, and with `force` reads again all that they show.
    void BuildDatabaseTree(TOraDatabase& database, bool force);
    /// After a change of language.
    void RecaptionFolders();

    // Folders.

    /// Reads the node's children unless that has been done. False when its database is not connected.
    bool LoadNode(TTreeNode& node);
    /// Shows the collection in the folders of its kind, with `force` after reading its names again.
    void RefreshKindFolder(CollectionKind kind, TOraDatabase& database, bool force = true);
    /// The same for a collection that has been read before; nothing for another.
    void RefreshLoadedKind(CollectionKind kind, TOraDatabase& database, bool force = true);
    /// Reads again the sub-objects that are shown below the object and its favourite entries.
    void RefreshNodeChildren(const TExplorerObject& object);
    /// Fills a folder of favourites or scripts again, if it has been filled before.
    void RefreshSection(TOraDatabase& database, ObjectKind section);

    // Objects.

    /// Gives the object a node in its folder if that is loaded, or brings the one it has up to date.
    void AddObjectNode(const TExplorerObject& object);
    /// Also their favourite entries. The objects are of one database.
    void RemoveObjectNodes(const QList<TExplorerObject>& objects);
    /// The nodes keep their selection and children.
    void RenameObjectNodes(const TExplorerObject& object, const QString& newName);

    // Finding. Each answers null when there is no such node, and loads the folders on the way only when it is asked to.

    TTreeNode* FindDatabaseNode(const TOraDatabase* database) const;
    TTreeNode* FindHostNode(const QString& caption) const;
    TTreeNode* FindSection(const TOraDatabase* database, ObjectKind section) const;
    TTreeNode* FindKindFolder(const TOraDatabase* database, const QString& owner, ObjectKind kind, bool load = false);
    /// The object's node outside the favourite objects.
    TTreeNode* FindObjectNode(const TExplorerObject& object, bool load = false);

private:
    class TUpdate;

    TTreeNode& PlaceHostNode(const TOraDatabase& database, int index);
    void PlaceDatabaseNode(TOraDatabase& database, TTreeNode* host, int index);
    void AddDatabaseFolders(TTreeNode& node, TOraDatabase& database);
    void ReadNames(CollectionKind kind, TOraDatabase& database, bool force);
    void FillKindFolder(CollectionKind kind, TOraDatabase& database);
    void FillSchemasFolder(TTreeNode& folder, TOraCollectionBase& schemas);
    void AddSchemaFolders(TTreeNode& node);
    void FillSchema(TTreeNode& node);
    TTreeNode& EnsureSchemaNode(TTreeNode& folder, const QString& name);
    void PopulateDatabaseNode(TTreeNode& node);
    void FillSubObjectFolder(TTreeNode& folder, bool force);
    void FillSection(TTreeNode& node);
    /// Wherever the object shows: in its folder, below its parent and among the favourite objects.
    TTreeNode::List FindAllNodes(const TExplorerObject& object);
    TTreeNode* FindBelowParent(const TExplorerObject& object, bool load);

    TTreeList& m_view;
    int m_updates = 0;
};

/// The node of an object that stands in a folder of its kind, or among the favourite objects.
TNodeSpec MakeObjectNode(TExplorerObject object, bool withOwner);

/// Runs work on the server. The error of a lost connection becomes a silent abort, as the loss is told once by itself.
void AskServer(const TOraDatabase& database, const std::function<void()>& work);

} // namespace quillon
