/*
 * Runs a query on a worker thread, hands its rows to OnThreadRecord and reports the end through
 * Finish. The worker uses the query object that owns it, not a copy, so its fields and its session
 * are shared with the thread while it runs. A second start is refused during that time, and
 * BreakThread ends a run by breaking the server call.
 */
#include "oracle/threaded_query.h"

#include "foundation/localized_text.h"
#include "foundation/messages.h"

#include <QScopeGuard>

namespace quillon {

class TOracleThreadedQuery::TWorker final : public TSafeThread {
public:
    explicit TWorker(TOracleThreadedQuery& query) : m_query(query) {}

private:
    void Execute() override
    {
        // Set on every way out, also when the query throws.
        const auto done = qScopeGuard([this] { m_done = true; });
        CheckTerminated();
        // Without a record handler the query is only executed, and the thread ends without moving
        // on from the first row.
        for (m_query.Execute(); !m_query.Eof() && m_query.OnThreadRecord; m_query.Next()) {
            CheckTerminated();
            if (m_query.ThreadSynchronized)
                Synchronize(m_query.OnThreadRecord);
            else
                m_query.OnThreadRecord();
        }
    }

    void TerminateRequested() override
    {
        // Once the query is done, the session's call is somebody else's.
        if (!m_done)
            m_query.Session().BreakExecution();
    }

    TOracleThreadedQuery& m_query;
    std::atomic<bool> m_done = false;
};

void TOracleThreadedQuery::ExecuteThreaded()
{
    if (ThreadIsRunning())
        throw EError(Tr("The query is still running."));
    m_thread = std::make_unique<TWorker>(*this);
    m_thread->OnTerminate = [this] { Finish(); };
    m_thread->Resume();
}

void TOracleThreadedQuery::Finish()
{
    // A handler may start the query again, or free it.
    const auto finished = OnThreadFinished;
    try {
        // The error is taken out of the thread before any handler runs, as a handler may replace
        // m_thread.
        if (const std::exception_ptr error = m_thread->TakeError())
            std::rethrow_exception(error);
    } catch (const EError& error) {
        if (const auto handler = OnThreadError)
            handler(error);
        else
            ReportException(error);
    }
    if (finished)
        finished();
}

void TOracleThreadedQuery::BreakThread()
{
    if (!ThreadIsRunning())
        return;
    // A thread that was told to stop earlier but still runs has its server call broken once more.
    if (m_thread->Terminated())
        Session().BreakExecution();
    m_thread->Terminate();
}

} // namespace quillon
