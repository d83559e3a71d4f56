#pragma once

#include "exportlib/export_writer.h"

#include <QTemporaryFile>

namespace quillon {

/// The first line of an XML part, in the form that the documents of Open XML and of OpenDocument have: every attribute
/// is followed by a blank.
inline constexpr char OpenXmlDeclaration[] = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\" ?>\r\n",
                      OpenDocumentDeclaration[] = "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\r\n";

/// The body of a part that grows with the rows. It waits in a private temporary file.
class TSpooledText {
public:
    TSpooledText();
    void Write(const QString& text) { m_writer.Write(text); }
    void Write(QStringView text) { m_writer.Write(text); }
    QIODevice& Rewind();

private:
    QTemporaryFile m_file;
    TZundelWriter m_writer{m_file, ExportEncoding::Utf8};
};

/// Writes a zip file into a stream that can seek. Every failure throws EFileError.
class TZipPackage {
public:
    explicit TZipPackage(QIODevice& stream, const char* declaration = OpenXmlDeclaration);
    ~TZipPackage();
    TZipPackage(const TZipPackage&) = delete;
    TZipPackage& operator=(const TZipPackage&) = delete;

    void AddUncompressed(const QString& name, const QByteArray& content);
    /// The XML declaration is put before the text.
    void AddXml(const QString& name, const QString& text);
    void AddXml(const QString& name, const QString& head, TSpooledText& body, const QString& tail);
    /// A part whose body grows with the rows.
    struct TSpooledPart {
        QString Name;
        QString Head;
        TSpooledText& Body;
        QString Tail;
    };
    /// Adds the parts in their order as AddXml() does, to the same bytes, but compresses them side by side, each on a
    /// thread of its own.
    void AddXmlSideBySide(std::initializer_list<TSpooledPart> parts);
    void Finish();

private:
    /// An entry that is compressed already is written as it comes, and marked as text as its compression tells.
    void OpenEntry(const QString& name, bool compress, bool isHuge = false, bool isCompressed = false,
                   bool isText = false);
    void Write(const QByteArray& bytes);
    void Check(int result) const;

    QIODevice& m_stream;
    const char* m_declaration;
    void* m_zip = nullptr;
};

} // namespace quillon
