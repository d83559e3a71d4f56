#pragma once

#include "controls/forms/form_storage.h"
#include "shell/dialogs/button_frames.h"
#include "shell/forms/base_form.h"

#include <QTimer>

namespace quillon {

/// The base of the modal dialogs. It keeps its stored values, and its position when it names a section, and it can
/// point at a control that the option search has found.
class TfmDialog : public TBaseForm {
public:
    explicit TfmDialog(QWidget* parent = nullptr);

    TFormStorage FormStorage;
    QPointer<QWidget> FoundControl;
    /// The item inside `FoundControl`; -1 for the control itself.
    int FoundItemIndex = -1;

    /// Points at `FoundControl` after a moment in which the user can take in the page.
    void StartFoundControlFlash();
    void ShowFoundControl(QWidget* control);

protected:
    virtual QString GetPlacementStorageKey() const;
    /// Without a section the dialog opens in the centre each time.
    virtual QString GetPlacementSection() const { return {}; }
    virtual void SavePlacement();
    virtual void RestorePlacement();

    void FormCreate() override;
    void FormDestroy() override;

    /// For a close other than OK, from FormCloseQuery: asks "Save changes?". Yes closes with OK once `save` has
    /// succeeded, No closes, Cancel keeps the dialog open. Answers whether it may close.
    bool AskToSaveChanges(const std::function<bool()>& save);

private:
    /// Focuses the found item, and answers the point of the control that stands for it.
    QPoint RevealFoundItem(QWidget& control) const;

    QTimer SplashTimer;
};

} // namespace quillon
