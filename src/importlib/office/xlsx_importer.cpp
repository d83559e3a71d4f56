/*
 * Loads the whole workbook before the run, then takes one cell per map line for each row.
 * BeforeImport makes the cursors that SourceText finds by the number of the map line. The end
 * shows only in reading: ReadRow sets m_isAtEnd, and SourceText clears it once a line gives a cell
 * within its sheet's data. The cursors point into the sheets of m_file, so AfterImport drops both.
 */
#include "importlib/office/xlsx_importer.h"

#include "foundation/ini_keys.h"
#include "foundation/localized_text.h"

namespace quillon {
namespace {

const QString Section = QStringLiteral("XLSX_OPTIONS");

const TIniKeys<TFennick3Xlsx>& Keys()
{
    static const TIniKeys<TFennick3Xlsx> value{
        {"SkipRows", &TFennick3Xlsx::SkipFirstRows},
        {"SheetName", &TFennick3Xlsx::SheetName},
        {"LoadHiddenSheet", &TFennick3Xlsx::LoadHiddenSheet},
        {"NeedFillMerge", &TFennick3Xlsx::NeedFillMerge},
    };
    return value;
}

} // namespace

void TFennick3Xlsx::BeforeImport()
{
    m_cursors.clear();
    for (const QString& line : std::as_const(Map))
        m_cursors.push_back({{line, SkipFirstRows, SkipFirstCols}});
    // Filled by position, so the order must match the members of TXlsxWorkbook. The sheet list
    // starts empty.
    m_file.Workbook = {LoadHiddenSheet, NeedFillMerge, Formats};
    m_file.SetFileName(FileName());
    m_file.LoadOrThrow();

    // A sheet name that names no sheet leaves every value empty, so the first row read ends the run.
    const TXlsxWorkSheet* sheet = FindSheet({}, 0);
    TotalRecCount = sheet ? sheet->Grid.RowCount - SkipFirstRows : 0;
    TFennick3::BeforeImport();
}

const TXlsxWorkSheet* TFennick3Xlsx::FindSheet(const QString& name, int number) const
{
    // A number of 0 or less means none. A number that fits no sheet falls back on the name.
    const TXlsxWorkSheet* sheet = number > 0 ? m_file.Workbook.Sheets.SheetByID(number) : nullptr;
    return sheet ? sheet : m_file.Workbook.Sheets.SheetByName(name.isEmpty() ? SheetName : name);
}

void TFennick3Xlsx::OpenSource()
{
    m_rowCounter = 0;
    m_isAtEnd = false;
}

void TFennick3Xlsx::ReadRow()
{
    m_isAtEnd = true;
    TFennick3::ReadRow();
}

QString TFennick3Xlsx::SourceText(int mapLine)
{
    TCursor& cursor = m_cursors[mapLine];
    const auto cell = cursor.Cells.NextCell();
    if (!cell)
        return {};
    // The sheet is looked up only when the cell names another one than the last did. The key
    // starts out unset, so the first cell always causes a search.
    if (const std::pair key(cell->SheetName, cell->SheetNumber); cursor.SheetKey != key) {
        cursor.SheetKey = key;
        cursor.Sheet = FindSheet(key.first, key.second);
    }
    const TCellStore* grid = cursor.Sheet ? &cursor.Sheet->Grid : nullptr;
    // The column is checked only for a list that runs along a row. Down a column, a cell to the
    // right of the data does not end the run.
    if (!grid || cell->Row > grid->RowCount || (cell->IsAlongRow && cell->Col > grid->ColCount))
        return {};
    m_isAtEnd = false;
    return grid->CellText(cell->Col - 1, cell->Row - 1);
}

void TFennick3Xlsx::AfterImport()
{
    m_cursors.clear();
    m_file.Clear();
    TFennick3::AfterImport();
}

void TFennick3Xlsx::LoadOptions(const TIniFile& ini)
{
    TFennick3::LoadOptions(ini);
    LoadIniKeys(ini, Section, *this, Keys());
}

void TFennick3Xlsx::SaveOptions(TIniFile& ini) const
{
    TFennick3::SaveOptions(ini);
    SaveIniKeys(ini, Section, *this, Keys());
}

} // namespace quillon
