/*
 * Implements copying, comparing and resetting a settings group by walking a list of its members
 * instead of naming them in each class. Enrol records every member as a byte distance from its
 * group, and Locate turns that distance back into a pointer inside whichever object is asked.
 * Nested groups are handled by recursion, and the items of collections are compared separately by
 * SameItems.
 */
#include "foundation/settings_group.h"

#include "foundation/option.h"

#include <mutex>
#include <typeindex>
#include <unordered_map>

namespace quillon {
namespace {

const TStoredMember* FindMember(const QList<TStoredMember>& members, std::string_view name)
{
    const auto found = std::find_if(members.begin(), members.end(),
                                    [name](const TStoredMember& member) { return name == member.Name; });
    return found == members.end() ? nullptr : &*found;
}

bool SameItems(const TSettingsGroup& a, const TSettingsGroup& b)
{
    const auto* first = dynamic_cast<const TCollectionBase*>(&a);
    const auto* second = dynamic_cast<const TCollectionBase*>(&b);
    // Two groups without items agree here, while a collection and a plain group never do.
    if (!first || !second)
        return !first && !second;
    if (first->Count() != second->Count())
        return false;
    for (int index = 0; index < first->Count(); ++index) {
        // Items are paired by position, so the same items in another order count as different.
        if (!first->StoredItem(index).SameAs(second->StoredItem(index)))
            return false;
    }
    return true;
}

} // namespace

TSettingsGroup::~TSettingsGroup() = default;

void TSettingsGroup::Init()
{
    for (const TStoredMember& member : StoredMembers()) {
        if (member.AsOption)
            member.AsOption->Reset();
        else if (member.AsGroup)
            member.AsGroup->Init();
    }
}

void TSettingsGroup::Assign(const TSettingsGroup& source)
{
    // This walks the enrolments and not StoredMembers, because one distance is applied to both
    // objects. It is valid in each only if that object belongs to the class that declares the
    // member, which HasMember tests first. The const view keeps the loop from detaching a list
    // that is shared with other groups.
    for (const TEnrolment& enrolment : std::as_const(m_enrolments)) {
        if (!enrolment.HasMember(*this) || !enrolment.HasMember(source))
            continue;
        const TStoredMember to = Locate(enrolment);
        const TStoredMember from = source.Locate(enrolment);
        if (enrolment.IsGroup)
            to.AsGroup->Assign(*from.AsGroup);
        else
            to.AsOption->SetStoredValue(*this, from.AsOption->StoredValue(source));
    }
}

bool TSettingsGroup::Differs(const TSettingsGroup& other) const
{
    const QList<TStoredMember> theirs = other.StoredMembers();
    for (const TStoredMember& member : StoredMembers()) {
        const TStoredMember* twin = FindMember(theirs, member.Name);
        // An option without a twin of the same name does not count as a difference here; SameAs
        // tests for missing names itself.
        if (member.AsOption && twin && twin->AsOption
            && member.AsOption->StoredValue(*this) != twin->AsOption->StoredValue(other))
            return true;
    }
    return false;
}

bool TSettingsGroup::SameAs(const TSettingsGroup& other) const
{
    const QList<TStoredMember> theirs = other.StoredMembers();
    for (const TStoredMember& member : StoredMembers()) {
        const TStoredMember* twin = FindMember(theirs, member.Name);
        if (!twin || (member.AsGroup && (!twin->AsGroup || !member.AsGroup->SameAs(*twin->AsGroup))))
            return false;
    }
    // The loop above has compared names and nested groups, which leaves the option values of this
    // level and the items.
    return !Differs(other) && SameItems(*this, other);
}

void TSettingsGroup::KeepAsDefaults()
{
    for (const TStoredMember& member : StoredMembers()) {
        if (member.AsOption)
            member.AsOption->KeepAsDefault();
        else if (member.AsGroup)
            member.AsGroup->KeepAsDefaults();
    }
}

QList<TStoredMember> TSettingsGroup::StoredMembers() const
{
    QList<TStoredMember> members;
    members.reserve(m_enrolments.size());
    for (const TEnrolment& enrolment : m_enrolments) {
        // A copy made from an object of a subclass has inherited enrolments of members that it lacks.
        if (enrolment.HasMember(*this))
            members.append(Locate(enrolment));
    }
    return members;
}

void TSettingsGroup::ShareMemberList()
{
    {
        // Kept to the end, for groups that are made while the program's other statics are freed.
        struct TLists {
            std::mutex Mutex;
            std::unordered_map<std::type_index, QList<TEnrolment>> OfClass;
        };
        static TLists& lists = *new TLists;
        const std::lock_guard lock(lists.Mutex);
        // The key is the dynamic type, so the group must be fully constructed: during a base
        // constructor typeid would name the base class. The first group of a class supplies the
        // list, and later calls find it in place.
        const auto [shared, added] = lists.OfClass.try_emplace(typeid(*this), m_enrolments);
        if (added)
            shared->second.squeeze();
        // A group whose enrolments differ from the stored list keeps its own. Otherwise the
        // assignment makes both use one buffer, since QList shares its data until one side
        // changes.
        if (shared->second == m_enrolments)
            m_enrolments = shared->second;
    }
    // The lock has been released by now. The nested call takes the same mutex, which is not
    // recursive, so calling it under the lock would deadlock.
    for (const TEnrolment& enrolment : std::as_const(m_enrolments)) {
        if (enrolment.IsGroup && enrolment.HasMember(*this))
            Locate(enrolment).AsGroup->ShareMemberList();
    }
}

void TSettingsGroup::Enrol(TMemberOwner owner, const char* name, const void* member, bool isGroup)
{
    // Distances start at the TSettingsGroup part of the owner, the same address that Locate adds
    // them to.
    const std::ptrdiff_t offset = static_cast<const char*>(member) - reinterpret_cast<const char*>(owner.Group);
    owner.Group->m_enrolments.append({name, offset, isGroup, owner.HasMember});
}

TStoredMember TSettingsGroup::Locate(const TEnrolment& enrolment) const
{
    // The pointer must have been enrolled as exactly the base type it is cast to below, since a
    // void pointer carries no adjustment between classes.
    void* member = const_cast<char*>(reinterpret_cast<const char*>(this)) + enrolment.Offset;
    if (enrolment.IsGroup)
        return {enrolment.Name, nullptr, static_cast<TSettingsGroup*>(member)};
    return {enrolment.Name, static_cast<TOptionBase*>(member), nullptr};
}

} // namespace quillon
