#include "transfer/import/import_progress.h"

#include "foundation/safe_thread.h"

namespace quillon {
namespace {

/// The queue's slot of an import's progress.
constexpr int ImportProgressSlot = 1025;

bool IsCount(ImportProgressCode code)
{
    return code == ImportProgressCode::Processed || code == ImportProgressCode::Record;
}

} // namespace

void TImportProgressReporter::Send(const TImportProgressMessage& message)
{
    bool first = false;
    {
        const std::scoped_lock lock(m_lock);
        if (!m_receiver)
            return;
        first = m_waiting.isEmpty();
        if (!Merge(message))
            m_waiting.append(message);
    }
    if (IsGuiThread())
        Deliver();
    else if (first)
        m_thread.PostLatest(ImportProgressSlot, [this] { Deliver(); });
}

bool TImportProgressReporter::Merge(const TImportProgressMessage& message)
{
    // Counts since the last state, error or commit may be added up; those keep their places.
    if (!IsCount(message.Code))
        return false;
    for (auto last = m_waiting.rbegin(); last != m_waiting.rend() && IsCount(last->Code); ++last) {
        if (last->Code != message.Code)
            continue;
        if (message.Code == ImportProgressCode::Processed) {
            last->Value += message.Value;
            return true;
        }
        if (last->Record.Action == message.Record.Action) {
            last->Record.Count += message.Record.Count;
            return true;
        }
    }
    return false;
}

void TImportProgressReporter::Deliver()
{
    QList<TImportProgressMessage> messages;
    {
        const std::scoped_lock lock(m_lock);
        messages.swap(m_waiting);
    }
    for (const TImportProgressMessage& message : std::as_const(messages))
        m_receiver->HandleImportProgress(message);
}

} // namespace quillon
