// The database statistics window refreshed as its timer would refresh it every second for ten minutes, on each page
// in turn, while the alerts monitor runs its checks: the memory it holds afterwards, and its longest refresh.

#include "services/statistics/statistics_window.h"
#include "settings/app_settings.h"
#include "shell/global_data.h"
#include "support/figures.h"
#include "support/window_bench.h"

using namespace quillon;

namespace {

constexpr int Refreshes = 600;
constexpr int Warmup = 60;
constexpr double AimMilliseconds = 50;

} // namespace

int main(int argc, char** argv)
{
    bench::TWindowBench program(argc, argv);
    TSandboxDatabase& sandbox = program.Sandbox();
    TOraDatabase& database = bench::RegisterSandboxDatabase(sandbox);
    ShowDatabaseStatistics(database);
    auto& window = *FindFormOfClass<TfmDatabaseStatistic>();
    window.resize(1280, 720);
    window.show();
    window.AlertSchedule().CheckInterval = std::chrono::milliseconds(1);
    window.chEnableDatabaseAlerts->setChecked(true);

    // Every page and inner page, each as a tick of the timer finds it.
    QList<std::pair<TTabSheet*, TTabSheet*>> pages;
    for (TTabSheet* page : window.pcDatabaseStatistics->Pages())
        pages << std::pair(page, nullptr);
    for (TTabSheet* inner : window.pcDetails->Pages())
        pages << std::pair(window.tsSessions, inner);
    for (TTabSheet* inner : window.pcStorage->Pages())
        pages << std::pair(window.tsStorage, inner);
    for (TTabSheet* inner : window.pcSga->Pages())
        pages << std::pair(window.tsSGA, inner);

    double longest = 0;
    double warm = 0;
    for (int refresh = 0; refresh < Refreshes; ++refresh) {
        const auto& [page, inner] = pages[refresh % pages.size()];
        window.pcDatabaseStatistics->SetActivePage(page);
        if (inner)
            inner->PageControl()->SetActivePage(inner);
        longest = std::max(longest, bench::Seconds([&] { window.RefreshCurrentPage(); }) * 1000);
        QCoreApplication::processEvents();
        if (refresh == Warmup)
            warm = bench::ResidentMegabytes();
    }
    window.chEnableDatabaseAlerts->setChecked(false);
    const double last = bench::ResidentMegabytes();
    bench::Report("statistics: memory after 600 refreshes, against after 60", last, warm, "MB", 1.05);
    bench::Report("statistics: the longest refresh of a page, against the aim", longest, AimMilliseconds, "ms", 1);
    std::printf("statistics: %lld alerts were raised meanwhile\n", qint64(window.Alerts().size()));
    return bench::ExitCode();
}
