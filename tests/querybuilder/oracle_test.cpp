/*
 * Checks how statements in Oracle syntax are read into a query tree and written back as text. Most
 * tests go through Rewrite, which makes a fresh tree for each statement, so nothing carries over
 * from one check to the next; tests that look at the model between reading and writing hold a
 * TQBQueryTree of their own. Expected text is compared byte for byte, with its \r\n line ends and
 * indents, or after NormalizeText where the layout is beside the point. The first test also runs
 * the statements in a sandbox database, so that it compares their rows as well as their text.
 */
#include "querybuilder/oracle/oracle_dialect.h"
#include "sandbox/support/sandbox_database.h"
#include "support/testing.h"

using namespace quillon;
using namespace quillon::test;

namespace {

// Reads and writes in one step. No error handler is set, so a statement that cannot be read leaves
// as an exception. The options decide the form of the joins: with 0 an outer join becomes a (+)
// condition in WHERE, with qbooUseAnsiJoin a JOIN clause.
QString Rewrite(const QString& sql, TQBOracleOptions options = 0)
{
    TQBQueryTree tree(OracleParserFactory(options));
    tree.SetSQL(sql);
    return tree.GetSQL();
}

} // namespace

TEST(OracleDialect, TurnsOuterJoinSignsIntoJoinsAndBack)
{
    // The sign marks DEPT as the side that may be missing, so EMP keeps all its rows and the join
    // is a left one.
    const QString sql = "select e.ename, d.dname from emp e, dept d where e.deptno = d.deptno(+)";
    TQBQueryTree tree(OracleParserFactory());
    tree.SetSQL(sql);
    ASSERT_EQ(tree.Main().Joins->Count(), 1);
    EXPECT_EQ(tree.Main().Joins->Items(0)->JoinKind, qjkLeft);
    // The only condition has become the join. Had it stayed here as well, it would be written
    // twice.
    EXPECT_TRUE(tree.Main().Where->IsEmpty());

    const QString plain = Rewrite(sql);
    EXPECT_EQ(
        plain,
        "SELECT \r\n  E.ENAME,\r\n  D.DNAME\r\nFROM\r\n  EMP E,\r\n  DEPT D\r\nWHERE\r\n  E.DEPTNO = D.DEPTNO (+)\r\n");
    const QString ansi = Rewrite(sql, qbooUseAnsiJoin);
    EXPECT_EQ(
        ansi,
        "SELECT \r\n  E.ENAME,\r\n  D.DNAME\r\nFROM\r\n  EMP E\r\n  LEFT OUTER JOIN DEPT D ON (E.DEPTNO = D.DEPTNO)\r\n");
    // Each form is read under the other option, which shows that both texts lead to the same
    // joins.
    EXPECT_EQ(Rewrite(ansi), plain);
    EXPECT_EQ(Rewrite(plain, qbooUseAnsiJoin), ansi);

    TSandboxDatabase sandbox;
    auto expected = sandbox.Rows(sql);
    // The statements have no ORDER BY, so the database may return their rows in any order; both
    // sides are sorted before they are compared.
    std::sort(expected.begin(), expected.end());
    for (const QString& text : {plain, ansi}) {
        auto rows = sandbox.Rows(text);
        std::sort(rows.begin(), rows.end());
        EXPECT_EQ(rows, expected) << text;
    }
    // The count also guards the loop above, which would accept three results that are equally
    // empty.
    EXPECT_EQ(expected.size(), 14); // every employee
}

TEST(OracleDialect, KeepsConditionsThatAreNoJoins)
{
    // Alternatives keep all their conditions; joins added to them go after the bracketed list.
    EXPECT_EQ(Rewrite("select e.ename from emp e, dept d where e.deptno = d.deptno or e.sal > 5000"),
              "SELECT \r\n  E.ENAME\r\nFROM\r\n  EMP E,\r\n  DEPT D\r\nWHERE\r\n  E.DEPTNO = D.DEPTNO OR \r\n"
              "  E.SAL > 5000\r\n");
    // Here the equality stands under AND at the top level, so it is taken out as a join and
    // written last. The bracketed alternatives and the BETWEEN, which compares with two columns,
    // stay conditions.
    EXPECT_THAT(Rewrite("select e.ename from emp e, dept d, salgrade s where e.deptno = d.deptno and (e.sal < 1 or "
                        "e.sal > 9) and e.sal between s.losal and s.hisal"),
                Contains("WHERE\r\n  (E.SAL < 1 OR \r\n  E.SAL > 9) AND \r\n  E.SAL BETWEEN S.LOSAL AND "
                         "S.HISAL AND\r\n  E.DEPTNO = D.DEPTNO\r\n"));
    TQBQueryTree any(OracleParserFactory());
    any.SetSQL("select e.ename from emp e, dept d where e.deptno = d.deptno(+) or e.sal > 1");
    any.Main().Where->GroupKind = qgkAny;
    // Reading left both alternatives in WHERE, so a join has to be added by hand. The list then
    // needs brackets: AND binds tighter than OR, and without them the join would restrict only
    // E.SAL > 1.
    any.Main().Joins->Add();
    // Index 0 is the new join only because reading the statement made none.
    TQBJoinDef& join = *any.Main().Joins->Items(0);
    join.SetLeftTableRef("E");
    join.SetRightTableRef("D");
    join.LeftField = join.RightField = "DEPTNO";
    join.JoinKind = qjkInner;
    EXPECT_THAT(any.GetSQL(), Contains("WHERE\r\n  (E.DEPTNO = D.DEPTNO (+) OR \r\n  E.SAL > 1) AND\r\n"
                                       "  E.DEPTNO = D.DEPTNO\r\n"));
}

TEST(OracleDialect, KeepsTheSignOfAConditionThatStaysInWhere)
{
    // The sign on either side of the condition.
    for (const auto& [condition, written] : {std::pair{"d.loc(+) = 'TARTU'", "D.LOC (+) = 'TARTU'"},
                                             std::pair{"'TARTU' = d.loc(+)", "'TARTU' = D.LOC (+)"}}) {
        // The condition on LOC compares with a constant and has no second table that a join could
        // name, so it stays a condition. The equality of the DEPTNO columns is read first but
        // written last, since joins follow the list.
        const QString sql = QStringLiteral("select e.ename from emp e, dept d where e.deptno = d.deptno(+) and ") +
                            condition;
        const QString expected = QStringLiteral("WHERE\r\n  ") + written + " AND\r\n  E.DEPTNO = D.DEPTNO (+)\r\n";
        EXPECT_THAT(Rewrite(sql), Contains(expected)) << condition;
        // Beside a JOIN clause Oracle refuses the sign, so the joins stay in WHERE.
        EXPECT_THAT(Rewrite(sql, qbooUseAnsiJoin), Contains(expected)) << condition;
    }
}

TEST(OracleDialect, AColumnNamesItsTableWithOrWithoutTheSchemaButNotByAnotherSchema)
{
    // Both spellings find the one table of the FROM list, and both columns are written with its
    // full name.
    EXPECT_EQ(NormalizeText(Rewrite("select emp.ename, hr.emp.sal from hr.emp")),
              "SELECT HR.EMP.ENAME, HR.EMP.SAL FROM HR.EMP");
    // A table of another schema is another table, which the query takes in.
    EXPECT_EQ(NormalizeText(Rewrite("select scott.emp.ename from hr.emp")),
              "SELECT SCOTT.EMP.ENAME FROM HR.EMP, SCOTT.EMP");
}

TEST(OracleDialect, AnInsertWithoutColumnsTakesTheHostsQuotedColumnAsItIsNamed)
{
    TQBQueryTree tree(OracleParserFactory());
    // Supplies the columns that the statement does not list. It has to be set before SetSQL,
    // because the values are matched to columns while the text is read. The quotes around Note are
    // taken off in the model and put back in the text, since the name has small letters.
    tree.OnTableColumns = [](const QString&) { return QStringList{"EMPNO", "\"Note\""}; };
    tree.SetSQL("insert into emp values (1, 'x')");
    EXPECT_EQ(tree.Main().Tables->Items(0)->Fields->Items(1)->Name, "Note");
    EXPECT_EQ(NormalizeText(tree.GetSQL()), "INSERT INTO EMP( EMPNO, \"Note\") VALUES( 1, 'x')");
}

TEST(OracleDialect, KeepsTheJoinsOfJoinClausesBesideConvertedConditions)
{
    // The ON conditions of an outer join stay; a WHERE condition beside it stays in WHERE.
    const QString outer = "select e.ename from emp e left join dept d on e.deptno = d.deptno, salgrade s where e.sal = "
                          "s.losal";
    TQBQueryTree tree(OracleParserFactory(qbooUseAnsiJoin));
    tree.SetSQL(outer);
    // Only the written JOIN counts; a converted E.SAL = S.LOSAL would have made a second one.
    ASSERT_EQ(tree.Main().Joins->Count(), 1);
    EXPECT_EQ(tree.Main().Where->Count(), 1);
    EXPECT_THAT(tree.GetSQL(), Contains("LEFT OUTER JOIN DEPT D ON (E.DEPTNO = D.DEPTNO)"));

    // Beside inner joins, converted ones are added.
    TQBQueryTree inner(OracleParserFactory(qbooUseAnsiJoin));
    inner.SetSQL("select e.ename from emp e join dept d on e.deptno = d.deptno, salgrade s where e.sal = s.losal");
    // One join comes from the JOIN clause and one from the WHERE condition, which leaves WHERE
    // empty.
    EXPECT_EQ(inner.Main().Joins->Count(), 2);
    EXPECT_TRUE(inner.Main().Where->IsEmpty());
}

TEST(OracleDialect, WritesAFullJoinAsAJoinClause)
{
    // This holds without qbooUseAnsiJoin too: Oracle does not accept (+) on both sides of a
    // condition, so a full join has no form in WHERE.
    const QString expected = "  EMP E\r\n  FULL OUTER JOIN DEPT D ON (E.DEPTNO = D.DEPTNO)\r\n";
    EXPECT_THAT(Rewrite("select e.ename from emp e full outer join dept d on e.deptno = d.deptno"), Contains(expected));
}

TEST(OracleDialect, WritesAConditionInTheOrderItWasRead)
{
    // The joined table stands on the left of the condition. Swapping the sides but keeping the
    // operator would change the result: with 10 in DEPT and 20 in EMP, 10 < 20 holds and 20 < 10
    // does not.
    const QString written = Rewrite("select e.ename from emp e join dept d on d.deptno < e.deptno");
    EXPECT_THAT(written, Contains("WHERE\r\n  D.DEPTNO < E.DEPTNO\r\n"));
    // The sign follows the optional table, DEPT, and not the side of the condition.
    EXPECT_THAT(Rewrite("select e.ename from emp e left join dept d on d.deptno = e.deptno"),
                Contains("WHERE\r\n  D.DEPTNO (+) = E.DEPTNO\r\n"));
}

TEST(OracleDialect, ReadsAndWritesTheRowLimit)
{
    TQBQueryTree tree(OracleParserFactory());
    tree.SetSQL("SELECT * FROM EMP FETCH FIRST 5 ROWS ONLY");
    EXPECT_EQ(tree.GetSQL(), "SELECT \r\n  *\r\nFROM\r\n  EMP\r\nFETCH FIRST 5 ROWS ONLY\r\n");
    tree.Main().Clear();
    // The cast is unchecked and holds only because the tree's parsers come from
    // OracleParserFactory. Clear has to reset the limit, or the next statement would be written
    // with the old one.
    EXPECT_EQ(static_cast<TQBOracleSelectParser&>(tree.Main()).Options.RowLimit, 0);
    EXPECT_EQ(Rewrite("select ename from emp order by sal desc fetch first 2 rows only"),
              "SELECT \r\n  ENAME\r\nFROM\r\n  EMP\r\nORDER BY\r\n  SAL DESC\r\nFETCH FIRST 2 ROWS ONLY\r\n");
    // NEXT and ROW are read as other spellings of FIRST and ROWS, and one spelling is written for
    // them all.
    EXPECT_EQ(Rewrite("select ename from emp fetch next 1 row only"),
              "SELECT \r\n  ENAME\r\nFROM\r\n  EMP\r\nFETCH FIRST 1 ROWS ONLY\r\n");
    // A limit of no rows would be written without its clause, as all rows: it is refused, like any it cannot hold.
    for (const char* unheld : {"SELECT * FROM EMP FETCH FIRST 0 ROWS ONLY",
                               "SELECT * FROM EMP FETCH FIRST 'A' ROWS ONLY", "SELECT * FROM EMP FETCH FIRST 2 ROWS"})
        EXPECT_THROW(tree.SetSQL(unheld), EQBParserError) << unheld;
}

TEST(OracleDialect, WritesLiteralsOfItsOwnAndQuotedNamesBackByteForByte)
{
    for (const auto& [read, written] : {
             // Around the literals the text is put in order: a becomes A and || gets a blank on
             // each side, while the prefixes q and n stay small. The apostrophe in [it's] must not
             // end its literal, and the bracket in <(> must not count as an open one.
             std::pair{"q'[it's]'||a", "q'[it's]' || A"},
             std::pair{"q'<(>'||q'!.!'", "q'<(>' || q'!.!'"},
             std::pair{"n'(' || \"Mixed\" || 'x'", "n'(' || \"Mixed\" || 'x'"},
             std::pair{":\"my var\" + :v", ":\"my var\" + :V"},
         }) {
        EXPECT_EQ(Rewrite(QStringLiteral("select %1 as x from t").arg(QString::fromUtf8(read))),
                  QStringLiteral("SELECT \r\n  %1 AS X\r\nFROM\r\n  T\r\n").arg(QString::fromUtf8(written)))
            << read;
    }
    EXPECT_EQ(Rewrite("select a from t where b = :\"my var\" and c = q'[it's]'"),
              "SELECT \r\n  A\r\nFROM\r\n  T\r\nWHERE\r\n  B = :\"my var\" AND \r\n  C = q'[it's]'\r\n");
}

TEST(OracleDialect, AnErrorAfterALiteralOfItsOwnIsPlacedByTheLinesTheLiteralSpans)
{
    for (const auto& [sql, line, position] : {
             std::tuple{"select q'[a]', n'b' from t where = 1", 1, 34},
             std::tuple{"select q'[a\r\nb]' x\r\nfrom t where = 1", 3, 14},
             std::tuple{"select n'a\nbc' x from t where = 1", 2, 20},
         }) {
        TQBQueryTree tree(OracleParserFactory());
        try {
            tree.SetSQL(sql);
            // Reached only when SetSQL did not throw; without it a statement read by mistake would
            // pass unnoticed.
            ADD_FAILURE() << "read without error: " << sql;
        } catch (const EQBParserError& error) {
            EXPECT_EQ(error.Token, "=") << sql;
            EXPECT_EQ(error.Line, line) << sql;
            EXPECT_EQ(error.Position, position) << sql;
        }
    }
}

TEST(OracleDialect, AFunctionWithoutArgumentsIsWrittenWithoutBrackets)
{
    // Oracle calls such functions without brackets; the other dialects write empty ones.
    EXPECT_EQ(Rewrite("select sysdate, upper(ename) from emp"),
              "SELECT \r\n  sysdate AS FIELD_1,\r\n  upper(ENAME) AS FIELD_2\r\nFROM\r\n  EMP\r\n");
    // A tree made without a factory reads the generic dialect, which also leaves the case of name
    // and t alone.
    TQBQueryTree tree;
    tree.SetSQL("select now(), upper(name) from t");
    EXPECT_EQ(tree.GetSQL(), "SELECT \r\n  now() AS FIELD_1,\r\n  upper(name) AS FIELD_2\r\nFROM\r\n  t\r\n");
}

TEST(OracleDialect, UpperCasesUnquotedNamesAndQuotesTheOthers)
{
    // "ID" loses its quotes because the bare name means the same column, while "Id" would become
    // another one without them. The $ needs no quotes.
    EXPECT_EQ(Rewrite("select ename, \"Id\", \"ID\", v$x from emp"),
              "SELECT \r\n  ENAME,\r\n  \"Id\",\r\n  ID,\r\n  V$X\r\nFROM\r\n  EMP\r\n");
    // Both spellings of the inequality are written as !=, unlike in the generic dialect, which
    // keeps <> as the operator.
    EXPECT_EQ(Rewrite("select a from t where b != 1 and c <> 2"),
              "SELECT \r\n  A\r\nFROM\r\n  T\r\nWHERE\r\n  B != 1 AND \r\n  C != 2\r\n");
}

// The schema is put in capitals first and quoted after that, so admin becomes "ADMIN". The quotes
// are for the keyword alone: the table T stays bare, and "Mixed" keeps its letters.
TEST(OracleDialect, ASchemaSpelledLikeAKeywordNamesTheSameSchemaWhenWrittenBack)
{
    // Bare, "admin" is the schema ADMIN: written back quoted in small letters it would name another one.
    for (const auto& [sql, target] :
         {std::pair{"delete from admin.t where a = 1", "DELETE\r\nFROM\r\n  \"ADMIN\".T\r\n"},
          {"update size.t set a = 1", "UPDATE\r\n  \"SIZE\".T\r\n"},
          {"insert into admin.\"Mixed\" (a) values (1)", "INSERT INTO\r\n  \"ADMIN\".\"Mixed\"("}})
        EXPECT_TRUE(Rewrite(sql).startsWith(target)) << sql << "\n" << Rewrite(sql).toStdString();
}

TEST(OracleDialect, WritesADerivedTableInAJoinWithItsConditionsAndClauses)
{
    // The inner SELECT is laid out from the first column, like an outer one, and its alias follows
    // the closing bracket. The condition on LOC compares with a constant, so it stays in WHERE
    // beside the join.
    EXPECT_EQ(
        Rewrite("select d.dname, t.total from dept d join (select deptno, sum(sal) total from emp group by "
                "deptno) t on t.deptno = d.deptno where d.loc <> 'X' order by 1",
                qbooUseAnsiJoin),
        "SELECT \r\n  D.DNAME,\r\n  T.TOTAL\r\nFROM\r\n  DEPT D\r\n  INNER JOIN (SELECT \r\n  DEPTNO,\r\n  sum(SAL) AS "
        "TOTAL\r\nFROM\r\n  EMP\r\nGROUP BY\r\n  DEPTNO\r\n) T ON (T.DEPTNO = D.DEPTNO)\r\nWHERE\r\n  D.LOC != "
        "'X'\r\nORDER BY\r\n  1\r\n");
}

TEST(OracleDialect, AQuotedColumnStaysQuotedInEveryClauseAndAHavingGroupsThePlainColumns)
{
    // A mixed-case column is another column than its upper-case spelling, wherever the statement names it; the
    // GROUP BY list that the builder adds for an aggregate, or for a HAVING condition alone, names it the same way.
    EXPECT_EQ(Rewrite("select e.\"Name\", count(*) n from emp e where e.\"Name\" like 'A%' order by e.\"Name\" desc"),
              "SELECT \r\n  E.\"Name\",\r\n  count(*) AS N\r\nFROM\r\n  EMP E\r\nWHERE\r\n  E.\"Name\" LIKE 'A%'\r\n"
              "GROUP BY\r\n  E.\"Name\"\r\nORDER BY\r\n  E.\"Name\" DESC\r\n");
    EXPECT_EQ(Rewrite("select e.\"Name\" from emp e having count(*) > 1"),
              "SELECT \r\n  E.\"Name\"\r\nFROM\r\n  EMP E\r\nGROUP BY\r\n  E.\"Name\"\r\nHAVING\r\n  count(*) > 1\r\n");
    // So does one that leads an expression, in the select list and in a condition.
    const QString written = Rewrite("select \"Sal\" * 12 as y, \"Sal\" from emp where \"Sal\" + 1 > 2");
    // The search is case-sensitive, so a name changed to "SAL" or SAL would not be found.
    for (const char* part : {"\"Sal\" * 12 AS Y", "\"Sal\" + 1 > 2"})
        EXPECT_TRUE(written.contains(part)) << part << "\n" << written.toStdString();
}

TEST(OracleDialect, AJoinInWhereNamesATableWithoutAliasByItsNameAndFollowsTheListAndTheBrackets)
{
    // Without an alias the table's own name stands before the columns, also in the join and with
    // its sign.
    EXPECT_EQ(Rewrite("select emp.ename, dept.dname from emp, dept where emp.deptno = dept.deptno(+)"),
              "SELECT \r\n  EMP.ENAME,\r\n  DEPT.DNAME\r\nFROM\r\n  EMP,\r\n  DEPT\r\nWHERE\r\n"
              "  EMP.DEPTNO = DEPT.DEPTNO (+)\r\n");
    // A list of conditions that all must hold takes the joins with AND and no brackets.
    const QString sql =
        "select e.ename from emp e, dept d where e.deptno = d.deptno(+) and e.sal > 1000 and e.comm is null";
    // The expected text tells two separators apart: AND with a blank behind it between the
    // conditions of the list, and AND without one before the joins.
    EXPECT_THAT(Rewrite(sql), Contains("WHERE\r\n  E.SAL > 1000 AND \r\n  E.COMM IS NULL AND\r\n"
                                       "  E.DEPTNO = D.DEPTNO (+)\r\n"));
    // A call of a function of the dialect is grouped by as it is written.
    EXPECT_THAT(Rewrite("select upper(ename) u, count(*) n from emp"), Contains("GROUP BY\r\n  UPPER(ENAME)\r\n"));
    // Every condition in brackets, the joins too, when the format asks for it.
    TQBQueryTree tree(OracleParserFactory());
    tree.ScriptFormat.SetAlwaysBracketConditions(true);
    tree.SetSQL("select e.ename from emp e, dept d where e.deptno = d.deptno(+) and e.sal > 1000");
    EXPECT_THAT(tree.GetSQL(), Contains("WHERE\r\n  (E.SAL > 1000) AND\r\n  (E.DEPTNO = D.DEPTNO (+))\r\n"));
}
