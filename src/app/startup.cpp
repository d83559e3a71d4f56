#include "app/startup.h"

#include "app/automation_bus.h"
#include "app/first_run.h"
#include "app/main_window.h"
#include "app/single_instance.h"
#include "app/splash.h"
#include "app/windows.h"
#include "controls/core/application.h"
#include "foundation/files.h"
#include "foundation/passwords.h"
#include "foundation/program_info.h"
#include "metadata/database/repository.h"
#include "platform/named_lock.h"
#include "platform/processes.h"
#include "platform/registry.h"
#include "platform/registry_export.h"
#include "server/app_consts.h"
#include "server/hooks.h"
#include "settings/app_settings.h"
#include "shell/global_data.h"
#include "shell/hooks.h"

#include <QLocale>
#include <QTextStream>

#include <malloc.h>

#include <optional>
#include <string_view>
#include <thread>

namespace quillon {
namespace {

constexpr int RestartWaitMs = 60'000;
/// The steps of the main window's creation.
constexpr int SplashSteps = 5;

bool restartRequested = false;

void LoadSettings(TOraAppSettings& settings)
{
    if (!settings.Load())
        ShowErrorBox(Tr("The settings could not be read."), settings.LastError());
    TBaseWindows& windows = settings.Preferences.Environment.Windows;
    windows.MDIStyle = windows.NewMDIStyle;
}

} // namespace

void ReportDamagedSettings()
{
    TRegistry& store = TRegistry::CurrentUser();
    const QString damaged = store.DamagedFileName();
    if (damaged.isEmpty())
        return;
    if (const QDateTime copy = store.RestoredCopyTime(); copy.isValid())
        ShowWarningBox(Tr("The stored settings were damaged. They were restored from the copy kept on %s, with what "
                          "could still be read of the damaged file added: %d registered databases. The damaged file "
                          "was kept as %s.",
                          QLocale().toString(copy, QLocale::ShortFormat), dmGlobal().Repository().Databases.Count(),
                          damaged));
    else if (store.SalvagedValueCount() == 0)
        ShowWarningBox(Tr(
            "The stored settings were damaged, and the program starts without them. They were kept as %s.", damaged));
    else
        ShowWarningBox(Tr("The stored settings were damaged. What could still be read of them was recovered, with %d "
                          "registered databases; the damaged file was kept as %s.",
                          dmGlobal().Repository().Databases.Count(), damaged));
}

namespace {

/// An automation server asks nothing at its start, shows no splash and keeps its main window hidden.
void RunWindows(TOraAppSettings& settings, bool automation)
{
    auto& environment = settings.Preferences.Environment;
    if (environment.Localization.AutoScanLangs)
        environment.Localization.ScanLanguages(false);
    // Before anything reads them: a file whose writing over in place was cut short gets its old content back.
    for (const QString& notice : UndoInterruptedWrites())
        ShowWarningBox(notice);
    InstallServerHooks();
    RegisterAllWindows();
    dmGlobal().DataModuleCreate();
    ReportDamagedSettings();
    if (const QString notice = UnreadablePasswordsNotice(); !notice.isEmpty())
        ShowWarningBox(notice);
    if (!settings.Ver3BeenRun && !automation)
        AskFirstRunPreferences();

    if (environment.Preferences.ShowSplash && !automation) {
        ShowSplash(SplashTimeoutMs);
        SetSplashProgressMax(SplashSteps);
    }
    {
        const FormPtr<TfmMain> window = CreateForm<TfmMain>();
        window->OnClosed = QCoreApplication::quit;
        if (!automation) {
            window->Show();
            window->PostEndOfStartUp(QCoreApplication::arguments().value(1));
        }
        SetAppReady();
        QApplication::exec();
        FreeSplash();
    }
    DestroyAllForms();
    dmGlobal().DataModuleDestroy();
}

/// Settings that another profile saved are read into this one's store, and nothing else runs: no window opens, so it
/// needs no display, and a file that cannot be read is told on the error stream with a failing exit code.
int ImportSettings(int argc, char** argv)
{
    const QCoreApplication application(argc, argv);
    const QString fileName = QCoreApplication::arguments().value(2);
    try {
        const int values = ImportRegistryFile(fileName);
        QTextStream(stdout) << Tr("%d settings have been read from \"%s\".", values, fileName) << '\n';
        return 0;
    } catch (const std::exception& error) {
        QTextStream(stderr) << error.what() << '\n';
        return 1;
    }
}

} // namespace

void RequestRestart()
{
    restartRequested = true;
}

int ProgramMain(int argc, char** argv)
{
    IgnoreFileSizeLimitSignal();
    if (argc > 1 && std::string_view(argv[1]) == "--import-settings")
        return ImportSettings(argc, argv);
    // The settings store is checked whole, and copied when it has changed, as it is opened: that is done while the
    // application connects to the display. Anything asked of the store opens it; the settings wait for that. A store
    // that cannot be opened is reported when the settings are read.
    const std::jthread storeOpening([] {
        try {
            TRegistry::CurrentUser().DamagedFileName();
        } catch (const std::exception&) {
        }
        // The check runs on a thread of its own, whose pool of memory keeps the pages of all that the check freed:
        // they are given back here, as they would otherwise stay with the program, unused, for the whole session.
#ifdef __GLIBC__
        malloc_trim(0);
#endif
    });
    const TApplication application(argc, argv);
    QApplication::setApplicationDisplayName({});
    QApplication::setDesktopFileName("quillon");
    QApplication::setWindowIcon(ApplicationIcon());
    QApplication::setQuitOnLastWindowClosed(false);

    try {
        TNamedLock handOver(GetAppConsts().Program.RestartMutexName);
        if (handOver.TryAcquire(RestartWaitMs))
            handOver.Release();

        TOraAppSettings& settings = GetOraAppSettings();
        LoadSettings(settings);
        // Started by the bus for a client, the program serves it and no one else; a standalone start leaves the bus
        // alone.
        const bool automation = QCoreApplication::arguments().value(1) == TAutomationBus::StartSwitch;
        std::optional<TSingleInstance> instance;
        std::optional<TAutomationBus> bus;
        if (automation) {
            settings.StartedForAutomation = true;
            ShellHooks().IsAutomationServer = true;
            bus.emplace(QDBusConnection::sessionBus());
            if (const QString error = bus->Serve(); !error.isEmpty()) {
                QTextStream(stderr) << error << '\n';
                return 1;
            }
            bus->OnClientsGone = QCoreApplication::quit;
        } else if (!ClaimSingleInstance(instance, settings.Preferences.Environment.Preferences.MultiInstances)) {
            return 0;
        }
        RunWindows(settings, automation);

        // The new process waits for the lock, which goes only after this instance has given up its name.
        if (restartRequested && handOver.TryAcquire(RestartWaitMs))
            StartProcess({QCoreApplication::applicationFilePath()});
        return 0;
    } catch (const std::exception& error) {
        ReportException(error);
        DestroyAllForms();
        return 1;
    }
}

} // namespace quillon
