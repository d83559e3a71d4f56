/*
 * Counts a query's rows on a worker with its own session, and hands the number to OnCounted.
 * Start, Stop and the time limit all work through m_thread, which is set just as long as a count
 * is wanted. Inside the worker one thread makes the database calls while the other watches for a
 * stop.
 */
#include "datagrid/oracle/record_counter.h"

#include "controls/core/guard.h"
#include "oracle/query.h"

#include <QCoreApplication>

#include <future>

namespace quillon {

using namespace std::chrono_literals;

class TRecordCounter::TWorker final : public TSafeThread {
public:
    // Must stay above Query, which is built on it and has to be destroyed first.
    TOracleSession Session;
    TOracleQuery Query{Session};
    std::optional<int> Count;

private:
    void Execute() override
    {
        // A break is lost unless a call is going on, so this thread repeats it while another makes the calls.
        auto counting = std::async(std::launch::async, [this] { CountRows(); });
        while (counting.wait_for(20ms) != std::future_status::ready) {
            if (Terminated())
                Session.BreakExecution();
        }
    }

    void CountRows()
    {
        try {
            Session.LogOn();
            // Notices a stop that came during the logon, before the query is sent.
            CheckTerminated();
            // A count of 3,000,000,000 is stored as 2,147,483,647 instead of wrapping to a
            // negative number, which would read as unknown.
            Count = static_cast<int>(
                std::min<qint64>(Query.Execute().Field(0).ToInteger(), std::numeric_limits<int>::max()));
            Query.Close();
            Session.LogOff();
        } catch (const EError&) {
            // The total stays unknown.
        }
    }
};

TRecordCounter::TRecordCounter()
{
    m_limit.setSingleShot(true);
    m_limit.callOnTimeout(Guarded([this] {
        // Stop clears the timeout mark, so the mark is set after it.
        Stop();
        m_timedOut = true;
    }));
}

TRecordCounter::~TRecordCounter()
{
    Stop();
}

void TRecordCounter::Start(const TOracleSession& logon, const QString& sql, const TOracleVariables& variables,
                           std::chrono::milliseconds limit)
{
    Stop();
    m_thread = std::make_unique<TWorker>();
    m_thread->Session.AssignLogon(logon);
    // After a last line such as "where a = 1 -- old" the bracket would become part of the comment.
    // A "--" inside a string literal only costs a needless line break.
    const bool mayEndInComment = sql.section(u'\n', -1).contains("--");
    m_thread->Query.SetSQL("select count(*) from ( " + sql + (mayEndInComment ? "\n)" : ")"));
    m_thread->Query.Variables = variables;
    m_thread->OnTerminate = [this] {
        m_limit.stop();
        // Taken out first, so that Running is already false when OnCounted is called.
        const TThreadPtr<TWorker> worker = std::move(m_thread);
        if (worker->Count)
            OnCounted(*worker->Count);
    };
    m_thread->Resume();
    m_limit.start(limit);
}

void TRecordCounter::Stop()
{
    m_limit.stop();
    m_timedOut = false;
    TThreadPtr<TWorker> worker = std::move(m_thread);
    if (!worker)
        return;
    // A stopped count reports nothing, even if it finishes during the wait below.
    worker->OnTerminate = nullptr;
    worker->Terminate();
    // A moment is enough, unless the network hangs.
    if (!worker->WaitFor(1s))
        FreeOnTerminate(std::move(worker));
}

void TRecordCounter::Wait()
{
    // Processing events also lets the limit's QTimer fire, which ends the wait when the count
    // takes too long.
    while (!WaitServingGuiQueue([this] { return !Running(); }, 20ms))
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace quillon
