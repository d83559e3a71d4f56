/*
 * Runs the registration of each folder in turn and then gives the table editor its ways into
 * windows that belong to other folders.
 */
#include "app/windows.h"

#include "compare/windows.h"
#include "datagrid/windows.h"
#include "designer/windows.h"
#include "editors/tables/table_routes.h"
#include "editors/views/view_editor.h"
#include "editors/windows.h"
#include "explorer/windows.h"
#include "netconfig/windows.h"
#include "options/windows.h"
#include "querybuilder/windows.h"
#include "registration/windows.h"
#include "reports/windows.h"
#include "services/windows.h"
#include "shell/windows.h"
#include "sqleditor/editor_globals.h"
#include "sqleditor/script/script_window.h"
#include "sqlwindow/restore_point.h"
#include "sqlwindow/windows.h"
#include "transfer/windows.h"

namespace quillon {

void RegisterAllWindows()
{
    RegisterShellWindows();
    RegisterSqlEditorWindows();
    RegisterScriptWindow();
    RegisterEditorsWindows();
    RegisterServicesWindows();
    RegisterReportsWindows();
    RegisterTransferWindows();
    RegisterCompareWindows();
    RegisterDesignerWindows();
    RegisterDataGridWindows();
    RegisterSqlWindowWindows();
    RegisterQueryBuilderWindows();
    RegisterNetConfigWindows();
    RegisterRegistrationWindows();
    RegisterExplorerWindows();
    RegisterOptionsWindows();

    // What the table editor opens in folders that stand beside it.
    routes::tables::AddRestorePoint = TfmAddRestorePoint::ShowDialog;
    // The test comes after the registrations above, since one of them may set this route. Where it
    // is empty, the table editor's own route is left as it was. The handler reads the general
    // route again at each call and passes the code of the Tables kind to it.
    if (routes::ShowEnvironmentOptions)
        routes::tables::ShowTableEditorOptions = [] {
            routes::ShowEnvironmentOptions(KindCode(CollectionKind::Tables));
        };
}

} // namespace quillon
