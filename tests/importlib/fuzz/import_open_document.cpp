/*
 * Feeds one fuzzed package to both the spreadsheet and the text document importer, whatever kind
 * of document it holds.
 */
#include "fuzzed_import.h"
#include "importlib/office/open_document_importers.h"

using namespace quillon;
using namespace quillon::test;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString file = WriteFuzzedFile("f.ods", PackageOf(BytesOf(data, size), {"content.xml"}));
    TFennick3ODS sheet;
    sheet.SheetName = "Data";
    // Merged cells are expanded so that their spans are worked through too.
    sheet.NotExpandMergedValue = false;
    ImportFuzzedFile(sheet, file, {"A", "B", "C", "D"});
    TFennick3ODT text;
    text.SheetName = "Data";
    // The spreadsheet names its columns by letters, the text document by numbers.
    ImportFuzzedFile(text, file, {"1", "2", "3", "4"});
    return 0;
}
