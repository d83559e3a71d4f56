#pragma once

// The builder's own yes-or-no question, asked before a query page, a condition or a link is deleted.

#include <QString>

namespace quillon {

/// Asks with a beep in a dialog captioned "Question" with Yes, the default button, and No; true for Yes, false for No
/// and for a dialog closed without an answer.
bool QBConfirmYesNo(const QString& text);

} // namespace quillon
