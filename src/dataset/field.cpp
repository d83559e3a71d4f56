/*
 * Ties a column to the current row of its data set. Reads index into that row and writes go
 * through the data set, so a field holds no value of its own.
 */
#include "dataset/field.h"

#include "dataset/data_set.h"
#include "foundation/files.h"

#include <QIODevice>

namespace quillon {
namespace {

int DefaultWidth(const TFieldDef& field)
{
    constexpr int UsualWidth = 10;
    constexpr int DateTimeWidth = 18;
    if (field.Family() == FieldFamily::Text && field.Size > 0)
        return field.Size;
    // Precision 12 gives a width of 13, while precision 5 still gets the usual 10.
    return field.Family() == FieldFamily::DateTime ? DateTimeWidth : std::max(field.Precision + 1, UsualWidth);
}

} // namespace

TField::TField(TDataSet& dataSet, int index, const TFieldDef& definition)
    : TFieldDef(definition),
      DisplayLabel(FieldName),
      DisplayWidth(DefaultWidth(definition)),
      m_dataSet(dataSet),
      m_index(index)
{
}

const TValue& TField::Value() const
{
    return m_dataSet.CurrentRow()[m_index];
}

void TField::SetValue(const TValue& value)
{
    m_dataSet.SetFieldValue(*this, value);
}

void TField::SaveToStream(QIODevice& stream) const
{
    // A large object copies itself to the stream; other values become bytes first.
    if (const auto* object = Value().GetIf<TLargeObjectPtr>())
        (*object)->CopyTo(stream);
    else
        WriteToStream(stream, Value().ToBytes());
}

void TField::LoadFromStream(QIODevice& stream)
{
    SetValue(stream.readAll());
}

} // namespace quillon
