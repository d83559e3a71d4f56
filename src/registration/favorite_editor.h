#pragma once

#include "controls/kit.h"
#include "shell/dialogs/button_frames.h"
#include "shell/dialogs/dialog.h"
#include "sqleditor/frames/edit_frame.h"

namespace quillon {

class TExplorerObject;

/// The name, storage and text of a favourite query, which changes only on OK. It stores nothing.
class TfmFavoriteEditor : public TfmDialog {
public:
    TfmFavoriteEditor(TExplorerObject& query, bool isNew);

private:
    QString GetPlacementSection() const override { return "FavoriteEditor"; }

    CONTROL(QLineEdit, edName);
    CONTROL(QComboBox, cbStorage, QStringList{"Local", "Database"},
            with::Hint("A query in the database is shared with everybody who has this login"));
    CONTROL(TEditFrame, frmSQL);
    CONTROL(TOkCancelFrame, frmOkCancel);
};

} // namespace quillon
