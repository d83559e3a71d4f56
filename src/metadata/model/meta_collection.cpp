/*
 * Keeps the items of a metadata object in an ordered list, finds them by place or name, and reads
 * them from the server on demand. Places are cached in the items and corrected lazily behind a
 * mark; names are found by a scan or, in long lists, through a hash table that additions, renames
 * and removals keep in step. Whatever leaves the list passes through Release() after the list has
 * changed. Loads run through Load(), and one that fails or is cancelled leaves the refresh stamps
 * as they were.
 */
#include "metadata/model/meta_collection.h"

#include "foundation/text.h"
#include "metadata/core/names.h"
#include "metadata/database/meta_database.h"

#include <QScopedValueRollback>

#include <algorithm>

namespace quillon {
namespace {

/// Up to this many items a search is quicker than a hash table, and a table's columns need none of their own.
constexpr int LongestSearchedList = 19;

// Known by this type only here, so that Load() can tell a cancel from other failures. A load step
// that swallowed it would count as finished.
class ELoadCancelled : public EAbort {};

/// Of two items with one name, the one that a look-up answers.
TMetaNamedItem* Preferred(TMetaNamedItem* best, TMetaNamedItem* other)
{
    // False sorts before true, so an existing item at place 5, (false, 5), beats a new one at
    // place 2, (true, 2); otherwise the lower place wins. The answer thus does not depend on the
    // order in the hash table.
    return !best || std::pair(other->IsNew(), other->Index()) < std::pair(best->IsNew(), best->Index()) ? other : best;
}

} // namespace

TMetaCollection::~TMetaCollection()
{
    // The derived parts are gone by now, so the ItemRemoved() reached from here is the empty one
    // of this class; OnDestroyNotify still runs.
    ClearItems();
}

TMetaItem& TMetaCollection::GetItem(int index) const
{
    if (index < 0 || index >= Count())
        throw EOraMetaException("List index is out of bounds");
    return *m_items[index];
}

void TMetaCollection::DeleteItem(int index, bool dropped)
{
    TMetaItem& item = GetItem(index);
    if (dropped && !item.IsWithinNew()) {
        // The server knows the item by the name it had before a pending rename.
        item.DiscardChanges();
        m_owner.RecordDrop(*this, item.GetDropDDL());
    }
    std::unique_ptr<TMetaItem> owned = std::move(m_items[index]);
    m_items.erase(m_items.begin() + index);
    // The items behind the gap keep their old places, now one too high or more; lowering the mark
    // makes those count as unknown.
    m_numbered = std::min(m_numbered, index);
    // Comes last, so that ItemRemoved() and the item's callback meet a collection that no longer
    // holds it.
    Release(std::move(owned));
}

void TMetaCollection::ClearItems()
{
    m_numbered = 0;
    // The list is empty before the first release, so ItemRemoved() can drop a whole table at once.
    for (std::unique_ptr<TMetaItem>& item : std::exchange(m_items, {}))
        Release(std::move(item));
}

void TMetaCollection::MoveItem(int from, int to)
{
    const int first = GetItem(std::min(from, to)).Index();
    const auto low = m_items.begin() + first;
    const auto high = m_items.begin() + GetItem(std::max(from, to)).Index();
    // From A B C D, moving 0 to 2 gives B C A D, and moving 2 to 0 gives C A B D.
    std::rotate(low, from < to ? low + 1 : high, high + 1);
    RenumberFrom(first);
}

TMetaItem& TMetaCollection::Adopt(std::unique_ptr<TMetaItem> item)
{
    item->m_index = Count();
    // The new item knows its place either way, but the mark may pass it only when no item before
    // it is still unnumbered.
    if (m_numbered == Count())
        ++m_numbered;
    return *m_items.emplace_back(std::move(item));
}

// After deleting place 1 of five items the mark is 1. Asking for the last item, which still holds
// 4, numbers places 1, 2 and 3, returns 3 and leaves the mark at 4. An outdated place is never
// below the true one, so it cannot pass for a valid one; -1 is below the mark and comes back
// unchanged.
int TMetaCollection::IndexOf(const TMetaItem& item) const
{
    // Behind the mark, an item may still hold the later place that it had before a deletion; counting on finds it.
    if (item.m_index < m_numbered)
        return item.m_index;
    for (; m_numbered < Count(); ++m_numbered) {
        m_items[m_numbered]->m_index = m_numbered;
        if (m_items[m_numbered].get() == &item)
            return m_numbered++;
    }
    throw EOraMetaException("The item is not in its collection");
}

// The pointers must be items of this collection, each given once, since the first mention moves
// the item out of the old list.
void TMetaCollection::KeepOnly(const std::vector<TMetaItem*>& items)
{
    // A list read again mostly names what was there, in its order; that is seen without touching the items.
    if (std::ranges::equal(items, m_items, {}, {}, &std::unique_ptr<TMetaItem>::get))
        return;
    // The loop below reads m_index directly, so the places must all be right first.
    RenumberFrom(m_numbered);
    std::vector<std::unique_ptr<TMetaItem>> others;
    others.reserve(items.size());
    for (const TMetaItem* item : items)
        others.push_back(std::move(m_items[item->m_index]));
    m_items.swap(others);
    RenumberFrom(0);
    // After the swap `others` is the old list, with null where an item was kept. The rest is
    // released only now, when the new list is complete and numbered.
    for (std::unique_ptr<TMetaItem>& item : others) {
        if (item)
            Release(std::move(item));
    }
}

void TMetaCollection::Release(std::unique_ptr<TMetaItem> item)
{
    item->m_index = -1;
    ItemRemoved(*item);
    if (item->OnDestroyNotify)
        item->OnDestroyNotify();
}

void TMetaCollection::RenumberFrom(int index)
{
    // Starts at the mark if that lies earlier; otherwise the items between would be declared
    // numbered without having been.
    for (index = std::min(index, m_numbered); index < Count(); ++index)
        m_items[index]->m_index = index;
    m_numbered = Count();
}

bool TMetaItemsCollection::HasModifiedItems() const
{
    return std::any_of(IteratorAt<TMetaItem>(0), IteratorAt<TMetaItem>(Count()),
                       [](const TMetaItem& item) { return item.HasModifications(); });
}

QString TMetaItemsCollection::GetChangeScript() const
{
    QString script;
    for (int index = 0; index < Count(); ++index) {
        if (const QString changes = GetItem(index).BuildAlterDDL(); !changes.isEmpty())
            script += changes + CrLf;
    }
    return script;
}

void TMetaItemsCollection::DiscardChanges()
{
    if (HasModifiedItems())
        Invalidate();
    // Runs from the back, so that a deletion does not shift the places still to be visited. The
    // qualified call bypasses overrides and records no DROP.
    for (int index = Count() - 1; index >= 0; --index) {
        if (GetItem(index).IsNew())
            TMetaCollection::DeleteItem(index);
        else
            GetItem(index).DiscardChanges();
    }
}

TMetaNamedItem& TMetaNamedItemCollection::AddExisting(QString name, QString nameSpace)
{
    auto& item = static_cast<TMetaNamedItem&>(Adopt(CreateItem()));
    item.m_name = std::move(name);
    item.m_nameSpace = std::move(nameSpace);
    if (item.m_nameSpace.isEmpty() && UsesNameSpaces()) {
        if (const auto* owner = dynamic_cast<const TMetaNamedItem*>(&GetOwnerObject()))
            item.m_nameSpace = owner->NameSpace();
    }
    if (m_byName)
        m_byName->insert({item.m_name, item.m_nameSpace}, &item);
    return item;
}

TMetaNamedItem& TMetaNamedItemCollection::AddNewItem(const QString& name, const QString& nameSpace)
{
    TMetaNamedItem& item = AddExisting(name, nameSpace);
    item.AddModification(Change::Create);
    return item;
}

void TMetaNamedItemCollection::Assign(TMetaNamedItemCollection& source)
{
    if (&source == this)
        return;
    ClearItems();
    // A copy starts nameless and new, so giving it the source's name records no rename.
    for (TMetaNamedItem& item : source)
        AddNewItem().Assign(item);
}

void TMetaNamedItemCollection::Rekey(TMetaNamedItem& item, const QString& name, const QString& nameSpace)
{
    // The old entry can be found only under the old key, so the table changes before the fields
    // do.
    if (m_byName) {
        m_byName->remove({item.m_name, item.m_nameSpace}, &item);
        m_byName->insert({name, nameSpace}, &item);
    }
    item.m_name = name;
    item.m_nameSpace = nameSpace;
}

void TMetaNamedItemCollection::ItemRemoved(TMetaItem& item)
{
    auto& named = static_cast<TMetaNamedItem&>(item);
    if (IsEmpty())
        m_byName.reset();
    else if (m_byName)
        m_byName->remove({named.m_name, named.m_nameSpace}, &named);
}

QList<TMetaNamedItem*> TMetaNamedItemCollection::ItemsNamed(const QString& name, const QString& nameSpace) const
{
    // 19 items are scanned; with 20 the table is built, and it then stays until the last item
    // goes.
    if (!m_byName && Count() > LongestSearchedList) {
        m_byName = std::make_unique<QMultiHash<TKey, TMetaNamedItem*>>();
        m_byName->reserve(Count());
        for (TMetaNamedItem& item : *this)
            m_byName->insert({item.m_name, item.m_nameSpace}, &item);
    }
    if (m_byName)
        return m_byName->values({name, nameSpace});
    QList<TMetaNamedItem*> items;
    for (TMetaNamedItem& item : *this) {
        if (item.m_name == name && item.m_nameSpace == nameSpace)
            items += &item;
    }
    return items;
}

TMetaNamedItem* TMetaNamedItemCollection::FindLoadedItem(const QString& name, const QString& nameSpace) const
{
    TMetaNamedItem* found = nullptr;
    for (TMetaNamedItem* item : ItemsNamed(name, UsesNameSpaces() ? nameSpace : QString()))
        found = Preferred(found, item);
    // An item whose own name space is empty has been found above and wins; failing that, an empty
    // request widens to all name spaces.
    if (found || !nameSpace.isEmpty() || !UsesNameSpaces())
        return found;
    for (TMetaNamedItem& item : *this) {
        if (item.m_name == name)
            found = Preferred(found, &item);
    }
    return found;
}

TMetaNamedItem* TMetaNamedItemCollection::FindItem(const QString& name, const QString& nameSpace)
{
    PrepareLookup();
    return FindLoadedItem(name, nameSpace);
}

TMetaNamedItem* TMetaNamedItemCollection::FindByQualifiedName(const QString& qualifiedName)
{
    PrepareLookup();
    const auto find = [this](const QString& name, const QString& nameSpace) {
        return FindLoadedItem(UnquoteIdentifier(name), UnquoteIdentifier(nameSpace));
    };
    if (TMetaNamedItem* item = UsesNameSpaces() ? nullptr : find(qualifiedName, {}))
        return item;
    // Both the owner and the name may hold points of their own.
    for (qsizetype point = qualifiedName.indexOf(u'.', 1); point > 0; point = qualifiedName.indexOf(u'.', point + 1)) {
        // A.B.C is tried as B.C in A, then as C in A.B. The search for points skips the first
        // character, because an empty name space would match any.
        if (TMetaNamedItem* item = find(qualifiedName.mid(point + 1), qualifiedName.left(point)))
            return item;
    }
    return find(qualifiedName, {});
}

int TMetaNamedItemCollection::IndexOfQualifiedName(const QString& qualifiedName)
{
    const TMetaNamedItem* item = FindByQualifiedName(qualifiedName);
    return item ? item->Index() : -1;
}

TMetaNamedItem* TMetaNamedItemCollection::FindDuplicateName(const TMetaNamedItem& item) const
{
    TMetaNamedItem* found = nullptr;
    for (TMetaNamedItem* other : ItemsNamed(item.m_name, item.m_nameSpace)) {
        if (other != &item)
            found = Preferred(found, other);
    }
    return found;
}

QStringList TMetaNamedItemCollection::GetNameList(const QString& nameSpace)
{
    PrepareLookup();
    const bool all = nameSpace.isEmpty() || !UsesNameSpaces();
    QStringList names;
    for (const TMetaNamedItem& item : *this) {
        if (all || item.m_nameSpace == nameSpace)
            names += item.m_name;
    }
    names.removeDuplicates();
    return names;
}

QString TMetaNamedItemCollection::MakeFreshName(const QString& baseWord, const QString& nameSpace)
{
    for (int number = 1;; ++number) {
        // With TABLE1 and TABLE3 present, TABLE gives TABLE2. If no name space is given, the name
        // must be unused in all of them.
        if (const QString name = baseWord + QString::number(number); !FindItem(name, nameSpace))
            return name;
    }
}

TMetaNamedItem& TMetaNamedItemCollection::MoveItemToSortedPlace(TMetaNamedItem& item)
{
    // The place is the number of items that sort before this one. With B, D, F in order and C
    // appended, only B precedes C, so C moves from 3 to 1. The other items must be sorted already.
    const auto place = std::count_if(begin(), end(), [&item](const TMetaNamedItem& other) {
        return std::tie(other.m_nameSpace, other.m_name) < std::tie(item.m_nameSpace, item.m_name);
    });
    MoveItem(item.Index(), static_cast<int>(place));
    return item;
}

// Returns true only when the step ran to its end. Exceptions other than a cancel pass through with
// m_loading restored, and the callers then set no stamp.
bool TRefreshableMetaCollection::Load(void (TRefreshableMetaCollection::*step)())
{
    // A look-up made during a load arrives here through PrepareLookup(); refusing it lets it
    // search what has been read so far.
    if (m_loading || GetOwnerObject().IsWithinNew())
        return false;
    const QScopedValueRollback loading(m_loading, true);
    m_loadAborted = false;
    try {
        (this->*step)();
    } catch (const ELoadCancelled&) {
        m_loadAborted = true;
    }
    return !m_loadAborted;
}

void TRefreshableMetaCollection::ReportProgress(int increment)
{
    bool cancel = false;
    if (OnRefreshProgress)
        OnRefreshProgress(increment, cancel);
    if (cancel)
        throw ELoadCancelled();
}

void TRefreshableMetaCollection::Refresh()
{
    if (Load(&TRefreshableMetaCollection::LoadItems))
        SetRefreshed(true);
}

void TRefreshableMetaCollection::RefreshUnlessRecent()
{
    if (!m_fullStamp.IsWithin(GetRefreshInterval()))
        Refresh();
}

void TRefreshableMetaCollection::RefreshIfExpired()
{
    if (!IsRefreshed())
        Refresh();
}

void TRefreshableMetaCollection::RefreshNames()
{
    if (Load(&TRefreshableMetaCollection::LoadNames))
        SetNamesRefreshed();
}

void TRefreshableMetaCollection::RefreshNamesUnlessRecent()
{
    if (!m_namesStamp.IsWithin(GetRefreshInterval()))
        RefreshNames();
}

void TRefreshableMetaCollection::RefreshNamesIfExpired()
{
    if (!IsNamesRefreshed())
        RefreshNames();
}

void TRefreshableMetaCollection::SetRefreshed(bool refreshed)
{
    m_namesStamp.Set(refreshed);
    m_fullStamp.Set(refreshed);
}

void TRefreshableMetaCollection::Assign(TMetaNamedItemCollection& source)
{
    // Set before the copying, so that a look-up made meanwhile does not start reading names from
    // the server.
    SetRefreshed(true);
    TMetaNamedItemCollection::Assign(source);
}

void TRefreshableMetaCollection::PrepareLookup()
{
    if (IsNamesRefreshed())
        return;
    // Without a connection the look-up makes do with the items at hand. A cancelled load sets no
    // stamp, so the next look-up tries again.
    if (const TMetaDatabase* database = GetOwnerObject().GetOwnerDatabase(); database && database->IsConnected())
        RefreshNames();
}

} // namespace quillon
