/*
 * Connects the network configuration windows to commands and explorer routes. Commands work on the
 * active database, routes on the one they are handed.
 */
#include "netconfig/windows.h"

#include "metadata/database/database.h"
#include "netconfig/client_checker.h"
#include "netconfig/sqlnet_window.h"
#include "netconfig/tns_window.h"
#include "server/explorer_routes.h"
#include "settings/app_settings.h"
#include "shell/global_data.h"

namespace quillon {
namespace {

// Without a database the name is empty, which the editors accept as a home of its own meaning.
QString HomeOf(const TOraDatabase* database)
{
    return database ? *database->DatabaseOracleHome : QString();
}

bool OpensModally()
{
    return !GetOraAppSettings().GetWindowsOptions().MDIStyle;
}

} // namespace

void RegisterNetConfigWindows()
{
    // The database and the window style are read inside the function, so each call uses their
    // current state, not that at registration.
    ClassFactory().RegisterCommand("aTNSEditor",
                                   [] { ShowTNSNamesEditor(HomeOf(dmGlobal().GetActiveDatabase()), OpensModally()); });
    ClassFactory().RegisterCommand("aClientChecker", ShowClientCheckerDialog);

    routes::explorer::EditTnsNames = [](TOraDatabase& database, const QList<TExplorerObject>&) {
        ShowTNSNamesEditor(HomeOf(&database), OpensModally());
    };
    routes::explorer::EditSqlNet = [](TOraDatabase& database, const QList<TExplorerObject>&) {
        ShowSqlNetEditor(HomeOf(&database), OpensModally());
    };
    routes::explorer::CheckClient = [](TOraDatabase&, const QList<TExplorerObject>&) { ShowClientCheckerDialog(); };
}

} // namespace quillon
