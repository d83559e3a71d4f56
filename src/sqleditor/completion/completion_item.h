#pragma once

#include "foundation/kinds.h"

#include <QList>
#include <QString>

namespace quillon {

/// An entry of the completion list.
struct TCompletionItem {
    QString Name;
    ObjectKind Kind = ObjectKind::SqlKeyword;
    /// Shown in place of the name.
    QString Display{};
};
using TCompletionItems = QList<TCompletionItem>;

} // namespace quillon
