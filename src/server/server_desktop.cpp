// The stored windows of a database.

#include "foundation/escapes.h"
#include "foundation/messages.h"
#include "metadata/core/collection.h"
#include "metadata/database/database.h"
#include "platform/registry.h"
#include "server/class_factory.h"
#include "server/server.h"

namespace quillon {
namespace {

using enum CollectionKind;

constexpr struct {
    WindowId Tool;
    const char* Section;
} ToolSections[] = {
    {WindowId::Designer, "DBTools\\VisualDD"},
    {WindowId::Designer, "DBTools\\VisualDD_50"},
    {WindowId::QueryBuilder, "DBTools\\SQLBuilder"},
    {WindowId::SqlEditor, "DBTools\\SQLEditor"},
};

// clang-format off
constexpr CollectionKind RestoreOrder[] = {
    Reports, Checks, ForeignKeys, Keys, RedoLogGroups, RollbackSegments, Tablespaces, ResourcePlans, ConsumerGroups,
    Profiles, Roles, Users, DatabaseTriggers, Contexts, Dimensions, Operators, IndexTypes, JavaResources, JavaClasses,
    JavaSources, Directories, Libraries, ArrayTypes, ObjectTypeBodies, ObjectTypes, DatabaseLinks, Synonyms,
    MaterializedViewLogs, MaterializedViews, Clusters, Sequences, PackageBodies, Packages, Indexes, Triggers, Functions,
    Procedures, Views, Tables, SchedulerSchedules, SchedulerPrograms, SchedulerChains, SchedulerJobClasses,
    SchedulerJobs, SchedulerWindows, SchedulerWindowGroups, Queues, QueueTables,
};
// clang-format on

bool WasOpen(const TRegistryKey& window)
{
    return window.ReadBool("IsActive");
}

/// The objects of a database-wide list by the captions that their windows are stored under. Stored keys are never
/// split: each is compared with the captions that the keys make.
QHash<QString, TObjectKey> ObjectsByCaption(TOraCollectionBase& items)
{
    QHash<QString, TObjectKey> objects;
    for (const TOraCollectionItemBase& item : items) {
        const TObjectKey key = TObjectKey::Of(item);
        objects.insert(key.GetCaption(), key);
    }
    return objects;
}

/// A part of a table, whose caption ends in its table's: "PK on SCOTT.EMP".
TObjectKey FindStoredPart(TOraDatabase& database, ObjectKind kind, const QString& caption)
{
    const TObjectKey sample(&database, kind);
    TOraCollectionBase* parents = database.GetCollection(ObjectKindToCollectionKind(sample.GetParent().Kind));
    if (!parents)
        return {};
    for (const TOraCollectionItemBase& parent : parents->EnsureNamesRefreshed()) {
        const TObjectKey parentKey = TObjectKey::Of(parent);
        const QString ending = Server().BuildQualifiedName(kind, parentKey.Owner, QString(), parentKey.Name);
        if (caption.size() > ending.size() && caption.endsWith(ending)) {
            TObjectKey key(&database, kind, caption.chopped(ending.size()), parentKey.Owner);
            key.SetParent(parentKey.Kind, parentKey.Name, parentKey.Owner);
            if (key.FindMetaObject())
                return key;
        }
    }
    return {};
}

/// Null when the database has none of that caption.
std::optional<TObjectKey> FindStoredObject(TOraDatabase& database, CollectionKind kind, const QString& caption,
                                           QHash<QString, TObjectKey>& listed)
{
    const ObjectKind objectKind = CollectionKindToObjectKind(kind);
    if (Server().IsNamedByParent(objectKind)) {
        TObjectKey key = FindStoredPart(database, objectKind, caption);
        return key.IsEmpty() ? std::nullopt : std::optional(key);
    }
    TOraCollectionBase* items = listed.isEmpty() ? database.GetCollection(kind) : nullptr;
    if (items)
        listed = ObjectsByCaption(items->EnsureNamesRefreshed());
    const auto found = listed.constFind(caption);
    return found == listed.cend() ? std::nullopt : std::optional(*found);
}

} // namespace

void TOraServer::RestoreDesktop(TOraDatabase& database) const
{
    const TRegistryKey forms(GetDatabaseFormsKey(database));
    for (const auto& tool : ToolSections) {
        if (routes::OpenToolWindow && ClassFactory().Has(tool.Tool) && WasOpen(forms.SubKey(tool.Section)))
            RunReportingErrors([&] { routes::OpenToolWindow(tool.Tool, database); });
    }
    for (const CollectionKind kind : RestoreOrder) {
        if (!ClassFactory().CanOpenEditor(CollectionKindToObjectKind(kind)))
            continue;
        const TRegistryKey section = forms.SubKey(GetKindStorageFolder(kind));
        QHash<QString, TObjectKey> listed;
        for (const QString& name : section.SubKeyNames()) {
            if (!WasOpen(section.SubKey(name)))
                continue;
            RunReportingErrors([&] {
                if (const auto key = FindStoredObject(database, kind, DecodeRegistryKeyName(name), listed))
                    ClassFactory().OpenEditor(*key);
            });
        }
    }
}

void TOraServer::PurgeWindowSettings(TOraDatabase& database) const
{
    // Under a restriction, an object that is not listed may well exist.
    if (database.SchemasRestricted)
        return;
    const TRegistryKey forms(GetDatabaseFormsKey(database));
    forms.Registry().Transaction([&] {
        for (const CollectionKind kind : RestoreOrder) {
            TOraCollectionBase* items = database.GetCollection(kind);
            if (!items || !items->IsNamesRefreshed() || IsNamedByParent(CollectionKindToObjectKind(kind)))
                continue;
            const TRegistryKey section = forms.SubKey(GetKindStorageFolder(kind));
            const QHash<QString, TObjectKey> listed = ObjectsByCaption(*items);
            for (const QString& name : section.SubKeyNames()) {
                if (!listed.contains(DecodeRegistryKeyName(name)))
                    section.SubKey(name).Delete();
            }
        }
    });
}

} // namespace quillon
