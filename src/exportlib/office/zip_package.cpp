#include "exportlib/office/zip_package.h"

#include "exportlib/office/zip_library.h"
#include "foundation/errors.h"
#include "foundation/files.h"
#include "foundation/localized_text.h"

#include <QDateTime>

namespace quillon {
namespace {

constexpr qint64 BlockSize = 256 * 1024;
/// The strongest level takes several times as long on a large sheet for a few percent less.
constexpr int CompressionLevel = 6;
constexpr uLong Utf8NamesFlag = 1 << 11;
constexpr qint64 HugeEntrySize = 0xF000'0000;

QIODevice& Device(voidpf stream)
{
    return *static_cast<QIODevice*>(stream);
}

zlib_filefunc64_def FunctionsFor(QIODevice& device)
{
    zlib_filefunc64_def functions{};
    functions.opaque = &device;
    functions.zopen64_file = [](voidpf opaque, const void*, int) { return opaque; };
    functions.zwrite_file = [](voidpf, voidpf stream, const void* bytes, uLong size) -> uLong {
        return std::max<qint64>(Device(stream).write(static_cast<const char*>(bytes), size), 0);
    };
    functions.ztell64_file = [](voidpf, voidpf stream) -> ZPOS64_T { return Device(stream).pos(); };
    functions.zseek64_file = [](voidpf, voidpf stream, ZPOS64_T offset, int origin) -> long {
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

} // namespace

TSpooledText::TSpooledText()
{
    if (!m_file.open())
        ThrowWriteError(m_file);
}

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
    OpenEntry(name, true, source.size() > HugeEntrySize);
    Write(m_declaration + head.toUtf8());
    for (QByteArray block; !(block = ReadFromStream(source, BlockSize)).isEmpty();)
        Write(block);
    Write(tail.toUtf8());
    Check(Zip().zipCloseFileInZip(m_zip));
}

void TZipPackage::Finish()
{
    Check(Zip().zipClose(std::exchange(m_zip, nullptr), nullptr));
}

void TZipPackage::OpenEntry(const QString& name, bool compress, bool isHuge)
{
    const QDateTime now = QDateTime::currentDateTime();
    zip_fileinfo info{};
    info.tmz_date.tm_year = now.date().year();
    info.tmz_date.tm_mon = now.date().month() - 1;
    info.tmz_date.tm_mday = now.date().day();
    info.tmz_date.tm_hour = now.time().hour();
    info.tmz_date.tm_min = now.time().minute();
    info.tmz_date.tm_sec = now.time().second();
    Check(Zip().zipOpenNewFileInZip4_64(m_zip, name.toUtf8().constData(), &info, nullptr, 0, nullptr, 0, nullptr,
                                        compress ? Z_DEFLATED : 0, compress ? CompressionLevel : 0, 0, -MAX_WBITS,
                                        DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr, 0, 0, Utf8NamesFlag, isHuge));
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
