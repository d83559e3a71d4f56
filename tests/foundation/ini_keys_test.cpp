/*
 * Checks a table that ties the keys of an INI section to the fields of a struct. Saved and Loaded
 * each send a TSample one way through the same table, so the tests can compare plain text on one
 * side and fields on the other. The remaining tests cover the text form of single characters and
 * sections that serve as plain lists of keys.
 */
#include "foundation/ini_keys.h"
#include "foundation/setting_chars.h"

#include <gtest/gtest.h>

namespace quillon {
namespace {

enum class Shade { Light, Dark, Black };

struct TSample {
    bool Flag = false;
    int Count = 5;
    qint64 Big = 0;
    QString Name = "n";
    TColor Paint = TColor(0x10);
    QChar Delimiter = u';';
    QChar Quote = u'"';
    Shade Tone = Shade::Dark;
    QString Upper = "U";
};

// Tone names its highest value, which bounds what is accepted on loading. Lower has no field of
// its own: it goes through a getter and a setter that convert to and from Upper.
const TIniKeys<TSample> Keys{
    {"Flag", &TSample::Flag},
    {"Count", &TSample::Count},
    {"Big", &TSample::Big},
    {"Name", &TSample::Name},
    {"Paint", &TSample::Paint},
    {"Delimiter", &TSample::Delimiter, TIniChar::Coded},
    {"Quote", &TSample::Quote},
    {"Tone", &TSample::Tone, Shade::Black},
    TIniKey<TSample>::Through<QString>(
        "Lower", [](const TSample& sample) { return sample.Upper.toLower(); },
        [](TSample& sample, const QString& text) { sample.Upper = text.toUpper(); }),
};

QString Saved(const TSample& sample)
{
    TIniFile ini;
    SaveIniKeys(ini, "S", sample, Keys);
    QStringList entries;
    for (const auto& [key, value] : ini.ReadSection("S"))
        entries << key + '=' + value;
    return entries.join(' ');
}

// Loading starts from a default TSample, so a key that is absent or refused shows up as the
// field's default.
TSample Loaded(const QString& entries)
{
    TIniFile ini;
    ini.SetText("[S]\n" + entries);
    TSample sample;
    LoadIniKeys(ini, "S", sample, Keys);
    return sample;
}

TEST(IniKeys, ACharacterIsWrittenItselfFromTheExclamationMarkOnAndElseByItsCode)
{
    for (const auto& [character, text] : std::initializer_list<std::pair<QChar, QString>>{{u'!', "!"},
                                                                                          {u';', ";"},
                                                                                          {u'~', "~"},
                                                                                          {u' ', "#32"},
                                                                                          {u'\t', "#9"},
                                                                                          {QChar(), "#0"},
                                                                                          {u'\u00E9', "#233"}}) {
        EXPECT_EQ(CharToSettingText(character), text) << text.toStdString();
        EXPECT_EQ(SettingTextToChar(text, u'x'), character) << text.toStdString();
    }
}

TEST(IniKeys, WriteTheFormsOfTemplates)
{
    TSample sample;
    sample.Flag = true;
    // This is 2^53 + 1, which a double cannot hold; a detour through floating point would write a
    // last digit of 2.
    sample.Big = 9007199254740993;
    sample.Delimiter = u'\t';
    sample.Quote = QChar();
    EXPECT_EQ(Saved(sample), "Flag=1 Count=5 Big=9007199254740993 Name=n Paint=16 Delimiter=#9 Quote= Tone=1 Lower=u");
}

TEST(IniKeys, AMissingOrSpoiltValueKeepsWhatThereWas)
{
    // Each value is refused for its own reason: x is no number, 3 lies past Shade::Black (2), ;;
    // is more than one character for a coded key, and maybe is no boolean.
    const TSample kept = Loaded("Count=x\nTone=3\nDelimiter=;;\nFlag=maybe");
    EXPECT_EQ(kept.Count, 5);
    EXPECT_EQ(kept.Tone, Shade::Dark);
    EXPECT_EQ(kept.Delimiter, u';');
    EXPECT_FALSE(kept.Flag);
    EXPECT_EQ(kept.Upper, "U");
    // A key that is present but empty differs from a missing one: it sets the null character
    // instead of keeping the default.
    EXPECT_TRUE(Loaded("Delimiter=").Delimiter.isNull());
    EXPECT_TRUE(Loaded("Quote=").Quote.isNull());

    // #44 is the code of the comma. Quote is not a coded key, so it takes the first character of
    // 'x where Delimiter would refuse two.
    const TSample read = Loaded("Count=7\nTone=2\nDelimiter=#44\nFlag=True\nQuote='x\nBig=y\nLower=v\nPaint=255");
    EXPECT_EQ(read.Count, 7);
    EXPECT_EQ(read.Tone, Shade::Black);
    EXPECT_EQ(read.Delimiter, u',');
    EXPECT_TRUE(read.Flag);
    EXPECT_EQ(read.Quote, u'\'');
    // A large number that cannot be read is 0, as the import templates have always read it.
    EXPECT_EQ(read.Big, 0);
    EXPECT_EQ(read.Upper, "V");
    EXPECT_EQ(read.Paint.Value, 255u);
}

TEST(IniKeys, AListIsTheKeysOfItsSection)
{
    TIniFile ini;
    // The old key must vanish, as writing a list replaces what the section held.
    ini.SetText("[L]\nold=\n");
    WriteIniKeyList(ini, "L", {"a", "b c"});
    EXPECT_EQ(ReadIniKeyList(ini, "L"), QStringList({"a", "b c"}));
    EXPECT_EQ(ReadIniKeyList(ini, "none"), QStringList());
}

} // namespace
} // namespace quillon
