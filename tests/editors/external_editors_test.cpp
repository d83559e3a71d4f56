/*
 * Drives the editor windows for synonyms, directories, libraries and database links through their
 * widgets, then checks the SQL they send, the nodes they report and the messages they raise. A
 * test takes a window from New or Open, fills fields by widget name, clicks aCompile and compares
 * Sent() with the expected statements. Sent() returns what was sent since it was last read, so
 * each read starts a fresh count. A message or dialog has to be queued in a TDialogScript before
 * the click that raises it. The suite names are aliases of one fixture, TEditorTest, which
 * supplies the database, the sandbox and the explorer record.
 */
#include "editors/external/database_link_editor.h"
#include "editors/external/directory_editor.h"
#include "editors/external/library_editor.h"
#include "editors/external/synonym_editor.h"
#include "editors/framework/routes.h"
#include "editors/framework/select_object_dialog.h"
#include "editors/support/editor_test.h"
#include "metadata/support/grammar.h"

#include <QTemporaryDir>

namespace quillon::test {
namespace {

using ::testing::ElementsAre;
using ::testing::Not;

using SynonymEditor = TEditorTest;

TEST_F(SynonymEditor, CreatesChangesAndDropsASynonym)
{
    TDriver ui = New(ObjectKind::Synonym);
    EXPECT_EQ(ui.Text("edName"), "SYNONYM1");
    // The blank, the quotes and the tab around the name must not reach the statement: the typed
    // text comes out as plain EMP in SCOTT.EMP.
    ui.Set("cbObjSchema", "SCOTT").Type("edObject", " \"EMP\"\t");
    ui.Click("aCompile");
    EXPECT_THAT(Sent(), ElementsAre("CREATE SYNONYM SCOTT.SYNONYM1 FOR SCOTT.EMP"));
    EXPECT_EQ(Explored.Nodes, QStringList{"add SCOTT.SYNONYM1"});
    // After the create the window stands for a stored object, so the controls that decide its
    // identity are locked, while the target stays open to change.
    EXPECT_FALSE(ui.IsEnabled("edName"));
    EXPECT_FALSE(ui.IsEnabled("cbPublicSynonym"));

    TDriver opened = Open(ObjectKind::Synonym, "SCOTT.SYNONYM1");
    // Opening an object that already has a window returns that window, so two editors never hold
    // different edits of this synonym.
    EXPECT_EQ(&opened.Window(), &ui.Window());
    // A successful compile leaves nothing unsaved, so CloseQuery agrees at once and sends nothing.
    EXPECT_TRUE(dynamic_cast<TfmSynonymView&>(ui.Window()).CloseQuery());
    EXPECT_EQ(Sent(), QStringList());
    // The same window now writes CREATE OR REPLACE, because its synonym exists. Only the object is
    // retyped; SCOTT is kept from the first compile.
    ui.Type("edObject", "DEPT").Click("aCompile");
    EXPECT_THAT(Sent(), ElementsAre("CREATE OR REPLACE SYNONYM SCOTT.SYNONYM1 FOR SCOTT.DEPT"));
    EXPECT_TRUE(dynamic_cast<TfmSynonymView&>(ui.Window()).tsDependencies->TabVisible());
}

TEST_F(SynonymEditor, TheObjectPickedInTheSelectorBringsItsSchema)
{
    // Gives the selector a table to find outside the user's own schema. Statements run by Prepare
    // do not count in Sent().
    Prepare({"CREATE TABLE HR.UNITS (N NUMBER)"});
    TDriver ui = New(ObjectKind::Synonym);
    TDialogScript dialogs;
    // The handler is queued first because it works inside the click on btSelect: it picks the row
    // and confirms before that click returns.
    dialogs.Expect<TfmOraSelDBObject>([](TDriver& selector) {
        EXPECT_EQ(selector.Text("cbSchema"), "SCOTT") << "the synonym's own schema stands for the default";
        selector.Set("cbSchema", "HR");
        auto& objects = selector.Find<QListView>("lvObj");
        const QModelIndexList units =
            objects.model()->match(objects.model()->index(0, 0), Qt::DisplayRole, "UNITS", 1, Qt::MatchExactly);
        // Guards units[0] against an empty match, for instance when the list was not refilled for
        // HR. The assertion leaves only this handler, not the whole test.
        ASSERT_EQ(units.size(), 1);
        objects.setCurrentIndex(units[0]);
        selector.Click("buOK");
    });
    ui.Click("btSelect");
    EXPECT_TRUE(dialogs.IsDone());
    EXPECT_EQ(ui.Text("edObject"), "UNITS");
    EXPECT_EQ(ui.Text("cbObjSchema"), "HR");
    ui.Click("aCompile");
    EXPECT_THAT(Sent(), ElementsAre("CREATE SYNONYM SCOTT.SYNONYM1 FOR HR.UNITS"));
}

TEST_F(SynonymEditor, APublicSynonymNeedsTheSchemaOfItsObject)
{
    TDriver ui = New(ObjectKind::Synonym);
    // Ticking the box moves the synonym to PUBLIC and locks the schema, since the two settings
    // must agree.
    ui.Click("cbPublicSynonym");
    EXPECT_EQ(ui.Text("cbSchema"), "PUBLIC");
    EXPECT_FALSE(ui.IsEnabled("cbSchema"));
    ui.Type("edObject", "EMP");
    TDialogScript dialogs;
    // The object schema is still at its default, which stands for the schema of the synonym. For a
    // public synonym that would be PUBLIC, so the compile is refused before anything is sent.
    dialogs.ExpectMessage("There is an error in entry field 'Object schema'.");
    ui.Click("aCompile");
    EXPECT_EQ(Sent(), QStringList());

    // The window was opened for the user's schema but the synonym lands in PUBLIC, which has to be
    // reported. The statement itself names no schema for the synonym; the owner shows only in the
    // explorer node.
    dialogs.ExpectMessage("The \"SYNONYM1\" synonym was moved to the \"PUBLIC\" schema");
    ui.Set("cbObjSchema", "SCOTT").Click("aCompile");
    EXPECT_THAT(Sent(), ElementsAre("CREATE PUBLIC SYNONYM SYNONYM1 FOR SCOTT.EMP"));
    EXPECT_EQ(Explored.Nodes, QStringList{"add PUBLIC.SYNONYM1"});
}

TEST_F(SynonymEditor, BehindALinkTheObjectSchemaMayBeTyped)
{
    // The link has to exist before the window opens, so that FAR is there to be chosen.
    Prepare({"CREATE DATABASE LINK FAR CONNECT TO A IDENTIFIED BY \"b\" USING 'far'"});
    TDriver ui = New(ObjectKind::Synonym);
    auto& editor = dynamic_cast<TfmSynonymView&>(ui.Window());
    // Without a link the schema must come from the list. With a link it belongs to the remote
    // database, whose schemas the local list need not hold, so free text is allowed.
    EXPECT_FALSE(editor.cbObjSchema->isEditable());
    ui.Set("cbDBLink", "FAR");
    EXPECT_TRUE(editor.cbObjSchema->isEditable());
    editor.cbObjSchema->setEditText("HR");
    ui.Type("edObject", "JOBS").Click("aCompile");
    EXPECT_THAT(Sent(), ElementsAre("CREATE SYNONYM SCOTT.SYNONYM1 FOR HR.JOBS@FAR"));
}

TEST_F(SynonymEditor, AnExistingSynonymShowsItsTargetAndKeepsItWhenReplaced)
{
    // ELSEWHERE is a link that the list of links does not hold; the synonym still names it.
    Prepare({"CREATE DATABASE LINK FAR CONNECT TO A IDENTIFIED BY \"b\" USING 'far'",
             "CREATE SYNONYM SCOTT.S_NEAR FOR HR.JOBS", "CREATE SYNONYM SCOTT.S_FAR FOR HR.JOBS@FAR",
             "CREATE SYNONYM SCOTT.S_ELSEWHERE FOR HR.JOBS@ELSEWHERE",
             "CREATE SYNONYM SCOTT.S_REMOTE FOR FARAWAY.JOBS@FAR"});
    // Name is the synonym to open, Link the link its window must show, and Replaced the whole
    // statement expected after the object is changed to REGIONS.
    const struct {
        const char* Name;
        const char* Link;
        const char* Replaced;
    } cases[]{
        {"SCOTT.S_NEAR", "", "CREATE OR REPLACE SYNONYM SCOTT.S_NEAR FOR HR.REGIONS"},
        {"SCOTT.S_FAR", "FAR", "CREATE OR REPLACE SYNONYM SCOTT.S_FAR FOR HR.REGIONS@FAR"},
        {"SCOTT.S_ELSEWHERE", "ELSEWHERE", "CREATE OR REPLACE SYNONYM SCOTT.S_ELSEWHERE FOR HR.REGIONS@ELSEWHERE"},
        // A schema that only the remote database knows is shown all the same.
        {"SCOTT.S_REMOTE", "FAR", "CREATE OR REPLACE SYNONYM SCOTT.S_REMOTE FOR FARAWAY.REGIONS@FAR"}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.Name);
        TDriver ui = Open(ObjectKind::Synonym, test.Name);
        // The expected schema is read out of the expected statement: only S_REMOTE mentions
        // FARAWAY, the other three point into HR.
        EXPECT_EQ(ui.Text("cbObjSchema"), QString(test.Replaced).contains("FARAWAY") ? "FARAWAY" : "HR");
        EXPECT_EQ(ui.Text("edObject"), "JOBS");
        if (*test.Link)
            EXPECT_EQ(ui.Text("cbDBLink"), test.Link);
        // The schema can be typed exactly when the row names a link, the same rule as for a new
        // synonym.
        EXPECT_EQ(dynamic_cast<TfmSynonymView&>(ui.Window()).cbObjSchema->isEditable(), *test.Link != 0);
        // Only the object is typed, so the schema and link in the statement must come from what
        // the window loaded: HR.JOBS@FAR turns into HR.REGIONS@FAR.
        ui.Type("edObject", "REGIONS").Click("aCompile");
        EXPECT_THAT(Sent(), ElementsAre(test.Replaced));
        ui.Window().close();
    }
}

TEST_F(SynonymEditor, UntickingPublicGivesTheSynonymBackToTheUsersSchema)
{
    TDriver ui = New(ObjectKind::Synonym);
    // The first click ticks the box and moves the schema to PUBLIC; the second must undo both the
    // move and the lock. The default object schema then resolves to SCOTT again and the compile
    // goes through.
    ui.Click("cbPublicSynonym").Click("cbPublicSynonym");
    EXPECT_EQ(ui.Text("cbSchema"), "SCOTT");
    EXPECT_TRUE(ui.IsEnabled("cbSchema"));
    ui.Type("edObject", "EMP").Click("aCompile");
    EXPECT_THAT(Sent(), ElementsAre("CREATE SYNONYM SCOTT.SYNONYM1 FOR SCOTT.EMP"));
}

TEST_F(SynonymEditor, ANewSynonymOfThePublicSchemaIsPublicAndKeepsItsSchema)
{
    TDriver ui = New(ObjectKind::Synonym, "PUBLIC");
    EXPECT_TRUE(ui.IsChecked("cbPublicSynonym"));
    EXPECT_EQ(ui.Text("cbSchema"), "PUBLIC");
    EXPECT_FALSE(ui.IsEnabled("cbSchema"));
    // The schema is locked by the tick, but the tick itself can still be taken back because
    // nothing has been created yet.
    EXPECT_TRUE(ui.IsEnabled("cbPublicSynonym"));
}

TEST_F(SynonymEditor, AnExistingSynonymOfAnOldServerIsReadOnly)
{
    // The values sit on both sides of the limit: 89999 is the last version that shows the fields
    // read-only, 90000 the first that lets them be edited. The version is set before the window is
    // opened.
    for (const int version : {81700, 89999, 90000, 92000}) {
        Database.ServerVersion = version;
        TDriver ui = Open(ObjectKind::Synonym, "SCOTT.STAFF");
        EXPECT_EQ(ui.Text("edObject"), "EMP");
        EXPECT_EQ(ui.IsEnabled("edObject"), version >= 90000) << version;
        EXPECT_EQ(ui.IsEnabled("cbDBLink"), version >= 90000) << version;
        // Locked on all four versions, because the synonym is already stored.
        EXPECT_FALSE(ui.IsEnabled("cbPublicSynonym"));
        ui.Window().close();
    }
}

TEST_F(SynonymEditor, ASynonymInUseIsNotReplacedBefore92)
{
    Prepare({"CREATE VIEW SCOTT.STAFF_NAMES AS SELECT ENAME FROM SCOTT.STAFF"});
    // The sandbox records what the view reads through the synonym, as a server would record the synonym itself.
    Sandbox.Execute("INSERT INTO DBA_DEPENDENCIES (OWNER, NAME, TYPE, REFERENCED_OWNER, REFERENCED_NAME, "
                    "REFERENCED_TYPE) VALUES ('SCOTT', 'STAFF_NAMES', 'VIEW', 'SCOTT', 'STAFF', 'SYNONYM')");
    // 90100 is high enough for the fields to be editable but below 92000, so the refusal comes
    // from the dependency check at compile time and not from a read-only window.
    for (const int version : {90100, 92000}) {
        Database.ServerVersion = version;
        TDriver ui = Open(ObjectKind::Synonym, "SCOTT.STAFF");
        TDialogScript dialogs;
        if (version < 92000)
            dialogs.ExpectMessage("Object has dependencies");
        ui.Type("edObject", "DEPT").Click("aCompile");
        // The refused compile must send nothing at all; from 92000 on the one replace statement
        // goes out without a message.
        EXPECT_EQ(Sent().size(), version < 92000 ? 0 : 1) << version;
        // A refused compile leaves the typed change unsaved. Clearing the flag lets the window
        // close without a question about it.
        dynamic_cast<TfmSynonymView&>(ui.Window()).SetModified(false);
        ui.Window().close();
    }
}

TEST_F(SynonymEditor, IsOfferedForANewObjectThroughTheRoute)
{
    routes::ShowNewSynonymFor(TObjectKey(&Database, ObjectKind::Table, "EMP", "SCOTT"), true);
    TfmSynonymView* editor = nullptr;
    // The route hands back no window, so the first synonym editor among the open ones is taken. A
    // QPointer whose window is gone yields null, and dynamic_cast of null stays null.
    for (const QPointer<TBaseForm>& window : WindowsManager().GetWindowsSnapshot())
        editor = editor ? editor : dynamic_cast<TfmSynonymView*>(window.data());
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->edObject->text(), "EMP");
    // The schema of the table is filled in explicitly. The synonym is public here, so the default
    // would not be accepted.
    EXPECT_EQ(editor->cbObjSchema->currentText(), "SCOTT");
    EXPECT_TRUE(editor->cbPublicSynonym->isChecked());
}

using DirectoryEditor = TEditorTest;

TEST_F(DirectoryEditor, KeepsThePathAsTypedAndReplacesAnExistingOne)
{
    // Mixed case, blanks and apostrophes must all survive. Only the SQL literal doubles the
    // apostrophes, 'north' becoming ''north''; the field goes on showing the path as typed.
    const QString path = "/srv/Data/Exports/of the 'north' region/quarterly/2024";
    TDriver ui = New(ObjectKind::Directory);
    EXPECT_EQ(ui.Text("edName"), "DIRECTORY1");
    ui.Type("edDirectoryPath", path).Click("aCompile");
    EXPECT_THAT(Sent(), ElementsAre("CREATE DIRECTORY DIRECTORY1 AS '/srv/Data/Exports/of the ''north'' "
                                    "region/quarterly/2024'"));
    EXPECT_EQ(ui.Text("edDirectoryPath"), path);
    EXPECT_TRUE(dynamic_cast<TfmDirectoryView&>(ui.Window()).tsPermissions->TabVisible());

    ui.Type("edDirectoryPath", "/srv/Other").Click("aCompile");
    EXPECT_THAT(Sent(), ElementsAre("CREATE OR REPLACE DIRECTORY DIRECTORY1 AS '/srv/Other'"));
    // Showing a stored path must not count as a change, so the window may close and no statement
    // follows.
    EXPECT_TRUE(dynamic_cast<TfmDirectoryView&>(Open(ObjectKind::Directory, "DIRECTORY1").Window()).CloseQuery());
    EXPECT_EQ(Sent(), QStringList());
}

TEST_F(DirectoryEditor, AStoredDirectoryShowsItsPath)
{
    Prepare({"CREATE DIRECTORY JDIR AS '/srv/java'"});
    // The first pair fixes the element type, which lets the second be written in plain braces.
    // DATA_PUMP_DIR is not created here and comes with the fixture.
    for (const auto& [name, path] : {std::pair{"JDIR", "/srv/java"}, {"DATA_PUMP_DIR", "/u01/admin/dpdump"}}) {
        TDriver ui = Open(ObjectKind::Directory, name);
        EXPECT_EQ(ui.Text("edDirectoryPath"), path);
        EXPECT_TRUE(dynamic_cast<TfmDirectoryView&>(ui.Window()).CloseQuery());
    }
    EXPECT_EQ(Sent(), QStringList());
}

using LibraryEditor = TEditorTest;

TEST_F(LibraryEditor, CreatesALibraryAndChangesOnlyItsFile)
{
    TDriver ui = New(ObjectKind::Library);
    EXPECT_EQ(ui.Text("edName"), "LIBRARY1");
    TDialogScript dialogs;
    // The filename has not been filled in yet, so the compile stops at the field check and sends
    // nothing.
    dialogs.ExpectMessage("There is an error in entry field 'Library filename'.");
    ui.Click("aCompile");
    EXPECT_EQ(Sent(), QStringList());

    ui.Type("edFilename", "/opt/Lib/o'ext.so").Click("aCompile");
    EXPECT_THAT(Sent(), ElementsAre("CREATE LIBRARY SCOTT.LIBRARY1 AS '/opt/Lib/o''ext.so'"));
    EXPECT_EQ(Explored.Nodes, QStringList{"add SCOTT.LIBRARY1"});
    // Once the library exists only its file may change; the name and the link are fixed.
    EXPECT_FALSE(ui.IsEnabled("edName"));
    EXPECT_FALSE(ui.IsEnabled("cbDBLink"));
    EXPECT_TRUE(ui.IsEnabled("edFilename"));
    EXPECT_TRUE(dynamic_cast<TfmLibraryView&>(ui.Window()).tsPermissions->TabVisible());

    ui.Type("edFilename", "/opt/lib/ext2.so").Click("aCompile");
    // The replace statement is written with IS where the create has AS. Oracle accepts either
    // word, but the comparison is literal.
    EXPECT_THAT(Sent(), ElementsAre("CREATE OR REPLACE LIBRARY SCOTT.LIBRARY1 IS '/opt/lib/ext2.so'"));
    EXPECT_EQ(ui.Text("edFilename"), "/opt/lib/ext2.so");
    EXPECT_TRUE(dynamic_cast<TfmLibraryView&>(Open(ObjectKind::Library, "SCOTT.LIBRARY1").Window()).CloseQuery());
    EXPECT_EQ(Sent(), QStringList());
}

TEST_F(LibraryEditor, ALibraryReachedThroughALinkSendsAndShowsIt)
{
    TDriver ui = New(ObjectKind::Library);
    ui.Type("edFilename", "/opt/lib/ext.so").Set("cbDBLink", "SALES").Click("aCompile");
    // The link is sent as a quoted literal in the AGENT clause, after the file.
    EXPECT_THAT(Sent(), ElementsAre("CREATE LIBRARY SCOTT.LIBRARY1 AS '/opt/lib/ext.so' AGENT 'SALES'"));
    // Closing first makes Open build a new window from the stored library. Otherwise the values
    // typed above could be what is read back.
    ui.Window().close();
    TDriver again = Open(ObjectKind::Library, "SCOTT.LIBRARY1");
    EXPECT_EQ(again.Text("cbDBLink"), "SALES");
    EXPECT_EQ(again.Text("edFilename"), "/opt/lib/ext.so");
    EXPECT_TRUE(dynamic_cast<TfmLibraryView&>(again.Window()).CloseQuery());
    EXPECT_EQ(Sent(), QStringList());
}

TEST_F(SynonymEditor, TheDefaultObjectSchemaIsTheSchemaOfTheSynonym)
{
    for (const char* schema : {"SCOTT", "HR"}) {
        TDriver ui = New(ObjectKind::Synonym, schema);
        // The box shows a placeholder that is resolved only when the statement is written: a
        // synonym opened for HR becomes HR.SYNONYM1 FOR HR.EMP.
        EXPECT_EQ(ui.Text("cbObjSchema"), "< Default >");
        ui.Type("edObject", "EMP").Click("aCompile");
        EXPECT_THAT(Sent(), ElementsAre(Format("CREATE SYNONYM %s.SYNONYM1 FOR %s.EMP", schema, schema)));
    }
}

using DBLinkEditor = TEditorTest;

TEST_F(DBLinkEditor, TakesItsNameFromTheRemoteDatabase)
{
    TDriver ui = New(ObjectKind::DatabaseLink);
    // The name cannot be typed because it follows the remote database. The trailing blank is
    // dropped from the name but kept in the USING literal, as 'REMOTE1 '.
    EXPECT_FALSE(ui.IsEnabled("edName"));
    ui.Type("edRemoteDatabase", "REMOTE1 ");
    EXPECT_EQ(ui.Text("edName"), "REMOTE1");
    // A current user link carries no credentials, so the user name is locked and may stay
    // unfilled.
    ui.Click("cbCurrentUser");
    EXPECT_FALSE(ui.IsEnabled("edUsername"));
    EXPECT_THAT(DDL(ui), Contains("CONNECT TO CURRENT_USER\r\n  USING 'REMOTE1 '"));
    ui.Click("aCompile");
    const QStringList sent = Sent();
    ASSERT_EQ(sent.size(), 1);
    EXPECT_THAT(sent[0], Contains("CONNECT TO CURRENT_USER"));
    EXPECT_THAT(sent[0], Contains("USING 'REMOTE1 '"));
    EXPECT_EQ(Explored.Nodes, QStringList{"add SCOTT.REMOTE1"});
}

TEST_F(DBLinkEditor, ALinkAskedForWithoutASchemaGoesToTheUsersOwn)
{
    TDriver ui = New(ObjectKind::DatabaseLink, "");
    ui.Type("edRemoteDatabase", "REMOTE2").Type("edUsername", "HR").Type("edPassword", "x");
    // No message is queued for this first link, as it lands in the user's own schema. The same
    // script serves the public link further down.
    TDialogScript dialogs;
    ui.Click("aCompile");
    EXPECT_TRUE(dialogs.IsDone());
    EXPECT_EQ(Explored.Nodes, QStringList{"add SCOTT.REMOTE2"});

    // A public one is still told where it went.
    TDriver shared = New(ObjectKind::DatabaseLink, "");
    shared.Type("edRemoteDatabase", "REMOTE3").Type("edUsername", "HR").Type("edPassword", "x").Click("cbPublic");
    dialogs.ExpectMessage("The \"REMOTE3\" database link was moved to the \"PUBLIC\" schema");
    shared.Click("aCompile");
    EXPECT_TRUE(dialogs.IsDone());
    // Only the last node is compared, because the first link was recorded in the same list.
    EXPECT_EQ(Explored.Nodes.last(), "add PUBLIC.REMOTE3");
}

TEST_F(DBLinkEditor, RefusesWhatItCannotWrite)
{
    // Field is the widget to spoil, Value the text that spoils it and Label the name the error
    // message uses for it.
    struct Case {
        const char* Field;
        const char* Value;
        const char* Label;
    };
    const Case cases[] = {
        {"edRemoteDatabase", "", "Remote database"},
        {"edUsername", "", "User name"},
        {"edPassword", "a\"b", "Password"},
    };
    for (const Case& one : cases) {
        TDriver ui = New(ObjectKind::DatabaseLink);
        // Every case starts from a form that would compile and then replaces one field, so the
        // message can only be about that field.
        ui.Type("edRemoteDatabase", "far").Type("edUsername", "HR").Type("edPassword", "secret");
        ui.Type(one.Field, one.Value);
        TDialogScript dialogs;
        dialogs.ExpectMessage(QString("There is an error in entry field '%1'.").arg(one.Label));
        ui.Click("aCompile");
        EXPECT_EQ(Sent(), QStringList()) << one.Field;
        dynamic_cast<TfmDBLinkView&>(ui.Window()).SetModified(false);
        ui.Window().close();
    }
}

TEST_F(DBLinkEditor, MasksThePasswordInTheLogOnly)
{
    QTemporaryDir folder;
    // The log is switched on before the window exists and goes to a temporary folder, which is
    // deleted together with its object at the end of the test.
    Database.MetaLog = true;
    Database.MetaLogFile = folder.filePath("meta.log");
    TDriver ui = New(ObjectKind::DatabaseLink);
    ui.Type("edRemoteDatabase", "o'far").Type("edUsername", "hr").Type("edPassword", "Tiger's7");
    EXPECT_THAT(DDL(ui), Contains("IDENTIFIED BY \"Tiger's7\""));
    ui.Click("aCompile");
    const QStringList sent = Sent();
    ASSERT_EQ(sent.size(), 1);
    // The two apostrophes are treated differently: inside the double-quoted password it stays
    // single, inside the USING literal it is doubled.
    EXPECT_THAT(sent[0], Contains("CONNECT TO hr IDENTIFIED BY \"Tiger's7\" USING 'o''far'"));
    QFile log(folder.filePath("meta.log"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString logged = QString::fromUtf8(log.readAll());
    // Proves that the statement was logged at all; without this the next check would also pass on
    // an empty log.
    EXPECT_THAT(logged, Contains("DATABASE LINK"));
    EXPECT_THAT(logged, Not(Contains("Tiger")));
}

TEST_F(DBLinkEditor, ALinkOpenedInSysIsPublicOrSys)
{
    for (const bool isPublic : {true, false}) {
        TDriver ui = New(ObjectKind::DatabaseLink, "SYS");
        ui.Type("edRemoteDatabase", isPublic ? "PUB" : "PRIV").Type("edUsername", "HR").Type("edPassword", "x");
        if (isPublic)
            ui.Click("cbPublic");
        // Only a link that did not go to the window's schema is reported.
        TDialogScript dialogs;
        if (isPublic)
            dialogs.ExpectMessage("The \"PUB\" database link was moved to the \"PUBLIC\" schema");
        ui.Click("aCompile");
        const QStringList sent = Sent();
        ASSERT_EQ(sent.size(), 1);
        // Neither form names a schema in the statement. Whether the link belongs to PUBLIC or SYS
        // shows in the keyword and in the explorer node.
        EXPECT_TRUE(sent[0].startsWith(isPublic ? "CREATE PUBLIC DATABASE LINK PUB" : "CREATE DATABASE LINK PRIV"))
            << sent[0];
        EXPECT_EQ(Explored.Nodes.last(), isPublic ? "add PUBLIC.PUB" : "add SYS.PRIV");
    }
}

TEST_F(DBLinkEditor, SharedAndCurrentUserLinksAreOfferedFromRelease8)
{
    for (const int version : {73400, 80000}) {
        Database.ServerVersion = version;
        TDriver ui = New(ObjectKind::DatabaseLink);
        for (const char* name : {"cbShared", "cbCurrentUser"}) {
            // The boxes stay visible on the older version and are merely disabled. isVisibleTo
            // asks about visibility relative to the window, so it does not depend on the window
            // being on screen.
            EXPECT_TRUE(ui.Find<QCheckBox>(name).isVisibleTo(&ui.Window())) << name;
            EXPECT_EQ(ui.IsEnabled(name), version >= 80000) << name << version;
        }
        dynamic_cast<TfmDBLinkView&>(ui.Window()).SetModified(false);
        ui.Window().close();
    }
}

TEST_F(DBLinkEditor, SharedAndCurrentUserExcludeEachOtherAndASharedLinkNeedsItsSchema)
{
    TDriver ui = New(ObjectKind::DatabaseLink);
    ui.Type("edRemoteDatabase", "far").Type("edUsername", "HR").Type("edPassword", "x");
    // The authentication group is open only while the shared box is ticked, so it also closes when
    // ticking the current user box clears the shared one.
    EXPECT_FALSE(ui.IsEnabled("gbAuthenticated"));
    ui.Click("cbShared");
    EXPECT_TRUE(ui.IsEnabled("gbAuthenticated"));
    ui.Click("cbCurrentUser");
    EXPECT_FALSE(ui.IsChecked("cbShared"));
    EXPECT_FALSE(ui.IsEnabled("gbAuthenticated"));
    ui.Click("cbShared");
    EXPECT_FALSE(ui.IsChecked("cbCurrentUser"));
    {
        // The script covers the refused compile only; its scope ends before the second compile,
        // which expects no message.
        TDialogScript dialogs;
        dialogs.ExpectMessage("There is an error in entry field 'Schema'.");
        ui.Click("aCompile");
    }
    EXPECT_EQ(Sent(), QStringList());
    ui.Type("edAuthSchema", "AUTH").Type("edAuthPassword", "y");
    ui.Click("aCompile");
    const QStringList sent = Sent();
    ASSERT_EQ(sent.size(), 1);
    EXPECT_THAT(sent[0], Contains("CREATE SHARED DATABASE LINK"));
    EXPECT_THAT(sent[0], Contains("AUTHENTICATED BY AUTH IDENTIFIED BY \"y\""));
}

TEST_F(DBLinkEditor, TheAuthenticationOfASharedLinkGoesOnlyWhileSharedIsTicked)
{
    TDriver ui = New(ObjectKind::DatabaseLink);
    ui.Type("edRemoteDatabase", "far").Type("edUsername", "HR").Type("edPassword", "x");
    // Shared is ticked, its authentication filled in, and shared unticked again. The text typed
    // meanwhile must not find its way into the statement.
    ui.Click("cbShared").Type("edAuthSchema", "AUTH").Type("edAuthPassword", "y").Click("cbShared");
    ui.Click("aCompile");
    const QStringList sent = Sent();
    ASSERT_EQ(sent.size(), 1);
    EXPECT_THAT(sent[0], Contains("CONNECT TO HR IDENTIFIED BY \"x\""));
    EXPECT_THAT(sent[0], Not(Contains("SHARED")));
    EXPECT_THAT(sent[0], Not(Contains("AUTHENTICATED")));
}

TEST_F(DBLinkEditor, AnExistingLinkIsShownReadOnlyAndSendsNothing)
{
    // The link is created without a schema and opened as SCOTT.FAR, so Prepare works as the user
    // SCOTT.
    Prepare({"CREATE DATABASE LINK FAR CONNECT TO HR IDENTIFIED BY \"x\" USING 'far'"});
    TDriver ui = Open(ObjectKind::DatabaseLink, "SCOTT.FAR");
    EXPECT_EQ(ui.Text("edRemoteDatabase"), "far");
    EXPECT_EQ(ui.Text("edUsername"), "HR");
    EXPECT_EQ(ui.Text("edPassword"), "");
    // A stored link can only be looked at. Loading its values must not mark the window as changed,
    // or CloseQuery would not agree.
    EXPECT_FALSE(ui.IsEnabled("edRemoteDatabase"));
    EXPECT_TRUE(dynamic_cast<TfmDBLinkView&>(ui.Window()).CloseQuery());
    EXPECT_EQ(Sent(), QStringList());
}

using ExternalScripts = TEditorTest;

TEST_F(ExternalScripts, PassTheOutsideGrammar)
{
    // Each driver is a temporary that lasts for its own chain of calls. Sent() is not read in
    // between, so the four statements collect in the order of the compiles.
    New(ObjectKind::Synonym).Set("cbObjSchema", "SCOTT").Type("edObject", "EMP").Click("aCompile");
    New(ObjectKind::Directory).Type("edDirectoryPath", "/srv/x").Click("aCompile");
    New(ObjectKind::Library).Type("edFilename", "/opt/x.so").Click("aCompile");
    New(ObjectKind::DatabaseLink)
        .Type("edRemoteDatabase", "far")
        .Type("edUsername", "HR")
        .Type("edPassword", "pw")
        .Click("cbShared")
        .Type("edAuthSchema", "AU")
        .Type("edAuthPassword", "ap")
        .Click("aCompile");
    const QStringList sent = Sent();
    // Guards sent[3], the database link compiled last, and prints the statements if the count is
    // wrong.
    ASSERT_EQ(sent.size(), 4) << sent.join("\n").toStdString();
    EXPECT_THAT(sent[3], Contains("AUTHENTICATED BY"));
    // The join puts a terminator only between statements, three for four of them, so the last one
    // gets its own.
    EXPECT_TRUE(IsValidOracleScript(sent.join(";\r\n") + ";\r\n"));
}

using GalleryExternal = TEditorTest;

// Has no expectation of its own: it opens the four windows and passes them to SavePages. The
// synonym and the directory are shown as stored objects, the link and the library as new ones.
TEST_F(GalleryExternal, Windows)
{
    Prepare({"CREATE DIRECTORY DUMPS AS '/srv/dumps'"});
    SavePages(Sized(Open(ObjectKind::Synonym, "SCOTT.STAFF").Window()), "editors-synonym");
    SavePages(Sized(Open(ObjectKind::Directory, "DUMPS").Window()), "editors-directory");
    SavePages(Sized(New(ObjectKind::DatabaseLink).Window()), "editors-database-link");
    SavePages(Sized(New(ObjectKind::Library).Window()), "editors-library");
}

} // namespace
} // namespace quillon::test
