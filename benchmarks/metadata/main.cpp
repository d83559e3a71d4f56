// Lists 100,000 tables against the bare fetch of that query, and loads 10,000 in full against 1,000.

#include "metadata/support/metadata_test.h"
#include "metadata/tables/table.h"
#include "oracle/query.h"
#include "support/figures.h"

#include <QCoreApplication>

using namespace quillon;

namespace {

const QString Schema = "BLANK";
/// A listing takes a tenth of a second: a round counts a few, so that one turn of the scheduler weighs less in it.
constexpr int ListingRuns = 3;
/// A full load of 1,000 tables takes some tens of milliseconds: a round counts so many, which together last about as
/// long as one load of 10,000. The first of them, after a load of 10,000, is no slower than the next.
constexpr int FewLoads = 10;
constexpr int Rounds = 7;

/// A connected database that shows one schema of so many tables.
struct TSchemaOfTables {
    explicit TSchemaOfTables(int count) : Count(count)
    {
        Sandbox.StopJournal();
        Sandbox.AddTables(Schema, count);
        test::RegisterSandbox(Database, Sandbox);
        Database.SchemasRestricted = true;
        Database.SchemasRestrictionList = QStringList{Schema};
        Database.ConnectOrThrow();
    }

    /// The seconds of a load into an empty collection.
    bench::TMeasure Loading(void (TOraTables::*load)())
    {
        return [this, load] {
            TOraTables& tables = Database.Get<TOraTables>();
            tables.ClearItems();
            const double seconds = bench::Seconds([&] { (tables.*load)(); });
            if (tables.Count() != Count)
                qFatal("Loaded %d tables of %d", tables.Count(), Count);
            return seconds;
        };
    }

    int Count;
    TSandboxDatabase Sandbox;
    TOraDatabase Database;
};

void FetchList(TOraDatabase& database)
{
    const auto query = database.CreateQuery();
    query->SetSQL(database.Get<TOraTables>().BuildLoadSQL().SQL);
    for (query->Execute(); !query->Eof();)
        query->Next();
}

} // namespace

int main(int argc, char** argv)
{
    const test::TPrivateHome home;
    const QCoreApplication application(argc, argv);
    {
        TSchemaOfTables schema(100'000);
        bench::Report("metadata: listing 100,000 tables, against the bare fetch",
                      bench::MeanOf(ListingRuns, schema.Loading(&TOraTables::RefreshNames)),
                      bench::MeanOf(ListingRuns, bench::Timed([&] { FetchList(schema.Database); })), "s", 2.0, Rounds);
    }
    TSchemaOfTables few(1'000);
    TSchemaOfTables many(10'000);
    bench::Report("metadata: a full load of 10,000 tables, against 1,000", many.Loading(&TOraTables::Refresh),
                  bench::MeanOf(FewLoads, few.Loading(&TOraTables::Refresh)), "s", 11.0, Rounds);
    return bench::ExitCode();
}
