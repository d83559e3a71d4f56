#pragma once

#include "exportlib/export_columns.h"

namespace quillon {

/// The column's format as a spreadsheet's number format; empty for the general one.
QString SpreadsheetFormatOf(const TZundelColumn& column);

} // namespace quillon
