#pragma once

// Collections that many kinds list in the same way.

#include "metadata/core/collection.h"

#include <QSet>

namespace quillon {

/// Lists the rows of the objects view that have the item's type.
template <class Item>
class TOraObjectsOfType : public TOraCollection<Item> {
public:
    using TOraCollection<Item>::TOraCollection;

    TOraListQuery BuildLoadSQL() const override
    {
        return this->BuildNamesListSQL({Item::Kind.ObjectType ? Item::Kind.ObjectType : Item::Kind.Caption});
    }
};

/// Marks an item that was listed for a login without the DBA views.
void MarkIfUnreadable(TOraCollectionItemBase& item);

/// A collection whose items have a definition only for a login that may read the DBA views.
template <class Base>
class TOraCatalogCollection : public Base {
public:
    using Base::Base;

protected:
    void IteratorFetch(TOraCollectionItemBase& item, const TOraRow& row) override
    {
        Base::IteratorFetch(item, row);
        MarkIfUnreadable(item);
    }
};

/// The details of such an item: without the DBA views, no query is sent.
class TOraCatalogProperties : public TOraCollectionItemPropertiesBase {
public:
    using TOraCollectionItemPropertiesBase::TOraCollectionItemPropertiesBase;

    TPropertySets GetPropertySetSQL() const final;
    TPropertySets GetBulkPropertySetSQL() const final;

protected:
    virtual TPropertySets SingleSets() const = 0;
    virtual TPropertySets BulkSets() const = 0;
};

/// The query, or none for a login without the DBA views.
TOraListQuery CatalogQuery(const TOraCollectionBase& collection, TOraListQuery query);

/// A sub-collection that remembers what the server has, so that its parent's script can write the difference however
/// the list was edited. `Item::GetState()` answers what is compared beside the name.
template <class Item>
class TOraComparedCollection : public TOraCollection<Item> {
public:
    using TState = decltype(std::declval<const Item&>().GetState());
    using TOraCollection<Item>::TOraCollection;

    /// Makes the list equal to another. Entries that stay keep their place.
    void Assign(TMetaNamedItemCollection& source) override
    {
        if (&source == this)
            return;
        this->EnsureRefreshed();
        this->SetRefreshed(true);
        for (int index = this->Count() - 1; index >= 0; --index) {
            if (!source.FindLoadedItem(this->GetItem(index).GetName()))
                this->DeleteItem(index);
        }
        for (TMetaNamedItem& from : source) {
            Item* to = this->FindLoadedItem(from.GetName());
            (to ? *to : this->AddNewItem(from.GetName())).Assign(from);
        }
    }

    /// Calls `visit(name, before, now)` for each difference: first for the server's entries, then for the added ones.
    /// `before` is null for an added entry and `now` for a removed one.
    template <class Visit>
    void ForEachDifference(Visit visit) const
    {
        QSet<QString> known;
        for (const auto& [name, state] : m_onServer) {
            known += name;
            const Item* item = this->FindLoadedItem(name);
            if (!item || item->GetState() != state)
                visit(name, &state, item);
        }
        for (const Item& item : *this) {
            if (!known.contains(item.GetName()))
                visit(item.GetName(), static_cast<const TState*>(nullptr), &item);
        }
    }

    /// The parent's script writes the removal, so the parent must know of it.
    void DeleteItem(int index, bool = false) override
    {
        const bool onServer = !this->GetItem(index).IsNew();
        TOraCollection<Item>::DeleteItem(index);
        if (onServer)
            this->GetOwnerObject().AddModification(Change::Alter);
    }

    /// Takes the present entries for the server's.
    void Commit()
    {
        m_onServer.clear();
        for (const Item& item : *this) {
            if (!item.IsNew())
                m_onServer.emplace_back(item.GetName(), item.GetState());
        }
    }

protected:
    void IteratorDone() override { Commit(); }

private:
    std::vector<std::pair<QString, TState>> m_onServer;
};

} // namespace quillon
