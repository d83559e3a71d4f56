/*
 * Checks the text helpers for quoting, line splitting and joining, trimming and comma text against
 * literal results. The tests share no state, so they can run in any order. Comma text is also
 * checked by sending lists through ToCommaText and back through FromCommaText.
 */
#include "foundation/text.h"
#include "support/testing.h"

namespace quillon {
namespace {

TEST(Text, QuotesAndUnquotesLiterals)
{
    EXPECT_EQ(QuoteStringLiteral("it's"), "'it''s'");
    for (const auto& [text, quoted] : {std::pair<QString, QString>{"", "''"}, {"'", "''''"}, {"''x'", "'''''x'''"}})
        EXPECT_EQ(QuoteStringLiteral(text), quoted) << text.toStdString();
    // AppendQuoted adds to what the row already holds, so "1," must stay in front.
    QString row = "1,";
    AppendQuoted(row, u"say \"hi\"", u'"');
    EXPECT_EQ(row, "1,\"say \"\"hi\"\"\"");
    EXPECT_EQ(UnquoteStringLiteral("'it''s'"), "it's");
    // A lone quote has no partner that closes it, so the text comes back unchanged.
    EXPECT_EQ(UnquoteStringLiteral("'"), "'");
    EXPECT_TRUE(SameText(QString("Emp"), "EMP"));
}

TEST(Text, SplitsLinesAtEveryLineEnd)
{
    EXPECT_EQ(SplitLines(u"a\r\nb\n\nc\rd\r\n"), (QStringList{"a", "b", "", "c", "d"}));
    EXPECT_EQ(SplitLines(u"a"), QStringList{"a"});
    for (const auto& [text, first] : {std::pair{u"a\r\nb", "a"}, {u"a\rb", "a"}, {u"\nb", ""}, {u"ab", "ab"}})
        EXPECT_EQ(FirstLine(text), first) << QString::fromUtf16(text);
    EXPECT_EQ(WithCrLf("a\nb\r\nc\rd\n\n"), "a\r\nb\r\nc\rd\r\n\r\n");
    // Every line of a list ends with CR LF, the last one too, and a list of one empty line is one line end.
    for (const auto& [lines, text] :
         std::initializer_list<std::pair<QStringList, QString>>{{{}, ""}, {{""}, "\r\n"}, {{"a", "b"}, "a\r\nb\r\n"}})
        EXPECT_EQ(JoinLines(lines), text) << text.toStdString();
}

TEST(Text, TrimsBlanksAndControlCharactersButNotOtherSpaces)
{
    // The character \x01 stands between a blank and a line feed, so trimming must go on past it to
    // reach that blank.
    const QString text = QStringLiteral("\t\r\n a\u00A0b \x01\n");
    EXPECT_EQ(TrimText(text), QStringLiteral("a\u00A0b"));
    EXPECT_EQ(TrimmedView(text), u"a\u00A0b");
    EXPECT_EQ(TrimLeft(text), QStringLiteral("a\u00A0b \x01\n"));
    EXPECT_EQ(TrimRight(text), QStringLiteral("\t\r\n a\u00A0b"));
    EXPECT_TRUE(TrimmedView(u" \t ").isEmpty());
    for (const QString& blank : {QString(), QStringLiteral(" \t\r\n")}) {
        EXPECT_EQ(TrimRight(blank), QString());
        EXPECT_EQ(TrimLeft(blank), QString());
    }
    // Line ends of either kind go from the end of a text, and those inside it stay.
    EXPECT_EQ(TrimTrailingLineBreaks(u"a\r\n b \t\r\n\r"), "a\r\n b");
    EXPECT_EQ(TrimTrailingLineBreaks(u"a\r"), "a");
}

TEST(Text, DropsOnlyOneFinalSemicolon)
{
    // The blank before the semicolon stays, as the text is trimmed before the semicolon is cut and
    // not again afterwards.
    EXPECT_EQ(WithoutFinalSemicolon(u"  p(1) ; \r\n"), "p(1) ");
    EXPECT_EQ(WithoutFinalSemicolon(u"a;;"), "a;");
    EXPECT_EQ(WithoutFinalSemicolon(u"a; -- b"), "a; -- b");
    EXPECT_EQ(WithoutFinalSemicolon(u" ; "), "");
}

TEST(Text, CommaTextKeepsEveryItem)
{
    EXPECT_EQ(ToCommaText({"a", "b c", "d,\"e\"", "1,5"}), R"(a,"b c","d,""e""","1,5")");
    // An empty list and a list of one empty item need different comma texts, or one of them would
    // not survive the way back.
    for (const QStringList& items :
         {QStringList{}, {""}, {"", ""}, {"a", "", "x\r\ny", "\"", ""}, {"1,5", "x\ty", ",", "z"}})
        EXPECT_EQ(FromCommaText(ToCommaText(items)), items);
    // Outside quotes a blank parts items as a comma does, and a quote left open runs to the end.
    EXPECT_EQ(FromCommaText(u" a b , \"open"), (QStringList{"a", "b", "open"}));
}

} // namespace
} // namespace quillon
