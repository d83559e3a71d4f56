// Documents a schema of 10,000 tables against one of 1,000: the whole run, from the dictionary to the last page.

#include "metadata/support/metadata_test.h"
#include "reports/html/ora_html_report.h"
#include "support/figures.h"

#include <QGuiApplication>
#include <QTemporaryDir>

#include <list>

#include <unistd.h>

using namespace quillon;

namespace {

const QString Schema = "BLANK";
/// Documenting 1,000 tables takes a few tenths of a second: a run of that side counts so many in a row, which together
/// last about half as long as documenting 10,000, so that a busy spell of the machine or of its disk stretches both
/// alike.
constexpr int FewRuns = 5;

/// A sandbox of so many tables, documented on a new connection each time. The folders of all runs stay until the
/// figures are taken: for a while after many files were deleted, the file system is slow to make new ones. The pages of
/// the run before are on the disk before the next run begins, which would otherwise wait for their writing, and the
/// run after a large one more than the run after a small one.
struct TSchemaToDocument {
    TSchemaToDocument(const QString& service, int count) : Sandbox(service), Count(count)
    {
        Sandbox.StopJournal();
        Sandbox.AddTables(Schema, count);
    }

    double DocumentSeconds()
    {
        TOraDatabase database;
        test::RegisterSandbox(database, Sandbox);
        database.ConnectOrThrow();
        TOraHTMLReport report(database);
        report.Folder = m_folders.emplace_back().path();
        report.Schemas = {Schema};
        report.ObjectTypes.reset();
        report.ObjectTypes.set(size_t(THTMLKind::Table));
        int pages = 0;
        report.OnObjectProgress = [&](const QString&) {
            ++pages;
            return false;
        };
        sync();
        const double seconds = bench::Seconds([&] { report.Execute(); });
        if (pages != Count)
            qFatal("Documented %d tables of %d", pages, Count);
        return seconds;
    }

    TSandboxDatabase Sandbox;
    int Count;

private:
    std::list<QTemporaryDir> m_folders;
};

} // namespace

int main(int argc, char** argv)
{
    const test::TPrivateHome home;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QGuiApplication application(argc, argv);
    if (const int n = qEnvironmentVariableIntValue("PROFILE_COUNT")) {
        TSchemaToDocument schema("ORCL", n);
        std::printf("%f\n", bench::Fastest(qEnvironmentVariableIntValue("PROFILE_LOOPS"),
                                           [&] { return schema.DocumentSeconds(); }));
        return 0;
    }
    TSchemaToDocument few("ORCL", 1'000);
    TSchemaToDocument many("ORCL2", 10'000);
    bench::Report(
        "reports: documenting 10,000 tables, against 1,000", [&] { return many.DocumentSeconds(); },
        bench::MeanOf(FewRuns, [&] { return few.DocumentSeconds(); }), "s", 12.0);
    return bench::ExitCode();
}
