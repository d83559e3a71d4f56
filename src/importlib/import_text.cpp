/*
 * Gathers text helpers for imports: charset numbering and decoding, the splitting of delimited
 * lines, the clean-up of texts and the writing of numbers and dates. The free functions keep no
 * state between calls, except the converter that DecodeAnsiText holds for each thread.
 * SplitDelimited moves one view along the line and lends it to TakeQuotedField, which leaves it at
 * the next delimiter or the end.
 */
#include "importlib/import_text.h"

#include "foundation/localized_text.h"
#include "foundation/number_pattern.h"

namespace quillon {
namespace {

constexpr int TabWidth = 8;

/// Takes a quoted field and the rest up to its delimiter from the front of the line.
QString TakeQuotedField(QStringView& line, QChar quote, QChar delimiter)
{
    // A doubled quote stands for one: "a""b",c gives a"b and leaves ,c in the line.
    QString text;
    for (line = line.sliced(1);; line = line.sliced(1)) {
        const qsizetype end = line.indexOf(quote);
        text += line.left(end);
        // Without a closing quote the field runs to the end of the line.
        line = line.sliced(end < 0 ? line.size() : end + 1);
        if (!line.startsWith(quote))
            break;
        text += quote;
    }
    // What follows the closing quote belongs to the field as it stands: "a"b gives ab.
    const qsizetype next = line.indexOf(delimiter);
    text += line.left(next);
    line = line.sliced(next < 0 ? line.size() : next);
    return text;
}

} // namespace

int ImportCharsetOrdinal(TQICharsetType charset)
{
    // Ordinals skip ctUnicode, which shares the one of ctUtf16; charsets after it move down by
    // one, and ImportCharsetOfOrdinal moves them back up.
    if (charset == ctUnicode)
        charset = ctUtf16;
    return charset > ctGBK ? 0 : static_cast<int>(charset) - (charset > ctUnicode);
}

TQICharsetType ImportCharsetOfOrdinal(int ordinal)
{
    if (ordinal < 0 || ordinal >= ImportCharsetCount)
        return ctWinDefined;
    return static_cast<TQICharsetType>(ordinal + (ordinal >= static_cast<int>(ctUnicode)));
}

QString ImportCharsetName(TQICharsetType charset)
{
    return charset == ctWinDefined ? Tr("Windows default") : GetCharsetDisplayName(charset);
}

int CodePageOfCharset(TQICharsetType charset)
{
    return GetCharsetCodePage(charset == ctWinDefined ? GetWindowsDefaultCharset() : charset);
}

TTextConverter AnsiConverter()
{
    auto converter = TTextConverter::ForCodePage(GetAnsiCodePage());
    return converter ? std::move(*converter) : TTextConverter(ctCp1252);
}

QString DecodeAnsiText(QByteArrayView bytes)
{
    // Valid UTF-8, plain ASCII included, never reaches the system's code page.
    if (bytes.isValidUtf8())
        return QString::fromUtf8(bytes);
    thread_local TTextConverter converter = AnsiConverter();
    return converter.Decode(bytes);
}

QChar ListSeparatorChar()
{
    const QChar separator = TFormatSettings::System().ListSeparator;
    return separator.isNull() ? u',' : separator;
}

void SplitDelimited(QStringView line, QChar quote, QChar delimiter, QStringList& fields, qsizetype maxFields)
{
    // Returns before the clearing, so the caller's fields keep their old content.
    if (delimiter.isNull())
        return;
    fields.clear();
    while (!line.isEmpty() && (maxFields < 0 || fields.size() < maxFields)) {
        if (!quote.isNull() && line.front() == quote) {
            fields << TakeQuotedField(line, quote, delimiter);
        } else {
            fields << line.left(line.indexOf(delimiter)).toString();
            line = line.sliced(fields.constLast().size());
        }
        // Drops the delimiter; mid also accepts an empty rest. As an empty rest ends the loop,
        // "a," gives one field, while "a,,b" gives three.
        line = line.mid(1);
    }
}

QString ExpandTabs(const QString& text)
{
    if (!text.contains(u'\t'))
        return text;
    QString expanded;
    // Each tab fills up to the next multiple of eight: after ab it adds six blanks, after eight
    // characters eight.
    for (const QChar character : text)
        expanded += character == u'\t' ? QString(TabWidth - expanded.size() % TabWidth, u' ') : QString(character);
    return expanded;
}

QString RemoveThousandSeparators(QString text, const TFormatSettings& settings)
{
    // Where both separators are the same, removing it would multiply the number.
    return settings.ThousandSeparator == settings.DecimalSeparator ? text : text.remove(settings.ThousandSeparator);
}

QString DigitsOnly(QStringView text)
{
    // Signs and points go too, so -1.5 gives 15.
    return text.toString().removeIf([](QChar character) { return character < u'0' || character > u'9'; });
}

QString AddQuotes(const QString& text, const QString& left, const QString& right)
{
    return left + text + right;
}

QString RemoveQuotes(QString text, const QString& left, const QString& right)
{
    // Each side is taken off once, whether or not the other is there.
    if (text.startsWith(left))
        text.remove(0, left.size());
    if (text.endsWith(right))
        text.chop(right.size());
    return text;
}

QString UpperFirst(const QString& text)
{
    return text.left(1).toUpper() + text.mid(1).toLower();
}

QString UpperFirstOfWords(QString text)
{
    // Only a blank starts a new word, and the other letters keep their case.
    for (qsizetype at = 0; at < text.size(); ++at)
        if (at == 0 || text.at(at - 1) == u' ')
            text[at] = text.at(at).toUpper();
    return text;
}

QString TextToBase64(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes.toBase64());
}

QByteArray Base64ToText(QStringView text)
{
    return QByteArray::fromBase64(text.toLatin1());
}

QString RemoveMisreadSpaces(QString text)
{
    // A no-break space is C2 A0 in UTF-8, which Windows-1251 reads as these two characters.
    constexpr QStringView Misread = u"\u0412\u00A0";
    while (text.startsWith(Misread))
        text.remove(0, Misread.size());
    return text;
}

QString NameOfLine(const QString& line)
{
    // Without a sign the name is empty; a=b=c has the name a and the value b=c.
    return line.left(std::max<qsizetype>(line.indexOf(u'='), 0));
}

QString ValueOfLine(const QString& line)
{
    const qsizetype sign = line.indexOf(u'=');
    return sign < 0 ? QString() : line.sliced(sign + 1);
}

TSourceValueWriter::TSourceValueWriter(const TFormatSettings& settings)
    : m_settings(settings), m_date(settings.ShortDateFormat, settings), m_time(settings.LongTimeFormat, settings)
{
}

QString TSourceValueWriter::Number(double value) const
{
    return FloatToText(value, m_settings);
}

QString TSourceValueWriter::DateTime(const TDateAndTime& value) const
{
    // Exactly midnight is written as a date alone.
    return value.Time.msecsSinceStartOfDay() == 0 ? Date(value) : Date(value) + u' ' + Time(value);
}

} // namespace quillon
