#pragma once

#include <QString>

namespace quillon {

class TOraCollectionItemBase;

/// The script that copies a table's rows into `target`, given as OWNER.NAME; empty when either is missing.
QString MakeTableCopyStatement(const TOraCollectionItemBase* table, const QString& target);

} // namespace quillon
