/*
 * Pins the exact output of the caption helpers, often with inputs on both sides of a point where
 * the format changes.
 */
#include "foundation/captions.h"
#include "support/testing.h"

namespace quillon {
namespace {

TEST(Captions, ElapsedTime)
{
    for (const auto& [milliseconds, text] : {std::pair{999, "999 ms"},
                                             {1000, "1.000 sec"},
                                             {59999, "59.999 sec"},
                                             {60000, "00:01:00"},
                                             {90000000, "1 days 01:00:00"}})
        EXPECT_EQ(FormatElapsedTime(milliseconds), text);
    // Hours don't roll over into days here: 30 hours stay "30:00:00", while 25 hours in
    // milliseconds above give "1 days 01:00:00".
    for (const auto& [seconds, text] : {std::pair{75, "0:01:15"}, {3 * 3600 + 5, "3:00:05"}, {30 * 3600, "30:00:00"}})
        EXPECT_EQ(FormatElapsedSeconds(seconds), text);
}

TEST(Captions, CaseAndLength)
{
    // Listed words keep their case only as whole words, so "SQL" doesn't protect "SQLPlus".
    EXPECT_EQ(MakeNavItemCaption("&Open In SQL Editor, Not SQLPlus...", {"SQL", "SQL Editor"}),
              "Open in SQL Editor, not sqlplus");
    EXPECT_EQ(MakeNavItemCaption(" Set Default Values", {}), " Set default values");
    EXPECT_EQ(MakeNavItemCaption("Run SQL. Then Stop", {"SQL"}), "Run SQL. then stop");
    // A text with a character beyond ASCII keeps its case; only its trailing dots go.
    EXPECT_EQ(LowerCaseOutsideQuotes(QStringLiteral("Édit Table...")), QStringLiteral("Édit Table"));
    EXPECT_EQ(LowerCaseOutsideQuotes("Edit Table \"HR.EMP\" As [X]..."), "Edit table \"HR.EMP\" as [X]");
    EXPECT_EQ(ShortenWithEllipsis(" salary > 0 and bonus > 0", 7, 12), "salary > ...");
    // The limit of 5 leaves out the dots: eight letters become five plus dots, but six stay whole,
    // since cutting would lengthen them.
    EXPECT_EQ(ShortenWithEllipsis("abcdefgh", 2, 5), "abcde...");
    EXPECT_EQ(ShortenWithEllipsis("abcdef", 2, 5), "abcdef");
    EXPECT_EQ(StripHotkey("&Load && run"), "Load & run");
    EXPECT_EQ(EscapeHotkeys("R&D && QA"), "R&&D &&&& QA");
    EXPECT_EQ(StripHotkey(EscapeHotkeys("R&D && QA")), "R&D && QA");
    // A run of line breaks becomes one blank, even at the end.
    EXPECT_EQ(JoinLinesWithBlanks("a\r\n\r\nb\n"), "a b ");
}

TEST(Captions, ProgressStepGivesAboutOneReportPerDigitOfTheSize)
{
    // The steps fit size divided by one less than its digit count, at least 1: 1'000'000 / 6 =
    // 166'666.
    for (const auto& [size, step] : std::initializer_list<std::pair<qint64, qint64>>{
             {0, 0}, {1, 1}, {9, 9}, {10, 10}, {99, 99}, {100, 50}, {1'000'000, 166'666}})
        EXPECT_EQ(ProgressStep(size), step) << size;
}

} // namespace
} // namespace quillon
