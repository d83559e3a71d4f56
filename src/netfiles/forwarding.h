#pragma once

// What an SSH tunnel needs of tnsnames.ora.

#include <QString>

namespace quillon {

/// Where a tunnel leads, as seen from the SSH server.
struct TForwardTarget {
    QString Host;
    int Port = 0;
    QString ServiceName;
    QString Sid;

    /// The connect descriptor of the tunnel's local end.
    QString LocalDescriptor(int localPort) const;
};

/// The first address of a net service that has a host and a port. Throws EOraFileException when there is none.
TForwardTarget FindForwardTarget(const QString& tnsNamesPath, const QString& netService);

/// Deletes the "KESH.SSHFORWARD." services that no running connection uses, after copying the file to ".bak".
void RemoveStaleForwardServices(const QString& tnsNamesPath);

} // namespace quillon
