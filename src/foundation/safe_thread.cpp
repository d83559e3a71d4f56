#include "foundation/safe_thread.h"

#include "foundation/errors.h"
#include "foundation/messages.h"

#include <QDeadlineTimer>
#include <QThread>

#include <atomic>
#include <list>

namespace quillon {

/// Shared with the end handling, which may outlive the thread object.
struct TSafeThread::TState {
    std::mutex Mutex;
    std::condition_variable Changed;
    TSafeThread* Owner = nullptr; // null after Shutdown
    std::unique_ptr<QThread> Thread;
    QThread::Priority Priority = QThread::InheritPriority;
    std::exception_ptr Error;
    std::atomic<bool> Started = false;
    std::atomic<bool> Suspended = true;
    std::atomic<bool> Terminated = false;
    std::atomic<bool> Finished = false;

    /// Sets a flag that the worker may be waiting on, and returns its old value.
    bool Signal(std::atomic<bool>& flag, bool value)
    {
        const std::scoped_lock lock(Mutex);
        Changed.notify_all();
        return flag.exchange(value);
    }

    std::exception_ptr TakeError()
    {
        const std::scoped_lock lock(Mutex);
        return std::exchange(Error, nullptr);
    }
};

TSafeThread::TSafeThread() : m_state(std::make_shared<TState>())
{
    m_state->Owner = this;
    m_state->Thread.reset(QThread::create([this] { Run(); }));
}

TSafeThread::~TSafeThread()
{
    Shutdown();
    m_state->Thread.reset();
}

void TSafeThread::Resume()
{
    m_state->Signal(m_state->Suspended, false);
    if (!m_state->Started.exchange(true))
        m_state->Thread->start(m_state->Priority);
}

void TSafeThread::Suspend()
{
    m_state->Signal(m_state->Suspended, true);
}

bool TSafeThread::Suspended() const
{
    return m_state->Suspended;
}

void TSafeThread::SetLowPriority()
{
    m_state->Priority = QThread::LowPriority;
}

void TSafeThread::Terminate()
{
    if (!m_state->Signal(m_state->Terminated, true) && Running())
        TerminateRequested();
}

bool TSafeThread::Terminated() const
{
    return m_state->Terminated;
}

bool TSafeThread::Running() const
{
    return m_state->Started && !m_state->Finished;
}

bool TSafeThread::Finished() const
{
    return m_state->Finished;
}

bool TSafeThread::WaitFor(std::optional<std::chrono::milliseconds> timeout)
{
    if (!m_state->Started)
        return true;
    if (!IsGuiThread())
        return m_state->Thread->wait(timeout ? QDeadlineTimer(*timeout) : QDeadlineTimer(QDeadlineTimer::Forever));
    return WaitServingGuiQueue([state = m_state] { return state->Finished.load(); }, timeout);
}

void TSafeThread::Shutdown()
{
    {
        const std::scoped_lock lock(m_state->Mutex);
        m_state->Owner = nullptr;
    }
    m_channel.Close();
    Terminate();
    if (!m_state->Started)
        return;
    // The worker may still ask the user something through the common channel.
    while (!m_state->Thread->wait(1))
        CheckSynchronize();
    m_state->Finished = true;
}

std::exception_ptr TSafeThread::TakeError()
{
    return m_state->TakeError();
}

void TSafeThread::CheckTerminated() const
{
    if (Terminated())
        throw EAbort();
}

void TSafeThread::WaitWhileSuspended() const
{
    if (!Suspended())
        return;
    std::unique_lock lock(m_state->Mutex);
    m_state->Changed.wait(lock, [this] { return !Suspended() || Terminated(); });
}

bool TSafeThread::Sleep(std::chrono::milliseconds duration) const
{
    std::unique_lock lock(m_state->Mutex);
    return !m_state->Changed.wait_for(lock, duration, [this] { return Terminated(); });
}

void TSafeThread::Run()
{
    try {
        Execute();
    } catch (const std::exception&) {
        const std::scoped_lock lock(m_state->Mutex);
        m_state->Error = std::current_exception();
    }
    m_channel.Post([state = m_state] { HandleEnd(*state); });
}

void TSafeThread::HandleEnd(TState& state)
{
    std::function<void()> handler;
    {
        const std::scoped_lock lock(state.Mutex);
        if (!state.Owner)
            return;
        handler = state.Owner->OnTerminate;
    }
    state.Finished = true;
    if (handler)
        RunReportingErrors(handler);
    ReportException(state.TakeError());
}

void TThreadDeleter::operator()(TSafeThread* thread) const
{
    thread->Shutdown();
    delete thread;
}

void FreeOnTerminate(TThreadPtr<> thread)
{
    if (!thread || !thread->Running())
        return;
    // Never destroyed: a worker that hangs in a server call must not keep the process from ending.
    static auto* released = new std::list<TThreadPtr<>>;
    const auto place = released->insert(released->end(), std::move(thread));
    (*place)->OnTerminate = [place, handler = std::move((*place)->OnTerminate)] {
        if (handler)
            RunReportingErrors(handler);
        const TThreadPtr<> finished = std::move(*place);
        released->erase(place);
    };
}

TTaskThread::TTaskThread(std::function<void(TSafeThread&)> task) : m_task(std::move(task)) {}

TTaskThread::~TTaskThread()
{
    Shutdown();
}

void TTaskThread::Execute()
{
    m_task(*this);
}

TJobThread::TJobThread() = default;

TJobThread::~TJobThread()
{
    Shutdown();
}

void TJobThread::Queue(TJob job, TJobEnd end)
{
    ++m_pending;
    {
        const std::scoped_lock lock(m_lock);
        m_entries.push_back({std::move(job), std::move(end)});
    }
    m_queued.notify_one();
    Resume();
}

void TJobThread::Execute()
{
    for (;;) {
        TEntry entry;
        {
            std::unique_lock lock(m_lock);
            m_queued.wait(lock, [this] { return !m_entries.empty() || Terminated(); });
            CheckTerminated();
            entry = std::move(m_entries.front());
            m_entries.pop_front();
            m_running = true;
        }
        std::exception_ptr error;
        try {
            entry.Job(*this);
        } catch (...) {
            error = std::current_exception();
        }
        {
            const std::scoped_lock lock(m_lock);
            m_running = false;
        }
        CheckTerminated();
        // Posted, so that the end comes after what the job posted; it is dropped with them on shutdown.
        Post([this, end = std::move(entry.End), error] {
            --m_pending;
            if (end)
                end(error);
            else
                ReportException(error);
        });
    }
}

void TJobThread::TerminateRequested()
{
    // Under the lock, so that a worker between its look at the flag and its wait cannot miss it, and so that a job
    // that has ended is not interrupted.
    const std::scoped_lock lock(m_lock);
    m_queued.notify_all();
    if (m_running && OnInterrupt)
        OnInterrupt();
}

} // namespace quillon
