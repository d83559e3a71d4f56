#pragma once

namespace quillon {

/// Makes the standard buttons of Qt's own dialogs take their captions from the active language file.
void LocalizeComponentTexts();

} // namespace quillon
