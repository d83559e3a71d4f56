#pragma once

#include "options/environment/designer_options_frame.h"
#include "shell/dialogs/button_frames.h"
#include "shell/dialogs/dialog.h"

namespace quillon {

class TvDBDCustomModelPage;
class TvDBDModel;

/// The display options of one page of a diagram, started from the page's own options; on OK the page takes them and
/// shows them, its existing objects too when asked.
class TfmVDBDVisualOptions : public TfmDialog {
public:
    explicit TfmVDBDVisualOptions(TvDBDModel& model);

    /// Asks, then starts the working copy from the environment's options again.
    void ResetToDefaults();
    /// The page takes the working copy.
    void Accept();

    TBaseVDDOptions WorkingCopy;
    TvDBDCustomModelPage* const Page;

    CONTROL(TVDBDOptionsFrame, frmOptions, WorkingCopy);
    CONTROL(QCheckBox, chApplyToObjects, "Apply to all existent objects on the page");
    CONTROL(QPushButton, buResetToDefaults, "Reset to Defaults");
    CONTROL(TOkCancelFrame, frmOkCancel);

protected:
    QString GetPlacementSection() const override { return "VDBDOptions"; }
};

} // namespace quillon
