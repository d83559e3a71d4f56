/*
 * Carries calls from other threads to the GUI thread. Channels add to one process-wide queue under
 * its mutex, an event queued to the application asks for service, and Serve runs the calls with
 * the mutex released. A call posted with a slot replaces the one still waiting there and asks for
 * service only after a delay. Closing a channel drops its waiting calls, which ends a blocked
 * SendCall with EAbort.
 */
#include "foundation/gui_queue.h"

#include "foundation/errors.h"
#include "foundation/messages.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

#include <condition_variable>
#include <future>
#include <list>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

namespace quillon {
namespace {

using namespace std::chrono_literals;

// The library is loaded by the thread that goes on to run the event loop.
const std::thread::id GuiThreadId = std::this_thread::get_id();

constexpr auto ProgressDelay = 100ms;
// A condition may be changed by a thread that queues nothing.
constexpr auto ConditionPollInterval = 5ms;

} // namespace

class TGuiQueue {
public:
    static TGuiQueue& Instance()
    {
        // Never destroyed: a worker may still report while the process ends.
        static auto* queue = new TGuiQueue;
        return *queue;
    }

    void Add(TGuiChannel& channel, std::optional<int> slot, TGuiCall call)
    {
        TEntries replaced; // what a call captured is released outside the lock
        const std::scoped_lock lock(m_mutex);
        if (channel.m_closed)
            return;
        const auto added = m_entries.insert(m_entries.end(), {&channel, slot, std::move(call)});
        if (!slot) {
            m_arrived.notify_all();
            RequestService();
            return;
        }
        // The new entry stands at the end of the queue and takes over the slot, and the older one
        // is taken out. After A and B for one slot only B is left, in B's place.
        const auto [latest, isFirst] = m_latest.try_emplace({&channel, *slot}, added);
        if (!isFirst)
            replaced.splice(replaced.end(), m_entries, std::exchange(latest->second, added));
        RequestDelayedService();
    }

    void Close(TGuiChannel& channel)
    {
        TEntries dropped;
        const std::scoped_lock lock(m_mutex);
        channel.m_closed = true;
        for (auto entry = m_entries.begin(); entry != m_entries.end();) {
            const auto current = entry++;
            if (current->Channel == &channel)
                MoveOut(current, dropped);
        }
    }

    /// Serves only as many calls as are waiting now, so that a busy worker cannot starve the event loop.
    bool Serve()
    {
        std::unique_lock lock(m_mutex);
        const std::size_t waiting = m_entries.size();
        for (std::size_t served = 0; served < waiting && !m_entries.empty(); ++served) {
            TEntries next;
            MoveOut(m_entries.begin(), next);
            // The call may open a modal window, whose event loop must go on serving the rest.
            if (served + 1 < waiting)
                RequestService();
            // Unlocked, since the call may post, or serve the queue again from a modal window, and
            // the mutex is not recursive. The entry's channel is not touched from here on, so the
            // call may destroy it.
            lock.unlock();
            RunReportingErrors(next.front().Call);
            next.clear();
            lock.lock();
        }
        return waiting > 0;
    }

    void WaitForCall(std::chrono::milliseconds timeout)
    {
        std::unique_lock lock(m_mutex);
        // Each slot in m_latest has one entry in the queue, so more entries than slots means that
        // a plain Post is waiting: 3 entries and 3 slots sleep on, 4 and 3 wake. A thread other
        // than the GUI's sleeps for the whole timeout.
        m_arrived.wait_for(lock, timeout, [this] { return IsGuiThread() && m_entries.size() > m_latest.size(); });
    }

private:
    struct TEntry {
        TGuiChannel* Channel;
        std::optional<int> Slot;
        TGuiCall Call;
    };
    using TEntries = std::list<TEntry>;

    void MoveOut(TEntries::iterator entry, TEntries& target)
    {
        // Otherwise the next PostLatest for this slot would splice an entry that has left the
        // queue.
        if (entry->Slot)
            m_latest.erase({entry->Channel, *entry->Slot});
        target.splice(target.end(), m_entries, entry);
    }

    void RequestService()
    {
        Request(m_serviceRequested, [this] { ServeRequest(m_serviceRequested); });
    }

    void RequestDelayedService()
    {
        // The timer is started on the application's thread, whose event loop fires it. The flag
        // stays set through the wait, so calls that arrive meanwhile share one timer.
        Request(m_delayedServiceRequested, [this] {
            QTimer::singleShot(ProgressDelay, QCoreApplication::instance(),
                               [this] { ServeRequest(m_delayedServiceRequested); });
        });
    }

    // Needs the mutex held. Before the application object exists the flag stays false, and the
    // calls wait for a later request or for CheckSynchronize.
    template <typename Handler>
    static void Request(bool& requested, Handler handler)
    {
        if (!requested && QCoreApplication::instance())
            requested = QMetaObject::invokeMethod(QCoreApplication::instance(), handler, Qt::QueuedConnection);
    }

    void ServeRequest(bool& requested)
    {
        {
            const std::scoped_lock lock(m_mutex);
            // Cleared before serving, so that a call added meanwhile makes a new request; Serve
            // does not run more calls than it counted at its start.
            requested = false;
        }
        Serve();
    }

    std::mutex m_mutex;
    std::condition_variable m_arrived;
    TEntries m_entries;
    std::map<std::pair<TGuiChannel*, int>, TEntries::iterator> m_latest;
    bool m_serviceRequested = false;
    bool m_delayedServiceRequested = false;
};

bool IsGuiThread()
{
    return std::this_thread::get_id() == GuiThreadId;
}

TGuiChannel::TGuiChannel() = default;

TGuiChannel::~TGuiChannel()
{
    Close();
}

void TGuiChannel::Post(TGuiCall call)
{
    TGuiQueue::Instance().Add(*this, std::nullopt, std::move(call));
}

void TGuiChannel::PostLatest(int slot, TGuiCall call)
{
    TGuiQueue::Instance().Add(*this, slot, std::move(call));
}

void TGuiChannel::Close()
{
    TGuiQueue::Instance().Close(*this);
}

void TGuiChannel::SendCall(TGuiCall call)
{
    // Waiting for itself would block the GUI thread for good, so here the call runs at once, ahead
    // of those queued.
    if (IsGuiThread()) {
        call();
        return;
    }
    // The queue holds the only reference to the task, so dropping the call breaks its promise.
    auto task = std::make_shared<std::packaged_task<void()>>(std::move(call));
    std::future<void> done = task->get_future();
    Post([task = std::move(task)] { (*task)(); });
    try {
        // Blocks until the call has run or was dropped, and throws what the call threw.
        done.get();
    } catch (const std::future_error&) {
        throw EAbort();
    }
}

TGuiChannel& CommonGuiChannel()
{
    static auto* channel = new TGuiChannel;
    return *channel;
}

void PostToGui(TGuiCall call)
{
    CommonGuiChannel().Post(std::move(call));
}

void PostToGui(QObject* receiver, TGuiCall call)
{
    PostToGui([receiver = QPointer<QObject>(receiver), call = std::move(call)] {
        if (receiver)
            call();
    });
}

bool CheckSynchronize()
{
    return IsGuiThread() && TGuiQueue::Instance().Serve();
}

bool WaitServingGuiQueue(const std::function<bool()>& condition, std::optional<std::chrono::milliseconds> timeout)
{
    const auto start = std::chrono::steady_clock::now();
    while (!condition()) {
        // Tested after the condition, so a timeout of 0 still answers true when the condition
        // already holds.
        if (timeout && std::chrono::steady_clock::now() - start >= *timeout)
            return false;
        TGuiQueue::Instance().WaitForCall(ConditionPollInterval);
        CheckSynchronize();
    }
    return true;
}

} // namespace quillon
