// The input is read as an XML value and as records from the clipboard.

#include "datagrid/blob/xml_decoder.h"
#include "datagrid/frame/record_text.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace quillon;
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QString written = XmlNodesToText(ParseXmlNodes(text));
    if (ValidateXmlText(text).isEmpty() && !ValidateXmlText(written).isEmpty())
        std::abort();
    JoinXmlAttributes(SplitXmlAttributes(text));

    for (TRecordReader reader(text); !reader.AtEnd();)
        reader.ReadRecord();
    return 0;
}
