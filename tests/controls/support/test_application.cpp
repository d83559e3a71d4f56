/*
 * Prepares the off-screen platform and then creates the application on it. The message filter and
 * the platform variable must be set first, because Qt loads the platform plugin while the
 * application is constructed.
 */
#include "controls/support/test_application.h"

#include "controls/support/dialog_script.h"
#include "support/testing.h"

namespace quillon::test {
namespace {

QtMessageHandler DefaultMessageHandler = nullptr;

void DropOffscreenComplaints(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (!message.startsWith("This plugin does not support"))
        DefaultMessageHandler(type, context, message);
}

/// The default screen of the off-screen platform is too small for most windows.
void UseLargeScreen()
{
    const QByteArray screens = R"({"screens": [{"name": "Test", "x": 0, "y": 0, "width": 3840, "height": 2160,
                                                "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})";
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + WriteBytes(TempPath(".screens.json"), screens).toLocal8Bit());
}

} // namespace

TTestApplication::TTestApplication(int& argc, char** argv)
{
    DefaultMessageHandler = qInstallMessageHandler(DropOffscreenComplaints);
    UseLargeScreen();
    m_application = std::make_unique<TApplication>(argc, argv);
    // The platform is already loaded, so this only affects processes started later, which inherit
    // the environment: they get the plain platform without the screen file.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication::setQuitOnLastWindowClosed(false);
    // A time of 0 stops the text cursor from blinking, which would otherwise make pictures depend
    // on the moment.
    QApplication::setCursorFlashTime(0);
    TDialogScript::WatchModalWindows();
}

} // namespace quillon::test
