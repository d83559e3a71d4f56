/*
 * Feeds the DOCX importer with a fuzzed package, either the raw archive or one built from parts of
 * the input.
 */
#include "fuzzed_import.h"
#include "importlib/office/docx_importer.h"

using namespace quillon;
using namespace quillon::test;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray package = PackageOf(BytesOf(data, size), {"word/document.xml", "word/media/image1.png"});
    TFennick3Docx importer;
    importer.TableNumber = 1;
    // Filling merged cells takes the import through that code as well.
    importer.NeedFillMerge = true;
    ImportFuzzedFile(importer, WriteFuzzedFile("f.docx", package), {"1", "2", "2", "3"});
    return 0;
}
