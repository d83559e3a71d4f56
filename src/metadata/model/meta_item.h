#pragma once

#include "metadata/model/meta_object.h"

#include <functional>
#include <memory>
#include <utility>

namespace quillon {

class TMetaNamedItemCollection;

/// A callback that is nearly never set, and so takes no more room than a pointer in each of many objects.
class TRareCallback {
public:
    TRareCallback& operator=(std::function<void()> call)
    {
        m_call = call ? std::make_unique<std::function<void()>>(std::move(call)) : nullptr;
        return *this;
    }
    explicit operator bool() const { return m_call != nullptr; }
    void operator()() const { (*m_call)(); }

private:
    std::unique_ptr<std::function<void()>> m_call;
};

/// A metadata object that a collection owns.
class TMetaItem : public TMetaObject {
public:
    explicit TMetaItem(TMetaCollection& collection) : m_collection(collection) {}

    TMetaCollection& GetOwnerCollection() const { return m_collection; }
    TMetaObject* GetOwnerObject() const override;
    /// The item's place in its collection; -1 before it has one.
    int Index() const;

    /// Takes the item out of its collection and frees it; nothing is sent to the server.
    void Free();

    /// Called when the item is about to be freed.
    TRareCallback OnDestroyNotify;

private:
    friend class TMetaCollection;

    TMetaCollection& m_collection;
    /// Behind a deletion, the place that the item had before it, until it is asked for.
    mutable int m_index = -1;
};

/// An item known by its name and its name space, which is the schema; the name space is empty for kinds without one.
class TMetaNamedItem : public TMetaItem {
public:
    explicit TMetaNamedItem(TMetaNamedItemCollection& collection);

    TMetaNamedItemCollection& GetOwnerCollection() const;

    QString GetName() const final { return m_name; }
    QString GetOriginalName() const final { return IsRenamed() ? RenamedFrom() : m_name; }
    /// Records a rename when the item exists on the server.
    virtual void SetName(const QString& name);
    bool IsRenamed() const { return !RenamedFrom().isEmpty(); }

    const QString& NameSpace() const { return m_nameSpace; }
    /// Records nothing. A kind overrides it to take its sub-objects along.
    virtual void SetNameSpace(const QString& nameSpace);

    /// Name space, point and name, unquoted.
    QString GetFullName() const;

    /// Copies another item, of this or another database, through the setters.
    virtual void Assign(TMetaNamedItem& source);

    void ClearModifications() override;
    void DiscardChanges() override;

private:
    friend class TMetaNamedItemCollection;

    QString m_name;
    QString m_nameSpace;
};

/// Holds an item that was made only to be scripted, and frees it at the end of the scope unless it is kept.
template <class Item>
class TemporaryItem {
public:
    explicit TemporaryItem(Item& item) : m_item(&item) {}
    TemporaryItem(const TemporaryItem&) = delete;
    ~TemporaryItem()
    {
        if (m_item)
            m_item->Free();
    }

    Item& operator*() const { return *m_item; }
    Item* operator->() const { return &*m_item; }
    Item& Keep() { return *std::exchange(m_item, {}); }

private:
    Handle<Item> m_item;
};

} // namespace quillon
