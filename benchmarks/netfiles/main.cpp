#include "foundation/format.h"
#include "netfiles/tnsnames.h"
#include "support/figures.h"

using namespace quillon;

namespace {

/// A load of 500 services takes some milliseconds: a run of that side counts so many loads in a row, which together
/// last about as long as one load of 5,000. A round counts the fastest of a few runs of each side, and there are many.
constexpr int FewLoads = 10;
constexpr int Turns = 10;
constexpr int RunsInTurn = 4;

QString Services(int count)
{
    QString text;
    for (int i = 0; i < count; ++i) {
        text += Format("# Service %d\r\nservice%0:d =\r\n  (DESCRIPTION =\r\n    (ADDRESS = (PROTOCOL = tcp)"
                       "(HOST = host%0:d)(PORT = 1521))\r\n    (CONNECT_DATA = (SERVICE_NAME = s%0:d)))\r\n\r\n",
                       i);
    }
    return text;
}

} // namespace

int main()
{
    const QString many = Services(5000);
    const QString few = Services(500);
    bench::Report("netfiles: load 5,000 services / 500",
                  bench::FastestOf(RunsInTurn, bench::Timed([&] { TTNSNamesParser().LoadFromText(many); })),
                  bench::FastestOf(RunsInTurn,
                                   bench::MeanOf(FewLoads, bench::Timed([&] { TTNSNamesParser().LoadFromText(few); }))),
                  "s", 12, Turns);
    return bench::ExitCode();
}
