/*
 * Keeps a list of distinctly named columns and steps through records that two handlers supply:
 * ResetSource returns to record 1, GetValue asks for a cell of the current record, and NextRecord
 * moves on until Eof.
 */
#include "exportlib/custom_source.h"

#include "foundation/text.h"

namespace quillon {

TzuCustomColumn& TzuCustomSource4::AddColumn(const QString& name, TZundelColType type)
{
    TzuCustomColumn column;
    SetColumnName(column, name);
    // SetColumnName leaves the name empty when it is taken, which keeps the loop going: with
    // "Column0" present, the next column without a name becomes "Column1".
    for (int number = 0; column.m_name.isEmpty(); ++number)
        SetColumnName(column, Format("Column%d", number));
    column.Caption = column.m_name;
    column.ColumnType = type;
    return Columns.emplace_back(column);
}

void TzuCustomSource4::SetColumnName(TzuCustomColumn& column, const QString& name) const
{
    const int holder = IndexOfColumn(name);
    if (!name.isEmpty() && (holder < 0 || &Columns[holder] == &column))
        column.m_name = name;
}

int TzuCustomSource4::IndexOfColumn(const QString& name) const
{
    const auto found = std::ranges::find_if(Columns, [&](const auto& column) { return SameText(column.m_name, name); });
    return found == Columns.end() ? -1 : static_cast<int>(found - Columns.begin());
}

TzuCustomColumn* TzuCustomSource4::FindColumn(const QString& name)
{
    const int index = IndexOfColumn(name);
    return index < 0 ? nullptr : &Columns[index];
}

TValue TzuCustomSource4::GetValue(const TzuCustomColumn& column) const
{
    return OnGetColumnValue ? OnGetColumnValue(RecNo, column) : TValue();
}

void TzuCustomSource4::ResetSource()
{
    RecNo = 1;
    Eof = false;
}

void TzuCustomSource4::NextRecord()
{
    if (!Eof && OnGetNextRecord)
        OnGetNextRecord(RecNo, Eof);
    // RecNo stays on the last record once the handler has set Eof.
    if (!Eof)
        ++RecNo;
}

} // namespace quillon
