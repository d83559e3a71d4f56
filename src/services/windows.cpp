#include "services/windows.h"

#include "server/class_factory.h"
#include "server/explorer_routes.h"
#include "services/createdb/create_database_wizard.h"
#include "services/info/database_info_window.h"
#include "services/jobs/job_manager_window.h"
#include "services/monitor/monitor_window.h"
#include "services/profiler/profiler_window.h"
#include "services/statistics/statistics_window.h"
#include "shell/global_data.h"
#include "shell/windows/windows_manager.h"

namespace quillon {

void RegisterServicesWindows()
{
    ClassFactory().RegisterCommand("aSQLMonitor", [] { FindOrCreateForm<TfmOraSQLMonitor>(); });
    ClassFactory().RegisterCommand("aShowDatabaseInfo", [] {
        if (TOraDatabase* database = dmGlobal().GetActiveDatabase())
            ShowDatabaseInfo(*database);
    });
    routes::explorer::ShowDatabaseInfo = [](TOraDatabase& database, const QList<TExplorerObject>&) {
        ShowDatabaseInfo(database);
    };
    routes::explorer::CreateDatabase = [](TOraDatabase& registration) {
        return ShowCreateDatabaseWizard(registration);
    };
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
    routes::explorer::ShowDatabaseStatistics = [](TOraDatabase& database, const QList<TExplorerObject>&) {
        ShowDatabaseStatistics(database);
    };
}

} // namespace quillon
