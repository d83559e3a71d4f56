#pragma once

// The objects that other programs drive over the session bus: registering, unregistering and showing databases and
// hosts, and running the backup, restore and statistics services. Every call runs on the GUI thread, like a command
// of the user; dialogs and wizards that a call shows are modal.

#include <QString>

#include <cstdint>

namespace quillon {

/// The result codes of the calls, as the clients of the automation know them.
enum class HResult : std::int32_t {
    Ok = 0,
    Fail = std::int32_t(0x80004005),
    Pending = std::int32_t(0x8000000A),
};

/// False until the start-up has created the main window.
bool AppReady();
void SetAppReady();

/// `IKeshBase` and `IQuillonInterface`.
class TQuillonInterface {
public:
    /// Pending until the start-up has finished; clients call nothing else before it answers Ok.
    HResult IsReady();

    /// The registration wizard for one database, from the registration of that alias or the last one of that group.
    /// True when it ran, also when the user cancelled it.
    bool RegisterDatabase(const QString& host, const QString& database);
    /// The same for several databases of a host.
    bool RegisterHost(const QString& host, const QString& database);
    /// Asks, then unregisters the first database with that alias. Ok also when none has it or the user declines.
    HResult UnregisterDatabase(const QString& database);
    /// Asks, then unregisters the host of the first database whose group has that caption.
    HResult UnregisterHost(const QString& host);
    /// The registration's options dialog; stored when the user confirms.
    HResult DatabaseRegistrationInfo(const QString& database);
};

/// The arguments of a service call, and what it gives back in them.
struct TServiceCall {
    QString Database;
    /// 0 runs the template silently; any other value shows the wizard, with its templates only for 10.
    int Mode = 0;
    QString Template;
    bool Success = false;
    QString Log;
};

/// `TQuillonInterface` with `IOraQuillonInterface`.
class TOraQuillonInterface : public TQuillonInterface {
public:
    /// Mode 0 runs the template without showing the wizard; other modes show the wizard modally, with its templates
    /// only for 10. Ok when the service succeeded.
    HResult BackupDatabase(TServiceCall& call);
    HResult RestoreDatabase(TServiceCall& call);
    HResult StatisticsWizard(TServiceCall& call);
};

} // namespace quillon
