/*
 * Runs a virtual X server with its own window manager and answers questions about the windows on
 * it by calling command line tools. The constructor starts the server first, because the display
 * number it reports goes into the environment that the manager and each tool are started with.
 * Queries start a tool, wait for it and read its text, and a tool that fails gives an empty answer
 * instead of an exception. A separate function stores settings that keep the application from
 * stopping at a splash screen, tips or an exit question.
 */
#include "app/support/desktop.h"

#include "foundation/errors.h"
#include "settings/app_settings.h"

#include <QRegularExpression>

#include <optional>

namespace quillon::test {
namespace {

constexpr int PatienceMs = 120'000;
// A tool that waits for the desktop, as xdotool's --sync does, waits at most this long.
constexpr int ToolPatienceMs = 30'000;

void Stop(QProcess& process)
{
    process.terminate();
    process.waitForFinished(PatienceMs);
}

} // namespace

TDesktop::TDesktop() : m_environment(QProcessEnvironment::systemEnvironment())
{
    // With -displayfd the server picks a free display and writes its number to standard output, so
    // several desktops can run side by side.
    m_server.start("Xvfb", {"-displayfd", "1", "-screen", "0", "1366x768x24", "-nolisten", "tcp", "-noreset"});
    while (!m_server.canReadLine()) {
        if (!m_server.waitForReadyRead(PatienceMs))
            throw EError("Xvfb did not start: " + m_server.readAllStandardError());
    }
    // The line "99" becomes the display ":99".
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

// Gives an empty string if the tool cannot start, takes too long or ends with a code other than 0.
QString TDesktop::Output(const QString& program, const QStringList& arguments) const
{
    QProcess tool;
    Start(tool, program, arguments);
    return tool.waitForFinished(ToolPatienceMs) && tool.exitCode() == 0 ? tool.readAllStandardOutput().trimmed()
                                                                        : QString();
}

QString TDesktop::FindWindow(const QString& titlePattern) const
{
    return Xdotool({"search", "--onlyvisible", "--name", titlePattern}).section(u'\n', 0, 0);
}

QRect TDesktop::Frame(const QString& window) const
{
    // The window manager tells the frame's widths on each side; the window itself knows only its own place.
    const QString info = Output("xwininfo", {"-id", window});
    // The minus is allowed for, as a window may lie partly off the screen.
    const auto field = [&](const QString& name) {
        const QRegularExpressionMatch match = QRegularExpression("  " + name + ": +(-?\\d+)").match(info);
        return match.hasMatch() ? std::optional(match.captured(1).toInt()) : std::nullopt;
    };
    const auto left = field("Absolute upper-left X"), top = field("Absolute upper-left Y"), width = field("Width"),
               height = field("Height");
    const QStringList extents = Output("xprop", {"-id", window, "-notype", "_NET_FRAME_EXTENTS"})
                                    .section(u'=', 1)
                                    .split(u',', Qt::SkipEmptyParts);
    if (!info.contains("IsViewable") || !left || !top || !width || !height || extents.size() != 4)
        return {};
    const QRect client(*left, *top, *width, *height);
    // The extents come as left, right, top, bottom. With 1, 1, 20, 5 a client area of 800x600 at
    // (100, 100) gives a frame of 802x625 at (99, 80).
    return client.adjusted(-extents[0].toInt(), -extents[2].toInt(), extents[1].toInt(), extents[3].toInt());
}

QRect TDesktop::WorkArea() const
{
    const QStringList area =
        Output("xprop", {"-root", "-notype", "_NET_WORKAREA"}).section(u'=', 1).split(u',', Qt::SkipEmptyParts);
    // The property holds four numbers for each virtual desktop, and the first four are used.
    return area.size() >= 4 ? QRect(area[0].toInt(), area[1].toInt(), area[2].toInt(), area[3].toInt()) : QRect();
}

void TDesktop::Focus(const QString& window) const
{
    // The window manager tells that a window is active before the server gives it the keys.
    Xdotool({"windowactivate", "--sync", window, "windowfocus", "--sync", window});
}

std::string TDesktop::State() const
{
    // Reading the output changes the process object, hence the cast. What is read is used up, so a
    // second call reports only newer output.
    QProcess& manager = const_cast<QProcess&>(m_manager);
    const QString managerState = ManagerRuns()
                                     ? QString("the window manager runs")
                                     : QString("the window manager ended with %1 (%2)")
                                           .arg(manager.exitCode())
                                           .arg(manager.exitStatus() == QProcess::CrashExit ? "crashed" : "exited");
    return QString("%1; the active window %2, the focus on %3; its output: %4")
        .arg(managerState, Output("xprop", {"-root", "-notype", "_NET_ACTIVE_WINDOW"}), Xdotool({"getwindowfocus"}),
             QString::fromLocal8Bit(manager.readAllStandardError()))
        .toStdString();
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
