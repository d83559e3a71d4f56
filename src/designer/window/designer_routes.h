#pragma once

#include "server/class_factory.h"

namespace quillon {

class TvDBDModel;

namespace routes::designer {

/// The display options of the model's current page, started from the page's own; true on OK.
inline Route<bool(TvDBDModel& model)> ShowPageOptions;

} // namespace routes::designer
} // namespace quillon
