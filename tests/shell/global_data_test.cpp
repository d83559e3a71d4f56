/*
 * Exercises the global list of databases behind dmGlobal(): taking up registrations that another
 * instance saved, picking the active database, purging registry keys in DataModuleDestroy, and the
 * font of messages. The tests share the fixture's Database, Sandbox and Settings and add further
 * databases with Register. What another instance saves arrives with a delay, so the test waits
 * until Aliases() shows the new list before it checks anything that depends on it.
 */
#include "platform/instance_channel.h"
#include "server/server.h"
#include "shell/sample_windows.h"
#include "support/testing.h"

#include <QApplication>
#include <QTemporaryDir>

namespace quillon::test {
namespace {

using GlobalData = TSampleWindowsTest;

QStringList Aliases()
{
    QStringList aliases;
    for (const TOraDatabase& database : dmGlobal().GetDatabases())
        aliases += *database.Alias;
    return aliases;
}

// Plays a second instance: a separate repository on the same registry key is given just these
// aliases, saved and then announced. A failed save ends this helper before the broadcast, but not
// the test that called it.
void SaveInAnotherInstance(const QStringList& aliases)
{
    TOraRepository other;
    other.SetRegistryPath(Server().GetRepositoryRegistryKey());
    for (const QString& alias : aliases) {
        TOraDatabase& database = other.Databases.Add();
        database.Alias = alias;
        database.Name = "ELSEWHERE";
    }
    ASSERT_TRUE(other.Save());
    EXPECT_EQ(TInstanceChannel(Server().GetSyncMessageName()).Broadcast(), 1);
}

TEST_F(GlobalData, TakesUpTheRegistrationsOfAnotherInstanceAndKeepsWhatIsConnected)
{
    TOraDatabase& second = Register("B", Sandbox);
    const QPointer<TfmSampleSequence> window = Open();
    const QPointer<TfmBaseDBDepend> toDo = OpenDBToolWindow(WindowId::ToDo, &second);
    dmGlobal().SetActiveDatabase(&second);

    // B is missing from the saved list and drops out, although it was the active database; ORCL
    // becomes active instead.
    SaveInAnotherInstance({"C", "ORCL"});
    ASSERT_TRUE(WaitFor([] { return Aliases() == QStringList{"C", "ORCL"}; }));
    EXPECT_EQ(&dmGlobal().GetDatabases()[1], &Database);
    // The other instance stored ORCL under the name ELSEWHERE, but a connected database keeps its
    // own name and its object.
    EXPECT_EQ(*Database.Name, "ORCL");
    EXPECT_EQ(dmGlobal().GetActiveDatabase(), &Database);
    EXPECT_EQ(Buttons(), QStringList{"SCOTT.EMP_SEQ"});

    // This list lacks ORCL altogether; being connected, it stays and follows D.
    SaveInAnotherInstance({"D"});
    ASSERT_TRUE(WaitFor([] { return Aliases() == QStringList{"D", "ORCL"}; }));
    EXPECT_TRUE(window && Database.IsConnected());
}

TEST_F(GlobalData, PrefersTheExplorersDatabaseOnRequestAndAnnouncesOnlyChanges)
{
    struct : IExplorer {
        TOraDatabase* GetSelectedDatabase() override { return Selected; }
        TOraDatabase* GetCurrentDatabase() override { return Current; }
        TOraDatabase* Selected;
        TOraDatabase* Current = nullptr;
    } explorer;
    explorer.Selected = &Register("B", Sandbox);
    SetExplorer(&explorer);
    EXPECT_EQ(dmGlobal().GetActiveDatabase(), &Database);
    // With none made active, the explorer's choice stands before the first registration.
    dmGlobal().SetActiveDatabase(nullptr);
    EXPECT_EQ(dmGlobal().GetActiveDatabase(), explorer.Selected);
    // The database the explorer works in comes before the one of its focused node.
    explorer.Current = &Register("C", Sandbox);
    EXPECT_EQ(dmGlobal().GetActiveDatabase(), explorer.Current);
    explorer.Current = nullptr;
    dmGlobal().SetActiveDatabase(&Database);
    Settings.GetToolOptions().ActiveDatabaseFromDBExplorer = true;
    EXPECT_EQ(dmGlobal().GetActiveDatabase(), explorer.Selected);

    const QObject listener;
    int changes = 0;
    dmGlobal().OnActiveDatabaseChanged.Subscribe(&listener, [&] { ++changes; });
    TOraDatabase unregistered;
    // Three calls count as one change: Database is active already, the second is not registered,
    // and only the third is new.
    for (TOraDatabase* database : {&Database, &unregistered, explorer.Selected})
        dmGlobal().SetActiveDatabase(database);
    EXPECT_EQ(changes, 1);
    // The explorer is a local variable, so its pointer is taken back before it goes out of scope.
    SetExplorer(nullptr);
}

TEST_F(GlobalData, PurgesTheKeysOfUnregisteredDatabasesButNotAfterAFailedLoad)
{
    const TRegistryKey forms(Server().GetDBFormsRegistryKey());
    const TRegistryKey projects(Server().GetProjectsRegistryKey());
    for (const char* alias : {"ORCL", "gone", "SQLBuilder"}) {
        forms.SubKey(alias).WriteInteger("X", 1);
        projects.SubKey(alias).WriteInteger("X", 1);
    }
    dmGlobal().DataModuleDestroy();
    // SQLBuilder is no registered alias, yet it survives below the forms key; below the projects
    // key it goes like "gone".
    EXPECT_EQ(forms.SubKeyNames(), (QStringList{"ORCL", "SQLBuilder"}));
    EXPECT_EQ(projects.SubKeyNames(), QStringList{"ORCL"});

    const QTemporaryDir folder;
    TRegistry unreadable(folder.path());
    TRegistry* const previous = TRegistry::RedirectCurrentUser(&unreadable);
    TDialogScript dialogs;
    dialogs.ExpectMessage("The registered databases could not be loaded.");
    dmGlobal().DataModuleCreate();
    // The former registry is back before DataModuleDestroy runs, so a purge would hit the very
    // keys checked below.
    TRegistry::RedirectCurrentUser(previous);
    dmGlobal().DataModuleDestroy();
    EXPECT_TRUE(forms.SubKey("ORCL").Exists());
    EXPECT_TRUE(projects.SubKey("ORCL").Exists());
}

TEST_F(GlobalData, AnEmptyProjectKeyGoesAndTheProjectsKeyWithTheLastOne)
{
    const TRegistryKey projects(Server().GetProjectsRegistryKey());
    // ORCL is registered but holds no value, while "gone" holds one but is not registered. Both
    // go, for different reasons, and the parent key follows.
    projects.SubKey("ORCL").Create();
    projects.SubKey("gone").WriteInteger("X", 1);
    ASSERT_TRUE(projects.SubKey("ORCL").Exists());
    dmGlobal().DataModuleDestroy();
    EXPECT_FALSE(projects.Exists());
}

TEST_F(GlobalData, MessagesTakeTheFontOfTheWindows)
{
    Settings.GetFonts().SysFontName = QApplication::font().family();
    // Two sizes in turn show that each message reads the setting anew.
    for (const int size : {15, 11}) {
        Settings.GetFonts().SysFontSize = size;
        TDialogScript dialogs;
        dialogs.ExpectMessage("Drop the table?", [size](TDriver& ui) {
            EXPECT_EQ(ui.Window().font().pointSize(), size);
            ui.Click("buOK");
        });
        ShowPlainMessage("Drop the table?");
    }
}

} // namespace
} // namespace quillon::test
