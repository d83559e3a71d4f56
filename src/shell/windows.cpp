#include "shell/windows.h"

#include "shell/windows/tool_window.h"

namespace quillon {

void RegisterShellWindows()
{
    routes::OpenToolWindow = [](WindowId tool, TOraDatabase& database) { OpenToolWindowOfKind(tool, &database); };
}

} // namespace quillon
