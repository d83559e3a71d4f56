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
    QString quoted = table.toUpper();
    quoted.replace(u'\'', QStringLiteral("''"));
    const QList<QStringList> rows = sandbox.Rows(
        "select column_name, data_type from user_tab_columns where table_name = '" + quoted + "' order by column_id");
    if (rows.isEmpty())
        return false;
    static const QHash<QString, TFieldType> types{
        {"NUMBER", TFieldType::ftFloat}, {"VARCHAR2", TFieldType::ftString}, {"DATE", TFieldType::ftDateTime}};
    for (const QStringList& row : rows)
        fields.push_back({row.value(0), types.value(row.value(1), TFieldType::ftString)});
    return true;
}

QPoint RowPoint(TQBWorkArea& area, TQBTable& table, const QString& field)
{
    return area.FromDiagram(table.ItemRect(table.IndexOfItem(table.FindItem(field))).center());
}

} // namespace

TEST(QueryPage, DrawsThreeSampleTablesByMouseAndRedrawsAnEditedText)
{
    const TSandboxDatabase sandbox;
    TQBQueryTree tree(OracleParserFactory(qbooUseAnsiJoin));
    TCustomQueryBuilder page(tree);
    page.SetOnGetTableFields(
        [&](const QString& name, std::vector<TQBFieldInfo>& fields) { return SampleFields(sandbox, name, fields); });
    page.resize(900, 500);
    EXPECT_EQ(page.QueryName, "Query 1");
    int changes = 0;
    QObject::connect(&page, &TCustomQueryBuilder::SQLChanged, [&] { ++changes; });

    TQBDiagram& diagram = page.Diagram();
    TQBTable* emp = diagram.AddTable("EMP", QPoint(20, 20));
    TQBTable* dept = diagram.AddTable("DEPT", QPoint(300, 20));
    TQBTable* bonus = diagram.AddTable("BONUS", QPoint(300, 220));
    ASSERT_TRUE(emp && dept && bonus);
    page.WorkArea()->DiagramChanged();
    QWidget* view = page.WorkArea()->viewport();

    QTest::mousePress(view, Qt::LeftButton, {}, RowPoint(*page.WorkArea(), *emp, "DEPTNO"));
    QTest::mouseMove(view, RowPoint(*page.WorkArea(), *dept, "DEPTNO"));
    QTest::mouseRelease(view, Qt::LeftButton, {}, RowPoint(*page.WorkArea(), *dept, "DEPTNO"));
    QTest::mousePress(view, Qt::LeftButton, {}, RowPoint(*page.WorkArea(), *bonus, "ENAME"));
    QTest::mouseMove(view, RowPoint(*page.WorkArea(), *emp, "ENAME"));
    QTest::mouseRelease(view, Qt::LeftButton, {}, RowPoint(*page.WorkArea(), *emp, "ENAME"));
    const int ename = emp->IndexOfItem(emp->FindItem("ENAME"));
    QTest::mouseClick(view, Qt::LeftButton, {}, page.WorkArea()->FromDiagram(emp->CheckRect(ename).center()));
    EXPECT_EQ(diagram.LinkCount(), 2);
    EXPECT_GE(changes, 3);
    const QString drawn =
        "SELECT\r\n  EMP.ENAME\r\nFROM\r\n  EMP\r\n  INNER JOIN DEPT ON (EMP.DEPTNO = DEPT.DEPTNO)\r\n"
        "  INNER JOIN BONUS ON (BONUS.ENAME = EMP.ENAME)";
    EXPECT_EQ(NormalizeText(page.GetSQL()), NormalizeText(drawn));
    EXPECT_NO_THROW(sandbox.Rows(page.GetSQL())) << "the drawn text runs";

    // The text edited and set again: the diagram is drawn from it, the boxes where they were.
    const QRect deptPlace = dept->Rect();
    QString edited = page.GetSQL();
    edited.replace("EMP.ENAME\r\nFROM", "EMP.ENAME, DEPT.LOC\r\nFROM");
    page.SetSQL(edited);
    ASSERT_EQ(diagram.TableCount(), 3);
    EXPECT_EQ(diagram.FindTable("DEPT")->Rect(), deptPlace);
    EXPECT_TRUE(diagram.FindTable("DEPT")->FindItem("LOC")->Checked);
    EXPECT_EQ(diagram.LinkCount(), 2);
    EXPECT_EQ(NormalizeText(page.GetSQL()), NormalizeText(edited));

    EXPECT_THROW(page.SetSQL("SELECT FROM WHERE"), EQBParserError);
    EXPECT_EQ(diagram.TableCount(), 0);
    page.SetSQL("SELECT ENAME FROM EMP");
    EXPECT_EQ(diagram.TableCount(), 1) << "the page works on after a refused text";
}
