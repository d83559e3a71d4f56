/*
 * Implements the loading that collections of database objects and of their parts have in common,
 * and the registry that finds a collection by its kind. A full load reads the names first, then
 * the properties in bulk, then the sub-collections of all items kind by kind, and last the details
 * of those. Each step works on the items that the one before has made, so the order matters. The
 * lookup and add methods pass on to the base classes and narrow the result to the item type used
 * here.
 */
#include "metadata/core/collection.h"

#include "foundation/text.h"
#include "metadata/core/iterators.h"
#include "metadata/database/database.h"

#include <map>

namespace quillon {
namespace {

std::map<CollectionKind, TKindRegistration::TGetter>& RegisteredKinds()
{
    // Built on first use, because registrations run while static objects of other source files are
    // initialized, in no certain order.
    static std::map<CollectionKind, TKindRegistration::TGetter> kinds;
    return kinds;
}

} // namespace

// m_parent must be declared before m_database, whose initializer reads it. An owner that is
// neither an item nor a database makes the reference cast throw std::bad_cast.
TOraCollectionBase::TOraCollectionBase(TMetaObject& owner)
    : TRefreshableMetaCollection(owner),
      m_parent(dynamic_cast<TOraCollectionItemBase*>(&owner)),
      m_database(m_parent ? m_parent->GetDatabase() : dynamic_cast<TOraDatabase&>(owner))
{
}

TOraCollectionItemBase& TOraCollectionBase::GetItem(int index) const
{
    return static_cast<TOraCollectionItemBase&>(TMetaCollection::GetItem(index));
}

TOraCollectionItemBase* TOraCollectionBase::FindItem(const QString& name, const QString& owner)
{
    return static_cast<TOraCollectionItemBase*>(TMetaNamedItemCollection::FindItem(name, owner));
}

TOraCollectionItemBase* TOraCollectionBase::FindLoadedItem(const QString& name, const QString& owner) const
{
    return static_cast<TOraCollectionItemBase*>(TMetaNamedItemCollection::FindLoadedItem(name, owner));
}

TOraCollectionItemBase* TOraCollectionBase::FindByQualifiedName(const QString& qualifiedName)
{
    return static_cast<TOraCollectionItemBase*>(TMetaNamedItemCollection::FindByQualifiedName(qualifiedName));
}

TOraCollectionItemBase& TOraCollectionBase::AddNewItem(const QString& name, const QString& owner)
{
    // The owner is dropped for kinds outside schemas, so their items are stored without one
    // whatever the caller passes.
    auto& item = TMetaNamedItemCollection::AddNewItem(name, UsesNameSpaces() ? owner : QString());
    return static_cast<TOraCollectionItemBase&>(item);
}

TOraCollectionItemBase& TOraCollectionBase::AddExisting(QString name, QString owner)
{
    auto& item =
        TMetaNamedItemCollection::AddExisting(std::move(name), UsesNameSpaces() ? std::move(owner) : QString());
    return static_cast<TOraCollectionItemBase&>(item);
}

TOraCollectionBase& TOraCollectionBase::EnsureNamesRefreshed()
{
    RefreshNamesIfExpired();
    return *this;
}

TOraCollectionBase& TOraCollectionBase::EnsureRefreshed()
{
    RefreshIfExpired();
    return *this;
}

void TOraCollectionBase::RefreshRestrictedToSchemas(const QStringList& schemas)
{
    // Has to be a named object: a temporary would be gone before Refresh() runs.
    const TOraDatabase::SchemaRestriction restriction(m_database, schemas);
    Refresh();
}

int TOraCollectionBase::GetServerCount()
{
    // A negative count means not counted yet, so a result of 0 is kept as well and not asked for
    // again. A collection without a query counts as 0.
    if (m_serverCount < 0) {
        const QString sql = BuildLoadSQL().SQL;
        m_serverCount = sql.isEmpty() ? 0 : m_database.QueryText(Format("SELECT COUNT(*) FROM (%s)", sql)).toInt();
    }
    return m_serverCount;
}

void TOraCollectionBase::Invalidate()
{
    // Forgets the count too, so that the next GetServerCount() asks the server again.
    m_serverCount = -1;
    TRefreshableMetaCollection::Invalidate();
}

TOraListQuery TOraCollectionBase::BuildNamesListSQL(const QStringList& objectTypes) const
{
    // Needs at least one type, as the conditions are the sole content of a pair of parentheses.
    // Each condition has its own parentheses, so the joined text is valid without a space after
    // OR.
    QStringList conditions;
    for (const QString& type : objectTypes)
        conditions += FormatSQL("(O.OBJECT_TYPE = '%s')", type);
    // These belong to SYS whoever made them, so a schema restriction would hide them all.
    const bool ofInstance = objectTypes.contains("RESOURCE PLAN") || objectTypes.contains("CONSUMER GROUP")
                            || objectTypes.contains("DIRECTORY");
    // Only the conditions and the filter are passed; the prefix of the view's name is left for
    // DictionarySQL() to fill in.
    return {DictionarySQL("SELECT O.OBJECT_ID, O.OBJECT_NAME, O.OWNER OWNER, STATUS FROM SYS.%s_OBJECTS O "
                          "WHERE (%s) %s ORDER BY OWNER, OBJECT_NAME",
                          conditions.join(" OR"), ofInstance ? QString() : SchemaFilter("AND OWNER IN (%s)"))};
}

QString TOraCollectionBase::ParentOwner() const
{
    return m_parent ? m_parent->NameSpace() : QString();
}

QString TOraCollectionBase::ParentName() const
{
    return m_parent ? m_parent->GetOriginalName() : QString();
}

void TOraCollectionBase::IteratorFetch(TOraCollectionItemBase& item, const TOraRow& row)
{
    // A row without a status leaves IsValid as it was.
    if (GetItemKind().HasValidityStatus && row.Has("STATUS"))
        item.IsValid = row["STATUS"] == u"VALID";
    item.ReadProperties(row);
}

void TOraCollectionBase::LoadNames()
{
    TOraRefreshingIterator(*this).Load();
}

void TOraCollectionBase::LoadItems()
{
    LoadNames();
    // Comes before the return below, so that an empty collection also counts as having its names
    // loaded.
    SetNamesRefreshed();
    if (IsEmpty())
        return;
    // What no bulk query reaches must not stay as it was read earlier.
    for (TOraCollectionItemBase& item : *this) {
        // Edited items are passed over, since a reload would put their pending changes at risk.
        if (!item.HasModifications())
            item.InvalidateSubCollections();
    }
    ReportProgress();
    TOraPropertySetIterator(*this).LoadCollection();
    ReportProgress();
    // Collected once for both steps: the first fills the sub-collections, the second reads the
    // details of the items found there.
    const TSubCollectionsByKind byKind = SubCollectionsByKind();
    RefreshSubCollections(byKind);
    LoadSubCollectionDetails(byKind);
}

TOraCollectionBase::TSubCollectionsByKind TOraCollectionBase::SubCollectionsByKind() const
{
    TSubCollectionsByKind byKind;
    for (TOraCollectionItemBase& item : *this) {
        // A new item has nothing on the server that could be loaded.
        if (item.IsNew())
            continue;
        // The outer index is the kind, the inner one the item: three tables with two
        // sub-collections each give two lists of three. All items must return the same number of
        // collections in the same order, or the lists would mix kinds.
        const std::vector<TOraCollectionBase*> collections = item.GetSubCollections();
        byKind.resize(collections.size());
        for (std::size_t kind = 0; kind < collections.size(); ++kind)
            byKind[kind].push_back(collections[kind]);
    }
    return byKind;
}

void TOraCollectionBase::RefreshSubCollections(const TSubCollectionsByKind& byKind)
{
    for (const auto& collections : byKind) {
        // One call takes the collections of all parents for a kind, which spares a query for each
        // parent.
        TOraRefreshingIterator(*this).LoadSubCollections(collections);
        ReportProgress();
    }
}

void TOraCollectionBase::LoadSubCollectionDetails(const TSubCollectionsByKind& byKind)
{
    for (const auto& collections : byKind)
        TOraPropertySetIterator(*this).LoadSubCollections(collections);
}

TKindRegistration::TKindRegistration(CollectionKind kind, TGetter get)
{
    // A second registration of the same kind replaces the first.
    RegisteredKinds()[kind] = get;
}

TKindRegistration::TGetter TKindRegistration::Find(CollectionKind kind)
{
    const auto found = RegisteredKinds().find(kind);
    return found == RegisteredKinds().end() ? nullptr : found->second;
}

std::vector<CollectionKind> TKindRegistration::Kinds()
{
    std::vector<CollectionKind> kinds;
    // The map is sorted by key, which gives the ascending order.
    for (const auto& entry : RegisteredKinds())
        kinds.push_back(entry.first);
    return kinds;
}

} // namespace quillon
