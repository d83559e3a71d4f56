/*
 * Checks Format, which fills printf-like marks from its arguments, and Tr, whose pattern an
 * installed hook can replace before it is filled.
 */
#include "foundation/errors.h"
#include "foundation/localized_text.h"
#include "support/testing.h"

namespace quillon {
namespace {

TEST(Format, FillsEveryKindOfMark)
{
    EXPECT_EQ(Format("%s of %d, 100%%", "3", 12), "3 of 12, 100%");
    // Precision on a whole number pads with zeros and leaves the sign out of the count, so -7 with
    // .3 gives -007.
    EXPECT_EQ(Format("[%3d][%-3d][%.3d][%.4x]", 7, 7, -7, 255), "[  7][7  ][-007][00FF]");
    EXPECT_EQ(Format("%.3f %f %g", 1.5, 2, 0.25), "1.500 2.00 0.25");
    // %0:s goes back to the first argument, and the plain mark after it carries on from there with
    // the second.
    EXPECT_EQ(Format("%s.%s %0:s %s", "a", "b"), "a.b a b");
    EXPECT_EQ(Format("%*s|%.2s", 3, "a", "long"), "  a|lo");
    EXPECT_EQ(Format("%u.%.2u", 10, 3), "10.03");
}

TEST(Format, LeavesMarksInsideArgumentsAlone)
{
    EXPECT_EQ(Format("%s %s", "%s %1", "x"), "%s %1 x");
}

TEST(Format, RefusesMarksThatDoNotFit)
{
    for (const char* pattern : {"%d", "%f", "%s %s", "%", "%q", "%5:s"})
        EXPECT_THROW(Format(pattern, "text"), EConvertError) << pattern;
}

TEST(LocalizedText, UsesTheHookAndSurvivesABrokenTranslation)
{
    EXPECT_EQ(Tr("%d rows", 2), "2 rows");
    // A text of one plain word is looked up by that word alone, as the language files name it.
    EXPECT_EQ(IdentifierOfText("Cancel"), "sCancel");
    EXPECT_THAT(IdentifierOfText("%d rows").toStdString(), testing::MatchesRegex("sDRows_[0-9A-F]{4}"));
    const QHash<QString, QString> german{{IdentifierOfText("%d rows"), "%d Zeilen"}, {"sName", "%d %d"}};
    SetLocalizedTextHook(
        [&](const QString& id, const QString& text, const QString&) { return german.value(id, text); });
    EXPECT_EQ(Tr("%d rows", 2), "2 Zeilen");
    EXPECT_EQ(Tr("%d rows:", 2), "2 rows:");
    // The translation wants two numbers but gets one text, so it comes back unfilled instead of
    // throwing.
    EXPECT_EQ(FormatLocalizedText("sName", "%s", "x"), "%d %d");
    // The hook holds german by reference and must be gone before german is.
    SetLocalizedTextHook({});
}

} // namespace
} // namespace quillon
