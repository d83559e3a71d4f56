#pragma once

// Choices that both the settings and the databases know.

#include "foundation/enum_set.h"

namespace quillon {

/// When the rows of a result are counted; grcSometimes is for quick queries.
QUILLON_ENUM(TGetRecordsCountMode, grcNever, grcAlways, grcSometimes);

/// Which way dependencies are followed: to the objects that depend on one, or to those that it depends on.
QUILLON_ENUM(TDependencyType, dtBoth, dtDependent, dtDependOn);

} // namespace quillon
