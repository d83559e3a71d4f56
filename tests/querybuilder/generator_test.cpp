/*
 * Reads SQL text or hand-made models into the query model and compares the text written from them
 * with exact strings. Rewrite takes the way of a text: SetSQL fills a new tree, GetSQL writes it
 * out. TBuilt takes the way of a model that no text produced, such as tables linked in an order a
 * parser would not give. Expected strings hold the line breaks and the two-blank indents as
 * written; NormalizeText folds them where only the words matter. Several tests pass the result
 * through Rewrite again, to show that written text no longer changes.
 */
#include "querybuilder/model/query_tree.h"
#include "querybuilder/oracle/oracle_dialect.h"
#include "support/testing.h"

using namespace quillon;
using namespace quillon::test;

namespace {

// The matcher asks the QString itself, as gmock's own StartsWith works on standard strings. With
// the empty description gmock makes the failure message from the matcher's name and its parameter.
MATCHER_P(StartsWithText, text, "")
{
    return arg.startsWith(text);
}

// Stronger than Contains: nothing may follow the expected text. A GROUP BY list with one column
// too many at its end would pass Contains and fails here.
MATCHER_P(EndsWithText, text, "")
{
    return arg.endsWith(text);
}

// Each call uses a tree of its own, so no state passes from one text to the next. The callback
// runs before the text is read, so its settings hold for both reading and writing. Errors of
// either step reach the calling test.
QString Rewrite(const QString& sql, const std::function<void(TQBQueryTree&)>& set = {})
{
    TQBQueryTree tree;
    // The default callback is empty, and calling an empty std::function throws, hence the test.
    if (set)
        set(tree);
    tree.SetSQL(sql);
    return tree.GetSQL();
}

/// A model of tables that a builder made, without text.
struct TBuilt {
    TBuilt() : Parser(TQBSelectParser::Create()) {}

    // The name goes in through SetName, not through the member, so that the alias, which still
    // equals the name, follows it. Join can then refer to the table by that name.
    TQBTableDef& Table(const QString& name)
    {
        TQBTableDef* table = Parser->Tables->Add();
        table->SetName(name);
        return *table;
    }
    TQBFieldDef& Field(TQBTableDef& table, const QString& name)
    {
        TQBFieldDef* field = table.Fields->Add();
        field->Name = name;
        // No parser has classified this column, so its kind must be set by hand for it to count as
        // a plain column and not as an expression.
        field->Kind = qikField;
        return *field;
    }
    // Both sides use the column x, so a written condition such as (c.x = a.x) shows by its
    // qualifiers alone which table the join holds on its left. The names must be those of tables
    // added through Table.
    TQBJoinDef& Join(const QString& left, const QString& right, TQBJoinKind kind)
    {
        TQBJoinDef* join = Parser->Joins->Add();
        join->SetLeftTableRef(left);
        join->SetRightTableRef(right);
        join->LeftField = QStringLiteral("x");
        join->RightField = QStringLiteral("x");
        join->JoinKind = kind;
        return *join;
    }

    // Owns the model. The references that Table, Field and Join return point into it and must not
    // be used after the TBuilt is gone.
    std::unique_ptr<TQBSelectParser> Parser;
};

} // namespace

TEST(Generator, WritesASelectAsThePartShowsIt)
{
    const QString expected =
        "SELECT \r\n  t.a,\r\n  u.b AS x\r\nFROM\r\n  t\r\n  INNER JOIN u ON (t.id = u.id)\r\nWHERE\r\n"
        "  t.a = 1\r\n";
    // A bare JOIN is read as an inner join and is written with the word INNER; the condition gets
    // parentheses it did not have.
    const QString text = Rewrite("SELECT t.a, u.b AS x FROM t JOIN u ON t.id = u.id WHERE t.a = 1");
    EXPECT_EQ(text, expected);
    // Writing is stable: the laid-out text reads back to the same model, so a second pass changes
    // nothing.
    EXPECT_EQ(Rewrite(text), expected);
}

// Checked on a bare parser and through a tree, since an empty text also has to pass SetSQL without
// an error.
TEST(Generator, AnEmptyModelWritesNothing)
{
    EXPECT_EQ(TQBSelectParser::Create()->GetSQL(), "");
    EXPECT_EQ(Rewrite(""), "");
}

TEST(Generator, KeepsTheOrderOfTheFromList)
{
    // A joined group stands where its first table stood, so that SELECT * keeps its columns' order.
    EXPECT_EQ(Rewrite("SELECT * FROM t1, t2 JOIN t3 ON t2.x = t3.x"),
              "SELECT \r\n  *\r\nFROM\r\n  t1,\r\n  t2\r\n  INNER JOIN t3 ON (t2.x = t3.x)\r\n");
}

TEST(Generator, AJoinedGroupStandsWhereItsFirstTableStands)
{
    // Tables added in the diagram as a, b, c, with a link from c to a drawn last.
    TBuilt built;
    built.Field(built.Table("a"), "f");
    built.Table("b");
    built.Table("c");
    // The group starts at a, the first table of the list, and c is the one joined to it. The
    // condition still keeps the sides of the join as drawn, c.x = a.x. Table b was added before c
    // but now follows the whole group, after the comma.
    built.Join("c", "a", qjkInner);
    EXPECT_THAT(built.Parser->GetSQL(), EndsWithText("FROM\r\n  a\r\n  INNER JOIN c ON (c.x = a.x),\r\n  b\r\n"));
}

// Oracle takes a comment as a hint only right after the statement's first keyword; moved anywhere
// else it would silently lose its effect.
TEST(Generator, AHintStaysAfterTheStatementsFirstWord)
{
    const std::pair<QString, QString> cases[] = {
        {"SELECT /*+ FULL(t) */ a FROM t", "SELECT /*+ FULL(t) */ \r\n  a\r\nFROM\r\n  t\r\n"},
        {"INSERT /*+ APPEND */ INTO t (a) VALUES (1)",
         "INSERT /*+ APPEND */ INTO\r\n  t(\r\n  a)\r\nVALUES(\r\n  1)\r\n"},
        {"UPDATE /*+ INDEX(t i) */ t SET a = 1", "UPDATE /*+ INDEX(t i) */\r\n  t\r\nSET\r\n  a = 1\r\n"},
        {"DELETE /*+ FULL(t) */ FROM t WHERE a = 1", "DELETE /*+ FULL(t) */\r\nFROM\r\n  t\r\nWHERE\r\n  a = 1\r\n"},
    };
    for (const auto& [sql, expected] : cases) {
        EXPECT_EQ(Rewrite(sql), expected) << sql.toStdString();
        // The laid-out text is read once more, so a hint that was doubled, dropped or moved on the
        // second pass would show.
        EXPECT_EQ(Rewrite(expected), expected);
    }
}

TEST(Generator, WritesJoinTrees)
{
    // Two equalities between the same two tables make one join with two conditions, each in its
    // own parentheses, and not two joins.
    EXPECT_EQ(Rewrite("SELECT * FROM a JOIN b ON a.x = b.x AND a.y = b.y"),
              "SELECT \r\n  *\r\nFROM\r\n  a\r\n  INNER JOIN b ON (a.x = b.x)\r\n  AND (a.y = b.y)\r\n");

    // Table b stands first, so a has to be the joined one. The join a LEFT b keeps all rows of a;
    // written from b's side that is RIGHT OUTER JOIN a, while the condition stays a.x = b.x.
    TBuilt flipped;
    flipped.Field(flipped.Table("b"), "c");
    flipped.Table("a");
    flipped.Join("a", "b", qjkLeft);
    EXPECT_THAT(flipped.Parser->GetSQL(), Contains("  b\r\n  RIGHT OUTER JOIN a ON (a.x = b.x)"));

    // The three joins form a ring: a inner b, b full c, c left a. Once two of them have placed all
    // three tables, the third links tables that already stand, and its kind does not fit the
    // others, so no join text can be written.
    TBuilt cycle;
    cycle.Field(cycle.Table("a"), "c");
    cycle.Table("b");
    cycle.Table("c");
    cycle.Join("a", "b", qjkInner);
    cycle.Join("b", "c", qjkFull);
    cycle.Join("c", "a", qjkLeft);
    // Caught by hand because the message is compared too; the ADD_FAILURE after the call makes a
    // return without an error fail the test.
    try {
        cycle.Parser->GetSQL();
        ADD_FAILURE() << "no error";
    } catch (const EError& error) {
        EXPECT_EQ(error.Message(), "Cannot build right JOIN expression for this query");
    }
}

TEST(Generator, FormatsKeywordsAndFunctionNames)
{
    const QString text = Rewrite("select sum(t.a) as f from t inner join u on t.id = u.id", [](TQBQueryTree& tree) {
        tree.ScriptFormat.SetKeywordsFormat(qfmFirstUpper);
        tree.ScriptFormat.SetFunctionsFormat(qfmFirstUpper);
    });
    // A keyword of two words is formatted as one unit, so only its first letter is raised: "Inner
    // join", not "Inner Join".
    EXPECT_THAT(text, Contains("Inner join u"));
    EXPECT_THAT(text, Contains("Sum(t.a) As f"));
    auto parser = TQBSelectParser::Create();
    parser->ScriptFormat.SetFunctionsFormat(qfmFirstUpper);
    // In a function name each part after an underscore gets its capital, unlike the second word of
    // a keyword.
    EXPECT_EQ(parser->FormatFunctionName("MY_FUNC"), "My_Func");
    EXPECT_THAT(
        Rewrite("select a from t", [](TQBQueryTree& tree) { tree.ScriptFormat.SetKeywordsFormat(qfmLowerCase); }),
        StartsWithText("select \r\n"));
    // Only the function format is set here, yet "as" comes out as AS: keywords are written in
    // upper case unless told otherwise.
    EXPECT_THAT(Rewrite("select sum(a) as b from t",
                        [](TQBQueryTree& tree) { tree.ScriptFormat.SetFunctionsFormat(qfmUpperCase); }),
                Contains("SUM(a) AS b"));
}

// A select list that mixes aggregates with plain columns needs a GROUP BY to be valid in standard
// SQL, so one is made from the columns when the text has none.
TEST(Generator, GroupsByThePlainColumnsWhenTheListIsEmpty)
{
    EXPECT_THAT(Rewrite("SELECT COUNT(*), dept FROM emp"), Contains("GROUP BY\r\n  dept\r\n"));
    // An aggregate inside a larger expression counts as well: SUM(sal) * 2 calls for grouping but
    // is not itself grouped by.
    EXPECT_THAT(Rewrite("SELECT dept, SUM(sal) * 2 AS twice FROM emp"), EndsWithText("GROUP BY\r\n  dept\r\n"));
    // Without an aggregate there is nothing to group, and an added GROUP BY would merge equal rows
    // and change the result.
    EXPECT_THAT(Rewrite("SELECT dept, job FROM emp"), testing::Not(Contains("GROUP BY")));
    // A call of another function is grouped by as it is written.
    EXPECT_THAT(Rewrite("SELECT UPPER(ename) AS u, COUNT(*) AS n FROM emp"),
                EndsWithText("GROUP BY\r\n  UPPER(ename)\r\n"));
    // A column shown twice is grouped by once.
    EXPECT_THAT(Rewrite("SELECT dept, dept AS d2, SUM(sal) AS s FROM emp"), EndsWithText("GROUP BY\r\n  dept\r\n"));
    // A list that was written stays as it is: its rows are the query's.
    EXPECT_THAT(Rewrite("SELECT dept, COUNT(*) AS n FROM emp GROUP BY dept, job"),
                Contains("GROUP BY\r\n  dept,\r\n  job\r\n"));
    // HAVING without GROUP BY is kept.
    EXPECT_THAT(Rewrite("SELECT COUNT(*) AS n FROM emp HAVING COUNT(*) > 1"), Contains("HAVING\r\n"));
    // A constant groups nothing, whatever its kind.
    EXPECT_THAT(Rewrite("SELECT 'x' AS k, 1 AS one, 2.5 AS half, dept, COUNT(*) AS n FROM emp"),
                EndsWithText("GROUP BY\r\n  dept\r\n"));
}

TEST(Generator, EachOrderByEntryKeepsItsOwnDirection)
{
    // DESC moves through the positions, so a direction that leaked to a neighbour or to the whole
    // list would show. ASC is the default and is left out when written: "a ASC, b DESC, c DESC"
    // gives "a, b DESC, c DESC". Column positions such as 2 and 3 stay numbers.
    for (const auto& [order, written] : std::initializer_list<std::pair<QString, QString>>{
             {"a DESC, b, c", "a DESC,\r\n  b,\r\n  c"},
             {"a, b DESC, c", "a,\r\n  b DESC,\r\n  c"},
             {"a, b, c DESC", "a,\r\n  b,\r\n  c DESC"},
             {"a ASC, b DESC, c DESC", "a,\r\n  b DESC,\r\n  c DESC"},
             {"t.c DESC, 2", "t.c DESC,\r\n  2"},
             {"3, t.a DESC", "3,\r\n  t.a DESC"},
         }) {
        const QString text = Rewrite("SELECT a, b, c FROM t ORDER BY " + order);
        EXPECT_THAT(text, EndsWithText("ORDER BY\r\n  " + written + "\r\n")) << order;
        EXPECT_EQ(Rewrite(text), text) << order;
    }
}

TEST(Generator, WritesAliasesAndLiterals)
{
    // An alias that differs from its column only in letter case says nothing new and is dropped.
    EXPECT_EQ(Rewrite("SELECT a AS A FROM t"), "SELECT \r\n  a\r\nFROM\r\n  t\r\n");
    EXPECT_THAT(Rewrite("SELECT a FROM t WHERE name = 'it''s'"), Contains("name = 'it''s'"));
    EXPECT_EQ(NormalizeText(Rewrite("SELECT NULL AS n, a FROM t")), "SELECT NULL AS n, a FROM t");
    // A statement of no table keeps its columns.
    EXPECT_EQ(Rewrite("SELECT 1 + 1 AS two"), "SELECT \r\n  1 + 1 AS two\r\n");
    // Inside quotes a subquery keeps its blanks and line breaks when it is put on one line.
    EXPECT_THAT(Rewrite("SELECT a FROM t WHERE b IN (SELECT c FROM u WHERE d = 'x  \r\n y')"),
                Contains("(SELECT c FROM u WHERE d = 'x  \r\n y')"));
    // A name in double quotes is kept like a string: "c  d" with two blanks is another column than
    // one with a single blank.
    EXPECT_THAT(Rewrite("SELECT a FROM t WHERE b IN (SELECT \"c  d\" FROM u)"), Contains("(SELECT \"c  d\" FROM u)"));
}

TEST(Generator, AnExpressionWhoseAliasIsTakenGetsAGeneratedOne)
{
    // Two expressions under one alias would leave the outer query unable to tell them apart; a plain column keeps its
    // alias, as it reads.
    const struct {
        // The first expression keeps x and the later one gets the first free number after FIELD_,
        // here 1. The second text gives its second alias without AS, which must make no
        // difference. In the last two texts no expression takes an alias already in use, so
        // nothing is renamed.
        const char* Sql;
        const char* Written;
    } cases[] = {
        {"SELECT a + 1 AS x, b + 1 AS x FROM t", "SELECT a + 1 AS x, b + 1 AS FIELD_1 FROM t"},
        {"SELECT COUNT(*) AS x, MAX(a) x FROM t", "SELECT COUNT(*) AS x, MAX(a) AS FIELD_1 FROM t"},
        {"SELECT a + 1 AS x, b + 1 AS y FROM t", "SELECT a + 1 AS x, b + 1 AS y FROM t"},
        {"SELECT a + 1 AS x, x FROM t", "SELECT a + 1 AS x, x FROM t"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NormalizeText(Rewrite(c.Sql)), c.Written) << c.Sql;
}

TEST(Generator, WritesInsertUpdateAndDelete)
{
    EXPECT_EQ(Rewrite("INSERT INTO emp (id, name) VALUES (1, 'Smith')"),
              "INSERT INTO\r\n  emp(\r\n  id,\r\n  name)\r\nVALUES(\r\n  1,\r\n  'Smith')\r\n");
    EXPECT_EQ(Rewrite("UPDATE emp SET sal = sal * 2 WHERE id = 1"),
              "UPDATE\r\n  emp\r\nSET\r\n  sal = sal * 2\r\nWHERE\r\n  id = 1\r\n");
    // The table keeps its alias e, but the column to be set loses the qualifier: e.sal is written
    // as sal.
    EXPECT_EQ(Rewrite("UPDATE emp e SET e.sal = 0, comm = NULL"),
              "UPDATE\r\n  emp e\r\nSET\r\n  sal = 0,\r\n  comm = NULL\r\n");
    EXPECT_EQ(Rewrite("DELETE FROM t WHERE x = 1"), "DELETE\r\nFROM\r\n  t\r\nWHERE\r\n  x = 1\r\n");
    // A CASE value holds its own words.
    EXPECT_EQ(
        NormalizeText(Rewrite("UPDATE emp SET sal = CASE WHEN comm IS NULL OR comm < 0 THEN 0 ELSE comm END, x = 1")),
        "UPDATE emp SET sal = CASE WHEN comm IS NULL OR comm < 0 THEN 0 ELSE comm END, x = 1");
    EXPECT_EQ(NormalizeText(Rewrite("INSERT INTO t (a, b) VALUES (CASE WHEN 1 = 1 AND NOT 2 = 3 THEN 'x' END, 2)")),
              "INSERT INTO t( a, b) VALUES( CASE WHEN 1 = 1 AND NOT 2 = 3 THEN 'x' END, 2)");
    // Neither a column list nor VALUES is made up for an INSERT that takes its rows from a query.
    EXPECT_EQ(Rewrite("INSERT INTO t SELECT * FROM u"), "INSERT INTO\r\n  t\r\nSELECT \r\n  *\r\nFROM\r\n  u\r\n");

    // A value keeps the blanks it was written with; NULL in any letter case is no value.
    TQBQueryTree update;
    update.SetSQL("UPDATE emp SET sal = sal  *   2, comm = null");
    // The table being changed is the first one of the statement, and its fields are the
    // assignments in their order. The reference is good only while the tree lives and is not read
    // into again.
    const TQBFieldDefs& set = *update.Main().Tables->Items(0)->Fields;
    ASSERT_EQ(set.Count(), 2);
    EXPECT_EQ(set.Items(0)->ValueText, "sal  *   2");
    // NULL is held as an empty ValueText, and an empty one is written as NULL again. Code that
    // fills ValueText must not use the empty text for an empty string.
    EXPECT_EQ(set.Items(1)->ValueText, "");

    TQBQueryTree defaults;
    defaults.SetSQL("INSERT INTO t DEFAULT VALUES");
    // DEFAULT VALUES leaves the field list empty, yet the clause has to come back when the
    // statement is written.
    EXPECT_EQ(defaults.Main().Tables->Items(0)->Fields->Count(), 0);
    EXPECT_EQ(defaults.GetSQL(), "INSERT INTO\r\n  t\r\nDEFAULT VALUES\r\n");

    // Nothing may follow the WHERE clause of an UPDATE or a DELETE.
    for (const char* refused : {"INSERT INTO t (a, b) VALUES (1)", "INSERT INTO t (a) VALUES (1) x",
                                "INSERT INTO t (a, b) VALUES (1, 2", "UPDATE t SET a = 1 AND b = 2",
                                "UPDATE t SET a = 1 WHERE b = 2 ORDER BY a", "DELETE FROM t WHERE b = 2 GROUP BY b"}) {
        TQBQueryTree tree;
        // The refusal must come while reading, as an error of the parser. The texts cover too few
        // values, words after the closing parenthesis, a list left open, and AND where SET needs a
        // comma.
        EXPECT_THROW(tree.SetSQL(refused), EQBParserError) << refused;
    }
}

TEST(Generator, InsertValuesOfTextColumnsAreLiterals)
{
    TQBQueryTree tree;
    // The text tells nothing of the columns' types, so the test sets them afterwards. The id gets
    // none, and its 1 is written as it stands.
    tree.SetSQL("INSERT INTO emp (id, name, note, remark, hired) VALUES (1, 'x', 'y', 'z', SYSDATE)");
    const TQBFieldDefs& fields = *tree.Main().Tables->Items(0)->Fields;
    fields.Items(1)->DataType = TFieldType::ftString;
    // A bare text in a text column gets its quotes when written, and the quote inside is doubled:
    // O'Brien becomes 'O''Brien'.
    fields.Items(1)->ValueText = "O'Brien";
    fields.Items(2)->DataType = TFieldType::ftWideString;
    // A value that already is a literal is not quoted a second time; 'it''s' comes out unchanged.
    fields.Items(2)->ValueText = "'it''s'";
    // A long text is a text too; an emptied value is NULL.
    fields.Items(3)->DataType = TFieldType::ftMemo;
    fields.Items(3)->ValueText = "a long note";
    fields.Items(4)->ValueText.clear();
    EXPECT_THAT(tree.GetSQL(),
                Contains("VALUES(\r\n  1,\r\n  'O''Brien',\r\n  'it''s',\r\n  'a long note',\r\n  NULL)"));
}

TEST(Generator, ASubqueryGivesItsColumnsNames)
{
    TQBQueryTree tree;
    // The expression c + 1 has no alias in the text, so a name has to be generated for it.
    tree.SetSQL("SELECT a FROM t WHERE b IN (SELECT c + 1 FROM u)");
    EXPECT_THAT(tree.GetSQL(), Contains("(SELECT c + 1 AS FIELD_1 FROM u)"));
    // The name is also held in the subquery's own model, on page 1, and does not exist in the
    // written text alone.
    EXPECT_EQ(tree.Page(1).Parser->Tables->FieldByOrder(0)->GetAlias(), "FIELD_1");
    // Two columns of one name in a derived table: the second is named apart, so the query around can tell them.
    EXPECT_THAT(NormalizeText(Rewrite("SELECT q.* FROM (SELECT e.deptno, d.deptno FROM emp e, dept d) q")),
                Contains("(SELECT e.deptno, d.deptno AS deptno1 FROM emp e, dept d ) q"));
}

TEST(Generator, AnInsertWithoutColumnsTakesThoseOfTheTable)
{
    auto parser = TQBSelectParser::Create();
    // Must be filled before SetSQL, which pairs the values with these names by position. The
    // qualifiers and quotes are taken off: "SCOTT"."EMP".NAME gives NAME, and "Note" gives Note
    // with its letter case kept.
    parser->TableColumns = {"EMP.ID", "\"SCOTT\".\"EMP\".NAME", "\"Note\""};
    parser->SetSQL("INSERT INTO emp VALUES (1, 'x', NULL)");
    const TQBFieldDefs& fields = *parser->Tables->Items(0)->Fields;
    // An assertion, not an expectation: with fewer fields the lines below would ask for items that
    // are not there.
    ASSERT_EQ(fields.Count(), 3);
    EXPECT_EQ(fields.Items(0)->Name, "ID");
    EXPECT_EQ(fields.Items(1)->Name, "NAME");
    EXPECT_EQ(fields.Items(1)->ValueText, "'x'");
    EXPECT_EQ(fields.Items(2)->Name, "Note");
    EXPECT_EQ(fields.Items(2)->ValueText, "");
}

TEST(Generator, AnErrorWhileASubqueryIsWrittenReachesTheCaller)
{
    TQBQueryTree tree;
    tree.SetSQL("SELECT a FROM t WHERE b IN (SELECT x.c FROM x JOIN y ON x.i = y.i JOIN z ON y.i = z.i)");
    // The edits go to the model of the subquery's page, and the outer statement takes the
    // subquery's text from there when it is written.
    TQBSelectParser& subquery = *tree.Page(1).Parser;
    ASSERT_EQ(subquery.Joins->Count(), 2);
    // With this change and the join added below, the subquery holds a ring: x inner y, y full z, z
    // left x. No order of the tables can write it.
    subquery.Joins->Items(1)->JoinKind = qjkFull;
    TQBJoinDef& cycle = *subquery.Joins->Add();
    cycle.SetLeftTableRef("z");
    cycle.SetRightTableRef("x");
    cycle.LeftField = cycle.RightField = "i";
    cycle.JoinKind = qjkLeft;
    // Only the outer tree is asked for its text, so the error has to pass from the subquery's
    // writer through the outer one.
    EXPECT_THROW(tree.GetSQL(), EError);
}

TEST(Generator, ADerivedTableStandsInItsPlaceWhateverItsColumnsAndLiteralsHold)
{
    // FROM, JOIN and WHERE count only as words of the statement itself, not inside names, strings or subqueries.
    // The derived table's text is its page's, whose last line break stands before the closing parenthesis.
    for (const auto& [sql, written] : {
             std::pair{"SELECT A.VALID_FROM, 'x FROM y' AS S FROM (SELECT T.VALID_FROM FROM T) A",
                       "SELECT A.VALID_FROM, 'x FROM y' AS S FROM (SELECT T.VALID_FROM FROM T ) A"},
             std::pair{"SELECT A.K FROM (SELECT T.K FROM T WHERE T.K IN (SELECT U.K FROM U)) A WHERE A.K > 1",
                       "SELECT A.K FROM (SELECT T.K FROM T WHERE T.K IN (SELECT U.K FROM U) ) A WHERE A.K > 1"},
             std::pair{"SELECT A.K, B.JOINED FROM (SELECT T.K FROM T) A INNER JOIN B ON (A.K = B.K)",
                       "SELECT A.K, B.JOINED FROM (SELECT T.K FROM T ) A INNER JOIN B ON (A.K = B.K)"},
         }) {
        // With qbooUseAnsiJoin the Oracle dialect writes joins as JOIN with ON, which the third
        // text expects back.
        TQBQueryTree tree(OracleParserFactory(qbooUseAnsiJoin));
        tree.SetSQL(QString::fromLatin1(sql));
        EXPECT_EQ(NormalizeText(tree.GetSQL()), QString::fromLatin1(written));
    }
}

TEST(Generator, ADerivedTableIsWrittenWithItsPagesOwnLinesInParentheses)
{
    TQBQueryTree tree(OracleParserFactory(qbooUseAnsiJoin));
    tree.SetSQL("SELECT A.K FROM (SELECT T.K FROM T WHERE T.K > 0) A WHERE A.K > 1");
    EXPECT_EQ(tree.GetSQL(),
              "SELECT \r\n  A.K\r\nFROM\r\n  (SELECT \r\n  T.K\r\nFROM\r\n  T\r\nWHERE\r\n  T.K > 0\r\n) "
              "A\r\nWHERE\r\n  A.K > 1\r\n");
    // A subquery of the select list or of a condition stays on one line.
    tree.SetSQL("SELECT T.K FROM T WHERE T.K IN (SELECT U.K FROM U)");
    // The same tree is read into a second time, so anything left over from the first statement
    // would show here.
    EXPECT_EQ(tree.GetSQL(), "SELECT \r\n  T.K\r\nFROM\r\n  T\r\nWHERE\r\n  T.K IN (SELECT U.K FROM U)\r\n");
}

TEST(Generator, ATableJoinedToTwoPlacedTablesTakesBothConditionsWhereTheirKindsFit)
{
    // C joins A and B, which an inner join already holds together; C is the optional side of both outer joins, or
    // both joins are full.
    const struct {
        TQBJoinKind First;
        // Tells whether c is the left side of the first join. It matters together with the kind: a
        // LEFT c and c RIGHT a both keep the rows of a and make c optional, so both end as LEFT
        // OUTER JOIN c.
        bool FirstFromC;
        TQBJoinKind Second;
        bool SecondFromC;
        const char* Written;
    } cases[] = {
        {qjkLeft, false, qjkRight, true, "  LEFT OUTER JOIN c ON (a.x = c.x)\r\n  AND (c.x = b.x)\r\n"},
        {qjkLeft, false, qjkLeft, false, "  LEFT OUTER JOIN c ON (a.x = c.x)\r\n  AND (b.x = c.x)\r\n"},
        {qjkRight, true, qjkRight, true, "  LEFT OUTER JOIN c ON (c.x = a.x)\r\n  AND (c.x = b.x)\r\n"},
        {qjkRight, true, qjkLeft, false, "  LEFT OUTER JOIN c ON (c.x = a.x)\r\n  AND (b.x = c.x)\r\n"},
        {qjkFull, false, qjkFull, false, "  FULL OUTER JOIN c ON (a.x = c.x)\r\n  AND (b.x = c.x)\r\n"},
    };
    for (const auto& each : cases) {
        TBuilt built;
        built.Field(built.Table("a"), "f");
        built.Table("b");
        built.Table("c");
        built.Join("a", "b", qjkInner);
        // The two names swap places when c stands on the left. In the first case this gives a LEFT
        // c, and the next line gives c RIGHT b: c is optional in both, so one join to c can carry
        // both conditions.
        built.Join(each.FirstFromC ? "c" : "a", each.FirstFromC ? "a" : "c", each.First);
        built.Join(each.SecondFromC ? "c" : "b", each.SecondFromC ? "b" : "c", each.Second);
        EXPECT_THAT(built.Parser->GetSQL(),
                    EndsWithText("FROM\r\n  a\r\n  INNER JOIN b ON (a.x = b.x)\r\n" + QString(each.Written)))
            << each.Written;
    }
}

TEST(Generator, WritesTheInputParametersOfAProcedureByTheirKinds)
{
    const auto written = [](const std::vector<std::tuple<TFieldType, QVariant>>& parameters) {
        TBuilt built;
        TQBTableDef& proc = built.Table("HEADCOUNT");
        // A table of this kind is written with an argument list, and the parentheses stay even
        // when there are no arguments.
        proc.Kind = 1;
        // TOTAL is not marked as an input parameter, so it must not appear among the arguments.
        built.Field(proc, "TOTAL");
        int n = 0;
        for (const auto& [type, value] : parameters) {
            // Numbered from 1 in the order given, which is why a third parameter without a value
            // appears as :P3.
            TQBFieldDef& parameter = built.Field(proc, QStringLiteral("P%1").arg(++n));
            parameter.ParamType = TParamType::ptInput;
            parameter.DataType = type;
            parameter.Value = value;
        }
        const QString text = built.Parser->GetSQL();
        // The search starts at FROM, so that the name used as a qualifier in the select list is
        // not taken for the call.
        const qsizetype from = text.indexOf("HEADCOUNT", text.indexOf("FROM"));
        // Without a match the whole text is returned, so the failure message shows what was
        // written instead.
        return from < 0 ? text : text.mid(from, text.indexOf(u'\r', from) - from);
    };
    EXPECT_EQ(written({}), "HEADCOUNT()");
    EXPECT_EQ(written({{TFieldType::ftBoolean, true}, {TFieldType::ftBoolean, false}}), "HEADCOUNT(True, False)");
    // The number stays bare and the text is quoted with its inner quote doubled. A QVariant that
    // holds nothing means no value was given, and the parameter is written by name; a typed null,
    // further down, is a given NULL.
    EXPECT_EQ(
        written({{TFieldType::ftInteger, 20}, {TFieldType::ftString, "it's"}, {TFieldType::ftInteger, QVariant()}}),
        "HEADCOUNT(20, 'it''s', :P3)");
    // A moment is a literal too; a value given as NULL is written so.
    EXPECT_EQ(written({{TFieldType::ftDateTime, QString("2024-03-05 10:30:00")},
                       {TFieldType::ftString, QVariant(QMetaType::fromType<QString>())}}),
              "HEADCOUNT('2024-03-05 10:30:00', NULL)");
}

TEST(Generator, WritesBackTheClausesThatFollowWhereHavingAndACrossJoin)
{
    // A HAVING may follow WHERE directly, UNION stands between blank lines with both halves laid
    // out in full, and a CROSS JOIN comes back as a comma in the FROM list, which yields the same
    // rows.
    for (
        const auto& [sql, written] : std::initializer_list<std::pair<QString, QString>>{
            {"SELECT COUNT(*) AS n FROM emp WHERE sal > 0 HAVING COUNT(*) > 1",
             "SELECT \r\n  COUNT(*) AS n\r\nFROM\r\n  emp\r\nWHERE\r\n  sal > 0\r\nHAVING\r\n  COUNT(*) > 1\r\n"},
            {"SELECT dept FROM emp GROUP BY dept HAVING COUNT(*) > 1 UNION SELECT deptno FROM dept",
             "SELECT \r\n  dept\r\nFROM\r\n  emp\r\nGROUP BY\r\n  dept\r\nHAVING\r\n  COUNT(*) > 1\r\n\r\nUNION\r\n\r\n"
             "SELECT \r\n  deptno\r\nFROM\r\n  dept\r\n"},
            {"SELECT * FROM a CROSS JOIN b", "SELECT \r\n  *\r\nFROM\r\n  a,\r\n  b\r\n"},
            {"DELETE FROM t", "DELETE\r\nFROM\r\n  t\r\n"},
        }) {
        EXPECT_EQ(Rewrite(sql), written) << sql;
    }
}
