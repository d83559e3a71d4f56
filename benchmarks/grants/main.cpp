// The grant manager opened on a database of 10,000 tables and 20 users, one of whom holds grants on a fifth of them:
// the time until the grid shows that user's grants on all objects, and the time to switch to another user.

#include "services/grants/grant_manager_window.h"
#include "shell/global_data.h"
#include "support/figures.h"
#include "support/window_bench.h"

using namespace quillon;

namespace {

constexpr int Tables = 10000;
constexpr int Grantees = 20;
constexpr int GrantedTables = 2000;
constexpr double AimSeconds = 1;
constexpr int Rounds = 3;

} // namespace

int main(int argc, char** argv)
{
    bench::TWindowBench program(argc, argv);
    TSandboxDatabase& sandbox = program.Sandbox();
    sandbox.AddTables("HR", Tables);
    QString script;
    for (int grantee = 1; grantee <= Grantees; ++grantee)
        script += QString("CREATE USER G%1 IDENTIFIED BY g;\n").arg(grantee, 2, 10, QChar('0'));
    for (int table = 1; table <= GrantedTables; ++table)
        script += QString("GRANT SELECT, UPDATE (NAME) ON HR.T%1 TO G01;\n")
                      .arg(table * (Tables / GrantedTables), 6, 10, QChar('0'));
    sandbox.Execute(script);
    TOraDatabase& database = bench::RegisterSandboxDatabase(sandbox);

    // Each opening starts from no window, as the first one does.
    const bench::TMeasure opening = [&] {
        DestroyAllForms();
        return bench::Seconds([&] {
            ShowGrantManager({&database, ObjectKind::None});
            FindFormOfClass<TfmGrantManager>()->SelectGrantee("G01");
        });
    };
    bench::Report("grants: opening on 10,000 tables and showing a user's 4,000 grants, against the aim", opening,
                  AimSeconds, "s", 1, Rounds);
    TfmGrantManager* window = FindFormOfClass<TfmGrantManager>();
    const qint64 rows = window->tlObjPrivs->Count();
    const auto granted =
        std::count_if(window->Model().Rows().begin(), window->Model().Rows().end(),
                      [](const TGrantObjectRow& row) { return row.Cell(Privilege::Select) != CellState::Empty; });
    const bench::TMeasure switching = [&] {
        window->SelectGrantee("G01");
        return bench::Seconds([&] { window->SelectGrantee("G02"); });
    };
    bench::Report("grants: switching to another user, against the aim", switching, AimSeconds, "s", 1, Rounds);
    std::printf("grants: %lld rows, %lld with the first user's grants\n", rows, qint64(granted));
    return bench::ExitCode();
}
