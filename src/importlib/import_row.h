#pragma once

#include <QHash>
#include <QString>

#include <deque>

namespace quillon {

struct TFennickCol {
    /// Of the destination column.
    QString Name;
    /// The source's text after the field format.
    QString Value;
    /// Among the destination's columns.
    int ColumnIndex = -1;
    /// The source holds the value as a large object.
    bool IsBlob = false;
};

/// The row that is being imported: a column for each map line, in their order, and then those that only a generator or
/// a constant fills.
class TFennickRow {
public:
    std::deque<TFennickCol> Items;

    int Count() const { return int(Items.size()); }
    TFennickCol& Add(const QString& name);
    /// The column of exactly that name, else of that name in any case, else null.
    TFennickCol* ColByName(const QString& name);
    /// A name without a column is ignored.
    void SetValue(const QString& name, const QString& value, bool isBlob = false);
    void ClearValues();
    void Clear();

private:
    QHash<QString, TFennickCol*> m_columns;
};

} // namespace quillon
