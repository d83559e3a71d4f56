/*
 * Names the library to load and the feature that needs it.
 */
#include "exportlib/xls/gsf_writing.h"

#include "foundation/localized_text.h"

namespace quillon {

TGsfWriting::TGsfWriting() : TDynamicLibrary(QUILLON_SONAME_LIBGSF_1, Tr("Exports to Excel 97 workbooks")) {}

} // namespace quillon
