#include "importlib/office/open_document_importers.h"

#include "foundation/spreadsheet.h"
#include "importlib/ini_options.h"

namespace quillon {
namespace {

const QString SheetSection = "ODS_OPTIONS";
const QString TextSection = "ODT_OPTIONS";

void VisitSheetOptions(auto& importer, const auto& option)
{
    option("SkipRows", importer.SkipFirstRows);
    option("SheetName", importer.SheetName);
    option("NotExpandMergedValue", importer.NotExpandMergedValue);
}

void VisitTextOptions(auto& importer, const auto& option)
{
    option("SkipRows", importer.SkipFirstRows);
    option("SheetName", importer.SheetName);
    option("UseHeader", importer.UseHeader);
    option("ComplexTable", importer.UseComplexTables);
}

} // namespace

int TOpenDocumentImporter::LoadTableFrom(TSourceDocument& file, const TSheetList<TOpenDocumentTable>& tables)
{
    file.SetFileName(FileName());
    file.LoadOrThrow();
    const TOpenDocumentTable* table = tables.SheetByName(SheetName);
    if (!table)
        ThrowNoSuchTable(SheetName);
    m_table = *table;
    return m_table.Grid.RowCount;
}

int TFennick3ODS::LoadTable()
{
    TODSFile file;
    file.Workbook.NotExpandMergedValue = NotExpandMergedValue;
    return LoadTableFrom(file, file.Workbook.Sheets);
}

int TFennick3ODS::ColumnOfMapValue(const QString& value) const
{
    return ColumnLettersToNumber(value);
}

void TFennick3ODS::LoadOptions(const TIniFile& ini)
{
    TFennick3::LoadOptions(ini);
    VisitSheetOptions(*this, TIniOptionReader{ini, SheetSection});
}

void TFennick3ODS::SaveOptions(TIniFile& ini) const
{
    TFennick3::SaveOptions(ini);
    VisitSheetOptions(*this, TIniOptionWriter{ini, SheetSection});
}

int TFennick3ODT::LoadTable()
{
    TODTFile file;
    return LoadTableFrom(file, file.Workbook.Sheets);
}

void TFennick3ODT::OpenSource()
{
    if (m_table.IsComplex && !UseComplexTables)
        throw EFennickError("Trying to convert complex tables");
    TTableImporter::OpenSource();
}

void TFennick3ODT::LoadOptions(const TIniFile& ini)
{
    TFennick3::LoadOptions(ini);
    VisitTextOptions(*this, TIniOptionReader{ini, TextSection});
}

void TFennick3ODT::SaveOptions(TIniFile& ini) const
{
    TFennick3::SaveOptions(ini);
    VisitTextOptions(*this, TIniOptionWriter{ini, TextSection});
}

} // namespace quillon
