/*
 * Runs dependency lookups on a worker thread with its own copy of the database. A request is
 * handed over under `m_mutex`, with `m_wake` calling the worker and `m_done` the waiting thread,
 * and `m_busy` covers the time in between. Once the graph is loaded and the worker is idle,
 * `Request` answers by itself and leaves `m_busy` false, so `WaitForResults` finds the answer at
 * once.
 */
#include "services/recompile/dependency_thread.h"

#include "foundation/gui_queue.h"
#include "metadata/core/collection.h"
#include "metadata/database/database.h"

#include <QCoreApplication>
#include <QScopeGuard>

namespace quillon {

TDependencyThread::TDependencyThread(const TOraDatabase& database) : m_database(database.CreateWorkerCopy())
{
    Resume();
}

// The worker uses the members of this class, so it has to end before they are destroyed.
TDependencyThread::~TDependencyThread()
{
    Stop();
    Shutdown();
}

void TDependencyThread::Request(const TOraDependency& object, bool useGraph)
{
    const std::scoped_lock lock(m_mutex);
    m_results.clear();
    if (useGraph && m_graphReady && !m_busy) {
        // The worker waits for a request and reads the graph no more.
        m_graph->ExtractReferenced(object, m_results, false);
        return;
    }
    // A request made while another is being computed replaces any that still waits; `m_busy` then
    // stays true past the older answer.
    m_requested = object;
    m_useGraph = useGraph;
    m_busy = true;
    m_wake.notify_all();
}

bool TDependencyThread::IsBusy() const
{
    const std::scoped_lock lock(m_mutex);
    return m_busy;
}

std::vector<TOraDependency> TDependencyThread::WaitForResults()
{
    constexpr std::chrono::milliseconds Slice{5}, PumpInterval{50};
    if (!m_sincePump.isValid())
        m_sincePump.start();
    std::unique_lock lock(m_mutex);
    while (m_busy) {
        if (m_done.wait_for(lock, Slice, [this] { return !m_busy; }))
            break;
        // The mutex is released before events are served, since a handler may call `Request`,
        // `IsBusy` or `Stop`, which lock it themselves.
        lock.unlock();
        // A thread that has ended, as after a failed connection, clears `m_busy` no more; without
        // this test the loop would not end.
        if (Finished())
            return {};
        // The window stays responsive, and its Cancel can be pressed.
        QCoreApplication::processEvents(QEventLoop::AllEvents, int(PumpInterval.count()));
        m_sincePump.restart();
        lock.lock();
    }
    std::vector<TOraDependency> results = std::exchange(m_results, {});
    lock.unlock();
    if (m_sincePump.elapsed() >= PumpInterval.count()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, int(PumpInterval.count()));
        m_sincePump.restart();
    }
    return results;
}

void TDependencyThread::Stop()
{
    {
        const std::scoped_lock lock(m_mutex);
        m_stopping = true;
        m_wake.notify_all();
    }
    Terminate();
}

void TDependencyThread::TerminateRequested()
{
    const std::scoped_lock lock(m_mutex);
    m_stopping = true;
    m_wake.notify_all();
}

void TDependencyThread::Execute()
{
    m_database->ConnectOrThrow();
    const auto disconnect = qScopeGuard([this] { m_database->Disconnect(); });
    // Guards run in reverse order, so a waiting thread is released before the disconnection,
    // however the loop is left.
    const auto idle = qScopeGuard([this] {
        const std::scoped_lock lock(m_mutex);
        m_busy = false;
        m_done.notify_all();
    });
    for (;;) {
        TOraDependency object;
        bool useGraph = false;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stopping || m_requested.has_value(); });
            if (m_stopping)
                return;
            object = *std::exchange(m_requested, std::nullopt);
            useGraph = m_useGraph;
        }
        std::vector<TOraDependency> results;
        try {
            results = Compute(object, useGraph);
        } catch (const EAbort&) {
            throw;
        } catch (...) {
            // An object that cannot be read has no dependencies to show; the tree goes on.
        }
        const std::scoped_lock lock(m_mutex);
        m_results = std::move(results);
        m_graphReady = m_graph.has_value();
        // True when a newer request arrived during the computation; the waiting thread then sleeps
        // on until that one is answered.
        m_busy = m_requested.has_value();
        m_done.notify_all();
    }
}

std::vector<TOraDependency> TDependencyThread::Compute(const TOraDependency& object, bool useGraph)
{
    // The graph is loaded at the first request that wants it. From then on it also answers
    // requests made without `useGraph`.
    if (!m_graph && useGraph) {
        m_graph.emplace();
        m_graph->LoadFromGraph(TOraAllDependencies(*m_database, true, [this](int) { CheckTerminated(); }));
    }
    std::vector<TOraDependency> results;
    if (m_graph) {
        m_graph->ExtractReferenced(object, results, false);
        return results;
    }
    TOraCollectionBase* collection = m_database->GetCollection(TypeWordToCollectionKind(object.Type));
    if (!collection)
        return results;
    const TOraCollectionItemBase& item = collection->AddExisting(object.Name, object.Owner);
    const TOraDependencies dependencies = TOraDependencies::Load(item, {});
    for (const TOraDependency& used : dependencies.GetUses()) {
        if (used.Type != u"USER")
            results.push_back(used);
    }
    return results;
}

} // namespace quillon
