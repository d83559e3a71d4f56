/*
 * Hands the base class minizip's library name and the feature that needs it.
 */
#include "importlib/office/unzip_library.h"

#include "foundation/localized_text.h"

namespace quillon {

TUnzipLibrary::TUnzipLibrary() : TDynamicLibrary(QUILLON_SONAME_MINIZIP, Tr("Imports of Office documents")) {}

} // namespace quillon
