/*
 * Drives the recompile window against a sandboxed Oracle server and checks both what the window
 * shows and what the server is left with. Apart from two tests of plain functions and lists, the
 * tests share a fixture that seeds the schema JOURNEY with two invalid procedures. Objects are
 * compiled along one of two paths: a flat list handed to one server block, which reports through
 * the table KESH_COMPILE_SCHEMA_TMP, or dependency trees compiled by separate ALTER statements.
 * The block runs on after the click, so its tests wait for IsRunning to fall, while a tree run is
 * over when the click returns. A message box has to be announced to a TDialogScript before the
 * click that raises it.
 */
#include "controls/support/gallery.h"
#include "editors/framework/routes.h"
#include "foundation/text.h"
#include "metadata/dependencies/dependency_pairs.h"
#include "server/explorer_routes.h"
#include "services/recompile/recompile_texts.h"
#include "services/recompile/recompile_window.h"
#include "services/windows.h"
#include "shell/support/shell_test.h"

#include <QPushButton>
#include <QTimer>

namespace quillon {
namespace {

using namespace test;

// Gives the window tests a schema with one procedure that compiles and one that cannot, so a run
// over both has a success and a failure to show. Tests that need other objects add them before the
// tool reads the dictionary.
class RecompileTool : public TShellTest {
protected:
    RecompileTool()
    {
        // FIXABLE has a correct body, so it has to be marked invalid by hand; BROKEN is invalid
        // because it calls a routine that does not exist. Many tests count on exactly these two,
        // as in "2 invalid object(s)", so a third invalid object here would break them.
        Sandbox.Execute("CREATE USER JOURNEY IDENTIFIED BY j;\n"
                        "CREATE PROCEDURE JOURNEY.FIXABLE AS BEGIN NULL; END;\n/\n"
                        "CREATE PROCEDURE JOURNEY.BROKEN AS BEGIN NO_SUCH_ROUTINE; END;\n/\n"
                        "UPDATE DBA_OBJECTS SET STATUS = 'INVALID' WHERE OBJECT_NAME = 'FIXABLE';\n");
    }

    // A second call in the same test resets the window that is already open: callers go on reading
    // through the reference they got first and expect an emptied list there.
    TfmRecompileObjects& Open() { return ShowRecompileTool(Database); }

    /// Recompiles the tree of the row one step, which leaves it valid, and gives the first statement sent.
    QString FirstOfAStep(TfmRecompileObjects& tool, TTreeNode* row)
    {
        // The command works on the focused row, so the focus decides which tree is compiled.
        tool.tlResult->SetFocusedNode(row);
        TDialogScript dialogs;
        dialogs.ExpectMessage("All objects already recompiled!");
        // The journal's length before the click marks where the new statements begin: with 7
        // entries before, mid(7) starts at the eighth. value(0) gives an empty string if nothing
        // was sent, so the caller's comparison fails instead of reading past the end.
        const QStringList before = Executed();
        TDriver(tool).Click("aRecompileDependency");
        return Executed().mid(before.size()).value(0);
    }

    /// Finds the invalid objects of JOURNEY and starts their recompiling, which the server holds in its block.
    TfmRecompileObjects& StartHeldRun()
    {
        // The hold has to be in place before the click, or the block could be over before a test
        // looks at the running state. The pattern uses % as LIKE does and matches the block by its
        // first word and its work table.
        Sandbox.Hold("DECLARE%KESH_COMPILE_SCHEMA_TMP%");
        TfmRecompileObjects& tool = Open();
        TDriver(tool).Set("icbSchema", "JOURNEY").Click("aFindInvalidObject").Click("aRecompile");
        // An EXPECT, because the ASSERT macros return without a value and cannot be used in a
        // function that returns one.
        EXPECT_TRUE(Sandbox.WaitUntilHeld());
        return tool;
    }

    // Compares the whole name, so CALLER1 does not find CALLER10, and gives null when no row
    // matches. The search also enters child rows, so in a tree where a name occurs at several
    // depths the result need not be a root.
    static TTreeNode* Row(const TfmRecompileObjects& tool, const QString& name)
    {
        return tool.tlResult->FindNode(
            [&](const TTreeNode& row) { return row.Text(TfmRecompileObjects::ColName) == name; });
    }
};

TEST(RecompileTexts, QuoteWhatTheDictionaryNamesAndAddTheParts)
{
    // Each row pairs a dictionary type with the statement it must give. A body is compiled through
    // its package or type, with BODY moved to the end, after DEBUG where that is present. Debug is
    // asked for a VIEW and a TYPE BODY too, and their statements carry none. A name is quoted only
    // where it needs it: "Syn" would otherwise be folded to upper case, and the semicolon in the
    // trigger's name would end the statement. PUBLIC goes before the word SYNONYM instead of
    // before the name.
    const struct {
        const char* Type;
        const char* Owner;
        const char* Name;
        bool Debug;
        const char* Statement;
    } cases[] = {
        {"PROCEDURE", "SCOTT", "P", true, "ALTER PROCEDURE SCOTT.P COMPILE DEBUG"},
        {"VIEW", "SCOTT", "V", true, "ALTER VIEW SCOTT.V COMPILE"},
        {"PACKAGE BODY", "SCOTT", "PKG", true, "ALTER PACKAGE SCOTT.PKG COMPILE DEBUG BODY"},
        {"PACKAGE", "SCOTT", "PKG", false, "ALTER PACKAGE SCOTT.PKG COMPILE SPECIFICATION"},
        {"TYPE BODY", "HR", "T", false, "ALTER TYPE HR.T COMPILE BODY"},
        {"TRIGGER", "SCOTT", "x; DROP TABLE EMP", false, "ALTER TRIGGER SCOTT.\"x; DROP TABLE EMP\" COMPILE"},
        {"TYPE BODY", "SCOTT", "T", true, "ALTER TYPE SCOTT.T COMPILE BODY"},
        {"TRIGGER", "SCOTT", "TRG", true, "ALTER TRIGGER SCOTT.TRG COMPILE DEBUG"},
        {"SYNONYM", "PUBLIC", "Syn", false, "ALTER PUBLIC SYNONYM \"Syn\" COMPILE"},
        {"SYNONYM", "SCOTT", "S", false, "ALTER SYNONYM SCOTT.S COMPILE"},
    };
    for (const auto& [type, owner, name, debug, statement] : cases)
        EXPECT_EQ(CompileStatement(type, owner, name, debug), statement) << type;
    // The quote inside the owner is doubled, so O'B stays one SQL literal.
    EXPECT_EQ(RecompileOwnerCondition("O'B"), "= 'O''B'");
    EXPECT_EQ(RecompileOwnerCondition(""), " like '%'");
    // Type numbers follow the entries of the window's type box, where 0 is "(All)". All types
    // leave synonyms out, which a later test confirms on the found list.
    EXPECT_FALSE(RecompileTypeCondition(0).contains("SYNONYM"));
    EXPECT_EQ(RecompileTypeCondition(5), "= 'PACKAGE BODY'");
    // The cut falls before the carriage return, so no stray \r is left at the end of the hint.
    EXPECT_EQ(FirstLine(u"ORA-24344: success\r\nPLS-00201"), "ORA-24344: success");
    EXPECT_TRUE(CreateWorkTableSQL().contains("OBJECT_NAME varchar2(257)"));
}

TEST(DependencyPairs, FindEachObjectsPairsLastFirst)
{
    // In each pair the first object uses the second. Here a and b are users, c and d are only
    // used.
    const TOraDependency a{"S", "A", "VIEW"}, b{"S", "B", "PROCEDURE"}, c{"S", "C", "TABLE"}, d{"S", "D", "TABLE"};
    TPackedDepList empty;
    EXPECT_EQ(empty.FindLast(a), -1);
    // With two pairs, each user sits at one end of the sorted list, so a search that misses either
    // boundary fails here.
    TPackedDepList two;
    two.AddPair(a, c);
    two.AddPair(b, d);
    two.Sort();
    for (const TOraDependency& object : {a, b})
        EXPECT_GE(two.FindLast(object), 0) << object.Name.toStdString();
    TPackedDepList list;
    // The pair of b is added first on purpose: only after Sort do the three pairs of a stand
    // together, in the order b, c, d.
    list.AddPair(b, c);
    list.AddPair(a, b);
    list.AddPair(a, c);
    list.AddPair(a, d);
    list.Sort();
    std::vector<TOraDependency> uses;
    // Read from the last pair to the first, a's uses come out as d, c, b. The false leaves the
    // pairs in the list, which the later call relies on.
    list.ExtractReferenced(a, uses, false);
    EXPECT_EQ(uses, (std::vector{d, c, b}));
    uses.clear();
    // d is used by a but uses nothing itself, so nothing is extracted and no pair is removed.
    list.ExtractReferenced(d, uses, true);
    EXPECT_TRUE(uses.empty());
    // With true the extracted pairs leave the list: 4 pairs less the 3 of a leave only b's, which
    // moves up to index 0.
    list.ExtractReferenced(a, uses, true);
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(list.FindLast(a), -1);
    EXPECT_EQ(list.FindLast(b), 0);
}

TEST_F(RecompileTool, TheServerBlockCompilesEachObjectAndLogsItsErrors)
{
    TfmRecompileObjects& tool = Open();
    TDriver ui(tool);
    ui.Set("icbSchema", "JOURNEY").Click("aFindInvalidObject");
    EXPECT_EQ(tool.sbStatus->PanelText(0), "2 invalid object(s)");
    // The error pane stays closed until a run or a row with errors opens it.
    EXPECT_EQ(tool.spBottom->sizes().value(1), 0);
    TDialogScript dialogs;
    dialogs.ExpectMessage("Completed");
    ui.Click("aRecompile");
    // The waits are ASSERTs because everything below reads the results of a finished run. The
    // closing message is waited for separately, as it need not have been answered at the moment
    // the run ends.
    ASSERT_TRUE(WaitFor([&] { return !tool.IsRunning(); }));
    ASSERT_TRUE(WaitFor([&] { return dialogs.IsDone(); }));
    ASSERT_EQ(tool.tlResult->Count(), 2);
    EXPECT_EQ(Row(tool, "FIXABLE")->Text(TfmRecompileObjects::ColHint), "Already compiled");
    const TTreeNode& broken = *Row(tool, "BROKEN");
    // The hint is only the first line of the errors, which says no more than that compiling
    // failed. The missing routine is named further down in the full text of ColErrors.
    EXPECT_EQ(broken.Text(TfmRecompileObjects::ColHint), "ORA-24344: success with compilation error");
    EXPECT_TRUE(broken.Text(TfmRecompileObjects::ColErrors).contains("NO_SUCH_ROUTINE"));
    EXPECT_TRUE(broken.Value(TfmRecompileObjects::ColStillInvalid).toBool());
    EXPECT_EQ(Sandbox.Value("SELECT STATUS FROM DBA_OBJECTS WHERE OBJECT_NAME = 'FIXABLE'"), "VALID");
    // The work table outlives the run with one row for each object, so tests can read the outcome
    // there as well.
    EXPECT_EQ(Sandbox.Value("SELECT COUNT(*) FROM SCOTT.KESH_COMPILE_SCHEMA_TMP"), "2");
    EXPECT_TRUE(tool.sbProgress->isHidden());
    // The results are shown, and none of their cells can be changed.
    for (int column = 0; column < int(tool.tlResult->Columns().size()); ++column)
        EXPECT_FALSE(tool.tlResult->CanEdit(broken, column)) << column;
}

TEST_F(RecompileTool, AnObjectThatTurnedInvalidAfterTheListIsShownByItsOwnerAndName)
{
    TfmRecompileObjects& tool = Open();
    TDriver ui(tool);
    ui.Set("icbSchema", "JOURNEY").Click("aFindInvalidObject");
    ASSERT_EQ(tool.tlResult->Count(), 2);
    // LATE is created after the list was filled, so the window has no row for it. The block picks
    // the invalid objects itself when it runs, and so compiles LATE too.
    Sandbox.Execute("CREATE PROCEDURE JOURNEY.LATE AS BEGIN NULL; END;\n/\n"
                    "UPDATE DBA_OBJECTS SET STATUS = 'INVALID' WHERE OBJECT_NAME = 'LATE';\n");
    TDialogScript dialogs;
    dialogs.ExpectMessage("Completed");
    ui.Click("aRecompile");
    ASSERT_TRUE(WaitFor([&] { return !tool.IsRunning() && dialogs.IsDone(); }));
    ASSERT_EQ(tool.tlResult->Count(), 3);
    const TTreeNode* late = Row(tool, "LATE");
    ASSERT_NE(late, nullptr);
    // The work table carries owner and name joined, as JOURNEY.LATE. The added row still has to
    // show the owner alone in its own column.
    EXPECT_EQ(late->Text(TfmRecompileObjects::ColOwner), "JOURNEY");
    EXPECT_EQ(late->Text(TfmRecompileObjects::ColObjectName), "JOURNEY.LATE");
    EXPECT_EQ(late->Text(TfmRecompileObjects::ColHint), "Already compiled");
}

TEST_F(RecompileTool, RecompilingAllOnTheServerShowsAFlatList)
{
    TfmRecompileObjects& tool = Open();
    TDriver ui(tool);
    ui.Set("icbSchema", "JOURNEY").Click("aBuildDependency");
    // Shows that the tree commands were available before the run, so that finding them disabled
    // afterwards means something.
    ASSERT_TRUE(ui.IsEnabled("aRecompileDependency"));
    TDialogScript dialogs;
    dialogs.ExpectMessage("Completed");
    ui.Click("aRecompile");
    ASSERT_TRUE(WaitFor([&] { return !tool.IsRunning() && dialogs.IsDone(); }));
    for (const char* action : {"aRecompileDependency", "aRecompileAllDependencies"})
        EXPECT_FALSE(ui.IsEnabled(action)) << action;
}

TEST_F(RecompileTool, FindingListsTheChosenTypeInTheOrderOfCreationAndOpeningAgainShowsAllTypes)
{
    // Created in an order that neither their names nor their kinds follow.
    Sandbox.Execute("CREATE VIEW JOURNEY.AN_OLD_VIEW AS SELECT 1 X FROM DUAL;\n"
                    "UPDATE DBA_OBJECTS SET STATUS = 'INVALID' WHERE OBJECT_NAME = 'AN_OLD_VIEW';\n"
                    "UPDATE DBA_OBJECTS SET CREATED = DATE '2001-01-01' WHERE OBJECT_NAME = 'FIXABLE';\n"
                    "UPDATE DBA_OBJECTS SET CREATED = DATE '2002-01-01' WHERE OBJECT_NAME = 'AN_OLD_VIEW';\n"
                    "UPDATE DBA_OBJECTS SET CREATED = DATE '2003-01-01' WHERE OBJECT_NAME = 'BROKEN';\n");
    TfmRecompileObjects& tool = Open();
    TDriver ui(tool);
    // Reads the rows anew at each call, in the order shown, so one lambda serves every search
    // below.
    const auto found = [&] {
        QStringList names;
        for (const TTreeNode* row : tool.tlResult->Nodes())
            names += row->Text(TfmRecompileObjects::ColName);
        return names;
    };
    // The expected order is by creation date: 2001, 2002, 2003. By name AN_OLD_VIEW would come
    // first, and by kind it could not stand between the two procedures. The last case finds
    // nothing and must empty the list left by the case before.
    const struct {
        const char* Type;
        QStringList Names;
    } cases[] = {
        {"(All)", {"FIXABLE", "AN_OLD_VIEW", "BROKEN"}},
        {"View", {"AN_OLD_VIEW"}},
        {"Procedure", {"FIXABLE", "BROKEN"}},
        {"Package body", {}},
    };
    ui.Set("icbSchema", "JOURNEY");
    for (const auto& [type, names] : cases) {
        ui.Set("icbObjectType", type).Click("aFindInvalidObject");
        EXPECT_EQ(found(), names) << type;
    }
    // The server block takes the same objects in the same order.
    ui.Set("icbObjectType", "Procedure").Click("aFindInvalidObject");
    TDialogScript dialogs;
    dialogs.ExpectMessage("Completed");
    ui.Click("aRecompile");
    ASSERT_TRUE(WaitFor([&] { return !tool.IsRunning() && dialogs.IsDone(); }));
    // OBJNUM numbers the objects in the order in which the block takes them, so sorting by it
    // gives the order of compiling.
    EXPECT_EQ(Sandbox.Rows("SELECT OBJECT_NAME FROM KESH_COMPILE_SCHEMA_TMP ORDER BY OBJNUM"),
              (QList<QStringList>{{"JOURNEY.FIXABLE"}, {"JOURNEY.BROKEN"}}));

    // Opening the tool again starts from all types.
    Open();
    EXPECT_EQ(tool.icbObjectType->currentIndex(), 0);
    // The schema has to be chosen again, because opening the tool also puts that box back to its
    // first entry.
    ui.Set("icbSchema", "JOURNEY").Click("aFindInvalidObject");
    // FIXABLE compiled.
    EXPECT_EQ(found(), (QStringList{"AN_OLD_VIEW", "BROKEN"}));
}

TEST_F(RecompileTool, AnObjectThatStaysInvalidDoesNotHoldUpTheNextOnes)
{
    // The dates put BROKEN first, so the block meets the failure before the object that can be
    // compiled.
    Sandbox.Execute("UPDATE DBA_OBJECTS SET CREATED = DATE '2001-01-01' WHERE OBJECT_NAME = 'BROKEN';\n"
                    "UPDATE DBA_OBJECTS SET CREATED = DATE '2002-01-01' WHERE OBJECT_NAME = 'FIXABLE';\n");
    TfmRecompileObjects& tool = Open();
    TDriver ui(tool);
    ui.Set("icbSchema", "JOURNEY").Click("aFindInvalidObject");
    TDialogScript dialogs;
    dialogs.ExpectMessage("Completed");
    ui.Click("aRecompile");
    ASSERT_TRUE(WaitFor([&] { return !tool.IsRunning() && dialogs.IsDone(); }));
    // ISCOMPILED ends as 1 for an object that compiled and as -1 for one that stayed invalid. Had
    // the block stopped at BROKEN, FIXABLE would have no row with 1.
    EXPECT_EQ(Sandbox.Rows("SELECT OBJECT_NAME, ISCOMPILED FROM KESH_COMPILE_SCHEMA_TMP ORDER BY OBJNUM"),
              (QList<QStringList>{{"JOURNEY.BROKEN", "-1"}, {"JOURNEY.FIXABLE", "1"}}));
    EXPECT_EQ(Sandbox.Value("SELECT STATUS FROM DBA_OBJECTS WHERE OBJECT_NAME = 'FIXABLE'"), "VALID");
}

TEST_F(RecompileTool, ProgressCountsTheObjectBeingCompiled)
{
    // The held block writes nothing itself, so the test inserts the rows that it would write and
    // each stage can be looked at in peace.
    TfmRecompileObjects& tool = StartHeldRun();
    TDriver ui(tool);
    // The block has taken the first of two objects.
    Sandbox.Execute(
        "INSERT INTO KESH_COMPILE_SCHEMA_TMP VALUES (1, 'JOURNEY.FIXABLE', 'PROCEDURE', -1, 0, 2, NULL);\n");
    // Called directly, so the table is read exactly between the two stages. The object in hand
    // counts as a step: with 0 done of 2 the bar stands at 1, and with 1 done of 2 it stands at 2.
    tool.Poll();
    EXPECT_EQ(tool.sbProgress->maximum(), 2);
    EXPECT_EQ(tool.sbProgress->value(), 1);
    // Being compiled is no failure yet: the row is not painted as one.
    const TTreeNode* compiling = tool.tlResult->FindNode(
        [](const TTreeNode& row) { return row.Value(TfmRecompileObjects::ColObjectId).toLongLong() == 1; });
    ASSERT_NE(compiling, nullptr);
    // The same -1 that marks a failure once the run is over is in the table while an object is
    // being compiled, so the value alone must not set this flag during a run.
    EXPECT_FALSE(compiling->Value(TfmRecompileObjects::ColStillInvalid).toBool());
    Sandbox.Execute("UPDATE KESH_COMPILE_SCHEMA_TMP SET ISCOMPILED = 1;\n"
                    "INSERT INTO KESH_COMPILE_SCHEMA_TMP VALUES (2, 'JOURNEY.BROKEN', 'PROCEDURE', -1, 1, 2, NULL);\n");
    tool.Poll();
    EXPECT_EQ(tool.sbProgress->value(), 2);
    // A held block does not end by itself, so the run is stopped before the test leaves its
    // window.
    ui.Click("aStop");
    ASSERT_TRUE(WaitFor([&] { return !tool.IsRunning(); }));
}

TEST_F(RecompileTool, ABlockThatFailsOnTheServerIsShownAndNotCompleted)
{
    // The rule fails the block once, with the error that the message shows as ORA-00942. The
    // second run below then reaches the server.
    Sandbox.Fail("DECLARE%KESH_COMPILE_SCHEMA_TMP%", 942, {}, 1);
    TfmRecompileObjects& tool = Open();
    TDriver ui(tool);
    // Recompiling all needs the objects found first.
    ui.Set("icbSchema", "JOURNEY");
    EXPECT_FALSE(ui.IsEnabled("aRecompile"));
    ui.Click("aFindInvalidObject");
    TDialogScript dialogs;
    dialogs.ExpectMessage("ORA-00942");
    ui.Click("aRecompile");
    ASSERT_TRUE(WaitFor([&] { return !tool.IsRunning() && dialogs.IsDone(); }));
    // A failed run keeps the rows that were found, and their hint admits that the outcome is not
    // known. The list is therefore still there for the second try.
    EXPECT_EQ(tool.tlResult->Count(), 2);
    for (const TTreeNode* row : tool.tlResult->Nodes())
        EXPECT_EQ(row->Text(TfmRecompileObjects::ColHint), "Unknown");
    // Tried again once the server takes the block, the same objects are compiled.
    ASSERT_TRUE(ui.IsEnabled("aRecompile"));
    {
        // The first script has had its message by now; the second run gets a script of its own,
        // which ends with this block.
        TDialogScript again;
        again.ExpectMessage("Completed");
        ui.Click("aRecompile");
        ASSERT_TRUE(WaitFor([&] { return !tool.IsRunning() && again.IsDone(); }));
    }
    EXPECT_EQ(Row(tool, "FIXABLE")->Text(TfmRecompileObjects::ColHint), "Already compiled");
    EXPECT_EQ(Sandbox.Value("SELECT STATUS FROM DBA_OBJECTS WHERE OBJECT_NAME = 'FIXABLE'"), "VALID");
    // Opening the tool again binds it anew.
    Open();
    EXPECT_EQ(tool.tlResult->Count(), 0);
    EXPECT_EQ(tool.icbSchema->currentIndex(), 0);
}

TEST_F(RecompileTool, TheServerBlockCanBeStopped)
{
    TfmRecompileObjects& tool = StartHeldRun();
    TDriver ui(tool);
    EXPECT_TRUE(tool.IsRunning());
    EXPECT_TRUE(ui.IsShown("aStop"));
    EXPECT_FALSE(ui.IsEnabled("aFindInvalidObject"));
    // While a run is under way neither the database nor the objects searched for may change, as
    // the results still to come belong to the current connection and list.
    EXPECT_FALSE(ui.IsEnabled("icbDatabases"));
    EXPECT_FALSE(ui.IsEnabled("bbDBList"));
    ui.Click("aStop");
    // The click only asks for the stop; the run ends a little later, so the commands are checked
    // after the wait.
    ASSERT_TRUE(WaitFor([&] { return !tool.IsRunning(); }));
    EXPECT_FALSE(ui.IsShown("aStop"));
    EXPECT_TRUE(ui.IsEnabled("aFindInvalidObject"));
    EXPECT_TRUE(ui.IsEnabled("icbDatabases"));
}

TEST_F(RecompileTool, StopEndsTheCompilingOfTrees)
{
    TfmRecompileObjects& tool = Open();
    TDriver ui(tool);
    ui.Set("icbSchema", "JOURNEY").Click("aBuildDependency");
    ASSERT_EQ(tool.tlResult->Count(), 2);
    // The rule below changes both locals through references while the click is still being
    // handled, so they can be read as soon as it returns.
    int compiled = 0;
    int maximum = 0;
    // Called as each ALTER reaches the server. Triggering the action from here presses Stop in the
    // middle of the walk: the first statement still counts, and the second tree is not begun.
    Sandbox.On("ALTER PROCEDURE%", [&](sandbox::TCall&) {
        ++compiled;
        maximum = tool.sbProgress->maximum();
        tool.aStop->trigger();
    });
    ui.Click("aRecompileAllDependencies");
    EXPECT_EQ(compiled, 1);
    // The position runs from the first row's index to the last one's.
    EXPECT_EQ(maximum, 1);
    EXPECT_TRUE(ui.IsEnabled("aFindInvalidObject"));
    // A stop ends that walk only: the trees are built again in full.
    ui.Click("aBuildDependency");
    EXPECT_EQ(tool.tlResult->Count(), 2);
}

TEST_F(RecompileTool, TreesCompileTheDeepestInvalidObjectFirstAndStopAtACycle)
{
    // FIXABLE's body calls nothing, so its use of CALLER is entered straight into the dictionary.
    // With the call from CALLER to FIXABLE this closes the cycle.
    Sandbox.Execute("CREATE PROCEDURE JOURNEY.CALLER AS BEGIN JOURNEY.FIXABLE; END;\n/\n"
                    "UPDATE DBA_OBJECTS SET STATUS = 'INVALID' WHERE OBJECT_NAME IN ('CALLER', 'FIXABLE');\n"
                    "INSERT INTO DBA_DEPENDENCIES (OWNER, NAME, TYPE, REFERENCED_OWNER, REFERENCED_NAME, "
                    "REFERENCED_TYPE) VALUES ('JOURNEY', 'FIXABLE', 'PROCEDURE', 'JOURNEY', 'CALLER', 'PROCEDURE');\n");
    TfmRecompileObjects& tool = Open();
    TDriver ui(tool);
    ui.Set("icbSchema", "JOURNEY").Click("aBuildDependency");
    // CALLER also appears as a grandchild, so the search is limited to rows without a parent.
    TTreeNode* caller = tool.tlResult->FindNode(
        [](const TTreeNode& row) { return !row.Parent() && row.Text(TfmRecompileObjects::ColName) == "CALLER"; });
    ASSERT_TRUE(caller);
    // CALLER uses FIXABLE, which uses CALLER again: shown, and not expanded further.
    ASSERT_EQ(caller->Count(), 1);
    TTreeNode* fixable = caller->Child(0);
    EXPECT_EQ(fixable->Text(TfmRecompileObjects::ColName), "FIXABLE");
    ASSERT_EQ(fixable->Count(), 1);
    EXPECT_EQ(fixable->Child(0)->Count(), 0);

    // The tree reads CALLER, FIXABLE, CALLER from the root down. The deepest invalid row is the
    // repeated CALLER at depth 2, so CALLER is compiled before FIXABLE.
    EXPECT_EQ(FirstOfAStep(tool, caller), "ALTER PROCEDURE JOURNEY.CALLER COMPILE");
}

TEST_F(RecompileTool, ATreeThatStaysInvalidReportsItsError)
{
    // Two missing routines give two errors, so the test can tell the first error, used as the
    // hint, from the full text.
    Sandbox.Execute("CREATE OR REPLACE PROCEDURE JOURNEY.BROKEN AS BEGIN NO_SUCH_ROUTINE; NOR_THIS_ONE; END;\n/\n");
    TfmRecompileObjects& tool = Open();
    TDriver ui(tool);
    // The last argument asks for debug information; the statement checked at the end carries DEBUG
    // because of it.
    tool.ShowDependenciesOf({TExplorerObject(&Database, ObjectKind::Procedure, "BROKEN", "JOURNEY")}, true);
    ASSERT_EQ(tool.tlResult->Count(), 1);
    // The row shows the object's ID as the dictionary has it.
    EXPECT_EQ(tool.tlResult->Node(0)->Text(TfmRecompileObjects::ColObjectId),
              Sandbox.Value("SELECT OBJECT_ID FROM DBA_OBJECTS WHERE OBJECT_NAME = 'BROKEN'"));
    TDialogScript dialogs;
    dialogs.ExpectMessage("Error occured while recompiling objects!");
    ui.Click("aRecompileAllDependencies");
    const TTreeNode& broken = *tool.tlResult->Node(0);
    EXPECT_TRUE(broken.Value(TfmRecompileObjects::ColStillInvalid).toBool());
    // The row's hint is the first of its errors; the pane below shows them all.
    EXPECT_EQ(broken.Text(TfmRecompileObjects::ColHint), "PLS-00201: identifier 'NO_SUCH_ROUTINE' must be declared");
    EXPECT_TRUE(broken.Text(TfmRecompileObjects::ColErrors).contains("NOR_THIS_ONE"));
    EXPECT_TRUE(tool.meErrors->toPlainText().contains("NO_SUCH_ROUTINE"));
    EXPECT_TRUE(Executed().contains("ALTER PROCEDURE JOURNEY.BROKEN COMPILE DEBUG"));
}

TEST_F(RecompileTool, AStepCompilesTheFirstOfTheDeepestInvalidObjects)
{
    Sandbox.Execute("CREATE PROCEDURE JOURNEY.SECOND AS BEGIN NULL; END;\n/\n"
                    "CREATE PROCEDURE JOURNEY.TOP AS BEGIN JOURNEY.FIXABLE; JOURNEY.SECOND; END;\n/\n"
                    "UPDATE DBA_OBJECTS SET STATUS = 'INVALID' WHERE OBJECT_NAME IN ('TOP', 'SECOND');\n");
    TfmRecompileObjects& tool = Open();
    TDriver ui(tool);
    tool.ShowDependenciesOf({TExplorerObject(&Database, ObjectKind::Procedure, "TOP", "JOURNEY")}, false);
    ASSERT_EQ(tool.tlResult->Count(), 1);
    TTreeNode* top = tool.tlResult->Node(0);
    ASSERT_EQ(top->Count(), 2);
    // FIXABLE and SECOND are both at depth 1 and the test does not fix their order. It reads which
    // one is shown first and expects the step to take that one.
    const QString first = top->Child(0)->Text(TfmRecompileObjects::ColName);
    EXPECT_EQ(FirstOfAStep(tool, top), "ALTER PROCEDURE JOURNEY." + first + " COMPILE");
}

TEST_F(RecompileTool, ATreeShowsTheProgramUnitsThatAnObjectUsesAndNotItsTables)
{
    Sandbox.Execute("CREATE PROCEDURE JOURNEY.COUNTER AS n NUMBER; BEGIN SELECT COUNT(*) INTO n FROM SCOTT.EMP; "
                    "JOURNEY.FIXABLE; END;\n/\n"
                    "UPDATE DBA_OBJECTS SET STATUS = 'INVALID' WHERE OBJECT_NAME = 'COUNTER';\n");
    // Makes sure that the dictionary does record the use of the table. Otherwise a tree without
    // EMP would prove nothing about leaving tables out.
    ASSERT_EQ(
        Sandbox.Value("SELECT COUNT(*) FROM DBA_DEPENDENCIES WHERE NAME = 'COUNTER' AND REFERENCED_TYPE = 'TABLE'"),
        "1");
    TfmRecompileObjects& tool = Open();
    tool.ShowDependenciesOf({TExplorerObject(&Database, ObjectKind::Procedure, "COUNTER", "JOURNEY")}, false);
    ASSERT_EQ(tool.tlResult->Count(), 1);
    const TTreeNode& counter = *tool.tlResult->Node(0);
    ASSERT_EQ(counter.Count(), 1);
    EXPECT_EQ(counter.Child(0)->Text(TfmRecompileObjects::ColName), "FIXABLE");
}

TEST_F(RecompileTool, TheTreesOfManyInvalidObjectsComeFromTheWholeGraphAlike)
{
    // Enough objects that the trees are read from the whole database's graph, each caller of a routine of its own
    // beside one that all of them call.
    constexpr int Callers = 40;
    QString script;
    // For i = 7 this adds OWN7 and a CALLER7 that calls both OWN7 and FIXABLE. Only the callers
    // are marked invalid later, so the OWN routines appear as children and not as roots.
    for (int i = 1; i <= Callers; ++i) {
        script += Format("CREATE PROCEDURE JOURNEY.OWN%d AS BEGIN NULL; END;\n/\n"
                         "CREATE PROCEDURE JOURNEY.CALLER%d AS BEGIN JOURNEY.OWN%d; JOURNEY.FIXABLE; END;\n/\n",
                         i, i, i);
    }
    // The first caller is the oldest: its tree is the one asked for while the graph is read. A trigger's calls stay its
    // own in the graph, not its table's.
    Sandbox.Execute(script
                    + "CREATE TRIGGER JOURNEY.EMP_AUDIT BEFORE INSERT ON SCOTT.EMP BEGIN JOURNEY.FIXABLE; END;\n/\n"
                      "UPDATE DBA_OBJECTS SET STATUS = 'INVALID' WHERE OBJECT_NAME LIKE 'CALLER%' OR OBJECT_NAME = "
                      "'EMP_AUDIT';\n"
                      "UPDATE DBA_OBJECTS SET CREATED = DATE '2001-01-01' WHERE OBJECT_NAME = 'CALLER1';\n");
    TfmRecompileObjects& tool = Open();
    TDriver(tool).Set("icbSchema", "JOURNEY").Click("aBuildDependency");
    // The 40 callers plus FIXABLE, BROKEN and EMP_AUDIT make 43 roots.
    ASSERT_EQ(tool.tlResult->Count(), Callers + 3);
    const TTreeNode* trigger = Row(tool, "EMP_AUDIT");
    ASSERT_TRUE(trigger);
    ASSERT_EQ(trigger->Count(), 1);
    EXPECT_EQ(trigger->Child(0)->Text(TfmRecompileObjects::ColName), "FIXABLE");
    ASSERT_EQ(tool.tlResult->Node(0)->Text(TfmRecompileObjects::ColName), "CALLER1");
    for (int i = 1; i <= Callers; ++i) {
        const TTreeNode* caller = Row(tool, Format("CALLER%d", i));
        ASSERT_TRUE(caller);
        // The routine that all of them call is invalid, and shown as such under each; their own ones are valid.
        QStringList uses;
        for (int child = 0; child < caller->Count(); ++child) {
            const TTreeNode& used = *caller->Child(child);
            uses += used.Text(TfmRecompileObjects::ColName) + u' ' + used.Text(TfmRecompileObjects::ColHint);
        }
        // The order of the children is not under test, so they are sorted first; for i = 7 that
        // gives "FIXABLE Invalid", then "OWN7 Valid".
        uses.sort();
        EXPECT_EQ(uses, QStringList({"FIXABLE Invalid", Format("OWN%d Valid", i)})) << i;
    }
}

TEST_F(RecompileTool, AnInvalidTriggersTreeShowsTheUnitsThatItCalls)
{
    Sandbox.Execute("CREATE TRIGGER JOURNEY.EMP_AUDIT BEFORE INSERT ON SCOTT.EMP BEGIN JOURNEY.FIXABLE; END;\n/\n"
                    "UPDATE DBA_OBJECTS SET STATUS = 'INVALID' WHERE OBJECT_NAME IN ('EMP_AUDIT', 'FIXABLE');\n");
    TfmRecompileObjects& tool = Open();
    tool.ShowDependenciesOf({TExplorerObject(&Database, ObjectKind::Trigger, "EMP_AUDIT", "JOURNEY")}, false);
    ASSERT_EQ(tool.tlResult->Count(), 1);
    TTreeNode* trigger = tool.tlResult->Node(0);
    ASSERT_EQ(trigger->Count(), 1);
    EXPECT_EQ(trigger->Child(0)->Text(TfmRecompileObjects::ColName), "FIXABLE");
    // The trigger is at depth 0 and FIXABLE at depth 1, so the step starts with the procedure
    // although the trigger's row has the focus.
    EXPECT_EQ(FirstOfAStep(tool, trigger), "ALTER PROCEDURE JOURNEY.FIXABLE COMPILE");
}

TEST_F(RecompileTool, TheErrorPaneOpensForAnErrorOfTwoLinesOrMore)
{
    TfmRecompileObjects& tool = Open();
    TDriver ui(tool);
    ui.Set("icbSchema", "JOURNEY").Click("aFindInvalidObject");
    TTreeNode& fixable = *Row(tool, "FIXABLE");
    // A single line is already readable as the row's hint, so it does not open the pane. The case
    // that opens it stands between two that do not, so the pane must also close again.
    const struct {
        const char* Errors;
        bool Open;
    } cases[] = {
        {"PLS-00201: identifier 'X' must be declared", false},
        {"ORA-24344: success with compilation error\r\nPLS-00201: identifier 'X' must be declared", true},
        {"", false},
    };
    for (const auto& [errors, open] : cases) {
        fixable.SetValue(TfmRecompileObjects::ColErrors, QString(errors));
        // The same row is used for each case, so the focus leaves it and returns to make the pane
        // take up the text just set.
        tool.tlResult->SetFocusedNode(nullptr);
        tool.tlResult->SetFocusedNode(&fixable);
        // The text box gives its lines back separated by \n alone, so the expected text is
        // converted before comparing.
        EXPECT_EQ(tool.meErrors->toPlainText(), QString(errors).replace("\r\n", "\n"));
        EXPECT_EQ(tool.spBottom->IsOpen(), open) << errors;
    }
    // Clearing the content closes the pane with it.
    fixable.SetValue(TfmRecompileObjects::ColErrors, QString(cases[1].Errors));
    tool.tlResult->SetFocusedNode(nullptr);
    tool.tlResult->SetFocusedNode(&fixable);
    ASSERT_TRUE(tool.spBottom->IsOpen());
    ui.Click("aClearContent");
    EXPECT_EQ(tool.tlResult->Count(), 0);
    EXPECT_TRUE(tool.meErrors->toPlainText().isEmpty());
    EXPECT_FALSE(tool.spBottom->IsOpen());
}

TEST_F(RecompileTool, AllSchemasFindTheInvalidObjectsOfEveryOwner)
{
    Sandbox.Execute("CREATE VIEW SCOTT.STALE_VIEW AS SELECT 1 X FROM DUAL;\n"
                    "UPDATE DBA_OBJECTS SET STATUS = 'INVALID' WHERE OBJECT_NAME = 'STALE_VIEW';\n");
    TfmRecompileObjects& tool = Open();
    TDriver ui(tool);
    ASSERT_EQ(tool.icbSchema->currentText(), "(All)");
    ui.Click("aFindInvalidObject");
    QStringList names;
    for (const TTreeNode* row : tool.tlResult->Nodes())
        names += row->Text(TfmRecompileObjects::ColObjectName);
    // The sandbox may hold invalid objects of other owners, so the test looks for these three and
    // compares the status with the number of rows instead of a fixed count.
    for (const char* name : {"JOURNEY.FIXABLE", "JOURNEY.BROKEN", "SCOTT.STALE_VIEW"})
        EXPECT_TRUE(names.contains(name)) << name << "\n" << names.join(", ").toStdString();
    EXPECT_EQ(tool.sbStatus->PanelText(0), QString("%1 invalid object(s)").arg(names.size()));
    // Compiled on the server, every owner's objects are taken.
    TDialogScript dialogs;
    dialogs.ExpectMessage("Completed");
    ui.Click("aRecompile");
    ASSERT_TRUE(WaitFor([&] { return !tool.IsRunning(); }));
    ASSERT_TRUE(WaitFor([&] { return dialogs.IsDone(); }));
    EXPECT_EQ(Sandbox.Value("SELECT STATUS FROM DBA_OBJECTS WHERE OBJECT_NAME = 'FIXABLE'"), "VALID");
    EXPECT_EQ(Sandbox.Value("SELECT STATUS FROM DBA_OBJECTS WHERE OBJECT_NAME = 'STALE_VIEW'"), "VALID");
}

TEST_F(RecompileTool, AllTypesTakeAnInvalidMaterializedViewButNoSynonym)
{
    Sandbox.Execute("CREATE MATERIALIZED VIEW JOURNEY.TOTALS AS SELECT 1 X FROM DUAL;\n"
                    "CREATE SYNONYM JOURNEY.ALIAS FOR JOURNEY.FIXABLE;\n"
                    "UPDATE DBA_OBJECTS SET STATUS = 'INVALID' WHERE OBJECT_NAME IN ('TOTALS', 'ALIAS');\n");
    TfmRecompileObjects& tool = Open();
    TDriver ui(tool);
    ui.Set("icbSchema", "JOURNEY").Click("aFindInvalidObject");
    QStringList names;
    for (const TTreeNode* row : tool.tlResult->Nodes())
        names += row->Text(TfmRecompileObjects::ColName);
    EXPECT_TRUE(names.contains("TOTALS")) << names.join(", ").toStdString();
    EXPECT_FALSE(names.contains("ALIAS")) << names.join(", ").toStdString();
}

TEST_F(RecompileTool, OneTreeThatStaysInvalidFailsTheWholeRunWhateverItsPlace)
{
    // Each order: the failing tree first and last.
    for (const QStringList& order : {QStringList{"BROKEN", "FIXABLE"}, QStringList{"FIXABLE", "BROKEN"}}) {
        TfmRecompileObjects& tool = Open();
        QList<TExplorerObject> objects;
        for (const QString& name : order)
            objects += TExplorerObject(&Database, ObjectKind::Procedure, name, "JOURNEY");
        tool.ShowDependenciesOf(objects, false);
        ASSERT_EQ(tool.tlResult->Count(), 2);
        // Declared inside the loop, so each order has to raise the message itself. A run that kept
        // only the last tree's result would miss the failure when BROKEN comes first.
        TDialogScript dialogs;
        dialogs.ExpectMessage("Error occured while recompiling objects!");
        TDriver(tool).Click("aRecompileAllDependencies");
        EXPECT_TRUE(dialogs.IsDone()) << order.join(", ").toStdString();
        // The run has just made FIXABLE valid; it is marked invalid again so that the second order
        // starts from the same state.
        Sandbox.Execute("UPDATE DBA_OBJECTS SET STATUS = 'INVALID' WHERE OBJECT_NAME = 'FIXABLE';\n");
    }
}

TEST_F(RecompileTool, ATreeGoesDownOnlyThroughInvalidObjects)
{
    Sandbox.Execute("CREATE PROCEDURE JOURNEY.LEAF AS BEGIN NULL; END;\n/\n"
                    "CREATE PROCEDURE JOURNEY.MIDDLE AS BEGIN JOURNEY.LEAF; END;\n/\n"
                    "CREATE PROCEDURE JOURNEY.TOP AS BEGIN JOURNEY.MIDDLE; END;\n/\n"
                    "UPDATE DBA_OBJECTS SET STATUS = 'INVALID' WHERE OBJECT_NAME = 'TOP';\n");
    TfmRecompileObjects& tool = Open();
    tool.ShowDependenciesOf({TExplorerObject(&Database, ObjectKind::Procedure, "TOP", "JOURNEY")}, false);
    ASSERT_EQ(tool.tlResult->Count(), 1);
    const TTreeNode& top = *tool.tlResult->Node(0);
    // TOP uses MIDDLE, which uses LEAF. MIDDLE is still shown as a use of TOP, and the descent
    // ends there.
    ASSERT_EQ(top.Count(), 1);
    const TTreeNode& middle = *top.Child(0);
    EXPECT_EQ(middle.Text(TfmRecompileObjects::ColName), "MIDDLE");
    EXPECT_EQ(middle.Text(TfmRecompileObjects::ColHint), "Valid");
    // MIDDLE is valid, so what it uses is of no concern to TOP.
    EXPECT_EQ(middle.Count(), 0);
}

TEST_F(RecompileTool, FindingAfterATreeShowsAFlatListAgain)
{
    TfmRecompileObjects& tool = Open();
    TDriver ui(tool);
    ui.Set("icbSchema", "JOURNEY").Click("aBuildDependency");
    EXPECT_TRUE(ui.IsEnabled("aRecompileDependency"));
    ui.Click("aFindInvalidObject");
    EXPECT_EQ(tool.tlResult->Count(), 2);
    // The tree's actions go with the tree.
    for (const char* action : {"aRecompileDependency", "aRecompileAllDependencies"})
        EXPECT_FALSE(ui.IsEnabled(action)) << action;
    EXPECT_TRUE(ui.IsEnabled("aRecompile"));
}

TEST_F(RecompileTool, RecompileDependencyWithNoRowFocusedTakesTheFirst)
{
    TfmRecompileObjects& tool = Open();
    tool.ShowDependenciesOf({TExplorerObject(&Database, ObjectKind::Procedure, "FIXABLE", "JOURNEY")}, false);
    ASSERT_EQ(tool.tlResult->Count(), 1);
    // Without a focused row the command falls back to the first one, and it also moves the focus
    // there, as checked below.
    tool.tlResult->SetFocusedNode(nullptr);
    TDialogScript dialogs;
    dialogs.ExpectMessage("All objects already recompiled!");
    TDriver(tool).Click("aRecompileDependency");
    EXPECT_TRUE(dialogs.IsDone());
    EXPECT_EQ(tool.tlResult->FocusedNode(), tool.tlResult->Node(0));
    EXPECT_EQ(Sandbox.Value("SELECT STATUS FROM DBA_OBJECTS WHERE OBJECT_NAME = 'FIXABLE'"), "VALID");
}

TEST_F(RecompileTool, TheEditorsAndTheExplorersCommandsOpenTheTreeOfTheirObjectWithOrWithoutDebugInformation)
{
    // The routes used below open the window without the fixture's Open(), so the service windows
    // are registered first.
    RegisterServicesWindows();
    const TExplorerObject fixable(&Database, ObjectKind::Procedure, "FIXABLE", "JOURNEY");
    for (const auto& [debug, statement] : {std::pair(true, "ALTER PROCEDURE JOURNEY.FIXABLE COMPILE DEBUG"),
                                           std::pair(false, "ALTER PROCEDURE JOURNEY.FIXABLE COMPILE")}) {
        // The round before has compiled FIXABLE, so each round marks it invalid again; a valid
        // object would leave the step nothing to compile.
        Sandbox.Execute("UPDATE DBA_OBJECTS SET STATUS = 'INVALID' WHERE OBJECT_NAME = 'FIXABLE';");
        // The editor's route takes one object and the wish for debug information; the explorer's
        // takes a list and has no such argument, and its statement comes without DEBUG.
        if (debug)
            routes::RecompileDependencies(fixable, true);
        else
            routes::explorer::RecompileObjects(Database, {fixable});
        auto* tool = FindFormOfClass<TfmRecompileObjects>();
        ASSERT_NE(tool, nullptr);
        ASSERT_EQ(tool->tlResult->Count(), 1) << debug;
        EXPECT_EQ(FirstOfAStep(*tool, tool->tlResult->Node(0)), statement);
    }
}

TEST_F(RecompileTool, CancelWhileTheTreesLoadAsksTheServerNoMoreAndEmptiesTheList)
{
    Sandbox.Execute("CREATE PROCEDURE JOURNEY.CALLER AS BEGIN JOURNEY.FIXABLE; END;\n/\n"
                    "UPDATE DBA_OBJECTS SET STATUS = 'INVALID' WHERE OBJECT_NAME = 'CALLER';\n");
    TfmRecompileObjects& tool = Open();
    // The server holds the first request for what CALLER uses, until Cancel has been pressed.
    const QString dependencies = "%_DEPENDENCIES D %";
    Sandbox.Hold(dependencies);
    // Loading the trees does not return until it is done or cancelled, so the button has to be
    // pressed from a timer that fires while the load waits.
    QTimer cancel;
    cancel.setInterval(5);
    QObject::connect(&cancel, &QTimer::timeout, [&] {
        auto* button = tool.findChild<QPushButton*>("buCancel");
        // The timer may fire before the request is held or the button is shown; it then simply
        // tries again 5 ms later.
        if (!Sandbox.IsHolding() || !button || !button->isVisible())
            return;
        // Stopped before the click, so a further tick cannot press Cancel a second time.
        cancel.stop();
        button->click();
        // The rule goes before the release, or the next request that matches the pattern would be
        // held as well, with nobody left to let it go.
        Sandbox.ClearRules();
        Sandbox.Release();
    });
    cancel.start();
    // Emptied so that the counts below cover this load only.
    Sandbox.ClearJournal();
    tool.ShowDependenciesOf({TExplorerObject(&Database, ObjectKind::Procedure, "CALLER", "JOURNEY")}, false);
    // An inactive timer proves that Cancel was really pressed during the load.
    EXPECT_FALSE(cancel.isActive());
    // FIXABLE, which CALLER uses and which is invalid too, is not asked about.
    EXPECT_GT(Sandbox.Count(dependencies + "'CALLER'%"), 0);
    EXPECT_EQ(Sandbox.Count(dependencies + "'FIXABLE'%"), 0);
    EXPECT_EQ(tool.tlResult->Count(), 0);
}

using GalleryRecompile = RecompileTool;

TEST_F(RecompileTool, ItsGeneralGroupGoesWhileNothingOfItCanBeShown)
{
    TfmRecompileObjects& tool = Open();
    // Its commands are in the Tools group; the General group has only the default size, which a maximised window
    // cannot take.
    tool.showMaximized();
    // Groups are hidden and shown when the actions are updated, so the update is run by hand after
    // each change of the window's state.
    UpdateAllActions();
    EXPECT_TRUE(tool.ngGeneral->isHidden());
    EXPECT_FALSE(tool.ngTools->isHidden());
    tool.showNormal();
    UpdateAllActions();
    EXPECT_FALSE(tool.ngGeneral->isHidden());
}

// The alias gives the picture test a suite name of its own with the same fixture, so a filter such
// as GalleryRecompile.* can pick it or leave it out.
TEST_F(GalleryRecompile, Window)
{
    TfmRecompileObjects& tool = Open();
    TDriver ui(tool);
    ui.Click("aFindInvalidObject");
    // A fixed size keeps the pictures comparable from one run to the next.
    tool.resize(900, 560);
    SavePicture(tool, "services-recompile");
    ui.Set("icbSchema", "JOURNEY").Click("aBuildDependency");
    tool.tlResult->SetFocusedNode(tool.tlResult->Node(0));
    TDialogScript dialogs;
    // JOURNEY still contains BROKEN, so compiling the trees ends with the error message, and the
    // second picture shows a failed row.
    dialogs.ExpectMessage("Error occured while recompiling objects!");
    ui.Click("aRecompileAllDependencies");
    SavePicture(tool, "services-recompile-trees");
}

} // namespace
} // namespace quillon
