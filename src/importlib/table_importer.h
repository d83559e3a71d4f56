#pragma once

#include "importlib/importer.h"

namespace quillon {

/// The base of the readers that load one table of texts and import it row by row. A map line names a column by its
/// number from 1.
class TTableImporter : public TFennick3 {
protected:
    /// Loads the source and answers the rows of the table.
    virtual int LoadTable() = 0;
    /// From 0; empty where there is no cell.
    virtual QString CellText(int col, int row) const = 0;
    virtual void FreeTable() = 0;
    /// From 1.
    virtual int ColumnOfMapValue(const QString& value) const;
    virtual int RowsToSkip() const { return SkipFirstRows; }

    void OpenSource() override;

    /// The table of that number from 1, or an empty one below that. Throws EError when the file has fewer.
    template <class TTable>
    TTable TableByNumber(const QList<TTable>& tables, int number) const
    {
        if (number > tables.size())
            ThrowNoSuchTable(QString::number(number));
        return tables.value(number - 1);
    }

    [[noreturn]] void ThrowNoSuchTable(const QString& name) const;

private:
    void BeforeImport() final;
    bool HasMoreRows() final { return m_row < m_rowCount; }
    bool SkipCurrentRow() final { return m_row < RowsToSkip(); }
    QString SourceText(int mapLine) final { return CellText(m_columns[mapLine], m_row); }
    void NextRow() final { ++m_row; }
    void AfterImport() final;

    QList<int> m_columns;
    int m_row = 0;
    int m_rowCount = 0;
};

} // namespace quillon
