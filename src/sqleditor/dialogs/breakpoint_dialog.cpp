/*
 * Shows the properties of one breakpoint and writes them back when OK is clicked. The pass count
 * and the break flag travel through the form's bindings, while the two expressions are copied by
 * hand so that they can be trimmed. Any other way of closing leaves the breakpoint unchanged.
 */
#include "sqleditor/dialogs/breakpoint_dialog.h"
#include "controls/editors/spin_edit.h"

#include "shell/dialogs/button_frames.h"
#include "shell/dialogs/dialog.h"
#include "sqleditor/dialogs/history_box.h"
#include "sqleditor/memo/breakpoints.h"

namespace quillon {

class TfmBreakpointProps : public TfmDialog {
public:
    // Keeps a reference to the breakpoint in the handler of OK, so the breakpoint has to outlive
    // the dialog.
    explicit TfmBreakpointProps(TBreakpoint& breakpoint)
    {
        SetCaption("Breakpoint Properties");
        Lay(this,
            Column{Form{{"&Address", edAddress}, {"&Line", edLine}},
                   Group{"Conditions", Form{{"&Condition", meCondition}, {"&Pass count", sePasses}}},
                   Group{"Actions", Column{chBreak, Form{{"&Eval expression", meEval}}}}, Stretch{}, frmOkCancel});
        sePasses->setAlignment(Qt::AlignRight);
        edAddress->setText(breakpoint.Name.toUpper());
        // Lines are counted from 0 in the breakpoint and shown from 1.
        edLine->setText(QString::number(breakpoint.Line + 1));
        meCondition->setEditText(breakpoint.Condition);
        meEval->setEditText(breakpoint.EvaluateExpression);
        Bind(sePasses, breakpoint.PassCount);
        Bind(chBreak, breakpoint.Break);
        Bindings.Load();
        WhenClicked(frmOkCancel->buOK, [this, &breakpoint] {
            Bindings.Store();
            breakpoint.Condition = meCondition->currentText().trimmed();
            breakpoint.EvaluateExpression = meEval->currentText().trimmed();
            // Both boxes were made with the same history name, "BreakpointProps".
            meCondition->Remember();
            meEval->Remember();
        });
    }

private:
    static constexpr int BreakpointHelp = 5523;

    void SetupHelpContext() override { SetHelpContext(this, BreakpointHelp); }

    CONTROL(QLineEdit, edAddress, with::Disabled);
    CONTROL(QLineEdit, edLine, with::Disabled);
    CONTROL(THistoryBox, meCondition, "BreakpointProps");
    CONTROL(TSpinEdit, sePasses, 0, 1000000);
    CONTROL(QCheckBox, chBreak, "&Break");
    CONTROL(THistoryBox, meEval, "BreakpointProps");
    CONTROL(TOkCancelFrame, frmOkCancel);
};

bool ShowBreakpointPropertiesDialog(TBreakpoint* breakpoint)
{
    // Null ends the expression before the pointer is dereferenced.
    return breakpoint && RunDialog<TfmBreakpointProps>(*breakpoint);
}

} // namespace quillon
