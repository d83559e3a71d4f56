/*
 * Feeds any bytes to the DBF importer as a table together with its memo files.
 */
#include "fuzzed_import.h"
#include "importlib/dbf/dbf_importer.h"

using namespace quillon;
using namespace quillon::test;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The file is its own memo file, too.
    WriteFuzzedFile("f.dbt", BytesOf(data, size));
    WriteFuzzedFile("f.fpt", BytesOf(data, size));
    TFennick3DBF importer;
    // The parity of the size chooses between the table's own code page and a multibyte one.
    importer.CharSet = size % 2 ? dcsNone : dcsGB2312;
    ImportFuzzedFile(importer, WriteFuzzedFile("f.dbf", BytesOf(data, size)), {"PAY", "NAME", "BORN", "NOTE"});
    return 0;
}
