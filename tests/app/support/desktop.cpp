#include "app/support/desktop.h"

#include "foundation/errors.h"
#include "settings/app_settings.h"

namespace quillon::test {
namespace {

constexpr int PatienceMs = 120'000;

void Stop(QProcess& process)
{
    process.terminate();
    process.waitForFinished(PatienceMs);
}

} // namespace

TDesktop::TDesktop() : m_environment(QProcessEnvironment::systemEnvironment())
{
    m_server.start("Xvfb", {"-displayfd", "1", "-screen", "0", "1366x768x24", "-nolisten", "tcp", "-noreset"});
    while (!m_server.canReadLine()) {
        if (!m_server.waitForReadyRead(PatienceMs))
            throw EError("Xvfb did not start: " + m_server.readAllStandardError());
    }
    m_environment.insert("DISPLAY", ':' + m_server.readLine().trimmed());
    m_environment.insert("QT_QPA_PLATFORM", "xcb");

    // The command runs once the window manager is ready.
    Start(m_manager, "openbox", {"--startup", "echo ready"});
    if (!m_manager.waitForReadyRead(PatienceMs))
        throw EError("openbox did not start: " + m_manager.readAllStandardError());
}

TDesktop::~TDesktop()
{
    Stop(m_manager);
    Stop(m_server);
}

void TDesktop::Start(QProcess& process, const QString& program, const QStringList& arguments) const
{
    process.setProcessEnvironment(m_environment);
    process.start(program, arguments);
}

QString TDesktop::Output(const QString& program, const QStringList& arguments) const
{
    QProcess tool;
    Start(tool, program, arguments);
    return tool.waitForFinished(PatienceMs) && tool.exitCode() == 0 ? tool.readAllStandardOutput().trimmed()
                                                                    : QString();
}

QString TDesktop::FindWindow(const QString& titlePattern) const
{
    return Xdotool({"search", "--onlyvisible", "--name", titlePattern}).section(u'\n', 0, 0);
}

void StoreQuietSettings(bool severalInstances)
{
    TOraAppSettings& settings = GetOraAppSettings();
    settings.Ver3BeenRun = true;
    settings.Preferences.Environment.Preferences.ShowSplash = false;
    settings.ShowTipsOnStartup = false;
    settings.Preferences.Environment.Preferences.MultiInstances = severalInstances;
    settings.Preferences.Environment.Confirmations.AppExit = false;
    if (!settings.Save())
        throw EError(settings.LastError());
}

} // namespace quillon::test
