#include "importlib/xml/xml_doc_importer.h"

#include "importlib/ini_options.h"

namespace quillon {
namespace {

const QString Section = "XML_OPTIONS";

void VisitOptions(auto& importer, const auto& option)
{
    option("SkipLines", importer.SkipFirstRows);
}

} // namespace

int TFennick3XMLDoc::LoadTable()
{
    m_file.SetFileName(FileName());
    m_file.LoadOrThrow();
    m_file.DataLocation = DataLocation;
    m_file.SetXPath(XPath);
    return m_file.RowCount();
}

void TFennick3XMLDoc::LoadOptions(const TIniFile& ini)
{
    TFennick3::LoadOptions(ini);
    VisitOptions(*this, TIniOptionReader{ini, Section});
}

void TFennick3XMLDoc::SaveOptions(TIniFile& ini) const
{
    TFennick3::SaveOptions(ini);
    VisitOptions(*this, TIniOptionWriter{ini, Section});
}

} // namespace quillon
