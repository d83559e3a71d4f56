/*
 * Runs a wizard as a window of its own, with its buttons enabled according to whether a run is
 * going on. The Run command leads to the finish page, asks before a repeated run and then calls
 * `CanStartWork` and `StartWork`, while `aStop` leads to `StopWork`. Changes of caption, database
 * and action state are passed on to the window manager.
 */
#include "shell/wizards/non_modal_wizard.h"

#include "metadata/database/database.h"
#include "shell/hooks.h"
#include "shell/windows/windows_manager.h"

#include <QEvent>

namespace quillon {

TfmNonModalWizard::TfmNonModalWizard(QWidget* parent) : TfmWizardWithTemplate(parent)
{
    Localizer.Exclude(this);
    WhenExecuted(aStop, [this] { StopWork(); });
    When(aStop, &QAction::changed, [this] { UpdateButtons(); });
}

void TfmNonModalWizard::FormCreate()
{
    setWindowIcon(GetImage());
    Lay(tsFinish, Column{cbCloseWizard});
    if (ShellHooks().IsAutomationServer)
        setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    TfmWizardWithTemplate::FormCreate();
    if (!testAttribute(Qt::WA_Moved))
        AdjustWindowSize();
    UpdateCaption();
    // From here on `UpdateBackAction` sets `aNext` too; before that the button keeps the state the
    // base class gave it.
    Created = true;
}

void TfmNonModalWizard::SetWizardDatabase(TOraDatabase* database)
{
    WizardDatabase = database;
    UpdateCaption();
    WindowsManager().NotifyExplorer();
}

void TfmNonModalWizard::UpdateCaption()
{
    SetCaption(GetWizardCaption());
    WindowsManager().UpdateWindowButtons();
}

void TfmNonModalWizard::AdjustWindowSize()
{
    ensurePolished();
    const QRect room = WindowsManager().GetScreenAreaRect();
    QRect place({}, sizeHint());
    place.moveCenter(room.center());
    // The top left corner must stay in view. A window 1200 wide, centred on an area of 1000 that
    // starts at 0, would begin near -100; it is moved to 0 and overhangs at the right.
    place.moveTo(std::max(place.left(), room.left()), std::max(place.top(), room.top()));
    setGeometry(place);
}

bool TfmNonModalWizard::CanGoBack() const
{
    return !IsWorking() && TfmWizardWithTemplate::CanGoBack();
}

void TfmNonModalWizard::UpdateBackAction()
{
    TfmWizardWithTemplate::UpdateBackAction();
    buCancel->setEnabled(!IsWorking());
    bTemplates->setEnabled(!IsWorking());
    aStop->setEnabled(CanStop());
    aReady->setEnabled(CanRun());
    if (Created)
        aNext->setEnabled(CanGoNext());
    WindowsManager().UpdateWindowButtons();
}

void TfmNonModalWizard::aReadyExecute()
{
    if (!HideFinishButton() && !pcWizard->SetActivePage(tsFinish))
        return;
    // `pcWizardChange` clears `RunStarted`, so the question comes when a run is repeated without
    // leaving the page.
    if (RunStarted && !ShellHooks().IsAutomationServer
        && !ConfirmYesNo(GetLocalizedText("sAskForNewWizardExecuting", "Do you wish to start the process again?")))
        return;
    if (CanStartWork()) {
        StartWork();
        // Not reached when `StartWork` throws, so the next try asks nothing.
        RunStarted = true;
    }
}

void TfmNonModalWizard::pcWizardChange()
{
    TfmWizardWithTemplate::pcWizardChange();
    RunStarted = false;
}

void TfmNonModalWizard::CloseLater()
{
    CloseRequested = true;
    PostClose();
}

void TfmNonModalWizard::FormClose(CloseAction& action)
{
    action = CloseAction::Free;
    IncludeState(Closing);
}

// The hiding is put off to the event loop and reads the state again there, so a window restored in
// the meantime stays visible.
void TfmNonModalWizard::changeEvent(QEvent* event)
{
    TfmWizardWithTemplate::changeEvent(event);
    // Its button on the windows bar brings it back.
    if (event->type() == QEvent::WindowStateChange && isMinimized() && !IsShownModally())
        QTimer::singleShot(0, this, [this] { setHidden(isMinimized()); });
}

} // namespace quillon
