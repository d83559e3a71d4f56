/*
 * Runs the built program in processes of its own on a test desktop and judges it from outside, by
 * window titles, exit codes and replies on the bus. Settings reach it only through what the test
 * saves beforehand, so each test stores them before it starts a process. Since the program runs on
 * its own time, its windows and replies are polled for with WaitFor.
 */
#include "app/automation_bus.h"
#include "app/support/desktop.h"
#include "app/support/private_bus.h"
#include "controls/support/window_testing.h"
#include "settings/app_settings.h"

#include <QDir>
#include <QFile>

namespace quillon {
namespace {

using namespace test;

TEST(Program, ASecondStartBringsTheFirstForwardAndAKillBlocksNothing)
{
    const QString program = BuildPath("bin/quillon");
    const TDesktop desktop;
    StoreQuietSettings(false);
    QString window;
    // Besides answering, this stores the window found in the captured variable, or an empty string
    // when there is none.
    const auto isShown = [&] { return !(window = desktop.FindWindow("^Quillon for Oracle")).isEmpty(); };

    QProcess first;
    desktop.Start(first, program);
    ASSERT_TRUE(WaitFor(isShown));
    // A copy is needed, because the polling below overwrites the variable with an empty string
    // once the window is minimized.
    const QString mainWindow = window;
    // The request is sent again on each poll, until the window is no longer found.
    ASSERT_TRUE(WaitFor([&] {
        desktop.Xdotool({"windowminimize", mainWindow});
        return !isShown();
    }));

    QProcess second;
    desktop.Start(second, program);
    ASSERT_TRUE(second.waitForFinished(120'000));
    EXPECT_EQ(second.exitCode(), 0) << second.readAllStandardError().toStdString();
    ASSERT_TRUE(WaitFor(isShown));
    // The same window as before means that the first process was brought forward and the second
    // opened none of its own.
    EXPECT_EQ(window, mainWindow);

    // A kill leaves the program no chance to tidy up, so the next start meets whatever it left
    // behind.
    first.kill();
    first.waitForFinished(120'000);
    // The old window must be gone first, or the wait after the restart could be met by it.
    ASSERT_TRUE(WaitFor([&] { return !isShown(); }));
    // Without its settings it would stop at the welcome, whose title is another.
    desktop.Start(first, program);
    ASSERT_TRUE(WaitFor(isShown));
    ASSERT_TRUE(WaitFor([&] {
        desktop.Xdotool({"windowactivate", window, "key", "alt+F4"});
        // The second test is needed because waitForFinished returns false for a process that has
        // already ended.
        return first.waitForFinished(500) || first.state() == QProcess::NotRunning;
    }));
    EXPECT_EQ(first.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(first.exitCode(), 0) << first.readAllStandardError().toStdString();
}

TEST(Program, StartsInTheStyleChosenForTheNextStartAndOpensTheScriptItIsGiven)
{
    const TDesktop desktop;
    StoreQuietSettings(false);
    auto& windows = GetOraAppSettings().Preferences.Environment.Windows;
    // The style in use and the one chosen for the next start differ on purpose: only a program
    // that takes over the second while starting shows floating windows.
    windows.MDIStyle = true;
    windows.NewMDIStyle = false;
    ASSERT_TRUE(GetOraAppSettings().Save());
    const QString script = WriteBytes(TempPath("nightly.sql"), "select 1 from dual;\n");

    QProcess program;
    desktop.Start(program, BuildPath("bin/quillon"), {script});
    // In the floating style the script has a window of its own, and the main window is a strip.
    EXPECT_TRUE(WaitFor([&] { return !desktop.FindWindow("nightly\\.sql").isEmpty(); }));
    const QString mainWindow = desktop.FindWindow("^Quillon for Oracle");
    ASSERT_FALSE(mainWindow.isEmpty());
    EXPECT_LT(desktop.Frame(mainWindow).height(), desktop.WorkArea().height() / 2);
    program.kill();
    program.waitForFinished();
}

TEST(Program, StartedForAClientOfTheBusItAsksNoFirstRunQuestions)
{
    StoreQuietSettings(false);
    // Marks the settings as those of a program not run before, which is what brings up the welcome
    // in an ordinary start.
    GetOraAppSettings().Ver3BeenRun = false;
    ASSERT_TRUE(GetOraAppSettings().Save());
    const TDesktop desktop;
    const TPrivateBus bus(desktop.Environment());
    QProcessEnvironment environment = desktop.Environment();
    environment.insert("DBUS_SESSION_BUS_ADDRESS", bus.Address());
    QProcess server;
    server.setProcessEnvironment(environment);
    server.start(BuildPath("bin/quillon"), {TAutomationBus::StartSwitch});
    // The welcome would hold the start up, and the program would answer that it is not ready yet.
    EXPECT_TRUE(WaitFor([&] { return bus.Call("IKeshBase.IsReady").Reply == "(0,)"; }));
    // Looked for only after the program has reported itself ready; earlier, a missing welcome
    // would prove nothing.
    EXPECT_EQ(desktop.FindWindow("^Welcome"), "");
    server.kill();
    server.waitForFinished();
}

TEST(Program, AStartThatFailsEndsAsFailedOnceItsMessageIsClosed)
{
    StoreQuietSettings(false);
    const TDesktop desktop;
    // The folder of the program's locks cannot be made where a file stands in its place.
    const QString runtime = TempPath("runtime");
    QDir().mkpath(runtime);
    // Access for the owner alone is what a runtime folder must have, so that the file put in the
    // way below is the only obstacle.
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    WriteBytes(runtime + "/quillon", "");
    QProcessEnvironment environment = desktop.Environment();
    environment.insert("XDG_RUNTIME_DIR", runtime);
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(BuildPath("bin/quillon"));
    QString box;
    // Any title will do, as the first window to appear is taken for the message.
    ASSERT_TRUE(WaitFor([&] { return !(box = desktop.FindWindow(".")).isEmpty(); })) << desktop.State();
    ASSERT_TRUE(WaitFor([&] {
        desktop.Xdotool({"windowactivate", box, "key", "Escape"});
        return program.waitForFinished(500) || program.state() == QProcess::NotRunning;
    }));
    // Together with the code 1 this tells a reported failure from a crash.
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 1);
}

} // namespace
} // namespace quillon
