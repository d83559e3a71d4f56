/*
 * Runs SQL text through the tokenizers of several dialects and compares the tokens, their kinds
 * and their places with what each dialect should give. SetText makes the first token current, so
 * the helpers read Token() first and then step with NextToken until IsEndOfText. The expected cut
 * also serves as input: a case is written with middle dots between tokens, and the text is that
 * case without them. The last tests cover CloseLineComment and the list of Oracle reserved words.
 */
#include "foundation/errors.h"
#include "sqltext/reserved_words.h"
#include "sqltext/tokens/dialect_tokenizers.h"
#include "sqltext/tokens/keywords.h"
#include "sqltext/tokens/ora_tokenizer.h"
#include "support/testing.h"

namespace quillon {
namespace {

/// The tokens of a text with a middle dot between them.
QString Tokens(TTokenizer&& tokenizer, const QString& text)
{
    QStringList texts;
    for (tokenizer.SetText(text); !tokenizer.IsEndOfText(); tokenizer.NextToken())
        texts << tokenizer.Token().Text.toString();
    return texts.join(u'·');
}

/// Each case is its tokens; the text is the case without the dots.
template <class Tokenizer>
void ExpectCuts(const QStringList& cases)
{
    // "1·.·5" is fed in as "1.5" and has to come back as three tokens. Spaces stay in the text, so
    // a space shown inside a token, as in "'a b'", must be part of that token.
    for (const QString& tokens : cases)
        EXPECT_EQ(Tokens(Tokenizer(), QString(tokens).remove(u'·')), tokens);
}

TEST(Tokenizer, CutsOracleText)
{
    ExpectCuts<TOraTokenizer>({"12E+3", "12E·+·x", "1·.·5", "a·<>·b·||·c$#", ":·x", "\"a\"·.·\"b\"", "'it''s'",
                               "date·'2020'", "N'a;b'·,·x", "q'[it's]'·;", "Nq'!a'b!'·x", "seq·'[a'·]", "in·'a'",
                               "/* /* */·x·*·/", "/*/ x */·y", "a·-- c\n·b"});
    ExpectCuts<TOraTokenizerEx>({":x·=·1"});
    // This tokenizer cuts more coarsely: "a=", "a-b" and "s.t" stay whole, while a slash, a
    // semicolon outside quotes and comments, and a bracket still end a word.
    ExpectCuts<TOraSQLParserTokenizer>({"a=·'x;y'·;", "a=·q'[';]'·;", "a||·n'x'", "s.t·(·a·)", "s.\"T;\"", "a·--;\n",
                                        "a-b", "a·/b", "x·/ ·y", "a·/·'1;'", "a·/·q'[']'", "a·/·;"});
}

TEST(Tokenizer, CutsWordsAndNumbersNextToOperators)
{
    // An "e" is an exponent only after plain digits and before a digit or a signed digit. So
    // "1e-3" is one token, while "x1e-3", "1xe-3" and "1e+-2" are cut at the sign.
    const QStringList cases{"line·-·1", "1e-3",  "1E+3",  "1·.·5E+10",        "1·.·5e-10·+·x", "type·-·1", "x1e·-·3",
                            "12e·-·x",  "2·-·e", "a·+·b", "sysdate·-·1·/·24", "1e·+·-·2",      "3·*·2E-1", "1xe·-·3"};
    ExpectCuts<TOraTokenizer>(cases);
    ExpectCuts<TOraTokenizerEx>(cases);
}

TEST(Tokenizer, CutsTheOtherDialects)
{
    ExpectCuts<TMySQLTokenizer>({"a·<=>·`b c`", "x·'a\\'b'", "'a\\\\'·x", "a·# c\n·b", "/* /* */ */·x", "/*/·x"});
    // A dollar quote ends only at its own tag, so the "$$" and the semicolon inside "$f$" are
    // content. "@-" is one operator but "<-" is two, and a plus does not swallow the start of a
    // comment.
    ExpectCuts<TPgSQLTokenizer>(
        {"a·::·int", "a·->>·b", "a·<·-·1", "a·@-·1", "t·%ROWTYPE·;", "$f$ a $$ ; $f$·;", "$1·+·E'a\\'b'", "a·+·--c"});
    ExpectCuts<TMSSQLTokenizerEx>({"[a [b] c]·.·#t", "N'a b'"});
    ExpectCuts<TIBTokenizerEx>({":a·||·rdb$x"});
    ExpectCuts<TDB2Tokenizer>({"a·|·|·b", "a·<=·b"});
}

/// The words of a text that a tokenizer takes for keywords.
QStringList Keywords(TTokenizer&& tokenizer, const QString& text)
{
    // The kind is compared as a whole, so a token that combines tkKeyword with another flag would
    // not be listed.
    QStringList words;
    for (tokenizer.SetText(text); !tokenizer.IsEndOfText(); tokenizer.NextToken())
        if (tokenizer.Token().Kind == tkKeyword)
            words << tokenizer.Token().Text.toString();
    return words;
}

TEST(Tokenizer, EachDialectKnowsTheWordsOfItsOwnProceduresInAnyCase)
{
    const QString mySql = "declare continue handler elseif leave iterate repeat loop signal";
    // Comparing with the split text makes every word count: one that is not taken for a keyword
    // would be missing from the list.
    EXPECT_EQ(Keywords(TMySQLTokenizer(), mySql), mySql.split(u' '));
    const QString db2 = "declare continue handler elseif leave iterate repeat until loop signal";
    EXPECT_EQ(Keywords(TDB2Tokenizer(), db2), db2.split(u' '));
    const QString pg = "declare returns language perform raise loop";
    EXPECT_EQ(Keywords(TPgSQLTokenizer(), pg), pg.split(u' '));
    const QString msSql = "begin tran waitfor raiserror throw try print proc";
    EXPECT_EQ(Keywords(TMSSQLTokenizer(), msSql), msSql.split(u' '));
    const QString interBase = "declare variable suspend returns exit";
    EXPECT_EQ(Keywords(TIBTokenizer(), interBase), interBase.split(u' '));
    // Names of one's own are no keywords.
    for (const QString& name : {"emp", "salary_total"})
        EXPECT_EQ(Keywords(TDB2Tokenizer(), name), QStringList()) << name.toStdString();
}

TEST(Tokenizer, OracleHasItsWholeListOfKeywords)
{
    // Pins the size of the list, so adding or removing a word means changing this number as well.
    EXPECT_EQ(OraKeywords().Words().size(), 396);
    const QString words = "access cascade normal nowait wrapped";
    EXPECT_EQ(Keywords(TOraTokenizer(), words), words.split(u' '));
}

TEST(Tokenizer, TellsNamesFromOtherWords)
{
    // A name is made of plain letters, digits and underscores, and in Oracle text also of "#" and "$".
    const std::pair<QString, TTokenKinds> oracle[]{
        {"salary_total", tkIdentifier}, {"_x", tkIdentifier}, {"emp$", tkIdentifier},
        {"a#1", tkIdentifier},          {"x\u00e9", tkWord},  {"\u00e9t\u00e9", tkWord}};
    for (const auto& [text, kind] : oracle) {
        TOraTokenizer tokenizer;
        tokenizer.SetText(text);
        // The whole text must be the first token, so a letter such as é changes the kind of a word
        // but does not cut it.
        EXPECT_EQ(tokenizer.Token().Text, text);
        EXPECT_EQ(tokenizer.Token().Kind, kind) << text.toStdString();
    }
    // "emp$" is an identifier in the Oracle cases above but only a word here.
    for (const auto& [text, kind] : {std::pair<QString, TTokenKinds>{"salary_total", tkIdentifier}, {"emp$", tkWord}}) {
        TDB2Tokenizer tokenizer;
        tokenizer.SetText(text);
        EXPECT_EQ(tokenizer.Token().Kind, kind) << text.toStdString();
    }
}

TEST(Tokenizer, GivesKindsSpacesAndPlaces)
{
    TOraTokenizer tokenizer;
    tokenizer.SetText("");
    EXPECT_EQ(tokenizer.Token().Kind, tkEnd);
    EXPECT_TRUE(tokenizer.Token().Text.isEmpty() && tokenizer.Token().Terminated);
    tokenizer.SetText("SELECT x, 'a\nb' \"N\" é +\r\nfrom /* c");
    for (const TTokenKinds kind :
         std::initializer_list<TTokenKinds>{tkKeyword, tkIdentifier, tkOperator | tkDelimiter, tkQuoted | tkString,
                                            tkQuoted | tkIdentifier, tkWord, tkOperator}) {
        EXPECT_EQ(tokenizer.Token().Kind, kind) << tokenizer.Token().Text.toString();
        tokenizer.NextToken();
    }
    const TToken from = tokenizer.Token();
    EXPECT_EQ(from.Spaces.toString(), "\r\n");
    // Position counts characters from 1, with "\r\n" as two: the plus is at 23, the line break
    // takes 24 and 25, and "from" starts at 26. The line is 3 because the break inside the string
    // literal counts too.
    EXPECT_EQ(std::tuple(from.Position, from.Line, from.Column), std::tuple(26, 3, 1));
    EXPECT_FALSE(tokenizer.NextToken().Terminated);
    // Asking again at the end keeps giving the end token.
    EXPECT_EQ(tokenizer.NextToken().Kind, tkEnd);
    EXPECT_EQ(tokenizer.NextToken().Kind, tkEnd);
}

/// From every token of each text, passing over the simple tokens lands on a later token of the same cut, at its place
/// and line, and passes over nothing but words of no special character and brackets and commas.
TEST(Tokenizer, SkipsSimpleTokensAsNextTokenCutsThem)
{
    const auto setUp = [](TOraSQLParserTokenizer& tokenizer, QStringView text) {
        tokenizer.DetectKeywords = tokenizer.DetectIdentifiers = false;
        tokenizer.JoinQuotedNames = true;
        tokenizer.AttachText(text);
    };
    const QStringList texts{
        "INSERT INTO app.t1 (id, name)\r\nVALUES (1, 'M\u00fcller; x', 2.5);",
        "a-b x- \n y -- c\nz 1e-5 2E+3 w",
        "name N'x' nq'[a;b]' q'!c!' n",
        "s.\"T\".u \"q\" . x .y / z /b a/ ;",
        "f(a,b)||c /* x */ d\n\n  e\u00e9 (",
        "x",
    };
    for (const QString& text : texts) {
        std::vector<TToken> cut;
        TOraSQLParserTokenizer full;
        setUp(full, text);
        std::vector<TScanPosition> before;
        // Keeps both lists in step: before[i] is the position from which NextToken gives cut[i].
        // The end token is kept too, so that skipping everything still has a token to land on.
        do {
            before.push_back(full.SavePosition());
            cut.push_back(full.NextToken());
        } while (!cut.back().Is(tkEnd));
        for (size_t from = 0; from < cut.size(); ++from) {
            // The limits include awkward ones: for the text "x" they are 1, -3 and 10, that is the
            // exact end, a limit that lets nothing be passed, and one beyond the text.
            for (const qsizetype limit : {text.size(), text.size() - 4, qsizetype{10}}) {
                TOraSQLParserTokenizer skipping;
                setUp(skipping, text);
                skipping.RestorePosition(before[from]);
                skipping.SkipSimpleTokens(limit);
                const TToken& next = skipping.NextToken();
                // A token's position identifies it within the cut. The assertion guards the uses
                // of the iterator below.
                const auto landed = std::ranges::find(cut, next.Position, &TToken::Position);
                ASSERT_NE(landed, cut.end()) << text << " from " << from;
                EXPECT_EQ(next.Text, landed->Text);
                EXPECT_EQ(next.Line, landed->Line);
                EXPECT_EQ(next.Column, landed->Column);
                EXPECT_EQ(next.Kind, landed->Kind);
                for (auto passed = cut.begin() + qsizetype(from); passed != landed; ++passed) {
                    const QStringView word = passed->Text;
                    // Position starts at 1, so Position - 1 + size is the offset just after the
                    // word: "INSERT" at position 1 ends at 6.
                    EXPECT_LE(passed->Position - 1 + word.size(), limit);
                    EXPECT_TRUE(passed->Is(tkWord) || word == u"(" || word == u")" || word == u",") << word.toString();
                    EXPECT_FALSE(word.contains(u'\'') || word.contains(u'"') || word.contains(u'-') || word == u".");
                }
            }
        }
    }
}

TEST(Tokenizer, JoinsQuotedNamesOnRequest)
{
    TOraTokenizer tokenizer;
    // Without this flag the same kind of name is cut at the dot, as in CutsOracleText.
    tokenizer.JoinQuotedNames = true;
    EXPECT_EQ(Tokens(std::move(tokenizer), "\"a\".\"b c\" \"a\".b"), "\"a\".\"b c\"·\"a\".b");
}

TEST(Tokenizer, PeeksGoesBackSkipsCommentsAndAborts)
{
    TOraTokenizerEx tokenizer(true, true);
    tokenizer.SetText("a /* x */ b c");
    EXPECT_EQ(tokenizer.PeekToken().Text.toString(), "b");
    // Peeking has left "a" current, so "a" is what is remembered, and going back works even after
    // the exception at the end of the text.
    tokenizer.RememberToken();
    tokenizer.NextToken();
    EXPECT_EQ(tokenizer.NextToken().Text.toString(), "c");
    EXPECT_THROW(tokenizer.NextToken(), EAbort);
    tokenizer.BackToRemembered();
    EXPECT_EQ(tokenizer.Token().Text.toString(), "a");
    EXPECT_EQ(tokenizer.NextToken().Text.toString(), "b");
}

TEST(Tokenizer, GoesOnWithAnOpenCommentOrQuoteInTheNextPiece)
{
    for (const auto& [first, rest] : {std::pair{"'a", " b'"}, {"q'[a", "' b]'"}, {"/* a", "' */"}, {"-- a", "\n"}}) {
        TOraTokenizer tokenizer;
        tokenizer.ContinueComments = tokenizer.ContinueQuotes = true;
        tokenizer.SetText(first);
        EXPECT_FALSE(tokenizer.Token().Terminated);
        // The open state lives in the tokenizer, so the same one is moved on. In the q-quote the
        // leading quote of the rest is content, because only "]'" closes it.
        EXPECT_EQ(Tokens(std::move(tokenizer), QString(rest) + "x"), QString(rest) + "·x");
    }
}

TEST(Tokenizer, ClosesATrailingLineCommentOnly)
{
    // Only a comment that runs to the end of the text gets a line break, and dashes inside quotes
    // or a block comment do not count.
    for (const auto& [text, closed] : {std::pair{"a = 1 -- one", true},
                                       {"a = 1 -- one\r\n-- two", true},
                                       {"a = 1 -- one\r\n  and b = 2", false},
                                       {"a = '--'", false},
                                       {"a = \"--\"", false},
                                       {"a = 1 /* -- */", false},
                                       {"", false}})
        EXPECT_EQ(CloseLineComment(text), closed ? QString(text) + "\r\n" : QString(text)) << text;
}

TEST(ReservedWords, AreFoundInAnyCase)
{
    // An entry may hold two words, and matches are whole: "order" is found but "ORDERS" is not.
    for (const QString word : {"order", "Order", "LONG RAW", "raw", "C", "size_t", "ZONE", "ADD"})
        EXPECT_TRUE(OraReservedWords().Contains(word)) << word;
    for (const QString word : {"USER", "", "ORDERS"})
        EXPECT_FALSE(OraReservedWords().Contains(word)) << word;
}

} // namespace
} // namespace quillon
