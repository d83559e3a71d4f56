#pragma once

#include "controls/tree/tree_list.h"
#include "shell/dialogs/button_frames.h"
#include "shell/dialogs/dialog.h"

#include <optional>

namespace quillon {

class TOraDatabase;

/// Chooses the schemas of a database whose tables and views reverse engineering brings onto the diagram.
class TfmPrepareReversing : public TfmDialog {
public:
    explicit TfmPrepareReversing(TOraDatabase& database);

    /// The checked schemas in the order of the list; none when the user cancels.
    static std::optional<QStringList> Choose(TOraDatabase& database);
    QStringList CheckedSchemas() const;
    /// Checks every row, or none, as Space does: the opposite of the first row.
    void ToggleAll();
    void SetAllChecked(bool checked);

    CONTROL(TTreeList, tlSchemaFilter);
    CONTROL(TOkCancelFrame, frmOkCancel);
    CONTROL(QMenu, pmSchemas);

protected:
    QString GetPlacementSection() const override { return "PrepareReversing"; }
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void UpdateOk();
};

} // namespace quillon
