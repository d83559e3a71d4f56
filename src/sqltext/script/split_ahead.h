#pragma once

#include "sqltext/script/base_parser.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>

namespace quillon {

/// Splits a script on a thread of its own, ahead of the run that takes its statements on another, and hands them over
/// in batches, so that the run spends no time on splitting. The splitter must not depend on what the run does with
/// the statements before. Only the taking thread may use it; when it goes, the splitter stops where it stands and its
/// thread ends.
class TSplitAhead {
public:
    /// The statements handed over at a time, and the most that wait for the run.
    static constexpr qsizetype BatchSize = 64;
    static constexpr qsizetype Capacity = 512;

    /// Starts splitting at once. The parser and the source must outlive it; the parser's handler is its own meanwhile.
    TSplitAhead(TBaseParser& parser, const TScriptSource& source);
    ~TSplitAhead();
    TSplitAhead(const TSplitAhead&) = delete;
    TSplitAhead& operator=(const TSplitAhead&) = delete;

    /// Replaces the statements taken before by the next ones, in the order of the script, waiting for them; false at
    /// its end. The splitter lets go of those taken before. What ended the split early, as a read error does, is thrown
    /// once the statements before it have been taken.
    bool Take(TStatementList& batch);

private:
    void Split();
    /// False once the run has gone.
    bool Hand(TStatementList& batch);

    TBaseParser& m_parser;
    const TScriptSource& m_source;
    TStatementList m_batch;
    std::mutex m_mutex;
    std::condition_variable m_handed;
    std::condition_variable m_taken;
    std::deque<TStatementList> m_batches;
    /// Batches that the run is done with: the splitter lets their statements go, on its own thread, where they were
    /// made, so that the run spends no time on freeing them.
    std::vector<TStatementList> m_spent;
    qsizetype m_waiting = 0; ///< the statements in the batches
    /// The splitter waits for room until half the queue is free, so that it is woken once for several batches.
    bool m_splitterWaits = false;
    bool m_done = false;
    std::exception_ptr m_error;
    bool m_closed = false; ///< the run has gone
    std::thread m_thread;
};

} // namespace quillon
