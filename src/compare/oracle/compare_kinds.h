#pragma once

// The member table of the Oracle compare: for each kind what it registers, how each of its properties is shown,
// compared and copied, and how its scripts are written.

#include "compare/oracle/ora_compare.h"

#include <vector>

namespace quillon {

/// The kinds of the database and their sub-kinds, in the order in which they are compared.
const std::vector<TOraCompareKind>& OraCompareKinds();
/// Whether the object is a primary key constraint.
bool IsPrimaryKeyConstraint(TMetaObject& object);

} // namespace quillon
