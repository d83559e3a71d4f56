// Searches the DDL of 10,000 tables against 1,000, and watches the GUI thread while the search window runs.

#include "controls/core/application.h"
#include "metadata/database/repository.h"
#include "metadata/support/metadata_test.h"
#include "reports/metasearch/metadata_search.h"
#include "reports/metasearch/metadata_search_window.h"
#include "settings/app_settings.h"
#include "shell/global_data.h"
#include "support/figures.h"
#include "support/window_bench.h"

#include <QElapsedTimer>
#include <QTimer>

using namespace quillon;

namespace {

const QString Schema = "BLANK";
/// In no object, so that every text is tested to its end.
const QString Missing = "NOWHERE_TO_BE_FOUND";
constexpr int TickMs = 5;

struct TFigures {
    double Search = 0;
    /// The longest time in milliseconds in which the GUI thread served no event while the window searched.
    double Stall = 0;
};

TSearchInfo MissingText()
{
    TSearchInfo info;
    info.FindText = Missing;
    return info;
}

TFigures Measure(int count, bool watchWindow)
{
    TSandboxDatabase sandbox;
    sandbox.StopJournal();
    sandbox.AddTables(Schema, count);
    TOraDatabase& database = bench::RegisterSandboxDatabase(sandbox, false);
    database.SchemasRestricted = true;
    database.SchemasRestrictionList = QStringList{Schema};

    TFigures figures;
    // Each run has its own copy, as the window's worker does, so that every list is read and every text made anew.
    figures.Search = bench::Seconds([&] {
        const std::unique_ptr<TOraDatabase> copy = database.CreateWorkerCopy();
        copy->ConnectOrThrow();
        int found = 0;
        SearchMetadata(*copy, MissingText(),
                       {.Found = [&](const TObjectKey&) { ++found; },
                        .Status = [](const QString&) {},
                        .Steps = [](int) {},
                        .Step = [] {},
                        .Stopped = [] { return false; }});
        if (found)
            qFatal("Found %d objects", found);
    });

    if (!watchWindow) {
        dmGlobal().GetDatabases().Clear();
        return figures;
    }
    // Only once: a window closed before would have the shell give memory back in the middle of the measurement.
    database.ConnectOrThrow();
    FindOptions() = MissingText();
    FindOptions().Database = *database.Alias;
    QElapsedTimer clock;
    qint64 last = 0;
    QTimer tick;
    tick.setInterval(TickMs);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        figures.Stall = std::max(figures.Stall, double(now - last));
        last = now;
    });
    OpenMetadataSearch();
    auto* window = FindFormOfClass<TfmOraMetaSearch>();
    clock.start();
    tick.start();
    while (window->IsSearching())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, TickMs);
    tick.stop();
    window->Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    database.Disconnect();
    dmGlobal().GetDatabases().Clear();
    return figures;
}

} // namespace

int main(int argc, char** argv)
{
    bench::TWindowBench program(argc, argv);
    const TFigures few = Measure(1'000, false);
    const TFigures many = Measure(10'000, true);

    bench::Report("dependencies: searching the DDL of 10,000 tables, against 1,000", many.Search, few.Search, "s",
                  12.0);
    bench::Report("dependencies: longest stall of the GUI thread while 10,000 tables are searched, against 50 ms",
                  many.Stall, 50, "ms", 1.0);
    return bench::ExitCode();
}
