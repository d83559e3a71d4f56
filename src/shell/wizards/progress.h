#pragma once

#include "shell/wizards/progress_queue.h"

#include <QString>

#include <atomic>

namespace quillon {

enum class ProgressCode {
    Start = 1,
    Step = 2,
    Status = 3,
    Interrupted = 6,
    Completed = 7,
    Failed = 9,
    ClearLog = 10,
    SetMaximum = 11,
    Error = 12,
    StatusOnly = 13,
    Log = 14,
};

struct TProgressMessage {
    ProgressCode Code;
    /// The maximum, or the position; a negative position moves that many steps on.
    qint64 Value = 0;
    QString Text{};
};

/// What shows the progress of a run; called on the GUI thread.
class IProgressReceiver {
public:
    virtual void HandleProgress(const TProgressMessage& message) = 0;

protected:
    ~IProgressReceiver() = default;
};

/// A worker's end of a progress display. No call waits: positions and status texts are merged, and the rest arrives in
/// order, a few times a second and before anything else that the worker sends.
class TProgressReporter
    : public TProgressQueue<TProgressMessage, IProgressReceiver, &IProgressReceiver::HandleProgress> {
public:
    /// Without a receiver the messages are dropped.
    TProgressReporter(TSafeThread& thread, IProgressReceiver* receiver);

    /// Clears the log and the count of errors.
    void Start(qint64 maximum) { Send({ProgressCode::Start, maximum}); }
    void SetMaximum(qint64 maximum) { Send({ProgressCode::SetMaximum, maximum}); }
    void Step() { Send({ProgressCode::Step, -1}); }
    void SetPosition(qint64 position) { Send({ProgressCode::Step, position}); }
    /// For the status line and the log.
    void Status(const QString& text) { Send({ProgressCode::Status, 0, text}); }
    void StatusOnly(const QString& text) { Send({ProgressCode::StatusOnly, 0, text}); }
    void Log(const QString& text) { Send({ProgressCode::Log, 0, text}); }
    /// Counts an error, and logs its text in red.
    void Error(const QString& text = {}) { Send({ProgressCode::Error, 0, text}); }
    void ClearLog() { Send({ProgressCode::ClearLog}); }

    // The three ends of a run.
    void Completed(const QString& text = {}) { Send({ProgressCode::Completed, 0, text}); }
    void Interrupted(const QString& text = {}) { Send({ProgressCode::Interrupted, 0, text}); }
    void Failed() { Send({ProgressCode::Failed}); }

    void Send(const TProgressMessage& message);

    /// Whether one of the ends was sent since the last start.
    bool HasEnded() const { return m_ended; }

private:
    std::atomic<bool> m_ended = false;
};

} // namespace quillon
