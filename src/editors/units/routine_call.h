#pragma once

// The statements that call a stand-alone procedure or function, and that prepare a unit for the debugger.

#include "oracle/variables.h"

namespace quillon {

class TExplorerObject;
class TOraArgumentBase;
class TOraRoutine;

/// With its colon.
QString VariableNameOf(const TOraArgumentBase& argument);
/// One for each argument, in their order. Throws for a type that cannot be bound.
TOracleVariables DeclareArgumentVariables(TOraRoutine& routine);
QString BuildCallBlock(TOraRoutine& routine);
/// The same for the debugger, with a function's result in a local variable.
QString BuildDebugScript(TOraRoutine& routine);
/// The result type is empty for a procedure.
QString BuildDebugScript(const QString& qualifiedName, const QStringList& variables, const QString& resultType);
/// None for a kind that cannot be compiled with debug information.
QStringList BuildCompileDebugStatements(const TExplorerObject& object);

} // namespace quillon
