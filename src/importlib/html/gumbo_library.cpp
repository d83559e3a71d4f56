/*
 * Ties the Gumbo bindings to their shared library and feature name.
 */
#include "importlib/html/gumbo_library.h"

#include "foundation/localized_text.h"

namespace quillon {

TGumboLibrary::TGumboLibrary() : TDynamicLibrary(QUILLON_SONAME_GUMBO, Tr("Imports of HTML files")) {}

} // namespace quillon
