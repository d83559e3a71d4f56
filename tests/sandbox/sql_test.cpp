/*
 * Checks the sandbox's SQL engine: values, queries, constraints, views, object types, nested
 * cursors and PL/SQL blocks. Many tests hand a list of steps to Play, which compares answers as
 * text; the steps of a list share their state, so a table made by one is there for the next. Tests
 * that need more than text, such as error offsets, value kinds, binds or output lines, make a
 * database, then a client, and look at the results directly. Where they fetch rows from a cursor
 * themselves, they hold the session's lock.
 */
#include "client.h"

#include <gtest/gtest.h>

namespace quillon::sandbox {
namespace {

// An entry holds one or more expressions split by commas, which become one row of DUAL. An
// expected error code stands in the same place as a value.
void ExpectValues(std::vector<TStep> expressions)
{
    for (TStep& step : expressions)
        step.Sql = "select " + step.Sql + " from dual";
    Play(expressions);
}

TEST(SandboxSql, KeepsEveryDigitOfANumber)
{
    // Results are decimal and not bound to 64 bits: 2 / 3 keeps 40 significant digits, the last
    // rounded to 7, and 9223372036854775807 + 1 does not overflow. A half rounds away from zero,
    // so -1.005 gives -1.01, and mod takes the sign of its first argument. to_char keeps a place
    // for the sign, hence the blank in " 007", and shows # signs when 100 does not fit '99'.
    ExpectValues({
        {"7 / 2, 0.1 + 0.2, 1.10 * 3, 2 - 2.5", "3.5,0.3,3.3,-0.5"},
        {"2 / 3", "0." + std::string(39, '6') + "7"},
        {"9223372036854775807 + 1", "9223372036854775808"},
        {"12345678901234567890123456789012345678 - 1", "12345678901234567890123456789012345677"},
        {"round(2.5), round(-1.005, 2), trunc(199.9, -2), floor(-1.5), ceil(1.2), mod(-7, 3)", "3,-1.01,100,-2,2,-1"},
        {"to_char(0.5), to_char(-1234.5, 'FM9,999.00'), to_char(7, '000'), to_char(100, '99')",
         ".5,-1,234.50, 007,###"},
        {"greatest(9, 10.5), power(2, 70), '5' + 1", "10.5,1180591620717411303424,6"},
        {"1 / 0", "ORA-01476"},
        {"to_number('1x')", "ORA-01722"},
    });
}

TEST(SandboxSql, TreatsTextAsOracleDoes)
{
    // An empty string is null, so nvl replaces it, and substr past the end counts as null for
    // nvl2. decode takes two nulls as equal and gives null when nothing matches and there is no
    // default. Positions count characters, not bytes: substr('привет', -3, 2) starts three from
    // the end and gives ве. Literals are compared with blanks padded, LIKE minds the case, and a
    // surrogate pair in unistr becomes one character.
    ExpectValues({
        {"nvl('', 'null'), 'a' || null || 1, nvl2(substr('a', 2), 1, 0)", "null,a1,0"},
        {"decode(null, null, 'y', 'n'), decode(2, 1, 'a', '2', 'b'), decode(3, 1, 'a')", "y,b,"},
        {"upper('größe'), length('日本語'), substr('привет', -3, 2), instr('a.b.c', '.', -1)", "GRÖßE,3,ве,4"},
        {"trim(leading '0' from '0010'), lpad('7', 3, '0'), replace('a-b', '-'), q'[it's]'", "10,007,ab,it's"},
        {"case when 'abc' like 'A%' then 1 when 'a_c' like 'a\\_%' escape '\\' then 2 end", "2"},
        {"case when 'a' = 'a  ' then 'padded' end, cast('abcd' as varchar2(2))", "padded,ab"},
        {"unistr('\\00E9\\D83D\\DE00'), hextoraw('ff00')", "é😀,FF00"},
    });
}

TEST(SandboxSql, ReadsAndWritesDates)
{
    // 12:30 am is half past midnight. The difference of 2 days includes 29 February. add_months
    // takes the last day of a month to the last day of the target month, so 28 February 2023
    // becomes 29 February 2024. Adding 1.5 to a date adds 36 hours.
    ExpectValues({
        {"to_date('29.02.2024 13:05:09', 'dd.mm.yyyy hh24:mi:ss')", "2024-02-29 13:05:09"},
        {"to_date('01-03-2024 12:30:00 am', 'DD-MM-YYYY HH:MI:SS A.M.')", "2024-03-01 00:30:00"},
        {"to_timestamp('2024-01-02 03:04:05.060', 'YYYY-MM-DD HH24:MI:SS.FF3')", "2024-01-02 03:04:05.06"},
        {"to_char(date '2024-02-29', 'FMDay DD Month YYYY'), to_char(date '1999-12-31')",
         "Thursday 29 February 2024,31-DEC-99"},
        {"date '2024-03-01' - date '2024-02-28', date '2024-02-28' + 1.5", "2,2024-02-29 12:00:00"},
        {"add_months(date '2023-02-28', 12), date '2024-01-01' + interval '90' minute",
         "2024-02-29 00:00:00,2024-01-01 01:30:00"},
        {"to_date('2023-02-29', 'YYYY-MM-DD')", "ORA-01847"},
    });
}

TEST(SandboxSql, AnswersQueries)
{
    // ROWNUM is given before ORDER BY sorts, so finding the top two salaries takes an inline view.
    // The (+) on e.job keeps departments without an analyst, with a count of 0. avg(comm) skips
    // nulls: (0 + 300 + 450 + 1200) / 4 is 487.5 although six rows are read, and the two nulls
    // sort last. rank goes 1, 2, 2, 4 because the tie uses up place 3. A stored function is
    // refused with ORA-03001, and a closing semicolon is no part of a statement.
    Play({
        {"select d.deptno, count(e.empno) from emp e, dept d where e.deptno(+) = d.deptno and e.job(+) = 'ANALYST' group by d.deptno order by 1",
         "10,0;20,2;30,0;40,0"},
        {"select sum(sal), max(sal), min(sal), avg(comm) from emp where deptno = 30", "18802,5650.5,1750,487.5"},
        {"select ename from emp where sal > 5400 order by sal", "TANAKA;MOREAU;OKAFOR"},
        {"select comm from emp where deptno = 30 order by comm", "0;300;450;1200;;"},
        {"select rownum, ename from emp where rownum <= 2 order by ename", "2,LINDGREN;1,OKAFOR"},
        {"select * from (select ename from emp order by sal desc) where rownum < 3", "OKAFOR;MOREAU"},
        {"select * from (select rownum n, d.loc from dept d) where n > 3", "4,HALIFAX"},
        {"select count(*) from emp where rownum = 0", "0"},
        {"select deptno from dept order by 1 desc offset 1 rows fetch first 2 rows only", "30;20"},
        {"select deptno from dept minus select deptno from emp", "40"},
        {"select 2 n from dual union all select 1.5 from dual order by n", "1.5;2"},
        {"select level, ename from emp start with empno = 1004 connect by prior empno = mgr order siblings by ename",
         "1,MOREAU;2,HADDAD;3,KIM;2,NOVAK;3,DUARTE"},
        {"select sum(level) from dual connect by level <= 100", "5050"},
        {"select rownum from dual connect by rownum < 4", "1;2;3"},
        {"with t as (select 40 n from dual) select (select loc from dept where deptno = n) from t", "HALIFAX"},
        {"select count(*) from emp join dept using (deptno) where deptno in (10, '20')", "8"},
        {"select dname from dept d where not exists (select 1 from emp where deptno = d.deptno)", "OPERATIONS"},
        {"select rank() over (order by sal desc) from emp where deptno = 20 order by empno", "1;2;2;4;5"},
        {"select \"SCOTT\".\"Mixed Case\".* from \"SCOTT\".\"Mixed Case\" where \"Id\" = 1", "1,Größe,2"},
        {"select payroll from dept_totals where deptno = 10", "16600"},
        {"select count(*) from staff, employee_directory", "140"},
        {"select emp_seq.nextval, emp_seq.currval from dual", "2000,2000"},
        {"select (select ename from emp) from dual", "ORA-01427"},
        {"select deptno from emp, dept", "ORA-00918"},
        {"select annual_pay(1001) from dual", "ORA-03001"},
        {"select 1 from dual;", "ORA-00933"},
        {"selec 1", "ORA-00900"},
    });
}

TEST(SandboxSql, AViewOfOneTableAnswersTheRowidOfItsRows)
{
    // The ROWID passes through a view on a view, even with renamed columns, so it can be compared
    // with the one read from dept. A UNION ALL has no single table to take it from. Four
    // departments times 14 employees give 56 distinct pairs of ROWIDs; a ROWID repeated from the
    // row before would lower that count.
    Play({
        {"create view dept_names as select deptno, dname from dept where deptno < 40", ""},
        {"create view named_again (n, name) as select * from dept_names", ""},
        {"select * from dept_names where deptno = 10", "10,ACCOUNTING"},
        {"select count(distinct rowid) from dept_names", "3"},
        {"select v.dname from dept_names v where rowid = (select rowid from dept where deptno = 20)", "RESEARCH"},
        {"select name from named_again where rowid = (select rowid from dept where deptno = 30)", "SALES"},
        {"select rowid from emp_dept", "ORA-01445"},
        {"select rowid from dept_totals", "ORA-01445"},
        {"create view both_kinds as select deptno from dept union all select deptno from emp", ""},
        {"select rowid from both_kinds", "ORA-01445"},
        // Two ROWIDs in a row are each their own row's.
        {"select count(distinct d.rowid || e.rowid) from dept d, emp e", "56"},
        {"select count(*) from dept d, emp e where d.rowid = (select rowid from dept where deptno = e.deptno)", "14"},
        {"select count(*) from dept where length(rowid) = 18 and substr(rowid, 7, 3) = 'AAE'", "4"},
    });
}

TEST(SandboxSql, AQueryHandsOutTheRowidsThatItsConditionsFind)
{
    const TSandboxDatabase database;
    TTestClient client;
    client.Run("create view dept_names as select deptno, dname from dept");
    struct TCase {
        /// Gives ROWIDs, and then the same ROWIDs as texts, which ||'' makes of them.
        std::string Sql;
        int Rows;
        // Counts null ROWIDs over all rows and ROWID columns, not the rows that have one.
        int Nulls;
        /// The table of the first ROWID.
        std::string Table;
    };
    for (const auto& [sql, rows, nulls, table] : std::initializer_list<TCase>{
             {"select rowid, rowid || '' from dept", 4, 0, "dept"},
             {"select e.rowid r, d.rowid, e.rowid || '', d.rowid || '' from emp e, dept d where e.deptno = d.deptno",
              14, 0, "emp"},
             // The department without employees has no employee's ROWID.
             {"select e.rowid, e.rowid || '' from dept d left join emp e on e.deptno = d.deptno", 15, 1, "emp"},
             {"select distinct rowid, rowid || '' from emp", 14, 0, "emp"},
             {"select rowid, rowid || '' from emp order by 1 desc", 14, 0, "emp"},
             {"select rowid, rowid || '' from dept for update", 4, 0, "dept"},
             {"select rowid, rowid || '' from dept_names", 4, 0, "dept"},
             {"select rowid, rowid || '' from dept union all select rowid, rowid || '' from dept", 8, 0, "dept"},
         }) {
        SCOPED_TRACE(sql);
        const TResult result = client.Run(sql);
        // The first half of the columns are ROWIDs, the second half their texts in the same order:
        // of four columns, 0 is compared with 2 and 1 with 3.
        const std::size_t half = result.Cursor->Columns.size() / 2;
        std::vector<std::string> first;
        int count = 0, nullsSeen = 0;
        {
            // The session stays locked while rows are fetched. The braces end the lock before the
            // client runs its next query.
            const TLock lock(*client.Session);
            for (TRow row; result.Cursor->Next(row); ++count) {
                for (std::size_t column = 0; column < half; ++column) {
                    // The kinds have to agree as well as the texts, so a ROWID comes out as the
                    // same kind of value as a string.
                    EXPECT_EQ(row[column].Kind, row[half + column].Kind);
                    EXPECT_EQ(row[column].ToString(), row[half + column].ToString());
                    nullsSeen += row[column].IsNull();
                }
                // Nulls are left out, so that back() below is a ROWID that can be looked up.
                if (!row[0].IsNull())
                    first.push_back(row[0].ToString());
            }
        }
        EXPECT_EQ(count, rows);
        EXPECT_EQ(nullsSeen, nulls);
        // A descending list read backwards is ascending, which is the order is_sorted checks.
        if (sql.ends_with("desc"))
            EXPECT_TRUE(std::is_sorted(first.rbegin(), first.rend()));
        // A ROWID finds its row again.
        client.Variables.Binds = {{.Name = "R", .Type = DataType::Varchar, .Value = first.back()}};
        EXPECT_EQ(client("select count(*) from " + table + " where rowid = :r"), "1");
        // The next query has no :r and starts without binds again.
        client.Variables.Binds.clear();
    }
}

TEST(SandboxSql, TellsWhereAnErrorIs)
{
    const TSandboxDatabase database;
    TTestClient client;
    // Offsets count from 0: "select " has 7 characters, so nope starts at 7, and after "select *
    // from " it starts at 14. The whole message is compared here, where the step lists name just
    // the code.
    for (const auto& [sql, message, offset] :
         {std::tuple{"select nope from emp", "ORA-00904: \"NOPE\": invalid identifier", 7u},
          {"select * from nope", "ORA-00942: table or view does not exist", 14u}}) {
        try {
            client.Run(sql);
            // Reached when the statement succeeds, which would otherwise pass unnoticed.
            ADD_FAILURE() << sql;
        } catch (const EServerError& error) {
            EXPECT_STREQ(error.what(), message);
            EXPECT_EQ(error.Offset, offset);
        }
    }
}

TEST(SandboxSql, KeepsConstraintsAndUndoesAFailedStatement)
{
    // After the failed statements the four departments still sum to 100, and the null transaction
    // id shows that none of them left a transaction open. The value 100 is too wide for deptno
    // (ORA-01438), 99 has no parent row (ORA-02291), and departments with employees cannot be
    // deleted (ORA-02292). min_salary rounds 1.5 to 2. INSERT ALL runs both INTO parts for the
    // single row of DUAL, which makes two bonus rows.
    Play({
        {"insert into dept values (10, 'X', 'Y')", "ORA-00001"},
        {"insert into dept (dname) values ('X')", "ORA-01400"},
        {"insert into dept values (50, 'FAR TOO LONG A NAME', '')", "ORA-12899"},
        {"insert into dept values (100, '', '')", "ORA-01438"},
        {"insert into dept values (50, '', ''), (60, '', '')", "ORA-00933"},
        {"update emp set deptno = 99", "ORA-02291"},
        {"delete from dept", "ORA-02292"},
        {"update hr.employees set salary = salary - 3000", "ORA-02290"},
        {"select count(*), sum(deptno), dbms_transaction.local_transaction_id from dept", "4,100,"},
        {"update hr.jobs set min_salary = 1.5 where rowid = (select rowid from hr.jobs where job_id = 'LEAD')", ""},
        {"select job_id from hr.jobs where min_salary = 2", "LEAD"},
        {"update \"Mixed Case\" set \"Id\" = \"Id\" + 1", ""},
        {"delete hr.projects where project_id = 1", ""},
        {"select count(*) from hr.assignments", "3"},
        {"insert all into bonus (sal) values (1) into bonus (sal) values (2) select * from dual", ""},
        {"select sal from bonus", "1;2"},
    });
}

TEST(SandboxSql, ReadsADoubledQuoteInAQuotedName)
{
    // Inside a quoted name two double quotes stand for one, so the table is called Say "Hi" and
    // its column a"b. The dictionary views give the names in that short form, and a string literal
    // that is compared with them has to use it too.
    Play({
        {"create table \"Say \"\"Hi\"\"\" (\"a\"\"b\" number)", ""},
        {"insert into \"Say \"\"Hi\"\"\" values (1)", ""},
        {"select \"a\"\"b\" from \"Say \"\"Hi\"\"\"", "1"},
        {"select table_name from user_tables where table_name like 'Say%'", "Say \"Hi\""},
        {"select column_name from user_tab_columns where table_name = 'Say \"Hi\"'", "a\"b"},
        {"select \"a\"\"c\" from \"Say \"\"Hi\"\"\"", "ORA-00904"},
        {"drop table \"Say \"\"Hi\"\"\"", ""},
    });
}

TEST(SandboxSql, ExplainsAStatementIntoAPlanTable)
{
    // The plan table has fewer columns than the usual one, and the plan is written to those it
    // has. :l needs no value because the statement is not run. parent_id makes the rows a tree:
    // both table accesses point to 2, the join, which lies under the sort.
    Play({
        {"create table plans (statement_id varchar2(9), id number, parent_id number, operation varchar2(30), object_name varchar2(30), cardinality number)",
         ""},
        {"explain plan set statement_id = 'a' into plans for select 1 from emp, dept where loc = :l order by sal", ""},
        {"select * from plans",
         "a,0,,SELECT STATEMENT,,14;a,1,0,SORT,,14;a,2,1,HASH JOIN,,14;a,3,2,TABLE ACCESS,DEPT,4;a,4,2,TABLE ACCESS,EMP,14"},
        {"explain plan into plans for select nope from emp", "ORA-00904"},
    });
}

TEST(SandboxSql, AnObjectTableHasTheAttributesOfItsTypeAndReferencesToItsRows)
{
    // A row can be inserted as one object or as its attribute values; point(3) lacks the label and
    // fails. The self-join finds 2 rows, not 4, since a reference equals only that of its own row.
    // REF takes the alias of an object table, so dept is refused although d is an alias, and nope
    // is unknown.
    Play({
        {"create type point as object (x number, label varchar2(9))", ""},
        {"create table points of point", ""},
        {"insert into points values (point(1, 'one'))", ""},
        {"insert into points values (2, 'two')", ""},
        {"insert into points values (point(3))", "ORA-00947"},
        {"select x, label from points order by x", "1,one;2,two"},
        {"select table_type_owner, table_type from user_object_tables where table_name = 'POINTS'", "SCOTT,POINT"},
        {"select count(distinct reftohex(ref(p))) from points p", "2"},
        {"select count(*) from points p, points q where reftohex(ref(p)) = reftohex(ref(q))", "2"},
        {"select ref(d) from dept d", "ORA-22806"},
        {"select ref(nope) from points p", "ORA-00904"},
        {"select reftohex(deptno) from dept", "ORA-00932"},
        {"create table numbers of number", "ORA-00902"},
    });
}

TEST(SandboxSql, ANestedCursorGivesTheRowsOfItsSubqueryForEachRow)
{
    const TSandboxDatabase database;
    TTestClient client;
    client("create table kinds (n number, r raw(4), d binary_double, s varchar2(10), t date)");
    client("insert into kinds values (1.25, hextoraw('00FF'), 0.5, 'it''s', date '2024-02-29')");
    client("insert into kinds values (-7, null, -1e10, null, null)");
    const std::string rows = "select n, r, d, s, t from kinds where n <= k.n order by n";
    // The subquery names k.n of the outer query, so its rows differ from one outer row to the
    // next. The direct query reads the same table without nesting and supplies the values to
    // compare with.
    const TResult result = client.Run("select k.n, cursor(" + rows + ") from kinds k order by 1");
    const TResult direct = client.Run("select n, r, d, s, t from kinds order by n");
    const TLock lock(*client.Session);
    std::vector<TRow> all;
    for (TRow row; direct.Cursor->Next(row);)
        all.push_back(row);
    // This check and the next one end the test on failure, because the lines after them
    // dereference Nested and index into it.
    ASSERT_EQ(result.Cursor->Columns[1].Type.Kind, DataType::Cursor);
    const std::vector<TResultColumn>& nested = *result.Cursor->Columns[1].Nested;
    ASSERT_EQ(nested.size(), 5u);
    EXPECT_EQ(nested[1].Type.Kind, DataType::Raw);
    // -7 sees only itself; 1.25 sees both.
    for (const std::vector<TRow>& expected : {std::vector<TRow>{all[0]}, all}) {
        TRow row;
        ASSERT_TRUE(result.Cursor->Next(row));
        // The nested rows arrive as one text of literals, which is parsed with the nested column
        // types. The nulls, the quote in it's, the raw bytes and the exponent in the table put
        // that form to the test.
        EXPECT_EQ(RowsOfLiterals(row[1].Text, nested), expected);
    }
}

TEST(SandboxSql, ACursorExpressionStandsOnlyInTheSelectListOfAQuery)
{
    // A condition, an inline view, an EXISTS and a view definition are refused. A cursor inside
    // another cursor's select list is accepted; 1 = 0 leaves no row, so that step checks
    // acceptance alone.
    Play({
        {"select count(*) from dual where cursor(select 1 from dual) is not null", "ORA-22902"},
        {"select * from (select cursor(select 1 from dual) c from dual)", "ORA-22902"},
        {"select 1 from dual where exists (select cursor(select 1 from dual) from dual)", "ORA-22902"},
        {"create view nested as select cursor(select 1 from dual) c from dual", "ORA-22902"},
        {"select cursor(select cursor(select 1 from dual) from dual) from dual where 1 = 0", ""},
    });
}

TEST(SandboxSql, RunsSimpleBlocksAndRefusesTheRest)
{
    const TSandboxDatabase database;
    TTestClient client;
    client.Variables.Binds = {{"N", DataType::Number}, {"C", DataType::Cursor}};
    // The loop adds 1 and 3 and prints a line for 2, so total ends as 4. ORA-03001 for
    // raise_salary gets past "when others", so a call that the sandbox cannot run is not hidden by
    // the block's handler, whereas the failed drop is caught and prints its sqlcode.
    Play(
        client,
        {
            {"declare total number := 0; begin dbms_output.enable; for i in 1..3 loop if i <> 2 then total := total + i; "
             "else dbms_output.put_line('two'); end if; end loop; :n := total; open :c for select total from dual; end;",
             ""},
            {"begin execute immediate 'drop table nope'; exception when others then dbms_output.put_line(sqlcode); end;",
             ""},
            {"begin delete from bonus; raise_application_error(-20001, 'no'); end;", "ORA-20001"},
            {"begin raise_salary(1001, 5, :n); exception when others then null; end;", "ORA-03001"},
            {"begin null; end", "ORA-06550"},
        });
    // N still has the 4 of the first block, although the refused call named :n as well. The cursor
    // in C can be read after its block has ended.
    EXPECT_EQ(client.Variables.Binds[0].Value, TValue(4));
    EXPECT_EQ(client.Read(*client.Variables.Binds[1].Cursor), "4");
    EXPECT_EQ(client.Session->Output.Lines, (std::deque<std::string>{"two", "-942"}));
}

} // namespace
} // namespace quillon::sandbox
