/*
 * Builds a script from the diagram's pending changes on a worker thread and hands it to an SQL
 * script window, with helpers for progress, listed errors and the busy state. Compile calls
 * ShowBusy before it starts the thread; the thread's end handler calls HideBusy first and only
 * then CompileDone. Busy asks the waiting frame, so CanCompile answers false while that frame is
 * shown.
 */
#include "designer/window/designer_window.h"

#include "controls/bars/bar_manager.h"
#include "designer/window/compile_thread.h"
#include "foundation/errors.h"
#include "foundation/localized_text.h"
#include "foundation/messages.h"
#include "shell/frames/waiting_frame.h"
#include "sqleditor/editor_globals.h"
#include "sqleditor/script/script_window.h"

#include <QApplication>

namespace quillon {
void TfmVDBD::ShowProgress(const QString& text, int maximum)
{
    sbProgress->setRange(0, maximum);
    sbProgress->setValue(0);
    sbProgress->show();
    StatusBar->SetPanelText(spText, text);
}

void TfmVDBD::HideProgress()
{
    sbProgress->hide();
    StatusBar->SetPanelText(spText, {});
}

void TfmVDBD::AddError(const QString& text)
{
    // A size of 0 means the error pane is collapsed; the first error opens it to a sixth of the
    // window height but at least 80, so height 900 gives 150 and height 300 gives 80.
    if (spErrors->ControlSize() == 0)
        spErrors->SetControlSize(std::max(80, height() / 6));
    tlErrors->Add({text});
}

void TfmVDBD::Compile()
{
    if (m_compileThread) {
        // Dropping the handler first keeps the end of the old thread from running HideBusy or
        // CompileDone during the new run.
        m_compileThread->OnTerminate = nullptr;
        m_compileThread.reset();
    }
    m_compileThread = TThreadPtr<TCompileThread>(new TCompileThread(Host.PendingChanges()));
    m_compileThread->OnTerminate = [this] {
        HideBusy();
        if (const std::exception_ptr failure = m_compileThread->TakeError()) {
            try {
                // A failure other than EAbort leaves the handler as an exception, so CompileDone
                // runs only after a thread without error.
                std::rethrow_exception(failure);
            } catch (const EAbort&) {
                return; // stopped by Cancel
            }
        }
        CompileDone(m_compileThread->Script);
    };
    frmWaiting->OnCancel = [this] {
        if (m_compileThread)
            m_compileThread->Terminate();
    };
    ShowBusy();
    m_compileThread->Resume();
}

void TfmVDBD::CompileDone(const QString& script)
{
    if (script.trimmed().isEmpty())
        ShowPlainMessage(GetLocalizedText("sNothingToCompile", "There are no pending changes to compile."));
    else if (TfmOraSQLScript* window = OpenSQLScriptWindow({}, true, GetManagerDatabase()))
        window->ReceiveText(script);
}

bool TfmVDBD::CanCompile() const
{
    return !Busy() && GetManagerDatabase() && GetManagerDatabase()->IsConnected();
}

bool TfmVDBD::CompileObject()
{
    Compile();
    return true;
}

TSafeThread* TfmVDBD::CompileThread() const
{
    return m_compileThread.get();
}

bool TfmVDBD::Busy() const
{
    return frmWaiting->Shown();
}

void TfmVDBD::ShowBusy()
{
    // Only bars enabled at this moment are recorded, so HideBusy leaves a bar that was already
    // disabled as it was.
    for (TBar* bar : bm->Bars())
        if (bar->Visible() && bar->isEnabled()) {
            bar->setEnabled(false);
            m_disabledBarControls.emplace_back(bar);
        }
    nbNavBar->setEnabled(false);
    frmWaiting->ShowWaiting();
    Actions()->Update();
    QCoreApplication::processEvents();
}

void TfmVDBD::HideBusy()
{
    frmWaiting->HideWaiting();
    nbNavBar->setEnabled(true);
    for (QWidget* control : std::exchange(m_disabledBarControls, {}))
        if (control)
            control->setEnabled(true);
    // Commands without a rule of their own get back their state here; the others from their rules.
    for (QAction* action : std::exchange(m_disabledActions, {}))
        if (action)
            action->setEnabled(true);
    Actions()->Update();
}

QString TfmVDBD::ErrorText(int row) const
{
    return tlErrors->Node(row)->Text();
}

} // namespace quillon
