// Reading a statement and writing it again is a fixed point: the text written reads back to the same model, the outside
// grammar accepts it, and the sandbox gives the same rows for it. A statement that the model does not hold is refused
// with the place of the offending token.

#include "metadata/support/grammar.h"
#include "querybuilder/oracle/oracle_dialect.h"
#include "querybuilder/support/describe.h"
#include "sandbox/support/sandbox_database.h"
#include "sqltext/script/ora_parser.h"
#include "support/testing.h"

#include <QDirIterator>
#include <QRegularExpression>

using namespace quillon;
using namespace quillon::test;

namespace {

/// Statements that the model holds, in Oracle's SQL, against the sample schema.
const QStringList Awkward = {
    // (+) joins, both ways, and beside other conditions
    "select e.ename, d.dname from emp e, dept d where e.deptno = d.deptno(+)",
    "select e.ename, d.dname from emp e, dept d where e.deptno(+) = d.deptno and d.loc <> 'OSAKA'",
    "select e.ename, m.ename as manager from emp e, emp m where e.mgr = m.empno(+) and e.sal > 1000",
    "select e.ename from emp e, dept d where e.deptno = d.deptno and (d.loc = 'OSAKA' or e.sal > 5000)",
    "select e.ename from emp e, dept d where e.deptno = d.deptno or e.sal > 5000",
    "select e.ename, d.dname from emp e, dept d where e.deptno = d.deptno(+) and d.loc(+) = 'TARTU'",
    // quoted and mixed-case names
    "SELECT \"Id\", \"Some Text\", m.\"ORDER\" FROM \"Mixed Case\" m WHERE m.\"Id\" > 0",
    "select \"Some Text\" \"The Text\" from scott.\"Mixed Case\"",
    "select Emp.EName from SCOTT.Emp",
    // ANSI joins of every kind
    "select e.ename, d.loc from scott.emp e inner join scott.dept d on e.deptno = d.deptno",
    "select e.ename, d.loc from emp e join dept d on (e.deptno = d.deptno) where d.loc <> 'LISBON'",
    "select e.ename, d.dname from emp e left outer join dept d on d.deptno = e.deptno",
    "select e.ename, d.dname from emp e right join dept d on e.deptno = d.deptno",
    "select e.ename, d.dname from emp e full outer join dept d on e.deptno = d.deptno",
    "select e.ename, d.dname from emp e cross join dept d",
    "select e.ename, d.dname, s.grade from emp e join dept d on e.deptno = d.deptno left join salgrade s on e.sal >= "
    "s.losal and e.sal <= s.hisal",
    "select e.ename from emp e join emp m on e.mgr = m.empno join dept d on m.deptno = d.deptno",
    // derived tables
    "select x.ename, x.sal from (select ename, sal from emp where sal > 2000) x where x.sal < 5000",
    "select t.deptno, t.c, d.dname from (select deptno, count(*) c from emp group by deptno) t, dept d where "
    "t.deptno = d.deptno",
    "select d.dname, t.total from dept d join (select deptno, sum(sal) total from emp group by deptno) t on t.deptno "
    "= d.deptno",
    // subqueries in every place
    "select ename, (select dname from dept d where d.deptno = e.deptno) as dept_name from emp e",
    "select ename from emp where deptno in (select deptno from dept where loc = 'OSAKA')",
    "select ename from emp e where exists (select 1 from dept d where d.deptno = e.deptno)",
    "select ename from emp e where not exists (select 1 from bonus b where b.ename = e.ename)",
    "select ename from emp where sal > all (select sal from emp where deptno = 20)",
    "select ename from emp where deptno = any (select deptno from dept)",
    "select ename from emp where sal > (select avg(sal) from emp)",
    "insert into bonus select ename, job, sal, comm from emp where comm > 0",
    // CASE
    "select ename, case when sal > 5000 then 'high' when sal > 2000 then 'middle' else 'low' end as band from emp",
    "select ename, case job when 'CLERK' then 1 else 0 end flag from emp",
    "select ename from emp where case when comm is null then 0 else comm end > 100",
    "select sum(case when deptno = 10 then sal else 0 end) as ten from emp",
    // analytic functions
    "select ename, rank() over (partition by deptno order by sal desc) as r from emp",
    "select ename, sum(sal) over (order by hiredate rows between unbounded preceding and current row) running from emp",
    // UNION chains
    "select ename from emp where deptno = 10 union select ename from emp where deptno = 20 union all select dname "
    "from dept",
    // comments, hints, q-quotes, line feeds
    "select /*+ FULL(e) */ e.ename from emp e -- the names\r\n where e.sal > 1000 /* only the rich */",
    "select ename -- the name\nfrom emp\nwhere sal > 0 -- paid\n",
    "select q'[it's]' as t, 'O''NEILL' n, n'x' w from dual",
    "select e.ename from emp e where e.ename = 'it''s -- not a comment'",
    // conditions and expressions
    "select count(*), deptno from emp group by deptno having count(*) > 1 order by 2 desc",
    "select distinct job from emp order by job",
    "select all job, deptno from emp where sal < 3000",
    "select ename from emp where comm is not null and (sal between 1000 and 3000 or job like 'SAL%') and not deptno = 10",
    "select ename from emp where ename not like '%A%' and deptno not in (10, 20)",
    "select ename from emp where not (sal > 1000 and comm is null)",
    "select ename from emp where hiredate > date '2015-01-01'",
    "select ename, nvl(comm, 0) + sal total from emp where sal - -1 > 0",
    "select ename from emp where -sal < -1000",
    "select ename from emp where rownum <= 3",
    "select ename, sal / 12 monthly, :factor * sal scaled from emp where job = :job",
    "select * from emp fetch first 5 rows only",
    "select e.* from emp e where e.sal <> 0",
    "select ename from emp where (sal, comm) in (select sal, comm from bonus)",
    "select ename, sal from emp order by sal nulls last",
    "select a.*, b.grade from emp a, salgrade b where a.sal = b.losal(+) and a.deptno = 10 order by a.empno desc, 2",
    "select count(distinct job) as jobs from emp",
    "select e.ename from emp e where e.deptno in (10, 20) and e.sal > (select avg(sal) from emp x where x.deptno = "
    "e.deptno)",
    "select e.ename, d.dname from (select * from emp) e join (select * from dept) d on e.deptno = d.deptno",
    "select ename || ' ' || job as title from emp",
    "select trunc(hiredate, 'MM') as month, count(*) from emp group by trunc(hiredate, 'MM')",
    "select substr(ename, 1, 3) as s from emp union select 'x' from dual order by 1",
    "select cast(sal as varchar2(10)) as s, extract(year from hiredate) y from emp",
    "select e.ename from emp e, dept d where e.deptno = d.deptno and e.job = 'CLERK' and d.loc in ('LISBON', "
    "'TARTU')",
    // INSERT, UPDATE, DELETE
    "update emp set sal = (select max(sal) from emp) where empno = 1001",
    "delete from emp e where not exists (select 1 from dept d where d.deptno = e.deptno)",
    "insert into dept (deptno, dname, loc) values (50, 'O''Brien', 'ROME')",
    "update emp e set e.sal = e.sal * 1.1, comm = null where e.deptno = 20",
    "delete from emp where empno = 1014",
};

/// Statements that the model does not hold; each is refused.
const QStringList Unmodelled = {
    "select level, ename from emp start with mgr is null connect by prior empno = mgr",
    "with t as (select 1 x from dual) select x from t",
    "select ename from emp for update",
    "select e.ename from emp e join dept d on e.deptno = d.deptno and d.loc = 'OSAKA'",
    "select ename from emp e natural join dept",
    "select ename, sal from emp order by sal desc nulls first",
    "merge into bonus b using emp e on (b.ename = e.ename) when matched then update set b.sal = e.sal",
    "select ename from emp where ename like 'A%' escape '\\'",
    "select ename from emp where sal > all (10, 20)",
};

// The text a tree writes and the description of its model, kept as plain strings so that two
// readings can be compared after their trees are gone.
struct TParsed {
    QString Text;
    QString Model;
};

// Text and model come from one fresh tree, so they belong together. An EQBParserError passes
// through, and the caller decides whether a refusal is a failure. Called again on its own text,
// this gives the second half of the round trip.
TParsed ReadAndWrite(const QString& sql)
{
    TQBQueryTree tree(OracleParserFactory());
    tree.SetSQL(sql);
    const QString text = tree.GetSQL();
    return {text, Describe(tree)};
}

/// The statements of the sample schema and of the test scripts that start with SELECT, INSERT, UPDATE or DELETE,
/// and the queries of the views.
QStringList ProjectStatements()
{
    QStringList files;
    for (const QString& folder : {SourcePath("sandbox/sample"), SourcePath("tests")}) {
        QDirIterator found(folder, {"*.sql"}, QDir::Files, QDirIterator::Subdirectories);
        while (found.hasNext())
            files += found.next();
    }
    // The iterator promises no order of files; sorted paths bring the statements in the same order
    // on each run.
    files.sort();
    QStringList statements;
    // Anchored at the start, with a word boundary after the verb: a name such as SELECTED does not
    // match, and neither does a statement that begins with WITH.
    const QRegularExpression start(R"(^\s*(SELECT|INSERT|UPDATE|DELETE)\b)", QRegularExpression::CaseInsensitiveOption);
    // The query is group 2, as group 1 is the optional OR REPLACE. The lazy middle part stops at
    // the first AS that a SELECT follows, and the dot has to match line feeds because a view may
    // span lines. From "create view v as select 1 from dual" it takes "select 1 from dual".
    const QRegularExpression view(R"(^\s*CREATE\s+(OR\s+REPLACE\s+)?VIEW\b.*?\bAS\s+(SELECT\b.*)$)",
                                  QRegularExpression::CaseInsensitiveOption
                                      | QRegularExpression::DotMatchesEverythingOption);
    for (const QString& file : files) {
        for (const TStatementPtr& statement : SplitOraScript(QString::fromUtf8(ReadBytes(file)))) {
            // Trimmed first, so that a line feed after the semicolon does not hide it from the
            // test below. One semicolon at most is cut off.
            QString text = statement->Text().trimmed();
            if (text.endsWith(u';'))
                text.chop(1);
            if (const auto match = view.match(text); match.hasMatch())
                statements += match.captured(2);
            else if (start.match(text).hasMatch())
                statements += text;
        }
    }
    return statements;
}

/// The offending token stands in the text at the line and column that the error gives.
testing::AssertionResult PointsAtToken(const QString& sql, const EQBParserError& error)
{
    if (error.Token.isEmpty())
        return testing::AssertionSuccess(); // at the end of the text
    const QStringList lines = sql.split(QRegularExpression("\r\n|\n"));
    // Line and Position count from 1, and this check has to come before the index into the list. A
    // position past the end of its line is let through and fails further down, where mid gives an
    // empty text that starts with no token.
    if (error.Line < 1 || error.Line > lines.size() || error.Position < 1)
        return testing::AssertionFailure() << "line " << error.Line << " position " << error.Position;
    const QString rest = lines[error.Line - 1].mid(error.Position - 1);
    // Case is ignored because the Oracle scanner raises names without quotes to upper case: ename
    // in the text is the token ENAME. The second comparison skips one character, so a position on
    // an opening quote also counts when the token comes without that quote.
    if (rest.startsWith(error.Token, Qt::CaseInsensitive) || rest.mid(1).startsWith(error.Token, Qt::CaseInsensitive))
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "'" << error.Token << "' is not at line " << error.Line << " position "
                                       << error.Position << ": " << rest;
}

} // namespace

// The first text may differ from the statement in case and layout, so the two are not compared.
// Equal models show that writing lost nothing that Describe reports, and equal texts show that a
// second pass changes nothing more.
TEST(RoundTrip, AwkwardStatementsAreFixedPointsThatTheGrammarAccepts)
{
    for (const QString& sql : Awkward) {
        SCOPED_TRACE(sql.toStdString());
        TParsed first;
        try {
            first = ReadAndWrite(sql);
        } catch (const EQBParserError& error) {
            ADD_FAILURE() << error.Message() << " at line " << error.Line << " position " << error.Position;
            continue;
        }
        TParsed second;
        // A try of its own tells a statement that is refused from a written text that is refused;
        // the message here shows that text.
        try {
            second = ReadAndWrite(first.Text);
        } catch (const EQBParserError& error) {
            ADD_FAILURE() << "the text written does not read: " << error.Message() << "\n" << first.Text;
            continue;
        }
        EXPECT_EQ(second.Model, first.Model) << first.Text;
        EXPECT_EQ(second.Text, first.Text);
        // An outside opinion: a reader and a writer that share a mistake would agree with each
        // other above, but not with the grammar.
        EXPECT_TRUE(IsValidOracleScript(first.Text));
    }
}

// Being refused is not enough: an error that names a token also has to carry the line and position
// at which that token stands in the statement.
TEST(RoundTrip, StatementsThatTheModelDoesNotHoldAreRefusedAtTheirToken)
{
    for (const QString& sql : Unmodelled) {
        SCOPED_TRACE(sql.toStdString());
        try {
            TQBQueryTree tree(OracleParserFactory());
            tree.SetSQL(sql);
            ADD_FAILURE() << "read as\n" << tree.GetSQL();
        } catch (const EQBParserError& error) {
            EXPECT_TRUE(PointsAtToken(sql, error)) << error.Message();
        }
    }
}

// These statements come from scripts that the model need not hold, so a refusal is accepted as
// long as its place is right. A statement that is read has to come back from its own text with the
// same model.
TEST(RoundTrip, ProjectStatementsAreFixedPointsOrRefused)
{
    const QStringList statements = ProjectStatements();
    // An empty list, for instance when the folders are not found, would pass the loop without a
    // single check. ASSERT ends the test at once with fewer than 21 statements.
    ASSERT_GT(statements.size(), 20);
    int held = 0;
    for (const QString& sql : statements) {
        SCOPED_TRACE(sql.toStdString());
        TParsed first;
        try {
            first = ReadAndWrite(sql);
        } catch (const EQBParserError& error) {
            EXPECT_TRUE(PointsAtToken(sql, error)) << error.Message();
            continue;
        }
        ++held;
        TParsed second;
        try {
            second = ReadAndWrite(first.Text);
        } catch (const EQBParserError& error) {
            ADD_FAILURE() << "the text written does not read: " << error.Message() << "\n" << first.Text;
            continue;
        }
        EXPECT_EQ(second.Model, first.Model) << first.Text;
        EXPECT_TRUE(IsValidOracleScript(first.Text));
    }
    std::cout << held << " of " << statements.size() << " statements are held by the model\n";
}

// The statement as it stands is run for the expected rows, then the texts written from it. Equal
// models could still share a wrong idea of a join; equal rows test the meaning too, as far as the
// sample data shows it.
TEST(RoundTrip, TheTextWrittenGivesTheSameRows)
{
    TSandboxDatabase sandbox;
    int compared = 0;
    for (const QString& sql : Awkward) {
        // One sandbox serves the whole loop, so statements that change rows are left out: they
        // would alter what later queries return. A colon marks a bind variable such as :job, for
        // which there is no value here.
        if (!sql.startsWith(u"select", Qt::CaseInsensitive) || sql.contains(u':'))
            continue;
        QList<QStringList> expected;
        // A statement that the sandbox refuses gives nothing to compare with, so it is skipped
        // rather than failed; the bound at the end keeps such skipping from emptying the test.
        try {
            expected = sandbox.Rows(sql);
        } catch (const std::exception&) {
            continue; // what the sandbox cannot run
        }
        SCOPED_TRACE(sql.toStdString());
        // The statement is written without options and with qbooUseAnsiJoin, and both texts have
        // to give the rows of the original.
        for (const TQBOracleOptions options : {TQBOracleOptions(0), TQBOracleOptions(qbooUseAnsiJoin)}) {
            TQBQueryTree tree(OracleParserFactory(options));
            tree.SetSQL(sql);
            const QString text = tree.GetSQL();
            QList<QStringList> rows;
            try {
                rows = sandbox.Rows(text);
            } catch (const std::exception& error) {
                ADD_FAILURE() << error.what() << "\n" << text;
                continue;
            }
            // SQL promises no order of rows without ORDER BY, so both sides are sorted. Duplicates
            // still count, since no row is removed, but the order that an ORDER BY asks for is not
            // tested here.
            std::sort(rows.begin(), rows.end());
            std::sort(expected.begin(), expected.end());
            EXPECT_EQ(rows, expected) << text;
            ++compared;
        }
    }
    // A statement adds up to two comparisons, one for each set of options, so 41 need at least 21
    // statements that the sandbox can run.
    EXPECT_GT(compared, 40);
}

TEST(RoundTrip, AConcatenationWithoutBlanksKeepsTheNamesOnEitherSide)
{
    // The bar is no delimiter, but a name still ends where the operator begins.
    for (const auto& [sql, written] : {
             std::pair{"select e.ename from emp e where e.ename||e.job = 'x'", "E.ENAME || E.JOB = 'x'"},
             std::pair{"select a.ename||b.dname as t from emp a, dept b where a.deptno = b.deptno",
                       "A.ENAME || B.DNAME AS T"},
         }) {
        const TParsed parsed = ReadAndWrite(sql);
        // A fragment is looked up rather than the whole text compared, so the layout around it is
        // free to change. Names come out in upper case and the operator with a blank on both
        // sides.
        EXPECT_TRUE(parsed.Text.contains(written)) << parsed.Text.toStdString();
        // Neither statement has a double quote. Had the bars been taken into a name, that name
        // would need quotes when written, so a quote here would show a wrong cut.
        EXPECT_FALSE(parsed.Text.contains(u'"')) << parsed.Text.toStdString();
    }
}
