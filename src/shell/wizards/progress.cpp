#include "shell/wizards/progress.h"

#include "foundation/gui_queue.h"
#include "foundation/safe_thread.h"

namespace quillon {
namespace {

/// Apart from the slots that workers number themselves.
constexpr int ProgressSlot = 0xB100;

bool IsEnd(ProgressCode code)
{
    return code == ProgressCode::Completed || code == ProgressCode::Interrupted || code == ProgressCode::Failed;
}

bool IsMergeable(ProgressCode code)
{
    return code == ProgressCode::Step || code == ProgressCode::StatusOnly;
}

} // namespace

void TProgressReporter::Send(const TProgressMessage& message)
{
    bool first = false;
    {
        const std::scoped_lock lock(m_lock);
        if (message.Code == ProgressCode::Start || IsEnd(message.Code))
            m_ended = IsEnd(message.Code);
        if (!m_receiver)
            return;
        first = m_waiting.isEmpty();
        if (!Merge(message))
            m_waiting.append(message);
    }
    if (IsGuiThread())
        Deliver();
    else if (first)
        m_thread.PostLatest(ProgressSlot, [this] { Deliver(); });
}

bool TProgressReporter::Merge(const TProgressMessage& message)
{
    for (auto last = m_waiting.rbegin(); last != m_waiting.rend() && IsMergeable(last->Code); ++last) {
        if (last->Code != message.Code)
            continue;
        if (message.Value >= 0)
            *last = message;
        else
            last->Value += last->Value < 0 ? message.Value : -message.Value;
        return true;
    }
    return false;
}

bool TProgressReporter::HasEnded() const
{
    const std::scoped_lock lock(m_lock);
    return m_ended;
}

void TProgressReporter::Deliver()
{
    QList<TProgressMessage> messages;
    {
        const std::scoped_lock lock(m_lock);
        messages.swap(m_waiting);
    }
    for (const TProgressMessage& message : std::as_const(messages))
        m_receiver->HandleProgress(message);
}

} // namespace quillon
