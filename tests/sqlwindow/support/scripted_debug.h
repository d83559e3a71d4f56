#pragma once

#include "sandbox/support/sandbox_database.h"

#include <map>
#include <string>
#include <vector>

namespace quillon::test {

/// A line that the debugged program passes.
struct TDebugStop {
    int Line;
    /// A procedure of SCOTT that the block has called; empty for the block.
    std::string Unit{};
    std::map<std::string, std::string> Variables{};
};

/// Gives the sandbox a DBMS_DEBUG that holds the statement matching `target` and plays these lines in each run.
void ScriptDebugger(TSandboxDatabase& sandbox, const QString& target, std::vector<TDebugStop> stops);

} // namespace quillon::test
