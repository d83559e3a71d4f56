#pragma once

#include "importlib/importer.h"
#include "importlib/xls/map_row.h"
#include "importlib/xls/xls_file.h"

namespace quillon {

enum class TFennickRange { qirMax, qirMin };
enum class TFennickSheetIDType { qstNumber, qstName };
using enum TFennickRange;
using enum TFennickSheetIDType;

/// Imports a binary workbook. A map line lists the cells of its column (see TMapRow), and row n takes the n-th of each.
class TFennick3XLS final : public TFennick3 {
public:
    int SkipFirstCols = 0;
    /// Whether the longest or the shortest map decides the number of rows.
    TFennickRange ImportRange = qirMax;
    /// Kept for the host. A range that names no sheet always reads the first.
    TFennickSheetIDType DefaultSheetIDType = qstNumber;
    int DefaultSheetNumber = 1;
    QString DefaultSheetName;

    void LoadOptions(const TIniFile& ini) override;
    void SaveOptions(TIniFile& ini) const override;

private:
    void BeforeImport() override;
    void OpenSource() override;
    bool HasMoreRows() override { return m_row < m_rowCount; }
    bool SkipCurrentRow() override { return false; }
    QString SourceText(int mapLine) override { return m_maps->Items[mapLine].GetValue(m_row + 1); }
    void NextRow() override { ++m_row; }
    void AfterImport() override;

    TxlsFile m_file;
    std::optional<TMapRowList> m_maps;
    int m_row = 0;
    int m_rowCount = 0;
};

} // namespace quillon
