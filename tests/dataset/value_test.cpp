#include "dataset/support/printing.h"
#include "foundation/date_pattern.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace quillon {
namespace {

TDecimal Number(const QString& text)
{
    return TDecimal::Parse(text).value();
}

TEST(Decimal, ADoubleHasTheDigitsOfItsShortestText)
{
    std::vector<double> values{0.0,
                               -0.0,
                               0.1,
                               -2.675,
                               1e22,
                               1e23,
                               123456789012345680000.0,
                               5e-324,
                               1.7976931348623157e308,
                               1e-7,
                               12345.25,
                               -1e15,
                               std::numeric_limits<double>::infinity(),
                               std::numeric_limits<double>::quiet_NaN()};
    for (int step = 1; step < 3000; ++step)
        values.push_back(std::ldexp(step * 2654435761.0 + 0.5, step % 200 - 100) * (step % 3 ? 1 : -1));
    for (const double value : values) {
        std::array<char, 32> text{};
        const char* end = std::to_chars(text.begin(), text.end(), value).ptr;
        const QString shortest = QString::fromLatin1(text.data(), end - text.data());
        const TDecimal decimal = TDecimal::FromDouble(value);
        EXPECT_EQ(decimal.ToString(), TDecimal::Parse(shortest).value_or(TDecimal()).ToString())
            << shortest.toStdString();
        EXPECT_EQ(decimal.IsNegative(), TDecimal::Parse(shortest).value_or(TDecimal()).IsNegative());
    }
}

TEST(Decimal, WritesItsTextOverAnother)
{
    // Longer, shorter, and shared with another string, in each of the forms of the text.
    const QString other = "shared";
    QString written = other;
    for (const QString& text :
         QStringList{"-12.5", "0.000125", "1000000", "1.5E+100", "1E-100", "-0", "7", QString(40, u'9')}) {
        Number(text).WriteText(written);
        EXPECT_EQ(written, Number(text).ToString());
    }
    EXPECT_EQ(other, "shared");
}

TEST(Decimal, ReadsAndWritesEveryDigit)
{
    const std::pair<QString, QString> cases[] = {
        {" -012.500 ", "-12.5"},
        {".05", "0.05"},
        {"-0", "0"},
        {"1e3", "1000"},
        {"1.5E+100", "1.5E+100"},
        {"1e-100", "1E-100"},
        {"1234567890123456789012345678901234567.891", "1234567890123456789012345678901234567.891"},
        {QString(41, u'9'), "1" + QString(41, u'0')},
        // Plain up to 64 places either side of the point.
        {"1e-64", "0." + QString(63, u'0') + "1"},
        {"1.5e-63", "0." + QString(62, u'0') + "15"},
        {"1e-65", "1E-65"},
        {"1e63", "1" + QString(63, u'0')},
        {"1e64", "1E+64"},
    };
    for (const auto& [text, written] : cases)
        EXPECT_EQ(Number(text).ToString(), written);
    for (const QString text : {"", "-", ".", "1.2.3", "1e", "x", "1,5", "1e99999"})
        EXPECT_FALSE(TDecimal::Parse(text)) << text;
}

TEST(Decimal, CalculatesExactly)
{
    EXPECT_EQ((Number("0.1") + Number("0.2")).ToString(), "0.3");
    EXPECT_EQ((Number("1") - Number("1000.001")).ToString(), "-999.001");
    EXPECT_EQ((Number("99999999999999999999.5") + Number("0.5")).ToString(), "100000000000000000000");
    EXPECT_EQ((Number("0.001") + Number("0")).ToString(), "0.001");
    EXPECT_EQ((Number("0") - Number("0.001")).ToString(), "-0.001");
    EXPECT_EQ((Number("-2") / 3).Rounded(3).ToString(), "-0.667");
    EXPECT_EQ(Number("0.5").Rounded(0).ToString(), "1");
    EXPECT_EQ(Number("0.05").Rounded(0).ToString(), "0");
    EXPECT_EQ(Number("-9223372036854775808").ToInteger(), std::numeric_limits<qint64>::min());
    EXPECT_FALSE(Number("9223372036854775808").ToInteger());
}

TEST(Value, SortsNumbersOfAllKindsAndNullFirst)
{
    const TRow ascending{
        {}, Number("-1e30"), -2, Number("-1.5"), 0, 0.25, 9007199254740992, 9007199254740993, Number("1e30")};
    for (size_t i = 0; i + 1 < ascending.size(); ++i) {
        EXPECT_TRUE(CompareValues(ascending[i], ascending[i + 1]) < 0) << i;
        EXPECT_TRUE(CompareValues(ascending[i + 1], ascending[i]) > 0) << i;
    }
    // A number beside a text is compared as the text it reads as, whether or not that text is a number.
    EXPECT_TRUE(CompareValues(TValue(5), TValue("abc")) < 0);
    EXPECT_TRUE(CompareValues(TValue("abc"), TValue(Number("1.5"))) > 0);
    EXPECT_TRUE(CompareValues(TValue(10), TValue("9")) < 0);
    // A binary double may be infinite, beyond every exact number.
    const double infinity = std::numeric_limits<double>::infinity();
    for (const TValue& finite : {TValue(Number("1e30")), TValue(-3), TValue(0.5)}) {
        EXPECT_TRUE(CompareValues(TValue(infinity), finite) > 0);
        EXPECT_TRUE(CompareValues(TValue(-infinity), finite) < 0);
        EXPECT_TRUE(CompareValues(finite, TValue(infinity)) < 0);
    }
    // Exact numbers near zero, whose exponents are below zero's.
    const QStringList exact{"-0.05", "-1E-100", "0", "1E-100", "0.05"};
    for (qsizetype i = 0; i + 1 < exact.size(); ++i) {
        EXPECT_TRUE(Number(exact[i]) < Number(exact[i + 1])) << exact[i].toStdString();
        EXPECT_TRUE(Number(exact[i + 1]) > Number(exact[i])) << exact[i].toStdString();
    }
}

TEST(Value, OfAnyKindIsClearedOrMadeAnewInItsPlace)
{
    // Of these, a text and bytes own memory, which the original keeps whatever becomes of its copy.
    const std::pair<TValue, bool> cases[] = {
        {TValue(), false},        {true, false},
        {qint64(7), false},       {0.5, false},
        {Number("-1.25"), false}, {TTimestamp(QDate(2024, 2, 29)), false},
        {QString("text"), true},  {QByteArray("\0\1", 2), true},
    };
    for (const auto& [original, owns] : cases) {
        const std::string name = original.ToString().toStdString();
        EXPECT_EQ(original.OwnsNothing(), !owns) << name;
        TValue value = original;
        value.Clear();
        EXPECT_TRUE(value.IsNull()) << name;
        for (const TValue& made : {TValue(Number("2.5")), TValue(QString(100, u'm')), TValue()}) {
            value = original;
            value.SetMade([&] { return made; });
            EXPECT_EQ(value, made) << name;
        }
        EXPECT_EQ(original.ToString().toStdString(), name);
    }
}

TEST(Value, ComesOutOfTheRowStoreAsItWentIn)
{
    const TRow row{{},
                   true,
                   std::numeric_limits<qint64>::min(),
                   0.1,
                   Number("-1.23456789012345678901234567890123456789E-70"),
                   TTimestamp::Parse(u"1899-12-29 23:59:58.123456789 -03:30").value(),
                   QDate(1, 1, 1),
                   QString(""),
                   QChar::ByteOrderMark + QString("Ж😀"),
                   QString(5000, u'x'),
                   QByteArray("\0\xFF", 2)};
    for (const bool unpacked : {false, true}) {
        TRowStore store(unpacked);
        for (int i = 0; i < 100; ++i)
            store.Add(row);
        EXPECT_EQ(store.Row(99, static_cast<int>(row.size())), row) << unpacked;
        EXPECT_EQ(store.Value(0, 5).ToString(), "1899-12-29 23:59:58.123456789 -03:30");
    }
}

TEST(Timestamp, IsWrittenWithoutTheZeroParts)
{
    // A date alone, a whole second and a fraction are written as short as they read; an offset keeps the time.
    for (const auto& [read, written] : std::initializer_list<std::pair<const char*, const char*>>{
             {"2024-03-05", "2024-03-05"},
             {"2024-3-5 00:00:00", "2024-03-05"},
             {"2024-03-05 10:11:12", "2024-03-05 10:11:12"},
             {"2024-03-05 10:11:12.500", "2024-03-05 10:11:12.5"},
             {"2024-03-05 00:00:00.000000001", "2024-03-05 00:00:00.000000001"},
             {"2024-03-05 00:00 +00:00", "2024-03-05 00:00:00 +00:00"},
         }) {
        const std::optional<TTimestamp> moment = TTimestamp::Parse(QString::fromLatin1(read));
        ASSERT_TRUE(moment) << read;
        EXPECT_EQ(moment->ToString(), written) << read;
    }
    // A moment made of a date and a clock time keeps the clock's milliseconds, and gives them back.
    for (const auto& [time, written] : std::initializer_list<std::pair<QTime, const char*>>{
             {QTime(10, 11, 12, 500), "2024-03-05 10:11:12.5"},
             {QTime(0, 0, 0, 1), "2024-03-05 00:00:00.001"},
             {QTime(23, 59, 59, 999), "2024-03-05 23:59:59.999"},
             {QTime(0, 0), "2024-03-05"},
         }) {
        const TTimestamp moment(QDate(2024, 3, 5), time);
        EXPECT_EQ(moment.ToString(), written);
        EXPECT_EQ(moment.Time(), time) << written;
    }
}

TEST(Timestamp, ADayThatTheMonthDoesNotHaveIsNoMoment)
{
    for (const char* text : {"2021-02-30", "2021-02-29 10:00", "2024-13-01", "2024-01-01 24:00"})
        EXPECT_FALSE(TTimestamp::Parse(QString::fromLatin1(text))) << text;
    EXPECT_THROW(TValue("30.02.2021").ToTimestamp(), EConvertError);
}

TEST(Timestamp, TimesOfDayWithoutADateCompareByTheClock)
{
    EXPECT_LT(TTimestamp(QDate(), QTime(10, 0)), TTimestamp(QDate(), QTime(11, 0)));
    EXPECT_EQ(TTimestamp(QDate(), QTime(10, 0)), TTimestamp(QDate(), QTime(10, 0)));
}

TEST(Timestamp, MomentsInZonesCompareByTheirInstant)
{
    // Both in a zone: the instant decides; one without a zone: the clocks are compared as they read.
    for (const auto& [left, right, order] : std::initializer_list<std::tuple<const char*, const char*, int>>{
             {"2024-03-05 10:00 +02:00", "2024-03-05 09:30 +00:00", -1},
             {"2024-03-05 01:00 +05:30", "2024-03-04 20:00 +00:00", -1},
             {"2024-03-04 20:00 -05:00", "2024-03-05 00:30 +00:00", 1},
             {"2024-03-05 12:00 +01:00", "2024-03-05 11:00 +00:00", 0},
             {"2024-03-05 10:00", "2024-03-05 09:30 +00:00", 1},
         }) {
        const auto a = TTimestamp::Parse(QString::fromLatin1(left));
        const auto b = TTimestamp::Parse(QString::fromLatin1(right));
        ASSERT_TRUE(a && b) << left << " " << right;
        const auto ordering = *a <=> *b;
        EXPECT_EQ(ordering < 0 ? -1 : ordering > 0 ? 1 : 0, order) << left << " " << right;
    }
}

/// Bytes that would not come back as they are, a byte order mark first, faults after a run of plain bytes and faults of
/// every kind, and a text too long to be packed.
std::vector<QByteArray> AwkwardTexts()
{
    return {"",
            "plain",
            "Zürich ∑ 😀",
            "\xEF\xBB\xBFmark",
            "x\xEF\xBB\xBF",
            "bad \xFF\xFE bytes",
            "cut \xC3",
            "cut \xF0\x9F\x98",
            "\xED\xA0\x80 half of a pair, \xC0\xAF too long",
            "\xE0\x80\x80 too long, \xF4\x90\x80\x80 beyond the last, \xC3\xBC\x80 one too many",
            "\xE0\x80\xA0 and \xF0\x80\xA0\x80 too long, the last bytes in range",
            "\xE0\xB8\x81 three bytes led by E0, \xF5\x80\x80\x80 no lead at all",
            "\xE0\xB8 cut short after E0",
            "eight ok\xFF after",
            "sixteen bytes ok\xC3",
            "seven o\xC3\xA9 across, then \xED\xA0\x80",
            QByteArray("nul\0inside", 10),
            QByteArray(5000, 'x'),
            QByteArray(3000, 'a') + QString(1000, u'ж').toUtf8()};
}

TEST(Value, ATextHandedOnAsUtf8IsKeptAsItsDecodedText)
{
    // They are decoded as they would have been before they were stored.
    const std::vector<QByteArray> texts = AwkwardTexts();
    for (const bool unpacked : {false, true}) {
        TRowStore store(unpacked);
        for (const QByteArray& text : texts) {
            const TValue decoded = QString::fromUtf8(text);
            const std::vector<std::optional<QByteArrayView>> handed = {std::nullopt, text, std::nullopt};
            const TRowId id = store.Add(TRow{qint64(1), TValue(), TValue()}, handed);
            EXPECT_EQ(store.Row(id, 3), (TRow{qint64(1), decoded, TValue()})) << text.left(20).toStdString();
            EXPECT_EQ(store.Value(id, 1).ToString().toUtf8(), decoded.ToString().toUtf8());
        }
    }
}

TEST(Value, ATextTakenWhereAnotherWasIsDecodedAsItWouldBeAloneAndLeavesCopiesOfTheOther)
{
    // A one-way store writes a text over the one that its place held in the batch before, unless someone holds that.
    const QByteArray before(6000, 'y');
    const std::vector<std::optional<QByteArrayView>> first = {std::nullopt, before, std::nullopt};
    TRowStore store(true);
    for (bool holding : {false, true}) {
        for (const QByteArray& text : AwkwardTexts()) {
            store.Clear();
            TRow row{qint64(1), TValue(), TValue()};
            store.Take(row, first);
            const TValue held = holding ? store.Value(0, 1) : TValue();
            store.Clear();
            row = {qint64(2), TValue(), 0.5};
            const std::vector<std::optional<QByteArrayView>> handed = {std::nullopt, text, std::nullopt};
            store.Take(row, handed);
            EXPECT_EQ(store.Row(0, 3), (TRow{qint64(2), QString::fromUtf8(text), 0.5})) << text.left(20).toStdString();
            EXPECT_EQ(held, holding ? TValue(QString(before)) : TValue());
        }
    }
}

TEST(Value, ConvertsAsTheFieldsThatReadItExpect)
{
    for (const auto& [text, whole] :
         std::initializer_list<std::pair<const char*, qint64>>{{"2.5", 3}, {"2.4", 2}, {"-7", -7}, {"1e3", 1000}})
        EXPECT_EQ(TValue(Number(text)).ToInteger(), whole) << text;
    EXPECT_EQ(TValue(true).ToString(), "True");
    EXPECT_EQ(TValue(false).ToString(), "False");
    for (const auto& [text, flag] :
         {std::pair{"TRUE", true}, {"true", true}, {"False", false}, {"FALSE", false}, {"0", false}, {"2", true}})
        EXPECT_EQ(TValue(text).ToBool(), flag) << text;
    EXPECT_EQ((TFieldDef{"", TFieldType::ftBoolean}.Convert("False")), TValue(false));
    EXPECT_FALSE(TValue(false).ToBool());
    EXPECT_TRUE(TValue(true).ToBool());
    EXPECT_EQ(TValue(true).ToInteger(), 1);
    EXPECT_EQ(TValue(false).ToDouble(), 0);
    // A small whole number rounds as the others do.
    EXPECT_EQ((TFieldDef{"", TFieldType::ftSmallint}.Convert("2.6").ToString()), "3");
    // Negative and out-of-range numbers keep their sign as floating point.
    EXPECT_EQ(TValue(Number("-2.5")).ToDouble(), -2.5);
    EXPECT_EQ(TValue(Number("1e400")).ToDouble(), HUGE_VAL);
    EXPECT_EQ(TValue(Number("-1e400")).ToDouble(), -HUGE_VAL);
    EXPECT_EQ(TValue(-HUGE_VAL).ToString(), "-inf");
    EXPECT_EQ((Number("7") / -2).ToString(), "-3.5");
    // Raw bytes read as upper-case hex, whatever case they were typed in.
    EXPECT_EQ((TFieldDef{"", TFieldType::ftVarBytes}.Convert("0aff").ToString()), "0AFF");
    // A moment is a day number with the time as its fraction, as spreadsheets count them, and back.
    const TTimestamp noon(QDate(2020, 1, 1), QTime(12, 0));
    EXPECT_DOUBLE_EQ(TValue(noon).ToDouble() - TValue(QDate(2020, 1, 1)).ToDouble(), 0.5);
    EXPECT_EQ(TValue(TValue(noon).ToDouble()).ToTimestamp(), noon);
    EXPECT_TRUE(TValue(QDateTime()).IsNull());
    EXPECT_TRUE(TValue(QDate()).IsNull());
    // A null date is the day that counts as zero.
    EXPECT_EQ(TValue().ToTimestamp().Date, ZeroDate());
}

TEST(FieldDef, ConvertsOrRefuses)
{
    using enum TFieldType;
    EXPECT_EQ((TFieldDef{"", ftFMTBcd}.Convert("1.50")), TValue(Number("1.5")));
    EXPECT_EQ((TFieldDef{"", ftInteger}.Convert("")), TValue());
    EXPECT_EQ((TFieldDef{"", ftFMTBcd}.Convert("+5")), TValue(5));
    EXPECT_EQ((TFieldDef{"", ftFixedChar}.Convert(5)), TValue("5"));
    // A memo takes bytes, as loaded from a file, as UTF-8.
    EXPECT_EQ((TFieldDef{"", ftMemo}.Convert(QByteArray("h\xC3\xA9"))), TValue(QString::fromUtf8("h\xC3\xA9")));
    EXPECT_EQ((TFieldDef{"", ftVarBytes}.Convert("aFF")), TValue(QByteArray("\x0A\xFF")));
    // Each type of field takes a text as the kind of value it holds.
    EXPECT_EQ((TFieldDef{"", ftCurrency}.Convert("0.1")), TValue(Number("0.1")));
    EXPECT_EQ((TFieldDef{"", ftBytes}.Convert("aFF")), TValue(QByteArray("\x0A\xFF")));
    EXPECT_EQ((TFieldDef{"", ftVarBytes}.Convert(QByteArray("\x01"))), TValue(QByteArray("\x01")));
    for (const TFieldType type : {ftDate, ftTime, ftTimeStamp})
        EXPECT_EQ((TFieldDef{"", type}.Convert("2021-03-04")), TValue(TTimestamp(QDate(2021, 3, 4), QTime(0, 0))));
    for (const TFieldType type : {ftInteger, ftFloat, ftDateTime, ftBoolean, ftVarBytes})
        EXPECT_THROW((TFieldDef{"", type}.Convert("nonsense")), EConvertError);
}

} // namespace
} // namespace quillon
