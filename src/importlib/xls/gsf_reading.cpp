/*
 * Hands the base class the name of the libgsf library and the feature that needs it.
 */
#include "importlib/xls/gsf_reading.h"

#include "foundation/localized_text.h"

namespace quillon {

TGsfReading::TGsfReading() : TDynamicLibrary(QUILLON_SONAME_LIBGSF_1, Tr("Imports of Excel 97 workbooks")) {}

} // namespace quillon
