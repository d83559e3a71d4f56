/*
 * Passes the libssh soname and the feature's name to the base.
 */
#include "server/tunnel/ssh_library.h"

#include "foundation/localized_text.h"

namespace quillon {

TSshLibrary::TSshLibrary() : TDynamicLibrary(QUILLON_SONAME_LIBSSH, Tr("SSH tunnels")) {}

} // namespace quillon
