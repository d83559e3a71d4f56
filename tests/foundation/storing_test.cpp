/*
 * Checks how groups of settings are compared, copied and stored in the registry and in ini files,
 * along with the ini file class and the lists kept in the registry. Most storing tests fill a
 * TSample through Changed, save it, load it into another sample and compare the two with SameAs.
 * The two stores differ in their form and in how they treat bad values: a registry load passes
 * over them, while an ini load can end with an exception. Tests based on Storing work in a
 * temporary registry.
 */
#include "foundation/errors.h"
#include "foundation/font.h"
#include "foundation/ini_file.h"
#include "foundation/program_stamp.h"
#include "foundation/registry_lists.h"
#include "foundation/storing.h"
#include "platform/support/temporary_registry.h"
#include "support/testing.h"

#include <QRegularExpression>

namespace quillon {
namespace {

QUILLON_ENUM(TMode, mPlain, mFancy);

struct TTool : TSettingsGroup {
    Option<QString> Name{this, "Name"};
};

// Has one member of each kind that can be stored, nested groups and collections included. Each
// member is given its owner and the name under which it is stored.
struct TSample : TUniStoringPersistent {
    Option<bool> Confirm{this, "Confirm", true};
    Option<int> Limit{this, "Limit", 1000};
    Option<qint64> Large{this, "Large"};
    Option<double> Scale{this, "Scale", 1};
    Option<TMode> Mode{this, "Mode"};
    Option<QString> Text{this, "Text"};
    Option<QStringList> Lines{this, "Lines"};
    SubGroup<TFont> Font{this, "Font", TFont::Defaults("Arial", 10)};
    SubCollection<TTool> Tools{this, "Tools"};
};

// Gives the options values other than their defaults, so that one lost in storing makes SameAs
// fail. The values are awkward on purpose: a number beyond 32 bits, a text with blanks at its
// ends, quotes, a line break and something like a section header, and a list with an empty entry.
TSample Changed()
{
    TSample sample;
    sample.Confirm = false;
    sample.Limit = -5;
    sample.Large = qint64{1} << 40;
    sample.Scale = 1.0 / 3; // needs every digit
    sample.Mode = TMode::mFancy;
    sample.Text = " C:\\a, \"б\" 100%\r\n[next]\t";
    sample.Lines = QStringList{"a b", "", "c"};
    sample.Font.Style = TFontStyles{TFontStyle::fsItalic};
    sample.Font.Color = clHighlight;
    // Twelve items bring in names with two digits. Sorted as text, "Item10" would come before
    // "Item2", and the order of the items would be lost.
    for (int i = 0; i < 12; ++i)
        sample.Tools.Add().Name = QString::number(i);
    return sample;
}

class Storing : public testing::Test {
protected:
    // Declared before the key because members are made in this order and destroyed in reverse, so
    // the temporary registry is there for the key's whole life.
    TTemporaryRegistry registry;
    const TRegistryKey key{"\\Software\\Sample"};
};

TEST(SettingsGroup, IsAValueWithDefaults)
{
    TSample copy;
    copy.Assign(Changed());
    EXPECT_TRUE(copy.SameAs(Changed()));
    EXPECT_TRUE(copy.Differs(TSample()));
    copy.Init();
    EXPECT_TRUE(copy.SameAs(TSample()));
    // Init also restores the defaults that TSample gave its font, not just the options of the
    // sample itself.
    EXPECT_EQ(*copy.Font.Name, "Arial");
    // An option of a sub-group counts as well.
    copy.Font.Color = clHighlight;
    EXPECT_FALSE(copy.SameAs(TSample()));
    // So does a collection: an item fewer, or one of them changed.
    TSample shorter = Changed();
    shorter.Tools.Delete(11);
    EXPECT_FALSE(shorter.SameAs(Changed()));
    TSample renamed = Changed();
    renamed.Tools.GetItem(11)->Name = "other";
    EXPECT_FALSE(renamed.SameAs(Changed()));
}

TEST(EnumNames, AMemberGivenItsNumberNumbersThoseAfterIt)
{
    const TEnumNames names("soFirst, soKeep = 4, soNext, soHex = 0x10");
    // After "soKeep = 4" the count goes on with 5, and 0x10 is read as 16. Names are found in any
    // case, and a number in a gap, such as 1, has an empty name.
    for (const auto& [ordinal, name] : {std::pair{0, "soFirst"}, {4, "soKeep"}, {5, "soNext"}, {16, "soHex"}}) {
        EXPECT_EQ(names.NameOf(ordinal), name) << ordinal;
        EXPECT_EQ(names.OrdinalOf(QString(name).toUpper()), ordinal) << name;
    }
    EXPECT_EQ(names.NameOf(1), QString());
}

TEST_F(Storing, AProgramStampTellsWhetherWhatWasStoredCameFromThisBuild)
{
    // Nothing stored counts as another build.
    EXPECT_TRUE(ProgramFileChangedSince(key.Path(), "Age"));
    StoreProgramFileStamp(key.Path(), "Age");
    EXPECT_FALSE(ProgramFileChangedSince(key.Path(), "Age"));
    EXPECT_TRUE(ProgramFileChangedSince(key.Path(), "OtherAge"));
    // A stored stamp that is off by just one already counts as another build.
    key.WriteInteger("Age", key.ReadInteger("Age", 0) - 1);
    EXPECT_TRUE(ProgramFileChangedSince(key.Path(), "Age"));
}

TEST_F(Storing, TheRegistryKeepsEveryKindInItsForm)
{
    SaveToRegistry(Changed(), key);
    // A flag and an enum are stored as words and a number as an integer. A set becomes a subkey
    // with a value for each member, and a collection a subkey for each item.
    EXPECT_EQ(key.ReadString("Confirm"), "False");
    EXPECT_EQ(key.ReadInteger("Limit"), -5);
    EXPECT_EQ(key.ReadString("Mode"), "mFancy");
    EXPECT_EQ(key.SubKey("Font\\Style").ReadInteger("fsItalic"), 1);
    EXPECT_EQ(key.SubKey("Tools\\Item11").ReadString("Name"), "11");

    TSample loaded;
    LoadFromRegistry(loaded, key);
    EXPECT_TRUE(loaded.SameAs(Changed()));

    // Saving an empty collection has to remove the twelve item keys of the save before, or the
    // next load would bring them back.
    SaveToRegistry(TSample(), key);
    EXPECT_EQ(key.SubKey("Tools").SubKeyNames(), QStringList());
}

TEST_F(Storing, TheHookSeesEveryStoredTextOnItsWayInAndNothingElse)
{
    SaveToRegistry(Changed(), key);
    QStringList seen;
    TSample loaded;
    // The hook gets the value by reference before it reaches the option, so what it writes there
    // is what is loaded. The group tells options of the same name apart, such as the "Name" of the
    // font and of a tool.
    LoadFromRegistry(loaded, key, [&](const TSettingsGroup& group, const QString& name, QString& value) {
        seen << name;
        EXPECT_TRUE(&group == &loaded || &group == &loaded.Font || dynamic_cast<const TTool*>(&group))
            << name.toStdString();
        value = "<" + value + ">";
    });
    // The text, the font's name and the names of twelve tools; the flag and the mode stored as words are no texts.
    EXPECT_EQ(seen.size(), 14) << seen.join(u',').toStdString();
    EXPECT_EQ(seen.count("Text"), 1);
    EXPECT_EQ(*loaded.Text, "<" + *Changed().Text + ">");
    EXPECT_EQ(*loaded.Tools[11].Name, "<11>");
    EXPECT_FALSE(*loaded.Confirm);
    EXPECT_EQ(*loaded.Mode, TMode::mFancy);
    EXPECT_EQ(*loaded.Font.Name, "<Arial>");
}

TEST_F(Storing, TheRegistryMatchesNamesWhateverTheirCase)
{
    // The names differ in case from those of the options at each level: values, subkeys, the name
    // of an enum member and the members of a set.
    key.WriteInteger("LIMIT", 7);
    key.WriteString("Mode", "MFANCY");
    key.WriteString("text", "a");
    key.SubKey("font").WriteString("name", "Courier");
    key.SubKey("Font\\Style").WriteInteger("FSBOLD", 1);
    TSample loaded;
    LoadFromRegistry(loaded, key);
    EXPECT_EQ(*loaded.Limit, 7);
    EXPECT_EQ(*loaded.Mode, TMode::mFancy);
    EXPECT_EQ(*loaded.Text, "a");
    EXPECT_EQ(*loaded.Font.Name, "Courier");
    EXPECT_EQ(*loaded.Font.Style, TFontStyles{TFontStyle::fsBold});
    EXPECT_TRUE(*loaded.Confirm);
}

TEST_F(Storing, NamesAreMatchedAmongValuesThatNoOptionTakesAndBeyondASCII)
{
    struct TNames : TSettingsGroup {
        Option<int> Zeta{this, "Zeta"};
        Option<int> Alpha{this, "alpha"};
        Option<int> Beta{this, "Beta_2"};
        Option<int> Unit{this, "Ünit"};
        Option<int> Missing{this, "Mid", 9};
        Option<int> Last{this, "zz"};
    };
    // The values that no option takes lie close to the wanted names in sorted order and hold 0,
    // which no option expects here. "Mid" is not stored and keeps its 9.
    key.Write({{"ZETA", 1},
               {"aardvark", 0},
               {"ALPHA", 2},
               {"beta_1", 0},
               {"BETA_2", 3},
               {"üNIT", 4},
               {"Z", 0},
               {"ZZ", 5},
               {"zzz", 0},
               {"Ü", 0}});
    TNames loaded;
    LoadFromRegistry(loaded, key);
    EXPECT_EQ(
        std::vector<int>({*loaded.Zeta, *loaded.Alpha, *loaded.Beta, *loaded.Unit, *loaded.Missing, *loaded.Last}),
        std::vector<int>({1, 2, 3, 4, 9, 5}));
}

TEST_F(Storing, AMemberOfASetStoredAsOffIsTakenOutAndOneStoredAsOnIsPutIn)
{
    // Only the members named in the store change: italic goes, bold comes, and underline, of which
    // nothing is stored, stays.
    key.SubKey("Font\\Style").Write({{"fsItalic", 0}, {"fsBold", 1}});
    TSample loaded;
    loaded.Font.Style = TFontStyles{TFontStyle::fsItalic, TFontStyle::fsUnderline};
    LoadFromRegistry(loaded, key);
    EXPECT_EQ(*loaded.Font.Style, (TFontStyles{TFontStyle::fsBold, TFontStyle::fsUnderline}));
}

TEST_F(Storing, ASpoiltValueLeavesItsDefault)
{
    SaveToRegistry(Changed(), key);
    key.WriteString("Limit", "many");
    key.WriteInteger("Mode", 7);
    key.WriteInteger("Text", 1);
    TSample loaded;
    LoadFromRegistry(loaded, key);
    EXPECT_EQ(*loaded.Limit, 1000);
    EXPECT_EQ(*loaded.Mode, TMode::mPlain);
    // A bad value costs only its own option: the flag, which is stored correctly, is still loaded.
    EXPECT_FALSE(*loaded.Confirm);
}

TEST_F(Storing, AnIniFileKeepsEveryKindAndWhatIsNotOurs)
{
    TSample sample = Changed();
    sample.IniFileName = test::WriteBytes(test::TempPath("a.ini"), "; note\n[Other]\npath = C:\\x, \"y\"\n");
    sample.IniRootSection = "Root";
    // A property for which this function returns false is not written. The comparison after
    // loading still holds, because Changed leaves the charset at its default.
    sample.OnWriteProperty = [](const TSettingsGroup&, const QString& name) { return name != "Charset"; };
    ASSERT_TRUE(sample.SaveToIni());

    const TIniFile ini(sample.IniFileName);
    EXPECT_EQ(ini.ReadString("OTHER", "Path"), "C:\\x, \"y\"");
    // In an ini file a set is a single number, and a list names the section of each of its items.
    EXPECT_EQ(ini.ReadString("Root\\Font", "Style"), "2");
    EXPECT_EQ(ini.ReadString("Root\\Tools", "Item1"), "Root\\Tools\\Item1");
    EXPECT_FALSE(ini.ValueExists("Root\\Font", "Charset"));
    sample.Init();
    ASSERT_TRUE(sample.TryLoadFromIni());
    EXPECT_TRUE(sample.SameAs(Changed()));

    // A file without our section leaves every option, and each item of a list, as it was.
    TSample kept = Changed();
    kept.IniFileName = test::WriteBytes(test::TempPath("other.ini"), "[Other]\npath = x\n");
    kept.IniRootSection = "Root";
    // Loading succeeds although the section is absent. This differs from a section that is there
    // but lacks a key, which can empty a list.
    ASSERT_TRUE(kept.TryLoadFromIni());
    EXPECT_TRUE(kept.SameAs(Changed()));

    // The folder does not exist. SaveToIni reports that by returning false and leaves the reason
    // in LastError, with no exception for the caller.
    sample.IniFileName = test::TempPath("missing/a.ini");
    EXPECT_FALSE(sample.SaveToIni());
    EXPECT_THAT(sample.LastError(), test::Contains("a.ini"));
}

TEST(IniStorage, ATemplateSavedAgainOverALongerOneReadsBackAsSavedWholeNumbersToo)
{
    TSample sample = Changed();
    sample.IniFileName = test::TempPath("again.ini");
    sample.IniRootSection = "Root";
    ASSERT_TRUE(sample.SaveToIni());

    TSample shorter;
    shorter.IniFileName = sample.IniFileName;
    shorter.IniRootSection = "Root";
    shorter.Tools.Add().Name = "only";
    shorter.Scale = 2; // written as a whole number
    // Saves one tool over twelve. The sections of the other eleven have to go with it.
    ASSERT_TRUE(shorter.SaveToIni());

    TSample loaded;
    loaded.IniFileName = sample.IniFileName;
    loaded.IniRootSection = "Root";
    ASSERT_TRUE(loaded.TryLoadFromIni());
    ASSERT_EQ(loaded.Tools.Count(), 1);
    EXPECT_EQ(*loaded.Tools[0].Name, "only");
    EXPECT_EQ(*loaded.Scale, 2.0);
    EXPECT_FALSE(TIniFile(sample.IniFileName).SectionExists("Root\\Tools\\Item11"));
}

TEST(IniStorage, MissingKeysEmptyListsAndABadValueEndsTheLoad)
{
    struct TTemplate : TSettingsGroup {
        Option<QStringList> Header{this, "Header", {"old"}};
        Option<TMode> Mode{this, "Mode", TMode::mFancy};
        Option<double> Spacing{this, "Spacing"};
        SubCollection<TFont> Fonts{this, "Fonts"};
        SubCollection<TFont> Notes{this, "Notes"};
        Option<int> Limit{this, "Limit", 7};
        Option<int> Late{this, "Late"};
    } loaded;
    // Gives the list an item beforehand, so that the check below shows that loading empties it
    // when its section is missing.
    loaded.Notes.Add();
    TIniFile ini;
    // Members load in the order of their declaration until "x" fails as a number. Header, Mode,
    // Spacing and the two lists have been handled by then, while Late, declared after Limit, is
    // not reached and stays 0.
    ini.SetText("[R]\nMode=mNew\nSpacing=1,5\nLimit=x\nLate=1\n[R\\Fonts]\nItem1=\nitem0=\n[R\\Fonts\\Item1]\nSize=9");

    EXPECT_THROW(LoadFromIniSection(loaded, ini, "R"), EConvertError);
    EXPECT_EQ(*loaded.Header, QStringList());
    // An unknown name leaves an enum as it was, unlike a bad number, which throws.
    EXPECT_EQ(*loaded.Mode, TMode::mFancy);
    // A comma is accepted as the decimal sign.
    EXPECT_EQ(*loaded.Spacing, 1.5);
    ASSERT_EQ(loaded.Fonts.Count(), 2);
    // Items follow the order of their keys in the file, not their numbers: Item1 is listed first
    // and so becomes Fonts[0]. An item without a section of its own, such as item0, still counts.
    EXPECT_EQ(*loaded.Fonts[0].Size, 9);
    EXPECT_TRUE(loaded.Notes.IsEmpty());
    EXPECT_EQ(*loaded.Limit, 7);
    EXPECT_EQ(*loaded.Late, 0);
}

TEST(IniFile, KeepsOneLineValuesUnchangedAndListsWithGaps)
{
    // The count is the bound for the numbers tried, not the number of entries: of 0 to 8 only two
    // exist, and the gaps are skipped. The blanks around "a" belong to the value.
    const QString text = "[L]\r\nItem_Count=9\r\nItem_0= a \r\nItem_8=z\r\n\r\n";
    TIniFile ini;
    ini.SetText(text);
    EXPECT_EQ(ini.Text(), text);
    EXPECT_EQ(LoadListFromIni(ini, "L", "Item_%d"), (QStringList{" a ", "z"}));
}

TEST(IniFile, EveryValueReadsBackAsItWasWritten)
{
    TIniFile written;
    // The values hold what a line cannot carry as it is, and texts that already look escaped and
    // must not be decoded into something else.
    const QStringList values{"two\r\nlines", "%escaped%41", "%escaped%", " 100% ", "last\n", "old\rmac"};
    for (qsizetype i = 0; i < values.size(); ++i)
        written.WriteString("S", QString::number(i), values[i]);
    TIniFile read;
    // Reads from the text into a second object, so that the values pass through both writing and
    // parsing.
    read.SetText(written.Text());
    for (qsizetype i = 0; i < values.size(); ++i)
        EXPECT_EQ(read.ReadString("S", QString::number(i)), values[i]) << values[i].toStdString();
}

TEST(IniFile, TheFirstOfTwoEqualKeysCountsAndAListEndsAtItsCount)
{
    TIniFile ini;
    // "Mode" and "mode " are the same key, as neither case nor a blank before the equals sign sets
    // them apart. Item2 lies beyond the count of 2 and is ignored.
    ini.SetText("[S]\r\nMode=first\r\nmode =second\r\n[L]\r\nItemCount=2\r\nItem0=a\r\nItem1=b\r\nItem2=old\r\n");
    EXPECT_EQ(ini.ReadString("S", "Mode"), "first");
    EXPECT_EQ(LoadListFromIni(ini, "L", "Item%d"), (QStringList{"a", "b"}));
}

TEST(IniFile, AListSavedReadsBackWholeAlsoOverALongerOne)
{
    TIniFile ini;
    SaveListToIni(ini, "L", {"first", "second", "third"}, "Item_%d");
    // The key of the count is the name format with "Count" in place of the number.
    EXPECT_TRUE(ini.Text().contains("Item_Count=3\r\nItem_0=first\r\n")) << ini.Text().toStdString();
    EXPECT_EQ(LoadListFromIni(ini, "L", "Item_%d"), (QStringList{"first", "second", "third"}));
    SaveListToIni(ini, "L", {"one"}, "Item_%d");
    EXPECT_EQ(LoadListFromIni(ini, "L", "Item_%d"), QStringList{"one"});
    SaveListToIni(ini, "L", {}, "Item_%d");
    EXPECT_EQ(LoadListFromIni(ini, "L", "Item_%d"), QStringList());
}

TEST(IniFile, AListWithoutItsCountIsRefused)
{
    TIniFile ini;
    ini.SetText("[L]\nItem_0=first\n");
    EXPECT_THROW(LoadListFromIni(ini, "L", "Item_%d"), EError);
}

TEST(IniFile, ReadsAFileInAnOldCodePageAndSkipsCommentLines)
{
    // The byte E9 alone is not valid UTF-8, so the file has to be read in an older code page to
    // give "é".
    const TIniFile ini(test::WriteBytes(test::TempPath("old.ini"), "[S]\n;Path=C:\\old\nName=caf\xE9\n"));
    EXPECT_EQ(ini.ReadString("S", "Name"), QStringLiteral("café"));
    EXPECT_EQ(ini.ReadSection("S").size(), 1);
    EXPECT_FALSE(ini.ValueExists("S", ";Path"));
}

TEST(IniFile, ArrangesItsSectionsByRankAndDropsTheEmptyOnes)
{
    TIniFile ini;
    ini.SetText("[B]\r\nk=1\r\n[Empty]\r\n[A]\r\nk=two\\nlines\r\n[B2]\r\nk=3\r\n");
    // B and B2 have the same rank and keep the order they had in the file.
    const TIniFile arranged = ArrangedSections(ini, [](const QString& section) { return section == "A" ? 0 : 1; });
    EXPECT_EQ(arranged.Sections(), (QStringList{"A", "B", "B2"}));
    EXPECT_EQ(arranged.ReadString("A", "k"), ini.ReadString("A", "k"));
    EXPECT_EQ(arranged.ReadString("B2", "k"), "3");
}

TEST(IniFile, AKeyThatEndsInABlankIsWrittenAsItIsAndReadBack)
{
    TIniFile ini;
    ini.WriteString("General", "Mode ", "START");
    EXPECT_EQ(ini.Text(), "[General]\r\nMode =START\r\n\r\n");
    TIniFile read;
    read.SetText(ini.Text());
    EXPECT_EQ(read.ReadString("General", "Mode "), "START");
    // The blank is kept in the written text, but the key is also found without it and in another
    // case.
    EXPECT_EQ(read.ReadString("General", "mode"), "START");
}

TEST(SettingsGroup, SharesOnlyTheMembersOfCommonClasses)
{
    struct TSpacedFont : TFont {
        Option<int> Spacing{this, "Spacing", 3};
    } spaced;
    // The copy must list only the members of its own TFont part. If it took over the list of the
    // derived object, it would have one more, for an option it does not contain.
    TFont sliced = spaced;
    EXPECT_EQ(sliced.StoredMembers().size(), TFont().StoredMembers().size());

    sliced.Name = "Mono";
    spaced.Assign(sliced);
    // The sample shares no class with stored members with the font, so this changes nothing.
    spaced.Assign(Changed());
    EXPECT_EQ(*spaced.Name, "Mono");
    EXPECT_EQ(*spaced.Spacing, 3);
}

TEST_F(Storing, AHistoryKeepsItsOrderAtAnyLength)
{
    for (const QString& nameFormat : {QString(), QString("Item%d")}) {
        QStringList history;
        // The first five entries have already dropped off the list of 60 when they come again from
        // i = 65 on, so they enter as new ones and "4" ends up in front.
        for (int i = 0; i < 70; ++i)
            SaveStringsToRegistry(history, QString::number(i % 65), key.Path(), nameFormat, 60);
        EXPECT_EQ(history.size(), 60);
        EXPECT_EQ(history.front(), "4");
        EXPECT_EQ(LoadStringsFromRegistry(key.Path()), history);
    }
    // Past "Z" the names go on with "ZA", "ZB".
    QStringList many;
    for (int i = 0; i < 60; ++i)
        many += QString::number(i);
    // The empty entry adds nothing to the list. The key still holds the "Item%d" values of the
    // loop above, and the count of 60 below shows that saving removes them.
    SaveStringsToRegistry(many, {}, key.Path(), {}, 60);
    QStringList names;
    const TRegistryKey stored(key.Path());
    for (const TRegistryValue& value : stored.Values()) {
        names += value.Name;
        EXPECT_TRUE(QRegularExpression(QRegularExpression::anchoredPattern("Z*[A-Z]")).match(value.Name).hasMatch())
            << value.Name;
    }
    EXPECT_EQ(names.size(), 60);
    // Names built this way sort as text in the order of the list: "Z" comes before "ZA", and "ZZ"
    // before "ZZA".
    for (const auto& [name, entry] : {std::pair{"A", "0"}, {"Z", "25"}, {"ZA", "26"}, {"ZZ", "51"}, {"ZZA", "52"}})
        EXPECT_EQ(stored.ReadString(name), entry) << name;
    // An entry used again moves to the top and is not listed twice.
    QStringList recent{"a", "b", "c"};
    SaveStringsToRegistry(recent, "b", key.Path(), {}, 10);
    EXPECT_EQ(recent, (QStringList{"b", "a", "c"}));
    EXPECT_EQ(LoadStringsFromRegistry(key.Path()), recent);
    // Without a most, the list keeps every entry.
    SaveStringsToRegistry(recent, "d", key.Path(), {}, 0);
    EXPECT_EQ(LoadStringsFromRegistry(key.Path()), (QStringList{"d", "b", "a", "c"}));
}

TEST_F(Storing, AnArrayOfNumbersKeepsItsDefaultsWhereTheStoredOnesAreMissingOrSpoilt)
{
    WriteIntArrayToRegistry(key.Path(), "Widths", {10, 20, 30}, u';');
    // The defaults set the length of the result: a fourth number missing from the store keeps its
    // 4, and with two defaults the third stored number is ignored.
    EXPECT_EQ(ReadIntArrayFromRegistry(key.Path(), "Widths", {1, 2, 3, 4}, u';'), (QList<int>{10, 20, 30, 4}));
    EXPECT_EQ(ReadIntArrayFromRegistry(key.Path(), "Widths", {1, 2}, u';'), (QList<int>{10, 20}));
    key.WriteString("Widths", "5;x;7");
    // An entry that is no number still takes up its place, so 7 stays the third.
    EXPECT_EQ(ReadIntArrayFromRegistry(key.Path(), "Widths", {1, 2, 3}, u';'), (QList<int>{5, 2, 7}));
    EXPECT_EQ(ReadIntArrayFromRegistry(key.Path(), "Missing", {1, 2}, u';'), (QList<int>{1, 2}));
}

} // namespace
} // namespace quillon
