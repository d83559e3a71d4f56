#pragma once

namespace quillon {

/// Enters the report designer into the class factory, gives the grid's "Design Report" to it, and lets reports find
/// the sessions of registered databases.
void RegisterReportsWindows();
/// Closes the connections that reports opened through the login prompt for databases that no registration holds.
void ForgetReportLogins();

} // namespace quillon
