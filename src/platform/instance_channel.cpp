/*
 * Passes datagrams between instances through Unix sockets that lie in one folder for each channel
 * name. A listener binds its socket there under a random name, and Broadcast walks the folder and
 * sends to the sockets it finds, except its own. On the receiving side the event loop calls
 * Receive through the notifier, which hands the bytes to the handler.
 */
#include "platform/instance_channel.h"

#include "platform/errors.h"
#include "platform/runtime_folder.h"

#include <QDir>
#include <QFile>
#include <QSocketNotifier>
#include <QUuid>

#include <cerrno>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>

namespace quillon {
namespace {

/// A socket's path has a low length limit, so the folder is named by its descriptor.
class TSocketAddress {
public:
    // The path leads through the open descriptor, so the folder must stay open while the address
    // is in use. Descriptor 7 and a name of 32 digits make 48 characters, however deep the folder
    // lies.
    TSocketAddress(int folder, const QString& name)
    {
        m_address.sun_family = AF_UNIX;
        const QByteArray path = "/proc/self/fd/" + QByteArray::number(folder) + '/' + QFile::encodeName(name);
        qstrncpy(m_address.sun_path, path.constData(), sizeof m_address.sun_path);
    }

    const sockaddr* Get() const { return reinterpret_cast<const sockaddr*>(&m_address); }
    static constexpr socklen_t Size = sizeof(sockaddr_un);

private:
    sockaddr_un m_address{};
};

} // namespace

TInstanceChannel::TInstanceChannel(const QString& name, THandler handler)
    : m_handler(std::move(handler)), m_folderName(RuntimePath(name, ".channel"))
{
    QDir().mkpath(m_folderName);
    m_folder = std::make_unique<TFileDescriptor>(
        ::open(QFile::encodeName(m_folderName).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // Being non-blocking, sendto fails at once when a listener's queue is full; that listener is
    // then not counted.
    m_socket = std::make_unique<TFileDescriptor>(::socket(AF_UNIX, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (*m_folder < 0 || *m_socket < 0)
        ThrowSystemError("The other instances cannot be reached");
    if (m_handler)
        Listen();
}

TInstanceChannel::~TInstanceChannel()
{
    // Closing a bound socket leaves its file in the folder, so a listener removes it here.
    if (!m_socketName.isEmpty())
        QDir(m_folderName).remove(m_socketName);
}

int TInstanceChannel::Broadcast(const QByteArray& message)
{
    if (message.size() > MaxMessageSize)
        throw EError("The message to the other instances is too long.");
    int reached = 0;
    QDir folder(m_folderName);
    // QDir lists sockets among the system files, which its default filter leaves out.
    for (const QString& name : folder.entryList(QDir::System | QDir::NoDotAndDotDot)) {
        // An object that only posts has an empty name, which matches no entry.
        if (name == m_socketName)
            continue;
        const TSocketAddress address(*m_folder, name);
        if (::sendto(*m_socket, message.constData(), message.size(), MSG_NOSIGNAL, address.Get(), address.Size) >= 0)
            ++reached;
        else if (errno == ECONNREFUSED)
            folder.remove(name); // left behind by an instance that was killed
    }
    return reached;
}

void TInstanceChannel::Listen()
{
    m_socketName = QUuid::createUuid().toString(QUuid::Id128);
    const TSocketAddress address(*m_folder, m_socketName);
    if (::bind(*m_socket, address.Get(), address.Size) != 0)
        ThrowSystemError("Messages of the other instances cannot be received");
    // The notifier is declared after the socket and so destroyed before it, and never watches a
    // closed descriptor.
    m_notifier = std::make_unique<QSocketNotifier>(*m_socket, QSocketNotifier::Read);
    QObject::connect(m_notifier.get(), &QSocketNotifier::activated, [this] { Receive(); });
}

void TInstanceChannel::Receive()
{
    QByteArray message(MaxMessageSize, Qt::Uninitialized);
    // A wake-up with nothing to read gives -1 and is dropped, while 0 is an empty message and must
    // reach the handler.
    if (const ssize_t size = ::recv(*m_socket, message.data(), message.size(), 0); size >= 0)
        m_handler(message.first(size));
}

} // namespace quillon
