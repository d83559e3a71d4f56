// Settings written by an earlier version of the program load unchanged, and are written back as they were.

#include "exportlib/support/stored_formats.h"
#include "foundation/format_settings.h"
#include "foundation/program_info.h"
#include "platform/support/temporary_registry.h"
#include "settings/app_settings.h"
#include "support/testing.h"

namespace quillon {
namespace {

const QString DataExportKey = QStringLiteral("Preferences\\Environment\\Tools\\DataExport");

/// The values of a key as "Name=s:text" and "Name=i:number" lines.
QList<TRegistryValue> ReadValueLines(const QString& fileName)
{
    QList<TRegistryValue> values;
    for (const QString& line : QString::fromUtf8(test::ReadBytes(fileName)).split(u'\n', Qt::SkipEmptyParts)) {
        // Splits at the first equals sign, so the text may contain others: "Name=s:a=b" has it at
        // 4, and the data from 7 on is "a=b".
        const qsizetype equals = line.indexOf(u'=');
        const QString name = line.left(equals);
        const QString data = line.mid(equals + 3);
        // The kind decides the type of the value written to the registry: a 32-bit number for
        // "i:", text for the rest.
        if (line.mid(equals + 1, 2) == u"i:")
            values.append({name, static_cast<qint32>(data.toInt())});
        else
            values.append({name, data});
    }
    return values;
}

// Takes the list by value, so sorting leaves the caller's list in its order.
QList<TRegistryValue> ByName(QList<TRegistryValue> values)
{
    std::ranges::sort(values, {}, &TRegistryValue::Name);
    return values;
}

TEST(StoredSettings, TheDataExportFormatsOfAnEarlierVersionLoadAndAreWrittenBackAsTheyWere)
{
    // Declared first so that the temporary store is in place before any key is opened and outlasts
    // the settings that use it.
    const TTemporaryRegistry store;
    const QList<TRegistryValue> stored =
        ReadValueLines(test::SourcePath("tests/settings/data/data_export_options.txt"));
    const TRegistryKey key = TRegistryKey(ProgramRegistryRoot).SubKey(DataExportKey);
    // The values must be in the store before Load reads them.
    key.Write(stored);

    TOraAppSettings settings;
    ASSERT_TRUE(settings.Load());
    const TBaseDataExportOptions& formats = settings.GetDataExportOptions();
    test::ExpectTheStoredFormats(formats);
    EXPECT_FALSE(formats.AutoSaveFormat);

    // Without this the values written above would still be there, and the comparison would pass
    // even if Save wrote nothing.
    key.Delete();
    ASSERT_TRUE(settings.Save());
    // A key's values have no order of their own.
    EXPECT_EQ(ByName(key.Values()), ByName(stored));
}

TEST(StoredSettings, TheDataExportFormatsStartWithTheDefaultsOfTheOptionsDialog)
{
    const TTemporaryRegistry store;
    TOraAppSettings settings;
    // Loading succeeds although nothing has been stored, and the defaults remain.
    ASSERT_TRUE(settings.Load());
    const TBaseDataExportOptions& formats = settings.GetDataExportOptions();
    // Expected values are taken from the system's regional settings, so the test holds whatever
    // the machine's locale is.
    const TFormatSettings& regional = TFormatSettings::System();
    // A region may have no thousand separator. The null character then has to become an empty
    // string, which gives "######0", while a comma gives "#,###,##0".
    const QString thousand = regional.ThousandSeparator.isNull() ? QString() : QString(regional.ThousandSeparator);
    EXPECT_EQ(*formats.IntegerFormat, "#" + thousand + "###" + thousand + "##0");
    EXPECT_EQ(*formats.FloatFormat, "");
    EXPECT_EQ(*formats.CurrencyFormat, "");
    EXPECT_EQ(*formats.DateFormat, regional.ShortDateFormat);
    EXPECT_EQ(*formats.DateTimeFormat, regional.ShortDateFormat + u' ' + regional.ShortTimeFormat);
    EXPECT_EQ(*formats.NullString, "null");
    EXPECT_EQ(*formats.BooleanTrue, "true");
    EXPECT_EQ(*formats.DecimalSeparator, regional.DecimalSeparator);
    EXPECT_EQ(*formats.ThousandSeparator, regional.ThousandSeparator);
    EXPECT_EQ(*formats.DateSeparator, regional.DateSeparator);
    EXPECT_EQ(*formats.TimeSeparator, regional.TimeSeparator);
    EXPECT_EQ(*formats.TimeFormat, regional.ShortTimeFormat);
    EXPECT_TRUE(formats.AutoSaveFormat);
}

} // namespace
} // namespace quillon
