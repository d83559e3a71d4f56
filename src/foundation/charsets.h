#pragma once

// The character sets of text files, and conversion to and from them. Any thread may call these.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

class QIODevice;

namespace quillon {

/// The ordinals are stored. In conversions ctUndefined and ctAscii stand for the system's character set.
enum class TCharsetType : std::uint8_t {
    ctUndefined,
    ctLatin1,
    ctArmscii8,
    ctAscii,
    ctCp850,
    ctCp852,
    ctCp866,
    ctCp1250,
    ctCp1251,
    ctCp1256,
    ctCp1257,
    ctDec8,
    ctGeostd8,
    ctGreek,
    ctHebrew,
    ctHp8,
    ctKeybcs2,
    ctKoi8r,
    ctKoi8u,
    ctLatin2,
    ctLatin5,
    ctLatin7,
    ctMacce,
    ctMacroman,
    ctSwe7,
    ctUtf8,
    ctUtf16,
    ctUtf32,
    ctUnicode,
    ctLatin3,
    ctLatin4,
    ctLatin6,
    ctLatin8,
    ctIso8859_5,
    ctIso8859_6,
    ctCp1026,
    ctCp1254,
    ctCp1255,
    ctCp1258,
    ctCp437,
    ctCp500,
    ctCp737,
    ctCp855,
    ctCp856,
    ctCp857,
    ctCp860,
    ctCp862,
    ctCp863,
    ctCp864,
    ctCp865,
    ctCp869,
    ctCp874,
    ctCp875,
    ctIceland,
    ctBig5,
    ctKSC5601,
    ctEUC,
    ctGB2312,
    ctSJIS_0208,
    ctLatin9,
    ctLatin13,
    ctLatin15,
    ctCp1252,
    ctCp1253,
    ctCp775,
    ctCp858,
    ctCp943,
    ctTIS620,
    ctGBK,
    ctGB18030,
    ctBase64,
};
using enum TCharsetType;

inline constexpr int CharsetCount = static_cast<int>(ctBase64) + 1;

/// Empty for ctUndefined.
QString GetCharsetDisplayName(TCharsetType charset);
/// Ignores case; ctUndefined when no set has the name.
TCharsetType FindCharsetByDisplayName(const QString& name);
/// The sorted names of the sets that can be converted; "Unicode (UCS-2)" only when asked for.
QStringList FillCharsetNames(bool includeUnicode);

/// -1 for a set without a Windows code page.
int GetCharsetCodePage(TCharsetType charset);
/// ctUndefined when no set has the code page.
TCharsetType FindCharsetByCodePage(int codePage);
/// The name of the set's converter, such as "windows-1251"; empty when it has none.
QByteArray GetCharsetEncodingName(TCharsetType charset);

/// What "ANSI" and "Windows default" mean here: the encoding of the user's locale, nearly always UTF-8.
TCharsetType GetWindowsDefaultCharset();

/// For file formats that need one byte a character: 1252, 437 and 10000, unless the user's language has others.
int GetAnsiCodePage();
int GetOemCodePage();
int GetMacCodePage();

// Whole texts. A character that the set lacks becomes "?". A set without a converter throws EConvertError.

/// No byte-order mark is added.
QByteArray WideToCharsetText(QStringView text, TCharsetType charset);
/// A leading byte-order mark of the set is dropped; for the UTF-16 sets it tells the byte order.
QString CharsetTextToWide(QByteArrayView bytes, TCharsetType charset);
/// Whether the text survives conversion to the set.
bool CanEncodeText(QStringView text, TCharsetType charset);

/// FF FE for ctUndefined and ctUnicode, EF BB BF for ctUtf8, nothing for the others.
QByteArray CharsetPreamble(TCharsetType charset);
/// The stream must be empty.
void WriteCharsetPreamble(QIODevice& stream, TCharsetType charset);

/// Converts UTF-16 content in place. Its byte-order mark becomes that of UTF-8 for ctUtf8 and is dropped for the other
/// sets; ctUnicode changes nothing.
void ConvertStreamToCharset(TCharsetType charset, QByteArray& content);
/// Converts content in place to UTF-16 behind its byte-order mark; ctUnicode changes nothing.
void ConvertStreamFromCharset(TCharsetType charset, QByteArray& content);

/// Judges a stream by its byte-order mark, else by its whole content; nothing when it is empty. Keeps the position.
std::optional<TCharsetType> DetectCharset(QIODevice& stream);
std::optional<TCharsetType> DetectCharset(const QByteArray& content);

/// A text file in the given set, or in the detected one.
QString ReadTextFile(const QString& fileName, TCharsetType charset = ctUndefined);

} // namespace quillon
