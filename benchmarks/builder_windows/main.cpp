// Fills the query builder's object list of 20,000 tables against one of 2,000 (the time must grow with the size, not
// faster), and against a second, as the list is filled again on every change of a table or view.

#include "metadata/support/metadata_test.h"
#include "querybuilder/windows/object_list.h"
#include "support/figures.h"
#include "support/window_bench.h"

using namespace quillon;

namespace {

constexpr int Runs = 3;

double FillSeconds(int tables)
{
    TSandboxDatabase sandbox;
    sandbox.StopJournal();
    sandbox.AddTables("BLANK", tables);
    TOraDatabase& database = bench::RegisterSandboxDatabase(sandbox);
    TTreeList list;
    QMenu menu;
    TObjectListController controller(list, menu);
    controller.AddKind(ObjectKind::Table);
    controller.AddKind(ObjectKind::View);
    controller.SetDatabase(&database);
    if (list.Count() < tables)
        qFatal("The list holds %d objects", list.Count());
    const double seconds = bench::Seconds([&] { controller.Fill(); }, Runs);
    dmGlobal().GetDatabases().Clear();
    return seconds;
}

} // namespace

int main(int argc, char** argv)
{
    const bench::TWindowBench windows(argc, argv);
    const double small = FillSeconds(2'000);
    const double large = FillSeconds(20'000);
    bench::Report("object list of 20,000 tables against 2,000", large, small * 10, "s", 1.5);
    bench::Report("object list of 20,000 tables against a second", large, 1, "s", 1);
    return bench::ExitCode();
}
