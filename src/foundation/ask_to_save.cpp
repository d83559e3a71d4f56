/*
 * Turns the answer to a three-button question into one go-on flag, calling the caller's save only
 * after Yes.
 */
#include "foundation/ask_to_save.h"

#include "foundation/messages.h"

namespace quillon {

bool AskToSave(const QString& question, const std::function<bool()>& save)
{
    switch (AskYesNoCancel(question)) {
    case ModalResult::Yes:
        return save();
    case ModalResult::No:
        return true;
    default:
        return false;
    }
}

} // namespace quillon
