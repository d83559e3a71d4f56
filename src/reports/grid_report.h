#pragma once

#include "reportengine/report.h"

namespace quillon {

class TDataSet;

/// A report of the rows of a grid, known to it as "Grid": a title, the captions of the visible columns, a row for each
/// record, and the page numbers, for the designer to start from.
TReport MakeGridReport(const TDataSet& rows, const QString& title);

} // namespace quillon
