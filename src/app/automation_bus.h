#pragma once

#include "app/automation.h"

#include <QDBusConnection>
#include <QDBusVirtualObject>
#include <QSet>
#include <QTimer>

#include <functional>

class QDBusServiceWatcher;

namespace quillon {

/// The automation objects on a bus: one object that serves `IKeshBase`, `IQuillonInterface` and
/// `IOraQuillonInterface`, under a name that the bus starts the program for. Result codes go out as 32-bit integers,
/// and what a call gives back in its arguments goes out as its further results. A call that the object cannot take
/// (an unknown method, arguments of the wrong types, a call before the start-up has finished) gets an error of the
/// bus, and the program goes on. Calls run on the GUI thread in the order they came.
class TAutomationBus : public QDBusVirtualObject {
    Q_OBJECT

public:
    static constexpr const char* ServiceName = "org.kesh.OraQuillon";
    static constexpr const char* ObjectPath = "/OraQuillonInterface";
    /// Before the names of the interfaces, as "org.kesh.BaseManager.IKeshBase".
    static constexpr const char* InterfacePrefix = "org.kesh.BaseManager.";
    /// The first argument with which the bus starts the program.
    static constexpr const char* StartSwitch = "--automation";

    explicit TAutomationBus(const QDBusConnection& connection);
    ~TAutomationBus() override;

    /// Registers the object and takes the name. Empty when that worked, else what went wrong.
    QString Serve();

    /// Runs when every client that called has left the bus and none has called again for a while, and when the bus
    /// has gone.
    std::function<void()> OnClientsGone;
    /// How long the object waits for a further call once its clients have gone.
    int LingerMs = 10'000;

    TOraQuillonInterface Server;

private slots:
    void BusLost();

private:
    QString introspect(const QString& path) const override;
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;
    QDBusMessage Dispatch(const QDBusMessage& message);
    void ClientGone(const QString& client);

    QDBusConnection m_connection;
    QDBusServiceWatcher* m_watcher;
    QSet<QString> m_clients;
    int m_running = 0;
    QTimer m_linger;
};

} // namespace quillon
