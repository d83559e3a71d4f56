#pragma once

#include "foundation/safe_thread.h"
#include "shell/wizards/non_modal_wizard.h"
#include "shell/wizards/progress_frame.h"

#include <atomic>

namespace quillon {

class TfmThreadedWizard;

/// The worker of a threaded wizard. Its constructor, on the GUI thread, copies what the job needs; `Execute` reports
/// through `Progress`. When it ends by an exception, the wizard logs the error and reports the run as failed or, for
/// `EAbort`, as interrupted.
class TWizardThread : public TSafeThread {
public:
    TWizardThread(TfmThreadedWizard& wizard, IProgressReceiver* progressWindow);
    ~TWizardThread() override;

    /// Off the GUI thread, only `HadErrors` may be touched.
    TfmThreadedWizard& Wizard;
    TProgressReporter Progress;
    /// The worker's own copy, which it connects inside its job; null without `PrepareDatabase` or after a cancelled
    /// login.
    std::unique_ptr<TOraDatabase> Database;

    /// On the GUI thread, before the start: makes `Database`, asking for the login if need be.
    virtual void PrepareDatabase(TOraDatabase* source);

    /// Set while the user is asked whether to stop.
    bool Blocked() const { return m_blocked; }
    void SetBlocked(bool blocked) { m_blocked = blocked; }
    void WaitWhileBlocked() const;
    /// For after each step: waits for the user's answer, and throws `EAbort` when that was to stop.
    void CheckStop() const;

private:
    std::atomic<bool> m_blocked = false;
};

/// A copy of the database for a worker, after asking for the login if that is not known; null when the user cancels.
std::unique_ptr<TOraDatabase> CopyDatabaseForWorker(TOraDatabase& source);

/// A wizard whose job runs on a worker, and can be stopped.
class TfmThreadedWizard : public TfmNonModalWizard {
public:
    explicit TfmThreadedWizard(QWidget* parent = nullptr);

    /// Keeps the wizard open after the run. It is cleared at each start, and may be set from any thread.
    std::atomic<bool> HadErrors = false;

    bool IsWorking() const override { return WorkThread && !WorkerFinished; }
    virtual void TerminateWorker(bool wait);
    void WaitForWorker();

protected:
    virtual TThreadPtr<TWizardThread> CreateWorkThread() = 0;
    virtual void PrepareRunUI();
    /// After the worker's end; `WorkThread` is still there for its results. An override calls the inherited one. It
    /// does not run for a worker that outlives the window.
    virtual void WorkFinished();
    /// The user has confirmed Stop, and the worker is about to be told.
    virtual void BeforeStop() {}
    /// Whether the last run was told to stop.
    bool WasStopped() const { return WorkThread && WorkThread->Terminated(); }

    void StartWork() override;
    void StopWork() override;
    bool CanCloseWizard() override;
    bool CanStop() const override { return IsWorking() && !WasStopped(); }
    TAction* RunAction() const override { return IsWorking() ? aStop : aReady; }
    void FormDestroy() override;

    /// The current or the last worker.
    TThreadPtr<TWizardThread> WorkThread;
    bool WorkerFinished = false;

private:
    bool ConfirmStop();
    void ThreadTerminated();
    void ReportUnfinishedRun();
};

} // namespace quillon
