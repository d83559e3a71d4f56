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

void ReopenEditor(TOraDatabase& database, CollectionKind kind, const QString& caption)
{
    if (const TOraCollectionItemBase* item = Server().FindObjectByKindAndName(kind, &database, caption))
        ClassFactory().OpenEditor(TExplorerObject::CreateFromItem(*item));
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
        for (const QString& name : section.SubKeyNames()) {
            if (WasOpen(section.SubKey(name)))
                RunReportingErrors([&] { ReopenEditor(database, kind, DecodeRegistryKeyName(name)); });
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
            for (const QString& name : section.SubKeyNames()) {
                if (!items->FindByQualifiedName(DecodeRegistryKeyName(name)))
                    section.SubKey(name).Delete();
            }
        }
    });
}

} // namespace quillon
