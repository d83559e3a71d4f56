#pragma once

#include "settings/report_options.h"

#include <span>

namespace quillon {

/// A look of the printed pages that the user can pick at once. It sets only the settings it is about.
struct TPrintStyle {
    const char* Name;
    const char* Caption;
    void (*Apply)(TBaseReportOptions& options);
};

std::span<const TPrintStyle> PrintStyles();

} // namespace quillon
