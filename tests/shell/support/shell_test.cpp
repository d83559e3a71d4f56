/*
 * Builds the global state that shell tests run on and takes it down again. Starting has to happen
 * in the constructor's initializer, because the Database reference is bound to what it returns.
 * The destructor goes the other way: windows first, then the data they show, then the saved class
 * factory.
 */
#include "shell/support/shell_test.h"

#include "metadata/database/hooks.h"
#include "shell/windows.h"

namespace quillon::test {
namespace {

TOraDatabase& StartWithOneDatabase()
{
    // The options as a new process has them, whatever the test before changed.
    const TOraAppSettings defaults;
    GetOraAppSettings().Assign(defaults);
    GetOraAppSettings().Templates = defaults.Templates;
    RegisterShellWindows();
    dmGlobal().DataModuleCreate();
    return dmGlobal().GetDatabases().Add();
}

} // namespace

TShellTest::TShellTest() : Database(StartWithOneDatabase())
{
    RegisterSandbox(Database, Sandbox);
    Reconnect();
    dmGlobal().SetActiveDatabase(&Database);
    // Taken after the shell's own windows are registered and before a derived fixture adds rows,
    // so restoring it drops just the additions.
    m_factory = ClassFactory();
}

void TShellTest::TearDown()
{
    // Frees the windows while the derived fixture's members still exist; the destructor runs only
    // after those are gone.
    DestroyAllForms();
}

TShellTest::~TShellTest()
{
    DestroyAllForms();
    SetExplorer(nullptr);
    dmGlobal().DataModuleDestroy();
    MetadataHooks() = {};
    ClassFactory() = m_factory;
}

TOraDatabase& TShellTest::Register(const QString& alias, const TSandboxDatabase& sandbox)
{
    TOraDatabase& database = dmGlobal().GetDatabases().Add();
    RegisterSandbox(database, sandbox);
    database.Alias = alias;
    return database;
}

void TShellTest::Reconnect()
{
    Database.Disconnect();
    Database.ConnectOrThrow();
    // Comes last, so that Executed() lists nothing that connecting itself ran.
    Sandbox.ClearJournal();
}

QMdiArea& TShellTest::UseMdiStyle()
{
    m_area = std::make_unique<QMdiArea>();
    m_area->resize(1000, 640);
    m_area->show();
    m_area->activateWindow();
    Settle();
    Settings.GetWindowsOptions().MDIStyle = true;
    Windows.MdiArea = m_area.get();
    return *m_area;
}

TOraDatabase& TShellTest::RegisterConnected(const QString& alias, const TSandboxDatabase& sandbox)
{
    TOraDatabase& database = Register(alias, sandbox);
    database.ConnectOrThrow();
    return database;
}

void StopAHeldRun(TSandboxDatabase& sandbox, TDriver& ui, const QString& held, const QString& run, const QString& stop)
{
    // Set before the click, or the run could be past the statement before it is held.
    sandbox.Hold(held);
    ui.Click(run);
    ASSERT_TRUE(sandbox.WaitUntilHeld());
    {
        TDialogScript dialogs;
        dialogs.ExpectMessage("Do you really want to stop processing?", ModalResult::Yes);
        ui.Click(stop);
    }
    sandbox.Release();
}

} // namespace quillon::test
