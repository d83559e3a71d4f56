#pragma once

#include "foundation/gui_queue.h"
#include "foundation/safe_thread.h"

#include <QList>

#include <mutex>
#include <utility>

namespace quillon {

/// The ordered queue between a worker and what shows its progress on the GUI thread. No call waits: a message is
/// appended unless the sender's rule folds it into one that waits, and what waits is handed over a few times a second,
/// before anything else the worker posts to the slot. Without a receiver the messages are dropped.
template <typename TMessage, typename TReceiver, void (TReceiver::*Handle)(const TMessage&)>
class TProgressQueue {
public:
    TProgressQueue(TSafeThread& thread, TReceiver* receiver, int slot)
        : m_thread(thread), m_receiver(receiver), m_slot(slot)
    {
    }

    bool HasReceiver() const { return m_receiver != nullptr; }

    /// On the GUI thread: hands over what is waiting.
    void Deliver()
    {
        QList<TMessage> messages;
        {
            const std::scoped_lock lock(m_lock);
            messages.swap(m_waiting);
        }
        for (const TMessage& message : std::as_const(messages))
            (m_receiver->*Handle)(message);
    }

protected:
    ~TProgressQueue() = default;

    /// `merge(waiting, message)` is called under the lock and returns whether it folded the message into those waiting.
    template <typename TMerge>
    void Queue(const TMessage& message, TMerge&& merge)
    {
        bool first = false;
        {
            const std::scoped_lock lock(m_lock);
            if (!m_receiver)
                return;
            first = m_waiting.isEmpty();
            if (!merge(m_waiting, message))
                m_waiting.append(message);
        }
        if (IsGuiThread())
            Deliver();
        else if (first)
            m_thread.PostLatest(m_slot, [this] { Deliver(); });
    }

private:
    TSafeThread& m_thread;
    TReceiver* m_receiver;
    int m_slot;
    std::mutex m_lock;
    QList<TMessage> m_waiting;
};

} // namespace quillon
