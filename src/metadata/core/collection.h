#pragma once

#include "metadata/core/item.h"
#include "metadata/model/meta_collection.h"

namespace quillon {

/// The query that lists a collection, and the columns that name the item of a row. An empty text loads nothing.
struct TOraListQuery {
    QString SQL{};
    TColumnRef Name = "OBJECT_NAME";
    TColumnRef Owner = "OWNER";
    /// Where the query has this column, it identifies an item across refreshes, also after a rename.
    TColumnRef ObjectID = "OBJECT_ID";
    // In the bulk query of a sub-collection, the columns that name the parent.
    TColumnRef ParentOwner = "OWNER";
    TColumnRef ParentName{};
};

/// The objects of one kind in a database, or the parts of one kind in an object. Kinds derive from TOraCollection.
class TOraCollectionBase : public TRefreshableMetaCollection, public TOraDictionaryAccess {
public:
    /// The owner is a TOraDatabase or one of its items.
    explicit TOraCollectionBase(TMetaObject& owner);

    TOraDatabase& GetDatabase() const final { return m_database; }
    /// The item that owns this sub-collection; null for a collection of the database.
    TOraCollectionItemBase* GetParent() const { return m_parent; }
    virtual const TOraItemKind& GetItemKind() const = 0;
    bool UsesNameSpaces() const final { return GetItemKind().IsSchemaLevel; }

    TOraCollectionItemBase& GetItem(int index) const;
    auto begin() const { return IteratorAt<TOraCollectionItemBase>(0); }
    auto end() const { return IteratorAt<TOraCollectionItemBase>(Count()); }
    TOraCollectionItemBase* FindItem(const QString& name, const QString& owner = {});
    TOraCollectionItemBase* FindLoadedItem(const QString& name, const QString& owner = {}) const;
    TOraCollectionItemBase* FindByQualifiedName(const QString& qualifiedName);
    TOraCollectionItemBase& AddNewItem(const QString& name = {}, const QString& owner = {});
    TOraCollectionItemBase& AddExisting(QString name = {}, QString owner = {});

    /// Loads the names, or everything, unless that has been done.
    TOraCollectionBase& EnsureNamesRefreshed();
    TOraCollectionBase& EnsureRefreshed();
    /// A full load of the given schemas only, whatever the registration shows.
    void RefreshRestrictedToSchemas(const QStringList& schemas);
    /// How many objects the server has; counted once.
    int GetServerCount();
    void Invalidate() override;

    /// The query of the names load.
    virtual TOraListQuery BuildLoadSQL() const { return {}; }
    /// For a sub-collection, the query that lists those of all parents at once. Without one, each loads on first use.
    virtual TOraListQuery BuildBulkLoadSQL() const { return {}; }

protected:
    /// The usual list of the objects of some dictionary types, with ID, name, owner and status.
    TOraListQuery BuildNamesListSQL(const QStringList& objectTypes) const;
    /// The schema and the name under which the server knows the parent.
    QString ParentOwner() const;
    QString ParentName() const;

    /// Before and after the rows of a load that ran to its end.
    virtual void IteratorInit() {}
    virtual void IteratorDone() {}
    /// Whether a row stands for an item.
    virtual bool AcceptsRow(const TOraRow&) const { return true; }
    /// Reads what a row holds beside name, owner and ID: the status, and the item's declared properties.
    virtual void IteratorFetch(TOraCollectionItemBase& item, const TOraRow& row);

    void LoadNames() override;
    /// The names, then in bulk the properties, the sub-collections and the properties of their items.
    void LoadItems() override;
    /// For each kind of sub-collection, those of all items that exist on the server.
    using TSubCollectionsByKind = std::vector<std::vector<TOraCollectionBase*>>;
    void RefreshSubCollections(const TSubCollectionsByKind& byKind);
    void LoadSubCollectionDetails(const TSubCollectionsByKind& byKind);
    std::chrono::milliseconds GetRefreshInterval() const override { return GetItemKind().RefreshInterval; }

private:
    friend class TOraRefreshingIterator;

    TSubCollectionsByKind SubCollectionsByKind() const;

    TOraCollectionItemBase* m_parent;
    TOraDatabase& m_database;
    int m_serverCount = -1;
};

/// A collection that makes items of one class and hands them out as that class. `Base` is for families of kinds.
template <class Item, class Base = TOraCollectionBase>
class TOraCollection : public Base {
public:
    using ItemType = Item;
    using Base::Base;

    const TOraItemKind& GetItemKind() const override { return Item::Kind; }

    Item& GetItem(int index) const { return static_cast<Item&>(TMetaCollection::GetItem(index)); }
    Item& operator[](int index) const { return GetItem(index); }
    auto begin() const { return this->template IteratorAt<Item>(0); }
    auto end() const { return this->template IteratorAt<Item>(this->Count()); }

    Item* FindItem(const QString& name, const QString& owner = {})
    {
        return static_cast<Item*>(TOraCollectionBase::FindItem(name, owner));
    }
    Item* FindLoadedItem(const QString& name, const QString& owner = {}) const
    {
        return static_cast<Item*>(TOraCollectionBase::FindLoadedItem(name, owner));
    }
    Item* FindByQualifiedName(const QString& qualifiedName)
    {
        return static_cast<Item*>(TOraCollectionBase::FindByQualifiedName(qualifiedName));
    }
    Item& AddNewItem(const QString& name = {}, const QString& owner = {})
    {
        return static_cast<Item&>(TOraCollectionBase::AddNewItem(name, owner));
    }
    Item& AddExisting(QString name = {}, QString owner = {})
    {
        return static_cast<Item&>(TOraCollectionBase::AddExisting(std::move(name), std::move(owner)));
    }

    TOraCollection& EnsureNamesRefreshed() { return static_cast<TOraCollection&>(Base::EnsureNamesRefreshed()); }
    TOraCollection& EnsureRefreshed() { return static_cast<TOraCollection&>(Base::EnsureRefreshed()); }

protected:
    std::unique_ptr<TMetaItem> CreateItem() override
    {
        if constexpr (std::is_abstract_v<Item>)
            throw EOraMetaException("A family's base collection makes no items.");
        else
            return std::make_unique<Item>(*this);
    }
};

/// Makes a kind reachable by its code through TOraDatabase::GetCollection(). One line in the kind's source file:
/// `const TKindRegistration Registration = RegisterKind<TOraSequences>();`
struct TKindRegistration {
    using TGetter = TOraCollectionBase& (*)(TOraDatabase&);

    TKindRegistration(CollectionKind kind, TGetter get);
    /// Null for a code that no kind has registered.
    static TGetter Find(CollectionKind kind);
    /// In ascending order.
    static std::vector<CollectionKind> Kinds();
};

template <class Items, class Database = TOraDatabase>
TKindRegistration RegisterKind(CollectionKind kind = Items::ItemType::Kind.Collection)
{
    return {kind, [](Database& database) -> TOraCollectionBase& { return database.template Get<Items>(); }};
}

} // namespace quillon
