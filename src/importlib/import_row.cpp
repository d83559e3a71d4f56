/*
 * Holds the columns in a deque and finds them through a hash of pointers into it, falling back to
 * a scan that ignores case.
 */
#include "importlib/import_row.h"

#include "foundation/text.h"

namespace quillon {

TFennickCol& TFennickRow::Add(const QString& name)
{
    Items.push_back({TrimText(name)});
    // A deque's push_back moves no element, so earlier pointers stay valid; a repeated name now
    // leads to the later column.
    m_columns.insert(Items.back().Name, &Items.back());
    return Items.back();
}

TFennickCol* TFennickRow::ColByName(const QString& name)
{
    if (TFennickCol* column = m_columns.value(name))
        return column;
    const auto found = std::ranges::find_if(Items, [&](const TFennickCol& col) { return SameText(col.Name, name); });
    return found != Items.end() ? &*found : nullptr;
}

void TFennickRow::SetValue(const QString& name, const QString& value, bool isBlob)
{
    if (TFennickCol* column = ColByName(name)) {
        column->Value = value;
        // Once set, the mark stays, even through ClearValues.
        column->IsBlob = column->IsBlob || isBlob;
    }
}

void TFennickRow::ClearValues()
{
    for (TFennickCol& column : Items)
        column.Value.clear();
}

void TFennickRow::Clear()
{
    m_columns.clear();
    Items.clear();
}

} // namespace quillon
