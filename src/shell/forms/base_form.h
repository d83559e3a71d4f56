#pragma once

#include "controls/kit.h"

#include <QHash>

namespace quillon {

/// The base of the application's windows. It applies the user's font, appearance and shortcuts, reports a managed
/// window to the window manager, and declares the steps in which a window takes up changed options.
class TBaseForm : public TKeshBaseForm {
public:
    /// Elements of the form's state set.
    enum State { ApplyingSettings = 0, ApplyingWindowMode = 1, Closing = 3, ChangingZOrder = 4 };

    explicit TBaseForm(QWidget* parent = nullptr);

    /// `ReloadFormSettings`, `ApplyOptions` and, even when these fail, `ReapplyWindowMode`.
    void LoadAndApplySettings();

    virtual void ReapplyWindowMode();
    /// Reads the stored view state again: placement, pages, sort order.
    virtual void ReloadFormSettings() {}
    virtual void NotifyMainFormWindowsChanged();
    virtual void ApplyFonts(bool reload);
    /// To the component or, for null, to the whole window.
    virtual void ApplyAppearance(QWidget* component);
    /// Chooses between MDI child and top-level window.
    virtual void ApplyWindowMode() {}
    virtual void ApplyOptions() {}
    virtual void ApplyGlobalShortcuts();

    /// Asks what closing would ask, and leaves the window open.
    bool CloseQuery() { return FormCloseQuery(); }
    /// Closes the window after the current event, and after any modal window that this opens.
    void PostClose();

    void setVisible(bool visible) override;

protected:
    void FormCreate() override;
    void FormActivate() override;
    void FormDestroy() override;
    void BaseActionsUpdate() override;
    void SetupHelpContext() override;
    void aLocalizeExecute() override;
    void ReloadLocalization() override;
};

/// The base of frames that follow the user's font, appearance and shortcuts.
class TBaseFrame : public TLocalizedFrame {
public:
    using TLocalizedFrame::TLocalizedFrame;

    /// Gives the actions that `IsFocusShortcutAction` names their shortcuts, or takes them away.
    virtual void EnableFrameShortcuts(bool enable);
    virtual void ApplyGlobalShortcuts();

protected:
    /// An override calls the inherited one.
    void FrameCreate() override;
    virtual bool IsFocusShortcutAction(const TAction& /*action*/) const { return false; }

private:
    void RememberShortcuts();

    QHash<const TAction*, TShortCut> m_shortcuts;
    bool m_shortcutsEnabled = true;
};

/// Gives the user's shortcut to each action that the global list names.
void AssignGlobalShortcuts(const TActionList& list);

/// After the options were changed: every open window takes up the fonts, appearance, options and shortcuts.
void ApplyOptionsToAllForms();

/// Runs the work, and drops the error that it throws: for view state, which is never worth a message.
void IgnoringErrors(const std::function<void()>& work);

} // namespace quillon
