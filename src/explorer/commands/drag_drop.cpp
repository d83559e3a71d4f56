/*
 * Works out what a drop on the explorer tree would do, and does it. GetDropAction returns a
 * function, or an empty one to refuse: while dragging, merely its presence is looked at, and on
 * the drop it is run, so both go by the same rules. Nodes of this tree lead to a reordered
 * registration, a duplicate in another database or a move among scripts and favourites; text from
 * outside can go to the favourite queries.
 */
#include "explorer/commands/drag_drop.h"

#include "explorer/base_explorer.h"
#include "explorer/commands/favorites.h"
#include "explorer/commands/scripts.h"
#include "metadata/database/repository.h"
#include "server/class_factory.h"
#include "server/server.h"
#include "shell/global_data.h"

#include <QDropEvent>
#include <QMimeData>

namespace quillon {

TExplorerDragDrop::TExplorerDragDrop(TfmBaseDBExplorer& explorer, TFavoriteCommands& favorites,
                                     TScriptCommands& scripts)
    : TExplorerPart(explorer), m_favorites(favorites), m_scripts(scripts)
{
    TTreeList& tree = *explorer.MainTree;
    tree.setDragEnabled(true);
    // Asked repeatedly during a drag, so GetDropAction must change nothing itself; the work
    // belongs in the function it returns.
    tree.OnDragOver = [this](const QDropEvent& event, TTreeNode* target) { return bool(GetDropAction(event, target)); };
    tree.OnDrop = [this](const QDropEvent& event, TTreeNode* target) {
        if (const std::function<void()> action = GetDropAction(event, target))
            action();
    };
}

std::function<void()> TExplorerDragDrop::GetDropAction(const QDropEvent& event, TTreeNode* target)
{
    if (TTreeList::SourceOf(event) == m_explorer.MainTree)
        return GetDropAction(m_explorer.GetSelectedNodes(), target);
    if (TTreeList::SourceOf(event) || !event.mimeData()->hasText()
        || GetNodeSection(target) != ObjectKind::FavoriteQueriesFolder)
        return {};
    // The questions wait until the drag has ended.
    return [this, target, text = event.mimeData()->text()] {
        // The node is held through a reference that is tested when the timer fires, as the tree
        // may have changed by then.
        QTimer::singleShot(0, &m_explorer, Guarded([this, text, place = TNodeRef(*m_explorer.MainTree, target)] {
                               if (place.Get())
                                   m_favorites.DropText(*place.Get(), text);
                           }));
    };
}

std::function<void()> TExplorerDragDrop::GetDropAction(const TTreeNode::List& nodes, TTreeNode* target)
{
    using enum ObjectKind;
    if (!target || nodes.empty()
        || std::ranges::any_of(nodes, [target](auto* node) { return node == target || target->IsBelow(node); }))
        return {};
    const TTreeNode& first = *nodes.front();
    const TExplorerObject object = ObjectOf(&first);
    // Hosts go onto hosts and databases onto databases. The action keeps plain node pointers, so
    // it has to run before the tree is next rebuilt.
    if (GetNodeLevel(&first) <= NodeLevel::Database) {
        if (GetNodeLevel(target) != GetNodeLevel(&first))
            return {};
        return [this, &first, target] { MoveRegistration(first, *target); };
    }

    TOraDatabase* database = ObjectOf(target).Database();
    if (database != object.Database()) {
        if (!database || !database->IsConnected() || nodes.size() > 1 || !IsDatabaseObject(&first)
            || !Server().CanDuplicateKind(object.Kind) || !routes::DuplicateObjectTo)
            return {};
        return [this, object, destination = Handle(database)] {
            // The wizard waits until the drag has ended.
            QTimer::singleShot(0, &m_explorer, Guarded([object, destination] {
                                   if (TOraDatabase* target = destination.Get())
                                       routes::DuplicateObjectTo(object, *target);
                               }));
        };
    }

    // Siblings share a parent, so the first node speaks for all.
    if (target == first.Parent())
        return {};
    const bool staysInSection = GetNodeSection(target) == GetNodeSection(&first);
    if (IsScriptKind(object.Kind) && IsScriptFolderKind(target->Kind()) && staysInSection)
        return [this, nodes, target] { m_scripts.MoveScripts(ObjectsOf(nodes), TExplorerObject(ObjectOf(target))); };
    const bool areFolders = std::ranges::all_of(nodes, [](auto* node) { return node->Kind() == FavoriteFolder; });
    // A table dropped on the root of the favourite objects is refused, as that takes folders
    // alone; dropped on a folder below it, the table is filed, whichever section it comes from.
    bool accepts = false;
    if (GetNodeSection(target) == FavoriteQueriesFolder)
        accepts = IsFolderNode(target) && staysInSection;
    else if (target->Kind() == FavoriteObjects)
        accepts = areFolders && staysInSection;
    else if (target->Kind() == FavoriteFolder)
        accepts = IsDatabaseObject(&first) || (first.Kind() == FavoriteFolder && staysInSection);
    if (!accepts)
        return {};
    return [this, nodes, target] { m_favorites.FileInto(*target, nodes); };
}

void TExplorerDragDrop::MoveRegistration(const TTreeNode& node, const TTreeNode& target)
{
    TOraDatabases& databases = dmGlobal().GetDatabases();
    const bool isHost = GetNodeLevel(&node) == NodeLevel::Host;
    const TOraDatabase* neighbour = ObjectOf(isHost ? target.Child(0) : &target).Database();
    // A group stands where its first database does, so all of them have to move.
    const QList<TExplorerObject> moved = isHost ? ObjectsOf(node.Children()) : QList{ObjectOf(&node)};
    // Both positions are looked up afresh in each round, since a move shifts the others.
    for (const TExplorerObject& object : moved)
        databases.MoveItem(databases.IndexOfDatabase(object.Database()), databases.IndexOfDatabase(neighbour));
    // Under a host node the database joins that group by taking over the host of its neighbour; at
    // the top level it keeps its own.
    if (!isHost && target.Parent())
        moved.first().Database()->Host = *neighbour->Host;
    m_explorer.Tree.RebuildDatabaseNodes();
    dmGlobal().SaveRepository();
}

} // namespace quillon
