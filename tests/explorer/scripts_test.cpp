/*
 * Exercises the script folders of the explorer on real files in a temporary directory. Files are
 * made before Connect, then renamed, dropped or left alone through the node menus, with queued
 * answers for the dialogs. The outcome is read from the tree and, where it matters, from the
 * directory or the database's settings.
 */
#include "controls/support/picker_script.h"
#include "explorer/support/explorer_test.h"
#include "metadata/database/database.h"
#include "server/explorer_routes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace quillon::test {
namespace {

// Points the database at a directory of its own for the test. The member is built before the
// constructor's body runs, so its path is ready there, and the directory is deleted with it.
class ExplorerScripts : public TExplorerTest {
protected:
    ExplorerScripts() { Database.ScriptDir = Directory.path(); }

    // Opening for writing is enough to create an empty file, and the temporary QFile closes it at
    // the end of the statement.
    void MakeFile(const QString& name) const { QFile(Directory.filePath(name)).open(QIODevice::WriteOnly); }

    const QTemporaryDir Directory;
};

TEST_F(ExplorerScripts, RenamingProposesTheNameWithoutItsFirstExtensionOnly)
{
    MakeFile("a.sql.b.sql");
    Connect();
    Focus("Local Scripts/a.sql.b.sql");
    // Return accepts the proposed name as it stands. From a.sql.b.sql the first .sql is taken out,
    // which proposes a.b.sql, and the rename adds the extension again, giving a.b.sql.sql.
    Dialogs.Expect("TInputForm", [](TDriver& ui) { ui.Press("Return"); });
    Choose("Rename Script");
    EXPECT_EQ(Children("Local Scripts"), QStringList{"a.b.sql.sql"});
}

TEST_F(ExplorerScripts, AScriptWhoseWindowStaysOpenIsKeptWithTheScriptsAfterIt)
{
    for (const char* name : {"a.sql", "b.sql", "c.sql"})
        MakeFile(name);
    QStringList asked;
    // False means that the script's window stayed open, here for b.sql.
    Reroute(routes::explorer::CloseScript, [&](const QString& path) {
        asked << QFileInfo(path).fileName();
        return !path.endsWith("b.sql");
    });
    Connect();
    Window->MainTree->SetSelectedNodes(
        {&Node("Local Scripts/a.sql"), &Node("Local Scripts/b.sql"), &Node("Local Scripts/c.sql")});
    Dialogs.ExpectMessage("Are you sure you wish to delete selected scripts?", ModalResult::Yes);
    Choose("Drop Script");
    // The refusal ends the whole drop: a.sql is already gone by then, b.sql is kept, and c.sql is
    // not even asked about.
    EXPECT_EQ(asked, (QStringList{"a.sql", "b.sql"}));
    EXPECT_EQ(Children("Local Scripts"), (QStringList{"b.sql", "c.sql"}));
}

TEST_F(ExplorerScripts, AnotherDirectoryIsChosenForTheLocalScriptsOnly)
{
    const QTemporaryDir other;
    QFile(QDir(other.path()).filePath("other.sql")).open(QIODevice::WriteOnly);
    MakeFile("here.sql");
    Database.VCEnabled = true;
    // Shared and local scripts use the same directory here, so here.sql appears under both and the
    // action can differ only by the folder in focus.
    Database.VCWorkingFolder = Directory.path();
    Connect();
    Window->MainTree->SetExpanded(&Node("Shared Scripts"));
    for (const char* path : {"Shared Scripts", "Shared Scripts/here.sql"}) {
        Focus(path);
        Settle();
        EXPECT_FALSE(Window->Scripts.aSelectScriptDir->isEnabled()) << path;
    }
    Focus("Local Scripts/here.sql");
    Settle();
    ASSERT_TRUE(Window->Scripts.aSelectScriptDir->isEnabled());
    {
        // The scripted picker lives in a block of its own, around the one action that it answers.
        TPickerScript folders;
        folders.AnswerFile(other.path());
        Window->Scripts.aSelectScriptDir->Execute();
    }
    // Compared as directories and not as text, so that two spellings of one path count as equal.
    EXPECT_EQ(QDir(*Database.ScriptDir), QDir(other.path()));
    EXPECT_EQ(Children("Local Scripts"), QStringList{"other.sql"});
}

TEST_F(ExplorerScripts, ANoToTheDropAFolderNameThatIsTakenAndAnUnchangedOneLeaveTheScriptsAsTheyWere)
{
    MakeFile("a.sql");
    MakeFile("b.sql");
    QDir(Directory.path()).mkdir("old");
    Connect();
    Window->MainTree->SetSelectedNodes({&Node("Local Scripts/a.sql"), &Node("Local Scripts/b.sql")});
    Dialogs.ExpectMessage("Are you sure you wish to delete selected scripts?", ModalResult::No);
    Choose("Drop Script");
    Focus("Local Scripts");
    Dialogs.ExpectInput("folder", "old").ExpectMessage("Directory with the same name already exists!");
    Choose("New Script Folder");
    // Its own name again is no rename, and no error.
    Focus("Local Scripts/old");
    Dialogs.ExpectInput("folder", "old");
    Choose("Rename Script Folder");
    // The tree puts folders before scripts, whereas the listing of the directory below goes by
    // name, so the same three entries are expected in two orders.
    EXPECT_EQ(Children("Local Scripts"), (QStringList{"old", "a.sql", "b.sql"}));
    EXPECT_EQ(QDir(Directory.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              (QStringList{"a.sql", "b.sql", "old"}));
}

} // namespace
} // namespace quillon::test
