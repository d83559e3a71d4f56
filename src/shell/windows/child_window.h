#pragma once

#include "controls/bars/bar_manager.h"
#include "controls/bars/bar_registry.h"
#include "controls/forms/form_storage.h"
#include "foundation/checked_handle.h"
#include "foundation/messages.h"
#include "shell/windows/windows_manager.h"

namespace quillon {

/// The base of the editors and tool windows: an MDI child or, in the floating style, a top-level window. It shows one
/// thing of one database, keeps its placement and bars, and frees itself when it is closed.
class TfmBaseChild : public TBaseForm, public IManagedWindow {
public:
    explicit TfmBaseChild(QWidget* parent = nullptr);

    TActionList* const ObjectActions = Actions();
    /// Values and properties that are declared here in the constructor come back with the placement.
    TFormStorage FormStorage;

    // What it shows.
    TOraDatabase* GetManagerDatabase() const override { return m_database; }
    void SetManagerDatabase(TOraDatabase* database) override;
    virtual void MakeDatabaseCurrent();
    CollectionKind GetObjectKind() const override { return CollectionKind::None; }
    /// What the window shows, as its title and stored state name it: a file, a tool, or the caption of an object
    /// window's key, such as "SCOTT.EMP". Never read back as an object's name.
    virtual QString GetObjectName() const { return m_objectName; }
    virtual void SetObjectName(const QString& name);
    /// The same, and the window stays where it is.
    virtual void ChangeObjectNameSilently(const QString& name);
    QIcon GetImage() const override;
    void UpdateIcon();
    QString GetWindowListCaption() const override { return Caption(); }
    void UpdateCaption() override;
    /// The characters that a caption may hold: 160, and in the MDI style 154 less those of the main window's caption,
    /// which the child's caption joins there.
    qsizetype CaptionRoom() const;

    // Its state.
    bool ReadOnly() const { return m_readOnly; }
    virtual void SetReadOnly(bool readOnly) { m_readOnly = readOnly; }
    virtual bool IsBeforeFirstActivation() const { return m_beforeFirstActivation; }
    virtual bool GetModifiedState() const { return false; }
    bool IsModifiedForList() const override { return !IsBeforeFirstActivation() && GetModifiedState(); }
    /// Call it after whatever may change `GetModifiedState`.
    void UpdateModifiedState();
    /// Switches the window's shortcuts on or off.
    virtual void SetActivated(bool activated);
    void CloseDeferred() override;
    /// Closes without asking again, after `MayClose` was answered. False when the window stays open all the same.
    bool CloseAgreed();

    // What other windows tell it.
    virtual void ReceiveText(const QString& /*text*/) {}
    virtual void ReceiveValue(qint64 /*value*/) {}
    virtual void ObjectChanged(const TObjectChange& /*change*/) {}
    virtual void RefreshHostList() {}

    // Placement and bars.
    /// Its menu and bars; null for a window that has none.
    TBarManager* BarManager() const { return GetBarManager(); }
    /// Runs when the window closes, and when the desktop is saved.
    virtual void SaveWindowState();
    void AdjustWindowSize() override;
    /// After the type of bars was changed: back to the design.
    virtual void ApplyBarsSettings();
    void ReloadFormSettings() override;
    void ApplyWindowMode() override;
    void ApplyOptions() override;
    void setVisible(bool visible) override;

    COMMAND(aResize, .Shortcut = "Ctrl+Shift+F5");
    COMMAND(aClose1, .Shortcut = "Ctrl+F4");
    COMMAND(aClose2, .Shortcut = "Alt+F3");
    COMMAND(aDefaultSize, "Restore Default Size", "zoom-fit-best", "Ctrl+D",
            "Restore Default Window Size and Position");

protected:
    /// Runs whenever the program comes to rest. An override calls the inherited one.
    virtual void ObjectActionsUpdate();
    virtual void ModifiedStateChanged(bool /*modified*/) {}
    virtual bool ConfirmQuickLoad();

    virtual QString GetFormStorageKey() const;
    /// Nothing is stored while it is empty.
    virtual QString GetFormStorageSection() const;
    virtual QString GetBarsStorageKey() const;
    virtual TBarManager* GetBarManager() const { return nullptr; }
    /// The bar that bears the window's caption when it floats.
    virtual TBar* GetCaptionBar() const { return nullptr; }
    /// Whether the option of the type of bars shows and hides this one.
    virtual bool IsManagedBar(const TBar& /*bar*/) const { return true; }
    virtual bool CanRestoreSettings() const { return true; }
    /// False for a window that is a top-level one in either style.
    virtual bool CanBeMdiChild() const { return true; }
    /// Points `FormStorage` at the window's section; false when it has none.
    bool LocateFormStorage();
    /// Runs a change of what the window shows, and the window stays where it is.
    void KeepingPlacement(const std::function<void()>& change);

    void FormCreate() override;
    void FormActivate() override;
    void FormClose(CloseAction& action) override;
    void FormDestroy() override;
    void BaseActionsUpdate() final;
    void DisableRedraw() override { setUpdatesEnabled(false); }
    void EnableRedraw() override { setUpdatesEnabled(true); }

    /// Set by `CloseDeferred`: the window closes without a question.
    bool CloseRequested = false;

private:
    bool IsSizeable() const { return minimumSize() != maximumSize(); }
    void ChooseStyle();
    void MdiStateChanged();
    void LoadBarLayout();
    void RestorePlacement();

    Handle<TOraDatabase> m_database;
    std::optional<TBarRegistry> m_barRegistry;
    QString m_objectName;
    bool m_readOnly = false;
    bool m_renaming = false;
    bool m_beforeFirstActivation = true;
    bool m_reportedModified = false;
};

/// Lets every window take up the type of bars, and forgets all stored arrangements of bars.
void ResetToolbars();
void ApplyBarsSettingsToAllForms();
void ClearStoredBarLayouts(const TRegistryKey& key);

/// Asks whether to save a window's changes, with Yes, No and Cancel and a box that stops the question for good (the
/// confirmation option SaveObject).
ModalResult AskToSaveChanges(const QString& question);

} // namespace quillon
