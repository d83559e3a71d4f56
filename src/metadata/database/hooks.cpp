/*
 * Keeps the process's single set of hooks, created on first use.
 */
#include "metadata/database/hooks.h"

namespace quillon {

TMetadataHooks& MetadataHooks()
{
    static TMetadataHooks hooks;
    return hooks;
}

} // namespace quillon
