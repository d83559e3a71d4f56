#pragma once

#include "foundation/kinds.h"
#include "metadata/core/item_properties.h"
#include "metadata/core/privileges.h"
#include "metadata/model/meta_item.h"

#include <atomic>
#include <cstdint>
#include <optional>

namespace quillon {

class IOraItemWithGrants;
class TOraCollectionBase;
class TOraDependencies;
class TOraGrants;
class TOraScriptGeneratorBase;
class TSubItemsBase;
class TOraCollectionItemBase;

/// Makes the collection of a SubItems member.
using TSubItemsFactory = std::unique_ptr<TOraCollectionBase> (*)(TOraCollectionItemBase& owner);

/// Where the SubItems members of a class of items are, and how each makes its collection: the last member that the
/// class declares, after the layout of those before it. All items of a class share one, which lives as long as the
/// program, so that a member's constructor finds it by a comparison and adds no bytes to each item.
struct TSubItemsLayout {
    constexpr TSubItemsLayout() = default;
    TSubItemsLayout(const TSubItemsLayout* shorter, std::ptrdiff_t offset, TSubItemsFactory create)
        : Shorter(shorter), Offset(offset), Create(create)
    {
    }

    const TSubItemsLayout* Shorter = nullptr; ///< null for the layout of no members
    std::ptrdiff_t Offset = 0;                ///< of the member from the item's TOraCollectionItemBase
    TSubItemsFactory Create = nullptr;

    /// This layout with one member more.
    const TSubItemsLayout& With(std::ptrdiff_t offset, TSubItemsFactory create) const
    {
        const TSubItemsLayout* longer = m_lastLonger.load(std::memory_order_acquire);
        return longer && longer->Offset == offset && longer->Create == create ? *longer : Add(offset, create);
    }

private:
    const TSubItemsLayout& Add(std::ptrdiff_t offset, TSubItemsFactory create) const;

    /// The longer layout that was asked for last, which the next item of the class asks for too.
    mutable std::atomic<const TSubItemsLayout*> m_lastLonger = nullptr;
};

/// The layout of an item without SubItems members.
inline constinit const TSubItemsLayout NoSubItems{};

/// The facts of an object kind. Each item class states its own as `static constexpr TOraItemKind Kind{...}`.
struct TOraItemKind {
    const char* Caption = ""; ///< the kind's word in DDL and in the dictionary
    CollectionKind Collection = CollectionKind::None;
    const char* ObjectType = nullptr; ///< the dictionary's word where it differs from the caption
    TOraPrivileges Privileges{};      ///< what can be granted on it
    bool IsSchemaLevel = true;        ///< its objects have an owner
    bool SupportsDependencies = false;
    bool HasValidityStatus = false; ///< the STATUS column of its list says whether an object is valid
    bool CanCompile = false;
    bool IsSourceBased = false;  ///< its scripts are stored source, which is not tidied
    bool HasComment = false;     ///< its comment is read with the properties
    bool AltersSubItems = false; ///< its alter step writes the pending changes of its sub-items
    bool HasNoCheckList = false; ///< it uses a TOraNoCheckModifyList
    std::chrono::milliseconds RefreshInterval = DefaultRefreshInterval;
};

/// An Oracle object, or a part of one. What the list query delivers lives in the item, which may declare Property
/// members of its own for it; the details live in a properties object that is loaded on first use (see TOraItem).
class TOraCollectionItemBase : public TMetaNamedItem, public TPropertyHost, public TOraDictionaryAccess {
public:
    static constexpr TOraItemKind Kind{};

    explicit TOraCollectionItemBase(TOraCollectionBase& collection);
    ~TOraCollectionItemBase() override;

    TOraCollectionBase& GetOwnerCollection() const;
    TOraDatabase& GetDatabase() const final;
    /// The item whose sub-collection holds this one; null for an item of the database.
    TOraCollectionItemBase* GetParent() const;

    const TOraItemKind& GetKind() const;
    virtual QString GetKindCaption() const { return GetKind().Caption; }
    /// The OBJECT_TYPE under which the dictionary lists the item.
    virtual QString GetObjectType() const;
    bool IsSchemaLevelObject() const { return GetKind().IsSchemaLevel; }
    TOraPrivileges GetApplicablePrivileges() const { return GetKind().Privileges; }

    /// OWNER.NAME, quoted where needed.
    QString GetQualifiedName() const;
    /// The same, but a name that the user typed for a new or renamed item may stay unquoted in lower case.
    QString GetScriptQualifiedName() const;
    /// The name alone by the rule of GetScriptQualifiedName().
    QString GetScriptName() const;

    const QString& GetObjectID() const { return m_objectID; }
    void SetObjectID(QString objectID) { m_objectID = std::move(objectID); }

    /// The details, loaded unless the item is new; null for a kind that has none.
    TOraCollectionItemPropertiesBase* FindProperties();
    bool HasLoadedProperties() const { return m_propertiesState == LoadState::Loaded; }
    QString GetComment() override;
    void SetComment(const QString& comment) override;

    /// The sub-collections in the order of their declaration; none is loaded by asking.
    std::vector<TOraCollectionBase*> GetSubCollections();
    /// The sub-collection that holds a kind; null when there is none.
    virtual TOraCollectionBase* GetSubCollection(CollectionKind kind);

    /// Makes the sub-collections, at any depth, forget that they were loaded; their items stay.
    void InvalidateSubCollections();

    /// Copies name, schema, comment, properties and the items of all sub-collections.
    void Assign(TMetaNamedItem& source) override;

    QString GetCreateDDL() override;
    QString GetDropDDL() override;
    QString BuildAlterDDL() override;
    /// Null for a kind that has no DDL.
    virtual std::unique_ptr<TOraScriptGeneratorBase> CreateScriptGenerator();
    /// Compiles the object on the server, if its kind can be compiled.
    virtual void Compile();

    bool HasModifications() const override;
    bool HasModifiedSubItems() const;
    void ClearModifications() override;
    void DiscardChanges() override;
    void MarkCompiled() override;
    void RevertChanges() override;
    /// Forgets sub-items, dependencies and grants; a kind adds whatever else it keeps outside its properties.
    virtual void FreeCachedDetails();

    /// The grants made on this object, which TOraDatabase::LoadAllGrants() fills; null for a kind without privileges.
    TOraGrants* GetObjectGrants();
    void ClearObjectGrants();
    /// Who holds which privilege on this object; null for a kind without privileges.
    IOraItemWithGrants* GetItemWithGrants();

    /// Whether the server records the item's dependencies: the kind's answer, unless the kind's own depends on the
    /// server.
    virtual bool SupportsDependencies() const { return GetKind().SupportsDependencies; }
    /// Loaded on first use, with `onProgress` told the number of rows so far; empty unless the item supports them.
    const TOraDependencies& GetDependencies(const std::function<void(int)>& onProgress = {});
    bool HasDependencies();
    /// About how many rows GetDependencies() will read.
    int EstimateDependencyCount();

    bool IsLoading() const final;
    void PropertyChanged(int changeCode) override { RegisterChange(Change::Alter, changeCode); }

protected:
    /// Builds the properties object anew, in the same place.
    virtual TOraCollectionItemPropertiesBase* RenewProperties() { return nullptr; }
    void ResetState() override;
    std::unique_ptr<TModifyList> CreateModifyList() const override;
    std::chrono::milliseconds GetRefreshInterval() const override { return GetKind().RefreshInterval; }

private:
    friend class TOraPropertySetIterator;
    friend class TSubItemsBase;
    enum class LoadState : quint8 { Absent, Loading, Loaded };
    struct TCachedDetails;

    TCachedDetails& Details();
    std::vector<TOraCollectionBase*> CreatedSubCollections() const;
    /// Calls `visit` with each SubItems member and its factory, in the order of their declaration.
    template <class Visit>
    void ForEachSubItems(const Visit& visit) const;
    /// Builds the properties anew if a bulk load has left that to their first use.
    void RenewPendingProperties();

    QString m_objectID;
    TOraCollectionItemPropertiesBase* m_properties = nullptr;
    const TSubItemsLayout* m_subItems = &NoSubItems;
    std::unique_ptr<TCachedDetails> m_details;
    LoadState m_propertiesState = LoadState::Absent;
    bool m_renewPending = false;

public:
    // Beside the small members above, where they add no bytes to each of many items.

    bool IsValid = true;
    /// Whether GetCreateDDL() appends the statements of GetObjectGrants().
    bool IncludeGrants = true;
    /// The login may list the object but not read it; its definition is then a comment that says so.
    bool InsufficientPrivileges = false;
};

/// An item with a properties class. `Base` is for families of kinds that share a base class.
template <class Properties, class Base = TOraCollectionItemBase>
class TOraItem : public Base {
public:
    using Base::Base;

    Properties& GetProperties() { return static_cast<Properties&>(*this->FindProperties()); }

protected:
    TOraCollectionItemPropertiesBase* RenewProperties() override
    {
        if (!m_storage)
            m_storage = std::make_unique<std::optional<Properties>>();
        return &m_storage->emplace(*this);
    }

private:
    std::unique_ptr<std::optional<Properties>> m_storage;
};

/// What an item needs of a SubItems member, whatever its collection class. A member is no larger than a pointer, as
/// the items of a long list are many.
class TSubItemsBase {
public:
    TSubItemsBase(const TSubItemsBase&) = delete;
    TSubItemsBase& operator=(const TSubItemsBase&) = delete;

protected:
    TSubItemsBase(TOraCollectionItemBase& owner, TSubItemsFactory create)
        : m_state(reinterpret_cast<std::uintptr_t>(&owner) | OwnerMark)
    {
        const auto offset = static_cast<std::ptrdiff_t>(reinterpret_cast<std::uintptr_t>(this)
                                                        - reinterpret_cast<std::uintptr_t>(&owner));
        owner.m_subItems = &owner.m_subItems->With(offset, create);
    }
    ~TSubItemsBase();
    TOraCollectionBase& Collection(TSubItemsFactory create);

private:
    friend class TOraCollectionItemBase;
    static constexpr std::uintptr_t OwnerMark = 1;

    /// Null until the collection is made.
    TOraCollectionBase* Made() const
    {
        return m_state & OwnerMark ? nullptr : reinterpret_cast<TOraCollectionBase*>(m_state);
    }

    /// Until the collection is made, the owner, marked in its lowest bit; then the collection, which knows its owner.
    std::uintptr_t m_state;
};

/// A sub-collection of an item: `SubItems<TOraTableFields> m_fields{this};`. It is made on first use and lives as long
/// as the item, which copies it, empties it on a refresh, and has it filled by a full load of the item's collection.
template <class Items>
class SubItems final : public TSubItemsBase {
public:
    explicit SubItems(TOraCollectionItemBase* owner) : TSubItemsBase(*owner, &Make) {}

    /// The collection as it is, loaded or not.
    Items& Get() { return static_cast<Items&>(Collection(&Make)); }
    Items& Loaded()
    {
        Get().EnsureRefreshed();
        return Get();
    }

private:
    static std::unique_ptr<TOraCollectionBase> Make(TOraCollectionItemBase& owner)
    {
        return std::make_unique<Items>(owner);
    }
};

} // namespace quillon
