// How the server object finds objects.

#include "controls/core/busy_cursor.h"
#include "foundation/localized_text.h"
#include "metadata/core/names.h"
#include "metadata/database/database.h"
#include "metadata/reports/report.h"
#include "server/server.h"

namespace quillon {
namespace {

TOraCollectionItemBase* FindInCollection(TOraCollectionBase& items, const QString& name, const QString& owner)
{
    if (!items.UsesNameSpaces())
        return items.FindItem(name);
    if (owner.isEmpty()) {
        TOraCollectionItemBase* own = items.FindItem(name, items.GetDatabase().GetCurrentUserName());
        return own ? own : items.FindItem(name);
    }
    // A caption is split at its first point, but the owner, or a database link without one, may hold points too.
    TOraCollectionItemBase* item = items.FindItem(name, owner);
    return item ? item : items.FindByQualifiedName(JoinNameParts(owner, name));
}

TOraCollectionItemBase* FindParent(const TExplorerObject& object)
{
    TExplorerObject parent = object.GetParent();
    if (TOraCollectionItemBase* item = parent.FindMetaObject(); item || parent.Kind != ObjectKind::Table)
        return item;
    // A caption does not tell what its parent is.
    for (const ObjectKind kind : {ObjectKind::View, ObjectKind::MaterializedView}) {
        parent.Kind = kind;
        if (TOraCollectionItemBase* item = parent.FindMetaObject())
            return item;
    }
    return nullptr;
}

TOraCollectionItemBase* FindReport(TOraCollectionBase& items, const TExplorerObject& object)
{
    const auto type = static_cast<ReportType>(ReportTypeOfKind(object.Kind));
    TOraCollectionItemBase* report = static_cast<TOraReports&>(items).FindByName(object.Name, type);
    return report ? report : items.FindItem(object.Name);
}

} // namespace

TOraCollectionBase* TOraServer::GetKindCollection(CollectionKind kind, TOraDatabase* database, bool refresh) const
{
    TOraCollectionBase* items = database ? database->GetCollection(kind) : nullptr;
    if (items && refresh && database->IsConnected())
        items->RefreshUnlessRecent();
    return items;
}

TOraCollectionBase* TOraServer::GetSubObjectCollection(TOraCollectionItemBase& item, CollectionKind kind) const
{
    return item.GetSubCollection(kind == CollectionKind::UniqueKeys ? CollectionKind::Keys : kind);
}

TOraCollectionItemBase* TOraServer::FindObjectByExplorerObject(const TExplorerObject& object) const
{
    TOraDatabase* database = object.Database();
    if (!database || !database->IsConnected() || object.Name.isEmpty())
        return nullptr;

    const CollectionKind kind = ObjectKindToCollectionKind(object.Kind);
    if (!object.ParentName.isEmpty() && (object.ParentKind != ObjectKind::None || IsNamedByParent(object.Kind))) {
        TOraCollectionItemBase* parent = FindParent(object);
        if (TOraCollectionBase* items = parent ? GetSubObjectCollection(*parent, kind) : nullptr) {
            TOraCollectionItemBase* item =
                items->FindItem(object.Name, IsNamedByParent(object.Kind) ? QString() : object.Owner);
            if (item || IsNamedByParent(object.Kind))
                return item;
        }
    }
    TOraCollectionBase* items = database->GetCollection(kind);
    if (!items)
        return nullptr;
    return IsReportKind(object.Kind) ? FindReport(*items, object) : FindInCollection(*items, object.Name, object.Owner);
}

TOraCollectionItemBase* TOraServer::FindObjectByKindAndName(CollectionKind kind, TOraDatabase* database,
                                                            const QString& caption) const
{
    return TExplorerObject::CreateByName(database, caption, CollectionKindToObjectKind(kind)).FindMetaObject();
}

TOraCollectionItemBase* TOraServer::FindSubObject(CollectionKind kind, TOraDatabase* database,
                                                  const QString& parentSchema, const QString& schema,
                                                  const QString& parentName, const QString& name) const
{
    TExplorerObject object(database, CollectionKindToObjectKind(kind), name, schema);
    object.SetParent(GetParentKind(object.Kind), parentName, parentSchema);
    return object.FindMetaObject();
}

TOraCollectionBase* TOraServer::GetTableColumns(TOraDatabase* database, const QString& tableName) const
{
    for (const CollectionKind kind : {CollectionKind::Tables, CollectionKind::Views}) {
        TOraCollectionItemBase* item = FindObjectByKindAndName(kind, database, tableName);
        if (TOraCollectionBase* columns = item ? item->GetSubCollection(CollectionKind::Fields) : nullptr)
            return &columns->EnsureRefreshed();
    }
    return nullptr;
}

QStringList TOraServer::GetSchemaNames(TOraDatabase* database) const
{
    if (!database || !database->IsConnected())
        return {};
    return database->GetCollection(CollectionKind::Schemas)->GetNameList();
}

QString TOraServer::GetCurrentSchema(const TOraDatabase* database) const
{
    return database ? database->GetCurrentUserName() : QString();
}

bool TOraServer::IsKnownObjectName(TOraDatabase* database, const QString& word) const
{
    if (!database || !database->IsConnected() || word.isEmpty())
        return false;
    const TObjectNameParts parts = GetObjectDisplayName(ObjectKind::None, word.contains(u'"') ? word : word.toUpper());
    const QStringList owners =
        parts.Schema.isEmpty() ? QStringList{database->GetCurrentUserName(), PublicOwner} : QStringList{parts.Schema};
    return std::ranges::any_of(database->GetCollections(), [&](const TOraCollectionBase* items) {
        return items->UsesNameSpaces() && std::ranges::any_of(owners, [&](const QString& owner) {
                   return items->FindLoadedItem(parts.Name, owner) != nullptr;
               });
    });
}

QString TOraServer::GetObjectDDL(const TExplorerObject& object, bool refresh) const
{
    const TBusyCursor busy(true);
    TOraCollectionItemBase* item = object.FindMetaObject();
    if (!item)
        return {};
    // A refresh would discard what an editor has changed.
    if (refresh && !item->HasModifications())
        item->Refresh();
    else
        item->RefreshIfExpired();
    return item->GetCreateDDL();
}

TOraCollectionItemBase& ReloadMetaObject(TOraCollectionItemBase& item)
{
    TOraCollectionBase& items = item.GetOwnerCollection();
    const QString name = item.GetOriginalName();
    const QString owner = item.NameSpace();
    const TExplorerObject object = TExplorerObject::CreateFromItem(item);
    try {
        item.Refresh();
        return item;
    } catch (const EOraMetaException&) {
        items.RefreshNames();
    }
    TOraCollectionItemBase* found = items.FindItem(name, owner);
    if (!found)
        throw EOraMetaException(
            Tr("%s '%s' is not found in the database.", GetKindSingularCaption(object.Kind), object.GetCaption()));
    found->Refresh();
    return *found;
}

} // namespace quillon
