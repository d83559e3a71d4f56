#pragma once

#include "foundation/gui_queue.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

namespace quillon {

/// Base of the worker threads. It is created suspended, runs Execute once after Resume, and reports to the GUI thread
/// through the ordered queue. Own it through TThreadPtr, which ends the thread before a subclass's members go.
class TSafeThread {
public:
    TSafeThread();
    virtual ~TSafeThread();
    TSafeThread(const TSafeThread&) = delete;
    TSafeThread& operator=(const TSafeThread&) = delete;

    /// Runs on the GUI thread after Execute and after everything the worker posted. It may delete the thread.
    std::function<void()> OnTerminate;

    /// Starts the thread, or lets it go on after Suspend.
    void Resume();
    /// Holds the worker at its next WaitWhileSuspended.
    void Suspend();
    bool Suspended() const;
    /// For background work that must not compete with typing. Call before Resume.
    void SetLowPriority();

    /// Asks the worker to end; it does so when it next looks.
    void Terminate();
    bool Terminated() const;

    /// Started, and its end not yet handled on the GUI thread.
    bool Running() const;
    bool Finished() const;

    /// Waits for the end, OnTerminate included, and serves the queue meanwhile. On another thread than the GUI thread
    /// it waits only for Execute. False when the time ran out.
    bool WaitFor(std::optional<std::chrono::milliseconds> timeout = std::nullopt);

    /// For an owner that is going away: asks the worker to end and waits for it. Neither OnTerminate nor any of its
    /// waiting calls runs, and its Synchronize throws EAbort.
    void Shutdown();

    /// What escaped Execute. Unless OnTerminate takes it, it is shown to the user.
    std::exception_ptr TakeError();

    // For the worker.

    /// Throws EAbort, which ends the thread silently, once it has been asked to end.
    void CheckTerminated() const;
    void WaitWhileSuspended() const;
    /// False when the thread was asked to end before the time was over.
    bool Sleep(std::chrono::milliseconds duration) const;

    /// Runs a call on the GUI thread and hands back its result or exception.
    template <typename Call>
    auto Synchronize(Call&& call)
    {
        return m_channel.Send(std::forward<Call>(call));
    }
    void Post(TGuiCall call) { m_channel.Post(std::move(call)); }
    /// For progress; see TGuiChannel::PostLatest.
    void PostLatest(int slot, TGuiCall call) { m_channel.PostLatest(slot, std::move(call)); }

protected:
    virtual void Execute() = 0;
    /// Runs once, on the thread that first asks for the end: the place to interrupt a blocking call.
    virtual void TerminateRequested() {}

private:
    struct TState;
    void Run();
    static void HandleEnd(TState& state);

    std::shared_ptr<TState> m_state;
    TGuiChannel m_channel;
};

struct TThreadDeleter {
    TThreadDeleter() = default;
    /// Lets the result of std::make_unique become a TThreadPtr.
    template <typename T>
    TThreadDeleter(std::default_delete<T> /*unused*/)
    {
    }
    void operator()(TSafeThread* thread) const;
};

template <typename T = TSafeThread>
using TThreadPtr = std::unique_ptr<T, TThreadDeleter>;

/// On the GUI thread: gives up a started thread without waiting for it. It is deleted after its OnTerminate.
void FreeOnTerminate(TThreadPtr<> thread);

/// A worker that runs one function.
class TTaskThread final : public TSafeThread {
public:
    explicit TTaskThread(std::function<void(TSafeThread&)> task);
    ~TTaskThread() override;

private:
    void Execute() override;

    std::function<void(TSafeThread&)> m_task;
};

/// A worker that lives as long as its owner and runs the jobs given to it one at a time, in the order given: one thread
/// for many short pieces of work, where a thread each would start and end over and over. Each job's end handler runs
/// on the GUI thread with what the job threw, or null, after the job's other reports; without a handler, what it threw
/// is shown. The thread ends only with its owner: destroying or shutting it down waits for the running job and drops
/// the jobs not yet started and the end handlers not yet run.
class TJobThread final : public TSafeThread {
public:
    using TJob = std::function<void(TSafeThread&)>;
    using TJobEnd = std::function<void(std::exception_ptr error)>;

    TJobThread();
    ~TJobThread() override;

    /// On the GUI thread. The first job starts the thread.
    void Queue(TJob job, TJobEnd end = {});
    /// On the GUI thread: jobs queued whose end has not been handled yet.
    int Pending() const { return m_pending; }
    /// Called at the end, on the thread that asks for it, while a job runs: the place to break a blocking call.
    std::function<void()> OnInterrupt;

private:
    struct TEntry {
        TJob Job;
        TJobEnd End;
    };

    void Execute() override;
    void TerminateRequested() override;

    std::mutex m_lock;
    std::condition_variable m_queued;
    std::deque<TEntry> m_entries; // guarded by m_lock
    bool m_running = false;       // guarded by m_lock
    int m_pending = 0;
};

} // namespace quillon
