#pragma once

// The words that the tokenizer of each dialect reports as keywords.

#include "sqltext/word_set.h"

namespace quillon {

const TWordSet& OraKeywords();
const TWordSet& MySQLKeywords();
const TWordSet& PgSQLKeywords();
const TWordSet& IBKeywords();
const TWordSet& MSSQLKeywords();
const TWordSet& DB2Keywords();

} // namespace quillon
