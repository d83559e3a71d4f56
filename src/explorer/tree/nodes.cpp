/*
 * Gives the explorer's nodes their data, tells what each node is, and changes the children of a
 * node with as little disturbance as it can. A node's data is a counted pointer to an object in a
 * block: ObjectOf reads through it, while EditObjectOf first parts the node from a block that has
 * other owners. The level of a node is kept in the State of its object, where InsertNode and
 * AssignNode write it and the Is... questions read it. SetChildren matches the wanted children
 * with the present ones by key and passes each to one of these two.
 */
#include "explorer/tree/nodes.h"

#include "server/server.h"
#include "settings/app_settings.h"

#include <QSet>

namespace quillon {
namespace {

using enum ObjectKind;

/// Tells siblings apart.
using TNodeKey = std::pair<QString, std::pair<QString, int>>;

// The kind belongs to the key because a package and its body share name and owner.
TNodeKey KeyOf(const TExplorerObject& object)
{
    return {object.Name, {object.Owner, KindCode(object.Kind)}};
}

} // namespace

TOraDBExplorerOptions& ExplorerOptions()
{
    return GetOraAppSettings().GetDBExplorerOptions();
}

// A copy of the data, as the assistant makes of each row it lists, then takes no memory of its own.
static_assert(sizeof(TNodeObject) <= sizeof(void*) && std::is_nothrow_move_constructible_v<TNodeObject>);

// The base is built first, so the block already counts one owner when the slot takes its address.
// That owner is the TNodeObject that creates it.
struct TNodeObject::TSingle : TBlock {
    explicit TSingle(TExplorerObject&& object) : Slot(*this, [&] { return std::move(object); }) {}
    TSlot Slot;
};

TNodeObject::TNodeObject(TExplorerObject&& object) : m_slot(&(new TSingle(std::move(object)))->Slot) {}

// The slot is null after a move. A block goes as a whole with its last owner, so one remaining
// node keeps the memory of all its neighbours.
TNodeObject::~TNodeObject()
{
    if (m_slot && --m_slot->Block->Owners == 0)
        delete m_slot->Block;
}

// The assignment swaps the new block in, and the share in the old one is given up when its
// argument is destroyed. A reference taken from Get before the call may therefore still show the
// old object.
TExplorerObject& TNodeObject::Edit()
{
    // The nodes of a block of many count as its owners, so the only owner of a block may change its slot in place.
    if (m_slot->Block->Owners > 1)
        *this = TNodeObject(TExplorerObject(m_slot->Object));
    return m_slot->Object;
}

// Gives up only the builder's own share; the nodes made from the block keep it alive.
TNodeObjects::~TNodeObjects()
{
    if (m_block && --m_block->Owners == 0)
        delete m_block;
}

void PrefetchCopyOf(const TTreeNode* node)
{
    if (!node)
        return;
    // The node holds its text, whose count of owners the copy raises.
    __builtin_prefetch(node);
    // The node may reach into the next 64 bytes, which are asked for separately.
    __builtin_prefetch(reinterpret_cast<const char*>(node) + 64);
    // Get only works out the address from the slot pointer here; the object itself is not read.
    if (const auto* shared = node->DataAs<TNodeObject>())
        __builtin_prefetch(&shared->Get());
}

const TExplorerObject& ObjectOf(const TTreeNode* node)
{
    // Static, so that the reference handed out for a node without data stays valid.
    static const TExplorerObject nothing;
    if (!node)
        return nothing;
    if (const auto* shared = node->DataAs<TNodeObject>())
        return shared->Get();
    const auto* object = node->DataAs<TExplorerObject>();
    return object ? *object : nothing;
}

TExplorerObject* EditObjectOf(TTreeNode& node)
{
    if (auto* shared = node.DataAs<TNodeObject>())
        return &shared->Edit();
    return node.DataAs<TExplorerObject>();
}

QList<TExplorerObject> ObjectsOf(const TTreeNode::List& nodes)
{
    QList<TExplorerObject> objects;
    for (const TTreeNode* node : nodes)
        objects << ObjectOf(node);
    return objects;
}

NodeLevel GetNodeLevel(const TTreeNode* node)
{
    return static_cast<NodeLevel>(ObjectOf(node).State);
}

bool IsObjectNode(const TTreeNode* node)
{
    return GetNodeLevel(node) == NodeLevel::Object || GetNodeLevel(node) == NodeLevel::SubObject;
}

// Of the levels from 3 up, 4 and 8 are objects, which leaves 3, 5, 7 and 9 as folders.
bool IsFolderNode(const TTreeNode* node)
{
    return GetNodeLevel(node) >= NodeLevel::Folder && !IsObjectNode(node);
}

// The directories that a script scan adds carry a display name, which keeps them out.
bool IsKindFolder(const TTreeNode* node)
{
    return IsFolderNode(node) && node->Kind() != FavoriteFolder && ObjectOf(node).DisplayName.isEmpty();
}

// A node without children counts as read only when its HasChildren mark is off too, as for a
// folder that was read and found empty.
bool IsLoaded(const TTreeNode& node)
{
    return node.Count() > 0 || !node.HasChildren();
}

ObjectKind GetNodeSection(const TTreeNode* node)
{
    // Climbs until the parent is a database. From a database or a host it runs past the top and
    // ends with null, hence None.
    while (node && GetNodeLevel(node->Parent()) != NodeLevel::Database)
        node = node->Parent();
    return node ? node->Kind() : None;
}

ObjectKind GetContentKind(const TTreeNode* node)
{
    const ObjectKind kind = ObjectOf(node).Kind;
    return IsFolderNode(node) && kind != FavoriteFolder ? ObjectKindFromTreeImageIndex(kind) : kind;
}

bool IsScriptKind(ObjectKind kind)
{
    return kind == LocalScript || kind == SharedScript || kind == UnavailableSharedScript;
}

bool IsScriptFolderKind(ObjectKind kind)
{
    return kind == LocalScriptsFolder || kind == SharedScriptsFolder;
}

bool IsFavoriteQueryKind(ObjectKind kind)
{
    return kind == FavoriteQuery || kind == DatabaseFavoriteQuery;
}

bool IsDatabaseObject(const TTreeNode* node)
{
    return IsObjectNode(node) && !IsScriptKind(node->Kind()) && !IsFavoriteQueryKind(node->Kind());
}

// A table or index goes by its own name, and a part of a table by the name of that table.
bool IsInternalObject(const TExplorerObject& object)
{
    return ((object.Kind == Table || object.Kind == Index) && Server().IsInternalObjectName(object.Name))
           || (object.ParentKind == Table && Server().IsInternalObjectName(object.ParentName));
}

bool IsSameObject(const TExplorerObject& a, const TExplorerObject& b)
{
    return a.Key() == b.Key();
}

TTreeNode* InsertNode(TTreeNode& parent, int index, TNodeSpec spec)
{
    return InsertNode(parent, index, TNodeObject(std::move(spec.Object)), spec.Text, spec.Level, spec.Expandable);
}

TTreeNode* InsertNode(TTreeNode& parent, int index, TNodeObject object, const QString& text, NodeLevel level,
                      bool expandable)
{
    // A node of many comes with its state, so that it keeps its place in the block.
    if (object.Get().State != static_cast<int>(level))
        object.Edit().State = static_cast<int>(level);
    // Taken before the object is moved into the node, after which it has no slot to read.
    const ObjectKind kind = object.Get().Kind;
    // A variant only copies a text, so the caller's is taken as it is.
    TTreeNode* node = parent.InsertValue(index, text, kind, std::move(object));
    node->SetHasChildren(expandable);
    return node;
}

void AssignNode(TTreeNode& node, TNodeSpec spec)
{
    spec.Object.State = static_cast<int>(spec.Level);
    // The kind is read before the next line moves the object away.
    node.SetKind(spec.Object.Kind);
    node.Data = TNodeObject(std::move(spec.Object));
    node.SetText(spec.Text);
    // The new data is in place by now, so the question concerns the new level. An object that can
    // no longer open loses its children, while a folder keeps them.
    if (!spec.Expandable && node.Count() > 0 && IsObjectNode(&node))
        node.DeleteChildren();
    // The mark stands for children still to be read, so it is set only while there are none.
    node.SetHasChildren(spec.Expandable && node.Count() == 0);
}

void SetChildren(TTreeNode& parent, std::vector<TNodeSpec> specs)
{
    // Marks the parent as read, even when the list is empty.
    parent.SetHasChildren(false);
    if (parent.Count() == 0) {
        for (TNodeSpec& spec : specs)
            InsertNode(parent, parent.Count(), std::move(spec));
        return;
    }

    // Of present children with equal keys only the last is kept here; the others get no place
    // below and are deleted.
    QHash<TNodeKey, TTreeNode*> existing;
    existing.reserve(parent.Count());
    for (TTreeNode* child : parent.Children())
        existing.insert(KeyOf(ObjectOf(child)), child);

    QHash<const TTreeNode*, qsizetype> places;
    places.reserve(qsizetype(specs.size()));
    for (TNodeSpec& spec : specs) {
        // Taking the node out lets it serve one spec only, so a second spec with the same key gets
        // a new node.
        TTreeNode* node = existing.take(KeyOf(spec.Object));
        if (node)
            AssignNode(*node, std::move(spec));
        else
            node = InsertNode(parent, parent.Count(), std::move(spec));
        places.insert(node, places.size());
    }
    // By now every wanted node is a child with a place, so a higher count means that some are left
    // over.
    if (parent.Count() > places.size())
        parent.DeleteChildrenIf([&](const TTreeNode& node) { return !places.contains(&node); });
    // New nodes are appended, so A, C with B wanted between them becomes A, C, B and needs the
    // sort. A, B, C turned into A, C, D is in order once B is gone, and nothing moves.
    const auto isInPlace = [&](const TTreeNode* node) { return places.value(node) == node->Index(); };
    if (!std::ranges::all_of(parent.Children(), isInPlace))
        parent.SortChildren(
            [&](const TTreeNode& a, const TTreeNode& b) { return places.value(&a) < places.value(&b); });
}

void DeleteNodes(const TTreeNode::List& nodes)
{
    // Each parent is gone through once, however many of its children go. A node below another in
    // the list would have a parent that may be deleted before its turn comes.
    const QSet<const TTreeNode*> doomed(nodes.begin(), nodes.end());
    QSet<TTreeNode*> parents;
    for (const TTreeNode* node : nodes)
        parents << node->Parent();
    for (TTreeNode* parent : parents)
        parent->DeleteChildrenIf([&](const TTreeNode& node) { return doomed.contains(&node); });
}

TTreeNode* FindChildOfKind(const TTreeNode* parent, ObjectKind kind)
{
    for (int i = 0; parent && i < parent->Count(); ++i) {
        if (parent->Child(i)->Kind() == kind)
            return parent->Child(i);
    }
    return nullptr;
}

} // namespace quillon
