#pragma once

// Progress on the program's button in the task bar or dock, on desktops that show it. GUI thread only.

#include <QVariantMap>
#include <QtGlobal>

namespace quillon {

enum class TaskbarState { None, Indeterminate, Normal, Error, Paused };

void SetTaskbarProgress(qint64 completed, qint64 total);
void SetTaskbarProgressState(TaskbarState state);

struct TTaskbarProgress {
    TaskbarState State = TaskbarState::None;
    int Percent = 0;

    bool operator==(const TTaskbarProgress&) const = default;
};

/// What the desktop was last told.
TTaskbarProgress TaskbarProgress();

/// The properties of the launcher entry by which the desktop shows a progress.
QVariantMap LauncherEntryProperties(const TTaskbarProgress& progress);

} // namespace quillon
