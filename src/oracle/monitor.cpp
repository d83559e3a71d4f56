/*
 * Keeps one process-wide monitor function and passes calls on to it, from whichever thread makes
 * them.
 */
#include "oracle/monitor.h"

#include <atomic>
#include <mutex>

namespace quillon {
namespace {

using TMonitor = std::function<void(const TMonitorCall&)>;

std::mutex mutex;
std::shared_ptr<const TMonitor> current;
// Mirrors whether a monitor is set, so that asking takes no lock.
std::atomic<bool> monitored = false;

// The caller's share keeps the function alive while it runs outside the lock, even if another is
// set meanwhile.
std::shared_ptr<const TMonitor> CurrentMonitor()
{
    const std::lock_guard lock(mutex);
    return current;
}

} // namespace

void SetOracleMonitor(TMonitor monitor)
{
    const std::lock_guard lock(mutex);
    current = monitor ? std::make_shared<TMonitor>(std::move(monitor)) : nullptr;
    monitored = current != nullptr;
}

bool IsOracleMonitored()
{
    return monitored;
}

void NotifyOracleMonitor(const TMonitorCall& call)
{
    try {
        if (const auto monitor = CurrentMonitor())
            (*monitor)(call);
    } catch (const std::exception&) {
        // Watching a call must not change its outcome.
    }
}

} // namespace quillon
