#pragma once

#include "foundation/enum_set.h"

namespace quillon {

QUILLON_ENUM(TConnectAsOption, caNormal, caSYSDBA, caSYSOPER);

/// All that is needed to log on. A worker gets a copy and opens a session of its own.
struct TOracleLogon {
    /// Reads "user/password@service as sysdba", of which all but the user may be left out. A part may be quoted.
    static TOracleLogon Parse(const QString& text);

    /// Empty, with an empty password, for authentication by the operating system or a wallet.
    QString LogonUsername;
    QString LogonPassword;
    /// A net service name, an Easy Connect string or a descriptor.
    QString LogonDatabase;
    TConnectAsOption ConnectAs = TConnectAsOption::caNormal;
    /// The name of the home whose client is used; empty, or one that is not known, for the default.
    QString OracleHome;
};

} // namespace quillon
