/*
 * Links each charset to its code page, encoding name and display name through one constant table,
 * and finds the charset again from a name or a number. Lookups by charset index the table
 * directly, while the reverse ones scan it from the top. A second, small table derives the user's
 * ANSI, OEM and Mac code pages from the system language, and the default charset comes from the
 * encoding of the process's locale. Those defaults are worked out at the first call and then kept.
 */
#include "foundation/charsets.h"

#include "foundation/text.h"
#include "foundation/text_converter.h"

#include <QLocale>

#include <algorithm>
#include <langinfo.h>

namespace quillon {
namespace {

struct TCharsetRow {
    TCharsetType Charset;
    // -1 where the row has no number; such a row can still name an encoding, as ctLatin7 does.
    int CodePage;
    const char* Encoding;
    const char* DisplayName;
};

// RowOf indexes this table by the value of the charset, so the rows must stand in the order of
// TCharsetType. A new charset needs its row and the higher CharsetCount together: with fewer rows
// than the count the array still compiles, but its end is zeroed, with null strings that the
// searches would read.
constexpr TCharsetRow Charsets[CharsetCount] = {
    {ctUndefined, -1, "", ""},
    {ctLatin1, 1252, "windows-1252", "latin1 (ISO 8859-1 West European)"},
    {ctArmscii8, -1, "", "armscii8 (ARMSCII-8 Armenian)"},
    {ctAscii, 20127, "US-ASCII", "ascii (US ASCII)"},
    {ctCp850, 850, "ibm-850", "cp850 (DOS West European)"},
    {ctCp852, 852, "ibm-852", "cp852 (DOS Central European)"},
    {ctCp866, 866, "ibm-866", "cp866 (DOS Russian)"},
    {ctCp1250, 1250, "windows-1250", "cp1250 (Windows Central European)"},
    {ctCp1251, 1251, "windows-1251", "cp1251 (Windows Cyrillic)"},
    {ctCp1256, 1256, "windows-1256", "cp1256 (Windows Arabic)"},
    {ctCp1257, 1257, "windows-1257", "cp1257 (Windows Baltic)"},
    {ctDec8, -1, "", "dec8 (DEC West European)"},
    {ctGeostd8, -1, "", "geostd8 (GEOSTD8 Georgian)"},
    {ctGreek, 28597, "ISO-8859-7", "greek (ISO 8859-7 Greek)"},
    {ctHebrew, 28598, "ISO-8859-8", "hebrew (ISO 8859-8 Hebrew)"},
    {ctHp8, -1, "hp-roman8", "hp8 (HP West European)"},
    {ctKeybcs2, -1, "", "keybcs2 (DOS Kamenicky Czech-Slovak)"},
    {ctKoi8r, 20866, "KOI8-R", "koi8r (KOI8-R Russian)"},
    {ctKoi8u, 21866, "KOI8-U", "koi8u (KOI8-U Ukrainian)"},
    {ctLatin2, 28592, "ISO-8859-2", "latin2 (ISO 8859-2 Central European)"},
    {ctLatin5, 28599, "ISO-8859-9", "latin5 (ISO 8859-9 Turkish)"},
    {ctLatin7, -1, "ISO-8859-13", "latin7 (ISO 8859-13 Baltic)"},
    {ctMacce, 10029, "x-mac-centraleurroman", "macce (Mac Central European)"},
    {ctMacroman, 10000, "macintosh", "macroman (Mac West European)"},
    {ctSwe7, 20107, "", "swe7 (7-bit Swedish)"},
    {ctUtf8, 65001, "UTF-8", "Unicode (UTF-8)"},
    {ctUtf16, 1200, "UTF-16LE", "Unicode (UTF-16)"},
    {ctUtf32, 12000, "UTF-32LE", "Unicode (UTF-32)"},
    {ctUnicode, 1200, "UTF-16LE", "Unicode (UCS-2)"},
    {ctLatin3, 28593, "ISO-8859-3", "latin3 (ISO 8859-3 South European)"},
    {ctLatin4, -1, "ISO-8859-4", "latin4 (ISO 8859-4 North European)"},
    {ctLatin6, -1, "ISO-8859-10", "latin6 (ISO 8859-10 Nordic)"},
    {ctLatin8, -1, "ISO-8859-14", "latin8 (ISO 8859-14 Celtic)"},
    {ctIso8859_5, 28595, "ISO-8859-5", "iso8859_5 (ISO 8859-5 Cyrillic)"},
    {ctIso8859_6, 28596, "ISO-8859-6", "iso8859_6 (ISO 8859-6 Arabic)"},
    {ctCp1026, 1026, "ibm-1026", "cp1026 (EBCDIC Turkish)"},
    {ctCp1254, 1254, "windows-1254", "cp1254 (Windows Turkish)"},
    {ctCp1255, 1255, "windows-1255", "cp1255 (Windows Hebrew)"},
    {ctCp1258, 1258, "windows-1258", "cp1258 (Windows Vietnamese)"},
    {ctCp437, 437, "ibm-437", "cp437 (DOS United States)"},
    {ctCp500, 500, "ibm-500", "cp500 (EBCDIC International)"},
    {ctCp737, 737, "ibm-737", "cp737 (DOS Greek)"},
    {ctCp855, 855, "ibm-855", "cp855 (DOS Cyrillic)"},
    {ctCp856, 856, "ibm-856", "cp856 (IBM Hebrew)"},
    {ctCp857, 857, "ibm-857", "cp857 (DOS Turkish)"},
    {ctCp860, 860, "ibm-860", "cp860 (DOS Portuguese)"},
    {ctCp862, 862, "ibm-862", "cp862 (DOS Hebrew)"},
    {ctCp863, 863, "ibm-863", "cp863 (DOS French Canadian)"},
    {ctCp864, 864, "ibm-864", "cp864 (DOS Arabic)"},
    {ctCp865, 865, "ibm-865", "cp865 (DOS Nordic)"},
    {ctCp869, 869, "ibm-869", "cp869 (DOS Modern Greek)"},
    {ctCp874, 874, "windows-874", "cp874 (Windows Thai)"},
    {ctCp875, 875, "ibm-875", "cp875 (EBCDIC Greek)"},
    {ctIceland, 871, "ibm-871", "iceland (EBCDIC Icelandic)"},
    {ctBig5, 950, "windows-950", "big5 (Big5 Traditional Chinese)"},
    {ctKSC5601, 949, "windows-949", "ksc5601 (KS C 5601 Korean)"},
    {ctEUC, 949, "windows-949", "euc (EUC Korean)"},
    {ctGB2312, 936, "windows-936", "gb2312 (GB2312 Simplified Chinese)"},
    {ctSJIS_0208, 932, "windows-932", "sjis (Shift-JIS Japanese)"},
    {ctLatin9, 28599, "ISO-8859-9", "latin9 (ISO 8859-9 Turkish)"},
    {ctLatin13, 28594, "ISO-8859-4", "latin13 (ISO 8859-4 Baltic)"},
    {ctLatin15, -1, "ISO-8859-15", "latin15 (ISO 8859-15 West European)"},
    {ctCp1252, 1252, "windows-1252", "cp1252 (Windows West European)"},
    {ctCp1253, 1253, "windows-1253", "cp1253 (Windows Greek)"},
    {ctCp775, 775, "ibm-775", "cp775 (DOS Baltic)"},
    {ctCp858, 858, "ibm-858", "cp858 (DOS West European with Euro)"},
    {ctCp943, 943, "ibm-943", "cp943 (IBM Japanese)"},
    {ctTIS620, 874, "windows-874", "tis620 (TIS-620 Thai)"},
    {ctGBK, 936, "windows-936", "gbk (GBK Simplified Chinese)"},
    {ctGB18030, 54936, "gb18030", "gb18030 (GB 18030 Chinese)"},
    {ctBase64, -1, "", ""},
};

const TCharsetRow& RowOf(TCharsetType charset)
{
    const int index = static_cast<int>(charset);
    // A value past the table's end is answered from row 0, ctUndefined, instead of being read out
    // of bounds.
    return Charsets[index < CharsetCount ? index : 0];
}

// The first match from the top wins, so the order of rows that share a value decides the result.
template <typename Predicate>
TCharsetType FindCharset(Predicate matches)
{
    const auto* found = std::find_if(std::begin(Charsets), std::end(Charsets), matches);
    return found == std::end(Charsets) ? ctUndefined : found->Charset;
}

struct TCodePages {
    const char* Languages;
    int Ansi;
    int Oem;
    int Mac;
};

// Goes by the language without the territory: "uk_UA" gives "uk" and so 1251, 866 and 10007, while
// "de_DE" fits no region and gets the values at the end.
TCodePages CodePagesOfUser()
{
    static constexpr TCodePages Regions[] = {
        {"be bg mk ru uk", 1251, 866, 10007},
        {"cs hr hu pl ro sk sl", 1250, 852, 10029},
        {"el", 1253, 737, 10006},
        {"tr", 1254, 857, 10081},
        {"he", 1255, 862, 10000},
        {"ar", 1256, 864, 10000},
        {"et lt lv", 1257, 775, 10029},
    };
    const QString language = QLocale::system().name().section(u'_', 0, 0);
    for (const TCodePages& region : Regions)
        if (QString(region.Languages).split(u' ').contains(language))
            return region;
    return {"", 1252, 437, 10000};
}

} // namespace

QString GetCharsetDisplayName(TCharsetType charset)
{
    return RowOf(charset).DisplayName;
}

TCharsetType FindCharsetByDisplayName(const QString& name)
{
    return FindCharset([&](const TCharsetRow& row) { return SameText(name, row.DisplayName); });
}

QStringList FillCharsetNames(bool includeUnicode)
{
    QStringList names;
    for (const TCharsetRow& row : Charsets)
        if (*row.Encoding && (includeUnicode || row.Charset != ctUnicode))
            names += row.DisplayName;
    // After sorting, a position in the list says nothing about the charset;
    // FindCharsetByDisplayName leads back from a chosen name.
    names.sort(Qt::CaseInsensitive);
    return names;
}

int GetCharsetCodePage(TCharsetType charset)
{
    return RowOf(charset).CodePage;
}

TCharsetType FindCharsetByCodePage(int codePage)
{
    // 1200 gives ctUtf16, not ctUnicode, and 1252 gives ctLatin1, not ctCp1252. -1 gives
    // ctUndefined, since row 0 holds it too.
    return FindCharset([=](const TCharsetRow& row) { return row.CodePage == codePage; });
}

QByteArray GetCharsetEncodingName(TCharsetType charset)
{
    return RowOf(charset).Encoding;
}

TCharsetType GetWindowsDefaultCharset()
{
    // nl_langinfo answers for the locale in force at the first call, so the program's locale must
    // be set before then; a later change is not seen.
    static const TCharsetType charset = [] {
        const QByteArray locale = CanonicalEncodingName(nl_langinfo(CODESET));
        // The table lists ctLatin1 as windows-1252 and has no row named ISO-8859-1, so this locale
        // is matched by hand.
        if (locale == "ISO-8859-1")
            return ctLatin1;
        // Both names are brought to their canonical form, so that the locale's spelling need not
        // equal the table's.
        const TCharsetType found =
            FindCharset([&](const TCharsetRow& row) { return CanonicalEncodingName(row.Encoding) == locale; });
        // The plain C locale would lose every character beyond ASCII.
        return found == ctUndefined || found == ctAscii ? ctUtf8 : found;
    }();
    return charset;
}

int GetAnsiCodePage()
{
    // Kept for the rest of the process, as in the two functions below, so a later change of the
    // system language has no effect here.
    static const int codePage = CodePagesOfUser().Ansi;
    return codePage;
}

int GetOemCodePage()
{
    static const int codePage = CodePagesOfUser().Oem;
    return codePage;
}

// Hebrew and Arabic users get 10000, the same as users whose language is in no region.
int GetMacCodePage()
{
    static const int codePage = CodePagesOfUser().Mac;
    return codePage;
}

} // namespace quillon
