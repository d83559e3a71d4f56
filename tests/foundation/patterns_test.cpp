/*
 * Checks that number and date patterns write values as text and read such text back, under English
 * and German settings and those of further regions. Formatting goes through TNumberPattern and
 * TDateTimePattern, and parsing returns an empty optional for text that doesn't fit. Several tests
 * compare two routes to one result: the returned text with the one written into a caller's string,
 * or the quick reader with a plain reference reader. The last tests cover currency placement and
 * the day numbers that dates convert to.
 */
#include "foundation/date_pattern.h"
#include "foundation/number_pattern.h"
#include "support/testing.h"

#include <QLocale>

#include <cmath>
#include <limits>

namespace quillon {
namespace {

// The default settings: a point for decimals, commas between thousands and the month before the
// day, as the expected texts below rely on.
const TFormatSettings English;

TFormatSettings German()
{
    return TFormatSettings::FromLocale(QLocale(QLocale::German, QLocale::Germany));
}

// Rounding works on decimal digits and may change more than the last one. 999.5 carries into a new
// group and gives 1,000; 0.000999 is 9.99e-4, which rounds to 10.0e-4 and is therefore written
// 1.0e-3. A negative value that rounds to zero loses its sign, so -0.004 gives 0.00.
TEST(NumberPattern, FormatsFloats)
{
    // Sections stand for positive, negative and zero values, and the choice looks at the rounded
    // value: 0.001 under two decimals becomes zero and takes the third section. An empty negative
    // section falls back on the first one with a minus. Digits fill the places from the right, and
    // surplus ones go before the first place, so 123456 in 00-00 gives 1234-56.
    const struct {
        QString Pattern;
        double Value;
        const char* Text;
    } cases[] = {
        {"#,###,##0.00", 1234567.891, "1,234,567.89"},
        {"#,##0", 999.5, "1,000"},
        {"0.00", 2.675, "2.68"},
        {"0.00", 0.005, "0.01"},
        {"0.00", -0.004, "0.00"},
        {"0.00", 0.00004, "0.00"},
        {"#.##", 0.5, ".5"},
        {"#.##", 3, "3"},
        {".0#", 12.5, "12.5"},
        {"0.0#", 0.05, "0.05"},
        {"000", -7, "-007"},
        {"$0.0", -1.25, "-$1.3"},
        {"00-00", 123456, "1234-56"},
        {"0.00;(0.00);zero", -3, "(3.00)"},
        {"0.00;(0.00);zero", 0.001, "zero"},
        {"0.0;;zero", -3, "-3.0"},
        {"'#;'0\" e+\"", 5, "#;5 e+"},
        {"0.00E+00", 12345, "1.23E+04"},
        {"0.0e-0", 0.000999, "1.0e-3"},
        {"0.0E+0", 0, "0.0E+0"},
        {"", 0.1 + 0.2, "0.3"},
        {"", -1200, "-1200"},
        {"", 0, "0"},
        {"", 0.0001, "0.0001"},
        {"", 0.00001, "1E-5"},
        {"", 1.5e15, "1.5E15"},
    };
    for (const auto& [pattern, value, text] : cases) {
        EXPECT_EQ(FormatFloat(pattern, value, English), text) << pattern;
        // The form that writes into a text of the caller's, as the exports use it, gives the same text.
        QString written;
        TNumberPattern(pattern, English).Format(value, written);
        EXPECT_EQ(written, text) << pattern;
    }
    EXPECT_EQ(FormatFloat(u"#,###,##0.00", 1234.5, German()), "1.234,50");
}

TEST(NumberPattern, KeepsEveryDigitOfExactNumbers)
{
    // The smallest 64-bit integer has more digits than a double can hold, and its positive
    // counterpart doesn't fit the type, so neither a detour through double nor a simple negation
    // would do.
    const TNumberPattern grouped(u"#,##0.00", English);
    EXPECT_EQ(grouped.Format(std::numeric_limits<qint64>::min()), "-9,223,372,036,854,775,808.00");
    // The half in the third decimal rounds up and carries through every nine, so the result has
    // one digit more than the input.
    EXPECT_EQ(grouped.FormatDecimal(u"99999999999999999999999999.995"), "100,000,000,000,000,000,000,000,000.00");
    EXPECT_EQ(grouped.FormatDecimal(u"1.5E+3"), "1,500.00");
    // Writing this out would take billions of zeros, so a number with such an exponent keeps its
    // text.
    EXPECT_EQ(grouped.FormatDecimal(u"1E99999999999"), "1E99999999999");
    // Without a pattern nothing is rounded or grouped; just the missing zero before the separator
    // is added and the separator becomes that of the region.
    EXPECT_EQ(TNumberPattern({}, German()).FormatDecimal(u"-.000001234567890123456789012"),
              "-0,000001234567890123456789012");
}

TEST(NumberPattern, WritesTheShortestDigitsOfEveryDouble)
{
    // Those of multiples of powers of two are found apart from the others; both must be what a shortest conversion
    // gives.
    const TNumberPattern plain({}, German());
    const auto shortest = [](double value) { return QString::number(value, 'f', QLocale::FloatingPointShortest); };
    // Values at the edges: both sides of 1e15, an integer above 2 to the 53rd that a double can't
    // hold exactly, the smallest positive double, and fractions with and without a finite binary
    // form.
    std::vector<double> values{0.1,     2.675,   12345.25, -0.5,      1e15 - 1, 1e15,  1e15 + 2, 9007199254740993.0,
                               1.0 / 3, 0x1p-20, 0x1p-60,  123456789, 5e-324,   1e300, -7.75,    0.000123};
    // The product stays below 2 to the 53rd and is exact, and ldexp then merely moves the binary
    // point, so each value is an integer divided by a power of two. Every third one is negative:
    // step 3 gives -3 * 2654435761 / 8.
    for (int step = 1; step < 4000; ++step)
        values.push_back(std::ldexp(step * 2654435761.0, -(step % 70)) * (step % 3 ? 1 : -1));
    for (const double value : values) {
        SCOPED_TRACE(shortest(value).toStdString());
        // 5e-324 and 1e300 are left out of this comparison with plain notation, but they still
        // pass through the overwriting loop below.
        if (std::abs(value) < 1e60 && std::abs(value) > 1e-60)
            EXPECT_EQ(plain.FormatDecimal(value), shortest(value).replace('.', ','));
    }
    // The double nearest to 2.675 lies slightly below it, so rounding its exact value would give
    // 2.67. The result 2.68 comes from rounding the shortest digits.
    EXPECT_EQ(TNumberPattern(u"#,##0.00", English).Format(2.675), "2.68");

    // Written over the text of the value before, which may be longer, shorter or shared with another string.
    const QString other = "shared";
    // Qt strings share their buffer until one is changed. Writing in place without detaching first
    // would alter the other string too, which the check after the loop would show.
    QString written = other;
    for (const double value : values) {
        plain.FormatDecimal(value, written);
        EXPECT_EQ(written, plain.FormatDecimal(value));
    }
    EXPECT_EQ(other, "shared");
    TNumberPattern(u"#,##0.00", English).FormatDecimal(-1234.5, written);
    EXPECT_EQ(written, "-1,234.50");
    // Each section, the rounding to zero that takes another, and what is no number.
    const TNumberPattern money(u"#,##0.00 €;(#,##0.00);-", German());
    for (const double value : {12345.678, -1000.0, 0.0, -0.001, 1e300, std::nan(""), -HUGE_VAL}) {
        money.Format(value, written);
        EXPECT_EQ(written, money.Format(value)) << value;
    }
    for (const qint64 value : {qint64(-1000), qint64(0), std::numeric_limits<qint64>::max()}) {
        money.Format(value, written);
        EXPECT_EQ(written, money.Format(value)) << value;
    }
}

TEST(NumberPattern, ReadsWhatItWrites)
{
    const TNumberPattern money(u"#,##0.00 €;(#,##0.00);-", German());
    // Parsing returns decimal text, not a double, so all 22 digits of the first number survive.
    // -1000 is written as (1.000,00) and read back as -1000, without the padding zeros; 0 is
    // written as a lone hyphen and read as 0.
    for (const QString number : {"12345678901234567890.25", "-1000", "0"})
        EXPECT_EQ(money.Parse(money.FormatDecimal(number)), number);
    // Typed text need not carry the pattern's currency sign or parentheses; an ordinary minus and
    // outer blanks are accepted.
    EXPECT_EQ(money.Parse(u" -1,5 "), "-1.5");
    for (const QString text : {"", "€", "1,2,3", "1e", "12x"})
        EXPECT_EQ(money.Parse(text), std::nullopt) << text;
    EXPECT_EQ(TextToFloat(u"1,5e2", German()), 150);
    // Group separators are refused here, unlike in Parse. Ignoring them would turn a point typed
    // for a comma into a number ten times too large.
    EXPECT_EQ(TextToFloat(u"1.5", German()), std::nullopt);
    EXPECT_EQ(TextToFloat(u"1,500", English), std::nullopt);
}

TEST(NumberPattern, ReadsPlainNumbersAsTheGeneralReaderDoes)
{
    // Plain numbers are read straight from their characters; every other form goes the general way.
    const auto general = [](const QString& text, QChar separator) -> std::optional<double> {
        // Without this check a point would survive the replacement below and be taken as the
        // decimal separator even where the region uses another.
        if (separator != u'.' && text.contains(u'.'))
            return std::nullopt;
        bool valid = false;
        const double value = text.trimmed().replace(separator, u'.').toDouble(&valid);
        // The conversion accepts the words inf and nan, which do not count as numbers here.
        return valid && std::isfinite(value) ? std::optional(value) : std::nullopt;
    };
    const QStringList texts{"0",
                            "-0",
                            "007",
                            "12.25",
                            "-12.5E+3",
                            "1e-3",
                            "1E308",
                            "1e309",
                            "-1e400",
                            "1e-400",
                            "0e-400",
                            "4.9e-324",
                            "2.2250738585072011e-308",
                            "0.1000000000000000055511151231257827",
                            "9007199254740993",
                            "123456789012345678901234567890123456789012345678901234567890.12345",
                            " 1.5 ",
                            "+1.5",
                            ".5",
                            "5.",
                            "1e",
                            "1e+",
                            "--1",
                            "1-",
                            "1.5.5",
                            "1,5",
                            "inf",
                            "nan",
                            "0x10",
                            "١٢",
                            ""};
    for (const TFormatSettings& settings : {English, German()})
        for (const QString& text : texts) {
            // Each text is tried as it stands and with the region's separator. Under German
            // settings 1.5 must be refused in the first form and read in the second.
            const QString local = QString(text).replace(u'.', settings.DecimalSeparator);
            for (const QString& form : {text, local}) {
                const std::optional<double> value = TextToFloat(form, settings);
                const std::optional<double> expected = general(form, settings.DecimalSeparator);
                EXPECT_EQ(value, expected) << form;
                // Zero and minus zero compare equal, so the sign needs a check of its own for
                // texts such as -0 and -1e400's small counterpart 1e-400.
                if (value && expected)
                    EXPECT_EQ(std::signbit(*value), std::signbit(*expected)) << form;
            }
        }
    TFormatSettings minus;
    minus.DecimalSeparator = u'-';
    // The separator goes before the minus sign, so this text means a point followed by 5.
    EXPECT_EQ(TextToFloat(u"-5", minus), 0.5);
}

TEST(DatePattern, Formats)
{
    // Just after midnight, with one-digit parts, so that padding shows: z writes 40 and zzz writes
    // 040, and the twelve-hour clock turns hour 0 into 12. The letter m means the month unless it
    // follows an hour, as in HH:MM.
    const TDateAndTime value{{2024, 3, 5}, {0, 7, 9, 40}};
    for (const auto& [pattern, text] :
         std::initializer_list<std::pair<QString, const char*>>{{"d/m/yy h:n:s.z", "5/3/24 0:7:9.40"},
                                                                {"YYYY-MM-DD HH:MM:SS.ZZZ", "2024-03-05 00:07:09.040"},
                                                                {"ddd dddd mmm mmmm", "Tue Tuesday Mar March"},
                                                                {"hh:nn am/pm A/P ampm", "12:07 am A AM"},
                                                                {"'day' d \"of\" mm", "day 5 of 03"},
                                                                {"dddddd t", "Tuesday, 05 March 2024 00:07"},
                                                                {"", "03/05/2024 00:07:09"}})
        EXPECT_EQ(TDateTimePattern(pattern, English).Format(value), text) << pattern;
    EXPECT_EQ(TDateTimePattern(u"c", German()).Format(value), "05.03.2024 00:07:09");
}

TEST(DatePattern, ParsesItsOwnTextsAndRefusesImpossibleOnes)
{
    const TDateAndTime value{{2024, 3, 31}, {14, 30, 5}};
    // The first pattern has no separators and can be split by the widths of its fields alone; the
    // others must recognise names, the half of the day and a two-digit year.
    for (const QString text : {"yyyymmddhhnnss", "dddd, d mmmm yyyy h:nn:ss am/pm", "dd-mmm-yy tt"}) {
        const TDateTimePattern pattern(text, English);
        EXPECT_EQ(pattern.Parse(pattern.Format(value)), value) << text;
    }
    const TDateTimePattern pattern(u"dd/mm/yyyy hh:nn", English);
    // Where separators part the fields, a single digit will do for a two-digit field.
    EXPECT_EQ(pattern.Parse(u"1/2/2003"), (TDateAndTime{{2003, 2, 1}, {0, 0}}));
    for (const QString text : {"", "30/02/2003", "01/02", "01/02/2003 24:00", "01/02/2003 10:00 x"})
        EXPECT_EQ(pattern.Parse(text), std::nullopt) << text;
    // A pattern with a day and month but no year can't yield a date, even from its own text.
    EXPECT_EQ(TDateTimePattern(u"dd.mm", English).Parse(u"05.03"), std::nullopt);
    // A date that stops before its day is no date; a time may stop before its seconds.
    EXPECT_EQ(TDateTimePattern(u"yyyy-mm-dd", English).Parse(u"2003-02"), std::nullopt);
    EXPECT_EQ(TDateTimePattern(u"yyyy-mm-dd hh:nn:ss", English).Parse(u"2003-02-01 10:20"),
              (TDateAndTime{{2003, 2, 1}, {10, 20}}));
    // A time without a date falls on 30 December 1899, the day with number zero.
    EXPECT_EQ(TDateTimePattern(u"hh:nn", English).Parse(u"10:20"), (TDateAndTime{{1899, 12, 30}, {10, 20}}));
    // The literal texts of a pattern must be there.
    EXPECT_EQ(TDateTimePattern(u"hh'h'nn", English).Parse(u"10h20"), (TDateAndTime{{1899, 12, 30}, {10, 20}}));
    EXPECT_EQ(TDateTimePattern(u"hh'h'nn", English).Parse(u"1020"), std::nullopt);
}

TEST(DatePattern, ReadsTypedDates)
{
    // The digits after the seconds are a fraction, not a count of milliseconds: 7 means 700.
    EXPECT_EQ(ParseDateTime(u"1.2.2003 4:05:06,7", German()), (TDateAndTime{{2003, 2, 1}, {4, 5, 6, 700}}));
    EXPECT_EQ(ParseDateTime(u"1/2/2003 12:30 am", English), (TDateAndTime{{2003, 1, 2}, {0, 30}}));
    EXPECT_EQ(ParseDateTime(u"2003-02-01T04:05", English), (TDateAndTime{{2003, 2, 1}, {4, 5}}));
    EXPECT_EQ(ParseDateTime(u"3 pm", English), (TDateAndTime{{1899, 12, 30}, {15, 0}}));
    // A lone number is refused, as it could be a day or an hour, and so are a thirteenth month and
    // leftover text.
    for (const QString text : {"", "12", "1.5", "13/13/2003", "/1/2003", "1/2/2003 x"})
        EXPECT_EQ(ParseDateTime(text, English), std::nullopt) << text;
    // A month may be typed by its name, long or short.
    const TFormatSettings british = TFormatSettings::FromLocale(QLocale("en_GB"));
    for (const QString text : {"5/Mar/2003", "5/March/2003"})
        EXPECT_EQ(ParseDateTime(text, british), (TDateAndTime{{2003, 3, 5}, {0, 0}})) << text;
    // Where dates begin with their year, one typed with its year last in four digits is read so.
    const TFormatSettings swedish = TFormatSettings::FromLocale(QLocale("sv_SE"));
    EXPECT_EQ(ParseDateTime(u"2003-01-02", swedish), (TDateAndTime{{2003, 1, 2}, {0, 0}}));
    EXPECT_EQ(ParseDateTime(u"2-1-2003", swedish), (TDateAndTime{{2003, 2, 1}, {0, 0}}));
}

TEST(DatePattern, ATwoDigitYearIsTheOneOfTheHundredAroundThisYear)
{
    // From fifty years back to forty-nine ahead.
    const int now = QDate::currentDate().year();
    // Both ends of the range are included. If this year were 2030, 80 would mean 1980 and 79 would
    // mean 2079.
    for (const int year : {now - 50, now - 30, now - 1, now, now + 1, now + 49}) {
        const QString text = QString("1/2/%1").arg(year % 100, 2, 10, QChar(u'0'));
        const auto read = ParseDateTime(text, English);
        ASSERT_TRUE(read.has_value()) << text.toStdString();
        EXPECT_EQ(read->Date.year(), year) << text.toStdString();
    }
}

TEST(DatePattern, RegionalDefaultsAreReadBack)
{
    // Day 25 can't pass for a month, so a region whose order of day and month is read wrongly
    // fails the comparison.
    const TDateAndTime value{{2024, 11, 25}, {14, 30, 5}};
    for (const char* name :
         {"en_US", "en_GB", "de_DE", "fr_FR", "ru_RU", "ja_JP", "sv_SE", "fi_FI", "hu_HU", "nl_NL"}) {
        const TFormatSettings settings = TFormatSettings::FromLocale(QLocale(name));
        const QString text = TDateTimePattern({}, settings).Format(value);
        EXPECT_EQ(ParseDateTime(text, settings), value) << name << ": " << text;
    }
    EXPECT_EQ(German().WithCurrency("0.00"), "0.00 €");
    // The names of days and months are the region's own.
    for (const auto& [name, text] :
         {std::pair{"en_US", "Monday, Mon 25 November, Nov"}, std::pair{"de_DE", "Montag, Mo. 25 November, Nov."}}) {
        const TFormatSettings settings = TFormatSettings::FromLocale(QLocale(name));
        EXPECT_EQ(TDateTimePattern(u"dddd, ddd d mmmm, mmm", settings).Format(value.Date, value.Time), text) << name;
    }
}

TEST(Currency, ASymbolWithACharacterOfANumberPatternIsQuoted)
{
    TFormatSettings settings = German();
    // Characters such as a point, a comma, E, # and 0 have a meaning in a pattern and would change
    // the number if left bare. Fr contains none of them and stays unquoted.
    for (const auto& [symbol, expected] : {std::pair{u"€", u"0.00 €"},
                                           {u"Fr", u"0.00 Fr"},
                                           {u"kr.", u"0.00 \"kr.\""},
                                           {u"Rs,", u"0.00 \"Rs,\""},
                                           {u"E", u"0.00 \"E\""},
                                           {u"#0", u"0.00 \"#0\""}}) {
        settings.CurrencyString = QString::fromUtf16(symbol);
        EXPECT_EQ(settings.WithCurrency("0.00"), QString::fromUtf16(expected)) << settings.CurrencyString;
    }
    // The four placements: before or after the number, joined or with a blank.
    settings.CurrencyString = "$";
    for (const auto& [placement, expected] : {std::pair{0, "$0.00"}, {1, "0.00$"}, {2, "$ 0.00"}, {3, "0.00 $"}}) {
        settings.CurrencyPlacement = placement;
        EXPECT_EQ(settings.WithCurrency("0.00"), expected) << placement;
    }
}

TEST(DayNumbers, CountFromTheEndOf1899)
{
    // The whole part counts days from 30 December 1899 and the fraction always runs forward from
    // midnight, so -1.25 is one day back and then a quarter of a day on: 29 December, 6:00.
    for (const auto& [number, value] : {std::pair{0.0, TDateAndTime{{1899, 12, 30}, {0, 0}}},
                                        {2.75, {{1900, 1, 1}, {18, 0}}},
                                        {-1.25, {{1899, 12, 29}, {6, 0}}},
                                        {35065.0, {{1996, 1, 1}, {0, 0}}}}) {
        EXPECT_EQ(ToDayNumber(value.Date, value.Time), number);
        EXPECT_EQ(FromDayNumber(number), value);
    }
    // This lies about 9 microseconds before midnight. Rounding to milliseconds reaches 24:00,
    // which must carry into the next day.
    EXPECT_EQ(FromDayNumber(2.9999999999), (TDateAndTime{{1900, 1, 2}, {0, 0}}));
    // A number far beyond the calendar gives an invalid date, which callers have to check for.
    EXPECT_FALSE(FromDayNumber(1e300).Date.isValid());
}

} // namespace
} // namespace quillon
