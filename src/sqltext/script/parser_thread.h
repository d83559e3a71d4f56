#pragma once

#include "foundation/safe_thread.h"

#include <QtGlobal>

#include <atomic>

namespace quillon {

/// Base of the threads that split or run a script. A subclass that runs one owns its private copy of the database.
class TBaseParserThread : public TSafeThread {
public:
    /// Ends the parse at hand, but not the thread.
    virtual void RequestStop() { m_stopRequested = true; }
    bool StopRequested() const { return m_stopRequested; }

    /// Called on the worker.
    virtual void SetProgressMax(qint64 maximum) { m_progressMax = maximum; }
    qint64 ProgressMax() const { return m_progressMax; }
    /// Else the progress counts characters.
    std::atomic<bool> ProgressCountsStatements = true;

private:
    std::atomic<bool> m_stopRequested = false;
    std::atomic<qint64> m_progressMax = 0;
};

} // namespace quillon
