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

constexpr int SearchRuns = 200;
constexpr int Dropped = 1000;
const QString Schema = "BLANK";

void FetchList(TOraDatabase& database)
{
    const auto query = database.CreateQuery();
    query->SetSQL(database.Get<TOraTables>().BuildLoadSQL().SQL);
    for (query->Execute(); !query->Eof();)
        query->Next();
}

/// A schema of so many tables in a sandbox of its own (a service of its own, since the sandbox keeps one database per
/// service), registered with the global data, shown by one explorer.
struct TFolderOf {
    TFolderOf(int count, TfmDBExplorer& explorer)
        : Count(count), Explorer(explorer), Sandbox("TABLES" + QString::number(count))
    {
        Sandbox.StopJournal();
        Sandbox.AddTables(Schema, count);
        Sandbox.Accept("DROP TABLE");
        test::RegisterSandbox(Database, Sandbox);
        Database.SchemasRestricted = true;
        Database.SchemasRestrictionList = QStringList{Schema};
    }

    /// The seconds of opening the folder of tables, in a database connected anew.
    bench::TMeasure Opening()
    {
        return [this] {
            Explorer.DisconnectDatabase(Database);
            Explorer.ConnectDatabase(Database);
            TTreeNode* schema = Explorer.Tree.FindObjectNode({&Database, ObjectKind::Schema, Schema}, true);
            Explorer.MainTree->SetExpanded(schema);
            Folder = FindChildOfKind(schema, ObjectKind::TablesFolder);
            Explorer.FocusNode(Folder);
            const double seconds = bench::Seconds([&] {
                Explorer.MainTree->SetExpanded(Folder);
                Explorer.UpdateAssistant();
                Explorer.repaint();
            });
            if (Folder->Count() != Count)
                qFatal("Shows %d tables of %d", Folder->Count(), Count);
            return seconds;
        };
    }

    bench::TMeasure Fetching()
    {
        return bench::Timed([this] { FetchList(Database); });
    }

    /// The only match is the last row, so each search goes through all of them. A search of 10,000 rows takes less
    /// than a millisecond, so each round counts many.
    bench::TMeasure Searching()
    {
        return [this] {
            Explorer.Search.SetSearchText(Folder->Child(Count - 1)->Text());
            return bench::Seconds([&] { Explorer.Search.SearchTree(TSearchPanel::Direction::Forward); }, SearchRuns);
        };
    }

    /// Drops some of the tables of a folder opened anew; the sandbox keeps them.
    bench::TMeasure Dropping()
    {
        return [this] {
            Opening()();
            QList<TExplorerObject> tables;
            for (int i = 0; i < Dropped; ++i)
                tables << ObjectOf(Folder->Child(i * (Count / Dropped)));
            const double seconds = bench::Seconds([&] {
                Explorer.Objects.DropSelectedObjects(tables);
                Explorer.repaint();
            });
            if (Folder->Count() != Count - Dropped)
                qFatal("Shows %d tables after the drop", Folder->Count());
            return seconds;
        };
    }

    const int Count;
    TfmDBExplorer& Explorer;
    TSandboxDatabase Sandbox;
    TOraDatabase& Database = dmGlobal().GetDatabases().Add();
    TTreeNode* Folder = nullptr;
};

} // namespace

int main(int argc, char** argv)
{
    const test::TPrivateHome home;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const TApplication application(argc, argv);
    GetOraAppSettings().GetConfirmations().DropObject = false;
    dmGlobal().DataModuleCreate();
    {
        const auto explorer = CreateForm<TfmDBExplorer>();
        explorer->Show();
        TFolderOf few(10'000, *explorer);
        TFolderOf many(100'000, *explorer);
        bench::Report("explorer: opening 100,000 tables, against the bare fetch", many.Opening(), many.Fetching(), "s",
                      1.2);
        bench::Report("explorer: opening 100,000 tables, against 10,000", many.Opening(), few.Opening(), "s", 11.0);
        bench::Report("explorer: searching 100,000 tables, against 10,000", many.Searching(), few.Searching(), "s",
                      12.0);
        bench::Report("explorer: dropping 1,000 of 100,000 tables, against of 10,000", many.Dropping(), few.Dropping(),
                      "s", 12.0);
        explorer->DisconnectDatabase(few.Database);
        explorer->DisconnectDatabase(many.Database);
    }
    dmGlobal().GetDatabases().Clear();
    dmGlobal().DataModuleDestroy();
    return bench::ExitCode();
}
