#pragma once

#include "dataset/value.h"
#include "exportlib/export_types.h"
#include "foundation/checked_handle.h"

#include <deque>

namespace quillon {

class TzuCustomColumn {
public:
    const QString& ColumnName() const { return m_name; }

    TZundelColType ColumnType = TZundelColType::ectString;
    QString Caption;
    int Width = 15;
    int Size = 15;
    int Tag = 0;

private:
    friend class TzuCustomSource4;
    QString m_name;
};

/// An export source whose rows the program supplies through two handlers. It always has a first record.
class TzuCustomSource4 : public TTrackable {
public:
    /// Without a usable name the column gets the first free one of "Column0", "Column1" ...
    TzuCustomColumn& AddColumn(const QString& name = {}, TZundelColType type = TZundelColType::ectString);
    /// Does nothing for a name that is empty or taken.
    void SetColumnName(TzuCustomColumn& column, const QString& name) const;
    int IndexOfColumn(const QString& name) const;
    TzuCustomColumn* FindColumn(const QString& name);

    TValue GetValue(const TzuCustomColumn& column) const;
    void ResetSource();
    void NextRecord();

    std::deque<TzuCustomColumn> Columns;
    int RecNo = 1;
    bool Eof = false;
    /// Called after a record; sets `eof` when it was the last. Without it there are no records.
    std::function<void(int recNo, bool& eof)> OnGetNextRecord;
    std::function<TValue(int recNo, const TzuCustomColumn& column)> OnGetColumnValue;
};

} // namespace quillon
