#include "app/automation_bus.h"

#include "foundation/errors.h"

#include <QDBusConnectionInterface>
#include <QDBusServiceWatcher>
#include <QMetaType>

#include <limits>

namespace quillon {
namespace {

/// One argument or result of a method: its name and its type as the bus writes it.
struct TParameter {
    const char* Name;
    char Type;
};

/// One method of an interface, with the routine that serves it from the arguments of the call.
struct TMethod {
    const char* Interface;
    const char* Name;
    QList<TParameter> In;
    QList<TParameter> Out;
    std::function<QVariantList(TOraQuillonInterface& server, const QVariantList& arguments)> Serve;
    /// What is wrong with arguments of the right types; empty when nothing is.
    std::function<QString(const QVariantList& arguments)> Check = [](const QVariantList&) { return QString(); };
};

QVariantList Code(HResult result)
{
    return {std::int32_t(result)};
}

/// The mode is a signed byte.
QString CheckServiceMode(const QVariantList& arguments)
{
    const int mode = arguments[1].toInt();
    if (mode >= std::numeric_limits<std::int8_t>::min() && mode <= std::numeric_limits<std::int8_t>::max())
        return {};
    return QString("Mode is a signed byte, from -128 to 127; %1 is not one.").arg(mode);
}

/// A method that shows the registration wizard from a host and an alias.
TMethod WizardMethod(const char* name, bool (TQuillonInterface::*method)(const QString&, const QString&))
{
    return {"IQuillonInterface",
            name,
            {{"Host", 's'}, {"Database", 's'}},
            {{"Result", 'b'}},
            [method](TOraQuillonInterface& server, const QVariantList& arguments) {
                return QVariantList{(server.*method)(arguments[0].toString(), arguments[1].toString())};
            }};
}

/// A method that acts on the registration of one name.
TMethod NameMethod(const char* name, const char* parameter, HResult (TQuillonInterface::*method)(const QString&))
{
    return {"IQuillonInterface",
            name,
            {{parameter, 's'}},
            {{"Result", 'i'}},
            [method](TOraQuillonInterface& server, const QVariantList& arguments) {
                return Code((server.*method)(arguments[0].toString()));
            }};
}

/// A method that runs a service; what the call gives back in its arguments follows the result.
TMethod ServiceMethod(const char* name, HResult (TOraQuillonInterface::*method)(TServiceCall&))
{
    return {"IOraQuillonInterface",
            name,
            {{"Database", 's'}, {"Mode", 'i'}, {"Template", 's'}, {"Success", 'b'}},
            {{"Result", 'i'}, {"Template", 's'}, {"Success", 'b'}, {"Log", 's'}},
            [method](TOraQuillonInterface& server, const QVariantList& arguments) {
                TServiceCall call{
                    arguments[0].toString(), arguments[1].toInt(), arguments[2].toString(), arguments[3].toBool(), {}};
                const HResult result = (server.*method)(call);
                return QVariantList{std::int32_t(result), call.Template, call.Success, call.Log};
            },
            CheckServiceMode};
}

const QList<TMethod>& Methods()
{
    static const QList<TMethod> methods = {
        {"IKeshBase",
         "IsReady",
         {},
         {{"Result", 'i'}},
         [](TOraQuillonInterface& server, const QVariantList&) { return Code(server.IsReady()); }},
        WizardMethod("RegisterDatabase", &TQuillonInterface::RegisterDatabase),
        WizardMethod("RegisterHost", &TQuillonInterface::RegisterHost),
        NameMethod("UnregisterDatabase", "Database", &TQuillonInterface::UnregisterDatabase),
        NameMethod("UnregisterHost", "Host", &TQuillonInterface::UnregisterHost),
        NameMethod("DatabaseRegistrationInfo", "Database", &TQuillonInterface::DatabaseRegistrationInfo),
        ServiceMethod("BackupDatabase", &TOraQuillonInterface::BackupDatabase),
        ServiceMethod("RestoreDatabase", &TOraQuillonInterface::RestoreDatabase),
        ServiceMethod("StatisticsWizard", &TOraQuillonInterface::StatisticsWizard),
    };
    return methods;
}

QString InterfaceName(const TMethod& method)
{
    return TAutomationBus::InterfacePrefix + QString(method.Interface);
}

QString Signature(const QList<TParameter>& parameters)
{
    QString signature;
    for (const TParameter& parameter : parameters)
        signature += QChar(parameter.Type);
    return signature;
}

/// "BackupDatabase(Database: s, Mode: i, Template: s, Success: b)".
QString Synopsis(const TMethod& method)
{
    QStringList parameters;
    for (const TParameter& parameter : method.In)
        parameters << QString("%1: %2").arg(parameter.Name, QChar(parameter.Type));
    return QString("%1(%2)").arg(method.Name, parameters.join(", "));
}

constexpr char IntrospectableInterface[] = "org.freedesktop.DBus.Introspectable";

/// The whole answer to Introspect, around the interfaces of the object.
QString IntrospectionDocument(const QString& interfaces)
{
    return QString(R"(<!DOCTYPE node PUBLIC "-//freedesktop//DTD D-BUS Object Introspection 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/introspect.dtd">
<node>
  <interface name="%1">
    <method name="Introspect">
      <arg name="xml_data" type="s" direction="out"/>
    </method>
  </interface>
%2</node>
)")
        .arg(IntrospectableInterface, interfaces);
}

QDBusMessage Refuse(const QDBusMessage& message, const char* error, const QString& text)
{
    return message.createErrorReply(QString(error), text);
}

} // namespace

TAutomationBus::TAutomationBus(const QDBusConnection& connection)
    : m_connection(connection), m_watcher(new QDBusServiceWatcher(this))
{
    m_watcher->setConnection(m_connection);
    m_watcher->setWatchMode(QDBusServiceWatcher::WatchForUnregistration);
    QObject::connect(m_watcher, &QDBusServiceWatcher::serviceUnregistered, this,
                     [this](const QString& client) { ClientGone(client); });
    // No client can reach an object whose bus has gone.
    m_connection.connect({}, "/org/freedesktop/DBus/Local", "org.freedesktop.DBus.Local", "Disconnected", this,
                         SLOT(BusLost()));
    m_linger.setSingleShot(true);
    QObject::connect(&m_linger, &QTimer::timeout, this, [this] {
        if (m_clients.isEmpty() && m_running == 0 && OnClientsGone)
            OnClientsGone();
    });
}

TAutomationBus::~TAutomationBus()
{
    m_connection.unregisterObject(ObjectPath);
}

QString TAutomationBus::Serve()
{
    if (!m_connection.isConnected())
        return m_connection.lastError().message();
    if (!m_connection.registerVirtualObject(ObjectPath, this))
        return m_connection.lastError().message();
    const auto reply = m_connection.interface()->registerService(
        ServiceName, QDBusConnectionInterface::DontQueueService, QDBusConnectionInterface::DontAllowReplacement);
    if (!reply.isValid())
        return reply.error().message();
    if (reply.value() != QDBusConnectionInterface::ServiceRegistered)
        return QString("Another program already serves %1 on this bus.").arg(ServiceName);
    return {};
}

QString TAutomationBus::introspect(const QString& /*path*/) const
{
    QString xml;
    QString open;
    for (const TMethod& method : Methods()) {
        if (InterfaceName(method) != open) {
            if (!open.isEmpty())
                xml += "  </interface>\n";
            open = InterfaceName(method);
            xml += QString("  <interface name=\"%1\">\n").arg(open);
        }
        xml += QString("    <method name=\"%1\">\n").arg(method.Name);
        for (const auto& [parameters, direction] : {std::pair{&method.In, "in"}, std::pair{&method.Out, "out"}}) {
            for (const TParameter& parameter : *parameters)
                xml += QString("      <arg name=\"%1\" type=\"%2\" direction=\"%3\"/>\n")
                           .arg(parameter.Name, QChar(parameter.Type), direction);
        }
        xml += "    </method>\n";
    }
    return xml + "  </interface>\n";
}

bool TAutomationBus::handleMessage(const QDBusMessage& message, const QDBusConnection& /*connection*/)
{
    if (message.type() != QDBusMessage::MethodCallMessage)
        return false;
    message.setDelayedReply(true);
    // Every call runs on the GUI thread, in turn, as a command of the user would; so does what is kept about clients.
    QMetaObject::invokeMethod(
        this,
        [this, message] {
            m_linger.stop();
            // A client that has left already is not waited for.
            if (const QString client = message.service(); !client.isEmpty() && !m_clients.contains(client)) {
                m_watcher->addWatchedService(client);
                if (m_connection.interface()->isServiceRegistered(client))
                    m_clients.insert(client);
                else
                    m_watcher->removeWatchedService(client);
            }
            ++m_running;
            m_connection.send(Dispatch(message));
            if (--m_running == 0 && m_clients.isEmpty())
                m_linger.start(LingerMs);
        },
        Qt::QueuedConnection);
    return true;
}

QDBusMessage TAutomationBus::Dispatch(const QDBusMessage& message)
{
    const QString interface = message.interface();
    if (interface == IntrospectableInterface && message.member() == "Introspect")
        return message.createReply(IntrospectionDocument(introspect(ObjectPath)));
    const QList<TMethod>& methods = Methods();
    const bool known = interface.isEmpty() || std::any_of(methods.begin(), methods.end(), [&](const TMethod& method) {
                           return InterfaceName(method) == interface;
                       });
    if (!known)
        return Refuse(message, "org.freedesktop.DBus.Error.UnknownInterface",
                      QString("The object %1 has no interface %2.").arg(ObjectPath, interface));
    const auto found = std::find_if(methods.begin(), methods.end(), [&](const TMethod& method) {
        return method.Name == message.member() && (interface.isEmpty() || InterfaceName(method) == interface);
    });
    if (found == methods.end())
        return Refuse(message, "org.freedesktop.DBus.Error.UnknownMethod",
                      QString("There is no method %1 in %2.")
                          .arg(message.member(), interface.isEmpty() ? QString(ObjectPath) : interface));
    const TMethod& method = *found;
    if (message.signature() != Signature(method.In))
        return Refuse(message, "org.freedesktop.DBus.Error.InvalidArgs",
                      QString("%1 takes arguments of the types \"%2\", and was given \"%3\".")
                          .arg(Synopsis(method), Signature(method.In), message.signature()));
    if (!AppReady() && QByteArray(method.Name) != "IsReady")
        return Refuse(message, "org.kesh.BaseManager.Error.NotReady",
                      "The program is still starting; call IsReady until it answers 0.");
    if (const QString wrong = method.Check(message.arguments()); !wrong.isEmpty())
        return Refuse(message, "org.freedesktop.DBus.Error.InvalidArgs", QString("%1: %2").arg(method.Name, wrong));
    try {
        return message.createReply(method.Serve(Server, message.arguments()));
    } catch (const std::exception& error) {
        return Refuse(message, "org.freedesktop.DBus.Error.Failed", MessageOf(error));
    }
}

void TAutomationBus::BusLost()
{
    m_clients.clear();
    if (OnClientsGone)
        OnClientsGone();
}

void TAutomationBus::ClientGone(const QString& client)
{
    m_watcher->removeWatchedService(client);
    if (m_clients.remove(client) && m_clients.isEmpty() && m_running == 0)
        m_linger.start(LingerMs);
}

} // namespace quillon
