#include "controls/panels/status_bar.h"
#include "controls/support/dialog_script.h"
#include "controls/support/gallery.h"
#include "controls/tree/tree_list.h"
#include "reports/metasearch/metadata_search.h"
#include "reports/metasearch/metadata_search_window.h"
#include "reports/windows.h"
#include "server/explorer_interface.h"
#include "server/explorer_routes.h"
#include "shell/frames/waiting_frame.h"
#include "shell/support/opening_explorer.h"
#include "shell/support/shell_test.h"
#include "sqleditor/dialogs/find_dialogs.h"
#include "sqleditor/editor_globals.h"
#include "sqleditor/frames/ddl_frame.h"

#include <QScrollBar>

namespace quillon {
namespace {

using namespace test;

TSearchInfo Find(const QString& text, SearchOptions options = {}, bool backward = false)
{
    TSearchInfo info;
    info.FindText = text;
    info.Options = options;
    info.Backward = backward;
    return info;
}

TEST(MatchLines, AreTheTrimmedLinesOfEachMatch)
{
    struct Case {
        QString Text;
        TSearchInfo Info;
        std::vector<TMatchLine> Lines;
    };
    const QString ddl = "CREATE TABLE EMP (\r\n  SAL NUMBER, SALARY NUMBER\r\n)\r\n  COMMENT 'sal'";
    for (const auto& [text, info, lines] : {
             // Two matches on a line are two lines of one text; the last line has no line break.
             Case{ddl,
                  Find("sal"),
                  {{"SAL NUMBER, SALARY NUMBER", {22, 3}},
                   {"SAL NUMBER, SALARY NUMBER", {34, 3}},
                   {"COMMENT 'sal'", {63, 3}}}},
             Case{ddl, Find("sal", SearchOption::CaseSensitive), {{"COMMENT 'sal'", {63, 3}}}},
             Case{ddl,
                  Find("sal", SearchOption::WholeWords),
                  {{"SAL NUMBER, SALARY NUMBER", {22, 3}}, {"COMMENT 'sal'", {63, 3}}}},
             Case{ddl, Find("SAL\\w+", SearchOption::RegularExpression), {{"SAL NUMBER, SALARY NUMBER", {34, 6}}}},
             // Backward, the last match comes first.
             Case{ddl,
                  Find("number", {}, true),
                  {{"SAL NUMBER, SALARY NUMBER", {41, 6}}, {"SAL NUMBER, SALARY NUMBER", {26, 6}}}},
             Case{"\nx", Find("x"), {{"x", {1, 1}}}},
             // A match on the first line, at its very start or further on, lists that whole line.
             Case{ddl, Find("create"), {{"CREATE TABLE EMP (", {0, 6}}}},
             Case{ddl, Find("emp"), {{"CREATE TABLE EMP (", {13, 3}}}},
             Case{ddl, Find("create", {}, true), {{"CREATE TABLE EMP (", {0, 6}}}},
             // A match over several lines lists the line where it starts.
             Case{ddl, Find("EMP \\(\\s+SAL", SearchOption::RegularExpression), {{"CREATE TABLE EMP (", {13, 12}}}},
             Case{ddl, Find("\\)\\s+COMMENT", SearchOption::RegularExpression), {{")", {49, 12}}}},
             // A match that starts with a line break lists the line that the break opens.
             Case{ddl, Find("\\n\\s+COMMENT", SearchOption::RegularExpression), {{"COMMENT 'sal'", {51, 10}}}},
         }) {
        EXPECT_EQ(FindMatchLines(text, info), lines) << text << " / " << info.FindText;
    }
}

class MetadataSearch : public TShellTest {
protected:
    MetadataSearch() { RegisterReportsWindows(); }

    /// The captions of the objects found, by kind, in the order of the search.
    QList<TObjectKey> SearchAll(const TSearchInfo& info)
    {
        QList<TObjectKey> found;
        SearchMetadata(Database, info,
                       {.Found = [&](const TObjectKey& object) { found << object; },
                        .Status = [](const QString&) {},
                        .Steps = [](int) {},
                        .Step = [] {},
                        .Stopped = [] { return false; }});
        return found;
    }

    static QStringList Captions(const QList<TObjectKey>& objects)
    {
        QStringList captions;
        for (const TObjectKey& object : objects)
            captions << object.GetCaption();
        return captions;
    }

    TfmOraMetaSearch& Search(const QString& text)
    {
        FindOptions() = Find(text);
        FindOptions().Database = *Database.Alias;
        OpenMetadataSearch();
        auto* window = FindFormOfClass<TfmOraMetaSearch>();
        EXPECT_NE(window, nullptr);
        EXPECT_TRUE(WaitFor([&] { return !window->IsSearching(); }));
        return *window;
    }

    static QString OverlayText(TfmOraMetaSearch& window)
    {
        return window.frmDDL->frmEdit->frmWaiting->laMessage->text();
    }
};

TEST_F(MetadataSearch, FindsTheTextInTheDDLOfEveryKindWithItsOptions)
{
    const QList<TObjectKey> sal = SearchAll(Find("sal"));
    EXPECT_TRUE(Captions(sal).contains("SCOTT.EMP"));
    for (const auto& [info, found] : {std::pair{Find("Sal", SearchOption::CaseSensitive), false},
                                      std::pair{Find("SA", SearchOption::WholeWords), false},
                                      std::pair{Find("S.L", SearchOption::RegularExpression), true}})
        EXPECT_EQ(Captions(SearchAll(info)).contains("SCOTT.EMP"), found) << info.FindText;
    // The kinds come in the server's order: tables before views and routines.
    const auto firstOf = [&](ObjectKind kind) {
        return std::ranges::find_if(sal, [&](const TObjectKey& object) { return object.Kind == kind; }) - sal.begin();
    };
    EXPECT_LT(firstOf(ObjectKind::Table), firstOf(ObjectKind::View));
    EXPECT_TRUE(SearchAll(Find("zzz_not_there")).isEmpty());
    // The search reads the DDL without comments and subobjects, and leaves the user's own choices as they were.
    Database.DDLOptions.IncludeComments = true;
    Database.DDLOptions.TableWithoutSubobjects = false;
    SearchAll(Find("sal"));
    EXPECT_TRUE(Database.DDLOptions.IncludeComments);
    EXPECT_FALSE(Database.DDLOptions.TableWithoutSubobjects);

    // Backward, each kind is walked from its last object.
    QList<TObjectKey> tables, backward;
    for (const TObjectKey& object : SearchAll(Find("number")))
        if (object.Kind == ObjectKind::Table)
            tables << object;
    for (const TObjectKey& object : SearchAll(Find("number", {}, true)))
        if (object.Kind == ObjectKind::Table)
            backward.prepend(object);
    ASSERT_GT(tables.size(), 1);
    EXPECT_EQ(Captions(backward), Captions(tables));
}

TEST_F(MetadataSearch, ReadsTheDDLWithoutCommentsSubobjectsViewConstraintsOrForceWhateverTheUserChose)
{
    Sandbox.Execute("CREATE INDEX SCOTT.EMP_QUIET_IDX ON SCOTT.EMP (ENAME)");
    Sandbox.Execute("CREATE VIEW SCOTT.EMP_NAMES (ENAME, CONSTRAINT EMP_NAMES_QUIET_UK UNIQUE (ENAME) DISABLE "
                    "NOVALIDATE) AS SELECT ENAME FROM SCOTT.EMP");
    Database.DDLOptions.IncludeComments = true;
    Database.DDLOptions.TableWithoutSubobjects = false;
    Database.DDLOptions.ForceViews = true;
    Database.DDLOptions.IncludeViewConstraints = Database.DDLOptions.IncludeForeignKeys = true;
    // A view's constraints are no text of its definition.
    EXPECT_EQ(Captions(SearchAll(Find("EMP_NAMES_QUIET_UK"))), QStringList());
    EXPECT_TRUE(Captions(SearchAll(Find("EMP_NAMES"))).contains("SCOTT.EMP_NAMES"));
    EXPECT_TRUE(Database.DDLOptions.IncludeViewConstraints);
    // The headings that a script's comments give are no text of the objects.
    EXPECT_EQ(Captions(SearchAll(Find("Privileges"))), QStringList());
    const QStringList index = Captions(SearchAll(Find("EMP_QUIET_IDX")));
    EXPECT_FALSE(index.contains("SCOTT.EMP")) << index.join(", ").toStdString();
    int views = 0;
    for (const TObjectKey& object : SearchAll(Find("VIEW", SearchOption::WholeWords)))
        views += object.Kind == ObjectKind::View;
    ASSERT_GT(views, 0);
    for (const TObjectKey& object : SearchAll(Find("FORCE", SearchOption::WholeWords)))
        EXPECT_NE(object.Kind, ObjectKind::View) << object.GetCaption().toStdString();
}

TEST_F(MetadataSearch, AFaultyExpressionSearchesNothing)
{
    EXPECT_THROW(SearchAll(Find("(", SearchOption::RegularExpression)), EConvertError);
}

TEST_F(MetadataSearch, TheWindowListsTheObjectsAndTheirMatchLines)
{
    TfmOraMetaSearch& window = Search("sal");
    EXPECT_EQ(window.windowTitle(), "Search In Metadata - [sal] - [ORCL]");
    TTreeList& tree = *window.tlResults;
    ASSERT_EQ(tree.Count(), 1);
    TTreeNode* database = tree.Node(0);
    EXPECT_EQ(database->Text(), "ORCL");
    TTreeNode* tables = database->FindChild("Tables");
    ASSERT_NE(tables, nullptr);
    TTreeNode* emp = tables->FindChild("SCOTT.EMP");
    ASSERT_NE(emp, nullptr);
    // A kind with finds is bold with their count; one without is plain.
    const auto style = [&](TTreeNode& node) {
        TCellStyle cell;
        tree.OnGetCellStyle(node, 0, cell);
        return std::pair(cell.Bold, cell.Suffix);
    };
    EXPECT_EQ(style(*tables), std::pair(true, QString("(%1)").arg(tables->Count())));
    TTreeNode* empty = nullptr;
    for (int n = 0; n < database->Count() && !empty; ++n)
        if (database->Child(n)->Count() == 0)
            empty = database->Child(n);
    ASSERT_NE(empty, nullptr);
    EXPECT_FALSE(style(*empty).first);
    EXPECT_TRUE(window.ngExplorer->isVisibleTo(&window));
    EXPECT_EQ(window.sbStatus->PanelText(0), "Process completed successfully!");

    // The first object found is shown a moment after the focus comes to it.
    TTreeNode* first = tables->Child(0);
    EXPECT_EQ(tree.FocusedNode(), first);
    ASSERT_TRUE(WaitFor([&] { return first->Count() > 0; }));
    TBaseDDLFrame& ddl = *window.frmDDL;
    EXPECT_EQ(window.paScriptHeader->text(), Format(" Table [%s]", first->Text()));
    EXPECT_TRUE(ddl.GetDDLText().contains("sal", Qt::CaseInsensitive));

    window.ShowResult(emp);
    ASSERT_GT(emp->Count(), 0);
    TTreeNode* line = emp->Child(0);
    EXPECT_TRUE(line->Text().contains("SAL", Qt::CaseInsensitive));
    tree.SetFocusedNode(line);
    EXPECT_EQ(ddl.frmEdit->smmEdit->SelText().toLower(), "sal");
    // In a narrow bar the names and lines are not cut; the list scrolls sideways.
    window.nbNavBar->setFixedWidth(120);
    Settle();
    EXPECT_GE(tree.columnWidth(0), static_cast<const QAbstractItemView&>(tree).sizeHintForColumn(0));
    EXPECT_GT(tree.horizontalScrollBar()->maximum(), 0);

    // Ctrl+F3 goes through the lines and comes back to the first after the last.
    QList<TTreeNode*> visited;
    for (int i = 0; i < 200; ++i) {
        window.aNextMatch->trigger();
        TTreeNode* node = tree.FocusedNode();
        ASSERT_NE(node, nullptr);
        if (!visited.isEmpty() && node == visited.first())
            break;
        visited << node;
        EXPECT_EQ(node->Level(), 3);
        EXPECT_EQ(ddl.frmEdit->smmEdit->SelText().toLower(), "sal") << node->Text();
    }
    EXPECT_EQ(tree.FocusedNode(), visited.first());
    EXPECT_GT(visited.size(), 1);
    // It goes on into the objects not yet shown, until it has been through every one found.
    QSet<TTreeNode*> objects;
    for (TTreeNode* node : visited)
        objects << node->Parent();
    int found = 0;
    for (int kind = 0; kind < database->Count(); ++kind)
        found += database->Child(kind)->Count();
    EXPECT_GT(found, 2);
    EXPECT_EQ(objects.size(), found);
}

TEST_F(MetadataSearch, TheDDLShownIsTheTextSearchedAndALineOfAnotherObjectShowsThatObject)
{
    // The user's own DDL options give a table with its indexes; the search and what it shows have none.
    Database.DDLOptions.TableWithoutSubobjects = false;
    TfmOraMetaSearch& window = Search("DEPTNO");
    TTreeNode* tables = window.tlResults->Node(0)->FindChild("Tables");
    ASSERT_NE(tables, nullptr);
    TTreeNode* emp = tables->FindChild("SCOTT.EMP");
    TTreeNode* dept = tables->FindChild("SCOTT.DEPT");
    ASSERT_TRUE(emp && dept);
    // The first object found is shown first.
    ASSERT_TRUE(WaitFor([&] { return tables->Child(0)->Count() > 0; }));
    window.ShowResult(emp);
    TBaseDDLFrame& ddl = *window.frmDDL;
    EXPECT_FALSE(ddl.GetDDLText().contains("EMP_ENAME_IX")) << ddl.GetDDLText();
    EXPECT_FALSE(Database.DDLOptions.TableWithoutSubobjects);
    window.ShowResult(dept);
    ASSERT_GT(emp->Count(), 0);

    // With the other table shown, a match line of EMP brings EMP back before its match is selected.
    window.tlResults->SetFocusedNode(emp->Child(0));
    ASSERT_TRUE(WaitFor([&] { return window.paScriptHeader->text() == " Table [SCOTT.EMP]"; }));
    EXPECT_TRUE(ddl.GetDDLText().contains("ENAME"));
    EXPECT_EQ(ddl.frmEdit->smmEdit->SelText(), "DEPTNO");
}

TEST_F(MetadataSearch, AnObjectWhoseDDLFailedToShowIsReadAgainWhenShownAgain)
{
    TfmOraMetaSearch& window = Search("DNAME");
    TTreeNode* dept = window.tlResults->Node(0)->FindChild("Tables")->FindChild("SCOTT.DEPT");
    ASSERT_NE(dept, nullptr);
    Sandbox.Fail("%", 942, {}, 1);
    window.ShowResult(dept);
    EXPECT_TRUE(window.frmDDL->GetDDLText().startsWith("Can't refresh table 'SCOTT.DEPT'"))
        << window.frmDDL->GetDDLText();
    EXPECT_EQ(dept->Count(), 0);
    window.ShowResult(dept);
    EXPECT_TRUE(window.frmDDL->GetDDLText().contains("DNAME")) << window.frmDDL->GetDDLText();
    EXPECT_EQ(dept->Count(), 1);
}

TEST_F(MetadataSearch, AnObjectShownAgainKeepsItsOneMatchLine)
{
    TfmOraMetaSearch& window = Search("DNAME");
    TTreeNode* database = window.tlResults->Node(0);
    TTreeNode* dept = database->FindChild("Tables")->FindChild("SCOTT.DEPT");
    ASSERT_NE(dept, nullptr);
    window.ShowResult(dept);
    ASSERT_EQ(dept->Count(), 1);
    TTreeNode* other = nullptr;
    for (int kind = 0; kind < database->Count(); ++kind)
        for (int i = 0; i < database->Child(kind)->Count() && !other; ++i)
            other = database->Child(kind)->Child(i) == dept ? nullptr : database->Child(kind)->Child(i);
    ASSERT_NE(other, nullptr) << "another object holds the text";
    window.ShowResult(other);
    window.ShowResult(dept);
    EXPECT_EQ(dept->Count(), 1);
}

TEST_F(MetadataSearch, TheSameTextInAnotherDatabaseIsSearchedThere)
{
    TfmOraMetaSearch& window = Search("sal");
    TSandboxDatabase otherSandbox{"ORCL2"};
    TOraDatabase& other = RegisterConnected("ORCL2", otherSandbox);
    TSearchInfo info = Find("sal");
    info.Database = *Database.Alias;
    window.Search(other, info);
    EXPECT_EQ(window.GetManagerDatabase(), &other);
    ASSERT_TRUE(WaitFor([&] { return !window.IsSearching(); }));
    ASSERT_GT(window.tlResults->Count(), 0);
    EXPECT_EQ(window.tlResults->Node(0)->Text(), "ORCL2");
}

TEST_F(MetadataSearch, AnotherDatabaseChosenForTheWindowIsSearchedForTheSameText)
{
    TfmOraMetaSearch& window = Search("sal");
    TSandboxDatabase otherSandbox{"ORCL2"};
    TOraDatabase& other = RegisterConnected("ORCL2", otherSandbox);
    window.SetManagerDatabase(&other);
    ASSERT_TRUE(WaitFor([&] { return !window.IsSearching(); }));
    EXPECT_EQ(window.SearchInfo().FindText, "sal");
    EXPECT_EQ(window.SearchInfo().Database, *other.Alias);
    ASSERT_GT(window.tlResults->Count(), 0);
    EXPECT_EQ(window.tlResults->Node(0)->Text(), "ORCL2");
}

TEST_F(MetadataSearch, ACancelAfterSomeFindsKeepsThemAndFocusesTheFirst)
{
    Sandbox.Hold("%_VIEWS%");
    FindOptions() = Find("sal");
    FindOptions().Database = *Database.Alias;
    OpenMetadataSearch();
    auto* window = FindFormOfClass<TfmOraMetaSearch>();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(Sandbox.WaitUntilHeld());
    const auto tables = [&] {
        TTreeNode* database = window->tlResults->Count() > 0 ? window->tlResults->Node(0) : nullptr;
        return database ? database->FindChild("Tables") : nullptr;
    };
    ASSERT_TRUE(WaitFor([&] { return tables() && tables()->Count() > 0; }));
    // The status tells the step under way: the views are read.
    EXPECT_TRUE(WaitFor([&] { return window->sbStatus->PanelText(0) == "Refreshing Views"; }))
        << window->sbStatus->PanelText(0).toStdString();
    window->StopSearch();
    Sandbox.ClearRules();
    EXPECT_EQ(window->sbStatus->PanelText(0), "Interrupted by user!");
    EXPECT_EQ(window->tlResults->FocusedNode(), tables()->Child(0));
}

TEST_F(MetadataSearch, ADoubleClickedMatchLineOpensItsObject)
{
    TOpeningExplorer explorer;
    TfmOraMetaSearch& window = Search("sal");
    TTreeNode* emp = window.tlResults->Node(0)->FindChild("Tables")->FindChild("SCOTT.EMP");
    window.ShowResult(emp);
    ASSERT_GT(emp->Count(), 0);
    emit window.tlResults->NodeActivated(emp->Child(0));
    emit window.tlResults->NodeActivated(window.tlResults->Node(0)->FindChild("Tables"));
    ASSERT_EQ(explorer.Opened.size(), 1);
    EXPECT_EQ(explorer.Opened.first(), TObjectKey(&Database, ObjectKind::Table, "EMP", "SCOTT"));
}

TEST_F(MetadataSearch, ANewSearchLeavesNoTextOfTheLastOneBehindItsAnswer)
{
    TfmOraMetaSearch& window = Search("sal");
    ASSERT_TRUE(WaitFor([&] { return window.frmDDL->GetDDLText().contains("sal", Qt::CaseInsensitive); }));
    Search("zzz");
    EXPECT_EQ(OverlayText(window), "String 'zzz' was not found in metadata.");
    EXPECT_EQ(window.frmDDL->GetDDLText(), "");
}

TEST_F(MetadataSearch, TellsOfNoResultOfAFailureAndOfACancel)
{
    TfmOraMetaSearch& window = Search("zzz");
    EXPECT_EQ(OverlayText(window), "String 'zzz' was not found in metadata.");
    EXPECT_FALSE(window.ngExplorer->isVisibleTo(&window));
    // Without a find there is no match to go to.
    Settle();
    EXPECT_FALSE(window.aNextMatch->isEnabled());

    // A failed search is not taken for an answer.
    Reconnect();
    Sandbox.Fail("%_VIEWS%", 942);
    Search("zzy");
    EXPECT_TRUE(OverlayText(window).startsWith("Error: ")) << OverlayText(window);
    Sandbox.ClearRules();

    // Cancel ends the search at once, while the server still works.
    Reconnect();
    Sandbox.Hold("%ALL_TABLES%");
    FindOptions() = Find("qqq");
    FindOptions().Database = *Database.Alias;
    OpenMetadataSearch();
    ASSERT_TRUE(window.IsSearching());
    ASSERT_TRUE(Sandbox.WaitUntilHeld());
    // The database cannot be changed under a search that runs.
    EXPECT_FALSE(window.icbDatabases->isEnabled());
    // The caption tells how far it has come.
    EXPECT_TRUE(window.windowTitle().startsWith("Search In Metadata - [qqq] - [ORCL] - ")) << window.windowTitle();
    EXPECT_TRUE(window.windowTitle().endsWith("%")) << window.windowTitle();
    window.StopSearch();
    EXPECT_FALSE(window.IsSearching());
    EXPECT_TRUE(window.icbDatabases->isEnabled());
    EXPECT_EQ(OverlayText(window), "Interrupted by user!");
    EXPECT_EQ(window.sbStatus->PanelText(0), "Interrupted by user!");
    EXPECT_TRUE(window.aSearch->isEnabled());

    // After a cancel, the same search runs again.
    Sandbox.ClearRules();
    OpenMetadataSearch();
    EXPECT_TRUE(window.IsSearching());
    ASSERT_TRUE(WaitFor([&] { return !window.IsSearching(); }));
    EXPECT_EQ(OverlayText(window), "String 'qqq' was not found in metadata.");
}

TEST_F(MetadataSearch, TheCommandsOpenTheSearch)
{
    // The explorer's command on an object searches for its name.
    routes::explorer::SearchMetadata(Database, {TExplorerObject(&Database, ObjectKind::Table, "DEPT", "SCOTT")});
    auto* window = FindFormOfClass<TfmOraMetaSearch>();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->SearchInfo().FindText, "DEPT");
    ASSERT_TRUE(WaitFor([&] { return !window->IsSearching(); }));
    EXPECT_NE(window->tlResults->Node(0)->FindChild("Tables")->FindChild("SCOTT.EMP"), nullptr);

    // The same search again keeps its results; the editor's find dialog hands its search to the window.
    TTreeNode* before = window->tlResults->Node(0);
    routes::explorer::SearchMetadata(Database, {TExplorerObject(&Database, ObjectKind::Table, "DEPT", "SCOTT")});
    EXPECT_EQ(window->tlResults->Node(0), before);
    FindOptions().FindText = "ename";
    routes::OpenMetadataSearch(Database);
    EXPECT_EQ(FindFormOfClass<TfmOraMetaSearch>(), window);
    EXPECT_EQ(window->SearchInfo().FindText, "ename");
    EXPECT_TRUE(WaitFor([&] { return !window->IsSearching(); }));

    // The main window's command asks for the text first, with whole words this time.
    TDialogScript dialogs;
    dialogs.Expect<TfmFindText>([](TDriver& ui) { ui.Type("cbFind", "EMP").Set("chWhole", true).Click("buNext"); });
    ClassFactory().Command("aFindMetadata")();
    EXPECT_TRUE(dialogs.IsDone());
    EXPECT_EQ(window->SearchInfo().FindText, "EMP");
    EXPECT_TRUE(window->SearchInfo().Options.testFlag(SearchOption::WholeWords));
    ASSERT_TRUE(WaitFor([&] { return !window->IsSearching(); }));
    TTreeNode* tables = window->tlResults->Node(0)->FindChild("Tables");
    EXPECT_NE(tables->FindChild("SCOTT.EMP"), nullptr);
    EXPECT_EQ(tables->FindChild("HR.EMPLOYEES"), nullptr);

    // Cancelled, it searches nothing, whatever another find left in the search record.
    FindOptions().FindText = "DNAME";
    dialogs.Expect<TfmFindText>([](TDriver& ui) { ui.Click("buCancel"); });
    ClassFactory().Command("aFindMetadata")();
    EXPECT_TRUE(dialogs.IsDone());
    EXPECT_FALSE(window->IsSearching());
    EXPECT_EQ(window->SearchInfo().FindText, "EMP");
}

TEST_F(MetadataSearch, TheFirstObjectFoundIsFocusedWhicheverKindItIs)
{
    // Only the procedure has the parameter.
    TfmOraMetaSearch& window = Search("P_PERCENT");
    ASSERT_NE(window.tlResults->FocusedNode(), nullptr);
    EXPECT_EQ(window.tlResults->FocusedNode()->Text(), "SCOTT.RAISE_SALARY");
}

using GalleryMetadataSearch = MetadataSearch;

TEST_F(GalleryMetadataSearch, Window)
{
    TfmOraMetaSearch& window = Search("sal");
    window.resize(1000, 560);
    TTreeNode* emp = window.tlResults->Node(0)->FindChild("Tables")->FindChild("SCOTT.EMP");
    window.ShowResult(emp);
    window.tlResults->SetFocusedNode(emp->Child(0));
    SavePicture(window, "reports-metadata-search");
}

} // namespace
} // namespace quillon
