#pragma once

// What a node of the explorer is. Its data is a `TExplorerObject`, whose kind is the node's own except for a database.

#include "controls/tree/tree_list.h"
#include "server/explorer_object.h"
#include "settings/tool_options.h"

#include <QPersistentModelIndex>

#include <utility>
#include <vector>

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

class TNodeObjects;

/// The data of an explorer's node: its object, which the rows of the SQL Assistant that list the node share. A change
/// gives the node a copy of its own, so what a row holds stays as it was listed. The objects of a folder that opens
/// lie side by side in blocks that their nodes share (see `TNodeObjects`), so that a node of many takes no memory of
/// its own. The count of owners is not locked: nodes and their data belong to the GUI thread.
class TNodeObject {
public:
    explicit TNodeObject(TExplorerObject&& object);
    TNodeObject(const TNodeObject& other) noexcept : m_slot(other.m_slot)
    {
        if (m_slot)
            ++m_slot->Block->Owners;
    }
    TNodeObject(TNodeObject&& other) noexcept : m_slot(std::exchange(other.m_slot, nullptr)) {}
    TNodeObject& operator=(TNodeObject other) noexcept
    {
        std::swap(m_slot, other.m_slot);
        return *this;
    }
    ~TNodeObject();

    const TExplorerObject& Get() const { return m_slot->Object; }
    TExplorerObject& Edit();

private:
    friend class TNodeObjects;

    struct TBlock {
        virtual ~TBlock() = default;
        int Owners = 1;
    };
    struct TSlot {
        template <std::invocable Make>
        TSlot(TBlock& block, Make&& make) : Block(&block), Object(std::forward<Make>(make)())
        {
        }
        TBlock* Block;
        TExplorerObject Object;
    };
    /// The block of an object alone.
    struct TSingle;
    /// A block of many, whose slots never move.
    struct TMany;

    /// Takes one owner of the slot's block, which the caller has counted.
    explicit TNodeObject(TSlot& slot) : m_slot(&slot) {}

    TSlot* m_slot;
};

/// Makes the data of many nodes, such as those of a folder that opens, in blocks that grow from a few objects to many,
/// so that a folder of a few takes little room and one of many few allocations.
class TNodeObjects {
public:
    /// No more than `expected` objects are to come, so that no block is made larger than they need.
    explicit TNodeObjects(std::size_t expected) : m_expected(std::max<std::size_t>(expected, 1)) {}
    ~TNodeObjects();
    Q_DISABLE_COPY_MOVE(TNodeObjects)

    /// Builds the object in place from what `make` answers.
    template <std::invocable Make>
    TNodeObject Add(Make&& make)
    {
        TNodeObject::TSlot& slot = Place(std::forward<Make>(make));
        ++slot.Block->Owners;
        return TNodeObject(slot);
    }

private:
    static constexpr std::size_t FirstBlock = 32, LargestBlock = 16384;

    template <std::invocable Make>
    TNodeObject::TSlot& Place(Make&& make);

    std::size_t m_expected;
    std::size_t m_placed = 0;
    /// The block being filled, of which this counts as one owner; null before the first object.
    TNodeObject::TBlock* m_block = nullptr;
    std::vector<TNodeObject::TSlot>* m_slots = nullptr;
};

struct TNodeObject::TMany : TBlock {
    std::vector<TSlot> Slots;
};

template <std::invocable Make>
TNodeObject::TSlot& TNodeObjects::Place(Make&& make)
{
    if (!m_slots || m_slots->size() == m_slots->capacity()) {
        const std::size_t size = m_slots ? std::min(m_slots->capacity() * 2, LargestBlock) : FirstBlock;
        auto* block = new TNodeObject::TMany;
        block->Slots.reserve(std::min(size, std::max<std::size_t>(m_expected - std::min(m_placed, m_expected), 1)));
        // The full block is left to its nodes.
        if (m_block && --m_block->Owners == 0)
            delete m_block;
        m_block = block;
        m_slots = &block->Slots;
    }
    ++m_placed;
    return m_slots->emplace_back(*m_block, std::forward<Make>(make));
}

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
