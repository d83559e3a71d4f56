/*
 * Stores large values one after the other in a file and reads them back by offset and size. A
 * compressed file starts with a signature, by which the reading constructor recognises it, and its
 * values are separate zlib streams, so one can be read without the others. WriteBlob() returns the
 * reference that a script names as a bind variable, and ReadBlob() checks such a reference before
 * it uses it. A written file has to be finished with Commit().
 */
#include "metadata/extract/blob_file.h"

#include "dataset/value.h"
#include "foundation/errors.h"
#include "foundation/files.h"
#include "foundation/localized_text.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>

#include <zlib.h>

namespace quillon {
namespace {

const QByteArray Signature = "{34d7f581-8dc8-4f03-8e44-b733c447a01b}";
/// The most that the call interface takes as one value, and so the most that an honest file holds.
constexpr qint64 LargestValue = 0x7FFFFFFF;

[[noreturn]] void Fail(const QString& reason)
{
    throw EFileError(GetLocalizedText("idsBlobFileError", "BLOB file error.") + u' ' + reason);
}

QByteArray Deflate(QByteArrayView bytes, int level)
{
    // compressBound() gives the most that the packed bytes can take, so the buffer is large
    // enough. compress2() then replaces size by the length really used, to which the result is
    // cut.
    uLongf size = compressBound(bytes.size());
    QByteArray packed(static_cast<qsizetype>(size), Qt::Uninitialized);
    const int result = compress2(reinterpret_cast<Bytef*>(packed.data()), &size,
                                 reinterpret_cast<const Bytef*>(bytes.data()), bytes.size(), level);
    if (result != Z_OK)
        Fail(zError(result));
    return packed.left(static_cast<qsizetype>(size));
}

QByteArray Inflate(QByteArray packed)
{
    z_stream stream{};
    if (const int result = inflateInit(&stream); result != Z_OK)
        Fail(zError(result));
    // Set up after inflateInit() has succeeded, so the zlib state is released on a normal return
    // as well as when Fail() throws.
    const auto end = qScopeGuard([&] { inflateEnd(&stream); });
    stream.next_in = reinterpret_cast<Bytef*>(packed.data());
    stream.avail_in = static_cast<uInt>(packed.size());
    QByteArray bytes;
    for (int result = Z_OK; result != Z_STREAM_END;) {
        char chunk[64 * 1024];
        stream.next_out = reinterpret_cast<Bytef*>(chunk);
        stream.avail_out = sizeof chunk;
        result = inflate(&stream, Z_NO_FLUSH);
        // A truncated value ends here too: with no input left, inflate() returns Z_BUF_ERROR
        // instead of Z_OK, so the loop cannot run on. The size test stops a small value that
        // unpacks to an enormous one.
        if ((result != Z_OK && result != Z_STREAM_END) || bytes.size() > LargestValue)
            Fail(Tr("The compressed value is damaged."));
        bytes.append(chunk, static_cast<qsizetype>(sizeof chunk - stream.avail_out));
    }
    return bytes;
}

/// Compresses what is written to it into another device, as one zlib stream that Finish() ends.
class TDeflatingDevice final : public QIODevice {
public:
    TDeflatingDevice(QIODevice& target, int level) : m_target(target)
    {
        if (const int result = deflateInit(&m_stream, level); result != Z_OK)
            Fail(zError(result));
        open(QIODevice::WriteOnly);
    }
    ~TDeflatingDevice() override { deflateEnd(&m_stream); }

    // Has to be called after the last write, as the destructor only releases the zlib state and
    // would leave the stream without its end.
    void Finish() { Pump(nullptr, 0, Z_FINISH); }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 length) override
    {
        Pump(data, length, Z_NO_FLUSH);
        return length;
    }

private:
    void Pump(const char* data, qint64 length, int flush)
    {
        m_stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data));
        m_stream.avail_in = static_cast<uInt>(length);
        int result = Z_OK;
        // A full chunk means that more output may be waiting, so deflate() is called again. When
        // finishing, the loop also goes on until zlib reports the end of the stream. Z_BUF_ERROR
        // only says that nothing was left to do and is no failure.
        do {
            char chunk[64 * 1024];
            m_stream.next_out = reinterpret_cast<Bytef*>(chunk);
            m_stream.avail_out = sizeof chunk;
            result = deflate(&m_stream, flush);
            if (result == Z_STREAM_ERROR)
                Fail(zError(result));
            const qint64 produced = static_cast<qint64>(sizeof chunk - m_stream.avail_out);
            if (produced > 0 && m_target.write(chunk, produced) != produced)
                Fail(m_target.errorString());
        } while (m_stream.avail_out == 0 || (flush == Z_FINISH && result != Z_STREAM_END));
    }

    QIODevice& m_target;
    z_stream m_stream{};
};

} // namespace

std::optional<TBlobReference> TBlobReference::Parse(const QString& variableName)
{
    // Fifteen hexadecimal digits take 60 bits, so offset and size fit into qint64. The \z rejects
    // a trailing line break, which $ would let through.
    static const QRegularExpression form(R"(^:?[hH]([[:xdigit:]]{8,15})_([[:xdigit:]]{8,15})(?:_(\d{1,4})?)?\z)");
    const QRegularExpressionMatch match = form.match(variableName);
    if (!match.hasMatch())
        return {};
    // ":h00000026_0000001A_15" gives offset 38, size 26 and type 15. A missing type, or an
    // underscore with nothing after it, gives BlobFieldType.
    return TBlobReference{match.captured(1).toLongLong(nullptr, 16), match.captured(2).toLongLong(nullptr, 16),
                          match.capturedLength(3) > 0 ? match.captured(3).toInt() : BlobFieldType};
}

QString TBlobReference::Text() const
{
    // Eight digits are the least that is written, which is also the least that Parse() accepts.
    return Format(":h%.8x_%.8x_%d", Offset, Size, FieldType);
}

TBaseCompressedBlobFile::TBaseCompressedBlobFile(const QString& fileName)
    : m_input(OpenFileStream(fileName)), m_compressed(ReadFromStream(*m_input, Signature.size()) == Signature)
{
}

TBaseCompressedBlobFile::TBaseCompressedBlobFile(const QString& fileName, bool compress, int compressionLevel)
    : m_compressed(compress), m_level(compressionLevel)
{
    // The folder has to exist before the file in it is opened.
    ForceDirectories(QFileInfo(fileName).absolutePath());
    m_output = std::make_unique<TSafeFile>(fileName);
    // The signature has 38 bytes, so the first value of a compressed file lies at offset 38, and
    // that of an uncompressed one at 0.
    if (compress)
        m_output->Write(Signature);
}

// Defined here because the header only declares QFile and TSafeFile, and a unique_ptr needs the
// complete type to delete its object.
TBaseCompressedBlobFile::~TBaseCompressedBlobFile() = default;

// The size is subtracted from the file's length rather than added to the offset, as that sum could
// overflow.
QByteArray TBaseCompressedBlobFile::ReadBlob(const TBlobReference& reference) const
{
    // The reference comes from a script, which anybody may have written.
    if (!m_input || reference.Offset < 0 || reference.Size < 0 || reference.Size > LargestValue
        || reference.Offset > m_input->size() - reference.Size)
        Fail(Tr("The value %s lies outside the file.", reference.Text()));
    QByteArray bytes = m_input->seek(reference.Offset) ? m_input->read(reference.Size) : QByteArray();
    if (bytes.size() != reference.Size)
        Fail(m_input->errorString());
    // An empty value is returned as it is, since zero bytes are no zlib stream and Inflate() would
    // fail on them.
    return m_compressed && !bytes.isEmpty() ? Inflate(std::move(bytes)) : bytes;
}

TBlobReference TBaseCompressedBlobFile::WriteBlob(QByteArrayView bytes, int fieldType)
{
    if (!m_output)
        Fail(Tr("The file is not open for writing."));
    const QByteArray packed = m_compressed ? Deflate(bytes, m_level) : QByteArray();
    const QByteArrayView stored = m_compressed ? QByteArrayView(packed) : bytes;
    // The position is taken before the write moves it. The size is that of the stored bytes, so of
    // the packed ones in a compressed file.
    const TBlobReference reference{m_output->pos(), stored.size(), fieldType};
    try {
        m_output->Write(stored);
    } catch (const EFileError& error) {
        Fail(error.Message());
    }
    return reference;
}

TBlobReference TBaseCompressedBlobFile::WriteBlob(const ILargeObject& object, int fieldType)
{
    if (!m_output)
        Fail(Tr("The file is not open for writing."));
    // The packed size of an object is not known beforehand, so it is the distance between the
    // positions before and after copying.
    const qint64 start = m_output->pos();
    try {
        if (m_compressed) {
            TDeflatingDevice packer(*m_output, m_level);
            object.CopyTo(packer);
            packer.Finish();
        } else
            object.CopyTo(*m_output);
    } catch (const EFileError& error) {
        Fail(error.Message());
    }
    return {start, m_output->pos() - start, fieldType};
}

void TBaseCompressedBlobFile::Commit()
{
    // The member is emptied before the commit, so a second call does nothing and a later
    // WriteBlob() fails.
    if (m_output)
        std::exchange(m_output, nullptr)->Commit();
}

} // namespace quillon
