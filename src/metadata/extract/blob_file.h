#pragma once

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>

class QFile;

namespace quillon {

class ILargeObject;

class TSafeFile;

/// Where a value lies in a BLOB file. Scripts name it as a bind variable: ":h00000026_0000001A_15".
struct TBlobReference {
    static constexpr int BlobFieldType = 15;

    qint64 Offset = 0;
    qint64 Size = 0;               ///< as stored, so compressed when the file is
    int FieldType = BlobFieldType; ///< the code of the field's data type

    /// Nothing for a variable that is no reference; the colon and the type are optional.
    static std::optional<TBlobReference> Parse(const QString& variableName);
    QString Text() const;
};

/// The file beside an extract script that holds the large values of its INSERT statements, one after the other and
/// each compressed on its own when the file starts with the signature. Failures throw EFileError.
class TBaseCompressedBlobFile {
public:
    /// Opens a file for reading.
    explicit TBaseCompressedBlobFile(const QString& fileName);
    /// Starts a file, and its folder if need be. It appears on Commit(). The level is zlib's, 0 to 9.
    TBaseCompressedBlobFile(const QString& fileName, bool compress, int compressionLevel);
    virtual ~TBaseCompressedBlobFile();

    QByteArray ReadBlob(const TBlobReference& reference) const;
    /// A wide memo is passed as its UTF-16 bytes, another text in the locale's encoding.
    TBlobReference WriteBlob(QByteArrayView bytes, int fieldType);
    /// The same for a large object, which goes into the file piece by piece; a text in UTF-8.
    TBlobReference WriteBlob(const ILargeObject& object, int fieldType);
    void Commit();

private:
    std::unique_ptr<QFile> m_input;
    std::unique_ptr<TSafeFile> m_output;
    bool m_compressed = false;
    int m_level = 0;
};

} // namespace quillon
