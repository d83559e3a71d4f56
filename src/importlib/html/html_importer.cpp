#include "importlib/html/html_importer.h"

#include "importlib/ini_options.h"

namespace quillon {
namespace {

const QString Section = "HTML_OPTIONS";

void VisitOptions(auto& importer, const auto& option)
{
    option("SkipLines", importer.SkipFirstRows);
}

} // namespace

int TFennick3HTML::LoadTable()
{
    THTMLFile file;
    file.SetFileName(FileName());
    file.LoadOrThrow();
    m_table = TableByNumber(file.Tables, TableNumber);
    return int(m_table.Rows.size());
}

void TFennick3HTML::LoadOptions(const TIniFile& ini)
{
    TFennick3::LoadOptions(ini);
    VisitOptions(*this, TIniOptionReader{ini, Section});
}

void TFennick3HTML::SaveOptions(TIniFile& ini) const
{
    TFennick3::SaveOptions(ini);
    VisitOptions(*this, TIniOptionWriter{ini, Section});
}

} // namespace quillon
