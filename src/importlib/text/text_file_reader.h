#pragma once

#include "importlib/import_text.h"

#include <QFile>

#include <memory>

namespace quillon {

/// Reads a text file line by line, through a buffer. Lines end with CR LF, LF or CR. Throws EFileError.
class TTextFileReader {
public:
    /// With ctWinDefined, or a set that has no converter, the byte-order mark decides, and else the content.
    explicit TTextFileReader(const QString& fileName, TQICharsetType encoding = ctWinDefined);

    /// The set that the file is read in.
    TQICharsetType Encoding() const { return m_encoding; }
    bool HasByteOrderMark() const { return m_hasMark; }

    bool AtEnd();
    /// Without its line break, which is given where asked for.
    QString ReadLine(QString* lineBreak = nullptr);
    /// The lines of one delimited record, joined by the line breaks that the file has between them: it goes on for as
    /// long as a quoted field is open.
    QString ReadRecord(QChar quote, QChar delimiter);

    /// The longest line or record that is read, in characters; a longer one throws EDamagedSource.
    qsizetype MaxLength = std::numeric_limits<qsizetype>::max();

private:
    bool Fill();
    void CheckLength(qsizetype length) const;

    std::unique_ptr<QFile> m_file;
    TQICharsetType m_encoding;
    bool m_hasMark = false;
    std::optional<TTextConverter> m_converter;
    QString m_buffer;
    qsizetype m_position = 0;
};

} // namespace quillon
