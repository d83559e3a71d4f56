/*
 * Drives a query builder page with mouse events and SQL texts, then checks the statement it
 * writes, its tables and links, and the places of its boxes. Each test makes its own TSamplePage,
 * whose callback answers the page's requests for columns from the sandbox database. RowPoint turns
 * field names into places to press, and Reread passes texts through the model so that the order of
 * tables doesn't decide a comparison. Boxes are looked up by name again after a text is set or a
 * step undone.
 */
#include "querybuilder/control/query_page.h"
#include "querybuilder/oracle/oracle_dialect.h"
#include "sandbox/support/sandbox_database.h"
#include "support/testing.h"

#include <QTest>

using namespace quillon;
using namespace quillon::test;

namespace {

/// The columns of a table of the sample schema, as the host reads them from the dictionary.
bool SampleFields(const TSandboxDatabase& sandbox, const QString& table, std::vector<TQBFieldInfo>& fields)
{
    // Oracle keeps unquoted names in upper case, so "emp" has to be looked up as EMP. Quotes are
    // doubled because the name goes inside a literal: A'B becomes A''B.
    QString quoted = table.toUpper();
    quoted.replace(u'\'', QStringLiteral("''"));
    const QList<QStringList> rows = sandbox.Rows(
        "select column_name, data_type from user_tab_columns where table_name = '" + quoted + "' order by column_id");
    // A table without columns in the dictionary counts as unknown, and the list is left as it
    // came.
    if (rows.isEmpty())
        return false;
    // Column types missing from this map are passed on as strings.
    static const QHash<QString, TFieldType> types{
        {"NUMBER", TFieldType::ftFloat}, {"VARCHAR2", TFieldType::ftString}, {"DATE", TFieldType::ftDateTime}};
    for (const QStringList& row : rows)
        fields.push_back({row.value(0), types.value(row.value(1), TFieldType::ftString)});
    return true;
}

// Gives the centre of a field's row in viewport coordinates, which the mouse events need, while
// ItemRect is in diagram coordinates. The field must belong to the table.
QPoint RowPoint(TQBWorkArea& area, TQBTable& table, const QString& field)
{
    return area.FromDiagram(table.ItemRect(table.IndexOfItem(table.FindItem(field))).center());
}

/// One page of a statement whose tables the sample schema describes.
struct TSamplePage {
    // The order of these members matters: the page is built on the tree, and its callback reads
    // the sandbox, so both are made before the page and destroyed after it.
    const TSandboxDatabase Sandbox;
    TQBQueryTree Tree{OracleParserFactory(qbooUseAnsiJoin)};
    TCustomQueryBuilder Page{Tree};

    TSamplePage()
    {
        Page.SetOnGetTableFields([this](const QString& name, std::vector<TQBFieldInfo>& fields) {
            return SampleFields(Sandbox, name, fields);
        });
    }
};

/// The text as the model writes it after reading it; the model may put the tables in another order than drawn.
QString Reread(const QString& sql)
{
    // Uses the same join option as TSamplePage, so both sides of a comparison are written in one
    // style.
    TQBQueryTree tree(OracleParserFactory(qbooUseAnsiJoin));
    tree.SetSQL(sql);
    return tree.GetSQL();
}

} // namespace

TEST(QueryPage, DrawsThreeSampleTablesByMouseAndRedrawsAnEditedText)
{
    TSamplePage sample;
    TCustomQueryBuilder& page = sample.Page;
    page.resize(900, 500);
    EXPECT_EQ(page.QueryName, "Query 1");
    int changes = 0;
    QObject::connect(&page, &TCustomQueryBuilder::SQLChanged, [&] { ++changes; });

    TQBDiagram& diagram = page.Diagram();
    TQBTable* emp = diagram.AddTable("EMP", QPoint(20, 20));
    TQBTable* dept = diagram.AddTable("DEPT", QPoint(300, 20));
    TQBTable* bonus = diagram.AddTable("BONUS", QPoint(300, 220));
    ASSERT_TRUE(emp && dept && bonus);
    // Tall enough to show every row.
    emp->SetHeight(200);
    page.WorkArea()->DiagramChanged();
    QWidget* view = page.WorkArea()->viewport();

    QTest::mousePress(view, Qt::LeftButton, {}, RowPoint(*page.WorkArea(), *emp, "DEPTNO"));
    QTest::mouseMove(view, RowPoint(*page.WorkArea(), *dept, "DEPTNO"));
    QTest::mouseRelease(view, Qt::LeftButton, {}, RowPoint(*page.WorkArea(), *dept, "DEPTNO"));
    // This drag starts at BONUS and ends at EMP, yet the expected join still puts EMP on the left.
    QTest::mousePress(view, Qt::LeftButton, {}, RowPoint(*page.WorkArea(), *bonus, "ENAME"));
    QTest::mouseMove(view, RowPoint(*page.WorkArea(), *emp, "ENAME"));
    QTest::mouseRelease(view, Qt::LeftButton, {}, RowPoint(*page.WorkArea(), *emp, "ENAME"));
    const int ename = emp->IndexOfItem(emp->FindItem("ENAME"));
    QTest::mouseClick(view, Qt::LeftButton, {}, page.WorkArea()->FromDiagram(emp->CheckRect(ename).center()));
    EXPECT_EQ(diagram.LinkCount(), 2);
    // Two links and one tick make three changes; adding the tables may signal too, hence no exact
    // count.
    EXPECT_GE(changes, 3);
    const QString drawn =
        "SELECT\r\n  EMP.ENAME\r\nFROM\r\n  EMP\r\n  INNER JOIN DEPT ON (EMP.DEPTNO = DEPT.DEPTNO)\r\n"
        "  INNER JOIN BONUS ON (EMP.ENAME = BONUS.ENAME)";
    EXPECT_EQ(NormalizeText(page.GetSQL()), NormalizeText(drawn));
    EXPECT_NO_THROW(sample.Sandbox.Rows(page.GetSQL())) << "the drawn text runs";

    // The text edited and set again: the diagram is drawn from it, the boxes where they were.
    const QRect deptPlace = dept->Rect();
    QString edited = page.GetSQL();
    // The line break in the pattern picks out the select list, since EMP.ENAME also stands in the
    // join to BONUS.
    edited.replace("EMP.ENAME\r\nFROM", "EMP.ENAME, DEPT.LOC\r\nFROM");
    page.SetSQL(edited);
    ASSERT_EQ(diagram.TableCount(), 3);
    EXPECT_EQ(diagram.FindTable("DEPT")->Rect(), deptPlace);
    EXPECT_TRUE(diagram.FindTable("DEPT")->FindItem("LOC")->Checked);
    EXPECT_EQ(diagram.LinkCount(), 2);
    EXPECT_EQ(NormalizeText(page.GetSQL()), NormalizeText(edited));

    // A refused text throws and also empties the diagram, from three tables to none.
    EXPECT_THROW(page.SetSQL("SELECT FROM WHERE"), EQBParserError);
    EXPECT_EQ(diagram.TableCount(), 0);
    page.SetSQL("SELECT ENAME FROM EMP");
    EXPECT_EQ(diagram.TableCount(), 1) << "the page works on after a refused text";
}

TEST(QueryPage, UndoTakesBackTicksLinksMovesAndTextsAndRedoDoesThemAgain)
{
    TSamplePage sample;
    TCustomQueryBuilder& page = sample.Page;
    page.resize(900, 500);
    TQBDiagram& diagram = page.Diagram();
    EXPECT_FALSE(page.CanUndo());

    diagram.AddTable("EMP", QPoint(20, 20));
    diagram.AddTable("DEPT", QPoint(300, 20));
    TQBTable* emp = diagram.FindTable("EMP");
    TQBTable* dept = diagram.FindTable("DEPT");
    // Tall enough to show every row.
    emp->SetHeight(200);
    page.WorkArea()->DiagramChanged();
    QWidget* view = page.WorkArea()->viewport();
    // The select-all box ticks every field in one step.
    QTest::mouseClick(view, Qt::LeftButton, {}, page.WorkArea()->FromDiagram(dept->SelectAllRect().center()));
    QTest::mousePress(view, Qt::LeftButton, {}, RowPoint(*page.WorkArea(), *emp, "DEPTNO"));
    QTest::mouseMove(view, RowPoint(*page.WorkArea(), *dept, "DEPTNO"));
    QTest::mouseRelease(view, Qt::LeftButton, {}, RowPoint(*page.WorkArea(), *dept, "DEPTNO"));
    // The box is dragged by its caption, 50 to the right and 100 down.
    const QPoint grip = page.WorkArea()->FromDiagram(dept->CaptionRect().center());
    QTest::mousePress(view, Qt::LeftButton, {}, grip);
    QTest::mouseMove(view, grip + QPoint(50, 100));
    QTest::mouseRelease(view, Qt::LeftButton, {}, grip + QPoint(50, 100));
    const QString linked = page.GetSQL();
    const QRect moved = diagram.FindTable("DEPT")->Rect();

    // Steps come back newest first, and a whole drag is one step. The move changes no SQL, so the
    // text still equals the linked one.
    page.Undo(); // the move
    EXPECT_EQ(diagram.FindTable("DEPT")->Rect().topLeft(), QPoint(300, 20));
    EXPECT_EQ(Reread(page.GetSQL()), Reread(linked));
    page.Undo(); // the link
    EXPECT_EQ(diagram.LinkCount(), 0);
    EXPECT_EQ(Reread(page.GetSQL()), Reread("SELECT DEPT.DEPTNO, DEPT.DNAME, DEPT.LOC FROM EMP, DEPT"));
    page.Undo(); // the select-all box
    // With no field ticked the select list is written as *.
    EXPECT_EQ(Reread(page.GetSQL()), Reread("SELECT * FROM EMP, DEPT"));
    page.Redo();
    page.Redo();
    page.Redo();
    EXPECT_FALSE(page.CanRedo());
    EXPECT_EQ(Reread(page.GetSQL()), Reread(linked));
    EXPECT_EQ(diagram.FindTable("DEPT")->Rect(), moved);

    page.SetSQL("SELECT ENAME FROM EMP");
    page.Undo();
    EXPECT_EQ(Reread(page.GetSQL()), Reread(linked)) << "a text set is a step as well";
    EXPECT_EQ(diagram.FindTable("DEPT")->Rect(), moved);
    // Adding the tables was recorded as well, so undoing to the start leaves an empty diagram.
    while (page.CanUndo())
        page.Undo();
    EXPECT_EQ(diagram.TableCount(), 0);
}

TEST(QueryPage, AnEditAfterAnUndoLeavesNothingToRedo)
{
    TSamplePage sample;
    TCustomQueryBuilder& page = sample.Page;
    page.SetSQL("SELECT EMP.ENAME FROM EMP");
    page.SetSQL("SELECT EMP.SAL FROM EMP");
    page.Undo();
    ASSERT_TRUE(page.CanRedo());
    // The undo left ENAME current with SAL to redo; setting JOB drops SAL.
    page.SetSQL("SELECT EMP.JOB FROM EMP");
    EXPECT_FALSE(page.CanRedo());
    // With nothing to redo the call changes nothing, so JOB stays.
    page.Redo();
    EXPECT_EQ(Reread(page.GetSQL()), Reread("SELECT EMP.JOB FROM EMP"));
    // The step before JOB is ENAME, not the dropped SAL.
    page.Undo();
    EXPECT_EQ(Reread(page.GetSQL()), Reread("SELECT EMP.ENAME FROM EMP"));
}
