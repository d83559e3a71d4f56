#pragma once

#include "dataset/data_set.h"
#include "support/testing.h"

namespace quillon {

inline void PrintTo(const TValue& value, std::ostream* stream)
{
    *stream << (value.IsNull() ? "NULL" : value.ToString()) << " (kind " << value.Held().index() << ')';
}

namespace test {

/// The texts of one column in all fetched rows, joined by commas.
inline QString ColumnText(const TDataSet& dataSet, const QString& name)
{
    QStringList texts;
    for (int row = 0; row < dataSet.RecordCount(); ++row)
        texts += dataSet.ValueAt(row, dataSet.FieldByName(name).Index()).ToString();
    return texts.join(u',');
}

} // namespace test
} // namespace quillon
