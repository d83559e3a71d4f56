/*
 * Checks the query builder by driving it and comparing the SQL it writes, from the bare page tree
 * up to the whole control and the files it stores. A control test builds a TBuilder, whose
 * questions about columns go to Fields and the schema in Columns, then acts on the diagram, the
 * clause panels, menus or simulated keys and mouse. The result is read back with GetSQL, mostly
 * through NormalizeText, so layout seldom matters. Questions to the user are answered beforehand
 * through TScriptedMessages or TDialogScript. Reading new text rebuilds pages and boxes, so many
 * tests fetch them again after SetSQL instead of keeping old references.
 */
#include "controls/support/dialog_script.h"
#include "controls/support/gallery.h"
#include "foundation/ini_file.h"
#include "foundation/support/scripted_messages.h"
#include "platform/registry.h"
#include "querybuilder/control/case_editor.h"
#include "querybuilder/control/diagram_file.h"
#include "querybuilder/control/query_builder.h"
#include "querybuilder/model/quoting.h"
#include "querybuilder/oracle/oracle_dialect.h"
#include "support/testing.h"

#include <functional>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDrag>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

using namespace quillon;
using namespace quillon::test;

namespace {

// The schema that the tests rely on. Keys are in upper case because Fields looks names up after
// toUpper. The column order shows in boxes, in the field tree and in an INSERT without a column
// list. EMP has no JOB, COMM or MGR here, and several tests count on that; adding one would turn
// an expected error into a valid query. FLAGS has a column whose name begins with the letters of
// SELECT, CASED one that needs quotes, and EMP_OF has two input parameters.
const QHash<QString, std::vector<TQBFieldInfo>>& Columns()
{
    // Built on the first call and kept until the program ends, so the reference returned here and
    // the iterators that Fields takes from it stay valid. Being const, the hash is not detached by
    // a lookup either.
    static const QHash<QString, std::vector<TQBFieldInfo>> columns{
        {"EMP",
         {{"EMPNO", TFieldType::ftFloat},
          {"ENAME", TFieldType::ftString},
          {"SAL", TFieldType::ftFloat},
          {"DEPTNO", TFieldType::ftFloat}}},
        {"DEPT", {{"DEPTNO", TFieldType::ftFloat}, {"DNAME", TFieldType::ftString}, {"LOC", TFieldType::ftString}}},
        {"BONUS", {{"ENAME", TFieldType::ftString}, {"JOB", TFieldType::ftString}, {"SAL", TFieldType::ftFloat}}},
        {"FLAGS", {{"SELECTED_FLAG", TFieldType::ftString}}},
        {"CASED", {{"Name", TFieldType::ftString}, {"ID", TFieldType::ftFloat}}},
        {"EMP_OF",
         {{"EMPNO", TFieldType::ftFloat},
          {"ENAME", TFieldType::ftString},
          {"P_DEPTNO", TFieldType::ftInteger, TParamType::ptInput},
          {"P_JOB", TFieldType::ftString, TParamType::ptInput}}},
    };
    return columns;
}

/// The host's answer: the columns of a table, or of a query text by its select list.
bool Fields(const QString& name, std::vector<TQBFieldInfo>& fields)
{
    // Any name holding the letters SELECT, in any case, is taken for a query text. No key in
    // Columns may therefore contain them, or its table would be parsed as a statement instead of
    // being looked up.
    if (name.contains("SELECT", Qt::CaseInsensitive)) {
        // The text is parsed in a tree of its own, so the control that is asking for columns is
        // not touched while it waits for the answer.
        TQBQueryTree tree(OracleParserFactory(qbooUseAnsiJoin));
        tree.SetSQL(name);
        // A column goes by its alias if it has one, otherwise by its plain name: "SELECT
        // EMP.ENAME, EMP.SAL AS S FROM EMP" gives ENAME and S. The type is reported as string for
        // each of them. This branch appends to the vector, while the table branch below replaces
        // its content.
        for (const TQBFieldDef* field : tree.Main().Tables->FieldsByOrder())
            fields.push_back({field->GetAlias().isEmpty() ? field->Name : field->GetAlias(), TFieldType::ftString});
        return true;
    }
    // The lookup ignores case. An unknown name returns false and leaves the vector alone; that is
    // the answer for DUAL, NOWHERE or T, and the control then draws no box for such a table.
    const auto found = Columns().find(name.toUpper());
    if (found == Columns().end())
        return false;
    fields = *found;
    return true;
}

/// Brings a page's tab to the front, as a click on it does, and gives the panel it shows.
template <typename Panel>
Panel& ShowPanel(TCustomQueryBuilder& page, Panel* (TCustomQueryBuilder::*panel)() const)
{
    // The getter comes in as a pointer to member, so the panel's type is deduced and the caller
    // gets, say, a TQBSelectPanel& without a cast. Making the tab current runs whatever the page
    // does on a change of tab, which a plain call of the getter would skip.
    page.PageCtrl()->setCurrentWidget((page.*panel)());
    return *(page.*panel)();
}

/// The captions of the clause tabs that a page shows, in their order.
QStringList VisibleTabs(const TCustomQueryBuilder& page)
{
    QStringList tabs;
    for (int i = 0; i < page.PageCtrl()->count(); ++i) {
        // A hidden tab keeps its index in a QTabWidget and is still counted by count(), so
        // visibility has to be asked index by index. An INSERT, for example, leaves just "Data" in
        // the result.
        if (page.PageCtrl()->isTabVisible(i))
            tabs << page.PageCtrl()->tabText(i);
    }
    return tabs;
}

/// Opens the editor of a grid's cell as a double click does, and gives its combo, or null for a plain line.
QComboBox* OpenCellEditor(QTableWidget& grid, int row, int column)
{
    // The delegate creates its editor as a child of the viewport, and findChild returns the first
    // combo it meets there. An earlier editor that is still waiting to be deleted could be found
    // in its place, which is why CommitCellEditor waits until its combo is gone. The cell must
    // have an item, since editItem is given the result of item().
    grid.setCurrentCell(row, column);
    grid.editItem(grid.item(row, column));
    return grid.viewport()->findChild<QComboBox*>();
}

/// Chooses a text in an open editor and lets it go with Enter, as the user does; the grid's edit is handed on after
/// the editor has closed.
void CommitCellEditor(QComboBox& combo, const QString& text)
{
    // In an editable combo this puts in the text as typed. In a fixed list it selects the item
    // with that text and changes nothing if there is none, so the text must then be one of the
    // choices.
    combo.setCurrentText(text);
    // The guarded pointer becomes null when the delegate's editor is destroyed. That is the signal
    // the loop waits for; a raw pointer could not tell.
    const QPointer<QComboBox> editor(&combo);
    QTest::keyClick(&combo, Qt::Key_Return);
    QElapsedTimer waited;
    waited.start();
    // Ends as soon as the editor is gone, and after ten seconds at the latest, so an editor that
    // refuses to close makes the test fail in its later checks and does not hang the run.
    while (editor && waited.elapsed() < 10000) {
        // Qt does not carry out a deleteLater posted at the current loop level from within
        // processEvents. The deferred deletions are therefore sent by hand; without this line the
        // wait would run to its time limit.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    // One more turn of the loop, so that work queued while the editor closed is done before the
    // caller reads the SQL.
    QCoreApplication::processEvents();
}

// The control under test with the settings the tests share: the Oracle parser with ANSI joins, so
// links are written as INNER JOIN ... ON, and the fixed schema as its host. The helpers below
// spare the tests the steps that a user's click would take.
struct TBuilder : TFullQueryBuilder {
    TBuilder() : TFullQueryBuilder(OracleParserFactory(qbooUseAnsiJoin))
    {
        // Set before any statement is read or table added, because a box gets its rows from this
        // callback; without an answer from the host no box is drawn.
        SetOnGetTableFields(Fields);
        // A fixed size, as several tests click or drop at set positions, such as (400, 300) in the
        // diagram or (300, 150) in the criteria, and expect empty space there.
        resize(900, 500);
    }
    QStringList Nodes() const
    {
        QStringList names;
        // The iterator goes depth first, a parent before its children, so a query with two derived
        // tables gives "Query 1", "A", "B". The comparisons in the tests thus check the order of
        // the nodes as well as their names.
        for (QTreeWidgetItemIterator it(QueryTree()); *it; ++it)
            names << (*it)->text(0);
        return names;
    }
    QStringList MenuItems(const QString& page)
    {
        QStringList names;
        // A menu is made anew for each request and belongs to the caller. The captions are copied
        // out before it is destroyed at the end of the function. The page name must exist, as the
        // menu is used without a null check.
        const std::unique_ptr<QMenu> menu = TreeMenu(page);
        for (QAction* action : menu->actions()) {
            if (!action->isSeparator())
                names << action->text();
        }
        return names;
    }
    void Tick(TCustomQueryBuilder& page, const QString& table, const QString& field)
    {
        // SetChecked alone already changes the page's query. The signal sent after it tells the
        // rest of the control, as a click would, so that for instance the parent's box of a
        // derived table gets the new column. Table and field must exist, since both lookups are
        // dereferenced at once.
        page.Diagram().SetChecked(*page.Diagram().FindTable(table)->FindItem(field), true);
        emit page.SQLChanged();
    }
    /// Shows the control with EMP drawn on its first page, and gives that page.
    TCustomQueryBuilder& ShowEmp()
    {
        // Shown first, as the cell editors, mouse positions and isVisible checks of the callers
        // need a control that is laid out on screen.
        show();
        TCustomQueryBuilder& page = *Page(0);
        page.Diagram().AddTable("EMP");
        emit page.SQLChanged();
        return page;
    }
    /// The first page on EMP, showing its selection, in whose empty last row each source is typed in turn.
    TQBSelectPanel& SelectionOfEmp(std::initializer_list<const char*> sources)
    {
        TCustomQueryBuilder& page = *Page(0);
        page.Diagram().AddTable("EMP");
        TQBSelectPanel& selection = ShowPanel(page, &TCustomQueryBuilder::SelectPanel);
        // The row count is read again for each source because every accepted one pushes the empty
        // row down. Three sources go into rows 0, 1 and 2 and leave four rows. An empty list just
        // gives the page with EMP drawn and nothing selected.
        for (const char* source : sources)
            selection.CellEdited(selection.Grid()->rowCount() - 1, TQBSelectPanel::scSource, source);
        return selection;
    }
};

/// The hot spot of a row by its index.
TQBCriterionPanel::THotSpot Spot(const TQBCriterionPanel& panel, int row, int index)
{
    // An index names the kind of a spot, not its position, and a row has only the spots that apply
    // to it: an EXISTS row has number, predicate and value. Values are addressed as spValue plus
    // their number, so the second value of a BETWEEN is spValue + 1.
    for (const TQBCriterionPanel::THotSpot& spot : panel.Spots(row)) {
        if (spot.Index == index)
            return spot;
    }
    // A non-fatal failure, as the fatal macros cannot be used in a function that returns a value.
    // The test goes on with an empty spot, and the message names the row and index that were
    // wanted.
    ADD_FAILURE() << "no spot " << index << " in row " << row;
    return {};
}

/// Chooses the item of a spot's menu by its caption.
void Choose(TQBCriterionPanel& panel, const TQBCriterionPanel::THotSpot& spot, const QString& caption)
{
    // The menu has to outlive the trigger, so it is held here. MenuFor may return null, for
    // example for the group word of a folded group; such a spot must not be passed in, because the
    // result is used unchecked.
    const std::unique_ptr<QMenu> menu = panel.MenuFor(spot);
    for (QAction* action : menu->actions()) {
        if (action->text() == caption) {
            action->trigger();
            // Leaves at once, since the command may have rebuilt the panel's rows and nothing here
            // should be looked at any more.
            return;
        }
    }
    // Reached when no caption matched. Listing what the menu did offer makes a renamed or withheld
    // item visible in the failure message.
    QStringList items;
    for (QAction* action : menu->actions())
        items << action->text();
    ADD_FAILURE() << "no item " << caption.toStdString() << " in " << items.join(u'|').toStdString();
}

} // namespace

// A page's name is made up of its number and the word that joins it to the union, so the name
// changes when either does. The checks here follow both through adding, switching and deleting,
// first in a union, then in nested subqueries.
TEST(QueryTree, NamesAndRenumbersItsPages)
{
    TQBQueryTree tree(OracleParserFactory(qbooUseAnsiJoin));
    tree.AddUnion();
    tree.AddUnion();
    EXPECT_EQ(tree.Page(1).Name, "Query 2 [union all]");
    EXPECT_EQ(tree.Page(2).Name, "Query 3 [union all]");
    // Switching off ALL changes the name from "[union all]" to "[union]". Names must therefore be
    // asked for again after such a change, as the next lookup would fail with the old one.
    tree.SetUnionAll(tree.Page(1), false);
    EXPECT_EQ(tree.Page(1).Name, "Query 2 [union]");
    // Pages are found by name without regard to case. With the second page gone, the third moves
    // up: it takes number 2 but keeps its own word, hence "Query 2 [union all]" where "[union]"
    // stood before.
    EXPECT_TRUE(tree.DeleteQuery("query 2 [UNION]"));
    ASSERT_EQ(tree.PageCount(), 2);
    EXPECT_EQ(tree.Page(1).Name, "Query 2 [union all]");
    EXPECT_EQ(tree.AddUnion().Name, "Query 3 [union all]");
    // A subquery of a part of the union is numbered after the part's name, without its union word.
    EXPECT_EQ(tree.AddSubquery(tree.Page(1)).Name, "Query 2.1");
    // The first page cannot be deleted, and an unknown name is refused in the same way, by
    // returning false.
    EXPECT_FALSE(tree.DeleteQuery("Query 1"));
    EXPECT_FALSE(tree.DeleteQuery("Query 9"));

    // Numbers are given depth first: column A's query is 1.1, column B's is 1.2 and the one inside
    // it 1.2.1.
    tree.SetSQL("SELECT (SELECT 1 FROM DUAL) A, (SELECT (SELECT 2 FROM DUAL) FROM DUAL) B FROM DUAL");
    QStringList names;
    for (int i = 0; i < tree.PageCount(); ++i)
        names << tree.Page(i).Name;
    EXPECT_EQ(names, QStringList({"Query 1", "Query 1.1", "Query 1.2", "Query 1.2.1"}));
    // Takes column A out of the statement along with its page. What was 1.2 becomes 1.1, and the
    // prefix of its child follows, from 1.2.1 to 1.1.1.
    EXPECT_TRUE(tree.DeleteQuery("Query 1.1"));
    names.clear();
    for (int i = 0; i < tree.PageCount(); ++i)
        names << tree.Page(i).Name;
    EXPECT_EQ(names, QStringList({"Query 1", "Query 1.1", "Query 1.1.1"}));
    // Column A is gone from the select list and B stands alone. The columns of the inner queries
    // had no name of their own and are written with FIELD_1 in each query.
    EXPECT_EQ(NormalizeText(tree.GetSQL()),
              "SELECT (SELECT (SELECT 2 AS FIELD_1 FROM DUAL) AS FIELD_1 FROM DUAL) AS B FROM DUAL");
    // The next subquery of the first page takes the number after the last one still there, so 1.2
    // is given out again.
    EXPECT_EQ(tree.AddSubquery(tree.Page(0)).Name, "Query 1.2");
}

TEST(QueryTree, DeletingASubqueryDetachesWhatRefersToIt)
{
    TQBQueryTree tree(OracleParserFactory(qbooUseAnsiJoin));
    // Each entry holds a statement, the page to delete and the SQL that must remain. A condition
    // goes whole together with its subquery, an INSERT falls back to a VALUES list with NULL, and
    // a derived table takes along the columns selected from it; with none left the select list is
    // written as a star.
    for (const auto& [sql, page, left] : {
             std::tuple{"SELECT EMP.ENAME FROM EMP WHERE EMP.DEPTNO IN (SELECT DEPT.DEPTNO FROM DEPT) AND EMP.SAL > 0",
                        "Query 1.1", "SELECT EMP.ENAME FROM EMP WHERE EMP.SAL > 0"},
             std::tuple{"SELECT EMP.ENAME FROM EMP GROUP BY EMP.ENAME HAVING COUNT(*) > (SELECT COUNT(*) FROM DEPT)",
                        "Query 1.1", "SELECT EMP.ENAME FROM EMP GROUP BY EMP.ENAME"},
             std::tuple{"INSERT INTO DEPT (DEPTNO) SELECT EMP.DEPTNO FROM EMP", "Query 1.1",
                        "INSERT INTO DEPT( DEPTNO) VALUES( NULL)"},
             std::tuple{"SELECT A.X FROM (SELECT 1 X FROM DUAL) A, EMP", "A", "SELECT * FROM EMP"},
             // The pages under the deleted one go with it, at any depth.
             std::tuple{"SELECT EMP.ENAME FROM EMP WHERE EMP.DEPTNO IN (SELECT DEPT.DEPTNO FROM DEPT WHERE DEPT.LOC IN "
                        "(SELECT BONUS.ENAME FROM BONUS WHERE BONUS.JOB IN (SELECT EMP.JOB FROM EMP))) AND EMP.SAL > 0",
                        "Query 1.1", "SELECT EMP.ENAME FROM EMP WHERE EMP.SAL > 0"},
         }) {
        tree.SetSQL(sql);
        EXPECT_TRUE(tree.DeleteQuery(page)) << sql;
        // Exactly the main page may remain. In the last entry this covers three levels of nesting,
        // of which only the uppermost was named.
        EXPECT_EQ(tree.PageCount(), 1) << sql;
        EXPECT_EQ(NormalizeText(tree.GetSQL()), left) << sql;
    }
}

TEST(QueryTree, KeepsTheOrderOfTheFromListOverTheSelectList)
{
    TQBQueryTree tree(OracleParserFactory(qbooUseAnsiJoin));
    // The statements are already in the form the writer gives, down to the blank in "DUAL ) A", so
    // text and result can be compared directly. In each, the first selected column comes from a
    // table that is not first in FROM; building FROM from the select list would turn the order
    // round.
    for (const QString sql : {"SELECT DEPT.DNAME FROM EMP INNER JOIN DEPT ON (EMP.DEPTNO = DEPT.DEPTNO)",
                              "SELECT D.DNAME, E.ENAME FROM EMP E, DEPT D",
                              "SELECT A.X, EMP.ENAME FROM EMP, (SELECT 1 AS X FROM DUAL ) A"}) {
        tree.SetSQL(sql);
        EXPECT_EQ(NormalizeText(tree.GetSQL()), sql);
    }
}

TEST(QueryBuilder, AUnionGetsItsPageNameAndKeyword)
{
    // Declared before the control, so it is destroyed after it and still answers anything asked
    // while the control is being taken down.
    TScriptedMessages messages;
    TBuilder builder;
    EXPECT_EQ(builder.Nodes(), QStringList{"Query 1"});
    EXPECT_EQ(builder.StatementKinds(), QStringList({"Select", "Insert", "Update", "Delete"}));
    EXPECT_EQ(builder.MenuItems("Query 1"), QStringList{"Add union"});
    builder.Page(0)->Diagram().AddTable("EMP");
    builder.Tick(*builder.Page(0), "EMP", "ENAME");

    // "Add union" is the one item of this menu, as checked above, so front() is enough. The new
    // part becomes the current page, which the next lines rely on.
    builder.TreeMenu("Query 1")->actions().front()->trigger();
    ASSERT_EQ(builder.PageCount(), 2);
    TCustomQueryBuilder* second = builder.CurrentPage();
    EXPECT_EQ(second->QueryName, "Query 2 [union all]");
    EXPECT_EQ(builder.PageControl()->tabText(1), "Query 2 [union all]");
    // Once a union exists, the choice of statement kinds shrinks to Select; the other three are
    // offered again only for a single page.
    EXPECT_EQ(builder.StatementKinds(), QStringList{"Select"});
    second->Diagram().AddTable("DEPT");
    builder.Tick(*second, "DEPT", "DNAME");
    // The text of each part is kept as written, so the expected union can be put together from the
    // two and compared character by character, line ends included.
    const QString first = builder.Page(0)->Parser().GetSQL();
    const QString part = second->Parser().GetSQL();
    EXPECT_EQ(NormalizeText(first), "SELECT EMP.ENAME FROM EMP");
    EXPECT_EQ(NormalizeText(part), "SELECT DEPT.DNAME FROM DEPT");
    // The word stands on a line of its own with an empty line after it: part one, CR LF, "UNION
    // ALL", CR LF, CR LF, part two.
    EXPECT_EQ(builder.GetSQL(), first + "\r\nUNION ALL\r\n\r\n" + part);

    EXPECT_EQ(builder.MenuItems("Query 2 [union all]"), QStringList({"Add union", "Delete union", "Union All"}));
    // The temporary menu lives until the end of the full expression, so the action found in it can
    // still be asked here. Storing that action in a variable would leave it dangling on the next
    // line.
    EXPECT_TRUE(builder.TreeMenu("Query 2 [union all]")->findChild<QAction*>("actUnionAll")->isChecked());
    // The item toggles. Triggering it turns ALL off and renames the page, so the menus that follow
    // are requested for "Query 2 [union]".
    builder.TreeMenu("Query 2 [union all]")->findChild<QAction*>("actUnionAll")->trigger();
    EXPECT_EQ(builder.Nodes(), QStringList({"Query 1", "Query 2 [union]"}));
    EXPECT_FALSE(builder.TreeMenu("Query 2 [union]")->findChild<QAction*>("actUnionAll")->isChecked());
    EXPECT_EQ(builder.GetSQL(), first + "\r\nUNION\r\n\r\n" + part);

    // No keeps the union part; Yes deletes it.
    messages.Answers.push_back(ModalResult::No);
    // The question takes the answer queued just before. With No, both the page count and the text
    // must be as they were; the same command with Yes then deletes the part.
    builder.TreeMenu("Query 2 [union]")->findChild<QAction*>("actDeleteQuery")->trigger();
    EXPECT_EQ(builder.PageCount(), 2);
    EXPECT_EQ(builder.GetSQL(), first + "\r\nUNION\r\n\r\n" + part);
    messages.Answers.push_back(ModalResult::Yes);
    builder.TreeMenu("Query 2 [union]")->findChild<QAction*>("actDeleteQuery")->trigger();
    EXPECT_EQ(builder.Nodes(), QStringList{"Query 1"});
    EXPECT_EQ(builder.GetSQL(), first);
}

TEST(QueryBuilder, ANodeOfTheTreeOrATabChosenByTheUserShowsItsPage)
{
    TBuilder builder;
    builder.SetSQL("SELECT ENAME FROM EMP UNION SELECT DNAME FROM DEPT UNION SELECT LOC FROM DEPT");
    ASSERT_EQ(builder.PageCount(), 3);
    QTreeWidget& tree = *builder.QueryTree();
    // In this order each step goes to a different page, 2, then 0, then 1, so no check can pass
    // because the page was current already.
    for (const int page : {2, 0, 1}) {
        const QString name = builder.Page(page)->QueryName;
        const QList<QTreeWidgetItem*> found = tree.findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        tree.setCurrentItem(found.front());
        EXPECT_EQ(builder.CurrentPage(), builder.Page(page)) << name.toStdString();
    }
    for (const int page : {0, 2}) {
        // The other direction: choosing a tab has to move the tree's current node too, otherwise
        // tree and page would show different queries.
        builder.PageControl()->setCurrentIndex(page);
        EXPECT_EQ(builder.CurrentPage(), builder.Page(page)) << page;
        EXPECT_EQ(tree.currentItem()->text(0), builder.Page(page)->QueryName) << page;
    }
    // A right click on a node shows its page and opens its menu; on no node nothing happens.
    builder.show();
    const QTreeWidgetItem& second =
        *tree.findItems(builder.Page(1)->QueryName, Qt::MatchExactly | Qt::MatchRecursive)[0];
    QStringList opened;
    // Sends the context menu request for a position and notes what opened. The object names are
    // collected in "opened" while the menu is still there, as nothing of it can be relied on after
    // it has closed.
    const auto rightClick = [&](QPoint at) {
        // Queued before the request because an open popup runs its own event loop and would block
        // the test. The timer fires inside that loop, reads the actions and closes the menu so
        // that the request returns.
        QTimer::singleShot(0, [&] {
            if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                for (QAction* action : menu->actions())
                    opened << action->objectName();
                menu->close();
            }
        });
        emit tree.customContextMenuRequested(at);
        // If no menu opened, the timer is still waiting. It runs here, finds no popup and does
        // nothing, so it cannot fire later into another part of the test.
        QCoreApplication::processEvents();
    };
    rightClick(tree.visualItemRect(&second).center());
    EXPECT_EQ(builder.CurrentPage(), builder.Page(1));
    EXPECT_TRUE(opened.contains("actDeleteQuery")) << opened.join(u' ').toStdString();
    opened.clear();
    // A point just above the lower edge of the viewport, well below the three nodes, so there is
    // no item at this position.
    rightClick(QPoint(5, tree.viewport()->height() - 2));
    EXPECT_EQ(builder.CurrentPage(), builder.Page(1));
    EXPECT_TRUE(opened.isEmpty());
}

TEST(QueryBuilder, ANewUnionPartJoinsByTheWordThatTheSettingChooses)
{
    // Runs both settings on a fresh control each. The setting is made before AddUnion, since it
    // decides the word for parts added from then on; name, menu check mark and statement must
    // agree on it.
    for (const bool all : {true, false}) {
        TBuilder builder;
        builder.SetUnionAllByDefault(all);
        builder.Page(0)->Diagram().AddTable("EMP");
        builder.Tick(*builder.Page(0), "EMP", "ENAME");
        TCustomQueryBuilder& part = *builder.AddUnion();
        part.Diagram().AddTable("DEPT");
        builder.Tick(part, "DEPT", "DNAME");
        EXPECT_EQ(part.QueryName, all ? "Query 2 [union all]" : "Query 2 [union]");
        EXPECT_EQ(builder.TreeMenu(part.QueryName)->findChild<QAction*>("actUnionAll")->isChecked(), all);
        EXPECT_EQ(builder.GetSQL(), builder.Page(0)->Parser().GetSQL()
                                        + (all ? "\r\nUNION ALL\r\n\r\n" : "\r\nUNION\r\n\r\n")
                                        + part.Parser().GetSQL());
    }
}

TEST(QueryBuilder, NoSubqueryIsOfferedWhileAUnionExists)
{
    TBuilder builder;
    // Subqueries are allowed here, and for a single query the menu would then list "Add subquery".
    // The union suppresses it on both pages.
    builder.SetAllowFromSubqueries(true);
    builder.AddUnion();
    EXPECT_EQ(builder.MenuItems("Query 1"), QStringList{"Add union"});
    EXPECT_EQ(builder.MenuItems("Query 2 [union all]"), QStringList({"Add union", "Delete union", "Union All"}));
}

TEST(QueryBuilder, ASourceQueryOfSixtyOneCharactersIsShownCutAtSixty)
{
    TBuilder builder;
    // The shortest length that is cut. The source query has 61 characters, so one is taken away
    // and three dots are added: the label ends in "FROM DEPT, EM..." while the tooltip keeps the
    // full text.
    builder.SetSQL("INSERT INTO BONUS (ENAME) SELECT DEPT.LOC, EMP.EMPNO, EMP.ENAME, EMP.SAL FROM DEPT, EMP");
    TQBDataPanel& data = ShowPanel(*builder.Page(0), &TCustomQueryBuilder::DataPanel);
    data.Refresh();
    const QString query = "SELECT DEPT.LOC, EMP.EMPNO, EMP.ENAME, EMP.SAL FROM DEPT, EMP";
    // Guards the test data itself. If someone edits the statement and its length moves away from
    // 61, this fails first and says why.
    ASSERT_EQ(query.size(), 61);
    ASSERT_EQ(data.QueryLabel()->toolTip(), query);
    EXPECT_EQ(data.QueryLabel()->text(), query.first(60) + "...");
}

TEST(QueryBuilder, ADerivedTableIsAPageWhoseColumnsItsParentShows)
{
    TScriptedMessages messages;
    TBuilder builder;
    EXPECT_EQ(builder.MenuItems("Query 1"), QStringList{"Add union"});
    builder.SetAllowFromSubqueries(true);
    EXPECT_EQ(builder.MenuItems("Query 1"), QStringList({"Add union", "Add subquery"}));

    // Answers the question for the alias that adding a subquery asks. The alias becomes both the
    // name of the page and the name of the box in the parent.
    messages.TextAnswers.push_back("A");
    builder.TreeMenu("Query 1")->findChild<QAction*>("actAddSubquery")->trigger();
    ASSERT_EQ(builder.PageCount(), 2);
    EXPECT_EQ(builder.Nodes(), QStringList({"Query 1", "A"}));
    TCustomQueryBuilder& derived = *builder.PageByName("A");
    derived.Diagram().AddTable("EMP");
    builder.Tick(derived, "EMP", "ENAME");

    // The derived table appears in the parent as a box whose rows are the columns that its query
    // selects, so ticking ENAME in page "A" gives one row here, ticked already.
    TQBTable* table = builder.Page(0)->Diagram().FindTable("A");
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->ItemCount(), 1);
    EXPECT_EQ(table->Items[0]->Name, "ENAME");
    EXPECT_TRUE(table->Items[0]->Checked);
    EXPECT_EQ(NormalizeText(builder.GetSQL()), "SELECT A.ENAME FROM (SELECT EMP.ENAME FROM EMP ) A");
    EXPECT_EQ(builder.MenuItems("A"), QStringList{"Delete subquery"}) << "a derived table takes none of its own";
    // A box is its caption plus one line of ItemHeight + 1 pixels for each row and 6 more. For one
    // row that is a single line, and for the four rows further down four of them.
    EXPECT_EQ(table->Height, table->CaptionHeight + (table->ItemHeight + 1) + 6);
    // The box takes the height that shows the columns its query gives now.
    for (const char* field : {"EMPNO", "SAL", "DEPTNO"})
        builder.Tick(derived, "EMP", field);
    // Fetched again because the parent's box may have been drawn anew when the derived page
    // changed; the old pointer must not be used for the new state.
    table = builder.Page(0)->Diagram().FindTable("A");
    ASSERT_EQ(table->ItemCount(), 4);
    EXPECT_EQ(table->VisibleRows, 4);
    EXPECT_EQ(table->Height, table->CaptionHeight + 4 * (table->ItemHeight + 1) + 6);
    // A derived table rules out a union, as a union rules out a subquery, so only "Add subquery"
    // is left. The statement kind is locked for the same reason: the combo is enabled again once
    // the derived table has been deleted.
    EXPECT_EQ(builder.MenuItems("Query 1"), QStringList{"Add subquery"});
    EXPECT_FALSE(builder.StatementCombo()->isEnabled());

    // Cancel of the question makes none, and so does an alias that names a page already, in any case.
    EXPECT_EQ(builder.AddDerivedQuery(), nullptr);
    EXPECT_EQ(builder.PageCount(), 2);
    // The page is called "A"; the answer "a" names the same page, as names are compared without
    // case.
    messages.TextAnswers.push_back("a");
    EXPECT_EQ(builder.AddDerivedQuery(), nullptr);
    EXPECT_EQ(builder.PageCount(), 2);

    // Set again, the text gives the same pages and the same boxes.
    const QString text = builder.GetSQL();
    // Reading the control's own output must be a fixed point: same nodes, same text, same box. A
    // difference here would make a stored query change each time it is opened.
    builder.SetSQL(text);
    EXPECT_EQ(builder.Nodes(), QStringList({"Query 1", "A"}));
    EXPECT_EQ(builder.GetSQL(), text);
    EXPECT_NE(builder.Page(0)->Diagram().FindTable("A"), nullptr);
    // Deleting the page also removes its box from the parent, leaving an empty diagram.
    EXPECT_TRUE(builder.DeleteQuery("A"));
    EXPECT_EQ(builder.Page(0)->Diagram().TableCount(), 0);
    EXPECT_TRUE(builder.StatementCombo()->isEnabled());
}

TEST(QueryBuilder, AColumnThatADerivedTableNoLongerGivesLeavesItsParentQuery)
{
    TBuilder builder;
    builder.SetSQL("SELECT A.ENAME, A.SAL, B.JOB FROM (SELECT EMP.ENAME, EMP.SAL FROM EMP) A INNER JOIN (SELECT "
                   "BONUS.SAL, BONUS.JOB FROM BONUS) B ON (A.SAL = B.SAL) GROUP BY A.ENAME, A.SAL, B.JOB");
    ASSERT_EQ(builder.Nodes(), QStringList({"Query 1", "A", "B"}));
    // Unticked in the derived table's page, the column goes from the parent's select list, GROUP BY and joins.
    builder.Page(1)->Diagram().SetChecked(*builder.Page(1)->Diagram().FindTable("EMP")->FindItem("SAL"), false);
    emit builder.Page(1)->SQLChanged();
    // A.SAL vanishes from three places in the parent. The join compared A.SAL with B.SAL, so its
    // one condition goes too, the link count drops to 0 and the two derived tables are written
    // with a comma. B keeps its own SAL.
    EXPECT_EQ(NormalizeText(builder.GetSQL()),
              "SELECT A.ENAME, B.JOB FROM (SELECT EMP.ENAME FROM EMP ) A, (SELECT BONUS.SAL, BONUS.JOB FROM BONUS ) B "
              "GROUP BY A.ENAME, B.JOB");
    EXPECT_EQ(builder.Page(0)->Diagram().LinkCount(), 0);
    EXPECT_EQ(builder.Page(0)->Diagram().FindTable("A")->ItemCount(), 1);
}

TEST(DiagramFile, EncodesTheSQLValue)
{
    // Printable text stands in quotes, control characters stand between the quoted pieces as # and
    // their decimal code, and the whole gets one more pair of quotes. "A", CR, LF, "B" thus
    // becomes \"A\"#13#10\"B\" inside the outer pair. A quote in the text is doubled, so a # after
    // it, as in \"#ID\", is not taken for a code.
    for (const auto& [text, stored] : {
             std::pair{QString("A\r\nB"), QString("\"\"A\"#13#10\"B\"\"")},
             std::pair{QString("SELECT \"#ID\" FROM T"), QString("\"\"SELECT \"\"#ID\"\" FROM T\"\"")},
             std::pair{QString("\tX\t"), QString("\"\"\"#9\"X\"#9\"\"\"")},
             std::pair{QString(), QString("\"\"\"\"")},
             std::pair{QString("Ünïcødé ‘x’"), QString("\"\"Ünïcødé ‘x’\"\"")},
         }) {
        EXPECT_EQ(EncodeControlChars(text), stored) << text.toStdString();
        // A profile reader gives the value without its enclosing pair of quotes.
        EXPECT_EQ(DecodeControlChars(stored.sliced(1, stored.size() - 2)), text) << stored.toStdString();
    }
    // Values that are not exactly what the encoder writes are still read as far as they go. In the
    // third entry 65 gives A, the code ab is passed over and 66 gives B, so the result is xABy.
    for (const auto& [value, text] : {
             // Written by hand, not in the stored form: taken as it stands.
             std::pair{QString("SELECT 1 FROM DUAL"), QString("SELECT 1 FROM DUAL")},
             // A code that is no number is skipped; what follows the closing quote is dropped.
             std::pair{QString("\"x\"#ab\"y\""), QString("xy")},
             std::pair{QString("\"x\"#65#ab#66\"y\""), QString("xABy")},
             std::pair{QString("\"SELECT 1\" -- old"), QString("SELECT 1")},
             // Codes at the end need no closing quote.
             std::pair{QString("x\"#13#10"), QString("x\r\n")},
         }) {
        EXPECT_EQ(DecodeControlChars(value), text) << value.toStdString();
    }
}

TEST(DiagramFile, ReadsTheSQLValueAsAProfileReaderGivesIt)
{
    const QTemporaryDir folder;
    const QString file = folder.filePath("query.vqb");
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    // Written as raw bytes and not through TIniFile, so that reading is tested against a fixed
    // form. The reader takes off the outermost quotes, then #13#10 becomes the line break and the
    // doubled quotes around T become single ones.
    out.write("[Diagram properties]\r\nSQL=\"\"SELECT *\"#13#10\"FROM \"\"T\"\"\"\"\r\n");
    // Closed before the profile opens the same path, so that the buffered bytes are on disk.
    out.close();
    TIniFile ini(file);
    EXPECT_EQ(ReadDiagramSQL(ini), QString("SELECT *\r\nFROM \"T\""));
}

TEST(Palette, TheDefaultsAreTheFixedColoursAndTheDesktopsFaceForTheWorkSpace)
{
    QPalette desktop;
    // An unusual colour for the one role that matters. Where (1, 2, 3) turns up in the result, the
    // value was taken from the desktop; the other entries must be fixed and not depend on it.
    desktop.setColor(QPalette::Button, QColor(1, 2, 3));
    const TQBPalette palette = TQBPalette::Defaults(desktop);
    EXPECT_EQ(palette.WorkSpace, QColor(1, 2, 3));
    EXPECT_EQ(palette.ActiveCondition, QColor(1, 2, 3));
    EXPECT_EQ(palette.InactiveCaption, QColor(1, 2, 3));
    EXPECT_EQ(palette.ConditionItemText, QColor(0, 0, 128));
    EXPECT_EQ(palette.SubQuery, QColor(0, 0, 128));
    EXPECT_EQ(palette.Field, QColor(0, 0, 255));
    EXPECT_EQ(palette.Operation, QColor(255, 0, 0));
    EXPECT_EQ(palette.Group, QColor(0, 128, 0));
    // The lists of the boxes are black on white, the selected caption silver.
    EXPECT_EQ(palette.TableClient, QColor(255, 255, 255));
    EXPECT_EQ(palette.ItemText, QColor(0, 0, 0));
    EXPECT_EQ(palette.SelectedItemText, QColor(255, 255, 255));
    EXPECT_EQ(palette.ActiveCaption, QColor(192, 192, 192));
}

TEST(Quoting, QuotesAndUnquotesByAPairOfCharacters)
{
    // Only the closing character is doubled inside a name. With double quotes on both sides that
    // hits the quote in the middle; between square brackets the same quote is an ordinary
    // character and stays single.
    EXPECT_EQ(QuoteName("a\"b", u'"', u'"'), "\"a\"\"b\"");
    EXPECT_EQ(QuoteName("a\"b", u'[', u']'), "[a\"b]");
    // A text that already has its pair is returned as it is, so calling EnsureQuoted twice does
    // not quote twice.
    EXPECT_EQ(EnsureQuoted("[x]", u'[', u']'), "[x]");
    EXPECT_EQ(EnsureQuoted("x", u'[', u']'), "[x]");
    // Unquoting needs a real pair. A lone quote and a bare word come back unchanged, and a doubled
    // quote inside turns into one without ending the name.
    for (const auto& [text, unquoted] : {
             std::pair{QString("\"\""), QString()},
             std::pair{QString("\""), QString("\"")},
             std::pair{QString("x"), QString("x")},
             std::pair{QString("\"a\"\"b\""), QString("a\"b")},
             // What follows the closing quote is dropped.
             std::pair{QString("\"ab\"cd"), QString("ab")},
             std::pair{QString("\"a\"\"b\" AS x"), QString("a\"b")},
             std::pair{QString("\"Имя Όνομα\""), QString("Имя Όνομα")},
         }) {
        EXPECT_EQ(UnquoteName(text, u'"', u'"'), unquoted) << text.toStdString();
    }
    EXPECT_EQ(UnquoteName("[x]", u'[', u']'), "x");
    // With brackets a text that goes on after the closing one is left whole, unlike the
    // double-quoted names above, where the rest is cut off.
    EXPECT_EQ(UnquoteName("[x] y", u'[', u']'), "[x] y");
}

// The result is a pair of qualifier and name, both with their quotes still on. In \"A.B\".\"C.D\"
// two of the three periods are inside quotes, so the middle one splits; without a period outside
// quotes the qualifier is empty.
TEST(Quoting, SplitsADottedNameAtItsLastPeriodOutsideQuotes)
{
    auto scanner = TQBSQLScanner::Create();
    for (const auto& [name, qualifier, unqualified] : {
             std::tuple{QString("SCOTT.EMP"), QString("SCOTT"), QString("EMP")},
             std::tuple{QString("\"A.B\".\"C.D\""), QString("\"A.B\""), QString("\"C.D\"")},
             // A doubled quote inside a quoted name does not end it.
             std::tuple{QString("\"x\"\".y\""), QString(), QString("\"x\"\".y\"")},
             std::tuple{QString("EMP"), QString(), QString("EMP")},
         }) {
        EXPECT_EQ(scanner->SplitQualifier(name), std::pair(qualifier, unqualified)) << name.toStdString();
    }
}

TEST(QueryBuilder, TheUniqueRecordsBoxShowsDistinctAndTakesItAwayAgain)
{
    struct Case {
        const char* Read;
        bool Ticked;
        const char* Clicked; // what the box gives when clicked once
    };
    // Each case is clicked twice. The first click must turn DISTINCT on or off, the second must
    // bring back the text that was read.
    for (const auto& [read, ticked, clicked] : {
             Case{"SELECT DISTINCT EMP.ENAME FROM EMP", true, "SELECT EMP.ENAME FROM EMP"},
             Case{"SELECT EMP.ENAME FROM EMP", false, "SELECT DISTINCT EMP.ENAME FROM EMP"},
             Case{"SELECT ALL EMP.ENAME FROM EMP", false, "SELECT DISTINCT EMP.ENAME FROM EMP"},
         }) {
        TBuilder builder;
        builder.SetSQL(read);
        TQBSelectPanel& selection = ShowPanel(*builder.Page(0), &TCustomQueryBuilder::SelectPanel);
        QCheckBox& box = *selection.findChild<QCheckBox*>("chDistinct");
        EXPECT_EQ(box.isChecked(), ticked) << read;
        box.click();
        EXPECT_EQ(NormalizeText(builder.GetSQL()), clicked) << read;
        // For the third case this demands more than removing DISTINCT: the ALL that the statement
        // had must come back, so the box may not simply forget it when it is ticked.
        box.click();
        EXPECT_EQ(NormalizeText(builder.GetSQL()), read) << read;
    }
}

TEST(DiagramFile, KeepsTheStatementAndTheLayoutOfEveryPage)
{
    const QTemporaryDir folder;
    const QString file = folder.filePath("query.vqb");
    TBuilder builder;
    builder.SetSQL("SELECT EMP.ENAME, DEPT.DNAME FROM EMP INNER JOIN DEPT ON (EMP.DEPTNO = DEPT.DEPTNO)");
    TQBDiagram& diagram = builder.Page(0)->Diagram();
    // The positions are chosen so that the stored line can be worked out: EMP starts at 30 and is
    // 140 wide, so its right edge is at 170, while DEPT's left edge is at 400.
    diagram.MoveTable(*diagram.FindTable("EMP"), QPoint(30, 40));
    diagram.FindTable("EMP")->SetHeight(120);
    diagram.FindTable("EMP")->Width = 140;
    diagram.MoveTable(*diagram.FindTable("DEPT"), QPoint(400, 60));
    diagram.Link(0)->Points = {{170, 80}, {200, 80}, {250, 150}, {300, 90}, {380, 90}};
    ASSERT_TRUE(builder.SaveToIniFile(file));
    // The line is stored whole: its end on EMP's right edge and the stub 10 pixels out, the bend points, then the
    // stub and the end on DEPT's left edge.
    const std::vector<QPoint> line = diagram.LinkLine(*diagram.Link(0));
    // Nine points are two at EMP, the five bends and two at DEPT. The stub at EMP runs from 170 to
    // 180, the one at DEPT from 390 to 400.
    ASSERT_EQ(line.size(), 9u);
    EXPECT_EQ(line[0].x(), 170);
    EXPECT_EQ(line[1], line[0] + QPoint(10, 0));
    EXPECT_EQ(line[7].x(), 390);
    EXPECT_EQ(line[8], line[7] + QPoint(10, 0));
    // The stored form numbers the points from 0 and writes X before Y for each, every value on its
    // own line.
    QByteArray points;
    for (size_t i = 0; i < line.size(); ++i)
        points += "PointX" + QByteArray::number(qsizetype(i)) + "=" + QByteArray::number(line[i].x()) + "\r\nPointY"
                  + QByteArray::number(qsizetype(i)) + "=" + QByteArray::number(line[i].y()) + "\r\n";

    QFile stored(file);
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    const QByteArray bytes = stored.readAll();
    // The whole file is compared byte by byte, so the order of sections, the order of keys and the
    // CR LF line ends are part of the format. Height and width of DEPT were not set above and are
    // taken from the box, whose default size this test does not fix.
    const QByteArray expected = "[Diagram properties]\r\n"
                                "SQL=\"\"SELECT \"#13#10\"  EMP.ENAME,\"#13#10\"  DEPT.DNAME\"#13#10\"FROM\"#13#10\"  "
                                "EMP\"#13#10\"  INNER JOIN DEPT ON (EMP.DEPTNO = DEPT.DEPTNO)\"#13#10\"\"\"\r\n\r\n"
                                "[Query 1: EMP]\r\nLeft=30\r\nTop=40\r\nHeight=120\r\nWidth=140\r\n\r\n"
                                "[Query 1: DEPT]\r\nLeft=400\r\nTop=60\r\nHeight="
                                + QByteArray::number(diagram.FindTable("DEPT")->Height)
                                + "\r\nWidth=" + QByteArray::number(diagram.FindTable("DEPT")->Width)
                                + "\r\n\r\n"
                                  "[Query 1: EMP_DEPTNO-DEPT_DEPTNO]\r\n"
                                + points + "\r\n";
    EXPECT_EQ(bytes, expected);

    // A second control reads the file, so nothing can be left over from the one that wrote it.
    // Text, box rectangles and bend points must all agree.
    TBuilder opened;
    ASSERT_TRUE(opened.LoadFromIniFile(file));
    EXPECT_EQ(opened.GetSQL(), builder.GetSQL());
    TQBDiagram& again = opened.Page(0)->Diagram();
    for (const char* table : {"EMP", "DEPT"})
        EXPECT_EQ(again.FindTable(table)->Rect(), diagram.FindTable(table)->Rect()) << table;
    ASSERT_EQ(again.LinkCount(), 1);
    // Only the bend points are compared. The ends on the box edges are worked out from the boxes
    // when the line is drawn.
    EXPECT_EQ(again.Link(0)->Points, diagram.Link(0)->Points);

    // Saved without the statement, the older "SQL" goes; other sections of the file stay.
    TIniFile ini(file);
    // A section that the query builder knows nothing of. The later save must merge into the file
    // and not replace it.
    ini.WriteString("Other", "Key", "kept");
    ini.UpdateFile();
    // With false the layout is written without the statement. A statement left from an earlier
    // save would no longer belong to that layout, so the key has to go.
    ASSERT_TRUE(builder.SaveToIniFile(file, false));
    const TIniFile after(file);
    EXPECT_FALSE(after.ValueExists("Diagram properties", "SQL"));
    EXPECT_EQ(after.ReadString("Other", "Key"), "kept");
}

// Zero is a valid coordinate, while a negative one counts as not stored. The three pairs put a
// zero in the left, the top or both, for the first box or the second, so a check for "greater than
// zero" would show in at least one of them.
TEST(DiagramFile, ABoxAtAnEdgeOfTheDiagramKeepsItsPlaceInBothStoredForms)
{
    const QTemporaryDir folder;
    const QString sql = "SELECT EMP.ENAME, DEPT.DNAME FROM EMP INNER JOIN DEPT ON (EMP.DEPTNO = DEPT.DEPTNO)";
    TRegistry registry(folder.filePath("store.db"));
    const TRegistryKey key("Software\\Test\\Edges", registry);
    for (const auto& [emp, dept] : {std::pair{QPoint(0, 0), QPoint(300, 0)}, std::pair{QPoint(0, 40), QPoint(300, 60)},
                                    std::pair{QPoint(30, 0), QPoint(0, 200)}}) {
        TBuilder builder;
        builder.SetSQL(sql);
        TQBDiagram& diagram = builder.Page(0)->Diagram();
        diagram.MoveTable(*diagram.FindTable("EMP"), emp);
        diagram.MoveTable(*diagram.FindTable("DEPT"), dept);
        // Makes sure that the diagram itself accepted the place. Otherwise the comparisons after
        // loading could not tell a lost position from one that was never taken.
        ASSERT_EQ(diagram.FindTable("EMP")->Rect().topLeft(), emp);
        const QString file = folder.filePath("edges.vqb");
        ASSERT_TRUE(builder.SaveToIniFile(file));
        // File and registry are overwritten on each pass, so a value that a save left out would
        // show up as the one of the pass before.
        ASSERT_TRUE(builder.SaveToRegistry(key));
        TBuilder fromFile;
        ASSERT_TRUE(fromFile.LoadFromIniFile(file));
        TBuilder fromRegistry;
        ASSERT_TRUE(fromRegistry.LoadFromRegistry(key));
        for (TBuilder* opened : {&fromFile, &fromRegistry}) {
            EXPECT_EQ(opened->Page(0)->Diagram().FindTable("EMP")->Rect().topLeft(), emp);
            EXPECT_EQ(opened->Page(0)->Diagram().FindTable("DEPT")->Rect().topLeft(), dept);
        }
    }
}

TEST(DiagramFile, ReadsTheOlderFormAndSkipsWhatDoesNotFit)
{
    const QTemporaryDir folder;
    const QString file = folder.filePath("old.vqb");
    // In this form a section is named by the table alone, without "Query 1: " in front. Each table
    // also has only some of its values; the others must not be reset.
    TIniFile ini(file);
    ini.WriteString("Diagram properties", "SQL", EncodeControlChars("SELECT * FROM EMP, DEPT"));
    ini.WriteInteger("EMP", "Left", 55);
    ini.WriteInteger("EMP", "Top", -3);
    ini.WriteInteger("DEPT", "Width", 222);
    ini.UpdateFile();
    TBuilder builder;
    // A box stands at (5, 6) before loading. The stored left edge, 55, replaces the 5, but the
    // stored top of -3 is ignored, and the 6 of the box that was there remains.
    builder.Page(0)->Diagram().AddTable("EMP", QPoint(5, 6));
    ASSERT_TRUE(builder.LoadFromIniFile(file));
    TQBDiagram& diagram = builder.Page(0)->Diagram();
    EXPECT_EQ(diagram.FindTable("EMP")->Left, 55);
    EXPECT_EQ(diagram.FindTable("EMP")->Top, 6) << "a negative value counts as missing";
    EXPECT_EQ(diagram.FindTable("DEPT")->Width, 222);
}

TEST(DiagramFile, AStoredLineGivesItsBendPointsAndAPlainLinkWritesItsFourPoints)
{
    const QTemporaryDir folder;
    const QString file = folder.filePath("lines.vqb");
    const QString sql = "SELECT * FROM EMP INNER JOIN DEPT ON (EMP.DEPTNO = DEPT.DEPTNO)";
    // The first list holds the stored points, the second the bends that must come out. Six points
    // less two at each end leave points 2 and 3; four points leave nothing.
    for (const auto& [points, bends] : {
             // Four points are a plain link; what lies between the two points at each end is bent.
             std::pair{std::vector<QPoint>{{100, 50}, {110, 50}, {190, 90}, {200, 90}}, std::vector<QPoint>{}},
             std::pair{std::vector<QPoint>{{100, 50}, {110, 50}, {150, 20}, {150, 120}, {190, 90}, {200, 90}},
                       std::vector<QPoint>{{150, 20}, {150, 120}}},
         }) {
        TIniFile ini(file);
        // The file is shared by the passes. Clearing the section keeps points of an earlier,
        // longer line from joining the new ones.
        ini.EraseSection("Query 1: EMP_DEPTNO-DEPT_DEPTNO");
        ini.WriteString("Diagram properties", "SQL", EncodeControlChars(sql));
        for (size_t i = 0; i < points.size(); ++i) {
            ini.WriteInteger("Query 1: EMP_DEPTNO-DEPT_DEPTNO", QString("PointX%1").arg(i), points[i].x());
            ini.WriteInteger("Query 1: EMP_DEPTNO-DEPT_DEPTNO", QString("PointY%1").arg(i), points[i].y());
        }
        ini.UpdateFile();
        TBuilder builder;
        ASSERT_TRUE(builder.LoadFromIniFile(file));
        ASSERT_EQ(builder.Page(0)->Diagram().LinkCount(), 1);
        EXPECT_EQ(builder.Page(0)->Diagram().Link(0)->Points, bends) << points.size();
    }
    {
        // A point that lacks a coordinate, or has a negative one, is no point of the line.
        TIniFile ini(file);
        const QString section = "Query 1: EMP_DEPTNO-DEPT_DEPTNO";
        ini.EraseSection(section);
        // Thirteen values for seven points. Point 2 has a negative Y and point 3 has no Y, so both
        // drop out; 0, 1, 4, 5 and 6 remain, and without two at each end only point 4, (150, 120),
        // is a bend. The ends are counted after the faulty points are dropped.
        const std::pair<const char*, int> stored[] = {
            {"PointX0", 100}, {"PointY0", 50}, {"PointX1", 110}, {"PointY1", 50}, {"PointX2", 150},
            {"PointY2", -5},  {"PointX3", 150}, {"PointX4", 150}, {"PointY4", 120}, {"PointX5", 190},
            {"PointY5", 90},  {"PointX6", 200}, {"PointY6", 90}};
        for (const auto& [key, value] : stored)
            ini.WriteInteger(section, key, value);
        ini.UpdateFile();
        TBuilder builder;
        ASSERT_TRUE(builder.LoadFromIniFile(file));
        EXPECT_EQ(builder.Page(0)->Diagram().Link(0)->Points, std::vector<QPoint>{QPoint(150, 120)});
    }
    // The reverse way: a link without bends is saved as two points at each end, so points 0 to 3
    // with both coordinates and no others.
    TBuilder builder;
    builder.SetSQL(sql);
    ASSERT_TRUE(builder.SaveToIniFile(file));
    const TIniFile saved(file);
    const QStringList keys{"PointX0", "PointY0", "PointX1", "PointY1", "PointX2", "PointY2", "PointX3", "PointY3"};
    QStringList written;
    for (const auto& [key, value] : saved.ReadSection("Query 1: EMP_DEPTNO-DEPT_DEPTNO"))
        written << key;
    EXPECT_EQ(written, keys);
}

// A GROUP BY entry may name a column by its output name, by its full source or by the bare column.
// In the third case ENAME stands for EMP.ENAME, and the row of EMP.DEPTNO stays blank.
TEST(QueryBuilder, TheGroupingColumnShowsAColumnGroupedByItsNameItsSourceOrItsOutputName)
{
    // No aggregate here, so each row is grouped only where the GROUP BY list names it.
    const std::vector<std::pair<const char*, QStringList>> cases{
        {"SELECT EMP.DEPTNO AS D, EMP.ENAME FROM EMP GROUP BY D, EMP.ENAME", {"Yes", "Yes"}},
        {"SELECT EMP.DEPTNO AS D, EMP.ENAME FROM EMP GROUP BY D", {"Yes", ""}},
        {"SELECT EMP.DEPTNO, EMP.ENAME FROM EMP GROUP BY ENAME", {"", "Yes"}},
    };
    for (const auto& [sql, grouping] : cases) {
        TBuilder builder;
        builder.SetSQL(sql);
        TQBSelectPanel& selection = ShowPanel(*builder.Page(0), &TCustomQueryBuilder::SelectPanel);
        selection.Refresh();
        QTableWidget& grid = *selection.Grid();
        // Two columns and the empty row at the end; the loop below reads just the first two.
        ASSERT_EQ(grid.rowCount(), 3) << sql;
        QStringList shown;
        for (int row = 0; row < 2; ++row)
            shown << grid.item(row, TQBSelectPanel::scGrouping)->text();
        EXPECT_EQ(shown, grouping) << sql;
    }
}

TEST(QueryBuilder, AnAggregateGroupsThePlainColumnsAndASortGoesDescending)
{
    TBuilder builder;
    TCustomQueryBuilder& page = *builder.Page(0);
    TQBTable* emp = page.Diagram().AddTable("EMP");
    page.Diagram().SetChecked(*emp->FindItem("DEPTNO"), true);
    page.Diagram().SetChecked(*emp->FindItem("SAL"), true);
    TQBSelectPanel& selection = ShowPanel(page, &TCustomQueryBuilder::SelectPanel);
    QTableWidget& grid = *selection.Grid();
    ASSERT_EQ(grid.rowCount(), 3) << "two columns and the empty row";
    EXPECT_EQ(grid.item(1, TQBSelectPanel::scSource)->text(), "EMP.SAL");

    // The name of the aggregate may be typed in any case and is shown in capitals. As one column
    // is now aggregated, the other plain one is put into GROUP BY without being asked for.
    selection.CellEdited(1, TQBSelectPanel::scAggregate, "sum");
    EXPECT_EQ(grid.item(0, TQBSelectPanel::scGrouping)->text(), "Yes");
    EXPECT_EQ(grid.item(1, TQBSelectPanel::scAggregate)->text(), "SUM");
    EXPECT_EQ(grid.item(1, TQBSelectPanel::scGrouping)->text(), "");
    EXPECT_FALSE(emp->FindItem("SAL")->Checked) << "an aggregated field is not a plain tick";

    TQBOrderPanel& sorting = ShowPanel(page, &TCustomQueryBuilder::OrderPanel);
    const QList<QListWidgetItem*> deptno = sorting.FieldList()->findItems("EMP.DEPTNO", Qt::MatchExactly);
    ASSERT_EQ(deptno.size(), 1);
    // The list acts on its current item, so that is set before Enter is sent.
    sorting.FieldList()->setCurrentItem(deptno.front());
    QTest::keyClick(sorting.FieldList(), Qt::Key_Return);
    ASSERT_EQ(sorting.SortList()->topLevelItemCount(), 1) << "Enter adds the field";
    // The button names the order that a click would give. The new row is ascending, so it reads
    // "Z..A", and the click makes it descending.
    EXPECT_EQ(sorting.findChild<QPushButton*>("btOrder")->text(), "Z..A");
    sorting.findChild<QPushButton*>("btOrder")->click();
    EXPECT_EQ(sorting.SortList()->topLevelItem(0)->text(1), "Descending");
    EXPECT_EQ(NormalizeText(builder.GetSQL()),
              "SELECT EMP.DEPTNO, SUM(EMP.SAL) AS SAL FROM EMP GROUP BY EMP.DEPTNO ORDER BY EMP.DEPTNO DESC");

    // The aggregate taken off again gives the plain, ticked column; a whole argument stays whole.
    ShowPanel(page, &TCustomQueryBuilder::SelectPanel);
    // An empty aggregate undoes the step: the GROUP BY that came with it goes, the field counts as
    // ticked again, and the sort that was added in between stays.
    selection.CellEdited(1, TQBSelectPanel::scAggregate, "");
    EXPECT_TRUE(emp->FindItem("SAL")->Checked);
    EXPECT_EQ(NormalizeText(page.Parser().GetSQL()), "SELECT EMP.DEPTNO, EMP.SAL FROM EMP ORDER BY EMP.DEPTNO DESC");
    // The argument here is an expression with a comma inside its own brackets. The source cell
    // must show it whole, and changing SUM to MAX must exchange only the outer function.
    builder.SetSQL("SELECT EMP.DEPTNO, SUM(NVL(EMP.SAL, 0)) S FROM EMP GROUP BY EMP.DEPTNO");
    TQBSelectPanel& again = *builder.Page(0)->SelectPanel();
    again.Refresh();
    EXPECT_EQ(again.Grid()->item(1, TQBSelectPanel::scSource)->text(), "NVL(EMP.SAL, 0)");
    again.CellEdited(1, TQBSelectPanel::scAggregate, "MAX");
    EXPECT_EQ(NormalizeText(builder.GetSQL()),
              "SELECT EMP.DEPTNO, MAX(NVL(EMP.SAL, 0)) AS S FROM EMP GROUP BY EMP.DEPTNO");
}

TEST(QueryBuilder, TheEditorsOfTheGridsOfferTheirChoicesAndTheChoiceGoesIntoTheQuery)
{
    TBuilder builder;
    TCustomQueryBuilder& page = builder.ShowEmp();
    TQBSelectPanel& selection = ShowPanel(page, &TCustomQueryBuilder::SelectPanel);
    QTableWidget& grid = *selection.Grid();
    // Opened on the empty row, which is row 0 while nothing is selected. Its list holds the
    // columns of the boxes in the order of the host's answer.
    QComboBox* source = OpenCellEditor(grid, 0, TQBSelectPanel::scSource);
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(source->isEditable()) << "an expression may be typed";
    QStringList items;
    for (int i = 0; i < source->count(); ++i)
        items << source->itemText(i);
    EXPECT_EQ(items, QStringList({"EMP.EMPNO", "EMP.ENAME", "EMP.SAL", "EMP.DEPTNO"}));
    // Committing in the empty row adds a column, and the diagram follows: the field gets its tick
    // in the box.
    CommitCellEditor(*source, "EMP.SAL");
    EXPECT_EQ(NormalizeText(builder.GetSQL()), "SELECT EMP.SAL FROM EMP");
    EXPECT_TRUE(page.Diagram().FindTable("EMP")->FindItem("SAL")->Checked);

    QComboBox* aggregate = OpenCellEditor(grid, 0, TQBSelectPanel::scAggregate);
    ASSERT_NE(aggregate, nullptr);
    EXPECT_EQ(aggregate->itemText(0), "") << "the first choice takes the aggregate away";
    EXPECT_GE(aggregate->findText("SUM"), 1);
    CommitCellEditor(*aggregate, "SUM");
    EXPECT_EQ(NormalizeText(builder.GetSQL()), "SELECT SUM(EMP.SAL) AS SAL FROM EMP");

    // The second row is filled through the panel directly, as the source editor has been covered
    // above. Row 1 is the new empty row after SAL.
    selection.CellEdited(1, TQBSelectPanel::scSource, "EMP.DEPTNO");
    QComboBox* grouping = OpenCellEditor(grid, 1, TQBSelectPanel::scGrouping);
    ASSERT_NE(grouping, nullptr);
    EXPECT_FALSE(grouping->isEditable());
    EXPECT_EQ(grouping->count(), 2);
    EXPECT_EQ(grouping->itemText(1), "Yes");
    CommitCellEditor(*grouping, "Yes");
    EXPECT_EQ(NormalizeText(builder.GetSQL()), "SELECT SUM(EMP.SAL) AS SAL, EMP.DEPTNO FROM EMP GROUP BY EMP.DEPTNO");
    // The output name is a plain line.
    EXPECT_EQ(OpenCellEditor(grid, 1, TQBSelectPanel::scOutputName), nullptr);

    // The target of an UPDATE is one of the columns of the boxes, and no other text.
    builder.SetStatementKind(qskUpdate);
    TQBDataPanel& data = ShowPanel(page, &TCustomQueryBuilder::DataPanel);
    // The last row of the data grid is the empty one for a new assignment. The rows before it come
    // from the columns selected so far.
    const int trailing = data.Grid()->rowCount() - 1;
    QComboBox* target = OpenCellEditor(*data.Grid(), trailing, TQBDataPanel::dcSource);
    ASSERT_NE(target, nullptr);
    EXPECT_FALSE(target->isEditable());
    EXPECT_EQ(target->count(), 4);
    CommitCellEditor(*target, "EMP.ENAME");
    // A target without a value is written as NULL, so the statement can be read even before the
    // user fills in the value.
    EXPECT_THAT(NormalizeText(builder.GetSQL()), Contains("ENAME = NULL"));
}

TEST(QueryBuilder, AnExpressionRowTakesAnAggregateWholeAndGivesItBack)
{
    TBuilder builder;
    // Typed expressions have no name of their own, so the first gets FIELD1. The plain column
    // EMP.ENAME keeps its name and needs none.
    TQBSelectPanel& selection = builder.SelectionOfEmp({"EMP.SAL * 2", "EMP.ENAME"});
    EXPECT_EQ(NormalizeText(builder.GetSQL()), "SELECT EMP.SAL * 2 AS FIELD1, EMP.ENAME FROM EMP");
    // The aggregate goes round the whole expression, not just its first operand, and the source
    // cell still shows the bare argument. ENAME is grouped as a consequence.
    selection.CellEdited(0, TQBSelectPanel::scAggregate, "sum");
    EXPECT_EQ(NormalizeText(builder.GetSQL()),
              "SELECT SUM(EMP.SAL * 2) AS FIELD1, EMP.ENAME FROM EMP GROUP BY EMP.ENAME");
    EXPECT_EQ(selection.Grid()->item(0, TQBSelectPanel::scSource)->text(), "EMP.SAL * 2");
    // Another source keeps the aggregate and the output name.
    selection.CellEdited(0, TQBSelectPanel::scSource, "EMP.SAL * 3");
    EXPECT_EQ(NormalizeText(builder.GetSQL()),
              "SELECT SUM(EMP.SAL * 3) AS FIELD1, EMP.ENAME FROM EMP GROUP BY EMP.ENAME");
    selection.CellEdited(0, TQBSelectPanel::scSource, "EMP.SAL * 2");
    // Without the aggregate the argument is back exactly as typed, with the alias kept and the
    // automatic grouping gone.
    selection.CellEdited(0, TQBSelectPanel::scAggregate, "");
    EXPECT_EQ(NormalizeText(builder.GetSQL()), "SELECT EMP.SAL * 2 AS FIELD1, EMP.ENAME FROM EMP");
    // A plain column is grouped by its box and ungrouped again.
    selection.CellEdited(1, TQBSelectPanel::scGrouping, "Yes");
    EXPECT_EQ(NormalizeText(builder.GetSQL()), "SELECT EMP.SAL * 2 AS FIELD1, EMP.ENAME FROM EMP GROUP BY EMP.ENAME");
    EXPECT_EQ(selection.Grid()->item(1, TQBSelectPanel::scGrouping)->text(), "Yes");
    selection.CellEdited(1, TQBSelectPanel::scGrouping, "");
    EXPECT_EQ(NormalizeText(builder.GetSQL()), "SELECT EMP.SAL * 2 AS FIELD1, EMP.ENAME FROM EMP");
    EXPECT_EQ(selection.Grid()->item(1, TQBSelectPanel::scGrouping)->text(), "");
}

TEST(QueryBuilder, AMixedCaseColumnPickedForSortingIsQuotedInOrderBy)
{
    // The sort list offers the column as the table names it; the statement must still name that column, not NAME.
    TBuilder builder;
    TCustomQueryBuilder& page = *builder.Page(0);
    // A column named in mixed case, which Oracle would read as NAME without quotes. The list shows
    // it unquoted, and the quotes must be added when it goes into ORDER BY.
    TQBTable* cased = page.Diagram().AddTable("CASED");
    page.Diagram().SetChecked(*cased->FindItem("Name"), true);
    TQBOrderPanel& sorting = ShowPanel(page, &TCustomQueryBuilder::OrderPanel);
    QListWidget& fields = *sorting.FieldList();
    const QList<QListWidgetItem*> found = fields.findItems("CASED.Name", Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    found.front()->setSelected(true);
    // Passing Select moves the current item without clearing the selection. The default would
    // first drop what was selected, which matters in tests that pick several items in this way.
    fields.setCurrentItem(found.front(), QItemSelectionModel::Select);
    sorting.AddFocused();
    EXPECT_EQ(NormalizeText(builder.GetSQL()), "SELECT CASED.\"Name\" FROM CASED ORDER BY CASED.\"Name\"");
}

TEST(QueryBuilder, SeveralFieldsGoAboveTheSortRowsAndTheKeysAddAndDeleteRows)
{
    TBuilder builder;
    TCustomQueryBuilder& page = *builder.Page(0);
    TQBTable* emp = page.Diagram().AddTable("EMP");
    for (const char* field : {"ENAME", "EMPNO", "SAL", "DEPTNO"})
        page.Diagram().SetChecked(*emp->FindItem(field), true);
    TQBOrderPanel& sorting = ShowPanel(page, &TCustomQueryBuilder::OrderPanel);
    QListWidget& fields = *sorting.FieldList();
    QTreeWidget& sorted = *sorting.SortList();
    // Selects several fields as Ctrl+click does and makes the last one current. An ASSERT in here
    // leaves only the lambda, not the test, so a name that is not offered also shows up in the
    // comparison that follows.
    const auto select = [&](const QStringList& names) {
        fields.clearSelection();
        for (const QString& name : names) {
            const QList<QListWidgetItem*> found = fields.findItems(name, Qt::MatchExactly);
            ASSERT_EQ(found.size(), 1) << name.toStdString();
            found.front()->setSelected(true);
            fields.setCurrentItem(found.front(), QItemSelectionModel::Select);
        }
    };
    const auto rows = [&] {
        QStringList texts;
        for (int i = 0; i < sorted.topLevelItemCount(); ++i)
            texts += sorted.topLevelItem(i)->text(0);
        return texts;
    };
    select({"EMP.SAL"});
    sorting.AddFocused();
    EXPECT_TRUE(fields.findItems("EMP.SAL", Qt::MatchExactly).isEmpty()) << "a sorted field is not offered";
    // Selected from the bottom up, they still come in the order of the list (as ticked), and before EMP.SAL.
    select({"EMP.DEPTNO", "EMP.EMPNO", "EMP.ENAME"});
    // Three fields are selected from bottom to top, but they go in as a block in list order ENAME,
    // EMPNO, DEPTNO, ahead of the sort row that exists.
    sorting.AddFocused();
    EXPECT_EQ(rows(), QStringList({"EMP.ENAME", "EMP.EMPNO", "EMP.DEPTNO", "EMP.SAL"}));

    sorted.setCurrentItem(sorted.topLevelItem(1));
    sorting.findChild<QPushButton*>("btDown")->click();
    EXPECT_EQ(rows(), QStringList({"EMP.ENAME", "EMP.DEPTNO", "EMP.EMPNO", "EMP.SAL"}));
    // What the list shows and what the query holds have to stay the same, so the entries of ORDER
    // BY are compared with the rows on screen.
    EXPECT_EQ(page.Parser().OrderBy->Entries, rows());

    // Insert adds a placeholder "..." at the end, ascending, which the user is to replace.
    QTest::keyClick(&sorted, Qt::Key_Insert);
    EXPECT_EQ(page.Parser().OrderBy->Entries.back(), "...");
    EXPECT_EQ(sorted.topLevelItem(4)->text(1), "Ascending");
    sorted.clearSelection();
    // The rows are selected lower one first. Delete takes just one of them, the one higher up in
    // the list: EMP.DEPTNO at index 1 goes and EMP.SAL at index 3 stays.
    sorted.topLevelItem(3)->setSelected(true);
    sorted.topLevelItem(1)->setSelected(true);
    QTest::keyClick(&sorted, Qt::Key_Delete);
    EXPECT_EQ(rows(), QStringList({"EMP.ENAME", "EMP.EMPNO", "EMP.SAL", "..."})) << "the first selected row goes";

    // Several sort rows go back at once.
    sorted.clearSelection();
    sorted.topLevelItem(0)->setSelected(true);
    sorted.topLevelItem(2)->setSelected(true);
    // Unlike the Delete key, this takes all selected rows. Rows 0 and 2 go together, and a field
    // taken out of the sort is offered in the list again.
    sorting.RemoveFocused();
    EXPECT_EQ(rows(), QStringList({"EMP.EMPNO", "..."}));
    EXPECT_EQ(fields.findItems("EMP.SAL", Qt::MatchExactly).size(), 1);

    // With one row selected, that row goes.
    select({"EMP.SAL"});
    sorting.AddFocused();
    ASSERT_EQ(rows(), QStringList({"EMP.EMPNO", "...", "EMP.SAL"}));
    sorted.clearSelection();
    // setCurrentItem selects the row as well, so the command works here with a single selected
    // row, the last one.
    sorted.setCurrentItem(sorted.topLevelItem(2));
    sorting.RemoveFocused();
    EXPECT_EQ(rows(), QStringList({"EMP.EMPNO", "..."}));
}

TEST(QueryBuilder, TheSelectionGridAddsMovesRenamesAndDeletesColumns)
{
    TBuilder builder;
    TCustomQueryBuilder& page = *builder.Page(0);
    TQBTable* emp = page.Diagram().AddTable("EMP");
    TQBSelectPanel& selection = ShowPanel(page, &TCustomQueryBuilder::SelectPanel);
    // Typing into the empty row adds a column. A plain field is also ticked in its box, whereas
    // the expression in the next row has no box row to tick.
    selection.CellEdited(0, TQBSelectPanel::scSource, "EMP.ENAME");
    EXPECT_TRUE(emp->FindItem("ENAME")->Checked);
    selection.CellEdited(1, TQBSelectPanel::scSource, "EMP.SAL * 12");
    selection.CellEdited(1, TQBSelectPanel::scOutputName, "YEARLY");
    ASSERT_EQ(selection.Grid()->rowCount(), 3);
    EXPECT_EQ(NormalizeText(page.Parser().GetSQL()), "SELECT EMP.ENAME, EMP.SAL * 12 AS YEARLY FROM EMP");
    selection.Grid()->setCurrentCell(1, 0);
    // Moves the row of the current cell, so the cell is set just before. With -1, row 1 changes
    // places with row 0.
    selection.MoveFocused(-1);
    EXPECT_EQ(NormalizeText(page.Parser().GetSQL()), "SELECT EMP.SAL * 12 AS YEARLY, EMP.ENAME FROM EMP");
    // Another source replaces the column in its own row. The box follows in both directions: ENAME
    // loses its tick and EMPNO gets one.
    selection.CellEdited(1, TQBSelectPanel::scSource, "EMP.EMPNO");
    EXPECT_FALSE(emp->FindItem("ENAME")->Checked);
    EXPECT_TRUE(emp->FindItem("EMPNO")->Checked);
    EXPECT_EQ(NormalizeText(page.Parser().GetSQL()), "SELECT EMP.SAL * 12 AS YEARLY, EMP.EMPNO FROM EMP");
    // The blank row for a new column has nothing to delete.
    selection.Grid()->selectRow(selection.Grid()->rowCount() - 1);
    selection.DeleteSelectedRows();
    EXPECT_EQ(NormalizeText(page.Parser().GetSQL()), "SELECT EMP.SAL * 12 AS YEARLY, EMP.EMPNO FROM EMP");
    selection.Grid()->selectRow(1);
    selection.DeleteSelectedRows();
    EXPECT_FALSE(emp->FindItem("EMPNO")->Checked);
    selection.findChild<QCheckBox*>("chDistinct")->click();
    EXPECT_EQ(NormalizeText(page.Parser().GetSQL()), "SELECT DISTINCT EMP.SAL * 12 AS YEARLY FROM EMP");
    // Takes back the last step alone, the DISTINCT; the columns deleted before it stay deleted.
    page.Undo();
    EXPECT_EQ(NormalizeText(page.Parser().GetSQL()), "SELECT EMP.SAL * 12 AS YEARLY FROM EMP");
}

TEST(QueryBuilder, TheArrowsOfTheSelectListAreOfferedOnlyWhereTheRowCanMove)
{
    TBuilder builder;
    TQBSelectPanel& selection = builder.SelectionOfEmp({"EMP.SAL", "EMP.ENAME", "EMP.EMPNO"});
    auto* up = selection.findChild<QToolButton*>("btUp");
    auto* down = selection.findChild<QToolButton*>("btDown");
    ASSERT_TRUE(up && down);
    // The first, a middle and the last column, and the empty row after them.
    for (const auto& [row, upOn, downOn] : {std::tuple{0, false, true}, std::tuple{1, true, true},
                                            std::tuple{2, true, false}, std::tuple{3, false, false}}) {
        selection.Grid()->setCurrentCell(row, TQBSelectPanel::scSource);
        EXPECT_EQ(std::pair(up->isEnabled(), down->isEnabled()), std::pair(upOn, downOn)) << row;
    }
    // Each arrow moves the focused column, which stays focused.
    selection.Grid()->setCurrentCell(1, TQBSelectPanel::scSource);
    up->click();
    EXPECT_EQ(NormalizeText(builder.GetSQL()), "SELECT EMP.ENAME, EMP.SAL, EMP.EMPNO FROM EMP");
    EXPECT_EQ(selection.Grid()->currentRow(), 0);
    // ENAME starts in row 0. The first click puts it after SAL, the second after EMPNO, so the
    // focus must have gone along after the first click or the second would move another column.
    down->click();
    down->click();
    EXPECT_EQ(NormalizeText(builder.GetSQL()), "SELECT EMP.SAL, EMP.EMPNO, EMP.ENAME FROM EMP");
    EXPECT_EQ(selection.Grid()->currentRow(), 2);
}

TEST(QueryBuilder, SeveralSelectedColumnsAreDeletedTogether)
{
    TBuilder builder;
    TCustomQueryBuilder& page = *builder.Page(0);
    TQBSelectPanel& selection = builder.SelectionOfEmp({"EMP.SAL", "EMP.ENAME", "EMP.EMPNO", "EMP.DEPTNO"});
    QTableWidget& grid = *selection.Grid();
    grid.clearSelection();
    // Two rows that do not touch, selected through the model. If row 0 were deleted first and the
    // index 2 then used unchanged, it would hit EMP.DEPTNO instead of EMP.EMPNO.
    for (const int row : {0, 2})
        grid.selectionModel()->select(grid.model()->index(row, 0),
                                      QItemSelectionModel::Select | QItemSelectionModel::Rows);
    selection.DeleteSelectedRows();
    EXPECT_EQ(NormalizeText(page.Parser().GetSQL()), "SELECT EMP.ENAME, EMP.DEPTNO FROM EMP");
}

TEST(QueryBuilder, AFieldShownTwiceStaysTickedWhenOneRowGoesAndANewSourceKeepsItsRow)
{
    TBuilder builder;
    // The same field stands in two rows under different names. The box has a single tick for both,
    // so deleting one row may not clear it, since clearing the tick could take the other row as
    // well.
    builder.SetSQL("SELECT EMP.SAL, EMP.SAL AS S2, EMP.ENAME FROM EMP");
    TCustomQueryBuilder& page = *builder.Page(0);
    TQBSelectPanel& selection = ShowPanel(page, &TCustomQueryBuilder::SelectPanel);
    selection.Refresh();
    TQBTable* emp = page.Diagram().FindTable("EMP");
    ASSERT_NE(emp, nullptr);
    ASSERT_TRUE(emp->FindItem("SAL")->Checked);
    selection.Grid()->clearSelection();
    selection.Grid()->selectRow(1);
    selection.DeleteSelectedRows();
    EXPECT_EQ(NormalizeText(builder.GetSQL()), "SELECT EMP.SAL, EMP.ENAME FROM EMP");
    EXPECT_TRUE(emp->FindItem("SAL")->Checked) << "the first row still shows it";
    // Another source typed into the first row stands in that row.
    selection.CellEdited(0, TQBSelectPanel::scSource, "EMP.EMPNO");
    EXPECT_EQ(NormalizeText(builder.GetSQL()), "SELECT EMP.EMPNO, EMP.ENAME FROM EMP");
}

TEST(QueryBuilder, ADeletedColumnTakesTheSortByItsAliasAlong)
{
    TBuilder builder;
    // The sort names the first column by its alias N, which means nothing once the column is gone,
    // so that entry has to go. EMP.SAL is independent of it and stays.
    builder.SetSQL("SELECT EMP.ENAME AS N, EMP.SAL FROM EMP ORDER BY N, EMP.SAL");
    TQBSelectPanel& selection = ShowPanel(*builder.Page(0), &TCustomQueryBuilder::SelectPanel);
    selection.Refresh();
    selection.Grid()->clearSelection();
    selection.Grid()->selectRow(0);
    selection.DeleteSelectedRows();
    EXPECT_EQ(NormalizeText(builder.GetSQL()), "SELECT EMP.SAL FROM EMP ORDER BY EMP.SAL");
}

TEST(QueryBuilder, TheSortListsArrowsAndFocusFollowTheRows)
{
    TBuilder builder;
    builder.SetSQL("SELECT EMP.ENAME, EMP.SAL, EMP.EMPNO, EMP.DEPTNO FROM EMP ORDER BY EMP.ENAME, EMP.SAL, EMP.EMPNO, "
                   "EMP.DEPTNO");
    TQBOrderPanel& sorting = ShowPanel(*builder.Page(0), &TCustomQueryBuilder::OrderPanel);
    QTreeWidget& sorted = *sorting.SortList();
    const auto* up = sorting.findChild<QPushButton*>("btUp");
    const auto* down = sorting.findChild<QPushButton*>("btDown");
    ASSERT_TRUE(up && down);
    // As in the select list, the first row cannot go up and the last cannot go down. There is no
    // empty row here, so index 3 is a real sort row.
    for (const auto& [row, upOn, downOn] :
         {std::tuple{0, false, true}, std::tuple{1, true, true}, std::tuple{3, true, false}}) {
        sorted.setCurrentItem(sorted.topLevelItem(row));
        EXPECT_EQ(std::pair(up->isEnabled(), down->isEnabled()), std::pair(upOn, downOn)) << row;
    }
    // After two rows go, the focus stands where the first of them stood.
    sorted.clearSelection();
    sorted.topLevelItem(0)->setSelected(true);
    sorted.topLevelItem(1)->setSelected(true);
    // Rows 0 and 1 go and EMP.EMPNO moves up to index 0. The focus lands there, so the arrows and
    // the next key press have a row to act on.
    sorting.RemoveFocused();
    ASSERT_EQ(sorted.topLevelItemCount(), 2);
    EXPECT_EQ(sorted.currentItem(), sorted.topLevelItem(0));
    EXPECT_EQ(sorted.currentItem()->text(0), "EMP.EMPNO");
}

TEST(QueryBuilder, ASelectRowDroppedOnAnotherStandsBeforeIt)
{
    TBuilder builder;
    TCustomQueryBuilder& page = *builder.Page(0);
    TQBSelectPanel& selection = builder.SelectionOfEmp({"EMP.SAL", "EMP.ENAME", "EMP.EMPNO", "EMP.DEPTNO"});
    // Reduces the statement to its select list: what stands before \" FROM \", less the word
    // SELECT and its blank. The checks below then compare nothing but the order of columns.
    const auto selected = [&] {
        return NormalizeText(page.Parser().GetSQL()).section(" FROM ", 0, 0).mid(QString("SELECT ").size());
    };
    ASSERT_EQ(selected(), "EMP.SAL, EMP.ENAME, EMP.EMPNO, EMP.DEPTNO");
    // Down, up, and on the empty row at the end.
    selection.MoveRowBefore(0, 2);
    EXPECT_EQ(selected(), "EMP.ENAME, EMP.SAL, EMP.EMPNO, EMP.DEPTNO");
    EXPECT_EQ(selection.Grid()->currentRow(), 1);
    selection.MoveRowBefore(3, 1);
    EXPECT_EQ(selected(), "EMP.ENAME, EMP.DEPTNO, EMP.SAL, EMP.EMPNO");
    // Index 4 is the empty row, so the column goes to the end. After it has left row 0 the end is
    // row 3, and that is where the focus must be.
    selection.MoveRowBefore(0, 4);
    EXPECT_EQ(selected(), "EMP.DEPTNO, EMP.SAL, EMP.EMPNO, EMP.ENAME");
    EXPECT_EQ(selection.Grid()->currentRow(), 3);
}

TEST(QueryBuilder, ACaptionClickSortsTheSelectListAndDeleteInGroupingUngroups)
{
    TBuilder builder;
    TCustomQueryBuilder& page = *builder.Page(0);
    TQBSelectPanel& selection = builder.SelectionOfEmp({"EMP.SAL", "EMP.ENAME", "EMP.EMPNO"});
    // The sum groups the other two columns. That grouping must survive sorting and moving; only
    // the order in the select list may change.
    selection.CellEdited(0, TQBSelectPanel::scAggregate, "SUM");
    ASSERT_EQ(NormalizeText(page.Parser().GetSQL()),
              "SELECT SUM(EMP.SAL) AS SAL, EMP.ENAME, EMP.EMPNO FROM EMP GROUP BY EMP.ENAME, EMP.EMPNO");
    EXPECT_EQ(selection.Grid()->currentColumn(), TQBSelectPanel::scGrouping);

    // The caption is clicked as the user does; the empty row stays last, and the model takes the grid's order.
    QHeaderView& header = *selection.Grid()->horizontalHeader();
    // A point 5 pixels into the caption of the source column, halfway down, to hit the caption
    // itself and not the border for resizing.
    const QPoint caption(header.sectionViewportPosition(TQBSelectPanel::scSource) + 5, header.height() / 2);
    QTest::mouseClick(header.viewport(), Qt::LeftButton, {}, caption);
    // The direction of the first click is read from the header and not assumed. Whichever it was,
    // the second click must give the opposite order.
    const Qt::SortOrder first = header.sortIndicatorOrder();
    EXPECT_EQ(header.sortIndicatorSection(), TQBSelectPanel::scSource);
    const QString ascending = "SELECT EMP.EMPNO, EMP.ENAME, SUM(EMP.SAL) AS SAL FROM EMP GROUP BY EMP.ENAME, EMP.EMPNO";
    const QString descending =
        "SELECT SUM(EMP.SAL) AS SAL, EMP.ENAME, EMP.EMPNO FROM EMP GROUP BY EMP.ENAME, EMP.EMPNO";
    EXPECT_EQ(NormalizeText(page.Parser().GetSQL()), first == Qt::AscendingOrder ? ascending : descending);
    QTest::mouseClick(header.viewport(), Qt::LeftButton, {}, caption);
    EXPECT_EQ(NormalizeText(page.Parser().GetSQL()), first == Qt::AscendingOrder ? descending : ascending);
    EXPECT_EQ(selection.Grid()->item(selection.Grid()->rowCount() - 1, TQBSelectPanel::scSource)->text(), "");
    selection.SortRows(TQBSelectPanel::scSource, Qt::AscendingOrder);
    ASSERT_EQ(NormalizeText(page.Parser().GetSQL()), ascending);
    // The Aggregate and the Grouping columns sort by what they show, the rows alike keeping their order.
    const QString aggregateFirst =
        "SELECT SUM(EMP.SAL) AS SAL, EMP.EMPNO, EMP.ENAME FROM EMP GROUP BY EMP.ENAME, EMP.EMPNO";
    // SUM sorts first when descending and the two blank cells tie. They keep the order EMPNO,
    // ENAME that the sort by source gave them, so the sort has to be stable.
    selection.SortRows(TQBSelectPanel::scAggregate, Qt::DescendingOrder);
    EXPECT_EQ(NormalizeText(page.Parser().GetSQL()), aggregateFirst);
    selection.SortRows(TQBSelectPanel::scSource, Qt::AscendingOrder);
    // The summed column has a blank grouping cell and the others "Yes". Blank comes first
    // ascending, so the result is the same as the one by aggregate; the sort by source in between
    // makes sure it was really reached from another order.
    selection.SortRows(TQBSelectPanel::scGrouping, Qt::AscendingOrder);
    EXPECT_EQ(NormalizeText(page.Parser().GetSQL()), aggregateFirst);
    selection.SortRows(TQBSelectPanel::scSource, Qt::AscendingOrder);
    ASSERT_EQ(NormalizeText(page.Parser().GetSQL()), ascending);

    // A move by the buttons takes the grid out of its sort.
    selection.Grid()->setCurrentCell(1, 0);
    selection.MoveFocused(-1);
    // Section -1 means that no caption shows an arrow. After a manual move the rows are in no
    // column's order any more.
    EXPECT_EQ(header.sortIndicatorSection(), -1);
    EXPECT_EQ(NormalizeText(page.Parser().GetSQL()),
              "SELECT EMP.ENAME, EMP.EMPNO, SUM(EMP.SAL) AS SAL FROM EMP GROUP BY EMP.ENAME, EMP.EMPNO");

    // Delete in a Grouping cell takes the column out of GROUP BY and keeps its row.
    selection.Grid()->setFocus();
    selection.Grid()->setCurrentCell(0, TQBSelectPanel::scGrouping);
    // The same action works by column: in the Grouping cell it ends the grouping of ENAME and
    // keeps all four rows, in the source cell it deletes the row and leaves three.
    selection.Grid()->findChild<QAction*>("actDeleteRows")->trigger();
    EXPECT_EQ(selection.Grid()->rowCount(), 4);
    EXPECT_EQ(NormalizeText(page.Parser().GetSQL()),
              "SELECT EMP.ENAME, EMP.EMPNO, SUM(EMP.SAL) AS SAL FROM EMP GROUP BY EMP.EMPNO");
    selection.Grid()->setCurrentCell(0, TQBSelectPanel::scSource);
    selection.Grid()->findChild<QAction*>("actDeleteRows")->trigger();
    EXPECT_EQ(selection.Grid()->rowCount(), 3);
}

TEST(QueryBuilder, AnInsertWithoutColumnsTakesThemFromTheHost)
{
    TBuilder builder;
    // Values without a column list are matched by position with the host's columns, 1 to EMPNO,
    // 'A' to ENAME and so on, and the written statement names the columns.
    builder.SetSQL("INSERT INTO EMP VALUES (1, 'A', NULL, 10)");
    EXPECT_EQ(NormalizeText(builder.GetSQL()), "INSERT INTO EMP( EMPNO, ENAME, SAL, DEPTNO) VALUES( 1, 'A', NULL, 10)");
    builder.SetSQL("INSERT INTO DEPT VALUES (50, 'X', 'Y')");
    EXPECT_EQ(NormalizeText(builder.GetSQL()), "INSERT INTO DEPT( DEPTNO, DNAME, LOC) VALUES( 50, 'X', 'Y')")
        << "the columns are those of the table read last";
    // An UPDATE without assignments sets every column of its table.
    builder.SetSQL("UPDATE DEPT SET DNAME = 'X'");
    // Takes away the only assignment. An UPDATE needs at least one, so all three columns of DEPT
    // are written, each set to NULL.
    builder.Page(0)->Diagram().SetChecked(*builder.Page(0)->Diagram().FindTable("DEPT")->FindItem("DNAME"), false);
    emit builder.Page(0)->SQLChanged();
    EXPECT_EQ(NormalizeText(builder.GetSQL()), "UPDATE DEPT SET DEPTNO = NULL, DNAME = NULL, LOC = NULL");
    // Values that do not match the columns in number, and a table that the host does not know, are faults.
    for (const char* text : {"INSERT INTO DEPT VALUES (50, 'X')", "INSERT INTO DEPT VALUES (50, 'X', 'Y', 1)",
                             "INSERT INTO NOWHERE VALUES (1)"}) {
        EXPECT_THROW(builder.SetSQL(text), EQBParserError) << text;
    }
}

TEST(QueryBuilder, AColumnThatTheDescribedTableLacksIsAFaultOfTheText)
{
    TBuilder builder;
    // A good statement first, so that the check after the failure can show that nothing of it was
    // left behind.
    builder.SetSQL("SELECT EMP.ENAME, EMP.SAL FROM EMP");
    ASSERT_EQ(builder.Page(0)->Diagram().TableCount(), 1);
    try {
        // The host describes EMP, and it has no JOB, so the text is refused with code 4 and the
        // name of the field. Had the read succeeded, the next line would report it.
        builder.SetSQL("SELECT EMP.ENAME, EMP.JOB FROM EMP");
        ADD_FAILURE() << "read without error";
    } catch (const EQBParserError& error) {
        EXPECT_EQ(error.ErrorCode, 4);
        EXPECT_EQ(error.Message(), "Field 'JOB' not found.");
    }
    // The control is left with one empty page, whole.
    ASSERT_EQ(builder.PageCount(), 1);
    EXPECT_EQ(builder.Page(0)->Diagram().TableCount(), 0);
    EXPECT_EQ(builder.PageControl()->count(), 1);
    EXPECT_EQ(builder.GetSQL(), "");
    // A table that the host does not describe draws nothing, and its columns are no fault.
    builder.SetSQL("SELECT NOWHERE.X FROM NOWHERE");
    EXPECT_EQ(builder.Page(0)->Diagram().TableCount(), 0);
    EXPECT_THAT(builder.GetSQL(), Contains("NOWHERE.X"));

    // A derived table's box drawn again after its page changed is no text read: what it lacks now is no fault.
    TScriptedMessages messages;
    builder.SetAllowFromSubqueries(true);
    builder.ClearQueries();
    messages.TextAnswers.push_back("A");
    TCustomQueryBuilder& derived = *builder.AddDerivedQuery();
    derived.Diagram().AddTable("EMP");
    builder.Tick(derived, "EMP", "ENAME");
    builder.Tick(derived, "EMP", "SAL");
    ASSERT_NE(builder.Page(0)->Diagram().FindTable("A"), nullptr);
    // The parent still selects A.ENAME when its box is drawn anew without that column. Applying
    // the rule for read texts here would throw in the middle of a click; the column simply has to
    // go.
    derived.Diagram().SetChecked(*derived.Diagram().FindTable("EMP")->FindItem("ENAME"), false);
    EXPECT_NO_THROW(emit derived.SQLChanged());
    ASSERT_NE(builder.Page(0)->Diagram().FindTable("A"), nullptr);
    EXPECT_NE(builder.Page(0)->Diagram().FindTable("A")->FindItem("SAL"), nullptr);
}

TEST(QueryBuilder, AnUnqualifiedColumnIsTickedInTheBoxThatHasItAndKeepsItsPlace)
{
    TBuilder builder;
    builder.show();
    // LOC has no qualifier and only DEPT has such a column, so it is ticked in box D. The
    // statement must still write it bare and between the two others.
    builder.SetSQL("SELECT E.ENAME, LOC, D.DNAME FROM EMP E, DEPT D");
    TQBDiagram& diagram = builder.Page(0)->Diagram();
    const auto ticked = [&](const char* table) {
        QStringList names;
        // Goes through the rows of the box, so the names come in the table's order: DNAME before
        // LOC, although LOC is first in the select list.
        for (const auto& item : diagram.FindTable(table)->Items) {
            if (item->Checked)
                names << item->Name;
        }
        return names;
    };
    EXPECT_EQ(ticked("E"), QStringList{"ENAME"});
    EXPECT_EQ(ticked("D"), QStringList({"DNAME", "LOC"}));
    EXPECT_EQ(NormalizeText(builder.GetSQL()), "SELECT E.ENAME, LOC, D.DNAME FROM EMP E, DEPT D");
    // Unticking must find the column although it is written without its table; a search for D.LOC
    // alone would not.
    diagram.SetChecked(*diagram.FindTable("D")->FindItem("LOC"), false);
    emit builder.Page(0)->SQLChanged();
    EXPECT_EQ(NormalizeText(builder.GetSQL()), "SELECT E.ENAME, D.DNAME FROM EMP E, DEPT D");
}

TEST(QueryBuilder, ASecondTickedFieldOfANameIsNumberedUntilItStandsAlone)
{
    TBuilder builder;
    TCustomQueryBuilder& page = *builder.Page(0);
    page.Diagram().AddTable("EMP");
    page.Diagram().AddTable("DEPT");
    builder.Tick(page, "EMP", "DEPTNO");
    // Two selected columns would be called DEPTNO, so the second one gets the alias DEPTNO1. ENAME
    // is unique and is written plainly.
    builder.Tick(page, "DEPT", "DEPTNO");
    builder.Tick(page, "EMP", "ENAME");
    EXPECT_EQ(NormalizeText(builder.GetSQL()), "SELECT EMP.DEPTNO, DEPT.DEPTNO AS DEPTNO1, EMP.ENAME FROM EMP, DEPT");
    // Unticked, a field also leaves GROUP BY.
    page.Parser().GroupBy->Entries = QStringList{"EMP.DEPTNO", "EMP.ENAME"};
    page.Diagram().SetChecked(*page.Diagram().FindTable("EMP")->FindItem("DEPTNO"), false);
    EXPECT_EQ(NormalizeText(builder.GetSQL()), "SELECT DEPT.DEPTNO, EMP.ENAME FROM EMP, DEPT GROUP BY EMP.ENAME");
}

TEST(QueryBuilder, DeletingASubqueryColumnDeletesItsPage)
{
    TBuilder builder;
    // The second column is a query of its own with page 1.1. Deleting the row must remove that
    // page too, or the tree would keep a page that no statement refers to.
    builder.SetSQL("SELECT EMP.ENAME, (SELECT MAX(DEPT.DNAME) FROM DEPT) AS TOP FROM EMP");
    ASSERT_EQ(builder.Nodes(), QStringList({"Query 1", "Query 1.1"}));
    TQBSelectPanel& selection = ShowPanel(*builder.Page(0), &TCustomQueryBuilder::SelectPanel);
    selection.Refresh();
    selection.Grid()->selectRow(1);
    selection.DeleteSelectedRows();
    EXPECT_EQ(builder.Nodes(), QStringList{"Query 1"});
    EXPECT_EQ(builder.PageCount(), 1);
    EXPECT_EQ(NormalizeText(builder.GetSQL()), "SELECT EMP.ENAME FROM EMP");
}

TEST(QueryBuilder, TheCriteriaDrawTheGroupWordGreenThePrefixBeforeTheValueAndThePostfixInItemText)
{
    TBuilder builder;
    // An IN list is used because it has both a prefix and a postfix round the value, the two
    // brackets.
    builder.SetSQL("SELECT EMP.ENAME FROM EMP WHERE EMP.DEPTNO IN (10)");
    TQBCriterionPanel& where = ShowPanel(*builder.Page(0), &TCustomQueryBuilder::WherePanel);
    where.Palette.Group = Qt::red;
    where.Palette.ConditionText = Qt::black;
    where.Palette.ConditionItemText = Qt::blue;
    where.Palette.Field = Qt::magenta;
    where.RefreshFromModel();
    builder.show();
    // The viewport is drawn into an image, and the tests count pixels in the rectangles of the
    // spots. The four colours set above differ strongly, so each drawn text can be told by its
    // colour.
    QImage picture(where.viewport()->size(), QImage::Format_RGB32);
    where.viewport()->render(&picture);
    // Glyphs are smoothed at their edges, so a colour counts by how it leans.
    const auto count = [&](const QRect& rect, const std::function<bool(const QColor&)>& leans) {
        int found = 0;
        // The rectangle is clipped to the picture, because pixelColor outside of it is invalid and
        // a spot may reach beyond the edge.
        for (int y = std::max(0, rect.top()); y <= std::min(picture.height() - 1, rect.bottom()); ++y) {
            for (int x = std::max(0, rect.left()); x <= std::min(picture.width() - 1, rect.right()); ++x)
                found += leans(picture.pixelColor(x, y)) ? 1 : 0;
        }
        return found;
    };
    const auto green = [](const QColor& c) { return c.green() > 90 && c.red() < 60 && c.blue() < 60; };
    const auto red = [](const QColor& c) { return c.red() > 150 && c.green() < 80 && c.blue() < 80; };
    const auto black = [](const QColor& c) { return c.red() < 90 && c.green() < 90 && c.blue() < 90; };
    const auto blue = [](const QColor& c) { return c.blue() > 150 && c.red() < 90 && c.green() < 90; };
    // The palette's group colour is set to red above, yet the word must come out green with no red
    // pixel: the drawing does not take its colour from that entry.
    const TQBCriterionPanel::THotSpot group = Spot(where, 0, TQBCriterionPanel::spGroup);
    EXPECT_GT(count(group.Rect, green), 0);
    EXPECT_EQ(count(group.Rect, red), 0);
    // "(" lies in the gap before the value, ")" after it in the item-text colour.
    const TQBCriterionPanel::THotSpot value = Spot(where, 1, TQBCriterionPanel::spValue);
    const TQBCriterionPanel::THotSpot op = Spot(where, 1, TQBCriterionPanel::spOperator);
    // The area between the end of the operator and the start of the value. The bracket there must
    // be in the condition's text colour, black, not the blue of the value.
    EXPECT_GT(
        count(QRect(QPoint(op.Rect.right() + 1, value.Rect.top()), QPoint(value.Rect.left() - 1, value.Rect.bottom())),
              black),
        0);
    EXPECT_GT(count(QRect(value.Rect.right() + 1, value.Rect.top(), 10, value.Rect.height()), blue), 0);
    // Fixes the width of that gap at ten pixels. right() is the last pixel inside a QRect, hence
    // the extra 1.
    EXPECT_EQ(value.Rect.left(), op.Rect.right() + 1 + 10);
    // The field is drawn bold and underlined, as it is measured.
    const TQBCriterionPanel::THotSpot left = Spot(where, 1, TQBCriterionPanel::spLeft);
    // Draws the field's text by itself with the chosen style, on the panel's background and with
    // its font, as a pattern to compare pixel by pixel.
    const auto drawn = [&](bool bold, bool underline) {
        QImage text(left.Rect.size(), QImage::Format_RGB32);
        text.fill(where.palette().color(QPalette::Base));
        QPainter painter(&text);
        QFont font = where.font();
        font.setBold(bold);
        font.setUnderline(underline);
        painter.setFont(font);
        painter.setPen(QColor(Qt::magenta));
        painter.drawText(QRect(QPoint(0, 0), left.Rect.size()), Qt::AlignVCenter | Qt::AlignLeft, left.Text);
        return text;
    };
    const QImage shown = picture.copy(left.Rect);
    // First proves that bold and underline each change the picture in this font. Without that, the
    // equality at the end could hold for a text drawn in neither style.
    ASSERT_NE(drawn(true, true), drawn(false, true));
    ASSERT_NE(drawn(true, true), drawn(true, false));
    EXPECT_EQ(shown, drawn(true, true));
}

TEST(QueryBuilder, TheBandOfTheFocusedConditionTakesItsColourOnlyWhileRowsAreSelected)
{
    TBuilder builder;
    builder.SetSQL("SELECT EMP.ENAME FROM EMP WHERE EMP.SAL > 1 AND EMP.JOB = 'A'");
    builder.show();
    TQBCriterionPanel& where = ShowPanel(*builder.Page(0), &TCustomQueryBuilder::WherePanel);
    for (const bool band : {true, false}) {
        // The same condition is focused in both passes, and only the option changes. That shows
        // that focus alone does not colour the row.
        builder.SetOptions(band ? TQBOptions{TQBOption::qboRowSelect} : TQBOptions{});
        where.Palette.ActiveCondition = QColor(255, 255, 0);
        where.RefreshFromModel();
        where.FocusSpot(1, TQBCriterionPanel::spValue);
        QImage picture(where.viewport()->size(), QImage::Format_RGB32);
        where.viewport()->render(&picture);
        // Right of every text, in the middle of each row's band.
        const auto colourAt = [&](int row) {
            // Three pixels from the right edge no text is in the way. The height is taken from the
            // number spot of the row, which lies in the middle of its band.
            return picture.pixelColor(picture.width() - 3,
                                      Spot(where, row, TQBCriterionPanel::spNumber).Rect.center().y());
        };
        EXPECT_EQ(colourAt(1) == QColor(255, 255, 0), band) << band;
        // Row 2 is never focused, so it must be without the colour in both passes.
        EXPECT_NE(colourAt(2), QColor(255, 255, 0)) << band;
    }
}

TEST(QueryBuilder, TheCriteriaShowAValueOnOneLineAndCutItAfterFiftyCharacters)
{
    // Two quotes and 48 letters are exactly 50 characters and are shown whole. The other literal
    // has 51 and is cut to 49 characters and an ellipsis, 50 again.
    const QString fifty = "'" + QString(48, u'x') + "'";
    const QString longer = "'" + QString(49, u'y') + "'";
    TBuilder builder;
    builder.SetSQL("SELECT EMP.ENAME FROM EMP WHERE EMP.ENAME = " + fifty + " AND EMP.JOB = " + longer
                   + " AND EMP.MGR = 'a\r\nb\nc'");
    TQBCriterionPanel& where = ShowPanel(*builder.Page(0), &TCustomQueryBuilder::WherePanel);
    where.RefreshFromModel();
    EXPECT_EQ(Spot(where, 1, TQBCriterionPanel::spValue).Text, fifty);
    EXPECT_EQ(Spot(where, 2, TQBCriterionPanel::spValue).Text, longer.first(49) + QChar(0x2026));
    // Each line end character turns into one blank: CR LF after a gives two, the single LF after b
    // gives one.
    EXPECT_EQ(Spot(where, 3, TQBCriterionPanel::spValue).Text, "'a  b c'");
}

TEST(QueryBuilder, TheCriteriaScrollToTheFocusedSpotAndAClickThereFocusesIt)
{
    TBuilder builder;
    QString sql = "SELECT * FROM EMP WHERE EMP.SAL > 0";
    // The first condition and 39 more make 40, and the root makes 41 rows, far more than the
    // viewport can show.
    for (int i = 1; i < 40; ++i)
        sql += " AND EMP.SAL > " + QString::number(i);
    builder.SetSQL(sql);
    builder.show();
    TQBCriterionPanel& panel = ShowPanel(*builder.Page(0), &TCustomQueryBuilder::WherePanel);
    panel.RefreshFromModel();
    ASSERT_EQ(panel.Rows().size(), 41u);
    // A height that cuts a row at the bottom.
    const int pitch =
        Spot(panel, 2, TQBCriterionPanel::spLeft).Rect.top() - Spot(panel, 1, TQBCriterionPanel::spLeft).Rect.top();
    ASSERT_GT(pitch, 4);
    // If the viewport's height is nearly a multiple of the row height, no row is cut and the check
    // would prove little. Half a row more then makes sure that the lowest one is visible in part
    // only.
    if (panel.viewport()->height() % pitch < 3 || panel.viewport()->height() % pitch > pitch - 3) {
        panel.setFixedHeight(panel.height() + pitch / 2);
        QApplication::processEvents();
    }
    // Spots are given in coordinates of the whole content. Less the scroll positions they are what
    // the viewport shows, and what a mouse event needs.
    const auto seen = [&](const TQBCriterionPanel::THotSpot& spot) {
        return spot.Rect.translated(-panel.horizontalScrollBar()->value(), -panel.verticalScrollBar()->value());
    };
    ASSERT_GT(Spot(panel, 40, TQBCriterionPanel::spLeft).Rect.bottom(), panel.viewport()->height());
    // Row by row down, each focused spot is seen whole.
    for (int row = 1; row < 41; ++row) {
        panel.FocusSpot(row, TQBCriterionPanel::spLeft);
        // Each focused spot has to lie within the viewport from top to bottom. Taking a partly
        // visible row as visible would fail here at the first cut row.
        const QRect rect = seen(panel.FocusedSpot());
        EXPECT_TRUE(rect.top() >= 0 && rect.bottom() <= panel.viewport()->height()) << row;
    }
    ASSERT_GT(panel.verticalScrollBar()->value(), 0);
    // A click on what is seen of the last row focuses its spot, not the one at the same place unscrolled.
    const TQBCriterionPanel::THotSpot op = Spot(panel, 40, TQBCriterionPanel::spOperator);
    // The click is sent at the place on screen. If the panel forgot to add the scroll position, it
    // would focus a row near the top and not row 40.
    QTest::mousePress(panel.viewport(), Qt::LeftButton, {}, seen(op).center());
    EXPECT_EQ(panel.FocusedSpot().Row, 40);
    EXPECT_EQ(panel.FocusedSpot().Index, TQBCriterionPanel::spOperator);
}

TEST(QueryBuilder, AClickOnAConditionsValueOpensItsEditorAndThePointerIsAHandOverItsSpots)
{
    TBuilder builder;
    builder.SetSQL("SELECT * FROM EMP WHERE EMP.SAL > 5");
    builder.show();
    TQBCriterionPanel& panel = ShowPanel(*builder.Page(0), &TCustomQueryBuilder::WherePanel);
    panel.RefreshFromModel();
    QWidget& view = *panel.viewport();
    const QPoint value = Spot(panel, 1, TQBCriterionPanel::spValue).Rect.center();
    const QPoint op = Spot(panel, 1, TQBCriterionPanel::spOperator).Rect.center();
    QTest::mouseMove(&view, value);
    EXPECT_EQ(view.cursor().shape(), Qt::PointingHandCursor);
    // The lower right corner, far from the short condition, where no spot is.
    QTest::mouseMove(&view, QPoint(view.width() - 2, view.height() - 2));
    EXPECT_EQ(view.cursor().shape(), Qt::ArrowCursor);
    // Pressed on one spot and let go over another, nothing opens.
    QTest::mousePress(&view, Qt::LeftButton, {}, value);
    QTest::mouseRelease(&view, Qt::LeftButton, {}, op);
    EXPECT_EQ(panel.Editor(), nullptr);
    QTest::mouseClick(&view, Qt::LeftButton, {}, value);
    ASSERT_NE(panel.Editor(), nullptr);
    EXPECT_EQ(panel.Editor()->toPlainText(), "5");
}

TEST(QueryBuilder, ThePointerOverASubquerySourceIsAHand)
{
    TBuilder builder;
    // Three kinds of source: a plain field, a subquery and a literal that contains "select" in
    // small letters inside another word. Only the second leads to a page and may show the hand.
    builder.SetSQL("SELECT EMP.ENAME, (SELECT MAX(DEPT.DNAME) FROM DEPT) AS TOP, 'selected' AS S FROM EMP");
    TQBSelectPanel& selection = ShowPanel(*builder.Page(0), &TCustomQueryBuilder::SelectPanel);
    selection.Refresh();
    builder.show();
    QTableWidget& grid = *selection.Grid();
    ASSERT_TRUE(grid.item(1, TQBSelectPanel::scSource)->text().contains("SELECT"));
    // Moves the mouse to the middle of a cell and returns the pointer's shape there. The shape is
    // read from the viewport, which receives the mouse moves.
    const auto pointerAt = [&](int row, int column) {
        QTest::mouseMove(grid.viewport(), grid.visualItemRect(grid.item(row, column)).center());
        return grid.viewport()->cursor().shape();
    };
    EXPECT_EQ(pointerAt(1, TQBSelectPanel::scSource), Qt::PointingHandCursor);
    EXPECT_EQ(pointerAt(1, TQBSelectPanel::scOutputName), Qt::ArrowCursor);
    EXPECT_EQ(pointerAt(0, TQBSelectPanel::scSource), Qt::ArrowCursor);
    EXPECT_EQ(pointerAt(2, TQBSelectPanel::scSource), Qt::ArrowCursor) << "the word in small letters is no subquery";
}

TEST(QueryBuilder, TheCriteriaTreeJoinsConditionsByItsGroupWord)
{
    TScriptedMessages messages;
    TBuilder builder;
    TCustomQueryBuilder& page = *builder.Page(0);
    page.Diagram().AddTable("EMP");
    TQBCriterionPanel& panel = ShowPanel(page, &TCustomQueryBuilder::WherePanel);
    // An empty criteria tree still has the root row. Its spot 0 is the button with the menu and
    // its spot 1 the group word, "All" for AND.
    ASSERT_EQ(panel.Rows().size(), 1u);
    EXPECT_EQ(panel.Spots(0)[1].Text, "All");

    // "Add condition" from the root's button, then its left side, operator and values as the spots take them.
    panel.MenuFor(panel.Spots(0)[0])->findChild<QAction*>("actAddCondition")->trigger();
    // Activate opens the editor of a spot, and CloseEditor(true) writes its text to the model. The
    // same pair of steps fills the two values below.
    panel.Activate(Spot(panel, 1, TQBCriterionPanel::spLeft));
    ASSERT_NE(panel.Editor(), nullptr);
    panel.Editor()->setPlainText("EMP.SAL");
    panel.CloseEditor(true);
    Choose(panel, Spot(panel, 1, TQBCriterionPanel::spOperator), "BETWEEN");
    EXPECT_EQ(panel.Rows()[1].Operator, "BETWEEN");
    // BETWEEN makes room for two values at once, both of which can then be addressed as spValue
    // and spValue + 1.
    ASSERT_EQ(panel.Rows()[1].Values.size(), 2);
    for (const auto& [index, text] : {std::pair{0, "100"}, std::pair{1, "200"}}) {
        panel.Activate(Spot(panel, 1, TQBCriterionPanel::spValue + index));
        panel.Editor()->setPlainText(text);
        panel.CloseEditor(true);
    }
    // The keyboard: Insert on the root adds the second condition.
    panel.FocusSpot(0, TQBCriterionPanel::spGroup);
    QTest::keyClick(&panel, Qt::Key_Insert);
    ASSERT_EQ(panel.Rows().size(), 3u);
    // Set through the model, behind the panel's back, so the panel has to be refreshed before its
    // spots are used again.
    panel.Criteria().SetLeft(panel.Rows()[2], "EMP.DEPTNO");
    panel.RefreshFromModel();
    Choose(panel, Spot(panel, 2, TQBCriterionPanel::spOperator), "IN");
    panel.Activate(Spot(panel, 2, TQBCriterionPanel::spValue));
    panel.Editor()->setPlainText("10,20");
    QTest::keyClick(panel.Editor(), Qt::Key_Return);
    // Changing the root's word from All to Any turns the joining AND into OR. The AND inside
    // BETWEEN belongs to the operator and is not touched.
    Choose(panel, panel.Spots(0)[1], "Any");
    EXPECT_EQ(panel.Spots(0)[1].Text, "Any");
    EXPECT_EQ(panel.Rows()[1].Number, "1.");
    EXPECT_EQ(panel.Rows()[2].Number, "2.");
    const QString sql = NormalizeText(builder.GetSQL());
    EXPECT_EQ(sql, "SELECT * FROM EMP WHERE EMP.SAL BETWEEN 100 AND 200 OR EMP.DEPTNO IN (10,20)");

    // Read again, the text gives the same rows, the list of values as one.
    builder.SetSQL(builder.GetSQL());
    TQBCriterionPanel& again = *builder.Page(0)->WherePanel();
    again.RefreshFromModel();
    ASSERT_EQ(again.Rows().size(), 3u);
    EXPECT_EQ(again.Rows()[1].Values, QStringList({"100", "200"}));
    EXPECT_EQ(again.Rows()[2].Operator, "IN");
    // A list of values is kept as a single value however many entries it has. Reading it from text
    // puts a blank after the comma, so \"10,20\" comes back as \"10, 20\".
    EXPECT_EQ(again.Rows()[2].Values, QStringList{"10, 20"});
    EXPECT_EQ(again.Spots(0)[1].Text, "Any");

    // A composite condition nests, and deleting asks first.
    again.MenuFor(again.Spots(2)[0])->findChild<QAction*>("actMakeComposite")->trigger();
    ASSERT_EQ(again.Rows().size(), 4u);
    EXPECT_EQ(again.Rows()[3].Number, "2.1.");
    messages.Answers.push_back(ModalResult::No);
    again.MenuFor(again.Spots(3)[0])->findChild<QAction*>("actDeleteCondition")->trigger();
    EXPECT_EQ(again.Rows().size(), 4u);
    messages.Answers.push_back(ModalResult::Yes);
    // The group is deleted together with its member, so of four rows the root and the BETWEEN
    // condition remain.
    again.MenuFor(again.Spots(2)[0])->findChild<QAction*>("actDeleteCondition")->trigger();
    EXPECT_EQ(again.Rows().size(), 2u);
    EXPECT_EQ(NormalizeText(builder.GetSQL()), "SELECT * FROM EMP WHERE EMP.SAL BETWEEN 100 AND 200");
}

TEST(QueryBuilder, TheCriteriaKeysTellWhatARowCannotDo)
{
    TScriptedMessages messages;
    TBuilder builder;
    // The rows are 0 the root, 1 the condition on SAL, 2 the group, 3 and 4 its two conditions.
    // The table of cases below addresses them by these numbers.
    builder.SetSQL("SELECT * FROM EMP WHERE EMP.SAL > 1 AND (EMP.JOB = 'A' OR EMP.JOB = 'B')");
    TQBCriterionPanel& panel = ShowPanel(*builder.Page(0), &TCustomQueryBuilder::WherePanel);
    panel.RefreshFromModel();
    ASSERT_EQ(panel.Rows().size(), 5u) << "the root, a condition, a group and its two";
    ASSERT_TRUE(panel.Rows()[2].Group);
    const QString sql = builder.GetSQL();
    const struct {
        int Row;
        Qt::Key Key;
        const char* Told;
    } cases[] = {
        {0, Qt::Key_Delete, "Can't delete first row"},
        {0, Qt::Key_Left, "Can't collapse first condition"},
        {1, Qt::Key_Right, "Can't expand/collapse simple condition"},
        {2, Qt::Key_Insert, "Selected condition is already composed"},
        {0, Qt::Key_Insert, "Selected condition is already composed"},
    };
    for (const auto& entry : cases) {
        messages.Shown.clear();
        // A row can be focused only on a spot that it has. The simple condition has a left side,
        // the two groups have a group word.
        panel.FocusSpot(entry.Row, entry.Row == 1 ? TQBCriterionPanel::spLeft : TQBCriterionPanel::spGroup);
        QTest::keyClick(&panel, entry.Key, Qt::ControlModifier);
        EXPECT_EQ(messages.Texts(), QStringList{entry.Told}) << entry.Row << " " << entry.Key;
        // A refused key gives its message and nothing else; statement and number of rows are
        // compared to make sure of that.
        EXPECT_EQ(builder.GetSQL(), sql) << "nothing changes";
        EXPECT_EQ(panel.Rows().size(), 5u);
    }
    // A group below the root folds.
    messages.Shown.clear();
    panel.FocusSpot(2, TQBCriterionPanel::spGroup);
    QTest::keyClick(&panel, Qt::Key_Left, Qt::ControlModifier);
    EXPECT_TRUE(messages.Texts().isEmpty());
    // Folding hides the two members of the group, so five rows become three. The conditions
    // themselves are still part of the query.
    EXPECT_EQ(panel.Rows().size(), 3u);
}

TEST(QueryBuilder, TheCriteriaKeysMoveBetweenSpotsAndRowsAndAskBeforeDeleting)
{
    TScriptedMessages messages;
    TBuilder builder;
    builder.SetSQL("SELECT * FROM EMP WHERE EMP.SAL > 1 AND EMP.JOB = 'A' AND (EMP.DEPTNO = 10 OR EMP.DEPTNO = 20) AND "
                   "EMP.COMM < 5");
    TQBCriterionPanel& panel = ShowPanel(*builder.Page(0), &TCustomQueryBuilder::WherePanel);
    panel.RefreshFromModel();
    ASSERT_EQ(panel.Rows().size(), 7u) << "the root, two conditions, a group and its two, and a last condition";
    ASSERT_TRUE(panel.Rows()[3].Group);
    // Gives the focus as a pair of row and spot. The type alias after it hides the helper function
    // of the same name in this test, so the spots are taken from panel.Spots instead.
    const auto focused = [&] { return std::pair(panel.FocusedSpot().Row, panel.FocusedSpot().Index); };
    using Spot = std::pair<int, int>;
    // Up and Down keep the column of the spot; a group takes its own.
    panel.FocusSpot(1, TQBCriterionPanel::spValue);
    QTest::keyClick(&panel, Qt::Key_Down);
    EXPECT_EQ(focused(), Spot(2, TQBCriterionPanel::spValue));
    // Row 3 is a group and has no value spot, so the focus goes to its word. From there the next
    // step down lands on the left side, as the column was given up at the group.
    QTest::keyClick(&panel, Qt::Key_Down);
    EXPECT_EQ(focused(), Spot(3, TQBCriterionPanel::spGroup));
    QTest::keyClick(&panel, Qt::Key_Down);
    EXPECT_EQ(focused(), Spot(4, TQBCriterionPanel::spLeft));
    // Left from a row's first spot goes to the last spot of the row above, and Right from its last to the next row.
    panel.FocusSpot(2, panel.Spots(2).front().Index);
    QTest::keyClick(&panel, Qt::Key_Left);
    EXPECT_EQ(focused(), Spot(1, panel.Spots(1).back().Index));
    QTest::keyClick(&panel, Qt::Key_Right);
    EXPECT_EQ(focused(), Spot(2, TQBCriterionPanel::spLeft));
    panel.FocusSpot(2, panel.Spots(2).back().Index);
    QTest::keyClick(&panel, Qt::Key_Right);
    EXPECT_EQ(focused(), Spot(3, TQBCriterionPanel::spGroup));
    // Within a row Left and Right go a spot at a time, and Up keeps the column too.
    panel.FocusSpot(2, TQBCriterionPanel::spOperator);
    QTest::keyClick(&panel, Qt::Key_Left);
    EXPECT_EQ(focused(), Spot(2, TQBCriterionPanel::spLeft));
    QTest::keyClick(&panel, Qt::Key_Right);
    EXPECT_EQ(focused(), Spot(2, TQBCriterionPanel::spOperator));
    QTest::keyClick(&panel, Qt::Key_Right);
    EXPECT_EQ(focused(), Spot(2, TQBCriterionPanel::spValue));
    QTest::keyClick(&panel, Qt::Key_Up);
    EXPECT_EQ(focused(), Spot(1, TQBCriterionPanel::spValue));
    // Enter on a value opens its editor.
    QTest::keyClick(&panel, Qt::Key_Return);
    ASSERT_NE(panel.Editor(), nullptr);
    EXPECT_EQ(panel.Editor()->toPlainText(), "1");
    // Escape closes the editor without writing. The panel must then report no editor, so that the
    // following keys reach the rows.
    QTest::keyClick(panel.Editor(), Qt::Key_Escape);
    EXPECT_EQ(panel.Editor(), nullptr);

    // Insert on a group adds a condition at its end, which takes the focus.
    panel.FocusSpot(3, TQBCriterionPanel::spGroup);
    QTest::keyClick(&panel, Qt::Key_Insert);
    ASSERT_EQ(panel.Rows().size(), 8u);
    // The group had conditions 3.1 and 3.2 in rows 4 and 5. The new one is row 6 with the number
    // 3.3, and the last condition moves down to row 7.
    EXPECT_EQ(panel.Rows()[6].Number, "3.3.");
    EXPECT_EQ(focused(), Spot(6, TQBCriterionPanel::spLeft));

    // Control+Delete asks before it takes a condition away.
    panel.FocusSpot(1, TQBCriterionPanel::spLeft);
    messages.Answers.push_back(ModalResult::No);
    QTest::keyClick(&panel, Qt::Key_Delete, Qt::ControlModifier);
    // One question was shown and No was the answer, so all eight rows stay. The second press takes
    // the Yes and removes the row.
    EXPECT_EQ(messages.Shown.size(), 1u);
    EXPECT_EQ(panel.Rows().size(), 8u);
    messages.Answers.push_back(ModalResult::Yes);
    QTest::keyClick(&panel, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(panel.Rows().size(), 7u);
    EXPECT_FALSE(NormalizeText(builder.GetSQL()).contains("EMP.SAL > 1"));
}

/// The checked item of a menu, and whether the item of a name is enabled.
QString CheckedItem(const QMenu& menu)
{
    // Returns the first checked action. An empty string means that none is checked, which no
    // caption compared in the tests could be confused with.
    for (const QAction* action : menu.actions()) {
        if (action->isChecked())
            return action->text();
    }
    return {};
}

TEST(QueryBuilder, TheMenusOfTheCriteriaOfferWhatTheRowTakesAndCheckWhatItHas)
{
    TBuilder builder;
    builder.SetSQL("SELECT * FROM EMP WHERE EMP.SAL > 1 AND (EMP.JOB = 'A' OR EMP.JOB = 'B')");
    TQBCriterionPanel& panel = ShowPanel(*builder.Page(0), &TCustomQueryBuilder::WherePanel);
    panel.RefreshFromModel();
    ASSERT_TRUE(panel.Rows()[2].Group);
    const auto enabled = [&](int row, const char* name) {
        // The commands for a row are in the menu of its number spot. The menu is held here for as
        // long as the action is asked.
        const std::unique_ptr<QMenu> menu = panel.MenuFor(Spot(panel, row, TQBCriterionPanel::spNumber));
        return menu->findChild<QAction*>(name)->isEnabled();
    };
    struct Case {
        int Row;
        bool Composite, Delete, Fold;
    };
    // The root can be neither deleted, folded nor made composite. A simple condition can be
    // wrapped or deleted, a group deleted or folded, but not wrapped again.
    for (const auto& [row, composite, remove, fold] :
         {Case{0, false, false, false}, Case{1, true, true, false}, Case{2, false, true, true}}) {
        EXPECT_EQ(enabled(row, "actMakeComposite"), composite) << row;
        EXPECT_EQ(enabled(row, "actDeleteCondition"), remove) << row;
        EXPECT_EQ(enabled(row, "actFold"), fold) << row;
    }
    EXPECT_EQ(CheckedItem(*panel.MenuFor(Spot(panel, 1, TQBCriterionPanel::spOperator))), ">");
    EXPECT_EQ(CheckedItem(*panel.MenuFor(Spot(panel, 2, TQBCriterionPanel::spGroup))), "Any");
    // A folded group offers no group word until it is opened again.
    panel.Criteria().SetExpanded(panel.Rows()[2], false);
    panel.RefreshFromModel();
    EXPECT_EQ(panel.MenuFor(Spot(panel, 2, TQBCriterionPanel::spGroup)), nullptr);
    ASSERT_EQ(panel.Rows().size(), 3u);
    // Its menu opens it again: its members are shown and its group word is offered.
    panel.MenuFor(Spot(panel, 2, TQBCriterionPanel::spNumber))->findChild<QAction*>("actFold")->trigger();
    EXPECT_EQ(panel.Rows().size(), 5u);
    EXPECT_NE(panel.MenuFor(Spot(panel, 2, TQBCriterionPanel::spGroup)), nullptr);

    // The aggregate of a HAVING condition is checked however it was written.
    builder.SetSQL("SELECT EMP.DEPTNO FROM EMP GROUP BY EMP.DEPTNO HAVING count(EMP.SAL) > 1");
    TQBCriterionPanel& having = *builder.Page(0)->HavingPanel();
    having.RefreshFromModel();
    ASSERT_EQ(having.Rows().size(), 2u);
    // The statement spells count in small letters. The check mark has to be found without regard
    // to case, and the test itself does not fix how the caption is spelled.
    EXPECT_EQ(CheckedItem(*having.MenuFor(Spot(having, 1, TQBCriterionPanel::spFunction))).toUpper(), "COUNT");
}

TEST(QueryBuilder, AValueOfSeveralLinesComesBackFromItsEditorWithItsLineEnds)
{
    TBuilder builder;
    builder.SetSQL("SELECT * FROM EMP WHERE EMP.SAL > 1");
    TQBCriterionPanel& panel = ShowPanel(*builder.Page(0), &TCustomQueryBuilder::WherePanel);
    panel.RefreshFromModel();
    panel.Criteria().SetValue(panel.Rows()[1], 0, "100 +\r\n200");
    panel.RefreshFromModel();
    ASSERT_EQ(panel.Rows()[1].Values, QStringList{"100 +\r\n200"});
    panel.Activate(Spot(panel, 1, TQBCriterionPanel::spValue));
    ASSERT_NE(panel.Editor(), nullptr);
    // The text widget works with LF alone, so CR LF is converted on the way in and has to be
    // restored on the way out. Otherwise opening and closing the editor without a change would
    // alter the stored value.
    EXPECT_EQ(panel.Editor()->toPlainText(), "100 +\n200");
    EXPECT_EQ(panel.Editor()->document()->blockCount(), 2);
    panel.CloseEditor(true);
    EXPECT_EQ(panel.Rows()[1].Values, QStringList{"100 +\r\n200"});
}

TEST(QueryBuilder, AHavingListOfValuesIsOneValueAndASelectedColumnIsNoSubquery)
{
    TBuilder builder;
    // The column's name starts with the letters SELECT, and the HAVING has a list. The first must
    // not be taken for a subquery, the second must stay one value and not become two.
    builder.SetSQL(
        "SELECT FLAGS.SELECTED_FLAG, COUNT(*) FROM FLAGS GROUP BY FLAGS.SELECTED_FLAG HAVING COUNT(*) IN (1, 2)");
    TCustomQueryBuilder& page = *builder.Page(0);
    TQBCriterionPanel& having = *page.HavingPanel();
    having.RefreshFromModel();
    ASSERT_EQ(having.Rows().size(), 2u);
    EXPECT_EQ(having.Rows()[1].Values, QStringList{"1, 2"});
    having.Activate(Spot(having, 1, TQBCriterionPanel::spValue));
    ASSERT_NE(having.Editor(), nullptr);
    // Confirms the editor with nothing changed. If the panel showed only the first entry of the
    // list, this would write back \"1\" and lose the 2.
    having.CloseEditor(true);
    EXPECT_EQ(NormalizeText(builder.GetSQL()).section(" HAVING ", 1), "COUNT(*) IN (1, 2)") << "leaving keeps both";
    const std::vector<TQBSelectionRow> rows = page.SelectPanel()->Selection().Rows();
    ASSERT_FALSE(rows.empty());
    EXPECT_FALSE(rows[0].Subquery);
}

TEST(QueryBuilder, DeletingTheLastHavingConditionTakesTheGroupsAwayAndAnEarlierOneKeepsThem)
{
    TScriptedMessages messages;
    TBuilder builder;
    builder.SetSQL("SELECT EMP.DEPTNO FROM EMP GROUP BY EMP.DEPTNO HAVING COUNT(*) > 1 AND MAX(EMP.SAL) > 100");
    TQBCriterionPanel& having = *builder.Page(0)->HavingPanel();
    having.RefreshFromModel();
    ASSERT_EQ(having.Rows().size(), 3u);
    messages.Answers.push_back(ModalResult::Yes);
    // Conditions are deleted from the last row up, so the first keeps its number. With one left,
    // GROUP BY and HAVING stay; when that one goes too, both clauses disappear.
    having.MenuFor(having.Spots(2)[0])->findChild<QAction*>("actDeleteCondition")->trigger();
    EXPECT_EQ(NormalizeText(builder.GetSQL()), "SELECT EMP.DEPTNO FROM EMP GROUP BY EMP.DEPTNO HAVING COUNT(*) > 1");
    messages.Answers.push_back(ModalResult::Yes);
    having.MenuFor(having.Spots(1)[0])->findChild<QAction*>("actDeleteCondition")->trigger();
    EXPECT_EQ(NormalizeText(builder.GetSQL()), "SELECT EMP.DEPTNO FROM EMP");
}

// Makes pictures of the control for the gallery. Apart from the builder's own failures, nothing is
// compared; the statement is chosen to fill the pages with joins, a group, a subquery and a sort.
TEST(GalleryQueryBuilder, ShowsTheControlWithItsPagesAndTabs)
{
    TBuilder builder;
    builder.setWindowTitle("Query builder");
    builder.resize(1000, 640);
    builder.SetSQL(
        "SELECT E.ENAME, D.DNAME, (SELECT MAX(B.SAL) FROM BONUS B WHERE B.JOB = E.JOB) TOP_BONUS "
        "FROM EMP E INNER JOIN DEPT D ON (E.DEPTNO = D.DEPTNO) LEFT OUTER JOIN BONUS B ON (B.ENAME = E.ENAME) "
        "WHERE (E.SAL BETWEEN 100 AND 2000 OR E.DEPTNO IN (10, 20)) AND D.LOC LIKE 'N%' ORDER BY E.ENAME");
    TQBDiagram& diagram = builder.Page(0)->Diagram();
    diagram.MoveTable(*diagram.FindTable("E"), QPoint(20, 20));
    diagram.MoveTable(*diagram.FindTable("D"), QPoint(300, 30));
    diagram.MoveTable(*diagram.FindTable("B"), QPoint(300, 160));
    diagram.Link(1)->Points = {QPoint(200, 200)};
    // The bend was written straight into the link and the boxes were moved by code, so the work
    // area is told to take over the new layout before the picture.
    builder.Page(0)->WorkArea()->DiagramChanged();
    ShowPanel(*builder.Page(0), &TCustomQueryBuilder::WherePanel).FocusSpot(2, TQBCriterionPanel::spLeft);
    SavePicture(builder, "querybuilder-control-criteria");
    ShowPanel(*builder.Page(0), &TCustomQueryBuilder::SelectPanel);
    SavePicture(builder, "querybuilder-control-selection");
    ShowPanel(*builder.Page(0), &TCustomQueryBuilder::OrderPanel);
    SavePicture(builder, "querybuilder-control-sorting");
    builder.ShowQuery("Query 1.1");
    ShowPanel(*builder.Page(1), &TCustomQueryBuilder::SelectPanel);
    SavePicture(builder, "querybuilder-control-subquery");

    // The last pair has an empty left side, which is how a CASE column stores its ELSE.
    TQBCaseEditor editor({"E.DEPTNO", {{"10", "'ACCOUNTING'"}, {"20", "'RESEARCH'"}, {"", "'OTHER'"}}, "DEPARTMENT"},
                         builder.Page(0)->SelectPanel()->Selection().FieldNames(), &builder);
    SavePicture(editor, "querybuilder-case-editor");

    // An INSERT that takes its rows from a query, on the Data tab.
    builder.SetSQL("INSERT INTO BONUS (ENAME, SAL) SELECT E.ENAME, E.SAL FROM EMP E");
    builder.ShowQuery("Query 1");
    ShowPanel(*builder.Page(0), &TCustomQueryBuilder::DataPanel);
    SavePicture(builder, "querybuilder-control-data");
}

TEST(QueryBuilder, UpdateAndInsertShowTheirTabsAndTakeValues)
{
    TBuilder builder;
    TCustomQueryBuilder& page = builder.ShowEmp();
    EXPECT_EQ(VisibleTabs(page), QStringList({"Criteria", "Selection", "Grouping criteria", "Sorting"}));
    builder.StatementCombo()->setCurrentText("Update");
    // Setting the text of a combo from code does not emit activated, which Qt sends for a user's
    // choice. It is therefore emitted by hand with the index that was set.
    emit builder.StatementCombo()->activated(builder.StatementCombo()->currentIndex());
    EXPECT_EQ(VisibleTabs(page), QStringList({"Criteria", "Data"}));
    TQBDataPanel& data = ShowPanel(page, &TCustomQueryBuilder::DataPanel);
    EXPECT_FALSE(data.QueryLabel()->isVisibleTo(&builder));
    data.CellEdited(0, TQBDataPanel::dcSource, "EMP.SAL");
    data.CellEdited(0, TQBDataPanel::dcValue, "0");
    EXPECT_TRUE(page.Diagram().FindTable("EMP")->FindItem("SAL")->Checked);
    EXPECT_EQ(NormalizeText(builder.GetSQL()), "UPDATE EMP SET SAL = 0");
    // SAL already has row 0. Assigning it in row 1 as well would give a statement that sets one
    // column twice, so the model refuses and returns false.
    EXPECT_FALSE(data.Values().SetSource(1, "EMP.SAL")) << "a column takes one value";
    // In the grid the second choice of a column gives the row its own back; a row whose column is cleared goes.
    data.CellEdited(1, TQBDataPanel::dcSource, "EMP.ENAME");
    data.CellEdited(1, TQBDataPanel::dcValue, "'A'");
    // The refused choice must not stay in the cell: the row shows EMP.ENAME again and keeps its
    // value.
    data.CellEdited(1, TQBDataPanel::dcSource, "EMP.SAL");
    EXPECT_EQ(data.Grid()->item(1, TQBDataPanel::dcSource)->text(), "EMP.ENAME");
    EXPECT_EQ(NormalizeText(builder.GetSQL()), "UPDATE EMP SET SAL = 0, ENAME = 'A'");
    data.CellEdited(1, TQBDataPanel::dcSource, "");
    EXPECT_EQ(data.Grid()->rowCount(), 2) << "one row and the empty one";
    EXPECT_EQ(NormalizeText(builder.GetSQL()), "UPDATE EMP SET SAL = 0");
    // A value is a step of its own that Undo takes back.
    data.CellEdited(0, TQBDataPanel::dcValue, "5");
    EXPECT_EQ(NormalizeText(builder.GetSQL()), "UPDATE EMP SET SAL = 5");
    page.Undo();
    EXPECT_EQ(NormalizeText(builder.GetSQL()), "UPDATE EMP SET SAL = 0");

    builder.SetStatementKind(qskInsert);
    EXPECT_EQ(VisibleTabs(page), QStringList{"Data"});
    // Back to a kind without the Data tab, the first tab it shows takes over.
    builder.SetStatementKind(qskSelect);
    EXPECT_EQ(page.PageCtrl()->tabText(page.PageCtrl()->currentIndex()), "Criteria");
    builder.SetStatementKind(qskInsert);
    EXPECT_TRUE(data.QueryLabel()->isVisibleTo(&builder));
    EXPECT_EQ(NormalizeText(builder.GetSQL()), "INSERT INTO EMP( SAL) VALUES( 0)");
    // A click on the label of an INSERT without a query creates one as subquery page 1.1 and shows
    // it. From then on the statement takes its rows from there and not from VALUES.
    data.QueryClicked();
    ASSERT_EQ(builder.PageCount(), 2);
    TCustomQueryBuilder& source = *builder.PageByName("Query 1.1");
    EXPECT_EQ(builder.CurrentPage(), &source);
    source.Diagram().AddTable("DEPT");
    source.Diagram().SetChecked(*source.Diagram().FindTable("DEPT")->FindItem("DEPTNO"), true);
    emit source.SQLChanged();
    // The SELECT replaces the VALUES list, yet the value 0 is not forgotten, as the end of this
    // test shows when the query is deleted.
    EXPECT_EQ(NormalizeText(builder.GetSQL()), "INSERT INTO EMP( SAL) SELECT DEPT.DEPTNO FROM DEPT");
    data.Refresh();
    EXPECT_EQ(data.QueryLabel()->text(), "SELECT DEPT.DEPTNO FROM DEPT");
    // A longer query shows its first 60 characters, and the whole of it in the hint.
    for (const char* field : {"DNAME", "LOC"})
        source.Diagram().SetChecked(*source.Diagram().FindTable("DEPT")->FindItem(field), true);
    source.Diagram().SetChecked(*source.Diagram().AddTable("BONUS")->FindItem("JOB"), true);
    emit source.SQLChanged();
    data.Refresh();
    // Cut after 60 characters, in the middle of DEPT, with three dots; the tooltip below has the
    // text to the end.
    EXPECT_EQ(data.QueryLabel()->text(), "SELECT DEPT.DEPTNO, DEPT.DNAME, DEPT.LOC, BONUS.JOB FROM DEP...");
    EXPECT_EQ(data.QueryLabel()->toolTip(), "SELECT DEPT.DEPTNO, DEPT.DNAME, DEPT.LOC, BONUS.JOB FROM DEPT, BONUS");

    // "Delete query" on the label asks; a yes takes the page away and the values come back in its place.
    TScriptedMessages messages;
    messages.Answers.push_back(ModalResult::No);
    data.QueryMenu()->findChild<QAction*>("actDeleteQuery")->trigger();
    EXPECT_EQ(builder.PageCount(), 2);
    messages.Answers.push_back(ModalResult::Yes);
    // The menu is requested anew for each try, since its items depend on whether there is a query.
    // After the Yes the VALUES list is back, and the menu has no such item any more.
    data.QueryMenu()->findChild<QAction*>("actDeleteQuery")->trigger();
    EXPECT_EQ(builder.PageCount(), 1);
    EXPECT_EQ(NormalizeText(builder.GetSQL()), "INSERT INTO EMP( SAL) VALUES( 0)");
    EXPECT_EQ(data.QueryLabel()->text(), QString(64, u' '));
    EXPECT_EQ(data.QueryMenu()->findChild<QAction*>("actDeleteQuery"), nullptr) << "no query, no item";
}

TEST(DiagramFile, TheRegistryFormKeepsBendPointsAndTellsTwoBoxesOfATableApart)
{
    const QTemporaryDir folder;
    TRegistry registry(folder.filePath("store.db"));
    const TRegistryKey key("Software\\Test\\Builder", registry);
    TBuilder builder;
    // The table EMP appears twice, under the aliases A and B. The stored names must hold the
    // alias, or the second box would overwrite the first.
    builder.SetSQL("SELECT A.ENAME, B.ENAME FROM EMP A INNER JOIN EMP B ON (A.EMPNO = B.DEPTNO)");
    TQBDiagram& diagram = builder.Page(0)->Diagram();
    diagram.MoveTable(*diagram.FindTable("A"), QPoint(10, 20));
    diagram.MoveTable(*diagram.FindTable("B"), QPoint(300, 40));
    const std::vector<QPoint> bends{{150, 60}, {200, 90}, {250, 60}};
    diagram.Link(0)->Points = bends;
    ASSERT_TRUE(builder.SaveToRegistry(key));
    // Saving to the registry must leave the control as it was, bends included.
    EXPECT_EQ(builder.Page(0)->Diagram().Link(0)->Points, bends) << "the drawing is rebuilt with its points";

    const QString sql = builder.GetSQL();
    QByteArray utf16;
    // The statement is stored as UTF-16 with the low byte first, built here by hand so that the
    // comparison does not depend on the byte order of the machine.
    for (const QChar c : sql)
        utf16 += char(c.unicode() & 0xFF), utf16 += char(c.unicode() >> 8);
    EXPECT_EQ(key.ReadBinary("SQLW"), utf16);
    EXPECT_EQ(key.SubKey("Tables").SubKeyNames(), QStringList({"A (EMP)", "B (EMP)"}));
    EXPECT_EQ(key.SubKey("Tables\\B (EMP)").ReadInteger("Left"), 300);
    // The line whole: two points at each end, the bend points between them.
    EXPECT_EQ(key.SubKey("Links\\EMP_EMPNO-EMP_DEPTNO").SubKeyNames().size(), 7);
    // Point0 and Point1 belong to the end at A, so the bends begin at Point2, and Point3 is the
    // second one, (200, 90).
    EXPECT_EQ(key.SubKey("Links\\EMP_EMPNO-EMP_DEPTNO\\Point3").ReadInteger("PointY"), 90);
    // The second point is the end of the stub, ten pixels to the right of box A's right edge.
    EXPECT_EQ(key.SubKey("Links\\EMP_EMPNO-EMP_DEPTNO\\Point1").ReadInteger("PointX"),
              diagram.FindTable("A")->Left + diagram.FindTable("A")->Width + 10);

    TBuilder opened;
    ASSERT_TRUE(opened.LoadFromRegistry(key));
    EXPECT_EQ(opened.GetSQL(), sql);
    TQBDiagram& again = opened.Page(0)->Diagram();
    EXPECT_EQ(again.FindTable("A")->Rect(), diagram.FindTable("A")->Rect());
    EXPECT_EQ(again.FindTable("B")->Rect(), diagram.FindTable("B")->Rect());
    EXPECT_EQ(again.Link(0)->Points, bends);
}

TEST(DiagramFile, APageStandingAloneNamesItsTablesByAliasOrNameWithoutAPageName)
{
    const QTemporaryDir folder;
    const QString file = folder.filePath("page.vqb");
    TRegistry registry(folder.filePath("store.db"));
    const TRegistryKey key("Software\\Test\\Page", registry);
    const QString sql = "SELECT E.ENAME, DEPT.DNAME FROM EMP E INNER JOIN DEPT ON (E.DEPTNO = DEPT.DEPTNO)";
    {
        TQBQueryTree tree(OracleParserFactory(qbooUseAnsiJoin));
        // A page can be used without the full control. It is then given the tree by the caller,
        // who must keep the tree alive longer; here it is declared first and so destroyed last.
        TCustomQueryBuilder page(tree);
        page.SetOnGetTableFields(Fields);
        page.SetSQL(sql);
        page.Diagram().MoveTable(*page.Diagram().FindTable("E"), QPoint(30, 40));
        page.Diagram().MoveTable(*page.Diagram().FindTable("DEPT"), QPoint(400, 60));
        page.Diagram().Link(0)->Points = {{250, 150}};
        ASSERT_TRUE(page.SaveToRegistry(key));
        // The key is the alias if there is one, otherwise the table's name. The full control would
        // write \"E (EMP)\" for the first.
        EXPECT_EQ(key.SubKey("Tables").SubKeyNames(), QStringList({"E", "DEPT"}));
        // A line with one bend: two points at each end and the bend between them, five in all.
        EXPECT_EQ(key.SubKey("Links\\EMP_DEPTNO-DEPT_DEPTNO").SubKeyNames().size(), 5);
        // Written when the page goes, into the store that it names.
        page.Storage.StorageType = TQBStorage::qstIniFile;
        page.Storage.IniFileName = file;
        // Takes the storage settings into use. The file does not exist yet; it is written when the
        // page is destroyed at the closing brace, which is why the check of the file stands
        // outside this block.
        page.Loaded();
    }
    const TIniFile ini(file);
    // There is no \"Query 1: \" in front of the names, since a single page needs nothing to tell
    // it from others. The link is named after the tables, not the aliases.
    EXPECT_EQ(ini.Sections(), QStringList({"Diagram properties", "E", "DEPT", "EMP_DEPTNO-DEPT_DEPTNO"}));
    EXPECT_EQ(ini.ReadInteger("E", "Left", -1), 30);
    // PointX2 is the first point after the two at the start, so it is the bend. The default of -1
    // cannot be mistaken for a stored position.
    EXPECT_EQ(ini.ReadInteger("EMP_DEPTNO-DEPT_DEPTNO", "PointX2", -1), 250);

    for (const bool fromRegistry : {false, true}) {
        TQBQueryTree tree(OracleParserFactory(qbooUseAnsiJoin));
        TCustomQueryBuilder page(tree);
        page.SetOnGetTableFields(Fields);
        // Both forms have to lead to the same page, so one loop loads from the file and from the
        // registry and makes the same checks.
        ASSERT_TRUE(fromRegistry ? page.LoadFromRegistry(key) : page.LoadFromIniFile(file));
        EXPECT_EQ(NormalizeText(page.GetSQL()), sql);
        EXPECT_EQ(page.Diagram().FindTable("E")->Rect().topLeft(), QPoint(30, 40)) << fromRegistry;
        EXPECT_EQ(page.Diagram().FindTable("DEPT")->Rect().topLeft(), QPoint(400, 60)) << fromRegistry;
        EXPECT_EQ(page.Diagram().Link(0)->Points, std::vector<QPoint>{QPoint(250, 150)}) << fromRegistry;
    }
}

TEST(QueryTree, RenamesAQualifierOnlyWhereItIsOne)
{
    TQBQueryTree tree(OracleParserFactory(qbooUseAnsiJoin));
    TQBSQLScanner& scanner = *tree.Main().Scanner;
    // An identifier is replaced only where it is the first part before a period. TYPE.ID ends in E
    // but is another word; in S.E.C the E is a table below a schema; \"E\" is the same name as E,
    // but \"e\" is not. Literals and comments are passed over, and blanks round the period do not
    // matter.
    for (const auto& [text, renamed] : {
             std::pair{"E.ID + TYPE.ID", "X.ID + TYPE.ID"},
             std::pair{"'E.ID' || E.NAME", "'E.ID' || X.NAME"},
             std::pair{"S.E.C, e.c, \"E\".C", "S.E.C, X.c, X.C"},
             std::pair{"E. ID, E .ID, EE.ID, \"e\".ID, S . E.C", "X. ID, X .ID, EE.ID, \"e\".ID, S . E.C"},
             std::pair{"/* E.ID */ E.ID, ''", "/* E.ID */ X.ID, ''"},
         })
        EXPECT_EQ(ReplaceQualifier(scanner, text, "E", "X"), renamed) << text;

    // An alias that another table of the page has is refused, and the query stays as it was.
    tree.SetSQL("SELECT E.ENAME, D.DNAME FROM EMP E, DEPT D");
    // D is the alias of DEPT. Renaming E to it would merge two tables under one name, so the call
    // returns no value and changes nothing.
    EXPECT_EQ(tree.RenameAlias(tree.Main(), "E", "D"), std::nullopt);
    EXPECT_EQ(NormalizeText(tree.GetSQL()), "SELECT E.ENAME, D.DNAME FROM EMP E, DEPT D");
}

TEST(QueryBuilder, TheMenuOfABoxRenamesATableAndEditsASubquery)
{
    TBuilder builder;
    builder.SetSQL("SELECT E.ENAME, X.A FROM EMP E, (SELECT A FROM T) X");
    TCustomQueryBuilder& page = *builder.Page(0);
    // The same action has a caption that fits the box: a table is renamed, while a derived table
    // is edited on its own page.
    for (const auto& [alias, caption] : {std::pair{"E", "Rename"}, std::pair{"X", "Edit subquery"}}) {
        TQBTable* table = page.Diagram().FindTable(alias);
        ASSERT_NE(table, nullptr) << alias;
        const std::unique_ptr<QMenu> menu = page.WorkArea()->PopupMenuAt(table->CaptionRect().center());
        ASSERT_NE(menu, nullptr) << alias;
        EXPECT_EQ(menu->findChild<QAction*>("actRename")->text(), caption) << alias;
    }
    // The subquery's command brings its page up; the table's opens the editor of its alias on the same page.
    const std::unique_ptr<QMenu> subquery =
        page.WorkArea()->PopupMenuAt(page.Diagram().FindTable("X")->CaptionRect().center());
    subquery->findChild<QAction*>("actRename")->trigger();
    EXPECT_EQ(builder.CurrentPage(), builder.PageByName("X"));
    EXPECT_EQ(page.WorkArea()->AliasEditor(), nullptr);
    // The subquery's command has changed the current page, so the first tab is brought back before
    // the table's command is tried.
    builder.PageControl()->setCurrentIndex(0);
    const std::unique_ptr<QMenu> table =
        page.WorkArea()->PopupMenuAt(page.Diagram().FindTable("E")->CaptionRect().center());
    table->findChild<QAction*>("actRename")->trigger();
    EXPECT_EQ(builder.CurrentPage(), &page);
    ASSERT_NE(page.WorkArea()->AliasEditor(), nullptr);
    EXPECT_EQ(page.WorkArea()->AliasEditor()->text(), "E");
}

TEST(QueryBuilder, ABoxRenamedByItsCaptionRenamesItsAliasInEveryClause)
{
    TBuilder builder;
    // The letter E occurs as an alias, within a literal and as the alias of another table inside a
    // subquery. A plain replacement of text would spoil the last two.
    builder.SetSQL("SELECT E.ENAME, SUM(E.SAL) S FROM EMP E INNER JOIN DEPT D ON (E.DEPTNO = D.DEPTNO) "
                   "WHERE E.JOB = 'E.X' AND D.LOC IN (SELECT E.LOC FROM DEPT E) GROUP BY E.ENAME ORDER BY E.ENAME");
    TCustomQueryBuilder& page = *builder.Page(0);
    page.Diagram().MoveTable(*page.Diagram().FindTable("E"), QPoint(40, 50));
    TQBWorkArea& area = *page.WorkArea();
    const std::unique_ptr<QMenu> menu = area.PopupMenuAt(page.Diagram().FindTable("E")->CaptionRect().center());
    ASSERT_NE(menu, nullptr);
    menu->findChild<QAction*>("actRename")->trigger();
    ASSERT_NE(area.AliasEditor(), nullptr);
    EXPECT_EQ(area.AliasEditor()->text(), "E");
    area.AliasEditor()->setText("W");
    // Emitted directly, as the line editor sends this signal when it is left with Enter or by
    // losing the focus. It is what makes the work area carry out the rename.
    emit area.AliasEditor()->editingFinished();
    EXPECT_EQ(NormalizeText(builder.GetSQL()),
              "SELECT W.ENAME, SUM(W.SAL) AS S FROM EMP W INNER JOIN DEPT D ON (W.DEPTNO = D.DEPTNO) "
              "WHERE W.JOB = 'E.X' AND D.LOC IN (SELECT E.LOC FROM DEPT E) GROUP BY W.ENAME ORDER BY W.ENAME");
    // Looked up by the new alias, because the pages are rebuilt after the rename and a pointer
    // kept from before could be stale.
    TQBTable* renamed = builder.Page(0)->Diagram().FindTable("W");
    ASSERT_NE(renamed, nullptr);
    EXPECT_EQ(renamed->Caption(), "W (EMP)");
    EXPECT_EQ(renamed->Rect().topLeft(), QPoint(40, 50)) << "the box keeps its place";
    EXPECT_FALSE(builder.Page(0)->RenameAlias("W", "D")) << "an alias in use";
    // The table's own name takes the alias away.
    ASSERT_TRUE(builder.Page(0)->RenameAlias("W", "EMP"));
    EXPECT_EQ(NormalizeText(builder.GetSQL()),
              "SELECT EMP.ENAME, SUM(EMP.SAL) AS S FROM EMP INNER JOIN DEPT D ON (EMP.DEPTNO = D.DEPTNO) "
              "WHERE EMP.JOB = 'E.X' AND D.LOC IN (SELECT E.LOC FROM DEPT E) GROUP BY EMP.ENAME ORDER BY EMP.ENAME");
    ASSERT_NE(builder.Page(0)->Diagram().FindTable("EMP"), nullptr);
    EXPECT_EQ(builder.Page(0)->Diagram().FindTable("EMP")->Caption(), "EMP");
    ASSERT_TRUE(builder.Page(0)->RenameAlias("EMP", "W"));
    renamed = builder.Page(0)->Diagram().FindTable("W");
    ASSERT_NE(renamed, nullptr);
    // Edited on the caption, a taken alias is told and the box keeps its own.
    TScriptedMessages messages;
    TQBWorkArea& again = *builder.Page(0)->WorkArea();
    // The editor reports a taken alias with a message, whereas RenameAlias above just returned
    // false. The box must still be found under W afterwards.
    again.EditAlias(*renamed);
    again.AliasEditor()->setText("D");
    emit again.AliasEditor()->editingFinished();
    EXPECT_EQ(messages.Texts().value(0), "Table with alias D already exists");
    EXPECT_NE(builder.Page(0)->Diagram().FindTable("W"), nullptr);
    // A name of blanks, or one that is empty once the period and the blanks are taken off, is no
    // alias.
    EXPECT_FALSE(builder.Page(0)->RenameAlias("W", " "));
    EXPECT_FALSE(builder.Page(0)->RenameAlias("W", " . "));
    // The dots of an edited alias go.
    again.EditAlias(*builder.Page(0)->Diagram().FindTable("W"));
    // A period would split the alias into a qualifier and a name, so periods are removed and
    // \"A.B.\" becomes AB.
    again.AliasEditor()->setText("A.B.");
    emit again.AliasEditor()->editingFinished();
    EXPECT_NE(builder.Page(0)->Diagram().FindTable("AB"), nullptr);
    EXPECT_TRUE(NormalizeText(builder.GetSQL()).startsWith("SELECT AB.ENAME, SUM(AB.SAL) AS S FROM EMP AB INNER JOIN"))
        << builder.GetSQL();
}

TEST(QueryBuilder, TablesDroppedFromOutsideArePlacedWhereTheyFall)
{
    TBuilder builder;
    builder.show();
    TCustomQueryBuilder& page = *builder.Page(0);
    TQBWorkArea& area = *page.WorkArea();
    int changes = 0;
    // Counts how often the control announces a new statement. The lambda uses the local counter by
    // reference, which holds because the control is destroyed at the end of the test, before the
    // counter.
    QObject::connect(&builder, &TFullQueryBuilder::SQLChanged, [&] { ++changes; });
    QMimeData names;
    // One table per line, with a name in the middle that the host does not know. It must be left
    // out without stopping the rest.
    names.setText("EMP\nUNKNOWN\nDEPT\n");
    // The drop event needs a position in the viewport, and the boxes are checked in diagram
    // coordinates, so the point is converted first.
    const QPoint at = area.FromDiagram(QPoint(200, 100));
    QDragEnterEvent enter(at, Qt::CopyAction, &names, Qt::LeftButton, {});
    QCoreApplication::sendEvent(area.viewport(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(at), Qt::CopyAction, &names, Qt::LeftButton, {});
    QCoreApplication::sendEvent(area.viewport(), &drop);
    EXPECT_TRUE(drop.isAccepted());
    ASSERT_EQ(page.Diagram().TableCount(), 2) << "a name the host does not know is left out";
    EXPECT_EQ(page.Diagram().Table(0)->Rect().topLeft(), QPoint(200, 100));
    // Each further box is set 20 pixels to the right and down so that it does not hide the one
    // before. The unknown name uses up no step, otherwise DEPT would be at (240, 140).
    EXPECT_EQ(page.Diagram().Table(1)->Rect().topLeft(), QPoint(220, 120));
    EXPECT_EQ(NormalizeText(builder.GetSQL()), "SELECT * FROM EMP, DEPT");
    EXPECT_GE(changes, 1);

    TQBListItem& from = *page.Diagram().FindTable("EMP")->FindItem("DEPTNO");
    TQBListItem& to = *page.Diagram().FindTable("DEPT")->FindItem("DEPTNO");
    EXPECT_EQ(LinkHint(*page.Diagram().AddLink(from, to)), "EMP.DEPTNO=DEPT.DEPTNO");
    EXPECT_EQ(page.Diagram().Table(0)->GetHint(page.Diagram().Table(0)->CaptionRect().center()),
              "Double click to edit alias");

    // A caption button is hot under the mouse, and only there.
    const QRect close = page.Diagram().Table(1)->CloseButtonRect();
    QTest::mouseMove(area.viewport(), area.FromDiagram(close.center()));
    EXPECT_EQ(area.HotButton(), close);
    QTest::mouseMove(area.viewport(), area.FromDiagram(QPoint(5, 5)));
    EXPECT_TRUE(area.HotButton().isEmpty());
    // Only on the selected box.
    QTest::mouseClick(area.viewport(), Qt::LeftButton, {}, area.FromDiagram(QPoint(5, 5)));
    QTest::mouseMove(area.viewport(), area.FromDiagram(close.center()));
    EXPECT_TRUE(area.HotButton().isEmpty());
}

TEST(QueryModel, FindsAnAggregateCallAnywhereOutsideQuotes)
{
    const QStringList aggregates{"SUM", "MAX"};
    // A call is a whole word from the list followed by a bracket, blanks between allowed, in any
    // case. MAX_QTY is another word, but the MAX after the minus counts; MAXIMUM and XSUM merely
    // contain the letters; within single or double quotes nothing counts.
    for (const auto& [text, calls] :
         {std::pair{"MAX_QTY-MAX(QTY)", true}, std::pair{"MAX_QTY + 1", false}, std::pair{"'MAX(' || X", false},
          std::pair{"sum (a)", true}, std::pair{"\"MAX\"(1)", false}, std::pair{"NVL(MAXIMUM(A), 0)", false},
          std::pair{"x+SUM (a)", true}, std::pair{"XSUM(a)", false}, std::pair{"SUM", false}})
        EXPECT_EQ(HoldsCallOf(text, aggregates), calls) << text;
    // An operator character makes a text an expression; blanks alone do not.
    for (const auto& [text, expression] : {std::pair{"  ", false}, std::pair{"a,b", true}, std::pair{"E.ENAME", false},
                                           std::pair{" NVL(A, 0) ", true}, std::pair{"A||B", true}})
        EXPECT_EQ(HasOperatorChar(text), expression) << text;
}

TEST(DiagramFile, KeepsALongStatementOfAnyCharactersWhole)
{
    const QTemporaryDir folder;
    const QString file = folder.filePath("long.vqb");
    QStringList columns;
    // Three thousand columns with letters outside ASCII, numbered so that a lost or doubled piece
    // shows up as a difference.
    for (int i = 0; i < 3000; ++i)
        columns << QStringLiteral("'Ünïcødé ‘%1’' AS C%1").arg(i);
    TBuilder builder;
    builder.SetSQL("SELECT " + columns.join(", ") + " FROM DUAL");
    const QString sql = builder.GetSQL();
    // Keeps the test honest: if the generated text became shorter, it would no longer show that a
    // long value survives.
    ASSERT_GT(sql.size(), 40480);
    ASSERT_TRUE(builder.SaveToIniFile(file));
    TBuilder opened;
    ASSERT_TRUE(opened.LoadFromIniFile(file));
    EXPECT_EQ(opened.GetSQL(), sql);
}

TEST(QueryBuilder, AskedHandlersMayRefuseAndTheStorageKeepsTheQueryBetweenRuns)
{
    TScriptedMessages messages;
    const QTemporaryDir folder;
    const QString file = folder.filePath("kept.vqb");
    {
        TBuilder builder;
        builder.Storage.StorageType = TFullQueryBuilder::TStorage::qstIniFile;
        builder.Storage.IniFileName = file;
        // Starts the use of the storage. The file is not there yet, so the control begins empty;
        // at the end of the block it is destroyed and writes its query.
        builder.Loaded();
        std::vector<std::pair<QString, TQBAction>> asked;
        // Captured by reference in both handlers, so one assignment further down makes them
        // refuse.
        bool allow = true;
        builder.SetOnAddRemoveTable([&](const TQBTable& table, TQBAction action) {
            asked.emplace_back(table.GetAliasOrName(), action);
            return allow;
        });
        builder.SetOnAddRemoveLink([&](const TQBLink& link, TQBAction action) {
            asked.emplace_back(LinkKey(link), action);
            return allow;
        });
        TQBDiagram& diagram = builder.Page(0)->Diagram();
        TQBTable* emp = diagram.AddTable("EMP", QPoint(30, 30));
        TQBTable* dept = diagram.AddTable("DEPT", QPoint(300, 30));
        diagram.AddLink(*emp->FindItem("DEPTNO"), *dept->FindItem("DEPTNO"));
        allow = false;
        // With the host refusing, adding gives null, and removing gives false. Neither may leave a
        // half-done change in the diagram.
        EXPECT_EQ(diagram.AddTable("BONUS"), nullptr);
        EXPECT_FALSE(diagram.RemoveTable(dept));
        messages.Answers.push_back(ModalResult::Yes);
        // Deleting a link first asks the user, which is why a Yes is queued. The host's refusal
        // comes after that and has the last word.
        EXPECT_FALSE(builder.Page(0)->WorkArea()->DeleteLink(diagram.Link(0)));
        EXPECT_EQ(diagram.TableCount(), 2);
        EXPECT_EQ(diagram.LinkCount(), 1);
        EXPECT_EQ(NormalizeText(builder.GetSQL()), "SELECT * FROM EMP INNER JOIN DEPT ON (EMP.DEPTNO = DEPT.DEPTNO)");
        // The handlers are asked before the change and also for those they refuse, so six entries
        // appear although only three changes took place.
        const std::vector<std::pair<QString, TQBAction>> expected{
            {"EMP", qbaAdd},   {"DEPT", qbaAdd},    {"EMP_DEPTNO-DEPT_DEPTNO", qbaAdd},
            {"BONUS", qbaAdd}, {"DEPT", qbaRemove}, {"EMP_DEPTNO-DEPT_DEPTNO", qbaRemove}};
        EXPECT_EQ(asked, expected);
    }
    // A new control with the same storage settings takes up where the first ended, with the
    // statement and the place of the boxes.
    TBuilder again;
    again.Storage.StorageType = TFullQueryBuilder::TStorage::qstIniFile;
    again.Storage.IniFileName = file;
    again.Loaded();
    EXPECT_EQ(NormalizeText(again.GetSQL()), "SELECT * FROM EMP INNER JOIN DEPT ON (EMP.DEPTNO = DEPT.DEPTNO)");
    EXPECT_EQ(again.Page(0)->Diagram().FindTable("DEPT")->Rect().topLeft(), QPoint(300, 30));
}

TEST(QueryBuilder, TheValueEditorsMenuInsertsAFieldOrAQueryBeforeItsOwnCommands)
{
    TBuilder builder;
    builder.show();
    builder.SetSQL("SELECT * FROM EMP WHERE EMP.SAL > 5");
    TQBCriterionPanel& where = ShowPanel(*builder.Page(0), &TCustomQueryBuilder::WherePanel);
    where.RefreshFromModel();
    // Opens the editor's menu on a spot and chooses an item by its name, giving the names of all.
    const auto choose = [&](int spot, const QString& item) {
        where.Activate(Spot(where, 1, spot));
        // Non-fatal, because a fatal check could not be used in a lambda that returns a list.
        EXPECT_NE(where.Editor(), nullptr);
        QStringList items;
        // The menu blocks in its own event loop, so the work is queued before it opens. The
        // captions are collected first, since the menu does not outlive the request.
        QTimer::singleShot(0, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu)
                return;
            QAction* chosen = nullptr;
            for (QAction* action : menu->actions()) {
                items << action->text();
                if (action->text() == item)
                    chosen = action;
            }
            // The menu is closed before the command runs. \"Insert query\" removes the editor and
            // changes the page, and that should not happen under an open popup.
            menu->close();
            if (chosen)
                chosen->trigger();
        });
        emit where.Editor()->customContextMenuRequested(QPoint(2, 2));
        QCoreApplication::processEvents();
        // The first three entries are the panel's own two commands and the separator, whose text
        // is empty. What follows are the editor's usual commands, whose captions are not the
        // concern of this test.
        return items.mid(0, 3);
    };
    EXPECT_EQ(choose(TQBCriterionPanel::spLeft, "Insert field"), QStringList({"Insert field", "Insert query", ""}));
    ASSERT_NE(where.FieldTree(), nullptr);
    EXPECT_TRUE(where.FieldTree()->isVisible());
    choose(TQBCriterionPanel::spValue, "Insert query");
    ASSERT_EQ(builder.PageCount(), 2);
    EXPECT_EQ(where.Editor(), nullptr) << "the editor goes before the query's page comes";
    TCustomQueryBuilder& query = *builder.PageByName("Query 1.1");
    query.Diagram().AddTable("DEPT");
    query.Diagram().SetChecked(*query.Diagram().FindTable("DEPT")->FindItem("DEPTNO"), true);
    emit query.SQLChanged();
    // The old value 5 is gone: the query took the place of the whole value, not of a part of it.
    EXPECT_EQ(NormalizeText(builder.GetSQL()), "SELECT * FROM EMP WHERE EMP.SAL > (SELECT DEPT.DEPTNO FROM DEPT)");
}

TEST(QueryBuilder, InsertQueryMakesASubqueryPageForAColumnOrACondition)
{
    TScriptedMessages messages;
    TBuilder builder;
    TCustomQueryBuilder& page = *builder.Page(0);
    TQBTable* emp = page.Diagram().AddTable("EMP");
    page.Diagram().SetChecked(*emp->FindItem("ENAME"), true);
    // Makes a new column out of a subquery and goes straight to its page. The tick for ENAME set
    // before gives the first column, so the query is the second.
    ShowPanel(page, &TCustomQueryBuilder::SelectPanel).Grid()->findChild<QAction*>("actInsertQuery")->trigger();
    ASSERT_EQ(builder.PageCount(), 2);
    TCustomQueryBuilder& column = *builder.PageByName("Query 1.1");
    EXPECT_EQ(builder.CurrentPage(), &column);
    column.Diagram().AddTable("DEPT");
    column.Diagram().SetChecked(*column.Diagram().FindTable("DEPT")->FindItem("DNAME"), true);
    emit column.SQLChanged();

    TQBCriterionPanel& where = ShowPanel(page, &TCustomQueryBuilder::WherePanel);
    where.Criteria().AddCondition(where.Rows()[0], "EMP.DEPTNO");
    where.RefreshFromModel();
    Choose(where, Spot(where, 1, TQBCriterionPanel::spOperator), "IN");
    where.MenuFor(Spot(where, 1, TQBCriterionPanel::spValue))->findChild<QAction*>("actInsertQuery")->trigger();
    // The condition's query is the second subquery of the page and becomes 1.2, after the one in
    // the select list.
    ASSERT_EQ(builder.PageCount(), 3);
    TCustomQueryBuilder& condition = *builder.PageByName("Query 1.2");
    condition.Diagram().AddTable("DEPT");
    condition.Diagram().SetChecked(*condition.Diagram().FindTable("DEPT")->FindItem("DEPTNO"), true);
    emit condition.SQLChanged();
    const QString both = NormalizeText(builder.GetSQL());
    EXPECT_TRUE(both.contains("(SELECT DEPT.DNAME FROM DEPT)")) << both.toStdString();
    EXPECT_TRUE(both.endsWith("FROM EMP WHERE EMP.DEPTNO IN (SELECT DEPT.DEPTNO FROM DEPT)")) << both.toStdString();

    // Deleting the condition's page in the tree takes the condition with it, and the column's page renumbers.
    messages.Answers.push_back(ModalResult::Yes);
    // Deleting from the tree removes the whole condition, and WHERE with it, because there was no
    // other.
    builder.TreeMenu("Query 1.2")->findChild<QAction*>("actDeleteQuery")->trigger();
    EXPECT_EQ(builder.Nodes(), QStringList({"Query 1", "Query 1.1"}));
    EXPECT_FALSE(NormalizeText(builder.GetSQL()).contains("WHERE"));
    EXPECT_EQ(ShowPanel(*builder.Page(0), &TCustomQueryBuilder::WherePanel).Rows().size(), 1u);

    // "Delete query" on a condition's value keeps the condition, and the page goes after asking.
    TQBCriterionPanel& again = *builder.Page(0)->WherePanel();
    again.Criteria().AddCondition(again.Rows()[0], "EMP.DEPTNO");
    again.RefreshFromModel();
    Choose(again, Spot(again, 1, TQBCriterionPanel::spOperator), "IN");
    again.MenuFor(Spot(again, 1, TQBCriterionPanel::spValue))->findChild<QAction*>("actInsertQuery")->trigger();
    EXPECT_EQ(builder.Nodes(), QStringList({"Query 1", "Query 1.1", "Query 1.2"}));
    builder.ShowQuery("Query 1");
    TQBCriterionPanel& held = *builder.Page(0)->WherePanel();
    held.RefreshFromModel();
    ASSERT_TRUE(held.Rows()[1].Subquery);
    // The one menu is kept for three commands in a row, as neither showing the query nor the
    // refused deletion changes the condition it belongs to.
    std::unique_ptr<QMenu> menu = held.MenuFor(Spot(held, 1, TQBCriterionPanel::spValue));
    menu->findChild<QAction*>("actShowQuery")->trigger();
    EXPECT_EQ(builder.CurrentPage()->QueryName, "Query 1.2");
    messages.Answers.push_back(ModalResult::No);
    menu->findChild<QAction*>("actDeleteQuery")->trigger();
    EXPECT_EQ(builder.PageCount(), 3);
    messages.Answers.push_back(ModalResult::Yes);
    menu->findChild<QAction*>("actDeleteQuery")->trigger();
    // The deletion by the value's menu differs from the one in the tree: page 1.2 goes, but the
    // condition with EMP.DEPTNO stays and merely has no query any more.
    EXPECT_EQ(builder.Nodes(), QStringList({"Query 1", "Query 1.1"}));
    EXPECT_EQ(builder.CurrentPage(), builder.Page(0));
    TQBCriterionPanel& kept = *builder.Page(0)->WherePanel();
    kept.RefreshFromModel();
    ASSERT_EQ(kept.Rows().size(), 2u);
    EXPECT_FALSE(kept.Rows()[1].Subquery);
    EXPECT_EQ(kept.Rows()[1].Left, "EMP.DEPTNO");
}

TEST(CaseEditor, WritesTheTextOfItsPairs)
{
    // The third pair has no THEN and is left out. The last has no WHEN and becomes the ELSE.
    // Text() does not tidy up its blanks, so the two before WHEN and ELSE are part of what is
    // expected.
    const TQBCaseColumn column{"ID", {{"1", "'one'"}, {"2", "'two'"}, {"3", ""}, {"", "'other'"}}, "N"};
    EXPECT_EQ(column.Text(), "CASE ID  WHEN 1 THEN 'one' WHEN 2 THEN 'two'  ELSE 'other' END AS N");
    // The same pair at the front is no ELSE and is dropped. The empty alias means that no AS is
    // written.
    EXPECT_EQ((TQBCaseColumn{"ID", {{"", "'x'"}, {"1", "'one'"}}, ""}.Text()), "CASE ID  WHEN 1 THEN 'one' END")
        << "an ELSE counts only as the last pair";
    EXPECT_EQ((TQBCaseColumn{"ID", {{"1", ""}}, "N"}.Text()), "") << "a single pair needs both sides";
    // A subject of blanks alone gives no text at all, and so does a single pair without its second
    // side.
    EXPECT_EQ((TQBCaseColumn{" ", {{"1", "2"}}, "N"}.Text()), "");
}

TEST(CaseEditor, AddsAndEditsACaseColumnAndKeepsItWhenTheTextCannotBeRead)
{
    TScriptedMessages messages;
    TBuilder builder;
    TQBSelectPanel& selection = builder.SelectionOfEmp({});
    TQBCaseColumn answer{"EMP.DEPTNO", {{"10", "'ACCOUNTING'"}, {"", "'OTHER'"}}, "DNAME"};
    // Stands in for the dialog: the panel passes the column to edit and a function that puts a
    // column into the query. Whatever apply returns is handed on as the outcome of the dialog.
    selection.OnEditCase = [&](TQBCaseColumn& column, const std::function<bool(const TQBCaseColumn&)>& apply) {
        column = answer;
        return apply(column);
    };
    selection.findChild<QAction*>("actInsertCase")->trigger();
    EXPECT_EQ(NormalizeText(builder.GetSQL()),
              "SELECT CASE EMP.DEPTNO WHEN 10 THEN 'ACCOUNTING' ELSE 'OTHER' END AS DNAME FROM EMP");
    ASSERT_EQ(selection.Grid()->rowCount(), 2);

    // The editor opens with the column's pairs; a text that cannot be read changes nothing.
    TQBCaseColumn shown;
    // Saves what the panel passed in, then applies a text with an open literal. The parser's error
    // has to come out of apply, so that a dialog can stay open on it, and the query must be
    // untouched.
    selection.OnEditCase = [&](TQBCaseColumn& column, const std::function<bool(const TQBCaseColumn&)>& apply) {
        shown = column;
        column.Pairs.front().second = "'UNTERMINATED";
        EXPECT_THROW(apply(column), EQBParserError);
        return false;
    };
    // A double click on the source of the CASE column opens its editor.
    emit selection.Grid()->cellDoubleClicked(0, TQBSelectPanel::scSource);
    EXPECT_EQ(shown.Subject, "EMP.DEPTNO");
    EXPECT_EQ(shown.Alias, "DNAME");
    ASSERT_EQ(shown.Pairs.size(), 2u);
    EXPECT_EQ(shown.Pairs[0], std::pair(QString("10"), QString("'ACCOUNTING'")));
    EXPECT_EQ(NormalizeText(builder.GetSQL()),
              "SELECT CASE EMP.DEPTNO WHEN 10 THEN 'ACCOUNTING' ELSE 'OTHER' END AS DNAME FROM EMP");

    // The dialog keeps one empty row at the end and stays open, with what was typed, when the text fails.
    TQBCaseEditor editor(answer, selection.Selection().FieldNames());
    // Two pairs and the empty row. As soon as the empty one gets its THEN, another is added below
    // it, which makes four.
    EXPECT_EQ(editor.Grid()->rowCount(), 3);
    editor.Grid()->item(2, 1)->setText("'X'");
    EXPECT_EQ(editor.Grid()->rowCount(), 4);
    // The dialog catches the parser's error itself and shows it as a message. It stays visible, so
    // the user can correct the text.
    editor.OnApply = [](const TQBCaseColumn&) -> bool { throw EQBParserError(1, 1, 1, "'X"); };
    editor.show();
    editor.accept();
    EXPECT_TRUE(editor.isVisible());
    EXPECT_EQ(messages.Shown.size(), 1u);
    // A column that the query does not take keeps the dialog open too, without a message.
    editor.OnApply = [](const TQBCaseColumn&) { return false; };
    editor.accept();
    EXPECT_TRUE(editor.isVisible());
    EXPECT_EQ(messages.Shown.size(), 1u);
}

TEST(CaseEditor, OpensWithTheColumnsSubjectAliasAndPairsAndGivesThemBack)
{
    const TQBCaseColumn column{"EMP.DEPTNO", {{"10", "'ACCOUNTING'"}, {"20", "'RESEARCH'"}, {"", "'OTHER'"}}, "DNAME"};
    // The subject is chosen from the given field names, the alias is a line of its own, and the
    // pairs fill the grid. Column() must put the same three parts together again, without the
    // empty last row.
    TQBCaseEditor editor(column, {"EMP.EMPNO", "EMP.DEPTNO"});
    EXPECT_EQ(editor.findChild<QComboBox*>("cbSubject")->currentText(), "EMP.DEPTNO");
    EXPECT_EQ(editor.findChild<QLineEdit*>("edAlias")->text(), "DNAME");
    const TQBCaseColumn back = editor.Column();
    EXPECT_EQ(back.Subject, column.Subject);
    EXPECT_EQ(back.Alias, column.Alias);
    EXPECT_EQ(back.Pairs, column.Pairs);
}

TEST(CaseEditor, ACaseInsertedWithoutAnAliasIsGivenOne)
{
    TBuilder builder;
    TQBSelectPanel& selection = builder.SelectionOfEmp({});
    selection.OnEditCase = [](TQBCaseColumn& column, const std::function<bool(const TQBCaseColumn&)>& apply) {
        // The alias is left empty on purpose. An expression in the select list needs a name, so
        // the panel gives it FIELD1, as it does for typed expressions.
        column = TQBCaseColumn{"EMP.DEPTNO", {{"10", "'A'"}, {"", "'B'"}}, ""};
        return apply(column);
    };
    selection.findChild<QAction*>("actInsertCase")->trigger();
    EXPECT_EQ(NormalizeText(builder.GetSQL()),
              "SELECT CASE EMP.DEPTNO WHEN 10 THEN 'A' ELSE 'B' END AS FIELD1 FROM EMP");
}

TEST(CaseEditor, InsertCaseOpensTheEditorWhoseOkAloneWritesTheColumn)
{
    TBuilder builder;
    TQBSelectPanel& selection = builder.SelectionOfEmp({});
    // Cancel comes first, so its check can expect the untouched \"SELECT * FROM EMP\"; the
    // accepted run then adds the column to the same control.
    for (const bool accepted : {false, true}) {
        TDialogScript dialogs;
        // Registered before the command, because the dialog is modal and the trigger does not
        // return until it has been closed. The function is run on the dialog when it appears.
        dialogs.Expect<TQBCaseEditor>([accepted](TDriver& ui) {
            auto& editor = dynamic_cast<TQBCaseEditor&>(ui.Window());
            editor.findChild<QComboBox*>("cbSubject")->setCurrentText("EMP.DEPTNO");
            editor.findChild<QLineEdit*>("edAlias")->setText("KIND");
            editor.Grid()->item(0, 0)->setText("10");
            editor.Grid()->item(0, 1)->setText("'A'");
            accepted ? editor.accept() : editor.reject();
        });
        selection.findChild<QAction*>("actInsertCase")->trigger();
        // Proves that the dialog was opened at all. Without this the cancelled pass would also
        // succeed if the command did nothing.
        EXPECT_TRUE(dialogs.IsDone());
        EXPECT_EQ(NormalizeText(builder.GetSQL()),
                  accepted ? "SELECT CASE EMP.DEPTNO WHEN 10 THEN 'A' END AS KIND FROM EMP" : "SELECT * FROM EMP");
    }
}

TEST(QueryBuilder, ACaseStartsItsNextRowOnceTheFirstHasBothSidesAndALaterOneItsThen)
{
    TQBCaseEditor editor(TQBCaseColumn{}, {"EMP.DEPTNO"});
    QTableWidget& grid = *editor.Grid();
    ASSERT_EQ(grid.rowCount(), 1);
    // In the first row a THEN alone is not enough, as a CASE cannot begin with its ELSE. The next
    // row appears once the WHEN is there too.
    grid.item(0, 1)->setText("'A'");
    EXPECT_EQ(grid.rowCount(), 1);
    grid.item(0, 0)->setText("10");
    ASSERT_EQ(grid.rowCount(), 2);
    // From the second row on a THEN by itself is a complete entry, the ELSE, so it brings up the
    // next row at once.
    grid.item(1, 1)->setText("'OTHER'");
    ASSERT_EQ(grid.rowCount(), 3);
    const TQBCaseColumn column = editor.Column();
    EXPECT_EQ(column.Pairs, (std::vector<std::pair<QString, QString>>{{"10", "'A'"}, {"", "'OTHER'"}}));
}

TEST(QueryBuilder, ThePaletteAndTheStyleReachEveryPage)
{
    TBuilder builder;
    builder.show();
    // A second page, so that the test can tell settings that reach all pages from those that reach
    // only the current one.
    builder.AddUnion();
    TQBPalette palette = builder.Palette();
    palette.WorkSpace = QColor(10, 20, 30);
    palette.Group = QColor(200, 0, 200);
    builder.SetPalette(palette);
    for (int i = 0; i < builder.PageCount(); ++i) {
        EXPECT_EQ(builder.Page(i)->WorkArea()->Palette, palette);
        EXPECT_EQ(builder.Page(i)->WherePanel()->Palette, palette);
    }
    const QImage picture = builder.Page(0)->WorkArea()->viewport()->grab().toImage();
    // A pixel near the corner, where no box is drawn, must be in the colour of the work space.
    EXPECT_EQ(picture.pixelColor(5, 5), QColor(10, 20, 30)) << "the work area is painted in its colour";

    TQBStyle style;
    style.ButtonStyle = qbs3DLook;
    style.OldStyleLook = true;
    builder.SetStyle(style);
    EXPECT_EQ(builder.Page(1)->WherePanel()->ButtonStyle, qbs3DLook);
    EXPECT_EQ(builder.Page(1)->WorkArea()->Style, style);
    // In the old-style look the tree is shown only while there is something to choose from. Two
    // pages show it, and deleting the union part hides it.
    EXPECT_TRUE(builder.QueryTree()->isVisible()) << "two pages show their tree";
    builder.DeleteQuery("Query 2 [union all]");
    EXPECT_FALSE(builder.QueryTree()->isVisible()) << "the old-style look hides it for one page";
}

TEST(QueryBuilder, ABoxScrollsItsRowsByItsOwnScrollBar)
{
    TBuilder builder;
    builder.show();
    TCustomQueryBuilder& page = *builder.Page(0);
    TQBTable& emp = *page.Diagram().AddTable("EMP", QPoint(20, 20));
    // Room for two rows and a few pixels more, while EMP has four. The box thus has to scroll,
    // which the ASSERT below confirms before the bar is used.
    emp.SetHeight(emp.CaptionHeight + 2 * (emp.ItemHeight + 1) + 12);
    TQBWorkArea& area = *page.WorkArea();
    area.DiagramChanged();
    ASSERT_LT(emp.VisibleRows, emp.ItemCount());
    // Only the selected box shows its bar; a box added comes selected.
    EXPECT_FALSE(emp.ScrollBarRect().isEmpty());
    QWidget* view = area.viewport();
    // A click on empty space. The bar's rectangle becomes empty when the box is not selected, and
    // selecting it by its caption brings the bar back.
    QTest::mouseClick(view, Qt::LeftButton, {}, area.FromDiagram(QPoint(400, 300)));
    EXPECT_TRUE(emp.ScrollBarRect().isEmpty());
    QTest::mouseClick(view, Qt::LeftButton, {}, area.FromDiagram(emp.CaptionRect().center()));
    ASSERT_FALSE(emp.ScrollBarRect().isEmpty());
    // Beside the thumb a click turns a page of the shown rows less one; the thumb dragged to the end shows the last
    // rows.
    const QPoint below(emp.ScrollBarRect().center().x(), (emp.ThumbRect().bottom() + emp.ScrollBarRect().bottom()) / 2);
    QTest::mouseClick(view, Qt::LeftButton, {}, area.FromDiagram(below));
    // A page is one row less than is visible, so that one row stays in view, but at least one row
    // even in a very low box.
    EXPECT_EQ(emp.TopIndex, std::max(1, emp.VisibleRows - 1));
    const QPoint grip = area.FromDiagram(emp.ThumbRect().center());
    QTest::mousePress(view, Qt::LeftButton, {}, grip);
    // 200 pixels is further than the track is long. The top row must stop at the count of rows
    // less the visible ones and not run past it.
    QTest::mouseMove(view, grip + QPoint(0, 200));
    QTest::mouseRelease(view, Qt::LeftButton, {}, grip + QPoint(0, 200));
    EXPECT_EQ(emp.TopIndex, emp.ItemCount() - emp.VisibleRows);
    // Above the thumb a click turns a page back.
    const int last = emp.TopIndex;
    const QPoint above(emp.ScrollBarRect().center().x(), (emp.ScrollBarRect().top() + emp.ThumbRect().top()) / 2);
    QTest::mouseClick(view, Qt::LeftButton, {}, area.FromDiagram(above));
    // Turning back uses the same step as turning forward and stops at row 0.
    EXPECT_EQ(emp.TopIndex, std::max(0, last - std::max(1, emp.VisibleRows - 1)));
    QTest::mousePress(view, Qt::LeftButton, {}, area.FromDiagram(emp.ThumbRect().center()));
    QTest::mouseMove(view, area.FromDiagram(emp.ThumbRect().center()) - QPoint(0, 200));
    // The thumb has moved during the drag, so the release is sent where it is now; the list has to
    // stay at the top.
    QTest::mouseRelease(view, Qt::LeftButton, {}, area.FromDiagram(emp.ThumbRect().center()));
    EXPECT_EQ(emp.TopIndex, 0);
}

TEST(QueryBuilder, TwoLinksBetweenTwoTablesShareOneJoin)
{
    TBuilder builder;
    TQBDiagram& diagram = builder.Page(0)->Diagram();
    TQBTable* emp = diagram.AddTable("EMP");
    TQBTable* dept = diagram.AddTable("DEPT");
    // Two links between the same two boxes are two conditions of one join, joined by AND in a
    // single ON.
    diagram.AddLink(*emp->FindItem("DEPTNO"), *dept->FindItem("DEPTNO"));
    diagram.AddLink(*emp->FindItem("ENAME"), *dept->FindItem("DNAME"));
    EXPECT_EQ(NormalizeText(builder.GetSQL()),
              "SELECT * FROM EMP INNER JOIN DEPT ON (EMP.DEPTNO = DEPT.DEPTNO) AND (EMP.ENAME = DEPT.DNAME)");
    // Made outer, the pair's join is outer for both of its conditions.
    diagram.SetLinkJoinKind(*diagram.Link(1), qjkLeft);
    EXPECT_EQ(diagram.Link(0)->JoinKind, qjkLeft);
    diagram.RemoveLink(diagram.Link(0));
    EXPECT_EQ(NormalizeText(builder.GetSQL()), "SELECT * FROM EMP LEFT OUTER JOIN DEPT ON (EMP.ENAME = DEPT.DNAME)");
    // A link drawn the other way round runs as the pair's links run, and joins them as the pair already is.
    TQBLink* back = diagram.AddLink(*dept->FindItem("LOC"), *emp->FindItem("ENAME"));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->SourceTable, emp);
    EXPECT_EQ(back->JoinKind, qjkLeft);
    EXPECT_EQ(NormalizeText(builder.GetSQL()),
              "SELECT * FROM EMP LEFT OUTER JOIN DEPT ON (EMP.ENAME = DEPT.DNAME) AND (EMP.ENAME = DEPT.LOC)");
    // Without links left, a link drawn from DEPT joins the two the new way, from DEPT.
    diagram.RemoveLink(diagram.Link(1));
    diagram.RemoveLink(diagram.Link(0));
    // The pair has no links to follow now, so direction and kind start afresh: an inner join with
    // DEPT's column on the left of the condition.
    ASSERT_NE(diagram.AddLink(*dept->FindItem("DEPTNO"), *emp->FindItem("DEPTNO")), nullptr);
    EXPECT_EQ(NormalizeText(builder.GetSQL()), "SELECT * FROM EMP INNER JOIN DEPT ON (DEPT.DEPTNO = EMP.DEPTNO)");
}

TEST(QueryBuilder, UndoOfAPageGoesThroughTheWholeControl)
{
    TBuilder builder;
    // Undo belongs to a page, but the text it restores is a part of a union. The other part must
    // not be lost in the process.
    builder.SetSQL("SELECT EMP.ENAME FROM EMP UNION ALL SELECT DEPT.DNAME FROM DEPT");
    TCustomQueryBuilder& page = *builder.Page(0);
    page.Diagram().MoveTable(*page.Diagram().FindTable("EMP"), QPoint(70, 80));
    // Announces the move as the work area does after a drag, and before the tick. The state that
    // Undo returns to then includes the new place (70, 80).
    emit page.WorkArea()->LayoutChanged();
    page.Diagram().SetChecked(*page.Diagram().FindTable("EMP")->FindItem("SAL"), true);
    emit page.SQLChanged();
    EXPECT_EQ(NormalizeText(builder.GetSQL()),
              "SELECT EMP.ENAME, EMP.SAL FROM EMP UNION ALL SELECT DEPT.DNAME FROM DEPT");
    // The page is asked for again on each line from here on, as Undo and Redo read the statement
    // anew through the whole control.
    builder.Page(0)->Undo();
    EXPECT_EQ(NormalizeText(builder.GetSQL()), "SELECT EMP.ENAME FROM EMP UNION ALL SELECT DEPT.DNAME FROM DEPT");
    ASSERT_EQ(builder.PageCount(), 2) << "the union keeps its page";
    EXPECT_EQ(builder.Page(0)->Diagram().FindTable("EMP")->Rect().topLeft(), QPoint(70, 80));
    EXPECT_FALSE(builder.Page(0)->Diagram().FindTable("EMP")->FindItem("SAL")->Checked);
    builder.Page(0)->Redo();
    EXPECT_TRUE(builder.Page(0)->Diagram().FindTable("EMP")->FindItem("SAL")->Checked);
}

namespace {

/// Drags a field over a widget and drops it there, as a drag from a box does; whether the drop was taken.
bool DropField(QWidget* target, QPoint at, const TQBDraggedField& field)
{
    // Owned here until the function ends. The events only carry a pointer to it, so it must
    // outlive all three of them.
    const std::unique_ptr<QMimeData> data = field.ToMimeData();
    QDragEnterEvent enter(at, Qt::CopyAction, data.get(), Qt::LeftButton, {});
    QCoreApplication::sendEvent(target, &enter);
    QDragMoveEvent move(at, Qt::CopyAction, data.get(), Qt::LeftButton, {});
    QCoreApplication::sendEvent(target, &move);
    // Where the move is refused, a real drag would not deliver a drop. Stopping here keeps the
    // test from sending an event that could not occur.
    if (!move.isAccepted())
        return false;
    QDropEvent drop(at, Qt::CopyAction, data.get(), Qt::LeftButton, {});
    QCoreApplication::sendEvent(target, &drop);
    return drop.isAccepted();
}

QPoint CellCentre(QTableWidget& grid, int row)
{
    // Goes through the model's index and not the item, so it also works for a cell without an
    // item, such as one in the empty row.
    return grid.visualRect(grid.model()->index(row, 0)).center();
}

} // namespace

TEST(QueryBuilder, AFieldDraggedFromABoxFallsOnTheSelectionTheCriteriaAndTheData)
{
    TBuilder builder;
    TCustomQueryBuilder& page = builder.ShowEmp();

    // Selection: a new row at the end, another before the first, and the first again is the row it has.
    QTableWidget& grid = *ShowPanel(page, &TCustomQueryBuilder::SelectPanel).Grid();
    // Row 0 is the empty row at first, so ENAME is added. SAL dropped on row 0 then goes before
    // it, and ENAME dropped on the empty row 2 is already selected: no new row, but its row 1 gets
    // the focus.
    EXPECT_TRUE(DropField(grid.viewport(), CellCentre(grid, 0), {"EMP", "ENAME"}));
    EXPECT_TRUE(DropField(grid.viewport(), CellCentre(grid, 0), {"EMP", "SAL"}));
    EXPECT_TRUE(DropField(grid.viewport(), CellCentre(grid, 2), {"EMP", "ENAME"}));
    EXPECT_EQ(grid.rowCount(), 3) << "two columns and the empty row";
    EXPECT_EQ(grid.currentRow(), 1);
    EXPECT_TRUE(page.Diagram().FindTable("EMP")->FindItem("SAL")->Checked);
    EXPECT_EQ(NormalizeText(builder.GetSQL()), "SELECT EMP.SAL, EMP.ENAME FROM EMP");
    // A row dragged within the grid moves before the row it falls on, or to the end.
    page.SelectPanel()->MoveRowBefore(0, 2);
    EXPECT_EQ(NormalizeText(builder.GetSQL()), "SELECT EMP.ENAME, EMP.SAL FROM EMP");
    EXPECT_EQ(grid.currentRow(), 1);
    page.SelectPanel()->MoveRowBefore(1, 0);
    EXPECT_EQ(NormalizeText(builder.GetSQL()), "SELECT EMP.SAL, EMP.ENAME FROM EMP");
    const std::unique_ptr<QMimeData> text = std::make_unique<QMimeData>();
    text->setText("EMP.JOB");
    // A drag of ordinary text that looks like a field name. The panels accept only the format of a
    // dragged field, so the grid refuses it.
    QDragMoveEvent other(CellCentre(grid, 0), Qt::CopyAction, text.get(), Qt::LeftButton, {});
    QCoreApplication::sendEvent(grid.viewport(), &other);
    EXPECT_FALSE(other.isAccepted()) << "plain text is no field";

    // Criteria: empty space adds a condition of that field, a value takes it, the root's button adds another, and
    // the operator takes nothing.
    TQBCriterionPanel& where = ShowPanel(page, &TCustomQueryBuilder::WherePanel);
    where.resize(600, 200);
    // A point below the few rows of the criteria. Dropping there is like adding a condition to the
    // root with the field as its left side.
    EXPECT_TRUE(DropField(where.viewport(), QPoint(300, 150), {"EMP", "SAL"}));
    ASSERT_EQ(where.Rows().size(), 2u);
    EXPECT_EQ(where.Rows()[1].Left, "EMP.SAL");
    EXPECT_TRUE(
        DropField(where.viewport(), Spot(where, 1, TQBCriterionPanel::spValue).Rect.center(), {"EMP", "EMPNO"}));
    EXPECT_FALSE(
        DropField(where.viewport(), Spot(where, 1, TQBCriterionPanel::spOperator).Rect.center(), {"EMP", "EMPNO"}));
    // The root's button adds a condition as well. The table name contains blanks and can only be
    // written in quotes, which the panel must add.
    EXPECT_TRUE(
        DropField(where.viewport(), Spot(where, 0, TQBCriterionPanel::spNumber).Rect.center(), {"E M P", "DEPTNO"}));
    ASSERT_EQ(where.Rows().size(), 3u);
    EXPECT_EQ(where.Rows()[2].Left, "\"E M P\".DEPTNO") << "a name is quoted where it needs it";
    // Row -1 means that no spot is framed. A frame left over after the drop would stay on screen.
    EXPECT_EQ(where.DropSpot().Row, -1) << "the frame goes with the drop";
    {
        // A field held over a value frames it; the frame goes when the drag leaves the criteria.
        const std::unique_ptr<QMimeData> data = TQBDraggedField{"EMP", "EMPNO"}.ToMimeData();
        const QPoint value = Spot(where, 1, TQBCriterionPanel::spValue).Rect.center();
        QDragEnterEvent enter(value, Qt::CopyAction, data.get(), Qt::LeftButton, {});
        QCoreApplication::sendEvent(where.viewport(), &enter);
        QDragMoveEvent move(value, Qt::CopyAction, data.get(), Qt::LeftButton, {});
        QCoreApplication::sendEvent(where.viewport(), &move);
        EXPECT_EQ(where.DropSpot().Row, 1);
        QDragLeaveEvent leave;
        QCoreApplication::sendEvent(where.viewport(), &leave);
        EXPECT_EQ(where.DropSpot().Row, -1);
    }
    // The period separates the schema from the table, so the two are quoted separately. Quoting
    // the whole would make it a single name with a period in it.
    EXPECT_TRUE(DropField(where.viewport(), Spot(where, 0, TQBCriterionPanel::spNumber).Rect.center(),
                          {"SCOTT.Mixed Case", "DEPTNO"}));
    ASSERT_EQ(where.Rows().size(), 4u);
    EXPECT_EQ(where.Rows()[3].Left, "SCOTT.\"Mixed Case\".DEPTNO") << "a schema is a part of its own";
    where.Criteria().Delete(where.Rows()[3]);
    where.Criteria().Delete(where.Rows()[2]);
    EXPECT_EQ(NormalizeText(builder.GetSQL()), "SELECT EMP.SAL, EMP.ENAME FROM EMP WHERE EMP.SAL = EMP.EMPNO");

    // Data: the empty row takes a new column, an existing row another one with its value started again.
    builder.SetStatementKind(qskUpdate);
    TQBDataPanel& data = ShowPanel(page, &TCustomQueryBuilder::DataPanel);
    QTableWidget& values = *data.Grid();
    // The two selected columns become the targets of the UPDATE, so the empty row of the data grid
    // is row 2.
    ASSERT_EQ(data.Values().Rows().size(), 2u) << "the columns of the select list";
    data.CellEdited(0, TQBDataPanel::dcValue, "0");
    EXPECT_TRUE(DropField(values.viewport(), CellCentre(values, 2), {"EMP", "DEPTNO"}));
    // Dropping on a filled row exchanges its column and clears the value 0 entered just before.
    // Choosing another column in the cell, in contrast, keeps the value.
    EXPECT_TRUE(DropField(values.viewport(), CellCentre(values, 0), {"EMP", "EMPNO"}));
    ASSERT_EQ(data.Values().Rows().size(), 3u);
    EXPECT_EQ(data.Values().Rows()[2].Source, "EMP.DEPTNO");
    EXPECT_EQ(data.Values().Rows()[0].Source, "EMP.EMPNO");
    EXPECT_EQ(data.Values().Rows()[0].Value, "");
    // ENAME is already the target in row 1, so it cannot be dropped on row 0 too.
    EXPECT_FALSE(DropField(values.viewport(), CellCentre(values, 0), {"EMP", "ENAME"})) << "a column takes one value";
}

TEST(QueryBuilder, AFieldDroppedOnAValueOfTheCriteriaTakesThatValue)
{
    TBuilder builder;
    builder.SetSQL("SELECT * FROM EMP WHERE EMP.SAL BETWEEN 1 AND 2");
    builder.show();
    TQBCriterionPanel& where = ShowPanel(*builder.Page(0), &TCustomQueryBuilder::WherePanel);
    where.resize(600, 200);
    where.RefreshFromModel();
    // Each value of the row in turn, the second first, so that neither can pass for the other.
    for (const auto& [value, expected] :
         {std::pair{1, "EMP.SAL BETWEEN 1 AND EMP.COMM"}, std::pair{0, "EMP.SAL BETWEEN EMP.EMPNO AND EMP.COMM"}}) {
        // The column COMM is not among those the host describes. A dropped field is taken by its
        // name, without being looked up.
        const QString field = value == 1 ? "COMM" : "EMPNO";
        EXPECT_TRUE(DropField(where.viewport(), Spot(where, 1, TQBCriterionPanel::spValue + value).Rect.center(),
                              {"EMP", field}));
        EXPECT_EQ(NormalizeText(builder.GetSQL()), QString("SELECT * FROM EMP WHERE ") + expected) << value;
    }
}

TEST(QueryBuilder, AFieldDraggedOutOfTheDiagramGoesOnAsADragThatThePanelsTake)
{
    TBuilder builder;
    builder.show();
    TCustomQueryBuilder& page = *builder.Page(0);
    TQBTable& emp = *page.Diagram().AddTable("EMP");
    emit page.SQLChanged();
    TQBWorkArea& area = *page.WorkArea();
    // Without this option a drag from a row would not carry the field's name out. It is set on the
    // area directly, as only this one page is concerned.
    area.Options.Include(TQBOption::qboDragFieldName);
    QWidget* view = area.viewport();
    const QPoint sal = area.FromDiagram(emp.ItemRect(emp.IndexOfItem(emp.FindItem("SAL"))).center());

    // Past the viewport's edge the mouse hands the field to a drag of the platform, which this one ends at once.
    QTest::mousePress(view, Qt::LeftButton, {}, sal);
    // Ten pixels to the side is still inside the viewport. The area handles this itself, as for
    // drawing a link, and there must be no QDrag yet.
    QTest::mouseMove(view, sal + QPoint(10, 0));
    EXPECT_EQ(area.findChild<QDrag*>(), nullptr) << "a drag inside the diagram is the area's own";
    // Below the lower edge the field is handed over to a QDrag, a child of the area, where the
    // test can find it and look at its content.
    QTest::mouseMove(view, QPoint(sal.x(), view->height() + 20));
    QDrag* drag = area.findChild<QDrag*>();
    ASSERT_NE(drag, nullptr);
    // Reads the field back from the drag's data by the same function that a panel would use. It is
    // empty when the data holds no field.
    const std::optional<TQBDraggedField> field = TQBDraggedField::From(*drag->mimeData());
    ASSERT_TRUE(field);
    EXPECT_EQ(field->Table, "EMP");
    EXPECT_EQ(field->Field, "SAL");
    EXPECT_FALSE(drag->pixmap().isNull()) << "the drag shows the field's name";
    // With the drag handed over, the area may no longer regard one of its own rows as the place to
    // drop on.
    EXPECT_EQ(area.DropTarget(), nullptr);

    // What it carries is what the criteria take.
    TQBCriterionPanel& where = ShowPanel(page, &TCustomQueryBuilder::WherePanel);
    where.resize(600, 200);
    QDragEnterEvent enter(QPoint(300, 150), Qt::CopyAction, drag->mimeData(), Qt::LeftButton, {});
    QCoreApplication::sendEvent(where.viewport(), &enter);
    QDropEvent drop(QPoint(300, 150), Qt::CopyAction, drag->mimeData(), Qt::LeftButton, {});
    QCoreApplication::sendEvent(where.viewport(), &drop);
    EXPECT_TRUE(drop.isAccepted());
    ASSERT_EQ(where.Rows().size(), 2u);
    EXPECT_EQ(where.Rows()[1].Left, "EMP.SAL");

    // The drag goes when it is over, and the area is ready for the next one: the box moves by its caption.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(area.findChild<QDrag*>(), nullptr);
    // The release that ends the mouse press. Nothing of the old drag may be left, or the box below
    // would not follow the mouse by exactly (30, 20).
    QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(sal.x(), view->height() + 20));
    const QPoint grip = area.FromDiagram(emp.CaptionRect().center());
    const QPoint before(emp.Left, emp.Top);
    QTest::mousePress(view, Qt::LeftButton, {}, grip);
    QTest::mouseMove(view, grip + QPoint(30, 20));
    QTest::mouseRelease(view, Qt::LeftButton, {}, grip + QPoint(30, 20));
    EXPECT_EQ(QPoint(emp.Left, emp.Top), before + QPoint(30, 20));
}

TEST(QueryBuilder, TheFunctionAndPredicateSpotsPutAggregatesAndQuantifiersInTheirPlaces)
{
    TBuilder builder;
    builder.show();
    // In HAVING a condition has spots for an aggregate on either side: spFunction on the left,
    // spPredicate before the value. The left text is then the argument of the function, EMP.SAL,
    // without SUM.
    builder.SetSQL("SELECT EMP.DEPTNO, SUM(EMP.SAL) FROM EMP GROUP BY EMP.DEPTNO HAVING SUM(EMP.SAL) > 100");
    TCustomQueryBuilder& page = *builder.Page(0);
    TQBCriterionPanel& having = *page.HavingPanel();
    having.RefreshFromModel();
    ASSERT_EQ(having.Rows().size(), 2u);
    EXPECT_EQ(having.Rows()[1].Function, "SUM");
    EXPECT_EQ(having.Rows()[1].Left, "EMP.SAL");
    EXPECT_EQ(Spot(having, 1, TQBCriterionPanel::spFunction).Text, "SUM");
    // MAX goes round the value in the statement only. The value itself is still 100, so editing it
    // later does not show the function.
    Choose(having, Spot(having, 1, TQBCriterionPanel::spPredicate), "MAX");
    EXPECT_EQ(having.Rows()[1].Values, QStringList{"100"});
    EXPECT_EQ(NormalizeText(builder.GetSQL()).section(" HAVING ", 1), "SUM(EMP.SAL) > MAX(100)");
    having.Activate(Spot(having, 1, TQBCriterionPanel::spLeft));
    having.Editor()->setPlainText("EMP.COMM");
    having.CloseEditor(true);
    EXPECT_EQ(NormalizeText(builder.GetSQL()).section(" HAVING ", 1), "SUM(EMP.COMM) > MAX(100)")
        << "the left side is the aggregate's argument";
    having.Activate(Spot(having, 1, TQBCriterionPanel::spValue));
    having.Editor()->setPlainText("EMP.SAL");
    having.CloseEditor(true);
    EXPECT_EQ(NormalizeText(builder.GetSQL()).section(" HAVING ", 1), "SUM(EMP.COMM) > MAX(EMP.SAL)")
        << "the value is the argument of its aggregate";
    // \"(none)\" takes the aggregate off and leaves its argument. The one on the right is
    // independent and stays.
    Choose(having, Spot(having, 1, TQBCriterionPanel::spFunction), "(none)");
    EXPECT_EQ(NormalizeText(builder.GetSQL()).section(" HAVING ", 1), "EMP.COMM > MAX(EMP.SAL)");
    builder.SetSQL(builder.GetSQL());
    TQBCriterionPanel& again = *builder.Page(0)->HavingPanel();
    again.RefreshFromModel();
    EXPECT_EQ(again.Rows()[1].Function, "");
    EXPECT_EQ(again.Rows()[1].Predicate, "MAX");
    // BETWEEN has two values and one predicate spot could not say which of them it means, so the
    // spot is not offered.
    Choose(again, Spot(again, 1, TQBCriterionPanel::spOperator), "BETWEEN");
    for (const TQBCriterionPanel::THotSpot& spot : again.Spots(1))
        EXPECT_NE(spot.Index, TQBCriterionPanel::spPredicate) << "two values take no aggregate";

    // WHERE: a quantifier before a subquery, then EXISTS, which stands alone.
    builder.SetSQL("SELECT * FROM EMP WHERE EMP.SAL > ALL (SELECT BONUS.SAL FROM BONUS)");
    TQBCriterionPanel& where = *builder.Page(0)->WherePanel();
    where.RefreshFromModel();
    EXPECT_EQ(Spot(where, 1, TQBCriterionPanel::spPredicate).Text, "ALL");
    // ALL and ANY stand between the comparison and its subquery, so the left side and the operator
    // stay when one is exchanged for the other.
    Choose(where, Spot(where, 1, TQBCriterionPanel::spPredicate), "ANY");
    EXPECT_EQ(NormalizeText(builder.GetSQL()), "SELECT * FROM EMP WHERE EMP.SAL > ANY (SELECT BONUS.SAL FROM BONUS)");
    // EXISTS takes a query and nothing else. Left side and operator go, and the row is reduced to
    // the three spots listed below.
    Choose(where, Spot(where, 1, TQBCriterionPanel::spPredicate), "EXISTS");
    EXPECT_EQ(NormalizeText(builder.GetSQL()), "SELECT * FROM EMP WHERE EXISTS (SELECT BONUS.SAL FROM BONUS)");
    QList<int> indexes;
    for (const TQBCriterionPanel::THotSpot& spot : where.Spots(1))
        indexes << spot.Index;
    EXPECT_EQ(indexes,
              (QList<int>{TQBCriterionPanel::spNumber, TQBCriterionPanel::spPredicate, TQBCriterionPanel::spValue}));
    builder.SetSQL(builder.GetSQL());
    builder.Page(0)->WherePanel()->RefreshFromModel();
    EXPECT_EQ(builder.Page(0)->WherePanel()->Rows()[1].Predicate, "EXISTS");
    // Without a subquery WHERE has no predicate.
    builder.SetSQL("SELECT * FROM EMP WHERE EMP.SAL > 1");
    builder.Page(0)->WherePanel()->RefreshFromModel();
    for (const TQBCriterionPanel::THotSpot& spot : builder.Page(0)->WherePanel()->Spots(1))
        EXPECT_NE(spot.Index, TQBCriterionPanel::spPredicate);
}

TEST(QueryBuilder, TheFieldTreeOfTheValueEditorPutsAFieldInAtTheCaret)
{
    TBuilder builder;
    builder.show();
    TCustomQueryBuilder& page = *builder.Page(0);
    page.Diagram().AddTable("EMP");
    page.Diagram().AddTable("DEPT");
    emit page.SQLChanged();
    TQBCriterionPanel& panel = ShowPanel(page, &TCustomQueryBuilder::WherePanel);
    panel.Criteria().AddCondition(panel.Rows()[0]);
    panel.RefreshFromModel();

    // Editing the left side offers the fields of both boxes at once.
    const int operatorLeft = Spot(panel, 1, TQBCriterionPanel::spOperator).Rect.left();
    panel.Activate(Spot(panel, 1, TQBCriterionPanel::spLeft));
    ASSERT_NE(panel.Editor(), nullptr);
    QTreeWidget* tree = panel.FieldTree();
    ASSERT_NE(tree, nullptr);
    EXPECT_TRUE(tree->isVisible());
    ASSERT_EQ(tree->topLevelItemCount(), 2);
    EXPECT_EQ(tree->topLevelItem(0)->text(0), "EMP");
    EXPECT_EQ(tree->topLevelItem(0)->childCount(), 4);
    EXPECT_GE(tree->width(), 150);
    panel.Editor()->setPlainText("NVL(, 0)");
    EXPECT_GT(Spot(panel, 1, TQBCriterionPanel::spOperator).Rect.left(), operatorLeft) << "the row makes room";
    QTextCursor caret = panel.Editor()->textCursor();
    // Position 4 is just behind \"NVL(\". The chosen field must go in there and not at the end:
    // \"NVL(EMP.SAL, 0)\".
    caret.setPosition(4);
    panel.Editor()->setTextCursor(caret);
    // Shift+Enter takes the focus into the tree; Escape gives it back, Enter on a field puts it in.
    QTest::keyClick(panel.Editor(), Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_TRUE(tree->isVisible());
    EXPECT_NE(panel.Editor(), nullptr) << "Shift+Enter does not close the editor";
    // Escape in the tree closes the tree alone. The editor and its text have to survive, unlike
    // Escape in the editor itself.
    QTest::keyClick(tree, Qt::Key_Escape);
    EXPECT_FALSE(tree->isVisible());
    ASSERT_NE(panel.Editor(), nullptr);
    panel.ShowFieldTree(true);
    // The third field of EMP in the host's order, which is SAL.
    tree->setCurrentItem(tree->topLevelItem(0)->child(2));
    QTest::keyClick(tree, Qt::Key_Return);
    EXPECT_FALSE(tree->isVisible());
    ASSERT_NE(panel.Editor(), nullptr);
    EXPECT_EQ(panel.Editor()->toPlainText(), "NVL(EMP.SAL, 0)");
    QTest::keyClick(panel.Editor(), Qt::Key_Return);
    EXPECT_EQ(panel.Rows()[1].Left, "NVL(EMP.SAL, 0)");
    // A click on a field puts it in as well; one on a box's node does not.
    panel.Activate(Spot(panel, 1, TQBCriterionPanel::spLeft));
    ASSERT_NE(panel.Editor(), nullptr);
    panel.Editor()->setPlainText("");
    panel.ShowFieldTree(true);
    QTreeWidgetItem* dept = tree->topLevelItem(1);
    tree->expandItem(dept);
    // The node of a box can be opened and closed but stands for no field, so the click must leave
    // the editor empty.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(dept).center());
    EXPECT_EQ(panel.Editor()->toPlainText(), "");
    // Scrolled into view first, since the rectangle of an item outside the viewport would be no
    // place to click.
    tree->scrollToItem(dept->child(1));
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(dept->child(1)).center());
    EXPECT_EQ(panel.Editor()->toPlainText(), "DEPT.DNAME");
    QTest::keyClick(panel.Editor(), Qt::Key_Return);
    EXPECT_EQ(panel.Rows()[1].Left, "DEPT.DNAME");

    // Ctrl+Enter starts a new line, which the value keeps as CR LF and the editor grows for; Escape writes nothing.
    panel.Activate(Spot(panel, 1, TQBCriterionPanel::spValue));
    ASSERT_NE(panel.Editor(), nullptr);
    panel.Editor()->setPlainText("1");
    const int oneLine = panel.Editor()->height();
    panel.Editor()->moveCursor(QTextCursor::End);
    // Enter alone closes the editor, so a line break needs Control. The editor must become higher
    // for the second line, or it could not be seen.
    QTest::keyClick(panel.Editor(), Qt::Key_Return, Qt::ControlModifier);
    QTest::keyClicks(panel.Editor(), "+ 2");
    EXPECT_GT(panel.Editor()->height(), oneLine);
    QTest::keyClick(panel.Editor(), Qt::Key_Return);
    EXPECT_EQ(panel.Rows()[1].Values, QStringList{"1\r\n+ 2"});
    panel.Activate(Spot(panel, 1, TQBCriterionPanel::spValue));
    EXPECT_EQ(panel.Editor()->toPlainText(), "1\n+ 2");
    // A new text that is given up with Escape. The value afterwards is still the one with two
    // lines.
    panel.Editor()->setPlainText("3");
    QTest::keyClick(panel.Editor(), Qt::Key_Escape);
    EXPECT_EQ(panel.Editor(), nullptr);
    EXPECT_EQ(panel.Rows()[1].Values, QStringList{"1\r\n+ 2"});

    // A list of values is typed: its editor opens without the tree.
    Choose(panel, Spot(panel, 1, TQBCriterionPanel::spOperator), "IN");
    panel.Activate(Spot(panel, 1, TQBCriterionPanel::spValue));
    ASSERT_NE(panel.Editor(), nullptr);
    EXPECT_FALSE(tree->isVisible());
    panel.CloseEditor(false);
}

TEST(QueryBuilder, AnOpenFieldTreeHoldsThePageOnItsClauseTab)
{
    TBuilder builder;
    TCustomQueryBuilder& page = builder.ShowEmp();
    QTabWidget& tabs = *page.PageCtrl();
    TQBCriterionPanel& panel = ShowPanel(page, &TCustomQueryBuilder::WherePanel);
    panel.Criteria().AddCondition(panel.Rows()[0]);
    panel.RefreshFromModel();
    panel.Activate(Spot(panel, 1, TQBCriterionPanel::spLeft));
    ASSERT_NE(panel.Editor(), nullptr);
    ASSERT_TRUE(panel.FieldTree() && panel.FieldTree()->isVisible());
    panel.Editor()->setPlainText("EMP.SAL");
    QTabBar& bar = *tabs.tabBar();
    // The place of the tab in the bar is worked out beforehand, so that both clicks hit the same
    // spot.
    const QPoint selection = bar.tabRect(tabs.indexOf(page.SelectPanel())).center();

    // The first click closes the tree and keeps the tab and the editor; the next one leaves, writing the editor.
    QTest::mouseClick(&bar, Qt::LeftButton, {}, selection);
    EXPECT_EQ(tabs.currentWidget(), page.WherePanel());
    EXPECT_FALSE(panel.FieldTree()->isVisible());
    ASSERT_NE(panel.Editor(), nullptr);
    QTest::mouseClick(&bar, Qt::LeftButton, {}, selection);
    EXPECT_EQ(tabs.currentWidget(), page.SelectPanel());
    // The editor may still be on its way out after the change of tab, so the events are handled
    // before it is checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(panel.Editor(), nullptr);
    EXPECT_EQ(panel.Rows()[1].Left, "EMP.SAL");

    // A tab that the statement no longer shows is left though a tree is open.
    tabs.setCurrentWidget(page.WherePanel());
    panel.Activate(Spot(panel, 1, TQBCriterionPanel::spLeft));
    ASSERT_TRUE(panel.FieldTree()->isVisible());
    // Hides the criteria tab while its tree is open. The hold on the tab must give way here, since
    // the page cannot stay on a tab that is no longer shown.
    page.SetVisibleTabs({TQBVisibleTab::qbtSelection});
    EXPECT_EQ(tabs.currentWidget(), page.SelectPanel());
}

TEST(QueryBuilder, TheOptionsReachEveryPageAndHaveTheirEffect)
{
    TBuilder builder;
    builder.show();
    builder.SetSQL("SELECT EMP.ENAME FROM EMP WHERE EMP.SAL > 1");
    builder.AddUnion();
    // The band of the focused condition, set and cleared, on both criteria tabs.
    for (const bool band : {true, false}) {
        builder.SetOptions(band ? TQBOptions{TQBOption::qboRowSelect} : TQBOptions{});
        for (int i = 0; i < builder.PageCount(); ++i) {
            EXPECT_EQ(builder.Page(i)->WherePanel()->RowSelect, band) << i;
            EXPECT_EQ(builder.Page(i)->HavingPanel()->RowSelect, band) << i;
        }
    }
    TQBOptions options{TQBOption::qboShowFieldTypes, TQBOption::qboClearTabsOnTypeChange};
    builder.SetOptions(options);
    for (int i = 0; i < builder.PageCount(); ++i) {
        EXPECT_EQ(builder.Page(i)->WorkArea()->Options, options);
        EXPECT_FALSE(builder.Page(i)->WherePanel()->RowSelect);
    }
    // Field types widen the rows' texts; with the selection hidden only the selected box marks its focused row.
    TCustomQueryBuilder& page = *builder.Page(0);
    TQBWorkArea& area = *page.WorkArea();
    TQBTable& emp = *page.Diagram().FindTable("EMP");
    // The rectangle of the second row as seen in the viewport. The three pictures taken of it are
    // compared with each other, so no absolute colours are needed.
    const QRect row(area.FromDiagram(emp.ItemRect(1).topLeft()), emp.ItemRect(1).size());
    const QImage typed = area.viewport()->grab().toImage().copy(row);
    builder.SetOptions({});
    const QImage plain = area.viewport()->grab().toImage().copy(row);
    EXPECT_NE(plain, typed);
    // Focuses the row in the box although the box itself is not selected. Whether that is visible
    // depends on the option set next.
    emp.FocusItem(1);
    const QImage marked = area.viewport()->grab().toImage().copy(row);
    EXPECT_NE(marked, plain) << "the focused row of every box is marked";
    builder.SetOptions({TQBOption::qboHideSelection});
    EXPECT_EQ(area.viewport()->grab().toImage().copy(row), plain) << "EMP is not the selected box";

    // A new statement kind starts its conditions again only with the option.
    builder.DeleteQuery("Query 2 [union all]");
    // Without the option, the condition survives the change from SELECT to DELETE.
    builder.SetStatementKind(qskDelete);
    EXPECT_EQ(NormalizeText(builder.GetSQL()), "DELETE FROM EMP WHERE EMP.SAL > 1");
    builder.SetOptions({TQBOption::qboClearTabsOnTypeChange});
    // With it, the same kind of change empties the WHERE clause, and no condition is left in the
    // model.
    builder.SetStatementKind(qskSelect);
    EXPECT_EQ(builder.Tree().Main().Where->Count(), 0);

    // The host may leave tabs out; the statement kind shows the rest of its own.
    builder.SetVisibleTabs({TQBVisibleTab::qbtSelection, TQBVisibleTab::qbtSorting, TQBVisibleTab::qbtData});
    QTabWidget& tabs = *builder.Page(0)->PageCtrl();
    QStringList shown;
    for (int i = 0; i < tabs.count(); ++i) {
        if (tabs.isTabVisible(i))
            shown << tabs.tabText(i);
    }
    EXPECT_EQ(shown, QStringList({"Selection", "Sorting"}));
    // Index 1 is Selection, as the hidden Criteria tab keeps index 0. The current tab moves there
    // because it was on one that is now hidden.
    EXPECT_EQ(tabs.currentIndex(), 1);
    builder.AddUnion();
    // A page created later must start with the same choice as the others.
    EXPECT_EQ(builder.Page(1)->VisibleTabs(), builder.VisibleTabs());
}

TEST(GalleryQueryBuilder, ShowsAProcedureAndTheConditionsWithTheirFieldTree)
{
    TBuilder builder;
    builder.setWindowTitle("Query builder");
    builder.resize(1000, 640);
    // EMP_OF is called with a literal for its first parameter and with a parameter of the same
    // name for its second. The box shows that as a tick: P_DEPTNO has a value of its own, P_JOB
    // does not.
    builder.SetSQL("SELECT F.ENAME, COUNT(*) FROM EMP_OF(10, :P_JOB) F "
                   "WHERE F.EMPNO > ALL (SELECT BONUS.SAL FROM BONUS) AND EXISTS (SELECT * FROM DEPT) "
                   "GROUP BY F.ENAME HAVING COUNT(*) > MAX(2)");
    TCustomQueryBuilder& page = *builder.Page(0);
    TQBTable* procedure = page.Diagram().FindTable("F");
    ASSERT_NE(procedure, nullptr);
    EXPECT_TRUE(procedure->IsProcedure);
    EXPECT_TRUE(procedure->FindItem("P_DEPTNO")->Checked);
    EXPECT_FALSE(procedure->FindItem("P_JOB")->Checked);
    // The procedure must be written with its arguments in their places, and the unnamed count gets
    // an alias.
    EXPECT_EQ(NormalizeText(builder.GetSQL()).section(" WHERE ", 0, 0),
              "SELECT F.ENAME, COUNT(*) AS FIELD_1 FROM EMP_OF(10, :P_JOB) F");
    page.Diagram().MoveTable(*procedure, QPoint(20, 20));
    procedure->Width = 170;
    TQBOptions options{TQBOption::qboRowSelect, TQBOption::qboShowFieldTypes};
    builder.SetOptions(options);
    page.WorkArea()->DiagramChanged();
    ShowPanel(page, &TCustomQueryBuilder::WherePanel).RefreshFromModel();
    SavePicture(builder, "querybuilder-control-procedure");
    TQBCriterionPanel& having = ShowPanel(page, &TCustomQueryBuilder::HavingPanel);
    having.RefreshFromModel();
    having.Activate(Spot(having, 1, TQBCriterionPanel::spLeft));
    SavePicture(builder, "querybuilder-control-field-tree");
    // Closed without writing, so the picture is the only effect of opening the editor.
    having.CloseEditor(false);
}

TEST(QueryBuilder, AnotherOperatorKeepsTheValuesThatStillFitAndAListStartsAgain)
{
    // Values are kept as far as the new operator has room. From = to BETWEEN a blank second value
    // is added, from BETWEEN to = the first is kept, and IS NULL has none. A list and a single
    // value cannot be turned into each other, so there the value starts blank.
    const struct {
        const char* Where;
        const char* Operator;
        QStringList Values;
        const char* Written; // the condition as the statement then gives it, when it is whole
    } cases[] = {
        {"EMP.SAL = 100", "<", {"100"}, "EMP.SAL < 100"},
        {"EMP.SAL = 100", ">=", {"100"}, "EMP.SAL >= 100"},
        {"EMP.SAL = 100", "BETWEEN", {"100", ""}, nullptr},
        {"EMP.SAL BETWEEN 1 AND 2", "NOT BETWEEN", {"1", "2"}, "EMP.SAL NOT BETWEEN 1 AND 2"},
        {"EMP.SAL BETWEEN 1 AND 2", "=", {"1"}, "EMP.SAL = 1"},
        {"EMP.SAL IN (1, 2)", "NOT IN", {"1, 2"}, "EMP.SAL NOT IN (1, 2)"},
        {"EMP.SAL = 100", "IN", {""}, nullptr},
        {"EMP.SAL IN (1, 2)", "=", {""}, nullptr},
        {"EMP.SAL = 100", "IS NULL", {}, "EMP.SAL IS NULL"},
    };
    for (const auto& entry : cases) {
        TBuilder builder;
        builder.SetSQL(QString("SELECT * FROM EMP WHERE ") + entry.Where);
        TQBCriterionPanel& panel = *builder.Page(0)->WherePanel();
        panel.RefreshFromModel();
        ASSERT_EQ(panel.Rows().size(), 2u) << entry.Where;
        // A copy, because refreshing replaces the panel's rows and a reference into them would not
        // survive it.
        const TQBCriterionRow row = panel.Rows()[1];
        panel.Criteria().SetOperator(row, entry.Operator);
        panel.RefreshFromModel();
        EXPECT_EQ(panel.Rows()[1].Operator, entry.Operator) << entry.Where;
        EXPECT_EQ(panel.Rows()[1].Values, entry.Values) << entry.Where << " -> " << entry.Operator;
        // A condition with a blank value is not complete, and what the statement then says is not
        // the matter of this test.
        if (entry.Written)
            EXPECT_EQ(NormalizeText(builder.GetSQL()).section(" WHERE ", 1), entry.Written) << entry.Where;
    }
}

TEST(QueryBuilder, ACompositeConditionStartsAsAnAllGroupAndEachGroupWordIsWrittenBack)
{
    // The first case leaves the new group at All; written inside another All it needs no brackets.
    // \"Not\" and \"Not all\" give the same SQL, so reading cannot tell them apart and reports
    // \"Not all\".
    const struct {
        const char* Word;
        const char* Written;
        const char* ReadAs = nullptr; // where the text written means the same under another word
    } cases[] = {
        {nullptr, "EMP.SAL > 1 AND EMP.EMPNO = 5 AND EMP.DEPTNO = 10"},
        {"Any", "(EMP.SAL > 1 OR EMP.EMPNO = 5) AND EMP.DEPTNO = 10"},
        {"None", "NOT (EMP.SAL > 1 OR EMP.EMPNO = 5) AND EMP.DEPTNO = 10"},
        {"Not all", "NOT (EMP.SAL > 1 AND EMP.EMPNO = 5) AND EMP.DEPTNO = 10"},
        {"Not", "NOT (EMP.SAL > 1 AND EMP.EMPNO = 5) AND EMP.DEPTNO = 10", "Not all"},
    };
    for (const auto& entry : cases) {
        TBuilder builder;
        builder.SetSQL("SELECT * FROM EMP WHERE EMP.SAL > 1 AND EMP.DEPTNO = 10");
        TQBCriterionPanel& panel = *builder.Page(0)->WherePanel();
        panel.RefreshFromModel();
        panel.MenuFor(panel.Spots(1)[0])->findChild<QAction*>("actMakeComposite")->trigger();
        // Rows are now the root, the group, its first condition and the one on DEPTNO. The
        // condition added below comes third in the group's place, as row 3, which is where the
        // value 5 is set.
        ASSERT_EQ(panel.Rows().size(), 4u);
        ASSERT_TRUE(panel.Rows()[1].Group);
        EXPECT_EQ(panel.Spots(1)[1].Text, "All") << "a new group joins its conditions by AND";
        panel.Criteria().AddCondition(panel.Rows()[1], "EMP.EMPNO");
        panel.RefreshFromModel();
        ASSERT_EQ(panel.Rows().size(), 5u);
        panel.Criteria().SetValue(panel.Rows()[3], 0, "5");
        panel.RefreshFromModel();
        if (entry.Word)
            Choose(panel, panel.Spots(1)[1], entry.Word);
        const QString sql = builder.GetSQL();
        EXPECT_EQ(NormalizeText(sql).section(" WHERE ", 1), entry.Written) << (entry.Word ? entry.Word : "All");
        if (!entry.Word)
            continue; // an All group within All needs no brackets and is read back as plain conditions
        // Read again, the group keeps its word.
        builder.SetSQL(sql);
        TQBCriterionPanel& again = *builder.Page(0)->WherePanel();
        again.RefreshFromModel();
        ASSERT_GE(again.Rows().size(), 2u);
        EXPECT_EQ(again.Spots(1)[1].Text, entry.ReadAs ? entry.ReadAs : entry.Word);
    }
}

TEST(QueryBuilder, AnEditedValueTakesThePlaceOfTheOldOneAndAListIsTakenWhole)
{
    // Index says which value is edited, counted from 0. A list has one value that holds it whole,
    // so typing \"7, 8\" replaces three entries by two; for BETWEEN the other value must not move.
    const struct {
        const char* SQL;
        const char* Clause;
        int Index;
        const char* Typed;
        const char* Written;
    } cases[] = {
        {"SELECT * FROM EMP WHERE EMP.SAL IN (1, 2, 3)", " WHERE ", 0, "7, 8", "EMP.SAL IN (7, 8)"},
        {"SELECT * FROM EMP WHERE EMP.SAL NOT IN (1, 2)", " WHERE ", 0, "9", "EMP.SAL NOT IN (9)"},
        {"SELECT * FROM EMP WHERE EMP.SAL BETWEEN 1 AND 2", " WHERE ", 1, "3", "EMP.SAL BETWEEN 1 AND 3"},
        {"SELECT * FROM EMP WHERE EMP.SAL BETWEEN 1 AND 2", " WHERE ", 0, "0", "EMP.SAL BETWEEN 0 AND 2"},
        {"SELECT FLAGS.SELECTED_FLAG, COUNT(*) FROM FLAGS GROUP BY FLAGS.SELECTED_FLAG HAVING COUNT(*) IN (1, 2, 3)",
         " HAVING ", 0, "4, 5", "COUNT(*) IN (4, 5)"},
    };
    for (const auto& entry : cases) {
        TBuilder builder;
        builder.SetSQL(entry.SQL);
        TCustomQueryBuilder& page = *builder.Page(0);
        // The last case is about HAVING, so the panel is chosen by the clause. The same word also
        // cuts the condition out of the statement.
        TQBCriterionPanel& panel = QString(entry.Clause) == " HAVING " ? *page.HavingPanel() : *page.WherePanel();
        panel.RefreshFromModel();
        ASSERT_EQ(panel.Rows().size(), 2u) << entry.SQL;
        panel.Activate(Spot(panel, 1, TQBCriterionPanel::spValue + entry.Index));
        ASSERT_NE(panel.Editor(), nullptr) << entry.SQL;
        panel.Editor()->setPlainText(entry.Typed);
        panel.CloseEditor(true);
        EXPECT_EQ(NormalizeText(builder.GetSQL()).section(entry.Clause, 1), entry.Written) << entry.SQL;
    }
}

TEST(QueryBuilder, AConditionAddedToAFoldedGroupOpensTheGroupToShowIt)
{
    TBuilder builder;
    builder.SetSQL("SELECT * FROM EMP WHERE EMP.SAL > 1 AND (EMP.JOB = 'A' OR EMP.JOB = 'B')");
    TQBCriterionPanel& panel = *builder.Page(0)->WherePanel();
    panel.RefreshFromModel();
    ASSERT_EQ(panel.Rows().size(), 5u);
    panel.FocusSpot(2, TQBCriterionPanel::spGroup);
    QTest::keyClick(&panel, Qt::Key_Left, Qt::ControlModifier);
    ASSERT_EQ(panel.Rows().size(), 3u) << "folded";
    // A condition added inside a closed group would be invisible, and the user could take the
    // command for failed. The group therefore opens: root, condition, group and three members make
    // six rows.
    panel.MenuFor(panel.Spots(2)[0])->findChild<QAction*>("actAddCondition")->trigger();
    panel.RefreshFromModel();
    ASSERT_EQ(panel.Rows().size(), 6u) << "the group opens on its three conditions";
    EXPECT_TRUE(panel.Rows()[2].Expanded);
    EXPECT_EQ(panel.Rows()[5].Number, "2.3.");
}

TEST(QueryBuilder, AMovedSortRowTakesItsDirectionWithIt)
{
    // The list starts as SAL descending, ENAME, EMPNO. Moving row 0 down and row 1 up give the
    // same result, as do the last two cases. If the direction were tied to the place and not the
    // row, the first row would stay descending.
    const struct {
        int Row;
        const char* Button;
        const char* Written;
    } cases[] = {
        {0, "btDown", "EMP.ENAME, EMP.SAL DESC, EMP.EMPNO"},
        {1, "btUp", "EMP.ENAME, EMP.SAL DESC, EMP.EMPNO"},
        {1, "btDown", "EMP.SAL DESC, EMP.EMPNO, EMP.ENAME"},
        {2, "btUp", "EMP.SAL DESC, EMP.EMPNO, EMP.ENAME"},
    };
    for (const auto& entry : cases) {
        TBuilder builder;
        builder.SetSQL("SELECT EMP.ENAME, EMP.SAL, EMP.EMPNO FROM EMP ORDER BY EMP.SAL DESC, EMP.ENAME, EMP.EMPNO");
        TQBOrderPanel& sorting = ShowPanel(*builder.Page(0), &TCustomQueryBuilder::OrderPanel);
        QTreeWidget& sorted = *sorting.SortList();
        ASSERT_EQ(sorted.topLevelItemCount(), 3);
        sorted.setCurrentItem(sorted.topLevelItem(entry.Row));
        sorting.findChild<QPushButton*>(entry.Button)->click();
        EXPECT_EQ(NormalizeText(builder.GetSQL()).section(" ORDER BY ", 1), entry.Written)
            << entry.Row << " " << entry.Button;
        // The list on screen has to show the same as the statement: descending for EMP.SAL,
        // wherever it is now, and ascending for the two others.
        for (int i = 0; i < sorted.topLevelItemCount(); ++i) {
            EXPECT_EQ(sorted.topLevelItem(i)->text(1),
                      sorted.topLevelItem(i)->text(0) == "EMP.SAL" ? "Descending" : "Ascending")
                << entry.Row << " " << entry.Button << " " << i;
        }
    }
}

TEST(QueryBuilder, TheSortListOffersTheOutputAndTheFieldsOfTheBoxesThatAreNotTicked)
{
    TBuilder builder;
    // One field is ticked, one output is an expression with a name, and one field is sorted
    // already. EMP.SAL occurs only within the expression, so it is not ticked and is offered as a
    // field.
    builder.SetSQL("SELECT EMP.ENAME, EMP.SAL * 12 AS YEARLY FROM EMP ORDER BY EMP.EMPNO");
    QListWidget& fields = *ShowPanel(*builder.Page(0), &TCustomQueryBuilder::OrderPanel).FieldList();
    QStringList offered;
    for (int i = 0; i < fields.count(); ++i)
        offered += fields.item(i)->text();
    // Sorted, since this test is about which entries are offered and not about their order.
    offered.sort();
    EXPECT_EQ(offered, QStringList({"EMP.DEPTNO", "EMP.ENAME", "EMP.SAL", "YEARLY"}))
        << "the ticked and the unticked fields once each, the output name, and not what is sorted already";
}

TEST(QueryBuilder, ARenamedOutputColumnIsRenamedWhereGroupByNamesIt)
{
    // GROUP BY may name a column by its output name, which then has to change with it. Where it
    // names the source, nothing has to change; and renaming another column must leave the entry D
    // alone.
    const struct {
        const char* SQL;
        int Row;
        const char* Name;
        const char* Written;
    } cases[] = {
        {"SELECT EMP.DEPTNO AS D, COUNT(*) AS N FROM EMP GROUP BY D", 0, "DEP",
         "SELECT EMP.DEPTNO AS DEP, COUNT(*) AS N FROM EMP GROUP BY DEP"},
        {"SELECT EMP.DEPTNO, COUNT(*) AS N FROM EMP GROUP BY EMP.DEPTNO", 0, "DEP",
         "SELECT EMP.DEPTNO AS DEP, COUNT(*) AS N FROM EMP GROUP BY EMP.DEPTNO"},
        {"SELECT EMP.DEPTNO AS D, COUNT(*) AS N FROM EMP GROUP BY D", 1, "M",
         "SELECT EMP.DEPTNO AS D, COUNT(*) AS M FROM EMP GROUP BY D"},
    };
    for (const auto& entry : cases) {
        TBuilder builder;
        builder.SetSQL(entry.SQL);
        TQBSelectPanel& selection = *builder.Page(0)->SelectPanel();
        selection.Refresh();
        selection.CellEdited(entry.Row, TQBSelectPanel::scOutputName, entry.Name);
        EXPECT_EQ(NormalizeText(builder.GetSQL()), entry.Written) << entry.SQL;
    }
}

TEST(QueryBuilder, AnotherColumnChosenForAValueKeepsTheValueAndTheRow)
{
    TBuilder builder;
    // Three assignments, so that the middle one can show both its value and its place being kept.
    builder.SetSQL("UPDATE EMP SET SAL = 0, ENAME = 'X', DEPTNO = 10");
    TCustomQueryBuilder& page = *builder.Page(0);
    TQBDataPanel& data = *page.DataPanel();
    data.Refresh();
    data.CellEdited(1, TQBDataPanel::dcSource, "EMP.EMPNO");
    EXPECT_EQ(NormalizeText(builder.GetSQL()), "UPDATE EMP SET SAL = 0, EMPNO = 'X', DEPTNO = 10");
    EXPECT_FALSE(page.Diagram().FindTable("EMP")->FindItem("ENAME")->Checked);
    // ENAME was given up by the second row just before, so it is free again for the first.
    data.CellEdited(0, TQBDataPanel::dcSource, "EMP.ENAME");
    EXPECT_EQ(NormalizeText(builder.GetSQL()), "UPDATE EMP SET ENAME = 0, EMPNO = 'X', DEPTNO = 10");
    // A column that another row has already, in whatever case it is typed, leaves the row as it was.
    data.CellEdited(1, TQBDataPanel::dcSource, "emp.deptno");
    EXPECT_EQ(NormalizeText(builder.GetSQL()), "UPDATE EMP SET ENAME = 0, EMPNO = 'X', DEPTNO = 10");
}

TEST(QueryBuilder, DeleteCurrentRowTakesAValueAwayAlsoWhereItsColumnIsNotInTheBox)
{
    TBuilder builder;
    // The host does not know this table, so there is no box whose tick could be cleared. The rows
    // must be deleted through the values themselves.
    builder.SetSQL("UPDATE UNKNOWN_TABLE SET SAL = 0, NO_SUCH = 1, ENAME = 'X'");
    TQBDataPanel& data = *builder.Page(0)->DataPanel();
    data.Refresh();
    ASSERT_EQ(data.Grid()->rowCount(), 4);
    QAction& remove = *data.Grid()->findChild<QAction*>("actDeleteRow");
    // The first two passes delete the assignment in row 1, each time the next one that has moved
    // up. In the third, row 1 is the empty row and nothing changes.
    for (const auto& [row, expected] :
         {std::pair(1, "UPDATE UNKNOWN_TABLE SET SAL = 0, ENAME = 'X'"),
          std::pair(1, "UPDATE UNKNOWN_TABLE SET SAL = 0"), std::pair(1, "UPDATE UNKNOWN_TABLE SET SAL = 0")}) {
        data.Grid()->setCurrentCell(row, TQBDataPanel::dcSource);
        remove.trigger();
        EXPECT_EQ(NormalizeText(builder.GetSQL()), expected) << row;
    }
    EXPECT_EQ(data.Grid()->rowCount(), 2) << "the trailing empty row stays";
}

TEST(QueryBuilder, ADeletedSubqueryOfAConditionLeavesTheConditionWithoutValues)
{
    TScriptedMessages messages;
    TBuilder builder;
    builder.SetSQL("SELECT * FROM EMP WHERE EMP.DEPTNO IN (SELECT DEPT.DEPTNO FROM DEPT)");
    ASSERT_EQ(builder.PageCount(), 2);
    TQBCriterionPanel& panel = *builder.Page(0)->WherePanel();
    panel.RefreshFromModel();
    ASSERT_TRUE(panel.Rows()[1].Subquery);
    // Yes to the question whether the subquery is to be deleted.
    messages.Answers.push_back(ModalResult::Yes);
    panel.MenuFor(Spot(panel, 1, TQBCriterionPanel::spValue))->findChild<QAction*>("actDeleteQuery")->trigger();
    panel.RefreshFromModel();
    EXPECT_EQ(builder.PageCount(), 1);
    ASSERT_EQ(panel.Rows().size(), 2u);
    EXPECT_FALSE(panel.Rows()[1].Subquery);
    EXPECT_EQ(panel.Rows()[1].Operator, "IN");
    // One blank value is left, which gives the user a spot to type in. IN stays as the operator.
    EXPECT_EQ(panel.Rows()[1].Values, QStringList{""});
    // A value typed afterwards is the only one.
    panel.Criteria().SetValue(panel.Rows()[1], 0, "10");
    EXPECT_EQ(NormalizeText(builder.GetSQL()), "SELECT * FROM EMP WHERE EMP.DEPTNO IN (10)");

    // An EXISTS, which has no operator, becomes a comparison that the user can fill in.
    builder.SetSQL("SELECT * FROM EMP WHERE EXISTS (SELECT DEPT.DEPTNO FROM DEPT)");
    TQBCriterionPanel& exists = *builder.Page(0)->WherePanel();
    exists.RefreshFromModel();
    ASSERT_TRUE(exists.Rows()[1].Subquery);
    EXPECT_EQ(exists.Rows()[1].Operator, "");
    messages.Answers.push_back(ModalResult::Yes);
    exists.MenuFor(Spot(exists, 1, TQBCriterionPanel::spValue))->findChild<QAction*>("actDeleteQuery")->trigger();
    exists.RefreshFromModel();
    ASSERT_EQ(exists.Rows().size(), 2u);
    EXPECT_EQ(exists.Rows()[1].Predicate, "");
    EXPECT_EQ(exists.Rows()[1].Operator, "=");
    exists.Criteria().SetLeft(exists.Rows()[1], "EMP.DEPTNO");
    exists.Criteria().SetValue(exists.Rows()[1], 0, "10");
    EXPECT_EQ(NormalizeText(builder.GetSQL()), "SELECT * FROM EMP WHERE EMP.DEPTNO = 10");
}

TEST(QueryBuilder, AddAllSortsEveryOfferedFieldAscending)
{
    TBuilder builder;
    builder.SetSQL("SELECT EMP.ENAME, EMP.SAL FROM EMP ORDER BY EMP.SAL DESC");
    TQBOrderPanel& sorting = ShowPanel(*builder.Page(0), &TCustomQueryBuilder::OrderPanel);
    // SAL is sorted already and keeps its place and direction. The others follow in the order of
    // the list: the ticked ENAME first, then EMPNO and DEPTNO from the box.
    sorting.findChild<QToolButton*>("btAddAll")->click();
    EXPECT_EQ(NormalizeText(builder.GetSQL()).section(" ORDER BY ", 1),
              "EMP.SAL DESC, EMP.ENAME, EMP.EMPNO, EMP.DEPTNO");
    // With nothing left to offer, the button that adds everything has to be off as well.
    EXPECT_EQ(sorting.FieldList()->count(), 0);
    EXPECT_FALSE(sorting.findChild<QToolButton*>("btAddAll")->isEnabled());
    // "Remove all" gives every field back and takes ORDER BY away.
    QToolButton& removeAll = *sorting.findChild<QToolButton*>("btRemoveAll");
    ASSERT_TRUE(removeAll.isEnabled());
    removeAll.click();
    EXPECT_EQ(NormalizeText(builder.GetSQL()), "SELECT EMP.ENAME, EMP.SAL FROM EMP");
    EXPECT_EQ(sorting.SortList()->topLevelItemCount(), 0);
    // All four fields of EMP are offered again, and the buttons for removing are off because no
    // row is left.
    EXPECT_EQ(sorting.FieldList()->count(), 4);
    EXPECT_FALSE(removeAll.isEnabled());
    EXPECT_FALSE(sorting.findChild<QToolButton*>("btRemove")->isEnabled());
    EXPECT_TRUE(sorting.findChild<QToolButton*>("btAddAll")->isEnabled());
}

TEST(QueryBuilder, AnAliasedColumnIsOfferedForSortingByItsAliasAloneAndTheLastFieldCanStillBeAddedAll)
{
    TBuilder builder;
    // PAY is the output name of EMP.SAL. The list must not offer the column a second time under
    // its source, and the two sorted fields are not there either.
    builder.SetSQL("SELECT EMP.SAL AS PAY FROM EMP ORDER BY EMP.ENAME, EMP.EMPNO");
    TQBOrderPanel& sorting = ShowPanel(*builder.Page(0), &TCustomQueryBuilder::OrderPanel);
    QListWidget& fields = *sorting.FieldList();
    const auto offered = [&] {
        QStringList texts;
        for (int i = 0; i < fields.count(); ++i)
            texts += fields.item(i)->text();
        return texts;
    };
    // The ticked column is there under its output name; the fields not ticked follow, less those already sorted.
    EXPECT_EQ(offered(), QStringList({"PAY", "EMP.DEPTNO"}));
    fields.setCurrentRow(0);
    sorting.AddFocused();
    ASSERT_EQ(offered(), QStringList({"EMP.DEPTNO"}));
    QToolButton& addAll = *sorting.findChild<QToolButton*>("btAddAll");
    EXPECT_TRUE(sorting.findChild<QToolButton*>("btAdd")->isEnabled());
    // With one entry left, \"add\" and \"add all\" do the same, but the second may not be switched
    // off for that reason.
    ASSERT_TRUE(addAll.isEnabled()) << "one field left is still all of them";
    addAll.click();
    EXPECT_EQ(NormalizeText(builder.GetSQL()).section(" ORDER BY ", 1), "EMP.ENAME, EMP.EMPNO, PAY, EMP.DEPTNO");
    EXPECT_FALSE(addAll.isEnabled());
}

TEST(QueryBuilder, AFieldAlreadySortedOnIsNotSortedOnTwice)
{
    // Whether one field or several are added, and wherever they go, a field sorts the rows once.
    struct TCase {
        const char* Name;
        std::function<void(TQBSorting&)> Add;
        const char* OrderBy;
    };
    // Each function changes the sorting in the model directly. A field that is there already keeps
    // its row and its descending order, and one that is named twice in a call is added once.
    const TCase cases[] = {
        {"one already sorted", [](TQBSorting& s) { s.Add("EMP.SAL"); }, "EMP.SAL DESC"},
        {"several, one sorted",
         [](TQBSorting& s) {
             s.Insert(0, {"EMP.ENAME", "EMP.SAL"});
         },
         "EMP.ENAME, EMP.SAL DESC"},
        {"one named twice",
         [](TQBSorting& s) {
             s.Insert(1, {"EMP.ENAME", "EMP.ENAME"});
         },
         "EMP.SAL DESC, EMP.ENAME"},
    };
    for (const TCase& c : cases) {
        TBuilder builder;
        builder.SetSQL("SELECT EMP.ENAME, EMP.SAL FROM EMP ORDER BY EMP.SAL DESC");
        TQBOrderPanel& panel = ShowPanel(*builder.Page(0), &TCustomQueryBuilder::OrderPanel);
        c.Add(panel.Sorting());
        // The change was made behind the panel, so the rows are rebuilt before they are counted.
        // There is one more row than there are commas.
        panel.Refresh();
        EXPECT_EQ(NormalizeText(builder.GetSQL()).section(" ORDER BY ", 1), c.OrderBy) << c.Name;
        EXPECT_EQ(panel.SortList()->topLevelItemCount(), QString(c.OrderBy).count(u',') + 1) << c.Name;
    }
}

TEST(QueryTree, DeletingAPartOfAUnionKeepsThePartsAroundIt)
{
    // The two words differ, so the result shows which one goes. It is the one in front of the
    // deleted part: without the second part the third still joins with UNION ALL.
    const QString text = "SELECT 1 AS A FROM DUAL UNION SELECT 2 AS A FROM DUAL UNION ALL SELECT 3 AS A FROM DUAL";
    for (const auto& [page, left, names] : {
             std::tuple{"Query 2 [union]", "SELECT 1 AS A FROM DUAL UNION ALL SELECT 3 AS A FROM DUAL",
                        QStringList{"Query 1", "Query 2 [union all]"}},
             std::tuple{"Query 3 [union all]", "SELECT 1 AS A FROM DUAL UNION SELECT 2 AS A FROM DUAL",
                        QStringList{"Query 1", "Query 2 [union]"}},
         }) {
        TQBQueryTree tree(OracleParserFactory(qbooUseAnsiJoin));
        tree.SetSQL(text);
        ASSERT_EQ(tree.PageCount(), 3);
        ASSERT_TRUE(tree.DeleteQuery(page));
        QStringList pages;
        for (int i = 0; i < tree.PageCount(); ++i)
            pages << tree.Page(i).Name;
        EXPECT_EQ(pages, names) << page;
        EXPECT_EQ(NormalizeText(tree.GetSQL()), left) << page;
        const QString before = tree.GetSQL();
        EXPECT_EQ(tree.AddUnion().Name, "Query 3 [union all]") << page;
        // A part just added has no table or column yet. Writing its word would give a statement
        // that cannot be read, so the text stays as it was while the page already exists.
        EXPECT_EQ(tree.GetSQL(), before) << "a part with nothing in it yet is left out, " << page;
    }
}

TEST(QueryBuilder, ARenamedAliasReachesBothSidesOfAJoinAndTheSubqueriesThatSeeIt)
{
    struct Case {
        const char* Text;
        const char* Old;
        const char* Written;
    };
    // Each case names the alias to replace by W and the full statement expected after it. An alias
    // can stand on either side of a join condition, in a CASE, in each clause and in a subquery
    // that refers to the outer table.
    for (const Case& c : {
             Case{"SELECT D.DNAME FROM DEPT D INNER JOIN EMP E ON (D.DEPTNO = E.DEPTNO)", "E",
                  "SELECT D.DNAME FROM DEPT D INNER JOIN EMP W ON (D.DEPTNO = W.DEPTNO)"},
             Case{"SELECT D.DNAME FROM DEPT D INNER JOIN EMP E ON (D.DEPTNO = E.DEPTNO)", "D",
                  "SELECT W.DNAME FROM DEPT W INNER JOIN EMP E ON (W.DEPTNO = E.DEPTNO)"},
             // A subquery that names a table E of its own keeps it; one that sees the outer E follows it.
             Case{"SELECT E.ENAME FROM EMP E WHERE E.SAL > (SELECT MAX(E.SAL) AS M FROM EMP E WHERE E.DEPTNO = 10)",
                  "E",
                  "SELECT W.ENAME FROM EMP W WHERE W.SAL > (SELECT MAX(E.SAL) AS M FROM EMP E WHERE E.DEPTNO = 10)"},
             Case{"SELECT E.ENAME FROM EMP E WHERE E.SAL > (SELECT MAX(B.SAL) AS M FROM BONUS B WHERE B.ENAME = "
                  "E.ENAME)",
                  "E",
                  "SELECT W.ENAME FROM EMP W WHERE W.SAL > (SELECT MAX(B.SAL) AS M FROM BONUS B WHERE B.ENAME = "
                  "W.ENAME)"},
             // A CASE column's conditions name it too.
             Case{"SELECT CASE WHEN E.SAL > 1 THEN 'HIGH' ELSE 'LOW' END AS K FROM EMP E", "E",
                  "SELECT CASE WHEN W.SAL > 1 THEN 'HIGH' ELSE 'LOW' END AS K FROM EMP W"},
             // Every clause that names it.
             Case{"SELECT E.DEPTNO, SUM(E.SAL) AS S FROM EMP E WHERE E.SAL > 1 GROUP BY E.DEPTNO HAVING SUM(E.SAL) "
                  "> 10 ORDER BY E.DEPTNO",
                  "E",
                  "SELECT W.DEPTNO, SUM(W.SAL) AS S FROM EMP W WHERE W.SAL > 1 GROUP BY W.DEPTNO HAVING SUM(W.SAL) "
                  "> 10 ORDER BY W.DEPTNO"},
         }) {
        TBuilder builder;
        builder.SetSQL(c.Text);
        // The alias W is free in each of these statements, so a false here means that the rename
        // itself failed.
        ASSERT_TRUE(builder.Page(0)->RenameAlias(c.Old, "W")) << c.Text;
        EXPECT_EQ(NormalizeText(builder.GetSQL()), c.Written);
    }
}

TEST(QueryBuilder, EscapeLeavesTheAliasEditorAndKeepsTheAlias)
{
    TBuilder builder;
    builder.SetSQL("SELECT E.ENAME FROM EMP E");
    TQBWorkArea& area = *builder.Page(0)->WorkArea();
    area.EditAlias(*builder.Page(0)->Diagram().FindTable("E"));
    ASSERT_NE(area.AliasEditor(), nullptr);
    area.AliasEditor()->setText("W");
    QAction* escape = nullptr;
    // Escape is bound to an action of the line editor, found here by its shortcut. Triggering the
    // action avoids sending a key, which would depend on the focus and an active window.
    for (QAction* action : area.AliasEditor()->actions()) {
        if (action->shortcut() == QKeySequence(Qt::Key_Escape))
            escape = action;
    }
    ASSERT_NE(escape, nullptr);
    escape->trigger();
    // The editor is gone and with it the text W. Closing must not count as finishing, since that
    // would rename the table after all.
    EXPECT_EQ(area.AliasEditor(), nullptr);
    EXPECT_EQ(NormalizeText(builder.GetSQL()), "SELECT E.ENAME FROM EMP E");
    ASSERT_NE(builder.Page(0)->Diagram().FindTable("E"), nullptr);

    // Finished otherwise, the editor renames.
    area.EditAlias(*builder.Page(0)->Diagram().FindTable("E"));
    area.AliasEditor()->setText("W");
    emit area.AliasEditor()->editingFinished();
    EXPECT_EQ(NormalizeText(builder.GetSQL()), "SELECT W.ENAME FROM EMP W");
}

TEST(QueryBuilder, EachStatementKindShowsTheTabsOfItsClauses)
{
    TBuilder builder;
    TCustomQueryBuilder& page = builder.ShowEmp();
    // Only a query is offered a union.
    for (const auto& [kind, tabs, menu] : {
             std::tuple{qskDelete, QStringList{"Criteria"}, QStringList{}},
             std::tuple{qskInsert, QStringList{"Data"}, QStringList{}},
             std::tuple{qskUpdate, QStringList{"Criteria", "Data"}, QStringList{}},
             std::tuple{qskSelect, QStringList{"Criteria", "Selection", "Grouping criteria", "Sorting"},
                        QStringList{"Add union"}},
         }) {
        builder.SetStatementKind(kind);
        EXPECT_EQ(VisibleTabs(page), tabs) << int(kind);
        EXPECT_EQ(builder.MenuItems("Query 1"), menu) << int(kind);
    }
}

TEST(QueryTree, AConditionGroupLeftEmptyByADeletedSubqueryGoesWithIt)
{
    TQBQueryTree tree(OracleParserFactory(qbooUseAnsiJoin));
    tree.SetSQL("SELECT EMP.ENAME FROM EMP WHERE EMP.SAL > 0 AND NOT (EMP.DEPTNO IN (SELECT DEPT.DEPTNO FROM DEPT))");
    // The condition on SAL and the NOT group count as two. The group holds nothing but the
    // condition with the subquery.
    ASSERT_EQ(tree.Main().Where->Count(), 2);
    ASSERT_TRUE(tree.DeleteQuery("Query 1.1"));
    // With its only member gone, the group goes too. An empty one would be written as a NOT with
    // nothing behind it.
    EXPECT_EQ(tree.Main().Where->Count(), 1);
    EXPECT_EQ(NormalizeText(tree.GetSQL()), "SELECT EMP.ENAME FROM EMP WHERE EMP.SAL > 0");
}

TEST(CaseEditor, AnEditedCaseColumnOpensWithAllItsPairsAndTakesThePlaceOfTheOldOne)
{
    TBuilder builder;
    TQBSelectPanel& selection = builder.SelectionOfEmp({"EMP.ENAME"});
    const TQBCaseColumn inserted{"EMP.DEPTNO", {{"10", "'A'"}, {"20", "'B'"}}, "K"};
    // Answers the editor by giving back a fixed column, which is then applied to the query.
    selection.OnEditCase = [&](TQBCaseColumn& column, const std::function<bool(const TQBCaseColumn&)>& apply) {
        column = inserted;
        return apply(column);
    };
    selection.findChild<QAction*>("actInsertCase")->trigger();
    ASSERT_EQ(NormalizeText(builder.GetSQL()),
              "SELECT EMP.ENAME, CASE EMP.DEPTNO WHEN 10 THEN 'A' WHEN 20 THEN 'B' END AS K FROM EMP");

    TQBCaseColumn shown;
    // For the second time the editor notes what it was opened with and returns other pairs and
    // another alias.
    selection.OnEditCase = [&](TQBCaseColumn& column, const std::function<bool(const TQBCaseColumn&)>& apply) {
        shown = column;
        column = TQBCaseColumn{"EMP.DEPTNO", {{"10", "'A'"}, {"", "'C'"}}, "KIND"};
        return apply(column);
    };
    emit selection.Grid()->cellDoubleClicked(1, TQBSelectPanel::scSource);
    // Both WHEN pairs must arrive at the editor. One that was lost on the way in would be deleted
    // from the query on OK.
    EXPECT_EQ(shown.Pairs, inserted.Pairs);
    EXPECT_EQ(NormalizeText(builder.GetSQL()),
              "SELECT EMP.ENAME, CASE EMP.DEPTNO WHEN 10 THEN 'A' ELSE 'C' END AS KIND FROM EMP");
    // Two columns and the empty row: the edited CASE has replaced the old one and was not added
    // after it.
    EXPECT_EQ(selection.Grid()->rowCount(), 3);
}

TEST(QueryBuilder, TheSelectListSortsByItsOutputNamesAndDeleteTakesTheCurrentRowWhenNoneIsSelected)
{
    TBuilder builder;
    TCustomQueryBuilder& page = *builder.Page(0);
    TQBSelectPanel& selection = builder.SelectionOfEmp({"EMP.ENAME", "EMP.EMPNO", "EMP.SAL"});
    selection.CellEdited(0, TQBSelectPanel::scOutputName, "Z_NAME");
    selection.CellEdited(1, TQBSelectPanel::scOutputName, "A_NUMBER");
    // EMP.SAL has no alias, yet it comes between A_NUMBER and Z_NAME. It is therefore sorted by
    // the name it gives to the output, SAL; a blank would have put it first.
    selection.SortRows(TQBSelectPanel::scOutputName, Qt::AscendingOrder);
    EXPECT_EQ(NormalizeText(page.Parser().GetSQL()),
              "SELECT EMP.EMPNO AS A_NUMBER, EMP.SAL, EMP.ENAME AS Z_NAME FROM EMP");

    QTableWidget& grid = *selection.Grid();
    grid.clearSelection();
    // Makes row 1 current without selecting it, which is the state the ASSERT confirms. The
    // deletion then has to fall back on the current row.
    grid.setCurrentCell(1, TQBSelectPanel::scSource, QItemSelectionModel::NoUpdate);
    ASSERT_TRUE(grid.selectionModel()->selectedRows().isEmpty());
    selection.DeleteSelectedRows();
    EXPECT_EQ(NormalizeText(page.Parser().GetSQL()), "SELECT EMP.EMPNO AS A_NUMBER, EMP.ENAME AS Z_NAME FROM EMP");
}

TEST(QueryBuilder, ABoxTakenAwayTakesTheSelectionOfItsLinkAlong)
{
    TBuilder builder;
    TQBDiagram& diagram = builder.Page(0)->Diagram();
    TQBTable* emp = diagram.AddTable("EMP");
    TQBTable* dept = diagram.AddTable("DEPT");
    TQBLink* link = diagram.AddLink(*emp->FindItem("DEPTNO"), *dept->FindItem("DEPTNO"));
    ASSERT_NE(link, nullptr);
    // The diagram remembers the selected link by pointer. Removing DEPT destroys the link, so that
    // pointer has to be cleared or it would point to a deleted object.
    diagram.SelectLink(link);
    ASSERT_EQ(diagram.SelectedLink(), link);
    ASSERT_TRUE(diagram.RemoveTable(dept));
    EXPECT_EQ(diagram.SelectedLink(), nullptr);
    EXPECT_EQ(NormalizeText(builder.GetSQL()), "SELECT * FROM EMP");
}

TEST(QueryBuilder, AnInsertOfTheDefaultsIsWrittenBackAsOneWhileItNamesNoColumn)
{
    TBuilder builder;
    builder.SetSQL("INSERT INTO EMP DEFAULT VALUES");
    // Compared in the raw form with its line ends, as the statement has a layout of its own and
    // ends with a line break.
    const QString defaults = "INSERT INTO\r\n  EMP\r\nDEFAULT VALUES\r\n";
    EXPECT_EQ(builder.GetSQL(), defaults);
    builder.SetSQL(builder.GetSQL());
    EXPECT_EQ(builder.GetSQL(), defaults) << "the written text reads back the same";
    // A column chosen takes the statement to a list of values; with none left it is the defaults again.
    TCustomQueryBuilder& page = *builder.Page(0);
    TQBDataPanel& data = ShowPanel(page, &TCustomQueryBuilder::DataPanel);
    data.CellEdited(0, TQBDataPanel::dcSource, "EMP.SAL");
    data.CellEdited(0, TQBDataPanel::dcValue, "0");
    EXPECT_EQ(NormalizeText(builder.GetSQL()), "INSERT INTO EMP( SAL) VALUES( 0)");
    // Clearing the source deletes the only row, and the statement returns to DEFAULT VALUES
    // because that is how it was read.
    data.CellEdited(0, TQBDataPanel::dcSource, "");
    EXPECT_EQ(builder.GetSQL(), defaults);
    // An INSERT that named columns and has none left still gives a NULL for each column of its table.
    builder.SetSQL("INSERT INTO DEPT (DNAME) VALUES ('X')");
    data.CellEdited(0, TQBDataPanel::dcSource, "");
    EXPECT_EQ(NormalizeText(builder.GetSQL()), "INSERT INTO DEPT VALUES( NULL, NULL, NULL)");
}

TEST(QueryBuilder, AnApostropheInTheValueOfATextColumnGoesOutDoubled)
{
    TBuilder builder;
    // Read with the host's columns, the literal is kept as it was written.
    builder.SetSQL("INSERT INTO EMP (ENAME) VALUES ('O''Brien')");
    EXPECT_EQ(NormalizeText(builder.GetSQL()), "INSERT INTO EMP( ENAME) VALUES( 'O''Brien')");
    TCustomQueryBuilder& page = *builder.Page(0);
    TQBDataPanel& data = ShowPanel(page, &TCustomQueryBuilder::DataPanel);
    EXPECT_EQ(data.Grid()->item(0, TQBDataPanel::dcValue)->text(), "'O''Brien'");
    // Typed into the value cell of a text column chosen in the grid: a bare text is made a literal, a literal stays.
    data.CellEdited(1, TQBDataPanel::dcSource, "EMP.DEPTNO");
    data.CellEdited(0, TQBDataPanel::dcSource, "");
    data.CellEdited(1, TQBDataPanel::dcSource, "EMP.ENAME");
    // A text already in the form of a literal, with its inner apostrophes doubled, is left alone.
    // Anything else is put in quotes with each apostrophe doubled. The last one has outer quotes
    // but a single apostrophe inside, so it is no valid literal and its outer quotes are doubled
    // as well.
    const struct {
        const char* Typed;
        const char* Written;
    } cases[] = {
        {"O'Brien", "'O''Brien'"},
        {"'O''Brien'", "'O''Brien'"},
        {"'", "''''"},
        {"'O'Brien'", "'''O''Brien'''"},
    };
    for (const auto& c : cases) {
        data.CellEdited(1, TQBDataPanel::dcValue, c.Typed);
        EXPECT_EQ(NormalizeText(builder.GetSQL()),
                  QString("INSERT INTO EMP( DEPTNO, ENAME) VALUES( NULL, %1)").arg(c.Written))
            << c.Typed;
    }
}

TEST(CaseEditor, ACaseEditorLeftWithCancelChangesNothingAndSaysNothingChanged)
{
    TBuilder builder;
    TQBSelectPanel& selection = builder.SelectionOfEmp({"EMP.ENAME"});
    int changes = 0;
    // Counts the signal by which the panel reports a change. A cancelled dialog that changed
    // nothing but still reported would mark the query as edited.
    QObject::connect(&selection, &TQBSelectPanel::Changed, [&] { ++changes; });
    // Makes the function that fills in the dialog and ends it with OK or Cancel. The inner lambda
    // copies its two settings, as it runs later, when this call has long returned.
    const auto answer = [](bool accepted, const char* then) {
        return [accepted, then](TDriver& ui) {
            auto& editor = dynamic_cast<TQBCaseEditor&>(ui.Window());
            editor.findChild<QComboBox*>("cbSubject")->setCurrentText("EMP.DEPTNO");
            editor.findChild<QLineEdit*>("edAlias")->setText("KIND");
            editor.Grid()->item(0, 0)->setText("10");
            editor.Grid()->item(0, 1)->setText(then);
            accepted ? editor.accept() : editor.reject();
        };
    };
    const QString before = NormalizeText(builder.GetSQL());
    {
        TDialogScript dialogs;
        dialogs.Expect<TQBCaseEditor>(answer(false, "'A'"));
        // The dialog is filled in completely before Cancel, so that a column applied too early
        // would be seen in the statement.
        selection.findChild<QAction*>("actInsertCase")->trigger();
        EXPECT_TRUE(dialogs.IsDone());
    }
    EXPECT_EQ(NormalizeText(builder.GetSQL()), before);
    EXPECT_EQ(changes, 0) << "a cancelled insert";
    {
        TDialogScript dialogs;
        dialogs.Expect<TQBCaseEditor>(answer(true, "'A'"));
        selection.findChild<QAction*>("actInsertCase")->trigger();
        EXPECT_TRUE(dialogs.IsDone());
    }
    const QString inserted = NormalizeText(builder.GetSQL());
    ASSERT_EQ(inserted, "SELECT EMP.ENAME, CASE EMP.DEPTNO WHEN 10 THEN 'A' END AS KIND FROM EMP");
    // Exactly one report for one inserted column.
    ASSERT_EQ(changes, 1);
    {
        TDialogScript dialogs;
        dialogs.Expect<TQBCaseEditor>(answer(false, "'B'"));
        // Opens the existing column in row 1 and cancels after changing its first THEN to 'B'.
        // Statement and count must both be those from before.
        emit selection.Grid()->cellDoubleClicked(1, TQBSelectPanel::scSource);
        EXPECT_TRUE(dialogs.IsDone());
    }
    EXPECT_EQ(NormalizeText(builder.GetSQL()), inserted);
    EXPECT_EQ(changes, 1) << "a cancelled edit";
}
