#pragma once

#include "foundation/kinds.h"

#include <QString>

// The pages of Oracle's SQL reference, by topic number.

namespace quillon {

inline constexpr int SelectHelpTopic = 37;

/// Empty for a topic without a page.
QString SqlHelpPage(int topic);
int SqlHelpTopicOfKind(CollectionKind kind);
QString SqlHelpPath(int topic);
/// The page of the installed reference, or else of the one on line.
void ShowSqlReferenceHelp(int topic);

} // namespace quillon
