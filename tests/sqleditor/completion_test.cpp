/*
 * Drives the code completion of an SQL editor by typed keys, editor commands and direct calls,
 * then compares the names listed, the parameter hint and the text left behind. Most tests put text
 * with a caret sign into Memo, open a list there, and read the outcome through Frame.Insight() or
 * MarkedText. The popup tests instead build a TAutoCompletePopup by hand, fill it and look at its
 * geometry, keys and colours. Database objects come from Sandbox, and a test that adds some there
 * reconnects or refreshes the names before it asks for a list. Options are changed in place, in
 * the middle of a test too, so the order of the steps matters.
 */
#include "metadata/core/collection.h"
#include "server/server.h"
#include "sqleditor/completion/code_insight.h"
#include "sqleditor/completion/completion_popup.h"
#include "sqleditor/completion/completion_source.h"
#include "sqleditor/completion/key_templates.h"
#include "sqleditor/support/editor_window.h"

#include <QApplication>
#include <QListView>
#include <QScopeGuard>
#include <QScreen>
#include <QTableWidget>

namespace quillon::test {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;

// Test fixture on top of the editor frame's own; it adds only helpers and keeps no state, so what
// a test changes lies in the inherited Memo, Frame, Options and Sandbox.
class Completion : public TEditFrameTest {
protected:
    // The sign | in the marked text stands for the caret and is not part of the text. An empty
    // result is how the tests see that no list opened, as for "nothing.|".
    QStringList ListAt(const QString& marked)
    {
        SetMarkedText(Memo, marked);
        PressKeys(Memo, "Ctrl+Space");
        return Frame.Insight().ListedTexts();
    }

    /// Lists forty names, more than the list shows at once.
    void ListForty(TAutoCompletePopup& list)
    {
        // Items carry a name only, NAME0 to NAME39, so NAME0 is the first row that the paging test
        // starts from and returns to.
        TCompletionItems items;
        for (int i = 0; i < 40; ++i)
            items.push_back({Format("NAME%d", i)});
        // Filling comes before filtering; the empty filter then lets all forty names through.
        list.SetItems(items, Options.QuickCode.AttrCollection);
        list.Filter("");
    }

    // The package gives the tests one member with two parameters and one with none, which between
    // them cover the hint with a bold parameter and the hint that none are expected.
    void CreatePackage()
    {
        Sandbox.Execute("CREATE PACKAGE SCOTT.PAY AS PROCEDURE RAISE_PAY(WHO NUMBER, PCT NUMBER); "
                        "FUNCTION TOTAL RETURN NUMBER; END;");
        // The package is created behind the editor's back, so the connection is made anew before
        // its names are asked for.
        Reconnect();
    }
};

TEST_F(Completion, TheCharacterTableOffersPrintableCharactersAndInsertsTheOneChosen)
{
    SetMarkedText(Memo, "x|");
    Frame.Insight().ShowCharacters();
    auto* table = Memo.findChild<QTableWidget*>();
    ASSERT_TRUE(table);
    QTableWidgetItem* euro = nullptr;
    for (int row = 0; row < table->rowCount(); ++row) {
        for (int column = 0; column < table->columnCount(); ++column) {
            // Cells without an item are passed over. Each bad sign is reported by its code in
            // hexadecimal and the loop goes on, so one run names them all.
            if (const QTableWidgetItem* cell = table->item(row, column); cell && !cell->text().at(0).isPrint())
                ADD_FAILURE() << "U+" << std::hex << int(cell->text().at(0).unicode());
        }
    }
    // Rows of sixteen, so that ASCII lies in rows by its hexadecimal digits.
    EXPECT_EQ(table->columnCount(), 16);
    // "0" is U+0030, or 48. At the start of row 1, with sixteen signs to a row, it puts U+0020,
    // the blank, at the start of row 0, as 48 - 16 = 32.
    EXPECT_EQ(table->item(1, 0)->text(), "0");
    for (QTableWidgetItem* cell : table->findItems("€", Qt::MatchExactly))
        euro = cell;
    ASSERT_TRUE(euro);
    // The signal is emitted directly, so the test needs no mouse position and no visible cell.
    emit table->itemClicked(euro);
    EXPECT_EQ(MarkedText(Memo), "x€|");
}

TEST_F(Completion, TheListShowsWholeRows)
{
    TAutoCompletePopup list(&Memo);
    ListForty(list);
    auto& view = *list.findChild<QListView*>();
    // The heights are picked without regard to the row height, so that most row heights do not
    // divide them all and the list has to shrink to fit.
    for (const int height : {100, 137, 211, 250}) {
        list.ShowAt({Memo.mapToGlobal(QPoint(10, 10)), QSize(1, 12)}, {200, height});
        // The row height depends on the font and is therefore measured. It must be above zero, as
        // the next check divides by it.
        const int row = view.sizeHintForRow(0);
        ASSERT_GT(row, 0);
        EXPECT_EQ(view.viewport()->height() % row, 0) << height;
        EXPECT_LE(list.height(), height);
        // Together with the check before, this allows a loss of less than one row: with rows of 16
        // and a height of 100, the list may be 85 to 100 high.
        EXPECT_GT(list.height(), height - row);
    }
}

TEST_F(Completion, ThePageKeysMoveTheListByWhatItShowsEachWay)
{
    TAutoCompletePopup list(&Memo);
    ListForty(list);
    list.ShowAt({Memo.mapToGlobal(QPoint(10, 10)), QSize(1, 12)}, {200, 137});
    ASSERT_TRUE(list.MoveByKey(Qt::Key_PageDown));
    ASSERT_TRUE(list.Current());
    // How many rows a page holds depends on the font, so the test asks only that the first row was
    // left, and below that the way back is as long as the way there.
    EXPECT_NE(list.Current()->Name, "NAME0");
    ASSERT_TRUE(list.MoveByKey(Qt::Key_PageUp));
    EXPECT_EQ(list.Current()->Name, "NAME0");
}

TEST_F(Completion, TheListStandsBelowTheWordOrAboveItWhereTheScreenHasNoRoomAndNeverOnIt)
{
    TAutoCompletePopup list(&Memo);
    ListForty(list);
    // The available geometry leaves out areas such as a task bar, so the list has to stay clear of
    // those too.
    const QRect room = Memo.screen()->availableGeometry();
    // Near the top and in the middle there is normally room below the word; forty pixels from the
    // bottom there is none for a list of 150.
    for (const int top : {room.top() + 10, room.center().y(), room.bottom() - 40}) {
        const QRect word(room.left() + 10, top, 30, 12);
        list.ShowAt(word, {200, 150});
        const QRect place = list.geometry();
        // A list squeezed into the space left over would also lie within the screen; this height
        // rules that out.
        EXPECT_GT(place.height(), 100) << top;
        EXPECT_TRUE(room.contains(place)) << top;
        // The word is 12 high and the list up to 150. On a screen area from 0 to 1039, a word at
        // 519 gives 519 + 12 + 150 = 681, so the list goes below; a word at 999 gives 1161, so it
        // goes above.
        if (top + 12 + 150 < room.bottom())
            EXPECT_EQ(place.top(), word.bottom()) << top;
        else
            EXPECT_EQ(place.bottom(), word.top()) << top;
    }
}

TEST_F(Completion, TheChosenRowLooksChosenThoughTheListNeverHasTheFocus)
{
    const QPalette original = QApplication::palette();
    // The palette belongs to the whole application, so the guard puts it back even where a failed
    // assertion leaves the test early.
    const auto restore = qScopeGuard([&] { QApplication::setPalette(original); });
    QPalette colors = original;
    colors.setColor(QPalette::Active, QPalette::Highlight, Qt::darkBlue);
    colors.setColor(QPalette::Active, QPalette::HighlightedText, Qt::white);
    // The inactive colours differ from the active ones on purpose: with equal ones the comparison
    // below would hold whatever the list did.
    colors.setColor(QPalette::Inactive, QPalette::Highlight, Qt::lightGray);
    colors.setColor(QPalette::Inactive, QPalette::HighlightedText, Qt::black);
    QApplication::setPalette(colors);
    TAutoCompletePopup list(&Memo);
    const QPalette shown = list.findChild<QListView*>()->palette();
    for (const auto role : {QPalette::Highlight, QPalette::HighlightedText})
        EXPECT_EQ(shown.color(QPalette::Inactive, role), shown.color(QPalette::Active, role)) << role;
    // Equal colours could also come from both groups having turned grey; this pins them to the
    // active one.
    EXPECT_EQ(shown.color(QPalette::Inactive, QPalette::Highlight), QColor(Qt::darkBlue));
}

TEST_F(Completion, AKindTakesOnlyTheColoursThatItsStyleDoesNotLeaveToTheDefault)
{
    // FindByKind hands out a pointer to const. The cast lets the test change the style inside the
    // very collection that is passed to SetItems later.
    auto* tables = const_cast<TEditorColorAttribute*>(Options.QuickCode.AttrCollection.FindByKind(ObjectKind::Table));
    auto* views = const_cast<TEditorColorAttribute*>(Options.QuickCode.AttrCollection.FindByKind(ObjectKind::View));
    ASSERT_TRUE(tables && views);
    // Both styles get the same two colours, so any difference between the rows can come only from
    // the flags set next.
    for (TEditorColorAttribute* style : {tables, views}) {
        style->Enabled = true;
        style->Font.Color = clRed;
        style->BgColor = clYellow;
    }
    // The flags are crossed: the table keeps its own background only, the view its own foreground
    // only. A mix-up of the two flags would thus show in both rows.
    tables->UseDefForeground = true;
    tables->UseDefBackground = false;
    views->UseDefForeground = false;
    views->UseDefBackground = true;
    TAutoCompletePopup list(&Memo);
    list.SetItems({{"EMP", ObjectKind::Table}, {"EMP_DEPT", ObjectKind::View}}, Options.QuickCode.AttrCollection);
    list.Filter("");
    const QAbstractItemModel& model = *list.findChild<QListView*>()->model();
    const auto colour = [&](int row, Qt::ItemDataRole role) {
        const QVariant value = model.data(model.index(row, 0), role);
        // An invalid value means that the model names no colour and the view uses its default; it
        // is turned into a word so that it can be compared like a colour.
        return value.isValid() ? value.value<QColor>().name() : QString("default");
    };
    EXPECT_EQ(colour(0, Qt::ForegroundRole), "default");
    EXPECT_EQ(colour(0, Qt::BackgroundRole), QColor(Qt::yellow).name());
    EXPECT_EQ(colour(1, Qt::ForegroundRole), QColor(Qt::red).name());
    EXPECT_EQ(colour(1, Qt::BackgroundRole), "default");
}

TEST_F(Completion, TheListsOfKeywordsAndOfFunctionsHoldEachTheirOwnWords)
{
    // Each call starts from an empty text, so no word before the caret narrows the list and the
    // command number alone decides what it holds.
    const auto listed = [&](int command) {
        SetMarkedText(Memo, "|");
        Memo.ExecCommand(EditorCommand(command));
        return Frame.Insight().ListedTexts();
    };
    const QStringList keywords = listed(1969);
    EXPECT_THAT(keywords, Contains("SELECT"));
    EXPECT_THAT(keywords, Contains("ELSIF"));
    // NVL is a function and ELSIF a keyword; each is looked for in the other list as well, to
    // catch one command listing both kinds.
    EXPECT_THAT(keywords, Not(Contains("NVL")));
    const QStringList functions = listed(1970);
    EXPECT_THAT(functions, Contains("NVL"));
    EXPECT_THAT(functions, Not(Contains("ELSIF")));
}

TEST_F(Completion, TheListOfColumnsKeepsTheirOrderUnlessTheyAreToBeSorted)
{
    // The caret stands before the FROM clause, so the columns have to be found from text that
    // follows it.
    const auto columns = [&] {
        SetMarkedText(Memo, "SELECT | FROM scott.EMP e");
        Memo.ExecCommand(EditorCommand(1964));
        return Frame.Insight().ListedTexts();
    };
    Options.QuickCode.CodeComplSortFields = false;
    // This is the order of the columns in the table, not that of the alphabet: EMPNO comes before
    // COMM.
    EXPECT_THAT(columns(), ElementsAre("EMPNO", "ENAME", "JOB", "MGR", "HIREDATE", "SAL", "COMM", "DEPTNO"));
    Options.QuickCode.CodeComplSortFields = true;
    EXPECT_THAT(columns(), ElementsAre("COMM", "DEPTNO", "EMPNO", "ENAME", "HIREDATE", "JOB", "MGR", "SAL"));
    // Other kinds are sorted either way.
    Options.QuickCode.CodeComplSortFields = false;
    SetMarkedText(Memo, "|");
    Memo.ExecCommand(EditorCommand(1969));
    const QStringList keywords = Frame.Insight().ListedTexts();
    // An empty list counts as sorted, so the next check means something only with a fair number of
    // words.
    ASSERT_GT(keywords.size(), 10);
    EXPECT_TRUE(std::ranges::is_sorted(keywords)) << keywords.mid(0, 5).join(' ').toStdString();
}

TEST_F(Completion, AListOfOneKindHoldsItsNamesWhetherTheyBelongToASchemaOrNot)
{
    struct Case {
        int Command;
        const char* Listed;
    };
    // Users, then tables and schemas.
    for (const auto& [command, listed] : {Case{1960, "SCOTT"}, Case{1960, "HR"}, Case{1965, "EMP"}, Case{1968, "HR"}}) {
        SetMarkedText(Memo, "|");
        Memo.ExecCommand(EditorCommand(command));
        EXPECT_THAT(Frame.Insight().ListedTexts(), Contains(listed)) << command;
    }
}

TEST_F(Completion, ListsTheColumnsOfAnAliasAndInsertsTheChosenOne)
{
    const QStringList columns = ListAt("SELECT e.| FROM scott.EMP e");
    // The entry for all columns stands before the names and is no column itself.
    EXPECT_EQ(columns.mid(0, 3), QStringList({"<ALL>", "COMM", "DEPTNO"}));
    // Typing narrows the list that is already open; Ctrl+Space is not pressed again.
    TypeText(Memo, "e");
    EXPECT_THAT(Frame.Insight().ListedTexts(), ElementsAre("EMPNO", "ENAME"));
    // EMPNO is the first of the two names left, so one step down reaches ENAME.
    Ui.Press("Down").Press("Return");
    EXPECT_EQ(MarkedText(Memo), "SELECT e.ENAME| FROM scott.EMP e");
    EXPECT_THAT(Frame.Insight().ListedTexts(), IsEmpty());

    Memo.UpdateMarks();
    // Positions count from 0: "SELECT " takes 0 to 6, so the alias e is at 7. "e.ENAME FROM
    // scott." then fills 7 to 25, which puts EMP at 26.
    EXPECT_TRUE(Memo.HasMarkAt(memo::AliasMark, 7));
    EXPECT_TRUE(Memo.HasMarkAt(memo::LinkMark, 26));

    // Also where the caret stands right before the statement's end, or a statement follows.
    for (const char* marked :
         {"SELECT * FROM scott.EMP e WHERE e.|;", "SELECT * FROM scott.EMP e WHERE e.|\n;\nSELECT 1 FROM dual;",
          "SELECT 1 FROM dual;\nSELECT * FROM scott.EMP e WHERE e.|", "SELECT e.|, sal / 2 FROM scott.EMP e"})
        EXPECT_THAT(ListAt(marked), Contains("EMPNO")) << marked;
}

TEST_F(Completion, ListsWhatFitsThePlace)
{
    Sandbox.Execute("CREATE PUBLIC SYNONYM STAFF FOR SCOTT.EMP");
    CreatePackage();
    // In turn: a line comment, a comment over two lines, a string, the place after a closing
    // bracket, and a name that nothing is known by. None may open a list.
    for (const char* nowhere : {"-- scott.emp.|", "/* a\n em| */", "'scott.|'", "f(x)|", "nothing.|"})
        EXPECT_THAT(ListAt(nowhere), IsEmpty()) << nowhere;
    EXPECT_THAT(ListAt("scott.dept.|"), ElementsAre("<ALL>", "DEPTNO", "DNAME", "LOC"));
    EXPECT_THAT(ListAt("| from scott.emp"), Contains("SELECT")) << "the very start of the text";
    EXPECT_THAT(ListAt("declare v scott.emp.empno%|"), Not(IsEmpty())) << "an attribute such as %TYPE";
    // The synonym is followed to SCOTT.EMP, whose columns are then filtered by "en".
    EXPECT_THAT(ListAt("staff.en|"), ElementsAre("ENAME"));
    EXPECT_THAT(ListAt("hr.staff.|"), IsEmpty()) << "a public synonym stands for a name without a schema only";
    EXPECT_THAT(ListAt("scott.pay.|"), ElementsAre("RAISE_PAY", "TOTAL"));
    EXPECT_THAT(ListAt("scott.|"), testing::AllOf(Contains("EMP"), Not(Contains("SELECT")), Not(Contains("<ALL>")),
                                                  Not(Contains("EMPLOYEES"))))
        << "HR's tables are not SCOTT's";
    EXPECT_THAT(ListAt("hr.|"), testing::AllOf(Contains("EMPLOYEES"), Not(Contains("DEPT"))));
    // The alias d means EMP in the first statement and DEPT in the second. Only DEPT has a column
    // that starts with L, so the alias was looked up in the caret's own statement.
    EXPECT_THAT(ListAt("select 1 from scott.emp d; select d.l| from scott.dept d"), ElementsAre("LOC"));

    const QStringList byScope = ListAt("from de|");
    // Before the sort by name is chosen, the table that fits after FROM comes ahead of the
    // function, although DECODE precedes DEPT in the alphabet.
    EXPECT_LT(byScope.lastIndexOf("DEPT"), byScope.indexOf("DECODE"));
    Options.QuickCode.ListSort = TEditorQuickCodeSort::qsByName;
    const QStringList byName = ListAt("from de|");
    EXPECT_LT(byName.indexOf("DECODE"), byName.indexOf("DEPT"));
}

TEST_F(Completion, ADoubleClickOnARowInsertsIt)
{
    // Row 0 is the entry for all columns, which makes COMM row 1, the row clicked below.
    ASSERT_EQ(ListAt("SELECT e.| FROM scott.EMP e").value(1), "COMM");
    auto* view = Memo.findChild<QListView*>();
    ASSERT_TRUE(view);
    // The first click of a double click makes the row current.
    view->setCurrentIndex(view->model()->index(1, 0));
    // An emitted signal moves no selection, which is why the current row had to be set first.
    emit view->doubleClicked(view->currentIndex());
    EXPECT_EQ(MarkedText(Memo), "SELECT e.COMM| FROM scott.EMP e");
    EXPECT_THAT(Frame.Insight().ListedTexts(), IsEmpty());
}

TEST_F(Completion, TheListStaysOpenWhileANameGoesOnWithTheSignsNamesMayHold)
{
    Sandbox.Execute("CREATE TABLE EMP$OLD (ID NUMBER); CREATE TABLE EMP#OLD (ID NUMBER); "
                    "CREATE TABLE EMP_OLD (ID NUMBER)");
    Reconnect();
    for (const char* sign : {"$", "#", "_"}) {
        // The three tables differ only in the sign after EMP, so each is still listed at "emp".
        ASSERT_THAT(ListAt("select * from scott.emp|"), Contains(QString("EMP") + sign + "OLD")) << sign;
        TypeText(Memo, QString(sign) + "o");
        // A sign taken as the end of the name would have closed the list; taken as part of it,
        // "emp$o" leaves EMP$OLD alone.
        EXPECT_THAT(Frame.Insight().ListedTexts(), ElementsAre(QString("EMP") + sign + "OLD")) << sign;
    }
}

TEST_F(Completion, ListsTheAliasesOfTheStatementOnlyWhereAliasesAreResolved)
{
    for (const bool resolve : {true, false}) {
        Options.General.ResolveAliases = resolve;
        // Case is ignored because the alias is typed in small letters and may be listed in
        // capitals.
        EXPECT_EQ(ListAt("select | from scott.emp staff_alias").contains("staff_alias", Qt::CaseInsensitive), resolve)
            << resolve;
        // Nor does an alias stand for its table before a dot.
        EXPECT_EQ(ListAt("select e.| from scott.emp e").contains("EMPNO"), resolve) << resolve;
    }
}

TEST_F(Completion, ListsNamesOfAllKindsAndSchemasInOneOrder)
{
    // The dictionary gives each kind and schema in order of its own; the list merges them.
    Sandbox.Execute("CREATE TABLE HR.ZONES (ID NUMBER)");
    // The underscore makes A_ZONE a second test of the order: in capitals it sorts after names
    // such as ALTER, since the sign's code is above those of the capital letters.
    Sandbox.Execute("CREATE TABLE HR.A_ZONE (ID NUMBER)");
    Sandbox.Execute("CREATE VIEW SCOTT.MID_VIEW AS SELECT * FROM SCOTT.EMP");
    Sandbox.Execute("CREATE TABLE HR.TWIN (ID NUMBER)");
    Sandbox.Execute("CREATE TABLE SCOTT.TWIN (ID NUMBER)");
    // Names in small letters sort among the others.
    Sandbox.Execute("CREATE TABLE HR.\"alpha\" (ID NUMBER)");
    Sandbox.Execute("CREATE TABLE HR.\"aardvark\" (ID NUMBER)");
    Reconnect();
    Options.QuickCode.ListSort = TEditorQuickCodeSort::qsByName;
    const QStringList names = ListAt("select |");
    ASSERT_THAT(names, testing::IsSupersetOf({"ZONES", "A_ZONE", "MID_VIEW", "EMP", "SELECT", "DECODE", "alpha"}));
    // Compared in capitals, the third letters L, P and T decide. Compared by their codes as
    // written, alpha would come after every name in capitals.
    EXPECT_EQ(names.mid(names.indexOf("ALLOCATE"), 3), (QStringList{"ALLOCATE", "alpha", "ALTER"}));
    EXPECT_EQ(names.value(0), "aardvark");
    // The order is checked on the names in capitals, the same measure that puts aardvark first.
    const auto upper = [](const QString& name) { return name.toUpper(); };
    EXPECT_TRUE(std::ranges::is_sorted(names, {}, upper));
    // A name of one kind in two schemas is listed once.
    EXPECT_EQ(names.count("TWIN"), 1);

    // A schema many times larger than all other names together is merged with them in another way.
    Sandbox.AddTables("BLANK", 13'000);
    Reconnect();
    const QStringList many = ListAt("select |");
    // The size grows by exactly the tables added, so the merge neither loses nor doubles a name.
    EXPECT_EQ(many.size(), names.size() + 13'000);
    EXPECT_TRUE(std::ranges::is_sorted(many, {}, upper));
    EXPECT_THAT(many, testing::IsSupersetOf({"T000001", "T013000", "ZONES", "A_ZONE", "SELECT"}));
}

TEST_F(Completion, TheListFollowsEachChangeOfTheNamesOfItsDatabase)
{
    const QStringList first = ListAt("select |");
    ASSERT_THAT(first, testing::IsSupersetOf({"EMP", "DEPT", "SELECT"}));
    // Asking again with nothing changed must give the same list, which is the ground for the
    // comparisons that follow.
    EXPECT_EQ(ListAt("select |"), first);

    // The names change in the objects that are loaded, without a new load: the count alone stays for a rename.
    TOraCollectionBase& tables = *Server().GetKindCollection(ObjectKindToCollectionKind(ObjectKind::Table), &Database);
    // The reference to the new item is kept, so the test can rename it and later ask for its index
    // to delete it.
    TOraCollectionItemBase& added = tables.AddExisting("ADDED_TABLE", "SCOTT");
    EXPECT_THAT(ListAt("select |"), Contains("ADDED_TABLE"));
    added.SetName("RENAMED_TABLE");
    const QStringList renamed = ListAt("select |");
    EXPECT_THAT(renamed, testing::AllOf(Contains("RENAMED_TABLE"), Not(Contains("ADDED_TABLE"))));
    // One more than at the start: the renamed table counts once and its old name is gone.
    EXPECT_EQ(renamed.size(), first.size() + 1);
    tables.DeleteItem(added.Index());
    EXPECT_EQ(ListAt("select |"), first);

    Sandbox.Execute("CREATE TABLE SCOTT.LOADED_LATER (ID NUMBER)");
    // A table created in the sandbox is not yet in the loaded collection; this reads the names
    // again without a new connection.
    tables.RefreshNames();
    EXPECT_THAT(ListAt("select |"), Contains("LOADED_LATER"));

    // The aliases of the statement take their places among the names.
    Options.QuickCode.ListSort = TEditorQuickCodeSort::qsByName;
    const QStringList byName = ListAt("select |");
    const QStringList withAliases = ListAt("select | from scott.emp m_alias, scott.dept m_alias, scott.emp d_alias");
    // Three aliases are written but m_alias twice, so two names are added: M_ALIAS and D_ALIAS.
    EXPECT_EQ(withAliases.size(), byName.size() + 2);
    EXPECT_EQ(withAliases.count("M_ALIAS"), 1);
    EXPECT_TRUE(std::ranges::is_sorted(withAliases, {}, [](const QString& name) { return name.toUpper(); }));
    // A further name that is listed already is listed once.
    Frame.ExtraNames = {{"EMP", ObjectKind::Table}, {"EXTRA_NAME", ObjectKind::Variable}};
    const QStringList withExtras = ListAt("select |");
    EXPECT_EQ(withExtras.count("EMP"), 1);
    EXPECT_EQ(withExtras.size(), byName.size() + 1);
    Frame.ExtraNames.clear();

    // Another database lists its own names, and the first one its own again.
    TSandboxDatabase other;
    other.Execute("CREATE TABLE SCOTT.ELSEWHERE (ID NUMBER)");
    TOraDatabase& second = RegisterConnected("SECOND", other);
    Frame.SetDatabaseItem(&second);
    EXPECT_THAT(ListAt("select |"), testing::AllOf(Contains("ELSEWHERE"), Not(Contains("LOADED_LATER"))));
    // The frame goes back to the first database before the second sandbox goes out of scope at the
    // end of the test.
    Frame.SetDatabaseItem(&Database);
    EXPECT_THAT(ListAt("select |"), testing::AllOf(Contains("LOADED_LATER"), Not(Contains("ELSEWHERE"))));
}

TEST_F(Completion, FindsTheAliasesOfAStatement)
{
    Frame.SetEditorText("select a, b c from s.t1 x, (select f(p, q) r from t2 as y) z, \"t3\"@far w\n"
                        "left join t4 v on 1 = 1, t5 where k in (m, n) order by g, h i");
    // Entries hold alias, schema and table, in the order of the text. Plain names are put in
    // capitals, but the quoted t3 keeps its small letters. Left out are the column names c, r and
    // i, the alias z of a subquery, and t5, which has no alias.
    const QList<TTableAlias> expected{{"X", "S", "T1"}, {"Y", "", "T2"}, {"W", "", "t3"}, {"V", "", "T4"}};
    EXPECT_EQ(GetStatementAliases(Memo.StatementTokens(0)), expected);
}

TEST_F(Completion, NamesOfOtherLettersAreListedWithoutRegardToCaseToo)
{
    // By their codes Ä (U+00C4) comes before ä (U+00E4), so a plain comparison would put ÄB first.
    // In capitals it is ÄA against ÄB, and äa leads.
    Frame.ExtraNames = {{"ÄB", ObjectKind::Table}, {"äa", ObjectKind::Table}};
    const QStringList listed = ListAt("select * from ä|");
    EXPECT_LT(listed.indexOf("äa"), listed.indexOf("ÄB")) << listed.join(',').toStdString();
    // indexOf gives -1 for a name that is missing, which would satisfy the comparison above; this
    // check rules that out.
    EXPECT_GE(listed.indexOf("äa"), 0) << listed.join(',').toStdString();
}

TEST_F(Completion, PreparesTheTextByItsKind)
{
    Frame.ExtraNames = {{"My Table", ObjectKind::Table}};
    // Tab adds brackets with the caret between them, a typed "(" adds only itself, and brackets
    // already there are not doubled. A name with a blank is put in quotes, quotes already begun
    // are not repeated, and Esc leaves the text alone.
    for (const auto& [before, key, after] : {std::tuple{"nvl|", "Tab", "NVL(|)"},
                                             {"nvl|", "(", "NVL(|"},
                                             {"nvl|(a, b)", "Tab", "NVL|(a, b)"},
                                             {"x my|", "Return", "x \"My Table\"|"},
                                             {"scott.emp.\"en|\"", "Return", "scott.emp.\"ENAME\"|"},
                                             {"sele|", "Esc", "sele|"}}) {
        // Without an open list the key would go to the editor as plain input, so the result would
        // say nothing about completion.
        ASSERT_THAT(ListAt(before), Not(IsEmpty())) << before;
        PressKeys(Memo, key);
        EXPECT_EQ(MarkedText(Memo), after);
    }
    // The parameters of a function put in are hinted only when asked for.
    for (const bool hinted : {true, false}) {
        Options.QuickCode.CodeParameters = hinted;
        ASSERT_THAT(ListAt("nvl|"), Not(IsEmpty()));
        PressKeys(Memo, "Tab");
        EXPECT_EQ(Frame.Insight().ParameterHint().isEmpty(), !hinted) << hinted;
    }
    // A word goes in with the case of its kind's style.
    auto* functions =
        const_cast<TEditorColorAttribute*>(Options.QuickCode.AttrCollection.FindByKind(ObjectKind::SqlFunction));
    ASSERT_TRUE(functions);
    for (const auto& [letterCase, after] :
         {std::pair{TChangeCase::ccLower, "nvl(|)"}, {TChangeCase::ccUpper, "NVL(|)"}}) {
        // The text is typed as "Nvl", which matches neither result, so both rounds show that the
        // case was changed.
        functions->ChangeCase = letterCase;
        ASSERT_THAT(ListAt("Nvl|"), Not(IsEmpty()));
        PressKeys(Memo, "Tab");
        EXPECT_EQ(MarkedText(Memo), after);
    }
}

TEST_F(Completion, OpensByItselfOnlyAfterEnoughTyping)
{
    // With no delay the list is due as soon as events are handled, yet it stays pending until
    // then, which lets the test see both states.
    Options.QuickCode.CodeDelay = 0;
    Options.QuickCode.CodeCompletion = true;
    TypeText(Memo, "se");
    // Two letters are too few; the third one below sets off the wait.
    EXPECT_FALSE(Frame.Insight().IsCompletionPending());
    TypeText(Memo, "l");
    ASSERT_TRUE(Frame.Insight().IsCompletionPending());
    ASSERT_TRUE(WaitFor([&] { return !Frame.Insight().IsCompletionPending(); }));
    // The keyboard stays with the editor while the list is open, so typing can go on.
    EXPECT_TRUE(Memo.hasFocus());
    EXPECT_THAT(Frame.Insight().ListedTexts(), Contains("SELECT"));
    TypeText(Memo, " ");
    EXPECT_THAT(Frame.Insight().ListedTexts(), IsEmpty());
    // Text put in by a call is no typing either, though it is longer than the three letters
    // needed.
    Memo.InsertText("select");
    EXPECT_FALSE(Frame.Insight().IsCompletionPending());

    // What a chosen item puts in is no typing: the list waits again for enough letters.
    Memo.SetText({});
    TypeText(Memo, "sel");
    ASSERT_TRUE(WaitFor([&] { return !Frame.Insight().ListedTexts().isEmpty(); }));
    PressKeys(Memo, "Tab");
    // A blank and one letter: if the letters of the inserted word counted as typed, this would be
    // enough to open the list.
    TypeText(Memo, " f");
    EXPECT_FALSE(Frame.Insight().IsCompletionPending());

    // A command that is no typing drops a list still to come.
    Options.QuickCode.CodeDelay = 60'000;
    Memo.SetText({});
    TypeText(Memo, "sel");
    ASSERT_TRUE(Frame.Insight().IsCompletionPending());
    PressKeys(Memo, "Left");
    EXPECT_FALSE(Frame.Insight().IsCompletionPending());
}

TEST_F(Completion, HintsAtTheParameterBeingTyped)
{
    CreatePackage();
    TypeText(Memo, "scott.pay.raise_pay(1");
    // The bold part marks the parameter at the caret; each comma moves it on by one, and the
    // closing bracket takes the hint away.
    EXPECT_EQ(Frame.Insight().ParameterHint(), "<b>WHO NUMBER</b>, PCT NUMBER");
    TypeText(Memo, ",");
    EXPECT_EQ(Frame.Insight().ParameterHint(), "WHO NUMBER, <b>PCT NUMBER</b>");
    TypeText(Memo, "2)");
    EXPECT_EQ(Frame.Insight().ParameterHint(), "");
    TypeText(Memo, ";scott.pay.total(");
    EXPECT_EQ(Frame.Insight().ParameterHint(), "** No parameters expected **");

    SetMarkedText(Memo, "scott.pay.raise_pay(|");
    Memo.ExecCommand(EditorCommand::InsertParameters);
    // The parameters go in as bind variables named after them. The caret stood after the bracket,
    // and no closing bracket is added.
    EXPECT_EQ(Memo.Text(), "scott.pay.raise_pay(:WHO , :PCT");
}

TEST_F(Completion, HintsTheParametersOfAStandaloneRoutineAndNotThoseOfAPackagesMemberOfItsName)
{
    CreatePackage();
    Sandbox.Execute("CREATE PROCEDURE SCOTT.RAISE_PAY (AMOUNT NUMBER) AS BEGIN NULL; END;\n/\n");
    Reconnect();
    // The call names no package, so the hint must show AMOUNT of the standalone procedure and not
    // WHO and PCT of the package's member.
    TypeText(Memo, "raise_pay(");
    EXPECT_EQ(Frame.Insight().ParameterHint(), "<b>AMOUNT NUMBER</b>");
}

TEST_F(Completion, HintsTheParametersOfABuiltInFunctionByEachOfItsNames)
{
    for (const auto& [typed, hint] : {std::pair{"select round(", "<b>value</b>, [precision]"},
                                      {"select trunc(", "<b>value</b>, [precision]"},
                                      {"select substrb(x, ", "char, <b>position</b>, [length]"},
                                      {"select nvl2(", "<b>expr</b>, if_not_null, if_null"}}) {
        // TypeText adds to what is there, so the text is emptied to keep the previous call out of
        // the hint.
        Memo.SetText({});
        TypeText(Memo, typed);
        EXPECT_EQ(Frame.Insight().ParameterHint(), hint) << typed;
    }
}

TEST_F(Completion, AReadOnlyEditorMarksNoAliasesAndOffersNoCompletion)
{
    // The same text is tried in both states, so the writable round shows that the mark and the
    // commands do appear when allowed.
    for (const bool readOnly : {false, true}) {
        Frame.SetReadOnly(readOnly);
        SetMarkedText(Memo, "SELECT e.ENAME| FROM scott.EMP e");
        // The analysis is completed before the marks are updated, so that a missing mark is not
        // just one that has yet to be worked out.
        Memo.CompleteAnalysis();
        Memo.UpdateMarks();
        EXPECT_EQ(Memo.HasMarkAt(memo::AliasMark, 7), !readOnly);
        EXPECT_EQ(Memo.IsCommandAvailable(EditorCommand::CodeCompletion), !readOnly);
        EXPECT_EQ(Memo.IsCommandAvailable(EditorCommand::InsertParameters), !readOnly);
    }
    Frame.SetReadOnly(false);
}

TEST(KeyTemplates, ConvertBetweenTheStyles)
{
    // The second argument chooses the direction: false turns short signs into tags, true turns
    // tags into short signs. A # on its own stands for the pasted text and each | for a caret, so
    // "||" becomes two tags.
    EXPECT_EQ(ConvertTemplateStyle("#time # a || b", false), "<time> <paste> a <caret><caret> b");
    // A marker has no short sign and is dropped.
    EXPECT_EQ(ConvertTemplateStyle("<Author><marker12><caret>", true), "#Author|");
}

TEST_F(Completion, CodeTemplateListsTheActiveTemplatesWhereNoNameStandsBeforeTheCaret)
{
    TKeyTemplates& templates = GetOraAppSettings().KeyTemplates;
    // The templates are part of the application's settings, so they are emptied first and the list
    // can hold only those added here.
    templates.Clear();
    for (const auto& [name, value, active] : {std::tuple{"SF", "select *\r\n  from ", true},
                                              std::tuple{"OFF", "x", false}, std::tuple{"IF", "if | then", true}}) {
        TKeyTemplate& item = templates.Add();
        item.Name = name;
        item.Value = value;
        item.Active = active;
    }
    SetMarkedText(Memo, "x |");
    PressKeys(Memo, "Ctrl+J");
    // OFF is not active and is left out; the others keep the order in which they were added. The
    // line break and blanks within the value are shown as one blank, and the blank at its end is
    // cut.
    EXPECT_EQ(Frame.Insight().ListedTexts(), QStringList({"SF  select * from", "IF  if | then"}));
    // The list is closed first, so that the next check cannot find its old entries.
    PressKeys(Memo, "Esc");
    // Inside a string no list opens.
    SetMarkedText(Memo, "'x |'");
    PressKeys(Memo, "Ctrl+J");
    EXPECT_THAT(Frame.Insight().ListedTexts(), IsEmpty());
}

} // namespace
} // namespace quillon::test
