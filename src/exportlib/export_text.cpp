/*
 * Stateless helpers that extend file names, escape markup and turn bytes into text or pictures.
 * The file name functions share one insertion step, EscapeMarkup filters by IsXmlCharacter, and
 * LoadExportPicture decodes just what PictureTypeExtension recognises.
 */
#include "exportlib/export_text.h"

#include "foundation/date_pattern.h"
#include "foundation/file_names.h"
#include "foundation/text.h"

#include <QImage>

#include <algorithm>

namespace quillon {
namespace {

QString InsertBeforeExtension(const QString& fileName, const QString& text)
{
    // The extension counts with its dot: "index.html" gives position 10 - 5 = 5.
    return QString(fileName).insert(fileName.size() - ExtractFileExt(fileName).size(), text);
}

} // namespace

bool IsXmlCharacter(char16_t code)
{
    // Below the blank, tab, LF and CR pass; at the top, 0xFFFE and 0xFFFF do not.
    return code >= u' ' ? code < 0xFFFE : code == u'\t' || code == u'\n' || code == u'\r';
}

QString AddDateTimeToFileName(const QString& fileName)
{
    const TFormatSettings& system = TFormatSettings::System();
    QString stamp = FormatDateTime(QString('_' + system.ShortDateFormat + '_' + system.ShortTimeFormat),
                                   QDateTime::currentDateTime());
    // "_24.12.2026_18:30" becomes "_24122026_1830". A slash goes even where it is not the date
    // separator, since it would split the path.
    return InsertBeforeExtension(fileName, stamp.remove(system.DateSeparator).remove(system.TimeSeparator).remove('/'));
}

QString AddNumberToFileName(const QString& fileName, int number, int digits)
{
    // A number with more digits than asked for is not cut.
    return InsertBeforeExtension(fileName, QString::number(number).rightJustified(digits, '0'));
}

QString EscapeMarkup(const QString& text)
{
    // Most texts have nothing to escape or drop, and are answered as they are, without a copy.
    const auto isPlain = [](QChar character) {
        const char16_t code = character.unicode();
        return code != u'&' && code != u'<' && code != u'>' && code != u'"' && IsXmlCharacter(code);
    };
    if (std::ranges::all_of(text, isPlain))
        return text;
    QString escaped = text.toHtmlEscaped();
    // The entities consist of valid characters, so filtering after the escaping leaves them whole.
    escaped.removeIf([](QChar character) { return !IsXmlCharacter(character.unicode()); });
    return escaped;
}

QString ColorToHex(TColor color)
{
    // The number loses its leading zeros, so 0x00FF0A would give four digits without the padding.
    return QString::number(color.ToRgb(), 16).rightJustified(6, '0').toUpper();
}

QString ToBase64Lines(const QByteArray& bytes)
{
    // 57 bytes are 19 groups of three, which give 76 characters without "=" padding inside the
    // text.
    constexpr qsizetype BytesPerLine = 57;
    QStringList lines;
    for (qsizetype start = 0; start < bytes.size(); start += BytesPerLine)
        lines += QString::fromLatin1(bytes.mid(start, BytesPerLine).toBase64());
    return lines.join(CrLf);
}

QString PictureTypeExtension(const QByteArray& bytes)
{
    // The ICO signature contains zero bytes, so its length is given explicitly.
    const std::pair<QByteArrayView, const char*> kinds[] = {
        {"BM", "bmp"}, {"GIF8", "gif"}, {{"\0\0\1\0", 4}, "ico"}, {"\xFF\xD8", "jpeg"}};
    for (const auto& [signature, format] : kinds)
        if (bytes.startsWith(signature))
            return format;
    return {};
}

QImage LoadExportPicture(const QByteArray& bytes)
{
    const QString format = PictureTypeExtension(bytes);
    return format.isEmpty() ? QImage() : QImage::fromData(bytes, qPrintable(format));
}

} // namespace quillon
