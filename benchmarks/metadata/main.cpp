// Lists 100,000 tables against the bare fetch of that query, and loads 10,000 in full against 1,000.

#include "metadata/support/metadata_test.h"
#include "metadata/tables/table.h"
#include "oracle/query.h"
#include "support/figures.h"

#include <QCoreApplication>

using namespace quillon;

namespace {

constexpr int Runs = 3;
const QString Schema = "BLANK";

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

    /// The best time of a load into an empty collection.
    double LoadSeconds(void (TOraTables::*load)())
    {
        TOraTables& tables = Database.Get<TOraTables>();
        double best = std::numeric_limits<double>::max();
        for (int run = 0; run < Runs; ++run) {
            tables.ClearItems();
            best = std::min(best, bench::Seconds([&] { (tables.*load)(); }));
            if (tables.Count() != Count)
                qFatal("Loaded %d tables of %d", tables.Count(), Count);
        }
        return best;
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
        const double bare = bench::Seconds([&] { FetchList(schema.Database); }, Runs);
        bench::Report("metadata: listing 100,000 tables, against the bare fetch",
                      schema.LoadSeconds(&TOraTables::RefreshNames), bare, "s", 2.0);
    }
    const double few = TSchemaOfTables(1'000).LoadSeconds(&TOraTables::Refresh);
    const double many = TSchemaOfTables(10'000).LoadSeconds(&TOraTables::Refresh);
    bench::Report("metadata: a full load of 10,000 tables, against 1,000", many, few, "s", 12.0);
    return bench::ExitCode();
}
