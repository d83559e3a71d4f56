#pragma once

#include <string_view>

namespace quillon::sandbox {

class TSession;

/// While the session's profiler is started, records an anonymous block as a unit of the run, with a line for each
/// line of its text; one that calls the profiler is its own unit DBMS_PROFILER.
void RecordProfiledBlock(TSession& session, std::string_view block);

} // namespace quillon::sandbox
