/*
 * Gives windows and frames the user's font, look and shortcuts, and keeps the window manager
 * informed of the windows. A form takes these up in FormCreate and again through
 * ApplyOptionsToAllForms. Shortcuts go down the tree of children: action lists get them directly,
 * while a frame met on the way runs its own ApplyGlobalShortcuts, because it must remember them
 * for switching its focus shortcuts off and on.
 */
#include "shell/forms/base_form.h"

#include "controls/core/widget_tree.h"
#include "foundation/gui_queue.h"
#include "settings/app_settings.h"
#include "shell/forms/appearance.h"
#include "shell/global_data.h"
#include "shell/hooks.h"
#include "shell/windows/windows_manager.h"

#include <QApplication>
#include <QScopeGuard>
#include <QTimer>

namespace quillon {
namespace {

constexpr int GeneralHelpContext = 1000;
constexpr int CloseRetryTime = 50;

/// Frames of our own look after themselves, and windows inside this one too.
void AssignShortcutsBelow(const QObject& parent)
{
    for (QObject* child : parent.children()) {
        if (auto* frame = dynamic_cast<TBaseFrame*>(child))
            frame->ApplyGlobalShortcuts();
        else if (auto* list = qobject_cast<TActionList*>(child))
            AssignGlobalShortcuts(*list);
        else if (child->isWidgetType() && !dynamic_cast<TBaseForm*>(child))
            AssignShortcutsBelow(*child);
    }
}

bool IsManaged(const TBaseForm* form)
{
    return dynamic_cast<const IManagedWindow*>(form) != nullptr;
}

} // namespace

TBaseForm::TBaseForm(QWidget* parent) : TKeshBaseForm(parent) {}

void TBaseForm::FormCreate()
{
    TKeshBaseForm::FormCreate();
    ApplyAppearance(nullptr);
    ApplyFonts(false);
    // A managed window is left out here and gets its mode from ReapplyWindowMode, which in turn
    // skips the others.
    if (!IsManaged(this)) {
        ApplyWindowMode();
        NotifyMainFormWindowsChanged();
    }
    ApplyGlobalShortcuts();
}

void TBaseForm::FormDestroy()
{
    WindowsManager().RemoveWindow(this);
    NotifyMainFormWindowsChanged();
}

void TBaseForm::FormActivate()
{
    IncludeState(ChangingZOrder);
    const auto done = qScopeGuard([this] { ExcludeState(ChangingZOrder); });
    WindowsManager().WindowActivated(this);
}

// The window may have been activated and listed during the inherited call, hence the check with
// Contains. An error in FormActivate is reported rather than thrown at whoever shows the window.
void TBaseForm::setVisible(bool visible)
{
    TKeshBaseForm::setVisible(visible);
    // The desktop activates a new window some time later, or never, and whoever opened it counts on finding it listed.
    if (visible && IsManaged(this) && !IsDestroying() && !WindowsManager().Contains(this))
        RunReportingErrors([this] { FormActivate(); });
}

void TBaseForm::PostClose()
{
    // Whoever has opened a modal window is still on the stack, and may be this window.
    const auto isHeldUp = [this] {
        return QApplication::activeModalWidget() && QApplication::activeModalWidget() != this;
    };
    // A modal window can open before the timer fires, so the test is repeated then, and a held-up
    // close tries again after 50 ms. With this window as the timer's context, the call is dropped
    // if the window is destroyed first.
    QTimer::singleShot(isHeldUp() ? CloseRetryTime : 0, this, [this, isHeldUp] {
        if (isHeldUp())
            PostClose();
        else if (!IsDestroying())
            Close();
    });
}

// An error is held back so that the flag is cleared and the window mode reapplied in any case; the
// caller gets it afterwards. An error in ReloadFormSettings skips ApplyOptions.
void TBaseForm::LoadAndApplySettings()
{
    IncludeState(ApplyingSettings);
    std::exception_ptr failure;
    try {
        ReloadFormSettings();
        ApplyOptions();
    } catch (...) {
        failure = std::current_exception();
    }
    ExcludeState(ApplyingSettings);
    ReapplyWindowMode();
    if (failure)
        std::rethrow_exception(failure);
}

void TBaseForm::ReapplyWindowMode()
{
    if (!IsManaged(this))
        return;
    ApplyWindowMode();
    NotifyMainFormWindowsChanged();
}

void TBaseForm::NotifyMainFormWindowsChanged()
{
    // The posted work captures nothing of the form, which may be gone when it runs: FormDestroy
    // comes through here too.
    if (IsMdiChild())
        PostToGui([] { WindowsManager().OnMdiChildrenChanged(); });
}

void TBaseForm::ApplyFonts(bool)
{
    ApplySystemFont(*this);
}

void TBaseForm::ApplyAppearance(QWidget* component)
{
    ApplyAppearanceToComponent(component ? component : this);
}

void TBaseForm::ApplyGlobalShortcuts()
{
    AssignShortcutsBelow(*this);
}

void TBaseForm::BaseActionsUpdate()
{
    TKeshBaseForm::BaseActionsUpdate();
    aLocalize->setEnabled(IsLanguageSelected());
}

void TBaseForm::SetupHelpContext()
{
    if (HelpContextOf(this) == 0)
        SetHelpContext(this, GeneralHelpContext);
}

void TBaseForm::aLocalizeExecute()
{
    if (ShellHooks().LocalizeForm)
        ShellHooks().LocalizeForm(*this);
}

void TBaseForm::ReloadLocalization()
{
    dmGlobal().ApplyLanguage();
}

void TBaseFrame::FrameCreate()
{
    RememberShortcuts();
    ApplyGlobalShortcuts();
    ApplyAppearanceToComponent(this);
}

void TBaseFrame::RememberShortcuts()
{
    m_shortcuts.clear();
    for (const TAction* action : FrameActions->Actions())
        m_shortcuts.insert(action, action->ShortCut());
}

void TBaseFrame::EnableFrameShortcuts(bool enable)
{
    m_shortcutsEnabled = enable;
    for (TAction* action : FrameActions->Actions()) {
        if (IsFocusShortcutAction(*action))
            action->SetShortCut(enable ? m_shortcuts.value(action, action->ShortCut()) : TShortCut::None);
    }
}

void TBaseFrame::ApplyGlobalShortcuts()
{
    // What comes back with the focus is the user's shortcut, not the designed one.
    const bool enabled = m_shortcutsEnabled;
    // While the frame is disabled, its focus actions hold None. If one of them was designed with
    // Ctrl+F and is not in the global list, remembering without this step would store None and
    // lose Ctrl+F.
    EnableFrameShortcuts(true);
    AssignShortcutsBelow(*this);
    RememberShortcuts();
    EnableFrameShortcuts(enabled);
}

void AssignGlobalShortcuts(const TActionList& list)
{
    const TGlobalShortcuts& shortcuts = GetOraAppSettings().Preferences.GlobalShortCuts;
    for (TAction* action : list.Actions()) {
        if (const TGlobalShortCut* item = shortcuts.FindByActionName(action->objectName()))
            action->SetShortCut(item->ShortCut);
    }
}

void ApplyOptionsToAllForms()
{
    const QList<TKeshBaseForm*> forms = AllForms();
    // One form's step may delete another form, so the list is copied into guarded pointers: a
    // deleted form reads as null and is passed over. Errors are reported form by form, and the
    // next one still gets its turn.
    for (const QPointer<TKeshBaseForm>& open : QList<QPointer<TKeshBaseForm>>(forms.begin(), forms.end())) {
        if (auto* form = dynamic_cast<TBaseForm*>(open.data())) {
            RunReportingErrors([form] {
                form->ApplyFonts(true);
                form->ApplyAppearance(nullptr);
                form->ApplyOptions();
                form->ApplyGlobalShortcuts();
            });
        }
    }
}

void IgnoringErrors(const std::function<void()>& work)
{
    // Exceptions other than EError reach the caller. What the work did before the error stays
    // done.
    try {
        work();
    } catch (const EError&) {
        // The window keeps its defaults.
    }
}

} // namespace quillon
