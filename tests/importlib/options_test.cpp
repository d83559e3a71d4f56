#include "foundation/ini_file.h"
#include "importlib/access/access_importer.h"
#include "importlib/dbf/dbf_importer.h"
#include "importlib/html/html_importer.h"
#include "importlib/office/docx_importer.h"
#include "importlib/office/open_document_importers.h"
#include "importlib/office/xlsx_importer.h"
#include "importlib/xls/xls_importer.h"
#include "importlib/xml/xml_doc_importer.h"
#include "importlib/xml/xml_importer.h"
#include "support/testing.h"

namespace quillon {
namespace {

/// No value of the entries is a default, so they only come back if each is both loaded and saved.
template <class TImporter>
void ExpectKept(const QString& section, const QStringList& entries)
{
    TIniFile read;
    read.SetText(Format("[%s]\n%s", section, entries.join('\n')));
    TImporter importer;
    importer.LoadOptions(read);
    TIniFile written;
    importer.SaveOptions(written);
    EXPECT_EQ(written.ReadSection(section), read.ReadSection(section)) << section;
}

TEST(ImportOptions, EveryReaderKeepsItsSection)
{
    ExpectKept<TFennick3XLS>("XLS_OPTIONS", {"SkipCols=2", "SkipRows=3"});
    ExpectKept<TFennick3Xlsx>("XLSX_OPTIONS", {"SkipRows=3", "SheetName=Лист", "LoadHiddenSheet=1", "NeedFillMerge=1"});
    ExpectKept<TFennick3Docx>("DOCX_OPTIONS", {"SkipRows=3", "TableNumber=2", "NeedFillMerge=1"});
    ExpectKept<TFennick3ODS>("ODS_OPTIONS", {"SkipRows=3", "SheetName=S", "NotExpandMergedValue=0"});
    ExpectKept<TFennick3ODT>("ODT_OPTIONS", {"SkipRows=3", "SheetName=T", "UseHeader=1", "ComplexTable=0"});
    ExpectKept<TFennick3DBF>("DBF_OPTIONS", {"SkipLines=3", "CharSet=61"});
    ExpectKept<TFennick3HTML>("HTML_OPTIONS", {"SkipLines=3"});
    ExpectKept<TFennick3XML>("XML_OPTIONS", {"SkipLines=3", "WriteOnFly=1"});
    ExpectKept<TFennick3XMLDoc>("XML_OPTIONS", {"SkipLines=3"});
    ExpectKept<TADO_Fennick3Access>("ACCESS_OPTIONS", {"SkipRows=3", "SourceType=1", "TableName=T", "Password="});
}

} // namespace
} // namespace quillon
