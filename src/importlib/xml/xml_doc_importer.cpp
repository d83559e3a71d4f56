/*
 * Connects TXMLDocFile to the table importer: LoadTable fills the table, and the base class then
 * reads it cell by cell. The options add one key of their own to those of TFennick3.
 */
#include "importlib/xml/xml_doc_importer.h"

#include "foundation/ini_keys.h"

namespace quillon {
namespace {

const QString Section = QStringLiteral("XML_OPTIONS");

const TIniKeys<TFennick3XMLDoc>& Keys()
{
    static const TIniKeys<TFennick3XMLDoc> value{
        {"SkipLines", &TFennick3XMLDoc::SkipFirstRows},
    };
    return value;
}

} // namespace

int TFennick3XMLDoc::LoadTable()
{
    m_file.SetFileName(FileName());
    m_file.LoadOrThrow();
    // Must be set before SetXPath, which builds the table at once from a loaded file and uses the
    // location while doing so.
    m_file.DataLocation = DataLocation;
    m_file.SetXPath(XPath);
    return m_file.RowCount();
}

void TFennick3XMLDoc::LoadOptions(const TIniFile& ini)
{
    TFennick3::LoadOptions(ini);
    LoadIniKeys(ini, Section, *this, Keys());
}

void TFennick3XMLDoc::SaveOptions(TIniFile& ini) const
{
    TFennick3::SaveOptions(ini);
    SaveIniKeys(ini, Section, *this, Keys());
}

} // namespace quillon
