#pragma once

#include "exportlib/file_exporter.h"
#include "exportlib/office/office_styles.h"

namespace quillon {

using TZundel4XlsxOptions = TOfficeRowStyles<TXlsxCellStyle>;

/// Writes a workbook of one sheet, with numbers and dates as typed cells.
class TZundel4Xlsx : public TZundel4FormatText {
public:
    TZundel4Xlsx();
    ~TZundel4Xlsx() override;

    QString SheetName = "sheet1";
    /// Cuts a text that is too long for a cell; without it the run fails.
    bool AutoTruncateValue = false;
    bool RightToLeft = false;
    TZundel4XlsxOptions XlsxOptions;
    /// The column and the sheet's row count from 1.
    std::function<void(int col, int row, TXlsxCellStyle& style, bool& useStyle)> OnGetDataParams;

protected:
    void BeginExport() override;
    void WriteCaptionRow() override;
    void WriteDataRow() override;
    void FinishOutput() override;
    void ReleaseOutput() override;
    void ExchangeTemplate(TExportTemplate& stored) override;

private:
    class TSheet;

    void WriteTextRow(const QStringList& texts, const TXlsxCellStyle& style, int styleIndex);
    void WriteCell(const TZundelCol& cell, const TXlsxCellStyle& style, int styleIndex);
    QString SheetHead() const;

    std::unique_ptr<TSheet> m_sheet;
    /// For each cell of the rows after which the strips repeat.
    std::vector<std::pair<TXlsxCellStyle, int>> m_dataStyles;
    int m_dataRows = 0;
};

} // namespace quillon
