#pragma once

// PL/SQL is not compiled here, only looked over: enough to find a unit's arguments, what it uses, and the plainest
// errors (a missing end, table or procedure).

#include "sandbox/statements/objects.h"

namespace quillon::sandbox {

/// Enters a unit, or clears the one that it replaces, and stores its source line by line.
void StoreUnit(TStatement& statement, const TObjectName& name, const std::string& source);
/// Sets the dependencies, errors and status of a stored unit.
void CompileUnit(TStatement& statement, const TObjectName& name, const std::string& type);
/// Reads what follows COMPILE, and compiles the units that it names.
void Recompile(TStatement& statement, const TObjectName& name);

/// Enters the subprograms, arguments and attributes that a source declares; `tokens` is after the unit's name.
void DescribeUnit(TStatement& statement, const TObjectName& name, const std::string& type, TTokens tokens);

} // namespace quillon::sandbox
