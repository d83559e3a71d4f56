/*
 * Writes zip entries into a QIODevice through minizip, whose file callbacks are pointed at that
 * device. An entry is opened, written in blocks and closed before the next one opens, and Check()
 * turns a failing result code into an EFileError. Large parts can instead be deflated on threads
 * into temporary files, which the calling thread then copies into the archive one after another.
 * Finish() completes the archive and reports a failure; the destructor only closes what was left
 * open.
 */
#include "exportlib/office/zip_package.h"

#include "exportlib/office/zip_library.h"
#include "foundation/errors.h"
#include "foundation/files.h"
#include "foundation/localized_text.h"

#include <QDateTime>
#include <QScopeGuard>

#include <future>
#include <zlib.h>

namespace quillon {
namespace {

constexpr qint64 BlockSize = 256 * 1024;
/// The strongest level takes several times as long on a large sheet for a few percent less.
constexpr int CompressionLevel = 6;
// Bit 11 of an entry's flags says that its name is UTF-8, which is how OpenEntry() encodes it.
constexpr uLong Utf8NamesFlag = 1 << 11;
// Without ZIP64 fields the sizes of an entry must fit 32 bits. This limit is 3.75 GiB, 256 MiB
// short of that, because only the body is measured and the declaration, head and tail come on top.
constexpr qint64 HugeEntrySize = 0xF000'0000;

QIODevice& Device(voidpf stream)
{
    return *static_cast<QIODevice*>(stream);
}

// The device's address travels as opaque, comes back from the open callback as the stream, and
// reaches the later callbacks as such. The device must therefore be open already and outlive the
// archive.
zlib_filefunc64_def FunctionsFor(QIODevice& device)
{
    zlib_filefunc64_def functions{};
    functions.opaque = &device;
    functions.zopen64_file = [](voidpf opaque, const void*, int) { return opaque; };
    functions.zwrite_file = [](voidpf, voidpf stream, const void* bytes, uLong size) -> uLong {
        // A failed write answers -1, which would turn into a huge unsigned count; as 0 it differs
        // from the size asked for, and the library sees the failure.
        return std::max<qint64>(Device(stream).write(static_cast<const char*>(bytes), size), 0);
    };
    functions.ztell64_file = [](voidpf, voidpf stream) -> ZPOS64_T { return Device(stream).pos(); };
    functions.zseek64_file = [](voidpf, voidpf stream, ZPOS64_T offset, int origin) -> long {
        // The library seeks back to fill in an entry's checksum and sizes once its data is
        // written. Other origins than the start are refused.
        return origin == ZLIB_FILEFUNC_SEEK_SET && Device(stream).seek(offset) ? 0 : -1;
    };
    functions.zclose_file = functions.zerror_file = [](voidpf, voidpf) { return 0; };
    return functions;
}

const TZipLibrary& Zip()
{
    return Loaded<TZipLibrary>();
}

[[noreturn]] void ThrowWriteError(const QIODevice& device)
{
    throw EFileError(Tr("The file cannot be written: %s", device.errorString()));
}

/// A part compressed ahead of its entry, as the library would compress it there: the same settings give the same
/// bytes, however the text is handed to them.
struct TDeflated {
    QTemporaryFile File;
    // This is the start value of a running checksum. It and Size cover the uncompressed bytes,
    // which the library never sees for such a part and must be told when the entry is closed.
    uLong Crc = crc32(0, nullptr, 0);
    qint64 Size = 0;
    bool IsHuge = false;
    /// The library marks an entry as text where the compression took it for text.
    bool IsText = false;
};

void Deflate(const QByteArray& head, QIODevice& body, const QByteArray& tail, TDeflated& into)
{
    z_stream stream{};
    // Negative window bits give bare deflate data without the zlib header and trailer, as a zip
    // entry holds it. The settings must stay equal to those in OpenEntry().
    if (deflateInit2(&stream, CompressionLevel, Z_DEFLATED, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY) != Z_OK)
        throw EFileError(Tr("The file cannot be written: %s", "deflate"));
    const auto release = qScopeGuard([&stream] { deflateEnd(&stream); });
    QByteArray output(BlockSize, Qt::Uninitialized);
    const auto feed = [&](const QByteArray& bytes, int flush) {
        into.Crc = crc32(into.Crc, reinterpret_cast<const Bytef*>(bytes.constData()), uInt(bytes.size()));
        into.Size += bytes.size();
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.constData()));
        stream.avail_in = uInt(bytes.size());
        // A full output buffer may mean that more is pending, so the call is repeated until room
        // is left; by then the input is used up too.
        do {
            stream.next_out = reinterpret_cast<Bytef*>(output.data());
            stream.avail_out = uInt(output.size());
            // Z_BUF_ERROR is no failure here: it comes when the buffer was filled exactly and
            // nothing remained to be done.
            if (deflate(&stream, flush) == Z_STREAM_ERROR)
                throw EFileError(Tr("The file cannot be written: %s", "deflate"));
            WriteToStream(into.File, QByteArrayView(output).first(output.size() - stream.avail_out));
        } while (stream.avail_out == 0);
    };
    feed(head, Z_NO_FLUSH);
    for (QByteArray block; !(block = ReadFromStream(body, BlockSize)).isEmpty();)
        feed(block, Z_NO_FLUSH);
    // The tail is fed even when it is empty, since Z_FINISH is what ends the stream.
    feed(tail, Z_FINISH);
    into.IsText = stream.data_type == Z_TEXT;
    if (!into.File.flush() || !into.File.seek(0))
        ThrowWriteError(into.File);
}

} // namespace

TSpooledText::TSpooledText()
{
    if (!m_file.open())
        ThrowWriteError(m_file);
}

// The writer's buffer is emptied before the file's, so that size and content are complete for the
// reader. The text must be finished by now, because the file position moves to the start.
QIODevice& TSpooledText::Rewind()
{
    m_writer.Flush();
    if (!m_file.flush() || !m_file.seek(0))
        ThrowWriteError(m_file);
    return m_file;
}

TZipPackage::TZipPackage(QIODevice& stream, const char* declaration) : m_stream(stream), m_declaration(declaration)
{
    auto functions = FunctionsFor(stream);
    m_zip = Zip().zipOpen2_64("", APPEND_STATUS_CREATE, nullptr, &functions);
    Check(m_zip ? ZIP_OK : ZIP_ERRNO);
}

// A handle is left only where Finish() was not reached. The result is dropped, as a destructor
// must not throw.
TZipPackage::~TZipPackage()
{
    if (m_zip)
        Zip().zipClose(m_zip, nullptr);
}

void TZipPackage::AddUncompressed(const QString& name, const QByteArray& content)
{
    OpenEntry(name, false);
    Write(content);
    Check(Zip().zipCloseFileInZip(m_zip));
}

void TZipPackage::AddXml(const QString& name, const QString& text)
{
    OpenEntry(name, true);
    Write(m_declaration + text.toUtf8());
    Check(Zip().zipCloseFileInZip(m_zip));
}

void TZipPackage::AddXml(const QString& name, const QString& head, TSpooledText& body, const QString& tail)
{
    QIODevice& source = body.Rewind();
    // The size has to be known before the entry opens, because its header is laid out with or
    // without ZIP64 fields then.
    OpenEntry(name, true, source.size() > HugeEntrySize);
    Write(m_declaration + head.toUtf8());
    for (QByteArray block; !(block = ReadFromStream(source, BlockSize)).isEmpty();)
        Write(block);
    Write(tail.toUtf8());
    Check(Zip().zipCloseFileInZip(m_zip));
}

// Each thread reads its own body and fills its own result, so two parts must not share a
// TSpooledText. The archive is touched only after all threads are done.
void TZipPackage::AddXmlSideBySide(std::initializer_list<TSpooledPart> parts)
{
    std::vector<std::unique_ptr<TDeflated>> deflated;
    // Declared after the results, so that an early exit waits for every thread before the results go.
    std::vector<std::future<void>> work;
    for (const TSpooledPart& part : parts) {
        // The results are held by pointer, so that the references given to the threads stay valid
        // while the vector grows.
        TDeflated& into = *deflated.emplace_back(std::make_unique<TDeflated>());
        if (!into.File.open())
            ThrowWriteError(into.File);
        QIODevice& body = part.Body.Rewind();
        into.IsHuge = body.size() > HugeEntrySize;
        work.push_back(std::async(std::launch::async, Deflate, m_declaration + part.Head.toUtf8(), std::ref(body),
                                  part.Tail.toUtf8(), std::ref(into)));
    }
    // get() rethrows what a thread threw, so no entry is opened unless every part was compressed.
    for (std::future<void>& each : work)
        each.get();
    for (std::size_t index = 0; index < deflated.size(); ++index) {
        TDeflated& part = *deflated[index];
        OpenEntry(std::data(parts)[index].Name, true, part.IsHuge, true, part.IsText);
        for (QByteArray block; !(block = ReadFromStream(part.File, BlockSize)).isEmpty();)
            Write(block);
        Check(Zip().zipCloseFileInZipRaw64(m_zip, part.Size, part.Crc));
    }
}

void TZipPackage::Finish()
{
    // The handle is cleared before the result is checked, because zipClose() frees it even on
    // failure and the destructor must not close it again.
    Check(Zip().zipClose(std::exchange(m_zip, nullptr), nullptr));
}

void TZipPackage::OpenEntry(const QString& name, bool compress, bool isHuge, bool isCompressed, bool isText)
{
    const QDateTime now = QDateTime::currentDateTime();
    zip_fileinfo info{};
    info.tmz_date.tm_year = now.date().year();
    // Months count from 0 here and from 1 in QDate, so March goes from 3 to 2. The library takes
    // the year in full.
    info.tmz_date.tm_mon = now.date().month() - 1;
    info.tmz_date.tm_mday = now.date().day();
    info.tmz_date.tm_hour = now.time().hour();
    info.tmz_date.tm_min = now.time().minute();
    info.tmz_date.tm_sec = now.time().second();
    info.internal_fa = isText ? 1 : 0;
    // For a part compressed ahead the method is still given, since the entry's header records it,
    // but the bytes are stored as they come.
    Check(Zip().zipOpenNewFileInZip4_64(m_zip, name.toUtf8().constData(), &info, nullptr, 0, nullptr, 0, nullptr,
                                        compress ? Z_DEFLATED : 0, compress ? CompressionLevel : 0, isCompressed,
                                        -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr, 0, 0, Utf8NamesFlag,
                                        isHuge));
}

void TZipPackage::Write(const QByteArray& bytes)
{
    Check(Zip().zipWriteInFileInZip(m_zip, bytes.constData(), bytes.size()));
}

void TZipPackage::Check(int result) const
{
    if (result != ZIP_OK)
        ThrowWriteError(m_stream);
}

} // namespace quillon
