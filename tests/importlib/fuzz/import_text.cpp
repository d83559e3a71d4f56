/*
 * Imports the fuzzer's bytes as a text file twice with one importer, first with a comma as
 * separator, then without one by number pairs.
 */
#include "fuzzed_import.h"
#include "importlib/text/text_importer.h"

using namespace quillon;
using namespace quillon::test;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString file = WriteFuzzedFile("f.txt", BytesOf(data, size));
    TFennick3ASCII importer;
    importer.Comma = u',';
    ImportFuzzedFile(importer, file, {"1", "2", "3", "4"});
    importer.Comma = {};
    ImportFuzzedFile(importer, file, {"0;4", "2;9", "8;20", "30;5"});
    return 0;
}
