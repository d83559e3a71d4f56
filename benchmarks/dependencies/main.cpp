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

TSearchInfo MissingText()
{
    TSearchInfo info;
    info.FindText = Missing;
    return info;
}

/// A registered sandbox of so many tables, its connection left closed.
struct TSchemaToSearch {
    TSchemaToSearch(const QString& service, int count) : Sandbox(service)
    {
        Sandbox.StopJournal();
        Sandbox.AddTables(Schema, count);
        Database.SchemasRestricted = true;
        Database.SchemasRestrictionList = QStringList{Schema};
    }

    /// Each run has its own copy, as the window's worker does, so that every list is read and every text made anew.
    bench::TMeasure Searching()
    {
        return bench::Timed([this] {
            const std::unique_ptr<TOraDatabase> copy = Database.CreateWorkerCopy();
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
    }

    /// The longest time in milliseconds in which the GUI thread served no event while the window searched.
    double WindowStall()
    {
        Database.ConnectOrThrow();
        FindOptions() = MissingText();
        FindOptions().Database = *Database.Alias;
        double stall = 0;
        QElapsedTimer clock;
        qint64 last = 0;
        QTimer tick;
        tick.setInterval(TickMs);
        QObject::connect(&tick, &QTimer::timeout, [&] {
            const qint64 now = clock.elapsed();
            stall = std::max(stall, double(now - last));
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
        Database.Disconnect();
        return stall;
    }

    TSandboxDatabase Sandbox;
    TOraDatabase& Database = bench::RegisterSandboxDatabase(Sandbox, false);
};

} // namespace

int main(int argc, char** argv)
{
    bench::TWindowBench program(argc, argv);
    double stall = 0;
    {
        TSchemaToSearch few("ORCL", 1'000);
        TSchemaToSearch many("ORCL2", 10'000);
        bench::Report("dependencies: searching the DDL of 10,000 tables, against 1,000", many.Searching(),
                      few.Searching(), "s", 12.0);
        // Only once: a window closed before would have the shell give memory back in the middle of the measurement.
        stall = many.WindowStall();
        dmGlobal().GetDatabases().Clear();
    }
    bench::Report("dependencies: longest stall of the GUI thread while 10,000 tables are searched, against 50 ms",
                  stall, 50, "ms", 1.0);
    return bench::ExitCode();
}
