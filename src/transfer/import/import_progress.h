#pragma once

// The messages through which an import worker tells the progress frame how the run goes. The worker never waits for
// the frame: counts are gathered and handed over a few times a second, states and errors in their order, and every
// total arrives in full.

#include "shell/wizards/progress_queue.h"
#include "transfer/import/import_engine.h"

namespace quillon {

enum class ImportProgressCode {
    State = 1,
    Error = 2,
    Record = 3,
    Commit = 4,
    End = 5,
    Total = 6,
    AdvancedError = 7,
    Processed = 8,
};

/// The value of a State message.
enum class ImportRunState { Preparing = 0, Importing = 1, Finished = 2, Interrupted = 3 };

struct TImportProgressMessage {
    ImportProgressCode Code;
    /// The state, the total, or for Processed the number of rows.
    qint64 Value = 0;
    /// Of the two kinds of error.
    QString Text{};
    /// Of a Record message; its Count may sum several.
    TImportRecord Record{};
};

/// What shows an import's progress; called on the GUI thread.
class IImportProgressReceiver {
public:
    virtual void HandleImportProgress(const TImportProgressMessage& message) = 0;

protected:
    ~IImportProgressReceiver() = default;
};

/// A worker's end of the progress display.
class TImportProgressReporter : public TProgressQueue<TImportProgressMessage, IImportProgressReceiver,
                                                      &IImportProgressReceiver::HandleImportProgress> {
public:
    /// Without a receiver the messages are dropped.
    TImportProgressReporter(TSafeThread& thread, IImportProgressReceiver* receiver);

    void State(ImportRunState state) { Send({ImportProgressCode::State, static_cast<qint64>(state)}); }
    void Error(const QString& text) { Send({ImportProgressCode::Error, 0, text}); }
    void Record(const TImportRecord& record) { Send({ImportProgressCode::Record, 0, {}, record}); }
    void Commit() { Send({ImportProgressCode::Commit}); }
    void End() { Send({ImportProgressCode::End}); }
    void Total(qint64 total) { Send({ImportProgressCode::Total, total}); }
    void AdvancedError(const QString& text) { Send({ImportProgressCode::AdvancedError, 0, text}); }
    void Processed() { Send({ImportProgressCode::Processed, 1}); }

    void Send(const TImportProgressMessage& message);
};

} // namespace quillon
