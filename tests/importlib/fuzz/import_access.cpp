/*
 * Feeds any bytes to the Access importer as a database file, read as a table or through a query.
 */
#include "fuzzed_import.h"
#include "importlib/access/access_importer.h"

using namespace quillon;
using namespace quillon::test;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TADO_Fennick3Access importer;
    importer.TableName = "Staff";
    importer.SQL = {"select * from [Staff]"};
    // The last byte chooses the way, and the size is tested first because an empty input has none.
    importer.SourceType = size > 0 && data[size - 1] % 2 ? isSQL : isTable;
    ImportFuzzedFile(importer, WriteFuzzedFile("f.mdb", BytesOf(data, size)), {"PAY", "NAME", "BORN", "NOTE"});
    return 0;
}
