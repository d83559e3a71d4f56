/*
 * Checks how the settings of an import engine are saved to a template and loaded again. Two
 * layouts are read: the one SaveTemplate() writes, rooted at [Import], and an old one with
 * sections such as [FIRST_STEP], where choices are numbers instead of names. A test either saves
 * an engine and inspects the ini file, or writes template text by hand with Write(), and then
 * passes the path to Load(). Loading works on an engine with whatever it already holds, so several
 * tests load repeatedly into one engine to show what is replaced, kept or appended.
 */
#include "foundation/ini_file.h"
#include "support/testing.h"
#include "transfer/import/import_engine.h"

#include <QFile>
#include <QTemporaryDir>

namespace quillon {
namespace {

// GoogleTest builds a new fixture for each test, so each starts with an empty folder and no
// template is left over from another.
class TImportTemplateTest : public testing::Test {
protected:
    // Returns the full path, so a call can stand directly inside Load(). Opening with WriteOnly
    // truncates, so a name may be used twice in one test. The file is closed by its destructor on
    // return, which flushes the text before anyone reads it.
    QString Write(const QString& name, const QByteArray& content) const
    {
        QFile file(Folder.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return file.fileName();
    }

    /// Loads as the wizard's front does.
    bool Load(TImportEngine& engine, const QString& fileName) const
    {
        // The root must match the one in the file. SaveTemplate() uses "Import" without being
        // told, as the first test shows.
        engine.IniFileName = fileName;
        engine.IniRootSection = "Import";
        return engine.TryLoadFromIni();
    }

    QTemporaryDir Folder;
};

TEST_F(TImportTemplateTest, KeepsTheSettingsOfAnImport)
{
    TImportEngine engine;
    engine.ImportType = TImportType::itCSV;
    engine.Delimiter = u';';
    engine.FileName = "/data/staff.csv";
    engine.Map = QStringList{"ID=1", "NAME=2"};
    engine.XlsxSheetName = "Second sheet";
    // The line break is deliberate: an ini value occupies one line, so the text survives only if
    // the break is encoded on saving and restored on loading.
    engine.Formats.NullValues = "Null\nnone";
    engine.Options.ImportMode = qimUpdate;
    engine.AccessPassword = "secret";
    // The reference points into the list, so nothing else may be added to FieldFormats while it is
    // in use.
    TFennickFieldFormat& format = engine.FieldFormats.Add("NAME");
    format.CharCase = iccUpper;
    // Larger than 32 bits can hold (4,294,967,295 at most), so a narrower type anywhere on the way
    // would show in the comparison of the lists below.
    format.GeneratorValue = 5'000'000'000;
    format.Replacements.append({"Mr", "Mister", true});
    const QString path = Folder.filePath("staff.imt");
    ASSERT_TRUE(engine.SaveTemplate(path)) << engine.LastError().toStdString();

    const TIniFile ini(path);
    // A character is stored as its code: the semicolon is 59. Choices are stored by name, as the
    // next lines show.
    EXPECT_EQ(ini.ReadString("Import", "Delimiter"), "59");
    EXPECT_EQ(ini.ReadString("Import", "ImportType"), "itCSV");
    EXPECT_EQ(ini.ReadString("Import\\Options", "ImportMode"), "qimUpdate");
    EXPECT_EQ(ini.ReadString("Import\\Options", "CommitType"), "ctCommitEachBlock");
    // An empty list is still written as a key. Without the key, loading could not tell "no key
    // columns" from "not mentioned", and an engine would keep its former ones.
    EXPECT_TRUE(ini.ValueExists("Import\\Options", "KeyColumns"));
    EXPECT_EQ(ini.ReadString("Import\\Options", "KeyColumns"), "");
    // A list section holds one entry per item, whose value is the full path of the item's own
    // section. Lists inside items, such as the replacements, follow the same scheme one level
    // deeper.
    EXPECT_EQ(ini.ReadString("Import\\FieldFormats", "Item0"), "Import\\FieldFormats\\Item0");
    EXPECT_EQ(ini.ReadString("Import\\FieldFormats\\Item0", "CharCase"), "iccUpper");
    EXPECT_EQ(ini.ReadString("Import\\FieldFormats\\Item0\\Replacements\\Item0", "ReplaceWith"), "Mister");
    // The engine has a password at this point, but the template must not contain it.
    EXPECT_FALSE(ini.ValueExists("Import", "AccessPassword"));
    // The order counts as well: a parent section comes before its children, and the formats and
    // options before the field formats.
    EXPECT_EQ(ini.Sections(), (QStringList{"Import", "Import\\Formats", "Import\\Options", "Import\\FieldFormats",
                                           "Import\\FieldFormats\\Item0", "Import\\FieldFormats\\Item0\\Replacements",
                                           "Import\\FieldFormats\\Item0\\Replacements\\Item0"}));
    // Collects the key names in file order, so that the first and the last can be pinned.
    const QStringList keys = [&] {
        QStringList names;
        for (const auto& [key, value] : ini.ReadSection("Import"))
            names << key;
        return names;
    }();
    EXPECT_EQ(keys.first(), "ImportType");
    EXPECT_EQ(keys.last(), "ImportModeType");

    TImportEngine loaded;
    // A leftover value, to prove that the empty KeyColumns in the file really clears the list.
    loaded.Options.KeyColumns = QStringList{"OLD"};
    ASSERT_TRUE(Load(loaded, path)) << loaded.LastError().toStdString();
    EXPECT_EQ(*loaded.ImportType, TImportType::itCSV);
    EXPECT_EQ(*loaded.Delimiter, u';');
    EXPECT_EQ(*loaded.XlsxSheetName, "Second sheet");
    EXPECT_EQ(*loaded.Formats.NullValues, "Null\nnone");
    EXPECT_TRUE(loaded.Options.KeyColumns->isEmpty());
    EXPECT_TRUE(loaded.AccessPassword.isEmpty());
    // Compares the lists as a whole, including the large generator value and the replacement.
    EXPECT_EQ(loaded.FieldFormats, engine.FieldFormats);

    // Without field formats the list leaves no section, and loading the file empties the list all the same.
    TImportEngine bare;
    // At this point the other engine still holds the NAME format from the load above, so its empty
    // list afterwards is the work of the second load.
    ASSERT_TRUE(bare.SaveTemplate(Folder.filePath("bare.imt")));
    EXPECT_FALSE(TIniFile(Folder.filePath("bare.imt")).SectionExists("Import\\FieldFormats"));
    ASSERT_TRUE(Load(loaded, Folder.filePath("bare.imt")));
    EXPECT_TRUE(loaded.FieldFormats.isEmpty());
}

TEST_F(TImportTemplateTest, ReadsTheSectionedFormOfOldTemplates)
{
    struct Case {
        QByteArray Text;
        TImportType Type;
    };
    // The old form gives the type as a number, and the engine has to translate it to its own
    // choice.
    const Case types[] = {{"ImportType=7", TImportType::itXML},
                          {"ImportType=12", TImportType::itMDB},
                          {"ImportType=132", TImportType::itCSV}};
    for (const Case& test : types) {
        TImportEngine engine;
        ASSERT_TRUE(Load(engine, Write("old.imt", "[FIRST_STEP]\r\nFileName=a.txt\r\n" + test.Text + "\r\n")));
        EXPECT_EQ(*engine.ImportType, test.Type) << test.Text.toStdString();
        EXPECT_EQ(*engine.FileName, "a.txt");
    }

    TImportEngine engine;
    // CIT is the beginning of CITY, which puts the assignment of the replacement sections below to
    // the test.
    engine.FieldFormats.Add("CITY");
    engine.FieldFormats.Add("CIT");
    // The replacement section names differ by one underscore: REPLACEMENTS_CITY_1 belongs to CITY,
    // while REPLACEMENTS_CITY1 ends up with CIT. That fits a rule that cuts two characters off the
    // end, CITY_1 giving CITY and CITY1 giving CIT.
    const QString path = Write("csv.imt", "[FIRST_STEP]\r\nImportType=4\r\n"
                                          "[CSV_OPTIONS]\r\nDelimiter=#9\r\nSkipLines=2\r\n"
                                          "[CSV_MAP]\r\nID=1\r\nCITY=2\r\n"
                                          "[BOOLEAN_TRUE]\r\nyes=\r\n"
                                          "[DATA_FORMATS_CITY]\r\nCharCase=1\r\nGeneratorValue=-1\r\n"
                                          "[REPLACEMENTS_CITY_1]\r\nTextToFind=a\r\nReplaceWith=b\r\n"
                                          "[REPLACEMENTS_CITY1]\r\nTextToFind=c\r\n"
                                          "[LAST_STEP]\r\nImportMode=3\r\nCommitRecCount=50\r\n"
                                          "[KeyColumns]\r\nID=\r\n");
    ASSERT_TRUE(Load(engine, path)) << engine.LastError().toStdString();
    // "#9" is a character written by its code, here the tab.
    EXPECT_EQ(*engine.Delimiter, u'\t');
    // The one SkipLines of the CSV section sets the counts for both CSV and TXT.
    EXPECT_EQ(*engine.CSVSkipLines, 2);
    EXPECT_EQ(*engine.TXTSkipLines, 2);
    EXPECT_EQ(*engine.Map, (QStringList{"ID=1", "CITY=2"}));
    // In the old form the words of such a list are the keys, with nothing after the equals sign;
    // KeyColumns works the same way.
    EXPECT_EQ(*engine.Formats.BooleanTrue, "yes");
    EXPECT_EQ(*engine.Options.ImportMode, qimUpdateOrInsert);
    EXPECT_EQ(*engine.Options.CommitRecCount, 50);
    EXPECT_EQ(*engine.Options.KeyColumns, QStringList{"ID"});
    EXPECT_EQ(engine.FieldFormats[0].CharCase, iccUpper);
    EXPECT_EQ(engine.FieldFormats[0].GeneratorValue, -1);
    // Exactly one replacement each: a section counted for both fields would make either list
    // longer.
    ASSERT_EQ(engine.FieldFormats[0].Replacements.size(), 1);
    EXPECT_EQ(engine.FieldFormats[0].Replacements[0].ReplaceWith, "b");
    ASSERT_EQ(engine.FieldFormats[1].Replacements.size(), 1);
    EXPECT_EQ(engine.FieldFormats[1].Replacements[0].TextToFind, "c");

    // A delimiter that is no character text leaves the one there is.
    ASSERT_TRUE(Load(engine, Write("tab.imt", "[FIRST_STEP]\r\nImportType=4\r\n[CSV_OPTIONS]\r\nDelimiter=TAB\r\n")));
    // The tab comes from the load of csv.imt before, since the same engine is used.
    EXPECT_EQ(*engine.Delimiter, u'\t');

    // The quote of an old CSV template is the one it names, and a double quote where it names none.
    ASSERT_TRUE(Load(engine, Write("quote.imt", "[FIRST_STEP]\r\nImportType=4\r\n[CSV_OPTIONS]\r\nQuote=#39\r\n")));
    EXPECT_EQ(*engine.Quote, u'\'');
    // The engine holds an apostrophe from the previous load. Unlike the delimiter, the quote does
    // not stay as it was when the file gives none.
    ASSERT_TRUE(Load(engine, Write("tab.imt", "[FIRST_STEP]\r\nImportType=4\r\n[CSV_OPTIONS]\r\nDelimiter=TAB\r\n")));
    EXPECT_EQ(*engine.Quote, u'"');

    // The last value of each choice is read as well.
    TImportEngine last;
    last.FieldFormats.Add("CITY");
    // The numbers 2, 4, 2, 5 and 1 each stand for the last value of their choice, so a range check
    // that stops one short would fail here.
    ASSERT_TRUE(Load(last, Write("last.imt", "[FIRST_STEP]\r\nImportType=4\r\n"
                                             "[DATA_FORMATS_CITY]\r\nQuoteAction=2\r\nCharCase=4\r\nCharSet=2\r\n"
                                             "[LAST_STEP]\r\nImportMode=5\r\nAddType=1\r\n")));
    EXPECT_EQ(*last.Options.ImportMode, qimDeleteOrInsert);
    EXPECT_EQ(*last.Options.AddType, qatInsert);
    EXPECT_EQ(last.FieldFormats[0].QuoteAction, qaRemove);
    EXPECT_EQ(last.FieldFormats[0].CharCase, iccUpperFirstWord);
    EXPECT_EQ(last.FieldFormats[0].CharSet, icsOem);
}

TEST_F(TImportTemplateTest, AnOldTemplateGivesEachSettingFromItsOwnKey)
{
    TImportEngine engine;
    engine.FieldFormats.Add("CITY");
    // Neighbouring settings get different values, such as 2 columns against 3 rows, so that two
    // keys read into each other's place are noticed.
    ASSERT_TRUE(Load(engine, Write("xls.imt", "[FIRST_STEP]\r\nImportType=0\r\n"
                                              "[XLS_OPTIONS]\r\nSkipCols=2\r\nSkipRows=3\r\n"
                                              "[BASE_FORMATS]\r\nShortDateFormat=dd.mm.yy\r\n"
                                              "LongDateFormat=dddd d mmmm yyyy\r\nDateSeparator=/\r\n"
                                              "ShortTimeFormat=hh:nn\r\nLongTimeFormat=hh:nn:ss\r\nTimeSeparator=-\r\n"
                                              "[BOOLEAN_TRUE]\r\nyes=\r\n[BOOLEAN_FALSE]\r\nno=\r\n"
                                              "[NULL_VALUES]\r\nn/a=\r\n"
                                              "[DATA_FORMATS_CITY]\r\nNullValue=none\r\nDefaultValue=dflt\r\n"
                                              "ConstantValue=k\r\nLeftQuote=<\r\nRightQuote=>\r\nGeneratorStep=5\r\n"
                                              "[REPLACEMENTS_CITY_1]\r\nTextToFind=a\r\nReplaceWith=b\r\n"
                                              "[REPLACEMENTS_CITY_2]\r\nTextToFind=c\r\nIgnoreCase=1\r\n"
                                              "[LAST_STEP]\r\nCommitRecCount=7\r\n")))
        << engine.LastError().toStdString();
    EXPECT_EQ(*engine.XLSSkipCols, 2);
    EXPECT_EQ(*engine.XLSSkipRows, 3);
    EXPECT_EQ(*engine.Formats.ShortDateFormat, "dd.mm.yy");
    EXPECT_EQ(*engine.Formats.LongDateFormat, "dddd d mmmm yyyy");
    EXPECT_EQ(*engine.Formats.DateSeparator, u'/');
    EXPECT_EQ(*engine.Formats.ShortTimeFormat, "hh:nn");
    EXPECT_EQ(*engine.Formats.LongTimeFormat, "hh:nn:ss");
    EXPECT_EQ(*engine.Formats.TimeSeparator, u'-');
    EXPECT_EQ(*engine.Formats.BooleanTrue, "yes");
    EXPECT_EQ(*engine.Formats.BooleanFalse, "no");
    EXPECT_EQ(*engine.Formats.NullValues, "n/a");
    const TFennickFieldFormat& city = engine.FieldFormats[0];
    EXPECT_EQ(city.NullValue, "none");
    EXPECT_EQ(city.DefaultValue, "dflt");
    EXPECT_EQ(city.ConstantValue, "k");
    EXPECT_EQ(city.LeftQuote, "<");
    EXPECT_EQ(city.RightQuote, ">");
    EXPECT_EQ(city.GeneratorStep, 5);
    // The replacements keep the order of their section numbers. The first has no IgnoreCase key
    // and gets false, the second has 1 and gets true.
    ASSERT_EQ(city.Replacements.size(), 2);
    EXPECT_FALSE(city.Replacements[0].IgnoreCase);
    EXPECT_TRUE(city.Replacements[1].IgnoreCase);
    // What the old form leaves out takes the defaults of a new import.
    EXPECT_EQ(*engine.Options.CommitRecCount, 7);
    EXPECT_EQ(*engine.Options.ImportRecCount, 1);
    EXPECT_FALSE(*engine.Options.EnableSQLLog);

    TImportEngine access;
    ASSERT_TRUE(Load(access, Write("mdb.imt", "[FIRST_STEP]\r\nImportType=5\r\n"
                                              "[ACCESS_OPTIONS]\r\nSourceType=0\r\nTableName=ORDERS\r\n")));
    // With SourceType=0 the table name is taken over; the query test further down shows that
    // SourceType=1 leaves it empty.
    EXPECT_EQ(*access.AccessSourceType, isTable);
    EXPECT_EQ(*access.AccessTableName, "ORDERS");
}

TEST_F(TImportTemplateTest, ThePasswordOfAnAccessFileIsReadFromATemplateThatHoldsIt)
{
    // Templates of other programs may hold it, and the import of their file needs it.
    TImportEngine engine;
    // Saving leaves the password out, but loading accepts the key if a file has it.
    ASSERT_TRUE(Load(engine, Write("other.imt", "[Import]\r\nImportType=itMDB\r\nAccessPassword=pw\r\n")));
    EXPECT_EQ(engine.AccessPassword, "pw");
}

TEST_F(TImportTemplateTest, AppendsTheAccessQueryOnEachLoad)
{
    const QString path =
        Write("mdb.imt", "[FIRST_STEP]\r\nImportType=5\r\n[ACCESS_OPTIONS]\r\nSourceType=1\r\nTableName=T\r\n"
                         "[ACCESS_SQL]\r\nLine0=select *\r\nLine1=from T\r\n");
    TImportEngine engine;
    ASSERT_TRUE(Load(engine, path));
    // Lines are added to those already there, so two loads of two lines give four. Code that loads
    // into a used engine must empty AccessSQL first if it wants the query once.
    ASSERT_TRUE(Load(engine, path));
    EXPECT_EQ(*engine.AccessSQL, (QStringList{"select *", "from T", "select *", "from T"}));
    EXPECT_EQ(*engine.AccessSourceType, isSQL);
    // The file does name a table, T, but the source is a query, so the name is not taken.
    EXPECT_TRUE(engine.AccessTableName->isEmpty());
}

TEST_F(TImportTemplateTest, SavingOverAnOldTemplateWritesItAfresh)
{
    const QString path = Write("old.imt", "[FIRST_STEP]\r\nImportType=4\r\n[CSV_MAP]\r\nID=1\r\n");
    TImportEngine engine;
    engine.ImportType = TImportType::itODS;
    // The sections of the old form must go; a file with both forms would leave open which one
    // counts.
    ASSERT_TRUE(engine.SaveTemplate(path));
    const TIniFile ini(path);
    EXPECT_FALSE(ini.SectionExists("FIRST_STEP"));
    EXPECT_FALSE(ini.SectionExists("CSV_MAP"));
    TImportEngine loaded;
    ASSERT_TRUE(Load(loaded, path));
    EXPECT_EQ(*loaded.ImportType, TImportType::itODS);

    // A file that cannot be written keeps the old one.
    EXPECT_FALSE(engine.SaveTemplate(Folder.filePath("missing/folder/t.imt")));
    EXPECT_FALSE(engine.LastError().isEmpty());
}

TEST_F(TImportTemplateTest, AFileOfNeitherFormLoadsNothing)
{
    TImportEngine engine;
    engine.FileName = "kept.csv";
    // A [FIRST_STEP] without keys does not make a file an old template, and [Export] is not the
    // section asked for. The load still succeeds, so true does not mean that settings were read.
    ASSERT_TRUE(Load(engine, Write("other.ini", "[Export]\r\nFileName=other.csv\r\n[FIRST_STEP]\r\n")));
    EXPECT_EQ(*engine.FileName, "kept.csv");
    // Text in place of a number, in contrast, makes the load fail.
    EXPECT_FALSE(Load(engine, Write("bad.imt", "[Import]\r\nXLSSkipCols=many\r\n")));
}

TEST_F(TImportTemplateTest, AFieldFormatKeepsWhatItsItemLacksAndASpoiltValueEndsTheLoad)
{
    // The common start of both files; it ends inside the item's section, so each load only appends
    // the keys it is about.
    const QByteArray head =
        "[Import]\r\nImportType=itCSV\r\n[Import\\FieldFormats]\r\nItem0=Import\\FieldFormats\\Item0\r\n"
        "[Import\\FieldFormats\\Item0]\r\nFieldName=NAME\r\n";
    TImportEngine engine;
    ASSERT_TRUE(Load(engine, Write("short.imt", head + "CharCase=iccLower\r\nQuoteAction=qaLater\r\n")))
        << engine.LastError().toStdString();
    ASSERT_EQ(engine.FieldFormats.size(), 1);
    EXPECT_EQ(engine.FieldFormats[0].FieldName, "NAME");
    EXPECT_EQ(engine.FieldFormats[0].CharCase, iccLower);
    // A name of a later version is passed over.
    EXPECT_EQ(engine.FieldFormats[0].QuoteAction, qaNone);
    EXPECT_TRUE(engine.FieldFormats[0].Replacements.isEmpty());

    // An unknown name for a choice is skipped, but a number that cannot be read ends the load. The
    // message names both the text and the key, so the user can find the spot.
    EXPECT_FALSE(Load(engine, Write("spoilt.imt", head + "GeneratorStep=many\r\n")));
    EXPECT_EQ(engine.LastError(), "\"many\" is not a valid value for \"GeneratorStep\".");
}

} // namespace
} // namespace quillon
