#include "importlib/destinations.h"

#include "foundation/text.h"
#include "importlib/importer.h"

namespace quillon {
namespace {

template <class T>
T& Assigned(const Handle<T>& object, ImportMessage otherwise)
{
    if (!object)
        throw EFennickError(FennickMessage(otherwise));
    return *object;
}

bool Matches(const TImportKey& key, const std::function<QString(int column)>& cellText)
{
    return std::ranges::equal(key.Columns, key.Values, [&](int column, const TValue& value) {
        return cellText(column).compare(value.ToString(), key.Sensitivity) == 0;
    });
}

class TDataSetDestination : public TImportDestination {
public:
    TDataSetDestination(TDataSet& dataSet, TFennickAddType addType) : m_dataSet(dataSet), m_addType(addType) {}

    QStringList ColumnNames() const override
    {
        QStringList names;
        for (const TField& field : m_dataSet.Fields())
            names << field.FieldName;
        return names;
    }

    int FindColumn(const QString& name) const override
    {
        const TField* field = m_dataSet.FindField(name);
        return field ? field->Index() : -1;
    }

    TField* Field(int column) const override { return &m_dataSet.Field(column); }
    void Begin() override { m_lock.emplace(m_dataSet); }

    bool Locate(const TImportKey& key) override
    {
        return m_dataSet.Locate(key.FieldNames, key.Values, {key.Sensitivity == Qt::CaseInsensitive});
    }

    void Insert() override { m_addType == qatAppend ? m_dataSet.Append() : m_dataSet.Insert(); }
    void Edit() override { m_dataSet.Edit(); }
    void Delete() override { m_dataSet.Delete(); }
    void Cancel() override { m_dataSet.Cancel(); }

    void Post() override
    {
        if (m_dataSet.IsEditing())
            m_dataSet.Post();
    }

protected:
    TDataSet& m_dataSet;

private:
    TFennickAddType m_addType;
    std::optional<TControlsLock> m_lock;
};

class TDBGridDestination final : public TDataSetDestination {
public:
    TDBGridDestination(const TDBGridModel& grid, TFennickAddType addType)
        : TDataSetDestination(Assigned(grid.DataSet, ImportMessage::NoDataSet), addType), m_columns(grid.Columns)
    {
    }

    QStringList ColumnNames() const override
    {
        QStringList titles;
        for (const TDBGridModel::TColumn& column : m_columns)
            titles << column.Title;
        return titles;
    }

    int FindColumn(const QString& name) const override { return TImportDestination::FindColumn(name); }
    TField* Field(int column) const override { return &m_dataSet.FieldByName(m_columns[column].FieldName); }

private:
    QList<TDBGridModel::TColumn> m_columns;
};

class TListViewDestination final : public TImportDestination {
public:
    explicit TListViewDestination(TListViewModel& list) : m_list(list) {}

    QStringList ColumnNames() const override { return m_list.Columns; }

    bool Locate(const TImportKey& key) override
    {
        for (m_item = 0; m_item < m_list.Items.size(); ++m_item)
            if (Matches(key, [this](int column) { return m_list.Items.at(m_item).value(column); }))
                return true;
        return false;
    }

    void Insert() override
    {
        m_item = m_list.Items.size();
        m_list.Items << QStringList(m_list.Columns.size());
    }

    void Delete() override { m_list.Items.removeAt(m_item); }

    void SetText(int column, const QString& text) override
    {
        QStringList& item = m_list.Items[m_item];
        item.resize(std::max<qsizetype>(item.size(), column + 1));
        item[column] = text;
    }

private:
    TListViewModel& m_list;
    qsizetype m_item = 0;
};

class TStringGridDestination final : public TImportDestination {
public:
    TStringGridDestination(TCellStore& grid, const TFennick3& importer)
        : m_grid(grid),
          m_captionRow(importer.GridCaptionRow),
          m_startRow(importer.GridStartRow),
          m_overwrites(importer.ImportMode == qimInsertAll)
    {
    }

    QStringList ColumnNames() const override
    {
        const bool hasCaptions = m_captionRow >= 0 && m_captionRow < m_grid.RowCount;
        QStringList names;
        for (int column = 0; column < m_grid.ColCount; ++column)
            names << (hasCaptions ? m_grid.CellText(column, m_captionRow) : QString::number(column));
        return names;
    }

    int FindColumn(const QString& name) const override
    {
        bool isNumber = false;
        if (const int number = name.toInt(&isNumber); isNumber && number >= 0)
            return number < m_grid.ColCount ? number : -1;
        return int(ColumnNames().indexOf(name));
    }

    void Begin() override
    {
        m_nextRow = m_startRow < 0 ? m_grid.RowCount : m_startRow;
        m_grid.RowCount = std::max(m_grid.RowCount, m_startRow + 1);
    }

    bool Locate(const TImportKey& key) override
    {
        for (m_row = 0; m_row < m_grid.RowCount; ++m_row)
            if (m_row != m_captionRow && Matches(key, [this](int column) { return m_grid.CellText(column, m_row); }))
                return true;
        return false;
    }

    void Insert() override
    {
        const bool startRowIsSpare = !m_hasDeleted && m_nextRow == m_startRow && m_grid.RowCount == m_startRow + 1;
        m_row = m_overwrites || startRowIsSpare ? m_nextRow : m_grid.RowCount;
        m_grid.RowCount = std::max(m_grid.RowCount, m_row + 1);
    }

    void Delete() override
    {
        m_grid.DeleteRow(m_row);
        m_hasDeleted = true;
    }

    void SetText(int column, const QString& text) override { m_grid.SetCellText(column, m_row, text); }
    void Post() override { ++m_nextRow; }

private:
    TCellStore& m_grid;
    int m_captionRow;
    int m_startRow;
    /// Rows go one below the other from the start row on, over whatever is there.
    bool m_overwrites;
    bool m_hasDeleted = false;
    int m_nextRow = 0;
    int m_row = 0;
};

} // namespace

int TImportDestination::FindColumn(const QString& name) const
{
    const QStringList names = ColumnNames();
    const auto found = std::ranges::find_if(names, [&](const QString& other) { return SameText(other, name); });
    return found != names.end() ? int(found - names.begin()) : -1;
}

std::unique_ptr<TImportDestination> TImportDestination::Create(const TFennick3& importer)
{
    using enum ImportMessage;
    switch (importer.ImportDestination) {
    case qidDataSet:
        return std::make_unique<TDataSetDestination>(Assigned(importer.DataSet, NoDataSet), importer.AddType);
    case qidDBGrid:
        return std::make_unique<TDBGridDestination>(Assigned(importer.DBGrid, NoDBGrid), importer.AddType);
    case qidListView:
        return std::make_unique<TListViewDestination>(Assigned(importer.ListView, NoListView));
    case qidStringGrid:
        return std::make_unique<TStringGridDestination>(Assigned(importer.StringGrid, NoStringGrid), importer);
    default:
        return std::make_unique<TImportDestination>();
    }
}

} // namespace quillon
