/*
 * Builds an XLSX package whose five listed parts come from the fuzzer's bytes and imports it with
 * NeedFillMerge set, by three column letters and a range from A1.
 */
#include "fuzzed_import.h"
#include "importlib/office/xlsx_importer.h"

using namespace quillon;
using namespace quillon::test;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArrayList parts{"xl/workbook.xml", "xl/_rels/workbook.xml.rels", "xl/worksheets/sheet1.xml",
                               "xl/sharedStrings.xml", "xl/styles.xml"};
    TFennick3Xlsx importer;
    importer.NeedFillMerge = true;
    ImportFuzzedFile(importer, WriteFuzzedFile("f.xlsx", PackageOf(BytesOf(data, size), parts)),
                     {"A", "B", "C", "A1-ROWFINISH"});
    return 0;
}
