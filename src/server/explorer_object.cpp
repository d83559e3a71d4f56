#include "server/explorer_object.h"

#include "metadata/core/item.h"
#include "metadata/core/names.h"
#include "metadata/database/database.h"
#include "metadata/tables/table.h"
#include "metadata/triggers/trigger.h"
#include "server/server.h"

namespace quillon {
namespace {

unsigned FlagsOf(const TTableKind& table)
{
    return static_cast<unsigned>(table.Structure) | (table.Partitioned ? TExplorerObject::PartitionedTable : 0)
           | (table.ObjectTable ? TExplorerObject::ObjectTable : 0) | (table.Nested ? TExplorerObject::NestedTable : 0);
}

} // namespace

TExplorerObject::TExplorerObject(TOraDatabase* database, ObjectKind kind, QString name, QString owner)
    : Kind(kind), Name(std::move(name)), Owner(std::move(owner)), m_database(database)
{
}

TExplorerObject TExplorerObject::CreateFromItem(const TOraCollectionItemBase& item)
{
    TExplorerObject object(&item.GetDatabase(), Server().GetObjectKind(item), item.GetName(), item.NameSpace());
    if (const TOraCollectionItemBase* parent = item.GetParent())
        object.SetParent(Server().GetObjectKind(*parent), parent->GetName(), parent->NameSpace());
    else if (const auto* entry = dynamic_cast<const TOraAllSubObject*>(&item))
        object.SetParent(ObjectKind::None, entry->ParentName, entry->ParentOwner);

    object.IsValid = item.IsValid;
    if (const auto* table = dynamic_cast<const TOraTable*>(&item))
        object.TableFlags = FlagsOf(table->TableKind);
    else if (const auto* trigger = dynamic_cast<const TOraTriggerBase*>(&item))
        object.IsEnabled = trigger->Enabled;
    else if (const auto* listed = dynamic_cast<const TOraTableAndViewTrigger*>(&item))
        object.IsEnabled = listed->Enabled;
    return object;
}

TExplorerObject TExplorerObject::CreateByName(TOraDatabase* database, const QString& fullName, ObjectKind kind)
{
    TExplorerObject object(database, kind);
    object.SetObjectName(fullName);
    return object;
}

TExplorerObject TExplorerObject::CreateForHost(const QString& host, TDBConnectionType connectionType, int port)
{
    TExplorerObject object(nullptr, ObjectKind::DatabaseGroup, host);
    object.ConnectionType = connectionType;
    object.Port = port;
    return object;
}

void TExplorerObject::SetDatabase(TOraDatabase* database)
{
    m_database = database;
}

void TExplorerObject::SetParent(ObjectKind kind, const QString& name, const QString& owner)
{
    ParentKind = kind;
    ParentName = name;
    ParentOwner = owner;
}

void TExplorerObject::SetObjectName(const QString& fullName)
{
    const TObjectNameParts parts = Server().GetObjectDisplayName(Kind, fullName);
    Name = parts.Name;
    if (!parts.Schema.isEmpty())
        Owner = parts.Schema;
    if (!parts.ParentName.isEmpty())
        SetParent(ParentKind == ObjectKind::None ? Server().GetParentKind(Kind) : ParentKind, parts.ParentName, Owner);
}

QString TExplorerObject::GetCaption() const
{
    const bool byParent = Server().IsNamedByParent(Kind) && !ParentOwner.isEmpty();
    return Server().BuildQualifiedName(Kind, byParent ? ParentOwner : Owner, Name, ParentName);
}

QString TExplorerObject::GetFullName() const
{
    return Server().BuildQualifiedName(Kind, Owner, Name);
}

QString TExplorerObject::GetQualifiedName() const
{
    const QString owner = IsSchemaObjectKind(Kind) ? Owner : QString();
    if (Kind == ObjectKind::DatabaseLink)
        return JoinNameParts(owner == PublicOwner ? owner : QuoteQualifiedName(owner), QuoteLinkName(Name));
    return QuoteQualifiedName(Name, owner);
}

QString TExplorerObject::GetParentCaption() const
{
    return ParentName.isEmpty() ? QString() : GetParent().GetCaption();
}

TExplorerObject TExplorerObject::GetParent() const
{
    return {m_database, ParentKind == ObjectKind::None ? Server().GetParentKind(Kind) : ParentKind, ParentName,
            ParentOwner.isEmpty() ? Owner : ParentOwner};
}

TOraCollectionItemBase* TExplorerObject::FindMetaObject() const
{
    return Server().FindObjectByExplorerObject(*this);
}

QString GetQualifiedObjectName(TOraDatabase* database, const QString& name, ObjectKind kind)
{
    return TExplorerObject::CreateByName(database, name, kind).GetQualifiedName();
}

QString GetObjectFullName(TOraDatabase* database, const QString& name, ObjectKind kind)
{
    return TExplorerObject::CreateByName(database, name, kind).GetFullName();
}

QString GetExplorerObjectCaption(TOraDatabase* database, const QString& name, ObjectKind kind)
{
    return TExplorerObject::CreateByName(database, name, kind).GetCaption();
}

} // namespace quillon
