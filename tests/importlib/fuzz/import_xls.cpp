/*
 * Feeds the fuzzer's bytes to the XLS importer as a file, their last 30 to the map row parser as
 * text, and the same file's cells to the formula calculator.
 */
#include "fuzzed_import.h"
#include "importlib/xls/formula_calculator.h"
#include "importlib/xls/xls_importer.h"

using namespace quillon;
using namespace quillon::test;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TxlsFile file;
    file.FileName = WriteFuzzedFile("f.xls", BytesOf(data, size));
    TFennick3XLS importer;
    ImportFuzzedFile(importer, file.FileName, {"A-COLFINISH", "B-COLSTART", "C2-COLFINISH", "1-ROWFINISH"});
    // A map text refused here must not keep the workbook below from being opened.
    try {
        TMapRow().SetText(QString::fromLatin1(BytesOf(data, size).right(30)));
    } catch (const EError&) {
    }
    try {
        file.Open();
        for (const TxlsWorkSheet& sheet : file.Workbook.WorkSheets)
            for (const TbiffCell& cell : sheet.Rows(0, XlsRowCount))
                Evaluate(file.Workbook, sheet, cell);
    } catch (const EError&) {
    }
    return 0;
}
