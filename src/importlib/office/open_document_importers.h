#pragma once

#include "importlib/office/open_document.h"
#include "importlib/table_importer.h"

namespace quillon {

/// What the readers of OpenDocument spreadsheets and texts share.
class TOpenDocumentImporter : public TTableImporter {
public:
    /// Of the sheet or table, in any case.
    QString SheetName;

protected:
    /// Loads the file and keeps the table of that name. Answers its rows.
    int LoadTableFrom(TSourceDocument& file, const TSheetList<TOpenDocumentTable>& tables);

    TOpenDocumentTable m_table;

private:
    QString CellText(int col, int row) const final { return m_table.Grid.CellText(col, row); }
    void FreeTable() final { m_table = {}; }
};

/// Imports the texts that one sheet of an OpenDocument spreadsheet shows. A map line names a column by its letters.
class TFennick3ODS final : public TOpenDocumentImporter {
public:
    bool NotExpandMergedValue = true;

    void LoadOptions(const TIniFile& ini) override;
    void SaveOptions(TIniFile& ini) const override;

private:
    int LoadTable() override;
    int ColumnOfMapValue(const QString& value) const override;
};

/// Imports one table of an OpenDocument text.
class TFennick3ODT final : public TOpenDocumentImporter {
public:
    /// The row behind the skipped ones is not imported either.
    bool UseHeader = false;
    /// False: a table with sub-tables is refused.
    bool UseComplexTables = true;

    void LoadOptions(const TIniFile& ini) override;
    void SaveOptions(TIniFile& ini) const override;

private:
    int LoadTable() override;
    int RowsToSkip() const override { return SkipFirstRows + UseHeader; }
    void OpenSource() override;
};

} // namespace quillon
