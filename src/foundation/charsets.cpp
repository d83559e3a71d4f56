/*
 * Converts whole texts between UTF-16 and other character sets, and guesses the set of bytes that
 * carry no label. Byte-order marks are handled apart from the text: decoding skips them, encoding
 * adds none, and the two ConvertStream functions put one back where the result needs it. Detection
 * goes from the clearest sign to the weakest, so the order of its tests matters.
 */
#include "foundation/charsets.h"

#include "foundation/errors.h"
#include "foundation/files.h"
#include "foundation/text_converter.h"

#include <QBuffer>
#include <QScopeGuard>
#include <QStringDecoder>

namespace quillon {
namespace {

constexpr qint64 DetectionBlockSize = 64 * 1024;

/// Text in a Latin script has a zero in nearly every second byte.
bool LooksLikeUtf16(QByteArrayView bytes)
{
    qsizetype pairs = 0;
    for (qsizetype at = 1; at < bytes.size(); at += 2)
        pairs += bytes[at] == 0 && bytes[at - 1] != 0;
    // A quarter of the bytes is half of the pairs. The eight bytes of "abcd" in little-endian
    // order give 4 pairs, which is more than 2.
    return pairs > bytes.size() / 4;
}

bool IsUtf8(QIODevice& stream, QByteArray block)
{
    // The decoder keeps its state between blocks, so a character split by a block's end is no
    // error.
    QStringDecoder decoder(QStringDecoder::Utf8);
    QString scratch(decoder.requiredSpace(DetectionBlockSize) + 1, Qt::Uninitialized);
    for (; !block.isEmpty() && !decoder.hasError(); block = ReadFromStream(stream, DetectionBlockSize))
        decoder.appendToBuffer(scratch.data(), block);
    // Further characters show up a sequence that the end of the stream has cut off.
    decoder.appendToBuffer(scratch.data(), "    ");
    return !decoder.hasError();
}

} // namespace

QByteArray WideToCharsetText(QStringView text, TCharsetType charset)
{
    // Resolved first, because the default may itself be ctUtf8, which the next test then catches.
    if (charset == ctUndefined || charset == ctAscii)
        charset = GetWindowsDefaultCharset();
    if (charset == ctUtf8)
        return text.toUtf8();
    return TTextConverter(charset).Encode(text);
}

QString CharsetTextToWide(QByteArrayView bytes, TCharsetType charset)
{
    qsizetype markLength = 0;
    TTextConverter converter = TTextConverter::ForContent(charset, bytes, markLength);
    return converter.Decode(bytes.sliced(markLength));
}

bool CanEncodeText(QStringView text, TCharsetType charset)
{
    TTextConverter converter(charset);
    // A character that the set lacks comes back as "?" and so differs from the original.
    return converter.Decode(converter.Encode(text)) == text;
}

QByteArray CharsetPreamble(TCharsetType charset)
{
    if (charset == ctUndefined || charset == ctUnicode)
        return "\xFF\xFE";
    return charset == ctUtf8 ? "\xEF\xBB\xBF" : "";
}

void WriteCharsetPreamble(QIODevice& stream, TCharsetType charset)
{
    if (stream.size() != 0)
        throw EFileError("Stream size is not equal zero");
    WriteToStream(stream, CharsetPreamble(charset));
}

void ConvertStreamToCharset(TCharsetType charset, QByteArray& content)
{
    if (charset == ctUnicode)
        return;
    // Must be found out before the content is replaced, since decoding drops the mark.
    const bool keepsMark = charset == ctUtf8 && content.startsWith(CharsetPreamble(ctUnicode));
    content = WideToCharsetText(CharsetTextToWide(content, ctUnicode), charset);
    if (keepsMark)
        content.prepend(CharsetPreamble(ctUtf8));
}

void ConvertStreamFromCharset(TCharsetType charset, QByteArray& content)
{
    if (charset != ctUnicode)
        content = CharsetPreamble(ctUnicode) + WideToCharsetText(CharsetTextToWide(content, charset), ctUnicode);
}

std::optional<TCharsetType> DetectCharset(QIODevice& stream)
{
    const auto restore = qScopeGuard([&stream, position = stream.pos()] { stream.seek(position); });
    stream.seek(0);
    const QByteArray start = ReadFromStream(stream, DetectionBlockSize);
    if (start.isEmpty())
        return std::nullopt;
    // Tested before UTF-16, whose mark FF FE also begins this one. The length is explicit because
    // the literal contains zeros.
    if (start.startsWith(QByteArrayView("\xFF\xFE\0\0", 4)))
        return ctUtf32;
    // Zero bytes are valid UTF-8, so unmarked UTF-16 has to be recognized before IsUtf8 is asked.
    if (start.startsWith("\xFF\xFE") || start.startsWith("\xFE\xFF") || LooksLikeUtf16(start))
        return ctUnicode;
    // IsUtf8 reads on from where the first block ended.
    if (start.startsWith(CharsetPreamble(ctUtf8)) || IsUtf8(stream, start))
        return ctUtf8;
    const TCharsetType system = GetWindowsDefaultCharset();
    // UTF-8 is ruled out by now, so a system that uses it falls back to its ANSI code page.
    return system != ctUtf8 ? system : FindCharsetByCodePage(GetAnsiCodePage());
}

std::optional<TCharsetType> DetectCharset(const QByteArray& content)
{
    QBuffer buffer;
    buffer.setData(content);
    buffer.open(QIODevice::ReadOnly);
    return DetectCharset(buffer);
}

QString ReadTextFile(const QString& fileName, TCharsetType charset)
{
    const QByteArray content = ReadFileBytes(fileName);
    // An empty file has no detected set and is read as UTF-8.
    return CharsetTextToWide(content, charset != ctUndefined ? charset : DetectCharset(content).value_or(ctUtf8));
}

} // namespace quillon
