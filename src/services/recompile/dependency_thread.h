#pragma once

#include "foundation/safe_thread.h"
#include "metadata/dependencies/dependency_pairs.h"

#include <QElapsedTimer>

#include <condition_variable>
#include <mutex>

namespace quillon {

class TOraDatabase;

/// Answers what one object uses, one request at a time, on a session of its own, for the recompile tool's tree of
/// dependencies. The GUI thread asks with `Request` and serves its queue until `IsBusy` turns false; the worker waits
/// for the next request in between. With the graph it reads the whole database's dependencies once; each later request
/// is answered from the graph at once on the asking thread, without a turn of the worker, whose wake-up would cost more
/// than the answer on a busy machine, once for each object of the tree.
class TDependencyThread : public TSafeThread {
public:
    explicit TDependencyThread(const TOraDatabase& database);
    ~TDependencyThread() override;

    /// Busy from here until the answer is there.
    void Request(const TOraDependency& object, bool useGraph);
    bool IsBusy() const;
    /// Waits for the answer, and serves the GUI's events while it takes long or a twentieth of a second has passed
    /// since they were last served. Nothing when the thread was stopped or failed.
    std::vector<TOraDependency> WaitForResults();
    /// Ends the waiting; the thread stops.
    void Stop();

private:
    void Execute() override;
    void TerminateRequested() override;
    std::vector<TOraDependency> Compute(const TOraDependency& object, bool useGraph);

    std::unique_ptr<TOraDatabase> m_database;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_done;
    QElapsedTimer m_sincePump;
    std::optional<TOraDependency> m_requested;
    bool m_useGraph = false;
    bool m_busy = false;
    bool m_stopping = false;
    std::vector<TOraDependency> m_results;
    std::optional<TPackedDepList> m_graph;
    /// The graph is read and the worker leaves it alone; set under the mutex.
    bool m_graphReady = false;
};

} // namespace quillon
