/*
 * Builds the rows of hosts, databases, folders and objects and keeps them in step with the
 * metadata of the databases. RebuildDatabaseNodes sets the top levels, while LoadNode fills a node
 * when it is opened. ReadNames first brings the names into a collection, and FillKindFolder or
 * FillSchema then turns its items into nodes. Kind folders are sorted by owner and name, because
 * PlaceOf and FindSorted search them by halving, so insertions and renames have to keep that
 * order. Changes run inside a TUpdate, whose outermost scope reports them once through OnChanged.
 */
#include "explorer/tree/database_tree.h"

#include "controls/core/busy_cursor.h"
#include "explorer/tree/sections.h"
#include "foundation/messages.h"
#include "foundation/text.h"
#include "metadata/core/names.h"
#include "metadata/database/database.h"
#include "metadata/schemas/schema.h"
#include "server/database_lists.h"
#include "server/server.h"

#include <QCollator>
#include <QScopeGuard>
#include <QScrollBar>

#include <unordered_map>

namespace quillon {
namespace {

using enum ObjectKind;

/// The folders of a database that no collection fills, with the kinds by which a registration hides them.
constexpr struct {
    ObjectKind Folder;
    ObjectKind Kind;
} Sections[] = {{FavoriteQueriesFolder, FavoriteQuery},
                {FavoriteObjects, FavoriteObjects},
                {LocalScriptsFolder, LocalScript},
                {SharedScriptsFolder, SharedScript}};

bool IsSection(ObjectKind folder)
{
    return std::ranges::any_of(Sections, [folder](const auto& section) { return section.Folder == folder; });
}

bool IsHidden(const TOraDatabase& database, ObjectKind kind)
{
    return database.HiddenKinds.Get().contains(QString::number(KindCode(kind)));
}

// True for a kind whose folders stand below each schema instead of directly below the database.
// The code that makes, fills and finds folders shares this test, so that all of it agrees on where
// a folder is.
bool IsInSchemas(const TOraDatabase& database, ObjectKind kind)
{
    return database.ShowSchemas && IsSchemaObjectKind(kind);
}

bool LoadsAllFolders(const TOraDatabase& database)
{
    return database.LoadAllFoldersOnConnect || database.RefreshOnConnect;
}

/// The kinds that have a folder, the schemas first and the reports last.
QList<ObjectKind> ShownKinds(TOraDatabase& database)
{
    QList<ObjectKind> kinds = Server().CollectChildKinds(database) << FileReport;
    // Kinds without a collection drop out here, which is why FillSchema may dereference the
    // collection of a folder unchecked. Schema is taken out as well and put back in front below,
    // so it appears once at most.
    kinds.removeIf([&](ObjectKind kind) {
        return kind == Schema || IsHidden(database, kind) || !database.GetCollection(ObjectKindToCollectionKind(kind));
    });
    if (database.ShowSchemas)
        kinds.prepend(Schema);
    return kinds;
}

TNodeSpec MakeFolder(TOraDatabase& database, ObjectKind kind, NodeLevel level, const QString& owner = {})
{
    // The object has the kind of the folder, not of its content, and within a schema the name of
    // the schema as its owner. The final true lets the folder be opened before anything is known
    // about its content.
    return {{&database, ObjectKindTreeImageIndex(kind), {}, owner}, GetKindCaption(kind), level, true};
}

TNodeSpec MakeSchema(TOraDatabase* database, const QString& name)
{
    return {{database, Schema, name}, name, NodeLevel::Object, true};
}

/// The objects of one schema mostly share the characters of its name, which are then not compared.
bool IsSameOwner(const QString& a, const QString& b)
{
    return (a.constData() == b.constData() && a.size() == b.size()) || a == b;
}

// The owner decides first and the name second, so HR.Z comes before SCOTT.A. The kind plays no
// part: two objects that differ only in kind count as equal here, and FindSorted has to tell them
// apart.
bool Precedes(const TExplorerObject& a, const TExplorerObject& b)
{
    return IsSameOwner(a.Owner, b.Owner) ? a.Name < b.Name : a.Owner < b.Owner;
}

void SetSortedChildren(TTreeNode& folder, std::vector<TNodeSpec> specs)
{
    // The check costs one pass and spares the sort when the specs already come in order. A stable
    // sort leaves equal objects in the order in which they came.
    if (!std::ranges::is_sorted(specs, Precedes, &TNodeSpec::Object))
        std::ranges::stable_sort(specs, Precedes, &TNodeSpec::Object);
    SetChildren(folder, std::move(specs));
}

using TItemList = std::vector<const TOraCollectionItemBase*>;

/// How far ahead the making of nodes asks for the memory of items.
constexpr std::size_t ItemsAhead = 12;

/// Asks the processor for the start of an item, where what its node takes from it lies.
void PrefetchItem(const TOraCollectionItemBase* item)
{
    // Four lines of 64 bytes cover the first 256 bytes of the item. A prefetch is a mere hint that
    // cannot fault, so an item may well be shorter than that.
    constexpr int Lines = 4, LineBytes = 64;
    for (int line = 0; line < Lines; ++line)
        __builtin_prefetch(reinterpret_cast<const char*>(item) + line * LineBytes);
}

/// The nodes of the objects of a collection, whose items mostly share one class and so one kind.
class TObjectNodes {
public:
    /// At most `count` items are given to Add; their nodes share blocks of their objects.
    TObjectNodes(bool withOwner, std::size_t count) : m_objects(count), m_withOwner(withOwner) {}

    TNodeSpec Of(const TOraCollectionItemBase& item)
    {
        // The text and the mark are worked out before the return, since moving the object into the
        // result may empty its strings.
        TExplorerObject object = m_maker.Make(item);
        QString text = TextOf(object);
        const bool expandable = IsExpandable(object.Kind);
        return {std::move(object), std::move(text), NodeLevel::Object, expandable};
    }

    /// The making of one folder's children, item by item.
    struct TFill {
        TTreeNode* Folder = nullptr;
        /// A folder that already has children keeps those that stay, so its items are gathered and compared at the
        /// end; one that opens takes each node as its item comes.
        bool IsOpening = false;
        TItemList Kept;
        const TExplorerObject* Last = nullptr;
        bool Sorted = true;
    };

    /// Makes the children of a folder be the nodes of the items that Add is given, sorted as Precedes has them.
    TFill Begin(TTreeNode& folder)
    {
        // Count is zero both for a folder never opened and for one that was found empty; either
        // way there are no old nodes to compare with. The mark is cleared first, so a folder that
        // gets no node is left without one.
        const bool opening = folder.Count() == 0;
        if (opening)
            folder.SetHasChildren(false);
        return {&folder, opening};
    }

    /// Items that are still to be created have no node; they are left out here, where each item is read anyway.
    void Add(TFill& fill, const TOraCollectionItemBase& item)
    {
        if (item.IsNew())
            return;
        if (!fill.IsOpening)
            return fill.Kept.push_back(&item);
        TTreeNode& folder = *fill.Folder;
        TNodeObject data = m_objects.Add([&] {
            TExplorerObject made = m_maker.Make(item);
            made.State = static_cast<int>(NodeLevel::Object);
            return made;
        });
        // This reference is used after data has been moved into the node, and Last keeps its
        // address until the next item. Both need the object to stay where it is in its block.
        const TExplorerObject& object = data.Get();
        // The name is shown as it is, without a copy of its own.
        const QString caption = m_withOwner ? object.GetCaption() : QString();
        InsertNode(folder, folder.Count(), std::move(data), m_withOwner ? caption : object.Name, NodeLevel::Object,
                   IsExpandable(object.Kind));
        // Items A, C, B clear the flag at B, because B precedes C, and End then sorts the nodes.
        // Equal neighbours do not clear it.
        fill.Sorted = fill.Sorted && (!fill.Last || !Precedes(object, *fill.Last));
        fill.Last = &object;
    }

    // Has to follow the last Add. A folder that already had children is still unchanged at this
    // point, and its gathered items take effect only here.
    void End(TFill& fill)
    {
        if (!fill.IsOpening) {
            std::vector<TNodeSpec> specs;
            specs.reserve(fill.Kept.size());
            for (const TOraCollectionItemBase* item : fill.Kept)
                specs.push_back(Of(*item));
            return SetSortedChildren(*fill.Folder, std::move(specs));
        }
        // The rows mostly come sorted, and the nodes are sorted only if they did not.
        if (!fill.Sorted)
            fill.Folder->SortChildren(
                [](const TTreeNode& a, const TTreeNode& b) { return Precedes(ObjectOf(&a), ObjectOf(&b)); });
    }

    // With 20 items, item 0 asks for item 12 and item 7 for item 19, after which nothing is left
    // to ask for. The first 12 items are read without being asked for ahead.
    void SetChildrenOf(TTreeNode& folder, const TItemList& items)
    {
        TFill fill = Begin(folder);
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (i + ItemsAhead < items.size())
                PrefetchItem(items[i + ItemsAhead]);
            Add(fill, *items[i]);
        }
        End(fill);
    }

private:
    QString TextOf(const TExplorerObject& object) const { return m_withOwner ? object.GetCaption() : object.Name; }

    // Keeps the answer for the last kind, so a run of items of one kind asks the server object
    // just once. The starting pair says that None cannot be expanded.
    bool IsExpandable(ObjectKind kind)
    {
        if (kind != m_kind) {
            m_kind = kind;
            m_expandable = Server().IsKindShownInExplorer(kind, true);
        }
        return m_expandable;
    }

    TExplorerObjectMaker m_maker;
    TNodeObjects m_objects;
    bool m_withOwner;
    ObjectKind m_kind = None;
    bool m_expandable = false;
};

/// The place of an object among the sorted children of a folder.
int PlaceOf(const TTreeNode& folder, const TExplorerObject& object)
{
    int low = 0;
    for (int high = folder.Count(); low < high;) {
        const int middle = (low + high) / 2;
        if (Precedes(ObjectOf(folder.Child(middle)), object))
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

// PlaceOf gives the first of the objects with the same owner and name, and the loop walks that run
// until the kind fits. A search for Report accepts whichever kind comes first. A null folder gives
// null, so the result of another search can be passed straight in.
TTreeNode* FindSorted(const TTreeNode* folder, const TExplorerObject& object)
{
    if (!folder)
        return nullptr;
    // Reports of several kinds may share a name.
    for (int i = PlaceOf(*folder, object); i < folder->Count() && !Precedes(object, ObjectOf(folder->Child(i))); ++i) {
        if (folder->Child(i)->Kind() == object.Kind || object.Kind == Report)
            return folder->Child(i);
    }
    return nullptr;
}

ObjectKind DatabaseNodeKind(const TOraDatabase& database)
{
    if (database.IsSSHConnection())
        return database.IsConnected() ? ConnectedSshDatabase : DisconnectedSshDatabase;
    return database.IsConnected() ? ConnectedDatabase : DisconnectedDatabase;
}

/// The databases of each group, the groups in the order of their first database or by name.
QList<QList<TOraDatabase*>> GroupByHost(const QList<TOraDatabase*>& databases, bool sorted)
{
    QList<QList<TOraDatabase*>> groups;
    QHash<QString, qsizetype> places;
    for (TOraDatabase* database : databases) {
        // Captions that differ only in case share a group: Alpha, beta, ALPHA give one group with
        // the first and third database and another with the second. A group gets its first
        // database as soon as it is made, so group[0] below is there.
        const QString key = GetDatabaseHostCaption(*database).toCaseFolded();
        if (!places.contains(key)) {
            places.insert(key, groups.size());
            groups.emplace_back();
        }
        groups[places[key]] << database;
    }
    if (sorted)
        std::ranges::stable_sort(groups, QCollator(),
                                 [](const auto& group) { return GetDatabaseHostCaption(*group[0]); });
    return groups;
}

} // namespace

/// Announces the changes of a scope as one, and keeps the same row at the top of the view.
class TDatabaseTree::TUpdate {
public:
    explicit TUpdate(TDatabaseTree& tree) : m_tree(tree)
    {
        // Only the outermost scope remembers the top row, and only if the view is scrolled. At the
        // very top nothing is kept, so rows inserted there come into sight. The index is
        // persistent: it follows its row through insertions and turns invalid when the row is
        // deleted.
        if (m_tree.m_updates++ == 0 && m_tree.m_view.verticalScrollBar()->value() > 0)
            m_top = m_tree.m_view.indexAt({1, 1});
        m_tree.m_view.BeginUpdate();
    }
    ~TUpdate()
    {
        m_tree.m_view.EndUpdate();
        // The count drops before OnChanged runs, so an update that the handler starts is an
        // outermost one again.
        if (--m_tree.m_updates > 0)
            return;
        if (m_top.isValid())
            m_tree.m_view.scrollTo(m_top, QAbstractItemView::PositionAtTop);
        // An exception that left a destructor would end the program, so errors of the handler are
        // reported here instead of passed on.
        RunReportingErrors([this] { m_tree.OnChanged(); });
    }
    Q_DISABLE_COPY_MOVE(TUpdate)

private:
    TDatabaseTree& m_tree;
    QPersistentModelIndex m_top;
};

TNodeSpec MakeObjectNode(TExplorerObject object, bool withOwner)
{
    const QString text = withOwner ? object.GetCaption() : object.Name;
    const bool expandable = Server().IsKindShownInExplorer(object.Kind, true);
    return {std::move(object), text, NodeLevel::Object, expandable};
}

// An error that came with the loss of the connection is replaced by EAbort, which
// BuildDatabaseTree passes on at once instead of gathering its message. The state is noted before
// the work, so an error on a database that was not connected to begin with keeps its own text.
void AskServer(const TOraDatabase& database, const std::function<void()>& work)
{
    const TBusyCursor busy(true);
    const bool wasConnected = database.IsConnected();
    try {
        work();
    } catch (const EError&) {
        if (wasConnected && !database.IsConnected())
            throw EAbort();
        throw;
    }
}

TDatabaseTree::TDatabaseTree(TTreeList& view) : m_view(view)
{
    // The hooks hold this object by its address, so the view must not call them once the tree
    // object is gone.
    m_view.OnExpanding = [this](TTreeNode& node) { return LoadNode(node); };
    m_view.OnGetCellStyle = [this](const TTreeNode& node, int, TCellStyle& style) { StyleNode(m_view, node, style); };
    m_view.OnGetHint = [](const TTreeNode& node, int) { return GetNodeHint(node); };
}

// Hosts and databases

void TDatabaseTree::RebuildDatabaseNodes()
{
    const TUpdate update(*this);
    const TOraDBExplorerOptions& options = ExplorerOptions();
    QList<TOraDatabase*> databases = FillDatabaseList({.OnlyConnected = HideDisconnected});
    // Aliases that differ only in case keep the order that the user's language gives them.
    if (options.SortByAliases)
        std::ranges::stable_sort(databases, QCollator(), [](const TOraDatabase* database) { return *database->Alias; });
    // Without hosts there is a single group, even when the list is empty. The root is then still
    // given a wanted count, zero in that case, and is cleared.
    const auto groups =
        options.ShowHosts ? GroupByHost(databases, options.SortByAliases) : QList<QList<TOraDatabase*>>{databases};
    QList<std::pair<TTreeNode*, qsizetype>> wanted;
    for (int i = 0; i < groups.size(); ++i) {
        TTreeNode* host = options.ShowHosts ? &PlaceHostNode(*groups[i][0], i) : nullptr;
        for (int j = 0; j < groups[i].size(); ++j)
            PlaceDatabaseNode(*groups[i][j], host, j);
        wanted.append({host ? host : &m_view.Root(), groups[i].size()});
    }
    if (options.ShowHosts)
        wanted.append({&m_view.Root(), groups.size()});
    // Whatever was not given a place has moved behind the rest.
    for (const auto& [parent, count] : wanted) {
        while (parent->Count() > count)
            parent->Child(parent->Count() - 1)->Delete();
    }
}

TTreeNode& TDatabaseTree::PlaceHostNode(const TOraDatabase& database, int index)
{
    TNodeSpec spec{TExplorerObject::CreateForHost(*database.Host, database.ConnectionType()),
                   GetDatabaseHostCaption(database), NodeLevel::Host};
    // The host is looked up by its caption without regard to case, as in GroupByHost. The first
    // database of the group supplies the object and the spelling.
    TTreeNode* node = FindHostNode(spec.Text);
    if (!node)
        return *InsertNode(m_view.Root(), index, std::move(spec));
    AssignNode(*node, std::move(spec));
    if (node->Index() != index)
        node->MoveTo(nullptr, index);
    return *node;
}

void TDatabaseTree::PlaceDatabaseNode(TOraDatabase& database, TTreeNode* host, int index)
{
    TTreeNode* node = FindDatabaseNode(&database);
    // A host is expanded only when a database is new to it. One that the user has closed therefore
    // stays closed when a later rebuild finds the same databases there.
    const bool arrives = !node || node->Parent() != host;
    if (!node)
        InsertNode(host ? *host : m_view.Root(), index, {{&database, Database}, {}, NodeLevel::Database});
    else if (arrives || node->Index() != index)
        node->MoveTo(host, index);
    if (host && arrives)
        m_view.SetExpanded(host);
    // A new node was inserted without a caption; this call gives it its name, its state and its
    // mark.
    UpdateDatabaseNode(database);
}

void TDatabaseTree::UpdateDatabaseNode(TOraDatabase& database)
{
    TTreeNode* node = FindDatabaseNode(&database);
    if (!node)
        return;
    const TUpdate update(*this);
    // The content goes with the connection. The focus is moved up to the database first, so that
    // it does not rest on a node about to be deleted.
    if (!database.IsConnected() && node->Count() > 0) {
        if (m_view.FocusedNode() && m_view.FocusedNode()->IsBelow(node))
            m_view.SetFocusedNode(node);
        node->DeleteChildren();
        m_view.SetExpanded(node, false);
    }
    AssignNode(*node,
               {{&database, Database, *database.Alias}, *database.Alias, NodeLevel::Database, database.IsConnected()});
    // The object stays a plain Database, while the kind of the node tells connected from
    // disconnected and SSH from direct. It is set after AssignNode so that it has the last word.
    node->SetKind(DatabaseNodeKind(database));
}

void TDatabaseTree::AddDatabaseFolders(TTreeNode& node, TOraDatabase& database)
{
    std::vector<TNodeSpec> folders;
    for (const ObjectKind kind : ShownKinds(database)) {
        if (!IsInSchemas(database, kind))
            folders.push_back(MakeFolder(database, kind, NodeLevel::Folder));
    }
    for (const auto& [folder, kind] : Sections) {
        if (IsHidden(database, kind) || (kind == SharedScript && !database.VCEnabled))
            continue;
        folders.push_back(MakeFolder(database, kind, NodeLevel::Folder));
        folders.back().Object.Name = GetScriptRoot(database, folder);
    }
    SetChildren(node, std::move(folders));
}

// Makes the folders first and then fills them, the schemas ahead of the other kinds, since
// ShownKinds puts them in front and the objects need the schema nodes. Does nothing without a node
// or a connection.
void TDatabaseTree::BuildDatabaseTree(TOraDatabase& database, bool force)
{
    TTreeNode* node = FindDatabaseNode(&database);
    if (!node || !database.IsConnected())
        return;
    Server().SetDefaultFolders(database);
    QString errors;
    const auto gathering = [&](const std::function<void()>& work) {
        try {
            work();
        } catch (const EError& error) {
            // An error in one folder is noted and the next folder still gets its turn. A lost
            // connection or an abort ends the whole build, as the remaining folders could not be
            // read either.
            if (!database.IsConnected() || dynamic_cast<const EAbort*>(&error))
                throw;
            errors += error.Message() + CrLf;
        }
    };
    {
        const TUpdate update(*this);
        AddDatabaseFolders(*node, database);
        for (const ObjectKind kind : ShownKinds(database)) {
            const CollectionKind collection = ObjectKindToCollectionKind(kind);
            gathering([&] {
                // Unless the database loads everything, only kinds whose names were read before
                // are brought up to date; the others wait until their folder is opened.
                if (LoadsAllFolders(database))
                    RefreshKindFolder(collection, database, force);
                else
                    RefreshLoadedKind(collection, database, force);
            });
        }
        for (TTreeNode* folder : node->Children()) {
            // The favourite objects are always there, so that they can follow drops and renames.
            const bool isDue = folder->Count() > 0 || LoadsAllFolders(database) || folder->Kind() == FavoriteObjects;
            if (IsSection(folder->Kind()) && isDue)
                gathering([&] { FillSection(*folder); });
        }
    }
    // Reached only if the build was not broken off. The errors are shown after the update scope
    // has closed, so the message box does not hold up the view.
    database.RefreshPending = false;
    if (!errors.isEmpty())
        ShowErrorBox(errors);
}

void TDatabaseTree::RecaptionFolders()
{
    const TUpdate update(*this);
    for (TTreeNode* node : m_view.AllNodes()) {
        if (IsKindFolder(node))
            node->SetText(GetKindCaption(node->Kind()));
    }
}

// Folders

bool TDatabaseTree::LoadNode(TTreeNode& node)
{
    TOraDatabase* database = ObjectOf(&node).Database();
    if (IsLoaded(node) || !database)
        return true;
    if (!database->IsConnected())
        return false;
    // Comes before the update scope below, because BuildDatabaseTree has its own and shows its
    // errors after that one has ended.
    if (GetNodeLevel(&node) == NodeLevel::Database) {
        BuildDatabaseTree(*database, false);
        return true;
    }
    const TUpdate update(*this);
    // A schema node has the level of an object too, so it is tested first; otherwise it would get
    // the folders of sub-objects.
    if (node.Kind() == Schema)
        FillSchema(node);
    else if (IsObjectNode(&node))
        PopulateDatabaseNode(node);
    else if (GetNodeLevel(&node) == NodeLevel::SubObjectFolder)
        FillSubObjectFolder(node, false);
    else if (IsSection(node.Kind()))
        FillSection(node);
    else
        RefreshKindFolder(ObjectKindToCollectionKind(GetContentKind(&node)), *database, false);
    return true;
}

void TDatabaseTree::ReadNames(CollectionKind kind, TOraDatabase& database, bool force)
{
    TOraCollectionBase& items = *database.GetCollection(kind);
    // Hiding empty schemas needs the object counts. If the database does not read them by itself,
    // the schemas are read again on each call, even when their names are known.
    const bool mustCount = kind == CollectionKind::Schemas && HideEmptySchemas && !database.RefreshObjectsCount;
    if (items.IsNamesRefreshed() && !force && !mustCount)
        return;
    OnLoading(GetObjectTypePluralCaption(kind));
    // The old setting is captured before it is changed and comes back even if the read throws, so
    // the counting stays limited to this one read.
    const auto restore =
        qScopeGuard([&, counts = *database.RefreshObjectsCount] { database.RefreshObjectsCount = counts; });
    if (mustCount)
        database.RefreshObjectsCount = true;
    AskServer(database, [&] { items.RefreshNames(); });
}

void TDatabaseTree::RefreshKindFolder(CollectionKind kind, TOraDatabase& database, bool force)
{
    if (!database.IsConnected())
        return;
    // Sections have no collection to read names into, so they are filled in their own way, and
    // only if they were loaded before.
    if (const ObjectKind folder = CollectionKindToFolderKind(kind); IsSection(folder))
        return RefreshSection(database, folder);
    if (!database.GetCollection(kind))
        return;
    const TUpdate update(*this);
    ReadNames(kind, database, force);
    FillKindFolder(kind, database);
}

void TDatabaseTree::RefreshLoadedKind(CollectionKind kind, TOraDatabase& database, bool force)
{
    if (const TOraCollectionBase* items = database.GetCollection(kind); items && items->IsNamesRefreshed())
        RefreshKindFolder(kind, database, force);
}

void TDatabaseTree::FillKindFolder(CollectionKind collection, TOraDatabase& database)
{
    const ObjectKind kind = CollectionKindToObjectKind(collection);
    const bool bySchema = IsInSchemas(database, kind);
    TTreeNode* folder = FindSection(&database, bySchema ? SchemasFolder : ObjectKindTreeImageIndex(kind));
    // If the schemas have not been opened, there is nothing to fill yet. The names stay in the
    // collection, and FillSchema takes them from there later.
    if (!folder || (bySchema && !IsLoaded(*folder)))
        return;
    TOraCollectionBase& items = *database.GetCollection(collection);
    if (kind == Schema)
        return FillSchemasFolder(*folder, items);

    // Only the schemas that have been opened have folders to fill, which take their nodes in the one pass that
    // sorts the items into schemas.
    TObjectNodes nodes(!bySchema, std::size_t(items.Count()));
    std::unordered_map<TTreeNode*, TObjectNodes::TFill> fills;
    // The folders of opened schemas are begun before any item is seen. A schema that has lost its
    // last object of this kind thus still reaches End, which removes its old nodes.
    for (TTreeNode* schema : bySchema ? folder->Children() : TTreeNode::List{folder}) {
        if (TTreeNode* target = bySchema ? FindChildOfKind(schema, ObjectKindTreeImageIndex(kind)) : schema)
            fills.emplace(target, nodes.Begin(*target));
    }
    TObjectNodes::TFill* fill = bySchema ? nullptr : &fills.begin()->second;
    QString owner;
    // Runs 12 items in front of the loop and stops at the end, so the prefetch never goes past the
    // last item.
    auto ahead = items.begin();
    for (std::size_t i = 0; i < ItemsAhead && ahead != items.end(); ++i)
        ++ahead;
    for (const TOraCollectionItemBase& item : items) {
        if (ahead != items.end())
            PrefetchItem(&*ahead++);
        // The schema is looked up only when the owner changes. Items need not be grouped for that:
        // an owner that comes back finds its earlier fill in the map.
        if (bySchema && !IsSameOwner(item.NameSpace(), owner)) {
            owner = item.NameSpace();
            // An owner missing among the schemas gets a node here. A schema that has not been
            // opened has no folder for the kind, so target is null and its items are passed over.
            TTreeNode* target = FindChildOfKind(&EnsureSchemaNode(*folder, owner), ObjectKindTreeImageIndex(kind));
            auto found = fills.find(target);
            if (target && found == fills.end())
                found = fills.emplace(target, nodes.Begin(*target)).first;
            // The address stays good while more entries are added, since the elements of an
            // unordered_map do not move when it grows.
            fill = target ? &found->second : nullptr;
        }
        if (fill)
            nodes.Add(*fill, item);
    }
    for (auto& entry : fills)
        nodes.End(entry.second);
}

void TDatabaseTree::FillSchemasFolder(TTreeNode& folder, TOraCollectionBase& schemas)
{
    TOraDatabase& database = schemas.GetDatabase();
    const bool hidesEmpty = HideEmptySchemas || database.RefreshObjectsCount;
    std::vector<TNodeSpec> specs;
    for (const TOraSchema& schema : static_cast<TOraSchemas&>(schemas)) {
        // The schema of the current user is listed even if it is empty.
        if (!hidesEmpty || schema.HasObjects() || schema.IsCurrentUserSchema())
            specs.push_back(MakeSchema(&database, schema.GetName()));
    }
    // It is no user, so only its objects bring it.
    if (!schemas.FindLoadedItem(PublicOwner) && FindSorted(&folder, MakeSchema(&database, PublicOwner).Object))
        specs.push_back(MakeSchema(&database, PublicOwner));
    SetSortedChildren(folder, std::move(specs));
    // Opened schemas get their folders renewed. If all folders are to be loaded, the rest get
    // theirs too, and FillKindFolder then finds them when the other kinds follow.
    for (TTreeNode* schema : folder.Children()) {
        if (schema->Count() > 0 || LoadsAllFolders(database))
            AddSchemaFolders(*schema);
    }
}

TTreeNode& TDatabaseTree::EnsureSchemaNode(TTreeNode& folder, const QString& name)
{
    TNodeSpec spec = MakeSchema(ObjectOf(&folder).Database(), name);
    if (TTreeNode* node = FindSorted(&folder, spec.Object))
        return *node;
    // The place is worked out in a statement of its own, because the spec is moved from in the
    // next one.
    const int place = PlaceOf(folder, spec.Object);
    return *InsertNode(folder, place, std::move(spec));
}

void TDatabaseTree::AddSchemaFolders(TTreeNode& node)
{
    TOraDatabase& database = *ObjectOf(&node).Database();
    std::vector<TNodeSpec> folders;
    for (const ObjectKind kind : ShownKinds(database)) {
        if (IsSchemaObjectKind(kind))
            folders.push_back(MakeFolder(database, kind, NodeLevel::SchemaFolder, ObjectOf(&node).Name));
    }
    SetChildren(node, std::move(folders));
}

void TDatabaseTree::FillSchema(TTreeNode& node)
{
    AddSchemaFolders(node);
    const TExplorerObject& schema = ObjectOf(&node);
    for (TTreeNode* folder : node.Children()) {
        const TOraCollectionBase& items =
            *schema.Database()->GetCollection(ObjectKindToCollectionKind(GetContentKind(folder)));
        // Nothing is read from the server here. A folder whose names are not there yet is left
        // alone, and opening it later leads through LoadNode to RefreshKindFolder.
        if (!items.IsNamesRefreshed())
            continue;
        TItemList listed;
        for (const TOraCollectionItemBase& item : items) {
            if (item.NameSpace() == schema.Name)
                listed.push_back(&item);
        }
        TObjectNodes(false, listed.size()).SetChildrenOf(*folder, listed);
    }
}

void TDatabaseTree::PopulateDatabaseNode(TTreeNode& node)
{
    const TExplorerObject& object = ObjectOf(&node);
    std::vector<TNodeSpec> folders;
    for (const ObjectKind kind : Server().GetSubObjectKinds(object.Kind)) {
        folders.push_back(MakeFolder(*object.Database(), kind, NodeLevel::SubObjectFolder, object.Owner));
        // The folder carries the object it belongs to, as its own name and kind say nothing about
        // that.
        folders.back().Object.SetParent(object.Kind, object.Name, object.Owner);
    }
    SetChildren(node, std::move(folders));
}

void TDatabaseTree::FillSubObjectFolder(TTreeNode& folder, bool force)
{
    const TExplorerObject parent = ObjectOf(folder.Parent());
    std::vector<TNodeSpec> specs;
    // All specs are gathered before the folder is touched, so a failed read leaves the old
    // children in place. They keep the order in which they are read, which is why FindBelowParent
    // searches by name and not by halving.
    AskServer(*parent.Database(), [&] {
        for (const TOraCollectionItemBase* item : ReadSubObjects(parent, GetContentKind(&folder), force))
            specs.push_back({TExplorerObject::CreateFromItem(*item), item->GetName(), NodeLevel::SubObject});
    });
    SetChildren(folder, std::move(specs));
}

void TDatabaseTree::RefreshNodeChildren(const TExplorerObject& object)
{
    const TUpdate update(*this);
    for (TTreeNode* node : FindAllNodes(object)) {
        // A node that was never opened is skipped, as it will read fresh data when it is. Of the
        // folders below, an expanded one is read even if it is empty, since it may have gained
        // something.
        if (node->Count() == 0 || node->Kind() == Schema)
            continue;
        PopulateDatabaseNode(*node);
        for (TTreeNode* folder : node->Children()) {
            if (folder->Count() > 0 || m_view.IsExpanded(folder))
                FillSubObjectFolder(*folder, true);
        }
    }
}

void TDatabaseTree::FillSection(TTreeNode& node)
{
    if (node.Kind() == FavoriteObjects)
        AskServer(*ObjectOf(&node).Database(), [&] { LoadFavoriteObjects(node); });
    else if (node.Kind() == FavoriteQueriesFolder)
        AskServer(*ObjectOf(&node).Database(), [&] { LoadFavoriteQueries(node); });
    else
        ScanScriptFolder(node);
}

void TDatabaseTree::RefreshSection(TOraDatabase& database, ObjectKind section)
{
    const TUpdate update(*this);
    if (TTreeNode* node = FindSection(&database, section); node && IsLoaded(*node))
        FillSection(*node);
}

// Objects

void TDatabaseTree::AddObjectNode(const TExplorerObject& object)
{
    const TUpdate update(*this);
    for (TTreeNode* node : FindAllNodes(object)) {
        // The shared object is changed in place, so the view has to be told to repaint the row.
        TExplorerObject& shown = *EditObjectOf(*node);
        shown.IsValid = object.IsValid;
        shown.IsEnabled = object.IsEnabled;
        shown.TableFlags = object.TableFlags;
        m_view.update(m_view.IndexOf(node));
    }
    TTreeNode* folder = FindKindFolder(object.Database(), object.Owner, object.Kind);
    // A folder that is not loaded will find the object when it is opened. The search keeps an
    // object that is already listed from appearing twice.
    if (!folder || !IsLoaded(*folder) || FindSorted(folder, object))
        return;
    TNodeSpec spec = object.Kind == Schema ? MakeSchema(object.Database(), object.Name)
                                           : MakeObjectNode(object, GetNodeLevel(folder) == NodeLevel::Folder);
    // In the folder of its kind the object stands on its own, even if it was passed in as part of
    // another one.
    spec.Object.ParentKind = None;
    InsertNode(*folder, PlaceOf(*folder, object), std::move(spec));
}

void TDatabaseTree::RemoveObjectNodes(const QList<TExplorerObject>& objects)
{
    const TUpdate update(*this);
    TTreeNode::List nodes;
    bool hadFavorites = false;
    for (const TExplorerObject& object : objects) {
        for (TTreeNode* node : FindAllNodes(object)) {
            nodes.push_back(node);
            hadFavorites |= GetNodeSection(node) == FavoriteObjects;
        }
    }
    // A favourite folder may hold a table and, below it, a column that goes too.
    const QSet<const TTreeNode*> doomed(nodes.begin(), nodes.end());
    // From a column, the first parent is its folder and the second the table. If the table goes,
    // the column is taken off the list, because deleting the table deletes it too and a second
    // deletion would touch a node that is gone.
    std::erase_if(nodes, [&](TTreeNode* node) { return doomed.contains(node->Parent()->Parent()); });
    DeleteNodes(nodes);
    // The folder was noted while the nodes still existed. The favourites of the first object's
    // database are saved, so one call should hold objects of one database only.
    if (hadFavorites)
        SaveFavoriteObjects(*FindSection(objects.first().Database(), FavoriteObjects));
}

void TDatabaseTree::RenameObjectNodes(const TExplorerObject& object, const QString& newName)
{
    const TUpdate update(*this);
    TTreeNode* favorites = FindSection(object.Database(), FavoriteObjects);
    for (TTreeNode* node : FindAllNodes(object)) {
        TExplorerObject& shown = *EditObjectOf(*node);
        // The new name goes into a copy. The node must keep its old name until PlaceOf is done, as
        // the folder would otherwise be out of order during the search.
        TExplorerObject renamed = shown;
        renamed.Name = newName;
        const NodeLevel above = GetNodeLevel(node->Parent());
        if (above == NodeLevel::Folder || above == NodeLevel::SchemaFolder) {
            const int place = PlaceOf(*node->Parent(), renamed);
            // The place is counted with the node still at its old index. When A in A, C, E becomes
            // D, PlaceOf gives 2, and the node's own departure shifts that to 1: C, D, E. When E
            // becomes B, the place 1 lies before the node and stays as it is.
            node->MoveTo(node->Parent(), place > node->Index() ? place - 1 : place);
        }
        // A text equal to the old name shows that the node has no owner in its caption. This has
        // to be compared before the old object is overwritten.
        node->SetText(node->Text() == shown.Name ? newName : renamed.GetCaption());
        shown = renamed;
        for (TTreeNode* part : node->Descendants())
            EditObjectOf(*part)->ParentName = newName;
    }
    if (!favorites)
        return;
    // A favourite may be a part, such as a column, without its table above it. FindAllNodes does
    // not return it for the table, so parts of the renamed object are found by the name and owner
    // of their parent.
    for (TTreeNode* entry : favorites->Descendants()) {
        TExplorerObject& part = *EditObjectOf(*entry);
        if (GetNodeLevel(entry) == NodeLevel::Object && part.ParentName == object.Name
            && part.ParentOwner == object.Owner) {
            part.ParentName = newName;
            entry->SetText(part.GetCaption());
        }
    }
    SaveFavoriteObjects(*favorites);
}

// Finding

TTreeNode* TDatabaseTree::FindDatabaseNode(const TOraDatabase* database) const
{
    // Looks both at the top and one level below hosts, as a rebuild that switches the grouping has
    // the two side by side for a while. A null database ends the loop at once, so it cannot match
    // a node that has none.
    for (int i = 0; database && i < m_view.Count(); ++i) {
        TTreeNode* top = m_view.Node(i);
        for (TTreeNode* node : GetNodeLevel(top) == NodeLevel::Host ? top->Children() : TTreeNode::List{top}) {
            if (ObjectOf(node).Database() == database)
                return node;
        }
    }
    return nullptr;
}

TTreeNode* TDatabaseTree::FindHostNode(const QString& caption) const
{
    for (TTreeNode* node : m_view.Nodes()) {
        if (GetNodeLevel(node) == NodeLevel::Host && SameText(node->Text(), caption))
            return node;
    }
    return nullptr;
}

TTreeNode* TDatabaseTree::FindSection(const TOraDatabase* database, ObjectKind section) const
{
    return FindChildOfKind(FindDatabaseNode(database), section);
}

// Walks from the database, through its schema if the kind belongs there, to the folder. With load,
// each node on the way is opened before the search goes on inside it, and the folder found is
// opened as well; without it, a part not yet opened gives null.
TTreeNode* TDatabaseTree::FindKindFolder(const TOraDatabase* database, const QString& owner, ObjectKind kind, bool load)
{
    const auto opened = [&](TTreeNode* node) {
        if (node && load)
            LoadNode(*node);
        return node;
    };
    TTreeNode* parent = opened(FindDatabaseNode(database));
    // A schema is sorted by its name and has no owner, so this bare object is enough to find it;
    // Precedes does not look at the database.
    if (parent && IsInSchemas(*database, kind))
        parent = opened(FindSorted(opened(FindChildOfKind(parent, SchemasFolder)), {nullptr, Schema, owner}));
    return opened(FindChildOfKind(parent, ObjectKindTreeImageIndex(kind)));
}

TTreeNode* TDatabaseTree::FindBelowParent(const TExplorerObject& object, bool load)
{
    if (!IsKindOfSetA(object.Kind) || object.ParentName.isEmpty())
        return nullptr;
    TTreeNode* parent = FindObjectNode(object.GetParent(), load);
    if (parent && load)
        LoadNode(*parent);
    // Unique keys are listed in the folder of the keys and have none of their own.
    TTreeNode* folder = FindChildOfKind(parent, ObjectKindTreeImageIndex(object.Kind == UniqueKey ? Key : object.Kind));
    if (folder && load)
        LoadNode(*folder);
    return folder ? folder->FindChild(object.Name) : nullptr;
}

// Tries the place below the parent first and then the folder of the kind. FindBelowParent calls
// back to find the parent, which in turn is searched for in the same way.
TTreeNode* TDatabaseTree::FindObjectNode(const TExplorerObject& object, bool load)
{
    TTreeNode* node = object.ParentKind == None ? nullptr : FindBelowParent(object, load);
    return node ? node : FindSorted(FindKindFolder(object.Database(), object.Owner, object.Kind, load), object);
}

// An object can show up in the folder of its kind, below its parent and among the favourites.
// Changes to an object go through this list, so that each of its rows follows. The first two may
// be null and are dropped before the favourites are added.
TTreeNode::List TDatabaseTree::FindAllNodes(const TExplorerObject& object)
{
    TTreeNode::List nodes{FindSorted(FindKindFolder(object.Database(), object.Owner, object.Kind), object),
                          FindBelowParent(object, false)};
    std::erase(nodes, nullptr);
    if (const TTreeNode* favorites = FindSection(object.Database(), FavoriteObjects)) {
        for (TTreeNode* node : favorites->Descendants()) {
            if (IsSameObject(ObjectOf(node), object))
                nodes.push_back(node);
        }
    }
    return nodes;
}

} // namespace quillon
