// The recompile tool over 5,000 invalid objects: finding them and reading the server block's work table into the grid,
// each against the bare fetch of the same rows, and building their trees of dependencies against doing so for 500.

#include "controls/core/application.h"
#include "controls/support/driver.h"
#include "editors/windows.h"
#include "metadata/database/database.h"
#include "metadata/support/metadata_test.h"
#include "services/recompile/recompile_texts.h"
#include "services/recompile/recompile_window.h"
#include "services/windows.h"
#include "shell/global_data.h"
#include "shell/windows.h"
#include "support/figures.h"
#include "support/window_bench.h"

using namespace quillon;

namespace {

constexpr int Many = 5000;
constexpr int Few = 500;
/// The finding and the poll take milliseconds: a round counts the fastest of a few runs, and there are many.
constexpr int Turns = 10;
constexpr int RunsInTurn = 3;
/// Each run of the trees makes its setting anew. The trees of 5,000 take some tens of milliseconds and those of 500
/// about half as long: a round counts the mean of so many settings of each, so that one turn of the scheduler weighs
/// less in it.
constexpr int TreeRounds = 5;
constexpr int ManyTrees = 3;
constexpr int FewTrees = 6;

void Check(bool condition, const char* what)
{
    if (!condition)
        qFatal("%s", what);
}

struct TSetting {
    TSandboxDatabase Sandbox;
    TOraDatabase* Database = nullptr;

    explicit TSetting(int objects)
    {
        Sandbox.StopJournal();
        QString script = "CREATE USER BENCH IDENTIFIED BY b;\n";
        for (int object = 1; object <= objects; ++object)
            script += QString("CREATE PROCEDURE BENCH.P%1 AS BEGIN NULL; END;\n/\n").arg(object);
        script += "UPDATE DBA_OBJECTS SET STATUS = 'INVALID' WHERE OWNER = 'BENCH';\n";
        Sandbox.Execute(script);
        Database = &bench::RegisterSandboxDatabase(Sandbox);
        Database->ExecSQL(CreateWorkTableSQL());
        Database->ExecSQL(QString("INSERT INTO KESH_COMPILE_SCHEMA_TMP SELECT OBJECT_ID, OWNER || '.' || OBJECT_NAME, "
                                  "OBJECT_TYPE, 1, OBJECT_ID, %1, NULL FROM SYS.DBA_OBJECTS WHERE OWNER = 'BENCH'")
                              .arg(objects));
        Database->ExecSQL("COMMIT");
    }

    ~TSetting()
    {
        DestroyAllForms();
        Database->Disconnect();
        TOraDatabases& databases = dmGlobal().GetDatabases();
        databases.DeleteItem(databases.IndexOfDatabase(Database));
    }

    TfmRecompileObjects& Tool()
    {
        TfmRecompileObjects& tool = ShowRecompileTool(*Database);
        Check(tool.icbSchema->SelectText("BENCH"), "the schema is not offered");
        // The commands are enabled when the window has been idle once.
        test::Settle();
        return tool;
    }

    bench::TMeasure BareFetch(const QString& sql)
    {
        return bench::Timed([this, sql] {
            int rows = 0;
            Database->ForEachRow(sql, [&](const TOraRow&) { ++rows; });
        });
    }
};

/// Building the trees of dependencies of so many invalid objects, in a tool opened on them anew.
bench::TMeasure TreeSeconds(int objects)
{
    return [objects] {
        TSetting setting(objects);
        TfmRecompileObjects& tool = setting.Tool();
        const double seconds = bench::Seconds([&] { tool.aBuildDependency->trigger(); });
        if (tool.tlResult->Count() != objects)
            qFatal("%d trees for %d objects", tool.tlResult->Count(), objects);
        return seconds;
    };
}

} // namespace

int main(int argc, char** argv)
{
    bench::TWindowBench program(argc, argv);
    RegisterShellWindows();
    RegisterEditorsWindows();
    RegisterServicesWindows();
    {
        TSetting setting(Many);
        TfmRecompileObjects& tool = setting.Tool();
        const QString find = FindInvalidObjectsSQL("DBA", RecompileOwnerCondition("BENCH"), RecompileTypeCondition(0));
        const bench::TRounds finding = bench::Alternate(
            Turns, bench::FastestOf(RunsInTurn, bench::Timed([&] { tool.aFindInvalidObject->trigger(); })),
            bench::FastestOf(RunsInTurn, setting.BareFetch(find)));
        if (tool.tlResult->Count() != Many)
            qFatal("%d of %d invalid objects found", tool.tlResult->Count(), Many);
        bench::Report("recompile: finding 5,000 invalid objects, against the bare fetch", finding, "s", 2.0);
        const bench::TRounds polling =
            bench::Alternate(Turns, bench::FastestOf(RunsInTurn, bench::Timed([&] { tool.Poll(); })),
                             bench::FastestOf(RunsInTurn, setting.BareFetch("Select * from " + WorkTableName)));
        Check(tool.tlResult->Node(0)->Text(TfmRecompileObjects::ColHint) == "Already compiled",
              "the poll shows nothing");
        bench::Report("recompile: a poll of 5,000 rows of the work table, against the bare fetch", polling, "s", 2.0);
    }
    bench::Report("recompile: the trees of 5,000 invalid objects, against 500",
                  bench::MeanOf(ManyTrees, TreeSeconds(Many)), bench::MeanOf(FewTrees, TreeSeconds(Few)), "s", 12.0,
                  TreeRounds);
    return bench::ExitCode();
}
