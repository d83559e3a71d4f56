#pragma once

#include "foundation/safe_thread.h"
#include "oracle/query.h"

namespace quillon {

/// A query that runs, and goes through its rows, on a worker thread. Destroying it breaks the statement and waits.
class TOracleThreadedQuery : public TOracleQuery {
public:
    using TOracleQuery::TOracleQuery;

    /// Starts the thread. Until it has finished, only the handlers may use the query.
    void ExecuteThreaded();
    bool ThreadIsRunning() const { return m_thread && m_thread->Running(); }
    /// Breaks the statement and ends the rows; a break that arrives in time reaches OnThreadError.
    void BreakThread();

    /// For each row: on the GUI thread with ThreadSynchronized, else on the worker.
    std::function<void()> OnThreadRecord;
    bool ThreadSynchronized = true;
    /// On the GUI thread at the end: the error if there was one, and then the end in any case. Without a handler the
    /// error is shown.
    std::function<void(const EError&)> OnThreadError;
    std::function<void()> OnThreadFinished;

private:
    class TWorker;

    void Finish();

    TThreadPtr<> m_thread;
};

} // namespace quillon
