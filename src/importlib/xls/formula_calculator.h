#pragma once

#include "importlib/xls/xls_file.h"

namespace quillon {

/// Computes a formula cell for a preview: constants, references to numbers on its own sheet, the operators and a few
/// functions. Any other function gives a text such as "[Unknown func VLOOKUP]". The result is a double, a bool, a text
/// or nothing; see FormulaResultText. Throws EError for what cannot be computed, such as a division by zero.
QVariant Evaluate(const TxlsWorkbook& workbook, const TxlsWorkSheet& sheet, const TbiffCell& cell);

} // namespace quillon
