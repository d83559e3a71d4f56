/*
 * Puts a yes-or-no question to the user through ShowMessage and returns a bool.
 */
#include "querybuilder/control/question.h"

#include "foundation/localized_text.h"
#include "foundation/messages.h"

namespace quillon {

bool QBConfirmYesNo(const QString& text)
{
    TMessageRequest request;
    request.Text = text;
    request.Type = MessageType::Confirmation;
    request.Buttons = YesNoButtons;
    request.Caption = Tr("Question");
    request.Beep = true;
    request.Default = ModalResult::Yes;
    // Compared with Yes alone, so whatever else the dialog returns counts as No.
    return ShowMessage(request).Result == static_cast<int>(ModalResult::Yes);
}

} // namespace quillon
