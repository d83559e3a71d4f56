#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

class QSocketNotifier;

namespace quillon {

class TFileDescriptor;

/// Short messages between the running instances of the user that open a channel of the same name. Posting never waits,
/// so an instance that hangs holds up nobody. It lives on the GUI thread.
class TInstanceChannel {
public:
    /// Runs from the event loop and must not throw.
    using THandler = std::function<void(const QByteArray& message)>;

    static constexpr qsizetype MaxMessageSize = 16384;

    /// Without a handler the object only posts, and needs no application object. Throws EError.
    explicit TInstanceChannel(const QString& name, THandler handler = {});
    ~TInstanceChannel();
    Q_DISABLE_COPY_MOVE(TInstanceChannel)

    /// Posts to every other listener and answers how many took the message.
    int Broadcast(const QByteArray& message = {});

private:
    void Listen();
    void Receive();

    THandler m_handler;
    QString m_folderName;
    QString m_socketName;
    std::unique_ptr<TFileDescriptor> m_folder;
    std::unique_ptr<TFileDescriptor> m_socket;
    std::unique_ptr<QSocketNotifier> m_notifier;
};

} // namespace quillon
