/*
 * Feeds any bytes to the HTML importer as a page and imports the columns of its table number 1.
 */
#include "fuzzed_import.h"
#include "importlib/html/html_importer.h"

using namespace quillon;
using namespace quillon::test;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TFennick3HTML importer;
    importer.TableNumber = 1;
    ImportFuzzedFile(importer, WriteFuzzedFile("f.html", BytesOf(data, size)), {"1", "2", "3", "4"});
    return 0;
}
