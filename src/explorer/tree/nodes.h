#pragma once

// What a node of the explorer is. Its data is a `TExplorerObject`, whose kind is the node's own except for a database.

#include "controls/tree/tree_list.h"
#include "server/explorer_object.h"
#include "settings/tool_options.h"

#include <QExplicitlySharedDataPointer>
#include <QPersistentModelIndex>

namespace quillon {

/// A node's place in the tree, by which commands, menus and drawing go.
enum class NodeLevel {
    Host = 0,
    Database = 2,
    Folder = 3, ///< of a database; also any folder of scripts
    Object = 4,
    SchemaFolder = 5,
    SubObjectFolder = 7,
    SubObject = 8,
    FavoriteFolder = 9,
};

/// A node as it is to be.
struct TNodeSpec {
    TExplorerObject Object;
    QString Text;
    NodeLevel Level;
    /// It has children, which are added when it first opens.
    bool Expandable = false;
};

/// Points to a node across dialogs and refreshes; null once the node is gone.
class TNodeRef {
public:
    TNodeRef() = default;
    TNodeRef(const TTreeList& tree, const TTreeNode* node) : m_index(tree.IndexOf(node)) {}

    TTreeNode* Get() const { return m_index.isValid() ? TTreeList::NodeOf(m_index) : nullptr; }

private:
    QPersistentModelIndex m_index;
};

TOraDBExplorerOptions& ExplorerOptions();

/// The data of an explorer's node: its object, which the rows of the SQL Assistant that list the node share. A change
/// gives the node a copy of its own, so what a row holds stays as it was listed.
class TNodeObject {
public:
    explicit TNodeObject(TExplorerObject&& object);
    /// Builds the object in place from what `make` answers, as a folder of many objects does.
    template <std::invocable Make>
    explicit TNodeObject(Make&& make) : m_data(new TData(std::forward<Make>(make)), QAdoptSharedDataTag())
    {
    }

    const TExplorerObject& Get() const { return m_data->Object; }
    TExplorerObject& Edit();

private:
    struct TData : QSharedData {
        explicit TData(TExplorerObject&& object) : Object(std::move(object)) {}
        /// Counts its first owner already, so that the making of many nodes takes no locked increment for it.
        template <std::invocable Make>
        explicit TData(Make&& make) : Object(make())
        {
            ref.storeRelaxed(1);
        }
        TExplorerObject Object;
    };
    QExplicitlySharedDataPointer<TData> m_data;
};

/// Asks the processor for the memory that copying the node's values and object touches. Each copy counts a new owner
/// there, which waits until that memory has come, so a loop over many nodes asks for it some nodes ahead.
void PrefetchCopyOf(const TTreeNode* node);
/// For null, a descriptor without kind and database.
const TExplorerObject& ObjectOf(const TTreeNode* node);
/// The node's own object, to be changed in place; null for a node without one.
TExplorerObject* EditObjectOf(TTreeNode& node);
QList<TExplorerObject> ObjectsOf(const TTreeNode::List& nodes);
/// Host for null.
NodeLevel GetNodeLevel(const TTreeNode* node);
bool IsObjectNode(const TTreeNode* node);
bool IsFolderNode(const TTreeNode* node);
/// A folder that is called after the kind of its objects.
bool IsKindFolder(const TTreeNode* node);
/// False for a node whose children are still to be read.
bool IsLoaded(const TTreeNode& node);
/// The kind of the folder of a database that the node is or lies in; None above those.
ObjectKind GetNodeSection(const TTreeNode* node);
/// The kind of an object, or of the objects in a folder.
ObjectKind GetContentKind(const TTreeNode* node);

bool IsScriptKind(ObjectKind kind);
bool IsScriptFolderKind(ObjectKind kind);
bool IsFavoriteQueryKind(ObjectKind kind);
/// Something that the database has, or a report; no folder, script or favourite query.
bool IsDatabaseObject(const TTreeNode* node);
/// The program's own table of reports, or a part of it.
bool IsInternalObject(const TExplorerObject& object);
bool IsSameObject(const TExplorerObject& a, const TExplorerObject& b);

TTreeNode* InsertNode(TTreeNode& parent, int index, TNodeSpec spec);
/// The same for an object that is already a node's data, which takes the level as its state.
TTreeNode* InsertNode(TTreeNode& parent, int index, TNodeObject object, const QString& text, NodeLevel level,
                      bool expandable);
void AssignNode(TTreeNode& node, TNodeSpec spec);
/// Makes the children be these, in linear time. Those that stay keep their children, selection and expansion.
void SetChildren(TTreeNode& parent, std::vector<TNodeSpec> specs);
/// In linear time. None of the nodes may lie below another.
void DeleteNodes(const TTreeNode::List& nodes);
TTreeNode* FindChildOfKind(const TTreeNode* parent, ObjectKind kind);

/// Counts, bold names and the marks of invalid objects, disabled triggers and special tables.
void StyleNode(const TTreeList& tree, const TTreeNode& node, TCellStyle& style);
QIcon GetObjectImage(const TExplorerObject& object);
QString GetNodeHint(const TTreeNode& node);

} // namespace quillon
