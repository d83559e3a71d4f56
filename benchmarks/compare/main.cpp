// Compares two schemas of 10,000 tables against the bare fetch of their metadata, and against two schemas of 1,000.

#include "compare/oracle/ora_compare.h"
#include "metadata/support/metadata_test.h"
#include "support/figures.h"

#include <QCoreApplication>

using namespace quillon;

namespace {

const QString Schema = "BLANK";
/// A comparison of two schemas of 1,000 tables takes a tenth of a second or more: a run of that side counts so many in
/// a row, which together last about as long as one comparison of 10,000, so that a busy spell of the machine stretches
/// both alike. The first of them, after one of 10,000, takes some 4 % longer than the next, so the figure comes out
/// some 3 % nearer its limit than it would with every run after the other side.
constexpr int FewComparisons = 8;

/// Two connected databases that show one schema of so many tables each; the second differs in a few.
struct TTwoSchemas {
    explicit TTwoSchemas(int count)
    {
        for (TSandboxDatabase* sandbox : {&Source, &Target}) {
            sandbox->StopJournal();
            sandbox->AddTables(Schema, count);
        }
        Target.Execute("DROP TABLE BLANK.T000001; ALTER TABLE BLANK.T000002 ADD (EXTRA NUMBER)", "SYS");
        for (auto [database, sandbox] : {std::pair{&SourceDatabase, &Source}, std::pair{&TargetDatabase, &Target}}) {
            test::RegisterSandbox(*database, *sandbox);
            database->SchemasRestricted = true;
            database->SchemasRestrictionList = QStringList{Schema};
            database->ConnectOrThrow();
        }
    }

    void Fetch()
    {
        RefreshCompareDatabase(SourceDatabase, false);
        RefreshCompareDatabase(TargetDatabase, false);
    }

    void Compare()
    {
        TOraDatabaseComparer comparer;
        comparer.SourceDatabase = &SourceDatabase;
        comparer.TargetDatabase = &TargetDatabase;
        comparer.Direction = 0;
        comparer.CompareServerTypes = false;
        comparer.OnRefresh = [this](TDatabaseComparer&) { Fetch(); };
        comparer.Execute();
        if (comparer.Script.size() != 3)
            qFatal("The script has %d entries", int(comparer.Script.size()));
    }

    TSandboxDatabase Source{"ORCL"};
    TSandboxDatabase Target{"ORCL2"};
    TOraDatabase SourceDatabase;
    TOraDatabase TargetDatabase;
};

} // namespace

int main(int argc, char** argv)
{
    const test::TPrivateHome home;
    const QCoreApplication application(argc, argv);
    TTwoSchemas many(10'000);
    bench::Report("compare: two schemas of 10,000 tables, against the bare fetch of their metadata",
                  bench::Timed([&] { many.Compare(); }), bench::Timed([&] { many.Fetch(); }), "s", 3.0);
    TTwoSchemas few(1'000);
    bench::Report("compare: two schemas of 10,000 tables, against two of 1,000", bench::Timed([&] { many.Compare(); }),
                  bench::MeanOf(FewComparisons, bench::Timed([&] { few.Compare(); })), "s", 12.0);
    return bench::ExitCode();
}
