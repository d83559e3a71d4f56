#pragma once

#include "options/option_controls.h"
#include "shell/dialogs/dialog_tree.h"

#include <QMenu>

#include <map>

namespace quillon {

/// The base of the dialogs that edit a copy of some options: Apply and OK publish the copy, Cancel drops it.
class TfmOptionsDialog : public TfmDialogTree {
public:
    TfmOptionsDialog();

    bool SupportsOptionSearch() const override { return true; }
    virtual bool CanResetCurrentCategory() const;

protected:
    /// Adds a page; `reset` gives its options their defaults in the copy, where the page can be reset by itself.
    TTabSheet* AddOptionsPage(const QString& name, const QString& caption, int tag, const char* icon, int helpContext,
                              std::function<void()> reset = {});
    QString CurrentCategoryCaption() const;

    /// From the copy to the controls, and back.
    virtual void LoadOptions() { Bindings.Load(); }
    virtual void SaveOptions() { Bindings.Store(); }
    /// False, after telling why, keeps the dialog from committing.
    virtual bool ValidateOptions() { return true; }
    /// Makes the copy the program's options, and tells the open windows.
    virtual void CommitOptions() = 0;
    /// Asks first.
    virtual void ResetAllCategories() = 0;
    virtual QString ResetCategoryQuestion() const = 0;

    static bool ConfirmReset(const QString& question);

    void FormCreate() override;

    const TOptionControls New{*this};

private:
    void Apply();
    void ResetCurrentCategory();

    CONTROL(QPushButton, buReset, "&Reset to Defaults");
    CONTROL(QPushButton, buApply, "&Apply");
    CONTROL(QMenu, pmReset);
    COMMAND(aResetAll, "Reset All Categories");
    COMMAND(aResetCurrent, "Reset Current Category");

    std::map<const TTabSheet*, std::function<void()>> m_resets;
};

} // namespace quillon
