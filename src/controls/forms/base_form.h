#pragma once

#include "controls/forms/control_host.h"

#include <QPointer>

#include <bitset>
#include <memory>

class QEventLoop;
class QMdiArea;
class QMdiSubWindow;

namespace quillon {

enum class CloseAction { None, Hide, Free };

/// The root class of every window. One object can be a modal dialog, a top-level window, an MDI child or, with a
/// parent, a part of another window. Make it with `CreateForm`, `RunDialog` or `OpenForm`, which run `FormCreate`.
///
/// The constructor lays out the controls and connects their handlers; what needs virtual functions goes in
/// `FormCreate`.
class TKeshBaseForm : public TControlHost {
public:
    explicit TKeshBaseForm(QWidget* parent = nullptr);
    ~TKeshBaseForm() override;

    TActionList* const BaseActions = Actions();
    TAction* const aLocalize;
    TAction* const aReloadLocalization;

    /// What `FormClose` is offered. `OpenForm` makes it Free.
    CloseAction DefaultCloseAction = CloseAction::Hide;

    QString Caption() const { return windowTitle(); }
    void SetCaption(const QString& caption) { setWindowTitle(caption); }
    /// The size at the first showing, in pixels at a 9-point font. The window grows where its controls need more.
    void SetDefaultSize(int width, int height);

    /// Shows the window and waits until it is closed; Cancel when that was not by a result. It does not free it.
    ModalResult ShowModal();
    bool IsShownModally() const { return m_modalLoop != nullptr; }
    ModalResult GetModalResult() const { return m_modalResult; }
    /// Closes the window with that result, unless `FormCloseQuery` refuses.
    void SetModalResult(ModalResult result);

    /// Shows the window, restores it when it is minimised, and brings it to the front.
    void Show();
    /// Asks `FormCloseQuery`, then does what `FormClose` says. False when the window stays open.
    bool Close();
    /// Asks `FormCloseQuery` alone, for work that closes the window only once it has succeeded, so that the window's
    /// questions come before that work and a failure keeps the window. False when the window wants to stay.
    bool MayClose();
    /// Runs `FormDestroy` and frees the window after the current event, without asking.
    void Release();

    /// Makes the window a child of the area, or a top-level window for null.
    void SetMdiArea(QMdiArea* area);
    bool IsMdiChild() const { return m_subWindow != nullptr; }
    /// The widget that has the window's geometry, state and visibility: its MDI frame, or else itself.
    QWidget* Shell();
    const QWidget* Shell() const;

    /// The control that has the focus or gets it when the window opens; by default the first in the layout.
    void SetActiveControl(QWidget* control) { control->setFocus(); }

    /// A small set of flags, 0 to 7, for subclasses.
    void IncludeState(int element);
    void ExcludeState(int element);
    bool HasState(int element) const;

    /// A nesting bracket around `DisableRedraw` and `EnableRedraw`.
    void BeginNoRedraw();
    void EndNoRedraw();

    /// The class name without its first letter.
    QString GetFormIdent() const override;
    void LocalizerLanguageChanged() override;
    /// Runs at the end of creation and after a change of language.
    virtual void UpdateCaption() {}
    /// Sees each key before the focused control, and answers true to keep it. Ctrl+W closes, and F1 shows help.
    virtual bool FormKeyDown(QKeyEvent& event);

    /// The steps after the constructor and before the destructor, for the factories.
    void RunCreationStep();
    void Destroy();

    QSize sizeHint() const override;
    void setVisible(bool visible) override;

protected:
    /// An override calls the inherited one first.
    virtual void FormCreate();
    virtual void FormShow() {}
    /// The window has become the active one, among the top-level windows or in its MDI area.
    virtual void FormActivate() {}
    virtual void FormDeactivate() {}
    /// False, or an exception, keeps the window open. `GetModalResult` tells how it is being closed.
    virtual bool FormCloseQuery() { return true; }
    virtual void FormClose(CloseAction& /*action*/) {}
    /// Runs before the destructors, while the window is still whole.
    virtual void FormDestroy() {}
    virtual void BaseActionsUpdate() {}

    virtual bool CanCloseByCtrlW() const { return true; }
    virtual void aLocalizeExecute() {}
    virtual void ReloadLocalization() { LocalizerLanguageChanged(); }
    virtual void DisableRedraw() {}
    virtual void EnableRedraw() {}

    /// Centres the window over its owner, or on its screen for null, and keeps it on the screen.
    void PlaceOver(const QWidget* owner);

    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    /// Keeps the MDI desktop maximized when this maximized child goes.
    void HandOverMaximized();
    void RunDestructionStep() final { FormDestroy(); }
    QMdiSubWindow* SubWindow() const;
    void PrepareFirstShow();
    void SetActive(bool active);
    bool PressEnter();
    bool PressEscape();

    QPointer<QWidget> m_subWindow; // no more than a QWidget by the time it frees this one
    QEventLoop* m_modalLoop = nullptr;
    ModalResult m_modalResult = ModalResult::None;
    QSize m_defaultSize{0, 0};
    std::bitset<8> m_state;
    int m_noRedraw = 0;
    bool m_shownBefore = false;
    bool m_watchedOnScreen = false;
    bool m_active = false;
    bool m_opening = false;
    bool m_closing = false;
};

/// Owns a window, and notices when it has been freed by closing or with its parent.
template <class Form>
class FormPtr {
public:
    FormPtr() = default;
    explicit FormPtr(Form* form) : m_form(form) {}
    template <class Other>
    FormPtr(FormPtr<Other>&& other) : m_form(other.release())
    {
    }
    FormPtr(FormPtr&& other) noexcept : m_form(other.release()) {}
    FormPtr& operator=(FormPtr other)
    {
        m_form.swap(other.m_form);
        return *this;
    }
    ~FormPtr() { reset(); }

    Form* get() const { return static_cast<Form*>(m_form.data()); }
    Form* operator->() const { return get(); }
    Form& operator*() const { return *get(); }
    explicit operator bool() const { return !m_form.isNull(); }

    Form* release() { return static_cast<Form*>(std::exchange(m_form, nullptr).data()); }
    void reset()
    {
        if (m_form)
            m_form->Destroy();
    }

private:
    QPointer<TKeshBaseForm> m_form;
};

/// Constructs a window and runs its `FormCreate`.
template <class Form, class... Args>
FormPtr<Form> CreateForm(Args&&... args)
{
    auto form = std::make_unique<Form>(std::forward<Args>(args)...);
    form->RunCreationStep();
    return FormPtr<Form>(form.release());
}

/// Creates a dialog, shows it modally and frees it. True when it was closed with OK.
template <class Form, class... Args>
bool RunDialog(Args&&... args)
{
    return CreateForm<Form>(std::forward<Args>(args)...)->ShowModal() == ModalResult::Ok;
}

/// Creates and shows a window that frees itself when it is closed.
template <class Form, class... Args>
Form* OpenForm(Args&&... args)
{
    FormPtr<Form> form = CreateForm<Form>(std::forward<Args>(args)...);
    form->DefaultCloseAction = CloseAction::Free;
    form->Show();
    return form.release();
}

/// The window whose shortcuts work in all others, and which Ctrl+W does not close; null until it is set.
TKeshBaseForm* MainForm();
void SetMainForm(TKeshBaseForm* form);

/// All windows that are not being destroyed, the oldest first.
QList<TKeshBaseForm*> AllForms();
/// Frees them without asking, the newest first.
void DestroyAllForms();

} // namespace quillon
