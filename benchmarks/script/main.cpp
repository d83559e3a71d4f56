/*
 * Times a script of 200,000 INSERTs run from a file in the script window against the same
 * statements sent one by one over a bare session, then compares the process's memory for 200,000
 * statements with that for 20,000. Both timed sides fill the same table t of the sandbox, which is
 * emptied before each run and counted after it. The scripts for the memory figure insert no rows.
 */
#include "controls/core/application.h"
#include "foundation/files.h"
#include "metadata/support/metadata_test.h"
#include "oracle/session.h"
#include "settings/app_settings.h"
#include "shell/global_data.h"
#include "sqleditor/script/script_window.h"
#include "support/figures.h"

using namespace quillon;

namespace {

constexpr int Statements = 200'000;

QString Insert(int row)
{
    return Format("INSERT INTO t VALUES (%d, 'The name of row %0:d')", row);
}

/// Without `keepsRows` its statements insert nothing, so that the sandbox's memory does not count as ours.
QString WriteScript(int count, bool keepsRows)
{
    // The flag is part of the name because main writes two scripts of 200,000 statements, one that
    // keeps rows and one that does not, and neither may overwrite the other.
    const QString path = test::TempPath(Format("script%d%d.sql", count, keepsRows));
    TSafeFile file(path);
    for (int row = 0; row < count; ++row)
        file.Write(
            (keepsRows ? Insert(row) : Format("INSERT INTO t SELECT %d, 'x' FROM dual WHERE 1 = 0", row)).toUtf8()
            + ";\n");
    file.Commit();
    return path;
}

void Run(TfmOraSQLScript& window, const QString& path)
{
    window.RunFile(path, ctUtf8);
    // The script can still be running when RunFile returns, so events are processed here until it
    // ends; otherwise the clock would stop too early. The loop sleeps between events instead of
    // spinning.
    while (window.IsRunning())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

} // namespace

int main(int argc, char** argv)
{
    const test::TPrivateHome home;
    const TApplication application(argc, argv);
    TSandboxDatabase sandbox;
    sandbox.StopJournal();
    sandbox.Execute("CREATE TABLE t (id NUMBER, name VARCHAR2(40));");
    GetOraAppSettings().GetToolOptions().SQLScript.MsgWhenDone = false;
    dmGlobal().DataModuleCreate();
    TOraDatabase& database = dmGlobal().GetDatabases().Add();
    test::RegisterSandbox(database, sandbox);
    database.AutoCommit = true;
    database.ConnectOrThrow();
    TfmOraSQLScript& window = *OpenSQLScriptWindow({}, true, &database);

    const QString small = WriteScript(Statements / 10, false);
    const QString large = WriteScript(Statements, false);
    const auto memory = [&](const QString& path) -> bench::TMeasure {
        return [&, path] { return bench::ResidentMegabytes() + bench::PeakMegabytes([&] { Run(window, path); }); };
    };

    const QString script = WriteScript(Statements, true);
    // Each runs on an empty table.
    const auto filled = [&](const std::function<void()>& work) {
        // Only the work is on the clock: emptying the table and counting its rows stay outside.
        return [&sandbox, work] {
            sandbox.Execute("TRUNCATE TABLE t;");
            const double seconds = bench::Seconds(work);
            if (sandbox.Value("SELECT COUNT(*) FROM t").toInt() != Statements)
                qFatal("The statements did not run");
            return seconds;
        };
    };
    const auto bareLoop = [&] {
        TOracleSession session(TOracleLogon::Parse(sandbox.ConnectString()));
        session.LogOn();
        for (int row = 0; row < Statements; ++row)
            session.Execute(Insert(row));
        // The commit belongs to the timed work and comes before filled counts the rows.
        session.Commit();
    };
    bench::Report("script: 200,000 INSERTs from a file / bare loop", filled([&] { Run(window, script); }),
                  filled(bareLoop), "s", 1.1);
    bench::Report("script: memory for 200,000 statements / 20,000", memory(large), memory(small), "MB", 1.1, 3);
    // The window works on a database of the data module, so it goes first.
    DestroyAllForms();
    dmGlobal().DataModuleDestroy();
    return bench::ExitCode();
}
