#pragma once

#include "foundation/safe_thread.h"
#include "oracle/session.h"
#include "oracle/variables.h"

#include <QTimer>

namespace quillon {

/// Counts the rows of a query in the background, in a session that lasts only as long. GUI thread only.
class TRecordCounter {
public:
    TRecordCounter();
    ~TRecordCounter();

    /// Stops a count that is going on. This one is given up after the time limit.
    void Start(const TOracleSession& logon, const QString& sql, const TOracleVariables& variables,
               std::chrono::milliseconds limit);
    void Stop();
    bool Running() const { return m_thread != nullptr; }
    /// Windows are painted meanwhile, but take no input.
    void Wait();
    bool TimedOut() const { return m_timedOut; }

    /// Not for a count that failed.
    std::function<void(int count)> OnCounted;

private:
    class TWorker;

    TThreadPtr<TWorker> m_thread;
    QTimer m_limit;
    bool m_timedOut = false;
};

} // namespace quillon
