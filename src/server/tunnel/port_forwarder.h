#pragma once

#include "server/tunnel/ssh_session.h"

#include <memory>
#include <thread>

namespace quillon {

/// Forwards every connection to a port of 127.0.0.1 through an SSH session, on a thread of its own, for as long as it
/// lives. When the session is lost, the connections and the port close.
class TPortForwarder {
public:
    /// Throws ETunnelError when the SSH server cannot reach the target.
    TPortForwarder(TSshSession session, const QString& host, int port);
    ~TPortForwarder();
    Q_DISABLE_COPY_MOVE(TPortForwarder)

    int LocalPort() const { return m_localPort; }

private:
    class TRelay;

    std::unique_ptr<TRelay> m_relay;
    int m_localPort;
    std::thread m_thread;
};

} // namespace quillon
