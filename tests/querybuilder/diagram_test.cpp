#include "querybuilder/control/work_area.h"
#include "querybuilder/model/query_tree.h"
#include "querybuilder/oracle/oracle_dialect.h"
#include "support/testing.h"

#include <QTest>

using namespace quillon;

namespace {

// The columns of the sample schema's tables that the tests draw.
const QHash<QString, std::vector<TQBFieldInfo>>& SampleColumns()
{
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
    };
    return columns;
}

struct TDiagramFixture {
    TQBQueryTree Tree{OracleParserFactory(qbooUseAnsiJoin)};
    TQBDiagram Diagram{Tree.Main()};
    int Changes = 0;

    TDiagramFixture()
    {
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
        Tree.SetSQL(sql);
        Diagram.Build();
    }
    TQBListItem& Item(const QString& table, const QString& field)
    {
        TQBListItem* item = Diagram.FindTable(table)->FindItem(field);
        EXPECT_NE(item, nullptr) << table.toStdString() << "." << field.toStdString();
        return *item;
    }
};

QString Normal(const QString& sql)
{
    return NormalizeText(sql);
}

} // namespace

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
    EXPECT_EQ(page.Diagram.AddTable("NO_SUCH_TABLE"), nullptr);

    page.Diagram.SetChecked(page.Item("EMP", "ENAME"), true);
    page.Diagram.SetChecked(page.Item("DEPT", "DNAME"), true);
    ASSERT_NE(page.Diagram.AddLink(page.Item("EMP", "DEPTNO"), page.Item("DEPT", "DEPTNO")), nullptr);
    ASSERT_NE(page.Diagram.AddLink(page.Item("BONUS", "ENAME"), page.Item("EMP", "ENAME")), nullptr);
    EXPECT_EQ(page.Diagram.AddLink(page.Item("DEPT", "DEPTNO"), page.Item("EMP", "DEPTNO")), nullptr)
        << "the same link drawn the other way round";
    EXPECT_EQ(Normal(page.Tree.GetSQL()),
              "SELECT EMP.ENAME, DEPT.DNAME FROM EMP INNER JOIN DEPT ON (EMP.DEPTNO = DEPT.DEPTNO) "
              "INNER JOIN BONUS ON (BONUS.ENAME = EMP.ENAME)");

    // What was drawn comes back from the text.
    page.SetSQL(page.Tree.GetSQL());
    EXPECT_EQ(page.Diagram.TableCount(), 3);
    EXPECT_EQ(page.Diagram.LinkCount(), 2);
    EXPECT_TRUE(page.Item("EMP", "ENAME").Checked);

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
    EXPECT_FALSE(manager->Alias.isEmpty());
    EXPECT_NE(manager->GetAliasOrName(), "EMP");
    page.Diagram.SetChecked(*manager->FindItem("ENAME"), true);
    EXPECT_TRUE(
        Normal(page.Tree.GetSQL()).startsWith("SELECT " + manager->Alias + ".ENAME FROM EMP, EMP " + manager->Alias));
}

TEST(Diagram, LinksJoinOnlyFieldsOfTypesThatFit)
{
    struct TCase {
        TFieldType A, B;
        bool Fit;
    } const cases[] = {
        {TFieldType::ftFloat, TFieldType::ftInteger, true},  {TFieldType::ftString, TFieldType::ftWideString, true},
        {TFieldType::ftDate, TFieldType::ftDate, true},      {TFieldType::ftString, TFieldType::ftInteger, false},
        {TFieldType::ftDate, TFieldType::ftDateTime, false},
    };
    for (const TCase& entry : cases)
        EXPECT_EQ(LinkFieldTypesFit(entry.A, entry.B), entry.Fit) << int(entry.A) << " " << int(entry.B);

    TDiagramFixture page;
    page.Diagram.AddTable("EMP");
    page.Diagram.AddTable("DEPT");
    EXPECT_FALSE(page.Diagram.CanLink(page.Item("EMP", "ENAME"), page.Item("DEPT", "DEPTNO")));
    EXPECT_FALSE(page.Diagram.CanLink(page.Item("EMP", "EMPNO"), page.Item("EMP", "MGR"))) << "one table";
    page.Diagram.CheckLinkFieldsType = false;
    EXPECT_TRUE(page.Diagram.CanLink(page.Item("EMP", "ENAME"), page.Item("DEPT", "DEPTNO")));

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
    const QRect before = dept.Rect();
    page.SetSQL("SELECT E.JOB FROM EMP E INNER JOIN DEPT D ON (E.DEPTNO = D.DEPTNO)");
    EXPECT_EQ(page.Diagram.FindTable("D")->Rect(), before);
    page.Diagram.MoveTable(*page.Diagram.FindTable("D"), QPoint(-20, -5));
    EXPECT_EQ(page.Diagram.FindTable("D")->Rect().topLeft(), QPoint(0, 0));
}

TEST(Diagram, TheTopRowStaysInsideTheList)
{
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
        table.VisibleRows = entry.Visible;
        table.SetTopIndex(entry.Asked);
        EXPECT_EQ(table.TopIndex, entry.TopIndex) << entry.Rows << " rows, " << entry.Asked;
    }
}

TEST(Diagram, ARowAnchorsAtItsBoxEdgeAndFollowsScrollingAndCollapse)
{
    std::vector<TQBFieldInfo> fields(size_t(20), TQBFieldInfo{"F", TFieldType::ftString});
    TQBTable table("T", fields);
    table.Left = 50;
    table.Top = 40;
    const int rowHeight = table.ItemHeight + 1;
    EXPECT_EQ(table.ItemAnchor(1, true).x(), 150);
    EXPECT_EQ(table.ItemAnchor(1, false).x(), 50);
    EXPECT_EQ(table.ItemAnchor(2, false).y() - table.ItemAnchor(1, false).y(), rowHeight);
    EXPECT_EQ(table.ItemAt(table.ItemAnchor(3, false) + QPoint(10, 0)), 3);
    table.SetTopIndex(5);
    EXPECT_TRUE(table.ItemRect(1).isEmpty());
    EXPECT_EQ(table.ItemAnchor(1, false).y(), table.Top + table.CaptionHeight + TQBTable::Indent);
    table.Expanded = false;
    EXPECT_EQ(table.ItemAnchor(7, false).y(), table.Top + table.CaptionHeight / 2);
    EXPECT_EQ(table.ItemAt(QPoint(60, 70)), -1);
}

TEST(Diagram, NamesTheFieldTypes)
{
    EXPECT_EQ(GetDataTypeName(TFieldType::ftString), "String");
    EXPECT_EQ(GetDataTypeName(TFieldType::ftFloat), "Float");
    EXPECT_EQ(GetDataTypeName(TFieldType::ftDateTime), "DateTime");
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
    area.DiagramChanged();
    QWidget* view = area.viewport();
    const auto rowPoint = [&](TQBTable& table, const QString& field) {
        return area.FromDiagram(table.ItemRect(table.IndexOfItem(table.FindItem(field))).center());
    };

    // A string column dropped on a number is refused; a number on a number links.
    QTest::mousePress(view, Qt::LeftButton, {}, rowPoint(emp, "ENAME"));
    QTest::mouseMove(view, rowPoint(dept, "DEPTNO"));
    EXPECT_EQ(area.DropTarget(), nullptr);
    QTest::mouseRelease(view, Qt::LeftButton, {}, rowPoint(dept, "DEPTNO"));
    EXPECT_EQ(page.Diagram.LinkCount(), 0);
    QTest::mousePress(view, Qt::LeftButton, {}, rowPoint(emp, "DEPTNO"));
    QTest::mouseMove(view, rowPoint(dept, "DEPTNO"));
    EXPECT_EQ(area.DropTarget(), dept.FindItem("DEPTNO"));
    QTest::mouseRelease(view, Qt::LeftButton, {}, rowPoint(dept, "DEPTNO"));
    ASSERT_EQ(page.Diagram.LinkCount(), 1);

    const int dname = dept.IndexOfItem(dept.FindItem("DNAME"));
    QTest::mouseClick(view, Qt::LeftButton, {}, area.FromDiagram(dept.CheckRect(dname).center()));
    EXPECT_TRUE(dept.FindItem("DNAME")->Checked);
    EXPECT_EQ(Normal(page.Tree.GetSQL()), "SELECT DEPT.DNAME FROM EMP INNER JOIN DEPT ON (EMP.DEPTNO = DEPT.DEPTNO)");

    const QPoint grip = area.FromDiagram(emp.CaptionRect().center());
    QTest::mousePress(view, Qt::LeftButton, {}, grip);
    QTest::mouseMove(view, grip + QPoint(40, 60));
    QTest::mouseRelease(view, Qt::LeftButton, {}, grip + QPoint(40, 60));
    EXPECT_EQ(QPoint(emp.Left, emp.Top), QPoint(10 + 40, 10 + 60));

    QTest::mouseClick(view, Qt::LeftButton, {}, area.FromDiagram(emp.CloseButtonRect().center()));
    EXPECT_EQ(page.Diagram.TableCount(), 1);
    EXPECT_EQ(page.Diagram.LinkCount(), 0);
    EXPECT_EQ(Normal(page.Tree.GetSQL()), "SELECT DEPT.DNAME FROM DEPT");
}
