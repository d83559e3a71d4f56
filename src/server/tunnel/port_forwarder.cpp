/*
 * Carries local TCP connections over one SSH session. The constructor opens a first channel, binds
 * a local port and then starts a thread in TRelay::Run, which accepts connections, pairs each with
 * a channel in a TLink and pumps bytes both ways without blocking on the sockets. When a round
 * moves nothing, the thread sleeps in poll until a socket, the session or the wake descriptor has
 * news. From then on other threads may only call Stop, which goes through an atomic flag and an
 * eventfd.
 */
#include "server/tunnel/port_forwarder.h"

#include "foundation/files.h"
#include "foundation/localized_text.h"
#include "platform/runtime_folder.h"
#include "server/tunnel/ssh_library.h"

#include <array>
#include <atomic>
#include <list>
#include <optional>
#include <vector>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

namespace quillon {
namespace {

constexpr int KeepAliveMs = 60'000;
constexpr quint32 ChunkSize = 32 * 1024;

using TChannel = std::unique_ptr<ssh_channel_struct, decltype(&ssh_channel_free)>;

bool WouldBlock()
{
    return errno == EAGAIN || errno == EINTR;
}

/// One local connection and its channel. Neither side is read faster than the other takes the bytes.
class TLink {
public:
    TLink(int socket, TChannel channel) : m_socket(socket), m_channel(std::move(channel)) {}

    // The client's end alone does not finish a link, as the target may still be answering. Nothing
    // is lost when the target ends, since m_targetEnded is set only while m_toClient is empty.
    bool IsFinished() const
    {
        return m_failed || (m_targetEnded && (m_clientEnded || !Ssh().ssh_channel_is_open(m_channel.get())));
    }

    // poll reports a hang-up even when no events are asked for, which would keep waking an idle
    // relay. A descriptor of -1 makes it skip the entry.
    pollfd Interest() const
    {
        const auto events = static_cast<short>((Room() > 0 ? POLLIN : 0) | (m_toClient.isEmpty() ? 0 : POLLOUT));
        return {events != 0 ? static_cast<int>(m_socket) : -1, events, 0};
    }

    /// Moves a chunk each way; false when there was none.
    bool Pump()
    {
        const bool sent = PumpToTarget();
        return PumpToClient() || sent;
    }

private:
    // Limits a read to what the channel can take at once: a window of 10,000 allows 10,000 bytes,
    // one of 100,000 allows 32,768. At 0 the socket is left unread, and TCP slows the client down.
    quint32 Room() const
    {
        const bool open = !m_clientEnded && Ssh().ssh_channel_is_open(m_channel.get());
        return open ? std::min(Ssh().ssh_channel_window_size(m_channel.get()), ChunkSize) : 0;
    }

    bool PumpToTarget()
    {
        if (Room() == 0)
            return false;
        std::array<char, ChunkSize> chunk;
        const ssize_t count = ::recv(m_socket, chunk.data(), Room(), 0);
        if (count > 0) {
            // The read was no larger than the window, so a write that takes fewer bytes is a
            // failure and not a reason to retry.
            m_failed |= Ssh().ssh_channel_write(m_channel.get(), chunk.data(), static_cast<quint32>(count)) != count;
        } else if (count == 0) {
            // The client has closed its sending side only; the other direction goes on.
            m_clientEnded = true;
            Ssh().ssh_channel_send_eof(m_channel.get());
        } else {
            m_failed |= !WouldBlock();
        }
        return count > 0;
    }

    bool PumpToClient()
    {
        // A new chunk is read only after the last one is fully sent, so at most one waits in
        // memory.
        if (m_toClient.isEmpty() && !m_targetEnded) {
            std::array<char, ChunkSize> chunk;
            const int count = Ssh().ssh_channel_read_nonblocking(m_channel.get(), chunk.data(), ChunkSize, 0);
            if (count > 0) {
                m_toClient.append(chunk.data(), count);
            } else if (count < 0 || Ssh().ssh_channel_is_eof(m_channel.get())
                       || !Ssh().ssh_channel_is_open(m_channel.get())) {
                m_targetEnded = true;
                ::shutdown(m_socket, SHUT_WR);
            }
        }
        if (m_toClient.isEmpty())
            return false;
        const ssize_t count =
            ::send(m_socket, m_toClient.constData(), static_cast<size_t>(m_toClient.size()), MSG_NOSIGNAL);
        m_failed |= count < 0 && !WouldBlock();
        m_toClient.remove(0, std::max<qsizetype>(count, 0));
        return count > 0;
    }

    TFileDescriptor m_socket;
    TChannel m_channel;
    QByteArray m_toClient;
    bool m_clientEnded = false;
    bool m_targetEnded = false;
    bool m_failed = false;
};

} // namespace

/// Once it runs, only its thread touches the session.
class TPortForwarder::TRelay {
public:
    TRelay(TSshSession session, const QString& host, int port)
        : m_session(std::move(session)), m_host(host.toUtf8()), m_port(port)
    {
        // Opened ahead, as a refusal can be explained now but would reach the Oracle client only as a closed socket.
        m_firstChannel = OpenChannel();
        if (!m_firstChannel) {
            throw ETunnelError(Tr("The SSH server cannot reach %s:%d. %s", host, port,
                                  QString::fromUtf8(Ssh().ssh_get_error(m_session.get()))));
        }
    }

    // The port is left at 0, so the system picks a free one, and getsockname writes it back into
    // the address.
    int Listen()
    {
        m_listener.emplace(::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof(address);
        auto* general = reinterpret_cast<sockaddr*>(&address);
        if (m_wake < 0 || ::bind(*m_listener, general, size) != 0 || ::listen(*m_listener, SOMAXCONN) != 0
            || ::getsockname(*m_listener, general, &size) != 0)
            throw ETunnelError(Tr("Cannot open a local port for the tunnel. %s", GetSystemErrorMessage(errno)));
        return ntohs(address.sin_port);
    }

    void Run()
    {
        ssh_session session = m_session.get();
        Ssh().ssh_set_counters(session, &m_traffic, nullptr);
        ssh_event event = Ssh().ssh_event_new();
        Ssh().ssh_event_add_session(event, session);
        while (!m_stopping && Ssh().ssh_is_connected(session)) {
            // Any call on the session may take in bytes for any channel, so it rests only after a round without any.
            const quint64 received = m_traffic.in_bytes;
            Ssh().ssh_event_dopoll(event, 0);
            bool moved = Accept();
            for (TLink& link : m_links)
                moved |= link.Pump();
            m_links.remove_if(std::mem_fn(&TLink::IsFinished));
            if (!moved && m_traffic.in_bytes == received && Ssh().ssh_is_connected(session))
                Wait();
        }
        // Channels belong to the session and are freed on this thread, before the session goes.
        m_links.clear();
        m_listener.reset();
        Ssh().ssh_event_remove_session(event, session);
        Ssh().ssh_event_free(event);
    }

    /// From any thread.
    void Stop()
    {
        // The flag is set before the wake-up, so the woken loop sees it. The eventfd is never
        // read, so a Stop that comes before poll still ends the wait.
        m_stopping = true;
        ::eventfd_write(m_wake, 1);
    }

private:
    TChannel OpenChannel()
    {
        TChannel channel(Ssh().ssh_channel_new(m_session.get()), Ssh().ssh_channel_free);
        if (channel
            && Ssh().ssh_channel_open_forward(channel.get(), m_host.constData(), m_port, "127.0.0.1", 0) != SSH_OK)
            channel.reset();
        return channel;
    }

    bool Accept()
    {
        const int socket = ::accept4(*m_listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (socket < 0)
            return false;
        const int on = 1;
        ::setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof(on));
        // The first connection gets the channel opened in the constructor, unless that has ended
        // meanwhile; the move leaves null, so later ones open their own. If that fails, only this
        // socket is closed.
        TChannel channel = std::move(m_firstChannel);
        if (!channel || Ssh().ssh_channel_is_eof(channel.get()))
            channel = OpenChannel();
        if (channel)
            m_links.emplace_back(socket, std::move(channel));
        else
            ::close(socket);
        return true;
    }

    void Wait()
    {
        const bool unsent = (Ssh().ssh_get_poll_flags(m_session.get()) & SSH_WRITE_PENDING) != 0;
        std::vector<pollfd> sockets{
            {m_wake, POLLIN, 0},
            {*m_listener, POLLIN, 0},
            {Ssh().ssh_get_fd(m_session.get()), static_cast<short>(POLLIN | (unsent ? POLLOUT : 0)), 0}};
        for (const TLink& link : m_links)
            sockets.push_back(link.Interest());
        // Firewalls drop a connection that stays silent.
        if (::poll(sockets.data(), sockets.size(), KeepAliveMs) == 0)
            Ssh().ssh_send_ignore(m_session.get(), "");
    }

    ssh_counter_struct m_traffic{};
    // Declared before the channels, so it is destroyed after them.
    TSshSession m_session;
    QByteArray m_host;
    int m_port;
    TChannel m_firstChannel{nullptr, Ssh().ssh_channel_free};
    std::list<TLink> m_links;
    std::optional<TFileDescriptor> m_listener;
    TFileDescriptor m_wake{::eventfd(0, EFD_CLOEXEC)};
    std::atomic<bool> m_stopping = false;
};

// Members are initialised in the order of their declaration: the thread starts last, when the port
// is already listening, and errors before that reach the caller as exceptions.
TPortForwarder::TPortForwarder(TSshSession session, const QString& host, int port)
    : m_relay(std::make_unique<TRelay>(std::move(session), host, port)),
      m_localPort(m_relay->Listen()),
      m_thread(&TRelay::Run, m_relay.get())
{
}

TPortForwarder::~TPortForwarder()
{
    // The thread uses the relay, so it must have ended before m_relay is destroyed.
    m_relay->Stop();
    m_thread.join();
}

} // namespace quillon
