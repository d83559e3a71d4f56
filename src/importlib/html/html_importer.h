#pragma once

#include "importlib/html/html_file.h"
#include "importlib/table_importer.h"

namespace quillon {

/// Imports one table of a web page.
class TFennick3HTML final : public TTableImporter {
public:
    /// From 1, in document order; 0 imports nothing.
    int TableNumber = 0;

    void LoadOptions(const TIniFile& ini) override;
    void SaveOptions(TIniFile& ini) const override;

private:
    int LoadTable() override;
    QString CellText(int col, int row) const override
    {
        return RemoveMisreadSpaces(m_table.Rows[row].Cells.value(col));
    }
    void FreeTable() override { m_table = {}; }

    THTMLTable m_table;
};

} // namespace quillon
