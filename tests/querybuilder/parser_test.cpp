/*
 * Feeds statements to the parser of the generic dialect and checks the model they become, the
 * errors they raise and the text written back. Read hands over a whole tree, whose first page is
 * Main() and whose further pages hold subqueries and the later parts of a union; ErrorOf does the
 * opposite and turns the exception of a refused statement into a value. Many tests write the tree
 * out again and compare the text, or read that text a second time, to show that nothing was lost.
 * The trees are made anew for each statement, so the order of the tests does not matter.
 */
#include "querybuilder/model/query_tree.h"
#include "support/testing.h"

using namespace quillon;
using namespace quillon::test;

namespace {

// The caller owns the tree and has to keep it for as long as it uses references taken from Main().
// In a chain such as Read(sql)->GetSQL() the tree lives until the end of the full expression,
// which is enough for a result returned by value.
std::unique_ptr<TQBQueryTree> Read(const QString& sql)
{
    auto tree = std::make_unique<TQBQueryTree>();
    tree->SetSQL(sql);
    return tree;
}

// Returns the error as a value, so that a test can compare its code, token and place. If the
// statement is read after all, the test is marked as failed and an empty error is returned.
EQBParserError ErrorOf(const QString& sql, bool onlySelect = false)
{
    TQBQueryTree tree;
    // Has to be set before SetSQL, which is where a statement of another kind is refused.
    tree.OnlySelectMode = onlySelect;
    try {
        tree.SetSQL(sql);
    } catch (const EQBParserError& error) {
        // Checked for every refused statement: the main page must not pass for a usable one, even
        // when the error lies in a subquery or a later part of a union.
        EXPECT_FALSE(tree.Main().Valid) << sql;
        return error;
    }
    ADD_FAILURE() << "read without error: " << sql;
    // ADD_FAILURE only records the failure and goes on, so the function still needs something to
    // return.
    return EQBParserError(0, 0, 0, {});
}

// Finds a column by its place in the select list, counted from 0. A missing column throws, so that
// a caller never gets a reference made from a null pointer.
const TQBFieldDef& Column(const TQBSelectParser& parser, int order)
{
    const TQBFieldDef* field = parser.Tables->FieldByOrder(order);
    if (!field)
        throw std::runtime_error("no such column");
    return *field;
}

} // namespace

TEST(Parser, ReadsTheSelectList)
{
    const auto plain = Read("SELECT a, b FROM t");
    const TQBSelectParser& p = plain->Main();
    ASSERT_EQ(p.Tables->Count(), 1);
    EXPECT_EQ(p.Tables->Items(0)->Name, "t");
    EXPECT_EQ(Column(p, 0).Name, "a");
    EXPECT_EQ(Column(p, 1).Name, "b");
    EXPECT_EQ(Column(p, 1).Kind, qikField);

    const auto count = Read("SELECT COUNT(*) AS n FROM t");
    const TQBFieldDef& n = Column(count->Main(), 0);
    EXPECT_EQ(n.Kind, qikFunction);
    EXPECT_EQ(n.Name, "COUNT");
    ASSERT_EQ(n.Args->Count(), 1);
    // The star is kept as an argument of its own, with the kind of an expression and not of a
    // field.
    EXPECT_EQ(n.Args->Items(0)->Name, "*");
    EXPECT_EQ(n.Args->Items(0)->Kind, qikExpression);
    EXPECT_EQ(n.GetAlias(), "n");

    const auto expression = Read("SELECT a + 1 FROM t");
    // The operator makes the whole item one expression, and its text becomes the name. Without AS
    // it gets an alias from its place counted from 1, so the column of order 0 is FIELD_1.
    EXPECT_EQ(Column(expression->Main(), 0).Kind, qikExpression);
    EXPECT_EQ(Column(expression->Main(), 0).Name, "a + 1");
    EXPECT_EQ(Column(expression->Main(), 0).GetAlias(), "FIELD_1");
}

TEST(Parser, AColumnNamedLikeAKeywordAfterItsTableIsStillAField)
{
    // After the period a word can only be a name. The third column, sal, is an ordinary word for
    // comparison.
    const auto tree = Read("SELECT e.date, e.level, e.sal FROM emp e");
    const char* names[] = {"date", "level", "sal"};
    for (int order = 0; order < 3; ++order) {
        EXPECT_EQ(Column(tree->Main(), order).Kind, qikField) << order;
        EXPECT_EQ(Column(tree->Main(), order).Name, names[order]);
    }
}

TEST(Parser, ReportsErrorsWithTheirPlace)
{
    // SELECT fills positions 1 to 6 and the blank is 7, so FROM stands at 8: positions count from
    // 1.
    const EQBParserError from = ErrorOf("SELECT FROM t");
    EXPECT_EQ(from.ErrorCode, 1);
    EXPECT_EQ(from.Message(), "Invalid token 'FROM' at position 8 of line 1.");
    // At the end of the text there is no token to name, so the message has neither token nor
    // place.
    EXPECT_EQ(ErrorOf("SELECT").Message(), "Unexpected end of statement.");
    EXPECT_EQ(ErrorOf("SELECT a FROM t WHERE b = 'open").Message(), "Unterminated string.");
    // A builder in select mode tells why it refuses each of the other statements.
    for (const char* sql : {"INSERT INTO t VALUES (1)", "UPDATE t SET a = 1", "DELETE FROM t"})
        EXPECT_EQ(ErrorOf(sql, true).ErrorCode, 8) << sql;
    // A closing bracket that nothing opened is reported as an invalid token.
    EXPECT_EQ(ErrorOf("SELECT a FROM t WHERE a = 1)").ErrorCode, 1);
    // b is taken as the alias of a, so c is the first word that has no place.
    EXPECT_EQ(ErrorOf("SELECT a b c FROM t").Token, "c");
    // A CASE cut short is refused at the word where its END should stand.
    const EQBParserError unended = ErrorOf("SELECT CASE WHEN a = 1 THEN 2 FROM t WHERE b = 1");
    EXPECT_EQ(unended.Message(), "Invalid token 'FROM' at position 31 of line 1.");
    // A CASE needs a WHEN.
    for (const char* sql : {"SELECT CASE END FROM t", "SELECT CASE a END FROM t", "SELECT CASE a END AS c FROM t"})
        ErrorOf(sql);
    // An INSERT's values must match its columns: a value more than there are columns, or one missing, is refused.
    for (const char* sql : {"INSERT INTO t (a) VALUES (1, 2)", "INSERT INTO t (a, b) VALUES (1, 2, 3)",
                            "INSERT INTO t (a, b) VALUES (1, )", "INSERT INTO t (a) VALUES ()"})
        EXPECT_EQ(ErrorOf(sql).Token, ")") << sql;

    // In a subquery, a union part or a derived table the place counts in the whole text.
    for (const auto& [sql, line, position] : {
             std::tuple{"SELECT a\r\nFROM t\r\nWHERE b IN (SELECT c\r\n  FROM u WHERE = 1)", 4, 16},
             std::tuple{"SELECT a FROM t\nUNION\nSELECT b FROM u WHERE =", 3, 23},
             std::tuple{"SELECT x.a FROM\n  (SELECT a FROM u ORDER BY ,) x", 2, 29},
         }) {
        const EQBParserError error = ErrorOf(sql);
        EXPECT_EQ(error.Line, line) << sql;
        EXPECT_EQ(error.Position, position) << sql;
    }
}

TEST(Parser, RefusesAMalformedTableListOrTargetAtItsOffendingToken)
{
    // Code 1 names the token at its place, code 2 the end of the text, code 5 a join condition without two tables.
    for (const auto& [sql, code, position] : {
             // An error at the end of the text is placed one past its last character: this
             // statement has 18 characters and the place is 19. Code 5 can be told only when the
             // whole condition has been read, so t.a = t.b, which ends at 35, is reported at 36.
             // An INSERT without a column list is refused at its closing bracket, because nothing
             // here supplies columns for the value.
             std::tuple{"SELECT a FROM ((t)", 2, 19},
             std::tuple{"SELECT a FROM t)", 1, 16},
             std::tuple{"SELECT a FROM t, ", 2, 18},
             std::tuple{"SELECT a FROM ,", 1, 15},
             std::tuple{"SELECT a FROM t 5", 1, 17},
             std::tuple{"SELECT a FROM p(1", 2, 18},
             std::tuple{"SELECT a FROM p(1) 5", 1, 20},
             std::tuple{"SELECT a FROM t JOIN (u JOIN v ON u.a = v.a) ON t.a = u.a", 1, 22},
             std::tuple{"SELECT a FROM t LEFT u", 1, 22},
             std::tuple{"SELECT a FROM t JOIN u", 2, 23},
             std::tuple{"SELECT a FROM t JOIN u ON t.a", 2, 30},
             std::tuple{"SELECT a FROM t JOIN u ON (t.a = u.a", 2, 37},
             std::tuple{"SELECT a FROM t JOIN u ON t.a = t.b", 5, 36},
             std::tuple{"DELETE FROM", 2, 12},
             std::tuple{"DELETE t", 1, 8},
             std::tuple{"DELETE FROM t ORDER BY a", 1, 15},
             std::tuple{"DELETE FROM t 5", 1, 15},
             std::tuple{"INSERT INTO t DEFAULT x", 1, 23},
             std::tuple{"INSERT INTO t DEFAULT VALUES WHERE", 1, 30},
             std::tuple{"INSERT INTO t (a b) VALUES (1)", 1, 18},
             std::tuple{"INSERT INTO t (u.a) VALUES (1)", 1, 18},
             std::tuple{"INSERT INTO t (a) FOO", 1, 19},
             std::tuple{"INSERT INTO t (a) VALUES 1", 1, 26},
             std::tuple{"INSERT INTO t (a) VALUES (1) x", 1, 30},
             std::tuple{"INSERT INTO t VALUES (1)", 1, 24},
             std::tuple{"INSERT INTO t (a) SELECT b FROM u WHERE", 2, 40},
             std::tuple{"UPDATE t SET", 2, 13},
             std::tuple{"UPDATE t SET WHERE a = 1", 1, 14},
             std::tuple{"UPDATE t SET 5 = 1", 1, 14},
             std::tuple{"UPDATE t SET x.a = 1", 1, 16},
             std::tuple{"UPDATE t SET a.5 = 1", 1, 16},
             std::tuple{"UPDATE t SET a 1", 1, 16},
             std::tuple{"UPDATE t SET a = ", 2, 18},
             std::tuple{"UPDATE t SET a = (1", 2, 20},
             std::tuple{"UPDATE t SET a = 1 ORDER BY a", 1, 20},
         }) {
        const EQBParserError error = ErrorOf(sql);
        EXPECT_EQ(error.ErrorCode, code) << sql;
        // Holds for the whole table because its statements have no line breaks; a new entry with
        // one would need a line of its own.
        EXPECT_EQ(error.Line, 1) << sql;
        EXPECT_EQ(error.Position, position) << sql;
    }
}

TEST(Parser, WritesBackTheTableListAndTheTargetsItReads)
{
    for (const auto& [sql, written] : {
             // The written text may differ from what was read while meaning the same. Brackets
             // around a lone table go, CROSS JOIN becomes a comma, OUTER is added, each ON
             // condition gets its own brackets, and the columns set or inserted lose the table
             // before them.
             std::pair{"SELECT a FROM (t)", "SELECT a FROM t"},
             std::pair{"SELECT a FROM p(1, 'x''y', NULL, :v, a + 1)", "SELECT a FROM p(1, 'x''y', NULL, :v, a + 1)"},
             std::pair{"SELECT a FROM t x CROSS JOIN u", "SELECT a FROM t x, u"},
             std::pair{"SELECT a FROM (SELECT a FROM t) d CROSS JOIN u", "SELECT a FROM (SELECT a FROM t ) d, u"},
             std::pair{"SELECT a FROM t LEFT OUTER JOIN u ON t.a = u.a AND t.b = u.b",
                       "SELECT a FROM t LEFT OUTER JOIN u ON (t.a = u.a) AND (t.b = u.b)"},
             std::pair{"SELECT a FROM t FULL JOIN u ON t.a = u.a", "SELECT a FROM t FULL OUTER JOIN u ON (t.a = u.a)"},
             std::pair{"SELECT a FROM t RIGHT JOIN u ON u.a = t.a",
                       "SELECT a FROM t RIGHT OUTER JOIN u ON (u.a = t.a)"},
             std::pair{"DELETE FROM t x WHERE x.a = 1", "DELETE FROM t x WHERE x.a = 1"},
             std::pair{"UPDATE t x SET x.a = 1", "UPDATE t x SET a = 1"},
             std::pair{"UPDATE t SET t.a = 1", "UPDATE t SET a = 1"},
             std::pair{"UPDATE t SET a = NULL, b = CASE WHEN c = 1 THEN 2 END",
                       "UPDATE t SET a = NULL, b = CASE WHEN c = 1 THEN 2 END"},
             std::pair{"INSERT INTO t (t.a) VALUES (1)", "INSERT INTO t( a) VALUES( 1)"},
             std::pair{"INSERT INTO s.t (a, b) VALUES (NULL, 'x')", "INSERT INTO s.t( a, b) VALUES( NULL, 'x')"},
             std::pair{"INSERT INTO t SELECT b FROM u", "INSERT INTO t SELECT b FROM u"},
         })
        EXPECT_EQ(NormalizeText(Read(sql)->GetSQL()), written) << sql;
}

TEST(Parser, StopsAtUnionForTheNextPage)
{
    // A parser by itself reads a single SELECT. It stops at UNION, leaves qpsUnion in State and
    // notes in UnionAll which kind it was; going on with the next SELECT is the work of the tree.
    auto parser = TQBSelectParser::Create();
    parser->SetSQL("SELECT a FROM t UNION ALL SELECT b FROM u");
    EXPECT_EQ(parser->State, qpsUnion);
    EXPECT_TRUE(parser->UnionAll);

    const auto tree = Read("SELECT a FROM t UNION ALL SELECT b FROM u UNION SELECT c FROM v");
    ASSERT_EQ(tree->PageCount(), 3);
    // Page counts from 0 and the names count from 1. The name of a page tells the word that stands
    // before it, so the second page is the one after UNION ALL.
    EXPECT_EQ(tree->Page(1).Name, "Query 2 [union all]");
    EXPECT_EQ(tree->Page(2).Name, "Query 3 [union]");
    EXPECT_THAT(tree->GetSQL(), Contains("\r\nUNION ALL\r\n\r\nSELECT"));
}

TEST(Parser, ReadsTablesAndJoins)
{
    const auto inner = Read("SELECT t.a, u.b FROM t JOIN u ON t.id = u.id");
    const TQBSelectParser& p = inner->Main();
    ASSERT_EQ(p.Tables->Count(), 2);
    ASSERT_EQ(p.Joins->Count(), 1);
    const TQBJoinDef& join = *p.Joins->Items(0);
    EXPECT_EQ(join.JoinKind, qjkInner);
    // The join refers to the tables of the list. A table without an alias is found by its own
    // name.
    EXPECT_EQ(join.LeftTable, p.Tables->FindByAlias("t"));
    EXPECT_EQ(join.RightTable, p.Tables->FindByAlias("u"));
    EXPECT_EQ(join.LeftField, "id");
    EXPECT_EQ(join.Operator, "=");

    const auto reversed = Read("SELECT * FROM t u LEFT OUTER JOIN v ON v.id = u.id");
    const TQBJoinDef& left = *reversed->Main().Joins->Items(0);
    // The condition names v first, yet u stays the left table because LEFT JOIN keeps the rows of
    // u. Reversed notes that the condition was written the other way round, without which its
    // order would be lost.
    EXPECT_EQ(left.LeftTableRef, "u");
    EXPECT_EQ(left.RightTableRef, "v");
    EXPECT_TRUE(left.Reversed);
    EXPECT_EQ(left.JoinKind, qjkLeft);

    EXPECT_EQ(Read("SELECT x.a FROM t x")->Main().Tables->Items(0)->Alias, "x");
    // The schema stays part of the table's name.
    EXPECT_EQ(Read("SELECT * FROM s.t")->Main().Tables->Items(0)->Name, "s.t");
    const auto cross = Read("SELECT * FROM a CROSS JOIN b");
    EXPECT_EQ(cross->Main().Tables->Count(), 2);
    // CROSS JOIN has no condition, so it adds a table and no join.
    EXPECT_EQ(cross->Main().Joins->Count(), 0);
    // a.x = 5 names one table only, and a join needs two.
    EXPECT_EQ(ErrorOf("SELECT * FROM a JOIN b ON a.x = 5").ErrorCode, 5);
}

TEST(Parser, AWordOfTheLanguageBeforeAPeriodIsTheFirstPartOfTheTargetsName)
{
    // A schema may be spelled like a keyword ("day", "size"); before a period it is a name, and the text written reads
    // back to the same table.
    const struct {
        const char* Sql;
        const char* Table;
    } cases[] = {
        {"DELETE FROM day.t WHERE a = 1", "day.t"},
        {"UPDATE size.t SET a = 1", "size.t"},
        {"INSERT INTO day.t (a) VALUES (1)", "day.t"},
    };
    for (const auto& c : cases) {
        const auto tree = Read(c.Sql);
        ASSERT_EQ(tree->Main().Tables->Count(), 1) << c.Sql;
        EXPECT_EQ(tree->Main().Tables->Items(0)->Name, c.Table) << c.Sql;
        // Reads the written text once more: it must name the same table, whatever form the writer
        // gave the schema.
        EXPECT_EQ(Read(tree->GetSQL())->Main().Tables->Items(0)->Name, c.Table) << c.Sql;
    }
}

TEST(Parser, ReadsConditionsIntoTrees)
{
    const auto mixed = Read("SELECT a FROM t WHERE a = 1 AND b = 2 OR c = 3");
    const TQBWhereItems& where = *mixed->Main().Where;
    // AND binds tighter than OR, so the outer list holds two alternatives: the group of a = 1 and
    // b = 2, and the condition c = 3.
    EXPECT_EQ(where.GroupKind, qgkAny);
    ASSERT_EQ(where.Count(), 2);
    EXPECT_EQ(where.Items(0)->Children->GroupKind, qgkAll);
    EXPECT_EQ(where.Items(0)->Children->Count(), 2);

    const auto notAll = Read("SELECT a FROM t WHERE NOT (a = 1 AND b = 2)");
    // NOT before the brackets becomes part of the kind of the list, so the two conditions lie
    // directly in it and there is no level between.
    EXPECT_EQ(notAll->Main().Where->GroupKind, qgkNotAll);
    EXPECT_EQ(notAll->Main().Where->Count(), 2);

    struct Case {
        const char* Condition;
        const char* Operator;
        // Counts the values to the right of the operator: both bounds of a BETWEEN, each entry of
        // an IN list, and none for IS NOT NULL.
        int Operands;
    };
    for (const auto& [condition, op, operands] : {
             Case{"x IN (1, 2, 3)", "IN", 3},
             Case{"x BETWEEN 1 AND 5", "BETWEEN", 2},
             Case{"x IS NOT NULL", "IS NOT NULL", 0},
             Case{"x NOT LIKE 'a%'", "NOT LIKE", 1},
             Case{"x <> 1", "<>", 1},
         }) {
        const auto tree = Read(QStringLiteral("SELECT a FROM t WHERE ") + condition);
        ASSERT_EQ(tree->Main().Where->Count(), 1) << condition;
        const TQBCriterion& criterion = *tree->Main().Where->Items(0);
        EXPECT_EQ(criterion.Operator, op) << condition;
        EXPECT_EQ(criterion.Operands->Count(), operands) << condition;
    }

    const auto exists = Read("SELECT a FROM t WHERE EXISTS (SELECT 1 FROM u)");
    const TQBCriterion& predicate = *exists->Main().Where->Items(0);
    // EXISTS has nothing on its left and no operator to compare with, so the word is kept with the
    // operands.
    EXPECT_TRUE(predicate.Operator.isEmpty());
    EXPECT_EQ(predicate.Operands->FunctionWord, "EXISTS");
    EXPECT_TRUE(predicate.Operands->IsSubquery);
    EXPECT_EQ(exists->PageCount(), 2);
    // A subquery is numbered beneath its query, as 1.1, while the next part of a union would be
    // Query 2.
    EXPECT_EQ(exists->Page(1).Name, "Query 1.1");
}

TEST(Parser, RefusesConnectivesAndBracketsOfAConditionThatDoNotPair)
{
    // The first three put a connective where a condition is due, or NOT where a connective is due.
    // The last three each lack one closing bracket.
    for (const char* condition : {"a = 1 AND OR b = 2", "a = 1 NOT b = 2", "NOT AND a = 1", "(a = 1 AND b = 2",
                                  "((a = 1) OR b = 2", "a = 1 AND (b = 2 OR (c = 3)"}) {
        TQBQueryTree tree;
        EXPECT_THROW(tree.SetSQL(QStringLiteral("SELECT a FROM t WHERE ") + condition), EQBParserError) << condition;
    }
}

TEST(Parser, StacksNotAndReadsASignAsPartOfTheExpression)
{
    const auto twice = Read("SELECT a FROM t WHERE NOT NOT a = 1");
    const TQBWhereItems& where = *twice->Main().Where;
    // Two NOTs do not cancel each other. Each makes a list with one entry, the second inside the
    // first, so both can be written back.
    EXPECT_EQ(where.GroupKind, qgkNot);
    ASSERT_EQ(where.Count(), 1);
    // Has to hold before Children is used on the next line; a plain condition would fail here and
    // end the test.
    ASSERT_TRUE(where.Items(0)->IsGroup());
    EXPECT_EQ(where.Items(0)->Children->GroupKind, qgkNot);
    EXPECT_THAT(twice->GetSQL(), Contains("NOT NOT a = 1"));

    const auto sign = Read("SELECT a FROM t WHERE -a > 1");
    // The sign belongs to the operand on the left, so the comparison still has a left side, an
    // operator and one value.
    EXPECT_EQ(sign->Main().Where->Items(0)->Left->Name, "-a");
    EXPECT_THAT(sign->GetSQL(), Contains("-a > 1"));

    // A sign at the start, after an opening parenthesis, a comma or an operator stays on what follows it.
    for (const char* text : {"a - -1 AS b", "-a AS b", "f(-a) AS b", "f(a, -1) AS b", "f(a, +1) AS b", "(-a) * 2 AS b"})
        EXPECT_THAT(NormalizeText(Read(QStringLiteral("SELECT %1 FROM t").arg(text))->GetSQL()), Contains(text))
            << text;
}

TEST(Parser, WritesAnExpressionBackTokenByTokenWithOneBlankWhereTheTokensNeedIt)
{
    // The whole statement byte for byte: each kind of token, and the punctuation that a literal or a quoted name may
    // hold, which spaces like the text around it and not like the punctuation it spells.
    const struct {
        // The text as it stands in the select list, before AS x is added.
        const char* Read;
        const char* Written;
    } cases[] = {
        {"'(' || '[' || '{' || ':' || '#' || '@' || '&' || '.' || a",
         "'(' || '[' || '{' || ':' || '#' || '@' || '&' || '.' || a"},
        {"a||'.'||','||')'||']'||'}'||'('", "a || '.' || ',' || ')' || ']' || '}' || '('"},
        {"f('(', ')', '.')", "f('(', ')', '.')"},
        {"'a''b' || ''", "'a''b' || ''"},
        {"\"(\" || \".\" || t.\"x y\" || \")\"", "\"(\" || \".\" || t.\"x y\" || \")\""},
        {"1.5*a - -1 + 1e3", "1.5 * a - -1 + 1e3"},
        {"a - 1", "a -1"}, // a minus before a number stays on it
        {"(a+b)*c", "(a + b) * c"},
        {"a<=b", "a <= b"},
        {"- a", "-a"},
        {"a /* why */ + b -- and\n* c", "a + b * c"},
        {":x||'a' || f(:y) + :1", ":x || 'a' || f(:y) + :1"},
        {":\"x y\" + a", ":\"x y\" + a"},
    };
    for (const auto& [read, written] : cases) {
        const QString text = Read(QStringLiteral("SELECT %1 AS x FROM t").arg(QString::fromUtf8(read)))->GetSQL();
        // The alias x is given in the statement, so no FIELD_1 gets into the expected text.
        EXPECT_EQ(text, QStringLiteral("SELECT \r\n  %1 AS x\r\nFROM\r\n  t\r\n").arg(QString::fromUtf8(written)))
            << read;
    }
    // The same in a condition, where a bind variable stands alone.
    for (const auto& [read, written] :
         {std::pair{"b = '(' || c", "b = '(' || c"}, std::pair{"b = :\"my var\"", "b = :\"my var\""},
          std::pair{"b IN (')', :v)", "b IN (')', :v)"}}) {
        const QString text = Read(QStringLiteral("SELECT a FROM t WHERE %1").arg(QString::fromUtf8(read)))->GetSQL();
        // The comparison divides such a condition into a left side, an operator and values, so
        // each value is written by itself, and a lone :"my var" has to keep its quotes there too.
        EXPECT_EQ(text,
                  QStringLiteral("SELECT \r\n  a\r\nFROM\r\n  t\r\nWHERE\r\n  %1\r\n").arg(QString::fromUtf8(written)))
            << read;
    }
}

TEST(Parser, AComparisonInsideACallKeepsABlankBeforeTheBracketThatFollowsIt)
{
    // Inside brackets a comparison is part of the expression's own text, and is written back as read.
    for (const auto& [read, written] :
         {std::pair{"SUM(CASE WHEN a>(b*2) THEN 1 ELSE 0 END)", "SUM(CASE WHEN a > (b * 2) THEN 1 ELSE 0 END)"},
          std::pair{"COUNT(CASE WHEN a<>(b) THEN 1 END)", "COUNT(CASE WHEN a <> (b) THEN 1 END)"}}) {
        // A name before a bracket is a call and is written close to it, as in SUM(, but an
        // operator is not: a>(b*2) has to become a > (b * 2).
        const QString text = Read(QStringLiteral("SELECT %1 AS x FROM t").arg(QString::fromUtf8(read)))->GetSQL();
        EXPECT_EQ(text, QStringLiteral("SELECT \r\n  %1 AS x\r\nFROM\r\n  t\r\n").arg(QString::fromUtf8(written)))
            << read;
    }
}

TEST(Parser, ReadsGroupingAndOrder)
{
    const auto grouped = Read("SELECT a, b FROM t GROUP BY a, b, a");
    // The second a adds nothing to the groups, so it is dropped and the first order stays.
    EXPECT_EQ(grouped->Main().GroupBy->Entries, (QStringList{"a", "b"}));

    // A column sorted on again adds nothing: the first direction decides.
    const auto twice = Read("SELECT a, b FROM t ORDER BY a DESC, b, a");
    EXPECT_EQ(twice->Main().OrderBy->Entries, (QStringList{"a", "b"}));
    // The last a has no DESC, which would mean ascending; the entry keeps the direction it got
    // first.
    EXPECT_TRUE(twice->Main().OrderBy->IsDescending(0));

    const auto ordered = Read("SELECT a, b FROM t ORDER BY a DESC, b");
    const TQBOrderByItems& order = *ordered->Main().OrderBy;
    EXPECT_EQ(order.Entries, (QStringList{"a", "b"}));
    EXPECT_TRUE(order.IsDescending(0));
    EXPECT_FALSE(order.IsDescending(1));
    // An index past the end of the list answers false and does not fail.
    EXPECT_FALSE(order.IsDescending(5));

    const auto having = Read("SELECT a, COUNT(*) FROM t GROUP BY a HAVING COUNT(*) > 1");
    const TQBFunctionDef& left = *having->Main().Having->Items(0)->Left;
    // The left side of a HAVING condition is read as a function with arguments, just like a column
    // of the select list.
    EXPECT_EQ(left.Kind, qikFunction);
    EXPECT_EQ(left.Name, "COUNT");
    EXPECT_EQ(left.Args->Items(0)->Name, "*");
}

TEST(Parser, UnionIsNeverAnAliasNorATableName)
{
    // UNION is no keyword of the generic dialect.
    const auto tree = Read("SELECT a FROM t UNION SELECT b FROM u");
    // A table without an alias answers with its own name. Had UNION been taken for the alias, it
    // would stand here.
    EXPECT_EQ(tree->Main().Tables->Items(0)->Alias, "t");
    EXPECT_EQ(tree->PageCount(), 2);
    // Without a FROM the word comes right after a column, where an alias could stand too.
    EXPECT_EQ(Read("SELECT a UNION SELECT b")->PageCount(), 2);
    // Nor does it end a GROUP BY or ORDER BY list as a stray token.
    for (const char* sql :
         {"SELECT a FROM t GROUP BY a UNION SELECT b FROM u", "SELECT a FROM t GROUP BY a, c UNION ALL SELECT b FROM u",
          "SELECT a FROM t ORDER BY a UNION SELECT b FROM u"}) {
        const auto read = Read(sql);
        EXPECT_EQ(read->PageCount(), 2) << sql;
        // The text comes back the same, so neither the list nor the part after UNION has lost
        // anything.
        EXPECT_EQ(NormalizeText(read->GetSQL()), sql);
    }
}

TEST(Parser, AnErrorHandlerTakesTheErrorInPlaceOfAnException)
{
    auto parser = TQBSelectParser::Create();
    QStringList wide;
    QStringList narrow;
    // The two handlers take their arguments in a different order: this one has the token before
    // the line and position, the other has it last. Both are called for the same error.
    parser->OnParseErrorW = [&](TQBSelectParser&, const QString& message, const QString& token, int line,
                                int position) {
        wide += QStringLiteral("%1 %2 %3 %4").arg(message, token).arg(line).arg(position);
    };
    parser->OnParseError = [&](TQBSelectParser&, const QString& message, int, int, const QString&) {
        narrow += message;
    };
    parser->Scanner->LineOffset = 0;
    parser->Scanner->ColumnOffset = 0;
    // With a handler set on the parser SetSQL returns normally, so the caller has to look at Valid
    // to learn that the text was refused.
    parser->SetSQL("SELECT a FROM t WHERE ORDER BY a");
    EXPECT_FALSE(parser->Valid);
    // One entry means that the error is reported once. WHERE ends at position 21, so ORDER begins
    // at 23.
    EXPECT_EQ(wide, (QStringList{"Invalid token 'ORDER' at position 23 of line 1. ORDER 1 23"}));
    EXPECT_EQ(narrow, (QStringList{"Invalid token 'ORDER' at position 23 of line 1."}));

    // The tree's handler hears of the errors of every page it makes, which still throw.
    TQBQueryTree tree;
    QStringList heard;
    tree.OnParserErrorW = [&](TQBSelectParser&, const QString&, const QString& token, int line, int position) {
        heard += QStringLiteral("%1 %2 %3").arg(token).arg(line).arg(position);
    };
    // Unlike the parser alone, the tree throws although its handler has been called.
    EXPECT_THROW(tree.SetSQL("SELECT a FROM t WHERE b IN (SELECT c FROM u WHERE ORDER BY c)"), EQBParserError);
    // The error lies on the page of the subquery, but its place counts in the whole statement: the
    // inner SELECT begins at 29 and ORDER at 51. It is heard once and not again for the outer
    // page.
    EXPECT_EQ(heard, QStringList{"ORDER 1 51"});
}

namespace {

// A hint that begins with --+ runs to the end of its line, so whatever follows has to be written
// on a new line. On the same line DISTINCT, INTO or the table would become part of the comment and
// be lost when the text is read again.
TEST(Parser, AHintKeepsWhatFollowsItOutOfItsComment)
{
    struct Case {
        const char* Sql;
        const char* Hint;
    };
    for (const auto& [sql, hint] : {
             Case{"SELECT --+ FULL(E)\r\n DISTINCT E.ENAME FROM EMP E", "--+ FULL(E)"},
             Case{"SELECT /*+ FULL(E) */ DISTINCT E.ENAME FROM EMP E", "/*+ FULL(E) */"},
             Case{"INSERT --+ APPEND\r\n INTO BONUS (ENAME) VALUES ('A')", "--+ APPEND"},
             Case{"UPDATE --+ INDEX(EMP)\n EMP SET SAL = 1", "--+ INDEX(EMP)"},
         }) {
        const QString written = Read(sql)->GetSQL();
        // Reading the written text again is the real check, since a swallowed word shows only
        // there.
        const auto again = Read(written);
        const TQBSelectParser& parser = again->Main();
        EXPECT_EQ(parser.Hint, hint) << written.toStdString();
        EXPECT_EQ(parser.StatementKind, Read(sql)->Main().StatementKind) << written.toStdString();
        // What is expected is taken from the original text, so one line serves the statements with
        // DISTINCT and those without.
        EXPECT_EQ(parser.Distinct, QString(sql).contains("DISTINCT")) << written.toStdString();
        // The second writing must equal the first, so the text no longer changes after one round.
        EXPECT_EQ(again->GetSQL(), written);
    }
}

} // namespace

TEST(Parser, AGroupOfTheSameWordInsideAnotherIsOneGroup)
{
    // The criteria show one list of four conditions, not a list that holds lists.
    for (const char* where : {"a = 1 AND (b = 2 AND c = 3) AND d = 4", "(a = 1 AND b = 2) AND (c = 3 AND d = 4)",
                              "a = 1 OR (b = 2 OR c = 3 OR d = 4)"}) {
        // The brackets change nothing when the word inside is the same as outside, so the entries
        // of the inner group move up into the outer list. In the second text both sides are groups
        // and both are dissolved.
        const auto tree = Read(QStringLiteral("SELECT a FROM t WHERE ") + where);
        const TQBWhereItems& list = *tree->Main().Where;
        ASSERT_EQ(list.Count(), 4) << where;
        for (int i = 0; i < list.Count(); ++i)
            EXPECT_FALSE(list.Items(i)->IsGroup()) << where << " " << i;
    }
    // A group of the other word stays a group of its own.
    const auto mixed = Read("SELECT a FROM t WHERE a = 1 AND (b = 2 OR c = 3)");
    ASSERT_EQ(mixed->Main().Where->Count(), 2);
    // Here the brackets carry meaning: without them AND would bind a = 1 to b = 2 and leave c = 3
    // as an alternative to both.
    EXPECT_TRUE(mixed->Main().Where->Items(1)->IsGroup());
}
