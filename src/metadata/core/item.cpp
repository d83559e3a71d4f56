#include "metadata/core/item.h"

#include "foundation/text.h"
#include "metadata/core/collection.h"
#include "metadata/core/iterators.h"
#include "metadata/core/names.h"
#include "metadata/core/script_generator.h"
#include "metadata/database/database.h"
#include "metadata/dependencies/dependencies.h"
#include "metadata/grants/grants.h"
#include "metadata/grants/permissions.h"

#include <QVarLengthArray>

#include <deque>
#include <mutex>
#include <ranges>
#include <typeinfo>

namespace quillon {

struct TOraCollectionItemBase::TCachedDetails {
    std::optional<TOraDependencies> Dependencies;
    std::optional<TOraItemWithGrants> Permissions;
    TOraGrants Grants;
};

TOraCollectionItemBase::TOraCollectionItemBase(TOraCollectionBase& collection) : TMetaNamedItem(collection) {}

TOraCollectionItemBase::~TOraCollectionItemBase() = default;

TOraCollectionBase& TOraCollectionItemBase::GetOwnerCollection() const
{
    return static_cast<TOraCollectionBase&>(TMetaItem::GetOwnerCollection());
}

TOraDatabase& TOraCollectionItemBase::GetDatabase() const
{
    return GetOwnerCollection().GetDatabase();
}

TOraCollectionItemBase* TOraCollectionItemBase::GetParent() const
{
    return GetOwnerCollection().GetParent();
}

const TOraItemKind& TOraCollectionItemBase::GetKind() const
{
    return GetOwnerCollection().GetItemKind();
}

QString TOraCollectionItemBase::GetObjectType() const
{
    return GetKind().ObjectType ? GetKind().ObjectType : GetKind().Caption;
}

QString TOraCollectionItemBase::GetQualifiedName() const
{
    return QuoteQualifiedName(GetName(), IsSchemaLevelObject() ? NameSpace() : QString());
}

QString TOraCollectionItemBase::GetScriptQualifiedName() const
{
    if (!IsWithinNew() && !IsRenamed())
        return GetQualifiedName();
    return GetDatabase().QuoteScriptName(GetName(), IsSchemaLevelObject() ? NameSpace() : QString());
}

QString TOraCollectionItemBase::GetScriptName() const
{
    return IsWithinNew() || IsRenamed() ? GetDatabase().QuoteScriptName(GetName()) : QuoteQualifiedName(GetName());
}

bool TOraCollectionItemBase::IsLoading() const
{
    return m_propertiesState == LoadState::Loading || TMetaNamedItem::IsLoading();
}

TOraCollectionItemPropertiesBase* TOraCollectionItemBase::FindProperties()
{
    if (m_propertiesState == LoadState::Absent)
        TOraPropertySetIterator(GetDatabase()).LoadItem(*this);
    RenewPendingProperties();
    return m_properties;
}

void TOraCollectionItemBase::RenewPendingProperties()
{
    if (!std::exchange(m_renewPending, false))
        return;
    m_properties = RenewProperties();
    if (m_properties)
        m_properties->BeforeLoad();
}

QString TOraCollectionItemBase::GetComment()
{
    if (GetKind().HasComment)
        FindProperties();
    return TMetaNamedItem::GetComment();
}

void TOraCollectionItemBase::SetComment(const QString& comment)
{
    // Read first: a later load would overwrite the new comment.
    if (GetKind().HasComment && !IsLoading())
        FindProperties();
    TMetaNamedItem::SetComment(comment);
}

template <class Visit>
void TOraCollectionItemBase::ForEachSubItems(const Visit& visit) const
{
    QVarLengthArray<const TSubItemsLayout*, 8> layouts;
    for (const TSubItemsLayout* layout = m_subItems; layout->Shorter; layout = layout->Shorter)
        layouts.push_back(layout);
    for (const TSubItemsLayout* layout : layouts | std::views::reverse) {
        // The offset was taken from this same part of an item of this class.
        visit(*reinterpret_cast<TSubItemsBase*>(reinterpret_cast<std::uintptr_t>(this) + layout->Offset),
              layout->Create);
    }
}

std::vector<TOraCollectionBase*> TOraCollectionItemBase::GetSubCollections()
{
    std::vector<TOraCollectionBase*> collections;
    ForEachSubItems(
        [&](TSubItemsBase& member, TSubItemsFactory create) { collections.push_back(&member.Collection(create)); });
    return collections;
}

std::vector<TOraCollectionBase*> TOraCollectionItemBase::CreatedSubCollections() const
{
    std::vector<TOraCollectionBase*> collections;
    ForEachSubItems([&](const TSubItemsBase& member, TSubItemsFactory) {
        if (TOraCollectionBase* collection = member.Made())
            collections.push_back(collection);
    });
    return collections;
}

TOraCollectionBase* TOraCollectionItemBase::GetSubCollection(CollectionKind kind)
{
    for (TOraCollectionBase* collection : GetSubCollections()) {
        if (collection->GetItemKind().Collection == kind)
            return collection;
    }
    return nullptr;
}

void TOraCollectionItemBase::InvalidateSubCollections()
{
    for (TOraCollectionBase* collection : CreatedSubCollections()) {
        collection->Invalidate();
        for (TOraCollectionItemBase& item : *collection)
            item.InvalidateSubCollections();
    }
}

void TOraCollectionItemBase::Assign(TMetaNamedItem& source)
{
    if (&source == this)
        return;
    auto* item = dynamic_cast<TOraCollectionItemBase*>(&source);
    // Both sides are read first: the target under the name that it has now, the source for the flags that this sets.
    TOraCollectionItemPropertiesBase* ours = item ? FindProperties() : nullptr;
    TOraCollectionItemPropertiesBase* theirs = ours ? item->FindProperties() : nullptr;
    TMetaNamedItem::Assign(source);
    if (!item)
        return;
    InsufficientPrivileges = item->InsufficientPrivileges;
    AssignProperties(*item);
    if (theirs)
        ours->Assign(*theirs);
    for (TOraCollectionBase* from : item->GetSubCollections()) {
        for (TOraCollectionBase* to : GetSubCollections()) {
            if (typeid(*to) == typeid(*from))
                to->Assign(from->EnsureRefreshed());
        }
    }
}

std::unique_ptr<TOraScriptGeneratorBase> TOraCollectionItemBase::CreateScriptGenerator()
{
    return nullptr;
}

QString TOraCollectionItemBase::GetCreateDDL()
{
    const auto generator = CreateScriptGenerator();
    if (!generator)
        return {};
    QString script = generator->GetCreateScript();
    if (GetStateFlag())
        script.prepend(SystemObjectComment);
    if (IncludeGrants && m_details)
        AppendWideWithSeparator(script, m_details->Grants.GetGrantStatements(), CrLf);
    return script;
}

QString TOraCollectionItemBase::GetDropDDL()
{
    const auto generator = CreateScriptGenerator();
    return generator ? generator->GetDropScript() : QString();
}

QString TOraCollectionItemBase::BuildAlterDDL()
{
    if (!HasModifications())
        return {};
    const auto generator = CreateScriptGenerator();
    return generator ? generator->GetChangeScript() : TMetaNamedItem::BuildAlterDDL();
}

void TOraCollectionItemBase::Compile()
{
    if (!GetKind().CanCompile)
        return;
    const QString body = " BODY";
    QString word = GetKind().Caption;
    const bool isBody = word.endsWith(body);
    word.chop(isBody ? body.size() : 0);
    GetDatabase().ExecSQL(Format("ALTER %s %s COMPILE%s", word, GetQualifiedName(), isBody ? body : QString()));
}

std::unique_ptr<TModifyList> TOraCollectionItemBase::CreateModifyList() const
{
    if (GetKind().HasNoCheckList)
        return std::make_unique<TOraNoCheckModifyList>();
    return TMetaNamedItem::CreateModifyList();
}

bool TOraCollectionItemBase::HasModifications() const
{
    return TMetaNamedItem::HasModifications() || (GetKind().AltersSubItems && HasModifiedSubItems());
}

bool TOraCollectionItemBase::HasModifiedSubItems() const
{
    const auto collections = CreatedSubCollections();
    return std::any_of(collections.begin(), collections.end(), std::mem_fn(&TOraCollectionBase::HasModifiedItems));
}

void TOraCollectionItemBase::ClearModifications()
{
    CommitProperties();
    if (m_properties)
        m_properties->CommitProperties();
    for (TOraCollectionBase* collection : CreatedSubCollections()) {
        for (TOraCollectionItemBase& item : *collection)
            item.ClearModifications();
    }
    TMetaNamedItem::ClearModifications();
}

void TOraCollectionItemBase::DiscardChanges()
{
    if (IsWithinNew())
        return TOraCollectionItemBase::ClearModifications();
    RevertProperties();
    if (m_properties)
        m_properties->RevertProperties();
    for (TOraCollectionBase* collection : CreatedSubCollections())
        collection->DiscardChanges();
    TMetaNamedItem::DiscardChanges();
}

void TOraCollectionItemBase::MarkCompiled()
{
    TMetaNamedItem::MarkCompiled();
    InvalidateSubCollections();
    if (m_details)
        m_details->Dependencies.reset();
}

void TOraCollectionItemBase::RevertChanges()
{
    if (IsWithinNew())
        return;
    TMetaNamedItem::RevertChanges();
    // The first statements of the script may have run, so only the server knows how the object stands now.
    m_propertiesState = LoadState::Absent;
    InvalidateSubCollections();
}

void TOraCollectionItemBase::FreeCachedDetails()
{
    for (TOraCollectionBase* collection : CreatedSubCollections()) {
        collection->ClearItems();
        collection->Invalidate();
    }
    if (m_details)
        m_details->Dependencies.reset();
    ClearObjectGrants();
}

void TOraCollectionItemBase::ResetState()
{
    FreeCachedDetails();
    m_propertiesState = LoadState::Absent;
    FindProperties();
}

TOraCollectionItemBase::TCachedDetails& TOraCollectionItemBase::Details()
{
    if (!m_details)
        m_details = std::make_unique<TCachedDetails>();
    return *m_details;
}

TOraGrants* TOraCollectionItemBase::GetObjectGrants()
{
    return GetApplicablePrivileges().IsEmpty() ? nullptr : &Details().Grants;
}

void TOraCollectionItemBase::ClearObjectGrants()
{
    if (m_details)
        m_details->Grants.Clear();
}

IOraItemWithGrants* TOraCollectionItemBase::GetItemWithGrants()
{
    if (GetApplicablePrivileges().IsEmpty())
        return nullptr;
    auto& permissions = Details().Permissions;
    return permissions ? &*permissions : &permissions.emplace(*this);
}

const TOraDependencies& TOraCollectionItemBase::GetDependencies(const std::function<void(int)>& onProgress)
{
    auto& dependencies = Details().Dependencies;
    if (!dependencies) {
        const bool known = SupportsDependencies() && !IsWithinNew();
        dependencies = known ? TOraDependencies::Load(*this, onProgress) : TOraDependencies();
    }
    return *dependencies;
}

bool TOraCollectionItemBase::HasDependencies()
{
    return GetDependencies().HasRecordedDependencies();
}

int TOraCollectionItemBase::EstimateDependencyCount()
{
    return TOraDependencies::EstimateCount(*this);
}

const TSubItemsLayout& TSubItemsLayout::Add(std::ptrdiff_t offset, TSubItemsFactory create) const
{
    static std::mutex lock;
    static std::deque<TSubItemsLayout> layouts; // a deque keeps them in place
    const std::lock_guard guard(lock);
    auto found = std::ranges::find_if(layouts, [&](const TSubItemsLayout& layout) {
        return layout.Shorter == this && layout.Offset == offset && layout.Create == create;
    });
    const TSubItemsLayout& longer = found != layouts.end() ? *found : layouts.emplace_back(this, offset, create);
    m_lastLonger.store(&longer, std::memory_order_release);
    return longer;
}

TSubItemsBase::~TSubItemsBase()
{
    delete Made();
}

TOraCollectionBase& TSubItemsBase::Collection(TSubItemsFactory create)
{
    if (TOraCollectionBase* collection = Made())
        return *collection;
    auto& owner = *reinterpret_cast<TOraCollectionItemBase*>(m_state & ~OwnerMark);
    TOraCollectionBase* collection = create(owner).release();
    m_state = reinterpret_cast<std::uintptr_t>(collection);
    return *collection;
}

} // namespace quillon
