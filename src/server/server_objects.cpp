// How the server object finds objects.

#include "controls/core/busy_cursor.h"
#include "foundation/localized_text.h"
#include "metadata/core/names.h"
#include "metadata/database/database.h"
#include "metadata/reports/report.h"
#include "server/server.h"

namespace quillon {
namespace {

// Without an owner, the current user's object wins over one of the same name elsewhere, and only
// then is the name looked up without an owner. Collections that do not use name spaces ignore the
// owner.
TOraCollectionItemBase* FindInCollection(TOraCollectionBase& items, const QString& name, const QString& owner)
{
    if (!items.UsesNameSpaces())
        return items.FindItem(name);
    if (owner.isEmpty()) {
        TOraCollectionItemBase* own = items.FindItem(name, items.GetDatabase().GetCurrentUserName());
        return own ? own : items.FindItem(name);
    }
    return items.FindItem(name, owner);
}

// A key that states its parent's kind gets a single lookup, even if that finds nothing. Only a key
// without it goes on to the other kinds.
TOraCollectionItemBase* FindParent(const TObjectKey& object)
{
    TObjectKey parent = object.GetParent();
    if (TOraCollectionItemBase* item = parent.FindMetaObject(); item || object.ParentKind != ObjectKind::None)
        return item;
    // The usual parent is a table, but a key without the parent's kind may stand for a part of a view.
    for (const ObjectKind kind : {ObjectKind::View, ObjectKind::MaterializedView}) {
        parent.Kind = kind;
        if (TOraCollectionItemBase* item = parent.FindMetaObject())
            return item;
    }
    return nullptr;
}

// The cast requires the collection of reports, so the caller checks IsReportKind first. A report
// not found under its type is looked up by name alone.
TOraCollectionItemBase* FindReport(TOraCollectionBase& items, const TObjectKey& object)
{
    const auto type = static_cast<ReportType>(ReportTypeOfKind(object.Kind));
    TOraCollectionItemBase* report = static_cast<TOraReports&>(items).FindByName(object.Name, type);
    return report ? report : items.FindItem(object.Name);
}

} // namespace

// Can return null, either for want of a database or because the database has no collection of that
// kind. A refresh is skipped while disconnected, and the collection is returned as it stands.
TOraCollectionBase* TOraServer::GetKindCollection(CollectionKind kind, TOraDatabase* database, bool refresh) const
{
    TOraCollectionBase* items = database ? database->GetCollection(kind) : nullptr;
    if (items && refresh && database->IsConnected())
        items->RefreshUnlessRecent();
    return items;
}

TOraCollectionBase* TOraServer::GetSubObjectCollection(TOraCollectionItemBase& item, CollectionKind kind) const
{
    // Unique keys live in the same sub-collection as the other keys, so their own kind must not be
    // asked for.
    return item.GetSubCollection(kind == CollectionKind::UniqueKeys ? CollectionKind::Keys : kind);
}

// Looks inside the parent first, if the key names one that can be used, and then in the database's
// own collection.
TOraCollectionItemBase* TOraServer::FindObjectByExplorerObject(const TObjectKey& object) const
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
            // Such a child ends the search here even when it is missing, because a child of the
            // same name under another parent would be the wrong object. Other kinds go on to the
            // database's collection.
            if (item || IsNamedByParent(object.Kind))
                return item;
        }
    }
    TOraCollectionBase* items = database->GetCollection(kind);
    if (!items)
        return nullptr;
    return IsReportKind(object.Kind) ? FindReport(*items, object) : FindInCollection(*items, object.Name, object.Owner);
}

TOraCollectionBase* TOraServer::GetTableColumns(const TObjectKey& table) const
{
    for (const ObjectKind kind : {ObjectKind::Table, ObjectKind::View}) {
        // The kind in the caller's key is replaced, so any key with the right name and owner will
        // do. A table is tried before a view.
        TObjectKey key = table;
        key.Kind = kind;
        TOraCollectionItemBase* item = key.FindMetaObject();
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
    // Oracle stores unquoted names in upper case, so a word without quotes is raised before the
    // lookup; one with quotes keeps its case.
    const TObjectNameParts parts = GetObjectDisplayName(ObjectKind::None, word.contains(u'"') ? word : word.toUpper());
    // A bare name may mean the user's own object or a public one; a qualified name is looked for
    // under its schema alone.
    const QStringList owners =
        parts.Schema.isEmpty() ? QStringList{database->GetCurrentUserName(), PublicOwner} : QStringList{parts.Schema};
    return std::ranges::any_of(database->GetCollections(), [&](const TOraCollectionBase* items) {
        return items->UsesNameSpaces() && std::ranges::any_of(owners, [&](const QString& owner) {
                   return items->FindLoadedItem(parts.Name, owner) != nullptr;
               });
    });
}

QString TOraServer::GetObjectDDL(const TObjectKey& object, bool refresh) const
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

// The caller must go on with the returned reference, which is another object if the item had to be
// looked up again by name.
TOraCollectionItemBase& ReloadMetaObject(TOraCollectionItemBase& item)
{
    TOraCollectionBase& items = item.GetOwnerCollection();
    // Name, owner and key are copied before anything is refreshed. RefreshNames may replace the
    // collection's items, so the old reference is not used after it.
    const QString name = item.GetOriginalName();
    const QString owner = item.NameSpace();
    const TObjectKey object = TObjectKey::Of(item);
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
