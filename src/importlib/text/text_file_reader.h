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
    QString ReadLine();
    /// The lines of one delimited record, joined by CR LF: it goes on for as long as a quoted field is open.
    QString ReadRecord(QChar quote, QChar delimiter);

private:
    bool Fill();

    std::unique_ptr<QFile> m_file;
    TQICharsetType m_encoding;
    bool m_hasMark = false;
    std::optional<TTextConverter> m_converter;
    QString m_buffer;
    qsizetype m_position = 0;
};

} // namespace quillon
