#pragma once

// The services of a machine as the service manager sees them, behind a small interface: list, read, start, stop and
// configure. The one back end here drives systemd through systemctl; elevation is polkit's, through pkexec. GUI thread.

#include "platform/errors.h"
#include "platform/processes.h"

#include <QStringList>

#include <memory>

namespace quillon {

/// A failing service call; the message is the service manager's.
class EServiceError : public EError {
public:
    using EError::EError;
};

namespace service_state {
constexpr unsigned Stopped = 1;
constexpr unsigned StartPending = 2;
constexpr unsigned StopPending = 3;
constexpr unsigned Running = 4;
} // namespace service_state

namespace start_type {
constexpr unsigned Automatic = 2;
constexpr unsigned OnDemand = 3;
constexpr unsigned Disabled = 4;
} // namespace start_type

/// The selected service as last read.
struct TServiceInfo {
    unsigned CurrentState = 0;
    unsigned StartType = 0;
    bool AutoStart = false;
    QString Description;
    QString DisplayName;
    QString BinaryPathName;
};

/// One service of a listing.
struct TServiceEntry {
    QString ServiceName;
    QString DisplayName;
    QString BinaryPathName;
    unsigned StartType = 0;
};

/// What an Apply changes; each part only when it is set.
struct TServiceConfig {
    std::optional<unsigned> StartType;
    std::optional<QString> DisplayName;
};

class IServiceControl {
public:
    virtual ~IServiceControl() = default;
    /// The machine whose services the calls that follow manage: empty for this one. Throws EServiceError for a name
    /// that cannot be a host's.
    virtual void SetHost(const QString& host) = 0;
    /// Every service of the machine, in the manager's order.
    virtual QList<TServiceEntry> List() = 0;
    virtual TServiceInfo Read(const QString& service) = 0;
    /// These return once the request is made; the state is pending until the manager has carried it out. A request
    /// that needs elevation returns at once, and its result is seen at the next read.
    virtual void Start(const QString& service) = 0;
    virtual void Stop(const QString& service) = 0;
    virtual void Configure(const QString& service, const TServiceConfig& config) = 0;
    /// Whether the description can be changed apart from the display name.
    virtual bool HasDescription() const { return false; }
    /// Whether the display name can be changed on the current host.
    virtual bool CanChangeDisplayName() const { return true; }
};

/// The system instance of systemd. A unit's Description is its display name, changed through a drop-in file; an
/// enabled unit starts automatically, a disabled one on demand, and a masked one is disabled. Another host is reached
/// through systemctl's own connection over ssh, with that host's rights: nothing is elevated there, and as the
/// drop-in file would have to be written there, its display names cannot be changed.
class TSystemdServiceControl : public IServiceControl {
public:
    /// Stand-ins may take their places in tests.
    QString Systemctl = QStringLiteral("systemctl");
    QString Elevator = QStringLiteral("pkexec");
    /// Where drop-in folders of system units go.
    QString UnitFolder = QStringLiteral("/etc/systemd/system");
    /// How long a call to another host may take before it counts as unanswered.
    int RemoteAnswerSeconds = 30;

    QList<TServiceEntry> List() override;
    TServiceInfo Read(const QString& service) override;
    void Start(const QString& service) override;
    void Stop(const QString& service) override;
    void Configure(const QString& service, const TServiceConfig& config) override;
    void SetHost(const QString& host) override;
    bool CanChangeDisplayName() const override { return m_host.isEmpty(); }

private:
    /// Runs systemctl without asking for a password; when the manager refuses the user, runs it again through the
    /// elevator without waiting for it. Throws EServiceError with the manager's message on any other failure.
    void RunChange(const QStringList& arguments);
    QString RunQuery(const QStringList& arguments);
    void WriteDropIn(const QString& service, const QString& content);
    /// Runs systemctl on the current host, with a time limit for another one.
    TProcessResult RunSystemctl(const QStringList& arguments);

    QString m_host;
};

/// Makes the back end of the window; tests put a fake in its place.
using TServiceControlFactory = std::function<std::unique_ptr<IServiceControl>()>;
TServiceControlFactory& ServiceControlFactory();

/// "localhost" and "(local)" in any case, "::1" and "127.0.0.1".
bool IsLocalHost(const QString& host);

/// The unit states of `systemctl show` as the service states and start types of the window.
unsigned ServiceStateOf(const QString& activeState);
unsigned StartTypeOf(const QString& unitFileState);
/// The command line in ExecStart: its "argv[]" part, else the value as it stands.
QString ExecStartCommandLine(const QString& execStart);
/// The blocks of `systemctl show`, one map of properties for each unit.
QList<QHash<QString, QString>> ParseShowOutput(const QString& output);

/// Splits a command line at blanks outside double quotes; a part keeps its quotes and is trimmed, and an empty part
/// between two blanks stays.
QStringList SplitServiceParameters(const QString& commandLine);
/// Every parameter followed by one blank.
QString JoinServiceParameters(const QStringList& parameters);

/// The hosts that tnsnames.ora names, each once, in order; and the first host that follows the alias, at the level of
/// the file, of the reference service (empty when there is none).
struct TTnsHosts {
    QStringList Hosts;
    QString ReferenceHost;
};
TTnsHosts CollectTnsHosts(const QString& text, const QString& referenceAlias);

} // namespace quillon
