/*
 * Drives the explorer's main tree and what hangs on it: connecting, refreshing, searching, tabs,
 * the assistant panel, the list of windows and the pictures of nodes. A test usually prepares
 * objects in the sandbox, connects, reaches nodes by their path and then compares texts, styles or
 * the focus. Changes made through Sandbox.Execute go past the explorer, which is how the tests
 * tell what was read again from what was kept. Work that the explorer puts off is awaited with
 * WaitFor or Settle before the check. Messages and inputs are queued in Dialogs before the step
 * that opens them.
 */
#include "controls/icons.h"
#include "editors/framework/object_editor.h"
#include "editors/units/routine_editor.h"
#include "explorer/support/explorer_test.h"
#include "metadata/core/versions.h"
#include "metadata/database/repository.h"
#include "metadata/security/user.h"
#include "metadata/tables/table.h"
#include "oracle/logon.h"
#include "platform/registry.h"
#include "server/favorites.h"
#include "server/server.h"
#include "shell/support/idle_wizard.h"
#include "shell/wizards/non_modal_wizard.h"

#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

namespace quillon::test {
namespace {

using ExplorerTree = TExplorerTest;
using GalleryExplorer = TExplorerTest;

// A path below the database, without a slash at its end; tests append "/EMP" or "/EMP/Keys".
const QString Tables = "Schemas/SCOTT/Tables";

TEST_F(ExplorerTree, ConnectsOpensAnEditorOnceAndDisconnects)
{
    // The database is registered but not connected, so this double click connects it.
    DoubleClick(Node(""));
    ASSERT_TRUE(Database.IsConnected());
    const QStringList folders = Children("");
    EXPECT_EQ(folders.first(), "Schemas");
    EXPECT_EQ(folders.last(4), (QStringList{"Reports", "Favorite Queries", "Favorite Objects", "Local Scripts"}));

    TTreeNode& emp = Focus(Tables + "/EMP");
    TCellStyle style;
    Window->MainTree->OnGetCellStyle(*emp.Parent(), 0, style);
    // The number behind the folder's caption is compared with a count taken from the server, not
    // with a fixed one.
    EXPECT_EQ(style.Suffix, Format("(%s)", Sandbox.Value("SELECT COUNT(*) FROM ALL_TABLES WHERE OWNER = 'SCOTT'")));
    TTreeList& assistant = *Window->paAssistant->tlAssistant;
    // The assistant fills some time after the focus has moved, so its rows have to be awaited.
    ASSERT_TRUE(WaitFor([&] { return assistant.Texts().value(0) == "EMPNO"; }));
    EXPECT_EQ(assistant.Node(1)->Text(1), "VARCHAR2(10)");

    DoubleClick(emp);
    // The second double click has to find the editor that the first one opened, which is why one
    // window is counted.
    DoubleClick(emp);
    EXPECT_EQ(Windows.GetCount(), 1);
    Ui->Click("aDisconnectFromDB");
    EXPECT_EQ(Windows.GetCount(), 0);
    EXPECT_FALSE(Node("").HasChildren());
    // EMP had the focus and its node went with the folders, so the focus falls back to the
    // database.
    EXPECT_EQ(FocusedText(), "ORCL");
}

TEST_F(ExplorerTree, DrawsInBoldTheLoginsSchemaAnOpenConnectedDatabaseAndEachCountAboveNought)
{
    // The program's own table of reports, whose rows are expected further down in the faint colour
    // of disabled text.
    Sandbox.Execute("CREATE TABLE quillon_reports (id NUMBER, repalias VARCHAR2(100), repname VARCHAR2(100), "
                    "source BLOB);");
    TOraDatabase& beta = Register("Beta", Sandbox);
    beta.Host = "Test";
    Window->Tree.RebuildDatabaseNodes();
    TTreeList& tree = *Window->MainTree;
    const auto style = [&](const TTreeNode& node) {
        TCellStyle style;
        tree.OnGetCellStyle(node, 0, style);
        return std::pair{style.Bold, style.Suffix};
    };
    TTreeNode& group = *Node("").Parent();
    ASSERT_EQ(group.Text(), "Test");
    // The group is closed here and none of its databases is connected, so it shows neither bold
    // text nor a count.
    tree.SetExpanded(&group, false);
    EXPECT_EQ(style(group), std::pair(false, QString()));
    Connect();
    // Closes the group once more, as the count appears on a closed group and connecting may have
    // opened it.
    tree.SetExpanded(&group, false);
    // A group counts its connected databases, and says how many only while it is closed.
    EXPECT_EQ(style(group), std::pair(true, QString("(1)")));
    tree.SetExpanded(&group);
    EXPECT_EQ(style(group), std::pair(true, QString()));

    tree.SetExpanded(&Node(""));
    // Bold takes both conditions: ORCL is connected and open, Beta is not connected, and ORCL
    // loses its bold when it is closed just below.
    EXPECT_EQ(style(Node("")).first, true);
    EXPECT_EQ(style(Node(Database, "")).first, true);
    EXPECT_EQ(style(Node(beta, "")).first, false);
    tree.SetExpanded(&Node(""), false);
    EXPECT_EQ(style(Node("")).first, false);

    EXPECT_EQ(style(Node("Schemas/SCOTT")).first, true);
    EXPECT_EQ(style(Node("Schemas/HR")).first, false);
    // The program's own objects are drawn faint.
    const auto color = [&](const TTreeNode& node) {
        TCellStyle style;
        tree.OnGetCellStyle(node, 0, style);
        return style.Color;
    };
    Ui->Click("aShowTblSubObjs");
    for (const QString& own : {Tables + "/QUILLON_REPORTS", Tables + "/QUILLON_REPORTS/Fields/ID"})
        EXPECT_EQ(color(Node(own)), tree.palette().color(QPalette::Disabled, QPalette::Text)) << own.toStdString();
    // An invalid colour means that the style names none of its own.
    EXPECT_FALSE(color(Node(Tables + "/EMP")).isValid());
    const TTreeNode& empty = Node("Favorite Objects");
    // Opening the folder has it read, so the 0 below is a known count and not one still missing;
    // even then no "(0)" is shown.
    tree.SetExpanded(const_cast<TTreeNode*>(&empty));
    ASSERT_EQ(empty.Count(), 0);
    EXPECT_EQ(style(empty), std::pair(false, QString()));
}

TEST_F(ExplorerTree, ADatabasesHintTellsItsRoleAndWhileConnectedItsServerVersion)
{
    // A function and not a value, so that each check asks for the hint under the settings of that
    // moment.
    const auto hint = [&] { return Window->MainTree->OnGetHint(Node(""), 0); };
    EXPECT_EQ(hint(), " Alias: ORCL \r\n Database Name: " + *Database.Name + " \r\n Login: " + *Database.Login + " ");
    for (const auto& [role, text] :
         {std::pair{TConnectAsOption::caSYSDBA, "SYSDBA"}, {TConnectAsOption::caSYSOPER, "SYSOPER"}}) {
        // The role is read from the registration when the hint is asked for, so no rebuild of the
        // tree is needed in between.
        Database.ConnectAs = role;
        EXPECT_TRUE(hint().endsWith(Format("\r\n Connected as: %s ", text))) << hint();
    }
    // Goes back to the normal role before connecting, so the hint ends with the server's version
    // and no line for a role precedes it.
    Database.ConnectAs = TConnectAsOption::caNormal;
    Connect();
    EXPECT_TRUE(hint().endsWith(" \r\n Server Version: " + FormatServerVersion(*Database.ServerVersion) + " "))
        << hint();
    // A favourite query's is its text.
    Favorites().AddFavorite(MakeFavoriteQuery(Database, {}, "Daily", "SELECT 1\r\nFROM DUAL", false));
    EXPECT_EQ(Window->MainTree->OnGetHint(Node("Favorite Queries/Daily"), 0), "SELECT 1\r\nFROM DUAL");
    // Without the option no node has one.
    ExplorerOptions().ShowHint = false;
    EXPECT_EQ(hint(), "");
}

TEST_F(ExplorerTree, OpensEveryFolderAndDescribesEveryNode)
{
    Ui->Click("aShowTblSubObjs").Click("aShowViewSubObjs").Click("aShowPackageSubObjs");
    Connect();
    int objects = 0;
    // The next node is taken after the body has opened the current one, so the children that were
    // just loaded are visited too. That is how one loop gets through the whole tree.
    for (TTreeNode* node = &Node(""); node; node = node->Next()) {
        // Schemas whose names start with SYS stay closed, so the walk passes over their contents.
        if (node->Kind() == ObjectKind::Schema && node->Text().startsWith("SYS"))
            continue;
        Window->MainTree->SetExpanded(node);
        EXPECT_TRUE(IsLoaded(*node)) << node->Text();
        EXPECT_TRUE(Window->paAssistant->ShowNode(node)) << node->Text();
        // Showing a node can succeed and still leave an error as the text, so the text is checked
        // as well.
        EXPECT_FALSE(Window->paAssistant->ShownText().startsWith("Can't")) << Window->paAssistant->ShownText();
        objects += IsObjectNode(node);
    }
    // Guards against a walk that ended early and would have checked almost nothing.
    EXPECT_GT(objects, 50);
    EXPECT_EQ(Children(Tables + "/EMP"),
              (QStringList{"Fields", "Keys", "Foreign Keys", "Checks", "Indices", "Triggers"}));
    EXPECT_EQ(Children(Tables + "/EMP/Keys"), QStringList{"PK_EMP"});
}

TEST_F(ExplorerTree, TheAssistantTitlesTheListOfANodesChildrenByWhatTheyAre)
{
    Ui->Click("aShowTblSubObjs");
    Connect();
    TAssistantFrame& assistant = *Window->paAssistant;
    // A node with mixed children gets the neutral title "Objects" and a count; a folder of one
    // kind gets that kind, in the singular for the parts of a table.
    for (const auto& [path, columns] : {std::pair{QString(), QStringList{"Objects", "Count"}},
                                        {"Schemas/SCOTT", {"Objects", "Count"}},
                                        {Tables, {"Tables"}},
                                        {Tables + "/EMP/Keys", {"Key"}},
                                        {Tables + "/EMP/Fields", {"Field"}}}) {
        ASSERT_TRUE(assistant.ShowNode(&Node(path))) << path;
        QStringList captions;
        for (const TTreeColumn* column : assistant.tlAssistant->Columns())
            captions << column->Caption();
        EXPECT_EQ(captions, columns) << path;
    }
    // The parent of the database is its group, whose children are databases.
    ASSERT_TRUE(assistant.ShowNode(Node("").Parent()));
    EXPECT_EQ(assistant.tlAssistant->Columns().at(0)->Caption(), "Databases");
    // A favourite folder holds objects of any kind.
    Dialogs.ExpectInput("New folder name", "Work");
    Focus("Favorite Objects");
    Choose("New Sub Folder...");
    ASSERT_TRUE(assistant.ShowNode(&Node("Favorite Objects/Work")));
    EXPECT_EQ(assistant.tlAssistant->Columns().at(0)->Caption(), "Objects");
    // The header tells where the node is, below its group.
    for (const auto& [path, header] :
         {std::pair{QString(), "ORCL"}, {Tables + "/EMP/Keys", "ORCL\\Schemas\\SCOTT\\Tables\\EMP\\Keys"}}) {
        assistant.ShowNode(&Node(path));
        EXPECT_EQ(assistant.paObjects->FullText(), header);
    }
    // One too long for the panel gives up its beginning, and the hint has it whole.
    TElidedLabel& title = *assistant.paObjects;
    ASSERT_TRUE(title.isVisible());
    // Twice the width of "EMP\Keys" is too little for the whole path but enough for its end and
    // the ellipsis, whatever the font.
    title.resize(title.fontMetrics().horizontalAdvance("EMP\\Keys") * 2, title.height());
    EXPECT_TRUE(title.text().startsWith(u'…')) << title.text().toStdString();
    EXPECT_TRUE(title.text().endsWith("\\EMP\\Keys")) << title.text().toStdString();
    EXPECT_EQ(title.toolTip(), "ORCL\\Schemas\\SCOTT\\Tables\\EMP\\Keys");
    // With room to spare the text is whole again, and the hint, which would only repeat it, is
    // gone.
    title.resize(title.fontMetrics().horizontalAdvance(title.FullText()) + 20, title.height());
    EXPECT_EQ(title.text(), title.FullText());
    EXPECT_EQ(title.toolTip(), "");
}

TEST_F(ExplorerTree, TheAssistantsCommandsTakeTheFavoritesOfItsSelectionButNotTheirFolders)
{
    Connect();
    Dialogs.ExpectInput("New folder name", "Work");
    Focus("Favorite Objects");
    Choose("New Sub Folder...");
    // GetDropAction returns the action for the drop, and the second pair of parentheses runs it,
    // so no mouse is needed.
    Window->DragDrop.GetDropAction({&Node(Tables + "/EMP")}, &Node("Favorite Objects/Work"))();
    Dialogs.ExpectInput("New folder name", "Inner");
    Focus("Favorite Objects/Work");
    Choose("New Sub Folder...");
    Focus("Favorite Objects/Work");
    Window->UpdateAssistant();
    TTreeList& rows = *Window->paAssistant->tlAssistant;
    // The folder comes before the favorite, and the favorite's text has its schema in front.
    ASSERT_EQ(rows.Texts(), (QStringList{"Inner", "SCOTT.EMP"}));
    rows.SetSelectedNodes({rows.Node(0), rows.Node(1)});
    QStringList selected;
    for (const TExplorerObject& object : Window->paAssistant->SelectedObjects())
        selected << object.Name;
    // Two rows are selected, but the folder Inner is no object for a command. The name is the bare
    // EMP, while the row shows SCOTT.EMP.
    EXPECT_EQ(selected, QStringList{"EMP"});
}

TEST_F(ExplorerTree, TheAssistantListsAFoldersOwnNodesAndFollowsADropARenameAndARefresh)
{
    Sandbox.Execute("CREATE TABLE a (n NUMBER); CREATE TABLE aa (n NUMBER);");
    Connect();
    TTreeList& rows = *Window->paAssistant->tlAssistant;
    // This reference is kept and compared later, so it matters that the folder's node is the same
    // before and after its tables are loaded.
    TTreeNode& folder = Focus(Tables);
    Window->UpdateAssistant();
    // The folder's tables come once it opens.
    const QStringList tables = Children(Tables);
    ASSERT_EQ(rows.Texts(), tables);
    // Compares pointers: the assistant shows the very nodes of the tree and no copies. That is why
    // nodes of the main tree can be selected in the assistant below, and why a rename shows in
    // both.
    EXPECT_EQ(rows.Nodes(), folder.Children());
    EXPECT_EQ(rows.model()->rowCount(rows.IndexOf(rows.Node(0))), 0) << "no branches in the assistant";

    rows.SetSelectedNodes({&Node(Tables + "/A"), &Node(Tables + "/AA")});
    // The second of the two selected rows; value(1) gives an empty object instead of failing when
    // there is none.
    EXPECT_EQ(Window->paAssistant->SelectedObjects().value(1).Name, "AA");
    Dialogs.ExpectMessage("drop selected", ModalResult::Yes);
    Ui->Click("aDropObjects");
    EXPECT_EQ(Executed(), (QStringList{"DROP TABLE SCOTT.A", "DROP TABLE SCOTT.AA"}));
    EXPECT_FALSE(Children(Tables).contains("AA"));
    // The dropped tables have to leave the assistant together with the tree, as both hold the same
    // nodes.
    EXPECT_EQ(rows.Texts(), Children(Tables));
    // No selection may be left that refers to the nodes of the dropped tables.
    EXPECT_TRUE(rows.SelectedNodes().empty());

    TTreeNode* emp = &Node(Tables + "/EMP");
    // Renames the nodes alone. The server still has EMP, so the new text in the assistant cannot
    // come from reading again.
    Window->Tree.RenameObjectNodes(ObjectOf(emp), "EMP2");
    EXPECT_EQ(rows.Node(emp->Index())->Text(), "EMP2");
    EXPECT_EQ(ObjectOf(rows.Node(emp->Index())).Name, "EMP2");

    Sandbox.Execute("CREATE TABLE c (n NUMBER)");
    Focus(Tables);
    Ui->Click("aRefresh");
    ASSERT_TRUE(Children(Tables).contains("C"));
    // The refresh reaches the assistant later than the tree, so its rows are awaited.
    ASSERT_TRUE(WaitFor([&] { return rows.Texts() == Children(Tables); }));
    EXPECT_EQ(rows.Nodes(), Node(Tables).Children());
}

TEST_F(ExplorerTree, TheAssistantTellsOfAPartOnlyItsDescriptionAndOnlyWhenDescriptionsAreChosen)
{
    Ui->Click("aShowTblSubObjs");
    Sandbox.Execute("COMMENT ON COLUMN emp.empno IS 'The number'");
    Connect();
    TAssistantFrame& assistant = *Window->paAssistant;
    TTreeNode& column = Node(Tables + "/EMP/Fields/EMPNO");
    ASSERT_TRUE(assistant.ShowNode(&column));
    EXPECT_TRUE(assistant.ShowsList());
    // A column has no children to list, so under the default choice the assistant stays on an
    // empty list.
    EXPECT_TRUE(assistant.tlAssistant->Texts().isEmpty());

    Ui->Click("aShowObjComment");
    // The choice alone does not matter here; the node is shown again so that the new choice is
    // applied to it.
    ASSERT_TRUE(assistant.ShowNode(&column));
    EXPECT_EQ(assistant.ShownText(), "The number");
}

TEST_F(ExplorerTree, TheAssistantShowsAnotherObjectsDescriptionOnlyForAKindThatHasOne)
{
    // A materialized view with a description, a sequence without one and a stored report: the
    // three kinds that the cases tell apart.
    Sandbox.Execute("CREATE MATERIALIZED VIEW emp_mv AS SELECT * FROM emp; "
                    "COMMENT ON MATERIALIZED VIEW emp_mv IS 'The copy'; CREATE SEQUENCE zq_seq;"
                    "CREATE TABLE quillon_reports (id NUMBER, repalias VARCHAR2(100), repname VARCHAR2(100), "
                    "source BLOB); INSERT INTO quillon_reports (id, repname) VALUES (1, 'Sales');");
    Connect();
    TAssistantFrame& assistant = *Window->paAssistant;
    const struct {
        const char* Action;
        QString Path;
        QString Starts;
    } cases[] = {
        {"aShowObjComment", "Schemas/SCOTT/Materialized Views/EMP_MV", "The copy"},
        {"aShowObjDDL", "Schemas/SCOTT/Materialized Views/EMP_MV", "CREATE MATERIALIZED VIEW"},
        // A sequence keeps no description, so its definition stands in for it.
        {"aShowObjComment", "Schemas/SCOTT/Sequences/ZQ_SEQ", "CREATE SEQUENCE"},
        {"aShowObjDDL", "Schemas/SCOTT/Sequences/ZQ_SEQ", "CREATE SEQUENCE"},
        // A report has neither.
        {"aShowObjComment", "Reports/Sales", "No information available"},
        {"aShowObjDDL", "Reports/Sales", "No information available"},
    };
    for (const auto& test : cases) {
        // The choice stays set after the click, so each case has to click its own action before
        // the node is shown.
        Ui->Click(test.Action);
        ASSERT_TRUE(assistant.ShowNode(&Node(test.Path))) << test.Path;
        EXPECT_FALSE(assistant.ShowsList()) << test.Action;
        // Trimmed because just the beginning of the text matters, not blank lines in front of a
        // definition.
        EXPECT_TRUE(assistant.ShownText().trimmed().startsWith(test.Starts))
            << test.Action << ' ' << test.Path << ": " << assistant.ShownText();
    }
}

TEST_F(ExplorerTree, TheAssistantListsARoutinesArgumentsOrItsDefinitionAsItsOwnKindChose)
{
    Sandbox.Execute("CREATE PROCEDURE zq_p (p_id IN NUMBER, p_name OUT VARCHAR2) IS BEGIN NULL; END;");
    Sandbox.Execute("CREATE FUNCTION zq_f (p_x IN NUMBER) RETURN VARCHAR2 IS BEGIN RETURN NULL; END;");
    Connect();
    TAssistantFrame& assistant = *Window->paAssistant;
    // Puts both ways of showing a routine into one form: the word "text" for a definition, or one
    // line such as "P_ID: IN NUMBER" for each argument.
    const auto shown = [&](const QString& path) {
        EXPECT_TRUE(assistant.ShowNode(&Node(path))) << path;
        if (!assistant.ShowsList())
            return QStringList{"text"};
        QStringList rows;
        for (int row = 0; row < assistant.tlAssistant->Count(); ++row)
            rows << assistant.tlAssistant->Node(row)->Text(0) + ": " + assistant.tlAssistant->Node(row)->Text(1);
        return rows;
    };
    const QString procedure = "Schemas/SCOTT/Procedures/ZQ_P";
    const QString function = "Schemas/SCOTT/Functions/ZQ_F";
    const QStringList procedureArguments{"P_ID: IN NUMBER", "P_NAME: OUT VARCHAR2"};
    // The result of a function comes first, as an argument with its own caption and the direction
    // OUT.
    const QStringList functionArguments{"Return Value: OUT VARCHAR2", "P_X: IN NUMBER"};
    // The rows build on each other, since procedures and functions keep separate choices. In the
    // third, procedures turn to text while functions still list arguments; in the fourth,
    // functions follow; in the fifth, procedures go back to arguments and functions stay as they
    // are.
    const struct {
        const char* Action;
        QStringList Procedure;
        QStringList Function;
    } cases[] = {
        {"aShowProcParams", procedureArguments, functionArguments},
        {"aShowFuncParams", procedureArguments, functionArguments},
        {"aShowProcDDL", {"text"}, functionArguments},
        {"aShowFuncDDL", {"text"}, {"text"}},
        {"aShowProcParams", procedureArguments, {"text"}},
    };
    for (const auto& test : cases) {
        Ui->Click(test.Action);
        EXPECT_EQ(shown(procedure), test.Procedure) << test.Action;
        EXPECT_EQ(shown(function), test.Function) << test.Action;
    }
}

TEST_F(ExplorerTree, TheAssistantReadsADefinitionAgainOnlyWhenTheOptionSaysSo)
{
    Sandbox.Execute("CREATE SEQUENCE zq_seq INCREMENT BY 3;");
    Connect();
    TAssistantFrame& assistant = *Window->paAssistant;
    TTreeNode& sequence = Node("Schemas/SCOTT/Sequences/ZQ_SEQ");
    // The first showing reads the definition; what it read is what the steps below may or may not
    // keep.
    ASSERT_TRUE(assistant.ShowNode(&sequence));
    ASSERT_TRUE(assistant.ShownText().contains("INCREMENT BY 3")) << assistant.ShownText();
    // Each step changes the sequence outside the program, then shows it again.
    for (const auto& [refresh, increment, shown] : {std::tuple{false, 5, 3}, {true, 7, 7}, {false, 9, 7}}) {
        ExplorerOptions().RefreshOnShowInSQLAssistant = refresh;
        Sandbox.Execute(Format("ALTER SEQUENCE zq_seq INCREMENT BY %d", increment));
        ASSERT_TRUE(assistant.ShowNode(&sequence));
        EXPECT_TRUE(assistant.ShownText().contains(Format("INCREMENT BY %d", shown)))
            << refresh << ' ' << assistant.ShownText();
    }
    // So are the columns of a table.
    Sandbox.Execute("CREATE TABLE zq_t (a NUMBER);");
    Ui->Click("aShowFields");
    TTreeNode& table = Node(Tables + "/ZQ_T");
    // Shows the table with its one column, A, before any is added.
    ASSERT_TRUE(assistant.ShowNode(&table));
    // Adding B without the option leaves 1 row. Adding C with it reads A, B and C, so 3 rows.
    // Adding D without it leaves those 3.
    for (const auto& [refresh, added, shown] : {std::tuple{false, "B", 1}, {true, "C", 3}, {false, "D", 3}}) {
        ExplorerOptions().RefreshOnShowInSQLAssistant = refresh;
        Sandbox.Execute(Format("ALTER TABLE zq_t ADD (%s NUMBER)", added));
        ASSERT_TRUE(assistant.ShowNode(&table));
        EXPECT_EQ(assistant.tlAssistant->Count(), shown) << refresh << ' ' << added;
    }
}

TEST_F(ExplorerTree, TheAssistantSaysSoWhenAScriptsFileIsGone)
{
    const QTemporaryDir directory;
    // Set before connecting, so that the folder of local scripts is read from this directory.
    Database.ScriptDir = directory.path();
    const QString path = directory.filePath("Script.sql");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("select 1 from dual");
    // Closing writes the text out to the disk, so that the assistant can read it.
    file.close();
    Connect();
    TAssistantFrame& assistant = *Window->paAssistant;
    TTreeNode& script = Node("Local Scripts/Script.sql");
    ASSERT_TRUE(assistant.ShowNode(&script));
    EXPECT_EQ(assistant.ShownText().trimmed(), "select 1 from dual");
    // The node of the script stays in the tree, which is how a node without its file comes about.
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(assistant.ShowNode(&script));
    EXPECT_EQ(assistant.ShownText(), "Could not find the script file '" + path + "'!");
}

TEST_F(ExplorerTree, TheAssistantShowsATablesDescriptionOrStatusAsChosen)
{
    Sandbox.Execute("COMMENT ON TABLE emp IS 'The staff'");
    Connect();
    TAssistantFrame& assistant = *Window->paAssistant;
    TTreeNode& emp = Node(Tables + "/EMP");
    Ui->Click("aShowTableComment");
    ASSERT_TRUE(assistant.ShowNode(&emp));
    EXPECT_FALSE(assistant.ShowsList());
    EXPECT_EQ(assistant.ShownText(), "The staff");
    // A comment changed elsewhere is read again only when the option says so.
    ExplorerOptions().RefreshOnShowInSQLAssistant = false;
    Sandbox.Execute("COMMENT ON TABLE emp IS 'Everyone'");
    ASSERT_TRUE(assistant.ShowNode(&emp));
    EXPECT_EQ(assistant.ShownText(), "The staff");
    ExplorerOptions().RefreshOnShowInSQLAssistant = true;
    // Shows the table anew on each attempt, because the comment is read again when the node is
    // shown.
    EXPECT_TRUE(WaitFor([&] { return assistant.ShowNode(&emp) && assistant.ShownText() == "Everyone"; }));

    Ui->Click("aShowTableStatus");
    ASSERT_TRUE(assistant.ShowNode(&emp));
    // The status is a list of parameters, so the assistant has to switch back from the text of the
    // comment.
    EXPECT_TRUE(assistant.ShowsList());
    EXPECT_FALSE(assistant.tlAssistant->Texts().isEmpty());
}

TEST_F(ExplorerTree, TheAssistantListsThePartsThatTheTablesAndTheViewsOwnChoicesName)
{
    Connect();
    TAssistantFrame& assistant = *Window->paAssistant;
    // Describes what the assistant shows in one line: the captions, then the first row, such as
    // "Key|Fields; PK_EMP|EMPNO". A definition gives just "text", and an empty list leaves nothing
    // after the semicolon.
    const auto listed = [&] {
        if (!assistant.ShowsList())
            return QString("text");
        QStringList captions;
        for (const TTreeColumn* column : assistant.tlAssistant->Columns())
            captions << column->Caption();
        // A column's type is another matter; its name says which list this is.
        const TTreeNode* first = assistant.tlAssistant->Node(0);
        const QString value = first && captions.value(0) != "Field" ? u'|' + first->Text(1) : QString();
        return captions.join(u'|') + "; " + (first ? first->Text(0) + value : QString());
    };
    const auto shown = [&](const QString& path) {
        EXPECT_TRUE(assistant.ShowNode(&Node(path))) << path;
        return listed();
    };
    const QString view = "Schemas/SCOTT/Views/EMP_DEPT";
    // The view keeps its own choice while the table's changes, and the other way round.
    Ui->Click("aShowViewFields");
    // The expected text names the first row too, so a list with the right captions but the wrong
    // content fails.
    const struct {
        const char* Action;
        QString Table;
    } tables[] = {
        {"aShowFields", "Field|Type; EMPNO"},
        {"aShowKeys", "Key|Fields; PK_EMP|EMPNO"},
        {"aShowForeignKeys", "Foreign Key|Foreign Table; FK_DEPTNO|DEPT"},
        {"aShowIndices", "Index|Fields; EMP_ENAME_IX|ENAME"},
        {"aShowTriggers", "Trigger|Events; EMP_BI|BEFORE INSERT FOR EACH ROW"},
        {"aShowTableStatus", "Parameter|Value; Schema|SCOTT"},
        {"aShowTableDDL", "text"},
    };
    for (const auto& test : tables) {
        Ui->Click(test.Action);
        EXPECT_EQ(shown(Tables + "/EMP"), test.Table) << test.Action;
        // The view was set to its fields before the loop and has to stay so through all the
        // choices made for tables.
        EXPECT_EQ(shown(view), "Field|Type; EMPNO") << test.Action;
    }
    // Puts the table on its fields, so that the second half can change the view's choice and see
    // the table keep its own.
    Ui->Click("aShowFields");
    for (const auto& [action, shows] : {std::pair{"aShowViewDDL", "text"}, {"aShowViewTriggers", "Trigger|Events; "}}) {
        Ui->Click(action);
        EXPECT_EQ(shown(view), shows) << action;
        EXPECT_EQ(shown(Tables + "/EMP"), "Field|Type; EMPNO") << action;
    }
    // A choice shows at once what it names of the focused table.
    Focus(Tables + "/EMP");
    Ui->Click("aShowKeys");
    // Nothing calls ShowNode here: the click alone has to refresh what is shown for the focused
    // table.
    EXPECT_EQ(listed(), "Key|Fields; PK_EMP|EMPNO");
}

TEST_F(ExplorerTree, TheAssistantCutsAConditionAtItsFirstBlankFromThe21stToThe33rdCharacter)
{
    // A condition that starts with a name of 32 characters has its first blank in place 33, the
    // last one that cuts. With 33 characters the blank is in place 34 and the condition stays
    // whole.
    const QString at32 = QString(32, u'C');
    const QString at33 = QString(33, u'D');
    Sandbox.Execute(Format("CREATE TABLE checked (num NUMBER, c NUMBER, %s NUMBER, %s NUMBER, "
                           "CONSTRAINT ck_early CHECK (NUM IS NOT NULL AND C IS NULL), "
                           "CONSTRAINT ck_32 CHECK (%s IS NOT NULL), CONSTRAINT ck_33 CHECK (%s IS NOT NULL), "
                           "CONSTRAINT ck_short CHECK (NUM > 0))",
                           at32, at33, at32, at33));
    Connect();
    Ui->Click("aShowChecks");
    TAssistantFrame& assistant = *Window->paAssistant;
    ASSERT_TRUE(assistant.ShowNode(&Node(Tables + "/CHECKED")));
    // Keyed by the constraint's name, so the order of the rows does not matter. For CK_EARLY the
    // blank after AND is character 20 and is passed over; the one after C is character 22, so 21
    // characters remain.
    QMap<QString, QString> conditions;
    for (int row = 0; row < assistant.tlAssistant->Count(); ++row)
        conditions[assistant.tlAssistant->Node(row)->Text(0)] = assistant.tlAssistant->Node(row)->Text(1);
    // A blank before the 21st character does not count; one after the 33rd leaves the condition whole.
    EXPECT_EQ(conditions.value("CK_EARLY"), "NUM IS NOT NULL AND C");
    EXPECT_EQ(conditions.value("CK_32"), at32);
    EXPECT_EQ(conditions.value("CK_33"), at33 + " IS NOT NULL");
    EXPECT_EQ(conditions.value("CK_SHORT"), "NUM > 0");
}

TEST_F(ExplorerTree, TheAssistantListsTheColumnsOfAKeyAndOfAnIndexInTheirOrder)
{
    // The key and the index name their columns in an order that is neither that of the table nor
    // the alphabet, so a sorted list would be noticed.
    Sandbox.Execute("CREATE TABLE pairs (a NUMBER, b NUMBER, c NUMBER, CONSTRAINT pk_pairs PRIMARY KEY (b, a)); "
                    "CREATE INDEX pairs_ix ON pairs (c, a, b)");
    Connect();
    TAssistantFrame& assistant = *Window->paAssistant;
    for (const auto& [action, name, columns] :
         {std::tuple{"aShowKeys", "PK_PAIRS", "B, A"}, {"aShowIndices", "PAIRS_IX", "C, A, B"}}) {
        Ui->Click(action);
        ASSERT_TRUE(assistant.ShowNode(&Node(Tables + "/PAIRS"))) << action;
        // Looked up by name, because Oracle backs a primary key with an index and the table may
        // therefore list more than one.
        const TTreeNode* row =
            assistant.tlAssistant->FindNode([&](const TTreeNode& one) { return one.Text() == name; });
        ASSERT_TRUE(row) << action;
        EXPECT_EQ(row->Text(1), columns) << action;
    }
}

TEST_F(ExplorerTree, TheAssistantTellsHowLongATemporaryTablesRowsLast)
{
    Sandbox.Execute("CREATE GLOBAL TEMPORARY TABLE kept (n NUMBER) ON COMMIT PRESERVE ROWS");
    Sandbox.Execute("CREATE GLOBAL TEMPORARY TABLE dropped (n NUMBER) ON COMMIT DELETE ROWS");
    Connect();
    Ui->Click("aShowTableStatus");
    TAssistantFrame& assistant = *Window->paAssistant;
    // Picks from the status the rows about temporary tables. The start "Temp" covers both
    // "Temporary" and "Temp table duration"; the third caption is compared in full.
    const auto status = [&](const QString& table) {
        EXPECT_TRUE(assistant.ShowNode(&Node(Tables + "/" + table))) << table;
        QStringList rows;
        for (int row = 0; row < assistant.tlAssistant->Count(); ++row) {
            const TTreeNode* node = assistant.tlAssistant->Node(row);
            if (node->Text(0).startsWith("Temp") || node->Text(0) == "Commit rows action")
                rows << node->Text(0) + ": " + node->Text(1);
        }
        return rows;
    };
    EXPECT_EQ(status("KEPT"),
              (QStringList{"Temporary: Yes", "Temp table duration: Session", "Commit rows action: Preserve"}));
    EXPECT_EQ(status("DROPPED"),
              (QStringList{"Temporary: Yes", "Temp table duration: Transaction", "Commit rows action: Delete"}));
    // For an ordinary table the rows on duration and commit are missing altogether, not merely
    // empty.
    EXPECT_EQ(status("EMP"), QStringList{"Temporary: No"});
}

TEST_F(ExplorerTree, TheAssistantTellsEachSwitchOfATablesStatusEitherWay)
{
    // Spells out each switch, so the expected values do not depend on what the server takes by
    // default. The next table has the opposite of each.
    Sandbox.Execute(
        "CREATE TABLE plain (n NUMBER) LOGGING NOCACHE NOMONITORING NOROWDEPENDENCIES DISABLE ROW MOVEMENT NOCOMPRESS");
    Sandbox.Execute(
        "CREATE TABLE special (n NUMBER) NOLOGGING CACHE MONITORING ROWDEPENDENCIES ENABLE ROW MOVEMENT COMPRESS");
    Sandbox.Execute("ALTER TABLE special DISABLE TABLE LOCK");
    // PARALLEL without a number leaves the degree to the server, while PARALLEL 4 fixes it; the
    // two are shown differently.
    Sandbox.Execute("CREATE TABLE spread (n NUMBER) PARALLEL; CREATE TABLE spread4 (n NUMBER) PARALLEL 4");
    Connect();
    Ui->Click("aShowTableStatus");
    TAssistantFrame& assistant = *Window->paAssistant;
    // Serves as a filter only. The order in the expected lists is that of the assistant's rows,
    // where "Table locking" comes before "Row movement".
    const QStringList switches{"Parallel",   "Logging",      "Compression",          "Cached",
                               "Monitoring", "Row movement", "Row-level dependency", "Table locking"};
    const auto status = [&](const QString& table) {
        EXPECT_TRUE(assistant.ShowNode(&Node(Tables + "/" + table))) << table;
        QStringList rows;
        for (int row = 0; row < assistant.tlAssistant->Count(); ++row) {
            const TTreeNode* node = assistant.tlAssistant->Node(row);
            if (switches.contains(node->Text(0)))
                rows << node->Text(0) + ": " + node->Text(1);
        }
        return rows;
    };
    // The degree shows where there is one, else the mode.
    EXPECT_EQ(status("SPREAD").value(0), "Parallel: default");
    EXPECT_EQ(status("SPREAD4").value(0), "Parallel: 4");
    // Each caption states the property and not the keyword, so NOLOGGING in the other table
    // becomes "Logging: No" and a disabled lock "Disabled".
    EXPECT_EQ(status("PLAIN"), (QStringList{"Parallel: no parallel", "Logging: Yes", "Compression: No", "Cached: No",
                                            "Table locking: Enabled", "Row movement: No", "Monitoring: No",
                                            "Row-level dependency: No"}));
    EXPECT_EQ(status("SPECIAL"), (QStringList{"Parallel: no parallel", "Logging: No", "Compression: Yes", "Cached: Yes",
                                              "Table locking: Disabled", "Row movement: Yes", "Monitoring: Yes",
                                              "Row-level dependency: Yes"}));
}

TEST_F(ExplorerTree, TheAssistantCountsTheFoldersThatWereReadAndCallsTheOthersUnknown)
{
    Connect();
    TAssistantFrame& assistant = *Window->paAssistant;
    // Opens the schema so that its folders exist as nodes, while none of them has been read yet.
    ASSERT_TRUE(Children("Schemas/SCOTT").contains("Tables"));
    const auto count = [&](const QString& folder) {
        assistant.ShowNode(&Node("Schemas/SCOTT"));
        const TTreeNode* row =
            assistant.tlAssistant->FindNode([&](const TTreeNode& node) { return node.Text(0) == folder; });
        // When the row is missing, the captions that are there come back instead, so a failure
        // shows what was listed.
        return row ? row->Text(1) : assistant.tlAssistant->Texts().join(u',');
    };
    EXPECT_EQ(count("Tables"), "Unknown");
    EXPECT_EQ(count("Views"), "Unknown");
    // Listing the tables opens their folder and so has it read; Views is left alone and stays
    // unknown.
    const qsizetype tables = Children(Tables).size();
    EXPECT_EQ(count("Tables"), QString::number(tables));
    EXPECT_EQ(count("Views"), "Unknown");
}

TEST_F(ExplorerTree, TheAssistantFindsATableOrViewDroppedSinceItsFolderWasRead)
{
    Sandbox.Execute("CREATE TABLE gone (n NUMBER); CREATE VIEW gone_view AS SELECT n FROM gone;");
    Connect();
    for (const auto& [folder, name, message] :
         {std::tuple{Tables, "GONE", "Table 'SCOTT.GONE' is unavailable"},
          {"Schemas/SCOTT/Views", "GONE_VIEW", "View 'SCOTT.GONE_VIEW' is unavailable"}}) {
        // The folder has to be read before the drop, or the dropped object would have no node at
        // all.
        ASSERT_TRUE(Children(folder).contains(name)) << name;
        Sandbox.Execute(Format("DROP %s %s", folder == Tables ? "TABLE" : "VIEW", name));
        Dialogs.ExpectMessage(message);
        Focus(folder + "/" + name);
        // Updates the assistant at once, so the message has been shown by the next line and needs
        // no waiting.
        Window->UpdateAssistant();
        EXPECT_TRUE(Dialogs.IsDone()) << name;
        // Besides telling the user, finding the object gone takes its node out of the tree.
        EXPECT_FALSE(Children(folder).contains(name)) << name;
    }
}

TEST_F(ExplorerTree, TheAssistantsPathAndCommentPopUpItsMenu)
{
    Sandbox.Execute("COMMENT ON TABLE emp IS 'The staff'");
    Connect();
    TAssistantFrame& assistant = *Window->paAssistant;
    Ui->Click("aShowTableComment");
    ASSERT_TRUE(assistant.ShowNode(&Node(Tables + "/EMP")));
    auto* comment = assistant.findChild<QPlainTextEdit*>("mmComment");
    auto* menu = Window->findChild<QMenu*>("pmAssistant");
    ASSERT_TRUE(comment && menu);
    EXPECT_TRUE(comment->isReadOnly());
    for (QWidget* control : QWidgetList{assistant.paObjects, comment}) {
        ASSERT_EQ(control->contextMenuPolicy(), Qt::CustomContextMenu) << control->objectName();
        // Emits the request directly on each control, which tests its connection to the menu
        // without a mouse.
        emit control->customContextMenuRequested({1, 1});
        EXPECT_TRUE(menu->isVisible()) << control->objectName();
        // Closed again, so that the second control has to open the menu itself.
        menu->hide();
    }
}

TEST_F(ExplorerTree, RemovesTheNodeOfAVanishedObjectWhenItIsOpenedOrFocused)
{
    Sandbox.Execute("CREATE TABLE a (n NUMBER); CREATE TABLE b (n NUMBER);");
    Connect();
    // Has the folder read while both tables exist, so that their nodes outlive the drop that
    // follows.
    TTreeNode& first = Node(Tables + "/A");
    Sandbox.Execute("DROP TABLE a; DROP TABLE b;");
    Dialogs.ExpectMessage("Table 'SCOTT.A' is unavailable").ExpectMessage("Table 'SCOTT.B' is unavailable");
    // A is met by opening it and B by focusing it: two ways to find an object gone, each with its
    // own message.
    DoubleClick(first);
    Focus(Tables + "/B");
    ASSERT_TRUE(WaitFor([&] { return Dialogs.IsDone(); }));
    // A and B sorted before BONUS, so finding BONUS first means that both nodes are gone.
    EXPECT_EQ(Children(Tables).first(), "BONUS");
}

TEST_F(ExplorerTree, ListsAFoldersObjectsInItsOwnOrderWhenTheServerSortsThemOtherwise)
{
    // The server sorts names by their code points, the tree by their UTF-16 units, in which a character beyond the
    // basic plane comes before the end of that plane.
    const QString wide = QStringLiteral("\uFF21");
    // In UTF-16 this character starts with the unit D83D, which is below FF21, although its code
    // point 1F600 is above. The two orders therefore disagree on this pair.
    const QString beyond = QStringLiteral("\U0001F600");
    Sandbox.Execute(Format("CREATE TABLE \"%s\" (n NUMBER)", wide));
    Sandbox.Execute(Format("CREATE TABLE \"%s\" (n NUMBER)", beyond));
    Connect();
    const QStringList tables = Children(Tables);
    EXPECT_TRUE(std::ranges::is_sorted(tables)) << tables.join(' ').toStdString();
    // Keeps the names that do not start with a letter from A to Z, which leaves the two special
    // ones in the tree's order.
    EXPECT_EQ(tables.filter(QRegularExpression("^[^A-Z]")), (QStringList{beyond, wide}));
    // The name must also be found in the folder as it was sorted, and lead to the same node as its
    // path.
    EXPECT_EQ(Window->Tree.FindObjectNode({&Database, ObjectKind::Table, wide, "SCOTT"}), &Node(Tables + "/" + wide));
}

TEST_F(ExplorerTree, LocatesAnObjectCreatedAfterItsFolderWasReadAndCountsIt)
{
    Connect();
    // Listing the tables reads the folder, so NOTES, created afterwards, has no node yet.
    const qsizetype before = Children(Tables).size();
    // As the program's own creation does, the collection learns of the table and the tree does not.
    Sandbox.Execute("CREATE TABLE notes (n NUMBER)");
    Database.Get<TOraTables>().Invalidate();
    Database.Get<TOraTables>().EnsureNamesRefreshed();
    // The object is known to the collection but has no node, so locating it has to add one before
    // it can be focused.
    Window->LocateObject(TObjectKey(&Database, ObjectKind::Table, "NOTES", "SCOTT"));
    EXPECT_EQ(FocusedText(), "NOTES");
    EXPECT_EQ(Children(Tables).size(), before + 1);
    TCellStyle style;
    Window->MainTree->OnGetCellStyle(Node(Tables), 0, style);
    // The number behind the folder grows with the added node, without a refresh of the folder.
    EXPECT_EQ(style.Suffix, Format("(%d)", before + 1));
}

TEST_F(ExplorerTree, ADatabaseConnectedAtTheBottomBringsItsFoldersIntoView)
{
    // One whose folders show anyway stays where it is, under its host.
    Connect();
    EXPECT_EQ(Window->MainTree->verticalScrollBar()->value(), 0);
    Database.Disconnect();

    TOraDatabase* last = nullptr;
    // Forty more databases in the same group, so that the last one is far below the first screen.
    for (int index = 1; index <= 40; ++index) {
        last = &Register(Format("DB%02d", index), Sandbox);
        last->Host = "Test";
    }
    // Opens the explorer anew so that the tree shows the databases registered in the loop.
    Restart();
    TTreeList& tree = *Window->MainTree;
    Window->FocusNode(Window->Tree.FindDatabaseNode(last));
    ASSERT_TRUE(Window->ConnectDatabase(*last));
    Settle();
    const TTreeNode* node = Window->Tree.FindDatabaseNode(last);
    ASSERT_TRUE(node && node->HasChildren());
    const QRect shown = tree.viewport()->rect();
    EXPECT_TRUE(shown.contains(tree.visualRect(tree.IndexOf(node))));
    // Both the database and its first folder have to be in view: scrolling just far enough for the
    // database would hide what connecting has added.
    EXPECT_TRUE(shown.contains(tree.visualRect(tree.IndexOf(node->Children().front()))));
}

TEST_F(ExplorerTree, ARefreshFillsTheFolderOfEachOpenedSchemaWithItsOwnObjects)
{
    Sandbox.Execute("CREATE TABLE scott.zz (n NUMBER); CREATE TABLE hr.aa (n NUMBER);");
    Connect();
    // Opens the same kind of folder in two schemas, the state in which one refresh has to keep the
    // two apart.
    const QStringList scott = Children(Tables), hr = Children("Schemas/HR/Tables");
    ASSERT_TRUE(scott.contains("ZZ") && !scott.contains("AA")) << scott.join(u',').toStdString();
    ASSERT_TRUE(hr.contains("AA") && !hr.contains("ZZ")) << hr.join(u',').toStdString();

    Sandbox.Execute("CREATE TABLE hr.ab (n NUMBER); DROP TABLE scott.zz;");
    // One call for the kind covers both schemas: ZZ leaves SCOTT and AB joins HR in the same pass.
    Window->Tree.RefreshKindFolder(CollectionKind::Tables, Database, true);
    QStringList scottAfter = scott, hrAfter = hr;
    scottAfter.removeOne("ZZ");
    // AB belongs right behind AA, so the expected list also fixes the place at which the new node
    // is put.
    hrAfter.insert(hrAfter.indexOf("AA") + 1, "AB");
    EXPECT_EQ(Children(Tables), scottAfter);
    EXPECT_EQ(Children("Schemas/HR/Tables"), hrAfter);
}

TEST_F(ExplorerTree, RefreshingTheDatabaseReadsAnOpenedScriptFolderAgain)
{
    const QTemporaryDir directory;
    Database.ScriptDir = directory.path();
    // The temporary file object closes at the end of the statement and leaves an empty file, which
    // is enough for a node.
    QFile(directory.filePath("a.sql")).open(QIODevice::WriteOnly);
    Connect();
    ASSERT_EQ(Children("Local Scripts"), QStringList{"a.sql"});
    QFile(directory.filePath("b.sql")).open(QIODevice::WriteOnly);
    // Refreshing the database, not the script folder itself, has to reach the folder because it
    // was already opened.
    Focus("");
    Ui->Click("aRefresh");
    EXPECT_EQ(Children("Local Scripts"), (QStringList{"a.sql", "b.sql"}));
}

TEST_F(ExplorerTree, TheSchemaOfPublicObjectsShowsOnlyOnceTheyAreRead)
{
    Connect();
    ASSERT_FALSE(Children("Schemas").contains("PUBLIC"));
    Focus("Schemas");
    Ui->Click("aRefresh");
    // Refreshing the schemas is not enough: nothing that belongs to PUBLIC has been read so far.
    EXPECT_FALSE(Children("Schemas").contains("PUBLIC"));
    // Public synonyms belong to PUBLIC, so reading the synonyms brings the schema into the list.
    Window->Tree.RefreshKindFolder(CollectionKind::Synonyms, Database, false);
    ASSERT_TRUE(Children("Schemas").contains("PUBLIC"));
    Focus("Schemas");
    Ui->Click("aRefresh");
    EXPECT_TRUE(Children("Schemas").contains("PUBLIC"));
    // Hiding the empty schemas reads the schemas alone, and keeps the one whose objects are there.
    Ui->Click("aHideEmptySchemas");
    EXPECT_TRUE(Children("Schemas").contains("PUBLIC"));
}

TEST_F(ExplorerTree, RefreshingTheDatabaseNodeReadsItsSchemasAgainAndAFolderOnlyItsOwnKind)
{
    Connect();
    ASSERT_FALSE(Children("Schemas").contains("NEWCOMER"));
    Sandbox.Execute("CREATE USER NEWCOMER IDENTIFIED BY x");
    // Focuses the database's own node, whose refresh has to go down to the list of schemas.
    Focus("");
    Ui->Click("aRefresh");
    EXPECT_TRUE(Children("Schemas").contains("NEWCOMER")) << Children("Schemas").join(u',').toStdString();

    Focus(Tables);
    // Empties the journal so that the counts below cover the statements of this refresh alone.
    Sandbox.ClearJournal();
    Ui->Click("aRefresh");
    EXPECT_GT(Sandbox.Count("ALL_TABLES"), 0);
    // Reading the users would mean that the refresh of one folder also reads the schemas again.
    EXPECT_EQ(Sandbox.Count("ALL_USERS"), 0) << Sandbox.Journal().join(u'\n').toStdString();
}

TEST_F(ExplorerTree, RefreshingAColumnOrTheFieldsFolderReadsTheTablesColumnsAgain)
{
    Ui->Click("aShowTblSubObjs");
    Connect();
    int added = 0;
    // The same refresh is asked for from a column and from the folder above it. NOTE1 is added for
    // the first and NOTE2 for the second, so neither round can pass on the other's result.
    for (const QString& focused : {Tables + "/EMP/Fields/EMPNO", Tables + "/EMP/Fields"}) {
        SCOPED_TRACE(focused.toStdString());
        const QString column = Format("NOTE%d", ++added);
        ASSERT_FALSE(Children(Tables + "/EMP/Fields").contains(column));
        Sandbox.Execute(Format("ALTER TABLE emp ADD (%s VARCHAR2(10))", column));
        Focus(focused);
        Ui->Click("aRefresh");
        EXPECT_TRUE(Children(Tables + "/EMP/Fields").contains(column))
            << Children(Tables + "/EMP/Fields").join(u',').toStdString();
    }
}

TEST_F(ExplorerTree, RefreshingATableReadsAgainTheFoldersItHasOpenedAlsoWhenClosedOrEmpty)
{
    Sandbox.Execute("CREATE TABLE t (n NUMBER);");
    Ui->Click("aShowTblSubObjs");
    Connect();
    TTreeNode& fields = Node(Tables + "/T/Fields");
    Window->MainTree->SetExpanded(&fields);
    // Leaves the folder loaded but closed, the first of the two states in which a refresh might
    // pass it over.
    Window->MainTree->SetExpanded(&fields, false);
    TTreeNode& triggers = Node(Tables + "/T/Triggers");
    Window->MainTree->SetExpanded(&triggers);
    // The second state: the folder was opened and has nothing in it, which must not be taken for a
    // folder that was never read.
    ASSERT_EQ(triggers.Count(), 0);
    Sandbox.Execute("ALTER TABLE t ADD (note VARCHAR2(10));\n"
                    "CREATE TRIGGER t_trg BEFORE INSERT ON t BEGIN NULL; END;\n/\n");
    Focus(Tables + "/T");
    Ui->Click("aRefresh");
    // Reads the children from the node itself. Going through the path would open the folders and
    // could load them, which would hide a refresh that left them out. The references also have to
    // outlast the refresh.
    const auto texts = [](const TTreeNode& folder) {
        QStringList shown;
        for (const TTreeNode* child : folder.Children())
            shown << child->Text();
        return shown;
    };
    EXPECT_EQ(texts(fields), (QStringList{"N", "NOTE"}));
    EXPECT_EQ(texts(triggers), QStringList{"T_TRG"});
}

TEST_F(ExplorerTree, ATriggerTheProgramMakesShowsBelowItsOpenTable)
{
    Ui->Click("aShowTblSubObjs");
    Connect();
    const QStringList before = Children(Tables + "/EMP/Triggers");
    ASSERT_FALSE(before.contains("EMP_T"));
    // The server has the trigger now, but neither the collection nor the tree knows of it.
    Sandbox.Execute("CREATE TRIGGER emp_t BEFORE INSERT ON emp BEGIN NULL; END;\n/\n");
    TOraTableTriggers& triggers = Database.Get<TOraTables>().FindItem("EMP", "SCOTT")->GetTriggers();
    // Reading the collection again gives the item that AddObjectNode needs; the tree still shows
    // the old triggers until that call.
    triggers.Invalidate();
    triggers.EnsureRefreshed();
    TOraCollectionItemBase* trigger = triggers.FindItem("EMP_T", "SCOTT");
    ASSERT_TRUE(trigger);
    Window->AddObjectNode(*trigger);
    const QStringList after = Children(Tables + "/EMP/Triggers");
    // Exactly one more, so the trigger was not added twice.
    EXPECT_EQ(after.size(), before.size() + 1);
    EXPECT_TRUE(after.contains("EMP_T")) << after.join(u',').toStdString();
}

TEST_F(ExplorerTree, KeepsFocusAndTopRowOverARefresh)
{
    // Two hundred tables make the folder much longer than the view, so the top row is not simply
    // the first row of the tree.
    Sandbox.AddTables("SCOTT", 200);
    Connect();
    Focus(Tables + "/T000150");
    TTreeList& tree = *Window->MainTree;
    const QString top = tree.NodeAt({1, 1})->Text();
    // One table is added and two are dropped above the focus, so the rows below move up by one.
    // Keeping the scroll position as a number would show another row at the top.
    Sandbox.Execute("CREATE TABLE aaa (n NUMBER); DROP TABLE t000001; DROP TABLE t000003;");
    Ui->Press("F5");
    EXPECT_EQ(Children(Tables).first(), "AAA");
    EXPECT_FALSE(Children(Tables).contains("T000003"));
    EXPECT_EQ(FocusedText(), "T000150");
    EXPECT_EQ(tree.NodeAt({1, 1})->Text(), top);
}

TEST_F(ExplorerTree, AFolderTheLoginMayNotReadShowsTheServersErrorAndOpensOnceItMay)
{
    Connect();
    // Has statements with this text fail with error 942, which the client shows as ORA-00942.
    Sandbox.Fail("FROM DBA_ROLLBACK_SEGS", 942);
    Dialogs.ExpectMessage("ORA-00942");
    TTreeNode& folder = Node("Rollback Segments");
    Window->MainTree->SetExpanded(&folder);
    EXPECT_FALSE(Window->MainTree->IsExpanded(&folder));
    // The folder must not count as loaded after the error, or it would open empty the next time
    // instead of being read.
    EXPECT_FALSE(IsLoaded(folder));
    ASSERT_TRUE(Dialogs.IsDone());

    // Lifts the failure, as if the right had been granted; opening the same node again is all the
    // user has to do.
    Sandbox.ClearRules();
    Window->MainTree->SetExpanded(&folder);
    EXPECT_TRUE(IsLoaded(folder));
    EXPECT_TRUE(Window->MainTree->IsExpanded(&folder));

    // A refresh after the role was taken away says so too.
    Focus("Rollback Segments");
    Sandbox.Fail("FROM DBA_ROLLBACK_SEGS", 942);
    Dialogs.ExpectMessage("ORA-00942");
    Ui->Press("F5");
    ASSERT_TRUE(WaitFor([&] { return Dialogs.IsDone(); }));
}

TEST_F(ExplorerTree, LoadingAllFoldersOnConnectShowsEachUnreadableKindsErrorAndFillsTheRest)
{
    Database.LoadAllFoldersOnConnect = true;
    Sandbox.Fail("FROM DBA_ROLLBACK_SEGS", 942);
    Dialogs.ExpectMessage("ORA-00942");
    // One unreadable kind must not make the connection fail: the call still succeeds and the
    // message comes besides.
    ASSERT_TRUE(Window->ConnectDatabase(Database));
    ASSERT_TRUE(WaitFor([&] { return Dialogs.IsDone(); }));
    // Tables can be read, so their folder has to be filled in spite of the error on another kind.
    EXPECT_FALSE(Children(Tables).isEmpty());
}

TEST_F(ExplorerTree, TellsOfALostConnectionOnceAndShowsTheDatabaseDisconnected)
{
    Connect();
    Focus(Tables);
    // Drops the connections without telling the explorer, which learns of it from the refresh
    // below.
    Sandbox.LoseConnections();
    // One answer is queued, for the one message that the loss may bring.
    Dialogs.ExpectMessage("Connection to the server has been lost\r\nPlease try to reconnect to the server");
    Ui->Press("F5");
    ASSERT_TRUE(WaitFor([&] { return Node("").Kind() == ObjectKind::DisconnectedDatabase; }));
    EXPECT_EQ(Node("").Count(), 0);
    // Connecting again shows that the loss left the node in a state from which it can be used.
    Connect();
    EXPECT_TRUE(Children(Tables).contains("EMP"));
}

TEST_F(ExplorerTree, ALostConnectionClosesTheOpenEditorAndLeavesATreeThatConnectsAgain)
{
    Connect();
    TTreeNode& emp = Focus(Tables + "/EMP");
    DoubleClick(emp);
    ASSERT_EQ(Windows.GetCount(), 1);
    // Moves the focus away from the table with the editor, so the loss is met at another node than
    // the one whose window has to close.
    Focus(Tables + "/DEPT");
    Sandbox.LoseConnections();
    Dialogs.ExpectMessage("Connection to the server has been lost\r\nPlease try to reconnect to the server");
    Ui->Press("F5");
    ASSERT_TRUE(WaitFor([&] { return Node("").Kind() == ObjectKind::DisconnectedDatabase; }));
    // Gives work that was put off time to run, so that folders or windows coming back late would
    // be noticed by the counts below.
    QTest::qWait(400);
    EXPECT_EQ(Node("").Count(), 0);
    EXPECT_EQ(Windows.GetCount(), 0);
    Connect();
    DoubleClick(Focus(Tables + "/EMP"));
    EXPECT_TRUE(Children(Tables).contains("DEPT"));
    // The old editor is closed, so this is a new window and not the earlier one brought to the
    // front.
    EXPECT_EQ(Windows.GetCount(), 1);
}

/// Another explorer that keeps the databases it shows.
class TKeepingExplorer : public IDatabaseExplorerLink {
public:
    // Refusing here is what makes DisconnectDatabase return false in the test below.
    bool CanReleaseDatabase(TManagerDatabase& /*database*/) override { return false; }
    bool IsDatabaseConnectedInTree(const TManagerDatabase& /*database*/) const override { return true; }
};

TEST_F(ExplorerTree, RegistersWithTheDatabasesItConnectsUntilItDisconnectsOrGoes)
{
    const QList<IDatabaseExplorerLink*> explorer{Window.get()};
    EXPECT_TRUE(Database.ExplorerLinks().isEmpty());
    Connect();
    // The link is there once the database is connected, and the list was empty before.
    EXPECT_EQ(Database.ExplorerLinks(), explorer);

    // The other explorers are asked, and this one is not.
    TKeepingExplorer other;
    Database.AddExplorerLink(&other);
    EXPECT_FALSE(Window->DisconnectDatabase(Database));
    EXPECT_TRUE(Database.IsConnected());
    // Withdrawn so that the next attempt meets no refusal, and before the local object ends while
    // the database still refers to it.
    Database.RemoveExplorerLink(&other);
    ASSERT_TRUE(Window->DisconnectDatabase(Database));
    EXPECT_TRUE(Database.ExplorerLinks().isEmpty());

    Connect();
    Focus(Tables);
    Sandbox.LoseConnections();
    Dialogs.ExpectMessage("Connection to the server has been lost\r\nPlease try to reconnect to the server");
    Ui->Press("F5");
    // A lost connection has to withdraw the link just as an ordinary disconnect does.
    ASSERT_TRUE(WaitFor([&] { return Database.ExplorerLinks().isEmpty(); }));

    // The end of the explorer withdraws it, and passes over a database freed before.
    Connect();
    TOraDatabase& freed = Register("Freed", Sandbox);
    // Tells the explorer of the new registration, so that the database can be connected in its
    // tree.
    Window->RepositoryReloaded();
    ASSERT_TRUE(Window->ConnectDatabase(freed));
    ASSERT_EQ(freed.ExplorerLinks(), explorer);
    TOraDatabases& databases = dmGlobal().GetDatabases();
    // Deletes the database while the explorer is still linked to it, the case that closing the
    // explorer has to get past.
    databases.DeleteItem(databases.IndexOfDatabase(&freed));
    Window->RepositoryReloaded();
    // Destroys the explorer, after which the database that still exists must have no link left.
    Window.reset();
    EXPECT_TRUE(Database.ExplorerLinks().isEmpty());
}

TEST_F(ExplorerTree, TellsWhetherTheTreeShowsADatabaseConnected)
{
    EXPECT_FALSE(Window->IsDatabaseConnectedInTree(Database));
    Connect();
    EXPECT_TRUE(Window->IsDatabaseConnectedInTree(Database));

    // Connected by other means, and the tree was not rebuilt, so being connected is not enough for
    // the answer to be true.
    TOraDatabase& unseen = RegisterConnected("Unseen", Sandbox);
    EXPECT_FALSE(Window->IsDatabaseConnectedInTree(unseen));
    unseen.Disconnect();

    Focus(Tables);
    Sandbox.LoseConnections();
    Dialogs.ExpectMessage("Connection to the server has been lost\r\nPlease try to reconnect to the server");
    Ui->Press("F5");
    ASSERT_TRUE(WaitFor([&] { return !Window->IsDatabaseConnectedInTree(Database); }));
    EXPECT_EQ(Node("").Kind(), ObjectKind::DisconnectedDatabase);
}

TEST_F(ExplorerTree, FollowsTheRegistrationsSettings)
{
    // The settings are changed on the registration before connecting, since the folders are made
    // when the database connects.
    Database.ShowSchemas = false;
    Database.HiddenKinds = {"28", "29", "32"};
    Database.RefreshOnConnect = true;
    Connect();
    for (const char* hidden : {"Schemas", "Views", "Favorite Objects", "Reports"})
        EXPECT_FALSE(Children("").contains(hidden)) << hidden;
    // Without schemas the tables of all owners share one folder, so the text of a node carries its
    // owner.
    EXPECT_TRUE(Node("Tables").FindChild("SCOTT.EMP"));
    Window->LocateObject(ParseTypedObjectName(&Database, "scott.dept", ObjectKind::None));
    // A name without an owner has to lead to the same table as the name with SCOTT in front of it.
    Window->LocateObject(ParseTypedObjectName(&Database, "dept", ObjectKind::None));
    EXPECT_EQ(FocusedText(), "SCOTT.DEPT");
}

TEST_F(ExplorerTree, ARefreshOfAFolderOfAllSchemasKeepsEachOfTwoNamesakesOpenOrClosedAsItWas)
{
    Database.ShowSchemas = false;
    Sandbox.Execute("CREATE TABLE scott.t (n NUMBER); CREATE TABLE hr.t (n NUMBER);");
    Connect();
    // Opens one of two tables that are both called T, so a refresh that went by the bare name
    // could open the wrong one or both.
    Window->MainTree->SetExpanded(&Node("Tables/HR.T"));
    Focus("Tables/HR.T");
    Ui->Press("F5");
    EXPECT_TRUE(Window->MainTree->IsExpanded(&Node("Tables/HR.T")));
    EXPECT_FALSE(Window->MainTree->IsExpanded(&Node("Tables/SCOTT.T")));
    EXPECT_EQ(FocusedText(), "HR.T");
}

TEST_F(ExplorerTree, ADatabaseThatJoinsAClosedGroupOpensItAndOneThatStaysLeavesItClosed)
{
    TTreeNode& group = *Node("").Parent();
    Window->MainTree->SetExpanded(&group, false);
    // Nothing has joined the group, so the rebuild has to leave it closed as the user did.
    Window->Tree.RebuildDatabaseNodes();
    EXPECT_FALSE(Window->MainTree->IsExpanded(&group));
    // The same host as that of the group, so the next rebuild puts Beta into it and opens it.
    Register("Beta", Sandbox).Host = "Test";
    Window->Tree.RebuildDatabaseNodes();
    EXPECT_TRUE(Window->MainTree->IsExpanded(&group));
}

TEST_F(ExplorerTree, RegroupsDatabasesWithoutLosingTheirFolders)
{
    Register("Beta", Sandbox).Host = "Prod";
    // "test" differs from "Test" only in case and joins the same group, so there are two groups
    // and not three.
    Register("Alpha", Sandbox).Host = "test";
    Connect();
    const TTreeNode* emp = &Focus(Tables + "/EMP");
    EXPECT_EQ(TopRows(), (QStringList{"Test", "Prod"}));
    Ui->Click("aShowHosts");
    // Without groups and before sorting, the databases stand in the order in which they were
    // registered.
    EXPECT_EQ(TopRows(), (QStringList{"ORCL", "Beta", "Alpha"}));
    Ui->Click("aSortByAlias");
    EXPECT_EQ(TopRows(), (QStringList{"Alpha", "Beta", "ORCL"}));
    // Aliases that differ only in case are not taken as equal, and keep the order of the user's language.
    const QLocale language;
    // The default locale belongs to the whole program, so it is set back even when a check ends
    // the test early.
    const auto restore = qScopeGuard([&] { QLocale::setDefault(language); });
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    Register("beta", Sandbox).Host = "Prod";
    Window->Tree.RebuildDatabaseNodes();
    // English puts the small letter first, so "beta" comes before "Beta"; by character codes it
    // would come last of all.
    EXPECT_EQ(TopRows(), (QStringList{"Alpha", "beta", "Beta", "ORCL"}));
    Ui->Click("aShowHosts").Click("aHideDisconnected");
    EXPECT_EQ(TopRows(), QStringList{"Test"});
    // The same node as before all the regrouping, so the folders were moved along with their
    // database and not built anew.
    EXPECT_EQ(Window->GetFocusedTreeNode(), emp);
    Ui->Click("aHideDisconnected");
    // The group is now spelled as its first database has it: in the order by alias Alpha, with
    // "test", comes before ORCL, with "Test".
    EXPECT_EQ(TopRows(), (QStringList{"Prod", "test"}));
}

TEST_F(ExplorerTree, CtrlShiftCClosesTheBranchOfTheFocusAndCtrlShiftNAndPGoThroughThePagesRound)
{
    Connect();
    Focus(Tables + "/EMP");
    Ui->Press("Ctrl+Shift+C");
    // The focus cannot stay on EMP, whose row is hidden by closing the folder, so it goes to the
    // folder.
    EXPECT_EQ(Window->GetFocusedTreeNode(), &Node(Tables));
    EXPECT_FALSE(Window->MainTree->IsExpanded(&Node(Tables)));

    Window->Tabs.NewTabFromNode(Node("Schemas"), "One");
    Window->Tabs.NewTabFromNode(Node("Schemas/SCOTT"), "Two");
    QWidgetList pages = Window->NavBar->Groups();
    // The keys go round the visible pages, so hidden ones are taken out before the first and the
    // last are compared.
    pages.removeIf([&](const QWidget* page) { return !Window->NavBar->IsGroupVisible(page); });
    ASSERT_GE(pages.size(), 3);
    Window->NavBar->SetActiveGroup(pages.first());
    Focus("");
    // From the first page backward leads to the last; the next key goes forward from there and
    // comes back to the first.
    Ui->Press("Ctrl+Shift+P");
    EXPECT_EQ(Window->NavBar->ActiveGroup(), pages.last());
    Ui->Focus("MainTree").Press("Ctrl+Shift+N");
    EXPECT_EQ(Window->NavBar->ActiveGroup(), pages.first());
}

TEST_F(ExplorerTree, ASelectionIsOfSiblingObjectsOnly)
{
    Connect();
    TTreeList& tree = *Window->MainTree;
    Focus(Tables + "/EMP");
    // DEPT is a sibling of EMP, so both stay selected. HR is an object elsewhere and Tables is a
    // folder, so with either of them one node is left.
    for (const auto& [other, kept] : {std::pair{Tables + "/DEPT", 2}, {QString("Schemas/HR"), 1}, {Tables, 1}}) {
        tree.SetSelectedNodes({&Node(Tables + "/EMP"), &Node(other)});
        EXPECT_EQ(tree.SelectionCount(), kept) << other.toStdString();
    }
    // These two are siblings, but folders and not objects, so again just one stays.
    tree.SetSelectedNodes({&Node("Schemas"), &Node("Users")});
    EXPECT_EQ(tree.SelectionCount(), 1);
}

TEST_F(ExplorerTree, ComesBackOnTheDatabaseLastFocused)
{
    Register("Beta", Sandbox).Host = "Test";
    Window->Tree.RebuildDatabaseNodes();
    // The focus is set without opening or connecting Beta, and that is all the explorer has to
    // remember over the restart.
    Window->FocusNode(Window->Tree.FindDatabaseNode(dmGlobal().GetDatabases().FindByAlias("Beta")));
    Restart();
    EXPECT_EQ(FocusedText(), "Beta");
}

TEST_F(ExplorerTree, ANewUserBringsItsSchema)
{
    Connect();
    ASSERT_FALSE(Children("Schemas").contains("NEWCOMER"));
    Sandbox.Execute("CREATE USER NEWCOMER IDENTIFIED BY x");
    TExplorerObject user(&Database, ObjectKind::User, "NEWCOMER");
    // Reads the names of the users again, so that the new one has an item to hand to
    // AddObjectNode.
    Database.Get<TOraUsers>().Invalidate();
    Database.Get<TOraUsers>().EnsureNamesRefreshed();
    ASSERT_NE(user.FindMetaObject(), nullptr);
    Window->AddObjectNode(*user.FindMetaObject());
    // Nothing has refreshed the schemas: the node for the user has to bring the one for its schema
    // with it.
    EXPECT_TRUE(Children("Schemas").contains("NEWCOMER"));
}

TEST_F(ExplorerTree, SearchesWhileTypingAndWraps)
{
    Sandbox.Execute("CREATE TABLE zq1 (n NUMBER); CREATE TABLE zq2 (n NUMBER);");
    Connect();
    Focus(Tables + "/EMP");
    QTest::keyClicks(Window->MainTree, "zq");
    EXPECT_EQ(FocusedText(), "ZQ1");
    EXPECT_EQ(Ui->Text("beSearch"), "zq");
    // From ZQ1 the next match is ZQ2, the one after it wraps round to ZQ1, and going back from
    // there wraps to ZQ2.
    for (const auto& [button, found] :
         {std::pair{"bbSearchNext", "ZQ2"}, {"bbSearchNext", "ZQ1"}, {"bbSearchPrev", "ZQ2"}}) {
        Ui->Click(button);
        EXPECT_EQ(FocusedText(), found);
    }
    // A text that nothing matches grows as it is typed, and the focus stays.
    Focus(Tables + "/EMP");
    QTest::keyClicks(Window->MainTree, "97");
    EXPECT_EQ(Ui->Text("beSearch"), "97");
    EXPECT_EQ(FocusedText(), "EMP");
    Ui->Click("bbSearchByCategory").Type("beSearch", "reports");
    // The database also has a folder called Reports. Searching by category stays among the tables,
    // so the focus has not gone there.
    EXPECT_EQ(Window->GetFocusedTreeNode()->Parent(), &Node(Tables));
}

TEST_F(ExplorerTree, TheSearchLooksInsideClosedBranchesOnlyWhenAskedTo)
{
    Sandbox.Execute("CREATE TABLE zq1 (n NUMBER);");
    Connect();
    for (const bool inCollapsed : {true, false}) {
        ExplorerOptions().SearchInCollapsedNodes = inCollapsed;
        Window->Search.SetSearchText({});
        // Going to EMP first opens and loads the folder, so the closed branch does hold ZQ1 and
        // the option alone decides whether it is found.
        Focus(Tables + "/EMP");
        Focus(Tables);
        Window->MainTree->SetExpanded(&Node(Tables), false);
        Window->Search.SetSearchText("zq");
        // When closed branches are left out, nothing matches and the focus stays on the folder.
        EXPECT_EQ(FocusedText(), inCollapsed ? "ZQ1" : Node(Tables).Text()) << inCollapsed;
    }
    ExplorerOptions().SearchInCollapsedNodes = true;
}

TEST_F(ExplorerTree, ASearchByCategoryBackwardFromTheFirstOfItsFolderGoesOnFromItsLast)
{
    Sandbox.Execute("CREATE TABLE aaa (n NUMBER); CREATE TABLE zq1 (n NUMBER); CREATE TABLE zq2 (n NUMBER);");
    Connect();
    const QStringList tables = Children(Tables);
    ASSERT_EQ(tables.first(), "AAA");
    ASSERT_EQ(tables.last(), "ZQ2");
    ExplorerOptions().SearchByCategory = true;
    Focus(Tables + "/AAA");
    Window->Search.SetSearchText("zq");
    EXPECT_EQ(FocusedText(), "ZQ1");
    // The search has moved the focus to ZQ1, so it is put back on the first table before going
    // backward.
    Focus(Tables + "/AAA");
    Ui->Click("bbSearchPrev");
    // There is nothing before AAA in the folder, so the search goes on from the end and meets ZQ2
    // before ZQ1.
    EXPECT_EQ(FocusedText(), "ZQ2");
    ExplorerOptions().SearchByCategory = false;
}

TEST_F(ExplorerTree, TheSearchByCategoryButtonShowsTheOptionHoweverItWasSet)
{
    auto* button = Window->findChild<QAction*>("bbSearchByCategory");
    ASSERT_NE(button, nullptr);
    // Each click turns the option round, on and off again.
    for (const bool byCategory : {true, false}) {
        Ui->Click("bbSearchByCategory");
        // The checked state of the button follows the option when the actions are updated, not at
        // the moment of the click.
        Window->Actions()->Update();
        EXPECT_EQ(*ExplorerOptions().SearchByCategory, byCategory);
        EXPECT_EQ(button->isChecked(), byCategory);
    }
    // Set elsewhere, as by the options dialog, either way.
    for (const bool byCategory : {false, true, false}) {
        // Changes the option without the button, so the check below fails if the button merely
        // counted its own clicks.
        ExplorerOptions().SearchByCategory = byCategory;
        Window->Actions()->Update();
        EXPECT_EQ(button->isChecked(), byCategory);
    }
}

TEST_F(ExplorerTree, NextAndPrevWithoutASearchTextLeaveTheFocus)
{
    Connect();
    for (const char* button : {"bbSearchNext", "bbSearchPrev"}) {
        Focus(Tables + "/EMP");
        // Emptied after the focus is set, right before the click, so that the button finds no text
        // to look for.
        Window->Search.SetSearchText({});
        Ui->Click(button);
        EXPECT_EQ(FocusedText(), "EMP") << button;
    }
}

TEST_F(ExplorerTree, TypingTakesABlankOrASignInsideATextOnly)
{
    Sandbox.Execute(R"(CREATE TABLE "ZQ A" (n NUMBER); CREATE TABLE "ZQ-B" (n NUMBER);)");
    Connect();
    // In both texts the last sign is needed to tell "ZQ A" from "ZQ-B", since the two names begin
    // alike.
    for (const auto& [typed, found] : {std::pair{"zq a", "ZQ A"}, {"zq-", "ZQ-B"}}) {
        Focus(Tables + "/EMP");
        QTest::keyClicks(Window->MainTree, typed);
        EXPECT_EQ(Ui->Text("beSearch"), typed);
        EXPECT_EQ(FocusedText(), found);
    }
    // Before any text they are the tree's own keys, and start no search.
    for (const char* sign : {" ", "-", "+", "*"}) {
        Focus(Tables + "/EMP");
        QTest::keyClicks(Window->MainTree, sign);
        // The search box still holds the last text of the loop above; an unchanged "zq-" shows
        // that the sign was not added to it.
        EXPECT_EQ(Ui->Text("beSearch"), "zq-") << sign;
        EXPECT_EQ(FocusedText(), "EMP") << sign;
    }

    // Backspace takes back the last letter, and the search goes on with the shorter text.
    QTest::keyClicks(Window->MainTree, "zq-");
    EXPECT_EQ(FocusedText(), "ZQ-B");
    // Leaves "zq", which is still a text, so the blank typed next counts as part of it.
    QTest::keyClick(Window->MainTree, Qt::Key_Backspace);
    QTest::keyClicks(Window->MainTree, " ");
    EXPECT_EQ(Ui->Text("beSearch"), "zq ");
    EXPECT_EQ(FocusedText(), "ZQ A");
}

TEST_F(ExplorerTree, TypingSearchesNothingWhileNamesAreEditedInPlace)
{
    Settings.GetDBExplorerOptions().RenameInPlace = true;
    Connect();
    Focus(Tables + "/EMP");
    // These letters would find DEPT if typing searched.
    QTest::keyClicks(Window->MainTree, "de");
    EXPECT_EQ(Ui->Text("beSearch"), "");
}

TEST_F(ExplorerTree, AnotherFocusedNodeKeepsTheSearchTextAndNextGoesOnFromIt)
{
    Sandbox.Execute("CREATE TABLE zq1 (n NUMBER); CREATE TABLE zq2 (n NUMBER);");
    Connect();
    // The marked part shows the letters as they were typed.
    const auto highlight = [&](const TTreeNode& node) {
        // Starts from the node's own text, since the style may replace the matched part by the
        // letters typed; the marked piece is then cut out of the result.
        TCellStyle style{.Text = node.Text()};
        Window->MainTree->OnGetCellStyle(node, 0, style);
        return style.Text.mid(style.MarkStart, style.MarkLength);
    };
    Focus(Tables + "/EMP");
    Ui->Type("beSearch", "zq");
    EXPECT_EQ(FocusedText(), "ZQ1");
    EXPECT_EQ(highlight(*Window->GetFocusedTreeNode()), "zq");

    Focus(Tables + "/ZQ2");
    EXPECT_EQ(Ui->Text("beSearch"), "zq");
    // ZQ2 matches as well, but the user went there and no search did, so nothing is marked.
    EXPECT_EQ(highlight(*Window->GetFocusedTreeNode()), "");
    Ui->Click("bbSearchNext");
    // The search goes on from ZQ2, where the focus is now, and wraps round to ZQ1.
    EXPECT_EQ(FocusedText(), "ZQ1");
    EXPECT_EQ(highlight(*Window->GetFocusedTreeNode()), "zq");

    // Typing in the tree after the focus moved starts a new text.
    Focus(Tables + "/EMP");
    QTest::keyClicks(Window->MainTree, "zq2");
    // The earlier "zq" is replaced and not continued, or the box would hold "zqzq2".
    EXPECT_EQ(Ui->Text("beSearch"), "zq2");
    EXPECT_EQ(FocusedText(), "ZQ2");
    // Even when the new text is the old one.
    Focus(Tables + "/EMP");
    QTest::keyClicks(Window->MainTree, "z");
    // Which table this is does not matter: it is remembered to see whether the same text, typed
    // again from the same place, finds it again.
    const QString first = FocusedText();
    ASSERT_NE(first, "EMP");
    Focus(Tables + "/EMP");
    QTest::keyClicks(Window->MainTree, "z");
    EXPECT_EQ(FocusedText(), first);
    EXPECT_EQ(Ui->Text("beSearch"), "z");
}

TEST_F(ExplorerTree, SearchesBelowAnOpenedSiblingEitherWay)
{
    Sandbox.Execute("CREATE TABLE zq1 (n NUMBER);");
    Ui->Click("aShowTblSubObjs");
    Connect();
    // Opens the fields of EMP, so there are nodes two levels below a table for the search to
    // enter.
    ASSERT_EQ(Children(Tables + "/EMP/Fields").first(), "EMPNO");
    // EMP lies between BONUS and ZQ1, so it is entered from above in one round and from below in
    // the other.
    for (const auto& [from, button] : {std::pair{"BONUS", "bbSearchNext"}, {"ZQ1", "bbSearchPrev"}}) {
        Focus(Tables + "/" + from);
        Window->Search.SetSearchText({});
        Ui->Type("beSearch", "empn");
        // Typing has already moved the focus to a match, so it is put back for the button to start
        // from the intended table.
        Focus(Tables + "/" + from);
        Ui->Click(button);
        EXPECT_EQ(FocusedText(), "EMPNO") << button;
        // EMPNO is a child of the folder Fields, whose parent is the table; this makes sure that
        // it is the column of EMP.
        EXPECT_EQ(Window->GetFocusedTreeNode()->Parent()->Parent()->Text(), "EMP") << button;
    }
}

TEST_F(ExplorerTree, HidingEmptySchemasKeepsTheLoginsOwn)
{
    Sandbox.Execute("CREATE USER LONER IDENTIFIED BY x; CREATE USER VACANT IDENTIFIED BY y;");
    // Logs in as a user who owns nothing, so the login's own schema is itself an empty one.
    Database.Login = "LONER";
    Database.Password = "x";
    Connect();
    const QStringList all = Children("Schemas");
    EXPECT_TRUE(all.contains("LONER") && all.contains("VACANT") && all.contains("SCOTT"))
        << all.join(u',').toStdString();
    Ui->Click("aHideEmptySchemas");
    Window->Tree.RefreshKindFolder(CollectionKind::Schemas, Database, true);
    const QStringList shown = Children("Schemas");
    EXPECT_TRUE(shown.contains("LONER")) << "the login's own schema, empty as it is";
    // VACANT is just as empty as LONER but is not the login, so it is the one to go.
    EXPECT_FALSE(shown.contains("VACANT"));
    EXPECT_TRUE(shown.contains("HR")) << shown.join(u',').toStdString();
    // Unticked, it brings them back.
    Ui->Click("aHideEmptySchemas");
    Window->Tree.RefreshKindFolder(CollectionKind::Schemas, Database, true);
    // The whole list is compared with the first one, so neither a missing schema nor a changed
    // order passes.
    EXPECT_EQ(Children("Schemas"), all);
}

TEST_F(ExplorerTree, EachSubObjectOptionShowsTheFoldersOfItsOwnKindOnly)
{
    Sandbox.Execute("CREATE VIEW V_EMP AS SELECT EMPNO FROM EMP;");
    for (const auto& [option, table, view] :
         {std::tuple{"aShowTblSubObjs", true, false}, std::tuple{"aShowViewSubObjs", false, true}}) {
        // Starts each round with a new explorer, so that the folders are made under the option of
        // that round.
        Restart();
        Ui->Click(option);
        Connect();
        EXPECT_EQ(Node(Tables + "/EMP").HasChildren(), table) << option;
        EXPECT_EQ(Node("Schemas/SCOTT/Views/V_EMP").HasChildren(), view) << option;
        // A second click turns the option off again; left on, it would show its folders in the
        // next round too.
        Ui->Click(option);
        Database.Disconnect();
    }
}

TEST_F(ExplorerTree, ACaseSensitiveSearchFindsOnlyTheSameCase)
{
    Sandbox.Execute("CREATE TABLE zq1 (n NUMBER);");
    Connect();
    for (const auto& [sensitive, typed, found] :
         {std::tuple{false, "zq1", "ZQ1"}, {true, "zq1", "EMP"}, {true, "ZQ1", "ZQ1"}}) {
        ExplorerOptions().UseCaseSensitiveSearch = sensitive;
        Focus(Tables + "/EMP");
        // Emptied first, so that the text set next is a new search even when it equals the one
        // before.
        Window->Search.SetSearchText({});
        Window->Search.SetSearchText(typed);
        // In the second case the small letters do not match ZQ1, so the focus stays on EMP, where
        // the round began.
        EXPECT_EQ(FocusedText(), found) << typed << sensitive;
    }
}

TEST_F(ExplorerTree, MarksTheMatchInTheLettersTypedUntilTheUserMovesTheFocus)
{
    Sandbox.Execute("CREATE TABLE aq1 (n NUMBER); CREATE TABLE zq1 (n NUMBER);");
    Connect();
    const auto marked = [&] {
        const TTreeNode& node = *Window->GetFocusedTreeNode();
        // The style starts with the name as the server has it, so a changed text can come only
        // from the marking.
        TCellStyle style{node.Text()};
        Window->MainTree->OnGetCellStyle(node, 0, style);
        return std::tuple{style.Text, style.MarkStart, style.MarkLength};
    };
    Focus(Tables + "/EMP");
    Window->Search.SetSearchText("q1");
    // From EMP the search goes down and meets ZQ1, not AQ1 above it. The match starts at index 1
    // and is 2 long, and the typed "q1" replaces "Q1" in the text.
    EXPECT_EQ(marked(), std::tuple(QString("Zq1"), 1, 2));
    // The table that the user goes to matches as well, and is not marked.
    Focus(Tables + "/AQ1");
    EXPECT_EQ(std::get<2>(marked()), 0);
}

TEST_F(ExplorerTree, TheSearchPassesOverTheRowsThatATabHides)
{
    // A tab on a database that is not connected shows that database alone among its siblings.
    for (const char* alias : {"Beta", "Gamma"})
        Register(alias, Sandbox);
    Window->Tree.RebuildDatabaseNodes();
    TTreeNode* gamma = Window->Tree.FindDatabaseNode(dmGlobal().GetDatabases().FindByAlias("Gamma"));
    ASSERT_NE(gamma, nullptr);
    Window->Tabs.NewTabFromNode(*gamma, "Gamma");
    // Starts from the one database that the tab shows, so staying on it is the sign that nothing
    // visible matched.
    Window->MainTree->SetFocusedNode(gamma);
    Window->Search.SetSearchText("Beta");
    EXPECT_EQ(FocusedText(), "Gamma");
    for (const char* button : {"bbSearchNext", "bbSearchPrev"}) {
        Ui->Click(button);
        EXPECT_EQ(FocusedText(), "Gamma") << button;
    }
}

TEST_F(ExplorerTree, SearchesBackwardFromTheLastNodeWhenNothingIsFocused)
{
    Connect();
    // States the order of the last folders on which the expected results below rest.
    ASSERT_EQ(Children("").last(3), (QStringList{"Favorite Queries", "Favorite Objects", "Local Scripts"}));
    Window->MainTree->SetFocusedNode(nullptr);
    // Among the top rows, the siblings of the first node, nothing matches.
    Ui->Click("bbSearchByCategory").Type("beSearch", "o");
    ASSERT_EQ(FocusedText(), "");
    // The last node, "Local Scripts", matches too, but the search starts before it.
    for (const char* found : {"Favorite Objects", "Favorite Queries"}) {
        Ui->Click("bbSearchPrev");
        EXPECT_EQ(FocusedText(), found);
    }
}

TEST_F(ExplorerTree, SearchesAClosedFolderOnlyWhenTheOptionSaysSo)
{
    Sandbox.Execute("CREATE TABLE zq1 (n NUMBER);");
    ExplorerOptions().SearchInCollapsedNodes = false;
    Connect();
    // Takes the folder from one of its tables, so it is certain to be loaded before it is closed.
    TTreeNode& tables = *Node(Tables + "/ZQ1").Parent();
    Focus(Tables + "/ZQ1");
    Window->MainTree->SetExpanded(&tables, false);
    // The search starts from a node that it does not reach.
    const QString focused = FocusedText();
    Window->Search.SetSearchText("zq1");
    Ui->Click("bbSearchNext");
    // With closed branches left out there is no match, so a start from inside the closed folder
    // leaves the focus in place.
    EXPECT_EQ(FocusedText(), focused);
    Focus("Schemas/SCOTT");
    Window->Search.SetSearchText("zq1");
    for (const char* button : {"bbSearchNext", "bbSearchPrev"}) {
        Ui->Click(button);
        EXPECT_EQ(FocusedText(), "SCOTT") << button;
    }

    // The same text and the same focus as before, so the option alone makes the difference.
    ExplorerOptions().SearchInCollapsedNodes = true;
    Ui->Click("bbSearchNext");
    EXPECT_EQ(FocusedText(), "ZQ1");
    // The match lies in a closed folder, so focusing it has to open that folder.
    EXPECT_TRUE(Window->MainTree->IsExpanded(&tables));
}

TEST_F(ExplorerTree, ADoubleClickOnTheEmptyPageOfATabLoadsItsBranch)
{
    Connect();
    Window->Tabs.NewTabFromNode(Node("Schemas/SCOTT"), "Work");
    // After a restart the tab comes back from the registry, without the branch that it showed
    // before.
    Restart();
    Connect();
    Window->NavBar->SetActiveGroup(Window->NavBar->Groups().last());
    Settle();
    // The tab is empty although the database is connected: making its page active does not load
    // the branch.
    ASSERT_EQ(TopRows(), QStringList());
    TTreeList& tree = *Window->MainTree;
    // The page has no rows, so the middle of the view is empty and the double click hits no node.
    QTest::mouseDClick(tree.viewport(), Qt::LeftButton, {}, tree.viewport()->rect().center());
    Settle();
    EXPECT_EQ(TopRows().value(0), "Tables");
}

TEST_F(ExplorerTree, ShowsABranchInATabThatSurvivesARestart)
{
    Sandbox.Execute("CREATE TABLE a (n NUMBER);");
    Connect();
    Focus("Schemas/SCOTT");
    Dialogs.ExpectInput("Enter new tab name", "Work").ExpectInput("Enter new name for the Table 'A'", "zz");
    Choose("New Tab from Here...");
    // The tab stands on SCOTT, so the rows at its top are the folders of that schema.
    EXPECT_EQ(TopRows().first(), "Tables");
    Focus(Tables + "/A");
    Ui->Press("Ctrl+R");
    // Asks the server itself, so a rename of the node alone would not pass.
    EXPECT_EQ(Sandbox.Value("SELECT COUNT(*) FROM ALL_TABLES WHERE TABLE_NAME = 'ZZ'"), "1");
    EXPECT_EQ(Children(Tables).last(), "ZZ");
    EXPECT_EQ(FocusedText(), "ZZ");

    const TRegistryKey stored(Server().GetFormsRegistryKey() + "\\DBExplorer\\Tabs\\Tab0");
    EXPECT_EQ(stored.ReadString("PathStr"), "Test\r\nORCL\r\nSchemas\r\nSCOTT\r\n");
    // Four numbers for the four parts of the path, in the same order.
    EXPECT_EQ(stored.ReadString("PathImgIdx"), "185,0,77,63");
    EXPECT_EQ(stored.ReadString("Name"), "Work");

    Restart();
    Window->NavBar->SetActiveGroup(Window->NavBar->Groups().last());
    EXPECT_EQ(Window->NavBar->Caption(Window->NavBar->ActiveGroup()), "Work");
    // The restart left the database disconnected, so the branch cannot be shown yet and the tab
    // offers the database instead.
    EXPECT_EQ(TopRows(), QStringList{"ORCL"});
    DoubleClick(Node(""));
    EXPECT_EQ(TopRows().first(), "Tables");
    Ui->Click("aDeleteTab");
    // Deleting the tab leads back to the whole tree, with the group at its top.
    EXPECT_EQ(TopRows(), QStringList{"Test"});
}

TEST_F(ExplorerTree, FindsAStoredTabWhateverTheStateOfItsDatabaseAndTheLanguageOfItsFolders)
{
    const TRegistryKey tabs(Server().GetFormsRegistryKey() + "\\DBExplorer\\Tabs");
    // Stored while the database was disconnected, and with a folder captioned in another language.
    const TRegistryKey tab = tabs.SubKey("Tab0");
    tab.WriteString("PathStr", "Test\r\nORCL\r\nSch\u00e9mas\r\n");
    // The second number is 1 here, while ShowsABranchInATabThatSurvivesARestart reads 0 for the
    // same database when connected. The third is the same 77 in both, which is how the folder can
    // be found although its text differs.
    tab.WriteString("PathImgIdx", "185,1,77");
    tab.WriteString("Name", "Old");
    Window->Tabs.LoadTabs();
    Window->NavBar->SetActiveGroup(Window->NavBar->Groups().last());
    EXPECT_EQ(TopRows(), QStringList{"ORCL"});
    DoubleClick(Node(""));
    // The stored caption is not that of any folder in the tree, so seeing the schemas means that
    // the folder was recognised by its kind.
    EXPECT_TRUE(WaitFor([&] { return TopRows().contains("SCOTT"); })) << TopRows().join(", ").toStdString();
}

TEST_F(ExplorerTree, ListsWindowsByDatabase)
{
    Connect();
    for (const char* name : {"EMP", "DEPT"})
        Window->ExecuteObjectAction({&Database, ObjectKind::Table, name, "SCOTT"});
    Ui->Click("aWindowList");
    auto& list = Ui->Find<TTreeList>("tlWindows");
    ASSERT_EQ(list.Texts(), (QStringList{"Background Processes", "ORCL"}));
    // DEPT was opened after EMP and still stands first in the list.
    EXPECT_TRUE(list.Node(1)->Child(0)->Text().contains("DEPT"));
    // The window in front cannot be brought there.
    ASSERT_NE(Windows.CurrentWindow(), nullptr);
    for (TTreeNode* node : list.Node(1)->Children()) {
        list.SetFocusedNode(node);
        Settle();
        // Each window is tried in turn, so the action has to be off for exactly one of them, the
        // current one.
        EXPECT_EQ(Ui->IsEnabled("aBringToFront"), ObjectOf(node).Extras().Window != Windows.CurrentWindow());
    }
    // A window that opens joins the list, which then stays as the user leaves it until the next change.
    list.SetFocusedNode(list.Node(1)->Child(1));
    // Remembers the window and not its node, as the list may make new nodes when a window joins.
    const QPointer<QWidget> chosen = ObjectOf(list.FocusedNode()).Extras().Window;
    Window->ExecuteObjectAction({&Database, ObjectKind::Table, "SALGRADE", "SCOTT"});
    ASSERT_TRUE(WaitFor([&] { return list.Node(1)->Count() == 3; }));
    EXPECT_EQ(ObjectOf(list.FocusedNode()).Extras().Window, chosen);
    list.SetExpanded(list.Node(1), false);
    // Gives a late update of the list the chance to open the branch again, which the next line
    // would notice.
    Settle();
    Settle();
    EXPECT_FALSE(list.IsExpanded(list.Node(1)));
    // Focusing a window gives the action a single window to close; the list then drops from three
    // to two.
    list.SetFocusedNode(list.Node(1)->Child(0));
    Ui->Click("aCloseCurrent");
    EXPECT_TRUE(WaitFor([&] { return list.Node(1)->Count() == 2; }));
}

TEST_F(ExplorerTree, TheWindowsListPutsAWizardAmongTheBackgroundProcesses)
{
    Connect();
    Window->ExecuteObjectAction({&Database, ObjectKind::Table, "EMP", "SCOTT"});
    // The wizard is given the same database as the table's editor, so the database alone would put
    // both under ORCL.
    OpenForm<TfmIdleWizard>()->SetWizardDatabase(&Database);
    Ui->Click("aWindowList");
    auto& list = Ui->Find<TTreeList>("tlWindows");
    ASSERT_TRUE(WaitFor([&] {
        return list.Texts() == QStringList{"Background Processes", "ORCL"};
    })) << list.Texts().join(", ").toStdString();
    EXPECT_EQ(list.Node(0)->Count(), 1);
    // The editor alone is counted here, so the wizard is not listed twice.
    EXPECT_EQ(list.Node(1)->Count(), 1);
}

TEST_F(ExplorerTree, OpensAProcedureAgainAfterAReconnectThatRestoredItsEditor)
{
    RegisterEditor<TfmProcView>(ObjectKind::Procedure);
    // The registration belongs to the program and not to this window, so it is taken back however
    // the test ends.
    const auto unregister = qScopeGuard([] { ClassFactory().RegisterEditor(ObjectKind::Procedure, {}); });
    // Only then are the windows of the last session opened again.
    Database.RefreshOnConnect = true;
    const QString procedures = "Schemas/SCOTT/Procedures/";
    Connect();
    DoubleClick(Focus(procedures + "RAISE_SALARY"));
    ASSERT_EQ(Windows.GetCount(), 1);
    Ui->Click("aDisconnectFromDB");
    EXPECT_EQ(Windows.GetCount(), 0);

    Connect();
    // The editor of RAISE_SALARY came back by itself: nothing was opened after connecting.
    EXPECT_EQ(Windows.GetCount(), 1);
    DoubleClick(Focus(procedures + "ARCHIVE_EMP"));
    DoubleClick(Focus(procedures + "RAISE_SALARY"));
    // ARCHIVE_EMP adds a window, while RAISE_SALARY has to find the restored one; a duplicate
    // would make three.
    EXPECT_EQ(Windows.GetCount(), 2);
    Ui->Click("aDisconnectFromDB");
    Connect();
    DoubleClick(Focus(procedures + "ARCHIVE_EMP"));
    // Both editors were restored this time, so opening ARCHIVE_EMP adds nothing to the two.
    EXPECT_EQ(Windows.GetCount(), 2);
    // Without the desktop option nothing comes back, not even what was saved while it was on.
    Ui->Click("aDisconnectFromDB");
    Settings.GetEnvPreferences().SaveDesktop = false;
    Connect();
    EXPECT_EQ(Windows.GetCount(), 0);
}

TEST_F(ExplorerTree, ATablesPictureTellsHowItIsOrganized)
{
    // One table for each way of organizing that has a badge of its own; the object table needs its
    // type first, so the type is created before it.
    Sandbox.Execute("CREATE TABLE t_iot (n NUMBER PRIMARY KEY) ORGANIZATION INDEX;"
                    "CREATE GLOBAL TEMPORARY TABLE t_tmp (n NUMBER);"
                    "CREATE TABLE t_part (n NUMBER) PARTITION BY RANGE (n) (PARTITION p1 VALUES LESS THAN (10));"
                    "CREATE TYPE t_obj AS OBJECT (n NUMBER);\n/\nCREATE TABLE t_objs OF t_obj;");
    Connect();
    const std::pair<const char*, QString> cases[] = {
        {"EMP", ""}, {"T_IOT", "db-index"}, {"T_TMP", "db-schedule"}, {"T_PART", "db-partition"}, {"T_OBJS", "db-type"},
    };
    for (const auto& [table, badge] : cases) {
        TCellStyle style;
        Window->MainTree->OnGetCellStyle(Node(Tables + "/" + table), 0, style);
        // The expected picture is the plain one of a table or that picture with the badge's name
        // behind a plus sign.
        const QIcon expected =
            badge.isEmpty() ? KindIcon(ObjectKind::Table) : Icon(KindIconName(ObjectKind::Table) + u'+' + badge);
        // Two icons have the same cache key when they share their content, so this compares them
        // without looking at pixels.
        EXPECT_EQ(style.Image.cacheKey(), expected.cacheKey()) << table;
    }
}

TEST_F(ExplorerTree, ADatabaseWithSharedScriptsShowsItInItsPicture)
{
    TOraDatabase& shared = Register("Shared", Sandbox);
    // Set before the rebuild, so that the node is made with the setting in place.
    shared.VCEnabled = true;
    Window->Tree.RebuildDatabaseNodes();
    for (TOraDatabase* database : {&Database, &shared}) {
        const TTreeNode& node = Node(*database, "");
        TCellStyle style;
        Window->MainTree->OnGetCellStyle(node, 0, style);
        // The picture is named after the kind that the node has now, so the check holds whether or
        // not the database is connected.
        const QIcon marked = Icon(KindIconName(node.Kind()) + "+db-script-shared");
        // Checks both ways at once: the shared database has the marked picture, and the other one
        // must not have it.
        EXPECT_EQ(style.Image.cacheKey() == marked.cacheKey(), database == &shared) << *database->Alias;
    }
}

TEST_F(GalleryExplorer, Window)
{
    Register("Billing", Sandbox).Host = "Production";
    Ui->Click("aShowTblSubObjs");
    Connect();
    // Listing the keys opens that branch, so the picture shows a table with its folders open.
    Children(Tables + "/EMP/Keys");
    Focus(Tables + "/EMP");
    // Matches inside EMP, so the picture includes a marked part of a name.
    Window->Search.SetSearchText("mp");
    // Fills the assistant now and not after its usual delay, so that the picture is complete.
    Window->UpdateAssistant();
    SavePicture(*Window, "explorer");
    SavePicture(*Window->PrepareNodeMenu(), "explorer-menu");
    Window->PrepareNodeMenu()->hide();
    Ui->Click("aShowTableDDL");
    SavePicture(*Window, "explorer-definition");
    Focus("");
    Window->UpdateAssistant();
    SavePicture(*Window, "explorer-database");
    Focus(Tables);
    Window->UpdateAssistant();
    TTreeList& rows = *Window->paAssistant->tlAssistant;
    // Two rows that are not neighbours, so the picture shows a selection with a gap.
    rows.SetSelectedNodes({rows.Node(1), rows.Node(3)});
    SavePicture(*Window, "explorer-folder");
}

} // namespace
} // namespace quillon::test
