#include "importlib/office/docx_importer.h"

#include "importlib/ini_options.h"

namespace quillon {
namespace {

const QString Section = "DOCX_OPTIONS";

void VisitOptions(auto& importer, const auto& option)
{
    option("SkipRows", importer.SkipFirstRows);
    option("TableNumber", importer.TableNumber);
    option("NeedFillMerge", importer.NeedFillMerge);
}

} // namespace

int TFennick3Docx::LoadTable()
{
    TDocxFile file;
    file.NeedFillMerge = NeedFillMerge;
    file.SetFileName(FileName());
    file.LoadOrThrow();
    m_table = TableByNumber(file.Tables, TableNumber);
    return int(m_table.Rows.size());
}

TValue TFennick3Docx::ConvertString(const QString& text, TFieldType type)
{
    return FamilyOf(type) == FieldFamily::Blob ? Base64ToText(text) : TFennick3::ConvertString(text, type);
}

void TFennick3Docx::LoadOptions(const TIniFile& ini)
{
    TFennick3::LoadOptions(ini);
    VisitOptions(*this, TIniOptionReader{ini, Section});
}

void TFennick3Docx::SaveOptions(TIniFile& ini) const
{
    TFennick3::SaveOptions(ini);
    VisitOptions(*this, TIniOptionWriter{ini, Section});
}

} // namespace quillon
