/*
 * Makes the registration windows reachable from the rest of the program. One function files three
 * window classes in the class factory under their ids and points the route variables at this
 * module's dialogs, so a caller needs only an id or a route. A route called before the function
 * has run does not lead here.
 */
#include "registration/windows.h"

#include "metadata/database/database.h"
#include "registration/database_manager.h"
#include "registration/database_options.h"
#include "registration/favorite_editor.h"
#include "registration/login_dialog.h"
#include "registration/ora_wizard.h"
#include "server/explorer_routes.h"

namespace quillon {

void RegisterRegistrationWindows()
{
    ClassFactory().Register<TfmOraRegDBWizard>(WindowId::RegistrationWizard);
    ClassFactory().Register<TfmOraRegDBOptions>(WindowId::DatabaseOptionsDialog);
    ClassFactory().Register<TfmOraDBManager>(WindowId::RegistrationManager);

    routes::AskDatabaseLogin = AskDatabaseLogin;
    routes::explorer::AskRegistrations = AskRegistrations;
    routes::explorer::EditRegistration = [](TOraDatabase& database, int page) {
        return ShowRegistrationDialog(database, page);
    };
    routes::explorer::EditNewRegistration = ShowNewRegistrationDialog;
    routes::explorer::ShowRegistrationManager = ShowOraDBManager;
    routes::explorer::EditFavoriteQuery = [](TExplorerObject& query, bool isNew) {
        return RunDialog<TfmFavoriteEditor>(query, isNew);
    };
}

} // namespace quillon
