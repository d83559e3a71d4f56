#include "foundation/escapes.h"
#include "foundation/format.h"
#include "support/testing.h"

namespace quillon {
namespace {

TEST(Escapes, StoredTextIsQuotedAndEscapedOnce)
{
    EXPECT_EQ(EscapeStoredText(u"a\r\n\"b<~22~>"), "\"a<~0D~><~0A~><~22~>b<~22~>\"");
    EXPECT_EQ(EscapeStoredText(u""), "");
    // Blanks are written as they are; only the characters below them are escaped.
    EXPECT_EQ(EscapeStoredText(u"a b\x1F"), "\"a b<~1F~>\"");
    EXPECT_EQ(UnescapeStoredText(u"\"a<~0D~><~0A~><~0d~><~41~><~0\""), "\"a\r\n<~0d~><~41~><~0\"");
    // Every character below the blank, the first as well, is escaped and read back within its quotes; an escape
    // needs two digits.
    for (char16_t code = 0; code < u' '; ++code) {
        const QString text = QString("a") + QChar(code);
        EXPECT_EQ(EscapeStoredText(text),
                  Format("\"a<~%s~>\"", QString::number(code, 16).toUpper().rightJustified(2, u'0')))
            << int(code);
        EXPECT_EQ(UnescapeStoredText(EscapeStoredText(text)), u'"' + text + u'"') << int(code);
    }
    EXPECT_EQ(UnescapeStoredText(u"<~1X~><~X1~>"), "<~1X~><~X1~>");

    const TEscapeStyle cell{.Prefix = "#$", .EscapeSet = TCharSet(u"\t"), .QuoteSet = TCharSet(u";"), .Quote = u'\''};
    EXPECT_EQ(EscapeText(u"a\tb", cell), "a#$09b");
    EXPECT_EQ(EscapeText(u"it's;", cell), "'it''s;'");
}

TEST(Escapes, KeyNamesRoundTrip)
{
    EXPECT_EQ(EncodeRegistryKeyName("a#b\\c"), "a##b#5Cc");
    for (const QString name : {"a#b\\c", "#", "\\", "##", "#5C", "a#", "SYS.OBJ#"})
        EXPECT_EQ(DecodeRegistryKeyName(EncodeRegistryKeyName(name)), name);
    // Names of up to two characters are read as they stand; longer ones take either case of the digits.
    for (const auto& [stored, name] : std::initializer_list<std::pair<QString, QString>>{
             {"##", "##"}, {"#a", "#a"}, {"###", "##"}, {"#5c#41", "\\A"}, {"a#zz", "a#zz"}})
        EXPECT_EQ(DecodeRegistryKeyName(stored), name) << stored;
}

TEST(Escapes, BackslashLiteral)
{
    EXPECT_EQ(BackslashEscape(QStringView(u"\0\n\x1A\\\"'x", 7), true), R"('\0\n\Z\\\"''x')");
    EXPECT_EQ(BackslashEscape(u"it's\t", false), R"(it''s\t)");
}

} // namespace
} // namespace quillon
