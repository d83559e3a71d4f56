// The access parameters of an external table are free text, and splitting them must always come to an end.

#include "metadata/tables/access_parameters.h"

extern "C" int LLVMFuzzerTestOneInput(const char* data, size_t size)
{
    quillon::ParseAccessParameters(QString::fromUtf8(data, static_cast<qsizetype>(size)));
    return 0;
}
