#include "app/windows.h"

#include "services/windows.h"
#include "datagrid/windows.h"
#include "shell/windows.h"
#include "sqleditor/editor_globals.h"
#include "sqleditor/script/script_window.h"

namespace quillon {

void RegisterAllWindows()
{
    RegisterShellWindows();
    RegisterSqlEditorWindows();
    RegisterScriptWindow();
    RegisterServicesWindows();
    RegisterDataGridWindows();
}

} // namespace quillon
