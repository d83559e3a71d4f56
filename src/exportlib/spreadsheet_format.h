#pragma once

#include "exportlib/export_columns.h"

namespace quillon {

/// The column's format as a spreadsheet's number format; empty for the general one.
QString SpreadsheetFormatOf(const TZundelColumn& column);
/// A date and time format of the foundation's language in a spreadsheet's.
QString SpreadsheetMomentFormat(const QString& format);

} // namespace quillon
