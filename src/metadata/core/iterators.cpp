#include "metadata/core/iterators.h"

#include <QScopeGuard>

#include <cstring>

#include <ranges>
#include <unordered_set>

namespace quillon {
namespace {

/// Finds the item that two columns name. Rows come in runs, so the last answer is usually the next one too.
class TRunFinder {
public:
    TOraCollectionItemBase* Find(const TOraCollectionBase& collection, const TOraRow& row, TColumnRef name,
                                 TColumnRef owner)
    {
        std::tuple key(&collection, row[name], row[owner]);
        if (key != m_key) {
            m_key = std::move(key);
            m_item = collection.FindLoadedItem(std::get<1>(m_key), std::get<2>(m_key));
        }
        return m_item;
    }

private:
    std::tuple<const TOraCollectionBase*, QString, QString> m_key;
    TOraCollectionItemBase* m_item = nullptr;
};

/// The collection of a parent among the sub-collections of one kind of the items of `parents`.
class TSubCollectionFinder {
public:
    TSubCollectionFinder(const TOraCollectionBase& parents, const std::vector<TOraCollectionBase*>& collections)
        : m_parents(parents), m_byIndex(parents.Count(), nullptr)
    {
        // By the parent's place, which takes no look-up and no memory of its own for each.
        for (TOraCollectionBase* collection : collections) {
            const TOraCollectionItemBase* parent = collection->GetParent();
            const int index = parent ? parent->Index() : -1;
            if (index >= 0 && index < parents.Count() && &parents.GetItem(index) == parent)
                m_byIndex[index] = collection;
        }
    }

    TOraCollectionBase* Find(const TOraRow& row, TColumnRef name, TColumnRef owner)
    {
        const TOraCollectionItemBase* parent = m_finder.Find(m_parents, row, name, owner);
        const int index = parent ? parent->Index() : -1;
        return index >= 0 && index < std::ssize(m_byIndex) ? m_byIndex[index] : nullptr;
    }

private:
    const TOraCollectionBase& m_parents;
    std::vector<TOraCollectionBase*> m_byIndex;
    TRunFinder m_finder;
};

} // namespace

/// The state of one collection while rows arrive. The collection stays whole until Finish(), so a load that fails
/// loses nothing.
class TOraRefreshingIterator::TMerge {
public:
    explicit TMerge(TOraCollectionBase& collection) : Collection(collection), m_listed(collection.Count(), false)
    {
        Collection.IteratorInit();
    }

    void Take(const TOraListQuery& query, const TOraRow& row)
    {
        if (!Collection.AcceptsRow(row))
            return;
        QString name = row[query.Name];
        QString objectID = row[query.ObjectID];
        if (Collection.UsesNameSpaces())
            TakeOwner(query, row);
        TOraCollectionItemBase* item = FindKnown(name, objectID);
        const bool known = item != nullptr;
        if (known)
            m_listed[item->Index()] = true;
        else
            item = &Collection.AddExisting(std::move(name), m_owner);
        m_order.push_back(item);
        // A new item has the row's name already and no changes of its own.
        if (known && item->HasModifications())
            return;
        const TMetaObject::Loading loading(*item);
        if (known)
            item->SetName(name);
        item->SetObjectID(std::move(objectID));
        Collection.IteratorFetch(*item, row);
    }

    void Finish()
    {
        // Only an item that was there before and named by no row may be one still to be created; the rows' own are
        // all on the server.
        for (int index = 0; index < static_cast<int>(m_listed.size()); ++index) {
            if (TOraCollectionItemBase& item = Collection.GetItem(index); !m_listed[index] && item.IsNew())
                m_order.push_back(&item);
        }
        Collection.KeepOnly(m_order);
        Collection.SetNamesRefreshed();
        Collection.IteratorDone();
    }

    TOraCollectionBase& Collection;

private:
    using TKey = std::pair<QString, QString>;

    /// The rows of one schema share one text, which is decoded once for the run of rows with its bytes.
    void TakeOwner(const TOraListQuery& query, const TOraRow& row)
    {
        if (!row.Has(query.Owner)) {
            m_ownerBytes.reset();
            if (QString owner = Collection.ParentOwner(); owner != m_owner)
                m_owner = std::move(owner);
            return;
        }
        const std::optional<QByteArrayView> bytes = row.Utf8(query.Owner);
        // Compared as bytes alone, which is all that a run of rows needs.
        if (bytes && m_ownerBytes && bytes->size() == m_ownerBytes->size()
            && std::memcmp(bytes->data(), m_ownerBytes->constData(), bytes->size()) == 0)
            return;
        if (QString owner = row[query.Owner]; owner != m_owner)
            m_owner = std::move(owner);
        m_ownerBytes = bytes ? std::optional(bytes->toByteArray()) : std::nullopt;
    }

    bool IsUnlisted(const TOraCollectionItemBase* item) const
    {
        return item && !m_listed[item->Index()] && !item->IsNew();
    }

    TOraCollectionItemBase* FindKnown(const QString& name, const QString& objectID)
    {
        if (m_listed.empty())
            return nullptr;
        // Mostly nothing has changed, and the item stands at its row's place.
        if (m_order.size() < m_listed.size()) {
            TOraCollectionItemBase& next = Collection.GetItem(static_cast<int>(m_order.size()));
            if (IsUnlisted(&next) && next.GetObjectID() == objectID && next.GetOriginalName() == name
                && next.NameSpace() == m_owner)
                return &next;
        }
        IndexKnownItems();
        if (TOraCollectionItemBase* item = m_byID.value({objectID, m_owner}); IsUnlisted(item))
            return item;
        // An item with another ID stands for an object that was dropped or renamed, and its details are not this one's.
        for (auto [at, end] = m_byName.equal_range({name, m_owner}); at != end; ++at) {
            if (IsUnlisted(*at) && ((*at)->GetObjectID().isEmpty() || objectID.isEmpty()))
                return *at;
        }
        return nullptr;
    }

    void IndexKnownItems()
    {
        if (!m_byName.isEmpty())
            return;
        // Backwards, because a key's values come out last in, first out.
        for (int index = static_cast<int>(m_listed.size()) - 1; index >= 0; --index) {
            TOraCollectionItemBase& item = Collection.GetItem(index);
            m_byName.insert({item.GetOriginalName(), item.NameSpace()}, &item);
            if (!item.GetObjectID().isEmpty())
                m_byID.insert({item.GetObjectID(), item.NameSpace()}, &item);
        }
    }

    std::vector<bool> m_listed; ///< for each item that was there before, whether a row has named it
    std::vector<TMetaItem*> m_order;
    QMultiHash<TKey, TOraCollectionItemBase*> m_byName;
    QHash<TKey, TOraCollectionItemBase*> m_byID;
    QString m_owner;
    std::optional<QByteArray> m_ownerBytes; ///< those of m_owner as the last row had them, if it had any
};

TOraRefreshingIterator::TOraRefreshingIterator(TOraCollectionBase& collection)
    : TOraQueryIteratorBase(collection.GetDatabase()), m_collection(collection)
{
    OnProgress = [&collection] { collection.ReportProgress(0); };
}

TOraRefreshingIterator::~TOraRefreshingIterator() = default;

void TOraRefreshingIterator::Load()
{
    LoadMany(m_collection.BuildLoadSQL(), {&m_collection}, [this](const TOraRow&) { return &m_collection; });
}

void TOraRefreshingIterator::LoadSubCollections(const std::vector<TOraCollectionBase*>& collections)
{
    TSubCollectionFinder finder(m_collection, collections);
    LoadMany(collections.front()->BuildBulkLoadSQL(), collections,
             [&](const TOraRow& row) { return finder.Find(row, m_query.ParentName, m_query.ParentOwner); });
}

void TOraRefreshingIterator::LoadMany(const TOraListQuery& query, const std::vector<TOraCollectionBase*>& collections,
                                      TRouter route)
{
    if (query.SQL.isEmpty())
        return;
    m_query = query;
    m_columnsResolved = false;
    m_route = std::move(route);
    m_current = nullptr;
    m_merges.clear();
    for (TOraCollectionBase* collection : collections)
        m_merges[collection] = std::make_unique<TMerge>(*collection);
    Iterate(query.SQL);
    for (TOraCollectionBase* collection : collections)
        m_merges[collection]->Finish();
}

void TOraRefreshingIterator::ProcessRow(const TOraRow& row)
{
    if (!std::exchange(m_columnsResolved, true)) {
        for (TColumnRef* column :
             {&m_query.Name, &m_query.Owner, &m_query.ObjectID, &m_query.ParentOwner, &m_query.ParentName})
            *column = row.PositionOf(*column);
        if (!row.Has(m_query.Name))
            throw EOraMetaException("The list query has no name column: " + m_query.SQL);
    }
    TOraCollectionBase* collection = m_route(row);
    if (!m_current || &m_current->Collection != collection) {
        const auto found = m_merges.find(collection);
        m_current = found == m_merges.end() ? nullptr : found->second.get();
    }
    if (m_current)
        m_current->Take(m_query, row);
}

TOraPropertySetIterator::TOraPropertySetIterator(TOraCollectionBase& collection)
    : TOraQueryIteratorBase(collection.GetDatabase()), m_collection(&collection)
{
    OnProgress = [&collection] { collection.ReportProgress(0); };
}

bool TOraPropertySetIterator::BeginLoad(TOraCollectionItemBase& item)
{
    item.m_propertiesState = TOraCollectionItemBase::LoadState::Loading;
    item.m_renewPending = false;
    item.m_properties = item.RenewProperties();
    return item.m_properties != nullptr;
}

void TOraPropertySetIterator::EndLoad(TOraCollectionItemBase& item, bool loaded)
{
    using LoadState = TOraCollectionItemBase::LoadState;
    item.RenewPendingProperties();
    item.m_propertiesState = loaded ? LoadState::Loaded : LoadState::Absent;
    item.SetRefreshed(loaded);
}

void TOraPropertySetIterator::LoadItem(TOraCollectionItemBase& item)
{
    bool loaded = false;
    const auto end = qScopeGuard([&] { EndLoad(item, loaded); });
    if (BeginLoad(item) && !item.IsWithinNew()) {
        TOraCollectionItemPropertiesBase& properties = *item.m_properties;
        properties.BeforeLoad();
        for (int index = 0;; ++index) {
            const TPropertySets sets = properties.GetPropertySetSQL();
            if (index >= std::ssize(sets))
                break;
            const TPropertySet& set = sets[index];
            if (set.SQL.isEmpty())
                continue;
            m_readRow = [&](const TOraRow& row) { set.Read(properties, row); };
            properties.BeforeIterate(index);
            if (Iterate(set.SQL) == 0 && set.Need == Rows::Required)
                throw EOraMetaException("Empty property set exception");
            properties.AfterIterate(index);
        }
        properties.AfterLoad();
    }
    loaded = true;
}

void TOraPropertySetIterator::LoadCollection()
{
    TItems items;
    for (TOraCollectionItemBase& item : *m_collection)
        items.push_back(&item);
    TRunFinder finder;
    LoadInBulk(std::move(items), &TOraCollectionItemPropertiesBase::GetBulkPropertySetSQL,
               [&](const TPropertySet& set, const TOraRow& row) {
                   return finder.Find(*m_collection, row, set.Name, set.Owner);
               });
}

void TOraPropertySetIterator::LoadSubCollections(const std::vector<TOraCollectionBase*>& collections)
{
    if (collections.front()->BuildBulkLoadSQL().SQL.isEmpty())
        return;
    TItems items;
    for (TOraCollectionBase* collection : collections) {
        for (TOraCollectionItemBase& item : *collection)
            items.push_back(&item);
    }
    TSubCollectionFinder parents(*m_collection, collections);
    TRunFinder finder;
    LoadInBulk(std::move(items), &TOraCollectionItemPropertiesBase::GetSubItemBulkSQL,
               [&](const TPropertySet& set, const TOraRow& row) {
                   const TOraCollectionBase* owner = parents.Find(row, set.ParentName, set.ParentOwner);
                   return owner ? finder.Find(*owner, row, set.Name, set.Owner) : nullptr;
               });
    for (TOraCollectionBase* collection : collections)
        collection->SetRefreshed(true);
}

void TOraPropertySetIterator::LoadInBulk(TItems items, TSetsOf setsOf, const TFinder& find)
{
    std::erase_if(items, [](const TOraCollectionItemBase* item) {
        return item->HasModifications() || item->m_propertiesState == TOraCollectionItemBase::LoadState::Loading;
    });
    if (items.empty())
        return;
    bool loaded = false;
    const auto end = qScopeGuard([&] {
        for (TOraCollectionItemBase* item : items)
            EndLoad(*item, loaded);
    });
    if (!BeginLoad(*items.front())) {
        loaded = true;
        return;
    }
    const TPropertySets sets = (items.front()->m_properties->*setsOf)();
    if (sets.empty())
        return;
    // The others are built anew by their first row: a long collection would have them out of the cache by then.
    items.front()->m_properties->BeforeLoad();
    for (TOraCollectionItemBase* item : items | std::views::drop(1)) {
        item->m_propertiesState = TOraCollectionItemBase::LoadState::Loading;
        item->m_renewPending = true;
    }
    for (int index = 0; index < std::ssize(sets); ++index) {
        const TItems covered = RunBulkSet(sets[index], index, find);
        if (index > 0 || sets[index].Need == Rows::Optional)
            continue;
        const std::unordered_set<TOraCollectionItemBase*> hasRows(covered.begin(), covered.end());
        std::erase_if(items, [&](TOraCollectionItemBase* item) {
            if (!hasRows.contains(item))
                EndLoad(*item, false);
            return !hasRows.contains(item);
        });
    }
    for (TOraCollectionItemBase* item : items) {
        item->RenewPendingProperties();
        item->m_properties->AfterBulkLoad();
    }
    loaded = true;
}

TOraPropertySetIterator::TItems TOraPropertySetIterator::RunBulkSet(const TPropertySet& set, int index,
                                                                    const TFinder& find)
{
    TItems covered;
    if (set.SQL.isEmpty())
        return covered;
    const auto endRun = [&] {
        if (!covered.empty())
            covered.back()->m_properties->AfterIterate(index);
    };
    m_readRow = [&](const TOraRow& row) {
        if (!row.Has(set.Name))
            throw EOraMetaException("The bulk query has no name column: " + set.SQL);
        TOraCollectionItemBase* item = find(set, row);
        if (!item || item->m_propertiesState != TOraCollectionItemBase::LoadState::Loading)
            return;
        item->RenewPendingProperties();
        if (covered.empty() || item != covered.back()) {
            endRun();
            covered.push_back(item);
            item->m_properties->BeforeIterate(index);
        }
        set.Read(*item->m_properties, row);
    };
    Iterate(set.SQL);
    endRun();
    return covered;
}

} // namespace quillon
