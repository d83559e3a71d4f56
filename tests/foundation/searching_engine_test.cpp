/*
 * Runs TSearchingEngine and TTextSearcher on two in-memory fakes, a text and a row of tree nodes,
 * and checks where searches stop and what they replace. The engine acts on a fake through its
 * interface, so a test reads the outcome from the fake's fields after each call. FindOptions
 * carries the dialog's state: an OnFindDialog handler reads the proposal from it and writes the
 * choice back before it returns. TScriptedMessages answers the questions and takes the reports
 * that a search would otherwise show.
 */
#include "foundation/errors.h"
#include "foundation/searching_engine.h"
#include "foundation/support/scripted_messages.h"
#include "support/testing.h"

namespace quillon {
namespace {

using enum SearchOption;

// Keeps what the engine does to a text: the selection it sets, the number of matches it highlights
// and the places where it asks for a marker. WordAtCaret gives a word that none of the texts here
// contains, so a proposal taken from the caret instead of the selection would be noticed.
struct TEditor final : ISearchableText {
    explicit TEditor(QString text, TTextRange selection = {}) : Text(std::move(text)), Selection(selection) {}

    QString SearchText() const override { return Text; }
    TTextRange SearchSelection() const override { return Selection; }
    QString WordAtCaret() const override { return "word"; }
    void SelectMatch(TTextRange range, bool dropMarker) override
    {
        Selection = range;
        if (dropMarker)
            Markers.push_back(range.Start);
    }
    void HighlightMatches(std::span<const TTextMatch> matches) override { Highlighted = matches.size(); }
    void ReplaceMatches(std::span<const TTextMatch> matches) override
    {
        // Goes from the last match to the first, because the ranges were measured before any
        // change and a replacement of another length shifts what follows it. In "emp Emp temp",
        // putting "dept" at 0 first would move the second match from 4 to 5.
        for (auto match = matches.rbegin(); match != matches.rend(); ++match)
            Text.replace(match->Range.Start, match->Range.Length, match->Replacement);
    }

    QString Text;
    TTextRange Selection;
    std::size_t Highlighted = 0;
    std::vector<qsizetype> Markers;
};

struct TTree final : ISearchableTree {
    QStringList NodeTexts() const override { return {"EMP", "", "DEPT", "EMP_LOG"}; }
    int FocusedNodeIndex() const override { return Focused; }
    void FocusNodeAt(int index) override { Focused = index; }

    int Focused = 0;
};

// Gathers the start of each match, the first through Search and the rest through FindNext. The
// editor is the caller's copy, and its initial selection is the caret or the scope from which the
// search sets out.
std::vector<qsizetype> Stops(TEditor editor, const TSearchInfo& info)
{
    TSearchingEngine engine(editor);
    std::vector<qsizetype> stops;
    // The limit of ten stops ends the walk if an empty match is found again and again at one
    // place.
    for (bool found = engine.Search(info); found && stops.size() < 10; found = engine.FindNext())
        stops.push_back(editor.Selection.Start);
    return stops;
}

TEST(SearchingEngine, WalksThroughTheMatches)
{
    using testing::ElementsAre;
    const test::TScriptedMessages messages;
    const QString text = "emp Emp\r\ntemp emp$x emp";
    // The caret at 1 leaves the match at 0 behind. "temp" and "emp$x" count as whole words of
    // their own, so 10 and 14 are passed over.
    EXPECT_THAT(Stops(TEditor(text, {1, 0}), {.FindText = "emp", .Options = WholeWords}), ElementsAre(4, 20));
    EXPECT_THAT(
        Stops(TEditor(text),
              {.FindText = "emp", .Options = CaseSensitive, .Backward = true, .Origin = SearchOrigin::EntireScope}),
        ElementsAre(20, 14, 10, 0));
    // The selection reaches from 4 to 13. The match inside "temp" takes up 10 to 13 and so still
    // fits.
    EXPECT_THAT(Stops(TEditor(text, {4, 9}), {.FindText = "emp", .Scope = SearchScope::SelectedText}),
                ElementsAre(4, 10));
    // The "$" matches before "\r\n" as well as at the end of the text, which gives "Emp" at 4 and
    // the last "emp" at 20.
    EXPECT_THAT(Stops(TEditor(text), {.FindText = "e.p$", .Options = RegularExpression}), ElementsAre(4, 20));
    EXPECT_THAT(Stops(TEditor(text), {.FindText = "^", .Options = RegularExpression}), ElementsAre(0, 9));
    EXPECT_THAT(
        Stops(TEditor(text),
              {.FindText = "^", .Options = RegularExpression, .Backward = true, .Origin = SearchOrigin::EntireScope}),
        ElementsAre(9, 0));
    EXPECT_EQ(messages.Texts().last(), "Search string '^' not found");
    // An empty match that ends the text is found after the one just before it.
    EXPECT_THAT(Stops(TEditor("ab\n"), {.FindText = "$", .Options = RegularExpression}), ElementsAre(2, 3));
    EXPECT_THROW(Stops(TEditor(text), {.FindText = "(", .Options = RegularExpression}), EConvertError);
}

TEST(SearchingEngine, AllMatchesLieWithinTheRangeAndDoNotOverlap)
{
    const auto starts = [](const TSearchInfo& info, const QString& text, TTextRange range) {
        std::vector<qsizetype> found;
        for (const TTextMatch& match : TTextSearcher(info).FindAll(text, range))
            found.push_back(match.Range.Start);
        return found;
    };
    using testing::ElementsAre;
    for (const SearchOptions options : {SearchOptions{}, SearchOptions{RegularExpression}}) {
        // The search goes on behind each match: after 0 comes 2, and the single character left at
        // 4 is too short.
        EXPECT_THAT(starts({.FindText = "aa", .Options = options}, "aaaaa", {0, 5}), ElementsAre(0, 2));
        // A match that the end of a selection cuts is none.
        EXPECT_THAT(starts({.FindText = "emp", .Options = options}, "emp emp emp", {1, 8}), ElementsAre(4));
        // Nothing to look for finds nothing.
        EXPECT_THAT(starts({.Options = options}, "emp emp", {0, 7}), testing::IsEmpty());
        EXPECT_FALSE(TTextSearcher({.Options = options}).Find("emp"));
    }
}

TEST(SearchingEngine, ProposesTheSelectionAndShowsAll)
{
    TEditor editor("a b\na a", {0, 7});
    TSearchingEngine engine(editor);
    engine.OnFindDialog = [] {
        // The selection spans two lines, so it becomes the scope, and only its "a" is proposed as
        // the text to find.
        EXPECT_EQ(FindOptions().FindText, "a");
        EXPECT_EQ(FindOptions().Scope, SearchScope::SelectedText);
        // With this result Find highlights the matches in the scope instead of stopping at the
        // first; here they are at 0, 4 and 6.
        FindOptions().Result = ModalResult::All;
        return true;
    };
    EXPECT_TRUE(engine.Find());
    EXPECT_EQ(editor.Highlighted, 3U);
}

TEST(SearchingEngine, FindNextBeforeAnySearchAsksWhatToFindAndOneSelectedCharacterIsTheScope)
{
    const test::TScriptedMessages messages;
    TEditor editor("x emp");
    TSearchingEngine engine(editor);
    int asked = 0;
    engine.OnFindDialog = [&] {
        ++asked;
        FindOptions().FindText = "emp";
        return true;
    };
    // With nothing searched for yet, FindNext opens the dialog once and then searches for what was
    // entered there.
    EXPECT_TRUE(engine.FindNext());
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(editor.Selection.Start, 2);

    TEditor one("a b a", {2, 1});
    TSearchingEngine proposing(one);
    proposing.OnFindDialog = [] {
        EXPECT_EQ(FindOptions().FindText, "b");
        EXPECT_EQ(FindOptions().Scope, SearchScope::SelectedText);
        // False stands for a dialog that was cancelled, and Find then returns false too.
        return false;
    };
    EXPECT_FALSE(proposing.Find());
}

TEST(SearchingEngine, ReplacingOneByOneInASelectionGoesOnOverWhatTheReplacementsAdded)
{
    const test::TScriptedMessages messages;
    // The selection covers the first two letters. The first replacement adds two characters, so
    // its end has to move from 3 to 5; otherwise the second "a", now at 4, would fall outside.
    TEditor editor("a a a", {0, 3});
    TSearchingEngine engine(editor);
    engine.Search({"a", "xxx", {}, false, SearchOrigin::FromCursor, SearchScope::SelectedText, ModalResult::Ok}, true);
    EXPECT_EQ(editor.Text, "xxx a a");
    EXPECT_TRUE(engine.FindNext());
    EXPECT_EQ(editor.Text, "xxx xxx a");
    // The third lies beyond the selection.
    EXPECT_FALSE(engine.FindNext());
    EXPECT_EQ(editor.Text, "xxx xxx a");
}

TEST(SearchingEngine, ReplacesAll)
{
    TEditor editor("emp Emp temp");
    TSearchingEngine engine(editor);
    // Without CaseSensitive "Emp" is replaced as well, while WholeWords keeps "temp" as it is.
    TSearchInfo info{"emp", "dept", WholeWords, false, SearchOrigin::EntireScope, {}, ModalResult::All};
    engine.Search(info, true);
    EXPECT_EQ(editor.Text, "dept dept temp");

    info.FindText = "(\\w)e(\\w+)";
    // The template accepts both "$2" and "\1" for a group and turns "\t" into a tab. In "dept" the
    // groups are "d" and "pt", which makes "pt", a tab and "d".
    info.ReplaceText = "$2\\t\\1";
    info.Options = RegularExpression | ReplaceWithTemplate;
    engine.Search(info, true);
    EXPECT_EQ(editor.Text, "pt\td pt\td mp\tt");
}

TEST(SearchingEngine, AsksForEachOccurrence)
{
    using enum ModalResult;
    test::TScriptedMessages messages;
    for (const auto& [backward, last, result] :
         {std::tuple{false, All, "xx a xx xx xx"}, {false, Cancel, "xx a xx a a"}, {true, All, "xx xx xx a xx"}}) {
        // The fourth answer decides about the rest: All replaces the fourth and fifth occurrence,
        // Cancel leaves both. Backward, the same answers count from the end, so the "No" keeps the
        // fourth letter.
        messages.Answers = {Yes, No, Yes, last};
        TEditor editor("a a a a a");
        TSearchingEngine(editor).Search({"a", "xx", PromptOnReplace, backward, SearchOrigin::EntireScope, {}, All},
                                        true);
        EXPECT_EQ(editor.Text, result);
    }
    // "All" is offered where more than one occurrence is to be replaced.
    for (const auto& [text, offersAll] : {std::pair{"a a", true}, {"a", false}}) {
        // The presenter outlives each round, so its record is emptied to make front() the first
        // question of this search.
        messages.Shown.clear();
        messages.Answers = {Yes, Yes};
        TEditor editor(text);
        TSearchingEngine(editor).Search({"a", "b", PromptOnReplace, false, SearchOrigin::EntireScope, {}, All}, true);
        ASSERT_FALSE(messages.Shown.empty());
        EXPECT_EQ(messages.Shown.front().Buttons.testFlag(MessageButton::All), offersAll) << text;
    }
}

TEST(SearchingEngine, DropsAMarkerAtEachMatchItStopsAtAndNoneWhereTheCaretGoesOn)
{
    using enum ModalResult;
    using testing::ElementsAre;
    test::TScriptedMessages messages;
    TEditor found("emp x emp");
    TSearchingEngine finding(found);
    ASSERT_TRUE(finding.Search({.FindText = "emp", .Options = DropMarkers}));
    ASSERT_TRUE(finding.FindNext());
    EXPECT_THAT(found.Markers, ElementsAre(0, 6));

    // After the "Yes" the text is "xx a a", so the next questions stand at 3 and 5. A marker is
    // dropped at each question, whatever the answer, but not where the caret is put after a
    // replacement.
    messages.Answers = {Yes, No, Cancel};
    TEditor replaced("a a a");
    TSearchingEngine(replaced).Search(
        {"a", "xx", PromptOnReplace | DropMarkers, false, SearchOrigin::EntireScope, {}, All}, true);
    EXPECT_EQ(replaced.Text, "xx a a");
    EXPECT_THAT(replaced.Markers, ElementsAre(0, 3, 5));
}

TEST(SearchingEngine, FindsNodesAfterTheFocusedOne)
{
    test::TScriptedMessages messages;
    // For a tree the text to find is asked through the message presenter, as no OnFindDialog is
    // set here.
    messages.TextAnswers = {"emp"};
    TTree tree;
    TSearchingEngine engine(tree);
    EXPECT_TRUE(engine.Find());
    EXPECT_EQ(tree.Focused, 3);
    // Node 3 is the last one, and the search does not wrap round to "EMP" at 0.
    EXPECT_FALSE(engine.FindNext());

    // Over the whole tree a search begins at the first node, or at the last one backward, and reaches the other end.
    tree.Focused = 2;
    EXPECT_TRUE(engine.Search({.FindText = "emp", .Origin = SearchOrigin::EntireScope}));
    EXPECT_EQ(tree.Focused, 0);
    EXPECT_TRUE(engine.Search({.FindText = "emp", .Backward = true, .Origin = SearchOrigin::EntireScope}));
    EXPECT_EQ(tree.Focused, 3);
    // FindNext keeps the direction of the last search and so goes from node 3 back to node 0.
    EXPECT_TRUE(engine.FindNext());
    EXPECT_EQ(tree.Focused, 0);
}

} // namespace
} // namespace quillon
