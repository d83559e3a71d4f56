#pragma once

#include "foundation/option_traits.h"

#include <QList>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace quillon {

class TOptionBase;
class TSettingsGroup;

/// One stored member of a group: an option or a nested group. With neither it is stored as an empty key.
struct TStoredMember {
    const char* Name = nullptr;
    TOptionBase* AsOption = nullptr;
    TSettingsGroup* AsGroup = nullptr;
};

/// The `this` that a member hands over when it enrols: the group, and a test for the class that declares the member.
struct TMemberOwner {
    template <std::derived_from<TSettingsGroup> Class>
    TMemberOwner(Class* group)
        : Group(group),
          HasMember([](const TSettingsGroup& other) { return dynamic_cast<const Class*>(&other) != nullptr; })
    {
    }

    TSettingsGroup* Group;
    bool (*HasMember)(const TSettingsGroup&);
};

/// Base of every object with stored properties. Its Option and SubGroup members enrol themselves, so one line of
/// declaration gives a property its default, copy, comparison, load and save. A group is a value: it starts with its
/// defaults, and a copy is deep and may be handed to another thread.
class TSettingsGroup {
public:
    TSettingsGroup() = default;
    TSettingsGroup(const TSettingsGroup&) = default;
    /// The members copy their own values; which members there are is a matter of the class.
    TSettingsGroup& operator=(const TSettingsGroup&) { return *this; }
    virtual ~TSettingsGroup();

    /// Gives every option, at any depth, its default.
    virtual void Init();
    /// Copies the stored members of the classes that both groups belong to; so an unrelated group changes nothing.
    virtual void Assign(const TSettingsGroup& source);
    /// Whether an option of this group itself differs from the option of the same name in `other`.
    bool Differs(const TSettingsGroup& other) const;
    /// Whether all that is stored, nested groups and items included, is the same.
    bool SameAs(const TSettingsGroup& other) const;
    /// Makes the present values, at any depth, the ones that Init restores.
    void KeepAsDefaults();

    /// The stored members in the order of declaration. A group whose members come from a table overrides this and
    /// Assign.
    virtual QList<TStoredMember> StoredMembers() const;
    /// Called when a storage has read the group, to settle options that depend on each other.
    virtual void AfterLoad() {}
    /// Lets a group that has been built, and its nested groups, share the list of their members with the other groups
    /// of their classes, which hold the same list: for groups that are made by the hundred.
    void ShareMemberList();

private:
    friend class TOptionBase;
    template <class T>
    friend class SubGroup;

    /// Members are remembered by their distance from the group, which holds for a copy of the group too.
    struct TEnrolment {
        const char* Name;
        std::ptrdiff_t Offset;
        bool IsGroup;
        bool (*HasMember)(const TSettingsGroup&);

        bool operator==(const TEnrolment&) const = default;
    };

    static void Enrol(TMemberOwner owner, const char* name, const void* member, bool isGroup);
    TStoredMember Locate(const TEnrolment& enrolment) const;

    QList<TEnrolment> m_enrolments;
};

/// A group as a stored member of another: `SubGroup<TFont> Font{this, "Font"};`. The optional function changes the
/// defaults for this one use of the class.
template <class T>
class SubGroup final : public T {
public:
    SubGroup(TMemberOwner owner, const char* name)
    {
        TSettingsGroup::Enrol(owner, name, static_cast<TSettingsGroup*>(this), true);
    }

    SubGroup(TMemberOwner owner, const char* name, const std::function<void(T&)>& setDefaults) : SubGroup(owner, name)
    {
        setDefaults(*this);
        this->KeepAsDefaults();
    }

    using T::operator=;
};

/// What the storages need of a Collection, whatever the class of its items.
class TCollectionBase : public TSettingsGroup {
public:
    virtual int Count() const = 0;
    virtual TSettingsGroup& StoredItem(int index) const = 0;
    virtual TSettingsGroup& Add() = 0;
    virtual void Clear() = 0;

    bool IsEmpty() const { return Count() == 0; }
};

/// A list of groups, stored as "Item0", "Item1" ...; a subclass may add options of its own. Init empties it. An item
/// keeps its address until it is deleted.
template <class T>
class Collection : public TCollectionBase {
    using TItems = std::vector<std::unique_ptr<T>>;

    template <class Item>
    struct TIterator {
        using value_type = std::remove_const_t<Item>;
        using difference_type = std::ptrdiff_t;
        using pointer = Item*;
        using reference = Item&;
        using iterator_category = std::forward_iterator_tag;

        Item& operator*() const { return **Position; }
        Item* operator->() const { return Position->get(); }
        TIterator& operator++()
        {
            ++Position;
            return *this;
        }
        TIterator operator++(int) { return {Position++}; }
        bool operator==(const TIterator&) const = default;

        typename TItems::const_iterator Position;
    };

public:
    Collection() = default;
    Collection(const Collection& other) : TCollectionBase(other) { CopyItems(other); }
    Collection& operator=(const Collection& other)
    {
        CopyItems(other);
        return *this;
    }

    int Count() const final { return static_cast<int>(m_items.size()); }
    T& operator[](int index) { return *m_items.at(index); }
    const T& operator[](int index) const { return *m_items.at(index); }
    /// Null for an index outside the list.
    T* GetItem(int index) { return index >= 0 && index < Count() ? m_items[index].get() : nullptr; }
    const T* GetItem(int index) const { return const_cast<Collection*>(this)->GetItem(index); }

    /// The index of the first item that `matches`, or -1.
    template <std::predicate<const T&> Test>
    int FindIndex(Test matches) const
    {
        const auto found = std::find_if(begin(), end(), matches);
        return found == end() ? -1 : static_cast<int>(found.Position - m_items.begin());
    }

    T& Add() override { return Insert(Count()); }
    T& Add(const T& item) { return Add() = item; }
    T& Insert(int index)
    {
        auto item = std::make_unique<T>();
        item->ShareMemberList();
        return **m_items.insert(m_items.begin() + std::clamp(index, 0, Count()), std::move(item));
    }
    void Delete(int index)
    {
        if (GetItem(index))
            m_items.erase(m_items.begin() + index);
    }
    void Move(int from, int to)
    {
        std::unique_ptr<T> item = std::move(m_items.at(from));
        m_items.erase(m_items.begin() + from);
        m_items.insert(m_items.begin() + std::clamp(to, 0, Count()), std::move(item));
    }
    void Clear() final { m_items.clear(); }

    TIterator<T> begin() { return {m_items.cbegin()}; }
    TIterator<T> end() { return {m_items.cend()}; }
    TIterator<const T> begin() const { return {m_items.cbegin()}; }
    TIterator<const T> end() const { return {m_items.cend()}; }

    void Init() override
    {
        TCollectionBase::Init();
        Clear();
    }

    void Assign(const TSettingsGroup& source) override
    {
        TCollectionBase::Assign(source);
        if (const auto* other = dynamic_cast<const Collection*>(&source))
            CopyItems(*other);
    }

    TSettingsGroup& StoredItem(int index) const final { return *m_items.at(index); }

private:
    void CopyItems(const Collection& other)
    {
        if (&other == this)
            return;
        m_items.clear();
        for (const T& item : other)
            m_items.push_back(std::make_unique<T>(item));
    }

    TItems m_items;
};

/// A plain collection as a stored member of a group: `SubCollection<TExtTool> Items{this, "Items"};`.
template <class T>
using SubCollection = SubGroup<Collection<T>>;

} // namespace quillon
