#include "services/windows.h"

#include "server/class_factory.h"
#include "server/explorer_routes.h"
#include "services/createdb/create_database_wizard.h"
#include "services/gather_stats/gathering_statistics.h"
#include "services/info/database_info_window.h"
#include "services/monitor/monitor_window.h"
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
    ClassFactory().RegisterCommand("aDatabaseStatistics", [] {
        if (TOraDatabase* database = dmGlobal().GetActiveDatabase())
            ShowDatabaseStatistics(*database);
    });
    ClassFactory().RegisterCommand("aAdvancedStatsExpert", [] { ShowGatherStatisticsWizard(nullptr); });
    routes::explorer::GatherStatistics = [](TOraDatabase& database, const QList<TExplorerObject>& objects) {
        OpenStatisticsWizard(database, StatsOperation::Gather, objects);
    };
    routes::explorer::DeleteStatistics = [](TOraDatabase& database, const QList<TExplorerObject>& objects) {
        OpenStatisticsWizard(database, StatsOperation::Delete, objects);
    };
    routes::explorer::ShowDatabaseStatistics = [](TOraDatabase& database, const QList<TExplorerObject>&) {
        ShowDatabaseStatistics(database);
    };
}

} // namespace quillon
