#include "querybuilder/windows/object_list.h"

#include "controls/forms/form_storage.h"
#include "controls/icons.h"
#include "foundation/format.h"
#include "foundation/localized_text.h"
#include "metadata/database/database.h"
#include "metadata/tables/table.h"
#include "metadata/views/view.h"
#include "server/server.h"
#include "shell/forms/base_form.h"

#include <QActionGroup>
#include <QCollator>
#include <QStringBuilder>

#include <numeric>

namespace quillon {
namespace {

enum class SortKey { Kind, Name, Schema };

/// The keys of each sort order, the most significant first.
const QList<SortKey>& KeysOf(ObjectSortMode mode)
{
    static const QList<SortKey> keys[] = {
        {SortKey::Kind, SortKey::Name},
        {SortKey::Name},
        {SortKey::Kind, SortKey::Name, SortKey::Schema},
        {SortKey::Name, SortKey::Schema},
        {SortKey::Kind, SortKey::Schema, SortKey::Name},
        {SortKey::Schema, SortKey::Name},
    };
    return keys[int(mode)];
}

struct TSortModeRow {
    ObjectSortMode Mode;
    const char* Identifier;
    const char* Caption;
};

constexpr TSortModeRow SortModeRows[] = {
    {ObjectSortMode::SchemaName, "sSortBySchemaName", "Sort by Schema, Name"},
    {ObjectSortMode::TypeSchemaName, "sSortByTypeSchemaName", "Sort by Type, Schema, Name"},
    {ObjectSortMode::NameSchema, "sSortByNameSchema", "Sort by Name, Schema"},
    {ObjectSortMode::TypeNameSchema, "sSortByTypeNameSchema", "Sort by Type, Name, Schema"},
    {ObjectSortMode::Name, "sSortByName", "Sort by Name"},
    {ObjectSortMode::TypeName, "sSortByTypeName", "Sort by Type, Name"},
};

/// Each object is made in the holder that its node then takes over, so that filling the list moves no object and
/// needs no list of them all in one piece.
using THeldObjects = std::vector<std::any>;

/// Names one after another in one text, with where each starts; the last start is the end.
struct TNames {
    QString Text;
    std::vector<qsizetype> Starts{0};

    QStringView Name(std::size_t index) const
    {
        return QStringView(Text).sliced(Starts[index], Starts[index + 1] - Starts[index]);
    }
};

/// What sorting and captions need of the objects, taken as each is made, while its texts are at hand: the objects lie
/// scattered in memory, and their names with the metadata's items.
class TListedObjects {
public:
    void Reserve(std::size_t count)
    {
        Names.Starts.reserve(Names.Starts.size() + count);
        SchemaOf.reserve(SchemaOf.size() + count);
        Kinds.reserve(Kinds.size() + count);
    }

    void Add(const TExplorerObject& object)
    {
        Names.Text += object.Name;
        Names.Starts.push_back(Names.Text.size());
        SchemaOf.push_back(SchemaIndex(object.Owner));
        Kinds.push_back(object.Kind);
    }

    TNames Names;
    /// Each schema once, and the place of each object's there.
    QStringList Schemas;
    std::vector<qsizetype> SchemaOf;
    std::vector<ObjectKind> Kinds;

private:
    qsizetype SchemaIndex(const QString& owner)
    {
        // The objects of a schema mostly share the text of its name, which then needs no look-up.
        if (!SchemaOf.empty() && owner.constData() == m_last.constData() && owner.size() == m_last.size())
            return SchemaOf.back();
        m_last = owner;
        const auto found = m_schemas.constFind(owner);
        if (found != m_schemas.cend())
            return *found;
        m_schemas.insert(owner, Schemas.size());
        Schemas.append(owner);
        return Schemas.size() - 1;
    }

    QHash<QString, qsizetype> m_schemas;
    QString m_last;
};

/// Which of the objects are listed; all when empty.
using TObjectFilter = std::function<bool(const TExplorerObject&)>;

/// The kinds that the list can show, with how their names are read.
struct TListedKind {
    ObjectKind Kind;
    std::function<void(TOraDatabase&, bool force, const TObjectFilter&, THeldObjects&, TListedObjects&)> Collect;
};

/// Appends the objects that pass the filter to `objects` and to `listed`.
template <class Items>
void CollectItems(TOraDatabase& database, bool force, const TObjectFilter& filter, THeldObjects& objects,
                  TListedObjects& listed)
{
    Items& items = database.Get<Items>();
    items.EnsureNamesRefreshed();
    force ? items.RefreshNamesUnlessRecent() : items.RefreshNamesIfExpired();
    objects.reserve(objects.size() + items.Count());
    listed.Reserve(items.Count());
    // The items share their class, which the maker then works out once.
    TExplorerObjectMaker maker;
    for (const auto& item : items) {
        // Nested tables, logs of materialized views and their containers cannot be queried on their own.
        if (item.GetStateFlag())
            continue;
        const auto& object = *std::any_cast<TExplorerObject>(
            &objects.emplace_back(std::in_place_type<TExplorerObject>, maker.Make(item)));
        if (filter && !filter(object)) {
            objects.pop_back();
            continue;
        }
        listed.Add(object);
    }
}

const TListedKind ListedKinds[] = {
    {ObjectKind::Table, CollectItems<TOraTables>},
    {ObjectKind::View, CollectItems<TOraViews>},
};

/// The ranks of the schemas in the collator's order of their folded names; schemas that it takes as equal share one.
std::vector<qsizetype> SchemaRanks(const QStringList& schemas, const QCollator& collator)
{
    struct TSchema {
        QString Folded;
        qsizetype Index;
    };
    std::vector<TSchema> sorted;
    sorted.reserve(schemas.size());
    for (qsizetype index = 0; index < schemas.size(); ++index)
        sorted.push_back({schemas[index].toCaseFolded(), index});
    std::ranges::sort(sorted, [&collator](const TSchema& left, const TSchema& right) {
        return collator.compare(left.Folded, right.Folded) < 0;
    });
    std::vector<qsizetype> ranks(sorted.size());
    qsizetype rank = 0;
    for (std::size_t index = 0; index < sorted.size(); ++index) {
        if (index > 0 && collator.compare(sorted[index - 1].Folded, sorted[index].Folded) != 0)
            ++rank;
        ranks[sorted[index].Index] = rank;
    }
    return ranks;
}

/// The text folded. A text of ASCII alone, as the dictionary's names mostly are, is folded here in a fraction of the
/// time of the general folding, as its only change is A to Z into a to z.
QString FoldedText(const QString& text)
{
    QString folded(text.size(), Qt::Uninitialized);
    const auto* from = reinterpret_cast<const char16_t*>(text.constData());
    auto* to = reinterpret_cast<char16_t*>(folded.data());
    char16_t all = 0;
    for (qsizetype index = 0; index < text.size(); ++index) {
        const char16_t character = from[index];
        all |= character;
        to[index] = unsigned(character - u'A') < 26u ? char16_t(character + (u'a' - u'A')) : character;
    }
    return all < 0x80 ? folded : text.toCaseFolded();
}

/// The names folded; falls back to folding each where folding the whole would change the length.
TNames FoldedNames(const TNames& names)
{
    TNames folded{FoldedText(names.Text), names.Starts};
    if (folded.Text.size() == names.Text.size())
        return folded;
    folded.Text.clear();
    for (std::size_t index = 0; index + 1 < names.Starts.size(); ++index) {
        folded.Starts[index] = folded.Text.size();
        folded.Text += names.Name(index).toString().toCaseFolded();
    }
    folded.Starts.back() = folded.Text.size();
    return folded;
}

/// Sorts like std::stable_sort. The dictionary answers the names of each kind in order already, so where the items
/// stand in a few runs that are in order, merging the runs takes a pass for each instead of a full sort.
template <class Item, class Before>
void SortStablyByRuns(std::vector<Item>& items, const Before& before)
{
    constexpr std::size_t MostRuns = 4;
    std::vector<std::size_t> runStarts; // of the runs after the first, then the end
    for (std::size_t index = 1; index < items.size() && runStarts.size() < MostRuns; ++index) {
        if (before(items[index], items[index - 1]))
            runStarts.push_back(index);
    }
    if (runStarts.size() >= MostRuns) {
        std::ranges::stable_sort(items, before);
        return;
    }
    runStarts.push_back(items.size());
    for (std::size_t run = 1; run < runStarts.size(); ++run)
        std::inplace_merge(items.begin(), items.begin() + runStarts[run - 1], items.begin() + runStarts[run], before);
}

/// The indexes of the objects in the order of the mode. The keys are made once, so that a list of tens of thousands is
/// neither folded nor looked up again for every comparison: a schema, of which there are few, is its rank.
std::vector<qsizetype> SortedOrder(const TListedObjects& listed, const QList<ObjectKind>& kinds, ObjectSortMode mode)
{
    const QCollator collator;
    const std::vector<qsizetype> schemaRanks = SchemaRanks(listed.Schemas, collator);
    const TNames folded = FoldedNames(listed.Names);
    struct TKeyed {
        QStringView Name;
        qsizetype Schema;
        qsizetype Kind;
        qsizetype Index;
    };
    std::vector<TKeyed> keyed;
    keyed.reserve(listed.Kinds.size());
    for (std::size_t index = 0; index < listed.Kinds.size(); ++index) {
        keyed.push_back({folded.Name(index), schemaRanks[listed.SchemaOf[index]], kinds.indexOf(listed.Kinds[index]),
                         qsizetype(index)});
    }
    const QList<SortKey>& keys = KeysOf(mode);
    const auto before = [&keys, &collator](const TKeyed& left, const TKeyed& right) {
        for (const SortKey key : keys) {
            const qsizetype order = key == SortKey::Kind   ? left.Kind - right.Kind
                                    : key == SortKey::Name ? collator.compare(left.Name, right.Name)
                                                           : left.Schema - right.Schema;
            if (order != 0)
                return order < 0;
        }
        return false;
    };
    SortStablyByRuns(keyed, before);
    std::vector<qsizetype> order;
    order.reserve(keyed.size());
    for (const TKeyed& item : keyed)
        order.push_back(item.Index);
    return order;
}

/// What TopLevelCaption() shows of a name and its owner.
QString CaptionOf(QStringView name, const QString& owner, ObjectSortMode mode)
{
    if (owner.isEmpty())
        return name.toString();
    if (mode == ObjectSortMode::TypeSchemaName || mode == ObjectSortMode::SchemaName)
        return owner % u'.' % name;
    return name % u" (" % owner % u')';
}

} // namespace

QList<ObjectSortMode> AvailableSortModes(int kindCount)
{
    if (kindCount > 1)
        return {ObjectSortMode::SchemaName, ObjectSortMode::TypeSchemaName, ObjectSortMode::NameSchema,
                ObjectSortMode::TypeNameSchema};
    return {ObjectSortMode::SchemaName, ObjectSortMode::NameSchema};
}

void SortObjects(QList<TExplorerObject>& objects, const QList<ObjectKind>& kinds, ObjectSortMode mode)
{
    TListedObjects listed;
    listed.Reserve(objects.size());
    for (const TExplorerObject& object : objects)
        listed.Add(object);
    QList<TExplorerObject> sorted;
    sorted.reserve(objects.size());
    for (const qsizetype index : SortedOrder(listed, kinds, mode))
        sorted.append(std::move(objects[index]));
    objects = std::move(sorted);
}

QString TopLevelCaption(const TExplorerObject& object, ObjectSortMode mode)
{
    return object.Owner.isEmpty() ? object.Name : CaptionOf(object.Name, object.Owner, mode);
}

TObjectListController::TObjectListController(TTreeList& list, QMenu& menu)
    : m_list(list), m_menu(menu), m_ownItems(menu.actions())
{
    m_list.SetReadOnly(true);
    m_list.setHeaderHidden(true);
    m_list.setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list.setDragEnabled(true);
    m_list.SetPopupMenu(&m_menu);
}

TObjectListController::~TObjectListController() = default;

void TObjectListController::AddKind(ObjectKind kind)
{
    if (!m_kinds.contains(kind))
        m_kinds.append(kind);
}

bool TObjectListController::IsKindShown(ObjectKind kind) const
{
    return m_kinds.contains(kind) && !m_hiddenKinds.contains(kind);
}

void TObjectListController::SetKindShown(ObjectKind kind, bool shown)
{
    if (shown)
        m_hiddenKinds.remove(kind);
    else
        m_hiddenKinds.insert(kind);
    // One kind stays shown.
    if (std::ranges::none_of(m_kinds, [this](ObjectKind each) { return IsKindShown(each); }) && !m_kinds.isEmpty())
        m_hiddenKinds.remove(m_kinds.front());
    BuildMenu();
    Fill();
}

void TObjectListController::SetDatabase(TOraDatabase* database)
{
    if (database == m_database && m_previousKinds == m_kinds)
        return;
    m_database = database;
    // New kinds start shown.
    for (const ObjectKind kind : m_kinds) {
        if (!m_previousKinds.contains(kind))
            m_hiddenKinds.remove(kind);
    }
    m_previousKinds = m_kinds;
    if (!AvailableSortModes(KindCount()).contains(m_sortMode))
        m_sortMode = AvailableSortModes(KindCount()).front();
    BuildMenu();
    Fill();
}

void TObjectListController::SetAsTree(bool value)
{
    if (value == m_asTree)
        return;
    m_asTree = value;
    BuildMenu();
    Fill();
}

void TObjectListController::SetSortMode(ObjectSortMode mode)
{
    if (mode == m_sortMode || !AvailableSortModes(KindCount()).contains(mode))
        return;
    m_sortMode = mode;
    BuildMenu();
    Fill();
}

void TObjectListController::BuildMenu()
{
    m_menu.clear();
    m_menu.addActions(m_ownItems);
    if (!m_ownItems.isEmpty())
        m_menu.addSeparator();
    for (const ObjectKind kind : m_kinds) {
        QAction* item = m_menu.addAction(
            KindIcon(kind),
            FormatLocalizedText("sShowFmt", "Show %s", GetObjectTypePluralCaption(ObjectKindToCollectionKind(kind))));
        item->setObjectName("bbShow" + QString::number(int(kind)));
        item->setCheckable(true);
        item->setChecked(IsKindShown(kind));
        item->setVisible(KindCount() > 1);
        connect(item, &QAction::triggered, this, [this, kind](bool on) { SetKindShown(kind, on); });
    }
    m_menu.addSeparator();
    QAction* tree = m_menu.addAction(GetLocalizedText("sShowAsTree", "As Tree"));
    tree->setObjectName("bbAsTree");
    tree->setCheckable(true);
    tree->setChecked(m_asTree);
    connect(tree, &QAction::triggered, this, [this](bool on) { SetAsTree(on); });
    m_menu.addSeparator();
    const QList<ObjectSortMode> available = AvailableSortModes(KindCount());
    auto* group = new QActionGroup(&m_menu);
    for (const TSortModeRow& row : SortModeRows) {
        if (!available.contains(row.Mode))
            continue;
        QAction* item = m_menu.addAction(GetLocalizedText(row.Identifier, row.Caption));
        item->setObjectName(row.Identifier);
        item->setCheckable(true);
        item->setChecked(row.Mode == m_sortMode);
        item->setEnabled(!m_asTree);
        item->setVisible(available.size() > 1);
        group->addAction(item);
        connect(item, &QAction::triggered, this, [this, mode = row.Mode] { SetSortMode(mode); });
    }
    m_menu.addSeparator();
    QAction* refresh = m_menu.addAction(Icon("view-refresh"), GetLocalizedText("sRefresh", "Refresh"));
    refresh->setObjectName("bbRefresh");
    connect(refresh, &QAction::triggered, this, [this] { Fill(true); });
}

void TObjectListController::Fill(bool force)
{
    const TUpdateLock lock(m_list);
    m_list.Clear();
    if (!m_database || !m_database->IsConnected())
        return;
    if (OnBeforeFill)
        OnBeforeFill();
    THeldObjects held;
    TListedObjects listed;
    QList<ObjectKind> shown;
    for (const ObjectKind kind : m_kinds) {
        if (!IsKindShown(kind))
            continue;
        shown.append(kind);
        for (const TListedKind& row : ListedKinds) {
            if (row.Kind == kind)
                row.Collect(*m_database, force, OnFilterObject, held, listed);
        }
    }
    const std::vector<qsizetype> order =
        SortedOrder(listed, m_kinds, m_asTree ? ObjectSortMode::TypeSchemaName : m_sortMode);
    m_list.setRootIsDecorated(m_asTree);
    if (!m_asTree) {
        for (const qsizetype index : order) {
            const QString& owner = listed.Schemas[listed.SchemaOf[index]];
            const QString caption = CaptionOf(listed.Names.Name(index), owner, m_sortMode);
            m_list.Add({caption}, listed.Kinds[index], std::move(held[index]));
        }
    } else {
        // Schema nodes in order of their names, each with a node per kind when more than one is shown.
        std::vector<qsizetype> owners(listed.Schemas.size());
        std::iota(owners.begin(), owners.end(), 0);
        std::ranges::sort(owners, [&](qsizetype left, qsizetype right) {
            const QString& a = listed.Schemas[left];
            const QString& b = listed.Schemas[right];
            const int folded = a.compare(b, Qt::CaseInsensitive);
            return folded != 0 ? folded < 0 : a < b;
        });
        std::vector<TTreeNode*> schemas(owners.size());
        for (const qsizetype owner : owners)
            schemas[owner] = m_list.Add({listed.Schemas[owner]}, ObjectKind::Schema);
        QHash<std::pair<qsizetype, int>, TTreeNode*> kindNodes;
        for (const qsizetype index : order) {
            const ObjectKind kind = listed.Kinds[index];
            const qsizetype owner = listed.SchemaOf[index];
            TTreeNode* parent = schemas[owner];
            if (shown.size() > 1) {
                TTreeNode*& kindNode = kindNodes[{owner, int(kind)}];
                if (!kindNode)
                    kindNode = parent->Add({GetObjectTypePluralCaption(ObjectKindToCollectionKind(kind))}, kind);
                parent = kindNode;
            }
            // The node shares the text of the object's name.
            const QVariantList values{std::any_cast<TExplorerObject>(&held[index])->Name};
            parent->Add(values, kind, std::move(held[index]));
        }
        if (const qsizetype own = listed.Schemas.indexOf(m_database->GetCurrentUserName()); own >= 0)
            m_list.SetExpanded(schemas[own]);
    }
    if (m_list.Count() > 0) {
        m_list.scrollToTop();
        m_list.SetFocusedNode(m_list.Node(0));
    }
}

void TObjectListController::ReadState(const TFormStorage& storage)
{
    IgnoringErrors([&] {
        SetSortMode(ObjectSortMode(storage.ReadInteger("SortOrder", int(ObjectSortMode::SchemaName))));
        SetAsTree(storage.ReadInteger("ListAsTree", 0) != 0);
    });
}

void TObjectListController::WriteState(TFormStorage& storage) const
{
    storage.WriteInteger("SortOrder", int(m_sortMode));
    storage.WriteInteger("ListAsTree", m_asTree);
}

QList<TExplorerObject> TObjectListController::SelectedObjects() const
{
    QList<TExplorerObject> objects;
    TTreeNode::List nodes = m_list.SelectedNodes();
    if (nodes.empty() && m_list.FocusedNode())
        nodes.push_back(m_list.FocusedNode());
    for (const TTreeNode* node : nodes) {
        if (const auto* object = std::any_cast<TExplorerObject>(&node->Data))
            objects.append(*object);
    }
    return objects;
}

} // namespace quillon
