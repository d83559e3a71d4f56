#include "foundation/settings_group.h"

#include "foundation/option.h"

#include <QHash>

#include <mutex>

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
    if (!first || !second)
        return !first && !second;
    if (first->Count() != second->Count())
        return false;
    for (int index = 0; index < first->Count(); ++index) {
        if (!first->StoredItem(index).SameAs(second->StoredItem(index)))
            return false;
    }
    return true;
}

} // namespace

/// The lists of enrolments that groups built, by the name of their first member.
struct TSettingsGroup::TOffers {
    std::mutex Lock;
    QHash<const char*, std::vector<TEnrolments>> Lists;

    static TOffers& Instance()
    {
        static TOffers offers;
        return offers;
    }

    /// A list that begins with `enrolled` followed by `next`, or null.
    const TEnrolments* Find(std::span<const TEnrolment> enrolled, const TEnrolment& next) const
    {
        const auto lists = Lists.constFind(enrolled.empty() ? next.Name : enrolled.front().Name);
        if (lists == Lists.constEnd())
            return nullptr;
        for (const TEnrolments& list : *lists) {
            const auto size = static_cast<qsizetype>(enrolled.size());
            if (list.size() > size && list[size] == next && std::equal(enrolled.begin(), enrolled.end(), list.begin()))
                return &list;
        }
        return nullptr;
    }
};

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
    for (const TEnrolment& enrolment : Enrolments()) {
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
    members.reserve(m_enrolled);
    for (const TEnrolment& enrolment : Enrolments()) {
        // A copy made from an object of a subclass has inherited enrolments of members that it lacks.
        if (enrolment.HasMember(*this))
            members.append(Locate(enrolment));
    }
    return members;
}

void TSettingsGroup::Enrol(TMemberOwner owner, const char* name, const void* member, bool isGroup)
{
    TSettingsGroup& group = *owner.Group;
    const std::ptrdiff_t offset = static_cast<const char*>(member) - reinterpret_cast<const char*>(&group);
    const TEnrolment next{name, offset, isGroup, owner.HasMember};
    TEnrolments& list = group.m_enrolments;
    if (group.m_enrolled < list.size() && list.at(group.m_enrolled) == next) {
        ++group.m_enrolled;
        return;
    }
    if (!group.m_ownList) {
        TOffers& offers = TOffers::Instance();
        const std::lock_guard lock(offers.Lock);
        if (const TEnrolments* offered = offers.Find(group.Enrolments(), next)) {
            list = *offered;
            ++group.m_enrolled;
            return;
        }
    }
    list.resize(group.m_enrolled);
    list.append(next);
    ++group.m_enrolled;
    group.m_ownList = true;
}

std::span<const TSettingsGroup::TEnrolment> TSettingsGroup::Enrolments() const
{
    if (m_ownList) {
        // A group that built its own list has enrolled all its members once it is in use.
        TOffers& offers = TOffers::Instance();
        const std::lock_guard lock(offers.Lock);
        const std::span<const TEnrolment> all(m_enrolments.constData(), static_cast<size_t>(m_enrolments.size()));
        if (m_ownList.exchange(false) && !offers.Find(all.first(all.size() - 1), all.back()))
            offers.Lists[all.front().Name].push_back(m_enrolments);
    }
    return {m_enrolments.constData(), static_cast<size_t>(m_enrolled)};
}

TStoredMember TSettingsGroup::Locate(const TEnrolment& enrolment) const
{
    void* member = const_cast<char*>(reinterpret_cast<const char*>(this)) + enrolment.Offset;
    if (enrolment.IsGroup)
        return {enrolment.Name, nullptr, static_cast<TSettingsGroup*>(member)};
    return {enrolment.Name, static_cast<TOptionBase*>(member), nullptr};
}

} // namespace quillon
