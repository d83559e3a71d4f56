// Fills the query builder's object list of 20,000 tables against one of 2,000 (the time must grow with the size, not
// faster), and against a second, as the list is filled again on every change of a table or view.

#include "metadata/support/metadata_test.h"
#include "querybuilder/windows/object_list.h"
#include "support/figures.h"
#include "support/window_bench.h"

using namespace quillon;

namespace {

/// A fill of 2,000 tables takes a few milliseconds: a round counts the fastest of a few fills, and there are many.
constexpr int Rounds = 10;
constexpr int RunsInRound = 4;

/// The list of the tables and views of a sandbox of its own.
struct TFilledList {
    TFilledList(const QString& service, int tables) : Sandbox(service)
    {
        Sandbox.StopJournal();
        Sandbox.AddTables("BLANK", tables);
        Controller.AddKind(ObjectKind::Table);
        Controller.AddKind(ObjectKind::View);
        Controller.SetDatabase(&bench::RegisterSandboxDatabase(Sandbox));
        if (List.Count() < tables)
            qFatal("The list holds %d objects", List.Count());
    }

    TSandboxDatabase Sandbox;
    TTreeList List;
    QMenu Menu;
    TObjectListController Controller{List, Menu};
};

} // namespace

int main(int argc, char** argv)
{
    const bench::TWindowBench windows(argc, argv);
    bench::TRounds rounds;
    {
        TFilledList few("ORCL", 2'000);
        TFilledList many("ORCL2", 20'000);
        rounds = bench::Alternate(Rounds, bench::FastestOf(RunsInRound, bench::Timed([&] { many.Controller.Fill(); })),
                                  bench::FastestOf(RunsInRound, bench::Timed([&] { few.Controller.Fill(); })));
        dmGlobal().GetDatabases().Clear();
    }
    bench::TRounds tenfold = rounds;
    for (double& seconds : tenfold.Yardstick)
        seconds *= 10;
    bench::Report("object list of 20,000 tables against 2,000", tenfold, "s", 1.5);
    bench::Report("object list of 20,000 tables against a second",
                  {rounds.Ours, std::vector<double>(rounds.Ours.size(), 1.0)}, "s", 1);
    return bench::ExitCode();
}
