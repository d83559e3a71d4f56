/*
 * Reads the whole page, keeps a copy of the one table that TableNumber picks and reports its row
 * count; options pass through one table of ini keys in both directions.
 */
#include "importlib/html/html_importer.h"

#include "foundation/ini_keys.h"

namespace quillon {
namespace {

const QString Section = QStringLiteral("HTML_OPTIONS");

const TIniKeys<TFennick3HTML>& Keys()
{
    static const TIniKeys<TFennick3HTML> value{
        {"SkipLines", &TFennick3HTML::SkipFirstRows},
    };
    return value;
}

} // namespace

int TFennick3HTML::LoadTable()
{
    THTMLFile file;
    file.SetFileName(FileName());
    file.LoadOrThrow();
    // The copy outlives the parsed file, which ends with this call.
    m_table = TableByNumber(file.Tables, TableNumber);
    return int(m_table.Rows.size());
}

void TFennick3HTML::LoadOptions(const TIniFile& ini)
{
    TFennick3::LoadOptions(ini);
    LoadIniKeys(ini, Section, *this, Keys());
}

void TFennick3HTML::SaveOptions(TIniFile& ini) const
{
    TFennick3::SaveOptions(ini);
    SaveIniKeys(ini, Section, *this, Keys());
}

} // namespace quillon
