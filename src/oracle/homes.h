#pragma once

// The Oracle homes and Instant Clients of this machine. Nothing here loads a client.

#include <QStringList>

namespace quillon {

/// The pseudo home that stands for the default client with the Net files of the TNS_ADMIN folder.
inline const QString TnsAdminHomeName = QStringLiteral("(TNS_ADMIN)");

struct TOracleHome {
    /// The client library in the folder or its "lib", also with a version suffix; empty when there is none.
    QString LibraryPath() const;
    /// TNS_ADMIN where that is set, else the home's "network/admin".
    QString NetworkFolder() const;
    QString TNSNamesPath() const { return NetworkFolder() + "/tnsnames.ora"; }
    /// A tool such as "sqlplus" in "bin" or in the folder itself; empty when it is missing.
    QString ToolPath(const QString& name) const;
    /// Sorted and without duplicates; none when tnsnames.ora cannot be read.
    QStringList NetServiceNames() const;

    /// The last part of its folder, made unique.
    QString Name;
    QString Directory;
    /// Where it was found: "ORACLE_HOME", "/etc/oratab", "LD_LIBRARY_PATH" or "/etc/ld.so.conf.d".
    QString Source;
};

/// The default home first.
QList<TOracleHome> OracleHomes();
QStringList OracleHomeNames();
/// The names of the Oracle homes, followed by "(TNS_ADMIN)" when that is set.
QStringList OracleHomeChoices();
/// The home of that name, else the default one; without any, one with an empty name and directory.
TOracleHome FindOracleHome(const QString& name = {});

/// Empty when TNS_ADMIN is not set.
QString TnsAdminFolder();

} // namespace quillon
