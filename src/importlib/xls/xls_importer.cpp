/*
 * Feeds the cells of a binary workbook to the import loop of TFennick3. BeforeImport opens the
 * file and turns the map lines into cell lists, OpenSource sets the row range, and AfterImport
 * releases both. The maps hold a pointer to m_file, so the two live and end together.
 */
#include "importlib/xls/xls_importer.h"

#include "foundation/ini_keys.h"

namespace quillon {
namespace {

const QString Section = QStringLiteral("XLS_OPTIONS");

const TIniKeys<TFennick3XLS>& Keys()
{
    static const TIniKeys<TFennick3XLS> value{
        {"SkipCols", &TFennick3XLS::SkipFirstCols},
        {"SkipRows", &TFennick3XLS::SkipFirstRows},
    };
    return value;
}

} // namespace

void TFennick3XLS::BeforeImport()
{
    m_file.FileName = FileName();
    try {
        m_file.Open();
    } catch (const EError& error) {
        ThrowUnreadableFile(FileName(), error.Message());
    }
    m_maps.emplace(&m_file, Formats);
    m_maps->SkipRows = std::clamp(SkipFirstRows, 0, XlsRowCount);
    m_maps->SkipCols = std::clamp(SkipFirstCols, 0, XlsColumnCount);
    for (const QString& line : std::as_const(Map))
        m_maps->AddRow().SetText(ValueOfLine(line));
    // With maps of 10 and 4 cells, qirMax imports 10 rows and qirMin 4.
    TotalRecCount = m_rowCount = m_maps->Items[ImportRange == qirMin ? m_maps->MinIndex() : m_maps->MaxIndex()].Total();
    TFennick3::BeforeImport();
}

void TFennick3XLS::OpenSource()
{
    // Zero or a negative count means no limit.
    if (ImportRecCount > 0)
        m_rowCount = std::min(m_rowCount, ImportRecCount);
    m_row = 0;
    m_currentLine += m_maps->SkipRows;
}

void TFennick3XLS::AfterImport()
{
    // The maps go first because they were given the address of m_file.
    m_maps.reset();
    m_file.Clear();
    TFennick3::AfterImport();
}

void TFennick3XLS::LoadOptions(const TIniFile& ini)
{
    TFennick3::LoadOptions(ini);
    LoadIniKeys(ini, Section, *this, Keys());
}

void TFennick3XLS::SaveOptions(TIniFile& ini) const
{
    TFennick3::SaveOptions(ini);
    SaveIniKeys(ini, Section, *this, Keys());
}

} // namespace quillon
