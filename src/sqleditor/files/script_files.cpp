/*
 * Loads script files as UTF-8 text on a worker thread and writes editor text back in a chosen
 * character set, plain or compressed. Execute unpacks a compressed script to a temporary file,
 * settles the character set if none was given, and has Decode convert the content block by block.
 * Progress goes through StartStep and Advance to Report, which posts it to the listener. Saving is
 * a separate, direct call that picks the format by the file name.
 */
#include "sqleditor/files/script_files.h"

#include "foundation/captions.h"
#include "foundation/compressed_volumes.h"
#include "foundation/errors.h"
#include "foundation/files.h"
#include "foundation/localized_text.h"
#include "foundation/text_converter.h"

#include <QFile>
#include <QRegularExpression>
#include <QScopeGuard>

namespace quillon {
namespace {

constexpr qint64 BlockSize = 1 << 20;
/// The editor addresses its text with 32 bits.
constexpr qint64 LargestText = 2'000'000'000;

void SaveCompressed(const QString& fileName, QString text, TCharsetType charset)
{
    // The pair stands first in the pattern, so CR LF is replaced as one line end and not as two:
    // "a\r\nb\nc" becomes "a\r\nb\r\nc", and then gets a final CR LF.
    static const QRegularExpression lineEnd("\r\n|\r|\n");
    text.replace(lineEnd, "\r\n");
    if (!text.isEmpty() && !text.endsWith(u'\n'))
        text += "\r\n";
    TCompressedFileStream stream(CompressionLevel::Fastest, DefaultVolumeSize, fileName);
    if (charset == ctUnicode)
        WriteToStream(stream, CharsetPreamble(charset));
    WriteToStream(stream, WideToCharsetText(text, charset));
    stream.Commit();
}

} // namespace

void TEncodeThread::StartStep(const QString& step, qint64 size)
{
    m_stepSize = size;
    m_pace = ProgressStep(size);
    m_reported = 0;
    Report(step, 0);
}

// About as many reports as the size has digits.
void TEncodeThread::Advance(const QString& step, qint64 position)
{
    // Compares with the last reported position, not the last block, so small advances add up until
    // they make a report.
    if (m_pace > 0 && position - m_reported >= m_pace) {
        m_reported = position;
        Report(step, position);
    }
}

void TEncodeThread::Report(const QString& step, qint64 position)
{
    // An unknown or zero size counts as 0 percent and avoids a division by zero. 1 MiB of 4 MiB
    // gives 25.
    const int percent = m_stepSize > 0 ? int(std::clamp<qint64>(position * 100 / m_stepSize, 0, 100)) : 0;
    Post([this, step, percent] {
        if (OnProgress)
            OnProgress(step, percent);
    });
}

void TEncodeThread::Execute()
{
    QString unpacked;
    // Removes the temporary file on every way out, exceptions included. It is declared before the
    // opened file, so that the file is closed first; Windows would refuse to delete it while open.
    const auto removeUnpacked = qScopeGuard([&unpacked] { unpacked.isEmpty() || QFile::remove(unpacked); });
    if (IsCompressedScriptName(FileName)) {
        const QString step = GetLocalizedText("sDecompressScript", "Decompessing script file...");
        TDecompressor decompressor(FileName, this);
        decompressor.OnProgress = [&](const QString&, qint64 size, qint64 position) {
            // A negative position announces a new step with its size; other values are progress
            // within it.
            position < 0 ? StartStep(step, size) : Advance(step, position);
        };
        unpacked = decompressor.Decompress();
    }

    const std::unique_ptr<QFile> file = OpenFileStream(unpacked.isEmpty() ? FileName : unpacked);
    if (Charset == ctUndefined) {
        const auto chosen = OnSelectCharset ? Synchronize([&] { return OnSelectCharset(*file); })
                                            : DetectCharset(*file).value_or(GetWindowsDefaultCharset());
        // Detection falls back on the default set of Windows, so only OnSelectCharset can yield
        // nothing. Text then stays as it was.
        if (!chosen)
            return;
        Charset = *chosen;
    }
    Decode(*file);
}

void TEncodeThread::Decode(QIODevice& file)
{
    const QString step = GetLocalizedText("sConvertScript", "Converting script charset...");
    qsizetype markLength = 0;
    // Choosing or detecting the set may have moved the position. The peek below doesn't move it,
    // and four bytes hold the longest byte order mark, that of UTF-32.
    file.seek(0);
    TTextConverter converter = TTextConverter::ForContent(Charset, file.peek(4), markLength);
    HasByteOrderMark = markLength > 0;
    file.seek(markLength);

    // A byte that is no character of the set becomes a replacement character, which the file may also hold itself.
    const QByteArray replacement = converter.Encode(QStringView(u"\uFFFD"));
    QByteArray text;
    text.reserve(std::min(file.size(), LargestText));
    QByteArray tail;
    StartStep(step, file.size());
    // The last round has an empty block and passes more as false, which tells the converter that
    // no bytes follow a character begun earlier.
    for (bool more = true; more;) {
        CheckTerminated();
        const QByteArray block = ReadFromStream(file, BlockSize);
        more = !block.isEmpty();
        const QString decoded = converter.Decode(block, more);
        const QByteArray joined = tail + block;
        // More replacement characters in the result than in the bytes mean that decoding failed
        // somewhere. The tail makes one visible that is split between blocks: in UTF-8 it is EF BF
        // BD, so two bytes are carried over, and EF BF at the end of a block is counted with the
        // BD of the next.
        if (decoded.count(QChar::ReplacementCharacter) > joined.count(replacement) - tail.count(replacement))
            throw EError(Tr("The file '%s' is not written in %s: some of its bytes are no characters there.", FileName,
                            GetCharsetDisplayName(Charset)));
        tail = joined.right(replacement.size() - 1);
        text += decoded.toUtf8();
        // Measured after the conversion, as UTF-8 can be longer than the file: an umlaut takes one
        // byte in Windows-1252 and two here.
        if (text.size() > LargestText)
            throw EError(Tr("The file '%s' is too large for the editor.", FileName));
        Advance(step, file.pos());
    }
    // Assigned at the very end, so an error on the way leaves no partial text.
    Text = std::move(text);
}

void SaveScriptFile(const QString& fileName, const QString& text, TCharsetType charset, bool byteOrderMark)
{
    if (charset == ctUndefined)
        charset = ctUtf8;
    // The wish for a byte order mark isn't passed on: a compressed script gets one for ctUnicode
    // and for no other set.
    if (IsCompressedScriptName(fileName))
        return SaveCompressed(fileName, text, charset);
    TSafeFile file(fileName);
    if (byteOrderMark)
        file.Write(CharsetPreamble(charset));
    file.Write(WideToCharsetText(text, charset));
    // Comes after both writes, so an exception in either leaves the file uncommitted.
    file.Commit();
}

} // namespace quillon
