/*
 * Holds the process's one set of hooks, made on first use.
 */
#include "shell/hooks.h"

namespace quillon {

TShellHooks& ShellHooks()
{
    static TShellHooks hooks;
    return hooks;
}

} // namespace quillon
