/*
 * Tests the query diagram from the drawing side and from the SQL side: boxes, ticks and links made
 * in code or by simulated mouse and keys have to come out in the text, and a text that is read has
 * to come back as the drawing. A fixture joins a query tree with the Oracle parser to a diagram
 * and answers its questions about fields from a fixed sample schema. Tests of the work area put
 * the widget over that diagram, call DiagramChanged once the boxes stand in place, and turn
 * diagram coordinates into widget ones with FromDiagram before they send a mouse event. Others
 * measure a box on its own, or compare pixels of the screen and of a printed sheet.
 */
#include "controls/support/dialog_script.h"
#include "controls/support/gallery.h"
#include "controls/support/window_testing.h"
#include "foundation/support/scripted_messages.h"
#include "querybuilder/control/link_properties.h"
#include "querybuilder/control/selection.h"
#include "querybuilder/control/work_area.h"
#include "querybuilder/model/query_tree.h"
#include "querybuilder/oracle/oracle_dialect.h"
#include "support/testing.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QInputDialog>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPicture>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>
#include <QWheelEvent>

using namespace quillon;
using namespace quillon::test;

namespace {

// The columns of the sample schema's tables that the tests draw.
const QHash<QString, std::vector<TQBFieldInfo>>& SampleColumns()
{
    // EMP's DEPTNO is an integer and DEPT's a float, so the join that many tests use rests on the
    // rule that numbers of different kinds fit each other. For these two tables the order here is
    // also the order of the rows in the box: DEPTNO is row 7 of EMP and row 0 of DEPT.
    static const QHash<QString, std::vector<TQBFieldInfo>> columns{
        {"EMP",
         {{"EMPNO", TFieldType::ftFloat},
          {"ENAME", TFieldType::ftString},
          {"JOB", TFieldType::ftString},
          {"MGR", TFieldType::ftFloat},
          {"HIREDATE", TFieldType::ftDateTime},
          {"SAL", TFieldType::ftFloat},
          {"COMM", TFieldType::ftFloat},
          {"DEPTNO", TFieldType::ftInteger}}},
        {"DEPT", {{"DEPTNO", TFieldType::ftFloat}, {"DNAME", TFieldType::ftString}, {"LOC", TFieldType::ftString}}},
        {"BONUS", {{"ENAME", TFieldType::ftString}, {"JOB", TFieldType::ftString}, {"SAL", TFieldType::ftFloat}}},
        // A table function: two columns of its result and its input parameters, named before the columns.
        {"EMP_OF",
         {{"P_DEPTNO", TFieldType::ftInteger, TParamType::ptInput},
          {"P_JOB", TFieldType::ftString, TParamType::ptInputOutput},
          {"EMPNO", TFieldType::ftFloat},
          {"ENAME", TFieldType::ftString}}},
    };
    // One static hash is handed out by reference, which lets a caller take find() and end() from
    // two separate calls and still compare iterators of the same container.
    return columns;
}

// Tree has to stay declared before Diagram: members are built in this order, and the initialiser
// of Diagram already asks Tree for its main parser. OnChanged captures this, so a copy of the
// fixture would go on counting in the original one.
struct TDiagramFixture {
    TQBQueryTree Tree{OracleParserFactory(qbooUseAnsiJoin)};
    TQBDiagram Diagram{Tree.Main()};
    int Changes = 0;

    TDiagramFixture()
    {
        // The name is put into upper case first, so "emp" finds "EMP". The answer false for a name
        // the schema lacks is what makes AddTable return null further down, without a box being
        // added.
        Diagram.OnGetTableFields = [](const QString& name, std::vector<TQBFieldInfo>& fields) {
            const auto found = SampleColumns().find(name.toUpper());
            if (found == SampleColumns().end())
                return false;
            fields = *found;
            return true;
        };
        Diagram.OnChanged = [this] { ++Changes; };
    }
    void SetSQL(const QString& sql)
    {
        // Parse, hand over the parser, then build: Build draws what the parser holds, so it comes
        // last. A join of fields whose types do not fit leaves this method as an EError. Tests
        // that go on after a second call look up their boxes again by alias.
        Tree.SetSQL(sql);
        Diagram.SetParser(Tree.Main());
        Diagram.Build();
    }
    // The table is given by the key its box goes by, the alias where there is one and else the
    // name: "E" for EMP E. Box and field both have to be there, because the result is a reference.
    TQBListItem& Item(const QString& table, const QString& field)
    {
        TQBListItem* item = Diagram.FindTable(table)->FindItem(field);
        EXPECT_NE(item, nullptr) << table.toStdString() << "." << field.toStdString();
        return *item;
    }
    /// Puts E at `empAt` and D to its right at `deptLeft`, their DEPTNO rows side by side, so that the link of the two
    /// runs straight; gives that link.
    TQBLink& LinkSideBySide(QPoint empAt, int deptLeft)
    {
        // The text read before has to use the aliases E and D and hold their join as its first
        // link. 200 pixels show the 8 rows of EMP, which need 20 + 8 * 17 + 6 = 162. In a shorter
        // list DEPTNO, the last row, would lie below the list and anchor at the bottom frame
        // instead of at its own band.
        TQBTable& emp = *Diagram.FindTable("E");
        TQBTable& dept = *Diagram.FindTable("D");
        emp.SetHeight(200);
        dept.SetHeight(200);
        Diagram.MoveTable(emp, empAt);
        const int empRow = emp.ItemAnchor(emp.IndexOfItem(emp.FindItem("DEPTNO")), false).y();
        // Taken relative to DEPT's top, because that box is still to be moved. With EMP at y 0 and
        // rows of 16 pixels, EMP's DEPTNO anchors at 20 + 1 + 7 * 17 + 8 = 148 and DEPT's at 20 +
        // 1 + 8 = 29 below its own top. DEPT then goes to y 119, and both anchors lie at 148.
        const int deptRow = dept.ItemAnchor(dept.IndexOfItem(dept.FindItem("DEPTNO")), false).y() - dept.Top;
        Diagram.MoveTable(dept, QPoint(deptLeft, empRow - deptRow));
        return *Diagram.Link(0);
    }
};

/// A work area of 600 by 400 pixels that shows the box of EMP.
struct TWorkAreaOfEmp {
    // The body runs after the members below are built, so the box of EMP is already in the diagram
    // when the area is told of it. Area is declared after Page and is therefore destroyed before
    // the diagram it draws.
    TWorkAreaOfEmp()
    {
        Area.resize(600, 400);
        Area.DiagramChanged();
    }
    TDiagramFixture Page;
    TQBWorkArea Area{Page.Diagram};
    TQBTable& Emp = *Page.Diagram.AddTable("EMP");
};

/// A work area of 600 by 400 that is shown, on a page that holds one table.
struct TShownTable : TDiagramFixture {
    // The base class with the diagram is built first, then Area, then Table. Table's initialiser
    // passes Area on to Shown, so the two members cannot change places.
    TQBWorkArea Area{Diagram};
    TQBTable& Table;

    explicit TShownTable(const QString& name) : Table(Shown(Area, *Diagram.AddTable(name))) {}

private:
    // Called from the initialiser list, while the object is still being built. It works only on
    // its arguments and hands the box back, so that the reference member can be bound in the same
    // step that shows the area.
    static TQBTable& Shown(TQBWorkArea& area, TQBTable& table)
    {
        area.resize(600, 400);
        area.show();
        area.DiagramChanged();
        return table;
    }
};

QString Normal(const QString& sql)
{
    return NormalizeText(sql);
}

} // namespace

TEST(Diagram, APrintedSheetThatALinkOnlyCrossesShowsPartOfTheDiagram)
{
    TDiagramFixture page;
    page.SetSQL("SELECT E.ENAME FROM EMP E INNER JOIN DEPT D ON (E.DEPTNO = D.DEPTNO)");
    ASSERT_EQ(page.Diagram.LinkCount(), 1);
    TQBTable& emp = *page.Diagram.Table(0);
    TQBTable& dept = *page.Diagram.Table(1);
    // Left and Top are set directly here, past MoveTable, and the area is told by DiagramChanged
    // before it paints.
    emp.Left = 10;
    emp.Top = 10;
    dept.Left = emp.Rect().right() + 600;
    dept.Top = 10;
    TQBWorkArea area(page.Diagram);
    area.DiagramChanged();
    // A QPicture records the painter's commands, so the answer of PaintDiagram can be had without
    // a window or an image of the right size.
    QPicture picture;
    QPainter painter(&picture);
    // A strip 100 pixels wide that starts 200 pixels right of EMP, well inside the gap of 600
    // before DEPT. Neither box touches it, so a true answer can come from the link alone.
    const QRect between(QPoint(emp.Rect().right() + 200, 0), QSize(100, 400));
    EXPECT_TRUE(area.PaintDiagram(painter, between.topLeft(), QRect(QPoint(), between.size())));
    // Starts 100 pixels under the lower of the two boxes. The link runs between the boxes, so
    // nothing of the diagram reaches down here and PaintDiagram has to answer false.
    const QRect below(QPoint(0, std::max(emp.Rect().bottom(), dept.Rect().bottom()) + 100), QSize(2000, 100));
    EXPECT_FALSE(area.PaintDiagram(painter, below.topLeft(), QRect(QPoint(), below.size())));
}

TEST(Diagram, DrawsAParsedJoinAndWritesTheSameTextAgain)
{
    TDiagramFixture page;
    page.SetSQL("SELECT E.ENAME, D.DNAME FROM EMP E INNER JOIN DEPT D ON (E.DEPTNO = D.DEPTNO)");
    ASSERT_EQ(page.Diagram.TableCount(), 2);
    EXPECT_EQ(page.Diagram.Table(0)->Caption(), "E (EMP)");
    EXPECT_EQ(page.Diagram.Table(1)->Caption(), "D (DEPT)");
    EXPECT_TRUE(page.Item("E", "ENAME").Checked);
    EXPECT_TRUE(page.Item("D", "DNAME").Checked);
    EXPECT_FALSE(page.Item("E", "JOB").Checked);
    ASSERT_EQ(page.Diagram.LinkCount(), 1);
    EXPECT_EQ(page.Diagram.Link(0)->JoinKind, qjkInner);

    // The text is checked in two ways: against the SQL that was given, after Normal, and exactly
    // against itself after it was read again. The second check shows that writing is stable, so
    // that reading and writing a text over and over does not change it.
    const QString text = page.Tree.GetSQL();
    EXPECT_EQ(Normal(text), "SELECT E.ENAME, D.DNAME FROM EMP E INNER JOIN DEPT D ON (E.DEPTNO = D.DEPTNO)");
    page.SetSQL(text);
    EXPECT_EQ(page.Diagram.TableCount(), 2);
    EXPECT_EQ(page.Diagram.LinkCount(), 1);
    EXPECT_EQ(page.Tree.GetSQL(), text);
}

TEST(Diagram, DrawnTablesTicksAndLinksMakeTheText)
{
    TDiagramFixture page;
    TQBTable* emp = page.Diagram.AddTable("EMP");
    TQBTable* dept = page.Diagram.AddTable("DEPT");
    TQBTable* bonus = page.Diagram.AddTable("BONUS");
    ASSERT_TRUE(emp && dept && bonus);
    EXPECT_GT(dept->Left, emp->Left + emp->Width) << "a new box stands beside the others";
    // The fixture's handler answers false for this name. AddTable then returns null, and the later
    // texts show no trace of the table.
    EXPECT_EQ(page.Diagram.AddTable("NO_SUCH_TABLE"), nullptr);

    page.Diagram.SetChecked(page.Item("EMP", "ENAME"), true);
    page.Diagram.SetChecked(page.Item("DEPT", "DNAME"), true);
    ASSERT_NE(page.Diagram.AddLink(page.Item("EMP", "DEPTNO"), page.Item("DEPT", "DEPTNO")), nullptr);
    // Drawn from BONUS to EMP, yet written as EMP.ENAME = BONUS.ENAME: EMP is in the FROM clause
    // already when BONUS is joined to it.
    ASSERT_NE(page.Diagram.AddLink(page.Item("BONUS", "ENAME"), page.Item("EMP", "ENAME")), nullptr);
    EXPECT_EQ(page.Diagram.AddLink(page.Item("DEPT", "DEPTNO"), page.Item("EMP", "DEPTNO")), nullptr)
        << "the same link drawn the other way round";
    EXPECT_EQ(Normal(page.Tree.GetSQL()),
              "SELECT EMP.ENAME, DEPT.DNAME FROM EMP INNER JOIN DEPT ON (EMP.DEPTNO = DEPT.DEPTNO) "
              "INNER JOIN BONUS ON (EMP.ENAME = BONUS.ENAME)")
        << "a table joined to one that is joined already comes after it";

    // What was drawn comes back from the text.
    page.SetSQL(page.Tree.GetSQL());
    EXPECT_EQ(page.Diagram.TableCount(), 3);
    EXPECT_EQ(page.Diagram.LinkCount(), 2);
    EXPECT_TRUE(page.Item("EMP", "ENAME").Checked);

    // Link(1) is the join with BONUS. Removing the link alone would leave BONUS in the FROM list
    // after a comma, so the box is removed as well before the text is compared.
    page.Diagram.SetChecked(page.Item("EMP", "ENAME"), false);
    page.Diagram.RemoveLink(page.Diagram.Link(1));
    page.Diagram.RemoveTable(page.Diagram.FindTable("BONUS"));
    EXPECT_EQ(Normal(page.Tree.GetSQL()), "SELECT DEPT.DNAME FROM EMP INNER JOIN DEPT ON (EMP.DEPTNO = DEPT.DEPTNO)");
    EXPECT_GT(page.Changes, 0);
}

TEST(Diagram, ASecondBoxOfATableGetsItsOwnAlias)
{
    TDiagramFixture page;
    page.Diagram.AddTable("EMP");
    TQBTable* manager = page.Diagram.AddTable("EMP");
    ASSERT_NE(manager, nullptr);
    // The alias is what tells the columns of the two boxes apart, since EMP.ENAME alone would fit
    // either. The first box keeps the bare table name and needs none.
    EXPECT_FALSE(manager->Alias.isEmpty());
    EXPECT_NE(manager->GetAliasOrName(), "EMP");
    page.Diagram.SetChecked(*manager->FindItem("ENAME"), true);
    EXPECT_TRUE(
        Normal(page.Tree.GetSQL()).startsWith("SELECT " + manager->Alias + ".ENAME FROM EMP, EMP " + manager->Alias));
}

TEST(Diagram, BoxesOfOneNameGetTheLastPartOfTheNameAndTheFirstFreeNumber)
{
    TDiagramFixture page;
    // Accepts whatever name comes, so that names with a schema or in quotes, which the sample
    // schema does not hold, can be drawn as well.
    page.Diagram.OnGetTableFields = [](const QString& name, std::vector<TQBFieldInfo>& fields) {
        fields = {{"A", TFieldType::ftString}};
        if (name.startsWith("PROC"))
            fields.push_back({"P", TFieldType::ftString, TParamType::ptInput});
        return true;
    };
    QStringList keys;
    // The second EMP becomes EMP1 and the third EMP2. For SCOTT.DEPT the number is put on DEPT,
    // the part after the last dot. The quoted "x.y" gives y1, which shows that a dot inside quotes
    // splits the name for this purpose too.
    for (const QString name : {"EMP", "EMP", "EMP", "SCOTT.DEPT", "SCOTT.DEPT", "SCOTT.DEPT", "\"x.y\"", "\"x.y\""})
        keys << page.Diagram.AddTable(name)->GetAliasOrName();
    EXPECT_EQ(keys, QStringList({"EMP", "EMP1", "EMP2", "SCOTT.DEPT", "DEPT1", "DEPT2", "\"x.y\"", "y1"}));
    // A number freed by a box that went is taken again.
    page.Diagram.RemoveTable(page.Diagram.FindTable("EMP1"));
    EXPECT_EQ(page.Diagram.AddTable("EMP")->GetAliasOrName(), "EMP1");
    // The new EMP1 stands last, because the FROM list follows the order in which the boxes were
    // added and not their numbers. The alias y1 is quoted since Oracle reads an unquoted y1 as Y1.
    EXPECT_EQ(
        Normal(page.Tree.GetSQL()),
        "SELECT * FROM EMP, EMP EMP2, SCOTT.DEPT, SCOTT.DEPT DEPT1, SCOTT.DEPT DEPT2, \"x.y\", \"x.y\" \"y1\", EMP EMP1");
}

TEST(Diagram, LinksJoinOnlyFieldsOfTypesThatFit)
{
    // Fit is the answer expected of both rules, the one for joins read from a text and the one for
    // dragging. Float goes with integer and string with wide string, but a date does not go with a
    // date that carries a time.
    struct TCase {
        TFieldType A, B;
        bool Fit;
    } const cases[] = {
        {TFieldType::ftFloat, TFieldType::ftInteger, true},  {TFieldType::ftString, TFieldType::ftWideString, true},
        {TFieldType::ftDate, TFieldType::ftDate, true},      {TFieldType::ftString, TFieldType::ftInteger, false},
        {TFieldType::ftDate, TFieldType::ftDateTime, false},
    };
    for (const TCase& entry : cases) {
        EXPECT_EQ(LinkFieldTypesFit(entry.A, entry.B), entry.Fit) << int(entry.A) << " " << int(entry.B);
        EXPECT_EQ(DragFieldTypesFit(entry.A, entry.B), entry.Fit) << int(entry.A) << " " << int(entry.B);
    }
    // A join read from a text counts large objects and exact decimals as numbers; a field dragged by the mouse links
    // only onto integers, floats and currency.
    for (const TFieldType other : {TFieldType::ftBlob, TFieldType::ftFMTBcd}) {
        EXPECT_TRUE(LinkFieldTypesFit(other, TFieldType::ftInteger)) << int(other);
        EXPECT_FALSE(DragFieldTypesFit(other, TFieldType::ftInteger)) << int(other);
    }
    EXPECT_TRUE(DragFieldTypesFit(TFieldType::ftLargeint, TFieldType::ftCurrency));

    TDiagramFixture page;
    page.Diagram.AddTable("EMP");
    page.Diagram.AddTable("DEPT");
    EXPECT_FALSE(page.Diagram.CanLink(page.Item("EMP", "ENAME"), page.Item("DEPT", "DEPTNO")));
    // Both fields are floats, so their types would fit. It is the one shared box that rules the
    // link out.
    EXPECT_FALSE(page.Diagram.CanLink(page.Item("EMP", "EMPNO"), page.Item("EMP", "MGR"))) << "one table";
    // Switches off the comparison of types and nothing else: a pair that is linked already is
    // refused below all the same, also when it is drawn from the other end.
    page.Diagram.CheckLinkFieldsType = false;
    EXPECT_TRUE(page.Diagram.CanLink(page.Item("EMP", "ENAME"), page.Item("DEPT", "DEPTNO")));
    ASSERT_NE(page.Diagram.AddLink(page.Item("EMP", "DEPTNO"), page.Item("DEPT", "DEPTNO")), nullptr);
    EXPECT_FALSE(page.Diagram.CanLink(page.Item("DEPT", "DEPTNO"), page.Item("EMP", "DEPTNO"))) << "linked already";

    // CheckLinkFieldsType is still off in this diagram, but a text is held to the type rule
    // regardless. ENAME is a string and DEPTNO a float, so reading ends in an EError instead of a
    // drawing.
    EXPECT_THROW(page.SetSQL("SELECT E.ENAME FROM EMP E INNER JOIN DEPT D ON (E.ENAME = D.DEPTNO)"), EError);
}

TEST(Diagram, ABoxKeepsItsPlaceAndSizeAcrossAReparse)
{
    TDiagramFixture page;
    page.SetSQL("SELECT E.ENAME, D.DNAME FROM EMP E INNER JOIN DEPT D ON (E.DEPTNO = D.DEPTNO)");
    TQBTable& dept = *page.Diagram.FindTable("D");
    page.Diagram.MoveTable(dept, QPoint(300, 140));
    dept.Width = 160;
    dept.SetHeight(90);
    // Kept as a value, because the drawing is built anew from the next text. The box is then
    // looked up again by its alias D, and the rectangle has to be the same although the select
    // list changed.
    const QRect before = dept.Rect();
    page.SetSQL("SELECT E.JOB FROM EMP E INNER JOIN DEPT D ON (E.DEPTNO = D.DEPTNO)");
    EXPECT_EQ(page.Diagram.FindTable("D")->Rect(), before);
    // MoveTable holds each coordinate at 0 or more, so (-20, -5) ends at (0, 0) and no box can
    // leave the diagram at its top left.
    page.Diagram.MoveTable(*page.Diagram.FindTable("D"), QPoint(-20, -5));
    EXPECT_EQ(page.Diagram.FindTable("D")->Rect().topLeft(), QPoint(0, 0));
}

TEST(Diagram, TheTopRowStaysInsideTheList)
{
    // The greatest top row is Rows less Visible, but at least 0. With 20 rows and 5 shown that is
    // 15, so 30 comes back as 15 and 7 is kept. With 3 rows and 8 shown it is 0 whatever is asked.
    struct TCase {
        int Rows, Visible, Asked, TopIndex;
    } const cases[] = {
        {3, 8, 2, 0}, // fewer rows than the list shows
        {20, 5, -4, 0},
        {20, 5, 7, 7},
        {20, 5, 30, 15},
    };
    for (const TCase& entry : cases) {
        std::vector<TQBFieldInfo> fields(size_t(entry.Rows), TQBFieldInfo{"F", TFieldType::ftString});
        TQBTable table("T", fields);
        // Set by hand, so that the limits do not hang on the height the box was given for its
        // number of fields.
        table.VisibleRows = entry.Visible;
        table.SetTopIndex(entry.Asked);
        EXPECT_EQ(table.TopIndex, entry.TopIndex) << entry.Rows << " rows, " << entry.Asked;
    }
}

TEST(Diagram, ARowAnchorsAtItsBandAcrossTheBoxAndFollowsScrollingAndCollapse)
{
    std::vector<TQBFieldInfo> fields(size_t(20), TQBFieldInfo{"F", TFieldType::ftString});
    TQBTable table("T", fields);
    table.Left = 50;
    table.Top = 40;
    // Six rows show: 20 + 6 * 17 + 2 + 4 pixels high.
    ASSERT_EQ(table.VisibleRows, 6);
    ASSERT_EQ(table.Height, 128);
    // Row 1 starts at 40 + 20 + 1 + 17 = 78: the box's top, the caption, one pixel, and row 0 with
    // the line that parts it from the next. The band is as wide as the box, not as the row inside
    // the border.
    EXPECT_EQ(table.ItemAnchorRect(1), QRect(50, 78, 100, 16));
    // The anchor lies at 78 + 16 / 2 = 86, one below what QRect::center() gives. The flag picks
    // the edge: true is the right one at Left + Width = 150, the first pixel outside the box, and
    // false the left one at 50.
    EXPECT_EQ(table.ItemAnchor(1, true), QPoint(150, 86));
    EXPECT_EQ(table.ItemAnchor(1, false), QPoint(50, 86));
    EXPECT_EQ(table.ItemAt(table.ItemAnchor(3, false) + QPoint(10, 0)), 3);
    // The rows run from 0 to 19, so 20 names none and gives a null rectangle.
    EXPECT_TRUE(table.ItemAnchorRect(20).isNull());
    table.SetTopIndex(5);
    EXPECT_TRUE(table.ItemRect(1).isEmpty());
    // Above the list the caption band, the partly shown row to the list's inner edge, below it the bottom frame.
    EXPECT_EQ(table.ItemAnchorRect(1), QRect(50, 40, 100, 20));
    // With row 5 on top, row 11 is the seventh in the list and starts at 40 + 21 + 6 * 17 = 163,
    // where one pixel is left before the list ends. Row 12 has nothing left and falls back on the
    // two lines of the bottom frame, 166 and 167.
    EXPECT_EQ(table.ItemAnchorRect(11), QRect(50, 163, 100, 1));
    EXPECT_EQ(table.ItemAnchorRect(12), QRect(50, 166, 100, 2));
    EXPECT_EQ(table.ItemAnchor(12, false).y(), 167);
    table.Expanded = false;
    // Collapsed, row 7 anchors at the middle of the caption, 40 + 20 / 2 = 50, so that a link
    // stays attached to the box. The list itself is gone, and a point where a row used to be finds
    // none.
    EXPECT_EQ(table.ItemAnchor(7, false).y(), 50);
    EXPECT_EQ(table.ItemAt(QPoint(60, 70)), -1);
}

TEST(Diagram, ALinkLeavesAndEntersByTheFacingEdgesWithTenPixelStubsAndKeepsItsBounds)
{
    TDiagramFixture page;
    page.SetSQL("SELECT E.ENAME FROM EMP E INNER JOIN DEPT D ON (E.DEPTNO = D.DEPTNO)");
    TQBTable& emp = *page.Diagram.FindTable("E");
    TQBTable& dept = *page.Diagram.FindTable("D");
    // Fixed sizes make the edges known numbers below, and a height of 200 brings DEPTNO of both
    // boxes into sight.
    for (TQBTable* table : {&emp, &dept}) {
        table->Width = 100;
        table->SetHeight(200);
    }
    page.Diagram.MoveTable(emp, QPoint(0, 0));
    page.Diagram.MoveTable(dept, QPoint(200, 50));
    TQBLink& link = *page.Diagram.Link(0);
    // LinkLine runs from the source to the target, so the expected points hold only if E is the
    // source. The assertion settles that before any of them is compared.
    const QString source = link.SourceTable == &emp ? "E" : "D";
    ASSERT_EQ(source, "E");
    const int empRow = emp.ItemAnchor(emp.IndexOfItem(emp.FindItem("DEPTNO")), false).y();
    const int deptRow = dept.ItemAnchor(dept.IndexOfItem(dept.FindItem("DEPTNO")), false).y();
    // EMP's right edge is at 0 + 100 = 100 and DEPT's left at 200. Each end goes 10 pixels
    // straight out, to 110 and to 190, and the slanting piece lies between those two points.
    const std::vector<QPoint> beside{{100, empRow}, {110, empRow}, {190, deptRow}, {200, deptRow}};
    EXPECT_EQ(page.Diagram.LinkLine(link), beside);
    // Bounds is asked for after RouteLinks has brought it up to date. It is the box around the
    // line, widened by 3 pixels on each side: 100 - 3 = 97 and 200 + 3 = 203 across.
    page.Diagram.RouteLinks();
    EXPECT_EQ(link.Bounds,
              QRect(QPoint(97, std::min(empRow, deptRow) - 3), QPoint(203, std::max(empRow, deptRow) + 3)));
    // Swapped places swap the edges.
    page.Diagram.MoveTable(emp, QPoint(200, 0));
    page.Diagram.MoveTable(dept, QPoint(0, 50));
    const std::vector<QPoint> swapped{{200, empRow}, {190, empRow}, {110, deptRow}, {100, deptRow}};
    EXPECT_EQ(page.Diagram.LinkLine(link), swapped);
    // A bend point decides the side of each end: left of both boxes, both ends leave by their left edges.
    link.Points = {QPoint(0, 300)};
    page.Diagram.MoveTable(emp, QPoint(50, 0));
    page.Diagram.MoveTable(dept, QPoint(200, 50));
    // The point at x 0 lies left of EMP at 50 and of DEPT at 200, so the stubs end at 50 - 10 = 40
    // and 200 - 10 = 190. Without it EMP would be left by its right edge, as in the first case.
    const std::vector<QPoint> bent{{50, empRow}, {40, empRow}, {0, 300}, {190, deptRow}, {200, deptRow}};
    EXPECT_EQ(page.Diagram.LinkLine(link), bent);
}

TEST(Diagram, ALinkIsHitWithinAsManyPixelsAsItHasPointsAndTakesBendPointsOffItsStubs)
{
    // The line's pieces: the tolerance is the number of points, by city-block distance.
    const std::vector<QPoint> plain{{100, 50}, {110, 50}, {190, 90}, {200, 90}};
    // The first piece lies at y 50, so y 54 is 4 away and hits while 55 is 5 away and misses. The
    // result is the index of the piece, or -1 for none.
    EXPECT_EQ(FindPolylineSegment(plain, QPoint(105, 54), 4), 0);
    EXPECT_EQ(FindPolylineSegment(plain, QPoint(105, 55), 4), -1);
    // The second piece goes from (110, 50) to (190, 90), one pixel down for every two across, and
    // so passes exactly through (150, 70). The next two lines go 4 and 5 pixels below it.
    EXPECT_EQ(FindPolylineSegment(plain, QPoint(150, 70), 4), 1);
    EXPECT_EQ(FindPolylineSegment(plain, QPoint(150, 74), 4), 1);
    EXPECT_EQ(FindPolylineSegment(plain, QPoint(150, 75), 4), -1);
    // Away from the middle of the slanting piece, on either side of it.
    EXPECT_EQ(FindPolylineSegment(plain, QPoint(125, 60), 4), 1);
    // At x 125 the piece is at 57.5 and at x 175 at 82.5, so both points lie 2.5 pixels below it.
    // They would miss if the distance were measured only to the middle or to the ends.
    EXPECT_EQ(FindPolylineSegment(plain, QPoint(175, 85), 4), 1);
    EXPECT_EQ(FindPolylineSegment(plain, QPoint(195, 90), 4), 2);
    // (3, 11) is 3 + 1 = 4 pixels from the end at (0, 10), which is within the tolerance, and
    // misses nevertheless because it lies beyond the end. (4, 10) is just as far but beside the
    // piece, and hits.
    EXPECT_EQ(FindPolylineSegment({{0, 0}, {0, 10}}, QPoint(3, 11), 4), -1) << "past a piece's end";
    EXPECT_EQ(FindPolylineSegment({{0, 0}, {0, 10}}, QPoint(4, 10), 4), 0);
    // A straight piece is hit up to both its ends, whichever way it runs, and not a pixel past them.
    for (const auto& [from, to] :
         {std::pair{QPoint(10, 20), QPoint(30, 20)}, std::pair{QPoint(30, 20), QPoint(10, 20)},
          std::pair{QPoint(20, 10), QPoint(20, 30)}, std::pair{QPoint(20, 30), QPoint(20, 10)}}) {
        // One step along the piece's own axis. For the piece from (30, 20) to (10, 20), low is
        // (10, 20) and high (30, 20); with a tolerance of 0 those two hit, while (9, 20) and (31,
        // 20) miss.
        const QPoint along = from.x() == to.x() ? QPoint(0, 1) : QPoint(1, 0);
        const QPoint low = from.x() + from.y() < to.x() + to.y() ? from : to;
        const QPoint high = low == from ? to : from;
        EXPECT_EQ(FindPolylineSegment({from, to}, low, 0), 0) << from.x() << "," << from.y();
        EXPECT_EQ(FindPolylineSegment({from, to}, high, 0), 0) << from.x() << "," << from.y();
        EXPECT_EQ(FindPolylineSegment({from, to}, low - along, 0), -1) << from.x() << "," << from.y();
        EXPECT_EQ(FindPolylineSegment({from, to}, high + along, 0), -1) << from.x() << "," << from.y();
    }

    TDiagramFixture page;
    page.SetSQL("SELECT E.ENAME FROM EMP E INNER JOIN DEPT D ON (E.DEPTNO = D.DEPTNO)");
    TQBLink& link = page.LinkSideBySide(QPoint(0, 0), 300);
    const TQBTable& emp = *page.Diagram.FindTable("E");
    const TQBTable& dept = *page.Diagram.FindTable("D");
    const int y = page.Diagram.LinkLine(link).front().y();
    // The hits below are worked out from a single y, so the line has to be level. This stops the
    // test if the two rows did not come out side by side.
    ASSERT_EQ(y, page.Diagram.LinkLine(link).back().y());
    const int middle = (emp.Left + emp.Width + dept.Left) / 2;
    // LinkHit tells what lies under the point: 10 for the line, 11 for an end, 12 for a bend point
    // and 0 for nothing. The link has no bend point yet and so 4 points, which lets 4 pixels hit
    // and 5 miss.
    EXPECT_EQ(page.Diagram.LinkHit(link, QPoint(middle, y + 4)), 10);
    EXPECT_EQ(page.Diagram.LinkHit(link, QPoint(middle, y + 5)), 0);
    EXPECT_EQ(page.Diagram.LinkAt(QPoint(middle, y + 5)), nullptr);
    EXPECT_EQ(page.Diagram.LinkHit(link, QPoint(emp.Left + emp.Width + 2, y - 3)), 11);
    EXPECT_EQ(page.Diagram.LinkHit(link, QPoint(dept.Left - 2, y + 3)), 11) << "the far end is an end too";
    // An end is taken within 3 pixels on each axis; a pixel further the line, or nothing, is under the mouse.
    const int start = emp.Left + emp.Width;
    // (4, 4) is outside the square around the end, but 4 pixels from the line and so still on it.
    // (-4, 0) lies level with the line, but before it starts, where neither the end nor the line
    // reaches.
    for (const auto& [dx, dy, code] :
         {std::tuple{0, -3, 11}, std::tuple{0, 3, 11}, std::tuple{-3, 0, 11}, std::tuple{3, 3, 11},
          std::tuple{0, -4, 10}, std::tuple{4, 4, 10}, std::tuple{-4, 0, 0}, std::tuple{-3, 4, 0}})
        EXPECT_EQ(page.Diagram.LinkHit(link, QPoint(start + dx, y + dy)), code) << dx << " " << dy;
    // The points out on the stubs are no bend points.
    EXPECT_EQ(page.Diagram.LinkHit(link, QPoint(start + 10, y)), 10);
    EXPECT_EQ(page.Diagram.LinkHit(link, QPoint(dept.Left - 10, y + 1)), 10);
    // Nothing goes on the stub at either end.
    EXPECT_FALSE(page.Diagram.InsertBendPoint(link, QPoint(emp.Left + emp.Width + 5, y)));
    EXPECT_FALSE(page.Diagram.InsertBendPoint(link, QPoint(dept.Left - 5, y)));
    EXPECT_FALSE(page.Diagram.InsertBendPoint(link, QPoint(middle, y + 20)));
    // The middle lies on the piece between the two stubs, the one place on a plain link where a
    // bend point is accepted.
    ASSERT_TRUE(page.Diagram.InsertBendPoint(link, QPoint(middle, y)));
    EXPECT_EQ(link.Points, std::vector<QPoint>{QPoint(middle, y)});
    // With one bend point the line is reached within 5 pixels, the bend point within 3 on both axes.
    EXPECT_EQ(page.Diagram.LinkHit(link, QPoint(middle - 40, y + 5)), 10);
    // The point is near the line and near the bend point at once, and the bend point wins.
    EXPECT_EQ(page.Diagram.LinkHit(link, QPoint(middle + 3, y + 3)), 12);
    for (const auto& [dx, dy, code] :
         {std::tuple{-3, -3, 12}, std::tuple{3, -3, 12}, std::tuple{-3, 3, 12}, std::tuple{4, 0, 10},
          std::tuple{0, -4, 10}, std::tuple{-4, 3, 10}, std::tuple{0, 5, 10}, std::tuple{0, 6, 0}})
        EXPECT_EQ(page.Diagram.LinkHit(link, QPoint(middle + dx, y + dy)), code) << dx << " " << dy;
    // The bend point is taken within 3 pixels on both axes, on every side of it, and nowhere farther.
    for (const auto& [dx, dy, found] :
         {std::tuple{3, -3, 0}, std::tuple{-3, 3, 0}, std::tuple{4, 0, -1}, std::tuple{-4, 0, -1}, std::tuple{0, 4, -1},
          std::tuple{0, -4, -1}, std::tuple{0, 40, -1}, std::tuple{40, 0, -1}})
        EXPECT_EQ(TQBDiagram::BendPointAt(link, QPoint(middle + dx, y + dy)), found) << dx << " " << dy;
    // A second point on the piece after the first goes after it.
    ASSERT_TRUE(page.Diagram.InsertBendPoint(link, QPoint(middle + 40, y)));
    // Points keeps the order of the line from source to target, so the place of a new point in it
    // follows from the piece it was put on.
    EXPECT_EQ(link.Points, (std::vector<QPoint>{QPoint(middle, y), QPoint(middle + 40, y)}));
}

TEST(Diagram, NamesTheFieldTypes)
{
    EXPECT_EQ(GetDataTypeName(TFieldType::ftString), "String");
    EXPECT_EQ(GetDataTypeName(TFieldType::ftFloat), "Float");
    EXPECT_EQ(GetDataTypeName(TFieldType::ftDateTime), "DateTime");
    // 36 has no name here and gives the empty string, so a caller that builds a text from the name
    // has to cope with an empty one. The next value has a name again.
    EXPECT_EQ(GetDataTypeName(TFieldType(36)), "");
    EXPECT_EQ(GetDataTypeName(TFieldType(37)), "Decimal");
}

TEST(WorkArea, LinksByDraggingAFieldOntoAFieldAndTicksAndMovesByMouse)
{
    TDiagramFixture page;
    TQBWorkArea area(page.Diagram);
    area.resize(600, 400);
    TQBTable& emp = *page.Diagram.AddTable("EMP");
    TQBTable& dept = *page.Diagram.AddTable("DEPT");
    page.Diagram.MoveTable(dept, QPoint(300, 30));
    // Tall enough to show every row.
    emp.SetHeight(200);
    area.DiagramChanged();
    QWidget* view = area.viewport();
    // Works out the place anew at each call, so it stays right after a box was moved or its list
    // scrolled.
    const auto rowPoint = [&](TQBTable& table, const QString& field) {
        return area.FromDiagram(table.ItemRect(table.IndexOfItem(table.FindItem(field))).center());
    };

    // A string column dropped on a number is refused; a number on a number links.
    QTest::mousePress(view, Qt::LeftButton, {}, rowPoint(emp, "ENAME"));
    QTest::mouseMove(view, rowPoint(dept, "DEPTNO"));
    EXPECT_EQ(area.DropTarget(), nullptr);
    EXPECT_EQ(area.HighlightedField(), dept.FindItem("DEPTNO")) << "the refused row is highlighted all the same";
    QTest::mouseMove(view, rowPoint(emp, "EMPNO"));
    EXPECT_EQ(area.HighlightedField(), nullptr) << "nothing of the dragged box itself";
    // Let go over the refused row itself: neither the highlight it had nor the release on it may
    // make a link.
    QTest::mouseRelease(view, Qt::LeftButton, {}, rowPoint(dept, "DEPTNO"));
    EXPECT_EQ(page.Diagram.LinkCount(), 0);
    QTest::mousePress(view, Qt::LeftButton, {}, rowPoint(emp, "DEPTNO"));
    // EMP's DEPTNO is an integer and DEPT's a float. They fit, so the row is now both highlighted
    // and the drop target.
    QTest::mouseMove(view, rowPoint(dept, "DEPTNO"));
    EXPECT_EQ(area.DropTarget(), dept.FindItem("DEPTNO"));
    QTest::mouseRelease(view, Qt::LeftButton, {}, rowPoint(dept, "DEPTNO"));
    ASSERT_EQ(page.Diagram.LinkCount(), 1);

    const int dname = dept.IndexOfItem(dept.FindItem("DNAME"));
    QTest::mouseClick(view, Qt::LeftButton, {}, area.FromDiagram(dept.CheckRect(dname).center()));
    EXPECT_TRUE(dept.FindItem("DNAME")->Checked);
    EXPECT_EQ(Normal(page.Tree.GetSQL()), "SELECT DEPT.DNAME FROM EMP INNER JOIN DEPT ON (EMP.DEPTNO = DEPT.DEPTNO)");

    // The middle of the caption is clear of the select-all square on its left and of the button
    // zone on its right. A press on either of those would not start a move.
    const QPoint grip = area.FromDiagram(emp.CaptionRect().center());
    QTest::mousePress(view, Qt::LeftButton, {}, grip);
    QTest::mouseMove(view, grip + QPoint(40, 60));
    QTest::mouseRelease(view, Qt::LeftButton, {}, grip + QPoint(40, 60));
    // The first box starts at (50, 20).
    EXPECT_EQ(QPoint(emp.Left, emp.Top), QPoint(50 + 40, 20 + 60));
    // Past the viewport's edge the view follows the box, which stops at the diagram's far edge.
    const QPoint moved = area.FromDiagram(emp.CaptionRect().center());
    QTest::mousePress(view, Qt::LeftButton, {}, moved);
    QTest::mouseMove(view, QPoint(area.viewport()->width() + 30, moved.y()));
    EXPECT_GT(area.horizontalScrollBar()->value(), 0);
    // The box is put there while the drag is still going on. Far past the end it stops where its
    // right edge meets MaxExtent, the counterpart of the stop at 0 on the other side.
    page.Diagram.MoveTable(emp, QPoint(9000, 9000));
    EXPECT_EQ(emp.Left + emp.Width, TQBDiagram::MaxExtent);
    QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(area.viewport()->width() + 30, moved.y()));
    // Brings the box back from the far edge, so that its close button can be clicked.
    page.Diagram.MoveTable(emp, QPoint(10, 10));

    // Closing a box takes its links along. DEPT keeps its tick, and with one table left the text
    // has no JOIN any more.
    QTest::mouseClick(view, Qt::LeftButton, {}, area.FromDiagram(emp.CloseButtonRect().center()));
    EXPECT_EQ(page.Diagram.TableCount(), 1);
    EXPECT_EQ(page.Diagram.LinkCount(), 0);
    EXPECT_EQ(Normal(page.Tree.GetSQL()), "SELECT DEPT.DNAME FROM DEPT");
}

TEST(WorkArea, ABoxOfALongNameIsWideEnoughForItsBoldCaption)
{
    TDiagramFixture page;
    // The area is attached before the text is read, so it is there when the box is built and its
    // caption measured. A box is widened only where something measures captions for the diagram.
    TQBWorkArea area(page.Diagram);
    page.SetSQL("SELECT ACCOUNTING_STAFF.ENAME FROM EMP ACCOUNTING_STAFF");
    const TQBTable& box = *page.Diagram.FindTable("ACCOUNTING_STAFF");
    QFont bold = area.font();
    bold.setBold(true);
    const int caption = QFontMetrics(bold).horizontalAdvance(box.CaptionText());
    // Without this the last check could pass on a box that still has its starting width, and would
    // then prove nothing about widening.
    ASSERT_GT(caption, 100) << "longer than a box starts";
    EXPECT_GE(box.CaptionTextRect().width(), caption);
}

TEST(WorkArea, HintsWhereTheMouseRestsAndShowsADraggedFieldsName)
{
    TShownTable page("DEPT");
    TQBWorkArea& area = page.Area;
    TQBTable& dept = page.Table;
    QWidget* view = area.viewport();
    // Half a second after the mouse came to rest over a row, its hint shows for two seconds.
    const QPoint row = area.FromDiagram(dept.ItemRect(1).center());
    QTest::mouseMove(view, row);
    // The test checks that the timer runs and how long it waits, then asks for the hint directly
    // instead of sitting out the half second.
    EXPECT_TRUE(area.HintTimer().isActive());
    EXPECT_EQ(area.HintTimer().interval(), 500);
    area.ShowHint();
    EXPECT_EQ(QToolTip::text(), "DNAME (String)");
    QTest::mousePress(view, Qt::LeftButton, {}, row);
    EXPECT_FALSE(QToolTip::isVisible());
    QTest::mouseRelease(view, Qt::LeftButton, {}, row);
    QTest::mouseMove(view, area.FromDiagram(QPoint(500, 350)));
    EXPECT_FALSE(area.HintTimer().isActive()) << "nothing to tell";

    // Black, as high as the text and 4 pixels, and as wide in steps of 16.
    QFont bold = area.font();
    bold.setBold(true);
    const QString text = "DEPT.DNAME";
    const QPixmap picture = area.FieldDragPicture(text);
    // A pixmap counts device pixels and font metrics logical ones. Dividing by the ratio makes the
    // two comparable on a display that is scaled.
    const QSize size = picture.size() / picture.devicePixelRatio();
    EXPECT_EQ(size.width() % 16, 0);
    EXPECT_GE(size.width(), QFontMetrics(bold).horizontalAdvance(text) + 4);
    // Together with the checks above this pins the width: the text and 4 pixels, rounded up to a
    // multiple of 16. A text of 70 pixels needs 74 and gets a picture of 80.
    EXPECT_LT(size.width(), QFontMetrics(bold).horizontalAdvance(text) + 4 + 16);
    EXPECT_EQ(size.height(), QFontMetrics(bold).height() + 4);
    EXPECT_EQ(picture.toImage().pixelColor(1, 1), QColor(Qt::black));

    // The view scrolls over the whole diagram, whatever lies in it; the wheel scrolls it, sideways with Shift, and is
    // left alone with other keys.
    EXPECT_EQ(area.verticalScrollBar()->maximum(), TQBDiagram::MaxExtent - view->height());
    EXPECT_EQ(area.horizontalScrollBar()->maximum(), TQBDiagram::MaxExtent - view->width());
    // 120 is one notch of a usual wheel in Qt's eighths of a degree, and the minus sign scrolls
    // down. Whether the event came back accepted tells if the view used it or left it to others.
    const auto wheel = [&](Qt::KeyboardModifiers keys) {
        QWheelEvent event(QPointF(5, 5), QPointF(view->mapToGlobal(QPoint(5, 5))), QPoint(), QPoint(0, -120),
                          Qt::NoButton, keys, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(view, &event);
        return event.isAccepted();
    };
    wheel(Qt::NoModifier);
    // One notch moves by the system's number of wheel lines at 20 pixels each, for example 60
    // pixels for 3 lines. After Control and the wheel the value has to be the same.
    EXPECT_EQ(area.verticalScrollBar()->value(), QApplication::wheelScrollLines() * 20);
    EXPECT_FALSE(wheel(Qt::ControlModifier));
    EXPECT_EQ(area.verticalScrollBar()->value(), QApplication::wheelScrollLines() * 20);
}

/// EMP, its list five rows short of its fields, with DEPT beside it on a work area of 600 by 400.
struct TShortListBeside {
    // A row takes ItemHeight and one pixel for the line, and five of them come off the height.
    // SetHeight does not go below a least height, so the list can lose fewer rows than that, but
    // it is left with more rows than it shows.
    TShortListBeside()
    {
        Area.resize(600, 400);
        Page.Diagram.MoveTable(Dept, QPoint(300, 30));
        Emp.SetHeight(Emp.Height - 5 * (Emp.ItemHeight + 1));
    }

    // Each initialiser below uses members declared above it, so this order is needed for building.
    // The tests also bind their names to the members by position, so a member added or moved here
    // has to be followed there.
    TDiagramFixture Page;
    TQBWorkArea Area{Page.Diagram};
    TQBTable& Emp = *Page.Diagram.AddTable("EMP");
    TQBTable& Dept = *Page.Diagram.AddTable("DEPT");
};

TEST(WorkArea, AFieldHeldAtTheTopOrBottomOfAnotherBoxsListScrollsItRowByRow)
{
    TShortListBeside boxes;
    // Bound by reference: the names stand for the fixture's own members, and the work area and the
    // boxes are not copied.
    auto& [page, area, emp, dept] = boxes;
    area.DiagramChanged();
    // The greatest row that can stand on top. The check after it makes sure that the list has at
    // least two steps to scroll, or moving row by row could not be seen.
    const int last = emp.ItemCount() - emp.VisibleRows;
    ASSERT_GT(last, 1);
    QWidget* view = area.viewport();
    const QPoint from = area.FromDiagram(dept.ItemRect(dept.IndexOfItem(dept.FindItem("DEPTNO"))).center());
    const int x = emp.Left + emp.Width / 2;
    const QPoint bottom = area.FromDiagram(QPoint(x, emp.Rect().bottom() - 2));
    // Worked out while row 0 is on top and kept as a place on the widget. The same pixel shows
    // other rows later, but it stays clear of both edges where the list scrolls.
    const QPoint middle = area.FromDiagram(QPoint(x, emp.ItemRect(1).center().y()));
    const QPoint top = area.FromDiagram(QPoint(x, emp.Top + emp.CaptionHeight + 2));

    QTest::mousePress(view, Qt::LeftButton, {}, from);
    QTest::mouseMove(view, bottom);
    EXPECT_EQ(emp.TopIndex, 0) << "only once the mouse stands a while";
    // Row by row down to the last.
    EXPECT_TRUE(QTest::qWaitFor([&] { return emp.TopIndex == last; }, 5000));
    // Up again from the top edge, and no further once the mouse moved on.
    QTest::mouseMove(view, top);
    // Waits only until the list has begun to go up, so that it is still on its way when the mouse
    // moves off the edge.
    EXPECT_TRUE(QTest::qWaitFor([&] { return emp.TopIndex < last; }, 5000));
    QTest::mouseMove(view, middle);
    // Read after the move, since the list may have gone up by more than one row by then. If the
    // timer were still running, half a second would change the value again.
    const int stopped = emp.TopIndex;
    QTest::qWait(500);
    EXPECT_EQ(emp.TopIndex, stopped);
    // The link goes to the row the list shows there now.
    QTest::mouseMove(view, top);
    EXPECT_TRUE(QTest::qWaitFor([&] { return emp.TopIndex == 0; }, 5000));
    QTest::mouseRelease(view, Qt::LeftButton, {}, top);
    ASSERT_EQ(page.Diagram.LinkCount(), 1);
    // The mouse was let go two pixels below the caption, where row 0 starts after one. With the
    // list back at its top that row is EMPNO, not the one that stood there when the list was
    // further down.
    EXPECT_EQ(page.Diagram.Link(0)->TargetField, "EMPNO");

    // So does a field that comes back from outside the diagram, until it leaves again.
    const std::unique_ptr<QMimeData> data = TQBDraggedField{"DEPT", "DNAME"}.ToMimeData();
    // Drag events hold the bare pointer to the mime data, so the data has to live as long as they
    // do. Qt's order is kept too: a drag enters first and moves afterwards.
    QDragEnterEvent enter(bottom, Qt::CopyAction, data.get(), Qt::LeftButton, {});
    QCoreApplication::sendEvent(view, &enter);
    QDragMoveEvent over(bottom, Qt::CopyAction, data.get(), Qt::LeftButton, {});
    QCoreApplication::sendEvent(view, &over);
    EXPECT_TRUE(QTest::qWaitFor([&] { return emp.TopIndex == last; }, 5000));
    QDragMoveEvent back(top, Qt::CopyAction, data.get(), Qt::LeftButton, {});
    QCoreApplication::sendEvent(view, &back);
    // Sent right after the move to the top edge, before the list had time to go up. That it still
    // shows its last rows half a second later means the leave ended the scrolling.
    QDragLeaveEvent leave;
    QCoreApplication::sendEvent(view, &leave);
    QTest::qWait(500);
    EXPECT_EQ(emp.TopIndex, last);

    // A field held over its own box does not scroll it.
    const std::unique_ptr<QMimeData> own = TQBDraggedField{"EMP", "ENAME"}.ToMimeData();
    // The list stands at its last rows and the mouse at its top edge, where a field of another box
    // would scroll it up. TopIndex would show that at once, so its staying the same proves the
    // point.
    QDragEnterEvent ownEnter(top, Qt::CopyAction, own.get(), Qt::LeftButton, {});
    QCoreApplication::sendEvent(view, &ownEnter);
    QDragMoveEvent ownOver(top, Qt::CopyAction, own.get(), Qt::LeftButton, {});
    QCoreApplication::sendEvent(view, &ownOver);
    QTest::qWait(500);
    EXPECT_EQ(emp.TopIndex, last);
    QCoreApplication::sendEvent(view, &leave);
}

TEST(WorkArea, AFieldScrollsAListFromWithin25PixelsOfTheBoxsTopOrWithin5OfItsBottom)
{
    TShortListBeside boxes;
    auto& [page, area, emp, dept] = boxes;
    // With row 1 on top there is a row to scroll to in both directions, so neither edge is quiet
    // just because the list has come to its end.
    emp.SetTopIndex(1);
    area.DiagramChanged();
    QWidget* view = area.viewport();
    QTest::mousePress(view, Qt::LeftButton, {},
                      area.FromDiagram(dept.ItemRect(dept.IndexOfItem(dept.FindItem("DEPTNO"))).center()));
    const int x = emp.Left + emp.Width / 2;
    // The last line that belongs to the box. The lower zone is this line and the 5 above it, so it
    // begins at bottom - 5, and bottom - 6 is outside.
    const int bottom = emp.Top + emp.Height - 1;
    for (const auto& [y, scrolls] :
         {std::pair{emp.Top + 24, true}, std::pair{emp.Top + 25, false}, std::pair{bottom - 5, true},
          std::pair{bottom - 6, false}, std::pair{bottom, true}, std::pair{emp.Top + emp.CaptionHeight, true}}) {
        QTest::mouseMove(view, area.FromDiagram(QPoint(x, y)));
        EXPECT_EQ(area.ListScrollTimer().isActive(), scrolls) << y - emp.Top;
    }
    QTest::mouseMove(view, area.FromDiagram(QPoint(x, emp.Top + 5)));
    EXPECT_FALSE(area.ListScrollTimer().isActive()) << "the caption is no part of the list";
    QTest::mouseRelease(view, Qt::LeftButton, {}, area.FromDiagram(QPoint(x, emp.Top + 5)));
}

TEST(WorkArea, AClickTicksAFieldUpToTheLastPixelOfItsCheckCellAndFocusesTheRowUpToItsLastLine)
{
    TShownTable shown("EMP");
    TQBTable& emp = shown.Table;
    QWidget* view = shown.Area.viewport();
    const QRect check = emp.CheckRect(1);
    // The cell is as wide as a row is high. The clicks below take its right edge from CheckRect,
    // and right() is the last pixel inside it.
    ASSERT_EQ(check.width(), emp.ItemHeight);
    const auto click = [&](QPoint at) { QTest::mouseClick(view, Qt::LeftButton, {}, shown.Area.FromDiagram(at)); };
    // A first click focuses the row, and ticks it where it lands in the check cell.
    click(QPoint(check.right() + 1, check.center().y()));
    EXPECT_EQ(emp.FocusedItem, 1);
    EXPECT_FALSE(emp.Items[1]->Checked) << "right of the check cell";
    click(QPoint(check.right(), check.center().y()));
    EXPECT_TRUE(emp.Items[1]->Checked) << "on the check cell's last pixel";
    click(QPoint(check.left(), check.center().y()));
    EXPECT_FALSE(emp.Items[1]->Checked) << "on its first";
    // A row reaches down to its last line; the line between two rows belongs to the one below.
    click(QPoint(check.right() + 5, check.bottom()));
    EXPECT_EQ(emp.FocusedItem, 1);
    click(QPoint(check.right() + 5, check.bottom() + 1));
    // The first line below row 1 is the line between two rows, and it already counts for row 2. In
    // the same way top() - 1 of row 1 belongs to row 1, and only top() - 2 to row 0.
    EXPECT_EQ(emp.FocusedItem, 2);
    click(QPoint(check.right() + 5, check.top() - 1));
    EXPECT_EQ(emp.FocusedItem, 1);
    click(QPoint(check.right() + 5, check.top() - 2));
    EXPECT_EQ(emp.FocusedItem, 0);
}

namespace {

/// EMP joined to DEPT, whose box stands apart to the right, on a work area.
struct TJoinOnTheWorkArea : TDiagramFixture {
    TQBWorkArea Area{Diagram};

    TJoinOnTheWorkArea()
    {
        // The text comes first, since the box D that is moved below exists only once the diagram
        // is built from it.
        SetSQL("SELECT E.ENAME, D.DNAME FROM EMP E INNER JOIN DEPT D ON (E.DEPTNO = D.DEPTNO)");
        Area.resize(600, 400);
        Diagram.MoveTable(*Diagram.FindTable("D"), QPoint(300, 40));
        Area.DiagramChanged();
    }
};

// Gives the middle of a piece that lies between the stubs. A plain link has 4 points, so the index
// is 4 / 2 - 1 = 1: for (100, 50), (110, 50), (190, 90), (200, 90) the result is (150, 70). A
// link's line has at least those 4 points, which keeps the index in range.
QPoint MiddleOf(const TQBDiagram& diagram, const TQBLink& link)
{
    const std::vector<QPoint> line = diagram.LinkLine(link);
    const size_t middle = line.size() / 2 - 1;
    return (line[middle] + line[middle + 1]) / 2;
}

} // namespace

TEST(WorkArea, ALinkTakesAnOuterJoinFromItsPropertiesAndIsDeletedAfterAsking)
{
    TJoinOnTheWorkArea page;
    TQBWorkArea& area = page.Area;
    TQBLink& link = *page.Diagram.Link(0);
    std::optional<TQBLinkProperties> shown;
    // Stands in for the dialog. It keeps the properties as they would be shown, makes its change
    // on a copy, and applies that as an OK would. The values checked later are therefore those
    // from before the change.
    area.OnEditLink = [&](TQBDiagram& diagram, TQBLink& edited, QWidget*) {
        shown.emplace(diagram, edited);
        TQBLinkProperties answer = *shown;
        answer.SetLeftOuter(true);
        answer.Apply(diagram, edited);
        return true;
    };
    const QPoint middle = area.FromDiagram(MiddleOf(page.Diagram, link));
    // Sends a move with no button held straight to the viewport, so the cursor can be read as soon
    // as the call returns.
    const auto hover = [&](QPoint at) {
        QMouseEvent move(QEvent::MouseMove, at, area.viewport()->mapToGlobal(at), Qt::NoButton, Qt::NoButton, {});
        QCoreApplication::sendEvent(area.viewport(), &move);
        return area.viewport()->cursor().shape();
    };
    EXPECT_EQ(hover(middle), Qt::PointingHandCursor) << "the hand over a link";
    EXPECT_EQ(hover(area.FromDiagram(QPoint(250, 380))), Qt::ArrowCursor);
    QTest::mouseDClick(area.viewport(), Qt::LeftButton, {}, middle);
    ASSERT_TRUE(shown.has_value()) << "the double click reaches the link";
    EXPECT_EQ(shown->Caption, "join tables: EMP (E) and DEPT (D)");
    EXPECT_EQ(shown->LeftOuterCaption, "Include all from EMP");
    EXPECT_EQ(shown->RightOuterCaption, "Include all from DEPT");
    EXPECT_EQ(link.JoinKind, qjkLeft) << "an arrow at the EMP end, a dot at the DEPT end";
    EXPECT_EQ(Normal(page.Tree.GetSQL()),
              "SELECT E.ENAME, D.DNAME FROM EMP E LEFT OUTER JOIN DEPT D ON (E.DEPTNO = D.DEPTNO)");

    // PopupMenuAt takes a point of the diagram, while the mouse events around it take one of the
    // widget. The point must not go through FromDiagram here.
    std::unique_ptr<QMenu> menu = area.PopupMenuAt(MiddleOf(page.Diagram, link));
    ASSERT_NE(menu, nullptr);
    QStringList items;
    for (QAction* action : menu->actions())
        items << action->text();
    // The empty text is the separator, and it counts as an action: "Delete link" is therefore at
    // index 2, which the triggers below rely on.
    EXPECT_EQ(items, (QStringList{"Insert point", "", "Delete link", "Property"}));
    EXPECT_TRUE(page.Item("E", "DEPTNO").Highlighted) << "the selected link's rows are bold";
    // A right click there opens the same menu.
    QStringList opened;
    // Queued before the right click is sent, because the menu keeps sendEvent from returning until
    // it is closed. The timer fires while the menu is open, notes its items and closes it, and the
    // test goes on.
    QTimer::singleShot(0, [&] {
        if (auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            for (QAction* action : popup->actions())
                opened << action->text();
            popup->close();
        }
    });
    QContextMenuEvent click(QContextMenuEvent::Mouse, middle, area.viewport()->mapToGlobal(middle));
    QCoreApplication::sendEvent(area.viewport(), &click);
    EXPECT_EQ(opened, items);

    TScriptedMessages messages;
    // Taken in this order: the first trigger is answered No and leaves the link, the second one
    // Yes and removes it.
    messages.Answers = {ModalResult::No, ModalResult::Yes};
    menu->actions()[2]->trigger();
    EXPECT_EQ(page.Diagram.LinkCount(), 1) << "No keeps the link";
    menu->actions()[2]->trigger();
    EXPECT_EQ(messages.Texts().value(0), "Do you really want to delete the link between \r\nEMP and DEPT");
    ASSERT_EQ(messages.Shown.size(), 2u);
    EXPECT_EQ(messages.Shown[0].Caption, "Question");
    EXPECT_EQ(messages.Shown[0].Buttons, YesNoButtons);
    EXPECT_EQ(messages.Shown[0].Default, ModalResult::Yes);
    EXPECT_TRUE(messages.Shown[0].Beep);
    EXPECT_EQ(page.Diagram.LinkCount(), 0);
    // Without its link the join falls apart into a list with a comma. Both tables and the ticked
    // columns stay.
    EXPECT_EQ(Normal(page.Tree.GetSQL()), "SELECT E.ENAME, D.DNAME FROM EMP E, DEPT D");
    EXPECT_FALSE(page.Item("E", "DEPTNO").Highlighted);
}

TEST(WorkArea, BendPointsAreInsertedDraggedAndDeletedOnALink)
{
    TDiagramFixture page;
    page.SetSQL("SELECT E.ENAME FROM EMP E INNER JOIN DEPT D ON (E.DEPTNO = D.DEPTNO)");
    TQBWorkArea area(page.Diagram);
    area.resize(600, 400);
    page.Diagram.MoveTable(*page.Diagram.FindTable("D"), QPoint(300, 40));
    area.DiagramChanged();
    TQBLink& link = *page.Diagram.Link(0);
    const QPoint middle = MiddleOf(page.Diagram, link);
    // The menu is a temporary that lives to the end of this statement, long enough for its action
    // to run.
    area.PopupMenuAt(middle)->actions()[0]->trigger();
    ASSERT_EQ(link.Points.size(), 1u);
    EXPECT_EQ(link.Points[0], middle);

    QTest::mousePress(area.viewport(), Qt::LeftButton, {}, area.FromDiagram(middle));
    // Taken after the press and before the move, so a difference in the picture comes from what
    // the drag draws.
    const QImage before = area.viewport()->grab().toImage();
    QTest::mouseMove(area.viewport(), area.FromDiagram(QPoint(220, 300)));
    EXPECT_EQ(link.Points[0], middle) << "a rubber band shows where the point goes";
    // A square of 40 pixels around (220, 300), where the mouse now is. Comparing this part alone
    // keeps changes elsewhere in the view out of the result.
    const QRect near(area.FromDiagram(QPoint(200, 280)), QSize(40, 40));
    EXPECT_NE(area.viewport()->grab().toImage().copy(near), before.copy(near));
    QTest::mouseRelease(area.viewport(), Qt::LeftButton, {}, area.FromDiagram(QPoint(220, 300)));
    EXPECT_EQ(link.Points[0], QPoint(220, 300));
    EXPECT_EQ(page.Diagram.LinkAt(QPoint(220, 300)), &link);

    // A click on the point leaves it where it is; dragged past the diagram's top left corner it stops there.
    QTest::mouseClick(area.viewport(), Qt::LeftButton, {}, area.FromDiagram(QPoint(220, 300)));
    EXPECT_EQ(link.Points[0], QPoint(220, 300));
    QTest::mousePress(area.viewport(), Qt::LeftButton, {}, area.FromDiagram(QPoint(220, 300)));
    QTest::mouseMove(area.viewport(), area.FromDiagram(QPoint(-30, -20)));
    QTest::mouseRelease(area.viewport(), Qt::LeftButton, {}, area.FromDiagram(QPoint(-30, -20)));
    EXPECT_EQ(link.Points[0], QPoint(0, 0));
    // Put back by hand from the corner, so that the menu below finds the bend point away from the
    // boxes.
    page.Diagram.Link(0)->Points[0] = QPoint(220, 300);

    std::unique_ptr<QMenu> menu = area.PopupMenuAt(QPoint(220, 300));
    EXPECT_EQ(menu->actions()[0]->text(), "Delete point");
    menu->actions()[0]->trigger();
    EXPECT_TRUE(link.Points.empty());
}

TEST(WorkArea, DeletePointIsOfferedWithin3PixelsOfABendPointOnBothAxesAndTakesTheFirstNearOne)
{
    TDiagramFixture page;
    page.SetSQL("SELECT E.ENAME FROM EMP E INNER JOIN DEPT D ON (E.DEPTNO = D.DEPTNO)");
    TQBWorkArea area(page.Diagram);
    area.resize(600, 400);
    TQBLink& link = page.LinkSideBySide(QPoint(0, 0), 300);
    area.DiagramChanged();
    const QPoint bend = MiddleOf(page.Diagram, link);
    // The text of the menu's first item, or a null string where no menu opens, so that a missing
    // menu fails the comparison instead of being followed as a pointer.
    const auto firstItem = [&](QPoint at) {
        const std::unique_ptr<QMenu> menu = area.PopupMenuAt(at);
        return menu ? menu->actions().value(0)->text() : QString();
    };
    // The line runs straight through the point: off its corner square the menu inserts a point instead.
    for (const auto& [dx, dy, item] :
         {std::tuple{3, 3, "Delete point"}, std::tuple{-3, 3, "Delete point"}, std::tuple{3, -3, "Delete point"},
          std::tuple{-3, -3, "Delete point"}, std::tuple{0, 0, "Delete point"}, std::tuple{4, 0, "Insert point"},
          std::tuple{-4, 0, "Insert point"}, std::tuple{0, 4, "Insert point"}, std::tuple{3, -4, "Insert point"}}) {
        // Each case starts again from the one bend point, since the case before it has deleted the
        // point or added a second.
        link.Points = {bend};
        area.DiagramChanged();
        const QPoint at = bend + QPoint(dx, dy);
        ASSERT_EQ(firstItem(at), item) << dx << " " << dy;
        area.PopupMenuAt(at)->actions()[0]->trigger();
        // A new point goes on the piece under the click, before the old one or after it.
        const std::vector<QPoint> inserted = at.x() > bend.x() ? std::vector{bend, at} : std::vector{at, bend};
        // The item has to do what it says. At (3, -4) the click is 4 pixels off the point and gets
        // "Insert point"; it lies to the right, so the new point follows the old one. At (0, 4)
        // the x is the same, and the new point goes before it.
        if (std::string_view(item) == "Delete point")
            EXPECT_TRUE(link.Points.empty()) << "deleted from " << dx << " " << dy;
        else
            EXPECT_EQ(link.Points, inserted) << "inserted at " << dx << " " << dy;
    }
    // Of two points near the click the first goes; a drag takes the last.
    link.Points = {bend, bend + QPoint(4, 0)};
    area.DiagramChanged();
    // The click is 2 pixels from both points and so near each of them. A drag searches from the
    // end of the list and gets index 1, while the menu removes index 0 and leaves the point at
    // bend + 4.
    EXPECT_EQ(TQBDiagram::BendPointAt(link, bend + QPoint(2, 0)), 1);
    area.PopupMenuAt(bend + QPoint(2, 0))->actions()[0]->trigger();
    EXPECT_EQ(link.Points, std::vector<QPoint>{bend + QPoint(4, 0)});
}

TEST(LinkProperties, KeepsBothSidesOnlyWhereTheModelWritesAFullJoin)
{
    TDiagramFixture page;
    page.SetSQL("SELECT E.ENAME FROM EMP E INNER JOIN DEPT D ON (E.DEPTNO = D.DEPTNO)");
    TQBLink& link = *page.Diagram.Link(0);
    // The cast holds because the fixture's tree is made with the factory of the Oracle parser.
    auto& oracle = static_cast<TQBOracleSelectParser&>(page.Tree.Main());

    TQBLinkProperties ansi(page.Diagram, link);
    EXPECT_TRUE(ansi.AllowFullJoin);
    // Ticked one after the other, both sides stay on where a full join can be written, and the two
    // together give qjkFull.
    ansi.SetLeftOuter(true);
    ansi.SetRightOuter(true);
    EXPECT_EQ(ansi.JoinKind(), qjkFull);

    SetUseAnsiJoin(oracle, false); // asked again when the dialog opens next
    TQBLinkProperties signs(page.Diagram, link);
    EXPECT_FALSE(signs.AllowFullJoin);
    signs.SetLeftOuter(true);
    signs.SetRightOuter(true);
    // Ticking the right side has taken the left one off again. The later tick wins, so the kind is
    // right and not full.
    EXPECT_FALSE(signs.LeftOuter);
    EXPECT_EQ(signs.JoinKind(), qjkRight);
    EXPECT_EQ(signs.ConditionItems, QStringList({"=", "!=", "<", "<=", ">", ">=", " LIKE "}));
    // A tree built without a factory, for comparison: its list offers <> where Oracle's has !=. It
    // borrows the fixture's handler for the fields, which its own diagram lacks.
    TQBQueryTree generic;
    generic.SetSQL("SELECT E.ENAME FROM EMP E INNER JOIN DEPT D ON (E.DEPTNO = D.DEPTNO)");
    TQBDiagram plain(generic.Main());
    plain.OnGetTableFields = page.Diagram.OnGetTableFields;
    plain.Build();
    ASSERT_EQ(plain.LinkCount(), 1);
    EXPECT_EQ(TQBLinkProperties(plain, *plain.Link(0)).ConditionItems,
              QStringList({"=", "<>", "<", "<=", ">", ">=", " LIKE "}));
    signs.Condition = ">=";
    // Apply writes both values through to the join in the model, which is why they can be read
    // from the parser's Joins right after it.
    signs.Apply(page.Diagram, link);
    EXPECT_EQ(page.Tree.Main().Joins->Items(0)->Operator, ">=");
    EXPECT_EQ(page.Tree.Main().Joins->Items(0)->JoinKind, qjkRight);
}

TEST(LinkProperties, IncludeAllFromKeepsTheRowsOfTheTableItNamesWhicheverWayTheLinkWasDrawn)
{
    // Ansi and Signs are two spellings of one join. Signs is null where no such WHERE clause
    // exists, which is the full join, and the loop leaves that combination out.
    struct Case {
        const char* Tables; // as the FROM list stands before the link
        const char* From;   // the box the user drags the DEPTNO field from
        QStringList KeepAll;
        const char* Ansi;  // the FROM clause written
        const char* Signs; // the WHERE clause written without ANSI joins
    };
    const char* const ed = "EMP E, DEPT D";
    const char* const de = "DEPT D, EMP E";
    // In the third case the field is dragged from D although E stands first in the FROM list. The
    // tables keep the order of the list and the condition that of the drag, so keeping EMP is a
    // LEFT join written ON (D.DEPTNO = E.DEPTNO). With signs the (+) stands at the column of the
    // table whose rows may be missing, here D.
    for (const Case& c : {
             Case{ed,
                  "E",
                  {"EMP"},
                  "EMP E LEFT OUTER JOIN DEPT D ON (E.DEPTNO = D.DEPTNO)",
                  "WHERE E.DEPTNO = D.DEPTNO (+)"},
             Case{ed,
                  "E",
                  {"DEPT"},
                  "EMP E RIGHT OUTER JOIN DEPT D ON (E.DEPTNO = D.DEPTNO)",
                  "WHERE E.DEPTNO (+) = D.DEPTNO"},
             Case{ed,
                  "D",
                  {"EMP"},
                  "EMP E LEFT OUTER JOIN DEPT D ON (D.DEPTNO = E.DEPTNO)",
                  "WHERE D.DEPTNO (+) = E.DEPTNO"},
             Case{ed,
                  "D",
                  {"DEPT"},
                  "EMP E RIGHT OUTER JOIN DEPT D ON (D.DEPTNO = E.DEPTNO)",
                  "WHERE D.DEPTNO = E.DEPTNO (+)"},
             Case{ed, "D", {"EMP", "DEPT"}, "EMP E FULL OUTER JOIN DEPT D ON (D.DEPTNO = E.DEPTNO)", nullptr},
             Case{ed, "D", {}, "EMP E INNER JOIN DEPT D ON (D.DEPTNO = E.DEPTNO)", "WHERE D.DEPTNO = E.DEPTNO"},
             Case{de,
                  "E",
                  {"EMP"},
                  "DEPT D RIGHT OUTER JOIN EMP E ON (E.DEPTNO = D.DEPTNO)",
                  "WHERE E.DEPTNO = D.DEPTNO (+)"},
             Case{de,
                  "E",
                  {"DEPT"},
                  "DEPT D LEFT OUTER JOIN EMP E ON (E.DEPTNO = D.DEPTNO)",
                  "WHERE E.DEPTNO (+) = D.DEPTNO"},
             Case{de,
                  "D",
                  {"DEPT"},
                  "DEPT D LEFT OUTER JOIN EMP E ON (D.DEPTNO = E.DEPTNO)",
                  "WHERE D.DEPTNO = E.DEPTNO (+)"},
             Case{de,
                  "D",
                  {"EMP"},
                  "DEPT D RIGHT OUTER JOIN EMP E ON (D.DEPTNO = E.DEPTNO)",
                  "WHERE D.DEPTNO (+) = E.DEPTNO"},
         }) {
        for (const bool ansi : {true, false}) {
            if (!ansi && !c.Signs)
                continue;
            const std::string label = std::string(c.Tables) + " from " + c.From + " keeping "
                                      + c.KeepAll.join(',').toStdString() + (ansi ? " (ANSI)" : " (signs)");
            TDiagramFixture page;
            page.SetSQL(QString("SELECT E.ENAME, D.DNAME FROM %1").arg(c.Tables));
            // Set after the text was read and before the link is drawn, so that the link and its
            // properties work under the notation of this round.
            SetUseAnsiJoin(static_cast<TQBOracleSelectParser&>(page.Tree.Main()), ansi);
            const QString other = QString(c.From) == "E" ? "D" : "E";
            // The first argument is the end the user drags from, and it becomes the left side of
            // the condition. Which table is kept must not depend on it.
            TQBLink* link = page.Diagram.AddLink(page.Item(c.From, "DEPTNO"), page.Item(other, "DEPTNO"));
            ASSERT_NE(link, nullptr) << label;
            // The user ticks the box whose caption names the table, wherever the dialog puts it.
            TQBLinkProperties properties(page.Diagram, *link);
            // Goes by the table named in the caption and not by left or right, because the side on
            // which a table appears can differ with the direction of the link.
            for (const QString& table : c.KeepAll) {
                if (properties.LeftOuterCaption == "Include all from " + table)
                    properties.SetLeftOuter(true);
                else if (properties.RightOuterCaption == "Include all from " + table)
                    properties.SetRightOuter(true);
                else
                    ADD_FAILURE() << label << ": no box for " << table.toStdString();
            }
            properties.Apply(page.Diagram, *link);
            const QString expected = ansi ? QString("SELECT E.ENAME, D.DNAME FROM %1").arg(c.Ansi)
                                          : QString("SELECT E.ENAME, D.DNAME FROM %1 %2").arg(c.Tables, c.Signs);
            const QString sql = page.Tree.GetSQL();
            EXPECT_EQ(Normal(sql), expected) << label;

            // Read again, the link may run the other way, but the dialog still ticks the same tables.
            page.SetSQL(sql);
            ASSERT_EQ(page.Diagram.LinkCount(), 1) << label;
            // Built from the link as it was read back, and not applied: this part looks only at
            // what the dialog would show.
            const TQBLinkProperties again(page.Diagram, *page.Diagram.Link(0));
            QStringList kept;
            if (again.LeftOuter)
                kept << again.LeftOuterCaption.mid(QString("Include all from ").size());
            if (again.RightOuter)
                kept << again.RightOuterCaption.mid(QString("Include all from ").size());
            // Equal sizes and each expected name found mean the same set of tables. The order is
            // left open, since the sides may have changed places.
            EXPECT_EQ(kept.size(), c.KeepAll.size()) << label;
            for (const QString& table : c.KeepAll)
                EXPECT_TRUE(kept.contains(table)) << label << ": " << table.toStdString() << " read back";
        }
    }
}

TEST(LinkProperties, ShowsTheComparisonThatTheTextGaveAndKeepsItUnlessAnotherIsChosen)
{
    TDiagramFixture page;
    page.SetSQL("SELECT E.ENAME FROM EMP E INNER JOIN DEPT D ON (E.ENAME LIKE D.DNAME) INNER JOIN BONUS B ON "
                "(B.JOB <> E.JOB)");
    ASSERT_EQ(page.Diagram.LinkCount(), 2);
    TQBLink& like = *page.Diagram.Link(0);
    TQBLink& differs = *page.Diagram.Link(1);
    EXPECT_EQ(LinkHint(like), "E.ENAME LIKE D.DNAME");
    // The two blanks belong to the value: it has to equal an entry of the dialog's list, where
    // LIKE stands with a blank on either side.
    EXPECT_EQ(TQBLinkProperties(page.Diagram, like).Condition, " LIKE ");
    EXPECT_EQ(TQBLinkProperties(page.Diagram, differs).Condition, "!=") << "Oracle writes <> as !=";
    // The exact text, without Normal, so that even a change of layout after an untouched OK would
    // be noticed.
    const QString before = page.Tree.GetSQL();
    TQBLinkProperties kept(page.Diagram, like);
    kept.Apply(page.Diagram, like);
    EXPECT_EQ(page.Tree.GetSQL(), before) << "OK without a change changes nothing";
    TQBLinkProperties chosen(page.Diagram, differs);
    chosen.Condition = " LIKE ";
    chosen.Apply(page.Diagram, differs);
    EXPECT_TRUE(page.Tree.GetSQL().contains("ON (B.JOB LIKE E.JOB)")) << "one blank each side, as written";
    TQBLinkProperties cleared(page.Diagram, differs);
    // A single blank stands for an emptied box. It is written as =, so a condition cannot end up
    // without a comparison.
    cleared.Condition = " ";
    cleared.Apply(page.Diagram, differs);
    EXPECT_TRUE(page.Tree.GetSQL().contains("ON (B.JOB = E.JOB)")) << "an emptied comparison is equality";
}

TEST(LinkProperties, TheDialogShowsTheFieldsAboutTheMiddleAndGrowsOnlyInWidth)
{
    TDiagramFixture page;
    page.SetSQL("SELECT E.ENAME FROM EMP E INNER JOIN DEPT D ON (E.DEPTNO = D.DEPTNO)");
    TQBLinkPropertiesDialog dialog(TQBLinkProperties(page.Diagram, *page.Diagram.Link(0)));
    EXPECT_EQ(dialog.windowTitle(), "Link properties");
    EXPECT_EQ(dialog.findChild<QLabel*>("laLeftField")->text(), "DEPTNO");
    EXPECT_EQ(dialog.findChild<QLabel*>("laRightField")->text(), "DEPTNO");
    EXPECT_GE(dialog.minimumWidth(), 360);
    // An equal least and greatest height is what keeps the dialog from growing downwards, while
    // the width is left free above its minimum.
    EXPECT_EQ(dialog.minimumHeight(), dialog.maximumHeight());
    dialog.resize(700, dialog.height());
    dialog.show();
    // The positions are read from the widgets, so the layout first has to be worked out for the
    // new width of 700.
    QApplication::processEvents();
    const int middle = dialog.width() / 2;
    EXPECT_NEAR(dialog.cbConditions->geometry().center().x(), middle, 1);
    EXPECT_LE(dialog.chLeftOuter->geometry().right(), middle);
    EXPECT_GE(dialog.chRightOuter->geometry().left(), middle);
    const QRect ok = dialog.findChild<QPushButton*>("buOK")->geometry();
    const QRect cancel = dialog.findChild<QPushButton*>("buCancel")->geometry();
    // right() is the last pixel of a button, hence the 1. The sum of the two inner edges is twice
    // the point halfway between them, which is compared with twice the middle so as not to lose
    // half a pixel.
    EXPECT_NEAR(ok.right() + 1 + cancel.left(), 2 * middle, 2) << "the buttons stand either side of the middle";
    EXPECT_TRUE(dialog.findChild<QPushButton*>("buOK")->isDefault());
}

TEST(WorkArea, ABoxResizesOnItsEdgesAndFindsAndTicksAFieldByKeyboard)
{
    TDiagramFixture page;
    TQBWorkArea area(page.Diagram);
    area.resize(600, 400);
    TQBTable& emp = *page.Diagram.AddTable("EMP");
    page.Diagram.MoveTable(emp, QPoint(100, 100));
    area.DiagramChanged();
    QWidget* view = area.viewport();
    const QRect before = emp.Rect();

    // Each edge follows the mouse on its own axis only: the left one takes the -20 and ignores the
    // 5. The lower edge pulled up by 500 stops at the least height. The upper one pulled past 0
    // stops there, while the bottom of the box stays where it was.
    struct TCase {
        QPoint Grip, Move;
        QRect Expected;
    } const cases[] = {
        {before.topLeft() + QPoint(0, 30), QPoint(-20, 5), before.adjusted(-20, 0, 0, 0)},
        {before.bottomRight(), QPoint(30, 40), before.adjusted(0, 0, 30, 40)},
        {QPoint(before.center().x(), before.bottom()), QPoint(0, -500),
         QRect(before.topLeft(), QSize(before.width(), emp.CaptionHeight + 2 * emp.ItemHeight + 4))},
        // The top edge stops at the diagram's top.
        {QPoint(before.center().x(), before.top()), QPoint(0, -before.top() - 50),
         QRect(QPoint(before.left(), 0), before.bottomRight())},
    };
    // Place, width and height are put back first, so that each case starts from the rectangle its
    // expected result is worked out from.
    for (const TCase& entry : cases) {
        page.Diagram.MoveTable(emp, before.topLeft());
        emp.Width = before.width();
        emp.SetHeight(before.height());
        QTest::mousePress(view, Qt::LeftButton, {}, area.FromDiagram(entry.Grip));
        QTest::mouseMove(view, area.FromDiagram(entry.Grip + entry.Move));
        QTest::mouseRelease(view, Qt::LeftButton, {}, area.FromDiagram(entry.Grip + entry.Move));
        EXPECT_EQ(QRect(emp.Left, emp.Top, emp.Width, emp.Height), entry.Expected) << entry.Grip.x();
        // The rows that fit whole, after the caption, the frame and the space around the list are
        // taken off. Dividing as integers drops a last row that is cut.
        EXPECT_EQ(emp.VisibleRows, (emp.Height - emp.CaptionHeight - TQBTable::BorderWidth - 2 * TQBTable::Indent - 1)
                                       / (emp.ItemHeight + 1));
    }

    area.setFocus();
    // Taken before a key is typed and used as the reference three times: the strip under the box
    // has to differ during a search, and to be as it was after Escape and after Control with a
    // letter.
    const QImage plain = area.viewport()->grab().toImage();
    QTest::keyClicks(&area, "sa");
    EXPECT_EQ(emp.Items[size_t(emp.FocusedItem)]->Name, "SAL");
    // The strip just below the box, starting at its left edge, where the typed letters appear.
    const QRect under(area.FromDiagram(QPoint(emp.Left, emp.Top + emp.Height + 2)), QSize(40, 14));
    EXPECT_NE(area.viewport()->grab().toImage().copy(under), plain.copy(under)) << "the typed letters show";
    // Escape ends the search and leaves the row focused.
    QTest::keyClick(&area, Qt::Key_Escape);
    EXPECT_EQ(area.viewport()->grab().toImage().copy(under), plain.copy(under));
    QTest::keyClick(&area, Qt::Key_Space);
    EXPECT_TRUE(emp.FindItem("SAL")->Checked);
    // The right arrow goes one row down, as the down arrow does: from SAL to COMM, which Return
    // then ticks.
    QTest::keyClick(&area, Qt::Key_Right);
    QTest::keyClick(&area, Qt::Key_Return);
    EXPECT_TRUE(emp.FindItem("COMM")->Checked);
    // A double click on a field's name ticks it, and another unticks it again.
    const int job = emp.IndexOfItem(emp.FindItem("JOB"));
    emp.FocusItem(job);
    QTest::mouseDClick(view, Qt::LeftButton, {}, area.FromDiagram(emp.ItemRect(job).center()));
    EXPECT_TRUE(emp.FindItem("JOB")->Checked);
    QTest::mouseDClick(view, Qt::LeftButton, {}, area.FromDiagram(emp.ItemRect(job).center()));
    EXPECT_FALSE(emp.FindItem("JOB")->Checked);
    area.setFocus();
    QTest::keyClicks(&area, "e");
    EXPECT_EQ(emp.Items[size_t(emp.FocusedItem)]->Name, "EMPNO") << "the search starts at the first row";
    QTest::keyClick(&area, Qt::Key_Escape);
    QTest::keyClick(&area, Qt::Key_End);
    EXPECT_EQ(emp.FocusedItem, emp.ItemCount() - 1);
    EXPECT_GE(emp.FocusedItem, emp.TopIndex);
    EXPECT_LT(emp.FocusedItem, emp.TopIndex + emp.VisibleRows) << "the focused row is scrolled into sight";
    // A letter with Control held is a shortcut, not a search.
    QTest::keyClick(&area, Qt::Key_E, Qt::ControlModifier);
    EXPECT_EQ(emp.FocusedItem, emp.ItemCount() - 1);
    EXPECT_EQ(area.viewport()->grab().toImage().copy(under), plain.copy(under)) << "no search shows";
    // SAL was ticked first and COMM second. JOB was ticked and unticked again, so it left nothing
    // behind.
    EXPECT_EQ(Normal(page.Tree.GetSQL()), "SELECT EMP.SAL, EMP.COMM FROM EMP");
}

/// The contrast of the strongest colour in the part of the picture against its most common one, from 1 to 21.
double Contrast(const QImage& image, const QRect& part)
{
    // Counts the pixels of each colour in the part. The part has to lie inside the image, since a
    // pixel outside it has no colour to count.
    QHash<QRgb, int> counts;
    for (int y = part.top(); y <= part.bottom(); ++y)
        for (int x = part.left(); x <= part.right(); ++x)
            ++counts[image.pixel(x, y)];
    // Brightness as the eye weighs it: each channel is made linear, then green counts most and
    // blue least. White gives 1, black 0, and the gray 128 about 0.22, although it is half way
    // between them in value.
    const auto luminance = [](QRgb rgb) {
        const auto channel = [](int value) {
            const double c = value / 255.0;
            return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(qRed(rgb)) + 0.7152 * channel(qGreen(rgb)) + 0.0722 * channel(qBlue(rgb));
    };
    // The colour that covers the most pixels is taken for the background, on the assumption that
    // text covers less than what it stands on. Of two equally common ones the first that is met
    // stays.
    QRgb background = 0;
    int most = 0;
    for (auto count = counts.begin(); count != counts.end(); ++count)
        if (count.value() > most)
            std::tie(background, most) = std::pair(count.key(), count.value());
    // Starts at 1, which is the ratio of a colour to itself, so a part of one colour gives 1.
    double best = 1;
    for (auto count = counts.begin(); count != counts.end(); ++count) {
        // std::minmax of temporaries would give references to them.
        const double one = luminance(background);
        const double other = luminance(count.key());
        // The brighter of the two goes on top whichever it is, so light text on dark counts like
        // dark on light. Black on white gives 1.05 / 0.05 = 21, and the gray 128 on white about
        // 3.95.
        best = std::max(best, (std::max(one, other) + 0.05) / (std::min(one, other) + 0.05));
    }
    return best;
}

/// The diagram of a work area of 640 by 360 as it is printed, on white.
QImage Printed(TQBWorkArea& area)
{
    // The memory of a new QImage is not cleared. Without the white fill, two sheets of the same
    // diagram could differ where nothing is drawn, and comparing them would mean nothing.
    QImage sheet(640, 360, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    area.PaintDiagram(painter, QPoint(), sheet.rect());
    return sheet;
}

TEST(WorkArea, TheSelectedBoxReadsAndPrintsWithoutTheMarksOfTheSelection)
{
    TDiagramFixture page;
    page.SetSQL("SELECT E.ENAME, E.SAL FROM EMP E INNER JOIN DEPT D ON (E.DEPTNO = D.DEPTNO)");
    TQBWorkArea area(page.Diagram);
    area.resize(640, 360);
    TQBTable& emp = *page.Diagram.FindTable("E");
    page.Diagram.MoveTable(emp, QPoint(20, 20));
    page.Diagram.MoveTable(*page.Diagram.FindTable("D"), QPoint(330, 30));
    emp.Width = 150;
    area.DiagramChanged();
    const TDriver shown(area);
    // Printed while nothing is selected yet. It serves as the reference for the sheet printed at
    // the end.
    const QImage unselected = Printed(area);

    // A click on the name of a field selects the box and focuses the row.
    const int job = emp.IndexOfItem(emp.FindItem("JOB"));
    QTest::mouseClick(area.viewport(), Qt::LeftButton, {}, area.FromDiagram(emp.ItemRect(job).center()));
    page.Diagram.SelectLink(page.Diagram.Link(0));
    area.viewport()->update();
    Settle();
    const QImage screen = area.viewport()->grab().toImage();
    // Rectangles of a box are in diagram coordinates. On the sheet, which is printed from the
    // origin, they hold as they are, but on the screen the corner first has to be converted.
    const auto onScreen = [&](const QRect& rect) { return QRect(area.FromDiagram(rect.topLeft()), rect.size()); };
    // Leaves out the select-all square on the left and 40 pixels for the buttons on the right,
    // whose lines would otherwise lend the caption a contrast its text may lack.
    const QRect caption = emp.CaptionRect().adjusted(emp.SelectAllRect().width() + 6, 3, -40, -3);
    // Skips the start of a row with its check box, so that the contrast measured is that of the
    // name.
    const int text = 18;
    struct Case {
        const char* Part;
        QRect Rect;
    };
    for (const Case& part :
         {Case{"the caption", caption}, Case{"the focused row", emp.ItemRect(job).adjusted(text, 1, 0, -1)},
          Case{"a ticked row", emp.ItemRect(emp.IndexOfItem(emp.FindItem("SAL"))).adjusted(text, 1, 0, -1)}}) {
        // The same part is measured twice, on the screen with the selection drawn and on paper
        // without it, because different colours are used there.
        EXPECT_GE(Contrast(screen, onScreen(part.Rect)), 3.0) << part.Part << " on the screen";
        EXPECT_GE(Contrast(unselected, part.Rect), 3.0) << part.Part << " on paper";
    }
    EXPECT_EQ(Printed(area), unselected) << "the page shows no selection";
}

TEST(WorkArea, AnOpenBoxDrawsAnEdgeAroundItsList)
{
    TDiagramFixture page;
    page.SetSQL("SELECT E.ENAME FROM EMP E");
    TQBWorkArea area(page.Diagram);
    area.resize(640, 360);
    TQBTable& emp = *page.Diagram.FindTable("E");
    page.Diagram.MoveTable(emp, QPoint(20, 20));
    emp.Width = 150;
    area.DiagramChanged();
    const QImage sheet = Printed(area);
    // The edge is the first column and the first row inside the border below the caption; the rows lie within it.
    const QRect list =
        emp.Rect().adjusted(TQBTable::BorderWidth, emp.CaptionHeight, -TQBTable::BorderWidth, -TQBTable::BorderWidth);
    // A quarter of the width to the right of the centre, so that the pixel compared with the edge
    // is not taken from the same column.
    const QPoint inside = list.center() + QPoint(list.width() / 4, 0);
    EXPECT_NE(sheet.pixel(list.left(), list.center().y()), sheet.pixel(list.left() + 4, list.center().y()));
    EXPECT_NE(sheet.pixel(list.center().x(), list.top()), sheet.pixel(inside));
}

TEST(WorkArea, ALinkShowsItsKindAtItsEndsAndADotOnEachBendPointButNoneOnItsStubs)
{
    // Both joins are drawn in the same places, so the end at EMP is the one thing that has to look
    // different.
    for (const char* join : {"INNER JOIN", "LEFT OUTER JOIN"}) {
        TDiagramFixture page;
        page.SetSQL(QString("SELECT E.ENAME FROM EMP E %1 DEPT D ON (E.DEPTNO = D.DEPTNO)").arg(join));
        // A straight line, so that a mark stands out above and below it.
        TQBLink& link = page.LinkSideBySide(QPoint(20, 20), 320);
        const TQBTable& emp = *page.Diagram.FindTable("E");
        const TQBTable& dept = *page.Diagram.FindTable("D");
        const int y = page.Diagram.LinkLine(link).front().y();
        const int middle = (emp.Left + emp.Width + dept.Left) / 2;
        // Two bend points on the level piece, 40 pixels apart, so that their dots cannot run into
        // each other or into the marks at the ends.
        ASSERT_TRUE(page.Diagram.InsertBendPoint(link, QPoint(middle, y)));
        ASSERT_TRUE(page.Diagram.InsertBendPoint(link, QPoint(middle + 40, y)));
        TQBWorkArea area(page.Diagram);
        area.resize(640, 360);
        area.DiagramChanged();
        const QImage sheet = Printed(area);

        const std::vector<QPoint> line = page.Diagram.LinkLine(link);
        // The two ends, the two stub points and the two bend points. The checks below pick them by
        // index: 0 and 5 are the ends, 1 and 4 the stubs, 2 and 3 the bend points.
        ASSERT_EQ(line.size(), 6u);
        // The line itself is thin and level, so two pixels above or below it the sheet is white
        // unless a dot or an arrow lies there.
        const auto marked = [&](QPoint at, int dy) {
            return sheet.pixelColor(at + QPoint(0, dy)) != QColor(Qt::white);
        };
        EXPECT_EQ((std::vector<bool>{marked(line[1], 2), marked(line[2], 2), marked(line[3], 2), marked(line[4], 2)}),
                  (std::vector<bool>{false, true, true, false}))
            << join;
        // Out along the stub, outside the box: a dot 6 pixels wide at an inner end, an arrow 8 pixels long and 8 high
        // at its base at an end that keeps all its rows.
        const bool outer = QString(join).startsWith("LEFT");
        const QPoint source = line[0];
        // A dot 6 pixels wide covers the place 2 pixels out and has ended at 7. An arrow is the
        // opposite: at 2 it is still too narrow to reach 2 pixels up or down, and near its base at
        // 7 it is wide enough.
        EXPECT_EQ((std::vector<bool>{marked(source + QPoint(2, 0), -2), marked(source + QPoint(2, 0), 2),
                                     marked(source + QPoint(7, 0), -2), marked(source + QPoint(7, 0), 2)}),
                  (std::vector<bool>{!outer, !outer, outer, outer}))
            << join;
        // The end at DEPT has a dot for both joins, since LEFT keeps the rows of EMP only.
        EXPECT_EQ((std::vector<bool>{marked(line[5] - QPoint(3, 0), -2), marked(line[5] - QPoint(3, 0), 2)}),
                  (std::vector<bool>{true, true}))
            << join;
    }
}

TEST(GalleryQueryBuilder, ShowsBoxesTicksAndLinksOfEveryKind)
{
    TDiagramFixture page;
    page.SetSQL("SELECT E.ENAME, E.SAL, D.DNAME FROM EMP E LEFT OUTER JOIN DEPT D ON (E.DEPTNO = D.DEPTNO) "
                "INNER JOIN BONUS B ON (B.ENAME = E.ENAME)");
    QWidget frame;
    frame.setWindowTitle("Query diagram");
    // The frame owns the area and deletes it. As page is declared before the frame, the diagram is
    // still there when that happens.
    auto* area = new TQBWorkArea(page.Diagram, &frame);
    area->setObjectName("waMain");
    auto* layout = new QVBoxLayout(&frame);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(area);
    frame.resize(640, 360);
    page.Diagram.MoveTable(*page.Diagram.FindTable("E"), QPoint(20, 20));
    page.Diagram.MoveTable(*page.Diagram.FindTable("D"), QPoint(330, 30));
    page.Diagram.MoveTable(*page.Diagram.FindTable("B"), QPoint(240, 200));
    // One box is collapsed and one link has a bend point, so that the picture shows these forms
    // beside the ordinary ones.
    page.Diagram.FindTable("B")->Expanded = false;
    for (const char* alias : {"E", "D", "B"})
        page.Diagram.FindTable(alias)->Width = 150;
    page.Diagram.Link(1)->Points = {QPoint(180, 260)};
    page.Diagram.SelectLink(page.Diagram.Link(0));
    area->DiagramChanged();
    // The box of EMP selected, its row JOB focused.
    frame.show();
    const TQBTable& emp = *page.Diagram.FindTable("E");
    QTest::mouseClick(area->viewport(), Qt::LeftButton, {}, area->FromDiagram(emp.ItemRect(2).center()));
    SavePicture(frame, "querybuilder-diagram");

    TQBLinkPropertiesDialog dialog(TQBLinkProperties(page.Diagram, *page.Diagram.Link(0)));
    SavePicture(dialog, "querybuilder-link-properties");
}

TEST(Diagram, ATableAddedAgainGetsItsOldPlaceAndSize)
{
    TDiagramFixture page;
    page.Diagram.AddTable("EMP");
    TQBTable* dept = page.Diagram.AddTable("DEPT");
    page.Diagram.MoveTable(*dept, QPoint(420, 260));
    dept->Width = 180;
    dept->SetHeight(70);
    // Kept as a value, for the box is gone after RemoveTable and must not be used any more.
    const QRect place = dept->Rect();
    page.Diagram.RemoveTable(dept);
    EXPECT_EQ(Normal(page.Tree.GetSQL()), "SELECT * FROM EMP");
    EXPECT_EQ(page.Diagram.AddTable("DEPT")->Rect(), place);
    // The remembered place belongs to DEPT alone. Another table that is added gets a place of its
    // own.
    EXPECT_NE(page.Diagram.AddTable("BONUS")->Rect().topLeft(), place.topLeft());
    // A collapsed box comes back collapsed, also after the page was cleared, and an expanded one expanded.
    page.Diagram.FindTable("EMP")->Expanded = false;
    // Clear empties the page but not what is remembered of its boxes: EMP comes back collapsed
    // from the next text, and DEPT at its old place.
    page.Diagram.Clear();
    page.SetSQL("SELECT * FROM EMP, DEPT");
    EXPECT_FALSE(page.Diagram.FindTable("EMP")->Expanded);
    EXPECT_TRUE(page.Diagram.FindTable("DEPT")->Expanded);
    EXPECT_EQ(page.Diagram.FindTable("DEPT")->Rect(), place);
}

TEST(Diagram, ANewBoxStartsAtFiftyTwentyStepsPastTheBoxesItOverlapsAndStartsARowAtTheAreasWidth)
{
    TDiagramFixture page;
    // Has to be set before the boxes are added, since the place of a new box is chosen when it is
    // added.
    page.Diagram.AreaWidth = 300;
    const auto place = [&](const QString& name) { return page.Diagram.AddTable(name)->Rect(); };
    // EMP shows 6 rows and is 128 pixels high, DEPT 3 rows and 77 pixels.
    EXPECT_EQ(place("EMP"), QRect(50, 20, 100, 128));
    // Tried at (50, 20), DEPT overlaps EMP and steps 10 pixels past its right edge: 50 + 100 + 10
    // = 160. For the next DEPT the step past this one leads to 270, whose right edge of 370 is
    // beyond 300. It starts again at 50, in a row at 20 + 77 + 10 = 107, and passes EMP once more.
    EXPECT_EQ(place("DEPT"), QRect(160, 20, 100, 77));
    // Past DEPT the right edge reaches 300: a new row at 50, 10 below the box's own bottom, then past EMP again.
    EXPECT_EQ(place("DEPT"), QRect(160, 107, 100, 77));
    // A procedure only steps to the right.
    EXPECT_EQ(place("EMP_OF"), QRect(270, 20, 100, 94));
    // A place given is taken as it is.
    EXPECT_EQ(page.Diagram.AddTable("BONUS", QPoint(60, 30))->Rect().topLeft(), QPoint(60, 30));

    // The boxes are tried from the one on top down: past the upper box, which reaches further right, the lower one
    // is left behind.
    TDiagramFixture two;
    TQBTable& lower = *two.Diagram.AddTable("EMP", QPoint(0, 20));
    TQBTable& upper = *two.Diagram.AddTable("DEPT", QPoint(20, 20));
    lower.Width = 100;
    upper.Width = 85;
    ASSERT_EQ(two.Diagram.Table(two.Diagram.TableCount() - 1), &upper);
    // From 50 the upper box is passed first, to 20 + 85 + 10 = 115, where the lower one, which
    // ends at 100, is no longer in the way. Taken the other way round the result would be 0 + 100
    // + 10 = 110.
    EXPECT_EQ(two.Diagram.AddTable("BONUS")->Rect().topLeft(), QPoint(115, 20));
}

TEST(Diagram, ABoxAnswersItsZonesAndKeepsItsLeastSize)
{
    std::vector<TQBFieldInfo> fields(size_t(10), TQBFieldInfo{"F", TFieldType::ftString});
    TQBTable table("T", fields);
    table.Left = 100;
    table.Top = 100;
    ASSERT_EQ(table.Rect(), QRect(100, 100, 100, 128));
    // The zones as the points show them: 1 left, 2 top, 3 right, 4 bottom, 5 to 8 the corners top
    // left, bottom left, top right and bottom right, 9 the caption, 10 the inside, 13 the buttons,
    // 14 the select-all square, and 0 outside. The box covers 100 to 199 across and 100 to 227
    // down.
    struct TCase {
        QPoint Point;
        int Zone;
    } const cases[] = {
        {{199, 150}, 3},
        {{197, 150}, 3},
        {{196, 150}, 10},
        {{200, 150}, 0}, // the right edge is outside
        {{100, 150}, 1},
        {{103, 150}, 1},
        {{104, 150}, 10},
        {{150, 100}, 2},
        {{150, 227}, 4},
        {{150, 228}, 0},
        {{100, 100}, 5},
        {{100, 227}, 6},
        {{199, 100}, 7},
        {{199, 227}, 8},
        {{150, 110}, 9},
        {{170, 110}, 13},
        {{110, 110}, 14},
        {{150, 120}, 10},
        // each border and corner grip 4 pixels deep from the edge's line (the right and bottom lines are outside),
        // and the first pixel inside it
        {{150, 103}, 2},
        {{150, 104}, 9},
        {{150, 225}, 4},
        {{150, 224}, 10},
        {{103, 103}, 5},
        {{104, 103}, 2},
        {{103, 104}, 1},
        {{196, 103}, 2},
        {{197, 103}, 7},
        {{197, 104}, 3},
        {{103, 225}, 6},
        {{103, 224}, 1},
        {{104, 225}, 4},
        {{197, 225}, 8},
        {{196, 225}, 4},
        {{197, 224}, 3},
        {{99, 150}, 0},
        {{150, 99}, 0},
        // the select-all square, 12 by 12 inside the border, and the button zone from its left edge
        {{104, 104}, 14},
        {{115, 115}, 14},
        {{116, 110}, 9},
        {{110, 116}, 9},
        {{157, 110}, 9},
        {{158, 110}, 13},
        {{196, 119}, 13},
        {{196, 120}, 10},
    };
    for (const TCase& entry : cases)
        EXPECT_EQ(table.HitTest(entry.Point), entry.Zone) << entry.Point.x() << "," << entry.Point.y();
    // A collapsed box has no borders: its caption answers 9, 13 or 14.
    table.Expanded = false;
    EXPECT_EQ(table.HitTest(QPoint(100, 101)), 9);
    EXPECT_EQ(table.HitTest(QPoint(199, 119)), 9);
    EXPECT_EQ(table.HitTest(QPoint(170, 119)), 13);
    EXPECT_EQ(table.HitTest(QPoint(150, 120)), 0);
    table.Expanded = true;
    table.SetHeight(0);
    // Asked for 0, the box keeps 20 + 2 * 16 + 4 = 56 pixels, which is enough for one whole row
    // below the caption.
    EXPECT_EQ(table.Height, table.CaptionHeight + 2 * table.ItemHeight + 4);
    table.SetWidth(0);
    EXPECT_EQ(table.Width, table.CaptionHeight + TQBTable::ButtonZoneWidth + 20);
}

TEST(Diagram, ABoxLaysOutItsCaptionButtonsAndRowsByItsFont)
{
    // STAMP has a type without a name, so the third row tests how a row's text looks when there is
    // nothing to put between the brackets.
    std::vector<TQBFieldInfo> fields{
        {"ENAME", TFieldType::ftString}, {"HIREDATE", TFieldType::ftDateTime}, {"STAMP", TFieldType(36)}};
    TQBTable table("EMP", fields);
    table.Left = 100;
    table.Top = 100;
    // The select-all glyph 13 by 12 at 5, 3 inside the border; the button zone 40 wide inside it, its buttons a
    // glyph and a pixel apart from the zone's left; the caption's text between the square and the zone.
    EXPECT_EQ(table.SelectAllRect(), QRect(107, 105, 13, 12));
    // The zone ends at the right border: 200 - 2 - 40 = 158. The buttons follow at steps of 13, so
    // the first slot from 158 stays empty, collapse starts at 171 and close at 184.
    EXPECT_EQ(table.ButtonZoneRect(), QRect(158, 102, 40, 18));
    EXPECT_EQ(table.CollapseButtonRect(), QRect(171, 104, 12, 12));
    EXPECT_EQ(table.CloseButtonRect(), QRect(184, 104, 12, 12));
    // From 2 pixels after the square, 107 + 13 + 2 = 122, to the zone at 158, which leaves 36
    // pixels for the text. A caption of 50 pixels therefore needs a box of 100 - 36 + 50 + 2 =
    // 116.
    EXPECT_EQ(table.CaptionTextRect(), QRect(122, 102, 36, 16));
    // A caption text 50 pixels wide needs the rest of the caption and 2 pixels more.
    EXPECT_EQ(table.CaptionWidthFor(50), 116);
    // The row starts at 100 + 20 + 1 + 17 = 138. The cell is a square as wide as the row is high,
    // and stands 4 pixels inside the box.
    EXPECT_EQ(table.CheckRect(1), QRect(104, 138, 16, 16));
    EXPECT_EQ(table.Items[0]->Text(false), " ENAME");
    EXPECT_EQ(table.Items[1]->Text(true), " HIREDATE (DateTime)");
    EXPECT_EQ(table.Items[2]->Text(true), " STAMP ()") << "a type without a name";

    // The caption is 4 pixels higher than the font and the rows as high, but never lower than 20 and 16.
    for (const auto& [font, caption, row] :
         {std::tuple{0, 20, 16}, std::tuple{11, 20, 16}, std::tuple{18, 22, 18}, std::tuple{-18, 22, 18}}) {
        const TQBTable sized("EMP", fields, font);
        EXPECT_EQ(sized.CaptionHeight, caption) << font;
        EXPECT_EQ(sized.ItemHeight, row) << font;
        // The caption, a line more than the row's height for each of the 3 fields, and 6 pixels of
        // frame and space: for a font of 18 that is 22 + 3 * 19 + 6 = 85. A negative font height
        // counts by its size.
        EXPECT_EQ(sized.Height, caption + 3 * (row + 1) + 6) << font;
    }
    EXPECT_EQ(TQBTable("EMP", {}).Height, 26) << "no fields: the caption and 6 pixels";

    // The selected box's scroll bar stands at the right side of the list's inside, as high as it.
    table.SetHeight(0);
    ASSERT_EQ(table.VisibleRows, 1);
    EXPECT_TRUE(table.ScrollBarRect().isEmpty()) << "not selected";
    table.Selected = true;
    EXPECT_EQ(table.ListRect(), QRect(QPoint(104, 122), QPoint(195, 151)));
    // The list runs from 122 to 151, 30 lines, and ends at x 195. The bar is 16 wide and so starts
    // at 180. It is there only while the box is selected and not all of its rows show.
    EXPECT_EQ(table.ScrollBarRect(), QRect(180, 122, 16, 30));
}

TEST(Diagram, ANewBoxIsWidenedToShowItsCaption)
{
    TDiagramFixture fixture;
    // 10 pixels for each character, in place of a real font, so that the widths below are exact on
    // every machine.
    fixture.Diagram.MeasureCaption = [](const QString& caption) { return 10 * int(caption.size()); };
    // "EMP" fits the least width; the caption of a second EMP, "EMP1 (EMP)", is 100 wide, and the box 100 - 36 + 100
    // + 2.
    EXPECT_EQ(fixture.Diagram.AddTable("EMP")->Width, 100);
    EXPECT_EQ(fixture.Diagram.AddTable("EMP")->Width, 166);
}

TEST(Diagram, ACaptionShowsTheAliasAndTheNameUnlessTheAliasIsTheNameOrBlank)
{
    TQBTable table("EMP", {});
    // An alias of blanks counts as none, both in the caption and in the key. The comparison with
    // the name minds the case: "emp" is an alias of its own for EMP and is shown together with it.
    for (const auto& [alias, caption, key] : {
             std::tuple{"E", "E (EMP)", "E"},
             std::tuple{"EMP", "EMP", "EMP"},
             std::tuple{"emp", "emp (EMP)", "emp"},
             std::tuple{"  ", "EMP", "EMP"},
             std::tuple{"", "EMP", "EMP"},
         }) {
        table.Alias = alias;
        EXPECT_EQ(table.Caption(), caption) << alias;
        EXPECT_EQ(table.GetAliasOrName(), key) << alias;
    }
}

TEST(WorkArea, TheRowThatTheListsBottomCutsIsDrawnAndClickedButTakesNoLink)
{
    TDiagramFixture page;
    TQBWorkArea area(page.Diagram);
    area.resize(600, 400);
    TQBTable& emp = *page.Diagram.AddTable("EMP", QPoint(20, 20));
    TQBTable& dept = *page.Diagram.AddTable("DEPT", QPoint(300, 20));
    // Two whole rows and 8 pixels more: the third row shows its top 10 pixels, down to the list's inner edge.
    dept.SetHeight(dept.CaptionHeight + 2 * (dept.ItemHeight + 1) + 7 + 8);
    ASSERT_EQ(dept.VisibleRows, 2);
    // The row would start 20 + 1 + 2 * 17 = 55 pixels below the box's top. The box is 69 high and
    // its list ends 4 pixels before that, at 65, so 10 pixels of the row are left.
    EXPECT_EQ(dept.ItemRect(2).height(), 10);
    EXPECT_EQ(dept.ItemRect(2).top(), dept.Top + dept.CaptionHeight + 1 + 2 * (dept.ItemHeight + 1));
    EXPECT_EQ(dept.ItemAnchorRect(2), QRect(dept.Left, dept.ItemRect(2).top(), dept.Width, 10));
    emp.SetHeight(200);
    area.DiagramChanged();
    QWidget* view = area.viewport();
    const QPoint cut = area.FromDiagram(dept.ItemRect(2).center() + QPoint(20, 0));
    EXPECT_EQ(dept.ItemAt(area.ToDiagram(cut)), 2);
    QTest::mouseClick(view, Qt::LeftButton, {}, cut);
    EXPECT_EQ(dept.FocusedItem, 2);
    EXPECT_EQ(dept.TopIndex, 0) << "a click does not scroll";
    // LOC is text, as ENAME is, but a field dropped on the cut row links nothing.
    const int ename = emp.IndexOfItem(emp.FindItem("ENAME"));
    QTest::mousePress(view, Qt::LeftButton, {}, area.FromDiagram(emp.ItemRect(ename).center()));
    QTest::mouseMove(view, cut);
    // The types fit, so it is the cut that rules the row out as a target. A click on the same spot
    // focused it a moment ago.
    EXPECT_EQ(area.DropTarget(), nullptr);
    QTest::mouseRelease(view, Qt::LeftButton, {}, cut);
    EXPECT_EQ(page.Diagram.LinkCount(), 0);
}

TEST(Diagram, NavigationKeysMoveByRowsAndByTheShownRowsLessOne)
{
    std::vector<TQBFieldInfo> fields(size_t(10), TQBFieldInfo{"F", TFieldType::ftString});
    TQBTable table("T", fields);
    ASSERT_EQ(table.VisibleRows, 6);
    // Without a focused row the keys count from the top row.
    table.SetTopIndex(2);
    EXPECT_EQ(table.NavigationTarget(Qt::Key_Down), 3);
    // Left goes one row up, as Up does, here from the top row 2.
    EXPECT_EQ(table.NavigationTarget(Qt::Key_Left), 1);
    table.FocusItem(0);
    // A page is the 6 shown rows less one, so the row that was at the edge stays in sight: 0 + 5 =
    // 5, and from the last row back 9 - 5 = 4.
    EXPECT_EQ(table.NavigationTarget(Qt::Key_PageDown), 5);
    // -1 means that there is nowhere to go. It is given for a key that would stay on the focused
    // row, for a key that does not move, and for a box without rows.
    EXPECT_EQ(table.NavigationTarget(Qt::Key_Up), -1) << "the focused row already";
    EXPECT_EQ(table.NavigationTarget(Qt::Key_Home), -1);
    EXPECT_EQ(table.NavigationTarget(Qt::Key_Tab), -1);
    table.FocusItem(table.NavigationTarget(Qt::Key_End));
    EXPECT_EQ(table.FocusedItem, 9);
    // To show row 9 as the last of 6, the list has to begin at 9 - 5 = 4.
    EXPECT_EQ(table.TopIndex, 4) << "the last row is the last shown";
    EXPECT_EQ(table.NavigationTarget(Qt::Key_PageUp), 4);
    EXPECT_EQ(table.NavigationTarget(Qt::Key_PageDown), -1);
    const TQBTable empty("E", {});
    EXPECT_EQ(empty.NavigationTarget(Qt::Key_Down), -1);
    EXPECT_EQ(empty.Height, empty.CaptionHeight + 6);
}

TEST(WorkArea, CaptionButtonsAndChecksActWhenLetGoOverThemAndTheEdgeBesideABoxDoesNotResizeIt)
{
    TWorkAreaOfEmp shown;
    TDiagramFixture& page = shown.Page;
    TQBWorkArea& area = shown.Area;
    TQBTable& emp = shown.Emp;
    QWidget* view = area.viewport();
    const QPoint close = area.FromDiagram(emp.CloseButtonRect().center());
    const QPoint collapse = area.FromDiagram(emp.CollapseButtonRect().center());
    // Pressed on close, let go on collapse: nothing.
    QTest::mousePress(view, Qt::LeftButton, {}, close);
    EXPECT_EQ(page.Diagram.TableCount(), 1) << "not on the press";
    // The press on close is not carried over to the button on which the mouse is let go: press and
    // release have to be on the same one for either to act.
    QTest::mouseMove(view, collapse);
    QTest::mouseRelease(view, Qt::LeftButton, {}, collapse);
    EXPECT_EQ(page.Diagram.TableCount(), 1);
    EXPECT_TRUE(emp.Expanded);
    QTest::mousePress(view, Qt::LeftButton, {}, collapse);
    EXPECT_TRUE(emp.Expanded) << "not on the press";
    QTest::mouseRelease(view, Qt::LeftButton, {}, collapse);
    EXPECT_FALSE(emp.Expanded);
    QTest::mouseClick(view, Qt::LeftButton, {}, collapse);
    EXPECT_TRUE(emp.Expanded);
    // The buttons take the whole zone by its x: the slot at its left does nothing, and the close button reaches the
    // zone's right inside the border.
    const QRect zone = emp.ButtonZoneRect();
    QTest::mouseClick(view, Qt::LeftButton, {}, area.FromDiagram(QPoint(zone.left() + 5, zone.center().y())));
    EXPECT_EQ(page.Diagram.TableCount(), 1);
    EXPECT_TRUE(emp.Expanded);
    QTest::mouseClick(view, Qt::LeftButton, {}, area.FromDiagram(QPoint(zone.left() + 13, zone.top() + 2)));
    EXPECT_FALSE(emp.Expanded) << "left of the collapse glyph and above it";
    // 26 pixels into the zone still counts for collapse, and close begins at 27. Between the two
    // there is no pixel that does nothing.
    QTest::mouseClick(view, Qt::LeftButton, {}, area.FromDiagram(QPoint(zone.left() + 26, zone.center().y())));
    EXPECT_TRUE(emp.Expanded) << "between the two glyphs";
    // A click on a row's name focuses it, the pixel between two rows belonging to the lower one; a click below the
    // rows takes the focus away.
    const QRect tall = emp.Rect();
    // Makes the list two rows higher than its fields need, so that there is an empty place below
    // the last row to click on.
    emp.SetHeight(emp.CaptionHeight + (emp.ItemCount() + 2) * (emp.ItemHeight + 1) + 6);
    QTest::mouseClick(view, Qt::LeftButton, {}, area.FromDiagram(QPoint(emp.Left + 40, emp.ItemRect(1).bottom() + 1)));
    EXPECT_EQ(emp.FocusedItem, 2);
    QTest::mouseClick(view, Qt::LeftButton, {},
                      area.FromDiagram(QPoint(emp.Left + 40, emp.ItemRect(emp.ItemCount() - 1).bottom() + 5)));
    EXPECT_EQ(emp.FocusedItem, -1);
    // Back to the old height, since the resizing below is compared with the whole rectangle.
    emp.SetHeight(tall.height());

    // The pixel right of the box is outside it; three pixels inside its right edge take it.
    const QRect before = emp.Rect();
    const QPoint beside = area.FromDiagram(QPoint(emp.Left + emp.Width, emp.Top + 60));
    QTest::mousePress(view, Qt::LeftButton, {}, beside);
    QTest::mouseMove(view, beside + QPoint(30, 0));
    QTest::mouseRelease(view, Qt::LeftButton, {}, beside + QPoint(30, 0));
    EXPECT_EQ(emp.Rect(), before);
    // Left + Width is the first pixel outside, so 3 pixels less is the innermost one that still
    // takes hold of the edge.
    const QPoint inside = beside - QPoint(3, 0);
    QTest::mousePress(view, Qt::LeftButton, {}, inside);
    QTest::mouseMove(view, inside + QPoint(30, 0));
    QTest::mouseRelease(view, Qt::LeftButton, {}, inside + QPoint(30, 0));
    EXPECT_EQ(emp.Rect(), before.adjusted(0, 0, 30, 0));

    // A field's check box ticks when the mouse is let go on it, not when it went away.
    const QPoint check = area.FromDiagram(emp.CheckRect(1).center());
    QTest::mousePress(view, Qt::LeftButton, {}, check);
    EXPECT_FALSE(emp.Items[1]->Checked);
    QTest::mouseRelease(view, Qt::LeftButton, {}, check);
    EXPECT_TRUE(emp.Items[1]->Checked);
    QTest::mousePress(view, Qt::LeftButton, {}, check);
    // Let go 40 pixels lower, the press has no effect: the tick set before stays.
    QTest::mouseMove(view, check + QPoint(0, 40));
    QTest::mouseRelease(view, Qt::LeftButton, {}, check + QPoint(0, 40));
    EXPECT_TRUE(emp.Items[1]->Checked);
    // The box is as wide as a row is high: just right of it is the field's name.
    const QRect nameRow = emp.RowRect(2);
    // The first pixel after the check cell. The click one pixel further left, on the cell's last,
    // is the one that ticks.
    const QPoint beyond = area.FromDiagram(QPoint(nameRow.left() + emp.ItemHeight, nameRow.center().y()));
    QTest::mouseClick(view, Qt::LeftButton, {}, beyond);
    EXPECT_FALSE(emp.Items[2]->Checked);
    QTest::mouseClick(view, Qt::LeftButton, {}, beyond - QPoint(1, 0));
    EXPECT_TRUE(emp.Items[2]->Checked);
    // ... nor when it went along the row off the box.
    QTest::mousePress(view, Qt::LeftButton, {}, check);
    QTest::mouseMove(view, check + QPoint(40, 0));
    QTest::mouseRelease(view, Qt::LeftButton, {}, check + QPoint(40, 0));
    EXPECT_TRUE(emp.Items[1]->Checked);

    // Asked for again, because the box has grown by 30 pixels since the zone was first taken and
    // the zone goes with its right edge.
    const QRect wider = emp.ButtonZoneRect();
    QTest::mouseClick(view, Qt::LeftButton, {}, area.FromDiagram(QPoint(wider.left() + 38, wider.bottom())));
    EXPECT_EQ(page.Diagram.TableCount(), 0);
}

TEST(WorkArea, TabWalksThroughTheBoxesAndDeleteTakesAwayTheSelectedOne)
{
    TScriptedMessages messages;
    TDiagramFixture page;
    // The boxes are stacked in the order of the text, E at the bottom, then D, then B on top. The
    // walk below starts from this order.
    page.SetSQL("SELECT E.ENAME FROM EMP E INNER JOIN DEPT D ON (E.DEPTNO = D.DEPTNO), BONUS B");
    TQBWorkArea area(page.Diagram);
    area.resize(600, 400);
    area.show();
    area.setFocus();
    // With no box selected, Shift+Tab takes the one on top.
    QTest::keyClick(&area, Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_NE(area.FocusTable(), nullptr);
    EXPECT_EQ(area.FocusTable()->GetAliasOrName(), "B");
    QStringList walked;
    for (int i = 0; i < 4; ++i) {
        QTest::keyClick(&area, Qt::Key_Tab);
        walked << area.FocusTable()->GetAliasOrName();
    }
    // Tab takes the box at the bottom of the stack and puts it on top. From E, D, B it takes E,
    // which leaves D, B, E, then D, then B, and then E again, so the walk meets each box in turn.
    EXPECT_EQ(walked, QStringList({"E", "D", "B", "E"}));
    EXPECT_EQ(page.Diagram.Table(page.Diagram.TableCount() - 1), area.FocusTable()) << "the selected box lies on top";
    QTest::keyClick(&area, Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(area.FocusTable()->GetAliasOrName(), "B");
    // Shift+Tab takes the box just under the selected one, so two boxes alternate.
    QTest::keyClick(&area, Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(area.FocusTable()->GetAliasOrName(), "E");
    QTest::keyClick(&area, Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(area.FocusTable()->GetAliasOrName(), "B");

    // No answer has been scripted at this point: a box goes without a question, while the link
    // below is asked about.
    QTest::keyClick(&area, Qt::Key_Delete);
    EXPECT_EQ(page.Diagram.TableCount(), 2);
    EXPECT_EQ(Normal(page.Tree.GetSQL()), "SELECT E.ENAME FROM EMP E INNER JOIN DEPT D ON (E.DEPTNO = D.DEPTNO)");
    // The selected link goes after asking.
    page.Diagram.SelectLink(page.Diagram.Link(0));
    messages.Answers.push_back(ModalResult::No);
    QTest::keyClick(&area, Qt::Key_Delete);
    EXPECT_EQ(page.Diagram.LinkCount(), 1);
    messages.Answers.push_back(ModalResult::Yes);
    QTest::keyClick(&area, Qt::Key_Delete);
    EXPECT_EQ(page.Diagram.LinkCount(), 0);
    EXPECT_EQ(page.Diagram.TableCount(), 2);
}

TEST(WorkArea, OneObjectIsSelectedAtATime)
{
    TDiagramFixture page;
    page.SetSQL("SELECT E.ENAME FROM EMP E INNER JOIN DEPT D ON (E.DEPTNO = D.DEPTNO)");
    TQBWorkArea area(page.Diagram);
    area.resize(600, 400);
    TQBTable& emp = *page.Diagram.FindTable("E");
    TQBTable& dept = *page.Diagram.FindTable("D");
    emp.SetHeight(200);
    page.Diagram.MoveTable(emp, QPoint(20, 20));
    page.Diagram.MoveTable(dept, QPoint(300, 20));
    area.DiagramChanged();
    QWidget* view = area.viewport();
    TQBLink& link = *page.Diagram.Link(0);
    // The point is taken after both boxes were moved, as the line between them depends on where
    // they stand.
    const QPoint onLink = area.FromDiagram(MiddleOf(page.Diagram, link));
    QTest::mouseClick(view, Qt::LeftButton, {}, area.FromDiagram(emp.CaptionRect().center()));
    EXPECT_EQ(area.FocusTable(), &emp);
    EXPECT_TRUE(emp.Selected);
    QTest::mouseClick(view, Qt::LeftButton, {}, onLink);
    EXPECT_EQ(page.Diagram.SelectedLink(), &link);
    EXPECT_EQ(area.FocusTable(), nullptr);
    EXPECT_FALSE(emp.Selected);
    // A right click on a caption selects its box for the menu.
    const std::unique_ptr<QMenu> menu = area.PopupMenuAt(dept.CaptionRect().center());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(area.FocusTable(), &dept);
    EXPECT_EQ(page.Diagram.SelectedLink(), nullptr);
    EXPECT_EQ(area.PopupMenuAt(dept.CloseButtonRect().center()), nullptr) << "no menu on the caption's buttons";
    // Elsewhere on a box there is no menu, but the box is selected all the same.
    EXPECT_EQ(area.PopupMenuAt(emp.ItemRect(1).center()), nullptr);
    // PopupMenuAt selects what is under the point before it decides on a menu, so the selection
    // changes even where null comes back.
    EXPECT_EQ(area.FocusTable(), &emp);
    QTest::mouseClick(view, Qt::LeftButton, {}, area.FromDiagram(QPoint(250, 350)));
    EXPECT_EQ(area.FocusTable(), nullptr);
    // Deleted from its menu, the selected box leaves no selection behind.
    const std::unique_ptr<QMenu> deleting = area.PopupMenuAt(dept.CaptionRect().center());
    ASSERT_NE(deleting, nullptr);
    // Found by its object name, which does not depend on the caption or the place of the item in
    // the menu.
    deleting->findChild<QAction*>("actDeleteTable")->trigger();
    EXPECT_EQ(page.Diagram.FindTable("D"), nullptr);
    // The box that had the focus no longer exists. Null here means that the area keeps no pointer
    // to it.
    EXPECT_EQ(area.FocusTable(), nullptr);
}

TEST(Diagram, ABoxHintsWhatLiesUnderTheMouse)
{
    TDiagramFixture page;
    TQBTable& dept = *page.Diagram.AddTable("DEPT");
    const int dname = dept.IndexOfItem(dept.FindItem("DNAME"));
    EXPECT_EQ(dept.GetHint(dept.ItemRect(dname).center()), "DNAME (String)");
    EXPECT_EQ(dept.GetHint(dept.ItemRect(0).center()), "DEPTNO (Float)");
    // The pixel between two rows belongs to the lower one; below the last row, and on the borders, nothing is told.
    const int gap = dept.ItemRect(0).bottom() + 1;
    EXPECT_EQ(dept.GetHint(QPoint(dept.Left + 30, gap)), "DNAME (String)");
    // The pixel below the last row belongs to no row, unlike the one between two rows, since there
    // is no lower row to claim it.
    EXPECT_EQ(dept.GetHint(QPoint(dept.Left + 30, dept.ItemRect(2).bottom() + 1)), "");
    EXPECT_EQ(dept.GetHint(QPoint(dept.Left + 1, dept.Top + 10)), "");
    // The caption buttons tell what they do on the selected box only, across the button zone: an empty slot, then
    // collapse, then close.
    EXPECT_EQ(dept.GetHint(dept.CloseButtonRect().center()), "");
    dept.Selected = true;
    const QRect zone = dept.ButtonZoneRect();
    // X counts from the left of the zone. 0 to 12 is the empty slot, 13 to 26 collapse, and from
    // 27 on it is close.
    struct TCase {
        int X;
        const char* Hint;
    };
    for (const auto& [x, hint] :
         {TCase{0, ""}, TCase{12, ""}, TCase{13, "Collapse/Expand table"}, TCase{26, "Collapse/Expand table"},
          TCase{27, "Close table"}, TCase{38, "Close table"}})
        EXPECT_EQ(dept.GetHint(QPoint(zone.left() + x, zone.center().y())), hint) << x;
    EXPECT_EQ(dept.GetHint(dept.CloseButtonRect().center()), "Close table");
    EXPECT_EQ(dept.GetHint(dept.CollapseButtonRect().center()), "Collapse/Expand table");
    EXPECT_EQ(dept.GetHint(dept.SelectAllRect().center()), "Select all fields");
    // Some fields ticked: the square still ticks them all.
    page.Diagram.SetChecked(*dept.FindItem("DEPTNO"), true);
    // The hint tells what a click would do next. With one field of three ticked, that is still to
    // tick the rest.
    EXPECT_EQ(dept.GetHint(dept.SelectAllRect().center()), "Select all fields");
    page.Diagram.SetAllChecked(dept, true);
    EXPECT_EQ(dept.GetHint(dept.SelectAllRect().center()), "Unselect all fields");
    EXPECT_EQ(Normal(page.Tree.GetSQL()), "SELECT DEPT.DEPTNO, DEPT.DNAME, DEPT.LOC FROM DEPT");
}

TEST(Diagram, AProcedureListsItsColumnsThenItsParametersAndWritesTheirValues)
{
    TDiagramFixture page;
    TQBTable* proc = page.Diagram.AddTable("EMP_OF");
    ASSERT_NE(proc, nullptr);
    EXPECT_TRUE(proc->IsProcedure);
    ASSERT_EQ(proc->ItemCount(), 4);
    // The handler names the parameters first, but the box lists the columns first: EMPNO and ENAME
    // are rows 0 and 1, P_DEPTNO and P_JOB rows 2 and 3. Later tests address the parameters by
    // these numbers.
    EXPECT_EQ(proc->Items[0]->Name, "EMPNO");
    EXPECT_EQ(proc->Items[2]->Name, "P_DEPTNO");
    EXPECT_EQ(proc->Items[2]->Kind, 1);
    EXPECT_EQ(proc->CheckState(), 0) << "parameters take no part in the select-all box";
    page.Diagram.SetChecked(page.Item("EMP_OF", "ENAME"), true);
    // A parameter without a value is written as a bind variable of its own name, so the text is
    // complete before any value is given.
    EXPECT_EQ(Normal(page.Tree.GetSQL()), "SELECT EMP_OF.ENAME FROM EMP_OF(:P_DEPTNO, :P_JOB)");

    page.Diagram.SetParameter(page.Item("EMP_OF", "P_DEPTNO"), 10);
    page.Diagram.SetParameter(page.Item("EMP_OF", "P_JOB"), QString("CLERK's"));
    // For a parameter, the tick means that it has a value. The quote inside the string is doubled
    // in the text, as SQL asks for.
    EXPECT_TRUE(page.Item("EMP_OF", "P_DEPTNO").Checked);
    EXPECT_EQ(Normal(page.Tree.GetSQL()), "SELECT EMP_OF.ENAME FROM EMP_OF(10, 'CLERK''s')");
    EXPECT_EQ(proc->GetHint(proc->ItemRect(3).center()), "P_JOB (String)");
    // The select-all box ticks and unticks the columns only; the parameters keep their values.
    page.Diagram.SetAllChecked(*proc, true);
    // ENAME was ticked already and keeps its place. EMPNO is added after it, although it stands
    // above it in the box.
    EXPECT_EQ(Normal(page.Tree.GetSQL()), "SELECT EMP_OF.ENAME, EMP_OF.EMPNO FROM EMP_OF(10, 'CLERK''s')");
    page.Diagram.SetAllChecked(*proc, false);
    EXPECT_TRUE(page.Item("EMP_OF", "P_DEPTNO").Checked);
    EXPECT_TRUE(page.Item("EMP_OF", "P_JOB").Checked);
    EXPECT_FALSE(Normal(page.Tree.GetSQL()).contains("ENAME"));
    EXPECT_TRUE(Normal(page.Tree.GetSQL()).endsWith("FROM EMP_OF(10, 'CLERK''s')"));
    // Ticked again so that the text read next has a column whose tick can be checked, next to
    // EMPNO, which has to stay without one.
    page.Diagram.SetChecked(page.Item("EMP_OF", "ENAME"), true);

    // Read again, the values stand in their parameters' places and the columns are ticked; parameters are not.
    const QString text = page.Tree.GetSQL();
    // Reading puts 10 back into P_DEPTNO by its position, as the text carries no names. The
    // parameters have to be in the order in which the handler gives them.
    page.SetSQL(text);
    TQBTable* again = page.Diagram.FindTable("EMP_OF");
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->IsProcedure);
    EXPECT_EQ(page.Item("EMP_OF", "P_DEPTNO").Value.toInt(), 10);
    EXPECT_TRUE(page.Item("EMP_OF", "P_JOB").Checked);
    EXPECT_TRUE(page.Item("EMP_OF", "ENAME").Checked);
    EXPECT_FALSE(page.Item("EMP_OF", "EMPNO").Checked);
    EXPECT_EQ(page.Tree.GetSQL(), text);

    // A value taken away binds the parameter by its name again; NULL is a value.
    page.Diagram.SetParameter(page.Item("EMP_OF", "P_DEPTNO"), QVariant());
    // A QVariant of a type but without a content is valid and null, and is written as NULL. The
    // one built without a type in the line before is not valid, and that takes the value away.
    page.Diagram.SetParameter(page.Item("EMP_OF", "P_JOB"), QVariant(QMetaType::fromType<QString>()));
    EXPECT_FALSE(page.Item("EMP_OF", "P_DEPTNO").Checked);
    EXPECT_EQ(Normal(page.Tree.GetSQL()), "SELECT EMP_OF.ENAME FROM EMP_OF(:P_DEPTNO, NULL)");
}

TEST(WorkArea, AParameterRowAsksItsValueByMouseAndKeyboard)
{
    TDiagramFixture page;
    TQBWorkArea area(page.Diagram);
    area.resize(600, 400);
    QStringList asked;
    // Takes the place of the input box. It counts the questions by the names it was asked for,
    // gives 20 the first time and an invalid value after that, and the true it returns means that
    // the answer is to be used.
    area.OnEnterProcParameter = [&](const TQBTable&, const TQBListItem& parameter, QVariant& value, QWidget*) {
        asked << parameter.Name;
        value = asked.size() == 1 ? QVariant(20) : QVariant();
        return true;
    };
    TQBTable* proc = page.Diagram.AddTable("EMP_OF");
    area.DiagramChanged();
    area.show();
    // Row 2 is P_DEPTNO. A click on the check cell of a parameter asks for its value instead of
    // just ticking it, and the tick follows from the answer.
    QTest::mouseClick(area.viewport(), Qt::LeftButton, {}, area.FromDiagram(proc->CheckRect(2).center()));
    EXPECT_EQ(asked, QStringList{"P_DEPTNO"});
    EXPECT_TRUE(page.Item("EMP_OF", "P_DEPTNO").Checked);
    EXPECT_EQ(Normal(page.Tree.GetSQL()), "SELECT * FROM EMP_OF(20, :P_JOB)");
    // Space on the focused parameter asks again; the answer takes the value away.
    QTest::keyClick(&area, Qt::Key_Space);
    EXPECT_EQ(asked, (QStringList{"P_DEPTNO", "P_DEPTNO"}));
    EXPECT_FALSE(page.Item("EMP_OF", "P_DEPTNO").Checked);
    // A refusal changes nothing.
    area.OnEnterProcParameter = [](const TQBTable&, const TQBListItem&, QVariant&, QWidget*) { return false; };
    QTest::mouseDClick(area.viewport(), Qt::LeftButton, {}, area.FromDiagram(proc->ItemRect(3).center()));
    // The second parameter is still bound by its name, so the double click on row 3 asked, was
    // refused, and changed nothing.
    EXPECT_EQ(Normal(page.Tree.GetSQL()), "SELECT * FROM EMP_OF(:P_DEPTNO, :P_JOB)");
}

TEST(WorkArea, ALinksPropertyCommandOpensItsDialogWhoseOkAloneChangesTheJoin)
{
    TJoinOnTheWorkArea page;
    TQBWorkArea& area = page.Area;
    const QPoint middle = MiddleOf(page.Diagram, *page.Diagram.Link(0));
    // Refused first, accepted second: both rounds use the same link, and the dialog has to find an
    // inner join each time. The other way round the second round would start from a right join.
    for (const bool accepted : {false, true}) {
        TDialogScript dialogs;
        // Set up before the command is triggered, because the dialog holds up the trigger until it
        // is closed. The script works inside it and then ends it.
        dialogs.Expect<TQBLinkPropertiesDialog>([accepted](TDriver& ui) {
            auto& dialog = dynamic_cast<TQBLinkPropertiesDialog&>(ui.Window());
            EXPECT_FALSE(dialog.chLeftOuter->isChecked());
            dialog.chRightOuter->click();
            accepted ? dialog.accept() : dialog.reject();
        });
        std::unique_ptr<QMenu> menu = area.PopupMenuAt(middle);
        ASSERT_NE(menu, nullptr);
        // The last item of a link's menu is "Property". The script is checked right after it, to
        // be sure that a dialog did open.
        menu->actions().back()->trigger();
        EXPECT_TRUE(dialogs.IsDone());
        EXPECT_EQ(Normal(page.Tree.GetSQL()),
                  accepted ? "SELECT E.ENAME, D.DNAME FROM EMP E RIGHT OUTER JOIN DEPT D ON (E.DEPTNO = D.DEPTNO)"
                           : "SELECT E.ENAME, D.DNAME FROM EMP E INNER JOIN DEPT D ON (E.DEPTNO = D.DEPTNO)");
    }
}

TEST(WorkArea, AParameterIsAskedInAnInputBoxByDefaultWhereNullAndNothingHaveTheirMeaning)
{
    TDiagramFixture page;
    TQBWorkArea area(page.Diagram);
    area.resize(600, 400);
    TQBTable* proc = page.Diagram.AddTable("EMP_OF");
    area.DiagramChanged();
    area.show();
    QString shown;
    // Clicks the check cell of P_DEPTNO, answers the box that opens, and gives back the text that
    // follows. Without an answer the box is cancelled.
    const auto ask = [&](const std::optional<QString>& answer) {
        TDialogScript dialogs;
        dialogs.Expect<QInputDialog>([&](TDriver& ui) {
            auto& input = dynamic_cast<QInputDialog&>(ui.Window());
            EXPECT_EQ(input.labelText(), "EMP_OF.P_DEPTNO (Integer):");
            // Read before the answer is typed in, so shown holds the value the box opened with.
            // That is the result of the call before, which is why it lags one behind.
            shown = input.textValue();
            if (answer) {
                input.setTextValue(*answer);
                input.accept();
            } else {
                input.reject();
            }
        });
        QTest::mouseClick(area.viewport(), Qt::LeftButton, {}, area.FromDiagram(proc->CheckRect(2).center()));
        EXPECT_TRUE(dialogs.IsDone());
        return Normal(page.Tree.GetSQL());
    };
    EXPECT_EQ(ask("20"), "SELECT * FROM EMP_OF(20, :P_JOB)");
    EXPECT_EQ(shown, "");
    EXPECT_EQ(ask(std::nullopt), "SELECT * FROM EMP_OF(20, :P_JOB)") << "a cancelled box changes nothing";
    EXPECT_EQ(shown, "20");
    // The blanks around the word and its case do not matter: it stands for the value NULL and not
    // for a string.
    EXPECT_EQ(ask(" null "), "SELECT * FROM EMP_OF(NULL, :P_JOB)");
    // An emptied box takes the value away, and the parameter goes back to its bind variable. That
    // makes it different from NULL, and from cancelling, which keeps the value.
    EXPECT_EQ(ask(""), "SELECT * FROM EMP_OF(:P_DEPTNO, :P_JOB)");
    EXPECT_EQ(shown, "NULL");
}

TEST(WorkArea, TheObjectStyleDrawsTheFramesAndButtonsOfTheBoxes)
{
    TDiagramFixture page;
    TQBWorkArea area(page.Diagram);
    area.resize(400, 300);
    TQBTable* emp = page.Diagram.AddTable("EMP", QPoint(20, 20));
    area.DiagramChanged();
    // Starts from a fresh style each time and applies one change, so two pictures differ by that
    // change and not by what an earlier one set.
    const auto picture = [&](const std::function<void(TQBStyle&)>& change) {
        TQBStyle style;
        style.TableStyle = TQBTableStyle::qtsStandard;
        change(style);
        area.Style = style;
        return area.viewport()->grab().toImage();
    };
    const QImage flat = picture([](TQBStyle&) {});
    const QImage raised = picture([](TQBStyle& style) { style.ObjectStyle.Flat = false; });
    const QImage sunken = picture([](TQBStyle& style) {
        style.ObjectStyle.Flat = false;
        style.ObjectStyle.BorderKind = TQBBorderKind::qbkSunken;
    });
    const QImage buttons = picture([](TQBStyle& style) { style.ObjectStyle.FlatButtons = false; });
    const QImage themed = picture([](TQBStyle& style) { style.TableStyle = TQBTableStyle::qtsXPStyle; });
    // The outermost pixel of the frame at its top left. A frame of one line, a raised one and a
    // sunken one have to give it different colours.
    const QPoint corner = area.FromDiagram(QPoint(emp->Left, emp->Top));
    EXPECT_NE(flat.pixelColor(corner), raised.pixelColor(corner)) << "a flat frame is one line";
    EXPECT_NE(raised.pixelColor(corner), sunken.pixelColor(corner)) << "light over dark, or dark over light";
    const QRect close(area.FromDiagram(emp->CloseButtonRect().topLeft()), emp->CloseButtonRect().size());
    EXPECT_NE(flat.copy(close), buttons.copy(close)) << "buttons at rest are raised unless they are flat";
    // A flat button at rest is gray all round; a raised one white at its top and left, gray at its bottom and right.
    const QColor gray(128, 128, 128);
    EXPECT_EQ(flat.pixelColor(close.topLeft()), gray);
    EXPECT_EQ(flat.pixelColor(close.bottomRight()), gray);
    // One pixel down and then one across from the corner: the raised button's light edges are
    // checked along its left and its top.
    EXPECT_EQ(buttons.pixelColor(close.topLeft() + QPoint(0, 1)), QColor(Qt::white));
    EXPECT_EQ(buttons.pixelColor(close.topLeft() + QPoint(1, 0)), QColor(Qt::white));
    EXPECT_EQ(buttons.pixelColor(close.bottomRight()), gray);
    const QRect caption(area.FromDiagram(emp->CaptionRect().topLeft()), emp->CaptionRect().size());
    EXPECT_NE(flat.copy(caption), themed.copy(caption)) << "the desktop style draws the caption";

    // A click on the slot left of the buttons holds none of them: the flat button under the mouse turns hot after it.
    picture([](TQBStyle&) {});
    area.show();
    // The first 13 pixels of the zone are the empty slot, so a click 1 pixel into it selects the
    // box without pressing a button.
    const QRect zone = emp->ButtonZoneRect();
    QTest::mouseClick(area.viewport(), Qt::LeftButton, {},
                      area.FromDiagram(QPoint(zone.left() + 1, zone.center().y())));
    ASSERT_TRUE(emp->Selected);
    QTest::mouseMove(area.viewport(), area.FromDiagram(emp->CloseButtonRect().center()));
    // HotButton gives the rectangle of the button under the mouse. If the click before had left a
    // button held, the one under the mouse would not turn hot.
    EXPECT_EQ(area.HotButton(), emp->CloseButtonRect());
    EXPECT_EQ(area.viewport()->grab().toImage().pixelColor(close.topLeft() + QPoint(1, 0)), QColor(Qt::white));
}

TEST(Diagram, AnAggregateOfTheSelectListTargetsTheColumnItIsTakenOf)
{
    TDiagramFixture page;
    // An argument that is no plain column goes by its text.
    page.SetSQL("SELECT COUNT(*), MAX(E.SAL), SUM(NVL(E.COMM, 0)), UPPER(E.ENAME), E.JOB FROM EMP E");
    QStringList sources;
    for (const TQBDataValues::TRow& row : TQBDataValues(page.Diagram).Rows())
        sources << row.Source;
    // For an aggregate the source is its argument: E.SAL for MAX, and the whole text of the NVL
    // call for SUM. UPPER is a function of one row and no aggregate, so it stays whole.
    EXPECT_EQ(sources, QStringList({"*", "E.SAL", "NVL(E.COMM, 0)", "UPPER(E.ENAME)", "E.JOB"}));
}

TEST(Diagram, ARowIsFoundByTheIdentifierRuleOfTheModel)
{
    TDiagramFixture page;
    TQBTable& emp = *page.Diagram.AddTable("EMP");
    // Oracle's model compares names in their case, and again without quotes.
    EXPECT_EQ(emp.FindItem("\"ENAME\""), emp.Items[1].get());
    // The case has to match here, since the name is compared as it stands. The next check shows
    // that a shorter name does not match by its beginning either.
    EXPECT_EQ(emp.FindItem("ename"), nullptr);
    EXPECT_EQ(emp.FindItem("ENAM"), nullptr);
    // An unquoted name of a text stands for its upper case, and so finds its row.
    page.SetSQL("select e.ename from emp e");
    // The text is in lower case throughout, and the row is still found: unquoted names are taken
    // as upper case when a text is read, before the box is asked for them.
    EXPECT_TRUE(page.Item("E", "ENAME").Checked);
    // Built directly and not by a diagram, so it has no model to ask for the rule of the names.
    // The quotes are then part of the name and the quoted one is not found.
    const TQBTable alone("EMP", SampleColumns()["EMP"]);
    EXPECT_EQ(alone.FindItem("ENAME"), alone.Items[1].get());
    EXPECT_EQ(alone.FindItem("\"ENAME\""), nullptr) << "a box of no diagram compares exactly";
}

TEST(LinkProperties, WithoutAFullJoinTheDialogsBoxesUntickEachOther)
{
    TDiagramFixture page;
    page.SetSQL("SELECT E.ENAME FROM EMP E INNER JOIN DEPT D ON (E.DEPTNO = D.DEPTNO)");
    // Switched before the dialog is built, as the properties it is given take over at that moment
    // whether a full join is allowed.
    SetUseAnsiJoin(static_cast<TQBOracleSelectParser&>(page.Tree.Main()), false);
    TQBLinkPropertiesDialog dialog(TQBLinkProperties(page.Diagram, *page.Diagram.Link(0)));
    // Each box clicked clears the other, whichever comes first.
    dialog.chLeftOuter->click();
    dialog.chRightOuter->click();
    EXPECT_FALSE(dialog.chLeftOuter->isChecked());
    EXPECT_TRUE(dialog.chRightOuter->isChecked());
    dialog.chLeftOuter->click();
    EXPECT_TRUE(dialog.chLeftOuter->isChecked());
    EXPECT_FALSE(dialog.chRightOuter->isChecked());
    // The properties are asked of the dialog after the last click, so they have to follow the
    // boxes without an OK.
    EXPECT_EQ(dialog.Properties().JoinKind(), qjkLeft);
}

TEST(LinkProperties, ClearingABoxGivesUpTheRowsOfItsTableOnly)
{
    // From a full join, giving up EMP leaves the rows of DEPT kept, which is a RIGHT join with EMP
    // written first, and giving up DEPT leaves a LEFT one. From a one-sided join, clearing its one
    // box gives INNER.
    const struct {
        const char* Join;
        const char* Clear; // the table whose box the user clears
        const char* Written;
    } cases[] = {
        {"LEFT OUTER", "EMP", "INNER"},
        {"RIGHT OUTER", "DEPT", "INNER"},
        {"FULL OUTER", "EMP", "RIGHT OUTER"},
        {"FULL OUTER", "DEPT", "LEFT OUTER"},
    };
    for (const auto& entry : cases) {
        TDiagramFixture page;
        page.SetSQL(QString("SELECT E.ENAME FROM EMP E %1 JOIN DEPT D ON (E.DEPTNO = D.DEPTNO)").arg(entry.Join));
        ASSERT_EQ(page.Diagram.LinkCount(), 1) << entry.Join;
        TQBLink& link = *page.Diagram.Link(0);
        TQBLinkProperties properties(page.Diagram, link);
        // The box is found by the table in its caption, so the test does not depend on which table
        // is shown on the left.
        if (properties.LeftOuterCaption == QString("Include all from ") + entry.Clear)
            properties.SetLeftOuter(false);
        else
            properties.SetRightOuter(false);
        properties.Apply(page.Diagram, link);
        EXPECT_EQ(Normal(page.Tree.GetSQL()),
                  QString("SELECT E.ENAME FROM EMP E %1 JOIN DEPT D ON (E.DEPTNO = D.DEPTNO)").arg(entry.Written))
            << entry.Join << " clearing " << entry.Clear;
    }
}

TEST(WorkArea, SpaceTicksTheFirstRowOfATableToo)
{
    TWorkAreaOfEmp shown;
    TQBWorkArea& area = shown.Area;
    TQBTable& emp = shown.Emp;
    emp.FocusItem(0);
    area.setFocus();
    // Makes sure that the tick comes from the key, and that the row was not ticked already.
    ASSERT_FALSE(emp.Items[0]->Checked);
    QTest::keyClick(&area, Qt::Key_Space);
    EXPECT_TRUE(emp.Items[0]->Checked) << emp.Items[0]->Name.toStdString();
}

TEST(WorkArea, EachKeyThatTicksTheFocusedFieldUnticksItAgain)
{
    // The three keys are tried on separate diagrams, so a tick left by one cannot pass for the
    // work of the next.
    for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter}) {
        TDiagramFixture page;
        TQBWorkArea area(page.Diagram);
        area.resize(600, 400);
        TQBTable& emp = *page.Diagram.AddTable("EMP");
        area.DiagramChanged();
        emp.FocusItem(emp.IndexOfItem(emp.FindItem("SAL")));
        area.setFocus();
        QTest::keyClick(&area, key);
        EXPECT_EQ(Normal(page.Tree.GetSQL()), "SELECT EMP.SAL FROM EMP") << key;
        QTest::keyClick(&area, key);
        EXPECT_FALSE(emp.FindItem("SAL")->Checked) << key;
        // With nothing ticked the select list is written as *, so the text shows that the tick
        // went from the model and not just from the box.
        EXPECT_EQ(Normal(page.Tree.GetSQL()), "SELECT * FROM EMP") << key;
    }
}

TEST(WorkArea, TheSearchByKeysGoesOnAfterBackspaceAndStartsWithADigitToo)
{
    TDiagramFixture page;
    // Names chosen to share their first letters, to start with a digit, and to be in lower case,
    // which the sample schema does not offer.
    page.Diagram.OnGetTableFields = [](const QString& /*name*/, std::vector<TQBFieldInfo>& fields) {
        for (const char* name : {"EMPNO", "ENAME", "2ND_NAME", "X9", "mgr"})
            fields.push_back({name, TFieldType::ftString});
        return true;
    };
    TQBWorkArea area(page.Diagram);
    area.resize(600, 400);
    area.show();
    TQBTable& table = *page.Diagram.AddTable("STAFF");
    area.DiagramChanged();
    area.setFocus();
    // Starts on a row that none of the searches looks for, so a focus on EMPNO has to come from
    // the typing.
    table.FocusItem(table.IndexOfItem(table.FindItem("X9")));
    const auto focused = [&] { return table.Items[size_t(table.FocusedItem)]->Name; };
    QTest::keyClicks(&area, "em");
    EXPECT_EQ(focused(), "EMPNO");
    // Backspace takes the last letter back and the search goes on from what is left.
    QTest::keyClick(&area, Qt::Key_Backspace);
    QTest::keyClicks(&area, "n");
    // "em" less its last letter is "e", and with "n" it becomes "en", which no longer fits EMPNO.
    // Had Backspace ended the search, "n" alone would have found no row.
    EXPECT_EQ(focused(), "ENAME");
    QTest::keyClick(&area, Qt::Key_Escape);
    QTest::keyClicks(&area, "2");
    EXPECT_EQ(focused(), "2ND_NAME");
    // A click ends the search: the next letter starts a new one.
    QTest::mouseClick(area.viewport(), Qt::LeftButton, {},
                      area.FromDiagram(table.ItemRect(table.IndexOfItem(table.FindItem("X9"))).center()));
    EXPECT_EQ(focused(), "X9");
    QTest::keyClicks(&area, "e");
    // Had the click not ended the search, the letter would have been added to the "2" typed
    // before, and no name starts with "2e".
    EXPECT_EQ(focused(), "EMPNO");
    // The letters find a name in any case.
    QTest::keyClick(&area, Qt::Key_Escape);
    QTest::keyClicks(&area, "MG");
    EXPECT_EQ(focused(), "mgr");
}

TEST(WorkArea, TheSelectAllBoxTicksEveryFieldUnlessAllAreTicked)
{
    TShownTable page("DEPT");
    TQBWorkArea& area = page.Area;
    TQBTable& dept = page.Table;
    // One field is ticked beforehand, so the first click meets a box that is partly ticked.
    page.Diagram.SetChecked(page.Item("DEPT", "LOC"), true);
    const QPoint box = area.FromDiagram(dept.SelectAllRect().center());
    QTest::mouseClick(area.viewport(), Qt::LeftButton, {}, box);
    // LOC stays first because it was ticked first, and the missing fields follow in the order of
    // the rows.
    EXPECT_EQ(Normal(page.Tree.GetSQL()), "SELECT DEPT.LOC, DEPT.DEPTNO, DEPT.DNAME FROM DEPT");
    QTest::mouseClick(area.viewport(), Qt::LeftButton, {}, box);
    EXPECT_EQ(Normal(page.Tree.GetSQL()), "SELECT * FROM DEPT");
    QTest::mouseClick(area.viewport(), Qt::LeftButton, {}, box);
    // 2 is the state in which all fields are ticked. The third click starts from none at all, so
    // the square ticks them from there as well as from some.
    EXPECT_EQ(dept.CheckState(), 2);
}
