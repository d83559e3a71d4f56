/*
 * Queues a worker's progress messages, folding steps and status texts into waiting ones of the
 * same kind, and records whether the run has ended.
 */
#include "shell/wizards/progress.h"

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

TProgressReporter::TProgressReporter(TSafeThread& thread, IProgressReceiver* receiver)
    : TProgressQueue(thread, receiver, ProgressSlot)
{
}

void TProgressReporter::Send(const TProgressMessage& message)
{
    if (message.Code == ProgressCode::Start || IsEnd(message.Code))
        m_ended = IsEnd(message.Code);
    Queue(message, [](QList<TProgressMessage>& waiting, const TProgressMessage& sent) {
        // The search stops at the first message that cannot be merged, so nothing moves across a
        // log line or an end.
        for (auto last = waiting.rbegin(); last != waiting.rend() && IsMergeable(last->Code); ++last) {
            if (last->Code != sent.Code)
                continue;
            // A position replaces the waiting one. Relative steps add up: -1 after position 10
            // gives 11, and -1 after -2 gives -3.
            if (sent.Value >= 0)
                *last = sent;
            else
                last->Value += last->Value < 0 ? sent.Value : -sent.Value;
            return true;
        }
        return false;
    });
}

} // namespace quillon
