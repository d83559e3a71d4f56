#pragma once

#include <QList>
#include <QStringList>

namespace quillon {

/// A table whose rows an extract writes.
struct TDataTable {
    QString TableName;
    QStringList Fields{}; ///< empty for all columns
};

using TDataTables = QList<TDataTable>;

} // namespace quillon
