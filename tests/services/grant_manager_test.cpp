/*
 * Drives the grant manager window against a sandbox database and checks it from both ends: what
 * the grids, hints and actions show, and what reaches the server. A typical test prepares grants
 * with SQL, opens the window on HR.EMP for one grantee, edits cells by mouse or through the model,
 * and applies them with CompileObject. The result is then read back as the journal of GRANT and
 * REVOKE statements and as rows of the dictionary views. Edits stay pending in the model until
 * they are applied, so the journal is usually cleared just before an apply to leave only its
 * statements. Grants made by SQL must exist before the grantee is selected, since selecting loads
 * them.
 */
#include "controls/support/dialog_script.h"
#include "metadata/security/grantee.h"
#include "services/grants/grant_manager_window.h"
#include "shell/support/shell_test.h"

#include <QContextMenuEvent>
#include <QTest>

namespace quillon {
namespace {

using namespace test;

// Fixture for the window tests. The database, the sandbox and the journal come from the base
// class; this class adds the EMP table and helpers to open the window, find rows, click cells and
// read grants back.
class GrantManager : public TShellTest {
protected:
    // EMP starts without grants, so whatever Grants() returns was put there by the test. Its name
    // is also the start of EMPLOYEES, which the sandbox already has, and the filter tests count on
    // that pair.
    void SetUp() override { Sandbox.Execute("CREATE TABLE HR.EMP (EMPNO NUMBER, ENAME VARCHAR2(10), SAL NUMBER);"); }

    // ShowGrantManager hands back no window, so it is looked up among the open forms. The check is
    // an EXPECT because ASSERT macros only work in functions that return void.
    TfmGrantManager& Open(const TObjectKey& object)
    {
        ShowGrantManager(object);
        auto* window = FindFormOfClass<TfmGrantManager>();
        EXPECT_NE(window, nullptr);
        return *window;
    }

    // The grantee is a user unless role is true; the flag goes to SelectGrantee together with the
    // name. Selecting comes after opening because the grants shown belong to the selected grantee.
    TfmGrantManager& OpenOnEmp(const QString& grantee = "SCOTT", bool role = false)
    {
        TfmGrantManager& window = Open({&Database, ObjectKind::Table, "EMP", "HR"});
        window.SelectGrantee(grantee, role);
        return window;
    }

    // Matches the whole text of a node, so the caller must use the name as the grid shows it:
    // "EMP" while one schema is filtered, "HR.EMP" when all schemas are shown. Gives nullptr when
    // no row matches, which some tests check for.
    static TTreeNode* Row(TTreeList& grid, const QString& text)
    {
        return grid.FindNode([&](const TTreeNode& node) { return node.Text() == text; });
    }

    // Sends a real mouse event to the viewport, since visualRect is in viewport coordinates. The
    // row must exist. Two calls on the same cell need a pause longer than the double click
    // interval between them, or the clicks could run together.
    static void DoubleClick(TTreeList& grid, const QString& row, int column)
    {
        grid.setFocus();
        // The cell is scrolled into view before its rectangle is taken; a column beyond the right
        // edge would otherwise give a point outside the viewport.
        const QModelIndex cell = grid.IndexOf(Row(grid, row), column);
        grid.scrollTo(cell);
        QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(cell).center());
    }

    // Column 0 holds the object name, so a privilege sits one column to the right of its enum
    // value: value 0 is in column 1. Casting back needs the same offset of one.
    static int ObjectColumn(Privilege privilege) { return int(privilege) + 1; }

    // Reads what the server holds for the grantee on HR.EMP, independent of what the window shows.
    // A table grant reads "SELECT NO" and a column grant "UPDATE (SAL) YES", where the last word
    // tells whether it may be granted on. Both queries sort by text, so tests can compare whole
    // lists in order.
    QStringList Grants(const QString& grantee)
    {
        QStringList rows;
        for (const QString& row :
             Sandbox.Column(Format("SELECT PRIVILEGE || ' ' || GRANTABLE FROM DBA_TAB_PRIVS WHERE GRANTEE = '%s' AND "
                                   "OWNER = 'HR' AND TABLE_NAME = 'EMP' ORDER BY 1",
                                   grantee)))
            rows << row;
        // Column grants live in a view of their own and are added after all the table grants, so
        // "UPDATE (SAL) NO" follows "SELECT NO" whatever the alphabet says across the two groups.
        for (const QString& row : Sandbox.Column(
                 Format("SELECT PRIVILEGE || ' (' || COLUMN_NAME || ') ' || GRANTABLE FROM DBA_COL_PRIVS WHERE "
                        "GRANTEE = '%s' AND OWNER = 'HR' AND TABLE_NAME = 'EMP' ORDER BY 1",
                        grantee)))
            rows << row;
        return rows;
    }

    // Picks the grant traffic out of the executed statements, in the order it was sent. Other
    // statements, such as queries or ALTER USER, are left out, so a test about default roles has
    // to ask the dictionary instead.
    QStringList GrantStatements() const
    {
        QStringList statements;
        for (const QString& statement : Executed()) {
            if (statement.startsWith("GRANT") || statement.startsWith("REVOKE"))
                statements << statement;
        }
        return statements;
    }
};

using GalleryGrantManager = GrantManager;

// For a user the cycle is Empty, Granted, WithGrantOption, Revoked and then Granted again. For a
// role it goes from Granted straight to Revoked. No double click leads back to Empty.
TEST(GrantManagerModel, DoubleClicksCycleTheStatesAndARoleSkipsTheOption)
{
    using enum CellState;
    // Each entry is the state before, the next one for a user and the next one for a role.
    // Spelling out std::tuple in the first entry sets the element type, so the others can be plain
    // braces.
    for (const auto& [from, user, role] : {std::tuple(Empty, Granted, Granted),
                                           {Granted, WithGrantOption, Revoked},
                                           {WithGrantOption, Revoked, Revoked},
                                           {Revoked, Granted, Granted}}) {
        // The second argument says whether the grantee may hold the option: true for the user
        // column of the table, false for the role column.
        EXPECT_EQ(NextCellState(from, true), user) << int(from);
        EXPECT_EQ(NextCellState(from, false), role) << int(from);
    }
}

// Checks how the cell of a table row sums up its column grants when the table itself holds
// nothing. The option beats a plain grant, and a grant beats a revoked column.
TEST(GrantManagerModel, ATableCellShowsTheStrongestGrantOfItsColumnsInAnyOrder)
{
    using enum CellState;
    // The three entries differ only in which set holds Update: held plainly, held with the option,
    // or only loaded from the server and no longer held, which is what a pending revoke looks
    // like.
    const TColumnGrantEntry granted{.Name = "A", .Privileges = {Privilege::Update}};
    const TColumnGrantEntry option{.Name = "B", .GrantablePrivileges = {Privilege::Update}};
    const TColumnGrantEntry revoked{.Name = "C", .LoadedPrivileges = {Privilege::Update}};
    // Mixed pairs appear in both orders, so a result that simply took the first or the last column
    // would fail one of them. A lone revoked column leaves the table cell Empty, not Revoked.
    const struct {
        std::vector<TColumnGrantEntry> Columns;
        CellState Shown;
    } cases[] = {
        {{granted, option}, WithGrantOption},
        {{option, granted}, WithGrantOption},
        {{revoked, granted}, Granted},
        {{granted, revoked}, Granted},
        {{revoked}, Empty},
    };
    // The row is built without a window or database; only its kind and columns are set, so the
    // state can come from the columns alone.
    for (const auto& c : cases) {
        const TGrantObjectRow row{.Kind = ObjectKind::Table, .Columns = c.Columns};
        EXPECT_EQ(row.DisplayState(Privilege::Update), c.Shown) << c.Columns.front().Name.toStdString();
    }
}

// Opening on a table presets the three filters from the object key: type from the kind, schema
// from the owner and name from the object.
TEST_F(GrantManager, OpensOnTheTableOfItsSchemaAndGreysWhatTablesDoNotHave)
{
    TfmGrantManager& window = OpenOnEmp();
    EXPECT_EQ(window.cbObjectType->currentText(), "Tables");
    QStringList types;
    for (int index = 0; index < window.cbObjectType->count(); ++index)
        types << window.cbObjectType->itemText(index);
    // The order matters as well as the names: index 0 is "All objects" and index 1 is "Tables",
    // and other tests select by these indexes.
    EXPECT_EQ(types, (QStringList{"All objects", "Tables", "Views", "Sequences", "Procedures", "Functions", "Packages",
                                  "Materialized Views", "Libraries", "Directories", "Array Types", "Object Types",
                                  "Operators", "Index Types"}));
    EXPECT_EQ(window.cbSchemaFilter->currentText(), "HR");
    EXPECT_EQ(window.edFilter->text(), "EMP");
    EXPECT_TRUE(window.edFilter->isEnabled());
    // Only tables of HR whose names start with EMP, by their plain names.
    EXPECT_THAT(window.tlObjPrivs->Texts(), testing::ElementsAre("EMP", "EMPLOYEES"));
    // With a single type chosen, a column is hidden when that type has no such privilege: Execute
    // means nothing for a table, while Select does.
    EXPECT_FALSE(window.tlObjPrivs->Column(ObjectColumn(Privilege::Execute)).Visible());
    EXPECT_TRUE(window.tlObjPrivs->Column(ObjectColumn(Privilege::Select)).Visible());

    // With all objects every column shows, and one that the kind lacks is grey and cannot be set.
    window.cbObjectType->setCurrentIndex(0);
    for (int bit = 0; bit < int(OraObjectPrivilegeNames.size()); ++bit)
        EXPECT_TRUE(window.tlObjPrivs->Column(ObjectColumn(Privilege(bit))).Visible()) << bit;
    // Only the type filter changed, so the schema is still HR and the row is still found by its
    // plain name.
    TGrantObjectRow& emp = *window.RowOf(Row(*window.tlObjPrivs, "EMP"));
    // Grey is recognised by the style having a background at all; a cell that can be set leaves it
    // invalid.
    for (const auto& [privilege, grey] : {std::pair(Privilege::Execute, true), {Privilege::Select, false}}) {
        TCellStyle style;
        window.tlObjPrivs->OnGetCellStyle(*Row(*window.tlObjPrivs, "EMP"), ObjectColumn(privilege), style);
        EXPECT_EQ(style.Background.isValid(), grey) << int(privilege);
    }
    // Setting a single cell that the kind lacks is refused with false. Setting the whole row is
    // not refused but passes over such cells, so Execute stays Empty while Select becomes Granted.
    EXPECT_FALSE(window.Model().SetCell(emp, Privilege::Execute, CellState::Granted));
    window.Model().SetRow(emp, CellState::Granted);
    EXPECT_EQ(emp.Cell(Privilege::Execute), CellState::Empty);
    EXPECT_EQ(emp.Cell(Privilege::Select), CellState::Granted);
}

// The second call names another table, yet the count stays at one and the pointer is the same, so
// the open window was reused and not replaced by a new one.
TEST_F(GrantManager, IsOneWindowThatASecondCallBringsForward)
{
    TfmGrantManager& window = OpenOnEmp();
    ShowGrantManager({&Database, ObjectKind::Table, "DEPT", "HR"});
    int count = 0;
    // The comparison adds 1 for each form of this class and 0 for any other, so forms of other
    // kinds do not disturb the count.
    for (TKeshBaseForm* form : AllForms())
        count += dynamic_cast<TfmGrantManager*>(form) != nullptr;
    EXPECT_EQ(count, 1);
    EXPECT_EQ(FindFormOfClass<TfmGrantManager>(), &window);
}

// The captions also pin down the column numbers used as plain figures elsewhere: Update is column
// 3 of the column grid, Granted is column 1 of the two rights grids, and Default Role is column 2
// of the roles grid.
TEST_F(GrantManager, EachGridNamesItsPrivilegesInItsHeader)
{
    TfmGrantManager& window = OpenOnEmp();
    // Collects the captions in column order, hidden columns included, so the object grid lists
    // Execute even while the Tables filter hides it.
    const auto captions = [](const TTreeList& grid) {
        QStringList texts;
        for (const TTreeColumn* column : grid.Columns())
            texts << column->Caption();
        return texts;
    };
    EXPECT_EQ(captions(*window.tlObjPrivs),
              (QStringList{"Object Name", "Alter", "Delete", "Execute", "Debug", "Flashback", "Index", "Insert",
                           "On Commit Refersh", "Query Rewrite", "Read", "References", "Select", "Under", "Update",
                           "Write"}));
    EXPECT_EQ(captions(*window.tlColumnsPrivs), (QStringList{"Column Name", "Insert", "References", "Update"}));
    EXPECT_EQ(captions(*window.tlSysPrivs), (QStringList{"Privilege", "Granted"}));
    EXPECT_EQ(captions(*window.tlRoles), (QStringList{"Role", "Granted", "Default Role"}));
}

TEST_F(GrantManager, EachStateOfACellShowsItsOwnPicture)
{
    TfmGrantManager& window = OpenOnEmp();
    TGrantObjectRow& emp = *window.RowOf(Row(*window.tlObjPrivs, "EMP"));
    // QIcon has no comparison of its own, so both icons are drawn at the same size and their
    // images compared.
    const auto picture = [](const QIcon& icon) { return icon.pixmap(16, 16).toImage(); };
    const std::pair<CellState, const char*> cases[] = {{CellState::Granted, "dialog-ok-apply"},
                                                       {CellState::WithGrantOption, "db-privilege+ok"},
                                                       {CellState::Revoked, "edit-delete"}};
    // The state is set through the model and the style is asked for straight afterwards, so the
    // picture must follow the pending state without an apply or a refresh.
    for (const auto& [state, icon] : cases) {
        ASSERT_TRUE(window.Model().SetCell(emp, Privilege::Select, state)) << icon;
        TCellStyle style;
        window.tlObjPrivs->OnGetCellStyle(*Row(*window.tlObjPrivs, "EMP"), ObjectColumn(Privilege::Select), style);
        EXPECT_EQ(picture(style.Image), picture(Icon(icon))) << icon;
    }
}

// The event is sent to the page control itself, with the same point in local and global
// coordinates.
TEST_F(GrantManager, ARightClickOnTheGrantsOpensTheirMenu)
{
    TfmGrantManager& window = OpenOnEmp();
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(5, 5), window.pcGrants->mapToGlobal(QPoint(5, 5)));
    // sendEvent delivers the event before it returns, so the menu must already be visible on the
    // next line; a menu that ran its own loop would hold the test here.
    QApplication::sendEvent(window.pcGrants, &click);
    EXPECT_TRUE(window.pmGrants->isVisible());
    QStringList texts;
    for (const QAction* action : window.pmGrants->actions())
        if (!action->isSeparator())
            texts << action->text();
    // Granting comes first in the menu and revoking the whole row is somewhere in it; the order of
    // the rest is left open. Separators were skipped because they carry no text to compare.
    EXPECT_EQ(texts.first(), window.aGrant->text());
    EXPECT_TRUE(texts.contains(window.aRevokeAll->text()));
    // An open popup grabs mouse and keyboard input, so it is closed before the test ends.
    window.pmGrants->close();
}

// An empty key carries no database, and the call must then return without creating a form.
TEST_F(GrantManager, NothingOpensWithoutADatabase)
{
    ShowGrantManager({});
    EXPECT_EQ(FindFormOfClass<TfmGrantManager>(), nullptr);
}

// The window itself answers with the topic of its object grants page, 9292, while the system
// privileges and roles pages each bring a different one.
TEST_F(GrantManager, EachPageOpensAHelpTopicOfItsOwn)
{
    TfmGrantManager& window = OpenOnEmp();
    EXPECT_EQ(HelpContextOf(&window), 9292);
    const std::pair<QWidget*, int> pages[] = {
        {window.tsObjGrants, 9292}, {window.tsSysPrivs, 9295}, {window.tsRoles, 9296}};
    for (const auto& [page, topic] : pages)
        EXPECT_EQ(HelpContextOf(page), topic) << page->objectName().toStdString();
}

// When the schema is not in the list, the schema box falls back to its first entry. The name still
// stands in the edit box, but the box is disabled and does not filter.
TEST_F(GrantManager, AnObjectWithoutAKnownSchemaPresetsTheKindAndShowsTheNameUnfiltered)
{
    TfmGrantManager& window = Open({&Database, ObjectKind::Table, "EMP", "NO_SUCH_SCHEMA"});
    window.SelectGrantee("SCOTT");
    EXPECT_EQ(window.cbObjectType->currentText(), "Tables");
    EXPECT_EQ(window.cbSchemaFilter->currentIndex(), 0);
    EXPECT_EQ(window.edFilter->text(), "EMP");
    EXPECT_FALSE(window.edFilter->isEnabled());
    // DEPARTMENTS does not start with EMP, so finding it proves that the name is not applied. It
    // bears its schema prefix because no single schema is chosen.
    EXPECT_NE(Row(*window.tlObjPrivs, "HR.DEPARTMENTS"), nullptr);
}

// Follows one grant on the table and one on a column through the whole path: edit, script, server,
// and display after a reload. Each apply must send only what changed since the last one.
TEST_F(GrantManager, GrantsATableAndAColumnAndShowsBothAfterRefresh)
{
    TfmGrantManager& window = OpenOnEmp();
    // The cell gets the focus first because a click on a focused cell is what opens its list; the
    // double click below has to be told apart from that.
    window.tlObjPrivs->SetFocusedNode(Row(*window.tlObjPrivs, "EMP"), ObjectColumn(Privilege::Select));
    DoubleClick(*window.tlObjPrivs, "EMP", ObjectColumn(Privilege::Select));
    EXPECT_TRUE(window.Model().IsModified());
    // A double click on the focused cell opens no list as well.
    QTest::qWait(QApplication::doubleClickInterval() + 100);
    // An open list is a child widget of the viewport, so no children means that no list was
    // opened, even after the wait above gave a delayed one time to appear.
    EXPECT_TRUE(window.tlObjPrivs->viewport()->findChildren<QWidget*>().isEmpty());
    // A single click on it does.
    const QModelIndex select =
        window.tlObjPrivs->IndexOf(Row(*window.tlObjPrivs, "EMP"), ObjectColumn(Privilege::Select));
    QTest::mouseClick(window.tlObjPrivs->viewport(), Qt::LeftButton, {},
                      window.tlObjPrivs->visualRect(select).center());
    // The list opens only after a delay, since the grid must first know that no second click
    // follows, so the test waits for it instead of looking at once.
    EXPECT_TRUE(WaitFor([&] { return !window.tlObjPrivs->viewport()->findChildren<QWidget*>().isEmpty(); }));
    // Closes the list before the apply; the state that the double click set must survive this.
    window.tlObjPrivs->PostEditor();
    EXPECT_TRUE(window.IsModified());
    // The script is the statement itself; the server gets it without the terminator.
    window.Model().Collect();
    // The script is built by the grantee and not by the grid, so Collect has to carry the edited
    // cells over to it first.
    EXPECT_EQ(window.Model().Grantee()->BuildAlterDDL().trimmed(), "GRANT SELECT ON HR.EMP TO SCOTT;");
    ASSERT_TRUE(window.CompileObject());
    EXPECT_THAT(GrantStatements(), testing::ElementsAre("GRANT SELECT ON HR.EMP TO SCOTT"));

    // ShowColumnPrivileges works on the focused row, so the focus is put on EMP before the call.
    // The columns then come in the order of the table, with or without grants.
    window.tlObjPrivs->SetFocusedNode(Row(*window.tlObjPrivs, "EMP"), 1);
    window.ShowColumnPrivileges();
    EXPECT_THAT(window.tlColumnsPrivs->Texts(), testing::ElementsAre("EMPNO", "ENAME", "SAL"));
    // A cell chosen in place is taken at once.
    ASSERT_FALSE(window.tlColumnsPrivs->PostValue(*Row(*window.tlColumnsPrivs, "SAL"), 3, "Granted"));
    EXPECT_TRUE(window.Model().IsModified());
    // The table row shows the column grant in its own Update cell at once.
    const TGrantObjectRow& emp = *window.RowOf(Row(*window.tlObjPrivs, "EMP"));
    // DisplayState takes the columns into account, while Cell is the state of the table grant
    // alone. One column grant therefore gives Granted in the first and Empty in the second.
    EXPECT_EQ(emp.DisplayState(Privilege::Update), CellState::Granted);
    EXPECT_EQ(emp.Cell(Privilege::Update), CellState::Empty);
    EXPECT_TRUE(emp.HasColumnGrants(Privilege::Update));
    // Its cell bears the mark of column grants, and no other cell does.
    for (const Privilege privilege : {Privilege::Update, Privilege::Select, Privilege::Insert}) {
        TCellStyle style;
        window.tlObjPrivs->OnGetCellStyle(*Row(*window.tlObjPrivs, "EMP"), ObjectColumn(privilege), style);
        EXPECT_EQ(style.Text == "▥", privilege == Privilege::Update) << int(privilege);
    }
    // Without this the journal would still hold the SELECT grant of the first apply, and the check
    // for exactly one statement would fail.
    Sandbox.ClearJournal();
    ASSERT_TRUE(window.CompileObject());
    EXPECT_THAT(GrantStatements(), testing::ElementsAre("GRANT UPDATE (SAL) ON HR.EMP TO SCOTT"));

    window.aRefresh->trigger();
    // A refresh keeps the filter as it was.
    EXPECT_EQ(window.cbObjectType->currentText(), "Tables");
    EXPECT_EQ(window.cbSchemaFilter->currentText(), "HR");
    EXPECT_EQ(window.edFilter->text(), "EMP");
    // The row is looked up again because the refresh loads the grants anew; the new row shows what
    // the server returned, not what was edited.
    const TGrantObjectRow& reloaded = *window.RowOf(Row(*window.tlObjPrivs, "EMP"));
    EXPECT_EQ(reloaded.Cell(Privilege::Select), CellState::Granted);
    EXPECT_EQ(reloaded.DisplayState(Privilege::Update), CellState::Granted);
    EXPECT_THAT(Grants("SCOTT"), testing::ElementsAre("SELECT NO", "UPDATE (SAL) NO"));
}

// Checks that a failed apply loses nothing: the edit stays pending and can be sent again without
// the user repeating it.
TEST_F(GrantManager, AGrantThatTheServerRefusesIsShownStaysPendingAndGoesOutOnceWithTheNextApply)
{
    TfmGrantManager& window = OpenOnEmp();
    TGrantObjectRow& emp = *window.RowOf(Row(*window.tlObjPrivs, "EMP"));
    ASSERT_TRUE(window.Model().SetCell(emp, Privilege::Select, CellState::Granted));
    // The pattern matches the grant and the last argument limits the failure to one time, so the
    // first apply fails and the second goes through.
    Sandbox.Fail("GRANT SELECT%", 1031, "ORA-01031: insufficient privileges", 1);
    {
        // The dialog script lives only in this block. It must have been used up by the failed
        // apply, and the second apply below runs without one.
        TDialogScript dialogs;
        dialogs.ExpectMessage("ORA-01031");
        EXPECT_FALSE(window.CompileObject());
        EXPECT_TRUE(dialogs.IsDone());
    }
    EXPECT_TRUE(window.Model().IsModified());
    EXPECT_TRUE(Grants("SCOTT").isEmpty());
    Sandbox.ClearJournal();
    ASSERT_TRUE(window.CompileObject());
    // Exactly one statement after the journal was cleared shows that the failed grant was not
    // queued a second time beside the pending one.
    EXPECT_THAT(GrantStatements(), testing::ElementsAre("GRANT SELECT ON HR.EMP TO SCOTT"));
    EXPECT_THAT(Grants("SCOTT"), testing::ElementsAre("SELECT NO"));
    EXPECT_FALSE(window.Model().IsModified());
}

// Oracle revokes a column privilege only from the whole table, never from a single column. Taking
// UPDATE from SAL therefore also takes it from ENAME, which has to be granted again.
TEST_F(GrantManager, RevokingOneColumnGrantsAgainWhatIsToStay)
{
    Sandbox.Execute("GRANT UPDATE (SAL, ENAME), INSERT ON HR.EMP TO HR_READER;");
    TfmGrantManager& window = OpenOnEmp("HR_READER", true);
    TGrantObjectRow& emp = *window.RowOf(Row(*window.tlObjPrivs, "EMP"));
    // The row holds entries only for the columns with grants: SAL and ENAME, but not EMPNO.
    ASSERT_EQ(emp.Columns.size(), 2u);
    EXPECT_EQ(emp.Cell(Privilege::Insert), CellState::Granted);
    // A role holds no grant option, on a column or on the table; a column takes only column privileges.
    EXPECT_FALSE(window.Model().SetColumnCell(emp, "SAL", Privilege::Update, CellState::WithGrantOption));
    EXPECT_FALSE(window.Model().SetCell(emp, Privilege::Insert, CellState::WithGrantOption));
    EXPECT_EQ(emp.Cell(Privilege::Insert), CellState::Granted);
    EXPECT_FALSE(window.Model().SetColumnCell(emp, "SAL", Privilege::Select, CellState::Granted));
    // This is the only edit that succeeds, so the statements below come from it alone and not from
    // the refused ones above.
    ASSERT_TRUE(window.Model().SetColumnCell(emp, "SAL", Privilege::Update, CellState::Revoked));
    Sandbox.ClearJournal();
    ASSERT_TRUE(window.CompileObject());
    // The order is essential: if the grant on ENAME went first, the revoke after it would remove
    // that one too. INSERT on the table is a different privilege and needs no statement.
    EXPECT_THAT(GrantStatements(), testing::ElementsAre("REVOKE UPDATE ON HR.EMP FROM HR_READER",
                                                        "GRANT UPDATE (ENAME) ON HR.EMP TO HR_READER"));
    EXPECT_THAT(Grants("HR_READER"), testing::ElementsAre("INSERT NO", "UPDATE (ENAME) NO"));
}

// The same rule seen from the table side: revoking UPDATE on the table also removes the separate
// grant on SAL, so that one is written again after the revoke.
TEST_F(GrantManager, RevokingATablePrivilegeKeepsItOnTheColumnsThatHoldIt)
{
    // UPDATE is held twice, on the table and on SAL, while SELECT is there to show that an
    // untouched privilege stays.
    Sandbox.Execute("GRANT SELECT, UPDATE ON HR.EMP TO HR_READER;");
    Sandbox.Execute("GRANT UPDATE (SAL) ON HR.EMP TO HR_READER;");
    TfmGrantManager& window = OpenOnEmp("HR_READER", true);
    TGrantObjectRow& emp = *window.RowOf(Row(*window.tlObjPrivs, "EMP"));
    ASSERT_EQ(emp.Cell(Privilege::Update), CellState::Granted);
    // The grantee is a role, so one double click leads from Granted straight to Revoked without
    // passing the grant option.
    DoubleClick(*window.tlObjPrivs, "EMP", ObjectColumn(Privilege::Update));
    EXPECT_EQ(emp.Cell(Privilege::Update), CellState::Revoked);
    // The cell shows what was done to the table, not what its column holds.
    EXPECT_EQ(window.tlObjPrivs->OnGetHint(*Row(*window.tlObjPrivs, "EMP"), ObjectColumn(Privilege::Update)),
              "Revoked");
    Sandbox.ClearJournal();
    ASSERT_TRUE(window.CompileObject());
    EXPECT_THAT(GrantStatements(), testing::ElementsAre("REVOKE UPDATE ON HR.EMP FROM HR_READER",
                                                        "GRANT UPDATE (SAL) ON HR.EMP TO HR_READER"));
    EXPECT_THAT(Grants("HR_READER"), testing::ElementsAre("SELECT NO", "UPDATE (SAL) NO"));
}

// The grants already loaded must not be written again when one other cell changes. REFERENCES is a
// privilege that columns can hold too, so its table grant must go out without a column list and
// without touching UPDATE (SAL).
TEST_F(GrantManager, ATableLevelChangeOfAColumnPrivilegeIsWrittenAndNothingElse)
{
    Sandbox.Execute("GRANT UPDATE (SAL) ON HR.EMP TO SCOTT;");
    Sandbox.Execute("GRANT SELECT, INSERT ON HR.EMP TO SCOTT;");
    TfmGrantManager& window = OpenOnEmp();
    TGrantObjectRow& emp = *window.RowOf(Row(*window.tlObjPrivs, "EMP"));
    ASSERT_TRUE(window.Model().SetCell(emp, Privilege::References, CellState::Granted));
    Sandbox.ClearJournal();
    ASSERT_TRUE(window.CompileObject());
    // One statement only: SELECT, INSERT and UPDATE (SAL) were held before and are unchanged, so
    // none of them is sent, and the dictionary still shows all three.
    EXPECT_THAT(GrantStatements(), testing::ElementsAre("GRANT REFERENCES ON HR.EMP TO SCOTT"));
    EXPECT_THAT(Grants("SCOTT"), testing::ElementsAre("INSERT NO", "REFERENCES NO", "SELECT NO", "UPDATE (SAL) NO"));
}

// A change of filter would take pending edits out of view, so the window asks first. Yes applies
// them and puts the filter back; No drops them and lets the new filter through.
TEST_F(GrantManager, ChangingTheFilterWithChangesAppliesThemAndStaysOrDropsThemAndGoes)
{
    // The window opened on a table shows tables of its schema.
    TfmGrantManager& window = OpenOnEmp();
    // The starting indexes are kept to tell later whether the box was put back.
    const int tables = window.cbObjectType->currentIndex();
    const int hr = window.cbSchemaFilter->currentIndex();
    ASSERT_EQ(window.cbObjectType->currentText(), "Tables");
    ASSERT_EQ(window.cbSchemaFilter->currentText(), "HR");
    // Box is the filter to change, Start its index before, Apply the answer to the question, and
    // Grants what the server must hold for SCOTT afterwards.
    struct Case {
        QComboBox* Box;
        int Start;
        bool Apply;
        QStringList Grants;
    } cases[] = {
        {window.cbObjectType, tables, true, {"REFERENCES NO"}},
        {window.cbSchemaFilter, hr, true, {"DELETE NO", "REFERENCES NO"}},
        {window.cbObjectType, tables, false, {"DELETE NO", "REFERENCES NO"}},
    };
    // One privilege for each pass. The passes build on each other: REFERENCES is applied, then
    // DELETE is added, then INSERT is dropped, so the last list equals the one before it.
    const Privilege granted[] = {Privilege::References, Privilege::Delete, Privilege::Insert};
    for (int at = 0; at < 3; ++at) {
        const Case& c = cases[at];
        // The row is still in the grid on the second and third pass only because the answer Yes
        // restored the filter.
        ASSERT_NE(Row(*window.tlObjPrivs, "EMP"), nullptr) << at;
        TGrantObjectRow& emp = *window.RowOf(Row(*window.tlObjPrivs, "EMP"));
        ASSERT_TRUE(window.Model().SetCell(emp, granted[at], CellState::Granted));
        // The script must be in place before the index changes, because the question is asked and
        // answered inside setCurrentIndex.
        TDialogScript dialogs;
        dialogs.ExpectMessage("Do you want to apply changes?", c.Apply ? ModalResult::Yes : ModalResult::No);
        // Picks an index that surely differs from the start: 0 normally, or 1 if the start was 0.
        // Setting the same index again would cause no change and no question.
        c.Box->setCurrentIndex(c.Start == 0 ? 1 : 0);
        EXPECT_TRUE(dialogs.IsDone()) << at;
        // Applied, the changes stay in view with the filter that shows them; dropped, the new filter is shown.
        EXPECT_EQ(c.Box->currentIndex(), c.Apply ? c.Start : (c.Start == 0 ? 1 : 0)) << at;
        EXPECT_EQ(Grants("SCOTT"), c.Grants) << at;
    }
}

// The window is closed and opened anew on each pass. DELETE is applied with Yes, INSERT is dropped
// with No, so both passes must end with DELETE alone.
TEST_F(GrantManager, ClosingWithChangesAsksAndAppliesThemOrDropsThem)
{
    for (const auto& [privilege, apply] : {std::pair(Privilege::Delete, true), std::pair(Privilege::Insert, false)}) {
        TfmGrantManager& window = OpenOnEmp();
        ASSERT_NE(Row(*window.tlObjPrivs, "EMP"), nullptr);
        ASSERT_TRUE(
            window.Model().SetCell(*window.RowOf(Row(*window.tlObjPrivs, "EMP")), privilege, CellState::Granted));
        TDialogScript dialogs;
        dialogs.ExpectMessage("Do you want to apply changes?", apply ? ModalResult::Yes : ModalResult::No);
        // Closing asks the question, and Settle lets the closing finish before the test looks for
        // the form; the next pass needs the window gone to start from a fresh one.
        window.close();
        Settle();
        EXPECT_TRUE(dialogs.IsDone()) << apply;
        EXPECT_EQ(FindFormOfClass<TfmGrantManager>(), nullptr) << apply;
        // The grant applied stays; the one dropped never reaches the server.
        EXPECT_EQ(Grants("SCOTT"), QStringList{"DELETE NO"}) << apply;
    }
}

// Quotes belong in the statements only. The grid and the model use the bare names, while the
// script quotes those with spaces or small letters and leaves HR and SCOTT as they are.
TEST_F(GrantManager, QuotesNamesThatNeedIt)
{
    // Two columns whose names differ only in case are two columns.
    Sandbox.Execute("CREATE TABLE HR.\"Pay Roll\" (\"net pay\" NUMBER, \"NET PAY\" NUMBER, ID NUMBER);");
    TfmGrantManager& window = Open({&Database, ObjectKind::Table, "Pay Roll", "HR"});
    window.SelectGrantee("SCOTT");
    ASSERT_THAT(window.tlObjPrivs->Texts(), testing::ElementsAre("Pay Roll"));
    // The name filter leaves a single row, so the first one is the table.
    TGrantObjectRow& table = window.Model().Rows().front();
    // A small letter name and a capital letter name get different privileges, so mixing up the two
    // columns would show in the statements.
    ASSERT_TRUE(window.Model().SetColumnCell(table, "net pay", Privilege::Update, CellState::Granted));
    ASSERT_TRUE(window.Model().SetColumnCell(table, "NET PAY", Privilege::Insert, CellState::Granted));
    ASSERT_TRUE(window.Model().SetCell(table, Privilege::Select, CellState::WithGrantOption));
    ASSERT_TRUE(window.CompileObject());
    // Three separate statements are expected, in any order, since none of them depends on another.
    EXPECT_THAT(GrantStatements(),
                testing::UnorderedElementsAre("GRANT UPDATE (\"net pay\") ON HR.\"Pay Roll\" TO SCOTT",
                                              "GRANT INSERT (\"NET PAY\") ON HR.\"Pay Roll\" TO SCOTT",
                                              "GRANT SELECT ON HR.\"Pay Roll\" TO SCOTT WITH GRANT OPTION"));
}

// Goes through the three pages in one session and applies once at the end. It also checks which
// actions are enabled for the page and the focused cell.
TEST_F(GrantManager, ChangesSystemPrivilegesAndRoles)
{
    TfmGrantManager& window = OpenOnEmp("HR");
    auto& privileges = window.Model().SystemPrivileges();
    // Returns a pointer to the row in the model itself, so later edits show through it. The name
    // must be in the list, as the result of the search is used without a check.
    const auto find = [](auto& rows, const QString& name) {
        return &*std::find_if(rows.begin(), rows.end(), [&](const TGrantRightRow& row) { return row.Name == name; });
    };
    // HR holds this privilege from the start. The double click further down depends on it, since
    // only from Granted does it lead to the option.
    EXPECT_EQ(find(privileges, "CREATE VIEW")->Granted, CellState::Granted);
    // Granting or revoking a whole row is for objects only.
    for (const bool objects : {true, false}) {
        // The actions follow the current page only after Update(), so it is called after each
        // switch.
        window.pcGrants->setCurrentWidget(objects ? window.tsObjGrants : window.tsSysPrivs);
        window.Actions()->Update();
        EXPECT_EQ(window.aGrantAll->isEnabled(), objects);
        EXPECT_EQ(window.aRevokeAll->isEnabled(), objects);
    }
    // A cell action is offered only where it would change the cell.
    window.pcGrants->setCurrentWidget(window.tsObjGrants);
    TTreeList& objects = *window.tlObjPrivs;
    objects.setFocus();
    // The cell actions work on the focused cell, so both the row and the privilege column are set,
    // and the grid itself has the keyboard focus.
    objects.SetFocusedNode(Row(objects, "EMP"), ObjectColumn(Privilege::Select));
    window.Actions()->Update();
    EXPECT_TRUE(window.aGrant->isEnabled());
    // After granting, only revoking changes the cell; after revoking, only granting does. The two
    // actions therefore swap their enabled state with each step.
    window.aGrant->trigger();
    window.Actions()->Update();
    EXPECT_FALSE(window.aGrant->isEnabled());
    EXPECT_TRUE(window.aRevoke->isEnabled());
    window.aRevoke->trigger();
    window.Actions()->Update();
    EXPECT_TRUE(window.aGrant->isEnabled());
    EXPECT_FALSE(window.aRevoke->isEnabled());
    window.pcGrants->setCurrentWidget(window.tsSysPrivs);
    // Granted becomes WithGrantOption. For system privileges and roles this same state stands for
    // the admin option, as the statement below shows.
    DoubleClick(*window.tlSysPrivs, "CREATE VIEW", 1);
    EXPECT_EQ(find(privileges, "CREATE VIEW")->Granted, CellState::WithGrantOption);
    window.pcGrants->setCurrentWidget(window.tsRoles);
    DoubleClick(*window.tlRoles, "HR_READER", 1);
    Sandbox.ClearJournal();
    ASSERT_TRUE(window.CompileObject());
    // Contains is used instead of a full list, because other statements may go out in the same
    // apply and this test makes no claim about them.
    EXPECT_THAT(GrantStatements(), testing::Contains("GRANT CREATE VIEW TO HR WITH ADMIN OPTION"));
    EXPECT_THAT(GrantStatements(), testing::Contains("GRANT HR_READER TO HR"));
    EXPECT_EQ(
        Sandbox.Value("SELECT ADMIN_OPTION FROM DBA_SYS_PRIVS WHERE GRANTEE = 'HR' AND PRIVILEGE = 'CREATE VIEW'"),
        "YES");

    // A role is not offered to itself.
    window.SelectGrantee("HR_READER", true);
    EXPECT_EQ(Row(*window.tlRoles, "HR_READER"), nullptr);
}

// Each case is one change of state: the grant to start from, if any, the state to set, and the
// ADMIN_OPTION values expected afterwards. An empty list means that the grant itself is gone.
TEST_F(GrantManager, TheAdminOptionOfAPrivilegeOrARoleIsTakenBackAsWellAsGiven)
{
    struct Case {
        bool Role;
        const char* Name;
        const char* Before;
        CellState To;
        QStringList After;
    } cases[] = {
        {false, "CREATE VIEW", nullptr, CellState::WithGrantOption, {"YES"}},
        {false, "CREATE VIEW", "GRANT CREATE VIEW TO HR WITH ADMIN OPTION", CellState::Granted, {"NO"}},
        {true, "HR_READER", nullptr, CellState::WithGrantOption, {"YES"}},
        {true, "HR_READER", "GRANT HR_READER TO HR WITH ADMIN OPTION", CellState::Granted, {"NO"}},
        {true, "HR_READER", "GRANT HR_READER TO HR WITH ADMIN OPTION", CellState::Revoked, {}},
    };
    // Starts on another grantee so that selecting HR inside the loop is a real change and loads
    // the grant just made by SQL.
    TfmGrantManager& window = OpenOnEmp("SCOTT");
    for (const Case& c : cases) {
        if (c.Before)
            Sandbox.Execute(c.Before);
        // Must come after the SQL above, or the model would start from the grants as they were
        // before it.
        window.SelectGrantee("HR");
        auto& rows = c.Role ? window.Model().Roles() : window.Model().SystemPrivileges();
        const auto row =
            std::find_if(rows.begin(), rows.end(), [&](const TGrantRightRow& row) { return row.Name == c.Name; });
        ASSERT_NE(row, rows.end()) << c.Name;
        // In Oracle a plain GRANT does not remove an admin option already held; the right has to
        // be revoked and granted again. Going from the option to Granted is thus more than one
        // plain statement, and the dictionary is the proof that it worked.
        window.Model().SetRight(*row, c.To);
        ASSERT_TRUE(window.CompileObject()) << c.Name;
        const QString query =
            c.Role ? "SELECT ADMIN_OPTION FROM DBA_ROLE_PRIVS WHERE GRANTEE = 'HR' AND GRANTED_ROLE = '%s'"
                   : "SELECT ADMIN_OPTION FROM DBA_SYS_PRIVS WHERE GRANTEE = 'HR' AND PRIVILEGE = '%s'";
        EXPECT_EQ(Sandbox.Column(Format(query, c.Name)), c.After) << c.Name << " " << int(c.To);
        // Leaves HR so that the next pass loads its rights again; nothing is pending here, so no
        // question is asked.
        window.SelectGrantee("SCOTT");
    }
}

// Guards against an option being lost on the way: it must be loaded, be shown, and survive an
// apply that was caused by a different right.
TEST_F(GrantManager, AnAdminOptionHeldIsShownAndKeptWhenSomethingElseChanges)
{
    struct Case {
        bool Role;
        const char* Name;
        const char* Query;
    } cases[] = {
        {false, "CREATE VIEW",
         "SELECT ADMIN_OPTION FROM DBA_SYS_PRIVS WHERE GRANTEE = 'HR' AND PRIVILEGE = 'CREATE VIEW'"},
        {true, "HR_READER",
         "SELECT ADMIN_OPTION FROM DBA_ROLE_PRIVS WHERE GRANTEE = 'HR' AND GRANTED_ROLE = 'HR_READER'"},
    };
    // Both grants are made before the window opens, so they are part of what is loaded for HR.
    Sandbox.Execute("GRANT CREATE VIEW TO HR WITH ADMIN OPTION;");
    Sandbox.Execute("GRANT HR_READER TO HR WITH ADMIN OPTION;");
    TfmGrantManager& window = OpenOnEmp("HR");
    for (const Case& c : cases) {
        // Privileges and roles sit in different grids, but both show their state in column 1 and
        // use the same hint text.
        TTreeList& grid = c.Role ? *window.tlRoles : *window.tlSysPrivs;
        ASSERT_NE(Row(grid, c.Name), nullptr) << c.Name;
        EXPECT_EQ(grid.OnGetHint(*Row(grid, c.Name), 1), "Granted with grant option") << c.Name;
    }
    // Another right changes, and those held with the option are written back as they were.
    window.pcGrants->setCurrentWidget(window.tsSysPrivs);
    DoubleClick(*window.tlSysPrivs, "CREATE SYNONYM", 1);
    ASSERT_TRUE(window.CompileObject());
    for (const Case& c : cases)
        EXPECT_EQ(Sandbox.Value(c.Query), "YES") << c.Name;
}

// Unlike the grant option on objects, the admin option may go to a role. Both ways of choosing it
// are tried for a privilege and for a role, by double clicks and from the list of the cell.
TEST_F(GrantManager, ARoleMayBeGivenTheAdminOptionOfAPrivilegeOrARole)
{
    Sandbox.Execute("CREATE ROLE R_ONE");
    Sandbox.Execute("CREATE ROLE R_TWO");
    const QString option = "Granted with grant option";
    struct Case {
        bool Role;
        const char* Name;
        bool DoubleClicks;
    } cases[] = {
        {false, "CREATE VIEW", true},
        {false, "CREATE SYNONYM", false},
        {true, "R_ONE", true},
        {true, "R_TWO", false},
    };
    // The new roles are created before the window opens so that the roles page can list them.
    TfmGrantManager& window = OpenOnEmp("HR_READER", true);
    for (const Case& c : cases) {
        TTreeList& grid = c.Role ? *window.tlRoles : *window.tlSysPrivs;
        window.pcGrants->setCurrentWidget(c.Role ? window.tsRoles : window.tsSysPrivs);
        ASSERT_NE(Row(grid, c.Name), nullptr) << c.Name;
        if (c.DoubleClicks) {
            // The first double click gives Granted and the second the option. The pause keeps the
            // grid from taking the second one as a continuation of the first.
            DoubleClick(grid, c.Name, 1);
            QTest::qWait(QApplication::doubleClickInterval() + 100);
            DoubleClick(grid, c.Name, 1);
        } else {
            // The list must offer the option even though the grantee is a role; posting it then
            // does the same as choosing it.
            EXPECT_TRUE(grid.Column(1).OnGetItems(*Row(grid, c.Name)).contains(option)) << c.Name;
            grid.PostValue(*Row(grid, c.Name), 1, option);
        }
        EXPECT_EQ(grid.OnGetHint(*Row(grid, c.Name), 1), option) << c.Name;
    }
    // All four changes go out in a single apply, two privileges and two roles together.
    ASSERT_TRUE(window.CompileObject());
    for (const Case& c : cases) {
        const QString query =
            c.Role ? "SELECT ADMIN_OPTION FROM DBA_ROLE_PRIVS WHERE GRANTEE = 'HR_READER' AND GRANTED_ROLE = '%s'"
                   : "SELECT ADMIN_OPTION FROM DBA_SYS_PRIVS WHERE GRANTEE = 'HR_READER' AND PRIVILEGE = '%s'";
        EXPECT_EQ(Sandbox.Value(Format(query, c.Name)), "YES") << c.Name;
    }
}

// The column grid tells a grant taken back from one never held: SAL shows "Revoked" until the
// apply, while ENAME stays blank.
TEST_F(GrantManager, AColumnPrivilegeTakenBackShowsAsRevokedUntilApplied)
{
    Sandbox.Execute("GRANT UPDATE (SAL) ON HR.EMP TO SCOTT;");
    TfmGrantManager& window = OpenOnEmp();
    window.tlObjPrivs->SetFocusedNode(Row(*window.tlObjPrivs, "EMP"), 1);
    window.ShowColumnPrivileges();
    TTreeList& columns = *window.tlColumnsPrivs;
    EXPECT_EQ(columns.OnGetHint(*Row(columns, "SAL"), 3), "Granted");
    // Column 3 is Update. The value is posted as the text that the list shows for the state.
    columns.PostValue(*Row(columns, "SAL"), 3, "Revoked");
    EXPECT_EQ(columns.OnGetHint(*Row(columns, "SAL"), 3), "Revoked");
    // A column that never held the privilege shows nothing.
    EXPECT_EQ(columns.OnGetHint(*Row(columns, "ENAME"), 3), "");
    // SAL was the only column with a grant, so nothing has to be granted again and the server ends
    // with no grants at all.
    ASSERT_TRUE(window.CompileObject());
    EXPECT_THAT(Grants("SCOTT"), testing::IsEmpty());
}

// The column counterpart of the admin option test: the option is reduced to a plain grant, removed
// together with the grant, or added to a plain grant.
TEST_F(GrantManager, AColumnGrantOptionIsTakenBackAsWellAsGiven)
{
    struct Case {
        const char* Before;
        CellState To;
        QStringList After;
    } cases[] = {
        {"GRANT UPDATE (SAL) ON HR.EMP TO SCOTT WITH GRANT OPTION", CellState::Granted, {"UPDATE (SAL) NO"}},
        {"GRANT UPDATE (SAL) ON HR.EMP TO SCOTT WITH GRANT OPTION", CellState::Revoked, {}},
        {"GRANT UPDATE (SAL) ON HR.EMP TO SCOTT", CellState::WithGrantOption, {"UPDATE (SAL) YES"}},
    };
    // Opens on HR so that each later switch to SCOTT reads the grant that the case has just made.
    TfmGrantManager& window = OpenOnEmp("HR");
    for (const Case& c : cases) {
        Sandbox.Execute(c.Before);
        window.SelectGrantee("SCOTT");
        // The row is fetched on each pass, after the grantee was selected, so it carries that
        // grantee's grants.
        TGrantObjectRow& emp = *window.RowOf(Row(*window.tlObjPrivs, "EMP"));
        ASSERT_TRUE(window.Model().SetColumnCell(emp, "SAL", Privilege::Update, c.To));
        // The table row shows the column's new state at once.
        if (c.To != CellState::Revoked)
            EXPECT_EQ(emp.DisplayState(Privilege::Update), c.To);
        ASSERT_TRUE(window.CompileObject());
        EXPECT_EQ(Grants("SCOTT"), c.After) << c.Before << " " << int(c.To);
        // Clears the way for the next case. Oracle reports an error when a privilege that is not
        // held is revoked, so this is skipped when the case has already removed it.
        if (!c.After.isEmpty())
            Sandbox.Execute("REVOKE UPDATE ON HR.EMP FROM SCOTT");
        window.SelectGrantee("HR");
    }
}

// EMPLOYEES passes the name filter but has no grant for SCOTT, so it is the row that must go and
// come back.
TEST_F(GrantManager, GrantedOnlyHidesTheObjectsWithoutGrantsAndShowsThemAgainWhenCleared)
{
    Sandbox.Execute("GRANT SELECT ON HR.EMP TO SCOTT;");
    TfmGrantManager& window = OpenOnEmp();
    EXPECT_THAT(window.tlObjPrivs->Texts(), testing::ElementsAre("EMP", "EMPLOYEES"));
    // The box is ticked and then cleared in the same window; the list must follow at once, without
    // a refresh.
    for (const bool only : {true, false}) {
        window.chGrantedOnly->setChecked(only);
        if (only)
            EXPECT_THAT(window.tlObjPrivs->Texts(), testing::ElementsAre("EMP"));
        else
            EXPECT_THAT(window.tlObjPrivs->Texts(), testing::ElementsAre("EMP", "EMPLOYEES"));
    }

    // Clearing the filter also clears "Granted only" and shows every object by its full name.
    window.chGrantedOnly->setChecked(true);
    // Starts from a ticked box and a filled filter so that each part of the reset is a visible
    // change.
    window.aClearFilter->trigger();
    EXPECT_FALSE(window.chGrantedOnly->isChecked());
    EXPECT_EQ(window.cbObjectType->currentIndex(), 0);
    EXPECT_EQ(window.cbSchemaFilter->currentIndex(), 0);
    EXPECT_TRUE(window.edFilter->text().isEmpty());
    EXPECT_NE(Row(*window.tlObjPrivs, "HR.EMPLOYEES"), nullptr);
    EXPECT_NE(Row(*window.tlObjPrivs, "HR.DEPARTMENTS"), nullptr);
}

TEST_F(GrantManager, TheNameFilterKeepsTheNamesOfItsSchemaThatStartWithIt)
{
    // A name that holds the text further on, or the same name in another schema, is not shown.
    Sandbox.Execute("CREATE TABLE HR.TEMP_EMP (ID NUMBER);");
    Sandbox.Execute("CREATE TABLE SCOTT.EMP_COPY (ID NUMBER);");
    // The two tables check one condition each: TEMP_EMP is in HR but does not start with EMP,
    // while EMP_COPY starts with it but belongs to SCOTT.
    TfmGrantManager& window = OpenOnEmp();
    EXPECT_THAT(window.tlObjPrivs->Texts(), testing::ElementsAre("EMP", "EMPLOYEES"));
}

// Saving a change to a system privilege must leave the default roles as they were, both the one
// that is default and the one that is not.
TEST_F(GrantManager, RolesShowWhichAreDefaultAndASaveKeepsThem)
{
    // The order counts: a role can be made default only once it is granted. Naming R_ONE alone in
    // the last statement makes R_TWO a role that is not default.
    for (const char* statement : {"CREATE ROLE R_ONE", "CREATE ROLE R_TWO", "GRANT R_ONE TO HR", "GRANT R_TWO TO HR",
                                  "ALTER USER HR DEFAULT ROLE R_ONE"})
        Sandbox.Execute(statement);
    TfmGrantManager& window = OpenOnEmp("HR");
    // Returns a copy of the row, enough for reading its flag. The role must be in the list.
    const auto role = [&](const QString& name) {
        auto& roles = window.Model().Roles();
        return *std::find_if(roles.begin(), roles.end(), [&](const TGrantRightRow& row) { return row.Name == name; });
    };
    EXPECT_TRUE(role("R_ONE").DefaultRole);
    EXPECT_FALSE(role("R_TWO").DefaultRole);
    window.pcGrants->setCurrentWidget(window.tsSysPrivs);
    // An edit on a different page gives the apply something to do without touching any role.
    DoubleClick(*window.tlSysPrivs, "CREATE VIEW", 1);
    ASSERT_TRUE(window.CompileObject());
    EXPECT_EQ(Sandbox.Value("SELECT DEFAULT_ROLE FROM DBA_ROLE_PRIVS WHERE GRANTEE = 'HR' AND GRANTED_ROLE = 'R_ONE'"),
              "YES");
    EXPECT_EQ(Sandbox.Value("SELECT DEFAULT_ROLE FROM DBA_ROLE_PRIVS WHERE GRANTEE = 'HR' AND GRANTED_ROLE = 'R_TWO'"),
              "NO");
}

// Only users have default roles. For a user the flag can be cleared and set again; for a role the
// cell cannot be edited and a change through the model is ignored.
TEST_F(GrantManager, ADefaultRoleIsClearedForAUserAndNeverSetForARole)
{
    for (const char* statement : {"CREATE ROLE R_ONE", "GRANT R_ONE TO HR", "GRANT R_ONE TO HR_READER"})
        Sandbox.Execute(statement);
    // Default is the value to set, Taken whether the window accepts it, and Stored what the
    // dictionary must say afterwards. Stored is not read for the refused case.
    struct Case {
        const char* Grantee;
        bool Role;
        bool Default;
        bool Taken;
        const char* Stored;
    } cases[] = {
        {"HR", false, false, true, "NO"}, {"HR", false, true, true, "YES"}, {"HR_READER", true, true, false, ""}};
    TfmGrantManager& window = OpenOnEmp();
    for (const Case& c : cases) {
        window.SelectGrantee(c.Grantee, c.Role);
        auto& roles = window.Model().Roles();
        const auto row =
            std::find_if(roles.begin(), roles.end(), [](const TGrantRightRow& row) { return row.Name == "R_ONE"; });
        ASSERT_NE(row, roles.end()) << c.Grantee;
        // For a role the cell is not applicable and cannot be edited.
        EXPECT_EQ(window.tlRoles->OnEditing(*Row(*window.tlRoles, "R_ONE"), 2), c.Taken) << c.Grantee;
        // Called even when the cell cannot be edited, to show that the model refuses by itself:
        // the flag stays false and nothing becomes modified.
        window.Model().SetDefaultRole(*row, c.Default);
        EXPECT_EQ(row->DefaultRole, c.Taken && c.Default) << c.Grantee;
        EXPECT_EQ(window.Model().IsModified(), c.Taken) << c.Grantee;
        // A refused change leaves nothing to apply, so the pass ends here.
        if (!c.Taken)
            continue;
        ASSERT_TRUE(window.CompileObject()) << c.Grantee;
        EXPECT_EQ(Sandbox.Value(Format("SELECT DEFAULT_ROLE FROM DBA_ROLE_PRIVS WHERE GRANTEE = '%s' AND "
                                       "GRANTED_ROLE = 'R_ONE'",
                                       c.Grantee)),
                  c.Stored)
            << c.Grantee << " " << c.Default;
        window.SelectGrantee("SCOTT");
    }
}

// The default role cell has two states only, so each double click switches between them instead of
// following the longer cycle of grants.
TEST_F(GrantManager, DoubleClicksOnTheDefaultRoleCellClearAndSetIt)
{
    // The role begins as a default role, so the first double click clears it.
    for (const char* statement : {"CREATE ROLE R_ONE", "GRANT R_ONE TO HR", "ALTER USER HR DEFAULT ROLE R_ONE"})
        Sandbox.Execute(statement);
    TfmGrantManager& window = OpenOnEmp("HR");
    window.pcGrants->setCurrentWidget(window.tsRoles);
    TTreeList& roles = *window.tlRoles;
    // A default role is set or cleared, never given with an option.
    roles.setFocus();
    roles.SetFocusedNode(Row(roles, "R_ONE"), 2);
    window.Actions()->Update();
    // The cell is already set, so only revoking would change it.
    EXPECT_FALSE(window.aGrantWithGrantOptions->isEnabled());
    EXPECT_FALSE(window.aGrant->isEnabled());
    EXPECT_TRUE(window.aRevoke->isEnabled());
    // First pass: the hint becomes empty and the server says NO. Second pass: the hint is
    // "Granted" and the server says YES.
    for (const auto& [hint, stored] : {std::pair("", "NO"), {"Granted", "YES"}}) {
        DoubleClick(roles, "R_ONE", 2);
        EXPECT_EQ(roles.OnGetHint(*Row(roles, "R_ONE"), 2), hint);
        ASSERT_TRUE(window.CompileObject());
        EXPECT_EQ(
            Sandbox.Value("SELECT DEFAULT_ROLE FROM DBA_ROLE_PRIVS WHERE GRANTEE = 'HR' AND GRANTED_ROLE = 'R_ONE'"),
            stored);
        window.pcGrants->setCurrentWidget(window.tsRoles);
        // Keeps the double click of the next pass apart from the one just made.
        QTest::qWait(QApplication::doubleClickInterval() + 100);
    }
}

// A user gets the user editor and a role gets the role editor, with the other one withheld. The
// action for the grant option also disappears for a role.
TEST_F(GrantManager, TheBarOffersTheEditorOfTheGranteesKindOnly)
{
    TfmGrantManager& window = OpenOnEmp();
    for (const bool role : {false, true}) {
        window.SelectGrantee(role ? "HR_READER" : "SCOTT", role);
        // The state of the bar follows the grantee only after Update().
        window.Actions()->Update();
        EXPECT_EQ(window.ngGeneral->ItemOf(window.aEditUser)->Withheld(), role);
        EXPECT_EQ(window.ngGeneral->ItemOf(window.aEditRole)->Withheld(), !role);
        EXPECT_EQ(window.aGrantWithGrantOptions->isVisible(), !role);
    }
}

// Tries every way to the grant option for a user and for a role: the action, the list of the cell,
// double clicks and the column grid. The user gets it by each of them, the role by none.
TEST_F(GrantManager, OnlyAUserCanBeGivenTheGrantOptionOfAnObjectOrAColumn)
{
    const QString option = "Granted with grant option";
    // Cycled is the state after two double clicks from Revoked, and After is what the server must
    // hold once everything is applied.
    struct Case {
        const char* Grantee;
        bool Role;
        CellState Cycled;
        QStringList After;
    } cases[] = {
        {"SCOTT", false, CellState::WithGrantOption, {"SELECT YES", "UPDATE (SAL) YES"}},
        {"HR_READER", true, CellState::Revoked, {"UPDATE (SAL) NO"}},
    };
    TfmGrantManager& window = OpenOnEmp();
    for (const Case& c : cases) {
        // The grant on SAL is made before the grantee is selected, so the column is loaded as held
        // without the option.
        Sandbox.Execute(Format("GRANT UPDATE (SAL) ON HR.EMP TO %s", c.Grantee));
        window.SelectGrantee(c.Grantee, c.Role);
        TTreeList& objects = *window.tlObjPrivs;
        const TGrantObjectRow& emp = *window.RowOf(Row(objects, "EMP"));
        const int select = ObjectColumn(Privilege::Select);

        // The action and the cell's list offer the option to a user only, and choosing it anyway changes nothing.
        objects.setFocus();
        objects.SetFocusedNode(Row(objects, "EMP"), select);
        window.Actions()->Update();
        EXPECT_EQ(window.aGrantWithGrantOptions->isEnabled(), !c.Role) << c.Grantee;
        EXPECT_EQ(objects.Column(select).OnGetItems(*Row(objects, "EMP")).contains(option), !c.Role) << c.Grantee;
        // The action is disabled for a role, so triggering it has no effect and the cell stays
        // Empty; for a user the cell takes the option.
        window.aGrantWithGrantOptions->trigger();
        EXPECT_EQ(emp.Cell(Privilege::Select), c.Role ? CellState::Empty : CellState::WithGrantOption) << c.Grantee;
        // Puts both grantees on the same state, so that the double clicks below start from Revoked
        // in either case.
        objects.PostValue(*Row(objects, "EMP"), select, "Revoked");
        EXPECT_EQ(emp.Cell(Privilege::Select), CellState::Revoked) << c.Grantee;

        // Double clicks go from granted to the option for a user, and on to revoked for a role.
        DoubleClick(objects, "EMP", select);
        EXPECT_EQ(emp.Cell(Privilege::Select), CellState::Granted) << c.Grantee;
        QTest::qWait(QApplication::doubleClickInterval() + 100);
        DoubleClick(objects, "EMP", select);
        EXPECT_EQ(emp.Cell(Privilege::Select), c.Cycled) << c.Grantee;

        // A column held without the option gets it for a user and stays as it is for a role.
        objects.SetFocusedNode(Row(objects, "EMP"), 1);
        window.ShowColumnPrivileges();
        TTreeList& columns = *window.tlColumnsPrivs;
        columns.PostValue(*Row(columns, "SAL"), 3, option);
        // The table has no UPDATE grant of its own, so the state shown comes from SAL alone.
        EXPECT_EQ(emp.DisplayState(Privilege::Update), c.Role ? CellState::Granted : CellState::WithGrantOption)
            << c.Grantee;

        ASSERT_TRUE(window.CompileObject()) << c.Grantee;
        // SCOTT ends with the option on both. HR_READER ends with its old column grant only, since
        // its SELECT cell went back to Revoked before the apply.
        EXPECT_EQ(Grants(c.Grantee), c.After) << c.Grantee;
        Sandbox.Execute(Format("REVOKE ALL ON HR.EMP FROM %s", c.Grantee));
    }
}

// Leaving a grantee with pending edits asks one question. The test answers No on the first pass
// and Yes on the second, from the same starting edit.
TEST_F(GrantManager, SwitchingTheGranteeWithPendingEditsAsksOnce)
{
    TfmGrantManager& window = OpenOnEmp();
    for (const auto& [answer, statements] : {std::pair(ModalResult::No, QStringList()),
                                             {ModalResult::Yes, QStringList{"GRANT SELECT ON HR.EMP TO SCOTT"}}}) {
        // SELECT is not held on either pass, because the first pass drops the edit; the double
        // click therefore gives Granted both times.
        DoubleClick(*window.tlObjPrivs, "EMP", ObjectColumn(Privilege::Select));
        Sandbox.ClearJournal();
        {
            // The script covers only the switch to HR. The later return to SCOTT happens with
            // nothing pending and must not ask again.
            TDialogScript dialogs;
            dialogs.ExpectMessage("Some grants have been changed. Do you want to apply changes?", answer);
            window.SelectGrantee("HR");
        }
        // No sends nothing at all, and Yes sends the one pending grant.
        EXPECT_EQ(GrantStatements(), statements);
        EXPECT_FALSE(window.Model().IsModified());
        // Yes applies and stays with the grantee; No drops the edits and moves on.
        EXPECT_EQ(window.cbGrantee->currentText(), answer == ModalResult::Yes ? "SCOTT" : "HR");
        // After No this goes back to SCOTT for the next pass; after Yes SCOTT is already the
        // grantee.
        window.SelectGrantee("SCOTT");
    }
}

// Uses a second connection, made as HR, whose rights do not reach the dictionary views. The window
// still opens, but offers users only and keeps to the object grants page.
TEST_F(GrantManager, WithoutTheDictionaryViewsOnlyObjectGrantsCanBeShown)
{
    TOraDatabase& hr = Register("HR", Sandbox);
    RegisterSandbox(hr, Sandbox, "HR", "hr");
    hr.ConnectOrThrow();
    // The key names no object, so no grantee is chosen by the test and the window has to pick the
    // first one itself.
    ShowGrantManager({&hr, ObjectKind::None});
    TfmGrantManager& window = *FindFormOfClass<TfmGrantManager>();
    // The grantees are the users only, and the first of them is shown.
    ASSERT_GT(window.tlUsers->Count(), 0);
    EXPECT_EQ(window.tlUsers->FindNode([](const TTreeNode& node) { return node.Kind() == ObjectKind::Role; }), nullptr);
    EXPECT_EQ(window.tlUsers->FocusedNode(), window.tlUsers->Node(0));
    ASSERT_NE(window.Model().Grantee(), nullptr);
    EXPECT_EQ(window.Model().Grantee()->GetName(), window.tlUsers->Node(0)->Text());
    TDialogScript dialogs;
    // The switch to the roles page is answered with this message and refused: SetActivePage
    // returns false and the page does not change.
    dialogs.ExpectMessage("Insufficient privileges to perform this action");
    EXPECT_FALSE(window.pcGrants->SetActivePage(window.tsRoles));
    EXPECT_EQ(window.pcGrants->ActivePage(), window.tsObjGrants);
}

// Takes a picture of the window with three kinds of cells in view: the option on SELECT and
// INSERT, and a column grant on UPDATE that marks the table cell.
TEST_F(GalleryGrantManager, TheGrantManagerShowsTheGrantsOfAUser)
{
    Sandbox.Execute("GRANT SELECT, INSERT ON HR.EMP TO SCOTT WITH GRANT OPTION;");
    Sandbox.Execute("GRANT UPDATE (SAL) ON HR.EMP TO SCOTT;");
    TfmGrantManager& window = OpenOnEmp();
    // A set size keeps the picture the same from run to run.
    window.resize(1100, 640);
    // The column grid shows the focused row, so EMP is focused before it is opened.
    window.tlObjPrivs->SetFocusedNode(Row(*window.tlObjPrivs, "EMP"), 1);
    window.ShowColumnPrivileges();
    SavePicture(window, "services-grant-manager");
}

// Opened with a database only, since the picture is about the roles page and needs no object.
TEST_F(GalleryGrantManager, TheGrantManagerShowsTheRolesOfARole)
{
    Sandbox.Execute("GRANT SELECT_CATALOG_ROLE TO HR_READER;");
    TfmGrantManager& window = Open({&Database, ObjectKind::None});
    window.SelectGrantee("HR_READER", true);
    window.pcGrants->SetActivePage(window.tsRoles);
    window.resize(900, 520);
    SavePicture(window, "services-grant-manager-roles");
}

// The column depends on the version of the server and not only on the object type: before release
// 10 it stays hidden even under "All objects", where otherwise all columns show.
TEST_F(GrantManager, TheFlashbackColumnComesWithRelease10)
{
    for (const auto& [version, shown] : {std::pair{"9.2.0.1.0", false}, {"10.1.0.2.0", true}}) {
        // The version is set before reconnecting, so the new connection is made to a server that
        // reports it.
        Sandbox.SetVersion(version);
        Reconnect();
        TfmGrantManager& window = OpenOnEmp();
        // Index 0 is all objects and index 1 is tables. Select is checked along with it to show
        // that the other columns are not affected.
        for (const int type : {0, 1}) {
            window.cbObjectType->setCurrentIndex(type);
            EXPECT_EQ(window.tlObjPrivs->Column(ObjectColumn(Privilege::Flashback)).Visible(), shown)
                << version << " " << type;
            EXPECT_TRUE(window.tlObjPrivs->Column(ObjectColumn(Privilege::Select)).Visible()) << version;
        }
        // Only one window exists at a time, so it is closed completely here; otherwise the next
        // pass would get the window opened under the old version.
        window.close();
        Settle();
    }
}

} // namespace
} // namespace quillon
