/*
 * Runs a session bus in a child process and reaches it through client programs. The constructor
 * reads the address from the first line of the child's output and puts it into the environment
 * that later clients get. Calls are built as gdbus arguments and end in RunClient.
 */
#include "app/support/private_bus.h"

#include "app/automation_bus.h"
#include "controls/support/driver.h"
#include "foundation/errors.h"

namespace quillon::test {
namespace {

constexpr int PatienceMs = 120'000;

} // namespace

TPrivateBus::TPrivateBus(const QProcessEnvironment& environment) : m_environment(environment)
{
    // The session lasts as long as its shell waits for input.
    m_session.setProcessEnvironment(environment);
    m_session.start("dbus-run-session", {"--", "sh", "-c", R"(echo "$DBUS_SESSION_BUS_ADDRESS"; exec cat)"});
    while (!m_session.canReadLine()) {
        if (!m_session.waitForReadyRead(PatienceMs))
            throw EError("dbus-run-session did not start: " + m_session.readAllStandardError());
    }
    m_address = QString::fromUtf8(m_session.readLine().trimmed());
    m_environment.insert("DBUS_SESSION_BUS_ADDRESS", m_address);
}

TPrivateBus::~TPrivateBus()
{
    // The closed input ends cat, and with it the session; the kill is for a session that outlasts
    // the patience.
    m_session.closeWriteChannel();
    if (!m_session.waitForFinished(PatienceMs))
        m_session.kill();
}

TBusReply TPrivateBus::RunClient(const QString& program, const QStringList& arguments) const
{
    QProcess client;
    client.setProcessEnvironment(m_environment);
    client.start(program, arguments);
    // waitForFinished alone would block this thread's events, and a client that calls into this
    // process would wait for its answer in vain.
    if (!WaitFor([&] { return client.state() == QProcess::NotRunning; }))
        client.kill();
    client.waitForFinished();
    return {QString::fromUtf8(client.readAllStandardOutput().trimmed()),
            QString::fromUtf8(client.readAllStandardError().trimmed())};
}

TBusReply TPrivateBus::Call(const QString& method, const QStringList& arguments) const
{
    return Run(QStringList{"--dest", TAutomationBus::ServiceName, "--object-path", TAutomationBus::ObjectPath,
                           "--method", TAutomationBus::InterfacePrefix + method, "--timeout", "600"}
               + arguments);
}

bool TPrivateBus::HasOwner(const QString& name) const
{
    // An error leaves other text in Reply, so a failed query counts as no owner.
    return Run({"--dest", "org.freedesktop.DBus", "--object-path", "/org/freedesktop/DBus", "--method",
                "org.freedesktop.DBus.NameHasOwner", name})
               .Reply
           == "(true,)";
}

} // namespace quillon::test
