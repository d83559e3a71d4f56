/*
 * Runs a wizard's work on a worker thread and follows it to its end. `StartWork` creates the
 * thread, prepares the window and then resumes the thread; its `OnTerminate` leads to
 * `ThreadTerminated`, which reports how the run ended and calls `WorkFinished`. Stopping is
 * cooperative: the worker pauses or ends where it calls `CheckStop`. While the user is asked about
 * stopping, the worker is blocked, and a scope guard releases it.
 */
#include "shell/wizards/threaded_wizard.h"

#include "metadata/database/database.h"
#include "metadata/database/hooks.h"

#include <QScopeGuard>

namespace quillon {
namespace {

constexpr std::chrono::milliseconds BlockedPollTime(10);

} // namespace

TWizardThread::TWizardThread(TfmThreadedWizard& wizard, IProgressReceiver* progressWindow)
    : Wizard(wizard), Progress(*this, progressWindow)
{
}

TWizardThread::~TWizardThread() = default;

void TWizardThread::PrepareDatabase(TOraDatabase* source)
{
    if (source)
        Database = CopyDatabaseForWorker(*source);
}

void TWizardThread::WaitWhileBlocked() const
{
    // The wait also ends when `Sleep` returns false, even if the block is still set.
    while (m_blocked && Sleep(BlockedPollTime)) {
    }
}

void TWizardThread::CheckStop() const
{
    // The wait comes first, so a stop confirmed during the pause takes effect before any more work
    // is done.
    WaitWhileBlocked();
    CheckTerminated();
}

std::unique_ptr<TOraDatabase> CopyDatabaseForWorker(TOraDatabase& source)
{
    std::unique_ptr<TOraDatabase> copy = source.CreateWorkerCopy();
    const auto& askLogin = MetadataHooks().AskLogin;
    // The login is asked for the copy, and only if the source needs one and is not connected. Null
    // means that it was refused or that no hook is set.
    if (source.NeedsLogin() && !source.IsConnected() && !(askLogin && askLogin(*copy)))
        return nullptr;
    return copy;
}

TfmThreadedWizard::TfmThreadedWizard(QWidget* parent) : TfmNonModalWizard(parent)
{
    SetCaption("Threaded Wizard");
}

void TfmThreadedWizard::FormDestroy()
{
    // The thread refers to this wizard, so it has to go before the base class takes the form down.
    WorkThread.reset();
    TfmNonModalWizard::FormDestroy();
}

void TfmThreadedWizard::StartWork()
{
    WorkThread.reset();
    WorkerFinished = false;
    WorkThread = CreateWorkThread();
    if (!WorkThread)
        return;
    // Set before `Resume`, so that even a very short run reports its end.
    WorkThread->OnTerminate = [this] { ThreadTerminated(); };
    try {
        PrepareRunUI();
    } catch (...) {
        // The thread was never resumed; it is discarded and the caller gets the exception.
        WorkThread.reset();
        throw;
    }
    WorkThread->Resume();
}

void TfmThreadedWizard::PrepareRunUI()
{
    HadErrors = false;
    aStop->setText(GetLocalizedText("sStop", "Stop"));
    UpdateCaption();
    BaseActions->Update();
}

bool TfmThreadedWizard::ConfirmStop()
{
    // The block outlasts this call; the caller must lift it, as both callers do with a scope
    // guard.
    WorkThread->SetBlocked(true);
    return ConfirmYesNo(GetLocalizedText("sStopProcessing", "Do you really want to stop processing?"));
}

void TfmThreadedWizard::StopWork()
{
    if (!IsWorking())
        return;
    const auto unblock = qScopeGuard([this] { WorkThread->SetBlocked(false); });
    // The run may come to its end while the question is open.
    if (ConfirmStop() && IsWorking()) {
        aStop->setText(GetLocalizedText("sStopping", "Stopping..."));
        BeforeStop();
        // There is no waiting here: the window stays responsive, and the end arrives through
        // `ThreadTerminated`.
        TerminateWorker(false);
    }
}

bool TfmThreadedWizard::CanCloseWizard()
{
    if (!IsWorking())
        return true;
    if (!CanStop())
        return false;
    const auto unblock = qScopeGuard([this] { WorkThread->SetBlocked(false); });
    if (!CloseRequested && !ConfirmStop())
        return false;
    // The guard lifts the block only after this wait, so a paused worker has to leave
    // `WaitWhileBlocked` through `Sleep` returning false.
    TerminateWorker(true);
    return true;
}

void TfmThreadedWizard::TerminateWorker(bool wait)
{
    if (!IsWorking())
        return;
    WorkThread->Terminate();
    if (wait)
        WaitForWorker();
}

void TfmThreadedWizard::WaitForWorker()
{
    if (!IsWorking())
        return;
    const TBusyCursor busy;
    WorkThread->WaitFor();
}

void TfmThreadedWizard::ThreadTerminated()
{
    WorkerFinished = true;
    // `WorkFinished` reads `HadErrors`, which is set here.
    ReportUnfinishedRun();
    RunReportingErrors([this] { WorkFinished(); });
}

void TfmThreadedWizard::ReportUnfinishedRun()
{
    TProgressReporter& progress = WorkThread->Progress;
    // Messages still waiting are shown first, so that the closing text comes after them.
    progress.Deliver();
    bool interrupted = WasStopped();
    try {
        if (const std::exception_ptr error = WorkThread->TakeError())
            std::rethrow_exception(error);
    } catch (const EAbort&) {
        // An `EAbort` counts as an interruption, not as an error.
        interrupted = true;
    } catch (const std::exception& error) {
        HadErrors = true;
        if (!progress.HasReceiver())
            return ReportException(error);
        progress.Error(MessageOf(error));
        return progress.Failed();
    }
    // A worker that has already sent an end of its own keeps it.
    if (interrupted && !progress.HasEnded())
        progress.Interrupted(GetLocalizedText("sInterrupted", "Interrupted by user!"));
}

void TfmThreadedWizard::WorkFinished()
{
    // Closes by itself only after a run without error or stop, and not while the stop question
    // holds the worker blocked.
    if (cbCloseWizard->isChecked() && !HadErrors && !WasStopped() && !(WorkThread && WorkThread->Blocked()))
        CloseLater();
    buCancel->setText(GetLocalizedText("sClose", "Close"));
    BaseActions->Update();
}

} // namespace quillon
