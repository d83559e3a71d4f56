/*
 * Runs a parser on a thread of its own and passes its statements in batches to the thread that
 * calls Take(). The handler fills m_batch, which only the splitter touches, and Hand() moves it
 * into the shared queue under the mutex. When the queue is full the splitter sleeps until half of
 * it is taken. The end, an error and the closing of the queue travel through flags under the same
 * mutex.
 */
#include "sqltext/script/split_ahead.h"

namespace quillon {

TSplitAhead::TSplitAhead(TBaseParser& parser, const TScriptSource& source) : m_parser(parser), m_source(source)
{
    m_batch.reserve(BatchSize);
    m_parser.OnStatement = [this](const TStatementPtr& statement, bool& stop) {
        m_batch.push_back(statement);
        if (std::ssize(m_batch) == BatchSize)
            stop = !Hand(m_batch);
    };
    // Started last, since the thread uses the batch and the handler at once.
    m_thread = std::thread([this] { Split(); });
}

TSplitAhead::~TSplitAhead()
{
    {
        const std::scoped_lock lock(m_mutex);
        // Set under the lock, so that a splitter about to wait in Hand() cannot miss it.
        m_closed = true;
    }
    m_taken.notify_one();
    // Between two batches the splitter looks only at the parser.
    m_parser.Stop();
    // The handler may be cleared only after this, as the parser calls it until the thread ends.
    m_thread.join();
    m_parser.OnStatement = nullptr;
}

bool TSplitAhead::Take(TStatementList& batch)
{
    // While the splitter runs, it frees the statements taken before; after its end they go here, outside the lock.
    TStatementList taken = std::exchange(batch, {});
    std::unique_lock lock(m_mutex);
    if (!m_done && !taken.empty())
        m_spent.push_back(std::move(taken));
    m_handed.wait(lock, [this] { return !m_batches.empty() || m_done; });
    if (m_batches.empty()) {
        // Taken out as it is raised, so a further call returns false instead of raising it again.
        if (m_error)
            std::rethrow_exception(std::exchange(m_error, nullptr));
        return false;
    }
    batch = std::move(m_batches.front());
    m_batches.pop_front();
    m_waiting -= std::ssize(batch);
    // Waking the splitter only at half of the capacity spares a thread switch for each batch.
    const bool wakesSplitter = m_splitterWaits && m_waiting <= Capacity / 2;
    lock.unlock();
    if (wakesSplitter)
        m_taken.notify_one();
    return true;
}

void TSplitAhead::Split()
{
    std::exception_ptr error;
    try {
        m_parser.Parse(m_source);
    } catch (...) {
        error = std::current_exception();
    }
    {
        const std::scoped_lock lock(m_mutex);
        // The statements before an error run before it is raised.
        if (!m_batch.empty()) {
            // The last, partly filled batch skips the wait for room, so the thread can end even if
            // nobody takes any more.
            m_waiting += std::ssize(m_batch);
            m_batches.push_back(std::move(m_batch));
        }
        m_error = error;
        m_done = true;
    }
    m_handed.notify_one();
}

bool TSplitAhead::Hand(TStatementList& batch)
{
    std::vector<TStatementList> spent;
    {
        std::unique_lock lock(m_mutex);
        if (m_waiting + std::ssize(batch) > Capacity) {
            m_splitterWaits = true;
            m_taken.wait(lock, [this] { return m_closed || m_waiting <= Capacity / 2; });
            m_splitterWaits = false;
        }
        if (m_closed)
            return false;
        m_waiting += std::ssize(batch);
        m_batches.push_back(std::exchange(batch, {}));
        // Swapped out under the lock but freed when the function returns, so the other thread does
        // not wait for the deallocation.
        spent.swap(m_spent);
    }
    m_handed.notify_one();
    batch.reserve(BatchSize);
    return true;
}

} // namespace quillon
