#include "app/support/desktop.h"
#include "controls/support/window_testing.h"

namespace quillon {
namespace {

using namespace test;

TEST(Program, ASecondStartBringsTheFirstForwardAndAKillBlocksNothing)
{
    const QString program = BuildPath("bin/quillon");
    const TDesktop desktop;
    StoreQuietSettings(false);
    QString window;
    const auto isShown = [&] { return !(window = desktop.FindWindow("^Quillon for Oracle")).isEmpty(); };

    QProcess first;
    desktop.Start(first, program);
    ASSERT_TRUE(WaitFor(isShown));
    const QString mainWindow = window;
    ASSERT_TRUE(WaitFor([&] {
        desktop.Xdotool({"windowminimize", mainWindow});
        return !isShown();
    }));

    QProcess second;
    desktop.Start(second, program);
    ASSERT_TRUE(second.waitForFinished(120'000));
    EXPECT_EQ(second.exitCode(), 0) << second.readAllStandardError().toStdString();
    ASSERT_TRUE(WaitFor(isShown));
    EXPECT_EQ(window, mainWindow);

    first.kill();
    first.waitForFinished(120'000);
    ASSERT_TRUE(WaitFor([&] { return !isShown(); }));
    // Without its settings it would stop at the welcome, whose title is another.
    desktop.Start(first, program);
    ASSERT_TRUE(WaitFor(isShown));
    ASSERT_TRUE(WaitFor([&] {
        desktop.Xdotool({"windowactivate", window, "key", "alt+F4"});
        return first.waitForFinished(500) || first.state() == QProcess::NotRunning;
    }));
    EXPECT_EQ(first.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(first.exitCode(), 0) << first.readAllStandardError().toStdString();
}

} // namespace
} // namespace quillon
