/*
 * Checks the explorer window's commands on a sandbox database: dropping, renaming and creating
 * objects, favourites, scripts, registrations, tabs and the assistant pane. Nodes are named by
 * paths such as Schemas/SCOTT/Tables, where the empty path is the database itself and its parent
 * the host group. A test focuses or selects nodes, runs a command by key, action name or menu
 * caption, and compares the tree with Executed() and what is stored. Answers to modal questions
 * are queued in Dialogs beforehand, in the order in which they will be asked. Windows outside the
 * explorer are replaced through Reroute(), at times followed by Restart() so that the explorer is
 * built with the new routes.
 */
#include "controls/forms/window_frame.h"
#include "editors/framework/action_captions.h"
#include "explorer/new_object_dialog.h"
#include "explorer/support/explorer_test.h"
#include "explorer/windows.h"
#include "metadata/database/repository.h"
#include "server/database_lists.h"
#include "server/explorer_routes.h"
#include "server/favorites.h"
#include "server/server.h"
#include "shell/windows/object_window.h"
#include "shell/windows/tool_window.h"

#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace quillon::test {
namespace {

using GalleryNewObject = TExplorerTest;

const QString Tables = "Schemas/SCOTT/Tables";
// Unquoted names are folded to A, AA and AB, which sort before the tables of the sample schema, so
// tests can look at the first rows of the folder. A is also the beginning of the other two, so a
// comparison by prefix instead of the whole name would show up.
const QString ThreeTables = "CREATE TABLE a (n NUMBER); CREATE TABLE aa (n NUMBER); CREATE TABLE ab (n NUMBER);";

class ExplorerCommands : public TExplorerTest {
protected:
    /// SCOTT with three tables, connected, and the favourite folders Work and Work/Inner.
    void MakeWorkAndInnerFolders()
    {
        // The tables are made before the connection, so the tree lists them when it first reads
        // the schema. Callers get a connected database and need no Connect() of their own.
        Sandbox.Execute(ThreeTables);
        Connect();
        // Both names are queued at once and used in turn: Work answers the first command on
        // Favorite Objects, Inner the second one on the new folder.
        Dialogs.ExpectInput("New folder name", "Work").ExpectInput("New folder name", "Inner");
        Focus("Favorite Objects");
        Choose("New Sub Folder...");
        Focus("Favorite Objects/Work");
        Choose("New Sub Folder...");
    }
};

TEST_F(ExplorerCommands, DropsTheSelectionWithItsEditorsIndexesAndFavorites)
{
    Sandbox.Execute(ThreeTables + "CREATE INDEX a_n ON a (n);");
    Connect();
    Dialogs.ExpectInput("New folder name", "Work")
        .ExpectMessage("Are you sure to drop selected tables?", ModalResult::Yes);
    Focus("Favorite Objects");
    Choose("New Sub Folder...");
    // GetDropAction() only decides what a drop would do and returns it as a callable, which tests
    // false where the drop is not possible. The trailing parentheses carry it out, so these lines
    // count on the drop being accepted.
    Window->DragDrop.GetDropAction({&Node(Tables + "/A"), &Node(Tables + "/AB")}, &Node("Favorite Objects/Work"))();
    // One that the folder holds already is shown, and the others go in.
    Window->DragDrop.GetDropAction({&Node(Tables + "/A"), &Node(Tables + "/AA")}, &Node("Favorite Objects/Work"))();
    EXPECT_EQ(Children("Favorite Objects/Work"), (QStringList{"SCOTT.A", "SCOTT.AA", "SCOTT.AB"}));
    EXPECT_EQ(FocusedText(), "SCOTT.A");
    ASSERT_TRUE(Children("Schemas/SCOTT/Indices").contains("A_N"));
    DoubleClick(Node(Tables + "/A"));

    Focus(Tables + "/A");
    Window->MainTree->SetSelectedNodes({&Node(Tables + "/A"), &Node(Tables + "/AA")});
    Ui->Press("Shift+Del");
    // Only the two tables are dropped by statement. Oracle removes the index A_N together with
    // table A, so the explorer has to take the index node, the open editor and the favourite
    // entries away by itself.
    EXPECT_EQ(Executed(), (QStringList{"DROP TABLE SCOTT.A", "DROP TABLE SCOTT.AA"}));
    EXPECT_EQ(Children(Tables).first(), "AB");
    EXPECT_EQ(FocusedText(), "AB");
    EXPECT_EQ(Windows.GetCount(), 0);
    EXPECT_FALSE(Children("Schemas/SCOTT/Indices").contains("A_N"));
    EXPECT_EQ(Children("Favorite Objects/Work"), QStringList{"SCOTT.AB"});

    // On a favourite the same key takes only the entry.
    Dialogs.ExpectMessage("Remove 'SCOTT.AB' from Favorite Objects");
    Focus("Favorite Objects/Work/SCOTT.AB");
    Ui->Press("Shift+Del");
    EXPECT_EQ(Node("Favorite Objects/Work").Count(), 0);
    EXPECT_EQ(Executed().size(), 2);
}

TEST_F(ExplorerCommands, AfterADropTheFocusGoesToTheNextObjectElseThePreviousOne)
{
    // They sort behind the tables of the sample schema.
    Sandbox.Execute("CREATE TABLE za (n NUMBER); CREATE TABLE zb (n NUMBER); CREATE TABLE zc (n NUMBER);");
    Connect();
    Settings.GetConfirmations().DropObject = false;
    // ZB has ZC behind it, so the focus moves on to ZC. When ZC goes next it is the last row, and
    // the focus has to fall back to ZA.
    for (const auto& [dropped, next] : {std::pair{"ZB", "ZC"}, {"ZC", "ZA"}}) {
        Focus(Tables + "/" + dropped);
        Ui->Press("Shift+Del");
        EXPECT_EQ(FocusedText(), next) << dropped;
    }
    EXPECT_EQ(Children(Tables).last(), "ZA");
}

TEST_F(ExplorerCommands, DroppingAViewOrATableTakesItsTriggersOutOfTheTree)
{
    Sandbox.Execute("CREATE TABLE t (n NUMBER);\nCREATE VIEW v AS SELECT n FROM t;\n"
                    "CREATE TRIGGER t_trg BEFORE INSERT ON t BEGIN NULL; END;\n/\n"
                    "CREATE TRIGGER v_trg INSTEAD OF INSERT ON v BEGIN NULL; END;\n/\n");
    Connect();
    Settings.GetConfirmations().DropObject = false;
    const QString triggers = "Schemas/SCOTT/Triggers";
    ASSERT_TRUE(Children(triggers).contains("T_TRG") && Children(triggers).contains("V_TRG"))
        << Children(triggers).join(u',').toStdString();
    // Oracle drops a trigger along with its table or view, so no statement names the triggers and
    // the tree has to follow without one. The view goes first, while the table that it reads still
    // exists.
    for (const auto& [dropped, trigger] :
         {std::pair{QString("Schemas/SCOTT/Views/V"), "V_TRG"}, {Tables + "/T", "T_TRG"}}) {
        Focus(dropped);
        Ui->Press("Shift+Del");
        EXPECT_FALSE(Children(triggers).contains(trigger)) << trigger;
    }
}

TEST_F(ExplorerCommands, DisconnectsEveryDatabaseOfAGroupOnlyWhenTheUserAgrees)
{
    TOraDatabase& second = Register("Second", Sandbox);
    // Both databases need the same host to stand in one group. The host is written directly into
    // the registration, so the tree is rebuilt to show it.
    second.Host = "Test";
    Window->Tree.RebuildDatabaseNodes();
    Connect();
    ASSERT_TRUE(Window->ConnectDatabase(second));
    // No comes before Yes, because the second answer leaves nothing connected to test the first
    // one on. One answer holds for both databases of the group.
    for (const auto& [answer, stays] : {std::pair{ModalResult::No, true}, {ModalResult::Yes, false}}) {
        Dialogs.ExpectMessage("Do you wish to disconnect from all databases on this host?", answer);
        Window->FocusNode(Node("").Parent());
        Ui->Focus("MainTree");
        Settle();
        Ui->Click("aDisconnectFromDB");
        EXPECT_EQ(Database.IsConnected(), stays);
        EXPECT_EQ(second.IsConnected(), stays);
    }
}

TEST_F(ExplorerCommands, ADroppedFavoriteStaysGoneAfterAReconnect)
{
    Sandbox.Execute(ThreeTables);
    Connect();
    Settings.GetConfirmations().DropObject = false;
    Dialogs.ExpectInput("New folder name", "Work");
    Focus("Favorite Objects");
    Choose("New Sub Folder...");
    Window->DragDrop.GetDropAction({&Node(Tables + "/A"), &Node(Tables + "/AB")}, &Node("Favorite Objects/Work"))();
    ASSERT_EQ(Children("Favorite Objects/Work"), (QStringList{"SCOTT.A", "SCOTT.AB"}));
    Focus(Tables + "/A");
    Ui->Press("Shift+Del");
    // Reconnecting builds the section again from what is stored. An entry removed from the tree
    // alone, and not from the store, would come back here.
    Database.Disconnect();
    Connect();
    EXPECT_EQ(Children("Favorite Objects/Work"), QStringList{"SCOTT.AB"});
}

TEST_F(ExplorerCommands, AFavoritePackageAndItsBodyBothComeBackAfterAReconnect)
{
    Connect();
    Dialogs.ExpectInput("New folder name", "Work");
    Focus("Favorite Objects");
    Choose("New Sub Folder...");
    Window->DragDrop.GetDropAction(
        {&Node("Schemas/SCOTT/Packages/EMP_ADMIN"), &Node("Schemas/SCOTT/Package Bodies/EMP_ADMIN")},
        &Node("Favorite Objects/Work"))();
    Database.Disconnect();
    Connect();
    // The package and its body have the same owner and name and differ in kind alone, so the kind
    // is part of what is compared. An entry stored without it would come back as two of the same.
    QList<std::tuple<ObjectKind, QString, QString>> favorites;
    Window->MainTree->SetExpanded(&Node("Favorite Objects/Work"));
    for (const TTreeNode* node : Node("Favorite Objects/Work").Children())
        favorites.append({ObjectOf(node).Kind, ObjectOf(node).Owner, ObjectOf(node).Name});
    // Sorting makes the comparison independent of the order in which the tree shows the two
    // entries.
    std::ranges::sort(favorites);
    EXPECT_EQ(favorites,
              (QList<std::tuple<ObjectKind, QString, QString>>{{ObjectKind::Package, "SCOTT", "EMP_ADMIN"},
                                                               {ObjectKind::PackageBody, "SCOTT", "EMP_ADMIN"}}));
}

TEST_F(ExplorerCommands, SharedScriptsShowOnlyWithVersionControlAndListTheWorkingFolder)
{
    const QTemporaryDir directory;
    Database.VCWorkingFolder = directory.path();
    QDir(directory.path()).mkdir("sub");
    // Opening the file for writing creates it empty, and the temporary QFile closes it again at
    // the end of the statement.
    QFile(directory.filePath("open.sql")).open(QIODevice::WriteOnly);
    Connect();
    // A working folder alone does not bring up the section. It appears after VCEnabled is set and
    // the database is connected again.
    EXPECT_FALSE(Children("").contains("Shared Scripts"));
    Database.Disconnect();
    Database.VCEnabled = true;
    Connect();
    Window->MainTree->SetExpanded(&Node("Shared Scripts"));
    QList<std::pair<QString, ObjectKind>> scripts;
    for (const TTreeNode* node : Node("Shared Scripts").Children())
        scripts.append({node->Text(), ObjectOf(node).Kind});
    EXPECT_EQ(scripts, (QList<std::pair<QString, ObjectKind>>{{"sub", ObjectKind::SharedScriptsFolder},
                                                              {"open.sql", ObjectKind::SharedScript}}));
    // What version control keeps is not renamed here.
    for (const char* path : {"Shared Scripts/sub", "Shared Scripts/open.sql"}) {
        Focus(path);
        Settle();
        EXPECT_FALSE(Window->Scripts.aRenameScriptFolder->isEnabled()) << path;
        EXPECT_FALSE(Window->Scripts.aRenameScript->isEnabled()) << path;
    }
}

TEST_F(ExplorerCommands, ASharedScriptThatCannotBeWrittenIsShownUnavailable)
{
    const QTemporaryDir directory;
    Database.VCWorkingFolder = directory.path();
    Database.VCEnabled = true;
    QFile(directory.filePath("open.sql")).open(QIODevice::WriteOnly);
    QFile(directory.filePath("kept.sql")).open(QIODevice::WriteOnly);
    // The owner, too, is left with read permission alone. The tree tells by this that the script
    // cannot be written and gives it a kind of its own, while open.sql beside it keeps the normal
    // one.
    QFile::setPermissions(directory.filePath("kept.sql"), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    Connect();
    Window->MainTree->SetExpanded(&Node("Shared Scripts"));
    EXPECT_EQ(ObjectOf(&Node("Shared Scripts/kept.sql")).Kind, ObjectKind::UnavailableSharedScript);
    EXPECT_EQ(ObjectOf(&Node("Shared Scripts/open.sql")).Kind, ObjectKind::SharedScript);
}

TEST_F(ExplorerCommands, LeavesNothingPendingAfterAFailedDrop)
{
    Sandbox.Execute(ThreeTables);
    Connect();
    Sandbox.Fail("DROP TABLE SCOTT.AA", 54);
    // The editors are asked first, and close only when their object has gone.
    for (const QString table : {"A", "AA"}) {
        DoubleClick(Node(Tables + "/" + table));
        // Marking both editors as modified makes each of them ask before its object is dropped. AB
        // has no editor and therefore adds no question.
        static_cast<TfmBaseDBDependObject*>(Windows.GetWindow(Windows.GetCount() - 1))->SetModified(true);
    }
    // The order is fixed: first the question about the whole selection, then one for each modified
    // editor, and the server's error last, since all editors are asked before the first statement
    // is sent.
    Dialogs.ExpectMessage("drop selected", ModalResult::Yes)
        .ExpectMessage("The object 'SCOTT.A' is being modified! Drop the object nevertheless?", ModalResult::Yes)
        .ExpectMessage("The object 'SCOTT.AA' is being modified! Drop the object nevertheless?", ModalResult::Yes)
        .ExpectMessage("ORA-00054");
    Window->MainTree->SetSelectedNodes({&Node(Tables + "/A"), &Node(Tables + "/AA"), &Node(Tables + "/AB")});
    Ui->Click("aDropObject");
    // The failure on AA does not stop the run: A and AB are gone and AA stays. Its editor must
    // stay open too, with DropPending cleared, or the window would go on waiting for a drop that
    // has already failed.
    EXPECT_EQ(Children(Tables).first(2), (QStringList{"AA", "AB"}));
    EXPECT_FALSE(Database.HasModifications());
    EXPECT_TRUE(WaitFor([&] { return Windows.GetCount() == 1; }));
    EXPECT_TRUE(FindOpenDBChildWindow({&Database, ObjectKind::Table, "AA", "SCOTT"}));
    EXPECT_FALSE(FindOpenDBChildWindow({&Database, ObjectKind::Table, "AA", "SCOTT"})->DropPending);
}

TEST_F(ExplorerCommands, KeepsAnObjectWhoseEditorStaysOpen)
{
    Sandbox.Execute(ThreeTables);
    Connect();
    DoubleClick(Node(Tables + "/A"));
    static_cast<TfmBaseDBDependObject*>(Windows.GetWindow(0))->SetModified(true);
    // Esc on the editor's question keeps table A and its window but does not call off the rest, so
    // AA is still dropped.
    Dialogs.ExpectMessage("drop selected", ModalResult::Yes).ExpectMessage("", [](TDriver& ui) { ui.Press("Esc"); });
    Window->MainTree->SetSelectedNodes({&Node(Tables + "/A"), &Node(Tables + "/AA")});
    Ui->Click("aDropObject");
    EXPECT_EQ(Executed(), QStringList{"DROP TABLE SCOTT.AA"});
    EXPECT_EQ(Children(Tables).first(2), (QStringList{"A", "AB"}));
}

TEST_F(ExplorerCommands, ARenameToTheSameNameAndADropAnsweredNoSendNothing)
{
    Sandbox.Execute("CREATE TABLE a (n NUMBER);");
    Connect();
    Focus(Tables + "/A");
    // Typed without quotes, a means the same name as A. Both spellings must therefore end without
    // a statement, and the answer No to the drop sends none either.
    for (const char* typed : {"A", "a"}) {
        Dialogs.ExpectInput("Enter new name for the Table 'A'", QString(typed));
        Ui->Press("Ctrl+R");
    }
    Dialogs.ExpectMessage("Are you sure to drop table", ModalResult::No);
    Ui->Press("Shift+Del");
    EXPECT_EQ(Executed(), QStringList());
    EXPECT_EQ(Children(Tables).first(), "A");
    EXPECT_EQ(FocusedText(), "A");
}

TEST_F(ExplorerCommands, AnObjectDroppedElsewhereIsToldUnavailableAndItsEditorCloses)
{
    Sandbox.Execute("CREATE TABLE a (n NUMBER);");
    Connect();
    DoubleClick(Node(Tables + "/A"));
    ASSERT_EQ(Windows.GetCount(), 1);
    // The table goes behind the explorer's back. Nothing happens in the tree until
    // UpdateAssistant() looks at the focused node, finds the object missing and tells the user.
    Sandbox.Execute("DROP TABLE a");
    Dialogs.ExpectMessage("Table 'SCOTT.A' is unavailable in the database.");
    Focus(Tables + "/A");
    Window->UpdateAssistant();
    EXPECT_TRUE(Dialogs.IsDone());
    // The editor closes through the event loop and not within UpdateAssistant(), so its window is
    // counted only after things have settled.
    Settle();
    EXPECT_EQ(Windows.GetCount(), 0);
    EXPECT_FALSE(Children(Tables).contains("A"));
}

TEST_F(ExplorerCommands, ARenameThatAnEditorReportsRenamesTheNodeAlsoWhenAnotherChangeOfItFollows)
{
    Sandbox.Execute("CREATE TABLE a (n NUMBER);");
    Connect();
    ASSERT_TRUE(Children(Tables).contains("A"));
    Sandbox.Execute("ALTER TABLE a RENAME TO b");
    const TObjectKey renamed{&Database, ObjectKind::Table, "B", "SCOTT"};
    // The two notices concern the same object, and only the first carries the old name. If the
    // second simply replaced it while both wait, nothing would link B to the node A, and the old
    // row would remain.
    Window->ScheduleObjectRefresh({.Object = renamed, .OldName = "A"});
    Window->ScheduleObjectRefresh({.Object = renamed});
    ASSERT_TRUE(WaitFor([&] { return Children(Tables).contains("B"); }));
    EXPECT_FALSE(Children(Tables).contains("A"));
}

TEST_F(ExplorerCommands, ReopensARecentObjectWhileItsDatabaseIsConnected)
{
    Connect();
    DoubleClick(Node(Tables + "/EMP"));
    ASSERT_EQ(Windows.GetCount(), 1);
    Windows.GetWindow(0)->Close();
    Settle();
    QMenu& recent = *Window->Objects.bsiRecent;
    Window->Actions()->Update();
    ASSERT_TRUE(recent.menuAction()->isEnabled());
    // The menu is filled when it is about to show, so the signal is sent by hand before its
    // entries are read.
    emit recent.aboutToShow();
    ASSERT_EQ(recent.actions().size(), 1);
    EXPECT_EQ(recent.actions().first()->text(), "SCOTT.EMP [ORCL]");
    Ui->Click("bbRecent0");
    Settle();
    EXPECT_EQ(Windows.GetCount(), 1);

    Ui->Click("aDisconnectFromDB");
    // Without the connection its recent objects cannot be opened, so the whole menu is disabled
    // although the entry is still known.
    Window->Actions()->Update();
    EXPECT_FALSE(recent.menuAction()->isEnabled());
}

TEST_F(ExplorerCommands, TheRecentMenuNamesEachObjectOnceTheLatestFirstUpToItsCount)
{
    Sandbox.Execute(ThreeTables);
    Settings.GetDBExplorerOptions().RecentCount = 3;
    Connect();
    QMenu& recent = *Window->Objects.bsiRecent;
    // Opens and closes each table in turn, then returns the menu's captions without the schema and
    // database that all of them share. Closing at once keeps a single window, so GetWindow(0) is
    // the one just opened.
    const auto open = [&](std::initializer_list<const char*> tables) {
        for (const char* table : tables) {
            DoubleClick(Node(Tables + "/" + table));
            Windows.GetWindow(0)->Close();
            Settle();
        }
        emit recent.aboutToShow();
        QStringList texts;
        for (const QAction* entry : recent.actions())
            texts << entry->text().remove(" [ORCL]").remove("SCOTT.");
        return texts;
    };
    // Opening A again moves it to the front instead of listing it twice, which gives A, AA. AB and
    // EMP then come before them, and with a limit of three the oldest, AA, falls out: EMP, AB, A.
    EXPECT_EQ(open({"A", "AA", "A"}), (QStringList{"A", "AA"}));
    EXPECT_EQ(open({"AB", "EMP"}), (QStringList{"EMP", "AB", "A"}));
}

// A window that claims to show reports and does nothing else. It lets a test see whether the
// explorer closes report windows by their kind, without a real report.
class TStandInReportView : public TfmBaseDBDependTool {
public:
    CollectionKind GetObjectKind() const override { return CollectionKind::Reports; }
};

/// A window of the database that keeps what it is told.
class TListeningTool : public TfmBaseDBDependTool {
public:
    CollectionKind GetObjectKind() const override { return CollectionKind::Tables; }
    void ObjectChanged(const TObjectChange& change) override
    {
        // Each notice is kept as the object's name and the number of the changed part, joined by a
        // bar, so a test can look for one exact pair.
        Told << change.Object.Name + u'|' + QString::number(int(change.SubKind));
    }
    QStringList Told;
};

TEST_F(ExplorerCommands, DroppingAnIndexTellsTheWindowsThatItsTableChanged)
{
    Sandbox.Execute("CREATE TABLE a (n NUMBER); CREATE INDEX a_n ON a (n);");
    Connect();
    Settings.GetConfirmations().DropObject = false;
    TListeningTool* window = OpenForm<TListeningTool>();
    window->SetManagerDatabase(&Database);
    Focus("Schemas/SCOTT/Indices/A_N");
    Ui->Press("Shift+Del");
    // The dropped object is the index A_N, but what the window must hear is that table A changed
    // in its indexes. A window showing the table can then read that part again.
    const QString told = "A|" + QString::number(int(CollectionKind::Indexes));
    EXPECT_TRUE(WaitFor([&] { return window->Told.contains(told); })) << window->Told.join(", ").toStdString();
}

TEST_F(ExplorerCommands, DroppingTheReportsRepositoryClosesTheReportWindowsOfItsDatabase)
{
    Sandbox.Execute("CREATE TABLE quillon_reports (id NUMBER, repalias VARCHAR2(100), repname VARCHAR2(100), "
                    "source BLOB); CREATE TABLE a (n NUMBER);");
    Connect();
    // The window belongs to the same database as the tables, so the two drops differ only in which
    // table goes. After A it must still be open, and after the repository it must be closed.
    OpenForm<TStandInReportView>()->SetManagerDatabase(&Database);
    ASSERT_EQ(Windows.GetCount(), 1);
    Dialogs.ExpectMessage("drop", ModalResult::Yes);
    Focus(Tables + "/A");
    Ui->Click("aDropObject");
    EXPECT_EQ(Windows.GetCount(), 1);
    Dialogs.ExpectMessage("drop", ModalResult::Yes);
    Focus(Tables + "/QUILLON_REPORTS");
    Ui->Click("aDropObject");
    EXPECT_EQ(Windows.GetCount(), 0);
    EXPECT_EQ(Executed(), (QStringList{"DROP TABLE SCOTT.A", "DROP TABLE SCOTT.QUILLON_REPORTS"}));
}

TEST_F(ExplorerCommands, DroppingTheReportsRepositoryTakesItsReportsOutOfTheTree)
{
    Sandbox.Execute("CREATE TABLE quillon_reports (id NUMBER, repalias VARCHAR2(100), repname VARCHAR2(100), "
                    "source BLOB); INSERT INTO quillon_reports (id, repname) VALUES (1, 'Sales');");
    Connect();
    ASSERT_TRUE(Children("Reports").contains("Sales"));
    // A repository that still holds a report is asked about in words of its own, in place of the
    // usual question. The row inserted above is what makes it not empty.
    Dialogs.ExpectMessage("reports repository and not empty", ModalResult::Yes);
    Focus(Tables + "/QUILLON_REPORTS");
    Ui->Click("aDropObject");
    EXPECT_FALSE(Children("Reports").contains("Sales"));
}

TEST_F(ExplorerCommands, AReportsRepositoryThatTheUserKeepsStaysAndTheRestOfTheSelectionGoes)
{
    Sandbox.Execute("CREATE TABLE quillon_reports (id NUMBER, repalias VARCHAR2(100), repname VARCHAR2(100), "
                    "source BLOB); INSERT INTO quillon_reports (id, repname) VALUES (1, 'Sales');"
                    "CREATE TABLE a (n NUMBER);");
    Connect();
    // The repository has its own question and comes first. Answered No, it leaves the selection,
    // and the general question then names the single table that remains.
    Dialogs.ExpectMessage("reports repository and not empty", ModalResult::No)
        .ExpectMessage("Are you sure to drop table SCOTT.A?", ModalResult::Yes);
    Focus(Tables + "/A");
    Window->MainTree->SetSelectedNodes({&Node(Tables + "/A"), &Node(Tables + "/QUILLON_REPORTS")});
    Ui->Click("aDropObject");
    EXPECT_EQ(Executed(), QStringList{"DROP TABLE SCOTT.A"});
}

// Neither the package body nor the schema gets a separate drop: Oracle removes them with the
// package and the user. Both nodes lie in other folders than the dropped one, so refreshing that
// folder alone would leave them behind.
TEST_F(ExplorerCommands, DroppingAPackageTakesItsBodyAndDroppingAUserItsSchemaOutOfTheTree)
{
    Sandbox.Execute("CREATE USER gone IDENTIFIED BY x;");
    Connect();
    Settings.GetConfirmations().DropObject = false;
    const QString bodies = "Schemas/SCOTT/Package Bodies";
    ASSERT_TRUE(Children(bodies).contains("EMP_ADMIN"));
    ASSERT_TRUE(Children("Schemas").contains("GONE"));
    Focus("Schemas/SCOTT/Packages/EMP_ADMIN");
    Ui->Press("Shift+Del");
    EXPECT_FALSE(Children(bodies).contains("EMP_ADMIN"));
    Focus("Users/GONE");
    Ui->Press("Shift+Del");
    EXPECT_FALSE(Children("Schemas").contains("GONE"));
}

TEST_F(ExplorerCommands, DroppingATypeTakesItsBodyAndDroppingAClusterItsIndexOutOfTheTree)
{
    // HEAP_I is an index on the cluster and not on a table, so it has to be found through the
    // cluster when that is dropped. The type body likewise goes with its type.
    Sandbox.Execute("CREATE TYPE shape AS OBJECT (n NUMBER, MEMBER FUNCTION f RETURN NUMBER);\n/\n"
                    "CREATE TYPE BODY shape AS MEMBER FUNCTION f RETURN NUMBER IS BEGIN RETURN n; END; END;\n/\n"
                    "CREATE CLUSTER heap (k NUMBER); CREATE INDEX heap_i ON CLUSTER heap;");
    Connect();
    Settings.GetConfirmations().DropObject = false;
    const QString bodies = "Schemas/SCOTT/Object Type Bodies", indexes = "Schemas/SCOTT/Indices";
    ASSERT_TRUE(Children(bodies).contains("SHAPE"));
    ASSERT_TRUE(Children(indexes).contains("HEAP_I"));
    Focus("Schemas/SCOTT/Object Types/SHAPE");
    Ui->Press("Shift+Del");
    EXPECT_FALSE(Children(bodies).contains("SHAPE"));
    Focus("Schemas/SCOTT/Clusters/HEAP");
    Ui->Press("Shift+Del");
    EXPECT_FALSE(Children(indexes).contains("HEAP_I"));
}

TEST_F(ExplorerCommands, RenamesAndDropsAColumnBelowItsTable)
{
    Sandbox.Execute("CREATE TABLE a (n NUMBER, m NUMBER, k NUMBER);");
    // Fields are shown below their tables only with this option, which is switched on before the
    // tree is read.
    Ui->Click("aShowTblSubObjs");
    Connect();
    // The quotes keep the letter case, so the column becomes Net and not NET. The second answer
    // belongs to the drop of M.
    Dialogs.ExpectInput("Field 'N'", "\"Net\"").ExpectMessage("drop field", ModalResult::Yes);
    Focus(Tables + "/A/Fields/N");
    Ui->Press("Ctrl+R");
    Focus(Tables + "/A/Fields/M");
    Ui->Press("Shift+Del");
    // The server and the tree are compared with the same list. A rename that changed only the
    // caption, or a drop that left the node, would fail one of the two checks.
    EXPECT_EQ(Sandbox.Column("SELECT COLUMN_NAME FROM ALL_TAB_COLUMNS WHERE TABLE_NAME = 'A' ORDER BY COLUMN_ID"),
              (QStringList{"Net", "K"}));
    EXPECT_EQ(Children(Tables + "/A/Fields"), (QStringList{"Net", "K"}));
}

TEST_F(ExplorerCommands, KeepsTheNameAfterAFailedRenameAndReopensTheEditorAfterAGoodOne)
{
    Sandbox.Execute(ThreeTables);
    Settings.GetDBExplorerOptions().RenameInPlace = true;
    Connect();
    DoubleClick(Node(Tables + "/A"));
    // PostValue() enters the new caption as the in-place editor would, so no input box appears.
    // The wait covers both the renamed row and the reopened editor, since the window for A gives
    // way to one for A1.
    Window->MainTree->PostValue(Node(Tables + "/A"), 0, "a1");
    ASSERT_TRUE(WaitFor([&] { return Children(Tables).first() == "A1" && Windows.GetCount() == 1; }));
    EXPECT_TRUE(FindOpenDBChildWindow({&Database, ObjectKind::Table, "A1", "SCOTT"}));

    DoubleClick(Node(Tables + "/AA"));
    // AB exists already, so the server refuses the name with ORA-00955. The node, its link to the
    // metadata and the open editor must then all still be those of AA.
    Dialogs.ExpectInput("Table 'AA'", "AB").ExpectMessage("ORA-00955");
    Focus(Tables + "/AA");
    Ui->Press("Ctrl+R");
    EXPECT_EQ(Children(Tables).first(3), (QStringList{"A1", "AA", "AB"}));
    EXPECT_TRUE(ObjectOf(&Node(Tables + "/AA")).FindMetaObject());
    EXPECT_TRUE(FindOpenDBChildWindow({&Database, ObjectKind::Table, "AA", "SCOTT"}));
}

TEST_F(ExplorerCommands, ARenameAfterReconnectingKeepsTheFavoritesThatWereNotOpened)
{
    Sandbox.Execute(ThreeTables);
    Settings.GetDBExplorerOptions().RenameInPlace = true;
    Connect();
    Dialogs.ExpectInput("New folder name", "Work");
    Focus("Favorite Objects");
    Choose("New Sub Folder...");
    Window->DragDrop.GetDropAction({&Node(Tables + "/AB")}, &Node("Favorite Objects/Work"))();
    Database.Disconnect();
    Connect();
    // The favourites are written again after a rename, whether or not their folder has been opened since.
    Window->MainTree->PostValue(Node(Tables + "/A"), 0, "a1");
    ASSERT_TRUE(WaitFor([&] { return Children(Tables).first() == "A1"; }));
    // This is the first time that the folder is opened since the reconnect. Had the rename written
    // back only the entries already loaded, AB would be missing here.
    EXPECT_EQ(Children("Favorite Objects/Work"), QStringList{"SCOTT.AB"});
}

TEST_F(ExplorerCommands, AFavoriteColumnIsNamedAfterItsRenamedTable)
{
    Sandbox.Execute(ThreeTables);
    Ui->Click("aShowTblSubObjs");
    Connect();
    Dialogs.ExpectInput("New folder name", "Work").ExpectInput("Table 'A'", "a1");
    Focus("Favorite Objects");
    Choose("New Sub Folder...");
    // A column is kept with the table it belongs to, as its caption N on SCOTT.A shows. Renaming
    // the table must change the entry even though the column itself is untouched.
    Window->DragDrop.GetDropAction({&Node(Tables + "/A/Fields/N")}, &Node("Favorite Objects/Work"))();
    ASSERT_EQ(Children("Favorite Objects/Work"), QStringList{"N on SCOTT.A"});
    Focus(Tables + "/A");
    // The command's caption changes with the focused object, so it is taken from the action after
    // Focus() and not written out.
    Choose(Window->Objects.aRenameObject->text());
    EXPECT_EQ(Children("Favorite Objects/Work"), QStringList{"N on SCOTT.A1"});
}

TEST_F(ExplorerCommands, ARenameTakesTheTypedNameWithoutItsBlanksAndRefusesABlankOne)
{
    Sandbox.Execute(ThreeTables);
    Connect();
    // Three runs are scripted ahead. Blanks alone bring up a message, aa is the present name in
    // another case and ends quietly, and the last name is trimmed and folded to B.
    Dialogs.ExpectInput("Table 'AA'", "   ")
        .ExpectMessage("Object name is not specified.")
        .ExpectInput("Table 'AA'", "aa")
        .ExpectInput("Table 'AA'", " b ");
    for (int rename = 0; rename < 3; ++rename) {
        Focus(Tables + "/AA");
        Ui->Press("Ctrl+R");
        // Neither a blank name nor the one that it has goes to the server.
        if (rename < 2)
            EXPECT_TRUE(Executed().isEmpty()) << rename;
    }
    EXPECT_EQ(Children(Tables).first(3), (QStringList{"A", "AB", "B"}));
}

TEST_F(ExplorerCommands, TheDropCommandPromisesAQuestionOnlyWhileDropsAreConfirmed)
{
    Sandbox.Execute(ThreeTables);
    Connect();
    for (const bool confirms : {true, false}) {
        Settings.GetConfirmations().DropObject = confirms;
        // One table and two tables take different captions, and both must follow the setting. The
        // dots promise a dialog, so they may stand there only while a question will really come.
        for (const QStringList& selected : {QStringList{"A"}, QStringList{"A", "AA"}}) {
            Focus(Tables + "/" + selected.first());
            TTreeNode::List nodes;
            for (const QString& name : selected)
                nodes.push_back(&Node(Tables + "/" + name));
            Window->MainTree->SetSelectedNodes(nodes);
            Window->Actions()->Update();
            const QString caption = Window->Objects.aDropObject->text();
            EXPECT_EQ(caption.endsWith("..."), confirms) << caption.toStdString();
        }
    }
}

TEST_F(ExplorerCommands, RenamesInPlaceAnObjectShownWithItsOwnerByItsPlainName)
{
    Sandbox.Execute(ThreeTables);
    Settings.GetDBExplorerOptions().RenameInPlace = true;
    // Without schema folders the tables stand directly below the database and carry their owner in
    // the caption. The caption is then not the name, which is what makes the in-place editing here
    // a case of its own.
    Database.ShowSchemas = false;
    Connect();
    ASSERT_TRUE(Children("Tables").contains("SCOTT.A"));
    TTreeNode& table = *Node("Tables").FindChild("SCOTT.A");
    Window->FocusNode(&table);
    // The edit key opens the editor.
    QTest::keyClick(Window->MainTree, Qt::Key_F2);
    // The editor is the widget that the tree has placed on the current cell. It must hold A alone,
    // since posting SCOTT.A would make the owner part of the new name.
    auto* editor = qobject_cast<QLineEdit*>(Window->MainTree->indexWidget(Window->MainTree->currentIndex()));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), "A");
    editor->setText("a1");
    Window->MainTree->PostEditor();
    ASSERT_TRUE(WaitFor([&] { return Node("Tables").FindChild("SCOTT.A1") != nullptr; }));
    EXPECT_EQ(Sandbox.Value("SELECT COUNT(*) FROM ALL_TABLES WHERE TABLE_NAME = 'A1'"), "1");

    // A search leaves the focus on the node whose caption is being edited.
    Window->MainTree->EditCell(Node("Tables").FindChild("SCOTT.A1"));
    // Without this rule the search for AB would move the focus away in the middle of typing. The
    // search is emptied afterwards, so that it does not affect the steps that follow.
    Window->Search.SetSearchText("AB");
    EXPECT_EQ(FocusedText(), "SCOTT.A1");
    Window->MainTree->PostEditor();
    Window->Search.SetSearchText({});

    // An entry of the favourite objects is not the object to rename.
    Dialogs.ExpectInput("New folder name", "Work");
    Focus("Favorite Objects");
    Choose("New Sub Folder...");
    Window->DragDrop.GetDropAction({Node("Tables").FindChild("SCOTT.AA")}, &Node("Favorite Objects/Work"))();
    // OnEditing() answers whether a cell may be edited at all. A favourite entry refuses because
    // it stands for an object elsewhere, while the user's own folder agrees.
    EXPECT_FALSE(Window->MainTree->OnEditing(Node("Favorite Objects/Work/SCOTT.AA"), 0));
    EXPECT_TRUE(Window->MainTree->OnEditing(Node("Favorite Objects/Work"), 0));
    // A folder takes the typed name without its blanks.
    Window->FocusNode(&Node("Favorite Objects/Work"));
    Window->MainTree->EditCell(&Node("Favorite Objects/Work"));
    auto* folder = qobject_cast<QLineEdit*>(Window->MainTree->indexWidget(Window->MainTree->currentIndex()));
    ASSERT_NE(folder, nullptr);
    folder->setText(" Weekly ");
    Window->MainTree->PostEditor();
    Settle();
    EXPECT_EQ(Children("Favorite Objects"), QStringList{"Weekly"});
}

TEST_F(ExplorerCommands, ThePopupShowsAnObjectsOwnCommandsAlsoWhereTheyDoNotApplyAndAFoldersOnlyWhereTheyDo)
{
    Sandbox.Execute("CREATE TABLE a (n NUMBER);", "HR");
    Connect();
    // PrepareNodeMenu() builds the menu for the node that has the focus, so each check has to
    // follow a Focus(). An action counts as shown when it is both in that menu and visible.
    const auto shown = [&](const QAction* action) {
        return Window->PrepareNodeMenu()->actions().contains(action) && action->isVisible();
    };
    TAction& rename = *Window->Objects.aRenameObject;
    // The user may rename a table of his own schema only.
    Focus(Tables + "/EMP");
    EXPECT_TRUE(shown(&rename) && rename.isEnabled());
    // On another user's table the rename stays in the menu but is disabled. On the Tables folder
    // the same command is left out altogether, since a folder has no object of its own.
    Focus("Schemas/HR/Tables/A");
    EXPECT_TRUE(shown(&rename));
    EXPECT_FALSE(rename.isEnabled());
    EXPECT_TRUE(shown(Window->aRefresh));
    Focus("Schemas/HR/Tables");
    for (const QAction* action : {&rename, Window->Objects.aEditObject, Window->Objects.aDropObject})
        EXPECT_FALSE(shown(action)) << action->text().toStdString();
    EXPECT_TRUE(shown(Window->aRefresh));

    // The menu key opens it on the focused node.
    Focus(Tables + "/EMP");
    // The event is of the keyboard kind and carries no useful position, so the explorer has to
    // take the node from the focus instead of from the mouse.
    QContextMenuEvent key(QContextMenuEvent::Keyboard, {}, {});
    QCoreApplication::sendEvent(Window->MainTree->viewport(), &key);
    QWidget* popup = QApplication::activePopupWidget();
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->objectName(), "pmNode");
    EXPECT_TRUE(popup->actions().contains(&rename));
    // Closes the popup again, as it would otherwise stay active beyond this test.
    popup->close();
}

TEST_F(ExplorerCommands, RefreshIsOfferedOnADatabaseAndItsFoldersButNotOnItsGroup)
{
    // The title names the database, which is not its alias.
    Database.Alias = "Mine";
    Window->Tree.RebuildDatabaseNodes();
    Connect();
    const auto offered = [&] { return Window->PrepareNodeMenu()->actions().contains(Window->aRefresh); };
    // It says what it reads again, and the window's title names the database.
    for (const auto& [path, text] :
         {std::pair{QString(), "Refresh Database"}, {Tables, "Refresh Tables"}, {Tables + "/EMP", "Refresh Tables"}}) {
        Focus(path);
        EXPECT_TRUE(offered()) << path.toStdString();
        EXPECT_EQ(Window->aRefresh->text(), text);
        EXPECT_EQ(Window->windowTitle(), *Database.Name);
    }
    // While a refresh runs, another cannot start.
    bool enabledWhileBusy = true;
    // The flag starts as true and is set inside the waiting call, so the test also fails if that
    // function is not run at all.
    Window->WhileWaiting({}, [&] {
        Window->Actions()->Update();
        enabledWhileBusy = Window->aRefresh->isEnabled();
    });
    EXPECT_FALSE(enabledWhileBusy);
    Window->Actions()->Update();
    EXPECT_TRUE(Window->aRefresh->isEnabled());
    // There it does nothing, and is left out.
    Window->FocusNode(Node("").Parent());
    EXPECT_FALSE(offered());
    Window->Actions()->Update();
    EXPECT_EQ(Window->aRefresh->text(), "Refresh");
    EXPECT_EQ(Window->windowTitle(), "DB Explorer");
}

TEST_F(ExplorerCommands, DisablesATriggerAndOffersToEnableIt)
{
    // A table's trigger, and a database's one alike.
    Sandbox.Execute("CREATE TABLE a (n NUMBER);\nCREATE TRIGGER t1 BEFORE INSERT ON a BEGIN NULL; END;\n/\n"
                    "CREATE TRIGGER dt AFTER LOGON ON DATABASE BEGIN NULL; END;\n/\n",
                    "HR");
    Connect();
    for (const auto& [path, name] :
         {std::pair{"Schemas/HR/Triggers/T1", "HR.T1"}, std::pair{"Schemas/HR/DB and Schema Triggers/DT", "HR.DT"}}) {
        SCOPED_TRACE(path);
        // The journal is emptied for each trigger, so the lists below hold the statements of this
        // pass alone.
        Sandbox.ClearJournal();
        const TTreeNode& trigger = Focus(path);
        const QString alter = QString("ALTER TRIGGER ") + name;
        Choose("Tasks/Disable Trigger");
        EXPECT_EQ(Executed(), QStringList{alter + " DISABLE"});
        // The node's own state has to change with the statement, since the menu builds its caption
        // from it: a disabled trigger is offered Enable, and an enabled one Disable.
        EXPECT_FALSE(ObjectOf(&trigger).IsEnabled);
        EXPECT_EQ(MenuTexts("Tasks").first(), "Enable Trigger");

        // And the other way back, as the server then tells.
        Choose("Tasks/Enable Trigger");
        EXPECT_EQ(Executed(), (QStringList{alter + " DISABLE", alter + " ENABLE"}));
        EXPECT_TRUE(ObjectOf(&trigger).IsEnabled);
        EXPECT_EQ(MenuTexts("Tasks").first(), "Disable Trigger");
    }
}

TEST_F(ExplorerCommands, SwitchesEveryTriggerOfTheSelectionInOneScript)
{
    Sandbox.Execute("CREATE TABLE a (n NUMBER);\nCREATE TRIGGER t1 BEFORE INSERT ON a BEGIN NULL; END;\n/\n"
                    "CREATE TRIGGER t2 AFTER INSERT ON a BEGIN NULL; END;\n/\n",
                    "HR");
    Connect();
    const QString triggers = "Schemas/HR/Triggers/";
    // Disable has to come first, because the triggers are created enabled. Enabling them
    // afterwards then changes something on both.
    for (const char* word : {"Disable", "Enable"}) {
        Sandbox.ClearJournal();
        Focus(triggers + "T2");
        Window->MainTree->SetSelectedNodes({&Node(triggers + "T1"), &Node(triggers + "T2")});
        // The action's name is put together from the word, giving aDisableTrigger and
        // aEnableTrigger. The focus is on T2 while both are selected, so a command that took the
        // focused node alone would send one statement instead of two.
        Window->Actions()->Find(QString("a%1Trigger").arg(word))->Execute();
        const QString upper = QString(word).toUpper();
        EXPECT_EQ(Executed(), (QStringList{"ALTER TRIGGER HR.T1 " + upper, "ALTER TRIGGER HR.T2 " + upper}));
        for (const char* name : {"T1", "T2"})
            EXPECT_EQ(ObjectOf(&Node(triggers + name)).IsEnabled, upper == "ENABLE") << name << word;
    }
}

TEST_F(ExplorerCommands, SwitchingTriggersAmongFavoritesLeavesTheOtherObjectsAlone)
{
    Sandbox.Execute("CREATE TABLE a (n NUMBER);\nCREATE TRIGGER t1 BEFORE INSERT ON a BEGIN NULL; END;\n/\n");
    Connect();
    Dialogs.ExpectInput("New folder name", "Work");
    Focus("Favorite Objects");
    Choose("New Sub Folder...");
    Window->DragDrop.GetDropAction({&Node("Schemas/SCOTT/Triggers/T1")}, &Node("Favorite Objects/Work"))();
    Window->DragDrop.GetDropAction({&Node(Tables + "/A")}, &Node("Favorite Objects/Work"))();
    Sandbox.ClearJournal();
    const QString work = "Favorite Objects/Work/";
    Focus(work + "SCOTT.T1");
    // The selection mixes a trigger and a table. The command stays enabled because one of them is
    // a trigger, and it must pass over the table, so exactly one ALTER is sent.
    Window->MainTree->SetSelectedNodes({&Node(work + "SCOTT.T1"), &Node(work + "SCOTT.A")});
    Window->Actions()->Update();
    ASSERT_TRUE(Window->Actions()->Find("aDisableTrigger")->isEnabled());
    Window->Actions()->Find("aDisableTrigger")->Execute();
    EXPECT_EQ(Executed(), QStringList{"ALTER TRIGGER SCOTT.T1 DISABLE"});
    // A drop of both asks about objects of no one kind.
    Dialogs.ExpectMessage("Are you sure to drop selected objects?", ModalResult::No);
    Ui->Click("aDropObject");
    EXPECT_TRUE(Dialogs.IsDone());
}

TEST_F(ExplorerCommands, RecompilesOnlyTheInvalidObjectsOfTheSelection)
{
    QStringList handed;
    // Keeps the names handed over in place of recompiling anything. Restart() comes after it, so
    // that the explorer is built with this route in place.
    Reroute(routes::explorer::RecompileObjects, [&](TOraDatabase&, const QList<TExplorerObject>& objects) {
        for (const TExplorerObject& object : objects)
            handed << object.Name;
    });
    Restart();
    Sandbox.Execute("CREATE PROCEDURE GOOD AS BEGIN NULL; END;\n/\n"
                    "CREATE PROCEDURE BROKEN AS BEGIN NO_SUCH_ROUTINE; END;\n/\n");
    Connect();
    const QString procedures = "Schemas/SCOTT/Procedures/";
    // The first choice selects a valid procedure only and ends in this message without calling the
    // route. BROKEN calls a routine that does not exist, so it alone is handed over from the mixed
    // selection.
    Dialogs.ExpectMessage("There are no objects to recompile!");
    Focus(procedures + "GOOD");
    Choose("Tasks/Recompile dependency");
    EXPECT_TRUE(handed.isEmpty());
    Focus(procedures + "BROKEN");
    Window->MainTree->SetSelectedNodes({&Node(procedures + "BROKEN"), &Node(procedures + "GOOD")});
    Choose("Tasks/Recompile dependency");
    EXPECT_EQ(handed, QStringList{"BROKEN"});
}

TEST_F(ExplorerCommands, ADatabasesToolsWaitForTheConnectionThatTheyNeed)
{
    namespace to = routes::explorer;
    // What works on the registration alone is there before the connection; what reads the server comes with it.
    const std::tuple<const char*, TObjectsRoute*, bool> commands[] = {
        {"aExtractDB", &to::ExtractDatabase, true},
        {"aBackup", &to::BackupDatabase, true},
        {"aRestore", &to::RestoreDatabase, true},
        {"aEditTNS", &to::EditTnsNames, true},
        {"aJobManager", &to::ShowJobManager, false},
        {"aRecompileInvalidObjects", &to::RecompileObjects, false},
        {"aDatabaseStatistics", &to::ShowDatabaseStatistics, false},
    };
    // Each command gets a handler that does nothing, so a missing route cannot be the cause of a
    // disabled command. What remains to decide is the connection.
    for (const auto& [name, route, withoutConnection] : commands)
        Reroute(*route, [](TOraDatabase&, const QList<TExplorerObject>&) {});
    Restart();
    // The disconnected state is tested first, as nothing in the loop disconnects again. On the
    // second pass all of the commands must be enabled.
    for (const bool connected : {false, true}) {
        if (connected)
            Connect();
        Focus("");
        Window->Actions()->Update();
        for (const auto& [name, route, withoutConnection] : commands)
            EXPECT_EQ(Window->Actions()->Find(name)->isEnabled(), connected || withoutConnection) << name << connected;
    }
}

TEST_F(ExplorerCommands, DataCanBeImportedIntoAndANameGivenToAnyTableButTheReportsRepository)
{
    Sandbox.Execute("CREATE TABLE quillon_reports (id NUMBER, repalias VARCHAR2(100), repname VARCHAR2(100), "
                    "source BLOB);");
    for (TObjectsRoute* route : {&routes::explorer::ExportData, &routes::explorer::ImportData})
        Reroute(*route, [](TOraDatabase&, const QList<TExplorerObject>&) {});
    Restart();
    Ui->Click("aShowTblSubObjs");
    Connect();
    // The value imports is the expectation for four things at once: dropping a column, importing
    // data, renaming the table and writing scripts. For the repository all four are refused, while
    // export and dropping the table as a whole stay possible.
    for (const auto& [table, column, imports] : {std::tuple{"EMP", "EMPNO", true}, {"QUILLON_REPORTS", "ID", false}}) {
        // The repository itself may go, but none of its columns.
        Focus(Tables + "/" + table + "/Fields/" + column);
        Window->Actions()->Update();
        EXPECT_EQ(Window->Objects.aDropObject->isEnabled(), imports) << table;
        Focus(Tables + "/" + table);
        Window->Actions()->Update();
        EXPECT_TRUE(Window->Objects.aDropObject->isEnabled()) << table;
        EXPECT_TRUE(Window->Actions()->Find("aExportData")->isEnabled()) << table;
        EXPECT_EQ(Window->Actions()->Find("aImportData")->isEnabled(), imports) << table;
        EXPECT_EQ(Window->Objects.aRenameObject->isEnabled(), imports) << table;
        EXPECT_EQ(MenuTexts().contains("Script to Clipboard"), imports) << table;
    }
}

TEST(ExplorerTasks, QuoteNamesAndDeclareAValidResultVariable)
{
    // The name p; x is not a plain identifier. Without the quotes the semicolon would end the
    // statement in the middle of the name. A package body gives two statements, the specification
    // first and then the body, and no database is needed to build them.
    EXPECT_EQ(BuildCompileDebugStatements({nullptr, ObjectKind::PackageBody, "p; x", "HR"}),
              (QStringList{"ALTER PACKAGE HR.\"p; x\" COMPILE DEBUG SPECIFICATION;",
                           "ALTER PACKAGE HR.\"p; x\" COMPILE DEBUG BODY;"}));
    // The parameter without a name is the function's result. Its type is VARCHAR2 without a
    // length, which a PL/SQL variable cannot do without, so 32767 is added. The argument A becomes
    // the bind variable :A.
    EXPECT_EQ(
        BuildDebugScript({nullptr, ObjectKind::Function, "F", "HR"}, {{"", "OUT", "VARCHAR2"}, {"A", "IN", "NUMBER"}}),
        "DECLARE FUNC_RETURN_VALUE VARCHAR2(32767);\r\nBEGIN\r\n  FUNC_RETURN_VALUE := HR.F(:A);\r\nEND;\r\n/");
}

TEST_F(ExplorerCommands, WritesSqlTextToTheClipboardOrAnEditor)
{
    QString query;
    // Takes the text that would go to a new SQL editor, so that both targets can be tested without
    // opening one.
    Reroute(routes::explorer::AddQueryText, [&](TOraDatabase&, const QString& text) { query = text; });
    Connect();
    Focus(Tables + "/EMP");
    Choose("Script to Clipboard/Drop");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "DROP TABLE SCOTT.EMP;\r\n");
    EXPECT_EQ(MenuTexts("Script to Clipboard"),
              (QStringList{"Name", "Select", "Insert", "Update", "Delete", "Create", "Drop"}));
    Choose("Script to New SQL Editor/Name");
    EXPECT_EQ(query, "SCOTT.EMP");
    // The Tables folder is no object, so there is nothing to write a script for and the menu is
    // left out.
    Focus(Tables);
    EXPECT_FALSE(MenuTexts().contains("Script to Clipboard"));

    // A user's script of changes would be empty, so it is not offered.
    Focus("Users/SCOTT");
    EXPECT_EQ(MenuTexts("Script to Clipboard"), (QStringList{"Name", "Create", "Drop"}));

    // Ctrl+C in the tree copies a reference to the node: short for an object, with host and database for the rest.
    const auto copy = [&](const QString& path) {
        Focus(path);
        QTest::keyClick(Window->MainTree, Qt::Key_C, Qt::ControlModifier);
        return QGuiApplication::clipboard()->text();
    };
    EXPECT_EQ(copy(Tables + "/EMP"), "{Table: EMP}");
    EXPECT_EQ(copy("Schemas/SCOTT"), "{Schema: SCOTT}");
    EXPECT_TRUE(copy("Schemas").startsWith(Format("{%s\\%s - ", *Database.Host, *Database.Name)));

    // A database's name is that of the database, not its alias.
    Database.Alias = "Mine";
    Window->Tree.RebuildDatabaseNodes();
    Focus("");
    Choose("Script to Clipboard/Name");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), *Database.Name);
}

TEST_F(ExplorerCommands, WithoutTheCatalogViewsOnlyTheUsersOwnUserOpens)
{
    QStringList opened;
    ClassFactory().RegisterEditor(ObjectKind::User,
                                  {[&](const TExplorerObject& object) { opened << object.Name; }, {}});
    Connect();
    // Set after Connect(), so that the connection cannot overwrite it. Without the catalog views
    // the details of other users cannot be read.
    Database.HasCatalogPrivileges = false;
    ClassFactory().RegisterEditor(ObjectKind::ConsumerGroup,
                                  {[&](const TExplorerObject& object) { opened << object.Name; }, {}});
    Dialogs.ExpectMessage("Insufficient privileges to perform this action")
        .ExpectMessage("Insufficient privileges to perform this action");
    // Two of the four are opened and two refused, which matches the two queued messages. The
    // schema SCOTT passes as well and arrives in the user's editor, as a schema is opened through
    // its user.
    for (const auto& [kind, name] : {std::pair{ObjectKind::User, "SCOTT"},
                                     {ObjectKind::Schema, "SCOTT"},
                                     {ObjectKind::User, "HR"},
                                     {ObjectKind::ConsumerGroup, "DEFAULT_CONSUMER_GROUP"}})
        Window->ExecuteObjectAction({&Database, kind, name, ""});
    EXPECT_EQ(opened, (QStringList{"SCOTT", "SCOTT"}));
}

TEST_F(ExplorerCommands, AScriptToTheClipboardEndsInOneLineEnd)
{
    // A text that ends in a line end of its own, as a stored unit's does, gets no second one.
    Sandbox.Execute("CREATE PROCEDURE P1 IS\nBEGIN\n  NULL;\nEND;\n/\n");
    Connect();
    for (const auto& [path, statement] : {std::pair{Tables + "/EMP", "Create"},
                                          {Tables + "/EMP", "Drop"},
                                          {QString("Schemas/SCOTT/Procedures/P1"), "Create"},
                                          {QString("Schemas/SCOTT/Procedures/P1"), "Drop"}}) {
        Focus(path);
        Choose(QString("Script to Clipboard/") + statement);
        const QString text = QGuiApplication::clipboard()->text();
        // The text must end in CRLF, and no other line end may stand right before it. The table
        // shows the plain case, and P1 the case where the stored source already ends in a line
        // end.
        EXPECT_TRUE(text.endsWith("\r\n") && !text.endsWith("\n\r\n") && !text.endsWith("\n\n"))
            << path.toStdString() << " " << statement << ": " << text.right(12).toStdString();
    }
}

TEST_F(ExplorerCommands, CreatesInTheFocusedSchemaAndTable)
{
    QStringList asked;
    // The first function of a registration opens an existing object, and the second, used here,
    // starts a new one. The request is kept as schema and parent name joined by a bar.
    ClassFactory().RegisterEditor(ObjectKind::Index, {{}, [&](const TNewObjectRequest& request) {
                                                          asked << request.Schema + u'|' + request.Parent.Name;
                                                      }});
    Ui->Click("aShowTblSubObjs");
    Connect();
    // The folder of HR gives HR without a parent. The Indices folder below EMP gives SCOTT with
    // EMP as the parent, so the new index starts with its table filled in.
    for (const QString& path : {QString("Schemas/HR/Indices"), Tables + "/EMP/Indices"}) {
        Focus(path);
        Ui->Press("Ctrl+N");
    }
    // The factory's rows go back by themselves after the test, the routes that the explorer registers do not.
    Reroute(routes::CreateExplorer, {});
    Reroute(routes::explorer::EditDatabaseRegistrationAt, {});
    RegisterExplorerWindows();
    Dialogs.Expect<TfmNewObject>([](TDriver& ui) {
        ui.Find<QListWidget>("lvNew").setCurrentRow(1);
        ui.Press("Return");
    });
    // Started through the factory, the command asks for the kind in a dialog first. The third
    // request then names the schema SCOTT but no table, although the focus is still below EMP.
    ClassFactory().Command("aNewObject")();
    EXPECT_EQ(asked, (QStringList{"HR|", "SCOTT|EMP", "SCOTT|"}));
}

TEST_F(ExplorerCommands, AFavoriteQueryInAFolderLeavesANewObjectToTheLoginsSchema)
{
    QStringList asked;
    ClassFactory().RegisterEditor(ObjectKind::Index,
                                  {{}, [&](const TNewObjectRequest& request) { asked << request.Schema; }});
    Connect();
    Favorites().AddFolder(Database, "Work");
    Favorites().AddFavorite(MakeFavoriteQuery(Database, "Work", "Daily", "SELECT 1 FROM DUAL", false));
    // The path to the query holds a folder named Work, which must not be mistaken for a schema.
    // The login's own schema is used there, whereas below Schemas/HR the focused one counts.
    Focus("Favorite Queries/Work/Daily");
    Window->Objects.CreateNewObject(Database, ObjectKind::Index);
    Focus("Schemas/HR");
    Window->Objects.CreateNewObject(Database, ObjectKind::Index);
    EXPECT_EQ(asked, (QStringList{"SCOTT", "HR"}));
}

TEST_F(ExplorerCommands, OpensAnObjectAtTheLineAndColumnAskedForAndClearsTheSearch)
{
    QList<std::pair<int, int>> marks;
    ClassFactory().RegisterEditor(ObjectKind::Procedure,
                                  {[&](const TExplorerObject& object) {
                                       marks.append({object.Extras().MarkLine, object.Extras().MarkColumn});
                                   },
                                   {}});
    Connect();
    TExplorerObject procedure(&Database, ObjectKind::Procedure, "RAISE_SALARY", "SCOTT");
    // The position travels with the object in its extras and reaches the editor's opening function
    // unchanged.
    procedure.EditExtras().MarkLine = 3;
    procedure.EditExtras().MarkColumn = 7;
    Window->ExecuteObjectAction(procedure);
    EXPECT_EQ(marks, (QList<std::pair<int, int>>{{3, 7}}));

    Focus("Schemas/SCOTT/Procedures");
    Window->Search.SetSearchText("RAISE");
    // The search moves the focus to the procedure that it finds. This is asserted, because Return
    // opens whatever has the focus, and the second mark below would otherwise come from another
    // object.
    ASSERT_EQ(FocusedText(), "RAISE_SALARY");
    Ui->Focus("MainTree").Press("Return");
    EXPECT_EQ(marks.size(), 2);
    EXPECT_EQ(Ui->Text("beSearch"), "");
}

TEST_F(ExplorerCommands, TheEditCommandNamesTheObjectWhenOneIsSelectedAndCountsSeveralAndDataMovesOnlyForOne)
{
    for (TObjectsRoute* route : {&routes::explorer::ExportData, &routes::explorer::ImportData})
        Reroute(*route, [](TOraDatabase&, const QList<TExplorerObject>&) {});
    Restart();
    Sandbox.Execute(ThreeTables);
    Connect();
    Focus(Tables + "/A");
    Window->MainTree->SetSelectedNodes({&Node(Tables + "/A")});
    Window->Actions()->Update();
    EXPECT_EQ(Window->Objects.aEditObject->text(), GetObjectActionCaption(ObjectAction::Edit, ObjectKind::Table, "A"));
    EXPECT_TRUE(MenuTexts().contains("Data Manipulation"));
    // With two tables the caption gives their number instead of a name, and the commands that move
    // data, which work on a single table, leave the menu.
    Window->MainTree->SetSelectedNodes({&Node(Tables + "/A"), &Node(Tables + "/AA")});
    Window->Actions()->Update();
    EXPECT_EQ(Window->Objects.aEditObject->text(), "Edit 2 Selected Objects");
    EXPECT_FALSE(MenuTexts().contains("Data Manipulation"));
    // and opens both.
    Window->Objects.aEditObject->trigger();
    QStringList opened;
    for (int i = 0; i < Windows.GetCount(); ++i)
        opened << dynamic_cast<TfmBaseDBDependObject&>(*Windows.GetWindow(i)).GetObjectName();
    // The order in which the two editors open does not matter here, so the names are compared
    // without it.
    EXPECT_THAT(opened, testing::UnorderedElementsAre("SCOTT.A", "SCOTT.AA"));
}

TEST_F(ExplorerCommands, TheNewObjectDialogKeepsItsRowOnAnotherDatabaseOrTakesTheFirst)
{
    for (const ObjectKind kind : Server().CollectChildKinds(Database))
        ClassFactory().RegisterEditor(kind, {{}, [](const TNewObjectRequest&) {}});
    Connect();
    TSandboxDatabase sandbox;
    sandbox.SetVersion("8.1.7.0.0");
    TOraDatabase& older = Register("OLDER", sandbox);
    older.Connect();
    const qsizetype shorter = GetCreatableKinds(older).size();
    // The test needs the older release to offer fewer kinds. If both lists were equally long, no
    // row could lie past the end of the second one, and the case would prove nothing.
    ASSERT_LT(shorter, GetCreatableKinds(Database).size());
    // The row stays where the other list has it, and past its end the first kind is chosen.
    for (const auto& [row, kept] : {std::pair{int(shorter) - 1, int(shorter) - 1}, {int(shorter), 0}}) {
        auto dialog = CreateForm<TfmNewObject>(&Database);
        dialog->findChild<QListWidget*>("lvNew")->setCurrentRow(row);
        SelectComboDatabase(*dialog->findChild<QComboBox*>("cbDatabase"), &older);
        EXPECT_EQ(dialog->GetSelectedKind(), GetCreatableKinds(older).at(kept)) << row;
        EXPECT_TRUE(dialog->findChild<QPushButton*>("buOK")->isEnabled()) << row;
    }
}

TEST_F(ExplorerCommands, ASchemaIsCreatedAsItsUserSoOnlyTheUserIsOffered)
{
    for (const ObjectKind kind : Server().CollectChildKinds(Database))
        ClassFactory().RegisterEditor(kind, {{}, [](const TNewObjectRequest&) {}});
    Connect();
    auto dialog = CreateForm<TfmNewObject>(&Database);
    QStringList offered;
    const QListWidget& list = *dialog->findChild<QListWidget*>("lvNew");
    for (int row = 0; row < list.count(); ++row)
        offered << list.item(row)->text();
    auto& create = *Window->findChild<QMenu*>("pmCreate");
    // The menu is filled on this signal, so it has to be sent before the entries are read. The
    // dialog and the menu are checked with the same two rules, which keeps their offers alike.
    Q_EMIT create.aboutToShow();
    QStringList menu;
    for (const QAction* action : create.actions())
        menu << action->text();
    for (const QStringList& texts : {offered, menu}) {
        EXPECT_TRUE(texts.contains("User")) << texts.join(u',').toStdString();
        EXPECT_FALSE(texts.contains("Schema")) << texts.join(u',').toStdString();
    }
}

TEST_F(ExplorerCommands, TheCreateMenuOffersTheFavoritesAndScriptsOnlyOfTheFoldersThatTheDatabaseShows)
{
    auto& create = *Window->findChild<QMenu*>("pmCreate");
    // Fills the menu anew on each call and looks for the caption of the kind, so a changed
    // registration is seen without a restart.
    const auto offers = [&](ObjectKind kind) {
        Q_EMIT create.aboutToShow();
        return std::ranges::any_of(
            create.actions(), [&](const QAction* action) { return action->text() == GetKindSingularCaption(kind); });
    };
    // Shared scripts need version control, which the registration has not turned on.
    Connect();
    EXPECT_TRUE(offers(ObjectKind::FavoriteQuery));
    EXPECT_TRUE(offers(ObjectKind::LocalScript));
    EXPECT_FALSE(offers(ObjectKind::SharedScript));
    Database.Disconnect();
    // Hidden kinds are kept as the decimal text of their codes. They are set while the database is
    // disconnected, and the next connection builds the tree without those folders.
    Database.HiddenKinds = {QString::number(KindCode(ObjectKind::FavoriteQuery)),
                            QString::number(KindCode(ObjectKind::LocalScript))};
    Connect();
    for (const ObjectKind kind : {ObjectKind::FavoriteQuery, ObjectKind::LocalScript, ObjectKind::SharedScript})
        EXPECT_FALSE(offers(kind)) << GetKindSingularCaption(kind).toStdString();
}

TEST_F(ExplorerCommands, TheNewObjectDialogOffersAReportAndWithoutAChoiceCannotBeConfirmed)
{
    ClassFactory().RegisterEditor(ObjectKind::FileReport, {{}, [](const TNewObjectRequest&) {}});
    {
        // Without a database there are no kinds to list, so nothing can be chosen and OK has to
        // stay disabled.
        const auto dialog = CreateForm<TfmNewObject>(nullptr);
        Settle();
        EXPECT_EQ(dialog->findChild<QListWidget*>("lvNew")->count(), 0);
        EXPECT_FALSE(TDriver(*dialog).IsEnabled("buOK"));
    }
    Connect();
    const auto dialog = CreateForm<TfmNewObject>(&Database);
    QStringList offered;
    const QListWidget& list = *dialog->findChild<QListWidget*>("lvNew");
    for (int row = 0; row < list.count(); ++row)
        offered << list.item(row)->text();
    EXPECT_TRUE(offered.contains(GetKindSingularCaption(ObjectKind::FileReport))) << offered.join(", ").toStdString();
}

TEST_F(ExplorerCommands, TheNewObjectDialogsStripOverTheListIsDarkWithItsTextInTheListsGround)
{
    const auto dialog = CreateForm<TfmNewObject>(&Database);
    dialog->show();
    auto& strip = *dialog->findChild<QLabel*>("tpSelectType");
    const QImage picture = strip.grab().toImage();
    ASSERT_FALSE(picture.isNull());
    // A corner holds no text, so it shows the strip's own ground.
    EXPECT_EQ(picture.pixelColor(picture.width() - 2, 1).rgb(), strip.palette().color(QPalette::Dark).rgb());
    bool textInBase = false;
    // Looks for a single pixel in the colour of the list's ground. Smoothed letters have many
    // shades in between, so one full pixel is enough, and both loops stop as soon as it is found.
    for (int y = 0; y < picture.height() && !textInBase; ++y) {
        for (int x = 0; x < picture.width() && !textInBase; ++x)
            textInBase = picture.pixelColor(x, y).rgb() == strip.palette().color(QPalette::Base).rgb();
    }
    EXPECT_TRUE(textInBase);
}

TEST_F(ExplorerCommands, NewObjectOnADatabaseOrItsGroupMakesANewDatabase)
{
    int asked = 0;
    // The empty result stands for a dialog that was cancelled, so nothing is registered and the
    // count of calls is all that changes.
    Reroute(routes::explorer::CreateDatabase, [&](TOraDatabase&) -> std::optional<bool> {
        ++asked;
        return std::nullopt;
    });
    for (const bool onGroup : {false, true}) {
        // Each pass starts on the database node, and the second goes on to its parent, the host
        // group. The caption is asserted before the key is pressed, so the count below is known to
        // come from both nodes.
        TTreeNode& database = Focus("");
        if (onGroup)
            Window->FocusNode(database.Parent());
        ASSERT_EQ(Window->MainTree->FocusedNode()->Text(), onGroup ? "Test" : "ORCL");
        Ui->Press("Ctrl+N");
    }
    EXPECT_EQ(asked, 2);

    // The Create menu offers it too, before the kinds of the connected database.
    auto& create = *Window->findChild<QMenu*>("pmCreate");
    const auto texts = [&] {
        Q_EMIT create.aboutToShow();
        QStringList shown;
        for (const QAction* action : create.actions())
            shown << action->text();
        return shown;
    };
    EXPECT_EQ(texts(), QStringList{"Database"});
    Connect();
    const QStringList connected = texts();
    EXPECT_EQ(connected.mid(0, 3), (QStringList{"Database", "", "Table"}));
    create.actions().first()->trigger();
    EXPECT_EQ(asked, 3);

    // With the route taken away there is nothing left that could make a database. The command is
    // then disabled on the database node instead of failing when used.
    Reroute(routes::explorer::CreateDatabase, {});
    Focus("");
    Settle();
    EXPECT_FALSE(Window->Objects.aNewObject->isEnabled());
}

TEST_F(ExplorerCommands, ACreatedDatabaseIsRegisteredOnlyWhenItsNewRegistrationIsConfirmed)
{
    // The result has three meanings: true for a database that was made, false for one that was
    // only written as a script, and an empty value for a cancelled dialog. The route also fills in
    // the registration that the next step offers.
    Reroute(routes::explorer::CreateDatabase, [](TOraDatabase& registration) -> std::optional<bool> {
        registration.Name = "NEWDB";
        registration.Alias = "NewDB";
        return true;
    });
    // The first confirmation is refused and the second given, so NewDB must be missing after the
    // first pass and present after the second. The wizard itself reports success both times.
    QList<bool> answers{false, true};
    QStringList asked;
    Reroute(routes::explorer::EditNewRegistration, [&](TOraDatabase& registration) {
        asked << *registration.Name;
        return answers.takeFirst();
    });
    const TOraDatabases& databases = Server().Repository()->Databases;
    for (const int registered : {0, 1}) {
        Focus("");
        Ui->Press("Ctrl+N");
        EXPECT_EQ(databases.FindByAlias("NewDB") != nullptr, bool(registered));
    }
    EXPECT_EQ(asked, (QStringList{"NEWDB", "NEWDB"}));

    // A database that is only scripted registers nothing.
    Reroute(routes::explorer::CreateDatabase, [](TOraDatabase&) { return std::optional<bool>(false); });
    Dialogs.ExpectMessage("Create Database script has been created.");
    Ui->Press("Ctrl+N");
    // The two are ORCL and NewDB from the loop above; the scripted database has added none.
    EXPECT_EQ(databases.Count(), 2);
}

TEST_F(ExplorerCommands, OpenScriptOpensEachSelectedScriptInItsDatabaseAndAFolderIsNoScript)
{
    const QTemporaryDir directory;
    Database.ScriptDir = directory.path();
    for (const char* name : {"a.sql", "b.sql"})
        QFile(directory.filePath(name)).open(QIODevice::WriteOnly);
    QDir(directory.path()).mkdir("sub");
    QList<std::pair<QString, TOraDatabase*>> opened;
    Reroute(routes::explorer::OpenScript, [&](const QString& fileName, TOraDatabase* database, TScriptFileLoad) {
        opened.append({fileName, database});
    });
    Connect();
    Window->MainTree->SetExpanded(&Node("Local Scripts"));
    DoubleClick(Node("Local Scripts/b.sql"));
    EXPECT_EQ(opened, (QList<std::pair<QString, TOraDatabase*>>{{directory.filePath("b.sql"), &Database}}));

    opened.clear();
    Focus("Local Scripts/a.sql");
    // The folder stands between the two scripts in the selection and has to be passed over without
    // stopping the rest. On the folder alone the command is disabled.
    Window->MainTree->SetSelectedNodes(
        {&Node("Local Scripts/a.sql"), &Node("Local Scripts/sub"), &Node("Local Scripts/b.sql")});
    Settle();
    ASSERT_TRUE(Window->Scripts.aOpenScript->isEnabled());
    Window->Scripts.aOpenScript->Execute();
    EXPECT_EQ(opened, (QList<std::pair<QString, TOraDatabase*>>{{directory.filePath("a.sql"), &Database},
                                                                {directory.filePath("b.sql"), &Database}}));
    Focus("Local Scripts/sub");
    Settle();
    EXPECT_FALSE(Window->Scripts.aOpenScript->isEnabled());
}

TEST_F(ExplorerCommands, KeepsScriptsInsideTheirFolderAndNeverOverwritesOne)
{
    const QTemporaryDir directory;
    Database.ScriptDir = directory.path();
    QFile(directory.filePath("Script.sql")).open(QIODevice::WriteOnly);
    // This link leads back to the folder that holds it. A tree that followed it would go round
    // without end, so it must not be listed at all, as the next comparison of the children shows.
    QFile::link(directory.path(), directory.filePath("circle"));
    QString opened;
    Reroute(routes::explorer::OpenScript,
            [&](const QString& fileName, TOraDatabase*, TScriptFileLoad) { opened = fileName; });
    Connect();
    Focus("Local Scripts");
    // Return takes the proposed name as it stands. Script.sql exists, so the proposal has to be
    // the next free name, Script1.
    Dialogs.Expect("TInputForm", [](TDriver& ui) { ui.Press("Return"); });
    Choose("New Script");
    EXPECT_EQ(opened, directory.filePath("Script1.sql"));
    EXPECT_EQ(Children("Local Scripts"), (QStringList{"Script.sql", "Script1.sql"}));

    const QString taken = "Script with the same name already exists!";
    // A name may not lead out of the folder, which rules out ../x and the two dots. Blanks are
    // removed before the check, so the message for the single point shows it without them. Each
    // refusal also leaves the files as they are.
    for (const auto& [command, name, error] : {std::tuple{"New Script", "Script1", taken},
                                               {"Rename Script", "Script", taken},
                                               {"New Script", "../x", "Wrong script name: ../x"},
                                               {"New Script", " . ", "Wrong script name: ."},
                                               {"New Script Folder", "..", "Wrong folder name: .."}}) {
        Dialogs.ExpectInput("", QString(name)).ExpectMessage(error);
        Choose(command);
    }

    Dialogs.ExpectInput("folder", "old")
        .ExpectInput("folder", "new")
        .ExpectMessage("delete script folder", ModalResult::Yes);
    Choose("New Script Folder");
    // The script now lies in the folder that is renamed next. Its object holds the full file name,
    // so renaming the folder has to change the path of the scripts below it too.
    Window->DragDrop.GetDropAction({&Node("Local Scripts/Script1.sql")}, &Node("Local Scripts/old"))();
    Focus("Local Scripts/old");
    Choose("Rename Script Folder");
    EXPECT_EQ(ObjectOf(&Node("Local Scripts/new/Script1.sql")).Name, directory.filePath("new/Script1.sql"));
    // The folder to be deleted holds a link to its own parent. Deleting has to remove the link and
    // not go through it, otherwise Script.sql outside the folder would be lost as well.
    QFile::link(directory.path(), directory.filePath("new/out"));
    Choose("Drop Script Folder");
    EXPECT_EQ(Children("Local Scripts"), QStringList{"Script.sql"});
}

TEST_F(ExplorerCommands, CancellingTheNameOfANewFolderOrScriptMakesNone)
{
    const QTemporaryDir directory;
    Database.ScriptDir = directory.path();
    Connect();
    for (const auto& [node, command] : {std::pair{"Favorite Objects", "New Sub Folder..."},
                                        {"Favorite Queries", "New Sub Folder..."},
                                        {"Local Scripts", "New Script"},
                                        {"Local Scripts", "New Script Folder"}}) {
        Focus(node);
        // An empty optional stands for a cancelled input box, in contrast to a box confirmed with
        // blanks.
        Dialogs.ExpectInput("", std::nullopt);
        Choose(command);
        EXPECT_TRUE(Children(node).isEmpty()) << command;
    }
    // The tree alone would not show a file that was made and then left out, so the folder on disk
    // is checked too.
    EXPECT_TRUE(QDir(directory.path()).isEmpty());
}

TEST_F(ExplorerCommands, RenamesAScriptFromItsNameWithoutTheFirstExtensionAndDropsOnlyScripts)
{
    const QTemporaryDir directory;
    Database.ScriptDir = directory.path();
    QFile(directory.filePath("a.sql.bak")).open(QIODevice::WriteOnly);
    QDir(directory.path()).mkdir("sub");
    Connect();
    Focus("Local Scripts/a.sql.bak");
    // The proposed name is a.bak, since only the first extension is taken out of a.sql.bak.
    // Confirmed unchanged, it gets the script extension again and becomes a.bak.sql.
    Dialogs.Expect("TInputForm", [](TDriver& ui) { ui.Press("Return"); });
    Choose("Rename Script");
    EXPECT_EQ(Children("Local Scripts"), (QStringList{"sub", "a.bak.sql"}));

    // A folder among the selected rows neither counts nor goes.
    Window->MainTree->SetSelectedNodes({&Node("Local Scripts/a.bak.sql"), &Node("Local Scripts/sub")});
    Dialogs.ExpectMessage("delete script '" + directory.filePath("a.bak.sql") + "'?", ModalResult::Yes);
    Choose("Drop Script");
    EXPECT_EQ(Children("Local Scripts"), QStringList{"sub"});

    // A name that ends in a point is taken as it stands, without an extension.
    Focus("Local Scripts");
    Dialogs.ExpectInput("", "notes .");
    Choose("New Script");
    EXPECT_TRUE(QFileInfo::exists(directory.filePath("notes")));
    QFile::remove(directory.filePath("notes"));

    // The section itself is neither renamed nor dropped; a folder goes with its read-only scripts.
    Focus("Local Scripts");
    for (const char* command : {"Rename Script Folder", "Drop Script Folder"})
        EXPECT_FALSE(MenuTexts().contains(command)) << command;
    QFile locked(directory.filePath("sub/locked.sql"));
    ASSERT_TRUE(locked.open(QIODevice::WriteOnly));
    locked.close();
    locked.setPermissions(QFile::ReadOwner);
    // The locked file was made outside the explorer, so the section is read again before the
    // folder is dropped.
    Window->Tree.RefreshSection(Database, ObjectKind::LocalScriptsFolder);
    Focus("Local Scripts/sub");
    Dialogs.ExpectMessage("delete script folder", ModalResult::Yes);
    Choose("Drop Script Folder");
    EXPECT_TRUE(Children("Local Scripts").isEmpty());
    EXPECT_FALSE(QFileInfo::exists(locked.fileName()));
}

TEST_F(ExplorerCommands, ANewScriptKeepsATypedExtensionAndSeveralScriptsAreDroppedByOneQuestion)
{
    const QTemporaryDir directory;
    Database.ScriptDir = directory.path();
    Connect();
    // A name without an extension gets .sql, and one with an extension keeps it. The final point
    // of the third asks for no extension and is removed together with the blank before it, which
    // leaves bare.
    for (const auto& [typed, file] :
         {std::pair{"plain", "plain.sql"}, {"notes.txt", "notes.txt"}, {"bare .", "bare"}}) {
        Focus("Local Scripts");
        Dialogs.ExpectInput("", typed);
        Choose("New Script");
        EXPECT_TRUE(QFileInfo::exists(directory.filePath(file))) << typed;
    }
    EXPECT_EQ(QDir(directory.path()).entryList(QDir::Files).size(), 3);

    // Renamed to the name that it has, it stays as it is without a word.
    Focus("Local Scripts/plain.sql");
    Dialogs.Expect("TInputForm", [](TDriver& ui) { ui.Press("Return"); });
    Choose("Rename Script");
    EXPECT_TRUE(QFileInfo::exists(directory.filePath("plain.sql")));

    Window->MainTree->SetSelectedNodes({&Node("Local Scripts/plain.sql"), &Node("Local Scripts/notes.txt")});
    // Two scripts bring one question that names neither of them, in contrast to the question for a
    // single script, which gives its full path.
    Dialogs.ExpectMessage("Are you sure you wish to delete selected scripts?", ModalResult::Yes);
    Choose("Drop Script");
    EXPECT_EQ(Children("Local Scripts"), QStringList{"bare"});
}

TEST_F(ExplorerCommands, AddingObjectsToAFavoriteFolderAndChoosingNoneLeavesTheFolderAsItWas)
{
    // An empty list is what the selection window returns when the user picks nothing.
    Reroute(routes::explorer::SelectObjects, [](TOraDatabase&) { return QList<TExplorerObject>(); });
    MakeWorkAndInnerFolders();
    TTreeNode& work = Node("Favorite Objects/Work");
    // The folder is closed on purpose. Adding objects opens it, so a folder that is still closed
    // proves that nothing was done.
    Window->MainTree->SetExpanded(&work, false);
    Focus("Favorite Objects/Work");
    Window->Actions()->Update();
    ASSERT_TRUE(Window->FavoriteItems.aAddObject->isEnabled());
    Window->FavoriteItems.aAddObject->trigger();
    EXPECT_FALSE(Window->MainTree->IsExpanded(&work));
    EXPECT_EQ(Children("Favorite Objects/Work"), QStringList{"Inner"});
}

TEST_F(ExplorerCommands, EachFavoriteCommandKeepsToItsOwnSection)
{
    // Returns one fixed table in place of the selection window. The object carries the address of
    // Database, which is why the lambda needs the fixture.
    Reroute(routes::explorer::SelectObjects, [this](TOraDatabase&) {
        return QList<TExplorerObject>{{&Database, ObjectKind::Table, "EMP", "SCOTT"}};
    });
    MakeWorkAndInnerFolders();
    Favorites().AddFavorite(MakeFavoriteQuery(Database, {}, "Daily", "SELECT 1 FROM DUAL", false));
    TFavoriteCommands& items = Window->FavoriteItems;
    Focus("Favorite Queries/Daily");
    Window->Actions()->Update();
    // The focused node is a favourite too, but one of the queries. Adding objects belongs to the
    // other section, so the command is off here while the removal names the right section.
    EXPECT_FALSE(items.aAddObject->isEnabled());
    EXPECT_EQ(items.aDeleteObject->text(), "Remove 'Daily' from Favorite Queries");

    // Objects chosen for a folder show in it, open.
    TTreeNode& work = Node("Favorite Objects/Work");
    Window->MainTree->SetExpanded(&work, false);
    Focus("Favorite Objects/Work");
    Window->Actions()->Update();
    ASSERT_TRUE(items.aAddObject->isEnabled());
    items.aAddObject->trigger();
    EXPECT_TRUE(Window->MainTree->IsExpanded(&work));
    EXPECT_EQ(Children("Favorite Objects/Work"), (QStringList{"Inner", "SCOTT.EMP"}));
    // and are kept.
    Database.Disconnect();
    Connect();
    EXPECT_EQ(Children("Favorite Objects/Work"), (QStringList{"Inner", "SCOTT.EMP"}));
    Focus("Favorite Objects/Work/SCOTT.EMP");
    Window->Actions()->Update();
    EXPECT_EQ(items.aDeleteObject->text(), "Remove 'SCOTT.EMP' from Favorite Objects");
    // Filed into another folder, a favourite moves there.
    Window->DragDrop.GetDropAction({&Node("Favorite Objects/Work/SCOTT.EMP")}, &Node("Favorite Objects/Work/Inner"))();
    EXPECT_EQ(Children("Favorite Objects/Work"), QStringList{"Inner"});
    EXPECT_EQ(Children("Favorite Objects/Work/Inner"), QStringList{"SCOTT.EMP"});

    // A folder of its own at the top is made only on a page that shows a favourite folder.
    for (const auto& [path, offered] : {std::pair{Tables, false}, {QString("Favorite Objects/Work"), true}}) {
        // Opens a tab that starts at the node and is named after the last part of the path. What
        // the page shows at its top then decides whether a new top folder makes sense.
        Window->Tabs.NewTabFromNode(Node(path), path.section(u'/', -1));
        Window->Actions()->Update();
        EXPECT_EQ(items.aNewRootFolder->isEnabled(), offered) << path.toStdString();
    }
}

TEST_F(ExplorerCommands, AFavoriteFolderTakesTheProposedNameForABlankOneAndNoNameThatIsTaken)
{
    MakeWorkAndInnerFolders();
    QString proposed;
    // Reads the proposal before replacing it with blanks. The folder must then appear under
    // exactly that proposed name, as a blank entry counts as accepting it.
    Dialogs.Expect("TInputForm", [&](TDriver& ui) {
        proposed = ui.Text("edValue");
        ui.Type("edValue", "  ").Press("Return");
    });
    Focus("Favorite Objects/Work");
    Choose("New Sub Folder...");
    ASSERT_FALSE(proposed.trimmed().isEmpty());
    EXPECT_EQ(Children("Favorite Objects/Work"), (QStringList{"Inner", proposed}));
    // The typed inner differs from the neighbouring Inner only in case, so it counts as taken and
    // the folder keeps its name. No message is expected.
    Dialogs.ExpectInput("new name", "inner");
    Focus("Favorite Objects/Work/" + proposed);
    Choose("Rename Folder...");
    EXPECT_EQ(Children("Favorite Objects/Work"), (QStringList{"Inner", proposed}));
    // A folder clashes with none when only the case of its own name changes.
    Dialogs.ExpectInput("new name", "INNER");
    Focus("Favorite Objects/Work/Inner");
    Choose("Rename Folder...");
    EXPECT_EQ(Children("Favorite Objects/Work"), (QStringList{"INNER", proposed}));
}

TEST_F(ExplorerCommands, AFavoriteFolderIsNamedWithoutTheBlanksAroundTheTypedName)
{
    MakeWorkAndInnerFolders();
    // The blanks are not part of the name, so the clash with Inner is seen and numbered as any other.
    Dialogs.ExpectInput("New folder name", "  Inner  ").ExpectInput("New folder name", " Reports ");
    for (const char* parent : {"Favorite Objects/Work", "Favorite Queries"}) {
        Focus(parent);
        Choose("New Sub Folder...");
    }
    // The trimmed name meets the existing Inner and gets the first free number, while Reports,
    // which meets nothing, stays as typed without its blanks.
    EXPECT_EQ(Children("Favorite Objects/Work"), (QStringList{"Inner", "Inner1"}));
    EXPECT_EQ(Children("Favorite Queries"), QStringList{"Reports"});
}

TEST_F(ExplorerCommands, TextDroppedOnAFavoriteQueryFolderBecomesAQueryWithoutAQuestion)
{
    Reroute(routes::explorer::EditFavoriteQuery, [](TExplorerObject&, bool) { return true; });
    Connect();
    Favorites().AddFolder(Database, "Daily");
    // No message is queued, so a question would fail the test: on a folder there is no existing
    // query to append to. The new query gets its name from the explorer, which is why it is looked
    // up by the only child found.
    Window->FavoriteItems.DropText(Node("Favorite Queries/Daily"), "select 2 from dual");
    const QStringList queries = Children("Favorite Queries/Daily");
    ASSERT_EQ(queries.size(), 1);
    EXPECT_EQ(Favorites().FindFavorite(Database, "Daily", queries.first()).value().Extras().SQL, "select 2 from dual");
}

TEST_F(ExplorerCommands, TextDraggedFromAnotherProgramIsTakenByAFavoriteQueryFolderOnly)
{
    Reroute(routes::explorer::EditFavoriteQuery, [](TExplorerObject&, bool) { return true; });
    Connect();
    Favorites().AddFolder(Database, "Daily");
    QMimeData text;
    text.setText("select 3 from dual");
    QMimeData image;
    image.setImageData(QImage(2, 2, QImage::Format_RGB32));
    // The event keeps a pointer to the data and no copy, so the two QMimeData objects have to live
    // longer than the events made from them.
    const auto dropOf = [](const QMimeData& data) {
        return QDropEvent(QPointF(1, 1), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    };
    TTreeList& tree = *Window->MainTree;
    EXPECT_FALSE(tree.OnDragOver(dropOf(text), &Node("Schemas/SCOTT/Packages/EMP_ADMIN"))) << "not a query folder";
    EXPECT_FALSE(tree.OnDragOver(dropOf(image), &Node("Favorite Queries/Daily"))) << "not a text";
    EXPECT_TRUE(tree.OnDragOver(dropOf(text), &Node("Favorite Queries/Daily")));
    // A drop on the package must do nothing even when it was not asked about first. Together with
    // the next line it would otherwise make two queries, and one is expected.
    tree.OnDrop(dropOf(text), &Node("Schemas/SCOTT/Packages/EMP_ADMIN"));
    tree.OnDrop(dropOf(text), &Node("Favorite Queries/Daily"));
    EXPECT_TRUE(Children("Favorite Queries/Daily").isEmpty()) << "the query is made once the drag has ended";
    // The query is made from the event loop, because an editor opened inside the drop would hold
    // up the program that the text is dragged from.
    QCoreApplication::processEvents();
    const QStringList queries = Children("Favorite Queries/Daily");
    ASSERT_EQ(queries.size(), 1);
    EXPECT_EQ(Favorites().FindFavorite(Database, "Daily", queries.first()).value().Extras().SQL, "select 3 from dual");
    EXPECT_TRUE(Children("Favorite Queries").contains("Daily"));
}

TEST_F(ExplorerCommands, OpensAnObjectByTheNameThatTheUserTypedAndSaysWhetherItCould)
{
    Connect();
    // The name is typed in lower case and still finds EMP. The result tells the caller whether a
    // window was opened, and a name that is not found leaves the windows as they were.
    EXPECT_TRUE(Window->OpenObjectByName("emp", Database));
    EXPECT_EQ(Windows.GetCount(), 1);
    EXPECT_FALSE(Window->OpenObjectByName("nowhere", Database));
    EXPECT_EQ(Windows.GetCount(), 1);
}

TEST_F(ExplorerCommands, ADoubleClickOnAnOpenDatabaseShowsItsInformation)
{
    QList<TOraDatabase*> shown;
    Reroute(routes::explorer::ShowDatabaseInfo,
            [&](TOraDatabase& database, const QList<TExplorerObject>&) { shown << &database; });
    // The route is set first and the explorer built again with it, since the double click works
    // through a command that needs the route.
    Restart();
    Connect();
    DoubleClick(Node(""));
    EXPECT_EQ(shown, QList<TOraDatabase*>{&Database});
}

TEST_F(ExplorerCommands, TheAssistantEditsTheFavoriteQueryOfItsRow)
{
    QStringList edited;
    Reroute(routes::explorer::EditFavoriteQuery, [&](TExplorerObject& query, bool) {
        edited << query.Name;
        return false;
    });
    Connect();
    for (const char* name : {"First", "Second"})
        Favorites().AddFavorite(MakeFavoriteQuery(Database, {}, name, "SELECT 1 FROM DUAL", false));
    ASSERT_EQ(Children("Favorite Queries"), (QStringList{"First", "Second"}));
    Focus("Favorite Queries");
    Window->UpdateAssistant();
    TTreeList& list = *Window->paAssistant->tlAssistant;
    ASSERT_EQ(list.Texts(), (QStringList{"First", "Second"}));
    // The tree still has the folder in focus, and the second row is chosen in the assistant alone.
    // The command must take the assistant's row, or it would edit nothing or the wrong query.
    list.SetFocusedNode(list.Node(1));
    list.SetSelectedNodes({list.Node(1)});
    Ui->Click("aEditObjects");
    EXPECT_EQ(edited, QStringList{"Second"});
}

TEST_F(ExplorerCommands, TheAssistantsCommandsTakeAllItsSelectedScriptsFavoritesAndDatabases)
{
    const QTemporaryDir directory;
    Database.ScriptDir = directory.path();
    for (const char* name : {"a.sql", "b.sql"})
        QFile(QDir(directory.path()).filePath(name)).open(QIODevice::WriteOnly);
    QStringList opened;
    Reroute(routes::explorer::OpenScript,
            [&](const QString& fileName, TOraDatabase*, TScriptFileLoad) { opened << QFileInfo(fileName).fileName(); });
    TOraDatabase& other = Register("Other", Sandbox);
    other.Host = "Test";
    Window->Tree.RebuildDatabaseNodes();
    Connect();
    for (const char* name : {"First", "Second"})
        Favorites().AddFavorite(MakeFavoriteQuery(Database, {}, name, "SELECT 1 FROM DUAL", false));
    TTreeList& list = *Window->paAssistant->tlAssistant;
    // Shows the contents of a node in the assistant and selects both rows. The steps depend on
    // each other: the focus chooses what UpdateAssistant() lists, and the rows exist only after it
    // has run. Each node used here is set up to have exactly two.
    const auto selectBoth = [&](TTreeNode& node) {
        Window->MainTree->SetExpanded(&node);
        Window->FocusNode(&node);
        Window->UpdateAssistant();
        ASSERT_EQ(list.Count(), 2);
        list.SetFocusedNode(list.Node(0));
        list.SetSelectedNodes({list.Node(0), list.Node(1)});
    };
    selectBoth(Node("Local Scripts"));
    Ui->Click("aEditObjects");
    EXPECT_EQ(opened, (QStringList{"a.sql", "b.sql"}));
    Dialogs.ExpectMessage("delete selected scripts", ModalResult::Yes);
    Ui->Click("aDropObjects");
    EXPECT_TRUE(QDir(directory.path()).isEmpty());

    selectBoth(Node("Favorite Queries"));
    Dialogs.ExpectMessage("remove 2 selected objects from the Favorite Queries", ModalResult::Ok);
    Ui->Click("aDropObjects");
    EXPECT_TRUE(Favorites().LoadFavorites(Database).Queries.isEmpty());

    Sandbox.Execute("CREATE USER two IDENTIFIED BY x; CREATE TABLE two.a (n NUMBER); CREATE TABLE two.b (n NUMBER);");
    // The user was created after the connection, so the schemas are read again before the tree can
    // find TWO.
    Window->Tree.RefreshLoadedKind(CollectionKind::Schemas, Database);
    selectBoth(Node("Schemas/TWO/Tables"));
    Ui->Click("aEditObjects");
    EXPECT_EQ(Windows.GetCount(), 2);

    Database.Disconnect();
    // The rows of the host group are its two databases. Editing them from the assistant means
    // connecting them, so both have to be connected afterwards although one command was given.
    selectBoth(*Node("").Parent());
    Ui->Click("aEditObjects");
    EXPECT_TRUE(Database.IsConnected());
    EXPECT_TRUE(other.IsConnected());
}

TEST_F(ExplorerCommands, FilesFavoriteQueriesIntoFolders)
{
    // The comma operator first stores the text and then returns true, as an editor confirmed by
    // the user would.
    Reroute(routes::explorer::EditFavoriteQuery,
            [](TExplorerObject& query, bool) { return query.EditExtras().SQL = "select 1", true; });
    Connect();
    Focus("Favorite Queries");
    Choose("New Favorite Query");
    // Three answers wait for three commands: the name of the new folder, its new name, and the
    // consent to append. The query is moved in before the folder is renamed, so it has to be found
    // under Weekly afterwards.
    Dialogs.ExpectInput("New folder name", "Daily")
        .ExpectInput("new name", "Weekly")
        .ExpectMessage("Append", ModalResult::Yes);
    Choose("New Sub Folder...");
    Window->DragDrop.GetDropAction({&Node("Favorite Queries/New_Query1")}, &Node("Favorite Queries/Daily"))();
    Focus("Favorite Queries/Daily");
    Choose("Rename Folder...");
    Window->FavoriteItems.DropText(Node("Favorite Queries/Weekly/New_Query1"), "from dual");
    // The dropped text is added on a line of its own, with CRLF between it and the text that was
    // there.
    EXPECT_EQ(Favorites().FindFavorite(Database, "Weekly", "New_Query1").value().Extras().SQL, "select 1\r\nfrom dual");
    Focus("Favorite Queries/Weekly/New_Query1");
    Window->UpdateAssistant();
    EXPECT_TRUE(Window->paAssistant->ShownText().endsWith("from dual"));

    Dialogs.ExpectMessage("remove object 'New_Query1' from Favorite Queries?" + QString(14, u' '));
    Ui->Click("aDeleteObject");
    EXPECT_FALSE(Favorites().FindFavorite(Database, "Weekly", "New_Query1"));
}

TEST_F(ExplorerCommands, RefreshesTheFavoriteQueriesThatOthersShareInTheDatabase)
{
    Connect();
    EXPECT_TRUE(Children("Favorite Queries").isEmpty());
    Focus("Favorite Queries");
    // The section has its own refresh, which replaces the general one in the menu, so the two do
    // not stand side by side.
    EXPECT_TRUE(MenuTexts().contains("Refresh Favorite Queries"));
    EXPECT_FALSE(MenuTexts().contains("Refresh"));
    Sandbox.Execute("CREATE TABLE ORAFAVORITES (ID NUMBER(9) PRIMARY KEY, NAME VARCHAR2(1000) NOT NULL, "
                    "FOLDER VARCHAR2(4000), SQL_TEXT CLOB);"
                    "INSERT INTO ORAFAVORITES VALUES (1, 'Shared', NULL, 'select 1 from dual');");
    // The shared table was created after the connection and nothing has read it yet. The entry may
    // show only after the refresh, which proves that the refresh is what brought it in.
    EXPECT_FALSE(Children("Favorite Queries").contains("Shared"));
    EXPECT_EQ(Window->FavoriteItems.bbRefreshFQ->shortcut(), QKeySequence(Qt::Key_F5));
    Choose("Refresh Favorite Queries");
    EXPECT_TRUE(Children("Favorite Queries").contains("Shared"));
    // One that others share shows its text as one of the user's own does.
    Focus("Favorite Queries/Shared");
    Window->UpdateAssistant();
    EXPECT_EQ(Window->paAssistant->ShownText(), "select 1 from dual");
}

TEST_F(ExplorerCommands, MakesAFavoriteFolderWithEitherKey)
{
    Connect();
    for (const QString key : {"Ctrl+Shift+S", "Ctrl+Shift+F"}) {
        Focus("Favorite Objects");
        Dialogs.ExpectInput("New folder name", key);
        Ui->Press(key);
    }
    // Each folder is named after the key that made it, so a key without effect would be missing
    // here. The tree sorts by name, which puts F before S although S was made first.
    EXPECT_EQ(Children("Favorite Objects"), (QStringList{"Ctrl+Shift+F", "Ctrl+Shift+S"}));
}

TEST_F(ExplorerCommands, AsAWindowItStaysBelowTheMainWindowUntilItIsMoved)
{
    // Registers itself as the main form for as long as it lives. The destructor has to take it
    // back, or the global pointer would lead to a destroyed window.
    struct TMain : TKeshBaseForm {
        TMain() { SetMainForm(this); }
        ~TMain() override { SetMainForm(nullptr); }
    };
    const auto main = CreateForm<TMain>();
    SetFrameBounds(*main, QRect(0, 0, 800, 60));
    main->show();
    ASSERT_TRUE(Window->isWindow() && Window->isVisible());
    Window->SetDefaultBounds();
    // QRect::bottom() is the last row inside the rectangle, so adding 2 leaves one free row
    // between the windows. A frame of height 60 at the top ends in row 59, and the explorer then
    // starts in row 61.
    const auto below = [&] { return FrameBoundsOf(*Window).top() == FrameBoundsOf(*main).bottom() + 2; };
    EXPECT_TRUE(below()) << FrameBoundsOf(*Window).top() << " " << FrameBoundsOf(*main).bottom();
    // The desktop gives the main window its final height only after the explorer has its place.
    main->resize(main->width(), main->height() + 50);
    EXPECT_TRUE(WaitFor(below)) << FrameBoundsOf(*Window).top() << " " << FrameBoundsOf(*main).bottom();
    // Put elsewhere by the user, it stays there.
    Window->move(Window->x() + 100, Window->y() + 40);
    // The place is read back after the move, since the desktop may put a window slightly elsewhere
    // than asked. The events are processed before the comparison, so that a late move would still
    // be seen.
    const QPoint moved = Window->pos();
    main->resize(main->width(), main->height() - 30);
    QCoreApplication::processEvents();
    EXPECT_EQ(Window->pos(), moved);
}

TEST_F(ExplorerCommands, TheToolsMenuBorrowsTheMainWindowsToolsOfADatabaseOnlyOnADatabase)
{
    // Besides being the main form, this window declares two commands under the names that the
    // explorer looks for, so the menu can borrow them without the real main window.
    struct TMain : TKeshBaseForm {
        TMain() { SetMainForm(this); }
        ~TMain() override { SetMainForm(nullptr); }
        COMMAND(aSQLEditor, "Stand-in SQL Editor", "folder-new");
        COMMAND(aSQLScript, "Stand-in SQL Script", "folder-new");
    };
    const auto main = CreateForm<TMain>();
    Focus("");
    const QStringList onDatabase = MenuTexts("Database Tools");
    EXPECT_TRUE(onDatabase.contains("Stand-in SQL Editor")) << onDatabase.join(", ").toStdString();
    EXPECT_TRUE(onDatabase.contains("Stand-in SQL Script")) << onDatabase.join(", ").toStdString();
    Window->FocusNode(Window->Tree.FindHostNode("Test"));
    // On the host the script command stays and the editor command goes, as the latter needs one
    // particular database.
    const QStringList onHost = MenuTexts("Server Tools");
    EXPECT_FALSE(onHost.contains("Stand-in SQL Editor")) << onHost.join(", ").toStdString();
    EXPECT_TRUE(onHost.contains("Stand-in SQL Script")) << onHost.join(", ").toStdString();
}

TEST_F(ExplorerCommands, AFavoriteFolderNamedLikeAnotherButForCaseGetsANumber)
{
    Connect();
    for (const QString name : {"Daily", "DAILY", "daily"}) {
        Focus("Favorite Objects");
        Dialogs.ExpectInput("New folder name", name);
        Ui->Press("Ctrl+Shift+F");
    }
    // Names that differ only in case count as equal, so each later folder gets the next free
    // number behind it. The typed case is kept, which gives Daily, DAILY1 and daily2.
    EXPECT_EQ(Children("Favorite Objects"), (QStringList{"Daily", "DAILY1", "daily2"}));
}

TEST_F(ExplorerCommands, TakesFavoritesAndTabsAlongToANewAlias)
{
    // This alias and the next one prepare a clash. When the group Test becomes Prod, test_taken
    // would turn into Prod_taken, which is in use here on another host, so test_taken has to keep
    // its alias.
    Register("Prod_taken", Sandbox).Host = "Other";
    TOraDatabase& clashing = Register("test_taken", Sandbox);
    clashing.Host = "Test";
    Reroute(routes::explorer::EditRegistration, [](TOraDatabase& database, int) {
        database.Alias = "test#2";
        return TRegistrationEdit();
    });
    Connect();
    // The folder's name contains a backslash, which separates keys in the registry path. It has to
    // be written in another form and read back as one folder, not as two nested ones.
    Dialogs.ExpectInput("New folder name", "a\\b").ExpectInput("DB group name", "Prod");
    Focus("Favorite Objects");
    Choose("New Sub Folder...");
    Window->DragDrop.GetDropAction({&Node(Tables + "/EMP")}, &Node("Favorite Objects/a\\b"))();
    Window->Tabs.NewTabFromNode(Node(Tables), "Tables");
    // The favourite queries' folders and the windows' places are kept under the alias too.
    const TRegistryKey queries(Server().GetFavoriteFoldersKey());
    const TRegistryKey forms(Server().GetDBFormsRegistryKey());
    for (const TRegistryKey& key : {queries, forms})
        key.SubKey("ORCL").WriteString("Kept", "yes");
    Focus("");
    Choose("Database Registration Info...");
    const TRegistryKey projects(Server().GetProjectsRegistryKey());
    // The alias test#2 is stored under the key test##2, so the hash is doubled. The old key ORCL
    // must be gone, as leaving it would keep the favourites twice.
    EXPECT_EQ(projects.SubKeyNames(), QStringList{"test##2"});
    for (const TRegistryKey& key : {queries, forms})
        EXPECT_EQ(key.SubKey("test##2").ReadString("Kept"), "yes") << key.Path().toStdString();

    Window->FocusNode(Window->Tree.FindHostNode("Test"));
    Choose("Rename Database Group \"Test\"...");
    // Renaming the group changes the alias a second time, from test#2 to Prod#2, and what is
    // stored follows again.
    EXPECT_EQ(projects.SubKeyNames(), QStringList{"Prod##2"});
    EXPECT_EQ(*clashing.Alias, "test_taken");
    Restart();
    Connect();
    EXPECT_EQ(Children("Favorite Objects/a\\b"), QStringList{"SCOTT.EMP"});
    // The tab made before the two renames is the last group. It remembers a path through the host
    // and alias, so it finds its tables only if that path was renamed as well.
    Window->NavBar->SetActiveGroup(Window->NavBar->Groups().last());
    Window->Tabs.LoadActiveTab();
    EXPECT_TRUE(TopRows().contains("EMP"));
}

TEST_F(ExplorerCommands, NamesANewTabAfterTheNodeItStartsFrom)
{
    Connect();
    Ui->Click("aShowTblSubObjs");
    // The proposal names the node and then what it belongs to: the owner for a folder of a schema,
    // the table for a folder below a table, and the database last.
    for (const auto& [path, name] : {std::pair{QString(), "ORCL database"},
                                     {"Schemas", "Schemas [ORCL]"},
                                     {Tables, "Tables of SCOTT  [ORCL]"},
                                     {Tables + "/EMP", "EMP Table [ORCL]"},
                                     {Tables + "/EMP/Fields", "Fields [EMP] [ORCL]"}}) {
        Focus(path);
        QString proposed;
        // Reads the proposal and cancels the box, so each pass leaves the tabs as they were and
        // the next one starts alike.
        Dialogs.Expect("TInputForm", [&](TDriver& ui) { proposed = ui.Text("edValue"), ui.Press("Escape"); });
        Choose("New Tab from Here...");
        EXPECT_EQ(proposed, name);
    }
    // Each was cancelled, and left no tab.
    EXPECT_EQ(Window->NavBar->Groups().size(), 2);
}

TEST_F(ExplorerCommands, AHostChangedInTheRegistrationMovesTheDatabaseAndItsTab)
{
    Reroute(routes::explorer::EditRegistration, [](TOraDatabase& database, int) {
        database.Host = "Other";
        return TRegistrationEdit();
    });
    Connect();
    Window->Tabs.NewTabFromNode(Node("Schemas"), "Schemas");
    Window->Tabs.ShowAllDatabases();
    Focus("");
    Choose("Database Registration Info...");
    // The database was the only one on Test, so the old group disappears and Other takes its
    // place.
    EXPECT_EQ(TopRows(), QStringList{"Other"});
    // The tab keeps its path as lines with the host first and the alias second. Without an update
    // it would go on looking below the old host after the next start.
    const TRegistryKey stored(Server().GetFormsRegistryKey() + "\\DBExplorer\\Tabs\\Tab0");
    EXPECT_TRUE(stored.ReadString("PathStr").startsWith("Other\r\nORCL\r\n"))
        << stored.ReadString("PathStr").toStdString();
}

TEST_F(ExplorerCommands, AfterAnUnregistrationTheFocusGoesToTheNextDatabaseElseThePreviousOne)
{
    for (const char* alias : {"Beta", "Gamma"})
        Register(alias, Sandbox).Host = "Test";
    Window->Tree.RebuildDatabaseNodes();
    // Beta is followed by Gamma, which takes the focus. Gamma is then the last of the group, so
    // the focus goes back to ORCL before it.
    for (const auto& [alias, next] : {std::pair{"Beta", "Gamma"}, {"Gamma", "ORCL"}}) {
        Window->FocusNode(Window->Tree.FindDatabaseNode(dmGlobal().GetDatabases().FindByAlias(alias)));
        Dialogs.ExpectMessage("Unregister database", ModalResult::Yes);
        Ui->Click("aUnregisterDb");
        EXPECT_EQ(FocusedText(), next) << alias;
    }
}

TEST_F(ExplorerCommands, RegistersOneDatabaseOrAnyNumberOfAHost)
{
    QList<bool> modes;
    Reroute(routes::explorer::AskRegistrations, [&](const TOraDatabase*, bool single) {
        modes << single;
        return TNewRegistrations();
    });
    Focus("");
    for (const char* command : {"Register Database...", "Register Host..."})
        Choose(command);
    // The flag tells the wizard whether one database is to be registered. Registering a host
    // passes false, so several may come back.
    EXPECT_EQ(modes, (QList<bool>{true, false}));
}

TEST_F(ExplorerCommands, TheWizardAskedForByAliasOrHostStartsFromThatDatabaseOrTheHostsLast)
{
    QStringList starts;
    Reroute(routes::explorer::AskRegistrations, [&](const TOraDatabase* start, bool) {
        starts << (start ? *start->Alias : QString("none"));
        return TNewRegistrations();
    });
    Register("Other", Sandbox).Host = "Prod";
    for (const char* alias : {"Beta", "Gamma"})
        Register(alias, Sandbox).Host = "Test";
    Window->Tree.RebuildDatabaseNodes();
    Focus("");
    // Test alone gives its last database, Gamma. Beta wins over the host Prod beside it, so the
    // alias goes before the host. An unknown host gives no start at all, and with neither given
    // the focused ORCL is used.
    const std::pair<QString, QString> asked[] = {{"Test", ""}, {"Prod", "Beta"}, {"Nowhere", ""}, {"", ""}};
    for (const auto& [host, alias] : asked)
        Window->Registrations.ShowRegistrationWizard(true, host, alias);
    EXPECT_EQ(starts, (QStringList{"Gamma", "Beta", "none", "ORCL"}));
}

TEST_F(ExplorerCommands, SettlesAliasClashesAndUnregisters)
{
    Reroute(routes::explorer::AskRegistrations, [](const TOraDatabase*, bool) {
        TNewRegistrations registrations;
        // Of the three new registrations the first and the last clash with the existing ORCL
        // whatever their case, while New is free.
        for (const char* alias : {"orcl", "New", "ORCL"}) {
            registrations.push_back(Server().CreateDatabase());
            registrations.back()->Alias = alias;
        }
        return registrations;
    });
    // The first clash is skipped and the offer to skip all accepted, so the second clash brings no
    // question. New is still registered, which makes two databases, and it has the focus when the
    // last question comes.
    Dialogs.ExpectMessage("'orcl' is already registered", [](TDriver& ui) { ui.Click("buCustom1"); })
        .ExpectMessage("skip all", ModalResult::Yes)
        .ExpectMessage("Unregister database 'New'?", ModalResult::Yes);
    Ui->Click("aRegisterDB");
    EXPECT_EQ(dmGlobal().GetDatabases().Count(), 2);
    Ui->Click("aUnregisterDb");
    EXPECT_EQ(Server().Databases(), QList{&Database});
    EXPECT_EQ(TopRows(), QStringList{"Test"});
    // It is gone from what is stored too, so it stays gone after the registrations are read again.
    dmGlobal().ReloadRepository();
    ASSERT_EQ(dmGlobal().GetDatabases().Count(), 1);
    EXPECT_EQ(*dmGlobal().GetDatabases()[0].Alias, "ORCL");
}

TEST_F(ExplorerCommands, UnregistersTheGroupOfADatabaseAndNothingForOneWithoutAGroup)
{
    TOraDatabase& loose = Register("Loose", Sandbox);
    TOraDatabase& stray = Register("Stray", Sandbox);
    TOraDatabase& production = Register("Production", Sandbox);
    // Both databases are without a host, yet they do not form a group. The command must be off on
    // either, or it would treat the missing host as something that they share.
    loose.Host = stray.Host = "";
    production.Host = "Prod";
    // The same group whatever the case.
    Register("Reports", Sandbox).Host = "PROD";
    Window->Tree.RebuildDatabaseNodes();
    Window->MainTree->SetFocusedNode(Window->Tree.FindDatabaseNode(&loose));
    EXPECT_FALSE(Ui->IsEnabled("aUnregisterHost"));

    Dialogs.ExpectMessage("unregister database group 'Prod'?", ModalResult::Yes);
    Window->MainTree->SetFocusedNode(Window->Tree.FindDatabaseNode(&production));
    Ui->Click("aUnregisterHost");
    // One question covers the whole group, so Reports on PROD goes along with Production on Prod.
    // The two without a host and ORCL stay.
    EXPECT_EQ(Server().Databases(), (QList<TOraDatabase*>{&Database, &loose, &stray}));
}

TEST_F(ExplorerCommands, MovesADraggedDatabaseIntoAGroupOnlyWhenGroupsAreShown)
{
    TOraDatabase& other = Register("Other", Sandbox);
    other.Host = "Prod";
    // Looks up both nodes at each call, because switching the groups on or off builds the tree
    // anew.
    const auto drag = [&] { Window->DragDrop.GetDropAction({Window->Tree.FindDatabaseNode(&other)}, &Node(""))(); };
    // With the groups hidden a drop changes the order at most, and the host of Other stays Prod.
    // After they are shown again the same drag moves it to Test, and the empty group Prod goes.
    Ui->Click("aShowHosts");
    drag();
    EXPECT_EQ(TopRows(), (QStringList{"Other", "ORCL"}));
    EXPECT_EQ(*other.Host, "Prod");
    Ui->Click("aShowHosts");
    drag();
    EXPECT_EQ(TopRows(), QStringList{"Test"});
}

TEST_F(ExplorerCommands, ADropGoesOnlyWhereItCanBeDone)
{
    MakeWorkAndInnerFolders();
    // Asks only whether a drop would be accepted and does not carry it out, so the cases below
    // leave the tree as it is and do not depend on each other.
    const auto drops = [&](const TTreeNode::List& nodes, TTreeNode* target) {
        return bool(Window->DragDrop.GetDropAction(nodes, target));
    };
    // A folder goes into none of its own folders, nor into itself.
    ASSERT_EQ(Children("Favorite Objects/Work"), QStringList{"Inner"});
    EXPECT_FALSE(drops({&Node("Favorite Objects/Work")}, &Node("Favorite Objects/Work/Inner")));
    EXPECT_FALSE(drops({&Node("Favorite Objects/Work")}, &Node("Favorite Objects/Work")));
    EXPECT_TRUE(drops({&Node("Favorite Objects/Work/Inner")}, &Node("Favorite Objects")));
    // The folders of queries take queries only.
    EXPECT_FALSE(drops({&Node(Tables + "/A")}, &Node("Favorite Queries")));
    EXPECT_FALSE(drops({&Node("Favorite Objects/Work/Inner")}, &Node("Favorite Queries")));
    // and a folder of queries goes into no folder of objects.
    Favorites().AddFolder(Database, "Daily");
    EXPECT_FALSE(drops({&Node("Favorite Queries/Daily")}, &Node("Favorite Objects/Work")));

    // One object, dropped on another database that is connected, is duplicated there.
    QList<TObjectKey> duplicated;
    routes::DuplicateObjectTo = [&](const TObjectKey& object, TOraDatabase&) { duplicated << object; };
    TOraDatabase& other = Register("Other", Sandbox);
    Window->Tree.RebuildDatabaseNodes();
    TTreeNode* target = Window->Tree.FindDatabaseNode(&other);
    ASSERT_NE(target, nullptr);
    EXPECT_FALSE(drops({&Node(Tables + "/A")}, target)) << "before it is connected";
    // Three conditions have to meet: the target is connected, a single object is dragged, and a
    // route for duplicating exists. Before this line the first one is missing, and two tables
    // break the second.
    other.ConnectOrThrow();
    EXPECT_FALSE(drops({&Node(Tables + "/A"), &Node(Tables + "/AA")}, target)) << "two objects";
    EXPECT_TRUE(drops({&Node(Tables + "/A")}, target));
    routes::DuplicateObjectTo = nullptr;
}

TEST_F(ExplorerCommands, AFavoriteIsFiledOnlyIntoAnotherSubFolder)
{
    MakeWorkAndInnerFolders();
    Window->DragDrop.GetDropAction({&Node(Tables + "/A")}, &Node("Favorite Objects/Work"))();
    ASSERT_EQ(Children("Favorite Objects/Work"), (QStringList{"Inner", "SCOTT.A"}));
    const struct {
        QString dragged, target;
        bool accepted;
    } cases[] = {
        {"Favorite Objects/Work/SCOTT.A", "Favorite Objects/Work/Inner", true},
        {"Favorite Objects/Work/SCOTT.A", "Favorite Objects/Work", false},
        {"Favorite Objects/Work/Inner", "Favorite Objects/Work", false},
        {"Favorite Objects/Work", "Favorite Objects", false},
        {"Favorite Objects/Work/SCOTT.A", "Favorite Objects", false},
        {Tables + "/AA", "Favorite Objects", false},
        {Tables + "/AA", "Favorite Objects/Work/Inner", true},
    };
    // The actions are tested for being there and not run, so every case sees the same folders. A
    // favourite is refused by the folder it is in already, and the top of the section takes no
    // single object.
    for (const auto& [dragged, target, accepted] : cases)
        EXPECT_EQ(bool(Window->DragDrop.GetDropAction({&Node(dragged)}, &Node(target))), accepted)
            << dragged.toStdString() << " onto " << target.toStdString();
}

TEST_F(ExplorerCommands, AFavoriteFolderStaysOutOfAFolderHoldingOneNamedLikeItButForCase)
{
    MakeWorkAndInnerFolders();
    Dialogs.ExpectInput("New folder name", "inner");
    Focus("Favorite Objects");
    Choose("New Sub Folder...");
    ASSERT_EQ(Children("Favorite Objects"), (QStringList{"inner", "Work"}));
    // The drop is carried out here but ends without a move, because inner and Inner count as the
    // same name. The focus goes to the folder in the way, which shows the user why nothing moved.
    Window->DragDrop.GetDropAction({&Node("Favorite Objects/inner")}, &Node("Favorite Objects/Work"))();
    EXPECT_EQ(Children("Favorite Objects"), (QStringList{"inner", "Work"}));
    EXPECT_EQ(Children("Favorite Objects/Work"), QStringList{"Inner"});
    EXPECT_EQ(Window->GetFocusedTreeNode(), &Node("Favorite Objects/Work/Inner"));
}

TEST_F(ExplorerCommands, FavoriteObjectsNamedAlikeButForCaseAreTwo)
{
    // In Oracle the quoted name a and the unquoted one, folded to A, are two tables. Objects are
    // therefore compared with their case, unlike the names of folders, which the user chooses
    // freely.
    Sandbox.Execute(R"(CREATE TABLE a (n NUMBER); CREATE TABLE "a" (n NUMBER);)");
    Connect();
    Dialogs.ExpectInput("New folder name", "Work");
    Focus("Favorite Objects");
    Choose("New Sub Folder...");
    Window->DragDrop.GetDropAction({&Node(Tables + "/A"), &Node(Tables + "/a")}, &Node("Favorite Objects/Work"))();
    EXPECT_EQ(Children("Favorite Objects/Work"), (QStringList{"SCOTT.a", "SCOTT.A"}));
}

TEST_F(ExplorerCommands, RemovingSeveralFavoritesNamesNoneOfThem)
{
    MakeWorkAndInnerFolders();
    Window->DragDrop.GetDropAction({&Node(Tables + "/A"), &Node(Tables + "/AA")}, &Node("Favorite Objects/Work"))();
    const QString work = "Favorite Objects/Work/";
    Focus(work + "SCOTT.A");
    EXPECT_EQ(Window->FavoriteItems.aDeleteObject->text(), "Remove 'SCOTT.A' from Favorite Objects");
    // The caption names an object only when it is the single one chosen. With two, naming the
    // focused one would promise to remove less than is really selected.
    Window->MainTree->SetSelectedNodes({&Node(work + "SCOTT.A"), &Node(work + "SCOTT.AA")});
    Window->Actions()->Update();
    EXPECT_EQ(Window->FavoriteItems.aDeleteObject->text(), "Remove Object");
}

TEST_F(ExplorerCommands, RemoveIsOfferedOnAFavoriteButNotOnTheFavoriteFoldersAndEditOnAFavoriteQueryAlone)
{
    Reroute(routes::explorer::EditFavoriteQuery, [](TExplorerObject&, bool) { return true; });
    Sandbox.Execute(ThreeTables);
    Connect();
    Dialogs.ExpectInput("New folder name", "Work");
    Focus("Favorite Objects");
    Choose("New Sub Folder...");
    Focus("Favorite Queries");
    Choose("New Favorite Query");
    Window->DragDrop.GetDropAction({&Node(Tables + "/A")}, &Node("Favorite Objects/Work"))();
    // Only a favourite query is edited as one.
    const struct {
        QString node;
        bool removable;
        bool editable;
    } cases[] = {
        {"Favorite Objects", false, false},          {"Favorite Queries", false, false},
        {"Favorite Objects/Work", true, false},      {"Favorite Objects/Work/SCOTT.A", true, false},
        {"Favorite Queries/New_Query1", true, true}, {Tables + "/A", false, false},
    };
    // The two expectations are separate: a folder or an object can be removed but not edited, a
    // query can be both, and the section headings and a table outside the favourites can be
    // neither.
    for (const auto& [node, removable, editable] : cases) {
        Focus(node);
        EXPECT_EQ(Ui->IsEnabled("aDeleteObject"), removable) << node.toStdString();
        EXPECT_EQ(Ui->IsEnabled("aEditFavorite"), editable) << node.toStdString();
    }
}

TEST_F(ExplorerCommands, AnotherLanguageRenamesTheFoldersOfKindsAndNotThoseOfTheUser)
{
    MakeWorkAndInnerFolders();
    // Sets the captions again as a change of language does. Work is a folder of the same kind as
    // its section, so a rule by kind alone would overwrite the user's name with the caption of
    // that kind.
    Window->Tree.RecaptionFolders();
    EXPECT_EQ(Children("Favorite Objects"), QStringList{"Work"});
    EXPECT_EQ(Children("").first(), "Schemas");
}

TEST_F(ExplorerCommands, FavoriteObjectFoldersAreKeptAsMadeRenamedAndRemoved)
{
    const struct {
        QString node, command;
        QStringList kept;
    } steps[] = {
        {"Favorite Objects", "New Sub Folder...", {"Work"}},
        {"Favorite Objects/Work", "Rename Folder...", {"Work"}},
        {"Favorite Objects/Work", "Rename Folder...", {"Weekly"}},
        {"Favorite Objects/Weekly", "Remove Folder 'Weekly'", {}},
    };
    // A blank name is refused.
    Dialogs.ExpectInput("New folder name", "Work")
        .ExpectInput("new name", "  ")
        .ExpectMessage("Object name is not specified.")
        .ExpectInput("new name", "Weekly")
        .ExpectMessage("delete folder 'Weekly'?");
    // Each step is followed by a restart, so the next one works on what was stored and not on the
    // tree left from before. The refused blank name is one of the steps and has to leave Work as
    // it was.
    for (const auto& [node, command, kept] : steps) {
        Connect();
        Focus(node);
        Choose(command);
        Restart();
        Connect();
        EXPECT_EQ(Children("Favorite Objects"), kept) << command.toStdString();
    }
}

TEST_F(ExplorerCommands, AFavoriteQueryMovedOntoAFolderHoldingItsNameStaysWhereItWas)
{
    int made = 0;
    Reroute(routes::explorer::EditFavoriteQuery, [&made](TExplorerObject& query, bool) {
        // Counts the queries in their text, so the one at the top holds select 1 and the one in
        // Daily holds select 2. Both get the same name, which is unique only within its folder.
        return query.EditExtras().SQL = QString("select %1").arg(++made), true;
    });
    Connect();
    Dialogs.ExpectInput("New folder name", "Daily");
    Focus("Favorite Queries");
    Choose("New Favorite Query");
    Focus("Favorite Queries");
    Choose("New Sub Folder...");
    Focus("Favorite Queries/Daily");
    Choose("New Favorite Query");
    Window->DragDrop.GetDropAction({&Node("Favorite Queries/New_Query1")}, &Node("Favorite Queries/Daily"))();
    // Had the move gone ahead, one of the two texts would be lost. Both are still in their places,
    // and the focus goes to the query that already holds the name.
    EXPECT_EQ(Favorites().FindFavorite(Database, "", "New_Query1").value().Extras().SQL, "select 1");
    EXPECT_EQ(Favorites().FindFavorite(Database, "Daily", "New_Query1").value().Extras().SQL, "select 2");
    EXPECT_EQ(Window->MainTree->FocusedNode(), &Node("Favorite Queries/Daily/New_Query1"));
    // A query is no folder to move another into.
    EXPECT_FALSE(Window->DragDrop.GetDropAction({&Node("Favorite Queries/Daily/New_Query1")},
                                                &Node("Favorite Queries/New_Query1")));
}

TEST_F(ExplorerCommands, RenamingAGroupTakesAlongItsDatabasesWhateverTheCaseOfTheirHost)
{
    // The alias begins with the group's name in another case, and so does the host. After the
    // rename both have to follow, which turns test Other into Production Other.
    TOraDatabase& other = Register("test Other", Sandbox);
    other.Host = "TEST";
    Window->Tree.RebuildDatabaseNodes();
    // The blank name is refused with a message and leaves the host as it was, so the second rename
    // starts from the same group and the same menu caption.
    Dialogs.ExpectInput("DB group name", "  ")
        .ExpectMessage("Wrong DB group name")
        .ExpectInput("DB group name", "Production");
    Window->FocusNode(Window->Tree.FindHostNode("Test"));
    Choose("Rename Database Group \"Test\"...");
    EXPECT_EQ(*Database.Host, "Test");
    Choose("Rename Database Group \"Test\"...");
    EXPECT_EQ(*Database.Host, "Production");
    EXPECT_EQ(*other.Host, "Production");
    // An alias that names the group names the new one, whatever the length of either.
    EXPECT_EQ(*other.Alias, "Production Other");
}

TEST_F(ExplorerCommands, ADatabasesMenuOffersTheTestOfItsConnectionAndTheTreeKeepsItsOwnKeysWithCtrlShift)
{
    const QString test = "Test Connection (Reconnect)";
    Window->FocusNode(Window->Tree.FindHostNode("Test"));
    // A host group has no connection of its own to test. On the database the command stands both
    // before and after connecting, which is why it is looked for twice.
    EXPECT_FALSE(MenuTexts().contains(test));
    Focus("");
    EXPECT_TRUE(MenuTexts().contains(test));
    Connect();
    Focus("");
    EXPECT_TRUE(MenuTexts().contains(test));
    // Ctrl+Shift with a key that the explorer keeps for nothing of its own is the tree's: End goes to the last row,
    // as it does alone.
    const auto end = [&](Qt::KeyboardModifiers modifiers) {
        Focus("Schemas");
        QTest::keyClick(Window->MainTree, Qt::Key_End, modifiers);
        return FocusedText();
    };
    const QString last = end(Qt::NoModifier);
    EXPECT_NE(last, "Schemas");
    EXPECT_EQ(end(Qt::ControlModifier | Qt::ShiftModifier), last);
}

TEST_F(ExplorerCommands, TestsAConnectionForRealAndDisconnectsADatabaseWithoutANode)
{
    Dialogs.ExpectMessage("Connected!").ExpectMessage("ORA-12541");
    Ui->Click("aTestConnect");
    // The sandbox now refuses logons with this error, while the first test got through. A test
    // that only looked at the stored state would say Connected! again and fail here.
    Sandbox.RefuseLogons(12541);
    Ui->Click("aTestConnect");
    Sandbox.RefuseLogons(0);

    // Registered and connected without rebuilding the tree, so no node stands for it.
    // Disconnecting must work from the database itself, and the session count of 0 shows that the
    // connection tests left no session behind either.
    TOraDatabase& unseen = RegisterConnected("Unseen", Sandbox);
    EXPECT_TRUE(Window->DisconnectDatabase(unseen));
    EXPECT_EQ(Sandbox.SessionCount(), 0);
}

TEST_F(ExplorerCommands, AbortingOrClosingTheAliasClashRegistersNoneOfTheRest)
{
    Reroute(routes::explorer::AskRegistrations, [](const TOraDatabase*, bool) {
        TNewRegistrations registrations;
        // New comes after the clash and would be free to register. It must still be left out, as
        // giving up at the clash ends the whole list and not just the one entry.
        for (const char* alias : {"orcl", "New"})
            registrations.emplace_back(Server().CreateDatabase())->Alias = QString(alias);
        return registrations;
    });
    const std::pair<const char*, TDialogScript::Steps> answers[] = {
        {"Abort", [](TDriver& ui) { ui.Click("buCustom3"); }},
        {"closed", [](TDriver& ui) { ui.Press("Escape"); }},
    };
    for (const auto& [answer, steps] : answers) {
        Dialogs.ExpectMessage("'orcl' is already registered", steps);
        Ui->Click("aRegisterDB");
        EXPECT_TRUE(Dialogs.IsDone()) << answer;
        EXPECT_EQ(Server().Databases(), QList{&Database}) << answer;
    }
}

TEST_F(ExplorerCommands, RemovingFavoritesAsksAboutWhatIsChosenAndACancelKeepsIt)
{
    MakeWorkAndInnerFolders();
    Window->DragDrop.GetDropAction({&Node(Tables + "/A"), &Node(Tables + "/AA")}, &Node("Favorite Objects/Work"))();
    Favorites().AddFolder(Database, "Daily");
    const QString work = "Favorite Objects/Work/";
    // The question depends on what is chosen: one object is named, several are counted, and a
    // folder is asked about in the words of its section.
    const struct {
        QStringList nodes;
        QString question;
    } cases[] = {
        {{work + "SCOTT.A"}, "Remove 'SCOTT.A' from Favorite Objects"},
        {{work + "SCOTT.A", work + "SCOTT.AA"}, "Are you sure to remove 2 selected objects from the Favorite Objects?"},
        {{work + "Inner"}, "Are you sure to delete folder 'Inner'?"},
        {{"Favorite Queries/Daily"}, "Are you sure you wish to delete folder 'Daily'?"},
    };
    for (const auto& [nodes, question] : cases) {
        Focus(nodes.first());
        TTreeNode::List selected;
        for (const QString& node : nodes)
            selected.push_back(&Node(node));
        Window->MainTree->SetSelectedNodes(selected);
        Window->Actions()->Update();
        Dialogs.ExpectMessage(question, ModalResult::Cancel);
        Window->FavoriteItems.aDeleteObject->trigger();
        EXPECT_TRUE(Dialogs.IsDone()) << question.toStdString();
    }
    // After the restart the folders are read from the store, so a cancelled removal that had been
    // saved already would show here.
    Restart();
    Connect();
    EXPECT_EQ(Children("Favorite Objects/Work"), (QStringList{"Inner", "SCOTT.A", "SCOTT.AA"}));
    EXPECT_EQ(Children("Favorite Queries"), QStringList{"Daily"});
}

TEST_F(ExplorerCommands, AReportRenamedToATakenNameGetsAFreeOneOnlyWhenTheUserAgrees)
{
    Sandbox.Execute("CREATE TABLE quillon_reports (id NUMBER, repalias VARCHAR2(100), repname VARCHAR2(100), "
                    "source BLOB); INSERT INTO quillon_reports (id, repname) VALUES (1, 'Sales');"
                    "INSERT INTO quillon_reports (id, repname) VALUES (2, 'Costs');");
    Connect();
    // Answered No, the report stays Costs. Answered Yes, it becomes Sales1, the first free name
    // after the taken Sales. The refusal has to come first, as the second pass needs a report
    // still called Costs.
    for (const auto& [answer, reports] : {std::pair{ModalResult::No, QStringList{"Costs", "Sales"}},
                                          {ModalResult::Yes, QStringList{"Sales", "Sales1"}}}) {
        Dialogs.ExpectInput("Costs", "Sales")
            .ExpectMessage("The report 'Sales' already exists in the database 'ORCL'.", answer);
        Focus("Reports/Costs");
        Ui->Press("Ctrl+R");
        EXPECT_TRUE(Dialogs.IsDone());
        EXPECT_EQ(Children("Reports"), reports);
    }
}

TEST_F(ExplorerCommands, DroppingAMaterializedViewTakesItsTableOutOfTheTree)
{
    Sandbox.Execute("CREATE MATERIALIZED VIEW dept_mv AS SELECT * FROM dept;");
    Connect();
    Settings.GetConfirmations().DropObject = false;
    // Oracle keeps the rows of a materialized view in a table of the same name, which the tree
    // lists among the tables. It goes with the view, so the Tables folder has to change although
    // no table was dropped.
    ASSERT_TRUE(Children(Tables).contains("DEPT_MV"));
    Focus("Schemas/SCOTT/Materialized Views/DEPT_MV");
    Ui->Press("Shift+Del");
    EXPECT_FALSE(Children(Tables).contains("DEPT_MV"));
}

TEST_F(ExplorerCommands, TextDroppedOnAFavoriteQueryAndCancelledMakesNoQueryAndChangesNone)
{
    // The query's editor would confirm if it were reached. Only the cancelled question can
    // therefore be what keeps the text and the number of queries as they were.
    Reroute(routes::explorer::EditFavoriteQuery, [](TExplorerObject&, bool) { return true; });
    Connect();
    Favorites().AddFavorite(MakeFavoriteQuery(Database, {}, "Daily", "SELECT 1 FROM DUAL", false));
    Dialogs.ExpectMessage("Append to existing Favorite Query?", ModalResult::Cancel);
    Window->FavoriteItems.DropText(Node("Favorite Queries/Daily"), "select 2 from dual");
    EXPECT_EQ(Children("Favorite Queries"), QStringList{"Daily"});
    EXPECT_EQ(Favorites().FindFavorite(Database, {}, "Daily").value().Extras().SQL, "SELECT 1 FROM DUAL");
}

TEST_F(ExplorerCommands, ANewFavoriteQueryWhoseEditorIsCancelledIsNotKept)
{
    // False stands for an editor closed without confirming. The new query must then be neither in
    // the tree nor in the store, so it may not be saved before the editor returns.
    Reroute(routes::explorer::EditFavoriteQuery, [](TExplorerObject&, bool) { return false; });
    Connect();
    Focus("Favorite Queries");
    Choose("New Favorite Query");
    EXPECT_TRUE(Children("Favorite Queries").isEmpty());
    EXPECT_TRUE(Favorites().LoadFavorites(Database).Queries.isEmpty());
}

TEST_F(GalleryNewObject, Dialog)
{
    // Each kind of the database gets a function for creating it, since the dialog lists only what
    // can be made. Without them the picture would show an empty list.
    for (const ObjectKind kind : Server().CollectChildKinds(Database))
        ClassFactory().RegisterEditor(kind, {{}, [](const TNewObjectRequest&) {}});
    Connect();
    SavePicture(*CreateForm<TfmNewObject>(&Database), "explorer-new-object");
}

} // namespace
} // namespace quillon::test
