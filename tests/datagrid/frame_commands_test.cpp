/*
 * Exercises a data grid frame through its actions, keys, menus and dialogs, then compares the
 * result with the grid, the clipboard, the registry and the rows of a sandbox database. A typical
 * test creates its tables, sets options, opens a table or query, acts through Ui() and waits for
 * idle before it reads Status(), Data() or Root(). Options come before the opening, and a dialog's
 * script comes before the action that raises it. Opening again or closing the host stores the
 * grid's layout, which later openings read back. Several plain tests check the SQL, clipboard and
 * date helpers without a frame.
 */
#include "controls/dialogs/message_form.h"
#include "controls/editors/date_edit.h"
#include "datagrid/dialogs/add_grid_level.h"
#include "datagrid/dialogs/grid_summary.h"
#include "datagrid/dialogs/level_queries.h"
#include "datagrid/frame/form_editors.h"
#include "datagrid/frame/form_view.h"
#include "datagrid/frame/parts.h"
#include "datagrid/frame/record_text.h"
#include "datagrid/frame/transfer_routes.h"
#include "datagrid/grid/panes.h"
#include "datagrid/oracle/grid_sql.h"
#include "datagrid/params/input_params.h"
#include "datagrid/support/data_frame_test.h"
#include "dataset/memory_data_set.h"
#include "dataset/support/printing.h"
#include "platform/registry.h"
#include "settings/app_settings.h"
#include "shell/dialogs/associate_columns.h"

#include <QCheckBox>
#include <QClipboard>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>

namespace quillon::test {
namespace {

using enum TFieldType;

// Fixture for the frame's commands. Its helpers act on the top level unless their name speaks of a
// detail, and those that add or open a detail expect the DEPT table, or another master with a
// DEPTNO column, to be open.
class DataFrameCommands : public TDataFrameTest {
protected:
    /// Answers the wizard that adds a level: the employees of a query, linked on DEPTNO, without an order.
    static void AddEmployeesByDepartment(TDriver& ui)
    {
        // Item 1 of rgSource is the query as source; it brings in the steps tsQuery and
        // tsParQuery, so the route through the wizard is one page longer than for a table.
        ui.Set("rgSource", 1).Click("aNext");
        ui.Find<TEditFrame>("frmEdit").SetEditorText("SELECT DEPTNO, ENAME FROM EMP");
        // The script must exist before the click on aNext that leaves the query page, since the
        // question comes up during that click. Yes accepts the query without an order.
        TDialogScript questions;
        questions.ExpectMessage("doesn't contain ORDER BY", ModalResult::Yes);
        // The route is query, links, query with parameters, last page. The second buAdd presses
        // the same pair again, which must not give a second link: DEPTNO = DEPTNO stays listed
        // once.
        ui.Click("aNext").Click("buAdd").Click("buAdd").Click("aNext").Click("aNext").Click("aReady");
    }

    // Many tests read the stored rows through Sandbox right after a command and commit nothing
    // themselves, so autocommit is on before any table is opened.
    DataFrameCommands() { Database.AutoCommit = true; }

    // The focused cell decides which column the box searches, so the focus has to be set before
    // the text is typed. A new search replaces the filter that is there; it does not narrow it.
    void Find(const QString& field, const QString& text)
    {
        FocusCell(0, field);
        Ui().Type("FindEdit", text).Press("Return");
        WaitIdle();
    }

    // Puts the text on the clipboard and accepts the column dialog with the links it proposes. A
    // paste that ends before that dialog, as one with an unreadable header does, has to be
    // scripted by the test itself, because this helper expects the dialog in any case.
    void Paste(const QString& text, const QString& error = {})
    {
        TDialogScript dialogs;
        dialogs.Expect<TfmAssociateColumns>([](TDriver& ui) { ui.Click("buOK"); });
        // The error message comes after the column dialog, so it is scripted second; without an
        // error text no message is expected at all.
        if (!error.isEmpty())
            dialogs.ExpectMessage(error);
        QGuiApplication::clipboard()->setText(text);
        Ui().Click("aPasteRecs");
    }

    // A quick filter of the focused cell: the condition it shows and the rows it leaves, then the filter is off again.
    void ExpectQuickFilter(const char* action, const char* filter, const char* records)
    {
        // The caller has to focus the cell first, because the action takes both its column and its
        // value from there. Filter text and status are read after the wait, when the rows that
        // match have arrived.
        Ui().Click(action);
        WaitIdle();
        EXPECT_EQ(Root().Filter().Text(), filter) << action;
        EXPECT_EQ(Status(), records) << action;
        Ui().Click("aDisableFilter");
        WaitIdle();
    }

    // Adds EMP as a detail of the open master by the table route of the wizard: start, table,
    // links, last page. With pictures set, the page of links is saved as an image on the way.
    void AddEmployeesLevel(bool pictures = false)
    {
        TDialogScript dialogs;
        dialogs.Expect<TfmOraAddGridLevel>([&](TDriver& ui) {
            // The tick on chByForeignKeys leaves the tables that refer to the master, and EMP has
            // to be among them. The link is then already listed when its page opens, without a
            // press of buAdd.
            ui.Click("aNext").Click("chByForeignKeys").Set("cbDetailTable", "EMP").Click("aNext");
            EXPECT_EQ(ui.Find<TTreeList>("tlLinks").Texts(), QStringList{"DEPTNO = DEPTNO"});
            if (pictures)
                SavePicture(ui.Window(), "datagrid-add-level");
            ui.Click("aNext").Click("aReady");
        });
        Ui().Click("aAddLevel");
        WaitIdle();
    }

    /// A level of the employees of each department, stored under a view's name as the frame stores it.
    static void StoreStaffLevel(const QString& name, bool active = true)
    {
        // The name is the level's own name followed by the kind of view: View_0_1T is the table
        // view of View_0_1 and View_0_1C its cards. The part before the last number names the
        // master, so View_0_1 belongs to View_0, the top level.
        const TRegistryKey key("Forms\\Host\\cxGrid\\frmData." + name);
        // Active tells whether this kind of view was the one shown when the level was stored. It
        // decides between the two kinds when both are stored for one level.
        key.WriteBool("Active", active);
        // The two queries have to fit together. LevelSql brings the rows of all masters, ordered
        // by the link column, while LevelPrmzSql brings those of one master through a parameter
        // named bind_ plus the master field. The line break is written in the escaped form in
        // which the registry holds it.
        for (const auto& [value, text] :
             {std::pair{"MasterFields", "DEPTNO"},
              {"DetailFields", "DEPTNO"},
              {"LevelSql", "SELECT * FROM EMP#$0D#$0AORDER BY DEPTNO"},
              {"LevelPrmzSql", "SELECT * FROM EMP#$0D#$0AWHERE DEPTNO = :bind_DEPTNO ORDER BY DEPTNO"},
              {"LevelCapt", "Staff"},
              {"TableName", ""}})
            key.WriteString(value, text);
    }

    /// Opens the first department's details, as the key "+" does, and focuses the first of them.
    void FocusFirstDetail()
    {
        // The key opens the details of the focused row, so the first department has to be focused
        // before it is sent. A failed ASSERT in this helper leaves the helper only; the calling
        // test goes on.
        FocusCell(0, "DEPTNO");
        TGridView& departments = *Frame().dgData->ViewOf(Root());
        QTest::keyClick(&departments, Qt::Key_Plus, Qt::KeypadModifier);
        // Those that went with an earlier layout may still be waiting to be freed.
        const QList<TLevelTabs*> shown = departments.findChildren<TLevelTabs*>();
        // Visible tabs are looked for instead of the first ones found, because the list may hold
        // tabs of an earlier layout as well. Taking the first could give the focus to a view that
        // is about to be freed.
        const auto tabs = std::ranges::find_if(shown, [](const TLevelTabs* t) { return t->isVisible(); });
        ASSERT_TRUE(tabs != shown.end() && (*tabs)->CurrentView());
        // A menu that was open may have taken the window's activation with it.
        Ui().Window().activateWindow();
        (*tabs)->CurrentView()->setFocus();
        // Activation and focus arrive through the event loop, so the focus is waited for. Settle
        // then lets the frame follow it before the focused level is compared.
        ASSERT_TRUE(WaitFor([&] { return (*tabs)->CurrentView()->hasFocus(); }));
        Settle();
        // The commands of the frame work on the focused level, so a test that goes on from here
        // relies on this being the first detail and not the master.
        ASSERT_EQ(Frame().GetFocusedLevel(), Root().Details().at(0).get());
    }

    /// The enabled items of the grid's menu, and of its submenus after their titles.
    QStringList OfferedInDataMenu()
    {
        // The signal is emitted directly, as a right click would raise it, and the frame builds
        // its menu in answer. The last pmData is the new one, since menus of earlier calls may
        // still be children of the frame.
        emit Frame().dgData->customContextMenuRequested({10, 10});
        QMenu* menu = Frame().findChildren<QMenu*>("pmData").last();
        QStringList offered;
        for (const QMenu* sub : menu->findChildren<QMenu*>()) {
            for (const QAction* action : sub->actions()) {
                // An item counts as offered when both it and its submenu are enabled. The result
                // reads like "Grid Mode: Load All Rows", with the hotkey marks taken out so that
                // tests need not know them.
                if (!action->isSeparator() && action->isEnabled() && sub->isEnabled())
                    offered += sub->title().remove(u'&') + ": " + QString(action->text()).remove(u'&');
            }
        }
        menu->close();
        return offered;
    }

    /// Chooses an item of a submenu of the grid's menu, given as "Submenu: Item" without the hotkey marks.
    void ChooseInDataMenu(const QString& item)
    {
        // Builds the menu anew for every choice, so the items and their enabled state belong to
        // the focus and layout of this moment. The text to pass is the form that OfferedInDataMenu
        // returns.
        emit Frame().dgData->customContextMenuRequested({10, 10});
        QMenu* menu = Frame().findChildren<QMenu*>("pmData").last();
        QAction* chosen = nullptr;
        for (const QMenu* sub : menu->findChildren<QMenu*>()) {
            for (QAction* action : sub->actions()) {
                if (sub->title().remove(u'&') + ": " + QString(action->text()).remove(u'&') == item)
                    chosen = action;
            }
        }
        // Triggering a disabled action does nothing in Qt, so a missing or disabled item is
        // reported here and does not show up later as a puzzling wrong state.
        ASSERT_TRUE(chosen && chosen->isEnabled()) << item.toStdString();
        // The action runs while its menu still exists. Changing the mode or the kind of view may
        // load rows again, which is why the helper waits both for the events and for the queries.
        chosen->trigger();
        menu->close();
        Settle();
        WaitIdle();
    }

    // Counts the rows of the first detail that belong to a master row, by the key built from the
    // link fields. The master stays on that row afterwards, and the level must have at least one
    // detail.
    int EmployeesOf(int departmentRow)
    {
        Data().SetRow(departmentRow);
        TGridLevel& staff = *Root().Details().at(0);
        return static_cast<int>(staff.RowsOfKey(staff.MasterKey(departmentRow)).size());
    }
};

// Follows a filter and a sorting that the server carries out, and then what is left of them when
// the server refuses the statement.
TEST_F(DataFrameCommands, ATableIsFilteredAndSortedOnTheServer)
{
    Database.SQLFilter = true;
    Database.SQLSort = true;
    OpenTable("SCOTT.EMP");
    FocusCell(0, "COMM");
    ASSERT_TRUE(Frame().GetFocusedField()->IsNull());
    // Ctrl+Q is the quick filter for equality. The cell holds NULL, and a comparison with NULL
    // matches no row in SQL, so the condition has to become IS NULL.
    Ui().Press("Ctrl+Q");
    WaitIdle();
    // The second member of a sort key asks for descending order. The filter set before must still
    // be in the statement, which is why the expected text below holds both the WHERE and the ORDER
    // BY.
    Root().SetSorting({{Root().ColumnIndex("SAL"), true}});
    WaitIdle();
    EXPECT_EQ(Sandbox.Count(R"(WHERE (COMM IS NULL) ORDER BY "SAL" DESC OFFSET 0)"), 1);
    EXPECT_EQ(Status(TOraDataFrame::FilterPanel), "Filtered");
    EXPECT_EQ(Status(), "Fetched: 10/10");
    Ui().Click("aDisableFilter");
    WaitIdle();
    EXPECT_EQ(Status(), "Fetched: 14/14");

    // From here on statements that contain the text fail with the given Oracle error. The refused
    // sorting is dropped and the rows are read again without it, so the user is not left with an
    // empty grid.
    Sandbox.Fail("ORDER BY", 932);
    TDialogScript dialogs;
    dialogs.ExpectMessage("ORA-00932");
    Root().SetSorting({{0}});
    WaitIdle();
    EXPECT_TRUE(Root().Sorting().isEmpty());
    EXPECT_EQ(Status(), "Fetched: 14/14");

    // A condition that the server refuses is dropped as well, and the table shows all its rows again.
    Sandbox.Fail("WHERE", 1722);
    dialogs.ExpectMessage("ORA-01722");
    Root().SetFilter({{{"ENAME", {{FilterOperator::Equal, "KING"}}}}});
    WaitIdle();
    EXPECT_TRUE(Root().Filter().IsEmpty());
    EXPECT_EQ(Status(), "Fetched: 14/14");
    EXPECT_EQ(Data().RecordCount(), 14);
}

TEST_F(DataFrameCommands, AServerFilterCountsTheRowsOfTheTableAnew)
{
    // Of the IDs 1 to 95, those above 50 are 51 to 95, which makes 45. The page still holds 20
    // rows, so the second number of the status shows whether the total was counted again with the
    // filter.
    CreateRows(95);
    Database.LimitRecords = 20;
    Database.SQLFilter = true;
    OpenTable("SCOTT.T");
    ASSERT_EQ(Status(), "Fetched: 20/95");
    Root().SetFilter({{{"ID", {{FilterOperator::Greater, 50}}}}});
    WaitIdle();
    EXPECT_EQ(Status(), "Fetched: 20/45");
    Ui().Click("aDisableFilter");
    WaitIdle();
    EXPECT_EQ(Status(), "Fetched: 20/95");
}

TEST_F(DataFrameCommands, EachQuickFilterKeepsTheRowsOfItsComparison)
{
    Database.SQLFilter = true;
    CreateRows(5);
    OpenTable("SCOTT.T");
    struct Case {
        const char* Action;
        const char* Filter;
        const char* Records;
    };
    // The focused row is the third, with ID 3, among the IDs 1 to 5. Equality leaves one row and
    // inequality four, the strict comparisons two each, and those that include the value three.
    for (const auto& [action, filter, records] :
         {Case{"aQFilterEquals", "(ID = 3)", "Fetched: 1/1"}, Case{"aQFilterNotEquals", "(ID <> 3)", "Fetched: 4/4"},
          Case{"aQFilterSmaller", "(ID < 3)", "Fetched: 2/2"}, Case{"aQFilterGreater", "(ID > 3)", "Fetched: 2/2"},
          Case{"aQFilterSmallerEquals", "(ID <= 3)", "Fetched: 3/3"},
          Case{"aQFilterGreaterEquals", "(ID >= 3)", "Fetched: 3/3"}}) {
        // The focus is set again for every case, since the filter and its removal before have read
        // the rows anew and the current row need not be the third any more.
        FocusCell(2, "ID");
        ASSERT_EQ(Frame().GetFocusedField()->AsString(), "3");
        ExpectQuickFilter(action, filter, records);
    }
}

TEST_F(DataFrameCommands, ALongTextSortsOnTheServerByItsBeginning)
{
    // The text of the second row sorts before that of the first, so the ID in the first row tells
    // whether the sorting took place: 2 when sorted, 1 when the rows kept their order.
    Sandbox.Execute(
        "CREATE TABLE L (ID NUMBER(5), C CLOB); INSERT INTO L VALUES (1, 'b'); INSERT INTO L VALUES (2, 'a')");
    for (const bool onServer : {true, false}) {
        Database.SQLSort = onServer;
        OpenTable("SCOTT.L");
        auto* header = Frame().dgData->FocusedView()->findChild<QHeaderView*>();
        ASSERT_TRUE(header);
        const int column = Root().ColumnIndex("C");
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          {header->sectionViewportPosition(header->visualIndex(column)) + 4, header->height() / 2});
        WaitIdle();
        // On the client a click on the header of a CLOB column sets no sorting at all. On the
        // server it does, by the first 100 characters.
        EXPECT_EQ(Root().Sorting().size(), onServer ? 1 : 0);
        EXPECT_EQ(Data().FieldByName("ID").AsString(), onServer ? "2" : "1");
    }
    // Both passes are over, and exactly one statement sorted by the text: the one of the pass with
    // server sorting.
    EXPECT_EQ(Sandbox.Count(R"(FROM "SCOTT"."L" ORDER BY CAST("C" AS VARCHAR2(100)) OFFSET 0)"), 1);
}

TEST_F(DataFrameCommands, SortingOnTheClientFetchesTheRestAfterAsking)
{
    // A table without server sorting, and a query, sort on the client.
    Database.SQLSort = false;
    // Covers first a small table, whose rows are sorted without a question, and then a query with
    // more rows than the first fetch brings.
    OpenTable("SCOTT.EMP");
    EXPECT_FALSE(Root().ServerSorting);
    EXPECT_TRUE(Ui().IsEnabled("aClearSorting"));
    Root().SetSorting({{Root().ColumnIndex("SAL"), true}});
    WaitIdle();
    EXPECT_TRUE(Ui().IsEnabled("aClearSorting"));
    // No statement was ordered by SAL, so the descending order seen in the next check was made
    // from the rows held by the client.
    EXPECT_EQ(Sandbox.Count(R"(ORDER BY "SAL")"), 0);
    EXPECT_EQ(Data().FieldByName("SAL").AsString(), Sandbox.Value("SELECT MAX(SAL) FROM EMP"));

    // The number has to exceed one fetch, or no rows would be missing and the question would not
    // come up. The assertion on AllFetched guards this.
    CreateRows(2000);
    OpenQuery("SELECT ID, NOTE FROM T");
    ASSERT_FALSE(Data().AllFetched());
    EXPECT_TRUE(Root().AllowSorting);
    TDialogScript dialogs;
    // The same sorting is asked for twice. No gives it up and fetches nothing; Yes fetches the
    // remaining rows and sorts them.
    dialogs.ExpectMessage("Sorting needs all rows. Fetch the remaining rows now?", ModalResult::No)
        .ExpectMessage("Sorting needs all rows.", ModalResult::Yes);
    Root().SetSorting({{Root().ColumnIndex("NOTE"), true}});
    EXPECT_TRUE(Root().Sorting().isEmpty());
    EXPECT_FALSE(Data().AllFetched());
    Root().SetSorting({{Root().ColumnIndex("NOTE"), true}});
    WaitIdle();
    EXPECT_TRUE(Data().AllFetched());
    EXPECT_EQ(Root().Sorting().size(), 1);
    // The column holds text, so "row 999" is the greatest of "row 1" to "row 2000": the character
    // 9 comes after 2. A sorting by number would put "row 2000" first.
    EXPECT_EQ(Data().ValueAt(0, 1).ToString(), "row 999");
    EXPECT_EQ(Status(), "Fetched: 2000/2000");
}

TEST_F(DataFrameCommands, TheFindBoxFiltersByTheColumnsType)
{
    // The format decides how a typed date is read, so "29 Feb 2016" is understood below while "03"
    // is not a date.
    Settings.GetGridOptions().SetDateTimeFormat("dd mmm yyyy");
    Database.LoadAllRowsMode = true;
    // The same searches must find the same rows whether the server or the client compares,
    // including the search for a text in another case.
    for (const bool onServer : {true, false}) {
        Database.SQLFilter = onServer;
        OpenTable("SCOTT.EMP");
        // A text is found in any case.
        for (const auto& [field, text, rows] :
             QList<std::tuple<QString, QString, int>>{{"ENAME", "KA", 3},
                                                      {"ENAME", "ka", 3},
                                                      {"ENAME", "Ka", 3},
                                                      {"SAL", "2850.75", 2},
                                                      {"COMM", "not null", 4},
                                                      {"HIREDATE", "29 Feb 2016", 1}}) {
            // The searches follow one another without switching the filter off. After two rows by
            // salary, "not null" still finds all four commissions, which shows that the new
            // condition takes the place of the old one.
            Find(field, text);
            EXPECT_EQ(Data().RecordCount(), rows) << field << onServer;
        }
        // Only the rows held here can be counted.
        EXPECT_EQ(Status(TOraDataFrame::FilterPanel), onServer ? "Filtered" : "Records filtered: 1");
    }
    // A text that does not suit the type of its column is reported and the filter in force stays.
    // The one row left by the last date search is therefore still the one row counted after both
    // failures.
    TDialogScript dialogs;
    dialogs.ExpectMessage("'03' is not a valid date and time").ExpectMessage("'abc' is not a valid number");
    Find("HIREDATE", "03");
    EXPECT_EQ(Data().RecordCount(), 1);
    Find("SAL", "abc");
    EXPECT_EQ(Data().RecordCount(), 1);
}

TEST_F(DataFrameCommands, TheFindBoxReadsATimeWithItsOffset)
{
    // Both rows show 10:00 on their clocks but are different moments: 09:00 and 07:00 in UTC. A
    // search that ignored the offset would find two rows or the wrong one.
    Sandbox.Execute("CREATE TABLE Z (ID NUMBER(5), AT TIMESTAMP WITH TIME ZONE);"
                    "INSERT INTO Z VALUES (1, TO_TIMESTAMP_TZ('2024-02-29 10:00:00 +01:00', "
                    "'YYYY-MM-DD HH24:MI:SS TZH:TZM'));"
                    "INSERT INTO Z VALUES (2, TO_TIMESTAMP_TZ('2024-02-29 10:00:00 +03:00', "
                    "'YYYY-MM-DD HH24:MI:SS TZH:TZM'))");
    Database.LoadAllRowsMode = true;
    for (const bool onServer : {true, false}) {
        Database.SQLFilter = onServer;
        OpenTable("SCOTT.Z");
        Find("AT", "2024-02-29 10:00:00 +03:00");
        ASSERT_EQ(Data().RecordCount(), 1) << onServer;
        EXPECT_EQ(Data().FieldByName("ID").AsString(), "2") << onServer;
    }
}

TEST_F(DataFrameCommands, TheRowsOfATableViewOrMaterializedViewAreFilteredAndSortedOnTheServer)
{
    Database.LoadAllRowsMode = true;
    Database.SQLFilter = Database.SQLSort = true;
    // The same name is opened as each of three kinds of object, and the frame has to leave
    // filtering and sorting to the server for all of them.
    for (const CollectionKind kind :
         {CollectionKind::Tables, CollectionKind::Views, CollectionKind::MaterializedViews}) {
        OpenTable("SCOTT.EMP", kind);
        EXPECT_TRUE(Frame().UsesServerFiltering()) << int(kind);
        EXPECT_TRUE(Frame().UsesServerSorting()) << int(kind);
    }
}

TEST_F(DataFrameCommands, AFilterOnTheServerSwitchedOffInTheFilterLineShowsAllRowsAgain)
{
    Database.LoadAllRowsMode = Database.SQLFilter = true;
    OpenTable("SCOTT.EMP");
    Find("ENAME", "KA");
    ASSERT_EQ(Data().RecordCount(), 3);
    auto* active = Frame().findChild<QCheckBox*>("chFilterActive");
    ASSERT_TRUE(active);
    // The box takes the filter out of force without forgetting it: the first click brings back all
    // 14 rows, and the second applies the same condition again and leaves 3.
    for (const bool on : {false, true}) {
        active->click();
        WaitIdle();
        EXPECT_EQ(Data().RecordCount(), on ? 3 : 14) << on;
    }
}

TEST_F(DataFrameCommands, TheFindBoxPassesOverBinariesFindsNullByNameAndTextsAnywhere)
{
    // The NULL in ID, the two notes that contain "smi" and the binary column each serve one of the
    // cases below. Oracle takes '' and NULL alike, so NULL has to be asked for by name.
    Sandbox.Execute("CREATE TABLE P (ID NUMBER(5), NOTE VARCHAR2(20), B BLOB);"
                    "INSERT INTO P VALUES (1, 'smith', HEXTORAW('01'));"
                    "INSERT INTO P VALUES (NULL, 'blacksmith', NULL);"
                    "INSERT INTO P VALUES (3, 'jones', NULL)");
    OpenTable("SCOTT.P");
    EXPECT_FALSE(Ui().IsEnabled("aDisableFilter"));
    // A binary column has no text to compare, so both the box and the quick filter are off while
    // it is focused.
    FocusCell(0, "B");
    WaitIdle();
    EXPECT_FALSE(Ui().IsEnabled("FindEdit"));
    EXPECT_FALSE(Ui().IsEnabled("aQFilterEquals"));
    for (const auto& [field, text, rows] : QList<std::tuple<QString, QString, int>>{
             {"ID", "null", 1}, {"ID", "Not Null", 2}, {"NOTE", "smi", 2}, {"NOTE", "ones", 1}}) {
        // The words for NULL are read in any case, and a text is found anywhere: "smi" matches
        // both smith and blacksmith, "ones" matches jones.
        Find(field, text);
        EXPECT_EQ(Data().RecordCount(), rows) << field << text;
        EXPECT_TRUE(Ui().IsEnabled("aDisableFilter"));
        Ui().Click("aDisableFilter");
        WaitIdle();
        EXPECT_EQ(Data().RecordCount(), 3);
        EXPECT_FALSE(Ui().IsEnabled("aDisableFilter"));
    }
    // Enter in an empty box leaves the filter as it is.
    Find("NOTE", "smi");
    // An empty text is no condition for an empty note. The two rows found by the search before are
    // still the ones shown.
    Find("NOTE", "");
    EXPECT_EQ(Data().RecordCount(), 2);
}

TEST_F(DataFrameCommands, AQuickFilterPostsTheRecordBeingEditedFirst)
{
    CreateRows(3);
    OpenTable("SCOTT.T");
    FocusCell(0, "NOTE");
    // The text is still in the cell's editor when the filter is asked for. Filtering reads the
    // rows again, so without posting first the typed text would be lost and the filter would
    // compare the old value.
    TypeIntoCell("typed");
    Ui().Click("aQFilterEquals");
    WaitIdle();
    EXPECT_FALSE(Frame().HasPendingChanges());
    EXPECT_EQ(Sandbox.Value("SELECT NOTE FROM T WHERE ID = 1"), "typed");
}

// Checks the literals written for filter values: a value must stay one literal whatever characters
// it holds, in a form that the given server version understands.
TEST(DataFrameFilters, ValuesCannotChangeTheCondition)
{
    // A numeric field writes its value bare only when the text really is a number. The text "1) OR
    // (1=1" is quoted like any other, so its parentheses stay inside the literal.
    const TFieldDef number{"N", ftFMTBcd}, text{"T"}, national{.FieldName = "U", .National = true};
    // The third member is the server version. From 90000 on, characters outside ASCII go through
    // UNISTR, where a backslash starts an escape and is therefore doubled; a national text of
    // plain ASCII stays an ordinary literal and keeps its single backslash. Before that version
    // TRANSLATE makes the national text, and dates and times go through TO_DATE.
    for (const auto& [field, value, version, sql] : QList<std::tuple<TFieldDef, TValue, int, QString>>{
             {number, "3.5", 190000, "3.5"},
             {number, "1) OR (1=1", 190000, "'1) OR (1=1'"},
             {text, "it's = NULL)", 190000, "'it''s = NULL)'"},
             {national, "é\\", 190000, R"(UNISTR('\00E9\\'))"},
             {national, "a\\", 190000, R"('a\')"},
             {national, "a", 81700, "TRANSLATE ('a' USING NCHAR_CS)"},
             // The first release of 9i has the newer forms already.
             {national, "é", 90000, R"(UNISTR('\00E9'))"},
             {text, *TTimestamp::Parse(u"2021-03-04 10:11:12"), 90000,
              "TO_TIMESTAMP('2021-03-04 10:11:12.000', 'YYYY-MM-DD HH24:MI:SS.FF3')"},
             {text, QDate(2021, 3, 4), 81700, "TO_DATE('2021-03-04', 'YYYY-MM-DD')"},
             {text, *TTimestamp::Parse(u"2021-03-04 00:00:00.25"), 190000,
              "TO_TIMESTAMP('2021-03-04 00:00:00.250', 'YYYY-MM-DD HH24:MI:SS.FF3')"},
             // A fraction finer than milliseconds keeps all nine digits, so that the row still matches.
             {text, *TTimestamp::Parse(u"2021-03-04 00:00:00.123456789"), 190000,
              "TO_TIMESTAMP('2021-03-04 00:00:00.123456789', 'YYYY-MM-DD HH24:MI:SS.FF9')"},
             {text, *TTimestamp::Parse(u"2021-03-04 00:00:00.0000005"), 190000,
              "TO_TIMESTAMP('2021-03-04 00:00:00.000000500', 'YYYY-MM-DD HH24:MI:SS.FF9')"},
             {text, *TTimestamp::Parse(u"2021-03-04 00:00:00.123456"), 190000,
              "TO_TIMESTAMP('2021-03-04 00:00:00.123456000', 'YYYY-MM-DD HH24:MI:SS.FF9')"},
             // A time of whole seconds is compared with its time, on a server of any age.
             {text, *TTimestamp::Parse(u"2021-03-04 10:11:12"), 190000,
              "TO_TIMESTAMP('2021-03-04 10:11:12.000', 'YYYY-MM-DD HH24:MI:SS.FF3')"},
             {text, *TTimestamp::Parse(u"2021-03-04 10:11:12"), 81700,
              "TO_DATE('2021-03-04 10:11:12', 'YYYY-MM-DD HH24:MI:SS')"},
             {text, *TTimestamp::Parse(u"2021-03-04 10:11:12 -05:30"), 190000,
              "TO_TIMESTAMP_TZ('2021-03-04 10:11:12.000 -05:30', 'YYYY-MM-DD HH24:MI:SS.FF3 TZH:TZM')"},
             {TFieldDef{"R", ftVarBytes}, "0A1B", 190000, "HEXTORAW('0A1B')"}})
        EXPECT_EQ(ConvertFilterValue(field, value, version), sql);
}

// Checks the clauses built from a level alone: the data set has columns but no rows, and no server
// is involved.
TEST(DataFrameFilters, TheServerSortPassesOverBinariesAndAPaddedNationalTextIsComparedTrimmed)
{
    // A BLOB cannot be sorted on by the server and a CLOB only by its start; a fixed-length national text is padded
    // by the server, so its filter compares it without the blanks at its end.
    constexpr int NationalChar = 96;
    TMemoryDataSet data{
        {{"ID", TFieldType::ftInteger},
         {"PHOTO", TFieldType::ftBlob},
         {"NOTE", TFieldType::ftMemo},
         {.FieldName = "CODE", .DataType = TFieldType::ftFixedWideChar, .National = true, .NativeType = NationalChar},
         {.FieldName = "NAME", .National = true},
         {.FieldName = "REMARK", .DataType = TFieldType::ftWideMemo, .National = true},
         {.FieldName = "TAG",
          .DataType = TFieldType::ftFixedWideChar,
          .National = true,
          .NativeType = NationalChar + 1}},
        {}};
    // The grid shows the data set by reference, so it is declared after it; locals are destroyed
    // in reverse order, and the level goes before its data.
    TDataGrid grid;
    TGridLevel& level = grid.Root().AddDetail(&data, "DATA");
    // The keys are column positions: PHOTO, NOTE descending, REMARK, ID. PHOTO is a BLOB and falls
    // out of the clause, while the order of the remaining keys is kept.
    level.SetSorting({{1}, {2, true}, {5}, {0}});
    EXPECT_EQ(BuildOrderBy(level), "CAST(\"NOTE\" AS VARCHAR2(100)) DESC , CAST(\"REMARK\" AS NVARCHAR2(100)), \"ID\"");
    // The three equal conditions have a blank at the end of their values. For CODE and TAG it is
    // trimmed on both sides of the comparison, while NAME has a variable length, where the blank
    // is part of the value.
    level.SetFilter({{{"CODE", {{FilterOperator::Equal, "ab "}}},
                      {"NAME", {{FilterOperator::Equal, "cd "}}},
                      {"TAG", {{FilterOperator::Equal, "ef "}}},
                      {"NOTE", {{FilterOperator::Like, "%g%"}}},
                      {"REMARK", {{FilterOperator::Like, "%h%"}}}}});
    EXPECT_EQ(BuildFilterSQL(level, 190000), "(RTRIM(CODE) = 'ab') AND (\"NAME\" = 'cd ') AND (RTRIM(TAG) = 'ef') AND "
                                             "(to_char(NOTE) LIKE '%g%') AND (to_nchar(REMARK) LIKE '%h%')");
}

TEST(DataFrameFilters, ADateIsReadByItsColumnsFormat)
{
    // An empty third text means that the input is refused. Midnight and noon are the edges of the
    // twelve-hour clock: 12:15 am is 00:15. A time without a date gets 1899-12-30, but a day and
    // month without a year give no date, even if the pattern asks for no year.
    for (const auto& [text, pattern, moment] :
         QList<std::tuple<QString, QString, QString>>{{"5.3.2021", "d.m.yyyy", "2021-03-05"},
                                                      {"15.11.2021", "d.m.yyyy", "2021-11-15"},
                                                      {"07/04/21", "mm/dd/yy", "2021-07-04"},
                                                      {"11:30 pm", "h:nn am/pm", "1899-12-30 23:30:00"},
                                                      {"12:15 am", "h:nn am/pm", "1899-12-30 00:15:00"},
                                                      {"10:20:30", "hh:mm:ss", "1899-12-30 10:20:30"},
                                                      {"05.03", "dd.mm.yyyy", ""},
                                                      {"05.03", "dd.mm", ""},
                                                      {"x.3.2021", "d.m.yyyy", ""},
                                                      {"", "d.m.yyyy", ""}}) {
        const auto read = TDateTimePattern(pattern, TFormatSettings::Invariant()).Parse(text);
        // Parse returns nothing for a text it cannot read; the empty string stands for that here,
        // so one table holds both the readable and the refused inputs.
        EXPECT_EQ(read ? TTimestamp(read->Date, read->Time).ToString() : QString(), moment) << text;
    }
}

// Writes a record to clipboard text and reads it back, with the values that could be mistaken for
// separators, quotes, escapes or NULL.
TEST(DataFrameClipboard, AwkwardValuesComeBack)
{
    // A text that reads as an escape keeps its "#" apart.
    const QList<TValue> values{"a\tb\r\n\"c\"", "", {}, QString(QChar(0)), "#$00", "#$23#", {}};
    QString text;
    AppendRecordText(text, values);
    // Quotes inside a text are doubled. A zero character becomes #$00, so a text that itself reads
    // "#$00" has its "#" written as the escape $23 and comes back unchanged.
    EXPECT_EQ(text, "\"a\tb\r\n\"\"c\"\"\"\t\"\"\t\t\"#$00\"\t\"#$23$00\"\t\"#$23$23#\"\t");
    // The added line has a character right after a closing quote, which no written record has. The
    // reader returns nothing for that line but moves past it, so the line after it is still read.
    text += "\n\"x\"y\tz\r\nlast\n";
    TRecordReader reader(text);
    EXPECT_EQ(reader.ReadRecord(), values);
    // A moment that the usual display would shorten is copied whole.
    EXPECT_EQ(GetFieldDisplayText(TValue(*TTimestamp::Parse(u"2024-03-05 10:11:12.5"))), "2024-03-05 10:11:12.5");
    EXPECT_EQ(reader.ReadRecord(), std::nullopt);
    EXPECT_EQ(reader.ReadRecord(), QList<TValue>{"last"});
    EXPECT_TRUE(reader.AtEnd());
}

TEST_F(DataFrameCommands, CopiesAndPastesRecords)
{
    CreateRows(0);
    // The query gives a text with a quote and a NULL at the end of the last record, the two values
    // whose written form is not simply the value in quotes.
    OpenQuery(R"(SELECT 1 ID, 'a"b' NOTE FROM DUAL UNION ALL SELECT 2, NULL FROM DUAL)");
    Ui().Click("aCopyAll");
    const QString copied = QGuiApplication::clipboard()->text();
    // A line of field names comes first. The lines are separated and not ended by line breaks, so
    // the text stops right after the tab before the NULL.
    EXPECT_EQ(copied, "\"ID\"\t\"NOTE\"\r\n\"1\"\t\"a\"\"b\"\r\n\"2\"\t");

    OpenTable("SCOTT.T");
    Paste(copied);
    // Round trip into another table: the doubled quote is single again and the NULL has come back
    // as NULL, shown by Sandbox as an empty string.
    EXPECT_EQ(Sandbox.Rows("SELECT * FROM T ORDER BY 1"), (QList<QStringList>{{"1", "a\"b"}, {"2", ""}}));
    // The pasted records stay selected. With two of them selected, a filter for one value would
    // have no single value to take.
    EXPECT_EQ(Frame().dgData->FocusedView()->SelectedRows(), (QList{0, 1}));
    // A quick filter takes the value of one record.
    EXPECT_FALSE(Ui().IsEnabled("aQFilterEquals"));

    // Too many values, a key that is taken, too few.
    Paste("ID\tNOTE\n3\tx\t4\ty\n1\ttwice\n7\n5\tfine\n", "There were errors (3) on pasting records.");
    EXPECT_EQ(Sandbox.Column("SELECT ID FROM T ORDER BY 1"), (QStringList{"1", "2", "5"}));
    // Cancel on the columns pastes nothing.
    {
        TDialogScript dialogs;
        dialogs.Expect<TfmAssociateColumns>([](TDriver& ui) { ui.Click("buCancel"); });
        QGuiApplication::clipboard()->setText("ID\tNOTE\n8\tcancelled\n");
        Ui().Click("aPasteRecs");
        EXPECT_TRUE(dialogs.IsDone());
    }
    EXPECT_EQ(Sandbox.Column("SELECT ID FROM T ORDER BY 1"), (QStringList{"1", "2", "5"}));
    // A paste of one record is not posted. It stays in insert mode, so the user can complete it
    // before it goes to the server.
    Paste("ID\n6");
    EXPECT_EQ(Data().State(), DataSetState::Insert);
}

TEST_F(DataFrameCommands, PastedRecordsAreSelectedUpToFifty)
{
    CreateRows(0);
    OpenTable("SCOTT.T");
    // Builds a header line and a run of consecutive IDs. The two runs, 1 to 51 and 100 to 149, do
    // not meet, so no record fails because its key is taken.
    const auto records = [](int first, int count) {
        QString text = "ID";
        for (int id = first; id < first + count; ++id)
            text += "\n" + QString::number(id);
        return text + "\n";
    };
    // One record past the limit leaves at most the current row selected, although all 51 are
    // stored: together with the next 50 the table holds 101 rows.
    Paste(records(1, 51));
    EXPECT_LE(Frame().dgData->FocusedView()->SelectedRows().size(), 1);
    Paste(records(100, 50));
    EXPECT_EQ(Sandbox.Column("SELECT COUNT(*) FROM T"), QStringList{"101"});
    EXPECT_EQ(Frame().dgData->FocusedView()->SelectedRows().size(), 50);
}

TEST_F(DataFrameCommands, SelectingAllRowsOrGoingToTheLastFetchesTheRest)
{
    CreateRows(2000);
    // Both keys need the last row and so fetch the rest, but they differ in the record they leave
    // current: Ctrl+A stays on the first, Ctrl+End goes to the last.
    for (const bool selectAll : {true, false}) {
        SCOPED_TRACE(selectAll);
        OpenQuery("SELECT ID, NOTE FROM T ORDER BY ID");
        ASSERT_FALSE(Data().AllFetched());
        TGridView& view = *Frame().dgData->FocusedView();
        view.setFocus();
        QTest::keyClick(&view, selectAll ? Qt::Key_A : Qt::Key_End, Qt::ControlModifier);
        EXPECT_TRUE(Data().AllFetched());
        EXPECT_EQ(Data().FieldByName("ID").AsString(), selectAll ? "1" : "2000");
        const QList<int> rows = view.SelectedRows();
        EXPECT_EQ(rows.size(), selectAll ? 2000 : 1);
        // Row 1999 is the last of 2000 counted from zero. The guard keeps last() from being called
        // on an empty list when the selection failed.
        EXPECT_EQ(rows.isEmpty() ? -1 : rows.last(), 1999);
    }
}

TEST_F(DataFrameCommands, RecordsPastedWithoutAHeaderRowKeepTheirFirst)
{
    CreateRows(0);
    OpenTable("SCOTT.T");
    TDialogScript dialogs;
    // The first line, "7" and "seven", names no field, so nothing is linked by name and the
    // columns are linked by position here.
    dialogs.Expect<TfmAssociateColumns>([](TDriver& ui) {
        auto& pasted = ui.Find<TTreeList>("tlClipFields");
        auto& columns = ui.Find<TTreeList>("tlDSFields");
        for (const int column : {0, 1}) {
            pasted.SetFocusedNode(pasted.Node(column));
            columns.SetFocusedNode(columns.Node(column));
            ui.Click("buAdd");
        }
        // This click clears the mark that makes the first line a header. Otherwise the record with
        // ID 7 would be taken for names and lost.
        ui.Click("chFirstRowIsHeader").Click("buOK");
    });
    QGuiApplication::clipboard()->setText("7\tseven\n8\teight\n");
    Ui().Click("aPasteRecs");
    EXPECT_EQ(Sandbox.Rows("SELECT * FROM T ORDER BY 1"), (QList<QStringList>{{"7", "seven"}, {"8", "eight"}}));
}

TEST_F(DataFrameCommands, RecordsCopyWithoutTheirBinariesAndPasteOnlyIntoColumnsThatTakeValues)
{
    Sandbox.Execute("CREATE TABLE L (ID NUMBER(5), C CLOB, B BLOB, R RAW(4));"
                    "INSERT INTO L VALUES (1, 'one', HEXTORAW('01'), HEXTORAW('0A'));"
                    "INSERT INTO L VALUES (2, 'two', HEXTORAW('02'), NULL)");
    OpenTable("SCOTT.L");
    Ui().Click("aCopyAll");
    const QString copied = QGuiApplication::clipboard()->text();
    // The BLOB column is missing from the header as well as from the records, while the RAW column
    // goes along as hexadecimal text. The last record ends in a NULL and so in a tab.
    EXPECT_EQ(copied, "\"ID\"\t\"C\"\t\"R\"\r\n\"1\"\t\"one\"\t\"0A\"\r\n\"2\"\t\"two\"\t");

    // A column that the query computes is left out of the paste, though the text names it.
    Settings.GetToolOptions().AddRowidToQuery = true;
    OpenQuery("SELECT L.ID, L.C, 'x' || L.ID TAG FROM L");
    ASSERT_TRUE(Data().FieldByName("TAG").ReadOnly);
    ASSERT_FALSE(Data().FieldByName("C").ReadOnly);
    // The text has values for TAG in both records. They must neither be written nor make the
    // records fail, so both arrive with their ID and C.
    Paste("ID\tC\tTAG\n3\tthree\tz\n4\tfour\tz\n");
    EXPECT_EQ(Sandbox.Rows("SELECT ID, C FROM L WHERE ID > 2 ORDER BY ID"),
              (QList<QStringList>{{"3", "three"}, {"4", "four"}}));
}

TEST_F(DataFrameCommands, TenPasteErrorsAreListedAndTheRestOnlyCounted)
{
    CreateRows(0);
    OpenTable("SCOTT.T");
    // The message holds a heading, up to ten error lines and, if there were more, a line of dots:
    // 11 lines for 10 errors and 12 lines for 12.
    for (const auto& [failing, dots] : {std::pair{10, false}, {12, true}}) {
        QString text = "ID\tNOTE";
        // Three values for two columns make the record fail before the server sees it, so all
        // errors have the same text and can be counted.
        for (int record = 0; record < failing; ++record)
            text += "\n1\ttoo\tmany";
        TDialogScript dialogs;
        dialogs.Expect<TfmAssociateColumns>([](TDriver& ui) { ui.Click("buOK"); });
        dialogs.ExpectMessage(Format("There were errors (%d) on pasting records.", failing), [&](TDriver& ui) {
            // The cast to a reference throws if the dialog is of another type, so a wrong window
            // cannot pass for the message.
            const QStringList lines = dynamic_cast<TMessageForm&>(ui.Window()).Request.Text.split("\r\n");
            EXPECT_EQ(lines.count("Error in data"), 10) << failing;
            EXPECT_EQ(lines.count("..."), dots ? 1 : 0) << failing;
            EXPECT_EQ(lines.size(), dots ? 12 : 11) << failing;
            ui.Click("buOK");
        });
        QGuiApplication::clipboard()->setText(text);
        Ui().Click("aPasteRecs");
    }
}

TEST_F(DataFrameCommands, CopiedDatesTakeTheUsualFormatAndCopiedRecordsLoseTrailingBlanks)
{
    // D has no time of day, AT has one, CH is padded by the server to five characters, and V holds
    // two blanks that were typed.
    Sandbox.Execute("CREATE TABLE K (D DATE, AT DATE, CH CHAR(5), V VARCHAR2(5));"
                    "INSERT INTO K VALUES (DATE '2024-01-02', TO_DATE('2024-01-02 10:11:12', 'YYYY-MM-DD HH24:MI:SS'),"
                    " 'ab', 'cd  ')");
    OpenQuery("SELECT * FROM K");
    Ui().Click("aCopyAll");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "\"D\"\t\"AT\"\t\"CH\"\t\"V\"\r\n"
                                                    "\"01/02/2024 00:00:00\"\t\"01/02/2024 10:11:12\"\t\"ab\"\t\"cd\"");
    // One cell goes as it is, but for its date.
    for (const auto& [field, copied] :
         {std::pair{"D", "01/02/2024 00:00:00"}, {"AT", "01/02/2024 10:11:12"}, {"CH", "ab   "}}) {
        FocusCell(0, field);
        Ui().Click("aCopy");
        EXPECT_EQ(QGuiApplication::clipboard()->text(), copied) << field;
    }
}

TEST_F(DataFrameCommands, AHeaderWithAnEmptyOrUnreadableNameEndsThePasteBeforeAnythingChanges)
{
    CreateRows(0);
    OpenTable("SCOTT.T");
    // The first header has an empty name between two tabs, the second a quote that is not closed.
    // The message is the only dialog scripted, as the paste ends before the columns are offered.
    for (const char* text : {"ID\t\tNOTE\n1\t\tx\n", "\"ID\n1\n"}) {
        SCOPED_TRACE(text);
        TDialogScript dialogs;
        dialogs.ExpectMessage("Wrong record format");
        QGuiApplication::clipboard()->setText(text);
        Ui().Click("aPasteRecs");
        // Browse shows that no insert was begun: a paste that gave up later could leave a
        // half-filled record behind.
        EXPECT_EQ(Data().State(), DataSetState::Browse);
    }
    EXPECT_EQ(Sandbox.Value("SELECT COUNT(*) FROM T"), "0");
}

TEST_F(DataFrameCommands, APastedHeaderIsLinkedByNameWhenItNamesOnlyFieldsOrAllOfThem)
{
    CreateRows(0);
    OpenTable("SCOTT.T");
    // Only fields, but not all of them; then all of them, and one that is no field.
    Paste("ID\n7\n8\n");
    // Here the fields stand in another order than in the table and EXTRA is unknown. The values
    // follow the names, not the positions, and those of EXTRA are dropped.
    Paste("NOTE\tID\tEXTRA\nx\t9\tz\ny\t10\tz\n");
    EXPECT_EQ(Sandbox.Column("SELECT ID || ' ' || COALESCE(NOTE, '-') FROM T ORDER BY ID"),
              (QStringList{"7 -", "8 -", "9 x", "10 y"}));
}

TEST_F(DataFrameCommands, CopyPasteAndLoadAreOfferedOnlyWhereTheyCanWork)
{
    Sandbox.Execute("CREATE TABLE P (ID NUMBER(5), NOTE VARCHAR2(10), B BLOB); INSERT INTO P VALUES (1, NULL, NULL)");
    QGuiApplication::clipboard()->setText("ID\n2");
    for (const bool editable : {true, false}) {
        // The join with DUAL makes a result that cannot be changed, with the same columns as the
        // table. The two passes therefore differ in nothing but whether the data is editable.
        editable ? OpenTable("SCOTT.P") : OpenQuery("SELECT P.* FROM P, DUAL");
        FocusCell(0, "ID");
        EXPECT_TRUE(Ui().IsEnabled("aCopy")) << editable;
        EXPECT_EQ(Ui().IsEnabled("aPasteRecs"), editable);
        FocusCell(0, "NOTE");
        EXPECT_FALSE(Ui().IsEnabled("aCopy")) << "a NULL has nothing to copy";
        FocusCell(0, "B");
        // Loading into a BLOB changes the record and so depends on editable data. Viewing and
        // saving do not, and are offered even though this BLOB is NULL.
        EXPECT_EQ(Ui().IsEnabled("aLoadBlob"), editable);
        EXPECT_TRUE(Ui().IsEnabled("aEditBlob"));
        EXPECT_TRUE(Ui().IsEnabled("aSaveBlob"));
    }
    // A grid without records has no BLOB to edit, load or save.
    Sandbox.Execute("DELETE FROM P");
    OpenTable("SCOTT.P");
    FocusCell(0, "B");
    for (const char* action : {"aEditBlob", "aSaveBlob", "aLoadBlob"})
        EXPECT_FALSE(Ui().IsEnabled(action)) << action;
}

TEST_F(DataFrameCommands, CopyAllAndExportCanGoBeyondThePage)
{
    TGridExportRequest request;
    routes::StartDataExport = [&](const TGridExportRequest& given) { request = given; };
    // The route is a global function that holds a reference to the local request. It must be
    // cleared when the test ends, also after a failed assertion, or a later export would write to
    // a variable that is gone.
    const auto restore = qScopeGuard([] { routes::StartDataExport = nullptr; });
    CreateRows(30);
    Database.LimitRecords = 20;
    OpenTable("SCOTT.T");
    TDialogScript dialogs;
    // The four answers are used in order: the first two by the exports, the last two by the
    // copies.
    for (const ModalResult answer : {ModalResult::No, ModalResult::Yes, ModalResult::Cancel, ModalResult::Yes})
        dialogs.ExpectMessage("Do you want to load all records of data set?", answer);
    Frame().ExportData();
    // No exports what the grid holds, the page of 20 rows. Yes switches to the statement, which
    // has no limit and so reaches all 30.
    EXPECT_TRUE(request.FromGrid && request.TotalCount == 20);
    Frame().ExportData();
    EXPECT_FALSE(request.FromGrid);
    EXPECT_EQ(request.SQL.trimmed(), R"(SELECT "SCOTT"."T".*, ROWID FROM "SCOTT"."T")");
    // Cancel copies nothing.
    QGuiApplication::clipboard()->setText("kept");
    Ui().Click("aCopyAll");
    WaitIdle();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "kept");
    Ui().Click("aCopyAll");
    WaitIdle();
    // The header and 30 records make 31 lines, and the lines are separated by 30 breaks.
    EXPECT_EQ(QGuiApplication::clipboard()->text().count(u'\n'), 30);
}

TEST_F(DataFrameCommands, AnExportTakesTheGridsRowsUpToTwentyThousand)
{
    TGridExportRequest request;
    routes::StartDataExport = [&](const TGridExportRequest& given) { request = given; };
    const auto restore = qScopeGuard([] { routes::StartDataExport = nullptr; });
    CreateRows(20'000);
    // The limit is included: 20,000 rows still go out from the grid, and one row more turns the
    // export to its statement.
    for (const auto& [shown, fromGrid] : {std::pair{20'000, true}, {20'001, false}}) {
        // The extra row is inserted in the second pass, after the first has been checked, so both
        // passes share the same 20,000 rows.
        if (!fromGrid)
            Sandbox.Execute("INSERT INTO T VALUES (20001, 'last')");
        OpenTable("SCOTT.T");
        TDialogScript dialogs;
        dialogs.ExpectMessage("Do you want to load all records of data set?", ModalResult::No);
        Frame().ExportData();
        EXPECT_EQ(request.TotalCount, shown);
        EXPECT_EQ(request.FromGrid, fromGrid) << shown;
    }
}

TEST_F(DataFrameCommands, CopyingAllStopsPastTenMegabytesAndKeepsTheRecordsCopiedSoFar)
{
    // The limit counts characters of the copied text. A record takes 1,012 at most: the ID and the
    // text with their quotes, a tab and a line break. The 10,600 records come to about 10.7
    // million, just past the limit of 10,485,760.
    constexpr qsizetype Most = 10 * 1024 * 1024;
    Sandbox.Execute("CREATE TABLE W (ID NUMBER(10), TEXT VARCHAR2(1000));"
                    "INSERT INTO W SELECT LEVEL, RPAD('x', 1000, 'x') FROM DUAL CONNECT BY LEVEL <= 10600");
    OpenQuery("SELECT ID, TEXT FROM W ORDER BY ID");
    TDialogScript dialogs;
    dialogs.ExpectMessage("Maximum amount of copying data is 10 MB.");
    Ui().Click("aCopyAll");
    WaitIdle();
    EXPECT_TRUE(dialogs.IsDone());
    const QString copied = QGuiApplication::clipboard()->text();
    // The record that went past the limit is the last one.
    EXPECT_GT(copied.size(), Most);
    // The size is checked after a record was added, so the text may exceed the limit by less than
    // one record. The margin of 1,020 covers one record and no second one.
    EXPECT_LT(copied.size(), Most + 1020);
    EXPECT_TRUE(copied.endsWith("x\"")) << copied.right(20);
}

TEST_F(DataFrameCommands, CopyAllInTheEditorTakesTheRowsNotYetFetched)
{
    CreateRows(2000);
    OpenQuery("SELECT ID, NOTE FROM T ORDER BY ID");
    // Without missing rows the test would prove nothing, so it first makes sure that the query was
    // fetched in part.
    ASSERT_FALSE(Data().AllFetched());
    Ui().Click("aCopyAll");
    WaitIdle();
    const QString copied = QGuiApplication::clipboard()->text();
    EXPECT_EQ(copied.count(u'\n'), 2000);
    EXPECT_TRUE(copied.endsWith("\"2000\"\t\"row 2000\"")) << copied.right(40);
}

TEST_F(DataFrameCommands, CopyAllOfADetailLevelAsksNothingOfTheMastersPage)
{
    Database.LimitRecords = 2;
    OpenTable("SCOTT.DEPT");
    ASSERT_TRUE(Frame().IsPaged());
    AddEmployeesLevel();
    FocusFirstDetail();
    // The script is empty although the master shows a page of 2 rows: the question about loading
    // all records belongs to the master and is not expected for a detail.
    TDialogScript dialogs;
    Ui().Click("aCopyAll");
    WaitIdle();
    EXPECT_EQ(Data().RecordCount(), 2);
    // The first department has three employees, so three breaks separate the header and its
    // records. The master keeps its two rows.
    EXPECT_EQ(QGuiApplication::clipboard()->text().count(u'\n'), 3);
}

TEST_F(DataFrameCommands, RefreshOnADetailLevelRereadsItsRowsAndKeepsItOpen)
{
    OpenTable("SCOTT.DEPT");
    AddEmployeesLevel();
    FocusFirstDetail();
    TGridLevel* detail = Frame().GetFocusedLevel();
    const TBookmark master = Data().Bookmark();
    // The change goes past the grid, straight into the table, so the new name can appear only if
    // the rows of the detail are read again.
    Sandbox.Execute("UPDATE EMP SET ENAME = 'RENAMED' WHERE DEPTNO = 10");
    detail->Navigate(NavigatorButton::Refresh);
    WaitIdle();
    // The level is compared by address: it has to be the same object, still focused, and not one
    // built anew after the refresh.
    ASSERT_EQ(Frame().GetFocusedLevel(), detail);
    EXPECT_EQ(Data().Bookmark(), master);
    EXPECT_EQ(detail->Data()->FieldByName("ENAME").AsString(), "RENAMED");
}

TEST_F(DataFrameCommands, AnExportTakesTheColumnsShownUnderTheirCaptions)
{
    TGridExportRequest request;
    routes::StartDataExport = [&](const TGridExportRequest& given) { request = given; };
    const auto restore = qScopeGuard([] { routes::StartDataExport = nullptr; });
    OpenTable("SCOTT.DEPT");
    // The columns are changed directly, without a command of the frame, so LayoutChanged is called
    // to let the grid follow before the export collects its columns.
    Root().Columns()[Root().ColumnIndex("DNAME")].Caption = "Name";
    Root().Columns()[Root().ColumnIndex("LOC")].Visible = false;
    Root().LayoutChanged();
    Frame().ExportData();
    QStringList columns;
    for (const TDBGridModel::TColumn& column : request.Grid.Columns)
        columns += column.FieldName + u'=' + column.Title;
    EXPECT_EQ(columns, (QStringList{"DEPTNO=DEPTNO", "DNAME=Name"}));
}

TEST_F(DataFrameCommands, TheCountsAndAnExportFollowTheRowsShownWhereverTheyAreFilteredAndSorted)
{
    TGridExportRequest request;
    routes::StartDataExport = [&](const TGridExportRequest& given) { request = given; };
    const auto restore = qScopeGuard([] { routes::StartDataExport = nullptr; });
    CreateRows(5);
    // All four ways of sharing the work between server and client have to give the same rows in
    // the same order, both in the grid and in the export.
    for (const auto& [serverFilter, serverSort] :
         {std::pair{true, true}, {true, false}, {false, true}, {false, false}}) {
        SCOPED_TRACE(testing::Message() << "server filter " << serverFilter << ", server sort " << serverSort);
        Database.SQLFilter = serverFilter;
        Database.SQLSort = serverSort;
        OpenTable("SCOTT.T");
        Root().SetFilter({{{"ID", {{FilterOperator::Greater, 2}}}}});
        WaitIdle();
        Root().SetSorting({{Root().ColumnIndex("ID"), true}});
        WaitIdle();
        ASSERT_EQ(ColumnText(Data(), "ID"), "5,4,3");
        // A filter on the client hides rows that were fetched.
        EXPECT_EQ(Status(), serverFilter ? "Fetched: 3/3" : "Fetched: 5/5");
        // The statement of the export is run here instead of being compared as text. It must carry
        // the filter and the order even where the grid applied them on the client.
        Frame().ExportData();
        EXPECT_EQ(Sandbox.Column(request.SQL), (QStringList{"5", "4", "3"})) << request.SQL;
    }
}

TEST_F(DataFrameCommands, AColumnThatCannotBeChangedTakesNoValueFromTheCommandsNorTheKeys)
{
    CreateRows(2);
    OpenQuery("SELECT ID, NOTE, ID + 1 AS NEXT_ID FROM T ORDER BY ID");
    ASSERT_TRUE(Data().CanModify());
    ASSERT_TRUE(Data().FieldByName("NEXT_ID").ReadOnly);
    QGuiApplication::clipboard()->setText("7");
    // NOTE can be changed and serves as the counterpart: the same commands and the same key have
    // to work there, or the refusals for NEXT_ID would prove nothing.
    for (const auto& [field, editable] : {std::pair{"NOTE", true}, {"NEXT_ID", false}}) {
        FocusCell(0, field);
        for (const char* action : {"aSetToNull", "aPaste"})
            EXPECT_EQ(Ui().IsEnabled(action), editable) << field << ' ' << action;
        Ui().Press("F2");
        EXPECT_EQ(Frame().dgData->FocusedView()->IsEditing(), editable) << field;
        Ui().Press("Escape");
    }
    EXPECT_EQ(ColumnText(Data(), "NEXT_ID"), "2,3");
}

TEST_F(DataFrameCommands, AnImportIsOfferedOnlyIntoDataThatCanBeChanged)
{
    TGridImportRequest request;
    routes::StartDataImport = [&](const TGridImportRequest& given) { request = given; };
    const auto restore = qScopeGuard([] { routes::StartDataImport = nullptr; });
    CreateRows(2);
    // DISTINCT merges rows, so a row of the result no longer stands for one row of the table and
    // the data cannot be changed.
    OpenQuery("SELECT DISTINCT NOTE FROM T");
    FocusCell(0, "NOTE");
    EXPECT_FALSE(Ui().IsEnabled("aImportData"));
    // A table shown a page at a time: the import reads the whole of it.
    Database.LimitRecords = 1;
    OpenTable("SCOTT.T");
    FocusCell(0, "NOTE");
    ASSERT_TRUE(Ui().IsEnabled("aImportData"));
    Ui().Click("aImportData");
    EXPECT_EQ(request.Table.Name, "T");
    EXPECT_EQ(request.Table.Owner, "SCOTT");
    EXPECT_EQ(request.SQL.trimmed(), R"(SELECT "SCOTT"."T".*, ROWID FROM "SCOTT"."T")");
    EXPECT_FALSE(request.IsQuery);
    EXPECT_TRUE(request.QueryTable.isEmpty());
    // A query that can be changed imports into the table that it names.
    OpenQuery("SELECT ID, NOTE FROM T");
    FocusCell(0, "NOTE");
    ASSERT_TRUE(Ui().IsEnabled("aImportData"));
    // For a query the request names its table in QueryTable and leaves Table empty; for a table it
    // is the other way round. The request is overwritten by the second import, so the checks after
    // this see the query.
    Ui().Click("aImportData");
    EXPECT_TRUE(request.IsQuery);
    EXPECT_TRUE(request.Table.IsEmpty());
    EXPECT_EQ(request.QueryTable, "T");
}

TEST_F(DataFrameCommands, CopyingTheSelectionTakesTheSelectedRecordsOnly)
{
    CreateRows(4);
    OpenTable("SCOTT.T");
    FocusCell(1, "NOTE");
    // The third argument extends the selection from the cell focused before. Rows 1 and 2, counted
    // from zero, hold the IDs 2 and 3.
    FocusCell(2, "NOTE", true);
    Ui().Click("aCopySelected");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "\"ID\"\t\"NOTE\"\r\n\"2\"\t\"row 2\"\r\n\"3\"\t\"row 3\"");
    // Focusing without that argument drops the earlier selection, so the next copy holds one
    // record.
    FocusCell(3, "ID");
    Ui().Click("aCopySelected");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "\"ID\"\t\"NOTE\"\r\n\"4\"\t\"row 4\"");
}

TEST_F(DataFrameCommands, OnTheFormPageTheSelectionIsTheRecordShown)
{
    CreateRows(4);
    OpenTable("SCOTT.T");
    TDriver ui = Ui();
    // Two steps from the first record lead to the third. The form has no selection of its own, so
    // the record it shows is what the command takes.
    ui.OpenPage("tsForm").Click("aNavigatorNext").Click("aNavigatorNext");
    ui.Click("aCopySelected");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "\"ID\"\t\"NOTE\"\r\n\"3\"\t\"row 3\"");
}

TEST_F(DataFrameCommands, PastingACellPutsTheClipboardTextIntoTheFocusedFieldOnly)
{
    CreateRows(3);
    OpenTable("SCOTT.T");
    FocusCell(1, "NOTE");
    // The text has two lines. A paste into a cell must keep them as one value and not split them
    // into records.
    QGuiApplication::clipboard()->setText("first\r\nsecond");
    Ui().Click("aPaste");
    EXPECT_EQ(Data().State(), DataSetState::Edit);
    // Moving to another column of the same row does not post, so both values belong to one change
    // and are stored together by aNavigatorPost.
    FocusCell(1, "ID");
    QGuiApplication::clipboard()->setText("12");
    Ui().Click("aPaste");
    Ui().Click("aNavigatorPost");
    WaitIdle();
    // The second row now has the ID 12 and sorts last, with both pasted values in it; its
    // neighbours are untouched.
    EXPECT_EQ(Sandbox.Rows("SELECT ID, NOTE FROM T ORDER BY ID"),
              (QList<QStringList>{{"1", "row 1"}, {"3", "row 3"}, {"12", "first\r\nsecond"}}));
}

TEST_F(DataFrameCommands, TheFormCopiesACellThatHoldsAValueAndPastesIntoOneThatCanChange)
{
    struct Case {
        const char* Query;
        bool Copy, Paste;
    };
    CreateRows(1);
    Sandbox.Execute("UPDATE T SET NOTE = NULL");
    QGuiApplication::clipboard()->setText("pasted");
    // Copying needs a value and pasting needs a field that can change. The three cases are a NULL
    // in a table, a value in a fixed result and a NULL in a fixed result.
    for (const auto& [query, copy, paste] : {Case{"SCOTT.T", false, true},
                                             {"SELECT 'fixed' NOTE FROM DUAL", true, false},
                                             {"SELECT CAST(NULL AS VARCHAR2(5)) NOTE FROM DUAL", false, false}}) {
        SCOPED_TRACE(query);
        if (QString(query).startsWith("SCOTT."))
            OpenTable(query);
        else
            OpenQuery(query);
        // The editors of the form are named "ed" and the field name, and the null boxes "chNull"
        // and the field name; the tests below find them by these names.
        TDriver ui = Ui().OpenPage("tsForm").Focus("edNOTE");
        EXPECT_EQ(ui.IsEnabled("aCopyFormView"), copy);
        EXPECT_EQ(ui.IsEnabled("aPasteFormView"), paste);
    }
}

TEST_F(DataFrameCommands, SetsAValueInEverySelectedRecord)
{
    CreateRows(4);
    OpenTable("SCOTT.T");
    FocusCell(1, "NOTE");
    // Extends the selection over the second and third record, so the command has to write and post
    // two records, as the check in the table shows.
    FocusCell(2, "NOTE", true);
    Ui().Click("aSetToNull");
    EXPECT_EQ(Sandbox.Column("SELECT NOTE FROM T ORDER BY ID"), (QStringList{"row 1", "", "", "row 4"}));

    // A record that is being edited takes the value and stays in edit mode.
    FocusCell(0, "NOTE");
    TypeIntoCell("typed");
    // Moves the typed text from the cell's editor into the record without posting the record. The
    // command then finds a record in edit mode and must leave the posting to the user: the table
    // still holds "row 1".
    Frame().dgData->PostEditor();
    Ui().Click("aSetToNull");
    EXPECT_TRUE(Frame().HasPendingChanges());
    EXPECT_TRUE(Data().FieldByName("NOTE").IsNull());
    EXPECT_EQ(Sandbox.Column("SELECT NOTE FROM T WHERE ID = 1"), QStringList{"row 1"});
}

TEST_F(DataFrameCommands, AValueCommandIsOfferedOnlyWhereTheCellCanTakeItsValue)
{
    struct Case {
        const char* Field;
        bool Null, Empty, Now;
    };
    Sandbox.Execute("CREATE TABLE R (ID NUMBER(5) NOT NULL, NOTE VARCHAR2(10), C CLOB, D DATE, E VARCHAR2(10));"
                    "INSERT INTO R VALUES (1, 'x', 'text', DATE '2024-01-02', NULL)");
    OpenTable("SCOTT.R");
    // ID refuses NULL and is no text. E is NULL already, so setting it to NULL would change
    // nothing and is not offered. A date takes NULL or the current time but no empty string.
    for (const auto& [field, null, empty, now] : {Case{"ID", false, false, false},
                                                  {"NOTE", true, true, false},
                                                  {"C", true, true, false},
                                                  {"D", true, false, true},
                                                  {"E", false, true, false}}) {
        FocusCell(0, field);
        EXPECT_EQ(Ui().IsEnabled("aSetToNull"), null) << field;
        EXPECT_EQ(Ui().IsEnabled("aSetToEmptyString"), empty) << field;
        EXPECT_EQ(Ui().IsEnabled("aSetToNow"), now) << field;
    }
    // Nor on a grid without records, nor on data that cannot be changed.
    Sandbox.Execute("DELETE FROM R");
    OpenTable("SCOTT.R");
    FocusCell(0, "NOTE");
    for (const char* action : {"aSetToNull", "aSetToEmptyString", "aSetToNow"})
        EXPECT_FALSE(Ui().IsEnabled(action)) << action;
    Sandbox.Execute("INSERT INTO R VALUES (1, 'x', 'text', DATE '2024-01-02', NULL)");
    // The same two columns that took values in the table refuse all three commands here, because
    // the rows of a DISTINCT query cannot be changed.
    OpenQuery("SELECT DISTINCT NOTE, D FROM R");
    for (const char* field : {"NOTE", "D"}) {
        FocusCell(0, field);
        for (const char* action : {"aSetToNull", "aSetToEmptyString", "aSetToNow"})
            EXPECT_FALSE(Ui().IsEnabled(action)) << field << ' ' << action;
    }
}

TEST_F(DataFrameCommands, NowIsSetToTheSecondInADateCell)
{
    Sandbox.Execute("CREATE TABLE R (ID NUMBER(5), D DATE); INSERT INTO R VALUES (1, DATE '2024-01-02')");
    OpenTable("SCOTT.R");
    FocusCell(0, "D");
    // A DATE holds whole seconds, so the stored time may lie up to a second before the moment of
    // the click. The window is widened by one second on both sides for that.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    Ui().Click("aSetToNow");
    const QDateTime after = QDateTime::currentDateTime().addSecs(1);
    const QString stored = Sandbox.Value("SELECT TO_CHAR(D, 'YYYY-MM-DD HH24:MI:SS') FROM R");
    const QDateTime set = QDateTime::fromString(stored, "yyyy-MM-dd HH:mm:ss");
    EXPECT_TRUE(set >= before && set <= after) << stored;
}

TEST_F(DataFrameCommands, AWheelStepsTheFocusedNumberOfTheFormAndPassesOverTheOthers)
{
    CreateRows(1);
    OpenTable("SCOTT.T");
    TDriver ui = Ui().OpenPage("tsForm").Focus("edNOTE");
    auto& number = ui.Find<TNumberSpinEdit>("edID");
    // Sends one notch of the wheel straight to the editor, 120 in Qt's units, and returns whether
    // the editor took it. An event that is not accepted goes on to the parent, which is how the
    // form gets to scroll.
    const auto turn = [&] {
        const QPoint at = number.rect().center();
        QWheelEvent wheel(at, number.mapToGlobal(at), {}, {0, 120}, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                          false);
        QApplication::sendEvent(&number, &wheel);
        return wheel.isAccepted();
    };
    EXPECT_FALSE(turn()) << "left to the form, which scrolls";
    EXPECT_EQ(number.Text(), "1");
    // Turning the wheel over a number that lacks the focus must not start an edit, or scrolling
    // through the form would change the record unnoticed.
    EXPECT_FALSE(Data().IsEditing());
    ui.Focus("edID");
    turn();
    EXPECT_EQ(number.Text(), "2");
    EXPECT_EQ(Data().FieldByName("ID").AsString(), "2");
}

TEST_F(DataFrameCommands, AValueSetInSeveralRecordsLeavesTheFocusWhereItWas)
{
    CreateRows(4);
    OpenTable("SCOTT.T");
    FocusCell(2, "NOTE");
    // The selection is extended upwards, from the third row to the second, so the current row is
    // the upper one and not the last that a loop over the rows would end on.
    FocusCell(1, "NOTE", true);
    ASSERT_EQ(Data().Row(), 1);
    Ui().Click("aSetToEmptyString");
    // Oracle stores an empty VARCHAR2 as NULL, so COALESCE shows the dash for both changed rows.
    EXPECT_EQ(Sandbox.Column("SELECT COALESCE(NOTE, '-') FROM T ORDER BY ID"),
              (QStringList{"row 1", "-", "-", "row 4"}));
    EXPECT_EQ(Data().Row(), 1);
    EXPECT_FALSE(Data().IsEditing());
}

TEST_F(DataFrameCommands, ARecordThatRefusesAValueIsGivenBackAndTheOthersStillTakeIt)
{
    // The constraint lets NOTE be NULL in record 2 only. Setting it in all three gives two
    // refusals, for the first and the last record, and one success in between.
    Sandbox.Execute("CREATE TABLE Q (ID NUMBER(5), NOTE VARCHAR2(10), CHECK (NOTE IS NOT NULL OR ID = 2));"
                    "INSERT INTO Q VALUES (1, 'a'); INSERT INTO Q VALUES (2, 'b'); INSERT INTO Q VALUES (3, 'c')");
    Database.AutoCommit = true;
    OpenTable("SCOTT.Q");
    FocusCell(0, "NOTE");
    FocusCell(2, "NOTE", true);
    {
        TDialogScript dialogs;
        dialogs.ExpectMessage("ORA-02290").ExpectMessage("ORA-02290");
        Ui().Click("aSetToNull");
    }
    // No record may stay in edit mode after a refusal, since the loop has to move on to the next
    // one. The grid shows the old values again where the server refused.
    EXPECT_FALSE(Data().IsEditing());
    EXPECT_EQ(ColumnText(Data(), "NOTE"), "a,,c");
    EXPECT_EQ(Sandbox.Column("SELECT COALESCE(NOTE, '-') FROM Q ORDER BY ID"), (QStringList{"a", "-", "c"}));
}

TEST_F(DataFrameCommands, AnEmptyStringLeavesAnEmptyClobThatIsNotNull)
{
    Sandbox.Execute("CREATE TABLE L (ID NUMBER(5), C CLOB); INSERT INTO L VALUES (1, 'text')");
    OpenTable("SCOTT.L");
    FocusCell(0, "C");
    Ui().Click("aSetToEmptyString");
    // Length 0 in a row that IS NOT NULL tells an empty CLOB from a missing one. A VARCHAR2 column
    // could not make this difference in Oracle.
    EXPECT_EQ(Sandbox.Rows("SELECT COUNT(*), MAX(DBMS_LOB.GETLENGTH(C)) FROM L WHERE C IS NOT NULL"),
              (QList<QStringList>{{"1", "0"}}));
}

TEST_F(DataFrameCommands, TheFormEditsExactlyAndKeepsWhatDoesNotFit)
{
    Sandbox.Execute("CREATE TABLE F (ID NUMBER(5), N NUMBER(38), AT TIMESTAMP(6), T NVARCHAR2(20), C CLOB);"
                    "INSERT INTO F (ID, C) VALUES (1, 'one'); INSERT INTO F (ID, C) VALUES (2, 'two');");
    // The 38 digits are more than a double can hold, so any detour through floating point on the
    // way from editor to table would show in the result.
    const QString big = "12345678901234567890123456789012345678";
    OpenTable("SCOTT.F");
    TDriver ui = Ui();
    ui.OpenPage("tsForm").Click("aNavigatorNext");
    EXPECT_EQ(ui.Text("edC"), "two");
    // Several fields are changed in one record: a time with six decimals, a text outside ASCII, a
    // CLOB made NULL and a text that is no number.
    ui.Set("edAT", "2024-02-29 13:05:07.123456").Set("edT", "Привет").Click("chNullC").Type("edN", "12x");
    {
        TDialogScript dialogs;
        dialogs.ExpectMessage("12x");
        // Posting stops at the text that is no number, names it in a message and leaves the record
        // in edit mode, so the correction below posts the other fields as well.
        ui.Press("Ctrl+Return");
    }
    ui.Type("edN", big).Press("Return");
    EXPECT_TRUE(Frame().HasPendingChanges()) << "Enter without Ctrl posts nothing";
    ui.Press("Ctrl+Return");
    EXPECT_EQ(Sandbox.Rows("SELECT N, AT, T, C FROM F ORDER BY ID"),
              (QList<QStringList>{{"", "", "", "one"}, {big, "2024-02-29 13:05:07.123456", "Привет", ""}}));

    OpenQuery("SELECT DISTINCT ID FROM F");
    EXPECT_TRUE(Ui().OpenPage("tsForm").Find<QAbstractSpinBox>("edID").isReadOnly());
    EXPECT_FALSE(Ui().IsEnabled("chNullID"));
}

TEST_F(DataFrameCommands, TheBlobPageStaysClosedToALevelWithoutBlobs)
{
    // The BLOB is added to the master so that the frame shows the tab at all; the detail with EMP
    // has none.
    Sandbox.Execute("ALTER TABLE DEPT ADD (LOGO BLOB)");
    OpenTable("SCOTT.DEPT");
    AddEmployeesLevel();
    FocusFirstDetail();
    ASSERT_TRUE(Frame().tsBlobView->TabVisible());
    TDialogScript dialogs;
    dialogs.ExpectMessage("The current level has no BLOB fields");
    // The page is chosen in code, as a click on its tab would do it. After the message the grid is
    // the active page again.
    Frame().Pages->SetActivePage(Frame().tsBlobView);
    EXPECT_EQ(Frame().Pages->ActivePage(), Frame().tsGrid);
}

TEST_F(DataFrameCommands, TheFormNamesEachFieldInBoldAndItsTypePlainBesideIt)
{
    OpenTable("SCOTT.DEPT");
    Ui().OpenPage("tsForm");
    QStringList names, types;
    for (const QLabel* label : Frame().tsForm->findChildren<QLabel*>())
        (label->font().bold() ? names : types) += label->text();
    EXPECT_EQ(names, (QStringList{"DEPTNO", "DNAME", "LOC"}));
    EXPECT_EQ(types.size(), 3) << types.join(',').toStdString();
}

TEST_F(DataFrameCommands, TheFormPageGivesTheFocusToItsFirstEditor)
{
    OpenTable("SCOTT.DEPT");
    FocusCell(0, "DNAME");
    Ui().OpenPage("tsForm");
    ASSERT_TRUE(QApplication::focusWidget());
    EXPECT_EQ(QApplication::focusWidget()->objectName(), "edDEPTNO");
}

TEST_F(DataFrameCommands, TheFormKeepsATextThatIsNoValueWhileAnotherFieldOfTheRecordChanges)
{
    Sandbox.Execute("CREATE TABLE F (ID NUMBER(5), N NUMBER(38), T VARCHAR2(20)); INSERT INTO F (ID) VALUES (1);");
    OpenTable("SCOTT.F");
    TDriver ui = Ui();
    // The "Null" box of T changes the record from outside the editor of N.
    ui.OpenPage("tsForm").Type("edN", "12x").Click("chNullT");
    EXPECT_TRUE(Data().IsEditing());
    // Clearing the box gives an empty text in the record. It differs from NULL here, although the
    // server would store both alike.
    EXPECT_EQ(Data().FieldByName("T").AsString(), "");
    EXPECT_FALSE(Data().FieldByName("T").IsNull());
    EXPECT_EQ(ui.Text("edN"), "12x");
    // Given up, the record shows its values again.
    Data().Cancel();
    EXPECT_EQ(ui.Text("edN"), "");
    EXPECT_TRUE(ui.IsChecked("chNullT"));
}

/// A form view of the rows of a data set, shown beside the frame's own grid.
struct TShownForm {
    // The data set stays with the caller and must outlive this object, as the grid level and the
    // form both work on it.
    TShownForm(TBaseDataFrame& frame, TDataSet& data) : Form(frame, Grid.Root().AddDetail(&data, "DATA"))
    {
        Form.show();
    }

    // Members are built in the order of their declaration. The form is built on a level of the
    // grid, so the grid has to stay first; it is also destroyed last.
    TDataGrid Grid;
    TFormView Form;
};

TEST_F(DataFrameCommands, TheFormsEditorsFollowTheTypeAndWriteBackOnlyWhatChanged)
{
    using enum TFieldType;
    // A value with 19 digits on each side of the point, beyond the precision of a double, and
    // below it a time with milliseconds: both would show a loss on the way through an editor.
    const TDecimal exact = *TDecimal::Parse(u"1234567890123456789.0123456789012345678");
    const TTimestamp moment(QDate(2024, 2, 29), QTime(13, 5, 7, 250));
    // The record has ten values for eleven fields, so MUST starts as NULL although it is required.
    TMemoryDataSet data{{{"I", ftInteger},
                         {"W", ftWord},
                         {"F", ftFloat},
                         {"B", ftBCD},
                         {"M", ftCurrency},
                         {"D", ftDateTime},
                         {"DAY", ftDate},
                         {"OK", ftBoolean},
                         {"RO", ftInteger},
                         {.FieldName = "N", .DataType = ftFMTBcd, .Precision = 3},
                         {.FieldName = "MUST", .DataType = ftBoolean, .Required = true}},
                        {{41, 65535, 0.1, exact, *TDecimal::Parse(u"12.3456"), moment, moment, true, 5,
                          *TDecimal::Parse(u"-123456.5")}}};
    data.FieldByName("RO").ReadOnly = true;
    OpenTable("SCOTT.DEPT");
    TShownForm shown(Frame(), data);
    TFormView& form = shown.Form;
    TDriver ui(form);
    const auto spin = [&](const QString& name) -> TNumberSpinEdit& { return ui.Find<TNumberSpinEdit>(name); };
    const auto value = [&](const QString& field) { return data.FieldByName(field).Value(); };

    // Showing the record changes nothing, and each value is shown whole.
    EXPECT_FALSE(data.IsEditing());
    EXPECT_EQ(spin("edB").Text(), "1234567890123456789.0123456789012345678");
    EXPECT_EQ(spin("edM").Text(), "12.3456");
    EXPECT_EQ(spin("edM").buttonSymbols(), QAbstractSpinBox::NoButtons);
    EXPECT_EQ(ui.Find<TDateEdit>("edD").text(), "2024-02-29 13:05:07");
    EXPECT_EQ(ui.Find<TDateEdit>("edDAY").text(), "2024-02-29");
    EXPECT_EQ(ui.Find<QCheckBox>("edOK").text(), "OK");
    // A boolean that may be NULL shows it by the third state of its own box and so has no separate
    // "Null" box.
    EXPECT_EQ(form.findChild<QCheckBox*>("chNullOK"), nullptr);
    // A number of a limited precision takes as many characters, but a longer one that it holds is not cut.
    EXPECT_EQ(ui.Text("edN"), "-123456.5");
    ui.Type("edN", "-123456");
    // With a precision of 3 the editor takes five characters, so the typed "-123456" stops at
    // "-1234". The nine characters shown before came from the record and were not cut.
    EXPECT_EQ(ui.Text("edN"), "-1234");

    // The buttons step exactly and keep to the range of the type.
    spin("edB").stepBy(1);
    spin("edF").stepBy(1);
    spin("edW").stepBy(1);
    spin("edI").stepBy(-2);
    EXPECT_EQ(value("B"), TValue(*TDecimal::Parse(u"1234567890123456790.0123456789012345678")));
    EXPECT_EQ(value("F"), TValue(1.1));
    EXPECT_EQ(value("W"), TValue(65535));
    EXPECT_EQ(value("I"), TValue(39));
    // The editor shows the time without its 250 milliseconds. Writing back what is shown would cut
    // them off, so an untouched editor must not write at all.
    EXPECT_EQ(value("D"), TValue(moment)) << "a date that was not touched keeps its fraction";

    // An emptied editor is NULL and checks the "Null" box; typing clears it again.
    ui.Type("edI", "");
    EXPECT_TRUE(value("I").IsNull());
    EXPECT_TRUE(ui.IsChecked("chNullI"));
    ui.Type("edI", "7");
    EXPECT_EQ(value("I"), TValue(7));
    EXPECT_FALSE(ui.IsChecked("chNullI"));
    // A text that is no number yet stays as it is under the buttons.
    ui.Type("edI", "-");
    // The minus sign alone is the beginning of a number. Stepping has nothing to count from, so it
    // leaves the text for the user to finish.
    spin("edI").stepBy(1);
    EXPECT_EQ(spin("edI").Text(), "-");
    ui.Type("edI", "7");
    ui.Type("edD", "2025-03-01 08:09:10");
    EXPECT_EQ(value("D"), TValue(TTimestamp(QDate(2025, 3, 1), QTime(8, 9, 10))));
    ui.Type("edD", "");
    EXPECT_TRUE(value("D").IsNull());
    EXPECT_TRUE(ui.IsChecked("chNullD"));

    // A boolean that may be NULL goes round through NULL.
    for (const TValue& next : {TValue(false), TValue(), TValue(true)}) {
        ui.Click("edOK");
        EXPECT_EQ(value("OK"), next);
    }
    EXPECT_EQ(ui.Find<QCheckBox>("edMUST").checkState(), Qt::PartiallyChecked);
    for (const TValue& next : {TValue(true), TValue(false), TValue(true)}) {
        ui.Click("edMUST");
        EXPECT_EQ(value("MUST"), next) << "a required field never goes back to NULL";
    }

    // A read-only field is shown but neither typed into nor stepped.
    EXPECT_TRUE(spin("edRO").isReadOnly());
    EXPECT_FALSE(ui.IsEnabled("chNullRO"));
    // stepBy is called directly, past the disabled buttons, so this checks that the editor itself
    // refuses the step.
    spin("edRO").stepBy(1);
    EXPECT_EQ(value("RO"), TValue(5));
    data.Post();
    EXPECT_EQ(value("B"), TValue(*TDecimal::Parse(u"1234567890123456790.0123456789012345678")));
}

TEST_F(DataFrameCommands, TheFormsIntegerButtonsStopAtEachEndOfTheType)
{
    using enum TFieldType;
    // The smallest value of a signed type cannot be written as one literal, since the minus is
    // applied to a number that is already too large. It is written as the negated maximum less one
    // here and below.
    constexpr qint64 Big = std::numeric_limits<qint64>::max();
    // Most fields are one short of their lower end in the first record and of their upper end in
    // the second; L has the two the other way round.
    TMemoryDataSet data{{{"S", ftSmallint}, {"W", ftWord}, {"I", ftInteger}, {"L", ftLargeint}},
                        {{-32767, 1, -2147483647, Big - 1}, {32766, 65534, 2147483646, -Big}}};
    OpenTable("SCOTT.DEPT");
    TShownForm shown(Frame(), data);
    TFormView& form = shown.Form;
    TDriver ui(form);
    // Three steps from one short of an end: the value stops at that end.
    struct Case {
        int Record, Steps;
        const char* Field;
        qint64 Stored;
    };
    for (const auto& [record, steps, field, stored] : {
             Case{0, -3, "S", -32768},
             Case{0, -3, "W", 0},
             Case{0, -3, "I", -2147483647LL - 1},
             Case{0, 3, "L", Big},
             Case{1, 3, "S", 32767},
             Case{1, 3, "W", 65535},
             Case{1, 3, "I", 2147483647},
             Case{1, -3, "L", -Big - 1},
         }) {
        SCOPED_TRACE(field);
        data.First();
        data.MoveBy(record);
        // From -32767 three steps down would give -32770, but the value stops at -32768. For L the
        // same sum would overflow the 64-bit type itself, so the limit has to be applied before
        // the addition can wrap.
        ui.Find<TNumberSpinEdit>(QString("ed") + field).stepBy(steps);
        EXPECT_EQ(data.FieldByName(field).Value().ToString(), QString::number(stored)) << record;
        // Gives up the change, so that the next case starts from the values of the data set and
        // moving to another record posts nothing.
        data.Cancel();
    }
}

TEST_F(DataFrameCommands, OnlyTheTransferClipboardAndBlobKeysNeedTheFramesFocus)
{
    OpenTable("SCOTT.DEPT");
    struct Case {
        const TAction* Action;
        const char* Keys;
        bool NeedsFocus;
    };
    const TOraDataFrame& frame = Frame();
    // The keys of the global shortcuts, as the options give them unless the user changed them.
    const Case cases[] = {{frame.aExportData, "Ctrl+Shift+E", true}, {frame.aImportData, "Ctrl+I", true},
                          {frame.aCopy, "Ctrl+Ins", true},           {frame.aPaste, "Shift+Ins", true},
                          {frame.aEditBlob, "Ctrl+B", true},         {frame.aCopyAll, "Ctrl+Shift+C", true},
                          {frame.aPasteRecs, "Ctrl+Shift+V", true},  {frame.aQFilterEquals, "Ctrl+Q", false},
                          {frame.aSetToNull, "Ctrl+Shift+0", false}, {frame.aBestFit, "Ctrl+Alt+W", false},
                          {frame.aNextTab, "Ctrl+Alt+N", false},     {frame.aPrevTab, "Ctrl+Alt+P", false}};
    for (const bool focused : {false, true}) {
        // Called with false the frame gives up the keys of the transfer, clipboard and BLOB
        // commands, and with true it takes them back. The filter, value and tab commands keep
        // theirs in both states.
        Frame().EnableFrameShortcuts(focused);
        for (const auto& [action, keys, needsFocus] : cases)
            EXPECT_EQ(action->ShortCut(), needsFocus && !focused ? TShortCut::None : TextToShortCut(keys))
                << keys << ' ' << focused;
    }
}

TEST_F(DataFrameCommands, ThePagesHaveTheirTabsBelowThem)
{
    OpenTable("SCOTT.DEPT");
    EXPECT_EQ(Frame().Pages->tabPosition(), QTabWidget::South);
}

TEST_F(DataFrameCommands, ClearingANullBoxStoresANeutralValueWhereTheTypeHasOne)
{
    const TColor nullColor = TColor::FromRgb(220, 0, 0);
    GetOraAppSettings().GetGridOptions().NullColor = nullColor;
    Sandbox.Execute("CREATE TABLE V (ID NUMBER(5), I NUMBER(5), N NUMBER(38), D DATE, AT TIMESTAMP(6), R RAW(8), "
                    "YM INTERVAL YEAR TO MONTH, B BLOB); INSERT INTO V (ID) VALUES (1)");
    OpenTable("SCOTT.V");
    TDriver ui = Ui();
    ui.OpenPage("tsForm");
    // Reads the colour in which a box draws its text, to compare it with the colour of NULL set in
    // the options.
    const auto ink = [&](const QString& box) { return ui.Find<QCheckBox>(box).palette().color(QPalette::WindowText); };
    EXPECT_EQ(ink("chNullI"), nullColor.ToQColor()) << "a checked box is drawn in the colour of NULL";
    // Numbers get 0 and a date gets 1899-12-30, the same day that a time without a date is read
    // with. The first ten characters are compared, which leaves out the time of day.
    for (const auto& [field, stored] : {std::pair{"I", "0"}, {"N", "0"}, {"D", "1899-12-30"}}) {
        ui.Click(QString("chNull") + field);
        EXPECT_FALSE(ui.Find<QCheckBox>(QString("chNull") + field).isChecked()) << field;
        EXPECT_EQ(Data().FieldByName(field).Value().ToString().left(10), stored) << field;
    }
    EXPECT_EQ(ink("chNullI"), Frame().palette().color(QPalette::WindowText)) << "and a cleared one in that of text";
    // A BLOB takes an empty value, which is not NULL until the server is asked.
    ui.Click("chNullB");
    EXPECT_FALSE(ui.IsChecked("chNullB"));
    EXPECT_FALSE(Data().FieldByName("B").IsNull());
    EXPECT_EQ(Data().FieldByName("B").Value(), TValue(QByteArray("")));
    // These types have no neutral value. The field stays NULL and the box goes back to checked, so
    // box and field keep saying the same.
    for (const char* field : {"AT", "R", "YM"}) {
        ui.Click(QString("chNull") + field);
        EXPECT_TRUE(Data().FieldByName(field).IsNull()) << field;
        EXPECT_TRUE(ui.Find<QCheckBox>(QString("chNull") + field).isChecked()) << field;
    }
    // The record was put into edit mode all the same.
    EXPECT_TRUE(Frame().HasPendingChanges());
}

TEST_F(DataFrameCommands, TheFormWrapsATextOfEightyCharactersAsAMemo)
{
    TBaseGridOptions& options = GetOraAppSettings().GetGridOptions();
    // The two options are set to opposite values, so the wrapping of an editor shows which one it
    // follows.
    options.FormColStringWordWrap = false;
    options.FormColMemoWordWrap = true;
    Sandbox.Execute("CREATE TABLE W (S79 VARCHAR2(79), S80 VARCHAR2(80), C CLOB); INSERT INTO W (S79) VALUES ('a')");
    OpenTable("SCOTT.W");
    TDriver ui = Ui().OpenPage("tsForm");
    // The declared length decides, not the text: S79 holds one character and S80 none. From 80 on
    // a text follows the option for memos, as a CLOB does.
    for (const auto& [field, wraps] : {std::pair{"edS79", false}, {"edS80", true}, {"edC", true}})
        EXPECT_EQ(ui.Find<QPlainTextEdit>(field).lineWrapMode() != QPlainTextEdit::NoWrap, wraps) << field;
}

TEST_F(DataFrameCommands, ABigMemoOfTheFormTakesALineOfItsOwnOnlyWhenAskedTo)
{
    TBaseGridOptions& options = GetOraAppSettings().GetGridOptions();
    Sandbox.Execute("CREATE TABLE W (ID NUMBER(5), C CLOB); INSERT INTO W VALUES (1, 'a')");
    options.FVMemoLines = 6;
    // The options are read while the form is built, so the table is opened again for both values.
    for (const bool big : {true, false}) {
        options.FVBigMemo = big;
        OpenTable("SCOTT.W");
        TDriver ui = Ui().OpenPage("tsForm");
        const QWidget& memo = ui.Find<QPlainTextEdit>("edC");
        const QList<QLabel*> labels = memo.parentWidget()->findChildren<QLabel*>();
        const auto name = std::ranges::find_if(labels, [](const QLabel* label) { return label->text() == "C"; });
        ASSERT_NE(name, labels.end());
        // With the option on, the memo lies below the label that names it and starts at the
        // label's left edge or before it; with the option off it stands beside the label.
        EXPECT_EQ(memo.y() > (*name)->geometry().bottom(), big) << big;
        EXPECT_EQ(memo.x() <= (*name)->x(), big) << big;
        // A memo of its own line is as high as the lines asked for.
        EXPECT_EQ(memo.height() > 4 * memo.fontMetrics().lineSpacing(), big) << big;
    }
}

TEST_F(DataFrameCommands, AMemoEditedInTheFormKeepsTheLineEndsOfItsValue)
{
    // One field holds a value with CR LF, the other with LF alone. The texts typed below have LF
    // in both, as a Qt text editor has it.
    Sandbox.Execute("CREATE TABLE W (ID NUMBER(5), CRLF CLOB, LF CLOB); "
                    "INSERT INTO W VALUES (1, 'a' || CHR(13) || CHR(10) || 'b', 'a' || CHR(10) || 'b')");
    OpenTable("SCOTT.W");
    TDriver ui = Ui();
    ui.OpenPage("tsForm").Type("edCRLF", "x\ny\nz").Type("edLF", "x\ny");
    // The line ends follow the value that the field had before, so an edit does not turn a whole
    // memo from one style into the other.
    EXPECT_EQ(Data().FieldByName("CRLF").Value(), TValue("x\r\ny\r\nz"));
    EXPECT_EQ(Data().FieldByName("LF").Value(), TValue("x\ny"));
}

TEST_F(DataFrameCommands, ANewWrappingOfTheFormsMemosAsksForTheRecordBeingEdited)
{
    Sandbox.Execute("CREATE TABLE W (ID NUMBER(5), C CLOB); INSERT INTO W VALUES (1, 'old')");
    TBaseGridOptions& options = GetOraAppSettings().GetGridOptions();
    // Yes posts and rebuilds, No discards and rebuilds, and Cancel leaves both the record and its
    // editors alone.
    for (const auto& [answer, stored, stillEditing] : {std::tuple{ModalResult::Yes, "new", false},
                                                       {ModalResult::No, "old", false},
                                                       {ModalResult::Cancel, "old", true}}) {
        // The answer Yes has stored the new text in the pass before, so every pass sets the row
        // back to its starting value.
        Sandbox.Execute("UPDATE W SET C = 'old'");
        OpenTable("SCOTT.W");
        TDriver ui = Ui();
        ui.OpenPage("tsForm").Type("edC", "new");
        ASSERT_TRUE(Frame().HasPendingChanges());
        // Flipping the option is what matters, not its value: the frame asks when the wrapping
        // differs from that of the editors it shows.
        options.FormColMemoWordWrap = !*options.FormColMemoWordWrap;
        {
            TDialogScript dialogs;
            dialogs.ExpectMessage("To apply option changes you have to post data in the editing record.\r\nDo you want "
                                  "to post the record? Click 'No' to discard changes.",
                                  answer);
            Frame().ApplyOptions();
        }
        EXPECT_EQ(Frame().HasPendingChanges(), stillEditing) << int(answer);
        EXPECT_EQ(Sandbox.Column("SELECT C FROM W"), QStringList{stored}) << int(answer);
        // Once the record is posted or given up, nothing is asked while the wrapping stays as it is.
        if (!stillEditing)
            Frame().ApplyOptions();
    }
    // Nor while a record is edited: its editors stay with what was typed.
    OpenTable("SCOTT.W");
    Ui().OpenPage("tsForm").Type("edC", "typed");
    Frame().ApplyOptions();
    ASSERT_TRUE(Frame().HasPendingChanges());
    Ui().Click("aNavigatorPost");
    EXPECT_EQ(Sandbox.Column("SELECT C FROM W"), QStringList{"typed"});

    // A short text wraps by the option of texts, not by that of memos.
    Sandbox.Execute("CREATE TABLE S (ID NUMBER(5), T VARCHAR2(10)); INSERT INTO S VALUES (1, 'old')");
    OpenTable("SCOTT.S");
    Ui().OpenPage("tsForm").Type("edT", "new");
    {
        // An empty script: with a short text the change of the memo option touches no editor, so
        // the record stays in edit mode and no question is due.
        const TDialogScript nothingAsked;
        options.FormColMemoWordWrap = !*options.FormColMemoWordWrap;
        Frame().ApplyOptions();
    }
    ASSERT_TRUE(Frame().HasPendingChanges());
    // Now the option for texts changes, the one that the editor of T follows, and the same pending
    // record makes the question appear.
    options.FormColStringWordWrap = !*options.FormColStringWordWrap;
    {
        TDialogScript dialogs;
        dialogs.ExpectMessage("To apply option changes", ModalResult::Yes);
        Frame().ApplyOptions();
        EXPECT_TRUE(dialogs.IsDone());
    }
    EXPECT_EQ(Sandbox.Column("SELECT T FROM S"), QStringList{"new"});
}

TEST_F(DataFrameCommands, TheFormNamesTheTypesOfTheTableItShowsAndNoOtherOnes)
{
    OpenTable("SCOTT.DEPT");
    // The labels of the types are the disabled ones in the form, which tells them apart from the
    // names of the fields.
    const auto typesShown = [](const QWidget& form) {
        QStringList types;
        for (const QLabel* label : form.findChildren<QLabel*>()) {
            if (!label->isEnabled())
                types += label->text();
        }
        return types;
    };
    EXPECT_TRUE(typesShown(Ui().OpenPage("tsForm").Window()).contains("VARCHAR2(14)"));
    // A level below another one holds rows of another source, whatever the names of its columns.
    TMemoryDataSet masters{{{"ID", ftInteger}}, {{1}}}, details{{{"DNAME", ftInteger}}, {{2}}};
    TDataGrid grid;
    TFormView form(Frame(), grid.Root().AddDetail(&masters, "M").AddDetail(&details, "D"));
    EXPECT_EQ(typesShown(form), QStringList());
}

TEST_F(DataFrameCommands, SummariesNeedAllRowsAndComeBackWithTheLayout)
{
    // Goes from the question about the grid mode through the summary dialog to the stored layout,
    // and checks what comes back after the table was opened again.
    OpenTable("SCOTT.EMP");
    const int sal = Root().ColumnIndex("SAL");
    TDialogScript dialogs;
    dialogs.ExpectMessage("Grid summary works in grid mode Load All Rows only. Do you want to change grid mode?",
                          ModalResult::Yes);
    dialogs.Expect<TfmGridSummary>([&](TDriver& ui) {
        auto& columns = ui.Find<TTreeList>("tlColumn");
        EXPECT_EQ(ui.Find<TTitlePanel>("paTitle").Title(), "Summary");
        // A kind that a text column cannot have is shown and written as None.
        Root().Columns()[1].Summary(SummaryPlace::Footer) = {SummaryKind::Sum};
        columns.SetFocusedNode(columns.Node(1));
        EXPECT_TRUE(ui.IsEnabled("rbFCount") && !ui.IsEnabled("rbFSum") && !ui.IsEnabled("rbFMinimum"));
        EXPECT_TRUE(ui.Find<QRadioButton>("rbFNone").isChecked());
        EXPECT_EQ(Root().Columns()[1].Summary(SummaryPlace::Footer).Kind, SummaryKind::None);
        // The kinds offered for a column of text, of dates and of numbers, in every place.
        for (const auto& [field, offered] : {std::pair{"ENAME", "None,Count"},
                                             {"HIREDATE", "None,Minimum,Maximum,Count,Average"},
                                             {"SAL", "None,Sum,Minimum,Maximum,Count,Average"}}) {
            columns.SetFocusedNode(columns.Node(Root().ColumnIndex(field)));
            // GH, GF and F are the parts of the button names for group header, group footer and
            // footer. The kinds offered depend on the type of the column and are the same in all
            // three places.
            for (const char* place : {"GH", "GF", "F"}) {
                QStringList enabled;
                for (const char* kind : {"None", "Sum", "Minimum", "Maximum", "Count", "Average"}) {
                    if (ui.IsEnabled(QString("rb") + place + kind))
                        enabled << kind;
                }
                EXPECT_EQ(enabled.join(','), offered) << field << place;
            }
        }
        columns.SetFocusedNode(columns.Node(sal));
        ui.Click("rbFSum").Type("edFFormat", "#,##0.00").Click("buOK");
    });
    Ui().Click("aSummary");
    WaitIdle();
    // With all rows loaded the dialog opens without the question.
    dialogs.Expect<TfmGridSummary>([](TDriver& ui) { ui.Click("buCancel"); });
    Ui().Click("aSummary");
    WaitIdle();
    Root().Columns()[1].Width = 321;
    // Every kind comes back, the last of the list as well as the others.
    Root().Columns()[sal].Summary(SummaryPlace::GroupFooter) = {SummaryKind::Average};
    Root().Columns()[0].Summary(SummaryPlace::GroupHeader) = {SummaryKind::Count};

    // Opening the table again stores the layout of the grid that goes and reads it for the one
    // that comes.
    OpenTable("SCOTT.EMP");
    // Only the columns that have a summary there are listed; a format with a comma is quoted.
    EXPECT_EQ(TRegistryKey("Forms\\Host\\cxGrid\\frmData.View_0T").ReadString("FooterSummary"), R"(SAL,1,"#,##0.00")");
    EXPECT_TRUE(
        Frame().dgData->FocusedView()->Lines().SummaryText(-1, sal, SummaryPlace::Footer).endsWith("54,352.00"));
    EXPECT_EQ(Root().Columns()[sal].Summary(SummaryPlace::GroupFooter).Kind, SummaryKind::Average);
    EXPECT_EQ(Root().Columns()[0].Summary(SummaryPlace::GroupHeader).Kind, SummaryKind::Count);
    EXPECT_EQ(Root().Columns()[1].Width, 321);
    Root().SetKind(GridViewKind::Card);
    OpenTable("SCOTT.EMP");
    EXPECT_EQ(Root().Kind(), GridViewKind::Card);
}

TEST_F(DataFrameCommands, TheFooterShowsItsSummaryOnlyWhileAllRowsAreLoaded)
{
    OpenTable("SCOTT.EMP");
    Frame().SetGridMode(GridMode::LoadAllRows);
    WaitIdle();
    const int sal = Root().ColumnIndex("SAL");
    Root().Columns()[sal].Summary(SummaryPlace::Footer) = {SummaryKind::Sum};
    Root().LayoutChanged();
    // Asks whether the level has a footer to show, which is another matter than whether a column
    // has a summary defined.
    const auto footerShown = [this] { return Root().HasSummaries(SummaryPlace::Footer); };
    EXPECT_TRUE(footerShown());
    Frame().SetGridMode(GridMode::LoadVisibleRows);
    WaitIdle();
    ASSERT_TRUE(WaitFor([this] { return !Frame().IsLoadAllRows(); }));
    // The definition survives the change of mode. That is why the footer can come back by itself
    // once all rows are loaded again.
    ASSERT_EQ(Root().Columns()[sal].Summary(SummaryPlace::Footer).Kind, SummaryKind::Sum);
    EXPECT_TRUE(WaitFor([&] { return !footerShown(); }));
    Frame().SetGridMode(GridMode::LoadAllRows);
    WaitIdle();
    EXPECT_TRUE(WaitFor(footerShown));
}

TEST_F(DataFrameCommands, AStoredSortingComesBackWhereItFetchesNoMoreRowsThanAsked)
{
    struct Case {
        bool Restore, ServerSort;
        GridMode Mode;
        bool Restored;
    };
    // Restoring a client sorting would need all rows. In the second case this would fetch rows
    // that the mode leaves out, so the sorting is dropped; in the third the server sorts and
    // nothing more is fetched.
    for (const auto& [restore, serverSort, mode, restored] :
         {Case{true, false, GridMode::LoadAllRows, true}, Case{true, false, GridMode::LoadVisibleRows, false},
          Case{true, true, GridMode::LoadVisibleRows, true}, Case{false, false, GridMode::LoadAllRows, false}}) {
        SCOPED_TRACE(testing::Message() << restore << serverSort << int(mode));
        // Clears the layouts of the pass before, since a sorting stored there would otherwise come
        // back in this one.
        TRegistryKey("Forms").Delete();
        Settings.GetGridOptions().DontRestoreSorting = !restore;
        Database.SQLSort = serverSort;
        OpenTable("SCOTT.EMP");
        Frame().SetGridMode(mode);
        WaitIdle();
        Root().SetSorting({{Root().ColumnIndex("SAL"), true}});
        WaitIdle();
        OpenTable("SCOTT.EMP");
        EXPECT_EQ(Root().Sorting().size(), restored ? 1 : 0);
        const QStringList byPay = Sandbox.Column("SELECT SAL FROM EMP ORDER BY SAL DESC");
        const QStringList inTable = Sandbox.Column("SELECT SAL FROM EMP");
        // Guards the check below: if the table happened to be in the order of pay already, sorted
        // and unsorted rows could not be told apart.
        ASSERT_NE(byPay, inTable);
        EXPECT_EQ(ColumnText(Data(), "SAL"), (restored ? byPay : inTable).join(u','));
    }
}

TEST_F(DataFrameCommands, WithoutTheOptionToSaveTheViewNoLayoutComesBack)
{
    Settings.GetGridOptions().SetSaveGridView(false);
    OpenTable("SCOTT.EMP");
    const int width = Root().Columns()[1].Width;
    Root().Columns()[1].Width = width + 77;
    OpenTable("SCOTT.EMP");
    // The width was changed by 77 before the second opening. Getting the first width again shows
    // that the change was not carried over.
    EXPECT_EQ(Root().Columns()[1].Width, width);
}

TEST_F(DataFrameCommands, EachQueryHasItsOwnLayout)
{
    OpenQuery("SELECT * FROM DEPT");
    Root().Columns()[0].Width = 321;
    // The same query in small letters counts as another one, so it starts with the usual width and
    // leaves the layout stored for the first spelling alone.
    OpenQuery("select * from dept");
    EXPECT_NE(Root().Columns()[0].Width, 321);
    OpenQuery("SELECT * FROM DEPT");
    EXPECT_EQ(Root().Columns()[0].Width, 321);
}

TEST_F(DataFrameCommands, AStoredLevelComesBackInTheKindShownLastAndOnlyUnderItsMaster)
{
    // The cards are taken only if they were the kind shown and the table was not. When both or
    // neither were shown, the table view wins.
    for (const auto& [tableActive, cardActive, kind] : {std::tuple{false, true, GridViewKind::Card},
                                                        {true, true, GridViewKind::Table},
                                                        {false, false, GridViewKind::Table},
                                                        {true, false, GridViewKind::Table}}) {
        // Closing the host stores its layout, so it has to come before the keys are deleted; in
        // the other order the old level would be written back and found by the next opening.
        CloseHost();
        TRegistryKey("Forms").Delete();
        StoreStaffLevel("View_0_1T", tableActive);
        StoreStaffLevel("View_0_1C", cardActive);
        // This level names View_3 as its master, which the grid does not have. It must not turn up
        // under the top level, and its key is gone once the layout is stored again.
        StoreStaffLevel("View_3_0T", true);
        OpenTable("SCOTT.DEPT");
        // The table and the cards of View_0_1 are two stored views of one level, so they give one
        // detail and not two.
        ASSERT_EQ(Root().Details().size(), 1u);
        const TGridLevel& staff = *Root().Details().at(0);
        EXPECT_EQ(staff.Kind(), kind) << tableActive << cardActive;
        EXPECT_EQ(staff.Caption(), "Staff");
        EXPECT_EQ(EmployeesOf(1), 5);
    }
    CloseHost();
    const TRegistryKey gridKey("Forms\\Host\\cxGrid");
    EXPECT_FALSE(gridKey.ReadBool("ShowFKDetails", true));
    EXPECT_TRUE(gridKey.SubKey("frmData.View_0_1T").Exists());
    EXPECT_FALSE(gridKey.SubKey("frmData.View_3_0T").Exists());
    // The line breaks of the query are stored as written.
    EXPECT_EQ(gridKey.SubKey("frmData.View_0_1T").ReadString("LevelSql"), "SELECT * FROM EMP#$0D#$0AORDER BY DEPTNO");

    // A level stored only as cards, shown or not when it was stored, comes back as cards.
    TRegistryKey("Forms").Delete();
    StoreStaffLevel("View_0_1C", false);
    OpenTable("SCOTT.DEPT");
    ASSERT_EQ(Root().Details().size(), 1u);
    EXPECT_EQ(Root().Details().at(0)->Kind(), GridViewKind::Card);

    // One whose query fails is told of and left out.
    CloseHost();
    TRegistryKey("Forms").Delete();
    StoreStaffLevel("View_0_1T");
    // Both statements name a table that does not exist, so the level fails whichever of the two
    // the grid mode uses.
    for (const char* value : {"LevelSql", "LevelPrmzSql"})
        TRegistryKey("Forms\\Host\\cxGrid\\frmData.View_0_1T")
            .WriteString(value, "SELECT * FROM MISSING WHERE DEPTNO = :bind_DEPTNO");
    TDialogScript dialogs;
    dialogs.ExpectMessage("ORA-00942");
    OpenTable("SCOTT.DEPT");
    EXPECT_TRUE(dialogs.IsDone());
    EXPECT_TRUE(Root().Details().empty());
}

TEST_F(DataFrameCommands, MoreThanTwentyStoredQueryLayoutsAreClearedTogether)
{
    const TRegistryKey queries("Forms\\Host\\CustomQueries");
    // The query opened here adds its own layout when the host closes. With 19 others there are 20,
    // which are kept; with 20 others there are 21, and all of them go, the new one included.
    for (const auto& [others, kept] : {std::pair{19, true}, {20, false}}) {
        CloseHost();
        queries.Delete();
        for (int i = 0; i < others; ++i)
            queries.SubKey(QString::number(i)).WriteBool("Active", true);
        OpenQuery("SELECT * FROM DEPT");
        CloseHost();
        EXPECT_EQ(queries.SubKeyNames().size(), kept ? 20 : 0) << others;
    }
}

TEST_F(DataFrameCommands, TheFocusedLevelNamesTheTransferCommandsAndTheStatus)
{
    OpenTable("SCOTT.DEPT");
    FocusCell(0, "DNAME");
    // The captions carry the name of the table behind the focused level. They are compared before
    // and after the focus moves to a detail.
    EXPECT_EQ(Frame().aExportData->text(), "&Export Data of 'SCOTT.DEPT'...");
    EXPECT_EQ(Frame().aExportAsInsert->text(), "Export 'SCOTT.DEPT' as &SQL Script...");
    EXPECT_EQ(Frame().aImportData->text(), "&Import Data to 'SCOTT.DEPT'...");
    EXPECT_EQ(Frame().FindEdit->toolTip(), "Find in 'DNAME'");

    AddEmployeesLevel();
    // The view of a detail exists only once its master row is open, so the rows are expanded
    // before the view is looked for.
    Frame().dgData->FocusedView()->SetAllExpanded(true);
    auto* staff = Frame().dgData->FocusedView()->findChild<TGridView*>();
    ASSERT_TRUE(staff);
    staff->setFocus();
    staff->FocusCell(0, 0);
    ASSERT_EQ(Frame().GetFocusedLevel(), Root().Details().at(0).get());
    // For a detail the panel shows its table and, in parentheses, the fields that link it to the
    // master.
    EXPECT_EQ(Status(TOraDataFrame::TimePanel), "SCOTT.EMP (DEPTNO - DEPTNO)");
    EXPECT_EQ(Frame().aExportData->text(), "&Export Data of 'SCOTT.EMP'...");
}

TEST_F(DataFrameCommands, TheTabCommandsMoveAmongTheDetailsOfARowAndANewDetailTakesAFreeName)
{
    // Two details of the same master give two tabs under a row, which is what the tab commands
    // need to move between.
    StoreStaffLevel("View_0_0T");
    StoreStaffLevel("View_0_1T");
    OpenTable("SCOTT.DEPT");
    ASSERT_EQ(Root().Details().size(), 2u);
    FocusCell(0, "DEPTNO");
    EXPECT_FALSE(Ui().IsEnabled("aNextTab") || Ui().IsEnabled("aPrevTab")) << "a top level alone";
    FocusFirstDetail();
    struct Case {
        const char* Command;
        int Focused;
        bool Next, Prior;
    };
    // The first case has no command and checks the starting point. With two tabs each end switches
    // one of the commands off, so there is no going round from the last to the first.
    for (const auto& [command, focused, next, prior] :
         {Case{nullptr, 0, true, false}, Case{"aNextTab", 1, false, true}, Case{"aPrevTab", 0, true, false}}) {
        if (command)
            Ui().Click(command);
        EXPECT_EQ(Frame().GetFocusedLevel(), Root().Details().at(focused).get()) << command;
        EXPECT_EQ(Ui().IsEnabled("aNextTab"), next) << command;
        EXPECT_EQ(Ui().IsEnabled("aPrevTab"), prior) << command;
    }

    FocusCell(0, "DEPTNO");
    AddEmployeesLevel();
    QStringList names;
    for (const auto& detail : Root().Details())
        names += detail->Name;
    // The names 0 and 1 are taken by the stored levels, so the new level gets the next number.
    // Sharing a name would mean sharing the stored layout as well.
    EXPECT_EQ(names, (QStringList{"View_0_0", "View_0_1", "View_0_2"}));
}

TEST_F(DataFrameCommands, ADetailIsSortedAndFilteredOnlyWhenAllRowsAreLoaded)
{
    StoreStaffLevel("View_0_0T");
    for (const GridMode mode : {GridMode::LoadAllRows, GridMode::LoadVisibleRows}) {
        const bool allRows = mode == GridMode::LoadAllRows;
        SCOPED_TRACE(allRows);
        OpenTable("SCOTT.DEPT");
        Frame().SetGridMode(mode);
        WaitIdle();
        FocusFirstDetail();
        TGridView& staff = *Frame().dgData->FocusedView();
        staff.FocusCell(0, Root().Details().at(0)->ColumnIndex("ENAME"));
        Settle();
        // With visible rows the detail offers neither the box nor the quick filter; with all rows
        // loaded both are there.
        EXPECT_EQ(Ui().IsEnabled("FindEdit"), allRows);
        EXPECT_EQ(Ui().IsEnabled("aQFilterEquals"), allRows);
        auto* header = staff.findChild<QHeaderView*>();
        ASSERT_TRUE(header);
        // The event is sent to the viewport of the header, where Qt delivers a real right click,
        // at a point inside the second section. The first item of the menu has to follow the same
        // rule as the filters.
        const QPoint at(header->sectionViewportPosition(1) + 8, header->height() / 2);
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, header->viewport()->mapToGlobal(at));
        QApplication::sendEvent(header->viewport(), &event);
        QMenu* menu = header->findChildren<QMenu*>().last();
        EXPECT_EQ(menu->actions().first()->isEnabled(), allRows) << menu->actions().first()->text().toStdString();
        menu->close();
    }
}

TEST_F(DataFrameCommands, ExpandingAllNeedsGroupsOrDetailsWithAllRows)
{
    StoreStaffLevel("View_0_0T");
    struct Case {
        GridMode Mode;
        bool Grouped, Offered;
    };
    // Details can be opened all at once when their rows are loaded already. Groups need no further
    // rows, so a grouping is enough to offer the commands in the other mode.
    for (const auto& [mode, grouped, offered] :
         {Case{GridMode::LoadAllRows, false, true}, Case{GridMode::LoadVisibleRows, false, false},
          Case{GridMode::LoadVisibleRows, true, true}}) {
        OpenTable("SCOTT.DEPT");
        Frame().SetGridMode(mode);
        WaitIdle();
        Root().SetGrouping(grouped ? QList<TSortKey>{{Root().ColumnIndex("LOC")}} : QList<TSortKey>{});
        WaitIdle();
        FocusCell(0, "DEPTNO");
        EXPECT_EQ(Ui().IsEnabled("aExpandAll"), offered) << int(mode) << grouped;
        EXPECT_EQ(Ui().IsEnabled("aCollapseAll"), offered) << int(mode) << grouped;
    }
}

TEST_F(DataFrameCommands, TheDataMenuOffersViewKindsColumnsAndModesOnlyWhereTheyApply)
{
    OpenTable("SCOTT.DEPT");
    FocusCell(0, "DNAME");
    const QStringList all = OfferedInDataMenu();
    for (const char* item : {"Grid Levels: Table View", "Grid Levels: Card View", "Visible Columns: DEPTNO",
                             "Visible Columns: DNAME", "Visible Columns: LOC", "Grid Mode: Load All Rows"})
        EXPECT_TRUE(all.contains(item)) << item;

    // The one column shown cannot be hidden; the others can be shown again.
    for (const char* field : {"DEPTNO", "LOC", "ROWID"}) {
        if (const int column = Root().ColumnIndex(field); column >= 0)
            Root().Columns()[column].Visible = false;
    }
    Root().LayoutChanged();
    const QStringList fewer = OfferedInDataMenu();
    EXPECT_FALSE(fewer.contains("Visible Columns: DNAME"));
    EXPECT_TRUE(fewer.contains("Visible Columns: DEPTNO") && fewer.contains("Visible Columns: LOC"));

    // A level with details keeps its kind, and the mode is that of the top level.
    for (TGridColumn& column : Root().Columns())
        column.Visible = true;
    Root().LayoutChanged();
    AddEmployeesLevel();
    // The table is opened anew, so the detail is one that came back from the stored layout, and
    // the master must still refuse the card view.
    OpenTable("SCOTT.DEPT");
    ASSERT_EQ(Root().Details().size(), 1u);
    FocusCell(0, "DEPTNO");
    const QStringList withDetails = OfferedInDataMenu();
    EXPECT_FALSE(withDetails.contains("Grid Levels: Card View"));
    EXPECT_TRUE(withDetails.contains("Grid Mode: Load All Rows"));
    // The detail has no details of its own and can become cards. The mode is set for the whole
    // frame, which is why it is missing from the menu here.
    FocusFirstDetail();
    const QStringList ofDetail = OfferedInDataMenu();
    EXPECT_TRUE(ofDetail.contains("Grid Levels: Card View"));
    EXPECT_FALSE(ofDetail.contains("Grid Mode: Load All Rows"));
}

TEST_F(DataFrameCommands, TheDataMenuSwitchesViewKindColumnsAndMode)
{
    OpenTable("SCOTT.DEPT");
    FocusCell(0, "DNAME");
    const int location = Root().ColumnIndex("LOC");
    // The same item hides and shows the column, so choosing it twice has to end where it began.
    ChooseInDataMenu("Visible Columns: LOC");
    EXPECT_FALSE(Root().Columns()[location].Visible);
    ChooseInDataMenu("Visible Columns: LOC");
    EXPECT_TRUE(Root().Columns()[location].Visible);

    ChooseInDataMenu("Grid Mode: Load All Rows");
    // The stored mode and the mode in force are checked separately: the choice has to be
    // remembered for the next opening as well as applied at once.
    EXPECT_EQ(Frame().GetStoredGridMode(), GridMode::LoadAllRows);
    EXPECT_TRUE(Frame().IsLoadAllRows());
    ChooseInDataMenu("Grid Mode: Load Visible Rows");
    EXPECT_EQ(Frame().GetStoredGridMode(), GridMode::LoadVisibleRows);
    EXPECT_FALSE(Frame().IsLoadAllRows());

    ChooseInDataMenu("Grid Levels: Card View");
    EXPECT_EQ(Root().Kind(), GridViewKind::Card);
    ChooseInDataMenu("Grid Levels: Table View");
    EXPECT_EQ(Root().Kind(), GridViewKind::Table);
}

TEST_F(DataFrameCommands, ADetailLevelWorksInBothModesAndIsStored)
{
    OpenTable("SCOTT.DEPT");
    AddEmployeesLevel();
    // Starting with visible rows and coming back to them covers the change in both directions. The
    // counts 3, 5, 6 and 0 add up to the 14 employees, with an empty last department.
    for (const GridMode mode : {GridMode::LoadVisibleRows, GridMode::LoadAllRows, GridMode::LoadVisibleRows}) {
        Frame().SetGridMode(mode);
        WaitIdle();
        EXPECT_EQ((QList{EmployeesOf(0), EmployeesOf(1), EmployeesOf(2), EmployeesOf(3)}), (QList{3, 5, 6, 0}));
        // Reopening in every mode shows that the level was stored and works with the mode it comes
        // back in.
        OpenTable("SCOTT.DEPT");
        EXPECT_EQ(EmployeesOf(1), 5);
    }
    // The stored statement carries the row id, which the check for CanEdit below goes with, and
    // takes the department as a parameter.
    EXPECT_EQ(TRegistryKey("Forms\\Host\\cxGrid\\frmData.View_0_0T").ReadString("LevelPrmzSql"),
              "SELECT SCOTT.EMP.ROWID, SCOTT.EMP.* FROM SCOTT.EMP WHERE DEPTNO = :bind_DEPTNO ORDER BY DEPTNO");
    EXPECT_TRUE(Root().Details().at(0)->CanEdit());

    Frame().SetGridMode(GridMode::LoadAllRows);
    WaitIdle();
    Sandbox.Fail("FROM SCOTT.EMP", 942);
    TDialogScript dialogs;
    dialogs.ExpectMessage("Error on opening data of child level 'SCOTT.EMP'");
    // The first opening reports the failure and drops the level. The second has no message
    // scripted, since the level is gone from the stored layout too.
    OpenTable("SCOTT.DEPT");
    OpenTable("SCOTT.DEPT");
    EXPECT_TRUE(Root().Details().empty());
}

TEST_F(DataFrameCommands, AStoredLoadAllModeLoadsEveryRowOfADetailLevelInTheBackground)
{
    // The rows at which a top level gives way to visible rows do not bound a detail's single query.
    Database.AsyncQueryExecution = true;
    Database.LoadAllRowsMode = false;
    // The limit of 5 is far below the 614 employees, so a detail that obeyed it would be cut
    // short.
    Database.SwitchToGridModeRecs = 5;
    // More employees than come in one fetch.
    Sandbox.Execute(
        "INSERT INTO EMP (EMPNO, ENAME, DEPTNO) SELECT 8000 + LEVEL, 'X', 40 FROM DUAL CONNECT BY LEVEL <= 600");
    OpenTable("SCOTT.DEPT");
    AddEmployeesLevel();
    Frame().SetGridMode(GridMode::LoadAllRows);
    WaitIdle();
    OpenTable("SCOTT.DEPT");
    ASSERT_TRUE(Frame().IsLoadAllRows());
    ASSERT_EQ(Root().Details().size(), 1u);
    // The 14 employees of the table and the 600 added to department 40 make 614, all held by one
    // query before any master row is opened.
    EXPECT_EQ(Root().Details().at(0)->Data()->RecordCount(), 614);
    EXPECT_EQ((QList{EmployeesOf(0), EmployeesOf(1), EmployeesOf(2), EmployeesOf(3)}), (QList{3, 5, 6, 600}));
}

TEST_F(DataFrameCommands, DeletingALevelAsksAboutTheRecordBeingEditedInIt)
{
    OpenTable("SCOTT.DEPT");
    AddEmployeesLevel();
    FocusFirstDetail();
    TDataSet& staff = *Root().Details().at(0)->Data();
    staff.Edit();
    staff.FieldByName("ENAME").SetValue("X");
    TDialogScript dialogs;
    // No gives up the change and lets the deletion go on. No UPDATE may reach the server.
    dialogs.ExpectMessage("The current record is changed.", ModalResult::No);
    Ui().Click("aDeleteLevel");
    // The level may go only after the click has returned, so its end is waited for.
    EXPECT_TRUE(WaitFor([&] { return Root().Details().empty(); }));
    EXPECT_EQ(Sandbox.Count("UPDATE"), 0);
}

TEST_F(DataFrameCommands, AValueTypedInADetailCellIsDroppedWhenTheDataCloses)
{
    // The two passes end the edit in different ways, by reading the data again and by closing the
    // host. In the second pass the level has come back from the stored layout and is not added
    // twice.
    for (const bool closesWindow : {false, true}) {
        OpenTable("SCOTT.DEPT");
        if (Root().Details().empty())
            AddEmployeesLevel();
        FocusFirstDetail();
        TGridLevel& staff = *Root().Details().at(0);
        TGridView& view = *Frame().dgData->FocusedView();
        view.FocusCell(0, staff.ColumnIndex("ENAME"));
        const QString employee = staff.Data()->FieldByName("EMPNO").AsString();
        // The key goes to the widget that has the focus and opens the cell's editor, so the value
        // is still being typed when the data closes.
        QTest::keyClicks(QApplication::focusWidget(), "X");
        ASSERT_TRUE(staff.Data()->IsEditing());
        // The host asks before it closes or opens the data anew; the frame itself posts nothing then.
        if (closesWindow) {
            CloseHost();
        } else {
            Frame().RefreshData();
            WaitIdle();
        }
        EXPECT_EQ(Sandbox.Count("UPDATE"), 0) << closesWindow;
        EXPECT_NE(Sandbox.Value("SELECT ENAME FROM EMP WHERE EMPNO = " + employee), "X") << closesWindow;
    }
}

TEST_F(DataFrameCommands, TheRowIdIsHiddenInALevelOfATableAndShownWhereAQueryAsksForIt)
{
    // A level of a query, as the frame stores it.
    StoreStaffLevel("View_0_0T");
    const TRegistryKey stored("Forms\\Host\\cxGrid\\frmData.View_0_0T");
    // Both statements are replaced, since the columns have to be the same in either grid mode. The
    // query names ROWID itself, so its author wants to see it.
    stored.WriteString("LevelSql", "SELECT ROWID, EMP.* FROM EMP ORDER BY DEPTNO");
    stored.WriteString("LevelPrmzSql", "SELECT ROWID, EMP.* FROM EMP WHERE DEPTNO = :bind_DEPTNO ORDER BY DEPTNO");
    OpenTable("SCOTT.DEPT");
    FocusCell(0, "DEPTNO");
    AddEmployeesLevel();
    ASSERT_EQ(Root().Details().size(), 2u);
    // Detail 0 is the stored query level and detail 1 the level of the table added by the wizard,
    // where the frame asked for the row id on its own.
    for (const auto& [detail, visible] : {std::pair{0, true}, {1, false}}) {
        const TGridLevel& level = *Root().Details().at(detail);
        const int rowId = level.ColumnIndex("ROWID");
        ASSERT_GE(rowId, 0) << detail;
        EXPECT_EQ(level.Columns()[rowId].Visible, visible) << detail;
    }
}

TEST_F(DataFrameCommands, ADetailOfATableStartsOnItsFirstShownColumnForKeysAndCellCommands)
{
    OpenTable("SCOTT.DEPT");
    AddEmployeesLevel();
    Frame().SetGridMode(GridMode::LoadAllRows);
    WaitIdle();
    // No cell of the detail is clicked: it only has the keyboard focus.
    FocusFirstDetail();
    TGridLevel& staff = *Root().Details().at(0);
    const QString employee = staff.Data()->FieldByName("EMPNO").AsString();
    ASSERT_FALSE(employee.isEmpty());

    // The commands need a current column although no cell was clicked. EMPNO is the first one
    // shown, as the row id before it is hidden.
    Ui().Click("aCopy");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), employee);
    Ui().Click("aQFilterEquals");
    WaitIdle();
    EXPECT_EQ(staff.Filter().Text(), "(EMPNO = " + employee + ")");
    Ui().Click("aDisableFilter");
    WaitIdle();

    // The first key opens the cell's editor, which takes the next ones.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_7);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_7);
    ASSERT_TRUE(staff.Data()->IsEditing());
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->text(), "77");
    EXPECT_EQ(staff.FocusedColumn, staff.ColumnIndex("EMPNO"));
    QTest::keyClick(editor, Qt::Key_Escape);
}

TEST_F(DataFrameCommands, AnExportOfADetailLevelAsksNothingOfTheParametersOfTheMainQuery)
{
    QList<TGridExportRequest> exports;
    routes::StartDataExport = [&](const TGridExportRequest& given) { exports += given; };
    const auto restore = qScopeGuard([] { routes::StartDataExport = nullptr; });
    OpenHost(CollectionKind::SqlEditor);
    TDialogScript dialogs;
    // The parameter of the main query is asked for once, when the test calls for it. The export
    // below must not raise this dialog a second time.
    dialogs.Expect<TfmOraInputParams>([](TDriver& ui) { ui.Type("InputParamsFrame0.edNumber", "20").Click("buOK"); });
    // The ordering matters for the first detail: with 20 as the lowest department, the first row
    // is one that has employees.
    SetDataFrameQuery(Frame(), "SELECT DEPTNO FROM DEPT WHERE DEPTNO >= :d ORDER BY DEPTNO");
    ASSERT_TRUE(Frame().AskQueryParameters());
    Frame().RefreshData();
    WaitIdle();
    dialogs.Expect<TfmOraAddGridLevel>(AddEmployeesByDepartment);
    Ui().Click("aAddLevel");
    WaitIdle();
    FocusFirstDetail();
    Frame().ExportData();
    ASSERT_EQ(exports.size(), 1);
    EXPECT_TRUE(dialogs.IsDone());
}

TEST_F(DataFrameCommands, AQueryLevelLinksOnAColumnThatNeedsQuotes)
{
    // The column name has a blank, so it needs quotes in SQL and cannot be used as it stands in
    // the name of a parameter. The third department still gets its six employees.
    OpenQuery(R"(SELECT DEPTNO "Dept no" FROM DEPT ORDER BY 1)");
    TDialogScript dialogs;
    dialogs.Expect<TfmOraAddGridLevel>(AddEmployeesByDepartment);
    Ui().Click("aAddLevel");
    EXPECT_EQ(EmployeesOf(2), 6);
    // A quote inside the name cannot be part of a quoted name in Oracle, so it is refused with an
    // exception.
    EXPECT_THROW(MasterParamName("a\"b"), EError);
}

TEST_F(DataFrameCommands, AQueryLevelOrderedInAnyCaseIsTakenWithoutAQuestionAndEachLinkIsListedOnce)
{
    OpenQuery("SELECT DEPTNO FROM DEPT ORDER BY 1");
    TDialogScript dialogs;
    dialogs.Expect<TfmOraAddGridLevel>([&](TDriver& ui) {
        ui.Set("rgSource", 1).Click("aNext");
        ui.Find<TEditFrame>("frmEdit").SetEditorText("select deptno, ename from emp order by deptno");
        ui.Click("aNext").Click("buAdd").Click("buAdd");
        EXPECT_EQ(ui.Find<TTreeList>("tlLinks").Texts(), QStringList{"DEPTNO = DEPTNO"});
        ui.Click("aNext");
        // The offered condition is moved before the ordering, as its comment asks.
        auto& parameterized = ui.Find<TEditFrame>("frmEdit2");
        // The condition is the last line of the offered text. Behind an ORDER BY it would not be
        // valid SQL, so it is taken from there and put before the ordering.
        const QString where = parameterized.GetEditorText().section('\n', -1);
        parameterized.SetEditorText("select deptno, ename from emp " + where + " order by deptno");
        ui.Click("aNext").Click("aReady");
    });
    Ui().Click("aAddLevel");
    EXPECT_EQ(EmployeesOf(2), 6);
}

TEST_F(DataFrameCommands, TheLevelWizardAsksWhenTheQueryIsNotOrderedOrLacksALinkParameter)
{
    OpenQuery("SELECT DEPTNO, DNAME FROM DEPT ORDER BY 1");
    TDialogScript dialogs;
    // All questions are answered with No until a text satisfies the wizard, so one run of the
    // dialog covers the refusals and the way on.
    dialogs.Expect<TfmOraAddGridLevel>([&](TDriver& ui) {
        ui.Set("rgSource", 1).Click("aNext");
        auto& query = ui.Find<TEditFrame>("frmEdit");
        // An answer of No keeps the page, so that the query can be mended.
        for (const auto& [text, asks] : {std::pair{"SELECT DEPTNO, EMPNO ORDER_NO, JOB FROM EMP", true},
                                         {"SELECT DEPTNO, ENAME, JOB FROM EMP", true}}) {
            query.SetEditorText(text);
            TDialogScript questions;
            if (asks)
                questions.ExpectMessage("doesn't contain ORDER BY", ModalResult::No);
            ui.Click("aNext");
            EXPECT_TRUE(query.isVisible()) << text;
        }
        query.SetEditorText("select deptno, ename, job from emp order by deptno");
        ui.Click("aNext");
        auto& master = ui.Find<TTreeList>("tlMasterFields");
        auto& detail = ui.Find<TTreeList>("tlDetailFields");
        ui.Click("buAdd");
        // The second link joins DNAME with JOB, the second master field and the third detail
        // field, so the wizard has two parameters to look for.
        master.SetFocusedNode(master.Node(1));
        detail.SetFocusedNode(detail.Node(2));
        ui.Click("buAdd");
        ASSERT_EQ(ui.Find<TTreeList>("tlLinks").Texts(), (QStringList{"DEPTNO = DEPTNO", "DNAME = JOB"}));
        ui.Click("aNext");
        auto& parameterized = ui.Find<TEditFrame>("frmEdit2");
        // Leaving out either parameter brings the question and keeps the page. With both present
        // the wizard goes on and the page is no longer visible.
        for (const auto& [where, asks] : {std::pair{"where deptno = :bind_DEPTNO", true},
                                          {"where job = :bind_DNAME", true},
                                          {"where deptno = :bind_DEPTNO and job = :bind_DNAME", false}}) {
            parameterized.SetEditorText(QString("select deptno, ename, job from emp ") + where + " order by deptno");
            TDialogScript questions;
            if (asks)
                questions.ExpectMessage("doesn't contain all parameters", ModalResult::No);
            ui.Click("aNext");
            EXPECT_EQ(parameterized.isVisible(), asks) << where;
        }
        ui.Click("aReady");
    });
    Ui().Click("aAddLevel");
    ASSERT_EQ(Root().Details().size(), 1u);
}

TEST_F(DataFrameCommands, TheLevelWizardGoesOnOnlyWithAQueryAndMakesTheKindOfViewChosen)
{
    OpenQuery("SELECT DEPTNO FROM DEPT ORDER BY 1");
    TDialogScript dialogs;
    dialogs.Expect<TfmOraAddGridLevel>([&](TDriver& ui) {
        ui.Set("rgSource", 1).Click("aNext");
        auto& query = ui.Find<TEditFrame>("frmEdit");
        // Blanks alone count as no query, so the way on stays closed.
        query.SetEditorText("  ");
        EXPECT_FALSE(ui.IsEnabled("aNext")) << "no query yet";
        query.SetEditorText("SELECT DEPTNO, ENAME FROM EMP");
        EXPECT_TRUE(ui.IsEnabled("aNext"));
        TDialogScript questions;
        questions.ExpectMessage("doesn't contain ORDER BY", ModalResult::Yes);
        ui.Click("aNext").Click("buAdd").Click("aNext").Click("aNext");
        // Item 1 of rgLevelType makes the level a card view, as the check at the end of the test
        // shows.
        ui.Set("rgLevelType", 1).Click("aReady");
    });
    Ui().Click("aAddLevel");
    ASSERT_EQ(Root().Details().size(), 1u);
    EXPECT_EQ(Root().Details()[0]->Kind(), GridViewKind::Card);
}

TEST_F(DataFrameCommands, TheLevelWizardShowsTheStepsOfTheSourceChosen)
{
    OpenQuery("SELECT DEPTNO FROM DEPT ORDER BY 1");
    TDialogScript dialogs;
    dialogs.Expect<TfmOraAddGridLevel>([&](TDriver& ui) {
        auto& pages = ui.Find<TPageControl>("pcWizard");
        // Collects the names of the pages whose tabs are visible, in their order, which is the
        // order of the wizard's steps.
        const auto steps = [&] {
            QStringList shown;
            for (int index = 0; index < pages.PageCount(); ++index) {
                if (pages.Page(index)->TabVisible())
                    shown += pages.Page(index)->objectName();
            }
            return shown;
        };
        const QStringList fromTable{"tsBegin", "tsTable", "tsBindFields", "tsFinish"};
        EXPECT_EQ(steps(), fromTable);
        ui.Set("rgSource", 1);
        EXPECT_EQ(steps(), (QStringList{"tsBegin", "tsQuery", "tsBindFields", "tsParQuery", "tsFinish"}));
        // Going back to the table as source has to undo the change completely; the page for the
        // query with parameters must not remain.
        ui.Set("rgSource", 0);
        EXPECT_EQ(steps(), fromTable);
        ui.Click("buCancel");
    });
    Ui().Click("aAddLevel");
    EXPECT_TRUE(dialogs.IsDone());
    EXPECT_TRUE(Root().Details().empty());
}

TEST_F(DataFrameCommands, TheLevelWizardListsTablesAndViewsByNameAndKeepsTheChoiceWhereItCan)
{
    // The view and the table have names near the ends of the alphabet and no foreign key to DEPT,
    // so they test both the order of the list and its restriction.
    Sandbox.Execute("CREATE TABLE ZT (N NUMBER); CREATE VIEW AV AS SELECT * FROM DEPT;");
    OpenTable("SCOTT.DEPT");
    TDialogScript dialogs;
    dialogs.Expect<TfmOraAddGridLevel>([&](TDriver& ui) {
        ui.Click("aNext");
        const auto& tables = ui.Find<QComboBox>("cbDetailTable");
        QStringList names;
        for (int index = 0; index < tables.count(); ++index)
            names += tables.itemText(index);
        EXPECT_TRUE(names.contains("AV") && names.contains("ZT") && names.contains("EMP")) << names.join(' ');
        QStringList sorted = names;
        std::ranges::sort(sorted);
        EXPECT_EQ(names, sorted);
        // Only the tables that refer to the master are left; the one chosen is among them.
        ui.Set("cbDetailTable", "EMP").Click("chByForeignKeys");
        EXPECT_EQ(tables.currentText(), "EMP");
        EXPECT_EQ(tables.findText("AV"), -1);
        ui.Click("buCancel");
    });
    Ui().Click("aAddLevel");
    EXPECT_TRUE(dialogs.IsDone());
}

TEST_F(DataFrameCommands, TheWizardAddsAndRemovesLinksOfTheLevel)
{
    OpenTable("SCOTT.DEPT");
    TDialogScript dialogs;
    dialogs.Expect<TfmOraAddGridLevel>([&](TDriver& ui) {
        // EMP refers to DEPT, so the list of links starts with one entry, and the test removes
        // just that one later.
        ui.Click("aNext").Click("chByForeignKeys").Set("cbDetailTable", "EMP").Click("aNext");
        auto& links = ui.Find<TTreeList>("tlLinks");
        ASSERT_EQ(links.Texts(), QStringList{"DEPTNO = DEPTNO"});
        EXPECT_FALSE(ui.IsEnabled("buRemove"));
        // Focuses the node with the given text in one of the trees. The buttons act on the focused
        // nodes, so both field lists are set before buAdd is pressed.
        const auto focus = [&](const char* list, const QString& text) {
            auto& tree = ui.Find<TTreeList>(list);
            const TTreeNode::List nodes = tree.AllNodes();
            const auto found = std::ranges::find_if(nodes, [&](const TTreeNode* n) { return n->Text() == text; });
            ASSERT_NE(found, nodes.end()) << text.toStdString();
            tree.SetFocusedNode(*found);
        };
        focus("tlMasterFields", "LOC");
        focus("tlDetailFields", "JOB");
        // The second press repeats the pair that is there already and must leave the list as it
        // is.
        ui.Click("buAdd").Click("buAdd");
        EXPECT_EQ(links.Texts(), (QStringList{"DEPTNO = DEPTNO", "LOC = JOB"}));
        // buRemove works on the focused link and is off until there is one.
        focus("tlLinks", "DEPTNO = DEPTNO");
        ui.Click("buRemove");
        EXPECT_EQ(links.Texts(), QStringList{"LOC = JOB"});
        ui.Click("buCancel");
    });
    Ui().Click("aAddLevel");
    EXPECT_TRUE(dialogs.IsDone());
    EXPECT_TRUE(Root().Details().empty());
}

// The columns of the condition and of the ordering are those of the detail, while the parameters
// are named after the master fields: PROJ is compared with :bind_PROJNO. The two lists belong
// together by position and must have the same length.
TEST(DataFrameLevels, ALinkOfSeveralColumnsAsksForEachOfThem)
{
    TLevelDefinition level;
    level.TableName = "SCOTT.ASSIGNMENTS";
    level.MasterFields = {"PROJNO", "EMPNO"};
    level.DetailFields = {"PROJ", "EMP"};
    BuildTableQueries(level);
    EXPECT_EQ(level.SqlPar, "SELECT SCOTT.ASSIGNMENTS.ROWID, SCOTT.ASSIGNMENTS.* FROM SCOTT.ASSIGNMENTS "
                            "WHERE PROJ = :bind_PROJNO AND EMP = :bind_EMPNO ORDER BY PROJ, EMP");
}

using GalleryDataFrame = DataFrameCommands;

// The alias gives this test a suite name of its own, so the pictures can be made or left out by a
// filter on the name. It saves images and compares nothing itself.
TEST_F(GalleryDataFrame, PagesAndDialogs)
{
    Database.LoadAllRowsMode = true;
    OpenTable("SCOTT.DEPT");
    AddEmployeesLevel(true);
    Ui().Click("aExpandAll");
    SavePicture(*Host, "datagrid-frame-levels");
    emit Frame().dgData->customContextMenuRequested({});
    SavePicture(Ui().Find<QMenu>("pmData"), "datagrid-frame-menu");
    Host->findChild<QMenu*>("pmData")->close();
    SavePicture(*CreateForm<TfmGridSummary>(Root()), "datagrid-summary");

    OpenQuery("SELECT * FROM EMP");
    SavePicture(Ui().OpenPage("tsForm").Window(), "datagrid-frame-form");
    using enum TFieldType;
    // One column for each kind of editor that the form makes. CODE gets no value, so the picture
    // shows an empty field with its null state too.
    TMemoryDataSet kinds{{{"QUANTITY", ftSmallint},
                          {"RATIO", ftFloat},
                          {"PRICE", ftCurrency},
                          {"SHIPPED", ftDate},
                          {"PAID", ftBoolean},
                          {"NOTE", ftWideString, 40},
                          {"CODE", ftGuid}},
                         {{12, 0.25, *TDecimal::Parse(u"1999.95"), QDate(2024, 3, 1), true, "Fragile"}}};
    TDataGrid grid;
    TFormView form(Frame(), grid.Root().AddDetail(&kinds, "KINDS"));
    form.resize(520, 260);
    SavePicture(form, "datagrid-form-editors");

    TOracleVariables variables;
    variables.Set("DEPTNO", 10);
    variables.Set("NAME", "SMITH");
    variables.Set("HIRED_AFTER", QDate(1981, 1, 1));
    TParamsHistory history;
    // The history gets one entry with the values just set and a fixed time, so the picture comes
    // out the same on every run.
    history.Touch(ParamValuesOf(variables), QDateTime(QDate(2024, 1, 1), QTime(9, 30)));
    SavePicture(*CreateForm<TfmOraInputParams>(variables, history), "datagrid-input-params");
}

TEST_F(DataFrameCommands, OnAnEmptyCellOnlyTheEqualityFiltersAreOfferedAndTheyAskForNull)
{
    Database.SQLFilter = true;
    OpenTable("SCOTT.EMP");
    FocusCell(0, "COMM");
    WaitIdle();
    ASSERT_TRUE(Frame().GetFocusedField()->IsNull());
    // Smaller and greater have no meaning against NULL: such a comparison is true for no row, so
    // these four are not offered.
    for (const char* action : {"aQFilterSmaller", "aQFilterGreater", "aQFilterSmallerEquals", "aQFilterGreaterEquals"})
        EXPECT_FALSE(Ui().IsEnabled(action)) << action;
    // The two conditions split the table: 10 rows without a commission and 4 with one make the 14
    // employees.
    for (const auto& [action, filter, records] : {std::tuple{"aQFilterEquals", "(COMM IS NULL)", "Fetched: 10/10"},
                                                  {"aQFilterNotEquals", "(COMM IS NOT NULL)", "Fetched: 4/4"}}) {
        FocusCell(0, "COMM");
        WaitIdle();
        ASSERT_TRUE(Frame().GetFocusedField()->IsNull());
        EXPECT_TRUE(Ui().IsEnabled(action)) << action;
        ExpectQuickFilter(action, filter, records);
    }
}

TEST_F(DataFrameCommands, ADetailLevelThatFailsToOpenIsKeptOnCancel)
{
    OpenTable("SCOTT.DEPT");
    AddEmployeesLevel();
    Frame().SetGridMode(GridMode::LoadAllRows);
    WaitIdle();
    // The last argument limits the failure to one statement, so the second opening below succeeds.
    Sandbox.Fail("FROM SCOTT.EMP", 942, {}, 1);
    {
        TDialogScript dialogs;
        // Cancel keeps the level in the layout in spite of the error. It works again as soon as
        // its query does, and the second department shows its five employees.
        dialogs.ExpectMessage("Error on opening data of child level 'SCOTT.EMP'", ModalResult::Cancel);
        OpenTable("SCOTT.DEPT");
    }
    ASSERT_EQ(Root().Details().size(), 1);
    OpenTable("SCOTT.DEPT");
    EXPECT_EQ(EmployeesOf(1), 5);
}

} // namespace
} // namespace quillon::test
