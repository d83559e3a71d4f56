/*
 * Joins this folder's windows and wizards to the rest of the program in two ways. Named commands
 * in the class factory take no arguments, so they use the active database, pass it on even when it
 * is null, or start a wizard with no database. Routes are function variables that other folders
 * call with a database or object of their own, so those callers need not include the window
 * headers. Both lead to the same Show functions, and the lambdas capture nothing, so they can be
 * kept for as long as the program runs.
 */
#include "services/windows.h"

#include "editors/framework/routes.h"
#include "editors/tables/table_routes.h"
#include "server/class_factory.h"
#include "server/explorer_routes.h"
#include "services/backup/backup_wizard.h"
#include "services/backup/restore_wizard.h"
#include "services/createdb/create_database_wizard.h"
#include "services/flashback/flashback_wizard.h"
#include "services/gather_stats/gathering_statistics.h"
#include "services/grants/grant_manager_window.h"
#include "services/info/database_info_window.h"
#include "services/instances/instance_window.h"
#include "services/jobs/job_manager_window.h"
#include "services/monitor/monitor_window.h"
#include "services/profiler/profiler_window.h"
#include "services/recompile/recompile_window.h"
#include "services/statistics/statistics_window.h"
#include "services/tables/constraints_wizard.h"
#include "services/tables/truncate_wizard.h"
#include "services/tkprof/tkprof_wizard.h"
#include "shell/global_data.h"
#include "shell/windows/windows_manager.h"

namespace quillon {

// Must run before a command or route is used. Calling it again assigns the same routes once more.
void RegisterServicesWindows()
{
    ClassFactory().RegisterCommand("aSQLMonitor", [] { FindOrCreateForm<TfmOraSQLMonitor>(); });
    ClassFactory().RegisterCommand("aShowDatabaseInfo", [] {
        // The window functions that take a reference need a real database, so the command does
        // nothing when none is active. The other commands that dereference the pointer have the
        // same guard.
        if (TOraDatabase* database = dmGlobal().GetActiveDatabase())
            ShowDatabaseInfo(*database);
    });
    // The selected objects are ignored here, because the window is about the database as a whole.
    routes::explorer::ShowDatabaseInfo = [](TOraDatabase& database, const QList<TExplorerObject>&) {
        ShowDatabaseInfo(database);
    };
    routes::explorer::CreateDatabase = [](TOraDatabase& registration) {
        // The result goes back to the explorer, unlike that of the other routes, which return
        // nothing.
        return ShowCreateDatabaseWizard(registration);
    };
    ClassFactory().RegisterCommand("aGrantManager", [] {
        // ObjectKind::None makes a key that names only the database, so no object is chosen
        // beforehand.
        if (TOraDatabase* database = dmGlobal().GetActiveDatabase())
            ShowGrantManager({database, ObjectKind::None});
    });
    routes::ShowGrantManager = [](const TObjectKey& object) { ShowGrantManager(object); };
    routes::tables::ShowGrantManager = [](const TExplorerObject& table) { ShowGrantManager(table); };
    ClassFactory().RegisterCommand("aJobManager", [] {
        if (TOraDatabase* database = dmGlobal().GetActiveDatabase())
            ShowJobManager(*database);
    });
    routes::explorer::ShowJobManager = [](TOraDatabase& database, const QList<TExplorerObject>&) {
        ShowJobManager(database);
    };
    ClassFactory().RegisterCommand("aPLSQLProfiler", [] {
        if (TOraDatabase* database = dmGlobal().GetActiveDatabase())
            ShowPLSQLProfiler(*database);
    });
    ClassFactory().RegisterCommand("aDatabaseStatistics", [] {
        if (TOraDatabase* database = dmGlobal().GetActiveDatabase())
            ShowDatabaseStatistics(*database);
    });
    // Passes null even when a database is active, so the choice is left to the wizard. The
    // explorer routes below hand over their own database instead.
    ClassFactory().RegisterCommand("aAdvancedStatsExpert", [] { ShowGatherStatisticsWizard(nullptr); });
    // Gathering and deleting share one wizard, and the StatsOperation value alone tells them
    // apart.
    routes::explorer::GatherStatistics = [](TOraDatabase& database, const QList<TExplorerObject>& objects) {
        OpenStatisticsWizard(database, StatsOperation::Gather, objects);
    };
    routes::explorer::DeleteStatistics = [](TOraDatabase& database, const QList<TExplorerObject>& objects) {
        OpenStatisticsWizard(database, StatsOperation::Delete, objects);
    };
    routes::explorer::ShowDatabaseStatistics = [](TOraDatabase& database, const QList<TExplorerObject>&) {
        ShowDatabaseStatistics(database);
    };
    ClassFactory().RegisterCommand("aInstanceManager", [] { ShowInstanceManager(); });
    // No guard is needed, since ShowTKProfWizard accepts null and then opens nothing.
    ClassFactory().RegisterCommand("aTKProfWizard", [] { ShowTKProfWizard(dmGlobal().GetActiveDatabase()); });
    // The empty list means that no table was picked; the explorer route passes its selection
    // instead.
    ClassFactory().RegisterCommand("aTruncate", [] { ShowTruncateWizard(dmGlobal().GetActiveDatabase(), {}); });
    routes::explorer::Truncate = [](TOraDatabase& database, const QList<TExplorerObject>& objects) {
        ShowTruncateWizard(&database, objects);
    };
    routes::tables::TruncateTable = [](const TExplorerObject& table) { ShowTruncateWizardFor(table); };
    ClassFactory().RegisterCommand("aEnableDisableConstraints", [] {
        ShowEnableDisableConstraintsWizard(dmGlobal().GetActiveDatabase(), false, {});
    });
    // The explorer's nodes are chosen only when they are tables; on the database node it opens on the tables page.
    routes::explorer::EnableDisableConstraints = [](TOraDatabase& database, const QList<TExplorerObject>& objects) {
        // One object of another kind drops the whole selection: two tables and a view give an
        // empty list, not the two tables. An empty selection passes the test too, but gives an
        // empty list either way.
        const bool tables = std::ranges::all_of(
            objects, [](const TExplorerObject& object) { return object.Kind == ObjectKind::Table; });
        ShowEnableDisableConstraintsWizard(&database, true, tables ? objects : QList<TExplorerObject>());
    };
    ClassFactory().RegisterCommand("aBackupDatabase", [] { ShowBackupWizard(nullptr); });
    routes::explorer::BackupDatabase = [](TOraDatabase& database, const QList<TExplorerObject>&) {
        ShowBackupWizard(&database);
    };
    ClassFactory().RegisterCommand("aFlashback", [] { ShowFlashbackWizard(nullptr); });
    ClassFactory().RegisterCommand("aRestoreDatabase", [] { ShowRestoreWizard(nullptr); });
    routes::explorer::RestoreDatabase = [](TOraDatabase& database, const QList<TExplorerObject>&) {
        ShowRestoreWizard(&database);
    };
    ClassFactory().RegisterCommand("aRecompileInvalidObjects", [] {
        if (TOraDatabase* database = dmGlobal().GetActiveDatabase())
            ShowRecompileTool(*database);
    });
    // Without objects the tool is for the whole database; with them it shows their trees of invalid dependencies.
    routes::explorer::RecompileObjects = [](TOraDatabase& database, const QList<TExplorerObject>& objects) {
        // An empty list must take the first branch, because the second tool works from the chosen
        // objects.
        if (objects.isEmpty())
            ShowRecompileTool(database);
        else
            RecompileObjectsDependencies(database, objects, false);
    };
    // An object that has no database is skipped silently.
    routes::RecompileDependencies = [](const TExplorerObject& object, bool withDebugInfo) {
        if (TOraDatabase* database = object.Database())
            RecompileObjectDependencies(*database, object, withDebugInfo);
    };
}

} // namespace quillon
