#include "netfiles/pattern/common_parser.h"
#include "support/testing.h"

namespace quillon {
namespace {

/// How many characters the grammar takes from the text; -1 when it does not match.
qsizetype Consumed(const QString& grammar, const QString& text)
{
    const auto root = CompileGrammar(grammar);
    TCommonParser parser(*root);
    return parser.Parse(text) ? parser.RootSection().End : -1;
}

TEST(PatternGrammar, LinksAndGroupsTakeWhatTheyShould)
{
    const std::tuple<QString, QString, int> cases[] = {
        {"~'sel'+#101", "SELECT", 4},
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
    const auto root = CompileGrammar(R"($S ' '+#10 $L #97..#122 Space(~^S*) W(~^L*) 1("W") "1"*)");
    TCommonParser parser(*root);
    const QString text = "ab \n cd";
    ASSERT_TRUE(parser.Parse(text));
    ASSERT_EQ(parser.RootSection().Sections().size(), 2u);
    EXPECT_EQ(parser.RootSection().FindSection(u"W")->End, 2);
    EXPECT_EQ(TTextPosition::At(text, parser.RootSection().Sections()[1].Start), (TTextPosition{6, 2, 2}));
}

/// The sections below one, as "Name[start,end](children)".
QString Outline(const QString& text, const TParserSection& section)
{
    QStringList children;
    for (const TParserSection& child : section.Sections()) {
        const QString inner = Outline(text, child);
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
    ASSERT_TRUE(parser.Parse(text));
    EXPECT_EQ(Outline(text, parser.RootSection()), "Q[ab cd](W[ab] W[cd]) P[ef 12;](W[ef] N[12])");
    const TParserSection& last = parser.RootSection().Sections().back();
    EXPECT_EQ(last.Start, 6);
    EXPECT_EQ(parser.RootSection().Sections()[1].FindSection(u"N")->Start, 9);
}

TEST(PatternGrammar, SaysWhatIsWrongWithAGrammar)
{
    const std::pair<QString, QString> cases[] = {
        {"$A #256", "length of symbol code too big (256), at (8, 1)"},
        {"$A #x", "illegal digit symbol"},
        {"A('a'", "end of pattern"},
        {"'a'['b')", R"~("]" expected but ")" found)~"},
        {"%", R"(illegal symbol "%")"},
        {R"("X")", R"(Notion define "X" not found)"},
        {"$A ^B $B 'b'", R"(Char set "B" not found)"},
    };
    for (const auto& [grammar, message] : cases) {
        EXPECT_THAT([&grammar = grammar] { CompileGrammar(grammar); },
                    testing::ThrowsMessage<ECommonParser>(testing::HasSubstr(message.toStdString())));
    }
}

} // namespace
} // namespace quillon
