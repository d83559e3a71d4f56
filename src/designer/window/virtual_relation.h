#pragma once

#include "controls/tree/tree_list.h"
#include "shell/dialogs/button_frames.h"
#include "shell/dialogs/dialog.h"

#include <QLabel>
#include <QLineEdit>

namespace quillon {

/// What a virtual relation joins: its name and, pairwise, columns of its start box and of its end box. It lives
/// only in the diagram, so nothing of it is asked of the database.
struct TVirtualRelationSpec {
    QString Name;
    QString StartBox, EndBox;
    /// The columns that each box offers, in its order.
    QStringList StartColumns, EndColumns;
    /// The joined columns, pairwise: the i-th of the start box with the i-th of the end box.
    QStringList StartChosen, EndChosen;
};

/// Why the relation cannot be taken as it stands; empty when it can.
QString VirtualRelationProblem(const TVirtualRelationSpec& spec);

/// Names a virtual relation and chooses the columns that it joins. The columns keep the order in which they were
/// checked, so that they pair as the user meant.
class TfmVirtualRelation : public TfmDialog {
public:
    explicit TfmVirtualRelation(const TVirtualRelationSpec& spec);

    /// Shows the dialog; on OK the spec takes what it holds.
    static bool Edit(TVirtualRelationSpec& spec);
    TVirtualRelationSpec Spec() const;
    void SetChecked(bool start, const QString& column, bool checked);

    CONTROL(QLineEdit, edName);
    CONTROL(QLabel, laStart);
    CONTROL(TTreeList, tlStart);
    CONTROL(QLabel, laEnd);
    CONTROL(TTreeList, tlEnd);
    CONTROL(QLabel, laProblem);
    CONTROL(TOkCancelFrame, frmOkCancel);

protected:
    QString GetPlacementSection() const override { return "VirtualRelation"; }

private:
    void FillColumns(TTreeList* list, const QStringList& columns, const QStringList& chosen);
    void Follow(QStringList& order, TTreeNode* node);
    void UpdateOk();

    TVirtualRelationSpec m_spec;
};

} // namespace quillon
