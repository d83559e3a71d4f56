/*
 * Sends the program's progress to the desktop as a signal on the D-Bus session bus. Each setter
 * changes its part of the shared Shown value and hands the whole to Announce, which sends only
 * what differs from the last value.
 */
#include "shell/taskbar.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QGuiApplication>

#include <algorithm>
#include <utility>

namespace quillon {
namespace {

TTaskbarProgress Shown;

void Announce(const TTaskbarProgress& progress)
{
    // The desktop knows a button by the name of its launcher.
    const QString launcher = QGuiApplication::desktopFileName();
    // The exchange comes first, so the value is kept even when there is no launcher name to send
    // it under.
    if (std::exchange(Shown, progress) == progress || launcher.isEmpty())
        return;
    QDBusMessage update = QDBusMessage::createSignal("/", "com.canonical.Unity.LauncherEntry", "Update");
    update << QString("application://" + launcher + ".desktop") << LauncherEntryProperties(progress);
    QDBusConnection::sessionBus().send(update);
}

} // namespace

void SetTaskbarProgress(qint64 completed, qint64 total)
{
    // 5 of 8 gives 62. A total of zero or less gives 0, and more than the total gives 100.
    Announce({Shown.State, total > 0 ? int(std::clamp<qint64>(completed, 0, total) * 100 / total) : 0});
}

void SetTaskbarProgressState(TaskbarState state)
{
    Announce({state, state == TaskbarState::None ? 0 : Shown.Percent});
}

TTaskbarProgress TaskbarProgress()
{
    return Shown;
}

QVariantMap LauncherEntryProperties(const TTaskbarProgress& progress)
{
    return {{"progress", progress.Percent / 100.0},
            {"progress-visible", progress.State != TaskbarState::None},
            {"urgent", progress.State == TaskbarState::Error}};
}

} // namespace quillon
