#pragma once

#include <QProcess>

namespace quillon::test {

/// What a client of the bus was answered: the reply as gdbus prints it, such as "(0,)", or the error.
struct TBusReply {
    QString Reply;
    QString Error;
};

/// A session bus of the test's own, started by dbus-run-session, which ends with this object. Its clients are
/// separate programs (gdbus), as those of the program are.
class TPrivateBus {
public:
    /// The bus starts the services that it finds below the data folders of the environment, in that environment.
    explicit TPrivateBus(const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment());
    ~TPrivateBus();

    QString Address() const { return m_address; }

    /// Calls a method of the automation object, such as "IKeshBase.IsReady", with arguments in gdbus's notation.
    /// Events are served while the client waits, so that the program in this process can answer it.
    TBusReply Call(const QString& method, const QStringList& arguments = {}) const;
    /// Any call, through gdbus with these arguments after "call --session".
    TBusReply Run(const QStringList& arguments) const
    {
        return RunClient("gdbus", QStringList{"call", "--session"} + arguments);
    }
    /// A client that runs to its end.
    TBusReply RunClient(const QString& program, const QStringList& arguments) const;
    /// Whether a program holds the name on the bus.
    bool HasOwner(const QString& name) const;

private:
    QProcess m_session;
    QProcessEnvironment m_environment;
    QString m_address;
};

} // namespace quillon::test
