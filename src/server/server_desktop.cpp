// The stored windows of a database.

#include "foundation/escapes.h"
#include "foundation/messages.h"
#include "metadata/core/collection.h"
#include "metadata/database/database.h"
#include "platform/registry.h"
#include "server/class_factory.h"
#include "server/server.h"
#include "server/stored_objects.h"

namespace quillon {
namespace {

using enum CollectionKind;

// Each row ties a tool window to the section, below the database's forms key, whose IsActive flag
// tells whether it was open. Two sections lead to Designer, and RestoreDesktop looks at each row
// by itself.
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

} // namespace

// Tool windows come first, then object editors kind by kind as RestoreOrder lists them. Each
// window has a RunReportingErrors call of its own, so a failure is dealt with per window and not
// around the whole loop.
void TOraServer::RestoreDesktop(TOraDatabase& database) const
{
    const TRegistryKey forms(GetDatabaseFormsKey(database));
    for (const auto& tool : ToolSections) {
        // The route is tested before it is called because it may be unset. The registry is read
        // last, only for a tool that could be opened.
        if (routes::OpenToolWindow && ClassFactory().Has(tool.Tool) && WasOpen(forms.SubKey(tool.Section)))
            RunReportingErrors([&] { routes::OpenToolWindow(tool.Tool, database); });
    }
    TStoredObjects stored(database);
    for (const CollectionKind kind : RestoreOrder) {
        // Kinds without an editor are passed over before their registry section is opened.
        if (!ClassFactory().CanOpenEditor(CollectionKindToObjectKind(kind)))
            continue;
        const TRegistryKey section = forms.SubKey(GetKindStorageFolder(kind));
        for (const QString& name : section.SubKeyNames()) {
            if (!WasOpen(section.SubKey(name)))
                continue;
            RunReportingErrors([&] {
                // Key names are stored encoded and must be decoded before the lookup. A window
                // whose object is not found is skipped, and its settings stay until
                // PurgeWindowSettings removes them.
                if (const auto key = stored.Find(CollectionKindToObjectKind(kind), DecodeRegistryKeyName(name)))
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
    TStoredObjects stored(database);
    forms.Registry().Transaction([&] {
        for (const CollectionKind kind : RestoreOrder) {
            TOraCollectionBase* items = database.GetCollection(kind);
            // Only a loaded list of names can prove that an object is gone: against an unloaded
            // one, every stored key would look stale. Kinds named by their parent are left alone
            // too.
            if (!items || !items->IsNamesRefreshed() || IsNamedByParent(CollectionKindToObjectKind(kind)))
                continue;
            const TRegistryKey section = forms.SubKey(GetKindStorageFolder(kind));
            const QHash<QString, TObjectKey>& listed = stored.Listed(CollectionKindToObjectKind(kind));
            for (const QString& name : section.SubKeyNames()) {
                if (!listed.contains(DecodeRegistryKeyName(name)))
                    section.SubKey(name).Delete();
            }
        }
    });
}

} // namespace quillon
