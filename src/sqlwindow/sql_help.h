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
/// Nothing happens where the reference is not installed.
void ShowSqlReferenceHelp(int topic);

} // namespace quillon
