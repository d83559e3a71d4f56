/*
 * Checks how the parsers of several SQL dialects turn text into big tokens, in which word
 * sequences such as GROUP BY or LEFT OUTER JOIN count as one. Each test gives a parser a text with
 * SetSQL, steps with Next and then reads Current, and in one test also its neighbours and its
 * place in the text. The case tables compare text, kind and section together, because the same
 * word can be a keyword, a clause or part of a command depending on what stands around it.
 */
#include "sqltext/tokens/dialect_parsers.h"
#include "support/testing.h"

namespace quillon {
namespace {

TEST(SimpleParser, ClassifiesTheFirstBigToken)
{
    // Section may be left out of a case, which then expects bkNoSection.
    struct Case {
        QString Source, Text;
        TBigTokenKind Kind, Section = bkNoSection;
    };
    TSimpleOraSQlParser parser;
    for (const auto& [source, text, kind, section] :
         std::initializer_list<Case>{{"", "", bkEnd},
                                     {"Order \n by a", "Order by", bkSection, bkOrderBy},
                                     {"order x", "order", bkKeyword},
                                     {"order /**/ by", "order", bkKeyword},
                                     {"union all", "union all", bkSection, bkSetOperator},
                                     {"union x", "union", bkSection, bkSetOperator},
                                     {"connect by nocycle", "connect by nocycle", bkSection, bkHierarchy},
                                     {"connect by a", "connect", bkKeyword},
                                     {"left outer join", "left outer join", bkJoin, bkClause},
                                     {"join t", "join", bkJoin, bkClause},
                                     {"in join", "in", bkKeyword},
                                     {"s.\"T\".c d", "s.\"T\".c", bkName},
                                     {"source.type", "source.type", bkName},
                                     {"t.* from", "t.*", bkName},
                                     {"a./**/b", "a.", bkName},
                                     {"1. from", "1.", bkName},
                                     {"case", "case", bkName},
                                     {"else", "else", bkElse},
                                     {"'a\tb'", "'a\tb'", bkString},
                                     {"--\n", "--\n", bkLineComment}}) {
        // Within a query, CONNECT starts no command line.
        parser.SetSQL("select " + source);
        // The first call takes SELECT; the second reaches the token under test, which for the
        // empty source is bkEnd with an empty text.
        parser.Next();
        parser.Next();
        EXPECT_EQ(std::tie(parser.Current.Text, parser.Current.Kind, parser.Current.Section),
                  std::tie(text, kind, section));
    }
}

TEST(SimpleParser, TakesALeadingClauseOfAQueryForNoCommand)
{
    struct Case {
        QString Source, Text;
        TBigTokenKind Kind, Section = bkNoSection;
    };
    TSimpleOraSQlParser parser;
    // With no SELECT before them, these words are judged by what follows. START WITH opens a
    // hierarchy clause, while START with a file name becomes a block comment, and CONNECT with a
    // login becomes a line comment that includes its line break.
    for (const auto& [source, text, kind, section] :
         std::initializer_list<Case>{{"start with a = 1", "start with", bkSection, bkHierarchy},
                                     {"connect by nocycle a = b", "connect by nocycle", bkSection, bkHierarchy},
                                     {"connect by prior a = b", "connect", bkKeyword},
                                     {"start install.sql", "start install.sql", bkBlockComment},
                                     {"connect hr/hr\nselect", "connect hr/hr\n", bkLineComment}}) {
        parser.SetSQL(source);
        parser.Next();
        EXPECT_EQ(std::tie(parser.Current.Text, parser.Current.Kind, parser.Current.Section),
                  std::tie(text, kind, section))
            << source;
    }
}

TEST(SimpleParser, KeepsPlacesAndNeighboursAndCountsNoComments)
{
    TSimpleMSSQLParser parser;
    parser.SetSQL("a -- c\n\tgroup  by b");
    for (int step = 0; step < 3; ++step)
        parser.Next();
    const TBigToken& token = parser.Current;
    // FullText includes the white space before the token, here the tab as four blanks, and keeps
    // both blanks between the words.
    EXPECT_EQ(token.FullText, "    group  by");
    EXPECT_TRUE(token.NewLineBefore);
    EXPECT_EQ(std::tuple(token.StartPos, token.EndPos, token.EndLine, token.EndCol), std::tuple(8, 18, 2, 11));
    EXPECT_EQ(parser.Previous.Kind, bkLineComment);
    EXPECT_EQ(parser.Lookahead.Text, "b");
    // These are a and GROUP BY; the lookahead b is not counted either, although it has already
    // been read.
    EXPECT_EQ(parser.TokenCount(), 2);
}

TEST(SimpleParser, JoinsTheWordSequencesOfEachDialect)
{
    struct Case {
        TSimpleSqlParser* Parser;
        QString Source, Text;
        TBigTokenKind Kind, Section = bkNoSection;
    };
    TSimpleMySQLParser mysql;
    TSimplePgSQlParser pg;
    TSimpleDB2SQLParser db2;
    TSimpleMSSQLParser mssql;
    TSimpleIBParser ib;
    // The same words can get another section in another dialect: LEFT OUTER JOIN has bkClause in
    // the DB2 parser and no section in the IB one. END takes in the next word only when the two
    // form a known sequence, so "end x" gives END alone.
    for (const auto& [parser, source, text, kind, section] :
         std::initializer_list<Case>{{&mysql, "End  If;", "End If", bkEndIf},
                                     {&mysql, "end while", "end while", bkEndWhile},
                                     {&mysql, "end loop", "end loop", bkEndLoop},
                                     {&mysql, "END\nREPEAT", "END REPEAT", bkEndRepeat},
                                     {&mysql, "end case", "end case", bkEndCase},
                                     {&mysql, "insert into", "insert into", bkSection, bkInsert},
                                     {&pg, "end if", "end if", bkEndIf},
                                     {&pg, "end loop", "end loop", bkEndLoop},
                                     {&pg, "insert into", "insert into", bkSection, bkInsert},
                                     {&pg, "limit 1", "limit", bkSection},
                                     {&db2, "select into", "select into", bkSection, bkInto},
                                     {&db2, "right join", "right join", bkJoin, bkClause},
                                     {&ib, "insert into", "insert into", bkSection, bkInsert},
                                     {&mssql, "option", "option", bkSection},
                                     {&mysql, "end x", "end", bkEndWord},
                                     {&mysql, "limit 1", "limit", bkSection},
                                     {&pg, "except all", "except all", bkSection, bkSetOperator},
                                     {&pg, "select into", "select into", bkSection, bkInto},
                                     {&db2, "fetch first", "fetch first", bkSection, bkClause},
                                     {&db2, "inner join", "inner join", bkJoin, bkClause},
                                     {&db2, "left outer join", "left outer join", bkJoin, bkClause},
                                     {&mssql, "union x", "union", bkSection},
                                     {&mssql, "insert into", "insert into", bkSection, bkInsert},
                                     {&ib, "plan", "plan", bkSection},
                                     {&ib, "left outer join", "left outer join", bkJoin}}) {
        // One parser serves several cases in turn, so SetSQL must drop the state of the case
        // before.
        parser->SetSQL(source);
        parser->Next();
        EXPECT_EQ(std::tie(parser->Current.Text, parser->Current.Kind, parser->Current.Section),
                  std::tie(text, kind, section))
            << source;
    }
}

} // namespace
} // namespace quillon
