/*
 * Turns metadata items and hosts into the descriptors that explorer nodes hold. A maker finds out
 * an item's class, builds its key, then adds the state that the class has, such as table flags or
 * whether a trigger is enabled. It remembers the last class, parent class and collection, so a run
 * of similar items skips the casts. The rarer fields sit in a block that copies of a descriptor
 * share until one of them edits it.
 */
#include "server/explorer_object.h"

#include "metadata/core/item.h"
#include "metadata/sub_objects/all_sub_objects.h"
#include "metadata/tables/table.h"
#include "metadata/triggers/trigger.h"
#include "server/server.h"

namespace quillon {
namespace {

unsigned FlagsOf(const TTableKind& table)
{
    // The structure leaves the bits from 8 up to the flags, so one number holds both: structure 1,
    // partitioned and nested, gives 1 | 8 | 32 = 41.
    return static_cast<unsigned>(table.Structure) | (table.Partitioned ? TExplorerObject::PartitionedTable : 0)
           | (table.ObjectTable ? TExplorerObject::ObjectTable : 0) | (table.Nested ? TExplorerObject::NestedTable : 0);
}

} // namespace

TExplorerObject TExplorerObject::CreateFromItem(const TOraCollectionItemBase& item)
{
    return TExplorerObjectMaker().Make(item);
}

TExplorerObject TExplorerObject::CreateForHost(const QString& host, TDBConnectionType connectionType, int port)
{
    TExplorerObject object(nullptr, ObjectKind::DatabaseGroup, host);
    TExplorerObjectExtras& extras = object.EditExtras();
    extras.ConnectionType = connectionType;
    extras.Port = port;
    return object;
}

const TExplorerObjectExtras& TExplorerObject::Extras() const
{
    static const TExplorerObjectExtras none;
    return m_extras ? *m_extras : none;
}

TExplorerObjectExtras& TExplorerObject::EditExtras()
{
    // The block is made at the first edit. Later the non-const dereference detaches, so copies of
    // this descriptor that share the block keep their old values.
    if (!m_extras)
        m_extras = new TSharedExtras;
    return *m_extras;
}

const TExplorerObjectMaker::TClass& TExplorerObjectMaker::ClassOf(const TOraCollectionItemBase& item)
{
    if (const std::type_info* type = &typeid(item); type != m_class.Type) {
        // Assigning the whole struct also resets Details and IsListedSubObject, which the casts
        // below set only on a match.
        m_class = {type, Server().GetKindSource(item)};
        if (dynamic_cast<const TOraTable*>(&item))
            m_class.Details = Detail::Table;
        else if (dynamic_cast<const TOraTriggerBase*>(&item))
            m_class.Details = Detail::Trigger;
        else if (dynamic_cast<const TOraTableAndViewTrigger*>(&item))
            m_class.Details = Detail::ListedTrigger;
        m_class.IsListedSubObject = dynamic_cast<const TOraAllSubObject*>(&item) != nullptr;
    }
    return m_class;
}

TObjectKey TExplorerObjectMaker::KeyOf(const TOraCollectionItemBase& item)
{
    const TClass& itemClass = ClassOf(item);
    // Where the collection tells the kind, its items differ only in their names, which is what a long list makes.
    if (itemClass.Source == KindSource::Collection && !itemClass.IsListedSubObject) {
        // The first item of a collection pays for the database, kind and parent; the next ones
        // copy that key and put in their own name and owner.
        if (const TOraCollectionBase* collection = &item.GetOwnerCollection(); collection != m_collection) {
            m_sharedKey = SharedKeyOf(item, itemClass);
            m_collection = collection;
        }
        TObjectKey key = m_sharedKey;
        key.Name = item.GetName();
        key.Owner = item.NameSpace();
        return key;
    }
    TObjectKey key = SharedKeyOf(item, itemClass);
    key.Name = item.GetName();
    key.Owner = item.NameSpace();
    // Such an entry has no parent item, only the parent's name and owner as text, so the parent's
    // kind stays None.
    if (itemClass.IsListedSubObject && !item.GetParent()) {
        const auto& entry = static_cast<const TOraAllSubObject&>(item);
        key.SetParent(ObjectKind::None, entry.ParentName, entry.ParentOwner);
    }
    return key;
}

TObjectKey TExplorerObjectMaker::SharedKeyOf(const TOraCollectionItemBase& item, const TClass& itemClass)
{
    TObjectKey key(&item.GetDatabase(), Server().GetObjectKind(item, itemClass.Source));
    if (const TOraCollectionItemBase* parent = item.GetParent()) {
        if (const std::type_info* type = &typeid(*parent); type != m_parentClass.Type)
            m_parentClass = {type, Server().GetKindSource(*parent)};
        key.SetParent(Server().GetObjectKind(*parent, m_parentClass.Source), parent->GetName(), parent->NameSpace());
    }
    return key;
}

TExplorerObject TExplorerObjectMaker::Make(const TOraCollectionItemBase& item)
{
    // KeyOf comes first because it also brings m_class up to date, on which the switch and its
    // static casts rely.
    TExplorerObject object(KeyOf(item));
    object.IsValid = item.IsValid;
    switch (m_class.Details) {
    case Detail::Table:
        object.TableFlags = FlagsOf(static_cast<const TOraTable&>(item).TableKind);
        break;
    case Detail::Trigger:
        object.IsEnabled = static_cast<const TOraTriggerBase&>(item).Enabled;
        break;
    case Detail::ListedTrigger:
        object.IsEnabled = static_cast<const TOraTableAndViewTrigger&>(item).Enabled;
        break;
    case Detail::None:
        break;
    }
    return object;
}

} // namespace quillon
