/*
 * Gives dialogs a stored placement, a way to point at a control that a search has found, and a
 * question about saving changes. Placement is restored in FormCreate and saved in FormDestroy,
 * with errors ignored so that they stop neither. For a found control, StartFoundControlFlash
 * starts a one-shot timer, whose timeout leads to ShowFoundControl, which focuses the control and
 * plays the animation on it.
 */
#include "shell/dialogs/dialog.h"

#include "controls/panels/dual_list.h"
#include "foundation/ask_to_save.h"
#include "foundation/localized_text.h"
#include "foundation/messages.h"
#include "server/server.h"
#include "shell/dialogs/find_animation.h"

namespace quillon {
namespace {

constexpr int PlacementVersion = 2;
// In milliseconds, as QTimer takes it.
constexpr int FlashDelay = 700;
constexpr int NearLeft = 8;

/// A control on a page that is merely not the active one counts as there.
bool IsOffered(const QWidget* control)
{
    // Walks up to the window but does not test the window itself. Qt hides inactive pages, so a
    // page is judged by TabVisible and other widgets by isHidden.
    for (; control && !control->isWindow(); control = control->parentWidget()) {
        const auto* page = qobject_cast<const TTabSheet*>(control);
        if (page ? !page->TabVisible() : control->isHidden())
            return false;
    }
    return true;
}

} // namespace

TfmDialog::TfmDialog(QWidget* parent) : TBaseForm(parent), FormStorage(*this, PlacementVersion)
{
    FormStorage.SetStoredValue("WinState", 0);
    SplashTimer.setSingleShot(true);
    SplashTimer.setInterval(FlashDelay);
    // FoundControl is read at the timeout, not when the timer starts.
    When(&SplashTimer, &QTimer::timeout, [this] { ShowFoundControl(FoundControl); });
}

void TfmDialog::FormCreate()
{
    TBaseForm::FormCreate();
    IgnoringErrors([this] { RestorePlacement(); });
}

void TfmDialog::FormDestroy()
{
    TBaseForm::FormDestroy();
    IgnoringErrors([this] { SavePlacement(); });
}

QString TfmDialog::GetPlacementStorageKey() const
{
    return Server().GetToolsRegistryKey();
}

void TfmDialog::RestorePlacement()
{
    FormStorage.Key = GetPlacementStorageKey();
    FormStorage.Section = GetPlacementSection();
    FormStorage.RestoreFormPlacement();
}

void TfmDialog::SavePlacement()
{
    FormStorage.Key = GetPlacementStorageKey();
    FormStorage.Section = GetPlacementSection();
    // Without a section the position is not saved, just the values.
    if (FormStorage.Section.isEmpty())
        FormStorage.SaveValues();
    else
        FormStorage.SaveFormPlacement();
}

void TfmDialog::StartFoundControlFlash()
{
    // A timer already running is left to finish, so repeated calls do not postpone the flash.
    if (FoundControl && !SplashTimer.isActive())
        SplashTimer.start();
}

void TfmDialog::ShowFoundControl(QWidget* control)
{
    if (!control)
        return;
    if (!IsOffered(control)) {
        SplashTimer.stop();
        ShowPlainMessage(
            GetLocalizedText("sOptionNotSupported", "The option is not supported on this server/database version."));
        return;
    }
    // For a dual list, index 0 means the available side and 1 the selected side; with another
    // index the whole control is marked.
    if (auto* lists = qobject_cast<TExtraDualList*>(control); lists && (FoundItemIndex == 0 || FoundItemIndex == 1))
        control = FoundItemIndex == 0 ? &lists->Available() : &lists->Selected();
    // The argument is evaluated first, so focus and the found item are set before the animation
    // starts.
    PlayFindAnimation(*control, RevealFoundItem(*control));
}

QPoint TfmDialog::RevealFoundItem(QWidget& control) const
{
    const QPoint centre = control.rect().center();
    // A label is marked at its left edge, half a glyph outside, and takes no focus.
    if (qobject_cast<QLabel*>(&control))
        return {-FindGlyphSize / 2, centre.y()};
    // The focus would tick a radio button.
    if (!qobject_cast<QRadioButton*>(&control) && control.focusPolicy() != Qt::NoFocus)
        control.setFocus();

    if (auto* group = qobject_cast<TButtonGroupBox*>(&control);
        group && FoundItemIndex >= 0 && FoundItemIndex < group->Count()) {
        QAbstractButton* button = group->Button(FoundItemIndex);
        // Focusing a check box does not tick it, unlike a radio button, so other groups get no
        // focus on the button.
        if (qobject_cast<TCheckGroup*>(group))
            button->setFocus();
        // Converted to the group's coordinates, because the animation plays on the group.
        return button->mapTo(group, QPoint(NearLeft, button->height() / 2));
    }
    if (auto* list = qobject_cast<TCheckList*>(&control); list && list->Node(FoundItemIndex))
        list->SetFocusedNode(list->Node(FoundItemIndex));

    const bool centred = qobject_cast<QPushButton*>(&control) || qobject_cast<QGroupBox*>(&control)
                         || qobject_cast<QAbstractItemView*>(&control);
    return centred ? centre : QPoint(NearLeft, centre.y());
}

bool TfmDialog::AskToSaveChanges(const std::function<bool()>& save)
{
    return AskToSave(GetLocalizedText("sSaveChanges", "Save changes?"), [&] {
        // A failed save returns before the modal result is set, so the dialog does not end with
        // OK.
        if (!save())
            return false;
        SetModalResult(ModalResult::Ok);
        return true;
    });
}

} // namespace quillon
