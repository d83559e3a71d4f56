#pragma once

#include "dataset/memory_data_set.h"
#include "reportengine/prepared_pages.h"

namespace quillon {

/// The texts of prepared pages as a table, for the formats that hold rows and columns: a row for each line of a page,
/// page after page, and a column for each place across the report at which texts begin, from left to right.
std::unique_ptr<TMemoryDataSet> PagesAsTable(const TPreparedReport& report);

} // namespace quillon
