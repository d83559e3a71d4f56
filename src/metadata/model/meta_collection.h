#pragma once

#include "metadata/model/meta_item.h"

#include <QMultiHash>
#include <QStringList>

#include <iterator>

namespace quillon {

/// Walks the items of a collection as references of their own class.
template <class Item>
struct TMetaItemIterator {
    using value_type = Item;
    using difference_type = std::ptrdiff_t;
    using pointer = Item*;
    using reference = Item&;
    using iterator_category = std::forward_iterator_tag;

    Item& operator*() const { return static_cast<Item&>(**Position); }
    Item* operator->() const { return &**this; }
    TMetaItemIterator& operator++()
    {
        ++Position;
        return *this;
    }
    TMetaItemIterator operator++(int) { return {Position++}; }
    bool operator==(const TMetaItemIterator&) const = default;

    const std::unique_ptr<TMetaItem>* Position = nullptr;
};

/// Owns metadata items on behalf of an object. Counting and walking never ask the server.
class TMetaCollection : public TTrackable {
public:
    explicit TMetaCollection(TMetaObject& owner) : m_owner(owner) {}
    TMetaCollection(const TMetaCollection&) = delete;
    TMetaCollection& operator=(const TMetaCollection&) = delete;
    virtual ~TMetaCollection();

    TMetaObject& GetOwnerObject() const { return m_owner; }
    int Count() const { return static_cast<int>(m_items.size()); }
    bool IsEmpty() const { return m_items.empty(); }
    TMetaItem& GetItem(int index) const;
    /// The place of one of the items; -1 for an item that has none yet.
    int IndexOf(const TMetaItem& item) const;

    /// Frees an item. With `dropped`, its DROP statement first becomes a pending change of the collection's owner.
    virtual void DeleteItem(int index, bool dropped = false);
    void ClearItems();
    void MoveItem(int from, int to);
    /// Makes the collection forget that it was loaded.
    virtual void Invalidate() {}

    /// Leaves exactly these items, in this order; frees the others in one pass, sending nothing to the server.
    void KeepOnly(const std::vector<TMetaItem*>& items);

protected:
    TMetaItem& Adopt(std::unique_ptr<TMetaItem> item);
    virtual void ItemRemoved(TMetaItem&) {}

    template <class Item>
    TMetaItemIterator<Item> IteratorAt(int index) const
    {
        return {m_items.data() + index};
    }

private:
    void Release(std::unique_ptr<TMetaItem> item);
    void RenumberFrom(int index);

    TMetaObject& m_owner;
    std::vector<std::unique_ptr<TMetaItem>> m_items;
    /// The items before this place know theirs. Those behind a deletion learn it when it is asked for, so that deleting
    /// many items one by one takes linear time.
    mutable int m_numbered = 0;
};

/// A collection that makes its own items and looks after their pending changes.
class TMetaItemsCollection : public TMetaCollection {
public:
    using TMetaCollection::TMetaCollection;

    bool HasModifiedItems() const;
    /// The change scripts of the modified items, each followed by a line end.
    QString GetChangeScript() const;
    /// Discards the changes of every item, frees the new ones, and invalidates the collection when there were any.
    void DiscardChanges();

protected:
    virtual std::unique_ptr<TMetaItem> CreateItem() = 0;
};

/// A collection whose items are found by name. Names are compared exactly. The look-ups and name lists load the names
/// first if that is still to be done; an empty name space finds the name in any.
class TMetaNamedItemCollection : public TMetaItemsCollection {
public:
    using TMetaItemsCollection::TMetaItemsCollection;

    TMetaNamedItem& GetItem(int index) const { return static_cast<TMetaNamedItem&>(TMetaCollection::GetItem(index)); }
    auto begin() const { return IteratorAt<TMetaNamedItem>(0); }
    auto end() const { return IteratorAt<TMetaNamedItem>(Count()); }

    /// Appends an item that stands for something that exists. Without a name space it takes that of the owner object.
    TMetaNamedItem& AddExisting(QString name = {}, QString nameSpace = {});
    /// Appends an item that is still to be created.
    TMetaNamedItem& AddNewItem(const QString& name = {}, const QString& nameSpace = {});
    /// Replaces the items by copies of another collection's, which count as new.
    virtual void Assign(TMetaNamedItemCollection& source);

    TMetaNamedItem* FindItem(const QString& name, const QString& nameSpace = {});
    /// FindItem() among the items that are there. Of several, one that exists on the server is preferred.
    TMetaNamedItem* FindLoadedItem(const QString& name, const QString& nameSpace = {}) const;
    /// Finds "OWNER.NAME" or "NAME"; the parts may stand in double quotes.
    TMetaNamedItem* FindByQualifiedName(const QString& qualifiedName);
    int IndexOfQualifiedName(const QString& qualifiedName);
    /// Another item with the name and name space of this one.
    TMetaNamedItem* FindDuplicateName(const TMetaNamedItem& item) const;

    /// The distinct names of the items; of one name space only when one is given and the items have name spaces.
    QStringList GetNameList(const QString& nameSpace = {});
    /// `baseWord` with the lowest number from 1 that no item of the name space bears.
    virtual QString MakeFreshName(const QString& baseWord, const QString& nameSpace = {});
    /// Moves an item to its place by name space, then name.
    TMetaNamedItem& MoveItemToSortedPlace(TMetaNamedItem& item);

    /// Whether full names hold the name space.
    virtual bool UsesNameSpaces() const { return true; }

protected:
    virtual void PrepareLookup() {}
    /// The items of exactly this name and name space, in no order.
    QList<TMetaNamedItem*> ItemsNamed(const QString& name, const QString& nameSpace) const;
    void ItemRemoved(TMetaItem& item) override;

private:
    friend class TMetaNamedItem;
    using TKey = std::pair<QString, QString>;

    void Rekey(TMetaNamedItem& item, const QString& name, const QString& nameSpace);

    /// Built by the first look-up in a long collection, and kept up to date from then on.
    mutable std::unique_ptr<QMultiHash<TKey, TMetaNamedItem*>> m_byName;
};

/// A collection that reads itself from the server: the names alone, or fully, with the details of all items.
class TRefreshableMetaCollection : public TMetaNamedItemCollection {
public:
    using TMetaNamedItemCollection::TMetaNamedItemCollection;

    // A collection whose owner is new is never read. "IfExpired" means: unless it has been loaded.
    void Refresh();
    void RefreshUnlessRecent();
    void RefreshIfExpired();
    void RefreshNames();
    void RefreshNamesUnlessRecent();
    void RefreshNamesIfExpired();

    bool IsRefreshed() const { return m_fullStamp.IsSet(); }
    bool IsNamesRefreshed() const { return m_namesStamp.IsSet(); }
    /// For code that fills the collection by itself.
    void SetRefreshed(bool refreshed);
    void SetNamesRefreshed() { m_namesStamp.Set(true); }
    void Invalidate() override { SetRefreshed(false); }
    void Assign(TMetaNamedItemCollection& source) override;

    /// Asked after each stage of a load (increment 1) and now and then between rows (increment 0); setting `cancel`
    /// ends the load quietly. What was read stays, but the collection does not count as loaded.
    std::function<void(int increment, bool& cancel)> OnRefreshProgress;
    bool IsLoadAborted() const { return m_loadAborted; }
    /// Calls OnRefreshProgress, and ends the running load by an exception when it cancels.
    void ReportProgress(int increment = 1);

protected:
    virtual void LoadNames() = 0;
    /// The full load.
    virtual void LoadItems() { LoadNames(); }
    virtual std::chrono::milliseconds GetRefreshInterval() const { return DefaultRefreshInterval; }
    void PrepareLookup() override;

private:
    bool Load(void (TRefreshableMetaCollection::*step)());

    TRefreshStamp m_namesStamp;
    TRefreshStamp m_fullStamp;
    bool m_loading = false;
    bool m_loadAborted = false;
};

} // namespace quillon
