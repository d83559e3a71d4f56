/*
 * Decodes a text file block by block into one buffer and cuts lines and records from it. The
 * constructor settles the encoding, picks a converter and steps over the byte-order mark. After
 * that ReadLine consumes the buffer, AtEnd refills it through Fill once it is used up, and
 * ReadRecord joins lines while a quoted field is open. AtEnd may therefore replace the buffer, and
 * a view into it must not be used after that call.
 */
#include "importlib/text/text_file_reader.h"

#include "foundation/files.h"
#include "foundation/localized_text.h"
#include "foundation/text.h"
#include "importlib/import_messages.h"

#include <algorithm>

namespace quillon {
namespace {

constexpr qint64 BlockSize = 64 * 1024;
// The size is given because a plain literal would end at its first zero byte.
constexpr QByteArrayView BigEndianUtf32Mark("\0\0\xFE\xFF", 4);

/// Whether a quoted field is open at the end of a line that begins inside one or not.
bool OpensQuotedField(QStringView line, bool isOpen, QChar quote, QChar delimiter)
{
    // A quote opens a field only at the start of the line or after a delimiter, and a doubled one
    // inside does not close it. So a,"b""c leaves the field open, while a,5" does not open one.
    for (qsizetype at = 0; (at = line.indexOf(quote, at)) >= 0; ++at) {
        if (!isOpen)
            isOpen = at == 0 || line[at - 1] == delimiter;
        else if (line.sliced(at + 1).startsWith(quote))
            ++at;
        else
            isOpen = false;
    }
    return isOpen;
}

} // namespace

TTextFileReader::TTextFileReader(const QString& fileName, TQICharsetType encoding)
    : m_file(OpenFileStream(fileName)), m_encoding(encoding)
{
    // peek leaves the file position alone, so the skip at the end still begins at the mark.
    const QByteArray start = m_file->peek(BigEndianUtf32Mark.size());
    const bool hasBigEndianMark = start == BigEndianUtf32Mark;
    if (GetCharsetEncodingName(m_encoding).isEmpty())
        m_encoding = hasBigEndianMark ? ctUtf32 : DetectCharset(*m_file).value_or(ctUtf8);
    if (m_encoding == ctUnicode)
        m_encoding = ctUtf16;

    qsizetype markLength = 0;
    if (m_encoding == ctUtf32 && hasBigEndianMark) {
        // Exported files have this mark before little-endian text. The top byte of a character is always zero.
        markLength = start.size();
        // For the letter A after the mark, the bytes 41 00 00 00 select UTF-32LE and 00 00 00 41
        // select UTF-32BE.
        const QByteArray first = m_file->peek(2 * markLength).mid(markLength);
        m_converter =
            TTextConverter::ForName(first.endsWith('\0') && !first.startsWith('\0') ? "UTF-32LE" : "UTF-32BE");
    } else {
        m_converter = TTextConverter::ForContent(m_encoding, start, markLength);
    }
    m_hasMark = markLength > 0;
    m_file->skip(markLength);
}

/// Replaces the used-up buffer; false at the end of the file.
bool TTextFileReader::Fill()
{
    m_buffer.clear();
    m_position = 0;
    // A block may end inside a character and decode to nothing, so reading goes on until there is
    // text or the file ends.
    for (bool hasMore = true; m_buffer.isEmpty() && hasMore;) {
        const QByteArray block = ReadFromStream(*m_file, BlockSize);
        hasMore = !block.isEmpty();
        m_buffer = m_converter->Decode(block, hasMore);
    }
    return !m_buffer.isEmpty();
}

bool TTextFileReader::AtEnd()
{
    return m_position == m_buffer.size() && !Fill();
}

void TTextFileReader::CheckLength(qsizetype length) const
{
    if (length > MaxLength)
        throw EDamagedSource(Tr("A record is longer than %d characters, which is the most that is read.", MaxLength));
}

QString TTextFileReader::ReadLine(QString* lineBreak)
{
    QString line;
    if (lineBreak)
        lineBreak->clear();
    while (!AtEnd()) {
        const QStringView rest = QStringView(m_buffer).sliced(m_position);
        const auto end = std::find_if(rest.begin(), rest.end(), [](QChar c) { return c == u'\n' || c == u'\r'; });
        CheckLength(line.size() + (end - rest.begin()));
        line.append(rest.begin(), end - rest.begin());
        m_position += end - rest.begin();
        if (end != rest.end()) {
            // Taken now, because AtEnd below may refill the buffer, as when CR ends one block and
            // LF begins the next, and the iterator would then dangle.
            const bool isReturn = *end == u'\r';
            ++m_position;
            const bool isPair = isReturn && !AtEnd() && m_buffer.at(m_position) == u'\n';
            if (isPair)
                ++m_position;
            if (lineBreak)
                *lineBreak = isPair ? CrLf : QString(isReturn ? u'\r' : u'\n');
            break;
        }
    }
    return line;
}

QString TTextFileReader::ReadRecord(QChar quote, QChar delimiter)
{
    QString lineBreak;
    QString record = ReadLine(&lineBreak);
    bool isOpen = !quote.isNull() && OpensQuotedField(record, false, quote, delimiter);
    // A quote that is never closed takes in the rest of the file, unless the length check stops
    // it.
    while (isOpen && !AtEnd()) {
        record += lineBreak;
        const QString line = ReadLine(&lineBreak);
        CheckLength(record.size() + line.size());
        isOpen = OpensQuotedField(line, true, quote, delimiter);
        record += line;
    }
    return record;
}

} // namespace quillon
