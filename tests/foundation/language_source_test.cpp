/*
 * Checks how identifiers are formed from texts and how a language source serves translations out
 * of a file. Lookups reach the source through the installed hook, and subscribers hear of each
 * SetActiveLanguage call made here, by which time lookups already give the new language.
 */
#include "foundation/language_source.h"
#include "foundation/localized_text.h"
#include "support/testing.h"

namespace quillon {
namespace {

QString GermanFile()
{
    return test::WriteBytes(test::TempPath("german.lng"), "[General Settings]\r\nLanguageName=Deutsch\r\n"
                                                          "[Message Strings]\r\nsClose=Schließen\r\nsOpen=\r\n"
                                                          "[fmMain]\r\nCaption=Haupt\r\n");
}

TEST(LocalizedText, AnIdentifierTakesTheWordsOfItsTextWhereverTheShortcutMarkStands)
{
    EXPECT_EQ(IdentifierOfText("Save"), "sSave");
    // Only the start is compared, since a suffix follows the underscore.
    for (const auto& [text, words] : {std::pair{"Sa&ve file", "sSaveFile_"},
                                      {"&Save file", "sSaveFile_"},
                                      {"save a&ll", "sSaveAll_"},
                                      {"Save & close", "sSaveClose_"}})
        EXPECT_TRUE(IdentifierOfText(text).startsWith(words)) << IdentifierOfText(text).toStdString();
}

TEST(LanguageSource, TranslatesWhatTheActiveLanguageHas)
{
    TQLanguageSource source;
    source.InstallLocalizedTextHook();
    source.Languages = {{"Deutsch", GermanFile()}, {"Lost", test::TempPath("lost.lng")}};
    QStringList seen;
    source.OnLanguageChanged.Subscribe([&] { seen += GetLocalizedText("sClose", "Close"); });

    // Index 1 names a file that this test never writes and 7 lies past the list; both fall back to
    // the text given by the caller.
    for (const int index : {0, 1, 0, 7, 0})
        source.SetActiveLanguage(index);
    EXPECT_EQ(seen, (QStringList{"Schließen", "Close", "Schließen", "Close", "Schließen"}));
    // An empty entry in the file counts as untranslated.
    EXPECT_EQ(GetLocalizedText("sOpen", "Open"), "Open");
    EXPECT_EQ(GetLocalizedText("Caption", "Main", "fmMain"), "Haupt");
    EXPECT_EQ(ReadLanguageName(source.ActiveFileName()), "Deutsch");
}

TEST(LanguageSource, WritesASectionIntoTheFileAndUsesItAtOnce)
{
    TQLanguageSource source;
    source.Languages = {{"Deutsch", GermanFile()}};
    source.SetSection("fmMain");
    // Without an active language this write leaves the file alone, so Caption is still Haupt
    // below.
    source.WriteSection({"Caption=no language is active"});
    source.SetActiveLanguage(0);
    // The line break must survive the file, or zwei=2 would read back as a key of its own; an
    // entry without an equals sign is dropped.
    source.WriteSection({"buOK.Hint=eins\r\nzwei=2", "no name"});

    EXPECT_EQ(source.GetText("buOK.Hint", "", "fmMain"), "eins\r\nzwei=2");
    EXPECT_EQ(source.ReadSection(), (QStringList{"Caption=Haupt", "buOK.Hint=eins\r\nzwei=2"}));
    EXPECT_EQ(ReadLanguageName(source.ActiveFileName()), "Deutsch");
}

} // namespace
} // namespace quillon
