#pragma once

#include "importlib/office/document_file.h"
#include "importlib/office/sheet_list.h"

namespace quillon {

/// A sheet of a spreadsheet or a table of a text document, as the texts that its cells show.
struct TOpenDocumentTable {
    QString Name;
    TCellStore Grid;
    /// It holds sub-tables, whose cells were put into its grid.
    bool IsComplex = false;
};

using TODSSpreadSheet = TOpenDocumentTable;
using TODTSpreadSheet = TOpenDocumentTable;

struct TODSWorkbook {
    /// False: every cell of a merged block takes its text. Set it before loading.
    bool NotExpandMergedValue = true;
    TSheetList<TODSSpreadSheet> Sheets;
};

/// An OpenDocument spreadsheet. A sheet ends with its last row that has content. Loading one without sheets throws.
class TODSFile final : public TBaseDocumentFile {
public:
    TODSWorkbook Workbook;

private:
    void LoadXML(TZipArchive& package) override;
    void ClearContent() override { Workbook.Sheets.clear(); }
};

struct TODTWorkbook {
    TSheetList<TODTSpreadSheet> Sheets;
};

/// The tables of an OpenDocument text. Loading one without tables throws.
class TODTFile final : public TBaseDocumentFile {
public:
    TODTWorkbook Workbook;

private:
    void LoadXML(TZipArchive& package) override;
    void ClearContent() override { Workbook.Sheets.clear(); }
};

} // namespace quillon
