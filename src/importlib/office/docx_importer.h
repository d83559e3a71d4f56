#pragma once

#include "importlib/office/docx_file.h"
#include "importlib/table_importer.h"

namespace quillon {

/// Imports one table of a Word document. A picture arrives in a BLOB field as its bytes.
class TFennick3Docx final : public TTableImporter {
public:
    /// From 1, in document order; 0 imports nothing.
    int TableNumber = 0;
    bool NeedFillMerge = false;

    void LoadOptions(const TIniFile& ini) override;
    void SaveOptions(TIniFile& ini) const override;

private:
    int LoadTable() override;
    QString CellText(int col, int row) const override { return m_table.Rows[row].Cols.value(col).Text; }
    void FreeTable() override { m_table = {}; }
    TValue ConvertString(const QString& text, TFieldType type) override;

    TDocxTable m_table;
};

} // namespace quillon
