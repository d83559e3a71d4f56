// Opening the editor of a table of 1,000 columns against one of 100, and the queries that opening a table sends in a
// schema of 10,000 tables against one of 10.

#include "controls/core/application.h"
#include "controls/support/driver.h"
#include "editors/tables/table_editor.h"
#include "editors/windows.h"
#include "metadata/support/metadata_test.h"
#include "shell/global_data.h"
#include "shell/windows.h"
#include "support/figures.h"

using namespace quillon;

namespace {

constexpr int Runs = 3;
/// Rounds of an opening, each of which opens both tables so many times.
constexpr int OpeningRounds = 3;
const QString Schema = "BLANK";

TOraDatabase& Connect(TSandboxDatabase& sandbox)
{
    TOraDatabase& database = dmGlobal().GetDatabases().Add();
    test::RegisterSandbox(database, sandbox);
    database.SchemasRestricted = true;
    database.SchemasRestrictionList = QStringList{Schema};
    database.ConnectOrThrow();
    return database;
}

void Forget(TOraDatabase& database)
{
    database.Disconnect();
    TOraDatabases& databases = dmGlobal().GetDatabases();
    databases.DeleteItem(databases.IndexOfDatabase(&database));
}

TfmTableView& OpenEditor(TOraDatabase& database, const QString& table, int columns)
{
    TfmTableView* editor = ShowTableEditor(table, Schema, &database);
    test::Settle();
    if (!editor || editor->frmFields->tlObjects->Count() != columns)
        qFatal("The editor of %s does not show its %d columns", qPrintable(table), columns);
    return *editor;
}

/// The fastest of a few openings of the editor of a table of so many columns, each reading the table anew.
bench::TMeasure OpeningSeconds(int columns)
{
    return [columns] {
        TSandboxDatabase sandbox;
        sandbox.StopJournal();
        QStringList definitions;
        for (int column = 1; column <= columns; ++column)
            definitions << QString("C%1 NUMBER(10)").arg(column);
        sandbox.Execute(QString("CREATE TABLE WIDE (%1);").arg(definitions.join(", ")), Schema);
        TOraDatabase& database = Connect(sandbox);
        double fastest = std::numeric_limits<double>::max();
        for (int run = 0; run < Runs; ++run) {
            // Each run reads the table anew, as a first opening does.
            database.Get<TOraTables>().Invalidate();
            fastest = std::min(fastest, bench::Seconds([&] { OpenEditor(database, "WIDE", columns); }));
            DestroyAllForms();
        }
        Forget(database);
        return fastest;
    };
}

int OpeningQueries(int tables)
{
    TSandboxDatabase sandbox;
    sandbox.AddTables(Schema, tables);
    TOraDatabase& database = Connect(sandbox);
    sandbox.ClearJournal();
    OpenEditor(database, "T000001", 3);
    // The statements; a long list takes more fetches, which are no further queries.
    const int queries = int(sandbox.Journal().size());
    if (qEnvironmentVariableIsSet("QUILLON_BENCH_JOURNAL"))
        for (const QString& statement : sandbox.Journal())
            qInfo("%s", qPrintable(statement.left(160)));
    DestroyAllForms();
    Forget(database);
    return queries;
}

} // namespace

int main(int argc, char** argv)
{
    const test::TPrivateHome home;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const TApplication application(argc, argv);
    RegisterShellWindows();
    dmGlobal().DataModuleCreate();
    RegisterEditorsWindows();

    bench::Report("table-editor: opening a table of 1,000 columns, against 100", OpeningSeconds(1000),
                  OpeningSeconds(100), "s", 12.0, OpeningRounds);
    const int few = OpeningQueries(10);
    bench::Report("table-editor: queries to open a table in 10,000 tables, against 10", OpeningQueries(10'000), few,
                  "queries", 1.0);
    dmGlobal().DataModuleDestroy();
    return bench::ExitCode();
}
