/*
 * Loads a Word file, keeps the one table chosen by TableNumber and serves its cells to the table
 * importer. The file object is needed only while loading, and the options are kept in their own
 * INI section.
 */
#include "importlib/office/docx_importer.h"

#include "foundation/ini_keys.h"

namespace quillon {
namespace {

const QString Section = QStringLiteral("DOCX_OPTIONS");

// Loading and saving share this list, so an option added here is handled by both.
const TIniKeys<TFennick3Docx>& Keys()
{
    static const TIniKeys<TFennick3Docx> value{
        {"SkipRows", &TFennick3Docx::SkipFirstRows},
        {"TableNumber", &TFennick3Docx::TableNumber},
        {"NeedFillMerge", &TFennick3Docx::NeedFillMerge},
    };
    return value;
}

} // namespace

int TFennick3Docx::LoadTable()
{
    TDocxFile file;
    // Must precede loading, as merges are filled while the tables are read.
    file.NeedFillMerge = NeedFillMerge;
    file.SetFileName(FileName());
    file.LoadOrThrow();
    m_table = TableByNumber(file.Tables, TableNumber);
    return int(m_table.Rows.size());
}

TValue TFennick3Docx::ConvertString(const QString& text, TFieldType type)
{
    // Pictures are kept as Base64 text, so a BLOB field needs them decoded; other families take
    // the text as it is.
    return FamilyOf(type) == FieldFamily::Blob ? Base64ToText(text) : TFennick3::ConvertString(text, type);
}

void TFennick3Docx::LoadOptions(const TIniFile& ini)
{
    TFennick3::LoadOptions(ini);
    LoadIniKeys(ini, Section, *this, Keys());
}

void TFennick3Docx::SaveOptions(TIniFile& ini) const
{
    TFennick3::SaveOptions(ini);
    SaveIniKeys(ini, Section, *this, Keys());
}

} // namespace quillon
