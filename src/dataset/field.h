#pragma once

#include "dataset/field_def.h"

namespace quillon {

class TDataSet;

/// A column of an open data set, and its value in the current record. Closing the data set frees it.
class TField : public TFieldDef {
public:
    TField(TDataSet& dataSet, int index, const TFieldDef& definition);

    TDataSet& DataSet() const { return m_dataSet; }
    int Index() const { return m_index; }

    /// NULL when there is no record. A large object is not read until it is converted.
    const TValue& Value() const;
    bool IsNull() const { return Value().IsNull(); }
    QString AsString() const { return Value().ToString(); }
    qint64 AsInteger() const { return Value().ToInteger(); }

    /// Converts the value to the field's type. Throws EError unless the record is being edited and the field may be.
    void SetValue(const TValue& value);
    void Clear() { SetValue({}); }

    /// Writes the content of a BLOB or memo, a text in UTF-8, without holding it all in memory.
    void SaveToStream(QIODevice& stream) const;
    void LoadFromStream(QIODevice& stream);

    QString DisplayLabel;
    /// In characters.
    int DisplayWidth;
    /// A number or date pattern; empty for the default.
    QString DisplayFormat;
    bool Visible = true;
    bool ReadOnly = false;

private:
    TDataSet& m_dataSet;
    int m_index;
};

} // namespace quillon
