#pragma once

#include "exportlib/export_types.h"
#include "foundation/text_converter.h"

#include <QStringList>

class QIODevice;

namespace quillon {

/// Encodes the text of an export into a stream, in blocks. What is not flushed is lost; a failed write throws.
class TZundelWriter {
public:
    TZundelWriter(QIODevice& stream, ExportEncoding encoding);
    /// For formats that need one byte a character.
    void UseCodePage(int codePage);

    void Write(QStringView text);
    void WriteLn(const QString& text = {});
    void WriteLines(const QStringList& lines);
    /// The text that waits to be written, to which a line may be added in place; EndLine() ends it.
    QString& Pending() { return m_pending; }
    void EndLine();
    /// The byte-order mark, where the encoding has one.
    void WriteSignature();
    void Flush();
    /// For binary formats, which write no text.
    QIODevice& Stream() const { return m_stream; }

private:
    QIODevice& m_stream;
    ExportEncoding m_encoding;
    std::optional<TTextConverter> m_converter;
    QString m_pending;
};

/// The text filled with blanks to the width, or cut to it.
QString AlignText(const QString& text, TZundelColAlign align, qsizetype width);

} // namespace quillon
