#pragma once

#include "importlib/importer.h"
#include "importlib/office/xlsx_file.h"
#include "importlib/office/xlsx_map.h"

namespace quillon {

/// Imports an Office Open XML workbook. A map line lists the cells of its column (see xlsx_map.h), and each row takes
/// the next of every list, until all lists are used up or have left the data of their sheets.
class TFennick3Xlsx final : public TFennick3 {
public:
    int SkipFirstCols = 0;
    /// For the ranges that name no sheet; empty means the first.
    QString SheetName;
    bool LoadHiddenSheet = false;
    bool NeedFillMerge = false;

    void LoadOptions(const TIniFile& ini) override;
    void SaveOptions(TIniFile& ini) const override;

private:
    /// A map line, and the sheet of the cell that it gave last.
    struct TCursor {
        TXlsxMapParserItem Cells;
        std::optional<std::pair<QString, int>> SheetKey;
        const TXlsxWorkSheet* Sheet = nullptr;
    };

    const TXlsxWorkSheet* FindSheet(const QString& name, int number) const;

    void BeforeImport() override;
    void OpenSource() override;
    bool HasMoreRows() override { return !m_isAtEnd; }
    bool SkipCurrentRow() override { return m_rowCounter < SkipFirstRows; }
    void ReadRow() override;
    QString SourceText(int mapLine) override;
    bool IsDataRow() override { return !m_isAtEnd; }
    void NextRow() override { ++m_rowCounter; }
    void AfterImport() override;

    TXlsxFile m_file;
    std::vector<TCursor> m_cursors;
    int m_rowCounter = 0;
    bool m_isAtEnd = false;
};

} // namespace quillon
