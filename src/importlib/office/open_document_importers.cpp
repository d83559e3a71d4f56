/*
 * Loads one named sheet or table of an OpenDocument file into m_table, and maps the options of
 * both importers to the keys of their ini sections. Each LoadTable makes a document object, sets
 * what the load needs and leaves the rest to LoadTableFrom. Options pass through TFennick3 first
 * and then through the key table of the class.
 */
#include "importlib/office/open_document_importers.h"

#include "foundation/ini_keys.h"
#include "foundation/spreadsheet.h"

namespace quillon {
namespace {

const QString SheetSection = QStringLiteral("ODS_OPTIONS");
const QString TextSection = QStringLiteral("ODT_OPTIONS");

// Built on the first call. One table serves both reading and writing, so a renamed key no longer
// finds the values saved under its old name.
const TIniKeys<TFennick3ODS>& SheetKeys()
{
    static const TIniKeys<TFennick3ODS> value{
        {"SkipRows", &TFennick3ODS::SkipFirstRows},
        {"SheetName", &TFennick3ODS::SheetName},
        {"NotExpandMergedValue", &TFennick3ODS::NotExpandMergedValue},
    };
    return value;
}

const TIniKeys<TFennick3ODT>& TextKeys()
{
    static const TIniKeys<TFennick3ODT> value{
        {"SkipRows", &TFennick3ODT::SkipFirstRows},
        {"SheetName", &TFennick3ODT::SheetName},
        {"UseHeader", &TFennick3ODT::UseHeader},
        {"ComplexTable", &TFennick3ODT::UseComplexTables},
    };
    return value;
}

} // namespace

int TOpenDocumentImporter::LoadTableFrom(TSourceDocument& file, const TSheetList<TOpenDocumentTable>& tables)
{
    file.SetFileName(FileName());
    file.LoadOrThrow();
    // The list belongs to the file, so it can be searched only after LoadOrThrow has filled it.
    const TOpenDocumentTable* table = tables.SheetByName(SheetName);
    if (!table)
        ThrowNoSuchTable(SheetName);
    // A copy, since the document is a local of LoadTable and ends with it.
    m_table = *table;
    return m_table.Grid.RowCount;
}

int TFennick3ODS::LoadTable()
{
    TODSFile file;
    // LoadTableFrom does the loading, so the option has to be set before that call.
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
    LoadIniKeys(ini, SheetSection, *this, SheetKeys());
}

void TFennick3ODS::SaveOptions(TIniFile& ini) const
{
    TFennick3::SaveOptions(ini);
    SaveIniKeys(ini, SheetSection, *this, SheetKeys());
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
    LoadIniKeys(ini, TextSection, *this, TextKeys());
}

void TFennick3ODT::SaveOptions(TIniFile& ini) const
{
    TFennick3::SaveOptions(ini);
    SaveIniKeys(ini, TextSection, *this, TextKeys());
}

} // namespace quillon
