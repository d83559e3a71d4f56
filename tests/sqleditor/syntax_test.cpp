/*
 * Checks how the SQL analyser cuts text into styled runs, how highlighted text is written as HTML,
 * and how link names are matched. Where whole lists of runs are compared, each run becomes a
 * string of its style's number and its text, so one comparison covers the styles, the boundaries
 * and the order. The HTML tests pin colours, escaping and line ends.
 */
#include "sqleditor/syntax/analyser.h"
#include "sqleditor/syntax/highlighted_html.h"
#include "support/testing.h"

namespace quillon {
namespace {

using namespace Qt::StringLiterals;

TEST(LinkNames, AreComparedAsTheyAreStoredAndRefilledWithoutAChangeNotice)
{
    TSQLUniSyn analyzer;
    int changes = 0;
    analyzer.OnLinksChanged.Subscribe([&] { ++changes; });
    analyzer.SetLinkNames({"scott.emp", "Dept"});
    EXPECT_EQ(analyzer.LinkNames(), QSet<QString>({"SCOTT.EMP", "DEPT"}));
    EXPECT_TRUE(analyzer.IsLinkName("Scott.Emp", true));
    // These names differ from the stored ones only in case and are equal once capitalised, so no
    // notice goes out and the count stays at 1.
    analyzer.SetLinkNames({"SCOTT.EMP", "dept"});
    EXPECT_EQ(changes, 1);

    analyzer.CapitalizeLinks = false;
    analyzer.SetLinkNames({"Dept"});
    EXPECT_EQ(changes, 2);
    EXPECT_TRUE(analyzer.IsLinkName("Dept", true));
    // With CapitalizeLinks off the name keeps its spelling, so the case-sensitive lookup misses
    // "DEPT" while the insensitive one below finds it.
    EXPECT_FALSE(analyzer.IsLinkName("DEPT", true));
    EXPECT_TRUE(analyzer.IsLinkName("DEPT", false));

    analyzer.OnLinkCheck = [](const QString& name, bool caseSensitive) { return name == "X" && !caseSensitive; };
    // "Dept" was found a moment ago, but once OnLinkCheck is set its answer counts instead of the
    // stored names, and it accepts only "X".
    EXPECT_FALSE(analyzer.IsLinkName("Dept", false));
    EXPECT_TRUE(analyzer.IsLinkName("X", false));
}

TEST(Highlight, GivesEachPieceOfTheTextItsStyle)
{
    QStringList runs;
    for (const TStyledRun& run : TSQLUniSyn::Highlight("select 'it''s', 1 -- c\n/* a\nb */ x"))
        runs << QString("%1:%2").arg(int(run.Style)).arg(run.Text);
    using enum TEditorColor;
    const auto style = [](TEditorColor color, const QString& text) {
        return QString("%1:%2").arg(int(color)).arg(text);
    };
    // The doubled apostrophe stays inside the string. The block comment is cut at the line feed,
    // which becomes a Default run, and the blank before x joins it in one run because both are
    // Default.
    EXPECT_EQ(runs, QStringList({style(Keyword, "select"), style(Default, " "), style(String, "'it''s'"),
                                 style(Symbol, ","), style(Default, " "), style(Number, "1"), style(Default, " "),
                                 style(Comment, "-- c"), style(Default, "\n"), style(Comment, "/* a"),
                                 style(Default, "\n"), style(Comment, "b */"), style(Default, " x")}));
}

TEST(Highlight, TheWordsOfPlSqlAreKeywordsAndAFunctionIsOneOnlyBeforeItsBracket)
{
    using enum TEditorColor;
    // front() needs at least one run, so the text passed in must not be empty.
    const auto firstStyle = [](const QString& text) { return TSQLUniSyn::Highlight(text).front().Style; };
    for (const char* word :
         {"select", "From", "declare", "elsif", "pragma", "bulk", "collect", "forall", "exception", "others", "sqlerrm",
          "returning", "merge", "matched", "nocopy", "subtype", "exit", "rowtype", "goto"})
        EXPECT_EQ(firstStyle(word), Keyword) << word;
    // The same word has two outcomes: "upper(x)" starts with a Function run, while "upper" without
    // a bracket is Default.
    for (const auto& [text, style] :
         {std::pair{"varchar2", DataType}, {"emp", Default}, {"upper(x)", Function}, {"upper", Default}})
        EXPECT_EQ(firstStyle(text), style) << text;
}

TEST(Highlight, ReadsTheTextOfPromptsAndNumbersWithSignedExponents)
{
    using enum TEditorColor;
    const auto styles = [](const QString& text) {
        QStringList runs;
        for (const TStyledRun& run : TSQLUniSyn::Highlight(text))
            runs << QString("%1:%2").arg(int(run.Style)).arg(run.Text);
        return runs;
    };
    const auto style = [](TEditorColor color, const QString& text) {
        return QString("%1:%2").arg(int(color)).arg(text);
    };
    // An apostrophe in the text of PROMPT or REM opens no string that would run on into the next line.
    for (const QString& command : {u"prompt"_s, u"REM"_s})
        EXPECT_EQ(styles(command + u" it's done\nselect 1;"_s),
                  QStringList({style(Comment, command + u" it's done"_s), style(Default, u"\n"_s),
                               style(Keyword, u"select"_s), style(Default, u" "_s), style(Number, u"1"_s),
                               style(Symbol, u";"_s)}))
            << command;
    // The sign after the e belongs to the number: "1.5e-3" must come out as one Number run, not be
    // split by a Symbol for the minus.
    for (const QString& number : {u"1.5e-3"_s, u"2E+10"_s, u"7e2"_s})
        EXPECT_EQ(styles(number), QStringList{style(Number, number)}) << number;
}

TEST(Highlight, RichTextEndsEachLineOnceWhateverItsLineEnds)
{
    const TEditorColors colors;
    // Each sample has one line end, so one line feed is expected even where "\r\n" spans two
    // characters, follows a comment or stands inside a string.
    for (const QString& text : {u"a\r\nb"_s, u"a\nb"_s, u"a\rb"_s, u"-- a\r\nb"_s, u"'a\r\nb'"_s})
        EXPECT_EQ(HighlightedRichText(text, colors).count(u'\n'), 1) << text;
}

TEST(Highlight, AStyleThatTakesTheDefaultForegroundIsShownInIt)
{
    TEditorColors colors;
    colors.GetColorAttribute(TEditorColor::Default).Font.Color = clRed;
    TEditorColorAttribute& keywords = colors.GetColorAttribute(TEditorColor::Keyword);
    keywords.Font.Color = clBlue;
    // The keyword colour stays blue throughout; the flag alone decides whether it or the red of
    // Default is shown.
    for (const bool useDefault : {true, false}) {
        keywords.UseDefForeground = useDefault;
        const QString color = useDefault ? "color: #ff0000;" : "color: #0000ff;";
        EXPECT_THAT(HighlightedRichText("select", colors), test::Contains(color)) << useDefault;
        // Here the colour is looked for in a style rule whose class is "s" plus the style's
        // number, the same class that the spans of the body carry.
        EXPECT_THAT(HighlightedHtml("select", colors),
                    test::Contains(QString(".s%1 { %2").arg(int(TEditorColor::Keyword)).arg(color)))
            << useDefault;
    }
}

TEST(Highlight, TheRunsTogetherAreTheTextWhateverItsCharacters)
{
    // The empty text must give no runs at all, since an empty run is refused below. The clef takes
    // two UTF-16 units, which must not be lost or altered.
    for (const QString& text : {u""_s, u"x"_s, u"select 'ä€𝄞' \"Ñame\" from dual -- ß\r\n/* ü */"_s,
                                u"\n\n  \t\r\nbegin null; end;\n"_s, u"löwe := größe || '€';"_s}) {
        QString joined;
        const QList<TStyledRun> runs = TSQLUniSyn::Highlight(text);
        for (qsizetype n = 0; n < runs.size(); ++n) {
            EXPECT_FALSE(runs[n].Text.isEmpty()) << text;
            // Neighbours of equal style must have been merged into one run.
            if (n > 0)
                EXPECT_NE(runs[n].Style, runs[n - 1].Style) << text;
            joined += runs[n].Text;
        }
        EXPECT_EQ(joined, text);
    }
}

TEST(Highlight, TheHtmlBodyShowsEachRunEscapedWithItsLineEndsAsTheyAre)
{
    using enum TEditorColor;
    const auto span = [](TEditorColor style, const QString& html) {
        return QString("<span class=\"s%1\">%2</span>").arg(int(style)).arg(html);
    };
    // A break goes before each line end, and the line end itself is kept. In "x\r\r\n\ny" the lone
    // "\r", the pair "\r\n" and the last "\n" count as three line ends, so three breaks are
    // expected. The tab after "löwe" becomes four hard blanks.
    for (const auto& [text, html] : std::initializer_list<std::pair<QString, QString>>{
             {u""_s, u""_s},
             {u"x\r\ny"_s, span(Default, u"x<br>\r\ny"_s)},
             {u"x\r\r\n\ny"_s, span(Default, u"x<br>\r<br>\r\n<br>\ny"_s)},
             {u"löwe\t< 'ä\"€𝄞'"_s, span(Default, u"löwe&nbsp;&nbsp;&nbsp;&nbsp;"_s) + span(Symbol, u"&lt;"_s)
                                        + span(Default, u"&nbsp;"_s) + span(String, u"'ä&quot;€𝄞'"_s)},
             {u"-- a & b\r\n1"_s,
              span(Comment, u"--&nbsp;a&nbsp;&amp;&nbsp;b"_s) + span(Default, u"<br>\r\n"_s) + span(Number, u"1"_s)},
         })
        EXPECT_EQ(HighlightedHtmlBody(text), "<body>" + html + "</body>") << text;
}

} // namespace
} // namespace quillon
