#pragma once

#include "foundation/errors.h"

#include <functional>

namespace quillon {

/// The numbers of the server's errors that the program tells apart.
namespace ora {
inline constexpr int UniqueViolated = 1;
inline constexpr int TableMissing = 942;
inline constexpr int Cancelled = 1013;
inline constexpr int InsufficientPrivileges = 1031;
inline constexpr int NotConnected = 3114;
inline constexpr int CompiledWithErrors = 24344;
inline constexpr int PasswordExpired = 28001;
inline constexpr int PasswordWillExpire = 28002;
} // namespace ora

/// An error of the server or of the Oracle client. Its message begins with "ORA-".
class EOracleError : public EError {
public:
    EOracleError(int code, QString message) : EError(std::move(message)), ErrorCode(code) {}

    /// ORA-03114, for a call on a session that is not logged on, or no longer.
    static EOracleError NotConnected() { return {ora::NotConnected, "ORA-03114: not connected to ORACLE"}; }

    /// The session is gone, and only a new logon helps.
    bool IsConnectionLost() const;

    int ErrorCode;
    /// Where in the statement the server stopped, from 1; both 0 when it does not say.
    int ErrorLine = 0;
    int ErrorPosition = 0;
};

/// Asks the server what a login may be refused, such as a query of a view that it cannot see: an error is a no, but a
/// lost connection still throws.
bool ProbeServer(const std::function<bool()>& ask);

/// No Oracle client can be loaded, or it lacks a function.
class EOracleClientError : public EError {
public:
    using EError::EError;
};

} // namespace quillon
