/*
 * Asks the user to pick one value from a list and reports the outcome. SelectDictValue() first
 * rules out a list with nothing but blank names, then runs the modal dialog, which writes the
 * picked value to a variable of the caller when OK is clicked. The result thus tells apart nothing
 * to pick, a cancelled dialog and a chosen value.
 */
#include "options/tools/select_value.h"

#include "controls/core/widget_tree.h"
#include "controls/tree/tree_list.h"
#include "shell/dialogs/button_frames.h"
#include "shell/dialogs/dialog.h"

#include <algorithm>

namespace quillon {
namespace {

constexpr int IdColumnWidth = 80;

class TfmSelDictValue : public TfmDialog {
public:
    TfmSelDictValue(const QList<TDictValue>& values, const TDictRequest& request, TDictValue& chosen)
    {
        SetCaption(request.Caption);
        Localizer.Exclude(this);
        Lay(this, Column{Grow{tlValues}, frmOkCancel});
        frmOkCancel->buHelp->hide();
        tlValues->SetColumns(
            {{"tlcName", request.NameColumnCaption},
             {"tlcId", request.IdColumnCaption, IdColumnWidth, Cell::Label, {}, {}, true, request.ShowIds}});
        tlValues->setHeaderHidden(request.NameColumnCaption.isEmpty());
        for (const TDictValue& value : values) {
            // The whole value is stored with its row, so leaving blank ones out does not disturb
            // the link between a row and its id.
            if (!value.Name.trimmed().isEmpty())
                tlValues->Add({value.Name, QString::number(value.Id)}, ObjectKind::None, value)
                    ->SetImage(request.Image);
        }
        // The caller has made sure that at least one name is not blank, so there is a first row to
        // preselect.
        tlValues->SetFocusedNode(tlValues->Node(0));
        EnableWhen(frmOkCancel->buOK, [this] { return tlValues->FocusedNode() != nullptr; });
        // Activating a row goes through the OK button, so both ways of choosing run the same
        // handler.
        When(tlValues, &TTreeList::NodeActivated, [this](TTreeNode*) {
            if (frmOkCancel->buOK->isEnabled())
                frmOkCancel->buOK->click();
        });
        WhenClicked(frmOkCancel->buOK, [this, &chosen] { chosen = *tlValues->FocusedNode()->DataAs<TDictValue>(); });
    }

private:
    QString GetPlacementSection() const override { return "SelectValue"; }

    CONTROL(TTreeList, tlValues);
    CONTROL(TOkCancelFrame, frmOkCancel);
};

} // namespace

TDictChoice SelectDictValue(const QList<TDictValue>& values, const TDictRequest& request)
{
    TDictChoice choice;
    // all_of is true for an empty list as well, so no values at all count as nothing to pick. The
    // names "" and "  " give true; "" and "A" open a dialog with one row.
    choice.NothingToPick = std::all_of(values.begin(), values.end(),
                                       [](const TDictValue& value) { return value.Name.trimmed().isEmpty(); });
    if (choice.NothingToPick)
        return choice;
    TDictValue chosen;
    // Chosen stays empty on Cancel, which a plain value could not express, since 0 may be a real
    // id.
    if (RunDialog<TfmSelDictValue>(values, request, chosen))
        choice.Chosen = chosen;
    return choice;
}

} // namespace quillon
