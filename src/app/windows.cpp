#include "app/windows.h"

#include "shell/windows.h"

namespace quillon {

void RegisterAllWindows()
{
    RegisterShellWindows();
}

} // namespace quillon
