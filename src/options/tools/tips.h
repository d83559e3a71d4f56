#pragma once

#include <QStringList>

namespace quillon {

/// The lines of the ".tps" file beside the active language file, or else of that beside the program.
QStringList LoadTips();

/// Shows the next tip, if there are any; at start-up only when the user wants that.
void ShowTipOfTheDay(bool atStartUp);

} // namespace quillon
