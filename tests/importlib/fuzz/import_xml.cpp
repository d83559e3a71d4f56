/*
 * Runs one fuzzed file through both XML importers, the first with WriteOnFly off and on, the
 * second with an XPath that selects elements and attributes alike. Whether the input's size is odd
 * picks DocumentType and DataLocation.
 */
#include "fuzzed_import.h"
#include "importlib/xml/xml_doc_importer.h"
#include "importlib/xml/xml_importer.h"

using namespace quillon;
using namespace quillon::test;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString file = WriteFuzzedFile("f.xml", BytesOf(data, size));
    TFennick3XML records;
    records.DocumentType = size % 2 ? xtAccess : xtDataPacket2;
    for (const bool onTheFly : {false, true}) {
        records.WriteOnFly = onTheFly;
        ImportFuzzedFile(records, file, {"PAY", "NAME", "BORN", "NOTE"});
    }
    TFennick3XMLDoc nodes;
    nodes.XPath = "//* | //@*";
    nodes.DataLocation = size % 2 ? tlAttributes : tlSubNodes;
    ImportFuzzedFile(nodes, file, {"1", "2", "3", "4"});
    return 0;
}
