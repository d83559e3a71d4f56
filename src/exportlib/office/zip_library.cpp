/*
 * Hands the base class minizip's library name and the feature needing it.
 */
#include "exportlib/office/zip_library.h"

#include "foundation/localized_text.h"

namespace quillon {

TZipLibrary::TZipLibrary() : TDynamicLibrary(QUILLON_SONAME_MINIZIP, Tr("Exports to Office documents")) {}

} // namespace quillon
