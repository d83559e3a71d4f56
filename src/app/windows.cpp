#include "app/windows.h"

#include "datagrid/windows.h"
#include "editors/windows.h"
#include "explorer/windows.h"
#include "netconfig/windows.h"
#include "options/windows.h"
#include "registration/windows.h"
#include "services/windows.h"
#include "shell/windows.h"
#include "sqleditor/editor_globals.h"
#include "sqleditor/script/script_window.h"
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
    RegisterTransferWindows();
    RegisterDataGridWindows();
    RegisterSqlWindowWindows();
    RegisterNetConfigWindows();
    RegisterRegistrationWindows();
    RegisterExplorerWindows();
    RegisterOptionsWindows();
}

} // namespace quillon
