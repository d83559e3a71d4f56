#include "importlib/access/mdb_library.h"

#include "foundation/localized_text.h"

namespace quillon {

TMdbLibrary::TMdbLibrary() : TDynamicLibrary(QUILLON_SONAME_LIBMDB, Tr("Imports of Access databases")) {}

} // namespace quillon
