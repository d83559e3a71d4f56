#include "transfer/import/import_progress.h"

namespace quillon {
namespace {

/// The queue's slot of an import's progress.
constexpr int ImportProgressSlot = 1025;

bool IsCount(ImportProgressCode code)
{
    return code == ImportProgressCode::Processed || code == ImportProgressCode::Record;
}

} // namespace

TImportProgressReporter::TImportProgressReporter(TSafeThread& thread, IImportProgressReceiver* receiver)
    : TProgressQueue(thread, receiver, ImportProgressSlot)
{
}

void TImportProgressReporter::Send(const TImportProgressMessage& message)
{
    // Counts since the last state, error or commit may be added up; those keep their places.
    Queue(message, [](QList<TImportProgressMessage>& waiting, const TImportProgressMessage& sent) {
        if (!IsCount(sent.Code))
            return false;
        for (auto last = waiting.rbegin(); last != waiting.rend() && IsCount(last->Code); ++last) {
            if (last->Code != sent.Code)
                continue;
            if (sent.Code == ImportProgressCode::Processed) {
                last->Value += sent.Value;
                return true;
            }
            if (last->Record.Action == sent.Record.Action) {
                last->Record.Count += sent.Record.Count;
                return true;
            }
        }
        return false;
    });
}

} // namespace quillon
