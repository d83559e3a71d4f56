/*
 * Checks the Tasks menu and its neighbours: which entries a node offers, which actions are enabled
 * and what a chosen entry passes on. The fixture replaces the routes to the tools by recorders, so
 * an entry adds a text such as "gather:DEPT,EMP" to Started instead of opening a tool. A test
 * creates the objects it needs in the sandbox, connects, focuses a node, chooses entries and
 * compares the texts. Validity is tested on the actions themselves, after an update. The last test
 * replaces editors instead of routes and records the text that a new object would start with.
 */
#include "explorer/support/explorer_test.h"
#include "metadata/core/item.h"
#include "server/explorer_routes.h"
#include "server/server.h"

namespace quillon::test {
namespace {

namespace to = routes::explorer;

// Ends with a slash so that a folder can be appended; the schema's own node is reached with
// chopped(1).
const QString Scott = "Schemas/SCOTT/";

/// The explorer with every tool of the Tasks menu at hand; each tool that starts records its name and objects.
class ExplorerTaskMenu : public TExplorerTest {
protected:
    ExplorerTaskMenu()
    {
        const std::pair<const char*, TObjectsRoute*> tools[] = {
            {"statistics", &to::ShowDatabaseStatistics},
            {"extract", &to::ExtractDatabase},
            {"gather", &to::GatherStatistics},
            {"delete", &to::DeleteStatistics},
            {"backup", &to::BackupDatabase},
            {"restore", &to::RestoreDatabase},
            {"jobs", &to::ShowJobManager},
            {"recompile", &to::RecompileObjects},
            {"constraints", &to::EnableDisableConstraints},
            {"truncate", &to::Truncate},
            {"report", &to::ShowHtmlReport},
            {"properties", &to::ShowTableProperties},
        };
        for (const auto& [name, route] : tools) {
            // The name is captured by value because the table of tools ends with the constructor,
            // while the recorder runs later.
            Reroute(*route, [this, name](TOraDatabase&, const QList<TExplorerObject>& objects) {
                QStringList names;
                for (const TExplorerObject& object : objects)
                    names << object.Name;
                // Without objects the join is empty, and the record is the bare name with its
                // colon, such as "backup:".
                Started << QString(name) + u':' + names.join(u',');
            });
        }
        Reroute(routes::ShowGrantManager, [this](const TObjectKey& object) { Started << "grants:" + object.Name; });
        Reroute(routes::ShowDependencyTree,
                [this](const TObjectKey& object) { Started << "dependencies:" + object.Name; });
        Reroute(to::DebugScript, [this](const TExplorerObject&, const QString& script) { Started << script; });
        // The base fixture opened the explorer before the routes were changed, so it is opened
        // anew with the recorders in place.
        Restart();
    }

    // Filled in the order in which the tools start, which the tests compare as well.
    QStringList Started;
};

TEST_F(ExplorerTaskMenu, EachKindOffersItsOwnTasksInTheirOrder)
{
    // Supplies the cluster, the two kinds of trigger and the type with its body that the cases
    // below focus. A line with a slash ends each PL/SQL block.
    Sandbox.Execute("CREATE CLUSTER c1 (n NUMBER);\nCREATE TRIGGER t1 BEFORE INSERT ON emp BEGIN NULL; END;\n/\n"
                    "CREATE TRIGGER dt AFTER LOGON ON DATABASE BEGIN NULL; END;\n/\n"
                    "CREATE TYPE shape AS OBJECT (n NUMBER, MEMBER FUNCTION f RETURN NUMBER);\n/\n"
                    "CREATE TYPE BODY shape AS MEMBER FUNCTION f RETURN NUMBER IS BEGIN RETURN n; END; END;\n/\n");
    Connect();
    const struct {
        QString node;
        QStringList tasks;
    } cases[] = {
        {"",
         {"Database Statistics", "Extract Database...", "Gather Statistics for DB", "Delete DB Statistics",
          "Grant Manager", "HTML Report...", "To-Do List", "Backup Database", "Restore Database", "Job Manager",
          "Recompile Invalid Objects", "Enable/Disable Constraints..."}},
        {Scott.chopped(1), {"Gather Statistics for Schema", "Delete Schema Statistics", "Dependency Tree"}},
        {Scott + "Tables/EMP",
         {"Gather Statistics for Table", "Delete Statistics", "Truncate Table...", "Enable/Disable Constraints...",
          "Dependency Tree"}},
        {Scott + "Indices/EMP_ENAME_IX", {"Gather Statistics for Index", "Delete Statistics", "Dependency Tree"}},
        {Scott + "Procedures/RAISE_SALARY", {"Compile with debug info", "Recompile dependency", "Debug"}},
        {Scott + "Packages/EMP_ADMIN", {"Compile with debug info", "Recompile dependency"}},
        {Scott + "Package Bodies/EMP_ADMIN", {"Compile with debug info", "Recompile dependency"}},
        {Scott + "Object Types/SHAPE", {"Compile with debug info", "Recompile dependency"}},
        {Scott + "Object Type Bodies/SHAPE", {"Compile with debug info", "Recompile dependency"}},
        {Scott + "Clusters/C1", {"Truncate Cluster...", "Dependency Tree"}},
        {Scott + "Triggers/T1",
         {"Disable Trigger", "Compile with debug info", "Recompile dependency", "Dependency Tree"}},
        {Scott + "DB and Schema Triggers/DT", {"Disable Trigger", "Dependency Tree"}},
    };
    for (const auto& [node, tasks] : cases) {
        Focus(node);
        // Lists are equal only with the same entries in the same order, so a missing, additional
        // or misplaced entry fails.
        EXPECT_EQ(MenuTexts("Tasks"), tasks) << node.toStdString();
    }
    // A view has none.
    Focus(Scott + "Views/EMP_DEPT");
    EXPECT_FALSE(MenuTexts().contains("Tasks"));
}

TEST_F(ExplorerTaskMenu, StatisticsAndTruncatingTakeTheSelectedObjectsAndTheDatabaseTasksNone)
{
    Connect();
    const QString tables = Scott + "Tables/";
    Focus(tables + "EMP");
    // EMP has the focus, but the tools get the whole selection, DEPT and EMP, in the order that
    // the records below show.
    Window->MainTree->SetSelectedNodes({&Node(tables + "DEPT"), &Node(tables + "EMP")});
    for (const char* task : {"Gather Statistics for Table", "Delete Statistics", "Truncate Table..."})
        Choose(QString("Tasks/") + task);
    Focus(Scott + "Indices/EMP_ENAME_IX");
    Choose("Tasks/Gather Statistics for Index");
    // The database's own node: its tasks concern no single object, so they record an empty list.
    Focus("");
    for (const char* task : {"Gather Statistics for DB", "Backup Database"})
        Choose(QString("Tasks/") + task);
    EXPECT_EQ(Started, (QStringList{"gather:DEPT,EMP", "delete:DEPT,EMP", "truncate:DEPT,EMP", "gather:EMP_ENAME_IX",
                                    "gather:", "backup:"}));
}

TEST_F(ExplorerTaskMenu, GrantsDependenciesAndPropertiesOpenOnTheFocusedObject)
{
    Connect();
    Focus(Scott + "Tables/EMP");
    for (const char* entry : {"Grants for Object...", "Table Properties", "Tasks/Dependency Tree"})
        Choose(entry);
    Focus("");
    Choose("Tasks/Grant Manager");
    // The last record has no name after the colon because the grant manager was opened from the
    // database and not from an object.
    EXPECT_EQ(Started, (QStringList{"grants:EMP", "properties:EMP", "dependencies:EMP", "grants:"}));
}

TEST_F(ExplorerTaskMenu, DebuggingHandsTheDebuggerACallWithTheRoutinesArguments)
{
    // A function without arguments gives a call whose text is known in full, so it can be compared
    // exactly. For RAISE_SALARY the check goes up to the first bind variable.
    Sandbox.Execute("CREATE FUNCTION NOW_PAY RETURN NUMBER IS BEGIN RETURN 1; END;\n/\n");
    Connect();
    Focus(Scott + "Procedures/RAISE_SALARY");
    Choose("Tasks/Debug");
    Focus(Scott + "Functions/NOW_PAY");
    Choose("Tasks/Debug");
    // Stops here when a tool did not start, since the next lines index both records.
    ASSERT_EQ(Started.size(), 2);
    EXPECT_TRUE(Started[0].startsWith("BEGIN\r\n  SCOTT.RAISE_SALARY(:")) << Started[0].toStdString();
    EXPECT_EQ(Started[1],
              "DECLARE FUNC_RETURN_VALUE NUMBER;\r\nBEGIN\r\n  FUNC_RETURN_VALUE := SCOTT.NOW_PAY();\r\nEND;\r\n/");
}

TEST_F(ExplorerTaskMenu, AnInvalidRoutineCanBeNeitherCompiledForDebuggingNorDebugged)
{
    // The body calls a routine that does not exist, so Oracle creates the procedure but marks it
    // invalid.
    Sandbox.Execute("CREATE PROCEDURE BROKEN AS BEGIN NO_SUCH_ROUTINE; END;\n/\n");
    Connect();
    for (const auto& [name, valid] : {std::pair{"RAISE_SALARY", true}, {"BROKEN", false}}) {
        Focus(Scott + "Procedures/" + name);
        // Brings the enabled state of the actions in line with the node that was just focused.
        Window->Actions()->Update();
        for (const char* action : {"aCompileWithDebugInfo", "aDebug"})
            EXPECT_EQ(Window->Actions()->Find(action)->isEnabled(), valid) << name << " " << action;
        // Recompiling stays possible for the invalid routine as well.
        EXPECT_TRUE(Window->Actions()->Find("aRecompileDependency")->isEnabled()) << name;
    }
}

TEST_F(ExplorerTaskMenu, AnEditorThatMendsARoutineMakesItDebuggableInTheTree)
{
    Sandbox.Execute("CREATE PROCEDURE BROKEN AS BEGIN NO_SUCH_ROUTINE; END;\n/\n");
    Connect();
    const TTreeNode& node = Focus(Scott + "Procedures/BROKEN");
    TOraCollectionItemBase* item = ObjectOf(&node).FindMetaObject();
    ASSERT_NE(item, nullptr);
    // Plays the part of the editor: the item in the collection becomes valid and the window is
    // told, with no statement sent to the server.
    item->IsValid = true;
    Window->UpdateObjectNode(*item);
    Settle();
    // The node is looked up again by its path, so the check does not depend on the earlier
    // reference.
    EXPECT_TRUE(ObjectOf(&Node(Scott + "Procedures/BROKEN")).IsValid);
    Window->Actions()->Update();
    EXPECT_TRUE(Window->Actions()->Find("aDebug")->isEnabled());
}

TEST_F(ExplorerTaskMenu, TheDatabasesGrantManagerWaitsForTheConnectionAndSqlPlusAndTheToDoListDoNot)
{
    // The disconnected state has to be tested first, as the second round connects and stays
    // connected.
    for (const bool connected : {false, true}) {
        if (connected)
            Connect();
        Focus("");
        Window->Actions()->Update();
        EXPECT_EQ(Window->Actions()->Find("aGrantManager")->isEnabled(), connected);
        for (const char* name : {"aRunSQLPlus", "aToDoList"})
            EXPECT_TRUE(Window->Actions()->Find(name)->isEnabled()) << name;
    }
}

TEST_F(ExplorerTaskMenu, ATableMakesAViewOrARoutineOfEachStatementInItsSchema)
{
    QStringList made;
    for (const ObjectKind kind : {ObjectKind::View, ObjectKind::Procedure, ObjectKind::Function})
        ClassFactory().RegisterEditor(kind, {{}, [&made, kind](const TNewObjectRequest& request) {
                                                 made << GetKindSingularCaption(kind) + u'|' + request.Schema + u'|'
                                                             + request.Text;
                                             }});
    // The explorer is opened anew after the editors were registered, as the fixture does after
    // changing the routes.
    Restart();
    Connect();
    // A text that begins with a kind is the start of the whole record. The ones for Insert, Update
    // and Delete are bare statements, looked for inside a record that starts with
    // "Procedure|SCOTT|".
    const std::pair<const char*, QString> entries[] = {
        {"View", "View|SCOTT|SELECT "},
        {"Select", "Procedure|SCOTT|PROCEDURE [Schema].[Name]\r\n  (RESULT_CURSOR OUT SYS_REFCURSOR)"},
        {"Insert", "INSERT INTO SCOTT.EMP"},
        {"Update", "UPDATE SCOTT.EMP"},
        {"Delete", "DELETE FROM SCOTT.EMP"},
        {"Return Count", "Function|SCOTT|FUNCTION [Schema].[Name]\r\nRETURN NUMBER IS"},
        {"Cursor", "Function|SCOTT|FUNCTION [Schema].[Name]\r\nRETURN SYS_REFCURSOR IS"},
    };
    for (const auto& [entry, text] : entries) {
        Focus(Scott + "Tables/EMP");
        Choose(QString("Create From Table/") + entry);
        ASSERT_FALSE(made.isEmpty()) << entry;
        // Taking the record out empties the list again, so the assertion above notices in the next
        // round when an entry made nothing.
        const QString last = made.takeLast();
        EXPECT_TRUE(last.startsWith(text) || (last.startsWith("Procedure|SCOTT|") && last.contains(text)))
            << entry << ": " << last.toStdString();
    }
    // Only a table has them.
    Focus(Scott + "Views/EMP_DEPT");
    EXPECT_FALSE(MenuTexts().contains("Create From Table"));
}

} // namespace
} // namespace quillon::test
