#pragma once

#include "sqltext/word_set.h"

namespace quillon {

/// The words of Oracle SQL and PL/SQL that stand in double quotes when DDL uses them as names. Any thread may ask.
const TWordSet& OraReservedWords();

} // namespace quillon
