// Documents a schema of 10,000 tables against one of 1,000: the whole run, from the dictionary to the last page.

#include "metadata/support/metadata_test.h"
#include "reports/html/ora_html_report.h"
#include "support/figures.h"

#include <QGuiApplication>
#include <QTemporaryDir>

using namespace quillon;

namespace {

const QString Schema = "BLANK";

/// The best time of documenting the tables of a schema of so many, each run on a new connection.
double DocumentSeconds(int count, int runs)
{
    TSandboxDatabase sandbox;
    sandbox.StopJournal();
    sandbox.AddTables(Schema, count);
    double best = std::numeric_limits<double>::max();
    for (int run = 0; run < runs; ++run) {
        TOraDatabase database;
        test::RegisterSandbox(database, sandbox);
        database.ConnectOrThrow();
        const QTemporaryDir folder;
        TOraHTMLReport report(database);
        report.Folder = folder.path();
        report.Schemas = {Schema};
        report.ObjectTypes.reset();
        report.ObjectTypes.set(size_t(THTMLKind::Table));
        int pages = 0;
        report.OnObjectProgress = [&](const QString&) {
            ++pages;
            return false;
        };
        best = std::min(best, bench::Seconds([&] { report.Execute(); }));
        if (pages != count)
            qFatal("Documented %d tables of %d", pages, count);
    }
    return best;
}

} // namespace

int main(int argc, char** argv)
{
    const test::TPrivateHome home;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QGuiApplication application(argc, argv);
    if (const int n = qEnvironmentVariableIntValue("PROFILE_COUNT")) {
        std::printf("%f\n", DocumentSeconds(n, qEnvironmentVariableIntValue("PROFILE_LOOPS")));
        return 0;
    }
    const double few = DocumentSeconds(1'000, 3);
    const double many = DocumentSeconds(10'000, 1);
    bench::Report("reports: documenting 10,000 tables, against 1,000", many, few, "s", 12.0);
    return bench::ExitCode();
}
