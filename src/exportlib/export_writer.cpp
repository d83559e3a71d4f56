/*
 * Collects text in memory and encodes it into the stream a block at a time. A converter, when
 * present, decides the encoding; without one the text goes out as UTF-8, UTF-16 or UTF-32. The
 * owner must call Flush() at the end for the last partial block.
 */
#include "exportlib/export_writer.h"

#include "foundation/charsets.h"
#include "foundation/files.h"
#include "foundation/text.h"

#include <QStringEncoder>

namespace quillon {
namespace {

// Counted in UTF-16 units, not in encoded bytes.
constexpr qsizetype BlockSize = 32 * 1024;

} // namespace

TZundelWriter::TZundelWriter(QIODevice& stream, ExportEncoding encoding) : m_stream(stream), m_encoding(encoding)
{
    if (encoding == ExportEncoding::Ansi)
        m_converter.emplace(ctUndefined);
    else if (encoding < ExportEncoding::Utf8)
        UseCodePage(encoding == ExportEncoding::Oem ? GetOemCodePage() : GetMacCodePage());
}

void TZundelWriter::UseCodePage(int codePage)
{
    // Text still pending is encoded with the new code page too, so choose it before writing.
    m_converter = TTextConverter::ForCodePage(codePage).value();
}

void TZundelWriter::Write(QStringView text)
{
    m_pending += text;
    if (m_pending.size() >= BlockSize)
        Flush();
}

void TZundelWriter::WriteLn(const QString& text)
{
    // The size check is left to Write, so a line and its CR LF go out in the same block.
    m_pending += text;
    Write(CrLf);
}

void TZundelWriter::EndLine()
{
    Write(CrLf);
}

void TZundelWriter::WriteLines(const QStringList& lines)
{
    for (const QString& line : lines)
        WriteLn(line);
}

void TZundelWriter::WriteSignature()
{
    // The mark is queued like text, so this must come before any other output; UTF-8 turns it into
    // EF BB BF.
    if (!m_converter)
        m_pending += QChar(QChar::ByteOrderMark);
}

void TZundelWriter::Flush()
{
    QByteArray bytes;
    if (m_converter)
        bytes = m_converter->Encode(m_pending);
    else if (m_encoding == ExportEncoding::Utf8)
        bytes = m_pending.toUtf8();
    else
        bytes = QStringEncoder(m_encoding == ExportEncoding::Utf16 ? QStringEncoder::Utf16LE
                                                                   : QStringEncoder::Utf32LE)(m_pending);
    // Emptied before the write, so a block whose write throws is not sent again. resize(0) keeps
    // the memory for the next block.
    m_pending.resize(0);
    WriteToStream(m_stream, bytes);
}

QString AlignText(const QString& text, TZundelColAlign align, qsizetype width)
{
    const qsizetype room = width - text.size();
    if (room <= 0) {
        QString cut = text.left(width);
        // The cut went through a surrogate pair; a blank replaces the lone half and keeps the
        // width.
        if (!cut.isEmpty() && cut.back().isHighSurrogate())
            cut.back() = ' ';
        return cut;
    }
    // An odd remainder goes to the right: "abc" centred in 8 has 2 blanks before and 3 after.
    const qsizetype before = align == TZundelColAlign::ecaRight    ? room
                             : align == TZundelColAlign::ecaCenter ? room / 2
                                                                   : 0;
    return QString(before, ' ') + text + QString(room - before, ' ');
}

} // namespace quillon
