#pragma once

// What the generators of tables and views need of that of a constraint.

namespace quillon {

class TOraConstraintBase;
class TOraScriptGeneratorBase;

/// Whether the constraint has a clause of its own in the CREATE of its parent. The NOT NULL of a column, a view's WITH
/// options and what the server made by itself have none.
bool CanWriteInline(TOraConstraintBase& constraint);

/// Adds that clause as lines. The primary key of an index-organized table goes on to close the column list and write
/// ORGANIZATION INDEX, so it must come last.
void WriteInlineClause(TOraScriptGeneratorBase& generator, TOraConstraintBase& constraint);

} // namespace quillon
