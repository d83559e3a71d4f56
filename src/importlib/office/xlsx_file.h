#pragma once

#include "foundation/format_settings.h"
#include "importlib/office/document_file.h"
#include "importlib/office/sheet_list.h"

namespace quillon {

struct TXlsxWorkSheet {
    QString Name;
    /// The number of the sheet's relationship: 7 for "rId7".
    int SheetID = 0;
    /// Every cell as the text that is imported. The counts reach the last cell element, and are at least 1.
    TCellStore Grid;
};

class TXlsxWorkSheetList : public TSheetList<TXlsxWorkSheet> {
public:
    /// Throws EError when there is none.
    const TXlsxWorkSheet& FirstSheet() const;
    /// An empty name means the first sheet.
    const TXlsxWorkSheet* SheetByName(const QString& name) const;
    const TXlsxWorkSheet* SheetByID(int id) const;
};

struct TXlsxWorkbook {
    bool LoadHiddenSheet = false;
    /// The cells of a merged range all take the text of its first.
    bool NeedFillMerge = false;
    /// How numbers and dates become text.
    TFormatSettings Settings = TFormatSettings::System();

    TXlsxWorkSheetList Sheets;
};

/// A workbook in the Office Open XML format. Set the workbook's options before loading.
class TXlsxFile final : public TBaseDocumentFile {
public:
    TXlsxWorkbook Workbook;

private:
    void LoadXML(TZipArchive& package) override;
    void ClearContent() override { Workbook.Sheets.clear(); }
};

} // namespace quillon
