/*
 * Runs the SQL scanners, plain and Oracle, over short texts and checks the tokens they cut, with
 * their kinds and places, and the word list and case functions beside them. Many tests go through
 * Tokens, which sets a text and copies the scanner's fields at each token into a list. SetText
 * already reads the first token, so the offsets are set before it and NextToken leads to the
 * second. Tests that need an error, a counter or the state between tokens drive a scanner
 * themselves.
 */
#include "querybuilder/oracle/oracle_dialect.h"
#include "support/testing.h"

using namespace quillon;

namespace {

struct TToken {
    QString Text;
    TQBTokenKinds Kinds;
    int Line;
    int Column;
};

template <class T = TQBSQLScanner>
std::vector<TToken> Tokens(const QString& text)
{
    auto scanner = TQBSQLScanner::Create<T>();
    scanner->LineOffset = 0;
    scanner->ColumnOffset = 0;
    std::vector<TToken> tokens;
    scanner->SetText(text);
    // The bound keeps a scanner that never reaches the end from hanging the test; the list then
    // lacks its end token.
    for (int guard = 0; guard < 10000; ++guard) {
        // The end token is stored too, which is why the expected lists close with an empty text. A
        // semicolon has the kind qtkEnd as well, so nothing after one is collected.
        tokens.push_back({scanner->Token, scanner->TokenType, scanner->TokenLine, scanner->TokenColumn});
        if (scanner->TokenType & qtkEnd)
            break;
        scanner->NextToken();
    }
    return tokens;
}

QStringList Texts(const std::vector<TToken>& tokens)
{
    QStringList texts;
    for (const TToken& token : tokens)
        texts += token.Text;
    return texts;
}

} // namespace

TEST(Scanner, CutsTextIntoTokens)
{
    struct Case {
        const char* Text;
        QStringList Expected;
    };
    // A comparison word between blanks keeps them in its token, while Lik is an ordinary word. A
    // literal loses its outer quotes and keeps the doubled ones inside. Block comments nest, and
    // an unclosed one runs to the end without an error. In "a - -1" the sign stays apart from the
    // number.
    for (const auto& [text, expected] : {
             Case{"x = 1.5", {"x", "=", "1.5", ""}},
             Case{"1.x", {"1", ".", "x", ""}},
             Case{"a LIKE b", {"a", " LIKE ", "b", ""}},
             Case{"a like b", {"a", " like ", "b", ""}},
             Case{"a Lik b", {"a", "Lik", "b", ""}},
             Case{"aLIKEb", {"aLIKEb", ""}},
             Case{"'it''s'", {"it''s", ""}},
             Case{"''", {"", ""}},
             Case{"a /* one /* two */ still */ b", {"a", "b", ""}},
             Case{"a /* never closed", {"a", ""}},
             Case{"a -- to the end", {"a", ""}},
             Case{"a - -1", {"a", "-", "-", "1", ""}},
             Case{"x<=y<>z", {"x", "<=", "y", "<>", "z", ""}},
             Case{"1e-3 + 2.5E4", {"1e-3", "+", "2.5E4", ""}},
             Case{"a||b || c", {"a", "||", "b", "||", "c", ""}},
             Case{"a|b", {"a|b", ""}},
         }) {
        EXPECT_EQ(Texts(Tokens(text)), expected) << text;
    }
}

TEST(Scanner, TakesTheDelimitersOfItsCharacterClasses)
{
    auto scanner = TQBSQLScanner::Create();
    for (const QChar c : QStringLiteral("\r.,/\\;:(){}[]*+-<=>!~"))
        EXPECT_TRUE(scanner->IsDelimiter(c)) << int(c.unicode());
    // A line feed, the bar, blanks, quotes and the word characters are no delimiters.
    for (const QChar c : QStringLiteral("\n| \t\"'_$#@%^&?aZ09"))
        EXPECT_FALSE(scanner->IsDelimiter(c)) << int(c.unicode());
    // The bar is no delimiter, so the concatenation is an operator only.
    EXPECT_EQ(Tokens("a||b")[1].Kinds, qtkOperator);
    // Equality compares the whole set of kinds: plus carries two bits, the bars above just one.
    EXPECT_EQ(Tokens("a+b")[1].Kinds, qtkOperator | qtkDelimiter);
}

TEST(Scanner, GivesKindsAsTheParserTestsThem)
{
    const auto float_ = Tokens("x = 1.5");
    EXPECT_EQ(float_[2].Kinds, qtkFloat);
    EXPECT_EQ(Tokens(";")[0].Kinds, qtkEnd);
    EXPECT_EQ(Tokens("a LIKE b")[1].Kinds, qtkComparison);
    // After the equals sign NULL stands as a value and gets the kind of a number, in either case
    // and with or without a blank before it; as the first word of a text it is a keyword.
    for (const char* text : {"a = NULL", "a =NULL", "a = null"}) {
        const auto tokens = Tokens(text);
        EXPECT_TRUE(tokens[2].Kinds & qtkNumber) << text;
        EXPECT_FALSE(tokens[2].Kinds & qtkKeyword) << text;
    }
    EXPECT_TRUE(Tokens("NULL")[0].Kinds & qtkKeyword);
    EXPECT_EQ(Tokens("count")[0].Kinds, qtkFunction);
    EXPECT_EQ(Tokens("True")[0].Kinds, qtkBoolean);
    EXPECT_EQ(Tokens("''")[0].Kinds, qtkString);
}

TEST(Scanner, QuotedNamesWithPeriods)
{
    // A quoted name with a period between its parts keeps its quotes in the token and counts as an
    // identifier too. With a blank after the period both are lost.
    const auto dotted = Tokens("\"a.b\"");
    EXPECT_EQ(dotted[0].Text, "\"a.b\"");
    EXPECT_EQ(dotted[0].Kinds, qtkString | qtkIdentifier);
    const auto blank = Tokens("\"a. b\"");
    EXPECT_EQ(blank[0].Text, "a. b");
    EXPECT_EQ(blank[0].Kinds, qtkString);
    // A single period at the end is no qualifier: the name is no identifier.
    EXPECT_EQ(Tokens("\"a.\"")[0].Kinds, qtkString);
    EXPECT_EQ(Tokens("\"a.b.\"")[0].Kinds, qtkString | qtkIdentifier);
}

TEST(Scanner, LineEndsOfEitherKindEndLinesAndComments)
{
    for (const char* text : {"select a -- comment\r\nfrom t", "select a -- comment\nfrom t"}) {
        const auto tokens = Tokens(text);
        ASSERT_EQ(Texts(tokens), (QStringList{"select", "a", "from", "t", ""})) << text;
        EXPECT_EQ(tokens[2].Line, 2) << text;
        EXPECT_EQ(tokens[2].Column, 1) << text;
    }
    // A line end of either kind inside a block comment ends one line.
    for (const char* text : {"select a /* one\r\ntwo */ from t", "select a /* one\ntwo */ from t"}) {
        const auto tokens = Tokens(text);
        ASSERT_EQ(Texts(tokens), (QStringList{"select", "a", "from", "t", ""})) << text;
        EXPECT_EQ(tokens[2].Line, 2) << text;
        EXPECT_EQ(tokens[2].Column, 8) << text;
    }
    const auto lines = Tokens("a\n  b\r\n\n c");
    EXPECT_EQ(lines[1].Line, 2);
    EXPECT_EQ(lines[1].Column, 3);
    EXPECT_EQ(lines[2].Line, 4);
    EXPECT_EQ(lines[2].Column, 2);
}

TEST(Scanner, AnUnclosedQuoteFailsAtTheContentReadLast)
{
    // The content read up to the end of the text is the token read last; it starts just after the quote, on the
    // quote's line.
    struct Case {
        const char* Text;
        int Line;
        int Position;
        const char* Token;
    };
    for (const auto& [text, line, position, token] : {
             Case{"select a = 'open", 1, 13, "open"},
             Case{"select a = 'it''s\r\nmore", 1, 13, "it''s\r\nmore"},
             Case{"select\r\n  \"ab", 2, 4, "ab"},
             Case{"a = '", 1, 6, ""},
         }) {
        auto scanner = TQBSQLScanner::Create();
        scanner->LineOffset = 0;
        scanner->ColumnOffset = 0;
        try {
            scanner->SetText(text);
            while (!(scanner->TokenType & qtkEnd))
                scanner->NextToken();
            ADD_FAILURE() << "no error: " << text;
        } catch (const EQBParserError& error) {
            EXPECT_EQ(error.ErrorCode, 3) << text;
            EXPECT_EQ(error.Message(), "Unterminated string.") << text;
            EXPECT_EQ(error.Line, line) << text;
            EXPECT_EQ(error.Position, position) << text;
            EXPECT_EQ(error.Token, token) << text;
        }
    }
}

TEST(Scanner, CountsTheBlanksBeforeAToken)
{
    // A blank, a tab and a block comment count one each, a line comment with the line break that ends it one.
    struct Case {
        const char* Text;
        int Blanks;
    };
    // In the second text the tab, the comment and the blank make 3. In the fifth a carriage return
    // with its line feed counts once, so two line ends make 2.
    for (const auto& [text, blanks] : {Case{"a  b", 2}, Case{"a\t/* c */ b", 3}, Case{"a -- c\r\nb", 2},
                                       Case{"a -- c\nb", 2}, Case{"a\r\n\r\nb", 2}, Case{"a 'b'", 1}}) {
        auto scanner = TQBSQLScanner::Create();
        scanner->SetText(text);
        scanner->NextToken();
        EXPECT_EQ(scanner->BlankCount, blanks) << text;
    }
}

// A scanner that called itself for each blank would run out of stack here. The bound in Tokens
// counts tokens, not blanks, and this text has three.
TEST(Scanner, ManyBlanksInARowCostNoStack)
{
    const auto tokens = Tokens(QStringLiteral("a") + QString(2'000'000, u' ') + QString(1000, u'\n') + u'b');
    EXPECT_EQ(Texts(tokens), (QStringList{"a", "b", ""}));
}

TEST(Scanner, QuotesNames)
{
    auto scanner = TQBSQLScanner::Create();
    struct Case {
        const char* Name;
        const char* Quoted;
    };
    // A name is split at its periods, and quotes go around the parts that need them, such as one
    // with a blank or a reserved word. In the last case the quote is not at the start of its part,
    // so the period still splits and the quote is doubled.
    for (const auto& [name, quoted] : {
             Case{"EMP", "EMP"},
             Case{"Mixed Case", "\"Mixed Case\""},
             Case{"s.t", "s.t"},
             Case{"s.my table", "s.\"my table\""},
             Case{"order", "\"order\""},
             Case{"*", "*"},
             Case{"\"x\".y", "\"x\".y"},
             // Only a part that starts with a quote keeps its periods; parts quoted already stay as they are.
             Case{"s.\"a.b\"", "s.\"a.b\""},
             Case{"ab\"c.d", "\"ab\"\"c\".d"},
         }) {
        EXPECT_EQ(scanner->QuoteName(name), quoted) << name;
    }
    EXPECT_EQ(scanner->QuoteString("it's"), "'it''s'");
    EXPECT_EQ(scanner->QuoteString("'done'"), "'done'");
    EXPECT_EQ(scanner->UnquoteName("\"a\"\"b\""), "a\"b");
    // A name in quotes is held as it is, and quoted again once.
    const auto doubled = Tokens("\"a\"\"b\"");
    EXPECT_EQ(doubled[0].Text, "a\"b");
    EXPECT_EQ(scanner->QuoteNamePart(doubled[0].Text), "\"a\"\"b\"");
}

TEST(OracleScanner, FollowsOraclesRulesForNames)
{
    // Names without quotes come out in upper case and quoted ones as written, without their
    // quotes; keywords keep their case. A q literal stays whole, with its prefix and delimiters.
    const auto tokens = Tokens<TQBOracleSQLScanner>("select ename, \"Id\", v$session.sid, q'[it's]' from \"emp\"");
    EXPECT_EQ(Texts(tokens), (QStringList{"select", "ENAME", ",", "Id", ",", "V$SESSION", ".", "SID", ",", "q'[it's]'",
                                          "from", "emp", ""}));
    auto scanner = TQBSQLScanner::Create<TQBOracleSQLScanner>();
    EXPECT_EQ(scanner->QuoteName("Id"), "\"Id\"");
    EXPECT_EQ(scanner->QuoteName("EMP"), "EMP");
    EXPECT_EQ(scanner->QuoteName("SCOTT.Mixed Case"), "SCOTT.\"Mixed Case\"");
    EXPECT_EQ(scanner->QuoteName("TABLE"), "\"TABLE\"");
    EXPECT_EQ(scanner->UnquoteName("emp"), "EMP");
    EXPECT_EQ(Tokens<TQBOracleSQLScanner>("a(+)")[1].Kinds, qtkSpecial);
    EXPECT_EQ(Tokens<TQBOracleSQLScanner>("a != b")[1].Kinds, qtkComparison);
}

TEST(Scanner, WordsBeyondAsciiTakeTheFullCaseMapping)
{
    TQBWordList list;
    // The sharp s becomes two letters in upper case, so a word of six characters matches an entry
    // of seven: lengths cannot be compared before the mapping.
    list.Load(u"STRASSE,\u00C9T\u00C9,<=,<");
    EXPECT_TRUE(list.Contains(u"stra\u00DFe"));
    EXPECT_TRUE(list.Contains(u"\u00E9t\u00E9"));
    EXPECT_TRUE(list.Contains(u"strasse"));
    EXPECT_FALSE(list.Contains(u"stras"));
    EXPECT_TRUE(list.HasPrefix(u"stra\u00DF"));
    EXPECT_FALSE(list.HasPrefix(u"x"));
    // The longest entry at the start of a text; none where a character beyond ASCII is within reach.
    EXPECT_EQ(list.LongestAt(u"<=>"), 2);
    EXPECT_EQ(list.LongestAt(u"<>"), 1);
    EXPECT_EQ(list.LongestAt(u"StrassE!"), 7);
    EXPECT_EQ(list.LongestAt(u"Stras"), 0);
    // This is not the 0 of no entry: -1 leaves the question open, and Contains does find this very
    // word. A caller has to tell the two apart.
    EXPECT_EQ(list.LongestAt(u"stra\u00DFe"), -1);
    // There the comparison is still read whole, of one character or two.
    for (const auto& [text, comparison] :
         {std::pair{u"a<'\u00C4'"_qs, u"<"_qs}, std::pair{u"a<='\u00C4'"_qs, u"<="_qs},
          std::pair{u"a='\u00C9t\u00C9'"_qs, u"="_qs}, std::pair{u"a>\u00C9"_qs, u">"_qs}}) {
        const std::vector<TToken> tokens = Tokens<TQBOracleSQLScanner>(text);
        ASSERT_GE(tokens.size(), 3u) << text;
        EXPECT_EQ(tokens[1].Text, comparison) << text;
        EXPECT_EQ(tokens[1].Kinds, qtkComparison) << text;
    }
    for (const QString& text :
         {u"abc"_qs, u"ABC"_qs, u"a_b$1#"_qs, u"stra\u00DFe"_qs, u"\u00E9t\u00E9"_qs, u"a\u01C6b"_qs, QString()}) {
        EXPECT_EQ(UpperCase(text), text.toUpper()) << text;
        EXPECT_EQ(IsUpperCase(text), text.toUpper() == text) << text;
    }
    EXPECT_TRUE(IsUpperCase(u"A_B$1#\u00C9"));
    auto scanner = TQBSQLScanner::Create<TQBOracleSQLScanner>();
    EXPECT_EQ(scanner->QuoteDottedName(u"col_\u00DF"_qs, false), u"COL_SS"_qs);
    EXPECT_EQ(scanner->QuoteName(u"Stra\u00DFe"_qs), u"\"Stra\u00DFe\""_qs);
    EXPECT_EQ(scanner->QuoteName(u"STRASSE"_qs), u"STRASSE"_qs);
}

/// A list far longer than the first size of its table finds each entry in any case, once added twice or after it
/// was loaded, and no other word, also after it was cleared.
TEST(Scanner, ALongWordListFindsEveryEntryAndNoOther)
{
    QStringList words;
    for (int i = 0; i < 300; ++i)
        words += QStringLiteral("W%1X").arg(i * 7);
    TQBWordList list;
    list.Load(words.join(u',') + QStringLiteral(",W0X"));
    list.Add("Later");
    for (const QString& word : words + QStringList{"LATER"}) {
        EXPECT_TRUE(list.Contains(word.toLower())) << word;
        EXPECT_TRUE(list.ContainsUpper(word)) << word;
    }
    for (const QString& other : {u"W1X"_qs, u"W0"_qs, u"W0XX"_qs, u"X0W"_qs, u"LATE"_qs})
        EXPECT_FALSE(list.Contains(other)) << other;
    // 300 words, W0X a second time and Later: Items keeps the duplicate.
    EXPECT_EQ(list.Items().size(), 302);
    list.Clear();
    EXPECT_FALSE(list.Contains(u"W0X"));
    list.Add("again");
    EXPECT_TRUE(list.ContainsUpper("AGAIN"));
}

/// Passing over tokens moves as reading them does and keeps their text, quote and end; the token after them is read
/// whole.
TEST(OracleScanner, SkipsTokensAsItReadsThem)
{
    // Brackets also stand in a quoted name, a literal and a comment, where they must not change
    // BracketLevel.
    const QString text = "(a.x = 'it''s' OR \"B(\" LIKE n'(' -- (\n) + nvl(a, 1) IS NULL;";
    auto reading = TQBSQLScanner::Create<TQBOracleSQLScanner>();
    auto skipping = TQBSQLScanner::Create<TQBOracleSQLScanner>();
    reading->SetText(text);
    skipping->SetText(text);
    // SetText has read the first token in both, so skipping starts at the second. The bound
    // exceeds the tokens in the text, and the check after the loop confirms that the end was
    // reached.
    for (int i = 0; i < 30 && !(reading->TokenType & qtkEnd); ++i) {
        reading->NextToken();
        skipping->SkipToken();
        EXPECT_EQ(skipping->Position, reading->Position) << i;
        EXPECT_EQ(skipping->TokenQuote, reading->TokenQuote) << i;
        EXPECT_EQ(skipping->BracketLevel, reading->BracketLevel) << i;
        EXPECT_EQ(skipping->TokenType & qtkEnd, reading->TokenType & qtkEnd) << i;
        // Words are compared without regard to case, as reading may change it; other tokens have
        // to agree exactly.
        if (reading->TokenType & (qtkKeyword | qtkIdentifier | qtkFunction))
            EXPECT_EQ(skipping->Token.toUpper(), reading->Token.toUpper()) << i;
        else
            EXPECT_EQ(skipping->Token, reading->Token) << i;
    }
    EXPECT_TRUE(reading->TokenType & qtkEnd);
    // What follows a skipped token is classified as after a read one.
    reading->SetText("a = NULL");
    skipping->SetText("a = NULL");
    // Both now stand on the equals sign, one by reading and one by skipping. NULL after it has to
    // be a number for both, so a skip must leave behind what that choice depends on.
    reading->NextToken();
    skipping->SkipToken();
    EXPECT_EQ(skipping->NextToken(), reading->NextToken());
    EXPECT_EQ(skipping->TokenType, reading->TokenType);
    EXPECT_EQ(skipping->TokenType, qtkNumber);
}

TEST(Scanner, MovesWithoutReadingTokens)
{
    auto scanner = TQBSQLScanner::Create();
    scanner->SetText("f(a, \"b\")");
    scanner->Reset();
    scanner->MoveBy(1);
    EXPECT_EQ(scanner->Position, 2);
    EXPECT_EQ(scanner->BracketLevel, 1);
    scanner->MoveBy(4);
    EXPECT_TRUE(scanner->InQuote);
    // A move past either end stops there: at the size of Text with the bracket closed again, and
    // at 1 with no kind of token.
    scanner->MoveBy(100);
    EXPECT_EQ(scanner->Position, scanner->Text.size());
    EXPECT_EQ(scanner->TokenType, qtkEnd);
    EXPECT_FALSE(scanner->InQuote);
    EXPECT_EQ(scanner->BracketLevel, 0);
    scanner->MoveBy(-100);
    EXPECT_EQ(scanner->Position, 1);
    EXPECT_EQ(scanner->TokenType, 0);
}

TEST(OracleScanner, AQuotedLiteralIsOneTokenAlsoWhereItEndsTheText)
{
    // The exclamation mark is its own closing delimiter, and a single quote inside the braces does
    // not end the literal. The token is the literal as written, prefix and quotes included.
    for (const QString literal : {"q'[a]'", "q'{it's}'", "Q'(a)'", "q'<a>'", "q'!a!'", "n'it''s'", "N'a'"}) {
        for (const QString& text : {"x = " + literal, "x = " + literal + " and y = 1"}) {
            const auto tokens = Tokens<TQBOracleSQLScanner>(text);
            ASSERT_GE(tokens.size(), 3u) << text.toStdString();
            EXPECT_EQ(tokens[2].Text, literal) << text.toStdString();
        }
    }
}
