/*
 * Checks the conversion between UTF-16 text and bytes in the offered character sets: single calls,
 * a converter that carries unfinished bytes from block to block, whole contents with their byte
 * order marks, detection, and a reader that seeks by character offset. Expected bytes are written
 * as hex, so a failure shows the exact difference. The tables are mostly run in both directions,
 * because a set that encodes correctly may still decode wrongly.
 */
#include "foundation/encoder_stream.h"
#include "foundation/errors.h"
#include "foundation/format.h"
#include "support/testing.h"

#include <QBuffer>

namespace quillon {
using namespace Qt::StringLiterals;

namespace {

TEST(Charsets, EveryOfferedSetConverts)
{
    // The lookup ignores case, and the number behind the name is pinned here, so reordering the
    // enumeration fails this test.
    EXPECT_EQ(static_cast<int>(FindCharsetByDisplayName("unicode (ucs-2)")), 28);
    EXPECT_FALSE(FillCharsetNames(false).contains("Unicode (UCS-2)"));
    for (const QString& name : FillCharsetNames(true)) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_NO_THROW(EXPECT_TRUE(CanEncodeText(u"select 1;\r\n", FindCharsetByDisplayName(name))));
    }
    // The enumeration also has a value that is no character set for text; a converter refuses it
    // at construction.
    EXPECT_THROW(TTextConverter{ctBase64}, EConvertError);
    for (const int codePage : {437, 1252, 10000, 10006, 10007, 10081, 861, 936})
        EXPECT_TRUE(TTextConverter::ForCodePage(codePage)) << codePage;
    EXPECT_FALSE(TTextConverter::ForCodePage(-1));
}

TEST(Charsets, WritesKnownBytes)
{
    // UTF-16 and UTF-32 are little-endian: U+0416 is 16 04, and U+1F600, a surrogate pair in the
    // text, becomes the single unit 00 f6 01 00.
    const struct {
        TCharsetType Charset;
        QString Text;
        const char* Hex;
    } cases[] = {
        {ctLatin1, "é€", "e980"},      {ctCp1251, "Жя", "c6ff"},
        {ctKoi8r, "Ж", "f6"},          {ctLatin2, "Ał", "41b3"},
        {ctCp437, "é", "82"},          {ctSJIS_0208, "日", "93fa"},
        {ctUnicode, "aЖ", "61001604"}, {ctUtf32, "😀😀😀😀😀😀", "00f6010000f6010000f6010000f6010000f6010000f60100"},
    };
    for (const auto& [charset, text, hex] : cases) {
        EXPECT_EQ(WideToCharsetText(text, charset).toHex(), hex);
        EXPECT_EQ(CharsetTextToWide(QByteArray::fromHex(hex), charset), text);
    }
    // A character that the set lacks is written as "?" without an error, so a caller that must not
    // lose text asks CanEncodeText first.
    EXPECT_EQ(WideToCharsetText(u"aЖ", ctLatin1), "a?");
    EXPECT_FALSE(CanEncodeText(u"aЖ", ctLatin1));
    // The output is four times as long as the count of characters, and no mark is put before it.
    EXPECT_EQ(WideToCharsetText(QString(1000, u'a'), ctUtf32).size(), 4000);
    // No character set, and ASCII, stand for the system's, in a converter as well.
    const QString text = "é€";
    // The expected bytes are computed at run time, so the test does not depend on which set the
    // system uses.
    const QByteArray system = WideToCharsetText(text, GetWindowsDefaultCharset());
    for (const TCharsetType charset : {ctUndefined, ctAscii}) {
        EXPECT_EQ(WideToCharsetText(text, charset), system) << int(charset);
        EXPECT_EQ(TTextConverter(charset).Encode(text), system) << int(charset);
        EXPECT_EQ(TTextConverter(charset).Decode(system), text) << int(charset);
    }
}

TEST(Charsets, ConvertsByteOrderMarksWithTheContent)
{
    // The content is UTF-16 and is replaced in place. A mark at its start becomes the mark of the
    // new set, or goes where that set has none; content without a mark does not gain one.
    const auto converted = [](TCharsetType charset, const char* hex) {
        QByteArray content = QByteArray::fromHex(hex);
        ConvertStreamToCharset(charset, content);
        return content.toHex();
    };
    EXPECT_EQ(converted(ctUtf8, "fffe6100"), "efbbbf61");
    EXPECT_EQ(converted(ctUtf8, "6100"), "61");
    EXPECT_EQ(converted(ctLatin1, "fffe6100"), "61");
    EXPECT_EQ(converted(ctLatin1, "61006200"), "6162");

    QByteArray content = QByteArray::fromHex("efbbbf61");
    ConvertStreamFromCharset(ctUtf8, content);
    EXPECT_EQ(content.toHex(), "fffe6100");
    // A big-endian mark turns the byte order for the rest and is not part of the text.
    EXPECT_EQ(CharsetTextToWide(QByteArray::fromHex("feff0416"), ctUnicode), "Ж");
    // A file of no charset of its own is written as UTF-16, with its mark.
    for (const auto& [charset, mark] :
         {std::pair{ctUndefined, "fffe"}, {ctUnicode, "fffe"}, {ctUtf8, "efbbbf"}, {ctLatin1, ""}})
        EXPECT_EQ(CharsetPreamble(charset).toHex(), mark) << int(charset);
}

TEST(Charsets, DetectionLooksAtTheWholeContent)
{
    // One byte short of 64 KB, so the two bytes of "é" below lie on either side of offset 65536.
    const QByteArray ascii(65535, 'a');
    EXPECT_EQ(DetectCharset(QByteArray()), std::nullopt);
    EXPECT_EQ(DetectCharset(QByteArray::fromHex("feff0061")), ctUnicode);
    // These bytes also begin with the UTF-16 mark fffe, so the longer mark has to win.
    EXPECT_EQ(DetectCharset(QByteArray::fromHex("fffe000061000000")), ctUtf32);
    // Without a mark, the zero in every second byte is what tells UTF-16.
    EXPECT_EQ(DetectCharset(QByteArray::fromHex("610062006300")), ctUnicode);
    EXPECT_EQ(DetectCharset(QByteArray(ascii + "é" + ascii)), ctUtf8);
    // The one byte that is not UTF-8 comes after 131'070 plain ones, so a look at the beginning
    // alone would miss it.
    EXPECT_NE(DetectCharset(QByteArray(ascii + ascii + "\xE9 x")), ctUtf8);
    EXPECT_NE(DetectCharset(QByteArray("caf\xE9")), ctUtf8);
}

TEST(Charsets, DecodesUtf8ExactlyInAnyBlocks)
{
    // Every way of cutting the bytes in two gives the text of the whole, and a broken sequence is one U+FFFD for each
    // of its longest valid beginnings.
    const struct {
        // In 61c08062 neither c0 nor 80 can begin a character, which gives two U+FFFD. In 6180e282
        // the 80 gives one, and e282, a valid beginning that the end cuts off, gives one for both
        // its bytes.
        const char* Hex;
        QString Text;
    } cases[] = {
        {"41c3bc42", u"AüB"_s},
        {"4142434445464748494a4b4c4d4e4f50c3bc4142434445464748494a4b4c4d4e4f5051",
         u"ABCDEFGHIJKLMNOPüABCDEFGHIJKLMNOPQ"_s},
        {"e282acefbbbfefbfbf", u"€\uFEFF\uFFFF"_s},
        {"f09f9880", u"😀"_s},
        {"61c08062", u"a\uFFFD\uFFFDb"_s},
        {"eda080", u"\uFFFD\uFFFD\uFFFD"_s},
        // The surrogates' bounds: both ends of their range are broken, their neighbours are characters.
        {"edbfbf", u"\uFFFD\uFFFD\uFFFD"_s},
        {"ed9fbfee8080", u"\uD7FF\uE000"_s},
        {"f48fbfbf", QString::fromUcs4(U"\U0010FFFF")},
        {"f4908080", u"\uFFFD\uFFFD\uFFFD\uFFFD"_s},
        {"6180e282", u"a\uFFFD\uFFFD"_s},
        {"f0e282ac", u"\uFFFD€"_s},
    };
    for (const auto& [hex, text] : cases) {
        const QByteArray bytes = QByteArray::fromHex(hex);
        // Both ends are included, so an empty first block and an empty second block are tried too.
        for (qsizetype cut = 0; cut <= bytes.size(); ++cut) {
            SCOPED_TRACE(Format("%s cut at %d", hex, cut).toStdString());
            TTextConverter converter(ctUtf8);
            // The flag says that more bytes follow, so an unfinished sequence is held back; the
            // next call leaves it out and thereby ends the text.
            const QString first = converter.Decode(bytes.first(cut), true);
            EXPECT_EQ(first + converter.Decode(bytes.sliced(cut)), text);
        }
    }
    // What a block cuts off waits for the next one, and may be dropped to be read again.
    TTextConverter converter(ctUtf8);
    EXPECT_EQ(converter.Decode(QByteArray::fromHex("41f09f98"), true), "A");
    // Three of the four bytes of the character were held. After the drop, all four must be given
    // again, as the next call does.
    EXPECT_EQ(converter.DropPendingBytes(), 3);
    EXPECT_EQ(converter.Decode(QByteArray::fromHex("f09f9880")), u"😀"_s);
    EXPECT_EQ(converter.DropPendingBytes(), 0);
}

TEST(EncoderStream, ReadsByCharacterOffsetsAcrossBlocks)
{
    QString text;
    for (int line = 0; line < 40'000; ++line)
        text += QString::number(line) + "😀日本😀\n";
    for (const TCharsetType charset : {ctUtf8, ctUnicode, ctUtf32, ctGB18030}) {
        QByteArray bytes = CharsetPreamble(charset) + WideToCharsetText(text, charset);
        QBuffer source(&bytes);
        source.open(QIODevice::ReadOnly);
        TEncoderStream reader(source, charset);
        qint64 progress = 0;
        reader.OnProgress = [&](qint64 position) { progress = position; };

        QString read = reader.ReadText(100'001);
        // Offsets count UTF-16 units. The first 10'000 lines take 108'890 and the later ones 12
        // each, so 300'000 is 10 units into a line, on the second half of its last 😀.
        EXPECT_TRUE(reader.ReadTextAt(300'000, 70'000) == text.mid(300'000, 70'000));
        EXPECT_EQ(reader.ReadTextAt(3, 9), text.mid(3, 9));
        // Continues after the first 100'001 units: the two reads by offset must not have moved the
        // place of the sequential one.
        read += reader.ReadText();
        EXPECT_TRUE(read == text) << static_cast<int>(charset);
        EXPECT_TRUE(reader.AtEnd());
        EXPECT_EQ(reader.Size(), text.size());
        // Progress counts bytes of the source, mark included, while Size counts units of text
        // without it.
        EXPECT_EQ(progress, bytes.size());

        // Back to the start, since at the end the read would be empty even without the refusal to
        // continue.
        reader.SetPosition(0);
        reader.OnContinue = [] { return false; };
        EXPECT_EQ(reader.ReadText(), "");
    }
}

TEST(Charsets, EachCodePageDecodesWithTheEncodingOfItsNumber)
{
    int numbered = 0;
    for (int n = 0; n < CharsetCount; ++n) {
        const auto charset = TCharsetType(n);
        const QString encoding = QString::fromLatin1(GetCharsetEncodingName(charset));
        for (const QString prefix : {"ibm-", "windows-"})
            if (encoding.startsWith(prefix)) {
                ++numbered;
                EXPECT_EQ(encoding.mid(prefix.size()).toInt(), GetCharsetCodePage(charset))
                    << GetCharsetDisplayName(charset).toStdString();
                // A name of the "cpNNN" form names the same page.
                if (const QString name = GetCharsetDisplayName(charset); name.startsWith("cp"))
                    EXPECT_TRUE(name.startsWith(QString("cp%1 ").arg(GetCharsetCodePage(charset))))
                        << name.toStdString();
            }
    }
    // Guards against a loop that matches no prefix and so passes without having checked anything.
    EXPECT_GE(numbered, 20);
}

} // namespace
} // namespace quillon
