#pragma once

// The block that calls a stand-alone procedure or function.

#include "oracle/variables.h"

namespace quillon {

class TOraArgumentBase;
class TOraRoutine;

/// With its colon.
QString VariableNameOf(const TOraArgumentBase& argument);
/// One for each argument, in their order. Throws for a type that cannot be bound.
TOracleVariables DeclareArgumentVariables(TOraRoutine& routine);
QString BuildCallBlock(TOraRoutine& routine);
/// The same for the debugger, with a function's result in a local variable.
QString BuildDebugScript(TOraRoutine& routine);

} // namespace quillon
