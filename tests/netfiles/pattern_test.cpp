/*
 * Compiles small grammars with CompileGrammar and lets TCommonParser run them over short texts.
 * What is checked is how far the match reaches and which sections the named notions leave below
 * RootSection(). Broken grammars are compiled as well, for the message they give. The last tests
 * drive TStrIterator by hand, without a grammar. Section bounds count from 0 with End after the
 * last character, whereas TTextPosition gives position, line and column from 1.
 */
#include "netfiles/pattern/common_parser.h"
#include "netfiles/pattern/str_iterator.h"
#include "support/testing.h"

namespace quillon {
namespace {

/// How many characters the grammar takes from the text; -1 when it does not match.
qsizetype Consumed(const QString& grammar, const QString& text)
{
    const auto root = CompileGrammar(grammar);
    TCommonParser parser(*root);
    // End counts from 0 and stands after the last character taken, so it is the number of
    // characters as well.
    return parser.Parse(text) ? parser.RootSection().End : -1;
}

TEST(PatternGrammar, LinksAndGroupsTakeWhatTheyShould)
{
    // Letters match in either case: 'sel' and then #101, which is e, take the four characters
    // SELE. A repetition gives nothing back, so ^A* takes all of "aaa" and the ^A after it fails.
    // The mark ! succeeds where its item does not match and takes no character, hence 0 for "b". A
    // part in square brackets may be absent.
    const std::tuple<QString, QString, int> cases[] = {
        {"~'sel'+#101", "SELECT", 4},
        {"~'s' + 'el' + #101", "SELECT", 4},
        {"~$A 'a' ^A*(^A)", "aaa", -1},
        {"~$L #97 .. #122 - 'c' ^L*", "abcd", 2},
        {"~'a'!('b')", "b", 1},
        {"~'a'!('a')", "a", -1},
        {"~'a'!", "b", 0},
        {"~'a'['x' 'b']", "ab", 2},
        {"~'a'['x']", "ab", 1},
        {"~'a'<'b' 'x' 'c'> {a comment}", "abc", 3},
        {"~''*", "a", 0},
    };
    for (const auto& [grammar, text, consumed] : cases)
        EXPECT_EQ(Consumed(grammar, text), consumed) << grammar;
}

TEST(PatternGrammar, NamedNotionsMakeSections)
{
    // Once defined, Space is not named again, yet the blanks and the line feed between the words
    // are passed over and leave no section.
    const auto root = CompileGrammar(R"($S ' '+#10 $L #97..#122 Space(~^S*) W(~^L*) 1("W") "1"*)");
    TCommonParser parser(*root);
    const QString text = "ab \n cd";
    ASSERT_TRUE(parser.Parse(text));
    ASSERT_EQ(parser.RootSection().Sections().size(), 2u);
    // W is not a direct child of the root but lies inside the section of notion 1, so FindSection
    // looks deeper than one level.
    EXPECT_EQ(parser.RootSection().FindSection(u"W")->End, 2);
    EXPECT_EQ(TTextPosition::At(text, parser.RootSection().Sections()[1].Start), (TTextPosition{6, 2, 2}));
    EXPECT_EQ(parser.RootSection().Sections()[0].End, 2);
    EXPECT_THROW(parser.RootSection().Sections()[2], EParserListBounds);
    EXPECT_THROW(parser.RootSection().Sections()[-1], EParserListBounds);
}

/// The sections below one, as "Name[start,end](children)".
QString Outline(const QString& text, const TParserSection& section)
{
    QStringList children;
    for (const TParserSection& child : section.Sections()) {
        const QString inner = Outline(text, child);
        // Start and End form a half-open range, so their difference is the length. A section with
        // no children gets no parentheses.
        children += child.Notion->Name + u'[' + text.sliced(child.Start, child.End - child.Start) + u']'
                    + (inner.isEmpty() ? QString() : u'(' + inner + u')');
    }
    return children.join(u' ');
}

TEST(PatternGrammar, AnAlternativeThatFailsLeavesNoSections)
{
    // P takes a word and a number, Q two words: "ab cd" is tried as P first, which fails after its word.
    const auto root = CompileGrammar(
        R"($S ' ' $L #97..#122 $D #48..#57 Space(~^S*) W(~^L*) N(~^D*) P("W"("N"(';'))) Q("W"("W")) 1("P" "Q") "1"*)");
    TCommonParser parser(*root);
    const QString text = "ab cd ef 12; x";
    // The x at the end starts both P and Q but completes neither. The repetition stops before it,
    // and the parse still succeeds.
    ASSERT_TRUE(parser.Parse(text));
    // The W that the failed try of P had made for "ab" is gone; otherwise it would stand here
    // beside the one in Q.
    EXPECT_EQ(Outline(text, parser.RootSection()), "Q[ab cd](W[ab] W[cd]) P[ef 12;](W[ef] N[12])");
    const TParserSection& last = parser.RootSection().Sections().back();
    // The blank at index 5 is skipped before the section begins, so P starts at 6 on the e.
    EXPECT_EQ(last.Start, 6);
    EXPECT_EQ(parser.RootSection().Sections()[1].FindSection(u"N")->Start, 9);
}

TEST(PatternGrammar, SaysWhatIsWrongWithAGrammar)
{
    // A code may have three digits and be 255 at most, so 0255 fails by its length alone. The
    // position is where reading stopped: 9 is the blank after 0255, while after 256 the text ends
    // and it stays at 7. In the last case B is defined, but only after its use, and a set must be
    // known before it is named.
    const std::pair<QString, QString> cases[] = {
        {"$A #256", "length of symbol code too big (256), at (7, 1)"},
        {"$A #0255 ", "length of symbol code too big (0255), at (9, 1)"},
        {"$A #x", "illegal digit symbol"},
        {"A('a'", "end of pattern"},
        {"'a'['b')", R"~("]" expected but ")" found)~"},
        {"%", R"(illegal symbol "%")"},
        {"~'a' + x", R"(illegal symbol "x")"},
        {R"("X")", R"(Notion define "X" not found)"},
        {"$A ^B $B 'b'", R"(Char set "B" not found)"},
    };
    for (const auto& [grammar, message] : cases) {
        // The capture with an initializer gives the lambda an ordinary reference, as not every
        // compiler lets it capture a structured binding by name. Only a part of each message is
        // compared.
        EXPECT_THAT([&grammar = grammar] { CompileGrammar(grammar); },
                    testing::ThrowsMessage<ECommonParser>(testing::HasSubstr(message.toStdString())));
    }
}

TEST(PatternGrammar, SetExpressionsAddAndRemoveLeftToRight)
{
    // Each character of the text must be in ^REST, so the parse stops at the first one that is not.
    const QString grammar =
        "~$ALLCHAR #1..#255 $SPACECHAR #32+#13+#10+#9 $LB '(' $REST ^ALLCHAR-^SPACECHAR-^LB + 'xyz' - #200..#100 ^REST*";
    // The d in "ab)cd" has code 100 and is still taken, so the reversed range #200..#100 removes
    // nothing. Code 0 lies outside #1..#255, and since a repetition needs at least one character,
    // a text that starts with it does not match at all. Code 255 is the last one inside.
    const std::pair<QString, int> cases[] = {
        {"ab)cd", 5}, {"ab(cd", 2}, {"ab cd", 2}, {"a\tb", 1}, {QString(QChar(0)) + "a", -1}, {"\u00ff", 1},
    };
    for (const auto& [text, consumed] : cases)
        EXPECT_EQ(Consumed(grammar, text), consumed) << text;
}

TEST(PatternGrammar, SectionsOfTheWorkedExampleStandWhereThePositionsSay)
{
    const auto root = CompileGrammar("$SPACECHAR #32+#13+#10+#9 $L #97..#122 Space(~^SPACECHAR*) W(~^L*) \"W\"*");
    TCommonParser parser(*root);
    const QString text = "ab  cd";
    ASSERT_TRUE(parser.Parse(text));
    const auto words = parser.RootSection().Sections();
    ASSERT_EQ(words.size(), 2u);
    // The c has index 4, which gives position and column 5. The end, index 6, lies one past the
    // last character and still has a position.
    EXPECT_EQ(TTextPosition::At(text, words[1].Start), (TTextPosition{5, 1, 5}));
    EXPECT_EQ(TTextPosition::At(text, words[1].End), (TTextPosition{7, 1, 7}));
    EXPECT_THAT([&] { (void)words[2]; },
                testing::ThrowsMessage<EParserListBounds>(testing::StrEq("Invalid section index (2)")));
    EXPECT_THAT([&] { (void)words[-1]; },
                testing::ThrowsMessage<EParserListBounds>(testing::StrEq("Invalid section index (-1)")));
}

TEST(PatternGrammar, ParsesFromAnyNotionAndTellsNothingFromTooLittle)
{
    const auto root = CompileGrammar(R"($S ' ' $L #97..#122 $D #48..#57 Space(~^S*) W(~^L*) N(~^D*) "W"("N"))");
    TCommonParser parser(*root);

    EXPECT_TRUE(parser.Parse("ab 12"));
    EXPECT_FALSE(parser.NothingParsed());
    // No word stands at the start, so the first item already fails and nothing counts as parsed.
    EXPECT_FALSE(parser.Parse("12"));
    EXPECT_TRUE(parser.NothingParsed());

    // Started from N, the numbers are the root's own: N's section is not made.
    const TParserNotion* numbers = root->FindNotion("N");
    ASSERT_TRUE(parser.Parse("12 ab", numbers));
    // The parse succeeds although " ab" is left over; a match need not reach the end of the text.
    EXPECT_EQ(parser.RootSection().End, 2);
    EXPECT_TRUE(parser.RootSection().Sections().empty());

    // A null start notion, which a failed lookup might hand over, gives false rather than an
    // exception.
    EXPECT_FALSE(parser.Parse("ab 12", nullptr));
    EXPECT_TRUE(parser.NothingParsed());
}

TEST(StrIterator, CountsLinesOnLineFeedsOnlyAndStopsAtTheEnd)
{
    TStrIterator cursor;
    cursor.SetText("a\r\nbc");
    const auto where = [&] { return cursor.Where(); };
    EXPECT_EQ(where(), (TTextPosition{1, 1, 1}));
    EXPECT_TRUE(cursor.Next());
    EXPECT_EQ(where(), (TTextPosition{2, 1, 2}));
    EXPECT_TRUE(cursor.Next()); // CR takes no column
    EXPECT_EQ(where(), (TTextPosition{3, 1, 2}));
    cursor.SavePosition();
    cursor.Skip(10);
    // The step off the last character counts nothing.
    EXPECT_EQ(where(), (TTextPosition{6, 2, 2}));
    EXPECT_TRUE(cursor.AtEnd());
    EXPECT_FALSE(cursor.Next());
    EXPECT_THAT([&] { cursor.CurrentChar(); },
                testing::ThrowsMessage<ECurrentPosition>(testing::StrEq("Reach end of string")));
    cursor.RestorePosition();
    EXPECT_EQ(where(), (TTextPosition{3, 1, 2}));
    EXPECT_EQ(cursor.CurrentChar(), u'\n');
    // The one saved position was used up by the restore above, so both methods now find none. They
    // share one message, even though it names only RestorePosition.
    for (const auto misuse : {&TStrIterator::RestorePosition, &TStrIterator::DropPosition}) {
        EXPECT_THAT([&] { (cursor.*misuse)(); }, testing::ThrowsMessage<ERestorePosition>(testing::StrEq(
                                                     "Called RestorePosition method before SavePosition")));
    }
}

TEST(StrIterator, ReadsAndSkipsRunsOfASet)
{
    TPatternCharSet letters;
    for (char letter = 'a'; letter <= 'z'; ++letter)
        letters.set(letter);
    TStrIterator cursor;
    cursor.SetText("ab12cd");
    EXPECT_EQ(cursor.ReadWhile(letters), "ab");
    // Positions count from 1, so the cursor is still on the a: ReadWhile returns the run without
    // moving.
    EXPECT_EQ(cursor.Position(), 1);
    EXPECT_TRUE(cursor.SkipWhile(letters));
    EXPECT_EQ(cursor.Copy(2), "12");
    EXPECT_TRUE(cursor.SkipUntil(letters));
    // From the 1 at position 3 the cursor stops on the c, the first character that is in the set.
    EXPECT_EQ(cursor.Position(), 5);
    EXPECT_EQ(cursor.CopyFrom(2, 3), "b12");
    // The run of letters lasts to the end of the text, so no character is left to stand on and the
    // result is false.
    EXPECT_FALSE(cursor.SkipWhile(letters));
    EXPECT_EQ(cursor.ReadWhile(letters), "");
    TPatternCharSet none;
    cursor.SetText("xy");
    // No character can be in an empty set, so the search runs off the end.
    EXPECT_FALSE(cursor.SkipUntil(none));
}

} // namespace
} // namespace quillon
