#pragma once

#include "exportlib/format_options.h"

namespace quillon {

/// The formats that the export wizards start with, and whether the wizards write what the user types back here. Those
/// without a default of their own here take the regional ones, and the float and currency formats start empty.
struct TBaseDataExportOptions : TExportFormats {
    TBaseDataExportOptions();

    Option<bool> AutoSaveFormat{this, "AutoSaveFormat", true};
};

} // namespace quillon
