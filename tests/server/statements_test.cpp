/*
 * Checks two ways of producing SQL: adding a ROWID column to a given query, and writing statements
 * or program units for a database object. The RowIdSelect tests pass no database, so the text of
 * the query alone decides their results. The Statements tests work in the sandbox schema: they
 * create tables whose columns force a rule to show, then compare the text written for them, often
 * whole, with its CRLF line ends and indentation. A change of layout in the generator therefore
 * fails here as surely as a change of meaning.
 */
#include "server/rowid_select.h"
#include "server/statement_texts.h"
#include "server/support/server_test.h"

namespace quillon::test {
namespace {

using Statements = TServerTest;
using enum ObjectStatement;

// Both functions get the same text and must agree: what IsUpdatableSelect accepts,
// AddRowIdToSelect extends, or leaves as it is where the ROWID is already a column.
TEST(RowIdSelect, IsAddedToQueriesOfOneTable)
{
    // Oracle takes no bare star beside another column, so the star is qualified first: by the
    // alias if there is one (e.*), else by the table's name without its owner or database link,
    // quotes kept ("My t".*). A list without a bare star only gets ", ROWID" at its end, ahead of
    // a trailing comment. The aggregates here do not disqualify a query, since they stand in a
    // subquery or have an OVER clause and so leave one result row for each table row.
    const std::pair<QString, QString> cases[] = {
        {"select * from emp", "select emp.*, ROWID from emp"},
        {"select*from scott.emp e where a in (select max(a) from b group by c) order by 1;",
         "select e.*, ROWID from scott.emp e where a in (select max(a) from b group by c) order by 1;"},
        {"select /*+ full */ * -- all\nfrom \"My t\"@hq.world for update",
         "select /*+ full */ \"My t\".*, ROWID -- all\r\nfrom \"My t\"@hq.world for update"},
        {"select a * 2, 'from x, y', extract(year from d) from t partition (p1) x",
         "select a * 2, 'from x, y', extract(year from d), ROWID from t partition (p1) x"},
        {"select sum(a) over (), (select count(*) from u) n from t",
         "select sum(a) over (), (select count(*) from u) n, ROWID from t"},
        {"select listagg(a) within group (order by a) over (partition by b) from t",
         "select listagg(a) within group (order by a) over (partition by b), ROWID from t"},
        // A query that already has its ROWID, wherever in the list, keeps it once.
        {"select t.rowid, t.* from t", "select t.rowid, t.* from t"},
        {"select rowid from t", "select rowid from t"},
        {"select a, rowid, b from t", "select a, rowid, b from t"},
        {"select a, e.ROWID from emp e", "select a, e.ROWID from emp e"},
        {"select a, rowid from t where b = 1", "select a, rowid from t where b = 1"},
        // A ROWID within an expression is not the row's own column.
        {"select rowid || 'x' r from t", "select rowid || 'x' r, ROWID from t"},
        {"select * from t fetch first 5 rows only", "select t.*, ROWID from t fetch first 5 rows only"},
        {"select a from t offset 5 rows", "select a, ROWID from t offset 5 rows"},
    };
    for (const auto& [sql, expected] : cases) {
        EXPECT_TRUE(IsUpdatableSelect(nullptr, sql)) << sql;
        EXPECT_EQ(AddRowIdToSelect(nullptr, sql).SQL, expected);
    }

    // The positions count from 1, hence the minus one for mid(), and they refer to the returned
    // text, not to the input. That matters because text before them can grow: a line feed may come
    // back as CRLF, as in the hint case above, and the place of ", ROWID" already counts the four
    // characters of "emp.".
    const TRowIdSelect result = AddRowIdToSelect(nullptr, "select\n* from emp");
    EXPECT_EQ(result.SQL.mid(result.PrefixInsertPos - 1, result.PrefixInsertLen), "emp.");
    EXPECT_EQ(result.SQL.mid(result.RowIdInsertPos - 1, result.RowIdInsertLen), ", ROWID");
}

// These are incomplete texts, other statements, and queries whose rows do not each stand for one
// row of one stored table: joins, groups, set operations, DISTINCT, inline views and DUAL.
TEST(RowIdSelect, LeavesOtherStatementsAlone)
{
    // Several entries are the counterpart of an accepted query. LISTAGG without OVER is an
    // aggregate, and with OVER it was accepted above; count(*) in a subquery of the list was
    // harmless, while here nvl(max(a), 0) and (count(*)) show that an aggregate of the query
    // itself is found at any depth of parentheses or calls.
    for (const QString sql : {"",
                              "select",
                              "select * from",
                              "select from t",
                              "select all from t",
                              "delete from t",
                              "select 1 from dual",
                              "select sysdate from sys.dual",
                              "select * from SYS.DUAL d",
                              "select * from a, b",
                              "select * from a join b using (c)",
                              "select * from a natural join b",
                              "select * from (select * from t)",
                              "select * from table(f)",
                              "select distinct a from t",
                              "select count(*) from t",
                              "select (count(*)) from t",
                              "select count(*) n from t",
                              "select sum(a) + 1 from t",
                              "select nvl(max(a), 0) from t",
                              "select a from t where b = 1 group by a",
                              "select a from t where b = 1 union select a from u",
                              "select a from t where b = 1 union all select a from u",
                              "select a from t where b = 1 intersect select a from u",
                              "select a from t where b = 1 minus select a from u",
                              "select a from t where b = 1 except select a from u",
                              "select unique a from t",
                              "select a into :a from t",
                              "select a from t where b = 1 having count(*) > 1",
                              "select a from t where b = 1 connect by prior a = b",
                              "with q as (select 1 a from t) select a from q",
                              "select listagg(a) within group (order by a) from t",
                              "select (((a from t"}) {
        EXPECT_FALSE(IsUpdatableSelect(nullptr, sql)) << sql;
        // Comparing with the input itself means that a refused statement must come back character
        // for character, without even its spacing or line ends tidied.
        EXPECT_EQ(AddRowIdToSelect(nullptr, sql).SQL, sql);
    }
}

// With a database at hand, the form of the query is no longer enough: the server has the last word
// on whether the source yields ROWIDs.
TEST_F(Statements, AskTheServerWhetherASourceHasRowIds)
{
    // DEPT has three columns, so a row of four values shows that the ROWID was added and that the
    // server runs the changed query.
    EXPECT_EQ(Sandbox.Rows(AddRowIdToSelect(&Database, "select * from dept").SQL).value(0).size(), 4);
    EXPECT_TRUE(IsUpdatableSelect(&Database, "select * from staff"));
    // By its form this query is as acceptable as the one on STAFF. Only the error scripted here
    // can turn the answer to false, and for that the fragment has to fit the statement that
    // IsUpdatableSelect sends.
    Sandbox.Fail("ROWID FROM dept_totals", 1446);
    EXPECT_FALSE(IsUpdatableSelect(&Database, "select * from dept_totals"));
}

TEST_F(Statements, AreWrittenForATableFromOneReading)
{
    TStatementTexts dept(Object(ObjectKind::Table, "DEPT"));
    // The second argument is a prefix for the variables, the third an alias for the table. This
    // first call is the one that may read the columns from the server.
    EXPECT_EQ(dept.GenerateStatementText(Select, {}, "d"),
              "SELECT d.DEPTNO,\r\n       d.DNAME,\r\n       d.LOC\r\nFROM SCOTT.DEPT d;");
    // Emptied after the first text and not before, so that the count at the end of this block
    // covers only the later texts.
    Sandbox.ClearJournal();
    // The prefix goes to the variables alone; the column list keeps the real names.
    EXPECT_EQ(dept.GenerateStatementText(Insert, "v_"),
              "INSERT INTO SCOTT.DEPT\r\n(DEPTNO, DNAME, LOC) \r\nVALUES (:v_DEPTNO, :v_DNAME, :v_LOC);");
    // An alias names the table where the statement can have one.
    EXPECT_EQ(dept.GenerateStatementText(Insert, {}, "d"),
              "INSERT INTO SCOTT.DEPT\r\n(DEPTNO, DNAME, LOC) \r\nVALUES (:DEPTNO, :DNAME, :LOC);");
    // The primary key is enough to identify the row, so DNAME and LOC stay out of the condition.
    // The alias qualifies the column but not the variable.
    EXPECT_EQ(dept.GenerateStatementText(Delete, {}, "d"), "DELETE FROM SCOTT.DEPT d \r\nWHERE d.DEPTNO = :DEPTNO;");
    // The key column is left out of SET because the condition already uses it to find the row.
    EXPECT_EQ(dept.GenerateStatementText(Update),
              "UPDATE SCOTT.DEPT \r\nSET DNAME = :DNAME,\r\n    LOC = :LOC\r\nWHERE DEPTNO = :DEPTNO;");
    EXPECT_EQ(dept.GenerateStatementText(SelectInto),
              "SELECT DEPTNO,\r\n       DNAME,\r\n       LOC\r\nINTO :DEPTNO, :DNAME, :LOC\r\nFROM SCOTT.DEPT;");
    // As parameters are declared: the types without their sizes.
    EXPECT_EQ(dept.GenerateStatementText(NameAndType), "DEPTNO NUMBER,\r\nDNAME VARCHAR2,\r\nLOC VARCHAR2");
    // A statement that makes no sense for the kind of object gives an empty text, not an error.
    EXPECT_EQ(dept.GenerateStatementText(Execute), "");
    // Zero means that one TStatementTexts answers every later request from what it read for the
    // first.
    EXPECT_EQ(Sandbox.Count(), 0);

    Sandbox.Execute(R"(CREATE TABLE "it's" ("a b" NUMBER, A_B NUMBER, "ORDER" NUMBER, BODY CLOB))");
    // Without a primary key, the columns that can be compared identify the row, so the CLOB is
    // missing. The variables show three rules: "a b" becomes a_b, as a variable cannot hold a
    // space; A_B would then be the same name, since case does not count, and gets _2; ORDER is a
    // reserved word and gets V_ in front.
    EXPECT_EQ(
        GetObjectSQLText(Object(ObjectKind::Table, "it's"), Delete),
        "DELETE FROM SCOTT.\"it's\" \r\nWHERE \"a b\" = :a_b\r\n  AND A_B = :A_B_2\r\n  AND \"ORDER\" = :V_ORDER;");
}

TEST_F(Statements, KeepToTheRulesOfKeysLongColumnsAndNamesOfVariables)
{
    // Leaving the key out of SET, as for DEPT, would leave this UPDATE with nothing to set.
    Sandbox.Execute("CREATE TABLE PAIRS (A NUMBER, B NUMBER, PRIMARY KEY (A, B))");
    Sandbox.Execute("CREATE TABLE NOTES (N NUMBER, TXT LONG)");
    // With A or B added, the column names have 29 characters, which fits. The prefix v_ makes 31,
    // so the first variable is cut to v_ and 28 X, losing the letter that told the two apart. The
    // second then needs _2, and 2 + 26 + 2 = 30 leaves room for only 26 X.
    const QString x28(28, u'X');
    Sandbox.Execute(Format("CREATE TABLE WIDE (%sA NUMBER, %sB NUMBER)", x28, x28));
    // A table that is all key still sets its columns; a LONG cannot be compared, so it identifies no row.
    EXPECT_EQ(GetObjectSQLText(Object(ObjectKind::Table, "PAIRS"), Update),
              "UPDATE SCOTT.PAIRS \r\nSET A = :A,\r\n    B = :B\r\nWHERE A = :A\r\n  AND B = :B;");
    EXPECT_EQ(GetObjectSQLText(Object(ObjectKind::Table, "NOTES"), Delete),
              "DELETE FROM SCOTT.NOTES \r\nWHERE N = :N;");
    // Where no column can be compared, all of them stand in the condition as they are.
    Sandbox.Execute("CREATE TABLE DOCS (TXT CLOB, PIC BLOB)");
    EXPECT_EQ(GetObjectSQLText(Object(ObjectKind::Table, "DOCS"), Delete),
              "DELETE FROM SCOTT.DOCS \r\nWHERE TXT = :TXT\r\n  AND PIC = :PIC;");
    // Variables are cut to the 30 characters of a bind name, the number that tells them apart included.
    EXPECT_EQ(TStatementTexts(Object(ObjectKind::Table, "WIDE")).GenerateStatementText(Insert, "v_"),
              Format("INSERT INTO SCOTT.WIDE\r\n(%sA, %sB) \r\nVALUES (:v_%s, :v_%s_2);", x28, x28, x28, x28.left(26)));
}

TEST_F(Statements, AreWrittenForRoutinesAndOtherObjects)
{
    EXPECT_EQ(GetObjectSQLText(Object(ObjectKind::Procedure, "RAISE_SALARY"), Execute),
              "BEGIN\r\n  SCOTT.RAISE_SALARY(:P_EMPNO, :P_PERCENT, :P_NEW_SAL);\r\nEND;");
    // PL/SQL does not allow a function call as a statement of its own, so the result is assigned
    // to a variable added for it.
    EXPECT_EQ(GetObjectSQLText(Object(ObjectKind::Function, "ANNUAL_PAY"), Execute),
              "BEGIN\r\n  :FUNC_RETURN_VALUE := SCOTT.ANNUAL_PAY(:P_EMPNO);\r\nEND;");
    for (const ObjectKind kind : {ObjectKind::Procedure, ObjectKind::Function}) {
        const TExplorerObject routine = Object(kind, kind == ObjectKind::Procedure ? "RAISE_SALARY" : "ANNUAL_PAY");
        EXPECT_EQ(GetObjectSQLText(routine, ExecuteBlock), GetObjectSQLText(routine, Execute)) << KindCode(kind);
    }
    // A column of a view is only named; one of a table has its scripts.
    TExplorerObject column = Object(ObjectKind::Field, "ENAME");
    // The same column object is asked about twice; only the kind of its parent changes, and that
    // decides which statements are offered.
    column.ParentKind = ObjectKind::View;
    EXPECT_EQ(GetStatementKinds(column), QList<ObjectStatement>{Name});
    column.ParentKind = ObjectKind::Table;
    // The outer parentheses keep the macro from taking the commas within the braces as separators
    // of its own arguments. A list of one element needs none.
    EXPECT_EQ(GetStatementKinds(column), (QList<ObjectStatement>{Name, Create, Alter, Drop}));
    // A Java class has no script to create it from, a resource none to alter either.
    EXPECT_EQ(GetStatementKinds(Object(ObjectKind::JavaClass, "A")), (QList<ObjectStatement>{Name, Alter, Drop}));
    EXPECT_EQ(GetStatementKinds(Object(ObjectKind::JavaResource, "A")), (QList<ObjectStatement>{Name, Drop}));
    EXPECT_THAT(GetObjectSQLText(Object(ObjectKind::Sequence, "EMP_SEQ"), Drop),
                Contains("DROP SEQUENCE SCOTT.EMP_SEQ"));
}

TEST_F(Statements, AreWrittenForTheEntriesOfTheDatabasesListsOfIndexesAndTriggers)
{
    // These objects carry just an owner and a name, without the table they belong to, and that
    // must be enough to write their scripts.
    EXPECT_EQ(GetObjectSQLText(Object(ObjectKind::Index, "EMP_ENAME_IX"), Drop), "DROP INDEX SCOTT.EMP_ENAME_IX;");
    EXPECT_EQ(GetObjectSQLText(Object(ObjectKind::Trigger, "EMP_BI"), Drop), "DROP TRIGGER SCOTT.EMP_BI;");
    EXPECT_TRUE(GetObjectSQLText(Object(ObjectKind::Trigger, "EMP_BI"), Alter)
                    .startsWith("CREATE OR REPLACE TRIGGER SCOTT.EMP_BI"));
}

TEST_F(Statements, MakeValidProgramUnitsFromATable)
{
    // The names are chosen to collide. The parameter for ID would be P_ID, which is also a column,
    // and within SQL a column's name wins over a parameter's: WHERE ID = P_ID would compare two
    // columns. So ID gets P_ID_2, and the column P_ID gets P_P_ID.
    Sandbox.Execute("CREATE TABLE T (ID NUMBER PRIMARY KEY, P_ID NUMBER)");
    TStatementTexts table(Object(ObjectKind::Table, "T"));
    EXPECT_THAT(table.BuildTextFromTable(ObjectKind::Procedure, Delete), Contains("WHERE ID = P_ID_2;"));

    // The text for a view is the bare query without a semicolon, as it has to follow CREATE VIEW
    // ... AS; the script ends the statement itself.
    QString script = "CREATE VIEW V AS " + table.BuildTextFromTable(ObjectKind::View, Select) + ";\r\n";
    for (const ObjectStatement statement : {Select, Insert, Update, Delete, SelectInto, Cursor}) {
        const ObjectKind kind =
            statement == SelectInto || statement == Cursor ? ObjectKind::Function : ObjectKind::Procedure;
        // The texts begin with PROCEDURE or FUNCTION and a bracketed placeholder for the name,
        // which Oracle would not parse, so CREATE and a real name are put in. The slash on its own
        // line ends each unit.
        script +=
            "CREATE " + table.BuildTextFromTable(kind, statement).replace("[Schema].[Name]", "SCOTT.X") + "\r\n/\r\n";
    }
    EXPECT_TRUE(IsValidOracleScript(script));

    // Each line of a body is indented, also those of a statement of several lines.
    for (const auto& [kind, statement] : {std::pair{ObjectKind::Procedure, Select},
                                          {ObjectKind::Procedure, Insert},
                                          {ObjectKind::Procedure, Update},
                                          {ObjectKind::Procedure, Delete},
                                          {ObjectKind::Function, Cursor}}) {
        const QString text = table.BuildTextFromTable(kind, statement);
        // Takes what lies between the first BEGIN and the first END; after it, then splits it into
        // lines.
        const QStringList body = text.section("BEGIN\r\n", 1).section("\r\nEND;", 0, 0).split("\r\n");
        // Also guards the loop below: if BEGIN were not found, the body would be a single empty
        // string.
        EXPECT_GT(body.size(), 1) << text;
        for (const QString& line : body)
            EXPECT_TRUE(line.startsWith("  ")) << line << " in\n" << text;
    }
}

TEST_F(Statements, FromATableAreTheUnitAskedFor)
{
    Sandbox.Execute("CREATE TABLE T (ID NUMBER PRIMARY KEY, P_ID NUMBER)");
    TStatementTexts table(Object(ObjectKind::Table, "T"));
    // The function either counts the table's rows or returns a cursor over them; each procedure does the one
    // statement, taking as parameters the columns that statement needs.
    const struct {
        ObjectKind Kind;
        ObjectStatement Statement;
        QStringList Parts;
        // Texts that would betray the wrong unit. " IN " has its spaces because BEGIN contains the
        // letters too. For Delete, "T.P_ID%TYPE" shows that a column outside the key becomes no
        // parameter.
        QStringList Absent;
    } cases[] = {
        {ObjectKind::Function,
         SelectInto,
         {"RETURN NUMBER IS", "ROW_TOTAL NUMBER;", "SELECT COUNT(*) INTO ROW_TOTAL FROM SCOTT.T;", "RETURN ROW_TOTAL;"},
         {"CURSOR"}},
        {ObjectKind::Function,
         Cursor,
         {"RETURN SYS_REFCURSOR IS", "RESULT_CURSOR SYS_REFCURSOR;", "OPEN RESULT_CURSOR FOR", "RETURN RESULT_CURSOR;"},
         {"COUNT(*)"}},
        {ObjectKind::Procedure,
         Select,
         {"(RESULT_CURSOR OUT SYS_REFCURSOR)", "OPEN RESULT_CURSOR FOR", "FROM SCOTT.T"},
         {" IN "}},
        {ObjectKind::Procedure,
         Insert,
         {"P_ID_2 IN SCOTT.T.ID%TYPE", "P_P_ID IN SCOTT.T.P_ID%TYPE", "INSERT INTO SCOTT.T"},
         {"CURSOR"}},
        {ObjectKind::Procedure,
         Update,
         {"P_ID_2 IN SCOTT.T.ID%TYPE", "P_P_ID IN SCOTT.T.P_ID%TYPE", "UPDATE SCOTT.T"},
         {"CURSOR"}},
        {ObjectKind::Procedure,
         Delete,
         {"P_ID_2 IN SCOTT.T.ID%TYPE", "DELETE FROM SCOTT.T"},
         {"T.P_ID%TYPE", "CURSOR"}},
    };
    for (const auto& [kind, statement, parts, absent] : cases) {
        const QString text = table.BuildTextFromTable(kind, statement);
        EXPECT_TRUE(text.startsWith(kind == ObjectKind::Function ? "FUNCTION [Schema].[Name]\r\n"
                                                                 : "PROCEDURE [Schema].[Name]\r\n"))
            << text;
        for (const QString& part : parts)
            EXPECT_THAT(text, Contains(part)) << text;
        for (const QString& part : absent)
            EXPECT_FALSE(text.contains(part)) << part << " in\n" << text;
    }
    // A table named without its owner is the current user's.
    TStatementTexts unowned({&Database, ObjectKind::Table, "T", ""});
    // P_P_ID can come only from the column P_ID, so finding it proves that the columns were read
    // although the owner is empty.
    EXPECT_THAT(unowned.BuildTextFromTable(ObjectKind::Procedure, Insert), Contains("P_P_ID IN "));

    const QString view = table.BuildTextFromTable(ObjectKind::View, Select);
    EXPECT_TRUE(view.startsWith("SELECT") && !view.contains("PROCEDURE") && !view.endsWith(';')) << view;
}

} // namespace
} // namespace quillon::test
