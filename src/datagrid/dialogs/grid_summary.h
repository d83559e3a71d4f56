/*
 * Declares the column summary dialog, the rule that tells which summary kinds suit a field, and
 * the function that runs the dialog on a level.
 */
#pragma once

#include "controls/tree/tree_list.h"
#include "datagrid/grid/level.h"
#include "shell/dialogs/button_frames.h"
#include "shell/dialogs/dialog.h"
#include "shell/frames/title_panel.h"

#include <QPointer>

namespace quillon {

/// Chooses the summaries of a level's columns. Each choice takes effect at once, and Cancel does not undo it.
class TfmGridSummary : public TfmDialog {
public:
    explicit TfmGridSummary(TGridLevel& level);

private:
    // The controls of one summary place. MakeGroup appends one such record for each group, and
    // ShowColumn walks them to display the focused column.
    struct TPlaceControls {
        SummaryPlace Place;
        /// By SummaryKind.
        QList<QRadioButton*> Kinds;
        QLineEdit* Format;
    };

    TLayoutItem MakeGroup(QGroupBox* box, const QString& prefix, SummaryPlace place);
    TGridColumn* FocusedColumn() const;
    void ShowColumn();
    void Change(SummaryPlace place, const std::function<void(TGridSummary&)>& change);

    // Turns null if the level is destroyed while the dialog is open; FocusedColumn then returns
    // null and edits are ignored.
    QPointer<TGridLevel> m_level;
    QList<TPlaceControls> m_places;

    CONTROL(TTreeList, tlColumn);
    CONTROL(TTitlePanel, paTitle, "Summary");
    CONTROL(QGroupBox, gbGHeader, "Group header");
    CONTROL(QGroupBox, gbGFooter, "Group footer");
    CONTROL(QGroupBox, gbFooter, "Footer summary");
    CONTROL(TOkCancelFrame, frmOkCancel);
};

bool IsSummaryKindAllowed(SummaryKind kind, const TFieldDef& field);
void ShowGridSummaryDialog(TGridLevel& level);

} // namespace quillon
