// Opens, searches and drops from a folder of 100,000 tables, against the bare fetch and against a folder of 10,000.

#include "controls/core/application.h"
#include "explorer/explorer.h"
#include "metadata/database/repository.h"
#include "metadata/support/metadata_test.h"
#include "metadata/tables/table.h"
#include "oracle/query.h"
#include "settings/app_settings.h"
#include "shell/global_data.h"
#include "support/figures.h"

using namespace quillon;

namespace {

constexpr int Runs = 3;
constexpr int SearchRuns = 200;
constexpr int Dropped = 1000;
const QString Schema = "BLANK";

struct TFigures {
    double Fetch = 0;
    double Open = std::numeric_limits<double>::max();
    double Search = 0;
    double Drop = 0;
};

void FetchList(TOraDatabase& database)
{
    const auto query = database.CreateQuery();
    query->SetSQL(database.Get<TOraTables>().BuildLoadSQL().SQL);
    for (query->Execute(); !query->Eof();)
        query->Next();
}

TFigures Measure(int count)
{
    TSandboxDatabase sandbox;
    sandbox.StopJournal();
    sandbox.AddTables(Schema, count);
    sandbox.Accept("DROP TABLE");
    TOraDatabase& database = dmGlobal().GetDatabases().Add();
    test::RegisterSandbox(database, sandbox);
    database.SchemasRestricted = true;
    database.SchemasRestrictionList = QStringList{Schema};
    const auto explorer = CreateForm<TfmDBExplorer>();
    explorer->Show();

    TFigures figures;
    TTreeNode* folder = nullptr;
    for (int run = 0; run < Runs; ++run) {
        explorer->DisconnectDatabase(database);
        explorer->ConnectDatabase(database);
        TTreeNode* schema = explorer->Tree.FindObjectNode({&database, ObjectKind::Schema, Schema}, true);
        explorer->MainTree->SetExpanded(schema);
        folder = FindChildOfKind(schema, ObjectKind::TablesFolder);
        explorer->FocusNode(folder);
        figures.Open = std::min(figures.Open, bench::Seconds([&] {
                                    explorer->MainTree->SetExpanded(folder);
                                    explorer->UpdateAssistant();
                                    explorer->repaint();
                                }));
        if (folder->Count() != count)
            qFatal("Shows %d tables of %d", folder->Count(), count);
    }
    figures.Fetch = bench::Seconds([&] { FetchList(database); }, Runs);

    // The only match is the last row, so each search goes through all of them. A search of 10,000 rows takes less than
    // a millisecond, so the fastest of a few runs, all within some milliseconds, would mostly measure the machine's
    // other work at that moment.
    explorer->Search.SetSearchText(folder->Child(count - 1)->Text());
    figures.Search = bench::Seconds([&] { explorer->Search.SearchTree(TSearchPanel::Direction::Forward); }, SearchRuns);

    QList<TExplorerObject> tables;
    for (int i = 0; i < Dropped; ++i)
        tables << ObjectOf(folder->Child(i * (count / Dropped)));
    figures.Drop = bench::Seconds([&] {
        explorer->Objects.DropSelectedObjects(tables);
        explorer->repaint();
    });
    if (folder->Count() != count - Dropped)
        qFatal("Shows %d tables after the drop", folder->Count());
    explorer->DisconnectDatabase(database);
    dmGlobal().GetDatabases().Clear();
    return figures;
}

} // namespace

int main(int argc, char** argv)
{
    const test::TPrivateHome home;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const TApplication application(argc, argv);
    GetOraAppSettings().GetConfirmations().DropObject = false;
    dmGlobal().DataModuleCreate();
    const TFigures few = Measure(10'000);
    const TFigures many = Measure(100'000);
    dmGlobal().DataModuleDestroy();

    bench::Report("explorer: opening 100,000 tables, against the bare fetch", many.Open, many.Fetch, "s", 1.5);
    bench::Report("explorer: opening 100,000 tables, against 10,000", many.Open, few.Open, "s", 12.0);
    bench::Report("explorer: searching 100,000 tables, against 10,000", many.Search, few.Search, "s", 12.0);
    bench::Report("explorer: dropping 1,000 of 100,000 tables, against of 10,000", many.Drop, few.Drop, "s", 12.0);
    return bench::ExitCode();
}
