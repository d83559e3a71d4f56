#include "services/windows.h"

#include "server/class_factory.h"
#include "services/monitor/monitor_window.h"
#include "shell/windows/windows_manager.h"

namespace quillon {

void RegisterServicesWindows()
{
    ClassFactory().RegisterCommand("aSQLMonitor", [] { FindOrCreateForm<TfmOraSQLMonitor>(); });
}

} // namespace quillon
