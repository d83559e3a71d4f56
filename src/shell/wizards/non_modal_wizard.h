#pragma once

#include "foundation/checked_handle.h"
#include "shell/windows/managed_window.h"
#include "shell/wizards/template_wizard.h"

namespace quillon {

/// A wizard that is a top-level window of its own, listed by the window manager and bound to one database. It frees
/// itself when it is closed.
class TfmNonModalWizard : public TfmWizardWithTemplate, public IManagedWindow {
public:
    explicit TfmNonModalWizard(QWidget* parent = nullptr);

    virtual TOraDatabase* GetWizardDatabase() const { return WizardDatabase; }
    virtual void SetWizardDatabase(TOraDatabase* database);
    virtual bool IsWorking() const = 0;
    /// Closes the window after the current event, and stops a run without asking.
    void CloseLater();
    void UpdateCaption() override;

    TOraDatabase* GetManagerDatabase() const final { return GetWizardDatabase(); }
    void SetManagerDatabase(TOraDatabase* database) final { SetWizardDatabase(database); }
    /// Each wizard has a picture of its own, which is also the window's icon.
    QIcon GetImage() const override = 0;
    CollectionKind GetObjectKind() const override { return CollectionKind::None; }
    QString GetWindowListCaption() const override { return GetWizardCaption(); }
    void CloseDeferred() final { CloseLater(); }
    void AdjustWindowSize() override;

    COMMAND(aStop, "Stop");
    /// It goes below whatever the wizard's constructor has put on `tsFinish`.
    CONTROL(QCheckBox, cbCloseWizard, "Close the Wizard after successful completion");

protected:
    virtual QString GetWizardCaption() const = 0;
    /// Checks the settings before a run; it may also throw.
    virtual bool CanStartWork() { return true; }
    virtual void StartWork() = 0;
    virtual void StopWork() = 0;
    virtual bool CanCloseWizard() = 0;
    // Asked at every update of the actions.
    virtual bool CanGoNext() const { return !IsWorking(); }
    virtual bool CanStop() const { return IsWorking(); }
    virtual bool CanRun() const { return !IsWorking(); }

    bool CanGoBack() const override;
    void UpdateBackAction() override;
    void aReadyExecute() override;
    void pcWizardChange() override;
    void FormCreate() override;
    bool FormCloseQuery() override { return CanCloseWizard(); }
    void FormClose(CloseAction& action) override;
    void changeEvent(QEvent* event) override;

    Handle<TOraDatabase> WizardDatabase;
    /// A run was started since the last change of page.
    bool RunStarted = false;
    /// The program, not the user, is closing the window.
    bool CloseRequested = false;
    bool Created = false;
};

} // namespace quillon
