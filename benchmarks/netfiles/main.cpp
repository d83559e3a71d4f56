#include "foundation/format.h"
#include "netfiles/tnsnames.h"
#include "support/figures.h"

using namespace quillon;

namespace {

double SecondsToLoad(int services)
{
    QString text;
    for (int i = 0; i < services; ++i) {
        text += Format("# Service %d\r\nservice%0:d =\r\n  (DESCRIPTION =\r\n    (ADDRESS = (PROTOCOL = tcp)"
                       "(HOST = host%0:d)(PORT = 1521))\r\n    (CONNECT_DATA = (SERVICE_NAME = s%0:d)))\r\n\r\n",
                       i);
    }
    return bench::Seconds([&] { TTNSNamesParser().LoadFromText(text); }, 7);
}

} // namespace

int main()
{
    bench::Report("netfiles: load 5,000 services / 500", SecondsToLoad(5000), SecondsToLoad(500), "s", 12);
    return bench::ExitCode();
}
