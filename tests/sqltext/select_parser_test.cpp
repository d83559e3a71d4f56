/*
 * Checks how a query is cut into head, condition, grouping and order, and how it is put together
 * again with further conditions or another order. The tests give a query to the parser, change it
 * through setters and compare what the build methods return. Results of BuildSQL pass through
 * simplified() first, which folds runs of white space, so those checks do not pin blanks or line
 * breaks, while the ones on the parts and on the structure query do.
 */
#include "sqltext/select_parser.h"
#include "support/testing.h"

namespace quillon {
namespace {

TEST(SelectParser, SplitsAtTheTopLevelClauses)
{
    // Bars mark where the parts must begin; without them the string is the query itself. Each part
    // keeps the white space before its keyword, and clauses in parentheses stay in the part around
    // them. A set operator goes to the grouping part together with the query after it, WHERE
    // included.
    for (const QString parts :
         {"SELECT * FROM T|||", "SELECT A FROM T| WHERE X = 1|| ORDER BY A",
          "select a from (select b from u where c = 1 order by 1)|| group by a having 1 = 1|",
          "select a from t|\twhere a in (select 1 from u where 1 = 1)| connect by a = b| order siblings by a",
          "with w as (select 1 a from t) select a from w|| union select a from u where 1 = 1| order by 1",
          "select a from t|| minus select b from u|", "select a from t|| intersect select b from u| order by 1"}) {
        const TOraSelectParser parser(QString(parts).remove(u'|'));
        EXPECT_EQ((QStringList{parser.HeadPart, parser.WherePart, parser.GroupPart, parser.OrderPart}).join(u'|'),
                  parts);
        EXPECT_EQ(parser.HasSetOperator(), parts.contains(QRegularExpression("union|minus|intersect"))) << parts;
    }
}

TEST(SelectParser, BuildsAQueryWithoutRows)
{
    // A condition with OR at its top level needs brackets: A = 1 OR B = 2 AND ROWNUM = 0 would
    // still return the rows where A = 1. A trailing line comment gets a line break after it, or it
    // would swallow the closing bracket or the WHERE.
    for (const auto& [query, structure] : std::initializer_list<std::pair<QString, QString>>{
             {"SELECT * FROM T", "SELECT * FROM T WHERE ROWNUM = 0\r\n   "},
             {"SELECT * FROM T;", "SELECT * FROM T WHERE ROWNUM = 0\r\n   "},
             {"SELECT A FROM T WHERE X = 1 ORDER BY A",
              "SELECT A FROM T WHERE  X = 1\r\n AND ROWNUM = 0\r\n    ORDER BY A"},
             {"SELECT A FROM T WHERE A = 1 OR B = 2",
              "SELECT A FROM T WHERE (A = 1 OR B = 2)\r\n AND ROWNUM = 0\r\n   "},
             {"SELECT A FROM T WHERE (A OR B) AND C",
              "SELECT A FROM T WHERE  (A OR B) AND C\r\n AND ROWNUM = 0\r\n   "},
             {"SELECT A FROM T WHERE A OR B -- c", "SELECT A FROM T WHERE (A OR B -- c\r\n)\r\n AND ROWNUM = 0\r\n   "},
             {"SELECT A FROM T -- c", "SELECT A FROM T -- c\r\n WHERE ROWNUM = 0\r\n   "},
             {"SELECT A FROM T FOR UPDATE", "SELECT A FROM T WHERE ROWNUM = 0\r\n    FOR UPDATE"}})
        EXPECT_EQ(TOraSelectParser(query).BuildStructureSQL(), structure);
}

TEST(SelectParser, ReplacesTheOrderAndKeepsConditionsAndRowLimits)
{
    TOraSelectParser parser("select a from t where x = 1 order by a fetch first 5 rows only");
    // A query that has a WHERE keeps it, so this text has no effect; in the query without one
    // below, the text becomes the condition.
    parser.SetWhereText("ignored");
    parser.AddCondition("y = 1 or y = 2");
    parser.SetOrderText("b desc");
    EXPECT_EQ(parser.BuildSQL().simplified(),
              "select a from t WHERE x = 1 AND (y = 1 or y = 2) ORDER BY b desc fetch first 5 rows only");

    // SetSQL starts afresh: neither the added condition nor the new order carries over.
    parser.SetSQL("select a from t");
    parser.SetWhereText("x = 2");
    EXPECT_EQ(parser.BuildSQL().simplified(), "select a from t WHERE x = 2");
}

TEST(SelectParser, AnAddedConditionAndOrderGoBeforeEveryRowLimit)
{
    for (const QString tail : {"fetch first 5 rows only", "fetch next 5 rows only", "offset 10 rows",
                               "offset :skip rows fetch next 5 rows with ties", "for update"}) {
        TOraSelectParser parser("select a from t " + tail);
        parser.AddCondition("y = 1");
        parser.SetOrderText("b");
        EXPECT_EQ(parser.BuildSQL().simplified(), "select a from t WHERE y = 1 ORDER BY b " + tail) << tail;
    }
}

TEST(SelectParser, AWordBeforeFirstOrNextIsNoRowLimitUnlessItIsFetch)
{
    // NULLS FIRST belongs to the order that a new one replaces; a column named NEXT or OFFSET is no clause.
    TOraSelectParser parser("select a, next, offset from t order by a nulls first");
    parser.AddCondition("y = 1");
    EXPECT_EQ(parser.BuildSQL().simplified(), "select a, next, offset from t WHERE y = 1 order by a nulls first");
    parser.SetOrderText("b");
    EXPECT_EQ(parser.BuildSQL().simplified(), "select a, next, offset from t WHERE y = 1 ORDER BY b");
}

} // namespace
} // namespace quillon
