#include "importlib/support/import_test.h"
#include "importlib/text/text_importer.h"

namespace quillon::test {
namespace {

TEST(ImportText, SplitsDelimitedLines)
{
    using Case = std::pair<QString, QStringList>;
    for (const auto& [line, expected] :
         {Case{"a,,b,", {"a", "", "b"}}, Case{"'x,y','a''b'", {"x,y", "a'b"}}, Case{"'ab'cd,e", {"abcd", "e"}},
          Case{"a 'b' c", {"a 'b' c"}}, Case{"", {}}, Case{",", {""}}, Case{"'open,", {"open,"}}}) {
        QStringList fields{"stale"};
        SplitDelimited(line, u'\'', u',', fields);
        EXPECT_EQ(fields, expected) << line;
    }
    EXPECT_EQ(ExpandTabs("\tabcdefg\tx"), "        abcdefg x");
}

TEST(ImportText, CharacterSetsKeepTheirStoredNumbers)
{
    for (int ordinal = 0; ordinal < ImportCharsetCount; ++ordinal)
        EXPECT_EQ(ImportCharsetOrdinal(ImportCharsetOfOrdinal(ordinal)), ordinal);
    using Case = std::pair<int, TQICharsetType>;
    for (const auto& [ordinal, charset] :
         {Case{0, ctWinDefined}, Case{25, ctUtf8}, Case{26, ctUtf16}, Case{27, ctUtf32}, Case{28, ctLatin3},
          Case{67, ctGBK}, Case{68, ctWinDefined}, Case{-1, ctWinDefined}})
        EXPECT_EQ(ImportCharsetOfOrdinal(ordinal), charset) << ordinal;
    EXPECT_EQ(ImportCharsetOrdinal(ctUnicode), 26) << "Unicode is stored as UTF-16";
}

TEST(ImportText, ReadsDatesByPattern)
{
    struct Case {
        QString Text;
        QString Pattern;
        QString Moment;
    };
    for (const auto& [text, pattern, moment] :
         {Case{"2019-03-07 rest", "yyyy-mm-dd", "2019-03-07"}, Case{"7/3/70", "d/m/yy", "1970-03-07"},
          // A mark of one letter takes the last character of the text, too.
          Case{"7/3/9", "d/m/y", "2009-03-07"}, Case{"07 march 2019", "dd mmmm yyyy", "2019-03-07"},
          Case{"07 Mar 2019", "dd mmm yyyy", "2019-03-07"},
          // A mark of more letters does not take it.
          Case{"7/3/9", "d/m/yy", ""}, Case{"00-03-07", "yy-mm-dd", ""}, Case{"2019", "yyyy", ""},
          Case{"10:20:30 PM 01/02/2003", "hh:nn:ss am/pm mm/dd/yyyy", "2003-01-02 22:20:30"},
          // Twelve o'clock is noon in the afternoon's half of the day and midnight in the morning's.
          Case{"12:05:00 PM 01/02/2003", "hh:nn:ss am/pm mm/dd/yyyy", "2003-01-02 12:05:00"},
          Case{"12:05:00 am 01/02/2003", "hh:nn:ss am/pm mm/dd/yyyy", "2003-01-02 00:05:00"},
          Case{"09:05:00 AM 01/02/2003", "hh:nn:ss am/pm mm/dd/yyyy", "2003-01-02 09:05:00"},
          Case{"20190230", "yyyymmdd", ""}}) {
        const auto value = ParseDateByPattern(text, pattern);
        EXPECT_EQ(value ? TTimestamp(value->Date, value->Time).ToString() : "", moment) << text;
    }
}

TEST(ImportText, ADatePatternKeepsItsCenturyBoundShortestLengthAndLiteralCase)
{
    struct Case {
        QString Text;
        QString Pattern;
        QString Moment;
    };
    const Case cases[] = {
        // Two digits of a year below 70 are of this century, from 70 on of the last.
        {"7/3/69", "d/m/yy", "2069-03-07"},
        {"7/3/70", "d/m/yy", "1970-03-07"},
        // Four letters are too few for a pattern, five are enough.
        {"7319", "dmyy", ""},
        {"7/319", "d/myy", "2019-03-07"},
        // A character that is no mark must stand in the text as the pattern has it, in upper case.
        {"2019-03-07T10:20:30", "yyyy-mm-ddThh:nn:ss", "2019-03-07 10:20:30"},
        {"2019-03-07t10:20:30", "yyyy-mm-ddThh:nn:ss", ""},
    };
    for (const auto& [text, pattern, moment] : cases) {
        const auto value = ParseDateByPattern(text, pattern);
        EXPECT_EQ(value ? TTimestamp(value->Date, value->Time).ToString() : "", moment) << text;
    }
}

TEST(TextImport, QuotedFieldsSpanLinesInAnyColumn)
{
    TFennick3ASCII importer;
    importer.Comma = u',';
    const QString file = TempFile("a.csv", "\"a\n\"\"b\"\"\nc\",1\r\n\r\n5\" disk,\"x\ry\"\rshort");
    EXPECT_EQ(ImportTexts(importer, file, {"1", "2"}), "a\n\"b\"\nc|1 5\" disk|x\ry short|");
    EXPECT_EQ(importer.CurrentLine(), 5);
}

TEST(TextImport, ReadsCsvAsCommonReadersDo)
{
    // Fields are shown with "|" between them and records with " ".
    const std::pair<QByteArray, QString> cases[] = {
        {"\"a\"b,c\n", "ab|c"},
        {"\"a\"\"b\",\"\"\n", "a\"b|"},
        {"\"x\ny\",1\r\n", "x\ny|1"},
        {"\"x\ry\",1\r\n", "x\ry|1"},
        {"\"x\r\ny\",1\n", "x\r\ny|1"},
        {"\"x\n\ny\",1\n", "x\n\ny|1"},
        {",,c\n", "|"},
        {"a, \"b\"\n", "a| \"b\""},
        {"a,b\rc,d\r", "a|b c|d"},
        {"a,b\nc,d", "a|b c|d"},
        {"\"open,1\nnext", "open,1\nnext|"},
        {"\"a\"\" b\"c\"\"d\",e\n", "a\" bc\"\"d\"|e"},
    };
    for (const auto& [content, expected] : cases) {
        TFennick3ASCII importer;
        importer.Comma = u',';
        EXPECT_EQ(ImportTexts(importer, TempFile("a.csv", content), {"1", "2"}), expected) << content.data();
    }
}

TEST(TextImport, FieldsAreTakenByTheirNumberInAnyOrderAndNoneOutsideTheRecord)
{
    TFennick3ASCII importer;
    importer.Comma = u',';
    // Fields counted from 1; a number before the first or beyond the record reads nothing.
    EXPECT_EQ(ImportTexts(importer, TempFile("a.csv", "a,b,c\nd,e\n"), {"3", "1", "0", "4", "2"}), "c|a|||b |d|||e");
}

TEST(TextImport, ARecordLongerThanItsBoundEndsTheRunWithAnError)
{
    TFennick3ASCII importer;
    importer.Comma = u',';
    importer.MaxRecordLength = 1000;
    for (const QByteArray& content : {QByteArray("1,2\n") + QByteArray(1001, 'x') + "\n",
                                      QByteArray("\"") + QByteArray(600, 'x') + "\n" + QByteArray(600, 'y') + "\"\n",
                                      QByteArray(",").repeated(1001)}) {
        const QString file = TempFile("long.csv", content);
        EXPECT_TRUE(ErrorOf([&] { ImportTexts(importer, file, {"1"}); }).contains("longer than 1000 characters"));
    }
    // A record as long as the bound is read.
    EXPECT_EQ(ImportTexts(importer, TempFile("edge.csv", QByteArray(1000, 'x')), {"1"}), QString(1000, u'x'));
    // Only the fields that the map names are split off.
    EXPECT_EQ(ImportTexts(importer, TempFile("wide.csv", "a,b" + QByteArray(",").repeated(900)), {"2"}), "b");
}

TEST(TextImport, DecodesByMarkSettingOrContent)
{
    struct Case {
        QByteArray Content;
        TQICharsetType Before;
        TQICharsetType After;
    };
    for (const auto& [content, before, after] :
         {Case{"\xEF\xBB\xBF\xC3\xA9", ctWinDefined, ctUtf8}, Case{"\xC3\xA9", ctWinDefined, ctWinDefined},
          Case{"\xE9", ctWinDefined, ctWinDefined}, Case{QByteArray::fromHex("fffee900"), ctWinDefined, ctUtf16},
          Case{QByteArray::fromHex("0000feffe9000000"), ctWinDefined, ctUtf32},
          Case{QByteArray::fromHex("0000feff000000e9"), ctWinDefined, ctUtf32}, Case{"\xE9", ctLatin2, ctLatin2},
          Case{"\x82", ctCp850, ctCp850}}) {
        TFennick3ASCII importer;
        importer.Encoding = before;
        EXPECT_EQ(ImportTexts(importer, TempFile("a.csv", content), {"1"}), "é") << content.toHex().data();
        EXPECT_EQ(importer.Encoding, after);
    }
    // A set that was chosen stands, and reads the mark as text.
    TFennick3ASCII importer;
    importer.Encoding = ctLatin2;
    EXPECT_EQ(ImportTexts(importer, TempFile("a.csv", "\xEF\xBB\xBF\xC3\xA9"), {"1"}), "ďťżĂŠ");
    EXPECT_EQ(importer.Encoding, ctLatin2);
}

TEST(TextImport, LinesSurviveTheEndsOfTheBuffer)
{
    // Five bytes a line, so the buffer's end falls on every place in one.
    TTextFileReader reader(TempFile("a.txt", QByteArray("€\r\n").repeated(70'000)));
    int count = 0;
    for (; !reader.AtEnd(); ++count)
        ASSERT_EQ(reader.ReadLine(), "€") << count;
    EXPECT_EQ(count, 70'000);
}

TEST(TextImport, AFixedWidthColumnIsCutFromItsStartForItsLength)
{
    TFennick3ASCII importer;
    importer.Comma = {};
    // A column of no length is empty; one that runs past the end of its line takes what there is.
    EXPECT_EQ(ImportTexts(importer, TempFile("fixed.txt", "abcdef\nxy\n"), {"1;3", "2;0", "4;5"}), "bcd||ef y||");
}

TEST(TextImport, ARecordOfBlanksIsSkippedButCounted)
{
    for (const QChar comma : {QChar(u','), QChar()}) {
        TFennick3ASCII importer;
        importer.Comma = comma;
        const QString file = TempFile("blanks.txt", "a,1\n   \n\t \x01\nb,2\n");
        const QStringList map = comma.isNull() ? QStringList{"0;1", "2;1"} : QStringList{"1", "2"};
        EXPECT_EQ(ImportTexts(importer, file, map), "a|1 b|2");
        EXPECT_EQ(importer.CurrentLine(), 5);
    }
}

} // namespace
} // namespace quillon::test
