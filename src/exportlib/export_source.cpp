/*
 * Reads a data set, data grid, list view, string grid or custom source through one interface.
 * Open() checks that the source is assigned, that a data set is active and, unless empty exports
 * are allowed, that there are rows. SelectColumns() then turns the wanted entries into columns by
 * Find() and Describe(), and notes the source index by which Read() and ReadInto() fetch values. A
 * run moves the current row of the data set, string grid or custom source itself; for a list view
 * the source counts rows on its own.
 */
#include "exportlib/export_source.h"

#include "dataset/data_set.h"
#include "foundation/errors.h"
#include "foundation/text.h"

namespace quillon {
namespace {

using enum TZundelSource;

// Caps the width taken from a field; a width set on a data grid's column may be larger.
constexpr int MaxDisplayWidth = 100;
constexpr int MaxGridLength = 255;
constexpr int DefaultColumnWidth = 8;

/// The characters that the longest number of a field needs in a format; nothing for other fields.
std::optional<int> DigitsWidth(TFieldType type, const QString& format)
{
    using enum TFieldType;
    const int digits = type == ftSmallint ? 5 : type == ftInteger ? 10 : type == ftLargeint || type == ftFloat ? 20 : 0;
    if (digits == 0)
        return {};
    // Starts at the point, so that the point itself is counted. Commas behind it are dropped,
    // since grouping is counted apart.
    const QString fraction = format.contains('.') ? format.mid(format.indexOf('.')).remove(',') : QString();
    // A ftFloat with "#,###,##0.00" takes 20 digits, 20 / 3 = 6 separators and the 3 characters of
    // ".00", 29 in all. A ftInteger with "#,###,##0" takes 10 + 3 = 13.
    return digits + (format.contains(',') ? digits / 3 : 0) + static_cast<int>(fraction.size());
}

class TDataSetSource : public TExportSource {
public:
    TDataSetSource(const TExportSettings& settings, TDataSet& data)
        : TExportSource(settings), m_data(data), m_lock(data)
    {
    }

    bool HasFields() const override { return true; }
    bool IsEmpty() const override { return m_data.IsEmpty(); }
    void Next() override { m_data.Next(); }
    bool Eof() const override { return m_data.Eof(); }
    int Position() const override { return m_data.Row(); }
    TValue Read(int sourceIndex) const override { return m_data.Field(sourceIndex).Value().Loaded(); }
    // The record holds a large object as a pointer, so its content is loaded here; another value
    // is copied as it is stored.
    void ReadInto(int sourceIndex, TValue& value) const override
    {
        // Straight from the record, which is what the field's value is.
        const TRow& row = m_data.CurrentRow();
        if (sourceIndex < 0 || sourceIndex >= std::ssize(row))
            value = Read(sourceIndex);
        else if (const TValue& stored = row[sourceIndex]; stored.GetIf<TLargeObjectPtr>())
            value = stored.Loaded();
        else
            value = stored;
    }

    void First() override
    {
        ReopenIfPassed(0);
        m_data.First();
    }

    void GotoPosition(int position) override
    {
        // In a one-way data set, going from row 7 to row 3 closes and opens it before the move,
        // while going from 3 to 7 needs no new reading.
        ReopenIfPassed(position);
        // A negative position sets no row.
        if (position >= 0)
            m_data.SetRow(position);
    }

protected:
    int ColumnCount() const override { return m_data.FieldCount(); }

    // The whole entry is tried first, so that a field with "=" in its own name is found; then the
    // part before the first "=" is taken as the name and the rest as an alias.
    int Find(const QString& entry) const override
    {
        const TField* whole = m_data.FindField(entry);
        return whole ? whole->Index() : m_data.FieldByName(entry.section('=', 0, 0)).Index();
    }

    // A hidden field gives no column when only visible ones are wanted, and SelectColumns() passes
    // over it.
    std::optional<TZundelColumn> Describe(int sourceIndex) const override
    {
        const TField& field = m_data.Field(sourceIndex);
        if (m_settings.OnlyVisibleFields && !field.Visible)
            return {};
        TZundelColumn column;
        column.Name = field.FieldName;
        column.Caption = field.DisplayLabel;
        column.FieldType = field.DataType;
        column.ColType = FieldTypeToColType(field.DataType);
        column.IsBlob = field.IsBlob();
        column.IsMemo = field.IsMemo();
        // Text and raw bytes have a length; for other types it is 0.
        column.Length = column.IsString() || field.Family() == FieldFamily::Bytes ? field.Size : 0;
        if (column.ColType == TZundelColType::ectNumeric) {
            column.Precision = field.Precision;
            column.Scale = field.Scale;
        }
        // Where display formats are not offered, the pattern says nothing about the width and the
        // field's own DisplayWidth counts.
        const auto digits = m_settings.Offered.Contains(OfferedSetting::Formats)
                                ? DigitsWidth(field.DataType, m_settings.Formats.PatternFor(column.ColType))
                                : std::nullopt;
        column.Width = std::min(digits.value_or(field.DisplayWidth), MaxDisplayWidth);
        return column;
    }

    TDataSet& m_data;

private:
    /// A one-way data set can only go back by reading its rows again.
    void ReopenIfPassed(int position)
    {
        if (!m_data.Unidirectional || m_data.Row() <= position)
            return;
        m_data.Close();
        m_data.Open();
    }

    // Taken in the constructor and held until the source is destroyed.
    TControlsLock m_lock;
};

// A source index is here the place of a grid column, which m_fieldIndexes maps to a field of the
// data set. The inherited methods expect the field's index, so the overrides translate before they
// call them.
class TDBGridSource final : public TDataSetSource {
public:
    explicit TDBGridSource(const TExportSettings& settings)
        : TDataSetSource(settings, *settings.DBGrid->DataSet), m_columns(settings.DBGrid->Columns)
    {
        for (const auto& column : m_columns) {
            // A column without a field keeps its place with -1, so that both lists stay parallel.
            // Describe() gives no column for it, which keeps it out of the export.
            const TField* field = m_data.FindField(column.FieldName);
            m_fieldIndexes.push_back(field ? field->Index() : -1);
        }
    }

    TValue Read(int sourceIndex) const override { return TDataSetSource::Read(m_fieldIndexes[sourceIndex]); }
    void ReadInto(int sourceIndex, TValue& value) const override
    {
        TDataSetSource::ReadInto(m_fieldIndexes[sourceIndex], value);
    }

private:
    int ColumnCount() const override { return static_cast<int>(m_columns.size()); }

    // Searches from the end, so of two grid columns on one field the last is found; without a
    // match the loop runs down to -1.
    int Find(const QString& entry) const override
    {
        int index = ColumnCount() - 1;
        while (index >= 0 && !SameText(m_columns[index].FieldName, entry)
               && !SameText(m_columns[index].FieldName, entry.section('=', 0, 0)))
            --index;
        return index;
    }

    std::optional<TZundelColumn> Describe(int sourceIndex) const override
    {
        const int field = m_fieldIndexes[sourceIndex];
        auto column = field < 0 ? std::nullopt : TDataSetSource::Describe(field);
        if (column) {
            column->Caption = m_columns[sourceIndex].Title;
            column->Length = std::min(column->Length, MaxGridLength);
            // A grid width of 0 leaves the width that was worked out from the field.
            if (m_columns[sourceIndex].Width > 0)
                column->Width = m_columns[sourceIndex].Width;
        }
        return column;
    }

    // The source's own copy, so that the places in m_fieldIndexes still fit if the grid's columns
    // change during a run.
    QList<TDBGridModel::TColumn> m_columns;
    std::vector<int> m_fieldIndexes;
};

TZundelColumn TextColumn(const TExportSettings& settings, const QString& name, const QString& sample, int width)
{
    TZundelColumn column;
    column.Name = column.Caption = name;
    column.Width = width;
    // Without guessing, the column stays text, the default type of TZundelColumn.
    if (settings.AutoCalcStrType)
        column.ColType = GuessColType(sample, settings.Formats.BooleanTrue(), settings.Formats.BooleanFalse());
    return column;
}

/// Rows are taken by their place, whatever is selected.
class TListViewSource final : public TExportSource {
public:
    explicit TListViewSource(const TExportSettings& settings) : TExportSource(settings), m_list(*settings.ListView) {}

    bool IsEmpty() const override { return m_list.Items.isEmpty(); }
    void First() override { m_row = 0; }
    void Next() override { ++m_row; }
    bool Eof() const override { return m_row >= m_list.Items.size(); }
    int Position() const override { return m_row; }
    void GotoPosition(int position) override { m_row = position; }
    // value() gives an empty result outside a list, so an item with fewer texts than there are
    // columns reads as empty at the end.
    TValue Read(int sourceIndex) const override { return m_list.Items.value(m_row).value(sourceIndex); }

private:
    int ColumnCount() const override { return static_cast<int>(m_list.Columns.size()); }

    // The entry is compared as a whole, without splitting off an alias: SelectColumns() applies
    // aliases to sources with fields alone. The last of several equal names is found.
    int Find(const QString& entry) const override
    {
        int index = ColumnCount() - 1;
        while (index >= 0 && !SameText(m_list.Columns[index], entry))
            --index;
        return index;
    }

    std::optional<TZundelColumn> Describe(int index) const override
    {
        // The first item serves as the sample for the type, and a column without a width of its
        // own gets DefaultColumnWidth.
        TZundelColumn column = TextColumn(m_settings, m_list.Columns[index], m_list.Items.value(0).value(index),
                                          m_list.ColumnWidths.value(index, DefaultColumnWidth));
        // Without an item to guess from, a guessed column is taken for whole numbers.
        if (m_settings.AutoCalcStrType && m_list.Items.isEmpty())
            column.ColType = TZundelColType::ectInteger;
        return column;
    }

    const TListViewModel& m_list;
    int m_row = 0;
};

class TStringGridSource final : public TExportSource {
public:
    explicit TStringGridSource(const TExportSettings& settings) : TExportSource(settings), m_grid(*settings.StringGrid)
    {
    }

    // The fixed rows are headings and do not count as data.
    bool IsEmpty() const override { return m_grid.RowCount <= m_grid.FixedRows; }
    void First() override { GotoPosition(m_grid.FixedRows); }
    void Next() override { GotoPosition(m_grid.Row + 1); }
    bool Eof() const override { return m_passedEnd || IsEmpty(); }
    int Position() const override { return m_grid.Row; }
    TValue Read(int sourceIndex) const override
    {
        // The columns may be described while the grid still stands on a heading; the sample then
        // comes from the first data row.
        return m_grid.CellText(sourceIndex, std::max(m_grid.Row, m_grid.FixedRows));
    }

    void GotoPosition(int position) override
    {
        // The grid's row cannot stand behind the last one, so the end is a flag of its own. With 5
        // rows, Next() on row 4 asks for 5: the row stays 4 and Eof() becomes true. Going back to
        // an existing row clears the flag.
        m_passedEnd = position >= m_grid.RowCount;
        if (!m_passedEnd)
            m_grid.Row = position;
    }

private:
    int ColumnCount() const override { return m_grid.ColCount; }

    int Find(const QString& entry) const override
    {
        const QLatin1String prefix("Field");
        bool isNumber = false;
        // Both "Field2" and "2" mean column 2. Other text, or a number at or beyond the column
        // count, gives -1.
        const int index = entry.mid(entry.startsWith(prefix) ? prefix.size() : 0).toInt(&isNumber);
        return isNumber && index < ColumnCount() ? index : -1;
    }

    std::optional<TZundelColumn> Describe(int index) const override
    {
        // The name has the form that Find() reads back, so "Field2" in ExportedFields leads to
        // this column again.
        TZundelColumn column = TextColumn(m_settings, Format("Field%d", index), Read(index).ToString(),
                                          m_grid.ColumnWidths.value(index, DefaultColumnWidth));
        // Without a caption row the captions are made from the index, as "ColNo_2".
        column.Caption =
            m_settings.CaptionRow < 0 ? Format("ColNo_%d", index) : m_grid.CellText(index, m_settings.CaptionRow);
        return column;
    }

    TStringGridModel& m_grid;
    bool m_passedEnd = false;
};

class TCustomRowSource final : public TExportSource {
public:
    explicit TCustomRowSource(const TExportSettings& settings) : TExportSource(settings), m_rows(*settings.CustomSource)
    {
    }

    // Reports rows without asking for one, so Open() does not refuse a custom source as empty.
    bool IsEmpty() const override { return false; }
    void First() override { m_rows.ResetSource(); }
    void Next() override { m_rows.NextRecord(); }
    // Without a handler to deliver records the source counts as ended from the start.
    bool Eof() const override { return m_rows.Eof || !m_rows.OnGetNextRecord; }
    int Position() const override { return m_rows.RecNo; }
    TValue Read(int sourceIndex) const override { return m_rows.GetValue(m_rows.Columns[sourceIndex]); }

    void GotoPosition(int position) override
    {
        // Sets the counter and clears the end mark; no record is fetched here.
        m_rows.RecNo = position;
        m_rows.Eof = false;
    }

private:
    int ColumnCount() const override { return static_cast<int>(m_rows.Columns.size()); }
    int Find(const QString& entry) const override { return m_rows.IndexOfColumn(entry); }

    std::optional<TZundelColumn> Describe(int sourceIndex) const override
    {
        const TzuCustomColumn& custom = m_rows.Columns[sourceIndex];
        TZundelColumn column;
        column.Name = custom.ColumnName();
        column.Caption = custom.Caption;
        column.ColType = custom.ColumnType;
        column.Width = custom.Width;
        column.Length = std::min(custom.Size, MaxGridLength);
        return column;
    }

    TzuCustomSource4& m_rows;
};

void Require(bool condition, ExportMessage message, TZundelSource kind)
{
    // Indexed by the value of the kind, so the names have to stay in the order of TZundelSource.
    static constexpr const char* Names[] = {"DataSet", "ListView", "DBGrid", "StringGrid", "CustomSource"};
    if (!condition)
        throw EError(Format(ZundelLoadStr(message), Names[static_cast<int>(kind)]));
}

std::unique_ptr<TExportSource> CreateSource(const TExportSettings& settings)
{
    const auto assigned = [&](const void* source) {
        Require(source, ExportMessage::SourceNotAssigned, settings.ExportSource);
    };
    const auto active = [&](const TDataSet* data) {
        assigned(data);
        Require(data->Active(), ExportMessage::SourceClosed, settings.ExportSource);
    };
    switch (settings.ExportSource) {
    case esDataSet:
        active(settings.DataSet);
        return std::make_unique<TDataSetSource>(settings, *settings.DataSet);
    case esDBGrid:
        // The grid is checked before its data set is reached through it. A missing or closed data
        // set is then reported under the grid's name, since the message takes the kind from the
        // settings.
        assigned(settings.DBGrid.Get());
        active(settings.DBGrid->DataSet);
        return std::make_unique<TDBGridSource>(settings);
    case esListView:
        assigned(settings.ListView.Get());
        return std::make_unique<TListViewSource>(settings);
    case esStringGrid:
        assigned(settings.StringGrid.Get());
        return std::make_unique<TStringGridSource>(settings);
    case esCustom:
        // The custom source is handled behind the switch, so that the function ends in a return
        // for each value.
        break;
    }
    assigned(settings.CustomSource.Get());
    return std::make_unique<TCustomRowSource>(settings);
}

} // namespace

std::unique_ptr<TExportSource> TExportSource::Open(const TExportSettings& settings)
{
    auto source = CreateSource(settings);
    // Emptiness can be asked only of a source that exists. If this throws, the unique_ptr destroys
    // the source, and a lock on its data set goes with it.
    Require(settings.ExportEmpty || !source->IsEmpty(), ExportMessage::SourceEmpty, settings.ExportSource);
    return source;
}

std::vector<TZundelColumn> TExportSource::SelectColumns() const
{
    const QStringList& entries = m_settings.ExportedFields;
    std::vector<TZundelColumn> columns;
    for (int i = 0; i < (entries.isEmpty() ? ColumnCount() : entries.size()); ++i) {
        // With no entries given, value() returns an empty text, so the columns come in source
        // order and no alias is found below.
        const QString entry = entries.value(i);
        const int sourceIndex = entries.isEmpty() ? i : Find(entry);
        // An entry for which Find() gives -1, or a column that Describe() declines, is left out
        // without an error.
        auto column = sourceIndex < 0 ? std::nullopt : Describe(sourceIndex);
        if (!column)
            continue;
        column->SourceIndex = sourceIndex;
        // "City=Town" renames the column to "Town", and Fill() then looks up its caption, width
        // and format by that name. A field whose own name is the whole entry, "=" included, keeps
        // it.
        if (const QString alias = entry.section('=', 1);
            HasFields() && !alias.isEmpty() && !SameText(entry, column->Name))
            column->Name = alias;
        columns.push_back(*column);
    }
    return columns;
}

} // namespace quillon
