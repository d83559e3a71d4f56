#pragma once

#include "shell/dialogs/dialog_tree.h"

#include <vector>

namespace quillon {

/// One caption of an options dialog, and where its control is.
struct TOptionFinder {
    QString Caption;
    QString UpperCaption;
    /// The captions of the pages that hold the control, the innermost first.
    QString Category;
    QString Group;
    TFoundOption Place;
};

using TOptionFinders = std::vector<TOptionFinder>;

/// The captions of the controls that the user can reach on the dialog's pages. The dialog need not be shown.
TOptionFinders IndexDialog(const TfmDialogTree& dialog);

} // namespace quillon
